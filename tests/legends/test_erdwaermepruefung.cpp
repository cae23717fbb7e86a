// The heat-extraction table after VDI 4640 as the user builds it: the
// generator reached from the table editor (command 311) with its borehole
// list, a borehole without layers and one with the most layers a log
// holds, a borehole number that no longer exists, the values form with the
// figures it shows and the numbers typed into it (refused ones included),
// Abbruch and undo, the table through the file and the Edit clipboard, and
// the sum row as the drawing writes it. Figures are worked out by hand.
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "legends/tabelle.h"
#include "legends/tabellenwerte.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/window.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "sheet/blattobjekte.h"
#include "tests/legends/tabellenantworten.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace
{

using platform::DialogControlType;
using platform::GridForm;
using platform::TemplateDialog;
using namespace tabellenantwort;

std::string s(const QString& t) { return t.toStdString(); }

/// Acts on the next values form.
void form(std::function<void(GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form) << s(r.title) << " / " << s(r.text);
        if (r.kind == platform::ModalKind::Form)
            f(*static_cast<GridForm*>(r.object));
        return 0;
    });
}

/// Notes the next message (box or builder box) and answers its first button.
void notieren(Protokoll& p)
{
    platform::queueResponder([&p](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        p.push_back(g);
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton) {
                    g.text = d.text(id);
                    d.click(id);
                    break;
                }
            return 0;
        }
        return 1;
    });
}

/// The factor box of "Werte ändern" answered with `wert`.
void faktor(const QString& wert)
{
    druecken(QStringLiteral("Bestätigen"), QStringLiteral("&OK"), [wert](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                d.typeText(id, wert);
    });
}

/// The lines of a document without their line ends.
QStringList zeilen(const QByteArray& bytes)
{
    QStringList z;
    for (QByteArray l : bytes.split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        z << QString::fromLatin1(l);
    }
    return z;
}

class ErdwaermePruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }

    /// Borehole nr named `name` at x with its top at `hoehe`, layers down to `tiefen`.
    void bohrung(int nr, const QString& name, const std::vector<float>& tiefen, double x = 5, double hoehe = 100,
                 double versatz = 0)
    {
        ASSERT_TRUE(erzeugerks(nr));
        anzbohrprofile = std::max(anzbohrprofile, nr);
        rks& p = *bohrprofile[nr];
        if (!tiefen.empty()) {
            ASSERT_TRUE(reserviereschichten(p, int(tiefen.size())));
        }
        p.schct = int(tiefen.size());
        int i = 0;
        for (float t : tiefen)
            p.lage(++i).tiefe = t;
        p.xpos = float(x);
        p.myhoehe = hoehe;
        p.hoeheversatz = versatz;
        p.hoehetext = QString::number(hoehe, 'f', 2);
        p.bez = name;
    }

    /// One new table through the editor, left at once.
    void neuetabelle()
    {
        druecken(QStringLiteral("Tabellen"), QStringLiteral("&neue"));
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }

    /// Command 311 on table nr: `knopf` in its action menu, whatever
    /// `danach` queues for it, then finished.
    void aktion(int nr, const QString& knopf, std::function<void()> danach = {})
    {
        druecken(QStringLiteral("Tabellen"), handletab->tabelle(nr).myname.trimmed().left(15));
        druecken(QStringLiteral("Tabelle: "), knopf);
        if (danach)
            danach();
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
        platform::clearResponders();
    }

    /// The generator on table nr, its dialog answered by `einstellen` and OK.
    void erzeugen(int nr, std::function<void(TemplateDialog&)> einstellen = {})
    {
        aktion(nr, QStringLiteral("&Erdwärme (VDI 4640)"), [einstellen] {
            druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"), einstellen);
        });
    }

    /// The document as the save command writes it, under `name`.
    QString speichern(const QString& name)
    {
        const QString datei = ordner + name;
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dokumentbytes());
        f.close();
        return datei;
    }

    /// A new document, then the file through the open command.
    Protokoll neuundladen(const QString& datei)
    {
        befehlausfuehren(101);
        datengesichert = true;
        EXPECT_EQ(handletab->anztabellen, 0);
        Protokoll p;
        for (int i = 0; i < 8; ++i)
            platform::queueResponder([&p, datei](platform::ModalRequest& r) {
                Gezeigt g;
                g.art = r.kind;
                g.titel = r.title;
                g.text = r.text;
                p.push_back(g);
                if (r.kind == platform::ModalKind::FileDialog) {
                    static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{datei};
                    return 1;
                }
                if (r.kind == platform::ModalKind::TemplateDialog) {
                    auto& d = *static_cast<TemplateDialog*>(r.object);
                    for (int id : d.ids())
                        if (d.type(id) == DialogControlType::DefaultButton) {
                            d.click(id);
                            break;
                        }
                    return 0;
                }
                return 1;
            });
        befehlausfuehren(102);
        platform::clearResponders();
        return p;
    }

    QString ordner;
};

// ---------------------------------------------------------------------------
// The generator

// Two boreholes: the list names both in order and starts on the first; the
// default field follows the overwrite switch; the second borehole chosen
// with 30 W/m at 1.5 m beside it gives its three layers 0.5, 1.5 and 4.0 m
// thick: 15, 45 and 120 W, 180 W in all, the table hanging from its top.
// Opened again, the dialog offers what was chosen last.
TEST_F(ErdwaermePruef, TheChosenBoreholeGivesItsLayersAndTheDialogRemembersTheChoice)
{
    bohrung(1, QStringLiteral("B 1"), {1.0f, 3.0f});
    bohrung(2, QStringLiteral("KB 2/07"), {0.5f, 2.0f, 6.0f}, 30, 120.5, -1);
    neuetabelle();
    erzeugen(1, [](TemplateDialog& d) {
        const int liste = antwort::liste(d, 1);
        ASSERT_EQ(d.itemCount(liste), 2);
        EXPECT_EQ(lesbar(d.itemText(liste, 0)), QStringLiteral("B 1"));
        EXPECT_EQ(lesbar(d.itemText(liste, 1)), QStringLiteral("KB 2/07"));
        EXPECT_EQ(d.currentIndex(liste), 0);
        EXPECT_TRUE(d.isEnabled(liste));
        const int standard = nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]"));
        const int box8 = ctl(d, QStringLiteral("Vorhandene Werte für Entzugsleistung auf Standardwert setzen"));
        ASSERT_NE(box8, 0);
        EXPECT_TRUE(d.isChecked(box8));
        EXPECT_TRUE(d.isEnabled(standard));
        EXPECT_EQ(d.text(standard).trimmed(), QStringLiteral("20.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Position in [m] neben der Bohrung:"))).trimmed(),
                  QStringLiteral("4.00"));
        d.click(box8);
        EXPECT_FALSE(d.isEnabled(standard)) << "the default is of use only while existing values are overwritten";
        d.click(box8);
        EXPECT_TRUE(d.isEnabled(standard));
        const int stunden = antwort::liste(d, 2);
        EXPECT_EQ(lesbar(d.itemText(stunden, d.currentIndex(stunden))), QStringLiteral("1.800 h/a"));
        d.selectItem(liste, 1);
        d.typeText(standard, QStringLiteral("30"));
        d.typeText(nach(d, QStringLiteral("Position in [m] neben der Bohrung:")), QStringLiteral("1.5"));
    });
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.binerdwaerme, 5);
    ASSERT_EQ(t.anzzeilen, 3);
    ASSERT_EQ(t.anzspalten, 4);
    const double tiefe[] = {0.5, 2.0, 6.0};
    const char* dicke[] = {"0.50", "1.50", "4.00"};
    const char* entzug[] = {"15.0", "45.0", "120.0"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_NEAR(t.tabzeile[size_t(r)].tiefe, tiefe[r - 1], 1e-6);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(dicke[r - 1]));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QStringLiteral("30.0"));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1]));
    }
    EXPECT_NEAR(t.getsummeentzugsleistung(), 180.0, 1e-9);
    EXPECT_NEAR(t.getmaxtiefe(), 6.0, 1e-6);
    EXPECT_DOUBLE_EQ(t.xleg, 31.5);
    EXPECT_DOUBLE_EQ(t.yleg, 120.5);
    EXPECT_DOUBLE_EQ(t.dyleg, -1.0);
    EXPECT_EQ(t.myname, QStringLiteral("Entzugsleistung VDI 4640 (1.800 h/a)"));
    EXPECT_FALSE(datengesichert);

    erzeugen(1, [](TemplateDialog& d) {
        const int liste = antwort::liste(d, 1);
        EXPECT_EQ(d.currentIndex(liste), 1) << "the borehole chosen last";
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]"))).trimmed(),
                  QStringLiteral("30.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Position in [m] neben der Bohrung:"))).trimmed(),
                  QStringLiteral("1.50"));
        d.selectItem(liste, 0);
    });
    ASSERT_EQ(t.anzzeilen, 2) << "the first borehole's two layers";
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("2.00"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("60.0"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 90.0, 1e-9);
    EXPECT_DOUBLE_EQ(t.xleg, 6.5);
    EXPECT_DOUBLE_EQ(t.yleg, 100.0);
    EXPECT_DOUBLE_EQ(t.dyleg, 0.0);
}

// The table was made from borehole 2, then borehole 2 went away: the
// generator offers the last borehole there is and takes its layers; it
// never reads the slot that is no longer in use.
TEST_F(ErdwaermePruef, ABoreholeNumberNoLongerInUseFallsBackToTheLastBorehole)
{
    bohrung(1, QStringLiteral("B 1"), {2.0f, 5.0f});
    bohrung(2, QStringLiteral("B 2"), {1.0f, 2.0f, 3.0f, 4.0f});
    neuetabelle();
    erzeugen(1, [](TemplateDialog& d) { d.selectItem(antwort::liste(d, 1), 1); });
    ASSERT_EQ(handletab->tabelle(1).anzzeilen, 4);
    ASSERT_EQ(handletab->tabelle(1).nr_rkserdwaerme, 2);

    anzbohrprofile = 1; // borehole 2 deleted
    erzeugen(1, [](TemplateDialog& d) {
        const int liste = antwort::liste(d, 1);
        ASSERT_EQ(d.itemCount(liste), 1);
        EXPECT_EQ(d.currentIndex(liste), 0);
    });
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.nr_rkserdwaerme, 1);
    ASSERT_EQ(t.anzzeilen, 2);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("2.00"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("3.00"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 100.0, 1e-9);
}

// A borehole without layers gives a heat table without rows: headings, no
// body, a sum of nothing. The values form shows only the headings and OK
// keeps it so; the file brings it back byte for byte, and the sheet is
// drawn with it.
TEST_F(ErdwaermePruef, ABoreholeWithoutLayersGivesATableWithoutRows)
{
    bohrung(1, QStringLiteral("B leer"), {});
    neuetabelle();
    erzeugen(1);
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.binerdwaerme, 5);
    EXPECT_EQ(t.anzzeilen, 0);
    EXPECT_EQ(t.anzspalten, 4);
    EXPECT_DOUBLE_EQ(t.getmaxtiefe(), 0.0);
    EXPECT_DOUBLE_EQ(t.getsummeentzugsleistung(), 0.0);
    EXPECT_EQ(t.tabuberschrift1[3], QStringLiteral("Entzugsleistung"));

    const QByteArray vorher = dokumentbytes();
    int zeilenimgitter = -1;
    aktion(1, QStringLiteral("&Werte ändern"), [&zeilenimgitter] {
        form([&zeilenimgitter](GridForm& f) {
            zeilenimgitter = f.rowCount();
            f.click(TTabellenwerte::SortButton);
            f.click(TTabellenwerte::OKButton);
            EXPECT_TRUE(f.isClosed());
        });
    });
    EXPECT_EQ(zeilenimgitter, 2) << "the two heading rows only";
    aktion(1, QStringLiteral("&Werte ändern"), [] {
        form([](GridForm& f) {
            f.click(TTabellenwerte::WerteChangeButton);
            f.click(TTabellenwerte::OKButton);
        });
        faktor(QStringLiteral("2"));
    });
    EXPECT_EQ(t.anzzeilen, 0);
    EXPECT_TRUE(dokumentbytes() == vorher);

    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_GT(t.mybreite, 0.0);

    // Through the Edit clipboard the copy has no rows either.
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    EXPECT_EQ(handletab->tabelle(2).anzzeilen, 0);
    EXPECT_EQ(handletab->tabelle(2).binerdwaerme, 5);
    EXPECT_EQ(handletab->tabelle(2).anzspalten, 4);
    befehlausfuehren(201);
    ASSERT_EQ(handletab->anztabellen, 1) << "undo takes the pasted copy away";

    const QString datei = speichern(QStringLiteral("leer.kzq"));
    const Protokoll p = neuundladen(datei);
    ASSERT_EQ(handletab->anztabellen, 1) << verlauf(p);
    EXPECT_EQ(handletab->tabelle(1).anzzeilen, 0);
    EXPECT_EQ(handletab->tabelle(1).binerdwaerme, 5);
    EXPECT_TRUE(dokumentbytes() == vorher) << "the loaded document writes the same bytes";
}

// A log of 250 layers, a quarter metre each: 250 rows of 0.25 m at 20 W/m,
// 5.0 W each, 1250 W in all. The values form shows all 250; the last layer
// typed as 40 W/m gives 10.0 W there. The file and the Edit clipboard bring
// every row back.
TEST_F(ErdwaermePruef, TwoHundredFiftyLayersFillEveryRowAndComeBackWhole)
{
    std::vector<float> tiefen;
    for (int i = 1; i <= 250; ++i)
        tiefen.push_back(0.25f * float(i));
    bohrung(1, QStringLiteral("B tief"), tiefen);
    neuetabelle();
    erzeugen(1);
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzzeilen, 250);
    for (int r = 1; r <= 250; ++r)
        if (t.tabzeile[size_t(r)].wert[0] != QStringLiteral("0.25") ||
            t.tabzeile[size_t(r)].wert[2] != QStringLiteral("5.0")) {
            ADD_FAILURE() << "row " << r << ": " << s(t.tabzeile[size_t(r)].wert[0]) << " / "
                          << s(t.tabzeile[size_t(r)].wert[2]);
            break;
        }
    EXPECT_NEAR(t.getsummeentzugsleistung(), 1250.0, 1e-9);
    EXPECT_NEAR(t.getmaxtiefe(), 62.5, 1e-9);

    QString zuletzt;
    aktion(1, QStringLiteral("&Werte ändern"), [&zuletzt] {
        form([&zuletzt](GridForm& f) {
            ASSERT_EQ(f.rowCount(), 252);
            ASSERT_EQ(f.columnCount(), 3);
            zuletzt = f.cell(251, 1).trimmed() + QLatin1Char('|') + f.cell(251, 0).trimmed();
            f.typeCell(251, 2, QStringLiteral("40"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    EXPECT_EQ(zuletzt, QStringLiteral("62.500|250"));
    EXPECT_EQ(t.tabzeile[250].wert[1], QStringLiteral("40.0"));
    EXPECT_EQ(t.tabzeile[250].wert[2], QStringLiteral("10.0"));
    EXPECT_EQ(t.tabzeile[249].wert[2], QStringLiteral("5.0"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 1255.0, 1e-9);

    // Through the Edit clipboard: the copy is the table in every row.
    const Blattobjektart& art = blattart(Blattart::Tabellen);
    art.allesmarkieren();
    befehlausfuehren(204);
    art.deselektieren();
    befehlausfuehren(205);
    platform::clearResponders();
    ASSERT_EQ(handletab->anztabellen, 2);
    const ttabelle& k = handletab->tabelle(2);
    EXPECT_EQ(k.anzzeilen, 250);
    EXPECT_EQ(k.binerdwaerme, 5);
    EXPECT_EQ(k.mitmaechtigkeit, 5);
    EXPECT_EQ(k.myname, t.myname);
    for (int r = 1; r <= 250; ++r)
        if (!(k.tabzeile[size_t(r)] == t.tabzeile[size_t(r)])) {
            ADD_FAILURE() << "pasted row " << r << " differs";
            break;
        }
    EXPECT_NEAR(k.getsummeentzugsleistung(), 1255.0, 1e-9);

    // Through the file.
    const QByteArray vorher = dokumentbytes();
    const QString datei = speichern(QStringLiteral("tief.kzq"));
    const Protokoll p = neuundladen(datei);
    ASSERT_EQ(handletab->anztabellen, 2) << verlauf(p);
    const ttabelle& u = handletab->tabelle(1);
    ASSERT_EQ(u.anzzeilen, 250);
    EXPECT_NEAR(u.tabzeile[250].tiefe, 62.5, 1e-9);
    EXPECT_EQ(u.tabzeile[250].wert[2], QStringLiteral("10.0"));
    EXPECT_NEAR(u.getsummeentzugsleistung(), 1255.0, 1e-9);
    EXPECT_TRUE(dokumentbytes() == vorher) << "the loaded document writes the same bytes";
}

// The generator's settings belong to the table object, not to the
// document: a document read back offers the defaults again, while the
// table itself keeps its flags, its name and its figures.
TEST_F(ErdwaermePruef, TheFileKeepsTheTableButNotTheGeneratorSettings)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    erzeugen(1, [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("35"));
        d.typeText(nach(d, QStringLiteral("Position in [m] neben der Bohrung:")), QStringLiteral("2"));
        const int stunden = antwort::liste(d, 2);
        for (int i = 0; i < d.itemCount(stunden); ++i)
            if (lesbar(d.itemText(stunden, i)) == QStringLiteral("2.400 h/a"))
                d.selectItem(stunden, i);
    });
    const QByteArray vorher = dokumentbytes();
    const QStringList z = zeilen(vorher);
    EXPECT_TRUE(z.contains(QStringLiteral("Entzugsleistung VDI 4640 (2.400 h/a)")));
    EXPECT_TRUE(z.contains(QStringLiteral("5 # 5 # 5 # 5 # "))) << "depth column, centred, heat table, thickness";
    const qsizetype kopf = z.indexOf(QStringLiteral("Spez. Entzugsleistung"));
    ASSERT_GE(kopf, 0);
    EXPECT_EQ(z[kopf + 1], QStringLiteral("[W/m]"));
    EXPECT_EQ(z[kopf + 2], QStringLiteral("Entzugsleistung"));
    EXPECT_EQ(z[kopf + 3], QStringLiteral("[W]"));

    const QString datei = speichern(QStringLiteral("waerme.kzq"));
    const Protokoll p = neuundladen(datei);
    ASSERT_EQ(handletab->anztabellen, 1) << verlauf(p);
    const ttabelle& u = handletab->tabelle(1);
    EXPECT_EQ(u.myname, QStringLiteral("Entzugsleistung VDI 4640 (2.400 h/a)"));
    EXPECT_EQ(u.binerdwaerme, 5);
    EXPECT_EQ(u.vertikalzentrieren, 5);
    EXPECT_EQ(u.tabzeile[3].wert[2], QStringLiteral("210.0"));
    EXPECT_NEAR(u.getsummeentzugsleistung(), 350.0, 1e-9);
    EXPECT_TRUE(dokumentbytes() == vorher);

    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    druecken(QStringLiteral("Tabellen"), u.myname.left(15));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&Erdwärme (VDI 4640)"));
    druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]"))).trimmed(),
                  QStringLiteral("20.00"));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Position in [m] neben der Bohrung:"))).trimmed(),
                  QStringLiteral("4.00"));
        const int stunden = antwort::liste(d, 2);
        EXPECT_EQ(lesbar(d.itemText(stunden, d.currentIndex(stunden))), QStringLiteral("1.800 h/a"));
    });
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    EXPECT_TRUE(dokumentbytes() == vorher) << "Abbruch in the generator changes nothing";
}

// The generator's dialog has no cancel button of its own kind: its close
// box applies the settings as OK does, while "&Abbruch" leaves the table.
TEST_F(ErdwaermePruef, TheGeneratorsCloseBoxAppliesWhileAbbruchLeavesTheTable)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    const QByteArray vorher = dokumentbytes();
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("50"));
        });
    });
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_EQ(handletab->tabelle(1).binerdwaerme, 6);

    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [] {
        antwort::imDialog([](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("50"));
            d.pressEscape();
        });
    });
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.binerdwaerme, 5) << "the close box counts as OK";
    ASSERT_EQ(t.anzzeilen, 3);
    EXPECT_EQ(t.tabzeile[3].wert[1], QStringLiteral("50.0"));
    EXPECT_EQ(t.tabzeile[3].wert[2], QStringLiteral("300.0"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 500.0, 1e-9);
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    EXPECT_TRUE(dokumentbytes() == vorher) << "one undo takes the generated table back";
}

// A distance that is no number is refused with a word before the dialog
// closes, by OK and by "&Abbruch" alike (both have the numbers checked);
// the dialog stays open and nothing reaches the table.
TEST_F(ErdwaermePruef, ADistanceThatIsNoNumberKeepsTheGeneratorOpen)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    const QByteArray vorher = dokumentbytes();
    Protokoll p;
    bool offennachok = false, offennachabbruch = false;
    aktion(1, QStringLiteral("&Erdwärme (VDI 4640)"), [&] {
        antwort::imDialog([&](TemplateDialog& d) {
            const int abstand = nach(d, QStringLiteral("Position in [m] neben der Bohrung:"));
            d.typeText(abstand, QStringLiteral("vier"));
            d.click(ctl(d, QStringLiteral("&OK")));
            offennachok = !d.isEnded();
            if (!offennachok)
                return;
            d.click(ctl(d, QStringLiteral("&Abbruch")));
            offennachabbruch = !d.isEnded();
            if (!offennachabbruch)
                return;
            d.typeText(abstand, QStringLiteral("4"));
            d.click(ctl(d, QStringLiteral("&Abbruch")));
        });
        notieren(p);
        notieren(p);
    });
    EXPECT_TRUE(offennachok);
    EXPECT_TRUE(offennachabbruch);
    EXPECT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(dokumentbytes() == vorher);
    EXPECT_EQ(handletab->tabelle(1).binerdwaerme, 6);
}

// Without a borehole the action menu offers no generator; a borehole made
// afterwards brings the button.
TEST_F(ErdwaermePruef, TheGeneratorIsOfferedOnlyWithABorehole)
{
    neuetabelle();
    QStringList ohne, mit;
    auto knoepfe = [](QStringList& l) {
        return [&l](TemplateDialog& d) {
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
                    l << lesbar(d.text(id));
        };
    };
    druecken(QStringLiteral("Tabellen"), QStringLiteral("Tabelle 1"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"), knoepfe(ohne));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    bohrung(1, QStringLiteral("B 1"), {2.0f});
    druecken(QStringLiteral("Tabellen"), QStringLiteral("Tabelle 1"));
    druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"), knoepfe(mit));
    druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(311);
    EXPECT_FALSE(ohne.contains(QStringLiteral("Erdwärme (VDI 4640)"))) << s(ohne.join(u','));
    EXPECT_TRUE(mit.contains(QStringLiteral("Erdwärme (VDI 4640)"))) << s(mit.join(u','));
    EXPECT_EQ(mit.size(), ohne.size() + 1);
}

// ---------------------------------------------------------------------------
// The base-data dialog

// The heat switch governs its neighbours while the dialog is open: the
// thickness switch only with it, the column count only without it. Taking
// the switch off a heat table leaves an ordinary table with the same four
// columns and cells, and the values form then shows every column as text.
TEST_F(ErdwaermePruef, TheHeatSwitchGovernsItsNeighboursAndOffLeavesAnOrdinaryTable)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: Tabelle 1"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
            const int vdi = ctl(d, QStringLiteral("Tabelle VDI 4640"));
            const int dicke = ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"));
            const int spalten = nach(d, QStringLiteral("Anzahl Spalten:"), DialogControlType::DropDownList);
            ASSERT_NE(vdi, 0);
            ASSERT_NE(dicke, 0);
            EXPECT_FALSE(d.isChecked(vdi));
            EXPECT_FALSE(d.isEnabled(dicke));
            EXPECT_TRUE(d.isEnabled(spalten));
            d.click(vdi);
            EXPECT_TRUE(d.isEnabled(dicke));
            EXPECT_FALSE(d.isEnabled(spalten));
            d.click(vdi);
            EXPECT_FALSE(d.isEnabled(dicke));
            EXPECT_TRUE(d.isEnabled(spalten));
        });
    });
    erzeugen(1);
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.binerdwaerme, 5);
    datengesichert = true;
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: Entzugsleistung VDI 4640"), QStringLiteral("&OK"), [](TemplateDialog& d) {
            const int vdi = ctl(d, QStringLiteral("Tabelle VDI 4640"));
            EXPECT_TRUE(d.isChecked(vdi));
            EXPECT_TRUE(d.isEnabled(ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"))));
            const int spalten = nach(d, QStringLiteral("Anzahl Spalten:"), DialogControlType::DropDownList);
            EXPECT_FALSE(d.isEnabled(spalten));
            EXPECT_EQ(lesbar(d.itemText(spalten, d.currentIndex(spalten))), QStringLiteral("3"));
            d.click(vdi);
        });
    });
    EXPECT_EQ(t.binerdwaerme, 6);
    EXPECT_EQ(t.anzspalten, 4);
    EXPECT_EQ(t.anzzeilen, 3);
    EXPECT_EQ(t.tabzeile[3].wert[2], QStringLiteral("120.0"));
    EXPECT_FALSE(datengesichert);

    int spaltenimgitter = 0;
    QStringList gezeigt;
    bool faktorknopf = true;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            spaltenimgitter = f.columnCount();
            for (int k = 2; k < f.columnCount(); ++k)
                gezeigt << f.cell(0, k) + QLatin1Char('|') + f.cell(4, k);
            faktorknopf = f.isButtonVisible(TTabellenwerte::WerteChangeButton);
            f.click(TTabellenwerte::CanButton);
        });
    });
    EXPECT_EQ(spaltenimgitter, 5);
    EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Mächtigkeit|6.00"), QStringLiteral("Spez. Entzugsleistung|20.0"),
                                    QStringLiteral("Entzugsleistung|120.0")}));
    EXPECT_FALSE(faktorknopf);
}

// "Tabelle VDI 4640" switched on in the base data with a borehole in the
// document: "ja" leads to the generator, which takes the borehole's layers;
// the generator left with "&Abbruch" leaves an ordinary table.
TEST_F(ErdwaermePruef, SwitchedOnInTheBaseDataTheGeneratorTakesTheBorehole)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f}, 12, 101.25, 0.5);
    neuetabelle();
    Protokoll p;
    aktion(1, QStringLiteral("&Grunddaten"), [&p] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("Tabelle VDI 4640"))); });
        antworten(&p, QStringLiteral("ja"));
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&Abbruch"));
    });
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(handletab->tabelle(1).binerdwaerme, 6) << "the generator was left with Abbruch";

    p.clear();
    aktion(1, QStringLiteral("&Grunddaten"), [&p] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("Tabelle VDI 4640"))); });
        antworten(&p, QStringLiteral("ja"));
        druecken(QStringLiteral("Entzugsleistung (VDI 4640)"), QStringLiteral("&OK"));
    });
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.binerdwaerme, 5);
    ASSERT_EQ(t.anzzeilen, 3);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1.50"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("2.50"));
    EXPECT_EQ(t.tabzeile[3].wert[0], QStringLiteral("6.00"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 200.0, 1e-9);
    EXPECT_DOUBLE_EQ(t.xleg, 16.0);
    EXPECT_DOUBLE_EQ(t.yleg, 101.25);
    EXPECT_DOUBLE_EQ(t.dyleg, 0.5);
}

// The thickness column switched off in the base data: the specific
// extraction moves to the first value column right-aligned in ten
// characters, the extraction follows it, and the values form then takes
// the specific extraction from there.
TEST_F(ErdwaermePruef, TheThicknessColumnSwitchedOffMovesTheFiguresLeft)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    erzeugen(1, [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("25"));
    });
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit"))); });
    });
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.mitmaechtigkeit, 6);
    ASSERT_EQ(t.anzspalten, 3);
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spez. Entzugsleistung"));
    EXPECT_EQ(t.tabuberschrift2[1], QStringLiteral("[W/m]"));
    EXPECT_EQ(t.tabuberschrift1[2], QStringLiteral("Entzugsleistung"));
    const char* entzug[] = {"37.5", "62.5", "150.0"};
    for (int r = 1; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QStringLiteral("      25.0"));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QString::fromLatin1(entzug[r - 1]));
    }
    EXPECT_NEAR(t.getsummeentzugsleistung(), 250.0, 1e-9);

    QString kopf, wert;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            EXPECT_EQ(f.columnCount(), 3);
            kopf = f.cell(0, 2);
            wert = f.cell(3, 2);
            f.typeCell(3, 2, QStringLiteral("40"));
            f.click(TTabellenwerte::OKButton);
        });
    });
    EXPECT_EQ(kopf, QStringLiteral("Spez. Entzugsleistung"));
    EXPECT_EQ(wert, QStringLiteral("      25.0"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("40.0"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("100.0"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 287.5, 1e-9);
}

// The depth decimals: the generator writes the thickness with the
// table's decimals (3 here); switching the thickness column on and the
// decimals to 1 in one go rebuilds the column with the decimals the table
// had before (3), the new ones apply to the depth labels.
TEST_F(ErdwaermePruef, ThicknessDecimalsFollowTheTableAsItWas)
{
    bohrung(1, QStringLiteral("B 1"), {1.25f, 4.0f});
    neuetabelle();
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
            const int liste = nach(d, QStringLiteral("Stellen (Tiefe):"), DialogControlType::DropDownList);
            d.selectItem(liste, 3);
        });
    });
    ASSERT_EQ(handletab->tabelle(1).stellen, 3);
    erzeugen(1);
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1.250"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("2.750"));

    erzeugen(1, [](TemplateDialog& d) { d.click(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten"))); });
    ASSERT_EQ(t.anzspalten, 3);
    aktion(1, QStringLiteral("&Grunddaten"), [] {
        druecken(QStringLiteral("Grunddaten: "), QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.click(ctl(d, QStringLiteral("Tabelle mit Schichtmächtigkeit")));
            d.selectItem(nach(d, QStringLiteral("Stellen (Tiefe):"), DialogControlType::DropDownList), 1);
        });
    });
    ASSERT_EQ(t.anzspalten, 4);
    EXPECT_EQ(t.stellen, 1);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1.250"));
    EXPECT_EQ(t.tabzeile[2].wert[0], QStringLiteral("2.750"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("      20.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("55.0"));
    EXPECT_EQ(t.gettiefentext(4.0), QStringLiteral("4.0"));
}

// A deleted table gives its slot back reset: the next table made there
// starts with the generator's defaults, not with what the deleted one was
// made with.
TEST_F(ErdwaermePruef, ATableMadeInTheSlotOfADeletedOneStartsWithTheGeneratorDefaults)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f});
    bohrung(2, QStringLiteral("B 2"), {3.0f});
    neuetabelle();
    erzeugen(1, [](TemplateDialog& d) {
        d.selectItem(antwort::liste(d, 1), 1);
        d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("45"));
        d.click(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten")));
    });
    ASSERT_EQ(handletab->tabelle(1).anzspalten, 3);
    aktion(1, QStringLiteral("&löschen"), [] { antworten(nullptr, QStringLiteral("ja")); });
    // The editor ends after the deletion: the queued "fertig" and "zur
    // Menüleiste" were not asked for.
    ASSERT_EQ(handletab->anztabellen, 0);
    neuetabelle();
    ASSERT_EQ(handletab->anztabellen, 1);
    erzeugen(1, [](TemplateDialog& d) {
        EXPECT_EQ(d.currentIndex(antwort::liste(d, 1)), 0);
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]"))).trimmed(),
                  QStringLiteral("20.00"));
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("Tabelle mit Mächtigkeit der Schichten"))));
    });
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.anzspalten, 4);
    EXPECT_EQ(t.anzzeilen, 2);
    EXPECT_NEAR(t.getsummeentzugsleistung(), 80.0, 1e-9);
}

// ---------------------------------------------------------------------------
// The values form

// What the form shows for a heat table (depth and specific extraction
// only, the factor button, the information button) and for an ordinary
// table (every column as it stands, no factor button).
TEST_F(ErdwaermePruef, TheValuesFormShowsAHeatTableAndAnOrdinaryTableEachInItsWay)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    neuetabelle();
    erzeugen(1);
    handletab->tabelle(2).tabzeile[1].wert[0] = QStringLiteral("  steif ");
    datengesichert = true;

    struct Bild {
        QString titel;
        int zeilen = 0, spalten = 0;
        QStringList kopf, zeile1, knoepfe;
        bool faktor = false;
        int breite2 = 0;
    };
    auto ansehen = [](Bild& b) {
        return [&b](GridForm& f) {
            b.titel = f.title();
            b.zeilen = f.rowCount();
            b.spalten = f.columnCount();
            for (int k = 1; k < f.columnCount(); ++k) {
                b.kopf << f.cell(0, k) + QLatin1Char('/') + f.cell(1, k);
                b.zeile1 << f.cell(2, k);
            }
            b.zeile1.prepend(f.cell(2, 0).trimmed());
            for (int i = 0; i < f.buttonCount(); ++i)
                if (f.isButtonVisible(i))
                    b.knoepfe << f.buttonText(i);
            b.faktor = f.isButtonVisible(TTabellenwerte::WerteChangeButton);
            b.breite2 = f.columnWidth(2);
            f.click(TTabellenwerte::CanButton);
        };
    };
    Bild w, o;
    aktion(1, QStringLiteral("&Werte ändern"), [&] { form(ansehen(w)); });
    aktion(2, QStringLiteral("&Werte ändern"), [&] { form(ansehen(o)); });

    // A right click on the grid of the ordinary table shows the VDI 4640 table too.
    Protokoll info;
    aktion(2, QStringLiteral("&Werte ändern"), [&info] {
        form([](GridForm& f) {
            f.rightClick();
            f.click(TTabellenwerte::CanButton);
        });
        notieren(info);
    });
    ASSERT_EQ(info.size(), 1u);
    const QString text = info[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tabelle 2 VDI 4640 Blatt 2"))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Untergrund\t\t\tfür 1800 h/a\tfür 2400 h/a"))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Kies, Sand, trocken\t\t< 25 W/m\t< 20 W/m"))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Sandstein\t\t\t65-80 W/m\t55-65 W/m"))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Gneis\t\t\t\t70-85 W/m\t60-70 W/m"))) << s(text);

    EXPECT_EQ(w.titel, QStringLiteral("Tabellenwerte"));
    EXPECT_EQ(w.zeilen, 5);
    EXPECT_EQ(w.spalten, 3);
    EXPECT_EQ(w.kopf, (QStringList{QStringLiteral("Tiefe/[m]"), QStringLiteral("Spez. Entzugsleistung/[W/m]")}));
    EXPECT_EQ(w.zeile1, (QStringList{QStringLiteral("1"), QStringLiteral("   1.500"), QStringLiteral("      20.0")}));
    EXPECT_TRUE(w.faktor);
    EXPECT_TRUE(w.knoepfe.contains(QStringLiteral("Werte ändern"))) << s(w.knoepfe.join(u','));
    EXPECT_TRUE(w.knoepfe.filter(QStringLiteral("VDI 4640")).size() == 1) << s(w.knoepfe.join(u','));
    EXPECT_EQ(w.breite2, 120);

    EXPECT_EQ(o.zeilen, 3);
    EXPECT_EQ(o.spalten, 3);
    EXPECT_EQ(o.kopf, (QStringList{QStringLiteral("Tiefe/[m]"), QStringLiteral("Spalte 1/[-]")}));
    EXPECT_EQ(o.zeile1, (QStringList{QStringLiteral("1"), QStringLiteral("   1.000"), QStringLiteral("  steif ")}))
        << "an ordinary cell is shown as it stands";
    EXPECT_FALSE(o.faktor);
    EXPECT_TRUE(o.knoepfe.contains(QStringLiteral("S&palten tauschen"))) << s(o.knoepfe.join(u','));
    EXPECT_EQ(o.breite2, 88);
    EXPECT_TRUE(datengesichert) << "looking and Abbruch change nothing";
}

// Specific extractions at their edges, each in a layer 1.5 m thick: the
// cell keeps one decimal of what was typed, the extraction is worked out
// from the number typed (0.04 W/m shows as 0.0 but gives 0.06 -> 0.1 W).
// OK is one undo step, and redo brings it back.
TEST_F(ErdwaermePruef, TypedSpecificExtractionsAtTheirEdgesAndOneUndoStep)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 3.0f, 4.5f, 6.0f, 7.5f, 9.0f});
    neuetabelle();
    erzeugen(1);
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.anzzeilen, 6);
    struct Fall {
        const char* getippt;
        const char* spez;
        const char* entzug;
    };
    const Fall faelle[] = {
        {"0", "0.0", "0.0"},
        {"12.34", "12.3", "18.5"},
        {"0.04", "0.0", "0.1"},
        {"1000000", "1000000.0", "1500000.0"},
        {"(10+20)/4", "7.5", "11.3"},
        {"-8", "-8.0", "-12.0"},
    };
    const QByteArray vorher = dokumentbytes();
    datengesichert = true;
    aktion(1, QStringLiteral("&Werte ändern"), [&faelle] {
        form([&faelle](GridForm& f) {
            for (int g = 2; g <= 7; ++g)
                f.typeCell(g, 2, QString::fromLatin1(faelle[g - 2].getippt));
            f.click(TTabellenwerte::OKButton);
            EXPECT_TRUE(f.isClosed());
        });
    });
    double summe = 0;
    for (int r = 1; r <= 6; ++r) {
        SCOPED_TRACE(faelle[r - 1].getippt);
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QStringLiteral("1.50"));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QString::fromLatin1(faelle[r - 1].spez));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(faelle[r - 1].entzug));
        summe += QString::fromLatin1(faelle[r - 1].entzug).toDouble();
    }
    EXPECT_NEAR(t.getsummeentzugsleistung(), summe, 1e-6);
    EXPECT_FALSE(datengesichert);
    const QByteArray nachher = dokumentbytes();

    befehlausfuehren(201);
    EXPECT_TRUE(dokumentbytes() == vorher) << "one undo takes back the values form";
    befehlausfuehren(202);
    EXPECT_TRUE(dokumentbytes() == nachher) << "redo brings it back";
}

// Specific extractions that are no numbers are refused at OK with the
// row named; the form stays open and Abbruch leaves the table and the
// saved mark as they were.
TEST_F(ErdwaermePruef, SpecificExtractionsThatAreNoNumbersAreRefused)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    erzeugen(1);
    const QByteArray vorher = dokumentbytes();
    const char* falsch[] = {"", "zwanzig", "20 W/m", "1e999", "nan", "inf", "20,,5", "(20"};
    for (const char* eingabe : falsch) {
        SCOPED_TRACE(eingabe);
        datengesichert = true;
        Protokoll p;
        bool offen = false;
        aktion(1, QStringLiteral("&Werte ändern"), [&] {
            form([&offen, eingabe](GridForm& f) {
                f.typeCell(2, 2, QStringLiteral("30"));
                f.typeCell(3, 2, QString::fromLatin1(eingabe));
                f.click(TTabellenwerte::OKButton);
                offen = !f.isClosed();
                if (offen)
                    f.click(TTabellenwerte::CanButton);
            });
            notieren(p);
        });
        EXPECT_TRUE(offen) << "OK closed the form over a value it cannot read";
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].text, QStringLiteral("Eingabefehler (Entzugsleistung) in Zeile 2"));
        EXPECT_TRUE(dokumentbytes() == vorher);
        EXPECT_TRUE(datengesichert);
    }
}

// A depth that is no number is refused before anything is written: at the
// moment of the message the table still holds its old figures.
TEST_F(ErdwaermePruef, ADepthThatIsNoNumberIsRefusedBeforeAnythingIsWritten)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    erzeugen(1);
    const ttabelle& t = handletab->tabelle(1);
    const QByteArray vorher = dokumentbytes();
    Protokoll p;
    QString beimeldung;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            f.typeCell(2, 1, QStringLiteral("1.0"));
            f.typeCell(2, 2, QStringLiteral("50"));
            f.typeCell(4, 1, QStringLiteral("zehn"));
            f.click(TTabellenwerte::OKButton);
            EXPECT_FALSE(f.isClosed());
            beimeldung = t.tabzeile[1].wert[1] + QLatin1Char('|') + QString::number(t.tabzeile[1].tiefe);
            f.click(TTabellenwerte::CanButton);
        });
        notieren(p);
    });
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].text.trimmed(), QStringLiteral("Eingabefehler (Tiefe) in Zeile 3"));
    EXPECT_EQ(beimeldung, QStringLiteral("20.0|1.5"));
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// Everything the form writes into the table before Abbruch ("Werte ändern"
// and "Zeilen sortieren" both do) is taken back, and the document stays
// saved.
TEST_F(ErdwaermePruef, AbbruchAfterFactorAndSortingChangesNothing)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    erzeugen(1);
    const QByteArray vorher = dokumentbytes();
    datengesichert = true;
    QString nachfaktor, nachsortieren;
    aktion(1, QStringLiteral("&Werte ändern"), [&] {
        form([&](GridForm& f) {
            f.typeCell(2, 1, QStringLiteral("12"));
            f.click(TTabellenwerte::WerteChangeButton);
            nachfaktor = f.cell(2, 2).trimmed() + QLatin1Char('|') + f.cell(4, 2).trimmed();
            f.click(TTabellenwerte::SortButton);
            nachsortieren = f.cell(2, 1).trimmed() + QLatin1Char('|') + f.cell(4, 1).trimmed();
            f.click(TTabellenwerte::CanButton);
        });
        faktor(QStringLiteral("3"));
    });
    EXPECT_EQ(nachfaktor, QStringLiteral("60.0|60.0"));
    EXPECT_EQ(nachsortieren, QStringLiteral("4.000|12.000"));
    EXPECT_TRUE(dokumentbytes() == vorher) << "Abbruch takes back what the form wrote";
    EXPECT_TRUE(datengesichert);
    const ttabelle& t = handletab->tabelle(1);
    EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("20.0"));
    EXPECT_NEAR(t.tabzeile[3].tiefe, 10.0, 1e-6);
}

// A file whose heat table holds a specific extraction and an extraction
// that do not read (written by hand or by another program): the sum counts
// the unreadable extraction as nothing, the values form offers 1.0 for the
// unreadable specific extraction, and OK works the row out again.
TEST_F(ErdwaermePruef, UnreadableFiguresFromAFileAreWorkedOutAgainInTheValuesForm)
{
    bohrung(1, QStringLiteral("B 1"), {1.5f, 4.0f, 10.0f});
    neuetabelle();
    erzeugen(1);
    QStringList z = zeilen(dokumentbytes());
    const qsizetype zeile2 = z.indexOf(QStringLiteral("2.50"));
    ASSERT_GE(zeile2, 0);
    ASSERT_EQ(z[zeile2 + 1], QStringLiteral("20.0"));
    ASSERT_EQ(z[zeile2 + 2], QStringLiteral("50.0"));
    z[zeile2 + 1] = QStringLiteral("abc");
    z[zeile2 + 2] = QStringLiteral("viel");
    const QString datei = ordner + QStringLiteral("hand.kzq");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QByteArray b = z.join(QStringLiteral("\r\n")).toLatin1();
        f.write(b);
    }
    const Protokoll p = neuundladen(datei);
    ASSERT_EQ(handletab->anztabellen, 1) << verlauf(p);
    const ttabelle& t = handletab->tabelle(1);
    ASSERT_EQ(t.tabzeile[2].wert[1], QStringLiteral("abc")) << "the file's cell as it stands";
    EXPECT_NEAR(t.getsummeentzugsleistung(), 150.0, 1e-9) << "an extraction that does not read counts nothing";

    QString gezeigt;
    aktion(1, QStringLiteral("&Werte ändern"), [&gezeigt] {
        form([&gezeigt](GridForm& f) {
            gezeigt = f.cell(3, 2);
            f.click(TTabellenwerte::OKButton);
        });
    });
    EXPECT_EQ(gezeigt, QStringLiteral("       1.0"));
    EXPECT_EQ(t.tabzeile[2].wert[1], QStringLiteral("1.0"));
    EXPECT_EQ(t.tabzeile[2].wert[2], QStringLiteral("2.5"));
    EXPECT_NEAR(t.getsummeentzugsleistung(), 152.5, 1e-9);
    EXPECT_FALSE(datengesichert) << "the row was changed";
}

// ---------------------------------------------------------------------------
// The sum row on the sheet

struct Geschrieben {
    int x = 0, y = 0;
    QString text;
};

/// The texts of the trace (written with a Windows font).
std::vector<Geschrieben> geschrieben(const TextTraceDevice& trace)
{
    std::vector<Geschrieben> r;
    for (const QString& z : trace.lines()) {
        if (!z.startsWith(QStringLiteral("text ")))
            continue;
        const QStringList f = z.split(u' ');
        const int a = int(z.indexOf(u'"'));
        r.push_back({f[1].toInt(), f[2].toInt(), z.mid(a + 1, z.size() - a - 2)});
    }
    return r;
}

class ErdwaermePruefBild : public logtest::LogTest
{
  protected:
    /// A heat table of two layers down to 1.48 and 3.96 m whose extraction
    /// cells add up to 80.08 W.
    static void fuellen(ttabelle& e, bool tiefenspalte, bool dicke, int zeilen)
    {
        e.xleg = 10;
        e.yleg = 100;
        e.binerdwaerme = 5;
        e.vertikalzentrieren = 5;
        e.mitmaechtigkeit = dicke ? 5 : 6;
        e.mittiefen = tiefenspalte ? 5 : 6;
        e.erdwaermekoepfe();
        e.myname = QStringLiteral("Entzugsleistung VDI 4640 (1.800 h/a)");
        e.anzzeilen = zeilen;
        if (dicke) {
            e.tabzeile[1] = {1.48, {QStringLiteral("1.48"), QStringLiteral("20.3"), QStringLiteral("30.04")}};
            e.tabzeile[2] = {3.96, {QStringLiteral("2.48"), QStringLiteral("20.2"), QStringLiteral("50.04")}};
        } else {
            e.tabzeile[1] = {1.48, {QStringLiteral("20.3"), QStringLiteral("30.04")}};
            e.tabzeile[2] = {3.96, {QStringLiteral("20.2"), QStringLiteral("50.04")}};
        }
    }

    /// The texts of the lowest line written, left to right.
    static QStringList untersteZeile(std::vector<Geschrieben> t)
    {
        int y = INT_MAX;
        for (const Geschrieben& g : t)
            y = std::min(y, g.y);
        std::vector<Geschrieben> unten;
        for (const Geschrieben& g : t)
            if (std::abs(g.y - y) <= 2)
                unten.push_back(g);
        std::sort(unten.begin(), unten.end(), [](const Geschrieben& a, const Geschrieben& b) { return a.x < b.x; });
        QStringList r;
        for (const Geschrieben& g : unten)
            r << g.text;
        return r;
    }
};

// The sum row of a heat table in every layout: the label, the depth of the
// last row as total thickness (3.96 -> 4.0), "-" under the specific
// extraction and the sum of the extraction cells (80.08 -> 80.1); without
// the depth column the label takes the place of "-"; a table without rows
// writes its sum row right below the headings. Each stands below the last
// row's texts.
TEST_F(ErdwaermePruefBild, TheSumRowInEveryLayout)
{
    struct Fall {
        const char* name;
        bool tiefenspalte, dicke;
        int zeilen;
        QStringList soll;
    };
    const Fall faelle[] = {
        {"depth and thickness", true, true, 2,
         {QStringLiteral("Summe"), QStringLiteral("4.0"), QStringLiteral("-"), QStringLiteral("80.1")}},
        {"depth, no thickness", true, false, 2,
         {QStringLiteral("Summe"), QStringLiteral("-"), QStringLiteral("80.1")}},
        {"thickness, no depth", false, true, 2,
         {QStringLiteral("4.0"), QStringLiteral("Summe"), QStringLiteral("80.1")}},
        {"neither", false, false, 2, {QStringLiteral("Summe"), QStringLiteral("80.1")}},
        {"no rows", true, true, 0,
         {QStringLiteral("Summe"), QStringLiteral("0.0"), QStringLiteral("-"), QStringLiteral("0.0")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ttabelle e(1);
        fuellen(e, f.tiefenspalte, f.dicke, f.zeilen);
        start();
        setzestift(1);
        setwindowsschriften(true);
        e.paint();
        setwindowsschriften(false);
        const std::vector<Geschrieben> t = geschrieben(trace);
        EXPECT_EQ(untersteZeile(t), f.soll);
        // The last row's figure, or the heading's unit line, stands above the sum row.
        int ysumme = INT_MAX, ydarueber = INT_MIN;
        for (const Geschrieben& g : t) {
            if (g.text == QStringLiteral("Summe"))
                ysumme = g.y;
            if (g.text == (f.zeilen ? QStringLiteral("50.04") : QStringLiteral("[W]")))
                ydarueber = g.y;
        }
        EXPECT_LT(ysumme, ydarueber);
        int tiefen = 0;
        for (const Geschrieben& g : t)
            tiefen += g.text == QStringLiteral("3.96") || g.text == QStringLiteral("1.48");
        EXPECT_EQ(tiefen, f.zeilen == 0 ? 0 : f.tiefenspalte ? (f.dicke ? 3 : 2) : (f.dicke ? 1 : 0))
            << "depth labels only with the depth column";
    }

    // An ordinary table with the same cells has no sum row.
    ttabelle o(2);
    fuellen(o, true, true, 2);
    o.binerdwaerme = 6;
    start();
    setwindowsschriften(true);
    o.paint();
    setwindowsschriften(false);
    for (const Geschrieben& g : geschrieben(trace))
        EXPECT_NE(g.text, QStringLiteral("Summe"));
}

} // namespace

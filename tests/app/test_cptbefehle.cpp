// The CPT editor as a user reaches it: command 309 through the dispatcher
// with test responders, the readings editor with its count dialog and sort,
// the text export, cancel, the manipulation, the shared captions and fill
// colours, the base-data checks, undo, and the CPTs in the scene paint and
// the sheet tools.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "cpt/cpteditor.h"
#include "cpt/cptzeichnen.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/blattobjekte.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <gtest/gtest.h>

namespace
{

using platform::TemplateDialog;

/// The id of the control whose text contains `text` (0 when none).
int steuerung(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.text(id).contains(text))
            return id;
    return 0;
}

/// Queues a responder for the next dialog, titled `titel`: it does its
/// part and presses the control whose text contains `knopf`.
void dialog(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        EXPECT_TRUE(r.title.startsWith(titel)) << r.title.toStdString() << " instead of " << titel.toStdString();
        TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
        if (vorher)
            vorher(d);
        const int id = steuerung(d, knopf);
        EXPECT_NE(id, 0) << "no control " << knopf.toStdString();
        d.click(id);
        return 0;
    });
}

using antwort::meldung;

/// Types into the edit that follows the control containing `label`.
void eingeben(TemplateDialog& d, const QString& label, const QString& wert)
{
    const int id = steuerung(d, label);
    ASSERT_NE(id, 0) << label.toStdString();
    EXPECT_TRUE(d.typeText(id + 1, wert)) << label.toStdString();
}

/// Types the readings of row nr of the page (rows follow the column heads,
/// five controls a row: the number, then depth, qc, fs and u).
void zeile(TemplateDialog& d, int nr, std::array<const char*, 4> werte)
{
    const int kopf = steuerung(d, QStringLiteral("Porenwasserdruck"));
    ASSERT_NE(kopf, 0);
    const int id = kopf + 1 + (nr - 1) * 5;
    EXPECT_EQ(d.text(id).trimmed(), QString::number(nr));
    for (int k = 0; k < 4; ++k)
        EXPECT_TRUE(d.typeText(id + 1 + k, QString::fromLatin1(werte[size_t(k)])));
}

const QString kWahl = QStringLiteral("Drucksondierung");
const QString kMenue = QStringLiteral("Drucksondierung: ");

class CptBefehle : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }

    /// CPT 1 "DS 1" with three readings.
    cpt& eincpt()
    {
        if (!drucksondierung->slot(1)) {
            EXPECT_TRUE(drucksondierung->cptanlegen(1));
        }
        cpt& c = *drucksondierung->slot(1);
        c.bez = QStringLiteral("DS 1");
        c.anzwerte = 3;
        const float t[] = {0.5f, 1, 1.5f}, q[] = {0.5f, 0, 4}, f[] = {0.1f, 0.2f, 0.3f};
        for (int i = 1; i <= 3; ++i) {
            c.tiefe[size_t(i)] = t[i - 1];
            c.druck[size_t(i)] = q[i - 1];
            c.reib[size_t(i)] = f[i - 1];
        }
        drucksondierung->cptct = 1;
        datengesichert = true;
        return c;
    }
};

} // namespace

TEST_F(CptBefehle, StartUpAttachesCommandPaintAndSheetTools)
{
    std::vector<int> ids;
    for (const KontextGruppe& g : kontextmenuedefinition())
        for (int id : g.befehle)
            ids.push_back(id);
    EXPECT_NE(std::find(ids.begin(), ids.end(), 309), ids.end()) << "309 missing in the context menu";
    EXPECT_TRUE(bool(szenenfunktionen(Szenenobjekt::Drucksondierungen).zeichnen));
    EXPECT_TRUE(bool(szenenfunktionen(Szenenobjekt::Drucksondierungen).pruefen));
    const Blattobjektart& b = blattart(Blattart::Drucksondierungen);
    EXPECT_TRUE(b.selektieren && b.adddxdy && b.findenfuerverschieben && b.putklemmbrett && b.getklemmbrett &&
                b.loeschen && b.spiegeln && b.sammeln && b.boxzeichnen && b.griffezeichnen);
    EXPECT_EQ(b.klemmbrettkoepfe, QStringList{QStringLiteral("Klemmbrett Druckso")});

    // The sheet tools reach a CPT: select by a click into its qc box, move, copy and paste.
    cpt& c = eincpt();
    c.hoehe = 100;
    b.selektieren(c.xpos + 1, 97);
    EXPECT_TRUE(b.istwasselektiert());
    Verschiebefund v;
    ASSERT_TRUE(b.findenfuerverschieben(c.xpos + 1, 97, 0, 0, false, v));
    v.verschieben(2, 0);
    EXPECT_FLOAT_EQ(c.xpos, 7);
    tklemmbrett ck;
    b.putklemmbrett(ck);
    QString kopf;
    ASSERT_TRUE(ck.getstr(kopf));
    ASSERT_TRUE(b.getklemmbrett(kopf, ck));
    EXPECT_EQ(drucksondierung->cptct, 2);
    EXPECT_EQ(drucksondierung->slot(2)->druck[3], 4.0f);
}

// A new CPT: three readings typed unsorted, sorted when the editor ends,
// written to a text file that equals them; undo takes the CPT away again.
TEST_F(CptBefehle, EditorEditsSortsExportsAndUndoRestores)
{
    const QString datei = platform::newTestFolder() + QStringLiteral("/ds.txt");
    QString frage;
    dialog(kWahl, QStringLiteral("&neue"));
    dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
    dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) { eingeben(d, QStringLiteral("Anzahl Messwerte ="), "3"); });
    meldung(&frage, 1);
    dialog(kMenue, QStringLiteral("&fertig"), [](TemplateDialog& d) {
        zeile(d, 1, {"2.0", "10", "0.2", "0"});
        zeile(d, 2, {"0.5", "5", "0.1", "0"});
        zeile(d, 3, {"1.0", "0", "0.15", "0"});
    });
    dialog(kMenue, QStringLiteral("CII-Date"));
    platform::queueResponder([datei](platform::ModalRequest& m) {
        static_cast<platform::FileDialogRequest*>(m.object)->selectedFiles = QStringList{datei};
        return 1;
    });
    dialog(kMenue, QStringLiteral("&OK"));
    dialog(kMenue, QStringLiteral("&fertig"));
    dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    befehlausfuehren(309);

    EXPECT_EQ(frage, QStringLiteral("Durch diese Eingabe vergrößern Sie die aktuelle\nAnzahl der Messwerte!"));
    ASSERT_EQ(drucksondierung->cptct, 1);
    const cpt& c = *drucksondierung->slot(1);
    ASSERT_EQ(c.anzwerte, 3);
    EXPECT_EQ(c.tiefe[1], 0.5f);
    EXPECT_EQ(c.tiefe[2], 1.0f);
    EXPECT_EQ(c.druck[2], 0.0f);
    EXPECT_EQ(c.tiefe[3], 2.0f);
    EXPECT_EQ(c.druck[3], 10.0f);
    EXPECT_FALSE(datengesichert);

    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    EXPECT_EQ(QString::fromLatin1(text), messwertetext(c, true));
    EXPECT_TRUE(text.startsWith("   0.500     5.000000     0.100000\r\n")) << text.toStdString();

    befehlausfuehren(201);
    EXPECT_EQ(drucksondierung->cptct, 0);
}

// Cancel in the readings editor and in the base data changes nothing; the
// page is still sorted. A height that is no number is refused and asked again.
TEST_F(CptBefehle, CancelChangesNothing)
{
    cpt& c = eincpt();
    c.hoehetext = QStringLiteral("12.5");
    c.hoehe = 12.5f;
    const cpt vorher = c;
    QString fehler;
    dialog(kWahl, QStringLiteral("DS 1"));
    dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    dialog(kMenue, QStringLiteral("&Abbruch"), [](TemplateDialog& d) { zeile(d, 1, {"9", "9", "9", "9"}); });
    dialog(kMenue, QStringLiteral("&Grunddaten"));
    dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Höhe ["), QStringLiteral("abc"));
        eingeben(d, QStringLiteral("x ["), QStringLiteral("33"));
    });
    meldung(&fehler, 1);
    dialog(kMenue, QStringLiteral("&Abbruch"));
    dialog(kMenue, QStringLiteral("&fertig"));
    dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    befehlausfuehren(309);

    EXPECT_EQ(fehler, QStringLiteral("Eingabefehler bei y-Ordinate !!"));
    EXPECT_EQ(c.tiefe, vorher.tiefe);
    EXPECT_EQ(c.druck, vorher.druck);
    EXPECT_EQ(c.hoehetext, vorher.hoehetext);
    EXPECT_EQ(c.xpos, vorher.xpos);
}

// A new CPT's height reads "0.00 m": OK in its base data takes the number
// up to the blank and closes the dialog, where it used to refuse the height
// and open the dialog again.
TEST_F(CptBefehle, ANewCptsBaseDataCloseWithOk)
{
    dialog(kWahl, QStringLiteral("&neue"));
    dialog(kMenue, QStringLiteral("&Grunddaten"));
    dialog(kMenue, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_NE(steuerung(d, QStringLiteral("0.00 m")), 0) << "the height as a new CPT has it";
    });
    dialog(kMenue, QStringLiteral("&fertig"));
    dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    befehlausfuehren(309);

    ASSERT_EQ(drucksondierung->cptct, 1);
    EXPECT_EQ(drucksondierung->slot(1)->hoehetext, QStringLiteral("0.00 m"));
    EXPECT_EQ(drucksondierung->slot(1)->hoehe, 0.0f);
}

// The manipulation "Konstante / Wert" leaves a zero reading alone; division
// by zero is refused and asked again. The count dialog refuses 7001.
TEST_F(CptBefehle, ManipulationAndCount)
{
    cpt& c = eincpt();
    QString refus, info, zuviel;
    dialog(kWahl, QStringLiteral("DS 1"));
    dialog(kMenue, QStringLiteral("manipulieren"));
    dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.selectItem(steuerung(d, QStringLiteral("Art der Veränderung:")) + 1, 3);
        eingeben(d, QStringLiteral("Konstante:"), QStringLiteral("0"));
    });
    meldung(&refus, 1);
    dialog(QStringLiteral("\"manipulieren\""), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.selectItem(steuerung(d, QStringLiteral("Art der Veränderung:")) + 1, 4);
        eingeben(d, QStringLiteral("Konstante:"), QStringLiteral("2"));
    });
    meldung(&info, 1);
    dialog(kMenue, QStringLiteral("Mess&werte ändern"));
    dialog(kMenue, QStringLiteral("Anzahl Messwerte ändern"));
    dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) { eingeben(d, QStringLiteral("Anzahl Messwerte ="), "7001"); });
    meldung(&zuviel, 1);
    dialog(kMenue, QStringLiteral("&fertig"));
    dialog(kMenue, QStringLiteral("&fertig"));
    dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    befehlausfuehren(309);

    EXPECT_EQ(refus, QStringLiteral("Konstante = 0.0 bei Division !"));
    EXPECT_EQ(info, QStringLiteral("3 Messwerte verändert !"));
    EXPECT_EQ(zuviel, QStringLiteral("Zu viele Messwerte\nmaximal = 7000"));
    EXPECT_EQ(c.anzwerte, 3);
    EXPECT_FLOAT_EQ(c.druck[1], 4);
    EXPECT_FLOAT_EQ(c.druck[2], 0);
    EXPECT_FLOAT_EQ(c.druck[3], 0.5f);
    EXPECT_EQ(drucksondierung->artmanipulate, 5);
}

// The shared captions lose "#" where the settings file needs it as a
// separator; the fill switch of fs goes off, its colour stays; deleting the
// CPT leaves none.
TEST_F(CptBefehle, CaptionsColoursAndDelete)
{
    eincpt();
    QString frage;
    dialog(kWahl, QStringLiteral("DS 1"));
    dialog(kMenue, QStringLiteral("&Beschriftungen"));
    dialog(QStringLiteral("Beschriftungen ändern"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Spitzenwiderstand:"), QStringLiteral("qc # 1"));
        eingeben(d, QStringLiteral("Reibungswinkel:"), QStringLiteral("phi # 2"));
    });
    dialog(kMenue, QStringLiteral("&Farben Reibung"));
    dialog(kWahl, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int box = steuerung(d, QStringLiteral("farbig darstellen"));
        d.click(box);
    });
    dialog(kMenue, QStringLiteral("&löschen"));
    meldung(&frage, 1);
    dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    befehlausfuehren(309);

    EXPECT_EQ(drucksondierung->ueberspitzendruck, QStringLiteral("qc # 1"));
    EXPECT_EQ(drucksondierung->ueberphi, QStringLiteral("phi  2"));
    EXPECT_EQ(drucksondierung->reibungfarbig, kCptNein);
    EXPECT_EQ(drucksondierung->esfarbig, kCptJa);
    EXPECT_EQ(drucksondierung->reibrot, 192);
    EXPECT_EQ(frage, QStringLiteral("Drucksondierung DS 1 wirklich löschen ? "));
    EXPECT_EQ(drucksondierung->cptct, 0);
}

// A click above a CPT's qc area opens its base data; inside it, the CPT
// menu; inside a shown diagram, that diagram's dialog (offsets per CPT).
// Each takes an undo snapshot first. Outside every CPT nothing opens.
TEST_F(CptBefehle, ClicksOpenTheDialogOfTheDiagramUnderThePoint)
{
    cpt& c = eincpt();
    c.hoehe = 100;
    c.xpos = 10;
    c.mitporenwasserdruck = kCptJa;
    QString titel;
    auto merken = [&titel](const QString& knopf) {
        platform::queueResponder([&titel, knopf](platform::ModalRequest& r) {
            titel = r.title;
            TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
            d.click(steuerung(d, knopf));
            return 0;
        });
    };
    struct Fall {
        double x, y;
        const char* titel;
        const char* knopf;
    };
    for (const Fall& f : {Fall{11, 100.5, "Drucksondierung: DS 1", "&Abbruch"},
                          Fall{11, 97, "Drucksondierung: DS 1", "&fertig"},
                          Fall{7, 97, "Mantelreibung: DS 1", "&Abbruch"},
                          Fall{16, 97, "Reibungsverhältnis: DS 1", "&Abbruch"},
                          Fall{21, 97, "Porenwasserdruck: DS 1", "&Abbruch"}}) {
        titel.clear();
        merken(QString::fromUtf8(f.knopf));
        EXPECT_TRUE(findenfueredit(*drucksondierung, f.x, f.y)) << f.x;
        EXPECT_EQ(titel, QString::fromUtf8(f.titel)) << f.x;
    }
    EXPECT_FALSE(findenfueredit(*drucksondierung, 60, 97));
    EXPECT_TRUE(rueckgaengig && rueckgaengig->undogeht());
}

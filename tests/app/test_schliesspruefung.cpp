// Dialogs left by a way other than their OK button, where leaving is not
// simply "nothing happens": the heat-extraction generator and the column
// swap of the values form, whose close box acts as OK; the penetrologger
// base data and the layer-polygon dialog, where what a colour button took
// over stays after "Abbruch"; and the cancel paths of the sheet tools (move
// by typed offsets after select-all, selection mode, moving everything,
// the layer-polygon and polygon-point dialogs, the zone display question),
// which must leave the document and the undo list as they were.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/penetro.h"
#include "legends/tabelle.h"
#include "legends/tabellenwerte.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/gridform.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/auswahl.h"
#include "sheet/schichtpolygone.h"
#include "sheet/verschiebung.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::DialogControlType;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// The control whose text, blanks aside, is `text` (group boxes aside); 0 when none.
int ctl(TemplateDialog& d, const QString& text)
{
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return id;
    return 0;
}

/// The n-th control of kind `art` after the label `text`; 0 and a failure when none.
int nach(TemplateDialog& d, const QString& text, DialogControlType art = DialogControlType::Edit, int n = 1)
{
    const int label = ctl(d, text);
    if (label == 0) {
        ADD_FAILURE() << "no label " << s(text) << " in " << s(d.title());
        return 0;
    }
    for (int id : d.ids())
        if (id > label && d.type(id) == art && --n == 0)
            return id;
    ADD_FAILURE() << "nothing after " << s(text);
    return 0;
}

/// Acts on the next dialog, whose title starts with `titel`.
void imdialog(const QString& titel, std::function<void(TemplateDialog&)> handeln)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(t.startsWith(titel)) << s(t) << " where " << s(titel) << " was expected";
        handeln(d);
        return 0;
    });
}

/// Presses `knopf` in the next dialog titled `titel`, after `vorher`.
void druecken(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    imdialog(titel, [=](TemplateDialog& d) {
        if (vorher)
            vorher(d);
        if (d.isEnded())
            return;
        const int id = ctl(d, knopf);
        EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << s(d.title());
        if (id)
            d.click(id);
        else
            d.pressEscape();
    });
}

/// Answers the next colour dialog with `rgb`; its caption goes to `titel`.
void farbe(quint32 rgb, QString* titel = nullptr)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        if (titel)
            *titel = q.caption.isEmpty() ? r.title : q.caption;
        q.rgb = rgb;
        return 1;
    });
}

/// Answers the next box, or builder dialog acting as one, with its button
/// `nr`, noting what it showed.
void box(Protokoll& p, int nr)
{
    platform::queueResponder([&p, nr](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        if (r.kind == platform::ModalKind::TemplateDialog && r.object) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            g.titel = d.title().isEmpty() ? r.title : d.title();
            int n = 0, gedrueckt = 0;
            for (int id : d.ids()) {
                g.texte << d.text(id);
                const auto art = d.type(id);
                if ((art == DialogControlType::PushButton || art == DialogControlType::DefaultButton) && ++n == nr)
                    gedrueckt = id;
            }
            p.push_back(g);
            EXPECT_NE(gedrueckt, 0) << "no button " << nr << " in " << s(g.titel);
            if (gedrueckt)
                d.click(gedrueckt);
            else
                d.pressEscape();
            return 0;
        }
        p.push_back(g);
        return nr;
    });
}

/// Acts on the next values form.
void werteform(std::function<void(platform::GridForm&)> f)
{
    platform::queueResponder([f](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::Form) << s(r.title);
        if (r.kind == platform::ModalKind::Form)
            f(*static_cast<platform::GridForm*>(r.object));
        return 0;
    });
}

/// One way of leaving the swap dialog (value columns 1 and 3 of the table
/// of three) and what value column 1 holds afterwards.
struct Tauschfall {
    const char* name;
    bool ueberschriften; // "Ü&berschriften auch tauschen" ticked
    int weg;             // 0 close box, 1 "&Abbruch   ", 2 "&OK        "
    const char* kopf1;   // heading of value column 1 afterwards
    const char* zelle1;  // row 1, value column 1 afterwards
};

class SchliessPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlohnedokument(kNeu);
        blattansichtsetzen();
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        platform::keyState().clear();
        programmabbauen();
    }

    // --- tables --------------------------------------------------------------

    /// The table editor on table 1: `knopf` pressed, then what `danach`
    /// queues; then the editor and its list are left.
    void tabellenaktion(const QString& knopf, const std::function<void()>& danach, int nr = 1)
    {
        druecken(QStringLiteral("Tabellen"), handletab->tabelle(nr).myname.trimmed().left(15));
        druecken(QStringLiteral("Tabelle: "), knopf);
        danach();
        druecken(QStringLiteral("Tabelle: "), QStringLiteral("&fertig"));
        druecken(QStringLiteral("Tabellen"), QStringLiteral("zur &Menüleiste"));
        befehlausfuehren(311);
    }

    /// Borehole "BK 1" at x 12, top 105 m, layers down to 1.5, 4.0 and 10.0 m.
    rks& bohrung(int nr = 1, float x = 12, float oben = 105)
    {
        EXPECT_TRUE(erzeugerks(nr));
        rks& p = *bohrprofile[nr];
        setzerksgrundwerte(p);
        EXPECT_TRUE(reserviereschichten(p, 3));
        p.schct = 3;
        p.lage(1).tiefe = 1.5f;
        p.lage(2).tiefe = 4.0f;
        p.lage(3).tiefe = 10.0f;
        p.xpos = x;
        p.bohrbreite = 1;
        p.myhoehe = oben;
        p.hoehetext = QString::number(double(oben));
        p.bez = QStringLiteral("BK %1").arg(nr);
        anzbohrprofile = std::max(anzbohrprofile, nr);
        return p;
    }

    /// Table 1, "Werte", with three value columns A, B, C (units a, b, c)
    /// and two rows at 1 and 2 m holding "A1" "B1" "C1" / "A2" "B2" "C2".
    ttabelle& dreispalten()
    {
        handletab->anztabellen = 1;
        ttabelle& t = handletab->tabelle(1);
        t.myname = QStringLiteral("Werte");
        t.anzspalten = 4;
        t.anzzeilen = 2;
        const char* kopf[] = {"A", "B", "C"};
        for (int c = 1; c <= 3; ++c) {
            t.tabuberschrift1[size_t(c)] = QString::fromLatin1(kopf[c - 1]);
            t.tabuberschrift2[size_t(c)] = QString::fromLatin1(kopf[c - 1]).toLower();
        }
        for (int r = 1; r <= 2; ++r) {
            t.tabzeile[size_t(r)].tiefe = r;
            for (int c = 1; c <= 3; ++c)
                t.tabzeile[size_t(r)].wert[size_t(c - 1)] = QStringLiteral("%1%2").arg(QLatin1Char(char('A' + c - 1))).arg(r);
        }
        return t;
    }

    // --- sheet ----------------------------------------------------------------

    /// A rectangle as layer polygon nr, text "Poly nr".
    void rechteckpolygon(int nr, double x1, double y1, double x2, double y2)
    {
        if (schichtpolygone->getanzschichtpolygone() < nr)
            schichtpolygone->setzeanzahl(nr);
        rschichtpolygon& p = schichtpolygone->polygon(nr);
        p = rschichtpolygon{};
        for (const auto& [x, y] : {std::pair{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}}) {
            ++p.anzpkte;
            p.x[p.anzpkte] = x;
            p.y[p.anzpkte] = y;
        }
        p.txt1 = QStringLiteral("Poly %1").arg(nr);
    }
    /// A mouse event at the pixel nearest to the world point (x, y).
    void maus(M e, double x, double y)
    {
        int px = 0, py = 0;
        ASSERT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        hclientfenster->sendMouse(e, px, py);
    }
    void klick(double x, double y)
    {
        maus(M::Move, x, y);
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
    }
    int undos() const { return myrueckgaengig->anzahlundo(); }

    /// The values form of the table of three value columns, its swap dialog
    /// left as each case says, then the form left with OK.
    void spaltentausch(std::initializer_list<Tauschfall> faelle);
};

} // namespace

// ---------------------------------------------------------------------------
// Close boxes that count as OK

// The generator's dialog has no cancel-kind button: its close box applies
// the settings exactly as OK does. Table 2 is made with OK, table 1 with
// the close box, from the same answers: both come out alike.
TEST_F(SchliessPruefung, HeatGeneratorCloseBoxBuildsTheTableAsOkWould)
{
    bohrung();
    handletab->anztabellen = 2;
    handletab->tabelle(1).myname = QStringLiteral("Tabelle 1");
    handletab->tabelle(2).myname = QStringLiteral("Tabelle 2");
    bool hatschliessfeld = false;
    auto antworten = [&](bool schliessfeld) {
        imdialog(QStringLiteral("Entzugsleistung (VDI 4640)"), [&, schliessfeld](TemplateDialog& d) {
            hatschliessfeld = d.hasCloseBox();
            d.typeText(nach(d, QStringLiteral("Position in [m] neben der Bohrung:")), QStringLiteral("3"));
            const int ueberschreiben =
                ctl(d, QStringLiteral("Vorhandene Werte für Entzugsleistung auf Standardwert setzen"));
            ASSERT_NE(ueberschreiben, 0);
            if (!d.isChecked(ueberschreiben))
                d.click(ueberschreiben);
            d.typeText(nach(d, QStringLiteral("Standardwert für Spez. Entzugsleistung [W/m]")), QStringLiteral("25"));
            d.selectItem(nach(d, QStringLiteral("Jahresbetriebsstunden:"), DialogControlType::DropDownList), 1);
            if (schliessfeld)
                d.pressEscape();
            else
                d.click(ctl(d, QStringLiteral("&OK")));
        });
    };
    tabellenaktion(QStringLiteral("&Erdwärme (VDI 4640)"), [&] { antworten(false); }, 2);
    tabellenaktion(QStringLiteral("&Erdwärme (VDI 4640)"), [&] { antworten(true); }, 1);
    EXPECT_TRUE(hatschliessfeld);

    const char* dicke[] = {"1.50", "2.50", "6.00"};
    const char* entzug[] = {"37.5", "62.5", "150.0"};
    for (int nr : {2, 1}) {
        SCOPED_TRACE(nr == 2 ? "OK" : "close box");
        const ttabelle& t = handletab->tabelle(nr);
        EXPECT_EQ(t.binerdwaerme, 5) << "the generator was applied";
        EXPECT_EQ(t.anzspalten, 4);
        ASSERT_EQ(t.anzzeilen, 3);
        EXPECT_DOUBLE_EQ(t.deltaxposerdwaerme, 3.0);
        EXPECT_DOUBLE_EQ(t.std_spez_entzugsleistung, 25.0);
        EXPECT_EQ(t.h_1800_2400, 2);
        EXPECT_EQ(t.myname, QStringLiteral("Entzugsleistung VDI 4640 (2.400 h/a)"));
        for (int r = 1; r <= 3; ++r) {
            SCOPED_TRACE(r);
            EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QString::fromLatin1(dicke[r - 1]));
            EXPECT_EQ(t.tabzeile[size_t(r)].wert[1], QStringLiteral("25.0"));
            EXPECT_EQ(t.tabzeile[size_t(r)].wert[2], QString::fromLatin1(entzug[r - 1]));
        }
        EXPECT_DOUBLE_EQ(t.xleg, 15.0) << "three metres beside the borehole";
        EXPECT_DOUBLE_EQ(t.yleg, 105.0);
    }
    EXPECT_FALSE(datengesichert);
}

// The swap dialog of the values form: its close box swaps as OK does (the
// headings in the table at once, the cells in the grid, taken with the
// form's OK); "Abbruch" of the swap dialog swaps nothing.
void SchliessPruefung::spaltentausch(std::initializer_list<Tauschfall> faelle)
{
    for (const Tauschfall& f : faelle) {
        SCOPED_TRACE(f.name);
        ttabelle& t = dreispalten();
        datengesichert = true;
        QStringList spalte1;
        tabellenaktion(QStringLiteral("&Werte ändern"), [&] {
            werteform([&](platform::GridForm& g) {
                g.click(TTabellenwerte::Spaltentauschen);
                EXPECT_FALSE(g.isClosed());
                for (int z = 0; z < g.rowCount(); ++z)
                    spalte1 << g.cell(z, 2).trimmed();
                g.click(TTabellenwerte::OKButton);
            });
            imdialog(QStringLiteral("Spalten tauschen"), [&](TemplateDialog& d) {
                const int a = nach(d, QStringLiteral("Spalte A"), DialogControlType::DropDownList);
                const int b = nach(d, QStringLiteral("Spalte B"), DialogControlType::DropDownList);
                ASSERT_EQ(d.itemCount(a), 3);
                d.selectItem(a, 0);
                d.selectItem(b, 2);
                const int kopf = ctl(d, QStringLiteral("Ü&berschriften auch tauschen"));
                ASSERT_NE(kopf, 0);
                if (d.isChecked(kopf) != f.ueberschriften)
                    d.click(kopf);
                if (f.weg == 1)
                    d.click(ctl(d, QStringLiteral("&Abbruch")));
                else if (f.weg == 2)
                    d.click(ctl(d, QStringLiteral("&OK")));
                else
                    d.pressEscape();
            });
        });
        ASSERT_EQ(spalte1.size(), 4);
        EXPECT_EQ(spalte1[0], QString::fromLatin1(f.kopf1)) << "grid heading";
        EXPECT_EQ(spalte1[2], QString::fromLatin1(f.zelle1)) << "grid cell";
        EXPECT_EQ(t.tabuberschrift1[1], QString::fromLatin1(f.kopf1));
        EXPECT_EQ(t.tabuberschrift2[1], QString::fromLatin1(f.kopf1).toLower());
        EXPECT_EQ(t.tabzeile[1].wert[0], QString::fromLatin1(f.zelle1));
        EXPECT_EQ(t.tabzeile[2].wert[0], QString::fromLatin1(f.zelle1).replace(QLatin1Char('1'), QLatin1Char('2')));
        EXPECT_EQ(t.tabzeile[1].wert[1], QStringLiteral("B1")) << "the column not named stays";
        EXPECT_EQ(t.tabzeile[1].wert[2], f.weg == 1 ? QStringLiteral("C1") : QStringLiteral("A1"));
    }
}

// The swap dialog's OK swaps the headings in the table at once and the
// cells in the grid, which the form's OK takes; "Abbruch" swaps nothing.
TEST_F(SchliessPruefung, ColumnSwapOkSwapsAndAbbruchDoesNot)
{
    spaltentausch({
        {"OK, headings too", true, 2, "C", "C1"},
        {"Abbruch", true, 1, "A", "A1"},
    });
}

// Its close box counts like OK: with the box ticked the headings follow,
// without it only the cells.
TEST_F(SchliessPruefung, ColumnSwapCloseBoxSwapsAsOkDoes)
{
    spaltentausch({
        {"close box, headings too", true, 0, "C", "C1"},
        {"close box, cells only", false, 0, "A", "C1"},
    });
}

// ---------------------------------------------------------------------------
// What a colour button took over outlives a later "Abbruch"

// Penetrologger base data: values typed before a colour button are taken
// over with it and stay when the dialog shown again is left with
// "Abbruch"; what was typed in that last showing is dropped. One undo step
// takes back what the colour button took over.
TEST_F(SchliessPruefung, PenetrologgerValuesTakenWithAColourButtonStayAfterAbbruch)
{
    const QString pe = QStringLiteral("Penetrologger");
    druecken(pe, QStringLiteral("&neuer"));
    druecken(pe, QStringLiteral("fertig"));
    druecken(pe, QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(313);
    ASSERT_EQ(penetro->anzpenetrometer, 1);
    const twerte_penetro alt = penetro->rec(1);
    const QString name = alt.diagrammname.trimmed();
    const QByteArray vorher = dokumentstand();

    QString farbtitel, maxgezeigt;
    druecken(pe, name);
    druecken(pe, QStringLiteral("Grunddaten"));
    imdialog(pe, [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("maximaler Messwert [MPa]")), QStringLiteral("7"));
        d.typeText(nach(d, QStringLiteral("Stiftbreite [mm]")), QStringLiteral("0.7"));
        const int knopf = ctl(d, QStringLiteral("Mittelwert"));
        ASSERT_NE(knopf, 0);
        d.click(knopf);
    });
    farbe(0x123456, &farbtitel);
    imdialog(pe, [&](TemplateDialog& d) {
        maxgezeigt = d.text(nach(d, QStringLiteral("maximaler Messwert [MPa]"))).trimmed();
        d.typeText(nach(d, QStringLiteral("maximaler Messwert [MPa]")), QStringLiteral("9"));
        d.typeText(nach(d, QStringLiteral("Delta Messwert [MPa]")), QStringLiteral("3"));
        d.click(ctl(d, QStringLiteral("&Abbruch")));
    });
    druecken(pe, QStringLiteral("fertig"));
    druecken(pe, QStringLiteral("zur &Menüleiste"));
    befehlausfuehren(313);

    EXPECT_TRUE(farbtitel.contains(QStringLiteral("Mittelwert"))) << s(farbtitel);
    EXPECT_EQ(maxgezeigt, QStringLiteral("7.000")) << "shown again with the values taken over";
    const twerte_penetro& r = penetro->rec(1);
    EXPECT_DOUBLE_EQ(r.maxmesswert, 7.0) << "taken over with the colour button";
    EXPECT_FLOAT_EQ(r.linienstift[0].penwidth, 0.7f);
    EXPECT_EQ(r.linienstift[0].r, 0x12);
    EXPECT_EQ(r.linienstift[0].g, 0x34);
    EXPECT_EQ(r.linienstift[0].b, 0x56);
    EXPECT_DOUBLE_EQ(r.dmesswert, alt.dmesswert) << "typed in the showing left with Abbruch";
    EXPECT_EQ(r.linienstift[1].r, alt.linienstift[1].r);
    EXPECT_FALSE(dokumentstand() == vorher);

    befehlausfuehren(kRueckgaengig);
    EXPECT_DOUBLE_EQ(penetro->rec(1).maxmesswert, alt.maxmesswert) << "undo takes the colour button's step back";
    EXPECT_EQ(penetro->rec(1).linienstift[0].b, alt.linienstift[0].b);
}

// The layer-polygon dialog reached by command 602 and a click into the
// polygon: "Abbruch" alone changes nothing; after the fill-colour button,
// the texts taken over with it and the colour stay, the edits of the last
// showing do not.
TEST_F(SchliessPruefung, LayerPolygonDialogKeepsWhatTheColourButtonTookOver)
{
    rechteckpolygon(1, 20, 2, 26, 6);
    blattansichtsetzen();
    const QByteArray vorher = dokumentbytes();
    blattansichtsetzen();

    druecken(QStringLiteral("Schichtpolygon editieren"), QStringLiteral("&OK"));
    befehlausfuehren(602);
    ASSERT_TRUE(schichtpolygone->istaktiv());

    // Abbruch straight away.
    druecken(QStringLiteral("Schichtpolygon 1"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("Ton"));
        d.typeText(nach(d, QStringLiteral("Stiftbreite [mm]:")), QStringLiteral("1.5"));
    });
    klick(23, 4);
    ASSERT_EQ(platform::pendingResponders(), 0) << "the click did not open the polygon's dialog";
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("Poly 1"));
    EXPECT_TRUE(gleich(dokumentbytes(), vorher));
    blattansichtsetzen();

    // The colour button first, then Abbruch.
    druecken(QStringLiteral("Schichtpolygon 1"), QStringLiteral("Füllfarbe"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("Ton"));
    });
    farbe(0x102030);
    druecken(QStringLiteral("Schichtpolygon 1"), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Text 1:"))).trimmed(), QStringLiteral("Ton"));
        d.typeText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("Sand"));
    });
    klick(23, 4);
    ASSERT_EQ(platform::pendingResponders(), 0) << "the click did not open the polygon's dialog";
    const rschichtpolygon& p = schichtpolygone->polygon(1);
    EXPECT_EQ(p.txt1, QStringLiteral("Ton"));
    EXPECT_EQ(p.rcol, (rcolor_ext{0x10, 0x20, 0x30}));
}

// ---------------------------------------------------------------------------
// Cancel paths of the sheet tools

// Each command is cancelled at its first dialog or question: the document
// written afterwards is the one before, no undo step is left, and the tool
// the command would have started is not on.
TEST_F(SchliessPruefung, CancelledSheetToolsLeaveDocumentAndUndoAlone)
{
    bohrung(1, 2, 10).homogenbereichnehmen = 6;
    rechteckpolygon(1, 20, 2, 26, 6);
    handletab->anztabellen = 1;
    handletab->tabelle(1).xleg = 30;
    handletab->tabelle(1).anzzeilen = 1;
    blattansichtsetzen();

    struct Fall {
        const char* name;
        int vorbefehl; // given first (0: none)
        int befehl;
        std::function<void(Protokoll&)> antworten;
        const char* titel; // of the dialog or question cancelled
    };
    auto abbruch = [](const char* titel) {
        return [titel](Protokoll&) { druecken(QString::fromUtf8(titel), QStringLiteral("&Abbruch")); };
    };
    auto escape = [](const char* titel) {
        return [titel](Protokoll&) { imdialog(QString::fromUtf8(titel), [](TemplateDialog& d) { d.pressEscape(); }); };
    };
    const Fall faelle[] = {
        {"move by offsets, Abbruch", 208, 207,
         [](Protokoll&) {
             druecken(QStringLiteral("Selektierte Objekte verschieben"), QStringLiteral("&Abbruch"),
                      [](TemplateDialog& d) {
                          for (int id : d.ids())
                              if (d.type(id) == DialogControlType::Edit)
                                  d.typeText(id, QStringLiteral("5"));
                      });
         },
         "Selektierte Objekte verschieben"},
        {"move by offsets, Escape", 208, 207,
         [](Protokoll&) {
             imdialog(QStringLiteral("Selektierte Objekte verschieben"), [](TemplateDialog& d) {
                 for (int id : d.ids())
                     if (d.type(id) == DialogControlType::Edit)
                         d.typeText(id, QStringLiteral("5"));
                 d.pressEscape();
             });
         },
         "Selektierte Objekte verschieben"},
        {"selection mode", 0, 209, abbruch("Objekte selektieren"), "Objekte selektieren"},
        {"move one object", 0, 320, abbruch("Ein Objekt verschieben"), "Ein Objekt verschieben"},
        {"move all objects", 0, 321, abbruch("Alle Objekte verschieben"), "Alle Objekte verschieben"},
        {"move all objects, Escape", 0, 321, escape("Alle Objekte verschieben"), "Alle Objekte verschieben"},
        {"edit a layer polygon", 0, 602, abbruch("Schichtpolygon editieren"), "Schichtpolygon editieren"},
        {"delete a layer polygon", 0, 603, abbruch("Schichtpolygon löschen"), "Schichtpolygon löschen"},
        {"edit a polygon point", 0, 607, abbruch("Punkte einzelner Schichtpolygon editieren"),
         "Punkte einzelner Schichtpolygon editieren"},
        {"zone display question", 0, 704,
         [](Protokoll& p) {
             box(p, 1);
             box(p, 2);
         },
         nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        datengesichert = true;
        const QByteArray vorher = dokumentbytes();
        blattansichtsetzen();
        const int schritte = undos();
        Protokoll p;
        if (f.vorbefehl)
            befehlausfuehren(f.vorbefehl);
        f.antworten(p);
        befehlausfuehren(f.befehl);
        EXPECT_EQ(platform::pendingResponders(), 0) << "the dialog " << (f.titel ? f.titel : "") << " was not shown";
        platform::clearResponders();
        if (f.befehl == 704) {
            ASSERT_EQ(p.size(), 2u) << verlauf(p);
            EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Darstellung \"Homogenbereiche\" aktivieren?"))) << p[1].alles();
            EXPECT_EQ(bohrprofile[1]->homogenbereichnehmen, 6);
        }
        EXPECT_EQ(undos(), schritte) << "a cancelled dialog left an undo step";
        EXPECT_TRUE(datengesichert);
        EXPECT_FALSE(verschiebewerkzeug().aktiv());
        EXPECT_FALSE(schichtpolygone->istaktiv());
        if (f.befehl == 209) {
            EXPECT_FALSE(auswahl().aktiv());
        }

        if (f.vorbefehl == 208) {
            // The selection outlives the cancelled move; nothing else is done.
            EXPECT_TRUE(auswahl().aktiv());
            EXPECT_TRUE(bohrprofile[1]->selek);
            EXPECT_TRUE(gleich(dokumentbytes(), vorher));
            auswahl().deselek();
            auswahl().reset();
            blattansichtsetzen();
            continue;
        }

        // A drag across the borehole and the polygon then moves nothing.
        blattansichtsetzen();
        maus(M::LeftDown, 2.5, 8);
        maus(M::Move, 4.0, 8);
        maus(M::LeftUp, 5.5, 8);
        maus(M::LeftDown, 23, 4);
        maus(M::Move, 24, 4);
        maus(M::LeftUp, 25, 4);
        EXPECT_EQ(platform::pendingResponders(), 0) << "a press opened a dialog";
        platform::clearResponders();
        EXPECT_TRUE(gleich(dokumentbytes(), vorher));
        EXPECT_EQ(undos(), schritte);
        blattansichtsetzen();
    }
}

// The point-by-value dialog of command 607: "Abbruch" leaves the point
// where it was and the document as it was (the press itself may take its
// snapshot); OK then moves it, so the click did reach the point.
TEST_F(SchliessPruefung, PolygonPointByValueCancelLeavesThePoint)
{
    rechteckpolygon(1, 20, 2, 26, 6);
    blattansichtsetzen();
    const QByteArray vorher = dokumentbytes();
    blattansichtsetzen();
    datengesichert = true;
    druecken(QStringLiteral("Punkte einzelner Schichtpolygon editieren"), QStringLiteral("&OK"));
    befehlausfuehren(607);
    ASSERT_TRUE(schichtpolygone->istaktiv());

    QString titel;
    druecken(QStringLiteral("Schichtpolygon 1"), QStringLiteral("&Abbruch"), [&titel](TemplateDialog& d) {
        titel = d.title();
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                d.typeText(id, QStringLiteral("33"));
    });
    klick(26, 6);
    ASSERT_EQ(platform::pendingResponders(), 0) << "the click did not open the point's dialog";
    EXPECT_EQ(titel, QStringLiteral("Schichtpolygon 1 Punkt-Nr. 3"));
    EXPECT_DOUBLE_EQ(schichtpolygone->polygon(1).x[3], 26);
    EXPECT_DOUBLE_EQ(schichtpolygone->polygon(1).y[3], 6);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(gleich(dokumentbytes(), vorher));
    blattansichtsetzen();

    druecken(QStringLiteral("Schichtpolygon 1"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("x [m]:")), QStringLiteral("27.5"));
    });
    klick(26, 6);
    EXPECT_DOUBLE_EQ(schichtpolygone->polygon(1).x[3], 27.5);
    EXPECT_FALSE(datengesichert);
}

// The tool window of the free drawing as the user works it: which tool each
// button starts and which button then shows pressed, what the buttons do
// with and without a selection, which buttons are offered, that commands
// which change nothing leave the undo list alone, the layer buttons with
// their question for hidden layers, a pending polyline finished by another
// button, and what the scaling dialog shows again after OK, Abbruch and
// Escape.
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QStringList>

#include <array>
#include <functional>
#include <optional>

using namespace editorprogramm;
using fenstermaus::M;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using platform::TemplateDialog;

namespace
{

/// The 18 buttons that choose a tool; exactly one of them shows pressed.
constexpr std::array<int, 18> kWerkzeugknoepfe = {110, 113, 111, 112, 117, 118, 121, 101, 123,
                                                  119, 102, 120, 124, 125, 142, 116, 115, 114};
// Layer n is bit n - 1, so the twenty layers fill the bits 0 to 19 and the mask for all of them is
// 1048575.
constexpr qint32 kAlleEbenen = (1 << 20) - 1;

// Gives the tests the running editor as e, a counter of the repaints and readers for the buttons.
// The layer numbers live in globals as well as in the editor, so the fixture saves them at the
// start and puts them back at the end.
class WerkzeugFensterPruef : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        // Taken before a test can change the globals, in the order in which TearDown reads them:
        // drawing layer first, then selection layer.
        ebenenvorher = {zeichenebene, auswahlebene};
        abbilden();
        e = mincad;
        neuzeichnungen = 0;
        // The counter wraps the handler that was there and still calls it, so the drawing goes on
        // being repainted as usual while the tests count.
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        FensterMausTest::TearDown();
    }

    bool gedrueckt(int id) { return e->werkzeugfenster()->fenster().buttonInverted(id); }
    /// The tool buttons that show pressed.
    std::vector<int> gedrueckteWerkzeuge()
    {
        // Returns every pressed button, in the order of the table. Comparing the result with a
        // vector of one number therefore checks two things: that this button is pressed and that
        // no other tool button is.
        std::vector<int> r;
        for (int id : kWerkzeugknoepfe)
            if (gedrueckt(id))
                r.push_back(id);
        return r;
    }
    std::vector<int> gedrueckteStifte()
    {
        // The pen buttons 134 to 136 stand for the pens 1 to 3, so a button's pen is its number
        // minus 133.
        std::vector<int> r;
        for (int id : {134, 135, 136})
            if (gedrueckt(id))
                r.push_back(id);
        return r;
    }
    bool irgendwasausgewaehlt() const
    {
        // Looks at the mark of each object and not at the editor's flag es_ist_was_selektiert. The
        // tests check both, since one could be reset without the other.
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            if (e->CObjektliste.get(i)->janein != 0)
                return true;
        return false;
    }
    static QString status(int teil) { return statusbar ? statusbar->holetext(teil) : QString(); }
    /// Leaves the next builder dialog whose title starts with `titel` by Escape.
    static void escape(const QString& titel)
    {
        // Must be called before the click that opens the dialog, as it only sets up the answer.
        // The empty button text means that no button is pressed afterwards: Escape has already
        // closed the dialog.
        imdialog(titel, [](TemplateDialog& d) { d.pressEscape(); }, QString());
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 2> ebenenvorher{};
};

using WerkzeugFensterPruefKnoepfe = WerkzeugFensterPruef;
using WerkzeugFensterPruefEbenen = WerkzeugFensterPruef;

} // namespace

// Tool buttons ---------------------------------------------------------------------

TEST_F(WerkzeugFensterPruefKnoepfe, EachToolButtonStartsItsToolResetsThePolygonStateAndAloneShowsPressed)
{
    linie(10, 10, 60, 10);
    linie(10, 40, 60, 40);
    ASSERT_EQ(gedrueckteWerkzeuge(), std::vector<int>{110}) << "the line tool at the start";
    ASSERT_EQ(gedrueckteStifte(), std::vector<int>{134});

    // Cannot be -1 or 0, because both are values that some of the cases expect.
    constexpr int x = -99; // not checked
    // After the button and its tool come the values the editor must have once the button is
    // pressed. The column geschlossen is an int and not a bool so that it can hold x too.
    const struct Fall {
        int befehl;
        MCtartcad werkzeug;
        int knobjekt, beziernr, farbpoly, geschlossen, trimmen, trimmdialog, movesel;
    } faelle[] = {
        {101, MCtartcad::MCbewegen_, x, x, x, x, x, x, x},
        {102, MCtartcad::MCknotmove_, 0, -1, -1, 0, 0, 5, -1},
        {110, MCtartcad::MCsololinie_, x, x, x, x, x, x, x},
        {111, MCtartcad::MCxlinie_, x, x, x, x, x, x, x},
        {112, MCtartcad::MCylinie_, x, x, x, x, x, x, x},
        {113, MCtartcad::MCpolyline_, -1, -1, -1, 0, 0, 5, -1},
        {114, MCtartcad::MCpolyline_, -1, -1, 2, 1, 0, 5, -1}, // an outline polygon, collected
        {119, MCtartcad::MCpolyline_, -1, -1, 2, 0, 0, 5, -1}, // a filled polygon, collected
        {120, MCtartcad::MCpolyline_, -1, 0, -1, 0, 0, 5, -1}, // a Bezier curve
        {115, MCtartcad::MCKnacken_, 0, -1, -1, 0, 2, 5, -1},
        {116, MCtartcad::MCTrimmen_, 0, -1, -1, 0, 1, x, -1},
        {117, MCtartcad::MCrechteck_, x, x, x, x, x, x, x},
        {118, MCtartcad::MCkreis_, x, x, x, x, x, x, x},
        {121, MCtartcad::MCtext_, x, x, x, x, x, x, x},
        {123, MCtartcad::MCbitmap_, x, x, x, x, x, x, x},
        {124, MCtartcad::MCtabelle_, x, x, x, x, x, x, x},
        {125, MCtartcad::MCdiagramm_, x, x, x, x, x, x, x},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        // What an earlier tool may have left behind.
        e->KNobjektnr = 1;
        // Each value is spoilt before every click, so that a tool which forgets to reset one is
        // noticed. For button 114, for example, farbpolynr has to go from 7 to 2. Without this the
        // reset of the previous tool would hide the omission.
        e->AktBeziernr = 3;
        e->farbpolynr = 7;
        e->binpolygongeschlossen = true;
        e->binintrimmenknacken = 3;
        e->beitrimmendialogzeigen = 6;
        e->MoveSelKn = 1;
        e->MoveSelKn_Move = 1;
        knopf(f.befehl);
        EXPECT_EQ(e->artcad, f.werkzeug);
        EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{f.befehl});
        EXPECT_EQ(gedrueckteStifte(), std::vector<int>{134}) << "a tool leaves the pen alone";
        EXPECT_EQ(e->aktstift, 1);
        if (f.knobjekt != x)
            EXPECT_EQ(e->KNobjektnr, f.knobjekt);
        if (f.beziernr != x)
            EXPECT_EQ(e->AktBeziernr, f.beziernr);
        if (f.farbpoly != x)
            EXPECT_EQ(e->farbpolynr, f.farbpoly);
        if (f.geschlossen != x)
            EXPECT_EQ(e->binpolygongeschlossen, f.geschlossen == 1);
        if (f.trimmen != x)
            EXPECT_EQ(e->binintrimmenknacken, f.trimmen);
        if (f.trimmdialog != x)
            EXPECT_EQ(e->beitrimmendialogzeigen, f.trimmdialog);
        // One column covers both MoveSelKn members, and the same cases must also clear
        // bininsenkrechte.
        if (f.movesel != x) {
            EXPECT_EQ(e->MoveSelKn, f.movesel);
            EXPECT_EQ(e->MoveSelKn_Move, f.movesel);
            EXPECT_EQ(e->bininsenkrechte, 0);
        }
    }
    // Still the two lines from the start: choosing a tool neither draws an object nor records a
    // step.
    EXPECT_EQ(e->CObjektliste.count(), 2);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(WerkzeugFensterPruefKnoepfe, ToolButtonsDropTheSelectionWhileSwitchesAndPensKeepToolAndSelection)
{
    linie(10, 10, 60, 10);
    linie(10, 40, 60, 40);
    linie(100, 100, 150, 120);
    for (int befehl : {101, 102, 110, 113, 115, 117, 120, 121, 125}) {
        SCOPED_TRACE(befehl);
        // The selection is made anew in every round, because the button of the round before has
        // dropped it.
        auswaehlen({0, 2});
        ASSERT_TRUE(e->es_ist_was_selektiert);
        knopf(befehl);
        EXPECT_FALSE(e->es_ist_was_selektiert);
        EXPECT_FALSE(irgendwasausgewaehlt());
        EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{befehl});
    }

    // The capture and Shift switches keep the select tool and what it chose.
    auswaehlen({1});
    // Each switch is pressed twice and so ends where it began, which the two checks after the loop
    // confirm. The selection has to survive both switching on and switching off.
    for (int befehl : {126, 126, 140, 140}) {
        SCOPED_TRACE(befehl);
        knopf(befehl);
        EXPECT_EQ(e->artcad, MCtartcad::MCbewegen_);
        EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{101});
        EXPECT_TRUE(e->es_ist_was_selektiert);
        EXPECT_EQ(objekt(1).janein, 1);
        EXPECT_EQ(objekt(0).janein, 0);
    }
    EXPECT_FALSE(e->einfangen);
    EXPECT_EQ(e->ohneshifttaste, 5);

    // Pen buttons in the rectangle tool move only the pen's mark.
    knopf(117);
    // Each press picks another pen than the press before, so the mark has to move every time.
    for (int stift : {136, 135, 134, 136}) {
        SCOPED_TRACE(stift);
        knopf(stift);
        EXPECT_EQ(e->aktstift, stift - 133);
        EXPECT_EQ(gedrueckteStifte(), std::vector<int>{stift});
        EXPECT_EQ(e->artcad, MCtartcad::MCrechteck_);
        EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{117});
    }
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(WerkzeugFensterPruefKnoepfe, SpecialFunctionsPressTheirButtonOnlyWhenASymbolIsChosen)
{
    linie(10, 10, 60, 10);
    // A tool other than the first one is chosen, so that "unchanged" can be told apart from a fall
    // back to the line tool.
    knopf(117);
    // Abbruch and Escape in the choice: the rectangle tool stays pressed.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Abbruch"));
    // The click opens the dialog and the prepared answer closes it before the checks run.
    knopf(142);
    EXPECT_EQ(e->artcad, MCtartcad::MCrechteck_);
    EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{117});
    escape(QStringLiteral("Spezialfunktionen"));
    knopf(142);
    EXPECT_EQ(e->artcad, MCtartcad::MCrechteck_);
    EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{117});
    // Abbruch in the symbol's own dialog: the same.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    // Two answers are prepared before the one click: the first picks the symbol in the choice, the
    // second leaves the dialog that this opens.
    imdialog(QStringLiteral("Nordpfeil"), nullptr, QStringLiteral("&Abbruch"));
    knopf(142);
    EXPECT_EQ(e->artcad, MCtartcad::MCrechteck_);
    EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{117});

    // A symbol chosen: its tool and its button.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(QStringLiteral("Nordpfeil"), nullptr, QStringLiteral("&OK"));
    // The same two dialogs as before, but the second is now confirmed. Only this makes the symbol
    // tool active and presses button 142.
    knopf(142);
    EXPECT_EQ(e->artcad, MCtartcad::MCspezial_);
    EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{142});
    // The next tool takes the mark back.
    knopf(118);
    EXPECT_EQ(e->artcad, MCtartcad::MCkreis_);
    EXPECT_EQ(gedrueckteWerkzeuge(), std::vector<int>{118});
    EXPECT_EQ(e->CObjektliste.count(), 1);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(WerkzeugFensterPruefKnoepfe, CutAndCopyAreOfferedOnlyWithASelectionTheOtherCommandsAlways)
{
    // An empty drawing: cut and copy are not offered; the commands that
    // answer an empty drawing themselves are.
    ASSERT_TRUE(e->keineobjekte());
    for (int id : {104, 105})
        EXPECT_FALSE(freigegeben(id)) << id;
    for (int id : {101, 102, 103, 107, 110, 117, 126, 127, 128, 129, 133, 134, 139, 141, 142, 144, 145})
        EXPECT_TRUE(freigegeben(id)) << id;

    // Objects but no selection: still not offered.
    linie(10, 10, 60, 10);
    linie(10, 40, 60, 40);
    // Neither having objects nor being in the select tool is enough; the two buttons need an
    // object that is really selected.
    knopf(101);
    for (int id : {104, 105})
        EXPECT_FALSE(freigegeben(id)) << id;
    // One object selected: offered.
    auswaehlen({1});
    for (int id : {104, 105})
        EXPECT_TRUE(freigegeben(id)) << id;
}

// Painting the drawing refreshes the clipboard buttons: once a tool button
// has dropped the selection, the next paint of the sheet takes cut and
// copy away.
TEST_F(WerkzeugFensterPruefKnoepfe, TheNextPaintAfterAToolButtonTakesCutAndCopyAway)
{
    linie(10, 10, 60, 10);
    auswaehlen({0});
    // Without this start the last check would prove nothing, as the buttons might never have been
    // offered.
    ASSERT_TRUE(freigegeben(104) && freigegeben(105));
    knopf(110);
    ASSERT_FALSE(e->es_ist_was_selektiert);
    // invalidate only asks for a paint; it takes place when the events are processed. Both calls
    // are needed before the buttons are read.
    hclientfenster->invalidate();
    platform::processEvents();
    for (int id : {104, 105})
        EXPECT_FALSE(freigegeben(id)) << id;
}

// Duplicate (30) and styles (38) act on the selection like cut and copy and
// are shown with their grey pictures while nothing is selected; they still
// take a click, which tells that nothing is selected.
TEST_F(WerkzeugFensterPruefKnoepfe, DuplicateAndStylesLookGreyWithoutASelection)
{
    // Compares the picture the button shows with the built-in grey one, pixel by pixel. The lambda
    // captures nothing and so reaches the window through the global mincad.
    const auto grau = [](int id) {
        const platform::ToolbarWindow& f = mincad->werkzeugfenster()->fenster();
        const platform::ToolIcon gezeigt = f.buttonImage(id);
        const platform::ToolIcon bild =
            platform::ToolIcon::builtin(QString::fromLatin1(id == 130 ? "MIKONREPEATDISABLE" : "MIKONSTYLEDISABLE"));
        // A missing picture or another size counts as not grey. The check comes first because the
        // loops read both pictures at the coordinates of one of them.
        if (gezeigt.isNull() || bild.isNull() || gezeigt.width() != bild.width() || gezeigt.height() != bild.height())
            return false;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (gezeigt.pixel(x, y) != bild.pixel(x, y))
                    return false;
        return true;
    };
    for (int id : {130, 138}) {
        EXPECT_TRUE(grau(id)) << id << " on an empty drawing";
        // Grey is only the look here. Unlike cut and copy, these two buttons stay enabled without
        // a selection.
        EXPECT_TRUE(freigegeben(id)) << id << " takes clicks on an empty drawing";
    }
    linie(10, 10, 60, 10);
    auswaehlen({0});
    for (int id : {130, 138})
        EXPECT_FALSE(grau(id)) << id << " with a selection";
    // Pressing the select tool drops the selection; the paint that follows brings the grey
    // pictures back.
    knopf(101);
    hclientfenster->invalidate();
    platform::processEvents();
    for (int id : {130, 138})
        EXPECT_TRUE(grau(id)) << id << " after the selection is removed";
}

TEST_F(WerkzeugFensterPruefKnoepfe, CommandsThatChangeNothingLeaveNoUndoStepAndTheDrawingSaved)
{
    linie(10, 10, 60, 10);
    const QString scaling = QStringLiteral("Objekte vergrößern / verkleinern");
    // With every layer shown, the layer buttons in the table ask nothing. A hidden layer would
    // bring up a question for which no answer is prepared.
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen);
    // A case that opens a dialog prepares its answer before it presses the button. The first row
    // leaves out button 142, because that one opens a dialog and has a row of its own.
    const struct Fall {
        const char* was;
        std::function<void()> tun;
    } faelle[] = {
        {"tool buttons", [&] { for (int b : kWerkzeugknoepfe) if (b != 142) knopf(b); }},
        {"switches on and off", [&] { for (int b : {126, 126, 140, 140}) knopf(b); }},
        {"pens", [&] { for (int b : {135, 136, 134}) knopf(b); }},
        {"layer up and down", [&] { knopf(144); knopf(145); }},
        {"select all", [&] { knopf(101); knopf(107); }},
        {"copy of the selection", [&] { knopf(101); knopf(107); knopf(105); knopf(101); }},
        {"scaling cancelled", [&] { imdialog(scaling, nullptr, QStringLiteral("&Abbruch")); knopf(128); }},
        {"scaling left by Escape", [&] { escape(scaling); knopf(128); }},
        {"grid cancelled", [&] { imdialog(QStringLiteral("Raster einstellen"), nullptr, QStringLiteral("&Abbruch")); knopf(127); }},
        {"special functions cancelled", [&] { imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Abbruch")); knopf(142); }},
        {"deleting everything refused", [&] { knopf(110); Protokoll p; antworten(&p, QStringLiteral("nein")); knopf(103); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Set anew for each case, so that a command which marks the drawing as changed is caught
        // in its own row.
        e->objektesave = true;
        f.tun();
        // A prepared answer left over would mean that the expected dialog never came up, and the
        // case would have tested nothing.
        EXPECT_EQ(platform::pendingResponders(), 0);
        EXPECT_EQ(e->CUndoliste.count(), 0);
        EXPECT_EQ(e->CRedoliste.count(), 0);
        EXPECT_TRUE(e->objektesave);
        // Asserted and not just expected, since the following lines read object 0. The line must
        // be unchanged after each case, as the next one starts from it.
        ASSERT_EQ(e->CObjektliste.count(), 1);
        EXPECT_FALSE(objekt(0).geloescht);
        EXPECT_DOUBLE_EQ(objekt(0).linie->x1, 10);
        EXPECT_DOUBLE_EQ(objekt(0).linie->x2, 60);
        EXPECT_DOUBLE_EQ(objekt(0).linie->y2, 10);
    }
}

TEST_F(WerkzeugFensterPruefKnoepfe, AnotherButtonFinishesAPendingPolygon)
{
    // An outline polygon of three points is being drawn when the line
    // button is pressed: it is finished as by a right click.
    knopf(114);
    // The second drag starts where the first one ends, at (60, 200). The two segments therefore
    // give three points, and the polyline is still open when the line button is pressed.
    ziehen(10, 200, 60, 200);
    ziehen(60, 200, 60, 150);
    ASSERT_TRUE(e->fpolyline);
    knopf(110);
    EXPECT_FALSE(e->fpolyline);
    EXPECT_EQ(e->artcad, MCtartcad::MCsololinie_);
    const tobjekt_mincad* poly = nullptr;
    qint32 sichtbar = 0;
    // The segments drawn on the way may still be in the list as hidden objects, so only visible
    // ones are counted. One must remain: the finished polygon.
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        if (!objekt(i).geloescht) {
            ++sichtbar;
            if (objekt(i).istpolygon())
                poly = &objekt(i);
        }
    ASSERT_TRUE(poly) << "the polygon is kept";
    EXPECT_EQ(sichtbar, 1) << "its segments are gone";
    const tpolygon_mincad& pg = *poly->polyg;
    // At least three points, so an extra one that closes the outline would be accepted too. The
    // loop compares just the three that were drawn.
    ASSERT_GE(pg.pyg.getanz(), 3);
    const double punkte[3][2] = {{10, 200}, {60, 200}, {60, 150}};
    // The expected points count from 0, those of the polygon from 1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pg.pyg.getxwert(i + 1), punkte[i][0]) << i;
        EXPECT_EQ(pg.pyg.getywert(i + 1), punkte[i][1]) << i;
    }
    // The line tool draws at once, without a polyline left open.
    ziehen(100, 100, 150, 100);
    EXPECT_FALSE(e->fpolyline);
    // A new object is appended, so the line just drawn is the last one in the list.
    EXPECT_TRUE(objekt(e->CObjektliste.count() - 1).istlinie());
}

// Layer buttons ----------------------------------------------------------------------

TEST_F(WerkzeugFensterPruefEbenen, StepOntoAHiddenLayerWithJaShowsItAndRepaints)
{
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen & ~(1 << 2)); // layer 3 hidden
    // The editor's own layer number and the global one are set together, so that both start at 2
    // and both can be checked for 3.
    e->aktu_zeichenebene = 2;
    zeichenebene = 2;
    Protokoll p;
    antworten(&p, QStringLiteral("&Ja"));
    // Reset after the preparations, so that only repaints caused by the click are counted.
    neuzeichnungen = 0;
    knopf(144);
    // Exactly one question is expected. It is asserted, because p[0] is read next.
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Ebene 3 ist ausgeblendet"))) << p[0].alles();
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Ebene einblenden?"))) << p[0].alles();
    EXPECT_EQ(e->aktu_zeichenebene, 3);
    EXPECT_EQ(zeichenebene, 3);
    // Ja has to change the mask itself: bit 2, cleared above, must be set again.
    EXPECT_EQ(e->get_mincad_ebenen_darstellen_bits(), kAlleEbenen) << "layer 3 is shown now";
    EXPECT_GE(neuzeichnungen, 1);
    EXPECT_TRUE(status(mincadstatusfeld).contains(QStringLiteral("Ebene 3"))) << status(mincadstatusfeld).toStdString();
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(WerkzeugFensterPruefEbenen, ButtonsWrapAtBothEndsOfTheDrawingLayers)
{
    // All layers are shown so that no step asks a question; the check for prepared answers at the
    // end fits that. The drawing layer runs in a circle from 1 to 20: down from 1 gives 20, up
    // from 20 gives 1.
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen);
    e->aktu_zeichenebene = 1;
    zeichenebene = 1;
    knopf(145);
    EXPECT_EQ(e->aktu_zeichenebene, 20);
    EXPECT_EQ(zeichenebene, 20);
    knopf(144);
    EXPECT_EQ(e->aktu_zeichenebene, 1);
    EXPECT_EQ(zeichenebene, 1);
    knopf(144);
    EXPECT_EQ(e->aktu_zeichenebene, 2);
    EXPECT_EQ(e->aktu_auswahlebene, 0) << "uncoupled, the selection layer stays";
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// Without Shift the buttons 144 and 145 move the drawing layer, with it the selection layer. That
// one has an extra position 0 for all layers, so its circle runs from 0 to 20 and one step down
// from 0 leads to 20.
TEST_F(WerkzeugFensterPruefEbenen, WithShiftTheSelectionLayerStepsThroughAllAndDropsTheSelection)
{
    linieauf(1, 10, 10);
    linieauf(20, 10, 60);
    // Layer 20 hidden: stepping the selection layer onto it asks.
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen & ~(1 << 19));
    auswaehlen({0});
    ASSERT_EQ(e->aktu_auswahlebene, 0);
    {
        // The key counts as held as long as this object lives, that is to the end of the block.
        // The selection is made outside the block and so with the key up.
        Taste shift(platform::VK_LSHIFT);
        Protokoll p;
        antworten(&p, QStringLiteral("&Nein"));
        knopf(145);
        // After Nein the step must leave no trace: the selection layer in the editor and in the
        // global stays 0, and layer 20 stays hidden.
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Ebene 20 ist ausgeblendet"))) << p[0].alles();
        EXPECT_EQ(e->aktu_auswahlebene, 0) << "Nein keeps the layer it had";
        EXPECT_EQ(auswahlebene, 0);
        EXPECT_FALSE(istebeneinbits(e->get_mincad_ebenen_darstellen_bits(), 20));
        EXPECT_EQ(e->aktu_zeichenebene, 1) << "the drawing layer stays";

        // Layer 20 shown again; the selection is made anew.
        e->set_mincad_ebenen_darstellen_bits(kAlleEbenen);
    }
    auswaehlen({0});
    {
        Taste shift(platform::VK_LSHIFT);
        neuzeichnungen = 0;
        knopf(145);
        EXPECT_EQ(e->aktu_auswahlebene, 20);
        EXPECT_EQ(auswahlebene, 20);
        EXPECT_FALSE(e->es_ist_was_selektiert) << "the selection is removed";
        EXPECT_FALSE(irgendwasausgewaehlt());
        EXPECT_GE(neuzeichnungen, 1);
        // 20 -> 0 (all layers) without a question, then 1.
        knopf(144);
        EXPECT_EQ(e->aktu_auswahlebene, 0);
        knopf(144);
        EXPECT_EQ(e->aktu_auswahlebene, 1);
        EXPECT_EQ(auswahlebene, 1);
    }
    // The drawing layer never moved in all these steps, and changing layers records nothing to
    // undo.
    EXPECT_EQ(e->aktu_zeichenebene, 1);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

// Scaling dialog ------------------------------------------------------------------------

namespace
{

const QString kSkalieren = QStringLiteral("Objekte vergrößern / verkleinern");

// Reads and fills the scaling dialog through the texts of its controls. "x:" and "y:" each appear
// twice there: the first pair is the fixed point, the second, asked for with a 2, is the shift.
class WerkzeugFensterPruefSkalieren : public ProgrammEditorTest
{
  protected:
    /// The values the dialog shows.
    struct Gezeigt {
        // The numbers are kept as the text shown and turned into numbers only when they are
        // compared. The start values, such as -1 for achsen, are replaced by ablesen.
        QString faktor, zx, zy, dx, dy;
        bool festerpunkt = false, xyfrei = false, schrift = false;
        int achsen = -1;
    };
    static Gezeigt ablesen(TemplateDialog& d)
    {
        Gezeigt g;
        g.faktor = feld(d, QStringLiteral("Zoomfaktor:"));
        g.festerpunkt = d.isChecked(steuerung(d, QStringLiteral("um &festen Punkt mit x und y")));
        g.zx = feld(d, QStringLiteral("x:"));
        g.zy = feld(d, QStringLiteral("y:"));
        // The text "x:" is only the label; its edit has the next control number, hence the + 1.
        g.xyfrei = d.isEnabled(steuerung(d, QStringLiteral("x:")) + 1);
        g.dx = feld(d, QStringLiteral("x:"), 2);
        g.dy = feld(d, QStringLiteral("y:"), 2);
        // The list is found by one of its entries, "gar nicht". The index tells the axes to be
        // scaled: 0 for none, 2 for y only.
        g.achsen = d.currentIndex(auswahl(d, QStringLiteral("gar nicht")));
        g.schrift = d.isChecked(steuerung(d, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden")));
        return g;
    }
    /// Types other values into every control.
    static void aendern(TemplateDialog& d)
    {
        eingeben(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("0.5"));
        // This choice locks the edits of the fixed point, so only the second pair, the shift, is
        // typed over afterwards.
        d.click(steuerung(d, QStringLiteral("um &Objektmitte")));
        eingeben(d, QStringLiteral("x:"), QStringLiteral("9"), 2);
        eingeben(d, QStringLiteral("y:"), QStringLiteral("8"), 2);
        d.selectItem(auswahl(d, QStringLiteral("gar nicht")), 1);
        // A click flips the box. The dialog opens with it ticked after the OK, so this takes the
        // tick away and differs from the stored state.
        d.click(steuerung(d, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden")));
    }
};

} // namespace

TEST_F(WerkzeugFensterPruefSkalieren, OkStoresWhatTheDialogShowsNextAbbruchAndEscapeDropWhatWasTyped)
{
    tobjekt_mincad& l = objekt(linie(10, 10, 20, 30));
    // OK with a fixed point: the point's edits are offered only with it.
    imdialog(
        kSkalieren,
        [](TemplateDialog& d) {
            const int x = steuerung(d, QStringLiteral("x:")) + 1;
            // Goes to the other choice first and then back, so that both the locked and the free
            // state of the edits are seen, whatever the dialog opened with.
            d.click(steuerung(d, QStringLiteral("um &Objektmitte")));
            EXPECT_FALSE(d.isEnabled(x));
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("y:")) + 1));
            EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("x:"), 2) + 1)) << "the shift is always offered";
            d.click(steuerung(d, QStringLiteral("um &festen Punkt mit x und y")));
            EXPECT_TRUE(d.isEnabled(x));
            EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("y:")) + 1));
            eingeben(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("2"));
            eingeben(d, QStringLiteral("x:"), QStringLiteral("10"));
            eingeben(d, QStringLiteral("y:"), QStringLiteral("10"));
            eingeben(d, QStringLiteral("x:"), QStringLiteral("1"), 2);
            eingeben(d, QStringLiteral("y:"), QStringLiteral("-1"), 2);
            d.selectItem(auswahl(d, QStringLiteral("gar nicht")), 2);
            const int s = steuerung(d, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden"));
            // Clicks only if the box is empty, since a click on a ticked box would clear it.
            if (!d.isChecked(s))
                d.click(s);
        },
        QStringLiteral("&OK"));
    knopf(128);
    // y only: y' = 10 + 2 (y - 10) - 1.
    EXPECT_DOUBLE_EQ(l.linie->x2, 20);
    // With y only, y1 = 10 + 2 * 0 - 1 = 9 and y2 = 10 + 2 * 20 - 1 = 49. The end x2 stays 20, so
    // the typed x shift of 1 has no effect while x is left out.
    EXPECT_DOUBLE_EQ(l.linie->y1, 9);
    EXPECT_DOUBLE_EQ(l.linie->y2, 49);
    ASSERT_EQ(e->CUndoliste.count(), 1);

    // Expects the values confirmed with OK. It is used each time the dialog opens again, including
    // after other values were typed and dropped.
    auto gespeichert = [](const Gezeigt& g) {
        EXPECT_DOUBLE_EQ(g.faktor.toDouble(), 2);
        EXPECT_TRUE(g.festerpunkt);
        EXPECT_TRUE(g.xyfrei);
        EXPECT_DOUBLE_EQ(g.zx.toDouble(), 10);
        EXPECT_DOUBLE_EQ(g.zy.toDouble(), 10);
        EXPECT_DOUBLE_EQ(g.dx.toDouble(), 1);
        EXPECT_DOUBLE_EQ(g.dy.toDouble(), -1);
        EXPECT_EQ(g.achsen, 2);
        EXPECT_TRUE(g.schrift);
    };
    // Shown again, changed everywhere, and left by Abbruch, then by Escape.
    for (bool mitescape : {false, true}) {
        SCOPED_TRACE(mitescape ? "Escape" : "Abbruch");
        imdialog(
            kSkalieren,
            [&](TemplateDialog& d) {
                // The stored values are checked before anything is typed. In the second round this
                // also shows that what was typed before Abbruch has been forgotten.
                gespeichert(ablesen(d));
                aendern(d);
                if (mitescape)
                    d.pressEscape();
            },
            mitescape ? QString() : QStringLiteral("&Abbruch"));
        knopf(128);
        EXPECT_EQ(platform::pendingResponders(), 0);
        EXPECT_EQ(e->CUndoliste.count(), 1) << "no step for a cancelled dialog";
        EXPECT_DOUBLE_EQ(l.linie->y2, 49);
        // The editor's own settings must also stay as the OK left them; otherwise the next scaling
        // would use values that were cancelled.
        EXPECT_EQ(e->zoomfaktor, 2);
        EXPECT_EQ(e->zoomobjektmitte, 6);
        EXPECT_EQ(e->x_oder_y, 2);
        EXPECT_EQ(e->zoomchar, 5);
    }
    // And once more: still the values of the OK.
    imdialog(kSkalieren, [&](TemplateDialog& d) { gespeichert(ablesen(d)); }, QStringLiteral("&Abbruch"));
    // Opens the dialog a last time, because the change typed before Escape would show only now.
    knopf(128);
}

TEST_F(WerkzeugFensterPruefSkalieren, TextSizesWithoutAxesScaleOnlyTheSelectedTextsAndRecordNoStep)
{
    const qint32 a = text(40, 50, QStringLiteral("gewählt")), b = text(80, 50, QStringLiteral("nicht"));
    objekt(a).texte->gross = 3;
    objekt(b).texte->gross = 3;
    // With a selection the dialog has another title, beginning with "Selektierte "; the answer
    // prepared below waits for that one.
    auswaehlen({a});
    imdialog(
        QStringLiteral("Selektierte ") + kSkalieren,
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("2"));
            // No axis is scaled, so the positions stay and the factor acts on the text size alone.
            d.selectItem(auswahl(d, QStringLiteral("gar nicht")), 0);
            const int s = steuerung(d, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden"));
            if (!d.isChecked(s))
                d.click(s);
        },
        QStringLiteral("&OK"));
    knopf(128);
    // The selected text goes from 3 to 3 * 2 = 6, while the other keeps its 3.
    EXPECT_FLOAT_EQ(objekt(a).texte->gross, 6);
    EXPECT_FLOAT_EQ(objekt(b).texte->gross, 3) << "a text that is not selected keeps its size";
    EXPECT_DOUBLE_EQ(objekt(a).texte->x1, 40);
    EXPECT_DOUBLE_EQ(objekt(a).texte->y1, 50);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(objekt(a).janein, 1) << "the selection stays";
}

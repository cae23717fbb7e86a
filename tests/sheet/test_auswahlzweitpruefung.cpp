// A second look at selecting, the object clipboard, the move tool and the
// four-point picker as the user meets them: the explanation of selection
// mode and its cancel, what the status bar shows while dragging a
// selection, which Shift state lets heights change, presses that miss the
// selection, the state a paste leaves behind, the typed move in other
// length units, keys that must do nothing, moving everything with Shift, a
// moved legend kept in the saved document, a document saved after delete
// and paste, and three collinear corners in strict mode.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "cad/editor.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "legends/tabelle.h"
#include "profiles/pegel.h"
#include "sheet/schichtpolygone.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "legends/lrslegende.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/auswahl.h"
#include "sheet/verschiebung.h"
#include "sheet/vierpunkte.h"
#include "tests/sheet/blattansicht.h"
#include "tests/sheet/blattmaus.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;
using blattmaus::ablage;
using blattmaus::ablagesetzen;

/// A probing at x, width 2, drawn 4 deep from its top at 10.
lrs& zweitsondierung(int nr, float x)
{
    if (!rammsondierungen[nr])
        erzeugelrs(nr);
    lrs& q = *rammsondierungen[nr];
    setzelrsgrundwerte(q);
    q.xpos = x;
    q.szb = 2;
    q.szt = 4;
    q.myhoehe = 10;
    q.hoehetext = QStringLiteral("10");
    q.bezz = QStringLiteral("DPH %1").arg(nr);
    anzrammsondierungen = std::max(anzrammsondierungen, nr);
    return q;
}

/// The control that stands right after the one whose caption begins with `text`.
int zweitnach(TemplateDialog& d, const QString& text)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (lesbar(d.text(ids[i])).startsWith(lesbar(text)))
            return ids[i + 1];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

class AuswahlZweitBasis : public blattmaus::Mausprogramm
{
};

class AuswahlZweitModus : public AuswahlZweitBasis {};
class AuswahlZweitZiehen : public AuswahlZweitBasis {};
class AuswahlZweitAblage : public AuswahlZweitBasis {};
class AuswahlZweitTasten : public AuswahlZweitBasis {};
class AuswahlZweitVerschieben : public AuswahlZweitBasis {};
class AuswahlZweitDatei : public AuswahlZweitBasis {};
class AuswahlZweitPicker : public AuswahlZweitBasis {};

/// The typed-move dialog keeps its unit for the length unit chosen; the
/// global is put back whatever the test does.
class AuswahlZweitEinheit : public AuswahlZweitBasis
{
  protected:
    void TearDown() override
    {
        laengeneinheit = 0;
        AuswahlZweitBasis::TearDown();
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Selection mode

// The explanation shows its eight lines and the buttons OK and Abbruch.
// Abbruch leaves selection mode off: a click on a profile then selects
// nothing and nothing is recorded for undo. OK afterwards switches it on.
TEST_F(AuswahlZweitModus, TheExplanationShowsItsLinesAndItsCancelLeavesTheModeOff)
{
    blattprofil(1, 2);
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"));
    befehlausfuehren(209);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Objekte selektieren"));
    for (const char* zeile : {"Objekte mit linker Maustaste anklicken und damit selektieren.",
                              "Überlappendes Drücken der [Shift]-Taste erlaubt",
                              "das Selektieren mehrere Objekte. Selektierte Objekte",
                              "können anschließend verschoben, gelöscht oder in die",
                              "Zwischenablage gelegt werden.",
                              "Wenn Sie beim Verschieben die [Shift]-Taste drücken,",
                              "kann auch ein Höhenversatz der seleketierten Objekte",
                              "erzeugt werden."})
        EXPECT_TRUE(p[0].texte.contains(QString::fromUtf8(zeile))) << zeile << " in " << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")})) << p[0].alles();

    EXPECT_FALSE(auswahl().aktiv());
    klick(2.5, 8);
    EXPECT_FALSE(bohrprofile[1]->selek) << "with the mode cancelled a click selects nothing";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);

    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(209);
    EXPECT_TRUE(auswahl().aktiv());
    klick(2.5, 8);
    EXPECT_TRUE(bohrprofile[1]->selek);
}

// Switching selection mode on while the drawing editor is open closes the
// editor with its tool window: a click then selects the profile under it
// and draws nothing.
TEST_F(AuswahlZweitModus, SelectionModeClosesTheDrawingEditor)
{
    blattprofil(1, 2);
    befehlausfuehren(406);
    ASSERT_TRUE(mincad->aktiv());
    const int objekte = mincad->CObjektliste.count();

    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(209);
    EXPECT_FALSE(mincad->aktiv());
    EXPECT_EQ(mincad->werkzeugfenster(), nullptr);
    EXPECT_TRUE(auswahl().aktiv());
    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 2.5, 7);
    maus(M::LeftUp, 2.5, 7);
    EXPECT_TRUE(bohrprofile[1]->selek);
    EXPECT_EQ(mincad->CObjektliste.count(), objekte) << "nothing drawn";
}

// ---------------------------------------------------------------------------
// Dragging the selection

// While a selection is dragged, part 1 of the status bar reads "x/y = " with
// the pointer's world x and y, ten wide with three decimals, joined by
// " / ", and the cursor is the four-way arrow when heights may change, else
// the horizontal two-way arrow. Heights change only when Shift was down as the button went down:
// Shift pressed later during the drag moves x alone, and Shift let go after
// the press still lets the height follow.
TEST_F(AuswahlZweitZiehen, TheStatusBarFollowsTheDragAndOnlyShiftAtThePressChangesHeights)
{
    struct Fall {
        const char* name;
        bool shiftbeimdruck;
        bool shiftbeimziehen;
    };
    const Fall faelle[] = {
        {"no Shift", false, false},
        {"Shift at the press, let go before the move", true, false},
        {"Shift pressed only while dragging", false, true},
        {"Shift held throughout", true, true},
    };
    const Blattpunkt a = welt(2.5, 8), b = welt(4.5, 9.5);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        rks& p = blattprofil(1, 2);
        p.hoeheversatz = 0;
        auswahl().info(false);
        p.selek = true;

        platform::keyState().set(platform::VK_LSHIFT, f.shiftbeimdruck);
        maus(M::LeftDown, 2.5, 8);
        platform::keyState().set(platform::VK_LSHIFT, f.shiftbeimziehen);
        maus(M::Move, 4.5, 9.5);
        EXPECT_EQ(hhauptfenster->statusText(1), QStringLiteral("x/y = ") + realzutext(10, 3, b.x) +
                                                     QStringLiteral(" / ") + realzutext(10, 3, b.y));
        EXPECT_EQ(platform::currentCursor(),
                  f.shiftbeimdruck ? platform::Cursor::SizeAll : platform::Cursor::SizeWE)
            << "the cursor shows the directions the drag may take";
        maus(M::LeftUp, 4.5, 9.5);
        platform::keyState().clear();

        EXPECT_NEAR(p.xpos, 2 + (b.x - a.x), 1e-4);
        EXPECT_NEAR(p.hoeheversatz, f.shiftbeimdruck ? b.y - a.y : 0.0, 1e-4);
        EXPECT_TRUE(p.selek) << "the moved profile stays selected";
    }
}

// Undo after a drag reads the document back: the objects return and the
// selection is gone, so the Edit items for a selection go off, while
// selection mode stays on and the next click selects again.
TEST_F(AuswahlZweitZiehen, UndoAfterADragClearsTheSelectionButKeepsTheMode)
{
    blattprofil(1, 2);
    antworten(nullptr, QStringLiteral("OK"));
    befehlausfuehren(209);
    klick(2.5, 8);
    ASSERT_TRUE(bohrprofile[1]->selek);
    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 4.5, 8);
    maus(M::LeftUp, 4.5, 8);
    ASSERT_GT(bohrprofile[1]->xpos, 3.5f);

    ASSERT_TRUE(hhauptfenster->triggerMenuItem(201));
    hclientfenster->paintPending();
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FALSE(auswahl().istwasselektiert());
    for (const platform::MenuPopup& m : hhauptfenster->menuBar())
        for (const platform::MenuItem& i : m.items)
            if (i.id == 203 || i.id == 204 || i.id == 206 || i.id == 207)
                EXPECT_FALSE(i.enabled) << i.id;
    EXPECT_TRUE(auswahl().aktiv());
    klick(2.5, 8);
    EXPECT_TRUE(bohrprofile[1]->selek);
}

// A press on an object that is not selected starts no drag even when the
// pointer then moves: the release is a click where it happens. Nothing
// moves, nothing is recorded for undo, the document stays saved, and the
// release point alone decides the new selection.
TEST_F(AuswahlZweitZiehen, APressOffTheSelectionMovesNothingAndTheReleaseSelects)
{
    blattprofil(1, 2);
    blattprofil(2, 6);
    blattprofil(3, 10);
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    maus(M::LeftDown, 6.5, 8);
    maus(M::Move, 8.5, 8);
    maus(M::Move, 10.5, 8);
    maus(M::LeftUp, 10.5, 8);

    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 6);
    EXPECT_FLOAT_EQ(bohrprofile[3]->xpos, 10);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
    EXPECT_FALSE(bohrprofile[1]->selek) << "the release is a plain click: the former selection goes";
    EXPECT_FALSE(bohrprofile[2]->selek) << "the pressed profile is not selected";
    EXPECT_TRUE(bohrprofile[3]->selek) << "the profile under the release is";
}

// A profile that has no layer yet has an empty box: a click on its place
// selects nothing and the move tool finds nothing there. Select all still
// takes it, the typed move moves it, it is copied and pasted without
// layers, and the sheet then paints the selection.
TEST_F(AuswahlZweitZiehen, AProfileWithoutLayersIsNeverHitButSelectAllTakesIt)
{
    if (!bohrprofile[1])
        erzeugerks(1);
    rks& p = *bohrprofile[1];
    setzerksgrundwerte(p);
    p.xpos = 2;
    p.bohrbreite = 1;
    p.myhoehe = 10;
    p.hoehetext = QStringLiteral("10");
    p.bez = QStringLiteral("BK leer");
    p.schct = 0;
    anzbohrprofile = 1;

    auswahl().info(false);
    klick(2.5, 9.9);
    klick(2.5, 10.1);
    EXPECT_FALSE(p.selek);

    verschiebewerkzeug().info(false, 1);
    maus(M::LeftDown, 2.5, 9.9);
    EXPECT_FALSE(verschiebewerkzeug().aktiv()) << "nothing to move there";
    maus(M::LeftUp, 4.5, 9.9);
    EXPECT_FLOAT_EQ(p.xpos, 2);

    ASSERT_TRUE(hhauptfenster->triggerMenuItem(208));
    EXPECT_TRUE(bohrprofile[1]->selek);
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(zweitnach(d, QStringLiteral("Verschiebung in x")), QStringLiteral("1"));
    });
    befehlausfuehren(207);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 3);
    befehlausfuehren(204);
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK leer"));
    EXPECT_EQ(bohrprofile[2]->schct, 0);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 3);
    // The sheet paints the selected, layer-less profiles (and gives each the
    // one layer the profile check adds).
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_TRUE(bohrprofile[2]->selek);
}

// ---------------------------------------------------------------------------
// The object clipboard

// A paste clears the former selection and selects only the pasted objects;
// it switches selection mode on even when it was off, so the copy can be
// dragged at once off the original it lies on. Undo takes the drag back,
// then the paste; redo brings both again.
TEST_F(AuswahlZweitAblage, APasteSelectsOnlyTheCopiesWhichCanBeDraggedAtOnce)
{
    blattprofil(1, 2);
    zweitsondierung(1, 20);
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    befehlausfuehren(204);
    bohrprofile[1]->selek = false;
    rammsondierungen[1]->selek = true;
    auswahl().reset();
    ASSERT_FALSE(auswahl().aktiv());

    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_TRUE(auswahl().aktiv()) << "the paste switches selection mode on";
    EXPECT_FALSE(bohrprofile[1]->selek);
    EXPECT_TRUE(bohrprofile[2]->selek);
    EXPECT_FALSE(rammsondierungen[1]->selek) << "the former selection is cleared";
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 2) << "pasted where the copied profile stands";

    const Blattpunkt a = welt(2.5, 8), b = welt(7.5, 8);
    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 5, 8);
    maus(M::Move, 7.5, 8);
    maus(M::LeftUp, 7.5, 8);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2) << "the original stays";
    EXPECT_NEAR(bohrprofile[2]->xpos, 2 + (b.x - a.x), 1e-4) << "the copy follows the drag";

    befehlausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 2);
    befehlausfuehren(201);
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 1"));
    befehlausfuehren(202);
    EXPECT_EQ(anzbohrprofile, 2);
    befehlausfuehren(202);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_NEAR(bohrprofile[2]->xpos, 2 + (b.x - a.x), 1e-4);
}

// A text in the program's clipboard format whose first line is no block
// header pastes nothing; the selection is cleared all the same and the
// document keeps its objects.
TEST_F(AuswahlZweitAblage, AClipboardWithoutAHeaderFirstPastesNothingAndClearsTheSelection)
{
    blattprofil(1, 2);
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    befehlausfuehren(204);
    const QStringList block = ablage();
    ASSERT_FALSE(block.isEmpty());
    ablagesetzen(QStringList{QStringLiteral("Hallo")} + block);
    EXPECT_FALSE(auswahl().checkklemmbrett());

    taste('V', {platform::VK_CONTROL});
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FALSE(auswahl().istwasselektiert());
}

// The cut and paste of the sheet's context menu act as those of the Edit
// menu: the cut removes the selected profile in one undo step and leaves
// its block on the clipboard, the paste brings it back selected; the
// selection and the mode survive both.
TEST_F(AuswahlZweitAblage, TheContextMenuCutAndPasteActAsTheEditMenus)
{
    blattprofil(1, 2);
    blattprofil(2, 6);
    auswahl().info(false);
    bohrprofile[2]->selek = true;
    const int undos = rueckgaengig->anzahlundo();

    befehlausfuehren(2012);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 1"));
    EXPECT_EQ(ablage().value(0), QStringLiteral("Klemmbrett RKS V 4"));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1) << "the cut is one undo step";
    EXPECT_TRUE(auswahl().aktiv());

    befehlausfuehren(2014);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK 2"));
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 6);
    EXPECT_TRUE(bohrprofile[2]->selek);
    EXPECT_FALSE(bohrprofile[1]->selek);
    EXPECT_TRUE(auswahl().aktiv());
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 2) << "the paste is one undo step";

    befehlausfuehren(201);
    EXPECT_EQ(anzbohrprofile, 1);
    befehlausfuehren(201);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK 2"));
}

// Select all from the Edit menu switches selection mode on by itself, so a
// drag right after it moves every object together.
TEST_F(AuswahlZweitAblage, SelectAllSwitchesTheModeOnForADragAtOnce)
{
    blattprofil(1, 2);
    zweitsondierung(1, 10);
    ASSERT_FALSE(auswahl().aktiv());
    ASSERT_TRUE(hhauptfenster->triggerMenuItem(208));
    EXPECT_TRUE(auswahl().aktiv());
    EXPECT_TRUE(bohrprofile[1]->selek && rammsondierungen[1]->selek);

    const Blattpunkt a = welt(2.5, 8), b = welt(5.5, 8);
    maus(M::LeftDown, 2.5, 8);
    maus(M::Move, 4, 8);
    maus(M::Move, 5.5, 8);
    maus(M::LeftUp, 5.5, 8);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2 + (b.x - a.x), 1e-4);
    EXPECT_NEAR(rammsondierungen[1]->xpos, 10 + (b.x - a.x), 1e-4);
}

// ---------------------------------------------------------------------------
// Typed move in other length units

// The labels name the chosen unit, both edits start at 0.00 at every
// opening, and the typed offsets are taken in the unit as they stand:
// positions are kept in the length unit itself.
TEST_F(AuswahlZweitEinheit, TheTypedMoveNamesTheUnitAndMovesByTheTypedValues)
{
    struct Fall {
        int einheit;
        const char* kurz;
    };
    for (const Fall& f : {Fall{1, "yd"}, Fall{2, "yd"}, Fall{3, "ft"}, Fall{0, "m"}}) {
        SCOPED_TRACE(f.kurz);
        laengeneinheit = f.einheit;
        rks& p = blattprofil(1, 2);
        p.hoeheversatz = 0;
        auswahl().info(false);
        p.selek = true;
        Protokoll prot;
        antworten(&prot, QStringLiteral("OK"), [](TemplateDialog& d) {
            EXPECT_EQ(d.text(zweitnach(d, QStringLiteral("Verschiebung in x"))), QStringLiteral("  0.00"));
            EXPECT_EQ(d.text(zweitnach(d, QStringLiteral("Verschiebung in y"))), QStringLiteral("  0.00"));
            d.setText(zweitnach(d, QStringLiteral("Verschiebung in x")), QStringLiteral("3.5"));
            d.setText(zweitnach(d, QStringLiteral("Verschiebung in y")), QStringLiteral("-1.25"));
        });
        befehlausfuehren(207);
        ASSERT_EQ(prot.size(), 1u);
        const QString kurz = QString::fromLatin1(f.kurz);
        EXPECT_TRUE(prot[0].texte.contains(QStringLiteral("Verschiebung in x [") + kurz + QStringLiteral("]")))
            << prot[0].alles();
        EXPECT_TRUE(prot[0].texte.contains(QStringLiteral("Verschiebung in y [") + kurz + QStringLiteral("]")))
            << prot[0].alles();
        EXPECT_FLOAT_EQ(p.xpos, 5.5);
        EXPECT_FLOAT_EQ(p.hoeheversatz, -1.25);
    }
}

// ---------------------------------------------------------------------------
// Keys that have nothing to act on

// In selection mode with nothing selected and nothing to undo, Delete,
// Backspace, Alt with a key and a plain letter change nothing: no object
// goes, no undo step is added, the document stays saved and the mode stays
// on.
TEST_F(AuswahlZweitTasten, KeysWithNothingToActOnChangeNothing)
{
    struct Fall {
        const char* name;
        int taste;
        std::initializer_list<int> gehalten;
    };
    const Fall faelle[] = {
        {"Delete", platform::VK_DELETE, {}},
        {"Backspace", platform::VK_BACK, {}},
        {"Alt+Backspace", platform::VK_BACK, {platform::VK_MENU}},
        {"a plain letter", 'Q', {}},
    };
    blattprofil(1, 2);
    blattprofil(2, 6);
    ASSERT_FALSE(rueckgaengig->undogeht());
    auswahl().info(false);
    datengesichert = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        taste(f.taste, f.gehalten);
        EXPECT_EQ(anzbohrprofile, 2);
        EXPECT_FALSE(rueckgaengig->undogeht());
        EXPECT_TRUE(datengesichert);
        EXPECT_TRUE(auswahl().aktiv());
    }
}

// With several modifiers held, Ctrl is asked first, then Shift, then Alt:
// Ctrl+Shift+Insert copies rather than pastes, Ctrl+Shift+Delete and
// Shift+Alt with a letter do nothing, and Alt+Delete undoes the last step
// rather than deleting the selection.
TEST_F(AuswahlZweitTasten, WithSeveralModifiersCtrlComesFirstThenShiftThenAlt)
{
    blattprofil(1, 2);
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    auswahl().verschiebenum(1, 0);
    ASSERT_FLOAT_EQ(bohrprofile[1]->xpos, 3);
    const int undos = rueckgaengig->anzahlundo();

    taste(platform::VK_INSERT, {platform::VK_CONTROL, platform::VK_LSHIFT});
    EXPECT_EQ(ablage().value(0), QStringLiteral("Klemmbrett RKS V 4")) << "Ctrl+Shift+Insert copies";
    EXPECT_EQ(anzbohrprofile, 1) << "and does not paste";

    taste(platform::VK_DELETE, {platform::VK_CONTROL, platform::VK_LSHIFT});
    EXPECT_EQ(anzbohrprofile, 1) << "Ctrl+Shift+Delete neither cuts nor deletes";
    EXPECT_TRUE(bohrprofile[1]->selek);

    taste('Q', {platform::VK_LSHIFT, platform::VK_MENU});
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 3) << "Shift+Alt+Q does not undo";
    taste('Q', {platform::VK_CONTROL, platform::VK_MENU});
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 3) << "Ctrl+Alt+Q does not undo";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);

    taste(platform::VK_DELETE, {platform::VK_MENU});
    ASSERT_EQ(anzbohrprofile, 1) << "Alt+Delete does not delete";
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2) << "Alt+Delete undoes the move";
}

// ---------------------------------------------------------------------------
// The move tool

// Moving everything with Shift held at the press moves every x by the
// horizontal distance and leaves the picture's lower edge and every height
// offset as they were, however far the pointer went up; the Edit menu then
// offers undo, and one undo takes it back.
TEST_F(AuswahlZweitVerschieben, MovingEverythingWithShiftKeepsThePictureLevel)
{
    blattprofil(1, 2);
    zweitsondierung(1, 8);
    const Blattpunkt a = welt(15, 3), b = welt(19, 6);
    const double ex = b.x - a.x;

    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehlausfuehren(321);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Alle Objekte verschieben"));
    platform::keyState().set(platform::VK_LSHIFT, true);
    maus(M::LeftDown, 15, 3);
    platform::keyState().clear();
    maus(M::Move, 17, 4.5);
    maus(M::Move, 19, 6);
    maus(M::LeftUp, 19, 6);

    EXPECT_NEAR(bohrprofile[1]->xpos, 2 + ex, 1e-4);
    EXPECT_NEAR(rammsondierungen[1]->xpos, 8 + ex, 1e-4);
    EXPECT_DOUBLE_EQ(unterebildrand, 0) << "Shift: horizontal only";
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 0);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->hoeheversatz, 0);
    EXPECT_FALSE(verschiebewerkzeug().aktiv());
    // The Edit menu offers the undo of the move.
    bool undoan = false;
    for (const platform::MenuPopup& m : hhauptfenster->menuBar())
        for (const platform::MenuItem& i : m.items)
            if (i.id == 201)
                undoan = i.enabled;
    EXPECT_TRUE(undoan);

    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 8);
}

// A legend moved with the tool marks the document changed; saved and read
// back, the legend stands at its new place.
TEST_F(AuswahlZweitDatei, AMovedLegendIsKeptInTheSavedDocument)
{
    blattprofil(1, 2);
    lrslegende->mitlegende = 5;
    lrslegende->links = 30;
    lrslegende->oben = 70;
    lrslegende->lbreite = lrslegende->lhoehe = 40;
    // A pixel inside the legend and one about 10 mm to the right and lower.
    int vx = -1, vy = -1, zx = -1, zy = -1;
    for (int i = 0; i < 800 && (vx < 0 || zx < 0); ++i) {
        Blattpunkt q;
        ASSERT_TRUE(pixelzumillimeter(i, 300, q));
        if (vx < 0 && q.x > 50)
            vx = i;
        if (zx < 0 && q.x > 60)
            zx = i;
    }
    for (int j = 599; j >= 0 && (vy < 0 || zy < 0); --j) {
        Blattpunkt q;
        ASSERT_TRUE(pixelzumillimeter(vx, j, q));
        if (zy < 0 && q.y > 40)
            zy = j;
        if (vy < 0 && q.y > 50)
            vy = j;
    }
    ASSERT_TRUE(vx >= 0 && vy >= 0 && zx >= 0 && zy >= 0);
    ASSERT_FALSE(speichern(QStringLiteral("vorher.kzq")).isEmpty());
    ASSERT_TRUE(datengesichert);

    verschiebewerkzeug().info(false, 1);
    hclientfenster->sendMouse(M::Move, vx, vy);
    hclientfenster->sendMouse(M::LeftDown, vx, vy);
    hclientfenster->sendMouse(M::Move, zx, zy);
    hclientfenster->sendMouse(M::LeftUp, zx, zy);
    double x1 = 0, y1 = 0;
    lrslegende->getxy(x1, y1);
    ASSERT_GT(x1, 38);
    ASSERT_LT(y1, 22);
    EXPECT_FALSE(datengesichert) << "the moved legend counts as a change";

    ASSERT_FALSE(speichern(QStringLiteral("nachher.kzq")).isEmpty());
    lrslegende->links = 30;
    lrslegende->oben = 70;
    laden(QStringLiteral("nachher.kzq"));
    double x2 = 0, y2 = 0;
    lrslegende->getxy(x2, y2);
    EXPECT_NEAR(x2, x1, 1e-6);
    EXPECT_NEAR(y2, y1, 1e-6);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2) << "the profile under the legend stays";
}

// A profile copied, then deleted, then pasted comes back behind the one
// that moved up into its number; the document saved so holds both in that
// order with their places, and reads back with nothing selected and
// counting as saved.
TEST_F(AuswahlZweitDatei, ADocumentSavedAfterDeleteAndPasteHoldsWhatTheSheetShows)
{
    blattprofil(1, 2);
    blattprofil(2, 6);
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    befehlausfuehren(204);
    befehlausfuehren(206);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 2"));
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK 1"));
    EXPECT_FALSE(datengesichert);

    ASSERT_FALSE(speichern(QStringLiteral("tausch.kzq")).isEmpty());
    befehlausfuehren(101);
    ASSERT_EQ(anzbohrprofile, 0);
    laden(QStringLiteral("tausch.kzq"));
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK 2"));
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 6);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK 1"));
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 2);
    EXPECT_EQ(bohrprofile[2]->lage(1).ftxt, QStringLiteral("Sand"));
    EXPECT_FALSE(auswahl().istwasselektiert());
    EXPECT_TRUE(datengesichert);
}

// Everything selected and deleted: the profiles go and a shown measuring
// rod is hidden. Saved and read back, the document has no profile and the
// rod stays hidden.
TEST_F(AuswahlZweitDatei, ARodHiddenByDeleteStaysHiddenInTheSavedDocument)
{
    blattprofil(1, 2);
    messlatte1->darstellen = 5;
    messlatte1->x = 30;
    messlatte1->breite = 0.4f;
    messlatte1->oben = 10;
    messlatte1->unten = 2;
    befehlausfuehren(208);
    ASSERT_TRUE(messlatte1->selek);
    befehlausfuehren(206);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(messlatte1->darstellen, 6);

    ASSERT_FALSE(speichern(QStringLiteral("latte.kzq")).isEmpty());
    messlatte1->darstellen = 5;
    laden(QStringLiteral("latte.kzq"));
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(messlatte1->darstellen, 6);
    EXPECT_FLOAT_EQ(messlatte1->x, 30) << "the hidden rod keeps its values";
}

namespace
{
/// One object of every selectable kind, the rods shown.
void jedeart()
{
    blattprofil(1, 2);
    zweitsondierung(1, 6);
    messlatte1->darstellen = 5;
    messlatte1->x = 9.5f;
    messlatte2->darstellen = 5;
    messlatte2->x = 10.5f;
    ASSERT_TRUE(drucksondierung->cptanlegen(1));
    cpt& c = *drucksondierung->slot(1);
    c.xpos = 12;
    c.szb = 4;
    c.szt = 6;
    c.hoehe = 10;
    c.hoehetext = QStringLiteral("10");
    drucksondierung->cptct = 1;
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 17.0f, QStringLiteral("GWM 1"));
    messwert->anzdiagramme = 1;
    messwert->rec(1).g.links = 20;
    inclino->anzinklinometer = 1;
    inclino->rec(1).g.links = 24;
    penetro->anzpenetrometer = 1;
    penetro->rec(1).g.links = 28;
    handletab->anztabellen = 1;
    handletab->tabelle(1).xleg = 32;
    handletab->tabelle(1).yleg = 10;
    handletab->tabelle(1).anzzeilen = 2;
    schichtpolygone->setzeanzahl(1);
    rschichtpolygon& g = schichtpolygone->polygon(1);
    g = rschichtpolygon{};
    for (const auto& [x, y] : {std::pair{34.0, 2.0}, {38.0, 2.0}, {38.0, 6.0}}) {
        ++g.anzpkte;
        g.x[g.anzpkte] = x;
        g.y[g.anzpkte] = y;
    }
}

/// How many objects each kind holds, in a fixed order.
std::vector<int> anzahlen()
{
    return {anzbohrprofile,          anzrammsondierungen,        drucksondierung->cptct,
            anzmehrfachpegel,        messwert->anzdiagramme,     inclino->anzinklinometer,
            penetro->anzpenetrometer, handletab->anztabellen,   schichtpolygone->getanzschichtpolygone()};
}
} // namespace

// Everything selected and deleted: every kind loses its object in one undo
// step and the rods are hidden; the Edit items for a selection go off. The
// document saved so reads back empty with the rods hidden, and one undo
// before saving would have brought every object back.
TEST_F(AuswahlZweitDatei, DeletingEverythingReachesEveryKindAndIsSavedSo)
{
    jedeart();
    ASSERT_EQ(anzahlen(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
    ASSERT_TRUE(hhauptfenster->triggerMenuItem(208));
    const int undos = rueckgaengig->anzahlundo();
    ASSERT_TRUE(hhauptfenster->triggerMenuItem(206));
    EXPECT_EQ(anzahlen(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(messlatte1->darstellen, 6);
    EXPECT_EQ(messlatte2->darstellen, 6);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);
    for (const platform::MenuPopup& m : hhauptfenster->menuBar())
        for (const platform::MenuItem& i : m.items)
            if (i.id == 203 || i.id == 204 || i.id == 206 || i.id == 207)
                EXPECT_FALSE(i.enabled) << i.id;

    befehlausfuehren(201);
    EXPECT_EQ(anzahlen(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(messlatte1->darstellen, 5);
    befehlausfuehren(202);
    EXPECT_EQ(anzahlen(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}));

    ASSERT_FALSE(speichern(QStringLiteral("leer.kzq")).isEmpty());
    befehlausfuehren(101);
    jedeart();
    datengesichert = true;
    laden(QStringLiteral("leer.kzq"));
    EXPECT_EQ(anzahlen(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(messlatte1->darstellen, 6);
    EXPECT_EQ(messlatte2->darstellen, 6);
}

// ---------------------------------------------------------------------------
// The four-point picker

namespace
{
/// A picker that notes each figure it hands over.
struct ZweitAufnehmer : tfourknot {
    std::vector<std::array<double, 8>> figuren;
    void tuewas() override
    {
        figuren.push_back({xxx[1], yyy[1], xxx[2], yyy[2], xxx[3], yyy[3], xxx[4], yyy[4]});
    }
};

/// The signed area of the triangle P1 P2 P3 as the orientation check reckons it.
double flaeche(double x1, double x2, double x3, double y1, double y2, double y3)
{
    return 0.5 * (x1 * y2 - x2 * y1 + x2 * y3 - x3 * y2 + x3 * y1 - x1 * y3);
}
} // namespace

// In strict mode three corners on one line (area exactly 0) pass the check
// at the third corner: no message, and with a fourth corner above them the
// figure is handed over whole.
TEST_F(AuswahlZweitPicker, ThreeCollinearCornersPassTheStrictCheck)
{
    // A pixel row whose three world points give an area of exactly 0.
    int zeile = -1;
    std::array<Blattpunkt, 3> e{};
    for (int j = 150; j < 500 && zeile < 0; ++j) {
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(pixelzuwelt(200 + 100 * i, j, e[size_t(i)]));
        if (flaeche(e[0].x, e[1].x, e[2].x, e[0].y, e[1].y, e[2].y) == 0)
            zeile = j;
    }
    ASSERT_GE(zeile, 0) << "no row with an exact zero area";

    ZweitAufnehmer f;
    f.info();
    ASSERT_TRUE(f.aktiv);
    for (int i = 0; i < 3; ++i) {
        f.wmmousemove(200 + 100 * i, zeile);
        EXPECT_TRUE(f.wmlbuttondown(200 + 100 * i, zeile));
    }
    EXPECT_EQ(f.anz, 3) << "the third corner is kept";
    f.wmmousemove(300, zeile - 100);
    EXPECT_TRUE(f.wmlbuttondown(300, zeile - 100));
    ASSERT_EQ(f.figuren.size(), 1u);
    EXPECT_DOUBLE_EQ(f.figuren[0][0], e[0].x);
    EXPECT_DOUBLE_EQ(f.figuren[0][4], e[2].x);
    EXPECT_EQ(f.anz, 0);
}

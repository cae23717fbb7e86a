// The drawing editor's edit commands and keys as the user reaches them: the
// tool window's buttons and the keys, with responders for the dialogs and
// questions. Each change is one undo step: undo restores, redo re-applies.
#include "graphics/bittmap.h"
#include "platform/application.h"
#include "tests/support/editorprogramm.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"

using namespace editorprogramm;
using objektdialogtest::steuerung;

namespace
{

// Adds nothing to its base; it only gives the tests below a suite name of their own.
class Bearbeiten : public BearbeitenTest
{
};

// Start and end point of an expected line. The order counts, because erwarte compares the two ends
// separately.
struct Strecke {
    double x1, y1, x2, y2;
};

// Compares the end points within 1e-9, which leaves room for rounding in rotations. The object
// must be a line or a rectangle, as the coordinates are read through o.linie. A line with its ends
// swapped does not match. wo names the stage of the test in the failure output.
void erwarte(const tobjekt_mincad& o, Strecke s, const char* wo)
{
    EXPECT_NEAR(o.linie->x1, s.x1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y1, s.y1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->x2, s.x2, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y2, s.y2, 1e-9) << wo;
}

} // namespace

// The objects get the list indices 0, 1 and 2 in the order they are made, and the checks rely on
// that. Deleting only sets geloescht, so the indices stay valid through undo and redo.
TEST_F(Bearbeiten, DeletingTheSelectionIsOneStepThatUndoAndRedoFollow)
{
    linie(10, 10, 20, 20);
    linie(30, 10, 40, 20);
    text(50, 50, QStringLiteral("bleibt"));
    // Nothing to undo: the buttons are grey, the command does nothing and
    // asks for no repaint.
    EXPECT_FALSE(freigegeben(108));
    EXPECT_FALSE(freigegeben(109));
    knopf(108);
    EXPECT_EQ(neuzeichnungen, 0);

    auswaehlen({0, 1});
    EXPECT_TRUE(freigegeben(104) && freigegeben(105));
    knopf(103);
    EXPECT_TRUE(objekt(0).geloescht && objekt(1).geloescht);
    EXPECT_FALSE(objekt(2).geloescht);
    // Two objects were deleted, yet one step is recorded, so a single press of 108 must bring both
    // back.
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_FALSE(mincad->es_ist_was_selektiert);
    EXPECT_FALSE(mincad->objektesave);
    EXPECT_TRUE(freigegeben(108));
    // The undo button's tooltip has to follow the undo list's own text for its last step.
    EXPECT_EQ(mincad->werkzeugfenster()->fenster().controlTooltip(108), mincad->CUndoliste.gettext());

    knopf(108);
    EXPECT_FALSE(objekt(0).geloescht || objekt(1).geloescht);
    // The only step has moved from the undo list to the redo list, so 108 turns grey and 109
    // becomes usable.
    EXPECT_FALSE(freigegeben(108));
    EXPECT_TRUE(freigegeben(109));
    knopf(109);
    EXPECT_TRUE(objekt(0).geloescht && objekt(1).geloescht);
    EXPECT_FALSE(objekt(2).geloescht);
}

TEST_F(Bearbeiten, DeleteOutsideTheSelectToolAsksBeforeEmptyingTheDrawing)
{
    knopf(110); // line tool
    // An empty drawing only beeps.
    const int piepser = platform::beepCount();
    knopf(103);
    EXPECT_EQ(platform::beepCount(), piepser + 1);

    linie(10, 10, 20, 20);
    text(50, 50, QStringLiteral("a"));
    QString frage;
    // The answer is queued before the button is pressed, because the question is put and answered
    // while knopf(103) is still running.
    antwort::meldung(&frage, 2); // "nein"
    knopf(103);
    EXPECT_EQ(frage, zeilen(QStringLiteral("Alle Objekte löschen ?|")));
    EXPECT_EQ(mincad->CObjektliste.count(), 2);

    antwort::meldung(nullptr, 1); // "ja"
    knopf(103);
    // Unlike deleting a selection, this empties the list itself instead of marking objects. The
    // undo list is emptied too, so there is no step left that could refer to objects no longer
    // there.
    EXPECT_EQ(mincad->CObjektliste.count(), 0);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
}

// Objects 0 to 2 are selected lines, 3 is a selected text and 4 is a line outside the selection.
// The dialog must count 3 lines, not 4, and kinds with a count of 0 must be disabled.
TEST_F(Bearbeiten, DeleteByKindsDeletesTheTickedKindsOfTheSelection)
{
    for (int k = 0; k < 3; ++k)
        linie(10 * k, 0, 10 * k + 5, 5);
    text(50, 50, QStringLiteral("bleibt markiert"));
    linie(90, 90, 95, 95); // not selected
    auswaehlen({0, 1, 2, 3});
    antwort::imDialog([](platform::TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Löschen"));
        steuerung(d, QStringLiteral("4 Objekte insgesamt"));
        const int linien = steuerung(d, QStringLiteral("3 Linien-Objekte löschen"));
        const int texte = steuerung(d, QStringLiteral("1 Text-Objekte löschen"));
        EXPECT_TRUE(d.isEnabled(linien) && d.isChecked(linien));
        EXPECT_TRUE(d.isEnabled(texte) && d.isChecked(texte));
        for (const char* leer : {"0 Grafik-Objekte löschen", "0 Polygon-Objekte löschen", "0 Bezier-Objekte löschen",
                                 "0 Tabellen-Objekte löschen", "0 Diagramm-Objekte löschen"})
            EXPECT_FALSE(d.isEnabled(steuerung(d, QString::fromUtf8(leer)))) << leer;
        // The text kind starts ticked, so this click unticks it and only the lines remain to be
        // deleted.
        d.click(texte);
        d.click(steuerung(d, QStringLiteral("&OK")));
    });
    {
        // Shift is what makes 103 open the dialog instead of deleting at once. The block limits
        // how long the key is held, so the later undo press runs without it.
        const Taste shift(platform::VK_LSHIFT);
        knopf(103);
    }
    for (int k = 0; k < 3; ++k)
        EXPECT_TRUE(objekt(k).geloescht) << k;
    EXPECT_FALSE(objekt(3).geloescht);
    // Its kind was ticked, but it was not selected; both are needed for an object to be deleted.
    EXPECT_FALSE(objekt(4).geloescht);
    // The text that was spared keeps its mark, so the selection must not be cleared as it is after
    // a plain delete.
    EXPECT_TRUE(mincad->es_ist_was_selektiert);
    EXPECT_EQ(objekt(3).janein, 1);
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    knopf(108);
    for (int k = 0; k < 3; ++k)
        EXPECT_FALSE(objekt(k).geloescht) << k;
}

TEST_F(Bearbeiten, RotateTurnsTheSelectionAboutTheCentreOfItsFrame)
{
    // Nothing selected: the message, no dialog.
    knopf(101);
    linie(0, 0, 10, 0);
    linie(0, 20, 10, 20);
    QString meldung;
    antwort::meldung(&meldung, 1);
    knopf(129);
    EXPECT_EQ(meldung, zeilen(QStringLiteral("Keine Objekte !|")));

    // Both lines: frame 0..10 x 0..20, centre (5, 10); 90 degrees.
    auswaehlen({0, 1});
    antwort::imDialog([](platform::TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Objekte drehen"));
        EXPECT_EQ(objektdialogtest::feld(d, QStringLiteral("Drehwinkel [°]:")), QStringLiteral("45.000"));
        objektdialogtest::eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("90"));
        d.click(steuerung(d, QStringLiteral("&OK")));
    });
    knopf(129);
    EXPECT_EQ(mincad->drehwinkel, 90.0);
    // A quarter turn about (5, 10) takes (x, y) to (5 - (y - 10), 10 + (x - 5)). So (0, 0) becomes
    // (15, 5) and (10, 0) becomes (15, 15), while (0, 20) becomes (-5, 5).
    const Strecke gedreht0{15, 5, 15, 15}, gedreht1{-5, 5, -5, 15};
    erwarte(objekt(0), gedreht0, "rotated");
    erwarte(objekt(1), gedreht1, "rotated");
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    knopf(108);
    erwarte(objekt(0), {0, 0, 10, 0}, "undone");
    erwarte(objekt(1), {0, 20, 10, 20}, "undone");
    knopf(109);
    erwarte(objekt(0), gedreht0, "redone");
    erwarte(objekt(1), gedreht1, "redone");
}

TEST_F(Bearbeiten, RotateTurnsOnlySelectedRectanglesIntoPolygonsAndUndoesInOneStep)
{
    knopf(101);
    const qint32 gewaehlt = linie(0, 0, 10, 20);
    const qint32 anderes = linie(50, 50, 60, 60);
    // A rectangle is a line record whose tuep says so; its two end points are opposite corners.
    objekt(gewaehlt).linie->tuep = tuep_rechteck;
    objekt(anderes).linie->tuep = tuep_rechteck;
    auswaehlen({gewaehlt});
    antwort::imDialog([](platform::TemplateDialog& d) {
        objektdialogtest::eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("90"));
        d.click(steuerung(d, QStringLiteral("&OK")));
    });
    knopf(129);

    // The selected rectangle turned as a polygon; the other one is untouched.
    qint32 polygone = 0, rechtecke = 0;
    // The list is searched instead of using gewaehlt and anderes, because turning a rectangle into
    // a polygon adds an entry and may shift the indices.
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& o = objekt(i);
        // The rectangle that was replaced stays in the list marked as deleted, so that undo can
        // bring it back; it must not be counted here.
        if (o.geloescht)
            continue;
        polygone += o.istpolygon() ? 1 : 0;
        rechtecke += o.istrechteck() ? 1 : 0;
    }
    EXPECT_EQ(polygone, 1);
    EXPECT_EQ(rechtecke, 1);
    bool anderesunberuehrt = false;
    // The other rectangle is recognised by its coordinates, 50 and 60, since its index may have
    // changed.
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        if (objekt(i).istrechteck() && !objekt(i).geloescht)
            anderesunberuehrt = objekt(i).linie->x1 == 50 && objekt(i).linie->y2 == 60;
    EXPECT_TRUE(anderesunberuehrt);

    // One undo brings back both rectangles as they were.
    knopf(108);
    // Conversion and rotation count as one step: a single press has to leave the undo list empty.
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    qint32 zurueck = 0;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        if (!objekt(i).geloescht) {
            EXPECT_TRUE(objekt(i).istrechteck()) << i;
            ++zurueck;
        }
    // Two rectangles and nothing else: the polygon made for the rotation must be marked as deleted
    // again.
    EXPECT_EQ(zurueck, 2);
}

// One press of 130 runs through three rounds of the dialog. The responders are queued in the order
// in which the windows appear: dialog, message, dialog, message, dialog.
TEST_F(Bearbeiten, DuplicateMakesShiftedCopiesInOneStepAndChecksTheCount)
{
    linie(0, 0, 5, 5);
    text(20, 20, QStringLiteral("T"));
    linie(50, 50, 60, 60); // not selected
    auswaehlen({0, 1});
    QStringList meldungen;
    // 0 copies and 5000 copies are refused; the dialog returns with 1 and 1000.
    objektdialogtest::imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](platform::TemplateDialog& d) {
            objektdialogtest::eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("0"));
        },
        QStringLiteral("&OK"));
    antwort::meldung(meldungen);
    objektdialogtest::imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](platform::TemplateDialog& d) {
            // A refused count is replaced by the nearest allowed one before the dialog returns: 0
            // becomes 1, and further down 5000 becomes 1000.
            EXPECT_EQ(objektdialogtest::feld(d, QStringLiteral("Anzahl Vervielfältigungen:")), QStringLiteral("1"));
            objektdialogtest::eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("5000"));
        },
        QStringLiteral("&OK"));
    antwort::meldung(meldungen);
    objektdialogtest::imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](platform::TemplateDialog& d) {
            EXPECT_EQ(objektdialogtest::feld(d, QStringLiteral("Anzahl Vervielfältigungen:")),
                      QStringLiteral("1000"));
            objektdialogtest::eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("3"));
            objektdialogtest::eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("10"));
            objektdialogtest::eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("0"));
        },
        QStringLiteral("&OK"));
    knopf(130);
    EXPECT_EQ(meldungen, (QStringList{zeilen(QStringLiteral("Anzahl <= 0 !|")), zeilen(QStringLiteral("Anzahl > 1000 !|"))}));
    // Three originals plus 3 copies of 2 selected objects make 9; the line that was not selected
    // has no copy.
    ASSERT_EQ(mincad->CObjektliste.count(), 9);
    // Copies k = 1..3 of the line and the text, in that order.
    for (int k = 1; k <= 3; ++k) {
        // The copies follow the three originals in pairs. For k = 2 the line is at index 5 and the
        // text at 6, and the line runs from x = 20 to 25.
        const tobjekt_mincad& l = objekt(3 + 2 * (k - 1));
        const tobjekt_mincad& t = objekt(4 + 2 * (k - 1));
        erwarte(l, {10.0 * k, 0, 10.0 * k + 5, 5}, "copy");
        ASSERT_TRUE(t.isttext());
        EXPECT_DOUBLE_EQ(t.texte->x1, 20 + 10.0 * k);
        EXPECT_DOUBLE_EQ(t.texte->y1, 20);
        EXPECT_EQ(l.janein, 1);
        EXPECT_EQ(t.janein, 1);
    }
    // The selection passes from the originals to the copies.
    EXPECT_EQ(objekt(0).janein, 0);
    EXPECT_EQ(objekt(1).janein, 0);
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    knopf(108);
    // Undo only marks the copies as deleted. They keep their places, so redo can show the same
    // entries again.
    for (int i = 3; i < 9; ++i)
        EXPECT_TRUE(objekt(i).geloescht) << i;
    knopf(109);
    for (int i = 3; i < 9; ++i)
        EXPECT_FALSE(objekt(i).geloescht) << i;
}

TEST_F(Bearbeiten, StylesChangeOnlyTheTickedValues)
{
    linie(0, 0, 5, 5);
    linie(10, 0, 15, 5);
    // A colour of its own for this line shows whether the colour, which is not ticked, is left
    // alone.
    objekt(1).linie->myrgb = {1, 2, 3};
    auswaehlen({0, 1});
    objektdialogtest::imdialog(
        QStringLiteral("Stile ändern"),
        [](platform::TemplateDialog& d) {
            // Width and dash kind ticked (the second and third "anwenden").
            const int breite = steuerung(d, QStringLiteral("anwenden"), 2);
            const int art = steuerung(d, QStringLiteral("anwenden"), 3);
            // The input field is taken to be the control whose id follows that of its label.
            const int breitenfeld = steuerung(d, QStringLiteral("Stiftbreite [mm]:")) + 1;
            EXPECT_FALSE(d.isEnabled(breitenfeld));
            d.click(breite);
            EXPECT_TRUE(d.isEnabled(breitenfeld));
            d.click(art);
            objektdialogtest::eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.5"));
            d.selectItem(objektdialogtest::auswahl(d, QStringLiteral("durchgezogen")), 1);
        },
        QStringLiteral("&OK"));
    knopf(138);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(objekt(i).linie->penw, 0.5f) << i;
        EXPECT_EQ(objekt(i).linie->artstrichel, 1) << i;
        EXPECT_FLOAT_EQ(objekt(i).linie->strichellaenge, 5.0f) << i;
    }
    EXPECT_EQ(objekt(1).linie->myrgb.r, 1);
    EXPECT_EQ(objekt(1).linie->myrgb.b, 3);
    EXPECT_FALSE(mincad->objektesave);

    // Pictures alone are no object for styles.
    mincad->CObjektliste.addbitmap();
    auswaehlen({2});
    QString meldung;
    antwort::meldung(&meldung, 1);
    knopf(138);
    EXPECT_EQ(meldung, zeilen(QStringLiteral("Kein geeignetes Objekt markiert !|")));
}

TEST_F(Bearbeiten, ChangesWithoutUndoDropTheOlderStepsTheyWouldUndo)
{
    // Line 0 was edited in its dialog (a snapshot of its old values), line 1
    // was moved (a relative step).
    linie(0, 0, 5, 5);
    linie(10, 0, 15, 5);
    TUndoliste& u = mincad->CUndoliste;
    // The snapshot has to be taken before x2 is changed in the next line, so that it holds the old
    // value 5.
    u.addeditorwerte(false, 0, mincad->CObjektliste, mincad->CRedoliste);
    objekt(0).linie->x2 = 6;
    u.addbewegt(false, 1, mincad->CObjektliste, mincad->CRedoliste);
    u.setzebewegtdxdy(1, 0);
    objekt(1).add_dx_dy(1, 0);
    ASSERT_EQ(u.count(), 2);

    auswaehlen({0, 1});
    objektdialogtest::imdialog(
        QStringLiteral("Stile ändern"),
        [](platform::TemplateDialog& d) {
            d.click(steuerung(d, QStringLiteral("anwenden"), 2));
            objektdialogtest::eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.7"));
        },
        QStringLiteral("&OK"));
    knopf(138);
    // The snapshot would have brought line 0's old width back: it is gone;
    // the move of line 1 still undoes.
    ASSERT_EQ(u.count(), 1);
    EXPECT_EQ(u.last()->myakt, tcollecundoart::ud_bewegen_);
    knopf(108);
    EXPECT_DOUBLE_EQ(objekt(1).linie->x1, 10);
    EXPECT_FLOAT_EQ(objekt(0).linie->penw, 0.7f);
    EXPECT_FLOAT_EQ(objekt(1).linie->penw, 0.7f);
    // The edited end point stays at 6, because the step that held the old 5 was dropped with the
    // style change.
    EXPECT_DOUBLE_EQ(objekt(0).linie->x2, 6);

    // Moving the whole drawing drops the steps that hold absolute places
    // (a rotation about a point) and keeps the relative ones.
    u.addgedreht(false, 0, 0, 0, 0.5, mincad->CObjektliste, mincad->CRedoliste);
    u.addbewegt(false, 1, mincad->CObjektliste, mincad->CRedoliste);
    // The earlier undo emptied the list, so it now holds just the rotation and the move, in that
    // order.
    const qint32 vorher = u.count();
    mincad->verschiebeobjekte(3, 4);
    EXPECT_EQ(u.count(), vorher - 1);
    EXPECT_EQ(u.last()->myakt, tcollecundoart::ud_bewegen_);
    // A step's unredonr is the bit for its place in the list. Once the rotation in front is gone,
    // the move is first and must have 1u << 0 = 1, so the remaining steps have to be renumbered.
    EXPECT_EQ(u.last()->unredonr, qint32(1u << (u.count() - 1)));
    // The object's undonr mask must be renumbered along with the step, or the two would no longer
    // share a bit.
    EXPECT_NE(objekt(1).undonr & u.last()->unredonr, 0);
}

TEST_F(Bearbeiten, KeysStepLayersUndoRedoAndDelete)
{
    // F11 and F12 wrap the drawing layer; with Shift the selection layer
    // wraps through 0 (all layers).
    mincad->aktu_zeichenebene = 20;
    // Key 122 is F11 and steps up, from 20 to 1; 123 is F12 and steps down, from 1 back to 20.
    mincad->tastedrueck(122);
    EXPECT_EQ(mincad->aktu_zeichenebene, 1);
    mincad->tastedrueck(123);
    EXPECT_EQ(mincad->aktu_zeichenebene, 20);
    {
        const Taste shift(platform::VK_LSHIFT);
        mincad->aktu_auswahlebene = 20;
        mincad->tastedrueck(122);
        EXPECT_EQ(mincad->aktu_auswahlebene, 0);
        // The global auswahlebene must follow the editor's own field.
        EXPECT_EQ(auswahlebene, 0);
        EXPECT_EQ(mincad->aktu_zeichenebene, 20);
    }

    // Delete in the select tool deletes the selection; Alt+Backspace undoes,
    // Shift+Alt+Backspace redoes.
    linie(0, 0, 5, 5);
    linie(10, 0, 15, 5);
    auswaehlen({1});
    EXPECT_TRUE(mincad->tastedrueck(platform::VK_DELETE));
    EXPECT_TRUE(objekt(1).geloescht);
    EXPECT_FALSE(objekt(0).geloescht);
    {
        const Taste alt(platform::VK_MENU);
        EXPECT_TRUE(mincad->tastedrueck(platform::VK_BACK));
        EXPECT_FALSE(objekt(1).geloescht);
        // Alt is still held from the start of the block, so from here on both keys are down and
        // Backspace means redo.
        const Taste shift(platform::VK_LSHIFT);
        EXPECT_TRUE(mincad->tastedrueck(platform::VK_BACK));
        EXPECT_TRUE(objekt(1).geloescht);
    }
    // Another key is not the editor's.
    EXPECT_FALSE(mincad->tastedrueck('Q'));
}

TEST_F(Bearbeiten, DeleteAndInsertOverAVertexAreOneStepEach)
{
    // The vertex under the cursor is found at the editor's view; the
    // polygon's second point is put there.
    int px = 0, py = 0;
    // tastedrueck gets only a key code, so the vertex is found from the cursor position. The test
    // reads the same position and converts it with the editor's own view.
    hclientfenster->cursorPos(px, py);
    const double x = mincad->pixelzurealx(px), y = mincad->pixelzurealy(py);
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(x - 30, y - 30);
    p.pyg.add(x, y);
    p.pyg.add(x + 30, y - 30);
    p.pyg.add(x, y - 60);
    mincad->CObjektliste.addpolygon(p);
    knopf(102);
    // KNobjektnr counts from 1, so 1 means object 0; the points of the polygon are counted from 1
    // as well.
    mincad->KNobjektnr = 1;
    // This reference is read again after each undo and redo, so the test relies on those steps
    // changing the point list in place.
    const tschraff& punkte = objekt(0).polyg->pyg;

    EXPECT_TRUE(mincad->tastedrueck(platform::VK_DELETE));
    EXPECT_EQ(punkte.getanz(), 3);
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    knopf(108);
    ASSERT_EQ(punkte.getanz(), 4);
    EXPECT_DOUBLE_EQ(punkte.getxwert(2), x);
    EXPECT_DOUBLE_EQ(punkte.getywert(2), y);
    knopf(109);
    EXPECT_EQ(punkte.getanz(), 3);
    knopf(108);

    // The polygon is chosen again, so that the insertion does not depend on undo and redo having
    // kept the choice.
    mincad->KNobjektnr = 1;
    EXPECT_TRUE(mincad->tastedrueck(platform::VK_INSERT));
    EXPECT_EQ(punkte.getanz(), 5);
    knopf(108);
    EXPECT_EQ(punkte.getanz(), 4);
    EXPECT_DOUBLE_EQ(punkte.getxwert(2), x);
}

TEST_F(Bearbeiten, UndoBringsBackADeletedVertexWhereverItWas)
{
    // Undo after deleting the last vertex reported success and left the
    // vertex lost (it was to be put back before a successor it has not).
    // Each vertex comes back at its place, the last one too.
    int px = 0, py = 0;
    hclientfenster->cursorPos(px, py);
    const double x = mincad->pixelzurealx(px), y = mincad->pixelzurealy(py);
    for (qint32 k = 1; k <= 4; ++k) {
        // Each round starts with empty lists, so the polygon is object 0 and the buttons reach
        // only this round's step.
        mincad->CObjektliste.Clear();
        mincad->CUndoliste.Clear();
        mincad->CRedoliste.Clear();
        // Four corners, the one under the cursor at place k.
        const std::vector<std::pair<double, double>> ecken = {
            {x - 30, y - 30}, {x + 30, y - 30}, {x + 30, y - 60}};
        std::vector<std::pair<double, double>> alle = ecken;
        // k = 1 puts the vertex in front of the three fixed corners, and k = 4 puts it behind the
        // last one, where it has no successor.
        alle.insert(alle.begin() + (k - 1), {x, y});
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [ex, ey] : alle)
            p.pyg.add(ex, ey);
        mincad->CObjektliste.addpolygon(p);
        knopf(102);
        mincad->KNobjektnr = 1;
        const tschraff& punkte = objekt(0).polyg->pyg;
        // Returns a copy of the points in order, so a vertex that comes back at the wrong place
        // fails as surely as a missing one.
        auto liste = [&punkte] {
            std::vector<std::pair<double, double>> v;
            for (qint32 i = 1; i <= punkte.getanz(); ++i)
                v.emplace_back(punkte.getxwert(i), punkte.getywert(i));
            return v;
        };
        const auto vorher = liste();

        EXPECT_TRUE(mincad->tastedrueck(platform::VK_DELETE)) << k;
        EXPECT_EQ(liste(), ecken) << k;
        knopf(108);
        EXPECT_EQ(liste(), vorher) << "undo, vertex " << k;
        knopf(109);
        EXPECT_EQ(liste(), ecken) << "redo, vertex " << k;
        // A second undo checks that redo recorded the vertex and its place again.
        knopf(108);
        EXPECT_EQ(liste(), vorher) << "undo again, vertex " << k;
    }
}

TEST_F(Bearbeiten, RightReleaseAfterAPictureDragRepaintsTheWindow)
{
    mincad->bildimmerneuaufbauen = 6;
    mincad->bildneuzeichnen = true;
    // The flags are set by hand to stand for a drag in progress; no mouse press or move comes
    // before the release.
    mincad->rbuttonunten = true;
    EXPECT_TRUE(mincad->rechtsoben(0, 0));
    EXPECT_EQ(neuzeichnungen, 1);
    EXPECT_FALSE(mincad->rbuttonunten);
    // The release has to clear this flag too, or the next one would repaint without a drag.
    EXPECT_FALSE(mincad->bildneuzeichnen);
    // Nothing dragged and nothing selected: nothing to repaint.
    EXPECT_TRUE(mincad->rechtsoben(0, 0));
    EXPECT_EQ(neuzeichnungen, 1);
    // Not active: not the editor's.
    mincad->hide();
    // The return value tells whether the editor took the event; once hidden it must decline.
    EXPECT_FALSE(mincad->rechtsoben(0, 0));
}

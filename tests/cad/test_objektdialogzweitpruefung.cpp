// A second look at the property dialogs and the vertex dialog of the
// drawing objects: what the buttons that show a dialog again (coordinates,
// colours) take over from what was typed, Escape and untouched OK in the
// vertex dialog of every kind, what the vertex buttons do with typed values,
// the vertex operations on objects that are no polygon, and the dialogs on
// the user's path through the editor: delete and its undo, the drawing
// order, and edits that the document keeps through save and open.
#include "cad/dialogkoordinaten.h"
#include "cad/dialogobjekt.h"
#include "cad/editor.h"
#include "cad/objektliste.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>

#include <functional>

#include <utility>
#include <vector>

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

using Punkte = std::vector<std::pair<double, double>>;

// Reads the points back through the 1-based getters of `pyg`, from 1 to getanz() inclusive.
// `o.polyg` is dereferenced unchecked, so pass polygon objects only. The result is a copy and can
// serve as a before/after snapshot.
Punkte punktevon(const tobjekt_mincad& o)
{
    Punkte v;
    for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
        v.emplace_back(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i));
    return v;
}

/// True when a control (frames left out) carries exactly `text`, blanks aside.
bool hat(TemplateDialog& d, const QString& text)
{
    // Group boxes are skipped because a frame may carry the same caption as a control. A test that
    // wants the frame itself has to walk the ids on its own, as the layer version test does.
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && rein(d.text(id)) == rein(text))
            return true;
    return false;
}

class ObjDialogZweit : public DialogTest
{
  protected:
    // Line, rectangle and circle share one record of two points; `tuep` alone says which it is.
    // The reference points into `liste`, and tests hold several of them while adding more objects,
    // so they rely on earlier entries staying where they are.
    tobjekt_mincad& linienobjekt(qint32 tuep, double x1, double y1, double x2, double y2)
    {
        tlinie_mincad l = linie(x1, y1, x2, y2, 0);
        l.tuep = tuep;
        return *liste.get(liste.addline(l));
    }
    // Sets only the points; style fields keep what a fresh tpolygon_mincad holds. A test that
    // depends on hatching, fill or outline sets these on the returned object first.
    tobjekt_mincad& polygon(const Punkte& punkte)
    {
        tpolygon_mincad p;
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return *liste.get(liste.addpolygon(p));
    }
    tobjekt_mincad& kurve()
    {
        tbezier_mincad b;
        // The array holds the four x values first, then the four y values: the points are (0,0),
        // (5,10), (15,10) and (20,0).
        b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
        return *liste.get(liste.addbezier(b));
    }
    // Runs the whole property dialog, including every return to it after a colour or coordinate
    // pass, in one call. The answers must therefore be queued with imdialog beforehand. The tests
    // here expect true for OK and for delete, false for Cancel.
    bool oeffnen(tobjekt_mincad& o)
    {
        return edit(o, nullptr, QStringLiteral("[m]"), QStringLiteral("[m]"), 1, a.loeschen, a.alsstandard,
                    a.getstandard, a.inpolywand, a.hinvor, 6);
    }
    // Vertex dialog with both axes in metres. The date test calls editknot directly because it
    // needs "[d]" for x and another last argument.
    qint32 knoten(tobjekt_mincad& o, qint32 inr)
    {
        return editknot(o, nullptr, inr, QStringLiteral("[m]"), QStringLiteral("[m]"), 6);
    }
    TObjektliste liste;
    // Receives the choices the dialog reports besides the object's own values, such as deletion,
    // standard and move entry; read it after oeffnen.
    Ausgaben a;
};

// Adds nothing to its base. GoogleTest names the suite after the fixture class, so the two empty
// classes let the looping dialogs and the vertex dialog be run and reported separately.
class ObjDialogZweitSchleife : public ObjDialogZweit
{
};
class ObjDialogZweitKnoten : public ObjDialogZweit
{
};

} // namespace

// Buttons that show the dialog again ------------------------------------------------

TEST_F(ObjDialogZweitSchleife, LineCoordinateDialogsStartFromTheTypedPoints)
{
    // The user types new ends and then asks for delta and polar coordinates:
    // both dialogs start from what was typed, and after cancelling them the
    // line dialog shows the typed ends and their length. Cancel of the line
    // dialog gives back the line as it was.
    tobjekt_mincad& o = linienobjekt(tuep_linie, 0, 0, 10, 0);
    // Snapshot of the record as text, so that one comparison at the end covers the values
    // together.
    const QStringList vorher = werte(o);
    // The five answers up to oeffnen form a queue: each names the expected title, what to do in
    // the dialog and the button that ends it. Their order is the order in which the dialogs must
    // appear.
    imdialog(QStringLiteral("Linie (L = 10.0000 / W = 0.00 °)"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x1 [m] :"), QStringLiteral("1"));
        eingeben(d, QStringLiteral("y1 [m] :"), QStringLiteral("1"));
        eingeben(d, QStringLiteral("x2 [m] :"), QStringLiteral("4"));
        eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("5"));
    }, QStringLiteral("in &Delta Koordinaten"));
    // From (1,1) to (4,5) the deltas are 3 and 4, which gives length 5 and the angle atan(4/3) =
    // 53.13° that the later titles carry.
    imdialog(QStringLiteral("Delta Koordinaten"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("dx [m]:")), QStringLiteral("3.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("dy [m]:")), QStringLiteral("4.0000"));
        // Typed only to be cancelled. Were it taken over, x2 would become 101 and the next title
        // would show a length of about 100.08 instead of 5.
        eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("100"));
    }, QStringLiteral("&Abbruch"));
    imdialog(QStringLiteral("Linie (L = 5.0000 / W = 53.13 °)"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x2 [m] :")), QStringLiteral("4.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("y1 [m] :")), QStringLiteral("1.0000"));
    }, QStringLiteral("in &Polarkoordinaten"));
    // The polar dialog shows three decimals where the line dialog shows four, hence "5.000" here
    // against "4.0000" above.
    imdialog(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Radius [m]")), QStringLiteral("5.000"));
        EXPECT_EQ(feld(d, QStringLiteral("Winkel [°]:")), QStringLiteral("53.130"));
    }, QStringLiteral("&Abbruch"));
    // A third showing of the line dialog, now after the cancelled polar pass; its title proves
    // that the typed ends are still in force before Cancel discards them.
    imdialog(QStringLiteral("Linie (L = 5.0000 / W = 53.13 °)"), {}, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);
}

TEST_F(ObjDialogZweitSchleife, PolygonCurveAndTextKeepWhatWasTypedThroughAColourOrCoordinatePass)
{
    // Polygon: hatching, fill and outline typed, then the outline colour.
    tobjekt_mincad& p = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    p.polyg->schraffieren = 0;
    // 6 is the unticked state of this flag and 5 the ticked one: the click on the fill box below
    // turns 6 into the 5 checked after OK. 0 would not mean "off" here.
    p.polyg->fuellen = 6;
    p.polyg->mitumriss = 5;
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 1);
        eingeben(d, QStringLiteral("Neigung [°]:"), QStringLiteral("30"));
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
        // The trailing 2 picks the second control with this label. It is the one for the outline,
        // as the check on myumrisstift.penwidth shows.
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.8"), 2);
        // The colour button's caption also occurs more than once, so it is clicked here by its
        // position and the button argument of imdialog stays empty.
        d.click(steuerung(d, QStringLiteral("S&tiftfarbe"), 2));
    }, QString());
    // The colour is given as 0xRRGGBB, so the outline pen must end with r 0x20, g 0x30 and b 0x40.
    farbewaehlen(QStringLiteral("Farbe: Umriss"), 0x203040);
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("ohne Schraffur"))), 1);
        EXPECT_EQ(feld(d, QStringLiteral("Neigung [°]:")), QStringLiteral("30"));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("Polygon &füllen"))));
        // The tick must be more than a picture: the returning dialog also has to enable the
        // controls that depend on it.
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Fü&llfarbe"))));
        EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:"), 2), QStringLiteral("0.8"));
    }, QStringLiteral("&OK"));
    // All three dialogs queued above are answered inside this call. ASSERT stops the test here on
    // failure, since the field checks below mean nothing without an accepted edit.
    ASSERT_TRUE(oeffnen(p));
    EXPECT_EQ(p.polyg->schraffieren, 1);
    EXPECT_EQ(p.polyg->schraffstrichelung.neig, 30);
    EXPECT_EQ(p.polyg->fuellen, 5);
    EXPECT_FLOAT_EQ(p.polyg->myumrisstift.penwidth, 0.8f);
    EXPECT_EQ(std::vector<int>({p.polyg->myumrisstift.r, p.polyg->myumrisstift.g, p.polyg->myumrisstift.b}),
              std::vector<int>({0x20, 0x30, 0x40}));

    // Curve: a step count beyond the limit typed before the coordinates is
    // shown held to 200 when the dialog comes back; Cancel gives the old one.
    tobjekt_mincad& k = kurve();
    // A start value different from both the typed 500 and the limit 200, so the final comparison
    // shows whether Cancel restores the old count or keeps the limited one.
    k.bezier->anzahlpunkte = 25;
    const QStringList kvorher = werte(k);
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Anzahl Aufpunkte:"), QStringLiteral("500"));
        d.selectItem(auswahl(d, QStringLiteral("streng")), 1);
    }, QStringLiteral("&Koordinaten"));
    imdialog(QStringLiteral("Koordinaten Bezierspline"), {}, QStringLiteral("&Abbruch"));
    imdialog(QStringLiteral("Bezierspline"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Anzahl Aufpunkte:")), QStringLiteral("200"));
        EXPECT_EQ(d.currentIndex(auswahl(d, QStringLiteral("streng"))), 1);
    }, QStringLiteral("&Abbruch"));
    // Cancel has to undo the step count and the list choice that had already been taken over for
    // the coordinate pass.
    EXPECT_FALSE(oeffnen(k));
    EXPECT_EQ(werte(k), kvorher);

    // Text: the typed text and a size beyond 33 mm before the colour.
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("alt");
    t.chsetnr = 1;
    t.gross = 2;
    tobjekt_mincad& text = *liste.get(liste.addtext(t));
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        // The text field is reached as the first control of the dialog, so this test depends on
        // the order of the controls.
        d.typeText(d.ids().front(), QStringLiteral("neu"));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("40"));
    }, QStringLiteral("Far&be"));
    farbewaehlen(QStringLiteral("Farbe: Text"), 0x00ff00);
    imdialog(QStringLiteral("Text"), [](TemplateDialog& d) {
        EXPECT_EQ(rein(d.text(d.ids().front())), QStringLiteral("neu"));
        // 40 is held to the upper limit when the dialog is read for the colour pass, so the
        // limited value is already visible here and not only after OK.
        EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("33.0"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(text));
    EXPECT_EQ(text.texte->s_s_t, QStringLiteral("neu"));
    EXPECT_FLOAT_EQ(text.texte->gross, 33);
    EXPECT_EQ(std::vector<int>({text.texte->ro, text.texte->gr, text.texte->bl}), std::vector<int>({0, 0xff, 0}));
}

// Vertex dialog ---------------------------------------------------------------------

TEST_F(ObjDialogZweitKnoten, EscapeAndUntouchedOkGiveTheResultOfEachKind)
{
    tobjekt_mincad& strecke = linienobjekt(tuep_linie, 0, 0, 3, 4);
    tobjekt_mincad& rechteck = linienobjekt(tuep_rechteck, 1, 2, 11, 22);
    // Centre (50,60) and a rim point (53,64), which makes the radius 5.
    tobjekt_mincad& kreis = linienobjekt(tuep_kreis, 50, 60, 53, 64);
    tobjekt_mincad& vieleck = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    tobjekt_mincad& k = kurve();
    const struct Fall {
        tobjekt_mincad* o;
        // The numbering differs by kind. For a polygon it is 1-based, so 2 opens "Polygonpunkt-Nr.
        // 2"; for a curve it is 0-based, so 1 opens "Bezier-Nr. 2".
        qint32 inr;
        const char* titel;
        bool escape; // Escape after typing, else OK without typing
        // Escape does not give one common result: line, polygon and curve report "unchanged",
        // rectangle and circle report "nothing". An untouched OK on the latter two does report
        // "unchanged".
        qint32 ergebnis;
    } faelle[] = {
        {&strecke, 1, "Linie", true, knoten_unveraendert},
        {&vieleck, 2, "Polygonpunkt-Nr. 2", true, knoten_unveraendert},
        {&k, 1, "Bezier-Nr. 2", true, knoten_unveraendert},
        {&rechteck, 1, "Rechteck ", true, knoten_nichts},
        {&kreis, 2, "Kreis ", true, knoten_nichts},
        {&rechteck, 2, "Rechteck ", false, knoten_unveraendert},
        {&kreis, 1, "Kreis ", false, knoten_unveraendert},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.titel) + (f.escape ? " escape" : " ok"));
        const QStringList vorher = werte(*f.o);
        if (f.escape) {
            imdialog(QString::fromUtf8(f.titel), [](TemplateDialog& d) {
                eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("99"));
                // Escape ends the dialog from inside the callback, so no button is named. The 99
                // typed before makes sure there is something to discard.
                d.pressEscape();
            }, QString());
        } else {
            imdialog(QString::fromUtf8(f.titel), {}, QStringLiteral("&OK"));
        }
        EXPECT_EQ(knoten(*f.o, f.inr), f.ergebnis);
        // Whatever the result code, the record must be as before. This also keeps the objects fit
        // for the later cases, which use the rectangle and the circle a second time.
        EXPECT_EQ(werte(*f.o), vorher);
    }

    // A circle's first vertex is its centre: moving it leaves the rim point.
    imdialog(QStringLiteral("Kreis "), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("50.0000"));
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("40"));
    }, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(kreis, 1), knoten_bewegt);
    const tlinie_mincad& l = *kreis.linie;
    EXPECT_EQ(std::vector<double>({l.x1, l.y1, l.x2, l.y2}), std::vector<double>({40, 60, 53, 64}));
}

TEST_F(ObjDialogZweitKnoten, InsertAndDeleteButtonsLeaveTheTypedValuesAside)
{
    // The user types new coordinates and then presses " einfügen " or
    // " löschen ": the typed values land nowhere.
    tobjekt_mincad& o = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Inserting at point 3 puts the new point halfway between points 2 and 3: (10,0) and (10,10)
    // give (10,5), which becomes the new point 3 and pushes the old one to 4.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 3"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("99"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("-99"));
    }, QStringLiteral("einfügen"));
    EXPECT_EQ(knoten(o, 3), knoten_eingefuegt);
    EXPECT_EQ(punktevon(o), (Punkte{{0, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}}));

    // Works on the five points left by the insertion. Deleting the first one moves the others up,
    // so (10,0) becomes point 1.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 1"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("99"));
    }, QStringLiteral("löschen"));
    EXPECT_EQ(knoten(o, 1), knoten_geloescht);
    EXPECT_EQ(punktevon(o), (Punkte{{10, 0}, {10, 5}, {10, 10}, {0, 10}}));
}

TEST_F(ObjDialogZweitKnoten, LayerVersionTwoOffersTheVertexButtonsInTheirFrame)
{
    // Numbered layers (version 2) already have the buttons; a triangle can
    // take a vertex but cannot lose one.
    mincadversion = 2;
    tobjekt_mincad& dreieck = polygon({{0, 0}, {10, 0}, {0, 10}});
    imdialog(QStringLiteral("Polygonpunkt-Nr. 2"), [](TemplateDialog& d) {
        EXPECT_TRUE(hat(d, QStringLiteral("einfügen")));
        // ASSERT, because the lookups that follow need the button to be there. Inside the callback
        // it leaves only the lambda, not the whole test.
        ASSERT_TRUE(hat(d, QStringLiteral("löschen")));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("einfügen"))));
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("löschen"))));
        // `hat` leaves group boxes out on purpose, so the frame is searched for here by type and
        // caption.
        bool rahmen = false;
        for (int id : d.ids())
            rahmen |= d.type(id) == platform::DialogControlType::GroupBox &&
                      rein(d.text(id)) == QStringLiteral("Polygonpunkt");
        EXPECT_TRUE(rahmen);
    }, QStringLiteral("einfügen"));
    // The new point is the middle of (0,0) and (10,0). With four points the figure is above the
    // minimum of three, which is why the next dialog must offer deletion.
    EXPECT_EQ(knoten(dreieck, 2), knoten_eingefuegt);
    EXPECT_EQ(punktevon(dreieck), (Punkte{{0, 0}, {5, 0}, {10, 0}, {0, 10}}));
    imdialog(QStringLiteral("Polygonpunkt-Nr. 4"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("löschen"))));
    }, QStringLiteral("löschen"));
    EXPECT_EQ(knoten(dreieck, 4), knoten_geloescht);
    // Three points remain and all lie on y = 0. The deletion goes through all the same: the number
    // of points decides, not the shape they form.
    EXPECT_EQ(punktevon(dreieck), (Punkte{{0, 0}, {5, 0}, {10, 0}}));
}

TEST_F(ObjDialogZweitKnoten, VertexOperationsRefuseEverythingButALivePolygon)
{
    tobjekt_mincad& strecke = linienobjekt(tuep_linie, 0, 0, 3, 4);
    tobjekt_mincad& rechteck = linienobjekt(tuep_rechteck, 0, 0, 3, 4);
    tobjekt_mincad& k = kurve();
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("T");
    tobjekt_mincad& text = *liste.get(liste.addtext(t));
    // Index 1 would be valid on a polygon, so the refusal comes from the kind of object and not
    // from the range. The comparison shows that a refused call leaves no trace.
    for (tobjekt_mincad* o : {&strecke, &rechteck, &k, &text}) {
        const QStringList vorher = werte(*o);
        EXPECT_FALSE(insertknot(*o, 1));
        EXPECT_FALSE(deleteknot(*o, 1));
        EXPECT_EQ(werte(*o), vorher);
    }
    // A deleted polygon keeps its points, and its vertex dialog does not open.
    tobjekt_mincad& weg = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // Deletion is only a flag on the record; the points stay in place, which is why punktevon can
    // still read them below.
    weg.geloescht = true;
    const Punkte vorher = punktevon(weg);
    EXPECT_FALSE(insertknot(weg, 2));
    EXPECT_FALSE(deleteknot(weg, 2));
    // No answer is queued for this call, so editknot has to return before showing anything.
    EXPECT_EQ(knoten(weg, 2), knoten_nichts);
    EXPECT_EQ(punktevon(weg), vorher);
    // Out of range on a live polygon.
    tobjekt_mincad& vier = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    // With four points, 0 and 5 are the nearest indices outside the valid range 1 to 4.
    EXPECT_FALSE(deleteknot(vier, 0));
    EXPECT_FALSE(deleteknot(vier, 5));
    EXPECT_FALSE(insertknot(vier, -1));
    // `vorher` was taken from the deleted polygon, but both were built from the same four corners,
    // so it serves here as well.
    EXPECT_EQ(punktevon(vier), vorher);
}

TEST_F(ObjDialogZweitKnoten, UnreadableDateWithYUntouchedMovesNothing)
{
    // On a time axis the user mistypes the date and leaves y alone: the
    // message comes, nothing moved, so the dialog must not report a move
    // (the editor would record a step for it).
    tobjekt_mincad& strecke = linienobjekt(tuep_linie, 44554.5, 1, 44555, 2);
    tobjekt_mincad& vieleck = polygon({{44554, 0}, {44555, 0}, {44555, 1}});
    tbezier_mincad b;
    b.xy = {44554, 44555, 44556, 44557, 0, 1, 2, 3};
    tobjekt_mincad& k = *liste.get(liste.addbezier(b));
    const struct Fall {
        tobjekt_mincad* o;
        // As above, the polygon counts from 1 and the curve from 0: 2 opens point 2 of the polygon
        // but "Bezier-Nr. 3" of the curve.
        qint32 inr;
        const char* titel;
    } faelle[] = {{&strecke, 1, "Linie"}, {&vieleck, 2, "Polygonpunkt-Nr. 2"}, {&k, 2, "Bezier-Nr. 3"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        const QStringList vorher = werte(*f.o);
        QString text;
        imdialog(QString::fromUtf8(f.titel), [](TemplateDialog& d) {
            // Wrong in the day as well as in the time, so neither part can be read. The y field is
            // deliberately not touched.
            eingeben(d, QStringLiteral("x [d]:"), QStringLiteral("31.02.2021 25:61:00"));
        }, QStringLiteral("&OK"));
        // Queued after the dialog because the message follows its OK. The text is written during
        // editknot, so `text` has to outlive that call.
        meldung(&text);
        // A rejected x must count as no change; returning knoten_bewegt here would look like a
        // successful move to the caller.
        EXPECT_EQ(editknot(*f.o, nullptr, f.inr, QStringLiteral("[d]"), QStringLiteral("[m]"), 5),
                  knoten_unveraendert);
        EXPECT_TRUE(text.contains(QStringLiteral("Datum fehlerhaft"))) << text.toStdString();
        EXPECT_EQ(werte(*f.o), vorher);
    }
}

TEST_F(ObjDialogZweitSchleife, DeleteOfATextOrCurveStillReportsTheChoicesAndKeepsTheRecord)
{
    ttexte_mincad t;
    t.s_s_t = QStringLiteral("Pegel");
    t.chsetnr = 1;
    tobjekt_mincad& text = *liste.get(liste.addtext(t));
    tobjekt_mincad& k = kurve();
    const struct Fall {
        tobjekt_mincad* o;
        const char* titel;
        // Text and curve have different fields, so each case brings its own typing; the rest of
        // the sequence is common to both.
        std::function<void(TemplateDialog&)> tippen;
    } faelle[] = {
        {&text, "Text", [](TemplateDialog& d) {
             d.typeText(d.ids().front(), QStringLiteral("anders"));
             eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("9"));
         }},
        {&k, "Bezierspline", [](TemplateDialog& d) {
             eingeben(d, QStringLiteral("Anzahl Aufpunkte:"), QStringLiteral("77"));
             d.click(steuerung(d, QStringLiteral("&füllen")));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.titel);
        const QStringList vorher = werte(*f.o);
        // Capturing by reference is fine here, since the callback runs inside oeffnen in the same
        // pass of the loop.
        imdialog(QString::fromUtf8(f.titel), [&](TemplateDialog& d) {
            f.tippen(d);
            d.click(steuerung(d, QStringLiteral("Stan&dard übernehmen")));
            d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 3);
        }, QStringLiteral("&löschen"));
        // Deleting returns true like OK, because the caller has to act on a.loeschen. The dialog
        // passes on the standard box and the move entry, but drops the values typed for the object
        // itself.
        EXPECT_TRUE(oeffnen(*f.o));
        EXPECT_TRUE(a.loeschen);
        EXPECT_TRUE(a.getstandard);
        EXPECT_FALSE(a.alsstandard);
        EXPECT_FALSE(a.inpolywand);
        EXPECT_EQ(a.hinvor, 3);
        EXPECT_EQ(werte(*f.o), vorher);
    }
}

// The user's path through the editor --------------------------------------------------

namespace
{

using fenstermaus::M;

class ObjDialogZweitEditor : public fenstermaus::FensterMausTest
{
  protected:
    // The base class has to finish first; only then is `mincad` taken into `e`. Each test gets a
    // fresh folder for its document.
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        // Answers left over from a failed test would otherwise be given to a dialog of the next
        // one, so the queue is emptied before the base class tears down.
        platform::clearResponders();
        FensterMausTest::TearDown();
    }
    // Sends the sequence Windows produces for a double click: the second press arrives as a
    // double-click message instead of another button down, and both presses have their release.
    static void doppelklick(double x, double y)
    {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    }
    // Adds an axis-parallel square with corner (x0,y0) and side `a`, with hatching and fill
    // switched off, and returns its index in the list. Other style fields come from initpolygon;
    // tests set those they depend on.
    qint32 quadrat(double x0, double y0, double a)
    {
        tpolygon_mincad p;
        initpolygon(p);
        for (auto [x, y] : {std::pair{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + a}, {x0, y0 + a}})
            p.pyg.add(x, y);
        p.schraffieren = 0;
        p.fuellen = 6;
        return e->CObjektliste.addpolygon(p);
    }
    // Looks the object up by index at each call, so tests keep indices across edits and undo
    // instead of holding references.
    tobjekt_mincad& o(qint32 i) { return *e->CObjektliste.get(i); }
    /// The y of the first point of every live line, in drawing order.
    QList<double> reihenfolge()
    {
        // Relies on the list order being the drawing order. Objects without a line record are
        // passed over, and y1 identifies a line only because the test gives each its own height.
        QList<double> r;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            if (!o(i).geloescht && o(i).linie)
                r << o(i).linie->y1;
        return r;
    }

    tmincad* e = nullptr;
    QString ordner;
};

} // namespace

TEST_F(ObjDialogZweitEditor, PolygonDeletedInItsDialogComesBackWholeWithOneUndo)
{
    const qint32 pg = quadrat(40, 40, 80);
    o(pg).polyg->schraffieren = 1;
    o(pg).polyg->schraffstrichelung.neig = 60;
    knopf(110);
    // Taken before the dialog, so the comparison after undo also shows that the choices typed
    // ahead of the deletion did not reach the record.
    const QStringList vorher = werte(o(pg));
    const qint32 schritte = e->CUndoliste.count();
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        // Typed values do not matter to a deletion.
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 0);
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
    }, QStringLiteral("&löschen"));
    // The middle of the square from 40 to 120.
    doppelklick(80, 80);
    EXPECT_TRUE(o(pg).geloescht);
    // Exactly one new step. With two, the single undo below would bring back only part of the
    // state.
    ASSERT_EQ(e->CUndoliste.count(), schritte + 1);
    // In this test 108 takes the last step back and 109 carries it out again. The final 108 leaves
    // the polygon alive for the double click that follows.
    knopf(108);
    EXPECT_FALSE(o(pg).geloescht);
    EXPECT_EQ(werte(o(pg)), vorher);
    knopf(109);
    EXPECT_TRUE(o(pg).geloescht);
    knopf(108);
    EXPECT_FALSE(o(pg).geloescht);

    // The polygon is there again for the next double click.
    imdialog(QStringLiteral("Polygon"), {}, QStringLiteral("&Abbruch"));
    doppelklick(80, 80);
    // An empty queue proves that the dialog really opened. Without this check a double click that
    // hits nothing would pass unnoticed.
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_F(ObjDialogZweitEditor, MoveListPutsTheObjectWhereTheUserAsked)
{
    // Four lines, drawn in the order of their heights 200, 180, 160, 140.
    for (double y : {200.0, 180.0, 160.0, 140.0})
        linie(10, y, 200, y);
    knopf(110);
    ASSERT_EQ(reihenfolge(), (QList<double>{200, 180, 160, 140}));
    // The cases build on each other: each starts from the order left by the one before. For
    // example, 180 goes back one place in {200,180,140,160} to give {180,200,140,160}, and from
    // there 200 goes forward past 140. Reordering or removing a row changes the expected lists
    // after it.
    const struct Fall {
        double y;     // the line double-clicked
        int eintrag;  // entry of the move list, from 0
        QList<double> danach;
    } faelle[] = {
        {160, 1, {160, 200, 180, 140}}, // "nach hinten": first in the order
        {160, 2, {200, 180, 140, 160}}, // "nach vorne": last
        {180, 3, {180, 200, 140, 160}}, // "zurück": one place back
        {200, 4, {180, 140, 200, 160}}, // "vor": one place forward
        {160, 4, {180, 140, 200, 160}}, // the front one cannot go further
        {180, 3, {180, 140, 200, 160}}, // nor the back one
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.y) + " entry " + std::to_string(f.eintrag));
        imdialog(QStringLiteral("Linie"), [&](TemplateDialog& d) {
            // The list is found by the text of one of its entries. Only the first five entries are
            // compared; further ones follow, such as the layer entry 8 used in the save test.
            const int liste = auswahl(d, QStringLiteral("nicht bewegen"));
            const QStringList soll = {"nicht bewegen", "nach hinten", "nach vorne", "zurück", "vor"};
            for (int i = 0; i < soll.size(); ++i)
                EXPECT_EQ(d.itemText(liste, i), soll[i]);
            d.selectItem(liste, f.eintrag);
        }, QStringLiteral("&OK"));
        // The lines run from x = 10 to 200, so x = 100 lies on the line and the height alone picks
        // it.
        doppelklick(100, f.y);
        EXPECT_EQ(platform::pendingResponders(), 0);
        EXPECT_EQ(reihenfolge(), f.danach);
    }
}

TEST_F(ObjDialogZweitEditor, PolygonStyleMadeTheStandardIsTakenOverByAnotherPolygon)
{
    // Polygon A is given a style and made the standard; polygon B takes the
    // standard over: B gets A's style, and keeps its own points.
    const qint32 pa = quadrat(20, 20, 60);
    const qint32 pb = quadrat(140, 140, 60);
    o(pa).polyg->mitumriss = 5;
    o(pa).polyg->schliessen = 5;
    knopf(110);
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 1);
        eingeben(d, QStringLiteral("Neigung [°]:"), QStringLiteral("75"));
        eingeben(d, QStringLiteral("Abstand [mm]:"), QStringLiteral("2.5"));
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.9"), 2);
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 3);
        // Ticked before leaving through the colour button, so the choice is made in a pass of the
        // dialog that does not end with OK.
        d.click(steuerung(d, QStringLiteral("als Sta&ndard setzen")));
    }, QStringLiteral("Fü&llfarbe"));
    farbewaehlen(QStringLiteral("Farbe: Polygonfüllung"), 0x336699);
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        // The standard box was ticked before the colour; tick it again
        // whatever the second pass shows.
        const int als = steuerung(d, QStringLiteral("als Sta&ndard setzen"));
        if (!d.isChecked(als))
            d.click(als);
    }, QStringLiteral("&OK"));
    doppelklick(50, 50);
    const tpolygon_mincad& a = *o(pa).polyg;
    // A must really have the new style before B is compared; otherwise a failed edit of A would
    // show up as a fault in the takeover.
    ASSERT_EQ(a.schraffieren, 1);
    ASSERT_EQ(a.fuellfarbe, (rcolor_ext{0x33, 0x66, 0x99}));

    // Taken before the takeover, since the standard may bring style only and must not bring A's
    // corners with it.
    const Punkte bpunkte = punktevon(o(pb));
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Stan&dard übernehmen")));
    }, QStringLiteral("&OK"));
    doppelklick(170, 170);
    const tpolygon_mincad& b = *o(pb).polyg;
    EXPECT_EQ(punktevon(o(pb)), bpunkte);
    EXPECT_EQ(b.schraffieren, 1);
    EXPECT_EQ(b.schraffstrichelung.neig, 75);
    EXPECT_DOUBLE_EQ(b.schraffstrichelung.abstd, 2.5);
    EXPECT_EQ(b.fuellen, 5);
    EXPECT_EQ(b.fuellfarbe, (rcolor_ext{0x33, 0x66, 0x99}));
    EXPECT_EQ(b.mitumriss, 5);
    EXPECT_FLOAT_EQ(b.myumrisstift.penwidth, 0.9f);
    EXPECT_EQ(b.rahmartst, 3);
    EXPECT_EQ(b.schliessen, a.schliessen);

    // One undo gives B its old style back.
    knopf(108);
    // 0 and 6 are the values quadrat gave B. The undo takes back the takeover, which was the last
    // edit; A's own edit lies one step further down.
    EXPECT_EQ(o(pb).polyg->schraffieren, 0);
    EXPECT_EQ(o(pb).polyg->fuellen, 6);
}

TEST_F(ObjDialogZweitEditor, DialogEditsOfAPolygonAndALineSurviveTheDocumentsSaveAndOpen)
{
    const qint32 pg = quadrat(40, 40, 80);
    o(pg).polyg->mitumriss = 5;
    const qint32 l = linie(10, 200, 200, 200);
    knopf(110);

    // Polygon: letter hatching, fill, dashed outline that is not closed.
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 3);
        // The leading blank is typed on purpose: the stored character must be '#', not the blank
        // in front of it.
        eingeben(d, QStringLiteral("Buchstabe:"), QStringLiteral(" #"));
        eingeben(d, QStringLiteral("Größe [mm]:"), QStringLiteral("3.25"));
        eingeben(d, QStringLiteral("Abstand [mm]:"), QStringLiteral("4"));
        eingeben(d, QStringLiteral("Neigung [°]:"), QStringLiteral("-15"));
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.6"), 2);
        // A click toggles the box, so it is pressed only when ticked. The box ends unticked
        // whatever initpolygon set, and `schliessen` becomes 6.
        if (d.isChecked(steuerung(d, QStringLiteral("schl&iessen"))))
            d.click(steuerung(d, QStringLiteral("schl&iessen")));
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 2);
        // Again the second control of that label, in line with the second pen width and the second
        // line style list chosen above.
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("3"), 2);
    }, QStringLiteral("&OK"));
    doppelklick(80, 80);
    const tpolygon_mincad& p = *o(pg).polyg;
    ASSERT_EQ(p.schraffieren, 3);
    EXPECT_EQ(p.mychar, QChar(u'#'));
    EXPECT_FLOAT_EQ(p.rmag, 3.25f);
    EXPECT_EQ(p.fuellen, 5);
    EXPECT_EQ(p.schliessen, 6);
    EXPECT_EQ(p.rahmartst, 2);

    // Line: a dimension line with ticks and its size, moved to layer 4.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("normale Linie")), 3);
        eingeben(d, QStringLiteral("Größe [mm]"), QStringLiteral("2.5"));
        const int striche = steuerung(d, QStringLiteral("mit Maß&strichen"));
        if (!d.isChecked(striche))
            d.click(striche);
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.35"));
        d.selectItem(auswahl(d, QStringLiteral("nicht bewegen")), 8); // layer 4
    }, QStringLiteral("&OK"));
    doppelklick(100, 200);
    // Line kind and tick marks are packed into the same field `mybits1`, so both are read through
    // their getters rather than compared directly.
    ASSERT_EQ(getlinienart(o(l).linie->mybits1), 3);
    EXPECT_EQ(getmitmassstrichen(o(l).linie->mybits1), 5);
    // For a line, `rmag` holds ten times the typed size: 2.5 mm becomes 25. For the polygon above,
    // the typed 3.25 is stored as it is.
    EXPECT_FLOAT_EQ(o(l).linie->rmag, 25);
    const qint32 ebene = o(l).ebene;
    EXPECT_EQ(ebene, 4);

    QStringList soll;
    // Deleted objects are left out here and in the loop after loading, so both lists hold live
    // objects only. Since the lists are compared entry by entry, a changed drawing order would
    // fail too.
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        if (!o(i).geloescht)
            soll << werte(o(i)).join(QLatin1Char('|'));

    const QString dok = QDir(ordner).filePath(QStringLiteral("dialoge.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    // Answers that a command did not use are dropped after each one, so they cannot go to a dialog
    // of the next command.
    platform::clearResponders();
    befehlbeantwortet(kNeu, QString(), 3);
    platform::clearResponders();
    // The emptied list proves that what is compared later was read from the file. From here on
    // `mincad` is used instead of `e`, so the checks do not rely on the pointer saved at the
    // start.
    ASSERT_EQ(mincad->CObjektliste.count(), 0) << verlauf(s);
    Protokoll op = befehlbeantwortet(kOeffnen, dok, 3);
    platform::clearResponders();
    QStringList ist;
    // Starts at 0 so that the check for layer 4 also fails when no line comes back at all.
    qint32 linienebene = 0;
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& g = *mincad->CObjektliste.get(i);
        if (g.geloescht)
            continue;
        ist << werte(g).join(QLatin1Char('|'));
        if (g.linie)
            linienebene = g.ebene;
    }
    EXPECT_EQ(ist, soll) << verlauf(op);
    EXPECT_EQ(linienebene, 4);
}

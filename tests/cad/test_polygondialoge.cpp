// The property dialogs of polygons and Bezier curves, the polygon and curve
// coordinate dialogs and the vertex dialog, driven through responders.
#include "cad/dialogkoordinaten.h"
#include "cad/dialogobjekt.h"
#include "cad/objektliste.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/objektdialogtest.h"

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

// Fixture for the dialog tests. Each test puts a shape into liste, registers its responders with
// imdialog in the order the dialogs will appear, and only then makes the call that opens them. A
// responder gets the open dialog, types or checks, and the button named last in imdialog closes
// it. The test then reads the result from the shape itself, because the helpers return references
// to the object held by the list.
class PolygonDialog : public DialogTest
{
  protected:
    void TearDown() override
    {
        // The symbol list is shared by the tests, so it is filled again here; otherwise the test
        // that clears it would leave the others without symbol entries.
        testsymbole(); // a test empties the symbol list
        DialogTest::TearDown();
    }
    /// A polygon of the points (x, y) given in turn.
    tobjekt_mincad& polygon(std::initializer_list<double> xy)
    {
        tpolygon_mincad p;
        // Takes two numbers per step, so the list needs an even count: with an odd one, it + 1
        // would read past the end and the loop would miss its end condition.
        for (auto it = xy.begin(); it != xy.end(); it += 2)
            p.pyg.add(*it, *(it + 1));
        // The reference points into the list, and tests go on using it after adding further
        // shapes, so they depend on earlier objects staying where they are.
        return *liste.get(liste.addpolygon(p));
    }
    tobjekt_mincad& quadrat() { return polygon({0, 0, 10, 0, 10, 10, 0, 10}); }
    tobjekt_mincad& kurve()
    {
        tbezier_mincad b;
        // The four x values come first, then the four y values: the points are (0, 0), (5, 10),
        // (15, 10) and (20, 0). Point i, counted from 0, therefore has its x in xy[i] and its y in
        // xy[i + 4].
        b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
        return *liste.get(liste.addbezier(b));
    }
    // True after OK and false after Abbruch. The dialog's further outputs go into a.
    bool oeffnen(tobjekt_mincad& o)
    {
        return edit(o, nullptr, QStringLiteral("[m]"), QStringLiteral("[m]"), 1, a.loeschen, a.alsstandard,
                    a.getstandard, a.inpolywand, a.hinvor, 6);
    }
    qint32 knoten(tobjekt_mincad& o, qint32 inr, qint32 datum = 6)
    {
        return editknot(o, nullptr, inr, QStringLiteral("[m]"), QStringLiteral("[m]"), datum);
    }
    TObjektliste liste;
    Ausgaben a;
};

} // namespace

TEST_F(PolygonDialog, MeasuresAndHatchingReadBack)
{
    tobjekt_mincad& o = quadrat();
    tpolygon_mincad& p = *o.polyg;
    p.mychar = u'x';
    p.schraffieren = 1;
    // Characters with an empty field give a blank; sizes and spacings have
    // their lower limits.
    imdialog(QStringLiteral("Polygon   #1"), [](TemplateDialog& d) {
        // The square has sides of 10, so the area is 100, the perimeter 40 and the centre (5, 5).
        EXPECT_EQ(rein(d.text(d.ids()[0])), QStringLiteral("A = 100.0000  /    U = 40.0000"));
        EXPECT_EQ(rein(d.text(d.ids()[1])), QStringLiteral("xs = 5.0000  /    ys = 5.0000"));
        const int art = auswahl(d, QStringLiteral("ohne Schraffur"));
        EXPECT_EQ(d.itemCount(art), 7);
        // A label's input field has the id after the label, hence the + 1. The letter field is
        // locked for hatching kind 1 and opens as soon as kind 2 is chosen.
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Buchstabe:")) + 1));
        d.selectItem(art, 2);
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Buchstabe:")) + 1));
        eingeben(d, QStringLiteral("Buchstabe:"), QStringLiteral("   "));
        // Both 0 here and 0.01 for the spacing lie below the limit and come back as 0.1.
        eingeben(d, QStringLiteral("Größe [mm]:"), QStringLiteral("0"));
        eingeben(d, QStringLiteral("Abstand [mm]:"), QStringLiteral("0.01"));
        eingeben(d, QStringLiteral("Neigung [°]:"), QStringLiteral("30"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(p.schraffieren, 2);
    EXPECT_EQ(p.mychar, u' ');
    EXPECT_FLOAT_EQ(p.rmag, 0.1f);
    EXPECT_DOUBLE_EQ(p.schraffstrichelung.abstd, 0.1);
    EXPECT_EQ(p.schraffstrichelung.neig, 30);

    // Symbols keep the character; the symbol list gives the number.
    p.mychar = u'q';
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 4);
        const int symbol = auswahl(d, QStringLiteral("Kreuz"));
        EXPECT_TRUE(d.isEnabled(symbol));
        // The entry at index 1 is stored as symbol number 2, so the combo index must not be taken
        // for the symbol number.
        d.selectItem(symbol, 1);
        // A negative pen width is raised to 0. Without a further argument the first field with
        // this label is meant, which is the pen of the hatching.
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("-2"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(p.schraffieren, 4);
    EXPECT_EQ(p.symbolnr, 2);
    EXPECT_EQ(p.mychar, u'q');
    EXPECT_EQ(p.myschraffstift.penwidth, 0);

    // Line hatching: dash and its length.
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        d.selectItem(auswahl(d, QStringLiteral("ohne Schraffur")), 1);
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen")), 2);
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("0"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(p.schraffstrichelung.artst, 2);
    EXPECT_FLOAT_EQ(p.schraffstrichelung.lstrich, 0.1f);
}

TEST_F(PolygonDialog, OutlineOffKeepsItsValuesAndFillFollowsItsBox)
{
    tobjekt_mincad& o = quadrat();
    tpolygon_mincad& p = *o.polyg;
    p.mitumriss = 5;
    p.myumrisstift.penwidth = 0.7f;
    p.rahmartst = 2;
    p.schliessen = 5;
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        const int fuellfarbe = steuerung(d, QStringLiteral("Fü&llfarbe"));
        EXPECT_FALSE(d.isEnabled(fuellfarbe));
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
        EXPECT_TRUE(d.isEnabled(fuellfarbe));
        // The label occurs twice; the 2 picks the second field, the pen of the outline. This and
        // the next click come before the outline is switched off, while the controls are still
        // enabled.
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("3"), 2);
        d.click(steuerung(d, QStringLiteral("schl&iessen")));
        d.click(steuerung(d, QStringLiteral("Polygon &umrahmen")));
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("schl&iessen"))));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(oeffnen(o));
    EXPECT_EQ(p.fuellen, 5);
    // 5 stands for an outline that is on and 6 for one that is off. As it is off at OK, the typed
    // width 3 and the toggled closing box are dropped and the stored 0.7 and 5 remain.
    EXPECT_EQ(p.mitumriss, 6);
    EXPECT_FLOAT_EQ(p.myumrisstift.penwidth, 0.7f);
    EXPECT_EQ(p.rahmartst, 2);
    EXPECT_EQ(p.schliessen, 5);
}

TEST_F(PolygonDialog, CancelRestoresColoursCoordinatesAndTheHatchingKind)
{
    tobjekt_mincad& o = quadrat();
    o.polyg->schraffieren = 5;
    // Snapshot taken before any dialog opens; after Abbruch the object must match it in full,
    // including hatching kind 5, which the dialog itself can only show as index 0.
    const QStringList vorher = werte(o);
    // Without symbols a symbol hatching shows as "ohne Schraffur".
    symbolliste().Clear();
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        const int art = auswahl(d, QStringLiteral("ohne Schraffur"));
        // Three of the seven kinds need symbols, so four are left when the list is empty.
        EXPECT_EQ(d.itemCount(art), 4);
        EXPECT_EQ(d.currentIndex(art), 0);
        d.click(steuerung(d, QStringLiteral("Polygon &füllen")));
    }, QStringLiteral("Fü&llfarbe"));
    // The colour and coordinate buttons lead to a dialog of their own, after which the property
    // dialog appears again. That is why it is answered three times for a single call of oeffnen.
    farbewaehlen(QStringLiteral("Farbe: Polygonfüllung"), 0x010203);
    imdialog(QStringLiteral("Polygon"), {}, QStringLiteral("&Koordinaten"));
    imdialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("1"), QStringLiteral("-5"));
    }, QStringLiteral("&OK"));
    imdialog(QStringLiteral("Polygon"), [](TemplateDialog& d) {
        // With point 1 moved to (-5, 0) the parallel sides are 15 and 10 long and 10 apart: (15 +
        // 10) / 2 * 10 = 125. The perimeter is 15 + 10 + 10 + sqrt(125) = 46.1803. The OK of the
        // coordinate dialog has thus taken effect, yet the outer Abbruch must still undo it.
        EXPECT_EQ(rein(d.text(d.ids()[0])), QStringLiteral("A = 125.0000  /    U = 46.1803"));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);
}

TEST_F(PolygonDialog, CoordinatePagesOfTwelve)
{
    tpolygon_mincad p;
    for (int i = 1; i <= 30; ++i)
        p.pyg.add(i, 100 + i);
    tobjekt_mincad& o = *liste.get(liste.addpolygon(p));
    auto seite = [](int erster, int letzter) {
        // Captures by value, because the responder runs after seite has returned and its
        // parameters are gone.
        return [=](TemplateDialog& d) {
            EXPECT_EQ(rein(d.text(steuerung(d, QStringLiteral("&vor")) + 2)), QStringLiteral("30 Wertepaare"));
            // Each row takes three ids, the number label followed by x and y, so the next row's
            // label is 3 further on.
            EXPECT_EQ(steuerung(d, QString::number(erster)) + 3, steuerung(d, QString::number(erster + 1)));
            EXPECT_EQ(feld(d, QString::number(letzter)), realzutext(10, 5, letzter).trimmed());
            // The numbers just before and just after the page must not appear as labels, which
            // pins down both ends of the page.
            for (int n : {erster - 1, letzter + 1})
                for (int id : d.ids())
                    EXPECT_NE(rein(d.text(id)), QString::number(n));
        };
    };
    auto aendern = [](int nr, const char* wert) {
        return [=](TemplateDialog& d) { eingeben(d, QString::number(nr), QString::fromLatin1(wert)); };
    };
    imdialog(QStringLiteral("Koordinaten Polygon"), seite(1, 12), QStringLiteral("&vor"));
    imdialog(QStringLiteral("Koordinaten Polygon"), [&](TemplateDialog& d) {
        seite(13, 24)(d);
        aendern(13, "-13")(d);
    }, QStringLiteral("&vor"));
    imdialog(QStringLiteral("Koordinaten Polygon"), [&](TemplateDialog& d) {
        // The last page is filled up to twelve rows instead of showing only 25 to 30, so it starts
        // at 30 - 12 + 1 = 19 and overlaps the page before.
        seite(19, 30)(d);
        aendern(30, "-30")(d);
    }, QStringLiteral("&zurück"));
    imdialog(QStringLiteral("Koordinaten Polygon"), [&](TemplateDialog& d) {
        // The value typed on the second page must survive paging forward and back before OK writes
        // it to the polygon.
        EXPECT_EQ(feld(d, QStringLiteral("13")), QStringLiteral("-13.00000"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(polygonkoordinateneingeben(o, QStringLiteral("[m]"), QStringLiteral("[m]")));
    EXPECT_EQ(o.polyg->pyg.getxwert(13), -13);
    EXPECT_EQ(o.polyg->pyg.getxwert(30), -30);
    EXPECT_EQ(o.polyg->pyg.getywert(30), 130);

    // Cancel after paging discards every page's edits.
    imdialog(QStringLiteral("Koordinaten Polygon"), aendern(1, "7"), QStringLiteral("&vor"));
    imdialog(QStringLiteral("Koordinaten Polygon"), aendern(14, "7"), QStringLiteral("&Abbruch"));
    EXPECT_FALSE(polygonkoordinateneingeben(o, QStringLiteral("[m]"), QStringLiteral("[m]")));
    EXPECT_EQ(o.polyg->pyg.getxwert(1), 1);
    EXPECT_EQ(o.polyg->pyg.getxwert(14), 14);

    // Twelve points or fewer: no page buttons.
    tobjekt_mincad& klein = quadrat();
    imdialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        for (int id : d.ids())
            EXPECT_FALSE(rein(d.text(id)).startsWith(QStringLiteral("&vor")));
    }, QStringLiteral("&OK"));
    EXPECT_TRUE(polygonkoordinateneingeben(klein, QStringLiteral("[m]"), QStringLiteral("[m]")));
}

TEST_F(PolygonDialog, CurveValuesAndLimits)
{
    struct Fall {
        const char* punkte;
        qint32 anzahl;
    };
    // The number of curve points is kept within 6 to 200: 3 becomes 6, 500 becomes 200, and 40
    // passes unchanged.
    for (const Fall& f : {Fall{"3", 6}, Fall{"500", 200}, Fall{"40", 40}}) {
        tobjekt_mincad& o = kurve();
        imdialog(QStringLiteral("Bezierspline"), [&](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Aufpunkte:"), QString::fromLatin1(f.punkte));
            d.selectItem(auswahl(d, QStringLiteral("streng")), 2);
            d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 6);
            // The second length field belongs to the curve's dash; 0.05 is raised to 0.1.
            eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("0.05"), 2);
        }, QStringLiteral("&OK"));
        ASSERT_TRUE(oeffnen(o));
        EXPECT_EQ(o.bezier->anzahlpunkte, f.anzahl);
        EXPECT_EQ(o.bezier->bezarty, 2);
        EXPECT_EQ(o.bezier->artstrichel, 6);
        EXPECT_FLOAT_EQ(o.bezier->strichellaenge, 0.1f);
    }
    // The coordinate dialog writes the four points; Cancel of the curve
    // dialog takes them back.
    tobjekt_mincad& o = kurve();
    const QStringList vorher = werte(o);
    imdialog(QStringLiteral("Bezierspline"), {}, QStringLiteral("&Koordinaten"));
    imdialog(QStringLiteral("Koordinaten Bezierspline"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("4")), QStringLiteral("20.00000"));
        eingeben(d, QStringLiteral("4"), QStringLiteral("30"));
        // The y field is two ids after the row's label, the x field one.
        d.typeText(steuerung(d, QStringLiteral("4")) + 2, QStringLiteral("-1"));
    }, QStringLiteral("&OK"));
    imdialog(QStringLiteral("Bezierspline"), [&](TemplateDialog&) {
        // Checked while the curve dialog is open again: the new point 4 is already in the object,
        // x in xy[3] and y in xy[7], so Abbruch has to restore it and not merely skip writing.
        EXPECT_EQ(o.bezier->xy[3], 30);
        EXPECT_EQ(o.bezier->xy[7], -1);
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(oeffnen(o));
    EXPECT_EQ(werte(o), vorher);
}

TEST_F(PolygonDialog, VertexDialogResults)
{
    // Inserting at vertex 1 of the square.
    tobjekt_mincad& q = quadrat();
    imdialog(QStringLiteral("Polygonpunkt-Nr. 1   #1"), {}, QStringLiteral("einfügen"));
    EXPECT_EQ(knoten(q, 1), knoten_eingefuegt);
    EXPECT_EQ(q.polyg->pyg.getanz(), 5);
    EXPECT_EQ(q.polyg->pyg.getxwert(1), 0);
    // The new point is the middle of the closing edge from (0, 10) to (0, 0), so it is (0, 5). It
    // takes number 1 and the old vertex 1 moves to number 2.
    EXPECT_EQ(q.polyg->pyg.getywert(1), 5);
    EXPECT_EQ(q.polyg->pyg.getxwert(2), 0);
    EXPECT_EQ(q.polyg->pyg.getywert(2), 0);

    // Deleting: offered from 4 points on, a triangle keeps its 3.
    tobjekt_mincad& vier = polygon({0, 0, 10, 0, 10, 10, 0, 10});
    imdialog(QStringLiteral("Polygonpunkt-Nr. 2"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("löschen"))));
    }, QStringLiteral("löschen"));
    EXPECT_EQ(knoten(vier, 2), knoten_geloescht);
    EXPECT_EQ(vier.polyg->pyg.getanz(), 3);
    EXPECT_EQ(vier.polyg->pyg.getxwert(2), 10);
    imdialog(QStringLiteral("Polygonpunkt-Nr. 2"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("löschen"))));
    }, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(vier, 2), knoten_unveraendert);
    // The limit of three points is held by deleteknot too, not just by the locked button.
    EXPECT_FALSE(deleteknot(vier, 1));

    // Moving a vertex; layer version 1 offers no insert or delete.
    mincadversion = 1;
    imdialog(QStringLiteral("Polygonpunkt-Nr. 3"), [](TemplateDialog& d) {
        for (int id : d.ids())
            EXPECT_NE(rein(d.text(id)), QStringLiteral("einfügen"));
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("4"));
    }, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(vier, 3), knoten_bewegt);
    EXPECT_EQ(vier.polyg->pyg.getxwert(3), 4);
    // mincadversion is global, so it is set back before the next dialogs open.
    mincadversion = 3;

    // A curve vertex where only y changes.
    tobjekt_mincad& k = kurve();
    imdialog(QStringLiteral("Bezier-Nr. 3"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("11"));
    }, QStringLiteral("&OK"));
    // Curve vertices are counted from 0, unlike those of polygons: 2 is the third point, titled
    // Nr. 3, and its y is in xy[6].
    EXPECT_EQ(knoten(k, 2), knoten_bewegt);
    EXPECT_EQ(k.bezier->xy[6], 11);

    // Lines: cancel gives 1, a rectangle's or circle's cancel 0.
    tlinie_mincad l = linie(0, 0, 3, 4, 0);
    tobjekt_mincad& strecke = *liste.get(liste.addline(l));
    // From (0, 0) to (3, 4) the length is 5 and the angle atan(4 / 3) = 53.13 degrees. Vertex 2 is
    // the end point, so the x field shows 3.
    imdialog(QStringLiteral("Linie (L = 5.0000 / W = 53.13 °)"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("3.0000"));
    }, QStringLiteral("&Abbruch"));
    EXPECT_EQ(knoten(strecke, 2), knoten_unveraendert);
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(strecke, 1), knoten_unveraendert);
    l.tuep = tuep_rechteck;
    tobjekt_mincad& rechteck = *liste.get(liste.addline(l));
    imdialog(QStringLiteral("Rechteck"), {}, QStringLiteral("&Abbruch"));
    EXPECT_EQ(knoten(rechteck, 1), knoten_nichts);
    imdialog(QStringLiteral("Rechteck"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("-1"));
    }, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(rechteck, 1), knoten_bewegt);
    EXPECT_EQ(rechteck.linie->x1, -1);

    // Nothing is shown for vertices that do not exist.
    EXPECT_EQ(knoten(strecke, 0), knoten_nichts);
    EXPECT_EQ(knoten(strecke, -1), knoten_nichts);
    // Polygon vertices run from 1 to the number of points. This polygon has three left, so both 0
    // and 4 are out of range; for the curve, 4 is the first number past its end.
    EXPECT_EQ(knoten(vier, 0), knoten_nichts);
    EXPECT_EQ(knoten(vier, 4), knoten_nichts);
    EXPECT_EQ(knoten(k, 4), knoten_nichts);
    ttexte_mincad t;
    EXPECT_EQ(knoten(*liste.get(liste.addtext(t)), 1), knoten_nichts);
    k.geloescht = true;
    // Index 1 would be valid, so it is the deleted mark alone that keeps the dialog from opening.
    EXPECT_EQ(knoten(k, 1), knoten_nichts);

    // An unreadable date keeps x and takes y.
    QString text;
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("?"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("9"));
    }, QStringLiteral("&OK"));
    // Registered after the dialog's responder because the message follows its OK; the text is
    // stored for the check at the end.
    meldung(&text);
    // The unreadable x leaves 3 in place while y goes from 4 to 9, and that one change is enough
    // for the result to count as moved.
    EXPECT_EQ(knoten(strecke, 2, 5), knoten_bewegt);
    EXPECT_EQ(strecke.linie->x2, 3);
    EXPECT_EQ(strecke.linie->y2, 9);
    EXPECT_TRUE(text.contains(QStringLiteral("Datum fehlerhaft")));
}

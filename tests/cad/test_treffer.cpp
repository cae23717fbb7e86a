// Hit tests, snapping, extents, zoom and rotation against tables of cases.
#include "base/globale.h"
#include "cad/objektliste.h"
#include "graphics/textausgabe.h"
#include "tests/cad/cadtest.h"

#include <cmath>

using namespace cadtest;

namespace
{

// Checks the geometry of drawing objects by building them in memory and comparing hits, edge
// numbers, boxes and changed coordinates with values worked out by hand. The two helpers below
// hand out finished objects, which the tests then query or alter directly, usually without an
// object list. Several results also depend on global state: the selection layer, the zoom and the
// direction of the angles. The fixture therefore sets these after the base setup and puts the
// layer and direction back before the base teardown, so a test may change them freely.
class Treffer : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        // The tolerance sizes are then plain hundredths of a drawing unit.
        vergroesserungstandard = vergroesserung;
        auswahlebene = 0;
        baugruberechts = 0;
    }
    void TearDown() override
    {
        auswahlebene = 0;
        baugruberechts = 0;
        CadTest::TearDown();
    }
    // Every bit is set, so no layer is masked out; layer n is tested against bit n - 1.
    static constexpr qint32 alle = -1;
};

// The meaning of the two points depends on tuep: the ends of a line, opposite corners of a
// rectangle, or the centre and a point on the circle.
std::unique_ptr<tobjekt_mincad> form(double x1, double y1, double x2, double y2, qint32 tuep)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_linie_);
    *o->linie = linie(x1, y1, x2, y2, 0);
    // Must follow the assignment above, which overwrites the whole line value.
    o->linie->tuep = tuep;
    return o;
}

// Points are added in the order given; an empty list is allowed and yields a polygon without
// points.
std::unique_ptr<tobjekt_mincad> polygon(std::initializer_list<std::pair<double, double>> punkte)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_poly_);
    for (auto [x, y] : punkte)
        o->polyg->pyg.add(x, y);
    return o;
}

} // namespace

TEST_F(Treffer, FindenByKind)
{
    auto strecke = form(0, 0, 100, 0, tuep_linie);
    auto rechteck = form(10, 10, 50, 30, tuep_rechteck);
    auto kreis = form(50, 50, 60, 50, tuep_kreis);
    auto dreieck = polygon({{0, 0}, {100, 0}, {50, 80}});
    auto bez = std::make_unique<tobjekt_mincad>();
    bez->setzeart(tcollecart::cl_bezier_);
    // The four x values come first, then the four y values: (0,0), (0,100), (100,100), (100,0).
    // The curve therefore peaks at y = 75, which puts the case (50,90) between it and the control
    // polygon.
    bez->bezier->xy = {0, 0, 100, 100, 0, 100, 100, 0};
    bez->bezier->bezarty = 2;
    // Tolerances are hundredths of a unit, so 100 means one unit; 1000 would mean ten but is cut
    // to six, hence the hit at distance 2 and the miss at 7.
    const struct {
        tobjekt_mincad* o;
        double x, y, toleranz;
        bool treffer;
    } faelle[] = {
        {strecke.get(), 50, 0.5, 100, true},   // within one unit of the line
        {strecke.get(), 50, 2, 100, false},    // two units off
        {strecke.get(), 50, 2, 1000, true},    // a wide box reaches it
        {strecke.get(), 50, 7, 1000, false},   // the box is limited to 6 units
        {strecke.get(), 101.5, 0, 100, false}, // beyond its end
        {rechteck.get(), 20, 20, 0, true},     // inside, outline or not
        {rechteck.get(), 10, 20, 0, false},    // on the border is outside
        {rechteck.get(), 20, 30, 0, false},
        {kreis.get(), 55, 55, 0, true},
        {kreis.get(), 59, 58, 0, false},
        {kreis.get(), 60, 50, 0, false}, // the circle point itself is not nearer
        {dreieck.get(), 50, 40, 0, true},
        {dreieck.get(), 90, 60, 0, false},
        {bez.get(), 50, 50, 0, true},    // inside the curve
        {bez.get(), 0, 50, 100, true},   // on the control polygon
        {bez.get(), 50, 90, 100, false}, // above the curve, below its control polygon
    };
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        EXPECT_EQ(f.o->finden(f.x, f.y, 1, 1, f.toleranz, f.toleranz, alle), f.treffer) << "case " << i;
    }
}

TEST_F(Treffer, CommonFilterOfLayersAndSelectionLayer)
{
    auto r = form(0, 0, 10, 10, tuep_rechteck);
    r->ebene = 3;
    EXPECT_TRUE(r->finden(5, 5, 1, 1, 0, 0, 1 << 2));
    EXPECT_FALSE(r->finden(5, 5, 1, 1, 0, 0, 1 << 3));
    // With 0 the selection layer restricted nothing above; any other value must equal the object's
    // own layer, even when the mask admits all layers.
    auswahlebene = 4;
    EXPECT_FALSE(r->finden(5, 5, 1, 1, 0, 0, alle));
    // istdrin ignores the selection layer.
    EXPECT_TRUE(r->istdrin(-1, -1, 11, 11, alle));
    auswahlebene = 3;
    EXPECT_TRUE(r->finden(5, 5, 1, 1, 0, 0, alle));
    // Set while the object can still be hit, so the deletion alone explains the miss.
    r->geloescht = true;
    EXPECT_FALSE(r->finden(5, 5, 1, 1, 0, 0, alle));
}

TEST_F(Treffer, EdgeFinders)
{
    qint32 inr = 0;
    auto strecke = form(0, 0, 10, 0, tuep_linie);
    EXPECT_FALSE(strecke->rechteckliniefinden(inr, 5, 0, 100, 100, alle));
    EXPECT_EQ(inr, -1);
    auto r = form(0, 0, 10, 20, tuep_rechteck);
    // One point on each side, in the order y1, x2, y2, x1, which is how the sides are numbered
    // from 1.
    for (const auto& [x, y, seite] :
         {std::tuple{5.0, 0.0, 1}, {10.0, 7.0, 2}, {5.0, 20.0, 3}, {0.0, 9.0, 4}}) {
        EXPECT_TRUE(r->rechteckliniefinden(inr, x, y, 50, 50, alle));
        EXPECT_EQ(inr, seite);
    }
    // The centre is 5 units from the nearest side and the tolerance is half a unit: unlike finden,
    // the interior does not count.
    EXPECT_FALSE(r->rechteckliniefinden(inr, 5, 10, 50, 50, alle));

    auto k = form(0, 0, 10, 0, tuep_kreis);
    // The point lies exactly on the circle, yet a zero as fourth argument must give no hit.
    EXPECT_FALSE(k->kreisliniefinden(inr, 10, 0, 0, 1, 50, 50, alle));
    EXPECT_TRUE(k->kreisliniefinden(inr, 10, 0.3, 1, 1, 50, 50, alle));
    EXPECT_EQ(inr, 1);
    EXPECT_TRUE(k->kreisliniefinden(inr, -10, 0, 1, 1, 50, 50, alle));
    // The point opposite the start is half way round an outline of about fifty pieces, so a small
    // range is accepted instead of one exact number.
    EXPECT_GE(inr, 24);
    EXPECT_LE(inr, 26);

    // Edge 1 closes the polygon, open or not.
    for (quint8 zu : {5, 6}) {
        auto d = polygon({{0, 0}, {100, 0}, {50, 80}});
        d->polyg->schliessen = zu;
        // (25,40) is the midpoint between the last point (50,80) and the first (0,0); the side
        // from the first to the second point then gets number 2.
        EXPECT_TRUE(d->polyliniefinden(inr, 25, 40, 100, 100, alle));
        EXPECT_EQ(inr, 1);
        EXPECT_TRUE(d->polyliniefinden(inr, 50, 0, 100, 100, alle));
        EXPECT_EQ(inr, 2);
    }
}

TEST_F(Treffer, VerticesAndSnapping)
{
    qint32 inr = 0;
    auto r = form(0, 0, 10, 20, tuep_rechteck);
    EXPECT_TRUE(r->punktfinden(inr, 9.5, 19.5, 1, 1, alle));
    EXPECT_EQ(inr, 2);
    EXPECT_FALSE(r->punktfinden(inr, 9, 19, 1, 1, alle)); // on the border of the box
    auto b = std::make_unique<tobjekt_mincad>();
    b->setzeart(tcollecart::cl_bezier_);
    b->bezier->xy = {0, 10, 20, 30, 0, 5, 5, 0};
    // Bezier points count from 0, so the fourth point (30,0) has number 3.
    EXPECT_TRUE(b->punktfinden(inr, 30, 0, 1, 1, alle));
    EXPECT_EQ(inr, 3);
    double x = 0, y = 0;
    b->getxyknot(1, x, y);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 5);

    // The nearest snap point over several objects wins; rectangles snap to all corners.
    TObjektliste l;
    l.addline(linie(0, 0, 10, 0, 0));
    l.addline(linie(0, 5, 3, 5, 0));
    l.get(1)->linie->tuep = tuep_rechteck;
    // abstd goes in as the search limit and comes out as the best distance so far. From (1,3) the
    // end (0,0) is 3.16 away and misses the limit of 2.5; the corner (0,5) at 2.24 is taken, and
    // (3,5) at 2.83 is not.
    double xn = 0, yn = 0, abstd = 2.5;
    bool gefunden = false;
    // The |= still makes the call after a hit, so later objects can offer a nearer point.
    for (qint32 i = 0; i < l.count(); ++i)
        gefunden |= l.get(i)->linienendenfinden(xn, yn, abstd, 1, 3, 1, 1, alle);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(xn, 0);
    EXPECT_EQ(yn, 5);
    EXPECT_DOUBLE_EQ(abstd, std::hypot(1, 2));
    auto t = std::make_unique<tobjekt_mincad>();
    t->setzeart(tcollecart::cl_text_);
    // A huge limit makes sure the miss comes from the kind of object and not from the distance.
    abstd = 1e9;
    EXPECT_FALSE(t->linienendenfinden(xn, yn, abstd, 0, 0, 1, 1, alle));
}

TEST_F(Treffer, InsideASelectionRectangle)
{
    auto k = form(5, 5, 50, 5, tuep_kreis); // circles by their centre
    EXPECT_TRUE(k->istdrin(0, 0, 10, 10, alle));
    auto s = form(1, 1, 10, 1, tuep_linie); // lines by both points, strictly inside
    // The end (10,1) lies on the border. The next call widens the box to 11 and passes its corners
    // in reverse order, which must not matter.
    EXPECT_FALSE(s->istdrin(0, 0, 10, 10, alle));
    EXPECT_TRUE(s->istdrin(11, 11, 0, 0, alle));
    // With no points, none can lie outside, so an empty polygon counts as inside.
    auto leer = polygon({});
    EXPECT_TRUE(leer->istdrin(0, 0, 1, 1, alle));
    s->ebene = 2;
    EXPECT_FALSE(s->istdrin(11, 11, 0, 0, 1));
}

TEST_F(Treffer, Extents)
{
    auto k = form(0, 0, 3, 4, tuep_kreis);
    // Inverted start values, because the call only widens the range it is given.
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    // The radius is 5 and the last argument moves the y range down by 2: -5 - 2 = -7 and 5 - 2 =
    // 3.
    k->minmaxbestimmen(xmin, xmax, ymin, ymax, 2);
    EXPECT_EQ(xmin, -5);
    EXPECT_EQ(xmax, 5);
    EXPECT_EQ(ymin, -7);
    EXPECT_EQ(ymax, 3);

    // getumriss scales the circle by the axis ratio.
    double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    EXPECT_TRUE(k->getumriss(x1, y1, x2, y2, 1, 2));
    // The ratio 2 / 1 stretches the x part of the radius from 3 to 6, while the y part stays 4.
    EXPECT_DOUBLE_EQ(x2, std::hypot(6, 4));
    auto n = std::make_unique<tobjekt_mincad>();
    EXPECT_FALSE(n->getumriss(x1, y1, x2, y2, 1, 1));
    k->geloescht = true;
    EXPECT_FALSE(k->getumriss(x1, y1, x2, y2, 1, 1));

    // A text's outline is its box as drawn.
    auto t = std::make_unique<tobjekt_mincad>();
    t->setzeart(tcollecart::cl_text_);
    t->texte->s_s_t = QStringLiteral("Text");
    t->texte->x1 = 100;
    t->texte->y1 = 100;
    t->texte->chsetnr = 1;
    // Start afresh, or the circle's box would still be contained in the result.
    x1 = y1 = 1e9, x2 = y2 = -1e9;
    // A value other than 0 makes an unwanted reset during measuring visible.
    ctrori(30);
    EXPECT_TRUE(t->getumriss(x1, y1, x2, y2, 1, 1));
    // Measuring the text leaves the kernel's text state as it was.
    EXPECT_EQ(holectrori(), 30);
    ctrori(0);
    EXPECT_LE(x1, 100);
    EXPECT_GT(x2, 100);
    EXPECT_LT(y1, y2);
    EXPECT_TRUE(t->finden((x1 + x2) / 2, (y1 + y2) / 2, 1, 1, 0, 0, alle));
    EXPECT_FALSE(t->finden(x2 + 1, y2 + 1, 1, 1, 0, 0, alle));
}

TEST_F(Treffer, ZoomAndRotation)
{
    auto s = form(10, 10, 20, 30, tuep_linie);
    // Scales about the first argument, then shifts by the third: 10 + (20 - 10) * 2 + 1 = 31.
    s->myzoomx(10, 2, 1);
    s->myzoomy(10, -1, 0);
    EXPECT_EQ(s->linie->x1, 11);
    EXPECT_EQ(s->linie->x2, 31);
    EXPECT_EQ(s->linie->y2, -10);

    auto t = std::make_unique<tobjekt_mincad>();
    t->setzeart(tcollecart::cl_text_);
    // Mirroring along direction 1 swaps alignments 0 and 2 and keeps 1; direction 0 leaves the
    // alignment alone.
    const struct {
        qint32 bits, richtung, ergebnis;
    } faelle[] = {{2, 1, 0}, {0, 1, 2}, {1, 1, 1}, {2, 0, 2}};
    for (const auto& f : faelle) {
        // Bit 8 is not part of the alignment and has to survive the change.
        t->texte->mytbits1 = f.bits | 8;
        t->texte->gross = 3;
        t->myzoomchar(-1, f.richtung);
        EXPECT_EQ(gettextausrichtung(t->texte->mytbits1), f.ergebnis);
        EXPECT_EQ(t->texte->mytbits1 & 8, 8);
        EXPECT_EQ(t->texte->gross, 3);
    }

    auto r = form(1, 0, 2, 0, tuep_linie);
    // 0 and 1 are the cosine and sine of the 90 degrees passed last; (1,0) turns to (0,1).
    r->drehen(0, 1, 0, 0, 90);
    EXPECT_NEAR(r->linie->x1, 0, 1e-12);
    EXPECT_NEAR(r->linie->y1, 1, 1e-12);
    EXPECT_NEAR(r->linie->y2, 2, 1e-12);
    t->texte->wink = 10;
    // The text angle follows the degrees alone: 10 + 30 = 40, although the pair 1, 0 describes no
    // turn.
    t->drehen(1, 0, 0, 0, 30);
    EXPECT_EQ(t->texte->wink, 40);
    // Reverses the sense of the angle, so the same call now subtracts: 40 - 30 = 10.
    baugruberechts = 1;
    t->drehen(1, 0, 0, 0, 30);
    EXPECT_EQ(t->texte->wink, 10);
}

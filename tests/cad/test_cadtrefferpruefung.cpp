// Hit tests, extents, snapping, zoom and rotation of every object kind,
// worked out by hand; object equality, the symbol list and the clipboard
// values of the kinds the other tests leave out.
#include "base/dateien.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "cad/klemmform.h"
#include "cad/objektliste.h"
#include "graphics/bittmap.h"
#include "graphics/textausgabe.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"
#include "cad/zwischenablage.h"

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

using namespace cadtest;

namespace
{

// Layer argument that names no layer of its own: the object's ebene is then judged against the
// global auswahlebene. The end of the snapping test relies on this, passing kAlle for an object on
// layer 2 and expecting no snap once auswahlebene is 1.
constexpr qint32 kAlle = -1;

// Fixture for tests that work on single objects without an editor window. Its helpers build one
// object of a kind, ask it for its extents, or send it through the clipboard strings, so that the
// test bodies hold little more than coordinates and expected results.
class CadTrefferPruefung : public CadTest
{
  protected:
    // The base set-up runs first, so that the values assigned here are the ones the test body
    // finds.
    void SetUp() override
    {
        CadTest::SetUp();
        // Tolerances are then plain hundredths of a drawing unit.
        vergroesserungstandard = vergroesserung;
        // Both are globals that change what a hit test answers: a non-zero auswahlebene excludes
        // objects of other layers, and baugruberechts is non-zero in the mirrored view.
        auswahlebene = 0;
        baugruberechts = 0;
    }
    // Runs after a failed ASSERT as well, so a test may leave these globals changed. The snapping
    // test ends with auswahlebene at 1 and counts on this reset to keep the following tests
    // unaffected.
    void TearDown() override
    {
        auswahlebene = 0;
        baugruberechts = 0;
        CadTest::TearDown();
    }

    // The caller owns the object. The record of the chosen kind exists as soon as setzeart
    // returns; the other builders dereference linie, polyg, bezier or texte straight afterwards
    // without a check.
    static std::unique_ptr<tobjekt_mincad> neu(tcollecart art)
    {
        auto o = std::make_unique<tobjekt_mincad>();
        o->setzeart(art);
        return o;
    }
    // Lines, rectangles and circles share the linie record and differ only in tuep. For a
    // rectangle the two points are opposite corners, for a circle the first is the centre and the
    // second a point on the circumference.
    static std::unique_ptr<tobjekt_mincad> form(double x1, double y1, double x2, double y2, qint32 tuep)
    {
        auto o = neu(tcollecart::cl_linie_);
        *o->linie = linie(x1, y1, x2, y2, 0);
        // Has to follow the assignment of the whole record, which would otherwise overwrite tuep
        // with the value that linie() filled in.
        o->linie->tuep = tuep;
        return o;
    }
    // Points are added in the order given, and pyg counts them from 1: the first pair is read back
    // with getxwert(1). The closing flag keeps its default, so tests that depend on it set
    // schliessen themselves.
    static std::unique_ptr<tobjekt_mincad> polygon(std::initializer_list<std::pair<double, double>> punkte)
    {
        auto o = neu(tcollecart::cl_poly_);
        for (auto [x, y] : punkte)
            o->polyg->pyg.add(x, y);
        return o;
    }
    /// The plain cubic curve (0,0) (0,100) (100,100) (100,0): x = 100 (3t^2 - 2t^3),
    /// y = 300 t (1 - t), highest at t = 0.5 with y = 75.
    static std::unique_ptr<tobjekt_mincad> bogen()
    {
        auto o = neu(tcollecart::cl_bezier_);
        // The array holds the four x values first and the four y values after them, so point i is
        // (xy[i], xy[4 + i]). Here xy[1] = 0 and xy[5] = 100 give the second point (0, 100).
        o->bezier->xy = {0, 0, 100, 100, 0, 100, 100, 0};
        o->bezier->bezarty = 2;
        return o;
    }
    // (x, y) is the reference point about which the text is turned, and wink is in degrees.
    static std::unique_ptr<tobjekt_mincad> text(const QString& s, double x, double y, float wink)
    {
        auto o = neu(tcollecart::cl_text_);
        o->texte->s_s_t = s;
        o->texte->x1 = x;
        o->texte->y1 = y;
        o->texte->chsetnr = 1;
        o->texte->wink = wink;
        return o;
    }
    // Starts inside out, with minima above the maxima, so that the first point taken in by
    // std::min and std::max sets all four sides. The turned-text test builds its expected box this
    // way.
    struct Box {
        double x1 = 1e9, y1 = 1e9, x2 = -1e9, y2 = -1e9;
    };
    // Asks for the extent at equal axis scales. An object that reports none fails the test here,
    // but the function still returns, and the inside-out start values then show up in the caller's
    // comparisons.
    static Box umriss(tobjekt_mincad& o)
    {
        Box b;
        EXPECT_TRUE(o.getumriss(b.x1, b.y1, b.x2, b.y2, 1, 1));
        return b;
    }
    // Same inside-out start as Box, but in the order that minmaxbestimmen takes its arguments:
    // both x limits first, then both y limits. The two structs can't be exchanged by position.
    struct Grenzen {
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
    };
    // abshoehe is taken off both y limits and leaves x alone: a text at y = 100 with abshoehe 4
    // reports 96 for ymin and ymax.
    static Grenzen minmax(const tobjekt_mincad& o, double abshoehe)
    {
        Grenzen g;
        o.minmaxbestimmen(g.xmin, g.xmax, g.ymin, g.ymax, abshoehe);
        return g;
    }
    // Returns the strings exactly as the object writes them, without touching the system
    // clipboard. The first string is the number of the kind, which lies() reads back.
    static QStringList werte(const tobjekt_mincad& o)
    {
        tklemmbrett ck;
        mywriteklemm(o, ck);
        return ck.zeichenketten;
    }
    // Reverse of werte(). The kind number is consumed first, because it decides which object to
    // create; myreadklemm then continues with the strings behind it.
    static bool lies(TObjektliste& liste, const QStringList& zeilen, double dx = 0, double dy = 0)
    {
        tklemmbrett ck;
        ck.zeichenketten = zeilen;
        qint32 art = 0;
        // Without a readable kind nothing is added to the list, so a caller must not touch
        // liste.get(0) in that case.
        if (!ck.getint(art))
            return false;
        // The object joins the list before its values are read and stays there when reading fails.
        // The test with damaged values depends on this: it inspects liste.get(0) after lies() has
        // returned false.
        const qint32 i = liste.addart(tcollecart(art));
        return myreadklemm(*liste.get(i), tcollecart(art), ck, dx, dy);
    }
};

} // namespace

// ---------------------------------------------------------------------------
// Hit tests

TEST_F(CadTrefferPruefung, LineHitBoxAtATenthOfAUnitJustInsideAndJustOutside)
{
    // 10 hundredths: the box reaches 0.1 either side of the click.
    auto waagrecht = form(0, 0, 100, 0, tuep_linie);
    auto senkrecht = form(20, 0, 20, 50, tuep_linie);
    // The line y = x. The last case mirrors the one before it: a click at (5.25, 5) has the box
    // 5.15..5.35 x 4.9..5.1, whose highest y is below its lowest x, so the line passes by.
    auto schraeg = form(0, 0, 10, 10, tuep_linie);
    const struct {
        tobjekt_mincad* o;
        double x, y;
        bool treffer;
    } faelle[] = {
        {waagrecht.get(), 50, 0.09, true},   {waagrecht.get(), 50, -0.09, true},
        {waagrecht.get(), 50, 0.11, false},  {waagrecht.get(), 50, -0.11, false},
        {waagrecht.get(), 100.09, 0, true},  {waagrecht.get(), 100.11, 0, false},
        {waagrecht.get(), -0.11, 0, false},  {senkrecht.get(), 20.09, 25, true},
        {senkrecht.get(), 19.89, 25, false}, {senkrecht.get(), 20, 50.11, false},
        {schraeg.get(), 5, 5.15, true},      // the box corner (5.1, 5.05) lies below the line
        {schraeg.get(), 5, 5.25, false},     // box 4.9..5.1 x 5.15..5.35 stays above it
        {schraeg.get(), 5.25, 5, false},
    };
    // The arguments are the click, the two axis scales, the tolerance per axis in hundredths and
    // the layer. With 10 the horizontal line is hit from 0.09 away and missed from 0.11, and the
    // same holds beyond its end at x = 100.
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        EXPECT_EQ(f.o->finden(f.x, f.y, 1, 1, 10, 10, kAlle), f.treffer) << "case " << i;
    }
}

TEST_F(CadTrefferPruefung, CircleHitFollowsTheAxisRatio)
{
    // Centre (0, 0), circle point (10, 0). With my / mx = 2 the x differences
    // count double: (0, 15) is nearer than 20, (8, 0) as 16 too, (12, 0) as 24 not.
    auto k = form(0, 0, 10, 0, tuep_kreis);
    // A circle counts as hit anywhere inside it, not only on its line. The radius is 10 * 2 = 20
    // here, because the x difference between centre and circle point is scaled too.
    EXPECT_TRUE(k->finden(0, 15, 1, 2, 0, 0, kAlle));
    EXPECT_TRUE(k->finden(8, 0, 1, 2, 0, 0, kAlle));
    EXPECT_FALSE(k->finden(12, 0, 1, 2, 0, 0, kAlle));
    EXPECT_FALSE(k->finden(0, 21, 1, 2, 0, 0, kAlle));
    // The same point as in the first check, now with equal scales: the radius is 10 and 15 lies
    // outside. This shows that the earlier hit came from the axis ratio.
    EXPECT_FALSE(k->finden(0, 15, 1, 1, 0, 0, kAlle));
    // The filled circle follows the same distance rule: with radius 10 and no tolerance, 9.9 is in
    // and 10.1 is out.
    auto voll = form(0, 0, 10, 0, tuep_kreisgefuellt);
    EXPECT_TRUE(voll->finden(0, 9.9, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(voll->finden(0, 10.1, 1, 1, 0, 0, kAlle));

    // The chords follow the same ratio: r = 20, circle points (10 cos a, 20 sin a).
    // The top (0, 20) lies in chord 13 (angles 12 s .. 13 s, s = 360 / 49
    // degrees), which crosses x = 0 at y = 19.97; chord 12 ends at x = 0.32.
    qint32 inr = 0;
    EXPECT_TRUE(k->kreisliniefinden(inr, 0, 19.97, 1, 2, 10, 10, kAlle));
    EXPECT_EQ(inr, 13);
    // The box around 19.8 ends at 19.9, while the chord runs near 19.97 within 0.1 of x = 0.
    EXPECT_FALSE(k->kreisliniefinden(inr, 0, 19.8, 1, 2, 10, 10, kAlle));
    // With a tolerance of 100 the box reaches one whole unit, from 9 to 11 in y. That is still far
    // from the line at 20: kreisliniefinden takes the line only, whereas finden would accept this
    // interior point.
    EXPECT_FALSE(k->kreisliniefinden(inr, 0, 10, 1, 2, 100, 100, kAlle));
    // The circle point (10, 0) is at angle 0: chord 1 before chord 49.
    EXPECT_TRUE(k->kreisliniefinden(inr, 10, 0.5, 1, 2, 100, 100, kAlle));
    EXPECT_EQ(inr, 1);
    // The click lies slightly on the side of chord 49, but its box also contains the circle point
    // (10, 0), where chord 1 begins. The lower number is reported, so the search order shows in
    // the result.
    EXPECT_TRUE(k->kreisliniefinden(inr, 10, -0.5, 1, 2, 100, 100, kAlle));
    EXPECT_EQ(inr, 1);
    // The point that hit chord 13 above must give no hit once my is 0.
    EXPECT_FALSE(k->kreisliniefinden(inr, 0, 19.97, 1, 0, 10, 10, kAlle));
}

TEST_F(CadTrefferPruefung, ConcavePolygonOpenOrClosedAndItsEdges)
{
    // An L: the notch (10..20, 10..20) is outside.
    for (quint8 zu : {5, 6}) {
        // Built anew for each value of schliessen, as both values must give identical answers for
        // the area, the edges and the vertices.
        auto l = polygon({{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}});
        l->polyg->schliessen = zu;
        const struct {
            double x, y;
            bool treffer;
        } faelle[] = {{5, 5, true}, {15, 5, true}, {5, 15, true}, {15, 15, false}, {25, 5, false}, {5, 21, false}};
        for (const auto& f : faelle)
            EXPECT_EQ(l->finden(f.x, f.y, 1, 1, 0, 0, kAlle), f.treffer) << f.x << "," << f.y << " closed " << int(zu);
        qint32 inr = 0;
        // The number returned is that of the point where the edge ends. (15, 10) lies between
        // point 3 at (20, 10) and point 4 at (10, 10), which gives 4; the edge that leads back to
        // the start therefore gets number 1, not 7.
        EXPECT_TRUE(l->polyliniefinden(inr, 15, 10, 50, 50, kAlle)); // point 3 to point 4
        EXPECT_EQ(inr, 4);
        // The closing edge is found for either value of schliessen, so an open outline answers
        // here as well.
        EXPECT_TRUE(l->polyliniefinden(inr, 0, 10, 50, 50, kAlle)); // last point back to the first
        EXPECT_EQ(inr, 1);
        EXPECT_TRUE(l->polyliniefinden(inr, 10, 15, 50, 50, kAlle));
        EXPECT_EQ(inr, 5);
        // The centre of the notch is 5 away from the nearest edges, and a tolerance of 50 reaches
        // only half a unit.
        EXPECT_FALSE(l->polyliniefinden(inr, 15, 15, 50, 50, kAlle));
        // The reach of punktfinden is in drawing units, not hundredths: with 1 the vertex (20, 10)
        // is found from half a unit away. The border doesn't count, as the click at (21, 11)
        // shows.
        EXPECT_TRUE(l->punktfinden(inr, 20.5, 10.5, 1, 1, kAlle));
        EXPECT_EQ(inr, 3);
        EXPECT_FALSE(l->punktfinden(inr, 21, 11, 1, 1, kAlle)); // the vertex on the box border
    }
    // A vertex held twice: the first is found.
    auto d = polygon({{0, 0}, {5, 5}, {10, 0}, {5, 5}});
    qint32 inr = 0;
    EXPECT_TRUE(d->punktfinden(inr, 5, 5, 1, 1, kAlle));
    // Points 2 and 4 coincide; a search that kept the last match would answer 4.
    EXPECT_EQ(inr, 2);
}

TEST_F(CadTrefferPruefung, TurnedTextIsHitInsideItsTurnedBox)
{
    auto t0 = text(QStringLiteral("Messpunkt"), 100, 100, 0);
    // The box of the unturned text is measured rather than written down, so the expected values
    // don't depend on the font that is installed. It is then turned by hand for each angle.
    const Box b0 = umriss(*t0);
    // An inverted or empty box would make the comparisons below meaningless, so the test stops
    // here.
    ASSERT_LT(b0.x1, b0.x2);
    ASSERT_LT(b0.y1, b0.y2);
    const double lang = b0.x2 - b0.x1;
    const double hoch = b0.y2 - b0.y1;
    ASSERT_GT(lang, 2 * hoch); // a long text: its turned box misses its unturned middle

    for (float wink : {90.0f, 180.0f, 30.0f, -90.0f}) {
        auto t = text(QStringLiteral("Messpunkt"), 100, 100, wink);
        const double c = std::cos(wink * M_PI / 180), s = std::sin(wink * M_PI / 180);
        // The unturned corners turned about the reference point.
        Box soll;
        const double xs[] = {b0.x1, b0.x2, b0.x2, b0.x1};
        const double ys[] = {b0.y1, b0.y1, b0.y2, b0.y2};
        double mx = 0, my = 0;
        // Each corner is turned about the reference point (100, 100): at 90 degrees a corner 20 to
        // its right goes to 20 above it, (120, 100) to (100, 120). The smallest box round the four
        // results is the expected extent, and their mean, gathered in quarters, is the middle of
        // the turned text.
        for (int k = 0; k < 4; ++k) {
            const double x = 100 + c * (xs[k] - 100) - s * (ys[k] - 100);
            const double y = 100 + s * (xs[k] - 100) + c * (ys[k] - 100);
            soll.x1 = std::min(soll.x1, x);
            soll.x2 = std::max(soll.x2, x);
            soll.y1 = std::min(soll.y1, y);
            soll.y2 = std::max(soll.y2, y);
            mx += x / 4;
            my += y / 4;
        }
        const Box ist = umriss(*t);
        EXPECT_NEAR(ist.x1, soll.x1, 0.05) << wink;
        EXPECT_NEAR(ist.x2, soll.x2, 0.05) << wink;
        EXPECT_NEAR(ist.y1, soll.y1, 0.05) << wink;
        EXPECT_NEAR(ist.y2, soll.y2, 0.05) << wink;
        // The middle of the turned text is hit, the middle of the unturned one not.
        EXPECT_TRUE(t->finden(mx, my, 1, 1, 0, 0, kAlle)) << wink;
        // The probe is shifted by a quarter of the length, which puts it three quarters of the way
        // along the unturned box.
        EXPECT_FALSE(t->finden((b0.x1 + b0.x2) / 2 + lang / 4, (b0.y1 + b0.y2) / 2, 1, 1, 0, 0, kAlle)) << wink;
        // The extent of the drawing takes the position only.
        const Grenzen g = minmax(*t, 4);
        // The same limits are expected for each of the angles: neither the length of the text nor
        // its turning enters, only y = 100 less the 4 passed in.
        EXPECT_EQ(g.xmin, 100);
        EXPECT_EQ(g.xmax, 100);
        EXPECT_EQ(g.ymin, 96);
        EXPECT_EQ(g.ymax, 96);
    }
    // A text has no snap points and no vertices.
    double xn = 7, yn = 7, abstd = 1e9;
    EXPECT_FALSE(t0->linienendenfinden(xn, yn, abstd, 100, 100, 1, 1, kAlle));
    // A search that finds nothing must leave the output coordinates alone, as callers hand the
    // same variables from object to object. Even a huge radius centred on the text position finds
    // nothing.
    EXPECT_EQ(xn, 7);
    qint32 inr = 0;
    EXPECT_FALSE(t0->punktfinden(inr, 100, 100, 5, 5, kAlle));
}

TEST_F(CadTrefferPruefung, PictureCornersHitsSnapsAndExtent)
{
    TObjektliste liste;
    // addbitmap returns the index of the new object, so a negative result means that no picture
    // was made and liste.get(0) must not be used.
    ASSERT_GE(liste.addbitmap(), 0);
    tobjekt_mincad& o = *liste.get(0);
    ASSERT_TRUE(o.istbitmap());
    tbittmap& b = *o.bittmapp;
    b.rx = 10;
    b.ry = 50;
    b.rb = 20;
    b.rh = 10;
    b.winkel = 0;
    b.setmxmy(1);
    // Corner box 10..30 x 40..50, border outside.
    EXPECT_TRUE(o.finden(20, 45, 1, 1, 0, 0, kAlle));
    EXPECT_TRUE(o.finden(29.9, 40.1, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(o.finden(10, 45, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(o.finden(20, 50, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(o.finden(30.1, 45, 1, 1, 0, 0, kAlle));

    qint32 inr = 0;
    EXPECT_TRUE(o.punktfinden(inr, 10.5, 49.5, 1, 1, kAlle));
    EXPECT_EQ(inr, 1);
    // With the ratio at 2 the second vertex moves from x = 30 to 10 + 2 * 20 = 50, while its y
    // stays at 50 - 10 = 40. The click near the old place at 30 must no longer find it.
    b.setmxmy(2); // vertex 2 lies at rx + mymx * rb
    EXPECT_TRUE(o.punktfinden(inr, 50.5, 40.5, 1, 1, kAlle));
    EXPECT_EQ(inr, 2);
    EXPECT_FALSE(o.punktfinden(inr, 30.5, 40.5, 1, 1, kAlle));
    double x = -1, y = -1;
    o.getxyknot(2, x, y); // unscaled
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    x = y = -1;
    // A picture has two vertices, numbered from 1. For any number without a vertex the outputs
    // must stay untouched; 3 stands for that case here.
    o.getxyknot(3, x, y);
    EXPECT_EQ(x, -1);
    EXPECT_EQ(y, -1);

    // Snap corners with w = rb / my * mx = 10 for mx 1, my 2.
    const struct {
        double x, y, sx, sy;
    } ecken[] = {{11, 49, 10, 50}, {19, 41, 20, 40}, {11, 41, 10, 40}, {19, 49, 20, 50}};
    for (const auto& e : ecken) {
        // abstd works both ways: it goes in as the search radius and comes out as the distance of
        // the point found. For the click (11, 49) and the corner (10, 50) that is the square root
        // of 2.
        double xn = 0, yn = 0, abstd = 3;
        EXPECT_TRUE(o.linienendenfinden(xn, yn, abstd, e.x, e.y, 1, 2, kAlle));
        EXPECT_EQ(xn, e.sx);
        EXPECT_EQ(yn, e.sy);
        EXPECT_DOUBLE_EQ(abstd, std::sqrt(2.0));
    }

    // Inside a selection rectangle by (rx, ry) and (rx + rb / mymx, ry - rh) = (20, 40).
    EXPECT_TRUE(o.istdrin(9, 39, 21, 51, kAlle));
    // The lower side of the selection coincides with the corner at y = 40. Touching is not inside,
    // so a selection must go beyond the object on each side.
    EXPECT_FALSE(o.istdrin(9, 40, 21, 51, kAlle));
    // Extent: rx .. rx + rb, ry - rh .. ry, less abshoehe.
    const Grenzen g = minmax(o, 5);
    EXPECT_EQ(g.xmin, 10);
    EXPECT_EQ(g.xmax, 30);
    EXPECT_EQ(g.ymin, 35);
    EXPECT_EQ(g.ymax, 45);

    // Mirrored in x about 0: position mirrored, the width turns negative.
    o.myzoomx(0, -1, 0);
    EXPECT_EQ(b.rx, -10);
    EXPECT_EQ(b.rb, -20);
    // Zooming follows centre + factor * (value - centre) + shift: 40 + 2 * (50 - 40) + 1 = 61.
    // Sizes take the factor only, 2 * 10 = 20, without centre or shift.
    o.myzoomy(40, 2, 1);
    EXPECT_EQ(b.ry, 61);
    EXPECT_EQ(b.rh, 20);
    // Turned by 90 degrees about (0, 0): the position moves, the size stays.
    o.drehen(0, 1, 0, 0, 90);
    EXPECT_DOUBLE_EQ(b.rx, -61);
    EXPECT_DOUBLE_EQ(b.ry, -10);
    EXPECT_EQ(b.rb, -20);
    EXPECT_EQ(b.rh, 20);
}

TEST_F(CadTrefferPruefung, TablesAndDiagramsByTheirFrames)
{
    // The frame is given by its left and upper side, with width and depth measured to the right
    // and downwards. The lower side is therefore 80 - 20 = 60.
    auto d = neu(tcollecart::cl_diagramm_);
    d->diagramm->links = 10;
    d->diagramm->oben = 80;
    d->diagramm->breite = 30;
    d->diagramm->tiefe = 20;
    // Frame 10..40 x 60..80.
    const struct {
        double x, y;
        bool treffer;
    } faelle[] = {{25, 70, true}, {10.1, 60.1, true}, {10, 70, false}, {40, 70, false},
                  {25, 60, false}, {25, 80, false}, {25, 81, false}};
    // The four border cases all miss: the frame itself doesn't belong to the area, just as with
    // pictures.
    for (const auto& f : faelle)
        EXPECT_EQ(d->finden(f.x, f.y, 1, 1, 0, 0, kAlle), f.treffer) << f.x << "," << f.y;
    EXPECT_TRUE(d->istdrin(9, 59, 41, 81, kAlle));
    // Selection is strict as well: a left side at exactly 10 no longer encloses a frame that
    // starts at 10.
    EXPECT_FALSE(d->istdrin(10, 59, 41, 81, kAlle));
    Grenzen g = minmax(*d, 5);
    EXPECT_EQ(g.xmin, 10);
    EXPECT_EQ(g.xmax, 40);
    EXPECT_EQ(g.ymin, 55);
    EXPECT_EQ(g.ymax, 75);
    double xn = 0, yn = 0, abstd = 1e9;
    // The search starts exactly on a corner with an almost unlimited radius, so the refusal can
    // only come from the kind of the object.
    EXPECT_FALSE(d->linienendenfinden(xn, yn, abstd, 10, 80, 1, 1, kAlle));
    qint32 inr = 0;
    EXPECT_FALSE(d->punktfinden(inr, 10, 80, 1, 1, kAlle));

    // The left side follows centre, factor and shift, 2 * 10 + 1 = 21, while the width takes the
    // factor only, 2 * 30 = 60. The later steps build on these changed values.
    d->myzoomx(0, 2, 1);
    EXPECT_EQ(d->diagramm->links, 21);
    EXPECT_EQ(d->diagramm->breite, 60);
    d->myzoomy(0, -1, 0);
    EXPECT_EQ(d->diagramm->oben, -80);
    EXPECT_EQ(d->diagramm->tiefe, -20);
    // A half turn about the origin negates the position, (21, -80) to (-21, 80). Width and depth
    // stay, so a frame is moved and never tilted.
    d->drehen(-1, 0, 0, 0, 180);
    EXPECT_EQ(d->diagramm->links, -21);
    EXPECT_EQ(d->diagramm->oben, 80);
    EXPECT_EQ(d->diagramm->breite, 60);

    auto t = neu(tcollecart::cl_tabelle_);
    tucollectabelle& tb = *t->tabelle;
    tb.xleg = 10;
    tb.yleg = 50;
    tb.mybreite = 40;
    tb.mysumhoehe = 8;
    // The depth is computed by the table from its contents, so the checks are written relative to
    // it. Zero would make the frame end at yleg and leave the lower border untested.
    const double tiefe = tb.tabgettiefe();
    ASSERT_GT(tiefe, 0);
    // Frame 10..50 x (50 - tiefe)..58.
    EXPECT_TRUE(t->finden(30, 55, 1, 1, 0, 0, kAlle));
    EXPECT_TRUE(t->finden(30, 50 - tiefe + 0.01, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(t->finden(30, 50 - tiefe, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(t->finden(30, 58, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(t->finden(50, 55, 1, 1, 0, 0, kAlle));
    EXPECT_TRUE(t->istdrin(9, 49 - tiefe, 51, 59, kAlle));
    EXPECT_FALSE(t->istdrin(9, 49 - tiefe, 51, 58, kAlle));
    g = minmax(*t, 0);
    EXPECT_EQ(g.xmin, 10);
    EXPECT_EQ(g.xmax, 50);
    EXPECT_DOUBLE_EQ(g.ymin, 50 - tiefe);
    // The extent leaves out the part above yleg: ymax is 50, whereas hits and selection go up to
    // 58.
    EXPECT_EQ(g.ymax, 50);
    // The position coincides with the centre of the zoom, so a factor of 3 changes nothing: 10 + 3
    // * 0 = 10.
    t->myzoomx(10, 3, 0);
    EXPECT_EQ(tb.xleg, 10);
    t->myzoomx(0, 1, -4);
    EXPECT_EQ(tb.xleg, 6);
    t->drehen(0, 1, 0, 0, 90);
    EXPECT_DOUBLE_EQ(tb.xleg, -50);
    EXPECT_DOUBLE_EQ(tb.yleg, 6);
}

// ---------------------------------------------------------------------------
// Curves and polygons: extents, snapping, zoom and rotation

TEST_F(CadTrefferPruefung, CurveExtentIsItsCurveNotItsControlPoints)
{
    auto b = bogen();
    const Box u = umriss(*b);
    EXPECT_NEAR(u.x1, 0, 1e-9);
    EXPECT_NEAR(u.x2, 100, 1e-9);
    EXPECT_NEAR(u.y1, 0, 1e-9);
    // The control points reach y = 100, but the curve itself only 75. An extent taken from the
    // control points would report 100 here.
    EXPECT_NEAR(u.y2, 75, 1e-9);
    const Grenzen g = minmax(*b, 5);
    EXPECT_NEAR(g.xmin, 0, 1e-9);
    EXPECT_NEAR(g.xmax, 100, 1e-9);
    EXPECT_NEAR(g.ymin, -5, 1e-9);
    EXPECT_NEAR(g.ymax, 70, 1e-9);
    // Selected by the curve points; the control points above may lie outside.
    EXPECT_TRUE(b->istdrin(-1, -1, 101, 75.5, kAlle));
    // The top of the selection at 74.5 cuts off the summit at 75, which is enough to refuse the
    // whole curve.
    EXPECT_FALSE(b->istdrin(-1, -1, 101, 74.5, kAlle));
    // The curve starts at x = 0, exactly on the left side of this selection, and touching doesn't
    // count as enclosed.
    EXPECT_FALSE(b->istdrin(0, -1, 101, 76, kAlle));

    // Hits: inside the curve, on a control segment, and just above the curve.
    EXPECT_TRUE(b->finden(50, 74, 1, 1, 0, 0, kAlle));
    // A tolerance of 100 reaches one unit, so the box spans 98.5 to 100.5 and meets the control
    // segment at y = 100. At 101.5 the box begins at 100.5 and misses it.
    EXPECT_TRUE(b->finden(50, 99.5, 1, 1, 100, 100, kAlle));
    EXPECT_FALSE(b->finden(50, 76, 1, 1, 0, 0, kAlle));
    EXPECT_FALSE(b->finden(50, 101.5, 1, 1, 100, 100, kAlle));

    // Snap to the four points, the nearest winning.
    double xn = 0, yn = 0, abstd = 10;
    // From (97, 96) to (100, 100) it is 3 across and 4 up, so the distance is 5 and within the
    // radius of 10. A control point that is not on the curve is a valid snap point.
    EXPECT_TRUE(b->linienendenfinden(xn, yn, abstd, 97, 96, 1, 1, kAlle));
    EXPECT_EQ(xn, 100);
    EXPECT_EQ(yn, 100);
    EXPECT_DOUBLE_EQ(abstd, 5);
    qint32 inr = -1;
    EXPECT_TRUE(b->punktfinden(inr, 0.5, 0.5, 1, 1, kAlle));
    // Curve points are numbered from 0, unlike the vertices of polygons and pictures, which start
    // at 1. Accordingly getxyknot(2) is the third point, (100, 100).
    EXPECT_EQ(inr, 0);
    double x = 0, y = 0;
    b->getxyknot(2, x, y);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 100);
}

TEST_F(CadTrefferPruefung, EveryPointKindTurnedAndMirroredAboutAPoint)
{
    const double c30 = std::cos(M_PI / 6), s30 = std::sin(M_PI / 6);
    // drehen gets both the cosine and sine and the angle itself, and these must agree: positions
    // are turned with the first two, while a text adds the degrees to its own angle.
    struct Drehung {
        const char* name;
        double c, s, winkel;
    };
    const Drehung drehungen[] = {{"90", 0, 1, 90}, {"180", -1, 0, 180}, {"30", c30, s30, 30}};
    // Turned about (10, 20): (x, y) -> (10 + c dx - s dy, 20 + s dx + c dy).
    auto soll = [](const Drehung& d, double x, double y) {
        // The expected point is computed independently of the object code. For 90 degrees, (30,
        // 20) has dx = 20 and dy = 0 and goes to (10, 40).
        return std::pair{10 + d.c * (x - 10) - d.s * (y - 20), 20 + d.s * (x - 10) + d.c * (y - 20)};
    };
    for (const Drehung& d : drehungen) {
        auto l = form(30, 20, 10, 40, tuep_linie);
        auto k = form(10, 20, 13, 24, tuep_kreis);
        auto r = form(0, 0, 5, 5, tuep_rechteckgefuellt);
        auto p = polygon({{30, 20}, {10, 40}, {-5, 7}});
        auto b = bogen();
        auto t = text(QStringLiteral("A"), 30, 20, 10);
        for (auto* o : {l.get(), k.get(), r.get(), p.get(), b.get(), t.get()})
            o->drehen(d.c, d.s, 10, 20, d.winkel);
        // Takes the coordinates found first and the original ones second; the turning of the
        // original happens inside, so each call below can list plain untouched values.
        auto pruefe = [&](double ix, double iy, double x, double y, const char* was) {
            const auto [sx, sy] = soll(d, x, y);
            EXPECT_NEAR(ix, sx, 1e-9) << was << " turned " << d.name;
            EXPECT_NEAR(iy, sy, 1e-9) << was << " turned " << d.name;
        };
        pruefe(l->linie->x1, l->linie->y1, 30, 20, "line start");
        pruefe(l->linie->x2, l->linie->y2, 10, 40, "line end");
        pruefe(k->linie->x1, k->linie->y1, 10, 20, "circle centre");
        pruefe(k->linie->x2, k->linie->y2, 13, 24, "circle point");
        pruefe(r->linie->x1, r->linie->y1, 0, 0, "rectangle corner");
        pruefe(r->linie->x2, r->linie->y2, 5, 5, "rectangle corner");
        pruefe(p->polyg->pyg.getxwert(1), p->polyg->pyg.getywert(1), 30, 20, "polygon 1");
        pruefe(p->polyg->pyg.getxwert(2), p->polyg->pyg.getywert(2), 10, 40, "polygon 2");
        pruefe(p->polyg->pyg.getxwert(3), p->polyg->pyg.getywert(3), -5, 7, "polygon 3");
        // Turning must rewrite the points in place; added or lost points would pass the three
        // checks above unnoticed.
        EXPECT_EQ(p->polyg->pyg.getanz(), 3);
        const double bx[] = {0, 0, 100, 100}, by[] = {0, 100, 100, 0};
        for (int i = 0; i < 4; ++i)
            pruefe(b->bezier->xy[i], b->bezier->xy[4 + i], bx[i], by[i], "curve point");
        pruefe(t->texte->x1, t->texte->y1, 30, 20, "text");
        // The text began at 10 degrees, so a turn by 90 leaves 100: the angle is added, not
        // replaced.
        EXPECT_FLOAT_EQ(t->texte->wink, float(10 + d.winkel)) << d.name;
        // The circle keeps its radius.
        EXPECT_NEAR(std::hypot(k->linie->x2 - k->linie->x1, k->linie->y2 - k->linie->y1), 5, 1e-9);
    }

    // Mirrored about x = 10 and shifted by 1: x -> 10 - (x - 10) + 1.
    auto l = form(30, 20, 10, 40, tuep_linie);
    auto p = polygon({{30, 20}, {10, 40}, {-5, 7}});
    auto b = bogen();
    auto t = text(QStringLiteral("A"), 30, 20, 10);
    // Fixes the alignment before mirroring, since the change from 0 to 2 is what the test looks
    // for below.
    t->texte->mytbits1 = 0; // left-aligned
    for (auto* o : {l.get(), p.get(), b.get(), t.get()}) {
        o->myzoomx(10, -1, 1);
        // Positions and characters are zoomed by separate calls, and both are needed for a text:
        // myzoomx moves the reference point, myzoomchar adjusts size and alignment. Objects that
        // hold no text take the second call without effect on the values checked here.
        o->myzoomchar(-1, 1);
    }
    // With centre 10, factor -1 and shift 1, x = 30 becomes 10 - 20 + 1 = -9, and the end at x =
    // 10 becomes 11. In the polygon -5 turns into 10 + 15 + 1 = 26.
    EXPECT_EQ(l->linie->x1, -9);
    EXPECT_EQ(l->linie->x2, 11);
    EXPECT_EQ(l->linie->y1, 20);
    EXPECT_EQ(p->polyg->pyg.getxwert(1), -9);
    EXPECT_EQ(p->polyg->pyg.getxwert(3), 26);
    EXPECT_EQ(p->polyg->pyg.getywert(3), 7);
    EXPECT_EQ(b->bezier->xy[0], 21);
    EXPECT_EQ(b->bezier->xy[2], -79);
    // xy[5] is a y value, so the zoom in x has to leave it at 100.
    EXPECT_EQ(b->bezier->xy[5], 100);
    EXPECT_EQ(t->texte->x1, -9);
    EXPECT_EQ(gettextausrichtung(t->texte->mytbits1), 2);
    // The size stays positive under a factor of -1; only the alignment records the mirroring.
    EXPECT_EQ(t->texte->gross, 3);
    // Doubled in y about 20: sizes double, the alignment stays.
    for (auto* o : {l.get(), p.get(), b.get(), t.get()}) {
        o->myzoomy(20, 2, 0);
        // The first factor is negative here too, but the alignment already stands at 2 and must
        // remain there, while the size goes from 3 to 6.
        o->myzoomchar(-2, 2);
    }
    // About y = 20 with factor 2: 40 goes to 20 + 2 * 20 = 60, the polygon's 7 to 20 - 26 = -6,
    // the curve's 100 to 180. The text lies on the centre line and stays.
    EXPECT_EQ(l->linie->y2, 60);
    EXPECT_EQ(p->polyg->pyg.getywert(3), -6);
    EXPECT_EQ(b->bezier->xy[5], 180);
    EXPECT_EQ(t->texte->y1, 20);
    EXPECT_EQ(t->texte->gross, 6);
    EXPECT_EQ(gettextausrichtung(t->texte->mytbits1), 2);
    // A deleted object is left alone.
    l->geloescht = true;
    l->myzoomx(0, 5, 5);
    l->drehen(-1, 0, 0, 0, 180);
    // Without the check for deletion the zoom would have given 5 * -9 + 5 = -40.
    EXPECT_EQ(l->linie->x1, -9);
    EXPECT_EQ(l->linie->y1, 20);
}

TEST_F(CadTrefferPruefung, SnappingOverADrawingTakesTheNearestPointWithinTheRadius)
{
    TObjektliste liste;
    liste.addline(linie(0, 0, 10, 0, 0));
    tlinie_mincad r = linie(20, 0, 30, 10, 0);
    r.tuep = tuep_rechteck;
    liste.addline(r);
    tpolygon_mincad p;
    p.pyg.add(12, 3);
    p.pyg.add(14, 9);
    p.pyg.add(16, 3);
    liste.addpolygon(p);
    tbezier_mincad b;
    // Again four x values and then four y values, so the curve runs through the points (40, 0),
    // (45, 5), (50, 5) and (55, 0).
    b.xy = {40, 45, 50, 55, 0, 5, 5, 0};
    liste.addbezier(b);
    ttexte_mincad t;
    t.x1 = 11;
    t.y1 = 1;
    t.s_s_t = QStringLiteral("x");
    liste.addtext(t); // a text is never a snap point
    const struct {
        double x, y, radius;
        bool gefunden;
        double sx, sy;
    } faelle[] = {
        {11, 1, 3, true, 10, 0},    // line end
        {12, 2, 3, true, 12, 3},    // polygon point nearer than the line end
        {21, 9, 3, true, 20, 10},   // rectangle corner (x1, y2)
        {29, 1, 3, true, 30, 0},    // rectangle corner (x2, y1)
        {25, 5, 3, false, 0, 0},    // middle of the rectangle: nothing within 3
        {44, 4, 3, true, 45, 5},    // curve point 1
        {13, 0, 3.5, true, 10, 0},  // line end 3 away beats the polygon point sqrt(10) away
        {10, -3, 3, false, 0, 0},   // exactly 3 from the line end: not less than the radius
    };
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const auto& f = faelle[i];
        // xn, yn and abstd are shared by all objects of one case. Each hit shrinks abstd to the
        // distance found, so a later object only wins when it is nearer, and the order of the list
        // doesn't decide the result.
        double xn = -1, yn = -1, abstd = f.radius;
        bool gefunden = false;
        // The operator |= has no short circuit, so each object is asked even after a hit. Stopping
        // at the first one would give the line end (10, 0) in the second case, at distance 2.83,
        // instead of the polygon point (12, 3) at distance 1.
        for (qint32 k = 0; k < liste.count(); ++k)
            gefunden |= liste.get(k)->linienendenfinden(xn, yn, abstd, f.x, f.y, 1, 1, kAlle);
        EXPECT_EQ(gefunden, f.gefunden) << "case " << i;
        // Coordinates are compared only when a hit was expected and made; otherwise the failed
        // check above would be followed by misleading ones.
        if (f.gefunden && gefunden) {
            EXPECT_EQ(xn, f.sx) << "case " << i;
            EXPECT_EQ(yn, f.sy) << "case " << i;
        }
    }
    // Hidden layers take no part.
    liste.get(0)->ebene = 2;
    double xn = -1, yn = -1, abstd = 3;
    // The object lies on layer 2 and the call asks for layer 1, although the line end is only 1.41
    // away from the click.
    EXPECT_FALSE(liste.get(0)->linienendenfinden(xn, yn, abstd, 11, 1, 1, 1, 1));
    auswahlebene = 1;
    // Here the call itself names no layer, and the global choice of layer 1 excludes the object
    // instead.
    EXPECT_FALSE(liste.get(0)->linienendenfinden(xn, yn, abstd, 11, 1, 1, 1, kAlle));
}

// ---------------------------------------------------------------------------
// Equality

TEST_F(CadTrefferPruefung, EqualityCountsWhatTheDialogsChange)
{
    // Each case changes a single field of one of two fresh objects. gleich states whether they
    // still count as equal afterwards; lambdas without captures convert to the plain function
    // pointer.
    struct Fall {
        const char* name;
        tcollecart art;
        void (*aendern)(tobjekt_mincad&);
        bool gleich;
    };
    // Where the last value is true, the comparison passes over the field: the polygon's outline
    // width, three widths and lengths of the curve, and the diagram's regression. Two objects
    // differing only there count as equal, so other tests must check such a field on its own.
    // Coordinates are compared without tolerance, as the change by 1e-12 shows.
    const Fall faelle[] = {
        {"line tuep", tcollecart::cl_linie_, [](tobjekt_mincad& o) { o.linie->tuep = 3; }, false},
        {"line colour", tcollecart::cl_linie_, [](tobjekt_mincad& o) { o.linie->myrgb.g = 1; }, false},
        {"line dash", tcollecart::cl_linie_, [](tobjekt_mincad& o) { o.linie->strichellaenge = 2; }, false},
        {"line x1 tiny", tcollecart::cl_linie_, [](tobjekt_mincad& o) { o.linie->x1 = 1e-12; }, false},
        {"line rmag", tcollecart::cl_linie_, [](tobjekt_mincad& o) { o.linie->rmag = 7; }, false},
        {"text font slot", tcollecart::cl_text_, [](tobjekt_mincad& o) { o.texte->chsetnr = 2; }, false},
        {"text case", tcollecart::cl_text_, [](tobjekt_mincad& o) { o.texte->s_s_t = QStringLiteral("A"); }, false},
        {"text bits", tcollecart::cl_text_, [](tobjekt_mincad& o) { o.texte->mytbits1 = 4; }, false},
        {"text angle", tcollecart::cl_text_, [](tobjekt_mincad& o) { o.texte->wink = 0.5f; }, false},
        {"text blue", tcollecart::cl_text_, [](tobjekt_mincad& o) { o.texte->bl = 9; }, false},
        {"polygon outline width", tcollecart::cl_poly_,
         [](tobjekt_mincad& o) { o.polyg->myumrisstift.penwidth = 3; }, true},
        {"polygon outline colour", tcollecart::cl_poly_, [](tobjekt_mincad& o) { o.polyg->myumrisstift.r = 3; }, false},
        {"polygon hatch colour", tcollecart::cl_poly_, [](tobjekt_mincad& o) { o.polyg->myschraffstift.b = 3; }, false},
        {"polygon dash length", tcollecart::cl_poly_, [](tobjekt_mincad& o) { o.polyg->rahmlstrich = 1; }, false},
        {"polygon closed", tcollecart::cl_poly_, [](tobjekt_mincad& o) { o.polyg->schliessen = 6; }, false},
        {"polygon hatch angle", tcollecart::cl_poly_,
         [](tobjekt_mincad& o) { o.polyg->schraffstrichelung.neig = 30; }, false},
        {"polygon hatch offset", tcollecart::cl_poly_,
         [](tobjekt_mincad& o) { o.polyg->schraffstrichelung.dabstd = 1; }, false},
        {"polygon character", tcollecart::cl_poly_, [](tobjekt_mincad& o) { o.polyg->mychar = u'+'; }, false},
        {"curve dash length", tcollecart::cl_bezier_, [](tobjekt_mincad& o) { o.bezier->strichellaenge = 1; }, true},
        {"curve outline width", tcollecart::cl_bezier_,
         [](tobjekt_mincad& o) { o.bezier->myumrisstift.penwidth = 2; }, true},
        {"curve hatch width", tcollecart::cl_bezier_,
         [](tobjekt_mincad& o) { o.bezier->myschraffstift.penwidth = 2; }, true},
        {"curve steps", tcollecart::cl_bezier_, [](tobjekt_mincad& o) { o.bezier->anzahlpunkte = 30; }, false},
        {"curve form", tcollecart::cl_bezier_, [](tobjekt_mincad& o) { o.bezier->bezarty = 1; }, false},
        {"curve last y", tcollecart::cl_bezier_, [](tobjekt_mincad& o) { o.bezier->xy[7] = 1; }, false},
        {"curve arrows", tcollecart::cl_bezier_, [](tobjekt_mincad& o) { o.bezier->artstrichel = 6; }, false},
        {"curve hatch style", tcollecart::cl_bezier_,
         [](tobjekt_mincad& o) { o.bezier->schraffstrichelung.abstd = 2; }, false},
        {"curve fill colour", tcollecart::cl_bezier_, [](tobjekt_mincad& o) { o.bezier->fuellfarbe.r = 1; }, false},
        {"table width", tcollecart::cl_tabelle_, [](tobjekt_mincad& o) { o.tabelle->breiten[7] = 1; }, false},
        {"table scratch row", tcollecart::cl_tabelle_,
         [](tobjekt_mincad& o) { o.tabelle->tmptabzeile.wert[0] = QStringLiteral("x"); }, false},
        {"table style", tcollecart::cl_tabelle_, [](tobjekt_mincad& o) { o.tabelle->a.rcbez.r = 1; }, false},
        {"diagram last value", tcollecart::cl_diagramm_,
         [](tobjekt_mincad& o) { o.diagramm->mwx[kMaxDiagrammwerte] = 1; }, false},
        {"diagram y name", tcollecart::cl_diagramm_,
         [](tobjekt_mincad& o) { o.diagramm->ymessname = QStringLiteral("y"); }, false},
        {"diagram regression", tcollecart::cl_diagramm_, [](tobjekt_mincad& o) { o.diagramm->korrel = 0.5; }, true},
    };
    for (const Fall& f : faelle) {
        auto a = neu(f.art);
        auto b = neu(f.art);
        // Two fresh objects must be equal first. If a default were left unset, a case expecting a
        // difference could pass for the wrong reason.
        ASSERT_TRUE(objektesindgleich(*a, *b)) << f.name;
        f.aendern(*b);
        EXPECT_EQ(objektesindgleich(*a, *b), f.gleich) << f.name;
        // The comparison is run in both directions, so a field looked at from one side only would
        // be noticed.
        EXPECT_EQ(objektesindgleich(*b, *a), f.gleich) << f.name;
    }
    // The same values in other kinds are never the same object.
    auto r = form(0, 0, 1, 1, tuep_rechteck);
    auto s = form(0, 0, 1, 1, tuep_linie);
    // The coordinates and the record are identical and only tuep differs, which is enough to make
    // them different objects.
    EXPECT_FALSE(objektesindgleich(*r, *s));
    auto p = neu(tcollecart::cl_poly_);
    auto b = neu(tcollecart::cl_bezier_);
    EXPECT_FALSE(objektesindgleich(*p, *b));

    // Pictures: file name, position and size.
    TObjektliste liste;
    ASSERT_GE(liste.addbitmap(), 0);
    ASSERT_GE(liste.addbitmap(), 0);
    // References are taken after both pictures have been added, each going through the object's
    // own pointer to its picture.
    tbittmap& b1 = *liste.get(0)->bittmapp;
    tbittmap& b2 = *liste.get(1)->bittmapp;
    b1.setzedateiname(QStringLiteral("/tmp/a.png"));
    b2.setzedateiname(QStringLiteral("/tmp/a.png"));
    EXPECT_TRUE(objektesindgleich(*liste.get(0), *liste.get(1)));
    b2.rh = b1.rh + 1;
    EXPECT_FALSE(objektesindgleich(*liste.get(0), *liste.get(1)));
    // The height is put back first, so that the file name is the only difference left in the last
    // check.
    b2.rh = b1.rh;
    b2.setzedateiname(QStringLiteral("/tmp/b.png"));
    EXPECT_FALSE(objektesindgleich(*liste.get(0), *liste.get(1)));
}

// ---------------------------------------------------------------------------
// Object list

TEST_F(CadTrefferPruefung, ListCopiesRecordsAndNumbersPastTheEnds)
{
    TObjektliste l;
    // Fields get distinct or non-default values throughout, so that a field forgotten or swapped
    // while copying shows up in the comparisons below.
    tpolygon_mincad p;
    p.pyg.add(1, 2);
    p.pyg.add(3, 4);
    p.pyg.add(5, 0);
    p.fuellfarbe = {1, 2, 3};
    p.myumrisstift = {0.7f, 4, 5, 6, 0};
    p.myschraffstift = {0.3f, 7, 8, 9, 0};
    p.rahmartst = 2;
    p.rahmlstrich = 2.5f;
    p.fuellen = 5;
    p.schraffieren = 4;
    p.symbolnr = 2;
    p.mychar = u'#';
    p.rmag = 4.5f;
    p.mitumriss = 6;
    p.schliessen = 6;
    p.schraffstrichelung = {2, 60, 1.5f, 3.0, 0.25};
    const qint32 i = l.addpolygon(p);
    ASSERT_EQ(i, 0);
    // The list holds its own copy.
    p.pyg.setzexwert(1, 99);
    // One change goes into the point list and one into a plain field: a copy that shared its
    // points with the original would still have the right colour but would show x = 99.
    p.fuellfarbe.r = 99;
    const tpolygon_mincad& q = *l.get(i)->polyg;
    ASSERT_EQ(q.pyg.getanz(), 3);
    EXPECT_EQ(q.pyg.getxwert(1), 1);
    EXPECT_EQ(q.pyg.getywert(3), 0);
    EXPECT_EQ(q.fuellfarbe, (rcolor_ext{1, 2, 3}));
    EXPECT_EQ(q.myumrisstift.penwidth, 0.7f);
    EXPECT_EQ(q.myumrisstift.b, 6);
    EXPECT_EQ(q.myschraffstift.penwidth, 0.3f);
    EXPECT_EQ(q.myschraffstift.r, 7);
    EXPECT_EQ(q.rahmartst, 2);
    EXPECT_EQ(q.rahmlstrich, 2.5f);
    EXPECT_EQ(q.fuellen, 5);
    EXPECT_EQ(q.schraffieren, 4);
    EXPECT_EQ(q.symbolnr, 2);
    EXPECT_EQ(q.mychar, QChar(u'#'));
    EXPECT_EQ(q.rmag, 4.5f);
    EXPECT_EQ(q.mitumriss, 6);
    EXPECT_EQ(q.schliessen, 6);
    EXPECT_EQ(q.schraffstrichelung.neig, 60);
    EXPECT_EQ(q.schraffstrichelung.dabstd, 0.25);

    ttexte_mincad t;
    t.s_s_t = QStringLiteral("B1");
    l.addtext(t);
    tbezier_mincad b;
    b.xy = {1, 2, 3, 4, 5, 6, 7, 8};
    b.strichellaenge = 9;
    l.addbezier(b);
    ASSERT_GE(l.addbitmap(), 0);
    l.addline(linie(0, 0, 1, 1, 0));
    ASSERT_GE(l.addbitmap(), 0);
    EXPECT_EQ(l.get(1)->texte->s_s_t, QStringLiteral("B1"));
    EXPECT_EQ(l.get(2)->bezier->xy[7], 8);
    EXPECT_EQ(l.get(2)->bezier->strichellaenge, 9);
    EXPECT_EQ(l.getbitmapcount(), 2);
    EXPECT_EQ(l.getpolygoncount(), 1);
    EXPECT_EQ(l.getbeziercount(), 1);
    EXPECT_EQ(l.gettextcount(), 1);

    // Positions 1..6: polygon, text, curve, picture, line, picture.
    const auto bild = tcollecart::cl_bitmap_;
    // getnummer turns a position into a running number within one kind: up to position 6 there are
    // two pictures, so the last one is number 2. These positions count from 1, while get() counts
    // from 0.
    EXPECT_EQ(l.getnummer(6, bild), 2);
    EXPECT_EQ(l.getnummer(0, bild), 0);
    EXPECT_EQ(l.getnextnummer(4, bild), 6);
    EXPECT_EQ(l.getnextnummer(6, bild), 0);
    // 0 means "none" as a result and is no valid start either. It isn't read as "before the
    // first", although pictures follow; getfirstnummer serves that purpose.
    EXPECT_EQ(l.getnextnummer(0, bild), 0);
    EXPECT_EQ(l.getnextnummer(-2, bild), 0);
    EXPECT_EQ(l.getprevnummer(6, bild), 4);
    // Position 7 lies past the end of six objects and gives 0, not the last picture.
    EXPECT_EQ(l.getprevnummer(7, bild), 0);
    EXPECT_EQ(l.getprevnummer(4, bild), 0);
    EXPECT_EQ(l.getprevnummer(0, bild), 0);
    // Index 3 is position 4, the first picture. Deleted objects keep their place in the list but
    // are passed over in numbering and searching, so the picture at 6 becomes both first and
    // number 1.
    l.get(3)->geloescht = true;
    EXPECT_EQ(l.getnummer(6, bild), 1);
    EXPECT_EQ(l.getfirstnummer(bild), 6);
    EXPECT_EQ(l.getprevnummer(6, bild), 0);
    EXPECT_EQ(l.getfirstnummer(tcollecart::cl_tabelle_), 0);
    EXPECT_EQ(l.getlastnummer(tcollecart::cl_tabelle_), 0);

    // Dropping the pictures keeps the rest in order, deleted or not.
    tobjekt_mincad* linieobj = l.get(4);
    l.deletebitmaps();
    ASSERT_EQ(l.count(), 4);
    EXPECT_EQ(l.get(3), linieobj);
    EXPECT_EQ(l.getbitmapcount(), 0);
    // remove returns the index at which the object stood. The list now holds polygon, text and
    // curve.
    EXPECT_EQ(l.remove(linieobj), 3);
    EXPECT_EQ(l.count(), 3);
    // The object at index 2 goes to the front and the ones before it move up by one: polygon,
    // text, curve become curve, polygon, text. It is a shift, not an exchange with the first
    // object.
    l.swapnachhinten(2);
    EXPECT_TRUE(l.get(0)->istbezier());
    EXPECT_TRUE(l.get(1)->istpolygon());
    l.Clear();
    EXPECT_EQ(l.count(), 0);
    // On an empty list index 0 doesn't exist, and both calls must do nothing.
    l.swapnachhinten(0);
    l.swapnachvorne(0);
    EXPECT_EQ(l.count(), 0);
}

// ---------------------------------------------------------------------------
// Symbol list

TEST_F(CadTrefferPruefung, SymbolFilesOfBothVersionsAndNamesLookedUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Returns the full path of the file written. The QFile closes when the lambda ends, so the
    // content is complete on disk before lesen opens it.
    auto schreibe = [&](const QString& name, const QByteArray& inhalt) {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    };
    // Header, number of symbols, and then for each one its name, its size, its number of strokes
    // and one line of four coordinates per stroke. The third name contains a blank and a digit, so
    // a name must be read as a whole line.
    const QString v1 = schreibe(QStringLiteral("v1.syb"), "Symbol V. 1\n"
                                                          "3\n"
                                                          "Welle\n"
                                                          "20 10\n"
                                                          "2\n"
                                                          "0 0 10 10\n"
                                                          "10 10 20 0\n"
                                                          "Punkt\n"
                                                          "1 1\n"
                                                          "1\n"
                                                          "0 0 1 1\n"
                                                          "Welle 2\n"
                                                          "30 5\n"
                                                          "3\n"
                                                          "0 0 10 5\n"
                                                          "10 5 20 0\n"
                                                          "-3 4 30 -5\n");
    TSymbolliste s;
    ASSERT_TRUE(s.lesen(v1));
    ASSERT_EQ(s.count(), 3);
    EXPECT_EQ(s.get(0).name, QStringLiteral("Welle"));
    EXPECT_EQ(s.get(0).sym.xra, 20);
    EXPECT_EQ(s.get(0).sym.yra, 10);
    EXPECT_EQ(s.get(0).sym.anzs, 2);
    // Strokes are stored from index 1: x1[2] belongs to the second stroke, 10 10 20 0. The symbols
    // themselves are fetched from index 0.
    EXPECT_EQ(s.get(0).sym.x1[2], 10);
    EXPECT_EQ(s.get(0).sym.y1[2], 10);
    EXPECT_EQ(s.get(0).sym.x2[2], 20);
    EXPECT_EQ(s.get(0).sym.y2[2], 0);
    EXPECT_EQ(s.get(2).name, QStringLiteral("Welle 2"));
    EXPECT_EQ(s.get(2).sym.anzs, 3);
    EXPECT_EQ(s.get(2).sym.x1[3], -3);
    EXPECT_EQ(s.get(2).sym.y2[3], -5);
    // suche answers with a position from 1 and keeps 0 for "not found", so its result is one
    // higher than the index for get().
    EXPECT_EQ(s.suche(QStringLiteral("Punkt")), 2);
    EXPECT_EQ(s.suche(QStringLiteral("Welle 2")), 3);
    // The exact name wins although another entry begins with the same word.
    EXPECT_EQ(s.suche(QStringLiteral("Welle")), 1);
    // Blanks around a name count only where no name matches exactly.
    EXPECT_EQ(s.suche(QStringLiteral("Welle ")), 1);
    EXPECT_EQ(s.suche(QStringLiteral(" Welle 2 ")), 3);
    // A search text of blanks only is empty once trimmed and must not match.
    EXPECT_EQ(s.suche(QStringLiteral("  ")), 0);
    EXPECT_EQ(s.suche(QStringLiteral("Sand")), 0);
    EXPECT_EQ(s.suche(QString()), 0);

    // Version 2 reads alike and replaces the list.
    const QString v2 = schreibe(QStringLiteral("v2.syb"), "Symbol V. 2\n1\nSand\n4 4\n1\n0 0 4 4\n");
    ASSERT_TRUE(s.lesen(v2));
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.suche(QStringLiteral("Sand")), 1);
    EXPECT_EQ(s.suche(QStringLiteral("Welle")), 0);

    // Another header, or no file at all: the list stays as it was.
    const QString v3 = schreibe(QStringLiteral("v3.syb"), "Symbol V. 3\n1\nKies\n4 4\n1\n0 0 4 4\n");
    // The content behind the header is well formed, so the refusal comes from the header alone,
    // and it must come before the old list is given up.
    EXPECT_FALSE(s.lesen(v3));
    EXPECT_FALSE(s.lesen(dir.filePath(QStringLiteral("fehlt.syb"))));
    const QString leer = schreibe(QStringLiteral("leer.syb"), "");
    EXPECT_FALSE(s.lesen(leer));
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.get(0).name, QStringLiteral("Sand"));
}

// ---------------------------------------------------------------------------
// Clipboard values of texts, polygons, curves and diagrams

TEST_F(CadTrefferPruefung, ClipboardValuesOfATextInTheirOrderAndPastedWithOffset)
{
    // A character outside ASCII and inner blanks test that the string passes through the clipboard
    // values unchanged.
    auto t = text(QStringLiteral("\u00c4 Bohrung 1"), 12.5, -3, 30);
    t->texte->mytbits1 = 2 | 4;
    t->texte->gross = 4.5f;
    t->texte->ro = 1;
    t->texte->gr = 2;
    t->texte->bl = 3;
    t->texte->chsetnr = 7;
    const QStringList z = werte(*t);
    // Ten fields and the string itself as the last entry. Real numbers are written with nine
    // decimals, whole numbers without any; the fourth value 6 is the combined bits 2 | 4.
    ASSERT_EQ(z.size(), 11);
    EXPECT_EQ(z.mid(0, 10), (QStringList{"2", "12.500000000", "-3.000000000", "6", "4.500000000", "30.000000000",
                                         "1", "2", "3", "7"}));
    TObjektliste liste;
    ASSERT_TRUE(lies(liste, z, 10, 5));
    const ttexte_mincad& n = *liste.get(0)->texte;
    // Texts are moved by the paste itself: 12.5 + 10 = 22.5 and -3 + 5 = 2. Polygons, curves and
    // diagrams are not, so their tests expect the old coordinates.
    EXPECT_EQ(n.x1, 22.5);
    EXPECT_EQ(n.y1, 2);
    EXPECT_EQ(n.s_s_t, QStringLiteral("\u00c4 Bohrung 1"));
    EXPECT_EQ(n.chsetnr, 7);
    EXPECT_EQ(n.mytbits1, 6);
    EXPECT_FLOAT_EQ(n.wink, 30);
    // A text of blanks keeps its blanks.
    auto b = text(QStringLiteral("  "), 0, 0, 0);
    TObjektliste l2;
    ASSERT_TRUE(lies(l2, werte(*b)));
    EXPECT_EQ(l2.get(0)->texte->s_s_t, QStringLiteral("  "));
}

TEST_F(CadTrefferPruefung, ClipboardValuesOfAPolygonInTheirOrder)
{
    auto p = polygon({{1, 2}, {3.25, -4}});
    // Each group gets its own run of numbers, so a swap of two neighbouring values in the output
    // can be told from the listing.
    tpolygon_mincad& q = *p->polyg;
    q.fuellfarbe = {10, 20, 30};
    q.myschraffstift = {0.25f, 40, 50, 60, 0};
    q.myumrisstift = {0.5f, 70, 80, 90, 0};
    q.rahmartst = 2;
    q.rahmlstrich = 1.5f;
    q.fuellen = 5;
    q.schliessen = 6;
    q.mitumriss = 5;
    q.schraffieren = 3;
    q.symbolnr = 2;
    q.rmag = 2.5f;
    q.schraffstrichelung = {1, 30, 2.0f, 4.0, 0.5};
    const QStringList z = werte(*p);
    // 19 leading values, the hatching character, the magnitude, five hatch values, the point count
    // and two numbers for each of the two points: 19 + 1 + 1 + 5 + 1 + 4 = 31. The format can't
    // change without breaking the reading side.
    ASSERT_EQ(z.size(), 31);
    const QStringList vorn{"4",   "10", "20", "30", "40", "50", "60", "0.250000000", "70", "80",
                           "90",  "0.500000000", "2", "1.500000000", "5", "6", "5", "3", "2"};
    EXPECT_EQ(z.mid(0, 19), vorn);
    // z[19] is the hatching character.
    EXPECT_EQ(z.mid(20), (QStringList{"2.500000000", "1", "30", "2.000000000", "4.000000000", "0.500000000", "2",
                                      "1.000000000", "2.000000000", "3.250000000", "-4.000000000"}));
    // Pasted with an offset the points stay: the owner moves them afterwards.
    TObjektliste liste;
    ASSERT_TRUE(lies(liste, z, 10, 5));
    EXPECT_TRUE(objektesindgleich(*p, *liste.get(0)));
    EXPECT_EQ(liste.get(0)->polyg->pyg.getxwert(1), 1);
}

TEST_F(CadTrefferPruefung, ClipboardValuesOfACurveInTheirOrder)
{
    auto b = bogen();
    tbezier_mincad& q = *b->bezier;
    q.myumrisstift = {0.5f, 1, 2, 3, 0};
    q.anzahlpunkte = 30;
    q.bezarty = 1;
    q.rmag = 2.5f;
    q.fuellfarbe = {4, 5, 6};
    q.fuellen = 5;
    q.mitumriss = 6;
    q.bezschraffieren = 2;
    q.symbolnr = 3;
    q.schliessen = 5;
    q.schraffstrichelung = {1, 30, 2.0f, 4.0, 0.5};
    q.myschraffstift = {0.25f, 7, 8, 9, 0};
    q.artstrichel = 5;
    q.strichellaenge = 3.5f;
    const QStringList z = werte(*b);
    ASSERT_EQ(z.size(), 36);
    // z[7] is appended to the expected list from the output itself, so this comparison leaves its
    // value open and checks the seven before it.
    EXPECT_EQ(z.mid(0, 8), (QStringList{"5", "1", "2", "3", "0.500000000", "30", "1"}) << z[7]);
    // The last eight values are the points as x, y pairs, (0, 0), (0, 100), (100, 100), (100, 0),
    // although xy holds all x values first. Writing and reading have to rearrange them in the same
    // way.
    EXPECT_EQ(z.mid(8), (QStringList{"2.500000000", "4", "5", "6", "5", "6", "2", "3", "5", "1", "30", "2.000000000",
                                     "4.000000000", "0.500000000", "7", "8", "9", "0.250000000", "5", "3.500000000",
                                     "0.000000000", "0.000000000", "0.000000000", "100.000000000", "100.000000000",
                                     "100.000000000", "100.000000000", "0.000000000"}));
    TObjektliste liste;
    ASSERT_TRUE(lies(liste, z, 10, 5));
    EXPECT_TRUE(objektesindgleich(*b, *liste.get(0)));
    // Checked separately because the object comparison above passes over the dash length.
    EXPECT_EQ(liste.get(0)->bezier->strichellaenge, 3.5f);
    EXPECT_EQ(liste.get(0)->bezier->xy[2], 100); // not moved by the offset
}

TEST_F(CadTrefferPruefung, ClipboardDiagramTakesTheSecondDepthStep)
{
    auto d = neu(tcollecart::cl_diagramm_);
    d->diagramm->myname = QStringLiteral("SPT");
    d->diagramm->links = 5;
    d->diagramm->oben = 90;
    d->diagramm->dtiefe = 2;
    // Value pairs are stored from index 1, with the depth in mwy and the measured value in mwx.
    d->diagramm->anzwerte = 2;
    d->diagramm->mwy[1] = 1.5;
    d->diagramm->mwx[1] = 12;
    d->diagramm->mwy[2] = 3;
    d->diagramm->mwx[2] = 20;
    QStringList z = werte(*d);
    // kind, two names, then links, oben, dtiefe, breite, tiefe, dtiefe.
    ASSERT_GT(z.size(), 9);
    EXPECT_EQ(z[0], QStringLiteral("8"));
    EXPECT_EQ(z[1], QStringLiteral("SPT"));
    EXPECT_EQ(z[3], QStringLiteral("5.000000000"));
    EXPECT_EQ(z[4], QStringLiteral("90.000000000"));
    EXPECT_EQ(z[5], QStringLiteral("2.000000000"));
    EXPECT_EQ(z[8], QStringLiteral("2.000000000"));
    // The last four lines are the two value pairs.
    EXPECT_EQ(z.mid(z.size() - 5), (QStringList{"2", "1.500000000", "12.000000000", "3.000000000", "20.000000000"}));
    // dtiefe is written twice, at index 5 and index 8. Setting them apart shows which one counts:
    // a 7 in the first place is read over and the result stays 2, a 7 in the second place is
    // taken.
    z[5] = QStringLiteral("7.000000000");
    TObjektliste liste;
    ASSERT_TRUE(lies(liste, z, 10, 5));
    const tucollecmesswert& n = *liste.get(0)->diagramm;
    EXPECT_EQ(n.dtiefe, 2);
    EXPECT_EQ(n.links, 5); // not moved by the offset
    EXPECT_EQ(n.anzwerte, 2);
    EXPECT_EQ(n.mwx[2], 20);
    z[5] = QStringLiteral("2.000000000");
    z[8] = QStringLiteral("7.000000000");
    TObjektliste l2;
    ASSERT_TRUE(lies(l2, z));
    EXPECT_EQ(l2.get(0)->diagramm->dtiefe, 7);
}

TEST_F(CadTrefferPruefung, DamagedClipboardValuesOfPolygonsAndCurves)
{
    // A polygon whose point count claims more points than follow is refused.
    auto p = polygon({{1, 2}, {3, 4}, {5, 6}});
    QStringList z = werte(*p);
    // Three points make six coordinates, and the count stands just before them: 7 from the end.
    const qsizetype anz = z.size() - 7; // the count line before the three points
    ASSERT_EQ(z[anz], QStringLiteral("3"));
    // Four points need eight coordinates and only six follow, so reading runs out in the middle.
    z[anz] = QStringLiteral("4");
    TObjektliste liste;
    EXPECT_FALSE(lies(liste, z));
    // The object stays in the list after the failure, but without the points that could still be
    // read: no partial polygon is left.
    EXPECT_EQ(liste.get(0)->polyg->pyg.getanz(), 0);
    // A count that is no number is no count.
    z[anz] = QStringLiteral("drei");
    TObjektliste l2;
    EXPECT_FALSE(lies(l2, z)) << "points made: " << l2.get(0)->polyg->pyg.getanz();
    // A text whose number fields hold words reads them as 0, the rest intact.
    auto t = text(QStringLiteral("abc"), 5, 6, 0);
    QStringList zt = werte(*t);
    zt[1] = QStringLiteral("fuenf");
    TObjektliste l3;
    // Both outcomes are accepted, refusing the text or reading it. If it is read, the bad field
    // must become 0 and the fields after it must not slip.
    if (lies(l3, zt)) {
        EXPECT_EQ(l3.get(0)->texte->x1, 0);
        EXPECT_EQ(l3.get(0)->texte->y1, 6);
        EXPECT_EQ(l3.get(0)->texte->s_s_t, QStringLiteral("abc"));
    }
}

// ---------------------------------------------------------------------------
// In the editor: the delete key takes the line under the cursor, in the plain
// and in the mirrored view alike.

namespace
{

using fenstermaus::kFenster;

// Fixture for tests that need the whole editor with its window, keyboard and dialogs, instead of
// single objects.
class CadTrefferPruefungEditor : public fenstermaus::FensterMausTest
{
  protected:
    // The editor pointer can only be fetched here, since mincad is filled in by the time this hook
    // is called.
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        e = mincad;
    }
    void TearDown() override
    {
        baugruberechts = 0;
        FensterMausTest::TearDown();
    }
    /// The window pixel whose drawing point lies nearest to (x, y).
    std::pair<int, int> pixel(double x, double y) const
    {
        int bx = 0, by = 0;
        // Tries every pixel instead of inverting the scale, so it works unchanged when the view is
        // mirrored. The axes are searched independently, starting from pixel 0, and on a tie the
        // lower pixel stays.
        for (int p = 1; p < kFenster; ++p) {
            if (std::abs(e->pixelzurealx(p) - x) < std::abs(e->pixelzurealx(bx) - x))
                bx = p;
            if (std::abs(e->pixelzurealy(p) - y) < std::abs(e->pixelzurealy(by) - y))
                by = p;
        }
        return {bx, by};
    }
    // Borrowed from the global mincad; the fixture doesn't delete it.
    tmincad* e = nullptr;
};

} // namespace

TEST_F(CadTrefferPruefungEditor, DeleteKeyHitsTheLineUnderTheCursorInEitherOrientation)
{
    using M = platform::ClientWindow::MouseEvent;
    for (bool gespiegelt : {false, true}) {
        SCOPED_TRACE(gespiegelt ? "mirrored" : "plain");
        e->nullsetzen();
        abbilden(gespiegelt);
        knopf(110);
        abbilden(gespiegelt);
        hclientfenster->sendMouse(M::Move, 100, 100);
        int cx = 0, cy = 0;
        // The cursor position is read back instead of assuming 100, 100, so the drawing point
        // below belongs to the place the delete key will use.
        hclientfenster->cursorPos(cx, cy);
        const double x = e->pixelzurealx(cx), y = e->pixelzurealy(cy);
        // Makes sure the view really has the orientation wanted; otherwise the mirrored round
        // could quietly repeat the plain one.
        EXPECT_EQ(baugruberechts != 0, gespiegelt);
        // A line through the cursor each way, one far off.
        const qint32 waagrecht = linie(x - 30, y, x + 30, y);
        const qint32 weg = linie(x + 40, y + 40, x + 60, y + 40);
        hclientfenster->sendKeyDown(platform::VK_DELETE);
        EXPECT_TRUE(objekt(waagrecht).geloescht) << "cursor at " << x << ", " << y;
        // Added only after the previous line has been deleted, so one object at a time lies under
        // the cursor and there is no doubt which one the key should take.
        const qint32 senkrecht = linie(x, y - 30, x, y + 30);
        abbilden(gespiegelt);
        hclientfenster->sendKeyDown(platform::VK_DELETE);
        EXPECT_TRUE(objekt(senkrecht).geloescht) << "cursor at " << x << ", " << y;
        const qint32 schraeg = linie(x - 20, y - 20, x + 20, y + 20);
        abbilden(gespiegelt);
        hclientfenster->sendKeyDown(platform::VK_DELETE);
        EXPECT_TRUE(objekt(schraeg).geloescht) << "cursor at " << x << ", " << y;
        // The distant line must have survived all three key presses.
        EXPECT_FALSE(objekt(weg).geloescht);
        // A rectangle is hit inside, as in the plain view.
        const qint32 r = linie(x - 10, y - 10, x + 10, y + 10);
        // Changed after creation, as linie() makes plain lines. The cursor is then in the centre,
        // 10 units from each side, so only a hit on the area can delete it.
        objekt(r).linie->tuep = tuep_rechteck;
        abbilden(gespiegelt);
        hclientfenster->sendKeyDown(platform::VK_DELETE);
        EXPECT_TRUE(objekt(r).geloescht) << "cursor at " << x << ", " << y;
    }
}

TEST_F(CadTrefferPruefungEditor, PastingAPolygonWhosePointCountIsNoNumberMakesNoEmptyPolygon)
{
    e->nullsetzen();
    abbilden(false);
    tpolygon_mincad p;
    p.pyg.add(10, 10);
    p.pyg.add(60, 10);
    p.pyg.add(35, 50);
    const qint32 i = e->CObjektliste.addpolygon(p);
    auswaehlen({i});
    // Saves the selection through the editor itself, so the strings altered below have the true
    // form of a full clipboard, closing line included.
    ASSERT_TRUE(e->klemmbrettspeichern(false));
    QStringList z = mincadklemmbrett.zeichenketten;
    // ... count, three points, the closing 0.
    const qsizetype anz = z.size() - 8;
    // Confirms that index anz really holds the point count. If the format moved, the test would
    // otherwise damage some other value and prove nothing.
    ASSERT_EQ(z[anz].trimmed(), QStringLiteral("3"));
    ASSERT_EQ(z.last().trimmed(), QStringLiteral("0"));
    z[anz] = QStringLiteral("drei");
    tklemmbrett ck;
    ck.zeichenketten = z;
    // The damaged strings replace what the editor stored, and klemmbrettladen reads them from
    // there.
    ASSERT_TRUE(ck.schreiben(false));
    // Objects from this index on are the ones the paste has added.
    const qint32 vorher = e->CObjektliste.count();
    // Answers are queued in advance for up to three messages, as the paste may report the damage.
    // Those left over are cleared afterwards so they can't answer a later dialog.
    Protokoll prot;
    for (int k = 0; k < 3; ++k)
        antworten(&prot, QString());
    e->klemmbrettladen();
    platform::clearResponders();
    // Whatever came in is the polygon whole; never an empty polygon or the
    // point values read as further objects.
    for (qint32 k = vorher; k < e->CObjektliste.count(); ++k) {
        const tobjekt_mincad& o = *e->CObjektliste.get(k);
        if (o.geloescht)
            continue;
        ASSERT_TRUE(o.istpolygon()) << "object of kind " << int(o.art) << " pasted";
        EXPECT_EQ(o.polyg->pyg.getanz(), 3);
    }
}

TEST_F(CadTrefferPruefungEditor, ChoosingAnotherSymbolFileReplacesTheListOnlyWhenItIsOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto schreibe = [&](const QString& name, const QByteArray& inhalt) {
        const QString pfad = dir.filePath(name);
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(inhalt);
        return pfad;
    };
    const QString erste = schreibe(QStringLiteral("erste.syb"), "Symbol V. 1\n1\nTon\n2 2\n1\n0 0 2 2\n");
    const QString zweite =
        schreibe(QStringLiteral("zweite.syb"), "Symbol V. 2\n2\nKies\n4 4\n1\n0 0 4 4\nSand\n3 3\n0\n");
    const QString fremd = schreibe(QStringLiteral("fremd.syb"), "Symbole\n1\nMoor\n4 4\n1\n0 0 4 4\n");
    TSymbolliste s;
    ASSERT_TRUE(s.lesen(erste));
    // The file in use is set by hand, because the dialog takes its suggestion from these fields;
    // the check below expects the bare file name without the directory.
    s.dataname = s.datapfad = erste;

    Protokoll p;
    // Each dateiwahl call prepares the answer for the next dialog, so it must come before the
    // laodnew call it belongs to. An empty name stands for cancelling.
    dateiwahl(&p, QString()); // cancelled
    EXPECT_FALSE(s.laodnew());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].vorschlag, QStringLiteral("erste.syb")) << "the dialog starts from the file in use";
    // A file was chosen, but its first line is not a known header. The result is the same as for
    // cancelling: false, with the old list still in place.
    dateiwahl(&p, fremd); // no symbol file
    EXPECT_FALSE(s.laodnew());
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.suche(QStringLiteral("Ton")), 1);
    dateiwahl(&p, zweite);
    EXPECT_TRUE(s.laodnew());
    platform::clearResponders();
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.suche(QStringLiteral("Ton")), 0);
    // Position 2 in the search is index 1 in the list. This symbol has no strokes at all and must
    // still be read as a full entry.
    EXPECT_EQ(s.suche(QStringLiteral("Sand")), 2);
    EXPECT_EQ(s.get(1).sym.anzs, 0);
    EXPECT_EQ(s.get(0).sym.x2[1], 4);
}

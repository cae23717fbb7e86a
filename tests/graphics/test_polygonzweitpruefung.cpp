// The polygon object and its hatchings once more, from the user's side:
// queries on too few points, edits of single points, the shared hatching
// origin, the angle rule of rows, rows without the clip polygon, dashed
// hatchings, the random scatter after other random draws, an aborted
// hatching, picture tiles in erase mode, fills and outlines, and hatchings
// on the screen, on a printed page and in the binary plot file.
#include "kerneltest.h"

#include "graphics/bittmap.h"
#include "graphics/dateigeraete.h"
#include "graphics/kerneltext.h"
#include "graphics/schraff.h"
#include "graphics/schriften.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "graphics/zufall.h"
#include "base/dateidienste.h"
#include "platform/testsupport.h"

#include <QFile>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <numbers>
#include <set>
#include <thread>
#include <vector>

using kerneltest::KernelTest;
using kerneltest::kMm;
using kerneltest::mmraum;
using kerneltest::vieleck;

namespace
{

struct Strich {
    double x1, y1, x2, y2;
};

std::vector<Strich> striche(const QStringList& trace)
{
    std::vector<Strich> s;
    for (const QString& z : trace)
        if (z.startsWith(QLatin1String("line "))) {
            const QStringList f = z.split(QLatin1Char(' '));
            s.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
    return s;
}

int zeilenmit(const QStringList& trace, const QString& anfang)
{
    return int(std::count_if(trace.begin(), trace.end(), [&](const QString& z) { return z.startsWith(anfang); }));
}

/// A mark at the origin of its raster (one stroke of no length).
tschraffsymbol ursprungspunkt()
{
    tschraffsymbol s;
    s.anzs = 1;
    s.xra = 10;
    s.yra = 10;
    s.x1 = {0, 0};
    s.y1 = {0, 0};
    s.x2 = {0, 0};
    s.y2 = {0, 0};
    return s;
}

/// A mark in the middle of its raster.
tschraffsymbol mittelpunkt()
{
    tschraffsymbol s = ursprungspunkt();
    s.x1 = {0, 5};
    s.y1 = {0, 5};
    s.x2 = {0, 5};
    s.y2 = {0, 5};
    return s;
}

/// A cross over its whole raster.
tschraffsymbol kreuz()
{
    tschraffsymbol s;
    s.anzs = 2;
    s.xra = 10;
    s.yra = 10;
    s.x1 = {0, 0, 0};
    s.y1 = {0, 0, 10};
    s.x2 = {0, 10, 10};
    s.y2 = {0, 10, 0};
    return s;
}

/// Heights (in tenths of a millimetre) of the horizontal strokes.
std::set<long> hoehen(const QStringList& trace)
{
    std::set<long> h;
    for (const Strich& s : striche(trace))
        if (s.y1 == s.y2)
            h.insert(std::lround(s.y1 / kMm * 10));
    return h;
}

/// Whether some stroke end lies further than one device unit outside the
/// box (in millimetres).
bool ragthinaus(const QStringList& trace, double x1, double y1, double x2, double y2)
{
    for (const Strich& s : striche(trace))
        for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}})
            if (x < x1 * kMm - 1 || x > x2 * kMm + 1 || y < y1 * kMm - 1 || y > y2 * kMm + 1)
                return true;
    return false;
}

/// A polygon that keeps the inside pieces of myverbinde instead of drawing them.
class Stuecke : public tschraff
{
  public:
    std::vector<Strich> stuecke;
    void verbindeab(double x1, double y1, double x2, double y2) override { stuecke.push_back({x1, y1, x2, y2}); }
};

/// Each piece as (smaller x, larger x) at a constant height.
std::vector<std::pair<double, double>> spannen(const std::vector<Strich>& s)
{
    std::vector<std::pair<double, double>> r;
    for (const Strich& l : s)
        r.emplace_back(std::min(l.x1, l.x2), std::max(l.x1, l.x2));
    std::sort(r.begin(), r.end());
    return r;
}

using PolygonZweitSchraffur = KernelTest;
using PolygonZweitBildschirm = KernelTest;

/// Every abort poll of the hatchings answers "right click" until the end of
/// the test.
class PolygonZweitAbbruch : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        setzeausgabeabbruch([] { return true; });
    }
    void TearDown() override
    {
        setzeausgabeabbruch({});
        clipzuruecksetzen();
        rechteckclipping = true;
        KernelTest::TearDown();
    }
    /// Lets the poll's quiet time pass, so that its next call asks.
    static void abfragefrei() { std::this_thread::sleep_for(kAbbruchabfrageabstand + std::chrono::milliseconds(2)); }
};

} // namespace

// ---------------------------------------------------------------------------
// Point list and queries

TEST(PolygonZweitPunkte, TooFewPointsGiveNeutralAnswers)
{
    double a = 7, b = 7, c = 7, d = 7;
    tschraff leer;
    leer.init();
    EXPECT_FALSE(leer.punktistdrin(0, 0, true));
    EXPECT_EQ(leer.schnittpunkt(1, 2, 3, 4, a, b, c, d), 0);
    // The outputs start as the segment's ends.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_EQ(d, 4);
    EXPECT_EQ(leer.calcumfang(true), 0);

    tschraff eins = vieleck({{3, 4}});
    EXPECT_EQ(eins.calcpunktabstand(0, 0), 0);

    tschraff zwei = vieleck({{0, 0}, {4, 0}});
    EXPECT_FALSE(zwei.punktistdrin(2, 0, true));
    EXPECT_DOUBLE_EQ(zwei.calcumfang(true), 8); // there and back
    EXPECT_DOUBLE_EQ(zwei.calcumfang(false), 4);
    // Above the middle but further from it than half the side: only the
    // ends count.
    EXPECT_DOUBLE_EQ(zwei.calcpunktabstand(2, 3), std::hypot(2.0, 3.0));
    EXPECT_DOUBLE_EQ(zwei.calcpunktabstand(2, 1.5), 1.5);
    a = b = 7;
    EXPECT_FALSE(zwei.keineueberschneidung(a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);

    // Two equal points are not a closed polygon; three with the first
    // repeated are.
    EXPECT_FALSE(vieleck({{1, 1}, {1, 1}}).geschlossen());
    EXPECT_TRUE(vieleck({{1, 1}, {2, 1}, {1, 1}}).geschlossen());
}

TEST(PolygonZweitPunkte, AConcavePolygonDoesNotCrossItself)
{
    double a = 7, b = 7;
    // An L and a comb: sides meet only at their shared corners.
    EXPECT_TRUE(vieleck({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}).keineueberschneidung(a, b));
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
    EXPECT_TRUE(
        vieleck({{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}})
            .keineueberschneidung(a, b));
    // A zone whose last point was dragged across the first side.
    tschraff z = vieleck({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    z.setzexwert(4, 3);
    z.setzeywert(4, -2);
    EXPECT_FALSE(z.keineueberschneidung(a, b));
    EXPECT_NEAR(a, 3.0 * 4 / 6 + 4.0 * 2 / 6, 1e-9); // where (4,4)-(3,-2) crosses y = 0
    EXPECT_NEAR(b, 0, 1e-9);
}

TEST(PolygonZweitPunkte, PointsSetOneByOneNeedNoRefreshOfTheClosingSide)
{
    // The chart editor moves the last point of a zone with setzexwert and
    // setzeywert and then asks for the area and the inside test: the closing
    // side must run from the moved point.
    tschraff q = vieleck({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    q.setzexwert(4, -4);
    q.setzeywert(4, 4);
    EXPECT_DOUBLE_EQ(q.calcflaeche(), 24); // a trapezium
    EXPECT_DOUBLE_EQ(q.calcumfang(true), 4 + 4 + 8 + std::hypot(4.0, 4.0));
    EXPECT_TRUE(q.punktistdrin(-1, 3, true));
    double xs, ys;
    ASSERT_TRUE(q.calcschwerpunkt(xs, ys));
    EXPECT_NEAR(xs, (16 * 2 + 8 * (-4.0 / 3)) / 24, 1e-12);
    EXPECT_NEAR(ys, (16 * 2 + 8 * (8.0 / 3)) / 24, 1e-12);

    // setzeanz grows the list with zero points that can then be set.
    tschraff p;
    p.init();
    EXPECT_TRUE(p.setzeanz(6));
    EXPECT_EQ(p.getanz(), 6);
    EXPECT_GE(p.cmaxanz, 6);
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(p.getxwert(i), 0);
        EXPECT_EQ(p.getywert(i), 0);
    }
    const double kreis[6][2] = {{2, 0}, {1, 1.5}, {-1, 1.5}, {-2, 0}, {-1, -1.5}, {1, -1.5}};
    for (int i = 1; i <= 6; ++i) {
        p.setzexwert(i, kreis[i - 1][0]);
        p.setzeywert(i, kreis[i - 1][1]);
    }
    EXPECT_DOUBLE_EQ(p.calcflaeche(), 9);
    // Shrinking keeps the capacity; init empties but keeps it too.
    const qint32 kapazitaet = p.cmaxanz;
    EXPECT_TRUE(p.setzeanz(3));
    EXPECT_EQ(p.getanz(), 3);
    p.init();
    EXPECT_EQ(p.getanz(), 0);
    EXPECT_EQ(p.cmaxanz, kapazitaet);
    EXPECT_EQ(p.add(5, 5), 1);
}

TEST(PolygonZweitPunkte, NodesAtTheEndOfTheList)
{
    tschraff q = vieleck({{0, 0}, {4, 0}, {4, 4}, {0, 4}});
    // Inserting before the last point puts the midpoint of the side that
    // ends there in its place.
    ASSERT_TRUE(q.knotenhinzufuegen(4));
    ASSERT_EQ(q.getanz(), 5);
    EXPECT_DOUBLE_EQ(q.getxwert(4), 2);
    EXPECT_DOUBLE_EQ(q.getywert(4), 4);
    EXPECT_DOUBLE_EQ(q.getxwert(5), 0);
    EXPECT_DOUBLE_EQ(q.getywert(5), 4);
    EXPECT_DOUBLE_EQ(q.calcflaeche(), 16);
    EXPECT_FALSE(q.knotenhinzufuegen(6)); // beyond the last point
    EXPECT_EQ(q.getanz(), 5);
    // Deleting the last point: the closing side then runs from point 4.
    ASSERT_TRUE(q.knotenloeschen(5));
    ASSERT_EQ(q.getanz(), 4);
    EXPECT_DOUBLE_EQ(q.getxwert(4), 2);
    EXPECT_DOUBLE_EQ(q.calcflaeche(), 12);
    EXPECT_DOUBLE_EQ(q.calcumfang(true), 4 + 4 + 2 + std::hypot(2.0, 4.0));
    // Down to a triangle, then no further.
    ASSERT_TRUE(q.knotenloeschen(1));
    EXPECT_FALSE(q.knotenloeschen(1));
    EXPECT_EQ(q.getanz(), 3);
    EXPECT_DOUBLE_EQ(q.getxwert(1), 4);
    EXPECT_DOUBLE_EQ(q.getywert(1), 0);
}

TEST(PolygonZweitPunkte, TurningAndMirroringCarryTheClosingSideAlong)
{
    tschraff p = vieleck({{1, 0}, {3, 0}, {3, 2}});
    p.spiegeln(10, 6, 0);
    EXPECT_DOUBLE_EQ(p.getxwert(0), 7);
    EXPECT_DOUBLE_EQ(p.getywert(0), 4);
    p.drehen(0, 0, -90); // counter-clockwise: (7, 4) to (-4, 7)
    EXPECT_NEAR(p.getxwert(0), -4, 1e-12);
    EXPECT_NEAR(p.getywert(0), 7, 1e-12);
    EXPECT_NEAR(p.getxwert(3), -4, 1e-12);
    EXPECT_NEAR(p.getywert(3), 7, 1e-12);
    // Mirroring on both axes keeps the area; one axis turns its sign.
    EXPECT_NEAR(p.calcflaeche(), 2, 1e-12);
    p.spiegeln(0, 0, 1);
    EXPECT_NEAR(p.calcflaeche(), -2, 1e-12);
}

TEST(PolygonZweitPunkte, AnArcOfTooManyPiecesStillReachesItsEndAngle)
{
    tschraff k;
    k.makekreis(0, 0, 1, 1, 0, std::numbers::pi, 7000);
    // The list holds at most 5000 points, so the arc gets 4999 pieces and
    // still ends at its end angle.
    ASSERT_EQ(k.getanz(), 5000);
    EXPECT_DOUBLE_EQ(k.getxwert(1), 1);
    EXPECT_NEAR(k.getxwert(2), std::cos(std::numbers::pi / 4999), 1e-12);
    EXPECT_NEAR(k.getywert(2), std::sin(std::numbers::pi / 4999), 1e-12);
    EXPECT_NEAR(k.getxwert(5000), -1, 1e-12);
    EXPECT_NEAR(k.getywert(5000), 0, 1e-12);
    // A new arc replaces the points.
    k.makekreis(5, 5, 2, 1, 0, std::numbers::pi / 2, 2);
    ASSERT_EQ(k.getanz(), 3);
    EXPECT_NEAR(k.getxwert(3), 5, 1e-12);
    EXPECT_NEAR(k.getywert(3), 6, 1e-12);
}

// ---------------------------------------------------------------------------
// A line drawn only inside a polygon

TEST_F(PolygonZweitSchraffur, ALineIsDrawnOnlyInsideAndNotWhileTheRectangleClips)
{
    traceStart();
    mmraum();
    // A U open at the top.
    Stuecke u;
    u.init();
    for (auto [x, y] : {std::pair{10.0, 10.0}, {40, 10}, {40, 40}, {30, 40}, {30, 20}, {20, 20}, {20, 40}, {10, 40}})
        u.add(x, y);
    const bool vorher = rechteckclipping;
    rechteckclipping = false;
    struct Fall {
        double x1, y1, x2, y2;
        std::vector<std::pair<double, double>> stuecke;
    };
    const Fall faelle[] = {
        {0, 30, 50, 30, {{10, 20}, {30, 40}}}, // across both arms
        {50, 30, 0, 30, {{10, 20}, {30, 40}}}, // the same drawn backwards
        {12, 15, 38, 15, {{12, 38}}},          // wholly inside the base
        {15, 30, 25, 30, {{15, 20}}},          // from an arm into the notch
        {0, 50, 50, 50, {}},                   // above
        {22, 30, 28, 30, {}},                  // wholly in the notch
    };
    for (const Fall& f : faelle) {
        u.stuecke.clear();
        EXPECT_TRUE(u.myverbinde(f.x1, f.y1, f.x2, f.y2));
        const auto s = spannen(u.stuecke);
        ASSERT_EQ(s.size(), f.stuecke.size()) << f.x1 << "," << f.y1;
        for (size_t k = 0; k < s.size(); ++k) {
            EXPECT_NEAR(s[k].first, f.stuecke[k].first, 1e-9);
            EXPECT_NEAR(s[k].second, f.stuecke[k].second, 1e-9);
        }
    }
    // While the rectangle clips, nothing is drawn and the answer is false;
    // two points are no area either.
    rechteckclipping = true;
    u.stuecke.clear();
    EXPECT_FALSE(u.myverbinde(0, 30, 50, 30));
    rechteckclipping = false;
    Stuecke zwei;
    zwei.init();
    zwei.add(0, 0);
    zwei.add(50, 50);
    EXPECT_FALSE(zwei.myverbinde(0, 30, 50, 30));
    EXPECT_TRUE(u.stuecke.empty());
    EXPECT_TRUE(zwei.stuecke.empty());

    // linie_zeichnen draws the pieces itself and leaves the switch as it was.
    for (const bool schalter : {true, false}) {
        rechteckclipping = schalter;
        trace.clear();
        tschraff v = vieleck({{10, 10}, {40, 10}, {40, 40}, {30, 40}, {30, 20}, {20, 20}, {20, 40}, {10, 40}});
        v.linie_zeichnen(0, 30, 50, 30);
        EXPECT_EQ(rechteckclipping, schalter);
        std::vector<Strich> l = striche(trace.lines());
        ASSERT_EQ(l.size(), 2u) << schalter;
        const auto s = spannen(l);
        EXPECT_NEAR(s[0].first, 10 * kMm, 1);
        EXPECT_NEAR(s[0].second, 20 * kMm, 1);
        EXPECT_NEAR(s[1].first, 30 * kMm, 1);
        EXPECT_NEAR(s[1].second, 40 * kMm, 1);
    }
    rechteckclipping = vorher;
}

// ---------------------------------------------------------------------------
// Hatchings on the trace

TEST_F(PolygonZweitSchraffur, ASharedOriginLinesUpTheOlderHatchingOfBoxesAtDifferentHeights)
{
    traceStart();
    mmraum();
    // Two boxes side by side whose lower edges differ.
    tschraff a = vieleck({{3, 3}, {53, 3}, {53, 33}, {3, 33}});
    tschraff b = vieleck({{53, 7}, {103, 7}, {103, 37}, {53, 37}});
    auto schraffur = [&](tschraff& p) {
        trace.clear();
        p.schraffierenalt(0, 10, 0);
        return hoehen(trace.lines());
    };
    // Each on its own: the lines start at the box's widened lower edge.
    EXPECT_EQ(schraffur(a), (std::set<long>{130, 230, 330}));
    EXPECT_EQ(schraffur(b), (std::set<long>{170, 270, 370}));
    // With one origin box for both: the lines of both lie on 10, 20, 30 mm.
    a.setzegleichenursprung(0, 0, 200, 200);
    b.setzegleichenursprung(0, 0, 200, 200);
    EXPECT_EQ(schraffur(a), (std::set<long>{100, 200, 300}));
    EXPECT_EQ(schraffur(b), (std::set<long>{100, 200, 300}));
    // The strokes still stay inside each box.
    trace.clear();
    b.schraffierenalt(0, 10, 0);
    EXPECT_FALSE(ragthinaus(trace.lines(), 53, 7, 103, 37));
    // init forgets the shared box.
    a.init();
    for (auto [x, y] : {std::pair{3.0, 3.0}, {53, 3}, {53, 33}, {3, 33}})
        a.add(x, y);
    EXPECT_EQ(schraffur(a), (std::set<long>{130, 230, 330}));
}

TEST_F(PolygonZweitSchraffur, OffsetLinesAtAnyAngleLieOnTheFamilyFromTheOrigin)
{
    // Spacing 10 mm and an offset of 3 mm on equal scales: flat lines satisfy
    // y - x tan e = k * 10 / cos e - 3 / cos e, steep lines
    // x - y / tan e = k * 10 / |sin e| - 3 / sin e; every such line that
    // runs through the square is drawn, once, and no other.
    struct Fall {
        double winkel, e; // the angle given, the angle drawn
    };
    const Fall faelle[] = {{20, 20}, {-20, -20}, {60, 60}, {-60, -60}, {90, 90}, {120, -60}, {-160, 20}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.winkel);
        traceStart();
        mmraum();
        tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
        trace.clear();
        q.schraffieren(f.winkel, 10, 3);
        const double e = f.e * std::numbers::pi / 180;
        const bool flach = std::abs(f.e) <= 45;
        const double schritt = flach ? 10 / std::cos(e) : 10 / std::abs(std::sin(e));
        const double versatz = flach ? 3 / std::cos(e) : 3 / std::sin(e);
        // The value that is the same all along one line.
        auto wert = [&](double x, double y) {
            if (flach)
                return y - x * std::tan(e);
            return f.e == 90 ? x : x - y / std::tan(e);
        };
        std::multiset<long> gezeichnet;
        for (const Strich& s : striche(trace.lines())) {
            const double k1 = (wert(s.x1 / kMm, s.y1 / kMm) + versatz) / schritt;
            const double k2 = (wert(s.x2 / kMm, s.y2 / kMm) + versatz) / schritt;
            EXPECT_NEAR(k1, std::round(k1), 0.01) << s.x1 << "," << s.y1;
            EXPECT_NEAR(k2, std::round(k1), 0.01) << s.x2 << "," << s.y2;
            gezeichnet.insert(std::lround(k1));
        }
        for (long k = -20; k <= 20; ++k) {
            double kleinst = 1e9, groesst = -1e9;
            for (auto [x, y] : {std::pair{3.0, 3.0}, {53, 3}, {53, 53}, {3, 53}}) {
                const double w = wert(x, y) + versatz - k * schritt;
                kleinst = std::min(kleinst, w), groesst = std::max(groesst, w);
            }
            if (kleinst < -0.5 && groesst > 0.5) {
                EXPECT_EQ(gezeichnet.count(k), 1u) << "line " << k;
            } else if (kleinst > 0 || groesst < 0) {
                EXPECT_EQ(gezeichnet.count(k), 0u) << "line " << k;
            }
        }
    }
}

TEST_F(PolygonZweitSchraffur, RowsTurnBackByQuarterTurnsUnlikeLines)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    auto reihe = [&](double winkel) {
        trace.clear();
        q.symbolschraffieren(ursprungspunkt(), 2, winkel, 10, 5, 0);
        return trace.lines();
    };
    const QStringList bei45 = reihe(45), beiminus45 = reihe(-45);
    ASSERT_GT(striche(bei45).size(), 20u);
    EXPECT_NE(bei45, beiminus45);
    EXPECT_EQ(reihe(135), bei45);
    EXPECT_EQ(reihe(-135), beiminus45);
    EXPECT_EQ(reihe(210), reihe(30)); // 210 - 2 * 90
    // The marks of 45 degrees lie on the lines y = x + k * 10 / cos 45.
    const double h = 10 * std::sqrt(2.0);
    for (const Strich& s : striche(bei45)) {
        const double k = (s.y1 - s.x1) / kMm / h;
        EXPECT_NEAR(k, std::round(k), 0.01) << s.x1 << "," << s.y1;
    }
    // No spacing or no step: nothing.
    trace.clear();
    q.symbolschraffieren(ursprungspunkt(), 2, 45, 0, 5, 0);
    q.symbolfuellen(ursprungspunkt(), 0.005, 0);
    q.symbolzufallsschraffieren(ursprungspunkt(), 2, 0);
    EXPECT_TRUE(striche(trace.lines()).empty());
}

TEST_F(PolygonZweitSchraffur, TheTurnedSymbolGridCoversAWideAreaToItsEnds)
{
    // A strip of 100 x 30 mm filled with marks in the middle of 10 mm cells
    // on a grid turned by a: the cell (i, j) has its corner at
    // (3 + 100 sin^2 a, 3 - 100 sin a cos a) + i (10 cos a, 10 sin a)
    // + j (-10 sin a, 10 cos a). Every mark that falls inside the strip is
    // drawn, at every angle, up to the far end of the strip.
    for (const double winkel : {0.0, 30.0, 60.0, 80.0, -30.0, 135.0}) {
        SCOPED_TRACE(winkel);
        traceStart();
        mmraum();
        tschraff q = vieleck({{3, 3}, {103, 3}, {103, 33}, {3, 33}});
        trace.clear();
        q.symbolfuellen(mittelpunkt(), 10, winkel);
        double a = std::fmod(winkel, 90.0);
        if (a < 0)
            a += 90;
        const double r = a * std::numbers::pi / 180, c = std::cos(r), s = std::sin(r);
        const double x0 = 3 + 100 * s * s, y0 = 3 - 100 * s * c;
        std::vector<std::pair<double, double>> erwartet, moeglich, marken;
        for (int i = -30; i <= 30; ++i)
            for (int j = -30; j <= 30; ++j) {
                const double x = x0 + i * 10 * c - j * 10 * s + 5 * c - 5 * s;
                const double y = y0 + j * 10 * c + i * 10 * s + 5 * s + 5 * c;
                if (x > 3.2 && x < 102.8 && y > 3.2 && y < 32.8)
                    erwartet.emplace_back(x, y);
                if (x > 2.9 && x < 103.1 && y > 2.9 && y < 33.1)
                    moeglich.emplace_back(x, y);
            }
        for (const Strich& m : striche(trace.lines()))
            marken.emplace_back(m.x1 / kMm, m.y1 / kMm);
        auto findet = [](const std::vector<std::pair<double, double>>& in, std::pair<double, double> p) {
            return std::any_of(in.begin(), in.end(), [&](auto& q) {
                return std::abs(q.first - p.first) < 0.05 && std::abs(q.second - p.second) < 0.05;
            });
        };
        int fehlend = 0, fremd = 0;
        for (const auto& p : erwartet)
            if (!findet(marken, p)) {
                ++fehlend;
                ADD_FAILURE() << "no mark at " << p.first << "," << p.second;
            }
        for (const auto& p : marken)
            fremd += findet(moeglich, p) ? 0 : 1;
        EXPECT_EQ(fehlend, 0);
        EXPECT_EQ(fremd, 0) << "marks off the grid";
        const std::set<std::pair<double, double>> einmal(marken.begin(), marken.end());
        EXPECT_EQ(marken.size(), einmal.size());
        EXPECT_GT(erwartet.size(), 20u);
    }
}

TEST_F(PolygonZweitSchraffur, RowsOnlyKeepToTheAreaWithTheClipSwitch)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{10, 10}, {50, 10}, {50, 50}, {10, 50}});
    q.setzeclippen(false);
    trace.clear();
    q.symbolschraffieren(kreuz(), 6, 0, 10, 10, 0);
    // Without clipping the rows run over the whole hatching box.
    EXPECT_TRUE(ragthinaus(trace.lines(), 10, 10, 50, 50));
    EXPECT_EQ(clipanzahl(), 0);
    q.setzeclippen(true);
    trace.clear();
    q.symbolschraffieren(kreuz(), 6, 0, 10, 10, 0);
    EXPECT_GT(striche(trace.lines()).size(), 10u);
    EXPECT_FALSE(ragthinaus(trace.lines(), 10, 10, 50, 50));
    EXPECT_EQ(clipanzahl(), 0);
    EXPECT_TRUE(rechteckclipping);
}

TEST_F(PolygonZweitSchraffur, CharactersOfARowStandOnlyWhereTheAreaIs)
{
    // Without the clip switch the characters are still only set at the
    // steps of a row that lie inside. The triangle (1,1)-(51,1)-(1,41) mm,
    // rows at 0 degrees every 10 mm from the sheet origin, a character every
    // 10 mm from the left edge of the widened box (0.95 mm): inside are
    // 10.95, 20.95, 30.95 on y = 10, 10.95, 20.95 on y = 20 and 10.95 on
    // y = 30.
    textausgabeanmelden();
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
        ASSERT_TRUE(zeichensaetzeanlegen());
    }
    traceStart();
    mmraum();
    choosecharset(1);
    ctrmag(20);
    // The strokes of each glyph (about 1 mm across) by the 10 mm cell its
    // middle falls in.
    auto zellen = [&] {
        std::set<std::pair<long, long>> z;
        for (const Strich& l : striche(trace.lines()))
            z.insert({std::lround((l.x1 + l.x2) / 2 / kMm / 10 - 0.095), std::lround((l.y1 + l.y2) / 2 / kMm / 10)});
        return z;
    };
    tschraff d = vieleck({{1, 1}, {51, 1}, {1, 41}});
    for (const bool clippen : {false, true}) {
        SCOPED_TRACE(clippen);
        d.setzeclippen(clippen);
        trace.clear();
        d.charschraffieren(QLatin1Char('o'), 0, 10, 10, 0);
        EXPECT_EQ(zellen(), (std::set<std::pair<long, long>>{{1, 1}, {2, 1}, {3, 1}, {1, 2}, {2, 2}, {1, 3}}));
    }
    // Scattered characters too: every one inside, none in the empty half
    // of the box.
    d.setzeclippen(false);
    trace.clear();
    d.charzufallsschraffieren(QLatin1Char('o'), 4, 20);
    const std::vector<Strich> l = striche(trace.lines());
    EXPECT_GT(l.size(), 30u * 16u);
    for (const Strich& s : l)
        for (auto [x, y] : {std::pair{s.x1 / kMm, s.y1 / kMm}, std::pair{s.x2 / kMm, s.y2 / kMm}}) {
            EXPECT_GE(x, -1);
            EXPECT_GE(y, -1);
            EXPECT_LE((x - 1) / 50 + (y - 1) / 40, 1.05) << x << "," << y;
        }
    setzekerneltext(nullptr);
}

TEST_F(PolygonZweitSchraffur, DashedHatchingBreaksItsLinesAndEndsSolid)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    tschraffstrichelung st;
    st.artst = 1;
    st.neig = 0;
    st.lstrich = 2;
    st.abstd = 10;
    st.dabstd = 0;
    trace.clear();
    q.schraffieren(0, 10, 0);
    const std::set<long> glatt = hoehen(trace.lines());
    const size_t ganze = striche(trace.lines()).size();
    trace.clear();
    q.schraffierenmitstrichel(st);
    // The same lines, each broken into dashes.
    EXPECT_EQ(hoehen(trace.lines()), glatt);
    EXPECT_GT(striche(trace.lines()).size(), 3 * ganze);
    EXPECT_FALSE(ragthinaus(trace.lines(), 3, 3, 53, 53));
    EXPECT_EQ(strichart, 0);
    EXPECT_DOUBLE_EQ(strichlaenge, 2.0);
    // A later outline is solid.
    trace.clear();
    q.umrahmen();
    EXPECT_EQ(striche(trace.lines()).size(), 4u);
}

TEST_F(PolygonZweitSchraffur, ScatterStartsFromTheSameSeedWhateverWasDrawnBefore)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    const quint32 vorher = randomSeed;
    randomSeed = 0;
    trace.clear();
    q.symbolzufallsschraffieren(ursprungspunkt(), 2, 10);
    const QStringList erster = trace.lines();
    // Soil signatures of the log drew random numbers in between.
    randomSeed = 987654321u;
    for (int i = 0; i < 17; ++i)
        nextRandom();
    trace.clear();
    q.symbolzufallsschraffieren(ursprungspunkt(), 2, 10);
    EXPECT_EQ(trace.lines(), erster);
    // The first mark is the first pair of the sequence from seed 0 that
    // falls inside.
    quint32 s = 0;
    auto zufall = [&] {
        s = s * 134775813u + 1u;
        return s / 4294967296.0;
    };
    const double xmin = 3 - 50 * 0.001, xmax = 53 + (53 - xmin) * 0.001;
    const double ymin = xmin, ymax = xmax;
    double x = 0, y = 0;
    for (;;) {
        x = xmin + zufall() * (xmax - xmin);
        y = ymin + zufall() * (ymax - ymin);
        if (x > 3 && x < 53 && y > 3 && y < 53)
            break;
    }
    const std::vector<Strich> marken = striche(erster);
    ASSERT_FALSE(marken.empty());
    // The point symbol's origin is offset by half its size (2 mm) from the place.
    EXPECT_NEAR(marken[0].x1, (x - 1) * kMm, 1);
    EXPECT_NEAR(marken[0].y1, (y - 1) * kMm, 1);
    randomSeed = vorher;
}

TEST_F(PolygonZweitSchraffur, FillsAndOutlinesOfTheGivenColourAndPlace)
{
    traceStart();
    mmraum();
    tschraff d = vieleck({{10, 10}, {30, 10}, {10, 40}});
    const auto tabelle = farbtabelle;
    trace.clear();
    d.farbfuellen(rcolor_ext{9, 8, 7});
    EXPECT_EQ(farbtabelle, tabelle);
    QStringList l = trace.lines();
    ASSERT_EQ(zeilenmit(l, QStringLiteral("fill ")), 1);
    EXPECT_TRUE(l.filter(QStringLiteral("fill ")).first().startsWith(QStringLiteral("fill 9 8 7 3 ")));

    // The outline moved while dragging: every corner moved by (5, -2).
    trace.clear();
    d.verschieberahmen(5, -2);
    const std::vector<Strich> r = striche(trace.lines());
    ASSERT_EQ(r.size(), 3u);
    std::set<std::pair<long, long>> ecken;
    for (const Strich& s : r) {
        ecken.insert({std::lround(s.x1 / kMm), std::lround(s.y1 / kMm)});
        ecken.insert({std::lround(s.x2 / kMm), std::lround(s.y2 / kMm)});
    }
    EXPECT_EQ(ecken, (std::set<std::pair<long, long>>{{15, 8}, {35, 8}, {15, 38}}));
    // The polygon itself stays where it was.
    EXPECT_DOUBLE_EQ(d.getxwert(1), 10);

    // The open outline leaves out the side from the last point to the first.
    trace.clear();
    d.umrahmen_ohne_1();
    const std::vector<Strich> o = striche(trace.lines());
    ASSERT_EQ(o.size(), 2u);
    for (const Strich& s : o)
        EXPECT_FALSE(std::lround(s.x1 / kMm) == 10 && std::lround(s.x2 / kMm) == 10) << "closing side drawn";

    // An empty polygon draws no outline.
    tschraff leer;
    leer.init();
    trace.clear();
    leer.umrahmen();
    leer.umrahmen_ohne_1();
    leer.verschieberahmen(1, 1);
    EXPECT_TRUE(striche(trace.lines()).empty());
}

TEST_F(PolygonZweitSchraffur, PictureTilesInEraseModeAndTheClipPolygonAfterwards)
{
    traceStart();
    mmraum();
    tbittmap kachel(QStringLiteral("x"));
    ASSERT_TRUE(kachel.ladedatei(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), 1, 100));
    tschraff p = vieleck({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    auto bilder = [&] {
        int n = 0;
        for (const QString& z : trace.lines())
            n += z.startsWith(QStringLiteral("picture ")) ? 1 : 0;
        return n;
    };
    struct Fall {
        double breite, hoehe;
        bool radieren;
        int kacheln;
    };
    // 5 x 5 mm tiles over a box of 20 x 10 mm (widened by a thousandth):
    // 5 columns and 3 rows; erase mode lays them twice.
    const Fall faelle[] = {{5, 5, false, 15}, {-5, 5, false, 15}, {5, -5, false, 15}, {5, 5, true, 30}};
    for (const Fall& f : faelle) {
        kachel.putrb(f.breite);
        kachel.putrh(f.hoehe);
        setzeradiermodus(f.radieren);
        trace.clear();
        p.bitmapschraffieren(kachel);
        setzeradiermodus(false);
        EXPECT_EQ(bilder(), f.kacheln) << f.breite << " " << f.hoehe << " " << f.radieren;
        EXPECT_TRUE(rechteckclipping);
        // The polygon stays the kernel's clip polygon.
        EXPECT_EQ(clipanzahl(), 4);
        clipzuruecksetzen();
        rechteckclipping = true;
    }
}

// ---------------------------------------------------------------------------
// An aborted hatching

TEST_F(PolygonZweitAbbruch, ARightClickEndsTheHatchingAndLeavesNoClipPolygon)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    q.setzeclippen(true);

    // The symbol grid polls after each symbol: the first one stays.
    abfragefrei();
    trace.clear();
    q.symbolfuellen(mittelpunkt(), 10, 0);
    EXPECT_EQ(striche(trace.lines()).size(), 1u);
    EXPECT_EQ(clipanzahl(), 0);
    EXPECT_TRUE(rechteckclipping);

    // The rows poll before each line: nothing is drawn.
    abfragefrei();
    trace.clear();
    q.symbolschraffieren(ursprungspunkt(), 2, 0, 10, 5, 0);
    EXPECT_TRUE(striche(trace.lines()).empty());
    EXPECT_EQ(clipanzahl(), 0);
    EXPECT_TRUE(rechteckclipping);

    // The scatter ends early: 2500 / 2 / 2 = 625 places are aimed at.
    abfragefrei();
    trace.clear();
    q.symbolzufallsschraffieren(ursprungspunkt(), 2, 2);
    EXPECT_LT(striche(trace.lines()).size(), 625u);
    EXPECT_EQ(clipanzahl(), 0);
    EXPECT_TRUE(rechteckclipping);

    // The line hatching does not poll: it is drawn whole.
    abfragefrei();
    trace.clear();
    q.schraffieren(0, 10, 0);
    EXPECT_EQ(striche(trace.lines()).size(), 5u);
}

// ---------------------------------------------------------------------------
// On the screen

TEST_F(PolygonZweitBildschirm, SymbolGridIsCutToATriangleNotToItsBox)
{
    screenStart();
    mmraum();
    setzestiftdirekt(0, 0, 0, 0.3f);
    // A right triangle with corners (20, 20), (120, 20), (20, 120) mm.
    tschraff d = vieleck({{20, 20}, {120, 20}, {20, 120}});
    d.setzeclippen(true);
    d.symbolfuellen(kreuz(), 8, 0);
    // Window pixels: one per 0.99 mm, y down from row 300.
    int drin = 0, draussen = 0;
    for (int py = 0; py < kerneltest::kHeight; ++py)
        for (int px = 0; px < kerneltest::kWidth; ++px) {
            if (canvas.pixel(px, py) == 0xFFFFFFu)
                continue;
            const double x = px * 297.0 / 300, y = (300 - py) * 297.0 / 300;
            const bool imdreieck = x >= 18 && y >= 18 && x + y <= 143;
            ++(imdreieck ? drin : draussen);
        }
    EXPECT_GT(drin, 300);
    EXPECT_EQ(draussen, 0);
    EXPECT_TRUE(rechteckclipping);
    EXPECT_EQ(clipanzahl(), 0);
    // The area's clip is gone: a later stroke beyond the triangle shows.
    positn(100, 100);
    join(140, 100);
    EXPECT_NE(canvas.pixel(qRound(130 * 300 / 297.0), 300 - qRound(100 * 300 / 297.0)), 0xFFFFFFu);
}

TEST_F(PolygonZweitBildschirm, ColourFillCoversTheAreaOnly)
{
    screenStart();
    mmraum();
    tschraff d = vieleck({{20, 20}, {120, 20}, {20, 120}});
    d.farbfuellendirekt(200, 0, 0);
    auto pixel = [&](double x, double y) {
        return canvas.pixel(qRound(x * 300 / 297), 300 - qRound(y * 300 / 297));
    };
    EXPECT_EQ(pixel(40, 40), 0xC80000u);
    EXPECT_EQ(pixel(60, 55), 0xC80000u);
    EXPECT_EQ(pixel(90, 90), 0xFFFFFFu); // beyond the slanted side
    EXPECT_EQ(pixel(10, 40), 0xFFFFFFu);
}

// ---------------------------------------------------------------------------
// On a printed page

TEST_F(PolygonZweitBildschirm, OnAPrintedPageTheHatchingsKeepToATriangle)
{
    // A page of 400 x 300 pixels on 400 x 300 mm that shows the sheet from
    // 100 mm across: the pixel of (x, y) mm is column x - 100, row 299 - y.
    const qint32 alt[4] = {geraetpixelbreite, geraetpixelhoehe, geraetmmbreite, geraetmmhoehe};
    const double altzoom = druckzoom, altaspekt = geraetaspekt;
    canvas.resize(400, 300);
    canvas.clear(0xFFFFFF);
    painter = std::make_unique<platform::Painter>(canvas);
    ausgabedc = painter.get();
    geraetpixelbreite = 400;
    geraetpixelhoehe = 300;
    geraetmmbreite = 400;
    geraetmmhoehe = 300;
    druckzoom = 1.0;
    geraetaspekt = 1.0;
    seitenversatzx = 100;
    seitenversatzy = 0;
    grinit(QString(), int(OutputDevice::Printer), false, 297, 1.0);
    pspace(0, 2, 0, 1);
    cspace(0, 2, 0, 1);
    map(0, 594, 0, 297);
    setzestiftdirekt(0, 0, 0, 0.3f);

    tschraff d = vieleck({{120, 40}, {220, 40}, {120, 140}});
    d.setzeclippen(true);
    d.farbfuellendirekt(0, 0, 200);
    EXPECT_EQ(canvas.pixel(140 - 100, 299 - 60), 0x0000C8u);
    canvas.clear(0xFFFFFF);
    d.symbolfuellen(kreuz(), 8, 30);
    d.symbolschraffieren(kreuz(), 5, 60, 12, 12, 0);
    d.schraffieren(45, 5, 0);
    int drin = 0, draussen = 0;
    for (int py = 0; py < 300; ++py)
        for (int px = 0; px < 400; ++px) {
            if (canvas.pixel(px, py) == 0xFFFFFFu)
                continue;
            const double x = px + 100, y = 299 - py;
            const bool imdreieck = x >= 118 && y >= 38 && x + y <= 263;
            ++(imdreieck ? drin : draussen);
        }
    EXPECT_GT(drin, 500);
    EXPECT_EQ(draussen, 0);
    EXPECT_TRUE(rechteckclipping);
    EXPECT_EQ(clipanzahl(), 0);
    // A later stroke beyond the triangle is printed.
    positn(200, 200);
    join(260, 200);
    EXPECT_EQ(canvas.pixel(230 - 100, 299 - 200), 0u);

    ausgabedc = nullptr;
    painter.reset();
    seitenversatzx = 0;
    seitenversatzy = 0;
    geraetpixelbreite = alt[0];
    geraetpixelhoehe = alt[1];
    geraetmmbreite = alt[2];
    geraetmmhoehe = alt[3];
    druckzoom = altzoom;
    geraetaspekt = altaspekt;
    grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
}

// ---------------------------------------------------------------------------
// In the binary plot file

namespace
{

/// The records of a plot file (kind and the bytes after the kind and its
/// 0), read after a header with `schriften` font entries.
struct Satz {
    qint32 art = 0;
    QByteArray inhalt;
};

qint32 i32(const QByteArray& d, qsizetype& pos)
{
    quint32 v = 0;
    for (int k = 0; k < 4; ++k)
        v |= quint32(quint8(d[pos + k])) << (8 * k);
    pos += 4;
    return qint32(v);
}

bool plotsaetze(const QByteArray& d, int schriften, std::vector<Satz>& saetze)
{
    qsizetype pos = 4 * 4 + 1 + 19 * 4 + 4;
    for (int e = 0; e < schriften; ++e) {
        if (pos + 8 > d.size())
            return false;
        i32(d, pos);
        const qint32 n = i32(d, pos);
        pos += 4 * qsizetype(n);
        if (i32(d, pos) == 1)
            pos += 5 * 4 + 8;
    }
    pos += 4 + 4 * 8;
    while (pos + 8 <= d.size()) {
        Satz s;
        s.art = i32(d, pos);
        if (i32(d, pos) != 0)
            return false;
        const qsizetype anfang = pos;
        if (s.art == 2) {
            pos += 31;
        } else if (s.art == 4) {
            const qint32 n = i32(d, pos);
            pos += 3 + 8 * qsizetype(n);
        } else if (s.art == 7) {
            pos += 27;
            const qint32 n = i32(d, pos);
            pos += n >= 0 ? n : -2 * qsizetype(n);
        } else {
            return false;
        }
        if (pos > d.size())
            return false;
        s.inhalt = d.mid(anfang, pos - anfang);
        saetze.push_back(s);
    }
    return pos == d.size();
}

class PolygonZweitPlotdatei : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        dateigeraeteanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        for (int slot = 2; slot < kZeichensatzAnzahl; ++slot)
            gibzeichensatzfrei(slot);
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        plotdateischliessen();
        setzekerneltext(nullptr);
        clipzuruecksetzen();
        rechteckclipping = true;
        KernelTest::TearDown();
    }
    QString ordner;
};

} // namespace

TEST_F(PolygonZweitPlotdatei, AFilledHatchedAndFramedAreaReachesTheFileInsideItsOutline)
{
    const QString pfad = ordner + QStringLiteral("flaeche.cad");
    grinit(pfad, int(OutputDevice::PlotFile), false, 297, 1);
    mmraum();
    setzestiftdirekt(1, 2, 3, 0.25f);
    tschraff d = vieleck({{10, 10}, {50, 10}, {10, 50}});
    d.setzeclippen(true);
    d.farbfuellendirekt(40, 50, 60);
    d.schraffieren(0, 10, 0);
    d.symbolschraffieren(kreuz(), 4, 0, 10, 10, 0);
    d.umrahmen();
    ASSERT_TRUE(plotdateischliessen());
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    std::vector<Satz> saetze;
    ASSERT_TRUE(plotsaetze(f.readAll(), 2, saetze));

    ASSERT_FALSE(saetze.empty());
    // First the fill in its colour with the three corners.
    ASSERT_EQ(saetze[0].art, 4);
    qsizetype pos = 0;
    EXPECT_EQ(i32(saetze[0].inhalt, pos), 3);
    EXPECT_EQ(saetze[0].inhalt.mid(4, 3), QByteArray("\x28\x32\x3c", 3));
    std::set<std::pair<long, long>> ecken;
    pos = 7;
    for (int k = 0; k < 3; ++k) {
        const qint32 x = i32(saetze[0].inhalt, pos) + 32766;
        const qint32 y = i32(saetze[0].inhalt, pos) + 32766;
        ecken.insert({std::lround(x / kMm), std::lround(y / kMm)});
    }
    EXPECT_EQ(ecken, (std::set<std::pair<long, long>>{{10, 10}, {50, 10}, {10, 50}}));

    // Then only strokes, none outside the triangle.
    int waagrecht = 0;
    std::set<long> hoehen;
    for (size_t k = 1; k < saetze.size(); ++k) {
        ASSERT_EQ(saetze[k].art, 2) << k;
        pos = 0;
        double e[4];
        for (double& v : e)
            v = (i32(saetze[k].inhalt, pos) + 32766) / kMm;
        for (int j = 0; j < 4; j += 2) {
            EXPECT_GE(e[j], 10 - 0.05) << k;
            EXPECT_GE(e[j + 1], 10 - 0.05) << k;
            EXPECT_LE(e[j] + e[j + 1], 60 + 0.1) << k;
        }
        if (std::abs(e[1] - e[3]) < 0.01 && std::abs(e[0] - e[2]) > 5) {
            ++waagrecht;
            hoehen.insert(std::lround(e[1]));
        }
    }
    // The hatch lines at 20, 30 and 40 mm and the lower side of the frame.
    EXPECT_EQ(hoehen, (std::set<long>{10, 20, 30, 40}));
    EXPECT_GT(saetze.size(), size_t(1 + 3 + 3 + 10));
    EXPECT_EQ(clipanzahl(), 0);
}

// Hand-worked results of the plot library on small point sets: triangulated
// squares, circles, collinear and coincident points and the limits of the
// triangulator; iso lines through corners and edges; area and volume of
// planes, a pyramid and a prism; the projection of known points in the 3-D
// picture and its tile grid; the outline flags and window of the mesh plot.
#include "plottest.h"

#include "dxf/dreidee.h"
#include "dxf/plotisos.h"
#include "dxf/plotnetz.h"
#include "platform/modal.h"
#include "base/dateidienste.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <random>
#include <thread>
#include <utility>
#include <vector>

using namespace plottest;

namespace
{

using Tri = std::array<qint32, 3>;
using Punkte = std::vector<std::pair<double, double>>;

struct Lauf {
    bool ok = false;
    qint32 kel = 0;
    std::vector<Tri> dreiecke;
    std::vector<double> x{0}, y{0};
};

// A triangulation of the points into arrays with a guard behind them;
// `vorher` triangles are already in the array on entry.
Lauf netzlauf(tiso& iso, const Punkte& punkte, qint32 kapazitaet, const std::vector<Tri>& vorher = {})
{
    Lauf l;
    for (const auto& [px, py] : punkte) {
        l.x.push_back(px);
        l.y.push_back(py);
    }
    l.x.push_back(-999); // guards
    l.y.push_back(-999);
    std::vector<qint32> inz(3 * size_t(kapazitaet) + 4, -7), boa(size_t(kapazitaet) + 2, -7);
    for (size_t k = 0; k < vorher.size(); ++k) {
        for (size_t i = 0; i < 3; ++i)
            inz[3 * k + 1 + i] = vorher[k][i];
        boa[k + 1] = 1;
    }
    l.kel = qint32(vorher.size());
    l.ok = iso.autonetz(l.kel, qint32(punkte.size()), kapazitaet, inz.data(), l.x.data(), l.y.data(), boa.data());
    EXPECT_EQ(inz[3 * size_t(kapazitaet) + 1], -7) << "triangle array written beyond its capacity";
    EXPECT_EQ(boa[size_t(kapazitaet) + 1], -7) << "flag array written beyond its capacity";
    for (qint32 k = 1; k <= std::min(l.kel, kapazitaet); ++k)
        l.dreiecke.push_back({inz[3 * size_t(k) - 2], inz[3 * size_t(k) - 1], inz[3 * size_t(k)]});
    return l;
}

Lauf still(const Punkte& punkte, qint32 kapazitaet = -1)
{
    tiso iso;
    iso.mitautonetzhinweisen = 6;
    return netzlauf(iso, punkte, kapazitaet < 0 ? 2 * qint32(punkte.size()) + 2 : kapazitaet);
}

double flaeche(const Lauf& l, const Tri& t)
{
    const auto a = size_t(t[0]), b = size_t(t[1]), c = size_t(t[2]);
    return 0.5 * ((l.x[b] - l.x[a]) * (l.y[c] - l.y[a]) - (l.x[c] - l.x[a]) * (l.y[b] - l.y[a]));
}

// A proper triangulation: every triangle counter-clockwise and not flat,
// every directed edge at most once, and every inner edge used in both
// directions, so the triangles neither overlap nor leave holes inside.
void expectGueltig(const Lauf& l, double huelle)
{
    std::map<std::pair<qint32, qint32>, int> kanten;
    double summe = 0;
    for (const Tri& t : l.dreiecke) {
        EXPECT_GT(flaeche(l, t), 1e-9) << t[0] << " " << t[1] << " " << t[2];
        summe += flaeche(l, t);
        for (int i = 0; i < 3; ++i)
            ++kanten[{t[size_t(i)], t[size_t((i + 1) % 3)]}];
    }
    for (const auto& [k, n] : kanten)
        EXPECT_EQ(n, 1) << "edge " << k.first << "->" << k.second << " used " << n << " times";
    EXPECT_NEAR(summe, huelle, 1e-9 * std::max(1.0, huelle));
}

// Area of the convex hull (gift wrapping on the sorted points).
double huellflaeche(Punkte p)
{
    std::sort(p.begin(), p.end());
    auto kreuz = [](const auto& o, const auto& a, const auto& b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    Punkte h;
    for (int runde = 0; runde < 2; ++runde) {
        const size_t start = h.size();
        for (const auto& q : p) {
            while (h.size() >= start + 2 && kreuz(h[h.size() - 2], h.back(), q) <= 0)
                h.pop_back();
            h.push_back(q);
        }
        h.pop_back();
        std::reverse(p.begin(), p.end());
    }
    double a = 0;
    const double x0 = h[0].first, y0 = h[0].second;
    for (size_t i = 0; i < h.size(); ++i) {
        const auto& u = h[i];
        const auto& w = h[(i + 1) % h.size()];
        a += (u.first - x0) * (w.second - y0) - (w.first - x0) * (u.second - y0);
    }
    return a / 2;
}

Punkte kreis(int n, double r, double phase = 0)
{
    Punkte p;
    for (int i = 0; i < n; ++i) {
        const double w = phase + 2 * std::numbers::pi * i / n;
        p.push_back({r * std::cos(w), r * std::sin(w)});
    }
    return p;
}

// Collects title and text of the next n message boxes, answering `knopf`.
void boxen(QStringList& texte, int n, int knopf = 1)
{
    for (int i = 0; i < n; ++i)
        platform::queueResponder([&texte, knopf](platform::ModalRequest& r) {
            texte << r.title + QLatin1Char('/') + r.text;
            return knopf;
        });
}

void leereAntworten()
{
    platform::clearResponders();
}

} // namespace

// ---------------------------------------------------------------------------
// Triangulation

TEST(DreidPruefungTriangulation, HandWorkedNets)
{
    struct Fall {
        const char* name;
        Punkte punkte;
        bool ok;
        std::vector<Tri> dreiecke;
    };
    const Fall faelle[] = {
        // Closest pair 3->4 (last of four at 10); 1 and 2 at 45 degrees, the
        // tie to 1 (smaller sine at 3).
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {{3, 4, 1}, {3, 1, 2}}},
        // The same square shifted and scaled keeps the net.
        {"square shifted", {{100, 200}, {105, 200}, {105, 205}, {100, 205}}, true, {{3, 4, 1}, {3, 1, 2}}},
        {"pentagon", {{0, 0}, {10, 0}, {14, 9}, {5, 15}, {-4, 9}}, true, {{2, 3, 4}, {2, 4, 1}, {1, 4, 5}}},
        // Closest pair 1->3 (distance 3): nothing lies left of it, so the
        // other side 3->1 grows to 2.
        {"right triangle", {{0, 0}, {4, 0}, {0, 3}}, true, {{3, 1, 2}}},
        {"collinear five", {{0, 0}, {2, 0}, {3, 0}, {7, 0}, {11, 0}}, true, {}},
        {"collinear vertical", {{5, 0}, {5, 3}, {5, 1}, {5, 9}}, true, {}},
        {"two points", {{0, 0}, {1, 1}}, false, {}},
        {"one point", {{0, 0}}, false, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Lauf l = still(f.punkte);
        EXPECT_EQ(l.ok, f.ok);
        EXPECT_EQ(l.dreiecke, f.dreiecke);
    }
}

TEST(DreidPruefungTriangulation, SquareWithCentreGivesFourTriangles)
{
    // The centre is the closest to every corner; every corner pair around
    // the centre gets one triangle.
    const Lauf l = still({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 5}});
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.dreiecke.size(), 4u);
    expectGueltig(l, 100);
    for (const Tri& t : l.dreiecke)
        EXPECT_TRUE(std::find(t.begin(), t.end(), 5) != t.end()) << "every triangle uses the centre";
}

TEST(DreidPruefungTriangulation, GridOfSquaresIsCoveredOnce)
{
    // 4 x 3 unit squares (20 points, all ties): 24 triangles covering 12.
    Punkte p;
    for (int j = 0; j <= 3; ++j)
        for (int i = 0; i <= 4; ++i)
            p.push_back({double(i), double(j)});
    const Lauf l = still(p, 60);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.dreiecke.size(), 24u);
    expectGueltig(l, 12);
}

TEST(DreidPruefungTriangulation, PointsOnACircle)
{
    // Cocircular points: every apex sees an edge under the same angle, so
    // the ties decide. A convex n-gon always gives n - 2 triangles covering
    // the regular polygon's area n/2 · r² · sin(2π/n).
    for (int n : {5, 6, 8, 12, 17, 24, 101, 300}) {
        SCOPED_TRACE(n);
        const Lauf l = still(kreis(n, 50, 0.1));
        ASSERT_TRUE(l.ok);
        EXPECT_EQ(l.dreiecke.size(), size_t(n - 2));
        expectGueltig(l, 0.5 * n * 2500 * std::sin(2 * std::numbers::pi / n));
    }
    // With the centre: a fan of n triangles around it.
    Punkte p = kreis(10, 50);
    p.push_back({0, 0});
    const Lauf l = still(p);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.dreiecke.size(), 10u);
    expectGueltig(l, 5 * 2500 * std::sin(2 * std::numbers::pi / 10));
}

TEST(DreidPruefungTriangulation, CoincidentPointsMakeNoFlatTriangles)
{
    // A square with its first corner repeated: whatever the run gives, no
    // triangle may be flat or run clockwise, and none may be counted twice.
    const Lauf l = still({{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
    for (const Tri& t : l.dreiecke)
        EXPECT_GT(flaeche(l, t), 1e-9) << t[0] << " " << t[1] << " " << t[2];
    double summe = 0;
    for (const Tri& t : l.dreiecke)
        summe += flaeche(l, t);
    EXPECT_LE(summe, 100 + 1e-9);
}

TEST(DreidPruefungTriangulation, TooManyPointsAreRefused)
{
    // 15001 points: more than the lists hold. The run must refuse them, not
    // write beyond its lists, and report no triangles.
    Punkte p;
    for (int i = 0; i < kIsoMaxPoints + 1; ++i)
        p.push_back({double(i % 200), double(i / 200) + 0.001 * (i % 7)});
    const Lauf l = still(p, 10);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.kel, 0);
}

TEST(DreidPruefungTriangulation, APointWithMoreThanAHundredNeighboursIsTooComplex)
{
    // 150 points on a circle around their centre: the centre shares an edge
    // with every one of them, more than its list of 100 holds.
    Punkte p = kreis(150, 100, 0.01);
    p.push_back({0, 0});
    tiso iso;
    iso.autonetzmitdia = false;
    QStringList texte;
    boxen(texte, 1);
    const Lauf l = netzlauf(iso, p, 400);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.kel, 0) << "a failed run leaves the count unchanged";
    ASSERT_EQ(texte.size(), 1);
    EXPECT_EQ(texte[0], QStringLiteral("Fehler/System zu komplex !"));
    leereAntworten();
    // Silent: the same result without any box.
    iso.mitautonetzhinweisen = 6;
    const Lauf s = netzlauf(iso, p, 400);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(s.kel, 0);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(DreidPruefungTriangulation, RandomPointsInSurveyCoordinates)
{
    // Points with coordinates as a survey gives them (millions of metres,
    // a few hundred metres apart), and a regular grid there: proper nets
    // of the convex hull.
    std::mt19937 zufall(4711);
    std::uniform_real_distribution<double> gleich(0, 300);
    for (int lauf = 0; lauf < 5; ++lauf) {
        SCOPED_TRACE(lauf);
        Punkte p;
        for (int i = 0; i < 60; ++i)
            p.push_back({3500000 + std::round(gleich(zufall) * 100) / 100, 5800000 + std::round(gleich(zufall) * 100) / 100});
        const Lauf l = still(p);
        ASSERT_TRUE(l.ok);
        expectGueltig(l, huellflaeche(p));
    }
    Punkte raster;
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 7; ++i)
            raster.push_back({3500000.5 + 12.5 * i, 5800000.25 + 12.5 * j});
    const Lauf l = still(raster);
    ASSERT_TRUE(l.ok);
    EXPECT_EQ(l.dreiecke.size(), 60u);
    expectGueltig(l, 75.0 * 62.5);
}

TEST(DreidPruefungTriangulation, MoreThanFifteenThousandTrianglesAreTooMany)
{
    // 90 x 90 points give 2 · 89 · 89 = 15842 triangles, beyond the 15000
    // the net may hold, although the caller's array would take them.
    Punkte p;
    for (int j = 0; j < 90; ++j)
        for (int i = 0; i < 90; ++i)
            p.push_back({double(i), double(j)});
    tiso iso;
    iso.autonetzmitdia = false;
    QStringList texte;
    boxen(texte, 1);
    const Lauf l = netzlauf(iso, p, 16000);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.kel, 0);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_EQ(texte[0], QStringLiteral("Fehler/Zu viele Dreiecke !"));
    leereAntworten();
}

TEST(DreidPruefungTriangulation, CapacityTooSmallFailsWithoutNewTriangles)
{
    // The regular octagon needs six triangles.
    const Punkte achteck = kreis(8, 10, 0.2);
    for (qint32 kap : {1, 3, 5}) {
        SCOPED_TRACE(kap);
        const Lauf l = still(achteck, kap);
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.kel, 0);
    }
    const Lauf l = still(achteck, 6);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.kel, 6);
}

TEST(DreidPruefungTriangulation, InteractiveRunReportsQualityOfARightTriangle)
{
    // The 3-4-5 triangle: A = 6, R = 2.5, r = 1, ratio 2.5; centroid (4/3, 1).
    tiso iso;
    QStringList texte;
    boxen(texte, 2);
    const Lauf l = netzlauf(iso, {{0, 0}, {4, 0}, {0, 3}}, 4);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.kel, 1);
    ASSERT_EQ(texte.size(), 2);
    EXPECT_EQ(texte[0], QStringLiteral("Info/Maximales Radienverhältnis = 2.5000 in Dreieck 1\n"
                                       "Mittleres Radienverhältnis = 2.5000\n"
                                       "Mittelpunktskoordinaten (Dreieck): x = 1.3333  y = 1.0000"));
    EXPECT_EQ(texte[1], QStringLiteral("Info/1 Elemente erzeugt"));
    EXPECT_DOUBLE_EQ(iso.rarifest, 0.95 * 2.5);
    // Two points with messages on: the box, and false.
    texte.clear();
    boxen(texte, 1);
    const Lauf zwei = netzlauf(iso, {{0, 0}, {4, 0}}, 4);
    EXPECT_FALSE(zwei.ok);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_EQ(texte[0], QStringLiteral("Fehler/Weniger als 3 Punkte !"));
    leereAntworten();
}

TEST(DreidPruefungTriangulation, StoppedByTheUserKeepsTheTrianglesMadeSoFar)
{
    // The abort poll answers yes at once: after the first front step (the
    // triangle (3, 4, 1) of the square) the run asks. "ja" ends it with the
    // one triangle counted; "nein" goes on to the whole net.
    struct Fall {
        int knopf;
        bool ok;
        qint32 kel;
    };
    for (const Fall f : {Fall{1, false, 1}, Fall{2, true, 2}}) {
        SCOPED_TRACE(f.knopf);
        tiso iso;
        iso.autonetzmitdia = false;
        ausgabegeraet = 0;
        bool einmal = true;
        setzeausgabeabbruch([&einmal] { return std::exchange(einmal, false); });
        std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
        QStringList texte;
        boxen(texte, 1, f.knopf);
        const Lauf l = netzlauf(iso, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 4);
        setzeausgabeabbruch({});
        EXPECT_EQ(l.ok, f.ok);
        EXPECT_EQ(l.kel, f.kel);
        ASSERT_EQ(texte.size(), 1);
        EXPECT_EQ(texte[0], QStringLiteral("Bestätigen/Triangulation wirklich abbrechen ?"));
        ASSERT_GE(l.dreiecke.size(), 1u);
        EXPECT_EQ(l.dreiecke[0], (Tri{3, 4, 1}));
        leereAntworten();
    }
}

TEST(DreidPruefungTriangulation, ExistingNetIsDeletedExtendedOrKept)
{
    const Punkte quadrat = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    const std::vector<Tri> alt = {{3, 4, 1}, {3, 1, 2}};
    // The question comes in a silent run too.
    struct Fall {
        int knopf;
        Punkte punkte;
        bool ok;
        double flaeche; // of all triangles after the run
    };
    Punkte mitte = quadrat;
    mitte.push_back({5, 5});
    Punkte aussen = quadrat;
    aussen.push_back({20, 5});
    const Fall faelle[] = {
        {1, mitte, true, 100},  // delete: a new net of the five points
        {2, mitte, true, 100},  // extend: nothing may overlap the old two
        {2, aussen, true, 150}, // extend: the triangle right of the square is added
        {3, mitte, false, 100}, // stop
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.knopf << " " << f.punkte.back().first);
        tiso iso;
        iso.mitautonetzhinweisen = 6;
        QStringList texte;
        boxen(texte, 1, f.knopf);
        const Lauf l = netzlauf(iso, f.punkte, 20, alt);
        ASSERT_EQ(texte.size(), 1);
        EXPECT_EQ(texte[0], QStringLiteral("Bestätigen/Dreiecksnetz bereits vorhanden !"));
        EXPECT_EQ(l.ok, f.ok);
        if (f.knopf == 1) {
            EXPECT_EQ(l.kel, 4);
            expectGueltig(l, 100);
        } else {
            ASSERT_GE(l.dreiecke.size(), 2u);
            EXPECT_EQ(l.dreiecke[0], alt[0]) << "old triangles stay";
            EXPECT_EQ(l.dreiecke[1], alt[1]);
            if (f.knopf == 3)
                EXPECT_EQ(l.kel, 2);
            expectGueltig(l, f.flaeche);
        }
        leereAntworten();
    }
}

// ---------------------------------------------------------------------------
// Iso lines

namespace
{

class DreidPruefungIso : public PlotTest
{
  protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        traceStart();
        pspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        trace.clear();
    }
    std::vector<std::array<double, 4>> linien() const
    {
        std::vector<std::array<double, 4>> r;
        for (const QString& z : trace.lines()) {
            const QStringList f = z.split(QLatin1Char(' '));
            if (f[0] == QStringLiteral("line"))
                r.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return r;
    }
};

bool gleichesStueck(const std::array<double, 4>& a, const std::array<double, 4>& b)
{
    auto nah = [](double u, double v) { return std::abs(u - v) <= 1.0; };
    return (nah(a[0], b[0]) && nah(a[1], b[1]) && nah(a[2], b[2]) && nah(a[3], b[3])) ||
           (nah(a[0], b[2]) && nah(a[1], b[3]) && nah(a[2], b[0]) && nah(a[3], b[1]));
}

} // namespace

TEST_F(DreidPruefungIso, LevelsThroughVerticesAndEdges)
{
    // Corners P1 (100, 100), P2 (1100, 100), P3 (100, 1100) in device units.
    struct Fall {
        const char* name;
        double h1, h2, h3;
        std::vector<double> stufen;
        std::vector<std::array<double, 4>> stuecke;
    };
    const Fall faelle[] = {
        {"halfway", 0, 10, 10, {5}, {{600, 100, 100, 600}}},
        {"level on the edge P2-P3", 0, 10, 10, {10}, {{1100, 100, 100, 1100}}},
        {"level on the edge P1-P2", 3, 3, 9, {3}, {{100, 100, 1100, 100}}},
        {"level only at P1", 0, 10, 10, {0}, {}},
        {"level only at the top corner", 0, 4, 10, {10}, {}},
        {"through P2 and the edge P1-P3", 0, 4, 10, {4}, {{1100, 100, 100, 500}}},
        {"below the middle corner", 0, 4, 10, {2}, {{600, 100, 100, 300}}},
        {"above the middle corner", 0, 4, 10, {7}, {{600, 600, 100, 800}}},
        {"three levels", 0, 10, 10, {2.5, 5, 7.5},
         {{350, 100, 100, 350}, {600, 100, 100, 600}, {850, 100, 100, 850}}},
        {"outside the values", 1, 2, 3, {0, 4}, {}},
        {"negative values", -10, 0, -10, {-5}, {{600, 100, 600, 600}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tiso t;
        for (size_t k = 0; k < f.stufen.size(); ++k)
            t.hll[k + 1] = f.stufen[k];
        trace.clear();
        t.abfrage(f.h1, f.h2, f.h3, 100, 1100, 100, 100, 100, 1100, qint32(f.stufen.size()), false);
        const auto l = linien();
        ASSERT_EQ(l.size(), f.stuecke.size());
        for (const auto& s : f.stuecke) {
            const bool da = std::any_of(l.begin(), l.end(), [&](const auto& x) { return gleichesStueck(x, s); });
            EXPECT_TRUE(da) << "missing segment " << s[0] << "," << s[1] << " - " << s[2] << "," << s[3];
        }
    }
}

TEST_F(DreidPruefungIso, CornerOrderDoesNotChangeTheSegment)
{
    // The same triangle with its corners given in all six orders.
    const double h[3] = {0, 4, 10}, x[3] = {100, 1100, 100}, y[3] = {100, 100, 1100};
    int ordnung[3] = {0, 1, 2};
    tiso t;
    t.hll[1] = 7;
    do {
        const int a = ordnung[0], b = ordnung[1], c = ordnung[2];
        trace.clear();
        t.abfrage(h[a], h[b], h[c], x[a], x[b], x[c], y[a], y[b], y[c], 1, false);
        const auto l = linien();
        ASSERT_EQ(l.size(), 1u) << a << b << c;
        EXPECT_TRUE(gleichesStueck(l[0], {600, 600, 100, 800})) << a << b << c;
    } while (std::next_permutation(ordnung, ordnung + 3));
}

TEST_F(DreidPruefungIso, LabelSitsOnTheTenthSegmentInsideTheWindow)
{
    // A strip of tiles 1000 wide along x, the value y / 100: the level 5 is
    // the line y = 500, one segment through each triangle, with midpoints at
    // x0 + 250 and x0 + 750 of the tile starting at x0.
    struct Fall {
        int kacheln;
        double xm1;
        qint32 anzahl;   // label positions recorded
        double xmitte;   // the label's x
    };
    const Fall faelle[] = {
        {12, 0, 10, 4750},    // the tenth of 24 segments
        {3, 0, 6, 2750},      // fewer than ten: the last
        {12, 3500, 10, 8250}, // segments left of 0.99 · 3500 do not count
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.kacheln << " " << f.xm1);
        Punktmenge p;
        for (int i = 0; i <= f.kacheln; ++i)
            for (int j = 0; j <= 1; ++j)
                p.punkt(1000.0 * i, 1000.0 * j, 10.0 * j);
        for (int i = 0; i < f.kacheln; ++i) {
            const qint32 a = 2 * i + 1;
            p.dreieck(a, a + 2, a + 1);
            p.dreieck(a + 2, a + 3, a + 1);
        }
        tiso t;
        t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                      p.y.data(), nullptr, p.w.data(), p.boa.data());
        t.anzcolfla = 2; // levels -5 + 10 · i: 5 and 15
        t.hminfarb = 0;
        t.hmaxfarb = 10;
        t.boollinien = 5;
        t.boolumriss = 6;
        t.schr = 5;
        ASSERT_TRUE(t.flaechenfarben(0, 0, 0.8, 1, f.xm1, 0, 1000.0 * f.kacheln, 1000, 1, 1));
        EXPECT_DOUBLE_EQ(t.hll[1], 5);
        EXPECT_EQ(t.ihl[1], f.anzahl);
        EXPECT_EQ(t.hlk[1], 1.0);
        EXPECT_NEAR(t.xhl[1], f.xmitte, 1e-6);
        EXPECT_NEAR(t.yhl[1], 500, 1e-6);
        EXPECT_EQ(t.ihl[2], 0) << "the level 15 lies above every value";
        EXPECT_EQ(t.hlk[2], 0.0);
    }
}

TEST(DreidPruefungIsoDialog, RefusedSettingsShowTheDialogAgain)
{
    Punktmenge p;
    p.punkt(0, 0, -1);
    p.punkt(1, 0, 3);
    p.punkt(0, 1, 0);
    p.dreieck(1, 2, 3);
    const auto setzen = [](const char* beschriftung, const char* wert) {
        return [=](platform::TemplateDialog& w) {
            w.setText(control(w, QString::fromUtf8(beschriftung), true), QString::fromUtf8(wert));
        };
    };
    const auto lauf = [&p](tiso& t) {
        return t.initflaechenfarben(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                    nullptr, p.w.data(), p.boa.data());
    };
    {
        // Too many colours: 99 with the message, and the dialog shows it.
        tiso t;
        t.hminfarb = 0;
        t.hmaxfarb = 1;
        QStringList texte;
        imdialog([&](platform::TemplateDialog& w) {
            setzen("Anzahl Farben =", "150")(w);
            w.click(control(w, QStringLiteral("&OK")));
        });
        boxen(texte, 1);
        imdialog([](platform::TemplateDialog& w) {
            EXPECT_EQ(w.text(control(w, QStringLiteral("Anzahl Farben ="), true)).trimmed(), QStringLiteral("99"));
            w.click(control(w, QStringLiteral("&OK")));
        });
        EXPECT_TRUE(lauf(t));
        EXPECT_EQ(t.anzcolfla, 99);
        EXPECT_EQ(texte, QStringList{QStringLiteral("Fehler/Anzahl Farben >= 100 !")});
        EXPECT_EQ(platform::pendingResponders(), 0);
        leereAntworten();
    }
    {
        // An empty range.
        tiso t;
        QStringList texte;
        imdialog([&](platform::TemplateDialog& w) {
            setzen("Minimaler Wert =", "5")(w);
            setzen("Maximaler Wert =", "5")(w);
            w.click(control(w, QStringLiteral("&OK")));
        });
        boxen(texte, 1);
        imdialog([&](platform::TemplateDialog& w) {
            setzen("Maximaler Wert =", "6.5")(w);
            w.click(control(w, QStringLiteral("&OK")));
        });
        EXPECT_TRUE(lauf(t));
        EXPECT_EQ(t.hminfarb, 5);
        EXPECT_EQ(t.hmaxfarb, 6.5);
        EXPECT_EQ(texte, QStringList{QStringLiteral("Fehler/Maximalwert <= Minimalwert !")});
        EXPECT_EQ(platform::pendingResponders(), 0);
        leereAntworten();
    }
    for (int antwort : {2, 1}) {
        // A time-dependent series asks before it replaces the range.
        SCOPED_TRACE(antwort);
        tiso t;
        t.setze_ichbininstationaer_true();
        t.hminfarb = 0;
        t.hmaxfarb = 1;
        QStringList texte;
        imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("E&xtremwerte ermitteln"))); });
        boxen(texte, 1, antwort);
        okdruecken();
        EXPECT_TRUE(lauf(t));
        EXPECT_EQ(texte, QStringList{QStringLiteral("Info/Bei instationären Untersuchungen nicht sinnvoll !\n"
                                                    "Dennoch bestimmen ?")});
        EXPECT_EQ(t.hminfarb, antwort == 1 ? -1 : 0);
        EXPECT_EQ(t.hmaxfarb, antwort == 1 ? 3 : 1);
        EXPECT_EQ(platform::pendingResponders(), 0);
        leereAntworten();
    }
    for (int sicker : {0, 1}) {
        // The unsaturated-zone box only for groundwater potentials.
        tiso t;
        t.hminfarb = 0;
        t.hmaxfarb = 1;
        bool gefunden = false;
        imdialog([&gefunden](platform::TemplateDialog& w) {
            for (int i : w.ids())
                gefunden = gefunden || w.text(i).contains(QStringLiteral("Potentiale in ungesättigter Zone"));
            w.click(control(w, QStringLiteral("&OK")));
        });
        const double z[] = {0, 0, 0, 0};
        EXPECT_TRUE(t.initflaechenfarben(sicker, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                         p.y.data(), z, p.w.data(), p.boa.data()));
        EXPECT_EQ(gefunden, sicker == 1) << sicker;
    }
}

// ---------------------------------------------------------------------------
// Area and volume

namespace
{

// A net cut by the triangulator from the points, with the values w(x, y).
Punktmenge getriangelt(const Punkte& punkte, const std::function<double(double, double)>& w)
{
    Punktmenge p;
    for (const auto& [x, y] : punkte)
        p.punkt(x, y, w(x, y));
    EXPECT_TRUE(p.triangulieren());
    return p;
}

} // namespace

TEST(DreidPruefungVolumen, SimpleShapesAgainstExactValues)
{
    struct Fall {
        const char* name;
        Punktmenge netz;
        double grund, ober, plus, minus, volumen;
        bool ausgleich;
        double ausgleichswert;
    };
    const Punkte rechteck = {{0, 0}, {3, 0}, {3, 2}, {0, 2}};
    const Punkte quadrat2 = {{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}};
    // Pyramid of height 3 over the square 2 x 2 (apex over the centre):
    // volume 4·3/3 = 4, each face base 2 and slant height √10.
    Punktmenge pyramide = getriangelt(quadrat2, [](double x, double y) { return (x == 1 && y == 1) ? 3.0 : 0.0; });
    // Prism: value 5 over the 3-4-5 triangle.
    Punktmenge prisma = getriangelt({{0, 0}, {4, 0}, {0, 3}}, [](double, double) { return 5.0; });
    // One triangle through zero: 2 at the right angle, -1 at the others;
    // the zero line x + y = 2/3 cuts off the positive corner triangle of
    // area 2/9 and mean value 2/3.
    Punktmenge schnitt = getriangelt({{0, 0}, {1, 0}, {0, 1}}, [](double x, double y) { return 2 - 3 * x - 3 * y; });
    const double w3 = std::sqrt(3.0);
    Fall faelle[] = {
        {"flat plane 3 over 3 x 2", getriangelt(rechteck, [](double, double) { return 3.0; }), 6, 6, 18, 0, 18, false,
         0},
        {"flat plane -2 over 3 x 2", getriangelt(rechteck, [](double, double) { return -2.0; }), 6, 6, 0, -12, -12,
         false, 0},
        {"tilted plane x + y", getriangelt(quadrat2, [](double x, double y) { return x + y; }), 4, 4 * w3, 8, 0, 8,
         true, 2},
        {"pyramid", pyramide, 4, 4 * std::sqrt(10.0), 4, 0, 4, true, 1},
        {"prism", prisma, 6, 6, 30, 0, 30, false, 0},
        {"plane through zero", schnitt, 0.5, 0.5 * std::sqrt(19.0), 4.0 / 27, -4.0 / 27, 0, true, 0},
        // Corners exactly at zero: the zero line runs through a corner, or
        // along an edge.
        {"zero line through a corner", getriangelt({{0, 0}, {1, 0}, {0, 1}}, [](double x, double y) { return 3 * x - 3 * y; }),
         0.5, 0.5 * std::sqrt(19.0), 0.25, -0.25, 0, true, 0},
        {"two corners at zero, one above",
         getriangelt({{0, 0}, {1, 0}, {0, 1}}, [](double, double y) { return 5 * y; }), 0.5, 0.5 * std::sqrt(26.0),
         5.0 / 6, 0, 5.0 / 6, true, 5.0 / 3},
        {"two corners at zero, one below",
         getriangelt({{0, 0}, {1, 0}, {0, 1}}, [](double, double y) { return -5 * y; }), 0.5, 0.5 * std::sqrt(26.0),
         0, -5.0 / 6, -5.0 / 6, true, -5.0 / 3},
        {"all at zero", getriangelt({{0, 0}, {1, 0}, {0, 1}}, [](double, double) { return 0.0; }), 0.5, 0.5, 0, 0, 0,
         false, 0},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_GT(f.netz.kel, 0);
        tiso t;
        const Volumenbericht r =
            t.volumenberechnen(f.netz.kel, f.netz.inz.data(), f.netz.x.data(), f.netz.y.data(), f.netz.w.data());
        EXPECT_NEAR(r.grundflaeche, f.grund, 1e-9);
        EXPECT_NEAR(r.oberflaeche, f.ober, 1e-9);
        EXPECT_NEAR(r.volumenplus, f.plus, 1e-9);
        EXPECT_NEAR(r.volumenminus, f.minus, 1e-9);
        EXPECT_NEAR(r.volumen, f.volumen, 1e-9);
        EXPECT_EQ(r.mitausgleich, f.ausgleich);
        if (f.ausgleich) {
            // The levels step by a 5000th of the value range.
            double lo = 1e30, hi = -1e30;
            for (size_t i = 1; i < f.netz.w.size(); ++i)
                lo = std::min(lo, f.netz.w[i]), hi = std::max(hi, f.netz.w[i]);
            const double schritt = (hi - lo) / 5000;
            EXPECT_NEAR(r.ausgleichswert, f.ausgleichswert, schritt);
            EXPECT_LE(r.differenzvolumen, f.grund * schritt);
        }
    }
}

TEST(DreidPruefungVolumen, ReportOfThePyramid)
{
    Punktmenge p = getriangelt({{0, 0}, {2, 0}, {2, 2}, {0, 2}, {1, 1}},
                               [](double x, double y) { return (x == 1 && y == 1) ? 3.0 : 0.0; });
    QStringList zeilen;
    platform::queueResponder([&zeilen](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 0;
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(w.title(), QStringLiteral("Fläche und Volumen"));
        for (int i : w.ids())
            zeilen << w.text(i);
        w.click(control(w, QStringLiteral("&OK")));
        return 0;
    });
    tiso t;
    t.volumenflaeche(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    for (const char* z : {"Fläche und Volumen wurde über das von Ihnen", "definierte Dreiecksnetz berechnet.",
                          "Grundfläche  = 4.0000", "Oberfläche  = 12.6491", "Volumen (+)  = 4.0000",
                          "Volumen (-)  = 0.0000", "Summe Volumen  = 4.0000",
                          // The levels step by 3/5000 from 0: 1.0002 is the nearest to 1,
                          // with 4 · 0.0002 left over.
                          "Volumenausgleich bei einem Wert von: 1.00020",
                          "Zugehöriges Differenz-Volumen  = 0.0008"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(z))) << z << "\n" << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------------------
// 3-D picture: projection and tile grid

namespace
{

// The square [-1, 1]² in two counter-clockwise triangles, with values.
Punktmenge symmetrisch(double w3 = 0)
{
    Punktmenge p;
    p.punkt(-1, -1, 0);
    p.punkt(1, -1, 0);
    p.punkt(1, 1, w3);
    p.punkt(-1, 1, 0);
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    return p;
}

} // namespace

TEST(DreidPruefungProjektion, KnownPointsInPerspectiveAndParallel)
{
    // The grid's mean point is the origin; the eye at (0, -10, 0) looks
    // along +y with z up: a point (x, y, z) is seen at (x, z) / (y + 10).
    Punktmenge q = symmetrisch();
    t3d t;
    t.rechteckmitdialog = false;
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    t.xaug = 0;
    t.yaug = -10;
    t.zaug = 0;
    t.hnull = -2;
    ASSERT_TRUE(t.koordwandeln());
    const double erwartet[5][4] = {
        {0, 0, 0, 0},                                  // unused
        {-1.0 / 9, 0, -1.0 / 9, -2.0 / 9},             // (-1, -1, 0), foot at z = -2
        {1.0 / 9, 0, 1.0 / 9, -2.0 / 9},               // (1, -1, 0)
        {1.0 / 11, 0, 1.0 / 11, -2.0 / 11},            // (1, 1, 0)
        {-1.0 / 11, 0, -1.0 / 11, -2.0 / 11},          // (-1, 1, 0)
    };
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(t.xytr[1][size_t(i)], erwartet[i][0], 1e-12);
        EXPECT_NEAR(t.xytr[2][size_t(i)], erwartet[i][1], 1e-12);
        EXPECT_NEAR(t.xytrun[1][size_t(i)], erwartet[i][2], 1e-12);
        EXPECT_NEAR(t.xytrun[2][size_t(i)], erwartet[i][3], 1e-12);
    }
    double xa = 0, ya = 0;
    ASSERT_TRUE(t.perspecwerteberechnen(0.5, 2, 3, xa, ya));
    EXPECT_NEAR(xa, 0.5 / 12, 1e-12);
    EXPECT_NEAR(ya, 3.0 / 12, 1e-12);
    ASSERT_TRUE(t.perspecwerteberechnen(-4, 10, -6, xa, ya));
    EXPECT_NEAR(xa, -4.0 / 20, 1e-12);
    EXPECT_NEAR(ya, -6.0 / 20, 1e-12);
    // Parallel: the picture is (x, z) whatever the depth.
    t.artproj = 6;
    ASSERT_TRUE(t.koordwandeln());
    EXPECT_NEAR(t.xytr[1][3], 1, 1e-12);
    EXPECT_NEAR(t.xytr[2][3], 0, 1e-12);
    EXPECT_NEAR(t.xytrun[2][3], -2, 1e-12);
    ASSERT_TRUE(t.perspecwerteberechnen(0.5, 2, 3, xa, ya));
    EXPECT_NEAR(xa, 0.5, 1e-12);
    EXPECT_NEAR(ya, 3, 1e-12);
}

TEST(DreidPruefungProjektion, EyeFromTheExtentsInTheEyeDialog)
{
    // Extents x, y -1..1 and values 0..4: diagonal √24, zero plane
    // 0 - 4·0.001, the eye at (-0.05·√24, -√24, 4 + 4.004).
    Punktmenge q = symmetrisch(4);
    t3d t;
    okdruecken();
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(platform::pendingResponders(), 0);
    const double d = std::sqrt(24.0);
    EXPECT_NEAR(t.hnull, -0.004, 1e-12);
    EXPECT_NEAR(t.xaug, -0.05 * d, 1e-12);
    EXPECT_NEAR(t.yaug, -d, 1e-12);
    EXPECT_NEAR(t.zaug, 8.004, 1e-12);
}

TEST(DreidPruefungProjektion, EyeDialogTakesOnlyRealChanges)
{
    // The edits show four decimals. Closing with a change of less than
    // 0.001 keeps the exact eye; a real change takes all edits as typed.
    Punktmenge q = symmetrisch(4);
    const double d = std::sqrt(24.0);
    const auto auge = [](const char* x) {
        imdialog([x](platform::TemplateDialog& w) {
            w.setText(control(w, QStringLiteral("Lage des \"Auges\" (x)"), true), QString::fromUtf8(x));
            w.click(control(w, QStringLiteral("&OK")));
        });
    };
    t3d t;
    auge("-0.2445");
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    EXPECT_DOUBLE_EQ(t.xaug, -0.05 * d);
    EXPECT_DOUBLE_EQ(t.yaug, -d);
    auge("3");
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    EXPECT_DOUBLE_EQ(t.xaug, 3);
    EXPECT_DOUBLE_EQ(t.xaugalt, 3);
    EXPECT_NEAR(t.yaug, -4.899, 1e-12); // as the edit showed it
    EXPECT_NEAR(t.zaug, 8.004, 1e-12);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(DreidPruefungProjektion, WindowFromTheProjectedBox)
{
    // The box is the square's extents with the values from the zero plane
    // -2 up to 0. Parallel from (0, -10, 0) it is seen as x -1..1, z -2..0;
    // widened by 2 %, the right and upper sides with the widened width.
    Punktmenge q = symmetrisch();
    t3d t;
    t.rechteckmitdialog = false;
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    t.xaug = 0;
    t.yaug = -10;
    t.zaug = 0;
    t.hnull = -2;
    t.artproj = 6;
    ASSERT_TRUE(t.koordwandeln());
    t.bild_ko_3d();
    EXPECT_NEAR(t.x1m3d, -1.04, 1e-12);
    EXPECT_NEAR(t.x2m3d, 1 + 0.02 * 2.04, 1e-12);
    EXPECT_NEAR(t.y1m3d, -2.04, 1e-12);
    EXPECT_NEAR(t.y2m3d, 0.02 * 2.04, 1e-12);
    // In perspective the nearest corners, at depth 9, are the widest.
    t.artproj = 5;
    ASSERT_TRUE(t.koordwandeln());
    t.bild_ko_3d();
    const double x1 = -1.0 / 9, x2 = 1.0 / 9, y1 = -2.0 / 9, y2 = 0;
    EXPECT_NEAR(t.x1m3d, x1 - 0.02 * (x2 - x1), 1e-12);
    EXPECT_NEAR(t.x2m3d, x2 + 0.02 * (x2 - (x1 - 0.02 * (x2 - x1))), 1e-12);
    EXPECT_NEAR(t.y1m3d, y1 - 0.02 * (y2 - y1), 1e-12);
    EXPECT_NEAR(t.y2m3d, y2 + 0.02 * (y2 - (y1 - 0.02 * (y2 - y1))), 1e-12);
}

TEST(DreidPruefungProjektion, UpdateRunsWithoutDialogs)
{
    // The update keeps the eye and zero plane as set, shows nothing, and
    // leaves the surface list of the front wall and both triangles.
    Punktmenge q = symmetrisch();
    t3d t;
    t.xaug = 0;
    t.yaug = -10;
    t.zaug = 5;
    t.hnull = -2;
    ASSERT_TRUE(t.updatedreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                                q.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_TRUE(t.rechteckmitdialog);
    EXPECT_EQ(t.xaug, 0);
    EXPECT_EQ(t.hnull, -2);
    EXPECT_EQ(t.anzflaechen, 4);
}

TEST(DreidPruefungProjektion, TileGridOfAPlane)
{
    // The unit square with the value 10·x + y, 2 x 2 tiles: nine grid
    // points numbered column by column, eight triangles.
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1, 0, 10);
    p.punkt(1, 1, 11);
    p.punkt(0, 1, 1);
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    t3d t;
    t.rechteckmitdialog = false;
    t.anzux = 2;
    t.anzuy = 2;
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                               p.w.data(), 0, 0, 1, 1));
    ASSERT_EQ(t.kknrect, 9);
    ASSERT_EQ(t.kelrect, 8);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) {
            const size_t k = size_t((i - 1) * 3 + j);
            const double x = (i - 1) * 0.5, y = (j - 1) * 0.5;
            EXPECT_NEAR(t.xrect[k], x, 1e-12) << k;
            EXPECT_NEAR(t.yrect[k], y, 1e-12) << k;
            EXPECT_NEAR(t.zrect[k], 10 * x + y, 1e-9) << k;
        }
    const std::vector<qint32> erste(t.inzrect.begin() + 1, t.inzrect.begin() + 13);
    EXPECT_EQ(erste, (std::vector<qint32>{1, 4, 2, 4, 5, 2, 2, 5, 3, 5, 6, 3}));
}

TEST(DreidPruefungProjektion, TileGridLeavesOutTilesOutsideAnLShapedNet)
{
    // The net covers [0, 2]² without the upper right unit square; the
    // value is x + 2y. The 2 x 2 tiles have the grid point (2, 2) outside,
    // so the upper right tile gives no triangles; the points on the net's
    // border count as found.
    Punktmenge p;
    for (auto [x, y] : {std::pair{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}, {0, 2}, {1, 2}})
        p.punkt(x, y, x + 2 * y);
    p.dreieck(1, 2, 5);
    p.dreieck(1, 5, 4);
    p.dreieck(2, 3, 6);
    p.dreieck(2, 6, 5);
    p.dreieck(4, 5, 8);
    p.dreieck(4, 8, 7);
    t3d t;
    t.rechteckmitdialog = false;
    t.anzux = 2;
    t.anzuy = 2;
    ASSERT_TRUE(t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                               p.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(t.kknrect, 9);
    ASSERT_EQ(t.kelrect, 6);
    const std::vector<qint32> inz(t.inzrect.begin() + 1, t.inzrect.begin() + 19);
    EXPECT_EQ(inz, (std::vector<qint32>{1, 4, 2, 4, 5, 2, 2, 5, 3, 5, 6, 3, 4, 7, 5, 7, 8, 5}));
    for (size_t k = 1; k <= 8; ++k)
        EXPECT_NEAR(t.zrect[k], t.xrect[k] + 2 * t.yrect[k], 1e-9) << k;
    EXPECT_EQ(t.booldreid[9], 0) << "(2, 2) lies outside the net";
    EXPECT_NE(t.booldreid[8], 0) << "(2, 1) lies on the net's border";
}

TEST(DreidPruefungProjektion, TileCountsBeyondTheLimitsWithoutDialog)
{
    // Counts that never went through the tile dialog: whatever the program
    // does with them, the grid stays within 15000 points and triangles.
    Punktmenge p = symmetrisch(1);
    for (auto [nx, ny] : {std::pair{200, 200}, std::pair{7500, 1}, std::pair{1, 20000}}) {
        SCOPED_TRACE(testing::Message() << nx << " x " << ny);
        t3d t;
        t.rechteckmitdialog = false;
        t.anzux = nx;
        t.anzuy = ny;
        QStringList texte;
        boxen(texte, 2);
        const bool ok = t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                       p.y.data(), p.w.data(), 0, 0, 1, 1);
        leereAntworten();
        EXPECT_LE(t.kknrect, kIsoMaxPoints);
        EXPECT_LE(t.kelrect, kIsoMaxTriangles);
        if (ok)
            EXPECT_GT(t.kelrect, 0);
    }
}

TEST(DreidPruefungProjektion, TileDialogLimits)
{
    Punktmenge p = symmetrisch(1);
    struct Fall {
        int nx, ny;
        const char* meldung; // nullptr: accepted
    };
    const Fall faelle[] = {
        {0, 5, "Fehlerhafte Eingabe !"},
        {5, -1, "Fehlerhafte Eingabe !"},
        {86, 87, nullptr},
        {87, 87, "Zu enge Teilung !"},
        {7500, 1, "Zu enge Teilung !"},
        {1, 1, nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.nx << " x " << f.ny);
        t3d t;
        imdialog([&f](platform::TemplateDialog& w) {
            w.setText(control(w, QStringLiteral("Anzahl Pflaster in x:"), true), QString::number(f.nx));
            w.setText(control(w, QStringLiteral("Anzahl Pflaster in y:"), true), QString::number(f.ny));
            w.click(control(w, QStringLiteral("&OK")));
        });
        QStringList texte;
        if (f.meldung)
            boxen(texte, 1);
        else
            okdruecken(); // the eye dialog
        const bool ok = t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                       p.y.data(), p.w.data(), 0, 0, 1, 1);
        if (f.meldung) {
            EXPECT_FALSE(ok);
            ASSERT_EQ(texte.size(), 1);
            EXPECT_EQ(texte[0], QStringLiteral("Fehler/") + QString::fromUtf8(f.meldung));
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(t.kknrect, (f.nx + 1) * (f.ny + 1));
            EXPECT_EQ(t.kelrect, 2 * f.nx * f.ny);
        }
        EXPECT_EQ(platform::pendingResponders(), 0);
        leereAntworten();
    }
}

TEST(DreidPruefungProjektion, VisibleSurfacesFromAboveAndBelow)
{
    // The flat square seen from in front and above: both triangles face the
    // eye, the nearer (lower-left) one first. rad = √((xaug − cx)² +
    // (yaug − cy)² + zaug²) with cx, cy the corner sums × 0.333333333.
    Punktmenge q = symmetrisch();
    t3d t;
    t.rechteckmitdialog = false;
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    t.mitwaende = 6;
    t.xaug = 0;
    t.yaug = -10;
    t.zaug = 5;
    ASSERT_TRUE(t.koordwandeln());
    ASSERT_TRUE(t.flaechensortieren());
    ASSERT_EQ(t.anzflaechen, 2);
    EXPECT_EQ(t.ifl0[1], 1);
    EXPECT_EQ(t.ifl0[2], 2);
    const double c1 = -1 * 0.333333333, c2 = 1 * 0.333333333;
    EXPECT_NEAR(t.rad[1], std::sqrt(c1 * c1 + (-10 - c1) * (-10 - c1) + 25), 1e-9);
    EXPECT_NEAR(t.rad[2], std::sqrt(c2 * c2 + (-10 - c2) * (-10 - c2) + 25), 1e-9);
    // From below the triangles run clockwise on the picture: nothing is
    // visible, and the question ends the picture on "Abbruch".
    t.zaug = -5;
    ASSERT_TRUE(t.koordwandeln());
    QStringList texte;
    boxen(texte, 1, 2);
    EXPECT_FALSE(t.flaechensortieren());
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].endsWith(QStringLiteral("Keine Fläche des Feldes sichtbar !"))) << texte[0].toStdString();
    EXPECT_EQ(t.anzflaechen, 0);
    leereAntworten();
}

TEST(DreidPruefungProjektion, OnlyTheFrontWallFacesTheEye)
{
    // The flat square over the zero plane -2, seen from (0, -10, 5): of the
    // four border walls only the front one (edge 1->2) is visible. Its
    // distance √(0² + 9² + 5²) from the edge's midpoint (0, -1) puts it
    // before both triangles.
    Punktmenge q = symmetrisch();
    t3d t;
    t.rechteckmitdialog = false;
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    t.mitwaende = 5;
    t.xaug = 0;
    t.yaug = -10;
    t.zaug = 5;
    t.hnull = -2;
    t.polycheckrect();
    ASSERT_TRUE(t.koordwandeln());
    ASSERT_TRUE(t.flaechensortieren());
    ASSERT_EQ(t.anzflaechen, 4);
    EXPECT_EQ(std::min(t.ifl0[1], t.ifl0[2]), -1);
    EXPECT_EQ(std::max(t.ifl0[1], t.ifl0[2]), 0);
    for (size_t k : {1u, 2u}) {
        EXPECT_EQ(t.ifl1[k], 1) << k;
        EXPECT_EQ(t.ifl2[k], 2) << k;
        EXPECT_NEAR(t.rad[k], std::sqrt(106.0), 1e-9) << k;
    }
    EXPECT_EQ(t.ifl0[3], 1);
    EXPECT_EQ(t.ifl0[4], 2);
}

// ---------------------------------------------------------------------------
// Mesh plot

namespace
{

// The square 0..10 with its centre 5, cut into four triangles around the
// centre, edge 1->2 of each on the outline.
Punktmenge faecher(const std::array<qint32, 4>& material)
{
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1000, 0, 0);
    p.punkt(1000, 1000, 0);
    p.punkt(0, 1000, 0);
    p.punkt(500, 500, 0);
    for (qint32 k = 1; k <= 4; ++k)
        p.dreieck(k, k % 4 + 1, 5, material[size_t(k) - 1]);
    return p;
}

class DreidPruefungNetzbild : public DreidPruefungIso
{
};

} // namespace

TEST(DreidPruefungNetz, OutlineFlagsOfAFan)
{
    struct Fall {
        std::array<qint32, 4> material;
        // per triangle: flags of edges 1..3 and 1 + shared edges
        std::array<std::array<int, 4>, 4> strich;
    };
    const Fall faelle[] = {
        {{1, 1, 1, 1}, {{{1, 0, 0, 3}, {1, 0, 0, 3}, {1, 0, 0, 3}, {1, 0, 0, 3}}}},
        {{1, 1, 2, 2}, {{{1, 0, 1, 2}, {1, 1, 0, 2}, {1, 0, 1, 2}, {1, 1, 0, 2}}}},
        {{1, 2, 3, 4}, {{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.material[0] << f.material[1] << f.material[2] << f.material[3]);
        Punktmenge p = faecher(f.material);
        tnetz n;
        n.polycheckmituebergabe(p.kel, p.x.data(), p.y.data(), p.inz.data(), p.boa.data());
        for (size_t e = 1; e <= 4; ++e)
            for (size_t k = 1; k <= 4; ++k)
                EXPECT_EQ(int(n.strich[k][e]), f.strich[e - 1][k - 1]) << "triangle " << e << " entry " << k;
    }
}

TEST(DreidPruefungNetz, WindowFromThePointsKeepsTheScale)
{
    // Points 0..20 x 0..40: with 5 % the box is -1..21 x -2..42 (22 x 44).
    const double x[] = {0, 0, 20, 20, 0}, y[] = {0, 0, 0, 40, 40};
    struct Fall {
        double xp1, yp1, xp2, yp2;
        double x1, y1, x2, y2;
    };
    const Fall faelle[] = {
        {0, 0, 2, 1, -34, -2, 54, 42},  // t = 2: x to half-width 2·44/2 = 44 about 10
        {0, 0, 1, 4, -1, -24, 21, 64},  // t = 1/4: y to half-height 22·4/2 = 44 about 20
        {0, 0, 1, 2, -1, -2, 21, 42},   // t = 1/2 = 22/44: unchanged
        {1, 1, 2, 2, -12, -2, 32, 42},  // t = 1: x to half-width 22 about 10
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.xp2 << " " << f.yp2);
        tnetz n;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        n.bild_ko(x1, y1, x2, y2, f.xp1, f.yp1, f.xp2, f.yp2, 4, x, y);
        EXPECT_NEAR(x1, f.x1, 1e-9);
        EXPECT_NEAR(y1, f.y1, 1e-9);
        EXPECT_NEAR(x2, f.x2, 1e-9);
        EXPECT_NEAR(y2, f.y2, 1e-9);
    }
}

TEST(DreidPruefungNetz, MaterialColours)
{
    Punktmenge p = faecher({0, 1, 100, 101});
    tnetz n;
    n.uebergebewerte(p.kel, p.kkn, p.x.data(), p.y.data(), p.w.data(), p.inz.data(), p.boa.data());
    const rcolor_ext weiss = n.getbodenfarbe(1);
    EXPECT_EQ(weiss, n.getbodenfarbe(4)) << "no material above 100";
    EXPECT_EQ(weiss.r, 255);
    EXPECT_EQ(weiss.g, 255);
    EXPECT_EQ(weiss.b, 255);
}

TEST_F(DreidPruefungNetzbild, OutlineAndMeshLinesOfAFan)
{
    struct Fall {
        std::array<qint32, 4> material;
        size_t umriss; // lines of the outline
    };
    const Fall faelle[] = {
        {{1, 1, 1, 1}, 4},  // the square only
        {{1, 1, 2, 2}, 8},  // and the two spokes between the zones, once from each side
        {{1, 2, 3, 4}, 12}, // every edge of every triangle
    };
    for (const Fall& f : faelle) {
        Punktmenge p = faecher(f.material);
        tnetz n;
        trace.clear();
        n.polyplot(p.kel, p.x.data(), p.y.data(), p.inz.data(), p.boa.data());
        EXPECT_EQ(linien().size(), f.umriss) << f.material[2];
    }
    // The mesh: each of the four triangles drawn with its three edges.
    Punktmenge p = faecher({1, 1, 1, 1});
    tnetz n;
    trace.clear();
    EXPECT_TRUE(n.procnetz(QLatin1Char('n'), p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data()));
    const auto l = linien();
    ASSERT_EQ(l.size(), 12u);
    for (const std::array<double, 4> s : {std::array<double, 4>{0, 0, 1000, 0}, {1000, 0, 500, 500}, {500, 500, 0, 0},
                                          {0, 1000, 0, 0}, {0, 0, 500, 500}})
        EXPECT_TRUE(std::any_of(l.begin(), l.end(), [&](const auto& x) { return gleichesStueck(x, s); }))
            << s[0] << "," << s[1] << " - " << s[2] << "," << s[3];
}

TEST_F(DreidPruefungNetzbild, AStopEndsThePictureAtOnce)
{
    // The abort poll says yes once: the coloured outline picture stops
    // before its first fill and draws no outline; the iso picture stops
    // after its first triangle.
    Punktmenge p = faecher({1, 1, 1, 1});
    const auto fuellungen = [this] {
        int n = 0;
        for (const QString& z : trace.lines())
            n += z.startsWith(QStringLiteral("fill "));
        return n;
    };
    bool einmal = false;
    setzeausgabeabbruch([&einmal] { return std::exchange(einmal, false); });
    const auto halt = [&einmal] {
        einmal = true;
        std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    };
    tnetz n;
    traceStart();
    ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 1100, -100,
                         1100, 0.1, 0.9, 0.1, 0.9));
    const size_t ganz = linien().size();
    EXPECT_EQ(fuellungen(), 4);
    traceStart();
    halt();
    EXPECT_FALSE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 1100, -100,
                          1100, 0.1, 0.9, 0.1, 0.9));
    EXPECT_EQ(fuellungen(), 0);
    EXPECT_LE(linien().size() + 4, ganz) << "the outline is left out";

    for (size_t i = 1; i < p.w.size(); ++i)
        p.w[i] = p.x[i] / 100;
    tiso t;
    t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                  nullptr, p.w.data(), p.boa.data());
    t.hminfarb = 0;
    t.hmaxfarb = 10;
    t.anzcolfla = 4;
    traceStart();
    halt();
    EXPECT_FALSE(t.flaechenfarben(0.1, 0.1, 0.8, 0.9, -100, -100, 1100, 1100, 1, 1));
    traceStart();
    EXPECT_TRUE(t.flaechenfarben(0.1, 0.1, 0.8, 0.9, -100, -100, 1100, 1100, 1, 1));
    setzeausgabeabbruch({});
}

TEST(DreidPruefungTriangulation, GridsWithInexactSteps)
{
    // 13 x 11 points in steps that binary numbers do not hold exactly: the
    // angles tie only nearly, and the net must still be 240 triangles
    // covering the rectangle once.
    for (double h : {0.1, 0.3, 1.0 / 3, 0.7, 12.5}) {
        Punkte p;
        for (int j = 0; j < 11; ++j)
            for (int i = 0; i < 13; ++i)
                p.push_back({0.05 + h * i, 1.7 + h * j});
        const Lauf l = still(p, 400);
        EXPECT_TRUE(l.ok) << h;
        EXPECT_EQ(l.dreiecke.size(), 240u) << h;
        expectGueltig(l, h * 12 * h * 10);
    }
}

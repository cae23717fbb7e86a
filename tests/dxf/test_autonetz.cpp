// The triangulator: the exact triangle lists of small point sets (tie rules,
// start pair, collinear and coincident points), the invariants of nets of
// random point sets, and the capacity the caller states.
#include "dxf/insidetest.h"
#include "dxf/plotisos.h"

#include "platform/modal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace
{

using Tri = std::array<int, 3>;

// Runs a silent triangulation of the points and returns its triangles.
struct Netz {
    bool ok = false;
    std::vector<Tri> dreiecke;
};

Netz triangulate(const std::vector<std::pair<double, double>>& punkte, int kapazitaet = -1)
{
    const int n = int(punkte.size());
    if (kapazitaet < 0)
        kapazitaet = 2 * n + 2;
    std::vector<double> x(size_t(n) + 1), y(size_t(n) + 1);
    for (int i = 0; i < n; ++i) {
        x[size_t(i) + 1] = punkte[size_t(i)].first;
        y[size_t(i) + 1] = punkte[size_t(i)].second;
    }
    // One guard entry behind each array shows writes beyond the capacity.
    std::vector<qint32> inz(3 * size_t(kapazitaet) + 2, -7);
    std::vector<qint32> boa(size_t(kapazitaet) + 2, -7);
    tiso iso;
    iso.mitautonetzhinweisen = 6;
    qint32 kel = 0;
    Netz netz;
    netz.ok = iso.autonetz(kel, n, kapazitaet, inz.data(), x.data(), y.data(), boa.data());
    EXPECT_EQ(inz.back(), -7) << "triangle array written beyond its capacity";
    EXPECT_EQ(boa.back(), -7) << "flag array written beyond its capacity";
    for (int k = 1; k <= kel; ++k) {
        netz.dreiecke.push_back({inz[3 * size_t(k) - 2], inz[3 * size_t(k) - 1], inz[3 * size_t(k)]});
        EXPECT_EQ(boa[size_t(k)], 1);
    }
    return netz;
}

double signedArea(const std::vector<std::pair<double, double>>& p, const Tri& t)
{
    const auto& [ax, ay] = p[size_t(t[0]) - 1];
    const auto& [bx, by] = p[size_t(t[1]) - 1];
    const auto& [cx, cy] = p[size_t(t[2]) - 1];
    return 0.5 * ((bx - ax) * (cy - ay) - (cx - ax) * (by - ay));
}

// Area of the convex hull (monotone chain).
double hullArea(std::vector<std::pair<double, double>> p)
{
    std::sort(p.begin(), p.end());
    auto cross = [](auto o, auto a, auto b) {
        return (a.first - o.first) * (b.second - o.second) - (a.second - o.second) * (b.first - o.first);
    };
    std::vector<std::pair<double, double>> h(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], p[i]) <= 0)
            --k;
        h[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && cross(h[k - 2], h[k - 1], p[i - 1]) <= 0)
            --k;
        h[k++] = p[i - 1];
    }
    h.resize(k - 1);
    double a = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        const auto& u = h[i];
        const auto& w = h[(i + 1) % h.size()];
        a += u.first * w.second - w.first * u.second;
    }
    return a / 2;
}

struct Fall {
    const char* name;
    std::vector<std::pair<double, double>> punkte;
    bool ok;
    std::vector<Tri> dreiecke;
};

} // namespace

TEST(Autonetz, ExactNetsOfSmallPointSets)
{
    const std::vector<Fall> faelle = {
        // Closest pair 3->4 (the last of four at distance 10); points 1 and
        // 2 see it at 45 degrees; the tie goes to 1, whose sine at 3 is smaller.
        {"square", {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, true, {{3, 4, 1}, {3, 1, 2}}},
        // Start pair 2->3: (1,5) and (2,3) are equally close, (2,3) comes later.
        {"pentagon", {{0, 0}, {10, 0}, {14, 9}, {5, 15}, {-4, 9}}, true, {{2, 3, 4}, {2, 4, 1}, {1, 4, 5}}},
        {"collinear", {{0, 0}, {1, 0}, {3, 0}, {7, 0}}, true, {}},
        {"collinear slanted", {{0, 0}, {1, 1}, {2, 2}}, true, {}},
        // Two point numbers at one place are the closest pair; nothing lies
        // strictly left of them on either side.
        {"coincident pair", {{5, 5}, {0, 0}, {5, 5}, {10, 0}}, true, {}},
        {"two points", {{0, 0}, {1, 0}}, false, {}},
        {"no points", {}, false, {}},
        {"triangle", {{0, 0}, {4, 0}, {0, 3}}, true, {{3, 1, 2}}}, // nothing left of 1->3: the other side
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Netz netz = triangulate(f.punkte);
        EXPECT_EQ(netz.ok, f.ok);
        EXPECT_EQ(netz.dreiecke, f.dreiecke);
    }
}

TEST(Autonetz, ConcavePolygonIsCoveredUpToItsHull)
{
    // An L shape: the net covers the convex hull, so one triangle fills the
    // notch; every triangle is counter-clockwise and uses input points.
    const std::vector<std::pair<double, double>> l = {{0, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 20}, {0, 20}};
    const Netz netz = triangulate(l);
    ASSERT_TRUE(netz.ok);
    double flaeche = 0;
    for (const Tri& t : netz.dreiecke) {
        EXPECT_GT(signedArea(l, t), 0);
        flaeche += signedArea(l, t);
    }
    EXPECT_DOUBLE_EQ(flaeche, hullArea(l));
    EXPECT_EQ(netz.dreiecke.size(), 5u); // 2n - h - 2 with the notch corner inside the hull
}

TEST(Autonetz, RandomNetsAreValidTriangulationsOfTheHull)
{
    std::mt19937 zufall(17);
    for (int lauf = 0; lauf < 20; ++lauf) {
        SCOPED_TRACE(lauf);
        const int n = 5 + lauf * 7;
        std::uniform_real_distribution<double> d(0, 1000);
        std::vector<std::pair<double, double>> p;
        for (int i = 0; i < n; ++i)
            p.push_back({d(zufall), d(zufall)});
        const Netz netz = triangulate(p);
        ASSERT_TRUE(netz.ok);
        std::set<Tri> gesehen;
        double flaeche = 0;
        for (Tri t : netz.dreiecke) {
            for (int e : t) {
                EXPECT_GE(e, 1);
                EXPECT_LE(e, n);
            }
            EXPECT_GT(signedArea(p, t), 0) << "not counter-clockwise";
            flaeche += signedArea(p, t);
            std::sort(t.begin(), t.end());
            EXPECT_TRUE(gesehen.insert(t).second) << "triangle made twice";
        }
        // Area equal to the hull with no triangle twice: no overlaps, no gaps.
        EXPECT_NEAR(flaeche, hullArea(p), 1e-6 * hullArea(p));
        // Euler: a triangulation of n points with h on the hull has 2n - h - 2 triangles.
        EXPECT_LE(int(netz.dreiecke.size()), 2 * n - 5);
    }
}

TEST(Autonetz, RegularGridWithManyTies)
{
    // A grid is all ties: the overlap test keeps the net free of doubles.
    std::vector<std::pair<double, double>> p;
    for (int i = 0; i < 6; ++i)
        for (int j = 0; j < 6; ++j)
            p.push_back({i * 10.0, j * 10.0});
    const Netz netz = triangulate(p);
    ASSERT_TRUE(netz.ok);
    std::set<Tri> gesehen;
    double flaeche = 0;
    for (Tri t : netz.dreiecke) {
        flaeche += signedArea(p, t);
        std::sort(t.begin(), t.end());
        EXPECT_TRUE(gesehen.insert(t).second);
    }
    EXPECT_DOUBLE_EQ(flaeche, 2500.0);
    EXPECT_EQ(netz.dreiecke.size(), 50u);
}

TEST(Autonetz, StaysWithinTheStatedCapacity)
{
    // A hexagon needs four triangles; with room for two the run fails
    // without writing a third (the guards in triangulate check that).
    const std::vector<std::pair<double, double>> sechseck = {{10, 0},  {5, 9},   {-5, 9},
                                                             {-10, 0}, {-5, -9}, {5, -9}};
    EXPECT_FALSE(triangulate(sechseck, 2).ok);
    EXPECT_FALSE(triangulate(sechseck, 0).ok);
    EXPECT_TRUE(triangulate(sechseck, 4).ok);
}

TEST(Autonetz, MessagesOnlyWhenAsked)
{
    double x[] = {0, 0, 1}, y[] = {0, 0, 0};
    qint32 inz[4] = {}, boa[2] = {};
    tiso iso;
    qint32 kel = 0;
    QString text;
    platform::queueResponder([&](platform::ModalRequest& r) {
        text = r.text;
        return 1;
    });
    EXPECT_FALSE(iso.autonetz(kel, 2, 1, inz, x, y, boa));
    EXPECT_EQ(text, QStringLiteral("Weniger als 3 Punkte !"));
    iso.mitautonetzhinweisen = 6;
    EXPECT_FALSE(iso.autonetz(kel, 2, 1, inz, x, y, boa)); // silent: no box
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(Autonetz, TriangleRadii)
{
    double R = -1, r = -1, A = 0;
    tiso::dreiecksradien(R, r, A, 0, 4, 0, 0, 0, 3); // right triangle 3-4-5
    EXPECT_DOUBLE_EQ(A, 6);
    EXPECT_DOUBLE_EQ(R, 2.5);
    EXPECT_DOUBLE_EQ(r, 1);
    R = r = -1;
    tiso::dreiecksradien(R, r, A, 0, 0, 4, 0, 3, 0); // clockwise: left unchanged
    EXPECT_DOUBLE_EQ(A, -6);
    EXPECT_EQ(R, -1);
    tiso::dreiecksradien(R, r, A, 0, 1, 2, 0, -1e-30, 0); // almost flat: clamped
    EXPECT_EQ(R, 1);
    EXPECT_EQ(r, 1e-6);
}

TEST(PolygonInsideTest, AgreesWithThePolygonClass)
{
    // Random points, the corners, side midpoints and points on the corner
    // rows of a wavy polygon and of an axis-parallel staircase.
    std::mt19937 zufall(5);
    std::vector<tschraff> polygone(2);
    for (int i = 0; i < 300; ++i) {
        const double w = 2 * M_PI * i / 300, r = 1000 * (1 + 0.3 * std::sin(11 * w));
        polygone[0].add(std::round(5000 + r * std::cos(w)), std::round(5000 + r * std::sin(w)));
    }
    for (int i = 0; i < 20; ++i) {
        polygone[1].add(i * 10, i * 10);
        polygone[1].add(i * 10 + 10, i * 10);
    }
    polygone[1].add(200, 200);
    polygone[1].add(0, 200);
    for (tschraff& p : polygone) {
        const PolygonInsideTest test(p);
        double x1 = 1e20, y1 = 1e20, x2 = -1e20, y2 = -1e20;
        p.getrahmen(x1, y1, x2, y2);
        std::uniform_real_distribution<double> dx(x1 - 10, x2 + 10), dy(y1 - 10, y2 + 10);
        std::vector<std::pair<double, double>> proben;
        for (int i = 0; i < 3000; ++i)
            proben.push_back({dx(zufall), dy(zufall)});
        for (int i = 1; i <= p.getanz(); ++i) {
            const int v = i == 1 ? p.getanz() : i - 1;
            proben.push_back({p.getxwert(i), p.getywert(i)});
            proben.push_back({(p.getxwert(i) + p.getxwert(v)) / 2, (p.getywert(i) + p.getywert(v)) / 2});
            proben.push_back({p.getxwert(i) + 0.5, p.getywert(i)});
            proben.push_back({std::round(dx(zufall)), p.getywert(i)});
        }
        for (const auto& [x, y] : proben)
            ASSERT_EQ(test.inside(x, y), p.punktistdrin(x, y, false)) << x << ' ' << y;
    }
}

TEST(Autonetz, AnInteractiveRunReportsQualityAndCount)
{
    double x[] = {0, 0, 10, 10, 0}, y[] = {0, 0, 0, 10, 10};
    qint32 inz[13] = {}, boa[5] = {};
    tiso iso;
    qint32 kel = 0;
    QStringList texte;
    for (int i = 0; i < 2; ++i)
        platform::queueResponder([&](platform::ModalRequest& r) {
            texte << r.title + QLatin1Char('/') + r.text;
            return 1;
        });
    EXPECT_TRUE(iso.autonetz(kel, 4, 4, inz, x, y, boa));
    EXPECT_EQ(kel, 2);
    ASSERT_EQ(texte.size(), 2);
    // Right isosceles triangles: R = 7.0711, r = 2.9289, ratio 2.4142.
    EXPECT_EQ(texte[0], QStringLiteral("Info/Maximales Radienverhältnis = 2.4142 in Dreieck 1\n"
                                       "Mittleres Radienverhältnis = 2.4142\n"
                                       "Mittelpunktskoordinaten (Dreieck): x = 3.3333  y = 6.6667"));
    EXPECT_EQ(texte[1], QStringLiteral("Info/2 Elemente erzeugt"));
    EXPECT_NEAR(iso.rarifest, 0.95 * 2.4142, 1e-4);
}

// The polygon object: point list, area, perimeter, centroid, node editing
// and transformations (and, with the shared geometry routines, the
// point-in-polygon and intersection queries and the clip polygon).
#include "kerneltest.h"

#include "base/geometrie.h"
#include "graphics/schraff.h"
#include "graphics/schraffur.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

using kerneltest::KernelTest;

namespace
{

void quadrat(tschraff& p, bool gegenuhrzeiger)
{
    p.init();
    if (gegenuhrzeiger) {
        p.add(0, 0), p.add(1, 0), p.add(1, 1), p.add(0, 1);
    } else {
        p.add(0, 0), p.add(0, 1), p.add(1, 1), p.add(1, 0);
    }
}


/// The inside test as a plain scan: every side through streckenschnittpunkt.
bool scanistdrin(tschraff& p, double xs, double ys, bool auchy)
{
    double xmin = 1e20, xmax = -1e20, ymin = 1e20, ymax = -1e20;
    for (qint32 i = 1; i <= p.anz; ++i) {
        xmin = std::min(xmin, p.x[i]), xmax = std::max(xmax, p.x[i]);
        ymin = std::min(ymin, p.y[i]), ymax = std::max(ymax, p.y[i]);
    }
    if (p.anz < 3 || xs < xmin || xs > xmax || ys < ymin || ys > ymax)
        return false;
    p.x[0] = p.x[size_t(p.anz)], p.y[0] = p.y[size_t(p.anz)];
    int zahl = 0;
    for (qint32 i = 1; i <= p.anz; ++i) {
        double sx, sy;
        zahl += streckenschnittpunkt(sx, sy, xmin, ys, xmax, ys, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i]) &&
                sx < xs;
    }
    if (zahl % 2 == 1 || !auchy)
        return zahl % 2 == 1;
    zahl = 0;
    for (qint32 i = 1; i <= p.anz; ++i) {
        double sx, sy;
        zahl += streckenschnittpunkt(sx, sy, xs, ymin, xs, ymax, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i]) &&
                sy < ys;
    }
    return zahl % 2 == 1;
}

using Stueck = std::array<double, 4>;

/// A polygon that keeps the inside pieces of myverbinde instead of drawing them.
class Mitschrift : public tschraff
{
  public:
    std::vector<Stueck> stuecke;
    void verbindeab(double x1, double y1, double x2, double y2) override { stuecke.push_back({x1, y1, x2, y2}); }
};

/// The inside pieces of a stroke worked out plainly: every side through
/// streckenschnittpunkt, the ends through the plain scan, then sorted and
/// thinned as myverbinde does it; a stroke whose crossings touch each other
/// or its ends takes its pieces from those crossings as myverbinde does.
std::vector<Stueck> schlichtverbunden(tschraff& p, double x1, double y1, double x2, double y2)
{
    std::vector<std::pair<double, double>> punkte;
    p.x[0] = p.x[size_t(p.anz)], p.y[0] = p.y[size_t(p.anz)];
    for (qint32 i = 1; i <= p.anz; ++i) {
        double sx, sy;
        if (streckenschnittpunkt(sx, sy, x1, y1, x2, y2, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i]))
            punkte.emplace_back(sx, sy);
    }
    std::vector<double> xs, ys;
    for (const auto& [sx, sy] : punkte)
        xs.push_back(sx), ys.push_back(sy);
    if (tschraff::schnitteamrand(xs.data(), ys.data(), qint32(xs.size()), x1, y1, x2, y2)) {
        std::vector<Stueck> stuecke;
        for (const auto& s : p.randstuecke(xs.data(), ys.data(), qint32(xs.size()), x1, y1, x2, y2))
            stuecke.push_back(s);
        return stuecke;
    }
    if (scanistdrin(p, x1, y1, false))
        punkte.emplace_back(x1, y1);
    if (scanistdrin(p, x2, y2, false))
        punkte.emplace_back(x2, y2);
    if (punkte.size() > 2) {
        std::stable_sort(punkte.begin(), punkte.end(), [](auto& a, auto& b) { return a.first < b.first; });
        if (punkte.front().first == punkte.back().first)
            std::stable_sort(punkte.begin(), punkte.end(), [](auto& a, auto& b) { return a.second < b.second; });
    }
    for (size_t j = 1; j < punkte.size();) {
        if (std::abs(punkte[j - 1].first - punkte[j].first) < p.epsx &&
            std::abs(punkte[j - 1].second - punkte[j].second) < p.epsy)
            punkte.erase(punkte.begin() + qsizetype(j));
        else
            ++j;
    }
    std::vector<Stueck> stuecke;
    for (size_t k = 0; k + 1 < punkte.size(); k += 2)
        stuecke.push_back({punkte[k].first, punkte[k].second, punkte[k + 1].first, punkte[k + 1].second});
    return stuecke;
}

/// Clips the stroke with myverbinde and checks its pieces against the plain
/// scan's, to the last bit; the number of pieces.
int wieschlichtverbunden(Mitschrift& p, double x1, double y1, double x2, double y2, int polygon, int strich)
{
    const std::vector<Stueck> erwartet = schlichtverbunden(p, x1, y1, x2, y2);
    p.stuecke.clear();
    EXPECT_TRUE(p.myverbinde(x1, y1, x2, y2));
    EXPECT_EQ(p.stuecke.size(), erwartet.size()) << "polygon " << polygon << ", stroke " << strich;
    if (!erwartet.empty() && p.stuecke.size() == erwartet.size()) { // an empty vector's data() may be null
        EXPECT_EQ(std::memcmp(p.stuecke.data(), erwartet.data(), erwartet.size() * sizeof(Stueck)), 0)
            << "polygon " << polygon << ", stroke " << strich;
    }
    return int(erwartet.size());
}

} // namespace

TEST(Polygon, AddCountsUpAndStopsAt5000)
{
    tschraff p;
    EXPECT_FALSE(p.mitclippen);
    p.init();
    EXPECT_TRUE(p.mitclippen);
    EXPECT_EQ(p.getanz(), 0);
    EXPECT_EQ(p.add(1, 1), 1);
    EXPECT_EQ(p.add(2, 1), 2);
    EXPECT_EQ(p.add(3, 1), 3);
    EXPECT_DOUBLE_EQ(p.getxwert(0), 3); // slot 0 mirrors the last point
    for (int i = 4; i <= 5000; ++i)
        ASSERT_EQ(p.add(i, 0), i);
    EXPECT_EQ(p.add(1, 1), 0);
    EXPECT_EQ(p.getanz(), 5000);
    EXPECT_EQ(p.cmaxanz, 5000);
}

TEST(Polygon, AreaPerimeterCentroid)
{
    tschraff p;
    quadrat(p, true);
    EXPECT_DOUBLE_EQ(p.calcflaeche(), 1);
    EXPECT_DOUBLE_EQ(p.calcumfang(true), 4);
    EXPECT_DOUBLE_EQ(p.calcumfang(false), 3);
    double xs = -1, ys = -1;
    EXPECT_TRUE(p.calcschwerpunkt(xs, ys));
    EXPECT_DOUBLE_EQ(xs, 0.5);
    EXPECT_DOUBLE_EQ(ys, 0.5);
    quadrat(p, false);
    EXPECT_DOUBLE_EQ(p.calcflaeche(), -1);
    // An L shape: its centroid is not its box centre.
    p.init();
    p.add(0, 0), p.add(2, 0), p.add(2, 1), p.add(1, 1), p.add(1, 2), p.add(0, 2);
    EXPECT_DOUBLE_EQ(p.calcflaeche(), 3);
    EXPECT_TRUE(p.calcschwerpunkt(xs, ys));
    EXPECT_NEAR(xs, 5.0 / 6, 1e-12);
    EXPECT_NEAR(ys, 5.0 / 6, 1e-12);
    // A line has no area and no centroid; the outputs stay.
    p.init();
    p.add(0, 0), p.add(1, 1);
    xs = ys = 7;
    EXPECT_FALSE(p.calcschwerpunkt(xs, ys));
    EXPECT_DOUBLE_EQ(xs, 7);
}

TEST(Polygon, ClosedOnlyWithARepeatedFirstPoint)
{
    tschraff p;
    p.init();
    p.add(0, 0), p.add(1, 0), p.add(0, 1);
    EXPECT_FALSE(p.geschlossen());
    p.add(0, 0);
    EXPECT_TRUE(p.geschlossen());
}

TEST(Polygon, NodeEditing)
{
    tschraff p;
    p.init();
    p.add(0, 0), p.add(1, 0), p.add(0, 1);
    EXPECT_FALSE(p.knotenloeschen(2)); // a triangle keeps its three points
    quadrat(p, true);
    EXPECT_FALSE(p.knotenloeschen(0));
    EXPECT_FALSE(p.knotenloeschen(5));
    EXPECT_TRUE(p.knotenloeschen(2));
    ASSERT_EQ(p.getanz(), 3);
    EXPECT_DOUBLE_EQ(p.getxwert(2), 1);
    EXPECT_DOUBLE_EQ(p.getywert(2), 1);

    quadrat(p, true);
    EXPECT_TRUE(p.knotenhinzufuegen(1)); // midpoint of the closing side first
    ASSERT_EQ(p.getanz(), 5);
    EXPECT_DOUBLE_EQ(p.getxwert(1), 0);
    EXPECT_DOUBLE_EQ(p.getywert(1), 0.5);
    EXPECT_DOUBLE_EQ(p.getxwert(2), 0);
    EXPECT_DOUBLE_EQ(p.getywert(2), 0);
    EXPECT_DOUBLE_EQ(p.getywert(5), 1);
    EXPECT_TRUE(p.knotenhinzufuegen(3)); // between points 2 and 3
    EXPECT_DOUBLE_EQ(p.getxwert(3), 0.5);
    EXPECT_DOUBLE_EQ(p.getywert(3), 0);
    EXPECT_FALSE(p.knotenhinzufuegen(7));
    EXPECT_DOUBLE_EQ(p.calcflaeche(), 1);
}

TEST(Polygon, TransformationsAndBoxes)
{
    tschraff p;
    p.init();
    p.add(3, 4);
    p.spiegeln(10, 0, 1);
    EXPECT_DOUBLE_EQ(p.getxwert(1), 7);
    EXPECT_DOUBLE_EQ(p.getywert(1), 4);
    p.spiegeln(0, 10, 2);
    EXPECT_DOUBLE_EQ(p.getywert(1), 6);
    p.init();
    p.add(1, 0);
    p.drehen(0, 0, 90); // positive angles turn clockwise
    EXPECT_NEAR(p.getxwert(1), 0, 1e-12);
    EXPECT_NEAR(p.getywert(1), -1, 1e-12);
    p.add_dx_dy(2, 3);
    EXPECT_NEAR(p.getxwert(1), 2, 1e-12);
    p.init();
    p.add(-1, 5), p.add(4, -2);
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    p.getrahmen(x1, y1, x2, y2);
    EXPECT_DOUBLE_EQ(x1, -1);
    EXPECT_DOUBLE_EQ(y1, -2);
    EXPECT_DOUBLE_EQ(x2, 4);
    EXPECT_DOUBLE_EQ(y2, 5);
    double a = 100, b = -100, c = 100, d = -100;
    p.minmaxbestimmen(a, b, c, d, 10);
    EXPECT_DOUBLE_EQ(c, -12);
    EXPECT_DOUBLE_EQ(d, -5);
    EXPECT_TRUE(p.punktistpolypkt(4.05, -2, 0.1));
    EXPECT_FALSE(p.punktistpolypkt(4.2, -2, 0.1));
}

TEST(Polygon, ArcsAreTheSameWhicheverWayTheAnglesCome)
{
    tschraff a, b;
    a.makekreis(1, 2, 3, 4, 0, M_PI, 8);
    b.makekreis(1, 2, 3, 4, M_PI, 0, 8);
    ASSERT_EQ(a.getanz(), 9);
    for (int i = 1; i <= 9; ++i) {
        EXPECT_DOUBLE_EQ(a.getxwert(i), b.getxwert(i));
        EXPECT_DOUBLE_EQ(a.getywert(i), b.getywert(i));
    }
    EXPECT_DOUBLE_EQ(a.getxwert(1), 4);
    EXPECT_NEAR(a.getywert(5), 6, 1e-12);
    EXPECT_EQ(dreiecksflaeche(0, 1, 0, 0, 0, 1), 0.5);
    EXPECT_TRUE(punktzwischen(1, 2, 0, 1, 0, 2));
    EXPECT_FALSE(punktzwischen(2, 2, 0, 1, 0, 2));
}

TEST(PolygonGeometry, PointInPolygon)
{
    tschraff p;
    p.init();
    p.add(0, 0), p.add(4, 0), p.add(4, 4), p.add(2, 2), p.add(0, 4); // notched square
    struct Fall {
        double x, y;
        bool auchy, drin;
    };
    const Fall faelle[] = {
        {1, 1, false, true}, {3, 1, false, true}, {2, 3.5, false, false}, // in the notch
        {5, 1, true, false}, {1, 3, true, true},  {2, 4, false, false},   // on the box, not inside
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(p.punktistdrin(f.x, f.y, f.auchy), f.drin) << f.x << "," << f.y;
    // A diamond: the horizontal ray from (3, 2) passes through the vertex
    // (0, 2) and counts it twice; the vertical vote finds the point inside.
    p.init();
    p.add(2, 0), p.add(4, 2), p.add(2, 4), p.add(0, 2);
    EXPECT_FALSE(p.punktistdrin(3, 2, false));
    EXPECT_TRUE(p.punktistdrin(3, 2, true));
    quadrat(p, true);
    EXPECT_NEAR(p.calcpunktabstand(0.5, 1.2), 0.2, 1e-9); // the foot on the upper side
    // Far from a side's middle only the corners count.
    EXPECT_NEAR(p.calcpunktabstand(0.5, 2), std::hypot(0.5, 1), 1e-9);
    EXPECT_NEAR(p.calcpunktabstand(2, 2), std::sqrt(2.0), 1e-9);
    EXPECT_TRUE(p.punktliegtaufpoly(0.5, 0, 1e-6));
    EXPECT_TRUE(p.punktliegtaufpoly(1, 0.5, 1e-6));
    EXPECT_FALSE(p.punktliegtaufpoly(0.5, 0.5, 1e-6));
}

TEST(PolygonGeometry, InsideTestKeepsTheSideTermsAndAgreesWithTheSegmentScan)
{
    // The inside test works with the angle terms of the sides worked out
    // once; it must count exactly as the scan with streckenschnittpunkt
    // does, also after points move (the kept terms are then remade).
    auto scan = [](tschraff& p, double xs, double ys, bool auchy) { return scanistdrin(p, xs, ys, auchy); };
    quint32 zustand = 12345;
    auto zufall = [&] { // a small linear congruential generator: the same cases on every run
        zustand = zustand * 1103515245u + 12345u;
        return double((zustand >> 8) % 10000) / 1000.0;
    };
    tschraff p;
    for (int polygon = 0; polygon < 40; ++polygon) {
        p.init();
        const int ecken = 3 + polygon % 17;
        for (int i = 0; i < ecken; ++i)
            p.add(std::round(zufall() * 2) / 2, zufall()); // repeated x: vertical sides and vertex hits
        for (int runde = 0; runde < 2; ++runde) {
            for (int k = 0; k < 200; ++k) {
                const double xs = std::round(zufall() * 2) / 2, ys = zufall();
                EXPECT_EQ(p.punktistdrin(xs, ys, k % 2 == 0), scan(p, xs, ys, k % 2 == 0)) << polygon;
            }
            p.x[1] += 0.25; // a moved point
        }
    }
}

TEST(PolygonGeometry, ClippedStrokesComeOutAsThePlainSideScanGivesThem)
{
    // myverbinde passes over the sides out of a stroke's reach and keeps
    // the angle terms; over a large generated set of polygons (strips as the
    // line symbols clip with, at every angle; polygons on a coarse grid with
    // shared vertices, collinear and repeated points; polygons flat on a
    // line) and strokes (random, from vertex to vertex, along sides, of
    // zero length, far away) its pieces must be those of the plain scan to
    // the last bit.
    quint32 zustand = 99;
    auto zufall = [&] { // a small linear congruential generator: the same cases on every run
        zustand = zustand * 1103515245u + 12345u;
        return double((zustand >> 8) % 10000) / 1000.0;
    };
    auto raster = [&] { return std::round(zufall() * 2) / 2; };
    const bool rechteck = rechteckclipping;
    rechteckclipping = false;
    Mitschrift p;
    int stuecke = 0;
    for (int polygon = 0; polygon < 300; ++polygon) {
        p.init();
        const int form = polygon % 3;
        if (form == 0) {
            // A strip around a line, as the line symbols make it.
            const double x1 = zufall(), y1 = zufall();
            const double ang = polygon % 4 == 0 ? (polygon / 4 % 4) * M_PI / 2 : zufall() * 2 * M_PI;
            const double len = zufall(), w = 0.05 + zufall() / 10;
            const double ux = std::cos(ang), uy = std::sin(ang);
            const double nx = std::cos(ang + M_PI / 2), ny = std::sin(ang + M_PI / 2);
            p.add(x1 - w * nx, y1 - w * ny), p.add(x1 + len * ux - w * nx, y1 + len * uy - w * ny);
            p.add(x1 + len * ux + w * nx, y1 + len * uy + w * ny), p.add(x1 + w * nx, y1 + w * ny);
        } else if (form == 1) {
            const int ecken = 3 + polygon % 11;
            for (int i = 0; i < ecken; ++i) {
                p.add(raster(), raster());
                if (zufall() < 1)
                    p.add(p.x[size_t(p.anz)], p.y[size_t(p.anz)]); // a repeated point
            }
        } else {
            const double a = raster(), b = raster();
            for (int i = 0; i < 3 + polygon % 4; ++i) {
                const double t = raster();
                p.add(a + t, polygon % 2 ? b : b + 2 * t); // flat on a line
            }
        }
        p.epsx = p.epsy = polygon % 7 == 0 ? 0.01 : 0;
        for (int k = 0; k < 200; ++k) {
            double x1, y1, x2, y2;
            const qint32 a = 1 + qint32(zufall() * 1000) % p.anz, b = 1 + qint32(zufall() * 1000) % p.anz;
            switch (k % 5) {
            case 0:
                x1 = zufall(), y1 = zufall(), x2 = zufall(), y2 = zufall();
                break;
            case 1: // vertex to vertex: along a side or across
                x1 = p.x[size_t(a)], y1 = p.y[size_t(a)], x2 = p.x[size_t(b)], y2 = p.y[size_t(b)];
                break;
            case 2: // on the grid, through vertices and along sides
                x1 = raster(), y1 = raster(), x2 = raster(), y2 = k % 2 ? y1 : raster();
                break;
            case 3: // zero length, at a vertex or anywhere
                x1 = x2 = k % 2 ? p.x[size_t(a)] : zufall();
                y1 = y2 = k % 2 ? p.y[size_t(a)] : zufall();
                break;
            default: // a long stroke from far away through the vertex
                x1 = p.x[size_t(a)] - 50 + zufall(), y1 = p.y[size_t(a)] - 50, x2 = 2 * p.x[size_t(a)] - x1,
                y2 = 2 * p.y[size_t(a)] - y1;
                break;
            }
            stuecke += wieschlichtverbunden(p, x1, y1, x2, y2, polygon, k);
            if (::testing::Test::HasFailure()) {
                rechteckclipping = rechteck;
                return;
            }
        }
    }
    rechteckclipping = rechteck;
    EXPECT_GT(stuecke, 10000); // the set cuts strokes, not only misses them
}

TEST(PolygonGeometry, LargePolygonsClipAndTestInsideAsThePlainSideScan)
{
    // Polygons of many points keep their sides by height; the strokes and
    // the inside tests must still come out as the plain scan over every
    // side gives them, to the last bit: a wavy strip of 5000 points as the
    // layer polygons make it, stars, zigzags on a coarse grid crossing
    // themselves (repeated points, horizontal and vertical sides), a thin
    // strip far from the origin, and a polygon flat on one height. Strokes:
    // short ones as the glyphs of a signature draw them, long ones, level
    // ones through vertices, from vertex to vertex, of zero length.
    quint32 zustand = 4711;
    auto zufall = [&] { // in 0..1; a small linear congruential generator: the same cases on every run
        zustand = zustand * 1103515245u + 12345u;
        return double((zustand >> 8) % 100000) / 100000.0;
    };
    const bool rechteck = rechteckclipping;
    rechteckclipping = false;
    Mitschrift p;
    int stuecke = 0, drinnen = 0;
    for (int polygon = 0; polygon < 24; ++polygon) {
        p.init();
        const int form = polygon % 6;
        double x0 = 0, y0 = 0, breite = 1, hoehe = 1;
        switch (form) {
        case 0: { // a wavy top and a straight base, as the layer polygons
            const int haelfte = polygon == 0 ? 2500 : 100 + polygon * 37;
            breite = 7, hoehe = 3.3;
            for (int i = 0; i < haelfte; ++i)
                p.add(7.0 * i / (haelfte - 1), 3 + 0.3 * std::sin(40.0 * i / (haelfte - 1)));
            for (int i = 0; i < haelfte; ++i)
                p.add(7.0 * (haelfte - 1 - i) / (haelfte - 1), 0);
            break;
        }
        case 1: { // a star
            const int ecken = 64 + polygon * 40;
            for (int i = 0; i < ecken; ++i) {
                const double r = 0.2 + zufall(), w = 2 * M_PI * i / ecken;
                p.add(r * std::cos(w), r * std::sin(w));
            }
            x0 = y0 = -1.2, breite = hoehe = 2.4;
            break;
        }
        case 2: // a zigzag on a coarse grid
        case 3:
            for (int i = 0; i < 64 + polygon * 20; ++i) {
                p.add(std::round(zufall() * 8) / 2, std::round(zufall() * 8) / 2);
                if (zufall() < 0.1)
                    p.add(p.x[size_t(p.anz)], p.y[size_t(p.anz)]); // a repeated point
            }
            breite = hoehe = 4;
            break;
        case 4: { // a thin strip far away
            const int haelfte = 200 + polygon * 10;
            x0 = 1e6, y0 = 2e6, breite = 1, hoehe = 1e-4;
            for (int i = 0; i < haelfte; ++i)
                p.add(x0 + double(i) / haelfte, y0 + 1e-4 * (0.5 + 0.5 * std::sin(i / 7.0)));
            for (int i = haelfte - 1; i >= 0; --i)
                p.add(x0 + double(i) / haelfte, y0);
            break;
        }
        default: // flat on one height
            for (int i = 0; i < 100; ++i)
                p.add(zufall() * 3, 1);
            y0 = 0.5;
            break;
        }
        p.epsx = p.epsy = polygon % 5 == 0 ? 0.001 * breite : 0;
        auto punkt = [&](double& x, double& y) {
            x = x0 - 0.1 * breite + zufall() * 1.2 * breite;
            y = y0 - 0.1 * hoehe + zufall() * 1.2 * hoehe;
        };
        for (int k = 0; k < 200; ++k) {
            double x1, y1, x2, y2;
            const qint32 a = 1 + qint32(zufall() * 100000) % p.anz, b = 1 + qint32(zufall() * 100000) % p.anz;
            switch (k % 6) {
            case 0:
            case 1: { // short, as a glyph's stroke
                punkt(x1, y1);
                const double l = (0.002 + 0.05 * zufall()) * hoehe, w = zufall() * 2 * M_PI;
                x2 = x1 + l * std::cos(w) * breite / hoehe, y2 = y1 + l * std::sin(w);
                break;
            }
            case 2: // long, anywhere
                punkt(x1, y1), punkt(x2, y2);
                break;
            case 3: // level, at a vertex's height, right across
                x1 = x0 - breite, x2 = x0 + 2 * breite, y1 = y2 = p.y[size_t(a)];
                break;
            case 4: // vertex to vertex: along a side or across
                x1 = p.x[size_t(a)], y1 = p.y[size_t(a)], x2 = p.x[size_t(b)], y2 = p.y[size_t(b)];
                break;
            default: // zero length, at a vertex or anywhere
                if (k % 4 == 1)
                    x1 = x2 = p.x[size_t(a)], y1 = y2 = p.y[size_t(a)];
                else
                    punkt(x1, y1), x2 = x1, y2 = y1;
                break;
            }
            stuecke += wieschlichtverbunden(p, x1, y1, x2, y2, polygon, k);
            if (::testing::Test::HasFailure()) {
                rechteckclipping = rechteck;
                return;
            }
            const bool drin = scanistdrin(p, x1, y1, k % 2 == 0);
            ASSERT_EQ(p.punktistdrin(x1, y1, k % 2 == 0), drin) << "polygon " << polygon << ", point " << k;
            drinnen += drin;
        }
    }
    rechteckclipping = rechteck;
    EXPECT_GT(stuecke, 3000); // the set cuts strokes, not only misses them
    EXPECT_GT(drinnen, 1000);
}

TEST(PolygonGeometry, SegmentCasesAndSelfIntersection)
{
    tschraff p;
    quadrat(p, true);
    double a, b, c, d;
    EXPECT_EQ(p.schnittpunkt(0.2, 0.2, 0.8, 0.8, a, b, c, d), 3);
    EXPECT_EQ(p.schnittpunkt(0.5, 0.5, 2, 0.5, a, b, c, d), 1);
    EXPECT_NEAR(a, 1, 1e-9);
    EXPECT_EQ(p.schnittpunkt(-1, 0.5, 2, 0.5, a, b, c, d), 4);
    EXPECT_EQ(p.schnittpunkt(-1, 5, 2, 5, a, b, c, d), 0);
    EXPECT_TRUE(p.keineueberschneidung(a, b));
    p.init();
    p.add(0, 0), p.add(1, 1), p.add(1, 0), p.add(0, 1); // a bow tie
    EXPECT_FALSE(p.keineueberschneidung(a, b));
    EXPECT_NEAR(a, 0.5, 1e-9);
    EXPECT_NEAR(b, 0.5, 1e-9);
}

TEST_F(KernelTest, ClipPolygonCutsStrokesOnFileDevices)
{
    traceStart();
    deviceUnits();
    tfillpoly dreieck;
    initpoly(dreieck);
    addpoly(dreieck, 1000, 1000);
    addpoly(dreieck, 3000, 1000);
    addpoly(dreieck, 1000, 3000);
    ASSERT_TRUE(clippoly(dreieck, 2));
    trace.clear();
    positn(0, 1500);
    join(4000, 1500);
    EXPECT_EQ(trace.lines(), QStringList{"line 1000 1500 2500 1500"});
    trace.clear();
    positn(0, 4000);
    join(4000, 4000);
    EXPECT_TRUE(trace.lines().isEmpty());
    clipzuruecksetzen();
    rechteckclipping = true;
}

TEST_F(KernelTest, AnEmptiedPolygonHatchesAndClipsAsANewOne)
{
    // The box hatching of the profiles keeps one polygon for every box and
    // empties it in between: what it drew before (many points with their
    // sides by height, tolerances, a shared origin, a clip polygon of its
    // own) must leave nothing behind.
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, 297, 0, 297);
    auto kasten = [](tschraff& p) {
        p.add(10, 30);
        p.add(50, 30);
        p.add(50, 50);
        p.add(10, 50);
        p.add(10, 50);
    };
    tschraff neu;
    kasten(neu);
    trace.clear();
    neu.schraffieren(30, 1.5, 0.3);
    const QStringList erwartet = trace.lines();
    ASSERT_GT(erwartet.size(), 10);

    tschraff p;
    for (int i = 0; i < 300; ++i) {
        const double w = 2 * M_PI * i / 300, r = 40 + 20 * std::sin(7 * w);
        p.add(150 + r * std::cos(w), 150 + r * std::sin(w));
    }
    p.epsx = p.epsy = 0.5;
    p.setzegleichenursprung(0, 0, 7, 7);
    p.setzeclippen(true);
    p.schraffieren(75, 3, 0);
    p.punktistdrin(150, 150, true);
    p.leeren();
    kasten(p);
    trace.clear();
    p.schraffieren(30, 1.5, 0.3);
    EXPECT_EQ(trace.lines(), erwartet);
    EXPECT_EQ(p.getanz(), neu.getanz());
    EXPECT_EQ(p.cmaxanz, neu.cmaxanz);
    EXPECT_EQ(p.mitclippen, neu.mitclippen);
    EXPECT_EQ(p.gleicherursprung, neu.gleicherursprung);
    EXPECT_EQ(p.epsx, neu.epsx);
    EXPECT_EQ(p.x, neu.x);
    EXPECT_EQ(p.y, neu.y);

    // The hatched boxes of a profile: the same box after another comes out
    // the same.
    tschraffur t;
    t.create();
    t.neig[5] = 45;
    t.abstd[5] = 2;
    t.neig[6] = 10;
    t.abstd[6] = 0.7;
    trace.clear();
    ASSERT_TRUE(t.paintkasten(false, true, true, false, 0, 5, 10, 50, 40, 20));
    const QStringList erstes = trace.lines();
    ASSERT_TRUE(t.paintkasten(false, true, true, false, 1, 6, 100, 250, 80, 120));
    trace.clear();
    ASSERT_TRUE(t.paintkasten(false, true, true, false, 0, 5, 10, 50, 40, 20));
    EXPECT_EQ(trace.lines(), erstes);
}

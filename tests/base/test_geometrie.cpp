// Slopes, intersections, polygon clipping, rectangle overlap, pixel mapping
// and the scale check.
#include "base/geometrie.h"
#include "platform/modal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <iterator>

TEST(Geometrie, Slopes)
{
    EXPECT_DOUBLE_EQ(steigung(0, 0, 0, 2), 2e16);
    EXPECT_DOUBLE_EQ(steigung(0, 0, 2, 0), 1e-16);
    EXPECT_DOUBLE_EQ(steigung(1, 1, 1, 1), 0.0);
    EXPECT_DOUBLE_EQ(steigung(0, 0, 2, 1), 0.5);
    double m = 0, b = 0;
    geradengleichung(m, b, 1, 3, 3, 7);
    EXPECT_DOUBLE_EQ(m, 2.0);
    EXPECT_DOUBLE_EQ(b, 1.0);
    geradengleichung(m, b, 1, 0, 1, 1);
    EXPECT_DOUBLE_EQ(m, 1e10);
    EXPECT_EQ(vorzeichen(0.0), 1.0);
    EXPECT_EQ(vorzeichen(-0.1), -1.0);
    EXPECT_DOUBLE_EQ(viertewurzel(16), 2.0);
    EXPECT_EQ(viertewurzel(-16), 0.0);
    EXPECT_NEAR(tangens(0.7853981633974483), 1.0, 1e-15);
}

// The angle terms of a line are those of its slope alone, bit for bit,
// whatever lines were asked for before: a walk through level, upright,
// zero-length and slanted lines, each slope met again after a few others
// (more than the terms kept), gives the terms worked out afresh.
TEST(Geometrie, AngleTermsDoNotDependOnTheLinesAskedBefore)
{
    auto frisch = [](double x1, double y1, double x2, double y2) {
        const double w = std::atan(steigung(x1, y1, x2, y2));
        return Geradenwinkel{tangens(w), tangens(M_PI / 2 - w)};
    };
    const double linien[][4] = {{0, 0, 5, 0},  {2, 0, 2, 3},   {2, 3, 0, 3},   {0, 3, 0, 0},    {1, 1, 1, 1},
                                {0, 0, 3, 1},  {0, 0, -3, 1},  {4, 0, 4, -7},  {0, -0.0, 1, 0}, {0, 0, 1, -0.0},
                                {0, 0, 1e-9, 4}, {0, 0, 7, 7}, {0, 0, 1, 1e300}, {0, 0, 2, -5}, {0, 0, 3, 11}};
    const size_t n = std::size(linien);
    for (size_t runde = 0; runde < 5 * n; ++runde) {
        // Steps of 1, 2, 3, ... lines apart: every slope comes back after
        // fewer and more other slopes than are kept.
        const auto& l = linien[(runde * (runde + 1) / 2) % n];
        const Geradenwinkel g = geradenwinkel(l[0], l[1], l[2], l[3]);
        const Geradenwinkel f = frisch(l[0], l[1], l[2], l[3]);
        EXPECT_EQ(std::memcmp(&g.t, &f.t, sizeof g.t), 0) << runde;
        EXPECT_EQ(std::memcmp(&g.c, &f.c, sizeof g.c), 0) << runde;
    }
}

TEST(Geometrie, Intersections)
{
    double x = 0, y = 0;
    EXPECT_TRUE(geradenschnittpunkt(x, y, 0, 0, 1, 1, 0, 2, 2, 0)); // y = x and y = -x + 2
    EXPECT_NEAR(x, 1.0, 1e-12);
    EXPECT_NEAR(y, 1.0, 1e-12);

    EXPECT_FALSE(geradenschnittpunkt(x, y, 0, 0, 2, 1, 0, 1, 2, 2)); // parallel, slope 0.5
    EXPECT_EQ(x, 1.63e16);
    EXPECT_FALSE(geradenschnittpunkt(x, y, 0, 0, 1, 1, 0, 1, 1, 2)); // parallel, slope 1 > pi/4
    EXPECT_EQ(y, 1.63e16);

    EXPECT_FALSE(streckenschnittpunkt(x, y, 0, 0, 1, 1, 1, 0, 2, -1)); // lines meet outside segment 2
    EXPECT_NEAR(x, 0.5, 1e-12);
    EXPECT_NEAR(y, 0.5, 1e-12);
    EXPECT_TRUE(streckenschnittpunkt(x, y, 0, 0, 2, 2, 0, 2, 2, 0));

    // A vertical line against a slanted one takes x from the vertical line.
    EXPECT_TRUE(streckenschnittpunkt(x, y, 3, -5, 3, 5, 0, 0, 6, 6));
    EXPECT_EQ(x, 3.0);
    EXPECT_NEAR(y, 3.0, 1e-9);
}

TEST(Geometrie, SegmentsOutOfEachOthersReachNeverMeet)
{
    // The reach test may only say "no" where the exact test says "no":
    // segments that meet within the tolerance, end to end, collinear, or
    // just out of reach.
    struct Fall {
        double s[8];
        bool erreicht;
    };
    const Fall faelle[] = {
        {{0, 0, 1, 0, 1, 0, 2, 0}, true},               // end to end, collinear
        {{0, 0, 1, 0, 1 + 5e-7, -1, 1 + 5e-7, 1}, true}, // crossing within the tolerance
        {{0, 0, 1, 0, 1 + 3e-6, -1, 1 + 3e-6, 1}, false},
        {{0, 0, 1, 1, 0, 1 + 3e-6, 1, 3}, false},        // above, out of reach in y
        {{5, 5, 5, 5, 5, 5, 5, 5}, true},               // two equal points
        {{0, 0, 2, 2, 2, 0, 0, 2}, true},
    };
    for (const Fall& f : faelle) {
        const double* s = f.s;
        EXPECT_EQ(streckenkaestentreffen(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), f.erreicht)
            << s[0] << " " << s[1] << " " << s[4] << " " << s[5];
    }
    // Over random segments on a fine grid (ends on the other segment, shared
    // ends, sides parallel to the axes), every meeting is in reach.
    quint32 zustand = 7;
    auto zufall = [&] {
        zustand = zustand * 1103515245u + 12345u;
        return double((zustand >> 8) % 41) / 8.0 + ((zustand >> 4) % 3 == 0 ? 1e-7 : 0.0);
    };
    int getroffen = 0;
    for (int i = 0; i < 200000; ++i) {
        const double a = zufall(), b = zufall(), c = zufall(), d = i % 3 ? zufall() : b;
        const double e = i % 5 ? zufall() : c, f = i % 5 ? zufall() : d, g = zufall(), h = zufall();
        double x, y;
        if (streckenschnittpunkt(x, y, a, b, c, d, e, f, g, h)) {
            ++getroffen;
            ASSERT_TRUE(streckenkaestentreffen(a, b, c, d, e, f, g, h)) << a << " " << b << " " << c << " " << d
                                                                      << " " << e << " " << f << " " << g << " " << h;
        }
    }
    EXPECT_GT(getroffen, 10000);
}

namespace {
tfillpoly polygon(std::initializer_list<tpolypunkt> points)
{
    tfillpoly p;
    for (const tpolypunkt& q : points)
        p.poly[size_t(++p.anz)] = q;
    return p;
}
std::vector<std::pair<int, int>> pointsOf(const tfillpoly& p)
{
    std::vector<std::pair<int, int>> r;
    for (int i = 1; i <= p.anz; ++i)
        r.emplace_back(p.poly[size_t(i)].x, p.poly[size_t(i)].y);
    return r;
}
} // namespace

TEST(Geometrie, Clipping)
{
    tfillpoly inside = polygon({{10, 10}, {50, 10}, {30, 40}});
    const auto before = pointsOf(inside);
    clippepolygon(inside, 0, 0, 100, 100);
    EXPECT_EQ(pointsOf(inside), before);

    tfillpoly outside = polygon({{200, 10}, {250, 10}, {230, 40}});
    clippepolygon(outside, 0, 0, 100, 100);
    EXPECT_EQ(outside.anz, 0);

    tfillpoly square = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    clippepolygon(square, 5, 5, 15, 15);
    EXPECT_EQ(pointsOf(square), (std::vector<std::pair<int, int>>{{5, 5}, {10, 5}, {10, 10}, {5, 10}}));

    tfillpoly two = polygon({{0, 0}, {10, 0}});
    clippepolygon(two, 0, 0, 100, 100);
    EXPECT_EQ(two.anz, 0);

    // A comb crossing the edge again and again would grow beyond the buffer:
    // it stays at 5000 points.
    tfillpoly comb;
    for (int i = 1; i <= maxpolygonpunkte; ++i)
        comb.poly[size_t(i)] = {i, (i % 2) ? -10 : 10};
    comb.anz = maxpolygonpunkte;
    clippepolygon(comb, -1, 0, 1e6, 1e6);
    EXPECT_EQ(comb.anz, maxpolygonpunkte);

    tfillpoly broken = polygon({{0, 0}, {10, 0}, {5, 5}});
    broken.anz = 99999; // a damaged count reads no further than the buffer
    clippepolygon(broken, 0, 0, 100, 100);
    EXPECT_LE(broken.anz, maxpolygonpunkte);
}

TEST(Geometrie, RectangleOverlap)
{
    EXPECT_TRUE(rechteckeueberlappen({0, 0, 10, 10}, {10, 0, 20, 10}));
    EXPECT_FALSE(rechteckeueberlappen({0, 0, 10, 10}, {11, 0, 20, 10}));
    EXPECT_TRUE(rechteckeueberlappen({10, 10, 0, 0}, {5, 5, 6, 6})); // normalised first
    EXPECT_FALSE(rechteckeueberlappen({0, 0, 10, 10}, {0, 20, 10, 30}));
}

TEST(Geometrie, PixelMapping)
{
    EXPECT_EQ(realzupixelx(12.5, 10, 0.5, 100, 2, 1, 30, 4), 2 * (5 + 100) + 4 - 30);
    EXPECT_EQ(realzupixelx(1, 0, 0, 0, 1, 1, 0, 0), 0);     // division by zero
    EXPECT_EQ(realzupixelx(1e300, 0, 1e-300, 0, 1, 1, 0, 0), 0); // beyond the range
    EXPECT_EQ(realzupixelx(0.25, 0, 1, 0, 10, 1, 0, 0), 2);  // 2.5 goes to the even neighbour
    // Rows count downwards from the lower edge of the client area.
    EXPECT_EQ(realzupixely(0, 0, 1, 0, 1, 1, 0, 0, 500), 500);
    EXPECT_EQ(realzupixely(100, 0, 1, 0, 1, 1, 20, 0, 500), 420);
    EXPECT_EQ(realzupixely(1, 0, 0, 0, 1, 1, 0, 0, 500), 0);
}

TEST(Geometrie, ScaleCheck)
{
    double x1 = 0, x2 = 100, y1 = 0, y2 = 50;
    EXPECT_EQ(pruefemassstaebe(x1, x2, y1, y2, 0, 20, 0, 10), 0); // same ratio: nothing asked

    platform::ModalRequest seen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        seen = r;
        return 1;
    });
    x1 = 0, x2 = 100, y1 = 0, y2 = 100;
    EXPECT_EQ(pruefemassstaebe(x1, x2, y1, y2, 0, 20, 0, 10), 1);
    EXPECT_EQ(seen.title, QStringLiteral("Maßstäbe"));
    EXPECT_TRUE(seen.text.contains(QStringLiteral("Maßstabsverhältnis =     0.5000")));
    EXPECT_EQ(seen.buttons.size(), 3);
    EXPECT_DOUBLE_EQ(x1, -50);
    EXPECT_DOUBLE_EQ(x2, 150);
    EXPECT_EQ(y2, 100);

    platform::queueResponder([](platform::ModalRequest&) { return 2; });
    x1 = 0, x2 = 100, y1 = 0, y2 = 100;
    pruefemassstaebe(x1, x2, y1, y2, 0, 20, 0, 10);
    EXPECT_DOUBLE_EQ(y1, 25);
    EXPECT_DOUBLE_EQ(y2, 75);

    platform::queueResponder([](platform::ModalRequest&) { return 3; });
    x1 = 0, x2 = 100, y1 = 0, y2 = 100;
    pruefemassstaebe(x1, x2, y1, y2, 0, 20, 0, 10);
    EXPECT_EQ(x2, 100);
    EXPECT_EQ(y2, 100);

    EXPECT_EQ(pruefemassstaebe(x1, x2, y1, y2, 0, 20, 5, 5), 0); // plot space without height
}
// A band through the window from its left to its right edge lost its lower
// right corner: the cut at the left edge put the lower side a hair above 0,
// and the clip line across that hair was too short to count as upright, so
// the cut at the right edge found no crossing. Now every band comes out as
// the part of the window it covers, wherever its outline starts.
TEST(Geometrie, ClippingABandThroughTheWindow)
{
    using Punkte = std::vector<std::pair<double, double>>;
    const struct {
        tfillpoly band;
        double xmin;
        Punkte erwartet;
    } faelle[] = {
        {polygon({{-1, 0}, {20, 0}, {20, 5}, {-1, 5}}), -0.5, {{-0.5, 0}, {10, 0}, {10, 5}, {-0.5, 5}}},
        {polygon({{-1, 5}, {-1, 0}, {20, 0}, {20, 5}}), -0.5, {{10, 5}, {-0.5, 5}, {-0.5, 0}, {10, 0}}},
        {polygon({{-1, 0}, {20, 0}, {20, 5}, {-1, 5}}), -0.9, {{-0.9, 0}, {10, 0}, {10, 5}, {-0.9, 5}}},
    };
    for (const auto& f : faelle) {
        const std::vector<Clippunkt> q = geclipptepunkte(f.band, f.xmin, -5, 10, 10);
        ASSERT_EQ(q.size(), f.erwartet.size()) << f.xmin;
        for (size_t i = 0; i < q.size(); ++i) {
            EXPECT_NEAR(q[i].x, f.erwartet[i].first, 1e-9) << f.xmin << " point " << i;
            EXPECT_NEAR(q[i].y, f.erwartet[i].second, 1e-9) << f.xmin << " point " << i;
        }
    }
}

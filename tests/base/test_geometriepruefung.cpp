// Worked-out cases of the geometry helpers (slopes, intersections, clipping,
// rectangle overlap, pixel mapping, the scale check), the small window,
// cursor and drawing helpers and the start-up state of the shared globals.
// Every expected value below was worked out by hand from the rules.
#include "base/clipboa.h"
#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/modal.h"
#include "platform/painter.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/window.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

tfillpoly vieleck(std::initializer_list<tpolypunkt> punkte)
{
    tfillpoly p;
    for (const tpolypunkt& q : punkte)
        p.poly[size_t(++p.anz)] = q;
    return p;
}

std::vector<std::pair<int, int>> punkte(const tfillpoly& p)
{
    std::vector<std::pair<int, int>> r;
    for (int i = 1; i <= p.anz; ++i)
        r.emplace_back(p.poly[size_t(i)].x, p.poly[size_t(i)].y);
    return r;
}

using Punkte = std::vector<std::pair<int, int>>;

} // namespace

// ---------------------------------------------------------------- slopes

TEST(GeometriePruefungSteigung, DegenerateAndSteepSegments)
{
    const struct {
        double x1, y1, x2, y2, erwartet;
        const char* was;
    } faelle[] = {
        {0, 0, 0, -2, -2e16, "vertical downwards keeps the sign of dy"},
        {3, 4, 3 + 1e-17, 9, 5e16, "dx below 1e-16 counts as vertical"},
        {0, 0, 3, 1e-17, 1e-16, "dy below 1e-16 counts as level"},
        {0, 0, 3, -1e-17, 1e-16, "a tiny negative dy gives +1e-16 as well"},
        {0, 0, -3, 0, 1e-16, "level leftwards"},
        {7, 7, 7 + 1e-17, 7 - 1e-17, 0, "both below 1e-16: zero"},
        {0, 0, -2, 1, -0.5, "plain slope"},
        {-1e12, 0, 1e12, 4e12, 2, "huge coordinates"},
    };
    for (const auto& f : faelle)
        EXPECT_DOUBLE_EQ(steigung(f.x1, f.y1, f.x2, f.y2), f.erwartet) << f.was;

    // geradengleichung counts an exactly zero dx as 1e-10.
    double m = 0, b = 0;
    geradengleichung(m, b, 2, 1, 2, -3);
    EXPECT_DOUBLE_EQ(m, -4e10);
    EXPECT_DOUBLE_EQ(b, 1 + 8e10);
}

// ---------------------------------------------------------------- intersections

TEST(GeometriePruefungSchnitt, LinesMeetWhereWorkedOutByHand)
{
    const struct {
        double l[8];
        double x, y;
        const char* was;
    } faelle[] = {
        {{0, 1, 1, 3, 0, 4, 4, 0}, 1, 3, "y = 2x + 1 and y = -x + 4"},
        {{2, 0, 2, 5, 0, 0, 1, 1}, 2, 2, "vertical x = 2 against y = x"},
        {{0, 3, 5, 3, 0, 0, 1, 1}, 3, 3, "level y = 3 against y = x"},
        {{0, 0, 1, 1, 0, 3, 5, 3}, 3, 3, "the same, lines swapped"},
        {{0, 0, 1e12, 1e12, 0, 2e12, 2e12, 0}, 1e12, 1e12, "huge coordinates"},
        {{-4, 0, 4, 0, 0, -4, 0, 4}, 0, 0, "the axes cross at the origin"},
    };
    for (const auto& f : faelle) {
        double x = -1, y = -1;
        const double* l = f.l;
        EXPECT_TRUE(geradenschnittpunkt(x, y, l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7])) << f.was;
        const double tol = 1e-9 * std::max(1.0, std::abs(f.x) + std::abs(f.y));
        EXPECT_NEAR(x, f.x, tol) << f.was;
        EXPECT_NEAR(y, f.y, tol) << f.was;
    }
}

TEST(GeometriePruefungSchnitt, ParallelLinesGiveTheFarPointThroughTheMeanOfTheFirstPoints)
{
    double x = 0, y = 0;
    // Slope 0.5 (below pi/4): x is far, y follows the first line's slope
    // through the mean (1, 2) of (0, 0) and (2, 4).
    EXPECT_FALSE(geradenschnittpunkt(x, y, 0, 0, 2, 1, 2, 4, 4, 5));
    EXPECT_EQ(x, 1.63e16);
    EXPECT_NEAR(y / (2 + 0.5 * (1.63e16 - 1)), 1.0, 1e-12);

    // Two vertical lines x = 1 and x = 2: y is far.
    EXPECT_FALSE(geradenschnittpunkt(x, y, 1, 0, 1, 2, 2, 0, 2, 2));
    EXPECT_EQ(y, 1.63e16);
    EXPECT_TRUE(std::isfinite(x));

    // Two level lines: x far, y at the mean of 1 and 3 (slope 1e-16 adds 1.63).
    EXPECT_FALSE(geradenschnittpunkt(x, y, 0, 1, 5, 1, 0, 3, 5, 3));
    EXPECT_EQ(x, 1.63e16);
    EXPECT_NEAR(y, 2 + 1e-16 * 1.63e16, 1e-9);

    // Collinear lines are parallel as well.
    EXPECT_FALSE(geradenschnittpunkt(x, y, 0, 0, 1, 1, 2, 2, 3, 3));
    EXPECT_EQ(y, 1.63e16);
}

TEST(GeometriePruefungSchnitt, SegmentsMeetOnlyOnBothSegments)
{
    const struct {
        double s[8];
        bool trifft;
        const char* was;
    } faelle[] = {
        {{0, 0, 1, 0, 1, -1, 1, 1}, true, "end of one on the middle of the other (T)"},
        {{0, 0, 2, 0, 1, 0, 1, 5}, true, "end of the second on the first"},
        {{0, 0, 4, 4, 4, 4, 8, 0}, true, "shared corner"},
        {{0, 0, 2, 0, 1, 0, 3, 0}, false, "overlapping collinear: parallel, far point"},
        {{0, 0, 2, 0, 0, 1, 2, 1}, false, "parallel level segments"},
        {{0, 0, 1, 1, 3, 0, 2, 1}, false, "lines meet at (1.5, 1.5), beyond both"},
        {{0, 0, 4, 0, 2, 1, 2, 3}, false, "the vertical one ends above the level one"},
        {{-1e9, -1e9, 1e9, 1e9, -1e9, 1e9, 1e9, -1e9}, true, "huge crossing at the origin"},
    };
    for (const auto& f : faelle) {
        double x = 0, y = 0;
        const double* s = f.s;
        EXPECT_EQ(streckenschnittpunkt(x, y, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7]), f.trifft) << f.was;
    }
    // The point comes back also when the segments miss each other.
    double x = 0, y = 0;
    EXPECT_FALSE(streckenschnittpunkt(x, y, 0, 0, 1, 1, 3, 0, 2, 1));
    EXPECT_NEAR(x, 1.5, 1e-9);
    EXPECT_NEAR(y, 1.5, 1e-9);
}

TEST(GeometriePruefungSchnitt, NotANumberNeverCountsAsAMeeting)
{
    double x = 0, y = 0;
    EXPECT_FALSE(streckenschnittpunkt(x, y, kNaN, 0, 1, 1, 0, 1, 1, 0));
    EXPECT_FALSE(streckenschnittpunkt(x, y, 0, 0, 1, 1, 0, 1, 1, kNaN));
}

// ---------------------------------------------------------------- clipping

TEST(GeometriePruefungClippen, CutsWorkedOutEdgeByEdge)
{
    // A triangle over the upper right corner: the cut at xmax gives
    // (0,0) (10,0) (10,10) (0,20); the cut at ymax starts with the crossing
    // (0,10) and meets the corner (10,10) twice (once as a point on the
    // edge, once as the crossing of the edge leaving it).
    tfillpoly dreieck = vieleck({{0, 0}, {20, 0}, {0, 20}});
    clippepolygon(dreieck, 0, 0, 10, 10);
    EXPECT_EQ(punkte(dreieck), (Punkte{{0, 10}, {0, 0}, {10, 0}, {10, 10}, {10, 10}}));

    // Corners on the edges count as inside: nothing changes.
    tfillpoly aufrand = vieleck({{0, 0}, {10, 0}, {0, 10}});
    clippepolygon(aufrand, 0, 0, 10, 10);
    EXPECT_EQ(punkte(aufrand), (Punkte{{0, 0}, {10, 0}, {0, 10}}));

    // Negative coordinates: a diamond round the origin, its right corner
    // cut off at x = 5.
    tfillpoly raute = vieleck({{-10, 0}, {0, -10}, {10, 0}, {0, 10}});
    clippepolygon(raute, -100, -100, 5, 100);
    EXPECT_EQ(punkte(raute), (Punkte{{-10, 0}, {0, -10}, {5, -5}, {5, 5}, {0, 10}}));
}

// A fill larger than the window on three or four sides (a hatched area
// seen zoomed in) must come out as the part of the window it covers. The
// crossings of the first edges land a hair off the axis (about 1e-17
// instead of 0); a later crossing must not be thrown by that hair: a stretch
// of the clip line that short must still count as upright, not as a slope
// of a few units.
TEST(GeometriePruefungClippen, AFillLargerThanTheWindowComesOutAsTheCoveredPart)
{
    const struct {
        tfillpoly vieleck;
        Punkte erwartet;
        const char* was;
    } faelle[] = {
        {vieleck({{-10, -10}, {20, -10}, {20, 20}, {-10, 20}}), {{0, 10}, {0, 0}, {10, 0}, {10, 10}}, "four sides"},
        {vieleck({{-100, -100}, {200, -100}, {200, 200}, {-100, 200}}), {{0, 10}, {0, 0}, {10, 0}, {10, 10}},
         "far beyond"},
        {vieleck({{-10, -10}, {20, -10}, {20, 5}, {-10, 5}}), {{0, 0}, {10, 0}, {10, 5}, {0, 5}}, "three sides"},
    };
    for (const auto& f : faelle) {
        tfillpoly p = f.vieleck;
        clippepolygon(p, 0, 0, 10, 10);
        EXPECT_EQ(punkte(p), f.erwartet) << f.was;

        // The same with the unrounded points.
        const std::vector<Clippunkt> q = geclipptepunkte(f.vieleck, 0, 0, 10, 10);
        ASSERT_EQ(q.size(), f.erwartet.size()) << f.was;
        for (size_t i = 0; i < q.size(); ++i) {
            EXPECT_NEAR(q[i].x, f.erwartet[i].first, 1e-6) << f.was << " " << i;
            EXPECT_NEAR(q[i].y, f.erwartet[i].second, 1e-6) << f.was << " " << i;
        }
    }
}

TEST(GeometriePruefungClippen, ThreePointsAreTheLeast)
{
    // Fewer than three points come out empty, also a single point inside.
    tfillpoly eins = vieleck({{5, 5}});
    clippepolygon(eins, 0, 0, 10, 10);
    EXPECT_EQ(eins.anz, 0);
    tfillpoly leer;
    clippepolygon(leer, 0, 0, 10, 10);
    EXPECT_EQ(leer.anz, 0);
    // A triangle of zero area inside stays as it is.
    tfillpoly strich = vieleck({{1, 1}, {5, 5}, {9, 9}});
    clippepolygon(strich, 0, 0, 10, 10);
    EXPECT_EQ(punkte(strich), (Punkte{{1, 1}, {5, 5}, {9, 9}}));
}

// ---------------------------------------------------------------- rectangles

TEST(GeometriePruefungRechtecke, OverlapAfterNormalising)
{
    const struct {
        IntRect a, b;
        bool ueberlappen;
        const char* was;
    } faelle[] = {
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true, "touching in one corner"},
        {{10, 10, 0, 0}, {20, 20, 10, 10}, true, "the same, both given reversed"},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true, "one inside the other"},
        {{2, 2, 3, 3}, {0, 0, 10, 10}, true, "the other way round"},
        {{-20, -20, -10, -10}, {-15, -15, 0, 0}, true, "negative coordinates"},
        {{-10, -10, 0, 5}, {0, -5, 10, 10}, true, "touching along the y axis"},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false, "one unit apart below"},
        {{0, 10, 10, 0}, {0, 20, 10, 11}, false, "the same given bottom-up"},
        {{-20, -20, -10, -10}, {-9, -20, 0, -10}, false, "apart in negative space"},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(rechteckeueberlappen(f.a, f.b), f.ueberlappen) << f.was;
        EXPECT_EQ(rechteckeueberlappen(f.b, f.a), f.ueberlappen) << f.was << " (swapped)";
    }
}

// ---------------------------------------------------------------- pixels

TEST(GeometriePruefungPixel, HalvesGoToTheEvenNeighbourAndFailuresGiveZero)
{
    const struct {
        double x;
        qint32 spalte;
    } spalten[] = {{3.5, 4}, {4.5, 4}, {5.5, 6}, {-2.5, -2}, {-3.5, -4}, {4.4999, 4}, {4.5001, 5}};
    for (const auto& s : spalten)
        EXPECT_EQ(realzupixelx(s.x, 0, 1, 0, 1, 1, 0, 0), s.spalte) << s.x;
    // Offsets and scales: 3 * ((17 - 5) / 4 + 2) + 10 - 4 = 21.
    EXPECT_EQ(realzupixelx(17, 5, 4, 2, 3, 1, 4, 10), 21);
    // Rows: -(2.5 rounded to 2) and -(3.5 rounded to 4), with no offsets.
    EXPECT_EQ(realzupixely(2.5, 0, 1, 0, 1, 1, 0, 0, 0), -2);
    EXPECT_EQ(realzupixely(3.5, 0, 1, 0, 1, 1, 0, 0, 0), -4);
    // -(2 * ((9 - 1) / 2 + 1) + 5 - 3 - 400) = 388.
    EXPECT_EQ(realzupixely(9, 1, 2, 1, 4, 2, 3, 5, 400), 388);
    // Computations that fail give 0.
    for (double bad : {kNaN, std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       1e15})
        EXPECT_EQ(realzupixelx(bad, 0, 1, 0, 1, 1, 0, 0), 0) << bad;
    EXPECT_EQ(realzupixely(kNaN, 0, 1, 0, 1, 1, 0, 0, 400), 0);
    EXPECT_EQ(realzupixely(1, 0, 1, 0, 1, 0, 0, 0, 400), 0); // zoom 0
}

// ---------------------------------------------------------------- scale check

TEST(GeometriePruefungMassstab, OnePercentEitherWayIsTheSameScale)
{
    // Plot space of ratio 2.
    const struct {
        double x1, x2, y1, y2;
        bool gefragt;
    } faelle[] = {
        {0, 100.5, 0, 50, false}, // 1.005
        {0, 99.5, 0, 50, false},  // 0.995
        {100, 0, 50, 0, false},   // reversed axes: the ratio is taken unsigned
        {0, 103, 0, 50, true},    // 1.03
        {0, 97, 0, 50, true},     // 0.97
    };
    for (const auto& f : faelle) {
        double x1 = f.x1, x2 = f.x2, y1 = f.y1, y2 = f.y2;
        int gefragt = 0;
        if (f.gefragt)
            platform::queueResponder([&](platform::ModalRequest&) {
                ++gefragt;
                return 3;
            });
        pruefemassstaebe(x1, x2, y1, y2, 0, 20, 0, 10);
        EXPECT_EQ(gefragt, f.gefragt ? 1 : 0) << f.x2;
        EXPECT_EQ(x1, f.x1);
        EXPECT_EQ(x2, f.x2);
        platform::clearResponders();
    }
}

TEST(GeometriePruefungMassstab, TheDialogShowsTheRatioAndAdaptsTheChosenAxis)
{
    platform::ModalRequest gezeigt;
    platform::queueResponder([&](platform::ModalRequest& r) {
        gezeigt = r;
        return 3;
    });
    double x1 = 0, x2 = 103, y1 = 0, y2 = 50;
    pruefemassstaebe(x1, x2, y1, y2, 0, 20, 0, 10);
    EXPECT_EQ(gezeigt.title, QStringLiteral("Maßstäbe"));
    EXPECT_TRUE(gezeigt.text.contains(QStringLiteral("Maßstäbe in x- und y-Richtung sind nicht gleich !")))
        << gezeigt.text.toStdString();
    EXPECT_TRUE(gezeigt.text.contains(QStringLiteral("Maßstabsverhältnis =     1.0300"))) << gezeigt.text.toStdString();
    EXPECT_TRUE(gezeigt.text.contains(QStringLiteral("Wie soll verfahren werden ?"))) << gezeigt.text.toStdString();
    ASSERT_EQ(gezeigt.buttons.size(), 3);
    EXPECT_EQ(gezeigt.buttons[0], QStringLiteral("&y-Achse fest, x-Achse anpassen"));
    EXPECT_EQ(gezeigt.buttons[1], QStringLiteral("&x-Achse fest, y-Achse anpassen"));
    EXPECT_TRUE(gezeigt.buttons[2].startsWith(QStringLiteral("&so lassen")));
    EXPECT_EQ(x2, 103);
    EXPECT_EQ(y2, 50);

    // A user window without height: y2 becomes y1 + 0.01, r = 100 on a
    // plot space of ratio 1. Keeping x widens y to 5.005 -+ 0.5.
    platform::queueResponder([](platform::ModalRequest&) { return 2; });
    x1 = 0, x2 = 1, y1 = 5, y2 = 5;
    pruefemassstaebe(x1, x2, y1, y2, 0, 10, 0, 10);
    EXPECT_NEAR(y1, 4.505, 1e-9);
    EXPECT_NEAR(y2, 5.505, 1e-9);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 1);

    // Keeping y narrows x to 0.5 -+ 0.005.
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    x1 = 0, x2 = 1, y1 = 5, y2 = 5;
    pruefemassstaebe(x1, x2, y1, y2, 0, 10, 0, 10);
    EXPECT_NEAR(x1, 0.495, 1e-9);
    EXPECT_NEAR(x2, 0.505, 1e-9);

    // Closing the dialog changes nothing.
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    x1 = 0, x2 = 103, y1 = 0, y2 = 50;
    pruefemassstaebe(x1, x2, y1, y2, 0, 20, 0, 10);
    EXPECT_EQ(x1, 0);
    EXPECT_EQ(x2, 103);
    EXPECT_EQ(y1, 0);
    EXPECT_EQ(y2, 50);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------- window helpers

TEST(GeometriePruefungFenster, HourglassColoursAndCentring)
{
    setzesanduhr(1);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Hourglass);
    setzesanduhr(2); // any other value leaves the cursor
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Hourglass);
    setzesanduhr(-1);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Hourglass);
    setzesanduhr(0);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
    setzesanduhr(7);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);

    EXPECT_TRUE(gleichefarbe(0x00123456u, 0xFF123456u)); // fourth byte ignored
    EXPECT_TRUE(gleichefarbe(0xAB000000u, 0x00000000u));
    EXPECT_FALSE(gleichefarbe(0x00123456u, 0x00123457u));
    EXPECT_FALSE(gleichefarbe(0x00FF0000u, 0x0000FF00u));
    EXPECT_FALSE(gleichefarbe(0x00010000u, 0x01000000u));
}

namespace
{

/// A white canvas drawn on through ausgabedc with a black pen.
class GeometriePruefungZeichnen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        canvas.resize(100, 100);
        painter = std::make_unique<platform::Painter>(canvas);
        painter->setPen(0, 0x000000);
        alt = ausgabedc;
        ausgabedc = painter.get();
        metadateiausgabe = false;
        zeichenmodus = -32000;
    }
    void TearDown() override
    {
        metadateiausgabe = false;
        ausgabedc = alt;
        painter.reset();
    }
    bool dunkel(int x, int y) const { return canvas.pixel(x, y) != 0xFFFFFF; }

    platform::Canvas canvas;
    std::unique_ptr<platform::Painter> painter;
    platform::Painter* alt = nullptr;
};

} // namespace

TEST_F(GeometriePruefungZeichnen, ClipRectangleGrowsByOneAndStartsAtOne)
{
    // (10, 10, 20, 20) clips to (9, 9) .. (31, 31), the last column excluded.
    setzeclipbereich(10, 10, 20, 20);
    gdilinie(0, 20, 99, 20);
    EXPECT_FALSE(dunkel(8, 20));
    EXPECT_TRUE(dunkel(9, 20));
    EXPECT_TRUE(dunkel(30, 20));
    EXPECT_FALSE(dunkel(31, 20));

    // At the origin the rectangle starts at (1, 1).
    canvas.clear(0xFFFFFF);
    setzeclipbereich(0, 0, 20, 20);
    gdilinie(0, 5, 99, 5);
    gdilinie(5, 0, 5, 99);
    EXPECT_FALSE(dunkel(0, 5));
    EXPECT_TRUE(dunkel(1, 5));
    EXPECT_FALSE(dunkel(5, 0));
    EXPECT_TRUE(dunkel(5, 1));
    EXPECT_TRUE(dunkel(5, 20));
    EXPECT_FALSE(dunkel(5, 22));

    // A new rectangle replaces the old one (it does not intersect with it).
    canvas.clear(0xFFFFFF);
    setzeclipbereich(50, 50, 10, 10);
    gdilinie(0, 55, 99, 55);
    EXPECT_FALSE(dunkel(20, 55));
    EXPECT_TRUE(dunkel(55, 55));

    // While a metafile is written the clip stays as it was.
    metadateiausgabe = true;
    setzeclipbereich(0, 0, 99, 99);
    canvas.clear(0xFFFFFF);
    gdilinie(0, 55, 99, 55);
    EXPECT_FALSE(dunkel(20, 55));
    EXPECT_TRUE(dunkel(55, 55));
}

TEST_F(GeometriePruefungZeichnen, RasterModeChangesOnlyWhenItDiffers)
{
    const int vorher = painter->rasterModeChanges();
    setzezeichenmodus(3);
    setzezeichenmodus(3);
    EXPECT_EQ(painter->rasterModeChanges(), vorher + 1);
    EXPECT_EQ(zeichenmodus, 3);
    setzezeichenmodus(7); // remembered without changing the context
    EXPECT_EQ(zeichenmodus, 7);
    EXPECT_EQ(painter->rasterModeChanges(), vorher + 1);
    // Not-xor is still in force: a line drawn twice leaves white.
    gdilinie(0, 50, 99, 50);
    gdilinie(0, 50, 99, 50);
    EXPECT_FALSE(dunkel(50, 50));
    setzezeichenmodus(1);
    EXPECT_EQ(painter->rasterModeChanges(), vorher + 2);
    gdilinie(0, 50, 99, 50);
    gdilinie(0, 50, 99, 50);
    EXPECT_TRUE(dunkel(50, 50));
}

namespace
{

/// Keeps the keys that reach the client window.
struct Tastenzeuge : platform::ClientHandler {
    std::vector<int> tasten;
    void keyDown(int vk) override { tasten.push_back(vk); }
};

/// A frame and client window of their own, set as the program's windows.
class GeometriePruefungRahmen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        altrahmen = hhauptfenster;
        altclient = hclientfenster;
        rahmen = std::make_unique<platform::FrameWindow>(QStringLiteral("Probe"), &rahmenhandler, &zeuge);
        hhauptfenster = rahmen.get();
        hclientfenster = &rahmen->client();
    }
    void TearDown() override
    {
        hhauptfenster = altrahmen;
        hclientfenster = altclient;
        rahmen.reset();
        platform::keyState().clear();
    }
    platform::FrameHandler rahmenhandler;
    Tastenzeuge zeuge;
    std::unique_ptr<platform::FrameWindow> rahmen;
    platform::FrameWindow* altrahmen = nullptr;
    platform::ClientWindow* altclient = nullptr;
};

} // namespace

TEST_F(GeometriePruefungRahmen, KeysReachTheClientAsTheFrameForwardsThem)
{
    // Ordinary keys: every one goes on, the frame counts them as handled.
    for (int vk : {int(platform::VK_LEFT), int('A'), int(platform::VK_F10), int(platform::VK_BACK)})
        EXPECT_TRUE(tasteanclient(vk)) << vk;
    EXPECT_EQ(zeuge.tasten, (std::vector<int>{platform::VK_LEFT, 'A', platform::VK_F10, platform::VK_BACK}));
    // System keys: only Backspace goes on, and the default handling follows.
    zeuge.tasten.clear();
    EXPECT_FALSE(systasteanclient(platform::VK_F10));
    EXPECT_FALSE(systasteanclient('X'));
    EXPECT_TRUE(zeuge.tasten.empty());
    EXPECT_FALSE(systasteanclient(platform::VK_BACK));
    EXPECT_EQ(zeuge.tasten, (std::vector<int>{platform::VK_BACK}));
}

TEST_F(GeometriePruefungRahmen, TitleIsCutAt1200Characters)
{
    setzefenstertitel(rahmen.get(), QStringLiteral("Quor - a.kzq"));
    EXPECT_EQ(rahmen->title(), QStringLiteral("Quor - a.kzq"));
    QString lang;
    for (int i = 0; i < 1500; ++i)
        lang += QChar(u'a' + i % 26);
    setzefenstertitel(rahmen.get(), lang);
    EXPECT_EQ(rahmen->title(), lang.left(1200));
    setzefenstertitel(rahmen.get(), lang.left(1200));
    EXPECT_EQ(rahmen->title(), lang.left(1200));
}

TEST(GeometriePruefungTasten, ModifierAndLetterKeys)
{
    platform::KeyState& k = platform::keyState();
    k.clear();
    EXPECT_FALSE(shiftgedrueckt());
    k.set(platform::VK_RSHIFT, true);
    EXPECT_TRUE(shiftgedrueckt());
    EXPECT_TRUE(rshiftgedrueckt());
    EXPECT_FALSE(lshiftgedrueckt());
    k.set(platform::VK_RSHIFT, false);
    k.set(platform::VK_LSHIFT, true);
    EXPECT_TRUE(shiftgedrueckt());
    EXPECT_TRUE(lshiftgedrueckt());
    EXPECT_FALSE(rshiftgedrueckt());
    k.clear();
    k.set(platform::VK_CONTROL, true);
    EXPECT_TRUE(ctrlgedrueckt());
    EXPECT_FALSE(altgedrueckt());
    k.set(platform::VK_MENU, true);
    EXPECT_TRUE(altgedrueckt());
    k.clear();
    k.set('X', true);
    EXPECT_TRUE(xtastegedrueckt());
    EXPECT_FALSE(ytastegedrueckt());
    k.set('Y', true);
    k.set('X', false);
    EXPECT_FALSE(xtastegedrueckt());
    EXPECT_TRUE(ytastegedrueckt());
    k.clear();
    EXPECT_FALSE(ytastegedrueckt());
}

TEST(GeometriePruefungFensterlage, CentredAndAtOneThird)
{
    // The usable screen in force; a window of 400 x 300 on it.
    int x = -1, y = -1;
    zentrierteposition(400, 300, x, y);
    const int bx = x, by = y;
    zentrierteposition(200, 300, x, y);
    EXPECT_EQ(x - bx, 100); // half the 200 pixels narrower
    EXPECT_EQ(y, by);
    zentrierteposition(400, 0, x, y);
    EXPECT_EQ(x, bx);
    EXPECT_EQ(y - by, 100); // a third of the 300 pixels lower
}

// ---------------------------------------------------------------- start-up state

TEST(GeometriePruefungStart, CommandLineArgumentsAreJoinedUntilAFileIsFound)
{
    const QString ordner = platform::newTestFolder();
    ASSERT_TRUE(QDir(ordner).mkpath(QStringLiteral("Meine Daten")));
    const QString datei = ordner + QStringLiteral("Meine Daten/a b.kzq");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x\n");
    }
    const QString gefunden = QFileInfo(datei).absoluteFilePath();
    // A path with blanks given without quotes: three arguments.
    EXPECT_EQ(QFileInfo(dokumentauskommandozeile({ordner + QStringLiteral("Meine"), QStringLiteral("Daten/a"),
                                                   QStringLiteral("b.kzq")}))
                  .absoluteFilePath(),
              gefunden);
    // One argument naming the file.
    EXPECT_EQ(QFileInfo(dokumentauskommandozeile({datei})).absoluteFilePath(), gefunden);
    // A missing file, and no arguments at all: empty.
    EXPECT_TRUE(dokumentauskommandozeile({ordner + QStringLiteral("fehlt.kzq")}).isEmpty());
    EXPECT_TRUE(dokumentauskommandozeile({ordner + QStringLiteral("Meine"), QStringLiteral("Daten/x.kzq")}).isEmpty());
    EXPECT_TRUE(dokumentauskommandozeile({}).isEmpty());
    // Joining may pass a folder of that name: a folder is no document.
    EXPECT_TRUE(dokumentauskommandozeile({ordner + QStringLiteral("Meine"), QStringLiteral("Daten")}).isEmpty());
}

TEST(GeometriePruefungStart, DialogUnitsAreCapped)
{
    const platform::ScreenMetrics vorher = platform::screenMetrics();
    platform::ScreenMetrics gross = vorher;
    gross.dialogBaseWidth = 12;
    gross.dialogBaseHeight = 24;
    platform::setScreenMetrics(gross);
    holedialogeinheiten();
    EXPECT_EQ(dialogbasisbreite, 8);
    EXPECT_EQ(dialogbasishoehe, 16);
    platform::ScreenMetrics klein = vorher;
    klein.dialogBaseWidth = 6;
    klein.dialogBaseHeight = 13;
    platform::setScreenMetrics(klein);
    holedialogeinheiten();
    EXPECT_EQ(dialogbasisbreite, 6);
    EXPECT_EQ(dialogbasishoehe, 13);
    platform::setScreenMetrics(vorher);
    holedialogeinheiten();
}

// ---------------------------------------------------------------- clipboard watchers

TEST(GeometriePruefungKlemmbrett, ASecondWatcherStillHearsOfChangesAndOutlivesTheFirst)
{
    tclipboa erster, zweiter;
    int beimersten = 0, beimzweiten = 0;
    erster.einfuegezustandhinzu([&] { ++beimersten; });
    zweiter.einfuegezustandhinzu([&] { ++beimzweiten; });
    erster.wmcreate(nullptr);
    zweiter.wmcreate(nullptr);
    platform::clipboardSetText(QStringLiteral("aus einem anderen Programm"));
    EXPECT_GE(beimersten, 1);
    EXPECT_GE(beimzweiten, 1);
    // The first leaves: the second one goes on hearing of changes.
    erster.wmdestroy();
    EXPECT_FALSE(erster.beobachtet());
    EXPECT_TRUE(zweiter.beobachtet());
    const int a = beimersten, b = beimzweiten;
    platform::clipboardSetText(QStringLiteral("noch ein Text"));
    EXPECT_EQ(beimersten, a);
    EXPECT_GT(beimzweiten, b);
    zweiter.wmdestroy();
}

TEST(GeometriePruefungStart, StartValuesOfTheSharedState)
{
    const QString altarbeit = arbeitsverzeichnis, altprogramm = programmverzeichnis;

    dateilistenlaenge = 9;
    ergebnisschrifthoehe = 30;
    laengeneinheit = 2;
    hilfeschalter = false;
    dezimalzeichen = QStringLiteral(",");
    kernstartwerte();
    EXPECT_EQ(dateilistenlaenge, 4);
    EXPECT_EQ(ergebnisschrifthoehe, 12);
    EXPECT_EQ(laengeneinheit, 0);
    EXPECT_TRUE(hilfeschalter);
    EXPECT_EQ(dezimalzeichen, QStringLiteral("."));

    zeichenmodus = 3;
    texthintergrundloeschen = JA;
    scrollposverti = 7;
    scrollposhori = 7;
    ausgabegeraet = 20;
    ausgabegeraetwert = 5;
    druckschriftgroesse = 30;
    metadateiausgabe = true;
    dateidialogaktiv = true;
    standarddialogaktiv = true;
    initglobale(false, false, false);
    EXPECT_EQ(zeichenmodus, -32000);
    EXPECT_EQ(texthintergrundloeschen, NEIN);
    EXPECT_EQ(scrollposverti, 1000);
    EXPECT_EQ(scrollposhori, 0);
    EXPECT_EQ(ausgabegeraet, 0);
    EXPECT_EQ(ausgabegeraetwert, 1000);
    EXPECT_EQ(druckschriftgroesse, 8);
    EXPECT_FALSE(metadateiausgabe);
    EXPECT_FALSE(dateidialogaktiv);
    EXPECT_FALSE(standarddialogaktiv);
    EXPECT_LE(dialogbasisbreite, 8);
    EXPECT_LE(dialogbasishoehe, 16);
    // The folders: the working folder with exactly one separator at its end.
    EXPECT_TRUE(arbeitsverzeichnis.endsWith(u'/'));
    EXPECT_FALSE(arbeitsverzeichnis.endsWith(QStringLiteral("//"))) << arbeitsverzeichnis.toStdString();
    EXPECT_TRUE(QDir(arbeitsverzeichnis).exists());
    EXPECT_TRUE(programmverzeichnis.endsWith(u'/'));
    EXPECT_FALSE(windowsverzeichnis.endsWith(u'/'));

    arbeitsverzeichnis = altarbeit;
    programmverzeichnis = altprogramm;
}

// Hatchings of polygons on the text trace (golden traces) and the screen:
// line families that continue across neighbouring polygons, a hatch line
// through a vertex, reproducible random scatter, rows of characters and
// symbols, picture tiles, colour fills and outlines.
#include "kerneltest.h"

#include "graphics/bittmap.h"
#include "graphics/kerneltext.h"
#include "graphics/schraff.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"

#include <QRegularExpression>

#include <set>

using kerneltest::KernelTest;

namespace
{

// One user unit is one sheet millimetre on both axes (the sheet is 297 mm
// high and the plot space is the whole sheet).
void millimeterraum()
{
    pspace(0, 1, 0, 1);
    cspace(0, 1, 0, 1);
    map(0, 297, 0, 297);
}

tschraff polygon(std::initializer_list<std::pair<double, double>> punkte)
{
    tschraff p;
    for (auto [x, y] : punkte)
        p.add(x, y);
    return p;
}

struct Linie {
    int x1, y1, x2, y2;
};

std::vector<Linie> linien(const QStringList& trace)
{
    std::vector<Linie> l;
    for (const QString& z : trace)
        if (z.startsWith(QStringLiteral("line "))) {
            const QStringList f = z.split(QLatin1Char(' '));
            l.push_back({f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()});
        }
    return l;
}

// Device units of a millimetre on this sheet.
constexpr double kEinheit = 12768.0 / 297.0;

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

} // namespace

TEST_F(KernelTest, GoldenHatchingsContinueAcrossAdjacentRectangles)
{
    traceStart();
    millimeterraum();
    tschraff a = polygon({{0, 0}, {50, 0}, {50, 40}, {0, 40}});
    tschraff b = polygon({{50, 0}, {100, 0}, {100, 40}, {50, 40}});
    a.schraffieren(30, 5, 1);
    const size_t inA = linien(trace.lines()).size();
    b.schraffieren(30, 5, 1);
    kerneltest::expectGolden(QStringLiteral("hatch_adjacent"), trace.text());

    // Every line of a that ends on the common side is continued by a line
    // of b that starts there.
    const std::vector<Linie> l = linien(trace.lines());
    const int gemeinsam = qRound(50 * kEinheit);
    std::multiset<int> endenA, anfaengeB;
    for (size_t i = 0; i < l.size(); ++i) {
        for (auto [x, y] : {std::pair{l[i].x1, l[i].y1}, std::pair{l[i].x2, l[i].y2}})
            if (std::abs(x - gemeinsam) <= 1 && y > 1 && y < qRound(40 * kEinheit) - 1)
                (i < inA ? endenA : anfaengeB).insert(y);
    }
    ASSERT_GT(endenA.size(), 3u);
    ASSERT_EQ(endenA.size(), anfaengeB.size());
    for (auto ia = endenA.begin(), ib = anfaengeB.begin(); ia != endenA.end(); ++ia, ++ib)
        EXPECT_LE(std::abs(*ia - *ib), 1);
}

TEST_F(KernelTest, GoldenHatchLineThroughAVertex)
{
    traceStart();
    millimeterraum();
    // A diamond: the lines y = 10 and y = 30 only touch a vertex, the line
    // y = 20 runs through the left and right vertices.
    tschraff raute = polygon({{10, 20}, {20, 10}, {30, 20}, {20, 30}});
    raute.schraffieren(0, 10, 0);
    kerneltest::expectGolden(QStringLiteral("hatch_vertex"), trace.text());
    const std::vector<Linie> l = linien(trace.lines());
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].y1, qRound(20 * kEinheit));
    EXPECT_EQ(l[0].y2, l[0].y1);
    EXPECT_EQ(std::min(l[0].x1, l[0].x2), qRound(10 * kEinheit));
    EXPECT_EQ(std::max(l[0].x1, l[0].x2), qRound(30 * kEinheit));
}

TEST_F(KernelTest, GoldenRandomScatterIsTheSameAtEveryRepaint)
{
    traceStart();
    millimeterraum();
    trace.clear();
    tschraff p = polygon({{10, 10}, {60, 10}, {35, 50}});
    p.setzeclippen(true);
    p.symbolzufallsschraffieren(kreuz(), 2, 6);
    const QString erster = trace.text();
    kerneltest::expectGolden(QStringLiteral("hatch_scatter"), erster);
    trace.clear();
    p.symbolzufallsschraffieren(kreuz(), 2, 6);
    EXPECT_EQ(trace.text(), erster);
    EXPECT_GT(linien(trace.lines()).size(), 20u);
    // The clip polygon is gone afterwards.
    EXPECT_EQ(clipanzahl(), 0);
    EXPECT_TRUE(rechteckclipping);
}

TEST_F(KernelTest, HatchAnglesFollowTheHalfTurnRule)
{
    traceStart();
    millimeterraum();
    tschraff p = polygon({{10, 10}, {60, 10}, {60, 50}, {10, 50}});
    auto spur = [&](double winkel) {
        trace.clear();
        p.schraffieren(winkel, 7, 0);
        return trace.text();
    };
    EXPECT_EQ(spur(135), spur(-45));
    for (const Linie& l : linien(spur(0).split(QLatin1Char('\n'))))
        EXPECT_EQ(l.y1, l.y2);
    const std::vector<Linie> senkrecht = linien(spur(90).split(QLatin1Char('\n')));
    ASSERT_FALSE(senkrecht.empty());
    for (const Linie& l : senkrecht)
        EXPECT_EQ(l.x1, l.x2);
    // No spacing, or fewer than 3 points: nothing.
    trace.clear();
    p.schraffieren(0, 0, 0);
    tschraff zwei = polygon({{0, 0}, {50, 50}});
    zwei.schraffieren(0, 5, 0);
    EXPECT_TRUE(linien(trace.lines()).empty());
}

TEST_F(KernelTest, RowsOfCharactersAndSymbolsStayInside)
{
    textausgabeanmelden();
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
        ASSERT_TRUE(zeichensaetzeanlegen());
    }
    traceStart();
    millimeterraum();
    tschraff p = polygon({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    p.setzeclippen(true);
    trace.clear();
    p.charschraffieren(QLatin1Char('x'), 120, 10, 10, 0); // 120 degrees become 30
    // The glyphs of the stroke font arrive as strokes, trimmed by the kernel
    // clip polygon to the rectangle.
    const std::vector<Linie> glyphen = linien(trace.lines());
    EXPECT_GT(glyphen.size(), 6u);
    for (const Linie& l : glyphen)
        for (auto [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
            EXPECT_GE(x, -1);
            EXPECT_LE(x, qRound(40 * kEinheit) + 1);
            EXPECT_GE(y, -1);
            EXPECT_LE(y, qRound(20 * kEinheit) + 1);
        }

    // Random characters land on the same points at every repaint.
    trace.clear();
    p.charzufallsschraffieren(QLatin1Char('x'), 8, 20);
    const QString erster = trace.text();
    trace.clear();
    p.charzufallsschraffieren(QLatin1Char('x'), 8, 20);
    EXPECT_EQ(trace.text(), erster);
    EXPECT_FALSE(linien(trace.lines()).empty());
    setzekerneltext(nullptr);

    trace.clear();
    p.symbolschraffieren(kreuz(), 3, 0, 10, 10, 0);
    p.symbolfuellen(kreuz(), 5, 30);
    // The kernel clip polygon trims the symbols to the rectangle.
    for (const Linie& l : linien(trace.lines()))
        for (int v : {l.x1, l.x2})
            EXPECT_LE(v, qRound(40 * kEinheit) + 1);
    EXPECT_GT(linien(trace.lines()).size(), 10u);
}

TEST_F(KernelTest, ScatterInAThinSliverGivesUp)
{
    traceStart();
    millimeterraum();
    // A sliver along the diagonal of a large box: most random points miss.
    tschraff p = polygon({{0, 0}, {200, 199.9}, {200, 200}});
    p.symbolzufallsschraffieren(kreuz(), 1, 0.01);
    EXPECT_LT(linien(trace.lines()).size(), 1000u);
}

TEST_F(KernelTest, PictureTilesCoverTheArea)
{
    traceStart();
    millimeterraum();
    tbittmap kachel(QStringLiteral("x"));
    ASSERT_TRUE(kachel.ladedatei(QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"), 1, 100));
    kachel.putrb(5);
    kachel.putrh(5);
    tschraff p = polygon({{0, 0}, {20, 0}, {20, 10}, {0, 10}});
    p.bitmapschraffieren(kachel);
    int bilder = 0;
    for (const QString& z : trace.lines())
        bilder += z.startsWith(QStringLiteral("picture ")) ? 1 : 0;
    EXPECT_EQ(bilder, 5 * 3);
    EXPECT_TRUE(rechteckclipping);
}

TEST_F(KernelTest, FillsAndOutlines)
{
    traceStart();
    millimeterraum();
    trace.clear();
    tschraff p = polygon({{0, 0}, {10, 0}, {10, 10}});
    stifttabelle[7] = {0.3f, 10, 20, 30, 0};
    const auto tabelle = farbtabelle;
    p.farbfuellenmitstift(7);
    p.farbfuellendirekt(1, 2, 3);
    p.farbfuellenmitfarbe(5);
    EXPECT_EQ(farbtabelle, tabelle);
    p.umrahmen();
    p.umrahmen_ohne_1();
    const QStringList& l = trace.lines();
    ASSERT_GE(l.size(), 3);
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("fill 10 20 30 3 ")));
    EXPECT_TRUE(l[1].startsWith(QStringLiteral("fill 1 2 3 3 ")));
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("fill 255 255 255 3 ")));
    EXPECT_EQ(linien(l).size(), 3u + 2u);
    tschraffstrichelung s{1, 0, 4, 6, 0};
    p.schraffierenmitstrichelklein(0.5, s);
    EXPECT_EQ(strichart, 0);
    EXPECT_EQ(strichlaenge, 3.0);
}

// The older hatching clipped by the kernel clip polygon and the symbol grid:
// their frames, families and clip set-up match the other hatchings'.
TEST_F(KernelTest, GoldenOlderHatchingAndSymbolGrid)
{
    traceStart();
    millimeterraum();
    trace.clear();
    tschraff p = polygon({{10, 10}, {60, 15}, {45, 50}, {15, 40}});
    p.schraffierenalt(125, 4, 1);
    p.setzeclippen(true);
    p.schraffierenalt(-20, 6, 0);
    EXPECT_EQ(clipanzahl(), 0);
    p.symbolfuellen(kreuz(), 8, 30);
    p.umrahmen();
    kerneltest::expectGolden(QStringLiteral("hatch_old"), trace.text());
    EXPECT_GT(linien(trace.lines()).size(), 20u);
    EXPECT_TRUE(rechteckclipping);
}

TEST_F(KernelTest, ScreenProbesOfAHatching)
{
    screenStart();
    // One plot unit is 300 pixels: 297 mm, so about one pixel a millimetre.
    millimeterraum();
    tschraff p = polygon({{20, 20}, {120, 20}, {120, 80}, {20, 80}});
    setzestiftdirekt(0, 0, 0, 0.2f);
    p.schraffieren(0, 20, 0); // lines at y = 20, 40, 60, 80
    auto pixel = [&](double x, double y) {
        return canvas.pixel(qRound(x * 300 / 297), 300 - qRound(y * 300 / 297));
    };
    EXPECT_EQ(pixel(70, 40), 0x000000u);
    EXPECT_EQ(pixel(70, 50), 0xFFFFFFu);
    EXPECT_EQ(pixel(150, 40), 0xFFFFFFu); // outside the polygon
}

namespace
{

// Rows of characters on the screen: the area's outline is the painter's clip
// and trims the glyphs at the edges, in both kinds of font, and it still
// holds for the characters after the first.
TEST_F(KernelTest, ScreenRowsOfCharactersAreTrimmedByTheArea)
{
    textausgabeanmelden();
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
        ASSERT_TRUE(zeichensaetzeanlegen());
    }
    bildschirmbreite = 1280;
    bildschirmhoehe = 1024;
    for (const bool windows : {true, false}) {
        SCOPED_TRACE(windows ? "Windows font" : "stroke font");
        ausgabedc = nullptr;
        painter.reset();
        screenStart();
        millimeterraum();
        setwindowsschriften(windows);
        // Capitals of about 8 mm: the glyphs at the edges reach outside.
        ctrmag(windows ? 100 : 8 / 0.75 * 10);
        setzestiftdirekt(0, 0, 0, 0.2f);
        tschraff p = polygon({{20, 20}, {120, 20}, {120, 80}, {20, 80}});
        p.setzeclippen(true);
        p.charschraffieren(QLatin1Char('H'), 0, 10, 10, 0);
        // The box in pixels: columns 20 to 121, rows 219 to 280.
        int drin = 0, draussen = 0;
        for (int y = 0; y < kerneltest::kHeight; ++y)
            for (int x = 0; x < kerneltest::kWidth; ++x) {
                if (canvas.pixel(x, y) == 0xFFFFFFu)
                    continue;
                const bool imkasten = x >= 18 && x <= 123 && y >= 217 && y <= 282;
                ++(imkasten ? drin : draussen);
            }
        EXPECT_GT(drin, 100);
        EXPECT_EQ(draussen, 0);
    }
    setwindowsschriften(false);
    setzekerneltext(nullptr);
}

} // namespace

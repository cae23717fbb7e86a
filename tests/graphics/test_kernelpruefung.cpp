// Results of the plotting kernel worked out by hand: sheet millimetres to
// device units and window pixels at other sheet sizes, plot spaces and
// scroll positions; dash patterns whose elements run over several joins and
// round corners; strokes under a concave clip polygon; text advance,
// alignment and the character mapping of the stroke fonts; polygon
// geometry of simple shapes; hatch lines inside squares.
#include "kerneltest.h"

#include "graphics/dateigeraete.h"
#include "graphics/hilfen.h"
#include "graphics/kerneltext.h"
#include "graphics/schraff.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"

#include <QBuffer>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using kerneltest::KernelTest;
using kerneltest::kMm;
using kerneltest::mmraum;
using kerneltest::vieleck;

namespace
{

QStringList nurlinien(const QStringList& trace)
{
    QStringList out;
    for (const QString& z : trace)
        if (z.startsWith(QLatin1String("line ")))
            out << z;
    return out;
}

QStringList nurtexte(const QStringList& trace)
{
    QStringList out;
    for (const QString& z : trace)
        if (z.startsWith(QLatin1String("text ")))
            out << z;
    return out;
}

struct Strich {
    double x1, y1, x2, y2;
};

std::vector<Strich> striche(const QStringList& trace)
{
    std::vector<Strich> s;
    for (const QString& z : nurlinien(trace)) {
        const QStringList f = z.split(QLatin1Char(' '));
        s.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
    }
    return s;
}

/// The kernel with the text output installed and the two fonts loaded.
class KernelPruefungText : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        textsteuerzeichen = u'@';
        texthintergrundloeschen = NEIN;
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        ctrori(0);
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }

    /// Trace in device units with the character space over the sheet.
    void start()
    {
        traceStart();
        pspace(0, 1.4, 0, 1);
        cspace(0, 1.4, 0, 1);
        map(0, 1.4 * geraetfaktor, 0, geraetfaktor);
        textfaktor = 1.0;
        ctrmag(20);
        trace.clear();
    }

    /// The advance of a stroke-font text in device units, from the slot's table.
    static double strichbreite(const QString& t)
    {
        const t_char_vec* z = zeichensatz(aktzeichensatz);
        double s = 0;
        for (QChar c : t)
            if (c != QChar(textsteuerzeichen))
                s += (z->c[size_t(stzcode(c))].breite + z->sperrung) * zeichenfaktor;
        return s;
    }
};

using KernelPruefungAbbildung = KernelTest;
using KernelPruefungStrichelung = KernelTest;
using KernelPruefungClippolygon = KernelTest;
using KernelPruefungHilfen = KernelTest;
using KernelPruefungSchraffur = KernelTest;
using KernelPruefungFarben = KernelTest;

} // namespace

// ---------------------------------------------------------------------------
// Coordinate mapping

TEST_F(KernelPruefungAbbildung, SheetMillimetresAtTheA3SheetFactor)
{
    // An A3 sheet is 420 mm high: the scene paint passes the factor 420/297
    // and maps the sheet in millimetres; 18056 device units are 420 mm.
    const double faktor = 420.0 / 297.0;
    grinit(QString(), int(OutputDevice::TextTrace), false, 297, faktor);
    setzestift(1);
    EXPECT_EQ(geraetfaktor, 18056); // round(12768 * 1.41414...) = round(18055.76)
    pspace(0, 297.0 / 420.0, 0, 1);
    map(0, 297, 0, 420);
    trace.clear();
    positn(100, 50);
    join(200, 50);
    positn(0, 0);
    join(297, 420);
    // 100 mm = 4299.05 units, 200 mm = 8598.10, 50 mm = 2149.52, 297 mm = 12768.
    EXPECT_EQ(nurlinien(trace.lines()),
              (QStringList{"line 4299 2150 8598 2150", "line 0 0 12768 18056"}));
    double mx, my;
    holemassstab(mx, my);
    EXPECT_NEAR(mx, 1000, 1e-9);
    EXPECT_NEAR(my, 1000, 1e-9);
}

TEST_F(KernelPruefungAbbildung, OffsetPlotSpaceAndMirroredWindow)
{
    traceStart();
    // Plot space 0.2..0.8 by 0.1..0.9 of the sheet; user window -50..50 by 1000..2000.
    pspace(0.2, 0.8, 0.1, 0.9);
    map(-50, 50, 1000, 2000);
    trace.clear();
    positn(0, 1500);
    join(40, 1750);
    // x: 2553.6 + (x + 50) * 76.608; y: 1276.8 + (y - 1000) * 10.2144.
    EXPECT_EQ(nurlinien(trace.lines()), QStringList{"line 6384 6384 9448 8938"});
    double x, y;
    holeposition(x, y);
    EXPECT_NEAR(x, 40, 1e-9);
    EXPECT_NEAR(y, 1750, 1e-9);

    // The same plot space with the x window given mirrored: 40 lands left of the middle.
    map(50, -50, 1000, 2000);
    trace.clear();
    positn(0, 1500);
    join(40, 1500);
    EXPECT_EQ(nurlinien(trace.lines()), QStringList{"line 6384 6384 3320 6384"});

    // Scales: a plot space 0.6 plot units wide showing 100 user units is 1:561.2 in x.
    double mx, my;
    holemassstab(mx, my);
    EXPECT_NEAR(mx, 100.0 / 0.6 / 297 * 1000, 1e-9);
    EXPECT_NEAR(my, 1000.0 / 0.8 / 297 * 1000, 1e-9);
}

TEST_F(KernelPruefungAbbildung, StrokesLeavingTheOffsetPlotSpaceEndOnItsEdge)
{
    traceStart();
    pspace(0.2, 0.8, 0.1, 0.9);
    map(0, 100, 0, 100);
    trace.clear();
    // From the middle of the plot space to far beyond its right edge (x = 0.8 plot units).
    positn(50, 50);
    join(400, 50);
    const std::vector<Strich> s = striche(trace.lines());
    ASSERT_EQ(s.size(), 1u);
    EXPECT_NEAR(s[0].x1, 0.5 * 12768, 1);
    EXPECT_NEAR(s[0].x2, 0.8 * 12768, 1);
    EXPECT_NEAR(s[0].y1, 0.5 * 12768, 1);
    EXPECT_NEAR(s[0].y2, 0.5 * 12768, 1);
    // Wholly below the plot space: nothing.
    trace.clear();
    positn(10, -5);
    join(90, -1);
    EXPECT_TRUE(nurlinien(trace.lines()).isEmpty());
}

TEST_F(KernelPruefungAbbildung, FillPointsOnTheScreenAreWindowPixelsWithTheScrollPosition)
{
    // On the screen the points of a polygon are window pixels: the 297 mm
    // sheet is 300 pixels high; scrolling moves them by hori and verti.
    struct Fall {
        qint32 hori, verti;
    };
    for (const Fall f : {Fall{0, 0}, Fall{50, 0}, Fall{0, 20}, Fall{-7, 13}}) {
        screenStart();
        hori = f.hori;
        verti = f.verti;
        pspace(0, 1, 0, 1);
        map(0, 297, 0, 297);
        tfillpoly dreieck;
        initpoly(dreieck);
        addpoly(dreieck, 0, 0);
        addpoly(dreieck, 297, 0);
        addpoly(dreieck, 148.5, 297);
        addpoly(dreieck, 99, 198);
        ASSERT_TRUE(clippoly(dreieck, 2));
        ASSERT_EQ(clipanzahl(), 4);
        const double erwartet[4][2] = {{0, 300}, {300, 300}, {150, 0}, {100, 100}};
        for (int i = 1; i <= 4; ++i) {
            double x, y;
            ASSERT_TRUE(clippunkt(i, x, y));
            EXPECT_EQ(x, erwartet[i - 1][0] - f.hori) << "point " << i << " hori " << f.hori;
            EXPECT_EQ(y, erwartet[i - 1][1] + f.verti) << "point " << i << " verti " << f.verti;
        }
        double x, y;
        EXPECT_FALSE(clippunkt(5, x, y));
        clipzuruecksetzen();
        rechteckclipping = true;
        hori = 0;
        verti = 0;
        ausgabedc = nullptr;
        painter.reset();
    }
}

TEST_F(KernelPruefungAbbildung, ScreenStrokeLandsOnThePixelRowOfItsMillimetre)
{
    // y = 99 mm is row 300 - 100 = 200 of the window; scrolled down by 20
    // pixels (verti) the row is 220.
    for (const qint32 v : {0, 20}) {
        screenStart();
        canvas.clear(0xFFFFFF);
        verti = v;
        pspace(0, 1, 0, 1);
        map(0, 297, 0, 297);
        setzestiftdirekt(0, 0, 0, 0);
        positn(29.7, 99);
        join(267.3, 99);
        EXPECT_EQ(canvas.pixel(150, 200 + v), 0u) << "verti " << v;
        EXPECT_EQ(canvas.pixel(150, 195 + v), 0xFFFFFFu) << "verti " << v;
        EXPECT_EQ(canvas.pixel(150, 205 + v), 0xFFFFFFu) << "verti " << v;
        // 29.7 mm is pixel 30: nothing left of it.
        EXPECT_EQ(canvas.pixel(25, 200 + v), 0xFFFFFFu) << "verti " << v;
        EXPECT_EQ(canvas.pixel(35, 200 + v), 0u) << "verti " << v;
        verti = 0;
        ausgabedc = nullptr;
        painter.reset();
    }
}

// ---------------------------------------------------------------------------
// Dashes

TEST_F(KernelPruefungStrichelung, OneElementCutTwiceKeepsItsLengthOverThreeJoins)
{
    traceStart();
    deviceUnits();
    setstrichelung(1, 100.0 * 297 / 12768); // dash unit 100 device units: 130 down, 70 up
    positn(1000, 1000);
    QStringList l;
    for (const double x : {1050.0, 1100.0, 1150.0, 1250.0}) {
        trace.clear();
        join(x, 1000);
        l << nurlinien(trace.lines()).join(QLatin1Char(';'));
    }
    // The first dash of 130 is spread over 50 + 50 + 30; then 70 up (20 + 50), then down.
    EXPECT_EQ(l, (QStringList{"line 1000 1000 1050 1000", "line 1050 1000 1100 1000",
                              "line 1100 1000 1130 1000", "line 1200 1000 1250 1000"}));
}

TEST_F(KernelPruefungStrichelung, PatternRunsRoundACorner)
{
    traceStart();
    deviceUnits();
    setstrichelung(1, 100.0 * 297 / 12768);
    positn(1000, 1000);
    join(1100, 1000); // 100 of the first 130
    join(1100, 1200); // the other 30 up the new leg, 70 up, then down from 1100
    EXPECT_EQ(nurlinien(trace.lines()),
              (QStringList{"line 1000 1000 1100 1000", "line 1100 1000 1100 1030", "line 1100 1100 1100 1200"}));
}

TEST_F(KernelPruefungStrichelung, DashDotCarriedOverTwoJoins)
{
    traceStart();
    deviceUnits();
    setstrichelung(2, 100.0 * 297 / 12768); // 90 down, 50 up, 10 down, 50 up
    positn(1000, 1000);
    join(1095, 1000); // 90 down, 5 of the gap
    join(1195, 1000); // 45 of the gap, the dot, 45 of the second gap
    join(1300, 1000); // 5 of the gap, 90 down, 10 of the gap
    EXPECT_EQ(nurlinien(trace.lines()),
              (QStringList{"line 1000 1000 1090 1000", "line 1140 1000 1150 1000", "line 1200 1000 1290 1000"}));
}

TEST_F(KernelPruefungStrichelung, DashUnitIsInSheetMillimetresAtEverySheetFactor)
{
    // The dash unit is given for the sheet of factor 1 and grows with the
    // sheet: on a sheet of factor 2 a unit of 1 is 2 * 12768 / 297 device
    // units, that is 2 of the sheet's own millimetres.
    grinit(QString(), int(OutputDevice::TextTrace), false, 297, 2.0);
    setzestift(1);
    pspace(0, 1, 0, 1);
    map(0, 594, 0, 594);
    setstrichelung(1, 1.0);
    trace.clear();
    positn(0, 10);
    join(6, 10); // 3 units: 1.3 down, 0.7 up, the rest down
    const double u = 25536.0 / 297.0; // device units of one dash unit (factor-1 millimetre)
    const std::vector<Strich> s = striche(trace.lines());
    ASSERT_EQ(s.size(), 2u);
    EXPECT_NEAR(s[0].x1, 0, 1);
    EXPECT_NEAR(s[0].x2, 1.3 * u, 1);
    EXPECT_NEAR(s[1].x1, 2.0 * u, 1);
    EXPECT_NEAR(s[1].x2, 6.0 * 25536.0 / 594.0, 1); // the end of the join at 6 sheet mm
}

TEST_F(KernelPruefungStrichelung, DashesUnderTheClipPolygonAreCutToIt)
{
    traceStart();
    deviceUnits();
    tfillpoly q;
    initpoly(q);
    addpoly(q, 1050, 0);
    addpoly(q, 5000, 0);
    addpoly(q, 5000, 3000);
    addpoly(q, 1050, 3000);
    ASSERT_TRUE(clippoly(q, 2));
    setstrichelung(1, 100.0 * 297 / 12768);
    trace.clear();
    positn(0, 1500);
    join(2000, 1500); // dashes at 200k..200k+130; only what lies right of 1050 shows
    EXPECT_EQ(nurlinien(trace.lines()),
              (QStringList{"line 1050 1500 1130 1500", "line 1200 1500 1330 1500", "line 1400 1500 1530 1500",
                           "line 1600 1500 1730 1500", "line 1800 1500 1930 1500"}));
    clipzuruecksetzen();
    rechteckclipping = true;
}

// ---------------------------------------------------------------------------
// The clip polygon

TEST_F(KernelPruefungClippolygon, ConcavePolygonCutsStrokesApart)
{
    traceStart();
    deviceUnits();
    // A U open at the top: 1000..4000 by 1000..4000 with the notch 2000..3000 above y = 2000.
    tfillpoly u;
    initpoly(u);
    for (auto [x, y] : {std::pair{1000, 1000}, {4000, 1000}, {4000, 4000}, {3000, 4000}, {3000, 2000}, {2000, 2000},
                        {2000, 4000}, {1000, 4000}})
        addpoly(u, x, y);
    ASSERT_TRUE(clippoly(u, 2));
    EXPECT_FALSE(rechteckclipping);
    struct Fall {
        double x1, y1, x2, y2;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        // across both arms: two parts, the notch left out
        {0, 3000, 5000, 3000, {"line 1000 3000 2000 3000", "line 3000 3000 4000 3000"}},
        // across the base: one part
        {0, 1500, 5000, 1500, {"line 1000 1500 4000 1500"}},
        // inside the notch only: nothing
        {2500, 3000, 2500, 5000, {}},
        // wholly inside the left arm: as given
        {1200, 1200, 1800, 3800, {"line 1200 1200 1800 3800"}},
        // from inside the left arm into the notch
        {1500, 3000, 2500, 3000, {"line 1500 3000 2000 3000"}},
        // wholly outside, below
        {0, 500, 5000, 500, {}},
        // vertical through the right arm from below to above
        {3500, 0, 3500, 5000, {"line 3500 1000 3500 4000"}},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        positn(f.x1, f.y1);
        join(f.x2, f.y2);
        QStringList l = nurlinien(trace.lines());
        // A part may come in either direction.
        for (QString& z : l) {
            const QStringList p = z.split(QLatin1Char(' '));
            if (!f.erwartet.contains(z))
                z = QStringLiteral("line %1 %2 %3 %4").arg(p[3], p[4], p[1], p[2]);
        }
        l.sort();
        QStringList e = f.erwartet;
        e.sort();
        EXPECT_EQ(l, e) << f.x1 << "," << f.y1 << " " << f.x2 << "," << f.y2;
    }
    // Reset: the same stroke across the notch is whole again.
    clipzuruecksetzen();
    rechteckclipping = true;
    trace.clear();
    positn(0, 3000);
    join(5000, 3000);
    EXPECT_EQ(nurlinien(trace.lines()), QStringList{"line 0 3000 5000 3000"});
}

TEST_F(KernelPruefungClippolygon, StrokeThroughAVertexIsDrawnOnlyInside)
{
    traceStart();
    deviceUnits();
    tfillpoly d;
    initpoly(d);
    addpoly(d, 1000, 1000);
    addpoly(d, 3000, 1000);
    addpoly(d, 2000, 3000);
    ASSERT_TRUE(clippoly(d, 2));
    // Enters at the corner (3000, 1000) and leaves through the left side at (1666.7, 2333.3).
    trace.clear();
    positn(3500, 500);
    join(1500, 2500);
    const std::vector<Strich> s = striche(trace.lines());
    ASSERT_EQ(s.size(), 1u);
    const double ax = std::min(s[0].x1, s[0].x2), bx = std::max(s[0].x1, s[0].x2);
    EXPECT_NEAR(ax, 1667, 1);
    EXPECT_NEAR(bx, 3000, 1);
    // Only touching the apex: nothing (at most a point on the apex itself).
    trace.clear();
    positn(0, 3000);
    join(4000, 3000);
    for (const Strich& t : striche(trace.lines())) {
        EXPECT_NEAR(t.x1, 2000, 1);
        EXPECT_NEAR(t.x2, 2000, 1);
        EXPECT_NEAR(t.y1, 3000, 1);
        EXPECT_NEAR(t.y2, 3000, 1);
    }
    clipzuruecksetzen();
    rechteckclipping = true;
}

TEST_F(KernelPruefungText, WindowsTextOutsideTheClipPolygonIsNotWritten)
{
    start();
    setwindowsschriften(true);
    choosecharset(1); // becomes slot 0
    ctrmag(20);
    tfillpoly q;
    initpoly(q);
    addpoly(q, 1000, 1000);
    addpoly(q, 4000, 1000);
    addpoly(q, 4000, 4000);
    addpoly(q, 1000, 4000);
    ASSERT_TRUE(clippoly(q, 2));
    trace.clear();
    typecsbei(QStringLiteral("drin"), true, 1500, 2000);
    typecsbei(QStringLiteral("draußen"), true, 6000, 2000);
    EXPECT_EQ(nurtexte(trace.lines()), QStringList{"text 1500 2000 0 0.000 20.000 \"drin\""});
    clipzuruecksetzen();
    rechteckclipping = true;
    trace.clear();
    typecsbei(QStringLiteral("draußen"), true, 6000, 2000);
    EXPECT_EQ(nurtexte(trace.lines()), QStringList{"text 6000 2000 0 0.000 20.000 \"draußen\""});
}

// ---------------------------------------------------------------------------
// Text

TEST_F(KernelPruefungText, WindowsTextKeepsGermanAndTechnicalCharacters)
{
    start();
    setwindowsschriften(true);
    choosecharset(1);
    ctrmag(25);
    const QString t = QStringLiteral("Mäßig feucht, 12 °C, 5 m², 63 µm, ÄÖÜ äöü");
    typecsbei(t, true, 2000, 3000);
    EXPECT_EQ(nurtexte(trace.lines()),
              QStringList{QStringLiteral("text 2000 3000 0 0.000 25.000 \"") + t + QStringLiteral("\"")});
}

TEST_F(KernelPruefungText, StrokeFontMapsCharactersByTheirCodePageByte)
{
    start();
    ASSERT_FALSE(istwindowsschrift(aktzeichensatz));
    auto strokes = [&](const QString& t) {
        trace.clear();
        positn(2000, 2000);
        typecsdirekt(t);
        return nurlinien(trace.lines());
    };
    // Umlauts, ß, °, ², µ have their own glyphs in the standard font.
    for (const QString& c : {QStringLiteral("ä"), QStringLiteral("ö"), QStringLiteral("ü"), QStringLiteral("Ä"),
                             QStringLiteral("ß"), QStringLiteral("°"), QStringLiteral("µ")}) {
        EXPECT_FALSE(strokes(c).isEmpty()) << c.toStdString();
        EXPECT_NE(strokes(c), strokes(QStringLiteral("?"))) << c.toStdString();
    }
    EXPECT_NE(strokes(QStringLiteral("ä")), strokes(QStringLiteral("a")));
    // A character outside the code page is drawn and measured as the question mark.
    EXPECT_EQ(strokes(QStringLiteral("ő")), strokes(QStringLiteral("?")));
    EXPECT_EQ(strokes(QStringLiteral("√")), strokes(QStringLiteral("?")));
    EXPECT_DOUBLE_EQ(textbreite(QStringLiteral("aőb")), textbreite(QStringLiteral("a?b")));
    // The euro sign of the code page is code 0x80.
    EXPECT_EQ(strokes(QStringLiteral("€")), strokes(QString(QChar(0x80))));
}

TEST_F(KernelPruefungText, StrokeTextAdvanceAndAlignmentAlongARotatedBaseline)
{
    start();
    const QString t = QStringLiteral("Tonmergel 5 m²");
    for (const double w : {0.0, 30.0, 90.0, -135.0}) {
        ctrori(w);
        const double b = strichbreite(t);
        ASSERT_GT(b, 0);
        const double c = w == 0 ? 1.0 : std::cos(w * std::numbers::pi / 180);
        const double s = w == 0 ? 0.0 : std::sin(w * std::numbers::pi / 180);
        double x, y;
        // Plain: ends one text width along the direction.
        positn(5000, 5000);
        typecsdirekt(t);
        holeposition(x, y);
        EXPECT_NEAR(x, 5000 + b * c, 1e-6) << w;
        EXPECT_NEAR(y, 5000 + b * s, 1e-6) << w;
        // Centred: ends half a width along the direction.
        positn(5000, 5000);
        tcscendirekt(t);
        holeposition(x, y);
        EXPECT_NEAR(x, 5000 + b * c / 2, 1e-6) << w;
        EXPECT_NEAR(y, 5000 + b * s / 2, 1e-6) << w;
        // Right-aligned: ends where it started.
        positn(5000, 5000);
        tcsenddirekt(t);
        holeposition(x, y);
        EXPECT_NEAR(x, 5000, 1e-6) << w;
        EXPECT_NEAR(y, 5000, 1e-6) << w;
        // The measured width is the text's extent along x plus along y.
        EXPECT_NEAR(textbreite(t), b * std::abs(c) + b * std::abs(s), 1e-6) << w;
    }
}

TEST_F(KernelPruefungText, RightAlignedStrokeTextEndsAtThePoint)
{
    // The strokes of a right-aligned text lie left of the point and reach it
    // within one letter spacing; a centred one straddles the point evenly.
    start();
    const QString t = QStringLiteral("HHHH");
    const double b = strichbreite(t);
    positn(6000, 3000);
    tcsenddirekt(t);
    double lo = 1e9, hi = -1e9;
    for (const Strich& s : striche(trace.lines())) {
        lo = std::min({lo, s.x1, s.x2});
        hi = std::max({hi, s.x1, s.x2});
    }
    EXPECT_LE(hi, 6000 + 1);
    EXPECT_GE(lo, 6000 - b - 1);
    EXPECT_GT(hi, 6000 - b / 4);
    trace.clear();
    positn(6000, 3000);
    tcscendirekt(t);
    lo = 1e9, hi = -1e9;
    for (const Strich& s : striche(trace.lines())) {
        lo = std::min({lo, s.x1, s.x2});
        hi = std::max({hi, s.x1, s.x2});
    }
    EXPECT_NEAR((lo + hi) / 2, 6000, b / 8 + 2); // the glyph "H" is symmetric within its cell
}

TEST_F(KernelPruefungText, ControlCharacterTakesNoRoomInTheAdvance)
{
    start();
    double x0, y0;
    positn(3000, 3000);
    typecsdirekt(QStringLiteral("ab"));
    holeposition(x0, y0);
    positn(3000, 3000);
    typecsdirekt(QStringLiteral("a@b"));
    double x1, y1;
    holeposition(x1, y1);
    EXPECT_NEAR(x1, x0, 1e-9);
    EXPECT_NEAR(y1, y0, 1e-9);
}

// ---------------------------------------------------------------------------
// Drawing helpers

TEST_F(KernelPruefungHilfen, ArcGivenBackwardsIsTheSameArc)
{
    traceStart();
    deviceUnits();
    bogen(4, 1000, 1000, 500, 250, std::numbers::pi, 0);
    // From 0 to pi in quarter turns of pi/4 on the ellipse 500 x 250.
    EXPECT_EQ(nurlinien(trace.lines()),
              (QStringList{"line 1500 1000 1354 1177", "line 1354 1177 1000 1250", "line 1000 1250 646 1177",
                           "line 646 1177 500 1000"}));
}

TEST_F(KernelPruefungHilfen, RoundedRectangleOnUnequalScales)
{
    traceStart();
    deviceUnits();
    // 4000 x 2000 with f = 2: r = 0.25 * 4000 = 1000 along x, 500 along y.
    zeichnerundrechteck(2, 5000, 1000, 3000, 1000, 2);
    const QStringList l = nurlinien(trace.lines());
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l.mid(0, 4), (QStringList{"line 1000 1500 1000 2500", "line 5000 1500 5000 2500",
                                       "line 2000 1000 4000 1000", "line 2000 3000 4000 3000"}));
    // The lower-left arc runs from (1000, 1500) to (2000, 1000) in two strokes.
    EXPECT_TRUE(l.contains(QStringLiteral("line 1000 1500 1293 1146")));
    EXPECT_TRUE(l.contains(QStringLiteral("line 1293 1146 2000 1000")));
}

TEST_F(KernelPruefungHilfen, ArrowHeadAlongADiagonal)
{
    traceStart();
    deviceUnits();
    positn(1000, 1000);
    // Head 400 long and 0.5 as wide (200) at (4000, 5000), the segment 3-4-5.
    joinpfeil(true, false, 0, 4000, 5000, 400, 0.5, 255, 0, false);
    const QStringList l = trace.lines();
    ASSERT_GE(l.size(), 2);
    EXPECT_EQ(l[0], QStringLiteral("line 1000 1000 4000 5000"));
    // Unit direction (0.6, 0.8), normal half-width 100: the wings at
    // (4000 - 240 +- 80, 5000 - 320 -+ 60).
    EXPECT_EQ(l[1], QStringLiteral("fill 0 255 0 3 3840 4620 3680 4740 4000 5000"));
    EXPECT_EQ(nurlinien(l.mid(2)), (QStringList{"line 4000 5000 3840 4620", "line 3840 4620 3680 4740",
                                                "line 3680 4740 4000 5000"}));
}

// ---------------------------------------------------------------------------
// Fills and pens

TEST_F(KernelPruefungFarben, FillColoursBorrowedAndGivenBack)
{
    traceStart();
    deviceUnits();
    farbtabelle[1] = {11, 22, 33};
    stifttabelle[7].r = 200;
    stifttabelle[7].g = 100;
    stifttabelle[7].b = 50;
    tschraff p = vieleck({{1000, 1000}, {2000, 1000}, {2000, 2000}});
    trace.clear();
    p.farbfuellenmitstift(7);
    p.farbfuellendirekt(1, 2, 3);
    fuellerechteckrgb(9, 8, 7, 0, 100, 100, 200, 200);
    QStringList fills;
    for (const QString& z : trace.lines())
        if (z.startsWith(QLatin1String("fill ")))
            fills << z.section(QLatin1Char(' '), 0, 4);
    EXPECT_EQ(fills, (QStringList{"fill 200 100 50 3", "fill 1 2 3 3", "fill 9 8 7 5"}));
    EXPECT_EQ(farbtabelle[1].r, 11);
    EXPECT_EQ(farbtabelle[1].g, 22);
    EXPECT_EQ(farbtabelle[1].b, 33);
    // In erase mode a fill is white whatever its colour.
    trace.clear();
    setzeradiermodus(true);
    fuellerechteck(1, 100, 100, 200, 200);
    setzeradiermodus(false);
    QStringList weiss;
    for (const QString& z : trace.lines())
        if (z.startsWith(QLatin1String("fill ")))
            weiss << z.section(QLatin1Char(' '), 0, 3);
    EXPECT_EQ(weiss, QStringList{"fill 255 255 255"});
    farbtabelle[1] = {255, 255, 255};
    stifttabelle[7] = rstifttype_ext{};
}

TEST_F(KernelPruefungFarben, DirectPenIsKeptApartFromTheTable)
{
    grinit(QString(), int(OutputDevice::TextTrace), false, 297, 2.0);
    setzestiftdirekt(255, 0, 0, 3);
    EXPECT_EQ(stiftrot, 255);
    EXPECT_FLOAT_EQ(stiftbreite, 3.0f);
    EXPECT_EQ(parallelstriche, 0);
    quint8 r, g, b;
    float w;
    setzestift(4);
    setzestiftdirekt(1, 2, 3, 0.7f);
    holestift(r, g, b, w); // the table entry of the last setzestift, not the direct pen
    EXPECT_EQ(r, stifttabelle[4].r);
    EXPECT_FLOAT_EQ(w, stifttabelle[4].penwidth);
}

// ---------------------------------------------------------------------------
// Polygon geometry

TEST(KernelPruefungPolygon, AreaAndCentroidOfAnLShapeBothWaysRound)
{
    tschraff l = vieleck({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    EXPECT_DOUBLE_EQ(l.calcflaeche(), 3);
    EXPECT_DOUBLE_EQ(l.calcumfang(true), 8);
    EXPECT_DOUBLE_EQ(l.calcumfang(false), 6); // without the side (0,2)-(0,0)
    double xs = 0, ys = 0;
    ASSERT_TRUE(l.calcschwerpunkt(xs, ys));
    EXPECT_NEAR(xs, 5.0 / 6, 1e-12);
    EXPECT_NEAR(ys, 5.0 / 6, 1e-12);

    tschraff r = vieleck({{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}});
    EXPECT_DOUBLE_EQ(r.calcflaeche(), -3);
    ASSERT_TRUE(r.calcschwerpunkt(xs, ys));
    EXPECT_NEAR(xs, 5.0 / 6, 1e-12);
    EXPECT_NEAR(ys, 5.0 / 6, 1e-12);

    tschraff d = vieleck({{0, 0}, {6, 0}, {0, 3}});
    EXPECT_DOUBLE_EQ(d.calcflaeche(), 9);
    ASSERT_TRUE(d.calcschwerpunkt(xs, ys));
    EXPECT_NEAR(xs, 2, 1e-12);
    EXPECT_NEAR(ys, 1, 1e-12);

    // Moved by (10, -4): the same area, the centroid moved with it.
    d.add_dx_dy(10, -4);
    EXPECT_DOUBLE_EQ(d.calcflaeche(), 9);
    ASSERT_TRUE(d.calcschwerpunkt(xs, ys));
    EXPECT_NEAR(xs, 12, 1e-12);
    EXPECT_NEAR(ys, -3, 1e-12);

    // A polygon of no area has no centroid.
    tschraff strich = vieleck({{0, 0}, {1, 1}, {2, 2}});
    xs = 99, ys = 99;
    EXPECT_FALSE(strich.calcschwerpunkt(xs, ys));
    EXPECT_EQ(xs, 99);
    EXPECT_EQ(ys, 99);
}

TEST(KernelPruefungPolygon, InsideTestOfTheLShape)
{
    tschraff l = vieleck({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    struct Fall {
        double x, y;
        bool drin;
    };
    const Fall faelle[] = {
        {0.5, 0.5, true},  {1.5, 0.5, true}, {0.5, 1.5, true},  {1.5, 1.5, false}, // the notch
        {2.5, 0.5, false}, {-0.1, 1, false}, {1.9, 1.9, false}, {0.25, 1.75, true},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(l.punktistdrin(f.x, f.y, false), f.drin) << f.x << "," << f.y;
        EXPECT_EQ(l.punktistdrin(f.x, f.y, true), f.drin) << f.x << "," << f.y;
    }
}

TEST(KernelPruefungPolygon, DistanceToTheOutline)
{
    tschraff q = vieleck({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Fall {
        double x, y, abstand;
    };
    const Fall faelle[] = {
        {5, -3, 3},   // below the lower side
        {12, 5, 2},   // right of the right side
        {13, 14, 5},  // beyond the corner (10, 10): 3-4-5
        {5, 5, 5},    // the middle
        {2, 3, 2},    // nearest the left side
        {0, 0, 0},    // on a corner
        {-6, -8, 10}, // beyond the corner (0, 0)
    };
    for (const Fall& f : faelle)
        EXPECT_NEAR(q.calcpunktabstand(f.x, f.y), f.abstand, 1e-9) << f.x << "," << f.y;
    // A slanted side: (1, 1) is |12 + 5 - 60| / 13 from the line 12x + 5y = 60
    // through (5, 0) and (0, 12).
    tschraff d = vieleck({{5, 0}, {0, 12}, {5, 12}});
    EXPECT_NEAR(d.calcpunktabstand(1, 1), 43.0 / 13, 1e-9);
}

TEST(KernelPruefungPolygon, SegmentAgainstASquare)
{
    tschraff q = vieleck({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    double a, b, c, d;
    EXPECT_EQ(q.schnittpunkt(5, 5, 15, 5, a, b, c, d), 1);
    EXPECT_NEAR(a, 10, 1e-9);
    EXPECT_NEAR(b, 5, 1e-9);
    EXPECT_EQ(q.schnittpunkt(-5, 5, 5, 5, a, b, c, d), 2);
    EXPECT_NEAR(c, 0, 1e-9);
    EXPECT_NEAR(d, 5, 1e-9);
    EXPECT_NEAR(a, -5, 1e-9); // the start stays
    EXPECT_EQ(q.schnittpunkt(2, 2, 8, 7, a, b, c, d), 3);
    EXPECT_EQ(q.schnittpunkt(-5, 5, 15, 5, a, b, c, d), 4);
    // Sides are walked from the closing side (0,10)-(0,0) on.
    EXPECT_NEAR(a, 0, 1e-9);
    EXPECT_NEAR(b, 5, 1e-9);
    EXPECT_NEAR(c, 10, 1e-9);
    EXPECT_NEAR(d, 5, 1e-9);
    EXPECT_EQ(q.schnittpunkt(-5, 20, 15, 20, a, b, c, d), 0);
}

TEST(KernelPruefungPolygon, TurningMirroringAndCircles)
{
    tschraff p = vieleck({{2, 1}, {3, 1}, {3, 4}});
    p.drehen(1, 1, 90); // clockwise about (1, 1)
    EXPECT_NEAR(p.getxwert(1), 1, 1e-12);
    EXPECT_NEAR(p.getywert(1), 0, 1e-12);
    EXPECT_NEAR(p.getxwert(3), 4, 1e-12);
    EXPECT_NEAR(p.getywert(3), -1, 1e-12);
    EXPECT_NEAR(p.calcflaeche(), 1.5, 1e-12); // the turn keeps the area and orientation
    EXPECT_NEAR(p.getxwert(0), p.getxwert(3), 1e-12);

    tschraff s = vieleck({{3, 1}, {5, 1}, {5, 2}});
    s.spiegeln(10, 4, 0);
    EXPECT_DOUBLE_EQ(s.getxwert(1), 7);
    EXPECT_DOUBLE_EQ(s.getywert(1), 3);
    EXPECT_DOUBLE_EQ(s.calcflaeche(), 1); // a point mirror keeps the orientation
    s.spiegeln(10, 4, 2);
    EXPECT_DOUBLE_EQ(s.getywert(1), 1);
    EXPECT_DOUBLE_EQ(s.calcflaeche(), -1); // an axis mirror reverses it

    tschraff k;
    k.makekreis(0, 0, 2, 2, 2 * std::numbers::pi, 0, 4);
    ASSERT_EQ(k.getanz(), 5);
    EXPECT_NEAR(k.calcflaeche(), 8, 1e-9); // the square inscribed in a circle of radius 2
    EXPECT_NEAR(k.getxwert(2), 0, 1e-12);
    EXPECT_NEAR(k.getywert(2), 2, 1e-12);
}

// ---------------------------------------------------------------------------
// Hatchings in squares

TEST_F(KernelPruefungSchraffur, HorizontalLinesWithAnOffsetFollowTheSheetOrigin)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    trace.clear();
    q.schraffieren(0, 10, 3); // lines on y = 10 k - 3
    std::vector<Strich> s = striche(trace.lines());
    std::vector<long> hoehen;
    for (const Strich& l : s) {
        EXPECT_EQ(l.y1, l.y2);
        EXPECT_EQ(std::min(l.x1, l.x2), std::lround(3 * kMm));
        EXPECT_EQ(std::max(l.x1, l.x2), std::lround(53 * kMm));
        hoehen.push_back(std::lround(l.y1));
    }
    std::sort(hoehen.begin(), hoehen.end());
    EXPECT_EQ(hoehen, (std::vector<long>{301, 731, 1161, 1591, 2021})); // 7, 17, 27, 37, 47 mm
}

TEST_F(KernelPruefungSchraffur, VerticalLinesStandOnWholeSpacingsFromTheOrigin)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    trace.clear();
    q.schraffieren(90, 10, 0);
    std::vector<long> lagen;
    for (const Strich& l : striche(trace.lines())) {
        EXPECT_NEAR(l.x1, l.x2, 1);
        EXPECT_NEAR(std::min(l.y1, l.y2), 3 * kMm, 1);
        EXPECT_NEAR(std::max(l.y1, l.y2), 53 * kMm, 1);
        lagen.push_back(std::lround((l.x1 + l.x2) / 2));
    }
    std::sort(lagen.begin(), lagen.end());
    EXPECT_EQ(lagen, (std::vector<long>{430, 860, 1290, 1720, 2149})); // 10 .. 50 mm
}

TEST_F(KernelPruefungSchraffur, DiagonalLinesAreTheSpacingApartAndEndOnTheSides)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
    trace.clear();
    q.schraffieren(45, 10, 0);
    const std::vector<Strich> s = striche(trace.lines());
    const double seite = 100 * kMm;
    auto amrand = [&](double x, double y) {
        return std::abs(x) <= 1 || std::abs(y) <= 1 || std::abs(x - seite) <= 1 || std::abs(y - seite) <= 1;
    };
    std::vector<double> achsenabschnitte;
    for (const Strich& l : s) {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        ASSERT_GT(std::abs(dx), 0);
        EXPECT_NEAR(dy / dx, 1, 0.01) << l.x1 << "," << l.y1;
        EXPECT_TRUE(amrand(l.x1, l.y1)) << l.x1 << "," << l.y1;
        EXPECT_TRUE(amrand(l.x2, l.y2)) << l.x2 << "," << l.y2;
        achsenabschnitte.push_back((l.y1 - l.x1) / kMm); // y - x in mm
    }
    std::sort(achsenabschnitte.begin(), achsenabschnitte.end());
    // y = x + k * 10 / cos 45: k = -7..7 cross the square (the diagonal k = 0 may touch only corners).
    const double h = 10 * std::sqrt(2.0);
    std::vector<int> ks;
    for (double a : achsenabschnitte) {
        const double k = a / h;
        EXPECT_NEAR(k, std::round(k), 0.01) << a;
        ks.push_back(int(std::round(k)));
    }
    for (int k = -7; k <= 7; ++k)
        if (k != 0)
            EXPECT_EQ(std::count(ks.begin(), ks.end(), k), 1) << "line " << k;
    EXPECT_LE(std::count(ks.begin(), ks.end(), 0), 1);
    EXPECT_EQ(std::count_if(ks.begin(), ks.end(), [](int k) { return std::abs(k) > 7; }), 0);
}

TEST_F(KernelPruefungSchraffur, SmallDashedHatchingScalesDashesAndSpacingButNotTheOffset)
{
    traceStart();
    mmraum();
    tschraff q = vieleck({{0, 0}, {40, 0}, {40, 40}, {0, 40}});
    tschraffstrichelung st;
    st.artst = 0;
    st.neig = 0;
    st.lstrich = 2;
    st.abstd = 10;
    st.dabstd = 4;
    trace.clear();
    q.schraffierenmitstrichelklein(0.5, st); // lines on y = 5 k - 4
    std::vector<long> hoehen;
    for (const Strich& l : striche(trace.lines()))
        hoehen.push_back(std::lround(l.y1 / kMm));
    std::sort(hoehen.begin(), hoehen.end());
    hoehen.erase(std::unique(hoehen.begin(), hoehen.end()), hoehen.end());
    EXPECT_EQ(hoehen, (std::vector<long>{1, 6, 11, 16, 21, 26, 31, 36}));
    EXPECT_EQ(strichart, 0);
    EXPECT_DOUBLE_EQ(strichlaenge, 3.0);
}

TEST_F(KernelPruefungSchraffur, HatchingOnAMapInMetresKeepsTheSpacingOnTheSheet)
{
    // A section drawn 1:100 on both axes: 10 mm on the sheet are 1 m.
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, 29.7, 0, 29.7);
    tschraff q = vieleck({{1.05, 1.05}, {5.05, 1.05}, {5.05, 5.05}, {1.05, 5.05}});
    trace.clear();
    q.schraffieren(0, 10, 0); // lines on y = 1, 2, 3, 4, 5 m; inside: 2, 3, 4, 5
    std::vector<long> hoehen;
    for (const Strich& l : striche(trace.lines()))
        hoehen.push_back(std::lround(l.y1 / kMm)); // in sheet millimetres
    std::sort(hoehen.begin(), hoehen.end());
    EXPECT_EQ(hoehen, (std::vector<long>{20, 30, 40, 50}));
}

TEST_F(KernelPruefungSchraffur, OlderHatchingStartsAtTheBoxNotAtTheOrigin)
{
    // Without the grid the lines start at the widened box's lower edge
    // (3 - 0.05 = 2.95 mm) and follow every 10 mm: 12.95 .. 52.95 lie inside.
    traceStart();
    mmraum();
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    trace.clear();
    q.schraffierenalt(0, 10, 0);
    std::vector<long> hoehen;
    for (const Strich& l : striche(trace.lines())) {
        EXPECT_EQ(l.y1, l.y2);
        EXPECT_NEAR(std::min(l.x1, l.x2), 3 * kMm, 1);
        EXPECT_NEAR(std::max(l.x1, l.x2), 53 * kMm, 1);
        hoehen.push_back(std::lround(l.y1));
    }
    std::sort(hoehen.begin(), hoehen.end());
    EXPECT_EQ(hoehen, (std::vector<long>{557, 987, 1417, 1846, 2276}));
    // The square clipped only the hatching: a later stroke across it is whole.
    EXPECT_EQ(clipanzahl(), 0);
    trace.clear();
    positn(0, 100);
    join(100, 100);
    EXPECT_EQ(nurlinien(trace.lines()), QStringList{"line 0 4299 4299 4299"});
}

TEST_F(KernelPruefungSchraffur, RandomSymbolsFollowTheFixedSeedAndTheTargetCount)
{
    // A point symbol (one stroke of length 0 in the middle of its raster)
    // marks every place. Square 3..53 mm, density 10 mm: 2500 / 100 = 25
    // places are aimed at, and the loop stops when more than that are set.
    traceStart();
    mmraum();
    tschraffsymbol punkt;
    punkt.anzs = 1;
    punkt.xra = 10;
    punkt.yra = 10;
    punkt.x1 = {0, 5};
    punkt.y1 = {0, 5};
    punkt.x2 = {0, 5};
    punkt.y2 = {0, 5};
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    trace.clear();
    q.symbolzufallsschraffieren(punkt, 2, 10);
    const QStringList l = nurlinien(trace.lines());
    EXPECT_EQ(l.size(), 26);
    // seed := seed * 134775813 + 1 from 0; x then y; the first pair falls
    // on the box's left edge (outside), the next ones inside.
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l.mid(0, 3), (QStringList{"line 1981 563 1981 563", "line 715 1573 715 1573", "line 813 475 813 475"}));
    // Again: the same places.
    trace.clear();
    q.symbolzufallsschraffieren(punkt, 2, 10);
    EXPECT_EQ(nurlinien(trace.lines()), l);
    // A small square aims at least at 10.
    tschraff k = vieleck({{3, 3}, {23, 3}, {23, 23}, {3, 23}});
    trace.clear();
    k.symbolzufallsschraffieren(punkt, 2, 10);
    EXPECT_EQ(nurlinien(trace.lines()).size(), 11);
}

TEST_F(KernelPruefungAbbildung, LogarithmicAndRootAxesMapByHand)
{
    traceStart();
    pspace(0, 1, 0, 1);
    mapyl(0, 1, 1, 1000);
    trace.clear();
    // y 10 and 100 are a third and two thirds of three decades up.
    positn(0.5, 10);
    join(0.5, 100);
    EXPECT_EQ(nurlinien(trace.lines()), QStringList{"line 6384 4256 6384 8512"});
    // A non-positive value of a fill point sits on the window minimum.
    tfillpoly f;
    initpoly(f);
    addpoly(f, 0, -5);
    addpoly(f, 1, 10);
    addpoly(f, 0.5, 1000);
    trace.clear();
    fuellepoly(f, 3);
    QStringList fills;
    for (const QString& z : trace.lines())
        if (z.startsWith(QLatin1String("fill ")))
            fills << z.section(QLatin1Char(' '), 4);
    EXPECT_EQ(fills, QStringList{"3 0 0 12768 4256 6384 12768"});

    // Square-root y axis over 0..100: 25 is halfway up, negative values sit at 0.
    achsenartx = 0;
    achsenarty = 2;
    mapallgemein(0, 1, 0, 100);
    trace.clear();
    positn(0.25, -4);
    join(0.25, 25);
    EXPECT_EQ(nurlinien(trace.lines()), QStringList{"line 3192 0 3192 6384"});
    achsenarty = 0;
}

TEST_F(KernelPruefungStrichelung, ThickDiagonalLineIsThreeStrokesAlongItsNormal)
{
    stifttabelle[3].penwidth = 0;
    traceStart();
    deviceUnits();
    setzestift(3);
    newpene(3);
    strichabstand = 10000; // 10 device units
    trace.clear();
    positn(1000, 1000);
    join(1300, 1400); // direction (3, 4)/5: the normal (-8, 6) times the spacing
    EXPECT_EQ(nurlinien(trace.lines()),
              (QStringList{"line 1000 1000 1300 1400", "line 1000 1000 992 1006", "line 992 1006 1292 1406",
                           "line 1292 1406 1308 1394", "line 1308 1394 1008 994"}));
    trace.clear();
    positn(2000, 1000);
    join(2000, 1500); // vertical: strokes 10 right and 10 left
    EXPECT_EQ(nurlinien(trace.lines()),
              (QStringList{"line 2000 1000 2000 1500", "line 2000 1000 2010 1000", "line 2010 1000 2010 1500",
                           "line 2010 1500 1990 1500", "line 1990 1500 1990 1000"}));
    stifttabelle[3] = rstifttype_ext{};
}

TEST_F(KernelPruefungText, CharactersBeyondTheCharacterSpaceAreLeftOutButStillAdvance)
{
    start();
    cspace(0.1, 0.3, 0.1, 0.3); // device 1277 .. 3830
    ctrmag(20);
    const QString t = QStringLiteral("HHHHHHHHHHHHHHHHHHHH");
    const double b = strichbreite(t);
    ASSERT_GT(3000 + b, 3830 + 200); // the text runs well past the right edge
    trace.clear();
    positn(3000, 2000);
    typecsdirekt(t);
    const std::vector<Strich> s = striche(trace.lines());
    ASSERT_FALSE(s.empty()); // the first letters are inside
    for (const Strich& l : s) {
        EXPECT_LE(std::max(l.x1, l.x2), 3830 + 1);
        EXPECT_GE(std::min(l.x1, l.x2), 3000 - 1);
    }
    double x, y;
    holeposition(x, y);
    EXPECT_NEAR(x, 3000 + b, 1e-6);
    EXPECT_NEAR(y, 2000, 1e-9);
}

TEST_F(KernelPruefungText, LineFeedAcrossARotatedText)
{
    start();
    ctrori(30);
    positn(5000, 5000);
    linefd(2);
    double x, y;
    holeposition(x, y);
    // Two lines of zeichenhoehe across the direction (cos 30, sin 30): (+sin, -cos).
    EXPECT_NEAR(x, 5000 + 2 * zeichenhoehe * 0.5, 1e-6);
    EXPECT_NEAR(y, 5000 - 2 * zeichenhoehe * std::sqrt(3.0) / 2, 1e-6);
    // gspace moves whole character cells of the widest character along the text.
    const t_char_vec* z = zeichensatz(aktzeichensatz);
    positn(5000, 5000);
    gspace(3);
    holeposition(x, y);
    const double zelle = (z->maxbreite + z->sperrung) * zeichenfaktor;
    EXPECT_NEAR(x, 5000 + 3 * zelle * std::sqrt(3.0) / 2, 1e-6);
    EXPECT_NEAR(y, 5000 + 3 * zelle * 0.5, 1e-6);
}

TEST_F(KernelPruefungAbbildung, PrinterPixelsOfAPageTile)
{
    // A printer page of 400 x 300 pixels on 400 x 300 mm: one pixel a
    // millimetre, 297 device units a plot unit. The page shows the picture
    // from 100 mm across (seitenversatzx); y is counted down from the page top.
    const qint32 alt[4] = {geraetpixelbreite, geraetpixelhoehe, geraetmmbreite, geraetmmhoehe};
    const double altzoom = druckzoom;
    struct Fall {
        double versatzy; // mm
        int zeile;       // pixel row of y = 99 mm
    };
    for (const Fall f : {Fall{0, 200}, Fall{50, 250}}) {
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
        seitenversatzy = f.versatzy;
        grinit(QString(), int(OutputDevice::Printer), false, 297, 1.0);
        ASSERT_EQ(geraetfaktor, 297);
        EXPECT_EQ(seitenversatzpixelx, 100);
        EXPECT_EQ(seitenversatzpixely, qint32(f.versatzy));
        pspace(0, 2, 0, 1);
        map(0, 594, 0, 297);
        setzestiftdirekt(0, 0, 0, 0);
        positn(110, 99);
        join(190, 99); // pixels 11 .. 91 of the page
        EXPECT_EQ(canvas.pixel(50, f.zeile), 0u) << f.versatzy;
        EXPECT_EQ(canvas.pixel(50, f.zeile - 4), 0xFFFFFFu) << f.versatzy;
        EXPECT_EQ(canvas.pixel(50, f.zeile + 4), 0xFFFFFFu) << f.versatzy;
        EXPECT_EQ(canvas.pixel(5, f.zeile), 0xFFFFFFu) << f.versatzy;
        EXPECT_EQ(canvas.pixel(97, f.zeile), 0xFFFFFFu) << f.versatzy;
        // A filled square 120..140 by 40..60 mm: pixels 21..41 across.
        fuellerechteckrgb(0, 0, 255, 0, 120, 40, 140, 60);
        const int mitte = 300 + int(f.versatzy) - 50 - 1;
        EXPECT_EQ(canvas.pixel(31, mitte), 0x0000FFu) << f.versatzy;
        EXPECT_EQ(canvas.pixel(16, mitte), 0xFFFFFFu) << f.versatzy;
        EXPECT_EQ(canvas.pixel(46, mitte), 0xFFFFFFu) << f.versatzy;
        ausgabedc = nullptr;
        painter.reset();
    }
    seitenversatzx = 0;
    seitenversatzy = 0;
    geraetpixelbreite = alt[0];
    geraetpixelhoehe = alt[1];
    geraetmmbreite = alt[2];
    geraetmmhoehe = alt[3];
    druckzoom = altzoom;
    grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
}

TEST_F(KernelPruefungSchraffur, SlantedHatchingOnUnequalScalesKeepsItsAngleOnTheSheet)
{
    // x 1:100, y 1:200: the lines must stand at 30 degrees and 10 mm apart
    // on the sheet, not in user units.
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, 29.7, 0, 59.4);
    double mx, my;
    holemassstab(mx, my);
    ASSERT_NEAR(mx, 100, 1e-9);
    ASSERT_NEAR(my, 200, 1e-9);
    tschraff q = vieleck({{1, 2}, {21, 2}, {21, 42}, {1, 42}}); // 10..210 mm on the sheet
    trace.clear();
    q.schraffieren(30, 10, 0);
    const std::vector<Strich> s = striche(trace.lines());
    ASSERT_GE(s.size(), 10u);
    const double t = std::tan(std::numbers::pi / 6);
    std::vector<double> abschnitte;
    for (const Strich& l : s) {
        const double dx = l.x2 - l.x1, dy = l.y2 - l.y1;
        if (std::hypot(dx, dy) < 200)
            continue; // short corner strokes carry too little for the slope
        EXPECT_NEAR(dy / dx, t, 0.01);
        abschnitte.push_back(l.y1 - l.x1 * t);
    }
    std::sort(abschnitte.begin(), abschnitte.end());
    const double h = 10 * kMm / std::cos(std::numbers::pi / 6); // vertical spacing on the sheet
    for (size_t i = 1; i < abschnitte.size(); ++i)
        EXPECT_NEAR(abschnitte[i] - abschnitte[i - 1], h, 2) << i;
}

TEST_F(KernelPruefungText, AxisLabelsOnTheTrace)
{
    start();
    setwindowsschriften(true);
    choosecharset(1);
    ctrmag(20);
    pspace(0.1, 0.9, 0.1, 0.9);
    cspace(0, 1.4, 0, 1);
    map(0, 7, 0, 1);
    trace.clear();
    zeichneachsen(QString(), QString());
    QStringList texte;
    for (const QString& z : nurtexte(trace.lines()))
        texte << z.section(QLatin1Char('"'), 1, 1);
    // x: 0 .. 6 in steps of 1; y: 0 .. 0.8 in steps of 0.2.
    QStringList erwartet{"0", "1", "2", "3", "4", "5", "6", "0", "0.2", "0.4", "0.6", "0.8"};
    EXPECT_EQ(texte, erwartet);
}

TEST(KernelPruefungPolygon, PointOnTheOutline)
{
    tschraff q = vieleck({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    struct Fall {
        double x, y;
        bool drauf;
    };
    const Fall faelle[] = {
        {5, 0, true},     // on the lower side
        {3, 10, true},    // on the upper side
        {10, 5, true},    // on the vertical right side
        {0, 7, true},     // on the closing side
        {5, 0.5, false},  // inside, off every side
        {15, 0, false},   // on the lower side's line, beyond its end
        {5, 5, false},    // the middle
        {-3, 20, false},  // far outside
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(q.punktliegtaufpoly(f.x, f.y, 0.01), f.drauf) << f.x << "," << f.y;
    tschraff d = vieleck({{0, 0}, {4, 0}, {4, 2}});
    EXPECT_TRUE(d.punktliegtaufpoly(2, 1, 0.01));   // on the slanted side
    EXPECT_FALSE(d.punktliegtaufpoly(2, 1.5, 0.01)); // above it
}

TEST_F(KernelPruefungText, BoxBehindAStrokeTextByHand)
{
    start();
    texthintergrundloeschen = JA;
    const t_char_vec* z = zeichensatz(aktzeichensatz);
    const double ww = (z->c[size_t('w')].breite + z->sperrung) * zeichenfaktor;
    const double text = strichbreite(QStringLiteral("Ab"));
    const double zh = zeichenhoehe;
    struct Fall {
        bool weit; // typecskasten, else typecshinterlegt
        double unten, hoehe, links, rechts;
    };
    for (const Fall& f : {Fall{true, 0.28, 1.45, 0.25, 0.5}, Fall{false, 0.1, 1.15, 0.05, 0.05}}) {
        trace.clear();
        positn(5000, 5000);
        if (f.weit)
            typecskastendirekt(QStringLiteral("Ab"), false);
        else
            typecshinterlegtdirekt(QStringLiteral("Ab"));
        QStringList fills;
        for (const QString& l : trace.lines())
            if (l.startsWith(QLatin1String("fill ")))
                fills << l;
        ASSERT_EQ(fills.size(), 1) << f.weit;
        const QStringList p = fills[0].split(QLatin1Char(' '));
        ASSERT_EQ(p.size(), 5 + 2 * 5) << fills[0].toStdString();
        EXPECT_EQ(p.mid(1, 4), (QStringList{"255", "255", "255", "5"}));
        const double ax = 5000 - f.links * ww, ay = 5000 - f.unten * zh;
        const double cx = ax + f.links * ww + text + f.rechts * ww, cy = ay + f.hoehe * zh;
        const double erwartet[5][2] = {{ax, ay}, {ax, cy}, {cx, cy}, {cx, ay}, {ax, ay}};
        for (int i = 0; i < 5; ++i) {
            EXPECT_NEAR(p[5 + 2 * i].toDouble(), erwartet[i][0], 1) << f.weit << " corner " << i;
            EXPECT_NEAR(p[6 + 2 * i].toDouble(), erwartet[i][1], 1) << f.weit << " corner " << i;
        }
        // The text follows from the start point and ends one text width on.
        double x, y;
        holeposition(x, y);
        EXPECT_NEAR(x, 5000 + text, 1e-6);
        EXPECT_FALSE(nurlinien(trace.lines()).isEmpty());
    }
    // Without white boxes asked for, the tight box is left out; the wide one is not.
    texthintergrundloeschen = NEIN;
    trace.clear();
    positn(5000, 5000);
    typecshinterlegtdirekt(QStringLiteral("Ab"));
    EXPECT_FALSE(trace.text().contains(QLatin1String("fill ")));
    trace.clear();
    positn(5000, 5000);
    typecskastendirekt(QStringLiteral("Ab"), true); // box only
    EXPECT_TRUE(trace.text().contains(QLatin1String("fill 255 255 255 5")));
    EXPECT_TRUE(nurlinien(trace.lines()).isEmpty());
}

TEST_F(KernelPruefungText, WidthsWithoutEscapes)
{
    start();
    double b = 0;
    holetextbreiteohnesteuer(QStringLiteral("a\\hb"), b);
    EXPECT_DOUBLE_EQ(b, textbreite(QStringLiteral("ab")));
    holetextbreiteohnesteuer(QStringLiteral("\\xy"), b);
    EXPECT_DOUBLE_EQ(b, textbreite(QStringLiteral("xy")));
    holetextbreiteohnesteuer(QStringLiteral("m\\3\\e²"), b);
    EXPECT_DOUBLE_EQ(b, textbreite(QStringLiteral("m²")));
}

TEST_F(KernelPruefungText, DrawingCaptureTakesHundredthsOfASheetMillimetreAndWholeTexts)
{
    TextTraceDevice capture;
    setzekernelgeraet(OutputDevice::DrawingCapture, &capture);
    for (const double faktor : {1.0, 2.0}) {
        grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, faktor);
        EXPECT_EQ(geraetfaktor, qint32(std::lround(faktor * 29700)));
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        map(0, 297 * faktor, 0, 297 * faktor);
        ctrmag(20);
        capture.clear();
        positn(10, 20);
        join(30.5, 20);
        EXPECT_EQ(nurlinien(capture.lines()), QStringList{"line 1000 2000 3050 2000"}) << faktor;
        // A stroke-font text inside the character space is one text object.
        capture.clear();
        typecsbei(QStringLiteral("Ton"), true, 50, 60);
        const QStringList t = nurtexte(capture.lines());
        ASSERT_EQ(t.size(), 1) << capture.text().toStdString();
        EXPECT_TRUE(t[0].startsWith(QStringLiteral("text 5000 6000 "))) << t[0].toStdString();
        EXPECT_TRUE(t[0].endsWith(QStringLiteral("\"Ton\""))) << t[0].toStdString();
        EXPECT_TRUE(nurlinien(capture.lines()).isEmpty()) << faktor;
    }
    setzekernelgeraet(OutputDevice::DrawingCapture, nullptr);
}

TEST_F(KernelPruefungSchraffur, SymbolGridInASquareAtZeroAndNinetyDegrees)
{
    // Cells of 10 mm from the square's lower-left corner (3, 3); the point
    // symbol sits in the middle of its cell, so the marks fall on 8, 18, ...
    // 48 mm both ways. Turned by 90 degrees the grid starts at the lower-right
    // corner and the marks land on the same places.
    tschraffsymbol punkt;
    punkt.anzs = 1;
    punkt.xra = 10;
    punkt.yra = 10;
    punkt.x1 = {0, 5};
    punkt.y1 = {0, 5};
    punkt.x2 = {0, 5};
    punkt.y2 = {0, 5};
    std::vector<std::pair<long, long>> erwartet;
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            erwartet.emplace_back(std::lround((8 + 10 * i) * kMm), std::lround((8 + 10 * j) * kMm));
    for (const double winkel : {0.0, 90.0}) {
        traceStart();
        mmraum();
        tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
        trace.clear();
        q.symbolfuellen(punkt, 10, winkel);
        std::vector<std::pair<long, long>> marken;
        for (const Strich& l : striche(trace.lines())) {
            EXPECT_EQ(l.x1, l.x2);
            EXPECT_EQ(l.y1, l.y2);
            marken.emplace_back(std::lround(l.x1), std::lround(l.y1));
        }
        std::sort(marken.begin(), marken.end());
        EXPECT_EQ(marken, erwartet) << winkel;
        EXPECT_TRUE(rechteckclipping);
        EXPECT_EQ(clipanzahl(), 0);
    }
}

TEST_F(KernelPruefungSchraffur, NothingForTooFewPointsOrNoSpacing)
{
    traceStart();
    mmraum();
    tschraff zwei = vieleck({{3, 3}, {53, 53}});
    tschraff q = vieleck({{3, 3}, {53, 3}, {53, 53}, {3, 53}});
    trace.clear();
    zwei.schraffieren(45, 5, 0);
    q.schraffieren(45, 0, 0);
    q.schraffieren(45, -5, 0);
    EXPECT_TRUE(nurlinien(trace.lines()).isEmpty());
}

TEST_F(KernelPruefungText, CaptureTextStartingLeftOfTheCharacterSpaceGoesLetterByLetter)
{
    // The capture file of the free drawing: a text whose start lies left of
    // the character space becomes one text object for each letter inside,
    // and the letters' strokes are not written as line objects besides.
    dateigeraeteanmelden();
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    setzemincaddatei(&puffer);
    weltkoordinatenausgeben = NEIN;
    grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1.0);
    pspace(0, 1, 0, 1);
    cspace(0.2, 1, 0, 1); // the character space starts at 59.4 mm (5940)
    map(0, 297, 0, 297);
    ctrmag(20);
    const QString t = QStringLiteral("ABCDEFGHIJ");
    // Where each letter starts, in hundredths of a millimetre.
    std::vector<double> lagen;
    double x = 5000;
    for (QChar c : t) {
        lagen.push_back(x);
        x += strichbreite(QString(c));
    }
    ASSERT_LT(lagen.front(), 5940);
    ASSERT_GT(lagen.back(), 5940 + 200);
    QString drin;
    long erstes = -1;
    for (size_t i = 0; i < lagen.size(); ++i)
        if (std::nearbyint(lagen[i]) > 5940) {
            drin += t[qsizetype(i)];
            if (erstes < 0)
                erstes = std::lround(lagen[i]);
        }
    puffer.buffer().clear();
    puffer.seek(0);
    typecsbei(t, true, 50, 100);
    const QStringList zeilen = QString::fromLatin1(puffer.data()).split(QStringLiteral("\r\n"));
    QString geschrieben;
    QStringList orte;
    int linienobjekte = 0;
    for (qsizetype i = 0; i + 3 < zeilen.size(); ++i) {
        if (zeilen[i] == QLatin1String("2") && zeilen[i + 1] == QLatin1String("2")) {
            orte << zeilen[i + 2].section(QLatin1Char(' '), 0, 1);
            geschrieben += zeilen[i + 3];
            i += 3;
        } else if (zeilen[i] == QLatin1String("1") && zeilen[i + 1] == QLatin1String("1")) {
            ++linienobjekte;
        }
    }
    EXPECT_EQ(geschrieben, drin) << puffer.data().toStdString();
    ASSERT_FALSE(orte.isEmpty());
    EXPECT_EQ(orte[0], QStringLiteral("%1 100.0000").arg(erstes / 100.0, 0, 'f', 4));
    EXPECT_EQ(linienobjekte, 0) << puffer.data().toStdString();
    double ex, ey;
    holeposition(ex, ey);
    EXPECT_NEAR(ex * 100, x, 1e-6);
    setzemincaddatei(nullptr);
    weltkoordinatenausgeben = JA;
}

TEST_F(KernelPruefungText, AlignedWindowsTextsStartWhereTheirWidthSaysAtAnyDirection)
{
    start();
    setwindowsschriften(true);
    choosecharset(1);
    ctrmag(20);
    const QString t = QStringLiteral("Geschiebemergel, 3 m²");
    const double w = textbreite(t); // direction 0: the width along x
    ASSERT_GT(w, 100);
    trace.clear();
    tcscenbei(t, true, 5000, 5000);
    tcsendbei(t, true, 5000, 3000);
    zahlzentriertbei(-12, 5000, 1000);
    const double wz = textbreite(QStringLiteral("-12"));
    EXPECT_EQ(nurtexte(trace.lines()),
              (QStringList{QStringLiteral("text %1 5000 0 0.000 20.000 \"%2\"").arg(std::lround(5000 - w / 2)).arg(t),
                           QStringLiteral("text %1 3000 0 0.000 20.000 \"%2\"").arg(std::lround(5000 - w)).arg(t),
                           QStringLiteral("text %1 1000 0 0.000 20.000 \"-12\"").arg(std::lround(5000 - wz / 2))}));
    // Turned upwards the text is moved back along y by the same width.
    ctrori(90);
    trace.clear();
    tcsendbei(t, true, 8000, 8000);
    const QStringList l = nurtexte(trace.lines());
    ASSERT_EQ(l.size(), 1);
    const QStringList f = l[0].split(QLatin1Char(' '));
    EXPECT_NEAR(f[1].toDouble(), 8000, 1);
    EXPECT_NEAR(f[2].toDouble(), 8000 - w, 1);
    EXPECT_EQ(f[4], QStringLiteral("90.000"));
}

TEST_F(KernelPruefungAbbildung, LogAxisPointsBeyondTheDeviceRangeAreNotDrawn)
{
    traceStart();
    pspace(0, 1, 0, 1);
    mapyl(0, 1, 1, 1.0000001); // a tenth of a millionth of a decade fills the sheet
    trace.clear();
    positn(0.5, 1);
    join(0.5, 1000); // some 9e11 device units up
    EXPECT_TRUE(nurlinien(trace.lines()).isEmpty()) << trace.text().toStdString();
    EXPECT_DOUBLE_EQ(yletzt, 1000);
    join(0.5, 1); // and back: still nothing, from the far point
    EXPECT_TRUE(nurlinien(trace.lines()).isEmpty()) << trace.text().toStdString();
    positn(0.2, 1);
    join(0.8, 1.00000005); // inside: drawn
    EXPECT_EQ(nurlinien(trace.lines()).size(), 1);
}

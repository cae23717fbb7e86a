// The line kernel: picture defaults, mapping, dashes, thick lines, clipping,
// the invisible switch and the inverse mapping, on the text trace.
#include "kerneltest.h"

#include "graphics/kerneltext.h"
#include "platform/testsupport.h"

#include <QStringList>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

using kerneltest::KernelTest;

namespace
{

QStringList linesOnly(const QStringList& trace)
{
    QStringList out;
    for (const QString& z : trace)
        if (z.startsWith(QLatin1String("line ")))
            out << z;
    return out;
}

} // namespace

TEST(KernelRounding, HalvesGoToTheEvenNeighbourAndOverflowFails)
{
    struct Fall {
        double wert;
        bool ok;
        qint32 ergebnis;
    };
    const Fall faelle[] = {
        {0.5, true, 0},
        {1.5, true, 2},
        {2.5, true, 2},
        {-0.5, true, 0},
        {-1.5, true, -2},
        {-2.5, true, -2},
        {2.4999, true, 2},
        {2147483647.0, true, 2147483647},
        {2147483647.4, true, 2147483647},
        {2147483647.4999998, true, 2147483647},
        {2147483647.5, false, 0},
        {2147483648.0, false, 0},
        {-2147483648.0, true, -2147483647 - 1},
        {-2147483648.4999995, true, -2147483647 - 1},
        {-2147483648.5, false, 0},
        {-2147483649.0, false, 0},
        {-0.0, true, 0},
        {std::numeric_limits<double>::denorm_min(), true, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
    };
    for (const Fall& f : faelle) {
        qint32 r = 0;
        EXPECT_EQ(kernelrunden(f.wert, r), f.ok) << f.wert;
        if (f.ok) {
            EXPECT_EQ(r, f.ergebnis) << f.wert;
        }
    }
}

TEST_F(KernelTest, GrinitSetsTheDefaults)
{
    traceStart();
    EXPECT_EQ(geraetfaktor, 12768);
    EXPECT_DOUBLE_EQ(rundungsfaktor, 1.0);
    EXPECT_EQ(strichart, 0);
    EXPECT_DOUBLE_EQ(strichlaenge, 5.0);
    EXPECT_TRUE(rechteckclipping);
    EXPECT_FALSE(unsichtbar);
    EXPECT_EQ(texthintergrundloeschen, NEIN);
    EXPECT_DOUBLE_EQ(pspacewerte.x1, 0.1);
    EXPECT_DOUBLE_EQ(pspacewerte.y2, 0.95);
    EXPECT_DOUBLE_EQ(cspacewerte.x2, 10);
    EXPECT_DOUBLE_EQ(xletzt, -10);
    EXPECT_DOUBLE_EQ(clipxmin, 0.1 * 12768);
    EXPECT_DOUBLE_EQ(clipxmax, 0.95 * 12768);
}

TEST_F(KernelTest, TextServicesRegisteredAfterAFirstPictureGetTheirFirstSetUp)
{
    // A picture drawn before the program's text output is registered must not
    // keep that output from making its character sets at the next grinit.
    struct Zaehler final : KernelTextServices {
        int einrichtungen = 0;
        void ersteinrichtung() override { ++einrichtungen; }
    };
    Zaehler dienste;
    setzekerneltext(nullptr);
    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    setzekerneltext(&dienste);
    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    setzekerneltext(nullptr);
    EXPECT_EQ(dienste.einrichtungen, 1);
}

TEST_F(KernelTest, DeviceFactorsFollowTheDevice)
{
    grinit(QString(), int(OutputDevice::Screen), false, 297, 2.0);
    EXPECT_EQ(geraetfaktor, 25536);
    grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1.0);
    EXPECT_EQ(geraetfaktor, 29700);
    // Without a ready DXF writer the factor stays as it was.
    grinit(QString(), int(OutputDevice::Dxf), false, 297, 1.0);
    EXPECT_EQ(geraetfaktor, 29700);
    geraetpixelhoehe = 4000;
    geraetpixelbreite = 3000;
    geraetmmhoehe = 280;
    geraetmmbreite = 200;
    seitenversatzx = 100;
    seitenversatzy = 0;
    grinit(QString(), int(OutputDevice::Printer), false, 297, 1.0);
    EXPECT_EQ(geraetfaktor, qint32(std::nearbyint(4000 * 297.0 / 280)));
    EXPECT_EQ(seitenversatzpixelx, 1500);
    grinit(QString(), 9999, false, 297, 1.0);
    EXPECT_EQ(seitenversatzpixelx, 0);
}

TEST_F(KernelTest, JoinAfterGrinitIsClippedToThePlotSpace)
{
    traceStart();
    join(1, 1);
    const QStringList l = linesOnly(trace.lines());
    ASSERT_EQ(l.size(), 1);
    const QStringList f = l[0].split(QLatin1Char(' '));
    // The far start point is cut back onto the plot space's lower-left corner.
    EXPECT_NEAR(f[1].toInt(), 1277, 1);
    EXPECT_NEAR(f[2].toInt(), 1277, 1);
    EXPECT_EQ(f[3].toInt(), 12130);
    EXPECT_EQ(f[4].toInt(), 12130);
}

TEST_F(KernelTest, MapWidensEqualBoundsAndGuardsLogAxes)
{
    traceStart();
    map(5, 5, 0, 10);
    const double xf = xfaktor;
    EXPECT_DOUBLE_EQ(xweltmax, 5.01);
    map(5, 5.01, 0, 10);
    EXPECT_DOUBLE_EQ(xfaktor, xf);
    EXPECT_DOUBLE_EQ(mapwerte.x2, 5.01);

    mapyl(0, 1, 0, 100);
    EXPECT_DOUBLE_EQ(yweltmin, 1e-9);
    EXPECT_DOUBLE_EQ(mapwerte.y1, 0);
    positn(0.5, 0); // a non-positive value sits on the window minimum
    EXPECT_DOUBLE_EQ(double(yaktuell), ygeraetunten);
    EXPECT_DOUBLE_EQ(yletzt, 1e-9);
    positn(0.5, 100);
    EXPECT_NEAR(double(yaktuell), ygeraetoben, 1e-6);
    positn(0.5, 1e-4); // halfway in decades between 1e-9 and 100 is 1e-3.5
    EXPECT_NEAR(double(yaktuell),
                ygeraetunten + (ygeraetoben - ygeraetunten) * (std::log(1e-4) - std::log(1e-9)) /
                                   (std::log(100) - std::log(1e-9)),
                1e-6);
}

TEST_F(KernelTest, HolepositionInvertsEveryAxisType)
{
    traceStart();
    struct Fall {
        qint32 art;
        double x, y;
        double erwartetx, erwartety;
    };
    const Fall faelle[] = {
        {0, 0.25, 0.75, 0.25, 0.75}, {0, -3, 7, -3, 7},    {1, 0.5, 50, 0.5, 50}, {1, 0.5, -1, 0.5, 1e-9},
        {2, 0.3, 81, 0.3, 81},       {2, 0.3, -4, 0.3, 0}, {3, 0.3, 16, 0.3, 16}, {3, 0.3, -2, 0.3, 0},
    };
    for (const Fall& f : faelle) {
        achsenartx = 0;
        achsenarty = f.art;
        mapallgemein(0, 1, 0, 100);
        positn(f.x, f.y);
        double x, y;
        holeposition(x, y);
        EXPECT_NEAR(x, f.erwartetx, 1e-9) << "axis type " << f.art;
        EXPECT_NEAR(y, f.erwartety, 1e-9 * std::max(1.0, f.erwartety)) << "axis type " << f.art;
    }
}

// A linear axis maps a point by the plain sum, without the axis function;
// that shortcut gives the general mapping's bits for every value and window
// (types outside 1..3 are linear too).
TEST_F(KernelTest, LinearAxesMapAsTheGeneralAxisMapping)
{
    traceStart();
    const traum4 fenster[] = {{0, 1, 0, 100}, {-3.5, 1e6, 0.001, 0.002}, {12.25, -7, 3, -1e-3}};
    quint32 saat = 5u;
    for (const qint32 art : {0, 4, -1})
        for (const traum4& w : fenster) {
            achsenartx = art;
            achsenarty = art;
            mapallgemein(w.x1, w.x2, w.y1, w.y2);
            for (int k = 0; k < 2000; ++k) {
                saat = saat * 2654435761u + 7u;
                const double v = (double(saat) / 4294967296.0 - 0.5) * std::pow(10.0, k % 13 - 4);
                double x1 = v, x2 = v, y1 = v, y2 = v;
                ASSERT_EQ(std::bit_cast<quint64>(geraetx(x1)), std::bit_cast<quint64>(geraetxachse(x2))) << v;
                ASSERT_EQ(std::bit_cast<quint64>(geraety(y1)), std::bit_cast<quint64>(geraetyachse(y2))) << v;
                ASSERT_EQ(std::bit_cast<quint64>(x1), std::bit_cast<quint64>(x2));
                ASSERT_EQ(std::bit_cast<quint64>(y1), std::bit_cast<quint64>(y2));
            }
        }
}

TEST_F(KernelTest, DashWalkCarriesTheElementIntoTheNextJoin)
{
    traceStart();
    deviceUnits();
    // One dash unit = 100 device units.
    setstrichelung(1, 100.0 * 297 / 12768);
    positn(1000, 1000);
    join(1350, 1000); // 3.5 units: down 1.3, up 0.7, down 1.3, up 0.2
    EXPECT_EQ(linesOnly(trace.lines()),
              (QStringList{"line 1000 1000 1130 1000", "line 1200 1000 1330 1000"}));
    trace.clear();
    join(1500, 1000); // the remaining 0.5 of the up element, then down
    EXPECT_EQ(linesOnly(trace.lines()), QStringList{"line 1400 1000 1500 1000"});
    trace.clear();
    positn(1000, 2000); // a positn restarts the pattern
    join(1100, 2000);
    EXPECT_EQ(linesOnly(trace.lines()), QStringList{"line 1000 2000 1100 2000"});
}

TEST_F(KernelTest, DashDotAndDottedPatterns)
{
    traceStart();
    deviceUnits();
    setstrichelung(2, 100.0 * 297 / 12768);
    positn(1000, 1000);
    join(2000, 1000); // 0.9 down, 0.5 up, 0.1 down, 0.5 up, ...
    EXPECT_EQ(
        linesOnly(trace.lines()).mid(0, 3),
        (QStringList{"line 1000 1000 1090 1000", "line 1140 1000 1150 1000", "line 1200 1000 1290 1000"}));
    trace.clear();
    setstrichelung(7, 100.0 * 297 / 12768);
    positn(1000, 1000);
    join(1200, 1000); // 0.1 down, 0.5 up
    EXPECT_EQ(linesOnly(trace.lines()),
              (QStringList{"line 1000 1000 1010 1000", "line 1060 1000 1070 1000", "line 1120 1000 1130 1000",
                           "line 1180 1000 1190 1000"}));
}

TEST_F(KernelTest, ADashedPathThatLeavesTheWindowComesBackInItsPattern)
{
    // On the screen the strokes that cannot show only walk their dash
    // elements. The path leaves the 400 x 300 window to the right, runs
    // above it, comes back in, and grazes the bottom edge from outside with
    // a pen whose width reaches in: the pixels and the pattern's place after
    // every join must be those of the paint that strokes everything.
    struct Fall {
        qint32 art;     // dash kind
        double laenge;  // dash unit in sheet millimetres
        float breite;   // pen width in sheet millimetres
    };
    const Fall faelle[] = {{1, 2.0, 0.2f}, {2, 3.7, 0.2f}, {7, 1.3, 0.2f}, {1, 0.9, 8.0f}, {2, 11.0, 8.0f}};
    // Device units; the window shows 0..17024 across and 0..12768 up.
    const double weg[][2] = {{1000, 6000},   {16000, 6000},  {31000, 6100}, {31000, 20000}, {-4000, 20000},
                             {8000, 9000},   {2000, 9000},   {-9000, -130}, {26000, -130},  {14000, 3000},
                             {14000, -5000}, {16500, -5000}, {16500, 3000}};
    struct Bild {
        std::vector<quint32> pixel;
        std::vector<std::pair<qint32, double>> muster; // the pattern's place after each join
    };
    for (const Fall& f : faelle) {
        auto malen = [&](bool auslassen) {
            platform::setLeaveOutHiddenStrokes(auslassen);
            screenStart();
            canvas.clear(0xFFFFFF);
            deviceUnits();
            setzestiftdirekt(0, 0, 0, f.breite);
            setstrichelung(f.art, f.laenge);
            Bild b;
            positn(weg[0][0], weg[0][1]);
            for (size_t i = 1; i < std::size(weg); ++i) {
                join(weg[i][0], weg[i][1]);
                b.muster.emplace_back(strichzaehler, strichrest);
            }
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x)
                    b.pixel.push_back(canvas.pixel(x, y));
            ausgabedc = nullptr;
            painter.reset();
            return b;
        };
        const Bild voll = malen(false), ausgelassen = malen(true);
        platform::setLeaveOutHiddenStrokes(true);
        EXPECT_EQ(ausgelassen.muster, voll.muster) << "dash kind " << f.art << ", unit " << f.laenge;
        size_t anders = 0, schwarz = 0;
        for (size_t i = 0; i < voll.pixel.size(); ++i) {
            anders += voll.pixel[i] != ausgelassen.pixel[i];
            schwarz += voll.pixel[i] != 0xFFFFFF;
        }
        EXPECT_EQ(anders, 0u) << "dash kind " << f.art << ", unit " << f.laenge << ", width " << f.breite;
        EXPECT_GT(schwarz, 0u);
    }
}

TEST_F(KernelTest, AHiddenDashedStrokeLeavesThePatternWhereTheDrawingWalkLeavesIt)
{
    // A stroke of which nothing shows walks its dash elements without
    // drawing them. Over many generated paths (every dash kind, units from
    // a fraction of a device unit to long ones, strokes far outside the
    // window, short and zero-length ones, the element count near its wrap)
    // the pattern's place after every join must be, to the last bit, the
    // one the walk that strokes everything leaves.
    struct Stand {
        qint32 zaehler;
        double rest;
        bool unten;
        bool operator==(const Stand& o) const
        {
            return zaehler == o.zaehler && std::memcmp(&rest, &o.rest, sizeof rest) == 0 && unten == o.unten;
        }
    };
    quint32 zustand = 4711;
    auto zufall = [&](int n) { // a small linear congruential generator: the same paths on every run
        zustand = zustand * 1103515245u + 12345u;
        return int((zustand >> 8) % quint32(n));
    };
    const double einheiten[] = {0.15, 0.9, 2.0, 3.7, 11.0};
    for (int pfad = 0; pfad < 40; ++pfad) {
        const qint32 art = 1 + zufall(7);
        const double einheit = einheiten[zufall(int(std::size(einheiten)))];
        std::vector<std::array<double, 2>> weg;
        for (int i = 0; i < 40; ++i) {
            // Mostly far outside the 400 x 300 window (17024 x 12768 device units).
            const double x = zufall(4) == 0 ? zufall(17024) : -60000 + zufall(180000);
            const double y = zufall(4) == 0 ? zufall(12768) : -60000 + zufall(180000);
            weg.push_back({x, y});
            if (zufall(6) == 0)
                weg.push_back({x, y}); // a zero-length join
            if (zufall(6) == 0)
                weg.push_back({x + zufall(3), y - zufall(3)}); // a very short one
        }
        auto gehen = [&](bool auslassen) {
            platform::setLeaveOutHiddenStrokes(auslassen);
            screenStart();
            deviceUnits();
            setzestiftdirekt(0, 0, 0, 0.2f);
            setstrichelung(art, einheit);
            std::vector<Stand> staende;
            positn(weg[0][0], weg[0][1]);
            if (pfad % 5 == 0)
                strichzaehler = 32700; // near the wrap of the element count
            for (size_t i = 1; i < weg.size(); ++i) {
                join(weg[i][0], weg[i][1]);
                staende.push_back({strichzaehler, strichrest, stiftunten});
            }
            ausgabedc = nullptr;
            painter.reset();
            return staende;
        };
        const std::vector<Stand> voll = gehen(false), ausgelassen = gehen(true);
        platform::setLeaveOutHiddenStrokes(true);
        ASSERT_EQ(ausgelassen.size(), voll.size());
        for (size_t i = 0; i < voll.size(); ++i)
            ASSERT_TRUE(ausgelassen[i] == voll[i])
                << "path " << pfad << ", join " << i << ": " << ausgelassen[i].zaehler << " "
                << ausgelassen[i].rest << " against " << voll[i].zaehler << " " << voll[i].rest;
    }
}

TEST_F(KernelTest, ZeroLengthJoins)
{
    traceStart();
    deviceUnits();
    positn(500, 500);
    join(500, 500);
    EXPECT_EQ(linesOnly(trace.lines()), QStringList{"line 500 500 500 500"});
    trace.clear();
    setstrichelung(1, 5);
    positn(500, 500);
    join(500, 500);
    EXPECT_TRUE(linesOnly(trace.lines()).isEmpty());
}

TEST_F(KernelTest, ThickLinesAreParallelStrokesExceptInThePlotFileAndCapture)
{
    stifttabelle[3].penwidth = 0;
    for (OutputDevice g : {OutputDevice::TextTrace, OutputDevice::PlotFile, OutputDevice::DrawingCapture}) {
        TextTraceDevice geraet;
        setzekernelgeraet(g, &geraet);
        grinit(QString(), int(g), false, 297, 1);
        deviceUnits();
        setzestift(3);
        newpene(3);
        strichabstand = 10000; // 10 device units
        geraet.clear();
        positn(1000, 1000);
        join(2000, 1000);
        const QStringList l = linesOnly(geraet.lines());
        if (g == OutputDevice::TextTrace) {
            EXPECT_EQ(l, (QStringList{"line 1000 1000 2000 1000", "line 1000 1000 1000 1010",
                                      "line 1000 1010 2000 1010", "line 2000 1010 2000 990",
                                      "line 2000 990 1000 990"}));
        } else {
            EXPECT_EQ(l, QStringList{"line 1000 1000 2000 1000"}) << int(g);
        }
        setzekernelgeraet(g, g == OutputDevice::TextTrace ? &trace : nullptr);
    }
}

TEST_F(KernelTest, InvisibleLinesOnlyMove)
{
    traceStart();
    deviceUnits();
    setzeunsichtbar(true);
    positn(100, 100);
    join(200, 300);
    EXPECT_TRUE(linesOnly(trace.lines()).isEmpty());
    double x, y;
    holeposition(x, y);
    EXPECT_DOUBLE_EQ(x, 200);
    EXPECT_DOUBLE_EQ(y, 300);
    setzeunsichtbar(false);
    join(300, 300);
    EXPECT_EQ(linesOnly(trace.lines()), QStringList{"line 200 300 300 300"});
}

TEST_F(KernelTest, OutOfRangeJoinDrawsNothingButMoves)
{
    traceStart();
    deviceUnits();
    positn(100, 100);
    join(1e12, 100);
    EXPECT_TRUE(linesOnly(trace.lines()).isEmpty());
    EXPECT_DOUBLE_EQ(xletzt, 1e12);
    join(100, 100); // starts from the far point: still nothing
    EXPECT_TRUE(linesOnly(trace.lines()).isEmpty());
}

TEST(KernelClipping, ClipstreckeCases)
{
    struct Fall {
        qint32 x1, x2, y1, y2;
        bool sichtbar;
        qint32 ex1, ex2, ey1, ey2; // expected ends (checked within the halving's unit)
    };
    // Clip rectangle 0..100 by 0..100.
    const Fall faelle[] = {
        {10, 90, 10, 90, true, 10, 90, 10, 90},   // inside
        {-50, -10, 10, 90, false, 0, 0, 0, 0},    // wholly left
        {50, 150, 50, 50, true, 50, 100, 50, 50}, // leaves right
        {-50, 50, 50, 50, true, 0, 50, 50, 50},   // enters from the left
        {-50, 150, 50, 50, true, 0, 100, 50, 50}, // crosses both sides
        {-60, 20, 50, 170, false, 0, 0, 0, 0},    // misses the upper-left corner
        {50, 50, -20, 200, true, 50, 50, 0, 100}, // vertical through
    };
    for (const Fall& f : faelle) {
        qint32 x1 = f.x1, x2 = f.x2, y1 = f.y1, y2 = f.y2;
        EXPECT_EQ(clipstrecke(x1, x2, y1, y2, 0, 100, 0, 100), f.sichtbar)
            << f.x1 << "," << f.y1 << " " << f.x2 << "," << f.y2;
        if (f.sichtbar) {
            EXPECT_NEAR(x1, f.ex1, 1);
            EXPECT_NEAR(x2, f.ex2, 1);
            EXPECT_NEAR(y1, f.ey1, 1);
            EXPECT_NEAR(y2, f.ey2, 1);
        }
    }
}

TEST_F(KernelTest, TextFeedMovesOnlyTheTypingPosition)
{
    traceStart();
    deviceUnits();
    zeichenhoehe = 100;
    positn(1000, 1000);
    linefd(1);
    double x, y;
    holeposition(x, y);
    EXPECT_DOUBLE_EQ(x, 1000);
    EXPECT_DOUBLE_EQ(y, 900);
    linefdhalb(1);
    holeposition(x, y);
    EXPECT_DOUBLE_EQ(y, 850);
    // The next line starts at the point of the last positn, not at the text position.
    join(1100, 1000);
    EXPECT_EQ(linesOnly(trace.lines()), QStringList{"line 1000 1000 1100 1000"});
    kerneltext().richtung(90);
    positn(1000, 1000);
    linefd(1); // across a text running upwards, one line is to the right
    holeposition(x, y);
    EXPECT_NEAR(x, 1100, 1e-9);
    EXPECT_NEAR(y, 1000, 1e-9);
    kerneltext().richtung(0);
}

TEST_F(KernelTest, ScalesAndPixelInverse)
{
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, 297, 0, 297);
    double mx, my;
    holemassstab(mx, my);
    EXPECT_DOUBLE_EQ(mx, 1000);
    EXPECT_DOUBLE_EQ(my, 1000);
    // The pixel under user x = 148.5 mm is column 150 of the 300-pixel sheet.
    EXPECT_NEAR(pixelzuweltx(150, vergroesserung, 0), 148.5, 1e-9);
    EXPECT_NEAR(pixelzuwelty(150, vergroesserung, 0), 148.5, 1e-9);
}

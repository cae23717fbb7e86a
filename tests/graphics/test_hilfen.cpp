// Drawing helpers and named pens.
#include "kerneltest.h"

#include "graphics/hilfen.h"
#include "graphics/quorstif.h"

#include <QStringList>

using kerneltest::KernelTest;

namespace
{

// Calls the drawing helpers and named pens and compares what reaches the output. Where strokes are
// checked, a test starts the text trace, draws, and compares the "line x1 y1 x2 y2" records, which
// linesOnly picks out in their order. The trace and the global drawing state live on between
// calls, so tests that compare several drawings clear the trace in between. The handle test reads
// canvas pixels instead, and the label and settings tests compare strings without the fixture.
QStringList linesOnly(const QStringList& trace)
{
    QStringList out;
    for (const QString& z : trace)
        if (z.startsWith(QLatin1String("line ")))
            out << z;
    return out;
}

} // namespace

TEST_F(KernelTest, RectangleKindsOrderTheirBounds)
{
    traceStart();
    deviceUnits();
    // After the kind the bounds run x, x, y, y. Kind 1 sorts them to 100..500 and 200..400 and
    // starts at the lower left, while kind 0 below starts at the given corner (500, 400).
    zeichnerechteck(1, 500, 100, 400, 200); // lower side open, bounds ordered
    EXPECT_EQ(linesOnly(trace.lines()),
              (QStringList{"line 100 200 100 400", "line 100 400 500 400", "line 500 400 500 200"}));
    trace.clear();
    zeichnerechteck(0, 500, 100, 400, 200); // all sides, as given
    EXPECT_EQ(linesOnly(trace.lines()), (QStringList{"line 500 400 100 400", "line 100 400 100 200",
                                                     "line 100 200 500 200", "line 500 200 500 400"}));
    trace.clear();
    zeichnerechteck(9, 0, 1, 0, 1);
    EXPECT_TRUE(trace.lines().isEmpty());
    // The bounds are passed in rising order for these kinds, so a first stroke starting at 500
    // comes from the kind and not from the input.
    const struct {
        int art;
        const char* erste;
    } offen[] = {{2, "line 500 400 500 200"}, {3, "line 100 400 500 400"}, {4, "line 500 400 100 400"}};
    for (const auto& f : offen) {
        trace.clear();
        zeichnerechteck(f.art, 100, 500, 200, 400);
        const QStringList l = linesOnly(trace.lines());
        // Stops the test here, because l[0] must not be read from an empty list.
        ASSERT_EQ(l.size(), 3) << f.art;
        EXPECT_EQ(l[0], QString::fromLatin1(f.erste)) << f.art;
    }
}

TEST_F(KernelTest, FilledRectanglesBorrowFillEntryOne)
{
    traceStart();
    deviceUnits();
    // A marker colour, so the last check can tell that the entry is put back after the fill.
    farbtabelle[1] = {7, 7, 7};
    // Unlike zeichnerechteck, this takes the corners as x, y, x, y. The polygon has 5 points
    // because it repeats its first one to close.
    fuellerechteckrgb(200, 100, 0, 2, 100, 200, 300, 400);
    const QStringList l = trace.lines();
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("fill 200 100 0 5 100 200 100 400 300 400 300 200 100 200"));
    EXPECT_EQ(linesOnly(l).size(), 3);
    EXPECT_EQ(farbtabelle[1].r, 7);
}

TEST_F(KernelTest, RoundedRectangleRadius)
{
    traceStart();
    deviceUnits();
    zeichnerundrechteck(4, 0, 4000, 0, 2000, 1); // radius 0.25 of the shorter side
    const QStringList l = linesOnly(trace.lines());
    ASSERT_GE(l.size(), 4);
    EXPECT_EQ(l[0], QStringLiteral("line 0 500 0 1500"));
    EXPECT_EQ(l[2], QStringLiteral("line 500 0 3500 0"));
    // The shorter side of 2000 gives a radius of 500, so the left side runs from 500 to 1500. The
    // total is 20 strokes: four straight sides and four strokes for each corner.
    EXPECT_EQ(l.size(), 4 + 4 * 4);
}

TEST_F(KernelTest, HandlesOnTheScreenOnly)
{
    screenStart();
    deviceUnits();
    // One pixel is 42.56 device units. Heights count upwards but canvas rows count downwards:
    // height 150 of 300 is row 150 either way, while height 100 further down lands at row 200.
    const double u = 12768.0 / 300;
    // A box of zero size at pixel (200, 150): four separate 8 x 8 handles.
    zeichnegriffe(8, 8, 200 * u, 150 * u, 0, 0);
    EXPECT_EQ(canvas.pixel(192, 150), 0x000000u); // handle 1: left 192, top 150
    EXPECT_EQ(canvas.pixel(202, 158), 0x000000u); // handle 2: left 200 + 8 / 4
    EXPECT_EQ(canvas.pixel(202, 140), 0x000000u); // handle 3: top 150 - (2 + 8)
    EXPECT_EQ(canvas.pixel(196, 154), 0xFFFFFFu); // handles are hollow
    zeichnegriff(5, 4, 100 * u, 100 * u);
    EXPECT_EQ(canvas.pixel(99, 199), 0x000000u);
    // The printer gets none.
    TearDown();
    SetUp();
    traceStart();
    // Only the device number changes, after the trace has been started, so a handle drawn by
    // mistake could still show up in the trace.
    ausgabegeraet = int(OutputDevice::Printer);
    zeichnegriffe(8, 8, 0.5, 0.5, 0, 0);
    ausgabegeraet = int(OutputDevice::TextTrace);
    EXPECT_TRUE(trace.lines().isEmpty());
}

TEST_F(KernelTest, EndBarsAndArrowheads)
{
    traceStart();
    deviceUnits();
    endstriche(1000, 1000, 2000, 1000, 100);
    EXPECT_EQ(linesOnly(trace.lines()), (QStringList{"line 1000 900 1000 1100", "line 2000 900 2000 1100"}));
    trace.clear();
    // The bars stand across the segment, so a segment without length gives them no direction.
    endstriche(1000, 1000, 1000, 1000, 100);
    endstriche(1000, 1000, 2000, 1000, 0);
    EXPECT_TRUE(trace.lines().isEmpty());

    // A limited head on a segment shorter than the head is as long as the segment.
    positn(1000, 1000);
    // The segment is 100 long, so the head shrinks from 300 to 100. Its width is 0.5 of that, 25
    // to each side of 1000.
    joinpfeil(false, true, 255, 1100, 1000, 300, 0.5, 0, 0, false);
    QStringList l = trace.lines();
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l[0], QStringLiteral("line 1000 1000 1100 1000"));
    EXPECT_EQ(l[1], QStringLiteral("fill 255 0 0 3 1000 975 1000 1025 1100 1000"));
    trace.clear();
    positn(1000, 1000);
    // This segment is longer than the head, which keeps its 300: the base lies at 2000 - 300 =
    // 1700, with corners 75 to each side. The bar at the start has the same half width.
    joinpfeil(true, false, 0, 1000, 2000, 300, 0.5, 0, 255, true);
    l = linesOnly(trace.lines());
    EXPECT_EQ(l,
              (QStringList{"line 1000 1000 1000 2000", "line 1075 1000 925 1000", "line 1000 2000 1075 1700",
                           "line 1075 1700 925 1700", "line 925 1700 1000 2000"}));
    double x, y;
    holeposition(x, y);
    EXPECT_DOUBLE_EQ(x, 1000);
    EXPECT_DOUBLE_EQ(y, 2000);
}

TEST_F(KernelTest, BorderAndCaptureInWorldCoordinates)
{
    traceStart();
    pspace(0.1, 0.2, 0.1, 0.3);
    setstrichelung(1, 1); // borders are never dashed
    border();
    // The fractions 0.1, 0.2 and 0.3 of 12768 are 1276.8, 2553.6 and 3830.4, rounded to whole
    // device units.
    EXPECT_EQ(linesOnly(trace.lines()),
              (QStringList{"line 1277 1277 2554 1277", "line 2554 1277 2554 3830", "line 2554 3830 1277 3830",
                           "line 1277 3830 1277 1277"}));
    TextTraceDevice capture;
    setzekernelgeraet(OutputDevice::DrawingCapture, &capture);
    grinit(QString(), int(OutputDevice::DrawingCapture), false, 297, 1);
    capture.clear();
    weltkoordinatenausgeben = JA;
    border();
    zeichneachsen(QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_TRUE(capture.lines().isEmpty());
    // The same border now gives its four strokes, which shows that the flag alone kept the capture
    // empty before.
    weltkoordinatenausgeben = NEIN;
    border();
    EXPECT_EQ(capture.lines().size(), 4);
    weltkoordinatenausgeben = JA;
    // The capture device is a local variable, so it is unregistered before it goes out of scope.
    setzekernelgeraet(OutputDevice::DrawingCapture, nullptr);
}

TEST(AxisLabels, FormsOfTheTickLabels)
{
    struct Fall {
        double t, schritt;
        const char* text;
    };
    // The label depends on the step as well as the value: 0.00001 at step 0.5 reads "0", while
    // 2e-5 at step 1e-5 keeps its digits in exponent form.
    const Fall faelle[] = {
        {0.00001, 0.5, "0"},         {3, 1, "3"},          {-20, 5, "-20"},
        {0.5, 0.5, "0.5"},           {0.25, 0.05, "0.25"}, {2e-5, 1e-5, "2.00E-5"},
        {200000, 100000, "2.00E+5"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(achsenbeschriftung(f.t, f.schritt).toStdString(), f.text) << f.t;
}

TEST_F(KernelTest, AxisStepsFromTheWindowWidth)
{
    traceStart();
    zeichenhoehe = 100;
    struct Fall {
        double x2;
        int xticks; // ticks on the x axis (each a short upward line)
    };
    // 0..7 steps by 1 (0..6), 0..25 by 2 (0..24), 0..0.3 by 0.05 (0..0.25).
    const Fall faelle[] = {{7, 7}, {25, 13}, {0.3, 6}};
    for (const Fall& f : faelle) {
        map(0, f.x2, 0, 1);
        trace.clear();
        zeichneachsen(QString(), QString());
        int senkrecht = 0;
        for (const QString& z : linesOnly(trace.lines())) {
            const QStringList p = z.split(QLatin1Char(' '));
            // A tick keeps its x and rises 50 units from the plot space's lower edge at 1277; a
            // longer vertical stroke is not counted.
            if (p[1] == p[3] && p[2] == QLatin1String("1277") && p[4] == QLatin1String("1327"))
                ++senkrecht;
        }
        EXPECT_EQ(senkrecht, f.xticks) << f.x2;
    }
}

TEST_F(KernelTest, NamedPensBracketADrawing)
{
    traceStart();
    stifteanlegen();
    EXPECT_EQ(stifte[1]->name, QStringLiteral("Bohrprofil"));
    EXPECT_EQ(stifte[7]->name, QStringLiteral("Gelände"));
    EXPECT_EQ(stifte[11]->name, QStringLiteral("Legendeumrahmung"));
    EXPECT_FLOAT_EQ(stifte[1]->getbreite(), 0.4f);
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.2f);

    stifttabelle[4] = {0.3f, 1, 2, 3, 0};
    setzestift(4);
    stifte[1]->uebergebe(255, 0, 0, 0.5f);
    stifte[2]->setfarbe({0, 0, 255});
    setzestiftdirekt(9, 9, 9, 1.0f); // a direct pen before the bracket is not restored
    stifte[1]->setze();
    EXPECT_EQ(stiftrot, 255);
    stifte[2]->setze();
    EXPECT_EQ(stiftblau, 255);
    // The setzeprev calls mirror the setze calls: pen 2 gives way to pen 1, then pen 1 to table
    // entry 4, whose width 0.3 and colour 1, 2, 3 return.
    stifte[2]->setzeprev();
    stifte[1]->setzeprev();
    EXPECT_EQ(stiftrot, 1);
    EXPECT_EQ(stiftgruen, 2);
    EXPECT_FLOAT_EQ(stiftbreite, 0.3f);
    EXPECT_EQ(aktstiftnr, 4);
    stifte[1]->null();
    EXPECT_EQ(stifte[1]->getfarbe().r, 0);
    stiftefreigeben();
}

TEST(NamedPens, PenLinesOfTheSettingsFile)
{
    tquorstift stift(QStringLiteral("Bohrprofil"));
    // The width is a float printed with 15 significant digits, so 0.4 shows its nearest float
    // value.
    EXPECT_EQ(stift.save(), QStringLiteral("0 0 0  4.00000005960464E-0001"));
    stift.setbreite(0.2f);
    EXPECT_EQ(stift.save(), QStringLiteral("0 0 0  2.00000002980232E-0001"));
    EXPECT_TRUE(stift.load(QStringLiteral("255 0   0 0.35 rest of the line")));
    EXPECT_EQ(stift.getfarbe(), (rcolor_ext{255, 0, 0}));
    EXPECT_FLOAT_EQ(stift.getbreite(), 0.35f);
    EXPECT_TRUE(stift.load(QStringLiteral("300 1 2 3.5E-01")));
    // A colour part keeps only its low eight bits: 300 - 256 = 44.
    EXPECT_EQ(stift.getfarbe().r, 44);
    // Too few fields, a non-number, nan and a decimal comma are all refused, and the width stays
    // at the 0.35 loaded before.
    const char* kaputt[] = {"", "1 2 3", "1 2 x 0.4", "1 2 3 nan", "1 2 3 0,4"};
    for (const char* z : kaputt) {
        EXPECT_FALSE(stift.load(QString::fromLatin1(z))) << z;
        EXPECT_FLOAT_EQ(stift.getbreite(), 0.35f);
    }
}

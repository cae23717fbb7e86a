// Small scenes drawn on the text trace and compared with golden traces
// (tools/update_golden_traces.sh rewrites them), and the same scenes on the
// screen canvas checked at a few probe pixels.
#include "kerneltest.h"

#include "graphics/hilfen.h"
#include "graphics/kerneltext.h"

using kerneltest::KernelTest;

namespace
{

// Text output for the scenes: every typed text becomes a trace line at the
// current device position, and a character is 1.5 user units wide.
class TraceText : public KernelTextServices
{
  public:
    explicit TraceText(TextTraceDevice& trace) : trace_(trace) {}
    double textbreite(const QString& text) override { return 1.5 * text.size(); }
    void schreibe(const QString& text, TextAlignment ausrichtung, bool escapes) override
    {
        const char* a = ausrichtung == TextAlignment::Start    ? "start"
                        : ausrichtung == TextAlignment::Centre ? "centre"
                                                               : "end";
        qint32 x = 0, y = 0;
        kernelrunden(double(xaktuell), x);
        kernelrunden(double(yaktuell), y);
        if (ausgabegeraet == int(OutputDevice::TextTrace))
            trace_.append(QStringLiteral("text %1 %2 %3 %4").arg(QLatin1String(a)).arg(x).arg(y).arg(text));
    }

  private:
    TextTraceDevice& trace_;
};

// The plot space of every scene: x 30..360, y 30..270 pixels on the canvas;
// one user unit is 3 pixels.
void sceneSpace()
{
    pspace(0.1, 1.2, 0.1, 0.9);
    cspace(0.1, 1.2, 0.1, 0.9);
    map(0, 110, 0, 80);
}

// Pixel of a user point on the 400 x 300 canvas.
int px(double x) { return int(30 + 3 * x); }
int py(double y) { return int(300 - (30 + 3 * y)); }

void gridScene()
{
    sceneSpace();
    stifttabelle[2] = {0.0f, 0, 0, 0, 0}; // a hairline pen made thick by parallel strokes
    setzestift(2);
    newpene(3);
    dyp_strich(0, 40000.0 / 12768); // strokes 20 device units apart
    border();
    setzestiftdirekt(0, 0, 255, 0.2f);
    for (int i = 0; i <= 4; ++i) {
        setstrichelung(i % 3 + 1, 2.0);
        positn(i * 25, 0);
        join(i * 25, 80);
    }
    setstrichelung(0, 5.0);
    setzestiftdirekt(255, 0, 0, 1.0f);
    positn(0, 40);
    join(120, 40); // runs out of the plot space
}

void holeScene()
{
    sceneSpace();
    farbtabelle[5] = {0, 160, 0};
    tfillpoly ring;
    initpoly(ring);
    for (auto [x, y] : {std::pair{10, 10},
                        {50, 10},
                        {50, 50},
                        {10, 50},
                        {10, 10},
                        {20, 20},
                        {20, 40},
                        {40, 40},
                        {40, 20},
                        {20, 20}})
        addpoly(ring, x, y);
    fuellepoly(ring, 5);
    tfillpoly ecke; // partly outside the plot space
    initpoly(ecke);
    addpoly(ecke, 90, 60);
    addpoly(ecke, 130, 60);
    addpoly(ecke, 130, 100);
    addpoly(ecke, 90, 100);
    fuellepoly(ecke, 5);
    setzestiftdirekt(0, 0, 0, 0.2f);
    zeichnerechteck(0, 10, 50, 10, 50); // the outline is the caller's
}

void arrowScene()
{
    sceneSpace();
    zeichenhoehe = 300; // one text line: about 7 user units
    setzestiftdirekt(0, 0, 0, 0.2f);
    zeichneachsen(QStringLiteral("Tiefe"), QStringLiteral("Wert"));
    positn(20, 20);
    joinpfeil(true, false, 255, 60, 50, 6, 0.4, 0, 0, true);
    positn(70, 10);
    joinpfeil(false, true, 0, 72, 10, 6, 0.5, 0, 255, false);
    endstriche(80, 30, 100, 60, 2);
    bogen(8, 90, 20, 10, 5, 0, M_PI);
    zeichnerundrechteck(3, 60, 100, 65, 78, 1);
}

} // namespace

TEST_F(KernelTest, GoldenGridOfDashedAndThickLines)
{
    traceStart();
    gridScene();
    kerneltest::expectGolden(QStringLiteral("grid"), trace.text());
}

TEST_F(KernelTest, GoldenFilledPolygonWithAHole)
{
    traceStart();
    holeScene();
    kerneltest::expectGolden(QStringLiteral("hole"), trace.text());
}

TEST_F(KernelTest, GoldenArrowsAndAxes)
{
    TraceText text(trace);
    setzekerneltext(&text);
    traceStart();
    arrowScene();
    setzekerneltext(nullptr);
    kerneltest::expectGolden(QStringLiteral("arrows"), trace.text());
}

TEST_F(KernelTest, ScreenProbesOfTheGrid)
{
    screenStart();
    gridScene();
    // The red 1 mm line at y = 40 (one pixel at this zoom), clipped at the
    // plot space (the clip rectangle has one pixel of slack).
    EXPECT_EQ(canvas.pixel(px(60), py(40)), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(px(60), py(40) + 2), 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(px(110) + 1, py(40)), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(px(110) + 3, py(40)), 0xFFFFFFu);
    // The border is drawn as parallel hair strokes; the outer ones lie
    // outside the plot space and are clipped.
    EXPECT_EQ(canvas.pixel(px(60), py(0)), 0x000000u);
    EXPECT_EQ(canvas.pixel(px(60), py(0) - 0), 0x000000u);
    EXPECT_EQ(canvas.pixel(px(60), py(80) + 0), 0x000000u);
    EXPECT_EQ(canvas.pixel(px(60), py(80) - 3), 0xFFFFFFu);
    // The dash-dot line at x = 25 starts with a dash.
    EXPECT_EQ(canvas.pixel(px(25), py(0) - 1), 0x0000FFu);
}

TEST_F(KernelTest, ScreenProbesOfTheHole)
{
    screenStart();
    holeScene();
    EXPECT_EQ(canvas.pixel(px(15), py(30)), 0x00A000u);  // the ring
    EXPECT_EQ(canvas.pixel(px(30), py(30)), 0xFFFFFFu);  // the hole
    EXPECT_EQ(canvas.pixel(px(100), py(70)), 0x00A000u); // the part inside the plot space
    EXPECT_EQ(canvas.pixel(px(115), py(70)), 0xFFFFFFu); // clipped away
    EXPECT_EQ(canvas.pixel(px(10), py(30)), 0x000000u);  // the outline drawn after the fill
}

TEST_F(KernelTest, ScreenProbesOfTheArrows)
{
    screenStart();
    arrowScene();
    // The filled red head near its tip at (60, 50), and the axis line.
    EXPECT_EQ(canvas.pixel(px(58), py(48.5)), 0xFF0000u);
    EXPECT_EQ(canvas.pixel(px(50), py(0)), 0x000000u);
}

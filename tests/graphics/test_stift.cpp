// Pens, fill colours, filled polygons and the clip polygon.
#include "kerneltest.h"

#include <QStringList>

using kerneltest::KernelTest;

namespace
{

// Pixels of one colour in a column of the canvas.
int countInColumn(const platform::Canvas& c, int x, quint32 rgb)
{
    // A count rather than a single probe lets a test check the thickness of a line: a horizontal
    // line fills as many pixels of a column as it is wide.
    int n = 0;
    for (int y = 0; y < c.height(); ++y)
        n += c.pixel(x, y) == rgb;
    return n;
}

} // namespace

TEST_F(KernelTest, StartValuesOfTheTables)
{
    // The entries are spoiled first, so the checks below can pass only if kernelstartwerte really
    // writes them: pen 7 goes from 1.0 back to 0.2, and colour 42 from green 2 to 255.
    stifttabelle[7] = {1.0f, 9, 9, 9, 0};
    farbtabelle[42] = {1, 2, 3};
    kernelstartwerte();
    EXPECT_FLOAT_EQ(stifttabelle[7].penwidth, 0.2f);
    EXPECT_EQ(stifttabelle[101].r, 0);
    EXPECT_EQ(farbtabelle[42].g, 255);
    EXPECT_EQ(farbtabelle[100].b, 255);
    EXPECT_EQ(aktstiftnr, 1);
    EXPECT_FLOAT_EQ(stiftbreite, 0.2f);
}

TEST_F(KernelTest, DirectPenWidthOnTheZoomedScreen)
{
    // 0.5 mm at zoom 4: round(0.5 * 12768 / 297 / 4) = 5 pixels, red.
    vergroesserung = 4;
    canvas.resize(400, 300);
    // The new painter draws on the resized canvas. ausgabedc is a plain pointer that owns nothing,
    // so it has to be set again whenever painter is replaced, and before grinit and the drawing
    // calls use it.
    painter = std::make_unique<platform::Painter>(canvas);
    ausgabedc = painter.get();
    grinit(QString(), int(OutputDevice::Screen), false, 297, 1);
    pspace(0, 1, 0, 1);
    map(0, 12768, 0, 12768);
    setzestiftdirekt(255, 0, 0, 0.5f);
    // Four units make one pixel at this zoom, so the line runs from column 100 to 300. Column 200
    // is its middle, where the line ends cannot falsify the count.
    positn(100 * 4, 150 * 4); // pixel row 300 - 150
    join(300 * 4, 150 * 4);
    EXPECT_EQ(countInColumn(canvas, 200, 0xFF0000), 5);
    // holestift reports the table entry, not the direct pen.
    quint8 r, g, b;
    float w;
    holestift(r, g, b, w);
    EXPECT_EQ(r, 0);
    EXPECT_FLOAT_EQ(w, 0.2f);
}

// Parallel strokes thicken hairlines only. Pen 5 has width 0, so newpene(3) is taken over;
// selecting pen 6 sets the count back to 0, and its width of 0.35 keeps newpene(2) from raising it
// again.
TEST_F(KernelTest, NewpeneOnATableEntry)
{
    traceStart();
    stifttabelle[5] = {0.0f, 0, 0, 255, 0};
    setzestift(5);
    newpene(3);
    EXPECT_EQ(parallelstriche, 3);
    stifttabelle[6] = {0.35f, 0, 128, 0, 0};
    setzestift(6);
    EXPECT_EQ(parallelstriche, 0);
    trace.clear();
    newpene(2);                              // a wide pen is selected again
    EXPECT_EQ(trace.lines(), QStringList{}); // same pen: no change in the trace
    // The requested value is remembered even where it has no effect on parallelstriche.
    EXPECT_EQ(letztenewpene, 2);
    EXPECT_EQ(parallelstriche, 0);
    // Only the width changes; the record still carries the colour 0 128 0 of pen 6.
    newpenbreite(1.0f);
    EXPECT_EQ(trace.lines(), QStringList{"pen 0 128 0 1.000"});
}

TEST_F(KernelTest, PointListKeepsTheFirst5000Points)
{
    traceStart();
    deviceUnits();
    tfillpoly liste;
    initpoly(liste);
    for (int i = 0; i < 6000; ++i)
        addpoly(liste, i, 2 * i);
    // The list counts from 1, so place 5000 holds the point added with i = 4999, which is (4999,
    // 9998). The later 1000 points are dropped without disturbing the earlier ones.
    EXPECT_EQ(liste.anz, 5000);
    EXPECT_EQ(liste.poly[5000].x, 4999);
    EXPECT_EQ(liste.poly[5000].y, 9998);
    // Points off the 32-bit range are dropped.
    initpoly(liste);
    addpoly(liste, 1e12, 0);
    addpoly(liste, 1, 1);
    // A count of 1 after two calls means that only (1, 1) went in; 1e12 lies far beyond the 32-bit
    // limit of about 2.1e9.
    EXPECT_EQ(liste.anz, 1);
    // A device that draws nothing takes no points.
    ausgabegeraet = 9999;
    addpoly(liste, 2, 2);
    EXPECT_EQ(liste.anz, 1);
}

TEST_F(KernelTest, FillHasNoOutlineAndRestoresThePen)
{
    screenStart();
    deviceUnits();
    farbtabelle[9] = {0, 0, 255};
    // A red pen of 1 mm is in force during the fill, so an outline drawn by mistake would show as
    // red on the edge pixel checked below.
    setzestiftdirekt(255, 0, 0, 1.0f);
    stifttabelle[1].penwidth = 0;
    parallelstriche = 3;
    tfillpoly liste;
    initpoly(liste);
    // The square from pixel (100, 100) to (200, 200).
    const double u = 12768.0 / 300;
    // One pixel is 12768 / 300 = 42.56 units, and y counts upwards while rows count downwards,
    // hence 300 minus the row.
    addpoly(liste, 100 * u, (300 - 100) * u);
    addpoly(liste, 200 * u, (300 - 100) * u);
    addpoly(liste, 200 * u, (300 - 200) * u);
    addpoly(liste, 100 * u, (300 - 200) * u);
    fuellepoly(liste, 9);
    EXPECT_EQ(canvas.pixel(150, 150), 0x0000FFu);
    EXPECT_EQ(canvas.pixel(100, 150), 0x0000FFu); // edge filled, no red outline
    EXPECT_EQ(canvas.pixel(95, 150), 0xFFFFFFu);
    // The fill brings back the direct pen, red 255 included, but not the parallel strokes: the 3
    // set above ends as 0.
    EXPECT_EQ(parallelstriche, 0);
    EXPECT_EQ(stiftrot, 255);
    // In erase mode the same fill paints white.
    setzeradiermodus(true);
    fuellepoly(liste, 9);
    EXPECT_EQ(canvas.pixel(150, 150), 0xFFFFFFu);
}

TEST_F(KernelTest, EraseModeTurnsScreenLinesWhite)
{
    screenStart();
    deviceUnits();
    // On the usual white sheet an erased line could not be told from no line at all, so the ground
    // is made green. Ten rows off the line it must stay green.
    canvas.clear(0x00FF00);
    setzestiftdirekt(0, 0, 0, 0);
    setzeradiermodus(true);
    const double u = 12768.0 / 300;
    positn(50 * u, 150 * u);
    join(250 * u, 150 * u);
    EXPECT_EQ(canvas.pixel(150, 150), 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(150, 140), 0x00FF00u);
    EXPECT_EQ(zeichenmodus, 1);
}

TEST_F(KernelTest, FillsOnFileDevicesGoToTheDevice)
{
    traceStart();
    deviceUnits();
    farbtabelle[3] = {10, 20, 30};
    tfillpoly liste;
    initpoly(liste);
    addpoly(liste, 0, 0);
    addpoly(liste, 100, 0);
    addpoly(liste, 0, 100);
    fuellepoly(liste, 3);
    // The record holds the colour, the number of points and then the x y pairs. The numbers equal
    // the ones added because deviceUnits is in force.
    EXPECT_EQ(trace.lines().last(), QStringLiteral("fill 10 20 30 3 0 0 100 0 0 100"));
}

TEST_F(KernelTest, ClipPolygonOfTwoPointsInstallsNothing)
{
    traceStart();
    tfillpoly liste;
    initpoly(liste);
    liste.anz = 2;
    // Too few points still give true, so the return value alone does not tell whether an outline
    // is in force; clipanzahl does.
    EXPECT_TRUE(clippoly(liste, 2));
    EXPECT_EQ(clipanzahl(), 0);
    EXPECT_TRUE(rechteckclipping);

    liste.anz = 3;
    // The points are written straight into the list, starting at index 1 as addpoly does.
    liste.poly[1] = {0, 0};
    liste.poly[2] = {100, 0};
    liste.poly[3] = {0, 100};
    EXPECT_TRUE(clippoly(liste, 2));
    // Installing an outline switches the rectangle clipping off.
    EXPECT_FALSE(rechteckclipping);
    EXPECT_EQ(clipanzahl(), 3);
    double x, y;
    // clippunkt counts from 1 as well: point 2 is (100, 0), and asking for a fourth of three
    // points gives false.
    EXPECT_TRUE(clippunkt(2, x, y));
    EXPECT_DOUBLE_EQ(x, 100);
    EXPECT_FALSE(clippunkt(4, x, y));
    clipzuruecksetzen();
    EXPECT_EQ(clipanzahl(), 0);
    double a = 1234, b = -50;
    // Both values are divided by 100 in place, and the sign is kept.
    skalierehundertstel(a, b);
    EXPECT_DOUBLE_EQ(a, 12.34);
    EXPECT_DOUBLE_EQ(b, -0.5);
}

TEST_F(KernelTest, ClipPolygonLimitsScreenFills)
{
    screenStart();
    deviceUnits();
    farbtabelle[2] = {255, 0, 0};
    // Clip to the triangle (100,100) (300,100) (100,250) in pixels.
    tfillpoly clip;
    initpoly(clip);
    const double u = 12768.0 / 300;
    // Rows count from the top: 200 * u is row 300 - 200 = 100, and 50 * u is row 250.
    addpoly(clip, 100 * u, 200 * u);
    addpoly(clip, 300 * u, 200 * u);
    addpoly(clip, 100 * u, 50 * u);
    EXPECT_TRUE(clippoly(clip, 2));

    {
        tfillpoly f;
        initpoly(f);
        addpoly(f, 0, 0);
        addpoly(f, 12768, 0);
        addpoly(f, 12768, 12768);
        addpoly(f, 0, 12768);
        fuellepoly(f, 2);
    }
    EXPECT_EQ(canvas.pixel(120, 120), 0xFF0000u); // inside the triangle
    // This pixel lies within the triangle's bounding box, but at column 280 the slanted edge is
    // already at row 115. White here shows that the outline itself clips, not its bounding
    // rectangle.
    EXPECT_EQ(canvas.pixel(280, 240), 0xFFFFFFu); // outside it
    EXPECT_EQ(canvas.pixel(50, 50), 0xFFFFFFu);
    clipzuruecksetzen();
    // clippoly switched this off, and the test switches it on again itself.
    rechteckclipping = true;
}

TEST_F(KernelTest, InvisibleLinesAreNotDrawnOnTheScreenEither)
{
    // Extents are measured with the invisible switch on: a visible line on
    // the screen would be a stray mark in the picture.
    screenStart();
    deviceUnits();
    setzestiftdirekt(0, 0, 0, 0.5f);
    setzeunsichtbar(true);
    const double u = 12768.0 / 300;
    positn(50 * u, 150 * u);
    join(250 * u, 150 * u);
    EXPECT_EQ(canvas.pixel(150, 150), 0xFFFFFFu);
    // Fills are still drawn.
    farbtabelle[4] = {0, 0, 0};
    tfillpoly liste;
    initpoly(liste);
    // In pixels the triangle is (100, 200), (200, 200), (200, 100). At column 190 its slanted edge
    // is at row 110, so the probe at row 150 lies inside.
    addpoly(liste, 100 * u, 100 * u);
    addpoly(liste, 200 * u, 100 * u);
    addpoly(liste, 200 * u, 200 * u);
    fuellepoly(liste, 4);
    EXPECT_EQ(canvas.pixel(190, 150), 0x000000u);
}

// The mesh plot: outline flags by material, the picture window from the
// points, material colours, and the mesh and outline pictures.
#include "plottest.h"

#include "dxf/plotnetz.h"

using namespace plottest;

namespace
{

// Two triangles sharing the edge 2-3 (as 2->3 in the first, 3->2 in the
// second).
Punktmenge zweidreiecke(qint32 material2)
{
    Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1, 0, 0);
    p.punkt(0, 1, 0);
    p.punkt(1, 1, 0);
    // Both triangles run counter-clockwise, so the shared edge is side 2 of the first and side 3
    // of the second. The strich indices checked below rest on this corner order.
    p.dreieck(1, 2, 3, 1);
    p.dreieck(2, 4, 3, material2);
    return p;
}

// The line records of a trace as (x1, y1, x2, y2).
std::vector<std::array<int, 4>> linien(const TextTraceDevice& trace)
{
    std::vector<std::array<int, 4>> r;
    for (const QString& z : trace.lines()) {
        const QStringList f = z.split(QLatin1Char(' '));
        // The first word names the record; split returns at least one field, so f[0] exists even
        // for an empty line. The fields after it are read as whole numbers.
        if (f[0] == QStringLiteral("line"))
            r.push_back({f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()});
    }
    return r;
}

} // namespace

TEST(Plotnetz, OutlineFlagsFollowTheMaterials)
{
    struct Fall {
        qint32 material2;
        int rand; // outline edges
    };
    // Two triangles have six sides. With equal materials both sides of the shared edge drop out,
    // leaving 4; with different ones the edge counts once from each triangle, giving 6.
    for (const Fall& f : {Fall{1, 4}, Fall{2, 6}}) {
        Punktmenge p = zweidreiecke(f.material2);
        tnetz n;
        n.polycheckmituebergabe(p.kel, p.x.data(), p.y.data(), p.inz.data(), p.boa.data());
        int rand = 0;
        // Elements and sides count from 1. The sum stops at side 3 because row 4 of strich is no
        // 0/1 flag, as the value 2 below shows.
        for (qint32 e = 1; e <= 2; ++e)
            for (int k = 1; k <= 3; ++k)
                rand += n.strich[k][e];
        EXPECT_EQ(rand, f.rand) << "material " << f.material2;
        if (f.material2 == 1) {
            EXPECT_EQ(n.strich[2][1], 0); // edge 2->3 of the first
            EXPECT_EQ(n.strich[3][2], 0); // edge 3->2 of the second
            EXPECT_EQ(n.strich[4][1], 2);
        }
        // The flags are cached until they are declared stale.
        EXPECT_TRUE(n.flag_sbr);
        n.setzeflagsbrfalse();
        EXPECT_FALSE(n.flag_sbr);
    }
}

TEST(Plotnetz, MaterialColours)
{
    Punktmenge p = zweidreiecke(2);
    p.boa[1] = 0;
    // Slot 0 of the arrays is unused, so this lands at index 3 and becomes the material of a third
    // element; its corners follow in inz. p.kel does not change with it, which is why the element
    // count 3 is passed as a literal.
    p.boa.push_back(101);
    p.inz.insert(p.inz.end(), {1, 2, 4});
    farbtabelle[2] = {10, 20, 30};
    tnetz n;
    n.uebergebewerte(3, 4, p.x.data(), p.y.data(), p.w.data(), p.inz.data(), p.boa.data());
    EXPECT_EQ(n.getbodenfarbe(1), (rcolor_ext{255, 255, 255})); // no material
    EXPECT_EQ(n.getbodenfarbe(2), (rcolor_ext{10, 20, 30}));
    EXPECT_EQ(n.getbodenfarbe(3), (rcolor_ext{255, 255, 255})); // beyond the table
    EXPECT_EQ(n.getbodenfarbe(4), (rcolor_ext{255, 255, 255})); // no such element
    n.boa = nullptr;
    EXPECT_EQ(n.getbodenfarbe(2), (rcolor_ext{255, 255, 255}));
}

TEST(Plotnetz, WindowFromThePoints)
{
    struct Fall {
        double xp1, yp1, xp2, yp2;
        double x1, y1, x2, y2;
    };
    // The points span 0..100 by 0..50, and a margin of 5 % per side makes that 110 by 55. For the
    // square space y grows to 110 about its middle 25, giving -30..80; for the 4:1 space x grows
    // to 4 * 55 = 220 about 50, giving -60..160.
    const Fall faelle[] = {
        {0, 0, 1, 1, -5, -30, 105, 80},     // square plot space: y widened
        {0, 0, 4, 1, -60, -2.5, 160, 52.5}, // wide plot space: x widened
    };
    for (const Fall& f : faelle) {
        const double x[] = {0, 0, 100, 50}, y[] = {0, 0, 50, 20};
        tnetz n;
        double x1, y1, x2, y2;
        n.bild_ko(x1, y1, x2, y2, f.xp1, f.yp1, f.xp2, f.yp2, 3, x, y);
        EXPECT_DOUBLE_EQ(x1, f.x1);
        EXPECT_DOUBLE_EQ(y1, f.y1);
        EXPECT_DOUBLE_EQ(x2, f.x2);
        EXPECT_DOUBLE_EQ(y2, f.y2);
    }
    // One point alone keeps its empty box (no ratio to keep).
    const double x[] = {0, 7}, y[] = {0, 3};
    tnetz n;
    double x1, y1, x2, y2;
    // Slot 0 holds zeros and the point count is 1, so a window starting at 0 instead of 7 would
    // mean that the unused slot had been read.
    n.bild_ko(x1, y1, x2, y2, 0, 0, 1, 1, 1, x, y);
    EXPECT_EQ(x1, 7);
    EXPECT_EQ(x2, 7);
    EXPECT_EQ(y1, 3);
}

class Netzbild : public PlotTest
{
};

TEST_F(Netzbild, OutlineDrawsOnlyTheMaterialBoundary)
{
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    Punktmenge p;
    // The inner loop runs over x, so points 1 to 3 form the lower row and 4 to 6 the upper one.
    // The left square then gets material 1, the right one material 2, and they meet at edge 2-5.
    for (double y : {0, 1000})
        for (double x : {0, 1000, 2000})
            p.punkt(x, y, 0);
    p.dreieck(1, 2, 4, 1);
    p.dreieck(2, 5, 4, 1);
    p.dreieck(2, 3, 5, 2);
    p.dreieck(3, 6, 5, 2);
    // Emptied after the setup so that the count below covers just what polyplot records.
    trace.clear();
    tnetz n;
    n.polyplot(p.kel, p.x.data(), p.y.data(), p.inz.data(), p.boa.data());
    // Two squares: 4 + 4 edges, the middle one drawn for both.
    EXPECT_EQ(linien(trace).size(), 8u);
}

TEST_F(Netzbild, ColouredOutlineUsesARainbowInStepsOfFour)
{
    Punktmenge p = zweidreiecke(5);
    traceStart();
    tnetz n;
    ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -0.5, 1.5, -0.5,
                         1.5, 0.1, 0.9, 0.1, 0.9));
    EXPECT_EQ(farbtabelle[1], (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(farbtabelle[8], (rcolor_ext{0, 0, 255})); // 8 colours for the largest material 5
    int fuellungen = 0;
    // Each match adds 1; the blank after the word keeps out records whose name merely begins with
    // it.
    for (const QString& z : trace.lines())
        fuellungen += z.startsWith(QStringLiteral("fill "));
    EXPECT_EQ(fuellungen, 2);
}

TEST_F(Netzbild, MeshPictureMatchesTheGolden)
{
    Punktmenge p = lade(QStringLiteral("netz.txt"));
    for (qint32 e = 1; e <= p.kel; ++e) {
        // The mean of the three corner x values, with the corners of element e at inz[3e-2] to
        // inz[3e], such as 4 to 6 for element 2. Splitting at 30 gives the outline a material
        // boundary to draw.
        const double mx = (p.x[p.inz[3 * e - 2]] + p.x[p.inz[3 * e - 1]] + p.x[p.inz[3 * e]]) / 3;
        p.boa[e] = mx < 30 ? 1 : 2;
    }
    tnetz n;
    double x1, y1, x2, y2;
    // The argument orders differ: bild_ko and netz take corner pairs (x1, y1, x2, y2), while map,
    // pspace and umriss take ranges (x1, x2, y1, y2). Swapping them still compiles but distorts
    // the picture.
    n.bild_ko(x1, y1, x2, y2, 0.1, 0.1, 0.6, 0.5, p.kkn, p.x.data(), p.y.data());
    traceStart();
    map(x1, x2, y1, y2);
    pspace(0.1, 0.6, 0.1, 0.5);
    n.netzart = tnetz::Netzart::elnr;
    n.setxyoff_string_plotnetz(QStringLiteral("x [m]"), QStringLiteral("y [m]"));
    ASSERT_TRUE(n.netz(p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), 0.1, 0.1, 0.6, 0.5, x1,
                       y1, x2, y2));
    // This plot space lies above that of the mesh and is also 0.5 by 0.4, so the same window keeps
    // its scale and the two pictures do not overlap.
    ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), x1, x2, y1, y2,
                         0.1, 0.6, 0.55, 0.95));
    expectGolden(QStringLiteral("netz"));
}

TEST_F(Netzbild, BadCornerNumbersDrawNothing)
{
    Punktmenge p = zweidreiecke(1);
    // This is the first corner of the second triangle, and there are just 4 points. The first
    // triangle stays valid, yet no line is expected for it either, and the call still returns
    // true.
    p.inz[4] = 99;
    traceStart();
    tnetz n;
    EXPECT_TRUE(n.procnetz(QChar('n'), p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data()));
    EXPECT_TRUE(linien(trace).empty());
}

TEST(Plotnetz, Dialogs)
{
    // The same object serves the whole test, so the blocks depend on their order: both cancel
    // checks expect the elnr chosen in the first one. Each answer is set up before the call that
    // opens its dialog.
    tnetz n;
    // The mesh kinds: a button sets netzart, the cancel keeps it.
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Netz"));
        w.click(control(w, QStringLiteral("mit &Element-Nr.")));
    });
    EXPECT_TRUE(n.netzwaehlen());
    EXPECT_EQ(n.netzart, tnetz::Netzart::elnr);
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("&Abbruch"))); });
    EXPECT_FALSE(n.netzwaehlen());
    EXPECT_EQ(n.netzart, tnetz::Netzart::elnr);
    // Escape cancels too: it chooses none of the kinds.
    imdialog([](platform::TemplateDialog& w) { w.pressEscape(); });
    EXPECT_FALSE(n.netzwaehlen());
    EXPECT_EQ(n.netzart, tnetz::Netzart::elnr);

    // The text sizes in millimetres, stored ×10.
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Achsen [mm]:"), true)), QStringLiteral("  2.5"));
        w.setText(control(w, QStringLiteral("Achsen [mm]:"), true), QStringLiteral("3.0"));
        w.setText(control(w, QStringLiteral("Rest [mm]:"), true), QStringLiteral("1.5"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    // The starting 25 is what the dialog shows as 2.5; the entered 3.0 and 1.5 come back as 30 and
    // 15.
    double achsen = 25, rest = 25;
    n.schrift(achsen, rest);
    EXPECT_EQ(achsen, 30);
    EXPECT_EQ(rest, 15);
    EXPECT_EQ(n.imag_farbleiste, 15);

    // The picture window; equal scales ask nothing more.
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bildkoordinaten"));
        w.setText(control(w, QStringLiteral("x-Wert links"), true), QStringLiteral("-10"));
        w.setText(control(w, QStringLiteral("y-Wert unten"), true), QStringLiteral("0"));
        w.setText(control(w, QStringLiteral("x-Wert rechts"), true), QStringLiteral("90"));
        w.setText(control(w, QStringLiteral("y-Wert oben"), true), QStringLiteral("50"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    double x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    // The entered window is 100 by 50 and the plot space 1 by 0.5, so both axes have 100 units per
    // plot unit and the scales are equal.
    n.bild_aktu(x1, y1, x2, y2, 0, 0, 1, 0.5);
    EXPECT_EQ(x1, -10);
    EXPECT_EQ(x2, 90);
    EXPECT_EQ(y2, 50);
    // No answer may be left over; one still waiting would mean that an expected dialog never
    // opened.
    EXPECT_EQ(platform::pendingResponders(), 0);
}

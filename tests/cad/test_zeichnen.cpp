// Drawing of the objects: the golden trace of the fixture drawing, the
// Bezier conversions and the drawing edge cases of each kind.
#include "cad/bezier.h"
#include "cad/objektliste.h"
#include "graphics/ghost.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "platform/testsupport.h"
#include "tests/cad/cadtest.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>
#include <vector>

using namespace cadtest;

namespace
{

class Zeichnen : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        trace.clear();
    }
    /// The trace of one object drawn in full.
    QStringList zeichne(tobjekt_mincad& o, double mx = 1, double my = 1)
    {
        trace.clear();
        o.zeichne(mx, my, 1);
        return trace.lines();
    }
    static int anzahl(const QStringList& z, const QString& wort)
    {
        int n = 0;
        for (const QString& s : z)
            if (s.startsWith(wort + u' '))
                ++n;
        return n;
    }
};

std::unique_ptr<tobjekt_mincad> linienobjekt(const tlinie_mincad& l)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_linie_);
    *o->linie = l;
    return o;
}

} // namespace

TEST_F(Zeichnen, GoldenTraceOfTheFixtureDrawing)
{
    TObjektliste liste;
    const QString bild = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    allearten(liste, bild);
    trace.clear();
    for (qint32 i = 0; i < liste.count(); ++i)
        liste.get(i)->zeichne(1, 1, 1);
    QString text = trace.text();
    text.replace(QStringLiteral(QUOR_TEST_DATA_DIR), QStringLiteral("@DATA@"));
    expectGolden(QStringLiteral("alle_arten.trace"), text);
    // The drawing leaves the kernel as it promises: solid dashes, slot 1, direction 0.
    EXPECT_EQ(strichart, 0);
    EXPECT_EQ(aktzeichensatz, 1);
    EXPECT_EQ(holectrori(), 0);
}

TEST_F(Zeichnen, DeletedObjectsDrawNothing)
{
    TObjektliste liste;
    allearten(liste, QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png"));
    trace.clear();
    for (qint32 i = 0; i < liste.count(); ++i) {
        tobjekt_mincad& o = *liste.get(i);
        o.geloescht = true;
        o.zeichne(1, 1, 1);
        o.zeichnenurlinien(1, 1, 5, 5);
        o.zeichneohnealles(1, 1, 1);
        o.paintgriffe();
        for (qint32 k = 0; k < 5; ++k)
            o.paintknotmove(k);
    }
    EXPECT_EQ(anzahl(trace.lines(), "line") + anzahl(trace.lines(), "fill") + anzahl(trace.lines(), "text") +
                  anzahl(trace.lines(), "picture"),
              0);
}

TEST_F(Zeichnen, LineKindsChooseOneDecoration)
{
    // The arrow bits are tested first: 128 + 1 is an arrow line, not a dimension line.
    auto pfeil = linienobjekt(linie(20, 20, 120, 20, 128));
    auto pfeilmass = linienobjekt(linie(20, 20, 120, 20, 128 + 1));
    EXPECT_EQ(zeichne(*pfeil), zeichne(*pfeilmass));

    // A dimension line of zero length draws nothing, not even the line.
    auto null = linienobjekt(linie(50, 50, 50, 50, 2));
    EXPECT_EQ(anzahl(zeichne(*null), "line"), 0);

    // Without dimension arrows the line is drawn in two plain halves.
    auto ohne = linienobjekt(linie(20, 20, 120, 20, 3 | kBitOhneMasspfeile));
    const QStringList z = zeichne(*ohne);
    EXPECT_EQ(anzahl(z, "fill"), 1); // the white box behind the label only
    auto mit = linienobjekt(linie(20, 20, 120, 20, 3));
    EXPECT_GT(anzahl(zeichne(*mit), "fill"), 1);
}

TEST_F(Zeichnen, DimensionLabelShowsTheLengthWithItsDecimals)
{
    // The label goes through the kernel as Windows-font characters when slot 0 is current.
    setwindowsschriften(true);
    for (const auto& [bits, text] :
         {std::pair{1, "100.0"}, std::pair{4, "100.000"}, std::pair{16, "100.00000"}}) {
        auto o = linienobjekt(linie(20, 20, 120, 20, bits, 20));
        const QStringList z = zeichne(*o);
        QString zeichen;
        for (const QString& s : z)
            if (s.startsWith("text "))
                zeichen += s.section(u'"', 1, 1);
        EXPECT_EQ(zeichen, text) << bits;
    }
    setwindowsschriften(false);
}

TEST_F(Zeichnen, EmbankmentLineOfTenAndAHalfUnitsHasElevenTicks)
{
    ctrmag(25);
    const double d = getzeichenhoehe();
    auto o = linienobjekt(linie(20, 50, 20 + 10.5 * d, 50, 2048, 25));
    const QStringList z = zeichne(*o);
    // The line itself, then 11 ticks alternating long and short.
    ASSERT_EQ(anzahl(z, "line"), 12);
    QList<int> laengen;
    for (const QString& s : z)
        if (s.startsWith("line ")) {
            const QStringList w = s.split(u' ');
            laengen << w[4].toInt() - w[2].toInt();
        }
    EXPECT_GT(laengen[1], laengen[2] * 3 / 2);
    EXPECT_EQ(laengen[1], laengen[11]);

    // A size of 0 gives no symbol unit; the symbols then use 0.1.
    auto klein = linienobjekt(linie(20, 50, 21.05, 50, 2048, 0));
    EXPECT_EQ(anzahl(zeichne(*klein), "line"), 12);
}

TEST_F(Zeichnen, SymbolStrokesStayInsideTheirStrip)
{
    // A terrain line along x: every stroke lies within 2.5 units of the line and between its ends.
    ctrmag(25);
    const double d = getzeichenhoehe();
    for (qint32 bits : {1024, 4096, 8192}) {
        auto o = linienobjekt(linie(20, 100, 120, 100, bits, 25));
        const QStringList z = zeichne(*o);
        ASSERT_GT(anzahl(z, "line"), 5) << bits;
        // Device units: x 20..120 maps to 0.05 + 0.9 * x / 200 of 12768.
        auto gx = [](double x) { return (0.05 + 0.9 * x / 200) * 12768; };
        auto gy = [](double y) { return (0.05 + 0.9 * y / 200) * 12768; };
        for (const QString& s : z) {
            if (!s.startsWith("line "))
                continue;
            const QStringList w = s.split(u' ');
            for (int k : {1, 3})
                EXPECT_TRUE(w[k].toDouble() >= gx(20) - 2 && w[k].toDouble() <= gx(120) + 2)
                    << s.toStdString();
            for (int k : {2, 4})
                EXPECT_LE(std::abs(w[k].toDouble() - gy(100)), gy(100 + 2.6 * d) - gy(100))
                    << s.toStdString();
        }
    }
}

TEST_F(Zeichnen, ALineSymbolThatCannotShowLeavesThePenAndPixelsAsTheFullPaint)
{
    // On the screen, a terrain, hatch or grass line of which nothing can
    // show only clips its last strokes. Over generated lines (beside the
    // window on every side, at every angle, some reaching in, some with a
    // part of their strip in view) the pen's place and state after each line
    // and the pixels at the end must be those of the paint that clips and
    // strokes everything.
    struct Stand {
        double xl, yl;
        long double xa, ya;
        qint32 zaehler;
        double rest;
        bool unten;
        bool operator==(const Stand& o) const
        {
            return std::memcmp(this, &o, offsetof(Stand, xa)) == 0 && xa == o.xa && ya == o.ya &&
                   zaehler == o.zaehler && std::memcmp(&rest, &o.rest, sizeof rest) == 0 && unten == o.unten;
        }
    };
    quint32 zustand = 31;
    auto zufall = [&](double a, double b) { // a small linear congruential generator
        zustand = zustand * 1103515245u + 12345u;
        return a + (b - a) * double(zustand >> 8) / double(1u << 24);
    };
    std::vector<tlinie_mincad> linien;
    const qint32 arten[] = {1024, 4096, 8192};
    for (int i = 0; i < 300; ++i) {
        // The window shows the user units -11.1..285.2 across and -11.1..211.1 up.
        const float groesse = float(zufall(10, 60));
        if (i % 2 == 0) {
            const double x = zufall(-300, 500), y = zufall(-300, 500);
            const double w = zufall(0, 2 * M_PI), l = i % 10 == 0 ? 0 : zufall(1, 400);
            linien.push_back(linie(x, y, x + l * std::cos(w), y + l * std::sin(w), arten[i % 3], groesse));
        } else {
            // Along an edge, a little outside or inside: the strip grazes the window.
            const double rand[] = {-11.1, 285.2, -11.1, 211.1};
            const int k = (i / 2) % 4;
            const double a = rand[k] + zufall(-6, 6), b = zufall(-50, 300), l = zufall(5, 200);
            if (k < 2)
                linien.push_back(linie(a, b, a + zufall(-1, 1), b + l, arten[i % 3], groesse));
            else
                linien.push_back(linie(b, a, b + l, a + zufall(-1, 1), arten[i % 3], groesse));
        }
    }
    auto malen = [&](bool auslassen) {
        platform::setLeaveOutHiddenStrokes(auslassen);
        screenStart();
        canvas.clear(0xFFFFFF);
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        std::vector<Stand> staende;
        for (const tlinie_mincad& l : linien) {
            zeichne(*linienobjekt(l));
            staende.push_back({xletzt, yletzt, xaktuell, yaktuell, strichzaehler, strichrest, stiftunten});
        }
        std::vector<quint32> pixel;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                pixel.push_back(canvas.pixel(x, y));
        ausgabedc = nullptr;
        painter.reset();
        return std::pair{staende, pixel};
    };
    const auto voll = malen(false), ausgelassen = malen(true);
    platform::setLeaveOutHiddenStrokes(true);
    for (size_t i = 0; i < linien.size(); ++i)
        EXPECT_TRUE(ausgelassen.first[i] == voll.first[i]) << "line " << i;
    size_t anders = 0, gemalt = 0;
    for (size_t i = 0; i < voll.second.size(); ++i) {
        anders += voll.second[i] != ausgelassen.second[i];
        gemalt += voll.second[i] != 0xFFFFFF;
    }
    EXPECT_EQ(anders, 0u);
    EXPECT_GT(gemalt, 1000u);
}

TEST_F(Zeichnen, FilledShapesUseABlackOutlineUnlessThePenIsNegative)
{
    for (qint32 tuep : {2, 4}) {
        tlinie_mincad l = linie(20, 20, 60, 60, 0);
        l.tuep = tuep;
        l.myrgb = {0, 200, 0};
        l.penw = -3;
        auto o = linienobjekt(l);
        QStringList z = zeichne(*o);
        EXPECT_EQ(anzahl(z, "fill"), 1);
        EXPECT_EQ(anzahl(z, "line"), 0);
        EXPECT_TRUE(z.filter("fill ").first().startsWith("fill 0 200 0"));
        o->linie->penw = 0.3f;
        z = zeichne(*o);
        EXPECT_GT(anzahl(z, "line"), 3);
        EXPECT_TRUE(z.contains("pen 0 0 0 0.300")) << z.join('\n').toStdString();
    }
    // A circle with a zero scale draws nothing.
    tlinie_mincad k = linie(50, 50, 60, 50, 0);
    k.tuep = 3;
    auto o = linienobjekt(k);
    EXPECT_EQ(anzahl(zeichne(*o, 0, 1), "line"), 0);
    EXPECT_EQ(anzahl(zeichne(*o, 1, 1), "line"), 49);
}

TEST_F(Zeichnen, TextWithAMissingCharacterSetFallsBackToSlotZero)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_text_);
    o->texte->s_s_t = QStringLiteral("A");
    o->texte->chsetnr = 17;
    const QStringList z = zeichne(*o);
    EXPECT_EQ(o->texte->chsetnr, 0);
    EXPECT_EQ(anzahl(z, "text"), 1);
}

TEST_F(Zeichnen, BezierPolygonsAndCurves)
{
    tbezier_mincad b;
    b.xy = {0, 10, 20, 30, 0, 30, 30, 0};
    tschraff py;
    b.bezarty = 2;
    ASSERT_TRUE(bezierpolygon(b, py));
    ASSERT_EQ(py.getanz(), 25);
    double x = 0, y = 0;
    bezierpunkt(b, 0.04, x, y);
    EXPECT_DOUBLE_EQ(py.getxwert(1), x);
    for (quint8 form : {0, 1}) {
        b.bezarty = form;
        ASSERT_TRUE(bezierpolygon(b, py));
        ASSERT_EQ(py.getanz(), 26);
        EXPECT_NEAR(py.getxwert(1), 0, 1e-4);
        EXPECT_NEAR(py.getxwert(26), 30, 1e-4);
        EXPECT_NEAR(py.getywert(26), 0, 1e-4);
    }
    // The curve through the points passes P1 and P2 within the tolerance.
    b.xy = {0, 100, 200, 300, 0, 300, 300, 0};
    b.bezarty = 0;
    double beste1 = 1e9, beste2 = 1e9;
    for (int i = 0; i <= 3000; ++i) {
        ASSERT_TRUE(bezierpunktbeiparameter(b, i / 3000.0, x, y));
        beste1 = std::min(beste1, std::hypot(x - 100, y - 300));
        beste2 = std::min(beste2, std::hypot(x - 200, y - 300));
    }
    EXPECT_LE(beste1, 5.0 * std::sqrt(2.0));
    EXPECT_LE(beste2, 5.0 * std::sqrt(2.0));
    // The smoothed curve of four collinear equidistant points is their segment.
    b.xy = {0, 10, 20, 30, 0, 10, 20, 30};
    b.bezarty = 1;
    for (double t : {0.1, 0.35, 0.5, 0.8}) {
        ASSERT_TRUE(bezierpunktbeiparameter(b, t, x, y));
        EXPECT_NEAR(x, y, 1e-9);
        EXPECT_NEAR(x, 30 * t, 1e-6);
    }
    // The conversions refuse impossible point counts.
    const double p[2] = {0, 1};
    EXPECT_FALSE(bsplinezubezier(p, p, 1));
    EXPECT_FALSE(bsplinezubezier(p, p, 67));
    EXPECT_FALSE(bezierinterpolieren(p, p, 3, 1e-20));
}

TEST_F(Zeichnen, BezierWithoutItsSymbolIsFilledAndOutlinedButNotHatched)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_bezier_);
    o->bezier->xy = {20, 40, 80, 100, 20, 90, 90, 20};
    o->bezier->fuellen = 5;
    o->bezier->schliessen = 5;
    o->bezier->bezschraffieren = 0;
    const QStringList ohne = zeichne(*o);
    o->bezier->bezschraffieren = 4;
    o->bezier->symbolnr = 0;
    const QStringList mitnull = zeichne(*o);
    EXPECT_EQ(anzahl(ohne, "fill"), 1);
    EXPECT_EQ(mitnull, ohne);
    o->bezier->symbolnr = 1;
    EXPECT_GT(anzahl(zeichne(*o), "line"), anzahl(ohne, "line"));
}

TEST_F(Zeichnen, RubberBandOfAPolygonVertexWrapsAround)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(tcollecart::cl_poly_);
    o->polyg->schliessen = 6;
    for (auto [x, y] : {std::pair{20.0, 20.0}, {80.0, 20.0}, {80.0, 80.0}})
        o->polyg->pyg.add(x, y);
    trace.clear();
    o->paintknotmove(1);
    // From the last vertex through vertex 1 to vertex 2, although the polygon is open.
    const QStringList z = trace.lines().filter("line ");
    ASSERT_EQ(z.size(), 2);
    trace.clear();
    positn(80, 80);
    join(20, 20);
    join(80, 20);
    EXPECT_EQ(trace.lines().filter("line "), z);
}

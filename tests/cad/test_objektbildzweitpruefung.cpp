// A second look at how the drawing objects reach the output: the pen that
// is current again after drawing when none was, the outline forms that
// never bring a text's box or background, circles at a zero scale, the
// rubber band of a dragged curve point, and the handles of curves,
// diagrams and texts as the user sees them on the screen.

#include "cad/objekt.h"
#include "cad/objektliste.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"
#include "tests/cad/cadtest.h"

#include <QRegularExpression>
#include <QStringList>

#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace
{

// Makes an empty object of one kind. setzeart has to run before the caller fills linie, texte,
// polyg or bezier, because the tests write through the member of that kind straight away.
std::unique_ptr<tobjekt_mincad> objekt(tcollecart art)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(art);
    return o;
}

QString zeilen(const QStringList& z) { return z.join(u'\n'); }

/// Lines of the trace that start with the word.
QStringList mit(const QStringList& z, const char* wort)
{
    return z.filter(QRegularExpression(QStringLiteral("^%1 ").arg(QLatin1String(wort))));
}

/// Strokes of visible length.
int sichtbarestriche(const QStringList& z)
{
    int n = 0;
    for (const QString& s : mit(z, "line")) {
        const QStringList w = s.split(u' ');
        if (w.size() >= 5 && (w[1] != w[3] || w[2] != w[4]))
            ++n;
    }
    return n;
}

class ObjektBildZweit : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        pspace(0.1, 0.6, 0.1, 0.6);
        map(0, 100, 0, 100);
        // Pen 7 has an entry of its own and is made current, so a test can tell "the caller's pen
        // is still current" (7) from "drawing fell back to pen 1".
        stifttabelle[7] = {0.7f, 1, 2, 3, 0};
        setzestift(7);
        trace.clear();
    }
    void TearDown() override
    {
        // Eraser and drawing mode outlive a single test. They are put back before the base class
        // tears down, so that a test that stops early does not pass its modes on to the next.
        setzeradiermodus(false);
        setzezeichenmodus(1);
        CadTest::TearDown();
    }
    QStringList spur(const std::function<void()>& f)
    {
        // Clearing first limits the result to what f draws. The lines are returned by value, so
        // one recording stays usable while the next is made, and tests can compare two of them.
        trace.clear();
        f();
        return trace.lines();
    }
};

class ObjektBildZweitGriffe : public ObjektBildZweit
{
};

} // namespace

// The pen after drawing ----------------------------------------------------------------

TEST_F(ObjektBildZweit, WithNoPenCurrentEveryKindLeavesPenOneCurrent)
{
    std::vector<std::pair<const char*, std::unique_ptr<tobjekt_mincad>>> objekte;
    {
        auto l = objekt(tcollecart::cl_linie_);
        *l->linie = {10, 10, 60, 40, 25, 5.0f, 0.5f, {200, 0, 0}, tuep_linie, 0, 1};
        objekte.emplace_back("dashed line", std::move(l));
        auto k = objekt(tcollecart::cl_linie_);
        *k->linie = {50, 50, 60, 50, 0, 5.0f, 0.5f, {200, 0, 0}, tuep_kreisgefuellt, 0, 0};
        objekte.emplace_back("filled circle", std::move(k));
        auto t = objekt(tcollecart::cl_text_);
        *t->texte = {30, 40, 15, 4.0f, QStringLiteral("Kies"), 1, 0, 90, 0, 4 | 8};
        objekte.emplace_back("text with box", std::move(t));
        auto p = objekt(tcollecart::cl_poly_);
        for (auto [x, y] : {std::pair{20.0, 20.0}, {80.0, 20.0}, {50.0, 70.0}})
            p->polyg->pyg.add(x, y);
        p->polyg->fuellen = 5;
        p->polyg->schraffieren = 2;
        p->polyg->schraffstrichelung.neig = 30;
        objekte.emplace_back("polygon with letter hatching", std::move(p));
        auto b = objekt(tcollecart::cl_bezier_);
        // The four x values come first, then the four y values: the points are (20, 20), (40, 60),
        // (70, 60) and (90, 20).
        b->bezier->xy = {20, 40, 70, 90, 20, 60, 60, 20};
        b->bezier->artstrichel = 6;
        objekte.emplace_back("curve with arrows", std::move(b));
    }
    for (auto& [was, objekt] : objekte) {
        SCOPED_TRACE(was);
        // Reset for each object, since the one before has left pen 1 current and the check below
        // would then pass without testing the fallback.
        aktstiftnr = 0;
        // A plain pointer, because a structured binding cannot be captured by a lambda before
        // C++20. Inside this loop the name objekt means the loop variable and hides the helper
        // function.
        auto* o = objekt.get();
        const QStringList z = spur([o] { o->zeichne(1, 1, 1); });
        // An object that drew nothing would leave the state alone and prove little, so at least
        // one stroke or text is required first.
        EXPECT_FALSE(mit(z, "line").isEmpty() && mit(z, "text").isEmpty()) << zeilen(z).toStdString();
        // Nothing to go back to: pen 1 is current, never pen 0 or the scratch pen.
        EXPECT_EQ(aktstiftnr, 1);
        EXPECT_EQ(aktzeichensatz, 1);
        EXPECT_EQ(holectrori(), 0);
        EXPECT_EQ(strichart, 0);
    }
}

// Outline forms --------------------------------------------------------------------------

TEST_F(ObjektBildZweit, OutlineFormOfATextBringsNeitherBoxNorBackgroundNorPen)
{
    auto t = objekt(tcollecart::cl_text_);
    *t->texte = {30, 40, 0, 4.0f, QStringLiteral("Sand"), 0, 0, 0, 200, 4 | 8};
    // Drawn in full the text has its white background and its box.
    const QStringList voll = spur([&] { t->zeichne(1, 1, 1); });
    // Shows that there is something to leave out: the background gives a fill and the box four
    // visible sides. Without this the empty results of the outline forms below could come from a
    // text that has no box at all.
    ASSERT_FALSE(mit(voll, "fill").isEmpty()) << zeilen(voll).toStdString();
    ASSERT_GE(sichtbarestriche(voll), 4) << zeilen(voll).toStdString();
    for (qint32 mode : {1, 3}) {
        SCOPED_TRACE(mode);
        const QStringList z = spur([&] { t->zeichneohnealles(1, 1, mode); });
        // Has to stop the test when it fails, because the next line reads entry 0 of the list.
        ASSERT_EQ(mit(z, "text").size(), 1) << zeilen(z).toStdString();
        EXPECT_TRUE(mit(z, "text")[0].contains(QStringLiteral("\"Sand\""))) << zeilen(z).toStdString();
        EXPECT_TRUE(mit(z, "fill").isEmpty()) << zeilen(z).toStdString();
        EXPECT_EQ(sichtbarestriche(z), 0) << zeilen(z).toStdString();
        // No pen entry and pen 7 still current together mean that the outline is drawn with
        // whatever pen the caller has chosen.
        EXPECT_TRUE(mit(z, "pen").isEmpty()) << zeilen(z).toStdString();
        EXPECT_EQ(aktstiftnr, 7);
        EXPECT_FALSE(radiermodus);
        EXPECT_EQ(aktzeichensatz, 1);
        EXPECT_EQ(holectrori(), 0);
    }
}

TEST_F(ObjektBildZweit, DecoratedLinesShowOnlyTheBareLineInTheirOutlineForms)
{
    // Dimension line with ticks, two arrows, terrain line, embankment, groundwater mark.
    for (qint32 art : {1, 8, 9, 10, 14}) {
        SCOPED_TRACE(art);
        qint32 bits = 0;
        // Writes the kind into the bits, so it comes before further bits are added. The ticks are
        // a separate bit and are added for kind 1 only.
        setlinienart(bits, art);
        if (art == 1)
            bits |= kBitMassstriche;
        auto l = objekt(tcollecart::cl_linie_);
        *l->linie = {10, 20, 80, 60, 40, 5.0f, 0.5f, {0, 0, 200}, tuep_linie, bits, 2};
        const QStringList voll = spur([&] { l->zeichne(1, 1, 1); });
        const QStringList ohne = spur([&] { l->zeichneohnealles(1, 1, 1); });
        const QStringList schieb = spur([&] { l->zeichnenurlinien(1, 1, 5, -5); });
        // The one stroke is the line itself. An arrow head, a tick or a terrain mark would raise
        // the count to two or more.
        EXPECT_EQ(sichtbarestriche(ohne), 1) << zeilen(ohne).toStdString();
        EXPECT_EQ(sichtbarestriche(schieb), 1) << zeilen(schieb).toStdString();
        EXPECT_TRUE(mit(ohne, "text").isEmpty());
        EXPECT_TRUE(mit(schieb, "text").isEmpty());
        EXPECT_TRUE(mit(ohne, "pen").isEmpty());
        // Only a lower bound, because the number of strokes in the full drawing differs from kind
        // to kind.
        EXPECT_GE(sichtbarestriche(voll), 1) << zeilen(voll).toStdString();
    }
}

TEST_F(ObjektBildZweit, RectanglesAndCirclesIgnoreLineKindBitsLeftInTheirRecord)
{
    // A shape turned from a dimension or arrow line keeps the bits in its
    // record; only a line shows its kind.
    for (qint32 tuep : {tuep_rechteck, tuep_rechteckgefuellt, tuep_kreis, tuep_kreisgefuellt})
        for (qint32 art : {2, 8, 9, 14}) {
            SCOPED_TRACE(testing::Message() << "shape " << tuep << ", kind " << art);
            qint32 bits = 0;
            setlinienart(bits, art);
            // The two records differ in nothing but the line kind and the tick bit, so a
            // difference between the traces can come only from those bits.
            auto mitart = objekt(tcollecart::cl_linie_);
            *mitart->linie = {20, 20, 70, 50, 40, 5.0f, 0.4f, {0, 0, 200}, tuep, bits | kBitMassstriche, 0};
            auto ohneart = objekt(tcollecart::cl_linie_);
            *ohneart->linie = {20, 20, 70, 50, 40, 5.0f, 0.4f, {0, 0, 200}, tuep, 0, 0};
            const QStringList a = spur([&] { mitart->zeichne(1, 1, 1); });
            const QStringList b = spur([&] { ohneart->zeichne(1, 1, 1); });
            // Compares the whole trace, entry by entry and in order, so a changed pen, fill or
            // stroke order fails as well as an extra stroke.
            EXPECT_EQ(a, b) << zeilen(a).toStdString();
            EXPECT_TRUE(mit(a, "text").isEmpty());
        }
}

// Circles at a zero scale -------------------------------------------------------------------

TEST_F(ObjektBildZweit, CircleAtAZeroScaleDrawsNothingInAnyForm)
{
    for (qint32 tuep : {tuep_kreis, tuep_kreisgefuellt})
        for (auto [mx, my] : {std::pair{0.0, 1.0}, {1.0, 0.0}}) {
            SCOPED_TRACE(testing::Message() << "shape " << tuep << ", mx " << mx << ", my " << my);
            // Centre (50, 50) and a rim point at (60, 50), so the radius is 10 and the empty
            // result is owed to the scale, not to the shape.
            auto k = objekt(tcollecart::cl_linie_);
            *k->linie = {50, 50, 60, 50, 0, 5.0f, 0.5f, {0, 200, 0}, tuep, 0, 0};
            // All three forms go into one trace. mx and my are captured as copies with an
            // initialiser because they are structured bindings.
            QStringList z = spur([&, mx = mx, my = my] {
                k->zeichne(mx, my, 1);
                k->zeichnenurlinien(mx, my, 3, 3);
                k->zeichneohnealles(mx, my, 1);
            });
            // Searched for separately, since the stroke count would miss it: "line nan nan nan
            // nan" has equal start and end words and so passes as a stroke of no length.
            for (const QString& s : z)
                EXPECT_FALSE(s.contains(QStringLiteral("nan"), Qt::CaseInsensitive) ||
                             s.contains(QStringLiteral("inf"), Qt::CaseInsensitive))
                    << s.toStdString();
            EXPECT_EQ(sichtbarestriche(z), 0) << zeilen(z).toStdString();
            EXPECT_TRUE(mit(z, "fill").isEmpty()) << zeilen(z).toStdString();
            EXPECT_EQ(aktstiftnr, 7);
        }
}

// Rubber band of a curve ------------------------------------------------------------------------

TEST_F(ObjektBildZweit, DraggingAnyCurvePointShowsTheWholeCurveOutline)
{
    auto b = objekt(tcollecart::cl_bezier_);
    b->bezier->xy = {20, 40, 70, 90, 20, 60, 60, 20};
    // Fill, hatching and arrows are switched on so that the checks for no fill and no pen change
    // below have something to catch.
    b->bezier->fuellen = 5;
    b->bezier->bezschraffieren = 1;
    b->bezier->artstrichel = 6;
    const QStringList umriss = spur([&] { b->zeichneohnealles(1, 1, 1); });
    // The reference must be a real curve: three strokes would be no more than the sides of the
    // control polygon.
    ASSERT_GT(sichtbarestriche(umriss), 3) << zeilen(umriss).toStdString();
    for (qint32 k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const QStringList z = spur([&] { b->paintknotmove(k); });
        // The point itself has not been moved, so the outline at the stored points is what each of
        // the four calls has to show, whichever point is held.
        EXPECT_EQ(mit(z, "line"), mit(umriss, "line"));
        EXPECT_TRUE(mit(z, "fill").isEmpty());
        EXPECT_TRUE(mit(z, "pen").isEmpty()) << zeilen(z).toStdString();
    }
}

TEST_F(ObjektBildZweit, DraggingAPolygonVertexShowsItsTwoEdgesWrappingAtTheLastVertex)
{
    const double px[4] = {20, 80, 80, 20}, py[4] = {20, 20, 80, 70};
    struct Fall {
        quint8 schliessen;
        qint32 knoten, vor, nach; // vertices counted from 1
    };
    const Fall faelle[] = {
        {6, 4, 3, 1}, // open polygon: the last vertex still joins the first
        {6, 2, 1, 3},
        {5, 4, 3, 1},
        {5, 3, 2, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "closed " << int(f.schliessen) << ", vertex " << f.knoten);
        auto o = objekt(tcollecart::cl_poly_);
        for (int i = 0; i < 4; ++i)
            o->polyg->pyg.add(px[i], py[i]);
        o->polyg->schliessen = f.schliessen;
        o->polyg->fuellen = 5;
        o->polyg->mitumriss = 5;
        const QStringList z = spur([&] { o->paintknotmove(f.knoten); });
        EXPECT_TRUE(mit(z, "fill").isEmpty());
        EXPECT_TRUE(mit(z, "pen").isEmpty());
        // The expected strokes are drawn through the same mapping, so both traces round and print
        // alike. Vertices count from 1, the arrays from 0: case {6, 4, 3, 1} goes from (80, 80)
        // over (20, 70) to (20, 20).
        const QStringList soll = spur([&] {
            positn(px[f.vor - 1], py[f.vor - 1]);
            join(px[f.knoten - 1], py[f.knoten - 1]);
            join(px[f.nach - 1], py[f.nach - 1]);
        });
        EXPECT_EQ(mit(z, "line"), mit(soll, "line")) << zeilen(z).toStdString();
    }
}

// Handles on the screen -----------------------------------------------------------------------------

TEST_F(ObjektBildZweitGriffe, CurveDiagramAndTextHandlesAsSeenOnTheScreen)
{
    // From here on the output is the canvas instead of the trace. The mapping is set once more
    // afterwards because the one from SetUp was made before this switch, and pixel() below depends
    // on it.
    screenStart();
    pspace(0.1, 0.6, 0.1, 0.6);
    map(0, 100, 0, 100);
    auto pixel = [&](double x, double y) {
        double dx = x, dy = y;
        const double ux = geraetx(dx), uy = geraety(dy);
        qint32 px = 0, py = 0;
        EXPECT_TRUE(bildschirmpixel(ux, uy, px, py));
        return std::pair{px, py};
    };
    // Counts the nearly black pixels in the 5 by 5 field around the point, with each colour
    // channel below 8. A result of 25 means that the handle fills the whole field.
    auto schwarz = [&](double x, double y) {
        const auto [px, py] = pixel(x, y);
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
            {
                const auto v = canvas.pixel(px + dx, py + dy);
                n += ((v >> 16) & 0xFF) < 8 && ((v >> 8) & 0xFF) < 8 && (v & 0xFF) < 8;
            }
        return n;
    };
    // White within a pixel of the point (strokes of one pixel may round either way).
    auto weiss = [&](double x, double y) {
        const auto [px, py] = pixel(x, y);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if ((canvas.pixel(px + dx, py + dy) & 0xFFFFFF) != 0xFFFFFFu)
                    return false;
        return true;
    };
    // The mask drops the top byte, so only the three colour channels decide whether a pixel is
    // white.
    auto ganzweiss = [&] {
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if ((canvas.pixel(x, y) & 0xFFFFFF) != 0xFFFFFFu)
                    return false;
        return true;
    };

    // A curve: a handle on each of its four points and the control polygon
    // from point 1 through point 4, not the curve itself.
    auto b = objekt(tcollecart::cl_bezier_);
    b->bezier->xy = {10, 30, 70, 90, 10, 80, 80, 10};
    // Cleared before each object, otherwise handles of the previous one would be counted.
    canvas.clear(0xFFFFFF);
    b->paintgriffe();
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(schwarz(b->bezier->xy[k], b->bezier->xy[k + 4]), 25) << "handle of point " << k + 1;
    // Middle of the side from (10, 10) to (30, 80). The three points tested lie off the curve,
    // which for instance reaches only (50, 62.5) below the side at (50, 80), so a mark there
    // belongs to the control polygon.
    EXPECT_FALSE(weiss(20, 45)) << "control side 1 to 2";
    EXPECT_FALSE(weiss(50, 80)) << "control side 2 to 3";
    EXPECT_FALSE(weiss(80, 45)) << "control side 3 to 4";
    EXPECT_TRUE(weiss(50, 10)) << "no closing side from 4 back to 1";

    // A diagram: its upper-left and lower-right corners, no frame.
    TObjektliste liste;
    tucollecmesswert d;
    // The y axis points up: from the upper-left corner (20, 70) the lower-right one is at 20 + 50
    // = 70 and 70 - 40 = 30.
    d.links = 20;
    d.oben = 70;
    d.breite = 50;
    d.tiefe = 40;
    tobjekt_mincad& dia = *liste.get(liste.adddiagrammmit(d));
    canvas.clear(0xFFFFFF);
    dia.paintgriffe();
    EXPECT_EQ(schwarz(20, 70), 25);
    EXPECT_EQ(schwarz(70, 30), 25);
    EXPECT_TRUE(weiss(45, 70)) << "top edge is no handle";
    EXPECT_TRUE(weiss(70, 70)) << "upper-right corner has no handle";

    // A text has none, whatever its box.
    auto t = objekt(tcollecart::cl_text_);
    *t->texte = {40, 40, 0, 5.0f, QStringLiteral("Schluff"), 1, 0, 0, 0, 4 | 8};
    canvas.clear(0xFFFFFF);
    t->paintgriffe();
    EXPECT_TRUE(ganzweiss());

    // The output pointer is cleared before the painter is destroyed, so nothing can draw through
    // it afterwards.
    ausgabedc = nullptr;
    painter.reset();
}

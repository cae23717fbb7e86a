// Curves and circles with their points worked out by hand (segment middles,
// tangents, the tolerance of the curve through the points, point counts,
// arrows, symbol hatching at the end of the symbol list, curves and circles
// that shrink to a point); the coordinate dialogs with typed expressions,
// the close box and pages at the end of a polygon; and the drawing editor's
// keys and right-button release as a user meets them: only the left Shift
// is the drawing Shift, Ctrl comes before everything else, the vertex keys
// on the chosen object, and what the release repaints after a drag.
#include "base/globale.h"
#include "cad/bezier.h"
#include "cad/dialogkoordinaten.h"
#include "cad/editor.h"
#include "cad/objektliste.h"
#include "graphics/bittmap.h"
#include "graphics/ghost.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

using namespace objektdialogtest;

namespace
{

// ---------------------------------------------------------------------------
// Curves and circles
// ---------------------------------------------------------------------------

class KurveTastePruefKurve : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        trace.clear();
    }
    /// Device unit of a drawing coordinate in this view.
    static double g(double v) { return (0.05 + 0.9 * v / 200) * 12768; }

    static tbezier_mincad kurve(std::array<double, 8> xy, quint8 form)
    {
        tbezier_mincad b;
        initbezier(b);
        b.xy = xy;
        b.bezarty = form;
        return b;
    }
    static std::pair<double, double> punkt(const tbezier_mincad& b, double t)
    {
        double x = -12345, y = -12345;
        EXPECT_TRUE(bezierpunktbeiparameter(b, t, x, y)) << t;
        return {x, y};
    }
    /// The `line` entries of the trace.
    QStringList linien() const { return trace.lines().filter(QRegularExpression(QStringLiteral("^line "))); }
    /// The trace of the curve drawn in full.
    QStringList zeichne(const tbezier_mincad& b)
    {
        trace.clear();
        zeichnebezier(b, false);
        return trace.lines();
    }
    /// The lines of `mit` that `ohne` does not hold (each line of `ohne`
    /// taken away once).
    static QStringList dazu(QStringList mit, const QStringList& ohne)
    {
        for (const QString& z : ohne)
            mit.removeOne(z);
        return mit.filter(QRegularExpression(QStringLiteral("^line ")));
    }
    /// Whether one end of a traced line lies within 2 device units of (x, y).
    static bool beruehrt(const QString& linie, double x, double y)
    {
        const QStringList f = linie.split(u' ');
        for (int i : {1, 3})
            if (std::abs(f[i].toDouble() - g(x)) <= 2 && std::abs(f[i + 1].toDouble() - g(y)) <= 2)
                return true;
        return false;
    }
};

/// The plain cubic Bezier of the four points at t, by its formula.
std::pair<double, double> kubisch(const std::array<double, 8>& p, double t)
{
    const double a = (1 - t) * (1 - t) * (1 - t), b = 3 * t * (1 - t) * (1 - t), c = 3 * t * t * (1 - t),
                 d = t * t * t;
    return {a * p[0] + b * p[1] + c * p[2] + d * p[3], a * p[4] + b * p[5] + c * p[6] + d * p[7]};
}

} // namespace

TEST_F(KurveTastePruefKurve, SmoothedCurveAtTheMiddleOfEachSegmentAndItsEndTangents)
{
    // x of the points is equidistant, so x runs straight: 90 t. The control
    // values of y (0, 60, 0, 60) are 0, 20, 40 | 40, 40, 20 | 20, 20, 40 | 60;
    // the middle of each segment is (c0 + 3 c1 + 3 c2 + c3) / 8.
    const tbezier_mincad b = kurve({0, 30, 60, 90, 0, 60, 0, 60}, 1);
    const struct {
        double t, x, y;
    } mitten[] = {{1.0 / 6, 15, 27.5}, {0.5, 45, 30}, {5.0 / 6, 75, 32.5}};
    for (const auto& m : mitten) {
        SCOPED_TRACE(m.t);
        const auto [x, y] = punkt(b, m.t);
        EXPECT_NEAR(x, m.x, 1e-9);
        EXPECT_NEAR(y, m.y, 1e-9);
    }

    // The smoothed and the plain curve leave P0 towards P1 and come into P3
    // from P2: for (0, 0), (10, 40), (50, 40), (60, 0) the slope is 4 at the
    // start and -4 at the end.
    for (quint8 form : {1, 2}) {
        SCOPED_TRACE(int(form));
        const tbezier_mincad k = kurve({0, 10, 50, 60, 0, 40, 40, 0}, form);
        const auto [xa, ya] = punkt(k, 1e-5);
        ASSERT_GT(xa, 0);
        EXPECT_NEAR(ya / xa, 4, 1e-3);
        const auto [xe, ye] = punkt(k, 1 - 1e-5);
        ASSERT_LT(xe, 60);
        EXPECT_NEAR(ye / (xe - 60), -4, 1e-3);
    }
    // The plain curve halfway is (P0 + 3 P1 + 3 P2 + P3) / 8.
    const auto [xm, ym] = punkt(kurve({0, 10, 50, 60, 0, 40, 40, 0}, 2), 0.5);
    EXPECT_NEAR(xm, 30, 1e-12);
    EXPECT_NEAR(ym, 30, 1e-12);

    // P1 on P0: the plain curve starts without speed and leaves towards P2
    // (slope 1 for P2 = (30, 30)); halfway it is 3/8 P2 + 1/8 P3.
    const tbezier_mincad doppelt = kurve({0, 0, 30, 60, 0, 0, 30, 0}, 2);
    const auto [xd, yd] = punkt(doppelt, 1e-4);
    ASSERT_GT(xd, 0);
    EXPECT_NEAR(yd / xd, 1, 1e-3);
    const auto [xh, yh] = punkt(doppelt, 0.5);
    EXPECT_NEAR(xh, 18.75, 1e-12);
    EXPECT_NEAR(yh, 11.25, 1e-12);
}

TEST_F(KurveTastePruefKurve, CurveThroughThePointsMakesOneCorrectionAtLeastAndThenChecks)
{
    // y of the points 0, 15, 0, 15: the smoothed control values are
    // 0, 5, 10 | 10 | 10, 5, 5 | 5 | 5, 10, 15. One pass of the correction
    // (d = 5 at the first knot, then d = -6.25 at the second, which the
    // first pass has already moved by 5 / 4) gives
    // 0, 7.5, 15 | 13.4375 | 11.875, 1.25, 0 | 0 | -1.25, 6.875, 15, and
    // both knots are then within 5: the curve stops there. x, already
    // straight, stays 90 t.
    const tbezier_mincad b = kurve({0, 30, 60, 90, 0, 15, 0, 15}, 0);
    const struct {
        double t, y;
    } werte[] = {{1.0 / 6, 10.1171875}, {1.0 / 3, 13.4375}, {0.5, 6.6015625}, {2.0 / 3, 0}, {5.0 / 6, 3.984375}};
    for (const auto& w : werte) {
        SCOPED_TRACE(w.t);
        const auto [x, y] = punkt(b, w.t);
        EXPECT_NEAR(x, 90 * w.t, 1e-9);
        EXPECT_NEAR(y, w.y, 1e-9);
    }
    // It differs from the smoothed curve, whose knots are 10 and 5.
    const auto [xg, yg] = punkt(kurve({0, 30, 60, 90, 0, 15, 0, 15}, 1), 1.0 / 3);
    EXPECT_NEAR(yg, 10, 1e-9);

    // Three points (two segments) straight in the work array: x 0, 3, 6 and
    // y 0, 6, 0 give the control values of y 0, 2, 4 | 4 | 4, 2, 0.
    const double px[3] = {0, 3, 6}, py[3] = {0, 6, 0};
    ASSERT_TRUE(bsplinezubezier(px, py, 2));
    double x = -1, y = -1;
    ASSERT_TRUE(bezierkurvenpunkt(2, 0.25, x, y));
    EXPECT_NEAR(x, 1.5, 1e-12);
    EXPECT_NEAR(y, 2.75, 1e-12);
    ASSERT_TRUE(bezierkurvenpunkt(2, 0.5, x, y));
    EXPECT_NEAR(y, 4, 1e-12);
    // Through the points, whatever the tolerance: the knot is 2 off and one
    // pass (d / 2 to the outer values, d to the three middle ones) gives
    // 0, 3, 6 | 6 | 6, 3, 0, which passes through the point exactly.
    for (double toleranz : {100.0, 5.0, 1.0}) {
        SCOPED_TRACE(toleranz);
        ASSERT_TRUE(bezierinterpolieren(px, py, 2, toleranz));
        ASSERT_TRUE(bezierkurvenpunkt(2, 0.5, x, y));
        EXPECT_NEAR(y, 6, 1e-12);
        ASSERT_TRUE(bezierkurvenpunkt(2, 0.25, x, y));
        EXPECT_NEAR(y, 33.0 / 8, 1e-12);
        EXPECT_NEAR(x, 1.5, 1e-12);
    }
    // The smallest tolerance taken is 128e-16; below it the work is refused.
    EXPECT_TRUE(bezierinterpolieren(px, py, 2, 128e-16));
    EXPECT_FALSE(bezierinterpolieren(px, py, 2, 127e-16));

    // 67 points (66 segments) are the most a conversion takes; the composite
    // curve serves at most 200 segments and leaves its outputs otherwise.
    std::vector<double> vx(67), vy(67);
    for (int i = 0; i < 67; ++i) {
        vx[size_t(i)] = i;
        vy[size_t(i)] = i % 2;
    }
    ASSERT_TRUE(bsplinezubezier(vx.data(), vy.data(), 66));
    ASSERT_TRUE(bezierkurvenpunkt(66, 1.0, x, y));
    EXPECT_NEAR(x, 66, 1e-4);
    EXPECT_NEAR(y, 0, 1e-4);
    x = y = -7;
    EXPECT_FALSE(bezierkurvenpunkt(201, 0.5, x, y));
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, -7);
}

TEST_F(KurveTastePruefKurve, PolygonOfTheCurveHasItsCountAndStartsWhereItsFormSays)
{
    // P = (0, 0), (30, 60), (60, 0), (90, 60). The plain form samples
    // t = 1/n .. 1; the others start in P0 and then sample the same t.
    const std::array<double, 8> p = {0, 30, 60, 90, 0, 60, 0, 60};
    const struct {
        quint8 form;
        qint32 n;
        qint32 punkte;
        double x1, y1; // first point of the polygon
        double x2, y2; // second point
    } faelle[] = {
        // B(0.04) = 3 * 0.04 * 0.96^2 * 60 + 0.04^3 * 60 in y.
        {2, 25, 25, 3.6, 6.63936, 7.2, kubisch(p, 0.08).second},
        // The smoothed curve at t = 0.04 is the first segment at u = 0.12
        // with control values 0, 20, 40, 40: 7.16544.
        {1, 25, 26, 0, 0, 3.6, 7.16544},
        {0, 25, 26, 0, 0, 3.6, -1},
        {2, 6, 6, 15, kubisch(p, 1.0 / 6).second, 30, kubisch(p, 1.0 / 3).second},
        {1, 6, 7, 0, 0, 15, 27.5},
        {2, 200, 200, 0.45, kubisch(p, 0.005).second, 0.9, kubisch(p, 0.01).second},
        {1, 200, 201, 0, 0, 0.45, -1},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << "form " << int(f.form) << ", " << f.n << " steps");
        tbezier_mincad b = kurve(p, f.form);
        b.anzahlpunkte = f.n;
        tschraff py;
        ASSERT_TRUE(bezierpolygon(b, py));
        ASSERT_EQ(py.getanz(), f.punkte);
        // P0 and P3 as far as the curve's parameter reaches them (1e-7 from
        // each end).
        EXPECT_NEAR(py.getxwert(1), f.x1, 1e-4);
        EXPECT_NEAR(py.getywert(1), f.y1, 1e-4);
        EXPECT_NEAR(py.getxwert(2), f.x2, 1e-9);
        if (f.y2 >= 0) {
            EXPECT_NEAR(py.getywert(2), f.y2, 1e-9);
        }
        EXPECT_NEAR(py.getxwert(f.punkte), 90, 1e-4);
        EXPECT_NEAR(py.getywert(f.punkte), 60, 1e-4);
    }
}

TEST_F(KurveTastePruefKurve, CurveAndCircleShrunkToAPointStayThereAndDrawNoNonsense)
{
    // All four points on (50, 50): every form gives its polygon on that point,
    // no area, no perimeter, and draws without a coordinate that is no number.
    for (quint8 form : {0, 1, 2}) {
        SCOPED_TRACE(int(form));
        tbezier_mincad b = kurve({50, 50, 50, 50, 50, 50, 50, 50}, form);
        b.anzahlpunkte = 12;
        b.schliessen = 5;
        b.fuellen = 5;
        b.bezschraffieren = 1;
        b.artstrichel = 6;
        tschraff py;
        ASSERT_TRUE(bezierpolygon(b, py));
        ASSERT_EQ(py.getanz(), form == 2 ? 12 : 13);
        for (qint32 i = 1; i <= py.getanz(); ++i) {
            EXPECT_NEAR(py.getxwert(i), 50, 1e-9) << i;
            EXPECT_NEAR(py.getywert(i), 50, 1e-9) << i;
        }
        double f = -1, u = -1;
        bezierflaecheumfang(b, f, u);
        EXPECT_NEAR(f, 0, 1e-12);
        EXPECT_NEAR(u, 0, 1e-12);
        const QStringList z = zeichne(b);
        const QString t = z.join(u'\n');
        EXPECT_FALSE(t.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << t.toStdString();
        EXPECT_FALSE(t.contains(QStringLiteral("inf"), Qt::CaseInsensitive)) << t.toStdString();
        // Outline, hatching and arrows all stay near the point (an arrow of
        // the default size reaches a few hundred device units).
        for (const QString& l : z.filter(QRegularExpression(QStringLiteral("^line ")))) {
            const QStringList f = l.split(u' ');
            for (int i = 1; i <= 4; ++i)
                EXPECT_NEAR(f[i].toDouble(), g(50), 1000) << l.toStdString();
        }
    }

    // A circle of radius 0: its 49 chords all lie on the centre; filled,
    // every corner is the centre.
    trace.clear();
    zeichnekreislinie(100, 60, 100, 60, 1, 1);
    const QStringList kreis = linien();
    EXPECT_LE(kreis.size(), 49);
    for (const QString& l : kreis) {
        const QStringList f = l.split(u' ');
        EXPECT_NEAR(f[1].toDouble(), g(100), 1) << l.toStdString();
        EXPECT_NEAR(f[2].toDouble(), g(60), 1) << l.toStdString();
        EXPECT_NEAR(f[3].toDouble(), g(100), 1) << l.toStdString();
        EXPECT_NEAR(f[4].toDouble(), g(60), 1) << l.toStdString();
    }
    trace.clear();
    fuellekreis(100, 60, 100, 60, 2, 1);
    for (const QString& z : trace.lines().filter(QRegularExpression(QStringLiteral("^fill ")))) {
        const QStringList f = z.split(u' ');
        for (qsizetype i = 5; i + 1 < f.size(); i += 2) {
            EXPECT_NEAR(f[i].toDouble(), g(100), 1) << z.toStdString();
            EXPECT_NEAR(f[i + 1].toDouble(), g(60), 1) << z.toStdString();
        }
    }
    EXPECT_FALSE(trace.text().contains(QStringLiteral("nan"), Qt::CaseInsensitive));

    // The corrected circle passes through the point it was drawn through:
    // with x drawn twice as large as y, from the centre (100, 60) through
    // (108, 60) the first corner is (108, 60) and the highest lies 4 above.
    trace.clear();
    zeichnekreislinie(108, 60, 100, 60, 2, 1);
    const QStringList breit = linien();
    ASSERT_EQ(breit.size(), 49);
    const QStringList erste = breit.front().split(u' ');
    EXPECT_NEAR(erste[1].toDouble(), g(108), 1);
    EXPECT_NEAR(erste[2].toDouble(), g(60), 1);
    double oben = -1e18;
    for (const QString& l : breit)
        oben = std::max(oben, l.split(u' ')[2].toDouble());
    EXPECT_NEAR(oben, g(64), 2);
}

TEST_F(KurveTastePruefKurve, ArrowsSitAtTheStartTheEndOrBothAndNeedThreePoints)
{
    // Plain form of 10 steps, open: the polygon runs from B(0.1) to P3.
    const std::array<double, 8> p = {20, 60, 120, 160, 20, 160, 160, 20};
    tbezier_mincad b = kurve(p, 2);
    b.anzahlpunkte = 10;
    b.schliessen = 6;
    b.fuellen = 6;
    b.mitumriss = 5;
    b.bezschraffieren = 0;
    b.artstrichel = 0;
    const QStringList ohne = zeichne(b);
    EXPECT_EQ(ohne.filter(QRegularExpression(QStringLiteral("^line "))).size(), 9);
    const auto [xs, ys] = kubisch(p, 0.1);

    b.artstrichel = 4;
    const QStringList anfang = dazu(zeichne(b), ohne);
    b.artstrichel = 5;
    const QStringList ende = dazu(zeichne(b), ohne);
    b.artstrichel = 6;
    const QStringList beide = dazu(zeichne(b), ohne);
    ASSERT_FALSE(anfang.isEmpty()) << "no arrow at the start";
    ASSERT_FALSE(ende.isEmpty()) << "no arrow at the end";
    EXPECT_EQ(beide.size(), anfang.size() + ende.size());
    bool spitzeanfang = false, spitzeende = false;
    for (const QString& l : anfang)
        spitzeanfang = spitzeanfang || beruehrt(l, xs, ys);
    for (const QString& l : ende)
        spitzeende = spitzeende || beruehrt(l, 160, 20);
    EXPECT_TRUE(spitzeanfang) << anfang.join(u'\n').toStdString();
    EXPECT_TRUE(spitzeende) << ende.join(u'\n').toStdString();
    for (const QString& l : anfang)
        EXPECT_FALSE(beruehrt(l, 160, 20)) << "the start arrow drawn at the end: " << l.toStdString();

    // Two steps of the plain form give two points: no arrow of any kind.
    // The smoothed form of two steps starts in P0 and has three: arrows.
    b.anzahlpunkte = 2;
    b.artstrichel = 0;
    const QStringList kurz = zeichne(b);
    for (qint32 art : {4, 5, 6}) {
        SCOPED_TRACE(art);
        b.artstrichel = art;
        EXPECT_TRUE(dazu(zeichne(b), kurz).isEmpty());
    }
    b.bezarty = 1;
    b.artstrichel = 0;
    const QStringList glatt = zeichne(b);
    b.artstrichel = 6;
    EXPECT_FALSE(dazu(zeichne(b), glatt).isEmpty());
}

TEST_F(KurveTastePruefKurve, SymbolHatchingReachesTheLastSymbolOfTheListAndNoFurther)
{
    const qint32 letzte = symbolliste().count();
    ASSERT_GE(letzte, 1);
    tbezier_mincad b = kurve({20, 40, 160, 180, 20, 180, 180, 20}, 1);
    b.schliessen = 5;
    b.fuellen = 5;
    b.bezschraffieren = 0;
    const QStringList ohne = zeichne(b);
    const qsizetype linienohne = ohne.filter(QRegularExpression(QStringLiteral("^line "))).size();
    // The symbol fill (kind 6) and the regular symbols (kind 4) are drawn
    // deterministically; the random symbols (kind 5) are only counted.
    for (quint8 art : {4, 5, 6}) {
        SCOPED_TRACE(int(art));
        b.bezschraffieren = art;
        b.symbolnr = letzte;
        const QStringList mit = zeichne(b);
        EXPECT_GT(mit.filter(QRegularExpression(QStringLiteral("^line "))).size(), linienohne)
            << "the last symbol of the list is not drawn";
        b.symbolnr = letzte + 1;
        const QStringList hinter = zeichne(b);
        EXPECT_EQ(hinter.filter(QRegularExpression(QStringLiteral("^line "))).size(), linienohne);
        EXPECT_EQ(hinter.filter(QRegularExpression(QStringLiteral("^fill "))).size(), 1) << "still filled";
    }
}

TEST_F(KurveTastePruefKurve, AfterADashedOrLetterHatchedCurveTheNextLineIsPlainAndTheTextSettingsAreBack)
{
    auto geradeLinien = [&] {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_linie_);
        *o.linie = cadtest::linie(20, 100, 180, 100, 0);
        trace.clear();
        o.zeichne(1, 1, 1);
        return linien().size();
    };
    ASSERT_EQ(geradeLinien(), 1);
    tbezier_mincad b = kurve({20, 40, 160, 180, 20, 180, 180, 20}, 1);
    b.schliessen = 5;
    for (qint32 art : {1, 2, 3}) {
        SCOPED_TRACE(art);
        b.artstrichel = art;
        b.strichellaenge = 2;
        const qsizetype stuecke = zeichne(b).filter(QRegularExpression(QStringLiteral("^line "))).size();
        EXPECT_GT(stuecke, qsizetype(b.anzahlpunkte) + 1) << "the outline is not dashed";
        EXPECT_EQ(geradeLinien(), 1) << "the dash of the curve stayed on";
    }
    // Letters and random letters as hatching: direction and size are the
    // curve's only while it hatches.
    b.artstrichel = 0;
    b.mychar = u'x';
    b.rmag = 3;
    b.bezschraffieren = 0;
    const qsizetype ohne = zeichne(b).size();
    for (quint8 art : {2, 3}) {
        SCOPED_TRACE(int(art));
        ctrmag(17);
        textrichtung = 0;
        aktzeichensatz = 1;
        const double groesse = zeichenvergroesserung;
        b.bezschraffieren = art;
        const QStringList z = zeichne(b);
        EXPECT_GT(z.size(), ohne) << "nothing hatched";
        EXPECT_EQ(textrichtung, 0);
        EXPECT_EQ(zeichenvergroesserung, groesse);
        EXPECT_EQ(aktzeichensatz, 1);
        EXPECT_EQ(geradeLinien(), 1);
    }
}

// ---------------------------------------------------------------------------
// Coordinate dialogs
// ---------------------------------------------------------------------------

namespace
{

class KurveTastePruefDialog : public DialogTest
{
  protected:
    tobjekt_mincad& polygon(int n)
    {
        tpolygon_mincad p;
        for (int i = 1; i <= n; ++i)
            p.pyg.add(i, 100 + i);
        return *liste.get(liste.addpolygon(p));
    }
    tobjekt_mincad& kurvenobjekt(std::array<double, 8> xy)
    {
        tbezier_mincad b;
        b.xy = xy;
        return *liste.get(liste.addbezier(b));
    }
    static std::vector<std::pair<double, double>> punkte(const tobjekt_mincad& o)
    {
        std::vector<std::pair<double, double>> v;
        for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
            v.emplace_back(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i));
        return v;
    }
    /// The first and last row number a polygon page shows.
    static std::pair<int, int> seite(TemplateDialog& d, int anzahl)
    {
        int erster = 0, letzter = 0;
        for (int n = 1; n <= anzahl; ++n)
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Text && d.text(id).trimmed() == QString::number(n)) {
                    if (!erster)
                        erster = n;
                    letzter = n;
                }
        return {erster, letzter};
    }
    /// The edit `versatz` controls after the label `label`.
    static int edit(TemplateDialog& d, const QString& label, int versatz = 1)
    {
        return antwort::steuerung(d, label) + versatz;
    }

    TObjektliste liste;
};

/// A responder for the next dialog: `tun` acts on it, then it is ended by
/// `knopf` (a caption) or by Escape when `knopf` is empty.
void imnaechsten(const QString& titel, std::function<void(TemplateDialog&)> tun, const QString& knopf)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "expected " << titel.toStdString() << ", shown: " << r.title.toStdString() << " / "
                          << r.text.toStdString();
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), titel);
        if (tun)
            tun(d);
        if (d.isEnded())
            return 0;
        if (knopf.isEmpty()) {
            d.pressEscape();
        } else {
            EXPECT_TRUE(d.click(antwort::steuerung(d, knopf))) << knopf.toStdString();
        }
        EXPECT_TRUE(d.isEnded()) << "the dialog stayed open";
        return 0;
    });
}

/// Types the expression into the edit, presses `knopf`: the dialog stays
/// open and the edit shows the value; a box on the way is recorded.
void ausdruck(TemplateDialog& d, int edit, const QString& text, double wert, const QString& knopf)
{
    EXPECT_TRUE(d.typeText(edit, text));
    d.click(antwort::steuerung(d, knopf));
    EXPECT_FALSE(d.isEnded()) << text.toStdString() << " was taken without being shown";
    if (d.isEnded())
        return;
    bool zahl = false;
    const double gezeigt = d.text(edit).trimmed().toDouble(&zahl);
    EXPECT_TRUE(zahl) << "the edit shows " << d.text(edit).toStdString();
    EXPECT_NEAR(gezeigt, wert, 1e-9) << text.toStdString();
}

} // namespace

TEST_F(KurveTastePruefDialog, TypedExpressionsAreShownAsTheirValueAndTakenOnTheNextPress)
{
    QStringList meldungen;
    const QString m = QStringLiteral("[m]");

    // Polar: the radius 3 * 4 at the shown angle of the line (0, 0)-(6, 8).
    double x1 = 0, y1 = 0, x2 = 6, y2 = 8;
    imnaechsten(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& d) {
        ausdruck(d, edit(d, QStringLiteral("Radius [m]")), QStringLiteral("3*4"), 12, QStringLiteral("&OK"));
    }, QStringLiteral("&OK"));
    antwort::meldung(meldungen, 1);
    EXPECT_TRUE(polarkoordinateneingeben(x1, y1, x2, y2, m));
    EXPECT_NEAR(x2, 7.2, 1e-3);
    EXPECT_NEAR(y2, 9.6, 1e-3);
    platform::clearResponders();

    // Delta: dx = 10 / 4 from the start typed as 1 + 1.
    x1 = 0, y1 = 0, x2 = 1, y2 = 1;
    imnaechsten(QStringLiteral("Delta Koordinaten"), [](TemplateDialog& d) {
        ausdruck(d, edit(d, QStringLiteral("dx [m]:")), QStringLiteral("10/4"), 2.5, QStringLiteral("&OK"));
        ausdruck(d, edit(d, QStringLiteral("x [m]:")), QStringLiteral("1+1"), 2, QStringLiteral("&OK"));
    }, QStringLiteral("&OK"));
    antwort::meldung(meldungen, 1);
    EXPECT_TRUE(deltakoordinateneingeben(x1, y1, x2, y2, m));
    EXPECT_DOUBLE_EQ(x1, 2);
    EXPECT_DOUBLE_EQ(x2, 4.5);
    EXPECT_DOUBLE_EQ(y2, 1);
    platform::clearResponders();

    // Bezier: point 2's y as (2 + 3) * -1.5.
    tobjekt_mincad& k = kurvenobjekt({0, 5, 15, 20, 0, 10, 10, 0});
    imnaechsten(QStringLiteral("Koordinaten Bezierspline"), [](TemplateDialog& d) {
        ausdruck(d, edit(d, QStringLiteral("2"), 2), QStringLiteral("(2+3)*-1.5"), -7.5, QStringLiteral("&OK"));
    }, QStringLiteral("&OK"));
    antwort::meldung(meldungen, 1);
    EXPECT_TRUE(bezierkoordinateneingeben(k, m, m));
    EXPECT_EQ(k.bezier->xy, (std::array<double, 8>{0, 5, 15, 20, 0, -7.5, 10, 0}));
    platform::clearResponders();

    // Polygon: "&vor" shows the value first and pages on the next press;
    // OK on the second page keeps it.
    tobjekt_mincad& p = polygon(13);
    std::vector<std::pair<int, int>> seiten;
    imnaechsten(QStringLiteral("Koordinaten Polygon"), [&](TemplateDialog& d) {
        seiten.push_back(seite(d, 13));
        ausdruck(d, edit(d, QStringLiteral("1")), QStringLiteral("-(1+2)"), -3, QStringLiteral("&vor"));
        seiten.push_back(seite(d, 13));
    }, QStringLiteral("&vor"));
    imnaechsten(QStringLiteral("Koordinaten Polygon"), [&](TemplateDialog& d) { seiten.push_back(seite(d, 13)); },
                QStringLiteral("&OK"));
    antwort::meldung(meldungen, 1);
    EXPECT_TRUE(polygonkoordinateneingeben(p, m, m));
    EXPECT_EQ(seiten, (std::vector<std::pair<int, int>>{{1, 12}, {1, 12}, {2, 13}}));
    EXPECT_EQ(p.polyg->pyg.getxwert(1), -3);
    EXPECT_EQ(p.polyg->pyg.getywert(1), 101);
    platform::clearResponders();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'|').toStdString();
}

TEST_F(KurveTastePruefDialog, TheCloseBoxLeavesEveryValueOfEveryDialog)
{
    const QString m = QStringLiteral("[m]");
    double x1 = 1, y1 = 2, x2 = 4, y2 = 6;
    imnaechsten(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& d) {
        d.typeText(edit(d, QStringLiteral("Radius [m]")), QStringLiteral("50"));
        d.typeText(edit(d, QStringLiteral("x [m]:")), QStringLiteral("-9"));
    }, QString());
    EXPECT_FALSE(polarkoordinateneingeben(x1, y1, x2, y2, m));
    imnaechsten(QStringLiteral("Delta Koordinaten"), [](TemplateDialog& d) {
        d.typeText(edit(d, QStringLiteral("dy [m]:")), QStringLiteral("50"));
    }, QString());
    EXPECT_FALSE(deltakoordinateneingeben(x1, y1, x2, y2, m));
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{1, 2, 4, 6}));

    tobjekt_mincad& k = kurvenobjekt({0, 5, 15, 20, 0, 10, 10, 0});
    imnaechsten(QStringLiteral("Koordinaten Bezierspline"), [](TemplateDialog& d) {
        d.typeText(edit(d, QStringLiteral("4"), 1), QStringLiteral("99"));
    }, QString());
    EXPECT_FALSE(bezierkoordinateneingeben(k, m, m));
    EXPECT_EQ(k.bezier->xy, (std::array<double, 8>{0, 5, 15, 20, 0, 10, 10, 0}));

    // Closed on the second page after edits on both.
    tobjekt_mincad& p = polygon(20);
    const auto vorher = punkte(p);
    imnaechsten(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        d.typeText(edit(d, QStringLiteral("3")), QStringLiteral("-3"));
    }, QStringLiteral("&vor"));
    imnaechsten(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        d.typeText(edit(d, QStringLiteral("20"), 2), QStringLiteral("-20"));
    }, QString());
    EXPECT_FALSE(polygonkoordinateneingeben(p, m, m));
    EXPECT_EQ(punkte(p), vorher);
}

TEST_F(KurveTastePruefDialog, PolarValuesOfALineDownToTheLeftAndAnEndPointStraightDown)
{
    // (0, 0)-(-3, -4): the angle is that of atan2, -126.870 degrees.
    double x1 = 0, y1 = 0, x2 = -3, y2 = -4;
    imnaechsten(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Radius [m]")), QStringLiteral("5.000"));
        EXPECT_EQ(feld(d, QStringLiteral("Winkel [°]:")), QStringLiteral("-126.870"));
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("0.000"));
        EXPECT_EQ(feld(d, QStringLiteral("y [m]:")), QStringLiteral("0.000"));
        // A new start and two units straight down from it.
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("-1"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("2"));
        eingeben(d, QStringLiteral("Radius [m]"), QStringLiteral("2"));
        eingeben(d, QStringLiteral("Winkel [°]:"), QStringLiteral("-90"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(polarkoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
    EXPECT_EQ(x1, -1);
    EXPECT_EQ(y1, 2);
    EXPECT_NEAR(x2, -1, 1e-12);
    EXPECT_NEAR(y2, 0, 1e-12);
    // The delta dialog of that line: dx 0, dy -2 with four decimals.
    imnaechsten(QStringLiteral("Delta Koordinaten"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("dx [m]:")), QStringLiteral("0.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("dy [m]:")), QStringLiteral("-2.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("-1.0000"));
    }, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(deltakoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
}

TEST_F(KurveTastePruefDialog, PagesOfTwentyFourPointsAndOfASinglePoint)
{
    // 24 points: forward shows 13..24 and stays there (its start is held
    // at the last point, 24); back from there starts twelve before that
    // (12..23), then 1..12.
    tobjekt_mincad& p = polygon(24);
    std::vector<std::pair<int, int>> seiten;
    for (const char* k : {"&vor", "&vor", "&vor", "&zurück", "&zurück", "&OK"})
        imnaechsten(QStringLiteral("Koordinaten Polygon"),
                    [&](TemplateDialog& d) { seiten.push_back(seite(d, 24)); }, QString::fromUtf8(k));
    EXPECT_TRUE(polygonkoordinateneingeben(p, QStringLiteral("[m]"), QStringLiteral("[m]")));
    EXPECT_EQ(seiten, (std::vector<std::pair<int, int>>{{1, 12}, {13, 24}, {13, 24}, {13, 24}, {12, 23}, {1, 12}}));

    // One point: one row, no page buttons; its value is taken.
    tobjekt_mincad& eins = polygon(1);
    imnaechsten(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        EXPECT_EQ(seite(d, 1), (std::pair<int, int>{1, 1}));
        for (int id : d.ids()) {
            EXPECT_NE(d.text(id).trimmed(), QStringLiteral("&vor"));
            EXPECT_NE(d.text(id).trimmed(), QStringLiteral("&zurück"));
        }
        d.typeText(edit(d, QStringLiteral("1"), 2), QStringLiteral("-0.5"));
    }, QStringLiteral("&OK"));
    EXPECT_TRUE(polygonkoordinateneingeben(eins, QStringLiteral("[m]"), QStringLiteral("[m]")));
    EXPECT_EQ(punkte(eins), (std::vector<std::pair<double, double>>{{1, -0.5}}));
}

// ---------------------------------------------------------------------------
// Keys and the right-button release of the drawing editor
// ---------------------------------------------------------------------------

namespace
{

using fenstermaus::M;

class KurveTastePruefTasten : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        vorher = {zeichenebene, auswahlebene, mincadversion};
        abbilden();
        e = mincad;
        neuzeichnungen = 0;
        // The program's own repaint stays; the repaints are counted.
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
        platform::clipboardSetText(QString());
    }
    void TearDown() override
    {
        zeichenebene = vorher[0];
        auswahlebene = vorher[1];
        mincadversion = vorher[2];
        FensterMausTest::TearDown();
    }

    static void taste(int vk) { hclientfenster->sendKeyDown(vk); }
    /// The key pressed while the modifiers are held.
    static void mit(std::initializer_list<int> halten, int vk)
    {
        for (int h : halten)
            platform::keyState().set(h, true);
        taste(vk);
        for (int h : halten)
            platform::keyState().set(h, false);
    }
    /// The drawing point under the mouse cursor, where the keys act (the
    /// cursor is the screen's, wherever it stands).
    std::pair<double, double> zeiger() const
    {
        abbilden();
        int cx = 0, cy = 0;
        hclientfenster->cursorPos(cx, cy);
        return {e->pixelzurealx(cx), e->pixelzurealy(cy)};
    }

    qint32 sichtbar() const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            n += objekt(i).geloescht ? 0 : 1;
        return n;
    }
    static std::vector<std::pair<double, double>> ecken(const tobjekt_mincad& o)
    {
        std::vector<std::pair<double, double>> v;
        for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
            v.emplace_back(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i));
        return v;
    }
    static std::vector<double> strecke(const tobjekt_mincad& o)
    {
        return {o.linie->x1, o.linie->y1, o.linie->x2, o.linie->y2};
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 3> vorher{};
};

} // namespace

TEST_F(KurveTastePruefTasten, OnlyTheLeftShiftIsTheDrawingShift)
{
    ASSERT_EQ(mincadversion, 3);
    const qint32 a = linie(20, 100, 80, 100);
    const qint32 b = linie(20, 150, 80, 150);

    // Right Shift + Delete deletes the selection like Delete alone: nothing
    // goes to the clipboard, so a paste afterwards brings nothing.
    auswaehlen({a});
    mit({platform::VK_RSHIFT}, platform::VK_DELETE);
    EXPECT_TRUE(objekt(a).geloescht);
    mit({platform::VK_CONTROL}, 'V');
    EXPECT_EQ(e->CObjektliste.count(), 2) << "right Shift + Delete cut the line";

    // Left Shift + Delete cuts; right Shift + Insert pastes nothing, left
    // Shift + Insert pastes the line.
    auswaehlen({b});
    mit({platform::VK_LSHIFT}, platform::VK_DELETE);
    EXPECT_TRUE(objekt(b).geloescht);
    EXPECT_EQ(sichtbar(), 0);
    mit({platform::VK_RSHIFT}, platform::VK_INSERT);
    EXPECT_EQ(sichtbar(), 0) << "right Shift + Insert pasted";
    mit({platform::VK_LSHIFT}, platform::VK_INSERT);
    ASSERT_EQ(sichtbar(), 1);
    const qint32 neu = e->CObjektliste.count() - 1;
    EXPECT_NEAR(objekt(neu).linie->x2 - objekt(neu).linie->x1, 60, 1e-9);

    // Right Shift + Alt + Backspace undoes (the paste); left Shift + Alt +
    // Backspace redoes it.
    mit({platform::VK_RSHIFT, platform::VK_MENU}, platform::VK_BACK);
    EXPECT_EQ(sichtbar(), 0) << "right Shift + Alt + Backspace did not undo the paste";
    mit({platform::VK_LSHIFT, platform::VK_MENU}, platform::VK_BACK);
    EXPECT_EQ(sichtbar(), 1);

    // Right Shift + F11 steps the drawing layer, not the selection layer.
    e->ebenengekoppelt = false;
    e->aktu_zeichenebene = 3;
    e->aktu_auswahlebene = 5;
    mit({platform::VK_RSHIFT}, 122);
    EXPECT_EQ(e->aktu_zeichenebene, 4);
    EXPECT_EQ(e->aktu_auswahlebene, 5);
    mit({platform::VK_LSHIFT}, 122);
    EXPECT_EQ(e->aktu_zeichenebene, 4);
    EXPECT_EQ(e->aktu_auswahlebene, 6);
}

TEST_F(KurveTastePruefTasten, WithoutLayersEitherShiftIsTheDrawingShift)
{
    mincadversion = 1;
    const qint32 a = linie(20, 100, 80, 100);
    auswaehlen({a});
    mit({platform::VK_RSHIFT}, platform::VK_DELETE);
    EXPECT_TRUE(objekt(a).geloescht);
    mit({platform::VK_RSHIFT}, platform::VK_INSERT);
    EXPECT_EQ(sichtbar(), 1) << "the right Shift did not cut and paste";
    mit({platform::VK_RSHIFT, platform::VK_MENU}, platform::VK_BACK);
    EXPECT_EQ(sichtbar(), 1) << "right Shift + Alt + Backspace undid instead of redoing";
}

TEST_F(KurveTastePruefTasten, WithCtrlHeldOnlyTheClipboardKeysAct)
{
    knopf(110);
    const auto [x, y] = zeiger();
    const qint32 a = linie(x - 30, y, x + 30, y);
    // Ctrl + Delete over the line with nothing selected: a cut of nothing,
    // the line under the cursor stays.
    mit({platform::VK_CONTROL}, platform::VK_DELETE);
    EXPECT_FALSE(objekt(a).geloescht) << "Ctrl + Delete deleted the line under the cursor";
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // Delete alone takes it; Ctrl + Alt + Backspace does not undo that,
    // Alt + Backspace does.
    taste(platform::VK_DELETE);
    ASSERT_TRUE(objekt(a).geloescht);
    mit({platform::VK_CONTROL, platform::VK_MENU}, platform::VK_BACK);
    EXPECT_TRUE(objekt(a).geloescht) << "Ctrl + Alt + Backspace undid";
    mit({platform::VK_MENU}, platform::VK_BACK);
    EXPECT_FALSE(objekt(a).geloescht);

    // Ctrl + Shift + Insert copies the selection and pastes nothing; Shift +
    // Insert then pastes what was copied.
    auswaehlen({a});
    mit({platform::VK_CONTROL, platform::VK_LSHIFT}, platform::VK_INSERT);
    EXPECT_EQ(sichtbar(), 1) << "Ctrl + Shift + Insert pasted";
    mit({platform::VK_LSHIFT}, platform::VK_INSERT);
    EXPECT_EQ(sichtbar(), 2) << "nothing was copied";
    // Ctrl + Shift + Delete cuts (Ctrl first): the selection goes and comes
    // back by Ctrl + V.
    const qint32 n = e->CObjektliste.count();
    auswaehlen({a});
    mit({platform::VK_CONTROL, platform::VK_LSHIFT}, platform::VK_DELETE);
    EXPECT_TRUE(objekt(a).geloescht);
    mit({platform::VK_CONTROL}, 'V');
    EXPECT_EQ(e->CObjektliste.count(), n + 1);
    EXPECT_EQ(sichtbar(), 2);
}

TEST_F(KurveTastePruefTasten, VertexKeysOnTheChosenObject)
{
    // The first vertex of the triangle lies under the cursor.
    const auto [x, y] = zeiger();
    const qint32 dreieck = [&, x = x, y = y] {
        tpolygon_mincad p;
        initpolygon(p);
        for (auto [px_, py_] : {std::pair{x, y}, {x + 80, y}, {x + 40, y + 60}})
            p.pyg.add(px_, py_);
        return e->CObjektliste.addpolygon(p);
    }();
    const auto vorher = ecken(objekt(dreieck));
    knopf(102);
    klick(x + 40, y);
    ASSERT_EQ(e->KNobjektnr, dreieck + 1);
    // Insert over the first vertex: the new one lies halfway between the
    // last and the first and comes before the first.
    taste(platform::VK_INSERT);
    const auto nachher = ecken(objekt(dreieck));
    ASSERT_EQ(nachher.size(), 4u);
    EXPECT_NEAR(nachher[0].first, x + 20, 1e-9);
    EXPECT_NEAR(nachher[0].second, y + 30, 1e-9);
    EXPECT_EQ(std::vector(nachher.begin() + 1, nachher.end()), vorher);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    mit({platform::VK_MENU}, platform::VK_BACK);
    EXPECT_EQ(ecken(objekt(dreieck)), vorher);
    mit({platform::VK_LSHIFT, platform::VK_MENU}, platform::VK_BACK);
    EXPECT_EQ(ecken(objekt(dreieck)), nachher);

    // A chosen line whose end lies under the cursor: the vertex is found,
    // but a line can neither lose nor gain one; nothing changes and no step
    // is kept.
    const qint32 l = linie(x, y, x, y - 60);
    knopf(102);
    klick(x, y - 30);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    const qint32 schritte = e->CUndoliste.count();
    taste(platform::VK_DELETE);
    taste(platform::VK_INSERT);
    EXPECT_FALSE(objekt(l).geloescht);
    EXPECT_EQ(strecke(objekt(l)), (std::vector<double>{x, y, x, y - 60}));
    EXPECT_EQ(ecken(objekt(dreieck)), nachher);
    EXPECT_EQ(e->CUndoliste.count(), schritte);
}

TEST_F(KurveTastePruefTasten, KeysOfAHiddenEditorDoNothing)
{
    knopf(110);
    const auto [x, y] = zeiger();
    const qint32 a = linie(x - 30, y, x + 30, y);
    e->aktu_zeichenebene = 3;
    e->hide();
    ASSERT_FALSE(e->aktiv());
    EXPECT_FALSE(e->tastedrueck(platform::VK_DELETE));
    EXPECT_FALSE(e->tastedrueck(122));
    {
        const Taste strg(platform::VK_CONTROL);
        EXPECT_FALSE(e->tastedrueck('A'));
    }
    EXPECT_FALSE(objekt(a).geloescht);
    EXPECT_EQ(objekt(a).janein, 0);
    EXPECT_EQ(e->aktu_zeichenebene, 3);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_FALSE(e->rechtsoben(fenstermaus::px(50), fenstermaus::py(100)));
}

TEST_F(KurveTastePruefTasten, RightReleaseRepaintsTheWindowAfterAPictureEvenWhenNotAlwaysRebuilding)
{
    e->bildimmerneuaufbauen = 6;
    const QString datei = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    tbittmap quelle(QStringLiteral("*"));
    quelle.setzedateiname(datei);
    ASSERT_TRUE(quelle.ladedatei(datei, 1, 100));
    quelle.rx = 40;
    quelle.ry = 80;
    quelle.rb = 40;
    quelle.rh = 40;
    const qint32 bild = e->CObjektliste.addbitmapmit(quelle);

    // The picture dragged by 10 to the right and 10 down: the release
    // repaints the whole window.
    knopf(123);
    maus(M::RightDown, 60, 60);
    maus(M::Move, 65, 55);
    maus(M::Move, 70, 50);
    const int vorher = neuzeichnungen;
    maus(M::RightUp, 70, 50);
    EXPECT_GT(neuzeichnungen, vorher) << "the dragged picture was not repainted";
    EXPECT_DOUBLE_EQ(objekt(bild).bittmapp->getrx(), 50);
    EXPECT_DOUBLE_EQ(objekt(bild).bittmapp->getry(), 70);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_DOUBLE_EQ(objekt(bild).bittmapp->getrx(), 40);
    EXPECT_DOUBLE_EQ(objekt(bild).bittmapp->getry(), 80);

    // A line dragged the same way lands where it was dropped either way;
    // with "always rebuild" on the window is repainted.
    knopf(110);
    const qint32 l = linie(120, 100, 180, 100);
    for (qint32 neu : {6, 5}) {
        SCOPED_TRACE(neu);
        e->bildimmerneuaufbauen = neu;
        const double y = objekt(l).linie->y1;
        maus(M::RightDown, 150, y);
        maus(M::Move, 150, y + 10);
        maus(M::Move, 150, y + 20);
        const int davor = neuzeichnungen;
        maus(M::RightUp, 150, y + 20);
        if (neu == 5) {
            EXPECT_GT(neuzeichnungen, davor);
        }
        EXPECT_EQ(strecke(objekt(l)), (std::vector<double>{120, y + 20, 180, y + 20}));
    }
    // Each drag is one step.
    knopf(108);
    EXPECT_EQ(strecke(objekt(l)), (std::vector<double>{120, 120, 180, 120}));
    knopf(108);
    EXPECT_EQ(strecke(objekt(l)), (std::vector<double>{120, 100, 180, 100}));
}

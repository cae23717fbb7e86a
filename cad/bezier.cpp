// Bezier curves and circles.
#include "cad/bezier.h"

#include "cad/objektliste.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{
// The shared work array: x values in row 0, y values in row 1.
std::array<std::array<double, kBezierStuetzwerte>, 2> bezierstuetzpunkte{};
// Step of circles: 2 pi / 49.
const double kKreisschritt = 2 * M_PI / 49.0;
// Tolerance of the curve through the points, drawing units.
constexpr double kBezierToleranz = 5.0;

// Evaluates one coordinate in Bernstein form. The four weights add up to 1 for any t, so t = 0
// gives a and t = 1 gives d exactly; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
double kubisch(double a, double b, double c, double d, double t)
{
    const double u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}
} // namespace

// The eight numbers in b.xy are four x values followed by four y values, so each coordinate is
// evaluated on its own half with the same t.
void bezierpunkt(const tbezier_mincad& b, double t, double& x, double& y)
{
    x = kubisch(b.xy[0], b.xy[1], b.xy[2], b.xy[3], t);
    y = kubisch(b.xy[4], b.xy[5], b.xy[6], b.xy[7], t);
}

// Treats the points as control points of a uniform cubic B-spline and writes the equivalent Bezier
// chain. Segment k owns entries 3k to 3k + 3 and shares its end entries with its neighbours. The
// curve starts at p[0] and ends at p[n] but in general only passes near the interior points: for
// 0, 6, 6, 0 the row becomes 0, 2, 4, 5, 6, 6, 5, 4, 2, 0.
bool bsplinezubezier(const double* px, const double* py, int n)
{
    if (n <= 1 || n > kMaxBezierPunkte)
        return false;
    for (int k = 0; k < 2; ++k) {
        const double* p = k == 0 ? px : py;
        auto& c = bezierstuetzpunkte[size_t(k)];
        c[0] = p[0];
        c[size_t(3 * n)] = p[n];
        for (int j = 1; j < n; ++j) {
            c[size_t(3 * j - 2)] = (2 * p[j - 1] + p[j]) / 3;
            // The joint is the midpoint of its two neighbouring handles, (p[j-1] + 2p[j]) / 3 and
            // (2p[j] + p[j+1]) / 3, which keeps the curve smooth where two segments meet.
            c[size_t(3 * j)] = (p[j - 1] + 4 * p[j] + p[j + 1]) / 6;
            c[size_t(3 * j + 2)] = (2 * p[j + 1] + p[j]) / 3;
        }
        // The loop writes entries 3j - 2, 3j and 3j + 2 only, so the second handle of the first
        // segment and the first handle of the last one are still unset and are filled here.
        c[2] = (p[0] + 2 * p[1]) / 3;
        c[size_t(3 * n - 2)] = (2 * p[n - 1] + p[n]) / 3;
    }
    return true;
}

// Starts from the smoothed chain and repeatedly shifts it until each interior joint lies within
// toleranz of its point, measured separately in x and y. A tolerance near the rounding error of a
// double is refused before the work array is touched.
bool bezierinterpolieren(const double* px, const double* py, int n, double toleranz)
{
    if (toleranz < 128 * 1e-16 || !bsplinezubezier(px, py, n))
        return false;
    // Each pass pulls the curve towards the interior points; it converges
    // geometrically, so a bounded number of passes is plenty.
    for (int durchgang = 0; durchgang < 10000; ++durchgang) {
        bool konvergiert = true;
        for (int k = 0; k < 2; ++k) {
            const double* p = k == 0 ? px : py;
            auto& c = bezierstuetzpunkte[size_t(k)];
            for (int j = 1; j < n; ++j) {
                // The weights 1/4, 1/2, 1, 1, 1, 1/2, 1/4 are what the chain does when the
                // B-spline control point j moves by 1.5 d: the joint moves 4/6 of that, which is
                // d, and the neighbouring joints 1/6, which is d / 4. Changing one weight alone
                // would break the smooth joints.
                const double d = p[j] - c[size_t(3 * j)];
                // The first and last entries are the fixed ends of the curve, so the corrections
                // next to them leave them out.
                if (j > 1)
                    c[size_t(3 * j - 3)] += d / 4;
                c[size_t(3 * j - 2)] += d / 2;
                c[size_t(3 * j - 1)] += d;
                c[size_t(3 * j)] += d;
                c[size_t(3 * j + 1)] += d;
                c[size_t(3 * j + 2)] += d / 2;
                if (j < n - 1)
                    c[size_t(3 * j + 3)] += d / 4;
            }
            // Checked in a loop of its own because correcting joint j + 1 shifts joint j again by
            // a quarter; only after the whole sweep are the distances final.
            for (int j = 1; j < n; ++j)
                if (std::abs(p[j] - c[size_t(3 * j)]) > toleranz)
                    konvergiert = false;
        }
        if (konvergiert)
            return true;
    }
    return true;
}

// Needs a chain of n segments already in the work array. With n = 3 and t = 0.5, n * t is 1.5, so
// segment 1 is evaluated at u = 0.5 from entries 3 to 6. The limit of 200 segments matches the
// array, whose last index is 600.
bool bezierkurvenpunkt(int n, double t, double& x, double& y)
{
    if (n < 1 || n > 200)
        return false;
    t = std::clamp(t, 1e-7, 0.9999999);
    const int k = std::min(int(n * t), n - 1);
    const double u = n * t - k;
    // The global parameter runs over n segments.
    const auto& cx = bezierstuetzpunkte[0];
    const auto& cy = bezierstuetzpunkte[1];
    const size_t i = size_t(3 * k);
    x = kubisch(cx[i], cx[i + 1], cx[i + 2], cx[i + 3], u);
    y = kubisch(cy[i], cy[i + 1], cy[i + 2], cy[i + 3], u);
    return true;
}

namespace
{
// Four points mean n = 3. Form 0 is pulled through its points, the other form sent here stays
// smoothed; both callers handle bezarty 2 and above themselves.
bool umwandeln(const tbezier_mincad& b)
{
    const double* px = b.xy.data();
    const double* py = b.xy.data() + 4;
    if (b.bezarty == 0)
        return bezierinterpolieren(px, py, 3, kBezierToleranz);
    return bsplinezubezier(px, py, 3);
}
} // namespace

// Forms below 2 are converted again on each call; bezierpolygon converts once and then evaluates
// many parameters.
bool bezierpunktbeiparameter(const tbezier_mincad& b, double t, double& x, double& y)
{
    if (b.bezarty >= 2) {
        bezierpunkt(b, t, x, y);
        return true;
    }
    if (!umwandeln(b))
        return false;
    return bezierkurvenpunkt(3, t, x, y);
}

bool bezierpolygon(const tbezier_mincad& b, tschraff& py)
{
    py.init();
    // One place is held back because the converted forms add n + 1 points, counting both ends.
    const qint32 n = std::clamp(b.anzahlpunkte, 1, kMaxPolygonPoints - 1);
    if (b.bezarty >= 2) {
        // The plain form starts at t = 1/n and gives n points: with n = 4 they lie at 0.25, 0.5,
        // 0.75 and 1.
        for (qint32 i = 1; i <= n; ++i) {
            double x = 0, y = 0;
            bezierpunkt(b, std::min(double(i) / n, 1.0), x, y);
            py.add(x, y);
        }
        return true;
    }
    if (!umwandeln(b))
        return false;
    for (qint32 i = 0; i <= n; ++i) {
        double x = 0, y = 0;
        bezierkurvenpunkt(3, std::min(double(i) / n, 1.0), x, y);
        py.add(x, y);
    }
    return true;
}

void bezierflaecheumfang(const tbezier_mincad& b, double& flaeche, double& umfang)
{
    tschraff py;
    // Set before the conversion so that a failed one reports 0 for both.
    flaeche = 0;
    umfang = 0;
    if (!bezierpolygon(b, py))
        return;
    flaeche = py.calcflaeche();
    umfang = py.calcumfang(b.schliessen == 5);
}

void schraffiereflaeche(tschraff& py, quint8 art, const tschraffstrichelung& stil, QChar zeichen, float rmag,
                        qint32 symbolnr, const rstifttype_ext& stift)
{
    setzestiftdirekt(stift.r, stift.g, stift.b, stift.penwidth);
    const TSymbolliste& symbole = symbolliste();
    // symbolnr counts from 1 while the list counts from 0. A number outside the list gives a null
    // pointer, and kinds 4 to 6 then draw nothing.
    const tschraffsymbol* sym =
        (symbolnr >= 1 && symbolnr <= symbole.count()) ? &symbole.get(symbolnr - 1).sym : nullptr;
    // Symbols are drawn whole along their rows; the polygon clips them.
    py.setzeclippen(art >= 4);
    switch (art) {
    case 1:
        py.schraffierenmitstrichel(stil);
        break;
    case 2:
    case 3: {
        // Text angle and size are global drawing state. The old size is kept and put back after
        // hatching, while the angle goes back to 0.
        const double alt = holectrmag();
        ctrori(stil.neig);
        ctrmag(rmag * 10);
        if (art == 2)
            py.charschraffieren(zeichen, 0, stil.abstd, stil.abstd, 0);
        else
            py.charzufallsschraffieren(zeichen, stil.abstd, rmag * 10);
        ctrori(0);
        ctrmag(alt);
        break;
    }
    case 4:
        if (sym)
            py.symbolschraffieren(*sym, rmag, stil.neig, stil.abstd, stil.abstd, 0);
        break;
    case 5:
        if (sym)
            py.symbolzufallsschraffieren(*sym, rmag, stil.abstd);
        break;
    case 6:
        if (sym)
            py.symbolfuellen(*sym, rmag, stil.neig);
        break;
    default:
        break;
    }
    // Each case leaves the switch with break rather than return so that clipping is switched off
    // again for later drawing with this polygon.
    py.setzeclippen(false);
}

void zeichnebezier(const tbezier_mincad& b, bool nurumriss)
{
    tschraff py;
    if (!bezierpolygon(b, py))
        return;
    auto umriss = [&] {
        if (b.schliessen == 6)
            py.umrahmen_ohne_1();
        else
            py.umrahmen();
    };
    // Leaves before any pen is set, which is why the outline keeps the caller's pen.
    if (nurumriss) {
        umriss();
        return;
    }
    if (b.fuellen == 5)
        py.farbfuellen(b.fuellfarbe);
    schraffiereflaeche(py, b.bezschraffieren, b.schraffstrichelung, b.mychar, b.rmag, b.symbolnr,
                       b.myschraffstift);
    // artstrichel serves two purposes: 1 to 3 choose a dash pattern for the outline, 4 to 6 choose
    // arrowheads, handled further down.
    const bool gestrichelt = b.artstrichel >= 1 && b.artstrichel <= 3;
    if (b.mitumriss == 5) {
        if (gestrichelt)
            setstrichelung(b.artstrichel, b.strichellaenge);
        setzestiftdirekt(b.myumrisstift.r, b.myumrisstift.g, b.myumrisstift.b, b.myumrisstift.penwidth);
        umriss();
        // Resets the global dash pattern so that the arrows and later objects do not inherit it.
        if (gestrichelt)
            setstrichelung(0, 2.0);
    }
    const qint32 n = py.getanz();
    if (b.artstrichel >= 4 && b.artstrichel <= 6 && n > 2) {
        double mx = 0, my = 0;
        holemassstab(mx, my);
        const double s = b.strichellaenge * my / 1000;
        const rstifttype_ext& u = b.myumrisstift;
        // 4 puts an arrow at the start, 5 at the end and 6 at both. Each is drawn from the
        // neighbouring point towards the end point, so it follows the direction of the curve
        // there.
        if (b.artstrichel != 5) {
            positn(py.getxwert(2), py.getywert(2));
            joinpfeil(true, true, u.r, py.getxwert(1), py.getywert(1), s, 0.5, u.g, u.b, false);
        }
        if (b.artstrichel != 4) {
            positn(py.getxwert(n - 1), py.getywert(n - 1));
            joinpfeil(true, true, u.r, py.getxwert(n), py.getywert(n), s, 0.5, u.g, u.b, false);
        }
    }
}

// The x distance is scaled by my / mx into y units before the length is taken. With mx = 2000, my
// = 1000 and distances 6 and 4, r is hypot(3, 4) = 5. The check on my also protects the callers,
// which divide by it; r stays unchanged on failure.
bool kreisradius(double x2, double y2, double x1, double y1, double mx, double my, double& r)
{
    if (mx == 0 || my == 0)
        return false;
    r = std::hypot((my / mx) * (x2 - x1), y2 - y1);
    return true;
}

namespace
{
// The cosine and sine of each step of a circle, once around and back to the start.
struct Kreiswinkel {
    std::vector<double> cos, sin;
};

const Kreiswinkel& kreiswinkel()
{
    static const Kreiswinkel k = [] {
        Kreiswinkel w;
        // The extra tenth of a step keeps rounding from dropping the closing point: i runs from 0
        // to 49, giving 50 entries, the last at a full turn.
        for (int i = 0; i * kKreisschritt <= 2 * M_PI + kKreisschritt / 10; ++i) {
            const double a = i * kKreisschritt;
            w.cos.push_back(std::cos(a));
            w.sin.push_back(std::sin(a));
        }
        return w;
    }();
    return k;
}

// Calls punkt for each step in order, starting at angle 0. r is in y units, so the x radius is f *
// r. If the radius cannot be computed, punkt is never called.
template <typename F>
bool kreispunkte(double x2, double y2, double x1, double y1, double mx, double my, F&& punkt)
{
    double r = 0;
    if (!kreisradius(x2, y2, x1, y1, mx, my, r))
        return false;
    const double f = mx / my;
    const Kreiswinkel& w = kreiswinkel();
    for (size_t i = 0; i < w.cos.size(); ++i)
        punkt(int(i), x1 + f * r * w.cos[i], y1 + r * w.sin[i]);
    return true;
}
} // namespace

void zeichnekreislinie(double x2, double y2, double x1, double y1, double mx, double my)
{
    kreispunkte(x2, y2, x1, y1, mx, my, [](int i, double x, double y) {
        if (i == 0)
            positn(x, y);
        else
            join(x, y);
    });
}

void zeichnekreisumriss(double x2, double y2, double x1, double y1, double mx, double my)
{
    double r = 0;
    if (kreisradius(x2, y2, x1, y1, mx, my, r)) {
        // mx and my may differ in sign, which makes f negative; without abs the left and right
        // sides of the box would be swapped.
        const double f = mx / my, rx = std::abs(f * r);
        if (bildschirmverdeckt(x1 - rx, y1 - r, x1 + rx, y1 + r)) {
            const Kreiswinkel& w = kreiswinkel();
            positn(x1 + f * r * w.cos.back(), y1 + r * w.sin.back());
            return;
        }
    }
    zeichnekreislinie(x2, y2, x1, y1, mx, my);
}

void fuellekreis(double x2, double y2, double x1, double y1, double mx, double my)
{
    // One kept list for every circle (the kernel fills one at a time): a
    // new one would clear room for 5000 points at each.
    static tfillpoly liste;
    // The list outlives the call, so it has to be reset before the points of this circle are
    // added.
    initpoly(liste);
    if (kreispunkte(x2, y2, x1, y1, mx, my, [&](int, double x, double y) { addpoly(liste, x, y); }))
        fuellepoly(liste, kFillColourTableSize);
}

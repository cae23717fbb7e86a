#include "base/geometrie.h"

#include "base/dateihaken.h"
#include "base/zahlen.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace {
constexpr double kSlopeTolerance = 1e-16;
constexpr double kFarAway = 1.63e16;
constexpr double kPi = 3.14159265358979323846;
} // namespace

double vorzeichen(double x)
{
    return x >= 0 ? 1.0 : -1.0;
}

double tangens(double winkel)
{
    return std::sin(winkel) / std::cos(winkel);
}

double viertewurzel(double x)
{
    return x > 0 ? std::sqrt(std::sqrt(x)) : 0.0;
}

double steigung(double x1, double y1, double x2, double y2)
{
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    if (std::fabs(dx) < kSlopeTolerance && std::fabs(dy) < kSlopeTolerance)
        return 0.0;
    if (std::fabs(dx) < kSlopeTolerance)
        return dy / kSlopeTolerance;
    if (std::fabs(dy) < kSlopeTolerance)
        return kSlopeTolerance;
    return dy / dx;
}

void geradengleichung(double& m, double& b, double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1;
    if (dx == 0.0)
        dx = 1e-10;
    m = (y2 - y1) / dx;
    b = y1 - m * x1;
}

Geradenwinkel geradenwinkel(double x1, double y1, double x2, double y2)
{
    const double m = steigung(x1, y1, x2, y2);
    // The terms depend on the slope alone, and the rays of the polygon
    // tests and the lines of a hatching ask for the same few slopes again
    // and again, between the sides of the outlines they clip (level sides,
    // points met twice, and the upright sides of boxes hatched more than
    // once): the last eight are kept (compared bit for bit, so that -0 and
    // NaN keep their own terms), the oldest gives way.
    struct Gemerkt {
        quint64 steigung = 0;
        Geradenwinkel winkel{};
        bool belegt = false;
    };
    constexpr int kGemerkt = 8;
    thread_local Gemerkt gemerkt[kGemerkt];
    thread_local int aeltester = 0;
    quint64 bits;
    std::memcpy(&bits, &m, sizeof m);
    for (const Gemerkt& g : gemerkt)
        if (g.belegt && g.steigung == bits)
            return g.winkel;
    // The slopes go through the angle and back, which bounds the huge
    // slopes of vertical lines.
    const double w = std::atan(m);
    Gemerkt& neu = gemerkt[aeltester];
    aeltester = (aeltester + 1) % kGemerkt;
    neu = {bits, {tangens(w), tangens(kPi / 2 - w)}, true};
    return neu.winkel;
}

namespace {

bool geradenschnittpunktmit(double& x, double& y, double x1, double y1, double x2, double y2,
                            const Geradenwinkel& g1, double x3, double y3, const Geradenwinkel& g2)
{
    const double t1 = g1.t;
    const double t2 = g2.t;
    const double c1 = g1.c;
    if (std::fabs(t2 - t1) < kParallelTolerance) {
        const double mx = (x1 + x3) / 2;
        const double my = (y1 + y3) / 2;
        if (std::fabs(t1) <= kPi / 4) {
            x = kFarAway;
            y = my + t1 * (x - mx);
        } else {
            y = kFarAway;
            x = mx + c1 * (y - my);
        }
        return false;
    }
    x = x1 == x2 ? x1 : (y1 - y3 - t1 * x1 + t2 * x3) / (t2 - t1);
    y = (y1 * t2 - y3 * t1 + (x3 - x1) * t1 * t2) / (t2 - t1);
    return true;
}

} // namespace

bool geradenschnittpunkt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4)
{
    return geradenschnittpunktmit(x, y, x1, y1, x2, y2, geradenwinkel(x1, y1, x2, y2), x3, y3,
                                  geradenwinkel(x3, y3, x4, y4));
}

bool streckenschnittpunktmit(double& x, double& y, double x1, double y1, double x2, double y2,
                             const Geradenwinkel& g1, double x3, double y3, double x4, double y4,
                             const Geradenwinkel& g2)
{
    geradenschnittpunktmit(x, y, x1, y1, x2, y2, g1, x3, y3, g2);
    return Streckenspanne(x1, x2).enthaelt(x) && Streckenspanne(y1, y2).enthaelt(y) &&
           Streckenspanne(x3, x4).enthaelt(x) && Streckenspanne(y3, y4).enthaelt(y);
}

bool streckenschnittpunkt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4)
{
    return streckenschnittpunktmit(x, y, x1, y1, x2, y2, geradenwinkel(x1, y1, x2, y2), x3, y3, x4, y4,
                                   geradenwinkel(x3, y3, x4, y4));
}

namespace {

struct Point {
    double x;
    double y;
};

enum class Edge { XMin, YMin, XMax, YMax };

bool inside(const Point& p, Edge edge, double value)
{
    switch (edge) {
    case Edge::XMin:
        return p.x >= value;
    case Edge::YMin:
        return p.y >= value;
    case Edge::XMax:
        return p.x <= value;
    case Edge::YMax:
        return p.y <= value;
    }
    return false;
}

// Where the edge s-p crosses the clip line: a piece of the clip line a
// little longer than the edge's extent along it. No crossing found gives s.
Point crossing(const Point& s, const Point& p, Edge edge, double value)
{
    const bool vertical = edge == Edge::XMin || edge == Edge::XMax;
    const double lo = vertical ? std::min(s.y, p.y) : std::min(s.x, p.x);
    const double hi = vertical ? std::max(s.y, p.y) : std::max(s.x, p.x);
    const double extent = hi - lo;
    // The points of earlier cuts lie a hair (some 1e-17) off where they
    // belong, so an edge running straight across the next clip line can keep
    // an extent of that hair along it. An upright piece of the line that
    // short gets the slope of a level or slanted line from `steigung` and
    // misses the crossing: an extent within the tolerance counts as none.
    const double margin = extent <= kParallelTolerance ? 0.1 : 0.1 * extent;
    Point r{0, 0};
    bool found;
    if (vertical)
        found = streckenschnittpunkt(r.x, r.y, s.x, s.y, p.x, p.y, value, lo - margin, value, hi + margin);
    else
        found = streckenschnittpunkt(r.x, r.y, s.x, s.y, p.x, p.y, lo - margin, value, hi + margin, value);
    return found ? r : s;
}

void append(std::vector<Point>& out, const Point& p, size_t hoechstens)
{
    // A full buffer keeps overwriting its last point.
    if (out.size() < hoechstens)
        out.push_back(p);
    else
        out.back() = p;
}

/// The points of the polygon clipped to the rectangle, at most `hoechstens`.
std::vector<Point> geclippt(const tfillpoly& polygon, double xmin, double ymin, double xmax, double ymax,
                            size_t hoechstens)
{
    const int n = std::clamp(polygon.anz, 0, maxpolygonpunkte);
    if (n < 3)
        return {};
    std::vector<Point> points;
    points.reserve(size_t(n));
    for (int i = 1; i <= n; ++i)
        points.push_back({double(polygon.poly[size_t(i)].x), double(polygon.poly[size_t(i)].y)});

    const std::pair<Edge, double> edges[] = {
        {Edge::XMin, xmin}, {Edge::YMin, ymin}, {Edge::XMax, xmax}, {Edge::YMax, ymax}};
    for (const auto& [edge, value] : edges) {
        if (points.size() < 3)
            continue;
        std::vector<Point> out;
        out.reserve(points.size() + 4);
        Point s = points.back();
        for (const Point& p : points) {
            const bool pIn = inside(p, edge, value);
            const bool sIn = inside(s, edge, value);
            if (pIn && !sIn) {
                append(out, crossing(s, p, edge, value), hoechstens);
                append(out, p, hoechstens);
            } else if (pIn && sIn) {
                append(out, p, hoechstens);
            } else if (!pIn && sIn) {
                append(out, crossing(s, p, edge, value), hoechstens);
            }
            s = p;
        }
        points = std::move(out);
    }
    return points;
}

} // namespace

void clippepolygon(tfillpoly& polygon, double xmin, double ymin, double xmax, double ymax)
{
    const std::vector<Point> points = geclippt(polygon, xmin, ymin, xmax, ymax, size_t(maxpolygonpunkte));
    polygon.anz = qint32(points.size());
    for (size_t i = 0; i < points.size(); ++i)
        polygon.poly[i + 1] = {rundeint(points[i].x), rundeint(points[i].y)};
}

std::vector<Clippunkt> geclipptepunkte(const tfillpoly& polygon, double xmin, double ymin, double xmax,
                                       double ymax)
{
    std::vector<Clippunkt> punkte;
    const std::vector<Point> points = geclippt(polygon, xmin, ymin, xmax, ymax, std::numeric_limits<size_t>::max());
    if (points.size() < 3)
        return punkte;
    for (const Point& p : points)
        punkte.push_back({p.x, p.y});
    return punkte;
}

bool rechteckeueberlappen(const IntRect& r1, const IntRect& r2)
{
    auto normalised = [](IntRect r) {
        if (r.left > r.right)
            std::swap(r.left, r.right);
        if (r.top > r.bottom)
            std::swap(r.top, r.bottom);
        return r;
    };
    const IntRect a = normalised(r1);
    const IntRect b = normalised(r2);
    IntRect schnitt{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                    std::min(a.bottom, b.bottom)};
    if (schnitt.right < schnitt.left || schnitt.bottom < schnitt.top)
        schnitt = IntRect{};
    return !(schnitt == IntRect{});
}

namespace {
// The nearest whole number, or nothing when the value is no number or
// beyond the 32-bit range.
bool nearestInt(double v, qint32& out)
{
    if (!std::isfinite(v) || v >= 2147483647.5 || v < -2147483648.5)
        return false;
    out = rundeint(v);
    return true;
}
} // namespace

qint32 realzupixelx(double x, double xma, double fakx, double xpp, double vergroesserungstandard,
                    double vergroesserung, qint32 hori, qint32 clientlinks)
{
    qint32 r = 0;
    if (!nearestInt(vergroesserungstandard / vergroesserung * ((x - xma) / fakx + xpp) + clientlinks - hori, r))
        return 0;
    return r;
}

qint32 realzupixely(double y, double yma, double faky, double ypp, double vergroesserungstandard,
                    double vergroesserung, qint32 verti, qint32 clientoben, qint32 clienthoehe)
{
    qint32 r = 0;
    if (!nearestInt(vergroesserungstandard / vergroesserung * ((y - yma) / faky + ypp) + clientoben - verti -
                        clienthoehe,
                    r))
        return 0;
    return r == std::numeric_limits<qint32>::min() ? 0 : -r;
}

int pruefemassstaebe(double& x1, double& x2, double& y1, double& y2, double xp1, double xp2, double yp1, double yp2)
{
    const double q = (xp2 - xp1) / (yp2 - yp1);
    if (y1 == y2)
        y2 = y1 + 0.01;
    const double r = std::fabs((x2 - x1) / (y2 - y1));
    // A plot space without extent has no ratio to compare with.
    if (!std::isfinite(q) || q == 0.0 || !std::isfinite(r))
        return 0;
    if (0.99 * q <= r && r <= 1.01 * q)
        return 0;
    const QString text = dialogText(QStringLiteral("Maßstäbe in x- und y-Richtung sind nicht gleich !")) +
                         QLatin1Char('\n') + dialogText(QStringLiteral("Maßstabsverhältnis = ")) +
                         realzutext(10, 4, r / q) + QLatin1Char('\n') +
                         dialogText(QStringLiteral(" Wie soll verfahren werden ? "));
    const int wahl = platform::messageBox(dialogText(QStringLiteral("Maßstäbe")), text,
                                          {dialogText(QStringLiteral("&y-Achse fest, x-Achse anpassen")),
                                           dialogText(QStringLiteral("&x-Achse fest, y-Achse anpassen")),
                                           dialogText(QStringLiteral("&so lassen                     "))},
                                          3, 3, platform::MessageIcon::Question);
    if (wahl == 1) {
        const double mitte = (x1 + x2) / 2;
        const double halb = (y2 - y1) * q / 2;
        x1 = mitte - halb;
        x2 = mitte + halb;
    } else if (wahl == 2) {
        const double mitte = (y1 + y2) / 2;
        const double halb = (x2 - x1) / q / 2;
        y1 = mitte - halb;
        y2 = mitte + halb;
    }
    return wahl;
}

/*
 * Draws composite shapes (rectangles, arcs, arrows, handles, a frame and labelled axes) by
 * breaking them into kernel strokes and polygon fills. Most shapes take user coordinates and go
 * through positn and join, so they depend on the window, pen and dash state set beforehand and
 * move the current position. Fills collect their corners in a reused static buffer, and a fill in
 * a free colour borrows entry 1 of farbtabelle for the length of the call. Selection handles
 * bypass all this: they are drawn in window pixels, on the screen only. The label functions at the
 * end only turn tick values into text.
 */
#include "graphics/hilfen.h"

#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/stift.h"

#include <algorithm>
#include <cmath>

namespace
{

// The strokes of a rectangle outline of kind art, bounds as they come.
void rechteckpfad(qint32 art, double x1, double x2, double y1, double y2)
{
    // Kind 0 is the closed outline. The others leave one side open: 1 the bottom, 2 the top, 3 the
    // left, 4 the right, provided x1 < x2 and y1 < y2. An unknown kind draws nothing.
    switch (art) {
    case 0:
        positn(x1, y1), join(x2, y1), join(x2, y2), join(x1, y2), join(x1, y1);
        break;
    case 1:
        positn(x1, y1), join(x1, y2), join(x2, y2), join(x2, y1);
        break;
    case 2:
        positn(x2, y2), join(x2, y1), join(x1, y1), join(x1, y2);
        break;
    case 3:
        positn(x1, y2), join(x2, y2), join(x2, y1), join(x1, y1);
        break;
    case 4:
        positn(x2, y2), join(x1, y2), join(x1, y1), join(x2, y1);
        break;
    default:
        break;
    }
}

void ordnen(double& a, double& b)
{
    if (a > b)
        std::swap(a, b);
}

// The window pixel of a user point on the screen; false when it is off the range.
bool griffpixel(double x, double y, qint32& px, qint32& py)
{
    // geraetx and geraety may overwrite their argument with the substituted value; x and y are
    // copies here, so the caller's point stays intact.
    const double gx = geraetx(x), gy = geraety(y);
    if (std::abs(gx) > 2147483647.0 || std::abs(gy) > 2147483647.0)
        return false;
    return bildschirmpixel(gx, gy, px, py);
}

// Draws with a black hairline through fn and restores the table pen afterwards.
template <typename F> void mitgriffstift(F fn)
{
    quint8 r, g, b;
    float breite;
    holestift(r, g, b, breite);
    setzestiftdirekt(0, 0, 0, 0);
    fn();
    setzestiftdirekt(r, g, b, breite);
}

// The step of an axis before widening: R scaled into 1..10 and its first digit.
double grundschritt(double min, double max, bool xachse)
{
    // Example: a range of 50 becomes rs = 5 with e = 1, which gives a step of 10 on the x axis but
    // 5 on the y axis. An empty or infinite range falls back to 1.
    const double r = std::abs(max - min);
    if (!(r > 0) || !std::isfinite(r))
        return 1.0;
    // Scaled by whole powers of ten, step by step: a division by a computed
    // power would turn 0.3 into 2.9999... and pick the wrong first digit.
    double rs = r;
    int e = 0;
    while (rs < 1.0 && e > -300)
        rs *= 10.0, --e;
    // The comparison is strict, so a range of exactly 10 stays at rs = 10 and k = 10, which still
    // picks the largest step (1).
    while (rs > 10.0 && e < 300)
        rs /= 10.0, ++e;
    const int k = int(std::trunc(rs));
    double schritt;
    if (xachse)
        schritt = k >= 5 ? 1.0 : k >= 3 ? 0.5 : k >= 2 ? 0.2 : 0.1;
    else
        schritt = k >= 6 ? 1.0 : k >= 3 ? 0.5 : 0.2;
    return schritt * std::pow(10.0, e);
}

// Walks the ticks of one axis from min toward max and calls fn for each.
template <typename F> void ticks(double min, double max, double schritt, F fn)
{
    // The step takes the direction of the axis, so a reversed window is walked downwards. The
    // caller's own step keeps its sign, as this is a copy.
    schritt = (max >= min) ? std::abs(schritt) : -std::abs(schritt);
    // The nearest multiple of the step may lie before min, and is then moved on by one: min 2.4
    // with step 2 starts at 2, then 4.
    double t = double(rundeint64(min / schritt)) * schritt;
    if ((schritt > 0 && t < min) || (schritt < 0 && t > min))
        t += schritt;
    // The end of the axis gets no tick. The tolerance keeps a sum that falls just short of max
    // through rounding from producing one: 0 to 10 in steps of 2 yields 0, 2, 4, 6, 8.
    const double toleranz = std::abs(schritt) * 1e-9;
    // A window of millions of steps would never end on a screen either: cap it.
    for (int n = 0; n < 100000; ++n) {
        const bool vorher = schritt > 0 ? t < max - toleranz : t > max + toleranz;
        if (!vorher)
            break;
        fn(t);
        t += schritt;
    }
}

bool weltmodusdercapture()
{
    return ausgabegeraet == int(OutputDevice::DrawingCapture) && weltkoordinatenausgeben == JA;
}

} // namespace

void punkt(double x, double y)
{
    // A dot is a stroke of no length.
    positn(x, y);
    join(x, y);
}

void zeichnerechteck(qint32 art, double x1, double x2, double y1, double y2)
{
    // The open side of kinds 1 to 4 would change places with swapped bounds, so these are sorted
    // first. The closed kind looks the same either way and keeps the caller's starting corner.
    if (art != 0) {
        ordnen(x1, x2);
        ordnen(y1, y2);
    }
    rechteckpfad(art, x1, x2, y1, y2);
}

void fuellerechteck(qint32 n, double x1, double y1, double x2, double y2)
{
    // The corners run around the edge; taking them crosswise would fill two triangles instead.
    // Note that the bounds come as x1, y1, x2, y2 here, unlike in zeichnerechteck.
    fuelleviereck(n, x1, y1, x1, y2, x2, y2, x2, y1);
}

void fuelleviereck(qint32 n, double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy)
{
    const std::pair<double, double> punkte[] = {{ax, ay}, {bx, by}, {cx, cy}, {dx, dy}, {ax, ay}};
    fuellepunkte(n, punkte);
}

void fuellepunkte(qint32 n, std::span<const std::pair<double, double>> punkte)
{
    // One buffer for every call: a fresh one clears all its 5000 points first.
    static tfillpoly liste;
    // The buffer still holds the previous polygon, so it must be reset before the first point is
    // added.
    initpoly(liste);
    for (const auto& [x, y] : punkte)
        addpoly(liste, x, y);
    fuellepoly(liste, n);
}

namespace
{
// Strokes with a solid pen that cannot show leave only their last point
// behind (a dashed pen walks its pattern, an erasing one switches modes, a
// metafile's cut fill does not set the pen again).
bool strichekoennennichtzeigen(double x1, double y1, double x2, double y2)
{
    return strichart == 0 && !radiermodus && !metadateiausgabe && bildschirmverdeckt(x1, y1, x2, y2);
}
} // namespace

bool gefuelltenkastenauslassen(double x1, double y1, double x2, double y2)
{
    if (!strichekoennennichtzeigen(x1, y1, x2, y2))
        return false;
    // The skipped fill would have set the pen again, so this is done in its place. The current
    // position is not moved.
    setzestiftdirekt(stiftrot, stiftgruen, stiftblau, stiftbreite);
    return true;
}

// Visibility is decided once, for the whole box. All points passed later must therefore lie within
// it, and pen and dash kind must stay as they are while the object lives.
Strichpfad::Strichpfad(double x1, double y1, double x2, double y2)
    : verdeckt_(strichekoennennichtzeigen(x1, y1, x2, y2))
{
}

Strichpfad::~Strichpfad()
{
    // Catches up on a hidden path with a single move to its last point, so that later strokes
    // start where they would have after drawing. Until then the kernel still has the old position.
    // Without any point nothing is moved.
    if (verdeckt_ && bewegt_)
        ::positn(x_, y_);
}

void Strichpfad::positn(double x, double y) { weiter(x, y, ::positn); }

void Strichpfad::join(double x, double y) { weiter(x, y, ::join); }

void Strichpfad::weiter(double x, double y, void (*zeichnen)(double, double))
{
    if (!verdeckt_) {
        zeichnen(x, y);
        return;
    }
    x_ = x;
    y_ = y;
    bewegt_ = true;
}

void fuellerechteckmitrand(qint32 n, qint32 art, double x1, double y1, double x2, double y2)
{
    // The fill comes first, as it would otherwise cover the inner half of the outline.
    fuellerechteck(n, x1, y1, x2, y2);
    zeichnerechteck(art, x1, x2, y1, y2);
}

void fuellerechteckrgb(quint8 r, quint8 g, quint8 b, qint32 art, double x1, double y1, double x2, double y2)
{
    // Fill number 1 takes its colour from this table entry, so the entry is lent to the call and
    // put back afterwards.
    const rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = {r, g, b};
    fuellerechteckmitrand(1, art, x1, y1, x2, y2);
    farbtabelle[1] = alt;
}

// Approximates the arc from w1 to w2 (radians) by n chords. The angles are sorted, so the pen runs
// from the smaller to the larger one and ends there. With n = 4 from 0 to pi/2 each chord spans
// pi/8.
void bogen(qint32 n, double cx, double cy, double rx, double ry, double w1, double w2)
{
    if (n <= 0)
        return;
    if (w1 > w2)
        std::swap(w1, w2);
    const double d = (w2 - w1) / n;
    positn(cx + rx * std::cos(w1), cy + ry * std::sin(w1));
    // Each angle is computed from w1 rather than summed up, so rounding errors do not accumulate.
    for (qint32 i = 1; i <= n; ++i)
        join(cx + rx * std::cos(w1 + i * d), cy + ry * std::sin(w1 + i * d));
}

void zeichnerundrechteck(qint32 n, double x1, double x2, double y1, double y2, double f)
{
    ordnen(x1, x2);
    ordnen(y1, y2);
    // f converts y lengths into x lengths and must be positive. The radius is a quarter of the
    // shorter side, which leaves at least half of each side straight. Example: 8 wide, 2 high, f =
    // 2: the height counts as 4, so r = 1 and ry = 0.5.
    const double r = (x2 - x1 <= (y2 - y1) * f) ? 0.25 * (x2 - x1) : 0.25 * (y2 - y1) * f;
    const double ry = r / f;
    positn(x1, y1 + ry), join(x1, y2 - ry);
    positn(x2, y1 + ry), join(x2, y2 - ry);
    positn(x1 + r, y1), join(x2 - r, y1);
    positn(x1 + r, y2), join(x2 - r, y2);
    bogen(n, x1 + r, y1 + ry, r, ry, M_PI, 3 * M_PI / 2);
    bogen(n, x1 + r, y2 - ry, r, ry, M_PI / 2, M_PI);
    bogen(n, x2 - r, y1 + ry, r, ry, 3 * M_PI / 2, 2 * M_PI);
    bogen(n, x2 - r, y2 - ry, r, ry, 0, M_PI / 2);
}

void zeichnegriffe(qint32 w, qint32 h, double x, double y, double breite, double hoehe)
{
    if (ausgabegeraet != int(OutputDevice::Screen))
        return;
    breite = std::max(0.0, breite);
    hoehe = std::max(0.0, hoehe);
    qint32 px, py, qx, qy;
    if (!griffpixel(x, y, px, py) || !griffpixel(x + breite, y + hoehe, qx, qy))
        return;
    // Pixel rows count downwards: (px, py) is the lower left corner of the object and the upper
    // edge has the smaller row.
    const qint32 bw = std::abs(qx - px), bh = std::abs(py - qy);
    mitgriffstift([&] {
        auto griff = [&](qint32 links, qint32 oben) {
            gdilinie(links, oben + h, links + w, oben + h);
            gdilinie(links + w, oben + h, links + w, oben);
            gdilinie(links + w, oben, links, oben);
            gdilinie(links, oben, links, oben + h);
        };
        // The handles sit outside the box, and a minimum gap of a quarter handle keeps them apart
        // on tiny objects. With w = h = 8 and a point at (100, 200), the columns are 92 to 100 and
        // 102 to 110, the rows 200 to 208 and 190 to 198.
        const qint32 rechts = px + std::max(bw, w / 4);
        const qint32 obenzeile = py - (std::max(bh, h / 4) + h);
        griff(px - w, py);
        griff(rechts, py);
        griff(rechts, obenzeile);
        griff(px - w, obenzeile);
    });
}

void zeichnegriff(qint32 w, qint32 h, double x, double y)
{
    if (ausgabegeraet != int(OutputDevice::Screen))
        return;
    qint32 px, py;
    if (!griffpixel(x, y, px, py))
        return;
    mitgriffstift([&] {
        // Fills the handle with h horizontal lines, centred on the point.
        for (qint32 i = 1; i <= h; ++i)
            gdilinie(px - w / 2, py - h / 2 + i, px - w / 2 + w, py - h / 2 + i);
    });
}

// Draws a crossbar at both ends of a line, not the line itself; s is half the bar's length in x
// units. For (0,0) to (10,0) with s = 1 and equal scales the bars run from y = -1 to 1 at x = 0
// and x = 10.
void endstriche(double x1, double y1, double x2, double y2, double s)
{
    const double laenge = std::hypot(x2 - x1, y2 - y1);
    if (s <= 0 || laenge == 0)
        return;
    double mx, my;
    holemassstab(mx, my);
    // The angle is the one seen on the sheet, where the two axes may have different scales.
    const double theta = std::atan2((y2 - y1) * mx / my, x2 - x1);
    if (my / mx != 1)
        s *= std::abs(std::cos(theta)) + std::abs(std::sin(theta)) * my / mx;
    const double ux = (x2 - x1) / laenge, uy = (y2 - y1) / laenge;
    // The scale ratios make the bar perpendicular on the sheet, not merely in user units.
    const double ox = s * uy * mx / my, oy = -s * ux * my / mx;
    positn(x1 + ox, y1 + oy);
    join(x1 - ox, y1 - oy);
    positn(x2 + ox, y2 + oy);
    join(x2 - ox, y2 - oy);
}

void joinpfeil(bool umriss, bool begrenzen, quint8 r, double x, double y, double laenge, double breite,
               quint8 g, quint8 b, bool querstrich)
{
    if (laenge <= 0) {
        join(x, y);
        return;
    }
    double x0, y0;
    // The starting point has to be read before join, which moves the position to the tip.
    holeposition(x0, y0);
    join(x, y);
    double mx, my;
    holemassstab(mx, my);
    const double theta = std::atan2((y0 - y) * mx / my, x0 - x);
    const double ex = x - x0, ey = y - y0;
    const double l = std::hypot(ex, ey);
    // Without a length there is no direction for the head.
    if (l == 0)
        return;
    if (begrenzen && l < laenge)
        laenge = l;
    if (my / mx != 1)
        laenge *= std::abs(std::sin(theta)) * my / mx + std::abs(std::cos(theta));
    // breite is the width of the head as a fraction of its length. With equal scales, (0,0) to
    // (10,0), laenge 2 and breite 0.5 give q = 1 and the rear corners (8, -0.5) and (8, 0.5).
    const double q = laenge * breite * mx / my;
    const double ux = ex / l, uy = ey / l;
    const double a = mx / my, c = my / mx;
    if (querstrich) {
        positn(x0 + uy * q / 2 * a, y0 - ux * q / 2 * c);
        join(x0 - uy * q / 2 * a, y0 + ux * q / 2 * c);
    }
    const double p1x = x - (ux * laenge - uy * q / 2) * a, p1y = y - (ux * q / 2 * c + uy * laenge * a);
    const double p2x = x - (ux * laenge + uy * q / 2) * a, p2y = y - (uy * laenge * a - ux * q / 2 * c);
    const rcolor_ext alt = farbtabelle[1];
    farbtabelle[1] = {r, g, b};
    static tfillpoly liste; // one buffer for every call, as in fuellerechteck
    initpoly(liste);
    addpoly(liste, p1x, p1y);
    addpoly(liste, p2x, p2y);
    addpoly(liste, x, y);
    fuellepoly(liste, 1);
    farbtabelle[1] = alt;
    if (umriss) {
        positn(x, y);
        join(p1x, p1y);
        join(p2x, p2y);
        join(x, y);
    }
    // Leaves the position at the tip, so that a following join continues the line from there.
    positn(x, y);
}

void border()
{
    if (weltmodusdercapture())
        return;
    qint32 xl, xr, yu, yo;
    // All four edges are rounded before the first stroke, so an edge out of range suppresses the
    // whole frame instead of leaving part of it.
    if (!kernelrunden(xgeraetlinks, xl) || !kernelrunden(xgeraetrechts, xr) ||
        !kernelrunden(ygeraetunten, yu) || !kernelrunden(ygeraetoben, yo))
        return;
    // Each row is ordered x1, x2, y1, y2 as strecke wants it; parallelstrecken takes the points as
    // x1, y1, x2, y2, hence the changed indices below.
    const qint32 seiten[4][4] = {{xl, xr, yu, yu}, {xr, xr, yu, yo}, {xr, xl, yo, yo}, {xl, xl, yo, yu}};
    for (const auto& s : seiten) {
        strecke(s[0], s[1], s[2], s[3], clipxmin, clipxmax, clipymin, clipymax);
        if (parallelstriche > 1)
            parallelstrecken(s[0], s[2], s[1], s[3], clipxmin, clipxmax, clipymin, clipymax);
    }
}

QString achsenbeschriftung(double t, double schritt)
{
    QString text;
    // Summed steps can miss zero by a rounding error, which would otherwise be printed as a tiny
    // number.
    if (std::abs(t) < std::abs(schritt) / 10)
        return QStringLiteral("0");
    if (std::abs(schritt) >= 1 && std::abs(t) < 100000) {
        intzutextvar(text, rundeint(t), 0);
        return text;
    }
    // Labels stand centred or right-aligned: the exponent form's leading
    // blank of positive numbers would shift them.
    if (std::abs(t) < 0.0001 || std::abs(t) > 100000)
        return trimleer(realzutextexp(2, t));
    // Enough decimals to tell neighbouring ticks apart: a step of 0.2 gives 1, a step of 0.05
    // gives 2.
    const int d = int(std::trunc(std::log10(1 / std::abs(schritt)))) + 1;
    if (d < 0)
        return trimleer(realzutextexp(2, t));
    realzutextvar(text, 0, std::max(1, d), t);
    return trimleer(text);
}

void zeichneachsen(const QString& titelx, const QString& titely)
{
    if (weltmodusdercapture())
        return;
    KernelTextServices& text = kerneltext();
    // x axis.
    double schritt = grundschritt(xweltmin, xweltmax, true);
    const double etikettbreite = text.textbreite(QStringLiteral("000.0"));
    // Doubles the step until a typical label fits between two ticks; both are in user x units.
    for (int n = 0; n < 60 && schritt < etikettbreite; ++n)
        schritt *= 2;
    positn(xweltmin, yweltmin);
    join(xweltmax, yweltmin);
    const bool umgekehrt = xweltmax < xweltmin;
    ticks(xweltmin, xweltmax, schritt, [&](double t) {
        // On a reversed axis the tick at the very start gets its mark but no label.
        if (!umgekehrt || t < xweltmin) {
            positn(t, yweltmin);
            linefd(1.5);
            text.schreibe(achsenbeschriftung(t, schritt), TextAlignment::Centre, false);
        }
        // linefd and the label have moved the position, so the mark must start anew. Its length is
        // converted from device to user units by yfaktor.
        positn(t, yweltmin);
        join(t, yweltmin + 0.5 * zeichenhoehe / yfaktor);
    });
    // y axis.
    schritt = grundschritt(yweltmin, yweltmax, false);
    if (schritt < 1e-10)
        schritt = 1e-10;
    positn(xweltmin, yweltmin);
    join(xweltmin, yweltmax);
    ticks(yweltmin, yweltmax, schritt, [&](double t) {
        positn(xweltmin, t);
        // Half a line down centres the label vertically on its tick.
        linefdhalb(1);
        text.schreibe(achsenbeschriftung(t, schritt), TextAlignment::End, false);
        positn(xweltmin, t);
        join(xweltmin + zeichenhoehe * 7 / 11 / xfaktor, t);
    });
    if (!titelx.isEmpty()) {
        positn(xweltmax - text.textbreite(QStringLiteral("w")), yweltmin);
        linefd(3);
        text.schreibe(titelx, TextAlignment::End, true);
    }
    if (!titely.isEmpty()) {
        positn(xweltmin, yweltmax);
        linefd(-1);
        text.schreibe(titely, TextAlignment::Start, true);
    }
}

// Number of decimals z needs, from 1 to 4, found by searching its four-decimal text backwards for
// a digit other than 0: 0.125 gives 3, 2.5 gives 1.
int signifikantestellen(double z)
{
    const QString s = realzutext(1, 4, z);
    const int punkt = s.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        return 1;
    for (int d = 4; d >= 2; --d)
        if (punkt + d < s.size() && s[punkt + d] != QLatin1Char('0'))
            return d;
    return 1;
}

QString logachsenlabel(double v)
{
    // The limits lie just beside the powers of ten, so a decade value slightly off through
    // rounding still gets its own format: 0.0999999 is printed with one decimal, as 0.1 is.
    if (v < 9.9e-6 || v > 10000.1)
        return realzutextexp(1, v);
    if (v < 9.9e-5)
        return realzutext(1, 5, v);
    if (v < 0.00099)
        return realzutext(1, 4, v);
    if (v < 0.0099)
        return realzutext(1, 3, v);
    if (v < 0.099)
        return realzutext(1, 2, v);
    if (v < 0.99)
        return realzutext(1, 1, v);
    return intzutext(rundeint(v), 0);
}

/*
 * Converts colours between RGB bytes and hue, saturation and value, and computes single colours of
 * a ramp from these conversions. holeverlaufsfarbe returns the end colours as given and sends only
 * the steps between them through HSV and back, so rounding cannot alter the ends.
 */
#include "base/farbverlauf.h"

#include <algorithm>
#include <cmath>

void rgbzuhsv(quint8 r, quint8 g, quint8 b, double& h, double& s, double& v)
{
    const double rr = r / 255.0, gg = g / 255.0, bb = b / 255.0;
    const double mx = std::max({rr, gg, bb});
    const double mn = std::min({rr, gg, bb});
    v = mx;
    s = mx > 0 ? (mx - mn) / mx : 0.0;
    if (s == 0) {
        h = 0;
        return;
    }
    const double d = mx - mn;
    // Distance of each channel below the largest, 0 at the maximum and 1 at the minimum. Greys
    // have returned already, so d is above 0. For (255, 156, 0) gs is 0.39, the sextant 1 - 0.39 =
    // 0.61 and the hue about 37 degrees.
    const double rs = (mx - rr) / d, gs = (mx - gg) / d, bs = (mx - bb) / d;
    double sextant;
    if (rr == mx)
        sextant = gg == mn ? 5 + bs : 1 - gs;
    else if (gg == mx)
        sextant = bb == mn ? 1 + rs : 3 - bs;
    else
        sextant = rr == mn ? 3 + gs : 5 - rs;
    // Pure red gives 5 + 1 = 6, the full circle, which counts as hue 0.
    h = sextant < 6 ? sextant * 60 : 0;
}

void hsvzurgb(double h, double s, double v, quint8& r, quint8& g, quint8& b)
{
    s = std::min(s, 1.0);
    v = std::min(v, 1.0);
    auto byte = [](double x) { return quint8(std::clamp(rundeint(x * 255), 0, 255)); };
    if (s == 0) {
        r = g = b = byte(v);
        return;
    }
    // Written as a negation so that a NaN hue is turned away too.
    if (!(h >= 0 && h < 360))
        return;
    const double hs = h / 60;
    const int i = int(std::floor(hs));
    // Position within the 60-degree sector i: q falls and t rises with it. Hue 90 gives i = 1 and
    // f = 0.5, at full saturation and value half red, full green and no blue.
    const double f = hs - i;
    const double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    double rr, gg, bb;
    switch (i) {
    case 0:
        rr = v, gg = t, bb = p;
        break;
    case 1:
        rr = q, gg = v, bb = p;
        break;
    case 2:
        rr = p, gg = v, bb = t;
        break;
    case 3:
        rr = p, gg = q, bb = v;
        break;
    case 4:
        rr = t, gg = p, bb = v;
        break;
    case 5:
        rr = v, gg = p, bb = q;
        break;
    default:
        return;
    }
    r = byte(rr);
    g = byte(gg);
    b = byte(bb);
}

void holeverlaufsfarbe(quint8 r1, quint8 g1, quint8 b1, quint8 r2, quint8 g2, quint8 b2, qint32 i, qint32 n,
                       rcolor_ext& farbe)
{
    n = std::max(n, 2);
    if (i <= 1) {
        farbe = {r1, g1, b1};
        return;
    }
    if (i >= n) {
        farbe = {r2, g2, b2};
        return;
    }
    double h1, s1, v1, h2, s2, v2;
    rgbzuhsv(r1, g1, b1, h1, s1, v1);
    rgbzuhsv(r2, g2, b2, h2, s2, v2);
    // The ramp is built in ascending hue; when the colours had to be
    // exchanged for that, its entries run backwards.
    qint32 k = i;
    if (h2 < h1) {
        std::swap(h1, h2);
        std::swap(s1, s2);
        std::swap(v1, v2);
        // From blue (240) to red (0) with n = 5, step 2 becomes k = 4 and gets hue 0 + 3 * 240 / 4
        // = 180, one step away from blue.
        k = n + 1 - i;
    }
    const double h = h1 + (k - 1) * (h2 - h1) / (n - 1);
    const double s = std::min(s1 + (k - 1) * (s2 - s1) / (n - 1), 1.0);
    const double v = std::min(v1 + (k - 1) * (v2 - v1) / (n - 1), 1.0);
    hsvzurgb(h, s, v, farbe.r, farbe.g, farbe.b);
}

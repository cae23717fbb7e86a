#include "dxf/ohrenschnitt.h"

#include <cmath>

namespace
{

/// Twice the signed area of the triangle a, b, c (positive when counter-clockwise).
double kreuz(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

} // namespace

std::vector<Dreieck> ohrenschneiden(const std::vector<double>& x, const std::vector<double>& y)
{
    std::vector<Dreieck> ergebnis;
    const qint32 n = qint32(std::min(x.size(), y.size()));
    if (n < 3)
        return ergebnis;

    // The corners as a ring, counter-clockwise.
    double flaeche = 0;
    for (qint32 i = 0; i < n; ++i) {
        const qint32 j = (i + 1) % n;
        flaeche += x[size_t(i)] * y[size_t(j)] - x[size_t(j)] * y[size_t(i)];
    }
    std::vector<qint32> ring(static_cast<size_t>(n));
    for (qint32 i = 0; i < n; ++i)
        ring[size_t(i)] = flaeche >= 0 ? i : n - 1 - i;

    auto vor = [&](size_t k) { return k == 0 ? ring.size() - 1 : k - 1; };
    auto nach = [&](size_t k) { return k + 1 == ring.size() ? 0 : k + 1; };
    auto X = [&](size_t k) { return x[size_t(ring[k])]; };
    auto Y = [&](size_t k) { return y[size_t(ring[k])]; };

    // A corner is an ear when it is convex and no other corner of the ring
    // lies in its triangle or on its border (corners at the same place as
    // the triangle's own are no obstacle).
    auto istohr = [&](size_t k) {
        const size_t a = vor(k), c = nach(k);
        const double ax = X(a), ay = Y(a), bx = X(k), by = Y(k), cx = X(c), cy = Y(c);
        if (kreuz(ax, ay, bx, by, cx, cy) <= 0)
            return false;
        for (size_t m = 0; m < ring.size(); ++m) {
            if (m == a || m == k || m == c)
                continue;
            const double px = X(m), py = Y(m);
            if ((px == ax && py == ay) || (px == bx && py == by) || (px == cx && py == cy))
                continue;
            if (kreuz(ax, ay, bx, by, px, py) >= 0 && kreuz(bx, by, cx, cy, px, py) >= 0 &&
                kreuz(cx, cy, ax, ay, px, py) >= 0)
                return false;
        }
        return true;
    };

    size_t k = 0;
    size_t ohnefund = 0; // corners tried since the last cut
    while (ring.size() > 3) {
        const size_t a = vor(k), c = nach(k);
        const double flaeche2 = kreuz(X(a), Y(a), X(k), Y(k), X(c), Y(c));
        bool schneiden = false;
        bool ausgeben = false;
        if (flaeche2 == 0) {
            schneiden = true; // a repeated or collinear corner adds no area
        } else if (istohr(k)) {
            schneiden = ausgeben = true;
        } else if (ohnefund > ring.size()) {
            // No ear in a whole round: the outline crosses itself (or the
            // corners are numerically degenerate). Cutting a convex corner
            // keeps the rest going; a reflex one is dropped without a
            // triangle.
            schneiden = true;
            ausgeben = flaeche2 > 0;
        }
        if (!schneiden) {
            k = c;
            ++ohnefund;
            continue;
        }
        if (ausgeben)
            ergebnis.push_back({ring[a], ring[k], ring[c]});
        ring.erase(ring.begin() + std::ptrdiff_t(k));
        if (k >= ring.size())
            k = 0;
        // Step back one corner: the neighbour before the cut may have
        // become an ear.
        k = vor(k);
        ohnefund = 0;
    }
    if (kreuz(X(0), Y(0), X(1), Y(1), X(2), Y(2)) > 0)
        ergebnis.push_back({ring[0], ring[1], ring[2]});
    return ergebnis;
}

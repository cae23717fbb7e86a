#include "dxf/ohrenschnitt.h"

#include <algorithm>
#include <cmath>
#include <limits>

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
    const size_t N = size_t(n);

    // The corners as a ring, counter-clockwise: ring position k holds
    // corner ecke[k]; vor/nach link the positions still in the ring.
    double flaeche = 0;
    for (qint32 i = 0; i < n; ++i) {
        const qint32 j = (i + 1) % n;
        flaeche += x[size_t(i)] * y[size_t(j)] - x[size_t(j)] * y[size_t(i)];
    }
    std::vector<qint32> ecke(N);
    std::vector<size_t> vor(N), nach(N);
    for (size_t k = 0; k < N; ++k) {
        ecke[k] = flaeche >= 0 ? qint32(k) : qint32(N - 1 - k);
        vor[k] = k == 0 ? N - 1 : k - 1;
        nach[k] = k + 1 == N ? 0 : k + 1;
    }
    auto X = [&](size_t k) { return x[size_t(ecke[k])]; };
    auto Y = [&](size_t k) { return y[size_t(ecke[k])]; };

    // The ear test looks only at corners in the grid cells the triangle
    // reaches (a grid of about one corner per cell). A cell index grows with
    // the coordinate, so those cells hold every corner inside the triangle.
    double xmin = X(0), xmax = X(0), ymin = Y(0), ymax = Y(0);
    for (size_t k = 1; k < N; ++k) {
        xmin = std::min(xmin, X(k));
        xmax = std::max(xmax, X(k));
        ymin = std::min(ymin, Y(k));
        ymax = std::max(ymax, Y(k));
    }
    const size_t seite = std::max<size_t>(1, size_t(std::sqrt(double(N))));
    auto massstab = [&](double weite) {
        return weite > 0 && std::isfinite(weite) ? double(seite) / weite : 0.0;
    };
    const double mx = massstab(xmax - xmin), my = massstab(ymax - ymin);
    auto zelle = [&](double v, double minimum, double m) {
        const double z = (v - minimum) * m;
        return z >= 0 && z < double(seite) ? size_t(z) : (z > 0 ? seite - 1 : 0); // NaN lands in cell 0
    };
    // The corners of cell c are eintraege[beginn[c] .. beginn[c + 1]).
    std::vector<size_t> zellevon(N), beginn(seite * seite + 1, 0), eintraege(N);
    for (size_t k = 0; k < N; ++k) {
        zellevon[k] = zelle(Y(k), ymin, my) * seite + zelle(X(k), xmin, mx);
        ++beginn[zellevon[k] + 1];
    }
    for (size_t c = 0; c < seite * seite; ++c)
        beginn[c + 1] += beginn[c];
    {
        std::vector<size_t> frei(beginn.begin(), beginn.end() - 1);
        for (size_t k = 0; k < N; ++k)
            eintraege[frei[zellevon[k]]++] = k;
    }
    std::vector<char> imring(N, 1);

    // A corner is an ear when it is convex and no other corner of the ring
    // lies in its triangle or on its border (corners at the same place as
    // the triangle's own are no obstacle).
    auto istohr = [&](size_t k) {
        const size_t a = vor[k], c = nach[k];
        const double ax = X(a), ay = Y(a), bx = X(k), by = Y(k), cx = X(c), cy = Y(c);
        if (kreuz(ax, ay, bx, by, cx, cy) <= 0)
            return false;
        auto hindernis = [&](size_t m) {
            if (m == a || m == k || m == c)
                return false;
            const double px = X(m), py = Y(m);
            if ((px == ax && py == ay) || (px == bx && py == by) || (px == cx && py == cy))
                return false;
            return kreuz(ax, ay, bx, by, px, py) >= 0 && kreuz(bx, by, cx, cy, px, py) >= 0 &&
                   kreuz(cx, cy, ax, ay, px, py) >= 0;
        };
        // Row by row, only the cells the triangle reaches (the row's band
        // and the reach widened by a hundredth of a cell against rounding):
        // a long slender ear covers a strip of cells, not its whole
        // bounding box.
        const size_t y0 = zelle(std::min({ay, by, cy}), ymin, my), y1 = zelle(std::max({ay, by, cy}), ymin, my);
        const double ecken[3][2] = {{ax, ay}, {bx, by}, {cx, cy}};
        for (size_t zy = y0; zy <= y1; ++zy) {
            double links = std::min({ax, bx, cx}), rechts = std::max({ax, bx, cx});
            if (my > 0 && y0 != y1) {
                const double u = ymin + (double(zy) - 0.01) / my, o = ymin + (double(zy) + 1.01) / my;
                links = rechts = std::numeric_limits<double>::quiet_NaN();
                auto dazu = [&](double xv) {
                    links = std::isnan(links) ? xv : std::min(links, xv);
                    rechts = std::isnan(rechts) ? xv : std::max(rechts, xv);
                };
                for (int e = 0; e < 3; ++e) {
                    const double* p = ecken[e];
                    const double* q = ecken[(e + 1) % 3];
                    if (p[1] >= u && p[1] <= o)
                        dazu(p[0]);
                    for (const double grenze : {u, o})
                        if ((p[1] < grenze) != (q[1] < grenze) && p[1] != q[1])
                            dazu(p[0] + (q[0] - p[0]) * ((grenze - p[1]) / (q[1] - p[1])));
                }
                if (std::isnan(links) || !std::isfinite(links) || !std::isfinite(rechts)) {
                    links = std::min({ax, bx, cx});
                    rechts = std::max({ax, bx, cx});
                }
            }
            const double rand = mx > 0 ? 0.01 / mx : 0.0;
            const size_t x0 = zelle(links - rand, xmin, mx), x1 = zelle(rechts + rand, xmin, mx);
            for (size_t zx = x0; zx <= x1; ++zx)
                for (size_t e = beginn[zy * seite + zx]; e < beginn[zy * seite + zx + 1]; ++e)
                    if (imring[eintraege[e]] && hindernis(eintraege[e]))
                        return false;
        }
        return true;
    };
    auto entfernen = [&](size_t k) {
        nach[vor[k]] = nach[k];
        vor[nach[k]] = vor[k];
        imring[k] = 0;
    };

    size_t k = 0;
    size_t anzahl = N;
    size_t ohnefund = 0; // corners tried since the last cut
    while (anzahl > 3) {
        const size_t a = vor[k], c = nach[k];
        const double flaeche2 = kreuz(X(a), Y(a), X(k), Y(k), X(c), Y(c));
        bool schneiden = false;
        bool ausgeben = false;
        if (flaeche2 == 0) {
            schneiden = true; // a repeated or collinear corner adds no area
        } else if (istohr(k)) {
            schneiden = ausgeben = true;
        } else if (ohnefund > anzahl) {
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
            ergebnis.push_back({ecke[a], ecke[k], ecke[c]});
        entfernen(k);
        --anzahl;
        // Step back one corner: the neighbour before the cut may have
        // become an ear.
        k = a;
        ohnefund = 0;
    }
    // The last three corners, from the first of them in ring order.
    size_t erste = k;
    for (size_t m : {nach[k], nach[nach[k]]})
        erste = std::min(erste, m);
    const size_t zweite = nach[erste], dritte = nach[zweite];
    if (kreuz(X(erste), Y(erste), X(zweite), Y(zweite), X(dritte), Y(dritte)) > 0)
        ergebnis.push_back({ecke[erste], ecke[zweite], ecke[dritte]});
    return ergebnis;
}

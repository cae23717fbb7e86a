// The ear clipping finds obstacles through a grid of the ring's corners
// instead of scanning every corner; its triangles must be the same, in the
// same order, as those of the plain scan kept here as the reference.
#include "dxf/ohrenschnitt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace
{

double kreuz(double ax, double ay, double bx, double by, double cx, double cy)
{
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

/// The plain ear clipping: every corner of the ring is an obstacle candidate.
std::vector<Dreieck> ohrenschneidenReferenz(const std::vector<double>& x, const std::vector<double>& y)
{
    std::vector<Dreieck> ergebnis;
    const qint32 n = qint32(std::min(x.size(), y.size()));
    if (n < 3)
        return ergebnis;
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
    size_t ohnefund = 0;
    while (ring.size() > 3) {
        const size_t a = vor(k), c = nach(k);
        const double flaeche2 = kreuz(X(a), Y(a), X(k), Y(k), X(c), Y(c));
        bool schneiden = false, ausgeben = false;
        if (flaeche2 == 0) {
            schneiden = true;
        } else if (istohr(k)) {
            schneiden = ausgeben = true;
        } else if (ohnefund > ring.size()) {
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
        k = vor(k);
        ohnefund = 0;
    }
    if (kreuz(X(0), Y(0), X(1), Y(1), X(2), Y(2)) > 0)
        ergebnis.push_back({ring[0], ring[1], ring[2]});
    return ergebnis;
}

/// A polygon as its corner coordinates.
struct Umriss {
    std::vector<double> x, y;
    void dazu(double px, double py)
    {
        x.push_back(px);
        y.push_back(py);
    }
};

/// Star-shaped: corners at rising angles with random radii.
Umriss stern(int n, std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Umriss p;
    for (int i = 0; i < n; ++i) {
        const double w = 2 * M_PI * (i + 0.8 * u(rng)) / n, r = 0.2 + u(rng);
        p.dazu(r * std::cos(w), r * std::sin(w));
    }
    return p;
}

/// Two arms winding three times round the middle, joined at both ends:
/// long narrow corridors where every ear is a long sliver.
Umriss spirale(int n)
{
    Umriss p;
    const int halb = n / 2;
    for (int i = 0; i < halb; ++i) {
        const double w = 6 * M_PI * i / halb;
        p.dazu((10 + w) * std::cos(w), (10 + w) * std::sin(w));
    }
    for (int i = halb - 1; i >= 0; --i) {
        const double w = 6 * M_PI * i / halb;
        p.dazu((12 + w) * std::cos(w), (12 + w) * std::sin(w));
    }
    return p;
}

/// A comb of teeth on a bar, on integer coordinates: the teeth's feet lie
/// in one line, so the bar's top is a run of collinear corners.
Umriss kamm(int zaehne)
{
    Umriss p;
    for (int z = 0; z < zaehne; ++z) {
        p.dazu(4 * z, 0);
        p.dazu(4 * z + 1, 0);
        p.dazu(4 * z + 1, 30);
        p.dazu(4 * z + 3, 30);
        p.dazu(4 * z + 3, 0);
    }
    p.dazu(4 * zaehne, 0);
    p.dazu(4 * zaehne, -5);
    p.dazu(0, -5);
    return p;
}

/// A flat layer polygon, a hundred times wider than high, with wavy top
/// and bottom.
Umriss schicht(int n, std::mt19937& rng)
{
    std::uniform_real_distribution<double> u(0.0, 1.0);
    Umriss p;
    const int halb = n / 2;
    for (int i = 0; i < halb; ++i)
        p.dazu(1000.0 * i / (halb - 1), 2 * u(rng));
    for (int i = halb - 1; i >= 0; --i)
        p.dazu(1000.0 * i / (halb - 1), 8 + 2 * u(rng));
    return p;
}

/// Corners put in between: every third edge gets two more corners on it
/// (a collinear run), and every seventh corner is repeated.
Umriss mitLaeufenUndWiederholungen(const Umriss& p)
{
    Umriss q;
    const size_t n = p.x.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        q.dazu(p.x[i], p.y[i]);
        if (i % 7 == 0)
            q.dazu(p.x[i], p.y[i]);
        if (i % 3 == 0)
            for (const double t : {0.25, 0.5})
                q.dazu(p.x[i] + t * (p.x[j] - p.x[i]), p.y[i] + t * (p.y[j] - p.y[i]));
    }
    return q;
}

} // namespace

TEST(Ohrenschnitt, GivesTheTrianglesOfThePlainScanOnSimpleOutlines)
{
    std::mt19937 rng(4242);
    for (const int n : {8, 60, 400, 2500}) {
        std::vector<std::pair<const char*, Umriss>> faelle = {
            {"star", stern(n, rng)}, {"spiral", spirale(n)}, {"comb", kamm(n / 5)}, {"layer", schicht(n, rng)}};
        const size_t einfache = faelle.size();
        for (size_t f = 0; f < einfache; ++f)
            faelle.push_back({"with runs and repeats", mitLaeufenUndWiederholungen(faelle[f].second)});
        for (auto& [art, p] : faelle) {
            EXPECT_EQ(ohrenschneiden(p.x, p.y), ohrenschneidenReferenz(p.x, p.y)) << art << ", " << p.x.size() << " corners";
            // Clockwise, the same outline.
            std::reverse(p.x.begin(), p.x.end());
            std::reverse(p.y.begin(), p.y.end());
            EXPECT_EQ(ohrenschneiden(p.x, p.y), ohrenschneidenReferenz(p.x, p.y))
                << art << " clockwise, " << p.x.size() << " corners";
        }
    }
}

TEST(Ohrenschnitt, GivesTheTrianglesOfThePlainScan)
{
    std::mt19937 rng(77);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    for (int fall = 0; fall < 600; ++fall) {
        const int n = 3 + int(rng() % (fall < 500 ? 60 : 700));
        std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
        const int art = fall % 5;
        for (int i = 0; i < n; ++i) {
            const double w = 2 * M_PI * i / n;
            double r = 0.0;
            switch (art) {
            case 0: r = 1 + 0.8 * u(rng); break;                         // star: many reflex corners
            case 1: r = 1.0; break;                                      // convex
            case 2: r = (i % 2) ? 1.0 : 0.3; break;                      // regular zigzag, ties
            case 3: r = std::round(5 + 4 * u(rng)); break;               // integer radii: collinear corners
            default: r = 1 + u(rng); break;
            }
            x[size_t(i)] = r * std::cos(w);
            y[size_t(i)] = r * std::sin(w);
            if (art == 3) {
                x[size_t(i)] = std::round(x[size_t(i)] * 4);
                y[size_t(i)] = std::round(y[size_t(i)] * 4);
            }
        }
        if (fall % 7 == 0)
            std::reverse(x.begin(), x.end()); // clockwise, or crossing itself
        if (fall % 11 == 0 && n > 4) {
            x[2] = x[1]; // a repeated corner
            y[2] = y[1];
        }
        if (fall % 13 == 0)
            for (int i = 0; i < n; ++i) // random outline, crossing itself
                x[size_t(i)] = u(rng), y[size_t(i)] = u(rng);
        ASSERT_EQ(ohrenschneiden(x, y), ohrenschneidenReferenz(x, y)) << "case " << fall << ", " << n << " corners";
    }
    // Non-numbers and infinities stay as the plain scan has them.
    const double nan = std::nan(""), inf = INFINITY;
    for (const auto& [x, y] : {std::pair<std::vector<double>, std::vector<double>>{{0, 1, nan, 0, 2}, {0, 0, 1, 1, 3}},
                               {{0, inf, 1, 0}, {0, 0, 1, 1}},
                               {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}}})
        EXPECT_EQ(ohrenschneiden(x, y), ohrenschneidenReferenz(x, y));
}

// A polygon too large to keep the working arrays gives them back; the next
// polygon, a small one, takes fresh arrays and still cuts as the plain scan.
TEST(Ohrenschnitt, CutsAPolygonTooLargeToKeepItsArraysAndTheNextOne)
{
    const int n = 70000;
    std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        x[size_t(i)] = std::cos(2 * M_PI * i / n);
        y[size_t(i)] = std::sin(2 * M_PI * i / n);
    }
    EXPECT_EQ(ohrenschneiden(x, y).size(), size_t(n - 2));
    std::mt19937 rng(3);
    const Umriss p = stern(300, rng);
    EXPECT_EQ(ohrenschneiden(p.x, p.y), ohrenschneidenReferenz(p.x, p.y));
}

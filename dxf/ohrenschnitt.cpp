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

/// One corner in the grid: its place and its ring position.
struct Eintrag {
    double x, y; ///< the corner's coordinates
    qint32 k;    ///< its ring position
};

/// The working arrays of one triangulation, kept from call to call: a
/// fill of many large polygons then takes fresh memory (and the page
/// faults of zeroing it) only for the first of them.
struct Arbeitsspeicher {
    std::vector<double> X, Y;        ///< corner coordinates by ring position
    std::vector<qint32> vor, nach;   ///< ring neighbours by ring position
    std::vector<qint32> zellevon;    ///< grid cell of each ring position
    std::vector<qint32> platz;       ///< place of each ring position in eintraege
    std::vector<qint32> beginn;      ///< first place of each cell in eintraege
    std::vector<qint32> ende;        ///< end of each cell's ring corners in eintraege
    std::vector<Eintrag> eintraege;  ///< the corners, cell by cell
};

/// A triangle whose doubled area is at most this share of its longest
/// edge's square is a sliver.
constexpr double kSplitter = 1e-8;

/// Polygons up to this many corners keep their working arrays for the next call.
constexpr size_t kBehalteneEcken = 1 << 16;

} // namespace

std::vector<Dreieck> ohrenschneiden(const std::vector<double>& x, const std::vector<double>& y)
{
    std::vector<Dreieck> ergebnis;
    const qint32 n = qint32(std::min(x.size(), y.size()));
    if (n < 3)
        return ergebnis;
    const size_t N = size_t(n);
    ergebnis.reserve(N - 2);

    // The corners as a ring, counter-clockwise: ring position k holds
    // corner ecke(k) at X[k], Y[k]; vor/nach link the positions still in
    // the ring.
    double flaeche = 0;
    for (qint32 i = 0; i < n; ++i) {
        const qint32 j = (i + 1) % n;
        flaeche += x[size_t(i)] * y[size_t(j)] - x[size_t(j)] * y[size_t(i)];
    }
    const bool vorwaerts = flaeche >= 0;
    auto ecke = [&](qint32 k) { return vorwaerts ? k : n - 1 - k; };
    thread_local Arbeitsspeicher speicher;
    struct Freigabe { // big polygons give their arrays back
        Arbeitsspeicher& s;
        size_t n;
        ~Freigabe()
        {
            if (n > kBehalteneEcken)
                s = Arbeitsspeicher();
        }
    } freigabe{speicher, N};
    // Plain references, not a structured binding: the lambdas below capture
    // them, which clang 14 refuses for bindings.
    std::vector<double>& X = speicher.X;
    std::vector<double>& Y = speicher.Y;
    std::vector<qint32>& vor = speicher.vor;
    std::vector<qint32>& nach = speicher.nach;
    std::vector<qint32>& zellevon = speicher.zellevon;
    std::vector<qint32>& platz = speicher.platz;
    std::vector<qint32>& beginn = speicher.beginn;
    std::vector<qint32>& ende = speicher.ende;
    std::vector<Eintrag>& eintraege = speicher.eintraege;
    X.resize(N);
    Y.resize(N);
    vor.resize(N);
    nach.resize(N);
    zellevon.resize(N);
    platz.resize(N);
    eintraege.resize(N);
    for (qint32 k = 0; k < n; ++k) {
        X[size_t(k)] = x[size_t(ecke(k))];
        Y[size_t(k)] = y[size_t(ecke(k))];
        vor[size_t(k)] = k == 0 ? n - 1 : k - 1;
        nach[size_t(k)] = k + 1 == n ? 0 : k + 1;
    }

    // The ear test looks only at corners in the grid cells the triangle
    // reaches. A cell index grows with the coordinate, so those cells hold
    // every corner inside the triangle. The grid has about eight corners
    // per cell (the fans of long ears cross many cells, and a row of cells
    // costs more to reach than a corner to test), and its cells are about
    // square: a flat layer polygon gets many columns and few rows. A corner
    // leaves its cell when it is cut, so the cells hold only the ring.
    double xmin = X[0], xmax = X[0], ymin = Y[0], ymax = Y[0];
    for (size_t k = 1; k < N; ++k) {
        xmin = std::min(xmin, X[k]);
        xmax = std::max(xmax, X[k]);
        ymin = std::min(ymin, Y[k]);
        ymax = std::max(ymax, Y[k]);
    }
    const double breite = xmax - xmin, hoehe = ymax - ymin;
    const double zellen = std::max(1.0, double(N) / 8);
    const double seitenverhaeltnis = breite > 0 && hoehe > 0 && std::isfinite(breite / hoehe)
                                         ? std::clamp(breite / hoehe, 1 / zellen, zellen)
                                         : 1.0;
    const size_t spalten = std::max<size_t>(1, size_t(std::sqrt(zellen * seitenverhaeltnis)));
    const size_t zeilen = std::max<size_t>(1, size_t(std::sqrt(zellen / seitenverhaeltnis)));
    auto massstab = [&](double weite, size_t anzahl) {
        return weite > 0 && std::isfinite(weite) ? double(anzahl) / weite : 0.0;
    };
    const double mx = massstab(breite, spalten), my = massstab(hoehe, zeilen);
    auto zelle = [&](double v, double minimum, double m, size_t anzahl) {
        const double z = (v - minimum) * m;
        return z >= 0 && z < double(anzahl) ? size_t(z) : (z > 0 ? anzahl - 1 : 0); // NaN lands in cell 0
    };
    auto spalte = [&](double xv) { return zelle(xv, xmin, mx, spalten); };
    auto zeile = [&](double yv) { return zelle(yv, ymin, my, zeilen); };
    // The corners of cell c still in the ring are eintraege[beginn[c] .. ende[c]);
    // corner k sits at eintraege[platz[k]].
    beginn.assign(zeilen * spalten + 1, 0);
    for (size_t k = 0; k < N; ++k) {
        zellevon[k] = qint32(zeile(Y[k]) * spalten + spalte(X[k]));
        ++beginn[size_t(zellevon[k]) + 1];
    }
    for (size_t c = 0; c < zeilen * spalten; ++c)
        beginn[c + 1] += beginn[c];
    ende.assign(beginn.begin(), beginn.end() - 1);
    for (size_t k = 0; k < N; ++k) {
        platz[k] = ende[size_t(zellevon[k])]++;
        eintraege[size_t(platz[k])] = {X[k], Y[k], qint32(k)};
    }

    // A convex corner is an ear when no other corner of the ring is an
    // obstacle in its triangle. Row by row, only the cells the triangle
    // reaches (the row's band and the reach widened by a hundredth of a
    // cell against rounding): a long slender ear covers a strip of cells,
    // not its whole bounding box.
    const double rand = mx > 0 ? 0.01 / mx : 0.0;
    auto istohr = [&](qint32 b) {
        const qint32 a = vor[size_t(b)], c = nach[size_t(b)];
        const double ax = X[size_t(a)], ay = Y[size_t(a)], bx = X[size_t(b)], by = Y[size_t(b)];
        const double cx = X[size_t(c)], cy = Y[size_t(c)];
        auto frei = [&](size_t zy, double links, double rechts) {
            const size_t x0 = spalte(links - rand), x1 = spalte(rechts + rand);
            for (size_t z = zy * spalten + x0; z <= zy * spalten + x1; ++z)
                for (qint32 e = beginn[z]; e < ende[z]; ++e) {
                    const Eintrag& m = eintraege[size_t(e)];
                    if (kreuz(ax, ay, bx, by, m.x, m.y) >= 0 && kreuz(bx, by, cx, cy, m.x, m.y) >= 0 &&
                        kreuz(cx, cy, ax, ay, m.x, m.y) >= 0 && m.k != a && m.k != b && m.k != c &&
                        !(m.x == ax && m.y == ay) && !(m.x == bx && m.y == by) && !(m.x == cx && m.y == cy))
                        return false;
                }
            return true;
        };
        // The cells the triangle p, q, r reaches, row by row.
        auto streifenfrei = [&](double px, double py, double qx, double qy, double rx, double ry) {
            const double links0 = std::min({px, qx, rx}), rechts0 = std::max({px, qx, rx});
            const size_t y0 = zeile(std::min({py, qy, ry})), y1 = zeile(std::max({py, qy, ry}));
            if (!(my > 0) || y0 == y1) {
                for (size_t zy = y0; zy <= y1; ++zy)
                    if (!frei(zy, links0, rechts0))
                        return false;
                return true;
            }
            // The three edges, each from its lower end: the x where it meets
            // a height v is p.x + (v - p.y) * steigung.
            struct Kante {
                double px, py, qx, qy, steigung;
            };
            auto kante = [](double px, double py, double qx, double qy) {
                if (py > qy) {
                    std::swap(px, qx);
                    std::swap(py, qy);
                }
                return Kante{px, py, qx, qy, py < qy ? (qx - px) / (qy - py) : 0.0};
            };
            const Kante kanten[3] = {kante(px, py, qx, qy), kante(qx, qy, rx, ry), kante(rx, ry, px, py)};
            const double zellhoehe = 1 / my;
            for (size_t zy = y0; zy <= y1; ++zy) {
                const double u = ymin + (double(zy) - 0.01) * zellhoehe, o = ymin + (double(zy) + 1.01) * zellhoehe;
                double links = std::numeric_limits<double>::infinity(), rechts = -links;
                for (const Kante& k : kanten) {
                    if (k.qy < u || k.py > o)
                        continue;
                    // The part of the edge inside the band, from its ends
                    // where they lie inside (a level edge adds both ends).
                    const double v0 = std::max(k.py, u), v1 = std::min(k.qy, o);
                    const double x0 = v0 == k.py ? k.px : k.px + (v0 - k.py) * k.steigung;
                    const double x1 = v1 == k.qy ? k.qx : k.px + (v1 - k.py) * k.steigung;
                    links = std::min({links, x0, x1});
                    rechts = std::max({rechts, x0, x1});
                }
                if (!(links <= rechts) || !std::isfinite(links) || !std::isfinite(rechts)) {
                    links = links0;
                    rechts = rechts0;
                }
                if (!frei(zy, links, rechts))
                    return false;
            }
            return true;
        };
        // A sliver (its corners nearly in one line): the sign tests are
        // rounding noise for corners near that line, so a corner far away
        // along the line may test inside it. Then the cells along the whole
        // line through its longest edge are searched, or every cell when
        // the grid has no rows or columns to follow it.
        const double ab = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
        const double bc = (cx - bx) * (cx - bx) + (cy - by) * (cy - by);
        const double ca = (ax - cx) * (ax - cx) + (ay - cy) * (ay - cy);
        const double laengste = std::max({ab, bc, ca});
        if (!(kreuz(ax, ay, bx, by, cx, cy) <= kSplitter * laengste))
            return streifenfrei(ax, ay, bx, by, cx, cy);
        auto allefrei = [&] {
            for (size_t zy = 0; zy < zeilen; ++zy)
                if (!frei(zy, xmin, xmax))
                    return false;
            return true;
        };
        if (!(mx > 0 && my > 0) || !std::isfinite(laengste))
            return allefrei();
        double px = ax, py = ay, qx = bx, qy = by;
        if (laengste == bc)
            px = cx, py = cy;
        else if (laengste == ca)
            qx = cx, qy = cy;
        // The line p + t (q - p) within the grid's box.
        double von = -std::numeric_limits<double>::infinity(), bis = -von;
        for (const auto& [p0, d, minimum, maximum] :
             {std::array<double, 4>{px, qx - px, xmin, xmax}, std::array<double, 4>{py, qy - py, ymin, ymax}})
            if (d != 0) {
                const double t0 = (minimum - p0) / d, t1 = (maximum - p0) / d;
                von = std::max(von, std::min(t0, t1));
                bis = std::min(bis, std::max(t0, t1));
            }
        const double sx = px + von * (qx - px), sy = py + von * (qy - py);
        const double ex = px + bis * (qx - px), ey = py + bis * (qy - py);
        if (!std::isfinite(sx) || !std::isfinite(sy) || !std::isfinite(ex) || !std::isfinite(ey))
            return allefrei();
        return streifenfrei(sx, sy, ex, ey, ex, ey);
    };
    auto entfernen = [&](qint32 k) {
        nach[size_t(vor[size_t(k)])] = nach[size_t(k)];
        vor[size_t(nach[size_t(k)])] = vor[size_t(k)];
        // Its cell's last ring corner takes its place.
        const size_t z = size_t(zellevon[size_t(k)]);
        const qint32 letzter = --ende[z], p = platz[size_t(k)];
        eintraege[size_t(p)] = eintraege[size_t(letzter)];
        platz[size_t(eintraege[size_t(p)].k)] = p;
    };

    qint32 k = 0;
    size_t anzahl = N;
    size_t ohnefund = 0; // corners tried since the last cut
    while (anzahl > 3) {
        const qint32 a = vor[size_t(k)], c = nach[size_t(k)];
        const double flaeche2 = kreuz(X[size_t(a)], Y[size_t(a)], X[size_t(k)], Y[size_t(k)], X[size_t(c)], Y[size_t(c)]);
        bool schneiden = false;
        bool ausgeben = false;
        if (flaeche2 == 0) {
            schneiden = true; // a repeated or collinear corner adds no area
        } else if (!(flaeche2 < 0) && istohr(k)) { // (a non-number is tested too)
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
            ergebnis.push_back({ecke(a), ecke(k), ecke(c)});
        entfernen(k);
        --anzahl;
        // Step back one corner: the neighbour before the cut may have
        // become an ear.
        k = a;
        ohnefund = 0;
    }
    // The last three corners, from the first of them in ring order.
    qint32 erste = k;
    for (qint32 m : {nach[size_t(k)], nach[size_t(nach[size_t(k)])]})
        erste = std::min(erste, m);
    const qint32 zweite = nach[size_t(erste)], dritte = nach[size_t(zweite)];
    if (kreuz(X[size_t(erste)], Y[size_t(erste)], X[size_t(zweite)], Y[size_t(zweite)], X[size_t(dritte)],
              Y[size_t(dritte)]) > 0)
        ergebnis.push_back({ecke(erste), ecke(zweite), ecke(dritte)});
    return ergebnis;
}

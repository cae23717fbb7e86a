#include "dxf/netzgitter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <unordered_set>
#include <utility>

using namespace netzformeln;

bool Netzgitter::passt(const double* x, const double* y, qint32 n)
{
    auto gut = [](double c) {
        const double a = std::abs(c);
        return std::isfinite(c) && (a == 0 || (a >= 1e-30 && a <= 1e30));
    };
    for (qint32 i = 1; i <= n; ++i)
        if (!gut(x[i]) || !gut(y[i]))
            return false;
    return true;
}

Netzgitter::Netzgitter(const double* x, const double* y, qint32 n) : x_(x), y_(y), n_(n)
{
    double xmax = x[1], ymax = y[1];
    xmin_ = x[1];
    ymin_ = y[1];
    double groesste = 0; // largest coordinate magnitude
    for (qint32 i = 1; i <= n; ++i) {
        xmin_ = std::min(xmin_, x[i]);
        xmax = std::max(xmax, x[i]);
        ymin_ = std::min(ymin_, y[i]);
        ymax = std::max(ymax, y[i]);
        groesste = std::max({groesste, std::abs(x[i]), std::abs(y[i])});
    }
    const double w = xmax - xmin_, hoehe = ymax - ymin_;
    // Square cells of about one point each, at most four cells a point.
    h_ = w > 0 && hoehe > 0 ? std::sqrt(w * hoehe / n) : std::max(w, hoehe) / n;
    if (!(h_ > 0))
        h_ = 1;
    for (;;) {
        const double sx = std::floor(w / h_) + 1, sy = std::floor(hoehe / h_) + 1;
        if (sx * sy <= 4.0 * n + 4) {
            nx_ = qint32(sx);
            ny_ = qint32(sy);
            break;
        }
        h_ *= 1.5;
    }
    const size_t zellen = size_t(nx_) * size_t(ny_);
    beginn_.assign(zellen + 1, 0);
    std::vector<qint32> zelle(size_t(n) + 1);
    for (qint32 i = 1; i <= n; ++i) {
        zelle[size_t(i)] = zellevon(x[i], y[i]);
        ++beginn_[size_t(zelle[size_t(i)]) + 1];
    }
    for (size_t z = 0; z < zellen; ++z)
        beginn_[z + 1] += beginn_[z];
    eintraege_.resize(size_t(n));
    std::vector<qint32> frei(beginn_.begin(), beginn_.end() - 1);
    for (qint32 i = 1; i <= n; ++i)
        eintraege_[size_t(frei[size_t(zelle[size_t(i)])]++)] = i;
    dreiecke_.resize(zellen);
    const double massstab = groesste + std::max(w, hoehe);
    rand_ = 1e-8 * massstab;
    klein_ = 1e-7 * massstab;
}

qint32 Netzgitter::spalte(double x) const
{
    const double t = (x - xmin_) / h_;
    if (!(t > 0))
        return 0;
    return t >= double(nx_ - 1) ? nx_ - 1 : qint32(t);
}

qint32 Netzgitter::zeile(double y) const
{
    const double t = (y - ymin_) / h_;
    if (!(t > 0))
        return 0;
    return t >= double(ny_ - 1) ? ny_ - 1 : qint32(t);
}

bool Netzgitter::hatdoppelte() const
{
    struct Schluessel {
        std::uint64_t x, y;
        bool operator==(const Schluessel&) const = default;
    };
    struct Streuung {
        size_t operator()(const Schluessel& s) const
        {
            return std::hash<std::uint64_t>()(s.x * 0x9E3779B97F4A7C15ull ^ s.y);
        }
    };
    auto bits = [](double v) {
        v += 0.0; // -0 and +0 are the same place
        std::uint64_t b;
        std::memcpy(&b, &v, sizeof b);
        return b;
    };
    std::unordered_set<Schluessel, Streuung> orte;
    orte.reserve(size_t(n_));
    for (qint32 i = 1; i <= n_; ++i)
        if (!orte.insert({bits(x_[i]), bits(y_[i])}).second)
            return true;
    return false;
}

bool Netzgitter::naechstespaar(qint32& p, qint32& q) const
{
    // A sweep from left to right keeps the points within the best distance
    // behind the sweep line, ordered by y. Every pair at the final distance
    // is compared, so the scan's tie rule can be applied.
    std::vector<qint32> folge(static_cast<size_t>(n_));
    for (qint32 i = 0; i < n_; ++i)
        folge[size_t(i)] = i + 1;
    std::sort(folge.begin(), folge.end(), [&](qint32 u, qint32 w) {
        return x_[u] < x_[w] || (x_[u] == x_[w] && u < w);
    });
    std::set<std::pair<double, qint32>> aktiv;
    double best = 1e20;
    p = q = 0;
    size_t links = 0;
    for (const qint32 i : folge) {
        const double grenze = best * (1 + 1e-9);
        while (x_[i] - x_[folge[links]] > grenze) {
            aktiv.erase({y_[folge[links]], folge[links]});
            ++links;
        }
        for (auto it = aktiv.lower_bound({y_[i] - grenze, 0}); it != aktiv.end() && it->first <= y_[i] + grenze;
             ++it) {
            const qint32 u = std::min(i, it->second), w = std::max(i, it->second);
            const double dx = x_[u] - x_[w], dy = y_[u] - y_[w];
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < best || (d == best && (p == 0 || std::pair(u, w) > std::pair(p, q)))) {
                best = d;
                p = u;
                q = w;
            }
        }
        aktiv.insert({y_[i], i});
    }
    return p != 0;
}

void Netzgitter::linkespalten(qint32 j, double xa, double ya, double dx, double dy, qint32& i0, qint32& i1) const
{
    // The row's band, one cell wider on each side against rounding.
    const double y0 = ymin_ + (j - 1) * h_, y1 = ymin_ + (j + 2) * h_;
    i0 = 0;
    i1 = nx_ - 1;
    if (dy == 0) {
        if (dx > 0 ? y1 < ya : y0 > ya)
            i0 = 1, i1 = 0;
        return;
    }
    const double u = xa + dx * (y0 - ya) / dy, w = xa + dx * (y1 - ya) / dy;
    if (!std::isfinite(u) || !std::isfinite(w))
        return;
    if (dy > 0)
        i1 = std::min(nx_ - 1, spalte(std::max(u, w)) + 1);
    else
        i0 = std::max(0, spalte(std::min(u, w)) - 1);
}

std::vector<qint32> Netzgitter::spitzen(qint32 a, qint32 b) const
{
    const double xa = x_[a], ya = y_[a], xb = x_[b], yb = y_[b];
    const double dxab = xb - xa, dyab = yb - ya;
    const double ab2 = dxab * dxab + dyab * dyab;
    const double ab = std::sqrt(ab2);
    const double mx = (xa + xb) / 2, my = (ya + yb) / 2;

    double best = 2.0;
    std::vector<qint32> gleich; // the points at the best measure so far
    auto pruefe = [&](qint32 i) {
        if (i == a || i == b)
            return;
        double v = 0;
        if (!spitzenmass(xa, ya, xb, yb, ab2, x_[i], y_[i], v) || v > best)
            return;
        if (v < best || gleich.empty()) {
            best = v;
            gleich.clear();
        }
        gleich.push_back(i);
    };
    auto besuche = [&](qint32 j, qint32 von, qint32 bis) {
        for (qint32 i = von; i <= bis; ++i) {
            const size_t z = size_t(j) * size_t(nx_) + size_t(i);
            for (qint32 e = beginn_[z]; e < beginn_[z + 1]; ++e)
                pruefe(eintraege_[size_t(e)]);
        }
    };

    // Squares around the edge's midpoint, doubling, until they hold the
    // whole region where a point could measure as small as the best. The
    // first square reaches a whole edge length beyond the midpoint: outside
    // it the measure's rounding is a few units of the last place, far below
    // the margin.
    double r = std::max(ab, h_);
    qint32 i0alt = 1, i1alt = 0, j0alt = 1, j1alt = 0; // cells looked at so far
    for (;;) {
        const qint32 i0 = spalte(mx - r), i1 = spalte(mx + r), j0 = zeile(my - r), j1 = zeile(my + r);
        for (qint32 j = j0; j <= j1; ++j) {
            qint32 l0, l1;
            linkespalten(j, xa, ya, dxab, dyab, l0, l1);
            const qint32 von = std::max(i0, l0), bis = std::min(i1, l1);
            if (von > bis)
                continue;
            if (j >= j0alt && j <= j1alt) {
                besuche(j, von, std::min(bis, i0alt - 1));
                besuche(j, std::max(von, i1alt + 1), bis);
            } else {
                besuche(j, von, bis);
            }
        }
        i0alt = i0, i1alt = i1, j0alt = j0, j1alt = j1;
        if (i0 == 0 && j0 == 0 && i1 == nx_ - 1 && j1 == ny_ - 1)
            break;
        if (!gleich.empty()) {
            // Points measuring at most best + margin see the edge under an
            // angle of at least t: they lie in the circle through a and b of
            // radius R = ab / (2 sin t), whose centre is R |cos t| from the
            // midpoint.
            const double cosinus = std::clamp((best + 1e-9) / 2, -1.0, 1.0);
            const double sinus = std::sqrt(1 - cosinus * cosinus);
            if (sinus > 0 && r >= ab / (2 * sinus) * (1 + std::abs(cosinus)) * (1 + 1e-9))
                break;
        }
        r *= 2;
    }
    std::sort(gleich.begin(), gleich.end());
    return gleich;
}

void Netzgitter::dreieckeintragen(qint32 k, qint32 A, qint32 B, qint32 C)
{
    const double x0 = std::min({x_[A], x_[B], x_[C]}), x1 = std::max({x_[A], x_[B], x_[C]});
    const double y0 = std::min({y_[A], y_[B], y_[C]}), y1 = std::max({y_[A], y_[B], y_[C]});
    const double diagonale = std::hypot(x1 - x0, y1 - y0);
    const double flaeche2 =
        std::abs((x_[B] - x_[A]) * (y_[C] - y_[A]) - (y_[B] - y_[A]) * (x_[C] - x_[A]));
    // A slender or tiny triangle may take in points beyond its box by
    // rounding: it is tested for every sample.
    if (!(flaeche2 >= 1e-3 * diagonale * diagonale) || !(diagonale >= klein_)) {
        immer_.push_back(k);
        return;
    }
    const qint32 i0 = spalte(x0 - rand_), i1 = spalte(x1 + rand_);
    const qint32 j0 = zeile(y0 - rand_), j1 = zeile(y1 + rand_);
    for (qint32 j = j0; j <= j1; ++j)
        for (qint32 i = i0; i <= i1; ++i)
            dreiecke_[size_t(j) * size_t(nx_) + size_t(i)].push_back(k);
}

bool Netzgitter::probeninnen(const double (&proben)[4][2], const qint32* inz) const
{
    auto innen = [&](qint32 s, const double* m) {
        const qint32 A = inz[3 * s - 2], B = inz[3 * s - 1], C = inz[3 * s];
        return !(kantenwert(x_[A], y_[A], x_[B], y_[B], m[0], m[1]) < 0) &&
               !(kantenwert(x_[B], y_[B], x_[C], y_[C], m[0], m[1]) < 0) &&
               !(kantenwert(x_[C], y_[C], x_[A], y_[A], m[0], m[1]) < 0);
    };
    for (const auto& m : proben) {
        for (const qint32 s : dreiecke_[size_t(zellevon(m[0], m[1]))])
            if (innen(s, m))
                return true;
        for (const qint32 s : immer_)
            if (innen(s, m))
                return true;
    }
    return false;
}

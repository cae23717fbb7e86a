/*
 * Grows a triangle net outward from one start edge and hands back the corner numbers if the run
 * succeeds. Directed edges wait on a stack: a step takes the last one, looks for the best point on
 * its left, stores the triangle and stacks its two new sides turned outward. Neighbour lists,
 * shared by the steps, record finished edges so that they are skipped when they come up again. The
 * run ends when the stack is empty or a limit is hit.
 */
#pragma once
// The triangulator's former plain scan (closest pair over all pairs, apex
// over all points, overlap over all triangles), silent and for a new net:
// the reference the grid search is tested and measured against.
#include "dxf/dreidee.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace autonetzscan
{

/// A run's result and its triangles.
struct Ergebnis {
    bool ok = false;
    // Stays empty on failure, but can be empty on success too, as for points on one line.
    std::vector<qint32> inz; // three point numbers a triangle, in stored order
    bool operator==(const Ergebnis&) const = default;
};

/// The former scan on 1-based coordinates (entry 0 unused).
class Scan
{
  public:
    // Keeps references to both vectors, so they must outlive the Scan, and y needs as many entries
    // as x.
    Scan(const std::vector<double>& x, const std::vector<double>& y, qint32 kapazitaet)
        : x_(x), y_(y), kkn_(qint32(x.size()) - 1), kapazitaet_(kapazitaet)
    {
    }

    Ergebnis lauf()
    {
        Ergebnis e;
        if (kkn_ < 3 || kkn_ > kIsoMaxPoints)
            return e;
        ll_.assign(size_t(kkn_) + 1, {});
        e.ok = netz();
        if (e.ok)
            e.inz = inz_;
        return e;
    }

  private:
    // Twice the signed area, positive when p lies left of a->b: (0,0), (4,0), (0,3) give 12.
    static double flaeche(double xa, double ya, double xb, double yb, double xp, double yp)
    {
        return (xa + xb) * (yb - ya) + (xb + xp) * (yp - yb) + (xp + xa) * (ya - yp);
    }
    bool nachbarn(qint32 p, qint32 q) const
    {
        return std::find(ll_[size_t(p)].begin(), ll_[size_t(p)].end(), q) != ll_[size_t(p)].end();
    }
    qint32 kel() const { return qint32(inz_.size() / 3); }

    bool netz()
    {
        double best = 1e20;
        qint32 p = 0, q = 0;
        for (qint32 i = 1; i <= kkn_; ++i)
            for (qint32 j = i + 1; j <= kkn_; ++j) {
                const double dx = x_[size_t(i)] - x_[size_t(j)], dy = y_[size_t(i)] - y_[size_t(j)];
                const double d = std::sqrt(dx * dx + dy * dy);
                // Not-greater lets a later pair win a tie, which fixes the start edge and so the
                // triangle order.
                if (!(d > best)) {
                    best = d;
                    p = i;
                    q = j;
                }
            }
        if (p == 0)
            return false;
        front_ = {{p, q}};
        for (qint64 schritte = 0; !front_.empty(); ++schritte) {
            if (!schritt())
                return false;
            // Nothing lay left of p->q, so the same edge is tried once more from its other side.
            if (schritte == 0 && front_.empty()) {
                for (auto& l : ll_)
                    l.clear();
                front_ = {{q, p}};
            }
        }
        return true;
    }

    bool schritt()
    {
        const auto [a, b] = front_.back(); // the first edge is the last entry
        front_.pop_back();
        if (nachbarn(a, b))
            return true;
        // The start edge is not entered while the net is empty; otherwise its reversed second
        // visit would be skipped as finished.
        if (kel() > 0) {
            if (ll_[size_t(a)].size() >= size_t(kIsoMaxNeighbours) ||
                ll_[size_t(b)].size() >= size_t(kIsoMaxNeighbours))
                return false;
            ll_[size_t(a)].push_back(b);
            ll_[size_t(b)].push_back(a);
        }
        qint32 c = 0;
        const int s = spitze(a, b, c);
        if (s == 0)
            return true;
        if (s < 0)
            return false;
        if (qint32(front_.size()) + 2 > kIsoMaxFront)
            return false;
        // The start edge goes to the bottom of the stack, reversed, so its other side is worked
        // last.
        if (kel() == 1)
            front_ = {{b, a}};
        // a, b, c run counter-clockwise, so these directions have the new triangle on their right
        // and the open side on their left.
        front_.push_back({c, b});
        front_.push_back({a, c});
        return true;
    }

    // 0: no apex, 1: found, -1: full.
    int spitze(qint32 a, qint32 b, qint32& c)
    {
        c = 0;
        const double xa = x_[size_t(a)], ya = y_[size_t(a)], xb = x_[size_t(b)], yb = y_[size_t(b)];
        const double dxab = xb - xa, dyab = yb - ya;
        const double ab2 = dxab * dxab + dyab * dyab;
        const double ab = std::sqrt(ab2);
        auto sinus = [&](qint32 p) {
            const double dx = x_[size_t(p)] - xa, dy = y_[size_t(p)] - ya;
            const double ap = std::sqrt(dx * dx + dy * dy);
            const double n = ap * ab;
            const double h = n == 0 ? 0.0 : (dx * dxab + dy * dyab) / n;
            return std::abs(h) < 1 ? std::sqrt(1 - h * h) : 0.0;
        };
        double best = 2.0;
        bool gleichstand = false;
        for (qint32 i = 1; i <= kkn_; ++i) {
            if (i == a || i == b)
                continue;
            const double xi = x_[size_t(i)], yi = y_[size_t(i)];
            // Also drops points coinciding with a or b, whose zero distance would be a divisor
            // below.
            if (!(flaeche(xa, ya, xb, yb, xi, yi) > 0.0001))
                continue;
            const double ap2 = (xi - xa) * (xi - xa) + (yi - ya) * (yi - ya);
            const double bp2 = (xi - xb) * (xi - xb) + (yi - yb) * (yi - yb);
            // Twice the cosine of the angle at which i sees a-b, so the smallest v is the widest
            // angle: 90 degrees gives 0, 60 gives 1.
            const double v = (ap2 + bp2 - ab2) / std::sqrt(ap2 * bp2);
            // On equal angles the smaller sine at a wins, then the later number. For a = (0,0), b
            // = (10,0), the point (10,10) with 0.707 beats (0,10) with 1.
            if (v == best && c != 0) {
                gleichstand = true;
                if (sinus(c) < sinus(i))
                    continue;
            }
            if (!(v > best)) {
                best = v;
                c = i;
            }
        }
        if (c == 0)
            return 0;
        // Points seeing the edge at the same angle lie on one circle, where different edges may
        // choose crossing triangles.
        if (gleichstand && ueberlappt(a, b, c))
            return 0;
        // No triangle is stored here, yet the caller still stacks both sides; the finished one is
        // dropped when popped.
        if (nachbarn(a, c) || nachbarn(b, c))
            return 1;
        if (kel() >= kapazitaet_)
            return -1;
        inz_.insert(inz_.end(), {a, b, c});
        return 1;
    }

    bool ueberlappt(qint32 p, qint32 q, qint32 r) const
    {
        const double eindrittel = 1.0 / 3.0;
        const double xp = x_[size_t(p)], yp = y_[size_t(p)], xq = x_[size_t(q)], yq = y_[size_t(q)],
                     xr = x_[size_t(r)], yr = y_[size_t(r)];
        const double xm = (xp + xq + xr) * eindrittel, ym = (yp + yq + yr) * eindrittel;
        // Corner probes move 0.001 of the way to the centroid, because a corner shared with a
        // neighbour would itself count as inside it.
        const double proben[4][2] = {{xm, ym},
                                     {xp + (xm - xp) * 0.001, yp + (ym - yp) * 0.001},
                                     {xq + (xm - xq) * 0.001, yq + (ym - yq) * 0.001},
                                     {xr + (xm - xr) * 0.001, yr + (ym - yr) * 0.001}};
        for (qint32 s = 1; s <= kel(); ++s) {
            const size_t A = size_t(inz_[3 * size_t(s) - 3]), B = size_t(inz_[3 * size_t(s) - 2]),
                         C = size_t(inz_[3 * size_t(s) - 1]);
            for (const auto& m : proben) {
                auto e = [&](size_t u, size_t w) {
                    return x_[u] * (y_[w] - m[1]) + x_[w] * (m[1] - y_[u]) + m[0] * (y_[u] - y_[w]);
                };
                // Zero counts as inside, so a probe on a side is an overlap too.
                if (!(e(A, B) < 0) && !(e(B, C) < 0) && !(e(C, A) < 0))
                    return true;
            }
        }
        return false;
    }

    const std::vector<double>& x_;
    const std::vector<double>& y_;
    qint32 kkn_;
    qint32 kapazitaet_;
    std::vector<std::vector<qint32>> ll_;
    std::vector<std::pair<qint32, qint32>> front_;
    std::vector<qint32> inz_;
};

} // namespace autonetzscan

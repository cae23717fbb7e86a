// The parts of the polygon object and of the kernel that rest on the shared
// line-intersection and polygon-clipping routines of base/geometrie.h.
#include "graphics/schraff.h"

#include "base/geometrie.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

namespace
{

/// Calls `pruefe(i)` for the sides i, in ascending order, whose heights
/// (widened by the intersection tolerance) may meet those of a segment from
/// height ya to yb: from its bands where the polygon has bands and the
/// segment spans a few of them, else for every side.
template <class Pruefe>
void seitenkandidaten(const tschraff::Seitenbaender& b, qint32 anz, double ya, double yb, Pruefe&& pruefe)
{
    constexpr int kHoechstensBaender = 8;
    const Streckenspanne spanne(ya, yb);
    if (b.baender > 0 && std::isfinite(spanne.unten) && std::isfinite(spanne.oben)) {
        const int b1 = b.band(spanne.unten), b2 = b.band(spanne.oben);
        if (b1 == b2) {
            for (qint32 k = b.anfang[size_t(b1)]; k < b.anfang[size_t(b1) + 1]; ++k)
                pruefe(b.seiten[size_t(k)]);
            return;
        }
        if (b2 - b1 < kHoechstensBaender) {
            static std::vector<qint32> sammlung;
            sammlung.assign(b.seiten.begin() + b.anfang[size_t(b1)],
                            b.seiten.begin() + b.anfang[size_t(b2) + 1]);
            std::sort(sammlung.begin(), sammlung.end());
            sammlung.erase(std::unique(sammlung.begin(), sammlung.end()), sammlung.end());
            for (const qint32 i : sammlung)
                pruefe(i);
            return;
        }
    }
    for (qint32 i = 1; i <= anz; ++i)
        pruefe(i);
}

/// Calls `treffer(sx, sy)` for every crossing of the segment (xa, ya)-(xb, yb)
/// with a side of the polygon, side by side. A side out of the segment's
/// reach is passed over before the exact test (which would find nothing), and
/// the segment's angle terms are worked out only once a side is in reach.
template <class Treffer>
void seitenschnitte(const tschraff& p, const tschraff::Seitenwinkel& sw, double xa, double ya, double xb,
                    double yb, Treffer&& treffer)
{
    std::optional<Geradenwinkel> strecke;
    seitenkandidaten(sw.baender, p.anz, ya, yb, [&](qint32 i) {
        if (!streckenkaestentreffen(xa, ya, xb, yb, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i]))
            return;
        if (!strecke)
            strecke = geradenwinkel(xa, ya, xb, yb);
        double sx, sy;
        if (streckenschnittpunktmit(sx, sy, xa, ya, xb, yb, *strecke, p.x[i - 1], p.y[i - 1], p.x[i], p.y[i],
                                    sw.seiten[size_t(i)]))
            treffer(sx, sy);
    });
}

/// The sides of points x, y (slots 0..anz) by height, for polygons large
/// enough to gain by them; none where a height is not finite or the sides
/// would fill the bands many times over.
tschraff::Seitenbaender seitenbaender(const std::vector<double>& x, const std::vector<double>& y, qint32 anz)
{
    constexpr qint32 kBaenderAb = 64;
    tschraff::Seitenbaender b;
    if (anz < kBaenderAb)
        return b;
    double unten = 1e300, oben = -1e300;
    for (qint32 i = 1; i <= anz; ++i) {
        const Streckenspanne s(y[size_t(i) - 1], y[size_t(i)]);
        if (!std::isfinite(s.unten) || !std::isfinite(s.oben))
            return b;
        unten = std::min(unten, s.unten);
        oben = std::max(oben, s.oben);
    }
    b.baender = std::clamp(anz / 4, 1, 4096);
    b.unten = unten;
    b.hoehe = (oben - unten) / b.baender;
    if (!(b.hoehe > 0) || !std::isfinite(b.hoehe))
        return {};
    // Counted first, then placed: band k's sides in ascending order.
    b.anfang.assign(size_t(b.baender) + 1, 0);
    qint64 eintraege = 0;
    for (qint32 i = 1; i <= anz; ++i) {
        const Streckenspanne s(y[size_t(i) - 1], y[size_t(i)]);
        const int b1 = b.band(s.unten), b2 = b.band(s.oben);
        for (int k = b1; k <= b2; ++k)
            ++b.anfang[size_t(k) + 1];
        eintraege += b2 - b1 + 1;
    }
    if (eintraege > 8 * qint64(anz))
        return {};
    for (int k = 0; k < b.baender; ++k)
        b.anfang[size_t(k) + 1] += b.anfang[size_t(k)];
    b.seiten.resize(size_t(eintraege));
    std::vector<qint32> frei(b.anfang.begin(), b.anfang.end() - 1);
    for (qint32 i = 1; i <= anz; ++i) {
        const Streckenspanne s(y[size_t(i) - 1], y[size_t(i)]);
        for (int k = b.band(s.unten), b2 = b.band(s.oben); k <= b2; ++k)
            b.seiten[size_t(frei[size_t(k)]++)] = i;
    }
    return b;
}

/// Even-odd test of points x, y (slots 0..anz, slot 0 set) that takes a
/// side when it spans the point's height half-open: a ray level with a
/// vertex counts the outline there once where it passes and twice or not at
/// all where it turns, so such a point tests as it lies.
bool halboffendrin(const std::vector<double>& x, const std::vector<double>& y, qint32 anz, double xs, double ys)
{
    bool drin = false;
    for (qint32 i = 1; i <= anz; ++i) {
        const double xa = x[size_t(i) - 1], ya = y[size_t(i) - 1], xb = x[size_t(i)], yb = y[size_t(i)];
        if ((ya > ys) != (yb > ys) && xs < xa + (xb - xa) * (ys - ya) / (yb - ya))
            drin = !drin;
    }
    return drin;
}

/// Two points closer than the crossings' rounding can tell apart.
bool beieinander(double ax, double ay, double bx, double by)
{
    return std::abs(ax - bx) <= kParallelTolerance && std::abs(ay - by) <= kParallelTolerance;
}

} // namespace

bool tschraff::punktistdrin(double xs, double ys, bool auchy)
{
    if (anz < 3)
        return false;
    letzterpunktnachnull();
    const Punkterahmen r = punkterahmen();
    if (xs < r.xmin || xs > r.xmax || ys < r.ymin || ys > r.ymax)
        return false;
    return punktistdrinmit(xs, ys, auchy, r, seitenwinkelholen());
}

tschraff::Punkterahmen tschraff::punkterahmen() const
{
    Punkterahmen r;
    for (qint32 i = 1; i <= anz; ++i) {
        r.xmin = std::min(r.xmin, x[i]);
        r.xmax = std::max(r.xmax, x[i]);
        r.ymin = std::min(r.ymin, y[i]);
        r.ymax = std::max(r.ymax, y[i]);
    }
    return r;
}

bool tschraff::punktistdrinmit(double xs, double ys, bool auchy, const Punkterahmen& r,
                               const Seitenwinkel& seiten)
{
    if (xs < r.xmin || xs > r.xmax || ys < r.ymin || ys > r.ymax)
        return false;
    // The crossings of a ray with the sides that count.
    auto kreuzungen = [&](double xa, double ya, double xb, double yb, auto&& zaehlt) {
        int zahl = 0;
        seitenschnitte(*this, seiten, xa, ya, xb, yb, [&](double sx, double sy) {
            if (zaehlt(sx, sy))
                ++zahl;
        });
        return zahl;
    };
    const bool drin = kreuzungen(r.xmin, ys, r.xmax, ys, [xs](double sx, double) { return sx < xs; }) % 2 == 1;
    if (drin || !auchy)
        return drin;
    // A horizontal ray through a vertex counts twice; the vertical vote settles it.
    return kreuzungen(xs, r.ymin, xs, r.ymax, [ys](double, double sy) { return sy < ys; }) % 2 == 1;
}

const tschraff::Seitenwinkel& tschraff::seitenwinkelholen()
{
    const auto n = size_t(anz) + 1;
    Seitenwinkel& s = seitenwinkel;
    // Compared bit for bit: the terms depend on nothing else.
    const bool gleich = s.x.size() == n && std::memcmp(s.x.data(), x.data(), n * sizeof(double)) == 0 &&
                        std::memcmp(s.y.data(), y.data(), n * sizeof(double)) == 0;
    if (!gleich) {
        s.x.assign(x.begin(), x.begin() + qsizetype(n));
        s.y.assign(y.begin(), y.begin() + qsizetype(n));
        s.seiten.assign(n, Geradenwinkel{});
        for (size_t i = 1; i < n; ++i)
            s.seiten[i] = geradenwinkel(x[i - 1], y[i - 1], x[i], y[i]);
        s.rahmen = punkterahmen();
        s.baender = seitenbaender(s.x, s.y, anz);
    }
    return s;
}

bool tschraff::punktliegtaufpoly(double xs, double ys, double eps)
{
    letzterpunktnachnull();
    for (qint32 i = 1; i <= anz; ++i) {
        const double xa = x[i - 1], ya = y[i - 1], xb = x[i], yb = y[i];
        bool aufgerade;
        if (xa == xb) {
            // A vertical side: its line test is the distance in x and the y range.
            aufgerade =
                std::abs(xs - xa) < eps && ys >= std::min(ya, yb) - eps && ys <= std::max(ya, yb) + eps;
        } else {
            double m, b;
            geradengleichung(m, b, xa, ya, xb, yb);
            aufgerade = std::abs(m * xs + b - ys) < eps;
        }
        if (aufgerade && xs >= std::min(xa, xb) && xs <= std::max(xa, xb))
            return true;
    }
    return false;
}

double tschraff::calcpunktabstand(double xs, double ys)
{
    if (anz < 2)
        return 0;
    letzterpunktnachnull();
    double abstand = 1e20;
    for (qint32 i = 1; i <= anz; ++i) {
        const double xa = x[i - 1], ya = y[i - 1], xb = x[i], yb = y[i];
        abstand = std::min({abstand, std::hypot(xs - xa, ys - ya), std::hypot(xs - xb, ys - yb)});
        const double seite = std::hypot(xb - xa, yb - ya);
        if (std::hypot(xs - (xa + xb) / 2, ys - (ya + yb) / 2) > seite / 2)
            continue;
        const double t = tangens(std::atan2(yb - ya, xb - xa) + M_PI / 2);
        const double c = ys - xs * t;
        double x2, y2;
        if (std::abs(t) <= 1e-4) {
            x2 = xs + 1;
            y2 = t * (xs + 1) + c;
        } else {
            x2 = (ys + 1 - c) / t;
            y2 = ys + 1;
        }
        double fx, fy;
        if (geradenschnittpunkt(fx, fy, xa, ya, xb, yb, xs, ys, x2, y2))
            abstand = std::min(abstand, std::hypot(xs - fx, ys - fy));
    }
    return abstand;
}

qint32 tschraff::schnittpunkt(double x1, double y1, double x2, double y2, double& xs1, double& ys1,
                              double& xs2, double& ys2)
{
    xs1 = x1, ys1 = y1, xs2 = x2, ys2 = y2;
    const bool erster = punktistdrin(x1, y1, false);
    const bool zweiter = punktistdrin(x2, y2, false);
    if (erster && zweiter)
        return 3;
    const int fall = erster ? 1 : (zweiter ? 2 : 4);
    letzterpunktnachnull();
    int treffer = 0;
    for (qint32 i = 1; i <= anz; ++i) {
        double sx, sy;
        if (!streckenschnittpunkt(sx, sy, x1, y1, x2, y2, x[i - 1], y[i - 1], x[i], y[i]))
            continue;
        if (fall == 1) {
            xs1 = sx, ys1 = sy;
            return 1;
        }
        if (fall == 2) {
            xs2 = sx, ys2 = sy;
            return 2;
        }
        if (++treffer == 1) {
            xs1 = sx, ys1 = sy;
        } else {
            xs2 = sx, ys2 = sy;
            return 4;
        }
    }
    return 0;
}

bool tschraff::keineueberschneidung(double& xschn, double& yschn)
{
    xschn = 0;
    yschn = 0;
    if (anz < 3)
        return false;
    letzterpunktnachnull();
    for (qint32 i = 0; i < anz; ++i) {
        for (qint32 j = 0; j < anz; ++j) {
            qint32 b1 = j + 2, b2 = j + 3;
            if (b1 > anz)
                b1 -= anz;
            if (b2 > anz)
                b2 -= anz;
            // Sides that share an end are neighbours, not crossings.
            const qint32 a1 = i, a2 = i + 1;
            if (b1 == a2 || b2 == a1 || (b2 == anz && a1 == 0))
                continue;
            double sx, sy;
            if (streckenschnittpunkt(sx, sy, x[a1], y[a1], x[a2], y[a2], x[b1], y[b1], x[b2], y[b2])) {
                xschn = sx;
                yschn = sy;
                return false;
            }
        }
    }
    return true;
}

bool tschraff::myverbinde(double x1, double y1, double x2, double y2)
{
    if (rechteckclipping || anz < 3)
        return false;
    letzterpunktnachnull();
    anzclip = 0;
    // Slot 0 unused; the list grows as crossings come.
    xclip.assign(2, 0.0);
    yclip.assign(2, 0.0);
    auto anhaengen = [&](double px, double py, bool ersetzen) {
        if (anzclip >= kMaxPolygonPoints) {
            if (ersetzen) {
                xclip[anzclip] = px;
                yclip[anzclip] = py;
            }
            return;
        }
        ++anzclip;
        if (qint32(xclip.size()) <= anzclip) {
            xclip.resize(anzclip + 1);
            yclip.resize(anzclip + 1);
        }
        xclip[anzclip] = px;
        yclip[anzclip] = py;
    };
    // The stroke's slopes once, the sides' from their cache: the same terms
    // streckenschnittpunkt would compute for every side.
    const Seitenwinkel& seiten = seitenwinkelholen();
    seitenschnitte(*this, seiten, x1, y1, x2, y2, [&](double sx, double sy) { anhaengen(sx, sy, false); });
    if (schnitteamrand(xclip.data() + 1, yclip.data() + 1, anzclip, x1, y1, x2, y2)) {
        const std::vector<std::array<double, 4>> stuecke =
            randstuecke(xclip.data() + 1, yclip.data() + 1, anzclip, x1, y1, x2, y2);
        anzclip = 0;
        for (const auto& s : stuecke) {
            anhaengen(s[0], s[1], false);
            anhaengen(s[2], s[3], false);
        }
        for (const auto& s : stuecke)
            verbindeab(s[0], s[1], s[2], s[3]);
        return true;
    }
    // Both ends' inside tests share the polygon's box and sides.
    const Punkterahmen& rahmen = seiten.rahmen;
    if (punktistdrinmit(x1, y1, false, rahmen, seiten))
        anhaengen(x1, y1, true);
    if (punktistdrinmit(x2, y2, false, rahmen, seiten))
        anhaengen(x2, y2, true);
    if (anzclip == 0)
        return true;
    if (anzclip > 2) {
        std::vector<std::pair<double, double>> p;
        for (qint32 k = 1; k <= anzclip; ++k)
            p.emplace_back(xclip[k], yclip[k]);
        std::stable_sort(p.begin(), p.end(), [](auto& a, auto& b) { return a.first < b.first; });
        if (p.front().first == p.back().first)
            std::stable_sort(p.begin(), p.end(), [](auto& a, auto& b) { return a.second < b.second; });
        for (qint32 k = 1; k <= anzclip; ++k) {
            xclip[k] = p[k - 1].first;
            yclip[k] = p[k - 1].second;
        }
    }
    for (qint32 j = 2; j <= anzclip;) {
        if (std::abs(xclip[j - 1] - xclip[j]) < epsx && std::abs(yclip[j - 1] - yclip[j]) < epsy) {
            xclip.erase(xclip.begin() + j);
            yclip.erase(yclip.begin() + j);
            --anzclip;
        } else {
            ++j;
        }
    }
    for (qint32 k = 1; k + 1 <= anzclip; k += 2)
        verbindeab(xclip[k], yclip[k], xclip[k + 1], yclip[k + 1]);
    return true;
}

bool tschraff::schnitteamrand(const double* xs, const double* ys, qint32 n, double x1, double y1, double x2,
                              double y2)
{
    for (qint32 k = 0; k < n; ++k)
        if (beieinander(xs[k], ys[k], x1, y1) || beieinander(xs[k], ys[k], x2, y2))
            return true;
    if (n < 2)
        return false;
    if (n == 2)
        return beieinander(xs[0], ys[0], xs[1], ys[1]);
    // All crossings lie on the stroke: two that touch stand side by side
    // in their order along it.
    const double dx = x2 - x1, dy = y2 - y1;
    static thread_local std::vector<std::pair<double, qint32>> folge;
    folge.clear();
    for (qint32 k = 0; k < n; ++k)
        folge.emplace_back((xs[k] - x1) * dx + (ys[k] - y1) * dy, k);
    std::sort(folge.begin(), folge.end());
    for (size_t k = 1; k < folge.size(); ++k) {
        const qint32 a = folge[k - 1].second, b = folge[k].second;
        if (beieinander(xs[a], ys[a], xs[b], ys[b]))
            return true;
    }
    return false;
}

std::vector<std::array<double, 4>> tschraff::randstuecke(const double* xs, const double* ys, qint32 n, double x1,
                                                         double y1, double x2, double y2)
{
    letzterpunktnachnull();
    struct Punkt {
        double t, x, y;
    };
    const double dx = x2 - x1, dy = y2 - y1;
    std::vector<Punkt> punkte;
    punkte.reserve(size_t(n) + 2);
    punkte.push_back({0, x1, y1});
    for (qint32 k = 0; k < n; ++k)
        punkte.push_back({(xs[k] - x1) * dx + (ys[k] - y1) * dy, xs[k], ys[k]});
    punkte.push_back({dx * dx + dy * dy, x2, y2});
    std::stable_sort(punkte.begin(), punkte.end(), [](const Punkt& a, const Punkt& b) { return a.t < b.t; });
    if (x2 < x1 || (x2 == x1 && y2 < y1))
        std::reverse(punkte.begin(), punkte.end());
    std::vector<Punkt> folge;
    for (const Punkt& p : punkte) {
        if (!folge.empty()) {
            const Punkt& v = folge.back();
            if (beieinander(v.x, v.y, p.x, p.y) || (std::abs(v.x - p.x) < epsx && std::abs(v.y - p.y) < epsy))
                continue;
        }
        folge.push_back(p);
    }
    std::vector<std::array<double, 4>> stuecke;
    bool offen = false;
    for (size_t k = 1; k < folge.size(); ++k) {
        const Punkt &a = folge[k - 1], &b = folge[k];
        if (!halboffendrin(x, y, anz, (a.x + b.x) / 2, (a.y + b.y) / 2)) {
            offen = false;
        } else if (offen) {
            stuecke.back()[2] = b.x;
            stuecke.back()[3] = b.y;
        } else {
            stuecke.push_back({a.x, a.y, b.x, b.y});
            offen = true;
        }
    }
    return stuecke;
}

void metafilepolygonclippen(tfillpoly& liste)
{
    clippepolygon(liste, 0, 0, rundeint(clientbreite * metafilebreitenfaktor), clienthoehe);
}

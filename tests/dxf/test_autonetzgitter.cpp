// The triangulator's grid search against the plain scan it replaces: the
// scan below is the former routine (closest pair over all pairs, apex over
// all points, overlap over all triangles), kept as the reference. Both must
// give the same result, the same triangle count and the same triangles in
// the same order, on the shipped point tables and on random point sets
// full of ties, repeats, collinear runs and large or tiny coordinates.
#include "dxf/plotisos.h"
#include "autonetzscan.h"
#include "plottest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace
{

using plottest::lade;
using plottest::Punktmenge;
using Punkte = std::vector<std::pair<double, double>>;
using autonetzscan::Ergebnis;
using autonetzscan::Scan;

// Runs both on the points (1-based arrays with a dummy entry 0).
std::pair<Ergebnis, Ergebnis> beide(const Punkte& p, qint32 kapazitaet = -1)
{
    const qint32 n = qint32(p.size());
    if (kapazitaet < 0)
        kapazitaet = 2 * n + 2;
    std::vector<double> x(size_t(n) + 1), y(size_t(n) + 1);
    for (qint32 i = 0; i < n; ++i)
        x[size_t(i) + 1] = p[size_t(i)].first, y[size_t(i) + 1] = p[size_t(i)].second;
    Ergebnis alt = Scan(x, y, kapazitaet).lauf();

    std::vector<qint32> inz(3 * size_t(kapazitaet) + 1), boa(size_t(kapazitaet) + 1);
    tiso iso;
    iso.mitautonetzhinweisen = 6;
    qint32 kel = 0;
    Ergebnis neu;
    neu.ok = iso.autonetz(kel, n, kapazitaet, inz.data(), x.data(), y.data(), boa.data());
    if (neu.ok)
        neu.inz.assign(inz.begin() + 1, inz.begin() + 1 + 3 * kel);
    return {alt, neu};
}

// Random point sets of many kinds; art picks the kind.
Punkte zufallsmenge(std::mt19937& z, int art, int n)
{
    std::uniform_real_distribution<double> g(0, 1);
    Punkte p;
    const double versatz = art % 3 == 0 ? 3.5e6 : (art % 3 == 1 ? 0.0 : -250.0); // map coordinates too
    const double massstab = art % 5 == 4 ? 1e-3 : 100.0;
    auto dazu = [&](double x, double y) { p.push_back({versatz + x * massstab, versatz + y * massstab}); };
    const int form = art % 8;
    const int seite = std::max(2, int(std::sqrt(double(n))));
    for (int i = 0; i < n; ++i) {
        switch (form) {
        case 0: // uniform
            dazu(g(z), g(z));
            break;
        case 1: // integer lattice, shuffled: ties everywhere
            dazu(std::floor(g(z) * seite), std::floor(g(z) * seite));
            break;
        case 2: // a regular grid in row order
            dazu(i % seite, i / seite);
            break;
        case 3: { // points on two circles: cocircular ties
            const double w = std::floor(g(z) * 24) * (2 * M_PI / 24);
            const double r = g(z) < 0.5 ? 1.0 : 2.0;
            dazu(r * std::cos(w), r * std::sin(w));
            break;
        }
        case 4: // clusters with a few repeats
            if (i > 0 && g(z) < 0.02)
                p.push_back(p[size_t(z() % p.size())]);
            else
                dazu(std::floor(g(z) * 4) + 0.01 * g(z), std::floor(g(z) * 4) + 0.01 * g(z));
            break;
        case 5: // a grid with collinear rows and a slight jitter on some points
            dazu(i % seite + (g(z) < 0.2 ? 1e-9 * g(z) : 0), i / seite);
            break;
        case 6: // along a wavy line: long slender triangles
            dazu(i * 0.1, std::sin(i * 0.3) + 0.001 * g(z));
            break;
        default: // half-integers on a thin strip
            dazu(std::floor(g(z) * 2 * seite) / 2, std::floor(g(z) * 3) / 2);
            break;
        }
    }
    return p;
}

} // namespace

TEST(AutonetzGitter, ShippedTablesGiveTheScansTriangles)
{
    for (const char* name : {"netz.txt", "huegel.txt"}) {
        SCOPED_TRACE(name);
        const Punktmenge m = lade(QString::fromLatin1(name));
        Punkte p;
        for (qint32 i = 1; i <= m.kkn; ++i)
            p.push_back({m.x[size_t(i)], m.y[size_t(i)]});
        const auto [alt, neu] = beide(p);
        EXPECT_TRUE(alt.ok);
        EXPECT_EQ(neu, alt);
    }
}

TEST(AutonetzGitter, RandomPointSetsGiveTheScansTriangles)
{
    std::mt19937 z(2311);
    for (int lauf = 0; lauf < 1000; ++lauf) {
        const int art = lauf % 40;
        const int n = 3 + int(z() % (lauf % 10 == 0 ? 600 : 120));
        const Punkte p = zufallsmenge(z, art, n);
        const auto [alt, neu] = beide(p);
        ASSERT_EQ(neu, alt) << "run " << lauf << ", kind " << art << ", " << n << " points, "
                            << alt.inz.size() / 3 << " triangles in the scan";
    }
}

TEST(AutonetzGitter, CoordinatesBeyondTheGridAreScanned)
{
    // Non-finite, huge and tiny coordinates take the scan; the answers stay
    // the scan's, and a small capacity still stops the run.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<Punkte> faelle = {
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, inf}},
        {{0, 0}, {10, 0}, {nan, 3}, {0, 10}, {5, 5}},
        {{0, 0}, {1e40, 0}, {0, 1e40}, {1e40, 1e40}, {3e39, 7e39}},
        {{0, 0}, {1e-40, 0}, {0, 1e-40}, {5, 5}, {7, 1}},
        {{-1e31, 5}, {0, 0}, {1, 1}, {2, 0}, {1, -1}},
    };
    for (size_t i = 0; i < faelle.size(); ++i) {
        const auto [alt, neu] = beide(faelle[i]);
        EXPECT_EQ(neu, alt) << "case " << i;
    }
    std::mt19937 z(5);
    for (qint32 kapazitaet : {0, 1, 5, 17}) {
        const auto [alt, neu] = beide(zufallsmenge(z, 1, 60), kapazitaet);
        EXPECT_EQ(neu, alt) << "capacity " << kapazitaet;
    }
}

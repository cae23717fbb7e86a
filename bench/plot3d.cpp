// The 3-D plot library on 5,000 scattered points (cut into a net once):
// gridding onto the largest tile grid and iso lines through the net, each
// beside plain code doing the same work, checked first to give the same
// result: a brute-force search of every triangle at each of the grid's
// points (the same values), and the iso-line pieces collected into memory
// instead of drawn (as many as the kernel draws). The whole iso-line
// picture onto the text trace stands beside plain code formatting the same
// records (the trace's bytes).
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "dxf/plotisos.h"
#include "graphics/dateigeraete.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace
{

constexpr int kPunkte = 5000;
constexpr int kTilesX = 86;
constexpr int kTilesY = 87;

/// 5,000 scattered points over 1000 m x 1000 m with a hilly value, and
/// their net.
struct Netz {
    std::vector<double> x, y, w;
    std::vector<qint32> inz, boa;
    qint32 kel = 0;
};

const Netz& netz()
{
    static const Netz n = [] {
        Netz r;
        std::mt19937 zufall(4711);
        std::uniform_real_distribution<double> d(0, 1000);
        r.x.assign(kPunkte + 1, 0);
        r.y.assign(kPunkte + 1, 0);
        r.w.assign(kPunkte + 1, 0);
        for (size_t i = 1; i <= kPunkte; ++i) {
            r.x[i] = std::round(d(zufall) * 100) / 100;
            r.y[i] = std::round(d(zufall) * 100) / 100;
            r.w[i] = 20 + 8 * std::sin(r.x[i] / 150) * std::cos(r.y[i] / 200) + r.x[i] / 100;
        }
        r.inz.assign(3 * size_t(kIsoMaxTriangles) + 1, 0);
        r.boa.assign(size_t(kIsoMaxTriangles) + 1, 0);
        tiso t;
        t.mitautonetzhinweisen = 6;
        t.autonetz(r.kel, kPunkte, kIsoMaxTriangles, r.inz.data(), r.x.data(), r.y.data(), r.boa.data());
        return r;
    }();
    return n;
}

/// Plain code: each grid point searches all triangles of the net with
/// barycentric coordinates and interpolates in the first that holds it
/// (0 where none does); the values into `z`.
void plaingitter(const Netz& n, const std::vector<double>& gx, const std::vector<double>& gy, qint32 punkte,
                 std::vector<double>& z)
{
    z.assign(size_t(punkte) + 1, 0);
    for (qint32 k = 1; k <= punkte; ++k) {
        const double px = gx[size_t(k)], py = gy[size_t(k)];
        for (qint32 e = 1; e <= n.kel; ++e) {
            const size_t a = size_t(n.inz[size_t(3 * e - 2)]), b = size_t(n.inz[size_t(3 * e - 1)]),
                         c = size_t(n.inz[size_t(3 * e)]);
            const double det = (n.y[b] - n.y[c]) * (n.x[a] - n.x[c]) + (n.x[c] - n.x[b]) * (n.y[a] - n.y[c]);
            const double l1 = ((n.y[b] - n.y[c]) * (px - n.x[c]) + (n.x[c] - n.x[b]) * (py - n.y[c])) / det;
            const double l2 = ((n.y[c] - n.y[a]) * (px - n.x[c]) + (n.x[a] - n.x[c]) * (py - n.y[c])) / det;
            const double l3 = 1 - l1 - l2;
            if (l1 >= -1e-9 && l2 >= -1e-9 && l3 >= -1e-9) {
                z[size_t(k)] = l1 * n.w[a] + l2 * n.w[b] + l3 * n.w[c];
                break;
            }
        }
    }
    benchmark::DoNotOptimize(z.data());
}

void BM_GriddingTileGrid(benchmark::State& state)
{
    const Netz& n = netz();
    t3d t;
    t.rechteckmitdialog = false;
    t.anzux = kTilesX;
    t.anzuy = kTilesY;
    std::vector<qint32> inz = n.inz;
    auto gittern = [&] {
        if (!t.initrechteck(false, QStringLiteral("Wert"), n.kel, kPunkte, inz.data(), n.x.data(), n.y.data(),
                            n.w.data(), 0, 0, 1, 1))
            state.SkipWithError("gridding failed");
        benchmark::DoNotOptimize(t.kelrect);
    };
    gittern();
    std::vector<double> z;
    plaingitter(n, t.xrect, t.yrect, t.kknrect, z);
    qint32 anders = 0;
    double groesste = 0;
    for (qint32 k = 1; k <= t.kknrect; ++k) {
        const double d = std::fabs(z[size_t(k)] - t.zrect[size_t(k)]);
        groesste = std::max(groesste, d);
        anders += d > 1e-9 * std::max(1.0, std::fabs(t.zrect[size_t(k)]));
    }
    bench::mussgelteneinmal(anders == 0 && t.kknrect > 0,
                            QStringLiteral("the brute-force search gives the grid's %1 values within a billionth "
                                           "(%2 differ; the largest difference %3)")
                                .arg(t.kknrect)
                                .arg(anders)
                                .arg(groesste));
    bench::nebeneinander(state, gittern, {{"plain_search", [&] { plaingitter(n, t.xrect, t.yrect, t.kknrect, z); }}});
    state.counters["net triangles"] = n.kel;
    state.counters["grid points"] = t.kknrect;
}

/// The kernel drawing onto the text trace.
struct Spur {
    TextTraceDevice trace;
    Spur()
    {
        kernelstartwerte();
        textausgabeanmelden();
        dateigeraeteanmelden();
        zeichensaetzeanlegen();
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
    }
    ~Spur() { setzekernelgeraet(OutputDevice::TextTrace, nullptr); }
    void start()
    {
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, 1);
        trace.clear();
    }
};

// The iso-line plot on the net (with copies of its triangles and flags) and
// its value range.
void isoeinrichten(tiso& t, std::vector<qint32>& inz, std::vector<qint32>& boa)
{
    const Netz& n = netz();
    t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), n.kel, kPunkte, inz.data(), n.x.data(), n.y.data(),
                                  nullptr, n.w.data(), boa.data());
    t.minmaxbestimmen();
}

/// Plain code: the pieces of 16 iso levels through every triangle of the
/// net, computed into memory.
void plainisolinien(const Netz& n, const double lo, const double hi, std::vector<std::array<double, 4>>& stuecke)
{
    stuecke.clear();
    for (qint32 e = 1; e <= n.kel; ++e) {
        std::array<size_t, 3> c{size_t(n.inz[size_t(3 * e - 2)]), size_t(n.inz[size_t(3 * e - 1)]),
                                size_t(n.inz[size_t(3 * e)])};
        std::sort(c.begin(), c.end(), [&](size_t a, size_t b) { return n.w[a] > n.w[b]; });
        const double h1 = n.w[c[0]], h2 = n.w[c[1]], h3 = n.w[c[2]];
        for (int k = 1; k <= 16; ++k) {
            const double L = lo + (k - 0.5) * (hi - lo) / 15;
            if (!(h3 < L && L < h1))
                continue;
            const double t13 = (L - h3) / (h1 - h3);
            const double xa = n.x[c[2]] + (n.x[c[0]] - n.x[c[2]]) * t13, ya = n.y[c[2]] + (n.y[c[0]] - n.y[c[2]]) * t13;
            const size_t p = L < h2 ? c[2] : c[1], q = L < h2 ? c[1] : c[0];
            const double t = (L - n.w[p]) / (n.w[q] - n.w[p]);
            stuecke.push_back({xa, ya, n.x[p] + (n.x[q] - n.x[p]) * t, n.y[p] + (n.y[q] - n.y[p]) * t});
        }
    }
    benchmark::DoNotOptimize(stuecke.data());
}

// Iso lines of 16 levels through every triangle, drawn by the kernel onto
// the text trace, beside the same pieces computed into memory by plain code
// (checked first: as many pieces as the trace's lines).
void BM_IsoLines(benchmark::State& state)
{
    const Netz& n = netz();
    Spur spur;
    std::vector<qint32> inz = n.inz, boa = n.boa;
    tiso t;
    isoeinrichten(t, inz, boa);
    const double step = (t.hmaxfarb - t.hminfarb) / 15;
    for (int i = 1; i <= 16; ++i)
        t.hll[size_t(i)] = t.hminfarb + (i - 0.5) * step;
    auto zeichnen = [&] {
        spur.start();
        pspace(0, 1, 0, 1);
        map(0, 1000, 0, 1000);
        for (qint32 e = 1; e <= n.kel; ++e) {
            const qint32* c = inz.data() + 3 * e - 3;
            t.abfrage(n.w[size_t(c[1])], n.w[size_t(c[2])], n.w[size_t(c[3])], n.x[size_t(c[1])],
                      n.x[size_t(c[2])], n.x[size_t(c[3])], n.y[size_t(c[1])], n.y[size_t(c[2])],
                      n.y[size_t(c[3])], 16, false);
        }
    };
    double lo = 1e300, hi = -1e300;
    for (size_t i = 1; i <= kPunkte; ++i)
        lo = std::min(lo, n.w[i]), hi = std::max(hi, n.w[i]);
    std::vector<std::array<double, 4>> stuecke;
    zeichnen();
    plainisolinien(n, lo, hi, stuecke);
    qsizetype linien = 0;
    for (const QString& z : spur.trace.lines())
        linien += z.startsWith(QLatin1String("line "));
    bench::mussgelteneinmal(linien == qsizetype(stuecke.size()) && linien > 0,
                            QStringLiteral("the plain code computes as many iso-line pieces as the kernel draws "
                                           "(%1 and %2)")
                                .arg(stuecke.size())
                                .arg(linien));
    bench::nebeneinander(state, zeichnen, {{"plain_pieces", [&] { plainisolinien(n, lo, hi, stuecke); }}});
    state.counters["trace lines"] = double(linien);
}

// The whole iso-line picture: class fills, iso lines, labels and colour bar.
void BM_IsoPicture(benchmark::State& state)
{
    const Netz& n = netz();
    std::vector<qint32> inz = n.inz, boa = n.boa;
    tiso t;
    isoeinrichten(t, inz, boa);
    t.boollinien = 5;
    bench::tracePair(
        state, QStringLiteral("the iso-line picture"),
        [] {
            kernelstartwerte();
            textausgabeanmelden();
            dateigeraeteanmelden();
            zeichensaetzeanlegen();
        },
        [&] {
            if (!t.flaechenfarben(0.1, 0.1, 0.9, 0.9, 0, 0, 1000, 1000, 1, 1))
                state.SkipWithError("picture failed");
        });
}

} // namespace

BENCHMARK(BM_GriddingTileGrid)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_IsoLines)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_IsoPicture)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()

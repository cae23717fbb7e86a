// The plotting kernel: 100,000 short lines and 150 polygons of 5,000 points
// drawn onto the screen device (a 1920 x 1080 back buffer) beside plain
// QPainter drawing the same picture, and onto the text trace beside plain
// code formatting the same records (see bench/benchumgebung.h; each peer
// must give the program's pixels or bytes before anything is timed).
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

constexpr int kLines = 100000;
constexpr int kPolygons = 150;
constexpr int kPolygonPoints = 5000;

void drawLines()
{
    pspace(0, 1.33, 0, 1);
    map(0, 1330, 0, 1000);
    setzestiftdirekt(0, 0, 0, 0.3f);
    for (int i = 0; i < kLines; ++i) {
        const double x = double((qint64(i) * 7919) % 1300), y = double((qint64(i) * 104729) % 980);
        positn(x, y);
        join(x + 12, y + 7);
    }
}

void drawPolygons()
{
    pspace(0, 1.33, 0, 1);
    map(0, 1330, 0, 1000);
    farbtabelle[2] = {40, 120, 200};
    static tfillpoly liste;
    for (int p = 0; p < kPolygons; ++p) {
        initpoly(liste);
        const double cx = 100 + (p * 37) % 1100, cy = 100 + (p * 53) % 800, r = 60 + p % 40;
        for (int i = 0; i < kPolygonPoints; ++i) {
            const double w = 2 * M_PI * i / kPolygonPoints;
            const double rr = r * (1 + 0.2 * std::sin(17 * w));
            addpoly(liste, cx + rr * std::cos(w), cy + rr * std::sin(w));
        }
        fuellepoly(liste, 2);
    }
}

void BM_ShortLinesScreen(benchmark::State& state)
{
    bench::screenPair(state, QStringLiteral("100,000 short lines"), bench::setUpWindow, drawLines);
}
void BM_ShortLinesTrace(benchmark::State& state)
{
    bench::tracePair(state, QStringLiteral("100,000 short lines"), bench::setUpWindow, drawLines);
}
void BM_PolygonsScreen(benchmark::State& state)
{
    bench::screenPair(state, QStringLiteral("150 polygons of 5,000 points"), bench::setUpWindow, drawPolygons);
}
void BM_PolygonsTrace(benchmark::State& state)
{
    bench::tracePair(state, QStringLiteral("150 polygons of 5,000 points"), bench::setUpWindow, drawPolygons);
}

} // namespace

BENCHMARK(BM_ShortLinesScreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ShortLinesTrace)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PolygonsScreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PolygonsTrace)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()

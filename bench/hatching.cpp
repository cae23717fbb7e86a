// Hatchings run inside every repaint: a polygon of 5,000 points hatched with
// a 1 mm line family, a random symbol scatter on it, and 50 boxes painted
// from the hatching table, on the screen (a 1920 x 1080 back buffer),
// beside plain QPainter drawing the same picture (see
// bench/benchumgebung.h; it must give the program's pixels before anything
// is timed).
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/schraff.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace
{

constexpr int kPolygonPoints = 5000;

tschraff& grossespolygon()
{
    static tschraff p = [] {
        tschraff q;
        for (int i = 0; i < kPolygonPoints; ++i) {
            const double w = 2 * M_PI * i / kPolygonPoints;
            const double r = 100 * (1 + 0.2 * std::sin(17 * w));
            q.add(150 + r * std::cos(w), 150 + r * std::sin(w));
        }
        return q;
    }();
    return p;
}

tschraffsymbol kreuz()
{
    tschraffsymbol s;
    s.anzs = 2;
    s.xra = s.yra = 10;
    s.x1 = {0, 0, 0};
    s.y1 = {0, 0, 10};
    s.x2 = {0, 10, 10};
    s.y2 = {0, 10, 0};
    return s;
}

template <class Zeichnen> void screenPair(benchmark::State& state, const QString& was, Zeichnen zeichnen)
{
    bench::screenPair(state, was, bench::setUpWindow, [&zeichnen] {
        pspace(0, 1, 0, 1);
        map(0, 297, 0, 297); // user units are sheet millimetres
        zeichnen();
    });
}

void BM_LineFamilyOnALargePolygon(benchmark::State& state)
{
    screenPair(state, QStringLiteral("a line family on a polygon of 5,000 points"),
               [] { grossespolygon().schraffieren(30, 1, 0); });
}

void BM_SymbolScatterOnALargePolygon(benchmark::State& state)
{
    const tschraffsymbol s = kreuz();
    screenPair(state, QStringLiteral("a symbol scatter on a polygon of 5,000 points"), [&s] {
        grossespolygon().setzeclippen(true);
        grossespolygon().symbolzufallsschraffieren(s, 1.5, 4);
    });
}

void BM_HatchingTableBoxes(benchmark::State& state)
{
    tschraffur tabelle;
    tabelle.create();
    screenPair(state, QStringLiteral("50 boxes of the hatching table"), [&tabelle] {
        for (int i = 1; i <= kHatchingCount; ++i) {
            const double x = 10 + (i - 1) % 10 * 25, y = 250 - (i - 1) / 10 * 45;
            tabelle.paintkasten(false, true, true, true, 0, i, x, y, 20, 40);
            tabelle.paintkasten(false, true, true, false, 0, i, x, y, 20, 40);
        }
    });
}

} // namespace

BENCHMARK(BM_LineFamilyOnALargePolygon)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SymbolScatterOnALargePolygon)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_HatchingTableBoxes)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()

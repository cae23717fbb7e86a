// Painting the most CPTs a document can hold: 20 CPTs of 7000 readings
// each, with qc, fs, Rf and u curves, the fs and Es fills and the Es
// evaluation, onto the screen device (a 1600 x 1200 back buffer) and onto
// the text trace. Beside them, plain code that draws the same four curves
// of every CPT straight onto the back buffer, without the kernel.
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "cpt/cptzeichnen.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{

tdrucksondierung& cpts()
{
    static tdrucksondierung d;
    if (d.cptct > 0)
        return d;
    for (int n = 1; n <= kMaxCpts; ++n) {
        d.cptanlegen(n);
        cpt& c = *d.slot(n);
        c.bez = QStringLiteral("DS %1").arg(n);
        c.hoehe = 128;
        c.hoehetext = QStringLiteral("128.00");
        c.xpos = float(8 + 20 * (n - 1));
        c.szt = 35;
        c.szmax = 30;
        c.mitporenwasserdruck = kCptJa;
        c.mites = kCptJa;
        c.anzwerte = kMaxMesswerte;
        for (int i = 1; i <= kMaxMesswerte; ++i) {
            c.tiefe[size_t(i)] = 0.005f * float(i);
            c.druck[size_t(i)] = float(2 + (i * 7 + n) % 230 / 10.0);
            c.reib[size_t(i)] = float(0.01 + (i * 3 + n) % 50 / 1000.0);
            c.pwdr[size_t(i)] = float(0.1 + (i * 5 + n) % 90 / 100.0);
        }
    }
    d.cptct = kMaxCpts;
    return d;
}

void setUp()
{
    bench::setUpWindow();
    textausgabeanmelden();
    stifteanlegen();
    profildarstellungstartwerte();
    cptlegendendienstestandard();
    bodenindexdienstestandard();
    massstabx = massstaby = 300;
    laengeneinheit = 0;
    blatthoehe = 297;
    relrandlinks = relrandrechts = relrandunten = relrandoben = 0;
    unterebildrand = 80;
    rechterrand = 415.8;
    if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen)
        zeichensaetzeanlegen();
}

void BM_CptsScreen(benchmark::State& state)
{
    setUp();
    bench::screenRun(state, [] { benchmark::DoNotOptimize(cpts().paint()); });
}

void BM_CptsTrace(benchmark::State& state)
{
    setUp();
    bench::traceRun(state, [] { benchmark::DoNotOptimize(cpts().paint()); });
}

/// The qc, fs, Rf and u curves alone, mapped by hand and painted straight
/// onto the back buffer: the floor of what the kernel path costs.
void BM_PlainCurvesScreen(benchmark::State& state)
{
    platform::Canvas canvas;
    canvas.resize(1600, 1200);
    platform::Painter painter(canvas);
    const double sx = 1600 / 415.8, sy = 1200 / 89.1;
    painter.setPen(1, 0);
    for (auto _ : state) {
        const tdrucksondierung& d = cpts();
        for (int n = 1; n <= d.cptct; ++n) {
            const cpt& c = *d.slot(n);
            const double links[4] = {c.xpos, c.xpos - 5.0, c.xpos + 5.0, c.xpos + 10.0};
            const double breite[4] = {c.szb / c.szmax, c.szbreib / c.szmaxreib, c.szbverh / c.szmaxverh,
                                      c.szbpwdr / c.szmaxpwdr};
            for (int k = 0; k < 4; ++k) {
                auto wert = [&](int i) {
                    switch (k) {
                    case 0:
                        return double(c.druck[size_t(i)]);
                    case 1:
                        return double(c.reib[size_t(i)]);
                    case 2:
                        return tdrucksondierung::reibungsverhaeltnis(c.druck[size_t(i)], c.reib[size_t(i)]);
                    default:
                        return double(c.pwdr[size_t(i)]);
                    }
                };
                auto px = [&](int i) { return int((links[k] + wert(i) * breite[k]) * sx); };
                auto py = [&](int i) { return int((c.tiefe[size_t(i)] + 128 - 80 - 89.1) * -sy); };
                for (int i = 2; i <= c.anzwerte; ++i)
                    painter.line(px(i - 1), py(i - 1), px(i), py(i));
            }
        }
        benchmark::DoNotOptimize(canvas);
    }
}

} // namespace

BENCHMARK(BM_CptsScreen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CptsTrace)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainCurvesScreen)->Unit(benchmark::kMillisecond);

QUOR_BENCHMARK_MAIN()

// Painting a CPT sheet: 20 CPTs of 2,000 readings each, with qc, fs, Rf and
// u curves, the fs and Es fills and the Es evaluation, onto the screen
// device (a 1920 x 1080 back buffer) beside plain QPainter drawing the same
// picture, and onto the text trace beside plain code formatting the same
// records (see bench/benchumgebung.h; each peer must give the program's
// pixels or bytes before anything is timed).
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

/// Readings of each CPT.
constexpr int kMesswerte = 2000;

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
        c.anzwerte = kMesswerte;
        for (int i = 1; i <= kMesswerte; ++i) {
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
    bench::screenPair(state, QStringLiteral("20 CPTs of 2,000 readings"), setUp,
                      [] { benchmark::DoNotOptimize(cpts().paint()); });
}

void BM_CptsTrace(benchmark::State& state)
{
    bench::tracePair(state, QStringLiteral("20 CPTs of 2,000 readings"), setUp,
                     [] { benchmark::DoNotOptimize(cpts().paint()); });
}

} // namespace

BENCHMARK(BM_CptsScreen)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_CptsTrace)->Unit(benchmark::kMillisecond)->UseManualTime();

QUOR_BENCHMARK_MAIN()

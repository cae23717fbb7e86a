// What the user waits for when the sheet is drawn: the real program's
// screen paint, started and painted as the program does it (through the
// client window's paint, with the abort checks, in the fonts the demo
// uses), of two documents made from the demo (tests/support/dokumentkorpus.h):
// the maximal profile section (100 logs of 250 layers with their side
// texts, 100 probings of 501 blow counts) and the maximal document with
// every kind (besides those 20 CPTs of 2000 readings, 20 tables, 150 layer
// polygons, a free drawing of 25,000 lines and 25,000 texts).
//
// Beside it: the same paint without the abort check, and plain QPainter
// drawing the primitives of the same picture (read from its text trace)
// onto a back buffer of the same size.
#include "app/shell.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "graphics/geraet.h"
#include "graphics/zufall.h"
#include "platform/canvas.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dokumentkorpus.h"

#include <benchmark/benchmark.h>

namespace
{

/// The documents of the benchmarks.
enum Dokument {
    Profilteil = 0, ///< the demo with 100 logs of 250 layers and 100 probings of 501 blow counts
    Allearten = 1,  ///< the maximal document with every kind
};

/// The program, started once, holding document `art` (made when another
/// one is held).
void programm(int art)
{
    static int gehalten = -1;
    if (gehalten == art)
        return;
    if (gehalten < 0)
        programmstarten({});
    const bool ok = art == Profilteil ? korpus::profilteil() : korpus::maximaldokument();
    if (!ok)
        std::abort();
    gehalten = art;
    keindokument = false;
    ansichtobenzeigen();
    hclientfenster->invalidate();
    hclientfenster->paintPending();
}

void counters(benchmark::State& state)
{
    state.counters["width"] = hclientfenster->width();
    state.counters["height"] = hclientfenster->height();
}

void BM_ProgramPaintThroughTheClientWindow(benchmark::State& state)
{
    programm(int(state.range(0)));
    for (auto _ : state) {
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
    counters(state);
}

/// The same paint of the same window, with the abort check switched off:
/// it gives false at once while the program knows no client window.
void BM_TheSamePaintWithoutTheAbortCheck(benchmark::State& state)
{
    programm(int(state.range(0)));
    platform::ClientWindow* fenster = hclientfenster;
    for (auto _ : state) {
        hclientfenster = nullptr;
        fenster->invalidate();
        fenster->paintPending();
        hclientfenster = fenster;
    }
    counters(state);
}

/// Plain QPainter drawing the primitives of the same picture onto a back
/// buffer of the same size. "differing" counts the pixels (every second
/// row and column) in which its picture and the program's differ (the texts
/// differ in their glyph placing; everything else lies where it lies).
void BM_PlainQPainterOfTheSamePrimitives(benchmark::State& state)
{
    programm(int(state.range(0)));
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const bench::Bildabbildung abbildung = bench::Bildabbildung::jetzt();
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    randomSeed = 0;
    allesplotten(QString(), true);
    plotgeraet = 0;
    // The trace picture leaves its device behind, and the window paints
    // nothing while another output runs: without this the picture compared
    // below would be the one left from before.
    ausgabegeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    const platform::PlainDrawing d = bench::primitiveDerSpur(trace.lines(), abbildung);

    platform::Canvas canvas;
    canvas.resize(hclientfenster->width(), hclientfenster->height());
    for (auto _ : state) {
        platform::drawPrimitivesPlainly(canvas, d);
        benchmark::DoNotOptimize(&canvas);
        benchmark::ClobberMemory();
    }
    randomSeed = 0;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    state.counters["steps"] = double(d.steps.size());
    state.counters["differing"] = bench::unterschiedlichepixel(canvas, hclientfenster->canvas());
    // QUOR_BENCH_BILDER=<folder> keeps both pictures for a look side by side.
    const QString bilder = qEnvironmentVariable("QUOR_BENCH_BILDER");
    if (!bilder.isEmpty()) {
        const QString nr = QString::number(state.range(0));
        canvas.savePng(bilder + QStringLiteral("/gegenstueck") + nr + QStringLiteral(".png"));
        hclientfenster->canvas().savePng(bilder + QStringLiteral("/programm") + nr + QStringLiteral(".png"));
    }
    counters(state);
}

} // namespace

// Argument 0: the profile section (the logs and probings in the demo's
// fonts); 1: the maximal document with every kind.
BENCHMARK(BM_ProgramPaintThroughTheClientWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TheSamePaintWithoutTheAbortCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainQPainterOfTheSamePrimitives)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    platform::initTestEnvironment(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    if (hclientfenster)
        programmabbauen();
    platform::closeTestEnvironment();
    return 0;
}

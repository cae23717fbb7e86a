// What the user waits for when the sheet is drawn: the real program's
// screen paint on a 1920 x 1080 display, started and painted as the program
// does it (through the client window's paint, with the abort checks, in the
// fonts the demo uses), of two documents made from the demo
// (tests/support/dokumentkorpus.h): the maximal profile section (100 logs of
// 250 layers with their side texts, 100 probings of 501 blow counts) and the
// maximal document with every kind (besides those 20 CPTs of 2000 readings,
// 20 tables, 150 layer polygons, a free drawing of 25,000 lines and 25,000
// texts).
//
// Its peers draw the same picture with a bare QPainter: the calls the
// program's paint sends to Qt, recorded once, replayed by one plain
// QPainter onto a back buffer of the same size (platform::replayPlainly):
// every primitive of the picture ("qpainter_all", recorded while the
// painter leaves nothing out) and only the calls the program sends after
// leaving out what cannot show ("qpainter_shown"). Before anything is
// timed each replay must give the program's picture pixel for pixel (see
// bench::Bildpeers). They are timed side by side with the program
// (program_ms, qpainter_all_ms, times_qpainter_all, ...); a second row
// gives the same paint without the abort check.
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

/// The peers of the window's paint of document `art`, recorded once and
/// checked.
bench::Bildpeers& peers(int art)
{
    static bench::Bildpeers peers[2];
    programm(art);
    peers[art].pruefen(art == Profilteil ? QStringLiteral("the maximal profile section")
                                         : QStringLiteral("the maximal document"),
                       []() -> const platform::Canvas& {
                           hclientfenster->invalidate();
                           hclientfenster->paintPending();
                           return hclientfenster->canvas();
                       });
    return peers[art];
}

void counters(benchmark::State& state)
{
    state.counters["width"] = hclientfenster->width();
    state.counters["height"] = hclientfenster->height();
}

void BM_ProgramPaintThroughTheClientWindow(benchmark::State& state)
{
    bench::Bildpeers& p = peers(int(state.range(0)));
    bench::nebeneinander(
        state,
        [] {
            hclientfenster->invalidate();
            hclientfenster->paintPending();
        },
        p.peers());
    counters(state);
    p.counters(state);
}

/// The same paint of the same window, with the abort check switched off:
/// it gives false at once while the program knows no client window.
void BM_TheSamePaintWithoutTheAbortCheck(benchmark::State& state)
{
    peers(int(state.range(0)));
    platform::ClientWindow* fenster = hclientfenster;
    for (auto _ : state) {
        hclientfenster = nullptr;
        fenster->invalidate();
        fenster->paintPending();
        hclientfenster = fenster;
    }
    counters(state);
}

} // namespace

// Argument 0: the profile section (the logs and probings in the demo's
// fonts); 1: the maximal document with every kind.
// A fixed count of steps, so that the medians stand on enough of them.
BENCHMARK(BM_ProgramPaintThroughTheClientWindow)->Arg(0)->Iterations(9)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_ProgramPaintThroughTheClientWindow)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_TheSamePaintWithoutTheAbortCheck)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

QUOR_PROGRAMM_BENCHMARK_MAIN()

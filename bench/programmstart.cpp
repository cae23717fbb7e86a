// What the user waits for when the program starts with the demo: from the
// start of a process to the first painted demo sheet, on a 1920 x 1080
// screen of the offscreen platform. bench/demostart is that process: the
// program's own start (the main window, its menus, the demo named on the
// command line read, the first paint of the sheet shown), reporting the
// steady clock at that moment.
//
// Beside it, in the same run and measured the same way: bench/barefenster,
// a plain QApplication with one QWidget shown maximised until its first
// paint, with nothing of the program linked. Before anything is timed both
// are started once: the program must have the demo open and both windows
// must have the same size, else the benchmark stops. The rows alternate
// the two processes; the counters give medians: the bare window's time
// ("bare_window_ms"), the program's ("program_ms"), their ratio
// ("times_bare_window"), the same for the processor time each process
// took in all, to its end ("bare_window_cpu_ms", "program_cpu_ms",
// "cpu_times_bare_window": steadier while other work shares the machine),
// and the paints of the sheet the start made once its events settled
// ("paints").
#include "bench/benchumgebung.h"
#include "bench/kindprozess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace
{

const QString kProgramm = QStringLiteral(QUOR_DEMOSTART);
const QString kBarefenster = QStringLiteral(QUOR_BAREFENSTER);
const QStringList kDemo = {QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")};

/// Both processes once: the program has the demo open and its window has
/// the bare window's size.
void pruefen()
{
    static bool geprueft = false;
    if (geprueft)
        return;
    const bench::Kind p = bench::kindmessen(kProgramm, kDemo);
    const bench::Kind b = bench::kindmessen(kBarefenster);
    bench::mussgelten(p.ok && p.wert(5) == 1, "the program's process started with the demo open");
    bench::mussgelten(b.ok, "the bare window's process ran");
    bench::mussgelten(p.wert(1) == b.wert(1) && p.wert(2) == b.wert(2),
                      QStringLiteral("the program's window (%1 x %2) has the bare window's size (%3 x %4)")
                          .arg(p.wert(1))
                          .arg(p.wert(2))
                          .arg(b.wert(1))
                          .arg(b.wert(2)));
    geprueft = true;
}

double median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_BareQtWindowProcessToFirstPaint(benchmark::State& state)
{
    pruefen();
    for (auto _ : state) {
        const bench::Kind b = bench::kindmessen(kBarefenster);
        if (!b.ok) {
            state.SkipWithError("the bare window's process failed");
            return;
        }
        state.SetIterationTime(b.sekunden);
    }
}

void BM_ProgramProcessToFirstPaintedDemoSheet(benchmark::State& state)
{
    pruefen();
    std::vector<double> programm, bare, programmcpu, barecpu;
    int paints = 0;
    for (auto _ : state) {
        // The peer in the same step, outside the timed figure; which of the
        // two goes first alternates.
        const bool bareZuerst = programm.size() % 2 == 1;
        bench::Kind b;
        if (bareZuerst)
            b = bench::kindmessen(kBarefenster);
        const bench::Kind p = bench::kindmessen(kProgramm, kDemo);
        if (!bareZuerst)
            b = bench::kindmessen(kBarefenster);
        if (!p.ok || !b.ok || p.wert(5) != 1) {
            state.SkipWithError("a measured process failed");
            return;
        }
        state.SetIterationTime(p.sekunden);
        programm.push_back(p.sekunden);
        bare.push_back(b.sekunden);
        programmcpu.push_back(p.cpusekunden);
        barecpu.push_back(b.cpusekunden);
        paints = int(p.wert(4));
    }
    state.counters["paints"] = paints;
    state.counters["program_ms"] = 1000 * median(programm);
    state.counters["bare_window_ms"] = 1000 * median(bare);
    state.counters["times_bare_window"] = median(bare) > 0 ? median(programm) / median(bare) : 0;
    state.counters["program_cpu_ms"] = 1000 * median(programmcpu);
    state.counters["bare_window_cpu_ms"] = 1000 * median(barecpu);
    state.counters["cpu_times_bare_window"] = median(barecpu) > 0 ? median(programmcpu) / median(barecpu) : 0;
}

} // namespace

BENCHMARK(BM_BareQtWindowProcessToFirstPaint)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramProcessToFirstPaintedDemoSheet)->UseManualTime()->Iterations(21)->Unit(benchmark::kMillisecond);

QUOR_BENCHMARK_MAIN()

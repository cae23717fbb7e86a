// The peak memory of the maximal document with every kind
// (tests/support/dokumentkorpus.h: the demo with every record table at its
// limit, CPTs of 2000 readings, 150 layer polygons, a free drawing of 25,000
// lines and 25,000 texts) as the user meets it on a 1920 x 1080 display:
// the program started with the document's file on the command line, read
// and painted (bench/demostart). The figure is the peak resident size
// (VmHWM) of a process of its own, so that nothing else this program does
// inflates it.
//
// Beside it, each from a process of its own: the program started without a
// document, and a bare Qt window (bench/barefenster: a plain QApplication
// with one QWidget shown maximised and painted, nothing of the program
// linked); and the goal of 75 MiB. Before the figures count, the program
// must have the document open and both windows must have the same size.
// Each process runs three times; the counters are the medians. The file is
// written once by this process from the generated document.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "bench/kindprozess.h"
#include "platform/testsupport.h"
#include "tests/support/dokumentkorpus.h"

#include <benchmark/benchmark.h>

#include <QFile>

#include <algorithm>
#include <cstdlib>

namespace
{

constexpr double kZielMiB = 75.0;
constexpr int kLaeufe = 3;

/// The maximal document's file, written once (the program is started in
/// this process for it and taken down again). QUOR_SPITZENSPEICHER_DATEI
/// names where it goes and keeps it (to profile the program's process on
/// it, e.g. bench_demostart under massif).
QString maximaldatei()
{
    static QString datei;
    if (!datei.isEmpty())
        return datei;
    const QString gewuenscht = qEnvironmentVariable("QUOR_SPITZENSPEICHER_DATEI");
    programmstarten({});
    if (!korpus::maximaldokument())
        std::abort();
    const QByteArray bytes = dokumentbytes();
    programmabbauen();
    datei = gewuenscht.isEmpty() ? platform::newTestFolder() + QStringLiteral("/maximal.kzq") : gewuenscht;
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::abort();
    return datei;
}

/// The median peak in MiB of `kLaeufe` runs of a process; the first run's
/// values in `erster`.
double spitze(const QString& programm, const QStringList& argumente, bench::Kind& erster)
{
    double werte[kLaeufe];
    for (int i = 0; i < kLaeufe; ++i) {
        const bench::Kind k = bench::kindmessen(programm, argumente);
        bench::mussgelten(k.ok, QStringLiteral("%1 ran").arg(programm.section(QLatin1Char('/'), -1)));
        if (i == 0)
            erster = k;
        werte[i] = double(k.wert(3)) / 1024.0;
    }
    std::sort(werte, werte + kLaeufe);
    return werte[kLaeufe / 2];
}

void BM_PeakMemoryOfTheMaximalDocument(benchmark::State& state)
{
    const QString datei = maximaldatei();
    double dokument = 0, programm = 0, qt = 0;
    for (auto _ : state) {
        bench::Kind d, p, b;
        dokument = spitze(QStringLiteral(QUOR_DEMOSTART), {datei}, d);
        programm = spitze(QStringLiteral(QUOR_DEMOSTART), {}, p);
        qt = spitze(QStringLiteral(QUOR_BAREFENSTER), {}, b);
        bench::mussgelten(d.wert(5) == 1, "the program's process has the maximal document open");
        bench::mussgelten(d.wert(1) == b.wert(1) && d.wert(2) == b.wert(2) && p.wert(1) == b.wert(1) &&
                              p.wert(2) == b.wert(2),
                          QStringLiteral("the program's windows (%1 x %2) have the bare window's size (%3 x %4)")
                              .arg(d.wert(1))
                              .arg(d.wert(2))
                              .arg(b.wert(1))
                              .arg(b.wert(2)));
    }
    state.counters["peak_MiB"] = dokument;
    state.counters["goal_MiB"] = kZielMiB;
    state.counters["empty_program_MiB"] = programm;
    state.counters["bare_qt_window_MiB"] = qt;
    state.counters["document_MiB"] = dokument - qt;
}

} // namespace

BENCHMARK(BM_PeakMemoryOfTheMaximalDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

QUOR_BENCHMARK_MAIN()

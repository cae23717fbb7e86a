// What the user waits for when the program starts with the demo: from the
// start of a process to the first painted demo sheet, on the offscreen
// platform. The process runs the program's own start-up (the main window,
// its menus, the demo named on the command line read, the first paint of the
// sheet shown) and tells the steady clock at that moment.
//
// Beside it, in the same run and measured the same way: a process of its own
// that starts Qt and shows a bare maximised window until its first paint
// (bench/barefenster). The counters give the program's time as a multiple
// of that window's ("times_bare_window") and the paints of the sheet the
// start-up made once its events settled ("paints").
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace
{

using Uhr = std::chrono::steady_clock;

/// Set in the environment of the process that starts the program.
constexpr const char* kKindVariable = "QUOR_PROGRAMMSTART_KIND";

long long jetztns()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Uhr::now().time_since_epoch()).count();
}

/// The child: the program's start with the demo; prints the clock at the
/// first painted sheet and the paints once the events settled.
int kind(int argc, char** argv)
{
    platform::initTestEnvironment(argc, argv);
    programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
    while (platform::paintCount(*hclientfenster) == 0)
        QCoreApplication::processEvents();
    // The view shows the painted back buffer.
    QCoreApplication::processEvents();
    const long long gemalt = jetztns();
    for (int i = 0; i < 10; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    if (keindokument)
        return 2; // the demo was not read
    std::printf("%lld %d\n", gemalt, platform::paintCount(*hclientfenster));
    std::fflush(stdout);
    std::_Exit(0);
}

/// Seconds from starting `programm` to the clock it prints first; the
/// second number it prints into `zweite`. Negative when it failed.
double prozesszeit(const QString& programm, bool alsKind, int* zweite = nullptr)
{
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    if (alsKind)
        umgebung.insert(QString::fromLatin1(kKindVariable), QStringLiteral("1"));
    umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The child ends with _Exit: its temporary folders go inside one this
    // process removes.
    QTemporaryDir kindtemp;
    umgebung.insert(QStringLiteral("TMPDIR"), kindtemp.path());
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const long long anfang = jetztns();
    p.start(programm, {});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    const QList<QByteArray> w = p.readAllStandardOutput().simplified().split(' ');
    bool ok = false;
    const long long ende = w.value(0).toLongLong(&ok);
    if (!ok)
        return -1;
    if (zweite)
        *zweite = w.value(1).toInt();
    return double(ende - anfang) / 1e9;
}

void BM_BareQtWindowProcessToFirstPaint(benchmark::State& state)
{
    for (auto _ : state) {
        const double s = prozesszeit(QStringLiteral(QUOR_BAREFENSTER), false);
        if (s < 0) {
            state.SkipWithError("the bare window's process failed");
            return;
        }
        state.SetIterationTime(s);
    }
}

void BM_ProgramProcessToFirstPaintedDemoSheet(benchmark::State& state)
{
    double programm = 0, bare = 0;
    int paints = 0;
    for (auto _ : state) {
        const double s = prozesszeit(QCoreApplication::applicationFilePath(), true, &paints);
        // The peer in the same step, outside the timed figure.
        const double b = prozesszeit(QStringLiteral(QUOR_BAREFENSTER), false);
        if (s < 0 || b < 0) {
            state.SkipWithError("a measured process failed");
            return;
        }
        state.SetIterationTime(s);
        programm += s;
        bare += b;
    }
    state.counters["paints"] = paints;
    state.counters["bare_window_ms"] = 1000 * bare / double(state.iterations());
    state.counters["times_bare_window"] = bare > 0 ? programm / bare : 0;
}

} // namespace

BENCHMARK(BM_BareQtWindowProcessToFirstPaint)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProgramProcessToFirstPaintedDemoSheet)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (const char* k = std::getenv(kKindVariable); k && *k)
        return kind(argc, argv);
    platform::initTestEnvironment(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    platform::closeTestEnvironment();
    return 0;
}

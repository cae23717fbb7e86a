// The peak memory of the maximal document with every kind
// (tests/support/dokumentkorpus.h: the demo with every record table at its
// limit, CPTs of 2000 readings, 150 layer polygons, a free drawing of 25,000
// lines and 25,000 texts) as the user meets it: the program started with the
// document's file on the command line, read and painted. The figure is the
// peak resident size (VmHWM) of a process of its own, so that nothing else
// this program does inflates it.
//
// Beside it, each from a process of its own: a bare process that only starts
// Qt, and the program started without a document; and the goal of 75 MiB.
// The file is written once by this process from the generated document.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "bench/benchumgebung.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dokumentkorpus.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{

/// Selects what a child process does; the parent runs the benchmarks.
constexpr const char* kArtVariable = "QUOR_SPITZENSPEICHER_ART";
constexpr double kZielMiB = 75.0;

/// The peak resident size of this process in KiB, from /proc/self/status.
long spitzekib()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

/// A child: does what `art` names and prints its peak in KiB.
int kind(int argc, char** argv, const QByteArray& art, const QString& datei)
{
    platform::initTestEnvironment(argc, argv);
    if (art == "programm" || art == "dokument") {
        QStringList argumente;
        if (art == "dokument")
            argumente << datei;
        programmstarten(argumente);
        while (platform::paintCount(*hclientfenster) == 0)
            QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        if (art == "dokument" && keindokument)
            return 2; // the file was not read
    }
    std::printf("%ld\n", spitzekib());
    std::fflush(stdout);
    // The figure is taken: the shutdown is of no interest.
    std::_Exit(0);
}

/// The peak in MiB of a child doing `art`; negative when it failed.
double kindspitze(const char* art, const QString& datei)
{
    QProcess p;
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QString::fromLatin1(kArtVariable), QString::fromLatin1(art));
    umgebung.insert(QStringLiteral("QUOR_SPITZENSPEICHER_DATEI"), datei);
    // The child ends with _Exit: its temporary folders go inside one this
    // process removes.
    QTemporaryDir kindtemp;
    umgebung.insert(QStringLiteral("TMPDIR"), kindtemp.path());
    p.setProcessEnvironment(umgebung);
    p.start(QCoreApplication::applicationFilePath(), {});
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return -1;
    bool ok = false;
    const long kib = p.readAllStandardOutput().trimmed().toLong(&ok);
    return ok ? double(kib) / 1024.0 : -1;
}

/// The maximal document's file, written once (the program is started in
/// this process for it and taken down again). QUOR_SPITZENSPEICHER_DATEI
/// names where it goes and keeps it (to profile a child, e.g. under massif:
/// QUOR_SPITZENSPEICHER_ART=dokument with the same variable).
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

void BM_PeakMemoryOfTheMaximalDocument(benchmark::State& state)
{
    const QString datei = maximaldatei();
    double dokument = 0, programm = 0, qt = 0;
    for (auto _ : state) {
        dokument = kindspitze("dokument", datei);
        programm = kindspitze("programm", datei);
        qt = kindspitze("qt", datei);
    }
    if (dokument < 0 || programm < 0 || qt < 0)
        state.SkipWithError("a measuring process failed");
    state.counters["peak_MiB"] = dokument;
    state.counters["goal_MiB"] = kZielMiB;
    state.counters["empty_program_MiB"] = programm;
    state.counters["bare_qt_MiB"] = qt;
    state.counters["document_MiB"] = dokument - qt;
}

} // namespace

BENCHMARK(BM_PeakMemoryOfTheMaximalDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (const char* art = std::getenv(kArtVariable); art && *art)
        return kind(argc, argv, QByteArray(art), QString::fromLocal8Bit(std::getenv("QUOR_SPITZENSPEICHER_DATEI")));
    platform::initTestEnvironment(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    platform::closeTestEnvironment();
    return 0;
}

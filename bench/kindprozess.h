#pragma once
// The processes of their own that the start-up and peak-memory benchmarks
// measure (bench/demostart: the program's start; bench/barefenster: a bare
// Qt window). Each starts fresh, as a user starts a program: the screen of
// this process's offscreen platform, a per-user configuration of its own
// (German texts, as on a German system) and a temporary folder, both
// removed afterwards (the child ends with _Exit and cleans up nothing).
// QUOR_BENCH_XCB=1 runs them on the X display instead (under
// xvfb-run -s "-screen 0 1920x1080x24", say).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include <sys/resource.h>

namespace bench
{

/// What a child printed, and the time from its start to the clock it
/// printed first.
struct Kind {
    bool ok = false;          ///< it ran, ended normally with 0 and printed a clock
    double sekunden = 0;      ///< from its start to the clock it printed
    double cpusekunden = 0;   ///< the processor time it took in all (user and system)
    QList<QByteArray> werte;  ///< the values it printed, the clock first
    /// The value at `i` as a number (0 when there is none).
    long long wert(int i) const { return werte.value(i).toLongLong(); }
};

/// Processor time of the ended children of this process in seconds.
inline double kinderzeit()
{
    rusage r{};
    getrusage(RUSAGE_CHILDREN, &r);
    return double(r.ru_utime.tv_sec + r.ru_stime.tv_sec) + double(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

/// Starts `programm` with `argumente` and waits for it to end.
inline Kind kindmessen(const QString& programm, const QStringList& argumente = {})
{
    Kind k;
    QTemporaryDir temp;
    if (!temp.isValid())
        return k;
    const QString config = temp.path() + QStringLiteral("/config");
    const QString tmp = temp.path() + QStringLiteral("/tmp");
    QDir().mkpath(config + QStringLiteral("/quor/VRD-Software"));
    QDir().mkpath(tmp);
    {
        QFile ini(config + QStringLiteral("/quor/VRD-Software/VRD-LAMINORViewer.ini"));
        if (!ini.open(QIODevice::WriteOnly) ||
            ini.write("[General]\nschalter_dialog_uebersetzen=i:0\nschalter_graphik_uebersetzen=i:0\n") < 0)
            return k;
    }
    QProcessEnvironment umgebung = QProcessEnvironment::systemEnvironment();
    umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    umgebung.insert(QStringLiteral("TMPDIR"), tmp);
    if (qEnvironmentVariableIntValue("QUOR_BENCH_XCB") == 1)
        umgebung.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    QProcess p;
    p.setProcessEnvironment(umgebung);
    p.setProcessChannelMode(QProcess::SeparateChannels);
    const double cpuvorher = kinderzeit();
    const auto anfang = std::chrono::steady_clock::now().time_since_epoch();
    p.start(programm, argumente);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(programm), p.readAllStandardError().constData());
        return k;
    }
    k.cpusekunden = kinderzeit() - cpuvorher;
    k.werte = p.readAllStandardOutput().simplified().split(' ');
    bool zahl = false;
    const long long ende = k.werte.value(0).toLongLong(&zahl);
    if (!zahl)
        return k;
    k.sekunden = double(ende - std::chrono::duration_cast<std::chrono::nanoseconds>(anfang).count()) / 1e9;
    k.ok = true;
    return k;
}

} // namespace bench

#pragma once
// The private print server of tests/scripts/cupsdruck.sh, ended by a test
// while a job is printed.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <csignal>
#include <sys/types.h>

/// Ends the server whose process QUOR_CUPSD_PID names and waits until it
/// has gone (at most ten seconds); false when it did not.
inline bool cupsserverbeenden()
{
    const pid_t pid = pid_t(qEnvironmentVariableIntValue("QUOR_CUPSD_PID"));
    if (pid <= 0 || ::kill(pid, SIGTERM) != 0)
        return false;
    // The script reaps it later: until then it is a zombie ("Z" in its stat).
    const auto lebt = [pid] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray zeile = stat.readAll();
        const qsizetype klammer = zeile.lastIndexOf(')');
        return klammer < 0 || zeile.mid(klammer + 2, 1) != "Z";
    };
    QElapsedTimer t;
    t.start();
    while (lebt() && t.elapsed() < 10000)
        QThread::msleep(20);
    return !lebt();
}

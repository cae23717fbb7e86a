#pragma once
// The private print server of tests/scripts/cupsdruck.sh: the copies of
// its jobs, and its end while a job is printed.
#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>
#include <QThread>
#include <QUrl>

#include <csignal>
#include <optional>
#include <sys/types.h>
#include <vector>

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

/// The attributes `namen` of every job of `queue` the server CUPS_SERVER
/// names holds or held, a line a job, as ipptool prints them (the values
/// separated by commas, a text in quotes); empty when the server did not
/// answer, none when ipptool is missing.
inline std::optional<QStringList> cupsauftragszeilen(const QString& queue, const QStringList& namen)
{
    if (QStandardPaths::findExecutable(QStringLiteral("ipptool")).isEmpty())
        return std::nullopt;
    QTemporaryFile anfrage;
    if (!anfrage.open())
        return std::nullopt;
    QStringList angefragt = namen;
    if (!angefragt.contains(QStringLiteral("job-id")))
        angefragt.prepend(QStringLiteral("job-id"));
    QByteArray text = "{\n"
                      "  OPERATION Get-Jobs\n"
                      "  GROUP operation-attributes-tag\n"
                      "  ATTR charset attributes-charset utf-8\n"
                      "  ATTR naturalLanguage attributes-natural-language en\n"
                      "  ATTR uri printer-uri $uri\n"
                      "  ATTR name requesting-user-name $user\n"
                      "  ATTR keyword which-jobs all\n"
                      "  ATTR keyword requested-attributes " +
                      angefragt.join(QLatin1Char(',')).toLatin1() + "\n";
    for (const QString& n : namen)
        text += "  DISPLAY " + n.toLatin1() + "\n";
    text += "}\n";
    anfrage.write(text);
    anfrage.close();
    // The server's socket as the host of the address.
    const QString server =
        QString::fromLatin1(QUrl::toPercentEncoding(qEnvironmentVariable("CUPS_SERVER"), QByteArray(), "/"));
    QProcess p;
    p.start(QStringLiteral("ipptool"),
            {QStringLiteral("-c"), QStringLiteral("ipp://%1/printers/%2").arg(server, queue),
             anfrage.fileName()});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringList{};
    QStringList zeilen;
    const QStringList ausgabe = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (qsizetype i = 1; i < ausgabe.size(); ++i) // the first line names the columns
        if (!ausgabe[i].trimmed().isEmpty())
            zeilen << ausgabe[i].trimmed();
    return zeilen;
}

/// The copies of every job of `queue` the server CUPS_SERVER names holds or
/// held, oldest first, as the print system reports them (by ipptool); empty
/// when ipptool is missing.
inline std::optional<std::vector<int>> cupsauftragskopien(const QString& queue)
{
    const std::optional<QStringList> zeilen = cupsauftragszeilen(queue, {QStringLiteral("copies")});
    if (!zeilen)
        return std::nullopt;
    std::vector<int> kopien;
    for (const QString& z : *zeilen)
        kopien.push_back(z.toInt());
    return kopien;
}

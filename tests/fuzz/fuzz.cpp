/*
 * Gives the harnesses one process-wide environment, the input as text or as a file on disk, and a
 * way to write seeds. Function-local statics hold the state, so setup, folder choice and seed
 * writing happen once, however many inputs run.
 */
#include "fuzz.h"

#include "platform/encoding.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <cstdlib>

void fuzzumgebung()
{
    static bool fertig = false;
    if (fertig)
        return;
    fertig = true;
    // Qt's application object needs argc and argv to stay valid for its whole life, hence static
    // storage.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    platform::initTestEnvironment(argc, argv);
    // A message box that a reader opens is answered with its cancel value.
    platform::setModalFailureHandler([](const QString&) {});
    platform::setUnansweredCancelAtOnce(true);
    // The application goes before the program's other statics at exit.
    std::atexit(platform::closeTestEnvironment);
}

QString fuzztext(const uint8_t* daten, size_t groesse) { return platform::fromCp1252(fuzzbytes(daten, groesse)); }

QString fuzzquelle(const char* pfad) { return QStringLiteral(QUOR_SOURCE_DIR "/") + QString::fromUtf8(pfad); }

QString fuzzdatei(const QString& name)
{
    // Fixed on the first call, so a repeated name gives the same path and the next input
    // overwrites the last.
    static const QString ordner = platform::newTestFolder();
    return ordner + name;
}

void fuzzsaat(const std::function<void(const QString& ordner)>& schreiben)
{
    static bool fertig = false;
    if (fertig || !qEnvironmentVariableIsSet("QUOR_FUZZ_SAAT"))
        return;
    fertig = true;
    const QString ordner = qEnvironmentVariable("QUOR_FUZZ_SAAT");
    QDir().mkpath(ordner);
    schreiben(ordner);
}

void fuzzsaatdatei(const QString& ordner, const char* name, const QByteArray& bytes)
{
    QFile f(ordner + QLatin1Char('/') + QLatin1String(name));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes);
}

bool fuzzschreiben(const QString& pfad, const uint8_t* daten, size_t groesse)
{
    QFile f(pfad);
    // Truncate drops the tail of a longer earlier input; a short write returns false, so the
    // harness skips its readers.
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           f.write(reinterpret_cast<const char*>(daten), qint64(groesse)) == qint64(groesse);
}

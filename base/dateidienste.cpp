/*
 * Answers questions about files (times, free names, locks), copies, deletes and re-encodes them,
 * and opens help, web pages and the abort poll for long loops. Most file functions first ask
 * dateivorhanden and then open the file as a trial, so a missing or unreadable file gives false
 * instead of an error. Copying and re-encoding write through TextFileWriter, whose commit decides
 * whether the old file is replaced. The abort poll is shared state: setzeausgabeabbruch installs a
 * function, and pruefeabbruchrechtsklick asks it in place of the mouse.
 */
#include "base/dateidienste.h"

#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/abortpoll.h"
#include "platform/desktop.h"
#include "platform/folders.h"
#include "platform/messagebox.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUuid>
#include <cstdio>
#include <cstdlib>

namespace
{

// The system's time format without a time-zone part (file names must not
// change with the zone, and the zone text may hold blanks).
QString timeFormat()
{
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    // Removes each run of "t" together with the blanks before it: "HH:mm:ss t" becomes "HH:mm:ss".
    format.remove(QRegularExpression(QStringLiteral(R"(\s*t+)")));
    return format.trimmed();
}

// "Quor.HLP" gives "quor": lower case, the first ".hlp" removed.
QString helpStem(const QString& hilfedatei)
{
    QString stem = hilfedatei.toLower();
    const qsizetype hlp = stem.indexOf(QLatin1String(".hlp"));
    if (hlp >= 0)
        stem.remove(hlp, 4);
    return stem;
}

} // namespace

// -------------------------------------------------------------------- files

bool holedateizeiten(const QString& dateiname, QDateTime& erstellt, QDateTime& zugriff,
                     QDateTime& geschrieben)
{
    QFile file(dateiname);
    // The times could be had without read access; the trial open makes an unreadable file count as
    // a failure.
    if (QFileInfo(dateiname).isDir() || !file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    const QFileInfo info(dateiname);
    geschrieben = info.lastModified();
    zugriff = info.lastRead();
    // An invalid birth time means that the file system gave none. The last write takes its place,
    // so the final check does not fail for that reason alone.
    erstellt = info.birthTime().isValid() ? info.birthTime() : geschrieben;
    return geschrieben.isValid() && zugriff.isValid() && erstellt.isValid();
}

QString holedateidatum(const QString& dateiname)
{
    QDateTime erstellt, zugriff, geschrieben;
    // The condition runs first and fills geschrieben, so the date is taken from it only after a
    // successful call.
    const QDate date = holedateizeiten(dateiname, erstellt, zugriff, geschrieben) ? geschrieben.date()
                                                                                  : QDate::currentDate();
    return QLocale::system().toString(date, QLocale::ShortFormat);
}

QString holedateiuhrzeit(const QString& dateiname)
{
    QDateTime erstellt, zugriff, geschrieben;
    const QTime time = holedateizeiten(dateiname, erstellt, zugriff, geschrieben) ? geschrieben.time()
                                                                                  : QTime::currentTime();
    return QLocale::system().toString(time, timeFormat());
}

QString freiernonamedateiname(const QString& dateiname)
{
    // Stored names may come from Windows: split at either delimiter.
    const QString folder = folderPart(dateiname);
    const QString extension = extensionPart(dateiname);
    // With "C:\Daten\plan.txt" and an existing Noname0.txt there, the second pass returns
    // "C:\Daten\Noname1.txt". The name is only looked up, not reserved; the caller still has to
    // create the file.
    for (int i = 0;; ++i) {
        const QString candidate = folder + QStringLiteral("Noname") + QString::number(i) + extension;
        if (!dateivorhanden(candidate))
            return candidate;
    }
}

QString holezeittempdateiname(const QString& praefix, const QString& erweiterung)
{
    QString time = QLocale::system().toString(QTime::currentTime(), timeFormat());
    // "14:05:09" becomes "140509". A "/" left in the time would split the name into a folder and a
    // file. Two calls with the same arguments at the same displayed time give the same name;
    // holetempdateiname is the one that creates a file of its own.
    time.remove(QLatin1Char(':'));
    time.remove(QLatin1Char('/'));
    return holetempverzeichnis() + praefix + time + QLatin1Char('.') + erweiterung;
}

QString holetempdateiname()
{
    // QTemporaryFile creates the file with O_EXCL and mode 0600, so two
    // programs (or two calls) never get the same file.
    // The process number in the name keeps programs that share the folder
    // apart even when their random names repeat.
    const QString pattern = holetempverzeichnis() + QStringLiteral("~tm") +
                            QString::number(QCoreApplication::applicationPid(), 16) +
                            QStringLiteral("XXXXXX.tmp");
    for (int attempt = 0; attempt < 10; ++attempt) {
        QTemporaryFile file(pattern);
        // Without this the destructor would delete the file at the end of the pass. It still
        // closes the file, so the caller gets a name and no open handle.
        file.setAutoRemove(false);
        if (file.open())
            return file.fileName();
    }
    return {};
}

bool loeschedatei(const QString& dateiname)
{
    if (!dateivorhanden(dateiname))
        return false;
    QFile file(dateiname);
    // On Unix, removing a file needs rights on its folder, not on the file itself. The trial open
    // is what keeps a file the user cannot read from being deleted.
    if (!file.open(QIODevice::ReadOnly))
        return false;
    file.close();
    return file.remove();
}

bool kopieredatei(const QString& quelle, const QString& ziel)
{
    QFile source(quelle);
    if (!dateivorhanden(quelle) || !source.open(QIODevice::ReadOnly))
        return false;
    TextFileWriter target; // writes bytes as given; replaces the target only when complete
    if (!target.open(ziel))
        return false;
    while (!source.atEnd()) {
        // Reads up to 1 MiB (1048576 bytes) at a time, so a large file is never held whole. An
        // empty piece counts as a failure only when the source also reports an error.
        const QByteArray chunk = source.read(1 << 20);
        if (chunk.isEmpty() && source.error() != QFileDevice::NoError) {
            target.cancel();
            return false;
        }
        target.writeBytes(chunk);
    }
    // Write errors are not looked at in the loop: the writer keeps the first one and ignores later
    // bytes, and commit then returns false with the old target still in place.
    return target.commit();
}

bool dateiistgesperrt(const QString& dateiname)
{
    // This test must come first, because opening a missing file with ReadWrite would create it.
    if (!dateivorhanden(dateiname))
        return false;
    const QFileInfo info(dateiname);
    // The owner's write bit is looked at before the trial open, since root could open a
    // write-protected file all the same.
    if (!(info.permissions() & QFileDevice::WriteOwner))
        return true;
    QFile file(dateiname);
    if (!file.open(QIODevice::ReadWrite))
        return true;
    file.close();
    return false;
}

QString neueguid() { return QUuid::createUuid().toString(QUuid::WithBraces).toUpper(); }

bool dateinachutf8(const QString& dateiname)
{
    QFile probe(dateiname);
    if (probe.open(QIODevice::ReadOnly) && probe.read(3) == QByteArray("\xEF\xBB\xBF"))
        return true;
    probe.close();
    TextFileReader reader;
    // The reader takes the whole file into memory here, so the writer can later replace the file
    // of the same name without disturbing the reading.
    if (!reader.open(dateiname, TextEncoding::Ansi))
        return false;
    TextFileWriter writer;
    if (!writer.open(dateiname, TextEncoding::Utf8, true))
        return false;
    QString line;
    // Asking atEnd first ends the loop without a read error. A last line without a line end gets
    // CR LF too, and an empty file becomes just the byte-order mark.
    while (!reader.atEnd() && reader.readLine(line))
        writer.writeLine(line);
    return writer.commit();
}

// -------------------------------------------------------- help and web pages

bool zeigehilfe(QObject* besitzer, const QString& hilfedatei, const QString& stichwort, bool handbuch,
                int befehl)
{
    (void)besitzer;
    (void)stichwort;
    if (befehl == kHilfeBeenden)
        return true;
    const QString stem = helpStem(hilfedatei);
    const int language = activeLanguage();
    if (handbuch) {
        const QString suffix = language == SpracheDeutsch    ? QStringLiteral("_man-d")
                               : language == SpracheEnglisch ? QStringLiteral("_man-e")
                                                             : QStringLiteral("_man-esp");
        const QString relative = QStringLiteral("Manuals/") + stem + suffix + QStringLiteral(".pdf");
        const QString found = findFileInFolder(platform::dataFolder(), relative);
        if (found.isEmpty() || !platform::openLocalFile(found)) {
            // If nothing was found, the message names the place where the manual was expected; if
            // it was found but did not open, it names the stored path.
            const QString path = found.isEmpty() ? platform::dataFolder() + relative : found;
            programMessageBox(dialogText(QStringLiteral("Fehler")),
                              dialogText(QStringLiteral("Datei")) + QLatin1Char('|') + path +
                                  QLatin1Char('|') + dialogText(QStringLiteral("nicht gefunden")) +
                                  QStringLiteral("!|"),
                              QStringLiteral("OK      |"), 1, 1);
        }
        return true;
    }
    // Web help comes in two languages here, so any language other than German gets the English
    // pages, while the manual above has a third choice.
    const bool german = language == SpracheDeutsch;
    const QString local =
        findFileInFolder(platform::dataFolder(), QStringLiteral("Webhelp/") +
                                                     (german ? QStringLiteral("de") : QStringLiteral("en")) +
                                                     QStringLiteral("/index.htm"));
    // A local page that exists but cannot be opened also leads to the online help. For "Quor.hlp"
    // in German the address is kOnlineHilfe + "quor/de/".
    if (local.isEmpty() || !platform::openLocalFile(local))
        webadresseoeffnen(kOnlineHilfe + stem + (german ? QStringLiteral("/de/") : QStringLiteral("/en/")));
    return true;
}

void webadresseoeffnen(const QString& adresse)
{
    if (platform::openWebAddress(adresse))
        return;
    // Without a browser the user can still type the address in by hand.
    programMessageBox(dialogText(QStringLiteral("Fehler")),
                      dialogText(QStringLiteral("Kein Webbrowser gefunden !")) + QStringLiteral("||") + adresse +
                          QLatin1Char('|'),
                      QStringLiteral("OK      |"), 1, 1);
}

void oeffnewebseite() { webadresseoeffnen(kWebseite + QLatin1Char('/')); }

void oeffnekontaktseite()
{
    webadresseoeffnen(kWebseite +
                      (dialogTextsTranslated() ? QStringLiteral("/en/contact/") : QStringLiteral("/kontakt/")));
}

// -------------------------------------------------------------- program-wide

namespace
{
std::function<bool()> g_ausgabeabbruch;
} // namespace

// The function is kept until the next call, so whoever sets it must pass an empty one before
// anything it refers to is destroyed.
void setzeausgabeabbruch(std::function<bool()> abfrage) { g_ausgabeabbruch = std::move(abfrage); }

bool pruefeabbruchrechtsklick()
{
    // Both branches share this moment. After a look at 0 ms, a call at 3 ms returns false without
    // looking and one at 6 ms looks again.
    static std::chrono::steady_clock::time_point letzterblick;
    // An output with an abort poll of its own is asked instead: the right
    // click stays queued for later.
    if (g_ausgabeabbruch) {
        const auto jetzt = std::chrono::steady_clock::now();
        if (jetzt - letzterblick < kAbbruchabfrageabstand)
            return false;
        letzterblick = jetzt;
        return g_ausgabeabbruch();
    }
    // While printing or writing a file the press stays queued for later.
    if (ausgabegeraet != 0 || !hclientfenster)
        return false;
    const auto jetzt = std::chrono::steady_clock::now();
    if (jetzt - letzterblick < kAbbruchabfrageabstand)
        return false;
    letzterblick = jetzt;
    return platform::pollRightClickAbort(*hclientfenster);
}

void meldezuwenigspeicher()
{
    platform::messageBox(programmname,
                         dialogText(QStringLiteral("Fehler")) + QLatin1Char('\n') +
                             dialogText(QStringLiteral("Zu wenig Speicher !")),
                         {QStringLiteral("OK")}, 1, 1, platform::MessageIcon::Error);
    // Ending at once: with memory exhausted the clean-up of a normal exit
    // (destroying the windows and the application) may itself fail, so only
    // our temporary files are removed.
    std::fflush(nullptr);
    platform::removePrivateTempFolder();
    // _Exit runs no destructors and no atexit handlers and need not flush C streams, so the flush
    // and the removal of the temporary folder have to come before it.
    std::_Exit(0);
}

bool setzeebenenbit(quint32& maske, int n, bool setzen)
{
    if (n < 1 || n > 25)
        return false;
    // n = 1 gives bit 0 and n = 25 gives bit 24. With mask 1 and n = 3 the bit is 4: setting gives
    // 5, and toggling after that gives 1 again.
    const quint32 bit = quint32(1) << (n - 1);
    if (setzen)
        maske |= bit;
    else
        maske ^= bit;
    return true;
}

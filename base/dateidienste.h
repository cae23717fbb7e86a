#pragma once
// File and program services: file times, free and temporary file names,
// copying, deleting, the locked-file test, GUIDs, UTF-8 rewriting, help and
// the program's web pages, the right-click abort poll of long loops and the
// out-of-memory stop.
#include <QDateTime>
#include <QString>
#include <chrono>
#include <functional>
#include <QtGlobal>

class QObject;

/// Web site of the program. A neutral placeholder: the publisher's real
/// address goes here and nowhere else.
inline const QString kWebseite = QStringLiteral("https://quor.example.org");
/// Online help below the web site: kOnlineHilfe + help name + "/de/" or "/en/".
inline const QString kOnlineHilfe = kWebseite + QStringLiteral("/webhelp/");
/// The command value that closes help instead of showing it.
constexpr int kHilfeBeenden = 2;

// Files ---------------------------------------------------------------------

/// The times the file was created, last read and last written, in local
/// time; false when the file cannot be opened for reading. Where the file
/// system keeps no creation time, the last write stands in for it.
bool holedateizeiten(const QString& dateiname, QDateTime& erstellt, QDateTime& zugriff,
                     QDateTime& geschrieben);
/// Date of the file's last write in the system's short date format; today's
/// date when the times cannot be read.
QString holedateidatum(const QString& dateiname);
/// Time of the file's last write in the system's time format; the current
/// time when the times cannot be read.
QString holedateiuhrzeit(const QString& dateiname);
/// Folder of `dateiname` + "Noname" + i + its extension, for the first
/// i = 0, 1, 2, ... for which no such file exists.
QString freiernonamedateiname(const QString& dateiname);
/// Private temporary folder + prefix + the current time in the system's time
/// format without ':' + "." + extension (a name only; nothing is created).
QString holezeittempdateiname(const QString& praefix, const QString& erweiterung);
/// Creates a new empty file with prefix "~tm" in the private temporary
/// folder, exclusively (never one that exists), and returns its full name;
/// empty when that fails.
QString holetempdateiname();
/// Deletes an existing file after opening it once for reading; true when it
/// was deleted, false when it does not exist or a step fails.
bool loeschedatei(const QString& dateiname);
/// Copies a file, replacing the target only when the copy is complete; true on success.
bool kopieredatei(const QString& quelle, const QString& ziel);
/// True when the file exists but cannot be opened for reading and writing
/// (write-protected, or held by another program); false when it does not
/// exist or could be opened.
bool dateiistgesperrt(const QString& dateiname);
/// A new GUID in its registry form: braces around 32 upper-case hexadecimal
/// digits in groups of 8, 4, 4, 4 and 12 joined by "-" (38 characters).
QString neueguid();
/// Rewrites a Windows-1252 text file as UTF-8 with a byte-order mark and
/// CR LF line ends, replacing the file only when the rewrite is complete. A
/// file that already starts with the UTF-8 byte-order mark is left alone.
/// True on success.
bool dateinachutf8(const QString& dateiname);

// Help and web pages --------------------------------------------------------

/// Shows help: with `handbuch` the PDF manual "Manuals/<name>_man-d.pdf"
/// (-e English, -esp other languages) from the data folder, else the local
/// web help "Webhelp/de|en/index.htm" there or, without it, the online help.
/// `hilfedatei` is the help name, "Quor.hlp" giving "quor". A missing manual
/// is reported in the program's message box. Command kHilfeBeenden shows
/// nothing. The owner and the keyword are not used. Returns true.
bool zeigehilfe(QObject* besitzer, const QString& hilfedatei, const QString& stichwort, bool handbuch,
                int befehl);
/// Opens the program's web site in the default browser.
/// Opens a web address in the browser; says so in a message box when no
/// browser could be started.
void webadresseoeffnen(const QString& adresse);
void oeffnewebseite();
/// Opens the contact page: English when dialog texts are translated, else German.
void oeffnekontaktseite();

// Program-wide --------------------------------------------------------------

/// The least time between two looks of the abort poll at the event queue.
/// Long loops poll hundreds of thousands of times in a paint; a look costs a
/// pass through the event loop, a clock read almost nothing.
constexpr std::chrono::milliseconds kAbbruchabfrageabstand{5};
/// The abort poll of long loops: while the output device is the screen, true
/// when the user pressed the right mouse button in the drawing window (the
/// press is used up; other input waits until the loop has ended). It looks
/// at the queue at most once in kAbbruchabfrageabstand and gives false in
/// between. Any other output device gives false and leaves the press for
/// later.
bool pruefeabbruchrechtsklick();
/// While an output runs (a print), its own abort poll: pruefeabbruchrechtsklick
/// asks it (at most once in kAbbruchabfrageabstand) instead of the right
/// click, so that a long page ends soon after the output's abort button or
/// a termination signal. Empty: none.
void setzeausgabeabbruch(std::function<bool()> abfrage);
/// Shows "Fehler" and "Zu wenig Speicher !" (translated) with an OK button
/// and ends the program at once.
[[noreturn]] void meldezuwenigspeicher();
/// For n = 1..25: sets bit n - 1 of the mask when `setzen`, else toggles it;
/// true. Any other n leaves the mask alone and gives false.
bool setzeebenenbit(quint32& maske, int n, bool setzen);

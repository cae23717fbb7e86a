#pragma once
// File and folder routines used by every reader and writer of the program.
//
// Contents:
//   - text files: TextFileReader, TextFileWriter, oeffnetextlesen, oeffnetextschreiben, oeffnedateilesen
//   - tests on files: dateivorhanden, dateibeschreibbar
//   - the standard folders: holewindowsverzeichnis ... holetempverzeichnis
//   - long names: langerdateiname, langerpfadname
//   - stored paths: splitting at '/' or '\' (paths written by Windows installations) and joining
//   - finding the program's own files, ignoring the case of their names
//   - the reasons of failed file operations in the program's words
//
// Text files are exchanged with Windows installations, so their code page is
// fixed (Windows-1252 unless a reader says otherwise), never the Linux locale.
// Lines are written with CR LF; reading accepts CR LF, LF and a lone CR.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <functional>
#include <memory>

class QFile;
class QFileDevice;
class QIODevice;

/// Folder (with trailing '/') of the text file oeffnetextlesen opened last;
/// emptied when an open fails.
extern QString letzterlesepfad;

/// How the bytes of a text file become characters.
enum class TextEncoding {
    Ansi,       ///< Windows-1252, the program's usual file code page
    Oem,        ///< CP850
    Utf8,       ///< UTF-8; a leading byte-order mark is skipped when reading
    Utf8OrAnsi, ///< reading only: UTF-8 when the file has a byte-order mark or is valid UTF-8, else
                ///< Windows-1252
};

/// A text file read line by line. The whole file is read at open (a stream
/// is read piece by piece, see openStream); errors are
/// sticky and carry the file name and the line they happened in, so that a
/// reader can say which file and line went wrong.
class TextFileReader
{
  public:
    TextFileReader() = default;

    /// Opens and reads the file. False (and hasError) when it cannot be read.
    bool open(const QString& name, TextEncoding encoding = TextEncoding::Ansi);
    /// Opens text that is already in memory (clipboard blocks, tests); `name`
    /// is used in messages only.
    void openBytes(const QByteArray& bytes, const QString& name, TextEncoding encoding = TextEncoding::Ansi);
    /// Reads an open device piece by piece (`piece` bytes at a time) instead
    /// of whole: only the line being read is held, so a large file costs
    /// no more memory than its longest line. A view from readRawView stays
    /// valid only until the next read. A failed read of the device is the
    /// read's error. Ansi and Oem only (no byte-order mark to skip).
    void openStream(std::unique_ptr<QIODevice> device, const QString& name, TextEncoding encoding = TextEncoding::Ansi,
                    qsizetype piece = kStreamPiece);
    /// Bytes read from a device at a time by openStream.
    static constexpr qsizetype kStreamPiece = 64 * 1024;
    /// Forgets the file and any error.
    void close();
    bool isOpen() const { return open_; }

    /// True when every line has been read; also true when the file is not open.
    bool atEnd() const;
    /// Reads the next line without its line end. Reading past the end or from
    /// a file that is not open fails and sets the error.
    bool readLine(QString& line);
    /// The next line, or an empty text when readLine fails.
    QString readLine();
    /// The next line's bytes as stored (no code-page conversion).
    bool readRawLine(QByteArray& line);
    /// The same without a copy: `line` points into the reader's bytes and
    /// stays valid while the reader is open (read as a stream: until the
    /// next read).
    bool readRawView(QByteArrayView& line);
    /// The next line as formats read it whose lines end at a LF alone (or at
    /// the file's end): every CR in it is removed, a lone CR ends nothing.
    /// `line` stays valid until the next read.
    bool readLfView(QByteArrayView& line);
    /// Bytes of this file (a part of a line from readRawView) decoded as
    /// readLine decodes them.
    QString decode(QByteArrayView bytes) const;
    /// The bytes not read yet (read as a stream: only those held so far),
    /// e.g. to size a list before reading its lines.
    QByteArrayView unreadBytes() const;

    /// Marks the line read last as unacceptable (a reader's own check failed).
    /// The first error is kept.
    void setError(const QString& reason);
    bool hasError() const { return !error_.isEmpty(); }
    /// The reason of the first error ("Unerwartetes Dateiende", ...), empty when none.
    QString errorString() const { return error_; }
    /// Line number the first error refers to (0: before the first line).
    int errorLine() const { return errorLine_; }
    /// "<file>, Zeile <n>: <reason>" for messages; empty when there is no error.
    QString errorMessage() const;

    /// The name given to open.
    QString fileName() const { return name_; }
    /// Number of the line read last (1-based; 0 before the first line).
    int lineNumber() const { return line_; }
    /// False when the line read last is the file's last and has no line end
    /// (CR or LF): a file cut off there may have lost the end of that line.
    bool lineEnded() const { return lineEnded_; }
    /// The code page in use (for Utf8OrAnsi the one detected).
    TextEncoding encoding() const { return encoding_; }

  private:
    /// Read as a stream: makes the bytes from pos_ on hold the next line up
    /// to its LF (or the device's end), dropping the lines read before.
    /// False when the device cannot be read (the error is set).
    bool fillLine();
    /// Reads the next line's bytes; with `crEndsLine` a CR ends it as a LF does.
    bool nextLine(QByteArrayView& line, bool crEndsLine);

    QByteArray ohneCr_; ///< the line readLfView gave, without its CRs
    QByteArray data_; ///< the file's bytes (read as a stream: those from the line being read on)
    std::shared_ptr<QIODevice> stream_; ///< the device read as a stream, or null
    qsizetype piece_ = kStreamPiece;    ///< bytes read from stream_ at a time
    qsizetype pos_ = 0;
    qsizetype lf_ = -1; ///< where the next LF is at or after pos_ (the size when none); -1 before the first search
    int line_ = 0;
    bool lineEnded_ = true; ///< see lineEnded()
    bool open_ = false;
    QString name_;
    QString error_;
    int errorLine_ = 0;
    TextEncoding encoding_ = TextEncoding::Ansi;
};

/// The bytes of one line of a line file with every CR and LF inside it
/// made a blank: a line break there would split the line, and the file
/// would read out of step (a pasted text may hold a lone CR).
QByteArray einezeile(QByteArray bytes);

/// A text file written line by line into a temporary file beside the target;
/// commit() forces it to the disk and renames it over the target only when
/// everything was written, so a failed save keeps the previous file. A
/// symbolic link stays: the file it leads to is the target.
/// Dropping an uncommitted writer leaves the target alone. Errors carry the
/// system's reason (a full disk says so).
class TextFileWriter
{
  public:
    TextFileWriter();
    ~TextFileWriter();
    TextFileWriter(const TextFileWriter&) = delete;
    TextFileWriter& operator=(const TextFileWriter&) = delete;

    /// Starts writing `name`. A target whose read-only attribute is set (no
    /// write permission for its owner) is refused, as are folders.
    bool open(const QString& name, TextEncoding encoding = TextEncoding::Ansi, bool byteOrderMark = false);
    /// Starts writing into memory (blocks that are embedded in another
    /// stream); takeBytes() hands the bytes over.
    void openMemory(TextEncoding encoding = TextEncoding::Ansi);
    /// Starts writing into memory at the end of `ziel`, the bytes of the
    /// stream the block is embedded in, so that they are written once;
    /// `ziel` must outlive the writing. takeBytes() gives nothing then.
    void openMemory(QByteArray& ziel, TextEncoding encoding = TextEncoding::Ansi);
    /// The bytes written into memory so far; the writer is closed.
    QByteArray takeBytes();
    bool isOpen() const;

    /// Writes text without a line end.
    void write(const QString& text);
    /// Writes a line and CR LF.
    void writeLine(const QString& line = QString());
    /// Writes a line of ASCII characters with no line break inside (the
    /// same bytes in every encoding) and CR LF.
    void writeAsciiLine(QByteArrayView line);
    /// Writes bytes that are already in the file's code page.
    void writeBytes(const QByteArray& bytes);

    /// Finishes the file: true when it was written completely and now stands
    /// under its name. On false the old file (if any) is unchanged.
    bool commit();
    /// As commit(), without waiting for the disk: for a probe that only
    /// shows the folder takes files and removes its file at once.
    bool commitUnsynced();
    /// Gives up; the target stays as it was.
    void cancel();

    bool hasError() const { return !error_.isEmpty(); }
    QString errorString() const { return error_; }
    QString fileName() const { return name_; }
    /// Number of complete lines written so far.
    int lineNumber() const { return lines_; }
    /// Characters the code page could not hold (written as '?').
    int unmappedCharacters() const { return unmapped_; }
    /// Those characters, each once (the first `kOhneplatzMax`).
    const QString& unmappedText() const { return unmappedText_; }

  private:
    void fail(const QString& reason);
    /// commit(); with `sync` the data and the folder's entry reach the disk.
    bool finish(bool sync);

    /// Writes the buffered bytes into the temporary file.
    void flush();
    /// Where the next bytes go (the memory target or the file's buffer);
    /// null after an error or when nothing is open (which is an error).
    QByteArray* ziel();
    /// The text encoded at the end of `z`; with `zeile` a CR or LF in it
    /// becomes a blank and CR LF ends it.
    void anhaengen(QByteArray& z, const QString& text, bool zeile);
    /// Sends the buffer to the file once it is large (not in memory).
    void weiterreichen();

    int fd_ = -1;          ///< the temporary file, -1 when not writing
    bool memory_ = false;  ///< writing into memory only (openMemory)
    QByteArray* speicher_ = nullptr; ///< the memory target: buffer_ or the caller's bytes
    QByteArray tempName_;  ///< its path
    QByteArray buffer_;    ///< bytes not yet written to it
    QString name_;
    QString target_; ///< the file the commit replaces (where a link by name_ leads)
    QString error_;
    int lines_ = 0;
    int unmapped_ = 0;
    QString unmappedText_;
    TextEncoding encoding_ = TextEncoding::Ansi;
};

/// The box text that tells which characters (`zeichen`, as a writer noted
/// them) a written file could not hold, and that they became "?".
QString ohneplatzhinweis(const QString& zeichen);

/// How many different characters a writer notes that its code page could
/// not hold.
constexpr qsizetype kOhneplatzMax = 40;
/// Notes in `merker` (each once, at most kOhneplatzMax) the characters of
/// `text` that a one-byte code page wrote as '?' in `bytes` (one byte for
/// each of the text's UTF-16 units).
void ohneplatzmerken(const QString& text, QByteArrayView bytes, QString& merker);

/// True when the name is not blank and names an existing file (links are
/// followed; folders are not files). The name is tested as given.
bool dateivorhanden(const QString& name);
/// True when the file or folder exists, its read-only attribute is not set
/// (its owner may write it) and its attributes can be set to their present
/// value (we own it); false on any error.
bool dateibeschreibbar(const QString& name);

/// Opens a text file for reading. On success letzterlesepfad becomes its
/// folder; on failure it is emptied and false returned. With `modus` 1 the
/// failure stays in the reader (hasError, errorString); with any other mode
/// it is dropped and the reader stays closed, so a following read fails with
/// "Datei nicht geöffnet".
bool oeffnetextlesen(TextFileReader& datei, const QString& name, int modus,
                     TextEncoding encoding = TextEncoding::Ansi);
/// Opens a file for reading byte by byte; false with the file's error set
/// when it cannot be opened.
bool oeffnedateilesen(QFile& datei, const QString& name);
/// Starts writing a text file (see TextFileWriter); a failed start is tried
/// once more; false when the second try fails too (the writer holds the error).
bool oeffnetextschreiben(TextFileWriter& datei, const QString& name,
                         TextEncoding encoding = TextEncoding::Ansi, bool byteOrderMark = false);

/// The system configuration folder (the place of machine-wide settings), with a trailing '/'.
QString holewindowsverzeichnis();
/// The folder the program was started in, with a trailing '/'. The program
/// never changes its current folder.
QString holeaktuellesverzeichnis();
/// The folder of the program file, with a trailing '/'.
QString holeprogrammverzeichnis();
/// The folder of the system's shared libraries, without a trailing '/'.
QString holesystemverzeichnis();
/// The program's private folder for temporary files, with a trailing '/'.
QString holetempverzeichnis();
/// True when the private temporary folder exists.
bool tempverzeichnisvorhanden();

/// The full form of a name: made absolute, then element by element the
/// stored spelling of each existing element (an element that exists only in
/// another case takes the stored case); from the first element that cannot
/// be found the rest is kept as given.
QString langerdateiname(const QString& name);
/// As langerdateiname, but a leading network share ("//server/share") is kept
/// unchanged.
QString langerpfadname(const QString& name);

// Stored paths -------------------------------------------------------------
// Paths read from documents, settings or the recent-file list may have been
// written by a Windows installation ("C:\Daten\alt.kzq"). These helpers split
// them at either delimiter and never turn one into the other.

/// Position of the last '/' or '\' in the path, or -1.
qsizetype lastPathDelimiter(const QString& path);
/// The folder part including its trailing delimiter ("C:\Daten\" of "C:\Daten\a.kzq"; "" without one).
QString folderPart(const QString& path);
/// The name after the last delimiter.
QString filePart(const QString& path);
/// The extension with its dot, from the last '.' after the last delimiter; "" when none.
QString extensionPart(const QString& path);
/// Folder and name joined with exactly one delimiter: the folder's own
/// ('\' when it has only backslashes, else '/').
QString joinPath(const QString& folder, const QString& name);

// The program's own files ----------------------------------------------------

/// Finds one of the program's files by a relative name ("Standard.stz",
/// "Manuals/quor_man-d.pdf"; '\' counts as a delimiter), ignoring the case of
/// every element: first in the per-user configuration folder, then in the
/// installed data folder. The full path, or empty when not found. Names that
/// are absolute or contain ".." are refused.
QString findProgramFile(const QString& relativeName);
/// The same lookup inside one folder only.
QString findFileInFolder(const QString& folder, const QString& relativeName);

/// Writes a whole text file safely: `inhalt` writes its lines, and the file
/// replaces the old one only when all was written. False with the reason
/// in `fehler` otherwise (the old file stays). `ohneplatz`, when given, gets
/// the characters the code page could not hold.
bool textdateischreiben(const QString& name, const std::function<void(TextFileWriter&)>& inhalt, QString& fehler,
                        TextEncoding encoding = TextEncoding::Ansi, QString* ohneplatz = nullptr);
/// Writes `zeilen` as a whole text file that replaces the old one only when
/// all was written; false otherwise (the old file stays). `ohneplatz`, when
/// given, gets the characters the code page could not hold.
bool zeilenschreiben(const QString& name, const QStringList& zeilen, QString* ohneplatz = nullptr);
/// The first lines of a text file, at most `hoechstens`; none when it cannot
/// be opened.
QStringList zeilenlesen(const QString& name, qsizetype hoechstens);
/// Opens a text file whose first line is the identification `kennung` and
/// whose second line is a count of 0 or more; false, with the reader's
/// error set, when it cannot be read or does not start so.
bool kenndateioeffnen(TextFileReader& datei, const QString& name, const QString& kennung, qint32& anzahl);
/// The same for a reader that is open (a file or bytes in memory): reads
/// and checks the identification and the count.
bool kenndateikopf(TextFileReader& datei, const QString& kennung, qint32& anzahl);

/// The reason of a failed system call in the program's words: the common
/// file errors (no permission, disk full, not found, read-only file system,
/// a folder where a file should be ...) as German texts that the translator
/// gives in the user's language; any other error as the system words it.
QString systemfehlertext(int fehlernummer);
/// The same for the error text of a Qt file (Qt words the system's errors
/// itself, in English or in the system's language).
QString dateifehlertext(const QString& systemtext);
/// The reason why `datei` failed, as above.
QString dateifehlertext(const QFileDevice& datei);

#pragma once
// The document file (.kzq) as a line stream.
//
// Contents:
//   1. identification lines and dataset versions
//   2. KzqSchreiber: writes lines into memory (Windows-1252, CR LF)
//   3. KzqLeser: reads lines from memory, counts them, keeps the first error
//   4. Zeilenwerte: several values from one line
//
// Position is everything in this file: there are no keys and no block
// markers. Every block reader therefore reads exactly what its writer
// wrote. Each read or write works on its own stream object in memory, so a
// write that starts from inside a message box (an autosave tick, an undo
// snapshot) can never disturb a read or write in progress.
#include "base/dateien.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// 1. Identification lines and dataset versions ------------------------------

/// The dataset version this program writes.
constexpr int kAktuelleDatensatzversion = 51;
/// The identification line this program writes.
inline const QString kKzqKennung = QStringLiteral("QUOR-Dtszv 51");
/// Prefix of a data set written by another borehole-log program.
inline const QString kFremdKennung = QStringLiteral("SV");

/// The dataset version an identification line stands for, or -1 when the
/// line is not accepted. A leading "SV" must have been removed first.
int kennungzuversion(const QString& zeile);
/// Every identification line that is accepted, in the order of release.
QStringList akzeptiertekennungen();

// 2. Writer -------------------------------------------------------------------

/// Writes the lines of a document file into memory: Windows-1252, CR LF.
class KzqSchreiber {
public:
    KzqSchreiber();
    ~KzqSchreiber();
    KzqSchreiber(const KzqSchreiber&) = delete;
    KzqSchreiber& operator=(const KzqSchreiber&) = delete;
    /// One line of text.
    void zeile(const QString& text);
    /// A line holding one integer.
    void ganzzahl(int wert);
    /// A line holding one real in the 23-character exponent form.
    void real(double wert);
    /// A line of text that is stored in the OEM code page (CP850).
    void oemzeile(const QString& text);
    /// A line of raw bytes, written as they are (CR LF appended).
    void bytezeile(const QByteArray& bytes);
    /// A line of ASCII characters formatted by the caller (no line end inside).
    void asciizeile(const char* text, qsizetype laenge);
    /// Lines written by a text-file writer (blocks whose writers take one:
    /// the free drawing's), straight into the file's bytes.
    void textzeilen(const std::function<void(TextFileWriter&)>& schreiben);

    /// The bytes written so far.
    const QByteArray& daten() const;
    /// Number of lines written so far.
    int zeilen() const { return m_zeilen; }
    /// The characters of the texts written that the file's code page has no
    /// byte for (written as "?"), each once, the first kOhneplatzMax of them.
    const QString& ohneplatz() const { return m_ohneplatz; }

private:
    void zeileende();   ///< ends a line (CR LF)
    /// Room for `n` more bytes after those written; returns where they go
    /// (valid until the next call).
    char* platz(qsizetype n);
    /// Makes every CR and LF among the `n` bytes at `p` a blank (see einezeile).
    static void zeilenendeninnen(char* p, qsizetype n);
    /// Notes the characters of `text` that became "?" in its bytes at `p`.
    void ohneplatz(const QString& text, const char* p);
    /// The file's bytes: the first m_laenge are written, the rest is room
    /// (cut off when the bytes are asked for).
    mutable QByteArray m_daten;
    qsizetype m_laenge = 0; ///< bytes written
    int m_zeilen = 0;       ///< lines written
    QString m_ohneplatz;    ///< see ohneplatz()
};

// 3. Reader -------------------------------------------------------------------

class Zeilenwerte;

/// Reads a document file's lines from memory. The first error is kept with
/// its line number; every read after it gives an empty or zero value, so a
/// block reader may go on without checking each value and the caller stops
/// at the next check of ok().
class KzqLeser {
public:
    /// Splits the bytes into lines (CR LF or LF); `dateiname` names the file
    /// in error messages.
    KzqLeser(const QByteArray& daten, const QString& dateiname);
    /// Reads the lines from an open file piece by piece (`stueck` bytes at a
    /// time): only the line being read is held (a view from bytesicht stays
    /// valid until the next read).
    KzqLeser(std::unique_ptr<QIODevice> datei, const QString& dateiname,
             qsizetype stueck = TextFileReader::kStreamPiece);

    /// True while no read has failed.
    bool ok() const { return !m_datei.hasError(); }
    /// The first error: what went wrong (without file and line).
    QString fehler() const { return m_datei.errorString(); }
    /// Line number (1-based) of the first error: the line read last when it
    /// happened (at the end of the file, the last line there is).
    int fehlerzeile() const { return m_datei.errorLine(); }
    /// The name of the file being read.
    QString dateiname() const { return m_datei.fileName(); }

    /// True when every line has been read.
    bool amende() const { return m_datei.atEnd(); }
    /// Number of the line read last (1-based; 0 before the first).
    int zeilennummer() const { return m_datei.lineNumber(); }
    /// False when the line read last is the file's last and lacks its line
    /// end: the file was cut off inside that line.
    bool zeileabgeschlossen() const { return m_datei.lineEnded(); }

    /// The next line as text (Windows-1252).
    QString zeile();
    /// The next line's raw bytes.
    QByteArray bytezeile();
    /// The same without a copy: valid while the reader lives.
    QByteArrayView bytesicht();
    /// The next line as text stored in the OEM code page (CP850).
    QString oemzeile();
    /// The first value of the next line as an integer; the rest is skipped.
    int ganzzahl();
    /// The first value of the next line as a real; the rest is skipped.
    double real();
    /// The next line, to be read value by value.
    Zeilenwerte werte();
    /// Skips n lines.
    void ueberspringen(int n);

    /// Marks the read as failed at the line read last (the first error
    /// stays). Block readers call it when a value is out of its range.
    void fehlermelden(const QString& was);

    /// The line reader itself, for blocks whose readers take a text file
    /// (the free drawing's); what they read and their errors are this
    /// reader's.
    TextFileReader& textleser() { return m_datei; }

private:
    TextFileReader m_datei; ///< the lines, with the first error and its line
};

// 4. Values of one line -------------------------------------------------------

/// Reads the values of one line from the left. Values are separated by
/// blanks, tabs or " # "; a failed read is reported to the reader (read the
/// values before the next line).
class Zeilenwerte {
public:
    Zeilenwerte(KzqLeser& leser, QString text);

    /// The next value as an integer.
    int ganzzahl();
    /// The next value as a real.
    double real();
    /// A colour component 0..255.
    int farbwert();
    /// The rest of the line after the separator that follows the last value.
    QString rest();
    /// True when no value is left.
    bool leer() const;
    /// The whole line.
    const QString& text() const { return m_text; }

private:
    /// The next value's text; empty at the end of the line.
    QString naechsterwert();

    KzqLeser& m_leser; ///< the reader errors go to
    QString m_text;    ///< the line
    int m_pos = 0;     ///< position of the next character
};

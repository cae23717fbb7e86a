#pragma once
// The line streams through which the blocks of the document file and the
// clipboard are read and written by the object kinds below the shell.
//
// Contents:
//   1. OneBased: fixed tables indexed from 1, as the data model counts;
//      platzbis: room for tables that take storage as they are written
//   2. Blockmeldung: a message a block reader has for the user
//   3. Zeilenquelle: lines to read (with the number forms of the file);
//      Textpool: one copy of equal texts a read keeps
//   4. Zeilenziel: lines to write
//   5. Streams over memory and over a text file
//
// The document file has no block markers, so every block reader must read
// exactly the lines its writer wrote. The document reader and writer live in
// the shell above these folders; they hand each block their own stream
// through these interfaces.
#include "base/dateien.h"
#include "base/wertebereich.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QSet>
#include <QString>
#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

// 1. One-based tables -----------------------------------------------------------

/// A fixed table of N entries numbered 1..N. An index outside that range is
/// a programming error and stops the program before it can touch foreign
/// memory (counts read from files are checked before they index a table).
template <class T, int N> struct OneBased {
    std::array<T, N> w{}; ///< the entries; entry i is w[i - 1]

    static constexpr int size() { return N; }
    T& operator[](int i)
    {
        if (i < 1 || i > N)
            qFatal("table index %d outside 1..%d", i, N);
        return w[size_t(i - 1)];
    }
    const T& operator[](int i) const
    {
        if (i < 1 || i > N)
            qFatal("table index %d outside 1..%d", i, N);
        return w[size_t(i - 1)];
    }
    auto begin() { return w.begin(); }
    auto end() { return w.end(); }
    auto begin() const { return w.begin(); }
    auto end() const { return w.end(); }
    bool operator==(const OneBased&) const = default;
};

/// Room in `w` for entries 0..i of a table of `anzahl` entries that takes
/// storage as it is written: growing by doubling, but never past the last
/// entry.
template <class T> void platzbis(std::vector<T>& w, size_t i, size_t anzahl)
{
    if (i >= w.capacity())
        w.reserve(std::min(anzahl, std::max(i + 1, 2 * w.capacity())));
}

// 2. Messages -------------------------------------------------------------------

/// A message a reader has for the user; the caller shows it once the file is
/// closed (readers show no dialogs).
struct Blockmeldung {
    QString titel;   ///< title of the box
    QString text;    ///< text, lines ended by "|"
    QString knoepfe; ///< button labels, each ended by "|"
    bool operator==(const Blockmeldung&) const = default;
};

// 3. Lines to read ----------------------------------------------------------------

/// Equal texts that one read keeps share one copy: a document repeats its
/// layer descriptions, soil groups and SEP lines from profile to profile,
/// and QString shares its storage between copies (changing one copies it
/// first). The pool holds at most kTexteMax texts, so that a file of only
/// different texts costs little beside them.
class Textpool
{
  public:
    static constexpr int kTexteMax = 4096; ///< texts the pool holds at most

    /// The pool's copy of an equal text, or the text itself (taken into the
    /// pool while it has room). Empty texts are handed back as they are.
    QString teilen(QString text);

  private:
    QSet<QString> m_texte; ///< the texts handed out so far
};

/// A stream of lines to read. Implementations supply the raw lines; the
/// conversions on top are shared. The first error is kept; every read after
/// it yields an empty text or 0, so a reader may go on and check ok() at its
/// next decision.
class Zeilenquelle
{
  public:
    virtual ~Zeilenquelle() = default;

    /// True while no read has failed.
    virtual bool ok() const = 0;
    /// The next line's bytes as stored; fails at the end of the stream.
    virtual QByteArray bytezeile() = 0;
    /// The next line's bytes without a copy; valid until the next read.
    /// Streams that hold their bytes in memory override it.
    virtual QByteArrayView bytesicht();
    /// Marks the read as failed at the line read last (the first error stays).
    virtual void fehlermelden(const QString& was) = 0;
    /// Queues a message for the user. `gekuerzt` says that the reader dropped
    /// data it could not hold, so the document in memory is not the file.
    virtual void melden(const Blockmeldung& meldung, bool gekuerzt) = 0;

    /// The next line as Windows-1252 text.
    QString zeile();
    /// The next line as text stored in the OEM code page (CP850).
    QString oemzeile();
    /// A text read that the document keeps: streams that read a whole
    /// document hand back an equal text kept before instead (Textpool).
    virtual QString behalten(QString text) { return text; }
    /// The first value of the next line as an integer; the rest of the line
    /// is skipped. Anything else than a whole number there is an error.
    int ganzzahl();
    /// The first value of the next line as a switch, 5 (on) or 6 (off);
    /// any other number is an error ("Ungültiger Schalter <n>").
    int schalter();
    /// Checks a switch read otherwise: 5 and 6 are taken, any other value
    /// is an error as above; the value itself is returned.
    int schalterpruefen(int wert);
    /// The first value of the next line as an integer that should lie in
    /// lo..hi: outside, `vorgabe` is taken and a note names the value
    /// (melden with the title "Hinweis"); the read goes on.
    int ganzzahlimbereich(int lo, int hi, int vorgabe, const char* name);
    /// The check of ganzzahlimbereich for a value read otherwise.
    int imbereich(int wert, int lo, int hi, int vorgabe, const char* name);
    /// A switch (5 or 6) as imbereich.
    int schalterimbereich(int wert, int vorgabe, const char* name) { return imbereich(wert, 5, 6, vorgabe, name); }
    /// The first value of the next line as a real ("." as decimal point);
    /// the rest of the line is skipped. NaN and infinity are not numbers.
    double real();
    /// Skips n lines.
    void ueberspringen(int n);

  private:
    QByteArray m_letztezeile; ///< the line bytesicht() read through bytezeile()
};


/// The first blank- or tab-separated value of a text ("" when there is none).
QString erstereswert(const QString& text);
/// Reads a whole number as the block readers accept it: the first value of
/// the text, the rest ignored. False when that is not a whole number.
bool blockganzzahl(QStringView text, int& wert);
/// Reads a real as the block readers accept it: the first value of the text,
/// the rest ignored. False when that is not a finite number.
bool blockreal(QStringView text, double& wert);
/// The same two on a line's bytes as stored (the values are ASCII in both
/// code pages, so the bytes give what their decoded text gives).
bool blockganzzahl(QByteArrayView bytes, int& wert);
bool blockreal(QByteArrayView bytes, double& wert);

// 4. Lines to write ----------------------------------------------------------------

/// A stream of lines to write (CR LF is added by the stream). Every target
/// writes a CR or LF inside a line as a blank, so that no text can split its
/// line and throw the lines after it out of step.
class Zeilenziel
{
  public:
    virtual ~Zeilenziel() = default;
    /// Writes one line of bytes already in the file's code page.
    virtual void bytezeile(const QByteArray& bytes) = 0;

    // A target that writes into a buffer of its own overrides these to
    // save the line's own byte array.
    /// A line of text in Windows-1252.
    virtual void zeile(const QString& text);
    /// A line of text in the OEM code page (CP850).
    virtual void oemzeile(const QString& text);
    /// A line holding one integer.
    virtual void ganzzahl(int wert);
    /// A line holding one real in the 23-character exponent form.
    virtual void real(double wert);
    /// A line of ASCII characters the caller formatted (numbers and their
    /// separators, never a line end).
    virtual void asciizeile(const char* text, qsizetype laenge);
};

// 5. Streams over memory and over a text file --------------------------------------

/// Reads lines from bytes in memory or from a text reader; collects the
/// messages of the readers.
class Speicherquelle : public Zeilenquelle
{
  public:
    /// Lines of bytes in memory (CR LF or LF); `name` names them in errors.
    Speicherquelle(const QByteArray& daten, const QString& name = QStringLiteral("Block"));

    bool ok() const override { return !m_datei.hasError(); }
    QByteArray bytezeile() override;
    QByteArrayView bytesicht() override;
    void fehlermelden(const QString& was) override { m_datei.setError(was); }
    void melden(const Blockmeldung& meldung, bool gekuerzt) override;

    /// True when every line has been read.
    bool amende() const { return m_datei.atEnd(); }
    /// The first error ("<name>, Zeile <n>: <reason>"), empty when none.
    QString fehler() const { return m_datei.errorMessage(); }
    /// The messages queued so far.
    const std::vector<Blockmeldung>& meldungen() const { return m_meldungen; }
    /// True when a reader dropped data it could not hold.
    bool gekuerzt() const { return m_gekuerzt; }

  private:
    TextFileReader m_datei;
    std::vector<Blockmeldung> m_meldungen;
    bool m_gekuerzt = false;
};

/// Writes lines into memory (CR LF after each).
class Speicherziel : public Zeilenziel
{
  public:
    void bytezeile(const QByteArray& bytes) override;
    void asciizeile(const char* text, qsizetype laenge) override;
    /// The bytes written so far.
    const QByteArray& daten() const { return m_daten; }
    /// Number of lines written.
    int zeilen() const { return m_zeilen; }

  private:
    QByteArray m_daten;
    int m_zeilen = 0;
};

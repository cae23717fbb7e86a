#pragma once
// The clipboard buffer through which every object kind of the sheet and of
// the free-drawing layer moves its values to and from the system clipboard:
// one value per line, taken back in the order they were put in. Also the
// plain-text copy for other programs and the reader of number tables pasted
// from a spreadsheet.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

/// Largest clipboard block in bytes, closing zero byte included.
constexpr qsizetype kMaxKlemmbrettbytes = 1000000;

/// How the clipboard buffer shows its messages; the program installs its
/// message boxes here (without them nothing is shown, the results still
/// tell what happened).
struct Klemmbrettmelder {
    /// Beeping error box: title, "|"-ended lines, "|"-ended buttons.
    std::function<void(const QString& titel, const QString& text, const QString& knoepfe)> fehler;
    /// Confirmation box with one German text (the box translates it).
    std::function<void(const QString& text)> bestaetigung;
};
/// The message boxes in force.
Klemmbrettmelder& klemmbrettmelder();

/// A list of values, one per line, with a read cursor.
class tklemmbrett
{
  public:
    /// create: no lines, cursor 0.
    tklemmbrett() = default;
    virtual ~tklemmbrett() = default;

    /// Removes all lines; cursor 0.
    void init();
    /// Cursor back to the first line (the lines stay).
    void setcountaufnull() { mycount = 0; }
    /// True when the cursor has passed the last line.
    bool istleer() const { return mycount >= zeichenketten.size(); }
    /// True when there are no lines.
    bool nichtsdrin() const { return zeichenketten.isEmpty(); }
    /// True while no read has gone past the last line: a block cut short
    /// has run out before all its values were read.
    bool vollstaendig() const { return mycount <= zeichenketten.size(); }

    // Appending one value as one line; true.
    bool plusstr(const QString& s1);
    bool plusbyte(const quint8& i);
    bool pluschar(const QChar& i);
    bool plusint(const qint32& i);
    bool pluslint(const qint32& i);
    bool plussint(const qint8& i);
    bool plussing(const float& r);
    bool plusdoub(const double& r);

    // Reading the line at the cursor; the cursor moves on in every case. False
    // (variable unchanged) past the last line; a line that is no number gives 0.
    bool getstr(QString& s1);
    bool getbyte(quint8& b);
    bool getchar(QChar& b);
    bool getint(qint32& i);
    bool getlint(qint32& i);
    bool getsint(qint8& i);
    bool getsing(float& r);
    bool getdoub(double& r);
    /// Reads a count: false (variable unchanged, cursor moved on) also when
    /// the line holds no whole number, which a count must not be taken as 0.
    bool getanzahl(qint32& i);

    /// Puts all lines on the clipboard: as the program's private block, or
    /// with `nurtext` as plain text for other programs. False (with a
    /// message) when the block would exceed kMaxKlemmbrettbytes or the
    /// clipboard does not take it; the lines stay.
    bool schreiben(bool nurtext);
    /// Replaces the lines by the private block on the clipboard; false
    /// without one, and (with a message) when it exceeds kMaxKlemmbrettbytes.
    bool lesen();
    /// The first line of the private block on the clipboard, read without
    /// the rest of the block and without a message; none without a block.
    static std::optional<QString> kopfzeile();
    /// Size in bytes that the lines take as a block (zero byte included).
    qsizetype blockgroesse() const;

    QStringList zeichenketten; ///< the lines, one value each
    qsizetype mycount = 0;     ///< read cursor: index of the next line to read

  private:
    const QString* naechstezeile();
};

/// Copies lines of text to the clipboard for other programs.
class ttextklemmbrett
{
  public:
    /// Creates the buffer on first use and empties it; true.
    bool init();
    /// Appends s as one line (first translated as a whole dialog text when
    /// sc is not 0); the new line count.
    qint32 add(const QString& s, qint32 sc);
    /// Appends s with the known phrases inside it translated; the new line count.
    qint32 nadd(const QString& s);
    /// Puts the lines on the clipboard as plain text; with `mitinfo` a
    /// confirmation follows a successful copy.
    bool kopieren(bool mitinfo);

    std::unique_ptr<tklemmbrett> ck; ///< the buffer (made by the first init)
};

/// Reads a table of numbers copied from a spreadsheet or a text editor.
class tklemmbrett_auslesen
{
  public:
    /// create: delimiters TAB, blank and ";" in this order.
    tklemmbrett_auslesen();
    /// Appends a delimiter.
    void add_delimiter(QChar c);
    /// Allows one date/time column per row from now on.
    void setdatumvorhanden() { datumvorhanden = true; }
    /// Reads the clipboard's text: rows whose first `nanzzahlenprozeile`
    /// columns are numbers, at most `nmaxanzwerte` of them. True with
    /// `var_anzwertegelesen` set to the number of rows taken; false (the
    /// count untouched) without text on the clipboard or when it is larger
    /// than kMaxKlemmbrettbytes (with a message).
    bool lesen(qint32& var_anzwertegelesen, qint32 nmaxanzwerte, qint32 nanzzahlenprozeile);
    /// Value of row izeile, column ispalte (both from 1); 0 outside.
    double get_double(qint32 izeile, qint32 ispalte) const;
    /// The date column of the last lesen (0 = none).
    qint32 get_datumistinspalte_nr() const { return datumistinspalte_nr; }
    /// Takes the rows from `text` as lesen does from the clipboard.
    bool auswerten(const QString& text, qint32& var_anzwertegelesen, qint32 nmaxanzwerte,
                   qint32 nanzzahlenprozeile);

    QStringList zeichenketten;                 ///< the clipboard text split into lines
    bool datumvorhanden = false;               ///< a date/time column is allowed
    qint32 anzzeilengelesen = 0;               ///< rows taken by the last lesen
    qint32 maxanzwerte = 0;                    ///< row limit of the last lesen
    qint32 anzzahlenprozeile = 0;              ///< columns per row of the last lesen
    qint32 datumistinspalte_nr = 0;            ///< column holding the date (0 = none)
    qint32 anzdelimiter = 0;                   ///< number of delimiters
    std::vector<QChar> delimiter;              ///< the delimiters in the order they are tried
    std::vector<std::vector<double>> a_double; ///< the rows taken
};

/// Splits clipboard text into lines: LF ends a line, one CR before it is
/// dropped, a non-empty rest is the last line.
QStringList klemmbrettzeilen(const QString& text);
/// Days since 30 December 1899 with the time of day as fraction, from a
/// date/time text in the short format of the user's locale: the year with
/// two digits (00 to 29 are 2000 to 2029, 30 to 99 are 1930 to 1999) or
/// four, the time with or without seconds or left out; false when it is none.
bool textzudatumzeit(const QString& text, double& tage);

#pragma once
// Number and text conversion. Every number the program writes to its files,
// the clipboard, dialogs and the sheet goes through these formatters, and
// every number it reads from text through these parsers. The decimal
// separator written is always "." whatever the locale, so documents are the
// same on every system; on input a typed "," is accepted in place of ".".
// None of this depends on the process locale.
//
// Sections: rounding - number to text - file number forms - text to number -
// validators - text helpers - coded texts - swaps.
#include "base/texte.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QVarLengthArray>
#include <QtGlobal>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#if defined(__x86_64__) && defined(__SSE2__)
#include <emmintrin.h>
#endif

/// The largest accepted long integer (one below the 32-bit maximum).
constexpr qint32 maxganzzahl = 2147483646;

/// Format settings of the user's locale, taken at start-up; only its decimal
/// and group separators are used (by the expression evaluator).
extern QLocale formateinstellungen;

/// Installs the locale whose separators count as "the system's" and copies
/// its decimal separator to `systemdezimalzeichen`. Start-up passes the
/// system locale; tests pass a German one.
void setzeformateinstellungen(const QLocale& locale);

// Rounding ------------------------------------------------------------------

/// rundeint64 of a value the caller has checked to lie above -2^63 and below
/// 2^63 (so not NaN): the conversion without the range test.
inline qint64 rundeint64innen(double x)
{
#if defined(__x86_64__) && defined(__SSE2__)
    // The processor's conversion rounds a half to the even neighbour in the
    // default rounding mode, which the program never changes.
    return _mm_cvtsd_si64(_mm_set_sd(x));
#else
    const double ganz = std::floor(x);
    const double rest = x - ganz;
    const qint64 r = static_cast<qint64>(ganz);
    return rest > 0.5 || (rest == 0.5 && (r & 1) != 0) ? r + 1 : r;
#endif
}

/// The whole number nearest to x, a half going to the even neighbour, as a
/// 64-bit result; values beyond its range are clamped to it, NaN gives 0.
/// The drawing kernel rounds every point with it, so it stays inline.
inline qint64 rundeint64(double x)
{
    // -2^63 and the largest double below 2^63 bound the values that convert.
    if (!(x > -9.2233720368547758e18 && x < 9.2233720368547748e18)) {
        if (std::isnan(x))
            return 0;
        return x > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return rundeint64innen(x);
}

/// The whole number nearest to x, a half going to the even neighbour (2.5
/// gives 2, 3.5 gives 4). Values beyond the 32-bit range are clamped to it;
/// NaN gives 0. Every conversion of a real to a whole number uses this
/// unless truncation is wanted.
inline qint32 rundeint(double x)
{
    const qint64 r = rundeint64(x);
    if (r > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    if (r < std::numeric_limits<qint32>::min())
        return std::numeric_limits<qint32>::min();
    return static_cast<qint32>(r);
}

// Number to text -------------------------------------------------------------

/// Decimal digits with "-" for negatives, right-aligned with blanks to the
/// width; no blanks for width 0 or a number wider than the width.
QString intzutext(qint32 wert, qint32 breite);
/// `intzutext` written into a text variable.
void intzutextvar(QString& text, qint32 wert, qint32 breite);

/// A real as text, "." as decimal separator:
/// - w = 0, d = 0: the 23-character exponent form " 1.50000000000000E+0000";
/// - d = 0, w > 0: the exponent form in width w with the exponent's leading
///   zeros removed (w = 12: 1234 gives " 1.234E+3");
/// - d > 0: fixed point with d decimals (at most 15 significant digits, at
///   most 18 decimals), right-aligned to width w (a longer number is not
///   cut); a magnitude of 1e15 or more gives the exponent form without
///   leading blank;
/// - NaN and infinities: "Nan", "+Inf", "-Inf" right-aligned to w.
/// A half in the last written digit is rounded away from zero.
QString realzutext(qint32 w, qint32 d, double x);
/// `realzutext` through the exact digit engine alone, without the short
/// fixed form (`fixedRealChars`) it takes where that answers.
QString realzutextziffern(qint32 w, qint32 d, double x);
/// `realzutext` written into a text variable.
void realzutextvar(QString& text, qint32 w, qint32 d, double x);
/// `realzutext`, then for d > 0 the trailing zeros and a trailing "." of a
/// fixed-point text removed (leading blanks stay).
QString realzutextkurz(qint32 w, qint32 d, double x);
/// Exponent form with |n| (at most 40) mantissa decimals and the exponent's
/// leading zeros removed; n = 0 drops the ".0" (2 gives " 2E+0").
QString realzutextexp(qint32 n, double x);
/// " 2147483646" for the long flag, " 32767" otherwise (range messages).
QString maximalzahltext(bool lang);

// File number forms ------------------------------------------------------------

/// The 23-character exponent form in which the document, settings and other
/// files store reals: " 2.97000000000000E+0002" (same as realzutext(0,0,x)).
/// Single-precision values are widened to double before they are written.
QString fileRealText(double x);
/// Number of characters of the file form of a real.
constexpr int kFileRealLaenge = 23;
/// `fileRealText(x)` written into `text` (Latin-1); returns its length:
/// 23, or less for the forms of NaN and infinity.
int fileRealChars(double x, char* text);
/// `realzutext(1, d, x)` for 1 <= d <= 9 and |x| < 1e6 with "." as the
/// decimal point, written into `text` (at least 20 characters); returns its
/// length, or -1 outside that range (then nothing is written).
int fixedRealChars(double x, int d, char* text);

/// A line of numbers and separators formatted into a buffer of its own, in
/// the file forms (ASCII, so the same bytes in every code page the files
/// use), to be written as it is.
class Zahlenzeile
{
  public:
    /// The 23-character exponent form (fileRealText).
    Zahlenzeile& real23(double v);
    /// `realzutext(1, d, v)`.
    Zahlenzeile& fest(double v, int d);
    /// A whole number, right-aligned in `breite` characters when it is shorter.
    Zahlenzeile& zahl(qint64 v, int breite = 0);
    Zahlenzeile& zeichen(char c)
    {
        m_text.append(c);
        return *this;
    }
    /// ASCII characters as they stand.
    Zahlenzeile& ascii(const char* text)
    {
        m_text.append(text, qsizetype(std::strlen(text)));
        return *this;
    }
    QByteArrayView bytes() const { return QByteArrayView(m_text.data(), m_text.size()); }

  private:
    QVarLengthArray<char, 256> m_text; ///< the line so far
};
/// Reads a real as the file readers accept it: blanks and tabs around it,
/// then any decimal or exponent notation with "." (no ","). False for
/// anything else, NaN and infinity and values beyond the double range.
bool parseFileReal(const QString& text, double& value);
/// Reads a 32-bit integer as the file readers accept it: blanks and tabs
/// around it, an optional sign and decimal digits.
bool parseFileInt(const QString& text, qint32& value);
/// The same two on bytes as stored (the digits are ASCII in both code
/// pages, so the bytes give what their decoded text gives), without a copy.
bool parseFileReal(QByteArrayView text, double& value);
bool parseFileInt(QByteArrayView text, qint32& value);
/// A whole number that is all of the text: an optional sign and decimal
/// digits, within 32 bits (nothing around it).
bool ganzzahlform(QStringView text, qint32& wert);
bool ganzzahlform(QByteArrayView text, qint32& wert);
/// A finite real that is all of the text, in the form parseFileReal takes
/// (nothing around it).
bool realform(QStringView text, double& wert);
bool realform(QByteArrayView text, double& wert);

// Reasons a reader gives for a refused value ---------------------------------------
// Every reader of the program's files names a value that is not what it
// needs in the same words, followed by the text it found, so that one fault
// reads alike in whichever file or block it is met.

/// "Ganze Zahl erwartet", followed by ` statt "…"` with the text found
/// (without blanks and tabs around it, at most 40 characters) when there
/// was one.
QString ganzezahlerwartet(QStringView gelesen = {});
/// "Zahl erwartet" in the same form.
QString zahlerwartet(QStringView gelesen = {});
/// "Kennung erwartet" (an identification line) in the same form.
QString kennungerwartet(QStringView gelesen = {});
/// "Zahl zu groß: " with the value, for a number beyond the range it is stored in.
QString zahlzugross(double wert);

// Text to number ---------------------------------------------------------------
// Each returns true when the text is a number. On failure the target is set
// to 0 when `nullsetzen` is given, else left unchanged.

/// The number of a field that was filled with realzutext(…, stellen, alt):
/// a field left as shown gives `alt` whole (only looking at a value must
/// not round it to the decimals shown); else the typed number. False when
/// the field holds no number.
bool feldzahl(const QString& feld, double alt, int stellen, double& wert);

/// True when `gezeigt` is a number that `wert` shows as: `wert` rounds to
/// it at the decimals (and exponent) the text has. A field that still shows
/// such a text was left as shown, and its stored value stands.
bool gezeigtals(const QString& gezeigt, double wert);

/// A 32-bit signed integer: blanks trimmed, optional sign and decimal digits,
/// or hexadecimal digits after "$", "x" or "0x"; no "," or ".".
bool textzuint(const QString& text, qint32& wert, bool nullsetzen = false);
/// The low 8 bits of the parsed 32-bit value (300 gives 44, -1 gives 255).
bool textzubyte(const QString& text, quint8& wert, bool nullsetzen = false);
/// `textzuint` that stores 0 on failure.
bool textzuintnull(const QString& text, qint32& wert);
/// A real: the first "," becomes ".", blanks are trimmed, digits may be
/// missing on either side of "."; an optional exponent; NaN, infinity and
/// values beyond the double range are not numbers.
bool textzureal(const QString& text, double& wert, bool nullsetzen = false);
/// `textzureal` that stores 0 on failure.
bool textzurealnull(const QString& text, double& wert);
/// `textzureal` into an extended real.
bool textzuext(const QString& text, long double& wert, bool nullsetzen = false);
/// `textzureal` into a single real; values beyond its range fail, those that
/// round to the largest single (as it reads back from 15 digits) are taken as it.
bool textzusingle(const QString& text, float& wert, bool nullsetzen = false);
/// A real as a single: false for one that is not finite or beyond the
/// single's range; one that rounds to the largest single (as it reads back
/// from the 15 digits the files write) is taken as it.
bool realzusingle(double v, float& wert);

// Validators: 0 valid, 1 not a number, 2 out of range --------------------------

/// 16-bit integers: magnitude below 32768.
int pruefeint(const QString& text);
/// Long integers: magnitude at most `maxganzzahl`.
int pruefelint(const QString& text);
/// The largest magnitude a real input field takes.
constexpr double kRealeingabegrenze = 1e38;
/// Reals of magnitude at most `kRealeingabegrenze` (every "," counts as ".").
int pruefereal(const QString& text);

// Text helpers -----------------------------------------------------------------

/// Removes leading and trailing blanks (only the space character).
QString trimleer(const QString& text);
/// 1-based position of the last occurrence of part in text, 0 if none. The
/// position is not limited to 255.
int letztepos(const QString& teil, const QString& text);
/// The letters A to Z turned into a to z; every other character unchanged.
QString kleinbuchstaben(const QString& text);
/// Reinterprets the text's Windows-1252 ("ANSI") bytes as CP850 ("OEM").
QString oemzuansi(const QString& text);
/// Reinterprets the text's CP850 ("OEM") bytes as Windows-1252 ("ANSI").
QString ansizuoem(const QString& text);
/// True when any character code is above 255.
bool hatzeichenueber255(const QString& text);
/// sign(basis) * |basis| ^ exponent; 0 for basis 0.
long double potenzmitvorzeichen(long double basis, long double exponent);

// Coded texts --------------------------------------------------------------------
// Texts with characters above 255 pass through 8-bit files and clipboard
// blocks as "count TAB code TAB code TAB ...".

/// The coded form; empty when no character is above 255.
QString textzucodes(const QString& text);
/// Decodes the coded form starting after the first k fields; a text without
/// TAB comes back unchanged; a field that is not a code gives character 0.
QString codeszutext(const QString& text, int index);

// Swaps ----------------------------------------------------------------------------

/// Colour as three bytes red, green, blue.
struct rcolor_ext {
    quint8 r = 0; ///< red
    quint8 g = 0; ///< green
    quint8 b = 0; ///< blue
    bool operator==(const rcolor_ext&) const = default;
};

void tauschereal(double& a, double& b);
void tauscheext(long double& a, long double& b);
void tauschesingle(float& a, float& b);
void tauscheint(qint32& a, qint32& b);
void tauschesmallint(qint16& a, qint16& b);
void tauschebyte(quint8& a, quint8& b);
void tauschetext(QString& a, QString& b);
void tauscheansitext(QByteArray& a, QByteArray& b);
void tauschefarbe(rcolor_ext& a, rcolor_ext& b);

// Shared digit engine (also used by the expression evaluator) ---------------------

/// Decimal digits of a non-negative finite value: digits[i] belongs to the
/// power 10^(lead - i). An empty string means zero.
struct DecimalDigits {
    std::string digits; ///< significant digits, no leading zero
    int lead = 0;       ///< power of ten of the first digit
};
/// x rounded to the power 10^lowest, a half going away from zero, using the
/// exact binary value of x.
DecimalDigits roundDecimal(double x, int lowest);
/// x rounded to `significant` significant digits, a half going away from zero.
DecimalDigits roundSignificant(double x, int significant);
/// The shortest digits that read back as x (at most 17).
DecimalDigits shortestDecimal(double x);
/// Digits rounded to the power 10^lowest, a half going away from zero.
DecimalDigits roundDigits(const DecimalDigits& value, int lowest);
/// Plain fixed-point text of |value| with the given decimals and separator.
QString fixedText(const DecimalDigits& value, int decimals, QChar separator);

/// Result of parsing a number text.
enum class ParseResult { Ok, NotANumber, OutOfRange };
/// Reads the standard real form (sign, digits, ".", digits, exponent; no
/// blanks) from ASCII text; OutOfRange for a well-formed text beyond the
/// double range.
ParseResult parseStandardReal(const QString& text, double& value);

#include "base/zahlen.h"

#include "base/globale.h"
#include "platform/encoding.h"

#include <QStringList>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <locale.h>
#include <utility>

QLocale formateinstellungen = QLocale::system();

void setzeformateinstellungen(const QLocale& locale)
{
    formateinstellungen = locale;
    systemdezimalzeichen = locale.decimalPoint();
}

// Digit engine -----------------------------------------------------------------

namespace {

// The exponent after the "e" of a to_chars result (not NUL-terminated).
int exponentOf(const char* p, const char* end)
{
    int value = 0;
    std::from_chars(p + (p < end && *p == '+' ? 1 : 0), end, value);
    return value;
}

// Scientific digits of ax > 0 with `precision` digits after the first one,
// correctly rounded by the standard library (ties to even).
DecimalDigits scientificDigits(double ax, int precision)
{
    // A double has at most 767 significant decimal digits, so 800 digits
    // of precision print its exact value.
    char buffer[900];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ax, std::chars_format::scientific, precision);
    DecimalDigits d;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    if (p < result.ptr)
        d.lead = exponentOf(p + 1, result.ptr);
    return d;
}

bool isExactHalf(const std::string& tail)
{
    if (tail.empty() || tail[0] != '5')
        return false;
    for (size_t i = 1; i < tail.size(); ++i)
        if (tail[i] != '0')
            return false;
    return true;
}

// Keeps the digits down to the power 10^lowest; `roundUp` adds one unit in
// the last kept place.
DecimalDigits keepDigits(const DecimalDigits& value, int lowest, bool roundUp)
{
    const int keep = value.lead - lowest + 1;
    DecimalDigits r;
    r.lead = value.lead;
    if (keep > 0)
        r.digits = value.digits.substr(0, std::min<size_t>(size_t(keep), value.digits.size()));
    if (keep > 0 && int(r.digits.size()) < keep)
        r.digits.append(size_t(keep) - r.digits.size(), '0');
    if (roundUp) {
        if (keep <= 0) {
            r.digits.assign(1, '1');
            r.lead = lowest;
        } else {
            int i = keep - 1;
            while (i >= 0 && r.digits[size_t(i)] == '9') {
                r.digits[size_t(i)] = '0';
                --i;
            }
            if (i < 0) {
                r.digits.insert(r.digits.begin(), '1');
                r.digits.pop_back();
                ++r.lead;
            } else {
                ++r.digits[size_t(i)];
            }
        }
    }
    // Strip trailing zeros: they carry no information.
    while (!r.digits.empty() && r.digits.back() == '0')
        r.digits.pop_back();
    if (r.digits.empty())
        r.lead = 0;
    return r;
}

} // namespace

DecimalDigits roundDecimal(double x, int lowest)
{
    const double ax = std::fabs(x);
    if (ax == 0.0 || !std::isfinite(ax))
        return {};
    DecimalDigits d = scientificDigits(ax, 24);
    const int keep = d.lead - lowest + 1;
    if (keep > 24)
        return keepDigits(scientificDigits(ax, keep - 1), lowest, false);
    if (keep < 0)
        return {};
    // The 25 digits decide the rounding unless they show an exact half,
    // which may be an artefact of their own rounding: then look at the
    // exact value.
    if (isExactHalf(d.digits.substr(size_t(keep))))
        d = scientificDigits(ax, 800);
    const std::string tail = d.digits.substr(size_t(keep));
    return keepDigits(d, lowest, !tail.empty() && tail[0] >= '5');
}

DecimalDigits roundSignificant(double x, int significant)
{
    const double ax = std::fabs(x);
    if (ax == 0.0 || !std::isfinite(ax))
        return {};
    return roundDecimal(ax, scientificDigits(ax, 24).lead - significant + 1);
}

DecimalDigits shortestDecimal(double x)
{
    const double ax = std::fabs(x);
    if (ax == 0.0 || !std::isfinite(ax))
        return {};
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, ax, std::chars_format::scientific);
    DecimalDigits d;
    const char* p = buffer;
    for (; p < result.ptr && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            d.digits.push_back(*p);
    if (p < result.ptr)
        d.lead = exponentOf(p + 1, result.ptr);
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

DecimalDigits roundDigits(const DecimalDigits& value, int lowest)
{
    if (value.digits.empty())
        return {};
    const int keep = value.lead - lowest + 1;
    if (keep < 0)
        return {};
    const bool up = size_t(keep) < value.digits.size() && value.digits[size_t(keep)] >= '5';
    return keepDigits(value, lowest, up);
}

QString fixedText(const DecimalDigits& value, int decimals, QChar separator)
{
    auto digitAt = [&](int power) -> char {
        const int i = value.lead - power;
        if (value.digits.empty() || i < 0 || i >= int(value.digits.size()))
            return '0';
        return value.digits[size_t(i)];
    };
    QString text;
    const int top = value.digits.empty() ? 0 : std::max(0, value.lead);
    text.reserve(top + decimals + 2);
    for (int p = top; p >= 0; --p)
        text += QLatin1Char(digitAt(p));
    if (decimals > 0) {
        text += separator;
        for (int p = -1; p >= -decimals; --p)
            text += QLatin1Char(digitAt(p));
    }
    return text;
}

namespace {

// Exponent form: sign position, one digit, ".", `decimals` digits, "E",
// exponent sign and four exponent digits.
QString exponentText(double x, int decimals)
{
    DecimalDigits d;
    if (x != 0.0) {
        const DecimalDigits first = scientificDigits(std::fabs(x), 24);
        d = roundDecimal(x, first.lead - decimals);
    }
    QString text;
    text += (x < 0.0 && !d.digits.empty()) ? QLatin1Char('-') : QLatin1Char(' ');
    for (int i = 0; i <= decimals; ++i) {
        text += QLatin1Char(size_t(i) < d.digits.size() ? d.digits[size_t(i)] : '0');
        if (i == 0)
            text += QLatin1Char('.');
    }
    const int exponent = d.digits.empty() ? 0 : d.lead;
    text += QLatin1Char('E');
    text += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
    text += QString::number(std::abs(exponent)).rightJustified(4, QLatin1Char('0'));
    return text;
}

QString notFiniteText(qint32 w, double x)
{
    QString text;
    if (std::isnan(x))
        text = QStringLiteral("Nan");
    else
        text = x > 0 ? QStringLiteral("+Inf") : QStringLiteral("-Inf");
    return text.rightJustified(w, QLatin1Char(' '));
}

void stripExponentZeros(QString& text)
{
    while (text.contains(QLatin1String("E+0")))
        text.replace(QLatin1String("E+0"), QLatin1String("E+"));
    while (text.contains(QLatin1String("E-0")))
        text.replace(QLatin1String("E-0"), QLatin1String("E-"));
    if (text.endsWith(QLatin1Char('+')) || text.endsWith(QLatin1Char('-')))
        text += QLatin1Char('0');
}

// Exponent form in a field of width w: the digits fill max(w, 10) - 9
// places (17 at most); a wider field gets leading blanks.
QString exponentFieldText(qint32 w, double x)
{
    const int field = std::max(w, 10);
    const int decimals = std::min(field - 9, 17);
    return exponentText(x, decimals).rightJustified(field, QLatin1Char(' '));
}

} // namespace

// Number to text -------------------------------------------------------------

namespace
{

// The n Latin-1 characters of `text` right-aligned with blanks in a field
// of `breite` (no narrower than the text), made in one allocation.
QString rechtsbuendig(const char* text, int n, int breite)
{
    const int laenge = std::max(breite, n);
    QString ergebnis(laenge, QLatin1Char(' '));
    QChar* z = ergebnis.data() + (laenge - n);
    for (int i = 0; i < n; ++i)
        z[i] = QLatin1Char(text[i]);
    return ergebnis;
}

} // namespace

QString intzutext(qint32 wert, qint32 breite)
{
    char ziffern[12];
    const auto r = std::to_chars(ziffern, ziffern + sizeof ziffern, wert);
    return rechtsbuendig(ziffern, int(r.ptr - ziffern), breite);
}

void intzutextvar(QString& text, qint32 wert, qint32 breite)
{
    text = intzutext(wert, breite);
}

QString realzutext(qint32 w, qint32 d, double x)
{
    // The short fixed form answers for most labels without the digit engine.
    char kurz[24];
    if (const int n = fixedRealChars(x, d, kurz); n >= 0)
        return rechtsbuendig(kurz, n, w);
    return realzutextziffern(w, d, x);
}

QString realzutextziffern(qint32 w, qint32 d, double x)
{
    w = std::max(w, 0);
    d = std::max(d, 0);
    if (!std::isfinite(x))
        return notFiniteText(w, x);
    if (d == 0) {
        if (w == 0)
            return exponentText(x, 14);
        QString text = exponentFieldText(w, x);
        stripExponentZeros(text);
        return text;
    }
    // Fixed point: 15 significant digits at most, 18 decimals at most.
    d = std::min(d, 18);
    DecimalDigits digits;
    if (x != 0.0) {
        const DecimalDigits first = scientificDigits(std::fabs(x), 24);
        digits = roundDecimal(x, std::max(-d, first.lead - 14));
    }
    if (!digits.digits.empty() && digits.lead >= 15)
        return exponentText(x, 14).trimmed();
    QString text = fixedText(digits, d, dezimalzeichen.isEmpty() ? QLatin1Char('.') : dezimalzeichen[0]);
    if (x < 0.0 && !digits.digits.empty())
        text.prepend(QLatin1Char('-'));
    return text.rightJustified(w, QLatin1Char(' '));
}

void realzutextvar(QString& text, qint32 w, qint32 d, double x)
{
    text = realzutext(w, d, x);
}

QString realzutextkurz(qint32 w, qint32 d, double x)
{
    QString text = realzutext(w, d, x);
    if (d > 0 && std::isfinite(x) && !text.contains(QLatin1Char('E'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

QString realzutextexp(qint32 n, double x)
{
    const qint32 stellen = n == std::numeric_limits<qint32>::min() ? 40 : std::min(std::abs(n), 40);
    if (!std::isfinite(x))
        return notFiniteText(0, x);
    QString text = exponentFieldText(stellen + 9, x);
    stripExponentZeros(text);
    if (stellen == 0) {
        const qsizetype i = text.indexOf(QLatin1String(".0"));
        if (i >= 0)
            text.remove(i, 2);
    }
    if (text.endsWith(QLatin1Char('+')) || text.endsWith(QLatin1Char('-')))
        text += QLatin1Char('0');
    return text;
}

QString maximalzahltext(bool lang)
{
    return lang ? QStringLiteral(" 2147483646") : QStringLiteral(" 32767");
}

// Parsing ------------------------------------------------------------------------

namespace {

// The "C" locale, so that parsing never depends on the process locale.
locale_t cLocale()
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return c;
}

bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Checks the standard real form and writes it as plain ASCII with an
// explicit "0" where digits are missing on a side of the point.
bool canonicalReal(const QString& text, std::string& out)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    out.clear();
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        if (text[i] == QLatin1Char('-'))
            out.push_back('-');
        ++i;
    }
    std::string ganz, bruch;
    while (i < n && isDigit(text[i]))
        ganz.push_back(char(text[i++].unicode()));
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i]))
            bruch.push_back(char(text[i++].unicode()));
    }
    if (ganz.empty() && bruch.empty())
        return false;
    out += ganz.empty() ? std::string("0") : ganz;
    out += '.';
    out += bruch.empty() ? std::string("0") : bruch;
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        ++i;
        out.push_back('e');
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            out.push_back(char(text[i].unicode()));
            ++i;
        }
        const qsizetype start = i;
        while (i < n && isDigit(text[i]))
            out.push_back(char(text[i++].unicode()));
        if (i == start)
            return false;
    }
    return i == n;
}

enum class IntForm { Ok, NotANumber, TooBig };

// Optional sign, then decimal digits or hexadecimal digits after "$", "x"
// or "0x". The magnitude saturates far beyond 32 bits.
IntForm parseIntForm(const QString& text, qint64& value)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool negativ = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negativ = text[i] == QLatin1Char('-');
        ++i;
    }
    int basis = 10;
    if (i < n && text[i] == QLatin1Char('$')) {
        basis = 16;
        ++i;
    } else if (i < n && (text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        basis = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0') &&
               (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        basis = 16;
        i += 2;
    }
    const qsizetype start = i;
    quint64 betrag = 0;
    bool zuGross = false;
    for (; i < n; ++i) {
        const ushort c = text[i].unicode();
        int ziffer;
        if (c >= '0' && c <= '9')
            ziffer = c - '0';
        else if (basis == 16 && c >= 'a' && c <= 'f')
            ziffer = c - 'a' + 10;
        else if (basis == 16 && c >= 'A' && c <= 'F')
            ziffer = c - 'A' + 10;
        else
            return IntForm::NotANumber;
        betrag = betrag * quint64(basis) + quint64(ziffer);
        if (betrag > (quint64(1) << 40)) {
            zuGross = true;
            betrag = quint64(1) << 40;
        }
    }
    if (i == start)
        return IntForm::NotANumber;
    value = negativ ? -qint64(betrag) : qint64(betrag);
    return zuGross ? IntForm::TooBig : IntForm::Ok;
}

bool fitsInt32(qint64 v) { return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max(); }

// Text to real, steps before the standard form: first "," to ".", a leading
// "." gets a "0", blanks trimmed, a trailing "." gets a "0".
QString prepareRealText(const QString& text)
{
    QString t = text;
    const qsizetype komma = t.indexOf(QLatin1Char(','));
    if (komma >= 0)
        t[komma] = QLatin1Char('.');
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    t = trimleer(t);
    if (t.endsWith(QLatin1Char('.')))
        t += QLatin1Char('0');
    return t;
}

} // namespace

ParseResult parseStandardReal(const QString& text, double& value)
{
    std::string ascii;
    if (!canonicalReal(text, ascii))
        return ParseResult::NotANumber;
    // from_chars rounds as strtod does and is much quicker; what it cannot
    // give (out of range, subnormal) strtod decides.
    double v = 0;
    const char* const ende = ascii.data() + ascii.size();
    if (const auto r = std::from_chars(ascii.data(), ende, v); r.ec != std::errc() || r.ptr != ende)
        v = strtod_l(ascii.c_str(), nullptr, cLocale());
    if (!std::isfinite(v))
        return ParseResult::OutOfRange;
    value = v;
    return ParseResult::Ok;
}

bool textzuint(const QString& text, qint32& wert, bool nullsetzen)
{
    qint64 v = 0;
    if (parseIntForm(trimleer(text), v) == IntForm::Ok && fitsInt32(v)) {
        wert = qint32(v);
        return true;
    }
    if (nullsetzen)
        wert = 0;
    return false;
}

bool textzubyte(const QString& text, quint8& wert, bool nullsetzen)
{
    qint32 v = 0;
    if (textzuint(text, v, false)) {
        wert = quint8(quint32(v) & 0xFFu);
        return true;
    }
    if (nullsetzen)
        wert = 0;
    return false;
}

bool textzuintnull(const QString& text, qint32& wert)
{
    return textzuint(text, wert, true);
}

bool textzureal(const QString& text, double& wert, bool nullsetzen)
{
    double v = 0.0;
    if (parseStandardReal(prepareRealText(text), v) == ParseResult::Ok) {
        wert = v;
        return true;
    }
    if (nullsetzen)
        wert = 0.0;
    return false;
}

bool textzurealnull(const QString& text, double& wert)
{
    return textzureal(text, wert, true);
}

bool textzuext(const QString& text, long double& wert, bool nullsetzen)
{
    std::string ascii;
    if (canonicalReal(prepareRealText(text), ascii)) {
        const long double v = strtold_l(ascii.c_str(), nullptr, cLocale());
        if (std::isfinite(v)) {
            wert = v;
            return true;
        }
    }
    if (nullsetzen)
        wert = 0.0L;
    return false;
}

bool realzusingle(double v, float& wert)
{
    // The largest single written with 15 significant digits reads back a
    // little above it; everything short of half a unit in its last place
    // beyond it (2^103) rounds to it and is taken as it.
    const double groesste = double(std::numeric_limits<float>::max());
    const double rundungsgrenze = groesste + 0x1p103;
    if (!(std::fabs(v) < rundungsgrenze))
        return false;
    wert = float(std::clamp(v, -groesste, groesste));
    return true;
}

bool textzusingle(const QString& text, float& wert, bool nullsetzen)
{
    double v = 0.0;
    if (parseStandardReal(prepareRealText(text), v) == ParseResult::Ok && realzusingle(v, wert))
        return true;
    if (nullsetzen)
        wert = 0.0f;
    return false;
}

// Validators -----------------------------------------------------------------------

namespace {
int checkInt(const QString& text, qint64 grenze)
{
    qint64 v = 0;
    const IntForm form = parseIntForm(trimleer(text), v);
    if (form == IntForm::TooBig || (form == IntForm::Ok && (v > grenze || v < -grenze)))
        return 2;
    if (form != IntForm::Ok || !fitsInt32(v))
        return 1;
    return 0;
}
} // namespace

int pruefeint(const QString& text)
{
    return checkInt(text, 32767);
}

int pruefelint(const QString& text)
{
    return checkInt(text, maxganzzahl);
}

int pruefereal(const QString& text)
{
    QString t = trimleer(text);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    double v = 0.0;
    switch (parseStandardReal(prepareRealText(t), v)) {
    case ParseResult::OutOfRange:
        return 2;
    case ParseResult::NotANumber:
        return 1;
    case ParseResult::Ok:
        return std::fabs(v) > kRealeingabegrenze ? 2 : 0;
    }
    return 1;
}

// File number forms ------------------------------------------------------------------

int fileRealChars(double x, char* text)
{
    // realzutext(0, 0, x) rounds a 25-digit string half away from zero.
    // Sixteen correctly rounded digits decide the same unless the sixteenth
    // is a 5: only then can the exact value lie on either side of the half.
    char buffer[40];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, 15);
    if (!std::isfinite(x) || (x != 0.0 && buffer[16] == '5')) {
        const QByteArray langsam = realzutext(0, 0, x).toLatin1();
        std::copy(langsam.begin(), langsam.end(), text);
        return int(langsam.size());
    }
    // " d.dddddddddddddd" "E" sign four digits; zero is written as +0 with
    // exponent 0.
    char* ziffern = text + 1;
    int exponent = 0;
    if (x == 0.0) {
        std::fill(ziffern, ziffern + 16, '0');
    } else {
        // buffer: one digit, ".", 15 digits, "e", the exponent with its sign
        std::copy(buffer, buffer + 16, ziffern);
        exponent = exponentOf(buffer + 18, r.ptr);
        if (buffer[16] > '5') {
            int i = 15;
            while (i >= 0 && (i == 1 || ziffern[i] == '9')) {
                if (i != 1)
                    ziffern[i] = '0';
                --i;
            }
            if (i < 0) {
                ziffern[0] = '1';
                ++exponent;
            } else {
                ++ziffern[i];
            }
        }
    }
    text[0] = x < 0.0 ? '-' : ' ';
    text[2] = '.';
    text[17] = 'E';
    text[18] = exponent < 0 ? '-' : '+';
    int betrag = std::abs(exponent);
    for (int i = 22; i >= 19; --i, betrag /= 10)
        text[i] = char('0' + betrag % 10);
    return kFileRealLaenge;
}

int fixedRealChars(double x, int d, char* text)
{
    // Below 1e6 realzutext rounds the exact value at the d-th decimal, half
    // away from zero. |x| 10^d stays below 2^50, where a double holds
    // eighths: the product p and its rounding error e (by fma) give the
    // exact p + e, and |e| is at most half a step of p, so p's own fraction
    // decides unless it is exactly a half, where the sign of e decides.
    if (d < 1 || d > 9 || !(std::fabs(x) < 1e6) || (!dezimalzeichen.isEmpty() && dezimalzeichen[0] != QLatin1Char('.')))
        return -1;
    static constexpr double kZehner[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    static constexpr quint64 kGanzeZehner[] = {1,      10,      100,      1000,      10000,
                                               100000, 1000000, 10000000, 100000000, 1000000000};
    const double betrag = std::fabs(x);
    const double p = betrag * kZehner[d];
    const double e = std::fma(betrag, kZehner[d], -p);
    const double unten = std::floor(p);
    const double bruch = p - unten;
    const quint64 n = quint64(unten) + ((bruch > 0.5 || (bruch == 0.5 && e >= 0)) ? 1 : 0);
    quint64 vorne = n / kGanzeZehner[d];
    quint64 hinten = n % kGanzeZehner[d];
    // The digits from the right: d decimals, ".", the whole part, the sign.
    char ziffern[24];
    char* z = ziffern + sizeof ziffern;
    for (int i = 0; i < d; ++i, hinten /= 10)
        *--z = char('0' + hinten % 10);
    *--z = '.';
    do {
        *--z = char('0' + vorne % 10);
        vorne /= 10;
    } while (vorne > 0);
    if (x < 0.0 && n != 0)
        *--z = '-';
    const int laenge = int(ziffern + sizeof ziffern - z);
    std::memcpy(text, z, size_t(laenge));
    return laenge;
}

Zahlenzeile& Zahlenzeile::real23(double v)
{
    // Written where it goes: the room for the longest form, then its length.
    const qsizetype anfang = m_text.size();
    m_text.resize(anfang + 32);
    m_text.resize(anfang + fileRealChars(v, m_text.data() + anfang));
    return *this;
}

Zahlenzeile& Zahlenzeile::fest(double v, int d)
{
    char text[24];
    if (const int n = fixedRealChars(v, d, text); n >= 0) {
        m_text.append(text, n);
    } else {
        const QByteArray t = realzutext(1, d, v).toLatin1();
        m_text.append(t.constData(), t.size());
    }
    return *this;
}

Zahlenzeile& Zahlenzeile::zahl(qint64 v, int breite)
{
    char text[24];
    const qsizetype n = std::to_chars(text, text + sizeof text, v).ptr - text;
    for (qsizetype i = n; i < breite; ++i)
        m_text.append(' ');
    m_text.append(text, n);
    return *this;
}

QString fileRealText(double x)
{
    char text[kFileRealLaenge];
    return QString::fromLatin1(text, fileRealChars(x, text));
}

namespace {
QString trimBlanksTabs(const QString& text)
{
    qsizetype a = 0;
    qsizetype e = text.size();
    while (a < e && (text[a] == QLatin1Char(' ') || text[a] == QLatin1Char('\t')))
        ++a;
    while (e > a && (text[e - 1] == QLatin1Char(' ') || text[e - 1] == QLatin1Char('\t')))
        --e;
    return text.mid(a, e - a);
}
} // namespace

// Number forms on characters or bytes ------------------------------------------------
// The readers below work on the characters of a text or on the bytes of a
// line alike, without a copy: `Z` is char16_t or char. Only ASCII
// characters count, and both code pages keep ASCII as it is.

namespace
{

template <class Z> bool istziffer(Z z) { return z >= Z('0') && z <= Z('9'); }

/// A whole number that is all of p[0..laenge): an optional sign and
/// decimal digits, within 32 bits.
template <class Z> bool ganzzahlaus(const Z* p, qsizetype laenge, qint32& wert)
{
    qsizetype i = 0;
    bool negativ = false;
    if (i < laenge && (p[i] == Z('+') || p[i] == Z('-'))) {
        negativ = p[i] == Z('-');
        ++i;
    }
    if (i == laenge)
        return false;
    // The magnitude stops growing past 32 bits: anything there is too big.
    constexpr qint64 kGrenze = qint64(1) << 32;
    qint64 betrag = 0;
    for (; i < laenge; ++i) {
        if (!istziffer(p[i]))
            return false;
        if (betrag <= kGrenze)
            betrag = betrag * 10 + (p[i] - Z('0'));
    }
    const qint64 v = negativ ? -betrag : betrag;
    if (v < std::numeric_limits<qint32>::min() || v > std::numeric_limits<qint32>::max())
        return false;
    wert = qint32(v);
    return true;
}

/// A finite real that is all of p[0..laenge), in the standard form: an
/// optional sign, digits with an optional "." (digits on at least one
/// side), an optional exponent "e" or "E" with an optional sign and at
/// least one digit.
template <class Z> bool realaus(const Z* p, qsizetype laenge, double& wert)
{
    if constexpr (std::is_same_v<Z, char>) {
        // Most reals of a file are plain decimals: from_chars reading all of
        // them, from a digit or point (after a minus), is what the form
        // below accepts (it reads no "inf" or "nan" from there, and stops
        // early at anything else), with the same value.
        const qsizetype ziffer = laenge > 0 && p[0] == '-' ? 1 : 0;
        if (ziffer < laenge && (istziffer(p[ziffer]) || p[ziffer] == '.')) {
            double v = 0;
            const auto [ende, fehler] = std::from_chars(p, p + laenge, v);
            if (fehler == std::errc() && ende == p + laenge && std::isfinite(v)) {
                wert = v;
                return true;
            }
        }
    }
    // The form is checked first; the converter then reads the characters
    // as they stand (it takes a missing side of the point, not a "+").
    qsizetype i = 0;
    if (i < laenge && (p[i] == Z('+') || p[i] == Z('-')))
        ++i;
    const qsizetype ganzab = i;
    while (i < laenge && istziffer(p[i]))
        ++i;
    bool ziffern = i > ganzab;
    if (i < laenge && p[i] == Z('.')) {
        const qsizetype bruchab = ++i;
        while (i < laenge && istziffer(p[i]))
            ++i;
        ziffern = ziffern || i > bruchab;
    }
    if (!ziffern)
        return false;
    if (i < laenge && (p[i] == Z('e') || p[i] == Z('E'))) {
        ++i;
        if (i < laenge && (p[i] == Z('+') || p[i] == Z('-')))
            ++i;
        const qsizetype exponentab = i;
        while (i < laenge && istziffer(p[i]))
            ++i;
        if (i == exponentab)
            return false;
    }
    if (i != laenge)
        return false;
    const qsizetype ab = p[0] == Z('+') ? 1 : 0;
    // Characters of a text are narrowed (all are ASCII now); a long value
    // goes to the heap.
    const char* text = nullptr;
    char kurz[64];
    std::string lang;
    if constexpr (std::is_same_v<Z, char>) {
        text = p + ab;
    } else {
        char* aus = kurz;
        if (laenge > qsizetype(sizeof kurz)) {
            lang.resize(size_t(laenge));
            aus = lang.data();
        }
        for (qsizetype k = ab; k < laenge; ++k)
            aus[k - ab] = char(p[k]);
        text = aus;
    }
    const qsizetype n = laenge - ab;
    // from_chars rounds exactly as the C library does; what it reports out
    // of range (overflow, values too small for a double) goes through the
    // general reader, which keeps the program's rules there.
    double v = 0;
    const auto [ende, fehler] = std::from_chars(text, text + n, v);
    if (fehler != std::errc() || ende != text + n) {
        if (!parseFileReal(QString::fromLatin1(text, n), v))
            return false;
    }
    if (!std::isfinite(v))
        return false;
    wert = v;
    return true;
}

/// The part of p[0..n) without blanks and tabs at either end, as [a, e).
template <class Z> void ohneraender(const Z* p, qsizetype n, qsizetype& a, qsizetype& e)
{
    a = 0;
    e = n;
    while (a < e && (p[a] == Z(' ') || p[a] == Z('\t')))
        ++a;
    while (e > a && (p[e - 1] == Z(' ') || p[e - 1] == Z('\t')))
        --e;
}

} // namespace

bool ganzzahlform(QStringView text, qint32& wert) { return ganzzahlaus(text.utf16(), text.size(), wert); }
bool ganzzahlform(QByteArrayView text, qint32& wert) { return ganzzahlaus(text.data(), text.size(), wert); }
bool realform(QStringView text, double& wert) { return realaus(text.utf16(), text.size(), wert); }
bool realform(QByteArrayView text, double& wert) { return realaus(text.data(), text.size(), wert); }

bool parseFileReal(QByteArrayView text, double& value)
{
    qsizetype a = 0, e = 0;
    ohneraender(text.data(), text.size(), a, e);
    return realform(text.sliced(a, e - a), value);
}

bool parseFileInt(QByteArrayView text, qint32& value)
{
    qsizetype a = 0, e = 0;
    ohneraender(text.data(), text.size(), a, e);
    return ganzzahlform(text.sliced(a, e - a), value);
}

bool parseFileReal(const QString& text, double& value)
{
    return parseStandardReal(trimBlanksTabs(text), value) == ParseResult::Ok;
}

bool parseFileInt(const QString& text, qint32& value)
{
    const QString t = trimBlanksTabs(text);
    for (QChar c : t)
        if (!isDigit(c) && c != QLatin1Char('+') && c != QLatin1Char('-'))
            return false;
    qint64 v = 0;
    if (parseIntForm(t, v) != IntForm::Ok || !fitsInt32(v))
        return false;
    value = qint32(v);
    return true;
}

// Reasons a reader gives for a refused value ---------------------------------------------

namespace
{

QString erwartet(const char* was, QStringView gelesen)
{
    qsizetype a = 0, e = gelesen.size();
    while (a < e && (gelesen[a] == QLatin1Char(' ') || gelesen[a] == QLatin1Char('\t')))
        ++a;
    while (e > a && (gelesen[e - 1] == QLatin1Char(' ') || gelesen[e - 1] == QLatin1Char('\t')))
        --e;
    const QString grund = QString::fromUtf8(was);
    if (a == e)
        return grund;
    return grund + QStringLiteral(" statt \"") + gelesen.sliced(a, e - a).left(40).toString() +
           QLatin1Char('"');
}

} // namespace

QString ganzezahlerwartet(QStringView gelesen) { return erwartet("Ganze Zahl erwartet", gelesen); }
QString zahlerwartet(QStringView gelesen) { return erwartet("Zahl erwartet", gelesen); }
QString kennungerwartet(QStringView gelesen) { return erwartet("Kennung erwartet", gelesen); }
QString zahlzugross(double wert) { return QStringLiteral("Zahl zu groß: ") + QString::number(wert); }

// Text helpers -------------------------------------------------------------------------

QString trimleer(const QString& text)
{
    qsizetype a = 0;
    qsizetype e = text.size();
    while (a < e && text[a] == QLatin1Char(' '))
        ++a;
    while (e > a && text[e - 1] == QLatin1Char(' '))
        --e;
    return text.mid(a, e - a);
}

int letztepos(const QString& teil, const QString& text)
{
    if (teil.isEmpty())
        return 0;
    return int(text.lastIndexOf(teil) + 1);
}

QString kleinbuchstaben(const QString& text)
{
    QString t = text;
    for (QChar& c : t)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return t;
}

QString oemzuansi(const QString& text)
{
    return platform::fromCp850(platform::toCp1252(text));
}

QString ansizuoem(const QString& text)
{
    return platform::fromCp1252(platform::toCp850(text));
}

bool hatzeichenueber255(const QString& text)
{
    for (QChar c : text)
        if (c.unicode() > 255)
            return true;
    return false;
}

long double potenzmitvorzeichen(long double basis, long double exponent)
{
    if (basis == 0.0L)
        return 0.0L;
    const long double betrag = std::exp(exponent * std::log(std::fabs(basis)));
    return basis < 0.0L ? -betrag : betrag;
}

// Coded texts --------------------------------------------------------------------------

QString textzucodes(const QString& text)
{
    if (!hatzeichenueber255(text))
        return {};
    QString codes = QString::number(text.size()) + QLatin1Char('\t');
    for (QChar c : text)
        codes += QString::number(c.unicode()) + QLatin1Char('\t');
    return codes;
}

QString codeszutext(const QString& text, int index)
{
    if (!text.contains(QLatin1Char('\t')))
        return text;
    const QStringList felder = text.split(QLatin1Char('\t'));
    const qint64 k = std::max(index, 0);
    if (k >= felder.size())
        return {};
    qint32 anzahl = 0;
    if (!textzuint(felder[k], anzahl) || anzahl <= 0)
        return {};
    // A count beyond the fields present is a damaged block: decode what is there.
    const qint64 vorhanden = felder.size() - k - 1;
    const qint64 n = std::min<qint64>(anzahl, vorhanden);
    QString ergebnis;
    ergebnis.reserve(n);
    for (qint64 i = 0; i < n; ++i) {
        qint32 code = 0;
        if (!textzuint(felder[k + 1 + i], code) || code < 0 || code > 0xFFFF)
            code = 0;
        ergebnis += QChar(char16_t(code));
    }
    return ergebnis;
}

// Swaps ------------------------------------------------------------------------------------

void tauschereal(double& a, double& b) { std::swap(a, b); }
void tauscheext(long double& a, long double& b) { std::swap(a, b); }
void tauschesingle(float& a, float& b) { std::swap(a, b); }
void tauscheint(qint32& a, qint32& b) { std::swap(a, b); }
void tauschesmallint(qint16& a, qint16& b) { std::swap(a, b); }
void tauschebyte(quint8& a, quint8& b) { std::swap(a, b); }
void tauschetext(QString& a, QString& b) { std::swap(a, b); }
void tauscheansitext(QByteArray& a, QByteArray& b) { std::swap(a, b); }
void tauschefarbe(rcolor_ext& a, rcolor_ext& b) { std::swap(a, b); }

bool gezeigtals(const QString& gezeigt, double wert)
{
    double gelesen = 0;
    if (!std::isfinite(wert) || !textzureal(gezeigt, gelesen, false))
        return false;
    QString t = gezeigt.trimmed().toLower();
    qint32 exponent = 0;
    if (const qsizetype e = t.indexOf(QLatin1Char('e')); e >= 0) {
        if (!textzuint(t.mid(e + 1), exponent, false))
            return false;
        t.truncate(e);
    }
    qsizetype punkt = t.indexOf(QLatin1Char('.'));
    if (punkt < 0)
        punkt = t.indexOf(QLatin1Char(','));
    const int stellen = punkt < 0 ? 0 : int(t.size() - punkt - 1);
    const double halbeeinheit = 0.5 * std::pow(10.0, double(exponent) - stellen);
    return std::abs(wert - gelesen) <= halbeeinheit * (1 + 1e-9);
}

bool feldzahl(const QString& feld, double alt, int stellen, double& wert)
{
    if (feld.trimmed() == realzutext(1, stellen, alt).trimmed()) {
        wert = alt;
        return true;
    }
    return textzureal(feld, wert);
}

#include "sep/blockzeilen.h"

#include "base/zahlen.h"
#include "platform/encoding.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

QByteArrayView Zeilenquelle::bytesicht()
{
    m_letztezeile = bytezeile();
    return m_letztezeile;
}

QString Zeilenquelle::zeile() { return platform::fromCp1252(bytesicht()); }

QString Zeilenquelle::oemzeile() { return platform::fromCp850(bytesicht()); }

QString erstereswert(const QString& text)
{
    int a = 0;
    const int n = int(text.size());
    while (a < n && (text[a] == QLatin1Char(' ') || text[a] == QLatin1Char('\t')))
        ++a;
    int e = a;
    while (e < n && text[e] != QLatin1Char(' ') && text[e] != QLatin1Char('\t'))
        ++e;
    return text.mid(a, e - a);
}

namespace
{

// The number readers below work on the characters of a text or on the bytes
// of a line alike, without a copy: `Z` is char16_t or char. Only ASCII
// characters count, and both code pages keep ASCII as it is.

template <class Z> bool istziffer(Z z) { return z >= Z('0') && z <= Z('9'); }

template <class Z> bool istleer(Z z) { return z == Z(' ') || z == Z('\t'); }

/// The first blank- or tab-separated value of `p[0..n)` as [a, e).
template <class Z> void ersterwert(const Z* p, qsizetype n, qsizetype& a, qsizetype& e)
{
    a = 0;
    while (a < n && istleer(p[a]))
        ++a;
    e = a;
    while (e < n && !istleer(p[e]))
        ++e;
}

/// A whole number: an optional sign and decimal digits, within 32 bits.
template <class Z> bool ganzzahlaus(const Z* text, qsizetype n, int& wert)
{
    qsizetype a = 0, e = 0;
    ersterwert(text, n, a, e);
    const Z* p = text + a;
    const qsizetype laenge = e - a;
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
    wert = int(v);
    return true;
}

/// A finite real in the standard form: an optional sign, digits with an
/// optional "." (digits on at least one side), an optional exponent "e" or
/// "E" with an optional sign and at least one digit.
template <class Z> bool realaus(const Z* text, qsizetype n, double& wert)
{
    qsizetype a = 0, e = 0;
    ersterwert(text, n, a, e);
    const Z* p = text + a;
    const qsizetype laenge = e - a;
    // The form written as plain ASCII for the converter, with a "0" where a
    // side of the point has no digits; a long value goes to the heap.
    char kurz[64];
    std::string lang;
    char* aus = kurz;
    if (laenge + 3 > qsizetype(sizeof kurz)) {
        lang.resize(size_t(laenge + 3));
        aus = lang.data();
    }
    qsizetype k = 0;
    qsizetype i = 0;
    if (i < laenge && (p[i] == Z('+') || p[i] == Z('-'))) {
        if (p[i] == Z('-'))
            aus[k++] = '-';
        ++i;
    }
    const qsizetype ganzab = i;
    while (i < laenge && istziffer(p[i]))
        aus[k++] = char(p[i++]);
    const bool ganz = i > ganzab;
    if (!ganz)
        aus[k++] = '0';
    aus[k++] = '.';
    bool bruch = false;
    if (i < laenge && p[i] == Z('.')) {
        ++i;
        const qsizetype bruchab = i;
        while (i < laenge && istziffer(p[i]))
            aus[k++] = char(p[i++]);
        bruch = i > bruchab;
    }
    if (!ganz && !bruch)
        return false;
    if (!bruch)
        aus[k++] = '0';
    if (i < laenge && (p[i] == Z('e') || p[i] == Z('E'))) {
        ++i;
        aus[k++] = 'e';
        if (i < laenge && (p[i] == Z('+') || p[i] == Z('-')))
            aus[k++] = char(p[i++]);
        const qsizetype exponentab = i;
        while (i < laenge && istziffer(p[i]))
            aus[k++] = char(p[i++]);
        if (i == exponentab)
            return false;
    }
    if (i != laenge)
        return false;
    // from_chars rounds exactly as the C library does; what it reports out
    // of range (overflow, values too small for a double) goes through the
    // general reader, which keeps the program's rules there.
    double v = 0;
    const auto [ende, fehler] = std::from_chars(aus, aus + k, v);
    if (fehler != std::errc() || ende != aus + k) {
        if (!parseFileReal(QString::fromLatin1(aus, k), v))
            return false;
    }
    if (!std::isfinite(v))
        return false;
    wert = v;
    return true;
}

const char16_t* zeichen(QStringView text) { return text.utf16(); }

} // namespace

bool blockganzzahl(QStringView text, int& wert) { return ganzzahlaus(zeichen(text), text.size(), wert); }

bool blockreal(QStringView text, double& wert) { return realaus(zeichen(text), text.size(), wert); }

bool blockganzzahl(QByteArrayView bytes, int& wert) { return ganzzahlaus(bytes.data(), bytes.size(), wert); }

bool blockreal(QByteArrayView bytes, double& wert) { return realaus(bytes.data(), bytes.size(), wert); }

int Zeilenquelle::ganzzahl()
{
    const QByteArrayView bytes = bytesicht();
    if (!ok())
        return 0;
    int wert = 0;
    if (!blockganzzahl(bytes, wert)) {
        const QString text = platform::fromCp1252(bytes);
        fehlermelden(QStringLiteral("Ganzzahl erwartet statt \"%1\"").arg(text.left(40)));
        return 0;
    }
    return wert;
}

int Zeilenquelle::schalter() { return schalterpruefen(ganzzahl()); }

int Zeilenquelle::schalterpruefen(int wert)
{
    if (ok() && wert != 5 && wert != 6)
        fehlermelden(QStringLiteral("Ungültiger Schalter %1").arg(wert));
    return wert;
}

int Zeilenquelle::ganzzahlimbereich(int lo, int hi, int vorgabe, const char* name)
{
    return imbereich(ganzzahl(), lo, hi, vorgabe, name);
}

int Zeilenquelle::imbereich(int wert, int lo, int hi, int vorgabe, const char* name)
{
    if (!ok() || (wert >= lo && wert <= hi))
        return wert;
    QString text = bereichshinweis(wert, name, lo, hi, vorgabe);
    text[0] = text[0].toUpper();
    melden({QStringLiteral("Hinweis"), text + QLatin1Char('|'), QStringLiteral("OK      |")}, false);
    return vorgabe;
}

double Zeilenquelle::real()
{
    const QByteArrayView bytes = bytesicht();
    if (!ok())
        return 0.0;
    double wert = 0.0;
    if (!blockreal(bytes, wert)) {
        const QString text = platform::fromCp1252(bytes);
        fehlermelden(QStringLiteral("Zahl erwartet statt \"%1\"").arg(text.left(40)));
        return 0.0;
    }
    return wert;
}

void Zeilenquelle::ueberspringen(int n)
{
    for (int i = 0; i < n && ok(); ++i)
        bytesicht();
}

void Zeilenziel::zeile(const QString& text) { bytezeile(platform::toCp1252(text)); }

void Zeilenziel::oemzeile(const QString& text) { bytezeile(platform::toCp850(text)); }

void Zeilenziel::ganzzahl(int wert) { bytezeile(QByteArray::number(wert)); }

void Zeilenziel::real(double wert)
{
    char text[kFileRealLaenge];
    bytezeile(QByteArray(text, fileRealChars(wert, text)));
}

void Zeilenziel::asciizeile(const char* text, qsizetype laenge) { bytezeile(QByteArray(text, laenge)); }

Speicherquelle::Speicherquelle(const QByteArray& daten, const QString& name)
{
    m_datei.openBytes(daten, name, TextEncoding::Ansi);
}

QByteArrayView Speicherquelle::bytesicht()
{
    QByteArrayView zeile;
    if (!m_datei.hasError())
        m_datei.readRawView(zeile);
    return zeile;
}

QByteArray Speicherquelle::bytezeile()
{
    QByteArray zeile;
    if (!m_datei.hasError())
        m_datei.readRawLine(zeile);
    if (m_datei.hasError())
        return QByteArray();
    return zeile;
}

void Speicherquelle::melden(const Blockmeldung& meldung, bool gekuerzt)
{
    m_meldungen.push_back(meldung);
    m_gekuerzt = m_gekuerzt || gekuerzt;
}

void Speicherziel::bytezeile(const QByteArray& bytes)
{
    m_daten += einezeile(bytes);
    m_daten += "\r\n";
    ++m_zeilen;
}

void Speicherziel::asciizeile(const char* text, qsizetype laenge)
{
    m_daten.append(text, laenge);
    m_daten.append("\r\n", 2);
    ++m_zeilen;
}

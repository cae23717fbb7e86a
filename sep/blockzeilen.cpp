/*
 * Converts stored lines to text, integers, switches and reals, and writes such values back as
 * lines. The typed readers all fetch their line through bytesicht, look at ok(), and only then
 * convert; a value of the wrong form goes to fehlermelden, one outside its range only to melden.
 * The writers format their value and end in bytezeile, so a target has to supply just that one
 * method. The two memory streams at the end are the concrete source and target beneath these
 * conversions.
 */
#include "sep/blockzeilen.h"

#include "base/zahlen.h"
#include "platform/encoding.h"

QByteArrayView Zeilenquelle::bytesicht()
{
    // bytezeile returns a temporary array. The member keeps it alive, otherwise the view handed
    // back would point at freed bytes.
    m_letztezeile = bytezeile();
    return m_letztezeile;
}

QString Zeilenquelle::zeile() { return platform::fromCp1252(bytesicht()); }

QString Zeilenquelle::oemzeile() { return platform::fromCp850(bytesicht()); }

QString Textpool::teilen(QString text)
{
    if (text.isEmpty())
        return text;
    if (const auto gleich = m_texte.constFind(text); gleich != m_texte.cend())
        return *gleich;
    // A full pool still serves the texts it holds; a new text is then returned unshared.
    if (m_texte.size() < kTexteMax)
        m_texte.insert(text);
    return text;
}

// Skips leading separators, then runs to the next one: " 12\tabc" gives a = 1, e = 3 and so "12".
// A text of blanks alone ends with a = e = n and yields "".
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

// The first value of a text or of a line's bytes alike, without a copy: `Z`
// is char16_t or char; the number forms are base's.

template <class Z> bool istleer(Z z) { return z == Z(' ') || z == Z('\t'); }

/// The first blank- or tab-separated value of `p[0..n)` as [a, e).
template <class Z> void ersterwert(const Z* p, qsizetype n, qsizetype& a, qsizetype& e)
{
    // Leaves 0 <= a <= e <= n in every case, so the callers' sliced(a, e - a) stays within the
    // line.
    a = 0;
    while (a < n && istleer(p[a]))
        ++a;
    e = a;
    while (e < n && !istleer(p[e]))
        ++e;
}

const char16_t* zeichen(QStringView text) { return text.utf16(); }

} // namespace

bool blockganzzahl(QStringView text, int& wert)
{
    qsizetype a = 0, e = 0;
    ersterwert(zeichen(text), text.size(), a, e);
    return ganzzahlform(text.sliced(a, e - a), wert);
}

bool blockreal(QStringView text, double& wert)
{
    qsizetype a = 0, e = 0;
    ersterwert(zeichen(text), text.size(), a, e);
    return realform(text.sliced(a, e - a), wert);
}

bool blockganzzahl(QByteArrayView bytes, int& wert)
{
    qsizetype a = 0, e = 0;
    ersterwert(bytes.data(), bytes.size(), a, e);
    return ganzzahlform(bytes.sliced(a, e - a), wert);
}

bool blockreal(QByteArrayView bytes, double& wert)
{
    qsizetype a = 0, e = 0;
    ersterwert(bytes.data(), bytes.size(), a, e);
    return realform(bytes.sliced(a, e - a), wert);
}

int Zeilenquelle::ganzzahl()
{
    const QByteArrayView bytes = bytesicht();
    // The read itself may just have failed. Returning here keeps its empty line from being
    // reported as a malformed number.
    if (!ok())
        return 0;
    int wert = 0;
    if (!blockganzzahl(bytes, wert)) {
        // The bytes are decoded only for the error text; a good number line never becomes a
        // QString.
        const QString text = platform::fromCp1252(bytes);
        fehlermelden(ganzezahlerwartet(text));
        return 0;
    }
    return wert;
}

int Zeilenquelle::schalter() { return schalterpruefen(ganzzahl()); }

int Zeilenquelle::schalterpruefen(int wert)
{
    // After a failed read ganzzahl() gives 0, which must not be reported as a bad switch too.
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
    // A value from a failed read is returned unchanged and without a note, even if it lies outside
    // lo..hi.
    if (!ok() || (wert >= lo && wert <= hi))
        return wert;
    QString text = bereichshinweis(wert, name, lo, hi, vorgabe);
    text[0] = text[0].toUpper();
    // With lo 1, hi 3 and vorgabe 1, a value of 9 queues this note and 1 is returned. A replaced
    // value does not count as dropped data, hence false.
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
        fehlermelden(zahlerwartet(text));
        return 0.0;
    }
    return wert;
}

void Zeilenquelle::ueberspringen(int n)
{
    // Stops at the first failed read; n <= 0 reads nothing.
    for (int i = 0; i < n && ok(); ++i)
        bytesicht();
}

void Zeilenziel::zeile(const QString& text) { bytezeile(platform::toCp1252(text)); }

void Zeilenziel::oemzeile(const QString& text) { bytezeile(platform::toCp850(text)); }

void Zeilenziel::ganzzahl(int wert) { bytezeile(QByteArray::number(wert)); }

void Zeilenziel::real(double wert)
{
    char text[kFileRealLaenge];
    // The returned length bounds the array, so the buffer needs no terminating zero.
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
    // Replaces the base version, so no line is copied into m_letztezeile.
    if (!m_datei.hasError())
        m_datei.readRawView(zeile);
    return zeile;
}

QByteArray Speicherquelle::bytezeile()
{
    QByteArray zeile;
    if (!m_datei.hasError())
        m_datei.readRawLine(zeile);
    // Asked again because readRawLine can fail; whatever it left in the array is then not handed
    // out.
    if (m_datei.hasError())
        return QByteArray();
    return zeile;
}

void Speicherquelle::melden(const Blockmeldung& meldung, bool gekuerzt)
{
    m_meldungen.push_back(meldung);
    // Once set, the flag stays set whatever later messages say.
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
    // Appends directly, without einezeile: the caller guarantees that the characters hold no line
    // end.
    m_daten.append(text, laenge);
    m_daten.append("\r\n", 2);
    ++m_zeilen;
}

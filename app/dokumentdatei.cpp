#include "app/dokumentdatei.h"

#include "platform/encoding.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdio>
#include <limits>

namespace {

/// One accepted identification line and the dataset version it stands for.
struct Kennung {
    const char* zeile; ///< the line
    int version;       ///< its dataset version
};

// The fourteen lines of the first releases (versions 0 to 13) are not
// recorded anywhere we could take them from; such files are refused.
const std::vector<Kennung>& kennungen()
{
    static const std::vector<Kennung> liste = [] {
        std::vector<Kennung> l = {
            {"QUOR-Version 4.3", 14},   {"QUOR-Version 4.31", 15}, {"QUOR-Version 4.33", 16},
            {"QUOR-Version 4.4", 16},   {"QUOR-Version 4.41", 17}, {"QUOR-Version 4.42", 18},
            {"QUOR-Version 4.43", 19},  {"QUOR-Version 4.44", 20}, {"QUOR-Version 4.440", 21},
            {"QUOR-Version 4.45", 22},  {"QUOR-Version Datensatzversion 23", 23},
        };
        static std::vector<QByteArray> texte; // keeps the generated lines alive
        texte.reserve(6 + 22);
        for (int v = 24; v <= 29; ++v) {
            texte.push_back("QUOR-Version Dtsz " + QByteArray::number(v));
            l.push_back({texte.back().constData(), v});
        }
        for (int v = 30; v <= 51; ++v) {
            texte.push_back("QUOR-Dtszv " + QByteArray::number(v));
            l.push_back({texte.back().constData(), v});
        }
        return l;
    }();
    return liste;
}

const QRegularExpression& ganzzahlmuster()
{
    static const QRegularExpression m(QStringLiteral("^[+-]?[0-9]+$"));
    return m;
}

const QRegularExpression& realmuster()
{
    static const QRegularExpression m(QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    return m;
}

bool istTrenner(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('#'); }

} // namespace

int kennungzuversion(const QString& zeile)
{
    for (const Kennung& k : kennungen())
        if (zeile == QLatin1String(k.zeile))
            return k.version;
    return -1;
}

QStringList akzeptiertekennungen()
{
    QStringList l;
    for (const Kennung& k : kennungen())
        l << QString::fromLatin1(k.zeile);
    return l;
}

// ---------------------------------------------------------------------------
// Number texts of the file.
//
// TEMPORARY (until base/zahlen.h lands): the 23-character exponent form and
// the parsing of numbers are done here with the C library. Replace by
// realzutext(0, 0, x), textzuint and textzureal once they exist.

QString kzqreal(double wert)
{
    if (!std::isfinite(wert))
        wert = 0.0; // never write a text that no reader takes for a number
    if (wert == 0.0)
        wert = 0.0; // no "-0"
    char puffer[64];
    std::snprintf(puffer, sizeof puffer, "%.14E", wert);
    // puffer: [-]d.ddddddddddddddE(+|-)dd[d]
    QString s = QString::fromLatin1(puffer);
    const int e = s.indexOf(QLatin1Char('E'));
    QString mantisse = s.left(e);
    const QChar vorzeichen = s.at(e + 1);
    QString exponent = s.mid(e + 2);
    while (exponent.size() < 4)
        exponent.prepend(QLatin1Char('0'));
    if (!mantisse.startsWith(QLatin1Char('-')))
        mantisse.prepend(QLatin1Char(' '));
    return mantisse + QLatin1Char('E') + vorzeichen + exponent;
}

QString kzqint(int wert) { return QString::number(wert); }

bool kzqtextzuint(const QString& text, int& wert)
{
    const QString t = text.trimmed();
    if (!ganzzahlmuster().match(t).hasMatch())
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok);
    if (!ok || v > std::numeric_limits<int>::max() || v < std::numeric_limits<int>::min())
        return false;
    wert = int(v);
    return true;
}

bool kzqtextzureal(const QString& text, double& wert)
{
    const QString t = text.trimmed();
    if (!realmuster().match(t).hasMatch())
        return false;
    bool ok = false;
    const double v = t.toLatin1().toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}
// END TEMPORARY
// ---------------------------------------------------------------------------

void KzqSchreiber::zeile(const QString& text) { bytezeile(platform::toCp1252(text)); }

void KzqSchreiber::ganzzahl(int wert) { zeile(kzqint(wert)); }

void KzqSchreiber::real(double wert) { zeile(kzqreal(wert)); }

void KzqSchreiber::oemzeile(const QString& text) { bytezeile(platform::toCp850(text)); }

void KzqSchreiber::bytezeile(const QByteArray& bytes)
{
    m_daten += bytes;
    m_daten += "\r\n";
    ++m_zeilen;
}

KzqLeser::KzqLeser(const QByteArray& daten, const QString& dateiname) : m_dateiname(dateiname)
{
    qsizetype start = 0;
    const qsizetype n = daten.size();
    while (start < n) {
        qsizetype ende = daten.indexOf('\n', start);
        const bool letzte = ende < 0;
        if (letzte)
            ende = n;
        qsizetype laenge = ende - start;
        if (laenge > 0 && daten.at(start + laenge - 1) == '\r')
            --laenge;
        m_zeilen.push_back(daten.mid(start, laenge));
        start = ende + 1;
    }
}

bool KzqLeser::naechste(QByteArray& bytes)
{
    if (!ok()) {
        bytes.clear();
        return false;
    }
    if (amende()) {
        fehlermelden(QStringLiteral("Unerwartetes Dateiende"), m_pos + 1);
        bytes.clear();
        return false;
    }
    bytes = m_zeilen[size_t(m_pos++)];
    return true;
}

QByteArray KzqLeser::bytezeile()
{
    QByteArray b;
    naechste(b);
    return b;
}

QString KzqLeser::zeile() { return platform::fromCp1252(bytezeile()); }

QString KzqLeser::oemzeile() { return platform::fromCp850(bytezeile()); }

Zeilenwerte KzqLeser::werte()
{
    const QString text = zeile();
    return Zeilenwerte(*this, text, m_pos);
}

int KzqLeser::ganzzahl()
{
    Zeilenwerte w = werte();
    return w.ganzzahl();
}

double KzqLeser::real()
{
    Zeilenwerte w = werte();
    return w.real();
}

void KzqLeser::ueberspringen(int n)
{
    QByteArray b;
    for (int i = 0; i < n && naechste(b); ++i) {
    }
}

void KzqLeser::fehlermelden(const QString& was) { fehlermelden(was, m_pos); }

void KzqLeser::fehlermelden(const QString& was, int zeile)
{
    if (!ok())
        return;
    m_fehler = was;
    m_fehlerzeile = zeile;
}

Zeilenwerte::Zeilenwerte(KzqLeser& leser, QString text, int zeile)
    : m_leser(leser), m_text(std::move(text)), m_zeile(zeile)
{
}

QString Zeilenwerte::naechsterwert()
{
    const int n = int(m_text.size());
    while (m_pos < n && istTrenner(m_text.at(m_pos)))
        ++m_pos;
    const int start = m_pos;
    while (m_pos < n && !istTrenner(m_text.at(m_pos)))
        ++m_pos;
    return m_text.mid(start, m_pos - start);
}

int Zeilenwerte::ganzzahl()
{
    if (!m_leser.ok())
        return 0;
    const QString t = naechsterwert();
    int wert = 0;
    if (!kzqtextzuint(t, wert)) {
        m_leser.fehlermelden(t.isEmpty() ? QStringLiteral("Ganze Zahl erwartet")
                                         : QStringLiteral("Ganze Zahl erwartet statt \"%1\"").arg(t.left(40)),
                             m_zeile);
        return 0;
    }
    return wert;
}

double Zeilenwerte::real()
{
    if (!m_leser.ok())
        return 0.0;
    const QString t = naechsterwert();
    double wert = 0;
    if (!kzqtextzureal(t, wert)) {
        m_leser.fehlermelden(t.isEmpty() ? QStringLiteral("Zahl erwartet")
                                         : QStringLiteral("Zahl erwartet statt \"%1\"").arg(t.left(40)),
                             m_zeile);
        return 0.0;
    }
    return wert;
}

int Zeilenwerte::farbwert()
{
    const int w = ganzzahl();
    if (w < 0 || w > 255) {
        m_leser.fehlermelden(QStringLiteral("Farbwert außerhalb 0..255: %1").arg(w), m_zeile);
        return 0;
    }
    return w;
}

QString Zeilenwerte::rest()
{
    if (m_pos < int(m_text.size()))
        return m_text.mid(m_pos + 1);
    return {};
}

bool Zeilenwerte::leer() const
{
    for (int i = m_pos; i < int(m_text.size()); ++i)
        if (!istTrenner(m_text.at(i)))
            return false;
    return true;
}

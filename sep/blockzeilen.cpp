#include "sep/blockzeilen.h"

#include "base/zahlen.h"
#include "platform/encoding.h"

#include <cmath>

QString Zeilenquelle::zeile() { return platform::fromCp1252(bytezeile()); }

QString Zeilenquelle::oemzeile() { return platform::fromCp850(bytezeile()); }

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

bool blockganzzahl(const QString& text, int& wert)
{
    qint32 v = 0;
    const QString w = erstereswert(text);
    if (w.isEmpty() || !parseFileInt(w, v))
        return false;
    wert = v;
    return true;
}

bool blockreal(const QString& text, double& wert)
{
    double v = 0.0;
    const QString w = erstereswert(text);
    if (w.isEmpty() || !parseFileReal(w, v) || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

int Zeilenquelle::ganzzahl()
{
    const QString text = zeile();
    if (!ok())
        return 0;
    int wert = 0;
    if (!blockganzzahl(text, wert)) {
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
    const QString text = zeile();
    if (!ok())
        return 0.0;
    double wert = 0.0;
    if (!blockreal(text, wert)) {
        fehlermelden(QStringLiteral("Zahl erwartet statt \"%1\"").arg(text.left(40)));
        return 0.0;
    }
    return wert;
}

void Zeilenquelle::ueberspringen(int n)
{
    for (int i = 0; i < n && ok(); ++i)
        bytezeile();
}

void Zeilenziel::zeile(const QString& text) { bytezeile(platform::toCp1252(text)); }

void Zeilenziel::oemzeile(const QString& text) { bytezeile(platform::toCp850(text)); }

void Zeilenziel::ganzzahl(int wert) { bytezeile(QByteArray::number(wert)); }

void Zeilenziel::real(double wert)
{
    char text[kFileRealLaenge];
    bytezeile(QByteArray(text, fileRealChars(wert, text)));
}

Speicherquelle::Speicherquelle(const QByteArray& daten, const QString& name)
{
    m_datei.openBytes(daten, name, TextEncoding::Ansi);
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

#include "diagrams/penetroimport.h"

#include "base/dateien.h"
#include "base/zahlen.h"
#include "diagrams/penetro.h"

#include <QFile>
#include <QStringList>
#include <algorithm>
#include <cmath>

namespace
{

Penetroimport abgelehnt(const char* meldung)
{
    Penetroimport r;
    r.meldung = QString::fromUtf8(meldung);
    return r;
}

/// Field n (1-based) of a TAB-separated line; empty when the line has none.
QString feld(const QStringList& felder, int n) { return n <= felder.size() ? felder[n - 1] : QString(); }

/// The readings of a penetration line: fields 4, 5, ... up to the first
/// that is no number or one the values dialog could not take back. At
/// most `grenze` are collected (one more than a diagram holds is enough to
/// know that the line is too long).
std::vector<double> messwerte(const QString& zeile, int grenze)
{
    const QStringList f = zeile.split(QLatin1Char('\t'));
    std::vector<double> v;
    for (int n = 4; n <= f.size() && int(v.size()) < grenze; ++n) {
        double w = 0;
        if (!textzureal(f[n - 1], w) || std::fabs(w) > kRealeingabegrenze)
            break;
        v.push_back(w);
    }
    return v;
}

/// Number of decimal digits of a positive whole number.
int stellen(qint32 m)
{
    int d = 1;
    while (m >= 10) {
        m /= 10;
        ++d;
    }
    return d;
}

} // namespace

Penetroimport penetroauswerten(const QByteArray& bytes)
{
    TextFileReader datei;
    datei.openBytes(bytes, QStringLiteral("Penetrologger"), TextEncoding::Ansi);
    QString zeile;
    if (!datei.readLine(zeile) || !zeile.contains(QLatin1String(kPenetroKennung)))
        return abgelehnt(kPenetroUngeeignet);

    qint32 m = 0;
    bool marke = false;
    while (!marke && datei.readLine(zeile)) {
        if (zeile.contains(QLatin1String(kPenetroAnzahlzeile))) {
            if (!textzuint(feld(zeile.split(QLatin1Char('\t')), 2), m))
                return abgelehnt(kPenetroUngeeignet);
        }
        if (zeile.contains(QLatin1String(kPenetroDatenmarke)))
            marke = true;
    }
    // Without a plot size before the marker there is nothing to average.
    if (!marke || m < 1)
        return abgelehnt(kPenetroUngeeignet);

    // The penetration lines; lines missing at the end of the file read as
    // empty lines.
    std::vector<std::vector<double>> linien;
    QString ersterName;
    for (qint32 k = 1; k <= m; ++k) {
        QString l;
        // A file that ends before its last announced penetration is cut off.
        if (!datei.readLine(l))
            return abgelehnt(kPenetroUngeeignet);
        if (k == 1)
            ersterName = feld(l.split(QLatin1Char('\t')), 1);
        linien.push_back(messwerte(l, kMaxPenetroschritte + 1));
    }

    Penetroimport r;
    // The penetration names are the plot name, one separator and the
    // penetration number in as many digits as the plot size has.
    r.name = ersterName.left(std::max<qsizetype>(0, ersterName.size() - (stellen(m) + 1)));
    const size_t n = linien.back().size();
    if (int(n) > kMaxPenetroschritte)
        return abgelehnt(kPenetroZuViele);
    // Every penetration must reach as deep as the last one.
    for (const auto& v : linien)
        if (v.size() < n)
            return abgelehnt(kPenetroUngeeignet);

    r.mittel.resize(n);
    r.minimum.resize(n);
    r.maximum.resize(n);
    for (size_t i = 0; i < n; ++i) {
        long double summe = 0;
        double lo = linien[0][i], hi = linien[0][i];
        for (const auto& v : linien) {
            summe += v[i];
            lo = std::min(lo, v[i]);
            hi = std::max(hi, v[i]);
        }
        r.mittel[i] = double(summe / m);
        r.minimum[i] = lo;
        r.maximum[i] = hi;
    }
    r.ok = true;
    return r;
}

Penetroimport penetrodateilesen(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly) || f.size() > kMaxPenetrodatei)
        return abgelehnt(kPenetroUngeeignet);
    return penetroauswerten(f.readAll());
}

void penetrouebernehmen(const Penetroimport& imp, twerte_penetro& r)
{
    r.diagrammname = imp.name;
    r.anzwerte = int(imp.mittel.size());
    r.mwmit.fill(0);
    r.mwaa.fill(0);
    r.mwbb.fill(0);
    for (int i = 1; i <= r.anzwerte; ++i) {
        r.mwmit[size_t(i)] = imp.mittel[size_t(i - 1)];
        r.mwaa[size_t(i)] = imp.minimum[size_t(i - 1)];
        r.mwbb[size_t(i)] = imp.maximum[size_t(i - 1)];
    }
}

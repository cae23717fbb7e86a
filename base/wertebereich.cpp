/*
 * Checks numbers against a range and replaces a misfit with the caller's default, which is itself
 * returned unchecked. Each replacement is reported to one receiver shared by the whole program, if
 * set. Bereichshinweise installs that receiver and restores its predecessor, so nested instances
 * must end in reverse order.
 */
#include "base/wertebereich.h"

#include <cmath>
#include <limits>
#include <utility>

namespace
{
Bereichsempfaenger g_empfaenger; ///< where the notes go now (empty: nowhere)
} // namespace

QString bereichshinweis(qint64 wert, const char* name, qint64 lo, qint64 hi, qint64 vorgabe)
{
    return QStringLiteral("ungültiger Wert %1 für %2 (%3..%4), es wird %5 genommen")
        .arg(wert)
        .arg(QLatin1String(name))
        .arg(lo)
        .arg(hi)
        .arg(vorgabe);
}

Bereichshinweise::Bereichshinweise(Bereichsempfaenger empfaenger)
    : m_vorher(std::exchange(g_empfaenger, std::move(empfaenger)))
{
}

Bereichshinweise::~Bereichshinweise() { g_empfaenger = std::move(m_vorher); }

double reellmindestens(double wert, double lo, double vorgabe, const char* name)
{
    // NaN compares false here, so it needs no test of its own.
    if (wert >= lo)
        return wert;
    if (g_empfaenger)
        g_empfaenger(QStringLiteral("ungültiger Wert %1 für %2 (ab %3), es wird %4 genommen")
                         .arg(wert)
                         .arg(QLatin1String(name))
                         .arg(lo)
                         .arg(vorgabe));
    return vorgabe;
}

float einzelimbereich(double wert, float vorgabe, const char* name)
{
    const double grenze = double(std::numeric_limits<float>::max());
    // Tested before narrowing, since converting a double beyond float's range is undefined; 1e39,
    // infinities and NaN all fail.
    if (std::abs(wert) <= grenze)
        return float(wert);
    if (g_empfaenger)
        g_empfaenger(QStringLiteral("ungültiger Wert %1 für %2 (%3..%4), es wird %5 genommen")
                         .arg(wert)
                         .arg(QLatin1String(name))
                         .arg(-grenze)
                         .arg(grenze)
                         .arg(double(vorgabe)));
    return vorgabe;
}

qint32 wertimbereich(qint64 wert, qint32 lo, qint32 hi, qint32 vorgabe, const char* name)
{
    // Compared in 64 bits: narrowed first, 4294967301 would become 5 and pass for a valid switch.
    if (wert >= lo && wert <= hi)
        return qint32(wert);
    if (g_empfaenger)
        g_empfaenger(bereichshinweis(wert, name, lo, hi, vorgabe));
    return vorgabe;
}

/*
 * Reads pairs of numbers from the clipboard and returns them only after the user has confirmed the
 * row count in a message box.
 */
#include "dialogs/wertepaare.h"

#include "base/klemmbrett.h"
#include "dialogs/meldungsbox.h"

#include <algorithm>

std::vector<std::pair<double, double>> wertepaareausklemmbrett(qint32 hoechstens)
{
    tklemmbrett_auslesen leser;
    qint32 zeilen = 0;
    if (!leser.lesen(zeilen, hoechstens, 2) || zeilen < 2) {
        meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Klemmbrett enthält inkompatible Daten !|"),
                    QStringLiteral("OK      |"), 0, 1);
        return {};
    }
    if (meldungsbox(QStringLiteral("Bestätigen"),
                    QString::number(zeilen) + QStringLiteral(" Wertepaare vorhanden.|Jetzt einlesen ?|"),
                    QStringLiteral("OK      |Abbruch |"), 0, 1) != 1)
        return {};
    std::vector<std::pair<double, double>> paare;
    // The limit holds here even if lesen reports more rows: 12 rows with hoechstens 10 give ten
    // pairs. get_double is called with rows and columns counted from 1.
    const qint32 n = std::min(zeilen, hoechstens);
    paare.reserve(size_t(std::max(n, 0)));
    for (qint32 i = 1; i <= n; ++i)
        paare.emplace_back(leser.get_double(i, 1), leser.get_double(i, 2));
    return paare;
}

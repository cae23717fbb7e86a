#pragma once
// Number reading and writing inside the interpreter.
#include "base/zahlen.h"

#include <QString>
#include <cmath>

namespace sepintern
{

/// A number as the interpreter reads depths: leading blanks, a sign, digits,
/// a point, an exponent, nothing else; empty text, NaN and infinity fail.
inline bool strengzahl(QStringView text, double& wert)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    double x = 0;
    // The parser reads the characters in place (the wrapper lives only for the call).
    const QStringView zahl = text.sliced(i);
    if (parseStandardReal(QString::fromRawData(zahl.data(), zahl.size()), x) != ParseResult::Ok ||
        !std::isfinite(x))
        return false;
    wert = x;
    return true;
}

/// x in fixed point with d decimals and no leading blanks.
inline QString festkomma(double x, int d) { return realzutext(1, d, x); }

} // namespace sepintern

#pragma once
// Number reading and writing inside the interpreter.
#include "base/zahlen.h"

#include <QString>
#include <cmath>

namespace sepintern
{

/// A number as the interpreter reads depths: leading blanks, a sign, digits,
/// a point, an exponent, nothing else; empty text, NaN and infinity fail.
inline bool strengzahl(const QString& text, double& wert)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    double x = 0;
    if (parseStandardReal(text.mid(i), x) != ParseResult::Ok || !std::isfinite(x))
        return false;
    wert = x;
    return true;
}

/// x in fixed point with d decimals and no leading blanks.
inline QString festkomma(double x, int d) { return realzutext(1, d, x); }

} // namespace sepintern

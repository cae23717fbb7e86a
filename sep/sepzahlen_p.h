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
    // The number form of the file readers, read in place: the same form,
    // values and refusals as the standard real reader.
    return realform(text.sliced(i), wert);
}

/// x in fixed point with d decimals and no leading blanks.
inline QString festkomma(double x, int d) { return realzutext(1, d, x); }

} // namespace sepintern

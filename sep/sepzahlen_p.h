#pragma once
// Number reading and writing inside the interpreter.
#include <QRegularExpression>
#include <QString>
#include <cmath>

namespace sepintern {

/// A number as the interpreter reads depths: leading blanks, a sign, digits,
/// a point, an exponent, nothing else; empty text, NaN and infinity fail.
inline bool strengzahl(const QString& text, double& wert)
{
    static const QRegularExpression muster(QStringLiteral(R"(^\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?$)"));
    if (!muster.match(text).hasMatch())
        return false;
    bool ok = false;
    const double x = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(x))
        return false;
    wert = x;
    return true;
}

/// x in fixed point with d decimals and no leading blanks.
// TEMPORARY: the program's number output (realzutext) is not in the tree
// yet; this one spot formats through QtCore and switches to it once it is.
inline QString festkomma(double x, int d)
{
    return QString::number(x, 'f', d);
}

} // namespace sepintern

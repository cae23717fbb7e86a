#pragma once
// Out-of-range tests of the readers: a reader's input written twice with one
// value changed, and the one number in which the two writes differ replaced
// by a value outside that value's range.
#include <QByteArray>
#include <QList>
#include <QRegularExpression>
#include <gtest/gtest.h>

/// Lines of written bytes, without their line ends.
inline QList<QByteArray> zeilenohneenden(const QByteArray& bytes)
{
    QByteArray d = bytes;
    d.replace("\r\n", "\n");
    QList<QByteArray> z = d.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// The lines `b` (a write of the same input as `a` with one value changed)
/// with the number in which they differ from `a` replaced by `wert`. The
/// test fails unless exactly one number differs; `zeile` receives its line
/// (0-based).
inline QList<QByteArray> wertersetzt(const QList<QByteArray>& a, const QList<QByteArray>& b, const char* wert,
                                     int* zeile = nullptr)
{
    static const QRegularExpression zahl(QStringLiteral(R"([-+]?\d+(?:\.\d+)?(?:[eE][-+]?\d+)?)"));
    QList<QByteArray> ergebnis = b;
    int gefunden = 0;
    EXPECT_EQ(a.size(), b.size());
    for (int i = 0; i < std::min(a.size(), b.size()); ++i) {
        if (a[i] == b[i])
            continue;
        const QString sa = QString::fromLatin1(a[i]), sb = QString::fromLatin1(b[i]);
        auto ia = zahl.globalMatch(sa), ib = zahl.globalMatch(sb);
        while (ia.hasNext() && ib.hasNext()) {
            const QRegularExpressionMatch ma = ia.next(), mb = ib.next();
            if (ma.captured() == mb.captured())
                continue;
            ++gefunden;
            ergebnis[i] =
                (sb.left(mb.capturedStart()) + QLatin1String(wert) + sb.mid(mb.capturedEnd())).toLatin1();
            if (zeile)
                *zeile = i;
            break;
        }
    }
    EXPECT_EQ(gefunden, 1) << "numbers that differ between the two writes";
    return ergebnis;
}

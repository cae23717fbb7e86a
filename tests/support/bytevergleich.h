#pragma once
// Two documents' or files' bytes compared line by line.
#include <QByteArray>
#include <QList>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

/// Whether two documents' bytes are equal; when not, the first line in
/// which they differ and the lines before it (a whole document is too long
/// to be shown).
inline ::testing::AssertionResult gleich(const QByteArray& ist, const QByteArray& soll)
{
    if (ist == soll)
        return ::testing::AssertionSuccess();
    const QList<QByteArray> a = ist.split('\n'), b = soll.split('\n');
    qsizetype i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    auto zeile = [](const QList<QByteArray>& z, qsizetype n) {
        return n < z.size() ? "\"" + z[n].toStdString() + "\"" : std::string("(end of file)");
    };
    std::string davor;
    for (qsizetype j = std::max<qsizetype>(0, i - 4); j < i; ++j)
        davor += zeile(b, j) + " ";
    return ::testing::AssertionFailure() << "first difference in line " << i + 1 << ": " << zeile(a, i)
                                         << " where " << zeile(b, i) << " was expected (" << ist.size()
                                         << " bytes, expected " << soll.size() << "); the lines before: " << davor;
}

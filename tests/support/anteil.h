#pragma once
// The share of a long sweep that one run takes, so that ctest runs the
// shares side by side: an environment variable "k/n" takes every n-th item
// from the k-th on (k = 0..n-1).
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <utility>

/// {k, n} from the environment variable `variable` = "k/n"; {0, 1} (every
/// item) without it. A value that is not k/n fails the test and takes all.
inline std::pair<int, int> anteil(const char* variable)
{
    const QString wert = qEnvironmentVariable(variable);
    const QStringList t = wert.split(QLatin1Char('/'));
    bool ok1 = false, ok2 = false;
    const int k = t.size() == 2 ? t[0].toInt(&ok1) : 0, n = t.size() == 2 ? t[1].toInt(&ok2) : 0;
    if (!ok1 || !ok2 || n < 1 || k < 0 || k >= n) {
        if (qEnvironmentVariableIsSet(variable))
            ADD_FAILURE() << variable << " is not k/n: " << qPrintable(wert);
        return {0, 1};
    }
    return {k, n};
}

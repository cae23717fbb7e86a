#pragma once
// The comparison of a text trace with its golden file, shared by every
// drawing test (QUOR_UPDATE_GOLDENS=1 rewrites the files instead; see
// tools/update_golden_traces.sh).
#include <QFile>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

/// Compares `text` with tests/data/<ordner>/<name>.trace; with the
/// environment variable QUOR_UPDATE_GOLDENS set the file is written instead.
inline void expectgoldentrace(const QString& ordner, const QString& name, const QString& text)
{
    const QString pfad =
        QStringLiteral(QUOR_TEST_DATA_DIR "/") + ordner + QLatin1Char('/') + name + QStringLiteral(".trace");
    QFile f(pfad);
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly))
        << "missing golden " << pfad.toStdString() << " (run tools/update_golden_traces.sh)";
    const QString golden = QString::fromUtf8(f.readAll());
    if (golden == text)
        return;
    // Traces run to thousands of lines: only the first difference is shown.
    const QStringList g = golden.split(QLatin1Char('\n'));
    const QStringList t = text.split(QLatin1Char('\n'));
    qsizetype i = 0;
    while (i < g.size() && i < t.size() && g[i] == t[i])
        ++i;
    ADD_FAILURE() << "trace differs from " << pfad.toStdString() << " at line " << i + 1
                  << ":\n  golden: " << g.value(i).toStdString()
                  << "\n  now:    " << t.value(i).toStdString();
}

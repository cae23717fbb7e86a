#pragma once
// The whole sheet of the loaded document painted on the text trace, and the
// comparison of a trace with its golden file (QUOR_UPDATE_GOLDENS=1 rewrites
// the file instead).
#include "app/shell.h"
#include "app/szene.h"
#include "graphics/geraet.h"
#include "graphics/zufall.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

/// Paints the sheet once on the text trace. Scattered signatures take the
/// program's one random sequence, which every earlier paint moves on; the
/// sequence starts afresh here so the picture depends on nothing drawn before.
inline QString szenentrace()
{
    TextTraceDevice trace;
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
    plotgeraet = int(OutputDevice::TextTrace);
    randomSeed = 0;
    const bool gezeichnet = allesplotten(QString(), true);
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    EXPECT_TRUE(gezeichnet);
    return trace.text();
}

/// Compares `text` with tests/data/<ordner>/<name>.trace.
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
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden " << pfad.toStdString();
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

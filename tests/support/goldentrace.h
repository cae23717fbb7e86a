#pragma once
// The whole sheet of the loaded document painted on the text trace, and the
// comparison of a trace with its golden file (QUOR_UPDATE_GOLDENS=1 rewrites
// the file instead).
#include "app/shell.h"
#include "app/szene.h"
#include "graphics/geraet.h"
#include "graphics/zufall.h"

#include <QFile>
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
    // Compared as a whole; a differing trace is reported by name, not printed.
    EXPECT_TRUE(QString::fromUtf8(f.readAll()) == text) << "trace differs from " << pfad.toStdString();
}

#pragma once
// The whole sheet of the loaded document painted on the text trace, and the
// comparison of a trace with its golden file (QUOR_UPDATE_GOLDENS=1 rewrites
// the file instead).
#include "tests/support/goldenvergleich.h"

#include "app/shell.h"
#include "app/szene.h"
#include "graphics/geraet.h"
#include "graphics/zufall.h"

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

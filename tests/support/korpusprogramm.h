#pragma once
// The fixture of the tests over the generated corpus: the program started
// with a settings folder of its own, and taken down again afterwards.
#include "app/shell.h"
#include "graphics/drucken.h"
#include "graphics/ghost.h"
#include "graphics/schriften.h"
#include "graphics/zufall.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <gtest/gtest.h>

namespace korpus
{

class ProgrammTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        // The free drawing's font table lists the loaded character sets:
        // those an earlier test loaded must not reach the corpus.
        for (int n = 2; n < 26; ++n)
            gibzeichensatzfrei(n);
        programmstarten({});
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

/// The printer a PDF file at 150 dpi (A4, zoom 1.0, no overlap), the
/// random sequence started at 0.
inline void pdfdrucker(const QString& pdf)
{
    platform::PrinterSetup s;
    s.pdfFile = pdf;
    s.resolution = 150;
    druckerdevnames() = s;
    druckzoom = 1.0;
    ueberlappungx = ueberlappungy = 0;
    randomSeed = 0;
}

} // namespace korpus

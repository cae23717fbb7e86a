#pragma once
// The program started with a new document and the free drawing's editor
// shown (command 406), for the tests that reach the editor as the user does.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "cad/editor.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace cadprogrammtest
{

class CadProgrammTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
        befehlausfuehren(406);
        ASSERT_TRUE(mincad && mincad->aktiv());
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
};

} // namespace cadprogrammtest

#pragma once
// The program started in a fresh settings folder for each test, and torn
// down after it; every queued responder must have been used.
#include "app/shell.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <gtest/gtest.h>

class ProgrammTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

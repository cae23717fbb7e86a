#pragma once
// The program started in a fresh settings folder for each test, and torn
// down after it; every queued responder must have been used. The start
// installs Qt's German texts and the program's locale: the tear-down gives
// back those of before, so that the other tests of a folder run without them.
#include "app/shell.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <QLocale>
#include <clocale>
#include <gtest/gtest.h>
#include <string>

class ProgrammTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        alteslocale = std::setlocale(LC_ALL, nullptr);
        alterqtlocale = QLocale();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
        platform::setUserInterfaceLanguage(QString());
        std::setlocale(LC_ALL, alteslocale.c_str());
        QLocale::setDefault(alterqtlocale);
    }

  private:
    std::string alteslocale;
    QLocale alterqtlocale;
};

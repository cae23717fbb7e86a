// Test fixture for the recent-file list: a private configuration folder, a
// folder for the listed files, and the list, its length and the length unit
// as the program starts with them before and after each test.
#pragma once

#include "base/dateiliste.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/locale.h"
#include "platform/testsupport.h"

#include <QFile>
#include <gtest/gtest.h>

class DateilisteTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        dateilisteleeren();
        dateilistenlaenge = 4;
    }
    void TearDown() override
    {
        dateilisteleeren();
        dateilistenlaenge = 4;
        laengeneinheit = 0;
        platform::setSystemLanguageIdForTests(1031);
    }
    /// Makes an (empty) file in the test folder and returns its full name.
    QString datei(const QString& name)
    {
        QFile f(ordner + name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return ordner + name;
    }
    QString ordner;
};

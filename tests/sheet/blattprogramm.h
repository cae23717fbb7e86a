#pragma once
// The program started for the sheet-tool tests: a fresh settings folder, the
// undo snapshots on, a new document, the known view of blattansicht.h, an
// empty clipboard and a folder for files; torn down after each test, with
// every queued answer used.
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/sheet/blattansicht.h"

#include <QString>
#include <gtest/gtest.h>

class Blattprogramm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(101);
        blattansichtsetzen();
        platform::clipboardSetText(QString());
        ordner = platform::newTestFolder() + QLatin1Char('/');
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        platform::keyState().clear();
        schnappschussdienste = {};
        programmabbauen();
    }

    QString ordner; ///< a fresh folder for the test's files, ending in "/"
};

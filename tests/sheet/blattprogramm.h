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
#include "profiles/profildaten.h"
#include "tests/sheet/blattansicht.h"

#include <QString>
#include <gtest/gtest.h>

#include <algorithm>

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

/// Borehole profile nr ("BK nr") at x, width 1, top at `oben`, one layer of
/// sand down to `tiefe`.
inline rks& blattprofil(int nr, float x, float oben = 10, float tiefe = 5)
{
    if (!bohrprofile[nr])
        erzeugerks(nr);
    rks& p = *bohrprofile[nr];
    setzerksgrundwerte(p);
    p.xpos = x;
    p.bohrbreite = 1;
    p.myhoehe = oben;
    p.hoehetext = QString::number(double(oben));
    p.bez = QStringLiteral("BK %1").arg(nr);
    reserviereschichten(p, 1);
    p.schct = 1;
    p.lage(1).tiefe = tiefe;
    p.lage(1).ftxt = QStringLiteral("Sand");
    anzbohrprofile = std::max(anzbohrprofile, nr);
    return p;
}

#pragma once
// The fixture of the homogeneous-zone tests: the program on a new document
// with the sheet in view, clicks at world points and the zone assignment
// by four points.
#include "app/befehl.h"
#include "app/shell.h"
#include "dialogs/diajobu.h"
#include "profiles/profildaten.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "sheet/vierpunkte.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/protokoll.h"

#include <QString>
#include <gtest/gtest.h>

/// A borehole at x (width 1, top 10) with layers down to the given depths.
inline rks& bohrloch(int nr, float x, std::initializer_list<float> tiefen)
{
    if (!bohrprofile[nr])
        erzeugerks(nr);
    rks& p = *bohrprofile[nr];
    setzerksgrundwerte(p);
    p.xpos = x;
    p.bohrbreite = 1;
    p.hoehetext = QStringLiteral("10");
    p.myhoehe = 10;
    p.bez = QStringLiteral("BK %1").arg(nr);
    p.bohrung_brunnen = 0;
    reserviereschichten(p, int(tiefen.size()));
    p.schct = int(tiefen.size());
    int j = 0;
    for (float t : tiefen)
        p.lage(++j).tiefe = t;
    anzbohrprofile = std::max(anzbohrprofile, nr);
    return p;
}

/// The main builder's control (1-based) whose text reads `text`, the n-th one; 0 when none.
inline int ctl(const QString& text, int n = 1)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (lesbar(mydiajobu->control(i).stri) == lesbar(text) && --n == 0)
            return i;
    return 0;
}

class Homogenfall : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlohnedokument(101);
        ordner = platform::newTestFolder() + QLatin1Char('/');
        blattansichtsetzen();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        platform::keyState().clear();
        programmabbauen();
    }
    /// A move to the world point, then a left click there.
    void ecke(double x, double y)
    {
        using M = platform::ClientWindow::MouseEvent;
        int px = 0, py = 0;
        ASSERT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        hclientfenster->sendMouse(M::Move, px, py);
        hclientfenster->sendMouse(M::LeftDown, px, py);
        hclientfenster->sendMouse(M::LeftUp, px, py);
    }
    /// The four corners of an axis-parallel box, counter-clockwise (or clockwise).
    void viereck(double x1, double y1, double x2, double y2, bool linksherum = true)
    {
        ecke(x1, y1);
        if (linksherum) {
            ecke(x2, y1);
            ecke(x2, y2);
            ecke(x1, y2);
        } else {
            ecke(x1, y2);
            ecke(x2, y2);
            ecke(x2, y1);
        }
    }
    /// Command 703 with its explanation answered by OK.
    void zuordnungstarten()
    {
        antworten(nullptr, QStringLiteral("OK"));
        befehlausfuehren(703);
        ASSERT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier()));
    }

    QString ordner;
};

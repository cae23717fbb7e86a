// Selecting and dragging in the free drawing with the program running: the
// feedback of every drag is drawn on the sheet window (and erased again),
// the hover shows the handle's cursor, and a window band without a
// selection is left to the release.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/window.h"
#include "platform/testsupport.h"

#include <gtest/gtest.h>

namespace
{

class Cadauswahl : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(mincad);
        befehlausfuehren(406);
        ASSERT_TRUE(mincad->aktiv());
        mincad->initgrundwerte(QString(), 20, 0, 0, 297, 210, 0, 0, 297.0 / 210, 1, 1, 1, 297, 210, 6, false);
        mincad->werkzeugbefehl(101);
    }
    void TearDown() override
    {
        platform::keyState().clear();
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
    /// Drawing units of n window pixels in x and y.
    double px(double n) const { return std::abs(vergroesserung / vergroesserungstandard * n) * mincad->fakx; }
    double py(double n) const { return std::abs(vergroesserung / vergroesserungstandard * n) * mincad->faky; }
};

} // namespace

TEST_F(Cadauswahl, DragsOfTheSelectionDrawOnTheWindowAndRecordOneStepEach)
{
    tmincad& e = *mincad;
    tlinie_mincad l;
    initlinie(l);
    l.x1 = 100, l.y1 = 100, l.x2 = 150, l.y2 = 130;
    l.tuep = tuep_rechteck;
    e.CObjektliste.addline(l);
    ASSERT_TRUE(e.auswahlklickbei(120, 120, 0, 0));

    // Move by 10 in x.
    ASSERT_FALSE(e.auswahlklickbei(120, 120, 0, 0));
    e.lbuttonunten = true;
    e.ziehenbeginnenbei(120, 120);
    e.ziehenbewegenbei(125, 120, 0, 0);
    e.ziehenbewegenbei(130, 120, 0, 0);
    EXPECT_TRUE(e.ziehenbeendenbei(130, 120));
    EXPECT_DOUBLE_EQ(e.CObjektliste.get(0)->linie->x1, 110);

    // Hovering over the upper right handle with Shift shows the diagonal cursor.
    const double xr = e.xsel2 + px(4), yo = e.ysel2 + py(4);
    platform::keyState().set(platform::VK_LSHIFT, true);
    e.auswahlschwebenbei(xr, yo);
    EXPECT_EQ(e.MoveSelKn_Move, 3);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::SizeNESW);
    platform::keyState().set(platform::VK_LSHIFT, false);
    e.auswahlschwebenbei(xr, yo);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::SizeAll);

    // Scale the width to 1.5 times its size.
    ASSERT_FALSE(e.auswahlklickbei(xr, yo, 0, 0));
    ASSERT_EQ(e.MoveSelKn, 3);
    e.lbuttonunten = true;
    e.ziehenbeginnenbei(xr, yo);
    e.ziehenbewegenbei(e.MoveSelKnX + 1.5 * e.Seldxundo, e.MoveSelKnY + e.Seldyundo, 0, 0);
    EXPECT_TRUE(e.ziehenbeendenbei(e.MoveSelKnX + 1.5 * e.Seldxundo, e.MoveSelKnY + e.Seldyundo));

    // Rotate half a turn: the rectangle becomes a polygon, one undo brings it back.
    const double xm = (e.xsel1 + e.xsel2) / 2, yu = e.ysel1 - py(20);
    ASSERT_FALSE(e.auswahlklickbei(xm, yu, 0, 0));
    ASSERT_EQ(e.MoveSelKn, 9);
    e.lbuttonunten = true;
    e.ziehenbeginnenbei(xm, yu);
    const double cy = e.MoveSelKnY;
    e.ziehenbewegenbei(xm + 10, cy, 0, 0);
    e.ziehenbewegenbei(xm, cy + 10, 0, 0);
    EXPECT_TRUE(e.ziehenbeendenbei(xm, cy + 10));
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("Drehwinkel = 180.00 °"));
    ASSERT_TRUE(e.CObjektliste.get(0)->istpolygon());
    EXPECT_EQ(e.CUndoliste.count(), 5); // move, scale, and the rotation's three tied steps
    e.CUndoliste.undo(e.mx_mx, e.my_my, e.CObjektliste, e.CRedoliste);
    EXPECT_EQ(e.CUndoliste.count(), 2);
    EXPECT_TRUE(e.CObjektliste.get(1)->istrechteck());
    e.auswahlpruefen();
    EXPECT_FALSE(e.es_ist_was_selektiert); // the polygon that was selected is gone

    // Without a selection the press begins a window band, which the release leaves to the caller.
    e.lbuttonunten = true;
    e.xmaus1 = 10, e.ymaus1 = 10;
    e.ziehenbeginnenbei(90, 90);
    e.ziehenbewegenbei(95, 95, 60, 60);
    e.ziehenbewegenbei(99, 99, 80, 80);
    EXPECT_FALSE(e.ziehenbeendenbei(99, 99));
    EXPECT_FALSE(e.fensterbandgezeigt);
}

TEST_F(Cadauswahl, TheSelectionFrameIsDrawnByTheHookThatStartUpSets)
{
    ASSERT_TRUE(mincadauswahlrahmen);
    tmincad& e = *mincad;
    tlinie_mincad l;
    initlinie(l);
    l.x1 = 100, l.y1 = 100, l.x2 = 150, l.y2 = 130;
    e.CObjektliste.addline(l);
    ASSERT_TRUE(e.auswahlklickbei(125, 115, 0, 0));
    // The sheet paints with the frame's handles; nothing must break on the way.
    hclientfenster->invalidate();
    platform::processEvents();
    EXPECT_TRUE(e.es_ist_was_selektiert);
}

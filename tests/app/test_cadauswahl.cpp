// Selecting and dragging in the free drawing with the program running: the
// feedback of every drag is drawn on the sheet window (and erased again),
// the hover shows the handle's cursor, and a window band without a
// selection is left to the release.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/geometrie.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/window.h"
#include "platform/testsupport.h"
#include "tests/support/editorprogramm.h"

#include <gtest/gtest.h>

namespace
{

class Cadauswahl : public editorprogramm::EditorTest
{
  protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        if (HasFatalFailure())
            return;
        mincad->initgrundwerte(QString(), 20, 0, 0, 297, 210, 0, 0, 297.0 / 210, 1, 1, 1, 297, 210, 6, false);
        mincad->werkzeugbefehl(101);
    }
    void TearDown() override
    {
        platform::keyState().clear();
        EditorTest::TearDown();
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
    hclientfenster->invalidate();
    platform::processEvents(); // the scene gives the drawing its frame
    // A line across the middle of the window.
    const double v = vergroesserung / vergroesserungstandard;
    auto wx = [&](int px) { return (v * (px + hori - clientlinks) - e.xpp1) * e.fakx + e.xma; };
    auto wy = [&](int py) { return (v * (clienthoehe + verti - py - clientoben) - e.ypp1) * e.faky + e.yma; };
    const int mx = clientbreite / 2, my = clienthoehe / 2;
    const double x1 = wx(mx - 50), x2 = wx(mx + 50), y1 = wy(my + 30), y2 = wy(my - 30);
    tlinie_mincad l;
    initlinie(l);
    l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
    e.CObjektliste.addline(l);
    hclientfenster->invalidate();
    platform::processEvents();
    // The rotation handle's square, 16 to 24 pixels below the frame's lower middle.
    const double xm = (x1 + x2) / 2, yu = std::min(y1, y2);
    const int px = realzupixelx(xm, e.xma, e.fakx, e.xpp1, vergroesserungstandard, vergroesserung, hori, clientlinks);
    const int py = realzupixely(yu, e.yma, e.faky, e.ypp1, vergroesserungstandard, vergroesserung, verti, clientoben,
                                clienthoehe);
    const platform::Canvas& c = hclientfenster->canvas();
    auto bereich = [&] {
        std::vector<quint32> p;
        for (int y = py + 10; y <= py + 30; ++y)
            for (int x = px - 10; x <= px + 10; ++x)
                p.push_back(c.pixel(x, y));
        return p;
    };
    const std::vector<quint32> ohne = bereich();
    ASSERT_TRUE(e.auswahlklickbei(xm, (y1 + y2) / 2, 0, 0));
    hclientfenster->invalidate();
    platform::processEvents();
    EXPECT_NE(bereich(), ohne);
    e.auswahlaufheben();
    hclientfenster->invalidate();
    platform::processEvents();
    EXPECT_EQ(bereich(), ohne);
}

TEST_F(Cadauswahl, TheWindowBandIsDrawnOnTheWindowAndErasedByTheRelease)
{
    tmincad& e = *mincad;
    platform::processEvents();
    const platform::Canvas& c = hclientfenster->canvas();
    ASSERT_GT(c.width(), 200);
    ASSERT_GT(c.height(), 150);
    auto bild = [&c] {
        std::vector<quint32> p;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x)
                p.push_back(c.pixel(x, y));
        return p;
    };
    const std::vector<quint32> vorher = bild();
    e.lbuttonunten = true;
    e.xmaus1 = 20, e.ymaus1 = 20;
    e.ziehenbeginnenbei(0, 0);
    e.ziehenbewegenbei(0, 0, 100, 80);
    EXPECT_NE(c.pixel(60, 20), vorher[size_t(20 * 200 + 60)]); // the band's upper side
    e.ziehenbewegenbei(0, 0, 150, 120);
    EXPECT_EQ(c.pixel(60, 80), vorher[size_t(80 * 200 + 60)]); // the first band is gone
    EXPECT_FALSE(e.ziehenbeendenbei(0, 0));
    EXPECT_EQ(bild(), vorher);
}

// The frame around a thin selection used to be widened by the pick
// tolerance of the standard view multiplied by the view's magnification
// without dividing by the standard one: on a 1080-pixel screen one
// horizontal line got a frame 20.8 pixels high and its handles stood 10
// pixels off the line. The frame is widened by a fifth of the pick
// tolerance on each side: 1.6 pixels in all, at every zoom.
TEST_F(Cadauswahl, AThinSelectionIsWidenedByAFifthOfThePickTolerance)
{
    tmincad& e = *mincad;
    ASSERT_GT(vergroesserungstandard, 1.0) << "the program's view of a real screen";
    const qint32 waagrecht = linie(100, 120, 150, 120), senkrecht = linie(200, 100, 200, 140);
    auto nurdie = [&](qint32 i) {
        for (qint32 k = 0; k < e.CObjektliste.count(); ++k)
            objekt(k).janein = k == i ? 1 : 0;
        e.es_ist_was_selektiert = true;
        e.getpaint_sel_umriss();
    };
    const double alt = vergroesserung;
    for (double zoom : {1.0, 0.5, 2.0}) {
        SCOPED_TRACE(zoom);
        vergroesserung = vergroesserungstandard * zoom;
        nurdie(waagrecht);
        EXPECT_NEAR((e.ysel2 - e.ysel1) / py(1), 1.6, 1e-6) << "pixels";
        EXPECT_NEAR((e.ysel1 + e.ysel2) / 2, 120, 1e-9) << "the frame stays on the line";
        EXPECT_NEAR(e.xsel2 - e.xsel1, 50, 1e-9) << "a frame wide enough keeps its width";
        nurdie(senkrecht);
        EXPECT_NEAR((e.xsel2 - e.xsel1) / px(1), 1.6, 1e-6) << "pixels";
        EXPECT_NEAR(e.ysel2 - e.ysel1, 40, 1e-9);
    }
    vergroesserung = alt;
    e.auswahlaufheben();
}

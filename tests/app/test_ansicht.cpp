// The view of a loaded sheet: it opens at the top of the sheet, the scroll
// bars' thumbs show the visible part of it, the whole sheet can be reached,
// and the mouse wheel scrolls and zooms it.
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/scroll.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <set>

namespace
{

class Ansicht : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
        platform::processEvents(); // the window takes its final size
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        platform::keyState().clear();
        platform::clearResponders();
        programmabbauen();
    }
    static int pos(bool horizontal) { return hclientfenster->scrollPos(horizontal); }
    /// Pixel row of a sheet height in device units (0 = lower cut edge).
    static double zeile(double y) { return clienthoehe + verti - clientoben - y / vergroesserung; }
    /// Pixel column of a sheet x in device units.
    static double spalte(double x) { return x / vergroesserung + clientlinks - hori; }
    /// The sheet's extent in device units.
    static double blatthoehedevice() { return 12768.0 * blattfaktor; }
    static double blattbreitedevice() { return blatthoehedevice() * aktuellescrolleingaben().blattbreite / blatthoehe; }
    static void wheel(int delta) { clientnachricht(2052, delta); hclientfenster->paintPending(); }
};

} // namespace

TEST_F(Ansicht, OpensAtTheTopWithThumbsOfTheVisiblePart)
{
    const ScrollInputs e = aktuellescrolleingaben();
    const double t = vertikalanteil(e), s = horizontalanteil(e);
    ASSERT_LT(t, 1.0) << "the test window shows only a part of the sheet";
    ASSERT_LT(s, 1.0);
    EXPECT_EQ(pos(false), 0) << "the vertical bar at the top";
    EXPECT_EQ(pos(true), 0) << "the horizontal bar at the left";
    EXPECT_GE(zeile(blatthoehedevice()), 0.0) << "the upper cut edge in view";
    // A thumb of page p on a range of 1000 covers p / (1000 + p) of the bar.
    EXPECT_NEAR(hclientfenster->scrollPage(false) / (1000.0 + hclientfenster->scrollPage(false)), t, 0.01);
    EXPECT_NEAR(hclientfenster->scrollPage(true) / (1000.0 + hclientfenster->scrollPage(true)), s, 0.01);
    EXPECT_TRUE(hclientfenster->scrollEnabled(true));
    EXPECT_TRUE(hclientfenster->scrollEnabled(false));
}

TEST_F(Ansicht, TheWholeSheetCanBeReached)
{
    // Page down and right until the bars stop: the lower cut edge lies on the
    // window's last row, the right cut edge within the window.
    for (int i = 0; i < 20; ++i) {
        hclientfenster->sendScroll(false, platform::SB_PAGEDOWN, 0);
        hclientfenster->sendScroll(true, platform::SB_PAGEDOWN, 0);
    }
    EXPECT_EQ(pos(false), 1000);
    EXPECT_EQ(pos(true), 1000);
    EXPECT_LE(zeile(0), hclientfenster->height() - 1);
    EXPECT_GE(zeile(0), 0);
    EXPECT_LE(spalte(blattbreitedevice()), hclientfenster->width());
    for (int i = 0; i < 20; ++i) {
        hclientfenster->sendScroll(false, platform::SB_PAGEUP, 0);
        hclientfenster->sendScroll(true, platform::SB_PAGEUP, 0);
    }
    EXPECT_EQ(pos(false), 0);
    EXPECT_EQ(pos(true), 0);
    EXPECT_GE(zeile(blatthoehedevice()), 0.0);
    EXPECT_GE(spalte(0), 0);
}

TEST_F(Ansicht, TheWheelScrollsAndWithCtrlZooms)
{
    const ScrollInputs e = aktuellescrolleingaben();
    const int zeilenschritt = int(std::lround(0.1 * vertikalanteil(e) * 1000));
    wheel(-120); // towards the user: a line down
    EXPECT_NEAR(pos(false), zeilenschritt, 1); // offsets are whole pixels
    wheel(120);
    EXPECT_EQ(pos(false), 0);
    // With Shift a line right away from the user, left towards the user.
    platform::keyState().set(platform::VK_LSHIFT, true);
    wheel(120);
    EXPECT_NEAR(pos(true), std::lround(0.1 * horizontalanteil(e) * 1000), 1);
    wheel(-120);
    platform::keyState().set(platform::VK_LSHIFT, false);
    EXPECT_LE(pos(true), 1);
    // With Ctrl it zooms in by 5 % a notch and back out.
    platform::keyState().set(platform::VK_CONTROL, true);
    wheel(120);
    EXPECT_NEAR(bildzoom, 1.0 / 0.95, 0.02);
    EXPECT_NEAR(vergroesserung, vergroesserungstandard / bildzoom, 1e-9);
    wheel(-120);
    platform::keyState().set(platform::VK_CONTROL, false);
    EXPECT_NEAR(bildzoom, 1.0, 0.02);
}

// The Ctrl+wheel step was worked out from the rectangle cut to whole
// pixels, so it followed the window's width (1.0539 instead of 1.0526 in a
// view 801 pixels wide). A notch now zooms by exactly 1/0.95 in any window.
TEST_F(Ansicht, CtrlWheelStepIsTheSameInEveryWindowWidth)
{
    std::set<int> breiten;
    for (const auto& [breite, hoehe] :
         {std::pair{640, 480}, {801, 600}, {1000, 700}, {1279, 1000}, {1917, 1013}}) {
        SCOPED_TRACE(breite);
        platform::resizeFrameForTests(*hhauptfenster, breite, hoehe);
        hclientfenster->paintPending();
        ASSERT_EQ(clientbreite, hclientfenster->width());
        breiten.insert(clientbreite);
        const double vorher = bildzoom;
        platform::keyState().set(platform::VK_CONTROL, true);
        wheel(120);
        EXPECT_NEAR(bildzoom / vorher, 1.0 / 0.95, 1e-12) << "view " << clientbreite << " x " << clienthoehe;
        EXPECT_NEAR(vergroesserung, vergroesserungstandard / bildzoom, 1e-9);
        wheel(-120);
        EXPECT_NEAR(bildzoom / vorher, 1.0, 1e-12);
        wheel(-120);
        EXPECT_NEAR(bildzoom / vorher, 0.95, 1e-12);
        wheel(120);
        platform::keyState().set(platform::VK_CONTROL, false);
        EXPECT_NEAR(bildzoom / vorher, 1.0, 1e-12);
    }
    EXPECT_EQ(breiten.size(), 5u) << "every size reached the view";
}

TEST_F(Ansicht, TheWheelDoesNothingInTheEmptyState)
{
    programmabbauen();
    programmstarten({});
    hclientfenster->paintPending();
    const int v = pos(false);
    const double zoom = bildzoom;
    wheel(-120);
    EXPECT_EQ(pos(false), v);
    EXPECT_EQ(bildzoom, zoom);
}

TEST_F(Ansicht, ColourFillMessageTogglesFillAndColouredGroundwater)
{
    const int fill = farbfuellungprofile, gw = grundwasserfarbig;
    clientnachricht(2048, 0);
    EXPECT_NE(farbfuellungprofile, fill);
    EXPECT_NE(grundwasserfarbig, gw);
    clientnachricht(2048, 0);
    EXPECT_EQ(farbfuellungprofile, fill);
    EXPECT_EQ(grundwasserfarbig, gw);
}

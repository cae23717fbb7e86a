// The scroll model: bar positions, offsets and repaints for the scroll codes
// and keys, with the visible fraction set through fixed screen metrics.
#include "base/globale.h"
#include "base/scroll.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <gtest/gtest.h>

namespace {

// Counts paints and forwards scroll requests to the model, as the client
// window's handler does.
class Client : public platform::ClientHandler {
public:
    platform::ClientWindow* window = nullptr;
    ScrollInputs inputs;
    int paints = 0;
    void paint(platform::Canvas&) override { ++paints; }
    void scrolled(bool horizontal, int code, int pos) override
    {
        // The model takes the offsets by reference, and its results outlive this call through hori
        // and verti, which it writes as well. The locals may therefore be dropped at the end, and
        // the next request starts from the new globals.
        int x = hori, y = verti;
        if (horizontal)
            horizontalscrollen(window, x, y, inputs, code, pos);
        else
            vertikalscrollen(window, x, y, inputs, code, pos);
    }
};

// Puts the globals of the scroll model into a known state before each test: a client area of 400
// by 500, offsets 0 and visible fractions t = 0.5 (vertical) and s = 0.2 (horizontal). The
// expected numbers in the tests rest on these values, so a change here shifts nearly all of them.
class Scroll : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = platform::screenMetrics();
        platform::ScreenMetrics m;
        m.screenHeight = 1000 + 1 + 20 + 17; // usable height 1000
        m.borderHeight = 1;
        m.menuHeight = 20;
        m.hScrollHeight = 17;
        platform::setScreenMetrics(m);
        merkeclientbereich(nullptr);
        clientbreite = 400;
        clienthoehe = 500;
        // t = 500 / 1000 * 297 / 297 = 0.5; s = 400 / 1000 * 297 / 594 = 0.2.
        inputs.blatthoehe = 297;
        inputs.blattbreite = 594;
        frame = std::make_unique<platform::FrameWindow>(QStringLiteral("t"), &frameHandler, &client);
        client.window = &frame->client();
        // This is a copy: a test that later changes the fixture's inputs affects its direct calls
        // to the model, but not the requests that arrive through Client::scrolled.
        client.inputs = inputs;
        hori = verti = 0;
    }
    void TearDown() override
    {
        // The window goes first, while the handlers it was built with still exist. The screen
        // metrics are global and are put back so that later tests do not compute with the height
        // of 1000.
        frame.reset();
        platform::setScreenMetrics(saved_);
    }
    /// Paints pending on the window; returns how many paints ran since the last call.
    int repaints()
    {
        frame->client().paintPending();
        const int n = client.paints;
        client.paints = 0;
        return n;
    }

    ScrollInputs inputs;
    platform::FrameHandler frameHandler;
    Client client;
    std::unique_ptr<platform::FrameWindow> frame;

private:
    platform::ScreenMetrics saved_;
};

} // namespace

TEST_F(Scroll, PageAndLineStepsFollowTheVisibleFraction)
{
    EXPECT_DOUBLE_EQ(vertikalanteil(inputs), 0.5);
    platform::ClientWindow* w = &frame->client();
    repaints();
    int x = 0, y = 250; // at t = 0.5 the offset 250 is the bar position 500
    // A page is t * 1000 = 500 bar units, so 500 becomes 1000. The vertical bar runs against the
    // offset: its lower end 1000 means y = 0.
    vertikalscrollen(w, x, y, inputs, platform::SB_PAGEDOWN, 0);
    EXPECT_EQ(scrollposverti, 1000);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(verti, 0);
    EXPECT_EQ(ylinksunten, 0);
    EXPECT_EQ(w->scrollPos(false), 1000);
    EXPECT_EQ(repaints(), 1);

    vertikalscrollen(w, x, y, inputs, platform::SB_LINEUP, 0);
    EXPECT_EQ(scrollposverti, 950);
    EXPECT_EQ(y, 25); // (1000 - 950) * 0.5 / 0.5 / 1000 * 500
    // Line down from 1000 stays at 1000 without a repaint.
    vertikalscrollen(w, x, y, inputs, platform::SB_LINEDOWN, 0);
    EXPECT_EQ(scrollposverti, 1000);
    // Drops the paint of the step from 950 to 1000, so that the count below belongs to the second
    // line down alone.
    repaints();
    vertikalscrollen(w, x, y, inputs, platform::SB_LINEDOWN, 0);
    EXPECT_EQ(scrollposverti, 1000);
    EXPECT_EQ(repaints(), 0);

    // The position is taken as given: y = (1000 - 200) * 0.5 / 0.5 / 1000 * 500 = 400.
    vertikalscrollen(w, x, y, inputs, platform::SB_THUMBPOSITION, 200);
    EXPECT_EQ(scrollposverti, 200);
    EXPECT_EQ(y, 400);
    EXPECT_EQ(repaints(), 1);
}

// The offset 300 belongs to the position 1000 - 300 / 500 * 1000 = 400. Both codes must put the
// bar back there and ignore the 900 passed in; only bildverschoben records that something
// happened, and no paint follows.
TEST_F(Scroll, TrackingAndEndScrollOnlyResetTheBars)
{
    platform::ClientWindow* w = &frame->client();
    int x = 0, y = 300;
    for (int code : {int(platform::SB_THUMBTRACK), int(platform::SB_ENDSCROLL)}) {
        repaints();
        bildverschoben = false;
        w->setScrollBars(0, 1000, 0, 1000);
        vertikalscrollen(w, x, y, inputs, code, 900);
        EXPECT_EQ(scrollposverti, 400);
        EXPECT_EQ(w->scrollPos(false), 400);
        EXPECT_EQ(y, 300);
        EXPECT_TRUE(bildverschoben);
        EXPECT_EQ(repaints(), 0);
    }
}

// At a fraction of 1 or more nothing is left to scroll. Each code then ends at offset 0, with the
// vertical bar at 0 and the horizontal one at 1000, whatever position was requested.
TEST_F(Scroll, WholeExtentVisible)
{
    inputs.vergroesserung = 4; // t = 2, s = 0.8
    platform::ClientWindow* w = &frame->client();
    int x = 0, y = 300;
    for (int code : {int(platform::SB_PAGEDOWN), int(platform::SB_LINEUP), int(platform::SB_THUMBPOSITION)}) {
        vertikalscrollen(w, x, y, inputs, code, 500);
        EXPECT_EQ(scrollposverti, 0);
        EXPECT_EQ(y, 0);
    }
    inputs.vergroesserung = 10; // s = 2
    for (int code : {int(platform::SB_PAGEUP), int(platform::SB_LINEDOWN)}) {
        horizontalscrollen(w, x, y, inputs, code, 0);
        EXPECT_EQ(scrollposhori, 1000);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(hori, 0);
    }
}

TEST_F(Scroll, HorizontalMirror)
{
    // s = 0.2: a page moves the bar by 200, a line by 20.
    platform::ClientWindow* w = &frame->client();
    int x = 0, y = 0;
    horizontalscrollen(w, x, y, inputs, platform::SB_PAGEDOWN, 0);
    EXPECT_EQ(scrollposhori, 200);
    EXPECT_EQ(x, 320); // 200 * 0.8 / 0.2 / 1000 * 400
    EXPECT_EQ(hori, 320);
    EXPECT_EQ(xlinksunten, 320);
    // One line back from 200 gives 180, hence x = 180 * 0.8 / 0.2 / 1000 * 400 = 288. The way
    // back, 288 / 400 * 1000 * 0.2 / 0.8, must give 180 again, or the bar would drift with each
    // recalculation.
    horizontalscrollen(w, x, y, inputs, platform::SB_LINEUP, 0);
    EXPECT_EQ(scrollposhori, 180);
    // Offsets map back to the same positions.
    berechnescrollbereiche(w, x, y, inputs);
    EXPECT_EQ(scrollposhori, 180);
}

// The keys work on hori and verti, so each step builds on the one before: 250 is position 500,
// then a page to 1000, a line to 950, a page back to 450 and a line to 500.
TEST_F(Scroll, Keys)
{
    platform::ClientWindow* w = &frame->client();
    hori = 0;
    verti = 250;
    EXPECT_TRUE(tastenscrollen(w, platform::VK_NEXT));
    EXPECT_EQ(scrollposverti, 1000);
    EXPECT_TRUE(tastenscrollen(w, platform::VK_UP));
    EXPECT_EQ(scrollposverti, 950);
    EXPECT_TRUE(tastenscrollen(w, platform::VK_PRIOR));
    EXPECT_EQ(scrollposverti, 450);
    EXPECT_TRUE(tastenscrollen(w, platform::VK_DOWN));
    EXPECT_EQ(scrollposverti, 500);
    EXPECT_TRUE(tastenscrollen(w, platform::VK_RIGHT));
    EXPECT_EQ(scrollposhori, 20);
    EXPECT_TRUE(tastenscrollen(w, platform::VK_LEFT));
    EXPECT_EQ(scrollposhori, 0);
    // Keys without a scroll meaning return false, which tells the caller that the key was not
    // used.
    EXPECT_FALSE(tastenscrollen(w, platform::VK_HOME));
    EXPECT_FALSE(tastenscrollen(w, 'A'));
}

TEST_F(Scroll, DegenerateSizesDoNotScroll)
{
    // The sheet height is a divisor of the vertical fraction, so 0 leaves no usable fraction. The
    // offsets must then fall from 10 to 0, and the model must also manage without a window.
    inputs.blatthoehe = 0;
    inputs.vergroesserungstandard = 0;
    int x = 10, y = 10;
    vertikalscrollen(nullptr, x, y, inputs, platform::SB_PAGEUP, 0);
    EXPECT_EQ(y, 0);
    horizontalscrollen(nullptr, x, y, inputs, platform::SB_PAGEUP, 0);
    EXPECT_EQ(x, 0);
}

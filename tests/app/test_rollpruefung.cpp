// Scrolling the sheet view as the user does it: the bars' thumbs against the
// offsets of the shown part at each zoom, at the sheet's edges, after the
// window was resized and after Escape; the rounding of the conversions; the
// two view dialogs through OK, cancel, Escape and the close box; and the
// cancel paths of the basic-data dialogs of profiles and wells.
#include "app/ansichtsdialoge.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/scroll.h"
#include "dialogs/diajobu.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "tests/support/buildersteuerung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/programmtest.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

using platform::TemplateDialog;

namespace
{

/// [x] of the scroll model: the nearest integer, a half to the even one.
int gerundet(double x) { return int(std::nearbyint(x)); }

/// Presses a preset of the zoom dialog (0.4 .. 8.0 are controls 4 .. 11).
void zoomstufe(int nr)
{
    // The answer is queued before the command runs, because the dialog is worked through inside
    // befehlausfuehren. The button id is 100 + nr, so nr 9 presses control 109.
    antwort::imDialog([nr](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bildzoom"));
        w.click(100 + nr);
    });
    befehlausfuehren(403);
    // Runs the pending repaint here, so callers can read the zoom, the offsets and the bars
    // straight after the call.
    hclientfenster->paintPending();
}

// Indexed by preset number minus 4: zoomstufe(6) stands for kStufen[2] = 0.8, zoomstufe(9) for
// kStufen[5] = 2.5. The order has to match the buttons of the dialog.
const double kStufen[] = {0.4, 0.6, 0.8, 1.0, 1.5, 2.5, 4.0, 8.0};

// ---------------------------------------------------------------- the running view

class RollPruefungAnsicht : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The fresh folder has to be set before the program starts, so that the run does not
        // depend on settings that another test or a user left behind.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
        platform::processEvents();
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        // Has to come before clearResponders. An answer still queued means that a dialog the test
        // counted on never opened.
        EXPECT_EQ(platform::pendingResponders(), 0);
        // Key state is shared by the whole process, so a key a test has set must not reach the
        // next one.
        platform::keyState().clear();
        platform::clearResponders();
        programmabbauen();
    }
    static int balken(bool horizontal) { return hclientfenster->scrollPos(horizontal); }
    /// Drops the thumb at pos; the repaint that follows is left to the test.
    static void daumen(bool horizontal, int pos)
    {
        hclientfenster->sendScroll(horizontal, platform::SB_THUMBPOSITION, pos);
    }
    /// The share of the bar its thumb covers: a page p on a range of 1000.
    static double daumenanteil(bool horizontal)
    {
        const int p = hclientfenster->scrollPage(horizontal);
        // The bar's whole length is its range plus its page. For a visible part t the page is 1000
        // * t / (1 - t): t = 0.25 gives p = 333, and 333 / 1333 gives 0.25 back.
        return p / (1000.0 + p);
    }
    /// The vertical bar position that the offsets stand for.
    static int vertikalausversatz(double t) { return 1000 - gerundet(verti * t / (1 - t) * 1000 / clienthoehe); }
    // Inverts the offset formula. Horizontally the position grows with the offset: s = 0.5, hori =
    // 100 on 500 pixels gives 200. The vertical bar counts from the top while verti counts from
    // the lower edge, hence its "1000 -": the same numbers give 800.
    static int horizontalausversatz(double s) { return gerundet(hori * s / (1 - s) * 1000 / clientbreite); }
};

} // namespace

TEST_F(RollPruefungAnsicht, ThumbAndOffsetAgreeAtEveryPresetZoom)
{
    for (int nr = 4; nr <= 11; ++nr) {
        const double stufe = kStufen[nr - 4];
        SCOPED_TRACE(testing::Message() << "zoom " << stufe);
        // Moves both thumbs off their resting places first, so that the zero offsets expected
        // after the zoom show a real reset where the sheet did not fit.
        daumen(false, 300);
        daumen(true, 300);
        zoomstufe(nr);
        ASSERT_DOUBLE_EQ(bildzoom, stufe);
        // The scale runs against the zoom: twice the zoom halves vergroesserung.
        ASSERT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / stufe);
        // Read after the zoom, since the visible fractions follow from the scale in force. A
        // fraction of 1 or more means that the sheet fits the window in that direction.
        const ScrollInputs e = aktuellescrolleingaben();
        const double t = vertikalanteil(e), s = horizontalanteil(e);

        // A new zoom shows the sheet's origin: the lower left corner.
        EXPECT_EQ(hori, 0);
        EXPECT_EQ(verti, 0);
        // The two bars rest at opposite ends. With part of the sheet hidden, the lower left corner
        // is 1000 vertically and 0 horizontally; with the sheet fitting, the values are 0 and
        // 1000.
        EXPECT_EQ(balken(false), t >= 1 ? 0 : 1000) << "t " << t;
        EXPECT_EQ(balken(true), s >= 1 ? 1000 : 0) << "s " << s;
        if (t < 1) {
            EXPECT_NEAR(daumenanteil(false), t, 0.01) << "the thumb shows the visible part";
        }
        if (s < 1) {
            EXPECT_NEAR(daumenanteil(true), s, 0.01);
        }

        // Thumb positions, beyond both ends too, give the offsets of the
        // model, and the offsets give the positions back.
        for (int p : {0, 1, 250, 500, 999, 1000, 1400, -30}) {
            SCOPED_TRACE(p);
            // The expected position is cut to the range of the bar: 1400 counts as 1000 and -30 as
            // 0.
            const int pc = std::clamp(p, 0, 1000);
            daumen(false, p);
            if (t >= 1) {
                EXPECT_EQ(balken(false), 0);
                EXPECT_EQ(verti, 0);
            } else {
                EXPECT_EQ(balken(false), pc);
                EXPECT_EQ(scrollposverti, pc);
                // (1 - t) / t * clienthoehe is the hidden height in pixels, spread over 1000
                // steps. With t = 0.25 on 600 pixels 1800 are hidden, so position 250 means 750 /
                // 1000 * 1800 = 1350. The tolerance is the half pixel lost by rounding, plus
                // floating-point noise.
                EXPECT_NEAR(verti, (1000 - pc) * (1 - t) / t / 1000 * clienthoehe, 0.5 + 1e-9);
                EXPECT_EQ(ylinksunten, verti);
                // Near t = 1 one pixel is worth many bar steps: t = 0.9 on 600 pixels makes 9 *
                // 1000 / 600 = 15 steps a pixel. The rounded offset cannot give the position back
                // more finely, so the tolerance grows with it and is never below 1.
                EXPECT_NEAR(vertikalausversatz(t), pc, std::max(1.0, t / (1 - t) * 1000 / clienthoehe));
            }
            // The vertical checks have to be finished before this call, because scrolling one bar
            // works the other bar's position out of its offset again.
            daumen(true, p);
            if (s >= 1) {
                EXPECT_EQ(balken(true), 1000);
                EXPECT_EQ(hori, 0);
            } else {
                EXPECT_EQ(balken(true), pc);
                EXPECT_EQ(scrollposhori, pc);
                EXPECT_NEAR(hori, pc * (1 - s) / s / 1000 * clientbreite, 0.5 + 1e-9);
                EXPECT_EQ(xlinksunten, hori);
                EXPECT_NEAR(horizontalausversatz(s), pc, std::max(1.0, s / (1 - s) * 1000 / clientbreite));
            }
        }
    }
}

// The view repaints after every scroll; what the user let go of must stay
// where it is, and the bar positions stay within 0 .. 1000.
TEST_F(RollPruefungAnsicht, ADroppedThumbStaysWhereItWasLetGoAfterTheRepaint)
{
    for (int nr : {6, 9}) { // 0.8 and 2.5
        zoomstufe(nr);
        const ScrollInputs e = aktuellescrolleingaben();
        // Both fractions must be below 1. Where the sheet fits, a bar goes to its fixed resting
        // place and a dropped thumb would not stay.
        ASSERT_LT(vertikalanteil(e), 1);
        ASSERT_LT(horizontalanteil(e), 1);
        // One bar at a time: a scroll of the other bar works this bar's
        // position out of the offsets again.
        for (bool horizontal : {false, true})
            for (int p : {0, 1, 250, 500, 999}) {
                SCOPED_TRACE(testing::Message() << "zoom " << bildzoom << " thumb " << p
                                                << (horizontal ? " horizontal" : " vertical"));
                daumen(horizontal, p);
                hclientfenster->paintPending();
                // Compared exactly on purpose. A repaint that worked the position out of the
                // whole-pixel offset again could shift the thumb by some steps.
                EXPECT_EQ(balken(horizontal), p);
                EXPECT_GE(scrollposverti, 0);
                EXPECT_LE(scrollposverti, 1000);
                EXPECT_GE(scrollposhori, 0);
                EXPECT_LE(scrollposhori, 1000);
            }
    }
}

TEST_F(RollPruefungAnsicht, KeysPageAndLineByTheVisiblePart)
{
    zoomstufe(9); // 2.5: only a part of the sheet is visible
    const ScrollInputs e = aktuellescrolleingaben();
    const double t = vertikalanteil(e), s = horizontalanteil(e);
    // Below one half, a page and a line together reach at most 550 of 1000, so the first two keys
    // cannot run into the lower end and hide a wrong step.
    ASSERT_LT(t, 0.5);
    ASSERT_LT(s, 0.5);
    daumen(false, 0); // the top of the sheet
    // A page is the visible part on the scale of 1000 and a line a tenth of it. With t = 0.3 the
    // keys below go 0, 300, 330, 30 and then 0, since 30 - 300 is cut off at the top.
    const int seite = gerundet(t * 1000), zeile = gerundet(0.1 * t * 1000);
    hclientfenster->sendKeyDown(platform::VK_NEXT);
    EXPECT_NEAR(balken(false), seite, 1);
    hclientfenster->sendKeyDown(platform::VK_DOWN);
    // The tolerance is 2 here, since the rounding of two steps adds up.
    EXPECT_NEAR(balken(false), seite + zeile, 2);
    hclientfenster->sendKeyDown(platform::VK_PRIOR);
    hclientfenster->sendKeyDown(platform::VK_PRIOR);
    EXPECT_EQ(balken(false), 0) << "a page up from near the top stops at the top";
    // The horizontal bar has not been touched since the zoom put it at 0, so one line to the right
    // is the whole position. The second of the two steps left then meets the edge.
    hclientfenster->sendKeyDown(platform::VK_RIGHT);
    EXPECT_NEAR(balken(true), gerundet(0.1 * s * 1000), 1);
    hclientfenster->sendKeyDown(platform::VK_LEFT);
    hclientfenster->sendKeyDown(platform::VK_LEFT);
    EXPECT_EQ(balken(true), 0);
    EXPECT_EQ(hori, 0);
    // At the lower edge a further page or line down stays there.
    daumen(false, 1000);
    hclientfenster->sendKeyDown(platform::VK_NEXT);
    hclientfenster->sendKeyDown(platform::VK_DOWN);
    EXPECT_EQ(balken(false), 1000);
    EXPECT_EQ(verti, 0);
}

TEST_F(RollPruefungAnsicht, ResizingKeepsTheShownPartAndTheBarsFollowTheWindow)
{
    // At this zoom the sheet stays larger than each window size used below, which the assertions
    // on t and s check.
    zoomstufe(9); // 2.5
    daumen(false, 400);
    daumen(true, 300);
    for (const auto& [breite, hoehe] : {std::pair{900, 700}, {640, 400}, {1200, 950}, {500, 300}}) {
        SCOPED_TRACE(testing::Message() << breite << " x " << hoehe);
        // Taken before the resize as the reference. The loop never resets the view, so each size
        // starts from the offsets that the size before left.
        const int h0 = hori, v0 = verti;
        platform::resizeFrameForTests(*hhauptfenster, breite, hoehe);
        hclientfenster->paintPending();
        // Asserted first, because the fractions and the expected positions below are worked out
        // from these two globals.
        ASSERT_EQ(clientbreite, hclientfenster->width());
        ASSERT_NEAR(clienthoehe, hclientfenster->height(), 1); // the last row is the lower edge
        const ScrollInputs e = aktuellescrolleingaben();
        const double t = vertikalanteil(e), s = horizontalanteil(e);
        ASSERT_LT(t, 1);
        ASSERT_LT(s, 1);
        // Where the old offsets still lie on the sheet, the shown part stays.
        if (v0 <= (1 - t) / t * clienthoehe) {
            EXPECT_EQ(verti, v0) << "the view jumped vertically";
        }
        // The right-hand side is the largest offset that still fills the window. On a sheet 2000
        // pixels wide it is 1400 for a client of 600 and 1100 for one of 900. An old offset of
        // 1200 then lies past the edge, and nothing is claimed about it here.
        if (h0 <= (1 - s) / s * clientbreite) {
            EXPECT_EQ(hori, h0) << "the view jumped horizontally";
        }
        // The bars show what is shown now, thumbs of the new visible part.
        EXPECT_NEAR(balken(false), vertikalausversatz(t), 1);
        EXPECT_NEAR(balken(true), horizontalausversatz(s), 1);
        EXPECT_NEAR(daumenanteil(false), t, 0.01);
        EXPECT_NEAR(daumenanteil(true), s, 0.01);
        // The next line step starts from there.
        const int vorher = balken(false);
        // Checks that the step starts from the position worked out for the new size and not from
        // the one stored before the resize. The expectation is capped at 1000, as the thumb may
        // already be near the lower end.
        hclientfenster->sendScroll(false, platform::SB_LINEDOWN, 0);
        EXPECT_NEAR(balken(false), std::min(1000, vorher + gerundet(0.1 * t * 1000)), 2);
    }
}

TEST_F(RollPruefungAnsicht, EscapeGoesBackToTheChosenZoomAtTheOrigin)
{
    zoomstufe(9); // 2.5
    // Control is held just for the wheel message, which then zooms. It is released again so that
    // the Escape key further down arrives without it.
    platform::keyState().set(platform::VK_CONTROL, true);
    clientnachricht(2052, 120); // zoom in by the wheel
    platform::keyState().set(platform::VK_CONTROL, false);
    // This assertion and the two on the offsets make sure there is something to undo; otherwise
    // the checks after Escape would hold without Escape doing anything.
    ASSERT_GT(bildzoom, 2.5);
    daumen(false, 200);
    daumen(true, 700);
    ASSERT_NE(verti, 0);
    ASSERT_NE(hori, 0);
    // Cleared by hand, so that finding it true afterwards proves that the Escape path set it.
    bildverschoben = false;
    hclientfenster->sendKeyDown(27);
    hclientfenster->paintPending();
    // Escape returns to the zoom picked in the dialog, neither keeping the wheel's value nor
    // falling back to 1.0.
    EXPECT_DOUBLE_EQ(bildzoom, 2.5);
    EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / 2.5);
    EXPECT_EQ(hori, 0);
    EXPECT_EQ(verti, 0);
    EXPECT_EQ(xlinksunten, 0);
    EXPECT_EQ(ylinksunten, 0);
    EXPECT_TRUE(bildverschoben);
    // The globals and the window's own bars are separate stores of the same position, so both are
    // checked.
    EXPECT_EQ(scrollposverti, 1000);
    EXPECT_EQ(scrollposhori, 0);
    EXPECT_EQ(balken(false), 1000) << "the bar shows the lower edge";
    EXPECT_EQ(balken(true), 0);
}

// ---------------------------------------------------------------- the model's numbers

namespace
{

/// The scroll routines on a window of their own, with a usable screen
/// height of 1000 pixels.
class RollPruefungModell : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The metrics are global to the process. They are kept here and put back in TearDown, so
        // later tests see the old screen.
        gesichert_ = platform::screenMetrics();
        platform::ScreenMetrics m;
        // The additions are what the border, the menu and the scroll bar take away again: 1038 - 1
        // - 20 - 17 = 1000.
        m.screenHeight = 1000 + 1 + 20 + 17;
        m.borderHeight = 1;
        m.menuHeight = 20;
        m.hScrollHeight = 17;
        platform::setScreenMetrics(m);
        // Has to follow setScreenMetrics, as it works bildschirmhoehe out of the metrics in force.
        // The assertion after it stops a test whose numbers would not hold.
        merkeclientbereich(nullptr);
        ASSERT_EQ(bildschirmhoehe, 1000);
        rahmen = std::make_unique<platform::FrameWindow>(QStringLiteral("r"), &rahmenhandler, &client);
        // These offsets are globals and keep what an earlier test left, so they are zeroed here.
        hori = verti = xlinksunten = ylinksunten = 0;
    }
    void TearDown() override
    {
        rahmen.reset();
        platform::setScreenMetrics(gesichert_);
    }
    /// A client of the given size on a square sheet as high as the
    /// reference: both fractions are size / 1000 * zoom factor.
    ScrollInputs fenster(int breite, int hoehe, double faktor)
    {
        // The scroll routines read the client size from these globals and the rest from the
        // returned inputs. Calling this again with another size therefore makes an earlier
        // ScrollInputs unfit for use.
        clientbreite = breite;
        clienthoehe = hoehe;
        ScrollInputs e;
        e.blatthoehe = 297;
        e.blattbreite = 297;
        e.vergroesserung = faktor;
        e.vergroesserungstandard = 1;
        return e;
    }
    // The client belongs to the frame, so the pointer is good only between SetUp and TearDown.
    platform::ClientWindow* w() { return &rahmen->client(); }

    // The frame is given pointers to both handlers. They are declared before it, so they would
    // outlive it even without the reset in TearDown.
    platform::FrameHandler rahmenhandler;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> rahmen;

  private:
    platform::ScreenMetrics gesichert_;
};

} // namespace

TEST_F(RollPruefungModell, HalvesRoundToTheEvenNeighbour)
{
    // t = s = 0.4 * 1.25 = 0.5 on 400 pixels: a position is 2.5 times the offset.
    const ScrollInputs e = fenster(400, 400, 1.25);
    ASSERT_DOUBLE_EQ(vertikalanteil(e), 0.5);
    ASSERT_DOUBLE_EQ(horizontalanteil(e), 0.5);
    const struct {
        int versatz, vertikal, horizontal;
    } positionen[] = {
        {1, 998, 2},    // 2.5 -> 2
        {3, 992, 8},    // 7.5 -> 8
        {5, 988, 12},   // 12.5 -> 12
        {2, 995, 5},    // exact
    };
    // Offsets 1 and 5 tell rounding to even from rounding a half up, which would give 3 and 13.
    // Offset 3 tells it from cutting off, which would give 7.
    for (const auto& f : positionen) {
        berechnescrollbereiche(w(), f.versatz, f.versatz, e);
        EXPECT_EQ(scrollposverti, f.vertikal) << f.versatz;
        EXPECT_EQ(scrollposhori, f.horizontal) << f.versatz;
    }

    // t = s = 0.5 on 500 pixels: an offset is half the distance of the position.
    const ScrollInputs f = fenster(500, 500, 1.0);
    // Here the hidden part is 500 pixels on 1000 steps. The vertical offset is taken from the
    // distance to 1000, so the same thumb position rounds on different values in the two
    // directions.
    const struct {
        int position, vertikal, horizontal;
    } versaetze[] = {
        {999, 0, 500}, // (1000 - 999) / 2 = 0.5 -> 0; 999 / 2 = 499.5 -> 500
        {997, 2, 498}, // 1.5 -> 2; 498.5 -> 498
        {1, 500, 0},   // 499.5 -> 500; 0.5 -> 0
        {3, 498, 2},   // 498.5 -> 498; 1.5 -> 2
    };
    for (const auto& v : versaetze) {
        // Fresh offsets for each row, so that a value left by the row before cannot pass for a
        // result.
        int x = 0, y = 0;
        vertikalscrollen(w(), x, y, f, platform::SB_THUMBPOSITION, v.position);
        EXPECT_EQ(y, v.vertikal) << v.position;
        EXPECT_EQ(ylinksunten, v.vertikal) << v.position;
        horizontalscrollen(w(), x, y, f, platform::SB_THUMBPOSITION, v.position);
        EXPECT_EQ(x, v.horizontal) << v.position;
        EXPECT_EQ(xlinksunten, v.horizontal) << v.position;
    }
}

TEST_F(RollPruefungModell, OffsetsFarOffTheSheet)
{
    const ScrollInputs e = fenster(500, 500, 1.0); // t = s = 0.5
    // A position whose magnitude would pass 32000 is taken as 1000.
    berechnescrollbereiche(w(), 20000, 20000, e);
    // On 500 pixels with half visible, a position is twice the offset: 20000 gives 40000
    // horizontally and 1000 - 40000 = -39000 vertically, both past the limit.
    EXPECT_EQ(scrollposverti, 1000);
    EXPECT_EQ(scrollposhori, 1000);
    // Just inside that limit the position stands as computed ...
    berechnescrollbereiche(w(), 15900, 15900, e);
    // 2 * 15900 = 31800 stays below 32000, so the vertical position is -30800, far outside the
    // bar's range.
    EXPECT_EQ(scrollposverti, 1000 - 31800);
    EXPECT_EQ(scrollposhori, 31800);
    // ... and the next step clamps it and brings the view onto the sheet.
    int x = 15900, y = 15900;
    vertikalscrollen(w(), x, y, e, platform::SB_LINEUP, 0);
    EXPECT_EQ(scrollposverti, 0);
    EXPECT_EQ(y, 500) << "the top of the sheet";
    // The step itself is 0.1 * 0.5 * 1000 = 50, so 31850 is cut to 1000. The offset follows from
    // the cut position: 1000 * 500 / 1000 = 500.
    horizontalscrollen(w(), x, y, e, platform::SB_LINEDOWN, 0);
    EXPECT_EQ(scrollposhori, 1000);
    EXPECT_EQ(x, 500) << "the right edge of the sheet";
    EXPECT_EQ(w()->scrollPos(false), 0);
    EXPECT_EQ(w()->scrollPos(true), 1000);
}

// ---------------------------------------------------------------- the view dialogs

namespace
{

namespace ein
{
constexpr int signaturen = 101, mincad = 102, info1 = 103, info2 = 104, zoom = 105, ok = 106, abbruch = 107;
}
namespace bz
{
// The ids between nehmen and abbruch, 104 to 111, are the presets; the tests address them as 100 +
// nr.
constexpr int text = 101, feld = 102, nehmen = 103, abbruch = 112;
}

class RollPruefungDialoge : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq")});
        platform::processEvents();
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }
    /// Paints of the view since the last call.
    int neugemalt()
    {
        // Runs the outstanding repaint first, so that it counts in this call and not in the next
        // one.
        hclientfenster->paintPending();
        const int n = platform::paintCount(*hclientfenster);
        const int d = n - gemalt_;
        gemalt_ = n;
        return d;
    }

  private:
    // Starts at 0 although the view has been painted during start-up. A test therefore calls
    // neugemalt once before the action it measures and ignores that result.
    int gemalt_ = 0;
};

} // namespace

TEST_F(RollPruefungDialoge, DisplaySettingsShowTheirTextsAndRepaintOnlyForThePicture)
{
    // Both switches are set directly, so the expected check marks do not depend on the program's
    // defaults.
    bildschirmsignaturen = JA;
    zoomnachladenzuruecksetzen = NEIN;
    antwort::imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Einstellen"));
        EXPECT_EQ(w.text(ein::signaturen).trimmed(), QStringLiteral("&Bildschirmdarstellung mit Bodensignaturen"));
        EXPECT_EQ(w.text(ein::mincad).trimmed(), QStringLiteral("&MINCAD-Elemente zuerst zeichnen"));
        EXPECT_FALSE(w.isEnabled(ein::mincad));
        EXPECT_EQ(w.type(ein::info1), platform::DialogControlType::Text);
        const QString zweite = w.text(ein::info2).trimmed();
        EXPECT_TRUE(zweite.startsWith(u'(') && zweite.endsWith(u')')) << zweite.toStdString();
        EXPECT_EQ(w.text(ein::zoom).trimmed(), QStringLiteral("Nach Laden Bildschirm&zoom auf \"1,0\" zurücksetzen"));
        EXPECT_FALSE(w.isChecked(ein::zoom));
        EXPECT_EQ(w.text(ein::ok).trimmed(), QStringLiteral("&OK"));
        EXPECT_EQ(w.text(ein::abbruch).trimmed(), QStringLiteral("&Abbruch"));
        EXPECT_TRUE(w.isDefaultButton(ein::ok));
        w.click(ein::zoom);
        w.click(ein::ok);
    });
    // Sets the baseline; without it the paints of SetUp would count as caused by the dialog.
    neugemalt();
    befehlausfuehren(401);
    EXPECT_EQ(zoomnachladenzuruecksetzen, JA);
    EXPECT_EQ(neugemalt(), 0) << "the zoom switch does not change the picture";

    antwort::imDialog([](TemplateDialog& w) {
        // Opening the dialog a second time shows that the switch just stored is read back into its
        // check box.
        EXPECT_TRUE(w.isChecked(ein::zoom));
        w.click(ein::signaturen);
        w.click(ein::ok);
    });
    befehlausfuehren(401);
    EXPECT_EQ(bildschirmsignaturen, NEIN);
    // At least one paint is asked for, not an exact number, because how often the view is painted
    // is not part of the rule.
    EXPECT_GE(neugemalt(), 1) << "the soil signatures changed: repainted";
}

TEST_F(RollPruefungDialoge, DisplaySettingsEscapeAndCloseBoxChangeNothing)
{
    bildschirmsignaturen = JA;
    zoomnachladenzuruecksetzen = NEIN;
    for (int weg = 0; weg < 2; ++weg) {
        SCOPED_TRACE(weg == 0 ? "Escape" : "cancel");
        antwort::imDialog([weg](TemplateDialog& w) {
            EXPECT_TRUE(w.hasCloseBox());
            // Both boxes are flipped before leaving. With untouched boxes, a dialog that wrongly
            // took its state over would look the same as one that dropped it.
            w.click(ein::signaturen);
            w.click(ein::zoom);
            if (weg == 0)
                w.pressEscape();
            else
                w.click(ein::abbruch);
        });
        neugemalt();
        befehlausfuehren(401);
        EXPECT_EQ(bildschirmsignaturen, JA);
        EXPECT_EQ(zoomnachladenzuruecksetzen, NEIN);
        EXPECT_EQ(neugemalt(), 0);
    }
}

TEST_F(RollPruefungDialoge, ZoomFieldShowsTheZoomInForceAndEveryPresetSetsItsValue)
{
    antwort::imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(bz::text).trimmed(), QStringLiteral("aktuellen Bildzoom von"));
        EXPECT_EQ(w.text(bz::nehmen).trimmed(), QStringLiteral("&nehmen"));
        EXPECT_TRUE(w.isDefaultButton(bz::nehmen));
        for (int nr = 4; nr <= 11; ++nr)
            EXPECT_EQ(w.text(100 + nr).trimmed(), QString::number(kStufen[nr - 4], 'f', 1)) << nr;
        EXPECT_EQ(w.text(bz::abbruch).trimmed(), QStringLiteral("&Abbruch"));
        // Four decimals, one more than the field shows, to prove that the zoom keeps the typed
        // value and not the displayed one.
        w.typeText(bz::feld, QStringLiteral("1.2345"));
        w.click(bz::nehmen);
    });
    befehlausfuehren(403);
    EXPECT_DOUBLE_EQ(bildzoom, 1.2345);
    EXPECT_DOUBLE_EQ(bildzoomstandard, 1.2345);

    for (int nr = 4; nr <= 11; ++nr) {
        const double stufe = kStufen[nr - 4];
        SCOPED_TRACE(stufe);
        // The zoom of the round before, 1.2345 in the first one. The field must show it when the
        // dialog opens, up to the half thousandth that three decimals can lose.
        const double vorher = bildzoom;
        antwort::imDialog([nr, vorher](TemplateDialog& w) {
            bool ok = false;
            EXPECT_NEAR(w.text(bz::feld).trimmed().toDouble(&ok), vorher, 0.0005);
            EXPECT_TRUE(ok) << w.text(bz::feld).toStdString();
            w.click(100 + nr);
        });
        befehlausfuehren(403);
        EXPECT_DOUBLE_EQ(bildzoom, stufe);
        EXPECT_DOUBLE_EQ(bildzoomstandard, stufe);
        EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / stufe);
    }
    // The field shows three decimals.
    antwort::imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(bz::feld).trimmed(), QStringLiteral("8.000"));
        w.click(bz::abbruch);
    });
    befehlausfuehren(403);
}

TEST_F(RollPruefungDialoge, ZoomTextsOutOfRangeOrNoNumberAndEscapeChangeNothing)
{
    const struct {
        const char* text;
        // The control that ends the dialog, or -1 for Escape. 104 + 5 is the preset 2.5: with "-2"
        // in the field it must be refused as well, so the field is checked whichever button is
        // pressed.
        int knopf;
        bool meldung;
        double zoom;
    } faelle[] = {
        {"0.4", bz::nehmen, false, 0.4},      // the least zoom
        {"0.3999", bz::nehmen, true, 0.4},    // just below
        {"16.001", bz::nehmen, true, 0.4},    // just above
        {"-2", 104 + 5, true, 0.4},           // a preset is refused too
        {"3", -1, false, 0.4},                // Escape
        {"16", bz::nehmen, false, 16.0},      // the largest zoom
    };
    // The rows build on each other: the first sets 0.4, the next four must leave it there, and the
    // last moves to 16. Reordering them changes the zoom that a refused row has to keep.
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        // 33 is neither the reset value nor a leftover, so the checks can tell offsets put back to
        // 0 from offsets left alone.
        hori = verti = 33;
        const double vorher = bildzoom, vergvorher = vergroesserung;
        bool gesetzt = false;
        antwort::imDialog([&f](TemplateDialog& w) {
            w.typeText(bz::feld, QString::fromUtf8(f.text));
            if (f.knopf < 0)
                w.pressEscape();
            else
                w.click(f.knopf);
        });
        QString titel, meldung;
        if (f.meldung)
            platform::queueResponder([&](platform::ModalRequest& r) {
                titel = r.title;
                meldung = r.text;
                return 1;
            });
        // Called directly and not through command 403, because the return value is tested too.
        // With a refused text just one dialog answer and one message answer are queued, so the
        // dialog must end after the message and not open again.
        gesetzt = bildzoomwaehlen();
        const bool neu = !f.meldung && f.knopf >= 0;
        EXPECT_EQ(gesetzt, neu);
        if (f.meldung) {
            EXPECT_EQ(titel, QStringLiteral("Fehler"));
            EXPECT_TRUE(meldung.startsWith(QStringLiteral("Zoomfaktor < 0.4 bzw. > 16.0 !"))) << meldung.toStdString();
        }
        EXPECT_DOUBLE_EQ(bildzoom, neu ? f.zoom : vorher);
        EXPECT_DOUBLE_EQ(vergroesserung, neu ? vergroesserungstandard / f.zoom : vergvorher);
        EXPECT_EQ(hori, neu ? 0 : 33);
        EXPECT_EQ(verti, neu ? 0 : 33);
    }
}

TEST_F(RollPruefungDialoge, ZoomAfterLoadingFollowsTheSwitch)
{
    for (int schalter : {JA, NEIN}) {
        SCOPED_TRACE(schalter);
        antwort::imDialog([schalter](TemplateDialog& w) {
            // A click toggles the box, so it is pressed only when its state differs from the
            // wanted one. In the second round it is still checked from the first.
            if (w.isChecked(ein::zoom) != (schalter == JA))
                w.click(ein::zoom);
            w.click(ein::ok);
        });
        befehlausfuehren(401);
        ASSERT_EQ(zoomnachladenzuruecksetzen, schalter);
        // Needed in each round, since loading with the switch on has put the zoom back to 1.0.
        zoomstufe(9); // 2.5
        hclientfenster->sendScroll(false, platform::SB_THUMBPOSITION, 300);
        // The offset belonging to thumb position 300. With the switch off, loading the file again
        // must leave the view exactly there.
        const int v = verti;
        QString name = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
        ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
        hclientfenster->paintPending();
        if (schalter == JA) {
            EXPECT_DOUBLE_EQ(bildzoom, 1.0);
            EXPECT_DOUBLE_EQ(bildzoomstandard, 1.0);
            EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard);
            EXPECT_EQ(hori, 0);
        } else {
            EXPECT_DOUBLE_EQ(bildzoom, 2.5);
            EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / 2.5);
            EXPECT_EQ(verti, v);
        }
    }
}

// ---------------------------------------------------------------- basic data: leaving without a change

namespace
{

// The helpers for the builder dialog queue their steps. Nothing happens until befehlausfuehren
// runs the command, so the calls have to stand in the order in which the user would act.
void neuesprofil() { buildereintrag(4); }
void grunddaten() { builderknopf(QStringLiteral("&Grunddaten")); }
void schliessen()
{
    // Ends the builder dialog and then leaves its menu, so that the command can return. It
    // therefore comes last, after the answers for the dialogs in between.
    builderknopf(QStringLiteral("fe&rtig"));
    buildereintrag(2); // back to the menu bar
}
int feldnach(const QString& label)
{
    // Finds the label by its text and takes the control after it: a label that is control 3 has id
    // 103 and its field 104. A result of 0 means no such label. It is called from inside a dialog
    // answer, while the dialog in question is open.
    const int n = buildersteuerungohneblanks(label);
    EXPECT_NE(n, 0) << label.toStdString();
    return 100 + n + 1;
}

/// Everything of the record the dialogs can change.
auto werte(const rks& p)
{
    // make_tuple copies the values, so the result is a snapshot that later changes to the record
    // do not touch. A field missing from this list can change without the tests noticing, so new
    // dialog fields belong here too.
    return std::make_tuple(p.bez, p.hoehetext, p.myhoehe, p.hoeheversatz, p.xpos, p.bohrbreite, p.profilnachrechts,
                           p.gwpnb_str, p.gwpnb, p.gwpang_str, p.gwpang, p.gwpruhe_str, p.gwpruhe, p.gwabstdvomprofil,
                           p.okausbau, p.ausbaubreite, p.verfuellbreite, p.unten_auf, p.bimrechtswert, p.bimhochwert,
                           p.bohrdatum, p.myguid, p.verfuellhoehetext, p.verfuellhoehe, p.gwartedavor_str, p.gwarte_str,
                           p.gwarte, p.gwgefal_str, p.gwgespdavor_str, p.gwgesp_str, p.gwgesp);
}

/// Types into every text and number field of the open builder dialog.
void allestippen(TemplateDialog& w)
{
    // 7.5 differs from the heights and levels the tests store beforehand, such as 12.5 and 4, so a
    // field taken over by mistake shows up in the comparison.
    for (int id : w.ids())
        if (w.type(id) == platform::DialogControlType::Edit)
            w.typeText(id, QStringLiteral("7.5"));
}

using RollPruefungGrunddaten = ProgrammTest;

} // namespace

TEST_F(RollPruefungGrunddaten, EscapeLeavesProfileWellAndFurtherLevelsAsTheyWere)
{
    for (int befehl : {305, 306}) {
        SCOPED_TRACE(befehl);
        // The first run of the command just creates a record; the second one opens it again for
        // editing.
        neuesprofil();
        schliessen();
        befehlausfuehren(befehl);
        ASSERT_GE(anzbohrprofile, 1);
        // The array counts from 1, so the index anzbohrprofile is the record created last.
        rks& p = *bohrprofile[anzbohrprofile];
        p.bez = QStringLiteral("B 4");
        p.myguid = QStringLiteral("{abcd}");
        p.hoehetext = QStringLiteral("12.5");
        p.myhoehe = 12.5f;
        // Taken after the record was filled by hand and before the dialog is queued, so it holds
        // exactly what Escape has to preserve.
        const auto vorher = werte(p);

        buildereintrag(5); // the one profile of its kind in the selection
        grunddaten();
        antwort::imDialog([](TemplateDialog& w) {
            allestippen(w);
            // Has to follow allestippen, which would overwrite this name with 7.5.
            w.typeText(feldnach(QStringLiteral("Bezeichnung:")), QStringLiteral("anders"));
            for (int id : w.ids())
                if (w.type(id) == platform::DialogControlType::CheckBox)
                    w.click(id);
            w.pressEscape();
        });
        schliessen();
        befehlausfuehren(befehl);
        EXPECT_TRUE(werte(p) == vorher) << "Escape took something over";
    }

    // The further levels: Escape after every field was typed.
    rks& p = *bohrprofile[1];
    // Text and number of a level are stored side by side, so both are set to keep the record
    // consistent.
    p.gwarte_str = QStringLiteral("4");
    p.gwarte = 4;
    const auto vorher = werte(p);
    buildereintrag(5);
    grunddaten();
    // Three answers are queued for a nested path: the basic dialog opens the further levels,
    // Escape leaves those, and the basic dialog comes up again and is cancelled. Each answer
    // checks or uses the dialog whose turn it is.
    antwort::imDialog([](TemplateDialog& w) { w.click(100 + buildersteuerungohneblanks(QStringLiteral("&weitere"))); });
    antwort::imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("weitere Grundwasserstände"));
        allestippen(w);
        w.pressEscape();
    });
    antwort::imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bohrprofil"));
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&Abbruch")));
    });
    schliessen();
    befehlausfuehren(305);
    EXPECT_TRUE(werte(p) == vorher);
}

TEST_F(RollPruefungGrunddaten, FurtherLevelsLoseTrailingBlanksAndTheThirdHasItsMessage)
{
    neuesprofil();
    grunddaten();
    antwort::imDialog([](TemplateDialog& w) { w.click(100 + buildersteuerungohneblanks(QStringLiteral("&weitere"))); });
    // Works out the id of a group's text field. Groups are four controls apart, and a group's
    // value field lies two after its text field. If the first label is control 2, the text fields
    // are 103, 107 and 111, the value fields 105, 109 and 113.
    const auto davor = [](int gruppe) {
        return 100 + buildersteuerungohneblanks(QStringLiteral("Text davor:")) + 1 + 4 * (gruppe - 1);
    };
    antwort::imDialog([davor](TemplateDialog& w) {
        // Leading blanks have to survive while trailing ones go: "  B  " is stored as "  B".
        w.typeText(davor(1), QStringLiteral("  B  "));
        w.typeText(davor(1) + 2, QStringLiteral("2.5   "));
        w.typeText(davor(2), QStringLiteral("R "));
        // A decimal comma is accepted as well as a point; the record must end up with 3.25.
        w.typeText(davor(2) + 2, QStringLiteral("3,25"));
        w.typeText(davor(3), QStringLiteral("W"));
        // No number, so OK must bring the message for the third level instead of closing for good.
        w.typeText(davor(3) + 2, QStringLiteral("tief"));
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
    });
    QString meldung;
    // Queued between the two dialog answers, because the message appears after the first OK and
    // before the dialog is shown again.
    antwort::meldung(&meldung, 1);
    antwort::imDialog([davor](TemplateDialog& w) {
        EXPECT_EQ(w.text(davor(3) + 2).trimmed(), QStringLiteral("tief")) << "the typed text is shown again";
        // Corrects just the refused field. The other values are not typed again, so the checks at
        // the end also prove that they outlast the failed attempt.
        w.typeText(davor(3) + 2, QStringLiteral("-1.5"));
        w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK")));
    });
    // Confirms the basic dialog, to which the program returns after the further levels. Cancelling
    // here would test a different path.
    antwort::imDialog([](TemplateDialog& w) { w.click(100 + buildersteuerungohneblanks(QStringLiteral("&OK"))); });
    schliessen();
    befehlausfuehren(305);
    // The message text is filled in while the command runs, so it can be compared only after
    // befehlausfuehren has returned.
    EXPECT_EQ(meldung, QStringLiteral("Eingabefehler bei Grundwasser 3 !!"));
    const rks& p = *bohrprofile[1];
    EXPECT_EQ(p.gwartedavor_str, QStringLiteral("  B"));
    EXPECT_EQ(p.gwarte_str, QStringLiteral("2.5"));
    EXPECT_FLOAT_EQ(p.gwarte, 2.5f);
    EXPECT_EQ(p.gwgefaldavor_str, QStringLiteral("R"));
    EXPECT_FLOAT_EQ(p.gwgefal, 3.25f);
    EXPECT_EQ(p.gwgespdavor_str, QStringLiteral("W"));
    EXPECT_EQ(p.gwgesp_str, QStringLiteral("-1.5"));
    EXPECT_FLOAT_EQ(p.gwgesp, -1.5f);
}

// The icon toolbar and the status bar on a real (offscreen) frame window:
// geometry of both forms, what a click sends, groups, tooltips, the settings
// lines and the status-bar parts.
#include "base/fenster.h"
#include "base/globale.h"
#include "base/sprachdienste.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "platform/window.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace
{

/// The dialog behind a template-dialog request.
platform::TemplateDialog& dialog(platform::ModalRequest& r)
{
    // The kind tells what r.object points to, so it is checked before the pointer is cast.
    EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
    return *static_cast<platform::TemplateDialog*>(r.object);
}

/// Records what reaches the client window.
class Aufzeichner : public platform::ClientHandler
{
  public:
    // One entry per message in order of arrival. Tests compare the whole vector, so a missing,
    // doubled or reordered message fails them.
    std::vector<QString> ereignisse;
    void command(int id) override { ereignisse.push_back(QStringLiteral("command %1").arg(id)); }
    void keyDown(int vk) override { ereignisse.push_back(QStringLiteral("key %1").arg(vk)); }
};

// Builds a frame with a recording client and one toolbar, and publishes them through the program's
// global pointers for code that finds its windows there. Tests choose the form and the buttons
// first and call createikons afterwards, which makes the window from that state.
class Symbolleiste : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("Test"), &rahmen, &client);
        hhauptfenster = fenster.get();
        hclientfenster = &fenster->client();
        // The 3 is the starting number of columns. PopupWithThreeColumnsHasTwoRows relies on it,
        // and so does the settings case whose column text cannot be read.
        leiste = std::make_unique<tsmarty>(QStringLiteral("VRD-LAMINORViewer"), fenster.get(), 3);
        smarty = leiste.get();
    }
    void TearDown() override
    {
        smarty = nullptr;
        // Some tests point this at a tstatusbar on their own stack. That object is already gone
        // when TearDown runs, so the pointer must not outlive it into the next test.
        statusbar = nullptr;
        // The toolbar was created on the frame, so it goes first, and the frame follows once the
        // global pointers are cleared.
        leiste.reset();
        hclientfenster = nullptr;
        hhauptfenster = nullptr;
        fenster.reset();
        // Tests install lambdas here that may capture their locals by reference. Putting back
        // default services keeps a later test from calling them.
        sprachdienste() = Sprachdienste{};
    }

    /// The six buttons the program puts on its toolbar.
    void sechsknoepfe()
    {
        // Buttons are numbered from 1 in the order of these calls, whatever their picture number:
        // picture 2 becomes button 1 and picture 14 becomes button 5. Tests use the button number.
        leiste->setikon(2, tsmarty::WM_COMMAND, 102, 0);
        leiste->setikon(4, tsmarty::WM_COMMAND, 111, 0);
        leiste->setikon(5, tsmarty::WM_COMMAND, 110, 0);
        // The message kind decides which handler of the client is reached. This one arrives in
        // keyDown and is recorded as "key 27", while the others arrive as commands.
        leiste->setikon(7, tsmarty::WM_KEYDOWN, 27, 0);
        leiste->setikon(14, tsmarty::WM_COMMAND, 9997, 0);
        leiste->setikon(15, tsmarty::WM_COMMAND, 9998, 0);
        leiste->createdone();
    }

    // The frame is given the addresses of these two handlers. They are declared before it because
    // members are destroyed in reverse order, so they outlive it even if TearDown did not run.
    platform::FrameHandler rahmen;
    Aufzeichner client;
    std::unique_ptr<platform::FrameWindow> fenster;
    std::unique_ptr<tsmarty> leiste;
};

TEST_F(Symbolleiste, EachOfTheSixButtonsSendsItsCommandOnce)
{
    sechsknoepfe();
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    // The second argument says whether the mouse is released over the button. With true the click
    // counts; ReleasingOutsideTheButtonSendsNothing passes false.
    for (int knopf = 1; knopf <= 6; ++knopf)
        leiste->fenster()->simulateClick(knopf, true);
    const std::vector<QString> erwartet = {"command 102", "command 111",  "command 110",
                                           "key 27",      "command 9997", "command 9998"};
    EXPECT_EQ(client.ereignisse, erwartet);
}

TEST_F(Symbolleiste, ReleasingOutsideTheButtonSendsNothing)
{
    sechsknoepfe();
    leiste->createikons(12, 0);
    leiste->fenster()->simulateClick(1, false);
    EXPECT_TRUE(client.ereignisse.empty());
}

TEST_F(Symbolleiste, PopupWithThreeColumnsHasTwoRows)
{
    sechsknoepfe();
    // The form is read when the window is made, so it has to be set before createikons.
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isPopup());
    EXPECT_TRUE(w->hasCloseBox());
    // Three columns of 26 pixels give 78, and 5 and 12 are added for a total of 95.
    EXPECT_EQ(w->width(), 3 * 26 + 5 + 12);
    // Six buttons in three columns fill two rows, so 52 + 3 = 55 pixels lie below the caption.
    EXPECT_EQ(w->height(), platform::screenMetrics().captionHeight + 2 * 26 + 3);
    // A popup takes no room from the frame, so it reports height 0 although its window is open.
    EXPECT_EQ(leiste->gethoehe(), 0);
    // Buttons fill a row from left to right before the next row starts: button 4 is the first of
    // the second row, at (0, 26).
    const int erwartet[6][2] = {{0, 0}, {26, 0}, {52, 0}, {0, 26}, {26, 26}, {52, 26}};
    for (int k = 0; k < 6; ++k) {
        // The start values differ from the expected ones, so a call that returns true without
        // filling them in is noticed.
        int x = -1, y = -1, b = 0, h = 0;
        ASSERT_TRUE(w->buttonGeometry(k + 1, x, y, b, h));
        EXPECT_EQ(x, erwartet[k][0]) << k;
        EXPECT_EQ(y, erwartet[k][1]) << k;
        EXPECT_EQ(b, 26);
        EXPECT_EQ(h, 26);
    }
}

TEST_F(Symbolleiste, MoreColumnsThanButtonsGiveOneColumn)
{
    sechsknoepfe();
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    // Eight columns for six buttons are not cut to six here but fall back to a single column.
    // Cutting to the number of buttons is done by einstellunguebernehmen, see
    // SettingsOkRemakesTheWindowAndSwitchesTheStatusBar.
    leiste->spalten = 8;
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    EXPECT_EQ(w->width(), 26 + 5 + 12);
    // The single-column popup has no close box, unlike the one with three columns.
    EXPECT_FALSE(w->hasCloseBox());
    int x = 0, y = 0, b = 0, h = 0;
    ASSERT_TRUE(w->buttonGeometry(6, x, y, b, h));
    EXPECT_EQ(x, 0);
    // Button 6 is the sixth row, so its top is at 5 * 26 = 130.
    EXPECT_EQ(y, 5 * 26);
}

TEST_F(Symbolleiste, HorizontalBarSpansTheScreenAndReportsItsHeight)
{
    sechsknoepfe();
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    EXPECT_FALSE(w->isPopup());
    EXPECT_EQ(w->width(), platform::screenMetrics().screenWidth + 12);
    // One row of 26-pixel buttons plus 2. The status-bar tests expect the client area to start at
    // the same 28.
    EXPECT_EQ(w->height(), 28);
    EXPECT_EQ(leiste->gethoehe(), 28);
    int x = 0, y = 0, b = 0, h = 0;
    ASSERT_TRUE(w->buttonGeometry(6, x, y, b, h));
    EXPECT_EQ(x, 5 * 26);
    EXPECT_EQ(y, 0);
}

TEST_F(Symbolleiste, MakingTheButtonsAgainReplacesTheWindow)
{
    sechsknoepfe();
    leiste->createikons(12, 0);
    leiste->createikons(12, 0);
    leiste->fenster()->simulateClick(2, true);
    // The second createikons must not leave the buttons registered twice, so one click still gives
    // one event.
    EXPECT_EQ(client.ereignisse.size(), 1u);
}

TEST_F(Symbolleiste, OffFormMakesNoWindow)
{
    sechsknoepfe();
    leiste->symbolleiste = tsmarty::FORM_AUS;
    leiste->createikons(12, 0);
    // With the toolbar off there is no window at all, so callers must allow for a null result from
    // fenster().
    EXPECT_EQ(leiste->fenster(), nullptr);
    EXPECT_EQ(leiste->gethoehe(), 0);
}

TEST_F(Symbolleiste, ClosingThePopupSwitchesTheToolbarOff)
{
    sechsknoepfe();
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->createikons(12, 0);
    // The close box changes the stored form and also drops the window. The test therefore asks
    // fenster() again instead of keeping an earlier pointer.
    leiste->fenster()->simulateCloseBox();
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_AUS);
    EXPECT_EQ(leiste->fenster(), nullptr);
    // A later start in the popup form works again.
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    // Without setting the form back first, this call would find FORM_AUS and make no window.
    leiste->createikons(12, 0);
    EXPECT_NE(leiste->fenster(), nullptr);
}

TEST_F(Symbolleiste, WParamOffsetAppliesAboveTheLimitOnly)
{
    leiste->setikon(2, tsmarty::WM_COMMAND, 500, 0);
    leiste->setikon(4, tsmarty::WM_COMMAND, 1500, 0);
    leiste->createikons(12, 0);
    leiste->fenster()->simulateClick(1, true);
    leiste->fenster()->simulateClick(2, true);
    // Takes the offset first and the limit second. 500 is not above 1000 and stays, while 1500
    // becomes 1500 + 7000 = 8500. The window is not made again, so the offset is applied when the
    // button is clicked.
    leiste->setwparamoffset_grenze(7000, 1000);
    leiste->fenster()->simulateClick(1, true);
    leiste->fenster()->simulateClick(2, true);
    // New values replace the old ones instead of adding to them: with limit -1 the 500 is above it
    // and becomes 510, not 7510.
    leiste->setwparamoffset_grenze(10, -1);
    leiste->fenster()->simulateClick(1, true);
    const std::vector<QString> erwartet = {"command 500", "command 1500", "command 500", "command 8500",
                                           "command 510"};
    EXPECT_EQ(client.ereignisse, erwartet);
}

TEST_F(Symbolleiste, ClicksAndDoubleClicksWhileADialogIsOpenSendNothing)
{
    sechsknoepfe();
    leiste->createikons(12, 0);
    // This global flag alone blocks the toolbar; no dialog has to be open.
    dateidialogaktiv = true;
    leiste->fenster()->simulateClick(1, true);
    leiste->fenster()->simulateBackgroundDoubleClick(); // no dialog: no responder is asked
    dateidialogaktiv = false;
    EXPECT_TRUE(client.ereignisse.empty());

    // While a message box (a builder dialog) is up, the same.
    platform::queueResponder([&](platform::ModalRequest&) {
        // Runs while the message box below is open, because a responder is called from inside the
        // modal call.
        leiste->fenster()->simulateClick(2, true);
        leiste->fenster()->simulateBackgroundDoubleClick();
        return 1;
    });
    meldungsbox(QStringLiteral("Info"), QStringLiteral("offen|"), QStringLiteral("OK|"), 0, 1);
    EXPECT_TRUE(client.ereignisse.empty());
    // Shows that the box really opened and used the responder. Had it not opened, the empty event
    // list above would prove nothing.
    EXPECT_EQ(platform::pendingResponders(), 0);

    // Without a dialog the double click opens the settings.
    QString titel;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        // Id 108 is the cancel button, so the dialog closes without changing the toolbar.
        dialog(r).click(108);
        return 0;
    });
    leiste->fenster()->simulateBackgroundDoubleClick();
    EXPECT_EQ(titel, QStringLiteral("Symbolleiste / Statusleiste"));
}

TEST_F(Symbolleiste, SettingsDialogShowsTheStateAndTakesTheChoice)
{
    sechsknoepfe();
    tstatusbar leiste4(fenster.get(), 4, QStringLiteral("x"));
    // The settings dialog has to reach the status bar through this global, since nothing passes it
    // to the toolbar.
    statusbar = &leiste4;
    leiste4.init();
    leiste->createikons(12, 0);
    // Controls: 1 popup, 2 columns, 3 label, 4 bar, 5 off, 6 status bar, 7 OK, 8 cancel.
    platform::queueResponder([&](platform::ModalRequest& r) {
        // Control ids are 100 plus the number in the list above, so 101 is the popup choice and
        // 107 is OK.
        platform::TemplateDialog& w = dialog(r);
        EXPECT_FALSE(w.isChecked(101));
        EXPECT_TRUE(w.isChecked(104));
        EXPECT_FALSE(w.isChecked(105));
        EXPECT_TRUE(w.isChecked(106));
        EXPECT_FALSE(w.isEnabled(102)) << "the columns count only for the popup";
        w.click(101);
        EXPECT_FALSE(w.isChecked(104)) << "the forms exclude each other";
        EXPECT_TRUE(w.isEnabled(102));
        w.typeText(102, QStringLiteral("2"));
        // The box was ticked because the bar had been started by init. This click unticks it, and
        // OK then switches the bar off.
        w.click(106);
        w.click(107);
        return 0;
    });
    // The call is modal: the queued responder plays the user inside it, and the checks below see
    // the result after OK.
    leiste->setikonleiste();
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_POPUP);
    EXPECT_EQ(leiste->spalten, 2);
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_TRUE(leiste->fenster()->isPopup());
    EXPECT_FALSE(leiste4.aktiv());

    // Closing the popup switches the toolbar off; the next dialog says so.
    leiste->fenster()->simulateCloseBox();
    platform::queueResponder([&](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialog(r);
        EXPECT_TRUE(w.isChecked(105));
        EXPECT_FALSE(w.isChecked(101));
        // Cancel changes nothing.
        w.click(104);
        // The bar was chosen just before, so a cancel that still took over the choice would show
        // as FORM_LEISTE below.
        w.click(108);
        return 0;
    });
    leiste->setikonleiste();
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_AUS);
    EXPECT_EQ(leiste->fenster(), nullptr);
}

TEST_F(Symbolleiste, GroupsKeepOneMemberDownAndSingleMembersToggle)
{
    for (int i = 0; i < 4; ++i)
        leiste->setikon(16, tsmarty::WM_COMMAND, 600 + i, 0);
    // The first argument is the group and the second the button number. Buttons 1 to 3 form group
    // 1, and button 4 is alone in group 2, which makes it a toggle.
    leiste->addgroup(1, 1);
    leiste->addgroup(1, 2);
    leiste->addgroup(1, 3);
    leiste->addgroup(2, 4);
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    // A click and the state of the four buttons after it. The steps build on one another, so their
    // order matters.
    struct Schritt {
        int knopf;
        bool unten[4];
    };
    const Schritt schritte[] = {
        {1, {true, false, false, false}}, // 1 goes down
        {2, {false, true, false, false}}, // 2 takes over
        {2, {false, true, false, false}}, // a down member of a larger group stays down
        {4, {false, true, false, true}},  // a group of one goes down ...
        {4, {false, true, false, false}}, // ... and up again
    };
    for (const Schritt& s : schritte) {
        w->simulateClick(s.knopf, true);
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(w->buttonInverted(k + 1), s.unten[k]) << "click " << s.knopf << " button " << k + 1;
    }
    EXPECT_TRUE(leiste->gruppenmitgliedunten(1, 2));
    // The third click changes no button state but still sends its command, so five clicks give
    // five events.
    EXPECT_EQ(client.ereignisse.size(), 5u);
}

TEST_F(Symbolleiste, SwitchedOffPicturesFollowTheButtonState)
{
    // setikon returns the new button's number, and the getters below find a button by its picture.
    // A picture that was never added gives 0.
    const int prot = leiste->setikon(12, tsmarty::WM_COMMAND, 1, 0);
    const int naechste = leiste->setikon(19, tsmarty::WM_COMMAND, 2, 0);
    EXPECT_EQ(leiste->getprotokollbuttonnr(), prot);
    EXPECT_EQ(leiste->getnaechsteseitebuttonnr(), naechste);
    EXPECT_EQ(leiste->getundobuttonnr(), 0);
    // "Nächste Seite" starts with its switched-off picture, "Protokoll" does not.
    EXPECT_FALSE(leiste->iconbtdisaktiv[prot - 1]);
    // The array counts from 0 while button numbers start at 1, hence the - 1.
    EXPECT_TRUE(leiste->iconbtdisaktiv[naechste - 1]);
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    // One sampled pixel stands for the whole picture. It has to be a place where the normal and
    // the switched-off picture differ.
    const quint32 normal = w->buttonImage(prot).pixel(10, 5);
    leiste->aktivierebutton(prot, false);
    EXPECT_FALSE(w->buttonEnabled(prot));
    EXPECT_NE(w->buttonImage(prot).pixel(10, 5), normal);
    w->simulateClick(prot, true);
    EXPECT_TRUE(client.ereignisse.empty());
    leiste->aktivierebutton(prot, true);
    EXPECT_TRUE(w->buttonEnabled(prot));
    EXPECT_EQ(w->buttonImage(prot).pixel(10, 5), normal);
}

TEST_F(Symbolleiste, TooltipsInTheChosenLanguage)
{
    Sprachdienste& d = sprachdienste();
    d.uebersetze = [](const QString& t, int s) { return QStringLiteral("%1:%2").arg(s).arg(t); };
    bool englisch = false;
    d.dialogtexteuebersetzt = [&] { return englisch; };
    sechsknoepfe();
    // The second argument is the language. Language 1 returns the built-in text without going
    // through the translator.
    EXPECT_EQ(leiste->text(1, 1), QStringLiteral("Datei laden"));
    EXPECT_EQ(leiste->text(1, 2), QStringLiteral("2:Datei laden"));
    EXPECT_EQ(leiste->text(4, 4), QStringLiteral("4:\"entzoomen\""));
    leiste->createikons(12, 0);
    EXPECT_EQ(leiste->fenster()->controlTooltip(2), QStringLiteral("Drucken"));
    englisch = true;
    // The tooltips were set when the window was made, so a change of language has to be carried
    // over to the existing window by this call.
    leiste->dochangealltooltips();
    EXPECT_EQ(leiste->fenster()->controlTooltip(2), QStringLiteral("2:Drucken"));
    // With a Russian table the active language decides.
    d.spanischoderrussisch = [] { return true; };
    // englisch is still true here, yet the tooltips come in language 4 and not in 2, so this
    // choice goes before the other.
    d.aktivesprache = [] { return 4; };
    leiste->dochangealltooltips();
    EXPECT_EQ(leiste->fenster()->controlTooltip(5), QStringLiteral("4:Zoom (-)"));
    // Replaces the text before translation, so the new word still goes through the translator.
    leiste->setnewikontext(5, QStringLiteral("Kleiner"));
    leiste->dochangealltooltips();
    EXPECT_EQ(leiste->fenster()->controlTooltip(5), QStringLiteral("4:Kleiner"));
}

TEST_F(Symbolleiste, UnknownIconsAreNotShownAndThe33rdButtonIsRefused)
{
    // A picture number without a picture still uses up a button number. The button has no text and
    // later gets no place in the window.
    EXPECT_EQ(leiste->setikon(23, tsmarty::WM_COMMAND, 1, 0), 1);
    EXPECT_TRUE(leiste->text(1, 1).isEmpty());
    for (int i = 2; i <= kMaxSmartIkons; ++i)
        EXPECT_EQ(leiste->setikon(1, tsmarty::WM_COMMAND, i, 0), i);
    // Numbers start at 1, so 0 can mean that the table is full. The refused call leaves anzikons
    // unchanged.
    EXPECT_EQ(leiste->setikon(1, tsmarty::WM_COMMAND, 99, 0), 0);
    EXPECT_EQ(leiste->anzikons, kMaxSmartIkons);
    leiste->createikons(0, 0);
    int x = 0, y = 0, b = 0, h = 0;
    EXPECT_FALSE(leiste->fenster()->buttonGeometry(1, x, y, b, h));
    ASSERT_TRUE(leiste->fenster()->buttonGeometry(2, x, y, b, h));
    // Button 2 moves to the left edge: an unshown button leaves no gap.
    EXPECT_EQ(x, 0);
}

TEST_F(Symbolleiste, SettingsLinesRoundTrip)
{
    sechsknoepfe();
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->spalten = 2;
    QStringList zeilen{QStringLiteral("davor")};
    leiste->write(zeilen);
    // write appends after what is already there: a marker line, the form (4 is the popup) and the
    // columns.
    EXPECT_EQ(zeilen, QStringList({"davor", "SMI_IKONKENNUNG01", "4", "2"}));

    tsmarty zweite(QStringLiteral("x"), fenster.get(), 3);
    // read expects the marker at this index and moves past the three lines it uses, from 1 to 4,
    // so the next reader can go on there.
    qsizetype pos = 1;
    ASSERT_TRUE(zweite.read(zeilen, pos));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(zweite.symbolleiste, tsmarty::FORM_POPUP);
    EXPECT_EQ(zweite.spalten, 2);
}

TEST_F(Symbolleiste, DamagedSettingsLinesKeepAUsableToolbar)
{
    struct Fall {
        QStringList zeilen;
        int form;
        int spalten;
    };
    // A form that is unknown or no number becomes the bar. Columns below 1 are raised to 1, while
    // a column text that is no number keeps the 3 from the constructor. Blanks around a number are
    // accepted, so " 1 " is read as FORM_AUS.
    const Fall faelle[] = {
        {{"SMI_IKONKENNUNG01", "7", "0"}, tsmarty::FORM_LEISTE, 1},
        {{"SMI_IKONKENNUNG01", "abc", "-4"}, tsmarty::FORM_LEISTE, 1},
        {{"SMI_IKONKENNUNG01", " 1 ", "x"}, tsmarty::FORM_AUS, 3},
    };
    for (const Fall& f : faelle) {
        tsmarty t(QStringLiteral("x"), fenster.get(), 3);
        qsizetype pos = 0;
        ASSERT_TRUE(t.read(f.zeilen, pos));
        EXPECT_EQ(t.symbolleiste, f.form) << f.zeilen.join('|').toStdString();
        EXPECT_EQ(t.spalten, f.spalten) << f.zeilen.join('|').toStdString();
    }
    tsmarty t(QStringLiteral("x"), fenster.get(), 3);
    qsizetype pos = 1;
    // The line at index 1 is not the marker, so nothing is read and the result is false.
    EXPECT_FALSE(t.read(QStringList({"a", "b"}), pos));
}

TEST_F(Symbolleiste, SettingsOkRemakesTheWindowAndSwitchesTheStatusBar)
{
    sechsknoepfe();
    tstatusbar leiste4(fenster.get(), 4, QStringLiteral("x"));
    statusbar = &leiste4;
    leiste4.init();
    leiste->createikons(12, 0);

    // The arguments are popup, columns, bar and status bar, as the dialog's controls give them.
    // With neither popup nor bar the toolbar is off, as in the last call of this test.
    leiste->einstellunguebernehmen(true, 2, false, false);
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_TRUE(leiste->fenster()->isPopup());
    EXPECT_EQ(leiste->fenster()->width(), 2 * 26 + 5 + 12);
    EXPECT_FALSE(leiste4.aktiv());
    EXPECT_EQ(leiste4.clientoben(), 0);

    // Columns beyond the number of buttons are cut to it.
    leiste->einstellunguebernehmen(true, 40, false, true);
    EXPECT_EQ(leiste->spalten, 6);
    EXPECT_TRUE(leiste4.aktiv());

    leiste->einstellunguebernehmen(false, 6, true, true);
    EXPECT_FALSE(leiste->fenster()->isPopup());
    // The horizontal bar is back, so the client area starts below its 28 pixels. With the popup it
    // started at 0.
    EXPECT_EQ(leiste4.clientoben(), 28);

    leiste->einstellunguebernehmen(false, 6, false, true);
    EXPECT_EQ(leiste->fenster(), nullptr);
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_AUS);
}

TEST_F(Symbolleiste, BuiltInPicturesExistAt26Pixels)
{
    for (int i = 1; i <= kEingebauteIkons; ++i) {
        const platform::ToolIcon bild = platform::ToolIcon::builtin(ikonname(i));
        ASSERT_FALSE(bild.isNull()) << ikonname(i).toStdString();
        EXPECT_EQ(bild.width(), 26);
        EXPECT_EQ(bild.height(), 26);
    }
    EXPECT_FALSE(platform::ToolIcon::builtin(QStringLiteral("SMIKONSEITEWAEHLENDIS")).isNull());
    EXPECT_FALSE(platform::ToolIcon::builtin(QStringLiteral("SMARTYSYMBOL1")).isNull());
    // An unknown name gives a null picture, which callers can test with isNull.
    EXPECT_TRUE(platform::ToolIcon::builtin(QStringLiteral("GIBTESNICHT")).isNull());
    // No two pictures of the set look the same.
    for (int i = 1; i <= kEingebauteIkons; ++i)
        for (int j = i + 1; j <= kEingebauteIkons; ++j) {
            const platform::ToolIcon a = platform::ToolIcon::builtin(ikonname(i));
            const platform::ToolIcon b = platform::ToolIcon::builtin(ikonname(j));
            // Stays true only if all 26 * 26 pixels agree; the loops stop at the first difference.
            bool gleich = true;
            for (int y = 0; y < 26 && gleich; ++y)
                for (int x = 0; x < 26 && gleich; ++x)
                    gleich = a.pixel(x, y) == b.pixel(x, y);
            EXPECT_FALSE(gleich) << ikonname(i).toStdString() << " " << ikonname(j).toStdString();
        }
}

// ---------------------------------------------------------------- status bar

class Statusleiste : public Symbolleiste
{
};

TEST_F(Statusleiste, PartsDivideTheScreenWidthByTheirWeights)
{
    platform::ScreenMetrics m = platform::screenMetrics();
    m.screenWidth = 1920;
    platform::setScreenMetrics(m);
    tstatusbar s(fenster.get(), 4, QStringLiteral("x"));
    // Parts that are not set weigh 100, so the sum is 150 + 100 + 100 + 70 = 420. The first right
    // edge is 1920 * 150 / 420 = 685.7, rounded to 686, and the second is 1920 * 250 / 420 =
    // 1142.9, rounded to 1143.
    s.setzebreite(1, 150);
    s.setzebreite(4, 70);
    s.setzebreite(11, 5); // ignored
    s.init();
    EXPECT_TRUE(s.aktiv());
    EXPECT_EQ(fenster->statusParts(), std::vector<int>({686, 1143, 1600, 1920}));
    // The fixture does not reset the metrics, so the changed width would reach later tests.
    platform::setScreenMetrics(platform::ScreenMetrics{});
}

TEST_F(Statusleiste, AtMostTenParts)
{
    tstatusbar s(fenster.get(), 12, QStringLiteral("x"));
    EXPECT_EQ(s.anzparts, 10);
    s.init();
    EXPECT_EQ(fenster->statusParts().size(), 10u);
    // Parts count from 1, so 10 is the last one left after the cut.
    s.setzetext(QStringLiteral("zehn"), 10, 1);
    EXPECT_EQ(s.holetext(10), QStringLiteral("zehn"));
}

TEST_F(Statusleiste, TextsAreTranslatedUnlessTheCallerSaysNo)
{
    sprachdienste().dialogtext = [](const QString& t) {
        return t == QStringLiteral("Datei laden") ? QStringLiteral("Load file") : t;
    };
    tstatusbar s(fenster.get(), 4, QStringLiteral("x"));
    s.init();
    // The last argument 0 asks for translation and 1 keeps the text as it is.
    s.setzetext(QStringLiteral("Datei laden"), 1, 0);
    EXPECT_EQ(s.holetext(1), QStringLiteral("Load file"));
    s.setzetext(QStringLiteral("Datei laden"), 1, 1);
    EXPECT_EQ(s.holetext(1), QStringLiteral("Datei laden"));
    // Parts outside 1..4 and texts while the bar is off are dropped.
    s.setzetext(QStringLiteral("weg"), 5, 1);
    s.setzetext(QStringLiteral("weg"), 0, 1);
    EXPECT_EQ(s.holetext(5), QString());
    EXPECT_EQ(s.holetext(0), QString());
    s.setzetext(QString(600, QLatin1Char('x')), 2, 1);
    EXPECT_EQ(s.holetext(2).size(), kMaxStatustextlaenge);
    s.deinit();
    s.setzetext(QStringLiteral("aus"), 1, 1);
    // Part 1 had a text before deinit. Neither that text nor the new one can be read while the bar
    // is off.
    EXPECT_EQ(s.holetext(1), QString());
}

TEST_F(Statusleiste, ClientWindowLiesBetweenToolbarAndStatusBar)
{
    tstatusbar s(fenster.get(), 4, QStringLiteral("x"));
    statusbar = &s;
    s.init();
    fenster->showMaximized();
    EXPECT_GT(s.gethoehe(), 0);
    ASSERT_TRUE(s.wmsize(800, 600));
    // No createikons has run in this test, so the 28 follows from the toolbar's form and not from
    // an open window.
    EXPECT_EQ(s.clientoben(), 28);
    EXPECT_EQ(s.clienthoehe(), 600 - 28 - s.gethoehe());
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    s.deinit();
    EXPECT_EQ(s.gethoehe(), 0);
    // The positions are worked out again by wmsize, so it has to follow a change of the toolbar's
    // form or of the status bar.
    s.wmsize(800, 600);
    EXPECT_EQ(s.clientoben(), 0);
    EXPECT_EQ(s.clienthoehe(), 600);
}

} // namespace

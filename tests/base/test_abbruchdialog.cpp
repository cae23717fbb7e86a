// The abort dialogs of long runs: lines in use, texts, the abort question
// with "nein" letting the run go on, the client window disabled while a box
// is open, the remembered position and the second, two-line dialog.
#include "base/abbruchdialog.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/window.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Exercises the abort boxes against a real frame window whose client area is published in the
// global hclientfenster, which the boxes disable while open. A run opens its box with starten,
// asks abbrechen now and then whether to stop, and closes it with beenden. A click on the button
// only notes the press; the question comes with the next abbrechen, so a test must queue its
// answer through frage before that call. The texts asked are collected in fragen, which shows how
// often the question came.
class Abbruchdialog : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("Test"), &rahmen, &client);
        // Points into the window owned by fenster, so it is valid only as long as that window.
        hclientfenster = &fenster->client();
        // A value left true by another test would make the box ignore its button.
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        // Cleared before the window goes, so that the global does not point to a destroyed client.
        hclientfenster = nullptr;
        fenster.reset();
    }

    /// Answers the abort question with button k (1 "ja", 2 "nein") and
    /// records its text.
    void frage(int k)
    {
        // Takes k by value because the answer is given later, inside abbrechen.
        platform::queueResponder([this, k](platform::ModalRequest& r) {
            fragen << r.title + QStringLiteral(": ") + r.text;
            return k;
        });
    }

    // Declared before fenster, which is given pointers to both handlers, so that they are
    // destroyed after it.
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> fenster;
    QStringList fragen;
};

} // namespace

TEST_F(Abbruchdialog, LinesInUseAndTheirTexts)
{
    tabbruchdialog d(QStringLiteral("DXF-Import"), QStringLiteral("x"), QStringLiteral("y"));
    EXPECT_FALSE(d.binaktiv());
    // Without an open box a text is dropped, not kept for the next starten.
    d.setzetext(QStringLiteral("nicht offen"), 1, 1);
    EXPECT_TRUE(d.holetext(1).isEmpty());

    // The request is cut to the limit of four lines: 7 gives 4.
    d.starten(7);
    ASSERT_TRUE(d.binaktiv());
    EXPECT_EQ(d.anzahltextzeilen, 4);
    EXPECT_EQ(d.maxanzahltextzeilen, 4);
    EXPECT_TRUE(d.holetext(1).isEmpty()) << "the texts of create have no effect";
    EXPECT_FALSE(hclientfenster->isEnabled());
    EXPECT_TRUE(d.gethwnd()->isVisible());
    EXPECT_EQ(d.gethwnd()->dialog().title(), QStringLiteral("DXF-Import"));
    d.setzetext(QStringLiteral("Layer 4 von 9"), 4, 1);
    EXPECT_EQ(d.holetext(4), QStringLiteral("Layer 4 von 9"));
    d.starten(1); // while open: nothing changes
    EXPECT_EQ(d.anzahltextzeilen, 4);
    d.beenden();
    EXPECT_FALSE(d.binaktiv());
    EXPECT_TRUE(hclientfenster->isEnabled());

    // The lower end: 0 gives one line in use, while the maximum stays at 2.
    d.starten(0);
    EXPECT_EQ(d.anzahltextzeilen, 1);
    EXPECT_EQ(d.maxanzahltextzeilen, 2);
    d.setzetext(QStringLiteral("drei"), 3, 1);
    d.setzetext(QStringLiteral("zwei"), 2, 1);
    EXPECT_TRUE(d.holetext(2).isEmpty()) << "line 2 is not in use";
    d.setzeabbruchbuttontext(QStringLiteral("Stopp"), 1);
    EXPECT_EQ(d.gethwnd()->dialog().text(kAbbruchKnopf), QStringLiteral("Stopp"));
    // Lays the controls out again for the single line in use, which hides control 2.
    d.dialog_elemente_neusetzen();
    EXPECT_FALSE(d.gethwnd()->isControlVisible(2));
    EXPECT_TRUE(d.gethwnd()->isControlVisible(1));
    d.beenden();
}

TEST_F(Abbruchdialog, PressAsksAndNeinLetsTheRunGoOn)
{
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    d.starten(2);
    EXPECT_FALSE(d.abbrechen()) << "nothing pressed";
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    // "nein" also takes back the press, so babbrechen is false afterwards and the button must be
    // clicked again for the next question.
    frage(2);
    EXPECT_FALSE(d.abbrechen());
    EXPECT_FALSE(d.babbrechen);
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    // Reports the press without using it up: the abbrechen that follows still finds it and asks.
    EXPECT_TRUE(d.abbrechenohnedia()) << "no question without the dialog";
    frage(1);
    EXPECT_TRUE(d.abbrechen());
    EXPECT_TRUE(d.binaktiv()) << "the caller ends the box";
    // Two entries for two answered presses; the calls without a press and abbrechenohnedia added
    // none.
    EXPECT_EQ(fragen, (QStringList{QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?"),
                                   QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?")}));
    d.beenden();
    // Closing the box drops the confirmed abort too, so the next run does not start out aborted.
    EXPECT_FALSE(d.abbrechen());
    EXPECT_FALSE(d.abbrechenohnedia());

    // While a file dialog or a builder dialog runs, the box ignores its button.
    d.starten(2);
    // The click is lost, not postponed: after the flag is false again there is still no press to
    // report.
    dateidialogaktiv = true;
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    dateidialogaktiv = false;
    EXPECT_FALSE(d.abbrechenohnedia());
    d.beenden();
}

TEST_F(Abbruchdialog, RemembersItsPositionAndChangesItsWidth)
{
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    EXPECT_FALSE(d.oldpositionvorhanden());
    d.starten(3);
    EXPECT_EQ(d.maxanzahltextzeilen, 3);
    d.setzeneueposition(123, 77);
    // Read back from the window instead of assuming 123 and 77, so the test holds even where the
    // window is placed differently.
    const platform::PixelRect vorher = d.gethwnd()->windowRect();
    // Closing is what stores the position; before the first beenden there is none to go back to.
    d.beenden();
    EXPECT_TRUE(d.oldpositionvorhanden());
    EXPECT_EQ(d.oldxpos, vorher.x);
    EXPECT_EQ(d.oldypos, vorher.y);

    d.starten(3);
    d.setzealteposition();
    EXPECT_EQ(d.gethwnd()->windowRect().x, vorher.x);
    EXPECT_EQ(d.gethwnd()->windowRect().y, vorher.y);
    const int knopfx = d.gethwnd()->dialog().rect(kAbbruchKnopf).x;
    const int breite = d.gethwnd()->windowRect().width;
    // 40 pixels less width move the centred button left by half of that, 20.
    d.setzeneuebreite(breite - 40);
    EXPECT_EQ(d.gethwnd()->windowRect().width, breite - 40);
    EXPECT_EQ(d.gethwnd()->dialog().rect(kAbbruchKnopf).x, knopfx - 20) << "the button stays centred";
    EXPECT_GE(d.getxlinkszentriert(), 20);
    EXPECT_GE(d.getyobenviertelspunkt(), 20);
    d.beenden();
}

TEST_F(Abbruchdialog, SecondDialogShowsItsTwoLines)
{
    // Unlike in the first dialog, the texts given here do appear once the box is started.
    tabbruchdialog2 d(QStringLiteral("Drucken"), QStringLiteral("Datei 1 von 3"), QStringLiteral("a.kzq"));
    d.setzefragetext(QStringLiteral("Drucken abbrechen ?"));
    d.starten();
    ASSERT_TRUE(d.binaktiv());
    EXPECT_FALSE(hclientfenster->isEnabled());
    EXPECT_EQ(d.holetext(1), QStringLiteral("Datei 1 von 3"));
    EXPECT_EQ(d.holetext(2), QStringLiteral("a.kzq"));
    EXPECT_EQ(d.gethwnd()->dialog().text(kAbbruchKnopf), QStringLiteral("&abbrechen"));
    d.setzetext(QStringLiteral("Datei 2 von 3"), 1, 1);
    // There is no third line; the call must leave the other lines as they are.
    d.setzetext(QStringLiteral("drei"), 3, 1);
    EXPECT_EQ(d.holetext(1), QStringLiteral("Datei 2 von 3"));
    // txt1 keeps the text from construction, as setzetext changes only the line shown.
    EXPECT_EQ(d.txt1, QStringLiteral("Datei 1 von 3"));
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(1);
    EXPECT_TRUE(d.abbrechen());
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Bestätigen: Drucken abbrechen ?")});
    d.beenden();
    EXPECT_TRUE(hclientfenster->isEnabled());
    // No answer is queued here: after beenden the call must return false without asking.
    EXPECT_FALSE(d.abbrechen());
}

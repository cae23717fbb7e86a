// The dialog builder while its dialog runs: pair links, radio groups,
// enable rules, switch-dependent texts, list rules, text limits, the edit
// grid's keys, Escape and the close box.
#include "dialogs/diajobu.h"
#include "dialogtest.h"
#include "platform/keys.h"

using namespace dialogtest;
using platform::TemplateDialog;

namespace
{

// An empty fixture; what laufen needs, the builder and the queue of responders, is reached through
// globals and not through the class.
class Regeln : public DialogTest
{
};

/// Runs the dialog with one responder doing `wie`; returns doit's result.
int laufen(const std::function<int(TemplateDialog&)>& wie)
{
    // The responder keeps its own copy of `wie`. What the tests' lambdas capture by reference
    // stays valid because doit runs them before laufen returns.
    platform::queueResponder([wie](platform::ModalRequest& r) { return wie(dlg(r)); });
    return mydiajobu->doit();
}

} // namespace

TEST_F(Regeln, PairLinksAndRadioGroups)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Paare"));
    // Kind 5 is a check box that starts ticked, kind 6 one that starts unticked. getbool56 reports
    // the state after the dialog with the same two numbers.
    const int a = d.add(0, 0, QStringLiteral("a"), 5);
    const int b = d.add(0, 20, QStringLiteral("b"), 6);
    const int c = d.add(0, 40, QStringLiteral("c"), 6);
    const int e = d.add(0, 60, QStringLiteral("e"), 6);
    const int r1 = d.add(0, 80, QStringLiteral("r1"), 5);
    d.add(0, 100, QStringLiteral("r2"), 6);
    d.add(0, 120, QStringLiteral("r3"), 6);
    const int r4 = d.add(0, 140, QStringLiteral("r4"), 6);
    const int ok = d.add(0, 170, QStringLiteral("OK"), 8);
    // The pair is kept opposite: a starts ticked and b not, the click on a turns that round, and
    // the click on b turns it back, so a reads true and b false at the end.
    d.verkn(a, b);
    // This link works in one direction of change: ticking c ticks e as well, but unticking c
    // leaves e ticked.
    d.invverknoder(c, e);
    // The last two arguments are the first and last member of the group, here controls 5 to 8.
    // Ticking control 6 must leave 5, 7 and 8 unticked.
    d.nureiner(1, 1, r1, r4);
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  auto an = [&](int nr) { return w.isChecked(100 + nr); };
                  w.click(100 + a);
                  EXPECT_FALSE(an(a));
                  EXPECT_TRUE(an(b));
                  w.click(100 + b);
                  EXPECT_TRUE(an(a) != an(b)) << "exactly one of the pair is checked";
                  w.click(100 + c);
                  EXPECT_TRUE(an(c));
                  EXPECT_TRUE(an(e));
                  w.click(100 + c);
                  EXPECT_FALSE(an(c));
                  EXPECT_TRUE(an(e)) << "the partner stays checked";
                  w.click(100 + r1 + 1);
                  for (int i = r1; i <= r4; ++i)
                      EXPECT_EQ(an(i), i == r1 + 1) << i;
                  w.click(100 + r1 + 1);
                  EXPECT_TRUE(an(r1 + 1)) << "clicking the checked member keeps it checked";
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_TRUE(d.getbool(a));
    EXPECT_FALSE(d.getbool(b));
    EXPECT_TRUE(d.getbool(r1 + 1));
    EXPECT_EQ(d.getbool56(r4), 6);
    EXPECT_TRUE(d.wasgeaendert());
}

TEST_F(Regeln, EnableRulesRunInOrderAndSkipSwitchesDisabledBefore)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Schalter"));
    const int s5 = d.add(0, 0, QStringLiteral("fünf"), 5);
    const int s7 = d.add(0, 20, QStringLiteral("sieben"), 5);
    const int ziel = d.add(0, 40, QStringLiteral("1.0"), 3);
    const int text = d.add(0, 60, QStringLiteral("eigen"), 1);
    const int ok = d.add(0, 90, QStringLiteral("OK"), 8);
    // Rules run in the order they were added, and a rule whose switch an earlier rule has just
    // disabled is skipped. That is why s5 to s7 comes before s7 to the edit: with s5 off, s7 is
    // disabled and the edit keeps the state it had.
    d.swapaktiv(s5, s7);
    d.swapaktiv(s7, ziel);
    // The second argument is the switch: the text reads anders while s5 is ticked and goes back to
    // its own eigen when s5 is unticked.
    d.setzeswaptext(text, s5, QStringLiteral("anders"));
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  EXPECT_EQ(w.text(100 + text), QStringLiteral("anders")) << "the switch holds at the start";
                  w.click(100 + s5); // unchecked: 7 disabled; 9 left as it was
                  EXPECT_FALSE(w.isEnabled(100 + s7));
                  EXPECT_TRUE(w.isEnabled(100 + ziel));
                  EXPECT_EQ(w.text(100 + text), QStringLiteral("eigen"));
                  // s7 is disabled at this point, so its tick is taken away directly instead of by
                  // a click. The next click on s5 then runs both rules: the first enables s7, the
                  // second finds it unticked and disables the edit.
                  w.setChecked(100 + s7, false);
                  w.click(100 + s5); // checked again: 7 enabled, 7 unchecked disables the edit
                  EXPECT_TRUE(w.isEnabled(100 + s7));
                  EXPECT_FALSE(w.isEnabled(100 + ziel));
                  EXPECT_EQ(w.text(100 + text), QStringLiteral("anders"));
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_FALSE(d.nristaktiv(ziel));
    double wert = 7.5;
    // The caller's 7.5 has to survive; reading the field anyway would give 1.0, its start text.
    d.getdoub(ziel, wert);
    EXPECT_EQ(wert, 7.5) << "a disabled edit is not read back";
    EXPECT_FALSE(d.getbool(s7));
}

TEST_F(Regeln, AnUntickedSwitchDisabledBeforeEnablesNothing)
{
    // The legend dialogs' pattern: "darstellen" enables an "automatisch"
    // box, and the box unticked enables its edit. With "darstellen" off the
    // edit stays disabled, at the start and after a click.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Legende"));
    const int zeigen = d.add(0, 0, QStringLiteral("darstellen"), 6);
    const int autom = d.add(0, 20, QStringLiteral("automatisch"), 6);
    const int breite = d.add(0, 40, QStringLiteral("45.00"), 3);
    const int ok = d.add(0, 70, QStringLiteral("OK"), 8);
    d.swapaktiv(zeigen, autom);
    d.swapaktiv(zeigen, breite);
    // A negative switch number turns the rule round: the edit is enabled while the box is
    // unticked. At the start both boxes are unticked, so without the skipping of disabled switches
    // this last rule would enable the edit that the rule before it has just disabled.
    d.swapaktiv(-autom, breite);
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  EXPECT_FALSE(w.isEnabled(100 + autom));
                  EXPECT_FALSE(w.isEnabled(100 + breite)) << "at the start";
                  w.click(100 + zeigen);
                  EXPECT_TRUE(w.isEnabled(100 + autom));
                  EXPECT_TRUE(w.isEnabled(100 + breite));
                  // Ticking the box disables the edit although the rule before enables it, because
                  // the later rule has the last word when its switch is enabled.
                  w.click(100 + autom);
                  EXPECT_FALSE(w.isEnabled(100 + breite));
                  // The box is unticked again before the first switch goes off, so that the end
                  // state is the critical one: an unticked box that is itself disabled.
                  w.click(100 + autom);
                  w.click(100 + zeigen);
                  EXPECT_FALSE(w.isEnabled(100 + breite)) << "after the click";
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
}

TEST_F(Regeln, ListRulesFollowTheSelectionUnlessASwitchRuleOwnsTheTarget)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Listen"));
    const int schalter = d.add(0, 0, QStringLiteral("s"), 5);
    // The last argument preselects entry 1, counted from 1, while the running dialog counts from
    // 0. The bar behind drei ends the last entry and does not start a fourth.
    const int liste = d.addlistbox(0, 40, QStringLiteral("eins|zwei|drei|"), 80, 60, 1);
    const int ziel = d.add(0, 120, QStringLiteral("abc"), 4);
    const int besetzt = d.add(0, 140, QStringLiteral("def"), 4);
    const int ok = d.add(0, 170, QStringLiteral("OK"), 8);
    // Entries 2 to 3, counted from 1, enable the target. selectItem with index 1 picks zwei and
    // enables it, index 0 picks eins and disables it.
    d.swapaktivlistcombo(liste, 2, 3, ziel);
    d.swapaktivlistcombo(liste, 2, 3, besetzt);
    // The same target now has a list rule and a switch rule. The ticked switch keeps it enabled
    // even when eins is selected, where the list rule alone would disable it.
    d.swapaktiv(schalter, besetzt);
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  EXPECT_EQ(w.itemCount(100 + liste), 3);
                  EXPECT_EQ(w.currentIndex(100 + liste), 0);
                  w.selectItem(100 + liste, 1);
                  EXPECT_TRUE(w.isEnabled(100 + ziel));
                  w.selectItem(100 + liste, 0);
                  EXPECT_FALSE(w.isEnabled(100 + ziel));
                  EXPECT_TRUE(w.isEnabled(100 + besetzt))
                      << "the list rule leaves a switch rule's target alone";
                  w.selectItem(100 + liste, 2);
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_EQ(d.getlistcombosel(liste), 3);
    EXPECT_EQ(d.getcombo(liste), 3);
}

TEST_F(Regeln, TextEditsAreCutToTheirLength)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Länge"));
    // The last argument, 5, is the length limit. It already applies while the dialog is open: of
    // abcdef the field shows abcde, with the caret behind the e.
    const int feld = d.addlang(0, 0, QStringLiteral("ab"), 4, 10, 5);
    const int ok = d.add(0, 40, QStringLiteral("OK"), 8);
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  w.setFocus(100 + feld);
                  w.typeText(100 + feld, QStringLiteral("abcdef"));
                  EXPECT_EQ(w.text(100 + feld), QStringLiteral("abcde"));
                  EXPECT_EQ(w.cursorPosition(100 + feld), 5);
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_EQ(d.gettxt(feld), QStringLiteral("abcde"));
}

TEST_F(Regeln, GridKeysMoveTheFocus)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Raster"));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            d.add(c * 80, r * 28, QString::number(r * 3 + c + 1), 2);
    d.add(0, 100, QStringLiteral("Zurück"), 7);
    const int weiter = d.add(80, 100, QStringLiteral("Weiter"), 9);
    // First control, last control and controls per row: the nine edits form three rows of three.
    // Down adds 3 to the number, Page Down and Page Up go to the last and first row of the column,
    // End and Home to the last and first edit of the row.
    d.defdeltaedit(1, 9, 3);
    // The grid gets a forward button but no back button, so Up from edit 3 in the first row stays
    // where it is, while Down from edit 8 in the last row ends the dialog.
    d.setzevorbutton(weiter);
    struct Fall {
        int von, taste, nach;
    };
    const Fall faelle[] = {
        {2, platform::VK_NEXT, 8},  {4, platform::VK_END, 6},  {6, platform::VK_HOME, 4},
        {8, platform::VK_PRIOR, 2}, {1, platform::VK_DOWN, 4}, {5, platform::VK_UP, 2},
        {3, platform::VK_UP, 3},    {9, platform::VK_HOME, 7},
    };
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  for (const Fall& f : faelle) {
                      w.setFocus(100 + f.von);
                      w.pressKey(100 + f.von, f.taste);
                      EXPECT_EQ(w.focusId(), 100 + f.nach) << f.von << " key " << f.taste;
                  }
                  // With Shift nothing moves.
                  w.setFocus(101);
                  w.pressKey(101, platform::VK_DOWN, true);
                  EXPECT_EQ(w.focusId(), 101);
                  // Right moves when the whole text is selected, Left does not.
                  w.setFocus(102);
                  // The text is the single digit 2, so selecting one character from 0 selects all
                  // of it. The selection is set again before Right, so that both keys start from
                  // the same state.
                  w.setSelection(102, 0, 1);
                  w.pressKey(102, platform::VK_LEFT);
                  EXPECT_EQ(w.focusId(), 102);
                  w.setSelection(102, 0, 1);
                  w.pressKey(102, platform::VK_RIGHT);
                  EXPECT_EQ(w.focusId(), 103);
                  EXPECT_EQ(w.selectionLength(103), 1) << "the target's text is selected";
                  // Down in the last row sends the command of the forward button.
                  w.setFocus(108);
                  w.pressKey(108, platform::VK_DOWN);
                  EXPECT_TRUE(w.isEnded());
                  return 0;
              }),
              weiter);
}

TEST_F(Regeln, EscapeAndTheCloseBox)
{
    tdiajobu& d = *mydiajobu;
    // Without a cancel button Escape gives 1.
    d.init(nullptr, QStringLiteral("Ohne"));
    // The label takes number 1 and OK number 2, so the 1 that Escape gives cannot be mistaken for
    // OK.
    d.add(0, 0, QStringLiteral("Nur ein Text"), 1);
    d.add(0, 30, QStringLiteral("OK"), 8);
    EXPECT_EQ(laufen([](TemplateDialog& w) {
                  w.pressEscape();
                  return 0;
              }),
              1);
    EXPECT_TRUE(d.keincancelbutton);

    // With two cancel buttons the first one answers.
    d.init(nullptr, QStringLiteral("Mit"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    const int ab1 = d.add(0, 30, QStringLiteral("Abbruch"), 7);
    d.add(80, 30, QStringLiteral("Nein"), 7);
    EXPECT_EQ(laufen([](TemplateDialog& w) {
                  w.pressEscape();
                  return 0;
              }),
              ab1);
    EXPECT_FALSE(d.keincancelbutton);

    // Without a close box Escape does nothing.
    d.init(nullptr, QStringLiteral("Zu"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
    // Called after init, which starts a new description and would give the dialog its close box
    // back.
    d.setnoclosebutton();
    EXPECT_EQ(laufen([](TemplateDialog& w) {
                  EXPECT_FALSE(w.hasCloseBox());
                  w.pressEscape();
                  EXPECT_FALSE(w.isEnded());
                  return 1; // the first (and only) closing button
              }),
              ok);
}

// A dialog whose lists were never touched, closed with Escape or its close
// box: the lists report the entries they show, as after OK, whether the
// dialog has a cancel button or not.
TEST_F(Regeln, TheCloseBoxLeavesTheListsWithTheEntriesShown)
{
    tdiajobu& d = *mydiajobu;
    for (const bool mitabbruch : {false, true}) {
        SCOPED_TRACE(mitabbruch ? "with a cancel button" : "without a cancel button");
        d.init(nullptr, QStringLiteral("Listen"));
        // The last two arguments that matter here are the numbers in front of the final 1: entry 3
        // of the drop-down list and entry 2 of the list box are preselected, and both must come
        // back unchanged.
        const int klappe = d.addcombo(0, 0, QStringLiteral("eins|zwei|drei|"), 100, 80, 3, 1);
        const int liste = d.addlistbox(0, 100, QStringLiteral("a|b|c|d|"), 100, 80, 2, 1);
        d.add(0, 200, QStringLiteral("OK"), 8);
        if (mitabbruch)
            d.add(80, 200, QStringLiteral("Abbruch"), 7);
        // The result is not compared because it depends on the case: 1 without a cancel button,
        // and the number of that button with one.
        laufen([](TemplateDialog& w) {
            w.pressEscape();
            return 0;
        });
        EXPECT_EQ(d.keincancelbutton, !mitabbruch);
        EXPECT_EQ(d.getlistcombosel(klappe), 3);
        EXPECT_EQ(d.getlistcombosel(liste), 2);
    }
}

TEST_F(Regeln, RightClicksMessageButtonsAndTheHook)
{
    // Overrides the hook so that its calls can be counted. The test runs this object itself, which
    // is why it calls doit directly and not through laufen, which uses the global builder.
    struct Eigen : tdiajobu {
        int aufrufe = 0;
        void dosomething() override { ++aufrufe; }
    } d;
    d.init(nullptr, QStringLiteral("Knöpfe"));
    const int info = d.addinfomessage(0, 0, QStringLiteral("Info"), QStringLiteral("Das ist|so."));
    const int haken = d.add(80, 0, QStringLiteral("Tun"), 60);
    const int ab = d.add(0, 40, QStringLiteral("Schließen"), 7);
    // Makes a right click on the dialog act like a press of this button. Kind 60 calls the hook
    // and leaves the dialog open, so the click and the right click together give two calls.
    d.setzeparam(haken);
    d.addtooltiptxt(haken, QStringLiteral("Tut etwas"));
    std::vector<Meldung> meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        EXPECT_EQ(w.toolTip(100 + haken), QStringLiteral("Tut etwas"));
        w.click(100 + info);
        EXPECT_FALSE(w.isEnded());
        w.click(100 + haken);
        w.rightClick();
        w.click(100 + ab);
        return 0;
    });
    meldungerwarten(meldungen);
    EXPECT_EQ(d.doit(), ab);
    EXPECT_EQ(d.aufrufe, 2);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Das ist|so."));
}

TEST_F(Regeln, EachMessageButtonShowsItsOwnKindOfMessage)
{
    // The three message buttons are added by one routine; each must keep
    // its own kind, so that its message box gets the caption of that kind.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Meldungen"));
    const int info = d.addinfomessage(0, 0, QStringLiteral("I"), QStringLiteral("eins"));
    const int fehler = d.adderrormessage(40, 0, QStringLiteral("F"), QStringLiteral("zwei"));
    const int warnung = d.addwarningmessage(80, 0, QStringLiteral("W"), QStringLiteral("drei"));
    const int ab = d.add(0, 40, QStringLiteral("Schließen"), 7);
    // The routines store the kinds 50, 51 and 52. These checks find a mixed-up kind before the
    // dialog runs, the captions below find it in the message boxes.
    EXPECT_EQ(d.control(info).art, 50);
    EXPECT_EQ(d.control(fehler).art, 51);
    EXPECT_EQ(d.control(warnung).art, 52);
    std::vector<Meldung> meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        for (int nr : {info, fehler, warnung})
            w.click(100 + nr);
        w.click(100 + ab);
        return 0;
    });
    for (int i = 0; i < 3; ++i)
        meldungerwarten(meldungen);
    EXPECT_EQ(d.doit(), ab);
    ASSERT_EQ(meldungen.size(), 3u);
    const std::pair<QString, QString> erwartet[] = {{QStringLiteral("Information"), QStringLiteral("eins")},
                                                    {QStringLiteral("Fehler"), QStringLiteral("zwei")},
                                                    {QStringLiteral("Warnung"), QStringLiteral("drei")}};
    // The buttons were clicked in the order they were added, so message i belongs to entry i of
    // the table.
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(meldungen[i].titel, erwartet[i].first) << i;
        EXPECT_EQ(meldungen[i].text, erwartet[i].second) << i;
    }
}

TEST_F(Regeln, AnOrLinkClearsItsPartnerBothWays)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Oder"));
    const int a = d.add(0, 0, QStringLiteral("a"), 5);
    const int b = d.add(0, 20, QStringLiteral("b"), 6);
    const int ok = d.add(0, 50, QStringLiteral("OK"), 8);
    // At most one of the two is ticked. Unlike the pair made by verkn, both may be off: unticking
    // b does not tick a.
    d.verknoder(a, b);
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  w.click(100 + b);
                  EXPECT_TRUE(w.isChecked(100 + b));
                  EXPECT_FALSE(w.isChecked(100 + a)) << "checking b clears a";
                  w.click(100 + b);
                  EXPECT_FALSE(w.isChecked(100 + a)) << "clearing b leaves a as it is";
                  w.click(100 + a);
                  // Before this click a is ticked and b is not, so ticking b has to clear a; the
                  // next click on a then clears b. The values read back after OK are those of that
                  // last click.
                  w.click(100 + b);
                  EXPECT_FALSE(w.isChecked(100 + a)) << "the link holds from either side";
                  w.click(100 + a);
                  EXPECT_FALSE(w.isChecked(100 + b));
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_TRUE(d.getbool(a));
    EXPECT_FALSE(d.getbool(b));
}

TEST_F(Regeln, ColourSwatchesAndRequestTexts)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Farbe"));
    d.add(0, 0, QStringLiteral("Wählen Sie"), 1);
    // One call adds two controls, the painted swatch of kind 10 and right behind it the button
    // whose number is returned, so the swatch is knopf - 1. The button stands two character widths
    // past the four of XXXX, (4 + 2) * 8 = 48, and 7 units below the given 40.
    const int knopf = d.addfarbbutton(0, 40, QStringLiteral("&Ändern"), 9, QStringLiteral("XXXX"), 255, 0, 0);
    EXPECT_EQ(d.control(knopf - 1).art, 10);
    EXPECT_EQ(d.control(knopf).x, (4 + 2) * 8);
    EXPECT_EQ(d.control(knopf).y, 47);
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Farbe"));
        EXPECT_EQ(r.text, QStringLiteral("Wählen Sie"));
        // A modal request is described from the dialog: its title, the text of its label and the
        // captions of its closing buttons without the ampersand that marks the shortcut key.
        EXPECT_EQ(r.buttons, QStringList{QStringLiteral("Ändern")});
        const platform::PixelRect feld = dlg(r).paintedRect(100 + knopf - 1);
        // The colour fills four characters of 8 pixels less 4, which is 28 wide, and 24 less 4,
        // which is 20 high.
        EXPECT_EQ(feld.width, 4 * 8 - 4);
        EXPECT_EQ(feld.height, 24 - 4);
        return 1;
    });
    EXPECT_EQ(d.doit(), knopf);
    EXPECT_FALSE(d.wasgeaendert());
}

TEST_F(Regeln, PaintingMayBeHeldBackWhileTheDialogIsOpen)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Malen"));
    d.add(0, 0, QStringLiteral("x"), 8);
    d.darfwmpaint(false);
    platform::queueResponder([](platform::ModalRequest&) {
        EXPECT_TRUE(dateidialogaktiv);
        EXPECT_TRUE(mydiajobu->binaktiv());
        return 1;
    });
    d.doit();
    EXPECT_FALSE(dateidialogaktiv);
    EXPECT_FALSE(d.binaktiv());
    // Must be set back here, because init keeps this setting and the next dialog on the shared
    // builder would hold the painting back too.
    d.darfwmpaint(true);
}

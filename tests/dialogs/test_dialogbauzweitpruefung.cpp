// The dialog builder seen from the user's side once more: lists that start
// on a sensible entry, what counts as a change, texts that follow a switch,
// the edit grid cut to the controls that exist, password and plain text
// edits that refuse too many characters, pictures, separator lines and
// tooltips, and the window-only helpers a derived dialog uses.
#include "dialogs/diajobu.h"
#include "dialogtest.h"
#include "platform/canvas.h"
#include "platform/keys.h"

using namespace dialogtest;
using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

// The fixture adds nothing to DialogTest. It only gives the list tests a group name of their own,
// and the four empty classes after it do the same for the other groups.
class DialogBauZweitListen : public DialogTest
{
};
class DialogBauZweitTexte : public DialogTest
{
};
class DialogBauZweitRaster : public DialogTest
{
};
class DialogBauZweitBeschreibung : public DialogTest
{
};
class DialogBauZweitFenster : public DialogTest
{
};

/// Runs the main builder's dialog with one responder doing `wie`.
int zeigen(const std::function<int(TemplateDialog&)>& wie)
{
    // The responder plays the user and has to be queued before doit, which runs the dialog to its
    // end before it returns. The lambda keeps its own copy of `wie`. What `wie` captures by
    // reference stays valid because the calling test is still waiting in doit. The result is
    // doit's, not the responder's: most tests return 0 from the responder and still expect the
    // number of the clicked button.
    platform::queueResponder([wie](platform::ModalRequest& r) { return wie(dlg(r)); });
    return mydiajobu->doit();
}

// Finds a control of a finished template by its window id, which is the builder's control number
// plus 100. The pointer refers into `t.controls`, so the template has to outlive it. An id that is
// not in the template gives nullptr.
const platform::DialogControl* suche(const platform::DialogTemplate& t, int id)
{
    for (const platform::DialogControl& c : t.controls)
        if (c.id == id)
            return &c;
    return nullptr;
}

} // namespace

// ---------------------------------------------------------------------------
// Lists and drop-down lists

TEST_F(DialogBauZweitListen, ThePreselectionStaysWithinTheEntriesAndTheUserSeesIt)
{
    // A preselection of 0 starts on the first entry, one beyond the end on
    // the last; a list without preselection shows nothing selected; an
    // editable combo starts with the text of its preselected entry; a rest
    // after the last "|" is not an entry.
    tdiajobu& d = *mydiajobu;
    // init opens a new description, and numbering starts again at 1. The add calls hand out the
    // numbers in order, so the first control is 1 and its window id 101.
    d.init(nullptr, QStringLiteral("Auswahl"));
    const int null = d.addlistbox(0, 0, QStringLiteral("Sand|Kies|Ton|"), 100, 60, 0);
    // Preselections count from 1 while the window's indexes count from 0. With three entries a 9
    // is cut to entry 3, which the window reports as index 2.
    const int zuviel = d.addcombo(0, 80, QStringLiteral("eins|zwei|drei|"), 100, 60, 9);
    // The trailing 2 does not preselect anything here: the window reports index -1 although the
    // list has three entries.
    const int ohne = d.addlistbox_ohne(120, 0, QStringLiteral("a|b|c|"), 80, 60, 2);
    const int zahl = d.addcomboedit(120, 80, QStringLiteral("10|20|30|"), 80, 60, 2, 2);
    // Each entry needs its closing "|". Here "x" and "y" are entries 0 and 1, and "Rest" is
    // dropped because nothing closes it.
    const int rest = d.addcombo(0, 160, QStringLiteral("x|y|Rest"), 100, 60, 1);
    const int leer = d.addcombo(120, 160, QString(), 100, 60, 3);
    const int ok = d.add(0, 240, QStringLiteral("OK"), 8);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  EXPECT_EQ(w.currentIndex(100 + null), 0);
                  EXPECT_EQ(w.currentIndex(100 + zuviel), 2);
                  EXPECT_EQ(w.currentIndex(100 + ohne), -1) << "nothing is selected at the start";
                  EXPECT_EQ(w.itemCount(100 + ohne), 3);
                  EXPECT_EQ(w.text(100 + zahl), QStringLiteral("20"));
                  EXPECT_EQ(w.itemCount(100 + rest), 2);
                  EXPECT_EQ(w.itemText(100 + rest, 1), QStringLiteral("y"));
                  EXPECT_EQ(w.itemCount(100 + leer), 0);
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    // After the run the builder counts entries from 1 again: index 0 reads as 1, index 2 as 3, and
    // the window's -1 as 0. A result of 0 therefore means no choice, not the first entry.
    EXPECT_EQ(d.getlistcombosel(null), 1);
    EXPECT_EQ(d.getlistcombosel(zuviel), 3);
    EXPECT_EQ(d.getlistcombosel(ohne), 0) << "no entry was chosen";
}

TEST_F(DialogBauZweitListen, ChangedFollowsListsAndCheckBoxesButNotEditableCombos)
{
    // One case is a user action together with the answer wasgeaendert has to give afterwards. The
    // four numbers passed to `tun` are control numbers without the 100.
    struct Fall {
        const char* was;
        std::function<void(TemplateDialog&, int liste, int klappe, int combo, int haken)> tun;
        bool geaendert;
    };
    // The cases show that the state at the end is compared with the state at the start, rather
    // than clicks being counted: a list set back to its old entry and a box clicked twice count as
    // unchanged. Text typed into the editable combo does not count at all.
    const Fall faelle[] = {
        {"nothing touched", [](TemplateDialog&, int, int, int, int) {}, false},
        {"another list entry",
         [](TemplateDialog& w, int liste, int, int, int) { w.selectItem(100 + liste, 2); }, true},
        {"list entry chosen and chosen back",
         [](TemplateDialog& w, int liste, int, int, int) {
             // The list is preselected with 2, which is index 1. Selecting index 2 and then index
             // 1 therefore ends where it began.
             w.selectItem(100 + liste, 2);
             w.selectItem(100 + liste, 1);
         },
         false},
        {"another drop-down entry",
         [](TemplateDialog& w, int, int klappe, int, int) { w.selectItem(100 + klappe, 0); }, true},
        {"a new number typed into the editable combo",
         [](TemplateDialog& w, int, int, int combo, int) {
             w.setFocus(100 + combo);
             w.setText(100 + combo, QStringLiteral("77"));
         },
         false},
        {"check box clicked twice",
         [](TemplateDialog& w, int, int, int, int haken) {
             w.click(100 + haken);
             w.click(100 + haken);
         },
         false},
        {"check box clicked once",
         [](TemplateDialog& w, int, int, int, int haken) { w.click(100 + haken); }, true},
    };
    tdiajobu& d = *mydiajobu;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Every case describes the dialog afresh, so no choice or change mark of the previous case
        // can reach the next one.
        d.init(nullptr, QStringLiteral("Geändert"));
        const int liste = d.addlistbox(0, 0, QStringLiteral("a|b|c|"), 80, 60, 2);
        const int klappe = d.addcombo(100, 0, QStringLiteral("x|y|"), 80, 60, 2);
        const int combo = d.addcomboedit(0, 80, QStringLiteral("5|6|"), 80, 60, 2, 1);
        // The last argument of add is the kind of control: 6 is a switch that starts unchecked, 5
        // one that starts checked, and 8 the OK button.
        const int haken = d.add(100, 80, QStringLiteral("Raster"), 6);
        const int ok = d.add(0, 120, QStringLiteral("OK"), 8);
        EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                      f.tun(w, liste, klappe, combo, haken);
                      w.click(100 + ok);
                      return 0;
                  }),
                  ok);
        // This has to be asked before the next case calls init, while the builder still holds the
        // result of this run.
        EXPECT_EQ(d.wasgeaendert(), f.geaendert);
    }
}

TEST_F(DialogBauZweitListen, ListRulesWithInvertedEmptyAndMissingLists)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Regeln"));
    const int liste = d.addlistbox_ohne(0, 0, QStringLiteral("a|b|c|d|"), 80, 80, 1);
    const int umgekehrt = d.add(120, 0, QStringLiteral("1    "), 2);
    const int leer = d.add(120, 28, QStringLiteral("2    "), 2);
    const int ohne = d.add(120, 56, QStringLiteral("3    "), 2);
    const int erster = d.add(120, 84, QStringLiteral("4    "), 2);
    const int ok = d.add(0, 120, QStringLiteral("OK"), 8);
    d.swapaktivlistcombo(-liste, 2, 3, umgekehrt); // enabled whatever is chosen
    d.swapaktivlistcombo(liste, 3, 2, leer);       // an empty range disables
    d.swapaktivlistcombo(0, 1, 4, ohne);           // no list: never applied
    // The range 1 to 1 counts from 1, so the field is enabled only while the first entry, index 0
    // in the window, is chosen.
    d.swapaktivlistcombo(liste, 1, 1, erster);
    struct Schritt {
        int eintrag; // 0-based
        bool umgekehrt, leer, ohne, erster;
    };
    // The order of the steps matters. Index 0 comes third, after `erster` has been disabled, so
    // the rule must also enable a field again. Index 3 comes last, so the run ends with entry 4
    // chosen and `erster` disabled, which the checks after the run rely on.
    const Schritt schritte[] = {
        {1, true, false, true, false},
        {2, true, false, true, false},
        {0, true, false, true, true},
        {3, true, false, true, false},
    };
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  for (const Schritt& s : schritte) {
                      w.selectItem(100 + liste, s.eintrag);
                      EXPECT_EQ(w.isEnabled(100 + umgekehrt), s.umgekehrt) << s.eintrag;
                      EXPECT_EQ(w.isEnabled(100 + leer), s.leer) << s.eintrag;
                      EXPECT_EQ(w.isEnabled(100 + ohne), s.ohne) << s.eintrag;
                      EXPECT_EQ(w.isEnabled(100 + erster), s.erster) << s.eintrag;
                  }
                  // The edit starts with "1" and blanks. That getint later gives 17 and not 117
                  // shows that the typed text replaces the old one.
                  w.typeText(100 + umgekehrt, QStringLiteral("17"));
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_EQ(d.getlistcombosel(liste), 4);
    EXPECT_FALSE(d.nristaktiv(leer));
    EXPECT_FALSE(d.nristaktiv(erster));
    // The -1 is a mark that no field contains. getint writes only for an enabled field, so the
    // mark is overwritten by 17 for `umgekehrt` and survives for `erster`. It is set again in
    // between, because otherwise the 17 would still be there.
    int wert = -1;
    d.getint(umgekehrt, wert);
    EXPECT_EQ(wert, 17);
    wert = -1;
    d.getint(erster, wert);
    EXPECT_EQ(wert, -1) << "the disabled field is not read back";
}

TEST_F(DialogBauZweitListen, SmallScreensScaleListsAndPicturesButNotFrames)
{
    platform::ScreenMetrics m;
    m.fullScreenClientHeight = 300;
    // The metrics must be set before bildschirmlesen, which takes them into the builder, and both
    // before the add calls, which already store scaled positions: x 100 becomes 75.
    platform::setScreenMetrics(m);
    tdiajobu& d = *mydiajobu;
    d.bildschirmlesen();
    d.init(nullptr, QStringLiteral("Klein"));
    const int klappe = d.addcombo(100, 200, QStringLiteral("a|"), 80, 60, 1);
    const int combo = d.addcomboedit(100, 200, QStringLiteral("1|"), 80, 60, 2, 1);
    const int liste = d.addlistbox_ohne(100, 200, QStringLiteral("a|"), 80, 60, 1);
    const int bild = d.addbitmap(100, 200, nullptr);
    d.addumrahmung(100, 200, 10, 300, QStringLiteral("Rahmen"));
    d.addhoristrich(100, 200, 10);
    for (int nr : {klappe, combo, liste, bild}) {
        EXPECT_EQ(d.control(nr).x, 75) << nr;
        EXPECT_EQ(d.control(nr).y, 150) << nr << ": 150.5 goes to the even neighbour";
    }
    EXPECT_EQ(d.control(klappe).y1, 124);
    // Only the position is scaled. The width of 80 is added to the scaled x unchanged.
    EXPECT_EQ(d.control(klappe).x2, 75 + 80);
    // Frames keep the full coordinates: 100 - 17 = 83, 200 - 44 = 156 and 300 + 10 = 310. These
    // are the same offsets SeparatorLinesAndFrames finds on a normal screen. The separator line
    // likewise starts 4 above its y, at 196.
    EXPECT_EQ(d.rahmen(1).xl, 83);
    EXPECT_EQ(d.rahmen(1).yo, 156);
    EXPECT_EQ(d.rahmen(1).yu, 310);
    EXPECT_EQ(d.rahmen(2).yo, 196);
    basiseinheiten(8, 16);
    d.bildschirmlesen();
}

// ---------------------------------------------------------------------------
// Texts that follow a switch

TEST_F(DialogBauZweitTexte, AnUncheckedSwitchShowsTheOtherText)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Texte"));
    const int schalter = d.add(0, 0, QStringLiteral("Tiefe statt Höhe"), 6);
    const int einheit = d.add(0, 28, QStringLiteral("m NN"), 1);
    const int ohne = d.add(0, 56, QStringLiteral("bleibt"), 1);
    const int ok = d.add(0, 90, QStringLiteral("OK"), 8);
    const QString lang = QStringLiteral("m unter Geländeoberkante");
    // The minus sign turns the rule round: the long text is shown while the switch is off. As the
    // switch starts off, the long text is there from the beginning, one click brings back "m NN",
    // and a second click the long text again.
    d.setzeswaptext(einheit, -schalter, lang);
    d.setzeswaptext(0, schalter, QStringLiteral("nie"));   // no control: ignored
    d.setzeswaptext(ohne, 0, QStringLiteral("nie"));       // no switch: ignored
    // An ignored rule must leave no trace in the description either, so the stored exchange text
    // is checked as well as the window.
    EXPECT_TRUE(d.control(ohne).swaptxt.isEmpty());
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  EXPECT_EQ(w.text(100 + einheit), lang) << "the switch is unchecked at the start";
                  w.click(100 + schalter);
                  EXPECT_EQ(w.text(100 + einheit), QStringLiteral("m NN"));
                  w.click(100 + schalter);
                  EXPECT_EQ(w.text(100 + einheit), lang);
                  EXPECT_EQ(w.text(100 + ohne), QStringLiteral("bleibt"));
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_EQ(d.control(einheit).stri, QStringLiteral("m NN")) << "the shown text is not the control's text";
    EXPECT_FALSE(d.getbool(schalter));
}

TEST_F(DialogBauZweitTexte, ARadioGroupFilledPieceByPieceAndTheSixthGroup)
{
    // Group 3 gets its members in two calls, with a label between them that
    // is no member; group 6 is the last one there is and stays apart.
    tdiajobu& d = *mydiajobu;
    int a = 0, b = 0, text = 0, c = 0, x = 0, y = 0, ok = 0;
    // The dialog is described twice, once for the template and once for the run. The controls are
    // added in the same order both times, so the numbers in the outer variables stay the same.
    auto beschreiben = [&] {
        d.init(nullptr, QStringLiteral("Gruppen"));
        a = d.add(0, 0, QStringLiteral("Sand"), 5);
        b = d.add(0, 20, QStringLiteral("Kies"), 6);
        text = d.add(0, 40, QStringLiteral("oder"), 1);
        c = d.add(0, 60, QStringLiteral("Ton"), 6);
        x = d.add(100, 0, QStringLiteral("links"), 5);
        y = d.add(100, 20, QStringLiteral("rechts"), 6);
        ok = d.add(0, 100, QStringLiteral("OK"), 8);
        // The arguments are the group, the place of the first member, and the first and last
        // control number. Sand and Kies take places 1 and 2 of group 3. The label has the number
        // between Kies and Ton, so one call from `a` to `c` would span it, and Ton is put on place
        // 3 by a call of its own.
        d.nureiner(3, 1, a, b);
        d.nureiner(3, 3, c, c);
        d.nureiner(6, 1, x, y);
    };
    beschreiben();
    EXPECT_EQ(d.radioplatz(3, 3), c);
    const platform::DialogTemplate t = d.entwurf(false);
    // The members were added as kinds 5 and 6, like check boxes. It is nureiner that makes them
    // radio buttons in the template.
    for (int nr : {a, b, c, x, y})
        EXPECT_EQ(suche(t, 100 + nr)->type, DialogControlType::RadioButton) << nr;
    EXPECT_EQ(suche(t, 100 + text)->type, DialogControlType::Text);
    beschreiben();
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  // Sand and links start checked. Each click may clear only the old choice in its
                  // own group: Ton clears Sand, rechts clears links and leaves Ton, and Kies
                  // clears Ton. The run ends with Kies and rechts checked.
                  w.click(100 + c);
                  EXPECT_FALSE(w.isChecked(100 + a));
                  EXPECT_FALSE(w.isChecked(100 + b));
                  EXPECT_TRUE(w.isChecked(100 + c));
                  EXPECT_TRUE(w.isChecked(100 + x)) << "the other group is left alone";
                  w.click(100 + y);
                  EXPECT_FALSE(w.isChecked(100 + x));
                  EXPECT_TRUE(w.isChecked(100 + c));
                  w.click(100 + b);
                  EXPECT_FALSE(w.isChecked(100 + c));
                  EXPECT_EQ(w.text(100 + text), QStringLiteral("oder"));
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    // getbool56 answers with the kind numbers of add: 5 for checked and 6 for unchecked.
    EXPECT_EQ(d.getbool56(a), 6);
    EXPECT_EQ(d.getbool56(b), 5);
    EXPECT_EQ(d.getbool56(c), 6);
    EXPECT_EQ(d.getbool56(y), 5);
    EXPECT_TRUE(d.wasgeaendert());
}

// ---------------------------------------------------------------------------
// The edit grid

TEST_F(DialogBauZweitRaster, AGridNamedBeyondTheControlsIsCutToThem)
{
    // Nine edits in three columns and a forward button; the grid is named
    // from 0 to 50, so it really runs from the first to the last control.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Raster"));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            d.add(c * 80, r * 28, QString::number(r * 3 + c + 1), 2);
    const int weiter = d.add(0, 110, QStringLiteral("Weiter"), 9);
    // With three columns and numbers given row by row, the edits are 1 to 3, 4 to 6 and 7 to 9,
    // each showing its own number as text, and the button is 10. Up and Down therefore move by 3,
    // and Home and End stay within a row.
    d.defdeltaedit(0, 50, 3);
    d.setzevorbutton(weiter);
    struct Fall {
        int von, taste, nach;
    };
    // Page Up and Page Down go to the top and bottom of the column: 8 leads to 2, and 2 to 8. Down
    // from 7 aims at 7 + 3 = 10, the button. It exists but is no edit, so the focus stays and the
    // dialog remains open.
    const Fall faelle[] = {
        {3, platform::VK_HOME, 1}, // the row starts at the first control
        {1, platform::VK_END, 3},  {8, platform::VK_PRIOR, 2}, {2, platform::VK_NEXT, 8},
        {7, platform::VK_DOWN, 7}, // below 7 stands the button, which is no edit
        {4, platform::VK_UP, 1},
    };
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  for (const Fall& f : faelle) {
                      w.setFocus(100 + f.von);
                      w.pressKey(100 + f.von, f.taste);
                      EXPECT_EQ(w.focusId(), 100 + f.nach) << f.von << " key " << f.taste;
                      EXPECT_FALSE(w.isEnded());
                  }
                  // Down in the last row sends the forward button's command.
                  w.setFocus(108);
                  // Down from edit 8 aims at 11, beyond the last control, 10. That is the
                  // difference from edit 7, whose target exists. This press ends the dialog, so it
                  // has to come after all the moves in the table.
                  w.pressKey(108, platform::VK_DOWN);
                  EXPECT_TRUE(w.isEnded());
                  return 0;
              }),
              weiter);
}

TEST_F(DialogBauZweitRaster, LeftAndRightFollowTheCaret)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Zeile"));
    const int a = d.add(0, 0, QStringLiteral("12"), 2);
    const int b = d.add(80, 0, QStringLiteral("34"), 2);
    const int c = d.add(160, 0, QString(), 4);
    const int ok = d.add(0, 40, QStringLiteral("OK"), 8);
    // Three controls in three columns make a single row, so `a` and `c` are the left and right
    // neighbours of `b`.
    d.defdeltaedit(a, c, 3);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  // Caret in the middle: neither key leaves the edit.
                  w.setFocus(100 + b);
                  w.setSelection(100 + b, 1, 0);
                  w.pressKey(100 + b, platform::VK_LEFT);
                  EXPECT_EQ(w.focusId(), 100 + b);
                  // The caret is put back between the two digits, because Left may have moved it
                  // to the start and Right should be tried from the middle too.
                  w.setSelection(100 + b, 1, 0);
                  w.pressKey(100 + b, platform::VK_RIGHT);
                  EXPECT_EQ(w.focusId(), 100 + b);
                  // Caret at the start: Left goes back, the whole text selected.
                  w.setSelection(100 + b, 0, 0);
                  w.pressKey(100 + b, platform::VK_LEFT);
                  EXPECT_EQ(w.focusId(), 100 + a);
                  EXPECT_EQ(w.selectionStart(100 + a), 0);
                  // A length of 2 from position 0 covers all of "12", so typing straight away
                  // would replace it.
                  EXPECT_EQ(w.selectionLength(100 + a), 2);
                  // Caret at the end: Right goes on, also into an empty edit.
                  w.setFocus(100 + b);
                  w.setSelection(100 + b, 2, 0);
                  w.pressKey(100 + b, platform::VK_RIGHT);
                  EXPECT_EQ(w.focusId(), 100 + c);
                  // The last edit of the grid has no right neighbour.
                  w.pressKey(100 + c, platform::VK_RIGHT);
                  // In an empty edit the caret stands at the start and the end at once, so Right
                  // would be free to leave. The focus stays only because the grid ends here.
                  EXPECT_EQ(w.focusId(), 100 + c);
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
}

// ---------------------------------------------------------------------------
// Edits that refuse too many characters

TEST_F(DialogBauZweitBeschreibung, TypedTextIsCutToWhatTheEditTakes)
{
    // A password edit takes as many characters as its initial text, a text
    // edit added plainly twice as many, one with a width the given most.
    struct Fall {
        const char* was;
        int art;
        QString anfang;
        int laenge; // 0: plain add
        QString getippt, bleibt;
    };
    // The limits are 4 for the password, from its four blanks, 2 x 3 = 6 for "abc", and the given
    // 7 for the last edit. The typed texts are all longer, so the cut always shows.
    const Fall faelle[] = {
        {"password", 99, QStringLiteral("    "), 0, QStringLiteral("geheim1"), QStringLiteral("gehe")},
        {"text", 4, QStringLiteral("abc"), 0, QStringLiteral("abcdefghij"), QStringLiteral("abcdef")},
        {"text with a width", 4, QString(), 7, QStringLiteral("Bohrung 12"), QStringLiteral("Bohrung")},
    };
    tdiajobu& d = *mydiajobu;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        d.init(nullptr, QStringLiteral("Länge"));
        const int feld = f.laenge > 0 ? d.addlang(0, 0, f.anfang, f.art, 10, f.laenge)
                                      : d.add(0, 0, f.anfang, f.art);
        const int ok = d.add(0, 40, QStringLiteral("OK"), 8);
        EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                      w.setFocus(100 + feld);
                      w.typeText(100 + feld, f.getippt);
                      // In the window only the length is compared. The characters themselves are
                      // checked through gettxt after the run.
                      EXPECT_EQ(w.text(100 + feld).size(), f.bleibt.size());
                      EXPECT_EQ(w.cursorPosition(100 + feld), int(f.bleibt.size())) << "the caret stands at the end";
                      EXPECT_EQ(w.isPassword(100 + feld), f.art == 99);
                      w.click(100 + ok);
                      return 0;
                  }),
                  ok);
        EXPECT_EQ(d.gettxt(feld), f.bleibt);
    }
}

// ---------------------------------------------------------------------------
// Pictures, separator lines, tooltips and extra width

TEST_F(DialogBauZweitBeschreibung, APictureTakesRoomBelowItsAnchorAndIsShown)
{
    platform::Canvas bild;
    bild.resize(20, 10);
    bild.clear(0x00FF00);
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Ohne Bild"));
    // This is the comparison case: without a picture the control shrinks to its anchor, so right
    // edge and lower edge are just 40 and 30.
    const int ohne = d.addbitmap(40, 30, nullptr);
    EXPECT_EQ(d.control(ohne).art, 11);
    EXPECT_EQ(d.control(ohne).x2, 40) << "no picture, no size";
    EXPECT_EQ(d.control(ohne).y1, 30);
    EXPECT_EQ(d.control(ohne).y2, 30);

    d.init(nullptr, QStringLiteral("Bild"));
    const int nr = d.addbitmap(0, 0, &bild);
    EXPECT_EQ(d.control(nr).x2, 27) << "1.35 x 20 pixels";
    EXPECT_EQ(d.control(nr).y1, 12) << "1.25 x 10 = 12.5 goes to the even neighbour";
    EXPECT_EQ(d.control(nr).y2, 12);
    const int ok = d.add(0, 40, QStringLiteral("OK"), 8);

    // The picture is the widest control, so it sets the dialog's width; in
    // the template it stands 8 dialog units above its lower edge.
    const platform::DialogTemplate t = d.entwurf(false);
    // The OK button ends at 8 + 2 x 8 = 24, short of the picture's 27, so the picture decides the
    // width.
    EXPECT_EQ(d.boxrechts(), 27 + 52);
    const platform::DialogControl* c = suche(t, 100 + nr);
    ASSERT_NE(c, nullptr);
    // Two pixels make one dialog unit, after a margin of 36 pixels: (0 + 36) / 2 = 18 across, and
    // (12 + 36) / 2 = 24 down, less the 8 units, gives 16.
    EXPECT_EQ(c->x, 18);
    EXPECT_EQ(c->y, 16);
    EXPECT_EQ(c->cx, 13);

    d.init(nullptr, QStringLiteral("Bild"));
    d.addbitmap(0, 0, &bild);
    d.add(0, 40, QStringLiteral("OK"), 8);
    // `ok` still comes from the previous description. It fits because this one adds the picture
    // and the button in the same order and so numbers them 1 and 2 again.
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  const platform::PixelRect p = w.paintedRect(100 + nr);
                  // The picture is painted in its own 20 x 10 pixels. The factors 1.35 and 1.25
                  // only affect the room kept for it in the description.
                  EXPECT_EQ(p.width, 20);
                  EXPECT_EQ(p.height, 10);
                  return 1;
              }),
              ok);
}

TEST_F(DialogBauZweitBeschreibung, SeparatorLinesAndFrames)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Linien"));
    d.add(0, 0, QStringLiteral("oben"), 1);
    d.addhoristrich(40, 100, 10);
    d.addumrahmung(40, 100, 10, 200, QStringLiteral("  Lage  "));
    // A separator line is stored as a frame too, so both calls count. Frames are numbered from 1
    // in the order they were added.
    ASSERT_EQ(d.anzahlrahmen(), 2);
    const rumrahmungjobu& strich = d.rahmen(1);
    EXPECT_EQ(strich.xl, 23);
    EXPECT_EQ(strich.yo, 96);
    EXPECT_EQ(strich.xr, 128);
    EXPECT_EQ(strich.yu, 106);
    EXPECT_TRUE(strich.txt.isEmpty());
    const rumrahmungjobu& rahmen = d.rahmen(2);
    // Line and frame share the left and right edges for the same x and width, but the frame
    // reaches further up, 100 - 44 = 56 against 100 - 4 = 96, and ends at 200 + 10 = 210.
    EXPECT_EQ(rahmen.xl, 23);
    EXPECT_EQ(rahmen.yo, 56);
    EXPECT_EQ(rahmen.xr, 128);
    EXPECT_EQ(rahmen.yu, 210);
    // Two blanks on either side of the title are reduced to one.
    EXPECT_EQ(rahmen.txt, QStringLiteral(" Lage "));

    // In the template the line is the first group box, 5 dialog units high.
    const platform::DialogTemplate t = d.entwurf(false);
    const platform::DialogControl* linie = nullptr;
    // The frame "Lage" is a group box as well, so the search must keep the first hit and not the
    // last.
    for (const platform::DialogControl& c : t.controls)
        if (c.type == DialogControlType::GroupBox && !linie)
            linie = &c;
    ASSERT_NE(linie, nullptr);
    EXPECT_EQ(linie->x, 30) << "59 / 2 goes to the even neighbour";
    // The same conversion as for pictures: (96 + 36) / 2 = 66 for y and (106 - 96) / 2 = 5 for the
    // height. The width, (128 - 23) / 2 = 52.5, goes to the even 52.
    EXPECT_EQ(linie->y, 66);
    EXPECT_EQ(linie->cy, 5);
    EXPECT_EQ(linie->cx, 52);
    EXPECT_TRUE(linie->text.isEmpty());
}

TEST_F(DialogBauZweitBeschreibung, TooltipsOnlyForControlsThatExist)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Hinweise"));
    const int feld = d.add(0, 0, QStringLiteral("2.5"), 3);
    // `feld + 1` is the number the OK button gets on the next line. The button must still end up
    // without a tooltip, so the early text is dropped and not kept for later.
    d.addtooltiptxt(feld + 1, QStringLiteral("zu früh"), 1); // not there yet: ignored
    const int ok = d.add(0, 40, QStringLiteral("OK"), 8);
    d.addtooltiptxt(feld, QStringLiteral("Dicke in m"), 1);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  EXPECT_EQ(w.toolTip(100 + feld), QStringLiteral("Dicke in m"));
                  EXPECT_TRUE(w.toolTip(100 + ok).isEmpty());
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
}

TEST_F(DialogBauZweitBeschreibung, ExtraWidthReachesOnlyControlsAddedAfterIt)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Breite"));
    const int vorher = d.add(0, 0, QStringLiteral("1234"), 2);
    d.setze_edit_zusatzbreite(24);
    const int nachher = d.add(0, 28, QStringLiteral("1234"), 2);
    const int knopf = d.add(0, 56, QStringLiteral("OK"), 8);
    // The width follows the text: 8 pixels plus 8 for each character, so "1234" ends at 40. The
    // extra 24 is added on top, and the button shows that it applies to more than edits.
    EXPECT_EQ(d.control(vorher).x2, 8 + 32);
    EXPECT_EQ(d.control(nachher).x2, 8 + 32 + 24);
    EXPECT_EQ(d.control(knopf).x2, 8 + 16 + 24);
    d.init(nullptr, QStringLiteral("Neu"));
    EXPECT_EQ(d.control(d.add(0, 0, QStringLiteral("1234"), 2)).x2, 8 + 32) << "init forgets the extra width";
}

TEST_F(DialogBauZweitBeschreibung, ATableOfOneColumnIsLeftAsDescribed)
{
    // Describes four edits below one another, with or without the table, and returns their edges.
    // Comparing both results avoids fixed numbers in the test.
    auto beschreiben = [](bool tabelle) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Tabelle"));
        for (int r = 0; r < 4; ++r)
            d.add(0, r * 40, QStringLiteral("1.00"), 3);
        if (tabelle)
            d.deftabelle(1, 4, 4, 1, 0);
        // The edges are read only after the template has been built, so a shift made at that stage
        // would show up as well.
        d.entwurf(false);
        std::vector<int> werte;
        for (int n = 1; n <= 4; ++n)
            werte.insert(werte.end(), {d.control(n).x1, d.control(n).x2, d.control(n).y1, d.control(n).y2});
        return werte;
    };
    EXPECT_EQ(beschreiben(true), beschreiben(false));
}

// ---------------------------------------------------------------------------
// Helpers of a derived dialog and the state after the run

TEST_F(DialogBauZweitFenster, WindowHelpersChangeTheWindowButNotTheDescription)
{
    // A dialog whose hook button greys an edit out, lights a disabled one up
    // and changes a label: the user sees it, the description keeps its own
    // enabled states and texts.
    struct Eigen : tdiajobu {
        // These hold control numbers, filled in while the dialog is described and read when the
        // hook runs. The hook has to add the 100 itself, because the window helpers take window
        // ids.
        int aus = 0, an = 0, text = 0;
        // Runs when the button of kind 60 is clicked, while the dialog is open. That is a
        // precondition for dereferencing gethhwnd, which is null once the run is over.
        void dosomething() override
        {
            disableid(*gethhwnd(), 100 + aus);
            enableid(*gethhwnd(), 100 + an);
            settext(*gethhwnd(), 100 + text, QStringLiteral("geändert"));
        }
    };
    Eigen d;
    d.init(nullptr, QStringLiteral("Fenster"));
    d.text = d.add(0, 0, QStringLiteral("Hinweis"), 1);
    d.aus = d.add(0, 28, QStringLiteral("1.5"), 3);
    d.an = d.add(0, 56, QStringLiteral("2.5"), 3);
    d.setzeaktiv(d.an, false);
    const int tu = d.add(0, 90, QStringLiteral("Tu was"), 60);
    const int ok = d.add(80, 90, QStringLiteral("OK"), 8);
    // `zeigen` cannot be used here because it runs the shared mydiajobu, whereas the overridden
    // hook belongs to the local `d`.
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        EXPECT_TRUE(d.binaktiv());
        EXPECT_EQ(d.gethhwnd(), &w);
        EXPECT_FALSE(w.isEnabled(100 + d.an));
        w.click(100 + tu);
        EXPECT_FALSE(w.isEnded()) << "the hook button leaves the dialog open";
        EXPECT_FALSE(w.isEnabled(100 + d.aus));
        EXPECT_TRUE(w.isEnabled(100 + d.an));
        EXPECT_EQ(w.text(100 + d.text), QStringLiteral("geändert"));
        // nristaktiv reports the description, not the window: `aus` is greyed out on screen but
        // still counts as enabled, and `an` the other way round.
        EXPECT_TRUE(d.nristaktiv(d.aus));
        EXPECT_FALSE(d.nristaktiv(d.an));
        w.click(100 + ok);
        return 0;
    });
    EXPECT_EQ(d.doit(), ok);
    EXPECT_FALSE(d.binaktiv());
    EXPECT_EQ(d.gethhwnd(), nullptr) << "no dialog window after the run";
    EXPECT_EQ(d.control(d.text).stri, QStringLiteral("Hinweis"));
    // The same answers are required after the run, so closing the window must not write its
    // enabled states back.
    EXPECT_TRUE(d.nristaktiv(d.aus));
    EXPECT_FALSE(d.nristaktiv(d.an));
}

TEST_F(DialogBauZweitFenster, ANewDescriptionClearsTheEscapeMark)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Ohne Abbruch"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    d.add(0, 30, QStringLiteral("OK"), 8);
    // Escape makes doit return 1, which is also the number of the label. The return value alone is
    // therefore ambiguous, and the mark in keincancelbutton is what tells the two apart.
    EXPECT_EQ(zeigen([](TemplateDialog& w) {
                  w.pressEscape();
                  return 0;
              }),
              1);
    // The mark must really be set here, or the check after init would pass without showing that
    // init clears it.
    ASSERT_TRUE(d.keincancelbutton);
    d.init(nullptr, QStringLiteral("Nächster"));
    EXPECT_FALSE(d.keincancelbutton);
    EXPECT_TRUE(d.translate_me);
    // The two controls of the old description are gone as well, so the next add would start again
    // with number 1.
    EXPECT_EQ(d.getanza(), 0);
}

// The record dialogs as a user meets them beyond their plain paths: what a
// failed check leaves in the record, buttons that check like the default
// button, Escape without a cancel item, evaluated expressions that keep the
// field's format, input that is no number at all, links the caller sets by hand, the
// second radio group and the edges of the grid keys.
#include "dialogs/dialogp.h"
#include "platform/application.h"
#include "dialogtest.h"
#include "platform/keys.h"
#include "tests/support/dialogantworten.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using dialogtest::DialogTest;
using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

// Fixture for dialogs run through tdialogadd and tdialogdoit. A test adds its items first, then
// queues the lambda that plays the user, then calls laufen(), which runs the dialog and lets the
// lambda act while it is open. What the lambda sees is the state of the controls; what stri() and
// sch() return afterwards is the record. Controls are addressed as 100 plus the item's number.
class LeistenZweitSatz : public DialogTest
{
  protected:
    // Bound while the fixture is constructed, so before SetUp runs: dialog must already point at
    // its object then, and must not be replaced later.
    tdialog& d = *dialog;
    void SetUp() override
    {
        DialogTest::SetUp();
        tdialoginit(d);
    }
    // Call it after the items are added and the responders are queued, because it returns only
    // when the dialog has ended. The start value -5 is no item's number and not the 1 of a plain
    // Escape, so a tdialogdoit that left nr alone would fail the comparison.
    int laufen()
    {
        tdialoganordnen(d);
        int nr = -5;
        tdialogdoit(d, nr);
        return nr;
    }
    // Takes the number tdialogadd returned, without the 100 used for controls. The text comes back
    // with its padding, which is why most callers trim it.
    QString stri(int n) const { return d.a[size_t(n)].stri; }
    bool sch(int n) const { return d.a[size_t(n)].sch; }
};

} // namespace

// Fields are read back in the order they were added, and the first bad one stops the reading. The
// later Abbruch does not undo what was already taken: "neu" stays in the record, although the
// dialog was cancelled.
TEST_F(LeistenZweitSatz, AFailedCheckKeepsLaterFieldsAndCancelThenLeavesThemAsTheyWere)
{
    const int vorn = tdialogadd(d, 100, 0, QStringLiteral("alt       "), 4);
    const int zahl = tdialogadd(d, 100, 28, QStringLiteral("5     "), 2);
    const int hinten = tdialogadd(d, 100, 56, QStringLiteral("auch alt  "), 4);
    const int kasten = tdialogadd(d, 0, 84, QStringLiteral("Kasten"), 6);
    const int ok = tdialogadd(d, 0, 112, QStringLiteral("&OK"), 8);
    const int abbruch = tdialogadd(d, 100, 112, QStringLiteral("&Abbruch"), 7);
    // Starts false so that the check after laufen() also fails if the responder never ran.
    bool offen = false;
    std::vector<dialogtest::Meldung> meldungen;
    antwort::imDialog([&](TemplateDialog& w) {
        w.typeText(100 + vorn, QStringLiteral("neu"));
        w.typeText(100 + zahl, QStringLiteral("zwölf"));
        w.typeText(100 + hinten, QStringLiteral("auch neu"));
        // Kind 6 starts unchecked, so this one click checks the box on screen while the record
        // still holds false.
        w.click(100 + kasten);
        w.click(100 + ok);
        offen = !w.isEnded();
        // What the user typed is still shown after the message.
        EXPECT_EQ(w.text(100 + hinten), QStringLiteral("auch neu"));
        EXPECT_TRUE(w.isChecked(100 + kasten));
        w.click(100 + abbruch);
    });
    // Queued after the dialog's own responder, because the message box opens second, from within
    // the click on OK.
    dialogtest::meldungerwarten(meldungen);
    EXPECT_EQ(laufen(), abbruch);
    EXPECT_TRUE(offen);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 2 !"));
    // The field before the failing one was already taken, the rest not.
    EXPECT_EQ(stri(vorn).trimmed(), QStringLiteral("neu"));
    EXPECT_EQ(stri(zahl).trimmed(), QStringLiteral("5"));
    EXPECT_EQ(stri(hinten).trimmed(), QStringLiteral("auch alt"));
    EXPECT_FALSE(sch(kasten));
}

// Kind 9 closes with its own number but goes through the same checks as kind 8. The first click
// fails on the number, the second one succeeds and returns weiter.
TEST_F(LeistenZweitSatz, ASecondClosingButtonChecksAndReadsLikeTheDefaultButton)
{
    const int zahl = tdialogadd(d, 100, 0, QStringLiteral("1     "), 2);
    const int text = tdialogadd(d, 100, 28, QStringLiteral("          "), 4);
    const int kasten = tdialogadd(d, 0, 56, QStringLiteral("Kasten"), 5);
    tdialogadd(d, 0, 84, QStringLiteral("&OK"), 8);
    const int weiter = tdialogadd(d, 100, 84, QStringLiteral("&Weiter"), 9);
    std::vector<dialogtest::Meldung> meldungen;
    bool offen = false;
    antwort::imDialog([&](TemplateDialog& w) {
        // One above the limit of 32767 named in the message, so this is a range error and not
        // unreadable input.
        w.typeText(100 + zahl, QStringLiteral("32768"));
        w.typeText(100 + text, QStringLiteral("Tonstein"));
        w.click(100 + kasten);
        w.click(100 + weiter);
        offen = !w.isEnded();
        // Only the number is typed again. The text and the box keep what was entered before the
        // failed check, and the second click reads them into the record.
        w.typeText(100 + zahl, QStringLiteral("-32767"));
        w.click(100 + weiter);
    });
    dialogtest::meldungerwarten(meldungen);
    EXPECT_EQ(laufen(), weiter);
    EXPECT_TRUE(offen);
    ASSERT_EQ(meldungen.size(), 1u);
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 1 ! Zahl ist zu groß (maximal 32767)"));
    EXPECT_EQ(stri(zahl).trimmed(), QStringLiteral("-32767"));
    EXPECT_EQ(stri(text).trimmed(), QStringLiteral("Tonstein"));
    // Kind 5 starts checked, so the single click cleared it.
    EXPECT_FALSE(sch(kasten));
}

// With no item of kind 7, Escape ends the dialog with 1 and leaves the record untouched, even
// though both controls were changed. The box of kind 5 therefore still reads as checked.
TEST_F(LeistenZweitSatz, EscapeWithoutACancelItemReadsNothingBack)
{
    const int text = tdialogadd(d, 100, 0, QStringLiteral("vorher    "), 4);
    const int kasten = tdialogadd(d, 0, 28, QStringLiteral("Kasten"), 5);
    const int ok = tdialogadd(d, 0, 56, QStringLiteral("&OK"), 8);
    // Keeps the result 1 below from being mistaken for a press of OK.
    ASSERT_NE(ok, 1);
    antwort::imDialog([&](TemplateDialog& w) {
        w.typeText(100 + text, QStringLiteral("nachher"));
        w.click(100 + kasten);
        w.pressEscape();
    });
    EXPECT_EQ(laufen(), 1);
    // The number 1 alone could also name an item; this flag tells the caller that there was no
    // cancel item to report.
    EXPECT_TRUE(d.keincancelbutton);
    EXPECT_EQ(stri(text).trimmed(), QStringLiteral("vorher"));
    EXPECT_TRUE(sch(kasten));
}

TEST_F(LeistenZweitSatz, ATextFieldLosesItsLineFeedsOnOk)
{
    const int text = tdialogaddlang(d, 100, 0, QStringLiteral(""), 4, 20, 40);
    const int ok = tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
    antwort::imDialog([&](TemplateDialog& w) {
        // One line feed in the middle and one at the end: both go, and no blank takes their place.
        // The result is compared untrimmed so that a leftover would show.
        w.setText(100 + text, QStringLiteral("Sand\nKies\n"));
        w.click(100 + ok);
    });
    EXPECT_EQ(laufen(), ok);
    EXPECT_EQ(stri(text), QStringLiteral("SandKies"));
}

// An expression takes two clicks on OK. The first replaces it by its value and leaves the dialog
// open, the second accepts the number. The count of decimals comes from the initial text: "1.25"
// has two, so 1/3 becomes 0.33, while "10.000" has three, so 2*1.5 becomes 3.000.
TEST_F(LeistenZweitSatz, AnEvaluatedRealFieldKeepsTheDecimalsOfItsInitialText)
{
    struct Fall {
        const char* anfang;
        const char* getippt;
        const char* gezeigt;
    };
    const Fall faelle[] = {{"1.25", "1/3", "0.33"}, {"0.0", "7/2", "3.5"}, {"10.000", "2*1.5", "3.000"}};
    for (const Fall& f : faelle) {
        // Starts each case with an empty item list; otherwise the fields of the case before would
        // still be in the dialog.
        tdialoginit(d);
        const int feld = tdialogadd(d, 100, 0, QString::fromUtf8(f.anfang), 3);
        const int ok = tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
        bool offen = false;
        QString gezeigt;
        int caret = -1;
        antwort::imDialog([&](TemplateDialog& w) {
            w.typeText(100 + feld, QString::fromUtf8(f.getippt));
            w.click(100 + ok);
            offen = !w.isEnded();
            gezeigt = w.text(100 + feld);
            caret = w.cursorPosition(100 + feld);
            // Clicked again only while the dialog is open. Had the first click closed it, the
            // check of offen reports that after laufen().
            if (offen)
                w.click(100 + ok);
        });
        EXPECT_EQ(laufen(), ok) << f.getippt;
        EXPECT_TRUE(offen) << f.getippt;
        EXPECT_EQ(gezeigt.trimmed(), QString::fromUtf8(f.gezeigt)) << f.getippt;
        // Measured against the untrimmed text, since the caret stands behind padding blanks too.
        EXPECT_EQ(caret, gezeigt.size()) << "the caret stands at the end: " << f.getippt;
        EXPECT_EQ(stri(feld).trimmed(), QString::fromUtf8(f.gezeigt)) << f.getippt;
    }
}

// An empty field is not read as 0, and an expression that breaks off is not evaluated as far as it
// goes. Both kinds of number field answer with a beep and one message whose title names the kind,
// and the dialog stays open.
TEST_F(LeistenZweitSatz, EmptyOrBrokenInputInANumberFieldIsAnInputError)
{
    struct Fall {
        int art;
        const char* getippt;
        const char* titel;
    };
    const Fall faelle[] = {{2, "", "Ganze Zahl"}, {2, "(3+", "Ganze Zahl"}, {3, "", "Reelle Zahl"}, {3, "2*", "Reelle Zahl"}};
    for (const Fall& f : faelle) {
        tdialoginit(d);
        const int feld = tdialogadd(d, 100, 0, QStringLiteral("1.5   "), f.art);
        const int ok = tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
        const int abbruch = tdialogadd(d, 100, 28, QStringLiteral("&Abbruch"), 7);
        std::vector<dialogtest::Meldung> meldungen;
        bool offen = false;
        // The counter keeps running across cases, so only its growth during this case counts.
        const int beeps = platform::beepCount();
        antwort::imDialog([&](TemplateDialog& w) {
            w.typeText(100 + feld, QString::fromUtf8(f.getippt));
            w.click(100 + ok);
            offen = !w.isEnded();
            // The input is still bad, so cancelling is the way out that needs no valid number.
            w.click(100 + abbruch);
        });
        dialogtest::meldungerwarten(meldungen);
        EXPECT_EQ(laufen(), abbruch) << f.getippt;
        EXPECT_TRUE(offen) << f.getippt;
        EXPECT_GT(platform::beepCount(), beeps) << f.getippt;
        ASSERT_EQ(meldungen.size(), 1u) << f.getippt;
        EXPECT_EQ(meldungen[0].titel, QString::fromUtf8(f.titel)) << f.getippt;
        EXPECT_EQ(meldungen[0].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !")) << f.getippt;
    }
}

// Three kinds of coupling in one dialog: verkn gives the partner the opposite state, invverknoder
// checks the partner on any click, and kk lists the members of a radio group. The links hold item
// numbers, so they can be set only after the items have been added.
TEST_F(LeistenZweitSatz, LinksSetByTheCallerAndTheSecondRadioGroup)
{
    const int gegen = tdialogadd(d, 0, 0, QStringLiteral("gegen"), 6);
    const int partner = tdialogadd(d, 200, 0, QStringLiteral("partner"), 6);
    const int zieht = tdialogadd(d, 0, 28, QStringLiteral("zieht"), 5);
    const int mit = tdialogadd(d, 200, 28, QStringLiteral("mit"), 6);
    const int k1 = tdialogadd(d, 0, 56, QStringLiteral("k1"), 6);
    const int k2 = tdialogadd(d, 100, 56, QStringLiteral("k2"), 6);
    const int ok = tdialogadd(d, 0, 84, QStringLiteral("&OK"), 8);
    d.a[size_t(gegen)].verkn = partner;
    d.a[size_t(zieht)].invverknoder = mit;
    // Places not used are filled with 0. An entry is eight bits wide, so only item numbers up to
    // 255 fit.
    d.kk = {std::uint8_t(k1), std::uint8_t(k2), 0, 0, 0, 0, 0, 0, 0};
    antwort::imDialog([&](TemplateDialog& w) {
        // The opposite partner follows both ways.
        w.click(100 + gegen);
        EXPECT_TRUE(w.isChecked(100 + gegen));
        EXPECT_FALSE(w.isChecked(100 + partner));
        w.click(100 + gegen);
        EXPECT_FALSE(w.isChecked(100 + gegen));
        EXPECT_TRUE(w.isChecked(100 + partner));
        // The pulling partner is checked whatever this box becomes.
        w.click(100 + zieht);
        // Kind 5 starts checked, so the first click clears zieht, and mit is checked all the same.
        EXPECT_FALSE(w.isChecked(100 + zieht));
        EXPECT_TRUE(w.isChecked(100 + mit));
        // The link works one way: mit can be cleared by its own click. Clearing it here also makes
        // the next pull visible.
        w.click(100 + mit);
        EXPECT_FALSE(w.isChecked(100 + mit));
        w.click(100 + zieht);
        EXPECT_TRUE(w.isChecked(100 + mit));
        // The second group keeps exactly one member checked.
        w.click(100 + k1);
        EXPECT_TRUE(w.isChecked(100 + k1));
        w.click(100 + k2);
        EXPECT_FALSE(w.isChecked(100 + k1));
        EXPECT_TRUE(w.isChecked(100 + k2));
        // A click on the checked member does not clear it, unlike the free boxes above.
        w.click(100 + k2);
        EXPECT_TRUE(w.isChecked(100 + k2));
        w.click(100 + ok);
    });
    EXPECT_EQ(laufen(), ok);
    EXPECT_FALSE(sch(gegen));
    EXPECT_TRUE(sch(partner));
    EXPECT_TRUE(sch(zieht));
    EXPECT_TRUE(sch(mit));
    EXPECT_FALSE(sch(k1));
    EXPECT_TRUE(sch(k2));
}

// With three columns the items 1 to 3 form the first row and 4 to 6 the second; items 3 and 4 are
// labels that cannot take the focus. Each case sets the focus, sends one key and compares where
// the focus went.
TEST_F(LeistenZweitSatz, GridKeysStopAtTheEdgesAndSkipLabels)
{
    // Two rows of three: edit, edit, label / label, edit, edit.
    const int e1 = tdialogadd(d, 0, 0, QStringLiteral("1"), 2);
    const int e2 = tdialogadd(d, 80, 0, QStringLiteral("2"), 2);
    tdialogadd(d, 160, 0, QStringLiteral("m"), 1);
    tdialogadd(d, 0, 28, QStringLiteral("m"), 1);
    const int e5 = tdialogadd(d, 80, 28, QStringLiteral("5"), 2);
    const int e6 = tdialogadd(d, 160, 28, QStringLiteral("6"), 2);
    tdialogadd(d, 0, 56, QStringLiteral("&OK"), 8);
    // First item, last item and number of columns. The OK button is item 7 and so lies outside the
    // grid.
    tdialogdefdeltaedit(d, 1, 6, 3);
    struct Fall {
        int von, taste;
        bool shift;
        int nach;
    };
    // Down and Up add or take away three. From e1 that gives item 4, a label, so the focus goes on
    // to item 5; from e6 it gives item 3, also a label, so it goes back to item 2. Page up from e6
    // aims at the same label but does not search on. Without Shift, Down from e2 would reach e5,
    // so that case shows the key being held back.
    const Fall faelle[] = {
        {e1, platform::VK_END, false, e2},   // the label at the row's end is passed by
        {e6, platform::VK_HOME, false, e5},  // the label at the row's start is passed by
        {e6, platform::VK_END, false, e6},   // already in the last column
        {e1, platform::VK_HOME, false, e1},  // nothing before the first item
        {e5, platform::VK_DOWN, false, e5},  // last row, no button to press
        {e2, platform::VK_UP, false, e2},    // first row, no button to press
        {e2, platform::VK_DOWN, true, e2},   // Shift held: no move
        {e1, platform::VK_DOWN, false, e5},  // below is a label: on to the next field
        {e6, platform::VK_UP, false, e2},    // above is a label: back to the field before
        {e6, platform::VK_PRIOR, false, e6}, // page up onto a label: stays
    };
    antwort::imDialog([&](TemplateDialog& w) {
        for (const Fall& f : faelle) {
            // Sets focus and caret anew, so that no case depends on where the one before ended.
            w.setFocus(100 + f.von);
            w.setCursorPosition(100 + f.von, 0);
            w.pressKey(100 + f.von, f.taste, f.shift);
            EXPECT_EQ(w.focusId(), 100 + f.nach) << f.von << " key " << f.taste << (f.shift ? " shift" : "");
        }
        // Left only with the caret at the start and nothing selected.
        w.setFocus(100 + e2);
        // The text "2" is one character long, so the caret stands at its end and Left still has
        // room inside the field.
        w.setCursorPosition(100 + e2, 1);
        w.pressKey(100 + e2, platform::VK_LEFT);
        EXPECT_EQ(w.focusId(), 100 + e2);
        w.setCursorPosition(100 + e2, 0);
        w.pressKey(100 + e2, platform::VK_LEFT);
        EXPECT_EQ(w.focusId(), 100 + e1);
        EXPECT_EQ(w.selectionLength(100 + e1), 1) << "the whole text is selected";
        w.pressEscape();
    });
    EXPECT_EQ(laufen(), 1);
}

// Vertical keys that leave the grid press zurbutton or vorbutton, and the dialog ends with that
// button's number. Both need the caller to have set them; the grid test before leaves them unset,
// and there the focus just stays.
TEST_F(LeistenZweitSatz, UpInTheFirstRowPressesTheBackButtonAndTheGridEndsAtTheLastItem)
{
    const int e1 = tdialogadd(d, 0, 0, QStringLiteral("1"), 2);
    tdialogadd(d, 80, 0, QStringLiteral("2"), 2);
    tdialogadd(d, 0, 28, QStringLiteral("3"), 2);
    tdialogadd(d, 80, 28, QStringLiteral("4"), 2);
    const int vor = tdialogadd(d, 0, 56, QStringLiteral("&Vor"), 9);
    const int zurueck = tdialogadd(d, 80, 56, QStringLiteral("&Zurück"), 9);
    // A grid said to reach beyond the items ends at the last item.
    tdialogdefdeltaedit(d, 1, 99, 2);
    d.vorbutton = vor;
    d.zurbutton = zurueck;
    antwort::imDialog([&](TemplateDialog& w) {
        w.setFocus(100 + e1);
        w.pressKey(100 + e1, platform::VK_UP);
    });
    EXPECT_EQ(laufen(), zurueck);

    // Down in the last row sends the forward button.
    tdialoginit(d);
    const int f1 = tdialogadd(d, 0, 0, QStringLiteral("1"), 2);
    const int f2 = tdialogadd(d, 80, 0, QStringLiteral("2"), 2);
    const int weiter = tdialogadd(d, 0, 28, QStringLiteral("&Weiter"), 9);
    // The dialog has three items, the button being the third. Down from f2, item 2, would lead to
    // item 4, which does not exist, so the key sends vorbutton although the grid was said to reach
    // 50.
    tdialogdefdeltaedit(d, 1, 50, 2);
    d.vorbutton = weiter;
    (void)f1;
    antwort::imDialog([&](TemplateDialog& w) {
        w.setFocus(100 + f2);
        w.pressKey(100 + f2, platform::VK_DOWN);
        // Ends the dialog if the key did not. The result is then not weiter, and the test fails
        // instead of waiting.
        if (!w.isEnded())
            w.pressEscape();
    });
    EXPECT_EQ(laufen(), weiter);
}

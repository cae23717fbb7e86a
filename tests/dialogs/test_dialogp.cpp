// The record-based dialog engine: items, layout, checks on closing, links
// and the grid keys.
#include "base/zahlen.h"
#include "dialogs/dialogp.h"
#include "dialogtest.h"
#include "platform/keys.h"

using namespace dialogtest;
using platform::TemplateDialog;

namespace
{

class Satzdialog : public DialogTest
{
};

// Lays out and runs the record in `dialog` with one answer and returns the number it closed with.
// The responder is queued first because tdialogdoit does not return until the dialog has closed.
// -5 is no item number, so a run that leaves nr unset fails the caller's comparison.
int laufen(const std::function<int(TemplateDialog&)>& wie)
{
    platform::queueResponder([wie](platform::ModalRequest& r) { return wie(dlg(r)); });
    int nr = -5;
    tdialoganordnen(*dialog);
    tdialogdoit(*dialog, nr);
    return nr;
}

} // namespace

TEST_F(Satzdialog, ItemsCheckBoxesAndLengths)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    // The blanks around the label are trimmed and a single one is put in front, so "  Farbe " is
    // stored as " Farbe".
    const int ja = tdialogadd(d, 0, 0, QStringLiteral("  Farbe "), JA);
    // Type 16 is a check box that loses its label: it is stored as type 6 with one blank as its
    // text.
    const int ohne = tdialogadd(d, 0, 28, QStringLiteral("weg"), 16);
    const int drei = tdialogadd(d, 0, 56, QStringLiteral("abc"), 4);
    // 20 is the width in characters and 255 the wanted limit, of which the record keeps 253.
    const int lang = tdialogaddlang(d, 0, 84, QStringLiteral("x"), 4, 20, 255);
    const int reell = tdialogadd(d, 0, 112, QStringLiteral("1.250e3"), 3);
    EXPECT_EQ(d.a[size_t(ja)].stri, QStringLiteral(" Farbe"));
    EXPECT_TRUE(d.a[size_t(ja)].sch);
    EXPECT_EQ(d.a[size_t(ohne)].art, 6);
    EXPECT_EQ(d.a[size_t(ohne)].stri, QStringLiteral(" "));
    EXPECT_EQ(d.a[size_t(drei)].laengestr, 3);
    EXPECT_EQ(d.a[size_t(lang)].laengestr, 253);
    EXPECT_EQ(d.a[size_t(reell)].kommastellen, 3);
    EXPECT_EQ(d.a[size_t(reell)].myexpoformat, 3);
    tdialogaddumrahmung(d, 20, 28, 10, 56, QStringLiteral("Rahmen"));
    EXPECT_EQ(d.umrahmung[1].xl, 8);
    EXPECT_EQ(d.umrahmung[1].yo, -16);
    // One frame is already there, so these ten would make eleven; the count stops at
    // kMaxRecordFrames.
    for (int i = 0; i < 10; ++i)
        tdialogaddumrahmung(d, 0, 0, 1, 0, QString());
    EXPECT_EQ(d.anzumrahmung, kMaxRecordFrames);
    for (int i = 0; i < 200; ++i)
        tdialogadd(d, 0, 0, QStringLiteral("x"), 1);
    EXPECT_EQ(d.anz, kMaxRecordItems) << "a full record drops further items";
    tdialoginit(d);
}

TEST_F(Satzdialog, ExpressionsAndInvalidNumbers)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("Text"), 1);
    const int ganz = tdialogadd(d, 0, 28, QStringLiteral("1     "), 2);
    const int zweite = tdialogadd(d, 0, 56, QStringLiteral("1     "), 2);
    const int reell = tdialogadd(d, 0, 84, QStringLiteral("1.250e3   "), 3);
    const int text = tdialogadd(d, 0, 112, QStringLiteral("abc"), 4);
    const int ok = tdialogadd(d, 0, 140, QStringLiteral("OK"), 8);
    // OK is clicked three times. The first click computes 12+3 and the second 1/4, and each leaves
    // the dialog open with the result shown. The third finds only plain values and closes it.
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  w.typeText(100 + ganz, QStringLiteral("12+3"));
                  w.click(100 + ok);
                  EXPECT_EQ(w.text(100 + ganz), QStringLiteral("15"));
                  w.typeText(100 + zweite, QStringLiteral("2"));
                  w.typeText(100 + reell, QStringLiteral("1/4"));
                  w.click(100 + ok);
                  // 3 is what both kommastellen and myexpoformat hold for a field that starts as
                  // "1.250e3", so the result has to come back in the field's own format.
                  EXPECT_EQ(w.text(100 + reell), realzutextexp(3, 0.25));
                  w.typeText(100 + text, QStringLiteral("abcd"));
                  EXPECT_EQ(w.text(100 + text), QStringLiteral("abc")) << "cut to the initial length";
                  EXPECT_FALSE(w.isEnded());
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_EQ(d.a[size_t(ganz)].stri, QStringLiteral("15"));
    EXPECT_EQ(d.a[size_t(text)].stri, QStringLiteral("abc"));
}

TEST_F(Satzdialog, MessagesNameTheFieldByItsPlaceAmongTheFields)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("1"), 2);
    tdialogadd(d, 0, 28, QStringLiteral("Text"), 1);
    const int zweite = tdialogadd(d, 0, 56, QStringLiteral("1"), 2);
    const int reell = tdialogadd(d, 0, 84, QStringLiteral("1.0"), 3);
    const int ok = tdialogadd(d, 0, 112, QStringLiteral("OK"), 8);
    tdialogtitel(d, QStringLiteral("Felder"));
    std::vector<Meldung> m;
    // Items 1, 3 and 4 are the edits, so item 3 is named as box 2 and item 4 as box 3. The whole
    // number is put right before the real one is spoiled, otherwise the third click would still
    // have the error in box 2.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Felder"));
        TemplateDialog& w = dlg(r);
        w.typeText(100 + zweite, QStringLiteral("40000"));
        w.click(100 + ok);
        w.typeText(100 + zweite, QStringLiteral("x"));
        w.click(100 + ok);
        w.typeText(100 + zweite, QStringLiteral("3"));
        w.typeText(100 + reell, QStringLiteral("1e40"));
        w.click(100 + ok);
        w.pressEscape();
        return 0;
    });
    // The message boxes open while the dialog's responder is still running, so their answers stand
    // behind it in the queue, one for each refused click.
    for (int i = 0; i < 3; ++i)
        meldungerwarten(m);
    int nr = 0;
    tdialoganordnen(d);
    tdialogdoit(d, nr);
    // Without an item of type 7 Escape gives 1. That is also the number of the first edit, so
    // keincancelbutton is needed to tell that no button was pressed.
    EXPECT_EQ(nr, 1);
    EXPECT_TRUE(d.keincancelbutton);
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(m[0].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 2 ! Zahl ist zu groß (maximal 32767)"));
    EXPECT_EQ(m[1].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 2 !"));
    EXPECT_EQ(m[2].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(m[2].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 3 ! Zahl ist zu groß (maximal 1E38)"));
}

TEST_F(Satzdialog, LinksRadioGroupEscapeAndFocus)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    const int a = tdialogadd(d, 0, 0, QStringLiteral("a"), 5);
    const int b = tdialogadd(d, 0, 28, QStringLiteral("b"), 5);
    const int r1 = tdialogadd(d, 0, 56, QStringLiteral("r1"), 5);
    const int r2 = tdialogadd(d, 0, 84, QStringLiteral("r2"), 6);
    const int r3 = tdialogadd(d, 0, 112, QStringLiteral("r3"), 6);
    const int ab1 = tdialogadd(d, 0, 140, QStringLiteral("Abbruch"), 7);
    tdialogadd(d, 80, 140, QStringLiteral("Nein"), 7);
    const int ok = tdialogadd(d, 160, 140, QStringLiteral("OK"), 8);
    tdialogverkn(d, a, b);
    // The list has nine places; 0 fills those that are not used.
    tdialognureiner(d, {r1, r2, r3, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  EXPECT_EQ(w.focusId(), 100 + ok) << "only check boxes and buttons: the default button";
                  w.click(100 + b);
                  EXPECT_FALSE(w.isChecked(100 + b));
                  // Both partners were added checked, and the click on b has just cleared b. This
                  // click turns a on, so a must be off by now as well.
                  w.click(100 + a);
                  EXPECT_TRUE(w.isChecked(100 + a));
                  w.click(100 + b);
                  EXPECT_FALSE(w.isChecked(100 + a)) << "clicking one clears the other";
                  w.click(100 + r1);
                  EXPECT_TRUE(w.isChecked(100 + r1));
                  w.click(100 + r3);
                  EXPECT_FALSE(w.isChecked(100 + r1));
                  EXPECT_TRUE(w.isChecked(100 + r3));
                  // Two items have type 7; Escape takes the one with the lower number, item 6.
                  w.pressEscape();
                  return 0;
              }),
              ab1);
    EXPECT_FALSE(d.keincancelbutton);
}

TEST_F(Satzdialog, LayoutMarginsAndSqueeze)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 500, 500, QStringLiteral("Oben"), 1);
    tdialogadd(d, 500, 528, QStringLiteral("OK"), 8);
    tdialoganordnen(d);
    // The layout moves the smallest anchor to 16 in both directions. The box edge lies 8 left of
    // the anchor and 22 above it, which gives 16 - 8 = 8 and 16 - 22 = -6.
    EXPECT_EQ(d.a[1].x1, 8);
    EXPECT_EQ(d.a[1].y1, -6);
    EXPECT_EQ(d.xb2, 4 * 8 + 32 + 20);
    EXPECT_EQ(d.yb2, 28 + 32 + 20);
    // The rectangle is the record's corner moved by 20: 8 + 20 = 28 and -6 + 20 = 14. Nothing is
    // clicked; the answer 1 closes the dialog with item 2, the default button.
    platform::queueResponder([](platform::ModalRequest& r) {
        const platform::PixelRect t = dlg(r).rect(101);
        EXPECT_EQ(t.x, 28);
        EXPECT_EQ(t.y, 14);
        return 1;
    });
    int nr = 0;
    tdialogdoit(d, nr);
    EXPECT_EQ(nr, 2);

    platform::ScreenMetrics m;
    m.fullScreenClientWidth = 100;
    platform::setScreenMetrics(m);
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("l"), 1);
    tdialogadd(d, 140, 0, QStringLiteral("r"), 1); // greatest x 148: box 200 wide
    tdialoganordnen(d);
    EXPECT_EQ(d.xb2, 200);
    platform::queueResponder([](platform::ModalRequest& r) {
        dlg(r).pressEscape();
        return 0;
    });
    tdialogdoit(d, nr);
    // The box of 200 is squeezed to the screen's 100 only when the dialog runs, not by
    // tdialoganordnen, and the items shrink by the same factor of 0.5.
    EXPECT_EQ(d.xb2, 100);
    EXPECT_EQ(d.a[2].x1, 74) << "(132 + 16) * 0.5";
}

TEST_F(Satzdialog, GridKeys)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    for (int i = 1; i <= 6; ++i)
        tdialogadd(d, ((i - 1) % 3) * 80, ((i - 1) / 3) * 28, QString::number(i), 2);
    const int weiter = tdialogadd(d, 0, 80, QStringLiteral("Weiter"), 9);
    // Items 1 to 6 form a grid of three columns: 1 2 3 above 4 5 6.
    tdialogdefdeltaedit(d, 1, 6, 3);
    d.vorbutton = weiter;
    struct Fall {
        int von, taste, nach;
    };
    // End and Home go to the ends of the row, Page Down and Page Up to the last and first row of
    // the same column, and the arrows one row down or up.
    const Fall faelle[] = {{1, platform::VK_END, 3},   {3, platform::VK_HOME, 1}, {2, platform::VK_NEXT, 5},
                           {5, platform::VK_PRIOR, 2}, {1, platform::VK_DOWN, 4}, {4, platform::VK_UP, 1}};
    EXPECT_EQ(laufen([&](TemplateDialog& w) {
                  for (const Fall& f : faelle) {
                      w.setFocus(100 + f.von);
                      w.pressKey(100 + f.von, f.taste);
                      EXPECT_EQ(w.focusId(), 100 + f.nach) << f.von << " key " << f.taste;
                  }
                  // Right moves only with the caret at the end and nothing selected.
                  w.setFocus(101);
                  w.setSelection(101, 0, 1);
                  w.pressKey(101, platform::VK_RIGHT);
                  EXPECT_EQ(w.focusId(), 101);
                  // The field holds the single character "1", so position 1 is its end.
                  w.setCursorPosition(101, 1);
                  w.pressKey(101, platform::VK_RIGHT);
                  EXPECT_EQ(w.focusId(), 102);
                  // Item 5 is in the last row, so Down has no field to go to and closes the dialog
                  // with the number in vorbutton instead.
                  w.setFocus(105);
                  w.pressKey(105, platform::VK_DOWN);
                  return 0;
              }),
              weiter);
}

// Independent checks of the message box and the number input, a dialog on
// top of a dialog, the any-dialog-open test, the record dialogs, the icon
// toolbar with its settings dialog, the status bar and the routines the
// object editors share, driven the way a user meets them: the dialogs are
// answered by responders, the toolbar is clicked, texts are compared as the
// program shows them.
#include "app/shell.h"
#include "base/fenster.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "base/sprachdienste.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "dialogtest.h"
#include "graphics/quorstif.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"
#include "tests/support/dialogantworten.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

using dialogtest::DialogTest;
using platform::DialogControlType;
using platform::ModalKind;
using platform::ModalRequest;
using platform::TemplateDialog;

namespace
{

/// The ids of the push buttons (default or not) of a dialog, left to right.
std::vector<int> knoepfe(TemplateDialog& d)
{
    // Check boxes are left out, so the position in the result is the button's place in the row:
    // the button that gives k is element k - 1.
    std::vector<int> k;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
            k.push_back(id);
    return k;
}

/// The texts of the text controls of a dialog, in order.
QStringList texte(TemplateDialog& d)
{
    // Edits, buttons and check boxes are skipped, so for a message box this gives just its lines
    // and for the number input just its prompt.
    QStringList t;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text)
            t << d.text(id);
    return t;
}

/// The first control of a type (0 when none).
int erstes(TemplateDialog& d, DialogControlType typ)
{
    // The first match in the order of ids() wins. 0 can stand for "none" because the items of
    // these dialogs have ids above 100.
    for (int id : d.ids())
        if (d.type(id) == typ)
            return id;
    return 0;
}

/// The id of the default button (0 when none).
int vorgabeknopf(TemplateDialog& d)
{
    for (int id : d.ids())
        if (d.isDefaultButton(id))
            return id;
    return 0;
}

/// What a shown program message box looked like.
struct Box {
    QString titel;
    QStringList zeilen;
    QStringList knoepfe;
    // Counted from 1, as in the vorgabe argument of meldungsbox, so the two can be compared
    // directly.
    int vorgabe = 0; ///< position of the default button, 0 = none
};

/// Shows a message box answered by `handeln` (on the open dialog) and
/// returns its result; `box` receives what it showed.
int zeigebox(const QString& titel, const QString& text, const QString& kn, int flags, int vorgabe, Box& box,
             std::function<void(TemplateDialog&)> handeln)
{
    // The answer has to be queued before meldungsbox is called, since that call does not return
    // until the box has closed. `box` can be captured by reference for the same reason: the
    // responder has finished before this function returns.
    platform::queueResponder([&box, handeln](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        box.titel = d.title();
        box.zeilen = texte(d);
        const auto k = knoepfe(d);
        for (size_t i = 0; i < k.size(); ++i) {
            box.knoepfe << d.text(k[i]);
            if (d.isDefaultButton(k[i]))
                box.vorgabe = int(i) + 1;
        }
        // Called last because it closes the dialog; title, lines and buttons have to be read while
        // it is still open.
        handeln(d);
        return 0;
    });
    return meldungsbox(titel, text, kn, flags, vorgabe);
}

/// A message text with its line break written as "\n" whether the box got
/// a CR, a CR LF or a LF (the platform's box shows each as a new line).
QString zeilenumbruch(QString t)
{
    // The pair has to go first. If the single CR were replaced before it, "a\r\nb" would turn into
    // two line breaks instead of one.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t;
}

bool gleichesbild(const platform::ToolIcon& a, const platform::ToolIcon& b)
{
    // Two null pictures count as different, so a missing built-in icon cannot pass as a match. The
    // sizes are compared before the pixels, so that the loops stay inside both pictures.
    if (a.isNull() || b.isNull() || a.width() != b.width() || a.height() != b.height())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

} // namespace

// ---------------------------------------------------------------------------
// The program's message box

class LeistenPruefungMeldungsbox : public DialogTest
{
};

TEST_F(LeistenPruefungMeldungsbox, OneButtonBoxAnswersOneToEnterAndToEscape)
{
    Box box;
    // The default button is clicked in place of pressing Enter. The label is given without a
    // mnemonic and gets its "&" from the box.
    const int enter = zeigebox(QStringLiteral("Fehler"), QStringLiteral("Zu wenig Speicher !|"),
                               QStringLiteral("OK      |"), 0, 1, box,
                               [](TemplateDialog& d) { d.click(vorgabeknopf(d)); });
    EXPECT_EQ(enter, 1);
    EXPECT_EQ(box.titel, QStringLiteral("Fehler"));
    EXPECT_EQ(box.zeilen, QStringList{QStringLiteral("Zu wenig Speicher !")});
    // An assertion that stops the test, because the next line reads element 0.
    ASSERT_EQ(box.knoepfe.size(), 1);
    EXPECT_TRUE(box.knoepfe[0].startsWith(QStringLiteral("&OK")));
    EXPECT_EQ(box.vorgabe, 1);

    // The same box again, now with Escape. Its only button is the default and so no cancel button,
    // yet the answer is 1 here too.
    Box box2;
    EXPECT_EQ(zeigebox(QStringLiteral("Fehler"), QStringLiteral("Zu wenig Speicher !|"),
                       QStringLiteral("OK      |"), 0, 1, box2, [](TemplateDialog& d) { d.pressEscape(); }),
              1);
}

TEST_F(LeistenPruefungMeldungsbox, EscapePressesTheCancelButtonByTheDefault)
{
    // The last button that is not the default acts as cancel in the rows with two or three
    // buttons, except where the default itself is the last one. What Escape gives is therefore
    // decided by the default and not by the labels: "nein" cancels in the first row and "ja" in
    // the second.
    struct Fall {
        const char* knoepfe;
        int vorgabe;
        int escape; // what Escape gives
    };
    const Fall faelle[] = {
        {"ja        |nein      |", 1, 2},      // the non-default one cancels
        {"ja        |nein      |", 2, 1},      // default second: the first cancels
        {"ja   |nein   |Abbruch  |", 1, 3},    // three: the third cancels
        {"ja   |nein   |Abbruch  |", 3, 1},    // third is the default: no cancel button
        {"ja   |nein   |Abbruch  |", -2, 3},   // the sign does not matter
        {"ja        |nein      |", 7, 1},      // no default: both cancel, the first wins
    };
    for (const Fall& f : faelle) {
        Box box;
        const int r = zeigebox(QStringLiteral("Frage"), QStringLiteral("Weiter?|"), QString::fromUtf8(f.knoepfe),
                               0, f.vorgabe, box, [](TemplateDialog& d) { d.pressEscape(); });
        EXPECT_EQ(r, f.escape) << f.knoepfe << " default " << f.vorgabe;
        // The sign is dropped, so -2 marks button 2. A number above three marks no button at all,
        // which zeigebox reports as 0.
        const int erwartet = std::abs(f.vorgabe) <= 3 ? std::abs(f.vorgabe) : 0;
        EXPECT_EQ(box.vorgabe, erwartet) << f.knoepfe << " default " << f.vorgabe;
    }
}

TEST_F(LeistenPruefungMeldungsbox, EachButtonGivesItsPosition)
{
    for (int k = 1; k <= 3; ++k) {
        Box box;
        // Button 1 is the default and button 3 the cancel button here, so the loop also shows that
        // a click gives the plain position whatever part the button plays.
        const int r = zeigebox(QStringLiteral("Frage"), QStringLiteral("Was nun?|"),
                               QStringLiteral("ja   |nein   |Abbruch  |"), 0, 1, box,
                               [k](TemplateDialog& d) { d.click(knoepfe(d)[size_t(k - 1)]); });
        EXPECT_EQ(r, k);
        EXPECT_EQ(box.knoepfe,
                  (QStringList{QStringLiteral("&ja"), QStringLiteral("&nein"), QStringLiteral("&Abbruch")}));
    }
}

TEST_F(LeistenPruefungMeldungsbox, LeadingBlanksOfALabelMoveToItsEnd)
{
    Box box;
    platform::queueResponder([&box](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        // The template drops trailing blanks; the rest shows the move.
        for (int id : knoepfe(d))
            box.knoepfe << d.text(id);
        d.pressEscape();
        return 0;
    });
    // "  OK  " becomes "OK" with its blanks behind it and then gets the mark in front, so the "&"
    // stands before a letter and not before a blank. "&Nein" already has its mark and gets no
    // second one.
    meldungsbox(QStringLiteral("T"), QStringLiteral("x|"), QStringLiteral("  OK  | Abbruch |&Nein|"), 0, 1);
    EXPECT_EQ(box.knoepfe, (QStringList{QStringLiteral("&OK"), QStringLiteral("&Abbruch"), QStringLiteral("&Nein")}));
}

TEST_F(LeistenPruefungMeldungsbox, LinesEndAtTheirBarAndEmptyLinesTakeNoRoom)
{
    // The program shows every "|"-ended line (more than four too), so that
    // no caller's line is lost; the order stays.
    Box box;
    zeigebox(QStringLiteral("T"), QStringLiteral("eins|zwei|drei|vier|"), QStringLiteral("OK|"), 0, 1, box,
             [](TemplateDialog& d) { d.pressEscape(); });
    EXPECT_EQ(box.zeilen, (QStringList{QStringLiteral("eins"), QStringLiteral("zwei"), QStringLiteral("drei"),
                                       QStringLiteral("vier")}));

    // Text after the last "|" is dropped; a text without "|" shows no line.
    Box ohne;
    zeigebox(QStringLiteral("T"), QStringLiteral("eins|rest"), QStringLiteral("OK|"), 0, 1, ohne,
             [](TemplateDialog& d) { d.pressEscape(); });
    EXPECT_EQ(ohne.zeilen, QStringList{QStringLiteral("eins")});
    Box keine;
    zeigebox(QStringLiteral("T"), QStringLiteral("gar keine Zeile"), QStringLiteral("OK|"), 0, 1, keine,
             [](TemplateDialog& d) { d.pressEscape(); });
    EXPECT_TRUE(keine.zeilen.isEmpty());

    // An empty line between two lines takes no room: the second line stands
    // where it stands without it.
    auto abstand = [](const QString& text) {
        // -1 stays unless the box shows exactly two text controls. An empty line that got a
        // control of its own would therefore make the comparison below fail.
        int dy = -1;
        platform::queueResponder([&dy](ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            std::vector<int> t;
            for (int id : d.ids())
                if (d.type(id) == DialogControlType::Text)
                    t.push_back(id);
            if (t.size() == 2)
                dy = d.rect(t[1]).y - d.rect(t[0]).y;
            d.pressEscape();
            return 0;
        });
        meldungsbox(QStringLiteral("T"), text, QStringLiteral("OK|"), 0, 1);
        return dy;
    };
    const int dicht = abstand(QStringLiteral("A|B|"));
    // Without this check two failed measurements, -1 and -1, would count as equal spacing.
    EXPECT_GT(dicht, 0);
    EXPECT_EQ(abstand(QStringLiteral("A||B|")), dicht);
}

TEST_F(LeistenPruefungMeldungsbox, BoxWithoutButtonsClosesOnlyByEscapeWithOne)
{
    Box box;
    // Labels end at a bar just as lines do. "OK" has none, so no button is made, and Escape is
    // left as the way to close the box.
    EXPECT_EQ(zeigebox(QStringLiteral("Hinweis"), QStringLiteral("Bitte warten|"), QStringLiteral("OK"), 0, 1, box,
                       [](TemplateDialog& d) { d.pressEscape(); }),
              1);
    EXPECT_TRUE(box.knoepfe.isEmpty());
    EXPECT_EQ(box.zeilen, QStringList{QStringLiteral("Bitte warten")});
}

TEST_F(LeistenPruefungMeldungsbox, ButtonsFollowEachOtherByTheirLabelWidths)
{
    // "ja   " becomes "&ja   " (6 characters) and the next button starts
    // 8 x (6 + 4) caller units = 40 dialog units further right.
    std::vector<int> xs;
    // Collects the left edges in pixels while the box is open; the distances between them are
    // compared with widths worked out from the labels.
    platform::queueResponder([&xs](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        for (int id : knoepfe(d))
            xs.push_back(d.rect(id).x);
        d.pressEscape();
        return 0;
    });
    meldungsbox(QStringLiteral("T"), QStringLiteral("Text|"), QStringLiteral("ja   |nein    |Abbruch|"), 0, 1);
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_EQ(xs[1] - xs[0], platform::dialogUnitsToPixelsX(40));
    // "nein    " has 8 characters and "&" makes it 9, so the third button starts 4 x (9 + 4) = 52
    // dialog units after the second.
    EXPECT_EQ(xs[2] - xs[1], platform::dialogUnitsToPixelsX(4 * (9 + 4)));
}

TEST_F(LeistenPruefungMeldungsbox, WhileABuilderDialogIsOpenTheDefaultComesBackUnshown)
{
    int ergebnis = 0;
    int beepsvorher = 0, beepsnachher = 0;
    // The outer dialog is the one that is really shown. Both message boxes are asked for from
    // inside its responder, at a time when a builder dialog counts as open.
    mydiajobu->init(nullptr, QStringLiteral("Aussen"));
    mydiajobu->add(0, 0, QStringLiteral("&OK"), 8);
    platform::queueResponder([&](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        // No responder is queued for the box: showing it would fail the test.
        ergebnis = meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Text|"), QStringLiteral("OK|nein|"), 0, -2);
        // Counted after the first box, so that the difference taken below belongs to
        // meldungsboxmitton alone.
        beepsvorher = platform::beepCount();
        // The default is handed back as it was given, even though 3 is more than the one button
        // this box has. The -2 above keeps its sign in the same way.
        EXPECT_EQ(meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Text|"), QStringLiteral("OK|"), 0, 3),
                  3);
        beepsnachher = platform::beepCount();
        d.click(101);
        return 0;
    });
    EXPECT_EQ(mydiajobu->doit(), 1);
    // ergebnis started as 0, so -2 can only have come from the call inside the responder.
    EXPECT_EQ(ergebnis, -2);
    EXPECT_EQ(beepsnachher, beepsvorher + 1) << "the beep sounds also when the box is not shown";
}

TEST_F(LeistenPruefungMeldungsbox, BoxCountsAsAnOpenDialogWhileShown)
{
    // Checked before, during and after the box, so that a flag left over from elsewhere cannot
    // make the middle check pass.
    EXPECT_FALSE(dialogaktiv());
    bool offen = false;
    Box box;
    zeigebox(QStringLiteral("T"), QStringLiteral("x|"), QStringLiteral("OK|"), 0, 1, box, [&offen](TemplateDialog& d) {
        offen = dialogaktiv();
        d.pressEscape();
    });
    EXPECT_TRUE(offen);
    EXPECT_FALSE(dialogaktiv());
}

// ---------------------------------------------------------------------------
// The number input

class LeistenPruefungZahleingabe : public DialogTest
{
  protected:
    /// The number edit of the input dialog.
    static int feld(TemplateDialog& d) { return erstes(d, DialogControlType::Edit); }

    /// Queues an answer: `getippt` typed into the field, then OK; the text
    /// shown in the field beforehand goes to `vorher`.
    static void tippen(const QString& getippt, QString* vorher = nullptr)
    {
        // `getippt` is copied because the responder runs after this function has returned.
        // `vorher` is only a pointer, so its target has to live until zahleingabe is done.
        platform::queueResponder([getippt, vorher](ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            if (vorher)
                *vorher = d.text(feld(d));
            // The typed text replaces what the field shows: with 3 in the field and "5" typed the
            // result is 5, not 35.
            EXPECT_TRUE(d.typeText(feld(d), getippt));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
            return 0;
        });
    }
    /// Queues an answer for the platform's error box of the number input.
    static void fehlerbox(QStringList& p)
    {
        platform::queueResponder([&p](ModalRequest& r) {
            // The range error comes in the platform's own message box, not in a template dialog,
            // so antwort::fenster is not used for this answer.
            EXPECT_EQ(r.kind, ModalKind::MessageBox);
            p << zeilenumbruch(r.text);
            return 1;
        });
    }
};

TEST_F(LeistenPruefungZahleingabe, TooLargeAsksAgainWithTheOldValueThenTakesAFittingOne)
{
    int wert = 3;
    QStringList meldungen;
    QString zweitesmal;
    // The queue is used up in this order: first dialog, error box, second dialog. A refused number
    // closes the dialog and opens a fresh one, so each attempt needs an answer of its own.
    tippen(QStringLiteral("12"));
    fehlerbox(meldungen);
    tippen(QStringLiteral("5"), &zweitesmal);
    // The maximum stands before the minimum in the argument list: here 10 and then 1.
    EXPECT_TRUE(zahleingabe(nullptr, QStringLiteral("Anzahl"), QStringLiteral("Wie viele:"), 0, 10, 1, 0, wert));
    EXPECT_EQ(wert, 5);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Zahl ist zu groß !\nmaximal = 10")});
    // The second dialog starts from the caller's 3 and not from the refused 12, since wert is
    // written only when a number is accepted.
    EXPECT_EQ(zweitesmal.trimmed(), QStringLiteral("3"));
}

TEST_F(LeistenPruefungZahleingabe, TooSmallNamesTheMinimum)
{
    int wert = 4;
    QStringList meldungen;
    // -7 lies below the minimum of -5 and is refused. The second entry is the limit itself, which
    // shows that the comparison is not a strict one.
    tippen(QStringLiteral("-7"));
    fehlerbox(meldungen);
    tippen(QStringLiteral("-5"));
    EXPECT_TRUE(zahleingabe(nullptr, QStringLiteral("Anzahl"), QStringLiteral("Wert:"), 0, 10, -5, 0, wert));
    EXPECT_EQ(wert, -5) << "the minimum itself fits";
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Zahl ist zu klein !\nminimal = -5")});
}

TEST_F(LeistenPruefungZahleingabe, BothLimitsFitAsTheyAre)
{
    // 1 and 10 are the two limits. No answer for an error box is queued, as neither number may be
    // refused.
    for (int getippt : {1, 10}) {
        int wert = 5;
        tippen(QString::number(getippt));
        EXPECT_TRUE(zahleingabe(nullptr, QStringLiteral("A"), QStringLiteral("B:"), 0, 10, 1, 0, wert));
        EXPECT_EQ(wert, getippt);
    }
}

TEST_F(LeistenPruefungZahleingabe, CancelAndEscapeGiveBackNothing)
{
    // 9 lies inside the range, so OK would have accepted it; wert stays 7 only because the dialog
    // was left by the button or by Escape.
    for (bool escape : {false, true}) {
        int wert = 7;
        platform::queueResponder([escape](ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            d.typeText(feld(d), QStringLiteral("9"));
            if (escape)
                d.pressEscape();
            else
                d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
            return 0;
        });
        EXPECT_FALSE(zahleingabe(nullptr, QStringLiteral("A"), QStringLiteral("B:"), 0, 10, 1, 0, wert));
        EXPECT_EQ(wert, 7);
    }
    // Cancel after a refused number: still nothing changes.
    int wert = 2;
    // 99 is refused and the second dialog is then left with Escape. Neither the refused number nor
    // the dialog's second start may reach wert, which stays 2.
    QStringList meldungen;
    tippen(QStringLiteral("99"));
    fehlerbox(meldungen);
    antwort::imDialog([](TemplateDialog& d) { d.pressEscape(); });
    EXPECT_FALSE(zahleingabe(nullptr, QStringLiteral("A"), QStringLiteral("B:"), 0, 10, 1, 0, wert));
    EXPECT_EQ(wert, 2);
    EXPECT_EQ(meldungen.size(), 1);
}

TEST_F(LeistenPruefungZahleingabe, ShowsTitlePromptValueAndItsTwoButtons)
{
    int wert = 42;
    QString titel, feldtext;
    QStringList gezeigt, knopftexte;
    bool okvorgabe = false;
    platform::queueResponder([&](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        titel = d.title();
        gezeigt = texte(d);
        feldtext = d.text(feld(d));
        for (int id : knoepfe(d))
            knopftexte << d.text(id);
        okvorgabe = d.isDefaultButton(antwort::knopf(d, QStringLiteral("&OK")));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        return 0;
    });
    // The 5 before wert is the width of the number: 42 is shown with three blanks in front.
    // Clicking OK without typing has to read the padded text back as 42.
    EXPECT_TRUE(zahleingabe(nullptr, QStringLiteral("Seiten"), QStringLiteral("Anzahl der Seiten:"), 0, 100, 0, 5,
                            wert));
    EXPECT_EQ(wert, 42);
    EXPECT_EQ(titel, QStringLiteral("Seiten"));
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("Anzahl der Seiten:")});
    EXPECT_EQ(feldtext, QStringLiteral("   42")) << "right-aligned in the width";
    EXPECT_EQ(knopftexte, (QStringList{QStringLiteral("&OK"), QStringLiteral("&Abbruch")}));
    EXPECT_TRUE(okvorgabe);
}

TEST_F(LeistenPruefungZahleingabe, SixteenBitEditRefusesLargeMagnitudesBeforeTheRangeCheck)
{
    // 40000 is refused by the field's own check: the dialog stays open.
    int wert = 1;
    QStringList meldungen;
    bool offen = false;
    // This one responder works on the same dialog throughout. The error box opens inside its first
    // click on OK, which is why the box's answer is queued after it.
    platform::queueResponder([&](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        d.typeText(feld(d), QStringLiteral("40000"));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
        // This tells the two checks apart. A number out of range closes the dialog and opens
        // another one, while the field's own check keeps this one open.
        offen = !d.isEnded();
        d.typeText(feld(d), QStringLiteral("2+3"));
        d.click(antwort::knopf(d, QStringLiteral("&OK"))); // shows 5 for confirmation
        // Computing 2+3 leaves the dialog open with 5 in the field, so a second click is needed to
        // close it.
        if (!d.isEnded())
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        return 0;
    });
    platform::queueResponder([&](ModalRequest& r) {
        meldungen << r.text;
        return 1;
    });
    // The range goes up to 32767, so 5 passes it and the one message has to come from the 40000.
    EXPECT_TRUE(zahleingabe(nullptr, QStringLiteral("A"), QStringLiteral("B:"), 0, 32767, -32767, 0, wert));
    EXPECT_TRUE(offen);
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ(wert, 5);
}

// ---------------------------------------------------------------------------
// A dialog on top of a dialog, and the any-dialog-open test

class LeistenPruefungGestapelt : public DialogTest
{
};

TEST_F(LeistenPruefungGestapelt, InnerDialogReturnsItsValuesAndLeavesTheOuterOnesIntact)
{
    EXPECT_FALSE(dialogaktiv());
    // Two builders are used on purpose. Each keeps its own items and values, so the inner dialog
    // can be filled and read while the outer one is still running.
    mydiajobu->init(nullptr, QStringLiteral("Aussen"));
    const int aussenfeld = mydiajobu->add(0, 0, QStringLiteral("alt            "), 4);
    const int aussenzahl = mydiajobu->add(0, 28, QStringLiteral("12"), 2);
    const int aussenok = mydiajobu->add(0, 56, QStringLiteral("&OK"), 8);

    QString innentext;
    int innenzahl = 0;
    // Each flag starts with the opposite of the value expected later, so a line that is never
    // reached shows up as a failure.
    bool aktivinnen = false, aktivdanach = false, dateiflagdanach = true;
    QString aussendanach;
    platform::queueResponder([&](ModalRequest& r) {
        TemplateDialog& aussen = antwort::fenster(r);
        // Typed before the inner dialog opens, so that the checks at the end can tell whether this
        // input survived it.
        aussen.typeText(100 + aussenfeld, QStringLiteral("aussen"));
        aussen.typeText(100 + aussenzahl, QStringLiteral("77"));
        // The button of the outer dialog opens the inner one.
        mydiagibu->init(nullptr, QStringLiteral("Innen"));
        const int innenfeld = mydiagibu->add(0, 0, QStringLiteral("x              "), 4);
        const int innenz = mydiagibu->add(0, 28, QStringLiteral("1"), 2);
        mydiagibu->add(0, 56, QStringLiteral("&OK"), 8);
        // Queued only now, from inside the outer responder. The outer answer has already been
        // taken from the queue, so this one meets the inner dialog.
        platform::queueResponder([&](ModalRequest& r2) {
            TemplateDialog& innen = antwort::fenster(r2);
            aktivinnen = dialogaktiv();
            innen.typeText(100 + innenfeld, QStringLiteral("innen"));
            innen.typeText(100 + innenz, QStringLiteral("33"));
            innen.click(antwort::knopf(innen, QStringLiteral("&OK")));
            return 0;
        });
        // Runs the inner dialog from start to end while the outer responder waits; 3 is the item
        // number of its OK button.
        EXPECT_EQ(mydiagibu->doit(), 3);
        innentext = mydiagibu->gettxt(innenfeld);
        mydiagibu->getint(innenz, innenzahl);
        aktivdanach = dialogaktiv();
        // Read while the outer dialog is still open: the flag is already false, whereas
        // dialogaktiv() still reports true.
        dateiflagdanach = dateidialogaktiv;
        aussendanach = aussen.text(100 + aussenfeld);
        aussen.click(100 + aussenok);
        return 0;
    });
    EXPECT_EQ(mydiajobu->doit(), aussenok);
    EXPECT_EQ(innentext.trimmed(), QStringLiteral("innen"));
    EXPECT_EQ(innenzahl, 33);
    EXPECT_TRUE(aktivinnen);
    EXPECT_TRUE(aktivdanach) << "the outer dialog is still open";
    EXPECT_FALSE(dateiflagdanach) << "the inner dialog clears the flag when it closes";
    EXPECT_EQ(aussendanach, QStringLiteral("aussen"));
    // The text is looked at twice: above in the open window, and here in the builder after
    // closing, when the value has been read back.
    EXPECT_EQ(mydiajobu->gettxt(aussenfeld).trimmed(), QStringLiteral("aussen"));
    int z = 0;
    mydiajobu->getint(aussenzahl, z);
    EXPECT_EQ(z, 77);
    EXPECT_FALSE(dialogaktiv());
}

TEST_F(LeistenPruefungGestapelt, SecondBuilderKnowsNoListBoxWithoutPreselection)
{
    mydiagibu->init(nullptr, QStringLiteral("Innen"));
    const int liste = mydiagibu->add(0, 0, QStringLiteral("eins|zwei|"), 31);
    const int liste30 = mydiagibu->add(0, 100, QStringLiteral("eins|zwei|"), 30);
    mydiagibu->add(0, 200, QStringLiteral("&OK"), 8);
    // Only the template is made and no dialog is shown, so this test needs no responder.
    const platform::DialogTemplate t = mydiagibu->entwurf(false);
    for (const auto& c : t.controls) {
        if (c.id == 100 + liste) {
            // Type 31 gives no list box in this builder. The item becomes an anchor of size zero,
            // so it takes no room but keeps its number, and the items after it are numbered as
            // usual.
            EXPECT_EQ(c.type, DialogControlType::Anchor);
            EXPECT_EQ(c.cx, 0);
            EXPECT_EQ(c.cy, 0);
        }
        if (c.id == 100 + liste30)
            EXPECT_EQ(c.type, DialogControlType::ListBox);
    }
}

TEST_F(LeistenPruefungGestapelt, SecondBuilderBoundsRealValuesWithItsOwnMessages)
{
    struct Fall {
        const char* getippt;
        // The limits may come in either order. In the third row they are 5 and 1, the lower of the
        // two counts as the minimum, and 0.001 is raised to 1.
        double min, max;
        double ergebnis;
        const char* meldung; // empty: none
    };
    const Fall faelle[] = {
        {"0.001", 0.005, 1.0, 0.005, "Wert zu klein !\nNeuer Wert = 0.005"},
        {"7.5", 0.0, 2.0, 2.0, "Wert zu groß !\nNeuer Wert = 2.000"},
        {"0.001", 5.0, 1.0, 1.0, "Wert zu klein !\nNeuer Wert = 1.000"}, // min and max swapped
        {"0.5", 0.0, 1.0, 0.5, ""},
    };
    for (const Fall& f : faelle) {
        mydiagibu->init(nullptr, QStringLiteral("Innen"));
        const int feld = mydiagibu->add(0, 0, QStringLiteral("1.000"), 3);
        mydiagibu->add(0, 28, QStringLiteral("&OK"), 8);
        antwort::imDialog([&](TemplateDialog& d) {
            d.typeText(100 + feld, QString::fromUtf8(f.getippt));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        // The dialog closes with the number as typed. The limits are applied later by
        // getdoub_grenzen, so the message box appears only after this call.
        mydiagibu->doit();
        QStringList meldungen;
        // In the row without a message nothing is queued, so a box shown there by mistake would
        // find no answer.
        if (*f.meldung)
            antwort::meldung(meldungen, 1);
        // A value that no row expects, so the comparison fails if getdoub_grenzen does not write
        // its result.
        double wert = -99;
        mydiagibu->getdoub_grenzen(feld, wert, f.min, f.max);
        EXPECT_DOUBLE_EQ(wert, f.ergebnis) << f.getippt;
        if (*f.meldung) {
            ASSERT_EQ(meldungen.size(), 1) << f.getippt;
            EXPECT_EQ(zeilenumbruch(meldungen[0]), QString::fromUtf8(f.meldung)) << f.getippt;
        }
    }
}

TEST_F(LeistenPruefungGestapelt, RecordDialogCountsAsOpen)
{
    bool offen = false;
    tdialoginit(*dialog);
    tdialogadd(*dialog, 0, 0, QStringLiteral("&OK"), 8);
    tdialoganordnen(*dialog);
    antwort::imDialog([&offen](TemplateDialog& d) {
        // tdialoglaeuft() speaks for the record dialogs and dialogaktiv() for dialogs in general;
        // both have to be true while this one is open.
        offen = dialogaktiv() && tdialoglaeuft();
        d.click(101);
    });
    int nr = 0;
    tdialogdoit(*dialog, nr);
    EXPECT_EQ(nr, 1);
    EXPECT_TRUE(offen);
    EXPECT_FALSE(dialogaktiv());
    EXPECT_FALSE(tdialoglaeuft());
}

TEST_F(LeistenPruefungGestapelt, AbortDialogCountsAsOpen)
{
    bool zeigt = true;
    // dialogaktiv() asks this function anew on each call, so changing `zeigt` is enough to change
    // the answer.
    setzeabbruchdialogabfrage([&zeigt] { return zeigt; });
    EXPECT_TRUE(dialogaktiv());
    zeigt = false;
    EXPECT_FALSE(dialogaktiv());
    // The query holds a reference to the local `zeigt`. It has to be removed before the test ends,
    // or a later call of dialogaktiv() would read a variable that is gone.
    setzeabbruchdialogabfrage({});
    EXPECT_FALSE(dialogaktiv());
}

// ---------------------------------------------------------------------------
// Record dialogs

class LeistenPruefungRecord : public DialogTest
{
  protected:
    // Bound when the fixture is constructed, which is before SetUp runs, so `dialog` must already
    // point to the record at that time.
    tdialog& d = *dialog;
    void SetUp() override
    {
        // The base class goes first; after that the record is emptied, so that the items of each
        // test are numbered from 1.
        DialogTest::SetUp();
        tdialoginit(d);
    }
    int laufen()
    {
        // Lays out and runs the record. The answers have to be queued before this call. Tests that
        // look at the record between the two steps call tdialoganordnen and tdialogdoit
        // themselves.
        tdialoganordnen(d);
        int nr = 0;
        tdialogdoit(d, nr);
        return nr;
    }
};

TEST_F(LeistenPruefungRecord, AddSetsTheBoxFromTheAnchorAndTheText)
{
    const int t = tdialogadd(d, 100, 50, QStringLiteral("Hallo"), 1);
    const int ok = tdialogadd(d, 40, 200, QStringLiteral("&OK"), 8);
    EXPECT_EQ(t, 1);
    EXPECT_EQ(ok, 2);
    // For an anchor at (100, 50) and 5 characters of 8 the box is x1 = 100 - 8 = 92, x2 = 100 + 40
    // + 8 = 148, y1 = 50 - 22 = 28 and y2 = 50 + 3 = 53.
    EXPECT_EQ(d.a[1].x1, 92);
    EXPECT_EQ(d.a[1].y1, 28);
    EXPECT_EQ(d.a[1].y2, 53);
    EXPECT_EQ(d.a[1].x2, 148);
    EXPECT_EQ(d.a[2].x2, 40 + 16 + 8) << "the mnemonic mark takes no room";
    EXPECT_EQ(d.a[1].laengestr, 5);

    tdialogaddumrahmung(d, 30, 100, 10, 160, QStringLiteral("Rahmen"));
    EXPECT_EQ(d.anzumrahmung, 1);
    // The frame's third number is its width in characters and the fourth its lower anchor: 30 - 12
    // = 18, 100 - 44 = 56, 30 + 10 x 8 + 8 = 118 and 160 + 10 = 170.
    EXPECT_EQ(d.umrahmung[1].xl, 18);
    EXPECT_EQ(d.umrahmung[1].yo, 56);
    EXPECT_EQ(d.umrahmung[1].xr, 118);
    EXPECT_EQ(d.umrahmung[1].yu, 170);
}

TEST_F(LeistenPruefungRecord, LayoutPutsTheBoxAroundTheAnchors)
{
    tdialogadd(d, 100, 50, QStringLiteral("Hallo"), 1);
    tdialoganordnen(d);
    EXPECT_EQ(d.xb1, 20);
    EXPECT_EQ(d.yb1, 20);
    // The text is 5 x 8 = 40 wide; 32 for the margins and 20 for the box's own offset make 92. In
    // height the anchors span 0, which leaves 32 + 20 = 52.
    EXPECT_EQ(d.xb2, 92);
    EXPECT_EQ(d.yb2, 52);
    // The anchor (100, 50) is to stand at (16, 16), so the box moves by -84 and -34: x1 92 - 84 =
    // 8, x2 148 - 84 = 64, y1 28 - 34 = -6 and y2 53 - 34 = 19.
    EXPECT_EQ(d.a[1].x1, 8);
    EXPECT_EQ(d.a[1].x2, 64);
    EXPECT_EQ(d.a[1].y1, -6);
    EXPECT_EQ(d.a[1].y2, 19);
    EXPECT_EQ(d.a[1].x, 100) << "anchors stay";
    EXPECT_EQ(d.a[1].y, 50);
}

TEST_F(LeistenPruefungRecord, RealFieldTakesItsFormatFromTheInitialText)
{
    struct Fall {
        const char* text;
        int kommastellen;
        int expo;
    };
    // A comma counts as the decimal mark just as a point does, blanks around the number are
    // ignored, and the digits of the exponent do not count as decimals. -1 stands for a text
    // without an exponent.
    const Fall faelle[] = {{"1.250e3", 3, 3}, {"12,5", 1, -1}, {"7", 0, -1}, {" 2.5E-02 ", 1, 2}, {"3.14159", 5, -1}};
    for (const Fall& f : faelle) {
        tdialoginit(d);
        const int n = tdialogadd(d, 0, 0, QString::fromUtf8(f.text), 3);
        EXPECT_EQ(d.a[size_t(n)].kommastellen, f.kommastellen) << f.text;
        EXPECT_EQ(d.a[size_t(n)].myexpoformat, f.expo) << f.text;
    }
}

TEST_F(LeistenPruefungRecord, CheckBoxesFromStoredFlagsAndWithoutLabel)
{
    const int ja = tdialogadd(d, 0, 0, QStringLiteral("  Ja  "), 5);
    const int nein = tdialogadd(d, 0, 28, QStringLiteral("Nein"), 6);
    const int leer = tdialogadd(d, 0, 56, QStringLiteral("weg"), 15);
    const int leer2 = tdialogadd(d, 0, 84, QStringLiteral("weg"), 16);
    tdialogadd(d, 0, 112, QStringLiteral("&OK"), 8);
    EXPECT_EQ(d.a[size_t(ja)].stri, QStringLiteral(" Ja"));
    // Types 15 and 16 are stored as 5 and 6, checked and unchecked, with the given label replaced
    // by a blank. Code that looks at art afterwards meets only the plain types.
    EXPECT_EQ(d.a[size_t(leer)].art, 5);
    EXPECT_EQ(d.a[size_t(leer2)].art, 6);
    EXPECT_EQ(d.a[size_t(leer)].stri.trimmed(), QString());
    bool jaan = false, neinan = true;
    QString leertext = QStringLiteral("?");
    antwort::imDialog([&](TemplateDialog& dlg) {
        jaan = dlg.isChecked(100 + ja);
        neinan = dlg.isChecked(100 + nein);
        leertext = dlg.text(100 + leer).trimmed();
        EXPECT_TRUE(dlg.isChecked(100 + leer));
        EXPECT_FALSE(dlg.isChecked(100 + leer2));
        // Both boxes are flipped once. The flags read back at the end are therefore the reverse of
        // the stored ones, which shows that they come from the dialog and not from the types given
        // at the start.
        dlg.click(100 + nein);
        dlg.click(100 + ja);
        // Item 5 is the OK button: the control id is 100 plus the item number.
        dlg.click(105);
    });
    EXPECT_EQ(laufen(), 5);
    EXPECT_TRUE(jaan);
    EXPECT_FALSE(neinan);
    EXPECT_TRUE(leertext.isEmpty());
    EXPECT_FALSE(d.a[size_t(ja)].sch);
    EXPECT_TRUE(d.a[size_t(nein)].sch);
}

TEST_F(LeistenPruefungRecord, EscapePressesTheFirstCancelItemOrGivesOne)
{
    // No cancel item.
    tdialogadd(d, 0, 0, QStringLiteral("Text"), 1);
    tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
    antwort::imDialog([](TemplateDialog& dlg) { dlg.pressEscape(); });
    // 1 is given although item 1 is a plain text. A caller that wants to know whether a cancel
    // button was pressed has to look at keincancelbutton as well.
    EXPECT_EQ(laufen(), 1);
    EXPECT_TRUE(d.keincancelbutton);

    // Two cancel items: the lower number.
    tdialoginit(d);
    // The first run has set the flag, so tdialoginit has to clear it; otherwise the second run
    // would start with the old answer.
    EXPECT_FALSE(d.keincancelbutton);
    const int feld = tdialogadd(d, 0, 0, QStringLiteral("alt"), 4);
    tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
    const int abbruch1 = tdialogadd(d, 100, 28, QStringLiteral("&Abbruch"), 7);
    tdialogadd(d, 200, 28, QStringLiteral("&Zurück"), 7);
    antwort::imDialog([feld](TemplateDialog& dlg) {
        // "neu" is as long as "alt" and is not cut, so the old text found at the end can only be
        // due to the cancel.
        dlg.typeText(100 + feld, QStringLiteral("neu"));
        dlg.pressEscape();
    });
    EXPECT_EQ(laufen(), abbruch1);
    EXPECT_FALSE(d.keincancelbutton);
    EXPECT_EQ(d.a[size_t(feld)].stri, QStringLiteral("alt")) << "cancel reads nothing back";
}

TEST_F(LeistenPruefungRecord, ExpressionInAWholeNumberFieldIsShownBeforeItCloses)
{
    const int feld = tdialogadd(d, 0, 0, QStringLiteral("0     "), 2);
    const int ok = tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
    bool offen = false;
    QString gezeigt;
    antwort::imDialog([&](TemplateDialog& dlg) {
        dlg.typeText(100 + feld, QStringLiteral("12+3"));
        dlg.click(100 + ok);
        // A field that held an expression keeps the dialog open after OK, so that the user sees
        // the computed value before it is taken over.
        offen = !dlg.isEnded();
        gezeigt = dlg.text(100 + feld);
        // Clicks only if the dialog is still there. If it had closed at once, the check on `offen`
        // below reports it, and no control of an ended dialog is touched.
        if (offen)
            dlg.click(100 + ok);
    });
    EXPECT_EQ(laufen(), ok);
    EXPECT_TRUE(offen);
    EXPECT_EQ(gezeigt.trimmed(), QStringLiteral("15"));
    // The record receives the result, not the expression that was typed.
    EXPECT_EQ(d.a[size_t(feld)].stri.trimmed(), QStringLiteral("15"));
}

TEST_F(LeistenPruefungRecord, ExpressionInAnExponentFieldIsRewrittenInExponentForm)
{
    const int feld = tdialogadd(d, 0, 0, QStringLiteral("1.250e3"), 3);
    const int ok = tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
    QString gezeigt;
    antwort::imDialog([&](TemplateDialog& dlg) {
        // The initial text "1.250e3" gives the field three decimals and an exponent, and the plain
        // result 6 has to be rewritten in that form.
        dlg.typeText(100 + feld, QStringLiteral("2*3"));
        dlg.click(100 + ok);
        gezeigt = dlg.text(100 + feld);
        if (!dlg.isEnded())
            dlg.click(100 + ok);
    });
    EXPECT_EQ(laufen(), ok);
    EXPECT_TRUE(gezeigt.trimmed().startsWith(QStringLiteral("6.000"))) << gezeigt.toStdString();
    EXPECT_TRUE(gezeigt.contains(QLatin1Char('E'), Qt::CaseInsensitive)) << gezeigt.toStdString();
    bool okzahl = false;
    EXPECT_DOUBLE_EQ(gezeigt.trimmed().toDouble(&okzahl), 6.0);
    EXPECT_TRUE(okzahl);
}

TEST_F(LeistenPruefungRecord, BadNumbersNameTheFieldsOrdinalAndKeepTheDialogOpen)
{
    struct Fall {
        int art;
        const char* getippt;
        const char* titel;
        const char* text;
    };
    // The whole-number limit holds for the magnitude, so -40000 gets the same message as 40000. A
    // text that is no number at all gets the short message without a limit.
    const Fall faelle[] = {
        {2, "40000", "Ganze Zahl", "Eingabefehler in Eingabebox Nr. 2 ! Zahl ist zu groß (maximal 32767)"},
        {2, "-40000", "Ganze Zahl", "Eingabefehler in Eingabebox Nr. 2 ! Zahl ist zu groß (maximal 32767)"},
        {2, "abc", "Ganze Zahl", "Eingabefehler in Eingabebox Nr. 2 !"},
        {3, "1e39", "Reelle Zahl", "Eingabefehler in Eingabebox Nr. 2 ! Zahl ist zu groß (maximal 1E38)"},
        {3, "x7", "Reelle Zahl", "Eingabefehler in Eingabebox Nr. 2 !"},
    };
    for (const Fall& f : faelle) {
        tdialoginit(d);
        tdialogadd(d, 0, 0, QStringLiteral("Erstes:"), 1);
        const int erstes = tdialogadd(d, 100, 0, QStringLiteral("abc   "), 4);
        tdialogadd(d, 0, 28, QStringLiteral("Zweites:"), 1);
        const int zweites = tdialogadd(d, 100, 28, QStringLiteral("1.0"), f.art); // item 4, edit 2
        const int ok = tdialogadd(d, 0, 56, QStringLiteral("&OK"), 8);
        tdialogadd(d, 100, 56, QStringLiteral("&Abbruch"), 7);
        bool offen = false;
        QString titel, text;
        // One responder makes the mistake and puts it right. The error box opens inside its first
        // click on OK and takes the next answer in the queue, which is the one added below.
        antwort::imDialog([&](TemplateDialog& dlg) {
            dlg.typeText(100 + erstes, QStringLiteral("xy"));
            dlg.typeText(100 + zweites, QString::fromUtf8(f.getippt));
            dlg.click(100 + ok);
            offen = !dlg.isEnded();
            // Replacing the bad entry is enough: the second click on OK finds a valid number and
            // closes the same dialog.
            dlg.typeText(100 + zweites, QStringLiteral("2"));
            dlg.click(100 + ok);
        });
        platform::queueResponder([&](ModalRequest& r) {
            EXPECT_EQ(r.kind, ModalKind::MessageBox);
            titel = r.title;
            text = r.text;
            return 1;
        });
        EXPECT_EQ(laufen(), ok) << f.getippt;
        EXPECT_TRUE(offen) << f.getippt;
        EXPECT_EQ(titel, QString::fromUtf8(f.titel)) << f.getippt;
        EXPECT_EQ(text, QString::fromUtf8(f.text)) << f.getippt;
        // The text typed into the first field before the refused OK must not be lost when the
        // dialog closes later.
        EXPECT_EQ(d.a[size_t(erstes)].stri.trimmed(), QStringLiteral("xy"));
        EXPECT_EQ(d.a[size_t(zweites)].stri.trimmed(), QStringLiteral("2"));
    }
}

TEST_F(LeistenPruefungRecord, TextFieldHoldsNoMoreThanItsLimit)
{
    const int kurz = tdialogadd(d, 0, 0, QStringLiteral("abc"), 4);
    const int lang = tdialogaddlang(d, 0, 28, QStringLiteral("x"), 4, 30, 255);
    const int ok = tdialogadd(d, 0, 56, QStringLiteral("&OK"), 8);
    EXPECT_EQ(d.a[size_t(kurz)].laengestr, 3);
    EXPECT_EQ(d.a[size_t(lang)].laengestr, 253);
    EXPECT_TRUE(d.a[size_t(lang)].istlang);
    // The box is as wide as the 30 characters asked for, not as the single character of the
    // initial text: 30 x 8 + 8 = 248.
    EXPECT_EQ(d.a[size_t(lang)].x2, 0 + 30 * 8 + 8);
    const int beeps = platform::beepCount();
    QString gezeigt;
    antwort::imDialog([&](TemplateDialog& dlg) {
        // The limit comes from the initial "abc". The fourth character is dropped with a beep and
        // the first three stay, so the field shows "wxy".
        dlg.typeText(100 + kurz, QStringLiteral("wxyz"));
        gezeigt = dlg.text(100 + kurz);
        dlg.typeText(100 + lang, QString(300, QLatin1Char('q')));
        dlg.click(100 + ok);
    });
    EXPECT_EQ(laufen(), ok);
    EXPECT_EQ(gezeigt, QStringLiteral("wxy"));
    EXPECT_GT(platform::beepCount(), beeps);
    EXPECT_EQ(d.a[size_t(kurz)].stri, QStringLiteral("wxy"));
    EXPECT_EQ(d.a[size_t(lang)].stri.size(), 253);
}

TEST_F(LeistenPruefungRecord, RadioGroupAndExclusivePairs)
{
    const int r1 = tdialogadd(d, 0, 0, QStringLiteral("eins"), 5);
    const int r2 = tdialogadd(d, 0, 28, QStringLiteral("zwei"), 6);
    const int r3 = tdialogadd(d, 0, 56, QStringLiteral("drei"), 6);
    const int p1 = tdialogadd(d, 200, 0, QStringLiteral("links"), 5);
    const int p2 = tdialogadd(d, 200, 28, QStringLiteral("rechts"), 6);
    const int ok = tdialogadd(d, 0, 84, QStringLiteral("&OK"), 8);
    // In such a group exactly one box stays checked: clicking the checked one changes nothing. The
    // pair made in the next line is looser, as both of its boxes may end up off.
    tdialognureiner(d, {r1, r2, r3, 0, 0, 0, 0, 0, 0});
    tdialogverkn(d, p1, p2);
    antwort::imDialog([&](TemplateDialog& dlg) {
        dlg.click(100 + r1); // already checked: stays so
        EXPECT_TRUE(dlg.isChecked(100 + r1));
        EXPECT_FALSE(dlg.isChecked(100 + r2));
        dlg.click(100 + r3);
        EXPECT_FALSE(dlg.isChecked(100 + r1));
        EXPECT_TRUE(dlg.isChecked(100 + r3));
        dlg.click(100 + r3); // again: stays checked
        EXPECT_TRUE(dlg.isChecked(100 + r3));
        dlg.click(100 + p2); // checking one clears the other
        EXPECT_TRUE(dlg.isChecked(100 + p2));
        EXPECT_FALSE(dlg.isChecked(100 + p1));
        dlg.click(100 + p2); // unchecking leaves the partner alone
        EXPECT_FALSE(dlg.isChecked(100 + p1));
        dlg.click(100 + ok);
    });
    EXPECT_EQ(laufen(), ok);
    EXPECT_FALSE(d.a[size_t(r1)].sch);
    EXPECT_FALSE(d.a[size_t(r2)].sch);
    // The last click on each side decides: in the group r3 remains, and the pair ends with both
    // boxes off because p2 was checked and then cleared again.
    EXPECT_TRUE(d.a[size_t(r3)].sch);
    EXPECT_FALSE(d.a[size_t(p1)].sch);
    EXPECT_FALSE(d.a[size_t(p2)].sch);
}

TEST_F(LeistenPruefungRecord, OnlyCheckBoxesAndButtonsFocusTheDefaultButton)
{
    // With no edit among the items there is no field to start typing in, so the focus goes to the
    // default button, item 3.
    tdialogadd(d, 0, 0, QStringLiteral("a"), 5);
    tdialogadd(d, 0, 28, QStringLiteral("b"), 6);
    const int ok = tdialogadd(d, 0, 56, QStringLiteral("&OK"), 8);
    tdialogadd(d, 100, 56, QStringLiteral("&Abbruch"), 7);
    int fokus = 0;
    antwort::imDialog([&](TemplateDialog& dlg) {
        fokus = dlg.focusId();
        dlg.click(100 + ok);
    });
    EXPECT_EQ(laufen(), ok);
    EXPECT_EQ(fokus, 100 + ok);
}

TEST_F(LeistenPruefungRecord, DialogWiderThanTheScreenIsSqueezed)
{
    tdialogadd(d, 0, 0, QStringLiteral("links"), 1);
    tdialogadd(d, 6000, 0, QStringLiteral("weit rechts"), 1);
    const int ok = tdialogadd(d, 0, 28, QStringLiteral("&OK"), 8);
    tdialoganordnen(d);
    const int vorher = d.xb2;
    // Makes sure that there is something to squeeze. The text starts at 6000 and has 11
    // characters, so the box is 6000 + 88 + 32 + 20 = 6140 wide.
    ASSERT_GT(vorher, 1920);
    int breite = 0;
    antwort::imDialog([&](TemplateDialog& dlg) {
        breite = dlg.pixelWidth();
        dlg.click(100 + ok);
    });
    int nr = 0;
    // Called directly, because the layout has already been made above and its width noted; the
    // fixture's laufen() would lay the dialog out again.
    tdialogdoit(d, nr);
    EXPECT_EQ(nr, ok);
    // tdialogdoit writes the reduced width and positions back into the record, so they can be
    // checked after the dialog has closed.
    EXPECT_LE(d.xb2, platform::screenMetrics().fullScreenClientWidth);
    EXPECT_LT(d.a[2].x1, 6000);
    EXPECT_GT(breite, 0);
}

TEST_F(LeistenPruefungRecord, CaptionIsTheTitleOrTheDefault)
{
    tdialogadd(d, 0, 0, QStringLiteral("&OK"), 8);
    tdialoganordnen(d);
    tdialogtitel(d, QStringLiteral("Eigener Titel"), 1);
    QString titel;
    antwort::imDialog([&](TemplateDialog& dlg) {
        titel = dlg.title();
        dlg.click(101);
    });
    int nr = 0;
    tdialogdoit(d, nr);
    EXPECT_EQ(titel, QStringLiteral("Eigener Titel"));
    // The flag has to be down again once a record dialog has closed.
    EXPECT_FALSE(dateidialogaktiv);
}

// ---------------------------------------------------------------------------
// The icon toolbar

namespace
{

/// Records what reaches the client window.
class Empfaenger : public platform::ClientHandler
{
  public:
    // Commands and keys go into one list, so a test can compare the order across both kinds and
    // sees an event too many as well as a missing one.
    std::vector<QString> ereignisse;
    void command(int id) override { ereignisse.push_back(QStringLiteral("command %1").arg(id)); }
    void keyDown(int vk) override { ereignisse.push_back(QStringLiteral("key %1").arg(vk)); }
};

} // namespace

class LeistenPruefungSymbolleiste : public DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The frame has to exist first, since the toolbar and the status bar are both created on
        // it. The globals are then pointed at these objects because the dialogs and bars find each
        // other through them.
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("Rahmen"), &rahmen, &client);
        hhauptfenster = fenster.get();
        hclientfenster = &fenster->client();
        // 3 is the number of popup columns the toolbar starts with.
        leiste = std::make_unique<tsmarty>(QStringLiteral("Prog"), fenster.get(), 3);
        smarty = leiste.get();
        leistestatus = std::make_unique<tstatusbar>(fenster.get(), 4, QStringLiteral("Prog"));
        statusbar = leistestatus.get();
        statusbar->init();
        standarddialogaktiv = false;
    }
    void TearDown() override
    {
        // The globals are cleared before the objects behind them are destroyed, and both bars are
        // destroyed before the frame they were made on.
        smarty = nullptr;
        statusbar = nullptr;
        leiste.reset();
        leistestatus.reset();
        hclientfenster = nullptr;
        hhauptfenster = nullptr;
        fenster.reset();
        dateidialogaktiv = false;
        DialogTest::TearDown();
    }
    /// The program's six buttons.
    void sechs()
    {
        // The buttons are numbered 1 to 6 in the order of these calls. The first argument is the
        // icon's number in the built-in table, followed by the message and its two parameters.
        leiste->setikon(2, tsmarty::WM_COMMAND, 102, 0);
        leiste->setikon(4, tsmarty::WM_COMMAND, 111, 0);
        leiste->setikon(5, tsmarty::WM_COMMAND, 110, 0);
        // The fourth button sends a key message with 27, the Escape key, and not a command.
        leiste->setikon(7, tsmarty::WM_KEYDOWN, 27, 0);
        leiste->setikon(14, tsmarty::WM_COMMAND, 9997, 0);
        leiste->setikon(15, tsmarty::WM_COMMAND, 9998, 0);
        leiste->createdone();
    }
    /// Answers the settings dialog: `handeln` on it, then the button `knopf`.
    void einstellungen(std::function<void(TemplateDialog&)> handeln, const QString& knopf)
    {
        // Everything is captured by copy, so the responder does not depend on the caller's
        // arguments.
        platform::queueResponder([=](ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            EXPECT_EQ(d.title(), QStringLiteral("Symbolleiste / Statusleiste"));
            handeln(d);
            d.click(antwort::knopf(d, knopf));
            return 0;
        });
        // Opens the settings dialog and returns after it has closed. All changes made by OK are
        // therefore in place when this helper returns.
        leiste->setikonleiste();
    }

    // The two handlers are declared before the window that holds their addresses. Members are
    // destroyed in reverse order, so they outlive it even if TearDown did not run to its end.
    platform::FrameHandler rahmen;
    Empfaenger client;
    std::unique_ptr<platform::FrameWindow> fenster;
    std::unique_ptr<tsmarty> leiste;
    std::unique_ptr<tstatusbar> leistestatus;
};

TEST_F(LeistenPruefungSymbolleiste, BuiltInIconsCarryTheirNamesAndGermanTexts)
{
    const char* namen[] = {"SMIKONNEU",  "SMIKONLOAD", "SMIKONSAVE", "SMIKONPRIN", "SMIKONPRUP", "SMIKONEDIT",
                           "SMIKONZOOM", "SMIKONMICD", "SMIKONKPCD", "SMIKONHELP", "SMIKONCALC", "SMIKONPROT",
                           "SMIKONCOPY", "SMIKONLUPM", "SMIKONLUPP", "SMIKONLEVE", "SMIKONRLEV", "SMIKONLLEV",
                           "SMIKONNAECHSTESEITE", "SMIKONVORHERIGESEITE", "SMIKONSEITEWAEHLEN", "SMIKONSAVEUN"};
    const char* texte[] = {"Neu",
                           "Datei laden",
                           "Datei speichern unter",
                           "Drucken",
                           "Drucker einstellen",
                           "editieren",
                           "\"entzoomen\"",
                           "Mini-CAD",
                           "CAD für Kopfdaten",
                           "Hilfe",
                           "System berechnen",
                           "Protokoll",
                           "Bereich kopieren / drucken",
                           "Zoom (-)",
                           "Zoom (+)",
                           "Objekt verschieben",
                           "Rückgängig Objekt verschieben",
                           "Wiederherstellen Objekt verschieben",
                           "Nächste Seite",
                           "Vorherige Seite",
                           "Seite wählen",
                           "Datei speichern"};
    // Icon numbers start at 1 and the two arrays at 0, hence the i - 1.
    for (int i = 1; i <= 22; ++i) {
        EXPECT_EQ(ikonname(i), QString::fromUtf8(namen[i - 1])) << i;
        EXPECT_EQ(ikontext(i), QString::fromUtf8(texte[i - 1])) << i;
        // Each name also has to lead to a picture, so a wrong resource name shows up here and not
        // only as an empty button.
        EXPECT_FALSE(platform::ToolIcon::builtin(ikonname(i)).isNull()) << i;
    }
    EXPECT_TRUE(ikontext(0).isEmpty());
    EXPECT_TRUE(ikontext(23).isEmpty());
}

TEST_F(LeistenPruefungSymbolleiste, SixButtonsShowTheirTooltipsInEveryForm)
{
    sechs();
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    const QStringList erwartet{QStringLiteral("Datei laden"),        QStringLiteral("Drucken"),
                               QStringLiteral("Drucker einstellen"), QStringLiteral("\"entzoomen\""),
                               QStringLiteral("Zoom (-)"),           QStringLiteral("Zoom (+)")};
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(leiste->fenster()->controlTooltip(n), erwartet[n - 1]) << n;
    EXPECT_FALSE(leiste->fenster()->isPopup());
    // The bar takes 28 pixels from the client area, whereas the popup floats above it and reports
    // 0.
    EXPECT_EQ(leiste->gethoehe(), 28);
    EXPECT_EQ(leiste->fenster()->height(), 28);

    // The window is destroyed before the form is changed, so that createikons builds a new one in
    // the popup form.
    leiste->fensterzerstoeren();
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(leiste->fenster()->controlTooltip(n), erwartet[n - 1]) << n;
    EXPECT_EQ(leiste->gethoehe(), 0);
}

TEST_F(LeistenPruefungSymbolleiste, TooltipsFollowTheLanguageOfTheDialogs)
{
    bool englisch = true;
    bool weitere = false;
    int aktiv = 1;
    sprachdienste().uebersetze = [](const QString& t, int sprache) {
        const char* vor[] = {"", "", "en:", "es:", "ru:"};
        return QString::fromLatin1(vor[sprache]) + t;
    };
    sprachdienste().dialogtexteuebersetzt = [&englisch] { return englisch; };
    sprachdienste().spanischoderrussisch = [&weitere] { return weitere; };
    sprachdienste().aktivesprache = [&aktiv] { return aktiv; };
    const int b = leiste->setikon(2, tsmarty::WM_COMMAND, 102, 0);
    // A text of the caller's own replaces the one from the icon table and goes through the
    // translation in the same way.
    const int c = leiste->setikontxt(5, tsmarty::WM_COMMAND, 110, 0, QStringLiteral("Ausgabe"));
    EXPECT_EQ(leiste->text(b, 1), QStringLiteral("Datei laden"));
    EXPECT_EQ(leiste->text(b, 2), QStringLiteral("en:Datei laden"));
    EXPECT_EQ(leiste->text(b, 3), QStringLiteral("es:Datei laden"));
    EXPECT_EQ(leiste->text(b, 4), QStringLiteral("ru:Datei laden"));
    EXPECT_EQ(leiste->text(c, 1), QStringLiteral("Ausgabe"));
    EXPECT_EQ(leiste->text(c, 2), QStringLiteral("en:Ausgabe"));
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    // aktiv is 1 here and yet English is shown: without Spanish or Russian tables only the switch
    // for translated dialog texts counts.
    EXPECT_EQ(leiste->fenster()->controlTooltip(b), QStringLiteral("en:Datei laden"));
    EXPECT_EQ(leiste->fenster()->controlTooltip(c), QStringLiteral("en:Ausgabe"));
    englisch = false;
    // A button keeps its tooltip until this call fetches the texts again in the language that now
    // applies.
    leiste->dochangealltooltips();
    EXPECT_EQ(leiste->fenster()->controlTooltip(b), QStringLiteral("Datei laden"));
    // With Spanish or Russian tables the active language counts.
    weitere = true;
    aktiv = 4;
    leiste->dochangealltooltips();
    EXPECT_EQ(leiste->fenster()->controlTooltip(b), QStringLiteral("ru:Datei laden"));
    aktiv = 1;
    englisch = true;
    leiste->dochangealltooltips();
    // With the further tables present, language 1 gives the German text although the English
    // switch is on.
    EXPECT_EQ(leiste->fenster()->controlTooltip(c), QStringLiteral("Ausgabe"));
    // The services are global and their functions refer to locals of this test, so they have to be
    // replaced before it ends.
    sprachdienste() = Sprachdienste{};
}

TEST_F(LeistenPruefungSymbolleiste, PopupLaysTheButtonsOutInItsColumns)
{
    sechs();
    struct Fall {
        int spalten;
        int breite, hoehe;
        int letztx, letzty; // position of button 6
        bool schliessbox;
    };
    // The caption height depends on the screen metrics and is therefore read, not written into the
    // table.
    const int kopf = platform::screenMetrics().captionHeight;
    // Width is columns x 26 + 5 + 12 and height is caption + rows x 26 + 3. With 4 columns button
    // 6 is the second in the second row, so it stands at (26, 26). Only the one-column popup has
    // no close box.
    const Fall faelle[] = {
        {3, 3 * 26 + 5 + 12, kopf + 2 * 26 + 3, 52, 26, true},
        {8, 26 + 5 + 12, kopf + 6 * 26 + 3, 0, 130, false}, // more columns than buttons: one column
        {6, 6 * 26 + 5 + 12, kopf + 26 + 3, 130, 0, true},
        {4, 4 * 26 + 5 + 12, kopf + 2 * 26 + 3, 26, 26, true},
    };
    for (const Fall& f : faelle) {
        // Each round needs a new window, as columns and form are taken into account when
        // createikons builds it.
        leiste->fensterzerstoeren();
        leiste->symbolleiste = tsmarty::FORM_POPUP;
        leiste->spalten = f.spalten;
        leiste->createikons(12, 0);
        ASSERT_NE(leiste->fenster(), nullptr);
        EXPECT_TRUE(leiste->fenster()->isPopup());
        EXPECT_EQ(leiste->fenster()->width(), f.breite) << f.spalten;
        EXPECT_EQ(leiste->fenster()->height(), f.hoehe) << f.spalten;
        EXPECT_EQ(leiste->getmaxhoehe(), f.hoehe - 0) << f.spalten;
        EXPECT_EQ(leiste->fenster()->hasCloseBox(), f.schliessbox) << f.spalten;
        int x = -1, y = -1, w = 0, h = 0;
        // Stops the test if button 6 is not shown, since x and y would then still hold their
        // starting values.
        ASSERT_TRUE(leiste->fenster()->buttonGeometry(6, x, y, w, h));
        EXPECT_EQ(x, f.letztx) << f.spalten;
        EXPECT_EQ(y, f.letzty) << f.spalten;
        EXPECT_EQ(w, 26);
        EXPECT_EQ(h, 26);
    }
}

TEST_F(LeistenPruefungSymbolleiste, ReleasingInsideSendsOnceOutsideNothing)
{
    sechs();
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    // The second argument tells whether the mouse is still on the button when it is released.
    // Leaving the button before that cancels the click.
    w->simulateClick(2, false);
    EXPECT_TRUE(client.ereignisse.empty());
    w->simulateClick(2, true);
    w->simulateClick(4, true);
    w->simulateClick(6, true);
    EXPECT_EQ(client.ereignisse, (std::vector<QString>{QStringLiteral("command 111"), QStringLiteral("key 27"),
                                                       QStringLiteral("command 9998")}));
}

TEST_F(LeistenPruefungSymbolleiste, OffsetIsAddedAboveTheLimit)
{
    const int b1 = leiste->setikon(14, tsmarty::WM_COMMAND, 40, 0);
    const int b2 = leiste->setikon(15, tsmarty::WM_COMMAND, 102, 0);
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    w->simulateClick(b2, true); // defaults: as stored
    // The offset is 1000 and the limit 50. 102 lies above the limit and is sent as 1102; 40 does
    // not and is sent unchanged.
    leiste->setwparamoffset_grenze(1000, 50);
    w->simulateClick(b1, true); // 40 is not above 50
    w->simulateClick(b2, true); // 102 is
    leiste->setwparamoffset_grenze(1000, -1);
    w->simulateClick(b1, true); // a negative limit: always
    EXPECT_EQ(client.ereignisse,
              (std::vector<QString>{QStringLiteral("command 102"), QStringLiteral("command 40"),
                                    QStringLiteral("command 1102"), QStringLiteral("command 1040")}));
}

TEST_F(LeistenPruefungSymbolleiste, ClicksAndDoubleClicksWhileADialogIsOpenOnlyBeep)
{
    sechs();
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    int beeps = 0;
    mydiajobu->init(nullptr, QStringLiteral("Offen"));
    mydiajobu->add(0, 0, QStringLiteral("&OK"), 8);
    antwort::imDialog([&](TemplateDialog& d) {
        // Counted inside the responder, so that only the click and the double click made while the
        // dialog is open are included.
        const int vorher = platform::beepCount();
        w->simulateClick(2, true);
        w->simulateBackgroundDoubleClick(); // no responder: a settings dialog would fail the test
        beeps = platform::beepCount() - vorher;
        d.click(101);
    });
    mydiajobu->doit();
    // One beep for each of the two attempts. No event reaches the client window, so the click is
    // dropped and not kept for later.
    EXPECT_EQ(beeps, 2);
    EXPECT_TRUE(client.ereignisse.empty());

    // A file dialog, a colour dialog: the same.
    for (bool* flag : {&dateidialogaktiv, &standarddialogaktiv}) {
        *flag = true;
        // These two flags block the toolbar on their own, without any dialog of the program being
        // open.
        const int vorher = platform::beepCount();
        w->simulateClick(3, true);
        w->simulateBackgroundDoubleClick();
        EXPECT_EQ(platform::beepCount() - vorher, 2);
        *flag = false;
    }
    EXPECT_TRUE(client.ereignisse.empty());

    // Without a dialog the double click opens the settings dialog.
    bool gezeigt = false;
    antwort::imDialog([&](TemplateDialog& d) {
        gezeigt = d.title() == QStringLiteral("Symbolleiste / Statusleiste");
        d.pressEscape();
    });
    // Both flags are down again by now, so the same double click that only beeped before opens the
    // settings dialog.
    w->simulateBackgroundDoubleClick();
    EXPECT_TRUE(gezeigt);
}

TEST_F(LeistenPruefungSymbolleiste, SwitchingAButtonOffShowsItsSwitchedOffPicture)
{
    const int prot = leiste->setikon(12, tsmarty::WM_COMMAND, 500, 0);
    const int naechste = leiste->setikon(19, tsmarty::WM_COMMAND, 501, 0);
    const int vorige = leiste->setikon(20, tsmarty::WM_COMMAND, 502, 0);
    const int waehlen = leiste->setikon(21, tsmarty::WM_COMMAND, 503, 0);
    const int rueck = leiste->setikon(17, tsmarty::WM_COMMAND, 504, 0);
    const int vor = leiste->setikon(18, tsmarty::WM_COMMAND, 505, 0);
    const int ohne = leiste->setikon(3, tsmarty::WM_COMMAND, 506, 0);
    // The toolbar remembers the number of certain buttons by their icon: icon 12 was added first,
    // so the log button has the number 1.
    EXPECT_EQ(leiste->getprotokollbuttonnr(), prot);
    EXPECT_EQ(leiste->getnaechsteseitebuttonnr(), naechste);
    EXPECT_EQ(leiste->getvorherigeseitebuttonnr(), vorige);
    EXPECT_EQ(leiste->getseitewaehlenbuttonnr(), waehlen);
    EXPECT_EQ(leiste->getundobuttonnr(), rueck);
    EXPECT_EQ(leiste->getredobuttonnr(), vor);
    using platform::ToolIcon;
    // The page buttons start switched off, the others not.
    EXPECT_TRUE(gleichesbild(leiste->bildvon(naechste), ToolIcon::builtin(QStringLiteral("SMIKONNAECHSTESEITEDIS"))));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(vorige), ToolIcon::builtin(QStringLiteral("SMIKONVORHERIGESEITEDIS"))));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(waehlen), ToolIcon::builtin(QStringLiteral("SMIKONSEITEWAEHLENDIS"))));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(prot), ToolIcon::builtin(QStringLiteral("SMIKONPROT"))));
    // Undo starts with its normal picture although a button for it may be switched off later like
    // the others.
    EXPECT_TRUE(gleichesbild(leiste->bildvon(rueck), ToolIcon::builtin(QStringLiteral("SMIKONRLEV"))));

    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    // Three cases in turn: an icon with a switched-off picture, one without, and a page button
    // that started off and is now switched on.
    leiste->aktivierebutton(prot, false);
    leiste->aktivierebutton(ohne, false);
    leiste->aktivierebutton(naechste, true);
    EXPECT_FALSE(leiste->fenster()->buttonEnabled(prot));
    EXPECT_FALSE(leiste->fenster()->buttonEnabled(ohne));
    EXPECT_TRUE(leiste->fenster()->buttonEnabled(naechste));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(prot), ToolIcon::builtin(QStringLiteral("SMIKONPROTDIS"))));
    EXPECT_TRUE(gleichesbild(leiste->bildvon(ohne), ToolIcon::builtin(QStringLiteral("SMIKONSAVE"))))
        << "without a switched-off picture the normal one stays";
    EXPECT_TRUE(gleichesbild(leiste->bildvon(naechste), ToolIcon::builtin(QStringLiteral("SMIKONNAECHSTESEITE"))));
    // Out of range: ignored.
    leiste->aktivierebutton(0, false);
    // Only seven buttons exist, so 99 lies beyond them just as 0 lies before them.
    leiste->aktivierebutton(99, false);
    // A switched-off button sends nothing.
    leiste->fenster()->simulateClick(prot, true);
    EXPECT_TRUE(client.ereignisse.empty());
}

TEST_F(LeistenPruefungSymbolleiste, IconOutsideTheTableMakesAnUnshownButton)
{
    const int a = leiste->setikon(2, tsmarty::WM_COMMAND, 102, 0);
    // 99 is not in the icon table. The call still uses up number 2, so the numbers of the later
    // buttons keep following the order of the calls.
    const int b = leiste->setikon(99, tsmarty::WM_COMMAND, 103, 0);
    const int c = leiste->setikon(4, tsmarty::WM_COMMAND, 111, 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
    EXPECT_TRUE(leiste->text(b, 1).isEmpty());
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    int x, y, w, h;
    EXPECT_FALSE(leiste->fenster()->buttonGeometry(b, x, y, w, h));
    EXPECT_TRUE(leiste->fenster()->buttonGeometry(a, x, y, w, h));
    EXPECT_TRUE(leiste->fenster()->buttonGeometry(c, x, y, w, h));
    // x was filled by the call for button c, the third one. It stands at 26, directly beside the
    // first, so the gap is closed.
    EXPECT_EQ(x, 26) << "the unshown button takes no room";
}

TEST_F(LeistenPruefungSymbolleiste, GroupsKeepOneMemberDown)
{
    const int a = leiste->setikon(14, tsmarty::WM_COMMAND, 1, 0);
    const int b = leiste->setikon(15, tsmarty::WM_COMMAND, 2, 0);
    const int c = leiste->setikon(16, tsmarty::WM_COMMAND, 3, 0);
    // The first argument is the group and the second the button. Members are numbered within their
    // group in the order they are added, and gruppenmitgliedunten asks by that number.
    leiste->addgroup(1, a);
    leiste->addgroup(1, b);
    leiste->addgroup(2, c);
    leiste->createikons(12, 0);
    platform::ToolbarWindow* w = leiste->fenster();
    ASSERT_NE(w, nullptr);
    w->simulateClick(a, true);
    EXPECT_TRUE(leiste->gruppenmitgliedunten(1, 1));
    EXPECT_FALSE(leiste->gruppenmitgliedunten(1, 2));
    w->simulateClick(a, true); // down in a group of two: stays
    EXPECT_TRUE(leiste->gruppenmitgliedunten(1, 1));
    w->simulateClick(b, true);
    EXPECT_FALSE(leiste->gruppenmitgliedunten(1, 1));
    EXPECT_TRUE(leiste->gruppenmitgliedunten(1, 2));
    // The window has to agree with the toolbar's own record: the pressed button is drawn inverted
    // and the released one is not.
    EXPECT_TRUE(w->buttonInverted(b));
    EXPECT_FALSE(w->buttonInverted(a));
    w->simulateClick(c, true); // a group of one toggles
    EXPECT_TRUE(leiste->gruppenmitgliedunten(2, 1));
    w->simulateClick(c, true);
    EXPECT_FALSE(leiste->gruppenmitgliedunten(2, 1));
    // Each of the five clicks is sent, including the second one on a, which leaves the group as it
    // was.
    EXPECT_EQ(client.ereignisse.size(), 5u);
}

TEST_F(LeistenPruefungSymbolleiste, SettingsDialogShowsTheFormAndItsColumns)
{
    sechs();
    leiste->createikons(12, 0);
    platform::ToolbarWindow* vorher = leiste->fenster();
    // Each variable starts with the opposite of what is expected, so a control that is never read
    // makes the test fail.
    bool popupan = true, leistean = false, ausan = true, statusan = false, spaltenfrei = true;
    QString spaltentext;
    einstellungen(
        [&](TemplateDialog& d) {
            const int popup = antwort::knopf(d, QStringLiteral("als &Popupfenster mit"));
            // Stops only this function and not the test: the dialog is still closed by the button
            // that einstellungen clicks afterwards.
            ASSERT_NE(popup, 0);
            popupan = d.isChecked(popup);
            // The columns field has no label to search for; it is the control right after the
            // popup box.
            spaltentext = d.text(popup + 1);
            spaltenfrei = d.isEnabled(popup + 1);
            leistean = d.isChecked(antwort::knopf(d, QStringLiteral("&Horizontale Leiste")));
            ausan = d.isChecked(antwort::knopf(d, QStringLiteral("A&usschalten")));
            statusan = d.isChecked(antwort::knopf(d, QStringLiteral("S&tatusleiste anzeigen")));
            EXPECT_NE(antwort::knopf(d, QStringLiteral("Spalten")), 0);
            // Choosing the popup makes the columns field usable.
            d.click(popup);
            EXPECT_TRUE(d.isEnabled(popup + 1));
            EXPECT_FALSE(d.isChecked(antwort::knopf(d, QStringLiteral("&Horizontale Leiste"))));
            // A valid change on purpose, so that the unchanged 3 at the end shows that Cancel
            // threw it away.
            d.typeText(popup + 1, QStringLiteral("2"));
        },
        QStringLiteral("&Abbruch"));
    EXPECT_FALSE(popupan);
    EXPECT_TRUE(leistean);
    EXPECT_FALSE(ausan);
    EXPECT_TRUE(statusan);
    EXPECT_FALSE(spaltenfrei);
    EXPECT_EQ(spaltentext.trimmed(), QStringLiteral("3"));
    // Cancel changes nothing.
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_LEISTE);
    EXPECT_EQ(leiste->spalten, 3);
    // The same window as before: after Cancel the toolbar is not even rebuilt.
    EXPECT_EQ(leiste->fenster(), vorher);
    EXPECT_TRUE(statusbar->aktiv());
}

TEST_F(LeistenPruefungSymbolleiste, SettingsOkRemakesTheToolbarWithColumnsInRange)
{
    sechs();
    leiste->createikons(12, 0);
    struct Fall {
        const char* getippt;
        int spalten;
    };
    // The number of columns is kept between 1 and the number of buttons: 0 becomes 1 and 50
    // becomes 6.
    const Fall faelle[] = {{"2", 2}, {"0", 1}, {"50", 6}, {"6", 6}};
    for (const Fall& f : faelle) {
        einstellungen(
            [&](TemplateDialog& d) {
                const int popup = antwort::knopf(d, QStringLiteral("als &Popupfenster mit"));
                // From the second round on the popup is already the chosen form and needs no
                // click.
                if (!d.isChecked(popup))
                    d.click(popup);
                d.typeText(popup + 1, QString::fromUtf8(f.getippt));
            },
            QStringLiteral("&OK"));
        EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_POPUP) << f.getippt;
        EXPECT_EQ(leiste->spalten, f.spalten) << f.getippt;
        ASSERT_NE(leiste->fenster(), nullptr);
        EXPECT_TRUE(leiste->fenster()->isPopup());
        // The new window has to be built with the limited number and not with the typed one: for
        // 50 it is 6 x 26 + 5 + 12 = 173 wide.
        EXPECT_EQ(leiste->fenster()->width(), f.spalten * 26 + 5 + 12) << f.getippt;
    }
    // Back to the bar, then off, with the status bar switched off.
    einstellungen([](TemplateDialog& d) { d.click(antwort::knopf(d, QStringLiteral("&Horizontale Leiste"))); },
                  QStringLiteral("&OK"));
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_LEISTE);
    ASSERT_NE(leiste->fenster(), nullptr);
    EXPECT_FALSE(leiste->fenster()->isPopup());
    EXPECT_EQ(leiste->spalten, 6) << "a disabled columns field keeps the columns";
    einstellungen(
        [](TemplateDialog& d) {
            // Two separate settings are changed in one visit. OK then removes the toolbar window
            // and also switches off the status bar, after which both report a height of 0.
            d.click(antwort::knopf(d, QStringLiteral("A&usschalten")));
            d.click(antwort::knopf(d, QStringLiteral("S&tatusleiste anzeigen")));
        },
        QStringLiteral("&OK"));
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_AUS);
    EXPECT_EQ(leiste->fenster(), nullptr);
    EXPECT_EQ(leiste->gethoehe(), 0);
    EXPECT_FALSE(statusbar->aktiv());
    EXPECT_EQ(statusbar->gethoehe(), 0);
}

TEST_F(LeistenPruefungSymbolleiste, ClosingThePopupSwitchesTheToolbarOff)
{
    sechs();
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    // Closing the popup by its own box has to leave the same state as choosing "off" in the
    // settings, so the dialog is opened afterwards to see what it shows.
    leiste->fenster()->simulateCloseBox();
    EXPECT_EQ(leiste->symbolleiste, tsmarty::FORM_AUS);
    bool aus = false, popup = true;
    einstellungen(
        [&](TemplateDialog& d) {
            aus = d.isChecked(antwort::knopf(d, QStringLiteral("A&usschalten")));
            popup = d.isChecked(antwort::knopf(d, QStringLiteral("als &Popupfenster mit")));
        },
        QStringLiteral("&Abbruch"));
    EXPECT_TRUE(aus);
    EXPECT_FALSE(popup);
}

TEST_F(LeistenPruefungSymbolleiste, SettingsBlockRoundTrip)
{
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    leiste->spalten = 5;
    QStringList zeilen{QStringLiteral("davor")};
    leiste->write(zeilen);
    // The block is appended after the lines that are already there: a marker, the form as a number
    // and the columns. FORM_POPUP is written as 4.
    EXPECT_EQ(zeilen, (QStringList{QStringLiteral("davor"), QStringLiteral("SMI_IKONKENNUNG01"), QStringLiteral("4"),
                                   QStringLiteral("5")}));
    tsmarty andere(QStringLiteral("Prog"), fenster.get(), 3);
    // Keeps the global on the fixture's toolbar while a second one exists.
    smarty = leiste.get();
    EXPECT_EQ(andere.symbolleiste, tsmarty::FORM_LEISTE);
    qsizetype pos = 1;
    EXPECT_TRUE(andere.read(zeilen, pos));
    EXPECT_EQ(pos, 4);
    EXPECT_EQ(andere.symbolleiste, tsmarty::FORM_POPUP);
    EXPECT_EQ(andere.spalten, 5);
    // Too few lines: refused.
    qsizetype kurz = 2;
    // From position 2 only two lines are left, one fewer than the block needs.
    EXPECT_FALSE(andere.read(zeilen, kurz));
}

TEST_F(LeistenPruefungSymbolleiste, NewTooltipTextsReachTheShownButtons)
{
    sechs();
    leiste->createikons(12, 0);
    ASSERT_NE(leiste->fenster(), nullptr);
    // This changes the tooltip of the shown button at once, as the check directly below it shows.
    leiste->changebzeichnung(2, QStringLiteral("Ausgabe"));
    EXPECT_EQ(leiste->fenster()->controlTooltip(2), QStringLiteral("Ausgabe"));
    leiste->setnewikontext(3, QStringLiteral("Seite einrichten"));
    EXPECT_EQ(leiste->text(3, 1), QStringLiteral("Seite einrichten"));
    // setnewikontext has changed the stored text; fetching all tooltips again has to bring it to
    // the button without touching the others.
    leiste->dochangealltooltips();
    EXPECT_EQ(leiste->fenster()->controlTooltip(3), QStringLiteral("Seite einrichten"));
    EXPECT_EQ(leiste->fenster()->controlTooltip(1), QStringLiteral("Datei laden"));
    // Out of range: ignored.
    leiste->setnewikontext(0, QStringLiteral("x"));
    // 7 is one more than the number of buttons, the nearest wrong value at the upper end.
    leiste->setnewikontext(7, QStringLiteral("x"));
    leiste->changebzeichnung(7, QStringLiteral("x"));
}

// ---------------------------------------------------------------------------
// The status bar

class LeistenPruefungStatusleiste : public LeistenPruefungSymbolleiste
{
};

TEST_F(LeistenPruefungStatusleiste, PartsShareTheScreenWidthByTheirWeights)
{
    tstatusbar s(fenster.get(), 4, QStringLiteral("x"));
    s.setzebreite(1, 150);
    s.setzebreite(4, 70);
    s.setzebreite(0, 999);  // ignored
    s.setzebreite(11, 999); // ignored
    // The weights are 150, 100, 100 and 70, 420 in all. The parts of 1920 are 685.7, 457.1, 457.1
    // and 320; each is rounded and then added up, giving 686, 1143, 1600 and 1920.
    const auto k = s.rechtekanten(4, 1920);
    EXPECT_EQ(k[0], 686);
    EXPECT_EQ(k[1], 1143);
    EXPECT_EQ(k[2], 1600);
    EXPECT_EQ(k[3], 1920);
    // Equal weights, halves to even: 1000 / 3 parts.
    tstatusbar g(fenster.get(), 3, QStringLiteral("x"));
    const auto e = g.rechtekanten(3, 1000);
    EXPECT_EQ(e[0], 333);
    EXPECT_EQ(e[1], 666);
    // Three parts of 333 make 999. The pixel lost by rounding is not given to the last part.
    EXPECT_EQ(e[2], 999);
    // Halves to even: 2 x 5 / 2.
    tstatusbar h(fenster.get(), 2, QStringLiteral("x"));
    const auto hh = h.rechtekanten(2, 5);
    // Half of 5 is 2.5, which is rounded to the even 2 for both parts, so the right edges are 2
    // and 4.
    EXPECT_EQ(hh[0], 2);
    EXPECT_EQ(hh[1], 4);
}

TEST_F(LeistenPruefungStatusleiste, AtMostTenParts)
{
    tstatusbar s(fenster.get(), 12, QStringLiteral("x"));
    // 12 parts are asked for and 10 are kept. The bar is inactive because init has not been
    // called, and the weights start at 100 all the same.
    EXPECT_EQ(s.anzparts, 10);
    EXPECT_FALSE(s.aktiv());
    for (int w : s.breiten)
        EXPECT_EQ(w, 100);
}

TEST_F(LeistenPruefungStatusleiste, TextsGoToTheirPartAndOthersAreDropped)
{
    tstatusbar& s = *statusbar;
    ASSERT_TRUE(s.aktiv());
    EXPECT_GT(s.gethoehe(), 0);
    // The second argument is the part, counted from 1. The flag 1 means that the text is taken as
    // it is, without translation.
    s.setzetext(QStringLiteral("x/y = 12  /  34"), 2, 1);
    s.setzetext(QStringLiteral("Profil B1"), 3, 1);
    // The bar has four parts, so 5 is just beyond the end and 0 just before the start. Both texts
    // are dropped, and reading these parts gives an empty text.
    s.setzetext(QStringLiteral("weg"), 5, 1);
    s.setzetext(QStringLiteral("weg"), 0, 1);
    EXPECT_EQ(s.holetext(2), QStringLiteral("x/y = 12  /  34"));
    EXPECT_EQ(s.holetext(3), QStringLiteral("Profil B1"));
    EXPECT_TRUE(s.holetext(1).isEmpty());
    EXPECT_TRUE(s.holetext(5).isEmpty());
    EXPECT_TRUE(s.holetext(0).isEmpty());
    // Without translation tables a German text stays as it is.
    s.setzetext(QStringLiteral("Bitte Punkt wählen"), 1, 0);
    EXPECT_EQ(s.holetext(1), QStringLiteral("Bitte Punkt wählen"));
    // Switched off: nothing is kept, nothing is read.
    s.deinit();
    EXPECT_FALSE(s.aktiv());
    EXPECT_EQ(s.gethoehe(), 0);
    s.setzetext(QStringLiteral("weg"), 1, 1);
    EXPECT_TRUE(s.holetext(1).isEmpty());
    // Part 2 had a text before the bar was switched off; it can no longer be read either.
    EXPECT_TRUE(s.holetext(2).isEmpty());
    s.init();
    EXPECT_TRUE(s.aktiv());
}

TEST_F(LeistenPruefungStatusleiste, TextIsTranslatedUnlessTheFlagIsSet)
{
    // Only this one text has a translation, so a changed result shows that the text went through
    // the service.
    sprachdienste().dialogtext = [](const QString& t) {
        return t == QStringLiteral("Punkt wählen") ? QStringLiteral("Choose point") : t;
    };
    sprachdienste().dialogtexteuebersetzt = [] { return true; };
    statusbar->setzetext(QStringLiteral("Punkt wählen"), 1, 0);
    const QString uebersetzt = statusbar->holetext(1);
    statusbar->setzetext(QStringLiteral("Punkt wählen"), 1, 1);
    const QString roh = statusbar->holetext(1);
    // Part 4 gets the same text with another flag, as each value but 0 has to keep the German
    // wording.
    statusbar->setzetext(QStringLiteral("Punkt wählen"), 4, 7); // any flag but 0
    const QString roh4 = statusbar->holetext(4);
    // The results are collected first and the global services put back before they are compared.
    sprachdienste() = Sprachdienste{};
    EXPECT_EQ(uebersetzt, QStringLiteral("Choose point"));
    EXPECT_EQ(roh, QStringLiteral("Punkt wählen"));
    EXPECT_EQ(roh4, QStringLiteral("Punkt wählen"));
}

TEST_F(LeistenPruefungStatusleiste, ClientWindowSitsBetweenToolbarAndStatusBar)
{
    tstatusbar& s = *statusbar;
    // Taken while the bar is on, because gethoehe gives 0 after deinit.
    const int h = s.gethoehe();
    ASSERT_GT(h, 0);
    leiste->symbolleiste = tsmarty::FORM_LEISTE;
    EXPECT_TRUE(s.wmsize(800, 600));
    EXPECT_EQ(s.clientoben(), 28);
    // The client area gets what the bars leave: 600 less 28 for the toolbar and less the status
    // bar. As a popup the toolbar takes nothing, so the area starts at 0 and is 28 higher.
    EXPECT_EQ(s.clienthoehe(), 600 - 28 - h);
    leiste->symbolleiste = tsmarty::FORM_POPUP;
    s.wmsize(800, 600);
    EXPECT_EQ(s.clientoben(), 0);
    EXPECT_EQ(s.clienthoehe(), 600 - h);
    s.deinit();
    // The new sizes are worked out in wmsize, so it has to be called again after the bar has been
    // switched off.
    s.wmsize(800, 600);
    EXPECT_EQ(s.clientoben(), 0);
    EXPECT_EQ(s.clienthoehe(), 600) << "without a status bar the client reaches the lower edge";
}

// ---------------------------------------------------------------------------
// The program's own toolbar and status bar

class LeistenPruefungProgramm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Old answers are removed first so that none of them can answer a dialog at program start.
        // The settings folder is changed before the start as well, so that the program begins with
        // an empty one.
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
    }
    void TearDown() override
    {
        // Has to come before clearResponders, which would empty the queue. An answer still waiting
        // means that an expected dialog was never shown.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }
};

TEST_F(LeistenPruefungProgramm, StartShowsSixButtonsAndFourStatusParts)
{
    ASSERT_NE(smarty, nullptr);
    ASSERT_NE(statusbar, nullptr);
    // The six buttons come first (the program adds undo and redo after
    // them, and names the two printer buttons by the commands they send).
    ASSERT_GE(smarty->anzikons, 6);
    ASSERT_NE(smarty->fenster(), nullptr);
    const quint32 nachrichten[] = {tsmarty::WM_COMMAND, tsmarty::WM_COMMAND, tsmarty::WM_COMMAND,
                                   tsmarty::WM_KEYDOWN, tsmarty::WM_COMMAND, tsmarty::WM_COMMAND};
    const qint32 wparams[] = {102, 111, 110, 27, 9997, 9998};
    for (int n = 1; n <= 6; ++n) {
        // msg, wparam and lparam count from 0, while the tooltips below are asked for by the
        // button number, which starts at 1.
        EXPECT_EQ(smarty->msg[size_t(n - 1)], nachrichten[n - 1]) << n;
        EXPECT_EQ(smarty->wparam[size_t(n - 1)], wparams[n - 1]) << n;
        EXPECT_EQ(smarty->lparam[size_t(n - 1)], 0) << n;
    }
    EXPECT_EQ(smarty->fenster()->controlTooltip(1), QStringLiteral("Datei laden"));
    EXPECT_EQ(smarty->fenster()->controlTooltip(4), QStringLiteral("\"entzoomen\""));
    EXPECT_EQ(smarty->fenster()->controlTooltip(5), QStringLiteral("Zoom (-)"));
    EXPECT_EQ(smarty->fenster()->controlTooltip(6), QStringLiteral("Zoom (+)"));
    // The form comes from the program's settings, so both cases are allowed for: 28 for the bar
    // and 0 for the others.
    EXPECT_EQ(smarty->gethoehe(), smarty->symbolleiste == tsmarty::FORM_LEISTE ? 28 : 0);
    EXPECT_EQ(statusbar->anzparts, 4);
    EXPECT_EQ(statusbar->breiten[0], 150);
    EXPECT_EQ(statusbar->breiten[1], 100);
    EXPECT_EQ(statusbar->breiten[2], 100);
    EXPECT_EQ(statusbar->breiten[3], 70);
    EXPECT_TRUE(statusbar->aktiv());
}

TEST_F(LeistenPruefungProgramm, SettingsCommandCancelledChangesNothing)
{
    ASSERT_NE(smarty, nullptr);
    // The current state is noted and not assumed, since it is the program and not this test that
    // chose the form and the columns.
    const int form = smarty->symbolleiste;
    const int spalten = smarty->spalten;
    platform::ToolbarWindow* vorher = smarty->fenster();
    QString titel;
    platform::queueResponder([&](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        titel = d.title();
        // Two settings are changed before Cancel, so a dialog that applied its changes at once
        // would be found out.
        d.click(antwort::knopf(d, QStringLiteral("A&usschalten")));
        d.click(antwort::knopf(d, QStringLiteral("S&tatusleiste anzeigen")));
        d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    // Goes through the command of the client window, so the path from the menu number 409 to the
    // settings dialog is tested too.
    hclientfenster->sendCommand(409);
    EXPECT_EQ(titel, QStringLiteral("Symbolleiste / Statusleiste"));
    EXPECT_EQ(smarty->symbolleiste, form);
    EXPECT_EQ(smarty->spalten, spalten);
    EXPECT_EQ(smarty->fenster(), vorher);
    EXPECT_TRUE(statusbar->aktiv());
}

// ---------------------------------------------------------------------------
// Routines shared by the object editors

class LeistenPruefungObjektroutinen : public DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // The table of abbreviations is global and its numbers run from kKuerzelMin to
        // kKuerzelMax; subtracting kKuerzelMin gives the array index. All of it is saved here and
        // put back in TearDown.
        for (int i = 0; i <= kKuerzelMax - kKuerzelMin; ++i)
            gesichert[i] = kurztabelle[i];
        gesichertanz = anzkuerzel;
        // The entries up to number 0 are emptied and given the key "#". The tests' own entries
        // start at number 1.
        for (int e = kKuerzelMin; e <= 0; ++e) {
            rkurz& k = kurztabelle[e - kKuerzelMin];
            k = rkurz{};
            k.sk = QStringLiteral(",#,");
        }
        anzkuerzel = 0;
    }
    void TearDown() override
    {
        for (int i = 0; i <= kKuerzelMax - kKuerzelMin; ++i)
            kurztabelle[i] = gesichert[i];
        anzkuerzel = gesichertanz;
        DialogTest::TearDown();
    }
    static void eintrag(const QString& key, const QString& kurz, const QString& lang, int code)
    {
        // Raised first, so that the first entry gets number 1. Resetting anzkuerzel to 0 is
        // therefore enough to start a new table, as old entries are overwritten.
        ++anzkuerzel;
        rkurz& k = kurztabelle[anzkuerzel - kKuerzelMin];
        k = rkurz{};
        // The key is stored between commas, the same form that SetUp uses for "#".
        k.sk = QLatin1Char(',') + key + QLatin1Char(',');
        k.sku = kurz;
        k.sl = lang;
        k.code = code;
        // The length is held in 8 bits, so a long text may have at most 255 characters.
        k.laengesl = quint8(lang.size());
    }
    struct Ergebnis {
        QString haupt, dritt, zweit, zeile;
        // 0 is a real result and means an empty place, so the codes start at -1 to show one that
        // was never written.
        qint32 c[4] = {-1, -1, -1, -1};
    };
    static Ergebnis deuten(const QString& kurztext)
    {
        Ergebnis e;
        // The third component stands before the second in this argument list. The struct has the
        // same order, and a swap would mix up the two texts unnoticed.
        interpretierekuerzel(kurztext, e.haupt, e.dritt, e.zweit, e.zeile, e.c[0], e.c[1], e.c[2], e.c[3]);
        return e;
    }
    rkurz gesichert[kKuerzelMax - kKuerzelMin + 1];
    int gesichertanz = 0;
};

TEST_F(LeistenPruefungObjektroutinen, TwoCapitalisedLongTextsMakeTwoMainSoilTypes)
{
    for (bool tzuerst : {true, false}) {
        // Starts the table again for the second round, which enters the same two abbreviations in
        // the other order.
        anzkuerzel = 0;
        if (tzuerst) {
            eintrag(QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("Ton"), 10);
            eintrag(QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("Sand"), 30);
        } else {
            eintrag(QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("Sand"), 30);
            eintrag(QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("Ton"), 10);
        }
        const Ergebnis e = deuten(QStringLiteral("S T"));
        // The codes follow the order of the text, S before T, in both rounds. The order of the
        // table has no influence.
        EXPECT_EQ(e.c[0], 30);
        EXPECT_EQ(e.c[1], 10);
        EXPECT_EQ(e.c[2], 0);
        EXPECT_EQ(e.c[3], 0);
        // Both long texts begin with a capital and count as main types, so they are joined with "
        // + " and nothing is left for the other two components.
        EXPECT_EQ(e.haupt, QStringLiteral("Sand + Ton"));
        EXPECT_TRUE(e.zweit.isEmpty());
        EXPECT_TRUE(e.dritt.isEmpty());
        EXPECT_EQ(e.zeile, QStringLiteral("S T"));
    }
}

TEST_F(LeistenPruefungObjektroutinen, HashHoldsASlotAndRepeatsCountOnce)
{
    eintrag(QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("Ton"), 10);
    eintrag(QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("Sand"), 30);
    eintrag(QStringLiteral("u"), QStringLiteral("u"), QStringLiteral("schluffig"), 21);
    const Ergebnis e = deuten(QStringLiteral("S # T"));
    EXPECT_EQ(e.c[0], 30);
    EXPECT_EQ(e.c[1], 0);
    // "#" takes up the second place with code 0, and T moves on to the third. It also ends the
    // main part: "Ton" has a capital and still becomes the second component.
    EXPECT_EQ(e.c[2], 10);
    EXPECT_EQ(e.c[3], 0);
    EXPECT_EQ(e.haupt, QStringLiteral("Sand"));
    EXPECT_EQ(e.zweit, QStringLiteral("Ton"));

    // The second S and the blanks at the end add nothing: one code is set and the text names the
    // sand once.
    const Ergebnis zweimal = deuten(QStringLiteral("S S   "));
    EXPECT_EQ(zweimal.c[0], 30);
    EXPECT_EQ(zweimal.c[1], 0);
    EXPECT_EQ(zweimal.haupt, QStringLiteral("Sand"));

    // A long text in lower case is a secondary component.
    const Ergebnis neben = deuten(QStringLiteral("S u"));
    EXPECT_EQ(neben.haupt, QStringLiteral("Sand"));
    EXPECT_EQ(neben.zweit, QStringLiteral("schluffig"));
    EXPECT_EQ(neben.c[1], 21);
}

TEST_F(LeistenPruefungObjektroutinen, MoreThanSixAbbreviationsKeepTheFirstSixOfTheTable)
{
    const char* keys[] = {"A", "B", "C", "D", "E", "F", "G"};
    // Seven entries with the codes 10 to 70. The short texts are in lower case and the keys in
    // capitals, so the result shows which of the two it was built from.
    for (int i = 0; i < 7; ++i)
        eintrag(QString::fromLatin1(keys[i]), QString::fromLatin1(keys[i]).toLower(),
                QStringLiteral("lang%1").arg(keys[i]), 10 * (i + 1));
    const Ergebnis e = deuten(QStringLiteral("G F E D C B A"));
    // G is not matched; the others stand in the text's order F E D C B A.
    EXPECT_EQ(e.c[0], 60);
    EXPECT_EQ(e.c[1], 50);
    EXPECT_EQ(e.c[2], 40);
    EXPECT_EQ(e.c[3], 30);
    // All six matches are in the line, but only the first four have a place among the codes. The
    // line consists of the short texts and not of the typed keys.
    EXPECT_EQ(e.zeile, QStringLiteral("f e d c b a"));
}

TEST_F(LeistenPruefungObjektroutinen, EmptyTableReportsAndChangesNothing)
{
    QString titel;
    QStringList zeilen;
    // SetUp has left the table without entries, so the call has to report this in the program's
    // message box and return.
    platform::queueResponder([&](ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        titel = d.title();
        zeilen = texte(d);
        d.pressEscape();
        return 0;
    });
    const int beeps = platform::beepCount();
    // Each variable gets a value of its own that the routine would not produce, so that any write
    // to it can be seen.
    QString haupt = QStringLiteral("h"), dritt = QStringLiteral("d"), zweit = QStringLiteral("z"),
            zeile = QStringLiteral("k");
    qint32 c1 = 7, c2 = 8, c3 = 9, c4 = 11;
    interpretierekuerzel(QStringLiteral("S T"), haupt, dritt, zweit, zeile, c1, c2, c3, c4);
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    EXPECT_EQ(zeilen, QStringList{QStringLiteral("keine Kürzel vorhanden !")});
    EXPECT_GT(platform::beepCount(), beeps);
    EXPECT_EQ(haupt, QStringLiteral("h"));
    EXPECT_EQ(dritt, QStringLiteral("d"));
    EXPECT_EQ(zweit, QStringLiteral("z"));
    EXPECT_EQ(zeile, QStringLiteral("k"));
    EXPECT_EQ(c1, 7);
    EXPECT_EQ(c4, 11);
}

TEST_F(LeistenPruefungObjektroutinen, RealNumberFromAFieldText)
{
    struct Fall {
        const char* text;
        bool gelesen;
        float wert;
    };
    // Comma and point are both accepted and a unit after the number is ignored. A text that is no
    // number gives false and sets the value to 0.
    const Fall faelle[] = {
        {" 2,5 m", true, 2.5f}, {"abc", false, 0.0f}, {"-1.25", true, -1.25f},
        {"  3", true, 3.0f},    {"1,5,5", false, 0.0f}, {"7.5e2", true, 750.0f},
    };
    for (const Fall& f : faelle) {
        // 99 occurs in no row, so the comparison also shows that the 0 of the refused texts was
        // really written.
        float w = 99.0f;
        EXPECT_EQ(liesrealzahl(QString::fromUtf8(f.text), w), f.gelesen) << f.text;
        EXPECT_FLOAT_EQ(w, f.wert) << f.text;
    }
    for (const char* leer : {"", "   "}) {
        float w = 42.0f;
        EXPECT_FALSE(liesrealzahl(QString::fromUtf8(leer), w));
        EXPECT_FLOAT_EQ(w, 42.0f) << "an empty text leaves the value";
    }
}

TEST_F(LeistenPruefungObjektroutinen, CodeNumberInformation)
{
    QString text;
    codenummerninfo(text);
    // The lines are separated by a single CR and the last one has none after it, so splitting
    // gives exactly one element per line.
    const QStringList z = text.split(QLatin1Char('\r'));
    ASSERT_GE(z.size(), 3);
    EXPECT_EQ(z.first(), QStringLiteral("Mit den Codenummern steuern Sie die Schraffur der Bodenarten."));
    EXPECT_EQ(z[1], QStringLiteral("Folgende Codenummern werden im Programm verwendet:"));
    EXPECT_EQ(z[2], QStringLiteral("10\tTon"));
    EXPECT_TRUE(z.contains(QStringLiteral("220\tFels, verwittert")));
    EXPECT_TRUE(z.contains(QStringLiteral("350\tverfestigte vulkanische Asche")));
    EXPECT_TRUE(z.contains(QStringLiteral("560\tAußenstrich")));
    EXPECT_EQ(z.last(), QStringLiteral("901 bis 999\tfrei definierbar über Bitmap-Graphiken (z.B. mit Paint)"));
    EXPECT_FALSE(text.endsWith(QLatin1Char('\r')));
    // 2 heading lines, 46 soil codes up to 400, 7 from 500 to 560, the free range.
    EXPECT_EQ(z.size(), 2 + 46 + 7 + 1);
}

TEST_F(LeistenPruefungObjektroutinen, ElevenNamedPensAreMadeResetWrittenAndRead)
{
    // The pens are global and may already exist. Their settings are then saved as text and loaded
    // again at the end; otherwise the pens made here are freed.
    const bool vorher = stifte[1] != nullptr;
    QStringList alt;
    if (vorher)
        for (int i = 1; i <= kNamedPenCount; ++i)
            alt << stifte[size_t(i)]->save();
    erzeugestifte();
    const char* namen[] = {"Bohrprofil",   "Rammsondierungen", "Drucksondierungen", "Messwertdiagramme",
                           "Mehrfachpegel", "Blattrand",        "Gelände",           "Verfüllung",
                           "Ausbau",        "Schneidkanten",    "Legendeumrahmung"};
    for (int i = 1; i <= kNamedPenCount; ++i) {
        ASSERT_NE(stifte[size_t(i)], nullptr) << i;
        EXPECT_EQ(stifte[size_t(i)]->name, QString::fromUtf8(namen[i - 1])) << i;
        // Pen 10, the cut edges, starts thinner than the others: 0.2 against 0.4.
        EXPECT_FLOAT_EQ(stifte[size_t(i)]->getbreite(), i == 10 ? 0.2f : 0.4f) << i;
        const rcolor_ext f = stifte[size_t(i)]->getfarbe();
        EXPECT_EQ(f.r + f.g + f.b, 0) << i;
    }
    // Each pen its own colour and width; written and read back.
    for (int i = 1; i <= kNamedPenCount; ++i)
        stifte[size_t(i)]->uebergebe(quint8(10 * i), quint8(255 - i), quint8(i), float(0.05 * i));
    TextFileWriter w;
    w.openMemory();
    stiftespeichern(w);
    const QByteArray bytes = w.takeBytes();
    // One line for each pen; the last check of this test relies on that when it cuts the data
    // after the first line.
    EXPECT_EQ(bytes.count('\n'), kNamedPenCount);
    // Wipes the values just written, so that the ones compared after loading can only come from
    // the saved bytes. All pens get the given width, including the cut edges that started with
    // their own.
    stiftezuruecksetzen(0.7);
    for (int i = 1; i <= kNamedPenCount; ++i) {
        EXPECT_FLOAT_EQ(stifte[size_t(i)]->getbreite(), 0.7f) << i << " (the cut edges too)";
        const rcolor_ext f = stifte[size_t(i)]->getfarbe();
        EXPECT_EQ(f.r + f.g + f.b, 0) << i;
    }
    TextFileReader r;
    r.openBytes(bytes, QStringLiteral("stifte"));
    EXPECT_TRUE(stifteladen(r));
    for (int i = 1; i <= kNamedPenCount; ++i) {
        const rcolor_ext f = stifte[size_t(i)]->getfarbe();
        // Each part of the colour follows a different rule, so swapped parts or pens would be
        // noticed: pen 3 has 30, 252 and 3.
        EXPECT_EQ(f.r, 10 * i) << i;
        EXPECT_EQ(f.g, 255 - i) << i;
        EXPECT_EQ(f.b, i) << i;
        // Compared with a tolerance because the width is a float and has been through text.
        EXPECT_NEAR(stifte[size_t(i)]->getbreite(), 0.05 * i, 1e-6) << i;
    }
    // A file that ends early: refused.
    TextFileReader kurz;
    // Keeps the bytes up to and including the first line break, so the data ends where the second
    // pen should begin.
    kurz.openBytes(bytes.left(bytes.indexOf('\n') + 1), QStringLiteral("kurz"));
    EXPECT_FALSE(stifteladen(kurz));

    if (vorher)
        for (int i = 1; i <= kNamedPenCount; ++i)
            stifte[size_t(i)]->load(alt[i - 1]);
    else
        stiftefreigeben();
}

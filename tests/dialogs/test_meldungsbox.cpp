// The program's message box on the dialog builder, the number input and
// the four fixed message boxes.
#include "base/dateihaken.h"
#include "base/translate.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "dialogtest.h"
#include "platform/folders.h"
#include "platform/testsupport.h"

#include <QFile>

using namespace dialogtest;
using platform::TemplateDialog;

namespace
{

// Adds nothing to DialogTest but a suite name of its own. The tests queue their responders before
// the call that opens a box, since that call returns only when the box is answered; responders are
// used up in the order they were queued, which is also the order in which nested boxes open.
class Meldungsbox : public DialogTest
{
};

/// What a responder saw of one box and how it answered it.
struct Gesehen {
    QString titel, text;
    // Captions as the platform gives them, without the "&" that the builder's items carry.
    QStringList knoepfe;
    std::vector<int> arten;  ///< kinds of the buttons, left to right
    std::vector<int> knopfx; ///< anchors x of the buttons
};

/// A responder that records the box and then does `antwort`.
void erwarten(Gesehen& g, const std::function<int(TemplateDialog&)>& antwort)
{
    // Keeps g by reference, so it must live until the box has closed. The answer is copied,
    // because this function returns before the box opens.
    platform::queueResponder([&g, antwort](platform::ModalRequest& r) {
        g.titel = r.title;
        g.text = r.text;
        g.knoepfe = r.buttons;
        // Reads the items of mydiajobu while the box is open, so the kinds and positions fit only
        // a box shown on that builder. Tests of boxes above an open dialog record the request
        // alone.
        const int anz = mydiajobu->getanza();
        for (int i = 1; i <= anz; ++i) {
            const int art = mydiajobu->control(i).art;
            // Text lines are items as well, of kind 1. The filter leaves the buttons: 7 cancels, 8
            // is the default, 9 is any other.
            if (art >= 7 && art <= 9) {
                g.arten.push_back(art);
                g.knopfx.push_back(mydiajobu->control(i).x);
            }
        }
        return antwort(dlg(r));
    });
}

// Once the dialog has been ended by Escape its own result counts; the 0 returned here is not what
// the caller of the box gets.
int escape(TemplateDialog& w)
{
    w.pressEscape();
    return 0;
}

} // namespace

// With a single button there is nothing to tell apart, so Escape gives the same 1 as the button.
TEST_F(Meldungsbox, OneButtonAnswersEnterAndEscapeWithOne)
{
    for (bool mitescape : {false, true}) {
        Gesehen g;
        erwarten(g, [mitescape](TemplateDialog& w) {
            if (mitescape)
                return escape(w);
            return 1;
        });
        EXPECT_EQ(meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Zu wenig Speicher !|"),
                              QStringLiteral("OK      |"), 0, 1),
                  1);
        EXPECT_EQ(g.text, QStringLiteral("Zu wenig Speicher !"));
        EXPECT_EQ(g.knoepfe, QStringList{QStringLiteral("OK      ")});
        // Item 1 is the one line of text, so the button is item 2. A caption without "&" gets one
        // in front, and its trailing blanks stay.
        EXPECT_EQ(mydiajobu->control(2).stri, QStringLiteral("&OK      "));
        EXPECT_EQ(g.arten, std::vector<int>{8});
    }
}

// The default button gets kind 8. Of two buttons the other becomes the cancel button; of three it
// is the last, unless that is the default. "a|b|c|" with default 3 thus has no cancel button at
// all, and Escape gives 1. With default 0 no button is of kind 8, both cancel, and Escape reports
// the first.
TEST_F(Meldungsbox, KindsOfButtonsAndEscapeByDefault)
{
    struct Fall {
        const char* knoepfe;
        int vorgabe;
        std::vector<int> arten;
        int escape; ///< result of Escape
    };
    const Fall faelle[] = {
        {"ja        |nein      |", 1, {8, 7}, 2},
        {"ja|nein|", 2, {7, 8}, 1},
        {"a|b|c|", 3, {9, 9, 8}, 1},
        {"a|b|c|", 1, {8, 9, 7}, 3},
        {"a|b|", 0, {7, 7}, 1},
    };
    for (const Fall& f : faelle) {
        Gesehen g;
        erwarten(g, escape);
        EXPECT_EQ(meldungsbox(QStringLiteral("T"), QStringLiteral("Zeile|"), QString::fromUtf8(f.knoepfe), 0,
                              f.vorgabe),
                  f.escape)
            << f.knoepfe << " " << f.vorgabe;
        EXPECT_EQ(g.arten, f.arten) << f.knoepfe << " " << f.vorgabe;
    }
}

// The result is the button's position from the left, starting at 1, and not the item number, which
// would also count the lines of text.
TEST_F(Meldungsbox, TheChosenButtonsPositionComesBack)
{
    for (int knopf = 1; knopf <= 3; ++knopf) {
        Gesehen g;
        erwarten(g, [knopf](TemplateDialog&) { return knopf; });
        EXPECT_EQ(meldungsbox(QStringLiteral("Frage"), QStringLiteral("Eins|Zwei|"),
                              QStringLiteral("&Ja|&Nein|&Abbruch|"), 0, 1),
                  knopf);
        EXPECT_EQ(g.text, QStringLiteral("Eins\nZwei"));
        // These captions bring their own "&", and it is missing from the request just as one added
        // by the box is.
        EXPECT_EQ(g.knoepfe,
                  (QStringList{QStringLiteral("Ja"), QStringLiteral("Nein"), QStringLiteral("Abbruch")}));
    }
}

TEST_F(Meldungsbox, LabelsLinesAndButtonRow)
{
    Gesehen g;
    erwarten(g, [](TemplateDialog&) { return 1; });
    // Six lines end with a "|", the third of them empty, so five text items are made and the
    // buttons are items 6 and 7.
    meldungsbox(QStringLiteral("T"), QStringLiteral("1|2||3|4|5|rest"), QStringLiteral("  OK  | Abbruch |"),
                1, 1);
    EXPECT_EQ(g.text, QStringLiteral("1\n2\n3\n4\n5"))
        << "every line counts, the empty one takes no room, what follows the last \"|\" is dropped";
    // Lines are 30 apart and the empty one still counts: "3" is the third item but the fourth
    // line, 4 * 30 = 120. The sixth line lies at 180, which puts the buttons at 190.
    EXPECT_EQ(mydiajobu->control(3).y, 120);
    // Leading blanks move behind the word. "  OK  " keeps its six characters and gains the "&",
    // which makes the 7 in the sum below; " Abbruch " becomes 10 in the same way.
    EXPECT_EQ(mydiajobu->control(6).stri, QStringLiteral("&OK    "));
    EXPECT_EQ(mydiajobu->control(7).stri, QStringLiteral("&Abbruch  "));
    // W = 8 * (1 + 4) = 40; B = 8 * (7 + 10 + 4) = 168 > W: W = 200.
    EXPECT_EQ(g.knopfx, (std::vector<int>{16, 16 + 8 * 11}));
    EXPECT_EQ(mydiajobu->control(6).y, 190) << "after the last line plus 10";
}

// A box used to show only its first four lines, so a longer text lost its
// end (the letters of the further groundwater levels, a read error's note
// that the previous document stays). Every line is shown now, whichever
// way the box comes up: on the builder, on the second builder above an open
// dialog, or as the platform's box above both.
TEST_F(Meldungsbox, EveryLineIsShownWhicheverWayTheBoxComesUp)
{
    const QString text = QStringLiteral("Eins|Zwei|Drei|Vier|Fünf|Sechs|Sieben|Acht|");
    const QString erwartet = QStringLiteral("Eins\nZwei\nDrei\nVier\nFünf\nSechs\nSieben\nAcht");
    // The flag is needed for the two nested calls: without it a box above an open dialog returns
    // its default and shows nothing.
    auto zeigen = [&text] {
        return meldungsbox(QStringLiteral("Hinweis"), text, QStringLiteral("OK      |"), kMeldungImmerFragen,
                           1);
    };

    Gesehen allein;
    erwarten(allein, [](TemplateDialog&) { return 1; });
    EXPECT_EQ(zeigen(), 1);
    EXPECT_EQ(allein.text, erwartet) << "on the builder";

    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Außen"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
    QString ueberdialog, ueberbeiden;
    // Answers the outer dialog and opens the first box from inside it. The next responder belongs
    // to that box and opens another, which the third one answers, so the queue order must match
    // the nesting.
    platform::queueResponder([&](platform::ModalRequest&) {
        EXPECT_EQ(zeigen(), 1);
        return 1;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        ueberdialog = r.text;
        // Shows that this box runs on the second builder, which leaves only the platform's box for
        // the next call.
        EXPECT_TRUE(mydiagibu->binaktiv());
        EXPECT_EQ(zeigen(), 1);
        return 1;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        ueberbeiden = r.text;
        return 1;
    });
    // The responder's 1 is the position of the only button; doit returns the item number instead,
    // here 2, because the text was added first.
    EXPECT_EQ(d.doit(), ok);
    EXPECT_EQ(ueberdialog, erwartet) << "on the second builder";
    EXPECT_EQ(ueberbeiden, erwartet) << "as the platform's box";
}

// Flags 0 make a nested box return its default unseen, while kMeldungImmerFragen brings it up on
// the second builder.
TEST_F(Meldungsbox, WhileABuilderDialogIsOpenTheDefaultComesBackUnlessItMustAsk)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Außen"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
    int still = 0, gefragt = 0;
    platform::queueResponder([&](platform::ModalRequest&) {
        // No responder is queued for this call, as no box may appear. The default -2 is no
        // button's position, so the result can only be the default handed back.
        still = meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Etwas|"), QStringLiteral("OK|"),
                                  0, -2);
        // A question whose default would lose data is asked on top.
        gefragt =
            meldungsbox(QStringLiteral("Bestätigen"), QStringLiteral("Wollen Sie wirklich abbrechen ?|"),
                        QStringLiteral("ja      |nein    |"), kMeldungImmerFragen, 1);
        EXPECT_TRUE(mydiajobu->binaktiv());
        return 1;
    });
    Gesehen innen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        innen.text = r.text;
        innen.knoepfe = r.buttons;
        EXPECT_TRUE(mydiagibu->binaktiv());
        // Differs from the default 1, so gefragt shows that the answer was really asked for.
        return 2;
    });
    EXPECT_EQ(d.doit(), ok);
    EXPECT_EQ(still, -2);
    EXPECT_EQ(gefragt, 2);
    EXPECT_EQ(innen.text, QStringLiteral("Wollen Sie wirklich abbrechen ?"));
    EXPECT_EQ(innen.knoepfe, (QStringList{QStringLiteral("ja      "), QStringLiteral("nein    ")}));
}

// A number out of range brings a message and then the input again. Five responders alternate: 12,
// message, 0, message, 5. The target is written only when a number is accepted.
TEST_F(Meldungsbox, NumberInputRepeatsUntilTheNumberFits)
{
    int wert = 3;
    std::vector<Meldung> m;
    auto eingeben = [](const QString& text) {
        // The text is copied into the responder, because the argument is a temporary that is gone
        // by the time the input opens.
        platform::queueResponder([text](platform::ModalRequest& r) {
            TemplateDialog& w = dlg(r);
            // Holds in each round: the input starts again from the old value, not from the
            // rejected one.
            EXPECT_EQ(w.text(102), QStringLiteral("  3"));
            w.typeText(102, text);
            w.click(103);
            return 0;
        });
    };
    eingeben(QStringLiteral("12"));
    meldungerwarten(m);
    eingeben(QStringLiteral("0"));
    meldungerwarten(m);
    eingeben(QStringLiteral("5"));
    // Upper limit 10 comes before lower limit 1 in the arguments; the two messages name them.
    EXPECT_TRUE(
        zahleingabe(nullptr, QStringLiteral("Anzahl"), QStringLiteral("Wie viele ?"), 0, 10, 1, 3, wert));
    EXPECT_EQ(wert, 5);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("Zahl ist zu groß !\nmaximal = 10"));
    EXPECT_EQ(m[1].text, QStringLiteral("Zahl ist zu klein !\nminimal = 1"));

    // 7 would lie within the limits, so only Escape keeps it from being taken: the call gives
    // false and wert stays 5.
    platform::queueResponder([](platform::ModalRequest& r) {
        dlg(r).typeText(102, QStringLiteral("7"));
        dlg(r).pressEscape();
        return 0;
    });
    EXPECT_FALSE(
        zahleingabe(nullptr, QStringLiteral("Anzahl"), QStringLiteral("Wie viele ?"), 0, 10, 1, 0, wert));
    EXPECT_EQ(wert, 5);
}

// A short text is filled with blanks to a least length, 51 for meldungfehler and 71 for the
// others. A "|" becomes a line feed and counts: "Datei ungeeignet !" has 18 characters, plus the
// line feed makes 19, plus 32 blanks makes 51. A text of 80 stays as it is. Answer 1 gives true,
// answer 2 false.
TEST_F(Meldungsbox, FixedBoxesSplitLinesAndWidenShortTexts)
{
    struct Fall {
        // Holds the call and not its result, so the box opens in the loop below, after its
        // responder has been queued.
        std::function<bool()> zeigen;
        QString titel, text;
        int antwort;
        bool ergebnis;
    };
    std::vector<Meldung> m;
    auto antworten = [&m](int antwort) {
        platform::queueResponder([&m, antwort](platform::ModalRequest& r) {
            m.push_back({r.title, r.text});
            return antwort;
        });
    };
    const Fall faelle[] = {
        {[] { return meldungfehler(QString()); }, QStringLiteral("Fehler"), QString(51, QLatin1Char(' ')), 1,
         true},
        {[] { return meldungfehler(QStringLiteral("Datei ungeeignet !|")); }, QStringLiteral("Fehler"),
         QStringLiteral("Datei ungeeignet !\n") + QString(32, QLatin1Char(' ')), 1, true},
        {[] { return meldunghinweis(QStringLiteral("Weiter ?")); }, QStringLiteral("Hinweis"),
         QStringLiteral("Weiter ?") + QString(63, QLatin1Char(' ')), 2, false},
        {[] { return meldunghinweis(QStringLiteral("Weiter ?")); }, QStringLiteral("Hinweis"),
         QStringLiteral("Weiter ?") + QString(63, QLatin1Char(' ')), 1, true},
        {[] { return meldungbestaetigen(QString(80, QLatin1Char('x'))); }, QStringLiteral("Bestätigen"),
         QString(80, QLatin1Char('x')), 1, true},
        {[] { return meldungbestaetigenok(QStringLiteral("Gut")); }, QStringLiteral("Bestätigen"),
         QStringLiteral("Gut") + QString(68, QLatin1Char(' ')), 2, false},
    };
    for (const Fall& f : faelle) {
        m.clear();
        antworten(f.antwort);
        EXPECT_EQ(f.zeigen(), f.ergebnis) << f.titel.toStdString();
        ASSERT_EQ(m.size(), 1u);
        EXPECT_EQ(m[0].titel, f.titel);
        EXPECT_EQ(m[0].text, f.text);
    }
}

// Each string is looked up whole, with its "|" signs, before it is split. The buttons therefore
// need one entry for "ja|nein|" and not one for each caption.
TEST_F(Meldungsbox, TextsAreTranslatedUnlessTheFlagSaysNo)
{
    // The program's translator with a small table.
    const QString daten = platform::newTestFolder();
    platform::setDataFolderForTests(daten);
    QFile tabelle(daten + QStringLiteral("Units.vrd"));
    ASSERT_TRUE(tabelle.open(QIODevice::WriteOnly));
    tabelle.write("D:Frage\nF:Question\nD:Weiter ?|\nF:Go on ?|\nD:ja|nein|\nF:yes|no|\n");
    // Writes out what is still buffered; the translator created next has to find the complete
    // table.
    tabelle.close();
    // The translator is global and changes the texts of each box shown while it is set. It is
    // deleted at the end and the pointer cleared, so that later tests see neither translated texts
    // nor a dangling pointer.
    translate = new ttranslate(QStringLiteral("Units"));
    for (int flags : {0, kMeldungUnuebersetzt}) {
        Gesehen g;
        erwarten(g, [](TemplateDialog&) { return 1; });
        meldungsbox(QStringLiteral("Frage"), QStringLiteral("Weiter ?|"), QStringLiteral("ja|nein|"), flags,
                    1);
        if (flags == 0) {
            EXPECT_EQ(g.titel, QStringLiteral("Question"));
            EXPECT_EQ(g.text, QStringLiteral("Go on ?"));
            EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("yes"), QStringLiteral("no")}));
        } else {
            EXPECT_EQ(g.titel, QStringLiteral("Frage"));
            EXPECT_EQ(g.text, QStringLiteral("Weiter ?"));
            EXPECT_EQ(g.knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
        }
    }
    delete translate;
    translate = nullptr;
    platform::setDataFolderForTests(QString());
}

// The layer sort, the consistency editor, the side-text editor and the SEP
// file writer of one borehole profile, as the user meets them: the editors'
// dialogs answered by responders, the boxes they show, and the SEP file read
// back through the program's own SEP reader.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "profiles/profileditor.h"
#include "profiles/profileingaben.h"
#include "profiles/profilszene.h"
#include "sep/sep.h"
#include "sep/sepdaten.h"
#include "sep/sepkopfdialoge.h"
#include "tests/support/buildersteuerung.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using antwort::dateiwaehlen;
using antwort::imDialog;
using platform::TemplateDialog;

namespace
{

/// One box the program showed: its title and text.
struct Box {
    // Both strings are copies, so a test can check what a box showed after the box itself has
    // closed.
    QString titel, text;
};

// Shared ground for the tests: a started program with one borehole profile, a fresh folder for
// written files and the list of boxes shown. A test first queues its responders in the order in
// which dialogs and boxes will open, then calls the editor or writer, which works through that
// queue before it returns.
class SchichtSortPruefung : public ::testing::Test
{
  protected:
    // A fatal assertion here makes the test framework skip the test body, so tests may use sep and
    // p without checking them. The settings folder is redirected before programmstarten, because
    // start-up should already find the test folder.
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        ASSERT_TRUE(sep);
        ASSERT_TRUE(sep->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        sep->altecodenummernvergabe = 5;
        ordner = platform::newTestFolder() + QLatin1Char('/');
        // Profiles are counted from 1: entry 1 is created first, then the count is set by hand to
        // match, and p takes the raw pointer.
        ASSERT_TRUE(erzeugerks(1));
        anzbohrprofile = 1;
        p = bohrprofile[1].get();
        p->bez = QStringLiteral("B 7");
        p->hoehetext = QStringLiteral("100.00");
        p->myhoehe = 100;
    }
    // Leftover responders are counted before they are cleared, since clearing first would hide a
    // dialog that never opened. The box responders hold a pointer to this fixture and must be gone
    // before it is destroyed.
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued responder was not used";
        platform::clearResponders();
        programmabbauen();
    }

    /// Queues an answer for one message box, noting what it showed.
    void box(int antwort)
    {
        // The answer is captured by value because the responder runs long after box() has
        // returned. Its return value is the user's choice: in the density check further down 1
        // means "ja" and 2 means "nein".
        platform::queueResponder([this, antwort](platform::ModalRequest& r) {
            boxen.push_back(Box{r.title, r.text});
            return antwort;
        });
    }

    // Not owned: the profile belongs to bohrprofile[1], so the pointer is good only as long as
    // that entry keeps its object.
    rks* p = nullptr;
    QString ordner;
    // Boxes in the order shown. The list grows over a whole test, so a second round in the same
    // test either clears it or expects the running total.
    std::vector<Box> boxen;
};

// Consistency editor ------------------------------------------------------------

/// The 21 classes in the editor's order: caption, stored code, row, column.
struct Klasse {
    // The caption is UTF-8 and carries the "&" of the keyboard shortcut. It must match the
    // dialog's caption apart from blanks at the ends, because the controls are found by it.
    const char* text;
    int code;
    int zeile, spalte;
};
// A class between two others has both their codes as its digits: "fest" is 2 and "halbfest" 3, so
// "ha&lbfest - fest" is 23. Codes therefore don't rise with the place in the table, and a place
// can't be used as a code.
const Klasse klassen[kKonsistenzklassen] = {
    {"&ohne", 0, 1, 1},
    {"&klüftig", 1, 1, 2},
    {"f&est", 2, 1, 3},
    {"ha&lbfest - fest", 23, 2, 1},
    {"&halbfest", 3, 2, 2},
    {"s&teif - halbfest", 34, 2, 3},
    {"&steif", 4, 3, 1},
    {"we&ich - steif", 45, 3, 2},
    {"&weich", 5, 3, 3},
    {"breii&g - weich", 56, 4, 1},
    {"&breiig", 6, 4, 2},
    {"&nass", 7, 4, 3},
    {"&sehr locker", 8, 5, 1},
    {"&locker", 9, 5, 2},
    {"&mitteldicht", 10, 5, 3},
    {"&dicht", 11, 6, 1},
    {"sehr d&icht", 12, 6, 2},
    {"frisch", 13, 7, 1},
    {"schwach verwittert", 14, 7, 2},
    {"mäßig bis stark verwittert", 15, 8, 1},
    {"vollständig verwittert", 16, 8, 2},
};

/// Number of the builder control with this caption (blanks at both ends aside).
int nr(const char* text)
{
    // Yields 0 when the caption isn't found and records a failure without ending the test, so a
    // caller that clicks has to check for 0 itself.
    const int n = buildersteuerungohneblanks(QString::fromUtf8(text));
    EXPECT_NE(n, 0) << "no control " << text;
    return n;
}

// The dialog's item ids are the control number plus 100, so control 7 is clicked as 107. With
// number 0 nothing is clicked, as nr() has already reported the missing caption.
void klick(TemplateDialog& w, const char* text)
{
    const int n = nr(text);
    if (n != 0)
        EXPECT_TRUE(w.click(100 + n)) << text;
}

/// The edit that follows a label of the consistency editor.
int kfeld(const char* label) { return 100 + nr(label) + 1; }

/// The captions of the ticked class boxes.
QStringList angekreuzt(TemplateDialog& w)
{
    // Looks captions up directly and not through nr(), so a class missing from the dialog just
    // doesn't appear in the result. The list follows the table's order, whatever order the boxes
    // were ticked in.
    QStringList r;
    for (const Klasse& k : klassen) {
        const int n = buildersteuerungohneblanks(QString::fromUtf8(k.text));
        if (n != 0 && w.isChecked(100 + n))
            r << QString::fromUtf8(k.text);
    }
    return r;
}

// Two runs for each class: one starts from code 0 and ticks the box, the other starts from the
// stored code and only looks. Together they show that the mapping from box to code and the one
// from code to box agree.
TEST_F(SchichtSortPruefung, EveryConsistencyClassStoresItsCodeAndIsShownTickedAgain)
{
    for (const Klasse& k : klassen) {
        p->konct = 1;
        p->kon[1] = konsz{1.0f, 2.0f, 0};
        // Ticked by the user ...
        imDialog([&k](TemplateDialog& w) {
            klick(w, k.text);
            klick(w, "&fertig   ");
        });
        // The dialog opens inside this call. The responder queued above has run by the time it
        // returns, which is why the stored code can be checked straight away.
        editierekonsistenzen(*p, 1, 1);
        EXPECT_EQ(p->kon[1].konart, k.code) << k.text;
        EXPECT_EQ(p->konct, 1) << k.text;

        // ... and shown again as the only ticked box.
        p->kon[1] = konsz{1.0f, 2.0f, k.code};
        // Filled by reference while the editor runs, so it has to live in this scope and not
        // inside the responder.
        QStringList gezeigt;
        imDialog([&gezeigt](TemplateDialog& w) {
            gezeigt = angekreuzt(w);
            klick(w, "&fertig   ");
        });
        editierekonsistenzen(*p, 1, 1);
        // Comparing with a list of one element checks two things at once: the right box is ticked,
        // and no other one is.
        EXPECT_EQ(gezeigt, QStringList{QString::fromUtf8(k.text)}) << k.text;
        EXPECT_EQ(p->kon[1].konart, k.code) << k.text << ": looked at only";
    }

    // A code the editor does not offer shows "&ohne".
    for (int code : {17, 22, 99, -1}) {
        // These codes lie around the offered ones: 17 follows the last single code 16, 22 comes
        // just before 23. The dialog is left with "&Abbruch", so only the display is under test
        // and not what would be stored.
        p->kon[1] = konsz{1.0f, 2.0f, code};
        QStringList gezeigt;
        imDialog([&gezeigt](TemplateDialog& w) {
            gezeigt = angekreuzt(w);
            klick(w, "&Abbruch  ");
        });
        editierekonsistenzen(*p, 1, 1);
        EXPECT_EQ(gezeigt, QStringList{QStringLiteral("&ohne")}) << code;
    }
}

TEST_F(SchichtSortPruefung, ConsistencyClassesAreLaidOutInThreeColumns)
{
    p->konct = 1;
    p->kon[1] = konsz{1.0f, 2.0f, 4};
    imDialog([](TemplateDialog& w) {
        // Positions are measured from the first class box, so the test holds wherever the whole
        // block sits in the dialog. mydiajobu is read inside the responder, while the dialog is
        // open.
        const auto& erste = mydiajobu->control(nr(klassen[0].text));
        for (const Klasse& k : klassen) {
            const int n = nr(k.text);
            if (n == 0)
                continue;
            const auto& c = mydiajobu->control(n);
            // Columns are 150 apart and rows 28. "&dicht" in row 6, column 1 must thus sit at
            // offset 0 and 140. Code 16 is the exception: it stands in column 2 but 200 to the
            // right, where the rule would give 150.
            const int dx = k.code == 16 ? 200 : (k.spalte - 1) * 150;
            EXPECT_EQ(c.x - erste.x, dx) << k.text;
            EXPECT_EQ(c.y - erste.y, (k.zeile - 1) * 28) << k.text;
        }
        klick(w, "&Abbruch  ");
    });
    editierekonsistenzen(*p, 1, 1);
}

// Walks 1, 2, 1, 1, 2 and deletes there, so the deleted interval has a neighbour on both sides.
// Interval 3 must then close the gap while interval 1 stays as it was.
TEST_F(SchichtSortPruefung, ConsistencyEditorStepsBackAndForthAndDeletesInTheMiddle)
{
    p->konct = 3;
    p->kon[1] = konsz{1.0f, 2.0f, 4};
    p->kon[2] = konsz{2.0f, 3.5f, 5};
    p->kon[3] = konsz{3.5f, 6.0f, 9};
    // Starts as saved, so that the final check can show that the editor marked the document as
    // changed.
    datengesichert = true;
    QStringList titel;
    // Notes the title before the step runs, because the step's button closes the dialog. The step
    // is captured by value, as it runs only after this helper has returned.
    auto schritt = [&titel](std::function<void(TemplateDialog&)> f) {
        imDialog([&titel, f](TemplateDialog& w) {
            titel << w.title();
            f(w);
        });
    };
    schritt([](TemplateDialog& w) {
        EXPECT_EQ(w.text(kfeld("von:")).trimmed(), QStringLiteral("1.00"));
        EXPECT_EQ(w.text(kfeld("bis:")).trimmed(), QStringLiteral("2.00"));
        EXPECT_EQ(angekreuzt(w), QStringList{QStringLiteral("&steif")});
        klick(w, "nä&chste  ");
    });
    schritt([](TemplateDialog& w) {
        EXPECT_EQ(w.text(kfeld("von:")).trimmed(), QStringLiteral("2.00"));
        EXPECT_EQ(angekreuzt(w), QStringList{QStringLiteral("&weich")});
        klick(w, "&vorherige");
    });
    schritt([](TemplateDialog& w) { klick(w, "&vorherige"); }); // stays on 1
    schritt([](TemplateDialog& w) { klick(w, "nä&chste  "); });
    schritt([](TemplateDialog& w) { klick(w, "löschen  "); });
    schritt([](TemplateDialog& w) {
        // The third interval moved up into place 2.
        EXPECT_EQ(w.text(kfeld("von:")).trimmed(), QStringLiteral("3.50"));
        EXPECT_EQ(w.text(kfeld("bis:")).trimmed(), QStringLiteral("6.00"));
        EXPECT_EQ(angekreuzt(w), QStringList{QStringLiteral("&locker")});
        klick(w, "&fertig   ");
    });
    editierekonsistenzen(*p, 1, 1);

    // One title for each of the six dialogs. The repeated "Nr. 1" is "&vorherige" at the first
    // interval, and the repeated "Nr. 2" comes from deleting: the number stays and the former
    // third interval appears under it.
    const QStringList erwartet{QStringLiteral("B 7:  Konsistenz-Nr. 1"), QStringLiteral("B 7:  Konsistenz-Nr. 2"),
                               QStringLiteral("B 7:  Konsistenz-Nr. 1"), QStringLiteral("B 7:  Konsistenz-Nr. 1"),
                               QStringLiteral("B 7:  Konsistenz-Nr. 2"), QStringLiteral("B 7:  Konsistenz-Nr. 2")};
    EXPECT_EQ(titel, erwartet);
    EXPECT_EQ(p->konct, 2);
    EXPECT_EQ(p->kon[1], (konsz{1.0f, 2.0f, 4}));
    EXPECT_EQ(p->kon[2], (konsz{3.5f, 6.0f, 9}));
    EXPECT_EQ(p->kon[3], (konsz{})) << "the freed last place is cleared";
    EXPECT_FALSE(datengesichert);
}

// After the last interval is deleted the editor shows number 2 while only one interval is left, so
// it stands one place past the count. Leaving that blank place with "&fertig" must not add it as
// an interval.
TEST_F(SchichtSortPruefung, DeletingTheLastIntervalStaysOnItsNumberAndDeletingNothingIsHarmless)
{
    p->konct = 2;
    p->kon[1] = konsz{0.5f, 1.5f, 3};
    p->kon[2] = konsz{1.5f, 4.0f, 11};
    QStringList titel;
    imDialog([](TemplateDialog& w) { klick(w, "nä&chste  "); });
    imDialog([](TemplateDialog& w) { klick(w, "löschen  "); });
    imDialog([&titel](TemplateDialog& w) {
        titel << w.title();
        EXPECT_DOUBLE_EQ(w.text(kfeld("von:")).trimmed().toDouble(), 0.0);
        EXPECT_DOUBLE_EQ(w.text(kfeld("bis:")).trimmed().toDouble(), 0.0);
        EXPECT_EQ(angekreuzt(w), QStringList{QStringLiteral("&ohne")});
        klick(w, "&fertig   ");
    });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_EQ(titel, QStringList{QStringLiteral("B 7:  Konsistenz-Nr. 2")});
    EXPECT_EQ(p->konct, 1);
    EXPECT_EQ(p->kon[1], (konsz{0.5f, 1.5f, 3}));
    EXPECT_EQ(p->kon[2], (konsz{}));

    // A profile without intervals: deleting twice keeps the count at 0.
    p->konct = 0;
    p->kon[1] = konsz{};
    // Two deletions in a row on a count of 0 would show a count that slips to -1.
    imDialog([](TemplateDialog& w) { klick(w, "löschen  "); });
    imDialog([](TemplateDialog& w) { klick(w, "löschen  "); });
    imDialog([](TemplateDialog& w) { klick(w, "&fertig   "); });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_EQ(p->konct, 0);
}

TEST_F(SchichtSortPruefung, FromBelowToIsRefusedOnEveryButtonButDelete)
{
    // "&fertig" with "von" below "bis" shows the box and the interval again.
    p->konct = 1;
    p->kon[1] = konsz{1.0f, 2.0f, 4};
    // Typing 3.0 makes "von" greater than the "bis" of 2.0. The box is queued between the two
    // dialogs because it appears after the button and before the interval is shown again.
    imDialog([](TemplateDialog& w) {
        w.typeText(kfeld("von:"), QStringLiteral("3.0"));
        klick(w, "&fertig   ");
    });
    box(1);
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.text(kfeld("von:")).trimmed(), QStringLiteral("3.00")) << "the value just taken stays";
        w.typeText(kfeld("bis:"), QStringLiteral("5.0"));
        klick(w, "&fertig   ");
    });
    editierekonsistenzen(*p, 1, 1);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("\"von\" ist größer als \"bis\"!!"))) << boxen[0].text.toStdString();
    EXPECT_EQ(p->kon[1], (konsz{3.0f, 5.0f, 4}));

    // "&vorherige" likewise; "löschen" takes nothing and asks nothing.
    boxen.clear();
    // The interval is now 3.0 to 5.0, so a "bis" of 1.0 is refused on "&vorherige" too. The next
    // dialog sets 0.5, which is just as wrong, yet deleting must go through with the box count
    // still at 1.
    imDialog([](TemplateDialog& w) {
        w.typeText(kfeld("bis:"), QStringLiteral("1.0"));
        klick(w, "&vorherige");
    });
    box(1);
    imDialog([](TemplateDialog& w) {
        w.typeText(kfeld("bis:"), QStringLiteral("0.5"));
        klick(w, "löschen  ");
    });
    // Deleting doesn't end the editor: one more dialog opens on the emptied place and needs its
    // own answer.
    imDialog([](TemplateDialog& w) { klick(w, "&fertig   "); });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_EQ(boxen.size(), 1u);
    EXPECT_EQ(p->konct, 0);
}

TEST_F(SchichtSortPruefung, HundredIntervalsAreTheLimit)
{
    // All places are filled with adjoining intervals, number i reaching from i-1 to i. Interval
    // 100 is thus 99.00 to 100.00, and a shifted or overwritten record would show in its depths.
    p->konct = kKonsistenzenMax;
    for (int i = 1; i <= kKonsistenzenMax; ++i)
        p->kon[i] = konsz{float(i - 1), float(i), 4};
    QStringList titel;
    imDialog([&titel](TemplateDialog& w) {
        titel << w.title();
        klick(w, "nä&chste  ");
    });
    box(1);
    imDialog([&titel](TemplateDialog& w) {
        titel << w.title();
        EXPECT_EQ(w.text(kfeld("von:")).trimmed(), QStringLiteral("99.00"));
        klick(w, "&fertig   ");
    });
    // Opens directly on the last interval, so that the first "nä&chste" asks for one place more
    // than there is.
    editierekonsistenzen(*p, 1, kKonsistenzenMax);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("Zu viele Konsistenzen !!"))) << boxen[0].text.toStdString();
    EXPECT_EQ(titel, (QStringList{QStringLiteral("B 7:  Konsistenz-Nr. 100"), QStringLiteral("B 7:  Konsistenz-Nr. 100")}));
    EXPECT_EQ(p->konct, kKonsistenzenMax);
    // The last record and its neighbour are both compared, since a refused step past the end must
    // leave the stored intervals as they were.
    EXPECT_EQ(p->kon[100], (konsz{99.0f, 100.0f, 4}));
    EXPECT_EQ(p->kon[99], (konsz{98.0f, 99.0f, 4}));
}

TEST_F(SchichtSortPruefung, DensityCheckFollowsFertigButNeverAbbruch)
{
    // Both settings start at 5. The second one tells the two answers apart: it is still 5 after
    // "nein" and becomes 6 after "ja".
    lagerungsdichtedin = 5;
    lockerelagerunghohlkreis = 5;
    p->konct = 2;
    p->kon[1] = konsz{0.0f, 1.0f, 9};
    p->kon[2] = konsz{1.0f, 2.0f, 9};
    datengesichert = true;

    // Interval 1 becomes "sehr locker" and is taken with "nä&chste"; then
    // "&Abbruch": no check, although both densities now occur.
    imDialog([](TemplateDialog& w) {
        klick(w, "&sehr locker");
        klick(w, "nä&chste  ");
    });
    imDialog([](TemplateDialog& w) {
        klick(w, "&sehr locker");
        klick(w, "&Abbruch  ");
    });
    editierekonsistenzen(*p, 1, 1);
    // The message is built only if the check fails, and then the list holds at least one box, so
    // front() is not called on an empty list.
    EXPECT_TRUE(boxen.empty()) << boxen.front().text.toStdString();
    EXPECT_EQ(p->kon[1].konart, 8);
    EXPECT_EQ(p->kon[2].konart, 9) << "the cancelled dialog's tick is not taken";
    // Cancelling the second dialog doesn't take back the first: interval 1 was already stored by
    // "nä&chste", so the document counts as changed.
    EXPECT_FALSE(datengesichert);

    // "&fertig": the check asks; "nein" keeps both and draws loose packing hollow.
    imDialog([](TemplateDialog& w) { klick(w, "&fertig   "); });
    box(2);
    editierekonsistenzen(*p, 1, 1);
    // The profile still holds codes 8 and 9 from the cancelled round. Pressing "&fertig" without
    // any change is therefore enough to bring up the question.
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("DIN 4023 unterscheidet nicht zwischen den Lagerungsdichten")))
        << boxen[0].text.toStdString();
    EXPECT_EQ(p->kon[1].konart, 8);
    EXPECT_EQ(lockerelagerunghohlkreis, 5);

    // "ja": every "sehr locker" becomes "locker".
    imDialog([](TemplateDialog& w) { klick(w, "&fertig   "); });
    box(1);
    editierekonsistenzen(*p, 1, 1);
    // Two boxes in total, one from the "nein" round and one from this round, because the list
    // isn't cleared in between.
    ASSERT_EQ(boxen.size(), 2u);
    EXPECT_EQ(p->kon[1].konart, 9);
    EXPECT_EQ(p->kon[2].konart, 9);
    EXPECT_EQ(lockerelagerunghohlkreis, 6);

    // "&Abbruch" at once leaves the document's saved state alone.
    datengesichert = true;
    imDialog([](TemplateDialog& w) { klick(w, "&Abbruch  "); });
    editierekonsistenzen(*p, 1, 1);
    EXPECT_TRUE(datengesichert);
}

// Side-text editor -----------------------------------------------------------------

/// Item number (1-based) of the record dialog whose text is `text`, blanks
/// at both ends aside; 0 and a failure when there is none.
int satz(const QString& text)
{
    // Walks the items of the record dialog now in use, counted from 1, and takes the first match.
    // It therefore works only inside a responder. The whole trimmed text must agree, so "Tiefe"
    // doesn't find "&Tiefe eintragen".
    for (int k = 1; k <= dialog->anz; ++k)
        if (dialog->a[k].stri.trimmed() == text.trimmed())
            return k;
    ADD_FAILURE() << "no item " << text.toStdString();
    return 0;
}
int satz(const char* text) { return satz(QString::fromUtf8(text)); }

// Counterpart of klick() for the side-text editor, whose items are held in the global record
// dialog and not in the builder. The rule that an id is the item number plus 100 is the same.
void sklick(TemplateDialog& w, const char* text)
{
    const int k = satz(text);
    if (k != 0)
        EXPECT_TRUE(w.click(100 + k)) << text;
}
// The edit field has no caption of its own and is reached as the item right after its label. With
// the label as item 4, the field would have the id 105. An item put between the two would break
// this.
int tiefenfeld() { return 100 + satz("Tiefe") + 1; }
int textfeld() { return 100 + satz("Text \"links\":") + 1; }

// The place in this list is also the stored kind: "Kernprobe" at index 2 is artderprobe 2. The
// order must be kept, as tests index the list by code.
const char* const probenarten[4] = {"&keine Probe", "Sonderprobe", "Kernprobe", "gestörte Probe"};

/// The captions of the ticked sample-kind boxes.
QStringList probeangekreuzt(TemplateDialog& w)
{
    // Kinds are listed in the order of the table, so a comparison with a one-element list also
    // shows that no second kind is ticked.
    QStringList r;
    for (const char* t : probenarten)
        if (w.isChecked(100 + satz(t)))
            r << QString::fromUtf8(t);
    return r;
}

// A mittiefe of 5 shows as a ticked "&Tiefe eintragen" and 6 as an unticked one, so entries are
// made with the depth switched on unless told otherwise. The box coordinates are left as a new
// record has them.
pr eintrag(float tiefe, const char* text, int art = 0, quint8 mittiefe = 5)
{
    pr e;
    e.tiefe = tiefe;
    e.txtli = QString::fromUtf8(text);
    e.artderprobe = art;
    e.mittiefe = mittiefe;
    return e;
}

TEST_F(SchichtSortPruefung, SideTextEditorShowsAndTakesEveryFieldOfColumnTwo)
{
    p->txtct1 = 1;
    p->txtli1[1] = eintrag(0.7f, "Spalte eins", 1);
    // A copy of the whole record, taken before the editor runs, so that any field of column 1
    // changed by mistake is caught later.
    const pr spalteeins = p->txtli1[1];
    p->txtct2 = 1;
    p->txtli2[1] = eintrag(1.5f, "Kern A", 2, 6);

    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Text \"links\" 2"));
        bool kopf = false;
        // The heading is an ordinary item without a fixed number here, so all items are searched
        // for the exact text.
        for (int k = 1; k <= dialog->anz; ++k)
            kopf = kopf || dialog->a[k].stri == QStringLiteral("B 7 Text \"links\" 2 ändern   Nr. 1");
        EXPECT_TRUE(kopf) << "the heading names the profile, the column and the entry";
        EXPECT_EQ(w.text(tiefenfeld()).trimmed(), QStringLiteral("1.50"));
        EXPECT_EQ(w.text(textfeld()).trimmed(), QStringLiteral("Kern A"));
        EXPECT_FALSE(w.isChecked(100 + satz("&Tiefe eintragen")));
        EXPECT_EQ(probeangekreuzt(w), QStringList{QStringLiteral("Kernprobe")});

        // All four fields get values other than those shown. The depth switch starts at 6, so one
        // click turns it to 5, and the kind goes from 2 to 3.
        w.typeText(tiefenfeld(), QStringLiteral("2.25"));
        w.typeText(textfeld(), QStringLiteral("  Probe B   "));
        sklick(w, "gestörte Probe");
        sklick(w, "&Tiefe eintragen");
        sklick(w, "&fertig     ");
    });
    editieretextelinks(*p, QStringLiteral("2"), 1, 1, p->bez);

    EXPECT_EQ(p->txtct2, 1);
    EXPECT_FLOAT_EQ(p->txtli2[1].tiefe, 2.25f);
    EXPECT_EQ(p->txtli2[1].txtli.toStdString(), "  Probe B") << "trailing blanks go, leading ones stay";
    EXPECT_EQ(p->txtli2[1].artderprobe, 3);
    EXPECT_EQ(p->txtli2[1].mittiefe, 5);
    EXPECT_EQ(p->txtct1, 1);
    EXPECT_EQ(p->txtli1[1], spalteeins) << "column 1 is not touched";
}

TEST_F(SchichtSortPruefung, SampleKindsAndDepthSwitchComeBackAsTicked)
{
    const int codes[4] = {0, 1, 2, 3};
    for (int i = 0; i < 4; ++i) {
        p->txtct1 = 1;
        // The entry starts with a kind other than the one about to be clicked: 2 when "&keine
        // Probe" is tested, otherwise 0. Without that, a click with no effect would still pass.
        p->txtli1[1] = eintrag(1.0f, "Probe", i == 0 ? 2 : 0, 5);
        const char* art = probenarten[i];
        imDialog([art](TemplateDialog& w) {
            EXPECT_TRUE(w.isChecked(100 + satz("&Tiefe eintragen")));
            sklick(w, art);
            // The switch starts ticked at 5, so one click must store 6.
            sklick(w, "&Tiefe eintragen");
            sklick(w, "&fertig     ");
        });
        editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
        EXPECT_EQ(p->txtli1[1].artderprobe, codes[i]) << art;
        EXPECT_EQ(p->txtli1[1].mittiefe, 6) << art;

        QStringList gezeigt;
        imDialog([&gezeigt](TemplateDialog& w) {
            gezeigt = probeangekreuzt(w);
            sklick(w, "&fertig     ");
        });
        editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
        EXPECT_EQ(gezeigt, QStringList{QString::fromUtf8(art)});
        EXPECT_EQ(p->txtli1[1].artderprobe, codes[i]) << art << ": looked at only";
    }

    // A depth that is no number is not taken: the dialog says so and stays.
    imDialog([](TemplateDialog& w) {
        // Both attempts belong to one responder, because here the dialog stays open after the
        // refusal. The consistency editor differs: it opens a new dialog after its box, which
        // needs a responder of its own.
        w.typeText(tiefenfeld(), QStringLiteral("abc"));
        sklick(w, "&fertig     ");
        w.typeText(tiefenfeld(), QStringLiteral("1.25"));
        sklick(w, "&fertig     ");
    });
    box(1);
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_FLOAT_EQ(p->txtli1[1].tiefe, 1.25f);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("Probe"));
}

TEST_F(SchichtSortPruefung, SideTextsAreSortedAfterFertigWhileTheBoxesStayInPlace)
{
    p->txtct1 = 3;
    p->txtli1[1] = eintrag(3.0f, "C", 3, 6);
    p->txtli1[2] = eintrag(1.0f, "A", 1, 5);
    p->txtli1[3] = eintrag(2.0f, "B", 2, 6);
    // Every place gets coordinates made from its own number, so place 2 has xk1 = 20. After
    // sorting, the value tells whether the coordinates stayed with the place or went along with
    // the text.
    for (int i = 1; i <= 3; ++i) {
        p->txtli1[i].xk1 = 10 * i;
        p->txtli1[i].yk1 = 10 * i + 1;
        p->txtli1[i].xk4 = 10 * i + 2;
        p->txtli1[i].yk4 = 10 * i + 3;
    }
    QStringList gezeigt;
    auto schritt = [&gezeigt](const char* knopf) {
        imDialog([&gezeigt, knopf](TemplateDialog& w) {
            gezeigt << w.text(textfeld()).trimmed();
            sklick(w, knopf);
        });
    };
    schritt("&nächster   ");
    schritt("&vorheriger ");
    schritt("&vorheriger "); // stays on 1
    schritt("&nächster   ");
    schritt("&nächster   ");
    schritt("&fertig     ");
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    // Shows that the entries are still unsorted while the editor is open: C, A, back to C, C again
    // at the upper end, then A and B. The sorting follows only after "&fertig".
    EXPECT_EQ(gezeigt, (QStringList{"C", "A", "C", "C", "A", "B"}));

    ASSERT_EQ(p->txtct1, 3);
    const char* texte[3] = {"A", "B", "C"};
    const float tiefen[3] = {1.0f, 2.0f, 3.0f};
    const int arten[3] = {1, 2, 3};
    const int mit[3] = {5, 6, 6};
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(p->txtli1[i].txtli, QString::fromUtf8(texte[i - 1])) << i;
        EXPECT_FLOAT_EQ(p->txtli1[i].tiefe, tiefen[i - 1]) << i;
        EXPECT_EQ(p->txtli1[i].artderprobe, arten[i - 1]) << i;
        EXPECT_EQ(p->txtli1[i].mittiefe, mit[i - 1]) << i;
        // Text "A" comes from place 2, whose xk1 was 20, but in place 1 it must now stand with 10.
        // Sorting exchanges the contents and leaves the coordinates.
        EXPECT_EQ(p->txtli1[i].xk1, 10 * i) << "the box coordinates stay in place";
        EXPECT_EQ(p->txtli1[i].yk1, 10 * i + 1);
        EXPECT_EQ(p->txtli1[i].xk4, 10 * i + 2);
        EXPECT_EQ(p->txtli1[i].yk4, 10 * i + 3);
    }

    // "&Abbruch": what "&nächster" took stays, and nothing is sorted.
    imDialog([](TemplateDialog& w) {
        w.typeText(tiefenfeld(), QStringLiteral("5.0"));
        sklick(w, "&nächster   ");
    });
    imDialog([](TemplateDialog& w) {
        w.typeText(tiefenfeld(), QStringLiteral("9.0"));
        sklick(w, "&Abbruch    ");
    });
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    // With 5.0 entry A would belong behind C at 3.0. That it still stands first proves that
    // leaving with "&Abbruch" skips the sorting.
    EXPECT_FLOAT_EQ(p->txtli1[1].tiefe, 5.0f);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("A"));
    EXPECT_FLOAT_EQ(p->txtli1[2].tiefe, 2.0f) << "the cancelled dialog's depth is not taken";
    EXPECT_EQ(p->txtli1[3].txtli, QStringLiteral("C"));
}

// Unlike the consistency editor, which stays on the emptied number, this one goes back to the new
// last entry when the last one is deleted.
TEST_F(SchichtSortPruefung, DeletingSideTextsMovesTheRestUpAndKeepsTheEntryNumberInRange)
{
    p->txtct1 = 3;
    p->txtli1[1] = eintrag(1.0f, "A");
    p->txtli1[2] = eintrag(2.0f, "B");
    p->txtli1[3] = eintrag(3.0f, "C");
    for (int i = 1; i <= 3; ++i)
        p->txtli1[i].xk1 = 10 * i;
    QStringList titel, texte;
    auto schritt = [&](const char* knopf) {
        imDialog([&titel, &texte, knopf](TemplateDialog& w) {
            // Cuts the heading down to "Nr. " and what follows, so the lists compare entry numbers
            // without the profile's name and column.
            for (int k = 1; k <= dialog->anz; ++k)
                if (dialog->a[k].stri.contains(QStringLiteral(" ändern   Nr. ")))
                    titel << dialog->a[k].stri.mid(dialog->a[k].stri.indexOf(QStringLiteral("Nr. ")));
            texte << w.text(textfeld()).trimmed();
            sklick(w, knopf);
        });
    };
    schritt("&nächster   ");
    schritt("&nächster   ");
    schritt("&löschen    "); // the last entry: back to the new last one
    schritt("&vorheriger ");
    schritt("&löschen    "); // the first entry: B moves up
    schritt("&fertig     ");
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    // Read together with the texts: entry 3 (C) is deleted and the editor shows 2 (B), then goes
    // to 1 (A). A is deleted and number 1 appears again, now holding B.
    EXPECT_EQ(titel, (QStringList{"Nr. 1", "Nr. 2", "Nr. 3", "Nr. 2", "Nr. 1", "Nr. 1"}));
    EXPECT_EQ(texte, (QStringList{"A", "B", "C", "B", "A", "B"}));
    EXPECT_EQ(p->txtct1, 1);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("B"));
    EXPECT_FLOAT_EQ(p->txtli1[1].tiefe, 2.0f);
    // B was entry 2 with xk1 = 20 and keeps that value in place 1. Deleting thus treats the
    // coordinates differently from sorting, where they stay in place.
    EXPECT_EQ(p->txtli1[1].xk1, 20) << "deleting moves whole records";
    EXPECT_TRUE(p->txtli1[2].txtli.isEmpty());
    EXPECT_FLOAT_EQ(p->txtli1[2].tiefe, 0.0f);

    // The only entry deleted: none is left, and "&nächster" on the empty
    // entry stays on it.
    titel.clear();
    texte.clear();
    schritt("&löschen    ");
    schritt("&nächster   ");
    schritt("&fertig     ");
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    EXPECT_EQ(titel, (QStringList{"Nr. 1", "Nr. 1", "Nr. 1"}));
    EXPECT_EQ(p->txtct1, 0);
    EXPECT_TRUE(p->txtli1[1].txtli.isEmpty());
}

TEST_F(SchichtSortPruefung, HundredSideTextsAreTheLimit)
{
    p->txtct2 = kSeitentexteMax;
    // Depth and text both follow from the number: entry 100 is "T100" at 10.0. Either one would
    // reveal a record in the wrong place.
    for (int i = 1; i <= kSeitentexteMax; ++i)
        p->txtli2[i] = eintrag(float(i) / 10, qPrintable(QStringLiteral("T%1").arg(i)));
    QStringList texte;
    imDialog([&texte](TemplateDialog& w) {
        texte << w.text(textfeld()).trimmed();
        sklick(w, "&nächster   ");
    });
    box(1);
    imDialog([&texte](TemplateDialog& w) {
        texte << w.text(textfeld()).trimmed();
        sklick(w, "&fertig     ");
    });
    editieretextelinks(*p, QStringLiteral("2"), kSeitentexteMax, 1, p->bez);
    // Exactly one box: the refused step past the last place. The second dialog shows "T100" again,
    // and its "&fertig" must pass without a further complaint.
    ASSERT_EQ(boxen.size(), 1u);
    EXPECT_EQ(boxen[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(boxen[0].text.contains(QStringLiteral("Zu viele Texte \"links\" 2 !!"))) << boxen[0].text.toStdString();
    EXPECT_EQ(texte, (QStringList{"T100", "T100"}));
    EXPECT_EQ(p->txtct2, kSeitentexteMax);
    EXPECT_EQ(p->txtli2[100].txtli, QStringLiteral("T100"));
    EXPECT_FLOAT_EQ(p->txtli2[100].tiefe, 10.0f);
}

TEST_F(SchichtSortPruefung, TypedSideTextStopsAtThirtyFiveCharacters)
{
    p->txtct1 = 0;
    // Repeated digits make the cut visible: of 40 characters the first 35 remain, ending in
    // "01234".
    const QString lang = QStringLiteral("0123456789").repeated(4); // 40 characters
    imDialog([&lang](TemplateDialog& w) {
        w.typeText(tiefenfeld(), QStringLiteral("1.0"));
        w.typeText(textfeld(), lang);
        EXPECT_LE(w.text(textfeld()).size(), 35);
        sklick(w, "&fertig     ");
    });
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    // The editor was opened on entry 1 of an empty column. Taking a filled entry there raises the
    // count from 0 to 1.
    EXPECT_EQ(p->txtct1, 1);
    EXPECT_EQ(p->txtli1[1].txtli, lang.left(35));
}

// A side text longer than the editor's 35 characters (the interpreter writes
// sample texts of any length into column 1) must not lose its end when the
// user only steps through the column.
TEST_F(SchichtSortPruefung, LongSideTextOnlyLookedAtKeepsItsEnd)
{
    const QString lang = QStringLiteral("2.40 (Kern) Lockergestein (gekernte Probe)");
    // Guards the premise: the text has 42 characters. Were it shortened to 35 or fewer, the test
    // would pass without testing anything.
    ASSERT_GT(lang.size(), 35);
    p->txtct1 = 2;
    p->txtli1[1] = eintrag(2.4f, "");
    p->txtli1[1].txtli = lang;
    p->txtli1[2] = eintrag(3.0f, "kurz");
    // "&nächster" stores what the fields hold before it moves on. This is the step at which a
    // field cut to 35 characters could replace the longer text.
    imDialog([](TemplateDialog& w) { sklick(w, "&nächster   "); });
    imDialog([](TemplateDialog& w) { sklick(w, "&fertig     "); });
    editieretextelinks(*p, QStringLiteral("1"), 1, 1, p->bez);
    EXPECT_EQ(p->txtli1[1].txtli.toStdString(), lang.toStdString());
}

// Layer sort -------------------------------------------------------------------------

TEST_F(SchichtSortPruefung, SortMovesWholeLayerRecordsWithTheirSepLinesAndFlags)
{
    ASSERT_TRUE(reserviereschichten(*p, 5));
    // No two depths are equal, so there is just one correct order. The fields below are filled
    // from the old number i, for example bodart 21 to 24 for layer 2, which lets a mixed-up record
    // be recognised.
    const float tiefen[5] = {2.5f, 0.8f, 1.6f, 4.0f, 0.3f};
    for (int i = 1; i <= 5; ++i) {
        lag& s = p->lage(i);
        s.tiefe = tiefen[i - 1];
        s.sdm = 0.1f * i;
        s.ftxt = QStringLiteral("A1 %1").arg(i);
        s.dtxt11 = QStringLiteral("A2 %1").arg(i);
        s.dtxt2l = QStringLiteral("B %1").arg(i);
        s.sktxt1 = QStringLiteral("kurz %1").arg(i);
        s.gruppe = QStringLiteral("G%1").arg(i);
        for (int k = 1; k <= 4; ++k)
            s.bodart[k] = 10 * i + k;
        s.homoklassennr[1] = i;
        s.myzweihauptbodenartenvonhand = i % 2 ? 5 : 6;
        p->sepdat->setzesep(QStringLiteral("%1//S").arg(tiefen[i - 1]), i);
        // Layers 2 and 4 get a flag different from the others. Old layer 1 moves to place 4 and
        // must bring its 5 along; a flag left behind would show there as 6.
        p->sepdat->setzemitsepkurz(i, i == 2 || i == 4 ? 6 : 5);
    }
    // Full copies made before sorting, as the sort rearranges the records in place. Old layer n is
    // at index n-1.
    std::vector<lag> vorher;
    for (int i = 1; i <= 5; ++i)
        vorher.push_back(p->lage(i));
    p->schct = 5;
    sortiereschichten(*p);
    // Old numbers in order of rising depth: 0.3 was layer 5, 0.8 layer 2, 1.6 layer 3, 2.5 layer 1
    // and 4.0 layer 4.
    const int reihe[5] = {5, 2, 3, 1, 4};
    for (int i = 1; i <= 5; ++i) {
        const int alt = reihe[i - 1];
        EXPECT_EQ(p->lage(i), vorher[alt - 1]) << "place " << i << " holds old layer " << alt;
        EXPECT_EQ(p->sepdat->getsep(i), QStringLiteral("%1//S").arg(tiefen[alt - 1])) << i;
        EXPECT_EQ(p->sepdat->holemitsep(i), alt == 2 || alt == 4 ? 6 : 5) << "the flag moves with its line";
    }
}

TEST_F(SchichtSortPruefung, OrderedLayersWithEqualDepthsStayAsTheyAre)
{
    ASSERT_TRUE(reserviereschichten(*p, 4));
    // Pairs of equal depths: an exchange within a pair would leave the depths looking right and
    // show only in the texts and SEP lines.
    const float tiefen[4] = {1.0f, 1.0f, 2.0f, 2.0f};
    for (int i = 1; i <= 4; ++i) {
        p->lage(i).tiefe = tiefen[i - 1];
        p->lage(i).ftxt = QString::number(i);
        p->sepdat->setzesep(QString::number(i), i);
    }
    p->schct = 4;
    sortiereschichten(*p);
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(p->lage(i).ftxt, QString::number(i));
        EXPECT_EQ(p->sepdat->getsep(i), QString::number(i));
    }
}

TEST_F(SchichtSortPruefung, PlausibilityPassReportsAndSortsLayersOutOfOrder)
{
    ASSERT_TRUE(reserviereschichten(*p, 3));
    const float tiefen[3] = {1.0f, 3.0f, 2.0f};
    for (int i = 1; i <= 3; ++i) {
        p->lage(i).tiefe = tiefen[i - 1];
        p->lage(i).ftxt = QString::number(i);
        p->sepdat->setzesep(QString::number(i), i);
    }
    p->schct = 3;
    // More answers than needed are queued, because the number of boxes the pass shows is not under
    // test. The surplus is cleared right after the call, otherwise TearDown would report unused
    // responders.
    for (int i = 0; i < 20; ++i)
        box(1);
    bohrprofilepruefen(true);
    platform::clearResponders();
    QString alle;
    // All boxes are joined into one text, so the checks don't depend on which box carries which
    // part of the message.
    for (const Box& b : boxen)
        alle += b.titel + QStringLiteral(": ") + b.text + QLatin1Char('\n');
    EXPECT_TRUE(alle.contains(QStringLiteral("nicht aufsteigend bzw. gleich !"))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("Aufgetreten bei Bohrprofil"))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("B 7"))) << alle.toStdString();
    // The layers at 3.0 and 2.0 have changed places: place 2 now holds old layer 3, and its SEP
    // line has moved with it.
    EXPECT_EQ(p->lage(2).ftxt, QStringLiteral("3"));
    EXPECT_FLOAT_EQ(p->lage(2).tiefe, 2.0f);
    EXPECT_EQ(p->sepdat->getsep(2), QStringLiteral("3"));
    EXPECT_FLOAT_EQ(p->lage(3).tiefe, 3.0f);
    EXPECT_EQ(p->sepdat->getsep(3), QStringLiteral("2"));
}

// SEP file writer ----------------------------------------------------------------------

/// Gives the profile layers from SEP short texts (depth taken from the text).
void sepschichten(rks& p, const QStringList& zeilen)
{
    ASSERT_TRUE(reserviereschichten(p, int(zeilen.size())));
    for (int i = 1; i <= zeilen.size(); ++i) {
        // Takes everything before the first slash: "0.40/qh/fS" gives 0.40. A line without a
        // slash, such as "1.00", is taken whole.
        p.lage(i).tiefe = zeilen[i - 1].section(QLatin1Char('/'), 0, 0).toFloat();
        p.sepdat->setzesep(zeilen[i - 1], i);
        p.sepdat->setzemitsepkurz(i, 5);
    }
    // The count is set and not added to, so a second call with fewer lines makes the profile
    // shorter.
    p.schct = int(zeilen.size());
}

/// Answers the survey-type page and the head-data page of the SEP file.
void kopfseiten()
{
    // Only queues the answers, so it must be called before each write, and ahead of the answer for
    // the save dialog that follows these pages.
    imDialog([](TemplateDialog& w) { klick(w, "Ingenieurgeologie (&IG)  "); });
    imDialog([](TemplateDialog& w) { klick(w, "&OK      "); });
}

QByteArray inhalt(const QString& pfad)
{
    // Opened without text mode, so line ends arrive as they are in the file. This lets two
    // versions be compared byte for byte.
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << pfad.toStdString();
    return f.readAll();
}

std::unique_ptr<tsepdat> zuruecklesen(const QString& datei)
{
    // A new object is filled from the file alone, so nothing read back can stem from the profile
    // that was written. The caller owns it.
    auto gelesen = tsepdat::create(250, 253, 1);
    dateiwaehlen(datei);
    EXPECT_TRUE(sepimportieren(*gelesen));
    return gelesen;
}

TEST_F(SchichtSortPruefung, SepFileCarriesEveryLayerFieldAndTheHeadThroughTheReader)
{
    sepschichten(*p, {QStringLiteral("0.40/qh/fS;u2/f/br/feu"), QStringLiteral("1.20//S"),
                      QStringLiteral("1.50/qh///br"), QStringLiteral("2.50//G////2.0"),
                      QStringLiteral("3.50//S///feu")});
    // Both numbers are entered with a decimal comma and must come back with a point, the height
    // with " mNN" after it. The coordinates are rounded to whole numbers: 3512345.6 becomes
    // 3512346 and 5801234.4 becomes 5801234.
    p->hoehetext = QStringLiteral("123,45");
    p->gwpnb_str = QStringLiteral("2,5");
    p->bimrechtswert = 3512345.6;
    p->bimhochwert = 5801234.4;
    const QString datei = ordner + QStringLiteral("b7.IG");
    kopfseiten();
    QString vorgeschlagen;
    // Used in place of dateiwaehlen() because the proposed file name has to be noted before the
    // choice is filled in.
    platform::queueResponder([&](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<platform::FileDialogRequest*>(m.object);
        vorgeschlagen = r->fileText;
        r->selectedFiles = QStringList{datei};
        return 1;
    });
    EXPECT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("b7.kzq")));
    ASSERT_TRUE(QFile::exists(datei));
    // The document's name with the survey type's extension is proposed.
    EXPECT_TRUE(vorgeschlagen.endsWith(QStringLiteral("b7.IG"), Qt::CaseInsensitive)) << vorgeschlagen.toStdString();

    auto gelesen = zuruecklesen(datei);
    // The lines come back with "$" at the end, sample depths with two decimals ("2.0" becomes
    // "2.00"), and the last layer with "et" added behind its own "feu".
    const QStringList erwartet{QStringLiteral("0.40/qh/fS;u2/f/br/feu$"), QStringLiteral("1.20//S$"),
                               QStringLiteral("1.50/qh///br$"), QStringLiteral("2.50//G////2.00$"),
                               QStringLiteral("3.50//S///feu,et$")};
    ASSERT_EQ(gelesen->getanzahl(), int(erwartet.size()));
    for (int i = 1; i <= erwartet.size(); ++i)
        EXPECT_EQ(gelesen->getsep(i).toStdString(), erwartet[i - 1].toStdString()) << "layer " << i;
    EXPECT_EQ(gelesen->getnamederbohrung().trimmed(), QStringLiteral("B 7"));
    EXPECT_EQ(gelesen->gethoehezuNN().toStdString(), "123.45 mNN");
    EXPECT_EQ(gelesen->getgwflur().toStdString(), "2.5");
    EXPECT_EQ(gelesen->hochwert.trimmed(), QStringLiteral("5801234"));
    EXPECT_EQ(gelesen->rechtswert.trimmed(), QStringLiteral("3512346"));
    // The profile's own SEP lines are not changed by writing.
    EXPECT_EQ(p->sepdat->getsep(5), QStringLiteral("3.50//S///feu"));
}

TEST_F(SchichtSortPruefung, LayersWithNothingButTheirDepthKeepTheFinalDepthMark)
{
    sepschichten(*p, {QStringLiteral("1.00"), QStringLiteral("2.00//G////1.5"), QStringLiteral("3.00")});
    const QString datei = ordner + QStringLiteral("tiefen.IG");
    kopfseiten();
    dateiwaehlen(datei);
    EXPECT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("tiefen.kzq")));
    auto gelesen = zuruecklesen(datei);
    ASSERT_EQ(gelesen->getanzahl(), 3);
    EXPECT_EQ(gelesen->getsep(1).toStdString(), "1.00$");
    EXPECT_EQ(gelesen->getsep(2).toStdString(), "2.00//G////1.50$");
    // The additions are the sixth field, so a line with nothing but a depth needs all five slashes
    // before "et".
    EXPECT_EQ(gelesen->getsep(3).toStdString(), "3.00/////et$");

    // A sample at the final depth: "et" stands in the additions field.
    sepschichten(*p, {QStringLiteral("1.00"), QStringLiteral("2.00//G////1.5")});
    kopfseiten();
    dateiwaehlen(datei);
    EXPECT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("tiefen.kzq")));
    gelesen = zuruecklesen(datei);
    ASSERT_EQ(gelesen->getanzahl(), 2);
    // The sample depth is the seventh field. The mark must go into the empty field before it,
    // giving "///et/1.50", and not to the end of the line.
    EXPECT_EQ(gelesen->getsep(2).toStdString(), "2.00//G///et/1.50$");
}

TEST_F(SchichtSortPruefung, CancelledHeadPagesWriteNothing)
{
    sepschichten(*p, {QStringLiteral("1.00//S"), QStringLiteral("2.00//G")});
    // One responder is enough, as cancelling the first page must end the whole process. Escape
    // stands in when the page has no such button.
    platform::queueResponder([](platform::ModalRequest& r) {
        TemplateDialog& w = antwort::fenster(r);
        const int n = buildersteuerungohneblanks(QStringLiteral("&Abbruch"));
        if (n != 0)
            w.click(100 + n);
        else
            w.pressEscape();
        return 0;
    });
    EXPECT_FALSE(schreibesepdatei(*p, ordner + QStringLiteral("b7.kzq")));
    // The folder was new for this test, so an empty listing means that not even a partly written
    // file was left.
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files).isEmpty()) << QDir(ordner).entryList(QDir::Files).join(' ').toStdString();
}

TEST_F(SchichtSortPruefung, CancelledSaveDialogLeavesTheFileWrittenBeforeAlone)
{
    sepschichten(*p, {QStringLiteral("1.00//S"), QStringLiteral("2.00//G")});
    const QString datei = ordner + QStringLiteral("erst.IG");
    kopfseiten();
    dateiwaehlen(datei);
    ASSERT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("b7.kzq")));
    const QByteArray erst = inhalt(datei);
    ASSERT_FALSE(erst.isEmpty());

    // Again, with the save dialog cancelled: no layer line goes anywhere.
    kopfseiten();
    // An empty name stands for the cancelled dialog. The head pages before it are still confirmed,
    // so this covers cancelling at the latest possible point.
    dateiwaehlen(QString());
    EXPECT_FALSE(schreibesepdatei(*p, ordner + QStringLiteral("b7.kzq")));
    EXPECT_EQ(inhalt(datei), erst);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("erst.IG")});

    // Written once more into the same file: replaced, not appended to.
    kopfseiten();
    dateiwaehlen(datei);
    ASSERT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("b7.kzq")));
    // The same profile written to the same name must give the same bytes. Appended lines would
    // lengthen the file and bring back four layers where two are expected.
    EXPECT_EQ(inhalt(datei), erst);
    auto gelesen = zuruecklesen(datei);
    EXPECT_EQ(gelesen->getanzahl(), 2);
}

} // namespace

namespace
{

// A layer line longer than a line of the SEP file is split on writing and
// must come back whole; a name with an umlaut survives the file's code page.
TEST_F(SchichtSortPruefung, LongLayerLineAndUmlautNameComeBackWhole)
{
    p->bez = QStringLiteral("Süd 1");
    sepschichten(*p, {QStringLiteral("1.00//S"),
                      QStringLiteral("6.00/qh/fS;u2/f/br/feu,ld2,klg,vw2,lpl,tro,vwu,vw3,mpl,apl/1.5;2.5;3.5;4.5;5.5;5.75")});
    const QString datei = ordner + QStringLiteral("lang.IG");
    kopfseiten();
    dateiwaehlen(datei);
    ASSERT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("lang.kzq")));
    const QList<QByteArray> zeilen = inhalt(datei).split('\n');
    // Each line is taken as a copy, because the carriage return is cut off before measuring. The
    // limit of 80 applies without the line end.
    for (QByteArray z : zeilen) {
        if (z.endsWith('\r'))
            z.chop(1);
        EXPECT_LE(z.size(), 80) << z.toStdString();
    }
    auto gelesen = zuruecklesen(datei);
    ASSERT_EQ(gelesen->getanzahl(), 2);
    const QString zwei = gelesen->getsep(2);
    // The mark "et" follows the last addition, "apl", before the slash that opens the sample
    // depths, even though the line had to be split.
    EXPECT_TRUE(zwei.startsWith(QStringLiteral("6.00/qh/fS;u2/f/br/feu,ld2,klg,vw2,lpl,tro,vwu,vw3,mpl,apl,et/")))
        << zwei.toStdString();
    EXPECT_TRUE(zwei.endsWith(QStringLiteral("5.75$"))) << zwei.toStdString();
    // Proves that the joined line really is longer than a file line; otherwise the test would not
    // have reached the splitting at all.
    EXPECT_GT(zwei.size(), 80);
    EXPECT_EQ(gelesen->getnamederbohrung().trimmed().toStdString(), "Süd 1");
}

} // namespace

namespace
{

// A profile without a groundwater level must not get one in its SEP file.
TEST_F(SchichtSortPruefung, ProfileWithoutGroundwaterWritesNoGroundwaterDepth)
{
    sepschichten(*p, {QStringLiteral("1.00//S"), QStringLiteral("2.00//G")});
    // Text and number are both put into the state without groundwater, so neither can supply a
    // depth to the file.
    p->gwpnb_str.clear();
    p->gwpnb = -1;
    const QString datei = ordner + QStringLiteral("ohnegw.IG");
    kopfseiten();
    dateiwaehlen(datei);
    ASSERT_TRUE(schreibesepdatei(*p, ordner + QStringLiteral("ohnegw.kzq")));
    auto gelesen = zuruecklesen(datei);
    // The reader delivers "-1.0" in this case. Zero would be a real level at the surface, so it
    // must not appear here.
    EXPECT_EQ(gelesen->getgwflur().toStdString(), "-1.0") << "no groundwater depth recorded";
}

// The profile editor's buttons reach the column and the intervals of the
// chosen profile.
TEST_F(SchichtSortPruefung, ProfileEditorButtonsReachTheirColumnAndIntervals)
{
    p->txtct1 = 1;
    p->txtli1[1] = eintrag(0.5f, "eins");
    datengesichert = true;
    // From here on the whole path through the menus is queued: choose the profile, open column 2,
    // open the consistencies, finish, leave. Nothing runs until the command below is carried out,
    // so the order of these calls is the order of the dialogs.
    buildereintrag(5); // profile B 7
    builderknopf(QStringLiteral("&Texte links 2   "));
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Text \"links\" 2"));
        w.typeText(tiefenfeld(), QStringLiteral("1.5"));
        w.typeText(textfeld(), QStringLiteral("zwei"));
        sklick(w, "&fertig     ");
    });
    builderknopf(QStringLiteral("Konsisten&zen    "));
    imDialog([](TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("B 7:  Konsistenz-Nr. 1"));
        w.typeText(kfeld("von:"), QStringLiteral("0.0"));
        w.typeText(kfeld("bis:"), QStringLiteral("1.5"));
        klick(w, "&steif");
        klick(w, "&fertig   ");
    });
    builderknopf(QStringLiteral("fe&rtig     "));
    buildereintrag(2); // "zur &Menüleiste"
    // Starts the command and works through the queued answers; all checks have to come after it.
    befehlausfuehren(305);

    ASSERT_EQ(anzbohrprofile, 1);
    // Fetched again from the list and not taken from p, so the checks look at the profile the
    // program holds after editing.
    rks& q = *bohrprofile[1];
    EXPECT_EQ(q.txtct2, 1);
    EXPECT_EQ(q.txtli2[1].txtli, QStringLiteral("zwei"));
    EXPECT_FLOAT_EQ(q.txtli2[1].tiefe, 1.5f);
    // The text "eins" in column 1 shows that the button for column 2 didn't reach the wrong
    // column.
    EXPECT_EQ(q.txtct1, 1);
    EXPECT_EQ(q.txtli1[1].txtli, QStringLiteral("eins"));
    ASSERT_GE(q.konct, 1);
    EXPECT_EQ(q.kon[1], (konsz{0.0f, 1.5f, 4}));
    EXPECT_FALSE(datengesichert);
}

} // namespace

// A dialog opened from a dialog, the link rules of both builders as the
// user clicks them, the grid of edits at its first and last rows, text
// limits for pasted text, and the number checks at their limits.
#include "base/zahlen.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/meldungsbox.h"
#include "dialogtest.h"
#include "platform/application.h"
#include "platform/keys.h"

#include <vector>

using namespace dialogtest;
using platform::TemplateDialog;

namespace
{

// This fixture and the three after it add nothing to DialogTest. They only sort the tests into
// named groups.
class ZweitDialogPruefGestapelt : public DialogTest
{
};
class ZweitDialogPruefRegeln : public DialogTest
{
};
class ZweitDialogPruefRaster : public DialogTest
{
};
class ZweitDialogPruefZahlen : public DialogTest
{
};

/// Runs the dialog described on `b` (either builder) with one responder
/// doing `wie`; returns the builder's result.
/// Runs the dialog described on `b` (either builder) with the responders
/// queued so far.
int starten(DialogBuilder& b)
{
    // The two builders start their dialogs through different doit signatures, so the real type is
    // looked up here.
    if (auto* g = dynamic_cast<tdiagibu*>(&b))
        return g->doit();
    // Whatever is not a tdiagibu is taken to be a tdiajobu without a check. A further kind of
    // builder would need its own branch before this line.
    return static_cast<tdiajobu&>(b).doit(false);
}

/// Queues a responder doing `wie` for the next dialog.
void antworten(const std::function<int(TemplateDialog&)>& wie)
{
    // The function is copied into the queue, but what it captured by reference is not. Those
    // variables must live until the dialog has ended.
    platform::queueResponder([wie](platform::ModalRequest& r) { return wie(dlg(r)); });
}

int laufen(DialogBuilder& b, const std::function<int(TemplateDialog&)>& wie)
{
    // The responder has to be queued before the start, because the modal call returns only after
    // the dialog has ended.
    antworten(wie);
    return starten(b);
}

/// The two builders, for tests that must hold for both.
struct Bauer {
    const char* name;
    // Points at the program's shared builder and does not own it. The same object serves case
    // after case, so each use begins with init.
    DialogBuilder* b;
};
// Makes the list at each call, so the global pointers are read when a test runs and not when the
// program starts.
std::vector<Bauer> beidebauer() { return {{"main builder", mydiajobu}, {"second builder", mydiagibu}}; }

/// An outer dialog whose hook button runs `innen`.
struct MitHaken : tdiajobu {
    // Runs inside the outer dialog's doit while that dialog is still open. When empty, the hook
    // button does nothing.
    std::function<void()> innen;
    void dosomething() override
    {
        if (innen)
            innen();
    }
};

/// A second-builder dialog whose hook button asks a question.
struct InnenMitFrage : tdiagibu {
    int antwort = 0;
    // Number of responders used up by the question. 0 means that no box was opened, which the
    // answer alone would not tell.
    int gezeigt = 0;
    void dosomething() override
    {
        // An opened box takes one responder from the queue, so the difference between the counts
        // before and after shows whether it opened.
        const int vorher = platform::pendingResponders();
        antwort = meldungsbox(QStringLiteral("Frage"), QStringLiteral("Wirklich?|"),
                              QStringLiteral("ja      |nein    |"), 0, -2);
        gezeigt = vorher - platform::pendingResponders();
    }
};

} // namespace

// ---------------------------------------------------------------------------
// A dialog on top of a dialog

TEST_F(ZweitDialogPruefGestapelt, InnerRulesActOnTheInnerControlsOnlyWhateverEndsTheInnerDialog)
{
    // Both dialogs number their controls alike (1 a check box, 2 a number,
    // 3 a text, 4 a list); the inner one's rules must not reach the outer
    // one's controls, and the outer one's values survive the inner end.
    enum Ende { Ok, Abbruch, Escape, EscapeOhneAbbruch };
    // One way to end the inner dialog. The four cases share the same controls and clicks and
    // differ in the last action and in whether a cancel button exists.
    struct Fall {
        const char* name;
        Ende ende;
    };
    const Fall faelle[] = {{"inner OK", Ok},
                           {"inner Abbruch", Abbruch},
                           {"inner Escape", Escape},
                           {"inner Escape without a cancel button", EscapeOhneAbbruch}};
    for (const Fall& f : faelle) {
        MitHaken aussen;
        aussen.init(nullptr, QStringLiteral("Außen"));
        const int a1 = aussen.add(0, 0, QStringLiteral("Außen an"), 5);
        const int a2 = aussen.add(120, 28, QStringLiteral("1.50"), 3);
        const int a3 = aussen.add(120, 56, QStringLiteral("Nord      "), 4);
        const int a4 = aussen.addlistbox(0, 100, QStringLiteral("a|b|c|"), 80, 60, 1);
        const int haken = aussen.add(0, 180, QStringLiteral("Mehr"), 60);
        const int ok = aussen.add(100, 180, QStringLiteral("OK"), 8);
        aussen.add(200, 180, QStringLiteral("Abbruch"), 7);
        // Uses the same pair of numbers, 1 and 2, as the inner dialog's own rule. A rule applied
        // to the wrong dialog would therefore hit an existing control and be seen.
        aussen.swapaktiv(a1, a2);
        // The inner list is control 4 too. If the outer numbering moved, the test would no longer
        // show that the two dialogs are kept apart.
        ASSERT_EQ(a4, 4);

        // No button has the number -7, so the mark shows if the hook never ran.
        int innenergebnis = -7;
        // i2 and i3 start as the opposite of what is expected. The -1 and "vorher" below are marks
        // that must survive, because the getters leave the variable alone when the edit is
        // disabled.
        bool i1 = false, i2 = true, i3 = true;
        double innenzahl = -1;
        QString innentext = QStringLiteral("vorher");
        int innenwahl = 0;
        aussen.innen = [&] {
            tdiagibu& g = *mydiagibu;
            // The inner dialog gets the outer dialog's window as its parent, which exists at this
            // point because the hook runs from inside the outer doit.
            g.init(aussen.gethhwnd(), QStringLiteral("Innen"));
            const int kb = g.add(0, 0, QStringLiteral("Innen an"), 5);
            const int zahl = g.add(120, 28, QStringLiteral("2.50"), 3);
            const int text = g.add(120, 56, QStringLiteral("Süd       "), 4);
            const int wahl = g.addcombo(0, 100, QStringLiteral("x|y|z|"), 80, 60, 2);
            g.add(0, 180, QStringLiteral("OK"), 8);
            if (f.ende != EscapeOhneAbbruch)
                g.add(100, 180, QStringLiteral("Abbruch"), 7);
            g.swapaktiv(kb, zahl);
            // The text is enabled while entry 2 or 3 is chosen. Entries count from 1 in the
            // builders, and the list starts at entry 2, so the text starts enabled.
            g.swapaktivlistcombo(wahl, 2, 3, text);
            // Blocks here, inside the outer dialog's click on the hook button, until the second
            // responder has ended the inner dialog.
            innenergebnis = g.doit();
            i1 = g.getbool(kb);
            i2 = g.nristaktiv(zahl);
            i3 = g.nristaktiv(text);
            g.getdoub(zahl, innenzahl);
            g.gettxt(text, innentext);
            innenwahl = g.getlistcombosel(wahl);
        };

        // Responders are used in queue order: this one answers the outer dialog, and the next one
        // answers the inner dialog that opens during the click on the hook button.
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& w = dlg(r);
            w.typeText(100 + a2, QStringLiteral("6.25"));
            w.typeText(100 + a3, QStringLiteral("Ost"));
            // selectItem and currentIndex count from 0 while the builder counts from 1, so index 2
            // is read back as entry 3 at the end.
            w.selectItem(100 + a4, 2);
            w.click(100 + haken);
            // A button of kind 60 runs the hook and does not end its dialog, whatever the inner
            // dialog returned.
            EXPECT_FALSE(w.isEnded()) << f.name;
            // The inner builder is free again as soon as its doit has returned, while the outer
            // one is still running.
            EXPECT_FALSE(mydiagibu->binaktiv()) << f.name;
            EXPECT_TRUE(aussen.binaktiv()) << f.name;
            // The inner clicks reached none of the outer controls.
            EXPECT_TRUE(w.isChecked(100 + a1)) << f.name;
            // The inner dialog disabled its own controls 2 and 3. The outer controls with the same
            // numbers must still be enabled, both in the window and in the builder's record.
            EXPECT_TRUE(w.isEnabled(100 + a2)) << f.name;
            EXPECT_TRUE(w.isEnabled(100 + a3)) << f.name;
            EXPECT_TRUE(aussen.nristaktiv(a2)) << f.name;
            EXPECT_TRUE(aussen.nristaktiv(a3)) << f.name;
            EXPECT_EQ(w.text(100 + a2), QStringLiteral("6.25")) << f.name;
            EXPECT_EQ(w.text(100 + a3), QStringLiteral("Ost")) << f.name;
            EXPECT_EQ(w.currentIndex(100 + a4), 2) << f.name;
            w.click(100 + ok);
            return 0;
        });
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& w = dlg(r);
            EXPECT_EQ(r.title, QStringLiteral("Innen"));
            EXPECT_TRUE(w.isEnabled(103)) << "entry 2 lies in 2..3";
            w.click(101); // unchecks the inner switch: the inner number goes off
            EXPECT_FALSE(w.isEnabled(102)) << f.name;
            // Index 0 is entry 1 for the builder.
            w.selectItem(104, 0); // outside 2..3: the inner text goes off
            EXPECT_FALSE(w.isEnabled(103)) << f.name;
            if (f.ende == Ok)
                w.click(105);
            else if (f.ende == Abbruch)
                w.click(106);
            else
                w.pressEscape();
            EXPECT_TRUE(w.isEnded()) << f.name;
            return 0;
        });
        EXPECT_EQ(aussen.doit(), ok) << f.name;

        // The inner OK is control 5 and the cancel button control 6. Escape returns the number of
        // the cancel button, so it also gives 6, and without such a button the result is 1.
        const int erwartet = f.ende == Ok ? 5 : f.ende == EscapeOhneAbbruch ? 1 : 6;
        EXPECT_EQ(innenergebnis, erwartet) << f.name;
        // The flag tells a result of 1 that came from Escape without a cancel button from a real
        // control 1. It belongs to one builder, so the outer dialog's flag stays false.
        EXPECT_EQ(mydiagibu->keincancelbutton, f.ende == EscapeOhneAbbruch) << f.name;
        EXPECT_FALSE(aussen.keincancelbutton) << f.name;
        // The inner rules left their targets disabled however it ended, so
        // their values are not read back.
        EXPECT_FALSE(i2) << f.name;
        EXPECT_FALSE(i3) << f.name;
        EXPECT_EQ(innenzahl, -1) << f.name;
        EXPECT_EQ(innentext, QStringLiteral("vorher")) << f.name;
        // Unlike the check box, the list keeps the last choice even after a cancel. Index 0 was
        // chosen, which is entry 1.
        EXPECT_EQ(innenwahl, 1) << f.name << ": the selection last seen";
        // OK read the unticked box back; a cancel leaves its start.
        EXPECT_EQ(i1, f.ende != Ok) << f.name;

        bool b = aussen.getbool(a1);
        double zahl = 0;
        aussen.getdoub(a2, zahl);
        EXPECT_TRUE(b) << f.name;
        // Typed before the inner dialog was opened and read after the outer OK, so the value has
        // lasted through the whole inner dialog.
        EXPECT_EQ(zahl, 6.25) << f.name;
        EXPECT_EQ(aussen.gettxt(a3), QStringLiteral("Ost")) << f.name;
        // Index 2 in the window is entry 3 for the builder.
        EXPECT_EQ(aussen.getlistcombosel(a4), 3) << f.name;
        EXPECT_FALSE(dialogaktiv()) << f.name;
    }
}

TEST_F(ZweitDialogPruefGestapelt, TheInnerChecksCountTheInnerEditsAndLeaveTheOuterDialogOpen)
{
    MitHaken aussen;
    aussen.init(nullptr, QStringLiteral("Außen"));
    // Three edits before the hook: an inner message must not count them.
    const int e1 = aussen.add(0, 0, QStringLiteral("1"), 2);
    aussen.add(0, 28, QStringLiteral("2"), 2);
    aussen.add(0, 56, QStringLiteral("3"), 2);
    const int haken = aussen.add(0, 100, QStringLiteral("Mehr"), 60);
    const int ok = aussen.add(100, 100, QStringLiteral("OK"), 8);

    int ganz = 0;
    double reell = 0;
    aussen.innen = [&] {
        tdiagibu& g = *mydiagibu;
        g.init(aussen.gethhwnd(), QStringLiteral("Innen"));
        // Labels take control numbers too: label 1, real number 2, label 3, whole number 4, OK 5.
        // The responder's ids 102, 104 and 105 follow from this.
        g.add(0, 0, QStringLiteral("Tiefe"), 1);
        const int r = g.add(120, 0, QStringLiteral("1.0"), 3);
        g.add(0, 28, QStringLiteral("Anzahl"), 1);
        const int z = g.add(120, 28, QStringLiteral("1"), 2);
        g.add(0, 80, QStringLiteral("OK"), 8);
        EXPECT_EQ(g.doit(), 5);
        g.getint(z, ganz);
        g.getdoub(r, reell);
    };
    std::vector<Meldung> meldungen;
    bool aussennochoffen = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        // Too large for a whole number, which must not matter yet: the hook button opens the inner
        // dialog without checking the outer edits. A message about it would be a third one, and
        // the test expects two.
        w.typeText(100 + e1, QStringLiteral("40000"));
        w.click(100 + haken);
        aussennochoffen = !w.isEnded();
        // Put right before the outer OK, which does check it.
        w.typeText(100 + e1, QStringLiteral("4"));
        w.click(100 + ok);
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        // Both inner edits are made wrong at once. The checks stop at the first bad edit, so the
        // first OK reports the real number and the second OK, after the correction, reports the
        // whole number.
        w.typeText(102, QStringLiteral("2e38"));
        w.typeText(104, QStringLiteral("32768"));
        w.click(105);
        EXPECT_FALSE(w.isEnded());
        // A decimal comma is accepted and read back as 0.5.
        w.typeText(102, QStringLiteral("0,5"));
        w.click(105);
        EXPECT_FALSE(w.isEnded());
        // The largest whole number that passes, one below the value just refused.
        w.typeText(104, QStringLiteral("32767"));
        w.click(105);
        EXPECT_TRUE(w.isEnded());
        return 0;
    });
    // Queued after the two dialog responders because the messages appear last, one for each
    // refused OK of the inner dialog.
    meldungerwarten(meldungen);
    meldungerwarten(meldungen);
    EXPECT_EQ(aussen.doit(), ok);
    EXPECT_TRUE(aussennochoffen);
    EXPECT_EQ(ganz, 32767);
    EXPECT_EQ(reell, 0.5);
    ASSERT_EQ(meldungen.size(), 2u);
    // The message counts edits and not controls: the real number is control 2 but edit 1, and the
    // whole number is control 4 but edit 2. Had the three outer edits been counted, the numbers
    // would be 4 and 5.
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(meldungen[0].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !\nZahl ist zu groß (maximal 1E38)"));
    EXPECT_EQ(meldungen[1].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(meldungen[1].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 2!\nZahl ist zu groß (maximal  32767)"));
    int wert = 0;
    aussen.getint(e1, wert);
    // The outer edit holds the corrected 4, not the 40000 that stood there while the inner dialog
    // was open.
    EXPECT_EQ(wert, 4);
}

TEST_F(ZweitDialogPruefGestapelt, TheProgramMessageBoxStaysShutWhileTheInnerDialogIsOpen)
{
    MitHaken aussen;
    // A builder of its own instead of the shared mydiagibu, because the hook has to be overridden.
    InnenMitFrage innen;
    aussen.init(nullptr, QStringLiteral("Außen"));
    const int haken = aussen.add(0, 0, QStringLiteral("Mehr"), 60);
    const int ok = aussen.add(100, 0, QStringLiteral("OK"), 8);
    aussen.innen = [&] {
        innen.init(aussen.gethhwnd(), QStringLiteral("Innen"));
        const int frage = innen.add(0, 0, QStringLiteral("Fragen"), 60);
        innen.add(100, 0, QStringLiteral("OK"), 8);
        EXPECT_EQ(frage, 1);
        innen.doit();
    };
    // Taken before the dialogs start, so that a beep anywhere in the run is seen at the end.
    const int beeps = platform::beepCount();
    platform::queueResponder([&](platform::ModalRequest& r) {
        dlg(r).click(100 + haken);
        dlg(r).click(100 + ok);
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        // No responder is queued for the question, since it must not open a box. The click goes
        // straight to the hook of the inner dialog.
        dlg(r).click(101);
        EXPECT_FALSE(dlg(r).isEnded()) << "the hook keeps the inner dialog open";
        dlg(r).click(102);
        return 0;
    });
    EXPECT_EQ(aussen.doit(), ok);
    // A box that is not shown returns its default argument unchanged. The caller gets -2 and can
    // tell it from a pressed second button, which would not carry the sign.
    EXPECT_EQ(innen.antwort, -2) << "the default with its sign";
    EXPECT_EQ(innen.gezeigt, 0) << "nothing was shown";
    // The question is dropped silently: no box and no beep tell the user about it.
    EXPECT_EQ(platform::beepCount(), beeps);
}

TEST_F(ZweitDialogPruefGestapelt, RangeGetterOfTheSecondBuilderAtItsLimits)
{
    // One call of the range getter: text and kind of the edit, the two limits as passed, the value
    // expected back and the message shown on the way.
    struct Fall {
        const char* text;
        int art;
        double min, max;
        double wert;
        const char* meldung; // nullptr: none
    };
    // The limits belong to the range, so 1 and 10 pass without a message. They may come in either
    // order: 0.5 with limits 10 and 1 becomes 1, and 20 becomes 10. A text edit holding no number
    // ends at the lower limit, here 2. The message shows the new value with three decimals.
    const Fall faelle[] = {
        {"5", 3, 1, 10, 5, nullptr},
        {"1", 3, 1, 10, 1, nullptr},
        {"10", 3, 1, 10, 10, nullptr},
        {"0.999", 3, 1, 10, 1, "Wert zu klein !\nNeuer Wert = 1.000"},
        {"10.001", 3, 1, 10, 10, "Wert zu groß !\nNeuer Wert = 10.000"},
        {"0.5", 3, 10, 1, 1, "Wert zu klein !\nNeuer Wert = 1.000"},
        {"20", 3, 10, 1, 10, "Wert zu groß !\nNeuer Wert = 10.000"},
        {"0.001", 3, 0.005, 1, 0.005, "Wert zu klein !\nNeuer Wert = 0.005"},
        {"-2.5", 3, -4, -3, -3, "Wert zu groß !\nNeuer Wert = -3.000"},
        {"Sand", 4, 2, 3, 2, "Wert zu klein !\nNeuer Wert = 2.000"},
    };
    tdiagibu& g = *mydiagibu;
    g.init(nullptr, QStringLiteral("Grenzen"));
    std::vector<int> nr;
    int y = 0;
    for (const Fall& f : faelle) {
        nr.push_back(g.add(0, y, QString::fromUtf8(f.text), f.art));
        y += 28;
    }
    // Lies outside the 0..1 asked for at the end, so a getter that did not look at the disabled
    // state would show a message and change the value.
    const int aus = g.add(0, y, QStringLiteral("-5"), 3);
    g.setzeaktiv(aus, false);
    const int ok = g.add(0, y + 40, QStringLiteral("OK"), 8);
    // The dialog is closed first, and the getter checks the range afterwards. OK itself accepts
    // the texts, since they are valid numbers, apart from "Sand", which stands in a text edit.
    EXPECT_EQ(laufen(g,
                     [&](TemplateDialog& w) {
                         w.click(100 + ok);
                         return 0;
                     }),
              ok);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        const Fall& f = faelle[i];
        std::vector<Meldung> m;
        if (f.meldung)
            meldungerwarten(m);
        // No case expects -99, so a getter that writes nothing is noticed.
        double v = -99;
        g.getdoub_grenzen(nr[i], v, f.min, f.max);
        EXPECT_DOUBLE_EQ(v, f.wert) << f.text;
        if (f.meldung) {
            ASSERT_EQ(m.size(), 1u) << f.text;
            EXPECT_EQ(m[0].text, QString::fromUtf8(f.meldung)) << f.text;
            EXPECT_EQ(m[0].titel, QStringLiteral("Fehler")) << f.text;
        }
        // The responder for an expected message must have been used. One left over means that the
        // message did not appear.
        EXPECT_EQ(platform::pendingResponders(), 0) << f.text;
        // Keeps a responder left by a failed case from answering the next case.
        platform::clearResponders();
    }
    double v = 7;
    g.getdoub_grenzen(aus, v, 0, 1);
    EXPECT_EQ(v, 7) << "a disabled edit: no message, no change";
}

// ---------------------------------------------------------------------------
// Link rules as the user clicks them

TEST_F(ZweitDialogPruefRegeln, RadioButtonsSwitchRulesAfterTheGroupIsSettled)
{
    for (const Bauer& bau : beidebauer()) {
        DialogBuilder& d = *bau.b;
        d.init(nullptr, QStringLiteral("Radio"));
        // Kind 5 is a box that starts ticked and kind 6 one that starts unticked, so the group
        // begins with r1 on.
        const int r1 = d.add(0, 0, QStringLiteral("ohne"), 5);
        const int r2 = d.add(0, 28, QStringLiteral("mit Wert"), 6);
        const int r3 = d.add(0, 56, QStringLiteral("mit Text"), 6);
        const int wert = d.add(200, 28, QStringLiteral("1.00"), 3);
        const int text = d.add(200, 56, QStringLiteral("abc   "), 4);
        const int hinweis = d.add(0, 90, QStringLiteral("Keine Angabe"), 1);
        const int ok = d.add(0, 130, QStringLiteral("OK"), 8);
        // The group is given by its first and last control, so r1, r2 and r3 have to be added one
        // after the other.
        d.nureiner(1, 1, r1, r3);
        // Here the target comes first and the switch second, the other way round from swapaktiv.
        // The last argument gives the state at the start, and it has to fit the ticks: r2 is off,
        // so the number starts disabled.
        d.setzeswapaktiv(wert, r2, false);
        // A minus sign turns the rule round: the text is enabled while r1 is not ticked.
        d.setzeswapaktiv(text, -r1, false);
        // Shows the other text while r1 is off. The label's own text comes back when r1 is ticked
        // again.
        d.setzeswaptext(hinweis, -r1, QStringLiteral("Angabe nötig"));
        EXPECT_EQ(laufen(d,
                         [&](TemplateDialog& w) {
                             EXPECT_FALSE(w.isEnabled(100 + wert)) << bau.name;
                             EXPECT_FALSE(w.isEnabled(100 + text)) << bau.name;
                             EXPECT_EQ(w.text(100 + hinweis), QStringLiteral("Keine Angabe")) << bau.name;
                             w.click(100 + r2);
                             EXPECT_FALSE(w.isChecked(100 + r1)) << bau.name;
                             EXPECT_TRUE(w.isEnabled(100 + wert)) << bau.name;
                             EXPECT_TRUE(w.isEnabled(100 + text)) << bau.name << ": r1 is off now";
                             EXPECT_EQ(w.text(100 + hinweis), QStringLiteral("Angabe nötig")) << bau.name;
                             w.typeText(100 + wert, QStringLiteral("3.5"));
                             w.click(100 + r3);
                             EXPECT_FALSE(w.isChecked(100 + r2)) << bau.name;
                             // r2 had enabled the number. If the rules ran before the group was
                             // settled, r2 would still count as ticked and the number would stay
                             // enabled.
                             EXPECT_FALSE(w.isEnabled(100 + wert))
                                 << bau.name << ": the group unchecks r2 before the rules run";
                             EXPECT_TRUE(w.isEnabled(100 + text)) << bau.name;
                             w.click(100 + r1);
                             EXPECT_FALSE(w.isEnabled(100 + wert)) << bau.name;
                             EXPECT_FALSE(w.isEnabled(100 + text)) << bau.name;
                             EXPECT_EQ(w.text(100 + hinweis), QStringLiteral("Keine Angabe")) << bau.name;
                             // The number was disabled by the clicks on r3 and r1. Enabling it
                             // again must bring back the 3.5 typed earlier, which the check after
                             // OK confirms.
                             w.click(100 + r2);
                             w.click(100 + ok);
                             return 0;
                         }),
                  ok)
            << bau.name;
        EXPECT_FALSE(d.getbool(r1)) << bau.name;
        EXPECT_TRUE(d.getbool(r2)) << bau.name;
        EXPECT_FALSE(d.getbool(r3)) << bau.name;
        double v = 0;
        d.getdoub(wert, v);
        EXPECT_EQ(v, 3.5) << bau.name;
        // The text depends on r1 being off and not on r3 being on, so it is enabled although r2 is
        // the chosen button.
        EXPECT_TRUE(d.nristaktiv(text)) << bau.name;
    }
}

TEST_F(ZweitDialogPruefRegeln, ChainsFollowTheOrderAndTheSignOfTheirRules)
{
    // Switch A (checked at start) and box B feed the edit C. Each case
    // unticks A, then ticks it again.
    struct Regel {
        int schalter; // 1 = A, 2 = B; negative: while unchecked
        int ziel;     // 2 = B, 3 = C
    };
    // The start state, the rules in the order they are added, and the states expected after each
    // of the two clicks on A.
    struct Fall {
        const char* name;
        std::vector<Regel> regeln;
        bool bAn;        // B checked at start
        bool cAnfang;    // C enabled at start
        bool bAus, cAus; // B and C enabled after A was unticked
        bool bEin, cEin; // ... and after A was ticked again
    };
    // The first and third case have the same two rules in a different order. In the first,
    // unticking A disables B, and a disabled B then disables C although it keeps its tick. In the
    // third, the rule for C runs while B is still enabled and ticked, so C comes on before B goes
    // off.
    const Fall faelle[] = {
        {"A enables B, B enables C; B ticked", {{1, 2}, {2, 3}}, true, true, false, true, true, true},
        {"A enables B, B enables C; B unticked", {{1, 2}, {2, 3}}, false, true, false, false, true, false},
        {"the same rules the other way round", {{2, 3}, {1, 2}}, true, false, false, true, true, true},
        {"A enables B, unticked A enables C", {{1, 2}, {-1, 3}}, true, false, false, true, true, false},
    };
    for (const Bauer& bau : beidebauer())
        for (const Fall& f : faelle) {
            DialogBuilder& d = *bau.b;
            d.init(nullptr, QStringLiteral("Kette"));
            const int a = d.add(0, 0, QStringLiteral("A"), 5);
            const int b = d.add(0, 28, QStringLiteral("B"), f.bAn ? 5 : 6);
            const int c = d.add(0, 56, QStringLiteral("2.00"), 3);
            const int ok = d.add(0, 100, QStringLiteral("OK"), 8);
            ASSERT_EQ(a, 1);
            // Rules do not run when the dialog opens, so the start state is set by hand. In the
            // second case C starts enabled although B is unticked, and it goes off only with the
            // first click.
            d.setzeaktiv(c, f.cAnfang);
            for (const Regel& r : f.regeln)
                d.swapaktiv(r.schalter, r.ziel);
            const std::string name = std::string(bau.name) + ": " + f.name;
            EXPECT_EQ(laufen(d,
                             [&](TemplateDialog& w) {
                                 EXPECT_TRUE(w.isEnabled(100 + b)) << name;
                                 EXPECT_EQ(w.isEnabled(100 + c), f.cAnfang) << name;
                                 w.click(100 + a);
                                 EXPECT_EQ(w.isEnabled(100 + b), f.bAus) << name;
                                 EXPECT_EQ(w.isEnabled(100 + c), f.cAus) << name;
                                 w.click(100 + a);
                                 EXPECT_EQ(w.isEnabled(100 + b), f.bEin) << name;
                                 EXPECT_EQ(w.isEnabled(100 + c), f.cEin) << name;
                                 w.click(100 + ok);
                                 return 0;
                             }),
                      ok)
                << name;
            // The builder's own record has to agree with the window after OK, since the getters go
            // by it.
            EXPECT_EQ(d.nristaktiv(c), f.cEin) << name;
        }
}

TEST_F(ZweitDialogPruefRegeln, ListChoicesEnableByRangeInverseAndEmptyRange)
{
    // A drop-down list of four entries and four targets:
    //   e1 while entry 2..3 is chosen, e2 never (empty range 3..2),
    //   e3 unless the choice is each of 2..3 at once (always),
    //   e4 unless entry 4 is chosen.
    struct Fall {
        // Index 0 is entry 1 in the rules below, so index 1 and 2 are the entries in the range
        // 2..3.
        int eintrag; // 0-based as chosen
        bool e1, e2, e3, e4;
    };
    const Fall faelle[] = {
        {1, true, false, true, true},
        {2, true, false, true, true},
        {3, false, false, true, false},
        {0, false, false, true, true},
    };
    for (const Bauer& bau : beidebauer()) {
        DialogBuilder& d = *bau.b;
        d.init(nullptr, QStringLiteral("Auswahl"));
        const int liste = d.addcombo(0, 0, QStringLiteral("keine|Linie|Fläche|beides|"), 120, 80, 1);
        const int e1 = d.add(0, 60, QStringLiteral("1"), 2);
        const int e2 = d.add(0, 88, QStringLiteral("2"), 2);
        const int e3 = d.add(0, 116, QStringLiteral("3"), 2);
        const int e4 = d.add(0, 144, QStringLiteral("4"), 2);
        const int kb = d.add(0, 172, QStringLiteral("Rahmen"), 6);
        const int ok = d.add(0, 210, QStringLiteral("OK"), 8);
        d.swapaktivlistcombo(liste, 2, 3, e1);
        // The range is empty because it begins after its end. No entry can lie in it, so the
        // target goes off at the first choice.
        d.swapaktivlistcombo(liste, 3, 2, e2);
        // The minus sign does not simply mean outside the range. With entry 2 chosen, the choice
        // is not entry 3 as well, so the edit stays enabled.
        d.swapaktivlistcombo(-liste, 2, 3, e3);
        // With a range of one entry the same rule does work as an exclusion: entry 4 is each entry
        // of 4..4 at once, so the edit goes off.
        d.swapaktivlistcombo(-liste, 4, 4, e4);
        EXPECT_EQ(laufen(d,
                         [&](TemplateDialog& w) {
                             // A check box does not run the list rules.
                             w.selectItem(100 + liste, 3);
                             // Enabled by hand against its rule. If the click on the check box ran
                             // the list rules, this edit would be disabled again, so it shows that
                             // they did not run.
                             w.setEnabled(100 + e2, true);
                             w.click(100 + kb);
                             EXPECT_FALSE(w.isEnabled(100 + e1)) << bau.name;
                             EXPECT_TRUE(w.isEnabled(100 + e2)) << bau.name;
                             EXPECT_FALSE(w.isEnabled(100 + e4)) << bau.name;
                             for (const Fall& f : faelle) {
                                 // Moves from entry to entry in one open dialog, so each case also
                                 // shows that the state left by the previous one is undone.
                                 w.selectItem(100 + liste, f.eintrag);
                                 EXPECT_EQ(w.isEnabled(100 + e1), f.e1) << bau.name << " entry " << f.eintrag;
                                 EXPECT_EQ(w.isEnabled(100 + e2), f.e2) << bau.name << " entry " << f.eintrag;
                                 EXPECT_EQ(w.isEnabled(100 + e3), f.e3) << bau.name << " entry " << f.eintrag;
                                 EXPECT_EQ(w.isEnabled(100 + e4), f.e4) << bau.name << " entry " << f.eintrag;
                             }
                             // Entry 4 disables the edit that gets the bad text next. The closing
                             // check skips disabled edits, so OK is accepted.
                             w.selectItem(100 + liste, 3);
                             w.typeText(100 + e4, QStringLiteral("abc")); // disabled: not checked
                             w.click(100 + ok);
                             return 0;
                         }),
                  ok)
            << bau.name;
        // Index 3 in the window is entry 4 for the builder.
        EXPECT_EQ(d.getcombo(liste), 4) << bau.name;
        EXPECT_FALSE(d.nristaktiv(e1)) << bau.name;
        EXPECT_FALSE(d.nristaktiv(e4)) << bau.name;
        int v = -1;
        d.getint(e4, v);
        // The mark is still there: a disabled edit does not write to the caller's variable.
        EXPECT_EQ(v, -1) << bau.name;
        d.getint(e3, v);
        EXPECT_EQ(v, 3) << bau.name;
    }
}

TEST_F(ZweitDialogPruefRegeln, PastedTextIsCutToTheEditsLimitWithABeep)
{
    struct Fall {
        const char* name;
        // Which builder call makes the edit; each of the three sets the text limit in its own way.
        int art;     // 0: add, 1: addlang (box 10, most 300), 2: addmulti (10, 20, 3 lines)
        int feldart; // kind of the edit
        QString start;
        int eingefuegt; // characters pasted
        int bleibt;     // characters left
    };
    // The start text "abc" gives a limit of 6. The long edit asks for 300 characters but gets 253,
    // and the notes edit allows 3 * 20 = 60. A whole-number edit has no such limit, so its seven
    // digits stay.
    const Fall faelle[] = {
        {"text edit, start 3 characters", 0, 4, QStringLiteral("abc"), 10, 6},
        {"text edit, exactly its limit", 0, 4, QStringLiteral("abc"), 6, 6},
        {"long edit capped at 253", 1, 4, QStringLiteral("x"), 400, 253},
        {"notes edit, 3 lines of 20", 2, 4, QStringLiteral("x"), 100, 60},
        {"a number edit is not cut", 0, 2, QStringLiteral("1"), 7, 7},
    };
    for (const Bauer& bau : beidebauer())
        for (const Fall& f : faelle) {
            DialogBuilder& d = *bau.b;
            d.init(nullptr, QStringLiteral("Einfügen"));
            int feld = 0;
            if (f.art == 0)
                feld = d.add(0, 0, f.start, f.feldart);
            else if (f.art == 1)
                feld = d.addlang(0, 0, f.start, f.feldart, 10, 300);
            else
                feld = d.addmulti(0, 0, f.start, f.feldart, 10, 20, 3);
            const int ab = d.add(0, 100, QStringLiteral("Abbruch"), 7);
            const std::string name = std::string(bau.name) + ": " + f.name;
            // Digits suit both the text edits and the number edit, so one kind of input serves all
            // cases.
            const QString eingabe = QString(f.eingefuegt, QLatin1Char('7'));
            EXPECT_EQ(laufen(d,
                             [&](TemplateDialog& w) {
                                 const int beeps = platform::beepCount();
                                 w.setFocus(100 + feld);
                                 w.typeText(100 + feld, eingabe);
                                 EXPECT_EQ(w.text(100 + feld), eingabe.left(f.bleibt)) << name;
                                 // One beep for the whole paste, however many characters are lost,
                                 // and none when the text just fits.
                                 EXPECT_EQ(platform::beepCount() - beeps, f.bleibt < f.eingefuegt ? 1 : 0)
                                     << name;
                                 if (f.bleibt < f.eingefuegt) {
                                     // The caret ends behind the last character that was kept.
                                     EXPECT_EQ(w.cursorPosition(100 + feld), f.bleibt) << name;
                                 }
                                 // Leaves through the cancel button, which does not check the
                                 // edits. On OK the number edit with 7777777 would be refused as
                                 // too large.
                                 w.click(100 + ab);
                                 return 0;
                             }),
                      ab)
                << name;
        }
}

// ---------------------------------------------------------------------------
// The grid of edits at its edges

TEST_F(ZweitDialogPruefRaster, KeysAtTheFirstAndLastRowsAndColumnsWithoutPageButtons)
{
    // Where the caret stands before the key is pressed. Left and Right leave an edit only from the
    // matching end of its text, while for the other keys the focus alone is enough.
    enum Lage { Egal, Ende, Anfang, Leer, Mitte };
    // The starting control, the key, the caret and the control expected to have the focus
    // afterwards. The same number twice means that the key must not move it.
    struct Fall {
        int von, taste;
        Lage lage;
        int nach;
    };
    // The nine edits are numbered row by row, three to a row. Up, Down and the page keys keep the
    // column, so Page Down from 1 goes to 7 and Page Up from 9 to 3. Home and End stay in the row,
    // 8 to 7 and 7 to 9. Left from 4 and Right from 3 cross into the neighbouring row.
    const Fall faelle[] = {
        {8, platform::VK_DOWN, Egal, 8},                                      // last row, no forward button
        {2, platform::VK_UP, Egal, 2},                                        // first row, no back button
        {8, platform::VK_NEXT, Egal, 8},                                      // no row below
        {2, platform::VK_PRIOR, Egal, 2},                                     // no row above
        {1, platform::VK_NEXT, Egal, 7},                                      // down to the last row
        {4, platform::VK_NEXT, Egal, 7},   {9, platform::VK_PRIOR, Egal, 3},  // up to the first row
        {5, platform::VK_PRIOR, Egal, 2},  {9, platform::VK_END, Egal, 9},    // the grid's last control
        {3, platform::VK_END, Egal, 3},                                       // already the row's last column
        {7, platform::VK_END, Egal, 9},    {1, platform::VK_HOME, Egal, 1},   // the grid's first control
        {8, platform::VK_HOME, Egal, 7},   {4, platform::VK_LEFT, Anfang, 3}, // over the row's start
        {1, platform::VK_LEFT, Anfang, 1}, {5, platform::VK_LEFT, Ende, 5},   // caret not at the start
        {3, platform::VK_RIGHT, Ende, 4},                                     // over the row's end
        {9, platform::VK_RIGHT, Ende, 9},  {5, platform::VK_RIGHT, Anfang, 5}, // caret not at the end
        {5, platform::VK_RIGHT, Mitte, 5},                                     // part of the text selected
        {6, platform::VK_RIGHT, Leer, 7},                                      // an empty text
    };
    for (const Bauer& bau : beidebauer()) {
        DialogBuilder& d = *bau.b;
        d.init(nullptr, QStringLiteral("Raster"));
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                d.add(c * 80, r * 28, QStringLiteral("%1.5").arg(r * 3 + c + 1), 3);
        const int ab = d.add(0, 100, QStringLiteral("Abbruch"), 7);
        // Gives the first edit, the last edit and the number of columns. The rows follow from the
        // order of adding, so the nine edits must be numbered without a gap.
        d.defdeltaedit(1, 9, 3);
        EXPECT_EQ(
            laufen(d,
                   [&](TemplateDialog& w) {
                       for (const Fall& f : faelle) {
                           const int id = 100 + f.von;
                           // An earlier case may have emptied this edit, so its text is put back
                           // before the caret is placed.
                           w.setText(id, QStringLiteral("%1.5").arg(f.von));
                           w.setFocus(id);
                           switch (f.lage) {
                           case Egal:
                               break;
                           case Ende:
                               w.setCursorPosition(id, int(w.text(id).size()));
                               break;
                           case Anfang:
                               w.setCursorPosition(id, 0);
                               break;
                           case Leer:
                               // In an empty text position 0 is both start and end, so Right
                               // leaves the edit at once.
                               w.setText(id, QString());
                               w.setCursorPosition(id, 0);
                               break;
                           case Mitte:
                               // Selects the one character in the middle of a text like "5.5".
                               // With a selection Right belongs to the edit and must not move the
                               // focus.
                               w.setSelection(id, 1, 1);
                               break;
                           }
                           w.pressKey(id, f.taste);
                           EXPECT_EQ(w.focusId(), 100 + f.nach)
                               << bau.name << ": from " << f.von << " key " << f.taste;
                           if (f.nach != f.von) {
                               // An edit reached by a key has its whole text selected, so typing
                               // replaces it. Where the focus did not move, the selection is not
                               // looked at.
                               EXPECT_EQ(w.selectionLength(100 + f.nach), int(w.text(100 + f.nach).size()))
                                   << bau.name << ": from " << f.von << " key " << f.taste;
                           }
                           // With no page buttons set, a key at the edge must not close the dialog
                           // either.
                           EXPECT_FALSE(w.isEnded()) << bau.name;
                       }
                       w.click(100 + ab);
                       return 0;
                   }),
            ab)
            << bau.name;
    }
}

TEST_F(ZweitDialogPruefRaster, PagingFromTheEdgeRowsChecksTheValuesFirst)
{
    for (const Bauer& bau : beidebauer()) {
        DialogBuilder& d = *bau.b;
        d.init(nullptr, QStringLiteral("Seiten"));
        // A label before the grid takes control number 1, so the grid starts at 2 and control
        // numbers differ from edit numbers.
        d.add(0, 0, QStringLiteral("Kopf"), 1);
        const int f = d.add(0, 28, QStringLiteral("1.0"), 3);
        d.add(100, 28, QStringLiteral("2.0"), 3);
        d.add(0, 56, QStringLiteral("3.0"), 3);
        const int l = d.add(100, 56, QStringLiteral("4.0"), 3);
        const int zurueck = d.add(0, 100, QStringLiteral("Zurück"), 9);
        const int weiter = d.add(100, 100, QStringLiteral("Weiter"), 9);
        d.defdeltaedit(f, l, 2);
        // From now on Down in the last row acts like a click on this button and ends the dialog
        // with its number. The back button set next is for Up in the first row.
        d.setzevorbutton(weiter);
        d.setzezurbutton(zurueck);
        std::vector<Meldung> m;
        antworten([&](TemplateDialog& w) {
            // The bad value is in the first row while the key is pressed in the last, so the check
            // has to cover the whole dialog and not just the edit with the focus.
            w.typeText(100 + f, QStringLiteral("abc"));
            w.setFocus(100 + l);
            w.pressKey(100 + l, platform::VK_NEXT);
            EXPECT_FALSE(w.isEnded()) << bau.name << ": Page Down does not page";
            EXPECT_EQ(w.focusId(), 100 + l) << bau.name;
            w.pressKey(100 + l, platform::VK_DOWN);
            EXPECT_FALSE(w.isEnded()) << bau.name << ": the bad number holds it";
            // Page Down before it gave no message, so this single one comes from Down.
            EXPECT_EQ(m.size(), 1u) << bau.name;
            w.typeText(100 + f, QStringLiteral("2,5"));
            // One control before the last, in the first column of the last row. Paging works from
            // any column of that row.
            w.setFocus(100 + l - 1);
            w.pressKey(100 + l - 1, platform::VK_DOWN);
            return 0;
        });
        // Queued after the dialog's responder, because the message appears while that one is
        // running.
        meldungerwarten(m);
        // The result is the forward button's number, as if it had been clicked, though the
        // responder only pressed a key.
        EXPECT_EQ(starten(d), weiter) << bau.name;
        ASSERT_EQ(m.size(), 1u) << bau.name;
        EXPECT_EQ(m[0].titel, QStringLiteral("Reelle Zahl")) << bau.name;
        // The edit is control 2, but the label does not count, so the message names edit 1.
        EXPECT_EQ(m[0].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !\nReelle Zahl erwartet !"))
            << bau.name;
        double v = 0;
        d.getdoub(f, v);
        EXPECT_EQ(v, 2.5) << bau.name;
    }
}

// ---------------------------------------------------------------------------
// Number checks at their limits

TEST_F(ZweitDialogPruefZahlen, ClosingChecksAtTheLimitsOfEachNumberKind)
{
    enum Art { Kurz, Lang, Reell };
    // One text typed into a number edit, with either the value read back or the message that holds
    // the dialog open.
    struct Fall {
        Art art;
        const char* eingabe;
        double wert;       // read back when accepted
        const char* titel; // nullptr: accepted at the first OK
        const char* meldung;
    };
    const char* ganz = "Ganze Zahl";
    const char* reell = "Reelle Zahl";
    // The limits are the same on both sides: -32767 passes and -32768 does not, and for long
    // numbers 2147483647 is already refused. Plain digits over the limit and a calculation or a
    // word give texts that differ by the blank before the exclamation mark. For whole numbers even
    // a word is reported as too large, while the real number has a message of its own for that.
    const Fall faelle[] = {
        {Kurz, "32767", 32767, nullptr, nullptr},
        {Kurz, "-32767", -32767, nullptr, nullptr},
        {Kurz, "32768", 0, ganz, "Eingabefehler in Eingabebox Nr. 2!\nZahl ist zu groß (maximal  32767)"},
        {Kurz, "-32768", 0, ganz, "Eingabefehler in Eingabebox Nr. 2!\nZahl ist zu groß (maximal  32767)"},
        {Kurz, "20000*2", 0, ganz, "Eingabefehler in Eingabebox Nr. 2 !\nZahl ist zu groß (maximal  32767)"},
        {Kurz, "zwölf", 0, ganz, "Eingabefehler in Eingabebox Nr. 2 !\nZahl ist zu groß (maximal  32767)"},
        {Lang, "2147483646", 2147483646.0, nullptr, nullptr},
        {Lang, "-2147483646", -2147483646.0, nullptr, nullptr},
        {Lang, "2147483647", 0, ganz,
         "Eingabefehler in Eingabebox Nr. 2!\nZahl ist zu groß (maximal  2147483646)"},
        {Lang, "2147483646+1", 0, ganz,
         "Eingabefehler in Eingabebox Nr. 2 !\nZahl ist zu groß (maximal  2147483646)"},
        {Reell, "1e38", 1e38, nullptr, nullptr},
        {Reell, "-1e38", -1e38, nullptr, nullptr},
        {Reell, "0,5", 0.5, nullptr, nullptr},
        {Reell, "1.1e38", 0, reell, "Eingabefehler in Eingabebox Nr. 2 !\nZahl ist zu groß (maximal 1E38)"},
        {Reell, "-2e38", 0, reell, "Eingabefehler in Eingabebox Nr. 2 !\nZahl ist zu groß (maximal 1E38)"},
        {Reell, "1e38*10", 0, reell, "Eingabefehler in Eingabebox Nr. 2 !\nReelle Zahl erwartet !"},
        {Reell, "Sand", 0, reell, "Eingabefehler in Eingabebox Nr. 2 !\nReelle Zahl erwartet !"},
    };
    for (const Bauer& bau : beidebauer())
        for (const Fall& f : faelle) {
            DialogBuilder& d = *bau.b;
            const std::string name = std::string(bau.name) + ": " + f.eingabe;
            d.init(nullptr, QStringLiteral("Grenzen"));
            d.add(0, 0, QStringLiteral("Wert:"), 1);
            // A disabled edit before the one typed into still counts.
            const int aus = d.add(100, 0, QStringLiteral("0"), 2);
            // Being disabled, this edit is not checked, but it keeps its place in the count, so
            // the messages name edit 2.
            d.setzeaktiv(aus, false);
            // The kind of the number is fixed when the edit is made, and the getter used after the
            // dialog has to match it.
            const int feld2 = f.art == Lang   ? d.addlongint(100, 28, QStringLiteral("0"), 2)
                              : f.art == Kurz ? d.add(100, 28, QStringLiteral("0"), 2)
                                              : d.add(100, 28, QStringLiteral("1.0"), 3);
            const int ok2 = d.add(0, 70, QStringLiteral("OK"), 8);
            const int ab2 = d.add(100, 70, QStringLiteral("Abbruch"), 7);
            std::vector<Meldung> m;
            int beeps = 0;
            antworten([&](TemplateDialog& w) {
                w.typeText(100 + feld2, QString::fromUtf8(f.eingabe));
                // Taken after typing, so that only beeps from the OK click are counted.
                const int vorher = platform::beepCount();
                w.click(100 + ok2);
                beeps = platform::beepCount() - vorher;
                if (f.titel) {
                    EXPECT_FALSE(w.isEnded()) << name;
                    // The bad text is still in the edit. Cancel closes the dialog all the same,
                    // without a second message.
                    w.click(100 + ab2);
                }
                return 0;
            });
            if (f.titel)
                meldungerwarten(m);
            const int ergebnis = starten(d);
            if (!f.titel) {
                EXPECT_EQ(ergebnis, ok2) << name;
                EXPECT_EQ(beeps, 0) << name;
                double v = 0;
                if (f.art == Reell)
                    d.getdoub(feld2, v);
                else {
                    // The whole-number getters write to an int, so the value goes through one
                    // before it is compared. The double holds each of these numbers exactly.
                    int i = 0;
                    if (f.art == Lang)
                        d.getlint(feld2, i);
                    else
                        d.getint(feld2, i);
                    v = i;
                }
                EXPECT_EQ(v, f.wert) << name;
            } else {
                EXPECT_EQ(ergebnis, ab2) << name;
                // The refusal gives one beep along with its message, and an accepted text gives
                // none.
                EXPECT_EQ(beeps, 1) << name;
                ASSERT_EQ(m.size(), 1u) << name;
                EXPECT_EQ(m[0].titel, QString::fromUtf8(f.titel)) << name;
                EXPECT_EQ(m[0].text, QString::fromUtf8(f.meldung)) << name;
            }
        }
}

TEST_F(ZweitDialogPruefZahlen, EditableCombosAtTheirLimitsHoldBackTheClickThatChecksThem)
{
    // A free-text combo comes first, so the combo typed into is combo 2.
    // Unticking the switch disables the target edit unless the combo's
    // check fails, which ends the click there.
    struct Fall {
        int art; // 42 whole number, 43 real number
        const char* eingabe;
        const char* titel; // nullptr: accepted
        const char* meldung;
    };
    // The limits are those of the plain edits, but the texts speak of a combo box. A calculation
    // is refused here even when its result would fit: 3*4 gives a message and is not taken as 12.
    // The decimal comma is allowed, as in -1,5.
    const Fall faelle[] = {
        {42, "32767", nullptr, nullptr},
        {42, "-32767", nullptr, nullptr},
        {42, "32768", "Ganze Zahl", "Eingabefehler in Combobox Nr. 2\nZahl ist zu groß (maximal  32767)"},
        {42, "-32768", "Ganze Zahl", "Eingabefehler in Combobox Nr. 2\nZahl ist zu groß (maximal  32767)"},
        {42, "3*4", "Ganze Zahl", "Eingabefehler in Combobox Nr. 2 !"},
        {43, "1e38", nullptr, nullptr},
        {43, "-1,5", nullptr, nullptr},
        {43, "-1.5e38", "Reelle Zahl", "Eingabefehler in Combobox Nr. 2\nZahl ist zu groß (maximal 1E38)"},
        {43, "Sand", "Reelle Zahl", "Eingabefehler in Combobox Nr. 2 !"},
    };
    for (const Bauer& bau : beidebauer())
        for (const Fall& f : faelle) {
            const std::string name = std::string(bau.name) + ": " + f.eingabe;
            DialogBuilder& d = *bau.b;
            d.init(nullptr, QStringLiteral("Combo"));
            // Holds free text and is not checked as a number, but it counts, so the messages name
            // combo 2.
            d.addcomboedit(0, 0, QStringLiteral("frei|"), 80, 60, 4, 1);
            // Taking 40 away gives the kinds that add uses as well: 42 becomes 2 for a whole
            // number and 43 becomes 3 for a real one.
            const int combo = d.addcomboedit(100, 0, QStringLiteral("10|20|"), 80, 60, f.art - 40, 1);
            const int schalter = d.add(0, 60, QStringLiteral("eigener Wert"), 5);
            const int ziel = d.add(100, 60, QStringLiteral("1"), 2);
            const int ok = d.add(0, 100, QStringLiteral("OK"), 8);
            const int ab = d.add(100, 100, QStringLiteral("Abbruch"), 7);
            // The switch starts ticked and its target enabled, so the first click on it would
            // disable the target.
            d.swapaktiv(schalter, ziel);
            std::vector<Meldung> m;
            int beeps = 0;
            antworten([&](TemplateDialog& w) {
                w.typeText(100 + combo, QString::fromUtf8(f.eingabe));
                const int vorher = platform::beepCount();
                // Clicking another control is what checks the combo. On a bad text the message
                // appears and the rules no longer run for this click.
                w.click(100 + schalter);
                beeps = platform::beepCount() - vorher;
                // A target that is still enabled shows that the rule was held back; a disabled one
                // shows that the click went through.
                EXPECT_EQ(w.isEnabled(100 + ziel), f.titel != nullptr) << name;
                w.click(100 + (f.titel ? ab : ok));
                EXPECT_TRUE(w.isEnded()) << name << ": a cancel button closes without checking";
                return 0;
            });
            // The responder is queued only where a message is expected. In an accepted case it
            // would be left over in the queue.
            if (f.titel)
                meldungerwarten(m);
            const int ergebnis = starten(d);
            EXPECT_EQ(ergebnis, f.titel ? ab : ok) << name;
            EXPECT_EQ(beeps, f.titel ? 1 : 0) << name;
            if (f.titel) {
                ASSERT_EQ(m.size(), 1u) << name;
                EXPECT_EQ(m[0].titel, QString::fromUtf8(f.titel)) << name;
                EXPECT_EQ(m[0].text, QString::fromUtf8(f.meldung)) << name;
            } else {
                // The text comes back as typed: 1e38 and -1,5 are checked but not rewritten.
                EXPECT_EQ(d.gettxt(combo), QString::fromUtf8(f.eingabe)) << name;
            }
        }
}

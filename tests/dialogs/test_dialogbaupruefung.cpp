// The dialogs as the user meets them: where the controls stand (in dialog
// units, nothing cut or overlapping), what a dialog hands back after OK and
// after a cancel, the cursor keys in a grid of edits, a dialog opened from a
// dialog, and the record dialogs reading back into their record.
#include "base/zahlen.h"
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/dialogp.h"
#include "dialogtest.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "tests/support/dialogrundgang.h"

using namespace dialogtest;
using platform::DialogControlType;
using platform::TemplateDialog;

namespace
{

/// The control of a template with command id `id`; id 0 stands for the
/// (first) frame, whose id is none of the user's business.
const platform::DialogControl* suche(const platform::DialogTemplate& t, int id)
{
    // Gives a pointer into the template's own list, valid as long as the template lives, or null
    // when nothing matches. The callers check for null before they use it.
    for (const platform::DialogControl& c : t.controls)
        if (id == 0 ? c.type == DialogControlType::GroupBox : c.id == id)
            return &c;
    return nullptr;
}

/// Runs the main builder's dialog with one responder doing `wie`.
int zeigen(const std::function<int(TemplateDialog&)>& wie)
{
    // The responder copies `wie` and waits in the queue until doit opens the dialog, which happens
    // before this function returns.
    platform::queueResponder([wie](platform::ModalRequest& r) { return wie(dlg(r)); });
    return mydiajobu->doit();
}

/// Lays the record dialog out and runs it with one responder doing `wie`.
int satzzeigen(const std::function<int(TemplateDialog&)>& wie)
{
    platform::queueResponder([wie](platform::ModalRequest& r) { return wie(dlg(r)); });
    // Starts at a number no control has, so a result that was not written cannot pass for a
    // button.
    int nr = -5;
    // The layout comes first: it works out the positions and sizes from the anchors given in the
    // description, and tdialogdoit then shows the dialog with them.
    tdialoganordnen(*dialog);
    tdialogdoit(*dialog, nr);
    return nr;
}

// The fixtures from here on are empty and sort the tests by subject: layout, values handed back,
// the edit grid, a dialog opened from a dialog, and record dialogs.
class DialogBauPruefungLage : public DialogTest
{
};
class DialogBauPruefungWerte : public DialogTest
{
};
class DialogBauPruefungRaster : public DialogTest
{
};
class DialogBauPruefungGestapelt : public DialogTest
{
};
class DialogBauPruefungSatz : public DialogTest
{
};

/// A settings dialog of the usual build, described on `d`: labels on the
/// left, fields on the right, a frame of check boxes, a list, buttons.
void einstellungsdialog(DialogBuilder& d)
{
    d.init(nullptr, QStringLiteral("Beschriftung"));
    d.add(0, 0, QStringLiteral("Schriftgröße der Bezeichnung (mm):"), 1);
    d.add(330, 0, QStringLiteral("3.50"), 3);
    d.add(0, 28, QStringLiteral("Anzahl der Spalten:"), 1);
    d.add(330, 28, QStringLiteral("12    "), 2);
    d.add(0, 56, QStringLiteral("Bezeichnung:"), 1);
    d.addlang(330, 56, QStringLiteral("BK 1"), 4, 20, 40);
    // A frame takes no control number. The check boxes are therefore 7 to 9, the label and the
    // list 10 and 11, and the buttons 12 to 14; the caller's click on 113 relies on Abbruch being
    // 13.
    d.addumrahmung(0, 110, 50, 166, QStringLiteral("Darstellung"));
    d.add(0, 110, QStringLiteral("Grundwasser farbig darstellen"), 5);
    d.add(0, 138, QStringLiteral("Legende unter dem Profil zeichnen"), 6);
    d.add(0, 166, QStringLiteral("Höhen in m NN angeben"), 6);
    d.add(0, 210, QStringLiteral("Schraffur:"), 1);
    d.addlistbox(160, 210, QStringLiteral("keine|Sand|Kies|Ton|"), 160, 90, 2);
    d.add(0, 340, QStringLiteral("OK"), 8);
    d.add(100, 340, QStringLiteral("Abbruch"), 7);
    d.add(230, 340, QStringLiteral("Übernehmen"), 9);
}

} // namespace

// ---------------------------------------------------------------------------
// Where the controls stand

TEST_F(DialogBauPruefungLage, TemplatePositionsAndSizesOfEachKindInDialogUnits)
{
    // A text, a number edit, a two-line edit, a drop-down list and a default
    // button, with a frame around the two-line edit. The dialog units follow
    // from the caller's positions: half a caller unit, the whole moved to
    // the margin, edits 2 units higher, buttons 1 dialog unit up.
    struct Erwartet {
        // Expected place and size in dialog units; id 0 asks suche for the frame.
        int id, x, y, cx, cy;
        DialogControlType art;
    };
    // For the first case, base 8 x 16, the numbers follow by hand. The edit given at 100, 0 stands
    // at x 22 + 50 = 72, one dialog unit above the label's 7. The button given at y 200 stands at
    // 7 + 100 - 1 = 106.
    struct Fall {
        int basisx, basisy;
        int kopfcx, kopfcy;
        std::vector<Erwartet> steuerungen;
    };
    const Fall faelle[] = {
        {8,
         16,
         141,
         129,
         {{101, 22, 7, 28, 12, DialogControlType::Text},
          {102, 72, 6, 28, 12, DialogControlType::Edit},
          {103, 22, 26, 88, 20, DialogControlType::Edit},
          {104, 22, 65, 44, 43, DialogControlType::DropDownList},
          {105, 22, 106, 16, 12, DialogControlType::DefaultButton},
          {0, 18, 16, 112, 37, DialogControlType::GroupBox}}},
        // Smaller base units scale every value, halves to the even neighbour.
        {6,
         13,
         106,
         105,
         {{101, 16, 6, 21, 10, DialogControlType::Text},
          {102, 54, 5, 21, 10, DialogControlType::Edit},
          {103, 16, 21, 66, 16, DialogControlType::Edit},
          {104, 16, 53, 33, 35, DialogControlType::DropDownList},
          {105, 16, 86, 12, 10, DialogControlType::DefaultButton},
          {0, 14, 13, 84, 30, DialogControlType::GroupBox}}},
    };
    for (const Fall& f : faelle) {
        // The second case is the first one scaled by 6/8 across and 13/16 down. The label's x of
        // 22 gives 16.5 and becomes 16, the frame's 18 gives 13.5 and becomes 14, both the even
        // neighbour.
        basiseinheiten(f.basisx, f.basisy);
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Arten"));
        d.add(0, 0, QStringLiteral("Tiefe"), 1);
        d.add(100, 0, QStringLiteral("12.50"), 3);
        // The bar in the description separates the lines of the edit; the template carries them as
        // two lines with CR and LF between them.
        d.addmulti(0, 40, QStringLiteral("a|b"), 4, 20, 50, 2);
        d.addcombo(0, 120, QStringLiteral("x|y|"), 80, 60, 1);
        d.add(0, 200, QStringLiteral("OK"), 8);
        // The frame is described last but encloses the edit described earlier, so its position
        // does not depend on the order of the calls.
        d.addumrahmung(0, 40, 25, 60, QStringLiteral("Rahmen"));
        // Builds the template without showing the dialog, so no responder is needed.
        const platform::DialogTemplate t = d.entwurf(false);
        EXPECT_EQ(t.cx, f.kopfcx) << "base " << f.basisx;
        EXPECT_EQ(t.cy, f.kopfcy) << "base " << f.basisx;
        // Five numbered controls and the frame, which is in the template's list as well although
        // it has no number of its own.
        ASSERT_EQ(t.controls.size(), 6u);
        for (const Erwartet& e : f.steuerungen) {
            const platform::DialogControl* c = suche(t, e.id);
            // Stops the test when a control is missing; the lines below would otherwise read
            // through a null pointer.
            ASSERT_NE(c, nullptr) << e.id;
            EXPECT_EQ(c->type, e.art) << "base " << f.basisx << " id " << e.id;
            EXPECT_EQ(c->x, e.x) << "base " << f.basisx << " id " << e.id;
            EXPECT_EQ(c->y, e.y) << "base " << f.basisx << " id " << e.id;
            EXPECT_EQ(c->cx, e.cx) << "base " << f.basisx << " id " << e.id;
            EXPECT_EQ(c->cy, e.cy) << "base " << f.basisx << " id " << e.id;
        }
        EXPECT_TRUE(suche(t, 103)->multiLine);
        EXPECT_EQ(suche(t, 103)->text, QStringLiteral("a\r\nb"));
        // The builder puts a blank on each side of the frame's title.
        EXPECT_EQ(suche(t, 0)->text, QStringLiteral(" Rahmen "));
    }
}

TEST_F(DialogBauPruefungLage, ASettingsDialogShowsEveryTextWholeAndNothingOverlaps)
{
    // Real text widths, as on the screen: both builders lay the same
    // description out so that every label, check box caption, field, list
    // and button is shown whole, apart from the others and inside the
    // dialog, also with the Arial font that non-Western systems get.
    platform::resetDialogTextMeasure();
    struct Fall {
        const char* name;
        DialogBuilder* d;
        bool arial;
    };
    // The flag selects the Arial font and is used for the main builder; the second builder runs
    // its doit without it.
    const Fall faelle[] = {{"main builder", mydiajobu, false},
                           {"main builder, Arial", mydiajobu, true},
                           {"second builder", mydiagibu, false}};
    for (const Fall& f : faelle) {
        einstellungsdialog(*f.d);
        QStringList fehler;
        platform::queueResponder([&](platform::ModalRequest& r) {
            // Has to be measured while the dialog is open. The result lists what is cut off or
            // overlaps and is empty when everything fits, so the check after doit can print it
            // whole.
            fehler = rundgang::passtnicht(dlg(r));
            dlg(r).click(113);
            return 0;
        });
        // The description goes through the common base class, but running it is left to each
        // builder's own doit, so the pointer decides which one is called.
        const int nr = f.d == mydiajobu ? mydiajobu->doit(f.arial) : mydiagibu->doit();
        EXPECT_EQ(nr, 13) << f.name;
        EXPECT_TRUE(fehler.isEmpty()) << f.name << ":\n" << fehler.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(DialogBauPruefungLage, AHeadedTableOfEditsShowsItsHeadingsAboveTheirColumns)
{
    // A table of 3 columns and 3 rows of number edits under one heading
    // row, as the value tables describe it: the headings are shown whole,
    // above the cells, each starting half a base unit right of its
    // column's cells (the cells share their borders).
    platform::resetDialogTextMeasure();
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Messwerte"));
    const int kopf = d.add(0, 0, QStringLiteral("Tiefe"), 1);
    d.add(130, 0, QStringLiteral("Wert"), 1);
    d.add(260, 0, QStringLiteral("Zeit"), 1);
    // getanza gives the number of controls so far, so the next one added is the first cell: 3
    // headings, then cells 4 to 12.
    const int erste = d.getanza() + 1;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            d.addlang(c * 130, 30 + r * 28, QString::number(r + c), 3, 12, 12);
    const int letzte = d.getanza();
    // The last argument is the number of heading rows. They have no range of their own; they are
    // the controls right in front of the first cell, here 1 to 3.
    d.deftabelle(erste, letzte, 3, 3, 1);
    const int ok = d.add(0, 150, QStringLiteral("OK"), 8);
    QStringList fehler;
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  // Looks at the heading row alone, ids 101 to 103, and notes each heading whose
                  // text is wider than the room it has.
                  for (const platform::ShownControl& s : w.shownControls())
                      if (s.id >= 100 + kopf && s.id < 100 + kopf + 3 && s.textWidth > s.textRoom)
                          fehler << QStringLiteral("heading %1 needs %2 px, has %3")
                                        .arg(s.text)
                                        .arg(s.textWidth)
                                        .arg(s.textRoom);
                  for (int c = 0; c < 3; ++c) {
                      const platform::PixelRect k = w.rect(100 + kopf + c);
                      // letzte - 2 + c is the cell of column c in the bottom row, 10 to 12 here.
                      // With a base unit of 8 pixels, half a unit is the 4 in the next check.
                      const platform::PixelRect z = w.rect(100 + letzte - 2 + c);
                      EXPECT_EQ(k.x, z.x + 4) << "heading " << c;
                      // Less than the top plus one allows the heading to touch the first row of
                      // cells but not to reach into it.
                      EXPECT_LT(k.y + k.height, w.rect(100 + erste + c).y + 1) << "heading " << c;
                  }
                  return 1;
              }),
              ok);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

// ---------------------------------------------------------------------------
// What a dialog hands back

TEST_F(DialogBauPruefungWerte, OkHandsBackWhatTheUserEnteredCancelHandsBackTheStart)
{
    // One way to leave the dialog; the same input is made in each of them, so the results differ
    // through the ending alone.
    struct Ende {
        const char* name;
        bool ok; // true: OK; false: the cancel button or Escape
        bool escape;
    };
    const Ende enden[] = {{"OK", true, false}, {"cancel button", false, false}, {"Escape", false, true}};
    for (const Ende& e : enden) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Werte"));
        const int ganz = d.add(100, 0, QStringLiteral("12    "), 2);
        // The plain field above is tried at its lower limit, -32767, this one near the top of a
        // 32-bit number, 2147483646.
        const int lang = d.addlongint(100, 28, QStringLiteral("100000    "), 2);
        const int reell = d.add(100, 56, QStringLiteral("2.50"), 3);
        const int text = d.add(100, 84, QStringLiteral("BK 1      "), 4);
        const int geheim = d.add(100, 112, QStringLiteral("        "), 99);
        const int mehr = d.addmulti(100, 140, QStringLiteral("eins|zwei"), 4, 20, 40, 2);
        const int an = d.add(0, 200, QStringLiteral("an"), 5);
        const int aus = d.add(0, 228, QStringLiteral("aus"), 6);
        const int liste = d.addlistbox(0, 270, QStringLiteral("a|b|c|d|"), 80, 60, 2);
        // The last argument asks for entry 1, but this kind of list starts with nothing selected,
        // index -1 in the running dialog.
        const int ohne = d.addlistbox_ohne(120, 270, QStringLiteral("x|y|"), 80, 60, 1);
        const int wahl = d.addcombo(240, 270, QStringLiteral("rot|grün|blau|"), 80, 60, 1);
        const int ok = d.add(0, 340, QStringLiteral("OK"), 8);
        const int ab = d.add(100, 340, QStringLiteral("Abbruch"), 7);
        const int nr = zeigen([&](TemplateDialog& w) {
            EXPECT_EQ(w.currentIndex(100 + liste), 1) << "the preselected entry";
            EXPECT_EQ(w.currentIndex(100 + ohne), -1) << "no entry selected";
            EXPECT_EQ(w.text(100 + mehr), QStringLiteral("eins\r\nzwei"));
            w.typeText(100 + ganz, QStringLiteral("-32767"));
            w.typeText(100 + lang, QStringLiteral("2147483646"));
            w.typeText(100 + reell, QStringLiteral("0,75"));
            w.typeText(100 + text, QStringLiteral("B 7"));
            w.typeText(100 + geheim, QStringLiteral("kennw"));
            w.typeText(100 + mehr, QStringLiteral("drei\r\nvier"));
            // an starts ticked and aus unticked, so one click each turns both round: after OK an
            // reads false and aus reads 5, ticked.
            w.click(100 + an);
            w.click(100 + aus);
            w.selectItem(100 + liste, 3);
            w.selectItem(100 + ohne, 1);
            w.selectItem(100 + wahl, 2);
            if (e.escape)
                w.pressEscape();
            else
                w.click(100 + (e.ok ? ok : ab));
            EXPECT_TRUE(w.isEnded()) << e.name;
            return 0;
        });
        // Escape gives the number of the cancel button when the dialog has one, so both ways of
        // cancelling share this expectation.
        EXPECT_EQ(nr, e.ok ? ok : ab) << e.name;
        // Zero is not a start value of any of these fields. After a cancel, 12, 100000 and 2.5
        // must therefore have been written by the getters and cannot be left over from here.
        int i = 0, l = 0;
        double r = 0;
        d.getint(ganz, i);
        d.getlint(lang, l);
        d.getdoub(reell, r);
        if (e.ok) {
            EXPECT_EQ(i, -32767);
            EXPECT_EQ(l, 2147483646);
            EXPECT_EQ(r, 0.75);
            EXPECT_EQ(d.gettxt(text), QStringLiteral("B 7"));
            EXPECT_EQ(d.gettxt(geheim), QStringLiteral("kennw"));
            EXPECT_EQ(d.gettxt(mehr), QStringLiteral("drei\rvier")) << "lines joined by a CR alone";
            EXPECT_FALSE(d.getbool(an));
            EXPECT_EQ(d.getbool56(aus), 5);
            EXPECT_TRUE(d.wasgeaendert());
        } else {
            // Nothing typed is taken over; the caller gets the start values.
            EXPECT_EQ(i, 12) << e.name;
            EXPECT_EQ(l, 100000) << e.name;
            EXPECT_EQ(r, 2.5) << e.name;
            EXPECT_EQ(d.gettxt(text).trimmed(), QStringLiteral("BK 1")) << e.name;
            // The start text comes back as it was described, with its bar, and not in the CR form
            // that a field read after OK has.
            EXPECT_EQ(d.gettxt(mehr), QStringLiteral("eins|zwei")) << e.name;
            EXPECT_TRUE(d.getbool(an)) << e.name;
            EXPECT_EQ(d.getbool56(aus), 6) << e.name;
            EXPECT_FALSE(d.keincancelbutton) << e.name << ": the dialog has a cancel button";
        }
        // Lists keep the selection last seen while the dialog ran.
        EXPECT_EQ(d.getlistcombosel(liste), 4) << e.name;
        EXPECT_EQ(d.getlistcombosel(ohne), 2) << e.name;
        EXPECT_EQ(d.getcombo(wahl), 3) << e.name;
    }
}

// A dialog that asks for it takes over what is shown even when it is
// cancelled, by the button or by Escape; a number field that holds no
// valid number keeps its old text. The next dialog cancels as usual again.
TEST_F(DialogBauPruefungWerte, CancelThatReadsTakesTheShownValues)
{
    for (const bool escape : {false, true}) {
        const char* wie = escape ? "Escape" : "cancel button";
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Werte"));
        const int text = d.add(100, 0, QStringLiteral("BK 1      "), 4);
        const int reell = d.add(100, 28, QStringLiteral("2.50"), 3);
        const int falsch = d.add(100, 56, QStringLiteral("7"), 2);
        const int an = d.add(0, 112, QStringLiteral("an"), 5);
        const int ab = d.add(100, 160, QStringLiteral("Abbruch"), 7);
        // This wish has to be set after init, which clears it. The last part of the test shows
        // that: the same cancel without this call hands back the start text.
        d.setzeabbruchliest();
        const int nr = zeigen([&](TemplateDialog& w) {
            w.typeText(100 + text, QStringLiteral("B 7"));
            w.typeText(100 + reell, QStringLiteral("-0,75"));
            // Not a number, and still no message may come up, since a cancel is not held back by
            // the check. This field keeps its 7 while the fields around it are taken over.
            w.typeText(100 + falsch, QStringLiteral("sieben"));
            w.click(100 + an);
            if (escape)
                w.pressEscape();
            else
                w.click(100 + ab);
            EXPECT_TRUE(w.isEnded()) << wie << ": a cancel never waits for valid numbers";
            return 0;
        });
        EXPECT_EQ(nr, ab) << wie;
        double r = 0;
        int i = 0;
        d.getdoub(reell, r);
        d.getint(falsch, i);
        EXPECT_EQ(d.gettxt(text), QStringLiteral("B 7")) << wie;
        EXPECT_EQ(r, -0.75) << wie;
        EXPECT_EQ(i, 7) << wie << ": no number typed, the old one stays";
        EXPECT_FALSE(d.getbool(an)) << wie;
    }

    tdiajobu& d = *mydiajobu;
    // The second dialog gives its text field the same number 1 and types the same B 7, so a wish
    // kept from the dialog before would show in the result.
    d.init(nullptr, QStringLiteral("Werte"));
    const int text = d.add(100, 0, QStringLiteral("BK 1"), 4);
    const int ab = d.add(100, 28, QStringLiteral("Abbruch"), 7);
    zeigen([&](TemplateDialog& w) {
        w.typeText(100 + text, QStringLiteral("B 7"));
        w.click(100 + ab);
        return 0;
    });
    EXPECT_EQ(d.gettxt(text), QStringLiteral("BK 1")) << "init clears the wish";
}

TEST_F(DialogBauPruefungWerte, ChangedLooksPastTrailingBlanksAndEditableCombos)
{
    struct Fall {
        const char* name;
        // The table is built before the controls exist, so each action gets their numbers as
        // arguments when it runs and captures nothing.
        std::function<void(TemplateDialog&, int feld, int kb, int liste, int combo)> tun;
        bool geaendert;
    };
    const Fall faelle[] = {
        {"nothing done", [](TemplateDialog&, int, int, int, int) {}, false},
        {"the padded text typed again without its blanks",
         [](TemplateDialog& w, int feld, int, int, int) { w.typeText(100 + feld, QStringLiteral("Sand")); },
         false},
        {"a check box clicked twice",
         [](TemplateDialog& w, int, int kb, int, int) {
             // The state at the end counts and not the clicks: two clicks bring the box back to
             // its start, which is no change.
             w.click(100 + kb);
             w.click(100 + kb);
         },
         false},
        {"only the editable combo changed",
         [](TemplateDialog& w, int, int, int, int combo) { w.typeText(100 + combo, QStringLiteral("77")); },
         false},
        {"the text changed",
         [](TemplateDialog& w, int feld, int, int, int) { w.typeText(100 + feld, QStringLiteral("Kies")); },
         true},
        {"the check box changed", [](TemplateDialog& w, int, int kb, int, int) { w.click(100 + kb); }, true},
        {"another list entry",
         [](TemplateDialog& w, int, int, int liste, int) { w.selectItem(100 + liste, 2); }, true},
        {"another entry of the drop-down list",
         [](TemplateDialog& w, int, int, int liste, int) { w.selectItem(100 + liste + 2, 1); }, true},
    };
    for (const Fall& f : faelle) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Geändert"));
        // Described with trailing blanks. The user's Sand without them must compare as equal,
        // otherwise a padded field would report a change that nobody made.
        const int feld = d.add(0, 0, QStringLiteral("Sand    "), 4);
        const int kb = d.add(0, 28, QStringLiteral("Farbe"), 6);
        const int liste = d.addlistbox(0, 70, QStringLiteral("a|b|c|"), 80, 60, 1);
        // Typing 77 here is not reported as a change, whereas another entry in the plain list or
        // the drop-down list is.
        const int combo = d.addcomboedit(120, 70, QStringLiteral("10|20|"), 80, 60, 2, 1);
        // This is control 5. The last case of the table reaches it as liste + 2, so a control
        // added between the lists would break that case.
        d.addcombo(240, 70, QStringLiteral("rot|blau|"), 80, 60, 1);
        const int ok = d.add(0, 160, QStringLiteral("OK"), 8);
        EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                      f.tun(w, feld, kb, liste, combo);
                      w.click(100 + ok);
                      return 0;
                  }),
                  ok)
            << f.name;
        EXPECT_EQ(d.wasgeaendert(), f.geaendert) << f.name;
    }
}

TEST_F(DialogBauPruefungWerte, AControlDisabledWhileTheDialogRanIsNotReadBack)
{
    // The user unticks the switch that enables the depth edit, after typing
    // into it: the caller keeps its own depth.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Tiefe"));
    const int schalter = d.add(0, 0, QStringLiteral("eigene Tiefe"), 5);
    const int tiefe = d.add(0, 28, QStringLiteral("4.00"), 3);
    const int merker = d.add(0, 56, QStringLiteral("merken"), 5);
    const int ok = d.add(0, 90, QStringLiteral("OK"), 8);
    // Here the target comes first and the switch second, the reverse of swapaktiv. True means
    // enabled while the switch is ticked, which it is at the start.
    d.setzeswapaktiv(tiefe, schalter, true);
    d.setzeswapaktiv(merker, schalter, true);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  w.typeText(100 + tiefe, QStringLiteral("9.50"));
                  w.click(100 + schalter);
                  EXPECT_FALSE(w.isEnabled(100 + tiefe));
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    // Neither the typed 9.50 nor the start text 4.00 may replace this value; the getter leaves the
    // variable as it is.
    double wert = 1.25;
    d.getdoub(tiefe, wert);
    EXPECT_EQ(wert, 1.25);
    EXPECT_FALSE(d.getbool(merker)) << "a disabled check box reads as not ticked";
    EXPECT_EQ(d.getbool56(merker), 6);
    EXPECT_FALSE(d.getbool(schalter));
}

// ---------------------------------------------------------------------------
// The grid of edits

TEST_F(DialogBauPruefungRaster, KeysSkipLabelsAndDisabledRowsAndReachTheButtons)
{
    // Rows of a label and two edits, 4 rows: controls 1..12. The edits of
    // row 2 (5 and 6) are disabled.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Schichten"));
    // Row r, counted from 0, consists of the controls 3r + 1 to 3r + 3: label, number, text. The
    // buttons behind the grid are therefore 13, 14 and 15.
    for (int r = 0; r < 4; ++r) {
        d.add(0, r * 28, QStringLiteral("Schicht %1").arg(r + 1), 1);
        d.add(120, r * 28, QStringLiteral("%1.00").arg(r), 3);
        d.add(220, r * 28, QStringLiteral("Sand      "), 4);
    }
    const int zurueck = d.add(0, 140, QStringLiteral("Zurück"), 9);
    const int weiter = d.add(100, 140, QStringLiteral("Weiter"), 9);
    d.add(200, 140, QStringLiteral("Abbruch"), 7);
    d.setzeaktiv(5, false);
    d.setzeaktiv(6, false);
    // The range includes the labels, because the step of 3 that leads to the next row only works
    // when each row has the same number of controls. Labels and disabled edits are passed over
    // when a key looks for its target.
    d.defdeltaedit(1, 12, 3);
    d.setzevorbutton(weiter);
    d.setzezurbutton(zurueck);
    struct Fall {
        int von, taste, nach;
    };
    // Page Up from 12 goes to 3, the edit of the same column in the first row. The other steps
    // follow the same arithmetic: Down from 2 tries 5, which is disabled, and goes on to 8.
    const Fall faelle[] = {
        {2, platform::VK_DOWN, 8},  // row 2 disabled: on to row 3
        {9, platform::VK_UP, 3},    // and back up over it
        {3, platform::VK_HOME, 2},  // the row's label is no edit
        {8, platform::VK_END, 9},   // the row's last edit
        {9, platform::VK_END, 9},   // already in the last column
        {2, platform::VK_NEXT, 11}, // the last row of the column
        {12, platform::VK_PRIOR, 3},
        {9, platform::VK_RIGHT, 11}, // caret at the end: over the next label
    };
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  for (const Fall& f : faelle) {
                      w.setFocus(100 + f.von);
                      // The caret goes behind the last character so that Right can leave the edit.
                      // From 9 it lands on 11, since 10 is a label.
                      w.setCursorPosition(100 + f.von, int(w.text(100 + f.von).size()));
                      w.pressKey(100 + f.von, f.taste);
                      EXPECT_EQ(w.focusId(), 100 + f.nach) << f.von << " key " << f.taste;
                  }
                  // Up from the first row goes back a page.
                  w.setFocus(102);
                  // Edit 2 has no row above it, so the key sends the command of the back button,
                  // whose number doit then returns.
                  w.pressKey(102, platform::VK_UP);
                  EXPECT_TRUE(w.isEnded());
                  return 0;
              }),
              zurueck);

    // Down from the last row: forward; the values typed so far are read back.
    d.init(nullptr, QStringLiteral("Schichten"));
    const int a = d.add(0, 0, QStringLiteral("1.00"), 3);
    const int b = d.add(100, 0, QStringLiteral("2.00"), 3);
    const int w2 = d.add(0, 40, QStringLiteral("Weiter"), 9);
    // Both edits are in one row, which makes it the first and the last row at once; Down from b
    // therefore has no target and goes to the forward button.
    d.defdeltaedit(a, b, 2);
    d.setzevorbutton(w2);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  // Typed but not yet confirmed. Leaving by the key has to read the field as a
                  // click on the button would.
                  w.typeText(100 + b, QStringLiteral("7.5"));
                  w.setFocus(100 + b);
                  w.pressKey(100 + b, platform::VK_DOWN);
                  return 0;
              }),
              w2);
    double wert = 0;
    d.getdoub(b, wert);
    EXPECT_EQ(wert, 7.5);
}

TEST_F(DialogBauPruefungRaster, AMultiLineEditSwitchesTheGridKeysOff)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Mit Notiz"));
    d.add(0, 0, QStringLiteral("1"), 2);
    d.add(100, 0, QStringLiteral("2"), 2);
    d.add(0, 28, QStringLiteral("3"), 2);
    d.add(100, 28, QStringLiteral("4"), 2);
    // The notes field is control 5 and lies outside the grid of 1 to 4. Its presence in the dialog
    // is enough to switch the keys off; without it Down from 1 would reach 3.
    d.addmulti(0, 80, QStringLiteral("Notiz"), 4, 30, 60, 3);
    const int ok = d.add(0, 150, QStringLiteral("OK"), 8);
    d.defdeltaedit(1, 4, 2);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  w.setFocus(101);
                  w.pressKey(101, platform::VK_DOWN);
                  EXPECT_EQ(w.focusId(), 101);
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
}

TEST_F(DialogBauPruefungRaster, AListInTheGridTakesPartLikeAnEdit)
{
    // The list holds one entry, so that the list itself has nowhere to go
    // with the keys and only the grid moves the focus.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Liste"));
    d.add(0, 0, QStringLiteral("1"), 2);
    // The list is the second control of the first row, so Down leads to control 4 below it and
    // Home to control 1 beside it.
    const int liste = d.addlistbox(100, 0, QStringLiteral("a|"), 80, 40, 1);
    d.add(0, 60, QStringLiteral("3"), 2);
    d.add(100, 60, QStringLiteral("4"), 2);
    const int ok = d.add(0, 120, QStringLiteral("OK"), 8);
    d.defdeltaedit(1, 4, 2);
    struct Fall {
        int taste, nach;
    };
    const Fall faelle[] = {{platform::VK_DOWN, 104}, {platform::VK_NEXT, 104}, {platform::VK_HOME, 101}};
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  for (const Fall& f : faelle) {
                      w.setFocus(100 + liste);
                      // The true result says that the key was used up by the dialog and did not go
                      // on to the list.
                      EXPECT_TRUE(w.pressKey(100 + liste, f.taste));
                      EXPECT_EQ(w.focusId(), f.nach) << "key " << f.taste;
                  }
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
}

TEST_F(DialogBauPruefungRaster, RecordDialogGridSkipsLabelsAndSendsTheBackButton)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    for (int r = 0; r < 3; ++r) {
        tdialogadd(d, 0, r * 28, QStringLiteral("Zeile %1").arg(r + 1), 1);
        tdialogadd(d, 120, r * 28, QStringLiteral("%1").arg(r), 2);
        tdialogadd(d, 200, r * 28, QStringLiteral("%1").arg(r + 10), 2);
    }
    const int zurueck = tdialogadd(d, 0, 100, QStringLiteral("Zurück"), 9);
    tdialogadd(d, 100, 100, QStringLiteral("Abbruch"), 7);
    tdialogdefdeltaedit(d, 1, 9, 3);
    // The record has no setter in use here: the field takes the number of the button directly, so
    // the button must be added first.
    d.zurbutton = zurueck;
    struct Fall {
        int von, taste, nach;
    };
    // With rows of three the labels are 1, 4 and 7. Home from 3 stops at 2 and does not reach the
    // label, and Page Down from 3 goes to 9 in the last row.
    const Fall faelle[] = {{3, platform::VK_HOME, 2}, {2, platform::VK_END, 3},  {2, platform::VK_DOWN, 5},
                           {9, platform::VK_UP, 6},   {3, platform::VK_NEXT, 9}, {8, platform::VK_PRIOR, 2}};
    EXPECT_EQ(satzzeigen([&](TemplateDialog& w) {
                  for (const Fall& f : faelle) {
                      w.setFocus(100 + f.von);
                      w.pressKey(100 + f.von, f.taste);
                      EXPECT_EQ(w.focusId(), 100 + f.nach) << f.von << " key " << f.taste;
                  }
                  w.setFocus(103);
                  w.pressKey(103, platform::VK_UP);
                  return 0;
              }),
              zurueck);
    EXPECT_EQ(d.a[3].stri, QStringLiteral("10")) << "the back button reads the fields as OK does";
}

// ---------------------------------------------------------------------------
// A dialog on top of a dialog

namespace
{

/// An outer dialog whose hook button opens a choice on the second builder.
struct Auswahl : tdiajobu {
    // Result of the inner dialog: the number of the button that closed it, 6 for OK and 7 for
    // Abbruch.
    int innen = 0;
    // Entry selected in the inner list, counted from 1.
    int innenwahl = 0;
    // Whether the second of the three radio buttons reads as ticked after the inner dialog.
    bool innenbool = false;
    bool innencancel = true; // the inner dialog is left with its cancel button
    // Runs inside the outer doit. The choice has to be built on the other builder, because a new
    // init on the outer one would wipe the description of the dialog that is still open.
    void dosomething() override
    {
        tdiagibu& g = *mydiagibu;
        // Gives the inner dialog the outer dialog's window, where the other tests pass null.
        g.init(gethhwnd(), QStringLiteral("Wahl"));
        g.add(0, 0, QStringLiteral("eins"), 5);
        g.add(0, 28, QStringLiteral("zwei"), 6);
        g.add(0, 56, QStringLiteral("drei"), 6);
        // Members 1 to 3 form the group. The tests click fixed ids, so the numbering matters: 4 is
        // the check box, 5 the list, 6 OK and 7 Abbruch.
        g.nureiner(5, 1, 1, 3);
        g.add(0, 84, QStringLiteral("Maske"), 6);
        g.addlistbox(0, 130, QStringLiteral("p|q|r|"), 80, 60, 1);
        g.add(0, 200, QStringLiteral("OK"), 8);
        g.add(100, 200, QStringLiteral("Abbruch"), 7);
        innen = g.doit();
        // These reads follow doit at once, while the builder still holds the inner dialog's
        // description.
        innenbool = g.getbool(2);
        innenwahl = g.getlistcombosel(5);
    }
};

} // namespace

TEST_F(DialogBauPruefungGestapelt, TheInnerDialogLeavesTheOuterDialogsControlsAndValuesAlone)
{
    struct Fall {
        const char* name;
        bool innenok;
    };
    for (const Fall& f : {Fall{"inner OK", true}, Fall{"inner cancel", false}}) {
        Auswahl aussen;
        aussen.init(nullptr, QStringLiteral("Außen"));
        // The outer controls have the numbers 1 to 6, which the inner dialog uses too. A mix-up
        // between the two would show as a changed tick, text or selection.
        const int a1 = aussen.add(0, 0, QStringLiteral("erstens"), 5);
        const int a2 = aussen.add(0, 28, QStringLiteral("zweitens"), 6);
        const int feld = aussen.add(0, 56, QStringLiteral("3.25"), 3);
        const int liste = aussen.addlistbox(0, 100, QStringLiteral("A|B|C|D|E|F|"), 80, 60, 6);
        const int haken = aussen.add(0, 180, QStringLiteral("Wählen"), 60);
        const int ok = aussen.add(100, 180, QStringLiteral("OK"), 8);
        aussen.swapaktiv(a1, feld);
        int offenwaehrend = 0;
        // Two responders in the order the dialogs open: this one plays the outer dialog, the next
        // one the inner dialog that opens during the click on haken.
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& w = dlg(r);
            w.typeText(100 + feld, QStringLiteral("6.5"));
            w.click(100 + a2);
            w.selectItem(100 + liste, 2);
            // The click returns after the inner dialog has been opened, answered and closed, so
            // the checks below see the outer dialog as it is afterwards.
            w.click(100 + haken);
            EXPECT_EQ(w.text(100 + feld), QStringLiteral("6.5")) << f.name;
            EXPECT_TRUE(w.isChecked(100 + a1)) << f.name;
            EXPECT_TRUE(w.isChecked(100 + a2)) << f.name;
            EXPECT_TRUE(w.isEnabled(100 + feld)) << f.name;
            EXPECT_EQ(w.currentIndex(100 + liste), 2) << f.name;
            EXPECT_FALSE(w.isEnded()) << f.name;
            EXPECT_TRUE(aussen.binaktiv());
            EXPECT_FALSE(mydiagibu->binaktiv());
            // The outer dialog's rules work on after the inner one closed.
            w.click(100 + a1);
            EXPECT_FALSE(w.isEnabled(100 + feld)) << f.name;
            // Ticks the switch again so that the field is enabled at OK; a disabled field would
            // not be read back and the 6.5 would be lost.
            w.click(100 + a1);
            w.click(100 + ok);
            return 0;
        });
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& w = dlg(r);
            // Counted from within the inner dialog, where both dialogs are open, which gives 2.
            offenwaehrend = platform::openTemplateDialogCount();
            EXPECT_TRUE(dialogaktiv());
            w.click(102); // radio: zwei
            EXPECT_FALSE(w.isChecked(101));
            EXPECT_TRUE(w.isChecked(102));
            w.click(104);
            w.selectItem(105, 2);
            w.click(f.innenok ? 106 : 107);
            return 0;
        });
        EXPECT_EQ(aussen.doit(), ok) << f.name;
        EXPECT_EQ(offenwaehrend, 2) << f.name;
        EXPECT_EQ(aussen.innen, f.innenok ? 6 : 7) << f.name;
        // The second radio button starts unticked. After OK the click counts and it reads true,
        // after the cancel the start state is handed back and it reads false.
        EXPECT_EQ(aussen.innenbool, f.innenok) << f.name;
        // The same for both endings: a list keeps the selection it last showed, so index 2 gives 3
        // even after the cancel.
        EXPECT_EQ(aussen.innenwahl, 3) << f.name;
        double wert = 0;
        aussen.getdoub(feld, wert);
        EXPECT_EQ(wert, 6.5) << f.name;
        EXPECT_TRUE(aussen.getbool(a1)) << f.name;
        EXPECT_TRUE(aussen.getbool(a2)) << f.name;
        EXPECT_EQ(aussen.getlistcombosel(liste), 3) << f.name;
        EXPECT_FALSE(dialogaktiv()) << f.name;
    }
}

TEST_F(DialogBauPruefungGestapelt, EscapeInTheInnerDialogClosesOnlyTheInnerDialog)
{
    Auswahl aussen;
    aussen.init(nullptr, QStringLiteral("Außen"));
    aussen.add(0, 0, QStringLiteral("Text"), 1);
    const int haken = aussen.add(0, 28, QStringLiteral("Wählen"), 60);
    const int ab = aussen.add(100, 28, QStringLiteral("Abbruch"), 7);
    bool nochoffen = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        w.click(100 + haken);
        // Taken between the two Escapes. If the inner one had closed both dialogs, this would be
        // false.
        nochoffen = !w.isEnded();
        w.pressEscape();
        return 0;
    });
    // Queued second because the inner dialog opens second, during the click on haken in the
    // responder above.
    platform::queueResponder([&](platform::ModalRequest& r) {
        dlg(r).pressEscape();
        return 0;
    });
    EXPECT_EQ(aussen.doit(), ab);
    EXPECT_TRUE(nochoffen);
    EXPECT_EQ(aussen.innen, 7) << "the inner dialog's own cancel button";
    EXPECT_FALSE(mydiagibu->keincancelbutton);
}

// ---------------------------------------------------------------------------
// Record dialogs

TEST_F(DialogBauPruefungSatz, OkWritesTheFieldsIntoTheRecordCancelLeavesThem)
{
    for (int fall = 0; fall < 3; ++fall) {
        tdialog& d = *dialog;
        tdialoginit(d);
        tdialogtitel(d, QStringLiteral("Schichtgrenze"), 1);
        tdialogadd(d, 0, 0, QStringLiteral("Tiefe:"), 1);
        const int ganz = tdialogadd(d, 120, 0, QStringLiteral("3     "), 2);
        const int reell = tdialogadd(d, 120, 28, QStringLiteral("1.50      "), 3);
        const int text = tdialogaddlang(d, 120, 56, QStringLiteral("Ton"), 4, 20, 30);
        // JA and NEIN stand in the place of the kind and make check boxes that start ticked and
        // unticked; the state is then found in the item's sch.
        const int kb = tdialogadd(d, 0, 84, QStringLiteral("Grenze zeichnen"), JA);
        const int kb2 = tdialogadd(d, 0, 112, QStringLiteral("gestrichelt"), NEIN);
        const int ok = tdialogadd(d, 0, 150, QStringLiteral("OK"), 8);
        const int ab = tdialogadd(d, 100, 150, QStringLiteral("Abbruch"), 7);
        // Zero means that no button is clicked and the dialog is left with Escape.
        const int knopf = fall == 0 ? ok : (fall == 1 ? ab : 0);
        const char* name = fall == 0 ? "OK" : (fall == 1 ? "cancel" : "Escape");
        const int nr = satzzeigen([&](TemplateDialog& w) {
            EXPECT_EQ(w.title(), QStringLiteral("Schichtgrenze"));
            w.typeText(100 + ganz, QStringLiteral("-32767"));
            w.typeText(100 + reell, QStringLiteral("2,25"));
            w.typeText(100 + text, QStringLiteral("Schluff, tonig"));
            w.click(100 + kb);
            w.click(100 + kb2);
            if (knopf)
                w.click(100 + knopf);
            else
                w.pressEscape();
            return 0;
        });
        EXPECT_EQ(nr, fall == 0 ? ok : ab) << name;
        if (fall == 0) {
            // The record stores the text as it was typed. The number is checked but not rewritten,
            // so 2,25 keeps its comma.
            EXPECT_EQ(d.a[size_t(ganz)].stri, QStringLiteral("-32767"));
            EXPECT_EQ(d.a[size_t(reell)].stri, QStringLiteral("2,25"));
            EXPECT_EQ(d.a[size_t(text)].stri, QStringLiteral("Schluff, tonig"));
            EXPECT_FALSE(d.a[size_t(kb)].sch);
            EXPECT_TRUE(d.a[size_t(kb2)].sch);
        } else {
            // After a cancel the start text is there unchanged, with its trailing blanks.
            EXPECT_EQ(d.a[size_t(ganz)].stri, QStringLiteral("3     ")) << name;
            EXPECT_EQ(d.a[size_t(reell)].stri, QStringLiteral("1.50      ")) << name;
            EXPECT_EQ(d.a[size_t(text)].stri, QStringLiteral("Ton")) << name;
            EXPECT_TRUE(d.a[size_t(kb)].sch) << name;
            EXPECT_FALSE(d.a[size_t(kb2)].sch) << name;
            EXPECT_FALSE(d.keincancelbutton) << name;
        }
    }
}

// The range is the same on both sides of zero, -32767 to 32767. A 16-bit number could hold -32768
// as well, but the dialog refuses it with the message for a number that is too large.
TEST_F(DialogBauPruefungSatz, WholeNumbersAreSixteenBitBothWays)
{
    struct Fall {
        const char* eingabe;
        bool angenommen;
    };
    const Fall faelle[] = {{"32767", true}, {"-32767", true}, {"32768", false}, {"-32768", false}, {"0", true}};
    for (const Fall& f : faelle) {
        tdialog& d = *dialog;
        tdialoginit(d);
        const int feld = tdialogadd(d, 0, 0, QStringLiteral("1     "), 2);
        const int ok = tdialogadd(d, 0, 40, QStringLiteral("OK"), 8);
        const int ab = tdialogadd(d, 100, 40, QStringLiteral("Abbruch"), 7);
        std::vector<Meldung> m;
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& w = dlg(r);
            w.typeText(100 + feld, QString::fromLatin1(f.eingabe));
            w.click(100 + ok);
            // A refused entry leaves the dialog open, and the responder has to end it; the cancel
            // does that without another check of the field.
            if (!w.isEnded())
                w.click(100 + ab);
            return 0;
        });
        // Queued for the refused entries alone, so that no unused answer is left in the queue for
        // the next round.
        if (!f.angenommen)
            meldungerwarten(m);
        int nr = -5;
        // Lays out and runs the dialog here and not through satzzeigen, which queues its responder
        // and starts at once and so leaves no room to queue the message's answer between the two.
        tdialoganordnen(d);
        tdialogdoit(d, nr);
        EXPECT_EQ(nr, f.angenommen ? ok : ab) << f.eingabe;
        if (f.angenommen) {
            EXPECT_EQ(d.a[size_t(feld)].stri, QString::fromLatin1(f.eingabe));
        } else {
            ASSERT_EQ(m.size(), 1u) << f.eingabe;
            EXPECT_EQ(m[0].titel, QStringLiteral("Ganze Zahl")) << f.eingabe;
            EXPECT_EQ(m[0].text,
                      QStringLiteral("Eingabefehler in Eingabebox Nr. 1 ! Zahl ist zu groß (maximal 32767)"))
                << f.eingabe;
        }
    }
}

TEST_F(DialogBauPruefungSatz, ANewDescriptionForgetsTheLinksOfTheLastOne)
{
    // The first dialog makes 1..3 a radio group and links 4 and 5; the next
    // dialog uses the same numbers for plain check boxes.
    tdialog& d = *dialog;
    tdialoginit(d);
    for (int i = 0; i < 5; ++i)
        tdialogadd(d, 0, i * 28, QStringLiteral("k%1").arg(i + 1), 6);
    tdialogadd(d, 0, 160, QStringLiteral("OK"), 8);
    // The list has nine places; the zeros fill those that the group does not need.
    tdialognureiner(d, {1, 2, 3, 0, 0, 0, 0, 0, 0});
    tdialogverkn(d, 4, 5);
    EXPECT_EQ(satzzeigen([](TemplateDialog& w) {
                  // Belonging to a group changes the type of the control: the same kind 6 is shown
                  // as a radio button.
                  EXPECT_EQ(w.type(101), DialogControlType::RadioButton);
                  w.click(101);
                  w.click(102);
                  EXPECT_FALSE(w.isChecked(101));
                  w.click(106);
                  return 0;
              }),
              6);

    // init has to drop the group and the link, as the numbers 1 to 5 are about to be used again.
    tdialoginit(d);
    for (int i = 0; i < 5; ++i)
        tdialogadd(d, 0, i * 28, QStringLiteral("k%1").arg(i + 1), 6);
    const int ok = tdialogadd(d, 0, 160, QStringLiteral("OK"), 8);
    EXPECT_EQ(satzzeigen([&](TemplateDialog& w) {
                  EXPECT_EQ(w.type(101), DialogControlType::CheckBox);
                  // Ticks all five in turn. A group left over would keep one of 1 to 3, and a
                  // leftover link would not let 4 and 5 be ticked together.
                  for (int id = 101; id <= 105; ++id)
                      w.click(id);
                  for (int id = 101; id <= 105; ++id)
                      EXPECT_TRUE(w.isChecked(id)) << id;
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(d.a[size_t(i)].sch) << i;
}

TEST_F(DialogBauPruefungSatz, LayoutOfAFrameTextsFieldsAndButtons)
{
    // A row of text and field, a frame of two check boxes whose title line
    // keeps clear of that row, and a button below.
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("Tiefe"), 1);
    tdialogadd(d, 100, 0, QStringLiteral("1.50"), 3);
    // The four numbers are anchors, not the edges of the frame. The left edge lies 12 units before
    // the given x, 0 - 12 = -12, and the top edge 44 units above the first row, 56 - 44 = 12.
    tdialogaddumrahmung(d, 0, 56, 20, 84, QStringLiteral("Optionen"));
    tdialogadd(d, 0, 56, QStringLiteral("a"), 6);
    tdialogadd(d, 0, 84, QStringLiteral("b"), 6);
    const int ok = tdialogadd(d, 0, 120, QStringLiteral("OK"), 8);
    EXPECT_EQ(d.umrahmung[1].xl, -12);
    EXPECT_EQ(d.umrahmung[1].yo, 12);
    tdialoganordnen(d);
    // Least x is the frame's -12, least y the first row; 16 units of margin.
    EXPECT_EQ(d.xb2, 232);
    // The height is the span of the anchors plus 52: from 0 to 120 that makes 172. The width works
    // the same way with the frame's edges, 180 + 52 = 232.
    EXPECT_EQ(d.yb2, 172);
    EXPECT_EQ(d.a[1].x1, 20);
    EXPECT_EQ(d.a[1].y1, -6);
    EXPECT_EQ(d.a[2].x1, 120);
    EXPECT_EQ(d.a[1].x, 0) << "the anchors stay";
    // The least x of -12 is moved to the margin of 16, a shift of 28. Downward the shift is 16, so
    // the top edge goes from 12 to 28 and the bottom edge from 94 to 110.
    EXPECT_EQ(d.umrahmung[1].xl, 16);
    EXPECT_EQ(d.umrahmung[1].yo, 28);
    EXPECT_EQ(d.umrahmung[1].xr, 196);
    EXPECT_EQ(d.umrahmung[1].yu, 110);
    // Pixel place and size in the running dialog. Each position is the laid-out one plus 20, the
    // edit 2 less downward: the first text goes from 20 and -6 to 40 and 14, the frame from 16 and
    // 28 to 36 and 48.
    struct Soll {
        int id, x, y, w, h;
    };
    // Pixels at base units 8 x 16: twice the dialog units.
    const Soll soll[] = {{101, 40, 14, 56, 24},
                         {102, 140, 12, 48, 24},
                         {103, 40, 70, 48, 24},
                         {100 + ok, 40, 134, 32, 24},
                         {0, 36, 48, 180, 82}}; // 0: the frame
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        int rahmen = 0;
        // The frame has no fixed id, so it is looked up by its type; there is one in this dialog.
        for (int id : w.ids())
            if (w.type(id) == DialogControlType::GroupBox)
                rahmen = id;
        EXPECT_NE(rahmen, 0);
        for (const Soll& s : soll) {
            const platform::PixelRect p = w.rect(s.id ? s.id : rahmen);
            EXPECT_EQ(p.x, s.x) << s.id;
            EXPECT_EQ(p.y, s.y) << s.id;
            EXPECT_EQ(p.width, s.w) << s.id;
            EXPECT_EQ(p.height, s.h) << s.id;
        }
        // The window is 6 pixels larger than the laid-out box both ways: 232 + 6 and 172 + 6.
        EXPECT_EQ(w.pixelWidth(), 238);
        EXPECT_EQ(w.pixelHeight(), 178);
        return 1;
    });
    int nr = 0;
    tdialogdoit(d, nr);
    EXPECT_EQ(nr, ok);
}

TEST_F(DialogBauPruefungSatz, ARecordDialogShowsEveryTextWholeAndNothingOverlaps)
{
    platform::resetDialogTextMeasure();
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogtitel(d, QStringLiteral("Statistik"), 1);
    tdialogadd(d, 0, 0, QStringLiteral("Preis je Meter Bohrung (EUR):"), 1);
    tdialogadd(d, 300, 0, QStringLiteral("45.00     "), 3);
    tdialogadd(d, 0, 28, QStringLiteral("Anzahl der Proben:"), 1);
    tdialogadd(d, 300, 28, QStringLiteral("12    "), 2);
    tdialogaddumrahmung(d, 0, 90, 40, 118, QStringLiteral("Ausgabe"));
    tdialogadd(d, 0, 90, QStringLiteral("in eine Datei schreiben"), 6);
    tdialogadd(d, 0, 118, QStringLiteral("im Ergebnisfenster zeigen"), 5);
    tdialogadd(d, 0, 160, QStringLiteral("Farbe:"), 1);
    tdialogadd(d, 100, 160, QStringLiteral("XXXX"), 10);
    // The call names no item: the colour goes to the one added last, so it has to follow the
    // swatch directly.
    tdialogsetzefarbe(d, 0, 128, 255);
    const int ok = tdialogadd(d, 0, 200, QStringLiteral("OK"), 8);
    tdialogadd(d, 100, 200, QStringLiteral("Abbruch"), 7);
    QStringList fehler;
    EXPECT_EQ(satzzeigen([&](TemplateDialog& w) {
                  // Measured while the dialog is open; the 1 returned afterwards closes it with
                  // OK.
                  fehler = rundgang::passtnicht(w);
                  return 1;
              }),
              ok);
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(QLatin1Char('\n')).toStdString();
}

TEST_F(DialogBauPruefungSatz, AnyDialogOpenFollowsEveryEngine)
{
    EXPECT_FALSE(dialogaktiv());
    bool waehrend = false;
    tdialog& d = *dialog;
    tdialoginit(d);
    tdialogadd(d, 0, 0, QStringLiteral("OK"), 8);
    EXPECT_EQ(satzzeigen([&](TemplateDialog&) {
                  // Noted from inside the responder, since the state is gone once the dialog has
                  // closed. The record dialog must count as open without the main builder
                  // reporting itself active.
                  waehrend = dialogaktiv() && tdialoglaeuft() && !mydiajobu->binaktiv();
                  return 1;
              }),
              1);
    EXPECT_TRUE(waehrend);
    EXPECT_FALSE(dialogaktiv());
    EXPECT_FALSE(tdialoglaeuft());

    tdiagibu& g = *mydiagibu;
    g.init(nullptr, QStringLiteral("Allein"));
    g.add(0, 0, QStringLiteral("OK"), 8);
    // The first half left this true; without the reset the check after the second dialog could not
    // fail.
    waehrend = false;
    platform::queueResponder([&](platform::ModalRequest&) {
        waehrend = dialogaktiv() && g.binaktiv();
        return 1;
    });
    EXPECT_EQ(g.doit(), 1);
    EXPECT_TRUE(waehrend);
    EXPECT_FALSE(dialogaktiv());
}

TEST_F(DialogBauPruefungLage, ATallDescriptionIsSqueezedIntoTheScreenHeight)
{
    // Thirty rows on a screen 500 pixels high: the dialog is pressed to the
    // screen's height, its rows keep their order and the last button stays
    // inside the dialog; the width is untouched.
    platform::ScreenMetrics m;
    m.fullScreenClientHeight = 500;
    platform::setScreenMetrics(m);
    tdiajobu& d = *mydiajobu;
    // The builder keeps the screen size it has read, so it has to read it again after a change and
    // before the dialog is described.
    d.bildschirmlesen();
    d.init(nullptr, QStringLiteral("Lang"));
    for (int r = 0; r < 30; ++r)
        d.add(0, r * 28, QStringLiteral("Zeile"), 1);
    const int ok = d.add(0, 850, QStringLiteral("OK"), 8);
    const platform::DialogTemplate t = d.entwurf(false);
    // Unsqueezed the box would be 850 + 52 = 902 units high; it is held to the 500 of the screen.
    EXPECT_EQ(d.boxunten(), 500);
    EXPECT_EQ(d.boxrechts(), 40 + 52) << "greatest x 40 (five characters), least x 0";
    const platform::DialogControl* knopf = suche(t, 100 + ok);
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->y, 243);
    // Heights shrink with the positions: the usual 12 dialog units times 500/902 give 6.7, rounded
    // to 7. The button then ends at 250, within the 253 of the dialog.
    EXPECT_EQ(knopf->cy, 7);
    EXPECT_EQ(t.cy, 253);
    int vorher = -1;
    for (int n = 1; n <= ok; ++n) {
        const platform::DialogControl* c = suche(t, 100 + n);
        ASSERT_NE(c, nullptr) << n;
        // Strictly greater, so two rows pressed onto the same line would fail as well as two that
        // changed places.
        EXPECT_GT(c->y, vorher) << n;
        EXPECT_LE(c->y + c->cy, t.cy) << n;
        vorher = c->y;
    }
    // Screen size and builder are shared with the other tests, so both go back to the normal
    // values: first the metrics, then the builder's copy of them.
    platform::setScreenMetrics(platform::ScreenMetrics{});
    d.bildschirmlesen();
}

TEST_F(DialogBauPruefungSatz, SmallScreensScaleItemsButNotFrames)
{
    platform::ScreenMetrics m;
    m.fullScreenClientHeight = 300;
    platform::setScreenMetrics(m);
    tdialog& d = *dialog;
    tdialoginit(d);
    // Items are scaled as they are added. The factor is 301/400 for a screen height of 300, so x
    // 100 gives 75.25 and becomes 75.
    const int nr = tdialogadd(d, 100, 200, QStringLiteral("x"), 1);
    tdialogaddumrahmung(d, 100, 200, 10, 228, QStringLiteral("R"));
    EXPECT_EQ(d.a[size_t(nr)].x, 75);
    EXPECT_EQ(d.a[size_t(nr)].y, 150) << "200 * 301 / 400 = 150.5 goes to the even neighbour";
    // The frame's edges come from the unscaled anchors: 100 - 12 = 88, 200 - 44 = 156 and 228 + 10
    // = 238.
    EXPECT_EQ(d.umrahmung[1].xl, 88);
    EXPECT_EQ(d.umrahmung[1].yo, 156);
    EXPECT_EQ(d.umrahmung[1].yu, 238);
    platform::setScreenMetrics(platform::ScreenMetrics{});
    // Starts a fresh description under the restored metrics, so that the shared record does not
    // keep the scale of the small screen.
    tdialoginit(d);
}

TEST_F(DialogBauPruefungSatz, SwatchAndRepaintingBehindTheDialog)
{
    tdialog& d = *dialog;
    // Kept so that the program-wide default can be put back at the end; the record is shared with
    // the other tests.
    const bool vorgabe = d.darfnachwmpaint_global;
    for (bool darf : {true, false}) {
        d.darfnachwmpaint_global = true;
        tdialoginit(d);
        EXPECT_TRUE(d.darfnachwmpaint) << "init takes the program's default";
        tdialogadd(d, 0, 0, QStringLiteral("Farbe:"), 1);
        const int feld = tdialogadd(d, 100, 0, QStringLiteral("XXXX"), 10);
        tdialogsetzefarbe(d, 10, 20, 30);
        EXPECT_EQ(d.a[size_t(feld)].r, 10);
        EXPECT_EQ(d.a[size_t(feld)].b, 30);
        const int ok = tdialogadd(d, 0, 40, QStringLiteral("OK"), 8);
        // Comes after tdialoginit, which copies the default into the dialog's own setting and
        // would overwrite this choice.
        tdialogdarfwmpaint(d, darf);
        bool gesperrt = !darf;
        EXPECT_EQ(satzzeigen([&](TemplateDialog& w) {
                      gesperrt = dateidialogaktiv;
                      const platform::PixelRect p = w.paintedRect(100 + feld);
                      // The painted colour is 4 pixels smaller than four characters of 8 and a
                      // height of 24: 28 by 20.
                      EXPECT_EQ(p.width, 4 * 8 - 4);
                      EXPECT_EQ(p.height, 24 - 4);
                      w.click(100 + ok);
                      return 0;
                  }),
                  ok);
        EXPECT_EQ(gesperrt, !darf) << "the sheet is not repainted while the dialog holds it back";
        EXPECT_FALSE(dateidialogaktiv) << "after the dialog the sheet repaints again";
    }
    d.darfnachwmpaint_global = vorgabe;
}

TEST_F(DialogBauPruefungSatz, ARightClickOnTheDialogPressesItsItem)
{
    tdialog& d = *dialog;
    tdialoginit(d);
    const int feld = tdialogadd(d, 0, 0, QStringLiteral("5     "), 2);
    const int weiter = tdialogadd(d, 0, 40, QStringLiteral("Weiter"), 9);
    tdialogadd(d, 100, 40, QStringLiteral("Abbruch"), 7);
    // Holds the number of the item that a right click presses, so it is set once that item has
    // been added.
    d.dgwparam = weiter;
    EXPECT_EQ(satzzeigen([&](TemplateDialog& w) {
                  w.typeText(100 + feld, QStringLiteral("8"));
                  w.rightClick();
                  return 0;
              }),
              weiter);
    EXPECT_EQ(d.a[size_t(feld)].stri, QStringLiteral("8")) << "read back as the button itself does";
}

TEST_F(DialogBauPruefungLage, AListAtTheBottomIsInsideTheDialog)
{
    // A list box reaches below its anchor; when it is the lowest control
    // the dialog grows to hold it, for either builder.
    platform::resetDialogTextMeasure();
    struct Fall {
        const char* name;
        DialogBuilder* d;
        // Chooses the method that adds the list: 31 for the one without a preselected entry, 30
        // for the usual one.
        int art;
    };
    const Fall faelle[] = {{"main builder", mydiajobu, 30},
                           {"main builder, no preselection", mydiajobu, 31},
                           {"second builder", mydiagibu, 30}};
    for (const Fall& f : faelle) {
        DialogBuilder& d = *f.d;
        d.init(nullptr, QStringLiteral("Auswahl"));
        const int ok = d.add(0, 0, QStringLiteral("OK"), 8);
        d.add(100, 0, QStringLiteral("Abbruch"), 7);
        d.add(0, 40, QStringLiteral("Bodenart:"), 1);
        // Described last and lowest: its anchor is at 70 and it asks for a height of 160, so a
        // dialog measured by the anchors alone would cut it off. The method without preselection
        // is called on the main builder, the other through the base class.
        const int liste = f.art == 31 ? mydiajobu->addlistbox_ohne(0, 70, QStringLiteral("Sand|Kies|Ton|Schluff|"),
                                                                   160, 160, 1)
                                      : d.addlistbox(0, 70, QStringLiteral("Sand|Kies|Ton|Schluff|"), 160, 160, 1);
        QStringList fehler;
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& w = dlg(r);
            fehler = rundgang::passtnicht(w);
            const platform::PixelRect p = w.rect(100 + liste);
            EXPECT_LE(p.y + p.height, w.pixelHeight()) << f.name;
            EXPECT_EQ(w.itemCount(100 + liste), 4) << f.name;
            w.click(100 + ok);
            return 0;
        });
        const int nr = f.d == mydiajobu ? mydiajobu->doit() : mydiagibu->doit();
        EXPECT_EQ(nr, ok) << f.name;
        EXPECT_TRUE(fehler.isEmpty()) << f.name << ":\n" << fehler.join(QLatin1Char('\n')).toStdString();
    }
}

TEST_F(DialogBauPruefungWerte, ANewDescriptionStartsFromNothingButTheRepaintSetting)
{
    // One dialog sets everything a description can set; the next dialog,
    // with the same control numbers, must show none of it.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Erster"));
    d.setnoclosebutton();
    d.setze_edit_zusatzbreite(40);
    d.add(0, 0, QStringLiteral("a"), 5);
    d.add(0, 28, QStringLiteral("b"), 6);
    d.add(0, 56, QStringLiteral("c"), 6);
    d.add(0, 84, QStringLiteral("Text"), 1);
    d.add(0, 112, QStringLiteral("1.0"), 3);
    d.add(0, 140, QStringLiteral("OK"), 8);
    d.nureiner(1, 1, 1, 3);
    // The negative number turns the rule round, so edit 5 is disabled while box 1 is ticked, as it
    // is at the start of this first dialog.
    d.swapaktiv(-1, 5);
    d.setzeswaptext(4, 2, QStringLiteral("anders"));
    d.setzeparam(6);
    d.darfwmpaint(false);
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    d.doit();

    d.init(nullptr, QStringLiteral("Zweiter"));
    d.add(0, 0, QStringLiteral("a"), 5);
    d.add(0, 28, QStringLiteral("b"), 6);
    d.add(0, 56, QStringLiteral("c"), 6);
    d.add(0, 84, QStringLiteral("Text"), 1);
    const int feld = d.add(0, 112, QStringLiteral("1.0"), 3);
    d.add(0, 140, QStringLiteral("OK"), 8);
    const int ab = d.add(100, 140, QStringLiteral("Abbruch"), 7);
    // Left edge 0, 8 units of border and three characters of 8 make 32. With the 40 units asked
    // for in the first dialog it would be wider.
    EXPECT_EQ(d.control(feld).x2, 0 + 8 + 3 * 8) << "no extra width";
    bool gesperrt = false;
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  gesperrt = dateidialogaktiv;
                  EXPECT_TRUE(w.hasCloseBox());
                  EXPECT_EQ(w.type(101), DialogControlType::CheckBox);
                  // Box 1 starts ticked and stays so; in the group of the first dialog this click
                  // would have cleared it.
                  w.click(102);
                  EXPECT_TRUE(w.isChecked(101)) << "no radio group";
                  EXPECT_TRUE(w.isChecked(102));
                  EXPECT_EQ(w.text(104), QStringLiteral("Text")) << "no switch-dependent text";
                  w.click(101);
                  EXPECT_TRUE(w.isEnabled(100 + feld)) << "no enable rule";
                  // The first dialog tied the right click to control 6, which is the OK button
                  // here too, so a leftover setting would end the dialog at this point.
                  w.rightClick();
                  EXPECT_FALSE(w.isEnded()) << "no right-click button";
                  // Works again as well: the first dialog had no close box, and there Escape would
                  // have been ignored.
                  w.pressEscape();
                  return 0;
              }),
              ab);
    EXPECT_TRUE(gesperrt) << "holding the repaint back is kept from dialog to dialog";
    d.darfwmpaint(true);
}

TEST_F(DialogBauPruefungLage, TwoHeadingRowsBothFollowTheirColumns)
{
    // Two heading rows over a 2 x 2 table whose columns differ in width and
    // whose callers placed the second column too far right: the cells close
    // up, and both heading rows stand over the cells they name.
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Köpfe"));
    const int oben = d.add(0, 0, QStringLiteral("Tiefe"), 1);
    d.add(300, 0, QStringLiteral("Wert"), 1);
    const int unten = d.add(0, 28, QStringLiteral("m"), 1);
    d.add(300, 28, QStringLiteral("kN"), 1);
    // Cells are numbered row by row: 5 and 6 above, 7 and 8 below, in front of them the headings 1
    // to 4.
    const int erste = d.addlang(0, 60, QStringLiteral("1"), 3, 4, 8);
    d.addlang(300, 60, QStringLiteral("2"), 3, 20, 20);
    d.addlang(0, 88, QStringLiteral("3"), 3, 4, 8);
    const int letzte = d.addlang(300, 88, QStringLiteral("4"), 3, 20, 20);
    d.add(0, 130, QStringLiteral("OK"), 8);
    // The last argument names two heading rows, so the four controls in front of the first cell
    // belong to the table and are moved with it.
    d.deftabelle(erste, letzte, 2, 2, 2);
    // Called for its effect on the controls: the layout closes the table up, and the positions are
    // then read from the builder.
    d.entwurf(false);
    const rdiajobu& a = d.control(erste);
    const rdiajobu& b = d.control(erste + 1);
    const rdiajobu& c = d.control(erste + 2);
    const rdiajobu& e = d.control(letzte);
    // Neighbouring cells share a border one unit wide, so the second column starts one unit before
    // the first one ends, instead of at the 300 it was given.
    EXPECT_EQ(b.x1, a.x2 - 1) << "the second column closes up to the first";
    EXPECT_EQ(b.x2 - b.x1, 8 * 20 + 8 + 8) << "its width is kept";
    EXPECT_EQ(e.x1, c.x2 - 1);
    EXPECT_EQ(c.y1, a.y2 - 2) << "rows share two units";
    EXPECT_EQ(e.y1, b.y2 - 2);
    for (int h : {oben, unten}) {
        // Compared with the cells of the last row, which start where those of the first row do.
        // The 4 is half a base unit, and h + 1 is the heading of the second column in the same
        // row.
        EXPECT_EQ(d.control(h).x1, c.x1 + 4) << h;
        EXPECT_EQ(d.control(h + 1).x1, e.x1 + 4) << h;
    }
}

TEST_F(DialogBauPruefungWerte, EnterInANotesFieldStartsANewLine)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Notiz"));
    const int zahl = d.add(0, 0, QStringLiteral("1     "), 2);
    const int notiz = d.addmulti(0, 40, QStringLiteral("erste Zeile"), 4, 30, 60, 3);
    const int ok = d.add(0, 130, QStringLiteral("OK"), 8);
    d.add(100, 130, QStringLiteral("Abbruch"), 7);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  w.setFocus(100 + notiz);
                  w.setCursorPosition(100 + notiz, int(w.text(100 + notiz).size()));
                  // The dialog has a default button, which Enter would normally press. In the
                  // field for several lines the key must go to the text.
                  w.pressKey(100 + notiz, platform::VK_RETURN);
                  EXPECT_FALSE(w.isEnded()) << "Enter in the notes field";
                  EXPECT_EQ(w.text(100 + notiz).count(QLatin1Char('\n')), 1);
                  w.typeText(100 + zahl, QStringLiteral("4"));
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    int i = 0;
    d.getint(zahl, i);
    EXPECT_EQ(i, 4);
    // The new line is shown with CR and LF but read back with the CR alone, so the text starts
    // with the first line and a CR.
    EXPECT_TRUE(d.gettxt(notiz).startsWith(QStringLiteral("erste Zeile\r")));
}

TEST_F(DialogBauPruefungWerte, AnInvertedListRuleDisablesItsControlOnTheNamedEntry)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Umgekehrt"));
    const int liste = d.addcombo(0, 0, QStringLiteral("keine|Linie|Fläche|"), 120, 80, 2);
    const int farbe = d.add(0, 60, QStringLiteral("255   "), 2);
    const int ok = d.add(0, 100, QStringLiteral("OK"), 8);
    // The minus turns the rule round: entries 1 to 1, which is keine, disable the field, and the
    // other entries enable it.
    d.swapaktivlistcombo(-liste, 1, 1, farbe);
    EXPECT_EQ(zeigen([&](TemplateDialog& w) {
                  w.selectItem(100 + liste, 0);
                  EXPECT_FALSE(w.isEnabled(100 + farbe)) << "\"keine\" chosen";
                  w.selectItem(100 + liste, 2);
                  EXPECT_TRUE(w.isEnabled(100 + farbe));
                  // Goes back to the first entry before OK, so that the field is disabled when the
                  // dialog is read; getcombo then gives 1 and the caller keeps its -1.
                  w.selectItem(100 + liste, 0);
                  w.click(100 + ok);
                  return 0;
              }),
              ok);
    EXPECT_EQ(d.getcombo(liste), 1);
    EXPECT_FALSE(d.nristaktiv(farbe));
    int wert = -1;
    d.getint(farbe, wert);
    EXPECT_EQ(wert, -1) << "the disabled field is not read back";
}

TEST_F(DialogBauPruefungLage, TheDialogFontFollowsTheSystemLanguage)
{
    // Russian (1049), Polish (1045), English (1033), French Swiss (4108).
    struct Fall {
        // Windows language id. The last case, 1031, is German, which is also what the test sets
        // again at the end.
        int sprache;
        platform::DialogFont schrift;
    };
    const Fall faelle[] = {{1049, platform::DialogFont::Arial9},
                           {1045, platform::DialogFont::Arial9},
                           {1033, platform::DialogFont::SansSerif8},
                           {4108, platform::DialogFont::SansSerif8},
                           {1031, platform::DialogFont::SansSerif8}};
    for (const Fall& f : faelle) {
        platform::setSystemLanguageIdForTests(f.sprache);
        // The two builders are of different classes, so the list needs its element type written
        // out; from the bare braces the compiler could not deduce one.
        for (DialogBuilder* d : std::initializer_list<DialogBuilder*>{mydiajobu, mydiagibu}) {
            d->init(nullptr, QStringLiteral("Schrift"));
            d->add(0, 0, QStringLiteral("Text"), 1);
            // The font is chosen for the language in force when the description is made, and can
            // be read from the template without showing the dialog.
            EXPECT_EQ(d->entwurf(false).font, f.schrift) << f.sprache;
        }
        tdialoginit(*dialog);
        tdialogadd(*dialog, 0, 0, QStringLiteral("OK"), 8);
        bool arial = false;
        EXPECT_EQ(satzzeigen([&](TemplateDialog& w) {
                      // The record dialog is judged by its window, as no template is at hand.
                      // Either the family name or the size of 9 points counts, so a substitute for
                      // Arial is recognised too.
                      arial = w.fontFamily().contains(QStringLiteral("Arial"), Qt::CaseInsensitive) ||
                              w.fontPointSize() == 9;
                      return 1;
                  }),
                  1);
        EXPECT_EQ(arial, f.schrift == platform::DialogFont::Arial9) << "record dialog " << f.sprache;
    }
    // The language is a global setting; left on another value it would change the font of dialogs
    // in later tests.
    platform::setSystemLanguageIdForTests(1031);
}

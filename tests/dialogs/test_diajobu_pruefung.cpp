// The builder's closing checks (invalid input never closes the dialog, an
// expression is evaluated and shown for confirmation) and the typed getters.
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogtest.h"

using namespace dialogtest;
using platform::TemplateDialog;

namespace
{

// Adds nothing to DialogTest; the class gives these tests a suite name of their own.
class Pruefung : public DialogTest
{
};

} // namespace

// Each OK click checks the fields, stops at the first one that holds an expression, writes the
// result into it and leaves the dialog open. Two expressions therefore take three clicks: 2*21
// becomes 42, then 40000*2 becomes 80000, then the dialog closes.
TEST_F(Pruefung, AnExpressionIsShownAndASecondOkAcceptsIt)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Zahl"));
    // add returns the control's number, counted from 1 in the order of the calls; the running
    // dialog knows the same control as 100 plus that number.
    const int kurz = d.add(0, 0, QStringLiteral("1     "), 2);
    const int lang = d.addlongint(0, 30, QStringLiteral("1     "), 2);
    const int ok = d.add(0, 60, QStringLiteral("OK"), 8);
    // The responder has to be queued before doit, which runs the dialog and lets the responder
    // play the user. It can capture locals by reference because doit returns before they go out of
    // scope.
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        w.typeText(100 + kurz, QStringLiteral("2*21"));
        w.typeText(100 + lang, QStringLiteral("40000*2"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        EXPECT_EQ(w.text(100 + kurz), QStringLiteral("42"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded()) << "the second edit's expression is shown first";
        EXPECT_EQ(w.text(100 + lang), QStringLiteral("80000"));
        w.click(100 + ok);
        return 0;
    });
    EXPECT_EQ(d.doit(), ok);
    int i = 0;
    d.getint(kurz, i);
    EXPECT_EQ(i, 42);
    // 80000 is past the 32767 that a plain whole-number field accepts, so this field was added
    // with addlongint and is read with getlint.
    d.getlint(lang, i);
    EXPECT_EQ(i, 80000);
}

// An OK click reports the first bad field and stops there, so four refused entries give four
// messages. The messages count the edits, not the controls: control 7 is the fourth edit after 2,
// 3 and 5, because texts and the check box are left out, and control 8 is the fifth.
TEST_F(Pruefung, InvalidNumbersKeepTheDialogOpenAndSayWhy)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Fehler"));
    d.add(0, 0, QStringLiteral("Text"), 1);
    d.add(0, 20, QStringLiteral("1"), 2);
    d.add(0, 40, QStringLiteral("1"), 2);
    d.add(0, 60, QStringLiteral("x"), 5);
    d.add(0, 80, QStringLiteral("Name"), 4);
    d.add(0, 100, QStringLiteral("Hinweis"), 1);
    const int dritte = d.add(0, 120, QStringLiteral("1"), 2);
    const int reell = d.add(0, 140, QStringLiteral("1.0"), 3);
    const int ok = d.add(0, 170, QStringLiteral("OK"), 8);
    ASSERT_EQ(dritte, 7);
    std::vector<Meldung> meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        w.typeText(100 + dritte, QStringLiteral("70000"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        w.typeText(100 + dritte, QStringLiteral("abc"));
        w.click(100 + ok);
        // A valid 7 lets the check get past this field, so the next refusal comes from the real
        // number behind it.
        w.typeText(100 + dritte, QStringLiteral("7"));
        w.typeText(100 + reell, QStringLiteral("abc"));
        w.click(100 + ok);
        w.typeText(100 + reell, QStringLiteral("1e39"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        w.pressEscape();
        return 0;
    });
    // One expectation for each message box, queued behind the dialog's own responder because
    // requests are answered in the order they open: first the dialog, then the boxes it raises.
    for (int i = 0; i < 4; ++i)
        meldungerwarten(meldungen);
    // The 1 is not the number of a pressed button here, since control 1 is a label; that is why
    // the flag is checked along with it.
    EXPECT_EQ(d.doit(), 1);
    EXPECT_TRUE(d.keincancelbutton);
    ASSERT_EQ(meldungen.size(), 4u);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(meldungen[0].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 4!\nZahl ist zu groß (maximal  32767)"));
    // The two texts for this field differ by a blank before the exclamation mark: 70000 gives the
    // form without it, abc the form with it.
    EXPECT_EQ(meldungen[1].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 4 !\nZahl ist zu groß (maximal  32767)"));
    EXPECT_EQ(meldungen[2].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(meldungen[2].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 5 !\nReelle Zahl erwartet !"));
    EXPECT_EQ(meldungen[3].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 5 !\nZahl ist zu groß (maximal 1E38)"));
}

TEST_F(Pruefung, ExponentFormOfTheInitialTextShapesTheResult)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Exponent"));
    // The form of the start text decides how a result is written back. This one has an exponent
    // and one decimal, so 3/2 comes back in exponent form with one decimal.
    const int feld = d.add(0, 0, QStringLiteral("1.5e2"), 3);
    const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        w.typeText(100 + feld, QStringLiteral("3/2"));
        w.click(100 + ok);
        EXPECT_EQ(w.text(100 + feld), realzutextexp(1, 1.5));
        EXPECT_EQ(w.cursorPosition(100 + feld), int(w.text(100 + feld).size()));
        w.click(100 + ok);
        return 0;
    });
    EXPECT_EQ(d.doit(), ok);
    double v = 0;
    d.getdoub(feld, v);
    EXPECT_DOUBLE_EQ(v, 1.5);
}

TEST_F(Pruefung, EditableCombosAreCheckedWhenAnotherControlNotifies)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Combo"));
    // The last two arguments are the kind of value, 2 for a whole number and 3 for a real one, and
    // the preselected entry counted from 1, which is why 20 shows at the start.
    const int ganz = d.addcomboedit(0, 0, QStringLiteral("10|20|"), 80, 60, 2, 2);
    const int reell = d.addcomboedit(100, 0, QStringLiteral("1.5|2.5|"), 80, 60, 3, 1);
    const int schalter = d.add(0, 40, QStringLiteral("s"), 6);
    const int ok = d.add(0, 70, QStringLiteral("OK"), 8);
    std::vector<Meldung> meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        EXPECT_EQ(w.text(100 + ganz), QStringLiteral("20"));
        // A lone minus is not a number yet, and a check at each keystroke would complain about -33
        // while it is half typed. The check waits until the check box sends its notification.
        w.typeText(100 + ganz, QStringLiteral("-"));
        EXPECT_TRUE(meldungen.empty()) << "typing a number's first character shows no message";
        w.click(100 + schalter);
        EXPECT_EQ(meldungen.size(), 1u) << "another control's notification checks the combo";
        w.typeText(100 + ganz, QStringLiteral("-33"));
        w.typeText(100 + reell, QStringLiteral("1e39"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        w.typeText(100 + reell, QStringLiteral("2,5"));
        w.click(100 + ok);
        return 0;
    });
    for (int i = 0; i < 2; ++i)
        meldungerwarten(meldungen);
    EXPECT_EQ(d.doit(), ok);
    ASSERT_EQ(meldungen.size(), 2u);
    EXPECT_EQ(meldungen[0].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(meldungen[0].text, QStringLiteral("Eingabefehler in Combobox Nr. 1 !"));
    EXPECT_EQ(meldungen[1].titel, QStringLiteral("Reelle Zahl"));
    EXPECT_EQ(meldungen[1].text,
              QStringLiteral("Eingabefehler in Combobox Nr. 2\nZahl ist zu groß (maximal 1E38)"));
    EXPECT_EQ(d.gettxt(ganz), QStringLiteral("-33"));
    double v = 0;
    d.getdoub(reell, v);
    EXPECT_EQ(v, 2.5);
    EXPECT_TRUE(d.getbool(schalter));
}

TEST_F(Pruefung, DisabledControlsAreNotReadBack)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Aus"));
    const int kb = d.add(0, 0, QStringLiteral("an"), 5);
    const int zahl = d.add(0, 20, QStringLiteral("abc"), 3);
    const int text = d.add(0, 40, QStringLiteral("Text"), 4);
    const int ok = d.add(0, 70, QStringLiteral("OK"), 8);
    d.setzeaktiv(kb, false);
    d.setzeaktiv(zahl, false);
    d.setzeaktiv(text, false);
    // Instead of clicking, a responder can return 1, which presses the first closing button, here
    // OK.
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    EXPECT_EQ(d.doit(), ok) << "a disabled edit holding no number does not stop the dialog";
    EXPECT_FALSE(d.getbool(kb));
    EXPECT_EQ(d.getbool56(kb), 6);
    double v = 3.5;
    d.getdoub(zahl, v);
    // 3.5 lies outside 10 to 20 and still stays as it is: for a disabled field the limits are not
    // applied to the caller's value either.
    d.getdoub_grenzen(zahl, v, 10, 20); // no message
    EXPECT_EQ(v, 3.5);
    QString s = QStringLiteral("alt");
    d.gettxt(text, s);
    EXPECT_EQ(s, QStringLiteral("alt"));
}

TEST_F(Pruefung, RangeGettersCorrectAndReport)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Bereiche"));
    const int halb = d.add(0, 0, QStringLiteral("0.5"), 3);
    const int klein = d.add(0, 20, QStringLiteral("0.001"), 3);
    const int minus = d.add(0, 40, QStringLiteral("-2"), 3);
    const int gross = d.add(0, 60, QStringLiteral("50"), 3);
    const int multi = d.addmulti(0, 80, QStringLiteral("x"), 4, 10, 20, 2);
    d.add(0, 140, QStringLiteral("OK"), 8);
    platform::queueResponder([&](platform::ModalRequest& r) {
        dlg(r).typeText(100 + multi, QStringLiteral("eins\r\nzwei"));
        return 1;
    });
    d.doit();
    std::vector<Meldung> m;
    // The getters show these messages, not the dialog, so the six answers are queued after doit
    // has returned.
    for (int i = 0; i < 6; ++i)
        meldungerwarten(m);
    double v = 0;
    // The limits are given in reverse and are taken as 1 to 10, so 0.5 is raised to 1. The
    // getsing_grenzen call at the end does the same with 60 and 55.
    d.getdoub_grenzen(halb, v, 10, 1);
    EXPECT_EQ(v, 1);
    d.getdoub_grenzen(klein, v, 0.005, 1);
    EXPECT_EQ(v, 0.005);
    d.getdoub_grenzen(gross, v, 0, 20);
    EXPECT_EQ(v, 20);
    // The three getters correct the same -2 differently: the two that compare with zero give 0 and
    // name no new value in their message, the one with a minimum gives -1 and names it.
    d.getdoub_groessergleich_null(minus, v);
    EXPECT_EQ(v, 0);
    d.getdoub_groesser_null(minus, v);
    EXPECT_EQ(v, 0);
    d.getdoub_groessergleich_min(minus, v, -1);
    EXPECT_EQ(v, -1);
    ASSERT_EQ(m.size(), 6u);
    EXPECT_EQ(m[0].text, QStringLiteral("Wert < 1.000\nNeuer Wert = 1.000"));
    EXPECT_EQ(m[1].text, QStringLiteral("Wert < ") + realzutextexp(3, 0.005) +
                             QStringLiteral(" !\nNeuer Wert = ") + realzutextexp(3, 0.005));
    EXPECT_EQ(m[2].text, QStringLiteral("Wert >20.000\nNeuer Wert = 20.000"));
    EXPECT_EQ(m[3].text, QStringLiteral("Wert < 0.0 !\n"));
    EXPECT_EQ(m[4].text, QStringLiteral("Wert <= 0.0 !\n"));
    EXPECT_EQ(m[5].text, QStringLiteral("Wert zu klein !\nNeuer Wert = -1.000"));
    EXPECT_EQ(m[0].titel, QStringLiteral("Fehler"));
    float f = 0;
    d.getsing_grenzen(gross, f, 60, 55);
    EXPECT_EQ(f, 55.0f);
    EXPECT_EQ(d.gettxt(multi), QStringLiteral("eins\rzwei"));
}

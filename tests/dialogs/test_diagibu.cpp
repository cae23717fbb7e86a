// A builder dialog opened on top of a builder dialog, and the
// any-dialog-open test while each kind of dialog is open.
#include "dialogs/diagibu.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogaktiv.h"
#include "dialogs/dialogp.h"
#include "dialogs/meldungsbox.h"
#include "dialogtest.h"

using namespace dialogtest;
using platform::TemplateDialog;

namespace
{

// Each test queues its responders first and then makes the blocking call that uses them up, in the
// order they were queued. Inside a responder the test types, clicks and asks dialogaktiv(); after
// the call it reads the results back from the builder. The builders mydiagibu and dialog are
// shared objects, so each description starts with an init call, and a shown control is addressed
// as 100 plus the number that add returned.
class Gestapelt : public DialogTest
{
};

/// An outer dialog whose hook button opens a second dialog on mydiagibu.
struct Aussen : tdiajobu {
    int innenergebnis = 0;
    double innenwert = 0;
    bool aktivinnen = false;
    bool malsperreinnen = false;
    // Runs while the outer responder is still inside its click on the hook button. The inner
    // dialog is described on a builder of its own, so the outer description and its typed values
    // stay untouched; getdoub reads the field after doit has returned.
    void dosomething() override
    {
        tdiagibu& g = *mydiagibu;
        g.init(gethhwnd(), QStringLiteral("Innen"));
        const int feld = g.add(0, 0, QStringLiteral("2.5"), 3);
        g.add(0, 30, QStringLiteral("OK"), 8);
        g.darfwmpaint(true);
        innenergebnis = g.doit();
        g.getdoub(feld, innenwert);
    }
};

} // namespace

TEST_F(Gestapelt, ADialogOnTopOfADialogKeepsTheOuterValues)
{
    Aussen aussen;
    aussen.init(nullptr, QStringLiteral("Außen"));
    const int feld = aussen.add(0, 0, QStringLiteral("1"), 2);
    const int haken = aussen.add(0, 30, QStringLiteral("Mehr"), 60);
    const int ok = aussen.add(80, 30, QStringLiteral("OK"), 8);
    aussen.darfwmpaint(false);
    EXPECT_FALSE(dialogaktiv());
    bool nachinnen = false, malsperrenach = true;
    // First in the queue, so it answers the outer doit(). Its click on the hook button returns
    // only after the second responder has dealt with the inner dialog.
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& w = dlg(r);
        EXPECT_TRUE(dialogaktiv());
        EXPECT_TRUE(dateidialogaktiv);
        w.typeText(100 + feld, QStringLiteral("17"));
        w.click(100 + haken);
        nachinnen = dialogaktiv();
        malsperrenach = dateidialogaktiv;
        EXPECT_EQ(w.text(100 + feld), QStringLiteral("17"));
        w.click(100 + ok);
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Innen"));
        EXPECT_TRUE(mydiagibu->binaktiv());
        EXPECT_TRUE(aussen.binaktiv());
        EXPECT_TRUE(dialogaktiv());
        // The field takes an expression: 4*2 is worked out when OK is clicked and arrives in
        // innenwert as 8.0.
        dlg(r).typeText(101, QStringLiteral("4*2"));
        dlg(r).click(102);
        EXPECT_EQ(dlg(r).text(101), QStringLiteral("8.0")) << "one decimal as in the initial text";
        return 1;
    });
    EXPECT_EQ(aussen.doit(), ok);
    EXPECT_EQ(aussen.innenergebnis, 2);
    EXPECT_EQ(aussen.innenwert, 8.0);
    EXPECT_TRUE(nachinnen) << "still open until the outer dialog closes";
    EXPECT_FALSE(malsperrenach) << "the inner dialog's end clears the paint block";
    int wert = 0;
    aussen.getint(feld, wert);
    EXPECT_EQ(wert, 17);
    EXPECT_FALSE(dialogaktiv());
    aussen.darfwmpaint(true);
}

TEST_F(Gestapelt, TheSecondBuilderKnowsFiveGroupsAndNoListWithoutPreselection)
{
    tdiagibu& g = *mydiagibu;
    g.init(nullptr, QStringLiteral("Zwei"));
    g.add(0, 0, QStringLiteral("a"), 6);
    g.add(0, 20, QStringLiteral("b"), 6);
    // Arguments are the group, the first place to fill and the range of controls, so place 1 of
    // group 5 holds control 1. radioplatz answers 0 for a place that holds nothing.
    g.nureiner(5, 1, 1, 2);
    g.nureiner(6, 1, 1, 2); // there is no sixth group
    EXPECT_EQ(g.radioplatz(5, 1), 1);
    EXPECT_EQ(g.radioplatz(6, 1), 0);
    const int liste = g.add(0, 40, QStringLiteral("x|y|"), 31);
    const int zahl = g.add(0, 80, QStringLiteral("0.001"), 3);
    g.add(0, 110, QStringLiteral("OK"), 8);
    const platform::DialogTemplate t = g.entwurf(false);
    EXPECT_EQ(t.controls[size_t(liste - 1)].type, platform::DialogControlType::Anchor);
    EXPECT_EQ(t.controls[0].type, platform::DialogControlType::RadioButton);

    // init restarts the numbering: the number field was control 4, behind two boxes and the list,
    // and is now control 1.
    g.init(nullptr, QStringLiteral("Zwei"));
    const int z = g.add(0, 80, QStringLiteral("0.001"), 3);
    EXPECT_EQ(z, zahl - 3);
    g.add(0, 110, QStringLiteral("OK"), 8);
    platform::queueResponder([](platform::ModalRequest&) { return 1; });
    g.doit();
    std::vector<Meldung> m;
    meldungerwarten(m);
    meldungerwarten(m);
    double v = 0;
    // The field still holds 0.001. Against 0.005 to 1 it is too small; against -1 to 0.0001 it is
    // too large, and that limit reads 0.000 because the message uses the field's three decimals.
    // Each call opens one message box, hence the two responders.
    g.getdoub_grenzen(z, v, 0.005, 1);
    EXPECT_EQ(v, 0.005);
    g.getdoub_grenzen(z, v, -1, 0.0001);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("Wert zu klein !\nNeuer Wert = 0.005"));
    EXPECT_EQ(m[1].text, QStringLiteral("Wert zu groß !\nNeuer Wert = 0.000"));
}

TEST_F(Gestapelt, AnyDialogOpenWhileEachKindIsOpen)
{
    EXPECT_FALSE(dialogaktiv());
    bool waehrend = false;
    platform::queueResponder([&](platform::ModalRequest&) {
        waehrend = dialogaktiv();
        return 1;
    });
    meldungsbox(QStringLiteral("T"), QStringLiteral("Text|"), QStringLiteral("OK|"), 0, 1);
    EXPECT_TRUE(waehrend) << "the message box is a builder dialog";
    EXPECT_FALSE(dialogaktiv());

    // Cleared so that the next check cannot pass on the value left by the message box.
    waehrend = false;
    tdialoginit(*dialog);
    tdialogadd(*dialog, 0, 0, QStringLiteral("OK"), 8);
    tdialoganordnen(*dialog);
    platform::queueResponder([&](platform::ModalRequest&) {
        waehrend = dialogaktiv();
        return 1;
    });
    int nr = 0;
    tdialogdoit(*dialog, nr);
    EXPECT_TRUE(waehrend);
    EXPECT_FALSE(dialogaktiv());

    bool abbruch = true;
    setzeabbruchdialogabfrage([&] { return abbruch; });
    EXPECT_TRUE(dialogaktiv());
    abbruch = false;
    EXPECT_FALSE(dialogaktiv());
    // The query refers to the local variable abbruch, so it has to be removed before the test
    // returns.
    setzeabbruchdialogabfrage(nullptr);
}

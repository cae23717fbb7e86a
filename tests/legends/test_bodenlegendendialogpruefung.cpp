// The soil and consistency legend's dialogs and the ram-sounding legend's
// box dialog, control by control, as the user meets them through the legend
// chooser (command 2002): which controls are enabled after each click, what
// a dialog shows when it opens again, values at their limits, cancel and
// undo, the values through the document, and the sheet drawn with them.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "legends/bodenlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/lrslegende.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <functional>
#include <gtest/gtest.h>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

// Window titles that dialog() compares with the beginning of what a window shows.
const QString kLegende = QStringLiteral("Legende Bodenarten und Konsistenzen");
const QString kKonsistenzen = QStringLiteral("Legende Konsistenzen / Lagerungsdichten");
const QString kBodenarten = QStringLiteral("Legende Bodenarten");

/// The n-th control (frames aside) whose caption reads `text`; 0 and a failure when none.
int ctl(TemplateDialog& d, const QString& text, int n = 1)
{
    // Both captions go through lesbar before they are compared. The counter n goes down only on a
    // match, because the conditions before it are tested first. That is how ctl(d, "automatisch",
    // 2) reaches the second of two boxes with the same caption.
    for (int id : d.ids())
        if (d.type(id) != DialogControlType::GroupBox && lesbar(d.text(id)) == lesbar(text) && --n == 0)
            return id;
    ADD_FAILURE() << "no control " << s(text) << " in " << s(d.title());
    return 0;
}

/// The first edit after the control reading `text`.
int nach(TemplateDialog& d, const QString& text, int n = 1)
{
    const int label = ctl(d, text, n);
    // An edit belongs to the label that comes before it in the order of the ids. Without the test
    // on label, a caption that wasn't found (0) would make the first edit of the dialog match.
    for (int id : d.ids())
        if (label && id > label && d.type(id) == DialogControlType::Edit)
            return id;
    ADD_FAILURE() << "no edit after " << s(text);
    return 0;
}

/// The heading size edit: the edit after the heading's own.
int groessenfeld(TemplateDialog& d)
{
    const int kopf = nach(d, QStringLiteral("Überschrift:"));
    for (int id : d.ids())
        if (kopf && id > kopf && d.type(id) == DialogControlType::Edit)
            return id;
    ADD_FAILURE() << "no heading size edit";
    return 0;
}

// The edits pad their numbers, so the text is trimmed. Text that isn't a number comes back as 0,
// so a check that expects 0 can't tell the two apart.
double zahl(TemplateDialog& d, int id) { return d.text(id).trimmed().toDouble(); }

/// Acts on the next dialog, whose title must start with `titel`, then presses `knopf` (empty: none).
void dialog(const QString& titel, const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
{
    // Nothing happens here yet: the answer is queued and runs when a window opens during the
    // command. The arguments are copied for that reason. Whatever vorher itself captures by
    // reference has to live until ausfuehren() has returned. Answers are used in the order in
    // which they were queued, one for each window.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        // A message box where a dialog was expected is recorded as a failure and answered with 1,
        // its OK, so that the command can still come to an end.
        if (r.kind != platform::ModalKind::TemplateDialog)
            return 1;
        TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        EXPECT_TRUE(lesbar(t).startsWith(lesbar(titel))) << s(t) << " where " << s(titel) << " was expected";
        if (vorher)
            vorher(d);
        // vorher may have closed the dialog itself. Pressing a button after that would act on a
        // window that has already ended.
        if (knopf.isEmpty() || d.isEnded())
            return 0;
        const int id = antwort::knopf(d, knopf);
        EXPECT_NE(id, 0) << "no button " << s(knopf) << " in " << s(t);
        if (id)
            d.click(id);
        return 0;
    });
}

/// Switches a check box to `an` by clicking it when needed.
void setzen(TemplateDialog& d, int id, bool an)
{
    // The box is clicked and not set directly, so the controls that depend on it follow as they do
    // for the user. A failed ASSERT leaves only this helper, not the lambda that called it.
    ASSERT_NE(id, 0);
    if (d.isChecked(id) != an)
        d.click(id);
    ASSERT_EQ(d.isChecked(id), an);
}

// Runs the whole program for each test with a configuration folder of its own and a new document.
// A test queues its answers with oeffnen() and dialog() in the order the windows will appear, then
// starts the command with ausfuehren(), and checks the legends afterwards.
class BodenLegDlgPruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Must come before the start, so that the program takes its settings from an empty folder
        // and not from the user's.
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(kNeu);
        // Marks the new document as saved. A false found later then comes from the dialog under
        // test.
        datengesichert = true;
        ordner = platform::newTestFolder();
        // The tests append file names directly to the folder, so it has to end with a slash.
        if (!ordner.endsWith(QLatin1Char('/')))
            ordner += QLatin1Char('/');
    }
    void TearDown() override
    {
        // Checked before the clearing, which would bring the count to 0.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }
    void oeffnen(const QString& knopf = QStringLiteral("&Bodenarten und Konsistenzen"))
    {
        // Queues only the answer for the legend chooser. The window itself opens in ausfuehren().
        dialog(QStringLiteral("Legenden"), knopf);
    }
    void ausfuehren()
    {
        // The command runs its dialogs modally, so all queued answers are used inside this call
        // and the values are final when it returns. Answers left over are dropped, or they would
        // meet the windows of the next command.
        befehlausfuehren(2002);
        platform::clearResponders();
    }
    QString ordner;
};

} // namespace

// ---------------------------------------------------------------------------
// The legend dialog

// The dialog opens with what was taken over last time: heading, size and box
// values, the two "automatisch" boxes and the edits they govern. Width and
// height follow two boxes at once: switched off with the legend and back on
// with it only where their own "automatisch" box is off.
TEST_F(BodenLegDlgPruef, LegendDialogOpensAsItWasLeftAndEditsFollowBothBoxes)
{
    oeffnen();
    dialog(kLegende, QStringLiteral("&OK"), [](TemplateDialog& d) {
        setzen(d, ctl(d, QStringLiteral("Legende &darstellen")), true);
        // The first "automatisch" governs the width, the second the height. They are set before
        // anything is typed, because the user can type a width only while its edit is open.
        setzen(d, ctl(d, QStringLiteral("automatisch"), 1), false);
        setzen(d, ctl(d, QStringLiteral("automatisch"), 2), true);
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Böden Nord"));
        d.typeText(groessenfeld(d), QStringLiteral("2.5"));
        d.typeText(nach(d, QStringLiteral("links: ")), QStringLiteral("12.75"));
        d.typeText(nach(d, QStringLiteral("Breite:")), QStringLiteral("61.5"));
        d.typeText(nach(d, QStringLiteral("oben:")), QStringLiteral("150"));
    });
    ausfuehren();
    // The dialog shows the size in millimetres and the legend keeps ten times that value: 2.5
    // becomes 25.
    ASSERT_DOUBLE_EQ(bodkonlegende->maghoeheueber, 25.0);

    // The document is captured first and both saved marks are set after it. The dialog that
    // follows is left with Abbruch, so whatever has changed afterwards is its doing.
    const QByteArray vorher = dokumentstand();
    datengesichert = true;
    bodkonlegende->gesichert = true;
    oeffnen();
    dialog(kLegende, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const int an = ctl(d, QStringLiteral("Legende &darstellen"));
        const int autob = ctl(d, QStringLiteral("automatisch"), 1), autoh = ctl(d, QStringLiteral("automatisch"), 2);
        const int breite = nach(d, QStringLiteral("Breite:")), hoehe = nach(d, QStringLiteral("Höhe:"));
        const int links = nach(d, QStringLiteral("links: ")), oben = nach(d, QStringLiteral("oben:"));
        const int kopf = nach(d, QStringLiteral("Überschrift:")), groesse = groessenfeld(d);
        EXPECT_TRUE(d.isChecked(an));
        EXPECT_FALSE(d.isChecked(autob));
        EXPECT_TRUE(d.isChecked(autoh));
        EXPECT_EQ(d.text(kopf).trimmed(), QStringLiteral("Böden Nord"));
        EXPECT_DOUBLE_EQ(zahl(d, groesse), 2.5) << s(d.text(groesse));
        EXPECT_DOUBLE_EQ(zahl(d, links), 12.75) << s(d.text(links));
        EXPECT_DOUBLE_EQ(zahl(d, breite), 61.5) << s(d.text(breite));
        EXPECT_DOUBLE_EQ(zahl(d, oben), 150.0) << s(d.text(oben));
        EXPECT_TRUE(d.isEnabled(breite)) << "width set by hand: its edit is open at the opening";
        EXPECT_FALSE(d.isEnabled(hoehe)) << "height computed: its edit is closed at the opening";

        // Legend off: everything but the switch and the two last buttons closes.
        d.click(an);
        for (int id : {kopf, groesse, links, oben, breite, hoehe, autob, autoh})
            EXPECT_FALSE(d.isEnabled(id)) << s(d.text(id));
        for (const char* k : {"&Konsistenzen", "&Bodenarten", "&Hintergrundfarbe"})
            EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QString::fromUtf8(k)))) << k;
        EXPECT_TRUE(d.isEnabled(an));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&OK"))));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Abbruch"))));

        // Back on: the width opens again, the computed height stays closed.
        d.click(an);
        for (int id : {kopf, groesse, links, oben, breite, autob, autoh})
            EXPECT_TRUE(d.isEnabled(id)) << s(d.text(id));
        EXPECT_FALSE(d.isEnabled(hoehe)) << "the height's own box is still on";
        for (const char* k : {"&Konsistenzen", "&Bodenarten", "&Hintergrundfarbe"})
            EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QString::fromUtf8(k)))) << k;
        // Height box off, then width box on: the two edits swap their states, which shows that
        // each box governs its own edit alone.
        d.click(autoh);
        EXPECT_TRUE(d.isEnabled(hoehe));
        d.click(autob);
        EXPECT_FALSE(d.isEnabled(breite));
        // Leaves an unsaved change in the dialog, besides the boxes just clicked, so that Abbruch
        // really has something to drop.
        d.typeText(kopf, QStringLiteral("verworfen"));
    });
    ausfuehren();
    EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "Abbruch takes nothing";
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(bodkonlegende->issave());
}

// "&OK" is one undo step: the command's undo brings back the document as it
// was before the dialog, redo the values again. With the legend switched
// off only the switch is taken over, not what was typed before.
TEST_F(BodenLegDlgPruef, OkIsOneUndoStepAndAHiddenLegendTakesOnlyItsSwitch)
{
    const QByteArray anfang = dokumentstand();
    oeffnen();
    dialog(kLegende, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // While the height is automatic a typed 66 could not stay, so the box goes off first.
        setzen(d, ctl(d, QStringLiteral("automatisch"), 2), false);
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Schichtenfolge"));
        d.typeText(nach(d, QStringLiteral("Höhe:")), QStringLiteral("66"));
    });
    ausfuehren();
    ASSERT_EQ(bodkonlegende->ueberschrift.trimmed(), QStringLiteral("Schichtenfolge"));
    ASSERT_DOUBLE_EQ(bodkonlegende->lhoehe, 66.0);
    EXPECT_FALSE(datengesichert);
    EXPECT_FALSE(bodkonlegende->issave());
    // The state that redo, and later the undo of the second dialog, must bring back.
    const QByteArray geaendert = dokumentstand();

    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), anfang)) << "one undo step back to the document before the dialog";
    EXPECT_NE(bodkonlegende->ueberschrift.trimmed(), QStringLiteral("Schichtenfolge"));
    befehlausfuehren(kWiederholen);
    EXPECT_TRUE(gleich(dokumentstand(), geaendert)) << "redo brings the dialog's values back";

    // Legend off: the heading and the position typed before are not taken.
    const double links = bodkonlegende->links;
    oeffnen();
    dialog(kLegende, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("nicht genommen"));
        d.typeText(nach(d, QStringLiteral("links: ")), QStringLiteral("3"));
        // The switch goes off last, after the legend was on and its edits were open for typing. OK
        // must judge by the state at the end.
        d.click(ctl(d, QStringLiteral("Legende &darstellen")));
    });
    ausfuehren();
    // 6 is off and 5 is on, in this legend as in its other switches.
    EXPECT_EQ(bodkonlegende->mitlegende, 6);
    EXPECT_EQ(bodkonlegende->ueberschrift.trimmed(), QStringLiteral("Schichtenfolge"));
    EXPECT_DOUBLE_EQ(bodkonlegende->links, links);
    EXPECT_DOUBLE_EQ(bodkonlegende->lhoehe, 66.0);
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(bodkonlegende->mitlegende, 5) << "undo shows the legend again";
    EXPECT_TRUE(gleich(dokumentstand(), geaendert));

    // While the dialog is open the status bar names the legend.
    bool genannt = false;
    oeffnen();
    dialog(kLegende, QStringLiteral("&Abbruch"), [&genannt](TemplateDialog&) {
        for (int i = 0; i < 4; ++i)
            genannt = genannt || hhauptfenster->statusText(i) == QStringLiteral("Legende Bodenarten und Konsistenzen");
    });
    ausfuehren();
    EXPECT_TRUE(genannt) << "the status bar did not name the legend while its dialog was open";
}

// The heading size at and beyond its limits 0 and 4 mm; width and height at
// 1 mm; the box's left and top edge at 0 and at the sheet's size.
TEST_F(BodenLegDlgPruef, LegendValuesAtTheirEdges)
{
    // What is typed, and what the legend must hold after OK. The heading size is expected in
    // tenths of a millimetre, width and height in millimetres.
    struct Fall {
        const char* groesse;
        const char* breite;
        const char* hoehe;
        double wgroesse, wbreite, whoehe;
    };
    // Values beyond a limit are moved to it, not refused: 4.01 gives 40, as 4 does, -0.01 gives 0,
    // and a height of 0.99 gives 1. Values inside are kept, so 0.05 gives 0.5. Width and height
    // show no upper limit up to 250 and 300.
    const Fall faelle[] = {
        {"0", "1", "1", 0.0, 1.0, 1.0},
        {"4", "1.01", "0.99", 40.0, 1.01, 1.0},
        {"4.01", "250", "300", 40.0, 250.0, 300.0},
        {"-0.01", "-250", "-1", 0.0, 1.0, 1.0},
        {"0.05", "45", "80", 0.5, 45.0, 80.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.groesse);
        oeffnen();
        dialog(kLegende, QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            // Both automatic boxes go off, or the computed width and height would hide what became
            // of the typed ones.
            setzen(d, ctl(d, QStringLiteral("automatisch"), 1), false);
            setzen(d, ctl(d, QStringLiteral("automatisch"), 2), false);
            d.typeText(groessenfeld(d), QString::fromLatin1(f.groesse));
            d.typeText(nach(d, QStringLiteral("Breite:")), QString::fromLatin1(f.breite));
            d.typeText(nach(d, QStringLiteral("Höhe:")), QString::fromLatin1(f.hoehe));
        });
        ausfuehren();
        EXPECT_NEAR(bodkonlegende->maghoeheueber, f.wgroesse, 1e-9);
        EXPECT_NEAR(bodkonlegende->lbreite, f.wbreite, 1e-9);
        EXPECT_NEAR(bodkonlegende->lhoehe, f.whoehe, 1e-9);
    }

    // The edges of the box exactly on the sheet's edges.
    const double blattb = bodkonlegende->breiteinmm, blatth = bodkonlegende->hoeheinmm;
    ASSERT_GT(blattb, 0.0);
    ASSERT_GT(blatth, 0.0);
    struct Lage {
        QString links, oben;
        double wlinks, woben;
    };
    // Both edges themselves are allowed: 0 and the full sheet size must come back unchanged.
    const Lage lagen[] = {
        {QStringLiteral("0"), QStringLiteral("0"), 0.0, 0.0},
        {QString::number(blattb, 'f', 2), QString::number(blatth, 'f', 2), blattb, blatth},
        {QStringLiteral("0.01"), QString::number(blatth - 0.01, 'f', 2), 0.01, blatth - 0.01},
    };
    for (const Lage& l : lagen) {
        SCOPED_TRACE(s(l.links));
        oeffnen();
        dialog(kLegende, QStringLiteral("&OK"), [&l](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("links: ")), l.links);
            d.typeText(nach(d, QStringLiteral("oben:")), l.oben);
        });
        ausfuehren();
        // The values are typed with two decimals, so they can be off by up to 0.005. The tolerance
        // lies just above that.
        EXPECT_NEAR(bodkonlegende->links, l.wlinks, 0.006);
        EXPECT_NEAR(bodkonlegende->oben, l.woben, 0.006);
    }
}

// ---------------------------------------------------------------------------
// The consistency dialog

// Each group's two boxes exclude each other and both may be off; the next
// opening shows what was taken; the signature height at its limit of 7 mm;
// Abbruch in the legend dialog after a pass through "&Konsistenzen" keeps
// what that pass took.
TEST_F(BodenLegDlgPruef, ConsistencyGroupsExcludeEachOtherAndComeBackAsTaken)
{
    struct Gruppe {
        const char* alle;
        const char* vorh;
    };
    // The captions come in pairs, the box for all entries and the box for those found in the
    // document. The three pairs are independent of each other.
    const Gruppe gruppen[] = {
        {"alle &Konsistenzen", "nur &vorhandene Konsistenzen"},
        {"alle &Lagerungsdichten", "nur &vorhandene Lagerungsdichten"},
        {"alle Verwitterungsstufen", "nur &vorhandene Verwitterungsstufen"},
    };
    oeffnen();
    // The button leads to the consistency dialog, and the legend dialog opens again after it. One
    // pass therefore needs three answers behind the chooser: legend, consistencies, legend.
    dialog(kLegende, QStringLiteral("&Konsistenzen"));
    dialog(kKonsistenzen, QStringLiteral("&OK"), [&gruppen](TemplateDialog& d) {
        for (const Gruppe& g : gruppen) {
            SCOPED_TRACE(g.alle);
            const int alle = ctl(d, QString::fromUtf8(g.alle)), vorh = ctl(d, QString::fromUtf8(g.vorh));
            ASSERT_TRUE(alle && vorh);
            // Brings the pair to a known state first, so that the plain clicks below have a
            // defined result whatever the defaults are.
            setzen(d, alle, true);
            EXPECT_FALSE(d.isChecked(vorh));
            d.click(vorh);
            EXPECT_TRUE(d.isChecked(vorh));
            EXPECT_FALSE(d.isChecked(alle)) << "switching one on switches the other off";
            d.click(alle);
            EXPECT_TRUE(d.isChecked(alle));
            EXPECT_FALSE(d.isChecked(vorh));
            d.click(alle);
            EXPECT_FALSE(d.isChecked(alle)) << "both may be off";
            EXPECT_FALSE(d.isChecked(vorh));
        }
        // Leave: consistencies none, densities only found ones, weathering all.
        d.click(ctl(d, QStringLiteral("nur &vorhandene Lagerungsdichten")));
        d.click(ctl(d, QStringLiteral("alle Verwitterungsstufen")));
        // 7.01 lies just above the lower limit and must be kept as typed.
        d.typeText(nach(d, QStringLiteral("Höhe Signatur [mm]:")), QStringLiteral("7.01"));
    });
    dialog(kLegende, QStringLiteral("&Abbruch"));
    ausfuehren();
    const tbodkonlegende& b = *bodkonlegende;
    EXPECT_EQ(b.mitallekon, 6);
    EXPECT_EQ(b.mitvorhkon, 6);
    EXPECT_EQ(b.mitallelag, 6);
    EXPECT_EQ(b.mitvorhlag, 5);
    EXPECT_EQ(b.mitalleverwitterung, 5);
    EXPECT_EQ(b.mitvorhverwitterung, 6);
    EXPECT_NEAR(b.konhoehe, 7.01, 1e-9);
    // The last dialog was left with Abbruch, but the values had already been taken over by the OK
    // of the inner one, so the legend counts as changed.
    EXPECT_FALSE(b.issave()) << "the pass through \"&Konsistenzen\" took values over";

    // The next opening shows them; Abbruch there takes nothing.
    oeffnen();
    dialog(kLegende, QStringLiteral("&Konsistenzen"));
    dialog(kKonsistenzen, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("alle &Konsistenzen"))));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("nur &vorhandene Konsistenzen"))));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("alle &Lagerungsdichten"))));
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("nur &vorhandene Lagerungsdichten"))));
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("alle Verwitterungsstufen"))));
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("nur &vorhandene Verwitterungsstufen"))));
        const int h = nach(d, QStringLiteral("Höhe Signatur [mm]:"));
        EXPECT_NEAR(zahl(d, h), 7.01, 1e-9) << s(d.text(h));
        // Changes that the inner Abbruch must drop. The OK in the legend dialog afterwards must
        // not bring them back.
        d.click(ctl(d, QStringLiteral("alle &Konsistenzen")));
        d.typeText(h, QStringLiteral("20"));
    });
    dialog(kLegende, QStringLiteral("&OK"));
    ausfuehren();
    EXPECT_EQ(b.mitallekon, 6) << "Abbruch in the consistency dialog took its box";
    EXPECT_NEAR(b.konhoehe, 7.01, 1e-9);

    // The signature height around its limit.
    struct Fall {
        const char* text;
        double wert;
    };
    // 6.99, -3 and 0 are all raised to the minimum of 7, while 99.5 passes unchanged.
    for (const Fall& f : {Fall{"7", 7.0}, Fall{"6.99", 7.0}, Fall{"-3", 7.0}, Fall{"0", 7.0}, Fall{"99.5", 99.5}}) {
        SCOPED_TRACE(f.text);
        oeffnen();
        dialog(kLegende, QStringLiteral("&Konsistenzen"));
        dialog(kKonsistenzen, QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Höhe Signatur [mm]:")), QString::fromLatin1(f.text));
        });
        dialog(kLegende, QStringLiteral("&OK"));
        ausfuehren();
        EXPECT_NEAR(b.konhoehe, f.wert, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// The soil-type dialog

// With "&vorhandene Bodenarten nehmen" off the main and secondary soil boxes
// and the sort box are closed and not taken over, even when they were
// clicked before the box went off; the next opening shows the state with
// the own-definition button open.
TEST_F(BodenLegDlgPruef, SoilTypeBoxesOfTheProfilesAreNotTakenWithAnOwnList)
{
    tbodkonlegende& b = *bodkonlegende;
    // The test needs the box on at the start, since its first click is meant to switch it off.
    ASSERT_EQ(b.vorhandenenehmen, 5);
    // The stored values are copied before the dialog. bodenaufsteigend is reached through a
    // pointer, so its value has to be read out here and not just the pointer kept.
    const quint8 haupt = b.mitvorhhptbod, neben = b.mitvorhnebbod;
    const int sortiert = *b.bodenaufsteigend;
    oeffnen();
    dialog(kLegende, QStringLiteral("&Bodenarten"));
    dialog(kBodenarten, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int vorh = ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen"));
        const int hpt = ctl(d, QStringLiteral("&Hauptbodenarten")), neb = ctl(d, QStringLiteral("&Nebenbodenarten"));
        const int sort = ctl(d, QStringLiteral("Böden au&fsteigend sortieren"));
        ASSERT_TRUE(vorh && hpt && neb && sort);
        // These three clicks turn the boxes away from the stored values while they are still open.
        // If OK took them over in spite of the last click, the comparisons below would fail.
        d.click(hpt);
        d.click(neb);
        d.click(sort);
        d.click(vorh);
        EXPECT_FALSE(d.isChecked(vorh));
        EXPECT_FALSE(d.isEnabled(hpt));
        EXPECT_FALSE(d.isEnabled(neb));
        EXPECT_FALSE(d.isEnabled(sort));
        // A click on a closed box changes nothing.
        const bool h = d.isChecked(hpt);
        d.click(hpt);
        EXPECT_EQ(d.isChecked(hpt), h);
    });
    dialog(kLegende, QStringLiteral("&OK"));
    ausfuehren();
    EXPECT_EQ(b.vorhandenenehmen, 6);
    EXPECT_EQ(b.mitvorhhptbod, haupt) << "main soils taken over with the own list chosen";
    EXPECT_EQ(b.mitvorhnebbod, neben) << "secondary soils taken over with the own list chosen";
    EXPECT_EQ(*b.bodenaufsteigend, sortiert) << "sort switch taken over with the own list chosen";

    oeffnen();
    dialog(kLegende, QStringLiteral("&Bodenarten"));
    dialog(kBodenarten, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen"))));
        // This button works the other way round from the boxes: it is open just while the
        // profiles' soils are not used.
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Bodenarten selbst definieren"))));
        EXPECT_FALSE(d.isEnabled(ctl(d, QStringLiteral("&Hauptbodenarten")))) << "closed at the opening";
        EXPECT_FALSE(d.isEnabled(ctl(d, QStringLiteral("&Nebenbodenarten"))));
        EXPECT_FALSE(d.isEnabled(ctl(d, QStringLiteral("Böden au&fsteigend sortieren"))));
        // Back on: they open again and the own-definition button closes.
        d.click(ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen")));
        EXPECT_TRUE(d.isEnabled(ctl(d, QStringLiteral("&Hauptbodenarten"))));
        EXPECT_TRUE(d.isEnabled(ctl(d, QStringLiteral("Böden au&fsteigend sortieren"))));
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Bodenarten selbst definieren"))));
    });
    dialog(kLegende, QStringLiteral("&Abbruch"));
    ausfuehren();
    EXPECT_EQ(b.vorhandenenehmen, 6) << "Abbruch took the box";

    // With the profiles' soils again, the boxes are taken.
    oeffnen();
    dialog(kLegende, QStringLiteral("&Bodenarten"));
    dialog(kBodenarten, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // The box was stored as off, so this click switches it on and opens the others. Their
        // clicks count now and turn the stored values around, which is why the checks below ask
        // for a difference.
        d.click(ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen")));
        d.click(ctl(d, QStringLiteral("&Hauptbodenarten")));
        d.click(ctl(d, QStringLiteral("Böden au&fsteigend sortieren")));
    });
    dialog(kLegende, QStringLiteral("&OK"));
    ausfuehren();
    EXPECT_EQ(b.vorhandenenehmen, 5);
    EXPECT_NE(b.mitvorhhptbod, haupt);
    EXPECT_NE(*b.bodenaufsteigend, sortiert);
}

// Rows, column width and column height at and around their limits.
TEST_F(BodenLegDlgPruef, SoilColumnFormAtItsLimits)
{
    struct Fall {
        const char* zeilen;
        const char* breite;
        const char* hoehe;
        int wzeilen;
        double wbreite, whoehe;
    };
    // Too small values rise to the limits of 1 row, 1 mm width and 7 mm height: "-4" gives 1, "-2"
    // gives 1.0 and "6.99" gives 7.0. The last row lies inside all three limits, because its
    // values are looked for again after the loop.
    const Fall faelle[] = {
        {"1", "1", "7", 1, 1.0, 7.0},
        {"-4", "1.01", "7.01", 1, 1.01, 7.01},
        {"99", "-2", "6.99", 99, 1.0, 7.0},
        {"12", "25.5", "30", 12, 25.5, 30.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeilen);
        oeffnen();
        dialog(kLegende, QStringLiteral("&Bodenarten"));
        dialog(kBodenarten, QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            d.typeText(nach(d, QStringLiteral("Anzahl Säulen übereinander:")), QString::fromLatin1(f.zeilen));
            d.typeText(nach(d, QStringLiteral("Säulenbreite [mm]:")), QString::fromLatin1(f.breite));
            d.typeText(nach(d, QStringLiteral("Säulenhöhe [mm]:")), QString::fromLatin1(f.hoehe));
        });
        dialog(kLegende, QStringLiteral("&OK"));
        ausfuehren();
        EXPECT_EQ(bodkonlegende->anzsaeulen, f.wzeilen);
        EXPECT_NEAR(bodkonlegende->saubreite, f.wbreite, 1e-9);
        EXPECT_NEAR(bodkonlegende->sauhoehe, f.whoehe, 1e-9);
    }
    // The last values are what the dialog shows next time.
    oeffnen();
    dialog(kLegende, QStringLiteral("&Bodenarten"));
    dialog(kBodenarten, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Anzahl Säulen übereinander:"))).trimmed(), QStringLiteral("12"));
        EXPECT_NEAR(zahl(d, nach(d, QStringLiteral("Säulenbreite [mm]:"))), 25.5, 1e-9);
        EXPECT_NEAR(zahl(d, nach(d, QStringLiteral("Säulenhöhe [mm]:"))), 30.0, 1e-9);
    });
    dialog(kLegende, QStringLiteral("&Abbruch"));
    ausfuehren();
}

// "&Bodenarten selbst definieren" takes the dialog's values, shows the form
// with the stored list, and opens the soil-type dialog again with the values
// it took; Abbruch there keeps them.
TEST_F(BodenLegDlgPruef, OwnDefinitionTakesTheValuesAndOpensTheDialogAgain)
{
    // Texts and codes are two parallel lists: the entry at one position of the first belongs to
    // the same position of the second, so both must have the same length.
    Bodenlegende->aktliststr = {QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")};
    Bodenlegende->aktlistcode = {QStringLiteral("40"), QStringLiteral("30")};
    QStringList imformular;
    oeffnen();
    dialog(kLegende, QStringLiteral("&Bodenarten"));
    dialog(kBodenarten, QStringLiteral("&Bodenarten selbst definieren"), [](TemplateDialog& d) {
        // This click has to come first in the answer, because the button that ends it is closed
        // while the profiles' soils are used.
        d.click(ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen")));
        d.typeText(nach(d, QStringLiteral("Anzahl Säulen übereinander:")), QStringLiteral("3"));
        d.click(ctl(d, QStringLiteral("&Kurztext")));
    });
    // The form is answered through its control ids instead of captions. It opens between the two
    // passes of the soil-type dialog, so its answer is queued between theirs.
    platform::queueResponder([&imformular](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        EXPECT_EQ(lesbar(d.title()), lesbar(QStringLiteral("Bodenlegende definieren")));
        for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
            imformular << d.itemText(idBlLegendenwerte, i);
        d.click(idBlAbbruch);
        return 0;
    });
    // The soil-type dialog comes back after the form. It must show the 3 rows and the short text
    // from the first pass, although that pass wasn't ended with OK.
    dialog(kBodenarten, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen"))));
        EXPECT_TRUE(d.isChecked(ctl(d, QStringLiteral("&Kurztext"))));
        EXPECT_EQ(d.text(nach(d, QStringLiteral("Anzahl Säulen übereinander:"))).trimmed(), QStringLiteral("3"));
        // A further change in the second pass. The row count must stay at 3 after Abbruch, not
        // become 9 and not return to the value from before the first pass.
        d.typeText(nach(d, QStringLiteral("Anzahl Säulen übereinander:")), QStringLiteral("9"));
    });
    dialog(kLegende, QStringLiteral("&Abbruch"));
    ausfuehren();
    EXPECT_EQ(imformular, (QStringList{QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")}));
    EXPECT_EQ(bodkonlegende->vorhandenenehmen, 6);
    EXPECT_EQ(bodkonlegende->mitkurztext, 5);
    EXPECT_EQ(bodkonlegende->anzsaeulen, 3) << "the second pass's Abbruch took nothing";
    EXPECT_EQ(Bodenlegende->aktliststr.size(), 2);
}

// ---------------------------------------------------------------------------
// The soil-type form

// A legend file loaded, then "&Abbruch": the stored legend stays and the
// next opening shows it again. "Alles &Löschen" confirmed empties the list
// only until "&Abbruch". A catalogue entry taken twice is listed once.
TEST_F(BodenLegDlgPruef, FormChangesReachTheStoredListOnlyWithOk)
{
    const QStringList zwei{QStringLiteral("G (Kies)"), QStringLiteral("S (Sand)")};
    Bodenlegende->aktliststr = zwei;
    Bodenlegende->aktlistcode = {QStringLiteral("40"), QStringLiteral("30")};
    const QString datei = ordner + QStringLiteral("eine.boa");
    {
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A legend file holds its identification, the number of entries, and then a text line and
        // a code line for each entry.
        f.write("QUORBodenartlegende\r\n1\r\nT (Ton)\r\n10\r\n");
    }
    // Reads the entries of the form's list as the user sees them at that moment, which may differ
    // from the stored list.
    auto liste = [](TemplateDialog& d) {
        QStringList l;
        for (int i = 0; i < d.itemCount(idBlLegendenwerte); ++i)
            l << d.itemText(idBlLegendenwerte, i);
        return l;
    };
    QStringList geladen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        // The file dialog opens inside this click, while the form is still open. Its answer is
        // therefore queued after the form's: the order follows the opening of the windows, not
        // their closing.
        d.click(idBlLaden);
        geladen = liste(d);
        d.click(idBlAbbruch);
        return 0;
    });
    antwort::dateiwaehlen(datei);
    // Shows the form directly, without the chooser and the dialogs in front of it.
    Bodenlegende->zeigen();
    platform::clearResponders();
    EXPECT_EQ(geladen, QStringList{QStringLiteral("T (Ton)")});
    EXPECT_EQ(Bodenlegende->aktliststr, zwei) << "a loaded file became the stored list without OK";

    QStringList wieder, nachloeschen;
    QString frage;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        wieder = liste(d);
        // The question is asked during this click and answered by the next responder. The list can
        // be read right after it, when the answer has already taken effect.
        d.click(idBlLoeschen);
        nachloeschen = liste(d);
        d.click(idBlAbbruch);
        return 0;
    });
    platform::queueResponder([&frage](platform::ModalRequest& r) {
        frage = r.text;
        return 1; // OK
    });
    Bodenlegende->zeigen();
    platform::clearResponders();
    EXPECT_EQ(wieder, zwei) << "the next opening shows the stored list";
    EXPECT_TRUE(frage.contains(QStringLiteral("Alles löschen ?"))) << s(frage);
    EXPECT_TRUE(nachloeschen.isEmpty());
    EXPECT_EQ(Bodenlegende->aktliststr, zwei);

    // A catalogue entry double-clicked twice: listed once; OK stores it.
    int katalog = 0;
    QStringList nachzweimal;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        // The number of catalogue entries is kept so that an empty catalogue is reported as such
        // below and doesn't fail the checks on the list.
        katalog = d.itemCount(idBlPetroh);
        if (katalog > 0) {
            d.selectItem(idBlPetroh, 0);
            d.doubleClickItem(idBlPetroh, 0);
            d.selectItem(idBlPetroh, 0);
            d.doubleClickItem(idBlPetroh, 0);
        }
        nachzweimal = liste(d);
        d.click(idBlOK);
        return 0;
    });
    Bodenlegende->zeigen();
    platform::clearResponders();
    EXPECT_GT(katalog, 0) << "the catalogue offered no main soils";
    if (katalog > 0) {
        // Two stored entries and one new one. A fourth would be the second double click.
        EXPECT_EQ(nachzweimal.size(), 3) << s(nachzweimal.join(QLatin1Char('|')));
        EXPECT_EQ(Bodenlegende->aktliststr.size(), 3);
        EXPECT_EQ(Bodenlegende->aktlistcode.size(), 3);
        // getaktlistcode counts from 1, so 3 is the entry just added. A 0 would mean that text and
        // code had come apart.
        EXPECT_NE(Bodenlegende->getaktlistcode(3), 0) << "the entry's catalogue code came with it";
    }
}

// ---------------------------------------------------------------------------
// Through the document and onto the sheet

// Values at their edges set through the dialogs travel through the
// document; the sheet is then drawn to its end, and the automatic height
// follows the rows of the user's list.
TEST_F(BodenLegDlgPruef, EdgeValuesTravelAndTheSheetIsDrawn)
{
    Wache wache(60);
    QStringList texte, codes;
    // Each code equals its row number, so a single code read back later shows that the order was
    // kept.
    for (int i = 1; i <= 30; ++i) {
        texte << QStringLiteral("B%1 (Boden %1)").arg(i);
        codes << QString::number(i);
    }
    Bodenlegende->aktliststr = texte;
    Bodenlegende->aktlistcode = codes;
    keindokument = false;

    wache.schritt(QStringLiteral("dialogs"));
    oeffnen();
    // These values are typed before leaving through "&Bodenarten". They are taken over at that
    // button, and the legend dialog queued last only confirms them.
    dialog(kLegende, QStringLiteral("&Bodenarten"), [](TemplateDialog& d) {
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("Bodenarten öäüß"));
        d.typeText(groessenfeld(d), QStringLiteral("0"));
        // Only the width is set by hand. The height stays automatic, because it is computed from
        // the list further down.
        setzen(d, ctl(d, QStringLiteral("automatisch"), 1), false);
        d.typeText(nach(d, QStringLiteral("Breite:")), QStringLiteral("1"));
        // Far beyond the sheet. The position is later found at breiteinmm, the sheet's right edge.
        d.typeText(nach(d, QStringLiteral("links: ")), QStringLiteral("99999"));
    });
    dialog(kBodenarten, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen")));
        d.typeText(nach(d, QStringLiteral("Anzahl Säulen übereinander:")), QStringLiteral("99"));
        d.typeText(nach(d, QStringLiteral("Säulenbreite [mm]:")), QStringLiteral("1"));
        d.typeText(nach(d, QStringLiteral("Säulenhöhe [mm]:")), QStringLiteral("7"));
    });
    dialog(kLegende, QStringLiteral("&OK"));
    ausfuehren();
    tbodkonlegende& b = *bodkonlegende;
    ASSERT_EQ(b.vorhandenenehmen, 6);
    ASSERT_EQ(b.anzsaeulen, 99);
    ASSERT_DOUBLE_EQ(b.maghoeheueber, 0.0);

    wache.schritt(QStringLiteral("paint with edge values"));
    // The sizes are checked after this call and not before, since the height has to have been
    // worked out for the new list by then.
    const QByteArray dok = dokumentstand();
    EXPECT_EQ(b.hoeheauto, 5);
    // 30 · 7 · 1.3 = 273, and 15 more gives 288. With 99 rows allowed all thirty soils stand in
    // one column.
    EXPECT_NEAR(b.lhoehe, 30 * 7 * 1.3 + 15, 1e-6) << "the automatic height follows 30 rows of 7 mm";
    EXPECT_DOUBLE_EQ(b.lbreite, 1.0) << "a width set by hand stays";
    EXPECT_DOUBLE_EQ(b.links, b.breiteinmm);

    wache.schritt(QStringLiteral("read back"));
    // The values checked below are first replaced by others and the list is reset. What is found
    // after reading then comes from the document and not from the memory of the dialogs.
    b.ueberschrift = QStringLiteral("weg");
    b.maghoeheueber = 35;
    b.anzsaeulen = 7;
    b.saubreite = 10;
    b.vorhandenenehmen = 5;
    b.lbreite = 45;
    b.breiteauto = 5;
    b.links = 30;
    Bodenlegende->standard();
    const auto ergebnis = dokumentauslesen(dok, ordner + QStringLiteral("rand.kzq"), false);
    ASSERT_EQ(ergebnis.ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(b.ueberschrift.trimmed(), QStringLiteral("Bodenarten öäüß"));
    EXPECT_DOUBLE_EQ(b.maghoeheueber, 0.0);
    EXPECT_EQ(b.anzsaeulen, 99);
    EXPECT_DOUBLE_EQ(b.saubreite, 1.0);
    EXPECT_DOUBLE_EQ(b.sauhoehe, 7.0);
    EXPECT_EQ(b.vorhandenenehmen, 6);
    EXPECT_EQ(b.breiteauto, 6);
    EXPECT_DOUBLE_EQ(b.lbreite, 1.0);
    EXPECT_NEAR(b.links, b.breiteinmm, 1e-9);
    EXPECT_EQ(Bodenlegende->aktliststr, texte);
    // Row 30 has code 30, so the codes came back complete and in their order.
    EXPECT_EQ(Bodenlegende->getaktlistcode(30), 30);
    // Reading the document is not a change by the user, so the legend must count as saved.
    EXPECT_TRUE(b.issave());

    wache.schritt(QStringLiteral("paint after reading"));
    EXPECT_TRUE(gleich(dokumentstand(), dok)) << "written again after reading, the same document";

    // One row per column: thirty columns side by side, drawn to the end.
    wache.schritt(QStringLiteral("paint with one row per column"));
    oeffnen();
    dialog(kLegende, QStringLiteral("&Bodenarten"));
    dialog(kBodenarten, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // One row per column instead of 99 spreads the thirty soils over thirty columns.
        d.typeText(nach(d, QStringLiteral("Anzahl Säulen übereinander:")), QStringLiteral("1"));
    });
    dialog(kLegende, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // The width was fixed at 1 mm by the first pass. It must be automatic again, or it
        // couldn't follow the columns.
        setzen(d, ctl(d, QStringLiteral("automatisch"), 1), true);
    });
    ausfuehren();
    // The result is not needed here. The call is made for its effect, after which height and width
    // fit the new form.
    dokumentstand();
    // 11 · 7 + 15 = 92, against 7 · 1.3 + 15 = 24.1 for a single soil row. The higher of the two
    // parts sets the height of the box.
    EXPECT_NEAR(b.lhoehe, 11 * 7.0 + 15, 1e-6) << "eleven consistencies are higher than one soil row";
    // A lower bound and not an exact width: the box must be wider than 45 mm.
    EXPECT_GT(b.lbreite, 30.0 * 1.5) << "thirty columns side by side";
}

// ---------------------------------------------------------------------------
// The ram-sounding legend's box dialog

// "&Werte" opens the class dialog also with the legend hidden; that pass
// takes the box dialog's switch over, the class dialog's values stay after
// Abbruch in the box dialog, and the status bar is cleared at the end. The
// sizes at their limits of 1 and 5 mm come back at the next opening.
TEST_F(BodenLegDlgPruef, RamBoxDialogValuesPassAndSizesAtTheirLimits)
{
    // The test depends on the legend being hidden at the start. The checks on closed buttons and
    // on the heading that isn't taken need that state.
    ASSERT_EQ(lrslegende->mitlegende, 6);
    // The value is copied, since the same pointer is read again after the dialogs.
    const int farbig = *lrslegende->lrsfarbig;
    oeffnen(QStringLiteral("&Rammsondierungen"));
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Werte"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("DPL-Legende &darstellen"))));
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Hintergrund"))));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Werte"))));
        // Typed while the legend is hidden. The pass through "&Werte" takes the switch, but this
        // heading must not reach the legend.
        d.typeText(nach(d, QStringLiteral("Überschrift:")), QStringLiteral("nicht genommen"));
    });
    dialog(QStringLiteral("Farbe Rammsondierung"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("Rammsondierung &farbig")));
        // The edits of the class dialog are picked by their order, not by a caption. The first
        // holds the bound of class 1, which is read back as lrsbis1.
        std::vector<int> edits;
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::Edit)
                edits.push_back(id);
        ASSERT_GE(edits.size(), 3u);
        d.typeText(edits[0], QStringLiteral("2"));
    });
    bool genannt = false;
    dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"), [&genannt](TemplateDialog& d) {
        for (int i = 0; i < 4; ++i)
            genannt = genannt || hhauptfenster->statusText(i) == QStringLiteral("Legende Rammsondierungen");
        // Switches the legend on in the second pass. Abbruch must leave it hidden, while the class
        // values taken in between remain.
        d.click(ctl(d, QStringLiteral("DPL-Legende &darstellen")));
    });
    ausfuehren();
    EXPECT_TRUE(genannt) << "the status bar named the legend while its dialog was open";
    // The text must be gone from all four fields of the status bar once the command has ended.
    for (int i = 0; i < 4; ++i)
        EXPECT_NE(hhauptfenster->statusText(i), QStringLiteral("Legende Rammsondierungen")) << i;
    EXPECT_EQ(lrslegende->mitlegende, 6) << "Abbruch of the second pass took the switch";
    EXPECT_NE(lrslegende->ueberschrift, QStringLiteral("nicht genommen"));
    EXPECT_NE(*lrslegende->lrsfarbig, farbig);
    EXPECT_EQ(lrslegende->lrsfarbe[1].lrsbis1, 2);
    EXPECT_FALSE(lrslegende->issave()) << "the pass through \"&Werte\" took the box over";
    EXPECT_FALSE(datengesichert);

    // The sizes at their limits.
    struct Fall {
        const char* ueber;
        const char* rest;
        double wueber, wrest;
    };
    // The sizes are typed in millimetres and kept as tenths. 0.99 rises to the limit of 1 and
    // gives 10, 5.01 falls to 5 and gives 50, and 1.01 and 4.99 lie just inside and give 10.1 and
    // 49.9.
    const Fall faelle[] = {{"1", "5", 10.0, 50.0}, {"5", "1", 50.0, 10.0}, {"0.99", "5.01", 10.0, 50.0},
                           {"1.01", "4.99", 10.1, 49.9}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.ueber);
        oeffnen(QStringLiteral("&Rammsondierungen"));
        dialog(QStringLiteral("Legende DPL"), QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            // The legend has to be shown for its sizes to be taken. It stays on after the first
            // case, so a plain click would switch it off again in the second.
            setzen(d, ctl(d, QStringLiteral("DPL-Legende &darstellen")), true);
            d.typeText(nach(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QString::fromLatin1(f.ueber));
            d.typeText(nach(d, QStringLiteral("Schriftgröße Rest [mm]:")), QString::fromLatin1(f.rest));
        });
        ausfuehren();
        EXPECT_NEAR(lrslegende->maghoeheueber, f.wueber, 1e-9);
        EXPECT_NEAR(lrslegende->maghoeherest, f.wrest, 1e-9);
        // Each case is opened once more. The edits must show the limited value converted back to
        // millimetres, so after 0.99 the dialog shows 1.
        oeffnen(QStringLiteral("&Rammsondierungen"));
        dialog(QStringLiteral("Legende DPL"), QStringLiteral("&Abbruch"), [&f](TemplateDialog& d) {
            EXPECT_NEAR(zahl(d, nach(d, QStringLiteral("Schriftgröße Überschrift [mm]:"))), f.wueber / 10, 1e-9);
            EXPECT_NEAR(zahl(d, nach(d, QStringLiteral("Schriftgröße Rest [mm]:"))), f.wrest / 10, 1e-9);
        });
        ausfuehren();
    }
}

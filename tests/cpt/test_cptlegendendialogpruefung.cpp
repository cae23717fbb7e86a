// The qc and Rf legends of the CPTs as the user edits them: the legend
// chooser (2002) leads to the legend dialog "Drucksondierung", its "Werte"
// button to the class dialog of the legend's kind. Which fields each box
// and radio button enables, what the fields make of values at their edges,
// that cancel keeps the legend as it was, that OK is one undo step, that
// the values come back from a saved document, and what the sheet then draws.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QFile>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using namespace cpttest;
using Zeilen = std::array<rcptklasse, kCptKlassen + 1>;

// These texts serve as search keys: dialog titles, button texts and control labels are matched
// against them, ampersands and umlauts included. When the program rewords a label, the constant
// must change with it, or the lookup finds nothing and the test fails on a missing control.
const QString kChooser = QStringLiteral("Legenden");
const QString kQcWahl = QStringLiteral("Drucksondierungen (Spitzenwider)");
const QString kRfWahl = QStringLiteral("Drucksondierungen (Reibungsverh.)");
const QString kLegende = QStringLiteral("Drucksondierung");
const QString kQcKlassen = QStringLiteral("Spitzenwiderstand qc einstellen");
const QString kRfKlassen = QStringLiteral("Reibungsverhältnis einstellen");
const QString kQcZeigen = QStringLiteral("Spitzenwiderstand qc-Legende &darstellen");
const QString kRfZeigen = QStringLiteral("Rf-Legende &darstellen");
const QString kKonsistenz = QStringLiteral("Konsistenz-Werte verwenden");
const QString kPolygon = QStringLiteral("Polygon für Lagerungsdichte verwenden");
const QString kGrenz = QStringLiteral("Grenzreibungsverhältnis Rf(g) verwenden");
const QString kGrenzText = QStringLiteral("\"Grenzreibungsverhältnis\" = Rf(g) =");
const QString kErlaeut = QStringLiteral("Lagerungsdichte und Konsistenz in Legende eintragen");
const QString kQcWerte = QStringLiteral("qc-Werte eintragen");
// The longest class texts of the qc and the Rf class dialog.
const QString kVierzig = QStringLiteral("dicht gelagerter Kies, sandig, steinig ü");
// An umlaut and the sharp s count as one QChar each, so this is 28 characters long. The document
// round trip types it into a class text and looks the row up by the whole string, so a text cut
// short by even one character is not found.
const QString kAchtundzwanzig = QStringLiteral("Sand, schluffig, kiesig Ää ß");

/// The row of a legend whose first text is `text` (0 when none).
int zeilevon(const tcptlegende& l, const QString& text)
{
    // Rows count from 1, which leaves 0 free as the answer for "not found"; row 0 of the table is
    // not looked at. When two rows carry the same text the lower one wins. Callers look rows up by
    // text because the class dialogs sort them, so a row's index can change with its bound.
    for (int i = 1; i <= kCptKlassen; ++i)
        if (l.cptfarbe[size_t(i)].cpttxtleg1 == text)
            return i;
    return 0;
}

/// The part of the status bar that holds `text`; -1 when none does.
int statusteil(const QString& text)
{
    // Looks at parts 0 to 7 and takes the first that contains the text. A partial match is enough,
    // so the part may show more than the name of the legend.
    for (int i = 0; i < 8; ++i)
        if (hhauptfenster->statusText(i).contains(text))
            return i;
    return -1;
}

/// Everything of a legend the dialogs edit, to compare before and after.
struct Stand {
    // The options are stored as 5 for on and 6 for off, not as 1 and 0. The order of the members
    // matters, since stand() fills them by position: two neighbouring quint8 members swapped here
    // would still compile and silently compare the wrong things.
    quint8 mitlegende, cptfarbig, konsistenz, polygon, erlaeut, qcwerte, bauto, hauto, ro, gr, bl;
    double grenz, links, oben, breite, hoehe, kopf, rest;
    QString ueberschrift;
    Zeilen zeilen;
    // The comparison is member by member and exact, for the doubles too, and it takes in the whole
    // row table with its colours and row 0. A test that expects one change therefore copies the
    // earlier state, edits that member and compares the rest along with it.
    bool operator==(const Stand&) const = default;
};
// Takes a copy by value, so later edits of the legend do not reach a state taken earlier. A new
// field that the dialogs edit has to be added to the struct, here in the same position, and to
// zeigen() if a failure is to show it.
Stand stand(const tcptlegende& l)
{
    return {l.mitlegende,      l.cptfarbig, l.konsistenzverwenden, l.polygonverwenden, l.erlaeuterung_rf,
            l.qc_werte_eintragen, l.breiteautomatisch, l.hoeheautomatisch, l.ro, l.gr, l.bl, l.grenzreibverh,
            l.links,            l.oben,      l.lbreite, l.lhoehe, l.maghoeheueber, l.maghoeherest,
            l.ueberschrift,     l.cptfarbe};
}
// Text for failure messages. It leaves out the row colours and row 0, and std::to_string writes
// doubles with six decimals. When two printed states look the same although the comparison failed,
// the difference lies in one of these.
std::string zeigen(const Stand& a)
{
    std::string t = "mit " + std::to_string(a.mitlegende) + " farbig " + std::to_string(a.cptfarbig) + " kons " +
                    std::to_string(a.konsistenz) + " poly " + std::to_string(a.polygon) + " erl " +
                    std::to_string(a.erlaeut) + " qcw " + std::to_string(a.qcwerte) + " grenz " +
                    std::to_string(a.grenz) + " box " + std::to_string(a.links) + "/" + std::to_string(a.oben) +
                    "/" + std::to_string(a.breite) + "/" + std::to_string(a.hoehe) + " auto " +
                    std::to_string(a.bauto) + std::to_string(a.hauto) + " gr " + std::to_string(a.kopf) + "/" +
                    std::to_string(a.rest) + " \"" + s(a.ueberschrift) + "\" bg " + std::to_string(a.ro) + "," +
                    std::to_string(a.gr) + "," + std::to_string(a.bl) + " rows";
    for (int i = 1; i <= kCptKlassen; ++i) {
        // Only rows 1 to kCptKlassen are printed, in the order bound, text, bound, text, so the
        // first and the second column of a row stand side by side.
        const rcptklasse& k = a.zeilen[size_t(i)];
        t += " [" + std::to_string(k.cptbis1) + " " + s(k.cpttxtleg1) + " " + std::to_string(k.cptbis2) + " " +
             s(k.cpttxtleg2) + "]";
    }
    return t;
}

/// Answers the next colour dialog with `rgb`, recording the colour it
/// showed at its start.
void farbwahl(quint32 rgb, quint32* start = nullptr, QString* kopf = nullptr)
{
    // The responder runs when the dialog opens, not when farbwahl() is called. It holds the two
    // pointers as they are, so the caller's variables must still exist when befehl() runs the
    // queue.
    platform::queueResponder([rgb, start, kopf](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        // The kind is checked before the cast, because r.object carries no type of its own:
        // casting the request of another dialog would read foreign memory. Returning 0 leaves such
        // a dialog without a new colour, and the EXPECT above has already recorded the mismatch.
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        // The colour shown has to be read before q.rgb is overwritten below, otherwise the caller
        // would get back its own new colour.
        if (start)
            *start = q.rgb;
        if (kopf)
            *kopf = q.caption + QLatin1Char('|') + r.title;
        q.rgb = rgb;
        return 1;
    });
}

// Tests here work in two phases. First the answers are queued in the order in which the dialogs
// will open, then befehl() runs the command and the queue is used up. An answer queued in the
// wrong place meets the wrong dialog, so the order of the calls in a test is the order of the
// user's steps.
class CptLegDlgPruef : public CptFall
{
  protected:
    /// Opens the legend dialog of the qc (true) or the Rf legend.
    void legende(bool qc, const QString& knopf, std::function<void(TemplateDialog&)> tun = {})
    {
        // Queues two answers, the chooser's button and then the legend dialog's, and runs nothing
        // yet. The function passed in acts on the open dialog just before `knopf` ends it, so its
        // checks see the fields as the user would.
        a.dialog(kChooser, qc ? kQcWahl : kRfWahl);
        a.dialog(kLegende, knopf, std::move(tun));
    }
    /// Runs the legend chooser with the queued answers.
    void befehl()
    {
        befehlausfuehren(2002);
        // An answer left over means that an expected dialog did not open. The leftovers are
        // cleared afterwards so that they do not answer the dialogs of the next case in the same
        // test.
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
    }
    /// The qc legend dialog shown (ticked) with "Werte", the class dialog
    /// with `tun` and `knopf`, then the legend dialog ended by `danach`.
    void klassen(std::function<void(TemplateDialog&)> tun, const QString& knopf = QStringLiteral("&OK"),
                 const QString& danach = QStringLiteral("&OK"), bool qc = true)
    {
        // Four answers in a row: the chooser, the legend dialog left by "Werte", the class dialog,
        // and the legend dialog once more, because it returns after the class dialog. The show box
        // is ticked first since "Werte" is disabled while the legend is hidden. A legend changed
        // through this helper therefore ends with mitlegende 5 when `danach` is OK.
        legende(qc, QStringLiteral("&Werte"), [qc](TemplateDialog& d) { ankreuzen(d, qc ? kQcZeigen : kRfZeigen, true); });
        a.dialog(qc ? kQcKlassen : kRfKlassen, knopf, std::move(tun));
        a.dialog(kLegende, danach);
        befehl();
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The legend dialog

// Every field but the two end buttons follows the show box; the width and
// height fields follow their show box and their "automatisch" box at once.
// While the dialog is open the status bar names the legend; afterwards
// the part is empty again. Both legends share the dialog.
TEST_F(CptLegDlgPruef, LegendDialogFieldsFollowTheShowBoxAndTheAutomaticBoxes)
{
    struct Fall {
        bool qc;
        QString zeigen, status;
    } faelle[] = {{true, kQcZeigen, QStringLiteral("Spitzenwiderstand qc-Legende")},
                  {false, kRfZeigen, QStringLiteral("Rf-Legende")}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.qc ? "qc legend" : "Rf legend");
        // Both legends are handled through the base type, so one loop body covers them; the table
        // supplies what differs, the label of the show box and the status text.
        tcptlegende& l = f.qc ? *cptlegende : *rflegende;
        const Stand vorher = stand(l);
        // Starts at -2 so that a failure tells two cases apart: -2 means the function never ran in
        // the dialog, -1 that it ran but no part of the status bar held the text.
        int teil = -2;
        legende(f.qc, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            teil = statusteil(f.status);
            const int zeigen = nter(d, f.zeigen);
            const int breite = feld(d, QStringLiteral("Breite:")), hoehe = feld(d, QStringLiteral("Höhe:"));
            const int bauto = nter(d, QStringLiteral("automatisch"), 1), hauto = nter(d, QStringLiteral("automatisch"), 2);
            // An id of 0 stands for a control that was not found. The ASSERT leaves the lambda,
            // not the test, so the dialog is still ended by its button and the checks after
            // befehl() still run.
            ASSERT_TRUE(zeigen && breite && hoehe && bauto && hauto);
            ASSERT_GT(bauto, breite) << "the width's box follows the width";
            EXPECT_FALSE(d.isChecked(zeigen));
            EXPECT_TRUE(d.isChecked(bauto));
            EXPECT_TRUE(d.isChecked(hauto));
            // Hidden legend: only the two end buttons work.
            for (int id : d.ids()) {
                // Group boxes, plain texts and anchors take no input and are left out, as is the
                // show box itself, which has to stay usable to bring the fields back. Whatever
                // else the dialog holds is checked, so a control added later is covered without a
                // change here.
                if (d.type(id) == DialogControlType::GroupBox || d.type(id) == DialogControlType::Text ||
                    d.type(id) == DialogControlType::Anchor ||
                    id == zeigen)
                    continue;
                const QString t = lesbar(d.text(id));
                const bool ende = t == QStringLiteral("Abbruch") || t == QStringLiteral("OK");
                EXPECT_EQ(d.isEnabled(id), ende) << s(d.text(id)) << " (" << id << ")";
            }
            // From here the clicks change one box at a time. A width or height field should be
            // enabled exactly when the legend is shown and its own "automatisch" box is unticked;
            // the steps take that condition apart and then put it together again.
            d.click(zeigen);
            EXPECT_TRUE(d.isEnabled(feld(d, QStringLiteral("links:"))));
            EXPECT_TRUE(d.isEnabled(feld(d, QStringLiteral("oben:"))));
            EXPECT_TRUE(d.isEnabled(feld(d, QStringLiteral("Überschrift:"))));
            EXPECT_TRUE(d.isEnabled(feld(d, QStringLiteral("Schriftgröße Überschrift [mm]:"))));
            EXPECT_TRUE(d.isEnabled(feld(d, QStringLiteral("Schriftgröße Rest [mm]:"))));
            EXPECT_TRUE(d.isEnabled(nter(d, QStringLiteral("&Hintergrund"))));
            EXPECT_TRUE(d.isEnabled(nter(d, QStringLiteral("&Werte"))));
            EXPECT_TRUE(d.isEnabled(bauto));
            EXPECT_TRUE(d.isEnabled(hauto));
            EXPECT_FALSE(d.isEnabled(breite)) << "automatic width";
            EXPECT_FALSE(d.isEnabled(hoehe)) << "automatic height";
            d.click(bauto);
            EXPECT_TRUE(d.isEnabled(breite));
            EXPECT_FALSE(d.isEnabled(hoehe)) << "the height keeps its own box";
            d.click(hauto);
            EXPECT_TRUE(d.isEnabled(hoehe));
            // Hiding again disables both, though their boxes are unticked.
            d.click(zeigen);
            EXPECT_FALSE(d.isEnabled(breite));
            EXPECT_FALSE(d.isEnabled(hoehe));
            EXPECT_FALSE(d.isEnabled(bauto));
            EXPECT_FALSE(d.isEnabled(hauto));
            d.click(zeigen);
            EXPECT_TRUE(d.isEnabled(breite));
            EXPECT_TRUE(d.isEnabled(hoehe));
            // The width goes back to automatic while the height stays manual. This is the mirror
            // image of the earlier step and shows that the two boxes do not share one state.
            d.click(bauto);
            EXPECT_FALSE(d.isEnabled(breite));
            EXPECT_TRUE(d.isEnabled(hoehe));
        });
        befehl();
        EXPECT_GE(teil, 0) << "the status bar names the legend while its dialog is open";
        if (teil >= 0) {
            EXPECT_EQ(hhauptfenster->statusText(teil), QString()) << "cleared after the dialog";
        }
        // The dialog was left by cancel after several clicks, so the legend has to equal the state
        // taken before, and it must not count as changed either.
        EXPECT_EQ(stand(l), vorher) << zeigen(stand(l));
        EXPECT_TRUE(l.issave());
    }
}

// The box and the sizes at their edges: the corner is kept on the sheet,
// width and height at least 1 mm, the sizes between 1 and 5 mm (stored in
// tenths), the heading without blanks at its end. Each case is one OK.
TEST_F(CptLegDlgPruef, LegendDialogKeepsTheBoxOnTheSheetAndTheSizesInRange)
{
    // The upper limits of the corner come from the sheet itself and are not written as numbers, so
    // the test holds for another sheet size. Both must exceed 1 mm to be told apart from the
    // smallest width and height.
    const double bb = cptlegende->breiteinmm, bh = cptlegende->hoeheinmm;
    ASSERT_GT(bb, 1);
    ASSERT_GT(bh, 1);
    struct Fall {
        const char* feld;
        const char* wert;
        // A pointer to member lets one loop check different fields: the row names the label to
        // type into and the member that should receive the value. It fits only members of type
        // double.
        double tcptlegende::*glied;
        // The value expected in the legend, not in the field. For the two text sizes that is ten
        // times the typed one after the limits: 0.5 is raised to 1 and stored as 10, 3.3 stays and
        // becomes 33, 7 is lowered to 5 and becomes 50.
        double soll;
    } faelle[] = {
        {"links:", "-5", &tcptlegende::links, 0},
        {"links:", "0", &tcptlegende::links, 0},
        {"links:", "0.01", &tcptlegende::links, 0.01},
        {"links:", "100000", &tcptlegende::links, bb},
        {"oben:", "-0.5", &tcptlegende::oben, 0},
        {"oben:", "100000", &tcptlegende::oben, bh},
        {"oben:", "150.25", &tcptlegende::oben, 150.25},
        {"Breite:", "0.5", &tcptlegende::lbreite, 1},
        {"Breite:", "-20", &tcptlegende::lbreite, 1},
        {"Breite:", "1.5", &tcptlegende::lbreite, 1.5},
        {"Höhe:", "1", &tcptlegende::lhoehe, 1},
        {"Höhe:", "0", &tcptlegende::lhoehe, 1},
        {"Höhe:", "123.45", &tcptlegende::lhoehe, 123.45},
        {"Schriftgröße Überschrift [mm]:", "0.5", &tcptlegende::maghoeheueber, 10},
        {"Schriftgröße Überschrift [mm]:", "1", &tcptlegende::maghoeheueber, 10},
        {"Schriftgröße Überschrift [mm]:", "5", &tcptlegende::maghoeheueber, 50},
        {"Schriftgröße Überschrift [mm]:", "7", &tcptlegende::maghoeheueber, 50},
        {"Schriftgröße Rest [mm]:", "-1", &tcptlegende::maghoeherest, 10},
        {"Schriftgröße Rest [mm]:", "3.3", &tcptlegende::maghoeherest, 33},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.feld) + " " + f.wert);
        legende(true, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            ankreuzen(d, kQcZeigen, true);
            for (int n : {1, 2}) {
                const int id = nter(d, QStringLiteral("automatisch"), n);
                // Each OK stores the boxes, so from the second case on they are already unticked.
                // A click without the test would tick them again, and the width and height fields
                // would be disabled when their cases come.
                if (d.isChecked(id))
                    d.click(id);
            }
            EXPECT_TRUE(d.typeText(feld(d, QString::fromUtf8(f.feld)), QString::fromUtf8(f.wert)));
        });
        befehl();
        // The cases build on one another, since the legend is not reset between them; only the
        // member of the current case is compared. The small tolerance leaves room for the rounding
        // of text to double and of the factor ten.
        EXPECT_NEAR(cptlegende->*f.glied, f.soll, 1e-9);
        EXPECT_EQ(cptlegende->mitlegende, 5);
        EXPECT_EQ(cptlegende->breiteautomatisch, 6);
        EXPECT_EQ(cptlegende->hoeheautomatisch, 6);
    }

    // The heading loses its blanks at the end, not those in front.
    legende(true, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("  Klassen qc   ")));
    });
    befehl();
    EXPECT_EQ(cptlegende->ueberschrift, QStringLiteral("  Klassen qc"));
    // A heading of 48 characters, the field's width, is taken whole.
    const QString lang = QStringLiteral("Lagerungsdichte und Konsistenz aus qc, Rf: Ää ßx");
    // Guards the literal itself: if someone edits the text to another length, the test stops here
    // and does not go on to pass with a heading that no longer fills the field.
    ASSERT_EQ(lang.size(), 48);
    legende(true, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(feld(d, QStringLiteral("Überschrift:")), lang));
    });
    befehl();
    EXPECT_EQ(cptlegende->ueberschrift, lang);

    // With "automatisch" ticked a typed width or height is not taken.
    cptlegende->lbreite = 45;
    cptlegende->lhoehe = 80;
    legende(true, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // Both boxes must be ticked before the typing, because the cases above left them unticked
        // and the fields open. Whether typeText() reports success on a disabled field is left open
        // here; what counts is that 45 and 80 survive the OK.
        for (int n : {1, 2})
            if (!d.isChecked(nter(d, QStringLiteral("automatisch"), n)))
                d.click(nter(d, QStringLiteral("automatisch"), n));
        d.typeText(feld(d, QStringLiteral("Breite:")), QStringLiteral("7"));
        d.typeText(feld(d, QStringLiteral("Höhe:")), QStringLiteral("9"));
    });
    befehl();
    EXPECT_EQ(cptlegende->lbreite, 45);
    EXPECT_EQ(cptlegende->lhoehe, 80);
    EXPECT_EQ(cptlegende->breiteautomatisch, 5);
    EXPECT_EQ(cptlegende->hoeheautomatisch, 5);
}

// Cancel after changes everywhere, in the class dialog and a loaded legend
// file too: the legend is as it was, except for the background colour.
// The next opening shows the old values.
TEST_F(CptLegDlgPruef, LegendDialogCancelRestoresAllButTheBackground)
{
    // A legend file of the Rf legend's classes to load from the class dialog.
    const QString pfad = ordner + QStringLiteral("/rf.vrd_cpt");
    a.datei(pfad);
    // The file is written directly by the legend, without any legend dialog. The Rf classes suit
    // the purpose because they have a row "Kies", which the class dialog of the qc legend can then
    // be searched for as proof that the file was loaded.
    rflegende->solosave();
    platform::clearResponders();
    // Starts a fresh record and queue, so that the answer given for saving does not mix with the
    // run being tested.
    a = Lauf{};
    ASSERT_TRUE(QFile::exists(pfad));

    const Stand vorher = stand(*cptlegende);
    // The dialog is left by "Hintergrund" and not by an end button, so the typed values have to
    // survive a round through the colour dialog. The automatic width is unticked before 66 is
    // typed, as the field is disabled until then.
    legende(true, QStringLiteral("&Hintergrund"), [](TemplateDialog& d) {
        ankreuzen(d, kQcZeigen, true);
        d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Neu"));
        d.typeText(feld(d, QStringLiteral("links:")), QStringLiteral("12"));
        d.typeText(feld(d, QStringLiteral("oben:")), QStringLiteral("99"));
        d.typeText(feld(d, QStringLiteral("Schriftgröße Rest [mm]:")), QStringLiteral("4"));
        d.click(nter(d, QStringLiteral("automatisch"), 1));
        d.typeText(feld(d, QStringLiteral("Breite:")), QStringLiteral("66"));
    });
    quint32 hintergrund = 0;
    QString kopf;
    farbwahl(0x102030, &hintergrund, &kopf);
    // The legend dialog comes back after the colour dialog and is now left by "Werte". The edits
    // after this point go through a second dialog and a file, and the final cancel has to take
    // them back as well.
    a.dialog(kLegende, QStringLiteral("&Werte"));
    a.dialog(kQcKlassen, QStringLiteral("Laden"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Spitzenwiderstand qc &farbig"), true);
        // The consistency box comes first: it enables the radio buttons, and only with it and the
        // Rf(g) button together does the Rf(g) field accept 4.5.
        ankreuzen(d, kKonsistenz, true);
        d.click(nter(d, kGrenz));
        d.typeText(feld(d, kGrenzText), QStringLiteral("4.5"));
        ankreuzen(d, kErlaeut, true);
        ankreuzen(d, kQcWerte, true);
    });
    a.datei(pfad);
    // Ending with OK puts the loaded classes into the legend. This makes the cancel that follows
    // the real test: it must undo something already taken, not merely drop what was typed.
    a.dialog(kQcKlassen, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // The loaded file shows.
        EXPECT_NE(nebentext(d, QStringLiteral("Kies"), 0), 0);
    });
    a.dialog(kLegende, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        // The values typed before "Hintergrund" are shown again.
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Überschrift:"))).trimmed(), QStringLiteral("Neu"));
    });
    befehl();
    EXPECT_EQ(hintergrund, 0xFFFFFFu);
    EXPECT_TRUE(kopf.contains(QStringLiteral("Legenden-Hintergrund"))) << s(kopf);
    // The expected state is the old one with three members replaced. The colour 0x102030 splits
    // into red 0x10, green 0x20 and blue 0x30, and it stays although the dialog is cancelled.
    Stand soll = vorher;
    soll.ro = 0x10;
    soll.gr = 0x20;
    soll.bl = 0x30;
    EXPECT_EQ(stand(*cptlegende), soll) << zeigen(stand(*cptlegende)) << "\nexpected\n" << zeigen(soll);

    // The next opening shows the old state.
    legende(true, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(nter(d, kQcZeigen)));
        EXPECT_TRUE(d.isChecked(nter(d, QStringLiteral("automatisch"), 1)));
        EXPECT_NE(d.text(feld(d, QStringLiteral("Überschrift:"))).trimmed(), QStringLiteral("Neu"));
    });
    befehl();
}

// OK is one undo step: undo brings the whole legend back, redo the edit.
// OK without a change leaves the legend saved.
TEST_F(CptLegDlgPruef, LegendDialogOkIsOneUndoStep)
{
    // An OK without an edit comes first, while the legend is still untouched: it must not mark it
    // as changed. After the next run this could no longer be seen.
    legende(true, QStringLiteral("&OK"));
    befehl();
    EXPECT_TRUE(cptlegende->issave()) << "nothing changed";

    const Stand vorher = stand(*cptlegende);
    legende(true, QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, kQcZeigen, true);
        d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Legende qc"));
        d.typeText(feld(d, QStringLiteral("links:")), QStringLiteral("20.5"));
        d.typeText(feld(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("3.5"));
    });
    befehl();
    const Stand nachher = stand(*cptlegende);
    // Without this the undo checks below would prove nothing, since undoing an edit that never
    // arrived also gives the old state.
    ASSERT_NE(nachher, vorher);
    EXPECT_EQ(nachher.mitlegende, 5);
    EXPECT_EQ(nachher.links, 20.5);
    EXPECT_EQ(nachher.kopf, 35);
    EXPECT_FALSE(cptlegende->issave());
    // The change has to show twice, at the legend itself and in the check over the whole document.
    EXPECT_FALSE(allesgesichert());

    // Undo and redo are compared with complete states, not with the four edited fields, so a step
    // that forgot a field or brought back too much would be noticed.
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(stand(*cptlegende), vorher) << zeigen(stand(*cptlegende));
    befehlausfuehren(kWiederholen);
    EXPECT_EQ(stand(*cptlegende), nachher) << zeigen(stand(*cptlegende));
}

// Each button but cancel takes an undo step before it acts: "Werte" and
// then OK are two steps, the class changes made between them coming back
// with the second undo.
TEST_F(CptLegDlgPruef, LegendDialogWerteAndOkAreUndoneOneByOne)
{
    const Stand vorher = stand(*cptlegende);
    legende(true, QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kQcZeigen, true); });
    a.dialog(kQcKlassen, QStringLiteral("&OK"), [](TemplateDialog& d) {
        // The third argument 0 picks the text field of the row, while the call without it gives
        // the bound beside it. "mitteldicht" is row 3 of the qc legend, which is where the check
        // after the run looks.
        d.typeText(nebentext(d, QStringLiteral("mitteldicht"), 0), QStringLiteral("mittel"));
    });
    a.dialog(kLegende, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(feld(d, QStringLiteral("oben:")), QStringLiteral("60"));
    });
    befehl();
    EXPECT_EQ(cptlegende->cptfarbe[3].cpttxtleg1, QStringLiteral("mittel"));
    EXPECT_EQ(cptlegende->oben, 60);

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(cptlegende->oben, vorher.oben);
    // The second step was taken when OK was pressed, after the class dialog had already changed
    // the text. Undoing it therefore returns the corner but leaves "mittel"; only the step taken
    // at "Werte" lies before that change.
    EXPECT_EQ(cptlegende->cptfarbe[3].cpttxtleg1, QStringLiteral("mittel")) << "taken before the OK";
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(stand(*cptlegende), vorher) << zeigen(stand(*cptlegende));
}

// The Rf legend's dialog: cancel after the class dialog's OK restores the
// classes and the colouring as they were.
TEST_F(CptLegDlgPruef, RfLegendDialogCancelRestoresItsClasses)
{
    const Stand vorher = stand(*rflegende);
    legende(false, QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kRfZeigen, true); });
    a.dialog(kRfKlassen, QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Reibungsverhältnis Rf &farbig"), true);
        // With 20 as its bound "Kies" has three classes ahead of it and lands in row 4, which the
        // next dialog checks. The edit thus moves rows as well as values, and the cancel has to
        // restore the order too.
        d.typeText(nebentext(d, QStringLiteral("Kies")), QStringLiteral("20"));
        d.typeText(nebentext(d, QStringLiteral("Torf"), 0), QStringLiteral("Moor"));
    });
    a.dialog(kLegende, QStringLiteral("&Abbruch"), [](TemplateDialog&) {
        // These checks run while the legend dialog is open again, between the OK of the class
        // dialog and the cancel. This is the one moment at which the new classes can be seen in
        // the legend; after befehl() they are gone.
        EXPECT_EQ(rflegende->cptfarbig, 5) << "taken at the class dialog's OK";
        EXPECT_EQ(zeilevon(*rflegende, QStringLiteral("Kies")), 4) << "sorted at once";
    });
    befehl();
    EXPECT_EQ(stand(*rflegende), vorher) << zeigen(stand(*rflegende));
    EXPECT_TRUE(rflegende->issave());
}

// ---------------------------------------------------------------------------
// The qc legend's class dialog

// The consistency box enables the radio buttons, the two boxes after them
// and the consistency column; the Rf(g) field needs the consistency box and
// the Rf(g) radio button at once.
TEST_F(CptLegDlgPruef, QcClassDialogFieldsFollowConsistencyAndTheLimitRatio)
{
    const Stand vorher = stand(*cptlegende);
    klassen(
        [](TemplateDialog& d) {
            const int kons = nter(d, kKonsistenz), poly = nter(d, kPolygon), grenz = nter(d, kGrenz);
            const int rfg = feld(d, kGrenzText);
            const int erl = nter(d, kErlaeut), qcw = nter(d, kQcWerte);
            // The row is found by its text "breiig": the plain call gives the field with the
            // bound, which shows 0.50, and the call with 0 the text field itself. "locker" serves
            // in the same way for the first column.
            const int kbis = nebentext(d, QStringLiteral("breiig")), ktext = nebentext(d, QStringLiteral("breiig"), 0);
            const int kfarbe = knopfnach(d, QStringLiteral("breiig"), QStringLiteral("änd."));
            const int dbis = nebentext(d, QStringLiteral("locker")), dtext = nebentext(d, QStringLiteral("locker"), 0);
            const int dfarbe = knopfnach(d, QStringLiteral("locker"), QStringLiteral("änd."));
            ASSERT_TRUE(kons && poly && grenz && rfg && erl && qcw && kbis && ktext && kfarbe && dbis && dtext && dfarbe);
            EXPECT_EQ(d.text(dbis).trimmed(), QStringLiteral("8.00"));
            EXPECT_EQ(d.text(kbis).trimmed(), QStringLiteral("0.50"));
            EXPECT_NE(knopfnr(d, QStringLiteral("Spitzenwiderstand qc >= 999.0 ==> keine Auswertung")), 0);

            // The expected state of the fields that depend on other controls, in the order in
            // which pruefen() reads them. The second column is checked through one row, with its
            // bound, its text and its colour button.
            struct Soll {
                bool poly, grenz, rfg, erl, qcw, spalte2;
            };
            auto pruefen = [&](const char* wann, Soll soll) {
                SCOPED_TRACE(wann);
                EXPECT_EQ(d.isEnabled(poly), soll.poly);
                EXPECT_EQ(d.isEnabled(grenz), soll.grenz);
                EXPECT_EQ(d.isEnabled(rfg), soll.rfg) << "Rf(g)";
                EXPECT_EQ(d.isEnabled(erl), soll.erl);
                EXPECT_EQ(d.isEnabled(qcw), soll.qcw);
                EXPECT_EQ(d.isEnabled(kbis), soll.spalte2);
                EXPECT_EQ(d.isEnabled(ktext), soll.spalte2);
                EXPECT_EQ(d.isEnabled(kfarbe), soll.spalte2);
                // The first column and the consistency box do not depend on anything and must be
                // enabled in each of the states, so they are checked here and not listed in the
                // table.
                EXPECT_TRUE(d.isEnabled(dbis));
                EXPECT_TRUE(d.isEnabled(dtext));
                EXPECT_TRUE(d.isEnabled(dfarbe));
                EXPECT_TRUE(d.isEnabled(kons));
            };
            EXPECT_FALSE(d.isChecked(kons));
            EXPECT_TRUE(d.isChecked(poly));
            EXPECT_FALSE(d.isChecked(grenz));
            pruefen("at the start", {false, false, false, false, false, false});
            d.click(kons);
            pruefen("consistency on, polygon", {true, true, false, true, true, true});
            d.click(grenz);
            EXPECT_FALSE(d.isChecked(poly)) << "one group";
            pruefen("consistency on, Rf(g)", {true, true, true, true, true, true});
            // Switching consistency off disables the radio buttons but does not change the choice.
            // That is why the next click brings the Rf(g) field back at once, without choosing the
            // radio button again.
            d.click(kons);
            pruefen("consistency off, Rf(g) still chosen", {false, false, false, false, false, false});
            d.click(kons);
            pruefen("consistency on again", {true, true, true, true, true, true});
            d.click(poly);
            EXPECT_FALSE(d.isChecked(grenz));
            pruefen("back to the polygon", {true, true, false, true, true, true});
        },
        QStringLiteral("&Abbruch"), QStringLiteral("&Abbruch"));
    EXPECT_EQ(stand(*cptlegende), vorher) << zeigen(stand(*cptlegende));
}

// What a disabled field holds is not taken: switching consistency off
// after changing its fields keeps the old consistency options, bounds and
// texts; with the polygon chosen, the Rf(g) field is not read either.
TEST_F(CptLegDlgPruef, QcClassDialogDoesNotTakeDisabledFields)
{
    const Stand vorher = stand(*cptlegende);
    // The fields are filled while enabled and disabled only by the last step. At OK the dialog
    // still holds 5.5, 1.25 and "sehr weich", so the test shows that the state of the box decides,
    // not the content of the fields.
    klassen([](TemplateDialog& d) {
        ankreuzen(d, kKonsistenz, true);
        d.click(nter(d, kGrenz));
        d.typeText(feld(d, kGrenzText), QStringLiteral("5.5"));
        ankreuzen(d, kErlaeut, true);
        d.typeText(nebentext(d, QStringLiteral("weich")), QStringLiteral("1.25"));
        d.typeText(nebentext(d, QStringLiteral("weich"), 0), QStringLiteral("sehr weich"));
        ankreuzen(d, kKonsistenz, false);
    });
    Stand soll = vorher;
    // The only difference expected: klassen() ticks the show box and ends the legend dialog with
    // OK. The remaining members, the consistency options among them, must equal the state before.
    soll.mitlegende = 5;
    EXPECT_EQ(stand(*cptlegende), soll) << zeigen(stand(*cptlegende));

    klassen([](TemplateDialog& d) {
        ankreuzen(d, kKonsistenz, true);
        d.click(nter(d, kGrenz));
        d.typeText(feld(d, kGrenzText), QStringLiteral("5.5"));
        // Choosing the polygon last closes the Rf(g) field again while consistency stays on. The
        // typed 5.5 must be dropped and the 2.0 from before remain, although the consistency
        // option itself is taken.
        d.click(nter(d, kPolygon));
    });
    EXPECT_EQ(cptlegende->konsistenzverwenden, 5);
    EXPECT_EQ(cptlegende->polygonverwenden, 5);
    EXPECT_EQ(cptlegende->grenzreibverh, 2.0) << "the field was disabled";

    // Both enabled: taken.
    klassen([](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(nter(d, kKonsistenz))) << "the next opening shows the stored option";
        d.click(nter(d, kGrenz));
        d.typeText(feld(d, kGrenzText), QStringLiteral("5.5"));
        ankreuzen(d, kErlaeut, true);
        d.typeText(nebentext(d, QStringLiteral("weich")), QStringLiteral("1.25"));
        // The two blanks at the end are typed on purpose: the class text is stored without them,
        // as the check on row 2 expects.
        d.typeText(nebentext(d, QStringLiteral("weich"), 0), QStringLiteral("sehr weich  "));
    });
    EXPECT_EQ(cptlegende->polygonverwenden, 6);
    EXPECT_EQ(cptlegende->grenzreibverh, 5.5);
    EXPECT_EQ(cptlegende->erlaeuterung_rf, 5);
    EXPECT_EQ(cptlegende->cptfarbe[2].cptbis2, 1.25);
    EXPECT_EQ(cptlegende->cptfarbe[2].cpttxtleg2, QStringLiteral("sehr weich"));
    // Opens the dialog once more and cancels it, to see that the stored options lead back to the
    // right radio button and to an enabled Rf(g) field.
    klassen([](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(nter(d, kGrenz)));
        EXPECT_FALSE(d.isChecked(nter(d, kPolygon)));
        EXPECT_TRUE(d.isEnabled(feld(d, kGrenzText)));
        EXPECT_TRUE(d.isChecked(nter(d, kErlaeut)));
    }, QStringLiteral("&Abbruch"), QStringLiteral("&Abbruch"));
}

// Bounds and Rf(g) at their edges: a negative bound becomes 1, one above
// 998.9999 becomes 999, a negative Rf(g) becomes 0; values in range stay.
TEST_F(CptLegDlgPruef, QcClassDialogBoundsAtTheirEdges)
{
    struct Fall {
        const char* wert;
        // The same text goes into the bounds and into Rf(g), but the limits differ. For -3 a bound
        // becomes 1 while Rf(g) becomes 0, and for 1000 a bound becomes 999 while Rf(g) keeps
        // 1000. A bound of 0 is not negative and stays 0.
        double soll;
        double rfgsoll;
    } faelle[] = {
        {"-3", 1.0, 0.0},   {"-0.01", 1.0, 0.0},  {"0", 0.0, 0.0},         {"0.5", 0.5, 0.5},
        {"998.99", 998.99, 998.99}, {"999", 999.0, 999.0}, {"1000", 999.0, 1000.0}, {"12.25", 12.25, 12.25},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wert);
        klassen([&](TemplateDialog& d) {
            ankreuzen(d, kKonsistenz, true);
            d.click(nter(d, kGrenz));
            d.typeText(feld(d, kGrenzText), QString::fromUtf8(f.wert));
            const int zeile = nebentext(d, QStringLiteral("sehr dicht"));
            d.typeText(zeile, QString::fromUtf8(f.wert));
            d.typeText(nebentext(d, QStringLiteral("fest")), QString::fromUtf8(f.wert));
        });
        // The row must be found by its text, because the new bound can move it: with 0.5 "sehr
        // dicht" sorts far ahead of its old place, with 999 towards the end. Searching by index
        // would read another class.
        const int z = zeilevon(*cptlegende, QStringLiteral("sehr dicht"));
        ASSERT_GT(z, 0);
        EXPECT_NEAR(cptlegende->cptfarbe[size_t(z)].cptbis1, f.soll, 1e-9);
        EXPECT_NEAR(cptlegende->cptfarbe[size_t(z)].cptbis2, f.soll, 1e-9);
        EXPECT_EQ(cptlegende->cptfarbe[size_t(z)].cpttxtleg2, QStringLiteral("fest")) << "the row moves whole";
        EXPECT_EQ(cptlegende->cptfarbe[size_t(z)].rcol1, (rcolor_ext{0, 255, 0}));
        EXPECT_NEAR(cptlegende->grenzreibverh, f.rfgsoll, 1e-9);
        // Compares each row with the next and stops one short of the last, so that i + 1 stays
        // inside the table. The order must hold over the empty rows too, not just over the five
        // with texts.
        for (int i = 1; i < kCptKlassen; ++i)
            EXPECT_LE(cptlegende->cptfarbe[size_t(i)].cptbis1, cptlegende->cptfarbe[size_t(i + 1)].cptbis1) << i;
        // Plain rows for the next case.
        cptlegende->cptfarbe[5] = {300, 500, QStringLiteral("sehr dicht"), QStringLiteral("fest"), {0, 255, 0},
                                   {0, 47, 94}};
        // The four rows get bounds 1 to 4 and texts of their own, so the searches for "sehr dicht"
        // and "fest" in the next case meet exactly one row. Row 5, set above, carries the two
        // texts again in its usual place.
        for (int i = 1; i <= 4; ++i)
            cptlegende->cptfarbe[size_t(i)] = {double(i), double(i), QStringLiteral("z%1").arg(i),
                                               QStringLiteral("k%1").arg(i), {}, {}};
        for (int i = 6; i <= kCptKlassen; ++i)
            cptlegende->cptfarbe[size_t(i)] = rcptklasse{};
        // The options are set back directly in the legend, so the next case again starts without
        // consistency and with the polygon chosen, and its clicks have the same effect as in the
        // first.
        cptlegende->konsistenzverwenden = 6;
        cptlegende->polygonverwenden = 5;
        cptlegende->grenzreibverh = 2.0;
    }
}

// A colour button opens the colour dialog on its row's colour and the
// dialog comes again; what was typed in that run stays even when the
// next run is cancelled.
TEST_F(CptLegDlgPruef, QcClassDialogColourRunKeepsItsValuesAfterCancel)
{
    quint32 start1 = 0, start2 = 0;
    legende(true, QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kQcZeigen, true); });
    // The run ends with the click on the colour button inside the function. That click has to come
    // last, after the typing, since the dialog closes on it and opens again only after the colour
    // dialog.
    a.dialog(kQcKlassen, QString(), [](TemplateDialog& d) {
        ankreuzen(d, kKonsistenz, true);
        d.typeText(nebentext(d, QStringLiteral("sehr locker"), 0), QStringLiteral("ganz locker"));
        d.click(knopfnach(d, QStringLiteral("locker"), QStringLiteral("änd.")));
    });
    farbwahl(0x102030, &start1);
    a.dialog(kQcKlassen, QString(), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nebentext(d, QStringLiteral("ganz locker"), 0)).trimmed(), QStringLiteral("ganz locker"));
        // "steif" stands in the second column of row 3, so its button must change rcol2 of that
        // row. The click for "locker" in the run before concerned rcol1 of row 2; together they
        // show that the button picks both the row and the column.
        d.click(knopfnach(d, QStringLiteral("steif"), QStringLiteral("änd.")));
    });
    farbwahl(0xA0B0C0, &start2);
    a.dialog(kQcKlassen, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        // Typed in the last run, which is cancelled. This text alone may be lost; the new text,
        // the two colours and the consistency option from the earlier runs stay.
        d.typeText(nebentext(d, QStringLiteral("dicht"), 0), QStringLiteral("verworfen"));
    });
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();
    // Colours are packed as 0xRRGGBB, as the new ones show: 0x102030 arrives in the row as red
    // 0x10, green 0x20, blue 0x30.
    EXPECT_EQ(start1, 0xFF607Du) << "the colour of \"locker\"";
    EXPECT_EQ(start2, 0x7EB0E3u) << "the colour of \"steif\"";
    EXPECT_EQ(cptlegende->cptfarbe[1].cpttxtleg1, QStringLiteral("ganz locker"));
    EXPECT_EQ(cptlegende->cptfarbe[2].rcol1, (rcolor_ext{0x10, 0x20, 0x30}));
    EXPECT_EQ(cptlegende->cptfarbe[3].rcol2, (rcolor_ext{0xA0, 0xB0, 0xC0}));
    EXPECT_EQ(cptlegende->cptfarbe[4].cpttxtleg1, QStringLiteral("dicht")) << "the cancelled run";
    EXPECT_EQ(cptlegende->konsistenzverwenden, 5);
    EXPECT_FALSE(cptlegende->issave());
}

// "Speichern" and "Laden" of the class dialog: the file written holds the
// classes shown; a file of another kind is refused with its box and the
// dialog comes again unchanged; a file of more than 10 rows puts nothing
// beyond row 10 into the legend.
TEST_F(CptLegDlgPruef, QcClassDialogLegendFileOutAndIn)
{
    Wache wache(120);
    const QString pfad = ordner + QStringLiteral("/qc.vrd_cpt");
    // Only the heading makes this file a different kind; a file written by the class dialog starts
    // with "CPT für Solodatei". The escape \xfc is the ü as a single byte, and it ends before the
    // r because r is not a hexadecimal digit.
    const QString falsch =
        datei(ordner, QStringLiteral("falsch.vrd_cpt"), "CPT-Legende f\xfcr DS-Datei\r\n5\r\n10\r\n");
    legende(true, QStringLiteral("&Werte"), [](TemplateDialog& d) { ankreuzen(d, kQcZeigen, true); });
    a.dialog(kQcKlassen, QStringLiteral("Speichern"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Spitzenwiderstand qc &farbig"), true);
        d.typeText(nebentext(d, QStringLiteral("locker"), 0), QStringLiteral("eigen"));
    });
    a.datei(pfad);
    a.dialog(kQcKlassen, QStringLiteral("Laden"), [](TemplateDialog& d) {
        // After saving, the text and the box are changed so that they differ from the file. If the
        // load did nothing, the next run would show "anders" and an unticked box.
        d.typeText(nebentext(d, QStringLiteral("eigen"), 0), QStringLiteral("anders"));
        ankreuzen(d, QStringLiteral("Spitzenwiderstand qc &farbig"), false);
    });
    a.datei(pfad);
    a.dialog(kQcKlassen, QStringLiteral("Laden"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nebentext(d, QStringLiteral("eigen"), 0)).trimmed(), QStringLiteral("eigen"));
        EXPECT_TRUE(d.isChecked(nter(d, QStringLiteral("Spitzenwiderstand qc &farbig"))));
    });
    a.datei(falsch);
    a.box(QStringLiteral("OK"));
    a.dialog(kQcKlassen, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(nebentext(d, QStringLiteral("eigen"), 0)).trimmed(), QStringLiteral("eigen"));
    });
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();
    const auto b = a.boxen();
    // Exactly one box is expected, so the two runs with the valid file must have passed without a
    // message.
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Datei ungeeignet !"));
    EXPECT_EQ(cptlegende->cptfarbe[2].cpttxtleg1, QStringLiteral("eigen"));
    EXPECT_EQ(cptlegende->cptfarbig, 5);
    const QList<QByteArray> z = crlfzeilen(pfad);
    // Three lines at the head and six for each class, so 63 lines with ten classes. The empty
    // classes are written as well.
    ASSERT_EQ(z.size(), 3 + 6 * kCptKlassen);
    EXPECT_EQ(z[0], QByteArray("CPT f\xfcr Solodatei"));
    EXPECT_EQ(z[1], QByteArray("5"));
    EXPECT_EQ(z[3 + 6 + 4], QByteArray("eigen"));

    // Twelve rows in the file: nothing past row 10 reaches the legend.
    QByteArray zwoelf = "CPT f\xfcr Solodatei\r\n5\r\n12\r\n";
    // Each row has the six lines of the format: two bounds, two colours, two texts. For i = 11
    // these are 11.0, 11.5, the colours, z11 and k11, so a row that went too far can be recognised
    // by its text.
    for (int i = 1; i <= 12; ++i)
        zwoelf += QByteArray::number(i) + ".0\r\n" + QByteArray::number(i) + ".5\r\n1 2 3\r\n4 5 6\r\nz" +
                  QByteArray::number(i) + "\r\nk" + QByteArray::number(i) + "\r\n";
    const QString zpfad = datei(ordner, QStringLiteral("zwoelf.vrd_cpt"), zwoelf);
    // Row 0 does not hold a class. Its content is remembered for the legend's table and for the
    // temporary one, to notice a load that writes outside rows 1 to kCptKlassen.
    const rcptklasse null0 = cptlegende->cptfarbe[0], tmp0 = cptlegende->tmpcptfarbe[0];
    Allesannehmen alles;
    alles.starten(zpfad);
    cptlegende->soloload();
    alles.ende();
    EXPECT_EQ(cptlegende->cptfarbe[0], null0);
    EXPECT_EQ(cptlegende->tmpcptfarbe[0], tmp0);
    // Checks only that rows 11 and 12 did not end up in a valid slot. What the load does with the
    // first ten rows of such a file is not stated here.
    for (int i = 1; i <= kCptKlassen; ++i) {
        EXPECT_NE(cptlegende->cptfarbe[size_t(i)].cpttxtleg1, QStringLiteral("z11")) << i;
        EXPECT_NE(cptlegende->cptfarbe[size_t(i)].cpttxtleg1, QStringLiteral("z12")) << i;
    }
}

// ---------------------------------------------------------------------------
// The Rf legend's class dialog

// The Rf class dialog sorts only the first column, repairs the bounds and
// marks the document changed after any run but a cancel; a first-run
// cancel changes nothing.
TEST_F(CptLegDlgPruef, RfClassDialogSortsTheFirstColumnOnly)
{
    for (int i = 1; i <= kCptKlassen; ++i) {
        // The second column gets a different bound, text and colour in each row. If the sort moved
        // whole rows, as it does in the qc dialog, at least one of these values would turn up in
        // the wrong row.
        rflegende->cptfarbe[size_t(i)].cptbis2 = 100 + i;
        rflegende->cptfarbe[size_t(i)].cpttxtleg2 = QStringLiteral("k%1").arg(i);
        rflegende->cptfarbe[size_t(i)].rcol2 = rcolor_ext{quint8(i), 0, 0};
    }
    const Stand vorher = stand(*rflegende);
    // Set before the call so that a change of the flag can be traced to the class dialog. It must
    // still be true after the cancel and false after the OK.
    datengesichert = true;
    a.dialog(kRfKlassen, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.typeText(nebentext(d, QStringLiteral("Kies")), QStringLiteral("50"));
    });
    // Calls the class dialog directly, without chooser or legend dialog, so nothing but this
    // dialog can change the classes or the flag. The return value tells the cancel from the OK.
    EXPECT_FALSE(rflegende->cpteinstellen());
    platform::clearResponders();
    EXPECT_EQ(stand(*rflegende), vorher);
    EXPECT_TRUE(datengesichert);

    a = Lauf{};
    a.dialog(kRfKlassen, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_NE(knopfnr(d, QStringLiteral("Rf >= 999.0 ==> keine Auswertung")), 0);
        EXPECT_NE(knopfnr(d, QStringLiteral("bis Rf")), 0);
        // The bounds are chosen to need both repair and sorting: Sand goes from -2 to 1 and to the
        // front, Torf from 1000 to 999 and to the end, Kies with 5 falls between Schluff at 4 and
        // Ton at 10.
        d.typeText(nebentext(d, QStringLiteral("Kies")), QStringLiteral("5"));
        d.typeText(nebentext(d, QStringLiteral("Sand")), QStringLiteral("-2"));
        d.typeText(nebentext(d, QStringLiteral("Torf")), QStringLiteral("1000"));
        d.typeText(nebentext(d, QStringLiteral("Ton"), 0), QStringLiteral("Ton  "));
    });
    EXPECT_TRUE(rflegende->cpteinstellen());
    platform::clearResponders();
    EXPECT_FALSE(datengesichert);
    const auto& k = rflegende->cptfarbe;
    const char* texte[] = {"Sand", "Schluff", "Kies", "Ton", "Torf"};
    const double grenzen[] = {1.0, 4.0, 5.0, 10.0, 999.0};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(k[size_t(i)].cpttxtleg1, QString::fromUtf8(texte[i - 1])) << i;
        EXPECT_EQ(k[size_t(i)].cptbis1, grenzen[i - 1]) << i;
    }
    EXPECT_EQ(k[1].rcol1, (rcolor_ext{255, 130, 0})) << "the colour moves with its row";
    EXPECT_EQ(k[3].rcol1, (rcolor_ext{255, 255, 0}));
    for (int i = 1; i <= kCptKlassen; ++i) {
        // Bound, text and colour of the second column must still carry the number of their row,
        // although the first column was reordered beside them.
        EXPECT_EQ(k[size_t(i)].cptbis2, 100 + i) << "the second column stays, row " << i;
        EXPECT_EQ(k[size_t(i)].cpttxtleg2, QStringLiteral("k%1").arg(i));
        EXPECT_EQ(k[size_t(i)].rcol2, (rcolor_ext{quint8(i), 0, 0}));
    }
}

// OK with colouring on switches the soil chart off only when it is shown;
// colouring off leaves a shown chart alone.
TEST_F(CptLegDlgPruef, RfClassDialogAndTheSoilChart)
{
    struct Fall {
        bool farbig;
        // The state of the chart before and after, 5 for shown and 6 for hidden. Only the first
        // case changes it; the other three guard against a chart that is switched on, or hidden
        // without colouring.
        quint8 karte, kartesoll;
    } faelle[] = {{true, 5, 6}, {true, 6, 6}, {false, 5, 5}, {false, 6, 6}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.farbig) + " " + std::to_string(f.karte));
        bodenindex->mitlegende = f.karte;
        // Colouring starts switched off in each case, so that a 5 left by the case before cannot
        // pass for the result of this one.
        rflegende->cptfarbig = 6;
        a.dialog(kRfKlassen, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("Reibungsverhältnis Rf &farbig"), f.farbig);
        });
        EXPECT_TRUE(rflegende->cpteinstellen());
        platform::clearResponders();
        a = Lauf{};
        EXPECT_EQ(rflegende->cptfarbig, f.farbig ? 5 : 6);
        EXPECT_EQ(bodenindex->mitlegende, f.kartesoll);
    }
}

// ---------------------------------------------------------------------------
// Document round trip and the drawn legend

// Values set through the dialogs at their edges come back from a saved
// document, for both legends, and the chart's density polygon is kept.
TEST_F(CptLegDlgPruef, DialogValuesComeBackFromTheDocument)
{
    // A copy for the comparison at the end, since the chart's own polygon is emptied before the
    // document is loaded.
    const tschraff polygon = bodenindex->lagerungpoly;
    klassen([](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Spitzenwiderstand qc &farbig"), true);
        ankreuzen(d, kKonsistenz, true);
        d.click(nter(d, kGrenz));
        d.typeText(feld(d, kGrenzText), QStringLiteral("0"));
        ankreuzen(d, kErlaeut, true);
        ankreuzen(d, kQcWerte, true);
        // The bound is typed before the text, because the row is found by its old text "sehr
        // locker". Once that text is replaced, a search for it would find nothing.
        d.typeText(nebentext(d, QStringLiteral("sehr locker")), QStringLiteral("0"));
        d.typeText(nebentext(d, QStringLiteral("sehr locker"), 0), QStringLiteral("äußerst locker"));
        d.typeText(nebentext(d, QStringLiteral("fest")), QStringLiteral("998.99"));
        d.typeText(nebentext(d, QStringLiteral("breiig"), 0), QStringLiteral("  breiig"));
        EXPECT_TRUE(d.typeText(nebentext(d, QStringLiteral("dicht"), 0), kVierzig));
    });
    legende(true, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Ü qc"));
        d.typeText(feld(d, QStringLiteral("links:")), QStringLiteral("0"));
        d.typeText(feld(d, QStringLiteral("oben:")), QStringLiteral("100000"));
        // This click makes the height manual, as the box is ticked in a legend not edited before;
        // only then is the 1 below accepted. The width stays automatic here and is made manual for
        // the Rf legend, so both combinations go through the document.
        d.click(nter(d, QStringLiteral("automatisch"), 2));
        d.typeText(feld(d, QStringLiteral("Höhe:")), QStringLiteral("1"));
        d.typeText(feld(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QStringLiteral("5"));
        d.typeText(feld(d, QStringLiteral("Schriftgröße Rest [mm]:")), QStringLiteral("1"));
    });
    befehl();
    legende(false, QStringLiteral("&Werte"), [](TemplateDialog& d) {
        ankreuzen(d, kRfZeigen, true);
        d.click(nter(d, QStringLiteral("automatisch"), 1));
        d.typeText(feld(d, QStringLiteral("Breite:")), QStringLiteral("1000"));
        d.typeText(feld(d, QStringLiteral("links:")), QStringLiteral("33.33"));
    });
    a.dialog(kRfKlassen, QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Reibungsverhältnis Rf &farbig"), true);
        d.typeText(nebentext(d, QStringLiteral("Ton"), 0), QStringLiteral("Ton, tonig"));
        // Here the text was changed first, so the row has to be searched for under its new name.
        // The bound 0.01 then puts it at the front, which the check on row 1 relies on.
        d.typeText(nebentext(d, QStringLiteral("Ton, tonig")), QStringLiteral("0.01"));
        EXPECT_TRUE(d.typeText(nebentext(d, QStringLiteral("Sand"), 0), kAchtundzwanzig));
    });
    a.dialog(kLegende, QStringLiteral("&OK"));
    befehl();

    const Stand qc = stand(*cptlegende), rf = stand(*rflegende);
    EXPECT_EQ(qc.grenz, 0);
    EXPECT_EQ(qc.oben, cptlegende->hoeheinmm);
    EXPECT_EQ(qc.hoehe, 1);
    EXPECT_EQ(qc.kopf, 50);
    EXPECT_EQ(qc.rest, 10);
    EXPECT_EQ(rf.links, 33.33);
    // A width of 1000 mm is taken as typed: the dialog has a lower limit for the box size, but
    // this value is not cut to the sheet as the corner is.
    EXPECT_EQ(rf.breite, 1000);
    EXPECT_EQ(rf.zeilen[1].cpttxtleg1, QStringLiteral("Ton, tonig"));
    EXPECT_EQ(rf.zeilen[1].cptbis1, 0.01);
    EXPECT_EQ(zeilevon(*cptlegende, kVierzig), 4) << "a text of 40 characters is taken whole";
    EXPECT_EQ(zeilevon(*rflegende, kAchtundzwanzig), 3) << "a text of 28 characters is taken whole";

    QString datei = ordner + QStringLiteral("/legenden.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, datei));
    // Everything the dialogs set back to the start values in memory: the
    // load must bring it back.
    {
        // Freshly built legends supply the start values, so these need not be written out here.
        // They live in their own block and are gone before the document is loaded.
        tcptlegende frischqc;
        trflegende frischrf;
        // Both pairs go through the base type, so one list of assignments serves both legends. The
        // list follows the fields of Stand except the background colour, which this test does not
        // change.
        for (auto [l, f] : {std::pair<tcptlegende*, tcptlegende*>{cptlegende, &frischqc}, {rflegende, &frischrf}}) {
            l->mitlegende = f->mitlegende;
            l->cptfarbig = f->cptfarbig;
            l->konsistenzverwenden = f->konsistenzverwenden;
            l->polygonverwenden = f->polygonverwenden;
            l->erlaeuterung_rf = f->erlaeuterung_rf;
            l->qc_werte_eintragen = f->qc_werte_eintragen;
            l->breiteautomatisch = f->breiteautomatisch;
            l->hoeheautomatisch = f->hoeheautomatisch;
            l->grenzreibverh = f->grenzreibverh;
            l->links = f->links;
            l->oben = f->oben;
            l->lbreite = f->lbreite;
            l->lhoehe = f->lhoehe;
            l->maghoeheueber = f->maghoeheueber;
            l->maghoeherest = f->maghoeherest;
            l->ueberschrift = f->ueberschrift;
            l->cptfarbe = f->cptfarbe;
        }
    }
    bodenindex->lagerungpoly.leeren();
    // Makes sure that the reset really changed both legends. Otherwise the comparisons after the
    // load could succeed with values that had simply stayed in memory.
    EXPECT_NE(stand(*cptlegende), qc);
    EXPECT_NE(stand(*rflegende), rf);
    datengesichert = true;
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, datei));
    // Compared exactly, so values such as 33.33 and 998.99 must come back from the file as the
    // very same doubles, and the texts with their umlauts and leading blanks.
    EXPECT_EQ(stand(*cptlegende), qc) << zeigen(stand(*cptlegende)) << "\nexpected\n" << zeigen(qc);
    EXPECT_EQ(stand(*rflegende), rf) << zeigen(stand(*rflegende)) << "\nexpected\n" << zeigen(rf);
    EXPECT_TRUE(cptlegende->issave());
    // The count is checked by ASSERT before the loop, which reads the loaded polygon up to the old
    // count. Its points, unlike the legends, are compared with a tolerance.
    ASSERT_EQ(bodenindex->lagerungpoly.getanz(), polygon.getanz());
    for (qint32 i = 1; i <= polygon.getanz(); ++i) {
        EXPECT_NEAR(bodenindex->lagerungpoly.getxwert(i), polygon.getxwert(i), 1e-5) << i;
        EXPECT_NEAR(bodenindex->lagerungpoly.getywert(i), polygon.getywert(i), 1e-5) << i;
    }
}

// The sheet with both legends at the edges the dialogs allow (a box of
// 1 mm at the sheet's upper or right edge, the largest and the smallest
// text sizes, all rows shown with bounds of 0) is painted to its end and
// the automatic sizes stay finite.
TEST_F(CptLegDlgPruef, SheetWithLegendsAtTheirEdgesIsPainted)
{
    Wache wache(120);
    messcpt(1, QStringLiteral("DS A"), {{1, 10, 0.1f}, {2, 12, 0.2f}});
    struct Fall {
        const char *links, *oben, *kopf, *rest;
        bool automatisch;
    } faelle[] = {
        {"0", "100000", "5", "1", false},
        {"100000", "0", "1", "5", false},
        {"100000", "100000", "5", "5", true},
        {"0", "0", "1", "1", true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.links) + " " + f.oben + " " + f.kopf + " " + f.rest);
        for (bool qc : {true, false}) {
            legende(qc, QStringLiteral("&OK"), [&](TemplateDialog& d) {
                ankreuzen(d, qc ? kQcZeigen : kRfZeigen, true);
                for (int n : {1, 2})
                    if (d.isChecked(nter(d, QStringLiteral("automatisch"), n)) != f.automatisch)
                        d.click(nter(d, QStringLiteral("automatisch"), n));
                if (!f.automatisch) {
                    d.typeText(feld(d, QStringLiteral("Breite:")), QStringLiteral("1"));
                    d.typeText(feld(d, QStringLiteral("Höhe:")), QStringLiteral("1"));
                }
                d.typeText(feld(d, QStringLiteral("links:")), QString::fromUtf8(f.links));
                d.typeText(feld(d, QStringLiteral("oben:")), QString::fromUtf8(f.oben));
                d.typeText(feld(d, QStringLiteral("Schriftgröße Überschrift [mm]:")), QString::fromUtf8(f.kopf));
                d.typeText(feld(d, QStringLiteral("Schriftgröße Rest [mm]:")), QString::fromUtf8(f.rest));
            });
            befehl();
        }
        // These options and the bounds of 0 are written straight into the legends, past the
        // dialogs. For the qc legend this puts the additional entries and both columns on the
        // sheet together with the extreme box.
        cptlegende->konsistenzverwenden = 5;
        cptlegende->erlaeuterung_rf = 5;
        cptlegende->qc_werte_eintragen = 5;
        for (int i = 1; i <= kCptKlassen; ++i) {
            cptlegende->cptfarbe[size_t(i)].cptbis1 = cptlegende->cptfarbe[size_t(i)].cptbis2 = 0;
            rflegende->cptfarbe[size_t(i)].cptbis1 = 0;
        }
        // Names the step about to run, before the calls that might not come back, so that a hang
        // can be placed.
        wache.schritt(QStringLiteral("sheet paint"));
        // The results of this call and the next are not used: the point is that both return. The
        // sizes are read only afterwards, when the legends have been through the painting.
        dokumentstand();
        szenentrace();
        for (const tcptlegende* l : {static_cast<const tcptlegende*>(cptlegende), static_cast<const tcptlegende*>(rflegende)}) {
            // Finite is asked separately because infinity alone would satisfy "at least 1". The
            // limits of the corner are checked again after painting, so that drawing cannot have
            // pushed the box off the sheet.
            EXPECT_TRUE(std::isfinite(l->lbreite) && l->lbreite >= 1) << l->lbreite;
            EXPECT_TRUE(std::isfinite(l->lhoehe) && l->lhoehe >= 1) << l->lhoehe;
            EXPECT_GE(l->links, 0);
            EXPECT_LE(l->links, l->breiteinmm);
            EXPECT_GE(l->oben, 0);
            EXPECT_LE(l->oben, l->hoeheinmm);
        }
    }
}

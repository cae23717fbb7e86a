// The five small drawing-settings dialogs of the main menu as the user meets
// them: "Blatt", "Schriftgrößen", "Stifte ändern", "Grundwasser einstellen"
// and "Geländelinie einstellen". Each runs through its command and is
// answered as a user would: a cancel leaves the document as it was, a
// confirmation is one undo step that travels with the document file, and
// what was set shows up on the painted sheet. Values far out of the usual
// range must still let the sheet be painted to its end.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungsdialoge.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/goldentrace.h"
#include "tests/support/protokoll.h"
#include "tests/support/wache.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace
{

using Dialog = platform::TemplateDialog;

// Test strings are compared as std::string, because GoogleTest prints those readably when an
// expectation fails.
std::string s(const QString& t) { return t.toStdString(); }

/// Answers the next dialog with `tun`, after checking its title.
void dialog(const QString& titel, std::function<void(Dialog&)> tun)
{
    // The lambda captures by value since it runs later, when a command opens the dialog; by then
    // `titel` and `tun` of this call are gone.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog) << s(r.title) << " / " << s(r.text);
        // The expectation above has already recorded the wrong kind. Leaving here keeps the cast
        // below from treating some other object as a dialog.
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 0;
        auto& d = *static_cast<Dialog*>(r.object);
        // A dialog without a title of its own is judged by the title in the request.
        EXPECT_EQ(s(d.title().isEmpty() ? r.title : d.title()), s(titel));
        tun(d);
        // The result is 0 for a confirmed as well as a cancelled dialog; what tells them apart is
        // the button or Escape that `tun` presses.
        return 0;
    });
}

/// Answers the next colour dialog: `rgb` chosen, or cancelled when empty.
void farbwahl(std::optional<quint32> rgb)
{
    // Queue this between two `dialog` answers: a colour button closes the settings dialog, then
    // the colour choice comes up, then the settings dialog opens again and needs its own answer.
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title) << " / " << s(r.text);
        // An empty `rgb` leaves the request untouched and returns 0, which stands for the cancel;
        // a chosen colour is written first and then returns 1.
        if (r.kind != platform::ModalKind::ColorDialog || !rgb)
            return 0;
        // The colour is packed as 0xRRGGBB: 0x123456 arrives in the pen as {0x12, 0x34, 0x56}.
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = *rgb;
        return 1;
    });
}

// Gives the control id for a text as it stands in the dialog, with its "&" and blanks. The tests
// below take 0 to mean that there is no such control.
int feld(Dialog& d, const char* text) { return antwort::steuerung(d, QString::fromUtf8(text)); }
/// The edit that follows a label.
int nach(Dialog& d, const char* text) { return feld(d, text) + 1; }
// A click toggles the box, so it is made only when the state differs; asking for a state the box
// already has changes nothing.
void ankreuzen(Dialog& d, int id, bool an)
{
    if (d.isChecked(id) != an)
        d.click(id);
}
// A refused edit is recorded but does not end the responder, so the dialog still gets the click
// that closes it.
void tippen(Dialog& d, int id, const char* text) { EXPECT_TRUE(d.typeText(id, QString::fromUtf8(text))) << text; }

// Labels of the text size editor, in table order.
const char* const kGroessen[8] = {
    "Schriftgröße Bezeichnungen (Profile und RS):",  "Schriftgröße Höhenangabe (Profile und RS):",
    "Schriftgröße Text A1 (i.a. = 3 mm):",           "Schriftgröße Text A2 und Text B (i.a.= 2 mm):",
    "Schriftgröße Text Verfüllung (i.a.= 2.5 mm):",  "Schriftgröße Tiefenbeschriftung (i.a. 2 mm):",
    "Schriftgröße Texte links (i.a. 2 mm):",         "Schriftgröße \"Homogenbereiche\":",
};

/// One drawn line of the text trace.
struct Strich {
    // End points as the trace gives them. A stroke may be drawn in either direction, so use
    // `links` and `rechts` wherever left and right matter.
    int x1, y1, x2, y2;
    int links() const { return std::min(x1, x2); }
    int rechts() const { return std::max(x1, x2); }
};

// Cuts the trace into lines and drops empty ones, so a line break at its end adds no entry.
std::vector<QString> zeilen(const QString& trace) { return [&] {
    std::vector<QString> z;
    for (const QString& l : trace.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        z.push_back(l);
    return z;
}(); }

/// The lines of `mit` that `ohne` lacks (as a multiset), each with the pen
/// line in force where it is drawn.
std::vector<std::pair<Strich, QString>> neuestriche(const QString& ohne, const QString& mit)
{
    // Lines of `ohne` that have not been matched yet. Each match uses one up: a line drawn once in
    // `ohne` and twice in `mit` is reported once as new.
    std::vector<QString> rest = zeilen(ohne);
    std::vector<std::pair<Strich, QString>> neu;
    QString stift;
    for (const QString& l : zeilen(mit)) {
        // A pen line holds until the next one, so the last one seen is the pen of the strokes that
        // follow.
        if (l.startsWith(QStringLiteral("pen ")))
            stift = l;
        if (!l.startsWith(QStringLiteral("line ")))
            continue;
        // The whole text of the line is compared, without its pen. A stroke with the same
        // coordinates that merely changed its pen does not count as new.
        const auto it = std::find(rest.begin(), rest.end(), l);
        if (it != rest.end()) {
            rest.erase(it);
            continue;
        }
        const QStringList t = l.split(QLatin1Char(' '));
        // A stroke has five words, "line x1 y1 x2 y2"; anything else that starts with "line " is
        // passed over.
        if (t.size() != 5)
            continue;
        neu.push_back({{t[1].toInt(), t[2].toInt(), t[3].toInt(), t[4].toInt()}, stift});
    }
    return neu;
}

/// Font sizes with which `text` is written on the trace.
QStringList schriftgroessenvon(const QString& trace, const QString& text)
{
    // One entry per drawing of the text, in trace order. Comparing with a list of one size
    // therefore also checks that the text is drawn exactly once.
    QStringList g;
    // With the blank and both quotes in the suffix the whole text must match: "3.50" does not find
    // a text drawn as " 3.50".
    const QString ende = QStringLiteral(" \"") + text + QStringLiteral("\"");
    for (const QString& l : zeilen(trace))
        if (l.startsWith(QStringLiteral("text ")) && l.endsWith(ende)) {
            // The suffix is cut off before splitting, so blanks inside the text cannot shift the
            // words; the last word left is the font size.
            const QStringList t = l.left(l.size() - ende.size()).split(QLatin1Char(' '));
            g << t.last();
        }
    return g;
}

// Gives each test a started program with a new document and one borehole profile of two layers,
// painted once and marked as saved. The tests work on the program's global values directly, so the
// set-up here is also their table of starting numbers.
class GelaendePruef : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The folder is set before the program starts, so that start-up already runs with the
        // test's own settings folder.
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
        programmstarten({});
        schnappschussdiensteeintragen();
        befehlohnedokument(kNeu);
        ASSERT_TRUE(erzeugerks(1));
        rks& p = *bohrprofile[1];
        p.bez = QStringLiteral("BK 7");
        // The level is held twice, as text and as number. The trace is searched for "104.20" and
        // the groundwater test reckons with 104.2, so change both together.
        p.hoehetext = QStringLiteral("104.20");
        p.myhoehe = 104.2f;
        p.xpos = 6;
        p.bohrbreite = 0.5f;
        // Room for the layers has to be there before `schct` and `lage` are used; a failure ends
        // the set-up here.
        ASSERT_TRUE(reserviereschichten(p, 2));
        p.schct = 2;
        p.lage(1).tiefe = 1.0f;
        // The lower layer ends at 3.5 m, which is the " 3.50" the text size test looks for on the
        // trace.
        p.lage(2).tiefe = 3.5f;
        anzbohrprofile = 1;
        laengeneinheit = 0;
        // Both scales are 1:100, so one metre is 10 mm on paper; the sheet width test reckons with
        // this.
        massstabx = 100;
        massstaby = 100;
        // The log reaches down to 104.2 - 3.5 = 100.7 m, so with the lower edge at 95 m it lies
        // wholly above that edge.
        unterebildrand = 95;
        rechterrand = 20;
        // 0 stands for a right edge typed in metres, as opposed to one that follows from a paper
        // width.
        rechterrandformat = 0;
        // The values above were set without commands. Marking them as saved and emptying the undo
        // history lets the tests see just what their own commands do.
        datengesichert = true;
        if (rueckgaengig)
            rueckgaengig->init();
        // The first paint lays the sheet out; traces compared below start
        // from that layout.
        hclientfenster->invalidate();
        // Paints at once instead of waiting for the event loop, so the layout is settled before
        // the test body runs.
        hclientfenster->paintPending();
    }
    void TearDown() override
    {
        // Counted before clearing, since clearing would hide an answer that no dialog asked for.
        // The clearing then keeps it from reaching the next test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        schnappschussdienste = {};
        programmabbauen();
    }
    // Without an undo history this gives -1 before and after a command, so a test that expects one
    // step more fails instead of crashing.
    static int undoschritte() { return rueckgaengig ? rueckgaengig->anzahlundo() : -1; }

    // Saves through the command as a user would. The file name is queued first, because the
    // command asks for it while it runs.
    void speichernunter(const QString& pfad)
    {
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(kSpeichernunter);
        // A fatal failure leaves only this helper, not the test. Callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE so that they stop too.
        ASSERT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        ASSERT_TRUE(QFileInfo::exists(pfad));
    }
    void laden(const QString& pfad)
    {
        // The document counts as saved, so that opening another one raises no question about
        // unsaved changes, for which no answer is queued.
        datengesichert = true;
        antwort::dateiwaehlen(pfad);
        befehlausfuehren(kOeffnen);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }

    // Serves as settings folder and also takes the document files the tests save.
    QString ordner;
};

// --- every dialog: cancel, confirm, undo, file --------------------------------------

/// One dialog with a change the user makes, its way out without a change
/// and whether confirming marks the document unsaved (every one of them
/// changes values the document file carries).
struct Fall {
    // Shown with a failure, to tell which dialog of the table was at work.
    const char* name;
    // Number of the command that opens the dialog.
    int befehl;
    const char* titel;
    std::function<void(Dialog&)> aendern; ///< changes fields and confirms
    std::function<void(Dialog&)> abbrechen; ///< changes fields and leaves without a change
    // The confirm test expects `datengesichert` to be the opposite of this after the dialog.
    bool markiertungesichert;
};

// The confirm test runs the cases one after another on the same document. Each `aendern` must
// therefore differ from what the cases before it left behind, or its check for a change fails.
std::vector<Fall> faelle()
{
    // The cases copy this helper with [=], since they are called after this function has returned.
    auto abbruch = [](Dialog& d) { d.click(antwort::knopf(d, QStringLiteral("&Abbruch"))); };
    return {
        {"Blatt", 2001, "Blatt",
         [](Dialog& d) {
             // The values differ from those of the fixture, where the edge is 95 m and the y scale
             // 100, so that confirming is a real change.
             tippen(d, nach(d, "Unterer Bildrand [m]:"), "90.5");
             d.click(feld(d, "A3-Breite"));
             tippen(d, nach(d, "y-Richtung:"), "250");
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         },
         [=](Dialog& d) {
             // These entries would alter the sheet if they got through. A scale of 0.5 would also
             // raise the "Maßstäbe < 1.0" message when confirmed, and a cancel must not get that
             // far.
             tippen(d, nach(d, "Unterer Bildrand [m]:"), "12");
             d.click(feld(d, "A0-Breite"));
             tippen(d, nach(d, "x-Richtung:"), "0.5");
             abbruch(d);
         },
         true},
        {"Schriftgrößen", 504, "Schriftgrößen",
         [](Dialog& d) {
             tippen(d, nach(d, kGroessen[0]), "4.5");
             tippen(d, nach(d, kGroessen[5]), "2.5");
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         },
         [=](Dialog& d) {
             tippen(d, nach(d, kGroessen[0]), "12");
             tippen(d, nach(d, kGroessen[1]), "5");
             abbruch(d);
         },
         true},
        {"Stifte ändern", 505, "Stifte ändern",
         [](Dialog& d) {
             // The width edits have no label of their own and are counted from "&fertig": `fertig
             // + k` is the edit of row k. As the tests below show, row 1 sets `stifttabelle[1]`,
             // row 4 `stifte[1]` and row 11 `stifte[7]`.
             const int fertig = antwort::knopf(d, QStringLiteral("&fertig"));
             tippen(d, fertig + 4, "0.85");
             tippen(d, fertig + 11, "0.05");
             d.click(fertig);
         },
         [](Dialog& d) {
             const int fertig = antwort::knopf(d, QStringLiteral("&fertig"));
             tippen(d, fertig + 4, "1.85");
             // This dialog is left by Escape, which drops what was typed since it was last opened.
             d.pressEscape();
         },
         true},
        {"Grundwasser einstellen", 506, "Grundwasser einstellen",
         [](Dialog& d) {
             ankreuzen(d, feld(d, "Grundwasser farbig darstellen"), true);
             // 1.75 stays under the 2.00 mm to which the dialog limits the width, so the value is
             // taken as typed.
             tippen(d, nach(d, "Stiftbreite [mm]:"), "1.75");
             d.click(feld(d, "&nur abs. Höhe"));
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         },
         [=](Dialog& d) {
             ankreuzen(d, feld(d, "Grundwasser farbig darstellen"), true);
             tippen(d, nach(d, "Stiftbreite [mm]:"), "0.1");
             d.click(feld(d, "+ a&bs. Höhe"));
             abbruch(d);
         },
         true},
        {"Geländelinie einstellen", 507, "Geländelinie einstellen",
         [](Dialog& d) {
             // The box is ticked first because the two length edits are disabled while it is off.
             ankreuzen(d, feld(d, "Geländelinie &darstellen "), true);
             tippen(d, nach(d, "Geländelinie (links) [m]  ="), "2.5");
             tippen(d, nach(d, "Geländelinie (rechts) [m] ="), "0.75");
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         },
         [=](Dialog& d) {
             ankreuzen(d, feld(d, "Geländelinie &darstellen "), true);
             tippen(d, nach(d, "Geländelinie (links) [m]  ="), "7");
             abbruch(d);
         },
         true},
    };
}

TEST_F(GelaendePruef, CancelLeavesDocumentUndoAndSavedStateAlone)
{
    // Both switches start off, so that the ticks made before the cancel would show up in the
    // document if they got through.
    gelaendeliniedarstellen = NEIN;
    grundwasserfarbig = NEIN;
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name);
        // The whole document is compared, so a change is also noticed in a value the dialog does
        // not show.
        const QByteArray vorher = dokumentstand();
        const int schritte = undoschritte();
        dialog(QString::fromUtf8(f.titel), f.abbrechen);
        befehlausfuehren(f.befehl);
        EXPECT_EQ(platform::pendingResponders(), 0);
        // Clears after a failed expectation too, so that a left-over answer does not go to the
        // next dialog of the loop.
        platform::clearResponders();
        EXPECT_TRUE(gleich(dokumentstand(), vorher));
        EXPECT_EQ(undoschritte(), schritte) << "a cancel leaves no undo step";
        EXPECT_TRUE(datengesichert);
    }
}

TEST_F(GelaendePruef, ConfirmIsOneUndoStepAndTravelsWithTheFile)
{
    gelaendeliniedarstellen = NEIN;
    grundwasserfarbig = NEIN;
    int nr = 0;
    for (const Fall& f : faelle()) {
        SCOPED_TRACE(f.name);
        // The case before may have left the document unsaved; the flag is set again so that it
        // shows the effect of this dialog alone.
        datengesichert = true;
        const QByteArray vorher = dokumentstand();
        const int schritte = undoschritte();
        dialog(QString::fromUtf8(f.titel), f.aendern);
        befehlausfuehren(f.befehl);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        EXPECT_EQ(datengesichert, !f.markiertungesichert);
        const QByteArray nachher = dokumentstand();
        // Fatal, because without a change the comparisons after undo and redo would hold without
        // proving anything.
        ASSERT_FALSE(gleich(nachher, vorher)) << "the change reaches the document";
        EXPECT_EQ(undoschritte(), schritte + 1);

        // Undo must give the bytes from before the dialog and redo those from after it. The redo
        // also has to come before the saving below, which expects the changed state in the file.
        befehlausfuehren(kRueckgaengig);
        EXPECT_TRUE(gleich(dokumentstand(), vorher)) << "undo";
        befehlausfuehren(kWiederholen);
        EXPECT_TRUE(gleich(dokumentstand(), nachher)) << "redo";

        // Saved, read back and saved again: the same bytes.
        const QString a = ordner + QStringLiteral("a%1.kzq").arg(++nr);
        // Uses the number just raised for `a`, so the two files of a case belong together and no
        // case overwrites another's.
        const QString b = ordner + QStringLiteral("b%1.kzq").arg(nr);
        ASSERT_NO_FATAL_FAILURE(speichernunter(a));
        laden(a);
        // From here on the document is the one read back; the next case starts from it.
        EXPECT_TRUE(gleich(dokumentstand(), nachher)) << "read back";
        ASSERT_NO_FATAL_FAILURE(speichernunter(b));
        EXPECT_TRUE(gleich(lies(b), lies(a)));
    }
}

// --- "Geländelinie einstellen" -------------------------------------------------------

TEST_F(GelaendePruef, TerrainLineIsDrawnAtTheLogTopInTheTerrainPen)
{
    // The line is off but its lengths are already set to 2 and 1. The unequal values let the trace
    // tell the left stroke from the right one.
    gelaendeliniedarstellen = NEIN;
    gelaendelinielinks = 2;
    gelaendelinierechts = 1;
    const QString ohne = szenentrace();

    // The terrain pen through its row of "Stifte ändern".
    dialog(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        const int fertig = antwort::knopf(d, QStringLiteral("&fertig"));
        tippen(d, fertig + 11, "0.65"); // row 11, "&Gelände"
        // The colour button ends this pass. The answers are queued in the order they are needed:
        // dialog with the width, colour, dialog again to finish.
        d.click(antwort::knopf(d, QStringLiteral("&Gelände")));
    });
    farbwahl(0x123456u);
    dialog(QStringLiteral("Stifte ändern"), [](Dialog& d) { d.click(antwort::knopf(d, QStringLiteral("&fertig"))); });
    befehlausfuehren(505);
    // Pen 7 is the terrain pen. Its colour is checked first, because the strokes are recognised by
    // it further down.
    ASSERT_EQ(stifte[7]->getfarbe(), (rcolor_ext{0x12, 0x34, 0x56}));
    EXPECT_TRUE(gleich(szenentrace().toLatin1(), ohne.toLatin1())) << "no terrain line while it is off";

    dialog(QStringLiteral("Geländelinie einstellen"), [](Dialog& d) {
        const int links = nach(d, "Geländelinie (links) [m]  =");
        // The stored lengths are shown even while the edits are disabled, with one decimal.
        EXPECT_EQ(s(d.text(links).trimmed()), "2.0");
        EXPECT_FALSE(d.isEnabled(links));
        ankreuzen(d, feld(d, "Geländelinie &darstellen "), true);
        // The edits come on with the tick, before anything is confirmed.
        EXPECT_TRUE(d.isEnabled(links));
        EXPECT_TRUE(d.isEnabled(nach(d, "Geländelinie (rechts) [m] =")));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(507);
    ASSERT_EQ(gelaendeliniedarstellen, JA);
    const QString mit = szenentrace();
    // Taking away the strokes of the first trace leaves those that switching on the terrain line
    // has added.
    const auto neu = neuestriche(ohne, mit);
    // One stroke to the left and one to the right at least. Fatal, because `front()` and `back()`
    // below need entries.
    ASSERT_GE(neu.size(), 2u) << s(mit);
    for (const auto& [l, stift] : neu) {
        EXPECT_EQ(l.y1, l.y2) << "horizontal";
        EXPECT_EQ(l.y1, neu.front().first.y1) << "at one height";
        // 0x12, 0x34 and 0x56 are 18, 52 and 86 in the trace, and the 0.65 mm typed is written
        // with three decimals.
        EXPECT_EQ(s(stift), "pen 18 52 86 0.650");
    }
    // Start at the far ends of the number range, so that the first stroke replaces both.
    int links = INT32_MAX, rechts = INT32_MIN;
    for (const auto& n : neu) {
        links = std::min(links, n.first.links());
        rechts = std::max(rechts, n.first.rechts());
    }
    // The left stroke ends where the right one, less the column, begins:
    // find both ends of the gap (the column).
    std::vector<Strich> st;
    for (const auto& n : neu)
        st.push_back(n.first);
    // Sorted by left ends, the first stroke lies left of the column and the last one right of it.
    std::sort(st.begin(), st.end(), [](const Strich& a, const Strich& b) { return a.links() < b.links(); });
    const int lueckelinks = st.front().rechts(), lueckerechts = st.back().links();
    // If the two strokes met there would be no column between them, and the ratios below would
    // mean nothing.
    ASSERT_LT(lueckelinks, lueckerechts);
    // Lengths are in trace units. Dividing them by each other makes the test independent of that
    // unit: 2 m to 1 m must give 2.0, whatever a metre measures.
    const double linkeslaenge = lueckelinks - links, rechteslaenge = rechts - lueckerechts;
    // 2 m to the left, 1 m to the right, 0.5 m of column between them.
    EXPECT_NEAR(linkeslaenge / rechteslaenge, 2.0, 0.02);
    // The gap is the 0.5 m of `bohrbreite`, half the length of the right stroke.
    EXPECT_NEAR((lueckerechts - lueckelinks) / rechteslaenge, 0.5, 0.02);
    // The log's top is at the stroke's height: its caption stands above.
    bool ueber = false;
    // The third word of a text line is its y, and the caption above the log has the larger one, so
    // y grows upwards here.
    for (const QString& l : zeilen(mit))
        if (l.startsWith(QStringLiteral("text ")) && l.endsWith(QStringLiteral("\"BK 7\"")))
            ueber = l.split(QLatin1Char(' '))[2].toInt() > neu.front().first.y1;
    EXPECT_TRUE(ueber);

    // Switched off again: the lengths keep what they were, the edits aside.
    dialog(QStringLiteral("Geländelinie einstellen"), [](Dialog& d) {
        tippen(d, nach(d, "Geländelinie (links) [m]  ="), "9");
        ankreuzen(d, feld(d, "Geländelinie &darstellen "), false);
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(507);
    // The 9 typed before the box was cleared is dropped, because lengths are taken over only with
    // the line switched on.
    EXPECT_EQ(gelaendelinielinks, 2.0);
    EXPECT_EQ(gelaendelinierechts, 1.0);
    EXPECT_TRUE(gleich(szenentrace().toLatin1(), ohne.toLatin1()));
}

TEST_F(GelaendePruef, NegativeTerrainLengthsBecomeZeroAndNoStrokeReachesOut)
{
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 0;
    gelaendelinierechts = 0;
    // The reference is painted with the line on and both lengths 0. What negative lengths give is
    // measured against this, not against a sheet with the line off.
    const QString null = szenentrace();
    // The lengths start at 3, so that a dialog that ignored the negative entries would be noticed.
    gelaendelinielinks = 3;
    gelaendelinierechts = 3;
    dialog(QStringLiteral("Geländelinie einstellen"), [](Dialog& d) {
        tippen(d, nach(d, "Geländelinie (links) [m]  ="), "-2");
        tippen(d, nach(d, "Geländelinie (rechts) [m] ="), "-0.01");
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(507);
    EXPECT_EQ(gelaendelinielinks, 0.0);
    EXPECT_EQ(gelaendelinierechts, 0.0);
    EXPECT_TRUE(gleich(szenentrace().toLatin1(), null.toLatin1()));
}

// --- values that could make a paint long -----------------------------------------------

TEST_F(GelaendePruef, FarOutValuesStillLetTheSheetBePainted)
{
    Wache wache(60);
    struct Extrem {
        const char* was;
        int befehl;
        const char* titel;
        std::function<void(Dialog&)> tun;
    };
    // The cases run on the same document without a reset between them, so the later ones are
    // painted with the far-out values of the earlier ones still in force. Their order is part of
    // the test.
    const Extrem faelle[] = {
        {"terrain line of a billion metres", 507, "Geländelinie einstellen",
         [](Dialog& d) {
             ankreuzen(d, feld(d, "Geländelinie &darstellen "), true);
             tippen(d, nach(d, "Geländelinie (links) [m]  ="), "1000000000");
             tippen(d, nach(d, "Geländelinie (rechts) [m] ="), "1000000000");
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         }},
        {"lower edge far below, huge scales", 2001, "Blatt",
         [](Dialog& d) {
             tippen(d, nach(d, "Unterer Bildrand [m]:"), "-1000000000");
             tippen(d, nach(d, "x-Richtung:"), "1000000000");
             tippen(d, nach(d, "y-Richtung:"), "1000000000");
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         }},
        {"a right edge of a hair, scale 1:1", 2001, "Blatt",
         [](Dialog& d) {
             const int selbst = feld(d, "selbstdefiniert [m]:");
             ankreuzen(d, selbst, true);
             // The edit for a typed edge stands before its box, hence `selbst - 1`, and it takes
             // input only while the box is ticked.
             tippen(d, selbst - 1, "0.000001");
             // The log top at 104.2 m is 0.2 m above this edge, which at 1:1 is 200 mm of paper.
             tippen(d, nach(d, "Unterer Bildrand [m]:"), "104");
             tippen(d, nach(d, "x-Richtung:"), "1");
             tippen(d, nach(d, "y-Richtung:"), "1");
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         }},
        {"a right edge a billion metres away at 1:1", 2001, "Blatt",
         [](Dialog& d) {
             // The 1:1 in the name comes from the case before, which left both scales at 1; this
             // one does not type them.
             const int selbst = feld(d, "selbstdefiniert [m]:");
             ankreuzen(d, selbst, true);
             tippen(d, selbst - 1, "1000000000");
             // At 1:1 the 4.2 m from here to the log top make 4200 mm of paper.
             tippen(d, nach(d, "Unterer Bildrand [m]:"), "100");
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         }},
        {"largest text sizes", 504, "Schriftgrößen",
         [](Dialog& d) {
             // Sizes in mm, in the order of `kGroessen`.
             const char* g[8] = {"10", "6", "6", "6", "6", "3", "4", "4"};
             for (int i = 0; i < 8; ++i)
                 tippen(d, nach(d, kGroessen[i]), g[i]);
             d.click(antwort::knopf(d, QStringLiteral("&OK")));
         }},
        {"pens of zero and of a hundred mm", 505, "Stifte ändern",
         [](Dialog& d) {
             const int fertig = antwort::knopf(d, QStringLiteral("&fertig"));
             // Rows with an odd number get 0 and rows with an even one 100, so both extremes meet
             // on the same sheet.
             for (int k = 1; k <= 12; ++k)
                 tippen(d, fertig + k, k % 2 ? "0" : "100");
             d.click(fertig);
         }},
    };
    // A groundwater level is added so that its mark is painted with the extreme values too. Text
    // and number are both set by hand and must agree.
    bohrprofile[1]->gwpnb_str = QStringLiteral("1.5");
    bohrprofile[1]->gwpnb = 1.5f;
    for (const Extrem& f : faelle) {
        SCOPED_TRACE(f.was);
        // The step is named before its work starts, so the last name given tells in which case and
        // at which stage a run got stuck.
        wache.schritt(QString::fromUtf8(f.was) + QStringLiteral(": dialog"));
        dialog(QString::fromUtf8(f.titel), f.tun);
        befehlausfuehren(f.befehl);
        platform::clearResponders();
        wache.schritt(QString::fromUtf8(f.was) + QStringLiteral(": paint"));
        // What counts is that this call returns; the check below only makes sure that a trace came
        // back.
        const QString t = szenentrace();
        EXPECT_TRUE(t.startsWith(QStringLiteral("begin"))) << s(t.left(200));
        wache.schritt(QString::fromUtf8(f.was) + QStringLiteral(": window"));
        // The window is painted as well, in addition to the trace.
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
}

// --- "Blatt" -------------------------------------------------------------------------

TEST_F(GelaendePruef, SheetWidthOnThePaintFollowsThePaperChosen)
{
    // The margins take 30 mm from the paper width, so an A4 sheet of 210 mm leaves 180 mm, which
    // is 18 m at 1:100.
    blattrandlinks = 20;
    blattrandrechts = 10;
    // The sheet border: the widest horizontal line at y 0.
    auto blattbreite = [] {
        // Stays 0 when there is no line at y 0, which the fatal check after the call catches.
        int b = 0;
        for (const QString& l : zeilen(szenentrace())) {
            const QStringList t = l.split(QLatin1Char(' '));
            // The words at 2 and 4 are the two y values of the stroke, those at 1 and 3 its x
            // values.
            if (t.size() == 5 && t[0] == QStringLiteral("line") && t[2] == QStringLiteral("0") &&
                t[4] == QStringLiteral("0"))
                b = std::max(b, std::abs(t[3].toInt() - t[1].toInt()));
        }
        return b;
    };
    struct Papier {
        const char* box;
        double mm;
    };
    // A4 has to stay first, because its width is the measure for the others.
    const Papier papiere[] = {{"A4-Breite", 210}, {"A3-Breite", 420}, {"A1-Breite", 841}, {"A0-Breite", 1189}};
    int a4 = 0;
    for (const Papier& p : papiere) {
        SCOPED_TRACE(p.box);
        dialog(QStringLiteral("Blatt"), [&p](Dialog& d) {
            d.click(feld(d, p.box));
            // Choosing a paper disables the typed edge at once, before OK.
            EXPECT_FALSE(d.isEnabled(feld(d, "selbstdefiniert [m]:") - 1));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        befehlausfuehren(2001);
        const int b = blattbreite();
        ASSERT_GT(b, 0);
        if (!a4)
            a4 = b;
        // For example A3 must come out 420 / 210 = 2 times as wide as A4. The trace has whole
        // numbers, hence the small tolerance.
        EXPECT_NEAR(double(b) / a4, p.mm / 210.0, 0.002);
    }
    // Back to a typed edge: the edit is on again and shows the edge the
    // last paper gave.
    dialog(QStringLiteral("Blatt"), [](Dialog& d) {
        const int selbst = feld(d, "selbstdefiniert [m]:");
        // A0 is still chosen from the last round of the loop.
        EXPECT_TRUE(d.isChecked(feld(d, "A0-Breite")));
        EXPECT_FALSE(d.isChecked(selbst));
        d.click(selbst);
        EXPECT_TRUE(d.isEnabled(selbst - 1));
        EXPECT_FALSE(d.isChecked(feld(d, "A0-Breite")));
        // A0 less the margins is 1189 - 30 = 1159 mm, which at 1:100 is 115.90 m.
        EXPECT_EQ(s(d.text(selbst - 1).trimmed()), "115.90");
        tippen(d, selbst - 1, "18");
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(2001);
    EXPECT_EQ(rechterrandformat, 0);
    EXPECT_EQ(rechterrand, 18.0);
    EXPECT_EQ(blattbreite(), a4) << "18 m at 1:100 and 30 mm of margins is an A4 width";
}

TEST_F(GelaendePruef, SheetRefusedEdgesAndScalesGiveTheirMessages)
{
    struct Fehler {
        const char* was;
        const char* rechts;
        const char* mx;
        const char* my;
        // The messages expected, in order; an empty list means the input is accepted silently.
        std::vector<QString> meldungen;
        // Edge and scales expected once the dialog has corrected them.
        double rand, x, y;
    };
    // An edge of -3 becomes 1, and a scale below 1 becomes 1 while the other one stays as typed.
    // Two bad scales share one message, and a scale of exactly 1 is still accepted.
    const Fehler faelle[] = {
        {"negative edge", "-3", "100", "100", {QStringLiteral("rechter Rand <= 0 !! |")}, 1, 100, 100},
        {"scales 0.5 and 200", "20", "0.5", "200", {QStringLiteral("Maßstäbe < 1.0 !! |")}, 20, 1, 200},
        {"both scales below 1", "20", "0", "-4", {QStringLiteral("Maßstäbe < 1.0 !! |")}, 20, 1, 1},
        {"scale of exactly 1, edge a hair", "0.01", "1", "1", {}, 0.01, 1, 1},
    };
    for (const Fehler& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case starts from the same values; the undo at its end is checked against them.
        massstabx = massstaby = 100;
        rechterrand = 20;
        dialog(QStringLiteral("Blatt"), [&f](Dialog& d) {
            const int selbst = feld(d, "selbstdefiniert [m]:");
            ankreuzen(d, selbst, true);
            tippen(d, selbst - 1, f.rechts);
            tippen(d, nach(d, "x-Richtung:"), f.mx);
            tippen(d, nach(d, "y-Richtung:"), f.my);
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        Protokoll p;
        // Just as many answers are queued as messages are expected. One too few messages leaves an
        // answer pending, which is checked after the command.
        for (size_t i = 0; i < f.meldungen.size(); ++i)
            antworten(&p, QString());
        const int schritte = undoschritte();
        befehlausfuehren(2001);
        EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
        platform::clearResponders();
        // Fatal, because the loop below reads both lists with the same index.
        ASSERT_EQ(p.size(), f.meldungen.size()) << verlauf(p);
        for (size_t i = 0; i < p.size(); ++i) {
            EXPECT_EQ(s(p[i].titel), "Fehler");
            EXPECT_EQ(s(lesbar(p[i].text)), s(lesbar(f.meldungen[i])));
            EXPECT_EQ(p[i].knoepfe, QStringList{QStringLiteral("OK")});
        }
        EXPECT_EQ(rechterrand, f.rand);
        EXPECT_EQ(massstabx, f.x);
        EXPECT_EQ(massstaby, f.y);
        EXPECT_EQ(undoschritte(), schritte + 1) << "one undo step with the corrections";
        befehlausfuehren(kRueckgaengig);
        EXPECT_EQ(rechterrand, 20.0);
        EXPECT_EQ(massstabx, 100.0);
    }
}

// --- "Schriftgrößen" -------------------------------------------------------------------

TEST_F(GelaendePruef, TextSizesAreTheSizesDrawn)
{
    rks& p = *bohrprofile[1];
    p.tiefelinks = NEIN;
    p.artabshoeherks = 0;
    const QString vorher = szenentrace();
    // Makes sure the caption can be found on the trace before its size is judged.
    ASSERT_FALSE(schriftgroessenvon(vorher, QStringLiteral("BK 7")).isEmpty()) << s(vorher);
    dialog(QStringLiteral("Schriftgrößen"), [](Dialog& d) {
        EXPECT_EQ(s(feld(d, "Editor Schriftgrößen") ? QStringLiteral("ok") : QString()), "ok");
        EXPECT_NE(feld(d, "Angaben in mm (in 0.5 mm Schritten)"), 0);
        // Three different sizes, so that one going to the wrong text would show. They are no
        // multiples of 0.5 although the dialog speaks of 0.5 mm steps, and they are taken as
        // typed.
        tippen(d, nach(d, kGroessen[0]), "3.3");
        tippen(d, nach(d, kGroessen[1]), "2.7");
        tippen(d, nach(d, kGroessen[5]), "1.1");
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(504);
    // Sizes are stored as ten times their mm value: 3.3 mm is held as 33 and appears on the trace
    // as "33.000".
    EXPECT_EQ(schriftgroessebezeichnung, 33.0);
    EXPECT_EQ(schriftgroessehoehen, 27.0);
    EXPECT_NEAR(schriftgroessetiefen, 11.0, 1e-9);
    const QString nachher = szenentrace();
    EXPECT_EQ(schriftgroessenvon(nachher, QStringLiteral("BK 7")), QStringList{QStringLiteral("33.000")});
    EXPECT_EQ(schriftgroessenvon(nachher, QStringLiteral("104.20")), QStringList{QStringLiteral("27.000")})
        << s(nachher);
    const QStringList tiefe = schriftgroessenvon(nachher, QStringLiteral(" 3.50"));
    EXPECT_EQ(tiefe, QStringList{QStringLiteral("11.000")}) << s(nachher);
}

TEST_F(GelaendePruef, TextSizeOrderAndPlacementRewriting)
{
    ASSERT_TRUE(erzeugerks(2));
    anzbohrprofile = 2;
    bohrprofile[1]->artbezeichnunghoehe = QStringLiteral("1 #3.0#2.0#");
    // A placement whose parts are not all numbers, to show when it is left alone and when it is
    // rewritten.
    bohrprofile[2]->artbezeichnunghoehe = QStringLiteral("x #a#2#");
    artbezeichnunghoehestandard = QStringLiteral("1 #3.0#2.0#");
    // In mm these are 6, 4, 3 and 2, so A1 starts out larger than A2, as the dialog demands.
    schriftgroessebezeichnung = 60;
    schriftgroessehoehen = 40;
    schriftgroessetexta1 = 30;
    schriftgroessetexta2 = 20;

    // Only the depth size: no placement is touched.
    dialog(QStringLiteral("Schriftgrößen"), [](Dialog& d) {
        EXPECT_EQ(s(d.text(nach(d, kGroessen[0])).trimmed()), "6.0");
        tippen(d, nach(d, kGroessen[5]), "3");
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(504);
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #3.0#2.0#");
    // Even the malformed placement keeps its text, since neither the caption nor the level size
    // has changed.
    EXPECT_EQ(s(bohrprofile[2]->artbezeichnunghoehe), "x #a#2#");
    EXPECT_EQ(s(artbezeichnunghoehestandard), "1 #3.0#2.0#");

    // A2 above A1 is brought down to A1, with the one message; the caption
    // 6 -> 3 mm doubles the caption distances.
    dialog(QStringLiteral("Schriftgrößen"), [](Dialog& d) {
        // With A1 at 2 and A2 at 3 the order is broken; A2 is lowered to 2, which is stored as 20.
        tippen(d, nach(d, kGroessen[0]), "3");
        tippen(d, nach(d, kGroessen[2]), "2");
        tippen(d, nach(d, kGroessen[3]), "3");
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    Protokoll p;
    antworten(&p, QString());
    befehlausfuehren(504);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(s(p[0].titel), "Fehler");
    EXPECT_EQ(s(lesbar(p[0].text)), "Eingabewert(e) korrigiert !!");
    EXPECT_EQ(schriftgroessetexta1, 20.0);
    EXPECT_EQ(schriftgroessetexta2, 20.0);
    // The first distance grows by old size over new size, 3.0 * 6 / 3 = 6.000. The second keeps
    // its 2.0, as the level size is unchanged, but is written anew with three decimals.
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #6.000#2.000#");
    // Once placements are rewritten, parts that are not numbers become 0, while the readable 2 is
    // kept.
    EXPECT_EQ(s(bohrprofile[2]->artbezeichnunghoehe), "0 #0.000#2.000#");
    EXPECT_EQ(s(artbezeichnunghoehestandard), "1 #6.000#2.000#");

    // Undo brings sizes and placements back together.
    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(schriftgroessebezeichnung, 60.0);
    // 20 before the dialog and after its correction, so this value says nothing about the undo;
    // the caption and A1 do.
    EXPECT_EQ(schriftgroessetexta2, 20.0);
    EXPECT_EQ(schriftgroessetexta1, 30.0);
    EXPECT_EQ(s(bohrprofile[1]->artbezeichnunghoehe), "1 #3.0#2.0#");
}

// --- "Grundwasser einstellen" ----------------------------------------------------------

TEST_F(GelaendePruef, GroundwaterColourPassKeepsWhatWasTypedEvenAfterCancel)
{
    grundwasserfarbig = NEIN;
    grundwasserstiftbreite = 0.5f;
    grundwasserhoehenangabe = 0;
    // A colour unlike the usual ones, so that it can be recognised as unchanged after the
    // cancelled colour dialog.
    grundwasserfarbe = {10, 20, 30};
    const QByteArray vorher = dokumentstand();
    const int schritte = undoschritte();
    dialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        ankreuzen(d, feld(d, "Grundwasser farbig darstellen"), true);
        tippen(d, nach(d, "Stiftbreite [mm]:"), "-1");
        d.click(feld(d, "+ a&bs. Höhe"));
        // The colour button takes over what was typed so far, as one undo step, before the colour
        // dialog opens.
        d.click(antwort::knopf(d, QStringLiteral("&Grundwasserfarbe")));
    });
    farbwahl(std::nullopt);
    dialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        EXPECT_TRUE(d.isChecked(feld(d, "Grundwasser farbig darstellen")));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Grundwasserfarbe"))));
        // The -1 from the first pass has been raised to 0, the smallest width.
        EXPECT_EQ(s(d.text(nach(d, "Stiftbreite [mm]:")).trimmed()), "0.00");
        EXPECT_TRUE(d.isChecked(feld(d, "+ a&bs. Höhe")));
        EXPECT_FALSE(d.isChecked(feld(d, "&nur abs. Höhe")));
        // Typed in the second pass and dropped by the cancel, so the width stays at the 0 of the
        // first.
        tippen(d, nach(d, "Stiftbreite [mm]:"), "1.5");
        d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
    });
    befehlausfuehren(506);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    EXPECT_EQ(grundwasserfarbig, JA);
    EXPECT_EQ(grundwasserstiftbreite, 0.0f) << "the cancel drops only its own pass";
    EXPECT_EQ(grundwasserhoehenangabe, 2);
    EXPECT_EQ(grundwasserfarbe, (rcolor_ext{10, 20, 30})) << "the colour dialog was cancelled";
    // The step belongs to the first pass; the cancelled second one adds none.
    EXPECT_EQ(undoschritte(), schritte + 1);
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(grundwasserfarbig, NEIN);
}

TEST_F(GelaendePruef, GroundwaterMarksAreDrawnInTheChosenPen)
{
    rks& p = *bohrprofile[1];
    p.gwpnb_str = QStringLiteral("1.5");
    p.gwpnb = 1.5f;
    grundwasserfarbig = NEIN;
    grundwasserhoehenangabe = 0;
    const QString schwarz = szenentrace();

    dialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        ankreuzen(d, feld(d, "Grundwasser farbig darstellen"), true);
        // Above the limit on purpose: the dialog brings 3.5 down to 2.00, as it shows when it
        // opens again.
        tippen(d, nach(d, "Stiftbreite [mm]:"), "3.5");
        d.click(antwort::knopf(d, QStringLiteral("&Grundwasserfarbe")));
    });
    farbwahl(0x0000C0u);
    dialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        EXPECT_EQ(s(d.text(nach(d, "Stiftbreite [mm]:")).trimmed()), "2.00");
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(506);
    ASSERT_EQ(grundwasserfarbe, (rcolor_ext{0, 0, 0xC0}));
    ASSERT_EQ(grundwasserstiftbreite, 2.0f);
    const QString farbig = szenentrace();
    // The pen must be missing before, so that finding it afterwards is due to the dialog.
    EXPECT_FALSE(schwarz.contains(QStringLiteral("pen 0 0 192 ")));
    EXPECT_TRUE(farbig.contains(QStringLiteral("pen 0 0 192 2.000"))) << s(farbig);
    // Only the pen of the marks changes: the same lines, some of them now
    // in the groundwater pen.
    auto ohnestifte = [](const QString& t) {
        // Drops the pen lines and keeps the rest in order, so two traces match when they differ in
        // nothing but pens.
        QStringList r;
        for (const QString& l : zeilen(t))
            if (!l.startsWith(QStringLiteral("pen ")))
                r << l;
        return r.join(QLatin1Char('\n')).toLatin1();
    };
    EXPECT_TRUE(gleich(ohnestifte(farbig), ohnestifte(schwarz)));
    int imgrundwasserstift = 0;
    QString stift;
    for (const QString& l : zeilen(farbig)) {
        // The pen in force is carried along from line to line, so that the strokes drawn with the
        // groundwater pen can be counted.
        if (l.startsWith(QStringLiteral("pen ")))
            stift = l;
        else if (l.startsWith(QStringLiteral("line ")) && stift == QStringLiteral("pen 0 0 192 2.000"))
            ++imgrundwasserstift;
    }
    EXPECT_GE(imgrundwasserstift, 3) << "the mark's triangle at least";

    // The absolute level beside the mark: 104.20 - 1.50 = 102.70.
    auto texte = [](const QString& t) {
        QStringList r;
        // Keeps the part from the first quote on, so the search for the level cannot hit a
        // coordinate or a size.
        for (const QString& l : zeilen(t))
            if (l.startsWith(QStringLiteral("text ")))
                r << l.mid(l.indexOf(QLatin1Char('"')));
        return r;
    };
    auto mitabs = [&](const QStringList& t) {
        for (const QString& x : t)
            if (x.contains(QStringLiteral("102.70")))
                return true;
        return false;
    };
    // In mode 0 the absolute level is not written.
    EXPECT_FALSE(mitabs(texte(farbig)));
    // The two boxes exclude each other. Ticking the second in the next round clears the first,
    // which leaves mode 2 at the end.
    for (const char* box : {"&nur abs. Höhe", "+ a&bs. Höhe"}) {
        SCOPED_TRACE(box);
        dialog(QStringLiteral("Grundwasser einstellen"), [box](Dialog& d) {
            d.click(feld(d, box));
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        befehlausfuehren(506);
        EXPECT_TRUE(mitabs(texte(szenentrace()))) << s(szenentrace());
    }
    EXPECT_EQ(grundwasserhoehenangabe, 2);
    // Both boxes off: mode 0 again.
    dialog(QStringLiteral("Grundwasser einstellen"), [](Dialog& d) {
        // A click on the ticked box clears it, and the other box does not come on in its place.
        d.click(feld(d, "+ a&bs. Höhe"));
        EXPECT_FALSE(d.isChecked(feld(d, "&nur abs. Höhe")));
        d.click(antwort::knopf(d, QStringLiteral("&OK")));
    });
    befehlausfuehren(506);
    EXPECT_EQ(grundwasserhoehenangabe, 0);
    // Back in mode 0 the sheet is the same as before the absolute levels were tried, line for
    // line.
    EXPECT_TRUE(gleich(szenentrace().toLatin1(), farbig.toLatin1()));
}

// --- "Stifte ändern" ---------------------------------------------------------------------

TEST_F(GelaendePruef, PenEscapeAfterAColourPassKeepsThatPass)
{
    // Known starting values for the two pens the test changes: `stifte[1]` is row 4 of the dialog
    // and `stifttabelle[1]` row 1.
    stifte[1]->setbreite(0.3f);
    stifte[1]->setfarbe({0, 0, 0});
    stifttabelle[1].penwidth = 0.2f;
    const QByteArray vorher = dokumentstand();
    const int schritte = undoschritte();
    dialog(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        const int fertig = antwort::knopf(d, QStringLiteral("&fertig"));
        EXPECT_NE(feld(d, "Farbe"), 0);
        EXPECT_NE(feld(d, "Breite [mm]"), 0);
        EXPECT_EQ(s(d.text(fertig + 4).trimmed()), "0.30");
        tippen(d, fertig + 4, "0.9");
        // Ends the first pass, so the 0.9 typed in row 4 is kept together with the colour chosen
        // next.
        d.click(antwort::knopf(d, QStringLiteral("&Bohrprofile")));
    });
    farbwahl(0xAA0000u);
    dialog(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        const int fertig = antwort::knopf(d, QStringLiteral("&fertig"));
        EXPECT_EQ(s(d.text(fertig + 4).trimmed()), "0.90");
        tippen(d, fertig + 4, "1.7");
        // The second pass changes two rows. The colour dialog after it is cancelled, yet both
        // widths are kept.
        tippen(d, fertig + 1, "0.55");
        d.click(antwort::knopf(d, QStringLiteral("&Standard")));
    });
    farbwahl(std::nullopt);
    dialog(QStringLiteral("Stifte ändern"), [](Dialog& d) {
        const int fertig = antwort::knopf(d, QStringLiteral("&fertig"));
        // The third pass ends with Escape, so this 2.5 is dropped and the 1.7 of the second pass
        // stands.
        tippen(d, fertig + 4, "2.5");
        d.pressEscape();
    });
    befehlausfuehren(505);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    EXPECT_NEAR(stifte[1]->getbreite(), 1.7, 1e-6);
    // The red comes from the first pass; cancelling the second colour dialog left it alone.
    EXPECT_EQ(stifte[1]->getfarbe(), (rcolor_ext{0xAA, 0, 0}));
    EXPECT_NEAR(stifttabelle[1].penwidth, 0.55, 1e-6);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(undoschritte(), schritte + 2) << "one step for each colour pass";
    befehlausfuehren(kRueckgaengig);
    // The first undo takes back the second pass, from 1.7 to 0.9; the next one takes back the
    // first pass and with it the last difference from the start.
    EXPECT_NEAR(stifte[1]->getbreite(), 0.9, 1e-6);
    befehlausfuehren(kRueckgaengig);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
}

} // namespace

// The frame as the user meets it: the window title and the status bar's
// texts in the empty state and with a document, the keys and the wheel of
// both states, the exit and shut-down questions, the mouse read-out, the
// status-bar parts, the toolbar's settings command and its clicks while a
// dialog is open, and what the dispatcher does with commands that find a
// sheet input, nothing to undo, a zoom limit or a chooser box.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/meldungsbox.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/screen.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/toolbar.h"
#include "platform/window.h"
#include "sheet/auswahl.h"
#include "cad/kopfeditor.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/korpusprogramm.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{

// The path is joined from string literals when compiling, so QUOR_SOURCE_DIR has to expand to a
// quoted string. demoladen() copies this file and opens the copy, which keeps saves and changes
// made by a test away from the source tree.
const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
// The German text doubles as the lookup text for the English one: passed to setzetext() with 0 as
// the last argument it reads back as "Choose menu item ..." on an English system, with 1 it stays
// as written here.
const QString kLeerhinweis = QStringLiteral("Menüeintrag \"Datei / neu\" wählen");

// Adds to the program fixture what the frame tests share: opening a document through real
// commands, and swapping the dispatcher's operations for recorders. The tests drive the running
// program through its globals (main window, client window, toolbar, status bar), so anything
// global that a test changes has to be put back, either by the test itself or in TearDown().
class RahmenPruefung : public korpus::ProgrammTest
{
  protected:
    // The order matters. The recorders hold a pointer to this fixture, so the original operations
    // go back before the fixture dies. Clearing the keys covers a test that stops at an ASSERT
    // while Ctrl or Shift is still marked as down. The language is reset last, for the tests that
    // start the program under 1033.
    void TearDown() override
    {
        for (auto& [id, op] : gesichert)
            befehlersetzen(id, op);
        gesichert.clear();
        platform::keyState().clear();
        korpus::ProgrammTest::TearDown();
        platform::setSystemLanguageIdForTests(1031);
    }
    /// "Neu" in the empty state, painted.
    void neu()
    {
        // A paint of the empty state is done first, so the checks that follow see the change from
        // a painted empty window to a painted document.
        hclientfenster->paintPending();
        hclientfenster->sendCommand(101);
        // A fatal assertion in a helper leaves the helper and not the calling test. If no document
        // came up, the paint below is skipped, but the test goes on and reports its own failures
        // too.
        ASSERT_FALSE(keindokument);
        hclientfenster->paintPending();
    }
    /// A copy of the demo document, opened with the load command.
    void demoladen()
    {
        // The file name is appended directly, so the folder has to come back with its closing
        // separator.
        ordner = platform::newTestFolder();
        pfad = ordner + QStringLiteral("demo.kzq");
        // QFile::copy() refuses to overwrite an existing target, so a left-over copy is removed
        // first. When there is none, the failed removal is of no interest and its result is
        // ignored.
        QFile::remove(pfad);
        ASSERT_TRUE(QFile::copy(kDemo, pfad));
        // The answer has to be queued before the command is sent: the command runs the file dialog
        // inside sendCommand() and returns after it has been answered.
        antwort::dateiwaehlen(pfad);
        hclientfenster->sendCommand(102);
        // A responder still waiting here would mean that the load command did not ask for a file,
        // and it would answer some later dialog of the test by mistake.
        ASSERT_EQ(platform::pendingResponders(), 0);
        ASSERT_FALSE(keindokument);
        hclientfenster->paintPending();
    }
    /// Replaces every row's operation by a recorder of the id that arrived.
    void aufzeichnen()
    {
        // befehlersetzen() hands back the operation it replaces, and that is what gesichert keeps.
        // A second call without putting the originals back would therefore save the recorders as
        // if they were the originals. A test that needs one real operation again passes
        // gesichert[id] to befehlersetzen().
        for (const Befehlszeile& z : befehlstabelle()) {
            const int id = z.id;
            gesichert[id] = befehlersetzen(id, [this, id] { angekommen.push_back(id); });
        }
    }
    /// The lines of a box as the user reads them.
    static QStringList zeilen(const Gezeigt& g)
    {
        // Line breaks arrive as "|", CR or LF, also several in a row. A run of them counts as one
        // break and empty parts are dropped, so "A|\r\nB|" gives the two lines A and B.
        return g.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts);
    }
    /// The toolbar button whose stored command is `id` (0 when none).
    int knopfmit(int id, quint32 nachricht = tsmarty::WM_COMMAND)
    {
        // Button numbers start at 1, the arrays msg and wparam at 0: a command found at index 4
        // belongs to button 5. The message is compared as well because a button may send a key
        // instead of a command, and a key code could equal a command id.
        for (int nr = 1; nr <= smarty->anzikons; ++nr)
            if (smarty->msg[nr - 1] == nachricht && smarty->wparam[nr - 1] == id)
                return nr;
        // 0 is free as "not found" since the numbers start at 1. The callers check for it before
        // clicking where a missing button would make the test meaningless.
        return 0;
    }

    // Original operation of every replaced command by its id; TearDown() plays it back and then
    // empties it.
    std::map<int, std::function<void()>> gesichert;
    // Ids in the order in which they arrived, one entry per call, so a command sent twice would
    // show up twice.
    std::vector<int> angekommen;
    // Set by demoladen() and empty in tests that start with neu(). pfad is later compared with
    // dokumentname to show that the document kept its name.
    QString ordner, pfad;
};

// ---------------------------------------------------------------------------
// Title and status bar in both states

TEST_F(RahmenPruefung, EmptyStateShowsTheHintAndTheProgramNameAndTheDocumentClearsTheHint)
{
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->title(), kProgrammname);
    // The text is checked twice, in the status bar object and in the main window, because the
    // first is what the program stored and the second what the window was given to show.
    EXPECT_EQ(statusbar->holetext(1), kLeerhinweis);
    EXPECT_EQ(hhauptfenster->statusText(1), kLeerhinweis);

    neu();
    EXPECT_TRUE(statusbar->holetext(1).isEmpty()) << statusbar->holetext(1).toStdString();
    // dokumentname may carry a folder; the title shows the file name part alone.
    EXPECT_EQ(hhauptfenster->title(), QFileInfo(dokumentname).fileName());
    EXPECT_TRUE(hhauptfenster->title().startsWith(QStringLiteral("Noname")));

    // A hint written meanwhile is cleared by the next paint.
    statusbar->setzetext(QStringLiteral("Objekt anklicken"), 1, 1);
    // paintPending() paints when something has been invalidated. Without this line there would be
    // nothing to paint and the hint would stay.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
}

TEST_F(RahmenPruefung, APaintWhileADocumentIsReadIsDroppedAndTheNextOnePaints)
{
    neu();
    // One of the two pointers is null in each case, and the null one is skipped below. This lets
    // one loop drive two flags and a device number through the same steps.
    struct Fall {
        const char* name;
        bool* flagge;
        int* geraet;
    };
    const Fall faelle[] = {
        {"a document is read", &dokumentwirdgelesen, nullptr},
        {"a file dialog is open", &dateidialogaktiv, nullptr},
        {"output goes to another device", nullptr, &ausgabegeraet},
    };
    int n = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString alt = hhauptfenster->title();
        const int gemalt = platform::paintCount(*hclientfenster);
        const QString neuername = QStringLiteral("anderer Name %1").arg(++n);
        // The name is assigned to the global and no file is opened. In the first case it becomes
        // "/tmp/anderer Name 1.kzq", and a paint that ran would put "anderer Name 1.kzq" into the
        // title. The counter makes the name differ from the one the previous case left there.
        dokumentname = QStringLiteral("/tmp/") + neuername + QStringLiteral(".kzq");
        if (f.flagge)
            *f.flagge = true;
        if (f.geraet)
            *f.geraet = 2;
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        EXPECT_EQ(hhauptfenster->title(), alt) << "nothing of the paint runs meanwhile";
        // The blocking state is lifted before the next paints. The first paintPending() after it
        // shows that the dropped paint is not caught up, the second follows a new invalidation and
        // has to run.
        if (f.flagge)
            *f.flagge = false;
        if (f.geraet)
            *f.geraet = 0;
        // Not queued: only the next invalidation paints.
        hclientfenster->paintPending();
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        EXPECT_GT(platform::paintCount(*hclientfenster), gemalt);
        EXPECT_EQ(hhauptfenster->title(), neuername + QStringLiteral(".kzq"));
    }
}

TEST_F(RahmenPruefung, OnAnEnglishSystemTheHintAndTheExitQuestionAreEnglish)
{
    // The fixture has already started the program in German. It is taken down and started again so
    // that the whole start runs under the new language; TearDown() sets the language back.
    programmabbauen();
    platform::setSystemLanguageIdForTests(1033);
    programmstarten({});
    hclientfenster->paintPending();
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("Choose menu item \"File / New\""));
    // A caller's text marked as not to be translated stays German.
    statusbar->setzetext(kLeerhinweis, 3, 1);
    // The last argument decides: 1 keeps the caller's text, 0 two lines below sends the same text
    // through the translation.
    EXPECT_EQ(statusbar->holetext(3), kLeerhinweis);
    statusbar->setzetext(kLeerhinweis, 3, 0);
    EXPECT_EQ(statusbar->holetext(3), QStringLiteral("Choose menu item \"File / New\""));

    neu();
    // Marked as unsaved by hand, which adds the first line to the question. A fresh document
    // counts as saved and would bring the second line alone.
    datengesichert = false;
    Protokoll p;
    // The answer is the caption of the button to press, so it has to be given in the language of
    // the running program.
    antworten(&p, QString::fromUtf8("no"));
    EXPECT_FALSE(hhauptfenster->requestClose());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Confirm"));
    EXPECT_EQ(zeilen(p[0]), (QStringList{QStringLiteral("Data not saved yet!"),
                                         QStringLiteral("Do you really want to quit?")}))
        << p[0].alles();
    EXPECT_TRUE(hhauptfenster->isVisible());
}

// ---------------------------------------------------------------------------
// Closing and shutting down

TEST_F(RahmenPruefung, TheEmptyProgramClosesAtOnceASavedDocumentStillAsks)
{
    // Empty state: no question (an unanswered box would fail the test).
    EXPECT_TRUE(hhauptfenster->requestClose());
    // After a granted close the window is hidden but the program object is still there, so it is
    // taken down before the cases below start their own.
    EXPECT_FALSE(hhauptfenster->isVisible());
    programmabbauen();

    struct Fall {
        const char* name;
        bool sitzungsende; ///< the desktop session ends, else the close box
        int knopf;         ///< 1 "ja", 2 "nein"
        bool endet;
    };
    // Both ways of leaving get both answers. The result must depend on the answer and not on the
    // way: "nein" keeps the program, "ja" ends it.
    const Fall faelle[] = {
        {"close box, nein", false, 2, false},
        {"close box, ja", false, 1, true},
        {"session end, nein", true, 2, false},
        {"session end, ja", true, 1, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        programmstarten({});
        neu();
        // Makes sure that the question comes from the open document and not from unsaved data; the
        // unsaved case has an extra line in its text.
        ASSERT_TRUE(datengesichert);
        Protokoll p;
        antworten(&p, f.knopf == 1 ? QStringLiteral("ja") : QStringLiteral("nein"));
        // Both calls give true when the program agrees to end. The box is answered inside the
        // call, so its result and the log can be checked right after it.
        const bool zu = f.sitzungsende ? hhauptfenster->requestSessionEnd(true) : hhauptfenster->requestClose();
        EXPECT_EQ(zu, f.endet);
        EXPECT_EQ(platform::pendingResponders(), 0);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
        EXPECT_EQ(zeilen(p[0]), QStringList{QStringLiteral("Wollen Sie wirklich abbrechen ?")}) << p[0].alles();
        EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
        // The window has to agree with the returned value: refused means still visible, granted
        // means hidden.
        EXPECT_EQ(hhauptfenster->isVisible(), !f.endet);
        programmabbauen();
    }
    // The loop ends with the program taken down. Starting it again leaves the fixture with a
    // running program, as the other tests do.
    programmstarten({});
}

TEST_F(RahmenPruefung, ShutDownWithUnsavedWorkAnsweredNeinKeepsTheWork)
{
    demoladen();
    datengesichert = false;
    // The bytes of the document are taken before the question and compared after "nein", which
    // shows that asking changed nothing in the work itself.
    const QByteArray arbeit = dokumentbytes();
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    EXPECT_FALSE(hhauptfenster->requestSessionEnd(true));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(zeilen(p[0]), (QStringList{QStringLiteral("Profildaten noch nicht gesichert !"),
                                       QStringLiteral("Wollen Sie wirklich abbrechen ?")}))
        << p[0].alles();
    EXPECT_TRUE(hhauptfenster->isVisible());
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(dokumentbytes(), arbeit);
    EXPECT_EQ(dokumentname, pfad);
}

TEST_F(RahmenPruefung, AClipboardChangeSetsTheEditItemsAgainWithoutAPaint)
{
    // Finds a menu item by its id across all menus, null when there is none. It is looked up
    // afresh at each use instead of being kept, since the pointer leads into the menu bar's own
    // list and the items are expected to change between the checks.
    const auto punkt = [](int id) -> const platform::MenuItem* {
        for (const auto& p : hhauptfenster->menuBar())
            for (const auto& item : p.items)
                if (item.id == id)
                    return &item;
        return nullptr;
    };
    // In the empty state a clipboard change touches nothing.
    platform::clipboardSetText(QStringLiteral("leer"));
    EXPECT_TRUE(keindokument);
    // Two menus belong to the empty state; with a document there are three, as the Ctrl+N test
    // shows.
    EXPECT_EQ(hhauptfenster->menuBar().size(), 2u);

    demoladen();
    // Checked with ASSERT because the next line reads through the pointer.
    ASSERT_NE(punkt(204), nullptr);
    EXPECT_FALSE(punkt(204)->enabled);
    // Selected without a paint: the items still show the old state ...
    auswahl().allesmarkieren();
    ASSERT_TRUE(auswahl().istwasselektiert());
    // ... until the clipboard changes in another program.
    platform::clipboardSetText(QStringLiteral("aus einem anderen Programm"));
    // The pointer is tested before the state, so a missing item is reported as a failure with its
    // id and does not crash the test.
    for (int id : {203, 204, 206})
        EXPECT_TRUE(punkt(id) && punkt(id)->enabled) << id;
    // And the other way round.
    auswahl().deselek();
    auswahl().reset();
    ASSERT_FALSE(auswahl().istwasselektiert());
    platform::clipboardSetText(QStringLiteral("noch einmal"));
    for (int id : {203, 204, 206})
        EXPECT_TRUE(punkt(id) && !punkt(id)->enabled) << id;
}

// ---------------------------------------------------------------------------
// Keys and the wheel

TEST_F(RahmenPruefung, CtrlNStartsADocumentOnlyInTheEmptyState)
{
    hclientfenster->paintPending();
    const double zoom = bildzoom;
    // The wheel does nothing without a document, with Ctrl (zoom) or without (scroll).
    const int v = verti;
    // On Windows 120 stands for one notch of the wheel forward and -240 for two notches back. Both
    // directions are sent because a view already at one end could not move further that way, and
    // one direction alone might hide a reaction.
    clientnachricht(2052, 120);
    clientnachricht(2052, -240);
    // The keys are kept apart from the messages: Ctrl is marked as down for the messages sent in
    // between and has to be released again, or the following keys and wheel turns would count as
    // Ctrl combinations.
    platform::keyState().set(platform::VK_CONTROL, true);
    clientnachricht(2052, 120);
    clientnachricht(2052, -240);
    platform::keyState().set(platform::VK_CONTROL, false);
    EXPECT_EQ(bildzoom, zoom);
    EXPECT_EQ(verti, v);
    EXPECT_TRUE(keindokument);

    // N without Ctrl, and O without Ctrl: nothing.
    hclientfenster->sendKeyDown('N');
    hclientfenster->sendKeyDown('O');
    EXPECT_TRUE(keindokument);

    platform::keyState().set(platform::VK_CONTROL, true);
    hclientfenster->sendKeyDown('N');
    platform::keyState().set(platform::VK_CONTROL, false);
    EXPECT_FALSE(keindokument);
    // "Neu" leaves a document that counts as saved.
    EXPECT_TRUE(datengesichert);
    hclientfenster->paintPending();
    EXPECT_EQ(hhauptfenster->menuBar().size(), 3u);

    // With a document the wheel with Ctrl zooms; Escape goes back.
    const double vorher = bildzoom;
    platform::keyState().set(platform::VK_CONTROL, true);
    clientnachricht(2052, 120);
    platform::keyState().set(platform::VK_CONTROL, false);
    EXPECT_NE(bildzoom, vorher) << "the wheel zooms once a document is open";
    // The toolbar's reset button does what Escape does.
    const int zurueck = knopfmit(platform::VK_ESCAPE, tsmarty::WM_KEYDOWN);
    ASSERT_NE(zurueck, 0);
    // Gives the reset something to undo on the scroll position too; at 0 the check below would
    // hold without the button doing anything.
    hori = 33;
    smarty->fenster()->simulateClick(zurueck, true);
    EXPECT_EQ(bildzoom, bildzoomstandard);
    // The two globals describe one zoom and are kept in step: at a zoom of 2 vergroesserung is
    // half its standard value.
    EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / bildzoom);
    EXPECT_EQ(hori, 0);

    // With the document: Ctrl+N sends no command.
    aufzeichnen();
    platform::keyState().set(platform::VK_CONTROL, true);
    hclientfenster->sendKeyDown('N');
    platform::keyState().set(platform::VK_CONTROL, false);
    // The streamed text is evaluated when the check fails, and then the list has at least one
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(angekommen.empty()) << angekommen.front();
}

TEST_F(RahmenPruefung, EscapeResetsScrollAndZoomF2OnlyRepaints)
{
    neu();
    // A view scrolled and zoomed, painted so that it has settled.
    hori = 120;
    verti = 40;
    bildzoom = 2.0;
    // Set together with bildzoom to keep the relation of the two: standard value divided by the
    // zoom, here by 2.
    vergroesserung = vergroesserungstandard / 2.0;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    // The comparison uses the values found after the paint and not the 120 and 40 assigned above,
    // so a paint that limits the scroll range does not spoil the test.
    const int h = hori, v = verti;
    const double zoom = bildzoom;

    // F2: the view stays where it is, the window is painted again.
    int gemalt = platform::paintCount(*hclientfenster);
    hclientfenster->sendKeyDown(platform::VK_F2);
    hclientfenster->paintPending();
    EXPECT_GT(platform::paintCount(*hclientfenster), gemalt);
    EXPECT_EQ(hori, h);
    EXPECT_EQ(verti, v);
    EXPECT_EQ(bildzoom, zoom);

    // A key that means nothing neither repaints nor moves the view.
    gemalt = platform::paintCount(*hclientfenster);
    // A key without a meaning must not invalidate the window. paintPending() then has nothing to
    // do and the count stays the same.
    hclientfenster->sendKeyDown('K');
    hclientfenster->paintPending();
    EXPECT_EQ(platform::paintCount(*hclientfenster), gemalt);
    EXPECT_EQ(hori, h);
    EXPECT_EQ(verti, v);

    // Escape: the top left corner at the standard zoom.
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    EXPECT_EQ(hori, 0);
    EXPECT_EQ(verti, 0);
    EXPECT_EQ(bildzoom, bildzoomstandard);
    EXPECT_DOUBLE_EQ(vergroesserung, vergroesserungstandard / bildzoom);
    // The view was checked before this point without a paint in between, so the key itself resets
    // the values. The count taken here then shows that it also left a paint pending.
    gemalt = platform::paintCount(*hclientfenster);
    hclientfenster->paintPending();
    EXPECT_GT(platform::paintCount(*hclientfenster), gemalt);
}

// ---------------------------------------------------------------------------
// The mouse read-out

TEST_F(RahmenPruefung, MouseMovesShowTheSheetCoordinatesInPartTwo)
{
    demoladen();
    // Works out the expected read-out independently of the program, from the same globals. A pixel
    // is first turned into sheet units, then placed between the inner edges of the margins. Since
    // it reads hori, verti and vergroesserung at the moment of the call, it has to be called after
    // these are set.
    const auto erwartet = [](int x, int y) {
        // Width of the drawing plus left margin, in parts of the sheet height. With rechterrand
        // 20, a scale of 100, a sheet height of 200 and a left margin of 0.1 this is 20 * 1000 /
        // 100 / 200 + 0.1 = 1.1.
        const double relblattbreite = rechterrand * 1000.0 / holemassstabx() / blatthoehe + relrandlinks;
        // Height range that fits between the lower and the upper margin. With a scale of 100,
        // margins of 0.1 each and a sheet height of 200 it is 100 * 0.8 * 200 / 1000 = 16.
        const double yspanne = holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000.0;
        // Turns a fraction of the sheet into the same unit as gx and gy, so that the two can be
        // subtracted below.
        const auto d = [](double f) { return blattfaktor * f * 12768.0 / vergroesserungstandard; };
        // The scroll position is added because the pixel counts from the visible edge, and the
        // offset of the client area is taken off. The factor then removes the zoom.
        const double gx = (x + hori - clientlinks) * vergroesserung / vergroesserungstandard;
        // Pixels count downwards, sheet heights upwards, so y is subtracted from the height of the
        // client area: a larger y gives a smaller gy.
        const double gy = (clienthoehe + verti - clientoben - y) * vergroesserung / vergroesserungstandard;
        // Straight line between the margins: at the left margin the result is 0, at the right end
        // of the drawing it is rechterrand. Left of the margin it turns negative.
        const double wx = (gx - d(relrandlinks)) * rechterrand / (d(relblattbreite) - d(relrandlinks));
        // The same for the height: unterebildrand at the lower margin, unterebildrand + yspanne at
        // the upper one.
        const double wy =
            unterebildrand + (gy - d(relrandunten)) * yspanne / (d(1 - relrandoben) - d(relrandunten));
        return std::pair<double, double>(wx, wy);
    };
    // Fixes the layout of the text as well: three decimals, two spaces on both sides of the slash.
    // The minus sign is allowed because a point in the margins lies outside the drawing.
    const QRegularExpression form(QStringLiteral("^x/y = (-?\\d+\\.\\d{3})  /  (-?\\d+\\.\\d{3})$"));
    struct Fall {
        int x, y, hori, verti;
    };
    // The point 200,150 comes twice, once unscrolled and once scrolled by 300 and 90, so a
    // read-out that ignores the scroll position fails in the last case.
    const Fall faelle[] = {{0, 0, 0, 0}, {200, 150, 0, 0}, {640, 30, 0, 0}, {200, 150, 300, 90}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x << "," << f.y << " scrolled " << f.hori << "," << f.verti);
        hori = f.hori;
        verti = f.verti;
        // No paint is needed between setting the scroll position and moving the mouse; the
        // read-out is expected to use the current values.
        hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, f.x, f.y);
        const QString text = statusbar->holetext(2);
        const auto m = form.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        const auto [wx, wy] = erwartet(f.x, f.y);
        // Three decimals may be off by 0.0005 through rounding. The tolerance of 0.0011 leaves a
        // little room beyond that, but a difference of two units in the last digit fails.
        EXPECT_NEAR(m.captured(1).toDouble(), wx, 0.0011) << text.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), wy, 0.0011) << text.toStdString();
    }
    // Zoomed in with the wheel: the same formula with the new zoom.
    hori = verti = 0;
    const double zoom = bildzoom;
    platform::keyState().set(platform::VK_CONTROL, true);
    clientnachricht(2052, 120);
    platform::keyState().set(platform::VK_CONTROL, false);
    // Without a real change of zoom the second loop would repeat the first one's conditions and
    // prove nothing new.
    ASSERT_NE(bildzoom, zoom);
    hclientfenster->paintPending();
    // The scroll members of these cases are not used. The view may have moved with the zoom, and
    // erwartet() reads the position it has now.
    for (const Fall& f : {Fall{120, 80, 0, 0}, Fall{500, 300, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "zoomed " << f.x << "," << f.y);
        hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, f.x, f.y);
        const QString text = statusbar->holetext(2);
        const auto m = form.match(text);
        ASSERT_TRUE(m.hasMatch()) << text.toStdString();
        const auto [wx, wy] = erwartet(f.x, f.y);
        EXPECT_NEAR(m.captured(1).toDouble(), wx, 0.0011) << text.toStdString();
        EXPECT_NEAR(m.captured(2).toDouble(), wy, 0.0011) << text.toStdString();
    }
    // Back to the standard zoom and the top left corner, so the last comparison does not depend on
    // the wheel.
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);

    // Further right is further east, further down is lower.
    hori = verti = 0;
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, 100, 100);
    const auto a = form.match(statusbar->holetext(2));
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, 300, 300);
    const auto b = form.match(statusbar->holetext(2));
    ASSERT_TRUE(a.hasMatch() && b.hasMatch());
    EXPECT_GT(b.captured(1).toDouble(), a.captured(1).toDouble());
    EXPECT_LT(b.captured(2).toDouble(), a.captured(2).toDouble());
}

// ---------------------------------------------------------------------------
// Status-bar parts and switching the bar off

TEST_F(RahmenPruefung, TheFourStatusPartsDivideTheScreenWidth)
{
    // kanten holds the right edges of the parts counted from the left, not their widths.
    struct Fall {
        int bildschirm;
        std::vector<int> kanten;
    };
    // At 1920 the edges mean widths of 686, 457, 457 and 320. At 1024 the widths are 366, 244, 244
    // and 171, which add up to 1025.
    const Fall faelle[] = {
        {1920, {686, 1143, 1600, 1920}},
        {1600, {571, 952, 1333, 1600}},
        {1024, {366, 610, 854, 1025}}, // each width rounded on its own: the last edge passes the screen
    };
    // Kept for the whole test: the cases change the width in a copy of it and leave the other
    // values alone.
    const platform::ScreenMetrics vorher = platform::screenMetrics();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.bildschirm);
        // The program is taken down before the screen changes, so that the next start lays out the
        // parts with the new width.
        programmabbauen();
        platform::ScreenMetrics m = vorher;
        m.screenWidth = f.bildschirm;
        platform::setScreenMetrics(m);
        programmstarten({});
        EXPECT_EQ(statusbar->anzparts, 4);
        EXPECT_EQ(hhauptfenster->statusParts(), f.kanten);
    }
    // The screen values are global and would reach the following tests. The loop above uses checks
    // that do not leave the test, so this line is reached after a failed case too.
    platform::setScreenMetrics(vorher);
    // Parts outside 1 .. 4 take nothing and read empty.
    statusbar->setzetext(QStringLiteral("fünf"), 5, 1);
    statusbar->setzetext(QStringLiteral("null"), 0, 1);
    EXPECT_TRUE(statusbar->holetext(5).isEmpty());
    EXPECT_TRUE(statusbar->holetext(0).isEmpty());
    // A text for part 5 must not land in one of the real parts either, so all four are looked at
    // in the window itself.
    for (int teil = 1; teil <= 4; ++teil)
        EXPECT_NE(hhauptfenster->statusText(teil), QStringLiteral("fünf"));
}

TEST_F(RahmenPruefung, TheSettingsCommandSwitchesTheStatusBarOffAndOnAgain)
{
    neu();
    ASSERT_TRUE(statusbar->aktiv());
    ASSERT_EQ(smarty->symbolleiste, tsmarty::FORM_LEISTE);
    Protokoll p;
    // Queues the answer for the next dialog: the function works on the controls first, then the
    // named button is pressed. The switch therefore takes effect through "&OK" and not through the
    // click on the box alone.
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        const int status = steuerelement(d, QStringLiteral("S&tatusleiste anzeigen"));
        // Inside the function an ASSERT ends just this function. It guards the calls below, which
        // need a real control; 0 means that no control has this caption.
        ASSERT_NE(status, 0);
        EXPECT_TRUE(d.isChecked(status));
        d.click(status);
    });
    hclientfenster->sendCommand(409);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Symbolleiste / Statusleiste"));
    EXPECT_FALSE(statusbar->aktiv());
    // A bar that is off reports a height of 0, so layout sums that subtract gethoehe() work
    // without asking whether the bar is shown.
    EXPECT_EQ(statusbar->gethoehe(), 0);
    EXPECT_FALSE(hhauptfenster->statusBarVisible());
    // The client window reaches the lower edge, below the horizontal bar.
    EXPECT_EQ(statusbar->clientoben(), 28);
    // 28 is the height of the horizontal toolbar. With a client area of 600 the view gets the 572
    // below it.
    EXPECT_EQ(statusbar->clienthoehe(), hhauptfenster->clientAreaHeight() - 28);
    // Texts for the bar that is off are dropped; the mouse read-out with them.
    statusbar->setzetext(QStringLiteral("weg"), 1, 1);
    EXPECT_TRUE(statusbar->holetext(1).isEmpty());
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, 50, 50);
    EXPECT_TRUE(statusbar->holetext(2).isEmpty());

    // On again: the parts are back and the read-out follows the mouse.
    p.clear();
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        const int status = steuerelement(d, QStringLiteral("S&tatusleiste anzeigen"));
        // The dialog has to show the present state, so the same click now switches the bar on
        // again.
        EXPECT_FALSE(d.isChecked(status));
        d.click(status);
    });
    hclientfenster->sendCommand(409);
    EXPECT_TRUE(statusbar->aktiv());
    EXPECT_GT(statusbar->gethoehe(), 0);
    // Now both bars take their share: the toolbar its 28 at the top, the status bar its own height
    // at the bottom.
    EXPECT_EQ(statusbar->clienthoehe(), hhauptfenster->clientAreaHeight() - 28 - statusbar->gethoehe());
    EXPECT_EQ(hhauptfenster->statusParts().size(), 4u);
    hclientfenster->sendMouse(platform::ClientWindow::MouseEvent::Move, 50, 50);
    EXPECT_TRUE(statusbar->holetext(2).startsWith(QStringLiteral("x/y = "))) << statusbar->holetext(2).toStdString();
}

// ---------------------------------------------------------------------------
// The toolbar

TEST_F(RahmenPruefung, TheSettingsCommandMakesAPopupWhoseCloseBoxSwitchesTheToolbarOff)
{
    neu();
    ASSERT_NE(smarty->fenster(), nullptr);
    EXPECT_FALSE(smarty->fenster()->isPopup());
    EXPECT_EQ(smarty->gethoehe(), 28);

    // Cancel changes nothing.
    antworten(nullptr, QStringLiteral("&Abbruch"), [](platform::TemplateDialog& d) {
        // The choice is changed on purpose before "&Abbruch". Cancelling an untouched dialog would
        // not show that the change is thrown away.
        d.click(steuerelement(d, QStringLiteral("A&usschalten")));
    });
    hclientfenster->sendCommand(409);
    ASSERT_NE(smarty->fenster(), nullptr);
    EXPECT_EQ(smarty->symbolleiste, tsmarty::FORM_LEISTE);

    // A popup of three columns.
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        const int popup = steuerelement(d, QStringLiteral("als &Popupfenster mit"));
        const int leiste = steuerelement(d, QStringLiteral("&Horizontale Leiste"));
        ASSERT_NE(popup, 0);
        ASSERT_NE(leiste, 0);
        EXPECT_TRUE(d.isChecked(leiste));
        EXPECT_FALSE(d.isChecked(popup));
        d.click(popup);
        // The choices exclude one another: picking the popup takes the mark off the bar.
        EXPECT_FALSE(d.isChecked(leiste));
        // The columns field stands right after the popup choice.
        EXPECT_TRUE(d.isEnabled(popup + 1));
        d.typeText(popup + 1, QStringLiteral("3"));
    });
    hclientfenster->sendCommand(409);
    ASSERT_EQ(p.size(), 1u);
    for (const char* t : {"Spalten", "Symbolleiste", "Statusleiste"})
        EXPECT_TRUE(p[0].enthaelt(QString::fromUtf8(t))) << t << " in " << p[0].alles();
    ASSERT_NE(smarty->fenster(), nullptr);
    EXPECT_TRUE(smarty->fenster()->isPopup());
    EXPECT_EQ(smarty->spalten, 3);
    // 26 for each column plus a fixed 5 + 12, so 95 for three columns. The same sum with other
    // column counts is checked in the next test.
    EXPECT_EQ(smarty->fenster()->width(), 3 * 26 + 5 + 12);
    // The popup floats and takes no height from the frame, so it reports 0 like a bar that is off.
    EXPECT_EQ(smarty->gethoehe(), 0);
    EXPECT_EQ(statusbar->clientoben(), 0) << "with the popup the client window starts at the top";
    // Its buttons still send their commands.
    aufzeichnen();
    const int laden = knopfmit(102);
    ASSERT_NE(laden, 0);
    smarty->fenster()->simulateClick(laden, true);
    EXPECT_EQ(angekommen, std::vector<int>{102});

    // aufzeichnen() has replaced this command too. Without the original the next 409 would be
    // recorded and no dialog would open. The entry stays in gesichert, and setting it once more in
    // TearDown() does no harm.
    befehlersetzen(409, gesichert[409]);
    // The close box switches the toolbar off; the next dialog shows it so.
    smarty->fenster()->simulateCloseBox();
    EXPECT_EQ(smarty->symbolleiste, tsmarty::FORM_AUS);
    // Switching off removes the window itself, so fenster() has to be checked for null before it
    // is used.
    EXPECT_EQ(smarty->fenster(), nullptr);
    antworten(nullptr, QStringLiteral("&Abbruch"), [](platform::TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerelement(d, QStringLiteral("A&usschalten"))));
        EXPECT_FALSE(d.isChecked(steuerelement(d, QStringLiteral("als &Popupfenster mit"))));
        EXPECT_FALSE(d.isChecked(steuerelement(d, QStringLiteral("&Horizontale Leiste"))));
    });
    hclientfenster->sendCommand(409);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_F(RahmenPruefung, TheColumnsOfThePopupStayBetweenOneAndTheNumberOfButtons)
{
    neu();
    struct Fall {
        const char* eingabe;
        int spalten;
    };
    // "0" is raised to 1 and "40" lowered to the number of buttons; the other two fit as they are.
    // The last case leaves one column behind, which the check after returning to the bar relies
    // on.
    const Fall faelle[] = {{"0", 1}, {"40", smarty->anzikons}, {"2", 2}, {"1", 1}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.eingabe);
        const QString e = QString::fromLatin1(f.eingabe);
        antworten(nullptr, QStringLiteral("&OK"), [e](platform::TemplateDialog& d) {
            const int popup = steuerelement(d, QStringLiteral("als &Popupfenster mit"));
            // The toolbar is a bar in the first round and already a popup in the later ones, so
            // the choice is clicked when it is not marked yet.
            if (!d.isChecked(popup))
                d.click(popup);
            d.typeText(popup + 1, e);
        });
        hclientfenster->sendCommand(409);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders(); // a refusal of the field would leave the dialog open
        EXPECT_EQ(smarty->symbolleiste, tsmarty::FORM_POPUP);
        EXPECT_EQ(smarty->spalten, f.spalten);
        ASSERT_NE(smarty->fenster(), nullptr);
        // Division rounded up: with 10 buttons and 3 columns (10 + 2) / 3 gives 4 rows. The last
        // button then starts at 3 * 26 = 78.
        const int reihen = (smarty->anzikons + f.spalten - 1) / f.spalten;
        EXPECT_EQ(smarty->fenster()->width(), f.spalten * 26 + 5 + 12);
        int x = 0, y = 0, b = 0, h = 0;
        ASSERT_TRUE(smarty->fenster()->buttonGeometry(smarty->anzikons, x, y, b, h));
        EXPECT_EQ(y, (reihen - 1) * 26) << "the last button sits in the last row";
    }
    // Back to the bar: the columns field is off and keeps its value.
    antworten(nullptr, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.click(steuerelement(d, QStringLiteral("&Horizontale Leiste")));
        EXPECT_FALSE(d.isEnabled(steuerelement(d, QStringLiteral("als &Popupfenster mit")) + 1));
    });
    hclientfenster->sendCommand(409);
    EXPECT_EQ(smarty->symbolleiste, tsmarty::FORM_LEISTE);
    EXPECT_EQ(smarty->spalten, 1);
    EXPECT_EQ(smarty->gethoehe(), 28);
    EXPECT_EQ(statusbar->clientoben(), 28);
}

TEST_F(RahmenPruefung, TheToolbarFormTravelsThroughTheSettingsFile)
{
    neu();
    antworten(nullptr, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        const int popup = steuerelement(d, QStringLiteral("als &Popupfenster mit"));
        d.click(popup);
        d.typeText(popup + 1, QStringLiteral("2"));
    });
    hclientfenster->sendCommand(409);
    ASSERT_EQ(smarty->symbolleiste, tsmarty::FORM_POPUP);
    // Command 509 writes the settings to the file chosen here, 510 further down reads them back
    // from it.
    const QString datei = platform::newTestFolder() + QStringLiteral("rahmen.einst");
    antwort::dateiwaehlen(datei);
    hclientfenster->sendCommand(509);
    EXPECT_EQ(platform::pendingResponders(), 0);
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList zeilen = QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r?\n")));
    // The file is read as lines, and the values stand at fixed places after this marker: first the
    // form of the toolbar, here the popup, then its number of columns.
    const qsizetype i = zeilen.indexOf(QStringLiteral("SMI_IKONKENNUNG01"));
    ASSERT_GE(i, 0);
    // Makes sure that both lines after the marker exist before they are read.
    ASSERT_LT(i + 2, zeilen.size());
    EXPECT_EQ(zeilen[i + 1].trimmed(), QStringLiteral("4"));
    EXPECT_EQ(zeilen[i + 2].trimmed(), QStringLiteral("2"));

    // The bar again, then the file read back: popup with two columns.
    antworten(nullptr, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.click(steuerelement(d, QStringLiteral("&Horizontale Leiste")));
    });
    // The form is changed between writing and reading. Otherwise the popup would still be there
    // and the last checks would hold even if reading the file did nothing.
    hclientfenster->sendCommand(409);
    ASSERT_EQ(smarty->symbolleiste, tsmarty::FORM_LEISTE);
    antwort::dateiwaehlen(datei);
    hclientfenster->sendCommand(510);
    platform::clearResponders();
    EXPECT_EQ(smarty->symbolleiste, tsmarty::FORM_POPUP);
    EXPECT_EQ(smarty->spalten, 2);
}

TEST_F(RahmenPruefung, ResizingTheFrameLaysOutTheClientBetweenBarAndStatusBar)
{
    neu();
    for (auto [b, h] : {std::pair{800, 600}, std::pair{1200, 900}, std::pair{640, 200}}) {
        SCOPED_TRACE(testing::Message() << b << "x" << h);
        platform::resizeFrameForTests(*hhauptfenster, b, h);
        // Read again for each size because the area is what the frame leaves after the resize, not
        // the height passed in.
        const int flaeche = hhauptfenster->clientAreaHeight();
        EXPECT_EQ(statusbar->clientoben(), 28);
        EXPECT_EQ(statusbar->clienthoehe(), flaeche - 28 - statusbar->gethoehe());
        // The view inside keeps room for its scroll bars.
        EXPECT_LE(hclientfenster->height(), statusbar->clienthoehe());
        // Together with the line above, the view may be lower than its area by 0 to 29, which is
        // the room left for a scroll bar.
        EXPECT_GT(hclientfenster->height(), statusbar->clienthoehe() - 30);
    }
}

TEST_F(RahmenPruefung, ToolbarClicksWhileADialogIsOpenOnlyBeep)
{
    neu();
    ASSERT_NE(smarty->fenster(), nullptr);
    aufzeichnen();
    // Command 2002 stays with the chooser: it is not recorded.
    befehlersetzen(2002, gesichert[2002]);
    // piepser first takes the count at the start and then the difference, since beepCount() runs
    // on through the whole test.
    int piepser = 0, offen = 0;
    antworten(nullptr, QStringLiteral("&Abbruch"), [&](platform::TemplateDialog&) {
        ++offen;
        piepser = platform::beepCount();
        for (int nr = 1; nr <= smarty->anzikons; ++nr) {
            // Greyed buttons take no click and would not beep. Enabling each one first makes the
            // number of beeps equal the number of clicks.
            smarty->aktivierebutton(nr, true);
            smarty->fenster()->simulateClick(nr, true);
        }
        // A double click on the background would open the settings dialog at other times; here it
        // adds one more beep.
        smarty->fenster()->simulateBackgroundDoubleClick();
        piepser = platform::beepCount() - piepser;
    });
    // A scroll position other than 0 gives away the reset button, which sends a key and so would
    // not show up among the recorded commands.
    hori = 70;
    // Returns after the chooser has been answered, so all clicks of the function above happen
    // while it is open.
    hclientfenster->sendCommand(2002);
    EXPECT_EQ(offen, 1);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_TRUE(angekommen.empty()) << "first command " << (angekommen.empty() ? 0 : angekommen.front());
    EXPECT_EQ(hori, 70) << "the reset button did not act either";
    // With 20 buttons, for example, 21 beeps are expected.
    EXPECT_EQ(piepser, smarty->anzikons + 1) << "each click and the double click beep";

    // While the file dialog of "Datei laden" is up, the same.
    befehlersetzen(102, gesichert[102]);
    piepser = 0;
    // A file dialog has no controls to work on like a template dialog, so the request is handled
    // directly.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        piepser = platform::beepCount();
        for (int nr = 1; nr <= smarty->anzikons; ++nr) {
            smarty->aktivierebutton(nr, true); // greyed buttons take no click at all
            smarty->fenster()->simulateClick(nr, true);
        }
        smarty->fenster()->simulateBackgroundDoubleClick();
        piepser = platform::beepCount() - piepser;
        return 0;
    });
    hclientfenster->sendCommand(102);
    EXPECT_EQ(platform::pendingResponders(), 0) << "no second file dialog, no settings dialog";
    EXPECT_TRUE(angekommen.empty());
    EXPECT_EQ(hori, 70);
    EXPECT_EQ(piepser, smarty->anzikons + 1);
    // Recording again. The original is stored in gesichert once more, so TearDown() still finds
    // the right operation.
    gesichert[102] = befehlersetzen(102, [this] { angekommen.push_back(102); });

    // Once the dialog is closed the buttons work again, but only when the
    // mouse is released over the button.
    smarty->fenster()->simulateClick(knopfmit(102), false);
    smarty->fenster()->simulateClick(knopfmit(9998), false);
    EXPECT_TRUE(angekommen.empty());
    smarty->fenster()->simulateClick(knopfmit(102), true);
    EXPECT_EQ(angekommen, std::vector<int>{102});
}

TEST_F(RahmenPruefung, TheZoomButtonsAndCommandsBeepAtTheirLimits)
{
    neu();
    ASSERT_NE(smarty->fenster(), nullptr);
    // The ids double as the direction: 9997 zooms out, 9998 zooms in.
    const int aus = knopfmit(9997), ein = knopfmit(9998);
    ASSERT_NE(aus, 0);
    ASSERT_NE(ein, 0);
    struct Fall {
        const char* name;
        double zoom;
        int id;
        bool piept;
    };
    // The limits are 0.4 and 16, with a small tolerance: 0.4001 and 15.9999 already count as
    // reached, 0.41 and 15.99 do not.
    const Fall faelle[] = {
        {"out at 0.4", 0.4, 9997, true},    {"out at 0.4001", 0.4001, 9997, true},
        {"out at 0.41", 0.41, 9997, false}, {"in at 16", 16.0, 9998, true},
        {"in at 15.9999", 15.9999, 9998, true}, {"in at 15.99", 15.99, 9998, false},
    };
    for (bool perknopf : {false, true})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(testing::Message() << f.name << (perknopf ? " by button" : " by command"));
            // Sets the zoom without its partner vergroesserung; the Escape at the end of the round
            // brings both back to the standard.
            bildzoom = f.zoom;
            const int vorher = platform::beepCount();
            if (perknopf)
                smarty->fenster()->simulateClick(f.id == 9997 ? aus : ein, true);
            else
                hclientfenster->sendCommand(f.id);
            EXPECT_EQ(platform::beepCount() - vorher, f.piept ? 1 : 0);
            EXPECT_EQ(bildzoom, f.zoom) << "the zoom changes only with the next click on the sheet";
            hclientfenster->sendKeyDown(platform::VK_ESCAPE); // ends a pending zoom click
        }
}

TEST_F(RahmenPruefung, TheUndoButtonsFollowWhatCanBeUndoneAndUndoTheLastStep)
{
    neu();
    ASSERT_NE(smarty->fenster(), nullptr);
    const int undo = smarty->getundobuttonnr(), redo = smarty->getredobuttonnr();
    // 0 means that the toolbar has no such button. The test is then skipped and not failed, and
    // the skip leaves the test at once.
    if (undo == 0 || redo == 0)
        GTEST_SKIP() << "no undo buttons on this toolbar";
    const QByteArray anfang = dokumentbytes();
    // Nothing to undo: a click changes nothing.
    smarty->fenster()->simulateClick(undo, true);
    smarty->fenster()->simulateClick(redo, true);
    EXPECT_EQ(dokumentbytes(), anfang);
    // Compared with what the undo list itself says and not with a fixed value, so the button and
    // the list have to agree in whatever state "Neu" leaves.
    EXPECT_EQ(smarty->fenster()->buttonEnabled(undo), rueckgaengig->undogeht());
    EXPECT_EQ(smarty->fenster()->buttonEnabled(redo), rueckgaengig->redogeht());

    // One editing step: the colour fill switched after a snapshot.
    rueckgaengig->tuebeides();
    clientnachricht(2048, 0);
    datengesichert = false;
    const QByteArray geaendert = dokumentbytes();
    ASSERT_NE(geaendert, anfang);
    // The buttons are brought up to date by the paint, so their state is read after it.
    hclientfenster->paintPending();
    EXPECT_TRUE(smarty->fenster()->buttonEnabled(undo)) << "there is a step to undo";
    smarty->fenster()->simulateClick(undo, true);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(dokumentbytes(), anfang) << "the button undid the step";
    // Painted again for the same reason: the undone step is now available to redo, and that button
    // has to be enabled before it can be clicked.
    hclientfenster->paintPending();
    EXPECT_EQ(smarty->fenster()->buttonEnabled(undo), rueckgaengig->undogeht());
    EXPECT_TRUE(smarty->fenster()->buttonEnabled(redo)) << "the step can be redone";
    smarty->fenster()->simulateClick(redo, true);
    EXPECT_EQ(dokumentbytes(), geaendert) << "the button redid the step";
}

TEST_F(RahmenPruefung, TheColourFillMessageTogglesFillAndColouredGroundwaterTogether)
{
    neu();
    struct Fall {
        int fuellung, grundwasser, hintergrund;
        int fuellungdanach, grundwasserdanach, hintergrunddanach;
    };
    // 5 means on and 6 off. Fill and groundwater are each turned over from their own value: in the
    // third case 5 and 6 become 6 and 5, so the groundwater is not copied from the fill. The
    // background changes in one direction: it goes off with the fill but does not come on with it,
    // as the last case shows with 6 staying 6.
    const Fall faelle[] = {
        {5, 5, 5, 6, 6, 6}, // the fill goes off and takes the background with it
        {6, 6, 5, 5, 5, 5}, // on again: the background stays as it is
        {5, 6, 6, 6, 5, 6},
        {6, 5, 6, 5, 6, 6},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.fuellung << f.grundwasser << f.hintergrund);
        farbfuellungprofile = f.fuellung;
        grundwasserfarbig = f.grundwasser;
        hintergrundfarbeein = f.hintergrund;
        // Pending paints are worked off first, so that the count below grows through the message
        // and not through something left over.
        hclientfenster->paintPending();
        const int gemalt = platform::paintCount(*hclientfenster);
        clientnachricht(2048, 0);
        EXPECT_EQ(farbfuellungprofile, f.fuellungdanach);
        EXPECT_EQ(grundwasserfarbig, f.grundwasserdanach);
        EXPECT_EQ(hintergrundfarbeein, f.hintergrunddanach);
        hclientfenster->paintPending();
        EXPECT_GT(platform::paintCount(*hclientfenster), gemalt);
    }
}

// ---------------------------------------------------------------------------
// The dispatcher

TEST_F(RahmenPruefung, EveryCommandEndsAPendingSheetInputIdsWithoutARowDoNothingElse)
{
    demoladen();
    const QByteArray vorher = dokumentbytes();
    for (int modus : {1, 2})
        for (int id : {106, 708, 200, 999, 2015}) {
            SCOPED_TRACE(testing::Message() << "mode " << modus << " id " << id);
            // Pretends that a click on the sheet is awaited. The command has to set this back to 0
            // even when the dispatcher finds no operation for its id.
            eingabemodus = modus;
            hclientfenster->sendCommand(id); // a box or dialog would fail here
            EXPECT_EQ(eingabemodus, 0);
            EXPECT_EQ(platform::pendingResponders(), 0);
        }
    EXPECT_EQ(dokumentbytes(), vorher);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(dokumentname, pfad);
}

TEST_F(RahmenPruefung, UndoAndRedoWithNothingToDoChangeNothingAndDoNotRepaint)
{
    demoladen();
    const QByteArray vorher = dokumentbytes();
    const int undos = rueckgaengig->anzahlundo();
    for (int id : {201, 202}) {
        SCOPED_TRACE(id);
        // Whatever loading left to paint is done before counting; the count may not move after the
        // command.
        hclientfenster->paintPending();
        const int gemalt = platform::paintCount(*hclientfenster);
        hclientfenster->sendCommand(id);
        hclientfenster->paintPending();
        EXPECT_EQ(platform::paintCount(*hclientfenster), gemalt);
        EXPECT_EQ(dokumentbytes(), vorher);
        // A refused undo must not leave a step of its own in the list either.
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
        EXPECT_TRUE(datengesichert);
    }
}

TEST_F(RahmenPruefung, TheMeasuringRodChooserAsksWhichRodAndItsCancelDoesNothing)
{
    neu();
    const QByteArray vorher = dokumentbytes();
    // The box's own answers: "Abbruch" (3) and Escape, which gives the
    // third button too since the first is the default.
    struct Fall {
        const char* name;
        bool escape;
    };
    for (const Fall& f : {Fall{"Abbruch", false}, Fall{"Escape", true}}) {
        SCOPED_TRACE(f.name);
        platform::ModalRequest gesehen;
        std::vector<int> arten;
        // Copies what the box showed, since the checks run after it has gone. Then it answers in
        // one of two ways: with Escape on the dialog itself or with the button number 3.
        platform::queueResponder([&, f](platform::ModalRequest& r) {
            gesehen.kind = r.kind;
            gesehen.title = r.title;
            gesehen.text = r.text;
            gesehen.buttons = r.buttons;
            // The object of a request is untyped, so the kind is checked before the cast.
            if (f.escape && r.kind == platform::ModalKind::TemplateDialog && r.object) {
                static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
                return 0;
            }
            return 3;
        });
        hclientfenster->sendCommand(304);
        EXPECT_EQ(platform::pendingResponders(), 0) << "no further dialog after the box";
        EXPECT_EQ(gesehen.title, QStringLiteral("Auswählen"));
        EXPECT_EQ(gesehen.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts),
                  QStringList{QStringLiteral("Welche Messlatte editieren ?")});
        QStringList knoepfe;
        for (const QString& k : gesehen.buttons)
            knoepfe << lesbar(k);
        EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("Messlatte 1"), QStringLiteral("Messlatte 2"),
                                        QStringLiteral("Abbruch")}));
        EXPECT_EQ(dokumentbytes(), vorher);
    }

    // The first two open the rod's editor.
    for (int knopf : {1, 2}) {
        SCOPED_TRACE(knopf);
        int dialoge = 0;
        // Answers are used in the order they were queued: this one picks the rod in the chooser,
        // the next one closes the editor that follows.
        platform::queueResponder([knopf](platform::ModalRequest&) { return knopf; });
        platform::queueResponder([&dialoge](platform::ModalRequest& r) {
            ++dialoge;
            if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
            return 0;
        });
        hclientfenster->sendCommand(304);
        EXPECT_EQ(dialoge, 1);
        platform::clearResponders();
    }
}

TEST_F(RahmenPruefung, TheLegendChooserOffersEveryLegendAndItsCancelDoesNothing)
{
    neu();
    const QByteArray vorher = dokumentbytes();
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"));
    hclientfenster->sendCommand(2002);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Legenden"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Welche Legende ?"))) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, (QStringList{
                                QStringLiteral("Bodenarten und Konsistenzen"),
                                QStringLiteral("GW-Symbole, Proben + Freie Texte"),
                                QStringLiteral("Rammsondierungen"),
                                QStringLiteral("Drucksondierungen (Spitzenwider)"),
                                QStringLiteral("Drucksondierungen (Reibungsverh.)"),
                                QStringLiteral("Drucksondierungen (Bodenindex)"),
                                QStringLiteral("Allgemein (Dateiname)"),
                                QStringLiteral("\"Homogenbereiche\""),
                                QStringLiteral("Abbruch"),
                            }))
        << p[0].alles();
    EXPECT_EQ(dokumentbytes(), vorher);
    EXPECT_TRUE(datengesichert);

    // Each legend button opens one further dialog.
    const QStringList legenden = p[0].knoepfe.mid(0, 8);
    for (const QString& l : legenden) {
        SCOPED_TRACE(l.toStdString());
        antworten(nullptr, l);
        int dialoge = 0;
        // Closes the editor with Escape so that sendCommand() returns, and counts that it came up
        // at all.
        platform::queueResponder([&dialoge](platform::ModalRequest& r) {
            ++dialoge;
            if (r.kind == platform::ModalKind::TemplateDialog && r.object)
                static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
            return 0;
        });
        hclientfenster->sendCommand(2002);
        EXPECT_GE(dialoge, 1) << "the legend's editor came up";
        platform::clearResponders();
    }
}

TEST_F(RahmenPruefung, TheZoneAssignmentExplainsFirstAndAsksBeforeSwitchingTheDisplay)
{
    demoladen();
    const QByteArray vorher = dokumentbytes();
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    // An empty caption stands for the last button of the box, so it fits the explanation as well
    // as the question after it.
    antworten(&p, QString());
    // The question (if it comes: the display may be on already) answered
    // with its last button, which is the cancel.
    antworten(&p, QString());
    hclientfenster->sendCommand(704);
    ASSERT_GE(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Doppelklick in die Schicht und dabei [Shift]-Taste gedrückt halten")))
        << p[0].alles();
    // One or two boxes are both right. When the display is already on, the question does not come
    // and its answer stays queued, which is why the queue is cleared at the end.
    if (p.size() == 2) {
        EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Darstellung \"Homogenbereiche\" aktivieren?"))) << p[1].alles();
        EXPECT_EQ(dokumentbytes(), vorher);
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    }
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// The program's box and the number input inside the running program

TEST_F(RahmenPruefung, ABoxAskedWhileABoxIsOpenReturnsItsDefaultUnshown)
{
    neu();
    int still = 0, stillmitton = 0, piepser = 0;
    // The measuring-rod chooser is the program's box; its third button cancels.
    antworten(nullptr, QStringLiteral("&Abbruch"), [&](platform::TemplateDialog&) {
        // Asked from inside an open box, so the last argument comes back as the answer. -2 cannot
        // be the number of a button, and the 3 used below does not exist in a box with one button,
        // so neither could come from a box that was really shown.
        still = meldungsbox(QStringLiteral("Fehler"), QStringLiteral("Zu wenig Speicher !|"),
                            QStringLiteral("OK      |"), 0, -2);
        // Counting starts after the silent call, so the one beep expected belongs to the call with
        // sound.
        piepser = platform::beepCount();
        stillmitton = meldungsboxmitton(QStringLiteral("Fehler"), QStringLiteral("Zu wenig Speicher !|"),
                                        QStringLiteral("OK      |"), 0, 3);
        piepser = platform::beepCount() - piepser;
    });
    hclientfenster->sendCommand(304);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(still, -2);
    EXPECT_EQ(stillmitton, 3);
    EXPECT_EQ(piepser, 1) << "the beep sounds although the box is not shown";
}

TEST_F(RahmenPruefung, NumberInputInTheProgramRefusesOutOfRangeAndKeepsTheOldValueShown)
{
    neu();
    struct Fall {
        const char* name;
        int minimum, maximum, breite, anfang;
        QStringList eingaben; ///< typed one after the other; "" = Escape
        QStringList meldungen;
        bool ergebnis;
        int wert;
    };
    // The bounds themselves are accepted: 1, 10 and -20 pass. In the negative range -4 is above -5
    // and -21 below -20, so both messages come before -20 is taken. After a cancel the variable
    // keeps its 4, although 99 had been typed before.
    const Fall faelle[] = {
        {"too big, then fits", 1, 10, 0, 4, {"12", "5"}, {"Zahl ist zu groß !\nmaximal = 10"}, true, 5},
        {"too small, then the bounds", 1, 10, 0, 4, {"0", "1"}, {"Zahl ist zu klein !\nminimal = 1"}, true, 1},
        {"upper bound", 1, 10, 3, 4, {"10"}, {}, true, 10},
        {"negative range", -20, -5, 0, -7, {"-4", "-21", "-20"},
         {"Zahl ist zu groß !\nmaximal = -5", "Zahl ist zu klein !\nminimal = -20"}, true, -20},
        {"an expression", 1, 100, 0, 4, {"6*7"}, {}, true, 42},
        {"cancel after a refusal", 1, 10, 0, 4, {"99", ""}, {"Zahl ist zu groß !\nmaximal = 10"}, false, 4},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList gezeigt; // the edit's text each time the dialog came up
        QStringList meldungen;
        for (int i = 0; i < f.eingaben.size(); ++i) {
            const QString e = f.eingaben[i];
            // The typed text is captured by value because the responders run later, inside
            // zahleingabe(), when the loop variable is gone. The list of shown texts outlives that
            // call and is captured by reference.
            platform::queueResponder([&gezeigt, e](platform::ModalRequest& r) {
                platform::TemplateDialog& d = antwort::fenster(r);
                int feld = 0;
                for (int id : d.ids())
                    if (d.type(id) == platform::DialogControlType::Edit)
                        feld = id;
                EXPECT_NE(feld, 0);
                // Read before anything is typed, so it is what the dialog shows on coming up.
                gezeigt << d.text(feld);
                if (e.isEmpty()) {
                    d.pressEscape();
                    return 0;
                }
                d.typeText(feld, e);
                const int ok = steuerelement(d, QStringLiteral("&OK"));
                EXPECT_NE(ok, 0);
                d.click(ok);
                // An expression is shown as its value first; OK again takes it.
                if (!d.isEnded())
                    d.click(ok);
                return 0;
            });
            // Every entry but the last is refused and brings a message box, so a box answer is
            // queued between two entries. Three entries make five responders.
            if (i + 1 < f.eingaben.size())
                platform::queueResponder([&meldungen](platform::ModalRequest& r) {
                    meldungen << r.text;
                    return 1;
                });
        }
        int wert = f.anfang;
        // The maximum is passed before the minimum, the other way round than in the table of
        // cases.
        EXPECT_EQ(zahleingabe(hclientfenster, QStringLiteral("Anzahl"), QStringLiteral("Wie viele ?"), 0, f.maximum,
                              f.minimum, f.breite, wert),
                  f.ergebnis);
        EXPECT_EQ(wert, f.wert);
        EXPECT_EQ(meldungen, f.meldungen);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // Every time the dialog comes back it shows the value it started with.
        const QString anfang = f.breite ? QString::number(f.anfang).rightJustified(f.breite, QLatin1Char(' '))
                                        : QString::number(f.anfang);
        // With a width of 3 the start value 4 is shown as "  4", with a width of 0 as "4". A
        // refused entry must not remain in the field.
        for (const QString& g : gezeigt)
            EXPECT_EQ(g, anfang);
    }
}

} // namespace

namespace
{

TEST_F(RahmenPruefung, NeuWithShiftKeepsTheTitleBlockAndAnUnsavedTitleBlockIsNamedOnExit)
{
    neu();
    // Puts one line into the drawing and two objects into the title block, directly into their
    // lists. The different counts show which of the two was emptied.
    const auto zeichnen = [] {
        mincad->CObjektliste.addline(editorprogramm::linienwerte(10, 95, 20, 98));
        kopfcad->CObjektliste.addline(editorprogramm::linienwerte(300, 5, 410, 5));
        kopfcad->CObjektliste.addtext(editorprogramm::textwerte(305, 10, QStringLiteral("Projekt")));
    };
    zeichnen();
    const QString name = dokumentname;
    // With Shift: the drawing goes, the title block stays, the name stays.
    platform::keyState().set(platform::VK_LSHIFT, true);
    hclientfenster->sendCommand(101);
    platform::keyState().set(platform::VK_LSHIFT, false);
    EXPECT_EQ(mincad->CObjektliste.count(), 0);
    EXPECT_EQ(kopfcad->CObjektliste.count(), 2);
    EXPECT_EQ(dokumentname, name);
    EXPECT_TRUE(datengesichert);
    // Without Shift both go.
    hclientfenster->sendCommand(101);
    EXPECT_EQ(mincad->CObjektliste.count(), 0);
    EXPECT_EQ(kopfcad->CObjektliste.count(), 0);

    // The exit question names what is unsaved, one line each.
    mincad->CObjektliste.addline(editorprogramm::linienwerte(10, 95, 20, 98));
    kopfcad->CObjektliste.addline(editorprogramm::linienwerte(300, 5, 410, 5));
    const QString profil = QStringLiteral("Profildaten noch nicht gesichert !");
    // The doubled spaces belong to the text; the comparison is exact.
    const QString kopf = QStringLiteral("Kopfdaten  noch  nicht gesichert !");
    const QString frage = QStringLiteral("Wollen Sie wirklich abbrechen ?");
    struct Fall {
        const char* name;
        bool zeichnungungesichert, kopfungesichert;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {"drawing", true, false, {profil, frage}},
        {"title block", false, true, {kopf, frage}},
        {"both", true, true, {profil, kopf, frage}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // objektesave says "saved", the table says "unsaved", hence the negation. The drawing
        // brings the line about the profile data, the title block the line about the Kopfdaten,
        // and the question itself comes last.
        mincad->objektesave = !f.zeichnungungesichert;
        kopfcad->objektesave = !f.kopfungesichert;
        Protokoll p;
        antworten(&p, QStringLiteral("nein"));
        EXPECT_FALSE(hhauptfenster->requestClose());
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(zeilen(p[0]), f.zeilen) << p[0].alles();
        EXPECT_TRUE(hhauptfenster->isVisible());
    }
    // Both are marked as saved again, so the end of the test does not find unsaved objects.
    mincad->objektesave = true;
    kopfcad->objektesave = true;
}

} // namespace

namespace
{

TEST_F(RahmenPruefung, OnAnEnglishSystemTheNumberInputSpeaksEnglish)
{
    programmabbauen();
    platform::setSystemLanguageIdForTests(1033);
    programmstarten({});
    neu();
    QStringList knoepfe, meldungen;
    // Queues one number entry. The button list is emptied in each dialog, so it holds the captions
    // of the last one at the end.
    const auto eingeben = [&knoepfe](const QString& e) {
        platform::queueResponder([&knoepfe, e](platform::ModalRequest& r) {
            platform::TemplateDialog& d = antwort::fenster(r);
            int feld = 0, ok = 0;
            knoepfe.clear();
            for (int id : d.ids()) {
                const auto t = d.type(id);
                if (t == platform::DialogControlType::Edit)
                    feld = id;
                if (t == platform::DialogControlType::PushButton || t == platform::DialogControlType::DefaultButton)
                    knoepfe << lesbar(d.text(id));
                // OK is found as the default button and not by its caption, so the test does not
                // depend on how the English dialog words it.
                if (t == platform::DialogControlType::DefaultButton)
                    ok = id;
            }
            EXPECT_NE(feld, 0);
            EXPECT_NE(ok, 0);
            d.typeText(feld, e);
            d.click(ok);
            return 0;
        });
    };
    // Queues the answer to one refusal and keeps its text; button 1 closes the box.
    const auto meldung = [&meldungen] {
        platform::queueResponder([&meldungen](platform::ModalRequest& r) {
            meldungen << r.text;
            return 1;
        });
    };
    // The queue follows the course of the input: 12 is above 10, message, 0 is below 1, message,
    // then 7 fits.
    eingeben(QStringLiteral("12"));
    meldung();
    eingeben(QStringLiteral("0"));
    meldung();
    eingeben(QStringLiteral("7"));
    int wert = 3;
    EXPECT_TRUE(zahleingabe(hclientfenster, QStringLiteral("Anzahl"), QStringLiteral("Wie viele ?"), 0, 10, 1, 0, wert));
    EXPECT_EQ(wert, 7);
    EXPECT_EQ(meldungen, (QStringList{QStringLiteral("Number is too large!\nmaximum = 10"),
                                      QStringLiteral("Number is too small!\nminimum = 1")}));
    // The German caption must be gone from the buttons; what replaces it is not laid down here.
    EXPECT_FALSE(knoepfe.contains(QStringLiteral("Abbruch"))) << knoepfe.join(QLatin1Char('/')).toStdString();
}

} // namespace

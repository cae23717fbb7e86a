// Keeping the user's work safe, driven as the user drives it: the demo
// document is edited through the commands and their dialogs, undone and
// redone, autosaved by the timer, reset with "Neu", and the program is ended
// with unsaved work. Documents are compared as the bytes the writer makes of
// them and as the files the program leaves behind.
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlenspeicher.h"
#include "dialogs/diajobu.h"
#include "dialogs/statusbar.h"
#include "legends/tabelle.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sheet/schichtpolygone.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

// Every test runs the program on its own writable copy of the demo, with an empty configuration
// folder. `original` keeps the bytes of that copy, so that a test can show that the document's own
// file was not written.
class Sicherung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        // QFile::copy takes over the permissions of the source. From a read-only source tree the
        // copy would be read-only too, and command 104 could not save into it.
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        original = lies(datei);
        // The configuration folder has to be set before this start, or the program would read
        // settings from somewhere else.
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
        ASSERT_EQ(dokumentname, datei);
    }
    void TearDown() override
    {
        // An answer still queued means that an expected dialog never came. A test that queues
        // answers for dialogs that may or may not come must therefore clear them itself.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    /// The sheet format dialog confirmed as it is.
    static void blattformatbestaetigen()
    {
        // The answer is queued before the command is sent, because the dialog runs inside
        // sendCommand and the call returns after it has closed.
        platform::queueResponder([](platform::ModalRequest& r) {
            antwort::fenster(r).click(builderfeld(QStringLiteral("&OK")));
            return 0;
        });
        hclientfenster->sendCommand(318);
    }

    /// The autosave dialog (502): switched on or off with `minuten`; `gezeigt`
    /// receives what it showed.
    static void autosaveeinstellen(bool an, const QString& minuten, Gezeigt* gezeigt = nullptr)
    {
        // Everything is captured by value, the pointer `gezeigt` included. The object behind it
        // has to live until sendCommand below has returned, which it does when the caller passes a
        // local.
        platform::queueResponder([=](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            const int box = builderfeld(QStringLiteral("Au&tosave nach [Minuten]:"));
            // Recorded before anything is clicked or typed, so `gezeigt` holds the dialog as it
            // opened: all texts, the minutes in the field after the box, and "an" or "aus" for the
            // box.
            if (gezeigt) {
                gezeigt->titel = d.title().isEmpty() ? r.title : d.title();
                for (int id : d.ids())
                    gezeigt->texte << d.text(id);
                gezeigt->text = d.text(box + 1);
                gezeigt->knoepfe << (d.isChecked(box) ? QStringLiteral("an") : QStringLiteral("aus"));
            }
            // A click toggles the box, so it is made just when the state shown differs from the
            // one wanted.
            if (d.isChecked(box) != an)
                d.click(box);
            // A null string leaves the minutes as shown. An empty string that is not null would be
            // typed in.
            if (!minuten.isNull())
                d.typeText(box + 1, minuten);
            d.click(builderfeld(QStringLiteral("&OK")));
            return 0;
        });
        hclientfenster->sendCommand(502);
    }

    // One call of autosavetick stands for one second of the timer, since autosaveintervall is in
    // seconds. Long waits thus pass at once.
    static void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            autosavetick();
    }

    QString ordner;
    QString datei;
    QByteArray original;
};

// Undo ---------------------------------------------------------------------------

TEST_F(Sicherung, UndoRestoresTheLastTenStepsExactlyAndRedoReplaysThem)
{
    // staende[k] is the document after step k, and staende[0] the untouched one. The heights run
    // from 310 after step 1 to 420 after step 12.
    std::vector<QByteArray> staende{dokumentstand()};
    for (int k = 1; k <= 12; ++k) {
        blatthoehesetzen(300.0 + 10 * k);
        ASSERT_DOUBLE_EQ(blatthoehe, 300.0 + 10 * k);
        staende.push_back(dokumentstand());
        ASSERT_NE(staende[k], staende[k - 1]) << "step " << k << " changes the document";
    }
    const QString titel = hhauptfenster->title();

    // Ten levels: back to the state before the third step, and no further.
    for (int j = 1; j <= 10; ++j) {
        SCOPED_TRACE(j);
        hclientfenster->sendCommand(201);
        // After j undos of twelve steps the document is staende[12 - j]: the first undo gives
        // state 11 with height 410, the tenth gives state 2 with height 320.
        EXPECT_EQ(dokumentstand(), staende[12 - j]);
        EXPECT_DOUBLE_EQ(blatthoehe, 300.0 + 10 * (12 - j));
    }
    // The eleventh undo finds an empty list and must leave state 2 as it is.
    hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), staende[2]) << "nothing older than ten steps is kept";
    EXPECT_EQ(dokumentname, datei) << "undo keeps the document's name";
    EXPECT_EQ(hhauptfenster->title(), titel);
    EXPECT_FALSE(datengesichert) << "the undone document is still not the saved file";
    EXPECT_EQ(lies(datei), original) << "undo writes nothing into the document's file";

    // Redo walks forward again, to the last step.
    for (int j = 3; j <= 12; ++j) {
        // The document stands at state 2, so the first redo leads to state 3 and the tenth to
        // state 12.
        SCOPED_TRACE(j);
        hclientfenster->sendCommand(202);
        EXPECT_EQ(dokumentstand(), staende[j]);
    }
    hclientfenster->sendCommand(202);
    EXPECT_EQ(dokumentstand(), staende[12]) << "nothing more to redo";
}

TEST_F(Sicherung, ANewStepAfterUndoClearsRedoAndUnchangedConfirmationsTakeNoLevel)
{
    const QByteArray vorher = dokumentstand();
    blatthoehesetzen(500);
    const QByteArray a = dokumentstand();
    // Confirming the dialog without a change, again and again, changes
    // nothing and leaves at most one further step.
    for (int i = 0; i < 4; ++i)
        blattformatbestaetigen();
    EXPECT_EQ(dokumentstand(), a);
    // The change to 500 takes one level, and the four confirmations together may add one more at
    // the most.
    EXPECT_LE(rueckgaengig->anzahlundo(), 2);
    hclientfenster->sendCommand(201);
    // Whether the confirmations took a level is left open. If they did, the first undo still shows
    // `a` and a second one is needed to get behind the change to 500.
    if (dokumentstand() == a)
        hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), vorher) << "undo goes back past the unchanged confirmations";

    // Redo, undo, then a new step: the redo list is gone.
    hclientfenster->sendCommand(202);
    EXPECT_EQ(dokumentstand(), a);
    // This undo puts `a` back into the redo list, so that the new step below has something to
    // clear.
    hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), vorher);
    blatthoehesetzen(600);
    const QByteArray c = dokumentstand();
    // If the redo list had survived the step to 600, this would bring back the document with
    // height 500.
    hclientfenster->sendCommand(202);
    EXPECT_EQ(dokumentstand(), c) << "a new step empties the redo list";
    hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), vorher);
}

TEST_F(Sicherung, SavingAndLoadingEmptyTheUndoListUndoNeverAsks)
{
    // Two steps are made so that an undo list that was not emptied would show: the undo after the
    // save would lead back to height 500.
    blatthoehesetzen(500);
    blatthoehesetzen(600);
    const QByteArray gespeichert = dokumentstand();
    hclientfenster->sendCommand(104);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(lies(datei), gespeichert);
    hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), gespeichert) << "saving empties the undo list";
    EXPECT_TRUE(datengesichert);

    // Loading: the unsaved question, then the file; afterwards nothing to undo.
    blatthoehesetzen(700);
    const QString zweite = ordner + QStringLiteral("zweite.kzq");
    ASSERT_TRUE(QFile::copy(kDemo, zweite));
    Protokoll p;
    // The order of the two answers matters: the question about unsaved data comes first, then the
    // choice of the file.
    antworten(&p, QStringLiteral("ja"));
    antwort::dateiwaehlen(zweite);
    hclientfenster->sendCommand(102);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Aktuelle Profildaten noch nicht gesichert !"))) << verlauf(p);
    EXPECT_EQ(dokumentname, zweite);
    const QByteArray geladen = dokumentstand();
    hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), geladen) << "loading empties the undo list";
    EXPECT_EQ(dokumentname, zweite);
}

TEST_F(Sicherung, AnAppendIsOneStepToUndoAndLeavesTheDocumentUnsaved)
{
    blatthoehesetzen(500);
    const QByteArray vorher = dokumentstand();
    const int profile = anzbohrprofile;
    ASSERT_GT(profile, 0);
    const QString zweite = ordner + QStringLiteral("zweite.kzq");
    ASSERT_TRUE(QFile::copy(kDemo, zweite));
    // The document holds an unsaved change: the reader asks first.
    Protokoll p;
    antworten(&p, QStringLiteral("ja"));
    antwort::dateiwaehlen(zweite);
    hclientfenster->sendCommand(103);
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    // The appended file is a copy of the same demo, so the number of profiles doubles exactly.
    EXPECT_EQ(anzbohrprofile, 2 * profile);
    EXPECT_EQ(dokumentname, datei) << "appending keeps the document's name";

    // The combined document is in no file: the next load must still ask
    // before it throws the unsaved change and the append away.
    std::vector<platform::ModalKind> gezeigt;
    // Records each dialog that comes and declines it. A template dialog gets Escape; a message box
    // gets the number of its last button, counted from 1: two buttons give 2, and a box without
    // buttons gives 1. The cast to qsizetype gives std::max two arguments of one type.
    platform::queueResponder([&](platform::ModalRequest& r) {
        gezeigt.push_back(r.kind);
        if (r.kind == platform::ModalKind::TemplateDialog)
            static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
        return r.kind == platform::ModalKind::MessageBox ? int(std::max<qsizetype>(r.buttons.size(), 1)) : 0;
    });
    hclientfenster->sendCommand(102);
    // Exactly one dialog: the question came and, being declined, was not followed by the file
    // choice.
    ASSERT_EQ(gezeigt.size(), 1u);
    EXPECT_NE(gezeigt[0], platform::ModalKind::FileDialog)
        << "after the append the open dialog came at once: the unsaved change was taken for saved";
    EXPECT_EQ(anzbohrprofile, 2 * profile);

    hclientfenster->sendCommand(201);
    // The append counts as one step, so the change to height 500 made before it is still there
    // afterwards.
    EXPECT_EQ(dokumentstand(), vorher) << "one undo takes the append back";
    EXPECT_EQ(dokumentname, datei);
}

// A snapshot that cannot be written (a full disk) must not leave a broken
// step behind: undo then reads a whole document, never half of one.
TEST_F(Sicherung, AStepWhoseSnapshotCannotBeWrittenLeavesNoBrokenStep)
{
    const QByteArray vorher = dokumentstand();
    blatthoehesetzen(500);
    const QByteArray a = dokumentstand();
    Protokoll gemeldet;
    {
        // With a limit of a third of the document's size, a snapshot of the whole document does
        // not fit. The braces keep the limit to this one edit; the undo and redo below run without
        // it.
        Dateigrenze grenze(rlim_t(a.size() / 3));
        ASSERT_TRUE(grenze.ok());
        // The sheet dialog is answered here by hand, so that the answer to a possible note can be
        // queued behind it before the command starts.
        platform::queueResponder([](platform::ModalRequest& r) {
            auto& d = antwort::fenster(r);
            const int box = builderfeld(QStringLiteral("selbstdefiniert [mm]:"));
            if (!d.isChecked(box))
                d.click(box);
            d.typeText(box + 1, QStringLiteral("600.00"));
            d.click(builderfeld(QStringLiteral("&OK")));
            return 0;
        });
        antworten(&gemeldet, QString()); // a note, should one come
        hclientfenster->sendCommand(318);
    }
    // If no note came, its answer is still queued. It has to go, or the next dialog would take it
    // and TearDown would fail.
    platform::clearResponders();
    for (const Gezeigt& g : gemeldet)
        EXPECT_NE(g.art, platform::ModalKind::FileDialog) << "a save dialog during an edit";
    EXPECT_DOUBLE_EQ(blatthoehe, 600.0) << "the edit itself is made";
    const QByteArray b = dokumentstand();
    hclientfenster->sendCommand(201);
    const QByteArray zurueck = dokumentstand();
    // Both results are whole documents: `a` if the step was kept by some other way, `vorher` if
    // the step was dropped and the undo reached the one before it.
    EXPECT_TRUE(zurueck == a || zurueck == vorher) << "undo read a document that was never there";
    EXPECT_TRUE(zurueck.endsWith("\r\n"));
    hclientfenster->sendCommand(202);
    EXPECT_EQ(dokumentstand(), b) << "redo brings the edit back";
}

TEST_F(Sicherung, UndoSwitchedOffInItsDialogDiscardsTheStepsAndStartsEmptyWhenOnAgain)
{
    const QByteArray vorher = dokumentstand();
    blatthoehesetzen(500);
    blatthoehesetzen(600);
    // Opens the undo dialog (210), sets the box to `an` and confirms. The box is clicked just when
    // it differs, as a click toggles it. The size check keeps p[0] from being read when no dialog
    // came.
    auto einstellen = [](bool an) {
        Protokoll p;
        antworten(&p, QStringLiteral("&OK"), [an](platform::TemplateDialog& d) {
            const int box = builderfeld(QStringLiteral("Undo-Funktion aktiv"));
            if (d.isChecked(box) != an)
                d.click(box);
        });
        hclientfenster->sendCommand(210);
        EXPECT_EQ(p.size(), 1u);
        if (!p.empty()) {
            EXPECT_EQ(p[0].titel, QStringLiteral("Einstellen"));
            EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Anzahl Rückgängig = 10"))) << verlauf(p);
        }
    };
    einstellen(false);
    const QByteArray jetzt = dokumentstand();
    hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), jetzt) << "off: nothing to undo";
    // This edit is made while undo is off and takes no step. After switching on again, the undo
    // must therefore leave height 700 standing.
    blatthoehesetzen(700);
    const QByteArray aus = dokumentstand();
    einstellen(true);
    hclientfenster->sendCommand(201);
    EXPECT_EQ(dokumentstand(), aus) << "on again: the list starts empty";
    blatthoehesetzen(800);
    hclientfenster->sendCommand(201);
    // The step to 800 is the first one in the new list, so one undo leads to 700 and not further
    // back.
    EXPECT_EQ(dokumentstand(), aus);
    EXPECT_NE(dokumentstand(), vorher);
}

// Autosave -------------------------------------------------------------------------

TEST_F(Sicherung, TheAutosaveDialogSetsTheIntervalInMinutesAndNamesTheFile)
{
    Gezeigt g;
    autosaveeinstellen(false, QString(), &g);
    EXPECT_EQ(g.titel, QStringLiteral("Autosave"));
    EXPECT_EQ(g.knoepfe.value(0), QStringLiteral("aus")) << "off by default";
    EXPECT_EQ(g.text.trimmed(), QStringLiteral("5")) << "300 seconds shown as minutes";
    EXPECT_TRUE(g.enthaelt(QStringLiteral("Sicherung erfolgt in Datei:"))) << g.alles();
    // The dialog may show the path with either kind of separator, so both spellings are accepted.
    const QString pfad = QFileInfo(autosavedateiname).absoluteFilePath();
    EXPECT_TRUE(g.enthaelt(pfad) || g.enthaelt(QDir::toNativeSeparators(pfad))) << g.alles();
    const QString name = QFileInfo(autosavedateiname).fileName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Autosave"))) << name.toStdString();
    EXPECT_TRUE(name.endsWith(QStringLiteral(".kzq"))) << name.toStdString();
    EXPECT_FALSE(name.contains(QLatin1Char(':')));
    EXPECT_FALSE(autosavedateiname.startsWith(ordner)) << "not beside the user's document";

    // The minutes typed and the seconds they must give: "7" becomes 7 * 60 = 420, while "0" and
    // "-3" are raised to the least interval of 60.
    struct Fall {
        const char* eingabe;
        int sekunden;
    };
    for (const Fall f : {Fall{"0", 60}, Fall{"-3", 60}, Fall{"1", 60}, Fall{"7", 420}}) {
        SCOPED_TRACE(f.eingabe);
        autosaveeinstellen(true, QLatin1String(f.eingabe));
        EXPECT_EQ(autosaveaktiv, JA);
        EXPECT_EQ(autosaveintervall, f.sekunden);
    }
    // Off again: the interval stays as it was.
    autosaveeinstellen(false, QStringLiteral("9"));
    // The 9 typed while the box was switched off is not taken over: the interval remains 420 from
    // the last case and does not become 540.
    EXPECT_EQ(autosaveaktiv, NEIN);
    EXPECT_EQ(autosaveintervall, 420);
}

TEST_F(Sicherung, AutosaveWritesTheWholeDocumentAfterTheIntervalAndTouchesNothingElse)
{
    autosaveeinstellen(true, QStringLiteral("2"));
    ASSERT_EQ(autosaveintervall, 120);
    blatthoehesetzen(500);
    const QByteArray dokument = dokumentstand();
    const QString titel = hhauptfenster->title();
    // A file left from before would make the checks for existence worthless, so it is removed
    // first.
    QFile::remove(autosavedateiname);
    // With an interval of 120 the tick number 120 must not write yet; number 121 does. The count
    // has to pass the interval, not just reach it.
    ticks(120);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "not before the interval has passed";
    ticks(1);
    ASSERT_TRUE(QFile::exists(autosavedateiname)) << "written on the tick after the interval";
    EXPECT_EQ(lies(autosavedateiname), dokument);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(hhauptfenster->title(), titel);
    EXPECT_FALSE(datengesichert) << "an autosave is no save";
    EXPECT_EQ(lies(datei), original) << "the document's own file is not touched";

    // The next write goes into the same file, with the document as it is then.
    const QString erster = autosavedateiname;
    blatthoehesetzen(600);
    const QByteArray danach = dokumentstand();
    // The count starts anew with each write, so it takes another full 121 ticks until the next
    // one.
    ticks(121);
    EXPECT_EQ(autosavedateiname, erster);
    EXPECT_EQ(lies(autosavedateiname), danach);
    // Undo still reaches the step before the autosave.
    hclientfenster->sendCommand(201);
    // The undo goes from height 600 to 500. Neither of the two autosaves has taken a level or
    // emptied the list.
    EXPECT_EQ(dokumentstand(), dokument);
}

// Each edit writes an undo snapshot. The autosave counts the seconds since
// the last autosave, not since the last snapshot: a user who keeps working
// still gets an autosave every interval.
TEST_F(Sicherung, AutosaveKeepsPaceWithAUserWhoKeepsEditing)
{
    autosaveeinstellen(true, QStringLiteral("1"));
    ASSERT_EQ(autosaveintervall, 60);
    QFile::remove(autosavedateiname);
    std::vector<QByteArray> staende;
    // An edit after every 30 ticks, so there are never 60 quiet seconds between two edits. If a
    // snapshot restarted the autosave's count, no autosave would ever be written here.
    for (int k = 1; k <= 8; ++k) {
        ticks(30);
        blatthoehesetzen(400.0 + 10 * k);
        staende.push_back(dokumentstand());
    }
    ticks(30);
    // Four and a half minutes of work with an autosave every minute.
    ASSERT_TRUE(QFile::exists(autosavedateiname)) << "no autosave in 270 seconds of editing";
    const QByteArray gesichert = lies(autosavedateiname);
    // In 270 ticks with a write every 61, the last falls on tick 244, after the eighth edit, and
    // holds staende[7]. A write on tick 240 would come just before that edit and hold staende[6].
    // Anything older means that a write was missed.
    const bool neu = gesichert == staende[7] || gesichert == staende[6];
    EXPECT_TRUE(neu) << "the autosave is older than the interval";
}

TEST_F(Sicherung, AutosaveDuringAnOpenDialogWritesTheDocumentAsItWasBefore)
{
    autosaveeinstellen(true, QStringLiteral("1"));
    const QByteArray vorher = dokumentstand();
    QFile::remove(autosavedateiname);
    // The ticks are made inside the responder, while the dialog is open and the new height is
    // typed but not yet confirmed.
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        const int box = builderfeld(QStringLiteral("selbstdefiniert [mm]:"));
        if (!d.isChecked(box))
            d.click(box);
        d.typeText(box + 1, QStringLiteral("777.00"));
        // The user waits over a minute before pressing OK.
        ticks(61);
        d.click(builderfeld(QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(318);
    EXPECT_DOUBLE_EQ(blatthoehe, 777.0);
    const QByteArray nachher = dokumentstand();
    // Written during the dialog, or held back until it closed: either way a
    // whole document, never one half changed.
    if (!QFile::exists(autosavedateiname))
        ticks(1);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    const QByteArray gesichert = lies(autosavedateiname);
    EXPECT_TRUE(gesichert == vorher || gesichert == nachher);
    hclientfenster->sendCommand(201);
    // The autosave during the dialog must not disturb the snapshot of the step: one undo leads
    // back to the document before command 318.
    EXPECT_EQ(dokumentstand(), vorher) << "the step's undo snapshot is the document before it";
}

// A failing autosave (a full disk) keeps the previous autosave whole and the
// document as it is, leaves no half-written file, and the next interval
// tries again.
TEST_F(Sicherung, AFailedAutosaveKeepsThePreviousOneAndTheDocument)
{
    autosaveeinstellen(true, QStringLiteral("1"));
    blatthoehesetzen(500);
    const QByteArray erster = dokumentstand();
    ticks(61);
    // A good autosave has to exist first, as it is the one that the failed attempts must preserve.
    ASSERT_EQ(lies(autosavedateiname), erster);
    blatthoehesetzen(600);
    const QByteArray zweiter = dokumentstand();
    const QString autosaveordner = QFileInfo(autosavedateiname).absolutePath();
    // The names in the folder before the failing attempts; any new name afterwards is a leftover.
    // The list gets a name of its own because begin and end must come from the same object.
    const QSet<QString> dateienvorher = [&] {
        const QStringList l = QDir(autosaveordner).entryList(QDir::Files);
        return QSet<QString>(l.begin(), l.end());
    }();

    // One answer for each of the two failing attempts, in case each of them reports.
    Protokoll gemeldet;
    antworten(&gemeldet, QString()); // reports, should they come
    antworten(&gemeldet, QString());
    {
        // A third of the document's size again, so neither of the two attempts can write the whole
        // document.
        Dateigrenze grenze(rlim_t(erster.size() / 3));
        ASSERT_TRUE(grenze.ok());
        // Two full intervals under the limit: the second attempt meets the state that the first
        // one left, and must do no harm either.
        ticks(61);
        ticks(61);
    }
    platform::clearResponders();
    EXPECT_EQ(lies(autosavedateiname), erster) << "the previous autosave is kept whole";
    EXPECT_EQ(dokumentstand(), zweiter) << "the document is untouched";
    EXPECT_EQ(lies(datei), original);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_FALSE(datengesichert);
    const QStringList nachher = QDir(autosaveordner).entryList(QDir::Files);
    for (const QString& n : nachher)
        EXPECT_TRUE(dateienvorher.contains(n)) << "left behind: " << n.toStdString();

    // With room again, the next interval writes the document.
    ticks(61);
    // The document now saved is the one with height 600, so the failures neither switched the
    // autosave off nor stopped its count.
    EXPECT_EQ(lies(autosavedateiname), zweiter);
}

TEST_F(Sicherung, TheAutosaveSettingSurvivesARestartAndItsFileGoesWithANormalEnd)
{
    autosaveeinstellen(true, QStringLiteral("4"));
    ticks(241);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    // Kept in a local, so that the check after programmende does not depend on what the global
    // names by then.
    const QString autosave = autosavedateiname;
    Protokoll p;
    antworten(&p, QStringLiteral("ja"));
    // Command 113 asks and, answered "ja", hides the window. The settings are read and the
    // autosave is looked for after programmende, which has to come before both checks.
    hclientfenster->sendCommand(113);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_FALSE(hhauptfenster->isVisible());
    programmende();
    EXPECT_FALSE(QFile::exists(autosave)) << "a normal end removes the autosave";
    {
        tmyregistry zahlen(kProgrammname, QString());
        // Six places, because the stored values are counted from 1; w[0] stays unused.
        double w[6] = {};
        ASSERT_EQ(zahlen.anzahlgelesen(), 5);
        for (int i = 1; i <= 5; ++i)
            ASSERT_TRUE(zahlen.getwert(i, w[i]));
        EXPECT_EQ(w[1], 1.0) << "undo on";
        EXPECT_EQ(w[2], double(zoomnachladenzuruecksetzen));
        EXPECT_EQ(w[3], 5.0) << "autosave on";
        EXPECT_EQ(w[4], 240.0) << "interval in seconds";
        EXPECT_EQ(w[5], double(bildschirmsignaturen));
    }
    // The configuration folder stays the same, so the second start reads what the first run
    // stored: 4 minutes come back as 240 seconds. TearDown then takes down this second run.
    programmabbauen();
    programmstarten({});
    EXPECT_EQ(autosaveaktiv, JA);
    EXPECT_EQ(autosaveintervall, 240);
}

TEST(SicherungStart, TheStoredIntervalIsRoundedAndNeverBelowAMinute)
{
    // The stored seconds and the range allowed after the start. For rounding the range is a single
    // value: 123.6 gives 124 and 123.4 gives 123. For 0 and -30 any value from 60 up is accepted,
    // with 1 << 30 as an upper end that stands for no limit.
    struct Fall {
        double gespeichert;
        int mindestens;
        int hoechstens;
    };
    for (const Fall f : {Fall{123.6, 124, 124}, Fall{123.4, 123, 123}, Fall{0.0, 60, 1 << 30},
                         Fall{-30.0, 60, 1 << 30}}) {
        SCOPED_TRACE(f.gespeichert);
        platform::setConfigFolderForTests(platform::newTestFolder());
        {
            tmyregistry zahlen(kProgrammname, QString());
            // The order is that of the values in the file, as the test before reads them: the
            // third switches the autosave, the fourth is the interval. The file must be written
            // before programmstarten reads it.
            for (double w : {1.0, 6.0, 5.0, f.gespeichert, 5.0})
                zahlen.wertesetzen(w);
            ASSERT_TRUE(zahlen.schreiben());
        }
        const QString ordner = platform::newTestFolder();
        const QString datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        programmstarten({datei});
        EXPECT_EQ(autosaveaktiv, JA);
        EXPECT_GE(autosaveintervall, f.mindestens);
        EXPECT_LE(autosaveintervall, f.hoechstens);
        // An unsaved change and a few seconds: no autosave every second.
        datengesichert = false;
        QFile::remove(autosavedateiname);
        // Five ticks are far below the least interval of 60. An interval of 0 or -30 taken as
        // stored would already have written the file by now.
        for (int i = 0; i < 5; ++i)
            autosavetick();
        EXPECT_FALSE(QFile::exists(autosavedateiname));
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // Each case starts the program anew and there is no fixture here, so it has to be taken
        // down inside the loop.
        programmabbauen();
    }
}

// Unsaved work at the end -------------------------------------------------------------

TEST_F(Sicherung, TheExitAsksAboutUnsavedWorkAndNeinKeepsEverything)
{
    autosaveeinstellen(true, QStringLiteral("1"));
    blatthoehesetzen(500);
    const QByteArray dokument = dokumentstand();
    ticks(61);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    hclientfenster->sendCommand(113);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    // The whole text is compared, as the same question comes again below without its first line
    // once the document is saved.
    EXPECT_EQ(p[0].text, QStringLiteral("Profildaten noch nicht gesichert !\nWollen Sie wirklich abbrechen ?"))
        << verlauf(p);
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_TRUE(hhauptfenster->isVisible());
    EXPECT_EQ(dokumentstand(), dokument);
    EXPECT_TRUE(QFile::exists(autosavedateiname)) << "the autosave stays while the program runs";

    // Saved, the question still comes, without the line on unsaved data.
    hclientfenster->sendCommand(104);
    // Emptied so that p[0] is the second question and the size check counts one dialog again.
    p.clear();
    antworten(&p, QStringLiteral("nein"));
    hclientfenster->sendCommand(113);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].text, QStringLiteral("Wollen Sie wirklich abbrechen ?")) << verlauf(p);
    EXPECT_FALSE(p[0].enthaelt(QStringLiteral("gesichert"))) << verlauf(p);
    EXPECT_TRUE(hhauptfenster->isVisible());
}

TEST_F(Sicherung, WorkKeptAtAnEndThatCannotAskIsOfferedAtTheNextStart)
{
    blatthoehesetzen(500);
    const QByteArray dokument = dokumentstand();
    // Stands for an end from outside, where nobody can answer. No answer is queued, so the handler
    // and programmende have to manage without a dialog.
    ASSERT_TRUE(platform::runTerminationHandlerForTests());
    programmende();
    EXPECT_EQ(lies(datei), original) << "the document's own file is not overwritten unasked";
    programmabbauen();

    Protokoll p;
    // Queued before the start, because the message about the kept work comes while programmstarten
    // runs.
    antworten(&p, QString());
    programmstarten({});
    ASSERT_EQ(p.size(), 1u) << "the next start names the kept work";
    const QStringList autosaves =
        QDir(autosaveaufbewahrungsordner()).entryList({QStringLiteral("*.kzq")}, QDir::Files);
    ASSERT_EQ(autosaves.size(), 1);
    // The folder and the name are joined directly, so the folder string must end with a separator.
    const QString behalten = autosaveaufbewahrungsordner() + autosaves[0];
    EXPECT_TRUE(p[0].enthaelt(QDir::toNativeSeparators(behalten)) || p[0].enthaelt(behalten)) << verlauf(p);

    // The user opens it: it is the document as it was at the end.
    antwort::dateiwaehlen(behalten);
    // One answer is enough: after a start without a file nothing unsaved is open, so the file
    // choice comes without a question before it.
    hclientfenster->sendCommand(102);
    ASSERT_FALSE(keindokument);
    EXPECT_EQ(dokumentstand(), dokument);
    EXPECT_DOUBLE_EQ(blatthoehe, 500.0);
    // The kept work was announced at the start above. The start that follows has no answer queued,
    // as no message is expected any more.
    programmabbauen();
    // Named once only.
    programmstarten({});
}

// "Neu" --------------------------------------------------------------------------------

TEST_F(Sicherung, NeuEmptiesASavedDocumentWithoutAQuestion)
{
    // Without profiles in the demo, the zero counts after "Neu" would prove nothing.
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_TRUE(allesgesichert());
    hclientfenster->sendCommand(101);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_EQ(anzmehrfachpegel, 0);
    EXPECT_EQ(handletab->anztabellen, 0);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(lies(datei), original);

    // The empty document read back is the empty document again.
    const QByteArray leer = dokumentstand();
    const QString neu = platform::newTestFolder() + QStringLiteral("leer.kzq");
    QFile f(neu);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(leer);
    // Closing writes the buffered bytes out before kzqdateiladen opens the file by its name.
    f.close();
    QString name = neu;
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    EXPECT_EQ(dokumentstand(), leer);
}

// "Neu" over unsaved work must not lose it unasked: either it asks first and
// "no" keeps the document, or the work can be taken back with undo.
TEST_F(Sicherung, NeuOverUnsavedWorkLosesNothing)
{
    blatthoehesetzen(500);
    const QByteArray dokument = dokumentstand();
    const int profile = anzbohrprofile;
    Protokoll p;
    antworten(&p, QString()); // the last button: no, cancel
    hclientfenster->sendCommand(101);
    // Both ways are allowed. If a question came, the answer "no" must leave the document and its
    // profiles alone. If none came, one undo has to bring the unsaved change back.
    if (!p.empty()) {
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("gesichert"))) << verlauf(p);
        EXPECT_EQ(dokumentstand(), dokument) << "answered no, the document stays";
        EXPECT_EQ(anzbohrprofile, profile);
    } else {
        // The answer was not used and must go, or a dialog during the undo would take it.
        platform::clearResponders();
        hclientfenster->sendCommand(201);
        EXPECT_EQ(dokumentstand(), dokument)
            << "\"Neu\" threw the unsaved change away without asking, and undo does not bring it back";
    }
}

// The maximum-sizes box --------------------------------------------------------------

TEST_F(Sicherung, TheMaximumSizesBoxShowsTheFixedLimitsAndTheGaugesMadeAtStart)
{
    // The box shows 20 for "Anzahl Mehrfachpegel"; this checks that the start really made that
    // many.
    ASSERT_EQ(anzpegelobjekte, 20);
    struct Zeile {
        int y;
        QString text;
    };
    std::vector<Zeile> gesehen;
    QString titel;
    QStringList knoepfe;
    // The controls are read inside the responder, while mydiajobu still describes the open dialog.
    // Text lines (art 1) are collected with their position, buttons (art 8) with their caption.
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        titel = d.title().isEmpty() ? r.title : d.title();
        int ok = 0;
        // Controls are counted from 1, and the id to click is 100 plus that number: a button that
        // is control 10 has id 110.
        for (int i = 1; i <= mydiajobu->getanza(); ++i) {
            const auto& c = mydiajobu->control(i);
            if (c.art == 1)
                gesehen.push_back({c.y, c.stri});
            if (c.art == 8) {
                knoepfe << c.stri;
                ok = 100 + i;
            }
        }
        // ok stays 0 when no button was found. The dialog is then closed with Escape, so that
        // sendCommand returns and the checks below can report what is missing.
        if (ok)
            d.click(ok);
        else
            d.pressEscape();
        return 0;
    });
    hclientfenster->sendCommand(802);
    EXPECT_EQ(titel, QStringLiteral("Maximalwerte"));
    // The positions are part of the check: lines of one group are 20 apart (28, 48, 68), and a new
    // group starts 28 below the last line (68 to 96).
    const std::vector<Zeile> erwartet = {
        {0, QStringLiteral("Folgende Maximalgrößen sind vorgegeben:")},
        {28, QStringLiteral("Anzahl Bohrprofile = 100")},
        {48, QStringLiteral("Anzahl Schichten / Profil = 250")},
        {68, QStringLiteral("Texte \"links\" und Konsistenzen / Profil  = 100")},
        {96, QStringLiteral("Anzahl Rammsondierungen = 100")},
        {116, QStringLiteral("Schlagzahlwerte pro RS  = 500")},
        {144, QStringLiteral("Anzahl Mehrfachpegel = 20")},
        {172, QStringLiteral("Anzahl Drucksondierungen = 20")},
        {200, QStringLiteral("Anzahl Schichtpolygone = 150")},
    };
    // Ends the test on a mismatch, since the loop below reads both lists up to the length of the
    // expected one.
    ASSERT_EQ(gesehen.size(), erwartet.size());
    for (size_t i = 0; i < erwartet.size(); ++i) {
        EXPECT_EQ(gesehen[i].y, erwartet[i].y) << i;
        EXPECT_EQ(gesehen[i].text, erwartet[i].text) << i;
    }
    ASSERT_EQ(knoepfe.size(), 1);
    EXPECT_EQ(lesbar(knoepfe[0]), QStringLiteral("OK"));
    // A look at the limits changes nothing.
    EXPECT_TRUE(allesgesichert());
}

// Without a temporary folder the program can write to, neither undo nor
// autosave can work: the autosave dialog says so (or the autosave goes to
// another folder private to the user), undo does nothing, and the document
// is not harmed. Run in a process of its own: the private temporary folder
// is made once per process.
QString ohnetemporaerenordner()
{
    // Deviations are collected as text because this runs in a child process, where the caller
    // turns the result into an exit code. An empty string means that all went well.
    QStringList fehler;
    auto pruefe = [&](bool ok, const QString& was) {
        if (!ok)
            fehler << was;
    };
    platform::setConfigFolderForTests(platform::newTestFolder());
    const QString wurzel = platform::newTestFolder() + QStringLiteral("gesperrt/");
    QDir().mkpath(wurzel);
    if (!unveraenderlich(wurzel, true))
        return QString(); // the file system cannot lock a folder: nothing to find here
    // Unlocks the folder on every way out of the function. That happens before the caller ends the
    // process with _Exit, which runs no destructors. A folder left locked could not be cleared
    // away afterwards.
    struct Entsperren {
        QString w;
        ~Entsperren() { unveraenderlich(w, false); }
    } entsperren{wurzel};
    const QString ordner = platform::newTestFolder();
    const QString datei = ordner + QStringLiteral("demo.kzq");
    QFile::copy(kDemo, datei);
    // Has to come before programmstarten: the private temporary folder is made once per process,
    // and a later change would have no effect on it.
    platform::setTempRootForTests(wurzel);
    programmstarten({datei});
    if (keindokument)
        return QStringLiteral("the document did not load");
    // Painted before the bytes are taken, here as well as after the edit and after the undo, so
    // that all three are taken in the same state and can be compared.
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const QByteArray geladen = dokumentbytes();

    Protokoll p;
    antworten(&p, QString());
    hclientfenster->sendCommand(502);
    pruefe(p.size() == 1, QStringLiteral("command 502 showed ") + QString::fromStdString(verlauf(p)));
    if (autosavemoeglich) {
        const QFileInfo ort(QFileInfo(autosavedateiname).absolutePath());
        // The rights of group and others. The folder must have none of them: with 0700 it passes,
        // with 0750 it does not.
        const auto fremd = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                           QFile::WriteOther | QFile::ExeOther;
        pruefe(ort.absoluteFilePath() != QStringLiteral("/") && (ort.permissions() & fremd) == QFile::Permissions(),
               QStringLiteral("the autosave goes to a folder others can read: ") + autosavedateiname);
        // Set directly, so that the writing is tested whatever the dialog above was answered with.
        // With 60 seconds, the 61 ticks reach the first write.
        autosaveaktiv = JA;
        autosaveintervall = 60;
        datengesichert = false;
        for (int i = 0; i < 61; ++i)
            autosavetick();
        pruefe(QFile::exists(autosavedateiname), QStringLiteral("autosave said possible but wrote nothing"));
    } else {
        // p is tested for being empty first, because p[0] must not be read when the dialog did not
        // come.
        pruefe(!p.empty() && p[0].titel == QStringLiteral("Fehler") &&
                   p[0].text.startsWith(QStringLiteral("Autosave geht nicht !")),
               QStringLiteral("the dialog showed ") + QString::fromStdString(verlauf(p)));
    }

    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        const int box = builderfeld(QStringLiteral("selbstdefiniert [mm]:"));
        if (!d.isChecked(box))
            d.click(box);
        d.typeText(box + 1, QStringLiteral("500.00"));
        d.click(builderfeld(QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(318);
    pruefe(blatthoehe == 500.0, QStringLiteral("the edit was not made"));
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const QByteArray dokument = dokumentbytes();
    hclientfenster->sendCommand(201);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const QByteArray danach = dokumentbytes();
    // Either undo did nothing and the edited document stands, or it led back to the document as
    // loaded. Any other bytes would come from a damaged snapshot.
    pruefe(danach == dokument || danach == geladen, QStringLiteral("undo read a document that was never there"));
    pruefe(platform::pendingResponders() == 0, QStringLiteral("a dialog expected did not come"));
    platform::clearResponders();
    // The name is read while the program still runs. The file may lie outside the test folders, so
    // it is removed by hand below, together with the one beside it that ends in ".dokument".
    const QString autosave = autosavedateiname;
    programmabbauen();
    if (!autosave.isEmpty() && !autosave.startsWith(wurzel)) {
        QFile::remove(autosave);
        QFile::remove(autosave + QStringLiteral(".dokument"));
    }
    return fehler.join(QStringLiteral("; "));
}

TEST(SicherungOhneTemp, WithoutAWritableTemporaryFolderAutosaveSaysSoAndUndoHarmsNothing)
{
    // In this style the child process starts the test program afresh instead of going on from a
    // fork. So it has not yet made its private temporary folder, whatever earlier tests did.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto autosaveimwurzelordner = [] {
        const QStringList l = QDir(QStringLiteral("/")).entryList({QStringLiteral("Autosave*")}, QDir::Files);
        return QSet<QString>(l.begin(), l.end());
    };
    // Noted before the run, so that the clean-up at the end removes new files and leaves alone
    // those that were already there.
    const QSet<QString> vorher = autosaveimwurzelordner();
    EXPECT_EXIT(
        {
            const QString fehler = ohnetemporaerenordner();
            std::fprintf(stderr, "%s\n", qPrintable(fehler));
            std::_Exit(fehler.isEmpty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    // Whatever the run left in the root folder goes.
    for (const QString& n : autosaveimwurzelordner())
        if (!vorher.contains(n))
            QFile::remove(QStringLiteral("/") + n);
}

// A crash: the program dies with an autosave of unsaved work in its
// temporary folder. The next start names the work, and opened it is the
// document as it was at the last autosave.
TEST(SicherungAbsturz, TheNextStartOffersTheAutosaveOfARunThatDied)
{
    // The child starts afresh and runs this test from the top until it reaches the block that
    // dies. Everything before that block is therefore done twice, once in each process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // One folder for the run that dies and the start after it.
    if (qEnvironmentVariableIsEmpty("QUOR_SICHERUNG_ABSTURZ"))
        qputenv("QUOR_SICHERUNG_ABSTURZ", QFile::encodeName(platform::newTestFolder()));
    // The child inherits the environment and finds the name already set, so it uses the parent's
    // folder. A folder kept in a local variable would be made anew in the child, and the parent
    // would look for the autosave in the wrong place.
    const QString f = QString::fromLocal8Bit(qgetenv("QUOR_SICHERUNG_ABSTURZ"));
    const QString konfig = f + QStringLiteral("konfig/");
    const QString temp = f + QStringLiteral("temp/");
    const QString datei = f + QStringLiteral("demo.kzq");
    EXPECT_EXIT(
        {
            QDir().mkpath(konfig);
            QDir().mkpath(temp);
            QFile::copy(kDemo, datei);
            platform::setConfigFolderForTests(konfig);
            platform::setTempRootForTests(temp);
            programmstarten({datei});
            platform::queueResponder([](platform::ModalRequest& r) {
                auto& d = antwort::fenster(r);
                const int box = builderfeld(QStringLiteral("selbstdefiniert [mm]:"));
                if (!d.isChecked(box))
                    d.click(box);
                d.typeText(box + 1, QStringLiteral("512.00"));
                d.click(builderfeld(QStringLiteral("&OK")));
                return 0;
            });
            hclientfenster->sendCommand(318);
            autosaveaktiv = JA;
            autosaveintervall = 60;
            for (int i = 0; i < 61; ++i)
                autosavetick();
            std::fprintf(stderr, "autosave %s\n", QFile::exists(autosavedateiname) ? "written" : "missing");
            std::raise(SIGKILL);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    // The child made this copy. Equal bytes show that the edit to 512 went into the autosave and
    // not into the document's file.
    ASSERT_EQ(lies(datei), lies(kDemo)) << "the document's own file is as it was";

    // Read before the root is changed, since the guard below has to set it back for the tests that
    // follow.
    const QString altewurzel = platform::privateTempRoot();
    platform::setConfigFolderForTests(konfig);
    platform::setTempRootForTests(temp);
    // There is no fixture here, and a failing ASSERT leaves the test at once. The destructor still
    // clears the answers, takes the program down, restores the temporary root and removes the
    // variable, without which a repeated run would meet the old folder.
    struct Zurueck {
        QString alt;
        ~Zurueck()
        {
            platform::clearResponders();
            programmabbauen();
            platform::setTempRootForTests(alt);
            qunsetenv("QUOR_SICHERUNG_ABSTURZ");
        }
    } zurueck{altewurzel};
    Protokoll p;
    antworten(&p, QString());
    // Started with the same two folders as the run that died, which is how it can find that run's
    // autosave.
    programmstarten({});
    ASSERT_EQ(p.size(), 1u) << "the next start says nothing of the lost run's work";
    const QStringList gefunden =
        QDir(autosaveaufbewahrungsordner()).entryList({QStringLiteral("*.kzq")}, QDir::Files);
    ASSERT_EQ(gefunden.size(), 1);
    const QString behalten = autosaveaufbewahrungsordner() + gefunden[0];
    EXPECT_TRUE(p[0].enthaelt(QDir::toNativeSeparators(behalten)) || p[0].enthaelt(behalten)) << verlauf(p);
    antwort::dateiwaehlen(behalten);
    hclientfenster->sendCommand(102);
    ASSERT_FALSE(keindokument);
    EXPECT_DOUBLE_EQ(blatthoehe, 512.0) << "the autosave holds the edit";
    EXPECT_GT(anzbohrprofile, 0);
    // Checked here because no TearDown does it: both answers, to the message and to the file
    // choice, must have been used.
    EXPECT_EQ(platform::pendingResponders(), 0);
}

} // namespace

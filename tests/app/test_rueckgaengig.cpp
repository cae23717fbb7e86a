// Undo by document snapshots and autosave, against a small stand-in
// document: a number that the silent writer puts into the file and the
// silent reader takes back.
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlenspeicher.h"
#include "base/blatt.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace
{

int zustand = 0;         // the stand-in document
int geschrieben = 0;     // silent writes so far
int gelesen = 0;         // silent reads so far
bool dateiaktiv = false; // a load or save is running

// Both services follow a convention the undo code relies on: the writer returns an empty string on
// success and an error text otherwise, the reader returns true or false. Tests that want the real
// document call schnappschussdiensteeintragen() afterwards to replace this pair.
void dokumentdiensteeintragen()
{
    schnappschussdienste.schreiben = [](const QString& datei) {
        // Counted before the file is opened, so a failed attempt counts too. Tests that expect no
        // new write thus also rule out an attempted one.
        ++geschrieben;
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return QStringLiteral("nicht beschreibbar");
        // The file must be empty at this point: writing 9 over an old 10 without truncation would
        // leave 90 to be read back.
        f.write(QByteArray::number(zustand));
        return QString();
    };
    schnappschussdienste.lesen = [](const QString& datei) {
        ++gelesen;
        QFile f(datei);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        zustand = f.readAll().toInt();
        return true;
    };
    schnappschussdienste.dokumentdateiaktiv = [] { return dateiaktiv; };
}

class Rueckgaengig : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // These are file globals that outlive a test, so each test starts from document 0 with
        // zeroed counters. The expected numbers below depend on that.
        zustand = geschrieben = gelesen = 0;
        dateiaktiv = false;
        rueckgaengigaktiv = true;
        rueckgaengiganlegen();
        dokumentdiensteeintragen();
    }
    void TearDown() override
    {
        // A responder still queued means a dialog the test expected never opened. The rest are
        // cleared so that they cannot answer a dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        rueckgaengigfreigeben();
        schnappschussdienste = {};
    }

    /// An editing step: the snapshot, then the change.
    void bearbeite(int neu)
    {
        // The order matters: the snapshot has to hold the state before the edit. With the document
        // at 4, bearbeite(5) stores 4 and leaves 5, so one undo returns to 4.
        rueckgaengig->undospeichern(true);
        zustand = neu;
    }
};

TEST_F(Rueckgaengig, TenLevelsTheEleventhDropsTheOldest)
{
    // Starting from 0, the eleven edits take snapshots of 0 to 10 and leave the document at 11.
    // Only ten fit, so 0 is dropped and undo can go back no further than 1.
    for (int k = 1; k <= 11; ++k)
        bearbeite(k);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 10);
    std::vector<int> folge;
    while (befehlrueckgaengig())
        folge.push_back(zustand);
    EXPECT_EQ(folge, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1}));
    // Nothing more to undo: nothing changes, nothing is read.
    const int lesevorher = gelesen;
    EXPECT_FALSE(befehlrueckgaengig());
    EXPECT_EQ(zustand, 1);
    EXPECT_EQ(gelesen, lesevorher);
    // Everything undone can be redone.
    folge.clear();
    // Redo ends at 11, a state no edit ever took a snapshot of. It is there because undo itself
    // keeps the state it leaves.
    while (befehlwiederholen())
        folge.push_back(zustand);
    EXPECT_EQ(folge, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
}

TEST_F(Rueckgaengig, AnUnchangedDocumentLeavesOneSnapshot)
{
    zustand = 4;
    // Both calls see the value 4. The second equals the newest snapshot and is not added, so the
    // count stays at 1.
    rueckgaengig->undospeichern(true);
    rueckgaengig->undospeichern(true);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 1);

    // A full list does not lose its oldest level to a snapshot not kept.
    for (int k = 5; k <= 14; ++k)
        bearbeite(k);
    ASSERT_EQ(rueckgaengig->anzahlundo(), 10);
    // The first edit of the loop finds 4 already stored, so the full list holds 4 to 13 while the
    // document is at 14. This snapshot differs from the newest one, is kept and pushes out 4,
    // which is why undo ends at 5.
    rueckgaengig->undospeichern(true);
    int aeltester = 0;
    while (befehlrueckgaengig())
        aeltester = zustand;
    EXPECT_EQ(aeltester, 5);
}

TEST_F(Rueckgaengig, ANewEditClearsRedoButRedosOwnSnapshotDoesNot)
{
    bearbeite(1);
    bearbeite(2);
    bearbeite(3);
    ASSERT_TRUE(befehlrueckgaengig());
    ASSERT_TRUE(befehlrueckgaengig());
    EXPECT_EQ(zustand, 1);
    EXPECT_EQ(rueckgaengig->anzahlredo(), 2);
    // Before this call the undo list holds 0 and the redo list 2 and 3. Redo first stores the
    // current 1 for undo, then loads 2, leaving two undo levels and one redo level.
    ASSERT_TRUE(befehlwiederholen());
    EXPECT_EQ(zustand, 2);
    EXPECT_EQ(rueckgaengig->anzahlredo(), 1) << "the redo's own snapshot keeps the redo list";
    EXPECT_EQ(rueckgaengig->anzahlundo(), 2);
    bearbeite(7);
    EXPECT_EQ(rueckgaengig->anzahlredo(), 0);
    EXPECT_FALSE(befehlwiederholen());
    EXPECT_EQ(zustand, 7);
}

TEST_F(Rueckgaengig, ATakenSnapshotThatChangedNothingCanBeDropped)
{
    bearbeite(1);
    rueckgaengig->undospeichern(true);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 2);
    // Without this the newest level would equal the document, and the next undo would load 1 again
    // with no visible effect. Dropping it lets one undo reach 0.
    rueckgaengig->loescheletztenundoeintrag();
    EXPECT_EQ(rueckgaengig->anzahlundo(), 1);
    ASSERT_TRUE(befehlrueckgaengig());
    EXPECT_EQ(zustand, 0);
}

TEST_F(Rueckgaengig, AtLeastTwoLevelsAndTheFilesGoWithTheObject)
{
    // A requested depth below two is raised to two.
    Tmyrueckgaengig klein(1);
    EXPECT_EQ(klein.getwieviele(), 2);
    QString arbeitsdatei;
    {
        // The inner block ends the object's life, so the check after it sees what the destructor
        // did with the working file. The file exists right after construction, before any
        // snapshot.
        Tmyrueckgaengig r(3);
        arbeitsdatei = r.gettempname();
        EXPECT_TRUE(arbeitsdatei.startsWith(platform::privateTempFolder()));
        EXPECT_TRUE(QFileInfo(arbeitsdatei).fileName().startsWith(QStringLiteral("~tm")));
        EXPECT_TRUE(QFile::exists(arbeitsdatei));
    }
    EXPECT_FALSE(QFile::exists(arbeitsdatei));
}

TEST_F(Rueckgaengig, AMissingFileSwitchesUndoOffSilently)
{
    bearbeite(1);
    // The snapshot files vanish (the working file is written anew by each
    // snapshot, the list files are not).
    const QDir ordner(platform::privateTempFolder());
    // The working file is spared; the other files with this prefix in the private folder go, among
    // them the stored snapshot of 0.
    for (const QString& n : ordner.entryList({QStringLiteral("~tm*")}, QDir::Files))
        if (ordner.filePath(n) != rueckgaengig->gettempname())
            QFile::remove(ordner.filePath(n));
    bearbeite(2);
    // With its file gone, the stored level is not offered again: undo refuses and the document
    // keeps the 2 from the last edit.
    EXPECT_FALSE(rueckgaengig->undogeht());
    EXPECT_FALSE(befehlrueckgaengig());
    EXPECT_EQ(zustand, 2);
}

// Dialog 210: control 1 is the switch, 3 the OK button, 4 cancel.
void einstellen(bool an, bool ok)
{
    // Queued before the command runs, because the dialog opens and closes inside that call. A
    // control's id is 100 plus its number, so control 1 is 101 and OK is 103.
    platform::queueResponder([an, ok](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(r.title, QStringLiteral("Einstellen"));
        EXPECT_EQ(w.text(102), QStringLiteral("Anzahl Rückgängig = 10"));
        // A click toggles the box, so it is clicked only when its state differs from the wanted
        // one.
        if (w.isChecked(101) != an)
            w.click(101);
        w.click(ok ? 103 : 104);
        return 0;
    });
    befehlrueckgaengigeinstellen();
}

TEST_F(Rueckgaengig, SwitchingUndoOffDiscardsEverySnapshot)
{
    bearbeite(1);
    bearbeite(2);
    einstellen(false, false);
    EXPECT_TRUE(rueckgaengig->binaktiv()) << "cancel changes nothing";
    EXPECT_EQ(rueckgaengig->anzahlundo(), 2);

    einstellen(false, true);
    EXPECT_FALSE(rueckgaengig->binaktiv());
    EXPECT_FALSE(rueckgaengigaktiv) << "the switch goes to the number store at exit";
    EXPECT_EQ(rueckgaengig->anzahlundo(), 0);
    bearbeite(3);
    // The two writes are those of the first two edits. The third edit changes the document to 3
    // but stores nothing.
    EXPECT_EQ(geschrieben, 2) << "no snapshot while undo is off";

    einstellen(true, true);
    EXPECT_TRUE(rueckgaengigaktiv);
    EXPECT_FALSE(befehlrueckgaengig()) << "switched on again, it starts empty";
    // This is the first snapshot after switching on and holds 3, so undo returns to 3 and not to a
    // state from before the switch.
    bearbeite(4);
    ASSERT_TRUE(befehlrueckgaengig());
    EXPECT_EQ(zustand, 3);
}

TEST_F(Rueckgaengig, NoSnapshotWhileTheDocumentFileIsReadOrWritten)
{
    // An edit reached from inside a message box of a running load or save
    // must not write the document a second time.
    dateiaktiv = true;
    bearbeite(1);
    EXPECT_EQ(geschrieben, 0);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 0);
    EXPECT_FALSE(befehlrueckgaengig());
    dateiaktiv = false;
    // A second, separate guard: this global blocks snapshots even when the service reports no
    // running file access. Neither SetUp nor TearDown resets it, so the test must do so itself.
    dokumentwirdgelesen = true;
    bearbeite(2);
    dokumentwirdgelesen = false;
    EXPECT_EQ(geschrieben, 0);
    bearbeite(3);
    EXPECT_EQ(geschrieben, 1);
}

// Autosave ---------------------------------------------------------------------

class Autosave : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        zustand = geschrieben = gelesen = 0;
        dateiaktiv = false;
        programmstarten({});
        dokumentdiensteeintragen();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // Emptied before the program is dismantled: one test leaves a writer that refers to its
        // own local variables, which no longer exist here.
        schnappschussdienste = {};
        autosaveende();
        programmabbauen();
    }
    // Calls the tick function directly, so a test can pass a long interval without waiting for the
    // timer.
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            autosavetick();
    }
};

TEST_F(Autosave, SnapshotsAndAutosaveAreSilentWritesOfTheRealDocument)
{
    schnappschussdiensteeintragen();
    befehlohnedokument(101);
    const QString name = platform::newTestFolder() + QStringLiteral("Mein.kzq");
    dokumentname = name;
    // Set to unsaved on purpose: an ordinary save would change this flag, a silent write must
    // leave it alone.
    datengesichert = false;
    rueckgaengig->undospeichern(true);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 1);
    autosaveaktiv = JA;
    // A write comes once the counter exceeds the interval, so with 0 the very next tick writes.
    autosaveintervall = 0;
    autosavetick();
    EXPECT_FALSE(datengesichert) << "a snapshot marks nothing saved";
    EXPECT_EQ(dokumentname, name);
    // Neither the snapshot nor the autosave may create a file under the document's own name.
    EXPECT_FALSE(QFile::exists(name));
    QFile f(autosavedateiname);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("QUOR-Dtszv 51\r\n"));
    rueckgaengig->undospeichern(true);
    ASSERT_TRUE(befehlrueckgaengig());
    EXPECT_FALSE(datengesichert) << "undo reads silently";
    EXPECT_EQ(dokumentname, name);
}

TEST_F(Autosave, TheDispatcherUndoesAndRedoesDocumentValues)
{
    schnappschussdiensteeintragen();
    befehlohnedokument(101);
    hintergrundfarbeein = NEIN;
    rueckgaengig->undospeichern(true);
    hintergrundfarbeein = JA;
    // 201 is undo and 202 is redo. The value was NEIN at the snapshot and JA afterwards, so it
    // must travel through the file to come back.
    befehlausfuehren(201);
    EXPECT_EQ(hintergrundfarbeein, NEIN);
    befehlausfuehren(202);
    EXPECT_EQ(hintergrundfarbeein, JA);
    befehlausfuehren(202);
    EXPECT_EQ(hintergrundfarbeein, JA) << "nothing more to redo";
    // The settings and autosave commands reach their dialogs.
    QStringList gesehen;
    for (int i = 0; i < 3; ++i)
        platform::queueResponder([&](platform::ModalRequest& r) {
            gesehen << r.title;
            // The cast is valid only for this kind of request; for other kinds only the title is
            // recorded.
            if (r.kind == platform::ModalKind::TemplateDialog)
                static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
            return 0;
        });
    befehlausfuehren(509);
    befehlausfuehren(510);
    befehlausfuehren(502);
    ASSERT_EQ(gesehen.size(), 3);
    EXPECT_EQ(gesehen[2], QStringLiteral("Autosave"));
}

TEST_F(Autosave, TheSheetFormatDialogAfterUndoShowsTheSheetAsItIs)
{
    schnappschussdiensteeintragen();
    befehlohnedokument(101);
    ASSERT_DOUBLE_EQ(blatthoehe, 297.0);
    // The check box of a builder dialog by its text.
    auto feld = [](const QString& text) {
        // Finds a control by its exact label, blanks and ampersand included, and returns its
        // dialog id. It reads the current builder dialog, so it is called only from inside a
        // responder.
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri == text)
                return 100 + i;
        ADD_FAILURE() << "no control " << text.toStdString();
        return 0;
    };
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        w->click(feld(QStringLiteral(" A0-Höhe")));
        w->click(feld(QStringLiteral("&OK      ")));
        return 0;
    });
    befehlausfuehren(318);
    ASSERT_DOUBLE_EQ(blatthoehe, 841.0);
    // The test takes no snapshot itself, so the sheet command must have stored the 297 mm sheet
    // before changing it to 841.
    befehlausfuehren(201);
    ASSERT_DOUBLE_EQ(blatthoehe, 297.0);
    // Opened again: the A0 choice is gone, OK keeps the 297 mm sheet.
    bool a0 = true, a4 = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto* w = static_cast<platform::TemplateDialog*>(r.object);
        a0 = w->isChecked(feld(QStringLiteral(" A0-Höhe")));
        a4 = w->isChecked(feld(QStringLiteral(" A4-Höhe")));
        w->click(feld(QStringLiteral("&OK      ")));
        return 0;
    });
    befehlausfuehren(318);
    // Both flags were preset to the opposite of what is expected, so a responder that never ran
    // would fail here too.
    EXPECT_FALSE(a0);
    EXPECT_TRUE(a4);
    EXPECT_DOUBLE_EQ(blatthoehe, 297.0);
}

TEST_F(Autosave, TheFileIsPrivateAndNamedForTheRun)
{
    EXPECT_TRUE(autosavemoeglich);
    const QString name = QFileInfo(autosavedateiname).fileName();
    EXPECT_TRUE(autosavedateiname.startsWith(platform::privateTempFolder()));
    EXPECT_TRUE(name.startsWith(QStringLiteral("Autosave")));
    EXPECT_TRUE(name.endsWith(QStringLiteral(".kzq")));
    // A colon is not allowed in Windows file names, so a time of day cannot go into the name in
    // its usual form.
    EXPECT_FALSE(name.contains(QLatin1Char(':')));
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "the write test leaves nothing behind";
    EXPECT_EQ(autosaveaktiv, NEIN);
    // The timer runs even while autosave is off; the switch is looked at on each tick.
    EXPECT_TRUE(hclientfenster->timerActive(kAutosaveTimer));
}

TEST_F(Autosave, WritesAfterTheIntervalAndNotBefore)
{
    ticks(500);
    EXPECT_EQ(geschrieben, 0) << "off: no write";
    autosaveaktiv = JA;
    autosaveintervall = 300;
    autosavezaehler = 0;
    zustand = 42;
    // After 300 ticks the counter only equals the interval. It has to exceed it, so the next tick
    // writes and sets the counter back to 0.
    ticks(300);
    EXPECT_FALSE(QFile::exists(autosavedateiname));
    ticks(1);
    ASSERT_TRUE(QFile::exists(autosavedateiname)) << "the 301st tick writes";
    EXPECT_EQ(autosavezaehler, 0);
    EXPECT_EQ(geschrieben, 1);
    QFile f(autosavedateiname);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("42"));
    // The document stays as it was: its name and saved state untouched.
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(dokumentname.endsWith(QStringLiteral("Noname0.kzq")));
}

TEST_F(Autosave, ATickDuringALoadSaveOrSnapshotStartsNoWrite)
{
    autosaveaktiv = JA;
    autosaveintervall = 60;
    autosavezaehler = 60;
    dateiaktiv = true;
    ticks(5);
    EXPECT_EQ(geschrieben, 0);
    dateiaktiv = false;
    ticks(1);
    EXPECT_EQ(geschrieben, 1) << "the write follows on the next free tick";

    // A tick arriving while a snapshot is being written (inside a message
    // box of the writer) writes nothing.
    autosavezaehler = 61;
    // The writer is copied before it is replaced. Called through the service instead, the wrapper
    // would call itself without end.
    auto schreiber = schnappschussdienste.schreiben;
    int innen = -1;
    schnappschussdienste.schreiben = [&](const QString& datei) {
        const int vorher = geschrieben;
        // With the counter at 61 and the interval at 60 a write is due, so only the running
        // snapshot can hold it back.
        autosavetick();
        innen = geschrieben - vorher;
        return schreiber(datei);
    };
    ASSERT_TRUE(rueckgaengig);
    rueckgaengig->undospeichern(true);
    // The start value of -1 makes 0 proof that the wrapper really ran.
    EXPECT_EQ(innen, 0);
    EXPECT_EQ(rueckgaengig->anzahlundo(), 1);
}

// Dialog 502: 1 switch, 2 minutes, 5 OK, 6 cancel.
void autosavedialogantwort(bool an, const QString& minuten, bool ok, QString* gezeigt = nullptr)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(r.title, QStringLiteral("Autosave"));
        if (gezeigt)
            *gezeigt = w.text(102);
        if (w.isChecked(101) != an)
            w.click(101);
        // A null string leaves the minutes field as the dialog filled it.
        if (!minuten.isNull())
            w.typeText(102, minuten);
        w.click(ok ? 105 : 106);
        return 0;
    });
    autosavedialog();
}

TEST_F(Autosave, DialogTakesMinutes)
{
    autosaveintervall = 90;
    QString gezeigt;
    autosavedialogantwort(false, QString(), false, &gezeigt);
    // The interval is kept in seconds but shown in whole minutes: 90 seconds appear as 1.
    EXPECT_EQ(gezeigt.trimmed(), QStringLiteral("1"));
    EXPECT_EQ(autosaveintervall, 90) << "kept until confirmed with autosave on";
    autosavedialogantwort(false, QStringLiteral("7"), true);
    EXPECT_EQ(autosaveaktiv, NEIN);
    EXPECT_EQ(autosaveintervall, 90);

    struct Fall {
        const char* eingabe;
        int sekunden;
    };
    // Minutes below one are raised to one, so 0 and -5 both give 60 seconds, while 3 gives 180.
    for (const Fall f : {Fall{"0", 60}, Fall{"-5", 60}, Fall{"3", 180}}) {
        SCOPED_TRACE(f.eingabe);
        // Any value but 0 will do; it shows that confirming the dialog restarts the count.
        autosavezaehler = 17;
        autosavedialogantwort(true, QLatin1String(f.eingabe), true);
        EXPECT_EQ(autosaveaktiv, JA);
        EXPECT_EQ(autosaveintervall, f.sekunden);
        EXPECT_EQ(autosavezaehler, 0);
    }
}

TEST_F(Autosave, ImpossibleAutosaveIsReported)
{
    autosavemoeglich = false;
    QString text;
    // When autosave is impossible, a message takes the place of the dialog, so the text is read
    // from the request and no control is touched.
    platform::queueResponder([&](platform::ModalRequest& r) {
        text = r.text;
        return 1;
    });
    autosavedialog();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Autosave geht nicht !"))) << text.toStdString();
    autosaveaktiv = JA;
    autosavezaehler = 1000;
    ticks(1);
    EXPECT_EQ(geschrieben, 0);
}

TEST_F(Autosave, TheFileIsGoneAfterExit)
{
    autosaveaktiv = JA;
    autosaveintervall = 0;
    ticks(1);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    // Both names are fetched while the program still stands, since the undo object is gone after
    // programmabbauen().
    const QString name = autosavedateiname;
    const QString undodatei = rueckgaengig->gettempname();
    // The exit comes in two steps: this one deletes the autosave file and stops the timer, and
    // programmabbauen() then destroys the undo object with its files.
    programmende();
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_FALSE(hclientfenster->timerActive(kAutosaveTimer));
    programmabbauen();
    EXPECT_FALSE(QFile::exists(undodatei)) << "the undo files go with the undo object";
    // TearDown dismantles the program once more and needs a started one to work on.
    programmstarten({});
}

} // namespace

namespace
{

TEST(RueckgaengigStart, TheStoredSwitchTurnsUndoOffAndIsWrittenBackAtExit)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    {
        tmyregistry store(kProgrammname, QString());
        // The store is filled with zeros and written before the start, so the program finds the
        // undo switch off. The number of levels is still 10 and does not follow the stored zeros.
        store.wertesetzen(0.0);
        ASSERT_TRUE(store.schreiben());
    }
    programmstarten({});
    ASSERT_TRUE(rueckgaengig);
    EXPECT_FALSE(rueckgaengig->binaktiv());
    EXPECT_EQ(rueckgaengig->getwieviele(), 10);
    // The object and the global are both switched on by hand here; the test then checks that the
    // exit writes the new state.
    rueckgaengig->setaktiv(1);
    rueckgaengigaktiv = true;
    programmende();
    programmabbauen();
    // A new store object reads the file again, so the check sees what was written and not what was
    // held in memory. Value 1 is the undo switch.
    tmyregistry gelesen(kProgrammname, QString());
    double wert = 0;
    ASSERT_TRUE(gelesen.getwert(1, wert));
    EXPECT_EQ(wert, 1.0);
}

} // namespace

// Ends that do not come from "Beenden": the desktop session's end and a
// termination signal. The program used to end without a question and took
// the autosave with its temporary folder, so unsaved work was gone. Now the
// session end asks as closing the window does, and an end that may not ask
// keeps the document in a file that the next start names.
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodenindex.h"
#include "legends/bodkonlegende.h"
#include "legends/cptlegende.h"
#include "legends/lrslegende.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

class Sitzungsende : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    /// Starts with a copy of the demo and changes it without saving; returns
    /// the document's bytes after the change.
    QByteArray geaendert()
    {
        const QString datei = ordner + QStringLiteral("demo.kzq");
        QFile::remove(datei);
        QFile::copy(kDemo, datei);
        programmstarten({datei});
        EXPECT_FALSE(keindokument);
        blatthoehe = 841;
        // The paint lays the legends out for the new sheet at once, so that a
        // paint arriving later cannot mark a legend changed after the test
        // has set the saved state it wants.
        hclientfenster->invalidate();
        hclientfenster->paintPending();
        datengesichert = false;
        return dokumentbytes();
    }

    /// The files kept in the keeping folder.
    static QStringList aufbewahrt()
    {
        QStringList r;
        for (const QString& n :
             QDir(autosaveaufbewahrungsordner()).entryList({QStringLiteral("*.kzq")}, QDir::Files))
            r << autosaveaufbewahrungsordner() + n;
        return r;
    }

    static QByteArray inhalt(const QString& datei)
    {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QString ordner;
};

TEST_F(Sitzungsende, TheSessionEndAsksAsClosingDoesOrKeepsTheDocumentWhereItMayNotAsk)
{
    struct Fall {
        const char* name;
        bool ungesichert;
        bool fragen;   ///< the session manager allows a question
        int antwort;   ///< button of the question: 1 "ja", 2 "nein"; 0 none expected
        bool endet;    ///< the session may end and the program ends
        bool behalten; ///< the document is kept for the next start
    };
    const Fall faelle[] = {
        {"unsaved, nein", true, true, 2, false, false},
        {"unsaved, ja", true, true, 1, true, false},
        {"unsaved, no question allowed", true, false, 0, true, true},
        {"saved, no question allowed", false, false, 0, true, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray dokument = geaendert();
        if (!f.ungesichert)
            datengesichert = true;
        QString frage;
        if (f.antwort)
            platform::queueResponder([&](platform::ModalRequest& r) {
                frage = r.text;
                return f.antwort;
            });
        EXPECT_EQ(hhauptfenster->requestSessionEnd(f.fragen), f.endet);
        if (f.antwort) {
            EXPECT_TRUE(frage.startsWith(QStringLiteral("Profildaten noch nicht gesichert !")) &&
                        frage.contains(QStringLiteral("Wollen Sie wirklich abbrechen ?")))
                << frage.toStdString();
        }
        EXPECT_EQ(hhauptfenster->isVisible(), !f.endet);
        const QStringList behalten = aufbewahrt();
        ASSERT_EQ(behalten.size(), f.behalten ? 1 : 0);
        if (f.behalten) {
            EXPECT_EQ(inhalt(behalten[0]), dokument);
        }
        for (const QString& d : behalten)
            QFile::remove(d);
        programmabbauen();
    }
}

TEST_F(Sitzungsende, ASignalKeepsUnsavedWorkThatReadsBackAsTheDocument)
{
    const QByteArray dokument = geaendert();
    ASSERT_TRUE(platform::runTerminationHandlerForTests()) << "start-up sets the signal's handler";
    const QStringList behalten = aufbewahrt();
    ASSERT_EQ(behalten.size(), 1);
    EXPECT_TRUE(QFileInfo(behalten[0]).fileName().startsWith(QStringLiteral("demo_Autosave_")));
    EXPECT_TRUE(behalten[0].endsWith(QStringLiteral(".kzq")));

    // Loaded with the program, it is the changed document.
    dokumentzuruecksetzen();
    QString name = behalten[0];
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    EXPECT_EQ(dokumentbytes(), dokument);

    // The normal end that follows a signal leaves the kept file alone.
    programmende();
    EXPECT_EQ(aufbewahrt(), behalten);
}

TEST_F(Sitzungsende, ASignalKeepsNothingOfASavedDocumentOrTheEmptyProgram)
{
    programmstarten({});
    ASSERT_TRUE(platform::runTerminationHandlerForTests());
    programmabbauen();
    geaendert();
    datengesichert = true;
    ASSERT_TRUE(platform::runTerminationHandlerForTests());
    programmende();
    EXPECT_TRUE(aufbewahrt().isEmpty());
}

TEST_F(Sitzungsende, WithoutTheKeepingFolderTheDocumentIsKeptBesideItself)
{
    // A file where the keeping folder should be: the document's own folder
    // takes the copy.
    QFile sperre(platform::configFolder() + QStringLiteral("Autosave"));
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    const QByteArray dokument = geaendert();
    const QString datei = autosaveaufbewahren();
    ASSERT_FALSE(datei.isEmpty());
    EXPECT_EQ(QFileInfo(datei).absolutePath(), QFileInfo(dokumentname).absolutePath());
    EXPECT_EQ(inhalt(datei), dokument);
}

TEST_F(Sitzungsende, TheNextStartNamesTheKeptFileOnce)
{
    geaendert();
    const QString datei = autosaveaufbewahren();
    ASSERT_FALSE(datei.isEmpty());
    programmabbauen();

    QString titel, text;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        text = r.text;
        return 1;
    });
    programmstarten({});
    EXPECT_EQ(titel, QStringLiteral("Hinweis"));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(datei))) << text.toStdString();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Beim letzten Programmende waren Daten nicht gesichert.")))
        << text.toStdString();
    programmabbauen();

    // Named once; the file stays where it is.
    programmstarten({});
    EXPECT_TRUE(QFile::exists(datei));
}

// After a crash or a power cut the periodic autosave stayed in the ended
// run's private temporary folder, which no start looked at: the work was as
// good as lost. A start now keeps such an autosave where a signal keeps its
// file, names it once and removes the ended run's folder.
TEST_F(Sitzungsende, AnAutosaveLeftByAnEndedRunIsKeptAndNamedOnce)
{
    struct Fall {
        const char* name;
        bool ungesichert; ///< the document had unsaved changes at the autosave
        bool behalten;    ///< the autosave is kept and named
    };
    const Fall faelle[] = {{"unsaved", true, true}, {"saved", false, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray dokument = geaendert();
        const QString dokumentpfad = dokumentname;
        datengesichert = !f.ungesichert;
        autosaveaktiv = JA;
        autosaveintervall = 60;
        for (int i = 0; i <= 60; ++i)
            autosavetick();
        ASSERT_TRUE(QFile::exists(autosavedateiname));
        // The run ends without its clean-up: its folder, autosave and all,
        // stays behind, and nothing holds its lock any more.
        const QString tot = platform::privateTempRoot() + QStringLiteral("quor-beendet/");
        ASSERT_TRUE(QDir().mkpath(tot));
        ::chmod(QFile::encodeName(tot).constData(), 0700);
        // Only this run's autosave, its record and the lock: earlier tests of
        // the same process may have left files of their own in the folder.
        const QString autosave = QFileInfo(autosavedateiname).fileName();
        for (const QString& n : QDir(platform::privateTempFolder()).entryList(QDir::Files))
            if (n.startsWith(autosave) || n == QStringLiteral("sitzung.lock")) {
                ASSERT_TRUE(QFile::copy(platform::privateTempFolder() + n, tot + n)) << n.toStdString();
            }
        programmabbauen();
        ASSERT_TRUE(aufbewahrt().isEmpty());

        QString text;
        if (f.behalten)
            antwort::meldung(&text, 1);
        programmstarten({});
        EXPECT_EQ(platform::pendingResponders(), 0);
        const QStringList behalten = aufbewahrt();
        ASSERT_EQ(behalten.size(), f.behalten ? 1 : 0);
        EXPECT_FALSE(QFileInfo::exists(tot)) << "the ended run's folder is removed";
        EXPECT_TRUE(QFileInfo::exists(platform::privateTempFolder())) << "this run's own folder stays";
        if (f.behalten) {
            EXPECT_EQ(inhalt(behalten[0]), dokument);
            EXPECT_TRUE(QFileInfo(behalten[0]).fileName().startsWith(QStringLiteral("demo_Autosave_")));
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(behalten[0]))) << text.toStdString();
            EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dokumentpfad))) << text.toStdString();
        }
        programmabbauen();
        // Named once.
        programmstarten({});
        EXPECT_EQ(aufbewahrt(), behalten);
        for (const QString& d : behalten)
            QFile::remove(d);
        programmabbauen();
    }
}

// Writing the document silently (an autosave, an undo snapshot) marked the
// legends and the soil identification chart saved, as only saving the
// document may: an edited legend was then neither asked about at the end
// nor kept. Only a save marks them saved.
TEST_F(Sitzungsende, OnlySavingTheDocumentMarksALegendSaved)
{
    struct Fall {
        const char* name;
        bool* gesichert;
    };
    geaendert();
    datengesichert = true;
    const Fall faelle[] = {
        {"soil and consistency legend", &bodkonlegende->gesichert},
        {"general legend", &allgemeinlegende->gesichert},
        {"probing legend", &lrslegende->gesichert},
        {"qc legend", &cptlegende->gesichert},
        {"Rf legend", &rflegende->gesichert},
        {"soil identification chart", &bodenindex->gesichert},
    };
    autosaveaktiv = JA;
    autosaveintervall = 60;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        ASSERT_TRUE(allesgesichert());
        *f.gesichert = false;
        for (int i = 0; i <= 60; ++i)
            autosavetick();
        ASSERT_TRUE(QFile::exists(autosavedateiname));
        rueckgaengig->undospeichern(true);
        EXPECT_FALSE(allesgesichert()) << "a silent write marked it saved";
        befehlausfuehren(104);
        EXPECT_TRUE(allesgesichert());
    }
}

// A kept file that the user opened became the document itself: Save then
// wrote into the configuration folder, not the user's document. The kept
// file now remembers its document: the note names it, and opened, the kept
// file takes the document's name and folder, so that Save writes the
// document; where its folder has gone, Save asks for a name.
TEST_F(Sitzungsende, AKeptFileOpensAsTheDocumentItWasKeptFor)
{
    const QByteArray geaendertebytes = geaendert();
    const QString dokumentpfad = dokumentname;
    const QByteArray original = inhalt(dokumentpfad);
    const QString datei = autosaveaufbewahren();
    ASSERT_FALSE(datei.isEmpty());
    programmabbauen();

    QString text;
    antwort::meldung(&text, 1);
    programmstarten({});
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(datei))) << text.toStdString();
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(dokumentpfad))) << text.toStdString();

    // "Laden": the kept file becomes the document under its own name.
    befehlausfuehren(101);
    datengesichert = true;
    antwort::dateiwaehlen(datei);
    befehlausfuehren(102);
    EXPECT_EQ(dokumentname, dokumentpfad);
    EXPECT_FALSE(allesgesichert()) << "the document's file does not hold the kept changes yet";
    EXPECT_EQ(inhalt(dokumentpfad), original);
    // "Speichern" writes the user's document, not the kept file.
    const QByteArray aufbewahrt = inhalt(datei);
    befehlausfuehren(104);
    EXPECT_EQ(inhalt(dokumentpfad), geaendertebytes);
    EXPECT_EQ(inhalt(datei), aufbewahrt);
    EXPECT_TRUE(allesgesichert());

    // The document's folder has gone: Save asks for a name.
    datengesichert = true;
    ASSERT_TRUE(QDir(ordner).removeRecursively());
    antwort::dateiwaehlen(datei);
    befehlausfuehren(102);
    EXPECT_EQ(dokumentname, dokumentpfad);
    const QString neu = platform::newTestFolder() + QStringLiteral("neu.kzq");
    antwort::dateiwaehlen(neu);
    befehlausfuehren(104);
    EXPECT_EQ(dokumentname, neu);
    EXPECT_EQ(inhalt(neu), geaendertebytes);
    EXPECT_FALSE(QFileInfo::exists(ordner));
}

TEST_F(Sitzungsende, AKeptFileWithAnUnusableRecordOpensAsItself)
{
    geaendert();
    const QString datei = autosaveaufbewahren();
    ASSERT_FALSE(datei.isEmpty());
    const QStringList records = QDir(autosaveaufbewahrungsordner()).entryList({QStringLiteral("*.dokument")});
    ASSERT_EQ(records.size(), 1) << "the kept file's record of its document";
    const QString record = autosaveaufbewahrungsordner() + records[0];
    const QByteArray faelle[] = {"relativ/demo.kzq\n", "", "/a\x01b/demo.kzq\n",
                                 QByteArray(5000, 'x').prepend('/')};
    for (const QByteArray& f : faelle) {
        QFile r(record);
        ASSERT_TRUE(r.open(QIODevice::WriteOnly | QIODevice::Truncate));
        r.write(f);
        r.close();
        befehlausfuehren(101);
        datengesichert = true;
        antwort::dateiwaehlen(datei);
        befehlausfuehren(102);
        EXPECT_EQ(dokumentname, datei) << f.left(40).toStdString();
    }
}

} // namespace

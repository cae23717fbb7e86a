// Ends that do not come from "Beenden": the desktop session's end and a
// termination signal. The program used to end without a question and took
// the autosave with its temporary folder, so unsaved work was gone. Now the
// session end asks as closing the window does, and an end that may not ask
// keeps the document in a file that the next start names.
#include "app/autosave.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/application.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/window.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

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
        datengesichert = false;
        return dokumentbytes();
    }

    /// The files kept in the keeping folder.
    static QStringList aufbewahrt()
    {
        QStringList r;
        for (const QString& n : QDir(autosaveaufbewahrungsordner()).entryList(QDir::Files))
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
        if (f.antwort)
            EXPECT_TRUE(frage.startsWith(QStringLiteral("Profildaten noch nicht gesichert !")) &&
                        frage.contains(QStringLiteral("Wollen Sie wirklich abbrechen ?")))
                << frage.toStdString();
        EXPECT_EQ(hhauptfenster->isVisible(), !f.endet);
        const QStringList behalten = aufbewahrt();
        ASSERT_EQ(behalten.size(), f.behalten ? 1 : 0);
        if (f.behalten)
            EXPECT_EQ(inhalt(behalten[0]), dokument);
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

} // namespace

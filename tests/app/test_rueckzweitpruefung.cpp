// Undo and autosave once more, from the side the user meets them: the undo
// settings dialog (what it shows at each opening, its cancel paths, OK
// without a change, the switch kept for the next start), the redo steps
// after a save, a load, an append and an autosave, undo with nothing to
// undo, the recent files left alone by undo, redo and autosave, the
// autosave count after a load, and the autosave dialog's long intervals and
// its refusal when autosave cannot work.
#include "app/autosave.h"
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlenspeicher.h"
#include "dialogs/diajobu.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{

using platform::TemplateDialog;

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");
constexpr int kUndoEinstellen = 210;
constexpr int kAutosaveDialog = 502;
const QString kSchalter = QStringLiteral("Undo-Funktion aktiv");
const QString kAnzahl = QStringLiteral("Anzahl Rückgängig = 10");
const QString kAutosaveBox = QStringLiteral("Au&tosave nach [Minuten]:");

void ticks(int n)
{
    for (int i = 0; i < n; ++i)
        autosavetick();
}

/// Opens the undo settings dialog (210) and lets `handeln` work on it with
/// the ids of the switch and of the line with the count; `handeln` closes it.
void undodialog(std::function<void(TemplateDialog&, int schalter, int anzahl)> handeln)
{
    bool gekommen = false;
    platform::queueResponder([&gekommen, handeln](platform::ModalRequest& r) {
        gekommen = true;
        EXPECT_EQ(r.title, QStringLiteral("Einstellen"));
        auto& d = antwort::fenster(r);
        handeln(d, builderfeld(kSchalter), builderfeld(kAnzahl));
        return 0;
    });
    hclientfenster->sendCommand(kUndoEinstellen);
    EXPECT_TRUE(gekommen) << "the undo settings dialog did not come";
}

/// The undo switch set to `an` and confirmed with OK.
void undoschalten(bool an)
{
    undodialog([an](TemplateDialog& d, int schalter, int) {
        if (d.isChecked(schalter) != an)
            d.click(schalter);
        d.click(builderfeld(QStringLiteral("&OK")));
    });
}

/// The autosave dialog (502) with the box set to `an` and `minuten` typed,
/// confirmed with OK.
void autosaveschalten(bool an, const QString& minuten)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        const int box = builderfeld(kAutosaveBox);
        if (d.isChecked(box) != an)
            d.click(box);
        if (!minuten.isNull()) {
            EXPECT_TRUE(d.typeText(box + 1, minuten));
        }
        d.click(builderfeld(QStringLiteral("&OK")));
        return 0;
    });
    hclientfenster->sendCommand(kAutosaveDialog);
}

/// The minutes the autosave dialog shows when it opens; closed with Escape.
QString autosaveminuten()
{
    QString minuten;
    platform::queueResponder([&minuten](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        minuten = d.text(builderfeld(kAutosaveBox) + 1);
        d.pressEscape();
        return 0;
    });
    hclientfenster->sendCommand(kAutosaveDialog);
    return minuten;
}

std::array<QString, kDateilisteMax> zuletzt()
{
    return dateiliste;
}

class RueckZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        zweite = ordner + QStringLiteral("zweite.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, zweite));
        QFile::setPermissions(zweite, QFile::ReadOwner | QFile::WriteOwner);
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
        ASSERT_EQ(dokumentname, datei);
        ASSERT_TRUE(rueckgaengig);
        ASSERT_TRUE(rueckgaengig->binaktiv());
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    QString ordner;
    QString datei;
    QString zweite;
};

// The undo settings dialog ---------------------------------------------------------

using RueckZweitDialog = RueckZweit;

TEST_F(RueckZweitDialog, EachOpeningShowsTheSwitchAsItIsAndTheCountOnlyWhileItIsOn)
{
    undodialog([](TemplateDialog& d, int schalter, int anzahl) {
        EXPECT_TRUE(d.isChecked(schalter)) << "undo is on at start";
        EXPECT_TRUE(d.isEnabled(anzahl));
        QStringList knoepfe;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::PushButton ||
                d.type(id) == platform::DialogControlType::DefaultButton)
                knoepfe << lesbar(d.text(id));
        EXPECT_EQ(knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")}));
        d.click(schalter);
        EXPECT_FALSE(d.isEnabled(anzahl)) << "the count with the switch cleared";
        d.click(schalter);
        EXPECT_TRUE(d.isEnabled(anzahl)) << "the count with the switch checked again";
        d.pressEscape();
    });

    undoschalten(false);
    EXPECT_FALSE(rueckgaengig->binaktiv());
    undodialog([](TemplateDialog& d, int schalter, int anzahl) {
        EXPECT_FALSE(d.isChecked(schalter)) << "the next opening shows undo off";
        EXPECT_FALSE(d.isEnabled(anzahl));
        d.click(builderfeld(QStringLiteral("&Abbruch")));
    });
    EXPECT_FALSE(rueckgaengig->binaktiv());
    // The switch is no change of the document.
    EXPECT_TRUE(datengesichert);
}

// Confirming undo on as it is, or leaving the dialog without OK, keeps every
// step to undo and every step to redo.
TEST_F(RueckZweitDialog, OkWithoutAChangeAbbruchAndEscapeKeepEveryStep)
{
    struct Fall {
        const char* name;
        std::function<void(TemplateDialog&, int)> handeln;
    };
    const Fall faelle[] = {
        {"OK, still on", [](TemplateDialog& d, int) { d.click(builderfeld(QStringLiteral("&OK"))); }},
        {"Abbruch after clearing the switch",
         [](TemplateDialog& d, int schalter) {
             d.click(schalter);
             d.click(builderfeld(QStringLiteral("&Abbruch")));
         }},
        {"Escape after clearing the switch",
         [](TemplateDialog& d, int schalter) {
             d.click(schalter);
             d.pressEscape();
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray vorher = dokumentstand();
        blatthoehesetzen(500);
        const QByteArray a = dokumentstand();
        blatthoehesetzen(600);
        const QByteArray b = dokumentstand();
        hclientfenster->sendCommand(kRueckgaengig);
        ASSERT_EQ(dokumentstand(), a);

        undodialog([&f](TemplateDialog& d, int schalter, int) { f.handeln(d, schalter); });
        EXPECT_TRUE(rueckgaengig->binaktiv());
        EXPECT_EQ(dokumentstand(), a) << "the dialog changes the document";

        hclientfenster->sendCommand(kRueckgaengig);
        EXPECT_EQ(dokumentstand(), vorher) << "the step before lost";
        hclientfenster->sendCommand(kWiederholen);
        EXPECT_EQ(dokumentstand(), a);
        hclientfenster->sendCommand(kWiederholen);
        EXPECT_EQ(dokumentstand(), b) << "the step to redo lost";
    }
}

// Off, undo and redo do nothing, whatever was undone before; edits made
// while off are not kept, and switched on again there is nothing to redo.
TEST_F(RueckZweitDialog, SwitchedOffNeitherUndoNorRedoActAndTheRedoStepsAreGone)
{
    blatthoehesetzen(500);
    blatthoehesetzen(600);
    hclientfenster->sendCommand(kRueckgaengig);
    const QByteArray a = dokumentstand();
    ASSERT_DOUBLE_EQ(blatthoehe, 500.0);

    undoschalten(false);
    for (int befehl : {kWiederholen, kRueckgaengig}) {
        SCOPED_TRACE(befehl);
        hclientfenster->sendCommand(befehl);
        EXPECT_EQ(dokumentstand(), a);
    }
    blatthoehesetzen(700);
    const QByteArray aus = dokumentstand();
    hclientfenster->sendCommand(kRueckgaengig);
    EXPECT_EQ(dokumentstand(), aus) << "an edit made while undo was off was undone";

    undoschalten(true);
    hclientfenster->sendCommand(kWiederholen);
    EXPECT_EQ(dokumentstand(), aus) << "a redo step from before switching off came back";
    EXPECT_DOUBLE_EQ(blatthoehe, 700.0);
    hclientfenster->sendCommand(kRueckgaengig);
    EXPECT_EQ(dokumentstand(), aus);
}

TEST_F(RueckZweitDialog, TheSwitchSetInTheDialogIsTheOneTheNextStartBeginsWith)
{
    for (bool an : {false, true}) {
        SCOPED_TRACE(an);
        undoschalten(an);
        // Autosave the other way round: on with 3 minutes, then off.
        autosaveschalten(!an, an ? QString() : QStringLiteral("3"));
        programmende();
        {
            tmyregistry zahlen(kProgrammname, QString());
            double wert = -1;
            ASSERT_TRUE(zahlen.getwert(1, wert));
            EXPECT_EQ(wert, an ? 1.0 : 0.0);
            ASSERT_TRUE(zahlen.getwert(3, wert));
            EXPECT_EQ(wert, an ? 6.0 : 5.0) << "autosave switch";
            ASSERT_TRUE(zahlen.getwert(4, wert));
            EXPECT_EQ(wert, 180.0) << "autosave interval";
        }
        programmabbauen();
        programmstarten({datei});
        ASSERT_TRUE(rueckgaengig);
        ASSERT_FALSE(keindokument);
        EXPECT_EQ(rueckgaengig->binaktiv(), an);
        EXPECT_EQ(autosaveaktiv, an ? NEIN : JA);
        EXPECT_EQ(autosaveminuten(), QStringLiteral(" 3"));
        bool gezeigt = !an;
        undodialog([&gezeigt](TemplateDialog& d, int schalter, int) {
            gezeigt = d.isChecked(schalter);
            d.pressEscape();
        });
        EXPECT_EQ(gezeigt, an);
        // The user's edit: undone only when undo is on.
        const QByteArray vorher = dokumentstand();
        blatthoehesetzen(555);
        const QByteArray nachher = dokumentstand();
        hclientfenster->sendCommand(kRueckgaengig);
        EXPECT_EQ(dokumentstand(), an ? vorher : nachher);
        // Saved, so that the next end asks nothing.
        hclientfenster->sendCommand(kSpeichern);
        ASSERT_TRUE(datengesichert);
    }
}

// The steps across saving, loading, appending and autosave -----------------------------

using RueckZweitVerlauf = RueckZweit;

// A save or a load empties the steps to redo as well as those to undo: a
// redo must not bring the edit undone before back into the saved or the
// newly loaded document.
TEST_F(RueckZweitVerlauf, SavingOrLoadingLeavesNothingToRedo)
{
    struct Fall {
        const char* name;
        std::function<void()> befehl;
        bool gesichert;
    };
    const QString neu = ordner + QStringLiteral("neu.kzq");
    const Fall faelle[] = {
        {"Speichern", [] { hclientfenster->sendCommand(kSpeichern); }, true},
        {"Speichern unter",
         [&neu] {
             antwort::dateiwaehlen(neu);
             hclientfenster->sendCommand(kSpeichernunter);
         },
         true},
        {"Laden",
         [this] {
             Protokoll p;
             antworten(&p, QStringLiteral("ja")); // the unsaved-data question, should it come
             antwort::dateiwaehlen(zweite);
             hclientfenster->sendCommand(kOeffnen);
             platform::clearResponders();
         },
         true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        blatthoehesetzen(500);
        blatthoehesetzen(600);
        hclientfenster->sendCommand(kRueckgaengig);
        ASSERT_DOUBLE_EQ(blatthoehe, 500.0);
        f.befehl();
        const QByteArray danach = dokumentstand();
        const QString name = dokumentname;
        ASSERT_EQ(datengesichert, f.gesichert);

        hclientfenster->sendCommand(kWiederholen);
        EXPECT_EQ(dokumentstand(), danach) << "redo brought back a step from before";
        EXPECT_NE(blatthoehe, 600.0);
        EXPECT_EQ(dokumentname, name);
        EXPECT_TRUE(datengesichert);
        hclientfenster->sendCommand(kRueckgaengig);
        EXPECT_EQ(dokumentstand(), danach);
    }
    EXPECT_EQ(dokumentname, zweite);
}

// A load or a save that does not happen (answered "Abbruch", a file dialog
// cancelled, a file that is no document) keeps the document and every step
// to undo and to redo.
TEST_F(RueckZweitVerlauf, ALoadOrSaveThatDoesNotHappenKeepsEveryStep)
{
    const QString kaputt = ordner + QStringLiteral("kaputt.kzq");
    schreibe(kaputt, QByteArray("Kein Dokument\r\n1\r\n2\r\n"));
    struct Fall {
        const char* name;
        std::function<void()> befehl;
    };
    const Fall faelle[] = {
        {"Laden, Abbruch",
         [] {
             Protokoll p;
             antworten(&p, QStringLiteral("Abbruch"));
             hclientfenster->sendCommand(kOeffnen);
             EXPECT_EQ(p.size(), 1u) << verlauf(p);
         }},
        {"Laden, file dialog cancelled",
         [] {
             antworten(nullptr, QStringLiteral("ja"));
             antwort::dateiwaehlen(QString());
             hclientfenster->sendCommand(kOeffnen);
         }},
        {"Laden, no document",
         [&kaputt] {
             Protokoll p;
             antworten(&p, QStringLiteral("ja"));
             antwort::dateiwaehlen(kaputt);
             antworten(&p, QString()); // the refusal
             antworten(&p, QString()); // and a second box, should one come
             hclientfenster->sendCommand(kOeffnen);
             platform::clearResponders();
             EXPECT_GE(p.size(), 2u) << "the refused file was not reported: " << verlauf(p);
         }},
        {"Hinzuladen, file dialog cancelled",
         [] {
             antworten(nullptr, QStringLiteral("ja"));
             antwort::dateiwaehlen(QString());
             hclientfenster->sendCommand(kHinzuladen);
             platform::clearResponders();
         }},
        {"Speichern unter, cancelled",
         [] {
             antwort::dateiwaehlen(QString());
             hclientfenster->sendCommand(kSpeichernunter);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QByteArray vorher = dokumentstand();
        blatthoehesetzen(blatthoehe + 100);
        const QByteArray a = dokumentstand();
        blatthoehesetzen(blatthoehe + 100);
        const QByteArray b = dokumentstand();
        hclientfenster->sendCommand(kRueckgaengig);
        ASSERT_EQ(dokumentstand(), a);

        f.befehl();
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        EXPECT_EQ(dokumentstand(), a) << "the document changed";
        EXPECT_EQ(dokumentname, datei);
        EXPECT_FALSE(datengesichert) << "the unsaved edit is taken as saved";

        hclientfenster->sendCommand(kRueckgaengig);
        EXPECT_EQ(dokumentstand(), vorher) << "the step to undo is lost";
        hclientfenster->sendCommand(kWiederholen);
        hclientfenster->sendCommand(kWiederholen);
        EXPECT_EQ(dokumentstand(), b) << "the step to redo is lost";
    }
    EXPECT_EQ(lies(datei), lies(kDemo)) << "the document's file was written";
}

// The working file of the snapshots gone (a cleaner of the temporary
// folder): an edit still shows nothing but its own dialog, and undo never
// reads a document that was not there.
TEST_F(RueckZweitVerlauf, AVanishedWorkingFileShowsNothingDuringAnEdit)
{
    const QByteArray vorher = dokumentstand();
    ASSERT_TRUE(QFile::remove(rueckgaengig->gettempname()));
    Protokoll p;
    platform::queueResponder([&p](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        const int box = builderfeld(QStringLiteral("selbstdefiniert [mm]:"));
        if (!d.isChecked(box))
            d.click(box);
        d.typeText(box + 1, QStringLiteral("500.00"));
        d.click(builderfeld(QStringLiteral("&OK")));
        return 0;
    });
    antworten(&p, QString()); // whatever else comes
    antworten(&p, QString());
    hclientfenster->sendCommand(318);
    EXPECT_EQ(platform::pendingResponders(), 2) << "shown during the edit: " << verlauf(p);
    platform::clearResponders();
    EXPECT_DOUBLE_EQ(blatthoehe, 500.0);
    const QByteArray a = dokumentstand();
    hclientfenster->sendCommand(kRueckgaengig);
    const QByteArray danach = dokumentstand();
    EXPECT_TRUE(danach == a || danach == vorher) << "undo read a document that was never there";
    EXPECT_EQ(dokumentname, datei);
}

// Appending keeps the steps taken before it: undo walks back through the
// append to the edits before it.
TEST_F(RueckZweitVerlauf, AnAppendKeepsTheEarlierStepsToUndo)
{
    const QByteArray vorher = dokumentstand();
    const int profile = anzbohrprofile;
    blatthoehesetzen(500);
    const QByteArray a = dokumentstand();
    blatthoehesetzen(600);
    const QByteArray b = dokumentstand();
    Protokoll p;
    antworten(&p, QStringLiteral("ja"));
    antwort::dateiwaehlen(zweite);
    hclientfenster->sendCommand(kHinzuladen);
    platform::clearResponders();
    ASSERT_EQ(anzbohrprofile, 2 * profile);
    const QByteArray angehaengt = dokumentstand();

    const std::pair<int, QByteArray> schritte[] = {
        {kRueckgaengig, b}, {kRueckgaengig, a}, {kRueckgaengig, vorher},
        {kWiederholen, a},  {kWiederholen, b},  {kWiederholen, angehaengt},
    };
    int n = 0;
    for (const auto& [befehl, stand] : schritte) {
        SCOPED_TRACE(++n);
        hclientfenster->sendCommand(befehl);
        EXPECT_EQ(dokumentstand(), stand);
        EXPECT_EQ(dokumentname, datei);
    }
}

TEST_F(RueckZweitVerlauf, UndoRedoAndAutosaveLeaveTheRecentFilesAlone)
{
    const auto liste = zuletzt();
    ASSERT_EQ(liste[0], datei) << "the loaded document heads the list";
    autosaveschalten(true, QStringLiteral("1"));
    blatthoehesetzen(500);
    blatthoehesetzen(600);
    hclientfenster->sendCommand(kRueckgaengig);
    hclientfenster->sendCommand(kRueckgaengig);
    hclientfenster->sendCommand(kWiederholen);
    ticks(61);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    EXPECT_EQ(zuletzt(), liste);
    EXPECT_EQ(dokumentname, datei);
    for (const QString& n : zuletzt())
        EXPECT_FALSE(!n.isEmpty() && (n == autosavedateiname || n == rueckgaengig->gettempname()))
            << n.toStdString();
}

TEST_F(RueckZweitVerlauf, NothingToUndoOrRedoChangesNothingAndPaintsNothing)
{
    for (int befehl : {kRueckgaengig, kWiederholen}) {
        SCOPED_TRACE(befehl);
        const QByteArray stand = dokumentstand();
        const int gemalt = platform::paintCount(*hclientfenster);
        hclientfenster->sendCommand(befehl);
        hclientfenster->paintPending();
        EXPECT_EQ(platform::paintCount(*hclientfenster), gemalt) << "the sheet was painted again";
        EXPECT_EQ(dokumentstand(), stand);
        EXPECT_TRUE(datengesichert) << "the loaded document is no longer taken as saved";
        EXPECT_EQ(dokumentname, datei);
    }
}

// An autosave is a quiet write: the steps to redo stay, and what it writes
// is the document as undo left it.
TEST_F(RueckZweitVerlauf, AnAutosaveWritesTheUndoneDocumentAndKeepsTheStepsToRedo)
{
    autosaveschalten(true, QStringLiteral("1"));
    const QByteArray vorher = dokumentstand();
    blatthoehesetzen(500);
    const QByteArray a = dokumentstand();
    hclientfenster->sendCommand(kRueckgaengig);
    ASSERT_EQ(dokumentstand(), vorher);
    QFile::remove(autosavedateiname);
    ticks(61);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    EXPECT_EQ(lies(autosavedateiname), vorher);
    hclientfenster->sendCommand(kWiederholen);
    EXPECT_EQ(dokumentstand(), a) << "the autosave emptied the steps to redo";
    EXPECT_FALSE(datengesichert);
}

// Reading a document starts the autosave's count again, as saving does.
TEST_F(RueckZweitVerlauf, LoadingADocumentStartsTheAutosaveCountAgain)
{
    autosaveschalten(true, QStringLiteral("5"));
    ASSERT_EQ(autosaveintervall, 300);
    ticks(200);
    ASSERT_TRUE(datengesichert);
    antwort::dateiwaehlen(zweite);
    hclientfenster->sendCommand(kOeffnen);
    ASSERT_EQ(dokumentname, zweite);
    const QByteArray geladen = dokumentstand();
    QFile::remove(autosavedateiname);
    ticks(300);
    EXPECT_FALSE(QFile::exists(autosavedateiname)) << "the seconds before the load were counted";
    ticks(1);
    ASSERT_TRUE(QFile::exists(autosavedateiname));
    EXPECT_EQ(lies(autosavedateiname), geladen);
}

// The autosave dialog ------------------------------------------------------------------

using RueckZweitAutosave = RueckZweit;

TEST_F(RueckZweitAutosave, LongIntervalsAreTakenAndShownWhole)
{
    struct Fall {
        const char* eingabe;
        int sekunden;
        const char* gezeigt;
    };
    for (const Fall f : {Fall{"99", 5940, "99"}, Fall{"120", 7200, "120"}, Fall{"1440", 86400, "1440"}}) {
        SCOPED_TRACE(f.eingabe);
        autosaveschalten(true, QLatin1String(f.eingabe));
        EXPECT_EQ(autosaveaktiv, JA);
        EXPECT_EQ(autosaveintervall, f.sekunden);
        EXPECT_EQ(autosaveminuten().trimmed(), QLatin1String(f.gezeigt));
    }
}

// When autosave cannot work, command 502 shows the error box alone: no
// dialog follows it, and the settings stay as they were.
TEST_F(RueckZweitAutosave, WhenAutosaveCannotWorkOnlyTheErrorBoxComes)
{
    autosaveschalten(true, QStringLiteral("2"));
    ASSERT_EQ(autosaveintervall, 120);
    autosavemoeglich = false;
    Protokoll p;
    antworten(&p, QString());
    antworten(&p, QString()); // a dialog after the box, should one come
    hclientfenster->sendCommand(kAutosaveDialog);
    EXPECT_EQ(platform::pendingResponders(), 1) << "something came after the box: " << verlauf(p);
    platform::clearResponders();
    ASSERT_GE(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Autosave geht nicht !"))) << verlauf(p);
    EXPECT_FALSE(p[0].enthaelt(kAutosaveBox)) << "the autosave dialog came in its place";
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(autosaveaktiv, JA);
    EXPECT_EQ(autosaveintervall, 120);
    autosavemoeglich = true;
}

} // namespace

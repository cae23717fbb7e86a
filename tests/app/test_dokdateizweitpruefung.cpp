// The document file from the user's side, a second look: level texts that
// are no numbers reported on "Speichern", a document that was never saved,
// "Speichern unter" over another document, recent-file entries that cannot
// be read, the unsaved-data question answered with "Abbruch", "Hinzuladen"
// and the recent-file list, an empty document's file, a data set of another
// program interpreted, and the cursor and window title after every load and
// save.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/application.h"
#include "platform/filedialog.h"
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

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace
{

// The macro and the rest are string literals that the compiler joins to one path in the source
// tree. That file is only a source: SetUp copies it, and the tests change and save the copy.
const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

/// The lines of a file without their CR LF.
QList<QByteArray> zeilen(const QByteArray& b)
{
    // "a\r\nb\r\n" splits into "a\r", "b\r" and an empty piece. The loop takes off each CR and the
    // empty piece goes at the end, which leaves "a" and "b". Only one empty piece is dropped, so a
    // blank line before the end still counts. Empty input gives an empty list.
    QList<QByteArray> z = b.split('\n');
    // The reference matters: with a copy, chop would leave the list unchanged.
    for (QByteArray& l : z)
        if (l.endsWith('\r'))
            l.chop(1);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

// Window titles and the name a file dialog proposes are compared with this, since both carry the
// file name without its folder.
QString ohneordner(const QString& pfad)
{
    return QFileInfo(pfad).fileName();
}

// Each test starts with a saved document: a private copy of the demo, opened as the program's
// start argument. Tests may therefore overwrite, damage or remove the file without touching the
// demo or each other.
class DokDateiZweit : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Set before the program starts, so that the configuration it finds belongs to this test
        // alone.
        platform::setConfigFolderForTests(platform::newTestFolder());
        ordner = platform::newTestFolder();
        datei = ordner + QStringLiteral("demo.kzq");
        ASSERT_TRUE(QFile::copy(kDemo, datei));
        // QFile::copy takes the permissions over too. From a read-only source tree the copy would
        // be read-only, and the tests that save to it would fail.
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        // Read before the program starts, so these are the bytes of the demo and not something the
        // program has written.
        original = lies(datei);
        programmstarten({datei});
        ASSERT_FALSE(keindokument);
        ASSERT_EQ(dokumentname, datei);
    }
    void TearDown() override
    {
        // A responder still waiting means that a dialog a test counted on never came. The check
        // has to stand before clearResponders, which would hide it.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        programmabbauen();
    }

    // Runs a command, answers its dialogs and returns the record of what was shown. Where a test
    // wants the file dialog cancelled, it passes an empty choice.
    static Protokoll befehl(int id, const QString& wahl = {})
    {
        return befehlbeantwortet(id, wahl, 8);
    }

    // The first shown dialog, file dialogs left out, with exactly this title and, unless the text
    // is empty, with that text in it. The result points into the record, so the record has to be
    // kept in a variable for as long as the pointer is used. Null means no such box, which many
    // tests expect.
    static const Gezeigt* box(const Protokoll& p, const QString& titel, const QString& text = {})
    {
        for (const Gezeigt& g : p)
            if (g.art != platform::ModalKind::FileDialog && g.titel == titel && (text.isEmpty() || g.enthaelt(text)))
                return &g;
        return nullptr;
    }

    // Counts file dialogs whether they were answered or cancelled, so 0 shows that a command went
    // straight to a known file.
    static int dateidialoge(const Protokoll& p)
    {
        return int(std::count_if(p.begin(), p.end(),
                                 [](const Gezeigt& g) { return g.art == platform::ModalKind::FileDialog; }));
    }

    /// The frame's title after the paint that follows a command.
    static QString titel()
    {
        // The returned bytes are dropped: the call is here for its effect and has to come before
        // the title is read.
        dokumentstand();
        return hhauptfenster->title();
    }

    // Ends with a separator, as file names are appended to it directly.
    QString ordner;
    QString datei;
    // Serves both as the reference for files that must stay untouched and as the material for
    // damaged or altered copies.
    QByteArray original;
};

// --- Level texts that are no numbers ---------------------------------------------------------

TEST_F(DokDateiZweit, LevelTextsThatAreNoNumbersAreReportedOnSaveAndTheFileHoldsZero)
{
    // The lists count from 1, and the cases below work on entry 1 of each.
    ASSERT_GT(anzbohrprofile, 0);
    ASSERT_GT(anzrammsondierungen, 0);
    struct Fall {
        const char* was;
        // A function and not a stored reference, because each case loads documents in between.
        // Every call looks the field up again and so reaches the object that is loaded at that
        // moment.
        std::function<QString&()> feld;
        QString falsch;
        QString meldung;
        // Chooses whose name the message has to contain: the profile's bez or the probing's bezz.
        bool profil;
        QString letzte;
    };
    const QString y = QStringLiteral("y auf 0.0 gesetzt!");
    const QString gw = QStringLiteral("GW auf 0.0 gesetzt!");
    // One text is wrong in each case, so that every message can be tied to its field. An empty
    // level counts as no number just as words do, and "etwa 12" shows that a number inside a text
    // is not picked out.
    const Fall faelle[] = {
        {"profile level empty", []() -> QString& { return bohrprofile[1]->hoehetext; }, QString(),
         QStringLiteral("Fehlerhafte y-Ordinate bei Bohrprofil"), true, y},
        {"profile level text", []() -> QString& { return bohrprofile[1]->hoehetext; }, QStringLiteral("etwa 12"),
         QStringLiteral("Fehlerhafte y-Ordinate bei Bohrprofil"), true, y},
        {"backfill level", []() -> QString& { return bohrprofile[1]->verfuellhoehetext; }, QStringLiteral("oben"),
         QStringLiteral("Fehlerhafte y-Ordinate bei Verfüllung Brunnen"), true, y},
        {"GW after drilling", []() -> QString& { return bohrprofile[1]->gwpnb_str; }, QStringLiteral("trocken"),
         QStringLiteral("Fehler bei GW (nach Bohrende) bei Bohrprofil"), true, gw},
        {"rest GW", []() -> QString& { return bohrprofile[1]->gwpruhe_str; }, QStringLiteral("k.A."),
         QStringLiteral("Fehler bei Ruhe-GW bei Bohrprofil"), true, gw},
        {"GW struck", []() -> QString& { return bohrprofile[1]->gwpang_str; }, QStringLiteral("x"),
         QStringLiteral("Fehler bei GW (angebohrt) bei Bohrprofil"), true, gw},
        {"artesian GW", []() -> QString& { return bohrprofile[1]->gwarte_str; }, QStringLiteral("hoch"),
         QStringLiteral("Fehler bei GW (artesisch) bei Bohrprofil"), true, gw},
        {"fallen GW", []() -> QString& { return bohrprofile[1]->gwgefal_str; }, QStringLiteral("tief"),
         QStringLiteral("Fehler bei GW (gefallen) bei Bohrprofil"), true, gw},
        {"confined GW", []() -> QString& { return bohrprofile[1]->gwgesp_str; }, QStringLiteral("?"),
         QStringLiteral("Fehler bei GW (gespannt) bei Bohrprofil"), true, gw},
        {"probing level", []() -> QString& { return rammsondierungen[1]->hoehetext; }, QStringLiteral("NN"),
         QStringLiteral("Fehlerhafte y-Ordinate bei Rammsondierung"), false, y},
    };
    int nr = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Starts from the intact file again, so that nothing of the case before is left in the
        // document.
        befehl(kOeffnen, datei);
        ASSERT_EQ(dokumentname, datei);
        f.feld() = f.falsch;
        const QString name = f.profil ? bohrprofile[1]->bez : rammsondierungen[1]->bezz;
        // A new target for each case, zahl0.kzq, zahl1.kzq and so on, so no case can read the file
        // of another.
        const QString ziel = ordner + QStringLiteral("zahl%1.kzq").arg(nr++);

        const Protokoll p = befehl(kSpeichernunter, ziel);
        const Gezeigt* b = box(p, QStringLiteral("Fehler"), f.meldung);
        ASSERT_NE(b, nullptr) << verlauf(p);
        // Exactly one error box: the altered field is reported once and the other levels are not.
        EXPECT_EQ(std::count_if(p.begin(), p.end(), [](const Gezeigt& g) { return g.titel == QStringLiteral("Fehler"); }),
                  1)
            << verlauf(p);
        EXPECT_TRUE(b->enthaelt(name)) << b->alles();
        EXPECT_TRUE(b->enthaelt(f.letzte)) << b->alles();
        // The only button is "weiter": the message informs and offers no way to stop the save.
        EXPECT_EQ(b->knoepfe, QStringList{QStringLiteral("weiter")}) << b->alles();
        EXPECT_EQ(box(p, QStringLiteral("Fehler"), QStringLiteral("Fehler beim Schreiben")), nullptr);
        EXPECT_EQ(dokumentname, ziel);
        EXPECT_TRUE(allesgesichert());
        EXPECT_EQ(f.feld(), f.falsch) << "the text the user typed stays as it was";

        // Opened again, the file holds a level of 0.0 and says nothing.
        befehl(kNeu);
        // The command before has emptied the document, so the level seen now can only come from
        // the file.
        const Protokoll po = befehl(kOeffnen, ziel);
        EXPECT_EQ(box(po, QStringLiteral("Fehler")), nullptr) << verlauf(po);
        EXPECT_EQ(f.feld().trimmed(), QStringLiteral("0.0"));
        // The 0.0 read from the file is a valid number, so saving it again must not bring the
        // message back.
        const Protokoll pz = befehl(kSpeichern);
        EXPECT_EQ(box(pz, QStringLiteral("Fehler")), nullptr) << verlauf(pz);
    }
}

// --- Saving -----------------------------------------------------------------------------------

TEST_F(DokDateiZweit, SavingADocumentWhoseFileHasGoneAsksForANameAndACancelLeavesItUnsaved)
{
    // The document's file was removed behind the program's back.
    ASSERT_TRUE(QFile::remove(datei));
    // Makes the document unsaved, so that the checks after the cancel can tell whether the edit is
    // still marked as such.
    blatthoehesetzen(500);
    ASSERT_FALSE(allesgesichert());
    const QString oben = dateiliste[0];

    platform::FileDialogRequest gesehen;
    // A responder of its own, because the request itself is looked at. It is copied, as the checks
    // run after the command has returned. The responder fills in no file, which is the cancel.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        if (r.kind == platform::ModalKind::FileDialog)
            gesehen = *static_cast<platform::FileDialogRequest*>(r.object);
        return 0;
    });
    hclientfenster->sendCommand(kSpeichern);
    EXPECT_EQ(gesehen.mode, platform::FileDialogMode::Save);
    bool kzq = false;
    // One filter with the pattern is enough, at any place in the list and in either case, so
    // "*.KZQ" would do as well.
    for (const platform::FileFilter& f : gesehen.filters)
        kzq = kzq || f.patterns.contains(QStringLiteral("*.kzq"), Qt::CaseInsensitive);
    EXPECT_TRUE(kzq) << "the save dialog offers document files";
    EXPECT_FALSE(QFileInfo::exists(datei));
    // The document's file was the only one in the folder and has been removed. Hidden files are
    // listed too, so a temporary file left behind would be noticed.
    EXPECT_TRUE(QDir(ordner).entryList(QDir::Files | QDir::Hidden).isEmpty()) << "nothing was written";
    EXPECT_EQ(dokumentname, datei);
    EXPECT_FALSE(allesgesichert());
    EXPECT_EQ(dateiliste[0], oben);
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);

    // Given a name, the same command saves there and the document takes it.
    const QString ziel = ordner + QStringLiteral("erstes.kzq");
    // Taken before the save, as the bytes that the new file must hold.
    const QByteArray stand = dokumentstand();
    const Protokoll p = befehl(kSpeichern, ziel);
    EXPECT_EQ(dateidialoge(p), 1) << verlauf(p);
    EXPECT_TRUE(gleich(lies(ziel), stand));
    EXPECT_EQ(dokumentname, ziel);
    EXPECT_EQ(dateiliste[0], ziel);
    EXPECT_TRUE(allesgesichert());
    EXPECT_EQ(titel(), ohneordner(ziel));
}

TEST_F(DokDateiZweit, SaveAsOverAnotherDocumentReplacesItAndTheOldFileStays)
{
    const QString andere = ordner + QStringLiteral("andere.kzq");
    // The old content is no complete document, so a remainder of it in the saved file would break
    // the comparison below.
    schreibe(andere, "QUOR-Dtszv 51\r\nanderer Inhalt\r\n");
    // The edit makes the document differ from its former file. Without it, a save that wrote to
    // both files would go unnoticed.
    blatthoehesetzen(612);
    const QByteArray stand = dokumentstand();
    const Protokoll p = befehl(kSpeichernunter, andere);
    EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
    EXPECT_TRUE(gleich(lies(andere), stand));
    EXPECT_TRUE(gleich(lies(datei), original)) << "the document's former file is not touched";
    EXPECT_EQ(dokumentname, andere);
    EXPECT_EQ(dateiliste[0], andere);
    EXPECT_TRUE(allesgesichert());
    EXPECT_EQ(titel(), ohneordner(andere));
    // entryList sorts by name by default, so "andere.kzq" comes first. A backup or temporary file,
    // hidden or not, would make the list longer.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files | QDir::Hidden),
              (QStringList{QStringLiteral("andere.kzq"), QStringLiteral("demo.kzq")}));
}

// With the profile count in line i, the probing count stands in i + 1, the two edge switches in i
// + 2 and i + 3, and the -1 in i + 4. A side-text block would push the -1 further down.
TEST_F(DokDateiZweit, AnEmptyDocumentsFileHasZeroCountsAndNoSideTextsAfterTheEdgeSwitches)
{
    befehl(kNeu);
    const QByteArray leer = dokumentstand();
    const QString ziel = ordner + QStringLiteral("leer.kzq");
    befehl(kSpeichernunter, ziel);
    ASSERT_TRUE(gleich(lies(ziel), leer));
    const QList<QByteArray> z = zeilen(lies(ziel));
    qsizetype profile = -1;
    // Starts after the identification line and stops at the first hit. The profile count has a
    // blank between the 0 and the tab and the probing count has none, so the search cannot take
    // one for the other.
    for (qsizetype i = 1; i < z.size() && profile < 0; ++i)
        if (z[i].startsWith("0 \t"))
            profile = i;
    ASSERT_GT(profile, 0) << "no profile count line \"0 <tab>...\"";
    // Guards the accesses up to profile + 4 that follow.
    ASSERT_LT(profile + 4, z.size());
    EXPECT_TRUE(z[profile + 1].startsWith("0\t")) << "the probing count follows at once: " << z[profile + 1].toStdString();
    // Either value is accepted: the test fixes where the switches stand, not how they are set.
    for (const int i : {2, 3})
        EXPECT_TRUE(z[profile + i] == "5" || z[profile + i] == "6") << z[profile + i].toStdString();
    EXPECT_EQ(z[profile + 4], QByteArray("-1")) << "no side-text block before the -1";
    // And it opens as the same empty document.
    befehl(kOeffnen, datei);
    // The demo was loaded just before, so the zero counts below come from this file and are not
    // left over from the empty document.
    const Protokoll p = befehl(kOeffnen, ziel);
    EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
    EXPECT_EQ(anzbohrprofile, 0);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_TRUE(gleich(dokumentstand(), leer));
}

// --- Loading ----------------------------------------------------------------------------------

TEST_F(DokDateiZweit, RecentFileEntriesThatCannotBeReadKeepTheOpenDocumentAndItsName)
{
    const QList<QByteArray> z = zeilen(original);
    // Only the first line is exchanged and the rest of the demo is kept, so a refusal can only be
    // due to the identification line.
    QByteArray falschekennung = "QUOR-Dtszv 77\r\n";
    for (qsizetype i = 1; i < z.size(); ++i)
        falschekennung += z[i] + "\r\n";
    const struct {
        const char* was;
        bool anlegen;
        QByteArray daten;
        // Left empty, it accepts any box titled "Fehler": the cut file is not tied to one wording.
        QString meldung;
    } faelle[] = {
        {"file gone", false, {}, QStringLiteral("existiert nicht!")},
        {"wrong identification line", true, falschekennung, QStringLiteral("Datei nicht vom geeigneten Typ !")},
        {"cut in half", true, original.left(original.size() / 2), QString()},
    };
    int nr = 0;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString fremd = ordner + QStringLiteral("zuletzt%1.kzq").arg(nr++);
        if (f.anlegen)
            schreibe(fremd, f.daten);
        // nr has already been raised above, so the heights are 701, 702 and 703. Each pass is a
        // real change, because the save at the end of the pass before has cleared the unsaved
        // state.
        blatthoehesetzen(700 + nr);
        const QByteArray vorher = dokumentstand();
        // The entry is put straight into the list, and command 116 opens the file named in slot 1.
        // It is set in each pass.
        dateiliste[1] = fremd;

        const Protokoll p = befehl(116);
        EXPECT_EQ(dateidialoge(p), 0) << verlauf(p);
        const Gezeigt* b = box(p, QStringLiteral("Fehler"), f.meldung);
        ASSERT_NE(b, nullptr) << verlauf(p);
        if (!f.anlegen)
            EXPECT_TRUE(b->enthaelt(fremd)) << b->alles();
        EXPECT_EQ(dokumentname, datei);
        EXPECT_TRUE(gleich(dokumentstand(), vorher));
        EXPECT_FALSE(allesgesichert());
        EXPECT_EQ(titel(), ohneordner(datei));
        EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
        EXPECT_FALSE(dokumentwirdgelesen);
        // "Speichern" still goes to the document's own file, without a dialog.
        const Protokoll ps = befehl(kSpeichern);
        EXPECT_EQ(dateidialoge(ps), 0) << verlauf(ps);
        // The failed load must not have redirected the save: the document's own file now holds the
        // state from before the attempt.
        EXPECT_TRUE(gleich(lies(datei), vorher));
        if (f.anlegen)
            EXPECT_TRUE(gleich(lies(fremd), f.daten)) << "the refused file is not touched";
    }

    // A readable entry opens its file, which goes to the top of the list.
    const QString gut = ordner + QStringLiteral("gut.kzq");
    schreibe(gut, original);
    // Same slot and same command as in the failing cases, so the only difference is that the file
    // can be read.
    dateiliste[1] = gut;
    const Protokoll p = befehl(116);
    EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
    EXPECT_EQ(dokumentname, gut);
    EXPECT_EQ(dateiliste[0], gut);
    EXPECT_TRUE(allesgesichert());
    EXPECT_EQ(titel(), ohneordner(gut));
}

TEST_F(DokDateiZweit, AbbruchAtTheUnsavedDataQuestionShowsNoFileDialogAndKeepsTheEdit)
{
    // The state that the two undo steps at the end have to bring back.
    const QByteArray unbearbeitet = dokumentstand();
    for (const int id : {kOeffnen, kHinzuladen}) {
        SCOPED_TRACE(id);
        // Two different heights, 610 and then 620, make two edits. With the same value twice, the
        // second pass would change nothing, and the undo count at the end would not fit.
        blatthoehesetzen(id == kOeffnen ? 610 : 620);
        const QByteArray vorher = dokumentstand();
        Protokoll p;
        antworten(&p, QStringLiteral("Abbruch"));
        hclientfenster->sendCommand(id);
        platform::clearResponders();
        // One entry in the record is the question alone: a file dialog after it would have made
        // two.
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Aktuelle Profildaten noch nicht gesichert !"))) << p[0].alles();
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Wollen Sie dennoch eine neue Datei einlesen ?"))) << p[0].alles();
        EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("Abbruch")}));
        EXPECT_TRUE(gleich(dokumentstand(), vorher));
        EXPECT_EQ(dokumentname, datei);
        EXPECT_FALSE(allesgesichert());
        EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
    }
    // Both edits are still in the undo history.
    befehl(kRueckgaengig);
    befehl(kRueckgaengig);
    // Two edits and two undo steps: the first takes back 620, the second 610. If a cancelled
    // command had cleared the history or added to it, the bytes would differ here.
    EXPECT_TRUE(gleich(dokumentstand(), unbearbeitet));
}

TEST_F(DokDateiZweit, AppendingKeepsTheRecentFileListAndLeavesTheAppendedFileAlone)
{
    const QString zweite = ordner + QStringLiteral("zweite.kzq");
    // The same content as the open document, so after appending each count must be exactly twice
    // what it was.
    schreibe(zweite, original);
    const int profile = anzbohrprofile, sondierungen = anzrammsondierungen;
    ASSERT_EQ(dateiliste[0], datei);
    const QString liste1 = dateiliste[1];

    const Protokoll p = befehl(kHinzuladen, zweite);
    EXPECT_EQ(dateidialoge(p), 1) << verlauf(p);
    EXPECT_EQ(box(p, QStringLiteral("Fehler")), nullptr) << verlauf(p);
    EXPECT_EQ(anzbohrprofile, 2 * profile);
    EXPECT_EQ(anzrammsondierungen, 2 * sondierungen);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(dateiliste[0], datei) << "the appended file is not the document's file";
    EXPECT_EQ(dateiliste[1], liste1);
    EXPECT_EQ(titel(), ohneordner(datei));
    EXPECT_TRUE(gleich(lies(zweite), original));
    EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);

    // The next "Öffnen" (after the unsaved-data question, the appended
    // document being unsaved) proposes the document's file, not the appended one.
    Protokoll po;
    // Answers are queued in the order in which the dialogs come: first the question, then the file
    // dialog, which gets an empty choice and is cancelled. So po[0] is the question and po[1] the
    // file dialog with its proposed name.
    antworten(&po, QStringLiteral("ja"));
    dateiwahl(&po, QString());
    hclientfenster->sendCommand(kOeffnen);
    platform::clearResponders();
    ASSERT_EQ(po.size(), 2u) << verlauf(po);
    EXPECT_EQ(po[1].vorschlag, ohneordner(datei));
}

TEST_F(DokDateiZweit, AFileOfTheOldStrokeFontFormatIsReadCompletelyAndTheCursorComesBack)
{
    // Without this line in the demo, the replacement below would do nothing and the test would
    // load a file of the current format.
    ASSERT_TRUE(original.contains("\r\n1 STANDARD.STZ\r\n"));
    QByteArray alt = original;
    alt.replace("\r\n1 STANDARD.STZ\r\n", "\r\n1 .alt\r\n");
    const QString altdatei = ordner + QStringLiteral("alt.kzq");
    schreibe(altdatei, alt);
    const int profile = anzbohrprofile;

    for (const bool anhaengen : {false, true}) {
        SCOPED_TRACE(anhaengen ? "appended" : "opened");
        // Both passes start from the demo. Otherwise the second would append to the old file
        // opened in the first, and the name and count checks would not fit.
        befehl(kOeffnen, datei);
        const Protokoll p = befehl(anhaengen ? kHinzuladen : kOeffnen, altdatei);
        const Gezeigt* b = box(p, QStringLiteral("Hinweis"), QStringLiteral("Altes Dateiformat!"));
        ASSERT_NE(b, nullptr) << verlauf(p);
        EXPECT_TRUE(b->enthaelt(QStringLiteral("keine Gefahr"))) << b->alles();
        EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
        // Opening takes over the file's name and its place at the top of the list. Appending
        // leaves both with the document and doubles the profiles instead.
        EXPECT_EQ(dokumentname, anhaengen ? datei : altdatei);
        EXPECT_EQ(dateiliste[0], anhaengen ? datei : altdatei);
        EXPECT_EQ(anzbohrprofile, anhaengen ? 2 * profile : profile);
        EXPECT_EQ(titel(), ohneordner(dokumentname));
        EXPECT_FALSE(dokumentwirdgelesen);
    }
}

TEST_F(DokDateiZweit, TheCursorIsTheArrowAfterEveryLoadAndSave)
{
    const QString gut = ordner + QStringLiteral("gut.kzq");
    schreibe(gut, original);
    const QString schlecht = ordner + QStringLiteral("schlecht.kzq");
    schreibe(schlecht, original.left(original.size() / 3));
    // The steps share one program and run in this order, each on the document the one before has
    // left. Successful, cancelled and failing loads and saves are mixed, because each way out of a
    // command has to reset the cursor. The folder "fehlt" is never created, so that save has
    // nowhere to write.
    const struct {
        const char* was;
        int befehl;
        QString wahl;
    } schritte[] = {
        {"open", kOeffnen, gut},
        {"open cancelled", kOeffnen, QString()},
        {"open damaged", kOeffnen, schlecht},
        {"append", kHinzuladen, gut},
        {"append damaged", kHinzuladen, schlecht},
        {"save", kSpeichern, QString()},
        {"save as cancelled", kSpeichernunter, QString()},
        {"save as into a missing folder", kSpeichernunter, ordner + QStringLiteral("fehlt/x.kzq")},
        {"save as", kSpeichernunter, ordner + QStringLiteral("neu.kzq")},
    };
    for (const auto& s : schritte) {
        SCOPED_TRACE(s.was);
        befehl(s.befehl, s.wahl);
        EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
        EXPECT_FALSE(dokumentwirdgelesen);
        // Compared with the name as it is after the step, so the check holds whether the step
        // changed the document or kept it.
        EXPECT_EQ(titel(), ohneordner(dokumentname));
    }
}

// --- A data set of another program -------------------------------------------------------------

TEST_F(DokDateiZweit, ADataSetOfAnotherProgramInterpretedEmptiesTheSideTextsAndTheWordsBeforeTheLevels)
{
    // Profile 1 with a side text in both columns and words before three
    // groundwater levels.
    ASSERT_GT(anzbohrprofile, 0);
    // Good only until the next load. The checks after loading therefore take a new reference to
    // profile 1.
    rks& r = *bohrprofile[1];
    r.gwartedavor_str = QStringLiteral("ca.");
    r.gwgefaldavor_str = QStringLiteral("bis");
    r.gwgespdavor_str = QStringLiteral("ab");
    const QString mit = ordner + QStringLiteral("mit.kzq");
    befehl(kSpeichernunter, mit);
    QByteArray daten = lies(mit);
    ASSERT_TRUE(daten.startsWith("QUOR-Dtszv 51\r\n"));
    // Turns the first line into "SVQUOR-Dtszv 51", which makes the program treat the file as a
    // data set of another program. All the other bytes stay as this program wrote them.
    daten.prepend("SV");
    const QString fremd = ordner + QStringLiteral("fremd.kzq");
    schreibe(fremd, daten);
    // Must be above 0: with no side texts to begin with, the zero counts after interpreting would
    // prove nothing.
    const int txt1 = bohrprofile[1]->txtct1;
    ASSERT_GT(txt1, 0) << "the demo's first profile has side texts";

    for (const bool ankreuzen : {false, true}) {
        SCOPED_TRACE(ankreuzen ? "ticked" : "not ticked");
        befehl(kOeffnen, mit);
        Protokoll p;
        dateiwahl(&p, fremd);
        antworten(&p, QStringLiteral("OK"), [ankreuzen](platform::TemplateDialog& d) {
            const int kasten = steuerelement(d, QStringLiteral("Alle SEP-Daten interpretieren"));
            // ASSERT_NE leaves only this lambda, not the test. Without the box nothing is clicked.
            ASSERT_NE(kasten, 0);
            // A click toggles the box, and the box keeps its state from one load to the next. So
            // it is clicked only when it differs from what this pass wants.
            if (d.isChecked(kasten) != ankreuzen)
                d.click(kasten);
        });
        // A layer that cannot be interpreted asks whether to go on: "ja".
        for (int i = 0; i < 4; ++i)
            antworten(&p, QStringLiteral("ja"));
        hclientfenster->sendCommand(kOeffnen);
        // Four "ja" answers are queued, but how many are used depends on the layers. The rest must
        // go, or they would answer dialogs of the next pass.
        platform::clearResponders();
        // At least two, the file dialog and the one with the check box. Questions about layers may
        // follow.
        ASSERT_GE(p.size(), 2u) << verlauf(p);
        EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Alle SEP-Daten interpretieren"))) << verlauf(p);
        EXPECT_EQ(sepdateninterpretieren, ankreuzen ? JA : NEIN) << "the box's state is remembered";
        ASSERT_GT(anzbohrprofile, 0);
        const rks& n = *bohrprofile[1];
        if (ankreuzen) {
            // Interpreting empties the side texts of all profiles, so each is checked. The words
            // before the levels were set in profile 1 only and are checked there.
            for (int i = 1; i <= anzbohrprofile; ++i) {
                EXPECT_EQ(bohrprofile[i]->txtct1, 0) << "profile " << i;
                EXPECT_EQ(bohrprofile[i]->txtct2, 0) << "profile " << i;
            }
            EXPECT_TRUE(n.gwartedavor_str.isEmpty());
            EXPECT_TRUE(n.gwgefaldavor_str.isEmpty());
            EXPECT_TRUE(n.gwgespdavor_str.isEmpty());
        } else {
            // Without the tick, the values written to the file come back unchanged, which also
            // shows that the file did hold them when it is interpreted in the other pass.
            EXPECT_EQ(n.txtct1, txt1);
            EXPECT_EQ(n.gwartedavor_str, QStringLiteral("ca."));
            EXPECT_EQ(n.gwgefaldavor_str, QStringLiteral("bis"));
            EXPECT_EQ(n.gwgespdavor_str, QStringLiteral("ab"));
        }
        EXPECT_EQ(dokumentname, fremd);
        EXPECT_EQ(platform::currentCursor(), platform::Cursor::Arrow);
    }
}

} // namespace

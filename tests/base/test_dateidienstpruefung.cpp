// Checks of the file dialogs, the file routines and the abort dialogs as a
// user meets them: names with blanks, umlauts, several dots or no extension,
// folders where a file is wanted, cancelled dialogs, failed copies and
// deletes that must keep what was there, and the abort box's texts and
// button.
#include "base/abbruchdialog.h"
#include "base/dateidialoge.h"
#include "base/dateidienste.h"
#include "base/dateien.h"
#include "base/dateihaken.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "tests/support/verweise.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace
{

using platform::FileDialogRequest;

// What a dialog was asked to show, kept for checks after it has closed, and how often it came up.
struct Gesehen {
    FileDialogRequest anfrage;
    int aufrufe = 0;
};

// The user sees the dialog and chooses `dateien` (nothing: Cancel).
void waehle(Gesehen& g, const QStringList& dateien)
{
    // The answer runs later, inside the dialog call, so g is held by reference and must outlive
    // that call, while the list of files is copied. Answers are used in the order they were
    // queued, one for each box.
    platform::queueResponder([&g, dateien](platform::ModalRequest& m) {
        // The cast holds only for a file dialog. An answer queued here must not be met by a plain
        // message box.
        auto* r = static_cast<FileDialogRequest*>(m.object);
        // The copy is made before the selection is filled in, so it shows the request just as the
        // tested code built it.
        g.anfrage = *r;
        ++g.aufrufe;
        if (dateien.isEmpty())
            return 0;
        r->selectedFiles = dateien;
        return 1;
    });
}

// Replaces what the file held. As in any helper, ASSERT_TRUE ends only this function and not the
// test that called it.
void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << pfad.toStdString();
    f.write(inhalt);
}

// A file that cannot be opened gives a marker text, so it cannot be mistaken for an empty one.
QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<fehlt>");
    return f.readAll();
}

class DateidienstPruefungDialoge : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        // An answer left in the queue means that a dialog did not come up. It is then removed, or
        // it would answer the first dialog of the next test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a dialog that should have been shown was not";
        platform::clearResponders();
        hdateidialogfenster = nullptr;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// File dialogs

TEST_F(DateidienstPruefungDialoge, SaveProposesTheNamesFilePartAndItsLastExtension)
{
    const QString ordner = platform::newTestFolder();
    struct Fall {
        QString name;       // the name the caller hands over
        QString feld;       // file field at the start
        QString endung;     // extension added to a typed name
        QString getippt;    // what the user types
        QString ergebnis;   // the chosen file (in the folder of the pattern)
    };
    // The proposed extension is what follows the last dot of the file part: "bericht.v2.alt.kzq"
    // gives "kzq". The dot in the folder "geo.d" does not count, so "ohne" has none and a typed
    // name stays without one.
    const Fall faelle[] = {
        {"C:\\Berichte\\Bohrung 3 März.txt", "Bohrung 3 März.txt", "txt", "Übersicht", "Übersicht.txt"},
        {"/home/geo/bericht.v2.alt.kzq", "bericht.v2.alt.kzq", "kzq", "neu", "neu.kzq"},
        {"/home/geo.d/ohne", "ohne", "", "neu", "neu"},
        // a name typed with its own extension keeps it
        {"/home/geo/bericht.txt", "bericht.txt", "txt", "plan.csv", "plan.csv"},
        {"/home/geo/bericht.txt", "bericht.txt", "txt", "Grundwasser Süd.v3.txt", "Grundwasser Süd.v3.txt"},
    };
    for (const Fall& f : faelle) {
        // Pattern and name are set up anew in each round because an accepted dialog overwrites
        // both with the chosen file.
        QString muster = ordner + QStringLiteral("*.txt");
        QString name = f.name;
        Gesehen g;
        // Only the bare typed name is handed back. By the time the call returns it has the folder
        // of the pattern and, if it had no extension, the proposed one: "neu" becomes "neu.kzq" in
        // ordner, while "plan.csv" stays as typed.
        waehle(g, {f.getippt});
        ASSERT_TRUE(dateispeicherndialog(muster, name)) << f.name.toStdString();
        EXPECT_EQ(g.anfrage.directory, ordner) << "the save dialog starts in the pattern's folder with its delimiter";
        EXPECT_EQ(g.anfrage.fileText, f.feld) << f.name.toStdString();
        EXPECT_EQ(g.anfrage.defaultSuffix, f.endung) << f.name.toStdString();
        EXPECT_EQ(name, QDir::cleanPath(ordner + f.ergebnis)) << f.name.toStdString();
        EXPECT_EQ(muster, name);
    }
}

TEST_F(DateidienstPruefungDialoge, SaveAndOpenFilterFollowThePatternNotTheName)
{
    // Pattern with several dots and an upper-case extension, name of another kind.
    QString muster = QStringLiteral("C:\\Projekt.2024\\Lage.Plan.DRK");
    QString name = QStringLiteral("C:\\Projekt.2024\\alt.kzq");
    Gesehen g;
    waehle(g, {});
    EXPECT_FALSE(dateispeicherndialog(muster, name));
    // The filters are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(g.anfrage.filters.size(), 2u);
    // The filter comes from the last extension of the pattern, in small letters: "Lage.Plan.DRK"
    // gives "*.drk". The field and the added extension come from the name instead, so the two may
    // differ within one dialog.
    EXPECT_EQ(g.anfrage.filters[0].description, QStringLiteral("(*.drk)"));
    EXPECT_EQ(g.anfrage.filters[0].patterns, QStringLiteral("*.drk"));
    EXPECT_EQ(g.anfrage.filters[1].description, QStringLiteral("Alle Dateien (*.*)"));
    EXPECT_EQ(g.anfrage.filterIndex, 0);
    EXPECT_EQ(g.anfrage.directory, QStringLiteral("C:\\Projekt.2024\\"));
    EXPECT_EQ(g.anfrage.fileText, QStringLiteral("alt.kzq"));
    EXPECT_EQ(g.anfrage.defaultSuffix, QStringLiteral("kzq"));
    EXPECT_EQ(g.anfrage.mode, platform::FileDialogMode::Save);
    // cancelled: both strings as they were, no flag left set
    EXPECT_EQ(muster, QStringLiteral("C:\\Projekt.2024\\Lage.Plan.DRK"));
    EXPECT_EQ(name, QStringLiteral("C:\\Projekt.2024\\alt.kzq"));
    EXPECT_FALSE(standarddialogaktiv);
    EXPECT_FALSE(dateidialogaktiv);

    // Open from a drive without folder: start in the drive's root.
    muster = QStringLiteral("C:*.kzq");
    name.clear();
    waehle(g, {});
    EXPECT_FALSE(dateioeffnendialog(muster, name));
    EXPECT_EQ(g.anfrage.directory, QStringLiteral("C:\\"));
    EXPECT_EQ(g.anfrage.filters[0].patterns, QStringLiteral("*.kzq"));
    EXPECT_TRUE(name.isEmpty());
    EXPECT_EQ(muster, QStringLiteral("C:*.kzq"));
}

// The real dialog, driven as the user does: `schritte` types and presses
// OK while the dialog is up; the dialog is cancelled after it if still open.
TEST_F(DateidienstPruefungDialoge, MultiSelectionKeepsNamesWithBlanksUmlautsAndDots)
{
    const QString ordner = platform::newTestFolder();
    const QStringList namen = {QStringLiteral("Bohrung 1.kzq"), QStringLiteral("Süd.West.v2.kzq"),
                               QStringLiteral("ohne")};
    QStringList gewaehlt;
    for (const QString& n : namen) {
        schreibe(ordner + n, "x");
        // The chosen names are cleaned of doubled or needless path parts here, so that the list
        // can be compared as it comes back.
        gewaehlt << QDir::cleanPath(ordner + n);
    }
    QString muster = QStringLiteral("/home/geo/*.KZQ");
    QStringList liste;
    Gesehen g;
    waehle(g, gewaehlt);
    ASSERT_TRUE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(g.anfrage.filters[0].patterns, QStringLiteral("*.kzq"));
    EXPECT_EQ(liste, gewaehlt);
    // Only the folder part of the pattern changes, from /home/geo to that of the chosen files. The
    // wildcard keeps its capitals, although the filter shown was in small letters.
    EXPECT_EQ(muster, QDir::cleanPath(ordner) + QStringLiteral("/*.KZQ")) << "the old wildcard is kept as it was";

    // The next dialog starts there with the same filter.
    waehle(g, {});
    // Cancelling leaves the list of the previous choice as it was. The start folder now comes from
    // the pattern that the first dialog changed.
    EXPECT_FALSE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(g.anfrage.directory, QDir::cleanPath(ordner));
    EXPECT_EQ(g.anfrage.filters[0].patterns, QStringLiteral("*.kzq"));
    EXPECT_EQ(liste, gewaehlt);
}

TEST_F(DateidienstPruefungDialoge, OneShotTextsAreUsedByASaveDialogAndThenGone)
{
    QString muster = QStringLiteral("/x/*.kzq");
    QString name = QStringLiteral("/x/a.kzq");
    // The texts are set once and meant for the next dialog only. The empty middle one is passed on
    // as empty.
    setzedateidialogtexte(QStringLiteral("Exportieren nach"), QString(), QStringLiteral("Zurück"));
    Gesehen erster, zweiter, dritter;
    // Three answers for three dialogs in a row: save, open, save. The second shows that the texts
    // do not carry over to another kind of dialog, the third that they do not come back for the
    // same kind.
    waehle(erster, {});
    waehle(zweiter, {});
    waehle(dritter, {});
    dateispeicherndialog(muster, name);
    QStringList liste;
    dateienoeffnendialog(muster, liste);
    dateispeicherndialog(muster, name);
    EXPECT_EQ(erster.anfrage.caption, QStringLiteral("Exportieren nach"));
    EXPECT_TRUE(erster.anfrage.acceptText.isEmpty());
    EXPECT_EQ(erster.anfrage.rejectText, QStringLiteral("Zurück"));
    EXPECT_TRUE(zweiter.anfrage.caption.isEmpty());
    EXPECT_TRUE(zweiter.anfrage.rejectText.isEmpty());
    EXPECT_TRUE(dritter.anfrage.caption.isEmpty());
    EXPECT_TRUE(dritter.anfrage.rejectText.isEmpty());
}

// ---------------------------------------------------------------------------
// File routines

TEST(DateidienstPruefungDateien, ExistenceTestsTheNameAsGiven)
{
    const QString ordner = platform::newTestFolder();
    schreibe(ordner + QStringLiteral(" Lücke .txt"), "x");
    schreibe(ordner + QStringLiteral("bohr.v2.kzq"), "x");
    struct Fall {
        QString name;
        bool vorhanden;
    };
    // Each name is taken literally. Blanks at the edges are not trimmed, a missing extension is
    // not made up for, and a folder, a blank name or an empty one is no file.
    const Fall faelle[] = {
        {ordner + QStringLiteral(" Lücke .txt"), true},
        {ordner + QStringLiteral("Lücke.txt"), false},   // blanks are part of the name
        {ordner + QStringLiteral("bohr.v2.kzq"), true},
        {ordner + QStringLiteral("bohr.v2"), false},
        {ordner + QStringLiteral("bohr.v2.kzq/"), false}, // not a folder
        {ordner, false},
        {QStringLiteral("   "), false},
        {QString(), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(dateivorhanden(f.name), f.vorhanden) << '"' << f.name.toStdString() << '"';
}

TEST(DateidienstPruefungDateien, CopyThatCannotSucceedKeepsEveryFileAsItWas)
{
    const QString ordner = platform::newTestFolder();
    const QString quelle = ordner + QStringLiteral("Schicht ä.v1.kzq");
    schreibe(quelle, "Inhalt\r\n");

    // Copying a file onto itself must not empty it.
    const bool selbst = kopieredatei(quelle, quelle);
    EXPECT_EQ(lies(quelle), QByteArray("Inhalt\r\n")) << "copy onto itself (result " << selbst << ")";

    // The same file named through "." and "..".
    const QString umweg = ordner + QStringLiteral("./x/../Schicht ä.v1.kzq");
    kopieredatei(umweg, quelle);
    EXPECT_EQ(lies(quelle), QByteArray("Inhalt\r\n"));
    kopieredatei(quelle, umweg);
    EXPECT_EQ(lies(quelle), QByteArray("Inhalt\r\n"));

    // Into a missing folder, or onto a folder.
    EXPECT_FALSE(kopieredatei(quelle, ordner + QStringLiteral("fehlt/ziel.kzq")));
    // A failed copy must not leave the missing folder behind as a side effect.
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("fehlt")));
    QDir(ordner).mkpath(QStringLiteral("ordner.kzq"));
    EXPECT_FALSE(kopieredatei(quelle, ordner + QStringLiteral("ordner.kzq")));
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("ordner.kzq")).isDir());

    // Names with blanks and umlauts copy like any other; the copy replaces.
    const QString ziel = ordner + QStringLiteral("Übersicht Nord.kzq");
    // The old text is longer than the new one on purpose: a copy that did not cut the target off
    // would leave its tail behind.
    schreibe(ziel, "alt, viel länger als die Quelle\r\n");
    EXPECT_TRUE(kopieredatei(quelle, ziel));
    EXPECT_EQ(lies(ziel), QByteArray("Inhalt\r\n"));
    EXPECT_TRUE(loeschedatei(ziel));
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_FALSE(loeschedatei(ziel)) << "a second delete has nothing to delete";
}

TEST(DateidienstPruefungDateien, VeryLongNamesFailCleanlyAndAllowedOnesCanBeSaved)
{
    const QString ordner = platform::newTestFolder();
    // 200 umlauts are 400 bytes on the disk: more than a name may hold.
    const QString lang = ordner + QString(200, QChar(0x00E4)) + QStringLiteral(".txt");
    const QString quelle = ordner + QStringLiteral("q.txt");
    schreibe(quelle, "q\r\n");

    // With such a name the tests for existence and for a lock, the copy and the delete all just
    // answer false, the same as for a missing file.
    EXPECT_FALSE(dateivorhanden(lang));
    EXPECT_FALSE(kopieredatei(quelle, lang));
    EXPECT_FALSE(loeschedatei(lang));
    EXPECT_FALSE(dateiistgesperrt(lang));

    TextFileWriter w;
    // A failed open is to be seen in two ways: in the result and in the writer, which keeps the
    // error and its text.
    EXPECT_FALSE(oeffnetextschreiben(w, lang));
    EXPECT_TRUE(w.hasError());
    EXPECT_FALSE(w.errorString().isEmpty());
    QString fehler;
    EXPECT_FALSE(textdateischreiben(lang, [](TextFileWriter& d) { d.writeLine(QStringLiteral("x")); }, fehler));
    EXPECT_FALSE(fehler.isEmpty()) << "a failed save must say why";

    TextFileReader r;
    // The folder is given a value first, so that the failed open can be seen to clear it.
    letzterlesepfad = QStringLiteral("/vorher/");
    EXPECT_FALSE(oeffnetextlesen(r, lang, 1));
    EXPECT_TRUE(r.hasError());
    EXPECT_TRUE(letzterlesepfad.isEmpty());

    // A name of 250 ASCII characters is allowed by the file system (a file of
    // that name exists); saving over it must work like for any other name.
    const QString erlaubt = ordner + QString(246, QLatin1Char('n')) + QStringLiteral(".txt");
    schreibe(erlaubt, "alt\r\n");
    ASSERT_TRUE(dateivorhanden(erlaubt));
    QString grund;
    EXPECT_TRUE(textdateischreiben(
        erlaubt,
        [](TextFileWriter& d) {
            d.writeLine(QStringLiteral("Zeile 1"));
            d.writeLine(QStringLiteral("Zeile 2"));
        },
        grund))
        << grund.toStdString();
    EXPECT_TRUE(dateivorhanden(erlaubt));
    // The limit of 10 is higher than the number of lines, so the list shows that nothing but the
    // two new lines is in the file.
    EXPECT_EQ(zeilenlesen(erlaubt, 10), QStringList({QStringLiteral("Zeile 1"), QStringLiteral("Zeile 2")}));
    EXPECT_EQ(filePart(erlaubt).size(), 250);
    EXPECT_EQ(extensionPart(erlaubt), QStringLiteral(".txt"));
    EXPECT_TRUE(kopieredatei(erlaubt, quelle));
    // The lines were written without an end of their own; the writer adds CR LF to each. The copy
    // has also replaced the "q" from the start of the test.
    EXPECT_EQ(lies(quelle), QByteArray("Zeile 1\r\nZeile 2\r\n"));
}

TEST(DateidienstPruefungDateien, WritingOverAFolderOrIntoAMissingFolderFails)
{
    const QString ordner = platform::newTestFolder();
    QDir(ordner).mkpath(QStringLiteral("daten.txt"));
    // Two targets that can't be written: a name already used by a folder, and a file in a folder
    // that does not exist. Both ways of writing lines have to refuse them, and the one that takes
    // an error text has to fill it.
    for (const QString& name :
         {ordner + QStringLiteral("daten.txt"), ordner + QStringLiteral("fehlt/neu.txt")}) {
        QString fehler;
        EXPECT_FALSE(zeilenschreiben(name, {QStringLiteral("x")})) << name.toStdString();
        EXPECT_FALSE(textdateischreiben(name, [](TextFileWriter& d) { d.writeLine(QStringLiteral("x")); }, fehler));
        EXPECT_FALSE(fehler.isEmpty()) << name.toStdString();
    }
    EXPECT_TRUE(QFileInfo(ordner + QStringLiteral("daten.txt")).isDir());
    // Neither way of writing may create the missing folder on the side.
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("fehlt")));
}

// A save through a symbolic link used to put a new file in the link's place
// and leave the file it led to as it was. The link now stays and the file
// it leads to, through any chain of links, gets the new text.
TEST(DateidienstPruefungDateien, ASaveThroughALinkWritesTheFileItLeadsToAndKeepsTheLink)
{
    const QString ordner = platform::newTestFolder();
    const std::vector<Verweisfall> faelle = verweisfaelle(ordner, "alt\r\n");
    // Each case saves through f.name and then reads f.datei, the file the name leads to. The "ä"
    // is expected as the single byte E4, not as UTF-8.
    for (const Verweisfall& f : faelle) {
        QString fehler;
        EXPECT_TRUE(textdateischreiben(
            f.name, [](TextFileWriter& d) { d.writeLine(QStringLiteral("neu ä")); }, fehler))
            << f.art << ": " << fehler.toStdString();
        EXPECT_EQ(lies(f.datei), QByteArray("neu \xe4\r\n")) << f.art;
    }
    // Checked after all the saves, so that a save through one link that harmed another would be
    // noticed too.
    verweisebleiben(faelle, ordner);
    // Links in a circle lead to no file: the save fails, says why, and they stay.
    ASSERT_TRUE(QFile::link(QStringLiteral("kreis2.txt"), ordner + QStringLiteral("kreis1.txt")));
    ASSERT_TRUE(QFile::link(QStringLiteral("kreis1.txt"), ordner + QStringLiteral("kreis2.txt")));
    QString fehler;
    EXPECT_FALSE(textdateischreiben(
        ordner + QStringLiteral("kreis1.txt"), [](TextFileWriter& d) { d.writeLine(QStringLiteral("x")); },
        fehler));
    EXPECT_FALSE(fehler.isEmpty());
    // isSymLink looks at the link itself. A test for existence would follow the circle and find
    // nothing, whether the links were still there or not.
    for (const char* name : {"kreis1.txt", "kreis2.txt"})
        EXPECT_TRUE(QFileInfo(ordner + QLatin1String(name)).isSymLink()) << name;
}

TEST(DateidienstPruefungDateien, ReadingRemembersTheFolderOfRelativeAndDottedNames)
{
    const QString ordner = platform::newTestFolder();
    QDir(ordner).mkpath(QStringLiteral("Projekt 1.alt"));
    // Both the folder and the file have dots in their names, so cutting the path at the first or
    // last dot instead of at the last slash would give a wrong folder.
    const QString datei = ordner + QStringLiteral("Projekt 1.alt/Schicht.v2.kzq");
    schreibe(datei, "a\r\n");
    TextFileReader r;
    ASSERT_TRUE(oeffnetextlesen(r, datei, 1));
    // The remembered folder ends with its slash, so a file name can be added directly.
    EXPECT_EQ(letzterlesepfad, ordner + QStringLiteral("Projekt 1.alt/"));
    EXPECT_EQ(r.readLine(), QStringLiteral("a"));

    // A missing file with mode 0: no error passed on, folder forgotten, the
    // next read fails.
    TextFileReader fehlt;
    // With mode 0 the caller gets no word of the failure from this call, so the state is checked
    // instead: the reader is not open, and its first readLine returns false and sets the error.
    oeffnetextlesen(fehlt, ordner + QStringLiteral("Projekt 1.alt/fehlt.kzq"), 0);
    EXPECT_TRUE(letzterlesepfad.isEmpty());
    EXPECT_FALSE(fehlt.isOpen());
    QString zeile;
    EXPECT_FALSE(fehlt.readLine(zeile));
    EXPECT_TRUE(fehlt.hasError());

    // A folder is not a text file.
    TextFileReader ordnerlesen;
    // Linux lets a folder be opened for reading at a low level, so this refusal is a case of its
    // own beside the missing file.
    EXPECT_FALSE(oeffnetextlesen(ordnerlesen, ordner + QStringLiteral("Projekt 1.alt"), 1));
    EXPECT_TRUE(ordnerlesen.hasError());
}

TEST(DateidienstPruefungDateien, LongNamesOfRelativeAndDottedPaths)
{
    // The cleaned path has no slash at its end, which is why the parts added below begin with one.
    const QString ordner = QDir::cleanPath(platform::newTestFolder());
    QDir(ordner).mkpath(QStringLiteral("Daten Süd"));
    schreibe(ordner + QStringLiteral("/Daten Süd/Bohr.V2.kzq"), "x");

    // Other case of existing elements takes the stored spelling; the rest is kept.
    EXPECT_EQ(langerdateiname(ordner + QStringLiteral("/daten süd/bohr.v2.KZQ")),
              ordner + QStringLiteral("/Daten Süd/Bohr.V2.kzq"));
    EXPECT_EQ(langerdateiname(ordner + QStringLiteral("/DATEN SÜD/Neu Datei.kzq")),
              ordner + QStringLiteral("/Daten Süd/Neu Datei.kzq"));
    // A relative name is made absolute from the current folder.
    const QString relativ = QDir::current().relativeFilePath(ordner + QStringLiteral("/Daten Süd/Bohr.V2.kzq"));
    // Makes sure that the name really is relative; otherwise the next check would pass without
    // testing the step from the current folder.
    ASSERT_FALSE(QDir::isAbsolutePath(relativ));
    EXPECT_EQ(langerdateiname(relativ), ordner + QStringLiteral("/Daten Süd/Bohr.V2.kzq"));
}

TEST(DateidienstPruefungDateien, FreeNonameNameInFoldersWithDotsAndForNamesWithoutExtension)
{
    const QString ordner = platform::newTestFolder();
    QDir(ordner).mkpath(QStringLiteral("Projekt.2024"));
    const QString p = ordner + QStringLiteral("Projekt.2024/");
    schreibe(p + QStringLiteral("Noname0.kzq"), "x");
    schreibe(p + QStringLiteral("Noname0"), "x");
    schreibe(p + QStringLiteral("Noname1"), "x");
    // With .kzq only number 0 is taken, because Noname1 has no extension and is another name.
    // Without an extension 0 and 1 are both taken, so the answer is Noname2.
    EXPECT_EQ(freiernonamedateiname(p + QStringLiteral("Lage Plan.v3.kzq")), p + QStringLiteral("Noname1.kzq"));
    EXPECT_EQ(freiernonamedateiname(p + QStringLiteral("ohne")), p + QStringLiteral("Noname2"))
        << "the folder's dot is not the name's extension";
    // The extension keeps the capitals of the given name.
    EXPECT_EQ(freiernonamedateiname(QStringLiteral("C:\\Daten.x\\bericht.TXT")),
              QStringLiteral("C:\\Daten.x\\Noname0.TXT"));
}

// ---------------------------------------------------------------------------
// Abort dialogs

namespace
{

// Gives each test a main window, which the abort box disables while it is up, and records the
// questions asked together with their buttons.
class DateidienstPruefungAbbruch : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        fenster = std::make_unique<platform::FrameWindow>(QStringLiteral("Test"), &rahmen, &client);
        // The abort dialogs find the main window through this global pointer, so it must be set
        // before a box is started.
        hclientfenster = &fenster->client();
        dateidialogaktiv = false;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a question that should have been asked was not";
        platform::clearResponders();
        setTranslationServices({});
        // The pointer is cleared before the window goes, so nothing can reach a client that no
        // longer exists.
        hclientfenster = nullptr;
        fenster.reset();
    }
    // Queues the answer to the next question and must therefore come before the call that asks it.
    // The number counts the buttons from 1: 1 is "ja", 2 is "nein".
    void frage(int knopf)
    {
        platform::queueResponder([this, knopf](platform::ModalRequest& r) {
            fragen << r.title + QStringLiteral(": ") + r.text;
            knoepfe << r.buttons;
            return knopf;
        });
    }
    // Only four texts are translated and the rest come back as given, so a check can tell which
    // German text the code asked for. The plain and the "&" form of the button are separate
    // entries.
    static void englisch()
    {
        setTranslationServices({[](const QString& s) {
                                    if (s == QStringLiteral("Abbrechen"))
                                        return QStringLiteral("Cancel");
                                    if (s == QStringLiteral("Stopp"))
                                        return QStringLiteral("Stop");
                                    if (s == QStringLiteral("&abbrechen"))
                                        return QStringLiteral("&cancel");
                                    if (s == QStringLiteral("Berechnung wirklich abbrechen ?"))
                                        return QStringLiteral("Really stop the calculation ?");
                                    return s;
                                },
                                [] { return true; }, [] { return int(SpracheEnglisch); }});
    }

    // The window gets pointers to both handlers. They are declared before it and so, members being
    // destroyed in reverse order, outlive it.
    platform::FrameHandler rahmen;
    platform::ClientHandler client;
    std::unique_ptr<platform::FrameWindow> fenster;
    QStringList fragen;
    QStringList knoepfe;
};

} // namespace

TEST_F(DateidienstPruefungAbbruch, StandardTextsOfTheBoxAndItsQuestion)
{
    tabbruchdialog d(QStringLiteral("DXF-Import"), QString(), QString());
    EXPECT_EQ(d.fragetext, QStringLiteral("Berechnung wirklich abbrechen ?"));
    d.starten(2);
    ASSERT_TRUE(d.binaktiv());
    EXPECT_EQ(d.gethwnd()->dialog().text(kAbbruchKnopf), QStringLiteral("Abbrechen"));
    // The click alone asks nothing; it is only noted. The question comes when the running work
    // calls abbrechen, so the answer can still be queued between the two.
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(1);
    EXPECT_TRUE(d.abbrechen());
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen[0], QStringLiteral("Bestätigen: Berechnung wirklich abbrechen ?"));
    ASSERT_EQ(knoepfe.size(), 2);
    // The buttons carry padding or an access key mark. Both are taken off, so that only the words
    // and their order are compared.
    EXPECT_EQ(knoepfe[0].trimmed().remove(QLatin1Char('&')), QStringLiteral("ja"));
    EXPECT_EQ(knoepfe[1].trimmed().remove(QLatin1Char('&')), QStringLiteral("nein"));
    d.beenden();

    // An own question is asked as given; starten puts back the standard one.
    d.starten(2);
    // The own question has to be set after starten, because starten puts the standard one back, as
    // the third start below shows.
    d.setzefragetext(QStringLiteral("Import wirklich beenden ?"), 1);
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d.abbrechen());
    d.beenden();
    d.starten(2);
    EXPECT_EQ(d.fragetext, QStringLiteral("Berechnung wirklich abbrechen ?"));
    d.beenden();
    // Two clicks were made and two questions asked; the third start, without a click, adds none.
    ASSERT_EQ(fragen.size(), 2);
    EXPECT_EQ(fragen[1], QStringLiteral("Bestätigen: Import wirklich beenden ?"));
}

TEST_F(DateidienstPruefungAbbruch, TranslatedButtonAndQuestionUnlessTheTextIsKeptAsGiven)
{
    englisch();
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    d.starten(2);
    EXPECT_EQ(d.gethwnd()->dialog().text(kAbbruchKnopf), QStringLiteral("Cancel"));
    EXPECT_EQ(d.fragetext, QStringLiteral("Really stop the calculation ?"));
    // The last argument decides: with 0 the text is looked up in the translation and shown as
    // "Stop", with 1 it stays "Stopp" although a translation exists.
    d.setzeabbruchbuttontext(QStringLiteral("Stopp"), 0);
    EXPECT_EQ(d.gethwnd()->dialog().text(kAbbruchKnopf), QStringLiteral("Stop"));
    d.setzeabbruchbuttontext(QStringLiteral("Stopp"), 1);
    EXPECT_EQ(d.gethwnd()->dialog().text(kAbbruchKnopf), QStringLiteral("Stopp"));
    d.beenden();

    tabbruchdialog2 d2(QStringLiteral("Drucken"), QString(), QString());
    d2.starten();
    // This box asks for "&abbrechen", not for the "Abbrechen" of the other one. The "&cancel"
    // shows that the two use different texts.
    EXPECT_EQ(d2.gethwnd()->dialog().text(kAbbruchKnopf), QStringLiteral("&cancel"));
    d2.beenden();
}

TEST_F(DateidienstPruefungAbbruch, EscapeNeitherClosesTheBoxNorStopsTheRun)
{
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    d.starten(2);
    // No answer is queued here, since Escape is not to lead to a question. abbrechenohnedia is
    // asked first, so it sees the state before abbrechen could change it.
    d.gethwnd()->dialog().pressEscape();
    EXPECT_FALSE(d.abbrechenohnedia());
    EXPECT_FALSE(d.abbrechen());
    ASSERT_TRUE(d.binaktiv()) << "Escape took the box away: the run goes on and cannot be stopped";
    EXPECT_TRUE(d.gethwnd()->isVisible());
    // The main window stays locked while the box is up, and beenden has to free it again.
    EXPECT_FALSE(hclientfenster->isEnabled());

    // Each press is asked again; "nein" each time lets the run go on.
    for (int i = 0; i < 3; ++i) {
        d.gethwnd()->dialog().click(kAbbruchKnopf);
        frage(2);
        // "nein" also uses up the click. Without that, abbrechenohnedia would report a stop right
        // after it, and the run would end against the user's answer.
        EXPECT_FALSE(d.abbrechen()) << i;
        EXPECT_FALSE(d.abbrechenohnedia()) << i;
    }
    EXPECT_EQ(fragen.size(), 3);
    d.beenden();
    EXPECT_TRUE(hclientfenster->isEnabled());
}

TEST_F(DateidienstPruefungAbbruch, OneLineOnTheTwoLineBoxShrinksItAndLiftsTheButton)
{
    tabbruchdialog d(QStringLiteral("Import"), QString(), QString());
    d.starten(1);
    // A single line still gets the box made for two. Only because of that is there a spare line
    // for dialog_elemente_neusetzen to hide.
    ASSERT_EQ(d.maxanzahltextzeilen, 2);
    // Size and button position are taken before the call, because the checks are about the change:
    // the box gets 20 pixels lower in height, and the button moves up by the same 20.
    const platform::PixelRect vorher = d.gethwnd()->windowRect();
    const int knopfy = d.gethwnd()->dialog().rect(kAbbruchKnopf).y;
    d.dialog_elemente_neusetzen();
    EXPECT_FALSE(d.gethwnd()->isControlVisible(2));
    EXPECT_EQ(d.gethwnd()->windowRect().height, vorher.height - 20);
    EXPECT_EQ(d.gethwnd()->dialog().rect(kAbbruchKnopf).y, knopfy - 20);
    d.beenden();

    // Three lines: the three-line box has nothing to hide.
    d.starten(3);
    ASSERT_EQ(d.maxanzahltextzeilen, 3);
    const int hoehe = d.gethwnd()->windowRect().height;
    d.dialog_elemente_neusetzen();
    EXPECT_EQ(d.gethwnd()->windowRect().height, hoehe);
    EXPECT_TRUE(d.gethwnd()->isControlVisible(3));
    // Operations on a closed box do nothing.
    d.beenden();
    // After beenden there is no window behind the object. The setters must leave its stored title
    // at "Import", and the text of a line reads as empty.
    d.setzefenstertext(QStringLiteral("zu"), 1);
    d.setzetext(QStringLiteral("zu"), 1, 1);
    EXPECT_TRUE(d.holetext(1).isEmpty());
    EXPECT_EQ(d.fenstertext, QStringLiteral("Import"));
    d.setzeneuebreite(100);
    d.dialog_elemente_neusetzen();
    EXPECT_FALSE(d.binaktiv());
}

TEST_F(DateidienstPruefungAbbruch, SecondBoxKeepsLongLinesAndAsksItsOwnQuestion)
{
    const QString lang = QString(300, QLatin1Char('x'));
    tabbruchdialog2 d(QStringLiteral("Drucken"), lang, QStringLiteral("Grundwasser Süd.kzq"));
    d.starten();
    const QString eins = d.holetext(1);
    // How much of the 300 characters is shown is left open; it only has to be the beginning. Since
    // any text starts with an empty one, the next check is needed as well.
    EXPECT_TRUE(lang.startsWith(eins)) << "the line shows a part of what was given";
    EXPECT_FALSE(eins.isEmpty());
    EXPECT_EQ(d.holetext(2), QStringLiteral("Grundwasser Süd.kzq"));
    // Line numbers without a text, 0 among them, give an empty string and not an error.
    EXPECT_TRUE(d.holetext(3).isEmpty());
    EXPECT_TRUE(d.holetext(0).isEmpty());
    d.gethwnd()->dialog().click(kAbbruchKnopf);
    frage(2);
    EXPECT_FALSE(d.abbrechen());
    d.beenden();
    // Once closed, the box is no longer active and reports no stop, although its button was
    // pressed while it was up.
    EXPECT_FALSE(d.binaktiv());
    EXPECT_FALSE(d.abbrechenohnedia());
}

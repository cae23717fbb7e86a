// The program's file dialogs, answered by test responders.
#include "base/dateidialoge.h"
#include "base/dateihaken.h"
#include "base/globale.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace
{

using platform::FileDialogRequest;

// Queues a responder that records the request and the dialog flags seen
// while it runs, then chooses `files` (nothing: Cancel).
struct Answer {
    // Copy of the request taken before any choice is written into it, so its fields show what the
    // dialog function asked for.
    FileDialogRequest seen;
    bool dateiflag = false;
    bool standardflag = false;
};

// `a` is captured by reference and must outlive the dialog call that runs the responder; `files`
// and `filterIndex` are copied, so temporaries are fine there. Queue one answer for each dialog a
// test is going to open, before opening it.
void answer(Answer& a, const QStringList& files, int filterIndex = -1)
{
    platform::queueResponder([&a, files, filterIndex](platform::ModalRequest& m) {
        auto* r = static_cast<FileDialogRequest*>(m.object);
        // The copy has to come before the writes below. Otherwise `seen.filterIndex` would hold
        // the simulated user's entry instead of the preselected one.
        a.seen = *r;
        // The flags are sampled here because they are set only while the dialog runs; after the
        // call the tests expect them to be false again.
        a.dateiflag = dateidialogaktiv;
        a.standardflag = standarddialogaktiv;
        // Returning 0 means Cancel and leaves the request untouched; 1 means accepted.
        if (files.isEmpty())
            return 0;
        r->selectedFiles = files;
        // The request counts filter entries from 0. The default of -1 keeps whatever entry the
        // dialog function preselected.
        if (filterIndex >= 0)
            r->filterIndex = filterIndex;
        return 1;
    });
}

// The ASSERT needs a void function and leaves only this helper, so the calling test carries on
// after a failure. An existing file would be emptied.
void touch(const QString& path)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
}

TEST(FileDialogs, FirstFilterEntryFromThePatternsExtension)
{
    struct Fall {
        QString muster;
        QString beschreibung;
        QString filter;
    };
    // The filter is "*" plus the extension with its dot, filled up with "*" to four characters:
    // ".a" becomes ".a**", and no extension becomes "****", giving "*****" in all. The dot in
    // "/daten.v1/ohne" belongs to the folder and does not count.
    const Fall faelle[] = {
        {"C:\\Daten\\*.kzq", "(*.kzq)", "*.kzq"}, {"/home/geo/*.DRK", "(*.drk)", "*.drk"},
        {"C:\\x\\*.a", "(*.a**)", "*.a**"},       {"C:\\Daten\\*", "(*****)", "*****"},
        {"/daten.v1/ohne", "(*****)", "*****"},   {"*.Stz", "(*.stz)", "*.stz"},
        {"/a/*.ÄBC", "(*.Äbc)", "*.Äbc"}, // only A to Z are lowered
    };
    for (const Fall& f : faelle) {
        QString beschreibung, filter;
        setzedateifilter(f.muster, beschreibung, filter);
        EXPECT_EQ(beschreibung, f.beschreibung) << f.muster.toStdString();
        EXPECT_EQ(filter, f.filter) << f.muster.toStdString();
    }
    // The pattern's own entry comes first and the entry for all files second. The size is asserted
    // first because the indexing below would be invalid on a shorter list.
    const auto list = fileFilters(QStringLiteral("C:\\Daten\\*.kzq"));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].description, QStringLiteral("Alle Dateien (*.*)"));
    EXPECT_EQ(list[1].patterns, QStringLiteral("*.*"));
}

TEST(FileDialogs, StartFolders)
{
    struct Fall {
        QString muster;
        QString ohne;
        QString mit;
    };
    // The second argument decides whether the closing delimiter stays. Roots keep it in both
    // forms, since "C:" alone would mean the drive's current folder and "/" would become empty. A
    // bare pattern names no folder and gives an empty string.
    const Fall faelle[] = {
        {"C:\\Daten\\*.kzq", "C:\\Daten", "C:\\Daten\\"},
        {"C:*.kzq", "C:\\", "C:\\"},
        {"C:\\*.kzq", "C:\\", "C:\\"},
        {"/home/geo/*.kzq", "/home/geo", "/home/geo/"},
        {"/*.kzq", "/", "/"},
        {"*.kzq", "", ""},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(dialogStartFolder(f.muster, false), f.ohne) << f.muster.toStdString();
        EXPECT_EQ(dialogStartFolder(f.muster, true), f.mit) << f.muster.toStdString();
    }
}

TEST(FileDialogs, OpenStartsWherePatternAndNameSayAndReturnsTheChoiceInBoth)
{
    QString muster = QStringLiteral("C:\\Daten\\*.kzq");
    QString name = QStringLiteral("C:\\Daten\\alt.kzq");
    Answer a;
    answer(a, {QStringLiteral("/home/geo/neu.kzq")});
    ASSERT_TRUE(dateioeffnendialog(muster, name));
    EXPECT_EQ(a.seen.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(a.seen.directory, QStringLiteral("C:\\Daten"));
    // Open puts the whole path in the name field, whereas save shows only the file part.
    EXPECT_EQ(a.seen.fileText, QStringLiteral("C:\\Daten\\alt.kzq"));
    EXPECT_EQ(a.seen.filters[0].description, QStringLiteral("(*.kzq)"));
    EXPECT_EQ(a.seen.filterIndex, 0);
    EXPECT_TRUE(a.seen.centred);
    EXPECT_TRUE(a.seen.captionFollowsFolder);
    EXPECT_TRUE(a.dateiflag);
    EXPECT_TRUE(a.standardflag);
    EXPECT_FALSE(dateidialogaktiv);
    EXPECT_FALSE(standarddialogaktiv);
    // The chosen path also replaces the pattern, so folder and filter of the next dialog can be
    // derived from it.
    EXPECT_EQ(muster, QStringLiteral("/home/geo/neu.kzq"));
    EXPECT_EQ(name, QStringLiteral("/home/geo/neu.kzq"));

    // Cancel leaves both strings alone and clears the flags too.
    answer(a, {});
    EXPECT_FALSE(dateioeffnendialog(muster, name));
    EXPECT_EQ(muster, QStringLiteral("/home/geo/neu.kzq"));
    EXPECT_EQ(name, QStringLiteral("/home/geo/neu.kzq"));
    EXPECT_FALSE(dateidialogaktiv);
    EXPECT_FALSE(standarddialogaktiv);
}

TEST(FileDialogs, SaveAddsTheNamesExtensionToANameTypedWithoutOne)
{
    const QString folder = platform::newTestFolder();
    // Pattern and name point to different folders on purpose: the start folder must come from the
    // pattern, the field text and default suffix from the name.
    QString muster = folder + QStringLiteral("*.txt");
    QString name = QStringLiteral("C:\\Berichte\\bericht.txt");
    Answer a;
    answer(a, {QStringLiteral("neu")});
    ASSERT_TRUE(dateispeicherndialog(muster, name));
    EXPECT_EQ(a.seen.mode, platform::FileDialogMode::Save);
    EXPECT_EQ(a.seen.directory, folder);
    EXPECT_EQ(a.seen.fileText, QStringLiteral("bericht.txt"));
    EXPECT_EQ(a.seen.defaultSuffix, QStringLiteral("txt"));
    // Saving raises only the general flag; the open dialogs raise both.
    EXPECT_FALSE(a.dateiflag);
    EXPECT_TRUE(a.standardflag);
    EXPECT_FALSE(standarddialogaktiv);
    // The typed "neu" is resolved against the start folder and gets the suffix "txt". `cleanPath`
    // puts the expected path into the same normalized form as the result.
    EXPECT_EQ(name, QDir::cleanPath(folder + QStringLiteral("neu.txt")));
    EXPECT_EQ(muster, name);
}

TEST(FileDialogs, MultiSelectionGivesFullPathsAndMovesThePattern)
{
    struct Fall {
        QStringList chosen;
        QString muster;
    };
    const Fall faelle[] = {
        {{"/daten/a.kzq", "/daten/b.kzq"}, "/daten/*.kzq"},
        {{"/daten/a.kzq"}, "/daten/*.kzq"},
        {{"/a.kzq"}, "/*.kzq"},
    };
    for (const Fall& f : faelle) {
        QString muster = QStringLiteral("/home/geo/*.kzq");
        // The old entry shows that a choice replaces the list instead of adding to it.
        QStringList liste = {QStringLiteral("alt")};
        Answer a;
        answer(a, f.chosen);
        ASSERT_TRUE(dateienoeffnendialog(muster, liste));
        EXPECT_EQ(a.seen.mode, platform::FileDialogMode::OpenMultiple);
        EXPECT_EQ(a.seen.directory, QStringLiteral("/home/geo"));
        EXPECT_EQ(a.seen.fileText, QStringLiteral("/home/geo/*.kzq"));
        EXPECT_EQ(liste, f.chosen);
        EXPECT_EQ(muster, f.muster);
    }
    QString muster = QStringLiteral("/home/geo/*.kzq");
    QStringList liste = {QStringLiteral("alt")};
    Answer a;
    answer(a, {});
    EXPECT_FALSE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(liste, QStringList({"alt"}));
    EXPECT_EQ(muster, QStringLiteral("/home/geo/*.kzq"));
}

TEST(FileDialogs, OneShotTextsGoToTheNextCommonDialogOnly)
{
    QString muster = QStringLiteral("/x/*.kzq");
    QString name;
    // An empty text, here the one for the reject button, leaves that text unset in the request.
    setzedateidialogtexte(QStringLiteral("Dokument anhängen"), QStringLiteral("Anhängen"), QString());
    Answer first, second;
    answer(first, {});
    answer(second, {});
    // Both runs are cancelled, so this also shows that a cancelled dialog uses up the texts.
    dateioeffnendialog(muster, name);
    dateioeffnendialog(muster, name);
    EXPECT_EQ(first.seen.caption, QStringLiteral("Dokument anhängen"));
    EXPECT_EQ(first.seen.acceptText, QStringLiteral("Anhängen"));
    EXPECT_TRUE(first.seen.rejectText.isEmpty());
    EXPECT_TRUE(second.seen.caption.isEmpty());
    EXPECT_TRUE(second.seen.acceptText.isEmpty());
}

TEST(FileDialogs, OwnerIsTheOverrideWhenSet)
{
    QObject legend;
    hdateidialogfenster = &legend;
    QString muster = QStringLiteral("/x/*.kzq");
    QString name;
    Answer a;
    answer(a, {});
    dateispeicherndialog(muster, name);
    // The global must not keep pointing to the local `legend` once the test ends. The check below
    // only compares addresses.
    hdateidialogfenster = nullptr;
    EXPECT_EQ(a.seen.owner, &legend);
}

TEST(PictureDialog, FilterIndexFromExtensions)
{
    struct Fall {
        const char* name;
        bool pdf;
        bool dxf;
        int index;
    };
    // Indexes count from 1, the entry for all picture formats. Unknown extensions, missing ones
    // and formats switched off fall back to it: "plan.pdf" gives 18 with PDF on and 1 with PDF
    // off. Case is ignored, but spelling matters: "TIF" gives 4, "tiff" gives 1.
    const Fall faelle[] = {
        {"bild.ICB", false, false, 9},  {"scan.tiff", false, false, 1}, {"scan.TIF", false, false, 4},
        {"foto.jpeg", false, false, 2}, {"a.rgba", false, false, 16},   {"x.pcd", false, false, 17},
        {"plan.pdf", true, false, 18},  {"plan.pdf", false, false, 1},  {"plan.dxf", true, true, 19},
        {"plan.DWG", true, false, 1},   {"ohne", true, true, 1},        {"C:\\a.b\\bild", false, false, 1},
    };
    for (const Fall& f : faelle) {
        setPictureFormatSource([&f]() { return PictureFormats{f.pdf, f.dxf}; });
        // Starting from 7, which no row expects, proves that the fallback to 1 is really written.
        grafikfilterindex = 7;
        setzegrafikfilterindex(QString::fromLatin1(f.name));
        EXPECT_EQ(grafikfilterindex, f.index) << f.name;
    }
    // The source refers to an element of the local table, so it has to be removed before the test
    // returns.
    setPictureFormatSource({});
    grafikfilterindex = 1;
}

TEST(PictureDialog, TypeListFollowsTheFormatsSwitchedOn)
{
    struct Fall {
        bool pdf;
        bool dxf;
        size_t entries;
        const char* allEndsWith;
    };
    // Without extras there are 17 entries, the collective one included. PDF adds one, DXF and DWG
    // share another, and the collective entry's patterns grow at the end accordingly.
    const Fall faelle[] = {{false, false, 17, "*.sgi;*.pcd;"},
                           {true, false, 18, "*.pcd;*.pdf;"},
                           {true, true, 19, "*.pdf;*.dxf;*.dwg;"}};
    for (const Fall& f : faelle) {
        setPictureFormatSource([&f]() { return PictureFormats{f.pdf, f.dxf}; });
        const auto list = pictureFilters();
        ASSERT_EQ(list.size(), f.entries);
        EXPECT_EQ(list[0].description, QStringLiteral("Alle Grafikformate"));
        EXPECT_TRUE(list[0].patterns.endsWith(QLatin1String(f.allEndsWith)))
            << list[0].patterns.toStdString();
        // Description and patterns name the three extensions in different orders, so neither can
        // be built from the other.
        EXPECT_EQ(list[13].description, QStringLiteral("Portable Map (*.ppm;*.pbm;*.pgm)"));
        EXPECT_EQ(list[13].patterns, QStringLiteral("*.pbm;*.pgm;*.ppm"));
    }
    // The descriptions are fetched anew on each call, so switching the language takes effect at
    // once. The last format source still works here because the table it refers to lives until the
    // test ends.
    setTranslationServices({{}, [] { return true; }, {}});
    EXPECT_EQ(pictureFilters()[0].description, QStringLiteral("All images"));
    setTranslationServices({});
    setPictureFormatSource({});
}

TEST(PictureDialog, PreselectsAnExistingNameAndKeepsTheChosenEntry)
{
    const QString folder = platform::newTestFolder();
    touch(folder + QStringLiteral("foto.png"));
    QString pfad;
    QString name = folder + QStringLiteral("foto.png");
    grafikfilterindex = 15;
    Answer a;
    // The global index counts from 1 and the request from 0: the stored 15 is shown as 14, and the
    // chosen 2 is stored as 3.
    answer(a, {folder + QStringLiteral("plan.bmp")}, 2);
    ASSERT_TRUE(grafikdateioeffnendialog(pfad, name));
    EXPECT_EQ(a.seen.fileText, folder + QStringLiteral("foto.png"));
    EXPECT_EQ(a.seen.filterIndex, 14);
    EXPECT_TRUE(a.seen.caption.isEmpty());
    EXPECT_FALSE(a.seen.captionFollowsFolder);
    EXPECT_EQ(name, QDir::cleanPath(folder + QStringLiteral("plan.bmp")));
    EXPECT_EQ(pfad, name);
    EXPECT_EQ(grafikfilterindex, 3);

    // A name that does not exist is not preselected; an entry beyond the
    // list (PDF switched off meanwhile) falls back to the first.
    name = folder + QStringLiteral("weg.png");
    // Entry 18 would be position 17, but the list without PDF ends at position 16. The fallback
    // affects only the request; after Cancel the stored 18 remains.
    grafikfilterindex = 18;
    answer(a, {});
    EXPECT_FALSE(grafikdateioeffnendialog(pfad, name));
    EXPECT_TRUE(a.seen.fileText.isEmpty());
    EXPECT_EQ(a.seen.filterIndex, 0);
    EXPECT_EQ(name, folder + QStringLiteral("weg.png"));
    EXPECT_EQ(grafikfilterindex, 18);
    // The index is a global shared with other tests, so it goes back to the first entry.
    grafikfilterindex = 1;
}

} // namespace

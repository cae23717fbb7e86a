// The file dialogs once more as the user meets them: patterns without a
// wildcard extension or with only a drive, names typed relative to the
// folder the user moved to, extensions the user types himself, long
// multi-selections, the owner and one-shot texts of the picture dialog,
// and the document and settings each keeping their own folder and the
// recent-file list following what was really opened or saved.
#include "app/einstellungen.h"
#include "app/shell.h"
#include "base/dateidialoge.h"
#include "base/dateiliste.h"
#include "base/dateihaken.h"
#include "base/globale.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/programmtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using platform::FileDialogRequest;

/// What one dialog run showed, and the core flags seen while it ran.
struct Gesehen {
    FileDialogRequest anfrage;
    bool dateiflag = false;
    bool standardflag = false;
    int laeufe = 0;
};

/// The next file dialog is answered by `handeln`, which may move the shown
/// folder and choose files as the user does; it returns 1 for OK, 0 for
/// Abbruch.
void antworte(Gesehen& g, std::function<int(FileDialogRequest&)> handeln)
{
    platform::queueResponder([&g, handeln](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<FileDialogRequest*>(m.object);
        g.anfrage = *r;
        g.dateiflag = dateidialogaktiv;
        g.standardflag = standarddialogaktiv;
        ++g.laeufe;
        return handeln(*r);
    });
}

/// The next file dialog is answered with `dateien` (empty: Abbruch).
void antworte(Gesehen& g, const QStringList& dateien)
{
    antworte(g, [dateien](FileDialogRequest& r) {
        if (dateien.isEmpty())
            return 0;
        r.selectedFiles = dateien;
        return 1;
    });
}

void anlegen(const QString& pfad, const QByteArray& inhalt = {})
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class DateiZweitDialog : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        platform::clearResponders();
        setzedateidialogtexte(QString(), QString(), QString());
        hdateidialogfenster = nullptr;
        grafikfilterindex = 1;
        setPictureFormatSource({});
    }
};

// The multi-open moves its pattern to the folder of the chosen files and
// keeps the old wildcard's extension: none stays none, a pattern naming only
// a drive starts in that drive's root, and a path chosen on another system
// (with '\') gives its folder.
TEST_F(DateiZweitDialog, MultiOpenPatternsWithoutExtensionOrWithOnlyADrive)
{
    struct Fall {
        QString muster;
        QString ordner;
        QString filter;
        QStringList gewaehlt;
        QString neuesmuster;
    };
    const Fall faelle[] = {
        {"/home/geo/ohne", "/home/geo", "*****", {"/daten/a.txt"}, "/daten/*"},
        {"C:*.kzq", "C:\\", "*.kzq", {"/daten/a.kzq", "/daten/b.kzq"}, "/daten/*.kzq"},
        {"C:\\Daten\\Gutachten.kzq", "C:\\Daten", "*.kzq", {"/daten/x.kzq"}, "/daten/*.kzq"},
        {"/projekt.v2/*.alt.drk", "/projekt.v2", "*.drk", {"/a b/c.drk"}, "/a b/*.drk"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.muster.toStdString());
        QString muster = f.muster;
        QStringList liste = {QStringLiteral("vorher")};
        Gesehen g;
        antworte(g, f.gewaehlt);
        ASSERT_TRUE(dateienoeffnendialog(muster, liste));
        ASSERT_EQ(g.laeufe, 1);
        EXPECT_EQ(g.anfrage.directory, f.ordner);
        EXPECT_EQ(g.anfrage.fileText, f.muster);
        EXPECT_EQ(g.anfrage.filters[0].patterns, f.filter);
        EXPECT_TRUE(g.dateiflag);
        EXPECT_TRUE(g.standardflag);
        EXPECT_EQ(liste, f.gewaehlt);
        EXPECT_EQ(muster, f.neuesmuster);
        EXPECT_FALSE(dateidialogaktiv);
        EXPECT_FALSE(standarddialogaktiv);
    }
}

// More names than the old 10,000-character buffer could hold all arrive,
// in the order chosen.
TEST_F(DateiZweitDialog, MultiOpenOfManyLongNamesLosesNone)
{
    const QString ordner = platform::newTestFolder();
    QStringList dateien;
    int zeichen = 0;
    for (int i = 0; i < 120; ++i) {
        const QString d = ordner + QStringLiteral("Rammsondierung DPH %1 ").arg(i, 3, 10, QLatin1Char('0')) +
                          QString(60, QLatin1Char('x')) + QStringLiteral(".kzq");
        anlegen(d);
        dateien << d;
        zeichen += int(QFileInfo(d).fileName().size()) + 1;
    }
    ASSERT_GT(zeichen, 10000);
    QString muster = ordner + QStringLiteral("*.kzq");
    QStringList liste;
    Gesehen g;
    antworte(g, dateien);
    ASSERT_TRUE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(liste, dateien);
    EXPECT_EQ(muster, ordner + QStringLiteral("*.kzq"));
}

// The user moves to another folder in the dialog and types or clicks a
// bare name there: every dialog gives back the full path in that folder,
// and the next dialog of the kind starts there.
TEST_F(DateiZweitDialog, NamesChosenInTheFolderMovedToBecomeFullPaths)
{
    const QString start = platform::newTestFolder();
    const QString anderer = platform::newTestFolder() + QStringLiteral("Ablage Nord/");
    ASSERT_TRUE(QDir().mkpath(anderer));
    anlegen(anderer + QStringLiteral("B 1.kzq"));
    anlegen(anderer + QStringLiteral("B 2.kzq"));
    auto dort = [&anderer](QStringList namen) {
        return [anderer, namen](FileDialogRequest& r) {
            r.directory = anderer;
            r.selectedFiles = namen;
            return 1;
        };
    };

    QString muster = start + QStringLiteral("*.kzq");
    QString name = start + QStringLiteral("alt.kzq");
    Gesehen g;
    antworte(g, dort({QStringLiteral("B 1.kzq")}));
    ASSERT_TRUE(dateioeffnendialog(muster, name));
    EXPECT_EQ(name, anderer + QStringLiteral("B 1.kzq"));
    EXPECT_EQ(muster, name);

    muster = start + QStringLiteral("*.kzq");
    name = QStringLiteral("Bericht.kzq");
    antworte(g, dort({QStringLiteral("Bericht neu")}));
    ASSERT_TRUE(dateispeicherndialog(muster, name));
    EXPECT_EQ(name, anderer + QStringLiteral("Bericht neu.kzq"));

    muster = start + QStringLiteral("*.kzq");
    QStringList liste;
    antworte(g, dort({QStringLiteral("B 1.kzq"), QStringLiteral("B 2.kzq")}));
    ASSERT_TRUE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(liste, QStringList({anderer + QStringLiteral("B 1.kzq"), anderer + QStringLiteral("B 2.kzq")}));
    EXPECT_EQ(muster, anderer + QStringLiteral("*.kzq"));

    // The next multi-open starts in the folder moved to.
    antworte(g, QStringList());
    EXPECT_FALSE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(g.anfrage.directory, anderer.chopped(1));
}

// The save dialog adds the proposed name's extension only to a name typed
// without one; an extension the user typed is kept as typed, and a
// proposal without extension adds nothing.
TEST_F(DateiZweitDialog, SaveKeepsAnExtensionTheUserTyped)
{
    const QString ordner = platform::newTestFolder();
    struct Fall {
        QString name;
        QString getippt;
        QString ergebnis;
    };
    const Fall faelle[] = {
        {"bericht.txt", "neu.dat", "neu.dat"},
        {"bericht.txt", "neu.TXT", "neu.TXT"},
        {"bericht.txt", "neu.txt", "neu.txt"},
        {"ohne", "neu", "neu"},
        {"/a/Plan.v2.dxf", "Plan", "Plan.dxf"},
        {"C:\\Ablage\\Druck.drk", "Druck 3", "Druck 3.drk"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE((f.name + QStringLiteral(" / ") + f.getippt).toStdString());
        QString muster = ordner + QStringLiteral("*.txt");
        QString name = f.name;
        Gesehen g;
        antworte(g, {f.getippt});
        ASSERT_TRUE(dateispeicherndialog(muster, name));
        EXPECT_EQ(name, ordner + f.ergebnis);
        EXPECT_EQ(muster, name);
    }
}

// Every dialog goes to the owner set by a window that runs the dialogs
// itself; without one the client window owns them.
TEST_F(DateiZweitDialog, TheOverrideOwnsEveryKindOfDialog)
{
    QObject legende;
    const std::function<void()> dialoge[] = {
        [] {
            QString m = QStringLiteral("/x/*.kzq"), n;
            dateioeffnendialog(m, n);
        },
        [] {
            QString m = QStringLiteral("/x/*.kzq"), n;
            dateispeicherndialog(m, n);
        },
        [] {
            QString m = QStringLiteral("/x/*.kzq");
            QStringList l;
            dateienoeffnendialog(m, l);
        },
        [] {
            QString p, n;
            grafikdateioeffnendialog(p, n);
        },
    };
    int nr = 0;
    for (const auto& dialog : dialoge) {
        SCOPED_TRACE(++nr);
        Gesehen g;
        hdateidialogfenster = &legende;
        antworte(g, QStringList());
        dialog();
        EXPECT_EQ(g.anfrage.owner, &legende);
        hdateidialogfenster = nullptr;
        antworte(g, QStringList());
        dialog();
        EXPECT_EQ(g.anfrage.owner, platform::ownerOf(hclientfenster));
    }
}

// The picture dialog: Abbruch leaves both strings and the chosen type
// alone, and texts meant for it do not turn up on the file dialog after it.
TEST_F(DateiZweitDialog, PictureDialogCancelAndTheTextsMeantForIt)
{
    const QString ordner = platform::newTestFolder();
    anlegen(ordner + QStringLiteral("Lageplan.png"));
    QString pfad = QStringLiteral("/alt/pfad.bmp");
    QString name = ordner + QStringLiteral("Lageplan.png");
    grafikfilterindex = 15;
    setzedateidialogtexte(QStringLiteral("Grafik-Datei definieren"), QStringLiteral("&Zuordnen"), QString());
    Gesehen bild, danach;
    antworte(bild, [](FileDialogRequest& r) {
        r.filterIndex = 2; // the user looks at another type, then gives up
        return 0;
    });
    EXPECT_FALSE(grafikdateioeffnendialog(pfad, name));
    EXPECT_EQ(bild.anfrage.fileText, ordner + QStringLiteral("Lageplan.png"));
    EXPECT_EQ(bild.anfrage.filterIndex, 14);
    EXPECT_EQ(pfad, QStringLiteral("/alt/pfad.bmp"));
    EXPECT_EQ(name, ordner + QStringLiteral("Lageplan.png"));
    EXPECT_EQ(grafikfilterindex, 15);

    QString muster = QStringLiteral("/x/*.kzq");
    QString dokument;
    antworte(danach, QStringList());
    EXPECT_FALSE(dateioeffnendialog(muster, dokument));
    EXPECT_TRUE(danach.anfrage.caption.isEmpty()) << danach.anfrage.caption.toStdString();
    EXPECT_TRUE(danach.anfrage.acceptText.isEmpty());
}

// ---------------------------------------------------------------------------
// The document's and the settings' dialogs with the program running
// ---------------------------------------------------------------------------

class DateiZweitDokument : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        hclientfenster->sendCommand(kNeu);
        ASSERT_FALSE(keindokument);
        ordner = platform::newTestFolder();
    }
    QStringList liste() const
    {
        QStringList l;
        for (int i = 0; i < dateilistenlaenge; ++i)
            l << dateiliste[size_t(i)];
        return l;
    }
    void speichernunter(const QString& datei)
    {
        Gesehen g;
        antworte(g, {datei});
        hclientfenster->sendCommand(kSpeichernunter);
        ASSERT_EQ(g.laeufe, 1);
        ASSERT_TRUE(QFileInfo::exists(datei));
    }
    QString ordner;
};

// Only files really saved or opened go to the top of the recent list; an
// Abbruch or a file that is no document leaves list, name and document.
TEST_F(DateiZweitDokument, RecentListFollowsWhatTheDialogsReallyOpenedOrSaved)
{
    ASSERT_EQ(dateilistenlaenge, 9);
    const QString a = ordner + QStringLiteral("Baugrund A.kzq");
    const QString b = ordner + QStringLiteral("Baugrund B.kzq");
    speichernunter(a);
    speichernunter(b);
    EXPECT_EQ(liste().mid(0, 2), QStringList({b, a}));
    EXPECT_EQ(dokumentname, b);

    // Open A through the dialog: A on top, B below, nothing doubled.
    Gesehen g;
    antworte(g, {a});
    hclientfenster->sendCommand(kOeffnen);
    EXPECT_EQ(dokumentname, a);
    EXPECT_EQ(liste().mid(0, 3), QStringList({a, b, QString()}));

    // Abbruch in the open and the save-as dialogs.
    const QStringList vorher = liste();
    antworte(g, QStringList());
    hclientfenster->sendCommand(kOeffnen);
    antworte(g, QStringList());
    hclientfenster->sendCommand(kSpeichernunter);
    EXPECT_EQ(liste(), vorher);
    EXPECT_EQ(dokumentname, a);

    // A file that is not a document: the reader says so and nothing of the
    // list or the name changes.
    const QString fremd = ordner + QStringLiteral("Notizen.kzq");
    anlegen(fremd, "Einkaufsliste\r\nBrot\r\n");
    QStringList meldungen;
    antworte(g, {fremd});
    antwort::meldung(meldungen, 1);
    hclientfenster->sendCommand(kOeffnen);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Datei nicht vom geeigneten Typ !")))
        << meldungen[0].toStdString();
    EXPECT_EQ(liste(), vorher);
    EXPECT_EQ(dokumentname, a);
    EXPECT_EQ(lies(fremd), QByteArray("Einkaufsliste\r\nBrot\r\n"));
}

// Settings files and documents each start their dialogs where that kind of
// file was used last; saving settings does not move the document's folder,
// nor saving the document the settings' folder.
TEST_F(DateiZweitDokument, SettingsAndDocumentKeepTheirOwnFolders)
{
    const QString dokordner = ordner + QStringLiteral("Projekte/");
    const QString einstordner = ordner + QStringLiteral("Vorlagen Süd/");
    ASSERT_TRUE(QDir().mkpath(dokordner));
    ASSERT_TRUE(QDir().mkpath(einstordner));
    const QString dok = dokordner + QStringLiteral("Gutachten.kzq");
    speichernunter(dok);

    // Save settings: the dialog starts in the settings folder with the
    // settings file's name and extension, not in the document's folder.
    const QString einstAlt = einstellungsdateiname;
    Gesehen s1;
    antworte(s1, {einstordner + QStringLiteral("Büro")});
    einstellungenspeichern();
    ASSERT_EQ(s1.laeufe, 1);
    EXPECT_EQ(s1.anfrage.mode, platform::FileDialogMode::Save);
    EXPECT_EQ(s1.anfrage.fileText, QFileInfo(einstAlt).fileName());
    EXPECT_EQ(s1.anfrage.defaultSuffix, QStringLiteral("alg"));
    EXPECT_EQ(s1.anfrage.filters[0].patterns, QStringLiteral("*.alg"));
    EXPECT_NE(s1.anfrage.directory, dokordner);
    const QString einst = einstordner + QStringLiteral("Büro.alg");
    ASSERT_TRUE(lies(einst).startsWith("Einst QUOR 12\r\n"));
    EXPECT_EQ(einstellungsdateiname, einst);

    // The document's save-as still starts in its own folder.
    Gesehen d;
    antworte(d, QStringList());
    hclientfenster->sendCommand(kSpeichernunter);
    EXPECT_EQ(d.anfrage.directory, dokordner);
    EXPECT_EQ(d.anfrage.fileText, QStringLiteral("Gutachten.kzq"));
    EXPECT_EQ(dokumentname, dok);

    // Loading settings starts where they were saved; Abbruch keeps it all.
    Gesehen s2;
    antworte(s2, QStringList());
    EXPECT_FALSE(einstellungenladendialog());
    EXPECT_EQ(s2.anfrage.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(s2.anfrage.directory, einstordner.chopped(1));
    EXPECT_EQ(s2.anfrage.fileText, einst);
    EXPECT_EQ(einstellungsdateiname, einst);

    // And the document's open dialog is still in the document's folder.
    Gesehen d2;
    antworte(d2, QStringList());
    hclientfenster->sendCommand(kOeffnen);
    EXPECT_EQ(d2.anfrage.directory, dokordner.chopped(1));
    EXPECT_EQ(d2.anfrage.fileText, dok);
    EXPECT_EQ(liste().value(0), dok) << "settings files are no recent documents";
}

} // namespace

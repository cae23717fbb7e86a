// The file dialogs as callers and users meet them: names with blanks,
// umlauts and several dots, the folder and name each kind of file
// remembers, cancel leaving everything as it was, typed folders, and the
// document's own open and save commands going through them.
#include "app/shell.h"
#include "base/dateidialoge.h"
#include "base/globale.h"
#include "platform/filedialog.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/programmtest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <clocale>
#include <string>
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

/// The next file dialog is answered with `dateien` (empty: Abbruch).
void antworte(Gesehen& g, const QStringList& dateien)
{
    platform::queueResponder([&g, dateien](platform::ModalRequest& m) {
        EXPECT_EQ(m.kind, platform::ModalKind::FileDialog);
        auto* r = static_cast<FileDialogRequest*>(m.object);
        g.anfrage = *r;
        g.dateiflag = dateidialogaktiv;
        g.standardflag = standarddialogaktiv;
        ++g.laeufe;
        if (dateien.isEmpty())
            return 0;
        r->selectedFiles = dateien;
        return 1;
    });
}

void anlegen(const QString& pfad, const QByteArray& inhalt = {})
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

class DateiDialogPruefDialog : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        platform::clearResponders();
        setzedateidialogtexte(QString(), QString(), QString());
        hdateidialogfenster = nullptr;
    }
};

// Blanks, umlauts and dots in folders and names: the filter comes from the
// last dot after the last delimiter only, and the folder is cut at the last
// delimiter; a previously chosen path serves as the pattern as well.
TEST_F(DateiDialogPruefDialog, OpenSplitsNamesWithBlanksUmlautsAndDots)
{
    struct Fall {
        QString muster;
        QString name;
        QString ordner;
        QString beschreibung;
        QString filter;
    };
    const Fall faelle[] = {
        {"/home/geo/Projekt Nord v1.2/*.kzq", "/home/geo/Projekt Nord v1.2/Bohrung Nr. 3.alt.kzq",
         "/home/geo/Projekt Nord v1.2", "(*.kzq)", "*.kzq"},
        {"/daten/Müller Straße/Bericht.v2.KZQ", "/daten/Müller Straße/Bericht.v2.KZQ", "/daten/Müller Straße",
         "(*.kzq)", "*.kzq"},
        {"/daten/ordner.mit.punkt/*", "/daten/ordner.mit.punkt/x", "/daten/ordner.mit.punkt", "(*****)",
         "*****"},
        {"C:\\Daten\\Äcker 2.0\\*.drk", "C:\\Daten\\Äcker 2.0\\Druck.einstellung.drk", "C:\\Daten\\Äcker 2.0",
         "(*.drk)", "*.drk"},
        {"D:alt.b.a", "D:alt.b.a", "D:\\", "(*.a**)", "*.a**"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.muster.toStdString());
        QString muster = f.muster;
        QString name = f.name;
        Gesehen g;
        antworte(g, {});
        EXPECT_FALSE(dateioeffnendialog(muster, name));
        ASSERT_EQ(g.laeufe, 1);
        EXPECT_EQ(g.anfrage.mode, platform::FileDialogMode::Open);
        EXPECT_EQ(g.anfrage.directory, f.ordner);
        ASSERT_EQ(g.anfrage.filters.size(), 2u);
        EXPECT_EQ(g.anfrage.filters[0].description, f.beschreibung);
        EXPECT_EQ(g.anfrage.filters[0].patterns, f.filter);
        EXPECT_EQ(g.anfrage.filters[1].description, QStringLiteral("Alle Dateien (*.*)"));
        EXPECT_EQ(g.anfrage.filters[1].patterns, QStringLiteral("*.*"));
        EXPECT_EQ(g.anfrage.filterIndex, 0);
        EXPECT_TRUE(g.anfrage.defaultSuffix.isEmpty()) << "only the save dialog completes names";
        // Abbruch: both strings as they were.
        EXPECT_EQ(muster, f.muster);
        EXPECT_EQ(name, f.name);
    }
}

// The chosen path comes back unchanged in both strings, whatever it holds.
TEST_F(DateiDialogPruefDialog, OpenGivesBackTheChosenPathUnchanged)
{
    const QString ordner = platform::newTestFolder() + QStringLiteral("Gelände Süd 1.5/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString datei = ordner + QStringLiteral("Bohrung B 1.neu.kzq");
    anlegen(datei);
    QString muster = QStringLiteral("/nirgends/*.kzq");
    QString name = QStringLiteral("/nirgends/alt.kzq");
    Gesehen g;
    antworte(g, {datei});
    ASSERT_TRUE(dateioeffnendialog(muster, name));
    EXPECT_EQ(name, datei);
    EXPECT_EQ(muster, datei);
    EXPECT_FALSE(dateidialogaktiv);
    EXPECT_FALSE(standarddialogaktiv);

    // The next dialog for that kind of file starts where the user left it.
    antworte(g, {});
    EXPECT_FALSE(dateioeffnendialog(muster, name));
    EXPECT_EQ(g.anfrage.directory, ordner.chopped(1));
    EXPECT_EQ(g.anfrage.fileText, datei);
    EXPECT_EQ(g.anfrage.filters[0].patterns, QStringLiteral("*.kzq"));
}

// The save dialog starts in the pattern's folder with its delimiter, shows
// only the name's file part and completes a typed name with the name's
// extension (not the pattern's).
TEST_F(DateiDialogPruefDialog, SaveStartAndDefaultExtensionFromTheName)
{
    struct Fall {
        QString muster;
        QString name;
        QString ordner;
        QString feld;
        QString endung;
        QString filter;
    };
    const Fall faelle[] = {
        {"/home/geo/Projekt Nord v1.2/*.kzq", "/home/geo/Projekt Nord v1.2/Bohrung Nr. 3.alt.kzq",
         "/home/geo/Projekt Nord v1.2/", "Bohrung Nr. 3.alt.kzq", "kzq", "*.kzq"},
        {"/x/*.txt", "/y/Plan Übersicht.dxf", "/x/", "Plan Übersicht.dxf", "dxf", "*.txt"},
        {"/x/*.txt", "/y.z/ohne", "/x/", "ohne", "", "*.txt"},
        {"C:\\Ablage\\alt.drk", "C:\\Ablage\\Drucker 2.drk", "C:\\Ablage\\", "Drucker 2.drk", "drk", "*.drk"},
        {"C:*.alg", "C:\\Programm\\Grund.alg", "C:\\", "Grund.alg", "alg", "*.alg"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name.toStdString());
        QString muster = f.muster;
        QString name = f.name;
        Gesehen g;
        antworte(g, {});
        EXPECT_FALSE(dateispeicherndialog(muster, name));
        ASSERT_EQ(g.laeufe, 1);
        EXPECT_EQ(g.anfrage.mode, platform::FileDialogMode::Save);
        EXPECT_EQ(g.anfrage.directory, f.ordner);
        EXPECT_EQ(g.anfrage.fileText, f.feld);
        EXPECT_EQ(g.anfrage.defaultSuffix, f.endung);
        EXPECT_EQ(g.anfrage.filters[0].patterns, f.filter);
        EXPECT_FALSE(g.dateiflag);
        EXPECT_TRUE(g.standardflag);
        EXPECT_FALSE(standarddialogaktiv);
        EXPECT_FALSE(dateidialogaktiv);
        EXPECT_EQ(muster, f.muster);
        EXPECT_EQ(name, f.name);
    }
}

// What the user types: a name without extension, a name with dots of its
// own, a subfolder, or a full path in another folder; the next save starts
// in the folder that was used.
TEST_F(DateiDialogPruefDialog, SaveTakesTypedNamesAndFoldersAndRemembersThem)
{
    const QString ordner = platform::newTestFolder();
    const QString anderer = platform::newTestFolder() + QStringLiteral("Ablage Süd/");
    ASSERT_TRUE(QDir().mkpath(anderer));
    ASSERT_TRUE(QDir().mkpath(ordner + QStringLiteral("unter ordner")));
    struct Fall {
        QString getippt;
        QString ergebnis;
    };
    const Fall faelle[] = {
        {"Bericht Nord", ordner + "Bericht Nord.txt"},
        {"Bericht.Nord.txt", ordner + "Bericht.Nord.txt"},
        {"unter ordner/Prüfung", ordner + "unter ordner/Prüfung.txt"},
        {anderer + "Schluss", anderer + "Schluss.txt"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.getippt.toStdString());
        QString muster = ordner + QStringLiteral("*.txt");
        QString name = QStringLiteral("bericht.txt");
        Gesehen g;
        antworte(g, {f.getippt});
        ASSERT_TRUE(dateispeicherndialog(muster, name));
        EXPECT_EQ(name, QDir::cleanPath(f.ergebnis));
        EXPECT_EQ(muster, name);

        antworte(g, {});
        EXPECT_FALSE(dateispeicherndialog(muster, name));
        EXPECT_EQ(g.anfrage.directory, QFileInfo(f.ergebnis).absolutePath() + QLatin1Char('/'));
        EXPECT_EQ(g.anfrage.fileText, QFileInfo(f.ergebnis).fileName());
        EXPECT_EQ(g.anfrage.defaultSuffix, QStringLiteral("txt"));
    }
}

// Abbruch (or Escape, which the dialog answers the same way) leaves the
// caller's strings and the list alone, clears the flags and still uses up
// the texts meant for that one dialog.
TEST_F(DateiDialogPruefDialog, CancelKeepsEverythingButUsesUpTheOneShotTexts)
{
    QString muster = QStringLiteral("/daten/Müller/*.kzq");
    QString name = QStringLiteral("/daten/Müller/a b.c.kzq");
    QStringList liste = {QStringLiteral("bleibt")};

    setzedateidialogtexte(QStringLiteral("Sichern als"), QStringLiteral("Sichern"), QStringLiteral("Zurück"));
    Gesehen erster, zweiter, dritter, vierter;
    antworte(erster, {});
    antworte(zweiter, {});
    EXPECT_FALSE(dateispeicherndialog(muster, name));
    EXPECT_FALSE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(erster.anfrage.caption, QStringLiteral("Sichern als"));
    EXPECT_EQ(erster.anfrage.acceptText, QStringLiteral("Sichern"));
    EXPECT_EQ(erster.anfrage.rejectText, QStringLiteral("Zurück"));
    EXPECT_TRUE(zweiter.anfrage.caption.isEmpty());
    EXPECT_TRUE(zweiter.anfrage.acceptText.isEmpty());
    EXPECT_TRUE(zweiter.anfrage.rejectText.isEmpty());
    EXPECT_TRUE(zweiter.dateiflag);
    EXPECT_TRUE(zweiter.standardflag);

    // Only a Cancel text: the others stay standard.
    setzedateidialogtexte(QString(), QString(), QStringLiteral("Lieber nicht"));
    antworte(dritter, {});
    antworte(vierter, {});
    EXPECT_FALSE(dateioeffnendialog(muster, name));
    EXPECT_FALSE(dateioeffnendialog(muster, name));
    EXPECT_TRUE(dritter.anfrage.caption.isEmpty());
    EXPECT_TRUE(dritter.anfrage.acceptText.isEmpty());
    EXPECT_EQ(dritter.anfrage.rejectText, QStringLiteral("Lieber nicht"));
    EXPECT_TRUE(vierter.anfrage.rejectText.isEmpty());

    EXPECT_EQ(muster, QStringLiteral("/daten/Müller/*.kzq"));
    EXPECT_EQ(name, QStringLiteral("/daten/Müller/a b.c.kzq"));
    EXPECT_EQ(liste, QStringList({QStringLiteral("bleibt")}));
    EXPECT_FALSE(dateidialogaktiv);
    EXPECT_FALSE(standarddialogaktiv);
}

// Several files with blanks, umlauts and dots; the pattern moves to their
// folder and keeps its old extension, also when it was a chosen path.
TEST_F(DateiDialogPruefDialog, MultiOpenKeepsOddNamesAndTheOldExtension)
{
    const QString ordner = platform::newTestFolder() + QStringLiteral("Sondierung 2.3 Süd");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QStringList dateien = {ordner + QStringLiteral("/DPH 1.roh.txt"), ordner + QStringLiteral("/Bär.txt")};
    for (const QString& d : dateien)
        anlegen(d);
    QString muster = QStringLiteral("/home/geo/alt.v1/letzte Wahl.txt");
    QStringList liste = {QStringLiteral("alt")};
    Gesehen g;
    antworte(g, dateien);
    ASSERT_TRUE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(g.anfrage.mode, platform::FileDialogMode::OpenMultiple);
    EXPECT_EQ(g.anfrage.fileText, QStringLiteral("/home/geo/alt.v1/letzte Wahl.txt"));
    EXPECT_EQ(g.anfrage.filters[0].patterns, QStringLiteral("*.txt"));
    EXPECT_EQ(liste, dateien);
    EXPECT_EQ(muster, ordner + QStringLiteral("/*.txt"));

    // The next multi-open starts in that folder with the same filter.
    antworte(g, {});
    EXPECT_FALSE(dateienoeffnendialog(muster, liste));
    EXPECT_EQ(g.anfrage.directory, ordner);
    EXPECT_EQ(g.anfrage.fileText, ordner + QStringLiteral("/*.txt"));
    EXPECT_EQ(liste, dateien);
}

// The document's commands keep their folder and name in the document
// pattern; the file round trip goes through the same dialogs.
class DateiDialogPruefDokument : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        hclientfenster->sendCommand(kNeu);
        ASSERT_FALSE(keindokument);
    }
};

TEST_F(DateiDialogPruefDokument, SaveAsThenOpenStartWhereTheDocumentWasSaved)
{
    const QString ordner = platform::newTestFolder() + QStringLiteral("Baugrund Müller/");
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString datei = ordner + QStringLiteral("Gutachten v1.2.kzq");

    Gesehen erster;
    antworte(erster, {datei});
    hclientfenster->sendCommand(kSpeichernunter);
    ASSERT_EQ(erster.laeufe, 1);
    EXPECT_EQ(erster.anfrage.mode, platform::FileDialogMode::Save);
    EXPECT_EQ(erster.anfrage.defaultSuffix, QStringLiteral("kzq"));
    EXPECT_EQ(erster.anfrage.filters[0].description, QStringLiteral("(*.kzq)"));
    EXPECT_FALSE(erster.anfrage.fileText.contains(QLatin1Char('/'))) << "the save dialog shows the file part";
    ASSERT_TRUE(QFileInfo::exists(datei));
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(kzqdateimuster, datei);
    EXPECT_TRUE(datengesichert);

    // Save as again: the folder and name just used.
    Gesehen zweiter;
    antworte(zweiter, {});
    hclientfenster->sendCommand(kSpeichernunter);
    EXPECT_EQ(zweiter.anfrage.directory, ordner);
    EXPECT_EQ(zweiter.anfrage.fileText, QStringLiteral("Gutachten v1.2.kzq"));

    // Open: the same folder, the whole name in the field; Abbruch changes nothing.
    Gesehen dritter;
    antworte(dritter, {});
    hclientfenster->sendCommand(kOeffnen);
    ASSERT_EQ(dritter.laeufe, 1);
    EXPECT_EQ(dritter.anfrage.mode, platform::FileDialogMode::Open);
    EXPECT_EQ(dritter.anfrage.directory, ordner.chopped(1));
    EXPECT_EQ(dritter.anfrage.fileText, datei);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(kzqdateimuster, datei);
    EXPECT_FALSE(keindokument);

    // Open it for real: the document comes back with its name.
    const QByteArray gesichert = lies(datei);
    Gesehen vierter;
    antworte(vierter, {datei});
    hclientfenster->sendCommand(kOeffnen);
    EXPECT_EQ(vierter.laeufe, 1);
    EXPECT_EQ(dokumentname, datei);
    EXPECT_EQ(kzqdateimuster, datei);
    EXPECT_EQ(lies(datei), gesichert) << "opening does not touch the file";
}

// A name typed without extension is saved with ".kzq"; choosing an existing
// file replaces it without a message of the program's own (the dialog has
// asked already); Abbruch writes nothing and keeps the document's name.
TEST_F(DateiDialogPruefDokument, SaveAsCompletesReplacesAndCancels)
{
    const QString ordner = platform::newTestFolder();
    const QString alt = dokumentname;
    const QString altmuster = kzqdateimuster;

    Gesehen g;
    antworte(g, {});
    hclientfenster->sendCommand(kSpeichernunter);
    EXPECT_EQ(g.laeufe, 1);
    EXPECT_EQ(dokumentname, alt);
    EXPECT_EQ(kzqdateimuster, altmuster);
    EXPECT_FALSE(QFileInfo::exists(alt));

    antworte(g, {ordner + QStringLiteral("Bohrung Nord")});
    hclientfenster->sendCommand(kSpeichernunter);
    const QString neu = ordner + QStringLiteral("Bohrung Nord.kzq");
    ASSERT_TRUE(QFileInfo::exists(neu));
    EXPECT_EQ(dokumentname, neu);
    const QByteArray dokument = lies(neu);

    const QString vorhanden = ordner + QStringLiteral("vorhanden.kzq");
    anlegen(vorhanden, QByteArray("fremder Inhalt\n"));
    antworte(g, {vorhanden});
    hclientfenster->sendCommand(kSpeichernunter);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(dokumentname, vorhanden);
    EXPECT_EQ(lies(vorhanden), dokument);
}

} // namespace

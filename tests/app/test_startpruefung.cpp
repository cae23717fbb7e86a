// Start and end of the program as the user meets them: documents named on
// the command line with unusual names or cut short, a missing soil font,
// what one run leaves for the next (stored numbers, the recent files after
// "save as", the length unit of the settings file, the SEP abbreviation
// language), settings files the program could not use left as they were,
// the fixed message boxes with translated texts, and the helpers of the
// object editors (abbreviation texts at their length limits, numbers typed
// into fields, when signatures are drawn, the named pens, the DIN 4023
// question).
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "base/zahlenspeicher.h"
#include "dialogs/meldungen.h"
#include "dialogs/meldungsbox.h"
#include "graphics/quorstif.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sep/sep.h"
#include "tests/support/dateibytes.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sys/wait.h>

namespace
{

const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

std::string s(const QString& t) { return t.toStdString(); }

QString mitSchraegstrich(QString ordner)
{
    if (!ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    return ordner;
}

/// A data folder with everything of the program's but `ohne` (which is
/// left out, or written empty when `leer`).
QString datenordnerOhne(const QString& ohne, bool leer)
{
    const QString quelle = platform::dataFolder();
    const QString ziel = mitSchraegstrich(platform::newTestFolder());
    for (const QString& n : QDir(quelle).entryList(QDir::Files)) {
        if (n.compare(ohne, Qt::CaseInsensitive) == 0)
            continue;
        QFile::copy(mitSchraegstrich(quelle) + n, ziel + n);
    }
    if (leer)
        QFile(ziel + ohne).open(QIODevice::WriteOnly);
    return ziel;
}

/// Runs of the program one after the other, each with the same per-user
/// folder (settings file and stored values), as a user starts it again.
class StartPruefung : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        konfig = mitSchraegstrich(platform::newTestFolder());
        ordner = mitSchraegstrich(platform::newTestFolder());
        platform::setConfigFolderForTests(konfig);
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        platform::setDataFolderForTests(QString());
    }
    /// Starts a run; every box it shows on the way is noted and answered
    /// with its last button.
    Protokoll starten(const QStringList& argumente = {})
    {
        Protokoll p;
        for (int i = 0; i < 4; ++i)
            antworten(&p, QString());
        programmstarten(argumente);
        platform::clearResponders();
        if (hclientfenster)
            hclientfenster->paintPending();
        return p;
    }
    /// Ends the run as closing the program does, and takes it down.
    void beenden()
    {
        programmende();
        programmabbauen();
    }
    QString kopie(const QString& name)
    {
        const QString pfad = ordner + name;
        QFile::remove(pfad);
        EXPECT_TRUE(QFile::copy(kDemo, pfad)) << s(pfad);
        return pfad;
    }
    void speichereZahlen(const std::vector<double>& werte)
    {
        tmyregistry store(kProgrammname, QString());
        for (double w : werte)
            store.wertesetzen(w);
        ASSERT_TRUE(store.schreiben());
    }

    QString konfig;
    QString ordner;
};

// --- Documents named on the command line -------------------------------------

TEST_F(StartPruefung, DocumentsWithUnusualNamesOpenFromTheCommandLine)
{
    struct Fall {
        const char* name;
    };
    const Fall faelle[] = {
        {"Bohrung Süd, Müller & Söhne.kzq"}, // blanks, umlauts, comma, ampersand
        {"bericht"},                          // no extension: the first line decides
        {"ALT.KZQ"},                          // upper-case extension
        {"#1 Baugrube (alt).kzq"},            // "#" marks line breaks in texts elsewhere
        {"ümlaut_ordner/ß.kzq"},              // a folder with an umlaut
    };
    for (const Fall& f : faelle) {
        const QString name = QString::fromUtf8(f.name);
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + name;
        QDir().mkpath(QFileInfo(pfad).path());
        QFile::remove(pfad);
        ASSERT_TRUE(QFile::copy(kDemo, pfad));
        const Protokoll p = starten({pfad});
        EXPECT_TRUE(p.empty()) << "no question, no file dialog: " << verlauf(p);
        ASSERT_FALSE(keindokument);
        EXPECT_EQ(s(dokumentname), s(pfad));
        EXPECT_EQ(s(dateiliste[0]), s(pfad)) << "the document heads the recent files";
        EXPECT_EQ(s(hhauptfenster->title()), s(QFileInfo(pfad).fileName()));
        EXPECT_TRUE(datengesichert);

        // The next run finds it in the recent files under the same name.
        beenden();
        starten();
        EXPECT_EQ(s(dateiliste[0]), s(pfad));
        programmabbauen();
    }
}

TEST_F(StartPruefung, ADocumentCutShortOnTheCommandLineIsNotTakenForTheDocument)
{
    // A file that broke off while it was copied must not come up as a saved
    // document under its name: the next save would write the cut document
    // over it. The program says so and starts without a document.
    const QByteArray ganz = lies(kDemo);
    ASSERT_GT(ganz.size(), 1000);
    const int zweitezeile = ganz.indexOf('\n') + 1;
    struct Fall {
        const char* name;
        QByteArray daten;
    };
    const Fall faelle[] = {
        {"only the identification line", ganz.left(zweitezeile)},
        {"cut after a few lines", ganz.left(ganz.indexOf('\n', zweitezeile + 40) + 1)},
        {"cut in the middle", ganz.left(ganz.size() / 2)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = ordner + QStringLiteral("abgebrochen.kzq");
        schreibe(pfad, f.daten);
        const Protokoll p = starten({pfad});
        EXPECT_EQ(p.size(), 1u) << "one box says why: " << verlauf(p);
        EXPECT_TRUE(keindokument) << "a cut file is not the document";
        EXPECT_NE(s(dokumentname), s(pfad));
        EXPECT_NE(s(dateiliste[0]), s(pfad)) << "a file that was not read does not enter the list";
        EXPECT_EQ(s(hhauptfenster->title()), s(kProgrammname));
        EXPECT_EQ(lies(pfad), f.daten) << "the file stays as it was";
        programmabbauen();
    }
}

// --- Missing data files ----------------------------------------------------------

/// Starts the program in this (fresh) process with a data folder lacking
/// the soil font; reports on stderr what the box showed, and "WEITER" with
/// exit code 3 when the program carried on with a usable window.
[[noreturn]] void ohneBodenschriftStarten(bool leer)
{
    platform::setConfigFolderForTests(platform::newTestFolder());
    platform::setDataFolderForTests(datenordnerOhne(QStringLiteral("Boden.stz"), leer));
    for (int i = 0; i < 3; ++i) {
        platform::queueResponder([](platform::ModalRequest& r) {
            QStringList knoepfe;
            for (const QString& b : r.buttons)
                knoepfe << b.trimmed();
            const bool gut = r.title == QStringLiteral("Fehler") &&
                             r.text.startsWith(QStringLiteral("Kann Zeichensatz BODEN.STZ nicht laden !")) &&
                             knoepfe == QStringList{QStringLiteral("ENDE")};
            std::fprintf(stderr, "%s [%s: %s | %s]\n", gut ? "BOX-GUT" : "BOX-ANDERS", qPrintable(r.title),
                         qPrintable(r.text), qPrintable(knoepfe.join(QLatin1Char('/'))));
            std::fflush(stderr);
            return 1;
        });
    }
    programmstarten({});
    const bool weiter = hhauptfenster && hhauptfenster->isVisible();
    std::fprintf(stderr, weiter ? "WEITER\n" : "ENDE\n");
    std::fflush(stderr);
    std::_Exit(weiter ? 3 : 0);
}

bool nichtWeiter(int status) { return !(WIFEXITED(status) && WEXITSTATUS(status) == 3); }

TEST(StartPruefungDaten, WithoutTheSoilFontTheProgramSaysSoAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ohneBodenschriftStarten(false), nichtWeiter, "BOX-GUT");
}

TEST(StartPruefungDaten, WithAnEmptySoilFontFileTheProgramSaysSoAndEnds)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(ohneBodenschriftStarten(true), nichtWeiter, "BOX-GUT");
}

TEST_F(StartPruefung, WithoutTheCatalogueOrTheTranslationTheProgramStartsSilentlyInGerman)
{
    for (const char* datei : {"SEPKURZ.TXT", "SEPKURZ-e.TXT", "Units.vrd"}) {
        SCOPED_TRACE(datei);
        platform::setDataFolderForTests(datenordnerOhne(QString::fromUtf8(datei), false));
        const Protokoll p = starten();
        EXPECT_TRUE(p.empty()) << "nothing to say about it: " << verlauf(p);
        ASSERT_NE(hhauptfenster, nullptr);
        EXPECT_TRUE(hhauptfenster->isVisible());
        EXPECT_EQ(s(hhauptfenster->statusText(1)), s(kLeerstatustext));
        befehlohnedokument(101);
        EXPECT_FALSE(keindokument) << "the program works";
        programmabbauen();
    }
    platform::setDataFolderForTests(QString());
}

// --- What one run leaves for the next -------------------------------------------

/// The switches the stored numbers decide.
struct Zahlenstand {
    bool rueckgaengig;
    int zoomreset, autosave, intervall, signaturen;
};
Zahlenstand jetzt()
{
    return {rueckgaengigaktiv, zoomnachladenzuruecksetzen, autosaveaktiv, autosaveintervall, bildschirmsignaturen};
}

TEST_F(StartPruefung, StoredNumbersAtTheirBoundsAndAShortStore)
{
    starten();
    const Zahlenstand werk = jetzt();
    programmabbauen();

    struct Fall {
        const char* name;
        std::vector<double> werte;
        Zahlenstand erwartet;
    };
    // The screen signatures are on from the factory, so a stored number of
    // 5.05 or more switches them off (a stored choice is never dropped).
    const Fall faelle[] = {
        {"undo 0.5 is off", {0.5, 6.0, 6.0, 300.0, 6.0}, {false, NEIN, werk.autosave, 300, NEIN}},
        {"undo 0.51 is on", {0.51, 6.0, 6.0, 300.0, 6.0}, {true, NEIN, werk.autosave, 300, NEIN}},
        {"5.05 switches nothing on", {1.0, 5.05, 5.05, 300.0, 5.05}, {true, NEIN, werk.autosave, 300, NEIN}},
        {"5.04 switches on", {1.0, 5.04, 5.04, 300.0, 5.04}, {true, JA, JA, 300, JA}},
        {"an interval of 124.5 rounds to the even 124", {1.0, 6.0, 6.0, 124.5, 6.0},
         {true, NEIN, werk.autosave, 124, NEIN}},
        {"an interval of 125.5 rounds to the even 126", {1.0, 6.0, 6.0, 125.5, 6.0},
         {true, NEIN, werk.autosave, 126, NEIN}},
        // An older run stored only two numbers: the rest keep the factory values.
        {"two numbers only", {0.0, 5.0}, {false, JA, werk.autosave, werk.intervall, werk.signaturen}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        speichereZahlen(f.werte);
        const Protokoll p = starten();
        EXPECT_TRUE(p.empty()) << verlauf(p);
        const Zahlenstand z = jetzt();
        EXPECT_EQ(z.rueckgaengig, f.erwartet.rueckgaengig);
        EXPECT_EQ(z.zoomreset, f.erwartet.zoomreset);
        EXPECT_EQ(z.autosave, f.erwartet.autosave);
        EXPECT_EQ(z.intervall, f.erwartet.intervall);
        EXPECT_EQ(z.signaturen, f.erwartet.signaturen);
        programmabbauen();
        // The next case starts with its own numbers only.
        platform::setConfigFolderForTests(platform::newTestFolder());
    }
}

TEST_F(StartPruefung, AStoreWithADamagedOrImpossibleNumberStartsWithSaneSwitches)
{
    starten();
    const Zahlenstand werk = jetzt();
    programmabbauen();

    // The third number is no number (three bytes, not eight): the two
    // before it count; a damaged value is no value, so it and the rest keep
    // the factory values (it must not count as 0, which would switch the
    // autosave on), and nothing is said.
    speichereZahlen({0.0, 5.0, 5.0, 120.0, 6.0});
    platform::UserStore(QStringLiteral("VRD-Software"), kProgrammname)
        .writeBytes(kProgrammname + QStringLiteral("tmyregistry3"), QByteArray("\x01\x02\x03", 3));
    Protokoll p = starten();
    EXPECT_TRUE(p.empty()) << verlauf(p);
    EXPECT_FALSE(rueckgaengigaktiv);
    EXPECT_EQ(zoomnachladenzuruecksetzen, JA);
    EXPECT_EQ(autosaveaktiv, werk.autosave);
    EXPECT_EQ(autosaveintervall, werk.intervall);
    // The end writes five good numbers again.
    beenden();
    {
        tmyregistry gelesen(kProgrammname, QString());
        EXPECT_EQ(gelesen.anzahlgelesen(), 5);
    }
    platform::setConfigFolderForTests(platform::newTestFolder());

    // Intervals no clock can count: the start keeps a usable interval.
    for (double intervall : {1e300, -1e300, std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(), 4294967296.0 + 100.0}) {
        SCOPED_TRACE(intervall);
        speichereZahlen({1.0, 6.0, 5.0, intervall, 5.0});
        p = starten();
        EXPECT_TRUE(p.empty()) << verlauf(p);
        EXPECT_GE(autosaveintervall, 60) << "an autosave on every tick, or never";
        EXPECT_EQ(autosaveaktiv, JA);
        programmabbauen();
        platform::setConfigFolderForTests(platform::newTestFolder());
    }
}

TEST_F(StartPruefung, EachRunFindsTheSwitchesTheRunBeforeLeft)
{
    // Three runs one after the other: what one run ends with, the next
    // starts with, and the store keeps five numbers however often it is
    // written.
    const Zahlenstand staende[] = {
        {false, JA, JA, 120, JA},
        {true, NEIN, NEIN, 600, JA},
        {false, NEIN, JA, 90, JA},
    };
    starten();
    for (const Zahlenstand& z : staende) {
        rueckgaengigaktiv = z.rueckgaengig;
        zoomnachladenzuruecksetzen = z.zoomreset;
        autosaveaktiv = z.autosave;
        autosaveintervall = z.intervall;
        bildschirmsignaturen = z.signaturen;
        beenden();
        {
            tmyregistry gelesen(kProgrammname, QString());
            EXPECT_EQ(gelesen.anzahlgelesen(), 5) << "five numbers, not one more set per run";
        }
        starten();
        const Zahlenstand n = jetzt();
        EXPECT_EQ(n.rueckgaengig, z.rueckgaengig) << z.intervall;
        EXPECT_EQ(n.zoomreset, z.zoomreset) << z.intervall;
        EXPECT_EQ(n.autosave, z.autosave) << z.intervall;
        EXPECT_EQ(n.intervall, z.intervall);
        EXPECT_EQ(n.signaturen, z.signaturen) << z.intervall;
    }
}

TEST_F(StartPruefung, ScreenSignaturesSwitchedOffStayOffAtTheNextStart)
{
    // The end of a run stores the screen-signature switch so that the next
    // run starts with it; a switch that is always on again at the next start
    // is a choice the program throws away.
    starten();
    ASSERT_EQ(bildschirmsignaturen, JA);
    bildschirmsignaturen = NEIN;
    beenden();
    starten();
    EXPECT_EQ(bildschirmsignaturen, NEIN) << "switched off in the run before";
}

TEST_F(StartPruefung, SaveAsPutsTheNewNameFirstAndTheNextRunShowsTheSameOrder)
{
    const QString a = kopie(QStringLiteral("a.kzq"));
    const QString b = kopie(QStringLiteral("b.kzq"));
    starten({a});
    ASSERT_FALSE(keindokument);
    Protokoll p;
    dateiwahl(&p, b);
    befehlausfuehren(102); // "Laden"
    const QString c = ordner + QStringLiteral("c.kzq");
    dateiwahl(&p, c);
    befehlausfuehren(105); // "Speichern unter"
    EXPECT_EQ(platform::pendingResponders(), 0) << verlauf(p);
    platform::clearResponders();
    ASSERT_EQ(s(dokumentname), s(c)) << verlauf(p);
    EXPECT_EQ(s(dateiliste[0]), s(c));
    EXPECT_EQ(s(dateiliste[1]), s(b));
    EXPECT_EQ(s(dateiliste[2]), s(a));
    beenden();

    starten();
    EXPECT_EQ(s(dateiliste[0]), s(c));
    EXPECT_EQ(s(dateiliste[1]), s(b));
    EXPECT_EQ(s(dateiliste[2]), s(a));
    for (int i = 3; i < 9; ++i)
        EXPECT_TRUE(dateiliste[i].isEmpty()) << i;
}

TEST_F(StartPruefung, FeetFromTheSettingsFileGiveTheSameSheetWidthAsMetres)
{
    // The right end of the drawing area is set after the settings file in
    // the unit the file gives: 38.7 m, or 38.7 m in feet; the empty sheet
    // is as wide in millimetres either way.
    starten();
    EXPECT_EQ(laengeneinheit, 0);
    EXPECT_DOUBLE_EQ(rechterrand, 38.7);
    const double breitemm = rechterrand * 1000.0 / holemassstabx();

    befehlohnedokument(101);
    laengeneinheit = 3;
    Protokoll p;
    dateiwahl(&p, einstellungsdateiname);
    befehlausfuehren(509);
    platform::clearResponders();
    ASSERT_EQ(s(einstellungsdateiname), s(konfig + QStringLiteral("VRD-LAMINORViewer.alg"))) << verlauf(p);
    ASSERT_TRUE(lies(einstellungsdateiname).startsWith("Einst QUOR 12\r\n"));
    beenden();

    const Protokoll q = starten();
    EXPECT_TRUE(q.empty()) << verlauf(q);
    EXPECT_EQ(laengeneinheit, 3);
    EXPECT_EQ(s(holeeinheitkurz()), "ft");
    EXPECT_NEAR(rechterrand, 38.7 / 0.3048, 1e-9);
    EXPECT_NEAR(rechterrand * 1000.0 / holemassstabx(), breitemm, 1e-6);
}

TEST_F(StartPruefung, TheSepAbbreviationLanguageOfOneRunIsThatOfTheNext)
{
    starten();
    EXPECT_EQ(sepkuerzelenglisch, NEIN) << "German on a first start";
    for (int sprache : {JA, NEIN, JA}) {
        SCOPED_TRACE(sprache);
        ASSERT_NE(sep, nullptr);
        sep->sepkuerzelinenglisch = sprache;
        beenden();
        starten();
        EXPECT_EQ(sepkuerzelenglisch, sprache);
        ASSERT_NE(sep, nullptr);
        EXPECT_EQ(sep->sepkuerzelinenglisch, sprache) << "the interpreter takes it at the start";
    }
}

TEST_F(StartPruefung, ASettingsFileTheStartCouldNotUseIsLeftAsItWas)
{
    // The user's file is the user's: a start that did not take it (or took
    // only part of it) must not write it at the end, whatever was changed.
    const QByteArray fremd("einst quor 12\r\n1 #3.0#2.0#\r\n");
    const QByteArray leer;
    const QByteArray kurz("Einst QUOR 12\r\n2 #4.0#1.5#\r\n");
    for (const QByteArray* daten : {&fremd, &leer, &kurz}) {
        SCOPED_TRACE(daten->left(15).toStdString());
        const QString datei = konfig + QStringLiteral("VRD-LAMINORViewer.alg");
        schreibe(datei, *daten);
        starten();
        befehlohnedokument(101);
        schriftgroessebezeichnung = 77.0;
        laengeneinheit = 3;
        Protokoll p;
        for (int i = 0; i < 3; ++i)
            antworten(&p, QString());
        beenden();
        platform::clearResponders();
        EXPECT_TRUE(p.empty()) << "the end asks nothing of a saved document: " << verlauf(p);
        EXPECT_EQ(lies(datei), *daten) << "the settings file was written at the end";
    }
    starten();
}

// --- The fixed message boxes -------------------------------------------------------

/// The four fixed boxes with the program's translator over a small table.
class StartPruefungMeldungen : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        const QString daten = mitSchraegstrich(platform::newTestFolder());
        platform::setDataFolderForTests(daten);
        schreibe(daten + QStringLiteral("Units.vrd"),
                 "D:Fehler\nF:Error\nD:Hinweis\nF:Note\nD:Bestätigen\nF:Confirm\n"
                 "D:Datei fehlt !|\nF:The file is missing, please look in the folder and try again !|\n");
        translate = new ttranslate(QStringLiteral("Units"));
    }
    void TearDown() override
    {
        platform::clearResponders();
        delete translate;
        translate = nullptr;
        platform::setDataFolderForTests(QString());
    }
};

TEST_F(StartPruefungMeldungen, ALongerTranslationIsNotCutAndTheWideningFollowsTheGermanText)
{
    const QString deutsch = QStringLiteral("Datei fehlt !|"); // 14 characters
    const QString englisch = QStringLiteral("The file is missing, please look in the folder and try again !");
    struct Fall {
        const char* name;
        std::function<bool(int)> zeigen;
        QString titel;
        int breite; ///< 51 for the error box, 71 for the others
    };
    const Fall faelle[] = {
        {"meldungfehler", [&](int f) { return meldungfehler(deutsch, f); }, QStringLiteral("Error"), 51},
        {"meldunghinweis", [&](int f) { return meldunghinweis(deutsch, f); }, QStringLiteral("Note"), 71},
        {"meldungbestaetigen", [&](int f) { return meldungbestaetigen(deutsch, f); }, QStringLiteral("Confirm"),
         71},
        {"meldungbestaetigenok", [&](int f) { return meldungbestaetigenok(deutsch, f); }, QStringLiteral("Confirm"),
         71},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        for (int flag : {0, 1}) {
            QString titel, text;
            platform::queueResponder([&](platform::ModalRequest& r) {
                titel = r.title;
                text = r.text;
                return 1;
            });
            f.zeigen(flag);
            EXPECT_EQ(s(titel), s(f.titel)) << "the caption is translated whatever the flag says";
            // The line end may be a carriage return or a line feed.
            text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
            const QString blanks(f.breite - deutsch.size(), QLatin1Char(' '));
            if (flag == 0)
                EXPECT_EQ(s(text), s(englisch + QLatin1Char('\n') + blanks)) << "flag 0";
            else
                EXPECT_EQ(s(text), s(QStringLiteral("Datei fehlt !\n") + blanks)) << "flag 1: as given";
        }
    }
}

TEST_F(StartPruefungMeldungen, TheFixedBoxesOfferTheirButtonsAndAnswerForThem)
{
    struct Fall {
        const char* name;
        std::function<bool()> zeigen;
        int knoepfe;  ///< how many buttons the box has
        int antwort;  ///< the button pressed
        bool ergebnis;
    };
    const Fall faelle[] = {
        {"error, OK", [] { return meldungfehler(QStringLiteral("x")); }, 1, 1, true},
        {"question, Yes", [] { return meldunghinweis(QStringLiteral("x")); }, 2, 1, true},
        {"question, No", [] { return meldunghinweis(QStringLiteral("x")); }, 2, 2, false},
        {"confirmation, OK", [] { return meldungbestaetigen(QStringLiteral("x")); }, 1, 1, true},
        {"OK or cancel, OK", [] { return meldungbestaetigenok(QStringLiteral("x")); }, 2, 1, true},
        {"OK or cancel, Cancel", [] { return meldungbestaetigenok(QStringLiteral("x")); }, 2, 2, false},
        {"OK or cancel, Escape", [] { return meldungbestaetigenok(QStringLiteral("x")); }, 2, 0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        int knoepfe = -1;
        platform::queueResponder([&](platform::ModalRequest& r) {
            knoepfe = int(r.buttons.size());
            return f.antwort;
        });
        EXPECT_EQ(f.zeigen(), f.ergebnis);
        EXPECT_EQ(knoepfe, f.knoepfe);
    }
}

// --- Helpers of the object editors ------------------------------------------------

rkurz& kz(int i) { return kurztabelle[i - kKuerzelMin]; }

/// The abbreviation table with the keys ",#," in -3..0 and the entries
/// given from 1 on.
void tabelle(const std::vector<std::tuple<QString, QString, int>>& eintraege)
{
    for (int i = kKuerzelMin; i <= kKuerzelMax; ++i)
        kz(i) = rkurz{};
    for (int i = kKuerzelMin; i <= 0; ++i)
        kz(i).sk = QStringLiteral(",#,");
    int n = 0;
    for (const auto& [sk, sl, code] : eintraege) {
        rkurz& e = kz(++n);
        e.sk = QLatin1Char(',') + sk + QLatin1Char(',');
        e.sku = sk;
        e.sl = sl;
        e.code = code;
    }
    anzkuerzel = n;
}

/// A long text of `n` characters beginning with `anfang`.
QString lang(const char* anfang, int n)
{
    QString t = QString::fromUtf8(anfang);
    while (t.size() < n)
        t += QLatin1Char('x');
    return t;
}

TEST(StartPruefungKuerzel, LongTextsAtTheirLengthLimits)
{
    const QString a50 = lang("Auffuellung", 50);
    const QString b57 = lang("Bauschutt", 57);
    const QString b58 = lang("Bauschutt", 58);
    const QString u60 = lang("schluffig", 60);
    const QString g40 = lang("kiesig", 40);
    const QString h10 = lang("humos", 10);
    const QString o98 = lang("organisch", 98);
    const QString o99 = lang("organisch", 99);
    struct Fall {
        const char* name;
        std::vector<std::tuple<QString, QString, int>> eintraege;
        const char* kurztext;
        QString haupt, zweit, dritt;
        std::vector<int> codes;
    };
    const Fall faelle[] = {
        {"a second main soil type that just fits (50 + 57 = 107)",
         {{"A", a50, 90}, {"B", b57, 91}}, "A B", a50 + QStringLiteral(" + ") + b57, QString(), QString(),
         {90, 91, 0, 0}},
        {"one character more goes to the second text",
         {{"A", a50, 90}, {"B", b58, 91}}, "A B", a50, b58, QString(), {90, 91, 0, 0}},
        {"a lower-case long text is never a main soil type",
         {{"A", QStringLiteral("Sand"), 30}, {"u", QStringLiteral("schluffig"), 20}}, "A u", QStringLiteral("Sand"),
         QStringLiteral("schluffig"), QString(), {30, 20, 0, 0}},
        {"the fourth goes to the third text when the second is too long (102 + 10 > 108)",
         {{"S", QStringLiteral("Sand"), 30}, {"u", u60, 20}, {"g", g40, 40}, {"h", h10, 0}}, "S u g h",
         QStringLiteral("Sand"), u60 + QStringLiteral(", ") + g40, h10, {30, 20, 40, 0}},
        {"the fifth joins the third text when both fit in 108 (10 + 98)",
         {{"S", QStringLiteral("Sand"), 30}, {"u", u60, 20}, {"g", g40, 40}, {"h", h10, 0}, {"o", o98, 0}},
         "S u g h o", QStringLiteral("Sand"), u60 + QStringLiteral(", ") + g40, h10 + QStringLiteral(", ") + o98,
         {30, 20, 40, 0}},
        {"a fifth that does not fit is dropped (10 + 99)",
         {{"S", QStringLiteral("Sand"), 30}, {"u", u60, 20}, {"g", g40, 40}, {"h", h10, 0}, {"o", o99, 0}},
         "S u g h o", QStringLiteral("Sand"), u60 + QStringLiteral(", ") + g40, h10, {30, 20, 40, 0}},
        {"a sixth after a fifth that filled the third text is dropped",
         {{"S", QStringLiteral("Sand"), 30},
          {"u", u60, 20},
          {"g", g40, 40},
          {"h", h10, 0},
          {"o", o98, 0},
          {"p", QStringLiteral("p"), 0}},
         "S u g h o p", QStringLiteral("Sand"), u60 + QStringLiteral(", ") + g40, h10 + QStringLiteral(", ") + o98,
         {30, 20, 40, 0}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tabelle(f.eintraege);
        QString haupt, dritt, zweit, zeile;
        qint32 c[4] = {-1, -1, -1, -1};
        interpretierekuerzel(QString::fromUtf8(f.kurztext), haupt, dritt, zweit, zeile, c[0], c[1], c[2], c[3]);
        EXPECT_EQ(s(haupt), s(f.haupt));
        EXPECT_EQ(s(zweit), s(f.zweit));
        EXPECT_EQ(s(dritt), s(f.dritt));
        EXPECT_EQ((std::vector<int>{c[0], c[1], c[2], c[3]}), f.codes);
        EXPECT_EQ(s(zeile), f.kurztext);
    }
    anzkuerzel = 0;
}

TEST(StartPruefungKuerzel, NumbersTypedIntoFields)
{
    struct Fall {
        const char* text;
        bool ok;
        float wert; ///< 99 = unchanged
    };
    const Fall faelle[] = {
        {"   ", false, 99.0f},    // blanks only: nothing typed
        {"7 8", true, 7.0f},      // cut at the first blank
        {",5", true, 0.5f},       // the comma is the decimal point
        {"1,5e2", true, 150.0f},  // with an exponent
        {"2,5,3", false, 0.0f},   // only the first comma becomes a point
        {"  -0,25 m", true, -0.25f},
        {"1.5.2", false, 0.0f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        float w = 99.0f;
        EXPECT_EQ(liesrealzahl(QString::fromUtf8(f.text), w), f.ok);
        EXPECT_FLOAT_EQ(w, f.wert);
    }
}

TEST(StartPruefungKuerzel, TheCodeNumberTextLineByLine)
{
    const std::vector<std::pair<const char*, const char*>> codes = {
        {"10", "Ton"},
        {"20", "Schluff"},
        {"30", "Sand"},
        {"31", "Feinsand"},
        {"32", "Mittelsand"},
        {"33", "Grobsand"},
        {"40", "Kies"},
        {"41", "Feinkies"},
        {"42", "Mittelkies"},
        {"43", "Grobkies"},
        {"50", "Steine"},
        {"60", "Blöcke"},
        {"70", "Torf"},
        {"80", "Mutterboden"},
        {"90", "Auffüllung"},
        {"100", "Mudde"},
        {"110", "Hanglehm"},
        {"120", "Geschiebelehm"},
        {"130", "Lößlehm"},
        {"140", "Klei"},
        {"150", "Hangschutt"},
        {"160", "Löß"},
        {"170", "Wiesenkalk"},
        {"180", "Bänderton"},
        {"190", "vulkanische Asche"},
        {"200", "Braunkohle"},
        {"210", "Fels"},
        {"220", "Fels, verwittert"},
        {"230", "Konglomerat"},
        {"240", "Sandstein"},
        {"250", "Schluffstein"},
        {"260", "Tonstein"},
        {"270", "Mergelstein"},
        {"280", "Kalkstein"},
        {"290", "Dolomitstein"},
        {"300", "Kreidestein"},
        {"310", "Kalktuff"},
        {"320", "Anhydrit"},
        {"330", "Gips"},
        {"340", "Salzgestein"},
        {"350", "verfestigte vulkanische Asche"},
        {"360", "Steinkohle"},
        {"370", "Quarzit"},
        {"380", "Granit"},
        {"390", "Glimmerschiefer"},
        {"400", "Geschiebemergel"},
        {"500", "Filterrohr"},
        {"510", "Vertikalstriche"},
        {"520", "Horizontalstriche"},
        {"530", "Kreuzschraffur"},
        {"540", "Deckel"},
        {"550", "Sumpf"},
        {"560", "Außenstrich"},
        {"901 bis 999", "frei definierbar über Bitmap-Graphiken (z.B. mit Paint)"},
    };
    QStringList erwartet{QStringLiteral("Mit den Codenummern steuern Sie die Schraffur der Bodenarten."),
                         QStringLiteral("Folgende Codenummern werden im Programm verwendet:")};
    for (const auto& [nr, name] : codes)
        erwartet << QString::fromUtf8(nr) + QLatin1Char('\t') + QString::fromUtf8(name);
    QString text;
    codenummerninfo(text);
    EXPECT_FALSE(text.endsWith(QChar(13))) << "no line end after the last line";
    const QStringList zeilen = text.split(QChar(13));
    for (int i = 0; i < std::max(zeilen.size(), erwartet.size()); ++i)
        EXPECT_EQ(s(i < zeilen.size() ? zeilen[i] : QString()), s(i < erwartet.size() ? erwartet[i] : QString()))
            << "line " << i + 1;
}

TEST(StartPruefungKuerzel, SignaturesOnTheScreenOnlyWhenScreenSignaturesAreOn)
{
    // An output run sets both the chosen device and the kernel's device.
    const int vorher[4] = {signatureneintragen, bildschirmsignaturen, plotgeraet, ausgabegeraet};
    struct Fall {
        int eintragen, bildschirm, geraet;
        bool zeichnen;
    };
    const Fall faelle[] = {
        {NEIN, JA, 0, false},  {NEIN, JA, 10, false}, {JA, JA, 0, true},
        {JA, NEIN, 0, false}, {JA, NEIN, 10, true},  {JA, NEIN, 2, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.eintragen) + " " + std::to_string(f.bildschirm) + " " +
                     std::to_string(f.geraet));
        signatureneintragen = f.eintragen;
        bildschirmsignaturen = f.bildschirm;
        plotgeraet = f.geraet;
        ausgabegeraet = f.geraet;
        EXPECT_EQ(signaturenzeichnen(), f.zeichnen);
    }
    signatureneintragen = vorher[0];
    bildschirmsignaturen = vorher[1];
    plotgeraet = vorher[2];
    ausgabegeraet = vorher[3];
}

TEST_F(StartPruefung, TheElevenNamedPensAfterTheStart)
{
    starten();
    const char* namen[] = {"Bohrprofil",    "Rammsondierungen", "Drucksondierungen", "Messwertdiagramme",
                           "Mehrfachpegel", "Blattrand",        "Gelände",           "Verfüllung",
                           "Ausbau",        "Schneidkanten",    "Legendeumrahmung"};
    for (int i = 1; i <= kNamedPenCount; ++i) {
        SCOPED_TRACE(namen[i - 1]);
        ASSERT_TRUE(stifte[i]);
        EXPECT_EQ(s(stifte[i]->name), namen[i - 1]);
        EXPECT_EQ(stifte[i]->getfarbe(), (rcolor_ext{0, 0, 0}));
        EXPECT_FLOAT_EQ(stifte[i]->getbreite(), i == 10 ? 0.2f : 0.4f);
    }
}

TEST_F(StartPruefung, TheDinQuestionOnLooseAndVeryLoosePacking)
{
    starten();
    auto aufbauen = [](std::vector<int> arten) {
        profiletabellenleeren();
        ASSERT_TRUE(erzeugerks(1));
        anzbohrprofile = 1;
        rks& p = *bohrprofile[1];
        p.konct = int(arten.size());
        for (size_t i = 0; i < arten.size(); ++i)
            p.kon[int(i) + 1] = {float(i), float(i + 1), arten[i]};
    };
    // Both kinds, the DIN switch on: the question, word for word.
    lagerungsdichtedin = JA;
    aufbauen({8, 9, 8});
    Protokoll p;
    antworten(&p, QStringLiteral("ja"));
    pruefelagerungdin4023();
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(s(p[0].titel), "Fehler");
    EXPECT_EQ(p[0].texte.mid(0, 4),
              (QStringList{QStringLiteral("DIN 4023 unterscheidet nicht zwischen den Lagerungsdichten"),
                           QStringLiteral("\"locker\" und \"sehr locker\". Definiert ist nur die Lagerungsdichte"),
                           QStringLiteral("\"locker bis sehr locker\". Alternativ kann ein nicht DIN-konformer "
                                          "\"Hohlkreis\""),
                           QStringLiteral("für lockere Lagerung verwendet werden. Korrigieren?")}));
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(bohrprofile[1]->kon[i].konart, 9) << i;
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);

    // The switch off, or only one of the two kinds: nothing is asked.
    struct Fall {
        const char* name;
        int din;
        std::vector<int> arten;
    };
    const Fall faelle[] = {
        {"switch off", NEIN, {8, 9}},
        {"only very loose", JA, {8, 8}},
        {"only loose", JA, {9, 2}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        lagerungsdichtedin = f.din;
        aufbauen(f.arten);
        pruefelagerungdin4023();
        EXPECT_EQ(platform::pendingResponders(), 0);
        for (size_t i = 0; i < f.arten.size(); ++i)
            EXPECT_EQ(bohrprofile[1]->kon[int(i) + 1].konart, f.arten[i]);
    }
    profiletabellenleeren();
}

} // namespace

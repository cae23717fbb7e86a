// Checks of the core services as the user meets them: the translation
// tables beside the program and the language switch, the Windows font of
// the sheet (font dialog, font block in documents and settings), the
// what's-new box and the system information box of the about box.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "app/szene.h"
#include "app/wasistneu.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/sysinfo.h"
#include "base/translate.h"
#include "graphics/schriften.h"
#include "platform/folders.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"
#include "sep/sep.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <gtest/gtest.h>
#include <cstring>
#include <map>
#include <memory>

namespace
{

// Copies two stroke font files from the source tree's data folder. The folder name and the file
// name are simply joined, so `ordner` must end with a separator. QFile::copy does not overwrite an
// existing file, so a fresh folder is expected as the target.
void strichschriftenkopieren(const QString& ordner)
{
    for (const char* name : {"STANDARD.STZ", "Boden.stz"})
        QFile::copy(QStringLiteral(QUOR_SOURCE_DIR "/data/") + QLatin1String(name), ordner + QLatin1String(name));
}

// Reads without the Text flag, so CR LF pairs reach the caller as stored; the font block search
// splits on exactly these two characters. An empty result stands for an empty file as well as for
// one that cannot be opened.
QByteArray dateiinhalt(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// WriteOnly truncates an existing file, and the reload test relies on this to replace a table
// while the program runs. No Text flag either: bytes such as CR LF or a byte-order mark are
// written exactly as given. A failed ASSERT leaves only this helper; the calling test goes on.
void dateischreiben(const QString& name, const QByteArray& inhalt)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << name.toStdString();
    f.write(inhalt);
}

/// The program started with its own settings and data folders; the data
/// folder holds the stroke fonts and whatever tables a test writes first.
class KernPruefungProgramm : public ::testing::Test
{
  protected:
    // Sets up folders and system language but does not start the program, because a start reads
    // the tables and switches: a test first writes its tables and then calls starten(). The
    // settings folder is new for each test, so no stored switch carries over. Language 1033 is not
    // German, so translation starts switched on.
    void SetUp() override
    {
        einstellungsordner = platform::newTestFolder();
        platform::setConfigFolderForTests(einstellungsordner);
        daten = platform::newTestFolder();
        strichschriftenkopieren(daten);
        platform::setDataFolderForTests(daten);
        platform::setSystemLanguageIdForTests(1033);
    }
    // Drops unused dialog answers first, so that none of them is taken by a dialog of a later
    // test, then takes the program down while its data folder is still set. Only after that are
    // folder and system language put back.
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
        platform::setDataFolderForTests(QString());
        platform::setSystemLanguageIdForTests(1031);
    }
    // Writes a table into the data folder. It takes effect at the next start or at a reload from
    // the language dialog, so call it before starten(). A second call with the same name replaces
    // the whole table.
    void tabelle(const QString& name, const QByteArray& inhalt) { dateischreiben(daten + name, inhalt); }
    // Starts without arguments and sends command 101, after which a document must be open. Tests
    // that need the state without a document, or that hold keys during the start, call
    // programmstarten() themselves.
    void starten()
    {
        programmstarten({});
        hclientfenster->sendCommand(101);
        ASSERT_FALSE(keindokument);
    }
    // The title of the first menu serves as the probe for the language the main window shows.
    // Whole texts are looked up with their ampersand, so a table needs the entry "&Datei"; an
    // entry "Datei" is a different text and would leave the menu German.
    QString menuetitel() { return hhauptfenster->menuBar().at(0).title; }
    // Ends with a separator, as file names are appended to it directly; the same holds for the
    // settings folder.
    QString daten;
    QString einstellungsordner;
};

// ---------------------------------------------------------------------------
// Translation tables and the language switch

using KernPruefungUebersetzung = KernPruefungProgramm;

// A pair is a line beginning with "D:" and, directly below it, one beginning with "F:". The marker
// ":Ende String#" closes a text and so allows trailing blanks: "Abbruch   " with three blanks is
// found, "Abbruch" is not, and " rest" behind the marker is lost. A "#" alone ends nothing, as
// "Ende | mit #Strich" shows.
TEST_F(KernPruefungUebersetzung, TableLinesAreTakenAsPairsWithTheirRules)
{
    tabelle(QStringLiteral("Units.vrd"),
            "// D:Kommentar\n"
            "F:Comment\n"
            "D:Datei\n"
            "F:File\n"
            "D:Abbruch   :Ende String#\n"
            "F:Cancel    :Ende String# rest\n"
            "D:Eins\n"  // its partner is the next D: line: both dropped
            "D:Zwei\n"
            "F:Two\n"
            "D:Nein\n" // empty translation: dropped
            "F:\n"
            "D:Ja\n"
            "F:Yes\n"
            "D:\n" // too short, skipped; its F: line is no partner
            "F:Leer\n"
            "D:Hilfe\n"
            "X:Help\n" // not an F: line: the pair is dropped
            "D:Drucken\n"
            "F:Print\n"
            "D:Ende | mit #Strich\n"
            "F:End | with #bar\n"
            "D: Blank vorne\n"
            "F: leading blank\n"
            "D:x\n" // three characters are enough
            "F:y\n"
            " D:Eingerueckt\n" // not at the start of the line
            "F:Indented\n"
            "d:klein\n"
            "F:small\n");
    starten();
    // A lookup that finds no entry returns its argument, so a case whose two texts are equal says
    // that no pair was made. Upper and lower case as well as blanks count: "datei" and "Datei "
    // both miss the entry "Datei".
    const std::map<QString, QString> faelle = {
        {QStringLiteral("Datei"), QStringLiteral("File")},
        {QStringLiteral("datei"), QStringLiteral("datei")},
        {QStringLiteral("Datei "), QStringLiteral("Datei ")},
        {QStringLiteral("Abbruch   "), QStringLiteral("Cancel    ")},
        {QStringLiteral("Abbruch"), QStringLiteral("Abbruch")},
        {QStringLiteral("Eins"), QStringLiteral("Eins")},
        {QStringLiteral("Zwei"), QStringLiteral("Zwei")},
        {QStringLiteral("Nein"), QStringLiteral("Nein")},
        {QStringLiteral("Ja"), QStringLiteral("Yes")},
        {QStringLiteral("Hilfe"), QStringLiteral("Hilfe")},
        {QStringLiteral("Drucken"), QStringLiteral("Print")},
        {QStringLiteral("// D:Kommentar"), QStringLiteral("// D:Kommentar")},
        {QStringLiteral("Kommentar"), QStringLiteral("Kommentar")},
        {QStringLiteral("Ende | mit #Strich"), QStringLiteral("End | with #bar")},
        {QStringLiteral(" Blank vorne"), QStringLiteral(" leading blank")},
        {QStringLiteral("x"), QStringLiteral("y")},
        {QStringLiteral("Eingerueckt"), QStringLiteral("Eingerueckt")},
        {QStringLiteral("klein"), QStringLiteral("klein")},
    };
    for (const auto& [de, erwartet] : faelle)
        EXPECT_EQ(uebersetzedialogtext(de), erwartet) << de.toStdString();
    // Drawn texts come from the same table as dialog texts; just the switch that governs them is
    // another one.
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Drucken")), QStringLiteral("Print"));
}

// Since "D:" counts only at the very start of a line, a byte-order mark left in place would hide
// the first pair. The literal is split behind \xBF because the following D is a hexadecimal digit
// and would otherwise be taken into the escape.
TEST_F(KernPruefungUebersetzung, WindowsLineEndsAndByteOrderMarkDoNotSpoilTheTable)
{
    // A table saved by a Windows editor: a UTF-8 byte-order mark and CR LF.
    tabelle(QStringLiteral("Units.vrd"), "\xEF\xBB\xBF"
                                         "D:&Datei\r\nF:&File\r\nD:Größe\r\nF:Size\r\n");
    starten();
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("&Datei")), QStringLiteral("&File"))
        << "the first pair follows the byte-order mark";
    EXPECT_EQ(uebersetzedialogtext(QString::fromUtf8("Größe")), QStringLiteral("Size"))
        << "no carriage return may stay in a text";
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));
}

// The byte F6 cannot occur in valid UTF-8, so this table has to be read in the other encoding. The
// literals are split before "e" and "bernehmen" because e and b are hexadecimal digits and would
// lengthen the escapes \xDF and \xDC.
TEST_F(KernPruefungUebersetzung, TableThatIsNotUtf8IsReadInTheAnsiCodePage)
{
    // Windows-1252: ö = F6, ß = DF, ü = FC.
    tabelle(QStringLiteral("Units.vrd"), "D:Gr\xF6\xDF" "e\nF:Size\nD:\xDC" "bernehmen\nF:Accept\n");
    starten();
    EXPECT_EQ(uebersetzedialogtext(QString::fromUtf8("Größe")), QStringLiteral("Size"));
    EXPECT_EQ(uebersetzedialogtext(QString::fromUtf8("Übernehmen")), QStringLiteral("Accept"));

    // The language dialog lists the file as read in the ANSI code page.
    Protokoll p;
    // The answer is queued before the command is sent, because the dialog runs inside
    // sendCommand() and is already closed when that call returns. What it showed is then read from
    // `p`.
    antworten(&p, QStringLiteral("&Cancel"));
    hclientfenster->sendCommand(807);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("units.vrd"))) << p[0].alles();
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("Ansi"))) << p[0].alles();
    EXPECT_FALSE(p[0].texte.contains(QStringLiteral("Unicode"))) << p[0].alles();
}

// Replacement by parts works through the entries from the longest to the shortest and leaves out
// those shorter than the given minimum length. With the minimum 0 no parts are replaced at all,
// and just a match of the whole text counts.
TEST_F(KernPruefungUebersetzung, PartsAreReplacedLongestFirstAndOnlyWhenAsked)
{
    tabelle(QStringLiteral("Units.vrd"), "D:Fehler\nF:Error\nD:Lesen\nF:reading\n"
                                         "D:Datei öffnen\nF:Open file\nD:Datei\nF:File\n"
                                         "D:Ab\nF:From\n");
    starten();
    ASSERT_TRUE(translate);
    struct Fall {
        const char* text;
        int mindestlaenge;
        const char* erwartet;
    };
    // In "Datei öffnen und Datei" the entry "Datei öffnen" is used up first, so the shorter
    // "Datei" finds the word at the end and gives "Open file und File". The other way round,
    // "Datei" would break the long phrase. With 7 as the minimum neither "Fehler" (6 letters) nor
    // "Lesen" (5) qualifies.
    const Fall faelle[] = {
        {"Fehler beim Lesen", 5, "Error beim reading"},
        {"Fehler beim Lesen", 0, "Fehler beim Lesen"},
        {"Fehler beim Lesen", 7, "Fehler beim Lesen"}, // both entries shorter than 7
        {"Datei öffnen und Datei", 5, "Open file und File"},
        {"Lesen Lesen", 5, "reading Lesen"},           // one occurrence per entry
        {"Ab Fehler", 5, "Ab Error"},                  // "Ab" is shorter than 5
        {"Fehler", 5, "Error"},                        // the whole text first
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(translate->uebersetzen(QString::fromUtf8(f.text), f.mindestlaenge, kDialogtext),
                  QString::fromUtf8(f.erwartet))
            << f.text << " / " << f.mindestlaenge;
}

// Follows the two switches through a whole cycle: dialog, effect on the running window, storage at
// the program's end and reading at the next start. The menu must change as soon as the dialog
// closes, without a restart.
TEST_F(KernPruefungUebersetzung, SwitchingTranslationOffAndOnTakesEffectAndIsKeptForTheNextStart)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\nD:Drucken\nF:Print\n");
    starten();
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));

    // Both boxes off.
    Protokoll p;
    // Clicking toggles a box, so just the ticked ones are clicked; both are off afterwards
    // whatever state they had when the dialog opened.
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::CheckBox && d.isChecked(id))
                d.click(id);
    });
    hclientfenster->sendCommand(807);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Translation"));
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(translate->schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(menuetitel(), QStringLiteral("&Datei"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Drucken")), QStringLiteral("Drucken"));

    // Ending the program keeps the switches; the next start reads them.
    programmende();
    // programmende() comes first because it is the step that stores the switches;
    // programmabbauen() then removes the program so that starten() can build it again in the same
    // test.
    programmabbauen();
    {
        // The value names are spelled out here because they are the stored format: renaming one in
        // the program would make it forget the switches of existing installations. The block
        // closes the store before the next start opens it.
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        EXPECT_EQ(store.readInt(QStringLiteral("schalter_dialog_uebersetzen")), std::optional<qint32>(0));
        EXPECT_EQ(store.readInt(QStringLiteral("schalter_graphik_uebersetzen")), std::optional<qint32>(0));
        const auto sep = store.readInt(QStringLiteral("Translate Kennung01QUORSV"));
        ASSERT_TRUE(sep.has_value()) << "the SEP abbreviation flag is kept too";
        EXPECT_TRUE(*sep == 5 || *sep == 6) << *sep;
    }
    starten();
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(menuetitel(), QStringLiteral("&Datei"));
}

// 2055 is 0x0807; its low ten bits are 7, the primary language German, just as with 1031 (0x0407).
// A comparison with 1031 alone would take a Swiss system for a foreign one.
TEST_F(KernPruefungUebersetzung, GermanSystemWithoutStoredSwitchesStartsUntranslated)
{
    platform::setSystemLanguageIdForTests(2055); // German (Switzerland)
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    starten();
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(translate->schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(menuetitel(), QStringLiteral("&Datei"));
}

// The values are read in the order dialog, graphics, SEP flag, and reading stops at the first one
// that is absent. What was not read keeps its start value, 1 for dialogs and 2 for graphics. So in
// the second case the stored graphics value 0 has no effect, because the dialog value before it is
// absent.
TEST_F(KernPruefungUebersetzung, StoredSwitchesAreReadUpToTheFirstMissingValue)
{
    struct Fall {
        int sprache;
        std::optional<int> dialog, grafik, sep;
        int erwartetdialog, erwartetgrafik;
    };
    const Fall faelle[] = {
        {1033, 0, std::nullopt, std::nullopt, 0, 2},   // the graphics value is missing: it keeps its start value
        {1033, std::nullopt, 0, 5, 1, 2},              // the first is missing: nothing is read
        {1031, 1, 2, std::nullopt, 0, 0},              // German system: any missing value means untranslated
        {1031, 1, 2, 6, 1, 2},                         // German system, everything stored
        {3079, std::nullopt, std::nullopt, std::nullopt, 0, 0}, // German (Austria)
        {1036, std::nullopt, std::nullopt, std::nullopt, 1, 2}, // French
    };
    for (const Fall& f : faelle) {
        // A new settings folder for each case, as a value written by the case before would
        // otherwise count as stored. Folder and language have to be set before the start that
        // reads them.
        platform::setConfigFolderForTests(platform::newTestFolder());
        platform::setSystemLanguageIdForTests(f.sprache);
        {
            platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
            if (f.dialog)
                store.writeInt(QStringLiteral("schalter_dialog_uebersetzen"), *f.dialog);
            if (f.grafik)
                store.writeInt(QStringLiteral("schalter_graphik_uebersetzen"), *f.grafik);
            if (f.sep)
                store.writeInt(QStringLiteral("Translate Kennung01QUORSV"), *f.sep);
        }
        tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
        programmstarten({});
        EXPECT_EQ(translate->schalter_dialog_uebersetzen, f.erwartetdialog) << "language " << f.sprache;
        EXPECT_EQ(translate->schalter_graphik_uebersetzen, f.erwartetgrafik) << "language " << f.sprache;
        // The program must be gone before the next case changes the folders. After the last case
        // TearDown() calls programmabbauen() once more, so that function has to bear a call with
        // no program running.
        programmabbauen();
    }
}

// With a Russian table present the stored switches no longer decide: the dialog switch is 0, yet
// the menu comes up in English. From then on the entry chosen in the language list rules, and the
// dialog with the two boxes is replaced by one with the title "?".
TEST_F(KernPruefungUebersetzung, RussianTableTranslatesIntoEnglishUntilALanguageIsChosen)
{
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        store.writeInt(QStringLiteral("schalter_dialog_uebersetzen"), 0);
        store.writeInt(QStringLiteral("schalter_graphik_uebersetzen"), 0);
        store.writeInt(QStringLiteral("Translate Kennung01QUORSV"), 6);
    }
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    tabelle(QStringLiteral("Units_ru.vrd"), "D:&Datei\nF:&Файл\n");
    starten();
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));

    // Choose "Deutsch": German although nothing else changed.
    Protokoll p;
    // The language list is found by its three entries, Deutsch, English and Русский, rather than
    // by a control number. Another language in the list would make this search, and the ones like
    // it below, find nothing.
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.itemCount(id) == 3)
                d.selectItem(id, 0);
    });
    hclientfenster->sendCommand(807);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("?"));
    // List position and language number are two different scales. Position 0 gives language 1, but
    // position 2 gives language 4, because the list leaves a language out; code that adds one to
    // the position would go wrong at Russian.
    EXPECT_EQ(translate->welchespracheistaktiv(), 1);
    EXPECT_EQ(menuetitel(), QStringLiteral("&Datei"));

    // Then the third entry of the list, Русский, is language 4.
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.itemCount(id) == 3) {
                EXPECT_EQ(d.itemText(id, 2), QString::fromUtf8("Русский"));
                d.selectItem(id, 2);
            }
    });
    hclientfenster->sendCommand(807);
    EXPECT_EQ(translate->allesuebersetzen_de_uk_es_ru, 4);
    EXPECT_EQ(menuetitel(), QString::fromUtf8("&Файл"));

    // Opened again, the list stands on Русский; Cancel keeps it.
    int vorgewaehlt = -1;
    antworten(&p, QStringLiteral("&Cancel"), [&](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.itemCount(id) == 3)
                vorgewaehlt = d.currentIndex(id);
    });
    hclientfenster->sendCommand(807);
    EXPECT_EQ(vorgewaehlt, 2);
    EXPECT_EQ(translate->allesuebersetzen_de_uk_es_ru, 4);
}

// A Spanish table beside the program neither changes the language in use nor brings up the
// language list. spanishavailable() has to say false even though the file lies there, and the
// dialog stays the one with the two switches.
TEST_F(KernPruefungUebersetzung, SpanishTableIsNeverOfferedAndEnglishStaysInUse)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    tabelle(QStringLiteral("Units_es.vrd"), "D:&Datei\nF:&Archivo\n");
    starten();
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));
    EXPECT_FALSE(translate->spanishavailable());
    Protokoll p;
    antworten(&p, QStringLiteral("&Cancel"));
    hclientfenster->sendCommand(807);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Translation")) << "the two-switch dialog, no language list";
    for (const QString& t : p[0].texte)
        EXPECT_FALSE(t.contains(QString::fromUtf8("Español"))) << p[0].alles();
}

// The translate object exists even without a table, so a non-null pointer says nothing about
// translations being there; vorhanden() is the question to ask. Lookups may still be called and
// hand back the German text.
TEST_F(KernPruefungUebersetzung, WithoutTableEverythingStaysGermanAndTheLanguageCommandDoesNothing)
{
    starten();
    ASSERT_TRUE(translate);
    EXPECT_FALSE(translate->vorhanden());
    EXPECT_EQ(menuetitel(), QStringLiteral("&Datei"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    hclientfenster->sendCommand(807); // no responder queued: no dialog may come
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// The language mark goes between name and extension: "X.pdf" becomes "X-d.pdf". A name without
// extension gets ".hlp", so "X" and "X.hlp" both give "X-e.hlp". The switch is read at each call,
// so a change of language shows in the next name asked for.
TEST_F(KernPruefungUebersetzung, HelpFileNameFollowsTheDialogLanguage)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    starten();
    translate->schalter_dialog_uebersetzen = 1;
    EXPECT_EQ(translate->gethelpname(QStringLiteral("X.hlp")), QStringLiteral("X-e.hlp"));
    EXPECT_EQ(translate->gethelpname(QStringLiteral("X")), QStringLiteral("X-e.hlp"));
    translate->schalter_dialog_uebersetzen = 0;
    EXPECT_EQ(translate->gethelpname(QStringLiteral("X.pdf")), QStringLiteral("X-d.pdf"));
}

// Trace for "abDRUCKcd" with the minimum 4: "DRUCK" is the longest entry and is taken first; what
// remains around it reads "abcd", which looks like the second entry. Replacing there would tear
// the result apart, so "ab" and "cd" must stay on their sides of "PRINT".
TEST_F(KernPruefungUebersetzung, PartReplacementPutsNoTranslationWhereItsEntryDoesNotStand)
{
    // "abcd" stands in the working copy only across the seam that taking
    // out "DRUCK" left; in the text itself it stands nowhere.
    tabelle(QStringLiteral("Units.vrd"), "D:DRUCK\nF:PRINT\nD:abcd\nF:WXYZ\n");
    starten();
    EXPECT_EQ(translate->uebersetzen(QStringLiteral("abDRUCKcd"), 4, kDialogtext), QStringLiteral("abPRINTcd"));
    // A refused hit must not end the search for that entry. The first "abcd" is the seam, the
    // second one really stands in the text and has to become "WXYZ".
    EXPECT_EQ(translate->uebersetzen(QStringLiteral("abDRUCKcd abcd"), 4, kDialogtext),
              QStringLiteral("abPRINTcd WXYZ"));
}

// Tables with the stem Quor and with the stem Units are both read, and their entries work together
// as one table. The dialog lists the file names in lower case, so "Quor.vrd" appears as
// "quor.vrd".
TEST_F(KernPruefungUebersetzung, BothStemsAreReadAndListed)
{
    tabelle(QStringLiteral("Quor.vrd"), "D:Drucken\nF:Print\n");
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    starten();
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Drucken")), QStringLiteral("Print"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("&Datei")), QStringLiteral("&File"));
    Protokoll p;
    antworten(&p, QStringLiteral("&Cancel"));
    hclientfenster->sendCommand(807);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("quor.vrd"))) << p[0].alles();
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("units.vrd"))) << p[0].alles();
}

// The two switches are independent. After the graphics box is cleared the same word "Drucken" is
// "Print" in a dialog and stays "Drucken" in the drawing, so callers must pick the lookup function
// that fits where the text will appear.
TEST_F(KernPruefungUebersetzung, DialogAndDrawnTextsFollowTheirOwnSwitch)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\nD:Drucken\nF:Print\n");
    starten();
    // Only the graphics box off: dialogs English, the drawing German.
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        // steuerelement() finds a control by its caption and gives 0 when there is none. The click
        // depends on that, so a changed caption shows as a failed expectation and the dialog is
        // still answered.
        const int grafik = steuerelement(d, QStringLiteral("Graphiktexte übersetzen (translate graphics)"));
        EXPECT_NE(grafik, 0);
        if (grafik)
            d.click(grafik);
    });
    hclientfenster->sendCommand(807);
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(translate->schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Drucken")), QStringLiteral("Print"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Drucken")), QStringLiteral("Drucken"));
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));

    // The English tooltip form translates whatever the dialog switch says
    // and leaves the switch as it was.
    translate->schalter_dialog_uebersetzen = 0;
    EXPECT_EQ(uebersetzeenglisch(QStringLiteral("Drucken")), QStringLiteral("Print"));
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Drucken")), QStringLiteral("Drucken"));
}

// The keys count while the program starts, so they are set before programmstarten() and released
// right after it; command 101 then runs with no key held. This is why starten() cannot be used
// here. The table lies in place, yet vorhanden() must report none.
TEST_F(KernPruefungUebersetzung, BothShiftKeysHeldAtStartLeaveTheProgramUntranslated)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    platform::keyState().set(platform::VK_LSHIFT, true);
    platform::keyState().set(platform::VK_RSHIFT, true);
    programmstarten({});
    platform::keyState().clear();
    hclientfenster->sendCommand(101);
    EXPECT_FALSE(translate->vorhanden());
    EXPECT_EQ(menuetitel(), QStringLiteral("&Datei"));
}

// Spanish is left out of the list but its file is still read and listed. The choice of a language
// lives in the running program alone: after a proper end and a new start the language number is 0
// again, meaning none chosen, and English shows.
TEST_F(KernPruefungUebersetzung, ChosenLanguageIsNotKeptBetweenRunsAndSpanishIsLeftOutOfTheList)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    tabelle(QStringLiteral("Units_es.vrd"), "D:&Datei\nF:&Archivo\n");
    tabelle(QStringLiteral("Units_ru.vrd"), "D:&Datei\nF:&Файл\n");
    starten();
    Protokoll p;
    QStringList liste;
    antworten(&p, QStringLiteral("&OK"), [&](platform::TemplateDialog& d) {
        // Takes a list of any length, unlike the search for exactly three entries elsewhere. If
        // Spanish were offered, the fourth entry would appear in `liste` and fail the comparison,
        // instead of the list not being found.
        for (int id : d.ids())
            if (d.itemCount(id) > 0) {
                for (int i = 0; i < d.itemCount(id); ++i)
                    liste << d.itemText(id, i);
                EXPECT_EQ(d.currentIndex(id), 1) << "English is preselected";
                d.selectItem(id, 0);
            }
    });
    hclientfenster->sendCommand(807);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(liste, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English"), QString::fromUtf8("Русский")}));
    EXPECT_TRUE(p[0].enthaelt(QString::fromUtf8("Sprache / Language / Язык:"))) << p[0].alles();
    // Every file read is listed, the Spanish one too.
    for (const char* datei : {"units.vrd", "units_es.vrd", "units_ru.vrd"})
        EXPECT_TRUE(p[0].texte.contains(QLatin1String(datei))) << datei << " in " << p[0].alles();
    EXPECT_EQ(menuetitel(), QStringLiteral("&Datei"));

    // Ends the program properly and not just by taking it down, so that the test covers the point
    // at which settings are stored; the chosen language must not be among them.
    programmende();
    programmabbauen();
    starten();
    EXPECT_EQ(translate->allesuebersetzen_de_uk_es_ru, 0);
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));
}

// Counts distinct pairs over both stems. Units.vrd holds "&Datei" twice and "Hilfe" once, which
// makes 2, and "Drucken" from Quor.vrd makes 3; counting lines as they come would give 4. The
// second round must say 3 again, which shows that a reload replaces the old entries and does not
// add to them.
TEST_F(KernPruefungUebersetzung, ReloadReadsBothStemsOnceAndCountsEachPairOnce)
{
    {
        // This stored value has to be there before the start; with it the language dialog carries
        // the button "Wiedereinlesen (Reload)" used below.
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        store.writeInt(kUebersetzermodus, 1);
    }
    tabelle(QStringLiteral("Quor.vrd"), "D:Drucken\nF:Print\n");
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\nD:&Datei\nF:&File\nD:Hilfe\nF:Help\n");
    starten();
    // The user edits a table while the program runs.
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&Data\nD:&Datei\nF:&Data\nD:Hilfe\nF:Help\n");
    for (int runde = 0; runde < 2; ++runde) {
        Protokoll p;
        // Two answers for one command: the reload brings up its message box before sendCommand()
        // returns. Answers are used in the order they are queued, so the one for the message must
        // come second.
        antworten(&p, QStringLiteral("Wiedereinlesen (Reload)"));
        antworten(&p, QStringLiteral("OK"));
        hclientfenster->sendCommand(807);
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(p[1].titel, QStringLiteral("Info"));
        EXPECT_TRUE(p[1].enthaelt(QStringLiteral("3 Zeilen neu gelesen !"))) << p[1].alles();
        EXPECT_EQ(menuetitel(), QStringLiteral("&Data"));
        EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Drucken")), QStringLiteral("Print"));
    }
}

// The German system sets the dialog switch to 0, but as long as no language has been chosen a
// Russian table still makes the program English. welchespracheistaktiv() gives 1 here although the
// menu is English, so that number alone does not tell which language is on the screen.
TEST_F(KernPruefungUebersetzung, GermanSystemWithARussianTableStillStartsInEnglish)
{
    platform::setSystemLanguageIdForTests(1031);
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    tabelle(QStringLiteral("Units_ru.vrd"), "D:&Datei\nF:&Файл\n");
    starten();
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));
    EXPECT_EQ(translate->welchespracheistaktiv(), 1) << "language not chosen yet";
}

// The two tooltip functions each have a fixed target language and must work even with German
// chosen. If they switch the language for the lookup they have to switch it back, which the last
// three expectations check: the ordinary lookup, the language number and the dialog switch are as
// before.
TEST_F(KernPruefungUebersetzung, TooltipFormsGiveTheirLanguageWhateverIsChosen)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    tabelle(QStringLiteral("Units_ru.vrd"), "D:&Datei\nF:&Файл\n");
    starten();
    QString schrift;
    // The font family has to be asked for while the dialog is open, hence inside the answer. No
    // protocol is passed, as nothing else of this dialog is looked at. Liberation Sans is accepted
    // too, being the usual substitute where Arial is not installed.
    antworten(nullptr, QStringLiteral("&OK"), [&](platform::TemplateDialog& d) {
        schrift = d.fontFamily();
        for (int id : d.ids())
            if (d.itemCount(id) == 3)
                d.selectItem(id, 0);
    });
    hclientfenster->sendCommand(807);
    EXPECT_TRUE(schrift.contains(QStringLiteral("Arial")) || schrift.contains(QStringLiteral("Liberation Sans")))
        << "a Russian table runs the dialog in Arial, not " << schrift.toStdString();
    ASSERT_EQ(translate->allesuebersetzen_de_uk_es_ru, 1);
    EXPECT_EQ(uebersetzeenglisch(QStringLiteral("&Datei")), QStringLiteral("&File"));
    EXPECT_EQ(uebersetzerussisch(QStringLiteral("&Datei")), QString::fromUtf8("&Файл"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("&Datei")), QStringLiteral("&Datei"));
    EXPECT_EQ(translate->allesuebersetzen_de_uk_es_ru, 1);
    EXPECT_EQ(translate->schalter_dialog_uebersetzen, 1);
}

// The count and the sentence are put together after translation: the table entry is "Zeilen neu
// gelesen !" without a number, and 2 pairs give "2 lines read again !". An entry that included a
// number would not be found.
TEST_F(KernPruefungUebersetzung, ReloadMessageIsShownInTheChosenLanguage)
{
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        store.writeInt(kUebersetzermodus, 1);
    }
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\nD:Zeilen neu gelesen !\nF:lines read again !\n");
    starten();
    Protokoll p;
    antworten(&p, QStringLiteral("Wiedereinlesen (Reload)"));
    antworten(&p, QStringLiteral("OK"));
    hclientfenster->sendCommand(807);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("2 lines read again !"))) << p[1].alles();
}

// The captions for graphics and for the SEP abbreviations are already given in two languages, so
// the table must not touch them. The table therefore holds entries for exactly these texts; if one
// were looked up, "Grafik wandeln" or "A" and "B" would appear.
TEST_F(KernPruefungUebersetzung, SepAbbreviationDialogKeepsItsEnglishCaptionsAndTheChoiceIsKept)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\nD:translate graphics\nF:Grafik wandeln\n"
                                         "D:SEP-Kuerzel (deutsch)|SEP abbrevs. (english)|\nF:A|B|\n");
    starten();
    ASSERT_NE(sep, nullptr);
    // Both values are set by hand so that the dialog offers the choice and starts from 6. Picking
    // the second entry, the English abbreviations, must turn this into 5; starting from 5 the test
    // could not tell whether the pick had any effect.
    sep->englischvorhanden = true;
    sep->sepkuerzelinenglisch = 6;
    Protokoll p;
    QStringList eintraege;
    antworten(&p, QStringLiteral("&OK"), [&](platform::TemplateDialog& d) {
        for (int id : d.ids())
            if (d.itemCount(id) == 2) {
                for (int i = 0; i < 2; ++i)
                    eintraege << d.itemText(id, i);
                d.selectItem(id, 1);
            }
    });
    // Whether a further message comes is left open, so its answer may stay unused. It has to be
    // cleared below before the program ends, and the protocol is asked for at least one dialog.
    antworten(nullptr, QString()); // a catalogue message, if any
    hclientfenster->sendCommand(807);
    platform::clearResponders();
    ASSERT_GE(p.size(), 1u);
    bool grafik = false;
    for (const QString& t : p[0].texte)
        grafik = grafik || t.trimmed() == QStringLiteral("translate graphics");
    EXPECT_TRUE(grafik) << p[0].alles();
    EXPECT_FALSE(p[0].enthaelt(QStringLiteral("Grafik wandeln"))) << p[0].alles();
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("SEP-Kuerzel (deutsch)"), QStringLiteral("SEP abbrevs. (english)")}));
    EXPECT_EQ(sep->sepkuerzelinenglisch, 5);

    programmende();
    programmabbauen();
    platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
    EXPECT_EQ(store.readInt(QStringLiteral("Translate Kennung01QUORSV")), std::optional<qint32>(5));
}

// For one file name the data folder is searched before the settings folder, and the first hit ends
// the search. The tables are not merged: "Hilfe" stands only in the user's own table and so stays
// untranslated while the other file exists.
TEST_F(KernPruefungUebersetzung, TableBesideTheProgramComesBeforeTheUsersOwn)
{
    dateischreiben(einstellungsordner + QStringLiteral("Units.vrd"), "D:&Datei\nF:&Akte\nD:Hilfe\nF:Help\n");
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\n");
    starten();
    EXPECT_EQ(menuetitel(), QStringLiteral("&File"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Hilfe")), QStringLiteral("Hilfe")) << "only the first file found is read";
    programmabbauen();

    // With the file in the data folder gone, the table in the settings folder is found at the next
    // start. It has been there all along, so just the search order made the difference.
    QFile::remove(daten + QStringLiteral("Units.vrd"));
    starten();
    EXPECT_EQ(menuetitel(), QStringLiteral("&Akte"));
}

// ---------------------------------------------------------------------------
// The Windows font of the sheet: dialog and font block

/// Puts the font slots back as they were, for the tests that run after.
class KernPruefungSchrift : public KernPruefungProgramm
{
  protected:
    // The font slots are global and outlive the program object, and some tests change them without
    // starting the program at all. They are therefore copied here and not left to the program's
    // own start and end.
    void SetUp() override
    {
        KernPruefungProgramm::SetUp();
        arten = schriftarten;
        metriken = schriftmetriken;
        gemerkt = gemerkteschrift;
    }
    // The base class goes first: it takes the program down, and whatever that does to the slots is
    // then overwritten by the saved copies. In the other order such a change would reach the next
    // test.
    void TearDown() override
    {
        KernPruefungProgramm::TearDown();
        schriftarten = arten;
        schriftmetriken = metriken;
        gemerkteschrift = gemerkt;
    }
    // One entry per font slot; an empty optional is a slot that holds no font. The measurements
    // are kept in a parallel array under the same index, so the two have to be restored together.
    std::array<std::optional<platform::LogFont>, 26> arten;
    std::array<tschriftmetrik, 26> metriken;
    std::optional<platform::LogFont> gemerkt;
};

/// The three lines of the font block in a document's bytes (empty when none).
QStringList schriftblockimdokument(const QByteArray& bytes)
{
    // Latin-1 turns every byte into exactly one character, so a document can be split this way
    // whatever else it contains. The first header line found counts.
    const QStringList zeilen = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    const qsizetype i = zeilen.indexOf(kSchriftblockKopf);
    // The header needs two more lines after it, the numbers and the font name. With the header at
    // index 10 the list must have at least 13 lines; otherwise the block counts as absent.
    if (i < 0 || i + 2 >= zeilen.size())
        return {};
    return zeilen.mid(i, 3);
}

// The twelve numbers are, in order, width, escapement, orientation, weight, italic, underline,
// strikeout, character set, output precision, clip precision, quality, and pitch with family. The
// height is not among them, so a reader of the block cannot restore it.
TEST_F(KernPruefungSchrift, DefaultSlotWritesTheKnownBlock)
{
    setzeschriftstandard(3);
    EXPECT_EQ(schriftblock(3), (QStringList{QStringLiteral("RIVARUZ Vers. 3.11"),
                                            QStringLiteral("0 0 0 400 0 0 0 0 0 0 0 34"), QStringLiteral("Arial")}));
    // Through a file: each line ended by CR LF, the height not stored.
    schriftarten[3]->height = 77;
    // The height 77 set just before must leave no trace: the text written equals the default
    // block, with a line end after the font name too.
    QString text;
    QTextStream s(&text);
    schreibeschrift(s, 3);
    s.flush();
    EXPECT_EQ(text, QStringLiteral("RIVARUZ Vers. 3.11\r\n0 0 0 400 0 0 0 0 0 0 0 34\r\nArial\r\n"));
}

// The character widths of a slot are costly to lose without need, so reading a block discards them
// just when the font itself differs. A change of pitch and family alone keeps them; a change of
// weight, name or quality makes them invalid.
TEST_F(KernPruefungSchrift, ReadingABlockKeepsMeasurementsUnlessTheFontChanged)
{
    setzeschrift(4, QStringLiteral("Arial"), 0, 400);
    setzeschriftstandard(4);
    berechnezeichenbreiten(4);
    ASSERT_TRUE(schriftmetriken[4].gueltig);
    struct Fall {
        const char* zahlen;
        const char* name;
        bool gueltig;
    };
    const Fall faelle[] = {
        {"0 0 0 400 0 0 0 0 0 0 0 34", "Arial", true},
        {"0 0 0 400 0 0 0 0 0 0 0 18", "Arial", true}, // pitch and family alone
        {"0 0 0 700 0 0 0 0 0 0 0 18", "Arial", false},
        {"0 0 0 700 0 0 0 0 0 0 0 18", "Liberation Serif", false},
        {"0 0 0 700 0 0 0 0 0 0 1 18", "Liberation Serif", false}, // quality
    };
    // The cases build on one another, as each read leaves its font in the slot. The third differs
    // from the second in weight (400 to 700), the fourth from the third in the name, the fifth
    // from the fourth in quality; reordering them would change what they check.
    for (const Fall& f : faelle) {
        berechnezeichenbreiten(4);
        ASSERT_TRUE(schriftmetriken[4].gueltig);
        EXPECT_TRUE(lieseschriftzeilen({kSchriftblockKopf, QString::fromLatin1(f.zahlen), QString::fromLatin1(f.name)}, 4));
        EXPECT_EQ(schriftmetriken[4].gueltig, f.gueltig) << f.zahlen << " " << f.name;
    }
}

TEST_F(KernPruefungSchrift, BlockFieldsAreReadAsStoredAndCut)
{
    setzeschriftstandard(5);
    // The header is not compared; byte fields take the low 8 bits; more on
    // the line is read over; the face is cut to 31 characters.
    const QString lang = QStringLiteral("Eine Schrift mit vierzig Zeichen Namen!!");
    // Guards the literal: with fewer than 32 characters the cut to 31 would not be exercised.
    ASSERT_EQ(lang.size(), 40);
    ASSERT_TRUE(lieseschriftzeilen({QStringLiteral("irgendwas"), QStringLiteral("7 900 450 700 257 1 1 417 3 2 1 18 99"), lang}, 5));
    // Two fields show the cut to 8 bits: italic 257 is 256 + 1 and becomes 1, the character set
    // 417 is 256 + 161 and becomes 161. Escapement 900 and weight 700 are wider fields and stay
    // whole. The thirteenth number, 99, belongs to no field.
    const platform::LogFont& f = *schriftarten[5];
    EXPECT_EQ(f.width, 7);
    EXPECT_EQ(f.escapement, 900);
    EXPECT_EQ(f.orientation, 450);
    EXPECT_EQ(f.weight, 700);
    EXPECT_EQ(f.italic, 1);
    EXPECT_EQ(f.underline, 1);
    EXPECT_EQ(f.strikeOut, 1);
    EXPECT_EQ(f.charSet, 161);
    EXPECT_EQ(f.outPrecision, 3);
    EXPECT_EQ(f.clipPrecision, 2);
    EXPECT_EQ(f.quality, 1);
    EXPECT_EQ(f.pitchAndFamily, 18);
    EXPECT_EQ(f.faceName, lang.left(31));
    // Writing gives the stored values and not the ones read, so a block with oversized numbers
    // comes out normalised: 257 is written as 1 and 417 as 161, and the surplus number is gone.
    EXPECT_EQ(schriftblock(5).at(1), QStringLiteral("7 900 450 700 1 1 1 161 3 2 1 18"));

    // A damaged number line leaves the slot as it was.
    EXPECT_FALSE(lieseschriftzeilen({kSchriftblockKopf, QStringLiteral("0 0 x 400"), QStringLiteral("Arial")}, 5));
    EXPECT_EQ(schriftarten[5]->weight, 700);
    EXPECT_EQ(schriftarten[5]->faceName, lang.left(31));
}

// The last two arguments are italic and weight; -1 and 0 lie outside their ranges and mean "leave
// as it is". Height and escapement are not spared: whatever the slot held, it ends with 255 and 0.
// The call also measures the font, so the widths are valid afterwards.
TEST_F(KernPruefungSchrift, MakingASlotsFontKeepsItalicAndWeightOutOfRange)
{
    setzeschriftstandard(6);
    schriftarten[6]->weight = 700;
    schriftarten[6]->italic = 1;
    schriftarten[6]->escapement = 900;
    schriftarten[6]->height = 20;
    setzeschrift(6, QStringLiteral("Arial"), -1, 0);
    EXPECT_EQ(schriftarten[6]->weight, 700);
    EXPECT_EQ(schriftarten[6]->italic, 1);
    EXPECT_EQ(schriftarten[6]->height, 255);
    EXPECT_EQ(schriftarten[6]->escapement, 0);
    EXPECT_TRUE(schriftmetriken[6].gueltig);
    setzeschrift(6, QStringLiteral("Arial"), 0, 400);
    EXPECT_EQ(schriftarten[6]->weight, 400);
    EXPECT_EQ(schriftarten[6]->italic, 0);
}

// Used to tell whether the font has changed since merkeschrift(). Height, quality and output
// precision may differ without counting as a change; pitch with family and the face name do count.
TEST_F(KernPruefungSchrift, RememberedFontComparesOnlyWhatTheBlockKeeps)
{
    setzeschriftstandard(0);
    merkeschrift();
    EXPECT_TRUE(schriftunveraendert());
    schriftarten[0]->height = 20;
    schriftarten[0]->quality = 2;
    schriftarten[0]->outPrecision = 3;
    EXPECT_TRUE(schriftunveraendert());
    schriftarten[0]->pitchAndFamily = 18;
    EXPECT_FALSE(schriftunveraendert());
    // Puts pitch and family back to the default first, so that the next difference comes from the
    // face name alone.
    setzeschriftstandard(0);
    schriftarten[0]->faceName = QStringLiteral("Arial Black");
    EXPECT_FALSE(schriftunveraendert());

    // The name for the copy comes from the third argument and not from the source font, and it is
    // cut to 31 characters like a name read from a block.
    platform::LogFont ziel;
    kopiereschrift(ziel, *schriftarten[0], QStringLiteral("Ein sehr langer Schriftname mit mehr als 31 Zeichen"));
    EXPECT_EQ(ziel.faceName, QStringLiteral("Ein sehr langer Schriftname mit mehr als 31 Zeichen").left(31));
}

// The document on disk carries Liberation Mono while the open one has been changed to Liberation
// Serif. The fourth flag of kzqdateiladen() is true here and false where a document is opened in
// place of the current one; when appending, the font block of the file must be read past without
// reaching slot 0.
TEST_F(KernPruefungSchrift, AppendingADocumentKeepsTheOpenDocumentsFont)
{
    starten();
    // Command 503 opens the font dialog, and the request's object is the font being edited. The
    // cast is unchecked, so this answer must be queued directly before that dialog. Returning 1
    // accepts the changed font, 0 cancels.
    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::LogFont*>(r.object)->faceName = QStringLiteral("Liberation Mono");
        return 1;
    });
    hclientfenster->sendCommand(503);
    QString name = platform::newTestFolder() + QStringLiteral("anhang.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));

    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::LogFont*>(r.object)->faceName = QStringLiteral("Liberation Serif");
        return 1;
    });
    hclientfenster->sendCommand(503);
    ASSERT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
    ASSERT_TRUE(kzqdateiladen(true, true, true, true, name));
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
}

// The font block travels in the settings file as well as in documents. einstellungenschreiben()
// returns an error text, so an empty result is success.
TEST_F(KernPruefungSchrift, FontComesBackFromALoadedSettingsFile)
{
    starten();
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& lf = *static_cast<platform::LogFont*>(r.object);
        lf.faceName = QStringLiteral("Liberation Mono");
        lf.weight = 700;
        lf.italic = 1;
        return 1;
    });
    hclientfenster->sendCommand(503);
    const QString name = platform::newTestFolder() + QStringLiteral("schrift.alg");
    ASSERT_TRUE(einstellungenschreiben(name).isEmpty());

    setzeschriftstandard(0);
    // Makes sure that slot 0 has really lost the chosen font; otherwise the expectations after
    // loading would hold without the file having been read.
    ASSERT_EQ(schriftarten[0]->faceName, QStringLiteral("Arial"));
    Protokoll p;
    dateiwahl(&p, name);
    EXPECT_TRUE(einstellungenladendialog());
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Mono"));
    EXPECT_EQ(schriftarten[0]->weight, 700);
    EXPECT_EQ(schriftarten[0]->italic, 1);
    platform::clearResponders();
}

// Blanks and tabs separate the numbers in any quantity, also at the ends of the line; a split on
// single blanks would see empty fields in the first case. A negative byte field wraps: -1 has the
// low 8 bits 255.
TEST_F(KernPruefungSchrift, HandEditedNumberLinesAreReadLikeTheProgramsOwn)
{
    struct Fall {
        const char* zeile;
        int gewicht;
        int kursiv;
    };
    const Fall faelle[] = {
        {"0  0 0 700 1 0 0 0 0 0 0 34", 700, 1},      // two blanks
        {"0\t0\t0\t600\t0\t0\t0\t0\t0\t0\t0\t34", 600, 0}, // tabs
        {" 0 0 0 500 0 0 0 0 0 0 0 34 ", 500, 0},     // blanks at both ends
        {"0 0 0 400 -1 0 0 0 0 0 0 34", 400, 255},    // low 8 bits of -1
    };
    for (const Fall& f : faelle) {
        // Starts each case from the default font, so weight and italic can only come from the line
        // under test.
        setzeschriftstandard(7);
        EXPECT_TRUE(lieseschriftzeilen({kSchriftblockKopf, QString::fromLatin1(f.zeile), QStringLiteral("Arial")}, 7))
            << f.zeile;
        EXPECT_EQ(schriftarten[7]->weight, f.gewicht) << f.zeile;
        EXPECT_EQ(schriftarten[7]->italic, f.kursiv) << f.zeile;
    }
}

// An empty face name is a valid value, not damage: the third line of the block is there but has no
// characters. It must not be replaced by a default name when loading, and both drawing and saving
// have to cope with it.
TEST_F(KernPruefungSchrift, DocumentWithAnEmptyFaceNameLoadsAndDraws)
{
    starten();
    QString name = platform::newTestFolder() + QStringLiteral("leer.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    QByteArray bytes = dateiinhalt(name);
    const QByteArray alt = "RIVARUZ Vers. 3.11\r\n0 0 0 400 0 0 0 0 0 0 0 34\r\nArial\r\n";
    // The default block must occur exactly once, because replace() changes every occurrence; more
    // than one would alter other parts of the document.
    ASSERT_EQ(bytes.count(alt), 1);
    bytes.replace(alt, "RIVARUZ Vers. 3.11\r\n0 0 0 400 0 0 0 0 0 0 0 34\r\n\r\n");
    dateischreiben(name, bytes);
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    EXPECT_TRUE(schriftarten[0]->faceName.isEmpty());
    EXPECT_TRUE(allesplotten(QString(), true));
    QString zweiter = platform::newTestFolder() + QStringLiteral("leer2.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, zweiter));
    EXPECT_EQ(schriftblockimdokument(dateiinhalt(zweiter)).value(2), QString());
}

TEST_F(KernPruefungSchrift, StrokeFontSlotsCannotBeFreed)
{
    starten();
    EXPECT_FALSE(gibzeichensatzfrei(1));
    EXPECT_FALSE(gibzeichensatzfrei(0));
}

// Cancelling is not entirely without effect. setzeschrift() leaves the height at 255, the dialog
// is given the slot at height 20, and this height stays after Cancel. The widths measured at 255
// no longer fit, so they must be marked invalid and taken again before use.
TEST_F(KernPruefungSchrift, FontDialogOpensOnSlotZeroAtHeight20AndCancelChangesNothingElse)
{
    starten();
    setzeschrift(0, QStringLiteral("Arial"), 0, 400);
    berechnezeichenbreiten(0);
    // A copy and not a reference, since the dialog command changes the slot itself and a reference
    // would compare it with itself.
    const platform::LogFont vorher = *schriftarten[0];
    platform::LogFont gesehen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
        if (r.object)
            gesehen = *static_cast<platform::LogFont*>(r.object);
        return 0;
    });
    hclientfenster->sendCommand(503);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(gesehen.faceName, vorher.faceName);
    EXPECT_EQ(gesehen.height, 20);
    EXPECT_EQ(schriftarten[0]->height, 20);
    EXPECT_EQ(schriftarten[0]->faceName, vorher.faceName);
    EXPECT_EQ(schriftarten[0]->weight, vorher.weight);
    EXPECT_FALSE(schriftmetriken[0].gueltig);
}

// Carries a font through dialog, slot, file and back. Of the twelve numbers the dialog's choices
// show up in three places: 700 as the fourth, and 1 for italic and underline as the fifth and
// sixth.
TEST_F(KernPruefungSchrift, ChosenFontIsSavedInTheDocumentAndComesBack)
{
    starten();
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& lf = *static_cast<platform::LogFont*>(r.object);
        lf.faceName = QStringLiteral("Liberation Serif");
        lf.weight = 700;
        lf.italic = 1;
        lf.underline = 1;
        return 1;
    });
    hclientfenster->sendCommand(503);
    ASSERT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));

    QString name = platform::newTestFolder() + QStringLiteral("schrift.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    const QStringList block = schriftblockimdokument(dateiinhalt(name));
    ASSERT_EQ(block.size(), 3) << "the document holds a font block";
    EXPECT_EQ(block[1], QStringLiteral("0 0 0 700 1 1 0 0 0 0 0 34"));
    EXPECT_EQ(block[2], QStringLiteral("Liberation Serif"));

    // A new document, then the file again: slot 0 holds the saved font.
    setzeschriftstandard(0);
    // Together with the default font set just before, the new document makes sure that nothing of
    // Liberation Serif is left in the program; it can then only come back from the file.
    hclientfenster->sendCommand(101);
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Serif"));
    EXPECT_EQ(schriftarten[0]->weight, 700);
    EXPECT_EQ(schriftarten[0]->italic, 1);
    EXPECT_EQ(schriftarten[0]->underline, 1);
}

// Fields such as width, character set and precision are set here by editing the file, then loaded
// and saved again; they must come out unchanged. The name is longer than 31 characters and comes
// back as "Liberation Sans Ärger mit Zusat", the umlaut counting as one.
TEST_F(KernPruefungSchrift, FieldsWithoutADialogOfTheirOwnSurviveADocumentRoundTrip)
{
    starten();
    QString name = platform::newTestFolder() + QStringLiteral("rund.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    QByteArray bytes = dateiinhalt(name);
    const QStringList block = schriftblockimdokument(bytes);
    ASSERT_EQ(block.size(), 3);
    // Built from the block as it was actually saved, so the replacement does not depend on which
    // font the program starts with. Everything goes through Latin-1, matching the way the document
    // is read back.
    const QByteArray alt = (block.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1();
    const QString lang = QString::fromUtf8("Liberation Sans Ärger mit Zusatz 1234");
    const QByteArray neu = QByteArray("RIVARUZ Vers. 3.11\r\n3 0 0 600 1 0 1 161 3 2 1 18\r\n") + lang.toLatin1() + "\r\n";
    ASSERT_EQ(bytes.count(alt), 1);
    bytes.replace(alt, neu);
    dateischreiben(name, bytes);

    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));
    EXPECT_EQ(schriftarten[0]->faceName, lang.left(31));
    EXPECT_EQ(schriftarten[0]->charSet, 161);
    EXPECT_EQ(schriftarten[0]->pitchAndFamily, 18);

    QString zweiter = platform::newTestFolder() + QStringLiteral("zweiter.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, zweiter));
    EXPECT_EQ(schriftblockimdokument(dateiinhalt(zweiter)),
              (QStringList{QStringLiteral("RIVARUZ Vers. 3.11"), QStringLiteral("3 0 0 600 1 0 1 161 3 2 1 18"),
                           lang.left(31)}));
}

// A number line that cannot be read makes the whole document refused, not just its font. By then
// the open document's font must not have been touched, so the block has to be checked before
// anything is taken over from it.
TEST_F(KernPruefungSchrift, DamagedFontBlockRefusesTheDocumentAndKeepsTheOpenOne)
{
    starten();
    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::LogFont*>(r.object)->faceName = QStringLiteral("Liberation Mono");
        return 1;
    });
    hclientfenster->sendCommand(503);
    QString name = platform::newTestFolder() + QStringLiteral("kaputt.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    QByteArray bytes = dateiinhalt(name);
    const qsizetype i = bytes.indexOf("RIVARUZ Vers. 3.11\r\n");
    ASSERT_GE(i, 0);
    // The first byte behind the header line, that is 20 bytes on: 18 characters and CR LF. Just
    // the number line between here and the next CR LF is replaced, so header and font name stay
    // intact and the third field, "Breite", is the only reason for the refusal.
    const qsizetype zeile2 = i + qsizetype(std::strlen("RIVARUZ Vers. 3.11\r\n"));
    const qsizetype ende = bytes.indexOf("\r\n", zeile2);
    bytes.replace(zeile2, ende - zeile2, "0 0 Breite 400");
    const QString kaputt = platform::newTestFolder() + QStringLiteral("kaputt2.kzq");
    dateischreiben(kaputt, bytes);

    Protokoll p;
    antworten(&p, QString());
    QString n = kaputt;
    EXPECT_FALSE(kzqdateiladen(false, true, true, false, n));
    EXPECT_EQ(schriftarten[0]->faceName, QStringLiteral("Liberation Mono")) << "the open document keeps its font";
    EXPECT_EQ(p.size(), 1u) << "the user is told: " << verlauf(p);
    platform::clearResponders();
}

// The settings file uses the same three-line block as documents, at a place found by its header
// and not by a line number. The file's own first line, with its format number, comes before it.
TEST_F(KernPruefungSchrift, SettingsFileCarriesTheFontBlock)
{
    starten();
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& lf = *static_cast<platform::LogFont*>(r.object);
        lf.faceName = QStringLiteral("Liberation Mono");
        lf.weight = 700;
        return 1;
    });
    hclientfenster->sendCommand(503);
    const QString name = platform::newTestFolder() + QStringLiteral("einst.alg");
    EXPECT_TRUE(einstellungenschreiben(name).isEmpty());
    const QStringList zeilen = QString::fromLatin1(dateiinhalt(name)).split(QStringLiteral("\r\n"));
    EXPECT_EQ(zeilen.value(0), QStringLiteral("Einst QUOR 12"));
    const qsizetype i = zeilen.indexOf(kSchriftblockKopf);
    ASSERT_GE(i, 0);
    EXPECT_EQ(zeilen.value(i + 1), QStringLiteral("0 0 0 700 0 0 0 0 0 0 0 34"));
    EXPECT_EQ(zeilen.value(i + 2), QStringLiteral("Liberation Mono"));
}

// ---------------------------------------------------------------------------
// The what's-new box

class KernPruefungWasistneu : public KernPruefungProgramm
{
  protected:
    // The program is started here already, without a table, so the box's texts are German. Tests
    // that need a table take the program down, write it and start again.
    void SetUp() override
    {
        KernPruefungProgramm::SetUp();
        starten();
    }
    // Every queued answer must have been used: one left over means that a page the test expected
    // did not come up. The check has to stand before the base class, whose TearDown() clears the
    // queue.
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        KernPruefungProgramm::TearDown();
    }
};

/// What one page of the box showed, and its buttons' states.
struct Seite {
    QString titel;
    QStringList texte;
    QString fenstertitel; ///< the title the modal runner was given
    // The first two say whether the paging buttons can be used. The third says whether the tick
    // box exists on the page at all, not whether it is ticked.
    bool zurueck = false, vor = false, nichtmehr = false;
};

/// Answers one page: notes it, ticks "Nicht mehr anzeigen" when asked and
/// clicks `knopf` (empty: Escape).
void seitebeantworten(Seite* s, const QString& knopf, bool ankreuzen = false)
{
    // Captures by value because this function returns long before the page is shown, so its
    // arguments are gone by then. Just the pointer `s` is copied; the Seite it points to must live
    // until whatsnew() has run.
    platform::queueResponder([=](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        s->titel = d.title().isEmpty() ? r.title : d.title();
        s->fenstertitel = r.title;
        for (int id : d.ids())
            s->texte << d.text(id);
        s->zurueck = d.isEnabled(steuerelement(d, QStringLiteral("&Zurück")));
        s->vor = d.isEnabled(steuerelement(d, QStringLiteral("&Vorwärts")));
        // Noted before anything is clicked, since the clicks below change or leave the page.
        // Without the tick box the number is 0 and a wish to tick it is passed over.
        const int kreuz = steuerelement(d, QStringLiteral("Nicht mehr anzeigen"));
        s->nichtmehr = kreuz != 0;
        if (ankreuzen && kreuz)
            d.click(kreuz);
        if (knopf.isEmpty())
            d.pressEscape();
        else
            d.click(steuerelement(d, knopf));
        // The same 0 is returned for paging, closing and Escape; which of them happens follows
        // from the click or key above.
        return 0;
    });
}

// The newest page is the last one, so with n pages the box opens at "Nr n von n" and the forward
// button is disabled.
TEST_F(KernPruefungWasistneu, StartShowsNothingAndTheMenuShowsTheNewestPage)
{
    // The start-up above queued no answer: had the box come up, the modal
    // runner would have reported it. The menu then opens it.
    ASSERT_TRUE(wasistneu);
    ASSERT_GE(wasistneu->seiten(), 1);
    Seite s;
    seitebeantworten(&s, QStringLiteral("&Schliessen"));
    hclientfenster->sendCommand(806);
    const QString n = QString::number(wasistneu->seiten());
    EXPECT_EQ(s.titel, QStringLiteral("Was ist neu ? (Nr ") + n + QStringLiteral(" von ") + n + QStringLiteral(")"));
    EXPECT_FALSE(s.vor);
    EXPECT_FALSE(s.nichtmehr) << "from the menu the box never offers to switch itself off";
}

// myadd() appends a line to the current page and neuer() begins the next one, so pages are built
// oldest first and shown from the end. A page with a single line gets "- Allgemeine Kosmetik"
// added; page 2 has two lines and does not.
TEST_F(KernPruefungWasistneu, PagesRunNewestFirstWithTheirButtonsAndTheOneLinePageGetsItsAddition)
{
    twasistneu box(programmname, QStringLiteral("3"));
    box.myadd(QStringLiteral("01.01.2020 Version 1"));
    box.neuer();
    box.myadd(QStringLiteral("01.01.2021 Version 2"));
    box.myadd(QStringLiteral(" - Neues"));
    box.neuer();
    box.myadd(QStringLiteral("01.01.2022 Version 3"));
    ASSERT_EQ(box.seiten(), 3);
    // The four answers walk through pages 3, 2, 1 and 2 again: twice back, once forward, then
    // close. They are queued in the order in which the pages will ask for them.
    Seite drei, zwei, eins, zurueck;
    seitebeantworten(&drei, QStringLiteral("&Zurück"));
    seitebeantworten(&zwei, QStringLiteral("&Zurück"));
    seitebeantworten(&eins, QStringLiteral("&Vorwärts"));
    seitebeantworten(&zurueck, QStringLiteral("&Schliessen"));
    box.whatsnew(true);
    EXPECT_EQ(drei.titel, QStringLiteral("Was ist neu ? (Nr 3 von 3)"));
    EXPECT_TRUE(drei.texte.contains(QStringLiteral("01.01.2022 Version 3")));
    EXPECT_TRUE(drei.texte.contains(QStringLiteral("- Allgemeine Kosmetik")));
    bool rahmen = false;
    for (const QString& t : drei.texte)
        rahmen = rahmen || t.trimmed() == QStringLiteral("Was ist neu ?");
    EXPECT_TRUE(rahmen) << "the frame's title: " << drei.texte.join(QLatin1Char('/')).toStdString();
    EXPECT_TRUE(drei.zurueck);
    EXPECT_FALSE(drei.vor);
    EXPECT_EQ(zwei.titel, QStringLiteral("Was ist neu ? (Nr 2 von 3)"));
    EXPECT_TRUE(zwei.texte.contains(QStringLiteral(" - Neues")));
    EXPECT_FALSE(zwei.texte.contains(QStringLiteral("- Allgemeine Kosmetik")));
    EXPECT_TRUE(zwei.zurueck);
    EXPECT_TRUE(zwei.vor);
    EXPECT_EQ(eins.titel, QStringLiteral("Was ist neu ? (Nr 1 von 3)"));
    EXPECT_FALSE(eins.zurueck);
    EXPECT_TRUE(eins.vor);
    EXPECT_EQ(zurueck.titel, QStringLiteral("Was ist neu ? (Nr 2 von 3)"));
}

// Each page is a dialog of its own, so the tick must be carried over from one to the next by the
// box. It is ticked on page 2, has to be seen on page 1 and is stored on closing there. What is
// stored is the version given to the constructor, "8", and the state then reads 5, switched off.
TEST_F(KernPruefungWasistneu, TickedBoxStaysTickedWhilePagingAndIsKeptOnClose)
{
    twasistneu box(programmname, QStringLiteral("8"));
    box.myadd(QStringLiteral("Version 7"));
    box.neuer();
    box.myadd(QStringLiteral("Version 8"));
    bool aufseiteeins = false;
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        const int kreuz = steuerelement(d, QStringLiteral("Nicht mehr anzeigen"));
        EXPECT_NE(kreuz, 0);
        EXPECT_FALSE(d.isChecked(kreuz));
        d.click(kreuz);
        d.click(steuerelement(d, QStringLiteral("&Zurück")));
        return 0;
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        // Accepts the title from the dialog or from the modal request, as either of them may carry
        // it.
        aufseiteeins = d.title() == QStringLiteral("Was ist neu ? (Nr 1 von 2)") ||
                       r.title == QStringLiteral("Was ist neu ? (Nr 1 von 2)");
        const int kreuz = steuerelement(d, QStringLiteral("Nicht mehr anzeigen"));
        EXPECT_TRUE(kreuz && d.isChecked(kreuz)) << "as the user left it";
        d.click(steuerelement(d, QStringLiteral("&Schliessen")));
        return 0;
    });
    box.whatsnew(false);
    EXPECT_TRUE(aufseiteeins);
    EXPECT_EQ(box.nichtmehrangezeigt(), 5);
    platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
    EXPECT_EQ(store.readString(QStringLiteral("Wasistneu")), std::optional<QString>(QStringLiteral("8")));
}

// The key is looked at when a line is added, not when the box is shown. The keys are released
// before whatsnew(), yet the line added with Shift is there and the other one is not.
TEST_F(KernPruefungWasistneu, MakersLinesNeedShiftHeld)
{
    twasistneu box(programmname, QStringLiteral("3"));
    box.myadd(QStringLiteral("Version 3"));
    box.myaddvrd(QStringLiteral("intern ohne Shift"));
    platform::keyState().set(platform::VK_LSHIFT, true);
    box.myaddvrd(QStringLiteral("intern mit Shift"));
    platform::keyState().clear();
    Seite s;
    seitebeantworten(&s, QStringLiteral("&Schliessen"));
    box.whatsnew(true);
    EXPECT_TRUE(s.texte.contains(QStringLiteral("intern mit Shift")));
    EXPECT_FALSE(s.texte.contains(QStringLiteral("intern ohne Shift")));
    EXPECT_FALSE(s.texte.contains(QStringLiteral("- Allgemeine Kosmetik"))) << "the page has two lines";
}

// A box without pages returns without a dialog, from the menu as well as at the start. The added
// line is for pages with exactly one line: page 2 here has none and gets none.
TEST_F(KernPruefungWasistneu, EmptyBoxShowsNothing)
{
    twasistneu box(programmname, QStringLiteral("3"));
    box.whatsnew(true);
    box.whatsnew(false);
    EXPECT_EQ(box.seiten(), 0);

    // A page started but left empty still opens, without the addition.
    box.myadd(QStringLiteral("Version 1"));
    box.neuer();
    Seite s;
    seitebeantworten(&s, QStringLiteral("&Schliessen"));
    box.whatsnew(true);
    EXPECT_EQ(s.titel, QStringLiteral("Was ist neu ? (Nr 2 von 2)"));
    EXPECT_FALSE(s.texte.contains(QStringLiteral("- Allgemeine Kosmetik")));
    EXPECT_TRUE(s.zurueck);
}

TEST_F(KernPruefungWasistneu, SwitchedOffAtStartIsRememberedForThatVersionOnly)
{
    {
        twasistneu box(programmname, QStringLiteral("7.1"));
        box.myadd(QStringLiteral("Zeile"));
        // Closing with Escape keeps nothing, even with the box ticked.
        Seite s;
        seitebeantworten(&s, QString(), true);
        box.whatsnew(false);
        EXPECT_TRUE(s.nichtmehr);
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        EXPECT_FALSE(store.readString(QStringLiteral("Wasistneu")).has_value());

        Seite t;
        seitebeantworten(&t, QStringLiteral("&Schliessen"), true);
        box.whatsnew(false);
        EXPECT_EQ(box.nichtmehrangezeigt(), 5);
        EXPECT_EQ(store.readString(QStringLiteral("Wasistneu")), std::optional<QString>(QStringLiteral("7.1")));
    }
    {
        twasistneu box(programmname, QStringLiteral("7.1"));
        box.myadd(QStringLiteral("Zeile"));
        // The state is right before any call of whatsnew(), so a new box knows from the store
        // alone that it is switched off.
        EXPECT_EQ(box.nichtmehrangezeigt(), 5);
        box.whatsnew(false); // must not open: no answer queued
        Seite s;
        seitebeantworten(&s, QStringLiteral("&Schliessen"));
        box.whatsnew(true); // the menu still shows it
        EXPECT_FALSE(s.nichtmehr);
    }
    {
        twasistneu box(programmname, QStringLiteral("7.2"));
        box.myadd(QStringLiteral("Zeile"));
        EXPECT_EQ(box.nichtmehrangezeigt(), 6);
        Seite s;
        seitebeantworten(&s, QStringLiteral("&Schliessen"));
        box.whatsnew(false);
        EXPECT_TRUE(s.nichtmehr);
    }
}

// The stored "9" equals the version of this box, so the box itself keeps quiet. The notice that
// neueversionvorhanden() makes due is independent of that: the next whatsnew(false) shows it and
// uses it up, and a second call shows nothing.
TEST_F(KernPruefungWasistneu, OldVersionNoticeComesOnceEvenWhenTheBoxIsSwitchedOff)
{
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        store.writeString(QStringLiteral("Wasistneu"), QStringLiteral("9"));
    }
    twasistneu box(programmname, QStringLiteral("9"));
    box.myadd(QStringLiteral("Zeile"));
    box.neueversionvorhanden(false);
    Protokoll p;
    antworten(&p, QString());
    box.whatsnew(false);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Sie arbeiten mit einer alten Programmversion!"))) << p[0].alles();
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Bitte überprüfen Sie, ob es innerhalb Ihrer Hauptversion eine neuere "
                                             "Nebenversion gibt.")))
        << p[0].alles();
    box.whatsnew(false); // due no more: neither notice nor box
    EXPECT_EQ(p.size(), 1u);
}

// The notice consists of two sentences that are looked up one by one, so the table needs an entry
// for each; a single entry for the joined text would not be found. The notice is answered first,
// then the box, in that order.
TEST_F(KernPruefungWasistneu, OldVersionNoticeIsTranslatedSentenceBySentence)
{
    // SetUp() has already started the program without a table, and tables are read at the start.
    // So it has to be taken down before the table is written and started again.
    programmabbauen();
    tabelle(QStringLiteral("Units.vrd"),
            "D:Sie arbeiten mit einer alten Programmversion!\nF:You are using an old version of the program!\n"
            "D:Bitte überprüfen Sie, ob es innerhalb Ihrer Hauptversion eine neuere Nebenversion gibt.\n"
            "F:Please check for a newer minor version within your main version.\n");
    starten();
    twasistneu box(programmname, QStringLiteral("3"));
    box.myadd(QStringLiteral("Version 3"));
    box.neueversionvorhanden(false);
    Protokoll p;
    antworten(&p, QString());
    Seite s;
    seitebeantworten(&s, QStringLiteral("&Schliessen"));
    box.whatsnew(false);
    ASSERT_GE(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("You are using an old version of the program!"))) << p[0].alles();
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Please check for a newer minor version within your main version.")))
        << p[0].alles();
    EXPECT_FALSE(p[0].enthaelt(QStringLiteral("Sie arbeiten"))) << p[0].alles();
    EXPECT_EQ(s.titel, QStringLiteral("Was ist neu ? (Nr 1 von 1)")) << "the box follows the notice";
}

// The title is translated by its part "Was ist neu ?", while "(Nr 1 von 1)" has no entry and stays
// German. The close button is stored with trailing blanks, hence the end marker in its pair, and
// is found below as "&Close".
TEST_F(KernPruefungWasistneu, PageTextsAreTranslated)
{
    programmabbauen();
    tabelle(QStringLiteral("Units.vrd"), "D:- Allgemeine Kosmetik\nF:- General cosmetics\nD:&Schliessen   :Ende String#\n"
                                         "F:&Close        :Ende String#\nD:Was ist neu ?\nF:What's new ?\n");
    starten();
    twasistneu box(programmname, QStringLiteral("3"));
    box.myadd(QStringLiteral("Version 3"));
    Seite s;
    seitebeantworten(&s, QStringLiteral("&Close"));
    box.whatsnew(true);
    EXPECT_TRUE(s.texte.contains(QStringLiteral("- General cosmetics"))) << s.texte.join(QLatin1Char('/')).toStdString();
    EXPECT_EQ(s.fenstertitel, QStringLiteral("What's new ? (Nr 1 von 1)"));
    EXPECT_EQ(s.titel, QStringLiteral("What's new ? (Nr 1 von 1)")) << s.texte.join(QLatin1Char('/')).toStdString();
    bool rahmen = false;
    for (const QString& t : s.texte)
        rahmen = rahmen || t.trimmed() == QStringLiteral("What's new ?");
    EXPECT_TRUE(rahmen) << "the frame's title is translated too";

    // Lines are translated part by part where no whole text matches.
    twasistneu zwei(programmname, QStringLiteral("3"));
    zwei.myadd(QStringLiteral("Version 4"));
    // No entry equals this whole line, so the longest fitting part is replaced and " und mehr"
    // stays as it was.
    zwei.myadd(QStringLiteral("- Allgemeine Kosmetik und mehr"));
    Seite t;
    seitebeantworten(&t, QStringLiteral("&Close"));
    zwei.whatsnew(true);
    EXPECT_TRUE(t.texte.contains(QStringLiteral("- General cosmetics und mehr"))) << t.texte.join(QLatin1Char('/')).toStdString();
}

// ---------------------------------------------------------------------------
// System information

struct NachgemachteCpu {
    // The answers by leaf number, each holding the registers in the order EAX, EBX, ECX, EDX.
    std::map<quint32, std::array<quint32, 4>> blaetter;
    // The returned function refers to this object, so the object must outlive it; in exchange,
    // leaves added later are seen by it too.
    CpuidQuery abfrage() const
    {
        return [this](quint32 blatt, quint32 regs[4]) {
            const auto it = blaetter.find(blatt);
            // A leaf that was not set up answers with zeros and still reports success: the query
            // as such worked, there is just nothing in it. The extended leaves of most cases below
            // are answered this way.
            if (it == blaetter.end()) {
                regs[0] = regs[1] = regs[2] = regs[3] = 0;
                return true;
            }
            for (int i = 0; i < 4; ++i)
                regs[i] = it->second[size_t(i)];
            return true;
        };
    }
    // `hersteller` must have at least 12 characters, as exactly 12 are copied. `hoechstes` is the
    // highest leaf the processor claims to have, and it decides whether leaf 2 is asked for.
    NachgemachteCpu(const char* hersteller, quint32 hoechstes)
    {
        quint32 r[3] = {};
        std::memcpy(r, hersteller, 12);
        // The CPUID instruction spreads the vendor name over EBX, EDX and ECX in this order. So
        // "GenuineIntel" is "Genu" in EBX, "ineI" in EDX and "ntel" in ECX, which is why r[2]
        // stands before r[1] here.
        blaetter[0] = {hoechstes, r[0], r[2], r[1]};
    }
    void signatur(int familie, int modell, int markenindex = 0, quint32 merkmale = 0x10)
    {
        // Family goes to bits 8 to 11 and model to bits 4 to 7, with stepping 0: family 6, model 5
        // gives 0x650. Each must stay below 16, or it would run into the neighbouring field. The
        // brand index goes to the low bits of EBX.
        blaetter[1] = {quint32(familie << 8 | modell << 4), quint32(markenindex), 0, merkmale};
    }
};

// The last two digits move to the nearest typical value, and a tie goes up. Between 20 and 33 the
// border lies at 26.5, so 2026 gives 2020 and 2027 gives 2033. 2063 is 3 away from both 2060 and
// 2066 and becomes 2066; 2010 is 10 away from 2000 and 2020 and becomes 2020.
TEST(KernPruefungSysteminfo, ClockRatesGoToTypicalValues)
{
    const std::pair<int, int> faelle[] = {{2394, 2390}, {2397, 2400}, {1666, 1666}, {1910, 1920}, {1995, 2000},
                                          {2000, 2000}, {1950, 1950}, {1985, 1990}, {1999, 2000}, {2010, 2020},
                                          {2026, 2020}, {2027, 2033}, {2041, 2033}, {2042, 2050}, {2062, 2060}, {2063, 2066},
                                          {2064, 2066}, {0, 0},       {5, 0}};
    for (const auto& [mhz, erwartet] : faelle)
        EXPECT_EQ(rundetakt(mhz), erwartet) << mhz;
}

// Family and model alone are not always enough. For Intel 6/5 the cache descriptor decides: 0x40
// Celeron, 0x42 Pentium II, 0x44 Xeon; for 6/8 it is the brand index, 1 or 3. Unlisted numbers
// still need a name: a known family with an unknown model gives "P6 (Model 13)", an unlisted Intel
// family just "P7".
TEST(KernPruefungSysteminfo, ModelNamesFromTheIdentification)
{
    struct Fall {
        const char* hersteller;
        int familie, modell, markenindex;
        quint32 deskriptor; // last byte of leaf 2's EDX (Intel), 0 none
        const char* name;
    };
    const Fall faelle[] = {
        {"GenuineIntel", 4, 1, 0, 0, "Intel 486DX Processor"},
        {"GenuineIntel", 4, 7, 0, 0, "Write-Back Enhanced Intel DX2 Processor"},
        {"GenuineIntel", 4, 9, 0, 0, "Intel 486 Processor"},
        {"GenuineIntel", 5, 9, 0, 0, "Pentium"},
        {"GenuineIntel", 6, 5, 0, 0x40, "Celeron"},
        {"GenuineIntel", 6, 5, 0, 0x44, "Pentium II Xeon"},
        {"GenuineIntel", 6, 5, 0, 0x42, "Pentium II"},
        {"GenuineIntel", 6, 6, 0, 0x41, "Celeron"},
        {"GenuineIntel", 6, 7, 0, 0x45, "Pentium III Xeon"},
        {"GenuineIntel", 6, 8, 3, 0, "Pentium III Xeon"},
        {"GenuineIntel", 6, 8, 1, 0, "Celeron"},
        {"GenuineIntel", 6, 13, 0, 0, "P6 (Model 13)"},
        {"GenuineIntel", 15, 2, 14, 0, "Xeon"},
        {"GenuineIntel", 15, 2, 9, 0, "Pentium 4"},
        {"GenuineIntel", 7, 0, 0, 0, "P7"},
        {"CyrixInstead", 5, 4, 0, 0, "Cyrix GXm"},
        {"CyrixInstead", 3, 0, 0, 0, "3x86"},
        {"AuthenticAMD", 5, 8, 0, 0, "AMD-K6(R) -2"},
        {"AuthenticAMD", 5, 2, 0, 0, "AMD-K5 (Model 2)"},
        {"AuthenticAMD", 5, 12, 0, 0, "Unknown AMD Model"},
        {"AuthenticAMD", 6, 0, 0, 0, "Unknown AMD Chip"},
        {"GenuineTMx86", 5, 4, 0, 0, "Crusoe"},
    };
    for (const Fall& f : faelle) {
        NachgemachteCpu cpu(f.hersteller, 2);
        cpu.signatur(f.familie, f.modell, f.markenindex);
        // Without a descriptor leaf 2 is not set up and answers zeros. With one, the 1 in EAX
        // announces a single round and the descriptor sits in the low byte of EDX.
        if (f.deskriptor)
            cpu.blaetter[2] = {0x00000001, 0, 0, f.deskriptor};
        tprozessorinfo p;
        identifiziereprozessor(p, cpu.abfrage());
        EXPECT_TRUE(p.kennungverfuegbar);
        EXPECT_EQ(p.modellname, QString::fromLatin1(f.name)) << f.hersteller << " " << f.familie << "/" << f.modell;
    }
}

TEST(KernPruefungSysteminfo, CacheDescriptorsComeFromTheLastRoundOfLeafTwo)
{
    // Leaf 2 answered in rounds: the first byte says how many; only the last
    // round's bytes 2 to 16 count.
    struct Fall {
        std::vector<std::array<quint32, 4>> runden;
        int l2;
        const char* name;
    };
    // In the first case the low byte 02 announces two rounds, and 0x44 from the second gives 1024;
    // 0x41 from the first is dropped. In the second case 0x44 stands in the first round and is
    // therefore lost. The last case puts its descriptors in the top byte of EAX and the third byte
    // of EBX, so all the registers have to be searched.
    const Fall faelle[] = {
        {{{0x00004102u, 0, 0, 0}, {0x00004402u, 0, 0, 0}}, 1024, "Pentium II Xeon"},
        {{{0x00004402u, 0, 0, 0}, {0x00000002u, 0, 0, 0}}, 0, "Celeron"},
        {{{0x00000041u, 0, 0, 0}}, 0, "Celeron"}, // the round count 0x41 is no descriptor
        {{{0x42000001u, 0x00430000u, 0, 0}}, 512, "Pentium II"},
    };
    for (const Fall& f : faelle) {
        NachgemachteCpu cpu("GenuineIntel", 2);
        cpu.signatur(6, 5);
        // The counter is shared through a pointer because the query may be copied when it is
        // passed on, and a lambda's own copies are constant. All copies then advance the same
        // round.
        auto runde = std::make_shared<size_t>(0);
        const auto runden = f.runden;
        const CpuidQuery grund = cpu.abfrage();
        const CpuidQuery abfrage = [=](quint32 blatt, quint32 regs[4]) {
            if (blatt != 2)
                return grund(blatt, regs);
            // Once the listed rounds are used up the last one is repeated. The third case needs
            // this: its count byte 0x41 announces 65 rounds, but there is just one in the list.
            const auto& r = runden[std::min(*runde, runden.size() - 1)];
            ++*runde;
            for (int i = 0; i < 4; ++i)
                regs[i] = r[size_t(i)];
            return true;
        };
        tprozessorinfo p;
        identifiziereprozessor(p, abfrage);
        EXPECT_EQ(p.l2cache, f.l2) << f.name;
        EXPECT_EQ(p.modellname, QString::fromLatin1(f.name));
    }

    // Below leaf 2 the descriptors are not asked for.
    NachgemachteCpu alt("GenuineIntel", 1);
    alt.signatur(6, 6);
    // Leaf 2 is filled although the processor claims leaf 1 as its highest. If it were asked for
    // all the same, the 0x44 in it would give a cache size other than 0.
    alt.blaetter[2] = {0x00004401u, 0, 0, 0};
    tprozessorinfo p;
    identifiziereprozessor(p, alt.abfrage());
    EXPECT_EQ(p.l2cache, 0);
    EXPECT_EQ(p.modellname, QStringLiteral("Celeron"));
}

// Leaf 1 says family 15, model 1, the extended leaf says 5 and 8, and the extended one wins. The
// highest extended leaf is 0x80000001, below the leaves 0x80000002 to 0x80000004 that hold the
// brand string, so the name must come from the table of models.
TEST(KernPruefungSysteminfo, AmdWithExtendedLeavesButNoBrandStringUsesTheExtendedSignature)
{
    NachgemachteCpu amd("AuthenticAMD", 1);
    amd.signatur(15, 1);
    amd.blaetter[0x80000000u] = {0x80000001u, 0, 0, 0};
    amd.blaetter[0x80000001u] = {quint32(5 << 8 | 8 << 4), 0, 0, 0x10};
    tprozessorinfo p;
    identifiziereprozessor(p, amd.abfrage());
    EXPECT_FALSE(p.markenname);
    EXPECT_EQ(p.familie, 5);
    EXPECT_EQ(p.modell, 8);
    EXPECT_EQ(p.modellname, QStringLiteral("AMD-K6(R) -2"));

    // Without extended leaves leaf 1 counts.
    NachgemachteCpu ohne("AuthenticAMD", 1);
    ohne.signatur(4, 3);
    // `p` still holds the result of the first processor, so the function has to overwrite family
    // and name and must not rely on a fresh structure.
    identifiziereprozessor(p, ohne.abfrage());
    EXPECT_EQ(p.familie, 4);
    EXPECT_EQ(p.modellname, QStringLiteral("Am486(R) or Am5x86"));
}

// Checks the layout as numbers before anything is drawn. The positions build on each other: a row
// that is absent pulls up those below it, so they are given relative to `b` and `c`.
TEST(KernPruefungSysteminfo, RowsStandWhereTheBoxPutsThem)
{
    tprozessorinfo p;
    p.modellname = QStringLiteral("Testprozessor");
    p.takt = 2400;
    std::vector<SystemInfoRow> zeilen;
    std::vector<SystemInfoFrame> rahmen;
    systeminfozeilen(&p, zeilen, rahmen);
    std::map<QString, int> y;
    // The key is the text before the first colon. "Breite" and "Höhe" appear twice, for the screen
    // and for the letters, and the map would keep just the later one; they are therefore checked
    // by position further down. A row that does not exist reads as 0 and fails its comparison.
    for (const SystemInfoRow& z : zeilen)
        y[z.text.section(QLatin1Char(':'), 0, 0)] = z.y;
    const bool name = !holecomputername().isEmpty();
    // `b` is the position of the processor's last row. The row with the computer name takes 20
    // more when there is one: `c` is then 100 and "Compiler" stands at 120, otherwise `c` is 80
    // and "Compiler" stands at 100.
    const int b = 40, c = name ? b + 60 : b + 40;
    EXPECT_EQ(y[QStringLiteral("CPU")], 20);
    EXPECT_EQ(y[QStringLiteral("CPU-Speed")], 40);
    EXPECT_EQ(y[QStringLiteral("Sprache")], b + 20);
    EXPECT_EQ(y[QStringLiteral("Windows gestartet")], b + 40);
    if (name)
        EXPECT_EQ(y[QStringLiteral("Name")], b + 60);
    EXPECT_EQ(y[QStringLiteral("Compiler")], c + 20);
    EXPECT_EQ(y[QStringLiteral("Windows")], c + 68);
    EXPECT_EQ(y[QStringLiteral("System")], c + 88);
    EXPECT_EQ(y[QStringLiteral("Temp")], c + 108);
    EXPECT_EQ(y[QStringLiteral("Start")], c + 128);
    EXPECT_EQ(y[QStringLiteral("Programm")], c + 148);
    bool takt = false;
    for (const SystemInfoRow& z : zeilen) {
        if (z.text.startsWith(QStringLiteral("CPU-Speed"))) {
            takt = true;
            EXPECT_EQ(z.text, QStringLiteral("CPU-Speed: 2400.00 MHz"));
        }
        if (z.text.startsWith(QStringLiteral("CPU:")))
            EXPECT_EQ(z.text, QStringLiteral("CPU: Testprozessor"));
    }
    EXPECT_TRUE(takt);
    // Screen and letter sizes: the two screen rows give both sizes.
    const QRegularExpression bildschirm(QStringLiteral("^(Breite|Höhe): \\d+ / \\d+$"));
    const QRegularExpression buchstaben(QStringLiteral("^(Breite|Höhe): \\d+$"));
    // Rows with the same caption are told apart by their position: the screen rows must hold two
    // numbers with a slash between them, the letter rows a single one.
    for (const SystemInfoRow& z : zeilen) {
        if (z.y == c + 204 || z.y == c + 224)
            EXPECT_TRUE(bildschirm.match(z.text).hasMatch()) << z.text.toStdString();
        if (z.y == c + 280 || z.y == c + 300)
            EXPECT_TRUE(buchstaben.match(z.text).hasMatch()) << z.text.toStdString();
    }
    ASSERT_EQ(rahmen.size(), 3u);
    EXPECT_EQ(rahmen[1].title, QStringLiteral("Bildschirm"));
    EXPECT_EQ(rahmen[1].top, c + 204);
    EXPECT_EQ(rahmen[1].bottom, c + 224);
    EXPECT_EQ(rahmen[2].title, QStringLiteral("Buchstaben"));
    EXPECT_EQ(rahmen[2].top, c + 280);
    EXPECT_EQ(rahmen[2].bottom, c + 300);

    // A model name of blanks only leaves the processor line out.
    p.modellname = QStringLiteral("   ");
    // The same two vectors are passed again, so the function has to empty them first; a "CPU:" row
    // left from the first call would fail the check. Without that row the speed moves up from 40
    // to 20.
    systeminfozeilen(&p, zeilen, rahmen);
    for (const SystemInfoRow& z : zeilen)
        EXPECT_FALSE(z.text.startsWith(QStringLiteral("CPU:"))) << z.text.toStdString();
    EXPECT_EQ(zeilen.at(1).text.left(10), QStringLiteral("CPU-Speed:"));
    EXPECT_EQ(zeilen.at(1).y, 20);
}

using KernPruefungSysteminfobox = KernPruefungProgramm;

// Calls programmstarten() and not starten(), which would open a document. Without a document the
// about box is reached through befehlohnedokument(201) in place of the window's command 801.
TEST_F(KernPruefungSysteminfobox, InfoBoxAlsoComesFromTheAboutBoxWithoutADocument)
{
    programmstarten({});
    ASSERT_TRUE(keindokument);
    Protokoll p;
    // The caption is given with its trailing blanks, as it stands in the dialog. The third answer
    // below is for the about box should it come back after the information box; it may stay
    // unused, so the queue is cleared at the end.
    antworten(&p, QStringLiteral("S&ystem   "));
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QString());
    befehlohnedokument(201);
    ASSERT_GE(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Info")) << p[1].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Windows-Version: "))) << p[1].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Verzeichnisse"))) << p[1].alles();
    EXPECT_EQ(p[1].knoepfe, QStringList{QStringLiteral("OK")});
    platform::clearResponders();
}

// The table entries are the bare captions without a colon, as in "Sprache" to "Language"; the box
// adds ": " and the value afterwards. "Compiler" has no entry and so stays as it is.
TEST_F(KernPruefungSysteminfobox, AboutBoxOpensTheInfoBoxWithTranslatedCaptions)
{
    tabelle(QStringLiteral("Units.vrd"), "D:&Datei\nF:&File\nD:Sprache\nF:Language\nD:Verzeichnisse\nF:Folders\n"
                                         "D:Programm\nF:Program\nD:Windows-Version\nF:Windows version\n"
                                         "D:Windows gestartet\nF:Windows started\nD:Bildschirm\nF:Screen\n"
                                         "D:Buchstaben\nF:Letters\nD:Breite\nF:Width\nD:Höhe\nF:Height\n");
    starten();
    Protokoll p;
    antworten(&p, QStringLiteral("S&ystem   "));
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QString()); // the about box again, when it comes back
    hclientfenster->sendCommand(801);
    ASSERT_GE(p.size(), 2u) << verlauf(p);
    const Gezeigt& info = p[1];
    EXPECT_EQ(info.titel, QStringLiteral("Info")) << info.alles();
    EXPECT_TRUE(info.enthaelt(QStringLiteral("Language: "))) << info.alles();
    EXPECT_TRUE(info.enthaelt(QStringLiteral("Folders"))) << info.alles();
    EXPECT_TRUE(info.enthaelt(QStringLiteral("Program: "))) << info.alles();
    EXPECT_TRUE(info.enthaelt(QStringLiteral("Compiler: "))) << info.alles();
    // A caption alone is not enough: the part behind the first ": " must hold something, so a row
    // whose value could not be found out would be noticed.
    for (const QString& z : info.texte)
        if (z.startsWith(QStringLiteral("Compiler: ")) || z.startsWith(QStringLiteral("Windows gestartet: ")))
            EXPECT_GT(z.section(QStringLiteral(": "), 1).trimmed().size(), 0) << z.toStdString();
    EXPECT_FALSE(info.enthaelt(QStringLiteral("Sprache: "))) << info.alles();
    for (const char* t : {"Windows version: ", "Windows started: ", "Screen", "Letters", "Width: ", "Height: "})
        EXPECT_TRUE(info.enthaelt(QString::fromUtf8(t))) << t << " in " << info.alles();
    EXPECT_FALSE(info.enthaelt(QStringLiteral("Breite"))) << info.alles();
    platform::clearResponders();
}

} // namespace

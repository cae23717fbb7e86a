// The translator: table format, lookup with whole and part replacement, the
// switches, the per-user store values and the help file name.
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/translate.h"
#include "uebersetzertest.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace
{

class Uebersetzer : public UebersetzerTest
{
  protected:
    Uebersetzer() : UebersetzerTest(QStringLiteral("Testprogramm")) {}
};

TEST_F(Uebersetzer, PairsTranslateWholeTextsCaseSensitively)
{
    // Lines end in carriage return and line feed here, while most other tables in these tests use
    // a line feed alone. The exact comparison with "File" below also shows that no carriage return
    // stays at the end of a stored text.
    ttranslate& t = lade("D:Datei\r\nF:File\r\n");
    EXPECT_TRUE(t.vorhanden());
    EXPECT_TRUE(t.mytranslate);
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
    // Upper and lower case must match: "datei" has no entry of its own, so the text comes back as
    // it was given.
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("datei")), QStringLiteral("datei"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("File"));
    ASSERT_EQ(uebersetzungsdateien.size(), 1u);
    EXPECT_TRUE(uebersetzungsdateien[0].bunicode);
}

TEST_F(Uebersetzer, MalformedLinesAreSkippedAndTheRestIsKept)
{
    // A "D:" line followed by another "D:" line: both dropped, the line
    // after them starts afresh. An empty "F:" drops its pair. Comments and
    // short lines are skipped; a text ends at the end marker.
    ttranslate& t = lade("// comment\n"
                         "D:Eins\n"
                         "D:Zwei\n"
                         "F:Two\n"
                         "D:Leer\n"
                         "F:\n"
                         "x\n"
                         "Unsinn ohne Kennung\n"
                         "D:Abbruch   :Ende String#\n"
                         "F:Cancel    :Ende String#Rest\n"
                         "D:Laden\n"
                         "F:Load\n"
                         "D:am Ende ohne Partner\n");
    // The blanks before the end marker belong to the text, so "Abbruch" keeps its three, while the
    // marker and the "Rest" behind it are gone. The last "D:" line has no partner and leaves no
    // entry, which keeps both lists at the same length and index i of one paired with index i of
    // the other.
    EXPECT_EQ(t.deutsch, (QStringList{QStringLiteral("Abbruch   "), QStringLiteral("Laden")}));
    EXPECT_EQ(t.english, (QStringList{QStringLiteral("Cancel    "), QStringLiteral("Load")}));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Eins")), QStringLiteral("Eins"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Zwei")), QStringLiteral("Zwei"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Abbruch   ")), QStringLiteral("Cancel    "));
}

// The minimum length is counted on the German entry: "Lesen" with 5 letters still passes a minimum
// of 5, "auf" with 3 does not. In "Datei öffnen und Datei" the long entry is replaced as a unit
// before "Datei" gets its turn; the other way round the result would begin with "File öffnen". A
// minimum of 0 turns part replacement off.
TEST_F(Uebersetzer, PartReplacementTakesLongerEntriesFirst)
{
    lade(
        "D:Fehler\nF:Error\nD:Lesen\nF:reading\nD:Datei\nF:File\nD:Datei öffnen\nF:Open file\nD:auf\nF:on\n");
    struct Fall {
        const char* text;
        int mindestlaenge;
        const char* erwartet;
    } faelle[] = {
        {"Fehler beim Lesen", 5, "Error beim reading"},
        {"Fehler beim Lesen", 0, "Fehler beim Lesen"},
        {"Datei öffnen und Datei", 5, "Open file und File"},
        {"Datei auf", 5, "File auf"}, // "auf" is shorter than the minimum
        {"Datei auf", 3, "File on"},
        {"Fehler", 5, "Error"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(translate->uebersetzen(QString::fromUtf8(f.text), f.mindestlaenge, kDialogtext),
                  QString::fromUtf8(f.erwartet))
            << f.text;
}

TEST_F(Uebersetzer, EntryAcrossASeamIsNotPutElsewhere)
{
    // Cutting "XYZ" out of the working copy of "aXYZb ab" leaves "ab ab";
    // the first "ab" there lies across the seam, so the replacement lands on
    // the real "ab" at the end and nowhere else.
    lade("D:XYZ\nF:123\nD:ab\nF:Q\n");
    // The minimum of 2 lets "ab" take part at all; with 3 or more the seam would not be put to the
    // test.
    EXPECT_EQ(translate->uebersetzen(QStringLiteral("aXYZb ab"), 2, kDialogtext), QStringLiteral("a123b Q"));
    // Here the cut leaves just "ab", which lies wholly across the seam. With no other place for
    // the entry, "Q" must not appear.
    EXPECT_EQ(translate->uebersetzen(QStringLiteral("aXYZb"), 2, kDialogtext), QStringLiteral("a123b"));
}

TEST_F(Uebersetzer, TablesAreSortedLongestFirstAndDuplicatesStoredOnce)
{
    // "abc" comes three times: the repeated pair with "3" is stored once, but the pair with "4"
    // differs in its translation and stays. Pairs of equal length keep the order of the file, so
    // "3" stands before "4" and wins the lookup below.
    ttranslate& t = lade("D:ab\nF:1\nD:abcd\nF:2\nD:abc\nF:3\nD:abc\nF:3\nD:abc\nF:4\n");
    EXPECT_EQ(t.deutsch, (QStringList{"abcd", "abc", "abc", "ab"}));
    EXPECT_EQ(t.english, (QStringList{"2", "3", "4", "1"}));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("abc")), QStringLiteral("3"));
}

TEST_F(Uebersetzer, Windows1252FileIsReadAsAnsi)
{
    // In Windows-1252 "ö" and "ß" are single bytes that do not form valid UTF-8 in this place. The
    // lookup with the Unicode text can only match if the bytes were converted on reading.
    ttranslate& t = lade(platform::toCp1252(QStringLiteral("D:Schriftgrößen\r\nF:Text sizes\r\n")));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Schriftgrößen")), QStringLiteral("Text sizes"));
    ASSERT_EQ(uebersetzungsdateien.size(), 1u);
    EXPECT_FALSE(uebersetzungsdateien[0].bunicode);
    EXPECT_TRUE(t.vorhanden());
}

TEST_F(Uebersetzer, SwitchesDecideWhatIsTranslated)
{
    ttranslate& t = lade("D:Datei\nF:File\n");
    // The two switches work independently: with the dialog switch at 0 the same entry is still
    // used for graphics texts.
    t.schalter_dialog_uebersetzen = 0;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("File"));
    // The explicit request for English gets past the dialog switch, which is 0 at this point. The
    // check after it makes sure that the call has no lasting effect on the switch.
    EXPECT_EQ(uebersetzeenglisch(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 0); // put back
    t.schalter_dialog_uebersetzen = 1;
    t.schalter_graphik_uebersetzen = 0;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_EQ(t.welchespracheistaktiv(), 2);
}

TEST_F(Uebersetzer, NoTableNoTranslation)
{
    // The free lookup functions work on the global translator, so each test has to put its object
    // there before it asks for a text.
    translate = new ttranslate(QStringLiteral("Units"));
    EXPECT_FALSE(translate->vorhanden());
    EXPECT_FALSE(translate->lesen(QStringLiteral("Gibtesnicht"), 0));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_TRUE(translate->wenk.isEmpty());
}

TEST_F(Uebersetzer, BothShiftKeysKeepTheProgramGerman)
{
    // The table exists and would be read otherwise, so the result can only come from the keys.
    // They have to be down before the translator is made, since its constructor already reads the
    // table.
    schreibe(QStringLiteral("Units.vrd"), "D:Datei\nF:File\n");
    platform::keyState().set(platform::VK_LSHIFT, true);
    platform::keyState().set(platform::VK_RSHIFT, true);
    translate = new ttranslate(QStringLiteral("Units"));
    EXPECT_FALSE(translate->vorhanden());
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
}

TEST_F(Uebersetzer, TablesAccumulateAndTheCurrentFolderIsNotSearched)
{
    schreibe(QStringLiteral("Quor.vrd"), "D:Eins\nF:One\n");
    const QString eigenes = platform::newTestFolder();
    // The second set lies in a folder of its own and is read only after this call, so the two
    // lookups below show that tables from the data folder and the configuration folder end up in
    // one translator.
    platform::setConfigFolderForTests(eigenes);
    schreibe(QStringLiteral("units.VRD"), "D:Zwei\nF:Two\n", eigenes); // found ignoring case
    translate = new ttranslate(QStringLiteral("Quor"));
    ASSERT_TRUE(translate->lesen(QStringLiteral("Units"), 0));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Eins")), QStringLiteral("One"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Zwei")), QStringLiteral("Two"));
    EXPECT_EQ(translate->wenk.size(), 2);
    // Reload reads the same files again, without double entries.
    EXPECT_EQ(translate->neueinlesen(), 2);
    // Still two records after reading both files twice: the reload replaces the records of the
    // first reading and does not append to them.
    EXPECT_EQ(uebersetzungsdateien.size(), 2u);
}

TEST_F(Uebersetzer, RussianTableWithoutChoiceGivesEnglish)
{
    // This file must be there before the translator is made, as the tables of the other languages
    // are read along with the main one.
    schreibe(QStringLiteral("Units_ru.vrd"), "D:Datei\nF:Файл\n");
    ttranslate& t = lade("D:Datei\nF:File\n");
    t.set_spanishavailable_false();
    EXPECT_TRUE(t.russianavailable());
    // Even with the dialog switch at 0 the text comes out in English here, because no language has
    // been chosen yet while a Russian table is present. From then on the choice decides: 4 gives
    // Russian and 1 leaves the German text.
    t.schalter_dialog_uebersetzen = 0;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
    t.allesuebersetzen_de_uk_es_ru = 4;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QString::fromUtf8("Файл"));
    EXPECT_EQ(t.welchespracheistaktiv(), 4);
    t.allesuebersetzen_de_uk_es_ru = 1;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    // Both explicit requests work although German is chosen, and the choice is 1 again afterwards.
    EXPECT_EQ(uebersetzerussisch(QStringLiteral("Datei")), QString::fromUtf8("Файл"));
    EXPECT_EQ(uebersetzeenglisch(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(t.allesuebersetzen_de_uk_es_ru, 1);
    EXPECT_EQ(uebersetzungsdateien.size(), 2u);
}

TEST_F(Uebersetzer, StoredSwitchesAndGermanSystemStart)
{
    ttranslate& t = lade("D:Datei\nF:File\n");
    // The argument is passed by reference and written only when a stored value exists. The start
    // value 6 differs from the 5 saved later, so it shows which of the two happened.
    int sc = 6;
    // Nothing stored on a German system: untranslated.
    t.quorsvautoeinstlesen(sc);
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(t.schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(sc, 6);
    // On another system the switches keep their values.
    platform::setSystemLanguageIdForTests(1033);
    t.schalter_dialog_uebersetzen = 1;
    t.schalter_graphik_uebersetzen = 2;
    t.quorsvautoeinstlesen(sc);
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 1);
    // Written values come back.
    t.schalter_graphik_uebersetzen = 0;
    // Saves the two switches together with the number passed in. The separate store opened next
    // looks at the raw entry, without going through the translator's own reading.
    t.quorsvautoeinstspeichern(5);
    platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
    EXPECT_EQ(store.readInt(QStringLiteral("Translate Kennung01QUORSV")), 5);
    // The values in memory are spoilt on purpose. Without this a read that did nothing would still
    // find the dialog switch at 1 and pass.
    t.schalter_dialog_uebersetzen = 7;
    sc = 6;
    t.quorsvautoeinstlesen(sc);
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(t.schalter_graphik_uebersetzen, 0);
    EXPECT_EQ(sc, 5);
}

TEST_F(Uebersetzer, HelpFileNameFollowsTheDialogSwitch)
{
    translate = new ttranslate(QStringLiteral("Units"));
    // Without a table the path is kept, and ".hlp" is added only where the name has no extension,
    // as the next line with ".pdf" shows.
    EXPECT_EQ(translate->gethelpname(QStringLiteral("C:\\P\\X")), QStringLiteral("C:\\P\\X.hlp"));
    EXPECT_EQ(translate->gethelpname(QStringLiteral("/p/X.pdf")), QStringLiteral("/p/X.pdf"));
    delete translate;
    translate = nullptr;
    ttranslate& t = lade("D:a\nF:b\n");
    // With a table the folder and the extension are dropped and a language letter is added:
    // "/p/X.hlp" becomes "X-e.hlp" with the dialog switch on and "X-d.hlp" with it at 0.
    EXPECT_EQ(t.gethelpname(QStringLiteral("/p/X.hlp")), QStringLiteral("X-e.hlp"));
    t.schalter_dialog_uebersetzen = 0;
    EXPECT_EQ(t.gethelpname(QStringLiteral("C:\\P\\X")), QStringLiteral("X-d.hlp"));
}

TEST_F(Uebersetzer, TranslatorModeIsAStoreSetting)
{
    {
        // The setting has to be in the store before the translator is made in the line after this
        // block.
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        store.writeInt(kUebersetzermodus, 1);
    }
    EXPECT_TRUE(lade("D:a\nF:b\n").wenkdateivorhanden);
}

TEST_F(Uebersetzer, ShippedTableParsesAndCoversTheMenus)
{
    platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
    translate = new ttranslate(QStringLiteral("Units"));
    ASSERT_TRUE(translate->vorhanden());
    EXPECT_TRUE(uebersetzungsdateien.at(0).bunicode);
    // Every "D:" line of the shipped table makes a pair: no typo drops one.
    QFile f(QStringLiteral(QUOR_SOURCE_DIR "/data/Units.vrd"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    int paare = 0;
    // Only the start of a line is looked at, so a carriage return left at its end by the split
    // does no harm.
    for (const QByteArray& zeile : f.readAll().split('\n'))
        paare += zeile.startsWith("D:") ? 1 : 0;
    // Since a repeated identical pair is stored once, this also fails when the table holds the
    // same pair twice, not only when a line is malformed.
    EXPECT_EQ(translate->deutsch.size(), paare);
    // Menu texts are looked up with their "&", and texts with several fields as one entry. In the
    // second pair each field is 8 characters wide before its bar in both languages.
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("&Datei")), QStringLiteral("&File"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("ja      |nein    |")),
              QStringLiteral("yes     |no      |"));
}

/// What a translator holds after its start: its tables, the files it read
/// and the folder last read.
struct Gelesen {
    QStringList deutsch, english, deutsch_es, spanish, deutsch_ru, russisch;
    int spanisch = 0, russisch_ = 0;
    std::vector<std::pair<QString, bool>> dateien;
    QString lesepfad;
    // Compares member by member, lists and files in their order, so one check covers everything a
    // start leaves behind. A new member is included automatically.
    bool operator==(const Gelesen&) const = default;
};

/// Makes the program's translator as the start does (the sets "Quor" and
/// "Units"), with or without reading the tables ahead first.
Gelesen starten(bool vorlesen)
{
    // The file records and the last folder are globals that outlive the translator. Left over from
    // the run before, they would make two equal starts look different.
    delete translate;
    translate = nullptr;
    uebersetzungsdateien.clear();
    letzterlesepfad.clear();
    if (vorlesen) {
        uebersetzungstabellenvorlesen(QStringLiteral("Quor"));
        uebersetzungstabellenvorlesen(QStringLiteral("Units"));
    }
    translate = new ttranslate(QStringLiteral("Quor"));
    // The result is not checked because a missing table is a valid case here: the caller also
    // compares starts without any file.
    translate->lesen(QStringLiteral("Units"), 0);
    // Everything is copied out, since the next call deletes this translator.
    Gelesen g;
    g.deutsch = translate->deutsch;
    g.english = translate->english;
    g.deutsch_es = translate->deutsch_es;
    g.spanish = translate->spanish;
    g.deutsch_ru = translate->deutsch_ru;
    g.russisch = translate->russisch;
    g.spanisch = translate->spanischvorhanden;
    g.russisch_ = translate->russischvorhanden;
    for (const typunicode& d : uebersetzungsdateien)
        g.dateien.emplace_back(d.dname, d.bunicode);
    g.lesepfad = letzterlesepfad;
    return g;
}

TEST_F(Uebersetzer, TablesReadAheadGiveWhatTheTranslatorReadsItself)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<QString, QByteArray>> dateien;
    };
    // The byte order mark is a string literal of its own: written together with the text, the
    // hexadecimal escape would take in the "D" that follows.
    const std::vector<Fall> faelle = {
        {"UTF-8 with duplicates and a mark", {{"Units.vrd", "\xEF\xBB\xBF"
                                                      "D:ab\nF:1\nD:abcd\nF:2\nD:abc\nF:3\nD:abc\nF:3\n"}}},
        {"Windows-1252", {{"Units.vrd", platform::toCp1252(QStringLiteral("D:Schriftgrößen\r\nF:Text sizes\r\n"))}}},
        {"with Spanish and Russian tables",
         {{"Units.vrd", "D:Datei\nF:File\n"},
          {"Units_es.vrd", "D:Datei\nF:Archivo\n"},
          {"Units_ru.vrd", QStringLiteral("D:Datei\nF:Файл\n").toUtf8()}}},
        {"both sets, the second one accumulating",
         {{"Quor.vrd", "D:Eins\nF:One\n"}, {"Units.vrd", "D:Zwei\nF:Two\nD:Eins\nF:One\n"}}},
        {"no table", {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case gets an empty folder, so that tables of the case before are not found. The
        // folder has to be set before the files are written into it.
        daten = platform::newTestFolder();
        platform::setDataFolderForTests(daten);
        for (const auto& [name, inhalt] : f.dateien)
            schreibe(name, inhalt);
        // The plain start comes first and gives the expected values, with nothing read ahead for
        // this folder that it could pick up.
        const Gelesen selbst = starten(false);
        const Gelesen vorgelesen = starten(true);
        EXPECT_EQ(vorgelesen, selbst);
        // Two starts that both read nothing would also be equal, so the number of files read is
        // checked against the case.
        EXPECT_EQ(vorgelesen.dateien.size(), f.dateien.size());
    }
    // The shipped table.
    platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
    const Gelesen selbst = starten(false);
    const Gelesen vorgelesen = starten(true);
    EXPECT_GT(vorgelesen.deutsch.size(), 1000);
    EXPECT_EQ(vorgelesen, selbst);
}

TEST_F(Uebersetzer, ATableChangedAfterItsReadAheadIsReadAnew)
{
    schreibe(QStringLiteral("Units.vrd"), "D:Datei\nF:File\n");
    uebersetzungstabellenvorlesen(QStringLiteral("Units"));
    // The read ahead has usually ended before the file changes; should it
    // not have, it reads the changed file, and the translator holds that.
    QThread::msleep(100);
    schreibe(QStringLiteral("Units.vrd"), "D:Datei\nF:Fichier\nD:Neu\nF:New\n");
    translate = new ttranslate(QStringLiteral("Units"));
    // The new content is longer than the old, so the change shows in the file's size even if its
    // time should look the same. The data read ahead is dropped without leaving a second file
    // record behind.
    EXPECT_EQ(translate->deutsch, (QStringList{"Datei", "Neu"}));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Fichier"));
    EXPECT_EQ(uebersetzungsdateien.size(), 1u);
}

TEST_F(Uebersetzer, ATableReadAheadIsTakenOnce)
{
    schreibe(QStringLiteral("Units.vrd"), "D:Datei\nF:File\n");
    uebersetzungstabellenvorlesen(QStringLiteral("Units"));
    translate = new ttranslate(QStringLiteral("Units"));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
    // The file changes in place, its size and time kept: a second read is
    // of the file, not of what was read ahead.
    const QString pfad = daten + QStringLiteral("Units.vrd");
    // Taken before the file is rewritten and set again below. "Fyle" is as long as "File", so
    // neither size nor time gives the change away.
    const QDateTime zeit = QFileInfo(pfad).lastModified();
    schreibe(QStringLiteral("Units.vrd"), "D:Datei\nF:Fyle\n");
    {
        // ReadWrite opens the file without emptying it, which WriteOnly alone would do, and
        // setFileTime needs an open file.
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(zeit, QFileDevice::FileModificationTime));
    }
    // The tables must be empty before the second read. If the old pair stayed, it would stand
    // first and the lookup would still give "File".
    translate->init();
    ASSERT_TRUE(translate->lesen(QStringLiteral("Units"), 0));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Fyle"));
}

} // namespace

namespace
{
/// The whole-text lookup as a plain scan: the first pair whose German text
/// is the text, or the text itself.
QString gesucht(const QStringList& de, const QStringList& tr, const QString& s)
{
    // The shorter list sets the limit, so a German text whose translation is missing counts as not
    // found and comes back unchanged.
    for (qsizetype i = 0; i < std::min(de.size(), tr.size()); ++i)
        if (de[i] == s)
            return tr[i];
    return s;
}
} // namespace

TEST_F(Uebersetzer, WholeTextLookupsFollowTheTablesWhateverWasAskedBefore)
{
    platform::setDataFolderForTests(QStringLiteral(QUOR_SOURCE_DIR "/data"));
    translate = new ttranslate(QStringLiteral("Units"));
    ttranslate& t = *translate;
    ASSERT_TRUE(t.vorhanden());
    t.schalter_graphik_uebersetzen = 2;
    // Asks for every German text now in the list, plus two unknown texts, an empty one and a
    // translation, and compares each answer with the plain scan. This also means that every entry
    // has been looked up before the next change, so an answer remembered from an earlier state
    // would show. Mismatches are counted to give one failure for each step instead of one for each
    // text.
    auto alleGleich = [&](const char* schritt) {
        QStringList texte = t.deutsch;
        texte << QStringLiteral("A") << QStringLiteral("kein Eintrag") << QString() << t.english.value(3);
        int falsch = 0;
        for (const QString& s : texte)
            falsch += uebersetzegraphiktext(s) != gesucht(t.deutsch, t.english, s) ? 1 : 0;
        EXPECT_EQ(falsch, 0) << schritt;
    };
    alleGleich("shipped table");
    // The public lists are changed in place, added to, shortened, replaced
    // and cleared between lookups: each lookup sees the lists as they are.
    const QString erster = t.deutsch[0];
    // The size of the lists and all German texts stay the same; only the translation differs.
    t.english[0] = QStringLiteral("geaendert");
    EXPECT_EQ(uebersetzegraphiktext(erster), QStringLiteral("geaendert"));
    alleGleich("a translation changed in place");
    // The new pairs go to the end without sorting, and one of them repeats the first German text.
    // The lookup must still take the earlier pair.
    t.deutsch << QStringLiteral("Neu gepaart") << erster;
    t.english << QStringLiteral("New") << QStringLiteral("second");
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Neu gepaart")), QStringLiteral("New"));
    EXPECT_EQ(uebersetzegraphiktext(erster), QStringLiteral("geaendert")) << "the first pair of a text wins";
    alleGleich("pairs added");
    // With the first entry renamed, the repeated one near the end is the only pair left for this
    // text, so the answer changes from "geaendert" to "second".
    t.deutsch[0] = QStringLiteral("anders");
    EXPECT_EQ(uebersetzegraphiktext(erster), QStringLiteral("second"));
    alleGleich("a German text changed in place");
    // Takes away the translations of the two pairs added above while their German texts stay,
    // which leaves the lists with different lengths.
    t.english.resize(t.english.size() - 2);
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Neu gepaart")), QStringLiteral("Neu gepaart")) << "a German text without its pair";
    alleGleich("translations shortened");
    t.deutsch = QStringList{QStringLiteral("Datei")};
    t.english = QStringList{QStringLiteral("File")};
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(uebersetzegraphiktext(erster), erster);
    // After the refill the lists have the same length and the same German text as before. Only the
    // translation tells the two states apart, so comparing sizes or German texts would not be
    // enough to notice the change.
    t.deutsch.clear();
    t.english.clear();
    t.deutsch << QStringLiteral("Datei");
    t.english << QStringLiteral("Fichier");
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("Fichier"));
}

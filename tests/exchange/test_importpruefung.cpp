// The imports of outside data as the user meets them: the BPT import
// (command 810), the smartwork import (command 107) and the probing
// editor's "ASCII-Daten lesen" and "Texte ändern" for EDAS and HMP logger
// files. Each test writes its own small files in the formats these imports
// read, runs the command with every dialog, file dialog and box answered,
// and looks at what arrived in the document: profiles, layers, probings,
// their values and texts. Damaged, truncated and oddly encoded files,
// numbers out of range, more objects than a document holds and cancelled
// dialogs must leave the open document whole.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "exchange/hmpimport.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/rammeditor.h"
#include "sep/sepdaten.h"
#include "tests/support/editorprogramm.h"
#include "tests/exchange/importablauf.h"
#include "tests/support/protokoll.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace
{

// The command numbers go to Ablauf::befehl, so the tests enter each import by the same number the
// program uses and not by calling the import function. Undo and redo (201 and 202) are run the
// same way in the replacing test, and the probing editor (308) is what the EDAS and HMP tests
// start.
constexpr int kBpt = 810;
constexpr int kSmartwork = 107;
constexpr int kRammeditor = 308;
constexpr int kRueckgaengig = 201;
constexpr int kWiederholen = 202;

// The path is joined by the compiler from the QUOR_SOURCE_DIR macro and the literal behind it, so
// the macro has to be a quoted string; the demo file is read from the source tree.
const QString kDemo = QStringLiteral(QUOR_SOURCE_DIR "/examples/demo.kzq");

using namespace importablauf;
// Gives back a handler for Ablauf::dialog that does nothing but press the cancel button. The
// button is found by its caption, ampersand included, so a changed caption or shortcut letter in a
// dialog breaks the tests that cancel.
std::function<void(platform::TemplateDialog&)> abbrechen()
{
    return [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&Abbruch")); };
}

// Files -------------------------------------------------------------------------------

/// Text in the ANSI code page of the files (Windows-1252; the letters used
/// here are those of Latin-1).
QByteArray ansi(const QString& t) { return t.toLatin1(); }

/// Text in the OEM code page of DOS (850) for the German letters.
QByteArray oem(const QString& t)
{
    // Just the seven German letters are translated; everything else goes through toLatin1. For
    // ASCII both code pages agree, so digits, signs and plain letters are right, but another
    // accented letter would get its Latin-1 byte, and a character beyond Latin-1 a zero byte. Test
    // data for layer records should keep to ASCII and these letters.
    QByteArray b;
    for (QChar c : t) {
        switch (c.unicode()) {
        // Example: ä is 0xE4 in Unicode and Latin-1 but 0x84 in code page 850. An import that took
        // the wrong page for a section would therefore show another character, which is what the
        // code page test relies on.
        case 0xE4: b += char(0x84); break; // ä
        case 0xF6: b += char(0x94); break; // ö
        case 0xFC: b += char(0x81); break; // ü
        case 0xC4: b += char(0x8E); break; // Ä
        case 0xD6: b += char(0x99); break; // Ö
        case 0xDC: b += char(0x9A); break; // Ü
        case 0xDF: b += char(0xE1); break; // ß
        default: b += char(c.toLatin1());
        }
    }
    return b;
}

// Puts the bytes into a file of the test folder and returns its path. A failed open is recorded as
// a test failure but does not stop the caller, which then goes on with a path that may not exist.
QString schreiben(const QString& name, const QByteArray& bytes)
{
    // Folder and name are joined without a separator, so the folder text has to end with one.
    const QString pfad = platform::newTestFolder() + name;
    QFile f(pfad);
    // Opened without QIODevice::Text, so the bytes reach the disk exactly as built. The tests with
    // LF ends, with no last line end and with UTF-16 content depend on that.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << s(pfad);
    f.write(bytes);
    // The QFile goes out of scope here, which flushes and closes it; the import that is run later
    // finds the whole content on disk.
    return pfad;
}

/// A layer record of a BPT file: fields 1..12 (missing ones empty).
using Schicht = QStringList;

/// A BPT file: the 12 header lines (name in line 1, the top's height in
/// line 4), the layer records in OEM bytes, and, when `sdl` is given, the
/// "--- SDL ---" section with its 6-line records and the "--- SVZ ---" end.
QByteArray bptdatei(const QString& name, const QString& hoehe, const QList<Schicht>& schichten,
                    const QList<QStringList>& sdl = {}, bool mitsdl = false, const QByteArray& zeilenende = "\r\n")
{
    QByteArray b;
    // Four header lines can carry text; the loop fills the rest with empty lines up to twelve. An
    // import that counts header lines would take layer data for header, or the reverse, if this
    // number were not met.
    const QStringList kopf = {name, QStringLiteral("Projekt"), QStringLiteral("01.02.2020"), hoehe};
    for (int i = 0; i < 12; ++i)
        b += ansi(i < kopf.size() ? kopf[i] : QString()) + zeilenende;
    // Each record is padded to twelve lines, whatever the length of the list it came from. The
    // records have no separator between them, so one line too few would shift the fields of all
    // records behind it.
    for (const Schicht& sch : schichten)
        for (int i = 0; i < 12; ++i)
            b += oem(i < sch.size() ? sch[i] : QString()) + zeilenende;
    // With `mitsdl` the section is written even when it has no records. That gives a file whose
    // layers are followed directly by the section marker, to show that the marker is not read as a
    // layer.
    if (mitsdl || !sdl.isEmpty()) {
        // The marker is followed by another word here, while the code page test writes the bare
        // marker. Both forms have to be recognised, so the import may not compare the whole line
        // with the bare marker.
        b += "--- SDL --- Schichtdaten" + zeilenende;
        for (const QStringList& r : sdl)
            for (int i = 0; i < 6; ++i)
                b += ansi(i < r.size() ? r[i] : QString()) + zeilenende;
        // The end marker and the five empty lines behind it make six lines, the length of one
        // section record.
        b += "--- SVZ ---" + zeilenende;
        for (int i = 0; i < 5; ++i)
            b += zeilenende;
    }
    return b;
}

/// A layer record with field 1 `unten` and the fields given by number.
Schicht schicht(const QString& unten, std::initializer_list<std::pair<int, QString>> felder = {})
{
    // Twelve empty fields. Field numbers count from 1 and list positions from 0, so field 2 lands
    // in f[1]. A number outside 1 to 12 would index past the list.
    Schicht f(12);
    f[0] = unten;
    // The given fields are written after `unten`, so a pair with the number 1 would replace it;
    // with a number given twice the later one counts.
    for (const auto& [n, t] : felder)
        f[n - 1] = t;
    return f;
}

/// One line of a smartwork borehole export with the fields given by number.
QString swzeile(std::initializer_list<std::pair<int, QString>> felder)
{
    // Thirty-one fields make thirty tabs. The empty ones stay in the line, which keeps each given
    // field in its own column; numbers run from 1 to 31.
    QStringList f(31);
    for (const auto& [n, t] : felder)
        f[n - 1] = t;
    return f.join(QLatin1Char('\t'));
}

/// A smartwork borehole export; `ende` follows its last line (the
/// default: a closing empty line, as the exports end).
QByteArray swbohrdatei(const QStringList& zeilen, const QString& ende = QStringLiteral("\r\n\r\n"))
{
    // Two header lines come before the data: the identification, by which the import tells
    // boreholes from probings, and one line with the project. The text is written as UTF-8; the
    // test for ANSI lines builds its file by hand.
    return (QStringLiteral("smartworkGEO_RKB_Export_1.0\r\nProjekt\tBohrungen\r\n") +
            zeilen.join(QStringLiteral("\r\n")) + ende)
        .toUtf8();
}

/// One line of a smartwork probing export: name, blow count, height.
QString rszeile(const QString& name, const QString& schlag, const QString& hoehe)
{
    // Seven tab-separated columns in the order of the title line written by swsondierdatei. The
    // blow count is column 6 and the height column 7; the other five are the same for all lines
    // apart from the name, so a test varies just what it checks.
    return name + QStringLiteral("\tDPH\tMeier\t01.02.2020\t0.1\t") + schlag + QLatin1Char('\t') + hoehe;
}

/// A smartwork probing export; `ende` follows its last line.
QByteArray swsondierdatei(const QStringList& zeilen, const QString& ende = QStringLiteral("\r\n"))
{
    return (QStringLiteral("smartworkGEO_RS_Export_1.0\r\nName\tArt\tAutor\tDatum\tTiefe\tSchlag\tHoehe\r\n") +
            zeilen.join(QStringLiteral("\r\n")) + ende)
        .toUtf8();
}

/// The ends of a file after its last line: a line end, none, and a
/// closing empty line.
const char* const kEnden[] = {"\r\n", "", "\r\n\r\n"};

// Both numbers count from 1, as the document's tables do. The profile has to exist: the callers
// check anzbohrprofile, and mostly schct, with an ASSERT before they ask for a text.
QString septext(int profil, int schicht) { return bohrprofile[profil]->sepdat->getsep(schicht); }

/// The document saved to a file and opened again, as the user does it:
/// true when it opens without a message and holds what was saved.
bool liestsichwieder(std::string* fehler = nullptr)
{
    // The snapshot is taken before saving and compared after loading, so the check does not depend
    // on what the document holds. Afterwards the open document is the one just loaded; checks that
    // follow a call see the reloaded objects.
    const QByteArray b = dokumentbytes();
    QString name = platform::newTestFolder() + QStringLiteral("zurueck.kzq");
    // Without a saved file there is nothing to load, so the check ends here with its own text for
    // the failure output.
    if (!kzqdateispeichern(0, true, false, false, true, name)) {
        if (fehler)
            *fehler = "not saved";
        return false;
    }
    bool geladen = false;
    // No answers are queued. Any dialog or box that comes up while loading is noted in `gezeigt`
    // and makes the result false below, even if the loader reports success.
    Ablauf l;
    l.ausfuehren([&] { geladen = kzqdateiladen(false, true, true, false, name); });
    // Filled on success as well, with the record of what was shown; the callers print it just when
    // the expectation fails. The addition in brackets tells a load with different content from a
    // load that showed a message.
    if (fehler)
        *fehler = "shown: " + l.verlauf() + (dokumentbytes() == b ? "" : " (the document differs)");
    // Three conditions together: the loader returned true, it showed nothing, and the document has
    // the same bytes as before saving. A value changed on the way, for instance by rounding, fails
    // the last one.
    return geladen && l.gezeigt.empty() && dokumentbytes() == b;
}

// The fixture adds a snapshot and two ways to fill the document. Tests that call neither count on
// starting with no profiles and no probings: they queue no answer to "Hinzu laden?" for their
// first import and check the counts as absolute numbers.
class Importpruefung : public editorprogramm::ProgrammTest
{
  protected:
    /// The demo document loaded; the state to compare with afterwards.
    void demoladen()
    {
        // The loader gets a copy of the path, so the shared constant keeps its value whatever
        // becomes of the argument.
        QString name = kDemo;
        // An ASSERT leaves just this helper, not the test that called it; the test body goes on
        // and then compares with an empty `vorher`.
        ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
        // At least one profile and one probing must be there. Otherwise the question "Hinzu
        // laden?" would not come up in both imports and the queued answers would not fit, and
        // "nein" would have nothing to empty.
        ASSERT_GT(anzbohrprofile, 0);
        ASSERT_GT(anzrammsondierungen, 0);
        vorher = dokumentbytes();
    }
    /// A profile made directly, standing for what the document held before.
    static void profilanlegen(const QString& bez)
    {
        // Tables count from 1, so the next free slot is the count plus one. A slot can still hold
        // an object after a test has set the count back to 0; it is reused then and gets its
        // defaults again in the next step.
        const int n = anzbohrprofile + 1;
        ASSERT_TRUE(bohrprofile[n] || erzeugerks(n));
        setzerksgrundwerte(*bohrprofile[n]);
        bohrprofile[n]->bez = bez;
        // Profile n stands at n, so the positions are distinct and the last profile is the
        // rightmost.
        bohrprofile[n]->xpos = float(n);
        // The count is raised last. If creating the object failed, the ASSERT has returned before,
        // and no table entry is counted that does not exist.
        anzbohrprofile = n;
    }

    // Filled by demoladen alone. In a test that does not call it the array is empty and must not
    // be compared with.
    QByteArray vorher; ///< the document before the command
};

} // namespace

// BPT import ------------------------------------------------------------------------------

// Every layer record becomes a SEP short text built from its fields; the
// interpreter fills the layer from it.
TEST_F(Importpruefung, BptLayerRecordsBecomeTheirShortTexts)
{
    struct Fall {
        const char* was;
        Schicht felder;
        const char* erwartet;
        // The bracket option of the settings dialog: with 1 the text in square brackets is dropped
        // from field 12, with 0 it stays. Cases that say nothing get 1.
        int klammer = 1;
    };
    using P = std::pair<int, QString>;
    const auto S = [](const char* t) { return QString::fromUtf8(t); };
    // Depth is header height minus field 1: 100.00 - 97.5 = 2.50. A missing second main type shows
    // as #. Secondary types follow a semicolon, their strength given by the field they stand in:
    // field 4 gives u4, field 5 a plain t, fields 7 and 8 give g2. Field 11 is read two ways, "A"
    // as a mark before the soils and "ws" as a consistency. In field 12 the part between plus
    // signs is the remark, the rest the colour; a colour that is not recognised stays as quoted
    // text.
    const Fall faelle[] = {
        {"fill with two main soil types", schicht(S("97.5"), {P{2, S("s")}, P{3, S("u")}, P{11, S("A")}}),
         "2.50//A,S,U//"},
        {"one main soil type", schicht(S("97.5"), {P{2, S("s")}}), "2.50//S,#//"},
        {"no main soil type", schicht(S("97.5")), "2.50//,#//"},
        {"strong, plain and weak secondary types",
         schicht(S("97.5"), {P{2, S("s")}, P{4, S("u")}, P{5, S("t")}, P{7, S("g")}}), "2.50//S,#;u4,t,g2//"},
        {"a weak secondary type alone is left out", schicht(S("97.5"), {P{2, S("s")}, P{7, S("g")}}),
         "2.50//S,#//"},
        {"o is H as a main and h as a secondary type",
         schicht(S("97.5"), {P{2, S("o")}, P{5, S("o")}, P{8, S("g")}}), "2.50//H,#;h,g2//"},
        {"table A words", schicht(S("97.5"), {P{2, S("kt")}, P{3, S("fg")}}), "2.50//^kr,fG//"},
        {"unknown main soil types pass unchanged", schicht(S("97.5"), {P{2, S("G")}, P{3, S("xy")}}),
         "2.50//G,xy//"},
        {"consistency", schicht(S("97.5"), {P{2, S("s")}, P{11, S("ws")}}), "2.50//S,#///kos2-kos3"},
        {"unknown consistency", schicht(S("97.5"), {P{2, S("s")}, P{11, S("x")}}), "2.50//S,#//"},
        {"colour and remark",
         schicht(S("97.5"), {P{2, S("s")}, P{3, S("u")}, P{12, S("grau+mit Steinen+")}}),
         "2.50//S,U,'mit Steinen'//gr"},
        {"colour words are case-sensitive", schicht(S("97.5"), {P{2, S("s")}, P{12, S("Braun")}}),
         "2.50//S,#//'Braun'"},
        {"underscore becomes a blank", schicht(S("97.5"), {P{2, S("s")}, P{12, S("hell_braun")}}),
         "2.50//S,#//'hell braun'"},
        {"hell-grau", schicht(S("97.5"), {P{2, S("s")}, P{12, S("hell-grau")}}), "2.50//S,#//hgr"},
        {"dollar group and carets removed", schicht(S("97.5"), {P{2, S("s")}, P{12, S("$12$schwarz^")}}),
         "2.50//S,#//sw"},
        {"text in brackets removed", schicht(S("97.5"), {P{2, S("s")}, P{12, S("braun [alt]")}}),
         "2.50//S,#//'braun '"},
        {"text in brackets kept", schicht(S("97.5"), {P{2, S("s")}, P{12, S("grau [alt]")}}),
         "2.50//S,#//'grau [alt]'", 0},
        {"commas around the remark", schicht(S("97.5"), {P{2, S("s")}, P{12, S("grau+,Kies,+")}}),
         "2.50//S,#,'Kies'//gr"},
        {"double blanks", schicht(S("97.5"), {P{2, S("s")}, P{12, S("+mit  Steinen+")}}),
         "2.50//S,#,'mit Steinen'//"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString datei = schreiben(QStringLiteral("fall.bpt"), bptdatei(QStringLiteral("B 1"), QStringLiteral("100.00"), {f.felder}));
        Einstellungen e;
        // Fresh settings in each round. The dialog keeps values from run to run, so the bracket
        // option is set explicitly each time and does not carry over from the case before.
        e.klammer = f.klammer;
        Ablauf a;
        a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, &e));
        // The first round starts with an empty document and gets no question; from the second on a
        // profile is there. Answer 2 is "nein", which replaces it, so the profile under test has
        // number 1 in all rounds.
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        a.datei({datei}).box(QStringLiteral("Bohrungen gelesen!"));
        a.befehl(kBpt);
        // Checked with ASSERT because the next lines go into bohrprofile[1]. The printed course
        // shows which dialogs and boxes came up if the import did not get that far.
        ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
        ASSERT_EQ(bohrprofile[1]->schct, 1);
        EXPECT_EQ(s(septext(1, 1)), f.erwartet);
        // The short text alone would not prove that the interpreter ran; the depth in the layer's
        // own field comes from reading the text.
        EXPECT_FLOAT_EQ(bohrprofile[1]->lage(1).tiefe, 2.5f) << "the layer is interpreted";
    }
}

// The water level of the "--- SDL ---" section goes into the first layer
// only: the last "G" or "R" record before "--- SVZ ---" counts.
TEST_F(Importpruefung, BptWaterLevelGoesIntoTheFirstLayerOnly)
{
    using P = std::pair<int, QString>;
    // A record's first line gives the kind by its first letter, the third the text, the fourth the
    // height. With the top at 100.00 the "R1" record gives 100.00 - 99.00 = 1.00 m. "G1" would
    // give 1.50, so the expected 1.00 shows that the later water record won; "P1" is no water
    // record.
    const QList<QStringList> wasser = {
        {QStringLiteral("G1"), QStringLiteral("x"), QStringLiteral("angebohrt"), QStringLiteral("98.50")},
        {QStringLiteral("P1"), QStringLiteral("x"), QStringLiteral("Probe"), QStringLiteral("97.00")},
        {QStringLiteral("R1"), QStringLiteral("x"), QStringLiteral("Ruhe"), QStringLiteral("99.00")},
    };
    struct Fall {
        const char* was;
        QList<QStringList> sdl;
        QString konsistenz;
        const char* erste;
    };
    // The water level goes into the same column as the consistency, after a comma if there is one
    // and directly if there is none. A height that is no number drops the whole entry, its text
    // included; it does not become a level at depth 0 or 100.
    const Fall faelle[] = {
        {"after the consistency", wasser, QStringLiteral("s"), "2.50//S,#///kos3,gwr(1.00,'Ruhe')"},
        {"without a consistency", wasser, QString(), "2.50//S,#///gwr(1.00,'Ruhe')"},
        {"no number as height", {{QStringLiteral("G"), QStringLiteral("x"), QStringLiteral("trocken"), QStringLiteral("k.A.")}},
         QString(), "2.50//S,#//"},
        {"no water record", {{QStringLiteral("P1"), QStringLiteral("x"), QStringLiteral("Probe"), QStringLiteral("97.00")}},
         QString(), "2.50//S,#//"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Two layers are needed to see that the level is not repeated: the second, 100.00 - 96.0 =
        // 4.00, must come out without any water entry.
        const QString datei = schreiben(
            QStringLiteral("wasser.bpt"),
            bptdatei(QStringLiteral("B 1"), QStringLiteral("100.00"),
                     {schicht(QStringLiteral("97.5"), {P{2, QStringLiteral("s")}, P{11, f.konsistenz}}),
                      schicht(QStringLiteral("96.0"), {P{2, QStringLiteral("u")}})},
                     f.sdl, true));
        Ablauf a;
        a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr));
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        a.datei({datei}).box(QStringLiteral("1 Bohrungen gelesen!"));
        a.befehl(kBpt);
        ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
        // The section's marker and records follow the layer records without a gap. Two layers and
        // not more show that reading stopped at the marker.
        ASSERT_EQ(bohrprofile[1]->schct, 2) << "the SDL section is no layer";
        EXPECT_EQ(s(septext(1, 1)), f.erste);
        EXPECT_EQ(s(septext(1, 2)), "4.00//U,#//");
    }
}

// Header lines and the SDL section are ANSI text, layer records OEM text:
// the German letters of each arrive as they were meant.
TEST_F(Importpruefung, BptCodePagesOfHeaderLayersAndWaterText)
{
    QByteArray b;
    const QByteArray nl = "\r\n";
    // In this header the ü is written as byte 0xFC, in the layer's remark below as 0x81. One code
    // page for the whole file could not give both texts back.
    b += ansi(QStringLiteral("Bohrung Süd")) + nl + "P" + nl + "D" + nl + "100.00" + nl;
    // Eight empty lines, which with the four above make the twelve of the header.
    for (int i = 4; i < 12; ++i)
        b += nl;
    const Schicht sch = schicht(QStringLiteral("97.5"), {{2, QStringLiteral("s")}, {12, QStringLiteral("grau+Stücke größer+")}});
    for (const QString& f : sch)
        b += oem(f) + nl;
    b += "--- SDL ---" + nl;
    // One record of six lines, the last two empty. Its text has an ü in ANSI again, although the
    // section comes after OEM lines, so the code page has to change back at the marker.
    for (const QString& f : {QStringLiteral("G"), QStringLiteral("x"), QStringLiteral("früh"), QStringLiteral("98.50"),
                             QString(), QString()})
        b += ansi(f) + nl;
    b += "--- SVZ ---" + nl;
    const QString datei = schreiben(QStringLiteral("umlaute.bpt"), b);
    Ablauf a;
    a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
        .datei({datei})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    a.befehl(kBpt);
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    EXPECT_EQ(s(bohrprofile[1]->bez), "Bohrung Süd");
    // Three code page decisions in one line: remark and colour come from the OEM record, the water
    // text from the ANSI section. The level is 100.00 - 98.50 = 1.50.
    EXPECT_EQ(s(septext(1, 1)), "2.50//S,#,'Stücke größer'//gr/gwr(1.50,'früh')");
}

// The settings dialog's values are taken (a distance of 1 or less becomes
// 1.0), kept for the next run, and the new profiles are placed by them.
TEST_F(Importpruefung, BptSettingsPlaceTheProfilesAndAreKeptForTheRun)
{
    using P = std::pair<int, QString>;
    // The lowest levels are 94.0 for P1, 88.0 for P2 and 49.0 for P3. The first run is to take the
    // lowest of its own two files, and the second run is not to react to the much deeper P3.
    const QString b1 = schreiben(
        QStringLiteral("P1.bpt"),
        bptdatei(QStringLiteral("P1"), QStringLiteral("100.00"),
                 {schicht(QStringLiteral("97.5"), {P{2, QStringLiteral("s")}}),
                  schicht(QStringLiteral("94.0"), {P{2, QStringLiteral("u")}})}));
    const QString b2 = schreiben(QStringLiteral("P2.bpt"),
                                 bptdatei(QStringLiteral("P2"), QStringLiteral("90.00"),
                                          {schicht(QStringLiteral("88.0"), {P{2, QStringLiteral("s")}})}));
    const QString b3 = schreiben(QStringLiteral("P3.bpt"),
                                 bptdatei(QStringLiteral("P3"), QStringLiteral("50.00"),
                                          {schicht(QStringLiteral("49.0"), {P{2, QStringLiteral("s")}})}));
    // A start value below the 8.5 expected later, so that the new border can come from the import
    // alone.
    rechterrand = 3;
    Einstellungen e;
    e.einheit = QStringLiteral("mNN");
    // Below the smallest distance on purpose: the two profiles stand at 2.5 and 3.5, so 1.0 was
    // used and not 0.5.
    e.abstand = QStringLiteral("0.5");
    e.links = QStringLiteral("2.5");
    // These two switches let the import move the lower and the right border of the drawing. The
    // second run sets them to 0 and expects both borders unchanged.
    e.unten = 1;
    e.rechts = 1;
    e.mehrere = 1;
    // Set to saved first; a false afterwards then comes from the import and not from an earlier
    // step.
    datengesichert = true;
    Ablauf a;
    a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, &e))
        .datei({b1, b2})
        .box(QStringLiteral("2 Bohrungen gelesen!"));
    a.befehl(kBpt);
    ASSERT_EQ(anzbohrprofile, 2) << a.verlauf();
    // `gelesen` holds what the dialog showed when it opened, before the handler typed anything:
    // unit, distance and left position. These are the values of a first run.
    EXPECT_EQ(e.gelesen, (QStringList{QStringLiteral("mNHN"), QStringLiteral("10.00"), QStringLiteral("4.00")}))
        << "start values";
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(s(bohrprofile[1]->hoehetext), "100.00 mNN");
    EXPECT_EQ(s(bohrprofile[2]->hoehetext), "90.00 mNN");
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2.5f);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 3.5f) << "0.5 is taken as 1.0";
    // P2 goes down to 88.0, P1 just to 94.0, so the border is 88.0 - 1 = 87.0.
    EXPECT_DOUBLE_EQ(unterebildrand, 87.0) << "one below the deepest level reached by a new profile";
    // The last new profile stands at 3.5, and 3.5 + 5 = 8.5.
    EXPECT_DOUBLE_EQ(rechterrand, 8.5) << "five beyond the last new profile";

    // The next run: the dialog opens with the values of the last one; the
    // borders are left alone now, the new profile follows the last one.
    Einstellungen z;
    // Unit and left position are not set in this run. The height text "50.00 mNN" further down
    // shows that the unit kept from the first run is used.
    z.abstand = QStringLiteral("20");
    z.unten = 0;
    z.rechts = 0;
    z.mehrere = 0;
    Ablauf b;
    b.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, &z))
        .box(QStringLiteral("Hinzu laden?"), 1)
        .datei({b3})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    b.befehl(kBpt);
    ASSERT_EQ(anzbohrprofile, 3) << b.verlauf();
    // The three entries are read by index below; an ASSERT on the size keeps a dialog that showed
    // fewer from reading past the list.
    ASSERT_EQ(z.gelesen.size(), 3);
    EXPECT_EQ(s(z.gelesen[0]), "mNN");
    // Compared as a number, since the exact spelling is of no interest. The dialog offers the 1.0
    // that was used, not the 0.5 that was typed.
    EXPECT_DOUBLE_EQ(z.gelesen[1].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(z.gelesen[2].toDouble(), 2.5);
    EXPECT_EQ(s(bohrprofile[1]->bez), "P1") << "added, not replaced";
    // The last profile stands at 3.5, and the new distance is 20, so 3.5 + 20 = 23.5. The left
    // position 2.5 plays no part when profiles are added.
    EXPECT_FLOAT_EQ(bohrprofile[3]->xpos, 23.5f);
    EXPECT_EQ(s(bohrprofile[3]->hoehetext), "50.00 mNN");
    // With the switches on, P3 would have moved the borders to 49.0 - 1 = 48.0 and 23.5 + 5 =
    // 28.5.
    EXPECT_DOUBLE_EQ(unterebildrand, 87.0);
    EXPECT_DOUBLE_EQ(rechterrand, 8.5);
}

// Cancelling any dialog of the import, or an import whose file cannot be
// read, leaves the open document as it was: nothing cleared by "nein",
// no undo step, the saved state untouched.
TEST_F(Importpruefung, BptCancelsAndFailuresLeaveTheDocumentWhole)
{
    demoladen();
    // Four of the twelve header lines: the file ends before a layer could begin.
    const QString kurz = schreiben(QStringLiteral("kurz.bpt"), "B 1\r\nP\r\nD\r\n100\r\n");
    const QString leer = schreiben(QStringLiteral("leer.bpt"), QByteArray());
    // The path lies beside a file that exists, so the folder is there and just the file is
    // missing.
    const QString fehlt = schreiben(QStringLiteral("da.bpt"), "x") + QStringLiteral(".fehlt");
    struct Fall {
        const char* was;
        std::function<void(Ablauf&)> schritte;
    };
    // The demo document holds profiles, so the question comes in all cases that get past the
    // settings dialog. Answer 1 is "ja", 2 is "nein", and an empty file list stands for a
    // cancelled file dialog. The "nein" cases are the critical ones: the profiles may not be
    // cleared before a file has really been read.
    const Fall faelle[] = {
        {"settings dialog cancelled",
         [](Ablauf& a) { a.dialog(QStringLiteral("BPT-Dateien lesen"), abbrechen()); }},
        {"ja, file dialog cancelled",
         [](Ablauf& a) {
             a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
                 .box(QStringLiteral("Hinzu laden?"), 1)
                 .datei({});
         }},
        {"nein, file dialog cancelled",
         [](Ablauf& a) {
             a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
                 .box(QStringLiteral("Hinzu laden?"), 2)
                 .datei({});
         }},
        {"nein, a file shorter than its header",
         [kurz](Ablauf& a) {
             a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
                 .box(QStringLiteral("Hinzu laden?"), 2)
                 .datei({kurz})
                 .box(QStringLiteral("0 Bohrungen gelesen!"));
         }},
        {"nein, an empty file",
         [leer](Ablauf& a) {
             a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
                 .box(QStringLiteral("Hinzu laden?"), 2)
                 .datei({leer})
                 .box(QStringLiteral("0 Bohrungen gelesen!"));
         }},
        {"nein, a file that is not there",
         [fehlt](Ablauf& a) {
             a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
                 .box(QStringLiteral("Hinzu laden?"), 2)
                 .datei({fehlt})
                 .box(QStringLiteral("0 Bohrungen gelesen!"));
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Set anew in each round, so that one case does not hide or cause the result of the next.
        datengesichert = true;
        const int schritte = rueckgaengig->anzahlundo();
        Ablauf a;
        f.schritte(a);
        a.befehl(kBpt);
        // The comparison is wrapped in EXPECT_TRUE so that a failure prints the course of the
        // dialogs and not two whole documents.
        EXPECT_TRUE(dokumentbytes() == vorher) << "the document is as it was; " << a.verlauf();
        EXPECT_EQ(rueckgaengig->anzahlundo(), schritte) << "no undo step";
        // The saved flag is checked just for the runs that were cancelled, that is those in which
        // no count was shown. The runs with an unreadable file reach the count box and are held to
        // the unchanged bytes and undo steps.
        if (!a.zeigte(QStringLiteral("Bohrungen gelesen!"))) {
            EXPECT_TRUE(datengesichert) << "cancelled: the saved state is kept";
        }
        EXPECT_FALSE(a.zeigte(QStringLiteral("1 Bohrungen gelesen!")));
    }
}

// "nein" replaces the profiles in one undo step: undo gives them back,
// redo the import again.
TEST_F(Importpruefung, BptReplacingIsUndoneInOneStep)
{
    demoladen();
    // Kept before the command, since the count is 1 after the import and undo has to bring it
    // back.
    const int profile = anzbohrprofile;
    const QString datei = schreiben(
        QStringLiteral("ersatz.bpt"),
        bptdatei(QStringLiteral("Neu"), QStringLiteral("50.00"), {schicht(QStringLiteral("48.0"), {{2, QStringLiteral("s")}})}));
    Ablauf a;
    a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
        .box(QStringLiteral("Hinzu laden?"), 2)
        .datei({datei})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    a.befehl(kBpt);
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    EXPECT_EQ(s(bohrprofile[1]->bez), "Neu");
    // The state to be met by redo has to be taken before undo changes the document.
    const QByteArray nachher = dokumentbytes();

    // A new Ablauf without answers: undo is expected to ask nothing. A single run of the command
    // must be enough; if the import had stored clearing and reading as two steps, the bytes would
    // still differ here.
    Ablauf u;
    u.befehl(kRueckgaengig);
    EXPECT_EQ(anzbohrprofile, profile);
    EXPECT_TRUE(dokumentbytes() == vorher) << "undo gives the replaced profiles back";
    Ablauf w;
    w.befehl(kWiederholen);
    EXPECT_EQ(anzbohrprofile, 1);
    EXPECT_TRUE(dokumentbytes() == nachher) << "redo repeats the import";
}

// Files that end early, layer sections that stop at a record that is no
// layer, files without an SDL section or with other line ends.
TEST_F(Importpruefung, BptShortAndOddFiles)
{
    using P = std::pair<int, QString>;
    const Schicht s1 = schicht(QStringLiteral("97.5"), {P{2, QStringLiteral("s")}});
    const Schicht s2 = schicht(QStringLiteral("96.0"), {P{2, QStringLiteral("u")}});
    // One whole record, then seven of the twelve lines of a second. Its first line is a valid
    // number, 96.0, so the record looks like a layer until the file ends; it must be left out as a
    // whole.
    QByteArray abgeschnitten = bptdatei(QStringLiteral("B"), QStringLiteral("100.00"), {s1});
    for (int i = 0; i < 7; ++i)
        abgeschnitten += (i == 0 ? QByteArray("96.0") : QByteArray()) + "\r\n";
    struct Fall {
        const char* was;
        QByteArray datei;
        int schichten;
        const char* hoehetext;
        const char* letzte; ///< SEP text of the last layer read (null: none)
    };
    // In the second case a valid record follows the one that is no number, and it is still not
    // read: the first record that is no layer ends the section. With the height "k.A." the top
    // counts as 0, and 0 - (-2.5) gives the depth 2.50. The last case has a header and the section
    // marker but no layer, and still counts as a profile read.
    const Fall faelle[] = {
        {"a record cut short by the end of the file", abgeschnitten, 1, "100.00 mNHN", "2.50//S,#//"},
        {"a record whose field 1 is no number ends the layers",
         bptdatei(QStringLiteral("B"), QStringLiteral("100.00"), {s1, schicht(QStringLiteral("Ende")), s2}), 1,
         "100.00 mNHN", "2.50//S,#//"},
        {"no SDL section", bptdatei(QStringLiteral("B"), QStringLiteral("100.00"), {s1, s2}), 2, "100.00 mNHN",
         "4.00//U,#//"},
        {"LF line ends", bptdatei(QStringLiteral("B"), QStringLiteral("100.00"), {s1, s2}, {}, true, "\n"), 2,
         "100.00 mNHN", "4.00//U,#//"},
        {"a height that is no number counts 0",
         bptdatei(QStringLiteral("B"), QStringLiteral("k.A."), {schicht(QStringLiteral("-2.5"), {P{2, QStringLiteral("s")}})}),
         1, "0.00 mNHN", "2.50//S,#//"},
        {"no layer record at all", bptdatei(QStringLiteral("B"), QStringLiteral("100.00"), {}, {}, true), 0,
         "100.00 mNHN", nullptr},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString datei = schreiben(QStringLiteral("kurz.bpt"), f.datei);
        Ablauf a;
        a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr));
        // From the second round on the document holds the profile that liestsichwieder has loaded
        // at the end of the round before, so the question is asked.
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        a.datei({datei}).box(QStringLiteral("1 Bohrungen gelesen!"));
        a.befehl(kBpt);
        ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
        const rks& p = *bohrprofile[1];
        EXPECT_EQ(s(p.bez), "B");
        EXPECT_EQ(p.schct, f.schichten);
        EXPECT_EQ(s(p.hoehetext), f.hoehetext);
        // The case without layers has no text to compare; asking for layer 0 would go below the
        // first valid number.
        if (f.letzte) {
            EXPECT_EQ(s(septext(1, p.schct)), f.letzte);
        }
        // A profile without layers has no deepest level. The borders must still come out as finite
        // numbers, since they are saved with the document.
        EXPECT_TRUE(std::isfinite(unterebildrand) && std::isfinite(rechterrand));
        std::string fehler;
        EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    }
}

// A profile holds 250 layers: a file with that many is read whole; one with
// more is refused with a message and leaves no half-read profile behind.
TEST_F(Importpruefung, BptLayersUpToTheLimitAndOneMore)
{
    // The limit itself comes first. Its profile is then in the document when the file with one
    // layer too many is read, which lets the last check see whether that profile survives.
    for (const int n : {kSchichtenMax, kSchichtenMax + 1}) {
        SCOPED_TRACE(n);
        QList<Schicht> schichten;
        // Layer k ends at 1000.0 - k * 0.1, so its depth is k * 0.1 m; layer 250 ends at 975.00
        // and has the depth 25.00.
        for (int k = 1; k <= n; ++k)
            schichten << schicht(QString::number(1000.0 - k * 0.1, 'f', 2), {{2, QStringLiteral("s")}});
        const QString datei = schreiben(QStringLiteral("viele.bpt"), bptdatei(QStringLiteral("Tief"), QStringLiteral("1000.00"), schichten));
        Ablauf a;
        a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr));
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        a.datei({datei});
        // Answers are queued in the order in which the boxes appear: first the refusal, then the
        // count, which is shown in both cases.
        if (n > kSchichtenMax)
            a.box(QStringLiteral("Zu viele"));
        a.box(QStringLiteral("Bohrungen gelesen!"));
        a.befehl(kBpt);
        if (n == kSchichtenMax) {
            ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
            ASSERT_EQ(bohrprofile[1]->schct, kSchichtenMax);
            // A tolerance is used because the depth comes from a subtraction of decimal values and
            // need not be exactly 25.
            EXPECT_NEAR(bohrprofile[1]->lage(kSchichtenMax).tiefe, 25.0, 1e-3);
            EXPECT_EQ(s(septext(1, kSchichtenMax)), "25.00//S,#//");
        } else {
            // The count starts with the number of profiles read; a refused file must not be
            // counted.
            EXPECT_TRUE(a.boxmit(QStringLiteral("Bohrungen gelesen!")).startsWith(QStringLiteral("0 ")))
                << a.verlauf();
            for (int i = 1; i <= anzbohrprofile; ++i)
                EXPECT_LE(bohrprofile[i]->schct, kSchichtenMax);
            // "nein" was answered, yet the old profile is still there: as the one file brought
            // nothing, nothing was replaced.
            EXPECT_EQ(anzbohrprofile, 1) << "the profile read before is kept, no new one";
        }
    }
}

// Numbers far out of range in a file never reach the document as values
// it cannot write and read back.
TEST_F(Importpruefung, BptNumbersOutOfRangeKeepTheDocumentReadable)
{
    struct Fall {
        const char* hoehe;
        const char* unten;
    };
    // The pairs are height and lower edge. 1e300 fits into a double but not into a float; 1e39
    // lies just beyond a float's largest value of about 3.4e38, so it would turn into infinity
    // when narrowed. "nan" and "inf" are words that number parsers may accept as numbers. Some
    // pairs have one good value, so that the bad one is seen in the height and in the depth
    // separately.
    const Fall faelle[] = {
        {"1e300", "1e300"}, {"-1e300", "97.5"}, {"100", "-1e300"}, {"1e39", "1e39"},
        {"nan", "97.5"},    {"inf", "97.5"},    {"100", "nan"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.hoehe) + " / " + f.unten);
        const QString datei = schreiben(
            QStringLiteral("zahl.bpt"),
            bptdatei(QStringLiteral("Z"), QString::fromLatin1(f.hoehe),
                     {schicht(QString::fromLatin1(f.unten), {{2, QStringLiteral("s")}})}));
        Ablauf a;
        a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr));
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        // The text is given without a number. The test leaves open whether such a file is refused
        // or its values are limited; it just asks that the document stays usable.
        a.datei({datei}).box(QStringLiteral("Bohrungen gelesen!"));
        a.befehl(kBpt);
        // The loop runs over what did arrive, which may be no profile at all; then the checks on
        // the borders and on reloading are what counts.
        for (int i = 1; i <= anzbohrprofile; ++i) {
            const rks& p = *bohrprofile[i];
            EXPECT_TRUE(std::isfinite(p.myhoehe)) << p.myhoehe;
            for (int j = 1; j <= p.schct; ++j)
                EXPECT_TRUE(std::isfinite(p.lage(j).tiefe)) << p.lage(j).tiefe;
        }
        EXPECT_TRUE(std::isfinite(unterebildrand) && std::isfinite(rechterrand)) << unterebildrand << " " << rechterrand;
        std::string fehler;
        EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    }
}

// smartwork import ------------------------------------------------------------------------

// Consecutive lines with the same borehole number form one borehole; its
// first line gives name, height and coordinates; each line is a layer whose
// short text is made of its fields.
TEST_F(Importpruefung, SmartworkBoreholesAndTheirLayers)
{
    using P = std::pair<int, QString>;
    const QStringList zeilen = {
        swzeile({P{3, "7"}, P{4, "BK 7"}, P{7, "601000.5"}, P{8, "5796000.25"}, P{9, "52.30"}, P{12, "2.50"},
                 P{13, "q"}, P{14, "S"}, P{15, "u"}, P{17, "f"}, P{18, "gr"}, P{19, "kos3"}}),
        swzeile({P{3, "7"}, P{4, "anders"}, P{9, "1"}, P{12, "4.00"}, P{14, "U"}, P{16, "t"}, P{19, "kos3"}, P{31, "Wurzeln"}}),
        swzeile({P{3, "7"}, P{12, "5.00"}, P{14, "T"}, P{30, "Steine"}, P{21, "\"P1\""}}),
        swzeile({P{3, "9"}, P{4, "BK 9"}, P{9, "50.00"}, P{12, "1.00"}, P{14, "S"}}),
        swzeile({P{3, "x"}, P{12, "3.00"}, P{14, "G"}}),
    };
    // The same lines with each of the three file ends. The last line is the one at risk: if
    // reading stopped at the end of the file before storing it, borehole 9 would have one layer.
    for (const char* ende : kEnden) {
        // Percent encoding makes the ends visible in the failure output: CR LF appears as %0D%0A
        // and not as a line break.
        SCOPED_TRACE(QByteArray(ende).toPercentEncoding().toStdString());
        const QString datei = schreiben(QStringLiteral("bohr.txt"), swbohrdatei(zeilen, QString::fromLatin1(ende)));
        Ablauf a;
        a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr));
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        a.datei({datei}).box(QStringLiteral("2 Bohrungen gelesen!"));
        a.befehl(kSmartwork);
        ASSERT_EQ(anzbohrprofile, 2) << a.verlauf();
        const rks& p = *bohrprofile[1];
        EXPECT_EQ(s(p.bez), "BK 7");
        EXPECT_EQ(s(p.hoehetext), "52.30 mNHN");
        EXPECT_FLOAT_EQ(p.myhoehe, 52.3f);
        // The coordinates have to be kept in double precision. A float near 5796000 has steps of
        // 0.5, so the .25 of the second one would be lost.
        EXPECT_DOUBLE_EQ(p.bimrechtswert, 601000.5);
        EXPECT_DOUBLE_EQ(p.bimhochwert, 5796000.25);
        ASSERT_EQ(p.schct, 3);
        // The columns between the slashes are depth, field 13, soils, 17, 18, 19 with the remarks,
        // and 21. Within the soils field 14 stands before the semicolon and 15 and 16 after it
        // with a comma between. The semicolon and comma stay even when the fields are empty, as in
        // the third layer.
        EXPECT_EQ(s(septext(1, 1)), "2.50/q/S;u,/f/gr/kos3/");
        EXPECT_EQ(s(septext(1, 2)), "4.00//U;,t///kos3,Wurzeln/");
        EXPECT_EQ(s(septext(1, 3)), "5.00//T;,///Steine/P1");
        EXPECT_FLOAT_EQ(p.lage(3).tiefe, 5.0f);
        const rks& q = *bohrprofile[2];
        EXPECT_EQ(s(q.bez), "BK 9");
        // The second borehole stands at the start position 4.00 plus the distance 10.00, the
        // values with which the dialog opens.
        EXPECT_FLOAT_EQ(q.xpos, 14.0f);
        ASSERT_EQ(q.schct, 2) << "a line without a number belongs to the borehole before; no layer is lost";
        EXPECT_EQ(s(septext(2, 2)), "3.00//G;,////");
    }
}

// Lines are UTF-8 where they are valid UTF-8, else ANSI text.
TEST_F(Importpruefung, SmartworkTakesUtf8AndAnsiLines)
{
    // The two data lines carry the same name, one in UTF-8 and one in Latin-1, so the encoding has
    // to be decided line by line and not once for the file.
    QByteArray b = "smartworkGEO_RKB_Export_1.0\r\nx\r\n";
    b += swzeile({{3, "1"}, {4, QStringLiteral("Größe Süd")}, {9, "10"}, {12, "1.00"}, {14, "S"}}).toUtf8() + "\r\n";
    // In Latin-1 the letters ö and ß are the bytes 0xF6 and 0xDF. That pair cannot occur in valid
    // UTF-8, so the line is recognisable as ANSI text.
    b += swzeile({{3, "2"}, {4, QStringLiteral("Größe Süd")}, {9, "10"}, {12, "1.00"}, {14, "S"}}).toLatin1() + "\r\n\r\n";
    const QString datei = schreiben(QStringLiteral("zeichen.txt"), b);
    Ablauf a;
    a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .datei({datei})
        .box(QStringLiteral("2 Bohrungen gelesen!"));
    a.befehl(kSmartwork);
    ASSERT_EQ(anzbohrprofile, 2) << a.verlauf();
    EXPECT_EQ(s(bohrprofile[1]->bez), "Größe Süd");
    EXPECT_EQ(s(bohrprofile[2]->bez), "Größe Süd");
}

// A probing export: consecutive lines of one name form a probing; its first
// line only marks the start. Blow counts, depth, height and placement.
TEST_F(Importpruefung, SmartworkProbingsTheirBlowCountsAndPlacement)
{
    // Probing A has six lines with the values 3 to 8, B twelve with 9 to 20. As the first line of
    // each just marks the start, five and eleven blow counts are expected: 4 to 8 and 10 to 20.
    QStringList zeilen;
    for (int l = 3; l <= 8; ++l)
        zeilen << rszeile(QStringLiteral("A"), QString::number(l), QStringLiteral("50.0"));
    for (int l = 9; l <= 20; ++l)
        zeilen << rszeile(QStringLiteral("B"), QString::number(l), QStringLiteral("49.5"));
    for (const char* ende : kEnden) {
        SCOPED_TRACE(QByteArray(ende).toPercentEncoding().toStdString());
        const QString datei = schreiben(QStringLiteral("rs.txt"), swsondierdatei(zeilen, QString::fromLatin1(ende)));
        // Both borders are set back in each round, because the import moves them and the next
        // round would otherwise start from its results.
        rechterrand = 5;
        unterebildrand = 0;
        Ablauf a;
        a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr));
        if (anzrammsondierungen > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        a.datei({datei}).box(QStringLiteral("2 Rammsondierungen gelesen!"));
        a.befehl(kSmartwork);
        ASSERT_EQ(anzrammsondierungen, 2) << a.verlauf();
        const lrs& pa = *rammsondierungen[1];
        const lrs& pb = *rammsondierungen[2];
        EXPECT_EQ(s(pa.bezz), "A");
        EXPECT_EQ(s(pa.hoehetext), "50.00 mNHN");
        // Entry i holds i + 3: the 3 of the first line is not among the counts, so entry 1 is 4
        // and entry 5 is 8.
        for (int i = 1; i <= 5; ++i)
            EXPECT_EQ(pa.sztab[i], i + 3) << i;
        // A value of -1 marks an entry without a blow count; the first one ends the list.
        EXPECT_EQ(pa.sztab[6], -1);
        // Five counts at 0.1 m each reach 0.5 m; the depth is rounded up to a whole metre. For B
        // eleven counts reach 1.1 m and give 2.0.
        EXPECT_FLOAT_EQ(pa.szt, 1.0f);
        EXPECT_FLOAT_EQ(pa.xpos, 4.0f);
        EXPECT_EQ(s(pb.bezz), "B");
        EXPECT_FLOAT_EQ(pb.myhoehe, 49.5f);
        EXPECT_FLOAT_EQ(pb.xpos, 14.0f);
        for (int i = 1; i <= 10; ++i)
            EXPECT_EQ(pb.sztab[i], i + 9) << i;
        // This entry comes from the last line of the file, so it is the one that an import would
        // lose when the file has no closing line end.
        EXPECT_EQ(pb.sztab[11], 20) << "the file's last blow count is not lost";
        EXPECT_EQ(pb.sztab[12], -1);
        EXPECT_FLOAT_EQ(pb.szt, 2.0f);
        // B starts at 49.5 and is 2.0 deep, so it ends at 47.5; the border lies one below. A ends
        // at 49.0 and does not count.
        EXPECT_DOUBLE_EQ(unterebildrand, 46.5);
        // B stands at 14.0, and five beyond it is 19.0.
        EXPECT_DOUBLE_EQ(rechterrand, 19.0);
        EXPECT_EQ(anzbohrprofile, 0);
    }
}

// Files the import cannot read leave the open document whole, after "ja"
// and after "nein"; nothing read, no count is reported.
TEST_F(Importpruefung, SmartworkDamagedFilesAndCancelsLeaveTheDocumentWhole)
{
    demoladen();
    using P = std::pair<int, QString>;
    // A line without a number belongs to the borehole before it, but here it is the first data
    // line and there is none. That makes it an error, unlike the "x" line in the test of the
    // layers.
    const QString keinenummer =
        schreiben(QStringLiteral("keinenummer.txt"), swbohrdatei({swzeile({P{3, "x"}, P{4, "BK"}, P{12, "1.0"}})}));
    const QString null =
        schreiben(QStringLiteral("null.txt"), swbohrdatei({swzeile({P{3, "0"}, P{4, "BK"}, P{12, "1.0"}})}));
    // The bad height stands in the first line and good ones follow. The first line carries the
    // height of the probing, so the later ones cannot make up for it.
    const QString keinehoehe = schreiben(
        QStringLiteral("keinehoehe.txt"),
        swsondierdatei({rszeile("A", "1", "k.A."), rszeile("A", "2", "50"), rszeile("A", "3", "50")}));
    // "2.5" is a number but not a whole one. Two good lines come before it, so the probing has
    // been started when the error turns up and has to be taken back.
    const QString keinschlag = schreiben(
        QStringLiteral("keinschlag.txt"),
        swsondierdatei({rszeile("A", "1", "50"), rszeile("A", "2", "50"), rszeile("A", "2.5", "50"),
                        rszeile("A", "3", "50")}));
    // It begins and ends like the two known identifications and differs in the middle, so a test
    // for the common beginning alone would let it through.
    const QString fremd = schreiben(QStringLiteral("fremd.txt"), "smartworkGEO_XYZ_Export_1.0\r\nx\r\n1\t2\t3\r\n");
    const QString leer = schreiben(QStringLiteral("leer.txt"), QByteArray());
    // The length is given so that exactly the two bytes of the byte order mark are taken. The text
    // behind it is copied in the machine's own byte order, which fits this mark on a little-endian
    // machine.
    QByteArray utf16 = QByteArray("\xFF\xFE", 2);
    {
        const QString t = QString::fromUtf8(swbohrdatei({swzeile({P{3, "1"}, P{4, "BK"}, P{12, "1.0"}, P{14, "S"}})}));
        utf16 += QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    }
    const QString sechzehn = schreiben(QStringLiteral("utf16.txt"), utf16);
    struct Fall {
        const char* was;
        QString datei;
        const char* meldung;
    };
    const Fall faelle[] = {
        {"first data line without a borehole number", keinenummer, "Lesefehler in Datei:"},
        {"borehole number 0", null, "Lesefehler in Datei:"},
        {"probing line without a height", keinehoehe, "Lesefehler in Datei:"},
        {"blow count that is no whole number", keinschlag, "Lesefehler in Datei:"},
        {"another identification", fremd, "Datei ungeeignet !"},
        {"an empty file", leer, "Datei ungeeignet !"},
        {"UTF-16 text", sechzehn, "Datei ungeeignet !"},
        {"cancelled", QString(), nullptr},
    };
    for (const Fall& f : faelle) {
        // Each file is tried with "ja" and with "nein". Both must end with the same document: with
        // "ja" nothing half-read may be added, with "nein" nothing may have been cleared in
        // advance.
        for (const int knopf : {1, 2}) {
            SCOPED_TRACE(std::string(f.was) + (knopf == 1 ? ", ja" : ", nein"));
            datengesichert = true;
            const int schritte = rueckgaengig->anzahlundo();
            Ablauf a;
            // An empty file name stands for the cancelled case and becomes an empty selection, for
            // which no message is queued.
            a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
                .box(QStringLiteral("Hinzu laden?"), knopf)
                .datei(f.datei.isEmpty() ? QStringList{} : QStringList{f.datei});
            if (f.meldung)
                a.box(QString::fromUtf8(f.meldung));
            a.befehl(kSmartwork);
            if (f.meldung) {
                const QString m = a.boxmit(QString::fromUtf8(f.meldung));
                // A read error has to name the file, of which just the part after the last slash
                // is compared. The message for an unsuitable file is let off from this; the test
                // does not ask it to name the file.
                EXPECT_TRUE(m.contains(f.datei.mid(f.datei.lastIndexOf(u'/') + 1)) ||
                            std::string(f.meldung) == "Datei ungeeignet !")
                    << "the file is named: " << s(m);
            }
            EXPECT_TRUE(dokumentbytes() == vorher) << "the document is as it was; " << a.verlauf();
            // Unlike in the BPT test the saved flag is checked for the failing files too, since a
            // run that read nothing has changed nothing.
            EXPECT_TRUE(datengesichert);
            EXPECT_EQ(rueckgaengig->anzahlundo(), schritte);
            EXPECT_FALSE(a.zeigte(QStringLiteral("gelesen!"))) << "nothing read, no count";
        }
    }
    // The settings dialog cancelled: no question, no file dialog.
    Ablauf a;
    a.dialog(QStringLiteral("smartwork Import"), abbrechen());
    a.befehl(kSmartwork);
    // One entry in the record is the settings dialog itself, so neither the question nor the file
    // dialog came after the cancel.
    EXPECT_EQ(a.gezeigt.size(), 1u) << a.verlauf();
    EXPECT_TRUE(dokumentbytes() == vorher);
}

// "nein" replaces the profiles and the probings of the document by what
// the files hold.
TEST_F(Importpruefung, SmartworkReplacingEmptiesBothTables)
{
    demoladen();
    // The file holds a borehole and no probing. That the probings are gone afterwards therefore
    // comes from the answer "nein" and not from anything in the file.
    const QString datei = schreiben(
        QStringLiteral("eine.txt"),
        swbohrdatei({swzeile({{3, "1"}, {4, "Neu"}, {9, "10"}, {12, "1.00"}, {14, "S"}})}));
    Ablauf a;
    a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .box(QStringLiteral("Hinzu laden?"), 2)
        .datei({datei})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    a.befehl(kSmartwork);
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    EXPECT_EQ(s(bohrprofile[1]->bez), "Neu");
    // With the old profiles gone the placement begins again at the start position 4.00, not behind
    // the last profile of the demo document.
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 4.0f);
    EXPECT_EQ(anzrammsondierungen, 0);
    EXPECT_FALSE(datengesichert);
}

// Several files: the first that cannot be read ends the list; what the
// files before it brought stays and is counted.
TEST_F(Importpruefung, SmartworkAFailingFileEndsTheList)
{
    const QString gut = schreiben(
        QStringLiteral("gut.txt"),
        swbohrdatei({swzeile({{3, "1"}, {4, "B1"}, {9, "10"}, {12, "1.00"}, {14, "S"}}),
                     swzeile({{3, "2"}, {4, "B2"}, {9, "10"}, {12, "2.00"}, {14, "S"}})}));
    // The bad file stands between two good ones in the selection, so both halves of the rule can
    // be seen: what came before is kept, what follows is not touched.
    const QString schlecht = schreiben(QStringLiteral("schlecht.txt"), "irgendwas\r\n");
    QStringList rs;
    // Four lines would make a complete probing with three blow counts. If it is missing, the
    // reason is the failed file before it and not its own content.
    for (int i = 0; i < 4; ++i)
        rs << rszeile(QStringLiteral("A"), QStringLiteral("5"), QStringLiteral("10"));
    const QString sond = schreiben(QStringLiteral("sond.txt"), swsondierdatei(rs));
    Einstellungen e;
    e.mehrere = 1;
    Ablauf a;
    // The boxes are queued in the order expected: first the message for the bad file, then the
    // count of what had been read until then.
    a.dialog(QStringLiteral("smartwork Import"), einstellen(true, &e))
        .datei({gut, schlecht, sond})
        .box(QStringLiteral("Datei ungeeignet !"))
        .box(QStringLiteral("2 Bohrungen gelesen!"));
    a.befehl(kSmartwork);
    EXPECT_EQ(anzbohrprofile, 2) << a.verlauf();
    EXPECT_EQ(anzrammsondierungen, 0) << "the file after the failing one is not read";
    EXPECT_FALSE(a.zeigte(QStringLiteral("Rammsondierungen gelesen!")));
    EXPECT_FALSE(datengesichert);
}

// More objects than the document holds: a "Zu viele ..." message, never
// more than the tables take, and a count that tells what was taken.
TEST_F(Importpruefung, SmartworkMoreThanTheDocumentHolds)
{
    struct Fall {
        const char* was;
        // The content is made by a function, so the large files are built in their own round and
        // not all at once with the table.
        std::function<QByteArray()> datei;
        int profilevorher;
    };
    // Each case goes one beyond a limit: one probing, one blow count or one layer too many, and 98
    // + 3 = 101 boreholes for a table of 100. In the last case the first two still fit, so a
    // partial result has to be counted correctly.
    const Fall faelle[] = {
        {"101 probings",
         [] {
             QStringList z;
             // Two lines for each probing: the first marks its start, the second brings one blow
             // count. With one line it would have no value at all.
             for (int i = 1; i <= kSondierungenMax + 1; ++i)
                 z << rszeile(QStringLiteral("S%1").arg(i), QStringLiteral("1"), QStringLiteral("10"))
                   << rszeile(QStringLiteral("S%1").arg(i), QStringLiteral("2"), QStringLiteral("10"));
             return swsondierdatei(z);
         },
         0},
        {"502 blow counts",
         [] {
             QStringList z;
             // The loop runs from 0 to the limit plus 1, which is two lines more than the limit.
             // One of them is the start line, so one blow count too many remains.
             for (int i = 0; i <= kSchlagzahlenMax + 1; ++i)
                 z << rszeile(QStringLiteral("T"), QStringLiteral("3"), QStringLiteral("10"));
             return swsondierdatei(z);
         },
         0},
        {"251 layers",
         [] {
             QStringList z;
             for (int i = 1; i <= kSchichtenMax + 1; ++i)
                 z << swzeile({{3, "1"}, {4, "Tief"}, {9, "300"}, {12, QString::number(i * 0.1, 'f', 2)}, {14, "S"}});
             return swbohrdatei(z);
         },
         0},
        {"three boreholes with 98 in the document",
         [] {
             QStringList z;
             for (int i = 1; i <= 3; ++i)
                 z << swzeile({{3, QString::number(i)}, {4, QStringLiteral("N%1").arg(i)}, {9, "10"}, {12, "1.00"}, {14, "S"}});
             return swbohrdatei(z);
         },
         kProfileMax - 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The counts are set back directly, without a command. The objects stay in their slots,
        // which is why profilanlegen looks for an existing one first.
        anzbohrprofile = 0;
        anzrammsondierungen = 0;
        for (int i = 0; i < f.profilevorher; ++i)
            profilanlegen(QStringLiteral("P"));
        // Taken after the prepared profiles were made, so that the count in the message can be
        // compared with what was added.
        const int profile = anzbohrprofile;
        const QString datei = schreiben(QStringLiteral("viel.txt"), f.datei());
        Ablauf a;
        a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr));
        // "ja" is needed here, since the 98 profiles have to stay for the table to overflow.
        if (anzbohrprofile > 0)
            a.box(QStringLiteral("Hinzu laden?"), 1);
        // No count box is queued. Whether one appears depends on whether anything was taken, and
        // the checks below treat a missing one as 0.
        a.datei({datei}).box(QStringLiteral("Zu viele"));
        a.befehl(kSmartwork);
        EXPECT_LE(anzbohrprofile, kProfileMax);
        EXPECT_LE(anzrammsondierungen, kSondierungenMax);
        for (int i = 1; i <= anzbohrprofile; ++i)
            EXPECT_LE(bohrprofile[i]->schct, kSchichtenMax);
        // What a count message says is what arrived.
        const QString b = a.boxmit(QStringLiteral("Bohrungen gelesen!"));
        const QString r = a.boxmit(QStringLiteral("Rammsondierungen gelesen!"));
        // The number is the part before the first blank. The profiles that were there before are
        // subtracted, because the message counts what was read and not what the document holds.
        EXPECT_EQ(b.isEmpty() ? 0 : b.section(u' ', 0, 0).toInt(), anzbohrprofile - profile) << s(b);
        // Nothing to subtract here: the number of probings was set to 0 at the start of the round.
        EXPECT_EQ(r.isEmpty() ? 0 : r.section(u' ', 0, 0).toInt(), anzrammsondierungen) << s(r);
        std::string fehler;
        EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    }
}

// Heights and depths far out of range in an export never reach the
// document as values it cannot write and read back.
TEST_F(Importpruefung, SmartworkNumbersOutOfRangeKeepTheDocumentReadable)
{
    struct Fall {
        const char* was;
        QByteArray datei;
    };
    // The coordinates are 1e300 and -1e300 in all borehole cases. They fit into a double, so the
    // reload check also covers whether such large values are written and read back unchanged.
    const auto bohr = [](const QString& hoehe, const QString& tiefe) {
        return swbohrdatei({swzeile({{3, "1"}, {4, "BK"}, {7, "1e300"}, {8, "-1e300"}, {9, hoehe}, {12, tiefe}, {14, "S"}})});
    };
    const auto sond = [](const QString& hoehe) {
        QStringList z;
        for (int i = 0; i < 5; ++i)
            z << rszeile(QStringLiteral("A"), QStringLiteral("4"), hoehe);
        return swsondierdatei(z);
    };
    // 1e39 is beyond the range of a float although a double holds it, so it finds a conversion
    // that checks just the double. Height and depth are spoiled in separate cases, each beside a
    // good value.
    const Fall faelle[] = {
        {"borehole height 1e300", bohr(QStringLiteral("1e300"), QStringLiteral("1.00"))},
        {"borehole height 1e39", bohr(QStringLiteral("1e39"), QStringLiteral("1.00"))},
        {"layer depth 1e300", bohr(QStringLiteral("10"), QStringLiteral("1e300"))},
        {"probing height 1e39", sond(QStringLiteral("1e39"))},
        {"probing height -1e300", sond(QStringLiteral("-1e300"))},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const QString datei = schreiben(QStringLiteral("zahl.txt"), f.datei);
        Ablauf a;
        a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr));
        // Here the probings have to be asked for as well: the rounds change from boreholes to
        // probings, and either kind left by the round before brings the question.
        if (anzbohrprofile > 0 || anzrammsondierungen > 0)
            a.box(QStringLiteral("Hinzu laden?"), 2);
        // No box is named, as the test does not lay down which message such a file gets, nor
        // whether its objects are taken.
        a.datei({datei});
        a.befehl(kSmartwork);
        for (int i = 1; i <= anzbohrprofile; ++i) {
            const rks& p = *bohrprofile[i];
            EXPECT_TRUE(std::isfinite(p.myhoehe)) << p.myhoehe;
            for (int j = 1; j <= p.schct; ++j)
                EXPECT_TRUE(std::isfinite(p.lage(j).tiefe)) << p.lage(j).tiefe;
        }
        // Runs over no entry when the file was refused; the borders and the reload are checked in
        // either case.
        for (int i = 1; i <= anzrammsondierungen; ++i)
            EXPECT_TRUE(std::isfinite(rammsondierungen[i]->myhoehe)) << rammsondierungen[i]->myhoehe;
        EXPECT_TRUE(std::isfinite(unterebildrand) && std::isfinite(rechterrand)) << unterebildrand << " " << rechterrand;
        std::string fehler;
        EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    }
}

// The question "Hinzu laden?" comes when the document holds objects of the
// kinds the import fills: the BPT import fills profiles only, the
// smartwork import profiles and probings, and its "nein" empties both.
TEST_F(Importpruefung, TheAddQuestionFollowsTheKindsAnImportFills)
{
    QStringList z;
    for (int i = 0; i < 4; ++i)
        z << rszeile(QStringLiteral("A"), QStringLiteral("4"), QStringLiteral("10"));
    const QString sond = schreiben(QStringLiteral("s.txt"), swsondierdatei(z));
    const QString bpt = schreiben(
        QStringLiteral("b.bpt"),
        bptdatei(QStringLiteral("B"), QStringLiteral("10.00"), {schicht(QStringLiteral("9.0"), {{2, QStringLiteral("s")}})}));
    // The four imports build on each other: a leaves one probing, b adds one profile to it, c
    // replaces both, d adds to what c left. They cannot be reordered or run singly.
    Ablauf a;
    a.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .datei({sond})
        .box(QStringLiteral("1 Rammsondierungen gelesen!"));
    a.befehl(kSmartwork);
    ASSERT_EQ(anzrammsondierungen, 1) << a.verlauf();
    EXPECT_FALSE(a.zeigte(QStringLiteral("Hinzu laden?"))) << "an empty document asks nothing";

    Ablauf b;
    b.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
        .datei({bpt})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    b.befehl(kBpt);
    EXPECT_FALSE(b.zeigte(QStringLiteral("Hinzu laden?"))) << "a probing is nothing the BPT import fills";
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(anzrammsondierungen, 1);

    Ablauf c;
    // Profiles and a probing are there now. The file brings a probing alone, yet "nein" must
    // remove the profile too, as the smartwork import fills both kinds.
    c.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .box(QStringLiteral("Hinzu laden?"), 2)
        .datei({sond})
        .box(QStringLiteral("1 Rammsondierungen gelesen!"));
    c.befehl(kSmartwork);
    EXPECT_EQ(anzbohrprofile, 0) << "replaced";
    EXPECT_EQ(anzrammsondierungen, 1);
    // After replacing, the new probing stands at the start position, as if the document had been
    // empty.
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 4.0f);

    // "ja": the new probing follows the last one.
    rammsondierungen[1]->xpos = 30.0f;
    Ablauf d;
    d.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .box(QStringLiteral("Hinzu laden?"), 1)
        .datei({sond})
        .box(QStringLiteral("1 Rammsondierungen gelesen!"));
    d.befehl(kSmartwork);
    ASSERT_EQ(anzrammsondierungen, 2) << d.verlauf();
    EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 30.0f);
    // The last probing was moved to 30.0 by hand, and the distance is 10, so 40.0 shows that its
    // actual position is used and not the count of probings.
    EXPECT_FLOAT_EQ(rammsondierungen[2]->xpos, 40.0f);
}

// Imported texts are free text: a slash, an apostrophe or a bracket in a
// remark or another field of the file never costs the layer its soil types
// or its colour, nor puts a soil into it that the file does not name.
TEST_F(Importpruefung, SeparatorsInImportedTextsDoNotShiftTheLayerColumns)
{
    using P = std::pair<int, QString>;
    // Each remark has another separator of the short text in it, or a soil name; the last has no
    // separator and serves for comparison.
    const QStringList bemerkungen = {QStringLiteral("Ton/Schluff"), QStringLiteral("Ton'Schluff"),
                                     QStringLiteral("Kies (vereinzelt)"), QStringLiteral("Ton; Schluff"),
                                     QStringLiteral("mit Kies")};
    QList<Schicht> schichten;
    // The levels 99, 98 and so on give five layers of one metre each, in the order of the list.
    // Soil and colour are the same in all of them, so just the remark can cause a difference.
    for (int i = 0; i < bemerkungen.size(); ++i)
        schichten << schicht(QString::number(99.0 - i), {P{2, QStringLiteral("s")}, P{12, QStringLiteral("grau+") + bemerkungen[i] + QStringLiteral("+")}});
    const QString bpt = schreiben(QStringLiteral("zeichen.bpt"), bptdatei(QStringLiteral("B"), QStringLiteral("100.00"), schichten));
    Ablauf a;
    a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
        .datei({bpt})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    a.befehl(kBpt);
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    ASSERT_EQ(bohrprofile[1]->schct, int(bemerkungen.size()));
    for (int j = 1; j <= bohrprofile[1]->schct; ++j) {
        SCOPED_TRACE(s(bemerkungen[j - 1]) + ": " + s(septext(1, j)));
        const lag& l = bohrprofile[1]->lage(j);
        EXPECT_TRUE(l.ftxt.contains(QStringLiteral("Sand"))) << "soil: " << s(l.ftxt);
        // The colour may end up in either of the two texts, depending on the layer, so they are
        // searched together.
        EXPECT_TRUE((l.dtxt11 + l.dtxt2l).contains(QStringLiteral("grau"))) << "colour: " << s(l.dtxt11) << " / " << s(l.dtxt2l);
    }

    // The slash stands in another field in each line: 13, 21 and 31. The second and third are free
    // text; the first is not.
    const QStringList zeilen = {
        swzeile({P{3, "1"}, P{4, "BK"}, P{9, "10"}, P{12, "1.00"}, P{13, "q/h"}, P{14, "S"}, P{18, "gr"}}),
        swzeile({P{3, "1"}, P{12, "2.00"}, P{14, "S"}, P{18, "gr"}, P{21, "P1/P2"}}),
        swzeile({P{3, "1"}, P{12, "3.00"}, P{14, "S"}, P{18, "gr"}, P{31, "Ton/Schluff"}}),
    };
    const QString sw = schreiben(QStringLiteral("zeichen.txt"), swbohrdatei(zeilen));
    Ablauf b;
    b.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .box(QStringLiteral("Hinzu laden?"), 2)
        .datei({sw})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    b.befehl(kSmartwork);
    ASSERT_EQ(anzbohrprofile, 1) << b.verlauf();
    ASSERT_EQ(bohrprofile[1]->schct, 3);
    // "q/h" is no unit of the catalogue: like any unknown unit it leaves its
    // layer uninterpreted, but it must not move the soil into another
    // column. The free texts keep soil and colour.
    for (int j = 1; j <= 3; ++j) {
        SCOPED_TRACE(s(septext(1, j)));
        const lag& l = bohrprofile[1]->lage(j);
        EXPECT_FALSE(l.ftxt.contains(QStringLiteral("torfig"))) << "no soil the file does not name: " << s(l.ftxt);
        // A short text made by this import has seven columns and so six slashes. A slash that came
        // through from the file would make seven and shift what follows.
        EXPECT_EQ(septext(1, j).count(QLatin1Char('/')), 6) << "the layer's columns stay where they are";
        // The first layer has the unknown unit and stays uninterpreted, so it has no soil or
        // colour text to look for.
        if (j == 1)
            continue;
        EXPECT_TRUE(l.ftxt.contains(QStringLiteral("Sand"))) << "soil: " << s(l.ftxt);
        EXPECT_TRUE((l.dtxt11 + l.dtxt2l).contains(QStringLiteral("grau"))) << "colour: " << s(l.dtxt11);
    }
}

// Names with the characters that the document's own lines and the boxes
// use as separators, and very long texts, are kept through saving and
// loading.
TEST_F(Importpruefung, OddNamesAndLongTextsSurviveSavingAndLoading)
{
    using P = std::pair<int, QString>;
    // Number sign, bar, both kinds of quotes, semicolon, slash and backslash in one name. If the
    // document's lines did not protect one of them, the name would come back cut or the fields
    // behind it shifted.
    const QString name = QStringLiteral("A # B | C \"x\" 'y' ; / \\ Ende");
    // Used twice: as a remark, where it goes into the short text and through the interpreter, and
    // as a borehole name.
    const QString lang(3000, QLatin1Char('x'));
    const QString bpt = schreiben(
        QStringLiteral("name.bpt"),
        bptdatei(name, QStringLiteral("100.00"),
                 {schicht(QStringLiteral("97.5"), {P{2, QStringLiteral("s")}, P{12, QStringLiteral("grau+") + lang + QStringLiteral("+")}})}));
    Ablauf a;
    a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
        .datei({bpt})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    a.befehl(kBpt);
    const QString sw = schreiben(QStringLiteral("name.txt"),
                                 swbohrdatei({swzeile({P{3, "1"}, P{4, lang}, P{9, "10"}, P{12, "1.00"}, P{14, "S"}})}));
    Ablauf b;
    b.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .box(QStringLiteral("Hinzu laden?"), 1)
        .datei({sw})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    b.befehl(kSmartwork);
    ASSERT_EQ(anzbohrprofile, 2) << a.verlauf() << b.verlauf();
    // Compared before saving and again after loading. If it fails here, the import changed the
    // name; if just the later one fails, saving or loading did.
    EXPECT_EQ(s(bohrprofile[1]->bez), s(name));
    std::string fehler;
    EXPECT_TRUE(liestsichwieder(&fehler)) << fehler;
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(s(bohrprofile[1]->bez), s(name));
    // The length is compared, since a shortened text is what can happen here and the output of
    // 3000 letters would help nobody.
    EXPECT_EQ(bohrprofile[2]->bez.size(), lang.size());
}

// Imported profiles and probings are written with the document and read
// back as they were.
TEST_F(Importpruefung, ImportedObjectsSurviveSavingAndLoading)
{
    using P = std::pair<int, QString>;
    const QString bpt = schreiben(
        QStringLiteral("rund.bpt"),
        bptdatei(QStringLiteral("Bohrung Süd"), QStringLiteral("100.00"),
                 {schicht(QStringLiteral("97.5"), {P{2, QStringLiteral("s")}, P{3, QStringLiteral("u")}, P{12, QStringLiteral("grau+mit Steinen+")}}),
                  schicht(QStringLiteral("96.0"), {P{2, QStringLiteral("u")}, P{11, QStringLiteral("w")}})}));
    Ablauf a;
    a.dialog(QStringLiteral("BPT-Dateien lesen"), einstellen(false, nullptr))
        .datei({bpt})
        .box(QStringLiteral("1 Bohrungen gelesen!"));
    a.befehl(kBpt);
    QStringList rs;
    // The 25 lines have the values 0 to 24. The first marks the start, so entry k holds the value
    // k and there are 24 blow counts. These reach 2.4 m, which gives the depth 3.0 checked at the
    // end.
    for (int i = 0; i < 25; ++i)
        rs << rszeile(QStringLiteral("DPH Ost"), QString::number(i), QStringLiteral("99.5"));
    const QString sond = schreiben(QStringLiteral("rund.txt"), swsondierdatei(rs));
    Ablauf b;
    b.dialog(QStringLiteral("smartwork Import"), einstellen(true, nullptr))
        .box(QStringLiteral("Hinzu laden?"), 1)
        .datei({sond})
        .box(QStringLiteral("1 Rammsondierungen gelesen!"));
    b.befehl(kSmartwork);
    ASSERT_EQ(anzbohrprofile, 1) << a.verlauf();
    ASSERT_EQ(anzrammsondierungen, 1) << b.verlauf();

    const QByteArray bytes = dokumentbytes();
    QString name = platform::newTestFolder() + QStringLiteral("rund.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    // With both counts at 0 the objects found afterwards must come from the file and cannot be
    // left from the import.
    anzbohrprofile = 0;
    anzrammsondierungen = 0;
    ASSERT_TRUE(kzqdateiladen(false, true, true, false, name));
    EXPECT_TRUE(dokumentbytes() == bytes);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(s(bohrprofile[1]->bez), "Bohrung Süd");
    EXPECT_EQ(s(septext(1, 1)), "2.50//S,U,'mit Steinen'//gr");
    // "w" in field 11 stands for kos2, as "s" stands for kos3 in the water level test.
    EXPECT_EQ(s(septext(1, 2)), "4.00//U,#///kos2");
    ASSERT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(s(rammsondierungen[1]->bezz), "DPH Ost");
    EXPECT_EQ(rammsondierungen[1]->sztab[23], 23);
    EXPECT_FLOAT_EQ(rammsondierungen[1]->szt, 3.0f);
}

// EDAS and HMP files in the probing editor ------------------------------------------------

namespace
{

/// The probing editor of command 308 on a new probing: "ASCII-Daten lesen"
/// with its start dialog and the file, then `danach` for the import's own
/// dialogs, then "fertig" and back to the menu bar.
void asciilesen(Ablauf& a, const QString& datei, const std::function<void(Ablauf&)>& danach)
{
    // This queues answers and runs nothing; the caller starts the command afterwards. `danach` is
    // called in the middle, so what it queues comes after the file dialog and before the editor's
    // last two dialogs. A handler queued in another place would be given the wrong dialog.
    a.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&neue")); });
    a.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("AS&CII-Daten lesen")); });
    a.dialog(QStringLiteral("ASCII-Daten lesen"), [](platform::TemplateDialog& d) {
        // A control number of 0 means that no control has this caption. The text is checked before
        // OK, because the dialog is gone afterwards.
        EXPECT_NE(steuerelement(d, QStringLiteral("ASCII-Datei der Firmen EDAS/HMP auswählen")), 0);
        druecken(d, QStringLiteral("&OK"));
    });
    a.datei({datei});
    danach(a);
    a.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&fertig")); });
    a.dialog(QString(), [](platform::TemplateDialog& d) { d.click(102); }); // "zur Menüleiste"
}

/// The probing that "&neue" in the editor makes when nothing is read into
/// it; it stays in the document.
lrs neuesondierung()
{
    // The same way through the editor as in asciilesen, without the import in between. The result
    // holds whatever defaults the editor gives, so the tests need not know them to see that
    // something was left alone.
    Ablauf a;
    a.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&neue")); });
    a.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&fertig")); });
    a.dialog(QString(), [](platform::TemplateDialog& d) { d.click(102); });
    // One probing more must be there afterwards. Callers work out the number of their next probing
    // after this call, not before.
    const int vorher = anzrammsondierungen;
    a.befehl(kRammeditor);
    EXPECT_EQ(anzrammsondierungen, vorher + 1) << a.verlauf();
    // A copy is returned, so it stays as it is when later commands change the document. Tables
    // count from 1, so the count is the number of the last entry.
    return *rammsondierungen[anzrammsondierungen];
}

/// The new probing's blow counts 1..n and that the rest is empty.
void schlaegepruefen(const lrs& q, const std::vector<qint32>& werte)
{
    // Entry 1 belongs to position 0 of the vector, hence the shift by one.
    for (size_t i = 0; i < werte.size(); ++i)
        EXPECT_EQ(q.sztab[int(i) + 1], werte[i]) << "entry " << i + 1;
    // The entry behind the last value must be empty, unless the values fill the table; then there
    // is no entry behind it to look at. An empty vector checks that entry 1 is empty.
    if (werte.size() < size_t(kSchlagzahlenMax)) {
        EXPECT_EQ(q.sztab[int(werte.size()) + 1], -1);
    }
}

// All lines end with CR LF, the last one too, and the letters are written as Latin-1 bytes.
QByteArray zeilen(const QStringList& z) { return ansi(z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")); }

} // namespace

// HMP: the blow counts between "<data>" and "</data>", at most 501, are
// reported and taken on "ja"; "nein" leaves the probing.
TEST_F(Importpruefung, HmpBlowCountsAreReportedAndTakenOnRequest)
{
    // The opening tag is indented and the numbers have blanks around them; neither may disturb the
    // reading.
    QStringList viele = {QStringLiteral("HMP_PROSON20 Version 2"), QStringLiteral("Ort: X"), QStringLiteral("  <data>")};
    std::vector<qint32> erwartet;
    for (int i = 0; i < 600; ++i) {
        viele << QStringLiteral(" %1 ").arg(i % 50);
        // The values run from 0 to 49 again and again. Just the first 501 of the 600 are expected,
        // so an import that dropped the beginning would show other values.
        if (i < kSchlagzahlenMax)
            erwartet.push_back(i % 50);
    }
    // The 7 after the closing tag must not be counted.
    viele << QStringLiteral("</data>") << QStringLiteral("7");
    // The "x" is a line like any other and takes its place as 0, so 12 stays the third value. The
    // closing tag ends the data although text follows it, and the 99 is ignored.
    const QStringList gemischt = {QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>"), QStringLiteral("3"),
                                  QStringLiteral("x"), QStringLiteral(" 12"), QStringLiteral("</data> Ende"),
                                  QStringLiteral("99")};
    const QStringList ohnedaten = {QStringLiteral("HMP_PROSON20"), QStringLiteral("5"), QStringLiteral("6")};
    struct Fall {
        const char* was;
        QStringList datei;
        int knopf;
        const char* frage;
        std::vector<qint32> werte; ///< the blow counts taken (empty with "nein": none)
    };
    // 4294967297 is 2 to the power of 32 plus 1; cut to 32 bits it would be 1, a believable blow
    // count. 99999999999 is too large as well, and -3 is a number but no count. All three must
    // become 0 and keep their place.
    const Fall faelle[] = {
        {"600 lines", viele, 1, "501 Schläge gelesen.", erwartet},
        {"lines that are no number count 0", gemischt, 1, "3 Schläge gelesen.", {3, 0, 12}},
        {"no data", ohnedaten, 1, "0 Schläge gelesen.", {}},
        {"nein", gemischt, 2, "3 Schläge gelesen.", {}},
        {"numbers beyond the range of a blow count",
         {QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>"), QStringLiteral("99999999999"), QStringLiteral("-3"),
          QStringLiteral("4294967297"), QStringLiteral("</data>")},
         1, "3 Schläge gelesen.", {0, 0, 0}},
    };
    const lrs neu = neuesondierung();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // Each round makes a new probing in the editor, so the number is worked out anew; the one
        // from the round before stays in the document.
        const int n = anzrammsondierungen + 1;
        const QString datei = schreiben(QStringLiteral("hmp.txt"), zeilen(f.datei));
        Ablauf a;
        asciilesen(a, datei, [&f](Ablauf& x) { x.box(QString::fromUtf8(f.frage), f.knopf); });
        a.befehl(kRammeditor);
        const QString frage = a.boxmit(QString::fromUtf8(f.frage));
        EXPECT_TRUE(frage.startsWith(QString::fromUtf8(f.frage))) << s(frage);
        EXPECT_TRUE(frage.contains(QStringLiteral("Übernehmen ?"))) << s(frage);
        ASSERT_EQ(anzrammsondierungen, n) << a.verlauf();
        const lrs& q = *rammsondierungen[n];
        EXPECT_EQ(s(q.bezz), s(neu.bezz)) << "the name is not touched";
        // Even 501 blow counts do not change the depth here. Taking a new depth is something that
        // the EDAS import offers and this one does not.
        EXPECT_FLOAT_EQ(q.szt, neu.szt) << "nor the depth";
        // With "nein" the whole table is compared with an untouched new probing, not just the
        // first entry.
        if (f.knopf == 2) {
            for (int i = 1; i <= kSchlagzahlenMax; ++i)
                EXPECT_EQ(q.sztab[i], neu.sztab[i]) << i;
        } else {
            schlaegepruefen(q, f.werte);
        }
    }
}

// EDAS: the probings of the file are listed; one without blow counts is
// refused with the list shown again; the chosen one's values are shown and
// its blow counts taken, with the name and depth as the boxes say.
TEST_F(Importpruefung, EdasSelectionResultsAndWhatIsTaken)
{
    // The first block has a weight but no blow count, so it must be listed with 0. The name of the
    // second has blanks on both sides that have to go. One rod change stands before the first
    // count and another follows among the counts.
    QStringList z = {QStringLiteral("EDAS Rammsondierung"), QStringLiteral("Bohrloch: DPL 1"),
                     QStringLiteral("Gewicht: 10"), QStringLiteral("Messung Ende"),
                     QStringLiteral("Bohrloch:   DPH Süd  "), QStringLiteral("Gewicht: 63.5"),
                     QStringLiteral("Fallhöhe: 50"), QStringLiteral("Vorloch: 0"), QStringLiteral("Stangenwechsel")};
    std::vector<qint32> werte;
    // The 23 values run from 3 to 25. After the twelfth come two lines of text; they may neither
    // end the block nor take a place among the counts.
    for (int i = 1; i <= 23; ++i) {
        z << QStringLiteral(" %1 ").arg(i + 2);
        werte.push_back(i + 2);
        if (i == 12)
            z << QStringLiteral("Stangenwechsel nach 1 m") << QStringLiteral("Bemerkung");
    }
    // The end line is indented. A third block with a single count shows that reading goes on after
    // the long one.
    z << QStringLiteral("   Messung Ende  ") << QStringLiteral("Bohrloch: X") << QStringLiteral("4")
      << QStringLiteral("Messung Ende");
    const QString datei = schreiben(QStringLiteral("edas.txt"), zeilen(z));
    struct Fall {
        const char* was;
        bool name, tiefe, abbruch;
    };
    // In the cancelled case both boxes are ticked, so that taking name or depth in spite of the
    // cancel would be noticed.
    const Fall faelle[] = {
        {"both taken", true, true, false},
        {"neither box ticked: only the blow counts", false, false, false},
        {"results cancelled", true, true, true},
    };
    const lrs neu = neuesondierung();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int n = anzrammsondierungen + 1;
        // Filled by the handlers while the command runs and checked after it. They are captured by
        // reference, so they have to live until then.
        QStringList auswahl, ergebnis;
        Ablauf a;
        asciilesen(a, datei, [&](Ablauf& x) {
            x.dialog(QStringLiteral("ASCII-Daten lesen"), [&auswahl](platform::TemplateDialog& d) {
                for (int id : d.ids())
                    auswahl << d.text(id);
                const int liste = antwort::liste(d);
                // An ASSERT in a handler leaves just the handler, without pressing a button; the
                // test goes on after the command.
                ASSERT_NE(liste, 0);
                EXPECT_EQ(d.itemCount(liste), 3);
                EXPECT_EQ(s(d.itemText(liste, 0)), "DPL 1 (Anzahl = 0)");
                EXPECT_EQ(s(d.itemText(liste, 1)), "DPH Süd (Anzahl = 23)");
                EXPECT_EQ(s(d.itemText(liste, 2)), "X (Anzahl = 1)");
                EXPECT_EQ(d.currentIndex(liste), 0);
                // The entry without blow counts is chosen on purpose. This leads to the refusal
                // box and back to the same list, for which the next dialog answer is meant.
                d.selectItem(liste, 0);
                druecken(d, QStringLiteral("&OK"));
            });
            x.box(QStringLiteral("enthält keine Schlagzahlergebnisse!"));
            x.dialog(QStringLiteral("ASCII-Daten lesen"), [](platform::TemplateDialog& d) {
                const int liste = antwort::liste(d);
                EXPECT_EQ(d.currentIndex(liste), 0) << "the entry chosen before";
                d.selectItem(liste, 1);
                druecken(d, QStringLiteral("&OK"));
            });
            x.dialog(QStringLiteral("ASCII-Daten lesen"), [&ergebnis, &f](platform::TemplateDialog& d) {
                for (int id : d.ids())
                    ergebnis << d.text(id);
                const int name = steuerelement(d, QStringLiteral("\"DPH Süd\" = neue Bezeichnung übernehmen."));
                // 23 counts at 0.1 m reach 2.3 m, and the dialog offers the next whole metre,
                // 3.00.
                const int tiefe = steuerelement(d, QStringLiteral("3.00 = neue Tiefe übernehmen."));
                EXPECT_NE(name, 0);
                EXPECT_NE(tiefe, 0);
                // Without both controls there is nothing to tick; the expectations above have
                // reported it, and the dialog is still answered below so that the run comes to its
                // end.
                if (name && tiefe) {
                    EXPECT_TRUE(d.isChecked(name) && d.isChecked(tiefe)) << "both ticked at first";
                    d.setChecked(name, f.name);
                    d.setChecked(tiefe, f.tiefe);
                }
                druecken(d, f.abbruch ? QStringLiteral("&Abbruch") : QStringLiteral("&OK"));
            });
        });
        a.befehl(kRammeditor);
        EXPECT_TRUE(auswahl.contains(QStringLiteral("Insgesamt 3 Rammsondierungen vorhanden."))) << s(auswahl.join('/'));
        EXPECT_TRUE(auswahl.contains(QStringLiteral("Davon 1 Rammsondierungen ohne Schlagzahlergebnisse.")))
            << s(auswahl.join('/'));
        EXPECT_TRUE(a.boxmit(QStringLiteral("enthält")).startsWith(
            QStringLiteral("Rammsondierung DPL 1 enthält keine Schlagzahlergebnisse!")))
            << a.verlauf();
        // Rod changes count 2, the one before the first blow count included. "50" and "0" from the
        // file are shown with one decimal; a pre-drilling of 0 is shown because the file has a
        // line for it.
        const QStringList soll = {QStringLiteral("Anzahl Schlagzahlen: 23"), QStringLiteral("Anzahl Stangenwechsel: 2"),
                                  QStringLiteral("Gewicht: 63.5"), QStringLiteral("Fallhöhe: 50.0"),
                                  QStringLiteral("Vorloch: 0.0")};
        for (const QString& t : soll)
            EXPECT_TRUE(ergebnis.contains(t)) << s(t) << " in " << s(ergebnis.join('/'));
        ASSERT_EQ(anzrammsondierungen, n) << a.verlauf();
        const lrs& q = *rammsondierungen[n];
        // After the cancel the first entry and the name must be those of a new probing; values of
        // the file would show in entry 1 as 3.
        if (f.abbruch) {
            EXPECT_EQ(q.sztab[1], neu.sztab[1]);
            EXPECT_EQ(s(q.bezz), s(neu.bezz));
            continue;
        }
        schlaegepruefen(q, werte);
        EXPECT_EQ(s(q.bezz), f.name ? "DPH Süd" : s(neu.bezz));
        EXPECT_FLOAT_EQ(q.szt, f.tiefe ? 3.0f : neu.szt);
    }

    // The import on its own, as the editor's button calls it: with both
    // boxes unticked the probing keeps its name and its depth.
    lrs q = neu;
    // A depth that is neither that of a new probing nor the 3.00 of the file, so that both taking
    // the new depth and resetting it would be seen.
    q.szt = 7.0f;
    Ablauf b;
    b.dialog(QStringLiteral("ASCII-Daten lesen"), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); })
        .datei({datei})
        .dialog(QStringLiteral("ASCII-Daten lesen"),
                [](platform::TemplateDialog& d) {
                    // The second entry is chosen at once, so there is no refusal box in this run.
                    d.selectItem(antwort::liste(d), 1);
                    druecken(d, QStringLiteral("&OK"));
                })
        .dialog(QStringLiteral("ASCII-Daten lesen"), [](platform::TemplateDialog& d) {
            // All check boxes are unticked by their type, without looking for captions.
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::CheckBox)
                    d.setChecked(id, false);
            druecken(d, QStringLiteral("&OK"));
        });
    b.ausfuehren([&q] { hmpdateilesen(q, 1); });
    schlaegepruefen(q, werte);
    EXPECT_EQ(s(q.bezz), s(neu.bezz));
    EXPECT_FLOAT_EQ(q.szt, 7.0f) << "the depth box was not ticked";
}

// Cancelling any step of "ASCII-Daten lesen" leaves the probing as it was.
TEST_F(Importpruefung, EdasAndHmpCancelsLeaveTheProbing)
{
    // One block with twelve blow counts, enough to reach the results dialog, so that each step of
    // the import can be cancelled in turn.
    QStringList z = {QStringLiteral("Bohrloch: A")};
    for (int i = 0; i < 12; ++i)
        z << QStringLiteral("6");
    z << QStringLiteral("Messung Ende");
    const QString edas = schreiben(QStringLiteral("e.txt"), zeilen(z));
    const QString hmp = schreiben(QStringLiteral("h.txt"), zeilen({QStringLiteral("HMP_PROSON20"), QStringLiteral("<data>"),
                                                                    QStringLiteral("6"), QStringLiteral("</data>")}));
    // The lambdas of the table capture this handler and the paths by value, as they are stored and
    // called later.
    const auto ok = [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); };
    struct Fall {
        const char* was;
        std::function<void(Ablauf&)> schritte;
    };
    // The cases go one step further each time. In the results case OK on the list takes the entry
    // that is selected when it opens. The HMP file has a question in place of these dialogs, and 2
    // answers it with "nein".
    const Fall faelle[] = {
        {"start dialog", [](Ablauf& a) { a.dialog(QStringLiteral("ASCII-Daten lesen"), abbrechen()); }},
        {"file dialog", [ok](Ablauf& a) { a.dialog(QStringLiteral("ASCII-Daten lesen"), ok).datei({}); }},
        {"selection", [ok, edas](Ablauf& a) {
             a.dialog(QStringLiteral("ASCII-Daten lesen"), ok).datei({edas}).dialog(QStringLiteral("ASCII-Daten lesen"), abbrechen());
         }},
        {"results", [ok, edas](Ablauf& a) {
             a.dialog(QStringLiteral("ASCII-Daten lesen"), ok)
                 .datei({edas})
                 .dialog(QStringLiteral("ASCII-Daten lesen"), ok)
                 .dialog(QStringLiteral("ASCII-Daten lesen"), abbrechen());
         }},
        {"HMP question", [ok, hmp](Ablauf& a) {
             a.dialog(QStringLiteral("ASCII-Daten lesen"), ok).datei({hmp}).box(QStringLiteral("Schläge gelesen."), 2);
         }},
    };
    // This local hides the fixture's snapshot of the same name: within this test `vorher` is a
    // probing. Its name, depth and thirty counts differ from what the files hold, so any value
    // taken from them would show.
    lrs vorher;
    setzelrsgrundwerte(vorher);
    vorher.bezz = QStringLiteral("DPH 9");
    vorher.szt = 4.0f;
    for (int i = 1; i <= 30; ++i)
        vorher.sztab[i] = i;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // A fresh copy in each round, so that a change made in one case cannot pass for the start
        // state of the next.
        lrs q = vorher;
        Ablauf a;
        f.schritte(a);
        a.ausfuehren([&q] { hmpdateilesen(q, 1); });
        EXPECT_EQ(s(q.bezz), "DPH 9");
        EXPECT_FLOAT_EQ(q.szt, 4.0f);
        for (int i = 1; i <= kSchlagzahlenMax; ++i)
            EXPECT_EQ(q.sztab[i], vorher.sztab[i]) << i;
    }
}

// EDAS files without usable blocks only say so; values that are no number
// are not shown; the depth rounds up to whole metres.
TEST_F(Importpruefung, EdasFilesWithoutBlowCountsAndOddValues)
{
    struct Fall {
        const char* was;
        QByteArray datei;
        const char* meldung;
    };
    QByteArray utf16("\xFF\xFE", 2);
    {
        // The letters are the right ones for a block, but as UTF-16 each is followed or preceded
        // by a zero byte, so no line reads "Bohrloch:".
        const QString t = QStringLiteral("Bohrloch: A\r\n5\r\n6\r\nMessung Ende\r\n");
        utf16 += QByteArray(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
    }
    // In the first case the keyword is in small letters and must not open a block, and the 5
    // outside a block is no blow count. In the last case two blocks are found but both are empty,
    // which gets a message of its own.
    const Fall faelle[] = {
        {"no block", zeilen({QStringLiteral("Messung"), QStringLiteral("5"), QStringLiteral("bohrloch: klein")}),
         "Keine entsprechenden Daten gefunden!"},
        {"an empty file", QByteArray(), "Keine entsprechenden Daten gefunden!"},
        {"UTF-16 text", utf16, "Keine entsprechenden Daten gefunden!"},
        {"blocks without blow counts",
         zeilen({QStringLiteral("Bohrloch: A"), QStringLiteral("Messung Ende"), QStringLiteral("Bohrloch: B"),
                 QStringLiteral("x"), QStringLiteral("Messung Ende")}),
         "Aber alle Rammsondierungen ohne Schlagzahlergebnisse."},
    };
    const lrs neu = neuesondierung();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const int n = anzrammsondierungen + 1;
        const QString datei = schreiben(QStringLiteral("leer.txt"), f.datei);
        Ablauf a;
        asciilesen(a, datei, [&f](Ablauf& x) { x.box(QString::fromUtf8(f.meldung)); });
        a.befehl(kRammeditor);
        // The comparison goes through std::string because `was` is a plain pointer. Just this
        // message begins with the number of probings found.
        if (std::string(f.was) == "blocks without blow counts") {
            EXPECT_TRUE(a.boxmit(QStringLiteral("Aber alle")).startsWith(QStringLiteral("2 Rammsondierungen vorhanden.")))
                << a.verlauf();
        }
        ASSERT_EQ(anzrammsondierungen, n);
        EXPECT_EQ(rammsondierungen[n]->sztab[1], neu.sztab[1]);
        EXPECT_EQ(s(rammsondierungen[n]->bezz), s(neu.bezz));
    }

    // "Gewicht: 63.5 kg" is no number; 30 blow counts reach 3 m; no
    // pre-drilling line, no pre-drilling shown.
    QStringList z = {QStringLiteral("Bohrloch: K"), QStringLiteral("Gewicht: 63.5 kg"), QStringLiteral("Fallh.: 0")};
    // Thirty counts reach exactly 3.0 m, so rounding up must leave 3 and not go on to 4.
    for (int i = 0; i < 30; ++i)
        z << QStringLiteral("2");
    z << QStringLiteral("Messung Ende");
    const QString datei = schreiben(QStringLiteral("kg.txt"), zeilen(z));
    const int n = anzrammsondierungen + 1;
    QStringList ergebnis;
    Ablauf a;
    asciilesen(a, datei, [&ergebnis](Ablauf& x) {
        // The list with the single probing is confirmed as it opens, and the results dialog
        // follows.
        x.dialog(QStringLiteral("ASCII-Daten lesen"), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); });
        x.dialog(QStringLiteral("ASCII-Daten lesen"), [&ergebnis](platform::TemplateDialog& d) {
            for (int id : d.ids())
                ergebnis << d.text(id).trimmed();
            druecken(d, QStringLiteral("&OK"));
        });
    });
    a.befehl(kRammeditor);
    // Joined into one text for the checks below: that a word appears in no control can be asked of
    // the whole text at once, while the list would be searched for a control with exactly that
    // caption.
    const QString alle = ergebnis.join(QLatin1Char('/'));
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("Anzahl Schlagzahlen: 30"))) << s(alle);
    EXPECT_FALSE(alle.contains(QStringLiteral("Gewicht"))) << s(alle);
    EXPECT_FALSE(alle.contains(QStringLiteral("Fallhöhe"))) << "a drop height of 0 is not shown: " << s(alle);
    EXPECT_FALSE(alle.contains(QStringLiteral("Vorloch"))) << s(alle);
    EXPECT_FALSE(alle.contains(QStringLiteral("Stangenwechsel"))) << s(alle);
    EXPECT_TRUE(ergebnis.contains(QStringLiteral("3.00 = neue Tiefe übernehmen."))) << s(alle);
    ASSERT_EQ(anzrammsondierungen, n);
    EXPECT_FLOAT_EQ(rammsondierungen[n]->szt, 3.0f);
    // The boxes in the results dialog were left as they opened, so name and depth are both taken.
    EXPECT_EQ(s(rammsondierungen[n]->bezz), "K");
}

// A block with more blow counts than a probing holds: every probing of the
// file is still listed, and what is taken is not cut short in silence.
TEST_F(Importpruefung, EdasMoreBlowCountsThanAProbingHolds)
{
    // 700 counts in one block, more than the table takes, and a short block behind it. The second
    // must still be found although the first overflows.
    QStringList z = {QStringLiteral("Bohrloch: Lang")};
    for (int i = 0; i < 700; ++i)
        z << QString::number(i % 40);
    z << QStringLiteral("Messung Ende") << QStringLiteral("Bohrloch: Kurz") << QStringLiteral("5")
      << QStringLiteral("Messung Ende");
    const QString datei = schreiben(QStringLiteral("lang.txt"), zeilen(z));
    QStringList eintraege;
    Ablauf a;
    asciilesen(a, datei, [&eintraege](Ablauf& x) {
        x.dialog(QStringLiteral("ASCII-Daten lesen"), [&eintraege](platform::TemplateDialog& d) {
            const int liste = antwort::liste(d);
            // The loop does not run if the list was not found; the size check after the command
            // then reports it.
            for (int i = 0; liste && i < d.itemCount(liste); ++i)
                eintraege << d.itemText(liste, i);
            druecken(d, QStringLiteral("&OK"));
        });
        x.dialog(QStringLiteral("ASCII-Daten lesen"), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); });
    });
    a.befehl(kRammeditor);
    EXPECT_EQ(eintraege.size(), 2) << "both probings listed: " << s(eintraege.join('/'));
    // This test makes no comparison probing first, so the imported one has number 1.
    ASSERT_EQ(anzrammsondierungen, 1) << a.verlauf();
    const lrs& q = *rammsondierungen[1];
    int genommen = 0;
    for (int i = 1; i <= kSchlagzahlenMax; ++i) {
        if (q.sztab[i] < 0)
            break;
        // Value i of the table must be value i of the file, so the beginning of the block is kept
        // and the surplus is cut at its end.
        EXPECT_EQ(q.sztab[i], (i - 1) % 40) << i;
        ++genommen;
    }
    // The exact number is left open within a small margin; fewer than 499 would mean that counts
    // were lost which the probing has room for.
    EXPECT_GE(genommen, 499);
    // Either a "Zu viele" box or a text with the true number 700 will do; the test does not fix
    // the wording.
    EXPECT_TRUE(a.zeigte(QStringLiteral("Zu viele")) || a.zeigte(QStringLiteral("700")))
        << "the user learns that not every blow count was taken: " << a.verlauf();
}

// The table texts: twenty edits of ten characters, labelled with their
// metre; OK without a change leaves the document saved, a cancel changes
// nothing, a longer text is cut to ten characters as the dialog opens.
TEST_F(Importpruefung, TableTextsDialog)
{
    // Queues the editor's button and then the handler for the texts dialog. As in asciilesen
    // nothing runs yet; the caller still has to queue "fertig" to leave the editor.
    const auto texteaendern = [](Ablauf& a, std::function<void(platform::TemplateDialog&)> handeln) {
        a.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("Te&xte ändern")); });
        a.dialog(QString(), std::move(handeln));
    };
    // A probing with a long first text, as a document may hold it.
    ASSERT_TRUE(rammsondierungen[1] || erzeugelrs(1));
    setzelrsgrundwerte(*rammsondierungen[1]);
    rammsondierungen[1]->bezz = QStringLiteral("DPH 5");
    // Nineteen characters, while an edit takes ten. The twentieth text is shorter than ten, so
    // both cutting and padding can be seen.
    rammsondierungen[1]->lrstxte[1] = QStringLiteral("Mittelsand mit Kies");
    rammsondierungen[1]->lrstxte[20] = QStringLiteral("Ton");
    anzrammsondierungen = 1;

    QStringList labels;
    QString titel, erstes, zwanzigstes;
    Ablauf a;
    // The handler reads title, labels and edits before it presses OK. It changes nothing itself,
    // so any change of the texts comes from the dialog bringing them to their width.
    texteaendern(a, [&](platform::TemplateDialog& d) {
        titel = d.title();
        const auto ids = d.ids();
        for (int id : ids)
            if (d.type(id) == platform::DialogControlType::Text)
                labels << d.text(id);
        std::vector<int> edits;
        for (int id : ids)
            if (d.type(id) == platform::DialogControlType::Edit)
                edits.push_back(id);
        EXPECT_EQ(edits.size(), 20u);
        // The last index used is 19, so the edits are read just when all twenty are there.
        if (edits.size() == 20) {
            erstes = d.text(edits[0]);
            zwanzigstes = d.text(edits[19]);
        }
        druecken(d, QStringLiteral("&OK"));
    });
    a.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&fertig")); });
    datengesichert = true;
    // The editor is called directly with probing 1 and not through the command, so its dialog for
    // choosing or making a probing does not come up.
    a.ausfuehren([] { editorrammsondierung(1, true); });
    EXPECT_EQ(s(titel), "Texte von DPH 5 ändern");
    EXPECT_TRUE(labels.contains(QStringLiteral(" 1 m")) && labels.contains(QStringLiteral("20 m"))) << s(labels.join('/'));
    EXPECT_EQ(s(erstes), "Mittelsand") << "cut to ten characters as the dialog opens";
    EXPECT_EQ(s(zwanzigstes.trimmed()), "Ton");
    EXPECT_EQ(s(rammsondierungen[1]->lrstxte[1]), "Mittelsand");
    // "Ton" comes back with seven blanks behind it, ten characters in all. This first run does
    // alter the stored texts; that OK without a change keeps the document saved is checked in the
    // run below.
    EXPECT_EQ(s(rammsondierungen[1]->lrstxte[20]), "Ton       ");

    // The dialog on its own, as the editor's button calls it: once the
    // texts stand at their width, OK without a change is no change; a
    // cancel keeps the texts and the saved state.
    lrs q = *rammsondierungen[1];
    datengesichert = true;
    Ablauf b;
    b.dialog(QString(), [](platform::TemplateDialog& d) { druecken(d, QStringLiteral("&OK")); });
    // The copy has its texts at their full width from the run before. Had they still been of other
    // lengths, OK would have changed them and the saved flag could not be expected to stay.
    b.ausfuehren([&q] { hmptexteaendern(q, 1); });
    EXPECT_TRUE(datengesichert) << "nothing was changed";
    EXPECT_EQ(s(q.lrstxte[1]), "Mittelsand");
    Ablauf c;
    c.dialog(QString(), [](platform::TemplateDialog& d) {
        // Just the first edit gets a new text, then the loop stops. The cancel must discard it and
        // leave the saved flag, which is still true from the run before.
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit) {
                d.setText(id, QStringLiteral("Kies"));
                break;
            }
        druecken(d, QStringLiteral("&Abbruch"));
    });
    c.ausfuehren([&q] { hmptexteaendern(q, 1); });
    EXPECT_EQ(s(q.lrstxte[1]), "Mittelsand");
    EXPECT_TRUE(datengesichert);
}

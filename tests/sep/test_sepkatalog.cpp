// The SEP catalogue: its file format, the language choice and the shipped
// German and English catalogues.
#include "base/globale.h"
#include "platform/encoding.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "sep_testhilfe.h"

#include <QDir>
#include <QProcess>
#include <QSet>

using namespace septest;

namespace
{

// Writes the bytes as given; without the Text flag "\r\n" and "\n" reach the file unchanged, which
// the format tests depend on. QFile closes in its destructor, so the file is complete on return.
// The ASSERT leaves only this helper: after a failed open the failure is recorded, but the calling
// test goes on.
void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(inhalt);
}

// Reads a shipped catalogue straight into a SepKatalog, without a tsep. gtest's ASSERT macros need
// a void function, so a failed read is recorded with EXPECT and k is returned as the reader left
// it.
SepKatalog lies(const char* name)
{
    SepKatalog k;
    const SepDateiErgebnis e = sepkatalogdateilesen(datenpfad(name), k);
    EXPECT_TRUE(e.ok) << name << ": " << str(e.meldung);
    return k;
}

// The enum value is the index into tabellen, so the order of SepTabelle has to match the order of
// the tables. The reference points into k and ends with it.
const std::vector<rusepkurz>& tabelle(const SepKatalog& k, SepTabelle t) { return k.tabellen[size_t(t)]; }

// Linear search for the exact key; case counts, so "S" and "s" are different entries. The pointer
// refers to an element of k's table and stays valid only while k lives and that table is not
// changed. A missing key gives nullptr, which callers check before they use the result.
const rusepkurz* finde(const SepKatalog& k, SepTabelle t, const QString& sk)
{
    for (const rusepkurz& e : tabelle(k, t))
        if (e.sk == sk)
            return &e;
    return nullptr;
}

} // namespace

TEST(SepKatalog, WriteReadWriteIsByteIdentical)
{
    for (const char* name : {"SEPKURZ.TXT", "SEPKURZ-e.TXT"}) {
        SepKatalog k = lies(name);
        const QString ziel = platform::newTestFolder() + QStringLiteral("kopie.txt");
        ASSERT_TRUE(sepkatalogdateischreiben(ziel, k).ok);
        // Byte equality with the shipped file covers line ends, encoding and block labels as well
        // as the entries. It is an EXPECT so that the second round still runs after a difference
        // and shows whether the writer's own output reads back and is stable.
        EXPECT_EQ(dateiinhalt(ziel), dateiinhalt(datenpfad(name))) << name;
        SepKatalog wieder;
        ASSERT_TRUE(sepkatalogdateilesen(ziel, wieder).ok);
        const QString ziel2 = platform::newTestFolder() + QStringLiteral("kopie2.txt");
        ASSERT_TRUE(sepkatalogdateischreiben(ziel2, wieder).ok);
        EXPECT_EQ(dateiinhalt(ziel2), dateiinhalt(ziel));
    }
}

TEST(SepKatalog, EmptyBlockAndLongColumnLine)
{
    // A block with count 0 is followed directly by the next count; a column
    // line of several characters keeps its first one, and the writer writes
    // that one character.
    SepKatalog k;
    const SepDateiErgebnis e = sepkatalogdateilesen(fixturpfad("kurz.txt"), k);
    ASSERT_TRUE(e.ok) << str(e.meldung);
    EXPECT_TRUE(tabelle(k, SepTabelle::strati).empty());
    // The size is asserted because the next line indexes entry 1; going on with a shorter vector
    // would read past its end.
    ASSERT_EQ(tabelle(k, SepTabelle::petroh).size(), 2u);
    EXPECT_EQ(tabelle(k, SepTabelle::petroh)[1].sl, QStringLiteral("Kies"));
    ASSERT_EQ(tabelle(k, SepTabelle::zusaetze).size(), 1u);
    EXPECT_EQ(tabelle(k, SepTabelle::zusaetze)[0].spal, QLatin1Char('c'));
    EXPECT_EQ(tabelle(k, SepTabelle::zusaetze)[0].sl, QStringLiteral("sehr  steif ")); // blanks kept
    // These are the lines of the catalogue as text: index 0 is the identification, so index 1 is
    // the count line of the first block, here the empty one.
    const QStringList zeilen = sepkatalogzeilen(k);
    EXPECT_EQ(zeilen[1], QStringLiteral("0  Stratigraphie"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("1  Zusätze")));
    EXPECT_EQ(zeilen.last(), QStringLiteral("0")); // the sample block has no label
    // Within an entry the column character stands three lines below the long text: with "sehr
    // steif " at index n, zeilen[n + 3] is "c", although the fixture's line is longer.
    const qsizetype spalte = zeilen.indexOf(QStringLiteral("sehr  steif ")) + 3;
    EXPECT_EQ(zeilen[spalte], QStringLiteral("c"));
}

TEST(SepKatalog, UnsuitableFilesLeaveTheTablesUnchanged)
{
    const QByteArray gut = dateiinhalt(fixturpfad("kurz.txt"));
    // The broken variants below are cut from these bytes. Were the fixture empty, they would no
    // longer stand for the errors they are named after.
    ASSERT_FALSE(gut.isEmpty());
    struct Fall {
        const char* was;
        QByteArray inhalt;
    };
    QByteArray ohneEnde = gut;
    ohneEnde.chop(10);
    // QByteArray::replace does nothing when the text is not found. If the fixture's labels change,
    // such a variant stays a good file, loads, and is caught by the EXPECT_FALSE on e.ok below.
    QByteArray zuviele = gut;
    zuviele.replace("2  Petrographie Hauptgemenge", "501  Petrographie Hauptgemenge");
    QByteArray negativ = gut;
    negativ.replace("2  Petrographie Hauptgemenge", "-1");
    // The line ends on both sides restrict the match to a line that reads exactly 30; a bare "30"
    // would also hit numbers such as 130 or 300.
    QByteArray keinCode = gut;
    keinCode.replace("\r\n30\r\n", "\r\ndreissig\r\n");
    QByteArray keineZahl = gut;
    keineZahl.replace("0  Stratigraphie", "Stratigraphie");
    const Fall faelle[] = {
        {"wrong first line", QByteArray("SEP-Kürzel\r\n") + gut.mid(gut.indexOf('\n') + 1)},
        {"empty file", QByteArray()},
        {"file ends inside an entry", ohneEnde},
        {"count above 500", zuviele},
        {"negative count", negativ},
        {"code is no number", keinCode},
        {"count line without a number", keineZahl},
    };
    for (const Fall& f : faelle) {
        tsep s;
        // A good catalogue is loaded first so that the refused load has tables it could damage.
        // The broken file then gets the same name in a new folder, which leaves the content as the
        // difference.
        ASSERT_TRUE(s.ladenaus(datenpfad("SEPKURZ.TXT")).ok);
        const QString pfad = platform::newTestFolder() + QStringLiteral("SEPKURZ.TXT");
        schreibe(pfad, f.inhalt);
        const SepDateiErgebnis e = s.ladenaus(pfad);
        EXPECT_FALSE(e.ok) << f.was;
        // An unusable file and a missing one are told apart: here fehlt stays false and a message
        // is set, while a file that does not exist gives fehlt and an empty message.
        EXPECT_FALSE(e.fehlt) << f.was;
        EXPECT_EQ(e.meldung, QStringLiteral("Datei ungeeignet !|")) << f.was;
        // Table 1 is petroh. The broken files derive from the fixture, which has two main soils
        // beginning with "S", whereas the shipped catalogue begins with "T"; a table taken over in
        // part would show in the count or in entry 1.
        EXPECT_EQ(s.getanzpetroh(), int(lies("SEPKURZ.TXT").tabellen[1].size())) << f.was;
        EXPECT_EQ(s.getpetrohkurz(1), QStringLiteral("T")) << f.was;
    }
}

TEST(SepKatalog, LineEndsOfEitherKindAreRead)
{
    QByteArray lf = dateiinhalt(fixturpfad("kurz.txt"));
    // The fixture is converted rather than kept twice, so both line-end forms are tested on the
    // same content.
    lf.replace("\r\n", "\n");
    const QString pfad = platform::newTestFolder() + QStringLiteral("lf.txt");
    schreibe(pfad, lf);
    SepKatalog k;
    ASSERT_TRUE(sepkatalogdateilesen(pfad, k).ok);
    EXPECT_EQ(tabelle(k, SepTabelle::petroh)[0].sk, QStringLiteral("S"));
}

TEST(SepKatalog, MissingFileIsReportedAsMissing)
{
    tsep s;
    const SepDateiErgebnis e = s.ladenaus(platform::newTestFolder() + QStringLiteral("gibtsnicht.txt"));
    EXPECT_FALSE(e.ok);
    EXPECT_TRUE(e.fehlt);
    EXPECT_TRUE(e.meldung.isEmpty());
    EXPECT_FALSE(s.katalogvorhanden());
}

TEST(SepKatalog, EndOfHoleIsBuiltIn)
{
    tsep s;
    // Slot 0 of the additions is filled by tsep itself, before any file is read; the getters
    // number the catalogue's entries from 1. The last check loads a catalogue and interprets "et"
    // in the additions field, so the entry must survive loading.
    EXPECT_EQ(s.zusaetze[0].sk, QStringLiteral("et"));
    EXPECT_TRUE(s.zusaetze[0].sl.isEmpty());
    EXPECT_EQ(s.zusaetze[0].spal, QLatin1Char('-'));
    ASSERT_TRUE(s.ladenaus(fixturpfad("kurz.txt")).ok);
    EXPECT_TRUE(s.interpretiere(QStringLiteral("2//S///et"), JA).empty());
}

TEST(SepKatalog, LanguageChoice)
{
    // Which file is read at start-up: the English one only when it exists,
    // begins with "SEP-Kuerzel" and English is chosen. A copy in the
    // program's own folder wins over the installed one.
    const QByteArray deutsch = dateiinhalt(datenpfad("SEPKURZ.TXT"));
    const QByteArray englisch = dateiinhalt(datenpfad("SEPKURZ-e.TXT"));
    QByteArray falsch = englisch;
    // Both spellings are 11 bytes long, the new one padded with a blank, so the rest of the file
    // keeps its place and nothing but the identification is wrong.
    falsch.replace(0, 11, "SEP-Kurzel ");
    struct Fall {
        const char* was;
        bool englischDa;
        QByteArray englischInhalt;
        int wahl;
        bool eigeneKopie;
        const char* erwartet; // the long text of "fS"
        bool englischVorhanden;
    };
    const Fall faelle[] = {
        {"English chosen", true, englisch, JA, false, "fine sand", true},
        {"German chosen", true, englisch, NEIN, false, "Feinsand", true},
        {"English file without its identification", true, falsch, JA, false, "Feinsand", false},
        {"no English file", false, {}, JA, false, "Feinsand", false},
        {"own copy wins", true, englisch, NEIN, true, "Eigener Feinsand", true},
    };
    // The program folder is a global that later tests see too. The loop checks with EXPECT only,
    // so a failed case still reaches the lines that put it back.
    const QString alterOrdner = programmverzeichnis;
    for (const Fall& f : faelle) {
        // Each case gets two new folders, one as the installed data folder and one as the
        // program's own, so no catalogue of the case before can be found. File names are appended
        // without a separator, so the folder strings must end with one.
        const QString daten = platform::newTestFolder();
        const QString eigen = platform::newTestFolder();
        platform::setDataFolderForTests(daten);
        programmverzeichnis = eigen;
        schreibe(daten + QStringLiteral("SEPKURZ.TXT"), deutsch);
        if (f.englischDa)
            schreibe(daten + QStringLiteral("SEPKURZ-e.TXT"), f.englischInhalt);
        if (f.eigeneKopie) {
            // One long text is altered so that the own copy can be told from the installed file;
            // the line ends keep longer lines that contain "Feinsand" out of the match.
            QByteArray kopie = deutsch;
            kopie.replace("\r\nFeinsand\r\n", "\r\nEigener Feinsand\r\n");
            schreibe(eigen + QStringLiteral("sepkurz.txt"), kopie); // found whatever its case
        }
        tsep s;
        // The choice has to be set before loading, because sepdateiladen picks the file by it.
        s.sepkuerzelinenglisch = f.wahl;
        const SepDateiErgebnis e = s.sepdateiladen(0);
        EXPECT_TRUE(e.ok) << f.was;
        EXPECT_EQ(s.englischvorhanden, f.englischVorhanden) << f.was;
        EXPECT_EQ(str(s.getpetrohlang(8)), f.erwartet) << f.was;
        // The result file belongs to the program's own folder, even in the cases where the
        // catalogue came from the data folder.
        EXPECT_EQ(s.ergepfad, eigen + QStringLiteral("SEPKURZ.ERG")) << f.was;

        // Switching the language reloads only when an English file is usable.
        s.sepkuerzelinenglisch = (f.wahl == JA) ? NEIN : JA;
        EXPECT_TRUE(s.sepdateineuladen().ok) << f.was;
        // After the switch English is expected only if it is both usable and now chosen. In "own
        // copy wins" the choice goes from NEIN to JA, so the installed English file is read even
        // though the own folder holds a German copy.
        const bool nunEnglisch = f.englischVorhanden && s.sepkuerzelinenglisch == JA;
        if (f.englischVorhanden) {
            EXPECT_EQ(s.getpetrohlang(8) == QStringLiteral("fine sand"), nunEnglisch) << f.was;
        } else {
            EXPECT_EQ(str(s.getpetrohlang(8)), f.erwartet) << f.was;
        }
    }
    platform::setDataFolderForTests(QString());
    programmverzeichnis = alterOrdner;
}

TEST(SepKatalog, NoCatalogueAtAll)
{
    const QString alterOrdner = programmverzeichnis;
    platform::setDataFolderForTests(platform::newTestFolder());
    programmverzeichnis = platform::newTestFolder();
    tsep s;
    const SepDateiErgebnis e = s.sepdateiladen(0);
    EXPECT_TRUE(e.fehlt);
    EXPECT_TRUE(e.meldung.isEmpty()); // no message at start-up
    EXPECT_FALSE(s.katalogvorhanden());
    EXPECT_EQ(s.getanzpetroh(), 0);
    platform::setDataFolderForTests(QString());
    programmverzeichnis = alterOrdner;
}

// ---------------------------------------------------------------------------
// The shipped catalogues

TEST(SepKatalogDaten, GermanAndEnglishLineUpEntryByEntry)
{
    const SepKatalog d = lies("SEPKURZ.TXT");
    const SepKatalog e = lies("SEPKURZ-e.TXT");
    for (int t = 0; t < kSepTabellen; ++t) {
        // The sizes must agree before the entries are compared, since the inner loop runs over the
        // German table and uses the same index for the English one.
        ASSERT_EQ(d.tabellen[t].size(), e.tabellen[t].size()) << "table " << t;
        for (size_t i = 0; i < d.tabellen[t].size(); ++i) {
            const rusepkurz& a = d.tabellen[t][i];
            const rusepkurz& b = e.tabellen[t][i];
            // Key, sku, code and column must be the same in both languages, so that a short text
            // means the same whichever catalogue is loaded. The long text is the translated part
            // and is only required to be present.
            EXPECT_EQ(a.sk, b.sk) << t << "/" << i;
            EXPECT_EQ(a.sku, b.sku) << t << "/" << i;
            EXPECT_EQ(a.code, b.code) << t << "/" << i;
            EXPECT_EQ(a.spal, b.spal) << t << "/" << i;
            EXPECT_FALSE(b.sl.isEmpty()) << t << "/" << i;
        }
    }
    // German and English texts differ, except where the text is a symbol.
    EXPECT_NE(finde(d, SepTabelle::petron, QStringLiteral("u"))->sl,
              finde(e, SepTabelle::petron, QStringLiteral("u"))->sl);
}

TEST(SepKatalogDaten, SizeAndWellFormedKeys)
{
    const SepKatalog k = lies("SEPKURZ.TXT");
    size_t gesamt = 0;
    for (int t = 0; t < kSepTabellen; ++t) {
        const auto& tab = k.tabellen[t];
        gesamt += tab.size();
        EXPECT_GT(tab.size(), 0u) << "table " << t;
        // The set starts empty for each table: keys must be unique within a table but may recur in
        // another, as "a" does among the secondary soils and in the genesis.
        QSet<QString> schluessel;
        for (const rusepkurz& e : tab) {
            EXPECT_FALSE(schluessel.contains(e.sk)) << "duplicate key " << str(e.sk) << " in table " << t;
            schluessel.insert(e.sk);
            EXPECT_FALSE(e.sk.isEmpty());
            EXPECT_FALSE(e.sl.isEmpty()) << str(e.sk);
            // These characters have a meaning in the short text: "/" parts the fields, ";" the
            // main from the secondary soils, "," the words, and quotes enclose free text. A key
            // containing one could not be read as a single word.
            for (QChar c : e.sk)
                EXPECT_FALSE(QStringLiteral(",)(=-/;' :").contains(c))
                    << "key " << str(e.sk) << " in table " << t;
            // A digit 1..5 in a key is read as an intensity, except for exact
            // rock-property keys and additions of columns b and c.
            bool ziffer = false;
            for (QChar c : e.sk)
                ziffer = ziffer || (c >= QLatin1Char('1') && c <= QLatin1Char('5'));
            // Example: "u2" means "u" with intensity 2, so a secondary soil key must not contain
            // that digit, while "k1" in petroa and "kos1" in column c are complete keys.
            const bool erlaubt =
                t == int(SepTabelle::petroa) || (t == int(SepTabelle::zusaetze) &&
                                                 (e.spal == QLatin1Char('b') || e.spal == QLatin1Char('c')));
            EXPECT_TRUE(!ziffer || erlaubt) << "key with intensity digit: " << str(e.sk);
            // The file is Windows-1252: every text survives the round trip.
            for (const QString& s : {e.sk, e.sl, e.sku})
                EXPECT_EQ(platform::fromCp1252(platform::toCp1252(s)), s);
        }
    }
    // A lower bound, so that entries can be added without touching the test while the loss of a
    // large part of the catalogue is noticed.
    EXPECT_GE(gesamt, 300u);
}

TEST(SepKatalogDaten, CodesAndMainSoilNames)
{
    // Main soils carry the names of the soil code list, so that their codes,
    // signatures and colour slots (code div 10) agree, and other programs
    // reading the catalogue recognise them.
    const QMap<int, QString> codeliste = {
        {10, "Ton"},
        {20, "Schluff"},
        {30, "Sand"},
        {31, "Feinsand"},
        {32, "Mittelsand"},
        {33, "Grobsand"},
        {40, "Kies"},
        {41, "Feinkies"},
        {42, "Mittelkies"},
        {43, "Grobkies"},
        {50, "Steine"},
        {60, "Blöcke"},
        {70, "Torf"},
        {80, "Mutterboden"},
        {90, "Auffüllung"},
        {100, "Mudde"},
        {110, "Hanglehm"},
        {120, "Geschiebelehm"},
        {130, "Lößlehm"},
        {140, "Klei"},
        {150, "Hangschutt"},
        {160, "Löß"},
        {170, "Wiesenkalk"},
        {180, "Bänderton"},
        {190, "vulkanische Asche"},
        {200, "Braunkohle"},
        {210, "Fels"},
        {220, "Fels, verwittert"},
        {230, "Konglomerat"},
        {240, "Sandstein"},
        {250, "Schluffstein"},
        {260, "Tonstein"},
        {270, "Mergelstein"},
        {280, "Kalkstein"},
        {290, "Dolomitstein"},
        {300, "Kreidestein"},
        {310, "Kalktuff"},
        {320, "Anhydrit"},
        {330, "Gips"},
        {340, "Salzgestein"},
        {350, "verfestigte vulkanische Asche"},
        {360, "Steinkohle"},
        {370, "Quarzit"},
        {380, "Granit"},
        {390, "Glimmerschiefer"},
        {400, "Geschiebemergel"},
    };
    const SepKatalog k = lies("SEPKURZ.TXT");
    for (int t = 0; t < kSepTabellen; ++t) {
        for (const rusepkurz& e : k.tabellen[t]) {
            // Only main soils, secondary soils and genesis may carry a code; elsewhere it must be
            // 0. Within these three tables 0 is accepted too and means that the entry has no
            // counterpart in the list.
            const bool mitCode =
                t == int(SepTabelle::petroh) || t == int(SepTabelle::petron) || t == int(SepTabelle::genese);
            if (!mitCode) {
                EXPECT_EQ(e.code, 0) << str(e.sk);
                continue;
            }
            EXPECT_TRUE(e.code == 0 || codeliste.contains(e.code)) << str(e.sk) << " " << e.code;
        }
    }
    // Every name of the list has its main soil, with the list's code.
    for (auto it = codeliste.begin(); it != codeliste.end(); ++it) {
        bool da = false;
        // The search does not stop at the first hit, so if several main soils share a name, each
        // of them must have the list's code.
        for (const rusepkurz& e : tabelle(k, SepTabelle::petroh))
            if (e.sl == it.value()) {
                da = true;
                EXPECT_EQ(e.code, it.key()) << str(e.sl);
            }
        EXPECT_TRUE(da) << "no main soil named " << str(it.value());
    }
    // Secondary soils share the code of their main soil.
    const std::pair<const char*, int> neben[] = {{"t", 10},  {"u", 20}, {"s", 30},  {"fs", 31}, {"ms", 32},
                                                 {"gs", 33}, {"g", 40}, {"fg", 41}, {"mg", 42}, {"gg", 43},
                                                 {"x", 50},  {"y", 60}, {"h", 70}};
    for (const auto& [sk, code] : neben) {
        const rusepkurz* e = finde(k, SepTabelle::petron, QString::fromLatin1(sk));
        // The pointer is used in the next line, so a missing key has to end the test here.
        ASSERT_NE(e, nullptr) << sk;
        EXPECT_EQ(e->code, code) << sk;
    }
}

TEST(SepKatalogDaten, KeysTheInterpreterReliesOn)
{
    const SepKatalog k = lies("SEPKURZ.TXT");
    struct Soll {
        SepTabelle t;
        const char* sk;
        const char* spalten; // allowed columns; "" any
    };
    const Soll liste[] = {
        {SepTabelle::zusaetze, "wf5", "c3"}, {SepTabelle::zusaetze, "flu", "c"},
        {SepTabelle::zusaetze, "kos1", "c"}, {SepTabelle::zusaetze, "kos2", "c"},
        {SepTabelle::zusaetze, "kos3", "c"}, {SepTabelle::zusaetze, "kos4", "c"},
        {SepTabelle::zusaetze, "kos5", "c"}, {SepTabelle::zusaetze, "klg", "bc"},
        {SepTabelle::zusaetze, "ld1", "bc"}, {SepTabelle::zusaetze, "ld2", "bc"},
        {SepTabelle::zusaetze, "ld3", "bc"}, {SepTabelle::zusaetze, "ld4", "bc"},
        {SepTabelle::zusaetze, "ld5", "bc"}, {SepTabelle::zusaetze, "vwu", "bc"},
        {SepTabelle::zusaetze, "vw2", "bc"}, {SepTabelle::zusaetze, "vw3", "bc"},
        {SepTabelle::zusaetze, "vw4", "bc"}, {SepTabelle::zusaetze, "vw5", "bc"},
        {SepTabelle::zusaetze, "gw", "3"},   {SepTabelle::zusaetze, "gws", "3"},
        {SepTabelle::zusaetze, "gwr", "3"},  {SepTabelle::zusaetze, "gwa", "3"},
        {SepTabelle::zusaetze, "gwf", "3"},  {SepTabelle::zusaetze, "gwg", "3"},
        {SepTabelle::zusaetze, "SU*", "h"},  {SepTabelle::zusaetze, "TM", "h"},
        {SepTabelle::petroa, "kf", ""},      {SepTabelle::petroa, "k", ""},
        {SepTabelle::petroa, "k1", ""},      {SepTabelle::petroa, "k2", ""},
        {SepTabelle::petroa, "k3", ""},      {SepTabelle::petroa, "k4", ""},
        {SepTabelle::proben, "so", ""},      {SepTabelle::proben, "kp", ""},
        {SepTabelle::proben, "bog", ""},     {SepTabelle::proben, "bgp", ""},
    };
    for (const Soll& s : liste) {
        const rusepkurz* e = finde(k, s.t, QString::fromLatin1(s.sk));
        ASSERT_NE(e, nullptr) << s.sk;
        // An empty column string means that the key merely has to exist. Otherwise one of the
        // listed characters is enough: "bc" accepts an entry in column b or in column c.
        if (*s.spalten) {
            EXPECT_TRUE(QString::fromLatin1(s.spalten).contains(e->spal)) << s.sk;
        }
    }
    // The "lich" suffix relies on the colour words being the stems.
    for (const char* stamm : {"blau", "rot", "schwarz", "grau", "braun"}) {
        bool da = false;
        // The whole long text is compared, not the key, so a compound that merely contains the
        // word does not count.
        for (const rusepkurz& e : tabelle(k, SepTabelle::farben))
            da = da || e.sl == QString::fromLatin1(stamm);
        EXPECT_TRUE(da) << stamm;
    }
}

TEST(SepKatalogDaten, NoColourKeyHidesALaterOne)
{
    // Colours are composed from the first key that starts the rest, so a key
    // that starts a later, longer key would make that one unreachable.
    const SepKatalog k = lies("SEPKURZ.TXT");
    const auto& farben = tabelle(k, SepTabelle::farben);
    // Only later entries are compared with earlier ones, because order decides: "b" ahead of "br"
    // would take the "b" and never reach "br", while "br" ahead of "b" is fine. Two equal keys
    // fail as well, since a string starts with itself.
    for (size_t i = 0; i < farben.size(); ++i)
        for (size_t j = i + 1; j < farben.size(); ++j)
            EXPECT_FALSE(farben[j].sk.startsWith(farben[i].sk))
                << str(farben[i].sk) << " hides " << str(farben[j].sk);
}

TEST(SepKatalogDaten, GeneratedFilesAreUpToDate)
{
    const QString python = QStringLiteral("/usr/bin/python3");
    if (!QFile::exists(python))
        GTEST_SKIP() << "no /usr/bin/python3";
    const QString ziel = platform::newTestFolder();
    QProcess p;
    // The script writes into the temporary folder, so the shipped files are compared and not
    // overwritten.
    p.start(python, {QStringLiteral(QUOR_SOURCE_DIR "/tools/sepkurz_erzeugen.py"), ziel});
    // The limit is in milliseconds, so one minute. The call also returns false when the process
    // could not be started; the exit code means something only after it has finished.
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* name : {"SEPKURZ.TXT", "SEPKURZ-e.TXT"})
        EXPECT_EQ(dateiinhalt(ziel + QString::fromLatin1(name)), dateiinhalt(datenpfad(name)))
            << name << " differs from tools/sepkurz_quelle.txt: run tools/sepkurz_erzeugen.py";
}

TEST(SepKatalog, LoadAndSaveThroughTheFileDialogs)
{
    const QString alterOrdner = programmverzeichnis;
    programmverzeichnis = platform::newTestFolder();
    tsep s;
    ASSERT_TRUE(s.ladenaus(datenpfad("SEPKURZ.TXT")).ok);

    // Cancel reads and writes nothing.
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    // The responder must be queued before the call, because laden opens its dialog and returns
    // only once that is answered. A result of 0 stands for Cancel, 1 for a confirmed choice.
    EXPECT_FALSE(s.laden(0).ok);
    platform::queueResponder([](platform::ModalRequest&) { return 0; });
    EXPECT_FALSE(s.speichern().ok);

    // Saving starts in the program's own folder, not beside the installed file.
    QString startordner;
    const QString ziel = programmverzeichnis + QStringLiteral("eigen.txt");
    // The responder runs inside speichern(), so the locals it captures by reference are still
    // alive. The cast is unchecked and holds only because the next modal request is the file
    // dialog; its folder is noted before the choice is filled in.
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto* d = static_cast<platform::FileDialogRequest*>(r.object);
        startordner = d->directory;
        d->selectedFiles = {ziel};
        return 1;
    });
    ASSERT_TRUE(s.speichern().ok);
    // Comparing QDir objects instead of strings ignores differences in notation such as a trailing
    // separator.
    EXPECT_TRUE(QDir(startordner) == QDir(programmverzeichnis)) << str(startordner);
    EXPECT_EQ(dateiinhalt(ziel), dateiinhalt(datenpfad("SEPKURZ.TXT")));

    platform::queueResponder([&](platform::ModalRequest& r) {
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = {fixturpfad("kurz.txt")};
        return 1;
    });
    ASSERT_TRUE(s.laden(0).ok);
    // Two main soils are the fixture's count, which shows that loading replaces the shipped tables
    // and does not add to them; dateiname then holds the bare file name without its folder.
    EXPECT_EQ(s.getanzpetroh(), 2);
    EXPECT_EQ(s.dateiname, QStringLiteral("kurz.txt"));
    programmverzeichnis = alterOrdner;
}

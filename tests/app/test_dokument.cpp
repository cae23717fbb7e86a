// The document file: layout and version gates, the reader's and writer's
// flags, failed reads and writes, and the block registry.
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "graphics/quorstif.h"
#include "graphics/stift.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sep/sep.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// The macro has to expand to a string literal, because it is joined to "/app/" at compile time.
// The trailing slash lets the tests append a bare file name.
const QString kDaten = QStringLiteral(QUOR_TEST_DATA_DIR "/app/");

// EXPECT and not ASSERT: gtest's ASSERT macros return without a value and so do not compile in a
// function that returns one. A failed open is recorded, and the caller goes on with whatever
// readAll() gives.
QByteArray lies(const QString& name)
{
    QFile f(name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

/// Bytes as text, so that a failed comparison shows readable lines.
std::string T(const QByteArray& bytes) { return bytes.toStdString(); }

// The file is opened without the Text flag, so the CR LF in `daten` reaches the disk unchanged on
// every platform. The QFile destructor closes and flushes at the end of the function, so a test
// may load the file straight afterwards. A failed ASSERT leaves this helper, not the test that
// called it.
void schreibe(const QString& name, const QByteArray& daten)
{
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(daten);
}

/// A message box or dialog as a responder saw it.
struct Gesehen {
    QString titel;
    QString text;
    QStringList knoepfe; ///< button labels without their padding blanks
};

/// Queues a responder that records the box and presses `knopf`.
void antworte(std::vector<Gesehen>& log, int knopf, std::function<void()> dabei = {})
{
    // `log` is captured by reference and has to outlive the box; `knopf` and `dabei` are copied
    // because the responder runs long after this function has returned. Responders are used up in
    // the order they are queued, so a test queues them in the order in which it expects the boxes.
    platform::queueResponder([&log, knopf, dabei](platform::ModalRequest& r) {
        QStringList knoepfe;
        for (const QString& k : r.buttons)
            knoepfe << k.trimmed();
        // The box is recorded before `dabei` runs, so a box that `dabei` itself brought up would
        // come after this one in the log.
        log.push_back({r.title, r.text, knoepfe});
        if (dabei)
            dabei();
        // Buttons count from 1 in the order shown: in the unsaved-data question 1 is "ja" and 2 is
        // "Abbruch".
        return knopf;
    });
}

/// The values of a new document (the start-up's factory values of the
/// settings the document holds).
void grundzustand()
{
    // The two calls come first so that the assignments below win over whatever they set. The
    // values are globals that survive from test to test and from file to file, so a test that
    // loads several files calls this again before each.
    dokumentwertestartwerte();
    kernelstartwerte();
    stellentiefe = 2;
    messlattenvorschichtpolygonen = schlagzahleninlegende = bodenaufsteigendsortieren = NEIN;
    grundwasserbeirammsondierungen = lockerelagerunghohlkreis = schlagzahluebermaxbeschriften = NEIN;
    mincadzuerst = zoomnachladenzuruecksetzen = NEIN;
    bohrprofiltexteeintragen = tiefeneintragen = konsistenzeneintragen = signatureneintragen = JA;
    bodenfarbenhauptbodenarten = lagerungsdichtedin = mitsepstandard = JA;
    zufallsgenerator = -1;
    laengeneinheit = 0;
    // With the document marked as saved, a load that is allowed to ask does not put the
    // unsaved-data question. Tests that want the question set this to false first.
    datengesichert = true;
    // Sheet height and reference height are equal, which goes with the factor 1.0 below. Once a
    // file with height 420 is read, the factor is expected to be 420 / 297.
    blatthoehe = bezugsblatthoehe = 297.0;
    blattfaktor = 1.0;
    blattrandunten = blattrandoben = blattrandrechts = 8.0;
    blattrandlinks = 25.0;
    unterebildrand = 0;
    rechterrand = 38.7;
    massstabx = 100.0;
    massstaby = 50.0;
    koordinatensystem = 8;
}

// Fixture for the tests that touch the document's global state. Each test starts with an empty
// block registry, no services, its own SEP interpreter and fresh folders. A test registers just
// the object kinds it needs; a file that holds records of an unregistered kind, such as profiles,
// is refused.
class Dokument : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        // The tests append file names directly to `ordner`, so the folder name has to end in a
        // separator.
        ordner = platform::newTestFolder();
        dokumentregisterleeren();
        dokumentdienste = {};
        // `sep` is a global pointer to a member of this fixture. It has to be set before a
        // document is read or compared, since two of the document's switches live there, and
        // TearDown clears it before the member goes away.
        sep = &m_sep;
        grundzustand();
        kzqdateimuster = ordner + QStringLiteral("*.kzq");
        dokumentname = ordner + QStringLiteral("dokument.kzq");
    }
    void TearDown() override
    {
        // A responder still in the queue means that an expected box did not appear, so this check
        // covers every test of the fixture. The queue is emptied afterwards so that one failed
        // test does not answer the boxes of the next.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        // The registered functions capture local variables of the test body by reference, and
        // these are already gone here. The registry and the services are therefore emptied before
        // anything can call them.
        dokumentregisterleeren();
        dokumentdienste = {};
        sep = nullptr;
    }
    /// Loads a file by name without questions (as a recent-file entry does).
    bool laden(const QString& name, bool anhaengen = false)
    {
        // kzqdateiladen takes the name by reference and can change it, so it works on a copy of
        // the constant argument.
        QString n = name;
        // The flags in order: not quiet, so messages are shown; the name is given, so no open
        // dialog; no unsaved-data question; append or replace. Errors and the stroke font notes
        // still come up as boxes and need a queued responder.
        const bool ok = kzqdateiladen(false, true, true, anhaengen, n);
        // The document takes the file's name only after a successful load that replaces it. After
        // a failure or an append the old name has to stay.
        if (ok && !anhaengen)
            dokumentname = n;
        return ok;
    }
    QString ordner;
    tsep m_sep; ///< the SEP interpreter whose two switches the document holds
};

// --- Layout ------------------------------------------------------------------------

TEST(Dokumentdatei, IdentificationLinesMapToTheirVersions)
{
    // The match is exact: lower case, a trailing blank or an empty line give -1. The wording
    // changes with the version as well, so "QUOR-Version Dtsz 29" is known while the same form
    // with 30 is not, since 30 is written "QUOR-Dtszv 30". Two lines, 4.33 and 4.4, lead to the
    // same version 16.
    const std::pair<const char*, int> faelle[] = {
        {"QUOR-Version 4.3", 14},  {"QUOR-Version 4.31", 15},  {"QUOR-Version 4.33", 16},
        {"QUOR-Version 4.4", 16},  {"QUOR-Version 4.41", 17},  {"QUOR-Version 4.440", 21},
        {"QUOR-Version 4.45", 22}, {"QUOR-Version Datensatzversion 23", 23},
        {"QUOR-Version Dtsz 24", 24}, {"QUOR-Version Dtsz 29", 29}, {"QUOR-Dtszv 30", 30},
        {"QUOR-Dtszv 51", 51},     {"QUOR-Dtszv 52", -1},      {"QUOR-Version Dtsz 30", -1},
        {"quor-dtszv 51", -1},     {"QUOR-Dtszv 51 ", -1},     {"", -1},
    };
    for (const auto& [zeile, version] : faelle)
        EXPECT_EQ(kennungzuversion(QString::fromLatin1(zeile)), version) << zeile;
    // The count agrees with one line for each version from 14 to 51, which makes 38, plus the
    // second line for version 16.
    EXPECT_EQ(akzeptiertekennungen().size(), 39); // the 14 lines of the first releases are unknown
}

TEST(Dokumentdatei, LinesEndInCrLfAndAreReadWithEitherEnding)
{
    // Text goes out in Latin-1, one byte per character: the "ö" of "Höhe" becomes the single byte
    // F6. Each call writes one line with its own CR LF.
    KzqSchreiber s;
    s.zeile(QStringLiteral("Höhe"));
    s.ganzzahl(-1);
    EXPECT_EQ(s.daten(), QByteArray("H\xf6he\r\n-1\r\n"));
    // Three lines with three different ends: CR LF, LF alone, and the end of the data. The last
    // one still counts as a complete line, so ok() stays true after it.
    KzqLeser l(QByteArray("a\r\nb\nc"), QStringLiteral("x"));
    EXPECT_EQ(l.zeile(), QStringLiteral("a"));
    EXPECT_EQ(l.zeile(), QStringLiteral("b"));
    EXPECT_EQ(l.zeile(), QStringLiteral("c"));
    EXPECT_TRUE(l.ok());
    // The fourth read finds nothing left. The end of the data becomes an error only when a line
    // beyond it is asked for, and the number reported is that of the last line that was there, 3.
    l.zeile();
    EXPECT_FALSE(l.ok());
    EXPECT_EQ(l.fehlerzeile(), 3); // after the last line
    EXPECT_EQ(l.fehler(), QStringLiteral("Unerwartetes Dateiende"));
}

TEST_F(Dokument, HandMadeVersion51FileReadsAndWritesBackByteForByte)
{
    const QByteArray datei = lies(kDaten + QStringLiteral("gate_v51.kzq"));
    // Reading the fixture and writing it again has to give the same bytes, so every line form of
    // the writer must match the hand-made file, including its blanks and exponents.
    ASSERT_TRUE(laden(kDaten + QStringLiteral("gate_v51.kzq")));
    EXPECT_EQ(T(dokumentbytes()), T(datei));

    // And a second write -> read -> write of our own output is identical too.
    const QByteArray erste = dokumentbytes();
    // The values are set back to their start before the second read, so that the values the bytes
    // hold have to come from the bytes and are not simply still in place.
    dokumentwertestartwerte();
    const Leseergebnis e = dokumentauslesen(erste, QStringLiteral("intern"), false);
    EXPECT_EQ(e.ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(T(dokumentbytes()), T(erste));
}

// The switches JA and NEIN are written as 5 and 6. With that, the three switches set below as JA,
// NEIN, JA give the line "5 # 6 # 5 # ", and the groundwater line ends in 6 because its colour
// switch is NEIN.
TEST_F(Dokument, WrittenLinesHaveTheirFixedForms)
{
    grundwasserfarbe = {0, 0, 255};
    grundwasserstiftbreite = 0.2;
    grundwasserfarbig = NEIN;
    hintergrundfarbeein = JA;
    hintergrundfarbe = {1, 2, 3};
    massstaby = 50.0;
    koordinatensystem = 8;
    schriftgroessehomogenbereiche = 30.0;
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;
    bodenfarbenhauptbodenarten = JA;
    // A value other than the -1 of the basic state, so that this line cannot be among the "-1"
    // lines counted further down.
    zufallsgenerator = 3;
    const QStringList zeilen = QString::fromLatin1(dokumentbytes()).split(QStringLiteral("\r\n"));
    EXPECT_EQ(zeilen.first(), QStringLiteral("QUOR-Dtszv 51"));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("0 0 255  2.00000000000000E-0001 6")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("5  1 2  3")));
    // Real numbers have a blank in the place of the sign, 14 decimals and an exponent of four
    // digits: 50.0 becomes " 5.00000000000000E+0001". Lines with several fields put " # " after
    // each field, the last one included, so trailing blanks belong to the format.
    EXPECT_TRUE(zeilen.contains(QStringLiteral(" 5.00000000000000E+0001 # 8 #  3.00000000000000E+0001 # ")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("5 # 6 # 5 # ")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("0 \t")));
    // QStringList::count compares whole lines, so "-999" does not also count the "-9999" lines.
    EXPECT_EQ(zeilen.count(QStringLiteral("-1")), 1 + 24);
    EXPECT_EQ(zeilen.count(QStringLiteral("-9999")), 4);
    EXPECT_EQ(zeilen.count(QStringLiteral("-999")), 4);
    EXPECT_EQ(zeilen.last(), QString()); // the file ends with CR LF after the table count
    // The closing CR LF makes split() return an empty last element, so the last real line is the
    // one before it. It is 0 because no table kind is registered in this test.
    EXPECT_EQ(zeilen[zeilen.size() - 2], QStringLiteral("0"));
}

TEST_F(Dokument, SingleProfileFileHasTheCommentCountLineAndNoProbings)
{
    // The first argument asks for a single-profile file, the second is the number of the profile,
    // counted from 1. The count line says 1 although no profile table is registered here.
    const QStringList zeilen = QString::fromLatin1(dokumentbytes(true, 1)).split(QStringLiteral("\r\n"));
    const int i = int(zeilen.indexOf(QStringLiteral("1    :QUOR-Datum 05.12.2000 Anzahl Bohrungen")));
    // indexOf gives -1 for a missing line and 0 for the identification line, so a match has to lie
    // after the start. The check also protects the index i + 1 below.
    ASSERT_GT(i, 0);
    EXPECT_EQ(zeilen[i + 1], QStringLiteral("0"));
}

TEST_F(Dokument, SingleProfileFileHoldsBothBlocksOfItsProfileOnly)
{
    // Both profile blocks and the gauges go through one writer each way; a
    // single-profile file must take only the chosen profile into both
    // blocks and no gauge, while the full file holds every record in order.
    int profile = 3, pegel = 2;
    Satztabelle p;
    // The count is a function, not a stored number, so the writer asks for the current value each
    // time. Record numbers passed to `schreiben` run from 1 to this count.
    p.anzahl = [&] { return profile; };
    p.schreiben = [](Schreibkontext& s, int nr) { s.datei.zeile(QStringLiteral("P%1").arg(nr)); };
    // Profiles are stored in two separate blocks. `schreiben2` serves the second one and gets the
    // same record numbers as `schreiben`, which is why the expected list has P1 to P3 and later Q1
    // to Q3.
    p.schreiben2 = [](Schreibkontext& s, int nr) { s.datei.zeile(QStringLiteral("Q%1").arg(nr)); };
    satztabelleeintragen(Satzart::Profile, p);
    Satztabelle g;
    g.anzahl = [&] { return pegel; };
    g.schreiben = [](Schreibkontext& s, int nr) { s.datei.zeile(QStringLiteral("G%1").arg(nr)); };
    satztabelleeintragen(Satzart::Pegel, g);

    // Picks the lines made by the three writers above out of the whole document: exactly two
    // characters, a letter P, Q or G and then a digit. Their order in the file is kept, so the
    // comparison checks the order of the blocks too.
    const auto datensaetze = [](const QByteArray& daten) {
        QStringList r;
        for (const QString& z : QString::fromLatin1(daten).split(QStringLiteral("\r\n")))
            if (z.size() == 2 && QStringLiteral("PQG").contains(z[0]) && z[1].isDigit())
                r << z;
        return r;
    };
    EXPECT_EQ(datensaetze(dokumentbytes()), (QStringList{"G1", "G2", "P1", "P2", "P3", "Q1", "Q2", "Q3"}));
    // Profile 2 of 3 is chosen: P2 from the first block, Q2 from the second, and no G line,
    // although two gauges are registered.
    EXPECT_EQ(datensaetze(dokumentbytes(true, 2)), (QStringList{"P2", "Q2"}));
}

// --- Version gates -------------------------------------------------------------------

/// The values a fixture of version v holds after reading (see
/// tests/data/app/make_fixtures.py).
struct Erwartet {
    // The version the reader should report. The test derives from it which values came from the
    // file and which had to be given their default.
    int v;
    const char* datei;
};

TEST_F(Dokument, EachVersionGateGroupReadsItsLinesAndDefaultsTheRest)
{
    // The files stand on both sides of the gates at 17, 18, 22, 27, 28, 41 and 45. Version 16
    // appears twice because two identification lines lead to it, each with a file of its own.
    const Erwartet faelle[] = {
        {14, "gate_v14.kzq"}, {16, "gate_v16.kzq"}, {16, "gate_v16_433.kzq"}, {17, "gate_v17.kzq"},
        {18, "gate_v18.kzq"}, {22, "gate_v22.kzq"}, {27, "gate_v27.kzq"},     {28, "gate_v28.kzq"},
        {35, "gate_v35.kzq"}, {41, "gate_v41.kzq"}, {45, "gate_v45.kzq"},     {51, "gate_v51.kzq"},
    };
    for (const Erwartet& f : faelle) {
        SCOPED_TRACE(f.datei);
        // Without this, a value that an older file does not hold could still be there from the
        // file before, and a missing default would go unnoticed.
        grundzustand();
        zufallsgenerator = -1;
        ASSERT_TRUE(laden(kDaten + QString::fromLatin1(f.datei)));
        const int v = f.v;
        EXPECT_EQ(datensatzversion, v);
        EXPECT_EQ(rammsondierungfarbig, v >= 18 ? JA : NEIN);
        // The gates are read as "from this version on the line exists". For version 17 the file's
        // 2 is expected, for 14 and 16 the default 0. A value checked without a condition has to
        // come out the same for each of the files.
        EXPECT_EQ(grundwasserhoehenangabe, v >= 17 ? 2 : 0);
        EXPECT_EQ(grundwasserfarbe, (rcolor_ext{10, 20, 30}));
        EXPECT_DOUBLE_EQ(grundwasserstiftbreite, 0.35);
        EXPECT_EQ(grundwasserfarbig, JA);
        EXPECT_EQ(textvorhoehen, v >= 22 ? QStringLiteral("Höhe ü. NN:") : QString());
        EXPECT_EQ(benennungauf, JA);
        EXPECT_EQ(benennungaufwert, 12.5);
        EXPECT_EQ(hoehenangabeauf, JA);
        EXPECT_EQ(hoehenangabeaufwert, 2.5);
        EXPECT_EQ(mitsepstandard, NEIN);
        EXPECT_EQ(farbfuellungprofile, NEIN);
        EXPECT_EQ(hintergrundfarbeein, JA);
        EXPECT_EQ(hintergrundfarbe, (rcolor_ext{200, 201, 202}));
        EXPECT_EQ(fuellungsgrad, 3);
        EXPECT_EQ(schriftgroessebezeichnung, 70.0);
        EXPECT_EQ(schriftgroessehoehen, 45.0);
        EXPECT_EQ(schriftgroessetexta1, 35.0);
        EXPECT_EQ(schriftgroesseverfuellung, 22.0);
        EXPECT_EQ(schriftgroessetiefen, 18.0);
        EXPECT_EQ(schriftgroessetextelinks, 16.0);
        EXPECT_EQ(schriftgroessetexta2, 24.0);
        EXPECT_EQ(mitschneidkanten, v >= 27 ? NEIN : JA);
        EXPECT_EQ(mitplotkanten, JA);
        EXPECT_EQ(stiftbreitenstufe, 3);
        EXPECT_EQ(blatthoehe, 420.0);
        EXPECT_DOUBLE_EQ(blattfaktor, 420.0 / 297.0);
        EXPECT_EQ(blattrandunten, 10.0);
        EXPECT_EQ(blattrandoben, 12.0);
        EXPECT_EQ(blattrandlinks, 30.0);
        EXPECT_EQ(blattrandrechts, 9.0);
        EXPECT_EQ(knickmarkeuntenabstand, 200.0);
        EXPECT_EQ(unterebildrand, -5.0);
        EXPECT_EQ(rechterrand, 120.0);
        EXPECT_EQ(massstabx, 200.0);
        EXPECT_EQ(massstaby, 100.0);
        EXPECT_EQ(koordinatensystem, 3);
        EXPECT_EQ(schriftgroessehomogenbereiche, 28.0);
        // These three gates cover the remaining groups: a block of settings from version 28, the
        // crop marks and the groundwater switch from 41, and further switches from 45.
        const bool ab28 = v >= 28, ab41 = v >= 41, ab45 = v >= 45;
        EXPECT_EQ(textuntergrundloeschen, ab28 ? JA : NEIN);
        EXPECT_EQ(schlagzahluebermaxbeschriften, ab28 ? JA : NEIN);
        EXPECT_EQ(mincadzuerst, ab28 ? JA : NEIN);
        EXPECT_EQ(zufallsgenerator, ab28 ? 7 : -1); // older files leave it as it was
        EXPECT_EQ(grundwasserbeirammsondierungen, ab28 ? JA : NEIN);
        EXPECT_EQ(bohrprofiltexteeintragen, ab28 ? NEIN : JA);
        EXPECT_EQ(konsistenzeneintragen, ab28 ? NEIN : JA);
        EXPECT_EQ(bodenaufsteigendsortieren, ab28 ? JA : NEIN);
        EXPECT_EQ(laengeneinheit, ab28 ? 3 : 0);
        // Three cases: below 28 the default JA, from 28 to 44 the NEIN stored in the file, and
        // from 45 on JA again, because those fixtures hold another value. So gate_v27 gives JA,
        // gate_v35 gives NEIN and gate_v45 gives JA.
        EXPECT_EQ(tiefeneintragen, ab45 ? JA : (ab28 ? NEIN : JA));
        EXPECT_EQ(schlagzahleninlegende, ab45 ? JA : NEIN);
        EXPECT_EQ(messlattenvorschichtpolygonen, ab45 ? JA : NEIN);
        EXPECT_EQ(stellentiefe, ab45 ? 3 : 2);
        EXPECT_EQ(signatureneintragen, ab45 ? NEIN : JA);
        EXPECT_EQ(lagerungsdichtedin, NEIN);
        EXPECT_EQ(lockerelagerunghohlkreis, ab45 ? JA : NEIN);
        EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN);
        EXPECT_EQ(knickmarkeunten, ab41 ? NEIN : JA);
        EXPECT_EQ(knickmarkerechts, ab41 ? JA : NEIN);
        EXPECT_EQ(knickmarkerechtsabstand, ab41 ? 210.0 : 297.0);
        EXPECT_EQ(grundwasserabstichokausbau, ab41 ? JA : NEIN);
        EXPECT_EQ(sep->hauptbodenmitundtrennen, ab45 ? 3 : 0);
        EXPECT_EQ(sep->altecodenummernvergabe, ab45 ? NEIN : JA);
        EXPECT_EQ(stifttabelle[1].penwidth, 0.5f);
        EXPECT_EQ((rcolor_ext{stifttabelle[1].r, stifttabelle[1].g, stifttabelle[1].b}), (rcolor_ext{1, 2, 3}));
        // The fixtures fill entry i with (i, 255 - i, 7), so entry 1 is (1, 254, 7) and entry 100
        // is (100, 155, 7). The first and last entry together show that the table was read from
        // its first to its last place. Files before version 40 have no table and give white.
        EXPECT_EQ(farbtabelle[1], v >= 40 ? (rcolor_ext{1, 254, 7}) : (rcolor_ext{255, 255, 255}));
        EXPECT_EQ(farbtabelle[100], v >= 40 ? (rcolor_ext{100, 155, 7}) : (rcolor_ext{255, 255, 255}));
        EXPECT_TRUE(datengesichert);
    }
}

TEST_F(Dokument, NamedTextSizesTakeTheSizesRead)
{
    const char* namen[] = {"Bezeichnung", "Höhen", "Text A1", "Text A2", "Verfüllung", "Tiefen", "Texte links"};
    // The fonts sit in slots 1 to kNamedFontCount, while the names count from 0, hence i - 1. The
    // names contain umlauts and are UTF-8 in the source, so they go through fromUtf8.
    for (int i = 1; i <= kNamedFontCount; ++i)
        schriften[size_t(i)] = std::make_unique<tquorschrift>(QString::fromUtf8(namen[i - 1]));
    ASSERT_TRUE(laden(kDaten + QStringLiteral("gate_v51.kzq")));
    ASSERT_NE(quorschrift(QStringLiteral("Texte links")), nullptr);
    EXPECT_EQ(quorschrift(QStringLiteral("Bezeichnung"))->getrmag(), 70.0);
    EXPECT_EQ(quorschrift(QStringLiteral("Texte links"))->getrmag(), 16.0);
    EXPECT_EQ(quorschrift(QStringLiteral("Text A2"))->getrmag(), 24.0);
    // `schriften` outlives the test, so the fonts are released here and later tests find no named
    // fonts from this one.
    for (auto& schrift : schriften)
        schrift.reset();
}

TEST_F(Dokument, OlderFilesKeepTheSwitchAppendedToTheTextBeforeHeights)
{
    // In this fixture the line with the text ends in a further " 5", the switch JA for
    // `benennungauf`. The reader has to cut it off the text and take the switch from there. If it
    // looked for the switch on a line of its own, each value after it would come from the wrong
    // line.
    ASSERT_TRUE(laden(kDaten + QStringLiteral("gate_v22_altform.kzq")));
    EXPECT_EQ(textvorhoehen, QStringLiteral("Höhe ü. NN:"));
    EXPECT_EQ(benennungauf, JA);
    EXPECT_EQ(benennungaufwert, 12.5); // the following lines are in step
    EXPECT_EQ(blatthoehe, 420.0);
}

TEST_F(Dokument, OurOwnTextBeforeHeightsEndingInFiveSurvivesARoundTrip)
{
    // Before, a text ending in " 5" was taken for the older form on every
    // read, and the rest of the file was read one line off.
    textvorhoehen = QStringLiteral("Ansatzhöhe 5");
    // NEIN on purpose: if the " 5" at the end of the text were taken for the switch, this would
    // come back as JA and the text would come back shortened.
    benennungauf = NEIN;
    const QByteArray daten = dokumentbytes();
    textvorhoehen.clear();
    ASSERT_EQ(dokumentauslesen(daten, QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(textvorhoehen, QStringLiteral("Ansatzhöhe 5"));
    EXPECT_EQ(benennungauf, NEIN);
    EXPECT_EQ(T(dokumentbytes()), T(daten));
}

TEST_F(Dokument, LinesInTheirOlderShortForms)
{
    QString text = QString::fromLatin1(lies(kDaten + QStringLiteral("gate_v51.kzq")));
    // The switch becomes 6 (NEIN) while a colour still follows it. The marker colour 9, 9, 9 set
    // below differs from this one and from the file's own, so it shows whether the reader touched
    // the colour.
    text.replace(QStringLiteral("5  200 201  202"), QStringLiteral("6  1 2  3"));
    // Two lines with three fields are cut down to one. For the fields that are gone the reader
    // supplies values: coordinate system 8 and text size 30 here, and NEIN for the second and
    // third switch of the next line. QString::replace does nothing without a match; the checks
    // below would then find the fixture's values, such as 100 in place of 1000.
    text.replace(QStringLiteral(" 1.00000000000000E+0002 # 3 #  2.80000000000000E+0001 # "), QStringLiteral("1000.0"));
    text.replace(QStringLiteral("6 # 5 # 6 # "), QStringLiteral("5"));
    hintergrundfarbe = {9, 9, 9};
    ASSERT_EQ(dokumentauslesen(text.toLatin1(), QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(hintergrundfarbeein, NEIN);
    EXPECT_EQ(hintergrundfarbe, (rcolor_ext{9, 9, 9})); // a colour after the switch 6 is ignored
    EXPECT_EQ(massstaby, 1000.0);
    EXPECT_EQ(koordinatensystem, 8);
    EXPECT_EQ(schriftgroessehomogenbereiche, 30.0);
    EXPECT_EQ(lagerungsdichtedin, JA);
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
    EXPECT_EQ(bodenfarbenhauptbodenarten, NEIN);
}

TEST_F(Dokument, FillColourCountAboveTheTableIsReadWithoutOverrun)
{
    // The file announces more colours than the 100 the table keeps. The surplus lines have to be
    // read and dropped, so that the reader stands on the right line afterwards. Written again, the
    // document is the same as gate_v51 with its 100 colours.
    ASSERT_TRUE(laden(kDaten + QStringLiteral("farbtabelle_150.kzq")));
    EXPECT_EQ(farbtabelle[100], (rcolor_ext{100, 155, 7}));
    EXPECT_EQ(knickmarkerechtsabstand, 210.0); // the lines after the table are in step
    EXPECT_EQ(T(dokumentbytes()), T(lies(kDaten + QStringLiteral("gate_v51.kzq"))));
}

TEST_F(Dokument, NegativePenWidthKeepsTheFirstPenThinAndBlack)
{
    QStringList z = QString::fromLatin1(lies(kDaten + QStringLiteral("gate_v51.kzq"))).split(QStringLiteral("\r\n"));
    // The first line with the width 0.5 belongs to pen 1, which the fixture gives that width. The
    // check stops the test before a failed search, -1, is used as an index.
    const int i = int(z.indexOf(QStringLiteral(" 5.00000000000000E-0001")));
    ASSERT_GT(i, 0);
    z[i] = QStringLiteral("-1");
    // A negative width is not followed by a colour line, so the line after it is removed too. Left
    // in, it would be taken for the next value.
    z.removeAt(i + 1);
    // Pen 1 gets a width and a colour of its own beforehand, so that the zeros expected below must
    // have been set by the reader.
    stifttabelle[1] = {0.7f, 9, 9, 9, 0};
    ASSERT_EQ(dokumentauslesen(z.join(QStringLiteral("\r\n")).toLatin1(), QStringLiteral("x"), false).ausgang,
              Leseausgang::Gelesen);
    EXPECT_EQ(stifttabelle[1].penwidth, 0.0f);
    EXPECT_EQ(stifttabelle[1].r, 0);
    EXPECT_EQ(schriftgroessetexta2, 24.0);
}

TEST_F(Dokument, OutOfRangeValuesAreRepairedAsTheyAreRead)
{
    QStringList z = QString::fromLatin1(lies(kDaten + QStringLiteral("gate_v51.kzq"))).split(QStringLiteral("\r\n"));
    // Rows by position in the hand-made file: grundwasserhoehenangabe is
    // line 7, mitsepstandard 16, stellentiefe the third after tiefeneintragen.
    z[6] = QStringLiteral("7");
    z[15] = QStringLiteral("9");
    // This row is found from the line with the three switches, two rows above it, and not by a
    // fixed position. Here 0 is replaced by the default 2, just as 7 becomes 0 and 9 becomes NEIN.
    // Such settings are repaired, whereas a bad count or colour value ends the read.
    const int tiefe = int(z.indexOf(QStringLiteral("6 # 5 # 6 # "))) - 2;
    z[tiefe] = QStringLiteral("0");
    ASSERT_EQ(dokumentauslesen(z.join(QStringLiteral("\r\n")).toLatin1(), QStringLiteral("x"), false).ausgang,
              Leseausgang::Gelesen);
    EXPECT_EQ(grundwasserhoehenangabe, 0);
    EXPECT_EQ(mitsepstandard, NEIN);
    EXPECT_EQ(stellentiefe, 2);
}

// --- Refused, damaged and truncated files ----------------------------------------------

/// A document with values of its own, to see that a failed load keeps it.
void eigenesdokument()
{
    // None of these values is in the basic state, so a reset would show as clearly as a half-read
    // file. The height 594 is twice the reference height 297, which gives the factor 2.0.
    blatthoehe = 594.0;
    blattfaktor = 2.0;
    textvorhoehen = QStringLiteral("vorher");
    massstabx = 250.0;
    hintergrundfarbe = {7, 8, 9};
    laengeneinheit = 3;
}

TEST_F(Dokument, RefusedFirstLineChangesNothing)
{
    eigenesdokument();
    datengesichert = false;
    const QString vorher = dokumentname;
    // The whole document as bytes serves as the reference. Comparing it again after the load
    // covers each value the writer puts out, not just the few set above.
    const QByteArray inhalt = dokumentbytes();
    const QString fremde = ordner + QStringLiteral("fremd.kzq");
    schreibe(fremde, "Kein Dokument\r\n1\r\n");

    std::vector<Gesehen> log;
    // Three responders for three steps: the question about unsaved data, the open dialog, and the
    // error box. The one for the open dialog does not write to `log`, so two entries are expected
    // below.
    antworte(log, 1); // "ja" to the unsaved-data question
    antwort::dateiwaehlen(fremde);
    antworte(log, 1);
    QString name = dokumentname;
    EXPECT_FALSE(kzqdateiladen(false, false, false, false, name));
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(log[1].text, QStringLiteral("Datei nicht vom geeigneten Typ !"));
    EXPECT_EQ(log[1].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(name, vorher);
    EXPECT_EQ(dokumentname, vorher);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(T(dokumentbytes()), T(inhalt));
    EXPECT_FALSE(dokumentwirdgelesen);
}

TEST_F(Dokument, DamagedFilesGiveAMessageWithFileAndLineAndKeepTheDocument)
{
    // Each file breaks in another way, and the second text is the reason the message must contain.
    // The profile case depends on the fixture: SetUp empties the registry, so no reader for
    // profiles exists when the file announces some.
    const std::pair<const char*, const char*> faelle[] = {
        {"abgeschnitten.kzq", "Unerwartetes Dateiende"},
        {"abgeschnitten_mitten_in_zeile.kzq", "Unerwartetes Dateiende"},
        {"buchstaben_statt_zahl.kzq", "Zahl erwartet statt \"vierhundertzwanzig\""},
        {"farbe_ausser_bereich.kzq", "Farbwert außerhalb 0..255: 300"},
        {"nan_als_zahl.kzq", "Zahl erwartet statt \"NaN\""},
        {"anzahl_negativ.kzq", "Ungültige Anzahl \"-3\""},
        {"profile_ohne_leser.kzq", "Diese Datei enthält Objekte, die das Programm nicht lesen kann"},
        // More tables than the document can hold: loading a part of the file
        // without its tables would replace the open document with less.
        {"zu_viele_tabellen.kzq", "Zu viele Tabellen !"},
    };
    for (const auto& [datei, grund] : faelle) {
        SCOPED_TRACE(datei);
        eigenesdokument();
        // The load below may ask about unsaved data. Marked as saved, it does not, so the error
        // box is the one box that appears.
        datengesichert = true;
        const QString vorher = dokumentname;
        const QByteArray inhalt = dokumentbytes();
        std::vector<Gesehen> log;
        antworte(log, 1);
        QString name = kDaten + QStringLiteral("malformed/") + QString::fromLatin1(datei);
        EXPECT_FALSE(kzqdateiladen(false, true, false, false, name));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(log[0].text.contains(name)) << log[0].text.toStdString();
        EXPECT_TRUE(log[0].text.contains(QString::fromUtf8(grund))) << log[0].text.toStdString();
        EXPECT_TRUE(log[0].text.contains(QStringLiteral("Zeile "))) << log[0].text.toStdString();
        EXPECT_EQ(T(dokumentbytes()), T(inhalt));
        EXPECT_EQ(blatthoehe, 594.0);
        EXPECT_EQ(textvorhoehen, QStringLiteral("vorher"));
        EXPECT_EQ(name, kDaten + QStringLiteral("malformed/") + QString::fromLatin1(datei));
        EXPECT_EQ(dokumentname, vorher);
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(datensatzversion, 51);
    }
}

TEST_F(Dokument, NegativeCountsOfGaugesTablesAndFillColoursAreRefused)
{
    // The three plain count lines share one reader: a negative count ends
    // the read with the count named.
    int pegel = 1, tabellen = 1;
    Satztabelle g;
    g.anzahl = [&] { return pegel; };
    g.setzeanzahl = [&](int n) { pegel = n; };
    g.grenze = [] { return 5; };
    g.schreiben = [](Schreibkontext& s, int) { s.datei.zeile(QStringLiteral("Pegel")); };
    // A record reader returns true when it has read its record. This one reads exactly one line
    // and checks it, so a file out of step would be noticed at the first record.
    g.lesen = [](Lesekontext& l, int) { return l.datei.zeile() == QStringLiteral("Pegel"); };
    satztabelleeintragen(Satzart::Pegel, g);
    Satztabelle t;
    t.anzahl = [&] { return tabellen; };
    t.setzeanzahl = [&](int n) { tabellen = n; };
    t.schreiben = [](Schreibkontext& s, int) { s.datei.zeile(QStringLiteral("Tabelle")); };
    t.lesen = [](Lesekontext& l, int) { return l.datei.zeile() == QStringLiteral("Tabelle"); };
    satztabelleeintragen(Satzart::Tabellen, t);
    // A colour that appears nowhere else in the file. Together with the count line before it, it
    // marks the place of the colour count, which is replaced in the third case.
    farbtabelle[1] = {11, 22, 33};
    // The bytes are taken once, before the loop, so each case starts from the same good file
    // whatever the failed read before it did.
    const QByteArray gut = dokumentbytes();

    const std::pair<const char*, const char*> faelle[] = {
        {"\r\n1\r\nPegel\r\n", "\r\n-2\r\nPegel\r\n"},
        {"\r\n1\r\nTabelle\r\n", "\r\n-2\r\nTabelle\r\n"},
        {"\r\n100\r\n11 22 33\r\n", "\r\n-2\r\n11 22 33\r\n"},
    };
    for (const auto& [vorher, nachher] : faelle) {
        SCOPED_TRACE(nachher);
        // Exactly one match, so the replacement changes the intended count and nothing else. For
        // the gauges, "1" before "Pegel" becomes "-2".
        ASSERT_EQ(gut.count(vorher), 1);
        QByteArray daten = gut;
        daten.replace(vorher, nachher);
        const Leseergebnis e = dokumentauslesen(daten, QStringLiteral("x"), false);
        EXPECT_EQ(e.ausgang, Leseausgang::Fehler);
        EXPECT_EQ(e.fehler, QStringLiteral("Ungültige Anzahl -2"));
    }
}

TEST_F(Dokument, DamagedFileAppendedLeavesTheDocumentAsItWas)
{
    // Three tables exist before the append. A failed append has to leave this count and the
    // document's bytes alike, so the count is checked on its own as well.
    int anzahl = 3;
    Satztabelle t;
    t.anzahl = [&] { return anzahl; };
    t.setzeanzahl = [&](int n) { anzahl = n; };
    t.lesen = [](Lesekontext& l, int) { return l.datei.zeile() == QStringLiteral("Tabelle"); };
    t.schreiben = [](Schreibkontext& s, int) { s.datei.zeile(QStringLiteral("Tabelle")); };
    satztabelleeintragen(Satzart::Tabellen, t);
    eigenesdokument();
    const QByteArray inhalt = dokumentbytes();
    std::vector<Gesehen> log;
    antworte(log, 1);
    QString name = kDaten + QStringLiteral("malformed/buchstaben_statt_zahl.kzq");
    EXPECT_FALSE(kzqdateiladen(false, true, true, true, name));
    EXPECT_EQ(anzahl, 3);
    EXPECT_EQ(T(dokumentbytes()), T(inhalt));
}

TEST_F(Dokument, TruncatedFileNamesTheLineWhereItEnds)
{
    std::vector<Gesehen> log;
    antworte(log, 1);
    QString name = kDaten + QStringLiteral("malformed/abgeschnitten.kzq");
    // The missing line would be the 39th. The message gives the last line that was read, hence 38,
    // as in the reader's own test above.
    EXPECT_FALSE(kzqdateiladen(false, true, true, false, name));
    ASSERT_EQ(log.size(), 1u);
    // 38 lines are present; the sheet height after them is missing.
    EXPECT_TRUE(log[0].text.contains(QStringLiteral("Zeile 38: Unerwartetes Dateiende"))) << log[0].text.toStdString();
}

TEST_F(Dokument, TablesOnTopOfTheExistingOnesCountAgainstTheLimit)
{
    // When a file is appended, its tables are added to those present. 15 + 15 = 30 is refused with
    // the result Grenze and leaves the count at 15; 5 + 15 = 20 is accepted. A reader that
    // compared only the file's own 15 with the limit would let both through.
    int anzahl = 15;
    Satztabelle t;
    t.anzahl = [&] { return anzahl; };
    t.setzeanzahl = [&](int n) { anzahl = n; };
    t.lesen = [](Lesekontext& l, int) { return l.datei.zeile() == QStringLiteral("Tabelle"); };
    t.schreiben = [](Schreibkontext& s, int) { s.datei.zeile(QStringLiteral("Tabelle")); };
    satztabelleeintragen(Satzart::Tabellen, t);
    QByteArray daten = dokumentbytes();
    // The table count and the tables are the end of the file. The check makes sure that the bytes
    // really announce 15 tables before the limit is tried with them.
    ASSERT_TRUE(daten.endsWith("15\r\n" + QByteArray("Tabelle\r\n").repeated(15)));

    EXPECT_EQ(dokumentauslesen(daten, QStringLiteral("x"), true).ausgang, Leseausgang::Grenze);
    EXPECT_EQ(anzahl, 15);
    anzahl = 5;
    EXPECT_EQ(dokumentauslesen(daten, QStringLiteral("x"), true).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(anzahl, 20);
}

// --- Reader flags ------------------------------------------------------------------------

TEST_F(Dokument, UnsavedDataQuestionAbbruchLeavesEverything)
{
    datengesichert = false;
    std::vector<Gesehen> log;
    // Button 2 is "Abbruch". The fixture holds a sheet height of 420, so the 297 checked below
    // shows that nothing was read.
    antworte(log, 2);
    QString name = kDaten + QStringLiteral("gate_v51.kzq");
    EXPECT_FALSE(kzqdateiladen(false, true, false, false, name));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(log[0].text,
              QStringLiteral("Aktuelle Profildaten noch nicht gesichert !\nWollen Sie dennoch eine neue Datei einlesen ?"));
    EXPECT_EQ(log[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("Abbruch")}));
    EXPECT_EQ(blatthoehe, 297.0);
}

TEST_F(Dokument, AnUnsavedObjectKindAlsoAsks)
{
    Blockfunktionen b;
    // datengesichert is still true from the basic state, so the question can only come from this
    // function. An object kind can report unsaved data of its own through it.
    b.gesichert = [] { return false; };
    dokumentblockeintragen(Dokumentblock::Messwerte, b);
    std::vector<Gesehen> log;
    antworte(log, 2);
    QString name = kDaten + QStringLiteral("gate_v51.kzq");
    EXPECT_FALSE(kzqdateiladen(false, true, false, false, name));
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(Dokument, MissingGivenFileIsReported)
{
    std::vector<Gesehen> log;
    antworte(log, 1);
    QString name = ordner + QStringLiteral("gibtesnicht.kzq");
    // With questions allowed, a missing file gets this message of its own. The same situation
    // loaded through laden() leads to the general read error, which the next test checks.
    EXPECT_FALSE(kzqdateiladen(false, true, false, false, name));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, QStringLiteral("Datei\n") + name + QStringLiteral("\nexistiert nicht!"));
}

// A file that cannot be opened or read (a folder, a file that has gone)
// says why and leaves the document, its name and its saved state alone.
TEST_F(Dokument, UnreadableFileSaysWhyAndKeepsTheDocument)
{
    const QString faelle[] = {ordner + QStringLiteral("ordner.kzq"), ordner + QStringLiteral("weg.kzq")};
    // A folder with the name of a document: it exists, but cannot be read as a file. The second
    // name is never created.
    ASSERT_TRUE(QDir().mkpath(faelle[0]));
    for (const QString& datei : faelle) {
        SCOPED_TRACE(datei.toStdString());
        eigenesdokument();
        datengesichert = false;
        const QString vorher = dokumentname;
        const QByteArray inhalt = dokumentbytes();
        std::vector<Gesehen> log;
        antworte(log, 1);
        EXPECT_FALSE(laden(datei));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].titel, QStringLiteral("Fehler"));
        // The system's reason, in the program's words where it has them.
        const QString anfang = QStringLiteral("Datei kann nicht gelesen werden:\n") + datei + QLatin1Char('\n');
        // The longer length shows that a reason follows the file name. Its wording depends on the
        // system and is not compared.
        EXPECT_TRUE(log[0].text.startsWith(anfang) && log[0].text.size() > anfang.size()) << log[0].text.toStdString();
        EXPECT_EQ(T(dokumentbytes()), T(inhalt));
        EXPECT_EQ(dokumentname, vorher);
        EXPECT_FALSE(datengesichert);
        EXPECT_FALSE(dokumentwirdgelesen);
    }
}

TEST_F(Dokument, CancelledOpenDialogReadsNothing)
{
    // An empty name stands for a cancelled dialog.
    antwort::dateiwaehlen(QString());
    QString name = dokumentname;
    EXPECT_FALSE(kzqdateiladen(false, false, false, false, name));
    EXPECT_EQ(name, dokumentname);
}

TEST_F(Dokument, LoadTakesTheChosenNameMarksSavedAndEmptiesTheUndoHistory)
{
    int geleert = 0;
    // The hook is counted and not merely allowed, because the undo history belongs to the replaced
    // document and has to be emptied exactly once per load.
    dokumentdienste.rueckgaengigleeren = [&] { ++geleert; };
    datengesichert = false;
    autosavezaehler = 77;
    std::vector<Gesehen> log;
    antworte(log, 1);
    antwort::dateiwaehlen(kDaten + QStringLiteral("gate_v51.kzq"));
    QString name = dokumentname;
    EXPECT_TRUE(kzqdateiladen(false, false, false, false, name));
    EXPECT_EQ(name, kDaten + QStringLiteral("gate_v51.kzq"));
    EXPECT_EQ(kzqdateimuster, name);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(geleert, 1);
    EXPECT_EQ(autosavezaehler, 0);
}

TEST_F(Dokument, QuietLoadLeavesSavedStateAndUndoHistory)
{
    int geleert = 0;
    dokumentdienste.rueckgaengigleeren = [&] { ++geleert; };
    datengesichert = false;
    QString name = kDaten + QStringLiteral("gate_v51.kzq");
    // Quiet mode: no dialog appears although the second flag does not mark the name as given. The
    // content is replaced, as the height 420 shows, but the saved state and the undo history are
    // left to the caller.
    EXPECT_TRUE(kzqdateiladen(true, false, true, false, name));
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(geleert, 0);
    EXPECT_EQ(blatthoehe, 420.0);
}

// The appended file changes the document: it is not what the document's
// file holds, so it stays unsaved.
TEST_F(Dokument, AppendKeepsTheNameTakesASnapshotAndLeavesTheDocumentUnsaved)
{
    int schnappschuesse = 0, geleert = 0;
    // An append can be undone, so a snapshot is taken through this hook, which reports success
    // with true. Emptying the history would throw that snapshot away, hence `geleert` has to stay
    // 0.
    dokumentdienste.rueckgaengigspeichern = [&] {
        ++schnappschuesse;
        return true;
    };
    dokumentdienste.rueckgaengigleeren = [&] { ++geleert; };
    const QString vorher = dokumentname;
    const QString muster = kzqdateimuster;
    datengesichert = false;
    std::vector<Gesehen> log;
    antworte(log, 1);
    antwort::dateiwaehlen(kDaten + QStringLiteral("gate_v51.kzq"));
    QString name = dokumentname;
    EXPECT_TRUE(kzqdateiladen(false, false, false, true, name));
    EXPECT_EQ(name, vorher);
    EXPECT_EQ(kzqdateimuster, muster);
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(schnappschuesse, 1);
    EXPECT_EQ(geleert, 0);
}

TEST_F(Dokument, ZoomIsResetAfterALoadWhenSwitchedOn)
{
    // The basic state has this switch off. With it on, a load sets both scroll positions to 0, the
    // picture zoom to 1 and the magnification to `vergroesserungstandard`, here 12.
    zoomnachladenzuruecksetzen = JA;
    hori = verti = 40;
    bildzoom = 3.0;
    vergroesserung = 1.0;
    vergroesserungstandard = 12.0;
    ASSERT_TRUE(laden(kDaten + QStringLiteral("gate_v51.kzq")));
    EXPECT_EQ(hori, 0);
    EXPECT_EQ(verti, 0);
    EXPECT_EQ(bildzoom, 1.0);
    EXPECT_EQ(vergroesserung, 12.0);
}

TEST_F(Dokument, StrokeFontNotes)
{
    // The program's font is known with its full path, while the file holds just "STANDARD.STZ".
    // The two count as equal, so only the name after the last backslash may be compared. No
    // responder is queued for this load, because no note is due.
    zeichensatznameeintragen([] { return QStringLiteral("C:\\Programme\\Quor\\STANDARD.STZ"); });
    ASSERT_TRUE(laden(kDaten + QStringLiteral("gate_v51.kzq"))); // the same name: no note

    QString text = QString::fromLatin1(lies(kDaten + QStringLiteral("gate_v51.kzq")));
    const QString anders = ordner + QStringLiteral("anders.kzq");
    // replace() changes `text` itself, so from here on it holds "1 ISO.STZ". The later replacement
    // for the old format searches for that and not for the original name.
    schreibe(anders, text.replace(QStringLiteral("1 STANDARD.STZ"), QStringLiteral("1 ISO.STZ")).toLatin1());
    std::vector<Gesehen> log;
    antworte(log, 1);
    ASSERT_TRUE(laden(anders));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, QStringLiteral("Dieser Datensatz wurde mit dem Zeichensatz\nISO.STZ\nzuletzt bearbeitet !"));

    // An old file appended: the note, and the document keeps its name (before,
    // the reader ended at the note and the document took the file's name).
    const QString alt = ordner + QStringLiteral("alt.kzq");
    schreibe(alt, text.replace(QStringLiteral("1 ISO.STZ"), QStringLiteral("1 .alt")).toLatin1());
    const QString vorher = dokumentname;
    log.clear();
    antworte(log, 1);
    QString name = alt;
    EXPECT_TRUE(kzqdateiladen(false, true, true, true, name));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, QStringLiteral("Altes Dateiformat!\nkeine Gefahr"));
    EXPECT_EQ(name, alt); // the caller's variable is not the document's name
    EXPECT_EQ(dokumentname, vorher);
}

TEST_F(Dokument, ForeignDataSetEndsAfterTheProbings)
{
    int fremdenden = 0, interpretiert = 0;
    Blockfunktionen b;
    // Stands for the object kinds whose blocks come after the probings. Such a file has none of
    // them, so this function is called in place of their readers.
    b.fremdende = [&] { ++fremdenden; };
    dokumentblockeintragen(Dokumentblock::Schichtpolygone, b);
    dokumentdienste.fremdinterpretieren = [&] { ++interpretiert; };

    // The dialog: the check box starts as sepdateninterpretieren; OK with
    // the box ticked interprets.
    sepdateninterpretieren = JA;
    bool angehakt = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        EXPECT_EQ(w.text(102).trimmed(), QStringLiteral("Alle SEP-Daten interpretieren"));
        // The state of the box has to be read before OK is clicked, since that click ends the
        // dialog.
        angehakt = w.isChecked(102);
        w.click(103); // OK
        return 0;
    });
    ASSERT_TRUE(laden(kDaten + QStringLiteral("fremd_sv51.kzq")));
    EXPECT_TRUE(angehakt);
    EXPECT_EQ(fremdenden, 1);
    EXPECT_EQ(interpretiert, 1);
    EXPECT_EQ(blatthoehe, 420.0);              // before the probings: read
    EXPECT_EQ(knickmarkerechtsabstand, 297.0); // after them: not read
    EXPECT_EQ(laengeneinheit, 0);

    // Unticked: no interpretation, and the switch remembers it.
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        // The box starts ticked again, because the first load left the switch at JA. One click
        // therefore unticks it; OK then stores NEIN, and the count of interpretations stays at 1.
        w.click(102);
        w.click(103);
        return 0;
    });
    ASSERT_TRUE(laden(kDaten + QStringLiteral("fremd_sv51.kzq")));
    EXPECT_EQ(interpretiert, 1);
    EXPECT_EQ(sepdateninterpretieren, NEIN);
}

// --- Writer ---------------------------------------------------------------------------

TEST_F(Dokument, SaveWritesMarksSavedAndEmptiesUndo)
{
    int geleert = 0;
    dokumentdienste.rueckgaengigleeren = [&] { ++geleert; };
    datengesichert = false;
    autosavezaehler = 12;
    eigenesdokument();
    dokumentname = ordner + QStringLiteral("neu.kzq");
    antwort::dateiwaehlen(dokumentname); // a new file: the save dialog is shown
    EXPECT_TRUE(kzqdateispeichern(0, false, false, false, false, dokumentname));
    EXPECT_EQ(T(lies(dokumentname)), T(dokumentbytes()));
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(geleert, 1);
    EXPECT_EQ(autosavezaehler, 0);

    // Saving again into the existing file asks nothing.
    EXPECT_TRUE(kzqdateispeichern(0, false, false, false, false, dokumentname));
}

TEST_F(Dokument, SaveAsCancelledWritesNothing)
{
    dokumentname = ordner + QStringLiteral("da.kzq");
    schreibe(dokumentname, "alt");
    antwort::dateiwaehlen(QString());
    QString name = dokumentname;
    // The third flag demands the save dialog even though the file exists. After the cancel, the
    // old three bytes have to be untouched.
    EXPECT_FALSE(kzqdateispeichern(0, false, true, false, false, name));
    EXPECT_EQ(T(lies(dokumentname)), T(QByteArray("alt")));
}

TEST_F(Dokument, QuietAndDialogFreeWritesLeaveTheSavedState)
{
    int geleert = 0;
    dokumentdienste.rueckgaengigleeren = [&] { ++geleert; };
    datengesichert = false;
    QString autosave = ordner + QStringLiteral("Autosave.kzq"); // does not exist: no dialog
    // Quiet and without dialogs, as an autosave writes: neither the saved state nor the undo
    // history changes.
    EXPECT_TRUE(kzqdateispeichern(0, true, false, false, true, autosave));
    EXPECT_TRUE(QFileInfo::exists(autosave));
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(geleert, 0);
    QString ohne = ordner + QStringLiteral("ohne.kzq");
    // Not quiet, but without dialogs: this empties the undo history, so the count goes from 0 to
    // 1, while the document still counts as unsaved.
    EXPECT_TRUE(kzqdateispeichern(0, false, false, false, true, ohne));
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(geleert, 1);
}

TEST_F(Dokument, FailedSaveSaysSoAndKeepsTheOldFile)
{
    // Before, the target was emptied first and a failed write left it
    // incomplete. Now the old file stays until the new one is complete.
    const QString ziel = ordner + QStringLiteral("alt.kzq");
    schreibe(ziel, "der alte Inhalt\r\n");
    // Without write permission the save cannot go through, which brings on the failure without
    // needing a full or broken disk.
    ASSERT_TRUE(QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
    std::vector<Gesehen> log;
    datengesichert = false;
    QString name = ziel;
    antwort::dateiwaehlen(ziel); // not writable: the save dialog is offered, the user keeps the name
    antworte(log, 1);
    EXPECT_FALSE(kzqdateispeichern(0, false, false, false, false, name));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(log[0].text.startsWith(QStringLiteral("Fehler beim Schreiben der Datei\n") + ziel))
        << log[0].text.toStdString();
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(T(lies(ziel)), T("der alte Inhalt\r\n"));

    // Without dialogs (autosave) the failure is only returned.
    const QString fehlt = ordner + QStringLiteral("fehlt/ziel.kzq");
    QString n2 = fehlt;
    // The folder does not exist, so the write must fail. No responder is queued: in quiet mode a
    // box would stop a timer-driven save.
    EXPECT_FALSE(kzqdateispeichern(0, true, false, false, true, n2));
    QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The listing has to show the one old file. A leftover of the failed write would appear here
    // as a second entry.
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), QStringList{QStringLiteral("alt.kzq")}); // no temporary left
}

TEST_F(Dokument, SnapshotChangesNothingLive)
{
    datengesichert = false;
    autosavezaehler = 5;
    int geleert = 0;
    dokumentdienste.rueckgaengigleeren = [&] { ++geleert; };
    const QString datei = ordner + QStringLiteral("undo1.kzq");
    // The function returns the error text, so an empty string means success. The last check of
    // this test tries the other case with a folder that does not exist.
    EXPECT_EQ(dokumentschnappschussschreiben(datei), QString());
    EXPECT_EQ(T(lies(datei)), T(dokumentbytes()));
    EXPECT_FALSE(datengesichert);
    EXPECT_EQ(autosavezaehler, 5);
    EXPECT_EQ(geleert, 0);
    EXPECT_FALSE(dokumentschnappschussschreiben(ordner + QStringLiteral("nix/undo.kzq")).isEmpty());
}

TEST_F(Dokument, ATimerTickInsideAMessageBoxWritesItsOwnCompleteFile)
{
    // Before, the reader, the writer and the autosave shared one open file:
    // a save started from inside a message box of a load closed the load's
    // file under it. Each now works on its own data.
    eigenesdokument();
    const QByteArray vorher = dokumentbytes();
    const QString autosave = ordner + QStringLiteral("Autosave.kzq");
    // Both start as true, so the false expected below has to come from the nested calls. It also
    // shows that the responder really ran.
    bool verschachteltgeladen = true, verschachteltgespeichert = true;
    std::vector<Gesehen> log;
    antworte(log, 1, [&] {
        // Inside the box: the autosave tick, and attempts to load and save.
        EXPECT_EQ(dokumentschnappschussschreiben(autosave), QString());
        // While the outer load still shows its box, a further load or save is refused with false.
        // The snapshot above is allowed, since it works on data of its own.
        QString n = kDaten + QStringLiteral("gate_v51.kzq");
        verschachteltgeladen = kzqdateiladen(true, false, true, false, n);
        QString s = ordner + QStringLiteral("s.kzq");
        verschachteltgespeichert = kzqdateispeichern(0, true, false, false, true, s);
    });
    QString name = kDaten + QStringLiteral("malformed/buchstaben_statt_zahl.kzq");
    EXPECT_FALSE(kzqdateiladen(false, true, true, false, name));
    EXPECT_FALSE(verschachteltgeladen);
    EXPECT_FALSE(verschachteltgespeichert);
    // The mark for a running file operation has to be cleared after a failed load as well;
    // otherwise later loads and saves would be refused.
    EXPECT_FALSE(dokumentdateiaktiv());
    // The snapshot was written while the error box was open. That it equals the previous document
    // shows that the old values were already back in place before the box appeared.
    EXPECT_EQ(T(lies(autosave)), T(vorher)); // the complete previous document
    EXPECT_EQ(T(dokumentbytes()), T(vorher));
}

// --- Registry -----------------------------------------------------------------------------

TEST_F(Dokument, ObjectKindsWriteAndReadTheirBlocksInFileOrderFromTheirVersion)
{
    std::vector<QString> geschrieben, gelesen, gefehlt;
    auto eintragen = [&](Dokumentblock block, const QString& name) {
        Blockfunktionen b;
        // The vectors are shared by reference, but `name` is copied, because the parameter is gone
        // when the writer or reader runs.
        b.schreiben = [&geschrieben, name](Schreibkontext& s) {
            geschrieben.push_back(name);
            s.datei.zeile(name);
        };
        b.lesen = [&gelesen, name](Lesekontext& l) {
            // Each block checks that it gets its own line. If a block read too much or too little,
            // the next one would report it and the read would end with an error.
            if (l.datei.zeile() != name)
                l.datei.fehlermelden(QStringLiteral("nicht im Tritt"));
            gelesen.push_back(name);
        };
        b.fehlt = [&gefehlt, name](Lesekontext&) { gefehlt.push_back(name); };
        dokumentblockeintragen(block, b);
    };
    // Registered in another order than the file has them. The order expected below therefore comes
    // from the writer and not from the registration.
    eintragen(Dokumentblock::Penetro, QStringLiteral("penetro"));
    eintragen(Dokumentblock::Mincad, QStringLiteral("mincad"));
    eintragen(Dokumentblock::Kopfcad, QStringLiteral("kopfcad"));
    eintragen(Dokumentblock::Stifte, QStringLiteral("stifte"));
    const QByteArray daten = dokumentbytes();
    EXPECT_EQ(geschrieben, (std::vector<QString>{"kopfcad", "mincad", "penetro", "stifte"}));
    // The title block follows its flag line.
    EXPECT_TRUE(daten.contains("\r\n1\r\nkopfcad\r\n"));

    ASSERT_EQ(dokumentauslesen(daten, QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
    // This comparison has to stand before the next dokumentbytes(), which runs the writers again
    // and lengthens `geschrieben`.
    EXPECT_EQ(gelesen, geschrieben);
    EXPECT_TRUE(gefehlt.empty());
    EXPECT_EQ(T(dokumentbytes()), T(daten));

    // A version-50 file has no penetrologger block.
    gelesen.clear();
    // A version-50 file is made from the version-51 bytes: the block goes and the first line is
    // changed. The reader then has to skip the block because of the version and call `fehlt` for
    // it, so that the object kind can set its defaults.
    QByteArray v50 = daten;
    v50.replace("penetro\r\n", "");
    v50.replace("QUOR-Dtszv 51", "QUOR-Dtszv 50");
    ASSERT_EQ(dokumentauslesen(v50, QStringLiteral("x"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(gelesen, (std::vector<QString>{"kopfcad", "mincad", "stifte"}));
    EXPECT_EQ(gefehlt, std::vector<QString>{"penetro"});
}

TEST_F(Dokument, SurplusGaugesAreReportedAndTheFileStaysInStep)
{
    int anzahl = 0;
    std::vector<int> gelesen;
    Satztabelle t;
    t.anzahl = [&] { return anzahl; };
    t.setzeanzahl = [&](int n) { anzahl = n; };
    t.grenze = [] { return 2; };
    t.schreiben = [](Schreibkontext& s, int nr) { s.datei.ganzzahl(nr); };
    // A surplus record has to be read too, because its lines are still in the file. Skipping the
    // call would leave the reader standing in the middle of the gauges.
    t.lesen = [&](Lesekontext& l, int nr) {
        l.datei.ganzzahl();
        gelesen.push_back(nr);
        return true;
    };
    satztabelleeintragen(Satzart::Pegel, t);
    anzahl = 2;
    const QByteArray zwei = dokumentbytes();
    // Appended to two gauges: both of the file's go into the last object.
    anzahl = 1;
    // One gauge is present, two come from the file, and the limit is 2. The first goes to number
    // 2; the second would be number 3 and goes to number 2 as well, so it overwrites the first.
    // The message is returned in the result and not shown, hence no responder.
    const Leseergebnis e = dokumentauslesen(zwei, QStringLiteral("x"), true);
    EXPECT_EQ(e.ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(e.meldungen.size(), 1u);
    EXPECT_EQ(e.meldungen[0].text, QStringLiteral("Mehrfachpegel können nicht vollständig geladen werden !|"));
    EXPECT_EQ(anzahl, 2);
    EXPECT_EQ(gelesen, (std::vector<int>{2, 2}));
    EXPECT_EQ(blatthoehe, 297.0); // and what follows was read in step
}

TEST_F(Dokument, ResetEmptiesTheTablesAndCallsTheKinds)
{
    std::vector<QString> ablauf;
    for (const auto& eintrag : {std::pair{Satzart::Profile, "profile"}, std::pair{Satzart::Pegel, "pegel"}}) {
        const Satzart art = eintrag.first;
        const char* const name = eintrag.second;
        Satztabelle t;
        // `ablauf` is shared, while `name` is copied as a pointer, because the loop variable ends
        // with each pass. The text it points to is a literal and stays valid. The new count is
        // added to the name, so emptying shows as "profile0".
        t.setzeanzahl = [&ablauf, name](int n) { ablauf.push_back(QString::fromLatin1(name) + QString::number(n)); };
        t.zuruecksetzen = [&ablauf, name] { ablauf.push_back(QString::fromLatin1(name)); };
        satztabelleeintragen(art, t);
    }
    Blockfunktionen latte;
    latte.zuruecksetzen = [&] { ablauf.push_back(QStringLiteral("latte1")); };
    dokumentblockeintragen(Dokumentblock::Messlatte1, latte);
    // For each table the sequence is first its own reset, then the count 0. Turned round, the
    // reset would find a count of 0 and could not tell which records it has to clear.
    dokumentzuruecksetzen();
    // Each kind is emptied while its count still names the records in use.
    EXPECT_EQ(ablauf, (std::vector<QString>{"latte1", "profile", "profile0", "pegel", "pegel0"}));
}

TEST_F(Dokument, MaximalwerteBoxStatesTheLimits)
{
    Satztabelle pegel;
    // The limit shown for the gauges comes from the registered table, so the 20 given here has to
    // turn up in the text of entry 6.
    pegel.grenze = [] { return 20; };
    satztabelleeintragen(Satzart::Pegel, pegel);
    const auto zeilen = maximalwertezeilen();
    ASSERT_EQ(zeilen.size(), 9u);
    EXPECT_EQ(zeilen[0], (std::pair<int, QString>{0, QStringLiteral("Folgende Maximalgrößen sind vorgegeben:")}));
    EXPECT_EQ(zeilen[3].second, QStringLiteral("Texte \"links\" und Konsistenzen / Profil  = 100"));
    EXPECT_EQ(zeilen[5].second, QStringLiteral("Schlagzahlwerte pro RS  = 500"));
    EXPECT_EQ(zeilen[6], (std::pair<int, QString>{144, QStringLiteral("Anzahl Mehrfachpegel = 20")}));
    EXPECT_EQ(zeilen[8], (std::pair<int, QString>{200, QStringLiteral("Anzahl Schichtpolygone = 150")}));

    QStringList gezeigt;
    QString titel;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        titel = r.title;
        // The nine lines of text sit in the controls 101 to 109 and the button is 110, which makes
        // ten entries. They are read before the click that closes the dialog.
        for (int id = 101; id <= 110; ++id)
            gezeigt << w.text(id);
        w.click(110);
        return 0;
    });
    maximalwerteanzeigen();
    EXPECT_EQ(titel, QStringLiteral("Maximalwerte"));
    ASSERT_EQ(gezeigt.size(), 10);
    EXPECT_EQ(gezeigt[1], QStringLiteral("Anzahl Bohrprofile = 100"));
    EXPECT_EQ(gezeigt[9].trimmed(), QStringLiteral("&OK"));
}

} // namespace

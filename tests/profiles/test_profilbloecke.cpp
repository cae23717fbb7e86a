// The profile, side-text and probing blocks of the document file: byte-exact
// round trips, the fields of older dataset versions, surplus entries read
// and dropped, and malformed blocks.
#include "base/blatt.h"
#include "profil_testhilfe.h"
#include "profiles/profilbloecke.h"
#include "tests/support/wertersetzen.h"

#include <QFile>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace
{

// Opens in binary mode, without QIODevice::Text, so the CR LF pairs of the stored file reach the
// reader unchanged. A file that cannot be opened is reported by EXPECT_TRUE, since a function with
// a return value cannot use ASSERT, and the test goes on with what readAll returns.
QByteArray fixture(const char* name)
{
    QFile f(QStringLiteral(QUOR_TEST_DATA_DIR "/profiles/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

/// Lines of written bytes, without their CR LF.
QList<QByteArray> zeilenvon(const QByteArray& bytes)
{
    // Needs input whose last line ends in CR LF. Splitting "a\r\nb\r\n" at the line feed gives
    // "a\r", "b\r" and an empty tail. The tail is removed and one carriage return is cut from the
    // others, leaving "a" and "b". Without the final line end, removeLast would drop a real line.
    QList<QByteArray> z = bytes.split('\n');
    z.removeLast();
    for (QByteArray& s : z)
        s.chop(1);
    return z;
}

// The inverse of zeilenvon, so a test can split a written block, change single lines by index and
// hand the result back to a reader.
QByteArray zeilenzusammen(const QList<QByteArray>& z)
{
    QByteArray b;
    for (const QByteArray& s : z)
        b += s + "\r\n";
    return b;
}

// Writes the two blocks in the order in which the tests read them back: profileinlesen first, then
// profiltexteinlesen on the same source. The output also depends on globals such as
// koordinatensystem and the gelaendelinie values, so two calls for the same record match only
// while those are unchanged.
QByteArray profilbytes(rks& p)
{
    Speicherziel z;
    profilschreiben(z, p);
    profiltexteschreiben(z, p);
    return z.daten();
}

QByteArray sondierungbytes(lrs& q)
{
    Speicherziel z;
    lrsschreiben(z, q);
    return z.daten();
}

// Reading and writing a profile touches global document values, so a test must start from known
// ones. Both reset functions run before each test, and koordinatensystem is set separately to 8,
// the value the tests rely on where a file leaves it alone.
class Profilbloecke : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        profilvorgabenstartwerte();
        profildokumentwertezuruecksetzen();
        koordinatensystem = 8;
    }
    // Resets the globals after the test as well, so values a test has set or read do not leak into
    // other tests of the same process.
    void TearDown() override { SetUp(); }
};

} // namespace

TEST_F(Profilbloecke, ProfileRoundTripIsByteExact)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 17);
    // These four globals belong to the document rather than to the record, yet they travel in the
    // profile block. They get values that differ from the ones restored below.
    gelaendeliniedarstellen = 5;
    gelaendelinielinks = 2.5;
    gelaendelinierechts = 1.75;
    koordinatensystem = 3;
    const QByteArray bytes = profilbytes(*a);

    // Puts the globals back before reading. Otherwise the checks at the end would pass on the
    // values set above, even if the reader ignored those fields.
    profildokumentwertezuruecksetzen();
    koordinatensystem = 8;
    std::unique_ptr<rks> b = neuesrks(2);
    // The extra line is a sentinel: if the next line read after both blocks is ENDE, the readers
    // took exactly the lines the writers produced, neither one too few nor one too many.
    Speicherquelle q(bytes + "ENDE\r\n");
    ASSERT_TRUE(profileinlesen(q, *b, 51));
    ASSERT_TRUE(profiltexteinlesen(q, *b, 51));
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(q.zeile(), QStringLiteral("ENDE"));
    EXPECT_TRUE(q.meldungen().empty());

    // Writing the second record again compares every stored field at once, including the globals.
    // The single checks below show which value is wrong when it fails, and that values reached the
    // right member.
    EXPECT_EQ(profilbytes(*b), bytes);
    EXPECT_EQ(b->bez, QStringLiteral("BK 1 Süd"));
    EXPECT_EQ(b->schct, 17);
    EXPECT_EQ(b->lage(17).ftxt, a->lage(17).ftxt);
    EXPECT_EQ(b->lage(17).homoklassennr, a->lage(17).homoklassennr);
    EXPECT_EQ(b->sepdat->getsep(17), a->sepdat->getsep(17));
    EXPECT_EQ(b->sepdat->holemitsep(16), a->sepdat->holemitsep(16));
    EXPECT_TRUE(b->sepdat->gleicherinhalt(*a->sepdat));
    EXPECT_EQ(b->txtli2[3].txtli, QStringLiteral("KP 3 Kernprobe ÄÖÜ"));
    EXPECT_EQ(b->txtlifarbe2, (rcolor_ext{200, 220, 255}));
    EXPECT_EQ((*b->ausbau)[2].ftxt, QStringLiteral("Filterrohr DN 50"));
    EXPECT_EQ(b->artabshoeherks, 2);
    EXPECT_EQ(b->myhoehe, 101.4f);
    EXPECT_EQ(b->gwpruhe, 2.1f);
    EXPECT_EQ(b->bimrechtswert, 32601227.1234);
    EXPECT_EQ(gelaendeliniedarstellen, 5);
    EXPECT_EQ(gelaendelinierechts, 1.75);
    EXPECT_EQ(koordinatensystem, 3);
}

TEST_F(Profilbloecke, WrittenLinesHaveTheFileForms)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 2);
    a->txtabstd1 = 0.5;
    const QList<QByteArray> z = zeilenvon(profilbytes(*a));
    const int kopf = 124;
    EXPECT_EQ(z[0], "5");
    EXPECT_EQ(z[1], "2 #2.5#1.5#");
    EXPECT_EQ(z[4], "5824");
    // Here the umlaut is the single byte E4, while the profile name further down stores its umlaut
    // as 81. The block mixes two encodings, so a reader cannot decode it with one codec for the
    // whole.
    EXPECT_EQ(z[4 + 24], "SEP V. 2 zus\xe4tzlich {[]}\\");
    EXPECT_EQ(z[4 + kopf], " 5.00000000000000E-0001  1  5 2");
    // The literal is split after \x81 because a hex escape takes as many hex digits as follow; the
    // "d" would otherwise become part of the escape.
    EXPECT_EQ(z[5 + kopf], "BK 1 S\x81"
                           "d")
        << "the name is stored in the OEM code page";
    // The three numbers are hoehenaufokverf, mehrzeilig and maxanschlaege. The next line packs two
    // switches into one number: 56 stands for 5 and 6.
    EXPECT_EQ(z[6 + kopf], "5  103 44");
    EXPECT_EQ(z[7 + kopf], "56");
    // Searched by content because its position depends on how many side texts and intervals come
    // before it. The index is that of the layer count line; the interval lines stand directly
    // above it and the first layer starts directly below.
    const int konsistenzen = int(z.indexOf("2  :QUOR-Datum 05.12.2000 Anzahl Schichten"));
    ASSERT_GT(konsistenzen, 0);
    EXPECT_EQ(z[konsistenzen - 2], "0.300      1.200   3");
    EXPECT_EQ(z[konsistenzen + 1], "0.8000 # 5 # ");
    EXPECT_EQ(z[konsistenzen + 7], "   20");
    // The depth is a float widened to double before printing, so 0.2f appears as 0.200000002980232
    // and not as 0.2. After it come the count 15 and fifteen zone numbers, separated by tabs with
    // one at the end.
    EXPECT_EQ(z[konsistenzen + 11],
              " 2.00000002980232E-0001\t15\t1\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t7\t");
    const int raute =
        int(z.indexOf("5 # 5 # 5 # 32601227.1234 # 5796713.5000 #  4.42870000000000E+0004 # 8 # "));
    EXPECT_GT(raute, konsistenzen);
}

TEST_F(Profilbloecke, ProbingRoundTripIsByteExact)
{
    lrs a;
    setzelrsgrundwerte(a);
    profiltest::fuellen(a, 2, 123);
    const QByteArray bytes = sondierungbytes(a);
    const QList<QByteArray> z = zeilenvon(bytes);
    EXPECT_EQ(z[0], "2 #  1.50000000000000E+0000");
    EXPECT_EQ(z[5], "230 230 200");
    EXPECT_EQ(z[6], "3");
    EXPECT_EQ(z[8], "5 # 6 # 255 # 0 # 0 # ");

    // This record gets no setzelrsgrundwerte, unlike the one written, so the byte comparison below
    // also covers fields the reader would have to fill in itself.
    lrs b;
    Speicherquelle q(bytes + "ENDE\r\n");
    lrseinlesen(q, b, 51);
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(q.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(sondierungbytes(b), bytes);
    EXPECT_EQ(b.bezz, QStringLiteral("DPH 2 Nord"));
    EXPECT_EQ(b.sztab[123], a.sztab[123]);
    // With 123 counts stored, slot 124 must hold -1, the mark for a slot without a blow count.
    EXPECT_EQ(b.sztab[124], -1);
    EXPECT_TRUE(grenzpolygonegleich(a.grenz, b.grenz));
    EXPECT_EQ(b.lrstxte[8], QStringLiteral("Text 8"));
    EXPECT_EQ(b.pos_hoehe_mm_ueber_ok, 15.5);
}

TEST_F(Profilbloecke, VersionZeroProfile)
{
    // The version number passed to the reader decides which fields it expects. Version 0 lacks
    // later ones, so the sentinel check proves that no newer field was looked for, and some checks
    // below cover defaults rather than stored values.
    std::unique_ptr<rks> p = neuesrks(1);
    Speicherquelle q(fixture("profil_v0.txt"));
    ASSERT_TRUE(profileinlesen(q, *p, 0));
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(q.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(p->bez, QStringLiteral("Bohrung Alt"));
    EXPECT_EQ(p->myhoehe, 12.5f);
    EXPECT_EQ(p->xpos, 4.5f);
    EXPECT_EQ(p->gwpnb, 1.8f);
    EXPECT_EQ(p->txtct1, 2);
    EXPECT_EQ(p->txtli1[1].tiefe, 0.5f);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("Probe 1"));
    EXPECT_EQ(p->txtli1[2].txtli, QStringLiteral("Wasser"));
    EXPECT_EQ(p->txtli1[2].mittiefe, NEIN);
    EXPECT_EQ(p->konct, 1);
    EXPECT_EQ(p->kon[1].bis, 1.5f);
    EXPECT_EQ(p->kon[1].konart, 4);
    ASSERT_EQ(p->schct, 2);
    EXPECT_EQ(p->lage(2).dtxt11, QStringLiteral("mittelkörnig"));
    EXPECT_EQ(p->lage(2).bodart[2], 40);
    EXPECT_EQ(p->lage(2).tiefe, 2.5f);
    EXPECT_EQ(p->artabshoeherks, 0) << "the value after the last layer wins";
    EXPECT_EQ(p->sepdat->holemitsep(1), mitsepstandard);
    EXPECT_EQ(p->sepdat->tk, QStringLiteral("5824"));
    EXPECT_EQ(p->maxanschlaege, 56);
    EXPECT_EQ(p->gwgesp_str, QStringLiteral("-1.00"));
}

TEST_F(Profilbloecke, VersionFiveWell)
{
    // A version 5 file that describes a well. The checks mix values from the file with values the
    // reader derives from the version, such as the line mode.
    std::unique_ptr<rks> p = neuesrks(1);
    Speicherquelle q(fixture("profil_v5.txt"));
    ASSERT_TRUE(profileinlesen(q, *p, 5));
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(q.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(p->bohrung_brunnen, 1);
    EXPECT_EQ(p->mehrzeilig, 101) << "wells of files before version 21 are written on one line";
    EXPECT_EQ(p->textunter, QStringLiteral("Ausbau nach Plan"));
    EXPECT_EQ(p->verfuellhoehe, 100.5f);
    EXPECT_EQ(p->profilnachrechts, NEIN);
    EXPECT_EQ(p->myguid, QStringLiteral("{GUID-1}"));
    EXPECT_EQ(p->gwpruhe, 2.95f);
    EXPECT_EQ(p->gwpang, 3.4f);
    EXPECT_EQ(p->txtli1[1].artderprobe, 2);
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("Kernprobe 1"));
    EXPECT_EQ(p->lage(1).sdm, 0.8f);
    EXPECT_EQ(p->lage(1).myzweihauptbodenartenvonhand, NEIN);
    EXPECT_TRUE(p->lage(1).dtxt11.isEmpty());
    EXPECT_EQ(p->lage(1).dtxt2l, QStringLiteral("sandig, wasserführend"));
    EXPECT_EQ(p->artabshoeherks, 1) << "values other than 0 and 2 become 1";
    EXPECT_EQ(gelaendeliniedarstellen, 5);
    EXPECT_EQ(gelaendelinierechts, 4.0);
    // A "#" line with its first field only leaves the other fields at the
    // values set just before it.
    EXPECT_EQ(p->verfuelldarstellen, 5);
    EXPECT_EQ(p->DVGW_Richtlinie, NEIN);
    EXPECT_EQ(p->bimhochwert, 5796713.0);
    // Still the value from SetUp.
    EXPECT_EQ(koordinatensystem, 8);
    EXPECT_EQ(p->anzverfuell, 1);
    EXPECT_EQ((*p->verfuell)[1].vdm, 1.5f);
    // One entry is counted, yet the last of the 30 slots has the same vdm as the first, so the
    // reader spreads this value beyond the count.
    EXPECT_EQ((*p->verfuell)[30].vdm, 1.5f);
    EXPECT_EQ((*p->verfuell)[1].dtxt1, QStringLiteral("Quellton"));
    EXPECT_EQ((*p->verfuell)[1].bodart[1], 815);
    EXPECT_EQ(p->anzausbau, 1);
    EXPECT_EQ((*p->ausbau)[1].tiefe, 4.0f);
    // The slots behind the single counted entry hold 0.3 up to slot 30, while entry 1 has its own
    // depth of 4.0.
    EXPECT_EQ((*p->ausbau)[2].tiefe, 0.3f);
    EXPECT_EQ((*p->ausbau)[30].tiefe, 0.3f);
}

TEST_F(Profilbloecke, LineModeAndTextSwitchesOfOldForms)
{
    std::unique_ptr<rks> a = neuesrks(1);
    const QList<QByteArray> z = zeilenvon(profilbytes(*a));
    // Index 130, the line with hoehenaufokverf, mehrzeilig and maxanschlaege; the line with the
    // two text switches follows it.
    const int zeile8 = 4 + 124 + 2;
    struct Fall {
        QByteArray zeile8, zeile9;
        int aufok, mehrzeilig, anschlaege, kurz, boden;
    };
    // A lone "5" leaves mehrzeilig at 102 and maxanschlaege at 56. As second number, the old
    // switch 5 becomes 101 and 6 becomes 102, while 104 is taken as it stands. In the second line
    // "65" splits into 6 and 5, and a single "5" sets the first switch and leaves the second at 6.
    for (const Fall& f :
         {Fall{"5", "56", 5, 102, 56, 5, 6}, Fall{"6  5", "5", 6, 101, 56, 5, 6},
          Fall{" 5  6   40 ", "65", 5, 102, 40, 6, 5}, Fall{"6 104 60", "66", 6, 104, 60, 6, 6}}) {
        QList<QByteArray> g = z;
        g[zeile8] = f.zeile8;
        g[zeile8 + 1] = f.zeile9;
        std::unique_ptr<rks> p = neuesrks(2);
        Speicherquelle q(zeilenzusammen(g));
        ASSERT_TRUE(profileinlesen(q, *p, 51));
        ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
        EXPECT_EQ(p->hoehenaufokverf, f.aufok) << f.zeile8.constData();
        EXPECT_EQ(p->mehrzeilig, f.mehrzeilig) << f.zeile8.constData();
        EXPECT_EQ(p->maxanschlaege, f.anschlaege) << f.zeile8.constData();
        EXPECT_EQ(p->kurztextnehmen, f.kurz) << f.zeile9.constData();
        EXPECT_EQ(p->bodengruppenehmen, f.boden) << f.zeile9.constData();
    }
}

// Line 9 holds two switches (5/6); any other number refuses the block, so
// that no later save multiplies a stored integer.
TEST_F(Profilbloecke, TextSwitchesOutsideTheirSetAreRefused)
{
    std::unique_ptr<rks> a = neuesrks(1);
    const QList<QByteArray> z = zeilenvon(profilbytes(*a));
    const int zeile9 = 4 + 124 + 3;
    // Covers single digits outside the set, pairs with one valid digit ("57" fails on its second,
    // "75" on its first), pairs with none, and both ends of the int range.
    for (const char* wert : {"0", "-1", "7", "57", "75", "99", "2147483647", "-2147483648"}) {
        QList<QByteArray> g = z;
        g[zeile9] = wert;
        std::unique_ptr<rks> p = neuesrks(2);
        Speicherquelle q(zeilenzusammen(g));
        // The return value is not checked here; the state of the source decides, and its message
        // has to quote the refused number.
        profileinlesen(q, *p, 51);
        EXPECT_FALSE(q.ok()) << wert;
        EXPECT_TRUE(q.fehler().contains(QLatin1String(wert))) << q.fehler().toStdString();
    }
}

TEST_F(Profilbloecke, VersionOneBlowCountStream)
{
    // In this version the blow counts come as a plain stream without a number in front. Twelve are
    // stored, so slots 13 and 14 must read -1.
    lrs q;
    Speicherquelle f(fixture("lrs_v1.txt"));
    lrseinlesen(f, q, 1);
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_EQ(f.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(q.bezz, QStringLiteral("Sonde 1"));
    EXPECT_EQ(q.myhoehe, 10.0f);
    // Compared with a tolerance because the width is calculated: pen number 3 gives (3 + 1) * 0.1,
    // which need not equal the literal 0.4f bit for bit.
    EXPECT_FLOAT_EQ(q.lrsstrichbreit, 0.4f) << "a pen number n becomes (n + 1) * 0.1 mm";
    EXPECT_EQ(q.szmax, 30);
    EXPECT_EQ(q.szt, 1.2f);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(q.sztab[i], i);
    EXPECT_EQ(q.sztab[13], -1);
    EXPECT_EQ(q.sztab[14], -1);
    EXPECT_EQ(q.schlagdelta, 10);
    EXPECT_EQ(q.txtschlagzahlen, QStringLiteral("Schlagzahlen je 10 cm"));
    EXPECT_EQ(q.grenz[1].darstellen, NEIN);
}

TEST_F(Profilbloecke, VersionThirtyOneProbing)
{
    lrs q;
    // A leftover from earlier use. The reader has to replace it with the default table text
    // although a version 31 file holds none.
    q.tabuebe21 = QStringLiteral("alt");
    Speicherquelle f(fixture("lrs_v31.txt"));
    lrseinlesen(f, q, 31);
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_EQ(f.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(q.grenz[1].anzahll, 1);
    EXPECT_EQ(q.grenz[1].polystift, (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(q.grenz[1].text2, QStringLiteral("dicht"));
    EXPECT_EQ(q.grenz[1].bis[1], 2.0f);
    EXPECT_EQ(q.grenz[1].szbis[1], 12);
    EXPECT_EQ(q.bezz, QStringLiteral("DPL 7"));
    EXPECT_EQ(q.txtschlagzahlen, QStringLiteral("Schlagzahlen je 10 cm"));
    EXPECT_EQ(q.tabuebe21, QStringLiteral("N")) << "files before version 36 keep the default table";
    EXPECT_EQ(q.tabcol, (rcolor_ext{222, 222, 222}));
    EXPECT_EQ(q.hoeheversatz, 0.25f);
    EXPECT_EQ(q.lrsstrichbreit, 3.0f);
    EXPECT_EQ(q.gwfuerlegende, 999.0f);
    EXPECT_EQ(q.schlagdelta, 5);
    EXPECT_EQ(q.tiefelireoh, 1);
    EXPECT_EQ(q.lrsnachlinks, 5);
    EXPECT_EQ(q.anzzeilentabelle, 3) << "the least row count the editor takes";
    EXPECT_EQ(q.rmagtab, 20.0f);
    EXPECT_EQ(q.mittabelle, NEIN);
    EXPECT_EQ(q.tiefedelta, 0.5f);
    EXPECT_EQ(q.schraflrs, NEIN);
    EXPECT_EQ(q.lrsmitbez, JA);
    EXPECT_EQ(q.sztab[4], -1);
    // The stored count sits in slot 5 between slots marked -1, so slots without a count need not
    // all lie at the end.
    EXPECT_EQ(q.sztab[5], 7);
    EXPECT_EQ(q.sztab[6], -1);
}

TEST_F(Profilbloecke, SurplusEntriesAreReadAndDropped)
{
    // A damaged file with more layers, side texts, intervals, backfill
    // entries or blow counts than a record holds: the surplus is read and
    // dropped with the message, and the lines after the block still read.
    std::unique_ptr<rks> a = neuesrks(1);
    // Fills the record to its limits of 250 layers and 100 side texts per column; the intervals
    // and backfill entries are brought to their limits of 100 and 30 just below.
    profiltest::fuellen(*a, 1, 250, 100);
    a->konct = 100;
    for (int i = 1; i <= 100; ++i)
        a->kon[i] = {float(i), float(i) + 0.5f, i % 20};
    a->anzverfuell = 30;
    // This value is written behind the layers. It is changed to 3.0 before the read, so getting
    // 7.5 back shows that the lines after the surplus layers were still assigned correctly.
    gelaendelinielinks = 7.5;
    QList<QByteArray> z = zeilenvon(profilbytes(*a));

    // Inserts `mal` copies of the `zeilen` lines at `ab` directly behind them. The inner loop runs
    // backwards because each insert goes to the same index: for lines A and B, inserting B and
    // then A leaves A before B.
    auto verdoppeln = [&z](qsizetype ab, int zeilen, int mal) {
        const QList<QByteArray> stueck = z.mid(ab, zeilen);
        for (int i = 0; i < mal; ++i)
            for (int k = zeilen - 1; k >= 0; --k)
                z.insert(ab + zeilen, stueck[k]);
    };
    const int kopf = 4 + 124;
    // Side texts of column 1: count line, then two lines per entry.
    const int texte = int(z.indexOf("100", kopf + 10));
    ASSERT_GT(texte, 0);
    z[texte] = "102";
    verdoppeln(texte + 1, 2, 2);
    // Skips the count line and the 102 entries of two lines each that are now in the list, not the
    // original 100.
    const int konsistenzen = texte + 1 + 2 * 102;
    ASSERT_EQ(z[konsistenzen], "100");
    z[konsistenzen] = "101";
    verdoppeln(konsistenzen + 1, 1, 1);
    const int schichten = konsistenzen + 1 + 101;
    ASSERT_EQ(z[schichten], "250  :QUOR-Datum 05.12.2000 Anzahl Schichten");
    z[schichten] = "253  :QUOR-Datum 05.12.2000 Anzahl Schichten";
    const int schichtzeilen = 14;
    // Steps over 249 layers of 14 lines to the last one and adds three copies, which matches the
    // count of 253. Since the copies stand behind layer 250, that layer keeps its own content and
    // can be compared with the original below.
    verdoppeln(schichten + 1 + 249 * schichtzeilen, schichtzeilen, 3);
    const int gelaende = schichten + 1 + 253 * schichtzeilen;
    ASSERT_EQ(z[gelaende], "6");
    const int verfuell = gelaende + 5;
    ASSERT_EQ(z[verfuell], "30");
    z[verfuell] = "31";
    verdoppeln(verfuell + 1, 10, 1);

    std::unique_ptr<rks> b = neuesrks(2);
    gelaendelinielinks = 3.0;
    Speicherquelle q(zeilenzusammen(z) + "ENDE\r\n");
    ASSERT_TRUE(profileinlesen(q, *b, 51));
    ASSERT_TRUE(profiltexteinlesen(q, *b, 51));
    ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
    EXPECT_EQ(q.zeile(), QStringLiteral("ENDE"));
    EXPECT_TRUE(q.gekuerzt());
    // One message per kind of entry, however many were dropped: three surplus layers still give a
    // single one. They come in file order and already carry the profile name, which stands ahead
    // of these lists in the block.
    const std::vector<Blockmeldung> erwartet = {
        {"Fehler", "Zu viele Texte \"links\" 1 | in BK 1 Süd|", "  OK  |"},
        {"Fehler", "Zu viele Konsistenzen | in BK 1 Süd|", "  OK  |"},
        {"Fehler", "Zu viele Schichten | in BK 1 Süd|", "  OK  |"},
        {"Fehler", "Zu viele Verfüllungen | in BK 1 Süd|", "  OK  |"},
    };
    EXPECT_EQ(q.meldungen(), erwartet);
    EXPECT_EQ(b->txtct1, 100);
    EXPECT_EQ(b->konct, 100);
    EXPECT_EQ(b->schct, 250);
    EXPECT_EQ(b->anzverfuell, 30);
    EXPECT_EQ(b->lage(250).ftxt, a->lage(250).ftxt);
    EXPECT_EQ(gelaendelinielinks, 7.5);
    EXPECT_EQ(b->anzausbau, 2);
    EXPECT_EQ(b->txtct2, 100);
    EXPECT_EQ(b->txtli2[100].txtli, a->txtli2[100].txtli);

    // Blow counts beyond 501, counted and as an old stream.
    lrs s;
    setzelrsgrundwerte(s);
    profiltest::fuellen(s, 1, 501);
    QList<QByteArray> c = zeilenvon(sondierungbytes(s));
    const int zaehler = int(c.indexOf("501"));
    ASSERT_GT(zaehler, 0);
    c[zaehler] = "503";
    // Both inserts go to the same place, so 16 ends up before 17 and both stand ahead of the
    // original counts. With 503 announced, the last two numbers are the ones dropped.
    c.insert(zaehler + 1, "17");
    c.insert(zaehler + 1, "16");
    lrs t;
    Speicherquelle f(zeilenzusammen(c) + "ENDE\r\n");
    lrseinlesen(f, t, 51);
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_EQ(f.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(t.lrstxte[8], QStringLiteral("Text 8"));
    ASSERT_EQ(f.meldungen().size(), 1u);
    EXPECT_EQ(f.meldungen()[0].text, QStringLiteral("Zu viele Schlagzahlen | in DPH 1 Nord|"));

    // The old form gives no count and ends with -1. The 51 rows of ten numbers make 510, nine more
    // than fit. Number 501 is the first of row 51, hence the 1 expected in the last slot.
    QByteArray strom = "Alt\r\n1.00\r\n1\r\n0.0\r\n40\r\n4.0\r\n51.0\r\n";
    for (int i = 0; i < 51; ++i)
        strom += "1 2 3 4 5 6 7 8 9 10\r\n";
    strom += "-1\r\nENDE\r\n";
    lrs u;
    Speicherquelle g(strom);
    lrseinlesen(g, u, 0);
    ASSERT_TRUE(g.ok()) << g.fehler().toStdString();
    EXPECT_EQ(g.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(u.sztab[501], 1);
    ASSERT_EQ(g.meldungen().size(), 1u);
    // Unlike the message for the counted form, this one names no probing.
    EXPECT_EQ(g.meldungen()[0].text, QStringLiteral("Zu viele Schlagzahlen |"));
}

TEST_F(Profilbloecke, MalformedBlocksStopTheRead)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 3);
    const QList<QByteArray> z = zeilenvon(profilbytes(*a));
    const int schichten = int(z.indexOf("3  :QUOR-Datum 05.12.2000 Anzahl Schichten"));
    struct Fall {
        const char* was;
        int zeile;
        QByteArray neu;
    };
    // Each case spoils one line of an otherwise valid block. "   1x" starts with a digit, so a
    // reader that accepted a valid beginning would miss it. The width is addressed from the end,
    // since it lies in the text block behind the lists.
    for (const Fall& f : {Fall{"letters for the layer count", schichten, "drei"},
                          Fall{"negative layer count", schichten, "-2"},
                          Fall{"letters for a soil code", schichten + 7, "   1x"},
                          Fall{"letters for the width", int(z.size()) - 12, "breit"},
                          Fall{"NaN for a real", schichten + 11, "nan\t15\t"},
                          Fall{"negative side-text count", 4 + 124 + 23, "-1"}}) {
        QList<QByteArray> g = z;
        g[f.zeile] = f.neu;
        std::unique_ptr<rks> p = neuesrks(2);
        Speicherquelle q(zeilenzusammen(g));
        profileinlesen(q, *p, 51);
        // Runs even if the first reader has already failed: a failed source must stay failed and
        // not recover at the next block.
        profiltexteinlesen(q, *p, 51);
        EXPECT_FALSE(q.ok()) << f.was;
    }
    // A file cut anywhere inside the blocks fails too.
    const QByteArray ganz = profilbytes(*a);
    // The final CR LF starts at size - 2, so a search from size - 3 finds the one before it, and
    // adding 2 keeps that line end. For "a\r\nb\r\n" the result is 3, which leaves "a\r\n". The
    // cut thus removes exactly the last line, the hardest loss to notice.
    const qsizetype ohneletztezeile = ganz.lastIndexOf("\r\n", ganz.size() - 3) + 2;
    for (qsizetype n : {qsizetype(10), ganz.size() / 3, ganz.size() / 2, ohneletztezeile}) {
        std::unique_ptr<rks> p = neuesrks(2);
        Speicherquelle q(ganz.left(n));
        profileinlesen(q, *p, 51);
        profiltexteinlesen(q, *p, 51);
        EXPECT_FALSE(q.ok()) << n;
    }
}

TEST_F(Profilbloecke, ReusedRecordKeepsNothingOfItsPreviousProfile)
{
    // The layer labelling is stored only after layers: a profile without
    // layers read into a used record must not keep the old value.
    std::unique_ptr<rks> a = neuesrks(1);
    const QByteArray leer = profilbytes(*a);
    std::unique_ptr<rks> b = neuesrks(2);
    // Fills the target with five layers and other content first, so that whatever the reader fails
    // to clear shows up in the checks.
    profiltest::fuellen(*b, 2, 5);
    b->artabshoeherks = 2;
    b->selek = true;
    Speicherquelle q(leer);
    ASSERT_TRUE(profileinlesen(q, *b, 51));
    ASSERT_TRUE(profiltexteinlesen(q, *b, 51));
    EXPECT_EQ(b->artabshoeherks, artabshoeherksstandard);
    EXPECT_EQ(b->schct, 0);
    EXPECT_FALSE(b->selek);
    // Catches leftovers in the other written fields too: the reused record must produce the same
    // bytes as the untouched empty one.
    EXPECT_EQ(profilbytes(*b), leer);
}

TEST_F(Profilbloecke, LevelTextsThatAreNoNumbersAreWrittenAsZero)
{
    std::unique_ptr<rks> a = neuesrks(1);
    a->bez = QStringLiteral("B 4");
    a->hoehetext = QStringLiteral("etwa 100");
    a->gwgesp_str = QStringLiteral("k.A.");
    std::vector<Blockmeldung> warnungen;
    Speicherziel z;
    // The optional third argument collects warnings. Writing goes on despite the two unreadable
    // levels, putting 0.0 in the file and leaving the record as the user typed it.
    profilschreiben(z, *a, &warnungen);
    ASSERT_EQ(warnungen.size(), 2u);
    EXPECT_EQ(warnungen[0].text,
              QStringLiteral("Fehlerhafte y-Ordinate bei Bohrprofil|B 4|y auf 0.0 gesetzt!|"));
    EXPECT_EQ(warnungen[1].text,
              QStringLiteral("Fehler bei GW (gespannt) bei Bohrprofil|B 4|GW auf 0.0 gesetzt!|"));
    EXPECT_EQ(warnungen[0].knoepfe, QStringLiteral("  weiter |"));
    EXPECT_EQ(a->hoehetext, QStringLiteral("etwa 100")) << "the record keeps the text";
    EXPECT_TRUE(zeilenvon(z.daten()).contains("0.0"));

    lrs q;
    setzelrsgrundwerte(q);
    q.bezz = QStringLiteral("S 1");
    q.hoehetext = QStringLiteral("?");
    // The list is used again, so it is emptied to make the size below count the probing's warnings
    // alone.
    warnungen.clear();
    Speicherziel y;
    lrsschreiben(y, q, &warnungen);
    ASSERT_EQ(warnungen.size(), 1u);
    EXPECT_EQ(warnungen[0].text,
              QStringLiteral("Fehlerhafte y-Ordinate bei Rammsondierung|S 1|y auf 0.0 gesetzt!|"));
}

TEST_F(Profilbloecke, LineBreaksInsideTextsCannotSplitABlock)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 2);
    // A line feed written as it is would add a line to the block and shift the fields after it. CR
    // and LF each turn into one space, which is why this text comes back with two spaces and the
    // one below with one.
    a->textunter = QStringLiteral("zwei\r\nZeilen");
    a->lage(1).ftxt = QStringLiteral("a\nb");
    const QByteArray bytes = profilbytes(*a);
    std::unique_ptr<rks> b = neuesrks(2);
    Speicherquelle q(bytes + "ENDE\r\n");
    ASSERT_TRUE(profileinlesen(q, *b, 51));
    ASSERT_TRUE(profiltexteinlesen(q, *b, 51));
    EXPECT_EQ(q.zeile(), QStringLiteral("ENDE"));
    EXPECT_EQ(b->textunter, QStringLiteral("zwei  Zeilen"));
    EXPECT_EQ(b->lage(1).ftxt, QStringLiteral("a b"));
}

namespace
{

/// A ranged value of a block: how to set and get it, two values in its
/// range, and the default it takes when the block holds one outside.
template <class Satz> struct Blockbereich {
    const char* name;                        ///< the name the note gives
    std::function<void(Satz&, int)> setzen;  ///< sets the value
    std::function<int(const Satz&)> holen;   ///< gets the value
    int a, b;                                ///< two values in range
    int vorgabe;                             ///< taken for a value out of range
    bool negativstill = false;               ///< a negative value gives no note
};

// Expands to two lambdas with a comma between them, filling setzen and holen of a Blockbereich in
// one go. For an array element such as bodart[3], decltype yields a reference type, so the
// reference is removed before the int is converted to the field's type.
#define QUOR_FELD(ausdruck)                                                                                  \
    [](auto& s, int v) { s.ausdruck = std::remove_reference_t<decltype(s.ausdruck)>(v); },                   \
        [](const auto& s) { return int(s.ausdruck); }

// Looks for the name between " für " and " (" in notes titled "Hinweis", so a field whose name
// merely begins with the one searched for does not match.
bool hinweisfuer(const Speicherquelle& q, const char* name)
{
    for (const Blockmeldung& m : q.meldungen())
        if (m.titel == QLatin1String("Hinweis") && m.text.contains(QStringLiteral(" für %1 (").arg(QLatin1String(name))))
            return true;
    return false;
}

/// Writes `satz` with each case's two values, replaces the one number that
/// differs by values outside every range and reads it back with `lesen`:
/// the block is read to its end, the value is the default and a note names it.
template <class Satz, class Neu, class Schreiben, class Lesen>
void bereichepruefen(const std::vector<Blockbereich<Satz>>& faelle, Neu neu, Schreiben schreiben, Lesen lesen)
{
    for (const Blockbereich<Satz>& f : faelle) {
        // The same record is written twice with only this field changed. Any other difference
        // between the two outputs would leave it unclear which number to replace, so a and b of a
        // case must differ and must not affect other lines.
        auto satz = neu();
        f.setzen(*satz, f.a);
        const QList<QByteArray> x = zeilenohneenden(schreiben(*satz));
        f.setzen(*satz, f.b);
        const QList<QByteArray> y = zeilenohneenden(schreiben(*satz));
        // These must lie outside the range of every listed field. Since bodart accepts 999, 1000
        // is just above it; the two extremes cover the ends of int.
        for (const char* falsch : {"1000", "-2", "2147483647", "-2147483648"}) {
            auto gelesen = neu();
            Speicherquelle q(zeilenzusammen(wertersetzt(x, y, falsch)) + "ENDE\r\n");
            lesen(q, *gelesen);
            ASSERT_TRUE(q.ok()) << f.name << " " << falsch << ": " << q.fehler().toStdString();
            EXPECT_EQ(q.zeile(), QStringLiteral("ENDE")) << f.name << " " << falsch;
            EXPECT_EQ(f.holen(*gelesen), f.vorgabe) << f.name << " " << falsch;
            // A note is expected except for a negative number in a field marked negativstill. For
            // homogenbereichnehmen "-2" takes the default silently, while "1000" takes it with a
            // note.
            EXPECT_EQ(hinweisfuer(q, f.name), !(f.negativstill && falsch[0] == '-')) << f.name << " " << falsch;
        }
    }
}

} // namespace

// A profile's switches, kinds and soil codes outside their range take their
// default with a note; the block is still read to its end.
TEST_F(Profilbloecke, ProfileValuesOutsideTheirRangeTakeTheirDefaultWithANote)
{
    using B = Blockbereich<rks>;
    // Columns are the name in the note, the access, two valid values and the default. bodart
    // appears three times because layers, backfill and well construction each store their own
    // codes. For txtlmr1 and txtlmr2 the default 2 is neither of the written values, so it cannot
    // be a leftover of them.
    const std::vector<B> faelle = {
        {"DVGW_Richtlinie", QUOR_FELD(DVGW_Richtlinie), JA, NEIN, NEIN},
        {"verfuelldarstellen", QUOR_FELD(verfuelldarstellen), JA, NEIN, NEIN},
        {"ausbaudarstellen", QUOR_FELD(ausbaudarstellen), JA, NEIN, NEIN},
        {"tiefelinks", QUOR_FELD(tiefelinks), JA, NEIN, NEIN},
        {"homogenbereichnehmen", QUOR_FELD(homogenbereichnehmen), JA, NEIN, NEIN, true},
        {"hoehenaufokverf", QUOR_FELD(hoehenaufokverf), JA, NEIN, NEIN},
        {"bohrung_brunnen", QUOR_FELD(bohrung_brunnen), 1, 0, 0},
        {"unten_auf", QUOR_FELD(unten_auf), JA, NEIN, NEIN},
        {"txtlmr1", QUOR_FELD(txtlmr1), 0, 1, 2},
        {"txtuntstrich1", QUOR_FELD(txtuntstrich1), JA, NEIN, NEIN},
        {"txtmitrahmen1", QUOR_FELD(txtmitrahmen1), JA, NEIN, NEIN},
        {"txtmitrahmen2", QUOR_FELD(txtmitrahmen2), JA, NEIN, NEIN},
        {"txtlmr2", QUOR_FELD(txtlmr2), 0, 1, 2},
        {"txtuntstrich2", QUOR_FELD(txtuntstrich2), JA, NEIN, NEIN},
        {"mitrahmenfarbe1", QUOR_FELD(mitrahmenfarbe1), JA, NEIN, NEIN},
        {"mitrahmenfarbe2", QUOR_FELD(mitrahmenfarbe2), JA, NEIN, NEIN},
        {"artderprobe", QUOR_FELD(txtli1[1].artderprobe), 1, 3, 0},
        {"mittiefe", QUOR_FELD(txtli1[1].mittiefe), JA, NEIN, NEIN},
        {"myzweihauptbodenartenvonhand", QUOR_FELD(lage(2).myzweihauptbodenartenvonhand), JA, NEIN, NEIN},
        {"bodart", QUOR_FELD(lage(2).bodart[3]), 110, 999, 0},
        {"bodart", QUOR_FELD(verfuell->w[0].bodart[1]), 0, 905, 0},
        {"bodart", QUOR_FELD(ausbau->w[0].bodart[4]), 801, 10, 0},
    };
    bereichepruefen<rks>(
        faelle,
        [] {
            // Three layers and filled texts are needed because the table reaches into lage(2) and
            // txtli1[1]; entries that are not counted would not show up in the written lines.
            std::unique_ptr<rks> p = neuesrks(1);
            profiltest::fuellen(*p, 1, 3);
            return p;
        },
        [](rks& p) { return profilbytes(p); },
        [](Speicherquelle& q, rks& p) {
            profileinlesen(q, p, 51);
            profiltexteinlesen(q, p, 51);
        });
}

// A probing's switches outside their set take their default with a note.
TEST_F(Profilbloecke, ProbingSwitchesOutsideTheirSetTakeTheirDefaultWithANote)
{
    using B = Blockbereich<lrs>;
    // The defaults are not uniform: lrsnachlinks and mittabelle fall back to NEIN, the other three
    // to JA. A new switch needs its own default here.
    const std::vector<B> faelle = {
        {"lrsnachlinks", QUOR_FELD(lrsnachlinks), JA, NEIN, NEIN},
        {"mittabelle", QUOR_FELD(mittabelle), JA, NEIN, NEIN, true},
        {"schraflrs", QUOR_FELD(schraflrs), NEIN, JA, JA},
        {"lrsmitbez", QUOR_FELD(lrsmitbez), NEIN, JA, JA},
        {"lrsmithoe", QUOR_FELD(lrsmithoe), NEIN, JA, JA},
    };
    bereichepruefen<lrs>(
        faelle,
        [] {
            auto q = std::make_unique<lrs>();
            setzelrsgrundwerte(*q);
            profiltest::fuellen(*q, 2, 12);
            return q;
        },
        [](lrs& q) { return sondierungbytes(q); }, [](Speicherquelle& s, lrs& q) { lrseinlesen(s, q, 51); });
}

TEST_F(Profilbloecke, LayerNumberLinesReadTheirFieldsAsWritten)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 3);
    const QList<QByteArray> z = zeilenvon(profilbytes(*a));
    const int schichten = int(z.indexOf("3  :QUOR-Datum 05.12.2000 Anzahl Schichten"));
    const int raute = schichten + 1; // the first layer's "#" line
    const int tiefe = schichten + 11; // its depth line
    struct Fall {
        int zeile;
        QByteArray neu;
        const char* fehler; // the reason, empty when the line is read
        float sdm;
        float tiefe;
        std::vector<int> zonen; // the first homogeneous zones
        int zwei;               // the switch after the "#"
    };
    // Builds the start of the expected error text. Messages count lines from 1 while the list
    // index starts at 0, hence the + 1.
    const auto zeile = [](int i) { return QStringLiteral("Block, Zeile %1: ").arg(i + 1); };
    // Announces 20 zones but holds 15 numbers, and is still read without an error: the count is
    // limited to the 15 zones of a layer. A count within that limit does need its full set of
    // numbers, as the case "2.5\t2\t7" shows.
    const QByteArray fuenfzehn = "2.5\t20\t1\t2\t3\t4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15";
    for (const Fall& f : {
             // A depth alone is complete and leaves the zones at 0, but a tab after it promises a
             // count, so "2.5\t" is refused. Within a field, leading blanks and anything after the
             // number and a blank are skipped: " 2.5 x" reads as 2.5. A decimal comma is not
             // accepted. In the "#" line a missing switch gives NEIN.
             Fall{tiefe, "2.5", "", 1.0f, 2.5f, {0, 0}, NEIN},
             Fall{tiefe, "2.5\t2\t7\t8", "", 1.0f, 2.5f, {7, 8, 0}, NEIN},
             Fall{tiefe, " 2.5 x\t1\t 3 y", "", 1.0f, 2.5f, {3, 0}, NEIN},
             Fall{tiefe, fuenfzehn, "", 1.0f, 2.5f, {1, 2, 3}, NEIN},
             Fall{tiefe, "2.5\t2\t7", "Ganze Zahl erwartet", 1.0f, 2.5f, {}, NEIN},
             Fall{tiefe, "2.5\t2\t7\tx", "Ganze Zahl erwartet statt \"x\"", 1.0f, 2.5f, {}, NEIN},
             Fall{tiefe, "2.5\t", "Ungültige Anzahl der Homogenbereiche", 1.0f, 2.5f, {}, NEIN},
             Fall{tiefe, "2.5\t-1\t", "Ungültige Anzahl der Homogenbereiche", 1.0f, 2.5f, {}, NEIN},
             Fall{tiefe, "2,5", "Zahl erwartet statt \"2,5\"", 1.0f, 0.0f, {}, NEIN},
             Fall{tiefe, "\t2.5", "Zahl erwartet", 1.0f, 0.0f, {}, NEIN},
             Fall{raute, "\xa0 2.5 # 5 # ", "", 2.5f, 1.0f, {}, JA},
             Fall{raute, " 2.5 7 #5", "", 2.5f, 1.0f, {}, JA},
             Fall{raute, "2.5", "", 2.5f, 1.0f, {}, NEIN},
             Fall{raute, "# 5 #", "Zahl erwartet", 1.0f, 1.0f, {}, NEIN},
             Fall{raute, "2.5 # x #", "Ganze Zahl erwartet statt \"x\"", 1.0f, 1.0f, {}, NEIN},
             Fall{raute, "2.5 # 7 #", "", 2.5f, 1.0f, {}, NEIN},
         }) {
        QList<QByteArray> g = z;
        g[f.zeile] = f.neu;
        std::unique_ptr<rks> p = neuesrks(2);
        Speicherquelle q(zeilenzusammen(g));
        profileinlesen(q, *p, 51);
        // For a refused line the whole message is compared, including its line number. The value
        // columns of such a case are not used, because the loop moves on before reaching them.
        if (*f.fehler) {
            EXPECT_EQ(q.fehler(), zeile(f.zeile) + QString::fromUtf8(f.fehler)) << f.neu.constData();
            continue;
        }
        // The first layer's values; a "7" switch is out of its set and takes
        // its default with a note.
        EXPECT_TRUE(q.ok()) << f.neu.constData() << " " << qPrintable(q.fehler());
        const lag& l = p->lage(1);
        // Only the values of the replaced line are checked; the columns for the other line merely
        // fill the struct.
        if (f.zeile == raute) {
            EXPECT_EQ(l.sdm, f.sdm) << f.neu.constData();
            EXPECT_EQ(l.myzweihauptbodenartenvonhand, f.zwei) << f.neu.constData();
        } else {
            EXPECT_EQ(l.tiefe, f.tiefe) << f.neu.constData();
            // Zone slots count from 1 while the expected list starts at 0. A trailing 0 in the
            // list checks that the slot after the last stored zone is empty.
            for (size_t k = 0; k < f.zonen.size(); ++k)
                EXPECT_EQ(l.homoklassennr[int(k) + 1], f.zonen[k]) << f.neu.constData() << " zone " << k + 1;
        }
    }
}

// Profile and probing blocks of the document file as the user meets them
// (hand-written blocks read and written back byte for byte, old blocks,
// damaged and over-full blocks in a whole document), and the soil
// signatures, consistency symbols and whole-layer patterns as they appear
// in a layer of the picture: positions worked out by hand in world units,
// symbols that stay inside their layer, the drawing scale and twin mode.
#include "logtest.h"

#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/profilanschluss.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/globale.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "profiles/profilbloecke.h"
#include "profiles/symbole.h"
#include "sep/blockzeilen.h"

#include <QFile>
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

using logtest::LogTest;

namespace
{

// ---------------------------------------------------------------------------
// Blocks

/// Lines joined with CR LF, the last one ended too.
QByteArray crlf(const QList<QByteArray>& z)
{
    QByteArray r;
    for (const QByteArray& s : z)
        r += s + "\r\n";
    return r;
}

/// A real in the 23-character form of the document file.
QByteArray r23(const char* mantisse, const char* exponent) { return QByteArray(" ") + mantisse + "E" + exponent; }

/// A hand-written version-51 probing block: every field away from its
/// default where the form allows, reals exact in single precision.
QList<QByteArray> probingblock51()
{
    QList<QByteArray> z;
    z << "1 # " + r23("1.50000000000000", "+0000"); // artabshoehe, tababstand
    z << "Tiefe [m]" << "N" << "10" << "DPH unten";
    z << "200 210 220";
    z << "3";
    // polygon 1: one row, in use, exempted ranges coloured red
    z << "1" << "5 # 5 # 255 # 0 # 0 # " << "oben" << "unten";
    z << r23("1.50000000000000", "+0000") << r23("2.50000000000000", "+0000") << "7" << "12";
    // polygons 2 and 3: empty
    for (int k = 0; k < 2; ++k)
        z << "0" << "6 # 6 # 255 # 255 # 255 # " << "" << "";
    z << "DPH 7";
    z << "Schlagzahlen je 10 cm";
    z << "100.50";
    z << r23("2.50000000000000", "-0001");  // hoeheversatz
    z << r23("5.00000000000000", "-0001");  // lrsstrichbreit
    z << r23("2.50000000000000", "+0000");  // gwfuerlegende
    z << r23("1.25000000000000", "+0001");  // xpos
    z << "30" << "5" << "1" << "5" << "60";  // szmax, schlagdelta, tiefelireoh, lrsnachlinks, rows
    z << r23("1.80000000000000", "+0001");  // rmagtab
    z << "5";                               // mittabelle
    z << r23("5.00000000000000", "-0001");  // tiefedelta
    z << "6" << "6" << "5";                 // schraflrs, lrsmitbez, lrsmithoe
    z << "2 # 5 # " + r23("2.50000000000000", "+0001") + " # " + r23("1.50000000000000", "+0001") + " # ";
    z << r23("3.50000000000000", "+0000");  // szb
    z << r23("2.00000000000000", "+0000");  // szt
    z << "501";
    for (int i = 1; i <= 501; ++i)
        z << QByteArray::number(i <= 20 ? (i * 3) % 17 : -1);
    z << "20";
    for (int i = 1; i <= 20; ++i)
        z << (i == 3 ? QByteArray("Text drei") : QByteArray());
    return z;
}

} // namespace

TEST(SignaturPruefungBloecke, HandWrittenProbingBlockIsReadAndWrittenBackByteForByte)
{
    const QByteArray block = crlf(probingblock51());
    Speicherquelle f(block);
    lrs q;
    setzelrsgrundwerte(q);
    lrseinlesen(f, q, 51);
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_TRUE(f.amende());
    EXPECT_TRUE(f.meldungen().empty());

    EXPECT_EQ(q.artabshoehe, 1);
    EXPECT_EQ(q.tababstand, 1.5f);
    EXPECT_EQ(q.textunter, QStringLiteral("DPH unten"));
    EXPECT_EQ(q.tabcol, (rcolor_ext{200, 210, 220}));
    EXPECT_EQ(q.grenz[1].anzahll, 1);
    EXPECT_EQ(q.grenz[1].darstellen, 5);
    EXPECT_EQ(q.grenz[1].polystift, (rcolor_ext{255, 0, 0}));
    EXPECT_EQ(q.grenz[1].text2, QStringLiteral("unten"));
    EXPECT_EQ(q.grenz[1].bis[1], 2.5f);
    EXPECT_EQ(q.grenz[1].szbis[1], 12);
    EXPECT_EQ(q.grenz[3].anzahll, 0);
    EXPECT_EQ(q.bezz, QStringLiteral("DPH 7"));
    EXPECT_EQ(q.hoehetext, QStringLiteral("100.50"));
    EXPECT_EQ(q.myhoehe, 100.5f);
    EXPECT_EQ(q.hoeheversatz, 0.25f);
    EXPECT_EQ(q.lrsstrichbreit, 0.5f);
    EXPECT_EQ(q.gwfuerlegende, 2.5f);
    EXPECT_EQ(q.xpos, 12.5f);
    EXPECT_EQ(q.szmax, 30);
    EXPECT_EQ(q.schlagdelta, 5);
    EXPECT_EQ(q.tiefelireoh, 1);
    EXPECT_EQ(q.lrsnachlinks, 5);
    EXPECT_EQ(q.anzzeilentabelle, 60);
    EXPECT_EQ(q.rmagtab, 18.0f);
    EXPECT_EQ(q.mittabelle, 5);
    EXPECT_EQ(q.tiefedelta, 0.5f);
    EXPECT_EQ(q.schraflrs, 6);
    EXPECT_EQ(q.lrsmitbez, 6);
    EXPECT_EQ(q.lrsbez_zereli, 2);
    EXPECT_EQ(q.lrs_pos_vonhand, 5);
    EXPECT_EQ(q.pos_bez_mm_ueber_ok, 25.0);
    EXPECT_EQ(q.pos_hoehe_mm_ueber_ok, 15.0);
    EXPECT_EQ(q.szb, 3.5f);
    EXPECT_EQ(q.szt, 2.0f);
    EXPECT_EQ(q.sztab[4], 12);
    EXPECT_EQ(q.sztab[21], -1);
    EXPECT_EQ(q.lrstxte[3], QStringLiteral("Text drei"));

    Speicherziel z;
    std::vector<Blockmeldung> w;
    lrsschreiben(z, q, &w);
    EXPECT_TRUE(w.empty());
    const QList<QByteArray> a = block.split('\n'), b = z.daten().split('\n');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i)
        ASSERT_EQ(a.value(i), b.value(i)) << "line " << i + 1;
}

// Old probing blocks: the blow-count stream of versions 0 and 1, pen
// numbers for the line width, and the defaults of fields the version lacks.
// A second block follows each one, so the first must end exactly in step.
TEST(SignaturPruefungBloecke, OldProbingBlocksKeepDefaultsAndStayInStep)
{
    const QList<QByteArray> v0 = {"DPH alt", " 99.00", "3", "2.5", "30", "4.0", "3.0",
                                  "1 2 3 4 5 6 7 8 9 10", "11 12 -1 Rest der Zeile"};
    QList<QByteArray> zwei = v0;
    zwei[0] = "DPH danach";
    zwei[2] = "3.0";
    Speicherquelle f(crlf(v0 + zwei));
    lrs q, r;
    setzelrsgrundwerte(q);
    setzelrsgrundwerte(r);
    lrseinlesen(f, q, 0);
    lrseinlesen(f, r, 0);
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_TRUE(f.amende());
    EXPECT_TRUE(f.meldungen().empty());

    EXPECT_EQ(q.bezz, QStringLiteral("DPH alt"));
    EXPECT_EQ(q.hoehetext, QStringLiteral(" 99.00")); // only trailing blanks go
    EXPECT_EQ(q.myhoehe, 99.0f);
    EXPECT_FLOAT_EQ(q.lrsstrichbreit, 0.4f); // pen 3 -> (3 + 1) * 0.1
    EXPECT_EQ(r.lrsstrichbreit, 3.0f);       // "3.0" is a width
    EXPECT_EQ(q.xpos, 2.5f);
    EXPECT_EQ(q.szmax, 30);
    EXPECT_EQ(q.szb, 4.0f);
    EXPECT_EQ(q.szt, 3.0f);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(q.sztab[i], i) << i;
    EXPECT_EQ(q.sztab[13], -1);
    EXPECT_EQ(q.sztab[501], -1);
    EXPECT_EQ(r.bezz, QStringLiteral("DPH danach"));
    EXPECT_EQ(r.sztab[12], 12);
    // Fields the old version does not hold keep their defaults.
    EXPECT_EQ(q.txtschlagzahlen, QStringLiteral("Schlagzahlen je 10 cm"));
    EXPECT_EQ(q.schlagdelta, 10);
    EXPECT_EQ(q.tiefelireoh, 0);
    EXPECT_EQ(q.gwfuerlegende, 999.0f);
    EXPECT_EQ(q.tabcol, (rcolor_ext{222, 222, 222}));
    EXPECT_EQ(q.tabuebe21, QStringLiteral("N"));
    EXPECT_EQ(q.anzzeilentabelle, 50);
    EXPECT_EQ(q.lrsmitbez, 5);
    EXPECT_EQ(q.lrsbez_zereli, 1);
    EXPECT_EQ(q.pos_bez_mm_ueber_ok, 21.0);
    EXPECT_EQ(q.grenz[1].anzahll, 0);
    EXPECT_EQ(q.lrstxte[1], QString());
}

// A version-0 stream of more than 501 counts: "Zu viele Schlagzahlen |",
// the first 501 are kept, and the surplus of the stream must not be read as
// the next block (the following probing is read in step).
TEST(SignaturPruefungBloecke, TooManyBlowCountsAreReportedAndTheNextBlockStaysInStep)
{
    QList<QByteArray> v0 = {"DPH lang", "10.00", "0.3", "1.0", "40", "4.0", "52.0"};
    int n = 0;
    for (int zeile = 0; zeile < 52; ++zeile) { // 520 counts
        QByteArray s;
        for (int k = 0; k < 10; ++k)
            s += QByteArray::number(++n % 30 + 1) + " ";
        v0 << s.trimmed();
    }
    v0 << "-1";
    const QList<QByteArray> zwei = {"DPH kurz", "11.00", "0.3", "2.0", "40", "4.0", "1.0", "5 6 -1"};
    Speicherquelle f(crlf(v0 + zwei));
    lrs q, r;
    setzelrsgrundwerte(q);
    setzelrsgrundwerte(r);
    lrseinlesen(f, q, 0);
    ASSERT_FALSE(f.meldungen().empty());
    EXPECT_EQ(f.meldungen().front().text, QStringLiteral("Zu viele Schlagzahlen |"));
    EXPECT_EQ(q.sztab[1], 2);
    EXPECT_EQ(q.sztab[501], 501 % 30 + 1);
    lrseinlesen(f, r, 0);
    EXPECT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_EQ(r.bezz, QStringLiteral("DPH kurz"));
    EXPECT_EQ(r.xpos, 2.0f);
    EXPECT_EQ(r.sztab[2], 6);
    EXPECT_EQ(r.sztab[3], -1);
    EXPECT_TRUE(f.amende());
}

namespace
{

/// A small profile with ASCII texts, so its lines can be found in the file.
void einfachesprofil(rks& p, const char* name, int schichten)
{
    setzerksgrundwerte(p);
    p.bez = QString::fromLatin1(name);
    p.hoehetext = QStringLiteral("100.00");
    p.bimrechtswert = 123456.5;
    p.bimhochwert = 654321.25;
    ASSERT_TRUE(reserviereschichten(p, schichten));
    for (int i = 1; i <= schichten; ++i) {
        p.lage(i).tiefe = 0.5f * float(i);
        p.lage(i).ftxt = QStringLiteral("Schicht %1").arg(i);
        p.lage(i).bodart[1] = 30;
    }
    p.schct = schichten;
}

/// Index of the first line equal to s, -1 when none.
int zeilevon(const QList<QByteArray>& z, const QByteArray& s)
{
    for (int i = 0; i < z.size(); ++i)
        if (z[i] == s || z[i] == s + "\r")
            return i;
    return -1;
}

/// Index of the first line containing s, -1 when none.
int zeilemit(const QList<QByteArray>& z, const QByteArray& s)
{
    for (int i = 0; i < z.size(); ++i)
        if (z[i].contains(s))
            return i;
    return -1;
}

} // namespace

// Single lines of block A in the forms older writers used: the combined
// short-text/soil-group switch, the blank-separated line-mode line and a
// "#" line with only its first field. The rest of the block stays in step.
TEST(SignaturPruefungBloecke, OldFormsOfSingleProfileLines)
{
    auto vorlage = neuesrks(1);
    einfachesprofil(*vorlage, "BS1", 2);
    vorlage->DVGW_Richtlinie = 5;
    vorlage->unten_auf = 5;
    Speicherziel s;
    profilschreiben(s, *vorlage);
    const QList<QByteArray> z = s.daten().split('\n');
    const int bez = zeilevon(z, "BS1");
    const int raute = zeilemit(z, "123456.5000");
    ASSERT_GT(bez, 0);
    ASSERT_GT(raute, bez);

    struct Fall {
        const char* was;
        int zeile;
        QByteArray inhalt;
        std::function<void(const rks&)> pruefe;
    };
    const Fall faelle[] = {
        {"switch 56", bez + 2, "56",
         [](const rks& p) {
             EXPECT_EQ(p.kurztextnehmen, 5);
             EXPECT_EQ(p.bodengruppenehmen, 6);
         }},
        {"switch 5 alone", bez + 2, "5",
         [](const rks& p) {
             EXPECT_EQ(p.kurztextnehmen, 5);
             EXPECT_EQ(p.bodengruppenehmen, 6);
         }},
        {"switch 65", bez + 2, "65",
         [](const rks& p) {
             EXPECT_EQ(p.kurztextnehmen, 6);
             EXPECT_EQ(p.bodengruppenehmen, 5);
         }},
        {"line mode 5 of old files", bez + 1, "5 5",
         [](const rks& p) {
             EXPECT_EQ(p.hoehenaufokverf, 5);
             EXPECT_EQ(p.mehrzeilig, 101);
             EXPECT_EQ(p.maxanschlaege, 56);
         }},
        {"line mode 6 and 40 characters", bez + 1, "6 6 40",
         [](const rks& p) {
             EXPECT_EQ(p.hoehenaufokverf, 6);
             EXPECT_EQ(p.mehrzeilig, 102);
             EXPECT_EQ(p.maxanschlaege, 40);
         }},
        {"only the backfill switch", bez + 1, "5",
         [](const rks& p) {
             EXPECT_EQ(p.hoehenaufokverf, 5);
             EXPECT_EQ(p.mehrzeilig, 102);
             EXPECT_EQ(p.maxanschlaege, 56);
         }},
        {"'#' line with one field", raute, "5",
         [](const rks& p) {
             EXPECT_EQ(p.verfuelldarstellen, 5);
             EXPECT_EQ(p.DVGW_Richtlinie, 6);
             EXPECT_EQ(p.unten_auf, 6);
             EXPECT_EQ(p.bimrechtswert, 601227.0);
             EXPECT_EQ(p.bimhochwert, 5796713.0);
             EXPECT_EQ(koordinatensystem, 8);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QList<QByteArray> y = z;
        y[f.zeile] = f.inhalt + "\r";
        Speicherquelle q(y.join('\n'));
        auto p = neuesrks(2);
        koordinatensystem = 3;
        ASSERT_TRUE(profileinlesen(q, *p, 51));
        ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
        EXPECT_TRUE(q.amende());
        f.pruefe(*p);
        EXPECT_EQ(p->schct, 2);
        EXPECT_EQ(p->lage(2).ftxt, QStringLiteral("Schicht 2"));
        EXPECT_EQ(p->bez, QStringLiteral("BS1"));
    }
}

// Probing blocks of versions 10 and 29, where the depth-label place and the
// depth step come before the fields of version 29, and the clamps of the
// table settings; and a current block with fewer counts and texts than the
// maximum.
TEST(SignaturPruefungBloecke, ProbingBlocksOfVersionsTenAndTwentyNine)
{
    auto block = [](int v) {
        QList<QByteArray> z;
        z << "3";
        z << "2" << "5 # 6 # 0 # 128 # 0 # " << "T1" << "T2";
        z << "0.5" << "1.0" << "3" << "9" << "1.0" << "1.5" << "9" << "15";
        for (int k = 0; k < 2; ++k)
            z << "0" << "6 # 6 # 255 # 255 # 255 # " << "" << "";
        z << "DPH " + QByteArray::number(v) << "12.00";
        if (v >= 28)
            z << "0.5";
        z << "0.35" << "7.5" << "50" << "5" << "1";
        if (v >= 29)
            z << "5" << "3" << "-1" << "2";
        z << "0.5" << "6" << "3.0" << "4.0" << "501";
        for (int i = 1; i <= 501; ++i)
            z << QByteArray::number(i <= 5 ? i + 20 : -1);
        return z;
    };
    for (const int v : {10, 29}) {
        SCOPED_TRACE(v);
        Speicherquelle f(crlf(block(v) + block(v)));
        lrs q, r;
        setzelrsgrundwerte(q);
        setzelrsgrundwerte(r);
        lrseinlesen(f, q, v);
        lrseinlesen(f, r, v);
        ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
        EXPECT_TRUE(f.amende());
        EXPECT_EQ(r.bezz, QByteArray("DPH " + QByteArray::number(v)));
        EXPECT_EQ(q.grenz[1].anzahll, 2);
        EXPECT_EQ(q.grenz[1].polystift, (rcolor_ext{0, 128, 0}));
        EXPECT_EQ(q.grenz[1].text1, QStringLiteral("T1"));
        EXPECT_EQ(q.grenz[1].von[2], 1.0f);
        EXPECT_EQ(q.grenz[1].bis[2], 1.5f);
        EXPECT_EQ(q.grenz[1].szbis[2], 15);
        EXPECT_EQ(q.hoeheversatz, v >= 28 ? 0.5f : 0.0f);
        EXPECT_FLOAT_EQ(q.lrsstrichbreit, 0.35f);
        EXPECT_EQ(q.xpos, 7.5f);
        EXPECT_EQ(q.szmax, 50);
        EXPECT_EQ(q.schlagdelta, 5);
        EXPECT_EQ(q.tiefelireoh, 1);
        EXPECT_EQ(q.tiefedelta, 0.5f);
        EXPECT_EQ(q.schraflrs, 6);
        EXPECT_EQ(q.szb, 3.0f);
        EXPECT_EQ(q.szt, 4.0f);
        EXPECT_EQ(q.sztab[5], 25);
        EXPECT_EQ(q.sztab[6], -1);
        EXPECT_EQ(q.gwfuerlegende, 999.0f);
        EXPECT_EQ(q.txtschlagzahlen, QStringLiteral("Schlagzahlen je 10 cm"));
        // version 29: size -1 -> 20, table switch 2 -> 6; 3 rows, which the
        // probing editor accepts, come back as typed rather than as 50
        EXPECT_EQ(q.lrsnachlinks, v >= 29 ? 5 : 6);
        EXPECT_EQ(q.anzzeilentabelle, v >= 29 ? 3 : 50);
        EXPECT_EQ(q.rmagtab, 20.0f);
        EXPECT_EQ(q.mittabelle, 6);
    }

    // Current block: three counts, two of the twenty texts taken, a pen
    // number for the line width.
    QList<QByteArray> z = probingblock51();
    const int stift = int(z.indexOf("DPH 7")) + 4; // line of lrsstrichbreit
    ASSERT_EQ(z[stift], r23("5.00000000000000", "-0001"));
    z[stift] = "2";
    ASSERT_EQ(z[stift + 7], QByteArray("60"));
    z[stift + 7] = "4";
    const int anzahl = int(z.indexOf("501"));
    ASSERT_GT(anzahl, stift);
    z[anzahl] = "3";
    z.erase(z.begin() + anzahl + 4, z.begin() + anzahl + 502);
    ASSERT_EQ(z[anzahl + 4], QByteArray("20"));
    z[anzahl + 4] = "2";
    z[anzahl + 5] = "erster";
    z[anzahl + 7] = "dritter";
    z << "DANACH";
    Speicherquelle f(crlf(z));
    lrs q;
    setzelrsgrundwerte(q);
    lrseinlesen(f, q, 51);
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_FLOAT_EQ(q.lrsstrichbreit, 0.3f);
    EXPECT_EQ(q.sztab[3], 9);
    EXPECT_EQ(q.sztab[4], -1);
    EXPECT_EQ(q.anzzeilentabelle, 4); // the editor takes 3 rows and more
    EXPECT_EQ(q.lrstxte[1], QStringLiteral("erster"));
    EXPECT_EQ(q.lrstxte[3], QString());
    EXPECT_EQ(f.zeile(), QStringLiteral("DANACH"));
}

// Lines of a current profile block with values the reader corrects or
// reads in part: the label layout without "#", a negative zone switch, a
// position without its identifier, a layer's zone classes with a count
// below and above 15, an unknown depth-label kind; and a well's long texts.
TEST(SignaturPruefungBloecke, CurrentProfileLinesTheReaderCorrects)
{
    auto vorlage = neuesrks(1);
    einfachesprofil(*vorlage, "BS1", 2);
    vorlage->myguid = QStringLiteral("{ABC}");
    vorlage->xpos = 4.5f;
    vorlage->artabshoeherks = 2;
    for (int k = 1; k <= 15; ++k)
        vorlage->lage(1).homoklassennr[k] = k + 10;
    vorlage->lage(1).dtxt11 = QStringLiteral("A2");
    vorlage->lage(1).dtxt2l = QStringLiteral("B");
    vorlage->konct = 1;
    vorlage->kon[1] = {0.1f, 0.9f, 4};
    Speicherziel s;
    profilschreiben(s, *vorlage);
    const QList<QByteArray> z = s.daten().split('\n');
    // lines in their fixed forms
    EXPECT_GE(zeilevon(z, "0.100      0.900   4"), 0);
    EXPECT_GE(zeilevon(z, "2  :QUOR-Datum 05.12.2000 Anzahl Schichten"), 0);
    const int raute = zeilemit(z, "123456.5000");
    ASSERT_GT(raute, 0);
    EXPECT_TRUE(z[raute].startsWith("6 # 6 # 6 # 123456.5000 # 654321.2500 # ")) << z[raute].toStdString();
    const int schicht = zeilevon(z, "Schicht 1");
    const int lage = zeilemit(z, "{ABC}");
    ASSERT_GT(schicht, 0);
    ASSERT_GT(lage, 0);
    const int tiefe = schicht + 9;
    ASSERT_TRUE(z[tiefe].contains("\t15\t")) << z[tiefe].toStdString();
    // after layer 2's depth line and its two SEP lines: the depth-label kind
    const int art = zeilevon(z, "Schicht 2") + 12;
    ASSERT_EQ(z[art], QByteArray("2\r"));

    struct Fall {
        const char* was;
        int zeile;
        QByteArray inhalt;
        std::function<void(const rks&)> pruefe;
    };
    QByteArray zwanzig = z[tiefe].left(z[tiefe].indexOf('\t')) + "\t20\t";
    for (int k = 1; k <= 20; ++k)
        zwanzig += QByteArray::number(k) + "\t";
    const Fall faelle[] = {
        {"label layout without '#'", 1, "1",
         [](const rks& p) { EXPECT_EQ(p.artbezeichnunghoehe, artbezeichnunghoehestandard); }},
        {"negative zone switch", 2, "-1", [](const rks& p) { EXPECT_EQ(p.homogenbereichnehmen, 6); }},
        {"position alone", lage, "7.5",
         [](const rks& p) {
             EXPECT_EQ(p.xpos, 7.5f);
             EXPECT_TRUE(p.myguid.isEmpty());
         }},
        {"three zone classes", tiefe, QByteArray(z[tiefe]).replace("\t15\t", "\t3\t").chopped(1),
         [](const rks& p) {
             EXPECT_EQ(p.lage(1).tiefe, 0.5f);
             EXPECT_EQ(p.lage(1).homoklassennr[3], 13);
             EXPECT_EQ(p.lage(1).homoklassennr[4], 0);
             EXPECT_EQ(p.lage(1).homoklassennr[15], 0);
         }},
        {"twenty zone classes", tiefe, zwanzig,
         [](const rks& p) {
             EXPECT_EQ(p.lage(1).homoklassennr[1], 1);
             EXPECT_EQ(p.lage(1).homoklassennr[15], 15);
         }},
        {"depth alone", tiefe, "0.5",
         [](const rks& p) {
             EXPECT_EQ(p.lage(1).tiefe, 0.5f);
             EXPECT_EQ(p.lage(1).homoklassennr[1], 0);
         }},
        {"unknown depth-label kind", art, "7", [](const rks& p) { EXPECT_EQ(p.artabshoeherks, 1); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QList<QByteArray> y = z;
        y[f.zeile] = f.inhalt + "\r";
        Speicherquelle q(y.join('\n'));
        auto p = neuesrks(2);
        p->lage(1).homoklassennr[2] = 99; // left from an earlier profile
        ASSERT_TRUE(profileinlesen(q, *p, 51));
        ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
        EXPECT_TRUE(q.amende());
        f.pruefe(*p);
        EXPECT_EQ(p->lage(2).ftxt, QStringLiteral("Schicht 2"));
    }
    // Unchanged, the block reads back to the same bytes.
    {
        Speicherquelle q(s.daten());
        auto p = neuesrks(2);
        ASSERT_TRUE(profileinlesen(q, *p, 51));
        EXPECT_EQ(p->myguid, QStringLiteral("{ABC}"));
        EXPECT_EQ(p->lage(1).homoklassennr[15], 25);
        Speicherziel t;
        profilschreiben(t, *p);
        EXPECT_EQ(t.daten(), s.daten());
    }
    // A well takes long text A2 in front of B.
    vorlage->bohrung_brunnen = 1;
    Speicherziel b;
    profilschreiben(b, *vorlage);
    Speicherquelle q(b.daten());
    auto p = neuesrks(2);
    ASSERT_TRUE(profileinlesen(q, *p, 51));
    EXPECT_EQ(p->lage(1).dtxt2l, QStringLiteral("A2, B"));
    EXPECT_TRUE(p->lage(1).dtxt11.isEmpty());
}

// The second side-text column, written by hand: read at version 51 and
// written back byte for byte; at version 34 the line of frame colours is
// not there and the colours keep their defaults.
TEST(SignaturPruefungBloecke, HandWrittenSideTextBlock)
{
    const QList<QByteArray> z = {"5 6  1.25000000000000E+0000  0  5 1",
                                 "5 6 250  240  200 200  220  255",
                                 "2 # 10 # 20 # 30 # 0 # 0 # 128 # ",
                                 " 5.00000000000000E-0001 2 5",
                                 "KP 1",
                                 " 1.50000000000000E+0000 0 6",
                                 "KP 2"};
    for (const int v : {51, 34}) {
        SCOPED_TRACE(v);
        QList<QByteArray> y = z;
        if (v < 43)
            y.removeAt(1);
        Speicherquelle f(crlf(y));
        auto p = neuesrks(1);
        ASSERT_TRUE(profiltexteinlesen(f, *p, v));
        ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
        EXPECT_TRUE(f.amende());
        EXPECT_EQ(p->txtmitrahmen1, 5);
        EXPECT_EQ(p->txtmitrahmen2, 6);
        EXPECT_EQ(p->txtabstd2, 1.25);
        EXPECT_EQ(p->txtlmr2, 0);
        EXPECT_EQ(p->txtuntstrich2, 5);
        EXPECT_EQ(p->arttxtabshoehe2, 1);
        EXPECT_EQ(p->textli_1_txtfarbe, (rcolor_ext{10, 20, 30}));
        EXPECT_EQ(p->textli_2_txtfarbe, (rcolor_ext{0, 0, 128}));
        ASSERT_EQ(p->txtct2, 2);
        EXPECT_EQ(p->txtli2[1].tiefe, 0.5f);
        EXPECT_EQ(p->txtli2[1].artderprobe, 2);
        EXPECT_EQ(p->txtli2[1].mittiefe, 5);
        EXPECT_EQ(p->txtli2[2].mittiefe, 6);
        EXPECT_EQ(p->txtli2[2].txtli, QStringLiteral("KP 2"));
        if (v >= 43) {
            EXPECT_EQ(p->mitrahmenfarbe1, 5);
            EXPECT_EQ(p->txtlifarbe1, (rcolor_ext{250, 240, 200}));
            EXPECT_EQ(p->txtlifarbe2, (rcolor_ext{200, 220, 255}));
            Speicherziel t;
            profiltexteschreiben(t, *p);
            EXPECT_EQ(t.daten(), crlf(z));
        } else {
            EXPECT_EQ(p->mitrahmenfarbe1, 6);
            EXPECT_EQ(p->txtlifarbe2, (rcolor_ext{255, 255, 255}));
        }
    }
}

namespace
{

/// A profile block as the writers of versions 2, 5 and 8 wrote it (before
/// the SEP lines): two layers, one side text, one consistency interval,
/// and from version 3 on one backfill and one casing layer.
QList<QByteArray> altesprofil(int v)
{
    QList<QByteArray> z;
    if (v >= 6)
        z << "0.75  1  5";
    z << "ALT 1";
    if (v >= 6)
        z << "56";
    if (v >= 4)
        z << "Unten" << "0";
    z << "50.25";
    if (v >= 4)
        z << "49.00";
    z << "7" << "3.5" << "2.00";
    if (v >= 3)
        z << "1.50" << "2.50";
    z << "1.5" << "1";
    if (v >= 6)
        z << "0.8 1 5" << "Probe 1";
    else if (v >= 3)
        z << "0.8 1 Probe 1";
    else
        z << "0.8 Probe 1";
    z << "1" << "0.100      0.900   4";
    z << "2  :QUOR-Datum 05.12.2000 Anzahl Schichten";
    if (v >= 4)
        z << "1.2000#5";
    z << "Sand" << "A2" << "B";
    if (v >= 6)
        z << "S" << "SE";
    z << "   30" << "   31" << "    0" << "    0" << "1.5" << "0";
    if (v >= 4)
        z << "1.0";
    z << "Kies" << "" << "";
    if (v >= 6)
        z << "G" << "GW";
    z << "   40" << "    0" << "    0" << "    0" << "3.0" << "2";
    if (v >= 3) {
        z << "5" << "1.0" << "2.0";
        z << "5 # 5 # 5 # 3500000.1234 # 5800000.5 # 44000 # 4 # ";
        z << "0.8" << "1" << "2.0" << "Sand";
        if (v >= 4)
            z << "fein";
        z << "30" << "0" << "0" << "0";
        z << "5" << "0.5" << "0.3" << "1" << "1.0" << "Rohr" << "500" << "0" << "0" << "0";
    }
    return z;
}

} // namespace

// Profile blocks of old versions, written by hand from their layout: every
// field the version holds is read, the others keep the reader's defaults,
// and the block is read to its last line.
TEST(SignaturPruefungBloecke, OldProfileBlocksAreReadFieldByField)
{
    for (const int v : {2, 5, 8}) {
        SCOPED_TRACE(v);
        Speicherquelle f(crlf(altesprofil(v)));
        auto p = neuesrks(1);
        koordinatensystem = 8;
        gelaendeliniedarstellen = 6;
        ASSERT_TRUE(profileinlesen(f, *p, v));
        ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
        EXPECT_TRUE(f.amende());
        EXPECT_TRUE(f.meldungen().empty());
        const rks& q = *p;
        EXPECT_EQ(q.bez, QStringLiteral("ALT 1"));
        EXPECT_EQ(q.hoehetext, QStringLiteral("50.25"));
        EXPECT_EQ(q.myhoehe, 50.25f);
        EXPECT_EQ(q.profilnachrechts, 5);
        EXPECT_EQ(q.xpos, 3.5f);
        EXPECT_TRUE(q.myguid.isEmpty());
        EXPECT_EQ(q.gwpnb_str, QStringLiteral("2.00"));
        EXPECT_EQ(q.gwpnb, 2.0f);
        EXPECT_EQ(q.bohrbreite, 1.5f);
        ASSERT_EQ(q.txtct1, 1);
        EXPECT_FLOAT_EQ(q.txtli1[1].tiefe, 0.8f);
        EXPECT_EQ(q.txtli1[1].txtli, QStringLiteral("Probe 1"));
        ASSERT_EQ(q.konct, 1);
        EXPECT_FLOAT_EQ(q.kon[1].von, 0.1f);
        EXPECT_FLOAT_EQ(q.kon[1].bis, 0.9f);
        EXPECT_EQ(q.kon[1].konart, 4);
        ASSERT_EQ(q.schct, 2);
        EXPECT_EQ(q.lage(1).ftxt, QStringLiteral("Sand"));
        EXPECT_EQ(q.lage(1).dtxt11, QStringLiteral("A2"));
        EXPECT_EQ(q.lage(1).dtxt2l, QStringLiteral("B"));
        EXPECT_EQ(q.lage(1).bodart[2], 31);
        EXPECT_EQ(q.lage(1).tiefe, 1.5f);
        EXPECT_EQ(q.lage(2).ftxt, QStringLiteral("Kies"));
        EXPECT_EQ(q.lage(2).bodart[1], 40);
        EXPECT_EQ(q.lage(2).tiefe, 3.0f);
        EXPECT_EQ(q.artabshoeherks, 2);
        // preset before the first line
        EXPECT_EQ(q.texteeng, 6);
        EXPECT_EQ(q.rksidmy3, -1);
        EXPECT_EQ(q.mehrzeilig, 102);
        EXPECT_EQ(q.maxanschlaege, 56);
        EXPECT_EQ(q.hoehenaufokverf, 6);
        EXPECT_EQ(q.txtabstd2, 2.0);

        EXPECT_EQ(q.txtabstd1, v >= 6 ? 0.75 : 0.0);
        EXPECT_EQ(q.txtlmr1, v >= 6 ? 1 : 2);
        EXPECT_EQ(q.txtuntstrich1, v >= 6 ? 5 : 6);
        EXPECT_EQ(q.arttxtabshoehe1, 0);
        EXPECT_EQ(q.kurztextnehmen, v >= 6 ? 5 : 6);
        EXPECT_EQ(q.bodengruppenehmen, 6);
        EXPECT_EQ(q.txtli1[1].mittiefe, v >= 6 ? 5 : 6);
        EXPECT_EQ(q.txtli1[1].artderprobe, v >= 3 ? 1 : 0);
        EXPECT_EQ(q.lage(1).sktxt1, v >= 6 ? QStringLiteral("S") : QString());
        EXPECT_EQ(q.lage(2).gruppe, v >= 6 ? QStringLiteral("GW") : QString());
        EXPECT_EQ(q.textunter, v >= 4 ? QStringLiteral("Unten") : QString());
        EXPECT_EQ(q.lage(1).sdm, v >= 4 ? 1.2f : 1.0f);
        if (v >= 4) {
            EXPECT_EQ(q.lage(1).myzweihauptbodenartenvonhand, 5);
            EXPECT_EQ(q.verfuellhoehetext, QStringLiteral("49.00"));
            EXPECT_EQ(q.verfuellhoehe, 49.0f);
        }
        if (v >= 3) {
            EXPECT_EQ(q.gwpruhe_str, QStringLiteral("1.50"));
            EXPECT_EQ(q.gwpang, 2.5f);
            EXPECT_EQ(gelaendeliniedarstellen, 5);
            EXPECT_EQ(q.verfuelldarstellen, 5);
            EXPECT_EQ(q.DVGW_Richtlinie, 5);
            EXPECT_EQ(q.unten_auf, 5);
            EXPECT_EQ(q.bimrechtswert, 3500000.1234);
            EXPECT_EQ(q.bimhochwert, 5800000.5);
            EXPECT_EQ(q.bohrdatum, 44000.0);
            EXPECT_EQ(koordinatensystem, 4);
            EXPECT_EQ(q.verfuellbreite, 0.8f);
            EXPECT_EQ((*q.verfuell)[1].vdm, 0.8f);
            EXPECT_EQ((*q.verfuell)[30].vdm, 0.8f);
            ASSERT_EQ(q.anzverfuell, 1);
            EXPECT_EQ((*q.verfuell)[1].tiefe, 2.0f);
            EXPECT_EQ((*q.verfuell)[1].ftxt, QStringLiteral("Sand"));
            EXPECT_EQ((*q.verfuell)[1].dtxt1, v >= 4 ? QStringLiteral("fein") : QString());
            EXPECT_EQ((*q.verfuell)[1].bodart[1], 30);
            EXPECT_EQ(q.ausbaudarstellen, 5);
            EXPECT_EQ(q.ausbaubreite, 0.5f);
            ASSERT_EQ(q.anzausbau, 1);
            EXPECT_EQ((*q.ausbau)[1].tiefe, 1.0f);
            EXPECT_EQ((*q.ausbau)[1].ftxt, QStringLiteral("Rohr"));
            EXPECT_EQ((*q.ausbau)[1].bodart[1], 500);
            EXPECT_FLOAT_EQ((*q.ausbau)[2].tiefe, 0.3f);
            EXPECT_FLOAT_EQ((*q.ausbau)[30].tiefe, 0.3f);
        } else {
            EXPECT_EQ(q.gwpang_str, QStringLiteral("-1.00"));
            EXPECT_EQ(q.anzverfuell, 0);
            EXPECT_EQ(koordinatensystem, 8);
        }
    }
}

// A well of an old version: single-line layer texts, long text A2 in
// front of B.
TEST(SignaturPruefungBloecke, OldWellBlockTakesSingleLineTexts)
{
    QList<QByteArray> z = altesprofil(8);
    const int art = zeilevon(z, "Unten") + 1;
    ASSERT_EQ(z[art], QByteArray("0"));
    z[art] = "1";
    Speicherquelle f(crlf(z));
    auto p = neuesrks(1);
    ASSERT_TRUE(profileinlesen(f, *p, 8));
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_EQ(p->bohrung_brunnen, 1);
    EXPECT_EQ(p->mehrzeilig, 101);
    EXPECT_EQ(p->lage(1).dtxt2l, QStringLiteral("A2, B"));
    EXPECT_TRUE(p->lage(1).dtxt11.isEmpty());
    EXPECT_EQ(p->lage(2).dtxt2l, QString());
}

// A drilling date that is not a number leaves the date as it was set
// before the line (now).
TEST(SignaturPruefungBloecke, DrillingDateThatIsNoNumberIsNotTaken)
{
    QList<QByteArray> z = altesprofil(8);
    const int raute = zeilemit(z, "3500000.1234");
    ASSERT_GT(raute, 0);
    z[raute] = "5 # 5 # 5 # 3500000.1234 # 5800000.5 # gestern # 4 # ";
    Speicherquelle f(crlf(z));
    auto p = neuesrks(1);
    p->bohrdatum = 100.0;
    ASSERT_TRUE(profileinlesen(f, *p, 8));
    ASSERT_TRUE(f.ok()) << f.fehler().toStdString();
    EXPECT_TRUE(f.amende());
    EXPECT_GT(p->bohrdatum, 45000.0); // after 2023
    EXPECT_EQ(p->bimhochwert, 5800000.5);
    EXPECT_EQ(koordinatensystem, 4);
}

// Level texts that are not numbers: the writer shows the error box with
// the profile's (or probing's) name, writes "0.0" in their place, and the
// file stays readable. Texts with a unit or a comma are numbers.
TEST(SignaturPruefungBloecke, LevelTextsThatAreNoNumbersAreReportedAndWrittenAsZero)
{
    struct Fall {
        QString rks::*feld;
        const char* meldung;
    };
    const Fall faelle[] = {
        {&rks::hoehetext, "Fehlerhafte y-Ordinate bei Bohrprofil|BS9|y auf 0.0 gesetzt!|"},
        {&rks::verfuellhoehetext, "Fehlerhafte y-Ordinate bei Verfüllung Brunnen|BS9|y auf 0.0 gesetzt!|"},
        {&rks::gwpnb_str, "Fehler bei GW (nach Bohrende) bei Bohrprofil|BS9|GW auf 0.0 gesetzt!|"},
        {&rks::gwpruhe_str, "Fehler bei Ruhe-GW bei Bohrprofil|BS9|GW auf 0.0 gesetzt!|"},
        {&rks::gwpang_str, "Fehler bei GW (angebohrt) bei Bohrprofil|BS9|GW auf 0.0 gesetzt!|"},
        {&rks::gwarte_str, "Fehler bei GW (artesisch) bei Bohrprofil|BS9|GW auf 0.0 gesetzt!|"},
        {&rks::gwgefal_str, "Fehler bei GW (gefallen) bei Bohrprofil|BS9|GW auf 0.0 gesetzt!|"},
        {&rks::gwgesp_str, "Fehler bei GW (gespannt) bei Bohrprofil|BS9|GW auf 0.0 gesetzt!|"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        auto p = neuesrks(1);
        einfachesprofil(*p, "BS9", 1);
        (*p).*(f.feld) = QStringLiteral("xyz");
        Speicherziel s;
        std::vector<Blockmeldung> w;
        profilschreiben(s, *p, &w);
        ASSERT_EQ(w.size(), 1u);
        EXPECT_EQ(w[0].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(w[0].text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(w[0].knoepfe, QStringLiteral("  weiter |"));
        EXPECT_FALSE(s.daten().contains("xyz"));
        EXPECT_TRUE(s.daten().contains("\r\n0.0\r\n"));
        Speicherquelle q(s.daten());
        auto r = neuesrks(2);
        ASSERT_TRUE(profileinlesen(q, *r, 51));
        EXPECT_TRUE(q.ok()) << q.fehler().toStdString();
        EXPECT_TRUE(q.amende());
        EXPECT_EQ(r->lage(1).ftxt, QStringLiteral("Schicht 1"));
    }
    // Numbers with a unit, a comma or leading blanks pass, and the two level
    // numbers are taken from their texts.
    auto p = neuesrks(1);
    einfachesprofil(*p, "BS9", 1);
    p->hoehetext = QStringLiteral("  12,5 mNHN");
    p->verfuellhoehetext = QStringLiteral("11.75 m");
    p->gwpruhe_str = QStringLiteral("2,10");
    Speicherziel s;
    std::vector<Blockmeldung> w;
    profilschreiben(s, *p, &w);
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(p->myhoehe, 12.5f);
    EXPECT_EQ(p->verfuellhoehe, 11.75f);

    lrs q;
    setzelrsgrundwerte(q);
    q.bezz = QStringLiteral("DPH 4");
    q.hoehetext = QStringLiteral("hoch");
    Speicherziel t;
    std::vector<Blockmeldung> v;
    lrsschreiben(t, q, &v);
    ASSERT_EQ(v.size(), 1u);
    EXPECT_EQ(v[0].text, QStringLiteral("Fehlerhafte y-Ordinate bei Rammsondierung|DPH 4|y auf 0.0 gesetzt!|"));
    EXPECT_FALSE(t.daten().contains("hoch"));
}

namespace
{

class SignaturPruefungDokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        dokumentregisterleeren();
        dokumentdienste = {};
        dokumentwertestartwerte();
        profilvorgabenstartwerte();
        profileanmelden();
        dokumentzuruecksetzen();
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        dokumentzuruecksetzen();
        dokumentregisterleeren();
    }

    /// Two profiles; the first with 100 entries in each side-text column
    /// and 100 consistency intervals, the second small. One probing.
    static void volleprofile()
    {
        for (int i = 1; i <= 2; ++i) {
            ASSERT_TRUE(erzeugerks(i));
            einfachesprofil(*bohrprofile[i], i == 1 ? "BS1" : "BS2", 3);
        }
        rks& p = *bohrprofile[1];
        p.txtct1 = p.txtct2 = p.konct = 100;
        for (int k = 1; k <= 100; ++k) {
            p.txtli1[k].tiefe = 0.01f * float(k);
            p.txtli1[k].txtli = QStringLiteral("Links1 Nr %1").arg(k);
            p.txtli2[k].tiefe = 0.02f * float(k);
            p.txtli2[k].txtli = QStringLiteral("Links2 Nr %1").arg(k);
            p.kon[k] = {0.01f * float(k), 0.01f * float(k + 1), 4};
        }
        anzbohrprofile = 2;
        ASSERT_TRUE(erzeugelrs(1));
        setzelrsgrundwerte(*rammsondierungen[1]);
        rammsondierungen[1]->bezz = QStringLiteral("DPH 1");
        rammsondierungen[1]->hoehetext = QStringLiteral("99.00");
        anzrammsondierungen = 1;
    }
};

} // namespace

// Exactly 100 entries per column are read silently; a file with 101 in a
// column (or 101 consistency intervals) shows "Zu viele ..." with the
// profile's name, keeps 100, and reads everything after it in step.
TEST_F(SignaturPruefungDokument, HundredEntriesAreReadAndTheHundredFirstIsReportedAndDropped)
{
    volleprofile();
    const QByteArray voll = dokumentbytes();
    {
        const Leseergebnis e = dokumentauslesen(voll, QStringLiteral("voll"), false);
        ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
        EXPECT_TRUE(e.meldungen.empty());
        EXPECT_EQ(bohrprofile[1]->txtct1, 100);
        EXPECT_EQ(bohrprofile[1]->txtct2, 100);
        EXPECT_EQ(bohrprofile[1]->konct, 100);
        EXPECT_EQ(bohrprofile[1]->txtli2[100].txtli, QStringLiteral("Links2 Nr 100"));
    }
    const QList<QByteArray> z = voll.split('\n');
    const int erster1 = zeilevon(z, "Links1 Nr 1"), letzter1 = zeilevon(z, "Links1 Nr 100");
    const int erster2 = zeilevon(z, "Links2 Nr 1"), letzter2 = zeilevon(z, "Links2 Nr 100");
    ASSERT_GT(erster1, 2);
    ASSERT_EQ(letzter1, erster1 + 198);
    ASSERT_GT(erster2, letzter1);
    ASSERT_EQ(letzter2, erster2 + 198);
    const int kon = letzter1 + 1; // the count of the consistency intervals
    ASSERT_EQ(z[kon], QByteArray("100\r"));

    struct Fall {
        const char* meldung;
        int zaehler;    // line of the count
        int letzte;     // last line of the last entry
        int zeilen;     // lines per entry
    };
    const Fall faelle[] = {
        {"Zu viele Texte \"links\" 1 | in BS1|", erster1 - 2, letzter1, 2},
        {"Zu viele Texte \"links\" 2| in BS1|", -1, letzter2, 2},
        {"Zu viele Konsistenzen | in BS1|", kon, kon + 100, 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.meldung);
        QList<QByteArray> y = z;
        int zaehler = f.zaehler;
        if (zaehler < 0) {
            // block B: the count is the first field of the "#" line before
            // the first entry
            zaehler = erster2 - 2;
            ASSERT_TRUE(y[zaehler].startsWith("100 #")) << y[zaehler].toStdString();
            y[zaehler] = "101" + y[zaehler].mid(3);
        } else {
            y[zaehler] = "101\r";
        }
        for (int k = 0; k < f.zeilen; ++k)
            y.insert(f.letzte + 1 + k, y[f.letzte - f.zeilen + 1 + k]);
        dokumentzuruecksetzen();
        const Leseergebnis e = dokumentauslesen(y.join('\n'), QStringLiteral("x"), false);
        ASSERT_NE(e.ausgang, Leseausgang::Fehler) << e.fehler.toStdString() << " line " << e.fehlerzeile;
        ASSERT_EQ(e.meldungen.size(), 1u);
        EXPECT_EQ(e.meldungen[0].text, QString::fromUtf8(f.meldung));
        EXPECT_EQ(e.meldungen[0].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(e.meldungen[0].knoepfe, QStringLiteral("  OK  |"));
        EXPECT_TRUE(e.gekuerzt);
        ASSERT_EQ(anzbohrprofile, 2);
        const rks& p = *bohrprofile[1];
        EXPECT_EQ(p.txtct1, 100);
        EXPECT_EQ(p.txtct2, 100);
        EXPECT_EQ(p.konct, 100);
        EXPECT_EQ(p.txtli1[100].txtli, QStringLiteral("Links1 Nr 100"));
        EXPECT_EQ(p.txtli2[100].txtli, QStringLiteral("Links2 Nr 100"));
        EXPECT_FLOAT_EQ(p.kon[100].bis, 1.01f);
        EXPECT_EQ(p.schct, 3);
        EXPECT_EQ(p.lage(3).ftxt, QStringLiteral("Schicht 3"));
        EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BS2"));
        EXPECT_EQ(bohrprofile[2]->lage(2).ftxt, QStringLiteral("Schicht 2"));
        ASSERT_EQ(anzrammsondierungen, 1);
        EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("DPH 1"));
    }
}

// Appending a document: its profiles come after the open ones, and its
// second side-text columns go to the appended profiles, not to the first.
TEST_F(SignaturPruefungDokument, AppendedProfilesGetTheirOwnSecondColumn)
{
    ASSERT_TRUE(erzeugerks(1));
    einfachesprofil(*bohrprofile[1], "NEU", 2);
    bohrprofile[1]->txtct2 = 1;
    bohrprofile[1]->txtli2[1].txtli = QStringLiteral("angehaengt");
    bohrprofile[1]->txtabstd2 = 3.5;
    anzbohrprofile = 1;
    const QByteArray anhang = dokumentbytes();
    dokumentzuruecksetzen();

    volleprofile();
    const Leseergebnis e = dokumentauslesen(anhang, QStringLiteral("anhang"), true);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    ASSERT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(bohrprofile[3]->bez, QStringLiteral("NEU"));
    EXPECT_EQ(bohrprofile[3]->txtct2, 1);
    EXPECT_EQ(bohrprofile[3]->txtli2[1].txtli, QStringLiteral("angehaengt"));
    EXPECT_EQ(bohrprofile[3]->txtabstd2, 3.5);
    EXPECT_EQ(bohrprofile[1]->txtct2, 100);
    EXPECT_EQ(bohrprofile[1]->txtli2[1].txtli, QStringLiteral("Links2 Nr 1"));
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BS2"));
    EXPECT_EQ(bohrprofile[2]->txtct2, 0);
}

// The end of a version-0 count stream: a negative value that is the tenth
// of its line ends the stream without skipping the next line; ten values
// followed by a line of their own with the end mark.
TEST(SignaturPruefungBloecke, EndOfTheOldCountStream)
{
    const QList<QByteArray> kopf = {"DPH", "1.00", "0.4", "1.0", "40", "4.0", "3.0"};
    struct Fall {
        const char* was;
        QList<QByteArray> strom;
        int anzahl;
    };
    const Fall faelle[] = {
        {"end mark tenth on its line", {"1 2 3 4 5 6 7 8 9 -1"}, 9},
        {"end mark on a line of its own", {"1 2 3 4 5 6 7 8 9 10", "-1"}, 10},
        {"end mark after eleven", {"1 2 3 4 5 6 7 8 9 10", "11 -5 99"}, 11},
    };
    for (const int v : {0, 1})
        for (const Fall& f : faelle) {
            SCOPED_TRACE(f.was);
            SCOPED_TRACE(v);
            Speicherquelle q(crlf(kopf + f.strom + QList<QByteArray>{"NAECHSTE"}));
            lrs r;
            setzelrsgrundwerte(r);
            lrseinlesen(q, r, v);
            ASSERT_TRUE(q.ok()) << q.fehler().toStdString();
            for (int i = 1; i <= f.anzahl; ++i)
                EXPECT_EQ(r.sztab[i], i);
            EXPECT_EQ(r.sztab[f.anzahl + 1], -1);
            EXPECT_EQ(q.zeile(), QStringLiteral("NAECHSTE"));
        }
}

// The count line of the profiles in its older forms, and the document of a
// single profile: its count line, its own second column, no probings.
TEST_F(SignaturPruefungDokument, CountLineFormsAndTheSingleProfileDocument)
{
    volleprofile();
    const QByteArray voll = dokumentbytes();
    QList<QByteArray> z = voll.split('\n');
    int zaehler = -1;
    for (int i = 0; i < z.size() && zaehler < 0; ++i)
        if (z[i].startsWith("2 \t"))
            zaehler = i;
    ASSERT_GT(zaehler, 0);
    for (const QByteArray& form : {QByteArray("2"), QByteArray("2  :QUOR-Datum 05.12.2000 Anzahl Bohrungen"),
                                   QByteArray("2 Anzahl RKS")}) {
        SCOPED_TRACE(form.toStdString());
        QList<QByteArray> y = z;
        y[zaehler] = form + "\r";
        dokumentzuruecksetzen();
        const Leseergebnis e = dokumentauslesen(y.join('\n'), QStringLiteral("x"), false);
        ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
        ASSERT_EQ(anzbohrprofile, 2);
        EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BS2"));
        EXPECT_EQ(anzrammsondierungen, 1);
    }

    dokumentzuruecksetzen();
    ASSERT_EQ(dokumentauslesen(voll, QStringLiteral("voll"), false).ausgang, Leseausgang::Gelesen);
    const QByteArray eins = dokumentbytes(true, 1);
    const QList<QByteArray> e1 = eins.split('\n');
    EXPECT_GE(zeilevon(e1, "1    :QUOR-Datum 05.12.2000 Anzahl Bohrungen"), 0);
    EXPECT_LT(zeilevon(e1, "BS2"), 0);
    EXPECT_LT(zeilevon(e1, "DPH 1"), 0);
    dokumentzuruecksetzen();
    const Leseergebnis e = dokumentauslesen(eins, QStringLiteral("eins"), false);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BS1"));
    EXPECT_EQ(bohrprofile[1]->txtct2, 100);
    EXPECT_EQ(bohrprofile[1]->txtli2[100].txtli, QStringLiteral("Links2 Nr 100"));
    EXPECT_EQ(anzrammsondierungen, 0);
}

// Damaged profile blocks opened by the user: the error box is shown and the
// open document stays as it was, byte for byte.
TEST_F(SignaturPruefungDokument, DamagedProfileBlocksLeaveTheOpenDocument)
{
    volleprofile();
    const QByteArray vorher = dokumentbytes();
    const QList<QByteArray> z = vorher.split('\n');
    const int erster1 = zeilevon(z, "Links1 Nr 1");
    const int bez2 = zeilevon(z, "BS2");
    ASSERT_GT(erster1, 0);
    ASSERT_GT(bez2, 0);
    QList<QByteArray> buchstaben = z;
    buchstaben[erster1 - 2] = "hundert\r";       // count of column 1
    QList<QByteArray> ohneende = z.mid(0, bez2 + 3); // cut inside profile 2
    QList<QByteArray> tiefe = z;
    tiefe[erster1 - 1] = "x.5 0 5\r";            // depth of the first entry

    const QString ordner = platform::newTestFolder();
    for (const auto& [was, daten] : {std::pair{"letters for a count", buchstaben.join('\n')},
                                     std::pair{"cut inside a block", ohneende.join('\n')},
                                     std::pair{"letters for a depth", tiefe.join('\n')}}) {
        SCOPED_TRACE(was);
        const QString name = ordner + QStringLiteral("/kaputt.kzq");
        QFile d(name);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(daten);
        d.close();
        bool gezeigt = false;
        platform::queueResponder([&](platform::ModalRequest& m) {
            gezeigt = true;
            EXPECT_FALSE(m.text.isEmpty());
            return 1;
        });
        QString n = name;
        EXPECT_FALSE(kzqdateiladen(true, true, true, false, n));
        EXPECT_TRUE(gezeigt);
        EXPECT_EQ(dokumentbytes(), vorher);
        EXPECT_EQ(anzbohrprofile, 2);
        EXPECT_EQ(bohrprofile[1]->txtct1, 100);
    }
}

// ---------------------------------------------------------------------------
// Drawing

namespace
{

/// A stroke in world coordinates.
struct Strich {
    double x1, y1, x2, y2;
};

class SignaturPruefungZeichnung : public LogTest
{
  protected:
    static constexpr double kEps = 0.006; // a little more than two device units

    /// World x and y of device units of the trace (see LogTest::start).
    static double wx(double d) { return d / (1.4 * 12768) * 41.58; }
    static double wy(double d) { return 75 + d / 12768 * 29.7; }

    /// The strokes of the trace in world coordinates.
    std::vector<Strich> striche() const
    {
        std::vector<Strich> r;
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList f = z.split(u' ');
            r.push_back({wx(f[1].toDouble()), wy(f[2].toDouble()), wx(f[3].toDouble()), wy(f[4].toDouble())});
        }
        return r;
    }

    /// Fills one part of the given width at x0 = 10, depths von..bis below a
    /// top at 100, with the grid the log uses (0.25 mm cells).
    bool fuelle(std::array<qint32, 4> codes, double breite, double von, double bis, double sumpf = 0)
    {
        setzesignaturbasis(10, 100);
        sigk.teilbreite = breite;
        sigk.nx = std::min(320, qint32(std::floor(breite / (0.25 * sigk.mmx))));
        sigk.zellex = breite / sigk.nx;
        sigk.oben = von;
        sigk.unten = bis;
        sigk.sumpftiefe = sumpf;
        setzesignaturschalter();
        return fuellesignaturen(codes, 2.5, 5);
    }

    /// Every expected stroke is drawn once (in either direction) and nothing else.
    static void gleicheStriche(std::vector<Strich> ist, const std::vector<Strich>& soll)
    {
        auto nah = [](double a, double b) { return std::abs(a - b) <= kEps; };
        std::vector<Strich> fehlt;
        for (const Strich& s : soll) {
            auto it = std::find_if(ist.begin(), ist.end(), [&](const Strich& t) {
                return (nah(s.x1, t.x1) && nah(s.y1, t.y1) && nah(s.x2, t.x2) && nah(s.y2, t.y2)) ||
                       (nah(s.x1, t.x2) && nah(s.y1, t.y2) && nah(s.x2, t.x1) && nah(s.y2, t.y1));
            });
            if (it == ist.end())
                fehlt.push_back(s);
            else
                ist.erase(it);
        }
        for (const Strich& s : fehlt)
            ADD_FAILURE() << "missing stroke " << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
        for (const Strich& s : ist)
            ADD_FAILURE() << "extra stroke " << s.x1 << "," << s.y1 << " - " << s.x2 << "," << s.y2;
    }
};

} // namespace

// Clay is a horizontal dash of 3 mm of paper: 0.3 m at 1:100, 0.6 m at
// 1:200, 0.15 m at 1:50, 0.3 / 0.3048 world units when they are feet;
// every dash lies inside its layer.
TEST_F(SignaturPruefungZeichnung, ClayDashesFollowTheScaleAndStayInTheirLayer)
{
    struct Fall {
        double n;
        int einheit;
        double laenge;
    };
    for (const auto& [n, einheit, laenge] : {Fall{100, 0, 0.3}, Fall{200, 0, 0.6}, Fall{50, 0, 0.15},
                                            Fall{100, 3, 0.3 / 0.3048}}) {
        SCOPED_TRACE(n);
        SCOPED_TRACE(einheit);
        massstabx = massstaby = n;
        laengeneinheit = einheit;
        start();
        ASSERT_TRUE(fuelle({10, 0, 0, 0}, 2.0, 0.2, 1.4));
        const auto s = striche();
        ASSERT_FALSE(s.empty());
        for (const Strich& t : s) {
            EXPECT_NEAR(t.y1, t.y2, kEps);
            EXPECT_NEAR(std::abs(t.x2 - t.x1), laenge, kEps);
            EXPECT_GE(std::min(t.x1, t.x2), 10 - kEps);
            EXPECT_LE(std::max(t.x1, t.x2), 12 + kEps);
            EXPECT_LE(t.y1, 100 - 0.2 + kEps);
            EXPECT_GE(t.y1, 100 - 1.4 - kEps);
        }
    }
    laengeneinheit = 0;
}

// Symbols drawn with strokes never leave the layer they fill, also in the
// short last strip and with all four shares in use.
TEST_F(SignaturPruefungZeichnung, StrokeSymbolsStayInsideTheirLayer)
{
    const std::array<qint32, 4> faelle[] = {
        {70, 0, 0, 0},    {170, 0, 0, 0},   {190, 0, 0, 0},   {200, 0, 0, 0},
        {160, 0, 0, 0},   {10, 70, 170, 190}, {270, 0, 0, 0}, {290, 300, 0, 0},
        {310, 320, 330, 340}, {360, 370, 390, 0},
    };
    for (const auto& codes : faelle) {
        SCOPED_TRACE(::testing::PrintToString(codes));
        start();
        ASSERT_TRUE(fuelle(codes, 2.0, 0.2, 1.1));
        const auto s = striche();
        EXPECT_FALSE(s.empty());
        for (const Strich& t : s)
            for (const auto& [x, y] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
                EXPECT_GE(x, 10 - kEps);
                EXPECT_LE(x, 12 + kEps);
                EXPECT_LE(y, 100 - 0.2 + kEps);
                EXPECT_GE(y, 100 - 1.1 - kEps);
            }
    }
}

// The whole-layer patterns at 1:100 in a part 2 m wide from depth 0 to
// 1.1 m (two strips): every stroke where it belongs, each drawn once.
TEST_F(SignaturPruefungZeichnung, WholeLayerPatternsAtTheirHandWorkedPositions)
{
    std::vector<Strich> vertikal, horizontal, filter;
    for (int k = 1; k <= 11; k += 2)
        vertikal.push_back({10 + 2.0 * k / 12, 100, 10 + 2.0 * k / 12, 98.9});
    for (int k = 1; k <= 7; ++k)
        horizontal.push_back({10, 100 - 0.15 * k, 12, 100 - 0.15 * k});
    for (const double x : {10 + 2.0 / 6, 11.0, 10 + 10.0 / 6}) {
        for (const double y : {0.3, 0.6, 0.9})
            filter.push_back({x, 100 - (y - 0.15), x, 100 - y});
        filter.push_back({x, 100 - 1.05, x, 100 - 1.1});
    }
    struct Fall {
        const char* was;
        qint32 code;
        double sumpf;
        std::vector<Strich> soll;
    };
    const Fall faelle[] = {
        {"510 vertical lines", 510, 0, vertikal},
        {"520 horizontal lines", 520, 0, horizontal},
        {"500 filter pipe", 500, 0, filter},
        {"540 lid", 540, 0, {{9.9, 98.9, 9.9, 100.1}, {9.9, 100.1, 12.1, 100.1}, {12.1, 100.1, 12.1, 98.9}}},
        {"550 sump", 550, 0, {{9.9, 100, 9.9, 98.8}, {9.9, 98.8, 12.1, 98.8}, {12.1, 98.8, 12.1, 100}}},
        {"550 sump 0.4 m deeper", 550, 0.4,
         {{9.9, 100, 9.9, 98.4}, {9.9, 98.4, 12.1, 98.4}, {12.1, 98.4, 12.1, 100}}},
        {"560 outer lines", 560, 0, {{9.9, 100, 9.9, 98.9}, {12.1, 100, 12.1, 98.9}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        start();
        ASSERT_TRUE(fuelle({f.code, 0, 0, 0}, 2.0, 0.0, 1.1, f.sumpf));
        gleicheStriche(striche(), f.soll);
    }
    // Horizontal lines need more than 1.5 mm of layer.
    start();
    ASSERT_TRUE(fuelle({520, 0, 0, 0}, 2.0, 0.5, 0.65));
    EXPECT_TRUE(striche().empty());
    start();
    ASSERT_TRUE(fuelle({520, 0, 0, 0}, 2.0, 0.5, 0.66));
    gleicheStriche(striche(), {{10, 99.35, 12, 99.35}});
}

// Slope loam is hatched at 45 degrees every 2.5 mm over the whole part,
// cross hatching every 4 mm both ways; once, even when the layer needs two
// strips.
TEST_F(SignaturPruefungZeichnung, HatchingsCoverThePartOnce)
{
    // Lines x + depth = c inside the part 1 m wide and `tief` deep,
    // mirrored: (1 - x) + depth = c.
    auto linien = [](double abstand, double tief, bool spiegel) {
        std::vector<Strich> r;
        for (int k = 1; abstand * k < 1.0 + tief - 1e-6; ++k) {
            const double c = abstand * k;
            const double xa = std::max(0.0, c - tief), da = c - xa; // lower left end
            const double xb = std::min(1.0, c), db = c - xb;        // upper right end
            if (spiegel)
                r.push_back({11 - xa, 100 - da, 11 - xb, 100 - db});
            else
                r.push_back({10 + xa, 100 - da, 10 + xb, 100 - db});
        }
        return r;
    };
    ASSERT_TRUE(fuelle({110, 0, 0, 0}, 1.0, 0.0, 1.6));
    gleicheStriche(striche(), linien(0.25, 1.6, false));

    start();
    ASSERT_TRUE(fuelle({530, 0, 0, 0}, 1.0, 0.0, 1.5));
    auto kreuz = linien(0.4, 1.5, false);
    for (const Strich& t : linien(0.4, 1.5, true))
        kreuz.push_back(t);
    gleicheStriche(striche(), kreuz);
}

// Banded clay: every 2 mm two lines across the left half, 0.75 mm apart,
// and the same band 1 mm deeper across the right half while it fits.
TEST_F(SignaturPruefungZeichnung, BandedClayBands)
{
    ASSERT_TRUE(fuelle({180, 0, 0, 0}, 2.0, 0.0, 0.55));
    std::vector<Strich> lang;
    for (const Strich& t : striche())
        if (std::hypot(t.x2 - t.x1, t.y2 - t.y1) > 0.3)
            lang.push_back(t);
    std::vector<Strich> soll;
    for (const double y : {0.2, 0.4}) {
        soll.push_back({10, 100 - y, 11, 100 - y});
        soll.push_back({10, 100 - (y - 0.075), 11, 100 - (y - 0.075)});
        soll.push_back({11, 100 - (y + 0.1), 12, 100 - (y + 0.1)});
        soll.push_back({11, 100 - (y + 0.025), 12, 100 - (y + 0.025)});
    }
    gleicheStriche(lang, soll);
}

// The labels "Mu" and "A" stand once per layer, midway between its top and
// base whatever its height, and shrink in a part too narrow for them.
TEST_F(SignaturPruefungZeichnung, LabelsStandMidwayOnceAndShrinkInNarrowParts)
{
    struct Text {
        double x, y, groesse;
        QString text;
    };
    auto texte = [&] {
        std::vector<Text> r;
        for (const QString& z : zeilen(QStringLiteral("text"))) {
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            r.push_back({wx(f[1].toDouble()), wy(f[2].toDouble()), f[5].toDouble(), z.mid(a + 1, z.size() - a - 2)});
        }
        return r;
    };
    auto zeichne = [&](qint32 code, double breite, double von, double bis) {
        start();
        logtest::Textprotokoll tp(trace);
        EXPECT_TRUE(fuelle({code, 0, 0, 0}, breite, von, bis));
        return texte();
    };
    for (const auto& [code, text] : {std::pair{80, "Mu"}, std::pair{90, "A"}}) {
        SCOPED_TRACE(text);
        const auto flach = zeichne(code, 2.0, 0.0, 0.3);
        const auto tief = zeichne(code, 2.0, 0.5, 2.5); // three strips
        ASSERT_EQ(flach.size(), 1u);
        ASSERT_EQ(tief.size(), 1u);
        EXPECT_EQ(flach[0].text, QString::fromLatin1(text));
        // Midway: 100 - 0.15 and 100 - 1.5; the baseline keeps its offset.
        EXPECT_NEAR((flach[0].y - (100 - 0.15)) - (tief[0].y - (100 - 1.5)), 0, kEps);
        EXPECT_NEAR(flach[0].x, tief[0].x, kEps);
        EXPECT_LT(flach[0].x, 11);
        const auto eng = zeichne(code, 0.1, 0.0, 0.3);
        ASSERT_EQ(eng.size(), 1u);
        EXPECT_LT(eng[0].groesse, flach[0].groesse);
        EXPECT_GE(eng[0].x, 10 - kEps); // fits the 1 mm part
    }
}

// Twin mode doubles every stroke of a placed symbol, shifted, but the dot
// of blocks is drawn once.
TEST_F(SignaturPruefungZeichnung, TwinModeDoublesStrokesButNotTheDotOfBlocks)
{
    for (const qint32 code : {10, 60}) {
        SCOPED_TRACE(code);
        start();
        setzesignaturbasis(10, 100);
        sigk.teilbreite = 2.0;
        sigk.nx = 80;
        sigk.zellex = 2.0 / 80;
        sigk.oben = 0;
        sigk.unten = 0.7;
        sigk.doppelt = 1;
        sigk.versatz2x = 0.05;
        sigk.versatz2y = -0.03;
        setzesignaturschalter();
        ASSERT_TRUE(fuellesignaturen({code, 0, 0, 0}, 2.5, 5));
        const auto s = striche();
        std::vector<Strich> punkte, linien;
        for (const Strich& t : s)
            (std::abs(t.x1 - t.x2) < 1e-9 && std::abs(t.y1 - t.y2) < 1e-9 ? punkte : linien).push_back(t);
        auto hat = [&](const std::vector<Strich>& v, const Strich& t) {
            return std::any_of(v.begin(), v.end(), [&](const Strich& u) {
                return std::abs(u.x1 - t.x1) <= kEps && std::abs(u.y1 - t.y1) <= kEps &&
                       std::abs(u.x2 - t.x2) <= kEps && std::abs(u.y2 - t.y2) <= kEps;
            });
        };
        ASSERT_FALSE(linien.empty());
        int zwillinge = 0;
        for (const Strich& t : linien)
            if (hat(linien, {t.x1 + 0.05, t.y1 - 0.03, t.x2 + 0.05, t.y2 - 0.03}))
                ++zwillinge;
        EXPECT_EQ(2 * zwillinge, int(linien.size()));
        if (code == 10) {
            EXPECT_TRUE(punkte.empty());
        } else {
            ASSERT_FALSE(punkte.empty());
            for (const Strich& t : punkte) {
                EXPECT_FALSE(hat(punkte, {t.x1 + 0.05, t.y1 - 0.03, t.x2 + 0.05, t.y2 - 0.03}));
                EXPECT_FALSE(hat(punkte, {t.x1 - 0.05, t.y1 + 0.03, t.x2 - 0.05, t.y2 + 0.03}));
            }
        }
    }
}

// Consistency symbols beside a column 1 m wide at 10..11, top at 100, at
// 1:100: lines and dashes at their millimetre offsets, circles as octagons.
TEST_F(SignaturPruefungZeichnung, ConsistencySymbolsAtTheirOffsets)
{
    setzesignaturbasis(10, 100);
    sigk.teilbreite = 1.0;
    struct Fall {
        const char* was;
        double d;
        qint32 konart;
        double von, bis;
        std::vector<Strich> soll;
    };
    const Fall faelle[] = {
        {"fest right", 1, 2, 0.2, 0.8, {{11.15, 99.8, 11.15, 99.2}, {11.25, 99.8, 11.25, 99.2}}},
        {"halbfest left", -1, 3, 0.2, 0.8, {{10.85, 99.8, 10.85, 99.2}}},
        {"steif right", 1, 4, 0.0, 0.8,
         {{11.15, 99.85, 11.15, 99.7}, {11.15, 99.55, 11.15, 99.4}, {11.15, 99.25, 11.15, 99.2}}},
        {"steif - halbfest left", -1, 34, 0.0, 0.65,
         {{10.85, 99.85, 10.85, 99.7}, {10.85, 99.55, 10.85, 99.4}, {10.75, 100, 10.75, 99.35}}},
        {"halbfest - fest right", 1, 23, 0.1, 0.4,
         {{11.125, 99.9, 11.125, 99.6}, {11.225, 99.9, 11.225, 99.6}, {11.3, 99.9, 11.3, 99.6}}},
        {"frisch right", 1, 13, 0.1, 0.4,
         {{11.15, 99.9, 11.3, 99.9}, {11.3, 99.9, 11.3, 99.6}, {11.3, 99.6, 11.15, 99.6}, {11.15, 99.6, 11.15, 99.9}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        start();
        konsistenzzeichnen(f.d, f.von, f.bis, f.konart);
        gleicheStriche(striche(), f.soll);
    }

    // "klüftig": zigzag 1.5 mm wide with a 2 mm step about 2 mm beside the
    // column, ending with part of a diagonal.
    start();
    konsistenzzeichnen(1, 0.0, 0.5, 1);
    gleicheStriche(striche(), {{11.275, 100, 11.125, 99.8},
                               {11.125, 99.8, 11.275, 99.8},
                               {11.275, 99.8, 11.125, 99.6},
                               {11.125, 99.6, 11.275, 99.6},
                               {11.275, 99.6, 11.2, 99.5}});
    // "weich": a wave through x + 0.75 mm * sin(k / pi) every 0.25 mm of depth.
    start();
    konsistenzzeichnen(1, 0.0, 0.11, 5);
    std::vector<Strich> welle, gezeichnet;
    for (int k = 1; k <= 4; ++k) {
        auto x = [](int i) { return 11.2 + 0.075 * std::sin(i / 3.141592654); };
        welle.push_back({x(k - 1), 100 - 0.025 * (k - 1), x(k), 100 - 0.025 * k});
    }
    for (const Strich& t : striche())
        if (std::hypot(t.x2 - t.x1, t.y2 - t.y1) > 1e-9)
            gezeichnet.push_back(t);
    gleicheStriche(gezeichnet, welle);

    // "locker" by the old rule: hollow circles of 0.5 mm at 2 mm, every
    // 1.5 mm from 0.75 mm below the top.
    lagerungsdichtedin = 6;
    start();
    konsistenzzeichnen(1, 0.0, 0.62, 9);
    const auto s = striche();
    EXPECT_EQ(s.size(), 4u * 8u);
    for (const Strich& t : s)
        for (const auto& [x, y] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
            bool aufkreis = false;
            for (const double g : {0.075, 0.225, 0.375, 0.525})
                aufkreis = aufkreis || std::abs(std::hypot(x - 11.2, y - (100 - g)) - 0.05) <= kEps;
            EXPECT_TRUE(aufkreis) << x << "," << y;
        }
    // Unknown codes draw nothing.
    start();
    konsistenzzeichnen(1, 0.0, 0.62, 17);
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
}

// Height labels as the log writes them above the column.
TEST(SignaturPruefungHoehentext, PrefixSignAndNumberText)
{
    EXPECT_EQ(bildehoehentext(QStringLiteral("GOK"), QStringLiteral("35.20 mNHN"), 35.2f),
              QStringLiteral("GOK +35.20 mNHN"));
    EXPECT_EQ(bildehoehentext(QStringLiteral("GOK  "), QStringLiteral("-0.40"), -0.4f),
              QStringLiteral("GOK   -0.40"));
    EXPECT_EQ(bildehoehentext(QStringLiteral("GOK"), QStringLiteral("0.00"), 0.0f), QStringLiteral("GOK 0.00"));
    EXPECT_EQ(bildehoehentext(QStringLiteral("  "), QStringLiteral("7.10"), 7.1f), QStringLiteral("7.10"));
}

// The secondary kinds have their halves: share 3 draws in the right half of
// the part, share 4 in the left half, whole symbols included.
TEST_F(SignaturPruefungZeichnung, SecondaryKindsKeepToTheirHalves)
{
    struct Fall {
        const char* was;
        std::array<qint32, 4> codes;
        bool rechts;
    };
    for (const Fall& f : {Fall{"clay as share 3", {0, 0, 10, 0}, true}, Fall{"clay as share 4", {0, 0, 0, 10}, false},
                          Fall{"peat as share 3", {0, 0, 70, 0}, true}, Fall{"peat as share 4", {0, 0, 0, 70}, false}}) {
        SCOPED_TRACE(f.was);
        start();
        ASSERT_TRUE(fuelle(f.codes, 4.0, 0.0, 0.7));
        const auto s = striche();
        ASSERT_FALSE(s.empty());
        for (const Strich& t : s) {
            if (f.rechts) {
                EXPECT_GE(std::min(t.x1, t.x2), 12 - kEps);
                EXPECT_LE(std::max(t.x1, t.x2), 14 + kEps);
            } else {
                EXPECT_GE(std::min(t.x1, t.x2), 10 - kEps);
                EXPECT_LE(std::max(t.x1, t.x2), 12 + kEps);
            }
        }
    }
}

// Nothing is drawn for a layer whose codes have no symbol, nor in a part
// too narrow for a grid; either way the next layer starts at this one's base.
TEST_F(SignaturPruefungZeichnung, NothingDrawnWithoutKnownCodesOrGrid)
{
    ASSERT_TRUE(fuelle({0, 0, 0, 0}, 2.0, 0.0, 2.5));
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
    EXPECT_EQ(sigk.oben, 2.5);

    start();
    setzesignaturbasis(10, 100);
    sigk.teilbreite = 0.01;
    sigk.nx = 0;
    sigk.zellex = kKeinRaster;
    sigk.oben = 0.5;
    sigk.unten = 1.5;
    setzesignaturschalter();
    ASSERT_TRUE(fuellesignaturen({10, 20, 30, 520}, 2.5, 5));
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
    EXPECT_EQ(sigk.oben, 1.5);
}

// Density symbols by both rules: circles of 0.5 or 0.4 mm at their offsets
// (every point of their outline on one of the circles), dashes of 2 mm for
// very loose packing by the old rule.
TEST_F(SignaturPruefungZeichnung, DensitySymbolsByBothRules)
{
    setzesignaturbasis(10, 100);
    sigk.teilbreite = 1.0;
    struct Kreis {
        double x, r;
    };
    struct Fall {
        const char* was;
        int din;
        qint32 konart;
        std::vector<Kreis> kreise; // in every step
    };
    const Fall faelle[] = {
        {"mitteldicht, old rule", 6, 10, {{11.2, 0.05}}},
        {"mitteldicht, DIN", 5, 10, {{11.15, 0.04}, {11.3, 0.04}}},
        {"dicht, old rule", 6, 11, {{11.15, 0.04}, {11.3, 0.04}}},
        {"locker, DIN", 5, 9, {{11.2, 0.05}}},
    };
    const double schritte[] = {0.075, 0.225, 0.375, 0.525};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        lagerungsdichtedin = f.din;
        start();
        konsistenzzeichnen(1, 0.0, 0.62, f.konart);
        const auto s = striche();
        ASSERT_FALSE(s.empty());
        std::vector<int> getroffen(f.kreise.size() * 4, 0);
        for (const Strich& t : s)
            for (const auto& [x, y] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
                bool auf = false;
                for (size_t k = 0; k < f.kreise.size(); ++k)
                    for (int g = 0; g < 4; ++g)
                        if (std::abs(std::hypot(x - f.kreise[k].x, y - (100 - schritte[g])) - f.kreise[k].r) <= kEps) {
                            auf = true;
                            ++getroffen[k * 4 + size_t(g)];
                        }
                EXPECT_TRUE(auf) << x << "," << y;
            }
        for (size_t i = 0; i < getroffen.size(); ++i)
            EXPECT_GE(getroffen[i], 8) << "circle " << i;
    }
    // Very loose by the old rule: a dash of 2 mm at each step.
    lagerungsdichtedin = 6;
    start();
    konsistenzzeichnen(1, 0.0, 0.62, 8);
    std::vector<Strich> soll;
    for (const double g : schritte)
        soll.push_back({11.1, 100 - g, 11.3, 100 - g});
    gleicheStriche(striche(), soll);
}

// A stronger fill setting leaves smaller gaps: more clay dashes in the
// same part than the weakest setting.
TEST_F(SignaturPruefungZeichnung, StrongerFillGivesMoreSymbols)
{
    std::vector<size_t> anzahl;
    for (const int grad : {0, 4}) {
        fuellungsgrad = grad;
        start();
        ASSERT_TRUE(fuelle({10, 0, 0, 0}, 4.0, 0.0, 1.5));
        anzahl.push_back(striche().size());
    }
    EXPECT_GT(anzahl[1], anzahl[0]);
}

// Opened by the user, a column of 101 side texts shows its box once the
// file is read, and the document holds the profiles of the file.
TEST_F(SignaturPruefungDokument, OpeningAFileWithTooManySideTextsShowsTheBox)
{
    volleprofile();
    QList<QByteArray> z = dokumentbytes().split('\n');
    const int erster = zeilevon(z, "Links1 Nr 1"), letzter = zeilevon(z, "Links1 Nr 100");
    ASSERT_GT(erster, 2);
    z[erster - 2] = "101\r";
    z.insert(letzter + 1, z[letzter]);
    z.insert(letzter + 1, z[letzter - 1]);
    const QString name = platform::newTestFolder() + QStringLiteral("/viele.kzq");
    {
        QFile d(name);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(z.join('\n'));
    }
    dokumentzuruecksetzen();
    std::vector<platform::ModalRequest> gesehen;
    platform::queueResponder([&](platform::ModalRequest& m) {
        gesehen.push_back(m);
        return 1;
    });
    QString n = name;
    EXPECT_TRUE(kzqdateiladen(false, true, true, false, n));
    ASSERT_EQ(gesehen.size(), 1u);
    EXPECT_EQ(gesehen[0].title, QStringLiteral("Fehler"));
    EXPECT_TRUE(gesehen[0].text.contains(QStringLiteral("Zu viele Texte \"links\" 1"))) << gesehen[0].text.toStdString();
    EXPECT_TRUE(gesehen[0].text.contains(QStringLiteral("BS1"))) << gesehen[0].text.toStdString();
    ASSERT_EQ(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[1]->txtct1, 100);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BS2"));
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("DPH 1"));
}

// The depth-label kind is stored after each layer. A profile without layers
// read from a file must not keep the kind of the profile that used its slot
// in the document opened before.
TEST_F(SignaturPruefungDokument, ProfileWithoutLayersTakesNoKindFromThePreviousDocument)
{
    ASSERT_TRUE(erzeugerks(1));
    einfachesprofil(*bohrprofile[1], "LEER", 1);
    bohrprofile[1]->schct = 0;
    anzbohrprofile = 1;
    const QByteArray leer = dokumentbytes();

    dokumentzuruecksetzen();
    ASSERT_TRUE(erzeugerks(1));
    einfachesprofil(*bohrprofile[1], "ALT", 2);
    bohrprofile[1]->artabshoeherks = 2;
    anzbohrprofile = 1;
    const QByteArray alt = dokumentbytes();
    dokumentzuruecksetzen();
    ASSERT_EQ(dokumentauslesen(alt, QStringLiteral("alt"), false).ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(bohrprofile[1]->artabshoeherks, 2);

    ASSERT_EQ(dokumentauslesen(leer, QStringLiteral("leer"), false).ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("LEER"));
    EXPECT_EQ(bohrprofile[1]->schct, 0);
    EXPECT_EQ(bohrprofile[1]->artabshoeherks, 0);
}

// Rock: "Z" is written at magnification 15, the "+" of granite after it at
// 20; texts are written once even in twin mode.
TEST_F(SignaturPruefungZeichnung, RockTextsTheirSizesAndNoTwin)
{
    start();
    logtest::Textprotokoll tp(trace);
    setzesignaturbasis(10, 100);
    sigk.teilbreite = 3.0;
    sigk.nx = 120;
    sigk.zellex = 3.0 / 120;
    sigk.oben = 0;
    sigk.unten = 0.7;
    sigk.doppelt = 1;
    sigk.versatz2x = 0.05;
    sigk.versatz2y = -0.03;
    setzesignaturschalter();
    ASSERT_TRUE(fuellesignaturen({380, 0, 0, 0}, 2.5, 5));
    struct Text {
        double x, y, groesse;
        QString text;
    };
    std::vector<Text> z, plus;
    for (const QString& l : zeilen(QStringLiteral("text"))) {
        const QStringList f = l.split(u' ');
        const int a = int(l.indexOf(u'"'));
        const Text t{wx(f[1].toDouble()), wy(f[2].toDouble()), f[5].toDouble(), l.mid(a + 1, l.size() - a - 2)};
        (t.text == QStringLiteral("Z") ? z : plus).push_back(t);
    }
    ASSERT_FALSE(z.empty());
    ASSERT_FALSE(plus.empty());
    for (const Text& t : plus)
        EXPECT_EQ(t.text, QStringLiteral("+"));
    EXPECT_NEAR(plus[0].groesse / z[0].groesse, 20.0 / 15.0, 0.01);
    for (const auto* liste : {&z, &plus})
        for (const Text& t : *liste)
            for (const Text& u : *liste)
                EXPECT_FALSE(std::abs(u.x - t.x - 0.05) <= kEps && std::abs(u.y - t.y + 0.03) <= kEps)
                    << t.text.toStdString() << " doubled at " << t.x << "," << t.y;
}

// Texts marked OEM are stored in code page 850, plain texts in Windows-1252;
// each comes back as typed.
TEST(SignaturPruefungBloecke, OemAndPlainTextsInTheirCodePages)
{
    auto p = neuesrks(1);
    einfachesprofil(*p, "X", 1);
    p->bez = QStringLiteral("Bohrung Süd");
    p->lage(1).ftxt = QStringLiteral("Schluff, tonig, grün");
    p->gwartedavor_str = QStringLiteral("artesisch ü");
    p->txtct2 = 1;
    p->txtli2[1].txtli = QStringLiteral("Kernprobe Ä");
    Speicherziel a, b;
    profilschreiben(a, *p);
    profiltexteschreiben(b, *p);
    const QList<QByteArray> za = a.daten().split('\n'), zb = b.daten().split('\n');
    EXPECT_GE(zeilevon(za, "Bohrung S\x81" "d"), 0);
    EXPECT_GE(zeilevon(za, "Schluff, tonig, gr\x81" "n"), 0);
    EXPECT_GE(zeilevon(za, "artesisch \xfc"), 0);
    EXPECT_GE(zeilevon(zb, "Kernprobe \xc4"), 0);

    Speicherquelle fa(a.daten()), fb(b.daten());
    auto r = neuesrks(2);
    ASSERT_TRUE(profileinlesen(fa, *r, 51));
    ASSERT_TRUE(profiltexteinlesen(fb, *r, 51));
    EXPECT_EQ(r->bez, p->bez);
    EXPECT_EQ(r->lage(1).ftxt, p->lage(1).ftxt);
    EXPECT_EQ(r->gwartedavor_str, p->gwartedavor_str);
    EXPECT_EQ(r->txtli2[1].txtli, p->txtli2[1].txtli);
}

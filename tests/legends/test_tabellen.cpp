// Tables on the sheet: a new table's defaults, depth labels, sorting and
// copying, the document block in its forms, the list's deletion, pasting,
// hit tests and mirroring, and golden traces of an ordinary and a
// heat-extraction table.
#include "tests/profiles/logtest.h"

#include "base/klemmbrett.h"
#include "legends/tabelle.h"
#include "platform/encoding.h"
#include "platform/modal.h"
#include "tests/support/heapbytes.h"

#include <QDir>
#include <QFile>
#include <memory>

using logtest::expectGolden;
using logtest::LogTest;

namespace
{

/// The block of a table as lines.
QStringList blockzeilen(const ttabelle& t)
{
    Speicherziel z;
    t.save(z);
    return QString::fromLatin1(z.daten()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
}

/// Reads a block given as lines into t.
bool blocklesen(ttabelle& t, const QStringList& zeilen)
{
    Speicherquelle q(zeilen.join(QStringLiteral("\r\n")).toLatin1() + "\r\n");
    return t.load(q);
}

/// Sets the rows of t to the depths given, with cells naming their depth.
void zeilen(ttabelle& t, std::initializer_list<double> tiefen)
{
    t.anzzeilen = int(tiefen.size());
    int r = 0;
    for (double d : tiefen) {
        ++r;
        t.tabzeile[size_t(r)].tiefe = d;
        t.tabzeile[size_t(r)].wert[0] = QStringLiteral("a%1").arg(d);
    }
}

} // namespace

TEST(Tabelle, ANewTableHasItsDefaults)
{
    const ttabelle t(7);
    EXPECT_EQ(t.anzspalten, 2);
    EXPECT_EQ(t.anzzeilen, 1);
    EXPECT_EQ(t.tabzeile[1].tiefe, 1.0);
    EXPECT_EQ(t.tabzeile[1].wert[0], QStringLiteral("1/1"));
    EXPECT_EQ(t.tabzeile[0].tiefe, 0.0);
    EXPECT_EQ(t.tabuberschrift1[0], QStringLiteral("Tiefe"));
    EXPECT_EQ(t.tabuberschrift2[0], QStringLiteral("[m]"));
    EXPECT_EQ(t.tabuberschrift1[1], QStringLiteral("Spalte 1"));
    EXPECT_EQ(t.tabuberschrift2[1], QStringLiteral("[-]"));
    EXPECT_EQ(t.myname, QStringLiteral("Tabelle 7"));
    EXPECT_EQ(t.xleg, 7.0);
    EXPECT_EQ(t.rmagueb, 35.0);
    EXPECT_EQ(t.rmagtab, 25.0);
    for (const rcolor_ext& c : {t.rcbez, t.rctie, t.rcueb, t.rctab})
        EXPECT_EQ(c, (rcolor_ext{240, 240, 240}));
}

TEST(Tabelle, RowsTakeStorageOnlyWhenWritten)
{
    // Every table held room for 251 rows of 21 texts (125 KB; 2.6 MB for the
    // 20 tables of a document that uses a few rows of each). A row now takes
    // storage when it is written; a row never written reads as a new
    // table's row.
    std::unique_ptr<ttabelle> t;
    EXPECT_LT(heapbytesleft([&t] { t = std::make_unique<ttabelle>(3); }), 16 * 1024);
    const ttabelle& c = *t;
    EXPECT_EQ(c.tabzeile[kTabellenzeilenMax].tiefe, double(kTabellenzeilenMax));
    EXPECT_EQ(c.tabzeile[kTabellenzeilenMax].wert[kTabellenwertspalten], QStringLiteral("250/21"));
    const QStringList block = blockzeilen(ttabelle(4));
    EXPECT_LT(heapbytesleft([&t, &block] {
                  ASSERT_TRUE(blocklesen(*t, block));
                  zeilen(*t, {1.5, 2.5, 4});
              }),
              16 * 1024);
    EXPECT_EQ(c.tabzeile[3].wert[0], QStringLiteral("a4"));
    EXPECT_EQ(c.tabzeile[4].wert[0], QStringLiteral("4/1"));

    // Writing the last row leaves the rows between as they read before; a
    // reset gives every row back and the storage with it.
    t->tabzeile[kTabellenzeilenMax].wert[1] = QStringLiteral("unten");
    EXPECT_EQ(c.tabzeile[kTabellenzeilenMax - 1].wert[1], QStringLiteral("249/2"));
    EXPECT_EQ(c.tabzeile[kTabellenzeilenMax].wert[1], QStringLiteral("unten"));
    EXPECT_EQ(c.tabzeile[kTabellenzeilenMax].wert[0], QStringLiteral("250/1"));
    const long long zurueck = heapbytesleft([&t] { t->null(); });
    if (kHeapbytesGezaehlt) {
        EXPECT_LT(zurueck, -64 * 1024) << "a reset gives the storage back";
    }
    EXPECT_EQ(c.tabzeile[kTabellenzeilenMax].wert[1], QStringLiteral("250/2"));
    EXPECT_EQ(c.tabzeile[3].wert[0], QStringLiteral("3/1"));
}

TEST(Tabelle, DepthLabels)
{
    ttabelle t(1);
    t.yleg = 100;
    struct Fall {
        int stellen, abshoehe;
        double tiefe;
        const char* text;
    };
    for (const Fall& f : {Fall{0, 2, 2.5, "2 (98)"}, Fall{2, 1, 2.5, "97.50"}, Fall{2, 0, 2.5, "2.50"},
                          Fall{0, 0, 3.5, "4"}, Fall{1, 2, 0.25, "0.3 (99.8)"}}) {
        t.stellen = f.stellen;
        t.abshoehe = f.abshoehe;
        EXPECT_EQ(t.gettiefentext(f.tiefe), QString::fromUtf8(f.text)) << f.stellen << " " << f.abshoehe;
    }
}

TEST(Tabelle, SortingAndCopying)
{
    ttabelle t(1);
    zeilen(t, {3, 1, 2});
    t.sortieren();
    for (int r = 1; r <= 3; ++r) {
        EXPECT_EQ(t.tabzeile[size_t(r)].tiefe, double(r));
        EXPECT_EQ(t.tabzeile[size_t(r)].wert[0], QStringLiteral("a%1").arg(r)) << "cells go with their row";
    }
    EXPECT_EQ(t.tabzeile[0].tiefe, 0.0);

    ttabelle q(2);
    q.anzzeilen = 30;
    for (int r = 1; r <= 30; ++r)
        q.tabzeile[size_t(r)].wert[3] = QStringLiteral("z%1").arg(r);
    q.selek = true;
    t.kopierevon(q);
    EXPECT_EQ(t.anzzeilen, 30);
    EXPECT_EQ(t.tabzeile[30].wert[3], QStringLiteral("z30"));
    EXPECT_EQ(t.mynr, 1) << "the copy keeps its own slot";
    EXPECT_FALSE(t.selek);
}

TEST(Tabelle, BlockRoundTripAndItsOlderForms)
{
    ttabelle t(3);
    t.anzspalten = 3;
    zeilen(t, {1.5, 4});
    t.tabzeile[2].wert[1] = QStringLiteral("  leading blanks");
    t.myname = QStringLiteral("Bohrgut");
    t.vertikalzentrieren = 5;
    t.rcueb = {1, 2, 3};
    const QStringList block = blockzeilen(t);
    EXPECT_EQ(block[8], QStringLiteral("5 # 5 # 6 # 5 # "));
    EXPECT_EQ(block[11], QStringLiteral("1 2 3"));
    ttabelle u(9);
    ASSERT_TRUE(blocklesen(u, block));
    EXPECT_EQ(blockzeilen(u), block);
    EXPECT_EQ(u.tabzeile[2].wert[1], QStringLiteral("  leading blanks"));

    // A switch line without "#" is the depth-column switch alone.
    QStringList alt = block;
    alt[8] = QStringLiteral("5");
    ASSERT_TRUE(blocklesen(u, alt));
    EXPECT_EQ(u.mittiefen, 5);
    EXPECT_EQ(u.vertikalzentrieren, 6);
    EXPECT_EQ(u.binerdwaerme, 6);
    EXPECT_EQ(u.mitmaechtigkeit, 6);
    alt[8] = QStringLiteral("5 # 5 # x # 6 # ");
    ASSERT_TRUE(blocklesen(u, alt));
    EXPECT_EQ(u.vertikalzentrieren, 5);
    EXPECT_EQ(u.binerdwaerme, 6) << "an unreadable field 3 leaves 6";

    // Counts the table cannot hold stop the read.
    for (const char* spalten : {"22", "0", "-1"}) {
        alt = block;
        alt[4] = QString::fromLatin1(spalten);
        EXPECT_FALSE(blocklesen(u, alt)) << spalten;
    }
    alt = block;
    alt[5] = QStringLiteral("251");
    EXPECT_FALSE(blocklesen(u, alt));
}

class Tabellenliste : public ::testing::Test
{
  protected:
    void SetUp() override { platform::setTestMode(true); }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    /// n tables, table i at x = 10 i, 3 wide, top at 100 with one row 2 deep
    /// and bands 1 high.
    void anlegen(int n)
    {
        for (int i = 1; i <= n; ++i) {
            ttabelle& t = h.tabelle(i);
            t.xleg = 10 * i;
            t.yleg = 100;
            t.tabzeile[1].tiefe = 2;
            t.mybreite = 3;
            t.mysumhoehe = 1;
            t.tabzeile[1].wert[0] = QStringLiteral("T%1").arg(i);
        }
        h.anztabellen = n;
    }
    thandletab h;
};

TEST_F(Tabellenliste, DeletingMovesLaterTablesDownAndKeepsTheSlot)
{
    anlegen(3);
    h.tabelle(3).myname = QStringLiteral("Dritte");
    h.loeschen(1);
    EXPECT_EQ(h.anztabellen, 2);
    EXPECT_EQ(h.tabelle(1).tabzeile[1].wert[0], QStringLiteral("T2"));
    EXPECT_EQ(h.tabelle(2).tabzeile[1].wert[0], QStringLiteral("T3"));
    ASSERT_NE(h.vorhanden(3), nullptr);
    EXPECT_EQ(h.tabelle(3).myname, QStringLiteral("Dritte")) << "the reset object keeps its name";
    EXPECT_EQ(h.tabelle(3).xleg, 30.0) << "and its x";
    EXPECT_EQ(h.tabelle(3).anzzeilen, 1);
}

TEST_F(Tabellenliste, PasteIsSelectedWhereTheCopyStoodAndRefusedPastTwenty)
{
    anlegen(2);
    h.tabelle(2).dyleg = 1.5;
    tklemmbrett ck;
    h.putklemmbrett(2, ck);
    ck.setcountaufnull();
    ASSERT_TRUE(h.getklemmbrett(ck));
    EXPECT_EQ(h.anztabellen, 3);
    EXPECT_TRUE(h.istselektiert(3));
    EXPECT_EQ(h.tabelle(3).xleg, 20.0);
    EXPECT_EQ(h.tabelle(3).dyleg, 1.5);
    EXPECT_EQ(h.tabelle(3).tabzeile[1].wert[0], QStringLiteral("T2"));

    anlegen(20);
    QString text;
    platform::queueResponder([&](platform::ModalRequest& r) {
        text = r.text;
        return 1;
    });
    ck.setcountaufnull();
    EXPECT_FALSE(h.getklemmbrett(ck));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Zu viele Tabellen !!"))) << text.toStdString();
    EXPECT_EQ(h.anztabellen, 20);
    EXPECT_EQ(ck.mycount, 0);
}

TEST_F(Tabellenliste, HitTestsMirrorAndHeightOffsets)
{
    anlegen(2);
    // A point in the heading band: no selection, but the move tool finds it.
    EXPECT_FALSE(h.selektieren(11, 100.5));
    EXPECT_EQ(h.findenfuerverschieben(11, 100.5, false).itab, 1);
    EXPECT_TRUE(h.selektieren(11, 99));
    EXPECT_TRUE(h.istselektiert(1));

    // Overlapping tables: the higher number wins.
    h.tabelle(2).xleg = 10.5;
    EXPECT_EQ(h.findenfuerverschieben(11, 99, false).itab, 2);
    const thandletab::Verschiebetreffer v = h.findenfuerverschieben(11, 99, true);
    EXPECT_DOUBLE_EQ(v.dydelta, 98 - 99.0);
    EXPECT_DOUBLE_EQ(v.dy, 3.0);
    bool getroffen = false;
    EXPECT_TRUE(h.findenfuerstatus(getroffen, 11, 99));
    EXPECT_TRUE(getroffen);
    EXPECT_EQ(h.findex(11, 99), 2);

    h.tabelle(1).xleg = 2;
    h.tabelle(2).xleg = 2;
    h.spiegeln(10);
    EXPECT_EQ(h.tabelle(1).xleg, 15.0);

    h.tabelle(2).dyleg = 3;
    EXPECT_EQ(h.gethoehenversatz(2), 3.0);
    EXPECT_EQ(h.gethoehenversatz(0), 0.0);
    EXPECT_EQ(h.gethoehenversatz(3), 0.0);

    // A move changes x and the height offset, never the top; undo takes it back.
    h.adddxdy(1, 2);
    EXPECT_EQ(h.tabelle(1).xleg, 16.0);
    EXPECT_EQ(h.tabelle(1).dyleg, 2.0);
    EXPECT_EQ(h.tabelle(1).yleg, 100.0);
    EXPECT_TRUE(h.undogeht());
    h.doundo();
    EXPECT_EQ(h.tabelle(1).xleg, 15.0);
    EXPECT_FALSE(h.undogeht());
}

class Tabellenzeichnen : public LogTest
{
};

// An ordinary table with depth and absolute height, a row lower than a text
// line and a name wider than the table; a heat-extraction table with its
// sum row, with and without the depth column.
TEST_F(Tabellenzeichnen, GoldenTables)
{
    ttabelle t(1);
    t.xleg = 10;
    t.yleg = 100;
    t.anzspalten = 3;
    t.anzzeilen = 3;
    t.abshoehe = 2;
    t.myname = QStringLiteral("Kornverteilung und Wassergehalt");
    const double tiefen[] = {1.0, 1.1, 3.0};
    for (int r = 1; r <= 3; ++r) {
        t.tabzeile[size_t(r)].tiefe = tiefen[r - 1];
        t.tabzeile[size_t(r)].wert[0] = QStringLiteral("%1").arg(r * 11);
        t.tabzeile[size_t(r)].wert[1] = QStringLiteral("w%1").arg(r);
    }
    setzestift(1);
    t.paint();
    expectGolden(QStringLiteral("tabelle"), trace.text(), QStringLiteral("legends"));
    EXPECT_GT(t.mybreite, 0.5);
    EXPECT_GT(t.mysumhoehe, t.myhoehe);

    ttabelle e(2);
    e.xleg = 20;
    e.yleg = 100;
    e.binerdwaerme = 5;
    e.vertikalzentrieren = 5;
    e.erdwaermekoepfe();
    e.anzzeilen = 2;
    e.tabzeile[1] = {1.5, {QStringLiteral("1.50"), QStringLiteral("20.0"), QStringLiteral("30.0")}};
    e.tabzeile[2] = {4.0, {QStringLiteral("2.50"), QStringLiteral("20.0"), QStringLiteral("50.0")}};
    EXPECT_EQ(e.anzspalten, 4);
    EXPECT_DOUBLE_EQ(e.getsummeentzugsleistung(), 80.0);
    for (int tiefen = 5; tiefen <= 6; ++tiefen) {
        e.mittiefen = tiefen;
        trace.clear();
        e.paint();
        expectGolden(QStringLiteral("tabelle_erdwaerme_%1").arg(tiefen), trace.text(), QStringLiteral("legends"));
    }

    // Without rows and without a name: the bands only, no name band.
    ttabelle leer(3);
    leer.anzzeilen = 0;
    leer.myname = QStringLiteral("  ");
    leer.paint();
    EXPECT_DOUBLE_EQ(leer.mysumhoehe, leer.myhoehe);
}

namespace
{

/// The paste as it read into a copy of the whole slot table and moved the
/// copy back (the reference the in-place reading is pinned to).
bool alsKopieEinfuegen(thandletab& h, tklemmbrett& ck)
{
    if (h.anztabellen + 1 > kTabellenMax)
        return false;
    const int n = h.anztabellen + 1;
    ttabelle t = h.tabelle(n);
    qint32 quellanzahl = 0, spalten = 0, zeilen = 0;
    ck.getint(quellanzahl);
    ck.getdoub(t.xleg);
    ck.getdoub(t.yleg);
    ck.getdoub(t.dyleg);
    ck.getint(t.abshoehe);
    ck.getint(spalten);
    ck.getint(zeilen);
    if (spalten < 1 || spalten > kTabellenwertspalten + 1 || zeilen < 0 || zeilen > kTabellenzeilenMax)
        return false;
    t.anzspalten = spalten;
    t.anzzeilen = zeilen;
    ck.getstr(t.myname);
    for (int* s : {&t.stellen, &t.mittiefen, &t.vertikalzentrieren, &t.binerdwaerme, &t.mitmaechtigkeit})
        ck.getint(*s);
    t.bereichepruefen();
    ck.getdoub(t.rmagueb);
    ck.getdoub(t.rmagtab);
    for (rcolor_ext* c : {&t.rcueb, &t.rctab, &t.rctie, &t.rcbez}) {
        ck.getbyte(c->r);
        ck.getbyte(c->g);
        ck.getbyte(c->b);
    }
    for (int c = 1; c <= t.anzspalten; ++c) {
        ck.getstr(t.tabuberschrift1[size_t(c - 1)]);
        ck.getstr(t.tabuberschrift2[size_t(c - 1)]);
    }
    for (int r = 1; r <= t.anzzeilen; ++r) {
        ck.getdoub(t.tabzeile[size_t(r)].tiefe);
        for (int c = 0; c <= t.anzspalten - 2; ++c)
            ck.getstr(t.tabzeile[size_t(r)].wert[size_t(c)]);
    }
    t.selek = true;
    h.tabelle(n) = std::move(t);
    h.anztabellen = n;
    return true;
}

/// What a paste leaves in the list: the count, the read position and of
/// slot 2 the block, the body, the selection and every row.
QStringList nachdemeinfuegen(thandletab& h, const tklemmbrett& ck, bool gut)
{
    QStringList z{QString::number(gut), QString::number(h.anztabellen), QString::number(ck.mycount)};
    ttabelle& t = h.tabelle(2);
    z << blockzeilen(t) << QString::number(t.selek);
    tklemmbrett aus;
    h.putklemmbrett(2, aus);
    z << aus.zeichenketten;
    for (const ttabzeile& r : t.tabzeile)
        z << QString::number(r.tiefe) << QStringList(r.wert.begin(), r.wert.end()).join(QLatin1Char('|'));
    return z;
}

} // namespace

TEST_F(Tabellenliste, PasteReadsInPlaceAsItReadIntoACopy)
{
    // The object clipboard harness's seeds and kept corpus, each cut after
    // every line, pasted after a table into a slot that holds another.
    std::vector<QStringList> koerper;
    for (const char* ordner : {"tests/fuzz/seeds/objektklemmbrett", "tests/fuzz/corpus/objektklemmbrett"}) {
        const QDir d(QStringLiteral(QUOR_SOURCE_DIR "/") + QLatin1String(ordner));
        for (const QString& n : d.entryList(QDir::Files, QDir::Name)) {
            QFile f(d.filePath(n));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QStringList zeilen = klemmbrettzeilen(platform::fromCp1252(f.readAll()));
            for (qsizetype j = 0; j <= zeilen.size(); ++j)
                koerper.push_back(zeilen.mid(0, j));
        }
    }
    ASSERT_GT(koerper.size(), size_t(100));
    int eingefuegt = 0;
    for (const QStringList& zeilen : koerper) {
        thandletab neu, alt;
        for (thandletab* l : {&neu, &alt}) {
            l->anztabellen = 1;
            ttabelle& t = l->tabelle(2);
            t.myname = QStringLiteral("Vorher");
            t.xleg = 7;
            t.anzzeilen = 3;
            t.tabzeile[3].wert[4] = QStringLiteral("alt");
        }
        tklemmbrett a, b;
        a.zeichenketten = b.zeichenketten = zeilen;
        a.setcountaufnull();
        b.setcountaufnull();
        const bool gut = neu.getklemmbrett(a);
        EXPECT_EQ(nachdemeinfuegen(neu, a, gut), nachdemeinfuegen(alt, b, alsKopieEinfuegen(alt, b)))
            << zeilen.join(QLatin1Char('/')).left(200).toStdString();
        eingefuegt += gut;
    }
    EXPECT_GT(eingefuegt, 5) << "the sweep reaches whole pastes too";
}

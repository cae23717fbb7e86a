// Profile, side-text and probing blocks of the document file, looked at
// once more: which texts keep their blanks, characters beyond the umlauts
// in both code pages, the 23-character reals where rounding carries into
// the exponent, the fixed-width numbers when they outgrow their width,
// lists filled exactly to their tables, casing layers, boundary rows and
// boundary polygons beyond their tables, and a second-column count line
// without its colours.
#include "base/blatt.h"
#include "profil_testhilfe.h"
#include "profiles/profilbloecke.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

namespace
{

/// Lines of written bytes, without their CR LF.
QList<QByteArray> zeilen(const QByteArray& bytes)
{
    QList<QByteArray> z = bytes.split('\n');
    z.removeLast();
    for (QByteArray& s : z)
        s.chop(1);
    return z;
}

QByteArray zusammen(const QList<QByteArray>& z)
{
    QByteArray b;
    for (const QByteArray& s : z)
        b += s + "\r\n";
    return b;
}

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

/// Reads blocks A and B (or C) from `bytes` followed by an end mark; the
/// read must reach the end mark without an error.
void profillesen(const QByteArray& bytes, rks& p, Speicherquelle*& q)
{
    q = new Speicherquelle(bytes + "ENDE\r\n");
    ASSERT_TRUE(profileinlesen(*q, p, kProfilblockversion));
    ASSERT_TRUE(profiltexteinlesen(*q, p, kProfilblockversion));
    ASSERT_TRUE(q->ok()) << q->fehler().toStdString();
    EXPECT_EQ(q->zeile(), QStringLiteral("ENDE"));
}

class ProfilBlockZweitDatei : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        profilvorgabenstartwerte();
        profildokumentwertezuruecksetzen();
        koordinatensystem = 8;
    }
    void TearDown() override { SetUp(); }
};

} // namespace

// Only the texts the file marks as trimmed lose their trailing blanks when
// read; every text keeps its leading blanks, and the others come back as
// typed, blanks and all (a "davor" text of blanks only included).
TEST_F(ProfilBlockZweitDatei, TextsKeepTheirBlanksUnlessTheyAreTrimmed)
{
    struct Feld {
        const char* name;
        std::function<QString&(rks&)> text;
        const char* geschrieben;
        const char* gelesen;
    };
    const std::vector<Feld> felder = {
        {"bez", [](rks& p) -> QString& { return p.bez; }, "  BK 7  ", "  BK 7"},
        {"textunter", [](rks& p) -> QString& { return p.textunter; }, "  unten  ", "  unten  "},
        {"hoehetext", [](rks& p) -> QString& { return p.hoehetext; }, "  100.50  ", "  100.50"},
        {"verfuellhoehetext", [](rks& p) -> QString& { return p.verfuellhoehetext; }, " 99.00  ", " 99.00"},
        {"gwpnb_str", [](rks& p) -> QString& { return p.gwpnb_str; }, "2.30  ", "2.30"},
        {"gwartedavor_str", [](rks& p) -> QString& { return p.gwartedavor_str; }, " ca.  ", " ca.  "},
        {"gwgespdavor_str", [](rks& p) -> QString& { return p.gwgespdavor_str; }, "   ", "   "},
        {"gwgefal_str", [](rks& p) -> QString& { return p.gwgefal_str; }, "3.05 ", "3.05"},
        {"artbezeichnunghoehe", [](rks& p) -> QString& { return p.artbezeichnunghoehe; }, "2 #2.5#1.5#  ",
         "2 #2.5#1.5#  "},
        {"side text 1", [](rks& p) -> QString& { return p.txtli1[2].txtli; }, "  GP 2  ", "  GP 2  "},
        {"side text 2", [](rks& p) -> QString& { return p.txtli2[2].txtli; }, "  KP 2  ", "  KP 2  "},
        {"ftxt", [](rks& p) -> QString& { return p.lage(2).ftxt; }, "  Sand  ", "  Sand"},
        {"dtxt2l", [](rks& p) -> QString& { return p.lage(2).dtxt2l; }, "grau ", "grau"},
        {"gruppe", [](rks& p) -> QString& { return p.lage(2).gruppe; }, " SE  ", " SE"},
        {"backfill sep", [](rks& p) -> QString& { return (*p.verfuell)[1].sep; }, " Bentonit ", " Bentonit "},
        {"backfill dtxt1", [](rks& p) -> QString& { return (*p.verfuell)[1].dtxt1; }, "Quellton  ", "Quellton"},
        {"casing ftxt", [](rks& p) -> QString& { return (*p.ausbau)[2].ftxt; }, " Filter  ", " Filter"},
    };
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 3);
    for (const Feld& f : felder)
        f.text(*a) = QString::fromLatin1(f.geschrieben);
    std::unique_ptr<rks> b = neuesrks(2);
    Speicherquelle* q = nullptr;
    profillesen(profilbytes(*a), *b, q);
    std::unique_ptr<Speicherquelle> halter(q);
    for (const Feld& f : felder)
        EXPECT_EQ(f.text(*b), QString::fromLatin1(f.gelesen)) << f.name;

    struct Sondierungsfeld {
        const char* name;
        std::function<QString&(lrs&)> text;
        const char* geschrieben;
        const char* gelesen;
    };
    const std::vector<Sondierungsfeld> sfelder = {
        {"bezz", [](lrs& s) -> QString& { return s.bezz; }, " DPH 9  ", " DPH 9"},
        {"hoehetext", [](lrs& s) -> QString& { return s.hoehetext; }, "99.10  ", "99.10"},
        {"txtschlagzahlen", [](lrs& s) -> QString& { return s.txtschlagzahlen; }, " N10  ", " N10  "},
        {"tabuebe22", [](lrs& s) -> QString& { return s.tabuebe22; }, "10 ", "10 "},
        {"textunter", [](lrs& s) -> QString& { return s.textunter; }, "  DIN  ", "  DIN  "},
        {"lrstxte", [](lrs& s) -> QString& { return s.lrstxte[4]; }, " Text 4 ", " Text 4 "},
        {"text1", [](lrs& s) -> QString& { return s.grenz[1].text1; }, "locker  ", "locker  "},
    };
    lrs c;
    setzelrsgrundwerte(c);
    profiltest::fuellen(c, 1, 30);
    for (const Sondierungsfeld& f : sfelder)
        f.text(c) = QString::fromLatin1(f.geschrieben);
    lrs d;
    Speicherquelle s(sondierungbytes(c) + "ENDE\r\n");
    lrseinlesen(s, d, kProfilblockversion);
    ASSERT_TRUE(s.ok()) << s.fehler().toStdString();
    EXPECT_EQ(s.zeile(), QStringLiteral("ENDE"));
    for (const Sondierungsfeld& f : sfelder)
        EXPECT_EQ(f.text(d), QString::fromLatin1(f.gelesen)) << f.name;
}

// Signs a geotechnical text needs beside the umlauts: degree, square,
// micro, sharp s, half, diameter, paragraph and plus-minus in the OEM code
// page; euro, low and high quotes, dash, per mille and diameter in the
// plain texts. Each is stored as its byte of the code page and comes back.
TEST_F(ProfilBlockZweitDatei, SignsBeyondTheUmlautsInBothCodePages)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 2);
    a->bez = QStringLiteral("B 3° ²µß½é§±");
    (*a->ausbau)[1].ftxt = QStringLiteral("Vollrohr Ø 50");
    a->lage(1).ftxt = QStringLiteral("Kies ø 2 mm");
    a->txtli2[1].txtli = QStringLiteral("€ „Kern“ – 5 ‰ Ø 80");
    a->gwgefaldavor_str = QStringLiteral("± ");

    const QList<QByteArray> z = zeilen(profilbytes(*a));
    EXPECT_TRUE(z.contains(QByteArray("B 3\xf8 \xfd\xe6\xe1\xab\x82\xf5\xf1"))) << "the name in code page 850";
    EXPECT_TRUE(z.contains(QByteArray("Vollrohr \x9d 50")));
    EXPECT_TRUE(z.contains(QByteArray("Kies \x9b 2 mm")));
    EXPECT_TRUE(z.contains(QByteArray("\x80 \x84Kern\x93 \x96 5 \x89 \xd8 80"))) << "a plain text in Windows-1252";
    EXPECT_TRUE(z.contains(QByteArray("\xb1 ")));

    std::unique_ptr<rks> b = neuesrks(2);
    Speicherquelle* q = nullptr;
    profillesen(profilbytes(*a), *b, q);
    std::unique_ptr<Speicherquelle> halter(q);
    EXPECT_EQ(b->bez, a->bez);
    EXPECT_EQ((*b->ausbau)[1].ftxt, (*a->ausbau)[1].ftxt);
    EXPECT_EQ(b->lage(1).ftxt, a->lage(1).ftxt);
    EXPECT_EQ(b->txtli2[1].txtli, a->txtli2[1].txtli);
    EXPECT_EQ(b->gwgefaldavor_str, a->gwgefaldavor_str);
}

// A real of the file has one digit before the point: where rounding to 14
// decimals carries, the exponent grows instead. Zero, negative, very small
// and very large values keep the form too, and each reads back to a value
// that writes the same line again.
TEST_F(ProfilBlockZweitDatei, RealsKeepTheirFormWhenRoundingCarries)
{
    struct Fall {
        double wert;
        const char* zeile;
    };
    const Fall faelle[] = {
        {0.0, " 0.00000000000000E+0000"},
        {-0.5, "-5.00000000000000E-0001"},
        {1234.5, " 1.23450000000000E+0003"},
        {0.125, " 1.25000000000000E-0001"},
        {std::nextafter(10.0, 0.0), " 1.00000000000000E+0001"},
        {-std::nextafter(1.0, 0.0), "-1.00000000000000E+0000"},
        {9.999999999999999e-5, " 1.00000000000000E-0004"},
        {1.5e-300, " 1.50000000000000E-0300"},
        {-2.5e100, "-2.50000000000000E+0100"},
    };
    std::unique_ptr<rks> a = neuesrks(1);
    a->bez = QStringLiteral("R");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.zeile);
        gelaendelinielinks = f.wert;
        const QByteArray bytes = profilbytes(*a);
        const QList<QByteArray> z = zeilen(bytes);
        const int schichten = int(z.indexOf("0  :QUOR-Datum 05.12.2000 Anzahl Schichten"));
        ASSERT_GT(schichten, 0);
        EXPECT_EQ(z[schichten + 2], QByteArray(f.zeile));
        EXPECT_EQ(z[schichten + 2].size(), 23);

        gelaendelinielinks = 3.0;
        std::unique_ptr<rks> b = neuesrks(2);
        Speicherquelle* q = nullptr;
        profillesen(bytes, *b, q);
        std::unique_ptr<Speicherquelle> halter(q);
        EXPECT_DOUBLE_EQ(gelaendelinielinks, std::stod(f.zeile));
        EXPECT_EQ(profilbytes(*b), bytes);
    }
}

// Numbers written with a fixed count of decimals may be wider than their
// field: they are written whole, never cut, and read back as written.
TEST_F(ProfilBlockZweitDatei, FixedFormNumbersWiderThanTheirFieldStayWhole)
{
    std::unique_ptr<rks> a = neuesrks(1);
    a->bez = QStringLiteral("F");
    a->konct = 2;
    a->kon[1] = {123.4567f, 1234567.5f, 3};
    a->kon[2] = {-0.25f, 0.0f, 0};
    ASSERT_TRUE(reserviereschichten(*a, 1));
    a->schct = 1;
    a->lage(1).sdm = 12.34567f;
    a->lage(1).myzweihauptbodenartenvonhand = NEIN;
    a->bimrechtswert = -12.5;
    a->bimhochwert = 123456789.98765;
    const QByteArray bytes = profilbytes(*a);
    const QList<QByteArray> z = zeilen(bytes);
    EXPECT_TRUE(z.contains("123.457 1234567.500   3"));
    EXPECT_TRUE(z.contains("-0.250      0.000   0"));
    EXPECT_TRUE(z.contains("12.3457 # 6 # "));
    bool raute = false;
    for (const QByteArray& s : z)
        raute = raute || s.contains(" # -12.5000 # 123456789.9877 # ");
    EXPECT_TRUE(raute);

    std::unique_ptr<rks> b = neuesrks(2);
    Speicherquelle* q = nullptr;
    profillesen(bytes, *b, q);
    std::unique_ptr<Speicherquelle> halter(q);
    EXPECT_EQ(b->kon[1].von, 123.457f);
    EXPECT_EQ(b->kon[1].bis, 1234567.5f);
    EXPECT_EQ(b->kon[2].von, -0.25f);
    EXPECT_EQ(b->lage(1).sdm, 12.3457f);
    EXPECT_EQ(b->bimrechtswert, -12.5);
    EXPECT_EQ(b->bimhochwert, 123456789.9877);
}

// Every list filled exactly to its table (250 layers, 100 entries in each
// side-text column, 100 consistency intervals, 30 backfill and 30 casing
// layers; 501 blow counts, three boundary polygons of ten rows, 20 texts)
// is read without a message and written back byte for byte.
TEST_F(ProfilBlockZweitDatei, ListsFullToTheirTablesAreReadSilently)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, kSchichtenMax, kSeitentexteMax);
    a->konct = kKonsistenzenMax;
    for (int i = 1; i <= kKonsistenzenMax; ++i)
        a->kon[i] = {0.1f * float(i), 0.1f * float(i + 1), i % 20};
    a->anzverfuell = kVerfuellungenMax;
    a->anzausbau = kAusbautenMax;
    for (int i = 1; i <= kAusbautenMax; ++i) {
        (*a->verfuell)[i].tiefe = float(i);
        (*a->verfuell)[i].vdm = a->verfuellbreite;
        (*a->verfuell)[i].ftxt = QStringLiteral("Verfüllung %1").arg(i);
        (*a->ausbau)[i].tiefe = float(i);
        (*a->ausbau)[i].ftxt = QStringLiteral("Rohr %1").arg(i);
    }
    const QByteArray bytes = profilbytes(*a);
    std::unique_ptr<rks> b = neuesrks(2);
    Speicherquelle* q = nullptr;
    profillesen(bytes, *b, q);
    std::unique_ptr<Speicherquelle> halter(q);
    EXPECT_TRUE(q->meldungen().empty());
    EXPECT_FALSE(q->gekuerzt());
    EXPECT_EQ(b->schct, kSchichtenMax);
    EXPECT_EQ(b->anzausbau, kAusbautenMax);
    EXPECT_EQ((*b->ausbau)[30].ftxt, QStringLiteral("Rohr 30"));
    EXPECT_EQ((*b->verfuell)[30].ftxt, QStringLiteral("Verfüllung 30"));
    EXPECT_EQ(profilbytes(*b), bytes);

    lrs c;
    setzelrsgrundwerte(c);
    profiltest::fuellen(c, 1, kSchlagzahlenMax);
    for (int k = 1; k <= kGrenzpolygone; ++k) {
        c.grenz[k].anzahll = kGrenzzeilenMax;
        c.grenz[k].darstellen = JA;
        for (int r = 1; r <= kGrenzzeilenMax; ++r) {
            c.grenz[k].von[r] = 0.5f * float(r);
            c.grenz[k].bis[r] = 0.5f * float(r + 1);
            c.grenz[k].szvon[r] = r + k;
            c.grenz[k].szbis[r] = r + k + 1;
        }
    }
    for (int i = 1; i <= kSondierungstexte; ++i)
        c.lrstxte[i] = QStringLiteral("T%1").arg(i);
    const QByteArray sbytes = sondierungbytes(c);
    lrs d;
    Speicherquelle s(sbytes + "ENDE\r\n");
    lrseinlesen(s, d, kProfilblockversion);
    ASSERT_TRUE(s.ok()) << s.fehler().toStdString();
    EXPECT_EQ(s.zeile(), QStringLiteral("ENDE"));
    EXPECT_TRUE(s.meldungen().empty());
    EXPECT_FALSE(s.gekuerzt());
    EXPECT_EQ(d.grenz[3].szbis[10], 14);
    EXPECT_EQ(d.sztab[501], c.sztab[501]);
    EXPECT_EQ(d.lrstxte[20], QStringLiteral("T20"));
    EXPECT_EQ(sondierungbytes(d), sbytes);
}

// A damaged file with 31 casing layers: the user is told with a message
// beginning "Zu viele" that names the profile, 30 are kept, and the second
// side-text column after the block is still read in step.
TEST_F(ProfilBlockZweitDatei, CasingLayersBeyondTheTableAreReportedAndSkipped)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 3);
    a->anzausbau = kAusbautenMax;
    for (int i = 1; i <= kAusbautenMax; ++i) {
        (*a->ausbau)[i].tiefe = float(i);
        (*a->ausbau)[i].ftxt = QStringLiteral("Rohr %1").arg(i);
    }
    QList<QByteArray> z = zeilen(profilbytes(*a));
    // An entry: depth, SEP switch, SEP text, description, four codes.
    const int erster = int(z.indexOf("Rohr 1")) - 3;
    const int letzter = int(z.indexOf("Rohr 30")) - 3;
    ASSERT_GT(erster, 0);
    ASSERT_EQ(letzter, erster + 29 * 8);
    ASSERT_EQ(z[erster - 1], "30");
    z[erster - 1] = "31";
    QList<QByteArray> mehr = z.mid(letzter, 8);
    mehr[3] = "Rohr 31";
    for (int k = 7; k >= 0; --k)
        z.insert(letzter + 8, mehr[k]);

    std::unique_ptr<rks> b = neuesrks(2);
    Speicherquelle* q = nullptr;
    profillesen(zusammen(z), *b, q);
    std::unique_ptr<Speicherquelle> halter(q);
    ASSERT_EQ(q->meldungen().size(), 1u);
    const Blockmeldung& m = q->meldungen()[0];
    EXPECT_EQ(m.titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(m.text.startsWith(QStringLiteral("Zu viele"))) << m.text.toStdString();
    EXPECT_TRUE(m.text.contains(QStringLiteral("BK 1 Süd"))) << m.text.toStdString();
    EXPECT_EQ(m.knoepfe, QStringLiteral("  OK  |"));
    EXPECT_TRUE(q->gekuerzt());
    EXPECT_EQ(b->anzausbau, kAusbautenMax);
    EXPECT_EQ((*b->ausbau)[30].ftxt, QStringLiteral("Rohr 30"));
    EXPECT_EQ(b->txtct2, 3);
    EXPECT_EQ(b->txtli2[3].txtli, a->txtli2[3].txtli);
    EXPECT_EQ(b->textli_2_txtfarbe, a->textli_2_txtfarbe);
}

// A probing whose boundary polygon holds eleven rows, or whose file holds
// a fourth polygon: a message beginning "Zu viele", ten rows and three
// polygons kept, and the rest of the probing read in step.
TEST_F(ProfilBlockZweitDatei, BoundaryRowsAndPolygonsBeyondTheirTablesAreReportedAndSkipped)
{
    lrs c;
    setzelrsgrundwerte(c);
    profiltest::fuellen(c, 1, 40);
    c.grenz[1].anzahll = kGrenzzeilenMax;
    for (int r = 1; r <= kGrenzzeilenMax; ++r) {
        c.grenz[1].von[r] = float(r);
        c.grenz[1].bis[r] = float(r) + 0.5f;
        c.grenz[1].szvon[r] = r;
        c.grenz[1].szbis[r] = 2 * r;
    }
    const QList<QByteArray> z = zeilen(sondierungbytes(c));
    ASSERT_EQ(z[6], "3");
    ASSERT_EQ(z[7], "10");
    const int erstezeile = 11; // after the count, the "#" line and the two texts
    const int bez = int(z.indexOf("DPH 1 Nord"));
    ASSERT_GT(bez, 0);

    QList<QByteArray> zeilenzuviel = z;
    zeilenzuviel[7] = "11";
    for (const QByteArray& s : {QByteArray("33"), QByteArray("22"), QByteArray("11.5"), QByteArray("11.0")})
        zeilenzuviel.insert(erstezeile + 4 * kGrenzzeilenMax, s);

    QList<QByteArray> polygonzuviel = z;
    polygonzuviel[6] = "4";
    const QList<QByteArray> vierter = {"1", "5 # 5 # 0 # 0 # 0 # ", "x", "y", "1.0", "2.0", "3", "4"};
    for (qsizetype k = vierter.size() - 1; k >= 0; --k)
        polygonzuviel.insert(bez, vierter[k]);

    for (const auto& [was, g] : {std::pair{"eleven rows", zeilenzuviel}, std::pair{"four polygons", polygonzuviel}}) {
        SCOPED_TRACE(was);
        lrs d;
        Speicherquelle s(zusammen(g) + "ENDE\r\n");
        lrseinlesen(s, d, kProfilblockversion);
        ASSERT_TRUE(s.ok()) << s.fehler().toStdString();
        EXPECT_EQ(s.zeile(), QStringLiteral("ENDE"));
        ASSERT_EQ(s.meldungen().size(), 1u);
        EXPECT_TRUE(s.meldungen()[0].text.startsWith(QStringLiteral("Zu viele"))) << s.meldungen()[0].text.toStdString();
        EXPECT_EQ(s.meldungen()[0].titel, QStringLiteral("Fehler"));
        EXPECT_TRUE(s.gekuerzt());
        EXPECT_EQ(d.grenz[1].anzahll, kGrenzzeilenMax);
        EXPECT_EQ(d.grenz[1].szbis[10], 20);
        EXPECT_TRUE(grenzpolygonegleich(d.grenz, c.grenz));
        EXPECT_EQ(d.bezz, c.bezz);
        EXPECT_EQ(d.sztab[40], c.sztab[40]);
        EXPECT_EQ(d.lrstxte[8], c.lrstxte[8]);
    }
}

// The count line of the second side-text column without its colour fields
// gives black texts in both columns, even in a record whose previous
// profile had coloured ones; the entries are read as counted.
TEST_F(ProfilBlockZweitDatei, SecondColumnCountLineWithoutColoursGivesBlackTexts)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 2);
    Speicherziel sa, sb;
    profilschreiben(sa, *a);
    profiltexteschreiben(sb, *a);
    QList<QByteArray> z = zeilen(sb.daten());
    ASSERT_GE(z.size(), 3);
    ASSERT_TRUE(z[2].startsWith("3 # 10 # 20 # 30 # 0 # 0 # 128")) << z[2].toStdString();
    z[2] = "3";

    std::unique_ptr<rks> b = neuesrks(2);
    profiltest::fuellen(*b, 2, 4);
    Speicherquelle* q = nullptr;
    profillesen(sa.daten() + zusammen(z), *b, q);
    std::unique_ptr<Speicherquelle> halter(q);
    EXPECT_TRUE(q->meldungen().empty());
    EXPECT_EQ(b->textli_1_txtfarbe, (rcolor_ext{0, 0, 0}));
    EXPECT_EQ(b->textli_2_txtfarbe, (rcolor_ext{0, 0, 0}));
    EXPECT_EQ(b->txtct2, 3);
    EXPECT_EQ(b->txtli2[3].txtli, a->txtli2[3].txtli);
    EXPECT_EQ(b->txtlifarbe2, a->txtlifarbe2) << "the frame colours of their own line are read";
}

namespace
{

/// `z` without the lines at `weg` (indices into `z`).
QList<QByteArray> ohne(const QList<QByteArray>& z, std::vector<int> weg)
{
    std::sort(weg.begin(), weg.end());
    QList<QByteArray> r;
    for (int i = 0; i < int(z.size()); ++i)
        if (!std::binary_search(weg.begin(), weg.end(), i))
            r << z[i];
    return r;
}

} // namespace

// Probing blocks of the versions between the old ones and the current one,
// made from a current block by leaving out what the version did not hold:
// each field the version holds is read, each other keeps its default, and
// the block is read to its last line.
TEST_F(ProfilBlockZweitDatei, ProbingBlocksOfTheMiddleVersions)
{
    lrs c;
    setzelrsgrundwerte(c);
    profiltest::fuellen(c, 1, 30);
    const QList<QByteArray> z = zeilen(sondierungbytes(c));
    const int bez = int(z.indexOf("DPH 1 Nord"));
    ASSERT_GT(bez, 0);
    ASSERT_EQ(z[bez + 7], "50");   // szmax
    ASSERT_EQ(z[bez + 16], "6");   // lrsmitbez
    ASSERT_EQ(z[int(z.size()) - 21], "20");

    for (const int v : {33, 35, 39, 40, 45}) {
        SCOPED_TRACE(v);
        std::vector<int> weg;
        if (v < 46)
            weg.insert(weg.end(), {bez + 16, bez + 17, bez + 18});
        if (v < 41)
            weg.push_back(4);
        if (v < 40)
            weg.push_back(bez + 5);
        if (v < 36)
            weg.insert(weg.end(), {0, 1, 2, 3, 5});
        if (v < 34)
            for (int i = int(z.size()) - 21; i < int(z.size()); ++i)
                weg.push_back(i);
        lrs d;
        setzelrsgrundwerte(d);
        Speicherquelle s(zusammen(ohne(z, weg)) + "ENDE\r\n");
        lrseinlesen(s, d, v);
        ASSERT_TRUE(s.ok()) << s.fehler().toStdString();
        EXPECT_EQ(s.zeile(), QStringLiteral("ENDE"));
        EXPECT_TRUE(s.meldungen().empty());

        // held by every one of these versions
        EXPECT_EQ(d.bezz, c.bezz);
        EXPECT_EQ(d.txtschlagzahlen, c.txtschlagzahlen);
        EXPECT_EQ(d.hoeheversatz, c.hoeheversatz);
        EXPECT_EQ(d.lrsstrichbreit, c.lrsstrichbreit);
        EXPECT_EQ(d.xpos, c.xpos);
        EXPECT_EQ(d.szmax, 50);
        EXPECT_EQ(d.anzzeilentabelle, 60);
        EXPECT_EQ(d.rmagtab, 18.0f);
        EXPECT_EQ(d.mittabelle, JA);
        EXPECT_EQ(d.schraflrs, NEIN);
        EXPECT_EQ(d.sztab[30], c.sztab[30]);
        EXPECT_EQ(d.sztab[31], -1);
        EXPECT_TRUE(grenzpolygonegleich(d.grenz, c.grenz));
        // from their versions on
        EXPECT_EQ(d.lrstxte[4], v >= 34 ? QStringLiteral("Text 4") : QString());
        EXPECT_EQ(d.tabcol, v >= 36 ? c.tabcol : (rcolor_ext{222, 222, 222}));
        EXPECT_EQ(d.artabshoehe, v >= 36 ? 2 : 0);
        EXPECT_EQ(d.tababstand, v >= 36 ? 1.5f : 1.0f);
        EXPECT_EQ(d.gwfuerlegende, v >= 40 ? 2.4f : 999.0f);
        EXPECT_EQ(d.textunter, v >= 41 ? c.textunter : QString());
        EXPECT_EQ(d.lrsmitbez, JA);
        EXPECT_EQ(d.lrsmithoe, JA);
        EXPECT_EQ(d.lrsbez_zereli, 1);
        EXPECT_EQ(d.lrs_pos_vonhand, NEIN);
        EXPECT_EQ(d.pos_bez_mm_ueber_ok, 21.0);
        EXPECT_EQ(d.pos_hoehe_mm_ueber_ok, 13.0);
    }
}

// Profile blocks of versions 11, 21 and 28, made from a current block by
// leaving out what the version did not hold (the SEP head and lines are
// there from version 9): the fields held are read, the others keep the
// reader's defaults, the block is read to its end, and the backfill widths
// of a version before 12 are the backfill column's width.
TEST_F(ProfilBlockZweitDatei, ProfileBlocksOfTheMiddleVersions)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 3);
    (*a->verfuell)[1].vdm = 2.0f;
    a->gwarte_str = QStringLiteral("4.10");
    a->gwartedavor_str = QStringLiteral("art.");
    Speicherziel sa;
    profilschreiben(sa, *a);
    const QList<QByteArray> z = zeilen(sa.daten());
    const int bez = 4 + 124 + 1;
    ASSERT_EQ(z[bez], "BK 1 S\x81"
                      "d");
    ASSERT_EQ(z[bez - 1], " 7.50000000000000E-0001  1  5 2");
    ASSERT_EQ(z[bez + 5], "101.40 mNHN");
    ASSERT_EQ(z[bez + 15], "art.");
    std::vector<int> vdm;
    for (int i = 0; i < int(z.size()); ++i)
        if (z[i] == "Tonsperre")
            vdm.push_back(i - 3);
    ASSERT_EQ(vdm.size(), 2u);

    for (const int v : {11, 21, 28}) {
        SCOPED_TRACE(v);
        QList<QByteArray> g = z;
        std::vector<int> weg = {1, 2, 3};
        if (v < 20)
            weg.push_back(0);
        if (v < 22) {
            weg.push_back(bez + 9); // tiefelinks
            g[bez - 1] = " 7.50000000000000E-0001  1  5";
        }
        if (v < 28)
            weg.push_back(bez + 6); // hoeheversatz
        if (v < 21)
            for (int i = bez + 14; i <= bez + 20; ++i)
                weg.push_back(i);
        if (v < 12)
            weg.insert(weg.end(), vdm.begin(), vdm.end());
        std::unique_ptr<rks> b = neuesrks(2);
        Speicherquelle s(zusammen(ohne(g, weg)) + "ENDE\r\n");
        ASSERT_TRUE(profileinlesen(s, *b, v));
        ASSERT_TRUE(s.ok()) << s.fehler().toStdString();
        EXPECT_EQ(s.zeile(), QStringLiteral("ENDE"));
        EXPECT_TRUE(s.meldungen().empty());

        EXPECT_EQ(b->bez, a->bez);
        EXPECT_EQ(b->myhoehe, 101.4f);
        EXPECT_EQ(b->mehrzeilig, 103);
        EXPECT_EQ(b->maxanschlaege, 44);
        EXPECT_EQ(b->txtlmr1, 1);
        EXPECT_EQ(b->schct, 3);
        EXPECT_EQ(b->lage(3).ftxt, a->lage(3).ftxt);
        EXPECT_EQ(b->sepdat->getsep(2), a->sepdat->getsep(2));
        EXPECT_EQ(b->sepdat->holemitsep(2), a->sepdat->holemitsep(2));
        EXPECT_EQ((*b->verfuell)[1].sep, QStringLiteral("Bentonit"));
        EXPECT_EQ((*b->ausbau)[2].ftxt, QStringLiteral("Filterrohr DN 50"));
        EXPECT_EQ(b->gwpang, 2.8f);
        EXPECT_EQ(b->artabshoeherks, 2);

        EXPECT_EQ(b->texteeng, v >= 20 ? 5 : 6);
        EXPECT_EQ(b->artbezeichnunghoehe, artbezeichnunghoehestandard);
        EXPECT_EQ(b->rksidmy3, -1);
        EXPECT_EQ(b->arttxtabshoehe1, v >= 22 ? 2 : 0);
        EXPECT_EQ(b->tiefelinks, v >= 22 ? JA : NEIN);
        EXPECT_EQ(b->hoeheversatz, v >= 28 ? 0.5f : 0.0f);
        EXPECT_EQ(b->gwabstdvomprofil, v >= 21 ? 0.25f : 0.0f);
        EXPECT_EQ(b->gwarte_str, v >= 21 ? QStringLiteral("4.10") : QStringLiteral("-1.00"));
        EXPECT_EQ(b->gwarte, v >= 21 ? 4.1f : -1.0f);
        EXPECT_EQ(b->gwgefal, v >= 21 ? 3.05f : -1.0f);
        EXPECT_EQ((*b->verfuell)[1].vdm, v >= 12 ? 2.0f : 1.2f);
        EXPECT_EQ((*b->verfuell)[30].vdm, 1.2f);
    }
}

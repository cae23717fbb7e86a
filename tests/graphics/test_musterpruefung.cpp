// The hatching table, the soil patterns, the named pens and fonts and the
// picture object checked from the outside: what each writes and reads back,
// what each draws on the text trace, the screen and the file devices, and
// what happens with damaged blocks, foreign files and missing pictures.
#include "base/dateien.h"
#include "base/globale.h"
#include "graphics/bittmap.h"
#include "graphics/boden.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/quorstif.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "platform/colordialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/graphics/bildtest.h"
#include "tests/graphics/kerneltest.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dialogantworten.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{

using kerneltest::KernelTest;

// The path ends in a slash so that a bare file name can be appended to it. It comes from the
// build, which makes the tests independent of the current directory.
const QString kBilder = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/");

// gtest messages are streamed as std::string, so QString texts pass through here before they go
// into an assertion's output.
std::string s(const QString& t) { return t.toStdString(); }

/// The lines a writer puts into memory, without their CR LF.
QStringList geschrieben(const std::function<void(TextFileWriter&)>& schreiben)
{
    // The text is split at CR LF, and the final line end leaves one empty piece behind, which is
    // dropped. Just that one goes: a block whose last line is blank, such as a soil table ending
    // in an empty picture name, keeps the blank line, so the line counts in the tests stay exact.
    TextFileWriter w;
    w.openMemory();
    schreiben(w);
    const QByteArray bytes = w.takeBytes();
    QStringList z = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// Lines as the bytes of an ANSI text file, each ended by CR LF.
QByteArray ansi(const QStringList& zeilen)
{
    // An empty list gives no bytes at all, which the tests use as the empty file. An empty string
    // in the list gives a blank line, which stands for an entry without a picture name in the soil
    // blocks.
    QByteArray b;
    for (const QString& z : zeilen)
        b += z.toLatin1() + "\r\n";
    return b;
}

/// All entry lines of a hatching table.
QStringList eintraege(const tschraffur& t)
{
    // The table counts from 1 and the list from 0: entry i stands at index i - 1. That is why
    // mid(3) of this list begins with entry 4.
    QStringList z;
    for (int i = 1; i <= kHatchingCount; ++i)
        z << t.eintragszeile(i);
    return z;
}

/// The lines of a trace that start with `art`.
QStringList nur(const QStringList& spur, const QString& art)
{
    // The blank after the word keeps a longer word with the same beginning out. In the lines
    // returned, field 0 is the word itself and the values start at field 1.
    QStringList z;
    for (const QString& l : spur)
        if (l.startsWith(art + QLatin1Char(' ')))
            z << l;
    return z;
}

// Both helpers use the mapping in force at the moment of the call, so the tests call them after
// bildraum(). Computed earlier, the expected values would belong to another mapping.
double devx(double x) { return geraetx(x); }
double devy(double y) { return geraety(y); }

/// A file device that notes the pictures and pattern areas it receives.
struct Sammelgeraet : KernelDevice {
    bool beginPicture() override { return true; }
    // Strokes, fills and tiles are just counted, because the tests ask whether there were any.
    // Pictures and pattern areas are kept whole, since their fields are compared one by one.
    void line(double, double, double, double) override { ++striche; }
    void fill(tfillpoly&, rcolor_ext) override { ++flaechen; }
    void picture(const KernelPicture& b) override { bilder.push_back(b); }
    void patternArea(const KernelPatternArea& f) override { muster.push_back(f); }
    void patternTile(double, double, double, double, const QString&) override { ++kacheln; }
    // The device does not reset its counts or lists. A test that draws several times with the same
    // device empties them itself between the runs.
    int striche = 0, flaechen = 0, kacheln = 0;
    std::vector<KernelPicture> bilder;
    std::vector<KernelPatternArea> muster;
};

// ---------------------------------------------------------------------------
// The hatching table

class MusterPruefungSchraffur : public KernelTest
{
  protected:
    void SetUp() override
    {
        // The base class sets up the kernel first; create() then fills the defaults that the tests
        // take as their starting point.
        KernelTest::SetUp();
        t.create();
    }
    /// A table whose entries all differ from the defaults.
    void verstellen(tschraffur& z)
    {
        // The formulas keep each value within its field: red reaches 250 at entry 50, spacing runs
        // from 98 down to 49, and the dash kind stays within 0..3. Entry 1 becomes dash length 2,
        // pen 0.15, kind 2, angle -15, spacing 98, offset 1 and colour 5 254 0. Neighbouring
        // entries differ, so a block read with an offset of one line shows up.
        for (int i = 1; i <= kHatchingCount; ++i) {
            z.laengestrichel[i] = 1 + i;
            z.ipenw[i] = float(i) / 10.0f + 0.05f;
            z.artstrichel[i] = (i + 1) % 4;
            z.neig[i] = i % 2 ? -15 * i : 7 * i;
            z.abstd[i] = 99 - i;
            z.dabstd[i] = i;
            z.r[i] = quint8(5 * i);
            z.g[i] = quint8(255 - i);
            z.b[i] = quint8(i % 3 ? 0 : 255);
        }
    }
    tschraffur t;
};

TEST_F(MusterPruefungSchraffur, EineFrischeTabelleHatIhreVorgabenJeEintrag)
{
    struct Fall {
        int nr;
        const char* zeile;
    };
    // The fields are dash length, pen width, dash kind, angle, spacing, offset and colour. In
    // these rows the kind is (nr - 1) % 4, the angle 10 * ((nr - 1) / 10), and the pen is 0.50
    // where the kind is 3. Entry 20 gives 19 % 4 = 3 and 10 * 1 = 10, hence "4 0.50 3 10 ...".
    const Fall faelle[] = {
        {1, "4 0.20 0 0 4 0 225 225 225"},  {2, "4 0.20 1 0 4 0 225 225 225"},
        {3, "4 0.20 2 0 4 0 225 225 225"},  {4, "4 0.50 3 0 4 0 225 225 225"},
        {10, "4 0.20 1 0 4 0 225 225 225"}, {11, "4 0.20 2 10 4 0 225 225 225"},
        {20, "4 0.50 3 10 4 0 225 225 225"}, {21, "4 0.20 0 20 4 0 225 225 225"},
        {40, "4 0.50 3 30 4 0 225 225 225"}, {41, "4 0.20 0 40 4 0 225 225 225"},
        {50, "4 0.20 1 40 4 0 225 225 225"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(t.eintragszeile(f.nr), QString::fromLatin1(f.zeile)) << "entry " << f.nr;
    EXPECT_EQ(t.kennungeinst0, QStringLiteral("SCHRAFFUREN fuer QUOR"));
    EXPECT_TRUE(t.einstname.endsWith(QStringLiteral(".srf"))) << s(t.einstname);

    // Colours: numbers outside the table leave the caller's values alone.
    for (int nr : {0, 51, -1, 800, 801}) {
        // The preset 1, 2, 3 is no colour of the table, so any write by holergb() would show. The
        // number 801 is the code under which the editor lists entry 1, but holergb() takes the
        // plain index 1..50 and must not accept it.
        quint8 r = 1, g = 2, b = 3;
        t.holergb(nr, r, g, b);
        EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(quint8(1), quint8(2), quint8(3))) << nr;
    }
    // Entry 50 is the last valid index. Changing its red alone shows that the upper bound is
    // included and that the colour comes from this entry and not from a neighbour, which still has
    // 225 there.
    t.r[50] = 9;
    quint8 r = 0, g = 0, b = 0;
    t.holergb(50, r, g, b);
    EXPECT_EQ(std::make_tuple(r, g, b), std::make_tuple(quint8(9), quint8(225), quint8(225)));
}

TEST_F(MusterPruefungSchraffur, DerBlockBringtJedenWertZurueck)
{
    // With changed values in the source and defaults in the target, a field that load() forgot
    // would differ afterwards. Two default tables would compare equal even if nothing had been
    // read.
    verstellen(t);
    const QStringList block = geschrieben([&](TextFileWriter& w) { t.save(w); });
    ASSERT_EQ(block.size(), kHatchingBlockLines);
    EXPECT_EQ(block[0], QStringLiteral("50"));
    EXPECT_EQ(block[1], t.eintragszeile(1));
    EXPECT_EQ(block.mid(1), eintraege(t));

    tschraffur z;
    z.create();
    TextFileReader leser;
    // The line ENDE after the block is a marker: if the next readLine() returns it, load() has
    // consumed exactly the count line and the fifty entries. In a document a line too many or too
    // few would shift everything that follows.
    leser.openBytes(ansi(block + QStringList{QStringLiteral("ENDE")}), QStringLiteral("block"));
    ASSERT_TRUE(z.load(leser)) << s(leser.errorMessage());
    EXPECT_EQ(leser.readLine(), QStringLiteral("ENDE"));
    for (int i = 1; i <= kHatchingCount; ++i) {
        EXPECT_EQ(z.neig[i], t.neig[i]) << i;
        EXPECT_EQ(z.abstd[i], t.abstd[i]) << i;
        EXPECT_EQ(z.dabstd[i], t.dabstd[i]) << i;
        EXPECT_EQ(z.laengestrichel[i], t.laengestrichel[i]) << i;
        EXPECT_EQ(z.artstrichel[i], t.artstrichel[i]) << i;
        // The entry line holds the pen width with two decimals, so a width such as 0.15 may come
        // back changed by the rounding. The tolerance is half a unit of the last decimal plus a
        // little for the float; the whole numbers must match exactly.
        EXPECT_NEAR(z.ipenw[i], t.ipenw[i], 0.0051) << i;
        EXPECT_EQ(std::make_tuple(z.r[i], z.g[i], z.b[i]), std::make_tuple(t.r[i], t.g[i], t.b[i])) << i;
    }
    // Written again, the block is the same to the byte.
    EXPECT_EQ(geschrieben([&](TextFileWriter& w) { z.save(w); }), block);
}

TEST_F(MusterPruefungSchraffur, EinKurzerBlockUeberspringtDieRestlichenZeilen)
{
    tschraffur quelle;
    quelle.create();
    verstellen(quelle);
    // The count line says 10, yet the block still has its fixed length with fifty entry lines.
    // load() has to take ten of them and step over the other forty, or the marker ENDE would not
    // be the next line.
    QStringList block{QStringLiteral("10")};
    for (int i = 1; i <= 10; ++i)
        block << quelle.eintragszeile(i);
    // The lines that fill the block are not entries of it, whatever they hold.
    for (int i = 11; i <= 50; ++i)
        block << quelle.eintragszeile(i);
    block << QStringLiteral("ENDE");

    // Entry 30 gets a value that is neither its default nor the one in the block's filler line. It
    // must survive: entries past the count are neither read nor set back to the defaults. The
    // comparison table below gets the same 77.
    t.neig[30] = 77;
    TextFileReader leser;
    leser.openBytes(ansi(block), QStringLiteral("block"));
    ASSERT_TRUE(t.load(leser)) << s(leser.errorMessage());
    EXPECT_EQ(leser.readLine(), QStringLiteral("ENDE"));
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(t.eintragszeile(i), quelle.eintragszeile(i)) << i;
    tschraffur frisch;
    frisch.create();
    frisch.neig[30] = 77;
    for (int i = 11; i <= 50; ++i)
        EXPECT_EQ(t.eintragszeile(i), frisch.eintragszeile(i)) << i;
}

TEST_F(MusterPruefungSchraffur, EinBeschaedigterBlockLaesstDieTabelleUnveraendert)
{
    // The table holds values unlike those in the damaged blocks. If load() stored entries while
    // still reading, the good lines ahead of the damage would show in the comparison.
    verstellen(t);
    const QStringList vorher = eintraege(t);
    tschraffur frisch;
    frisch.create();
    QStringList gut{QStringLiteral("50")};
    gut << eintraege(frisch);

    struct Fall {
        const char* was;
        QStringList zeilen;
    };
    QStringList zahlfalsch = gut;
    // Index 7 is entry 7, because index 0 is the count. Six good entries come before the bad one,
    // so the check covers a failure in the middle of the block and not just at its start.
    zahlfalsch[7] = QStringLiteral("4 0.20 x 0 4 0 225 225 225");
    // The count promises 50 entries, but 21 lines are the count and twenty entries. The reader
    // therefore runs out of lines inside the block.
    QStringList zukurz = gut.mid(0, 21);
    QStringList zuviele = gut;
    // A fifty-first entry line is added along with the count 51, so the block is complete by its
    // own count. What is refused is the count itself, which would lead past the end of the table.
    zuviele[0] = QStringLiteral("51");
    zuviele << frisch.eintragszeile(1);
    QStringList unvollstaendig = gut;
    unvollstaendig[12] = QStringLiteral("4 0.20 0");
    const std::vector<Fall> faelle = {
        {"a count that is no number", QStringList{QStringLiteral("fuenfzig")} + gut.mid(1)},
        {"a negative count", QStringList{QStringLiteral("-1")} + gut.mid(1)},
        {"a count above the table", zuviele},
        {"a letter in an entry", zahlfalsch},
        {"an entry line cut short", unvollstaendig},
        {"a block that ends early", zukurz},
        {"nothing at all", {}},
    };
    for (const Fall& f : faelle) {
        TextFileReader leser;
        leser.openBytes(ansi(f.zeilen), QStringLiteral("block"));
        EXPECT_FALSE(t.load(leser)) << f.was;
        EXPECT_TRUE(leser.hasError()) << f.was;
        EXPECT_EQ(eintraege(t), vorher) << f.was;
    }
}

TEST_F(MusterPruefungSchraffur, DieEinstellungsdateiHatKennungKopfUndFuenfzigZeilen)
{
    const QString ordner = platform::newTestFolder();
    const QString name = ordner + QStringLiteral("/muster.srf");
    verstellen(t);
    QString fehler;
    ASSERT_TRUE(t.einstdateischreiben(name, fehler)) << s(fehler);
    const QByteArray bytes = lies(name);
    // Splitting at LF leaves the CR at the end of each piece and one empty piece after the last
    // line end, so 52 lines make 53 pieces. The CR is part of the comparisons below and thereby
    // checks the line ends as well.
    const QList<QByteArray> zeilen = bytes.split('\n');
    ASSERT_EQ(zeilen.size(), 53) << "52 lines, each ended by CR LF";
    EXPECT_EQ(zeilen[0], QByteArray("SCHRAFFUREN fuer QUOR\r"));
    // The letter after L is the single Latin-1 byte E4, since the file is written as ANSI and not
    // as UTF-8. The settings file has this heading where the document block has its count line;
    // entry i therefore stands at index i + 1.
    EXPECT_EQ(zeilen[1], QByteArray("L\xE4nge  Stbr  Art Winkel Abstd dAbstd r    g    b\r"));
    EXPECT_EQ(zeilen[2], t.eintragszeile(1).toLatin1() + '\r');
    EXPECT_EQ(zeilen[51], t.eintragszeile(50).toLatin1() + '\r');

    tschraffur z;
    z.create();
    ASSERT_TRUE(z.einstdateilesen(name, fehler)) << s(fehler);
    EXPECT_EQ(eintraege(z), eintraege(t));
}

TEST_F(MusterPruefungSchraffur, FremdeOderKurzeEinstellungsdateien)
{
    tschraffur quelle;
    quelle.create();
    verstellen(quelle);
    const QString kopf = QStringLiteral("Länge  Stbr  Art Winkel Abstd dAbstd r    g    b");

    // Three entries: the rest stays as it was.
    {
        // The settings file carries no count, so its end decides how many entries are taken. Entry
        // 4, the first one past the end of this file, gets a value off its default to show that
        // the rest is kept and not reset.
        t.neig[4] = 123;
        const QStringList vorher = eintraege(t);
        TextFileReader leser;
        leser.openBytes(ansi({QStringLiteral("SCHRAFFUREN fuer QUOR"), kopf, quelle.eintragszeile(1),
                              quelle.eintragszeile(2), quelle.eintragszeile(3)}),
                        QStringLiteral("kurz.srf"));
        QString fehler;
        ASSERT_TRUE(t.einstdateilesen(leser, fehler)) << s(fehler);
        for (int i = 1; i <= 3; ++i)
            EXPECT_EQ(t.eintragszeile(i), quelle.eintragszeile(i)) << i;
        EXPECT_EQ(eintraege(t).mid(3), vorher.mid(3));
    }
    // Files that are not hatching tables are refused whole.
    const QStringList vorher = eintraege(t);
    // The identifier is compared including upper and lower case. The damaged entry stands second,
    // after a good one, so that the file fails only once reading the entries has begun.
    const std::vector<std::pair<const char*, QStringList>> faelle = {
        {"a foreign identifier", {QStringLiteral("BITMAPS für QUOR"), kopf, quelle.eintragszeile(1)}},
        {"the identifier in other case", {QStringLiteral("Schraffuren fuer QUOR"), kopf, quelle.eintragszeile(1)}},
        {"an empty file", {}},
        {"a damaged entry",
         {QStringLiteral("SCHRAFFUREN fuer QUOR"), kopf, quelle.eintragszeile(1), QStringLiteral("4 zwei 0 0 4 0 1 1 1")}},
    };
    for (const auto& [was, zeilen] : faelle) {
        TextFileReader leser;
        leser.openBytes(ansi(zeilen), QStringLiteral("fremd.srf"));
        QString fehler;
        EXPECT_FALSE(t.einstdateilesen(leser, fehler)) << was;
        EXPECT_FALSE(fehler.isEmpty()) << was;
        EXPECT_EQ(eintraege(t), vorher) << was;
    }
}

TEST_F(MusterPruefungSchraffur, DieFarbeFuelltDenKastenOderSeineHaelfte)
{
    traceStart();
    bildraum();
    t.r[5] = 10;
    t.g[5] = 20;
    t.b[5] = 30;
    // The box is given by its left edge 10, top 50, width 20 and height 10 in user units, so it
    // spans x 10..30 and y 40..50. The halves meet at x 20. Trace fills are in device units, hence
    // the conversion.
    const double links = devx(10), mitte = devx(20), rechts = devx(30);
    const double oben = devy(50), unten = devy(40);
    struct Fall {
        int ic;
        double x1, x2;
    };
    // The third value of each case is not a colour but the right edge expected. ic 0 stands for
    // the whole box, 1 for its left half and 2 for its right half. The fourth argument of
    // paintkasten() is true here and selects the colour pass.
    for (const Fall& f : {Fall{0, links, rechts}, Fall{1, links, mitte}, Fall{2, mitte, rechts}}) {
        trace.clear();
        EXPECT_TRUE(t.paintkasten(false, true, true, true, f.ic, 5, 10, 50, 20, 10));
        const QStringList fuellung = nur(trace.lines(), QStringLiteral("fill"));
        ASSERT_EQ(fuellung.size(), 1) << "ic " << f.ic << ": " << s(trace.text());
        // A fill line carries the colour in fields 1 to 3 and the corner points as x y pairs from
        // field 5 on; field 4 is not examined. At least four corners are required, which makes 5 +
        // 8 fields.
        const QStringList teile = fuellung[0].split(QLatin1Char(' '));
        ASSERT_GE(teile.size(), 5 + 8);
        EXPECT_EQ(teile.mid(1, 3).join(QLatin1Char(' ')), QStringLiteral("10 20 30")) << "ic " << f.ic;
        // The extent is taken from all corners, because the order in which the outline is traced
        // does not matter. The lower user edge 40 is expected as the smaller device value, so y
        // grows upwards on this device.
        double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
        for (int k = 5; k + 1 < teile.size(); k += 2) {
            xmin = std::min(xmin, teile[k].toDouble());
            xmax = std::max(xmax, teile[k].toDouble());
            ymin = std::min(ymin, teile[k + 1].toDouble());
            ymax = std::max(ymax, teile[k + 1].toDouble());
        }
        EXPECT_NEAR(xmin, f.x1, 1.0) << "ic " << f.ic;
        EXPECT_NEAR(xmax, f.x2, 1.0) << "ic " << f.ic;
        EXPECT_NEAR(ymin, unten, 1.0) << "ic " << f.ic;
        EXPECT_NEAR(ymax, oben, 1.0) << "ic " << f.ic;
        EXPECT_TRUE(nur(trace.lines(), QStringLiteral("line")).isEmpty()) << "the colour pass hatches nothing";
    }
    // Without the colour the pass draws nothing, and still succeeds.
    trace.clear();
    EXPECT_TRUE(t.paintkasten(false, false, true, true, 0, 5, 10, 50, 20, 10));
    EXPECT_TRUE(nur(trace.lines(), QStringLiteral("fill")).isEmpty()) << s(trace.text());

    // The fill table's entry 1 is the caller's again afterwards.
    trace.clear();
    fuellerechteck(1, 60, 50, 70, 40);
    // Fields 1 to 3 are the colour that entry 1 of the fill table draws with. The same rectangle
    // is drawn again after paintkasten(); had the entry been left changed, entry 5's colour 10 20
    // 30 could appear here.
    const QString vorher = nur(trace.lines(), QStringLiteral("fill")).value(0).section(QLatin1Char(' '), 1, 3);
    t.paintkasten(false, true, true, true, 0, 5, 10, 50, 20, 10);
    trace.clear();
    fuellerechteck(1, 60, 50, 70, 40);
    EXPECT_EQ(nur(trace.lines(), QStringLiteral("fill")).value(0).section(QLatin1Char(' '), 1, 3), vorher);
}

TEST_F(MusterPruefungSchraffur, DieSchraffurIstSchwarzInDerBreiteDesEintragsUndDerStiftKehrtZurueck)
{
    traceStart();
    bildraum();
    setzestift(3);
    quint8 r0, g0, b0;
    float w0;
    // The values are read directly after setzestift(3), so they are those of table pen 3. They
    // serve below as the state that paintkasten() has to leave behind.
    holestift(r0, g0, b0, w0);
    t.ipenw[4] = 0.5f;
    t.ipenw[7] = 1.25f;
    struct Fall {
        int nr;
        const char* stift;
    };
    // Entries 4 and 7 have widths set above, while entry 1 still has its default 0.20. The trace
    // writes widths with three decimals, so 1.25 is looked for as 1.250. The fourth argument false
    // selects the hatch pass.
    for (const Fall& f : {Fall{4, "pen 0 0 0 0.500"}, Fall{7, "pen 0 0 0 1.250"}, Fall{1, "pen 0 0 0 0.200"}}) {
        // A pen of another colour in force before, so that the hatch pen shows as a change.
        setzestiftdirekt(9, 9, 9, 1.0f);
        trace.clear();
        EXPECT_TRUE(t.paintkasten(false, true, true, false, 0, f.nr, 10, 50, 20, 10));
        EXPECT_TRUE(trace.lines().contains(QString::fromLatin1(f.stift))) << f.nr << ": " << s(trace.text());
        const QStringList striche = nur(trace.lines(), QStringLiteral("line"));
        EXPECT_FALSE(striche.isEmpty()) << f.nr;
        EXPECT_TRUE(nur(trace.lines(), QStringLiteral("fill")).isEmpty()) << "the hatch pass fills nothing";
        // Every hatch line lies inside the box.
        for (const QString& l : striche) {
            // A line record holds x1 y1 x2 y2 in fields 1 to 4, so the odd fields are x and the
            // even ones y. Two device units of slack allow for rounding at the edge of the box.
            const QStringList p = l.split(QLatin1Char(' '));
            for (int k : {1, 3})
                EXPECT_TRUE(p[k].toDouble() >= devx(10) - 2 && p[k].toDouble() <= devx(30) + 2) << s(l);
            for (int k : {2, 4})
                EXPECT_TRUE(p[k].toDouble() >= devy(40) - 2 && p[k].toDouble() <= devy(50) + 2) << s(l);
        }
        // The pen comes back as table pen 3 with its own colour and width, not as the direct pen 9
        // 9 9 that was in force right before the call. Code that draws on with a direct pen after
        // paintkasten() has to set it again.
        EXPECT_EQ(aktstiftnr, 3);
        quint8 r, g, b;
        float w;
        holestift(r, g, b, w);
        EXPECT_EQ(std::make_tuple(stiftrot, stiftgruen, stiftblau), std::make_tuple(r0, g0, b0)) << f.nr;
        EXPECT_FLOAT_EQ(stiftbreite, w0) << f.nr;
    }
    // Without the hatching switch: no line, still true.
    trace.clear();
    EXPECT_TRUE(t.paintkasten(false, true, false, false, 0, 5, 10, 50, 20, 10));
    EXPECT_TRUE(nur(trace.lines(), QStringLiteral("line")).isEmpty());
}

TEST_F(MusterPruefungSchraffur, EintraegeAusserhalbDerTabelleZeichnenNichts)
{
    traceStart();
    bildraum();
    // Here 0 and 51 are the neighbours of the valid range 1..50. Both passes are tried, as each
    // must reject the number on its own. The result is false, unlike the soil table's paint(),
    // which returns true for a code beyond its table.
    for (int nr : {0, -1, 51, 850}) {
        for (bool zuerstfarbe : {true, false}) {
            trace.clear();
            EXPECT_FALSE(t.paintkasten(false, true, true, zuerstfarbe, 0, nr, 10, 50, 20, 10)) << nr;
            EXPECT_TRUE(nur(trace.lines(), QStringLiteral("fill")).isEmpty()) << nr;
            EXPECT_TRUE(nur(trace.lines(), QStringLiteral("line")).isEmpty()) << nr;
        }
    }
}

TEST_F(MusterPruefungSchraffur, DerEditorBegrenztDieWerteUndAbbruchLiestNichts)
{
    // The row of entry 1: the edits after its code 801 are angle, spacing,
    // offset, dash length and pen width.
    const auto zeile = [](platform::TemplateDialog& d) {
        // The control ids are not fixed in the test. The controls are walked in dialog order until
        // one reads 801, and the next five edit fields are that row. Callers check the size before
        // indexing, because the list stays shorter if the row is not found.
        std::vector<int> felder;
        bool gesehen = false;
        for (int id : d.ids()) {
            if (!gesehen && d.text(id).trimmed() == QStringLiteral("801"))
                gesehen = true;
            else if (gesehen && d.type(id) == platform::DialogControlType::Edit && felder.size() < 5)
                felder.push_back(id);
        }
        EXPECT_EQ(felder.size(), 5u) << "no row for entry 1";
        return felder;
    };
    struct Fall {
        const char* neig;
        const char* abstd;
        const char* dabstd;
        const char* laenge;
        const char* breite;
        int soll_neig, soll_abstd, soll_dabstd, soll_laenge;
        float soll_breite;
    };
    // The cases show the limits: spacing and dash length 1..99, offset 0..99, pen width 0..9.9,
    // while the angle passes unlimited. In the first row spacing 0 becomes 1, offset -3 becomes 0
    // and width 12 becomes 9.9. The third row sits on or at the lower limits, with width 9.9 at
    // the upper one, and must come back unchanged.
    const Fall faelle[] = {
        {"-725", "0", "-3", "0", "12", -725, 1, 0, 1, 9.9f},
        {"45", "100", "100", "100", "-1", 45, 99, 99, 99, 0.0f},
        {"0", "1", "0", "1", "9.9", 0, 1, 0, 1, 9.9f},
    };
    for (const Fall& f : faelle) {
        // The answer is queued before schraffurbearbeiten() is called, because that call returns
        // only after the dialog has been closed. The lambda then runs inside the open dialog and
        // has to press a button itself.
        antwort::imDialog([&](platform::TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Schraffuren"));
            const std::vector<int> z = zeile(d);
            if (z.size() != 5)
                return;
            d.typeText(z[0], QString::fromLatin1(f.neig));
            d.typeText(z[1], QString::fromLatin1(f.abstd));
            d.typeText(z[2], QString::fromLatin1(f.dabstd));
            d.typeText(z[3], QString::fromLatin1(f.laenge));
            d.typeText(z[4], QString::fromLatin1(f.breite));
            d.click(antwort::knopf(d, QStringLiteral("&fertig")));
        });
        t.schraffurbearbeiten();
        EXPECT_EQ(t.neig[1], f.soll_neig) << f.neig;
        EXPECT_EQ(t.abstd[1], f.soll_abstd) << f.abstd;
        EXPECT_EQ(t.dabstd[1], f.soll_dabstd) << f.dabstd;
        EXPECT_EQ(t.laengestrichel[1], f.soll_laenge) << f.laenge;
        EXPECT_NEAR(t.ipenw[1], f.soll_breite, 1e-6) << f.breite;
    }
    // Cancel leaves the shown page unread.
    const QStringList vorher = eintraege(t);
    antwort::imDialog([&](platform::TemplateDialog& d) {
        const std::vector<int> z = zeile(d);
        if (z.size() == 5) {
            d.typeText(z[0], QStringLiteral("33"));
            d.typeText(z[1], QStringLiteral("7"));
        }
        d.click(antwort::knopf(d, QStringLiteral("&Abbruch")));
    });
    t.schraffurbearbeiten();
    EXPECT_EQ(eintraege(t), vorher);
    // No answer may be left over. A remaining one would mean that a dialog had not opened, and the
    // comparison after the cancel would then hold without having tested anything.
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------------------
// The soil patterns

class MusterPruefungBoden : public KernelTest
{
  protected:
    void SetUp() override
    {
        // programmverzeichnis is a global that the pattern folder is derived from, so it is moved
        // to an empty test folder before bodencreate() and musterordner() are called. It needs the
        // closing slash because names are appended to it directly. The old value is kept for
        // TearDown().
        KernelTest::SetUp();
        altesverzeichnis = programmverzeichnis;
        QString o = platform::newTestFolder();
        if (!o.endsWith(QLatin1Char('/')))
            o += QLatin1Char('/');
        programmverzeichnis = o;
        b.bodencreate(QStringLiteral("quor"), QStringLiteral("BITMAPS"));
        ordner = b.musterordner();
        ASSERT_TRUE(QDir().mkpath(ordner));
        ASSERT_TRUE(QFile::copy(kBilder + QStringLiteral("kachel.png"), ordner + QStringLiteral("kachel.png")));
    }
    void TearDown() override
    {
        // The count is checked before clearResponders(), which would hide a leftover answer.
        // Clearing is still needed, as a leftover would otherwise answer a dialog of the next
        // test.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        programmverzeichnis = altesverzeichnis;
        KernelTest::TearDown();
    }
    /// Reads a definition file given as lines.
    bool bitlesen(const QStringList& zeilen, bool mitwarn, QString& fehler)
    {
        TextFileReader leser;
        leser.openBytes(ansi(zeilen), QStringLiteral("quor.bit"));
        return b.bitdateilesen(leser, mitwarn, false, fehler);
    }
    /// The "bitmap" lines of the trace as (x, y, width, height).
    std::vector<std::array<double, 4>> kacheln() const
    {
        // Fields 1 to 4 of such a line are left edge, top edge, width and height. They are in user
        // units, unlike the fill and line records, so the tests compare them with the box directly
        // and without devx() or devy().
        std::vector<std::array<double, 4>> k;
        for (const QString& l : nur(trace.lines(), QStringLiteral("bitmap"))) {
            const QStringList p = l.split(QLatin1Char(' '));
            k.push_back({p[1].toDouble(), p[2].toDouble(), p[3].toDouble(), p[4].toDouble()});
        }
        return k;
    }

    tboden b;
    QString ordner;
    QString altesverzeichnis;
};

TEST_F(MusterPruefungBoden, EineFrischeTabelleIstWeissGekacheltUndOhneBild)
{
    // The first, a middle and the last index are looked at. The value 5 in muster means tiled and
    // 6 stretched over the box, as the drawing tests below show.
    for (int i : {1, 50, 99}) {
        quint8 r = 0, g = 0, bl = 0;
        b.holergb(i, r, g, bl);
        EXPECT_EQ(std::make_tuple(r, g, bl), std::make_tuple(quint8(255), quint8(255), quint8(255))) << i;
        EXPECT_EQ(b.muster[i], 5) << i;
        EXPECT_FALSE(b.cbitmap[i] && b.cbitmap[i]->geladen()) << i;
    }
    for (int nr : {0, 100, -5}) {
        quint8 r = 1, g = 2, bl = 3;
        b.holergb(nr, r, g, bl);
        EXPECT_EQ(std::make_tuple(r, g, bl), std::make_tuple(quint8(1), quint8(2), quint8(3))) << nr;
    }
    EXPECT_TRUE(b.einstname.endsWith(QStringLiteral("quor.bit"))) << s(b.einstname);

    traceStart();
    bildraum();
    // The third argument selects the pass: true fills with the colour, false lays the picture.
    // With no picture loaded the second pass draws no tile but still returns true, since an entry
    // without a picture is an ordinary case.
    EXPECT_TRUE(b.paint(true, true, true, true, 0, 7, 10, 50, 20, 10));
    const QStringList f = nur(trace.lines(), QStringLiteral("fill"));
    ASSERT_EQ(f.size(), 1) << s(trace.text());
    EXPECT_TRUE(f[0].startsWith(QStringLiteral("fill 255 255 255 "))) << s(f[0]);
    trace.clear();
    EXPECT_TRUE(b.paint(true, true, false, true, 0, 7, 10, 50, 20, 10));
    EXPECT_TRUE(kacheln().empty()) << s(trace.text());

    // Codes beyond the table draw nothing and do not fail.
    trace.clear();
    EXPECT_TRUE(b.paint(true, true, true, true, 0, 100, 10, 50, 20, 10));
    EXPECT_TRUE(b.paint(true, true, false, true, 0, 100, 10, 50, 20, 10));
    EXPECT_TRUE(nur(trace.lines(), QStringLiteral("fill")).isEmpty());
    EXPECT_TRUE(kacheln().empty());
}

TEST_F(MusterPruefungBoden, KachelnFuellenDenKastenVonObenNachUnten)
{
    ASSERT_TRUE(b.ladebitmap(true, 3, ordner + QStringLiteral("kachel.png")));
    ASSERT_EQ(b.breite[3], 8);
    ASSERT_EQ(b.hoehe[3], 4);
    traceStart();
    bildraum();
    // The picture is 8 x 4 pixels: a tile as wide as the box is half as high.
    struct Fall {
        const char* was;
        quint8 muster;
        int ic;
        double rh;
        std::vector<std::array<double, 4>> soll;
    };
    // A tile is as wide as the box and keeps the picture's ratio: 20 * 4 / 8 = 10 units high. With
    // height 25 the tiles start at 50, 40 and 30, and the last gets 25 - 20 = 5. In a half box the
    // width is 10, so tiles are 5 high. Stretched, one picture takes the full 25.
    const std::vector<Fall> faelle = {
        {"three whole tiles", 5, 0, 30, {{10, 50, 20, 10}, {10, 40, 20, 10}, {10, 30, 20, 10}}},
        {"two and a half tiles", 5, 0, 25, {{10, 50, 20, 10}, {10, 40, 20, 10}, {10, 30, 20, 5}}},
        {"less than one tile", 5, 0, 4, {{10, 50, 20, 4}}},
        {"the right half", 5, 2, 10, {{20, 50, 10, 5}, {20, 45, 10, 5}}},
        {"the left half", 5, 1, 10, {{10, 50, 10, 5}, {10, 45, 10, 5}}},
        {"stretched", 6, 0, 25, {{10, 50, 20, 25}}},
    };
    for (const Fall& f : faelle) {
        b.muster[3] = f.muster;
        trace.clear();
        EXPECT_TRUE(b.paint(true, true, false, true, f.ic, 3, 10, 50, 20, f.rh)) << f.was;
        // The number of tiles is asserted before the loop, which indexes both lists with the same
        // k.
        const auto ist = kacheln();
        ASSERT_EQ(ist.size(), f.soll.size()) << f.was << ": " << s(trace.text());
        for (size_t k = 0; k < ist.size(); ++k)
            for (int j = 0; j < 4; ++j)
                EXPECT_NEAR(ist[k][j], f.soll[k][j], 0.001) << f.was << ", tile " << k << ", field " << j;
        for (const QString& l : nur(trace.lines(), QStringLiteral("bitmap")))
            EXPECT_TRUE(l.endsWith(QStringLiteral("kachel.png"))) << s(l);
    }
    // Without the picture switch, or with an empty box, no tile.
    b.muster[3] = 5;
    for (auto [mitbitmap, rb, rh] : {std::tuple{false, 20.0, 10.0}, std::tuple{true, 0.0, 10.0},
                                     std::tuple{true, 20.0, 0.0}}) {
        trace.clear();
        EXPECT_TRUE(b.paint(true, mitbitmap, false, true, 0, 3, 10, 50, rb, rh));
        EXPECT_TRUE(kacheln().empty()) << mitbitmap << " " << rb << " " << rh;
    }
}

TEST_F(MusterPruefungBoden, AufDerPlotdateiStehtEinSatzStattDerKacheln)
{
    ASSERT_TRUE(b.ladebitmap(false, 12, ordner + QStringLiteral("kachel.png")));
    b.r[12] = 11;
    b.g[12] = 22;
    b.b[12] = 33;
    Sammelgeraet plot;
    // The collecting device is registered before grinit() starts the output on the plot file, so
    // that the output ends up in it. It is a local object, which is why the test takes it out
    // again at the end.
    setzekernelgeraet(OutputDevice::PlotFile, &plot);
    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    bildraum();
    for (quint8 m : {quint8(5), quint8(6)}) {
        b.muster[12] = m;
        // The same device serves both turns. Without emptying it the second turn would find the
        // record of the first and fail on the count.
        plot.muster.clear();
        plot.kacheln = 0;
        EXPECT_TRUE(b.paint(true, true, false, true, 0, 12, 10, 50, 20, 25));
        ASSERT_EQ(plot.muster.size(), 1u) << int(m);
        const KernelPatternArea& f = plot.muster[0];
        EXPECT_EQ(plot.kacheln, 0);
        EXPECT_EQ(std::make_tuple(f.farbe.r, f.farbe.g, f.farbe.b),
                  std::make_tuple(quint8(11), quint8(22), quint8(33)));
        EXPECT_NEAR(f.x, devx(10), 0.01);
        EXPECT_NEAR(f.y, devy(50), 0.01);
        EXPECT_NEAR(f.breite, 20 * yfaktor, 0.01);
        // The record describes the area once and leaves the repetition to whoever reads it. Tiled,
        // it carries one tile's height: 20 wide from an 8 x 4 picture gives 10. Stretched, it
        // carries the full box height of 25. Both are scaled with yfaktor.
        EXPECT_NEAR(f.kachelhoehe, (m == 5 ? 10 : 25) * yfaktor, 0.01) << int(m);
        EXPECT_TRUE(f.dateiname.endsWith(QStringLiteral("kachel.png"))) << s(f.dateiname);
    }
    // The device lives on the stack of this test, so the kernel must let go of it before the test
    // returns. Otherwise later output to the plot file would go through a dangling pointer.
    setzekernelgeraet(OutputDevice::PlotFile, nullptr);
}

TEST_F(MusterPruefungBoden, AufDemBildschirmEndetDieLetzteKachelAmKasten)
{
    ASSERT_TRUE(QFile::copy(kBilder + QStringLiteral("rot.tif"), ordner + QStringLiteral("rot.tif")));
    ASSERT_TRUE(b.ladebitmap(false, 8, ordner + QStringLiteral("rot.tif")));
    // One user unit is 3 pixels; the box spans x 10..30 and y 25..50, the
    // 20 x 10 picture makes tiles of 10 units, the third cut at half.
    const auto rot = [&](int x, int y) {
        // The limits are wide because a scaled picture need not give the pure colour at each
        // pixel. Clearly red is enough to tell the picture from the white sheet.
        const quint32 p = canvas.pixel(x, y);
        return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
    };
    const auto weiss = [&](int x, int y) { return (canvas.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    for (quint8 m : {quint8(5), quint8(6)}) {
        // The global ausgabedc is set to null before the painter is destroyed, so that it does not
        // point to a dead object while screenStart() sets up the next one. Each drawing mode thus
        // starts with a painter of its own.
        ausgabedc = nullptr;
        painter.reset();
        screenStart();
        bildraum();
        b.muster[8] = m;
        EXPECT_TRUE(b.paint(true, true, false, true, 0, 8, 10, 50, 20, 25)) << int(m);
        // Rows: y 50 is row 120, y 25 is row 195.
        for (int row : {122, 150, 180, 193})
            EXPECT_TRUE(rot(75, row)) << int(m) << " row " << row << std::hex << " " << canvas.pixel(75, row);
        // A third tile at full height would reach from row 180 to row 210. Rows 198 and 205 would
        // then be red, so these two catch a tile that is not cut at the box. Above, rows 150 and
        // 180 lie on the seams between tiles and would show a gap.
        for (int row : {198, 205, 215})
            EXPECT_TRUE(weiss(75, row)) << int(m) << " row " << row << std::hex << " " << canvas.pixel(75, row);
        EXPECT_TRUE(weiss(125, 150)) << "right of the box";
        EXPECT_TRUE(weiss(55, 150)) << "left of the box";
    }
}

TEST_F(MusterPruefungBoden, DieDreiFormateDerDefinitionsdatei)
{
    // The presets 70, 71, 72 and the switch values mark what a file has not touched. The three
    // reads below work on the same table one after another, so each one builds on what the one
    // before has left.
    for (int i = 1; i <= 3; ++i) {
        b.r[i] = 70;
        b.g[i] = 71;
        b.b[i] = 72;
        b.muster[i] = 6;
    }
    b.muster[3] = 5;
    QString fehler;

    // Format 2: colour, switch and name per entry.
    ASSERT_TRUE(bitlesen({QStringLiteral("BITMAPS für QUOR Version 4.0"), QStringLiteral("10  20  30  6"),
                          QStringLiteral("KACHEL.PNG"), QStringLiteral("1  2  3  5"), QString()},
                         false, fehler))
        << s(fehler);
    // The identifier line decides the format, which tells how many lines belong to an entry and
    // what they hold. Reading with the wrong format would take a colour line for a file name.
    EXPECT_EQ(b.datenformat, 2);
    EXPECT_EQ(std::make_tuple(b.r[1], b.g[1], b.b[1], b.muster[1]),
              std::make_tuple(quint8(10), quint8(20), quint8(30), quint8(6)));
    // The file names the picture in capitals; it is found all the same and the name is then held
    // in small letters.
    EXPECT_EQ(b.getdateiname(1), QStringLiteral("kachel.png"));
    ASSERT_TRUE(b.cbitmap[1] && b.cbitmap[1]->geladen());
    EXPECT_EQ(b.breite[1], 8);
    EXPECT_EQ(std::make_tuple(b.r[2], b.g[2], b.b[2], b.muster[2]),
              std::make_tuple(quint8(1), quint8(2), quint8(3), quint8(5)));
    EXPECT_FALSE(b.cbitmap[2] && b.cbitmap[2]->geladen());
    EXPECT_EQ(std::make_tuple(b.r[3], b.muster[3]), std::make_tuple(quint8(70), quint8(5))) << "not in the file";

    // Format 1: the switch only; the colours stay.
    ASSERT_TRUE(bitlesen({QStringLiteral("BITMAPS für QUOR-Programm"), QStringLiteral("5"), QStringLiteral("kachel.png"),
                          QStringLiteral("6"), QStringLiteral("kachel.png")},
                         false, fehler))
        << s(fehler);
    EXPECT_EQ(b.datenformat, 1);
    // Red 10 and 1 are still the values of the read before, as this format has no colours. The
    // switches change from 6 to 5 and from 5 to 6, which shows that they do come from this file.
    EXPECT_EQ(std::make_tuple(b.r[1], b.muster[1], b.r[2], b.muster[2]),
              std::make_tuple(quint8(10), quint8(5), quint8(1), quint8(6)));
    EXPECT_EQ(b.breite[2], 8);

    // Format 0: names only, every entry read is tiled, the colours stay.
    ASSERT_TRUE(bitlesen({QStringLiteral("BITMAPS für QUOR"), QStringLiteral("kachel.png"), QString()}, false, fehler))
        << s(fehler);
    EXPECT_EQ(b.datenformat, 0);
    EXPECT_EQ(std::make_tuple(b.r[1], b.muster[1]), std::make_tuple(quint8(10), quint8(5)));
    // Entry 2 had switch 6 after the read before. Its blank name line still counts as an entry
    // read, so it goes back to 5 and loses its picture name.
    EXPECT_EQ(std::make_tuple(b.r[2], b.muster[2]), std::make_tuple(quint8(1), quint8(5)));
    EXPECT_EQ(b.getdateiname(2), QString());
}

TEST_F(MusterPruefungBoden, FremdeDateienAendernNichts)
{
    // 42 and 6 differ both from the defaults and from the values in the refused file, so a table
    // that was reset and one that was overwritten would both be noticed.
    b.r[1] = 42;
    b.muster[1] = 6;
    const std::vector<std::pair<const char*, QStringList>> faelle = {
        {"another identifier", {QStringLiteral("SCHRAFFUREN fuer QUOR"), QStringLiteral("1  1  1  5"), QString()}},
        {"the identifier in other case", {QStringLiteral("bitmaps für quor"), QStringLiteral("kachel.png")}},
        {"an empty file", {}},
    };
    for (const auto& [was, zeilen] : faelle) {
        QString fehler;
        EXPECT_FALSE(bitlesen(zeilen, false, fehler)) << was;
        EXPECT_FALSE(fehler.isEmpty()) << was;
        EXPECT_EQ(std::make_tuple(b.r[1], b.muster[1]), std::make_tuple(quint8(42), quint8(6))) << was;
    }
}

TEST_F(MusterPruefungBoden, EinFehlendesBildWirdGemeldetUndSeinNameGeloescht)
{
    QString fehler;
    QStringList texte;
    // One answer is queued for two entries, of which just the first lacks its picture. A second
    // message would find no answer, and the count of texts below fixes the number at one.
    platform::queueResponder([&texte](platform::ModalRequest& r) {
        texte << r.title + QStringLiteral(": ") + r.text;
        return 1;
    });
    ASSERT_TRUE(bitlesen({QStringLiteral("BITMAPS für QUOR Version 4.0"), QStringLiteral("1  2  3  5"),
                          QStringLiteral("fehlt.png"), QStringLiteral("4  5  6  5"), QStringLiteral("kachel.png")},
                         true, fehler))
        << s(fehler);
    ASSERT_EQ(texte.size(), 1);
    // The text is cut at runs of bars or line ends, so the check rests on the parts of the message
    // and not on how its lines are separated. The title was put in front and therefore belongs to
    // the first part.
    const QStringList teile = texte[0].split(QRegularExpression(QStringLiteral("[|\\r\\n]+")), Qt::SkipEmptyParts);
    ASSERT_EQ(teile.size(), 3) << s(texte[0]);
    EXPECT_EQ(teile[0], QStringLiteral("Fehler: Bitmap-Datei:"));
    EXPECT_EQ(teile[1], ordner + QStringLiteral("fehlt.png"));
    EXPECT_EQ(teile[2], QStringLiteral("nicht vorhanden!"));
    EXPECT_EQ(b.getdateiname(1), QString());
    EXPECT_FALSE(b.cbitmap[1] && b.cbitmap[1]->geladen());
    EXPECT_EQ(b.r[1], 1) << "the colour is read all the same";
    EXPECT_EQ(b.breite[2], 8);

    // Without warning the same file shows nothing.
    ASSERT_TRUE(bitlesen({QStringLiteral("BITMAPS für QUOR Version 4.0"), QStringLiteral("1  2  3  5"),
                          QStringLiteral("fehlt.png")},
                         false, fehler));
    EXPECT_EQ(b.getdateiname(1), QString());

    // A name that leads out of the pattern folder is no picture of it.
    QFile::copy(kBilder + QStringLiteral("kachel.png"), programmverzeichnis + QStringLiteral("draussen.png"));
    // The picture was copied one level above the pattern folder, so it exists under this path. If
    // it is not loaded, that is because the name leads out of the folder and not because the file
    // is missing.
    ASSERT_TRUE(bitlesen({QStringLiteral("BITMAPS für QUOR Version 4.0"), QStringLiteral("1  2  3  5"),
                          QStringLiteral("../draussen.png")},
                         false, fehler));
    EXPECT_FALSE(b.cbitmap[1] && b.cbitmap[1]->geladen());

    // ladebitmap on a mask or a missing file.
    EXPECT_FALSE(b.ladebitmap(false, 4, ordner + QStringLiteral("*.bmp")));
    EXPECT_FALSE(b.ladebitmap(false, 4, ordner + QStringLiteral("nichtda.png")));
    EXPECT_FALSE(b.cbitmap[4] && b.cbitmap[4]->geladen());
}

TEST_F(MusterPruefungBoden, DerDokumentblockBringtFarbenSchalterUndBilderZurueck)
{
    const QStringList frisch = geschrieben([&](TextFileWriter& w) { b.save(w); });
    // Each entry takes two lines, colour with switch and then the name, after the count line.
    // Entry n stands at 2n - 1 and 2n: entry 5 at 9 and 10, entry 99 at 197 and 198. An entry
    // without a picture still writes its blank name line.
    ASSERT_EQ(frisch.size(), kSoilPatternBlockLines);
    EXPECT_EQ(frisch[0], QStringLiteral("99"));
    EXPECT_EQ(frisch[1], QStringLiteral("255  255  255  5"));
    EXPECT_EQ(frisch[197], QStringLiteral("255  255  255  5"));

    b.r[5] = 0;
    b.g[5] = 128;
    b.b[5] = 254;
    b.muster[5] = 6;
    ASSERT_TRUE(b.ladebitmap(false, 5, ordner + QStringLiteral("kachel.png")));
    // The block stores the bare name without a folder. On loading, the picture is looked up in the
    // pattern folder again, which is why z below can find it through the same programmverzeichnis.
    b.dateiname[5] = QStringLiteral("kachel.png");
    b.r[99] = 7;
    const QStringList block = geschrieben([&](TextFileWriter& w) { b.save(w); });
    ASSERT_EQ(block.size(), kSoilPatternBlockLines);
    EXPECT_EQ(block[9], QStringLiteral("0  128  254  6"));
    EXPECT_EQ(block[10], QStringLiteral("kachel.png"));

    tboden z;
    z.bodencreate(QStringLiteral("quor"), QStringLiteral("BITMAPS"));
    TextFileReader leser;
    leser.openBytes(ansi(block + QStringList{QStringLiteral("ENDE")}), QStringLiteral("doc"));
    ASSERT_TRUE(z.load(leser)) << s(leser.errorMessage());
    EXPECT_EQ(leser.readLine(), QStringLiteral("ENDE"));
    EXPECT_EQ(std::make_tuple(z.r[5], z.g[5], z.b[5], z.muster[5]),
              std::make_tuple(quint8(0), quint8(128), quint8(254), quint8(6)));
    ASSERT_TRUE(z.cbitmap[5] && z.cbitmap[5]->geladen());
    EXPECT_EQ(z.hoehe[5], 4);
    EXPECT_EQ(z.r[99], 7);
    EXPECT_EQ(geschrieben([&](TextFileWriter& w) { z.save(w); }), block);

    // A block of five entries is followed by 188 lines that are skipped.
    QStringList kurz{QStringLiteral("5")};
    for (int i = 1; i <= 5; ++i)
        kurz << QStringLiteral("9  9  9  6") << QString();
    for (int i = 0; i < 188; ++i)
        kurz << QStringLiteral("1  1  1  6");
    kurz << QStringLiteral("ENDE");
    TextFileReader kl;
    kl.openBytes(ansi(kurz), QStringLiteral("doc"));
    ASSERT_TRUE(z.load(kl)) << s(kl.errorMessage());
    EXPECT_EQ(kl.readLine(), QStringLiteral("ENDE"));
    EXPECT_EQ(std::make_tuple(z.r[5], z.muster[5]), std::make_tuple(quint8(9), quint8(6)));
    // Entry 5 had its picture from the full block loaded before. A blank name in the new block has
    // to remove it, or the old picture would be drawn in the new colour setting.
    EXPECT_FALSE(z.cbitmap[5] && z.cbitmap[5]->geladen()) << "entry 5 of the block has no picture";
    EXPECT_EQ(std::make_tuple(z.r[6], z.muster[6]), std::make_tuple(quint8(255), quint8(5)));
    EXPECT_EQ(z.r[99], 7) << "entries beyond the block stay";

    // Damaged blocks are refused and leave the table as it was.
    const QStringList vorher = geschrieben([&](TextFileWriter& w) { z.save(w); });
    QStringList zuviel = block;
    zuviel[0] = QStringLiteral("100");
    zuviel << QStringLiteral("1  1  1  5") << QString();
    QStringList buchstabe = block;
    // Index 3 is the colour line of entry 2, so entry 1 is still good when the error comes.
    buchstabe[3] = QStringLiteral("1  x  1  5");
    const std::vector<std::pair<const char*, QStringList>> faelle = {
        {"a count above the table", zuviel},
        {"a count that is no number", QStringList{QStringLiteral("neunundneunzig")} + block.mid(1)},
        {"a letter in a colour", buchstabe},
        {"a block that ends early", block.mid(0, 40)},
    };
    for (const auto& [was, zeilen] : faelle) {
        TextFileReader f;
        f.openBytes(ansi(zeilen), QStringLiteral("doc"));
        EXPECT_FALSE(z.load(f)) << was;
        // The table is compared through its own saved form, which covers colours, switches and
        // names of all entries at once.
        EXPECT_EQ(geschrieben([&](TextFileWriter& w) { z.save(w); }), vorher) << was;
    }
}

// ---------------------------------------------------------------------------
// Named pens and fonts

class MusterPruefungStift : public KernelTest
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        KernelTest::TearDown();
    }
};

TEST_F(MusterPruefungStift, DieZeileEinesStiftsUndIhrRueckweg)
{
    tquorstift p(QStringLiteral("Probe"));
    // The width is a float of 0.4 written with the digits of a double, hence the tail 0005960464.
    // Writing it that way lets the float be read back to the same value.
    EXPECT_EQ(p.save(), QStringLiteral("0 0 0  4.00000005960464E-0001"));

    stifteanlegen();
    const char* namen[] = {"Bohrprofil",   "Rammsondierungen", "Drucksondierungen", "Messwertdiagramme",
                           "Mehrfachpegel", "Blattrand",        "Gelände",           "Verfüllung",
                           "Ausbau",        "Schneidkanten",    "Legendeumrahmung"};
    for (int i = 1; i <= kNamedPenCount; ++i) {
        ASSERT_TRUE(stifte[i]) << i;
        EXPECT_EQ(stifte[i]->name, QString::fromUtf8(namen[i - 1])) << i;
    }
    EXPECT_EQ(stifte[10]->save(), QStringLiteral("0 0 0  2.00000002980232E-0001"));
    EXPECT_EQ(stifte[1]->save(), QStringLiteral("0 0 0  4.00000005960464E-0001"));

    struct Fall {
        const char* zeile;
        int r, g, b;
        float breite;
    };
    // Colour values keep their low byte: 256 becomes 0, 257 becomes 1 and 511 becomes 255. Several
    // blanks between the numbers are accepted, and so is text after the fourth one.
    const Fall gut[] = {
        {"255 0 0 0.35", 255, 0, 0, 0.35f},
        {"  1   2   3    4.00000005960464E-0001   und mehr", 1, 2, 3, 0.4f},
        {"256 257 511 1E0", 0, 1, 255, 1.0f},
        {"10 20 30 2.5e-1", 10, 20, 30, 0.25f},
    };
    for (const Fall& f : gut) {
        tquorstift q(QStringLiteral("Q"));
        ASSERT_TRUE(q.load(QString::fromLatin1(f.zeile))) << f.zeile;
        EXPECT_EQ(std::make_tuple(int(q.myrc.r), int(q.myrc.g), int(q.myrc.b)), std::make_tuple(f.r, f.g, f.b))
            << f.zeile;
        EXPECT_EQ(q.getbreite(), f.breite) << f.zeile;
    }
    for (const char* zeile : {"", "1 2", "a b c d", "1 2 3 x", "1 2 3 nan", "1 2 3 inf"}) {
        tquorstift q(QStringLiteral("Q"));
        // The pen gets values of its own before the bad line is read. A load() that stored the
        // colours before it found the width unreadable, as in "1 2 3 x", would be caught here.
        q.uebergebe(9, 8, 7, 0.7f);
        EXPECT_FALSE(q.load(QString::fromLatin1(zeile))) << zeile;
        EXPECT_EQ(std::make_tuple(q.myrc.r, q.myrc.g, q.myrc.b), std::make_tuple(quint8(9), quint8(8), quint8(7)))
            << zeile;
        EXPECT_EQ(q.getbreite(), 0.7f) << zeile;
    }

    // Saved and read again, every value is the same, and so is the line.
    tquorstift a(QStringLiteral("A")), z(QStringLiteral("Z"));
    a.uebergebe(12, 34, 56, 0.35f);
    ASSERT_TRUE(z.load(a.save()));
    EXPECT_EQ(z.save(), a.save());
    EXPECT_EQ(z.getbreite(), 0.35f);
    // The line is "12 34 56", two blanks and the number. Counted by single blanks, field 3 is
    // empty, so the section begins with one blank, followed by the 22 characters of the number: 23
    // in all.
    EXPECT_EQ(a.save().section(QLatin1Char(' '), 3).size(), 23) << s(a.save());
    stiftefreigeben();
}

TEST_F(MusterPruefungStift, DieKlammerStelltDenTabellenstiftWiederHer)
{
    traceStart();
    setzestift(3);
    quint8 r0, g0, b0;
    float w0;
    holestift(r0, g0, b0, w0);
    // A direct pen is put in force before the bracket opens. The checks after it closes expect
    // table pen 3 and not this one, so setzeprev() goes back to the table.
    setzestiftdirekt(9, 9, 9, 1.5f);

    tquorstift a(QStringLiteral("A")), b(QStringLiteral("B"));
    a.uebergebe(200, 0, 0, 0.7f);
    b.uebergebe(0, 0, 200, 0.3f);
    a.setze();
    EXPECT_EQ(std::make_tuple(stiftrot, stiftgruen, stiftblau), std::make_tuple(quint8(200), quint8(0), quint8(0)));
    EXPECT_FLOAT_EQ(stiftbreite, 0.7f);
    b.setze();
    EXPECT_EQ(std::make_tuple(stiftrot, stiftgruen, stiftblau), std::make_tuple(quint8(0), quint8(0), quint8(200)));
    // The pens are closed in the reverse order of their opening, and the state is compared after
    // both are closed.
    b.setzeprev();
    a.setzeprev();
    EXPECT_EQ(std::make_tuple(stiftrot, stiftgruen, stiftblau), std::make_tuple(r0, g0, b0));
    EXPECT_FLOAT_EQ(stiftbreite, w0);
    EXPECT_EQ(aktstiftnr, 3);
    // Lines drawn inside the bracket carry the named pen.
    trace.clear();
    a.setze();
    bildraum();
    positn(0, 0);
    join(100, 70);
    a.setzeprev();
    EXPECT_TRUE(trace.lines().contains(QStringLiteral("pen 200 0 0 0.700"))) << s(trace.text());
}

TEST_F(MusterPruefungStift, DerFarbdialogAendertNurBeiOk)
{
    tquorstift p(QStringLiteral("Blattrand"));
    p.uebergebe(1, 2, 3, 0.5f);
    QString titel;
    platform::queueResponder([&titel](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        titel = q.caption;
        // The dialog is handed the pen's current colour as 0xRRGGBB, so 1, 2, 3 arrives as
        // 0x010203.
        EXPECT_EQ(q.rgb, 0x010203u);
        q.rgb = 0xABCDEF;
        // The answer 0 stands for a dialog that was not confirmed. The request holds a new colour
        // by then, so aenderedia() has to go by the answer and must not copy the colour back
        // regardless.
        return 0;
    });
    EXPECT_FALSE(p.aenderedia());
    EXPECT_EQ(std::make_tuple(p.myrc.r, p.myrc.g, p.myrc.b), std::make_tuple(quint8(1), quint8(2), quint8(3)));
    EXPECT_EQ(titel, QStringLiteral("Farbe: Blattrand"));

    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x123456;
        return 1;
    });
    EXPECT_TRUE(p.aenderedia());
    EXPECT_EQ(std::make_tuple(p.myrc.r, p.myrc.g, p.myrc.b),
              std::make_tuple(quint8(0x12), quint8(0x34), quint8(0x56)));
    EXPECT_EQ(p.getbreite(), 0.5f);
}

TEST_F(MusterPruefungStift, DieSiebenSchriftenBeginnenMitArial)
{
    schriftenanlegen();
    const char* namen[] = {"Bezeichnung", "Höhen", "Text A1", "Text A2", "Verfüllung", "Tiefen", "Texte links"};
    for (int i = 1; i <= kNamedFontCount; ++i) {
        ASSERT_TRUE(schriften[i]) << i;
        const tquorschrift& f = *schriften[i];
        EXPECT_EQ(f.name, QString::fromUtf8(namen[i - 1])) << i;
        EXPECT_EQ(f.rmag, 35.0) << i;
        EXPECT_EQ(f.nlfitalic, 0) << i;
        EXPECT_EQ(f.nlfweight, 400) << i;
        EXPECT_EQ(f.myfontnr, 0) << i;
        EXPECT_TRUE(f.fontname.contains(QStringLiteral("arial"), Qt::CaseInsensitive)) << s(f.fontname);
        EXPECT_GE(f.nr, 1);
        // The lookup by name must return the very object held in the table, not a copy, so that a
        // change made through the pointer reaches the table. An unknown name gives a null pointer,
        // which callers have to check.
        EXPECT_EQ(quorschrift(QString::fromUtf8(namen[i - 1])), schriften[i].get()) << i;
    }
    EXPECT_EQ(quorschrift(QStringLiteral("gibt es nicht")), nullptr);
    schriften[2]->setrmag(12.5);
    EXPECT_EQ(schriften[2]->getrmag(), 12.5);
}

// ---------------------------------------------------------------------------
// Pictures on the sheet

class MusterPruefungBild : public KernelTest
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        KernelTest::TearDown();
    }
};

TEST_F(MusterPruefungBild, EckenDesGedrehtenRechtecks)
{
    tbittmap b(QStringLiteral("t"));
    bildplatzieren(b);
    struct Fall {
        double winkel, x1, y1, x2, y2;
    };
    // The unturned picture has its corners at (10, 50) and (30, 40) and turns about its centre
    // (20, 45), counterclockwise for positive angles. At 90 degrees the offset (-10, 5) of the
    // first corner becomes (-5, -10), which gives (15, 35); the second, (10, -5), becomes (5, 10)
    // and gives (25, 55).
    for (const Fall& f : {Fall{0, 10, 50, 30, 40}, Fall{90, 15, 35, 25, 55}, Fall{180, 30, 40, 10, 50},
                          Fall{-90, 25, 55, 15, 35}, Fall{360, 10, 50, 30, 40}}) {
        b.putwinkel(f.winkel);
        EXPECT_NEAR(b.getx1(), f.x1, 1e-9) << f.winkel;
        EXPECT_NEAR(b.gety1(), f.y1, 1e-9) << f.winkel;
        EXPECT_NEAR(b.getx2(), f.x2, 1e-9) << f.winkel;
        EXPECT_NEAR(b.gety2(), f.y2, 1e-9) << f.winkel;
    }
    // The selection box grows only around a selected, loaded picture.
    b.putwinkel(0);
    // The box handed in lies wholly inside the picture's rectangle, so once the picture counts,
    // all four sides have to move outwards. The two calls before that check the missing picture
    // and the missing selection separately.
    double x1 = 12, y1 = 42, x2 = 20, y2 = 45;
    b.getrahmen(x1, y1, x2, y2);
    EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(12.0, 42.0, 20.0, 45.0));
    ASSERT_TRUE(b.ladedatei(kBilder + QStringLiteral("rot.tif"), 1, 100));
    b.getrahmen(x1, y1, x2, y2);
    EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(12.0, 42.0, 20.0, 45.0)) << "not selected";
    b.setzeselektiert(true);
    b.getrahmen(x1, y1, x2, y2);
    EXPECT_EQ(std::make_tuple(x1, y1, x2, y2), std::make_tuple(10.0, 40.0, 30.0, 50.0));
}

TEST_F(MusterPruefungBild, EineFehlendeOderKaputteDateiLaedtNichts)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
    // Three kinds of damage: text under a picture's extension, a file without any bytes, and a
    // real picture cut after 30 bytes, whose beginning is still right.
    schreibe(ordner + QStringLiteral("kaputt.png"), QByteArray("dies ist kein Bild\r\n"));
    schreibe(ordner + QStringLiteral("leer.jpg"), QByteArray());
    schreibe(ordner + QStringLiteral("halb.png"), lies(kBilder + QStringLiteral("kachel.png")).left(30));

    tbittmap b(QStringLiteral("t"));
    ASSERT_TRUE(b.ladedatei(kBilder + QStringLiteral("rot.tif"), 1, 100));
    const QString name = b.getdateiname();
    const int breite = b.geturbreite(), hoehe = b.geturhoehe();
    ASSERT_GT(breite, 0);
    // A missing file changes nothing.
    EXPECT_FALSE(b.ladedatei(ordner + QStringLiteral("nichtda.png"), 1, 100));
    // A failed load keeps the picture that was there, together with its name and size. The damaged
    // files below are loaded into fresh objects, where nothing from before could be mistaken for a
    // result.
    EXPECT_TRUE(b.geladen());
    EXPECT_EQ(b.getdateiname(), name);
    EXPECT_EQ(std::make_pair(b.geturbreite(), b.geturhoehe()), std::make_pair(breite, hoehe));

    for (const char* datei : {"kaputt.png", "leer.jpg", "halb.png"}) {
        tbittmap c(QStringLiteral("t"));
        EXPECT_FALSE(c.ladedatei(ordner + QString::fromLatin1(datei), 1, 100)) << datei;
        EXPECT_FALSE(c.geladen()) << datei;
        EXPECT_FALSE(c.getfehler().isEmpty()) << datei;
    }
    // A raster picture whose extension lies is known by its content.
    tbittmap j(QStringLiteral("t"));
    EXPECT_TRUE(j.ladedatei(kBilder + QStringLiteral("rot_als_jpg.jpg"), 1, 100));
    EXPECT_GT(j.geturbreite(), 0);
    // A page count of 0 marks a raster picture; one read from a PDF has at least one page, as the
    // test on PDF pages shows.
    EXPECT_EQ(j.getanzpdfpages(), 0);
}

TEST_F(MusterPruefungBild, DerBildblockBringtJedenWertZurueck)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(kBilder + QStringLiteral("rot.tif"), ordner + QStringLiteral("rot.tif")));
    tbittmap b(QStringLiteral("t"));
    ASSERT_TRUE(b.ladedatei(ordner + QStringLiteral("rot.tif"), 1, 100));
    // The values are chosen to strain the text form: a fraction, a negative number and a very
    // small one. The document must give them back to double precision.
    b.putrx(12.5);
    b.putry(-33.25);
    b.putrb(7.125);
    b.putrh(1e-3);
    b.setzebitmaptransparent(6);
    b.setzemitrahmen(5);
    b.bittmapsave = false;
    const QStringList block = geschrieben([&](TextFileWriter& w) { b.save(w); });
    ASSERT_EQ(block.size(), 3);
    EXPECT_EQ(block[0], QStringLiteral("3"));
    EXPECT_EQ(block[1], ordner + QStringLiteral("rot.tif"));
    // After the four numbers for position and size come the switch for transparency, the switch
    // for the frame and the page, which is 1 for a raster picture.
    EXPECT_TRUE(block[2].endsWith(QStringLiteral(" 6 5 1"))) << s(block[2]);
    EXPECT_TRUE(b.gesichert());

    // dx moves the picture sideways on loading: 12.5 becomes 12.5, 17.5 and 0. The other three
    // numbers stay as stored. Just the unmoved picture can write the same block again.
    for (double dx : {0.0, 5.0, -12.5}) {
        tbittmap z(QStringLiteral("z"));
        TextFileReader leser;
        leser.openBytes(ansi(block + QStringList{QStringLiteral("ENDE")}), ordner + QStringLiteral("doc.kzq"));
        ASSERT_TRUE(z.load(leser, true, dx, ordner)) << s(leser.errorMessage());
        EXPECT_EQ(leser.readLine(), QStringLiteral("ENDE"));
        ASSERT_TRUE(z.geladen()) << dx;
        EXPECT_DOUBLE_EQ(z.getrx(), 12.5 + dx);
        EXPECT_DOUBLE_EQ(z.getry(), -33.25);
        EXPECT_DOUBLE_EQ(z.getrb(), 7.125);
        EXPECT_DOUBLE_EQ(z.getrh(), 1e-3);
        EXPECT_EQ(z.getbitmaptransparent(), 6);
        EXPECT_EQ(z.getmitrahmen(), 5);
        EXPECT_EQ(z.geturbreite(), b.geturbreite());
        EXPECT_FALSE(z.keinmalen);
        if (dx == 0.0)
            EXPECT_EQ(geschrieben([&](TextFileWriter& w) { z.save(w); }), block);
    }

    // Older blocks: count 1 has the four numbers only.
    {
        tbittmap z(QStringLiteral("z"));
        TextFileReader leser;
        leser.openBytes(ansi({QStringLiteral("1"), ordner + QStringLiteral("rot.tif"),
                              block[2].section(QStringLiteral(" 6 5 1"), 0, 0)}),
                        ordner + QStringLiteral("doc.kzq"));
        ASSERT_TRUE(z.load(leser, true, 0, ordner)) << s(leser.errorMessage());
        // The older block lacks the two switches, so load() sets 5 and 6. The block written above
        // had them as 6 and 5, so a value carried over from there would be noticed.
        EXPECT_EQ(z.getbitmaptransparent(), 5);
        EXPECT_EQ(z.getmitrahmen(), 6);
        EXPECT_DOUBLE_EQ(z.getrb(), 7.125);
    }
    // Skipped blocks and empty ones.
    for (bool dummy : {false, true}) {
        tbittmap z(QStringLiteral("z"));
        TextFileReader leser;
        leser.openBytes(ansi(block + QStringList{QStringLiteral("ENDE")}), ordner + QStringLiteral("doc.kzq"));
        // A picture block can be passed over in two ways, with dummyload() or with load() and its
        // second argument false. Both must consume the block to its end without loading anything,
        // or the rest of the document would be read from the wrong line.
        ASSERT_TRUE(dummy ? z.dummyload(leser) : z.load(leser, false, 0, ordner));
        EXPECT_EQ(leser.readLine(), QStringLiteral("ENDE")) << dummy;
        EXPECT_FALSE(z.geladen());
    }
    tbittmap leer(QStringLiteral("l"));
    const QStringList nichts = geschrieben([&](TextFileWriter& w) { leer.save(w); });
    // A picture that is not loaded writes the count 0 alone, with no name or numbers after it. On
    // reading, 0 therefore means that no further line belongs to the block.
    EXPECT_EQ(nichts, QStringList{QStringLiteral("0")});
    TextFileReader leser;
    leser.openBytes(ansi(nichts + QStringList{QStringLiteral("ENDE")}), ordner + QStringLiteral("doc.kzq"));
    ASSERT_TRUE(leer.load(leser, true, 0, ordner));
    EXPECT_EQ(leser.readLine(), QStringLiteral("ENDE"));
    EXPECT_FALSE(leer.geladen());
}

TEST_F(MusterPruefungBild, EinBlockMitFehlendemBildFragtNachEinemOrdner)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
    const QStringList block = {QStringLiteral("3"), ordner + QStringLiteral("verschwunden.tif"),
                               QStringLiteral(" 1.00000000000000E+0001   5.00000000000000E+0001   2.00000000000000E+0001"
                                              "   1.00000000000000E+0001  6 5 1"),
                               QStringLiteral("ENDE")};
    QString text, titel;
    platform::queueResponder([&](platform::ModalRequest& r) {
        titel = r.title;
        text = r.text;
        // Answer 2 declines the search for another folder. The block has to be read to its end
        // even so, and the object is left without a picture but not barred from drawing.
        return 2; // nein
    });
    tbittmap z(QStringLiteral("z"));
    TextFileReader leser;
    leser.openBytes(ansi(block), ordner + QStringLiteral("doc.kzq"));
    z.load(leser, true, 0, ordner);
    EXPECT_EQ(titel, QStringLiteral("Fehler"));
    const QStringList teile = text.split(QRegularExpression(QStringLiteral("[|\\r\\n]+")), Qt::SkipEmptyParts);
    ASSERT_EQ(teile.size(), 4) << s(text);
    EXPECT_EQ(teile[0], QStringLiteral("Grafik-Datei"));
    EXPECT_TRUE(teile[1].endsWith(QStringLiteral("verschwunden.tif"))) << s(text);
    EXPECT_EQ(teile[2], QStringLiteral("nicht gefunden !"));
    EXPECT_EQ(teile[3], QStringLiteral("Neues Verzeichnis ?"));
    EXPECT_EQ(leser.readLine(), QStringLiteral("ENDE")) << "the block is read whole";
    EXPECT_FALSE(z.geladen());
    EXPECT_FALSE(z.keinmalen);
}

TEST_F(MusterPruefungBild, AmRandDerZeichenflaecheWirdDasBildAbgeschnitten)
{
    screenStart();
    bildraum();
    // The plot space spans x 30..360 and y 30..270 pixels; the picture
    // from user x 100 to 120 reaches 30 pixels beyond its right edge.
    tbittmap b(QStringLiteral("t"));
    ASSERT_TRUE(b.ladedatei(kBilder + QStringLiteral("rot.tif"), 1, 100));
    bildplatzieren(b);
    b.putrx(100);
    b.paint(1);
    const auto rot = [&](int x, int y) {
        const quint32 p = canvas.pixel(x, y) & 0xFFFFFF;
        return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 60 && (p & 0xFF) < 60;
    };
    const auto weiss = [&](int x, int y) { return (canvas.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF; };
    EXPECT_TRUE(rot(345, 135)) << std::hex << canvas.pixel(345, 135);
    // Column 375 lies inside the picture, which spans 330 to 390, but beyond the edge of the plot
    // space at 360. White here shows the clipping; column 345 shows that the part inside is still
    // drawn.
    EXPECT_TRUE(weiss(375, 135)) << std::hex << canvas.pixel(375, 135);
    EXPECT_TRUE(weiss(345, 160)) << "below the picture";
    // These fields keep the unclipped rectangle: left edge 30 + 100 * 3 = 330, width 20 * 3 = 60,
    // height 10 * 3 = 30. The clipping affects the pixels drawn and not the size noted.
    EXPECT_EQ(b.aktx, 330);
    EXPECT_EQ(b.aktbreite, 60);
    EXPECT_EQ(b.akthoehe, 30);

    // Tiny or turned-round sizes are drawn four pixels wide.
    struct Fall {
        double rb, rh;
        int breite, hoehe;
    };
    // One unit is 3 pixels, so a width of 1 would give 3 and is raised to 4, and -1 and 0 end at 4
    // too. A width of 5 / 3 gives 5 pixels and stays, which shows that the limit does not touch
    // sizes above it.
    for (const Fall& f : {Fall{1, 10, 4, 30}, Fall{-1, 10, 4, 30}, Fall{20, 1, 60, 4}, Fall{0, 0, 4, 4},
                          Fall{5.0 / 3, 10, 5, 30}}) {
        b.putrx(10);
        b.putrb(f.rb);
        b.putrh(f.rh);
        b.paint(1);
        EXPECT_EQ(b.aktbreite, f.breite) << f.rb;
        EXPECT_EQ(b.akthoehe, f.hoehe) << f.rh;
    }
}

TEST_F(MusterPruefungBild, EinRahmenUmDasBildUndDerStiftDanach)
{
    screenStart();
    bildraum();
    setzestift(1);
    quint8 r0, g0, b0;
    float w0;
    holestift(r0, g0, b0, w0);
    // The direct green pen is set after the table pen's values were noted, so the two differ and
    // it is visible which one is in force after paint().
    setzestiftdirekt(0, 200, 0, 0.3f);
    tbittmap b(QStringLiteral("t"));
    ASSERT_TRUE(b.ladedatei(kBilder + QStringLiteral("schwarzweiss.png"), 1, 100));
    bildplatzieren(b);
    b.setzemitrahmen(5);
    b.paint(1);
    // The frame takes the table pen back, not a direct pen set before.
    EXPECT_EQ(std::make_tuple(stiftrot, stiftgruen, stiftblau), std::make_tuple(r0, g0, b0));
    EXPECT_FLOAT_EQ(stiftbreite, w0);
    // The outline runs along the rectangle's top edge at row 120.
    int schwarz = 0;
    // Column 90 is the middle of the picture, which spans columns 60 to 120. Five rows around the
    // expected one are searched, so the outline may fall a little beside row 120.
    for (int y = 118; y <= 122; ++y)
        if ((canvas.pixel(90, y) & 0xFFFFFF) == 0)
            ++schwarz;
    EXPECT_GE(schwarz, 1);
}

TEST_F(MusterPruefungBild, AufDenDateigeraetenEinSatzOderNichts)
{
    Sammelgeraet plot, dxf;
    setzekernelgeraet(OutputDevice::PlotFile, &plot);
    setzekernelgeraet(OutputDevice::Dxf, &dxf);
    tbittmap b(QStringLiteral("t"));
    ASSERT_TRUE(b.ladedatei(kBilder + QStringLiteral("rot.tif"), 1, 100));
    bildplatzieren(b);
    b.setzebitmaptransparent(5);
    b.setzemitrahmen(5);
    // With a scale of 2 the record's width is 20 / 2 = 10 units and the height stays 10, both
    // times yfaktor. Just the width is affected, so the two are checked separately.
    b.setmxmy(2.0);

    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    bildraum();
    b.paint(1);
    ASSERT_EQ(plot.bilder.size(), 1u);
    const KernelPicture& k = plot.bilder[0];
    EXPECT_NEAR(k.x, devx(10), 0.01);
    EXPECT_NEAR(k.y, devy(50), 0.01);
    EXPECT_NEAR(k.plotbreite, yfaktor * 20 / 2.0, 0.01) << "the width is divided by the scale";
    EXPECT_NEAR(k.plothoehe, yfaktor * 10, 0.01);
    EXPECT_EQ(k.transparent, 5);
    EXPECT_EQ(k.dateiname, b.getdateiname());
    EXPECT_FALSE(k.pdf);
    EXPECT_EQ(plot.striche, 0) << "the frame is part of the record";

    grinit(QString(), int(OutputDevice::Dxf), false, 297, 1);
    bildraum();
    b.paint(1);
    // The DXF device gets no picture and no substitute either: neither a frame line nor a filled
    // area, although the frame is switched on.
    EXPECT_TRUE(dxf.bilder.empty());
    EXPECT_EQ(dxf.striche, 0);
    EXPECT_EQ(dxf.flaechen, 0);

    // An old-form width is converted once by the next paint.
    plot.bilder.clear();
    b.putrb(10);
    b.setzeneuesbitmapformat(0);
    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    bildraum();
    // The first paint() turns the old width 10 into 20 and must mark the picture as converted. The
    // second call is there to show it: converting again would double the width once more.
    b.paint(1);
    b.paint(1);
    EXPECT_DOUBLE_EQ(b.getrb(), 20.0);
    setzekernelgeraet(OutputDevice::PlotFile, nullptr);
    setzekernelgeraet(OutputDevice::Dxf, nullptr);
}

TEST_F(MusterPruefungBild, PdfSeitenBeimLadenUndImBlock)
{
    const QString ordner = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/');
    ASSERT_TRUE(QFile::copy(kBilder + QStringLiteral("seiten.pdf"), ordner + QStringLiteral("seiten.pdf")));
    ASSERT_TRUE(QFile::copy(kBilder + QStringLiteral("eine_seite.pdf"), ordner + QStringLiteral("eine.pdf")));

    tbittmap eins(QStringLiteral("t"));
    // Page 3 is asked for in a file that has one page. Loading succeeds nevertheless, and the page
    // count is that of the file.
    ASSERT_TRUE(eins.ladedatei(ordner + QStringLiteral("eine.pdf"), 3, 100)) << s(eins.getfehler());
    EXPECT_EQ(eins.getanzpdfpages(), 1);
    EXPECT_GT(eins.geturbreite(), 0);

    tbittmap zwei(QStringLiteral("t"));
    ASSERT_TRUE(zwei.ladedatei(ordner + QStringLiteral("seiten.pdf"), 2, 100)) << s(zwei.getfehler());
    EXPECT_EQ(zwei.getanzpdfpages(), 2);
    zwei.setzeaktpdfpage(2);
    bildplatzieren(zwei);
    const QStringList block = geschrieben([&](TextFileWriter& w) { zwei.save(w); });
    ASSERT_EQ(block.size(), 3);
    // The last number of the block is the current page, 2 here. The two before it are the
    // transparency and frame switches, both 6.
    EXPECT_TRUE(block[2].endsWith(QStringLiteral(" 6 6 2"))) << s(block[2]);

    tbittmap z(QStringLiteral("z"));
    TextFileReader leser;
    leser.openBytes(ansi(block), ordner + QStringLiteral("doc.kzq"));
    ASSERT_TRUE(z.load(leser, true, 0, ordner)) << s(leser.errorMessage());
    ASSERT_TRUE(z.geladen());
    EXPECT_EQ(z.getaktpdfpage(), 2) << "the stored page is kept";
    EXPECT_EQ(z.getanzpdfpages(), 2);
    EXPECT_EQ(geschrieben([&](TextFileWriter& w) { z.save(w); }), block);

    // On the plot file the record carries the page and the page count.
    Sammelgeraet plot;
    setzekernelgeraet(OutputDevice::PlotFile, &plot);
    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    bildraum();
    z.paint(1);
    // The device is taken out before the assertions, because a failing ASSERT leaves the test at
    // once and the kernel would then keep a pointer to a local object.
    setzekernelgeraet(OutputDevice::PlotFile, nullptr);
    ASSERT_EQ(plot.bilder.size(), 1u);
    EXPECT_TRUE(plot.bilder[0].pdf);
    EXPECT_EQ(plot.bilder[0].seite, 2);
    EXPECT_EQ(plot.bilder[0].seiten, 2);
}

/// The first edit after the control that reads `text`.
int feldnach(platform::TemplateDialog& d, const QString& text)
{
    // Labels and fields are tied together by their order in the dialog. Group boxes are passed
    // over, since their caption may read the same as a label. If nothing is found the test is
    // marked as failed and 0 is returned.
    bool gesehen = false;
    for (int id : d.ids()) {
        if (!gesehen && d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            gesehen = true;
        else if (gesehen && d.type(id) == platform::DialogControlType::Edit)
            return id;
    }
    ADD_FAILURE() << "no edit after " << s(text) << " in " << s(d.title());
    return 0;
}

TEST_F(MusterPruefungBild, DerDialogZeigtDasVerhaeltnisUndAbbruchAendertNichts)
{
    tbittmap b(QStringLiteral("t"));
    ASSERT_TRUE(b.ladedatei(kBilder + QStringLiteral("schwarzweiss.png"), 1, 100));
    bildplatzieren(b);
    // With width 0 the ratio of height to width cannot be computed. The dialog is expected to show
    // 1.000000 in that case.
    b.putrb(0);

    QString verhaeltnis, info, titel;
    antwort::imDialog([&](platform::TemplateDialog& d) {
        titel = d.title();
        verhaeltnis = d.text(feldnach(d, QStringLiteral("Höhe/Breite: ")));
        for (int id : d.ids())
            if (d.text(id).startsWith(QStringLiteral("Anzahl Pixel")))
                info = d.text(id);
        d.typeText(feldnach(d, QStringLiteral("x (links):")), QStringLiteral("77"));
        // A new x has been typed by the time the dialog is cancelled, so the checks below show
        // that the field is dropped and that the picture is not marked as changed.
        d.click(antwort::steuerung(d, QStringLiteral("&Abbruch")));
    });
    qint32 hinvor = -1;
    EXPECT_FALSE(b.positioniere(hinvor, 1));
    EXPECT_TRUE(titel.startsWith(QStringLiteral("Grafik"))) << s(titel);
    EXPECT_EQ(verhaeltnis.trimmed(), QStringLiteral("1.000000"));
    EXPECT_EQ(info, QStringLiteral("Anzahl Pixel: x = 20  y = 10"));
    EXPECT_EQ(b.getrx(), 10.0) << "cancel keeps the old values";
    EXPECT_TRUE(b.geladen());
    EXPECT_TRUE(b.gesichert());

    // OK takes the fields over: the height is the ratio times the width.
    b.putrb(20);
    antwort::imDialog([&](platform::TemplateDialog& d) {
        d.typeText(feldnach(d, QStringLiteral("x (links):")), QStringLiteral("77"));
        d.typeText(feldnach(d, QStringLiteral("Breite:")), QStringLiteral("40"));
        d.typeText(feldnach(d, QStringLiteral("Höhe/Breite: ")), QStringLiteral("0.25"));
        d.click(antwort::steuerung(d, QStringLiteral("&OK")));
    });
    EXPECT_TRUE(b.positioniere(hinvor, 1));
    EXPECT_EQ(hinvor, 0);
    EXPECT_DOUBLE_EQ(b.getrx(), 77.0);
    EXPECT_DOUBLE_EQ(b.getrb(), 40.0);
    // The height has no field of its own in this entry: it follows from ratio and width, 0.25 * 40
    // = 10. The picture then counts as unsaved, which a cancelled dialog does not bring about.
    EXPECT_DOUBLE_EQ(b.getrh(), 10.0);
    EXPECT_FALSE(b.gesichert());
}

} // namespace

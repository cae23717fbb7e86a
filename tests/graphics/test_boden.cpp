// The soil pattern table: the ".bit" definition file in its three formats,
// the document block, names that must stay inside the pattern folder, and
// painting: tiles on the trace (golden), on the screen and as one record of
// the binary plot file.
#include "kerneltest.h"

#include "base/dateien.h"
#include "graphics/boden.h"

#include <QDir>
#include <QTemporaryDir>

using kerneltest::KernelTest;

namespace
{

QByteArray lies(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void schreibe(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
}

// A program folder in a temporary folder with the pattern folder BITMAPS
// holding two pictures of 8 x 4 pixels.
class BodenTest : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        alt_ = programmverzeichnis;
        programmverzeichnis = dir_.path() + QLatin1Char('/');
        QDir(dir_.path()).mkdir(QStringLiteral("BITMAPS"));
        const QString kachel = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
        QFile::copy(kachel, ordner() + QStringLiteral("ton.png"));
        QFile::copy(kachel, ordner() + QStringLiteral("Sand.PNG"));
        QFile::copy(kachel, dir_.path() + QStringLiteral("/geheim.png"));
        tabelle.bodencreate(QStringLiteral("QUOR"), QStringLiteral("BITMAPS"));
    }
    void TearDown() override
    {
        programmverzeichnis = alt_;
        KernelTest::TearDown();
    }
    QString ordner() const { return dir_.path() + QStringLiteral("/BITMAPS/"); }
    QString datei(const char* name) const { return dir_.filePath(QLatin1String(name)); }

    QTemporaryDir dir_;
    QString alt_;
    tboden tabelle;
};

// The area recorded by the binary plot file.
class PlotAufnahme : public KernelDevice
{
  public:
    bool beginPicture() override { return true; }
    void line(double, double, double, double) override {}
    void fill(tfillpoly&, rcolor_ext) override {}
    void patternArea(const KernelPatternArea& f) override { flaechen.push_back(f); }
    std::vector<KernelPatternArea> flaechen;
};

} // namespace

TEST_F(BodenTest, FreshTableIsWhiteTiledAndEmpty)
{
    quint8 r = 0, g = 0, b = 0;
    tabelle.holergb(99, r, g, b);
    EXPECT_EQ(r, 255);
    r = 7;
    tabelle.holergb(100, r, g, b);
    EXPECT_EQ(r, 7);
    EXPECT_EQ(tabelle.muster[1], JA);
    EXPECT_TRUE(tabelle.getdateiname(1).endsWith(QStringLiteral("bitmaps/*.bmp")));
    traceStart();
    EXPECT_TRUE(tabelle.paint(true, true, false, true, 0, 1, 0, 10, 10, 10));
    EXPECT_TRUE(tabelle.paint(true, true, false, true, 0, 120, 0, 10, 10, 10));
    EXPECT_TRUE(trace.lines().isEmpty());
}

TEST_F(BodenTest, DefinitionFileWriteReadWriteIsIdentical)
{
    ASSERT_TRUE(tabelle.ladebitmap(false, 1, ordner() + QStringLiteral("ton.png")));
    tabelle.dateiname[1] = QStringLiteral("ton.png");
    tabelle.r[1] = 10, tabelle.g[1] = 20, tabelle.b[1] = 30;
    tabelle.muster[1] = NEIN;
    tabelle.dateiname[2] = QStringLiteral("Sand.PNG");
    QString fehler;
    ASSERT_TRUE(tabelle.bitdateischreiben(datei("a.bit"), fehler)) << fehler.toStdString();
    const QList<QByteArray> zeilen = lies(datei("a.bit")).split('\n');
    EXPECT_EQ(zeilen[0], QByteArray("BITMAPS f\xFCr QUOR Version 4.0\r"));
    EXPECT_EQ(zeilen[1], QByteArray("10  20  30  6\r"));
    EXPECT_EQ(zeilen[2], QByteArray("ton.png\r"));
    EXPECT_EQ(zeilen[4], QByteArray("sand.png\r"));
    EXPECT_EQ(zeilen[6], QByteArray("\r")); // an entry without picture
    EXPECT_EQ(zeilen.size(), 1 + 2 * 99 + 1);

    tboden neu;
    neu.bodencreate(QStringLiteral("QUOR"), QStringLiteral("BITMAPS"));
    ASSERT_TRUE(neu.bitdateilesen(datei("a.bit"), false, false, fehler)) << fehler.toStdString();
    EXPECT_EQ(neu.datenformat, 2);
    EXPECT_EQ(neu.breite[2], 8); // "sand.png" found as "Sand.PNG"
    EXPECT_EQ(neu.muster[1], NEIN);
    ASSERT_TRUE(neu.bitdateischreiben(datei("b.bit"), fehler));
    EXPECT_EQ(lies(datei("a.bit")), lies(datei("b.bit")));
}

TEST_F(BodenTest, OlderFormatsKeepWhatTheyDoNotHold)
{
    tabelle.r[1] = 40;
    tabelle.muster[1] = NEIN;
    schreibe(datei("f0.bit"), "BITMAPS f\xFCr QUOR\r\nton.png\r\n\r\n");
    QString fehler;
    ASSERT_TRUE(tabelle.bitdateilesen(datei("f0.bit"), false, false, fehler));
    EXPECT_EQ(tabelle.datenformat, 0);
    EXPECT_EQ(tabelle.muster[1], JA);
    EXPECT_EQ(tabelle.r[1], 40);
    EXPECT_EQ(tabelle.hoehe[1], 4);

    schreibe(datei("f1.bit"), "BITMAPS f\xFCr QUOR-Programm\r\n6\r\nton.png\r\n");
    ASSERT_TRUE(tabelle.bitdateilesen(datei("f1.bit"), false, false, fehler));
    EXPECT_EQ(tabelle.datenformat, 1);
    EXPECT_EQ(tabelle.muster[1], NEIN);
    EXPECT_EQ(tabelle.r[1], 40);
}

TEST_F(BodenTest, DamagedDefinitionFilesAreRefused)
{
    QByteArray zuviele = "BITMAPS f\xFCr QUOR\r\n";
    for (int i = 0; i < 100; ++i)
        zuviele += "\r\n";
    zuviele += "x\r\n";
    const QByteArray faelle[] = {
        "BITMAPS\r\n",
        "BITMAPS f\xFCr QUOR Version 4.0\r\n1 2 3\r\nton.png\r\n",
        "BITMAPS f\xFCr QUOR Version 4.0\r\n1 2 x 5\r\nton.png\r\n",
        "BITMAPS f\xFCr QUOR Version 4.0\r\n1 2 300 5\r\nton.png\r\n",
        "BITMAPS f\xFCr QUOR Version 4.0\r\n1 2 3 5\r\n",
        zuviele,
    };
    for (const QByteArray& f : faelle) {
        schreibe(datei("x.bit"), f);
        tabelle.r[1] = 77;
        QString fehler;
        EXPECT_FALSE(tabelle.bitdateilesen(datei("x.bit"), false, false, fehler)) << f.constData();
        EXPECT_EQ(fehler.toStdString(), "Datei ungeeignet !");
        EXPECT_EQ(tabelle.r[1], 77);
    }
}

TEST_F(BodenTest, PictureNamesMustBePlainNamesInsideThePatternFolder)
{
    QByteArray block = "3\r\n";
    for (const char* name : {"../geheim.png", "/etc/passwd", "TON.PNG"})
        block += QByteArray("1  2  3  5\r\n") + name + "\r\n";
    for (int i = 3; i < 99; ++i)
        block += "\r\n\r\n";
    TextFileReader r;
    r.openBytes(block, QStringLiteral("t"));
    ASSERT_TRUE(tabelle.load(r));
    EXPECT_TRUE(tabelle.dateiname[1].isEmpty());
    EXPECT_EQ(tabelle.cbitmap[1], nullptr);
    EXPECT_TRUE(tabelle.dateiname[2].isEmpty());
    EXPECT_EQ(tabelle.dateiname[3].toStdString(), "TON.PNG"); // as written, found ignoring case
    EXPECT_EQ(tabelle.breite[3], 8);
}

TEST_F(BodenTest, BlockSkipsTheEntriesItDoesNotHold)
{
    QTemporaryDir dir;
    TextFileWriter w;
    ASSERT_TRUE(w.open(datei("block.txt")));
    tabelle.save(w);
    ASSERT_TRUE(w.commit());
    const QList<QByteArray> zeilen = lies(datei("block.txt")).split('\n');
    EXPECT_EQ(zeilen[0], QByteArray("99\r"));
    EXPECT_EQ(zeilen[1], QByteArray("255  255  255  5\r"));
    EXPECT_EQ(zeilen[2], QByteArray("\r")); // no picture, no local folder written
    EXPECT_EQ(zeilen.size(), 1 + 198 + 1);

    QByteArray block = "5\r\n";
    for (int i = 0; i < 5; ++i)
        block += "1  2  3  6\r\n\r\n";
    for (int i = 0; i < 188; ++i)
        block += "egal\r\n";
    block += "danach\r\n";
    TextFileReader r;
    r.openBytes(block, QStringLiteral("t"));
    ASSERT_TRUE(tabelle.load(r));
    EXPECT_EQ(tabelle.r[5], 1);
    EXPECT_EQ(tabelle.r[6], 255);
    EXPECT_EQ(r.readLine().toStdString(), "danach");

    TextFileReader gross;
    gross.openBytes("100\r\n", QStringLiteral("t"));
    EXPECT_FALSE(tabelle.load(gross));
    EXPECT_TRUE(gross.errorString().startsWith(QStringLiteral("Zu viele")));
}

TEST_F(BodenTest, GoldenTilesOfThreeAndTwoAndAHalfPatterns)
{
    ASSERT_TRUE(tabelle.ladebitmap(false, 4, ordner() + QStringLiteral("ton.png")));
    tabelle.dateiname[4] = QStringLiteral("ton.png");
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, 297, 0, 297);
    trace.clear();
    // Tiles of 10 x 5 (the picture is 8 x 4 pixels): a box 15 high takes
    // three whole tiles, one 12.5 high three tiles with the last cut.
    EXPECT_TRUE(tabelle.paint(true, true, false, true, 0, 4, 10, 50, 10, 15));
    EXPECT_TRUE(tabelle.paint(true, true, false, true, 0, 4, 30, 50, 10, 12.5));
    tabelle.muster[4] = NEIN; // one picture stretched over the box
    EXPECT_TRUE(tabelle.paint(true, true, false, true, 0, 4, 50, 50, 10, 12.5));
    QString text = trace.text();
    text.replace(ordner(), QStringLiteral("<BITMAPS>/"));
    kerneltest::expectGolden(QStringLiteral("pattern_tiles"), text);
    int kacheln = 0;
    for (const QString& z : trace.lines())
        kacheln += z.startsWith(QStringLiteral("bitmap ")) ? 1 : 0;
    EXPECT_EQ(kacheln, 3 + 3 + 1);
}

TEST_F(BodenTest, ScreenTilesAreClippedToTheBox)
{
    ASSERT_TRUE(tabelle.ladebitmap(false, 4, ordner() + QStringLiteral("ton.png")));
    tabelle.r[4] = 0, tabelle.g[4] = 0, tabelle.b[4] = 255;
    screenStart();
    // One user unit is 3 pixels: x 30 + 3x, y 270 - 3y.
    pspace(0.1, 1.2, 0.1, 0.9);
    cspace(0.1, 1.2, 0.1, 0.9);
    map(0, 110, 0, 80);
    // Colour over the box 10..30 wide, then black tiles over its left half.
    EXPECT_TRUE(tabelle.paint(true, true, true, true, 0, 4, 10, 50, 20, 12.5));
    EXPECT_TRUE(tabelle.paint(true, true, false, true, 1, 4, 10, 50, 20, 12.5));
    EXPECT_EQ(canvas.pixel(75, 130), 0x000000u);  // a tile
    EXPECT_EQ(canvas.pixel(105, 130), 0x0000FFu); // the right half keeps its colour
    EXPECT_EQ(canvas.pixel(75, 156), 0x000000u);  // the last, cut tile
    EXPECT_EQ(canvas.pixel(75, 162), 0xFFFFFFu);  // below the box
    EXPECT_EQ(tabelle.aktx, 60);
}

TEST_F(BodenTest, PlotFileGetsOneRecordWithTheBoxAsItsArea)
{
    // A rectangle has no clip polygon; the record used to carry no area at
    // all. Now the box stands in for it.
    ASSERT_TRUE(tabelle.ladebitmap(false, 4, ordner() + QStringLiteral("ton.png")));
    PlotAufnahme aufnahme;
    setzekernelgeraet(OutputDevice::PlotFile, &aufnahme);
    grinit(QString(), int(OutputDevice::PlotFile), false, 297, 1);
    pspace(0, 1, 0, 1);
    map(0, 297, 0, 297);
    EXPECT_TRUE(tabelle.paint(true, true, false, true, 0, 4, 10, 50, 10, 15));
    setzekernelgeraet(OutputDevice::PlotFile, nullptr);
    ASSERT_EQ(aufnahme.flaechen.size(), 1u);
    const KernelPatternArea& f = aufnahme.flaechen[0];
    EXPECT_EQ(f.umriss.anz, 4);
    EXPECT_EQ(f.umriss.poly[1].x, 430);
    EXPECT_EQ(f.umriss.poly[1].y, 2149);
    EXPECT_NEAR(f.kachelhoehe, 5 * 12768.0 / 297, 1e-6);
    EXPECT_TRUE(f.dateiname.endsWith(QStringLiteral("ton.png")));
}

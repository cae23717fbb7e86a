// The Windows side of the font slots (font block, measuring, font dialog),
// the named text sizes and the text drawing routines above the kernel.
#include "kerneltest.h"

#include "graphics/kerneltext.h"
#include "graphics/quorstif.h"
#include "graphics/schriften.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "platform/modal.h"

#include <QBuffer>
#include <QTextStream>

using kerneltest::KernelTest;

namespace
{

TEST(Schriftblock, DefaultBlockAndReadingItBack)
{
    initschriften();
    EXPECT_EQ(schriftblock(3), (QStringList{QStringLiteral("RIVARUZ Vers. 3.11"),
                                            QStringLiteral("0 0 0 400 0 0 0 0 0 0 0 34"), QStringLiteral("Arial")}));
    QByteArray bytes;
    {
        QTextStream out(&bytes);
        schreibeschrift(out, 3);
    }
    EXPECT_EQ(bytes, QByteArray("RIVARUZ Vers. 3.11\r\n0 0 0 400 0 0 0 0 0 0 0 34\r\nArial\r\n"));

    // The same description keeps the measurements valid, pitch-and-family
    // alone does too; any other field makes the slot be measured again.
    setzeschrift(3, QStringLiteral("Arial"), -1, -1);
    ASSERT_TRUE(schriftmetriken[3].gueltig);
    QStringList block = schriftblock(3);
    block[1] = QStringLiteral("0 0 0 400 0 0 0 0 0 0 0 18");
    ASSERT_TRUE(lieseschriftzeilen(block, 3));
    EXPECT_TRUE(schriftmetriken[3].gueltig);
    EXPECT_EQ(schriftarten[3]->pitchAndFamily, 18);
    block[1] = QStringLiteral("0 0 0 700 0 0 0 0 0 0 0 18");
    ASSERT_TRUE(lieseschriftzeilen(block, 3));
    EXPECT_FALSE(schriftmetriken[3].gueltig);
    EXPECT_EQ(schriftarten[3]->weight, 700);
    // A face of 40 characters is cut to 31; byte fields keep their low 8 bits.
    block[1] = QStringLiteral("0 0 0 400 257 0 0 0 0 0 0 34 rest");
    block[2] = QString(40, u'x');
    ASSERT_TRUE(lieseschriftzeilen(block, 4));
    EXPECT_EQ(schriftarten[4]->faceName.size(), 31);
    EXPECT_EQ(schriftarten[4]->italic, 1);
    // A damaged line 2 leaves the slot as it was.
    block[1] = QStringLiteral("0 0 zwölf");
    EXPECT_FALSE(lieseschriftzeilen(block, 4));
    EXPECT_EQ(schriftarten[4]->faceName.size(), 31);
    // Reading from a file and skipping a block.
    QByteArray zweiblocks = "RIVARUZ Vers. 3.11\r\n0 0 0 400 1 0 0 0 0 0 0 34\r\nCourier New\r\n"
                            "RIVARUZ Vers. 3.11\r\n0 0 0 700 0 1 0 0 0 0 0 34\r\nTimes New Roman\r\n";
    QTextStream in(&zweiblocks);
    ueberspringeschrift(in);
    ASSERT_TRUE(lieseschrift(in, 5));
    EXPECT_EQ(schriftarten[5]->faceName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(schriftarten[5]->underline, 1);
}

TEST(Schriftblock, RememberedFontAndDialog)
{
    initschriften();
    EXPECT_FALSE(schriftunveraendert()); // nothing remembered yet
    merkeschrift();
    EXPECT_TRUE(schriftunveraendert());
    schriftarten[0]->height = 99; // the height is not compared
    EXPECT_TRUE(schriftunveraendert());
    schriftarten[0]->italic = 1;
    EXPECT_FALSE(schriftunveraendert());

    // Cancelling the dialog still leaves the height 20 and the slot to be measured.
    setzeschrift(6, QStringLiteral("Arial"), -1, -1);
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FontDialog);
        return 0;
    });
    EXPECT_FALSE(schriftdialog(6));
    EXPECT_EQ(schriftarten[6]->height, 20);
    EXPECT_FALSE(schriftmetriken[6].gueltig);
    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::LogFont*>(r.object)->faceName = QStringLiteral("Courier New");
        return 1;
    });
    EXPECT_TRUE(schriftdialog(6));
    EXPECT_EQ(schriftarten[6]->faceName, QStringLiteral("Courier New"));
}

TEST(Schriftblock, MeasuredValuesOfArial)
{
    initschriften();
    setzeschrift(0, QStringLiteral("Arial"), -1, -1);
    const tschriftmetrik& m = schriftmetriken[0];
    ASSERT_TRUE(m.gueltig);
    // Arial: cell 2288, internal leading 240, descent 434 units of 2048.
    EXPECT_NEAR(m.hoehenverhaeltnis, 2288.0 / (2288 - 240 - 434), 0.02);
    EXPECT_NEAR(m.breitenteiler, 3.4 / m.hoehenverhaeltnis, 1e-12);
    EXPECT_NEAR(m.aszentwert, 255.0 * 1854 / 2288, 1.5);
    EXPECT_EQ(m.zeichenbreiten.size(), 10001u);
    EXPECT_EQ(zeichensatz(0) ? zeichensatz(0)->artset : 1, 1);
}

class TextRoutinen : public KernelTest
{
  protected:
    void SetUp() override
    {
        KernelTest::SetUp();
        textausgabeanmelden();
        if (!zeichensatz(1) || !zeichensatz(1)->charsetgeladen) {
            ASSERT_TRUE(zeichensaetzeanlegen());
        }
        traceStart();
        pspace(0, 1, 0, 1);
        cspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        trace.clear();
        ctrmag(20);
    }
    void TearDown() override
    {
        setzekerneltext(nullptr);
        KernelTest::TearDown();
    }
};

TEST_F(TextRoutinen, NamedTextSizes)
{
    schriftliste = QStringList{QStringLiteral("Arial Black"), QStringLiteral("Arial"), QStringLiteral("Zapf")};
    tquorschrift a(QStringLiteral("Tiefen"));
    EXPECT_EQ(a.fontname, QStringLiteral("Arial"));
    EXPECT_EQ(a.nr, 2);
    EXPECT_EQ(a.getrmag(), 35.0);
    schriftliste = QStringList{QStringLiteral("DejaVu Sans")};
    a.null();
    EXPECT_EQ(a.fontname, QStringLiteral("Arial"));
    EXPECT_EQ(a.nr, 1);
    a.setrmag(25);
    a.setze(); // slot 0 is the font's slot
    EXPECT_EQ(aktzeichensatz, 0);
    EXPECT_NEAR(holectrmag(), 25, 0.05);
    schriftenanlegen();
    ASSERT_NE(quorschrift(QStringLiteral("Verfüllung")), nullptr);
    EXPECT_EQ(schriften[7]->name, QStringLiteral("Texte links"));
    setzekerneltext(nullptr);
}

TEST_F(TextRoutinen, TextBoxCorners)
{
    double x1, y1, x2, y2, x3, y3, x4, y4;
    holetextrahmen(QStringLiteral("ab"), 2, 5000, 5000, x1, y1, x2, y2, x3, y3, x4, y4);
    const double w = zeichenbreite(u'w');
    EXPECT_NEAR(x1, 5000 - zeichenbreite(u'a') - zeichenbreite(u'b') - w / 2, 1e-6);
    EXPECT_NEAR(x3, 5000 + w / 2, 1e-6);
    EXPECT_NEAR(y1, 5000 - 0.3 * zeichenhoehe, 1e-6);
    EXPECT_NEAR(y2, 5000 + 1.1 * zeichenhoehe, 1e-6);
    EXPECT_NEAR(y4, y1, 1e-6);
    EXPECT_TRUE(trace.lines().isEmpty()); // draws nothing
    EXPECT_NEAR(getzeichenhoehe(), zeichenhoehe, 1e-9);
}

TEST_F(TextRoutinen, DimensionLines)
{
    // Length 0 draws nothing.
    zeichnemasslinie(false, true, false, 1000, 1000, 1000, 1000, 100, 0.5, 0, 0, 0, 0, QStringLiteral("x"));
    EXPECT_TRUE(trace.lines().isEmpty());
    // A text that fits stays in line; direction and size are as before.
    zeichnemasslinie(false, true, true, 1000, 1000, 9000, 1000, 200, 0.5, 0, 255, 0, 0, QStringLiteral("8,00 m"));
    EXPECT_EQ(trace.lines().filter(QStringLiteral("fill 255 0 0")).size(), 2);  // two heads
    EXPECT_EQ(trace.lines().filter(QStringLiteral("fill 255 255 255")).size(), 1); // the text's box
    EXPECT_EQ(holectrori(), 0.0);
    EXPECT_DOUBLE_EQ(holectrmag(), 20);
    // In mode 1 a text that does not fit even at size 10 on a line too short
    // for a turned text is left out; size and direction stay.
    trace.clear();
    zeichnemasslinie(false, true, false, 1000, 1000, 1050, 1000, 5, 0.5, 1, 0, 0, 0,
                     QStringLiteral("sehr lange Beschriftung"));
    EXPECT_TRUE(trace.lines().filter(QStringLiteral("fill 255 255 255")).isEmpty());
    EXPECT_DOUBLE_EQ(holectrmag(), 20);
    EXPECT_EQ(holectrori(), 0.0);
}

} // namespace

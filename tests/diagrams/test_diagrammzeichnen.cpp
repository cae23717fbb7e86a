// Drawing of the measured-value diagrams and the measuring rods on the text
// trace: golden traces of each style and of a rod beside a log, and the
// grid and label rules checked one by one.
#include "base/klemmbrett.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"

namespace
{

const QString kOrdner = QStringLiteral("diagrams");

class Diagrammzeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        m.setzegrundwerte(testblatt());
        m.anzdiagramme = 1;
        twerte_umesswer& r = m.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
        r.anzwerte = 4;
        const float t[] = {0.25f, 0.75f, 1.25f, 1.75f};
        const float w[] = {2, 7.5f, 0, 12};
        for (int j = 1; j <= 4; ++j) {
            r.t[j] = t[j - 1];
            r.mw[j] = w[j - 1];
        }
    }

    /// The texts of the trace (Windows-font characters joined per line is
    /// not needed: the stroke font writes lines, so texts are checked
    /// through the golden files and the grid through the strokes).
    QStringList linien() const { return zeilen(QStringLiteral("line")); }

    tmesswert m;
};

// Each style on its golden trace: bars on a linear axis with value labels
// and a two-line text under the diagram; a polyline on a logarithmic axis
// growing leftward over a white box; bars on a logarithmic axis with the
// titles at the common naming level.
TEST_F(Diagrammzeichnen, GoldenStyles)
{
    struct Fall {
        const char* name;
        std::function<void(twerte_umesswer&)> einstellen;
        int mitpos;
        bool mitmesslatte;
        double bhoehe;
    };
    const Fall faelle[] = {
        {"messwert_balken_linear",
         [](twerte_umesswer& r) {
             r.mitmesswerten = 5;
             r.textunter = QStringLiteral("Probe#Labor");
         },
         6, false, 0},
        {"messwert_linie_log",
         [](twerte_umesswer& r) {
             r.liniendiagramm = 5;
             r.logarithmisch = 5;
             r.minlogmesswert = 0.01;
             r.maxmesswert = 100;
             r.boolrechts = 6;
             r.stift = {0.5f, 0, 0, 255, 0};
         },
         6, true, 0},
        {"messwert_balken_log",
         [](twerte_umesswer& r) {
             r.logarithmisch = 5;
             r.minlogmesswert = 1;
             r.maxmesswert = 100;
             r.booldianame = 5;
             r.diagrammname = QStringLiteral("BS 1#a");
         },
         5, false, 103},
    };
    const twerte_umesswer grund = m.rec(1);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        m.rec(1) = grund;
        f.einstellen(m.rec(1));
        trace.clear();
        setzestift(1);
        m.paint(f.mitpos, f.mitmesslatte, f.bhoehe);
        logtest::expectGolden(QString::fromLatin1(f.name), trace.text(), kOrdner);
    }
}

// A zero or negative step, an empty or non-positive axis: the grid
// concerned is left out and the drawing ends.
TEST_F(Diagrammzeichnen, DegenerateStepsDoNotLoop)
{
    twerte_umesswer& r = m.rec(1);
    struct Fall {
        double dmesswert, dhoehe, min, max, minlog;
        int log;
    };
    for (const Fall& f :
         {Fall{0, 0.5, 0, 10, 0.01, 6}, Fall{-1, -0.5, 0, 10, 0.01, 6}, Fall{2, 0.5, 5, 5, 0.01, 6},
          Fall{2, 0.5, 0, 10, 0, 5}, Fall{2, 0.5, 0, -3, -1, 5}, Fall{1e-300, 0.5, 0, 10, 0.01, 6}}) {
        r.dmesswert = f.dmesswert;
        r.dhoehe = f.dhoehe;
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.minlogmesswert = f.minlog;
        r.logarithmisch = f.log;
        trace.clear();
        m.paint(6, false, 0);
        EXPECT_LE(linien().size(), 100000) << "the grid lines are capped";
    }
}

TEST_F(Diagrammzeichnen, DefaultGridHasSixValueAndFiveDepthLines)
{
    m.rec(1).anzwerte = 0;
    m.rec(1).booltiefe = 6;
    m.rec(1).booldianame = 6;
    m.paint(6, false, 0);
    // Box (4 strokes) + 6 value lines + 5 depth lines, the labels drawn in
    // the stroke font add their own strokes; count the vertical lines from
    // top to foot of the box instead.
    int senkrecht = 0, waagrecht = 0;
    for (const QString& z : linien()) {
        const QStringList f = z.split(QLatin1Char(' '));
        if (f.size() != 5)
            continue;
        const int x1 = f[1].toInt(), y1 = f[2].toInt(), x2 = f[3].toInt(), y2 = f[4].toInt();
        if (x1 == x2 && std::abs(y1 - y2) > 800)
            ++senkrecht;
        if (y1 == y2 && std::abs(x1 - x2) > 1500)
            ++waagrecht;
    }
    EXPECT_EQ(senkrecht, 6 + 2) << "six value grid lines and the two box sides";
    EXPECT_EQ(waagrecht, 5 + 2) << "five depth grid lines and the two box edges";
}

class Messlattezeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        rechterrand = 41.58;
        latte.darstellen = 5;
    }
    void TearDown() override
    {
        messlatte1 = nullptr;
        LogTest::TearDown();
    }
    /// The black segments drawn.
    qsizetype schwarz() const { return zeilen(QStringLiteral("fill 0 0 0")).size(); }
    tmesslatte latte;
};

TEST_F(Messlattezeichnen, GoldenRodBesideALogWithLines)
{
    latte.x = 8;
    latte.oben = 101;
    latte.unten = 95;
    latte.mithorilinien = 5;
    latte.abstdlinks = 1;
    latte.abstdrechts = 2;
    messlatte1 = &latte;
    messlattenkasten = messlattenkastenzeichnen;
    latte.paint();
    auto p = profil(12, {{2.0f, {1, 0, 0, 0}}, {4.5f, {3, 0, 0, 0}}});
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    logtest::expectGolden(QStringLiteral("messlatte_profil"), trace.text(), kOrdner);
}

TEST_F(Messlattezeichnen, SegmentsEndAtTheLastWholeStep)
{
    latte.oben = 9.5f;
    latte.paint();
    // Seven segments: four of them black (odd ones from the bottom).
    EXPECT_EQ(schwarz(), 4);
    latte.oben = 10;
    trace.clear();
    latte.paint();
    EXPECT_EQ(schwarz(), 4) << "eight segments, black 2-3, 4-5, 6-7, 8-9";
    EXPECT_EQ(latte.label(2), QStringLiteral("2.00"));
    latte.anzahlstellen = 0;
    EXPECT_EQ(latte.label(9.6), QStringLiteral("10"));
}

TEST_F(Messlattezeichnen, TinyOrNegativeStepsEnd)
{
    for (float d : {0.0f, -1.0f, 1e-9f}) {
        for (int linien : {5, 6}) {
            latte.delta = d;
            latte.mithorilinien = linien;
            trace.clear();
            latte.paint();
            EXPECT_LE(schwarz(), kMaxLattensegmente);
        }
    }
}

TEST(Messlatte, HitBoxReachesHalfAWidthLeft)
{
    tmesslatte l;
    l.darstellen = 5;
    EXPECT_TRUE(l.selektieren(1.95, 5));
    EXPECT_TRUE(l.selek);
    EXPECT_FALSE(l.selektieren(1.85, 5));
    EXPECT_FALSE(l.selektieren(2.1, 2)) << "the lower level is outside";
    l.adddxdy(0, 5);
    EXPECT_EQ(l.hoeheversatz, 5);
    EXPECT_TRUE(l.istdrin(2.1, 14));
    l.doundo();
    EXPECT_EQ(l.hoeheversatz, 0);
    l.darstellen = 6;
    EXPECT_FALSE(l.selektieren(2.1, 5)) << "a hidden rod is not hit";
}

TEST(Messlatte, ClipboardBodyReplacesTheSettingsAndSelects)
{
    tmesslatte a;
    a.darstellen = 5;
    a.txt = QStringLiteral("mNHN");
    a.oben = 20;
    a.schriftgroesse = 45;
    a.ro = 7;
    tklemmbrett ck;
    a.putklemmbrett(ck);
    EXPECT_EQ(ck.zeichenketten.size(), 17);
    ck.setcountaufnull();
    tmesslatte b;
    b.undodx = 3;
    b.getklemmbrett(ck);
    EXPECT_TRUE(b.selek);
    EXPECT_EQ(b.undodx, 3) << "the move step is not touched";
    EXPECT_EQ(b.txt, QStringLiteral("mNHN"));
    EXPECT_EQ(b.oben, 20.0f);
    EXPECT_EQ(b.schriftgroesse, 45);
    EXPECT_EQ(b.ro, 7);
}

TEST(Messlatte, BlockRoundTripAndOldVersions)
{
    tmesslatte a;
    a.darstellen = 5;
    a.mithorilinien = 5;
    a.penw = 0.4f;
    a.ro = 1;
    a.gr = 2;
    a.bl = 3;
    a.hoeheversatz = 1.5f;
    a.abstdlinks = 2;
    a.abstdrechts = 3;
    a.anzahlstellen = 1;
    a.txt = QStringLiteral("m ü. NN");
    a.delta = 0.5f;
    a.schriftgroesse = 35;
    Speicherziel z;
    a.save(z);
    EXPECT_EQ(z.zeilen(), 14);
    EXPECT_TRUE(z.daten().endsWith(" 5.00000000000000E-0001 schriftgroesse  3.50000000000000E+0001\r\n"));
    tmesslatte b;
    b.selek = true;
    Speicherquelle q(z.daten());
    b.load(q, 51);
    ASSERT_TRUE(q.ok());
    EXPECT_TRUE(b.selek) << "the selection is not part of the block";
    Speicherziel z2;
    b.save(z2);
    EXPECT_EQ(z2.daten(), z.daten());

    // Version 27: no lines, offset or decimals; a last line without the size.
    Speicherquelle alt("5\r\nmNN\r\n 3.0\r\n 12.0\r\n 0.3\r\n 1.0\r\n 2.0\r\n");
    tmesslatte c;
    c.load(alt, 27);
    ASSERT_TRUE(alt.ok()) << alt.fehler().toStdString();
    EXPECT_EQ(c.mithorilinien, 6);
    EXPECT_EQ(c.penw, 0.2f);
    EXPECT_EQ(c.ro, 192);
    EXPECT_EQ(c.anzahlstellen, 2);
    EXPECT_EQ(c.schriftgroesse, 30);
    EXPECT_EQ(c.delta, 2.0f);
    EXPECT_EQ(c.oben, 12.0f);
}

} // namespace

namespace
{

// The mouse point of the hit tests is the world point the kernel drew there.
TEST_F(Diagrammzeichnen, MousePointMatchesTheKernelMapping)
{
    m.calcxypp();
    for (const auto& [wx, wy] : {std::pair{12.0, 99.0}, std::pair{0.5, 76.0}, std::pair{40.0, 104.0}}) {
        double x = wx, y = wy;
        qint32 px = 0, py = 0;
        ASSERT_TRUE(bildschirmpixel(geraetx(x), geraety(y), px, py));
        double mx = 0, my = 0;
        m.mauszuwelt(px, py, mx, my);
        EXPECT_NEAR(mx, wx, 0.15);
        EXPECT_NEAR(my, wy, 0.15);
    }
    // The body of the diagram (x 10..14, y 98..100) is hit; above and below
    // it, and beside it, the status mode reports no body.
    double x = 12, y = 99;
    qint32 px = 0, py = 0;
    ASSERT_TRUE(bildschirmpixel(geraetx(x), geraety(y), px, py));
    bool getroffen = false;
    EXPECT_TRUE(m.finden(getroffen, px, py, true));
    EXPECT_TRUE(getroffen);
    y = 101;
    ASSERT_TRUE(bildschirmpixel(geraetx(x), geraety(y), px, py));
    EXPECT_TRUE(m.finden(getroffen, px, py, true)) << "above the box: the base data";
    EXPECT_FALSE(getroffen);
    x = 20;
    ASSERT_TRUE(bildschirmpixel(geraetx(x), geraety(y), px, py));
    EXPECT_FALSE(m.finden(getroffen, px, py, true));
}

} // namespace

namespace
{

// A click above a diagram opens its base data, below it its editor, on its
// body its values.
TEST_F(Diagrammzeichnen, ClickZonesOpenTheirDialogs)
{
    m.calcxypp();
    struct Fall {
        double y;
        const char* titel;
    };
    for (const Fall& f :
         {Fall{101, "Messwertdiagramm: Nr. 1"}, Fall{97, "Messwertdiagramm"}, Fall{99, "Messwertdiagramm"}}) {
        const Klickdialog k = klicken(m, 12, f.y);
        EXPECT_TRUE(k.gefunden);
        EXPECT_EQ(k.titel, QString::fromUtf8(f.titel));
        const QString& erste = k.erste;
        if (f.y == 97) {
            EXPECT_TRUE(erste.startsWith(QStringLiteral("&fertig"))) << "the editor of the diagram";
        }
        if (f.y == 99) {
            EXPECT_TRUE(erste.startsWith(QStringLiteral("&vor"))) << "the values";
        }
    }
}

} // namespace

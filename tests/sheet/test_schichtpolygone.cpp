// Layer polygons: their document block and clipboard body, the list
// operations, the fill-colour rule, the re-ordering, and their drawing on
// the text trace between two logs.
#include "sheet/schichtpolygone.h"

#include "graphics/boden.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "tests/profiles/logtest.h"
#include "tests/support/heapbytes.h"

#include <gtest/gtest.h>

#include <utility>

namespace
{

/// A polygon of the given points with code 1 and a text.
void setze(rschichtpolygon& p, std::initializer_list<std::pair<double, double>> punkte, int code1 = 0)
{
    // Assigning a fresh record wipes whatever an earlier use left behind, texts, pen and colours
    // included. Callers therefore set those fields after this call, never before it.
    p = rschichtpolygon{};
    for (const auto& [x, y] : punkte) {
        // Points count from 1: the counter rises before the write, so the first pair lands in
        // x[1], y[1] and the counter ends as the index of the last point.
        ++p.anzpkte;
        p.x[p.anzpkte] = x;
        p.y[p.anzpkte] = y;
    }
    p.bodart[1] = code1;
}

// Renders a list as the bytes save would put into a document, so two lists can be compared in one
// step over everything that is written.
QByteArray block(const tschichtpolygone& l)
{
    Speicherziel z;
    l.save(z);
    return z.daten();
}

// Each test gets its own empty list, so counts, selection and undo state do not carry over from
// one test to the next.
class Schichtpolygone : public ::testing::Test
{
  protected:
    void SetUp() override { l = std::make_unique<tschichtpolygone>(); }
    std::unique_ptr<tschichtpolygone> l;
};

} // namespace

TEST_F(Schichtpolygone, BlockIsWrittenInTheFileFormsAndReadsBackIdentical)
{
    // The count comes first, so that records 1 and 2 are in use before they are filled.
    l->setzeanzahl(2);
    setze(l->polygon(1), {{1, 2}, {3.5, -4}, {5, 6}}, 30);
    l->polygon(1).bodart[2] = 905;
    l->polygon(1).txt1 = QStringLiteral("Ton, weich");
    l->polygon(1).stift.penwidth = -1;
    setze(l->polygon(2), {{10, 20}, {30, 40}, {50, 60}, {70, 80}});
    l->polygon(2).txt2 = QStringLiteral("Größe");
    const QByteArray erst = block(*l);
    // Only the first record up to its first point is spelled out. Codes 30 and 905 come from the
    // lines above, and the fields not set here appear with their defaults. Real numbers take 23
    // characters, with a blank where a minus sign would stand; the empty second text still takes a
    // line.
    EXPECT_TRUE(
        erst.startsWith("2\r\n30 905 0 0\r\n225 225 225\r\n0 0 0 -1.00000000000000E+0000\r\n"
                        " 2.00000000000000E+0000\r\n 3.50000000000000E+0001\r\nTon, weich\r\n\r\n3\r\n"
                        " 1.00000000000000E+0000  2.00000000000000E+0000\r\n"))
        << erst.left(200).toStdString();

    tschichtpolygone zurueck;
    Speicherquelle q(erst);
    ASSERT_TRUE(zurueck.load(q, false)) << q.fehler().toStdString();
    EXPECT_EQ(zurueck.getanzschichtpolygone(), 2);
    EXPECT_EQ(zurueck.polygon(2).txt2, QStringLiteral("Größe"));
    // Saving the loaded list again compares every written field at once, including those without
    // an expectation of their own.
    EXPECT_EQ(block(zurueck), erst);

    // Appending adds the polygons behind those present.
    Speicherquelle q2(erst);
    // The first source has been read to its end, so appending needs a new one over the same bytes.
    // Two polygons plus two give four, and number 3 is a copy of number 1.
    ASSERT_TRUE(zurueck.load(q2, true));
    EXPECT_EQ(zurueck.getanzschichtpolygone(), 4);
    EXPECT_EQ(zurueck.polygon(3).txt1, QStringLiteral("Ton, weich"));
}

TEST_F(Schichtpolygone, MoreThan150PolygonsKeepTheFirstAndWarn)
{
    // A block of 152 polygons, each a triangle whose first x is its number.
    QByteArray b = "152\r\n";
    for (int i = 1; i <= 152; ++i) {
        // One record is the codes, the fill colour, the pen with its width, the hatching width,
        // one more number, two text lines (the second empty here) and the point count. The points
        // follow.
        b += "0 0 0 0\r\n1 2 3\r\n4 5 6 0.2\r\n2.0\r\n35\r\nP" + QByteArray::number(i) + "\r\n\r\n3\r\n";
        b += QByteArray::number(i) + " 0\r\n1 1\r\n2 0\r\n";
    }
    // This marker shows where reading stopped. If polygons 151 and 152 were not consumed, the next
    // line would be one of theirs.
    b += "after\r\n";
    Speicherquelle q(b);
    ASSERT_TRUE(l->load(q, false)) << q.fehler().toStdString();
    EXPECT_EQ(l->getanzschichtpolygone(), kSchichtpolygoneMax);
    EXPECT_EQ(l->polygon(150).txt1, QStringLiteral("P150")) << "slot 150 keeps the 150th polygon";
    // Two polygons are surplus, yet there is one message: the warning belongs to the block, not to
    // each dropped polygon.
    ASSERT_EQ(q.meldungen().size(), 1u);
    EXPECT_EQ(q.meldungen()[0].text, kZuVielePolygone);
    EXPECT_TRUE(q.gekuerzt());
    EXPECT_EQ(q.zeile(), QStringLiteral("after")) << "the surplus is read over, the file stays in step";
}

// This does not use the fixture, because the construction of the list is itself measured and has
// to happen inside the lambda.
TEST(SchichtpolygonSpeicher, PointsTakeStorageOnlyWhenUsed)
{
    // 150 records of room for 5000 points each would be 12 MB at every start.
    std::unique_ptr<tschichtpolygone> liste;
    EXPECT_LT(heapbytesleft([&liste] { liste = std::make_unique<tschichtpolygone>(); }), 1024 * 1024);
    QByteArray b = "150\r\n";
    for (int i = 1; i <= 150; ++i)
        b += "0 0 0 0\r\n1 2 3\r\n4 5 6 0.2\r\n2.0\r\n35\r\n\r\n\r\n3\r\n0 0\r\n1 1\r\n2 0\r\n";
    // The source is destroyed before the lambda returns, so what stays allocated belongs to the
    // list. 150 triangles are 450 points, about 7 KB of coordinates, far below the bound.
    EXPECT_LT(heapbytesleft([&liste, &b] {
                  Speicherquelle q(b);
                  ASSERT_TRUE(liste->load(q, false));
              }),
              1024 * 1024);
    EXPECT_EQ(liste->getanzschichtpolygone(), kSchichtpolygoneMax);
    EXPECT_EQ(liste->polygon(150).anzpkte, 3);
    EXPECT_EQ(liste->polygon(150).x[2], 1.0);
    EXPECT_EQ(liste->polygon(150).y[3], 0.0);

    // A point never written reads 0; emptying zeroes the points in use, and
    // a polygon written again reads its new points only.
    rschichtpolygon& p = liste->polygon(1);
    // The highest valid index can be read although only three points were ever written; reading
    // must not depend on storage being there.
    EXPECT_EQ(p.x[kPolygonpunkteMax], 0.0);
    // The const access is checked separately, because it cannot create storage and still has to
    // give 0.
    EXPECT_EQ(std::as_const(p).y[4999], 0.0);
    // Emptying has to clear the values as well as the count: x[2] was 1 after loading and must
    // read 0 now.
    p.leeren();
    EXPECT_EQ(p.anzpkte, 0);
    EXPECT_EQ(p.x[2], 0.0);
    EXPECT_EQ(p.y[2], 0.0);
    p.anzpkte = 1;
    p.x[1] = 7;
    EXPECT_EQ(p.x[1], 7.0);
    // Before the emptying x[3] was 2. Writing point 1 again must not bring that old value back.
    EXPECT_EQ(p.x[3], 0.0);
}

TEST_F(Schichtpolygone, MalformedBlocksAreRefusedAndAHatchingWidthBelowItsLeastTakesTheDefault)
{
    // A hatching width of 0 or below loads with the default width (the
    // strips advance by it).
    for (const char* breite : {"0", "-1"}) {
        Speicherquelle q{"1\r\n0 0 0 0\r\n1 2 3\r\n4 5 6 0.2\r\n" + QByteArray(breite) + "\r\n35\r\n\r\n\r\n0\r\n"};
        // The record has a point count of 0, which is accepted, so the hatching width is the only
        // unusual value in it.
        EXPECT_TRUE(l->load(q, false)) << breite << ": " << q.fehler().toStdString();
        EXPECT_EQ(l->polygon(1).schraffbreite, kSchraffbreiteStandard) << breite;
    }
    // Each block breaks one rule at a different depth of the record. The first asks for one point
    // more than the 5000 allowed, the fifth announces two points and supplies one, and the last
    // has a negative polygon count.
    const char* const faelle[] = {
        "1\r\n0 0 0 0\r\n1 2 3\r\n4 5 6 0.2\r\n2\r\n35\r\n\r\n\r\n5001\r\n",     // too many points
        "1\r\n0 0 0\r\n",                                                        // a code missing
        "1\r\n0 0 0 0\r\n1 2 300\r\n",                                           // colour out of range
        "1\r\n0 0 0 0\r\n1 2 3\r\n4 5 6 nan\r\n",                                // not a number
        "1\r\n0 0 0 0\r\n1 2 3\r\n4 5 6 0.2\r\n2\r\n35\r\n\r\n\r\n2\r\n1 1\r\n", // file ends
        "-3\r\n",
    };
    for (const char* f : faelle) {
        Speicherquelle q{QByteArray(f)};
        EXPECT_FALSE(l->load(q, false)) << f;
        // A refusal must also leave a message in the source, not just return false.
        EXPECT_FALSE(q.fehler().isEmpty()) << f;
    }
}

TEST_F(Schichtpolygone, ClipboardBodyRoundTripsAndAFullListTakesNothing)
{
    l->setzeanzahl(1);
    setze(l->polygon(1), {{1, 2}, {3, 4}, {5, 0}}, 812);
    l->polygon(1).txt1 = QStringLiteral("A");
    Speicherziel z;
    l->putklemmbrett(1, z);
    Speicherquelle q(z.daten());
    ASSERT_TRUE(l->getklemmbrett(q));
    ASSERT_EQ(l->getanzschichtpolygone(), 2);
    // The pasted polygon arrives selected although the copied one was not.
    EXPECT_TRUE(l->polygon(2).selek);
    EXPECT_EQ(l->polygon(2).bodart[1], 812);
    EXPECT_EQ(l->polygon(2).y[2], 4.0);

    l->setzeanzahl(kSchichtpolygoneMax);
    // A new source over the same body shows that the refusal comes from the full list and not from
    // data already read.
    Speicherquelle voll(z.daten());
    EXPECT_FALSE(l->getklemmbrett(voll));
    EXPECT_EQ(l->getanzschichtpolygone(), kSchichtpolygoneMax);
}

TEST_F(Schichtpolygone, FillColourFollowsCode1)
{
    boden.bodencreate(QStringLiteral("quor"), QStringLiteral("BITMAPS"));
    quint8 r, g, b;
    struct Fall {
        int code;
        rcolor_ext erwartet;
    };
    // Expected pattern and hatching colours are fetched from the tables instead of being written
    // out, so the test checks which entry is chosen, not its colour.
    rcolor_ext muster5{}, muster95{}, schraffur49{};
    boden.holergb(5, muster5.r, muster5.g, muster5.b);
    boden.holergb(95, muster95.r, muster95.g, muster95.b);
    schraffur.holergb(49, schraffur49.r, schraffur49.g, schraffur49.b);
    farbtabelle[85] = {1, 2, 3};
    farbtabelle[3] = {7, 8, 9};
    const rcolor_ext unveraendert{11, 12, 13};
    // Codes from 900 on use soil pattern code - 900 (905 gives 5), and 849 uses hatching 49. The
    // next code, 850, already falls to the colour table at code / 10, which is 85, just as 30
    // gives 3. 1000, 5 and 0 leave the colour alone.
    const Fall faelle[] = {
        {905, muster5},       {995, muster95},      {849, schraffur49}, {850, farbtabelle[85]},
        {30, farbtabelle[3]}, {1000, unveraendert}, {5, unveraendert},  {0, unveraendert},
    };
    (void)r, (void)g, (void)b;
    l->setzeanzahl(1);
    for (const Fall& f : faelle) {
        // The colour is reset for each case; otherwise a code that should change nothing would be
        // compared with the previous case's result.
        l->polygon(1).rcol = unveraendert;
        l->polygon(1).bodart[1] = f.code;
        l->fuellfarbeauscode(1);
        EXPECT_EQ(l->polygon(1).rcol, f.erwartet) << "code " << f.code;
    }
}

TEST_F(Schichtpolygone, ReorderingAndRemovingKeepEveryPolygon)
{
    l->setzeanzahl(5);
    for (int i = 1; i <= 5; ++i)
        l->polygon(i).txt1 = QString::number(i);
    auto folge = [this] {
        QString s;
        for (int i = 1; i <= l->getanzschichtpolygone(); ++i)
            s += l->polygon(i).txt1;
        return s;
    };
    // The polygon is taken out and put in at the target place, and those between close up: 12345
    // becomes 13452. It is not a swap, which would give 15342.
    l->polygonumordnen(2, 5);
    EXPECT_EQ(folge(), QStringLiteral("13452"));
    l->polygonumordnen(5, 1);
    EXPECT_EQ(folge(), QStringLiteral("21345"));
    l->polygonumordnen(3, 3);
    EXPECT_EQ(folge(), QStringLiteral("21345"));
    // With all 150 in use no record serves as a spare.
    l->setzeanzahl(kSchichtpolygoneMax);
    l->polygon(150).txt1 = QStringLiteral("last");
    // This also turns 21345 back into 12345, the order the removal below starts from.
    l->polygonumordnen(1, 2);
    EXPECT_EQ(l->polygon(150).txt1, QStringLiteral("last"));
    l->setzeanzahl(5);
    l->loeschen(2);
    EXPECT_EQ(folge(), QStringLiteral("1534")) << "the last polygon takes the removed one's place";
}

TEST_F(Schichtpolygone, SelectionMoveMirrorAndTakeBack)
{
    l->setzeanzahl(2);
    setze(l->polygon(1), {{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    setze(l->polygon(2), {{5, 5}, {15, 5}, {15, 15}, {5, 15}});
    // The point (7, 7) lies in both squares, so the higher number wins.
    EXPECT_TRUE(l->selektieren(7, 7)) << "the topmost polygon is selected";
    EXPECT_FALSE(l->istselektiert(1));
    EXPECT_TRUE(l->istselektiert(2));
    EXPECT_TRUE(l->istdrin(12, 12));
    // The point (2, 2) is inside polygon 1, but only selected polygons count here.
    EXPECT_FALSE(l->istdrin(2, 2));
    l->adddxdy(1, -2);
    EXPECT_EQ(l->polygon(2).x[1], 6.0);
    EXPECT_EQ(l->polygon(1).x[1], 0.0);
    EXPECT_TRUE(l->undogeht());
    l->doundo();
    EXPECT_EQ(l->polygon(2).y[1], 5.0);
    // There was one move to take back, so nothing is left after a single undo.
    EXPECT_FALSE(l->undogeht());
    l->spiegeln(20);
    // Mirroring takes x to 2 * 20 - x, so 10 becomes 30. Polygon 1 is not selected, so the
    // mirroring is not limited to the selection.
    EXPECT_EQ(l->polygon(1).x[2], 30.0);
    l->allexsetzen(-30);
    // The value is added to each x, not assigned: 30 - 30 gives 0.
    EXPECT_EQ(l->polygon(1).x[2], 0.0);
    EXPECT_FALSE(l->selektieren(100, 100));
}

// Drawing on the text trace -------------------------------------------------------------

class Polygonzeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        l = std::make_unique<tschichtpolygone>();
        abb = {0, 0, 1.4, 1, 0, 75, 41.58, 104.7, 1, 297};
        farbfuellungprofile = 5;
        bildschirmsignaturen = JA;
    }
    std::unique_ptr<tschichtpolygone> l;
    Polygonabbildung abb;
};

TEST_F(Polygonzeichnen, EveryFillKindBetweenTwoLogs)
{
    // Two logs at x 5 and 12 and one polygon of each fill kind between them.
    auto links = logtest::LogTest::profil(5, {{3.0f, {30, 0, 0, 0}}, {8.0f, {10, 0, 0, 0}}});
    auto rechts = logtest::LogTest::profil(12, {{4.0f, {30, 0, 0, 0}}, {8.0f, {10, 0, 0, 0}}});
    ASSERT_TRUE(zeichneprofil(0, *links, false));
    ASSERT_TRUE(zeichneprofil(0, *rechts, false));
    // The logs' own output is dropped, so the golden file holds the polygons alone.
    trace.clear();
    l->setzeanzahl(4);
    setze(l->polygon(1), {{6, 100}, {12, 100}, {12, 96}, {6, 97}}, 30); // signatures
    l->polygon(1).txt1 = QStringLiteral("Sand");
    setze(l->polygon(2), {{6, 97}, {12, 96}, {12, 94}, {6, 95}}, 812); // hatching
    l->polygon(2).txt1 = QStringLiteral("Schluff");
    l->polygon(2).txt2 = QStringLiteral("steif");
    setze(l->polygon(3), {{6, 95}, {12, 94}, {12, 92}, {6, 92}}, 903); // soil pattern
    setze(l->polygon(4), {{6, 92}, {12, 92}, {9, 90}}, 0);             // colour only, no outline
    l->polygon(4).rcol = {10, 120, 200};
    l->polygon(4).stift.penwidth = -1;
    ASSERT_TRUE(l->paint(abb));
    const QString t = trace.text();
    EXPECT_TRUE(t.contains(QStringLiteral("fill 10 120 200 3"))) << "the colour fill";
    logtest::expectGolden(QStringLiteral("schichtpolygone"), t, QStringLiteral("sheet"));
}

TEST_F(Polygonzeichnen, WideHatchingWidthIsCappedOnceAndNarrowStaysInTheRecord)
{
    // At 1:100 a paper millimetre is 0.1 m: 100 mm on paper is 10 m.
    l->setzeanzahl(2);
    setze(l->polygon(1), {{0, 80}, {20, 80}, {20, 90}}, 30);
    l->polygon(1).schraffbreite = 10.0;
    setze(l->polygon(2), {{0, 95}, {5, 95}, {5, 100}}, 30);
    l->polygon(2).schraffbreite = 0.5;
    ASSERT_TRUE(l->paint(abb));
    // A quarter millimetre on paper is 0.025 m here, and 319 of them make 7.975 m. The requested
    // 10 m would be 400. Painting writes the capped width back into the record.
    EXPECT_NEAR(l->polygon(1).schraffbreite, 7.975, 1e-9) << "319 quarter millimetres";
    EXPECT_EQ(l->polygon(2).schraffbreite, 0.5);
}

TEST_F(Polygonzeichnen, OneTextIsCentredOnTheCentroidAndTwoStandAboveAndBelow)
{
    // A square around (20, 90) without fill or outline: only the texts draw.
    l->setzeanzahl(1);
    setze(l->polygon(1), {{15, 85}, {25, 85}, {25, 95}, {15, 95}});
    l->polygon(1).stift.penwidth = -1;
    farbfuellungprofile = 6;
    texthintergrundloeschen = NEIN;
    // The vertical extent of the strokes drawn, in device units.
    auto hoehen = [this](const QString& t1, const QString& t2) {
        l->polygon(1).txt1 = t1;
        l->polygon(1).txt2 = t2;
        trace.clear();
        EXPECT_TRUE(l->paint(abb));
        // The limits start inverted, so if no line is drawn the lower stays above the upper and
        // the assertion on the first text fails.
        double unten = 1e9, oben = -1e9;
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList w = z.split(QLatin1Char(' '));
            // Split at blanks, a line entry has its two y values at places 2 and 4.
            for (int i : {2, 4}) {
                unten = std::min(unten, w.value(i).toDouble());
                oben = std::max(oben, w.value(i).toDouble());
            }
        }
        return std::pair{unten, oben};
    };
    // The centroid's height in device units: the map runs from 75 to 104.7.
    const double mitte = (90.0 - 75) / (104.7 - 75) * 12768;
    const auto [u1, o1] = hoehen(QStringLiteral("Ton"), QString());
    ASSERT_LT(u1, o1) << "the text is drawn";
    EXPECT_LT(u1, mitte);
    EXPECT_GT(o1, mitte);
    const auto [u2, o2] = hoehen(QStringLiteral("Ton"), QStringLiteral("weich"));
    EXPECT_LT(u2, u1) << "the second line stands below";
    // The factor 1.5 tells two stacked lines from a single one that merely shifted or has taller
    // letters.
    EXPECT_GT(o2 - u2, 1.5 * (o1 - u1)) << "two lines";
}

// Symbol primitives of the log: height labels, the consistency band's
// symbols (one golden with every code and both density rules), and the main
// soil kinds of a layer.
#include "logtest.h"

#include "profiles/symbole.h"

using logtest::LogTest;

// The number arrives already formatted, and the value only decides the sign: a plus goes in when
// the prefix is not blank and the value is above zero. A negative number brings its own minus, and
// zero gets no sign.
TEST(Hoehentext, TableOfPrefixesAndValues)
{
    struct Fall {
        const char* prefix;
        const char* zahl;
        float wert;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"OK", "12.30", 12.3f, "OK +12.30"}, {"OK", "-1.50", -1.5f, "OK -1.50"},
        {"   ", "12.30", 12.3f, "12.30"},    {"NN", "0.00", 0.0f, "NN 0.00"},
        {"", "5.00", 5.0f, "5.00"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(bildehoehentext(QString::fromUtf8(f.prefix), QString::fromUtf8(f.zahl), f.wert),
                  QString::fromUtf8(f.ergebnis));
    // NaN fails every ordered comparison, so a plain wert > 0 test would lose this plus.
    EXPECT_EQ(bildehoehentext(QStringLiteral("OK"), QStringLiteral("x"), std::nanf("")),
              QStringLiteral("OK +x"));
}

namespace
{

class Symbole : public LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        setzesignaturbasis(10, 100);
        sigk.teilbreite = 1;
    }
};

} // namespace

TEST_F(Symbole, ShortIntervalsOfDashesAndZigzag)
{
    // Half a dash step is 1.5 mm = 0.15 m at 1:100.
    konstrichlinie(0, 0.3, 1.0, 1.14);
    // 0.14 m stays just under the half step of 0.15 m; the 0.20 m below passes it and gets one
    // dash.
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
    konstrichlinie(0, 0.3, 1.0, 1.2);
    EXPECT_EQ(zeilen(QStringLiteral("line")).size(), 1);
    trace.clear();
    // Shorter than one step: only the part diagonal from the start point.
    konzickzack(0, 0.2, 0.15, 1.0, 1.1);
    EXPECT_EQ(zeilen(QStringLiteral("line")).size(), 1);
}

// All four switch combinations go into one trace, so the order of codes and loops is part of the
// golden.
TEST_F(Symbole, GoldenEveryConsistencyCodeOnBothSides)
{
    const int codes[] = {1, 2, 23, 3, 34, 4, 45, 5, 56, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 99};
    for (int din : {NEIN, JA}) {
        for (int hohl : {NEIN, JA}) {
            lagerungsdichtedin = din;
            lockerelagerunghohlkreis = hohl;
            // Depth restarts for each block: 21 codes, each 0.8 high with a gap of 0.2, the last
            // from 20.0 to 20.8.
            double von = 0;
            for (int c : codes) {
                konsistenzzeichnen(din == JA ? 1 : -1, von, von + 0.8, c);
                von += 1.0;
            }
            // Moves the next block 3 to the right (10, 13, 16, 19) so that the blocks do not
            // overlap.
            setzesignaturbasis(float(sigk.xursprung + 3), 100);
            sigk.teilbreite = 1;
        }
    }
    logtest::expectGolden(QStringLiteral("konsistenzen"), trace.text());
}

TEST(Hauptbodenarten, SecondMainKindFromTheLastWordOfTheLongText)
{
    lag s;
    s.bodart[1] = 30;
    s.bodart[2] = 40;
    s.myzweihauptbodenartenvonhand = JA;
    qint32 h1 = 0, h2 = 0, vor = 0;
    zweihauptbodenartenverwenden = NEIN;
    s.ftxt = QStringLiteral("Sand, Kies");
    bestimmehauptbodenarten(s, h1, h2, vor);
    EXPECT_EQ(h1, 3);
    EXPECT_EQ(h2, 4);
    s.ftxt = QStringLiteral("Sand, kiesig");
    bestimmehauptbodenarten(s, h1, h2, vor);
    // h2 still holds 4 from the call before, so the function must clear it itself.
    EXPECT_EQ(h2, 0);
    s.ftxt = QStringLiteral("Sand");
    bestimmehauptbodenarten(s, h1, h2, vor);
    EXPECT_EQ(h2, 0);
    zweihauptbodenartenverwenden = JA;
    // 35 and 30 both give main kind 3, so no second kind remains and the 3 is reported in vor.
    s.bodart[2] = 35; // same main kind
    bestimmehauptbodenarten(s, h1, h2, vor);
    EXPECT_EQ(vor, 3);
    EXPECT_EQ(h2, 0);
    s.myzweihauptbodenartenvonhand = NEIN;
    // The kinds differ again, so the zero below cannot come from equal kinds.
    s.bodart[2] = 40;
    bestimmehauptbodenarten(s, h1, h2, vor);
    EXPECT_EQ(h2, 0);
}

// A second long text alone counts as text, but only when long texts are asked for.
TEST(Schichtohnetext, ShortOrLongTexts)
{
    lag s;
    EXPECT_TRUE(schichtohnetext(s, true));
    EXPECT_TRUE(schichtohnetext(s, false));
    s.dtxt2l = QStringLiteral("B");
    EXPECT_FALSE(schichtohnetext(s, false));
    EXPECT_TRUE(schichtohnetext(s, true));
}

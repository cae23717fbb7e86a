// The text trace's own formatting: numbers at their edges, coordinates that
// do not fit, quoted texts, repeated pens, and a trace that outgrows the room
// it starts with.
#include "graphics/geraet.h"
#include "graphics/stift.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <limits>

namespace
{

constexpr qint32 kKleinste = std::numeric_limits<qint32>::min();
constexpr qint32 kGroesste = std::numeric_limits<qint32>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

TEST(TextTrace, WritesIntegersAtTheirEdgesAndMarksCoordinatesThatDoNotFit)
{
    TextTraceDevice spur;
    // The values sit where the digit count or the sign changes (9 and 10, 99 and 100) and at the
    // ends of qint32. The smallest qint32 has no positive counterpart in 32 bits, so a writer
    // cannot simply negate it.
    spur.clipRectChanged(0, -1, 9, 10);
    spur.clipRectChanged(99, 100, -99, -100);
    spur.clipRectChanged(kKleinste, kGroesste, 1000000000, -1000000001);
    // Fractions are written whole: 0.4 and -0.5 both give 0, without a minus sign, and the -2.5
    // below gives -2. Cutting off and rounding half to even both satisfy these numbers.
    spur.line(0.4, -0.5, 2147483647.0, -2147483648.0);
    // 2147483648 is one past the largest qint32. Coordinates are judged one by one: the three that
    // do not fit become "?", the last is still written.
    spur.line(2147483648.0, kNaN, 1e300, -2.5);
    tfillpoly poly;
    // Points count from index 1, so anz = 2 covers poly[1] and poly[2]; entry 0 does not appear in
    // the record.
    poly.anz = 2;
    poly.poly[1] = {12345, -67890};
    poly.poly[2] = {kGroesste, kKleinste};
    spur.fill(poly, {255, 0, 7});
    spur.setObjectMarks(true);
    spur.objectBegins(3, 0);
    EXPECT_EQ(spur.lines(), (QStringList{
                                "cliprect 0 -1 9 10",
                                "cliprect 99 100 -99 -100",
                                "cliprect -2147483648 2147483647 1000000000 -1000000001",
                                "line 0 0 2147483647 -2147483648",
                                "line ? ? ? -2",
                                "fill 255 0 7 2 12345 -67890 2147483647 -2147483648",
                                "object 3 0",
                            }));
}

TEST(TextTrace, AnUnchangedPenIsWrittenOnceAndDecimalsAreFixed)
{
    TextTraceDevice spur;
    // penChanged() takes no arguments, so the pen has to stand in these globals before the call.
    stiftrot = 1, stiftgruen = 2, stiftblau = 3, stiftbreite = 0.25f;
    spur.penChanged();
    spur.penChanged();
    stiftbreite = 0.5f;
    spur.penChanged();
    // The comparison is with the pen written last, not with earlier ones: going back to 0.25 is a
    // change again, so four calls give three lines.
    stiftbreite = 0.25f;
    spur.penChanged();
    // The path stands unquoted at the end of the record, blank included, so splitting that line at
    // blanks would cut it in two.
    spur.patternTile(-1.23456, 0, 1e6, 2.25, QStringLiteral("/tmp/a b.png"));
    EXPECT_EQ(spur.lines(), (QStringList{
                                "pen 1 2 3 0.250",
                                "pen 1 2 3 0.500",
                                "pen 1 2 3 0.250",
                                "bitmap -1.235 0.000 1000000.000 2.250 /tmp/a b.png",
                            }));
}

TEST(TextTrace, QuotesAndBackslashesInTextsAreEscapedAndOtherCharactersKept)
{
    TextTraceDevice spur;
    spur.text(10, 20, QStringLiteral("a\"b\\c"));
    // The last character lies outside the 16-bit range and takes two QChars, which must come out
    // as one intact character.
    spur.text(10, 20, QStringLiteral("Ü\"ß€𝄞"));
    spur.text(10, 20, QString());
    spur.append(QStringLiteral("eigene Zeile ä"));
    const QStringList l = spur.lines();
    ASSERT_EQ(l.size(), 4);
    // Only the end of the line is compared, which leaves the fields between the position and the
    // quoted text open.
    EXPECT_TRUE(l[0].endsWith(QStringLiteral(" \"a\\\"b\\\\c\""))) << l[0].toStdString();
    EXPECT_TRUE(l[1].endsWith(QStringLiteral(" \"Ü\\\"ß€𝄞\""))) << l[1].toStdString();
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("text 10 20 "))) << l[2].toStdString();
    EXPECT_TRUE(l[2].endsWith(QStringLiteral(" \"\""))) << l[2].toStdString();
    EXPECT_EQ(l[3], QStringLiteral("eigene Zeile ä"));
}

TEST(TextTrace, ATraceBeyondItsFirstRoomKeepsEveryLineAndClearKeepsNothing)
{
    TextTraceDevice spur;
    // Three megabytes of lines, with a polygon of many points among them, so
    // that the room grows in the middle of a line.
    tfillpoly gross;
    gross.anz = 5000;
    for (qint32 i = 1; i <= gross.anz; ++i)
        gross.poly[size_t(i)] = {-1000000 - i, 2000000 + i};
    for (int i = 0; i < 150000; ++i) {
        spur.line(i, -i, i + 1, 1000000 - i);
        // True for i = 39999, 79999 and 119999, hence the three extra lines counted below.
        if (i % 40000 == 39999)
            spur.fill(gross, {1, 2, 3});
    }
    EXPECT_GT(spur.bytes().size(), size_t(3) << 20);
    const QStringList& l = spur.lines();
    ASSERT_EQ(l.size(), 150000 + 3);
    // Runs apart from i, because each polygon record moves the following lines on by one.
    qsizetype n = 0;
    for (int i = 0; i < 150000; ++i) {
        ASSERT_EQ(l[n++], QStringLiteral("line %1 %2 %3 %4").arg(i).arg(-i).arg(i + 1).arg(1000000 - i));
        if (i % 40000 == 39999) {
            const QStringList f = l[n++].split(u' ');
            // Five fields come first (the word, three colour parts, the point count), then x and y
            // of 5000 points. f[5] is therefore the x of point 1, -1000000 - 1.
            ASSERT_EQ(f.size(), 5 + 2 * 5000);
            EXPECT_EQ(f[5], QStringLiteral("-1000001"));
            EXPECT_EQ(f.last(), QStringLiteral("2005000"));
        }
    }
    EXPECT_TRUE(spur.bytes().back() == '\n');

    spur.clear();
    EXPECT_TRUE(spur.lines().isEmpty());
    EXPECT_TRUE(spur.text().isEmpty());
    spur.line(1, 2, 3, 4);
    EXPECT_EQ(spur.text(), QStringLiteral("line 1 2 3 4\n"));
}

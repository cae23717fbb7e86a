// Independent checks of the number layer (formatting, parsing, validation),
// the expression evaluator of the number fields, the number lists, the
// recent-file list with the length units and language tests, and the
// translator's tables and lookups. Most number checks run under the C and a
// German locale, so that the "." of every written number and the "," or "."
// of every typed one hold whatever the system's separator is.
#include "base/ausdruck.h"
#include "base/dateiliste.h"
#include "dateilistetest.h"
#include "base/globale.h"
#include "base/translate.h"
#include "uebersetzertest.h"
#include "base/zahlen.h"
#include "base/zahlenlisten.h"
#include "locale_fixture.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/locale.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "tests/support/dialogantworten.h"

#include <QFile>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace
{

// Takes the literal as UTF-8, which the texts with umlauts and Cyrillic letters need. The tables
// read with fromLatin1 hold plain ASCII, because fromLatin1 would make two characters out of the
// two bytes of an "ä".
QString u(const char* text) { return QString::fromUtf8(text); }

// ---------------------------------------------------------------------------
// Numbers to text
// ---------------------------------------------------------------------------

class UmrechnungPruefungZahlen : public LocaleTest
{
};
LOCALE_SUITE(UmrechnungPruefungZahlen);

// One call and its expected text: w and d go to the function in this order as field width and
// decimals, x is the value. The leading blanks in text count, since the whole string is compared.
// With d = 0 the exponent form is chosen, and with w = 0 as well its full fifteen-digit form.
struct RealFall {
    int w;
    int d;
    double x;
    const char* text;
};

// A width in exponent form is counted with a four-digit exponent first. For w = 12 and 1234 the
// field is a sign place, "1.234" and "E+0003", together 12 characters; the three leading zeros of
// the exponent then go and nothing fills the gap, so " 1.234E+3" has 9. At w = 10 one decimal is
// left, which is also the least a narrower field gets.
TEST_P(UmrechnungPruefungZahlen, RealTextInAllThreeFormsWritesAPoint)
{
    const double inf = std::numeric_limits<double>::infinity();
    // In fixed point the width is a minimum: "1234.57" has 7 characters, so w = 10 puts three
    // blanks in front, while "1234567.89" overruns w = 6 whole. Rounding comes before filling:
    // 99.96 with one decimal becomes "100.0" and then gets three blanks to reach 8. With nine
    // decimals asked, 1234567.891234567 uses up its 15 digits after eight of them, so the ninth is
    // a 0.
    const RealFall faelle[] = {
        // fixed point, right-aligned so that the point stands at w - d
        {10, 2, 1234.5678, "   1234.57"},
        {1, 9, 0.5, "0.500000000"},
        {0, 3, -2.0, "-2.000"},
        {6, 2, 1234567.891, "1234567.89"}, // longer than the width: not cut
        {12, 3, -2.5, "      -2.500"},
        {2, 3, 1.5, "1.500"}, // w <= d: no blanks
        {5, 2, 1e-20, " 0.00"},
        {8, 1, 99.96, "   100.0"},
        // at most 15 significant digits, the rest written as zeros
        {1, 9, 1234567.891234567, "1234567.891234570"},
        {1, 17, 0.1 + 0.2, "0.30000000000000000"},
        // default exponent form
        {0, 0, 1.5, " 1.50000000000000E+0000"},
        {0, 0, -1.5, "-1.50000000000000E+0000"},
        {0, 0, 0.0, " 0.00000000000000E+0000"},
        {0, 0, 297.0, " 2.97000000000000E+0002"},
        {0, 0, 1.0 / 3.0, " 3.33333333333333E-0001"},
        {0, 0, -1e-300, "-1.00000000000000E-0300"},
        // exponent form in a width: the exponent's leading zeros go
        {12, 0, 1234.0, " 1.234E+3"},
        {12, 0, 1.5, " 1.500E+0"},
        {12, 0, 0.00125, " 1.250E-3"},
        {12, 0, -1234.0, "-1.234E+3"},
        {12, 0, 1e10, " 1.000E+10"},
        {12, 0, 2.5e-300, " 2.500E-300"},
        {5, 0, 1234.0, " 1.2E+3"}, // a field narrower than 10 counts as 10
        {10, 0, 1.0, " 1.0E+0"},
        // not a finite number
        {6, 2, std::nan(""), "   Nan"},
        {6, 2, inf, "  +Inf"},
        {6, 0, -inf, "  -Inf"},
        {0, 0, inf, "+Inf"},
    };
    for (const RealFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "w=" << f.w << " d=" << f.d << " x=" << f.x);
        EXPECT_EQ(realzutext(f.w, f.d, f.x), QString::fromLatin1(f.text));
        // The variable starts with another text, so the comparison also shows that the old content
        // is replaced and not added to.
        QString var = QStringLiteral("alt");
        realzutextvar(var, f.w, f.d, f.x);
        EXPECT_EQ(var, QString::fromLatin1(f.text));
    }
}

TEST_P(UmrechnungPruefungZahlen, ExponentFieldWiderThanSeventeenDigitsGetsLeadingBlanks)
{
    // w = 30: 21 digits would be asked for, 17 are written, the rest of the
    // field is filled with blanks in front.
    const QString t = realzutext(30, 0, 1.5);
    // Sign place, "1.", decimals and "E+0000" make up the 30 characters, which leaves 21 decimals.
    // The 4 that are not written become blanks in front, and the three zeros dropped from the
    // exponent are not made up for, so the text ends up with 27 characters.
    EXPECT_EQ(t, QString(4, QLatin1Char(' ')) + QStringLiteral(" 1.50000000000000000E+0"));
}

// From an amount of 1e15 on, a request for fixed point (here 20 wide, 2 decimals) is answered in
// exponent form. The exact digits are left open; what is held is that the text has no blank in
// front, no comma, and can be read back by textzureal.
TEST_P(UmrechnungPruefungZahlen, HugeFixedPointValuesComeBackAsAReadableExponentForm)
{
    for (double x : {1e15, -1e15, 3.25e20, -7e300}) {
        SCOPED_TRACE(x);
        const QString t = realzutext(20, 2, x);
        // An assertion that ends the test is needed here, since t[0] must not be taken from an
        // empty string.
        ASSERT_FALSE(t.isEmpty());
        EXPECT_NE(t[0], QLatin1Char(' ')) << t.toStdString();
        EXPECT_TRUE(t.contains(QLatin1Char('E')) || t.contains(QLatin1Char('e'))) << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1Char(','))) << t.toStdString();
        double zurueck = 0;
        ASSERT_TRUE(textzureal(t, zurueck)) << t.toStdString();
        // The quotient is compared because an absolute tolerance would mean nothing for values
        // between 1e15 and 7e300. It also catches a lost sign, which would give -1.
        EXPECT_NEAR(zurueck / x, 1.0, 1e-14);
    }
    // Just below the limit it is still fixed point.
    EXPECT_EQ(realzutext(1, 1, 123456789012345.0), QStringLiteral("123456789012345.0"));
}

// With two decimals, -0.001 and 0.004 both round to zero. Whether a minus is shown is left open,
// so the checks cover the length, the ending "0.00" and the value read back.
TEST_P(UmrechnungPruefungZahlen, ZeroAndNegativeZeroKeepTheirWidth)
{
    // Whatever the sign shown, a value that rounds to zero fills the width
    // like any other and reads back as zero.
    for (double x : {0.0, -0.0, -0.001, 0.004}) {
        SCOPED_TRACE(x);
        const QString t = realzutext(7, 2, x);
        EXPECT_EQ(t.size(), 7) << t.toStdString();
        EXPECT_TRUE(t.endsWith(QStringLiteral("0.00"))) << t.toStdString();
        // Starts at 1 so that a zero afterwards must have been written by textzureal. The
        // comparison further down also accepts a negative zero, since -0.0 == 0.0.
        double zurueck = 1;
        ASSERT_TRUE(textzureal(t, zurueck));
        EXPECT_EQ(zurueck, 0.0);
    }
}

TEST_P(UmrechnungPruefungZahlen, ShortFormDropsOnlyFractionZeros)
{
    // The short form is the fixed-point text with the zeros cut from its end. "     2.500" loses
    // two characters and keeps its five blanks, so it is narrower than w. "3.000" loses its point
    // too, and 0.0004 becomes "0.000" and then "0". Zeros in front of the point stay: "100.00"
    // gives "100" and "1020.00" gives "1020".
    const RealFall faelle[] = {
        {1, 3, 2.5, "2.5"},           {1, 3, 3.0, "3"},     {10, 3, 2.5, "     2.5"}, {1, 2, 100.0, "100"},
        {1, 3, 0.0004, "0"},          {1, 3, -0.5, "-0.5"}, {1, 2, 1020.0, "1020"},   {1, 4, 10.01, "10.01"},
        {12, 0, 1234.0, " 1.234E+3"}, // no decimals: nothing is removed
    };
    for (const RealFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "w=" << f.w << " d=" << f.d << " x=" << f.x);
        EXPECT_EQ(realzutextkurz(f.w, f.d, f.x), QString::fromLatin1(f.text));
    }
}

TEST_P(UmrechnungPruefungZahlen, ExponentTextWithChosenMantissaDecimals)
{
    // The sign of the decimals makes no difference: 2 and -2 both round 1.234 to 1.23. A 0 does
    // not mean "no decimals" but as many as the value needs, so 2.0 gives " 2E+0" and 1.5 keeps
    // its one decimal. The first character is the sign place, a blank or a minus.
    EXPECT_EQ(realzutextexp(2, 1234.0), QStringLiteral(" 1.23E+3"));
    EXPECT_EQ(realzutextexp(-2, 1234.0), QStringLiteral(" 1.23E+3"));
    EXPECT_EQ(realzutextexp(0, 2.0), QStringLiteral(" 2E+0"));
    EXPECT_EQ(realzutextexp(0, 1.5), QStringLiteral(" 1.5E+0"));
    EXPECT_EQ(realzutextexp(0, 0.25), QStringLiteral(" 2.5E-1"));
    EXPECT_EQ(realzutextexp(3, -0.0125), QStringLiteral("-1.250E-2"));
    EXPECT_EQ(realzutextexp(1, 5e100), QStringLiteral(" 5.0E+100"));
    // The decimals are limited to 40.
    EXPECT_EQ(realzutextexp(50, 1.5), realzutextexp(40, 1.5));
    EXPECT_EQ(realzutextexp(-40, 1.5), realzutextexp(40, 1.5));
}

TEST_P(UmrechnungPruefungZahlen, IntegerTextAndRangeTexts)
{
    // The width is a minimum here as well: 12345 in a width of 3 is not cut. The smallest qint32
    // is checked because its amount does not fit a qint32, so code that turned the sign round
    // first would overflow.
    EXPECT_EQ(intzutext(0, 0), QStringLiteral("0"));
    EXPECT_EQ(intzutext(-5, 4), QStringLiteral("  -5"));
    EXPECT_EQ(intzutext(12345, 3), QStringLiteral("12345"));
    EXPECT_EQ(intzutext(std::numeric_limits<qint32>::min(), 0), QStringLiteral("-2147483648"));
    EXPECT_EQ(intzutext(std::numeric_limits<qint32>::max(), 12), QStringLiteral("  2147483647"));
    QString t;
    intzutextvar(t, 7, 3);
    EXPECT_EQ(t, QStringLiteral("  7"));
    // These texts name the limits that the validators keep: pruefelint accepts up to 2147483646,
    // one below the largest qint32, and pruefeint up to 32767. Change a text and its validator
    // together. The leading blank belongs to the text.
    EXPECT_EQ(maximalzahltext(true), QStringLiteral(" 2147483646"));
    EXPECT_EQ(maximalzahltext(false), QStringLiteral(" 32767"));
}

// ---------------------------------------------------------------------------
// Text to numbers and validators
// ---------------------------------------------------------------------------

class UmrechnungPruefungEinlesen : public LocaleTest
{
};
LOCALE_SUITE(UmrechnungPruefungEinlesen);

TEST_P(UmrechnungPruefungEinlesen, RealTextsTheUserMayType)
{
    // For a text that is not a number, wert is not looked at; the loop then expects the starting
    // value or 0, depending on the reader called.
    struct Fall {
        const char* text;
        bool zahl;
        double wert;
    };
    // Either separator may be typed whatever the locale is, but just one of them per number, so
    // "1,5,0" and "1.5.0" are refused. Digits may be missing on one side of the separator (".5",
    // "5.") but not after an "e". Blanks are allowed at the ends and not inside, so "1 000" is no
    // number.
    const Fall faelle[] = {
        {"3,5", true, 3.5},       {" ,5 ", true, 0.5},   {"  .5", true, 0.5},    {"-.5", true, -0.5},
        {"+2.", true, 2.0},       {"5.", true, 5.0},     {"5. ", true, 5.0},     {"1.5e3", true, 1500.0},
        {"1.5E-3", true, 0.0015}, {" 1e+5 ", true, 1e5}, {"1,5e2", true, 150.0}, {"1,5,0", false, 0},
        {"1.5.0", false, 0},      {"", false, 0},        {"   ", false, 0},      {"-", false, 0},
        {"+", false, 0},          {"1e", false, 0},      {"e5", false, 0},       {"1e5.5", false, 0},
        {"1 000", false, 0},      {"0x10", false, 0},    {"\t1", false, 0}, // only blanks are trimmed, not
                                                                            // tabs
        {"1a", false, 0},         {"nan", false, 0},     {"inf", false, 0},      {"1e400", false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // The start value 42 is neither 0 nor a value in the table, which keeps three outcomes
        // apart: written, zeroed and left alone. On failure the plain call leaves the variable
        // alone, while the call with true and textzurealnull set it to 0.
        double wert = 42;
        EXPECT_EQ(textzureal(QString::fromLatin1(f.text), wert), f.zahl);
        EXPECT_DOUBLE_EQ(wert, f.zahl ? f.wert : 42.0); // unchanged on failure
        double genullt = 42;
        EXPECT_EQ(textzureal(QString::fromLatin1(f.text), genullt, true), f.zahl);
        EXPECT_DOUBLE_EQ(genullt, f.zahl ? f.wert : 0.0);
        double null = 42;
        EXPECT_EQ(textzurealnull(QString::fromLatin1(f.text), null), f.zahl);
        EXPECT_DOUBLE_EQ(null, f.zahl ? f.wert : 0.0);
        // 1e400 is too large for a double but not for a long double with a wider exponent, so the
        // table's "not a number" does not hold for textzuext. The std::string is needed because
        // comparing the const char pointer with the literal would compare addresses.
        if (std::string(f.text) == "1e400")
            continue; // within the extended range
        long double ext = 42;
        EXPECT_EQ(textzuext(QString::fromLatin1(f.text), ext), f.zahl);
        if (f.zahl)
            EXPECT_NEAR(double(ext), f.wert, std::fabs(f.wert) * 1e-15);
        else
            EXPECT_EQ(double(ext), 42.0);
    }
}

TEST_P(UmrechnungPruefungEinlesen, SingleRealsBeyondTheirRangeAreNotNumbers)
{
    // 1e39 fits a double but lies above the largest single, about 3.4e38, so it counts as no
    // number. The variable is carried through the steps: it is still 7 after the first failure and
    // becomes 0 after the second, where the third argument asks for zeroing.
    float s = 7;
    EXPECT_FALSE(textzusingle(QStringLiteral("1e39"), s));
    EXPECT_EQ(s, 7.0f);
    EXPECT_FALSE(textzusingle(QStringLiteral("-1e39"), s, true));
    EXPECT_EQ(s, 0.0f);
    EXPECT_TRUE(textzusingle(QStringLiteral("3,25"), s));
    EXPECT_EQ(s, 3.25f);
    EXPECT_TRUE(textzusingle(QStringLiteral("3e38"), s));
    EXPECT_FLOAT_EQ(s, 3e38f);
}

// The readers of the program's own files take a real as a single by one
// rule: the largest single as the files write it (15 digits, a little
// above it) comes back as itself; beyond half a unit in its last place, and
// what is not finite, does not.
TEST(UmrechnungPruefungSingle, RealsAsSinglesByTheRuleOfTheFiles)
{
    // The unit in the last place of this value is 2^104, so the table's 0x1p103 is exactly half of
    // it. The sum lies midway to 2^128 and is already refused. The 15-digit form
    // 3.40282346638529e+38 is above the largest single by far less than that half and is taken as
    // the largest single.
    constexpr float groesste = std::numeric_limits<float>::max();
    struct Fall {
        double wert;
        bool genommen;
        float single;
    };
    const Fall faelle[] = {
        {3.40282346638529e+38, true, groesste},
        {-3.40282346638529e+38, true, -groesste},
        {double(groesste), true, groesste},
        {1.5, true, 1.5f},
        {-0.0, true, -0.0f},
        {double(groesste) + 0x1p103, false, 0},
        {1e39, false, 0},
        {std::numeric_limits<double>::infinity(), false, 0},
        {std::numeric_limits<double>::quiet_NaN(), false, 0},
    };
    for (const Fall& f : faelle) {
        float s = 7;
        EXPECT_EQ(realzusingle(f.wert, s), f.genommen) << f.wert;
        EXPECT_EQ(s, f.genommen ? f.single : 7.0f) << f.wert;
        // The equality check cannot tell -0.0f from 0.0f, as the two compare equal. Comparing the
        // sign bits shows that the minus of a negative zero survives the conversion.
        EXPECT_EQ(std::signbit(s), std::signbit(f.genommen ? f.single : 7.0f)) << f.wert;
    }
}

TEST_P(UmrechnungPruefungEinlesen, IntegerTextsDecimalAndHexadecimal)
{
    struct Fall {
        const char* text;
        bool zahl;
        qint32 wert;
    };
    // Three prefixes mark hexadecimal: "$ff" is 15 * 16 + 15 = 255, "0x10" is 16 and "x1A" is 16 +
    // 10 = 26. A prefix without digits is no number. Values one beyond either end of qint32 are
    // refused and not wrapped round, and a decimal separator is refused even in front of a zero.
    const Fall faelle[] = {
        {"  17 ", true, 17},
        {"-12", true, -12},
        {"+12", true, 12},
        {"$ff", true, 255},
        {"0x10", true, 16},
        {"x1A", true, 26},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<qint32>::min()},
        {"2147483648", false, 0},
        {"-2147483649", false, 0},
        {"1.0", false, 0},
        {"1,0", false, 0},
        {"", false, 0},
        {"$", false, 0},
        {"12a", false, 0},
        {"1 2", false, 0},
        {"\t3", false, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        // 99 does not occur in the table, so an untouched variable can be told from a written or
        // zeroed one, as in the checks of the real numbers.
        qint32 wert = 99;
        EXPECT_EQ(textzuint(QString::fromLatin1(f.text), wert), f.zahl);
        EXPECT_EQ(wert, f.zahl ? f.wert : 99);
        qint32 genullt = 99;
        EXPECT_EQ(textzuint(QString::fromLatin1(f.text), genullt, true), f.zahl);
        EXPECT_EQ(genullt, f.zahl ? f.wert : 0);
        qint32 null = 99;
        EXPECT_EQ(textzuintnull(QString::fromLatin1(f.text), null), f.zahl);
        EXPECT_EQ(null, f.zahl ? f.wert : 0);
    }
    // A byte is not checked for its range: the low eight bits of the whole number are kept, so 300
    // gives 300 - 256 = 44 and -1 gives 255. Only a text that is no number fails, and the 255 left
    // from the step before shows that such a failure keeps the old value unless zeroing is asked
    // for.
    quint8 b = 9;
    EXPECT_TRUE(textzubyte(QStringLiteral("300"), b));
    EXPECT_EQ(b, 44);
    EXPECT_TRUE(textzubyte(QStringLiteral("-1"), b));
    EXPECT_EQ(b, 255);
    EXPECT_FALSE(textzubyte(QStringLiteral("x"), b));
    EXPECT_EQ(b, 255);
    EXPECT_FALSE(textzubyte(QStringLiteral("x"), b, true));
    EXPECT_EQ(b, 0);
}

TEST_P(UmrechnungPruefungEinlesen, ValidatorsTellNotANumberFromOutOfRange)
{
    // Each row names the validator to call. Code 0 means accepted, 1 means the text is no number,
    // and 2 means it is a number outside the range of that validator.
    struct Fall {
        int (*pruefe)(const QString&);
        const char* text;
        int code;
    };
    // The integer ranges are the same on both sides of zero: -32768 is refused by pruefeint and
    // -2147483648 by pruefelint, though both would fit their types. pruefereal is bound to the
    // range of a single, so 1e39 gives 2. 1e400 also gives 2 here, while textzureal treats the
    // same text as no number.
    const Fall faelle[] = {
        {pruefeint, "32767", 0},
        {pruefeint, "-32767", 0},
        {pruefeint, "32768", 2},
        {pruefeint, "-32768", 2},
        {pruefeint, "12a", 1},
        {pruefeint, "  17 ", 0},
        {pruefeint, "", 1},
        {pruefeint, "1.5", 1},
        {pruefelint, "2147483646", 0},
        {pruefelint, "-2147483646", 0},
        {pruefelint, "2147483647", 2},
        {pruefelint, "-2147483647", 2},
        {pruefelint, "-2147483648", 2},
        {pruefelint, "abc", 1},
        {pruefelint, " 5 ", 0},
        {pruefereal, "1e39", 2},
        {pruefereal, "-1e39", 2},
        {pruefereal, "1e38", 0},
        {pruefereal, "-1e38", 0},
        {pruefereal, "1,5", 0},
        {pruefereal, " 1,5 ", 0},
        {pruefereal, "1,5,0", 1}, // every "," becomes "." here
        {pruefereal, "abc", 1},
        {pruefereal, "", 1},
        {pruefereal, "1e400", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(f.pruefe(QString::fromLatin1(f.text)), f.code);
    }
}

// ---------------------------------------------------------------------------
// Text helpers and coded texts
// ---------------------------------------------------------------------------

TEST(UmrechnungPruefungTexte, BlanksPositionsAndLowerCase)
{
    // trimleer takes blanks off the ends and leaves tabs, so a tab at the end also shields the
    // blank behind it.
    EXPECT_EQ(trimleer(QStringLiteral("  a b  ")), QStringLiteral("a b"));
    EXPECT_EQ(trimleer(QStringLiteral("\t a \t")), QStringLiteral("\t a \t"));
    EXPECT_EQ(trimleer(QStringLiteral("   ")), QString());
    // The text sought comes first, the text searched second. Positions count from 1 and 0 means
    // not found: in "C:\A\B" the last backslash is the fifth character, and in "abab" the last
    // "ab" starts at 3.
    EXPECT_EQ(letztepos(QStringLiteral("\\"), QStringLiteral("C:\\A\\B")), 5);
    EXPECT_EQ(letztepos(QStringLiteral("ab"), QStringLiteral("abab")), 3);
    EXPECT_EQ(letztepos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    // Capitals from A to Z are lowered, while the "Ä" and "Ö" stay as they are. A full Unicode
    // lower-casing in its place would change the result for texts with umlauts.
    EXPECT_EQ(kleinbuchstaben(u("ÄBC xyZ 1Ö")), u("Äbc xyz 1Ö"));
    // The limit lies between two neighbouring characters: "ÿ" is 255 and still passes, "Ā" is 256
    // and is the first one above.
    EXPECT_FALSE(hatzeichenueber255(u("ÿäß")));
    EXPECT_TRUE(hatzeichenueber255(u("aĀ")));
    EXPECT_EQ(oemzuansi(ansizuoem(u("Größe äöü ÄÖÜ"))), u("Größe äöü ÄÖÜ"));
}

TEST(UmrechnungPruefungTexte, CodedFormOfTextsAboveLatin1RoundTrips)
{
    // The coded form is the number of characters followed by the decimal code of each, with a TAB
    // behind every field, the last one included. For the three letters used here that is 3, then
    // 1051, 1077 and 1089.
    const QString wort = u("Лес");
    const QString kodiert = textzucodes(wort);
    EXPECT_EQ(kodiert, QStringLiteral("3\t1051\t1077\t1089\t"));
    // The second argument is the number of fields to skip in front of the count: 0 when the text
    // starts with the count, 1 when a name stands before it.
    EXPECT_EQ(codeszutext(kodiert, 0), wort);
    // Behind one leading field the count is the second field.
    EXPECT_EQ(codeszutext(QStringLiteral("Name\t") + kodiert, 1), wort);
    // No character above 255: no coded form; a text without TAB stays.
    EXPECT_EQ(textzucodes(u("Größe")), QString());
    EXPECT_EQ(codeszutext(QStringLiteral("abc"), 0), QStringLiteral("abc"));
    // A field that is not a number gives character 0.
    const QString mitfehler = codeszutext(QStringLiteral("2\t65\tx\t"), 0);
    // Both characters must be there before they are indexed below. The unreadable field "x" still
    // takes up its place, so the length stays at the stored count of 2.
    ASSERT_EQ(mitfehler.size(), 2);
    EXPECT_EQ(mitfehler[0], QLatin1Char('A'));
    EXPECT_EQ(mitfehler[1].unicode(), 0);
}

TEST(UmrechnungPruefungTexte, PowerCarriesTheSignOfTheBase)
{
    // The amount of the base is raised and its sign put in front afterwards, so -10 with exponent
    // 2 gives -100 and not 100. A base of 0 gives 0 even with a negative exponent, where an
    // ordinary power function would give infinity.
    EXPECT_NEAR(double(potenzmitvorzeichen(10, 2)), 100.0, 1e-12);
    EXPECT_NEAR(double(potenzmitvorzeichen(-10, 2)), -100.0, 1e-12);
    EXPECT_NEAR(double(potenzmitvorzeichen(10, -2)), 0.01, 1e-15);
    EXPECT_EQ(double(potenzmitvorzeichen(0, 5)), 0.0);
    EXPECT_EQ(double(potenzmitvorzeichen(0, -5)), 0.0);
}

// ---------------------------------------------------------------------------
// Expression evaluator
// ---------------------------------------------------------------------------

class UmrechnungPruefungAusdruck : public LocaleTest
{
  protected:
    // Runs after a failed assertion too, so a responder that was queued but not used cannot answer
    // a dialog of the next test. That matters because the responders queued here may refer to
    // local variables of a test that has ended.
    void TearDown() override
    {
        platform::clearResponders();
        LocaleTest::TearDown();
    }
    /// The value text, with the locale's separator where the table writes ".".
    QString erwartet(const char* text) const
    {
        QString t = QString::fromLatin1(text);
        t.replace(QLatin1Char('.'), sep());
        return t;
    }
    // Holds a rule for each expression that passes through: the return value is true exactly when
    // the result text is not empty. The text starts as "vorher", so an evaluator that failed and
    // left the old text standing would break the check. Warnings are off, so a failure opens no
    // dialog.
    QString rechne(const QString& text, int stellen)
    {
        QString ergebnis = QStringLiteral("vorher");
        const bool ok = berechneausdruck(text, quint8(stellen), false, ergebnis);
        EXPECT_EQ(ok, !ergebnis.isEmpty()) << text.toStdString();
        return ergebnis;
    }
};
LOCALE_SUITE(UmrechnungPruefungAusdruck);

struct AusdruckFall {
    // The text is evaluated with stellen as the number of decimals. The expected result is written
    // with a point and goes through erwartet before it is compared.
    const char* text;
    int stellen;
    const char* ergebnis; // "" for a failure
};

// Operators of the same rank are worked from left to right, powers included: 2^3^2 is 8^2 = 64,
// not 2^9 = 512. A sign belongs to its number and binds tighter than the power, so -2^2 is 4 and
// 2*-3^2 is 2 * 9 = 18.
TEST_P(UmrechnungPruefungAusdruck, OperatorPassesAndTheirOrder)
{
    // Some signs have a second spelling: ":" divides as "/" does, and "**" is the power, so 2**3
    // gives 8. "w" takes a root with its degree in front, so 2+3w8 is 2 + 2 = 4 and the root comes
    // before the sum. The sign in "2e-3" belongs to the exponent and is not a subtraction.
    const AusdruckFall faelle[] = {
        {"2+3*4", 0, "14"},    {"2^3^2", 0, "64"},   {"-2^2", 0, "4"},      {"2*-3^2", 0, "18"},
        {"10-2*-3", 0, "16"},  {"5-3+2", 0, "4"},    {"1-2+5", 0, "4"},     {"8-2-1", 0, "5"},
        {"2-3-4", 0, "-5"},    {"12/4/3", 0, "1"},   {"2-3*4", 0, "-10"},   {"1+2^2*3", 0, "13"},
        {"2^-1", 1, "0.5"},    {"2+3w8", 0, "4"},    {"(-2)^3", 0, "-8"},   {"(-2)^2", 0, "4"},
        {"2^0.5", 3, "1.414"}, {" 2 + 3 ", 0, "5"},  {"6:4", 1, "1.5"},     {"2**3", 0, "8"},
        {"1,5+1.5", 0, "3"},   {"1e3+1", 0, "1001"}, {"2e-3*1000", 0, "2"}, {"2.5E+2/5", 0, "50"},
        {"2e-3", 3, "0.002"},  {"--5", 0, "5"},      {"+-5", 0, "-5"},      {"2*(-3)", 0, "-6"},
        {"-(2+3)", 0, "-5"},   {"3-(-2)", 0, "5"},   {"2^(1+1)", 0, "4"},   {"10/(4)", 1, "2.5"},
    };
    for (const AusdruckFall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(rechne(QString::fromLatin1(f.text), f.stellen), erwartet(f.ergebnis));
    }
}

// A missing operator beside a bracket means a multiplication: 2(3+4) is 14 and (2)3 is 6. Angles
// are in degrees, both into sin, cos and tan and out of atan. "$" and "#" both start a hexadecimal
// number, so #10 is 16 and $a(2) is 10 * 2 = 20. Without brackets kehrwert takes just the next
// number: kehrwert4+1 is 0.25 + 1, not 1/5.
TEST_P(UmrechnungPruefungAusdruck, GroupsFunctionsHexadecimalAndReciprocals)
{
    const AusdruckFall faelle[] = {
        {"2(3+4)", 0, "14"},
        {"(1+2)(3+4)", 0, "21"},
        {"(2)3", 0, "6"},
        {"((1+2)*(3+1))", 0, "12"},
        {"3w8", 0, "2"},
        {"wurzel(16)", 0, "4"},
        {"WURZEL(2)", 4, "1.4142"},
        {"kehrwert(4)", 2, "0.25"},
        {"kehrwert(-4)", 2, "-0.25"},
        {"kehrwert4+1", 2, "1.25"},
        {"sin(30)", 1, "0.5"},
        {"SIN(-30)", 1, "-0.5"},
        {"cos(60)", 1, "0.5"},
        {"cos(0)+sin(90)", 0, "2"},
        {"tan(45)", 3, "1.000"},
        {"atan(1)", 0, "45"},
        {"arctan(1)", 0, "45"},
        {"ln(exp(2))", 0, "2"},
        {"exp(1)", 5, "2.71828"},
        {"pi", 4, "3.1416"},
        {"2*PI", 2, "6.28"},
        {"$ff", 0, "255"},
        {"#10", 0, "16"},
        {"#FF", 0, "255"},
        {"$10+1", 0, "17"},
        {"$a(2)", 0, "20"},
    };
    for (const AusdruckFall& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(rechne(QString::fromLatin1(f.text), f.stellen), erwartet(f.ergebnis));
    }
}

// Each step hands on a value cut to 15 digits: 1/3 becomes 0.333333333333333, and three times that
// is 0.999999999999999, not 1. Asking for more decimals does not bring more digits, so 1/3 with 20
// decimals still shows 15. The long product comes out exact because its digits after the ninth are
// zeros.
TEST_P(UmrechnungPruefungAusdruck, IntermediateValuesCarryFifteenDigits)
{
    const AusdruckFall faelle[] = {
        {"1/3*3", 15, "0.999999999999999"},
        {"2/3", 15, "0.666666666666667"},
        {"1+1/100000", 5, "1.00001"},
        {"1/100000+1", 5, "1.00001"},
        {"1/3", 20, "0.333333333333333"},
        {"0,1+0,2", 17, "0.3"},
        // 15 decimals keep their zeros, more than 15 lose them
        {"1/4", 15, "0.250000000000000"},
        {"1/4", 16, "0.25"},
        {"1/4", 30, "0.25"},
        {"2", 20, "2"},
        {"1/8", 2, "0.13"},
        {"123456789*1000000000", 0, "123456789000000000"},
    };
    for (const AusdruckFall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.text << " decimals " << f.stellen);
        EXPECT_EQ(rechne(QString::fromLatin1(f.text), f.stellen), erwartet(f.ergebnis));
    }
}

TEST_P(UmrechnungPruefungAusdruck, PointAndCommaAreDecimalPointsNeverThousands)
{
    // Both are turned into the decimal point before anything else, so
    // neither can group thousands.
    EXPECT_EQ(rechne(QStringLiteral("1.000*2"), 3), erwartet("2.000"));
    // As a thousands separator the comma would make this 1000 * 2 = 2000. The result has to be the
    // same as for the point in the line before, in both locales.
    EXPECT_EQ(rechne(QStringLiteral("1,000*2"), 3), erwartet("2.000"));
    EXPECT_EQ(rechne(QStringLiteral("1.5*1,5"), 2), erwartet("2.25"));
}

TEST_P(UmrechnungPruefungAusdruck, WhatCannotBeEvaluatedGivesNothing)
{
    // The list mixes texts that cannot be taken apart (open or reversed brackets, a missing
    // operand, "$" without digits or behind a number) with ones that have no finite real result.
    // (-8)^(1/3) belongs to the second kind, since the exponent arrives as a fraction. 10^400 and
    // 1e308*10 leave the range of a double.
    const char* schlecht[] = {
        "",
        "   ",
        "(2",
        "2)",
        ")(",
        ")2(",
        "((2)",
        "1/0",
        "0/0",
        "5/(2-2)",
        "kehrwert(0)",
        "wurzel(-1)",
        "2w-4",
        "ln(0)",
        "ln(-1)",
        "(-8)^(1/3)",
        "10^400",
        "1e308*10",
        "abc",
        "2$10",
        "$",
        "$g",
        "$ff.5",
        "$fffffffffffffffff",
        "(kehrwert4+1)",
        "1+",
        "*2",
    };
    for (const char* t : schlecht) {
        SCOPED_TRACE(t);
        // An empty result is asked for here, and rechne checks at the same time that the call
        // returned false.
        EXPECT_EQ(rechne(QString::fromLatin1(t), 2), QString());
    }
}

TEST_P(UmrechnungPruefungAusdruck, FailureWarnsWithTheUnifiedText)
{
    QString titel, text;
    QStringList knoepfe;
    // The responder must be queued before the evaluation, because the message box is answered from
    // inside that call. It copies what the box shows into the locals, so the comparisons can be
    // made after the call has returned. The count of pending responders then proves that the box
    // did appear.
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::MessageBox);
        titel = r.title;
        text = r.text;
        knoepfe = r.buttons;
        return 1;
    });
    QString ergebnis = QStringLiteral("alt");
    EXPECT_FALSE(berechneausdruck(QStringLiteral("1,5/0"), 2, true, ergebnis));
    EXPECT_TRUE(ergebnis.isEmpty());
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(titel, QStringLiteral("Warnung"));
    // The message, a line break, and the expression as the separators left it.
    const QString kopf = QStringLiteral("Ausdruck konnte nicht augewertet werden:");
    ASSERT_TRUE(text.startsWith(kopf)) << text.toStdString();
    // The line break must be a single character, CR or LF: one character is skipped before the
    // expression is compared, so a CR LF pair would leave the LF in front and fail.
    const QString rest = text.mid(kopf.size());
    ASSERT_FALSE(rest.isEmpty());
    EXPECT_TRUE(rest[0] == QLatin1Char('\r') || rest[0] == QLatin1Char('\n')) << text.toStdString();
    // The expression was typed as "1,5/0" but is shown after the separators were replaced, so
    // under a locale with a point the box reads "1.5/0".
    EXPECT_EQ(rest.mid(1), QStringLiteral("1") + sep() + QStringLiteral("5/0"));

    // Without the warning nothing is shown.
    EXPECT_FALSE(berechneausdruck(QStringLiteral("1/0"), 2, false, ergebnis));
    EXPECT_TRUE(ergebnis.isEmpty());
    // A good expression shows nothing either, even with the warning on.
    EXPECT_TRUE(berechneausdruck(QStringLiteral("1+1"), 0, true, ergebnis));
    EXPECT_EQ(ergebnis, QStringLiteral("2"));
}

TEST_P(UmrechnungPruefungAusdruck, TableCellsReadNumbersOrExpressions)
{
    // One variable runs through all steps. After a failure it keeps its value when the last
    // argument is false and becomes 0 when it is true, which the two failing calls at the end
    // show.
    double v = 5;
    EXPECT_TRUE(ausdruckzudouble(QStringLiteral("3,5"), v, false));
    EXPECT_DOUBLE_EQ(v, 3.5);
    EXPECT_TRUE(ausdruckzudouble(QStringLiteral("2*3,5"), v, false));
    EXPECT_DOUBLE_EQ(v, 7.0);
    EXPECT_TRUE(ausdruckzudouble(QStringLiteral("1/3"), v, false));
    // The cell gets the value of the 15-digit text and not the full quotient. The two differ by
    // about six units in the last place, and EXPECT_DOUBLE_EQ allows four, so the check does tell
    // them apart.
    EXPECT_DOUBLE_EQ(v, 0.333333333333333);
    EXPECT_TRUE(ausdruckzudouble(QStringLiteral("wurzel(2)"), v, false));
    EXPECT_NEAR(v, std::sqrt(2.0), 1e-14);
    v = 5;
    EXPECT_FALSE(ausdruckzudouble(QStringLiteral("abc"), v, false));
    EXPECT_EQ(v, 5.0);
    EXPECT_FALSE(ausdruckzudouble(QStringLiteral("1/0"), v, true));
    EXPECT_EQ(v, 0.0);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// ---------------------------------------------------------------------------
// Number lists
// ---------------------------------------------------------------------------

class UmrechnungPruefungListen : public LocaleTest
{
};
LOCALE_SUITE(UmrechnungPruefungListen);

TEST_P(UmrechnungPruefungListen, IntegerListByOneBasedPosition)
{
    // MyAdd returns the index counted from 0, MyGet takes a position counted from 1, so the entry
    // added at index 0 is read with MyGet(1). A position outside the list reads as 0, which a
    // caller cannot tell from a stored 0. The entries are kept as decimal texts.
    TIntegerList l;
    EXPECT_EQ(l.MyAdd(-5), 0);
    EXPECT_EQ(l.MyAdd(std::numeric_limits<qint32>::max()), 1);
    EXPECT_EQ(l.MyAdd(std::numeric_limits<qint32>::min()), 2);
    EXPECT_EQ(l.at(0), QStringLiteral("-5"));
    EXPECT_EQ(l.MyGet(1), -5);
    EXPECT_EQ(l.MyGet(2), std::numeric_limits<qint32>::max());
    EXPECT_EQ(l.MyGet(3), std::numeric_limits<qint32>::min());
    EXPECT_EQ(l.MyGet(0), 0);
    EXPECT_EQ(l.MyGet(-1), 0);
    EXPECT_EQ(l.MyGet(4), 0);
    // The owners change the list as a string list.
    l.insert(0, QStringLiteral("abc"));
    // An entry that is no number reads as 0 but still takes up its position, so the -5 has moved
    // from 1 to 2. Code that remembers positions must reckon with this after an insertion.
    EXPECT_EQ(l.MyGet(1), 0);
    EXPECT_EQ(l.MyGet(2), -5);
    l.removeAt(0);
    EXPECT_EQ(l.MyAdd(9), 3);
    EXPECT_EQ(l.MyGet(4), 9);
}

TEST_P(UmrechnungPruefungListen, DoubleListKeepsFifteenDigitsAndDifferences)
{
    // The values are stored as texts in the full exponent form, the one realzutext writes for w =
    // 0 and d = 0. This fixes both the precision of 15 digits and the point that lets a list be
    // read under another locale.
    TDoubleList l;
    EXPECT_EQ(l.MyAdd(1.5), 0);
    EXPECT_EQ(l.at(0), QStringLiteral(" 1.50000000000000E+0000")); // a point in every locale
    l.MyAdd(1.0 / 3.0);
    l.MyAdd(-2.5e-300);
    EXPECT_EQ(l.MyGet(1), 1.5);
    EXPECT_DOUBLE_EQ(l.MyGet(2), 0.333333333333333);
    EXPECT_NE(l.MyGet(2), 1.0 / 3.0); // 15 digits, not the full double
    EXPECT_DOUBLE_EQ(l.MyGet(3), -2.5e-300);
    EXPECT_EQ(l.MyGet(0), 0.0);
    EXPECT_EQ(l.MyGet(4), 0.0);

    // nr2 = 0 means the next position, which must exist.
    EXPECT_EQ(l.MyGetDiff(3, 0), 0.0);
    l.MyAdd(10.0);
    // With the fourth entry added, nr2 = 0 now finds a next position and the result is 10 -
    // (-2.5e-300). Before that the same call had no partner for entry 3 and gave 0.
    EXPECT_DOUBLE_EQ(l.MyGetDiff(3, 0), 10.0 + 2.5e-300);
    // The difference is the value at the second position minus the one at the first: 10 - 1.5 =
    // 8.5, and -8.5 with the positions exchanged. When one of the two lies outside the list the
    // answer is 0.
    EXPECT_DOUBLE_EQ(l.MyGetDiff(1, 4), 8.5);
    EXPECT_DOUBLE_EQ(l.MyGetDiff(4, 1), -8.5);
    EXPECT_EQ(l.MyGetDiff(0, 1), 0.0);
    EXPECT_EQ(l.MyGetDiff(1, 5), 0.0);
    EXPECT_EQ(l.MyGetDiff(-1, 0), 0.0);

    // A value that is no number (or an entry that is not) reads as 0.
    l.MyAdd(std::nan(""));
    EXPECT_EQ(l.MyGet(5), 0.0);
    // The unreadable entry is not counted as 0 in a difference, which would give 0 - 10 = -10. As
    // soon as one side is no number the whole difference is 0; the last check below shows the same
    // for the first side.
    EXPECT_EQ(l.MyGetDiff(4, 5), 0.0);
    l[0] = QStringLiteral("x");
    EXPECT_EQ(l.MyGet(1), 0.0);
    EXPECT_EQ(l.MyGetDiff(1, 2), 0.0);
}

TEST_P(UmrechnungPruefungListen, DoubleWithMoreDigitsComesBackWithFifteen)
{
    // The exponent form keeps one digit before the point and 14 behind it. 1.23456789012345678 is
    // therefore rounded at its fourteenth decimal, and the 5 there becomes a 6.
    TDoubleList l;
    l.MyAdd(1.23456789012345678);
    l.MyAdd(-98765.4321098765432);
    EXPECT_DOUBLE_EQ(l.MyGet(1), 1.23456789012346);
    EXPECT_DOUBLE_EQ(l.MyGet(2), -98765.4321098766); // the double is -98765.43210987655...
}

// ---------------------------------------------------------------------------
// Recent-file list, length units, system language
// ---------------------------------------------------------------------------

const QString kListenprogramm = QStringLiteral("Umrechnungsprogramm");

class UmrechnungPruefungDateiliste : public DateilisteTest
{
  protected:
    // Just builds a name in the test folder and creates nothing. Use it where the file has to be
    // absent.
    QString fehlt(const QString& name) const { return ordner + name; }
    // Copies the first n places of the global dateiliste, empty ones included. By default it takes
    // all kDateilisteMax places, also those behind dateilistenlaenge, so stray entries there would
    // show up. n must not exceed kDateilisteMax, as the index is not checked.
    QStringList liste(int n = kDateilisteMax) const
    {
        QStringList l;
        for (int i = 0; i < n; ++i)
            l << dateiliste[size_t(i)];
        return l;
    }
};

TEST_F(UmrechnungPruefungDateiliste, AddingPutsNewestFirstWithoutDuplicates)
{
    const QString a = datei(QStringLiteral("a.bop")), b = datei(QStringLiteral("b.bop")),
                  c = datei(QStringLiteral("c.bop")), d = datei(QStringLiteral("d.bop")),
                  e = datei(QStringLiteral("e.bop"));
    dateilistehinzu(a);
    dateilistehinzu(b);
    dateilistehinzu(c);
    EXPECT_EQ(liste(4), (QStringList{c, b, a, QString()}));
    // Again the same name: moved to the top, not doubled.
    dateilistehinzu(a);
    EXPECT_EQ(liste(4), (QStringList{a, c, b, QString()}));
    dateilistehinzu(a);
    EXPECT_EQ(liste(4), (QStringList{a, c, b, QString()}));
    // The list holds four entries at start-up: the oldest drops out.
    dateilistehinzu(d);
    dateilistehinzu(e);
    EXPECT_EQ(liste(4), (QStringList{e, d, a, c}));
    // A name from the middle moves up; the ones below it keep their places.
    dateilistehinzu(d);
    EXPECT_EQ(liste(4), (QStringList{d, e, a, c}));
    // A file that does not exist is not added.
    dateilistehinzu(fehlt(QStringLiteral("gibtsnicht.bop")));
    EXPECT_EQ(liste(4), (QStringList{d, e, a, c}));
}

TEST_F(UmrechnungPruefungDateiliste, EmptyPlacesMoveDownWithTheOthers)
{
    const QString a = datei(QStringLiteral("a.bop")), c = datei(QStringLiteral("c.bop")),
                  d = datei(QStringLiteral("d.bop"));
    // The places are set directly to get a hole at the second one. Adding d shifts the hole along
    // with its neighbours and the empty fourth place drops out. Adding c then takes c from the
    // fourth place, and the hole ends up there: c, d, a, empty.
    dateiliste[0] = a;
    dateiliste[2] = c;
    dateilistehinzu(d);
    EXPECT_EQ(liste(4), (QStringList{d, a, QString(), c}));
    dateilistehinzu(c);
    EXPECT_EQ(liste(4), (QStringList{c, d, a, QString()}));
}

TEST_F(UmrechnungPruefungDateiliste, NameInTheListMovesUpEvenWhenItsFileIsGone)
{
    const QString a = datei(QStringLiteral("a.bop"));
    const QString weg = fehlt(QStringLiteral("weg.bop"));
    // The list is filled by hand because dateilistehinzu would refuse a name without a file. The
    // test shows that this refusal applies to new names: one that is already in the list is moved
    // up without its file being there.
    dateiliste[0] = a;
    dateiliste[1] = weg;
    dateilistehinzu(weg);
    EXPECT_EQ(liste(4), (QStringList{weg, a, QString(), QString()}));
}

TEST_F(UmrechnungPruefungDateiliste, NamesDifferingOnlyInCaseAreTwoFiles)
{
    // Here two names that differ only in case are two files: the one added
    // goes on top and the other keeps its entry.
    const QString a = datei(QStringLiteral("a.bop"));
    const QString gross = datei(QStringLiteral("Bohrung.bop"));
    const QString klein = datei(QStringLiteral("BOHRUNG.BOP"));
    dateiliste[0] = a;
    dateiliste[1] = gross;
    dateilistehinzu(klein);
    EXPECT_EQ(liste(4), (QStringList{klein, a, gross, QString()}));
}

TEST_F(UmrechnungPruefungDateiliste, NineEntriesAfterStartUpAndTheTenthDropsOut)
{
    setzedateilisteneun();
    EXPECT_EQ(dateilistenlaenge, 9);
    QStringList namen;
    // Each name is put in front, so namen[0] is f10 and namen[9] is f1. The loop below runs
    // backwards and adds f1 first and f10 last, which makes the expected list the first nine names
    // from f10 down to f2.
    for (int i = 1; i <= 10; ++i)
        namen.prepend(datei(QStringLiteral("f%1.bop").arg(i)));
    for (int i = 9; i >= 0; --i)
        dateilistehinzu(namen[i]);
    EXPECT_EQ(liste(), namen.mid(0, 9));
}

TEST_F(UmrechnungPruefungDateiliste, StoredListSurvivesAwkwardFileNames)
{
    // Characters that a store file might treat specially.
    const QString a = datei(u("Bohrung #1; ä=ö, [x].bop"));
    const QString b = datei(QStringLiteral("\"zitat\" \\ 100%.bop"));
    const QString c = datei(u("Лес.bop"));
    setzedateilisteneun();
    dateilistehinzu(c);
    dateilistehinzu(b);
    dateilistehinzu(a);
    const QStringList vorher = liste();
    speicheredateiliste(kListenprogramm);
    {
        // The block closes this store object before the list is loaded again. The mark is the
        // program name with five "#" for nine places. Datei9 must be present and empty: an
        // optional without a value would not equal QString().
        platform::UserStore store(QStringLiteral("VRD-Software"), kListenprogramm);
        EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kListenprogramm + QStringLiteral("#####"));
        EXPECT_EQ(store.readString(QStringLiteral("Datei1")), a);
        EXPECT_EQ(store.readString(QStringLiteral("Datei9")), QString());
    }
    dateilisteleeren();
    // Length and entries are set back so that the nine and the names checked below can only come
    // from the store.
    dateilistenlaenge = 4;
    ladedateiliste(kListenprogramm);
    EXPECT_EQ(dateilistenlaenge, 9);
    EXPECT_EQ(liste(), vorher);
}

TEST_F(UmrechnungPruefungDateiliste, FourEntryListIsReadAndWrittenBackAsNine)
{
    const QString a = datei(QStringLiteral("a.bop")), b = datei(QStringLiteral("b.bop"));
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kListenprogramm);
        // Four "#" announce four places. Datei5 is stored all the same, and the nine places
        // compared after loading show that it is passed over.
        store.writeString(QStringLiteral("Kennung"), kListenprogramm + QStringLiteral("####"));
        store.writeString(QStringLiteral("Datei1"), a);
        store.writeString(QStringLiteral("Datei2"), b);
        store.writeString(QStringLiteral("Datei5"), a); // not part of a four-entry list
    }
    ladedateiliste(kListenprogramm);
    EXPECT_EQ(dateilistenlaenge, 4);
    EXPECT_EQ(liste(), (QStringList{a, b, {}, {}, {}, {}, {}, {}, {}}));
    setzedateilisteneun();
    speicheredateiliste(kListenprogramm);
    platform::UserStore store(QStringLiteral("VRD-Software"), kListenprogramm);
    EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kListenprogramm + QStringLiteral("#####"));
    EXPECT_EQ(store.readString(QStringLiteral("Datei1")), a);
    // The old Datei5 held a file name. It has to be overwritten with an empty text when nine
    // places are saved, otherwise the stray name would turn up in the list at the next start.
    EXPECT_EQ(store.readString(QStringLiteral("Datei5")), QString());
    EXPECT_EQ(store.readString(QStringLiteral("Datei9")), QString());
}

TEST_F(UmrechnungPruefungDateiliste, ShortListIsStoredWithFourMarks)
{
    const QString a = datei(QStringLiteral("a.bop"));
    dateilistehinzu(a);
    speicheredateiliste(kListenprogramm);
    platform::UserStore store(QStringLiteral("VRD-Software"), kListenprogramm);
    EXPECT_EQ(store.readString(QStringLiteral("Kennung")), kListenprogramm + QStringLiteral("####"));
    EXPECT_EQ(store.readString(QStringLiteral("Datei1")), a);
    EXPECT_EQ(store.readString(QStringLiteral("Datei4")), QString());
    // Compare this with the unused Datei4, which is stored as an empty text: behind the length of
    // the list no value is written at all, not even an empty one.
    EXPECT_FALSE(store.readString(QStringLiteral("Datei5")).has_value());
}

TEST_F(UmrechnungPruefungDateiliste, ForeignMarkReadsNothing)
{
    const QString a = datei(QStringLiteral("a.bop"));
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kListenprogramm);
        // The five "#" alone are not enough, the program name in front must match too. Otherwise
        // neither the length nor the entries are taken over, even though Datei1 names a file.
        store.writeString(QStringLiteral("Kennung"), QStringLiteral("Anderes#####"));
        store.writeString(QStringLiteral("Datei1"), a);
    }
    ladedateiliste(kListenprogramm);
    EXPECT_EQ(dateilistenlaenge, 4);
    EXPECT_EQ(liste(), QStringList(9, QString()));
}

TEST_F(UmrechnungPruefungDateiliste, LoadingEmptiesGoneFilesAndPullsUpOnlyTheNext)
{
    // X and Y are gone, Z exists: X is emptied and Y moves into its place
    // without being looked at again; Y's old place stays empty.
    const QString x = fehlt(QStringLiteral("x.bop")), y = fehlt(QStringLiteral("y.bop"));
    const QString z = datei(QStringLiteral("z.bop"));
    {
        platform::UserStore store(QStringLiteral("VRD-Software"), kListenprogramm);
        store.writeString(QStringLiteral("Kennung"), kListenprogramm + QStringLiteral("#####"));
        store.writeString(QStringLiteral("Datei1"), x);
        store.writeString(QStringLiteral("Datei2"), y);
        store.writeString(QStringLiteral("Datei3"), z);
    }
    ladedateiliste(kListenprogramm);
    EXPECT_EQ(liste(3), (QStringList{y, QString(), z}));
}

TEST_F(UmrechnungPruefungDateiliste, LengthUnitsAndUnknownNumbers)
{
    struct Fall {
        int einheit;
        const char* kurz;
        double faktor;
    };
    // A number without a unit of its own, such as 7 or -1, falls back to metres with factor 1. The
    // two yards share their short name and differ in the factor, so the short name cannot be used
    // to find the unit again.
    const Fall faelle[] = {{0, "m", 1.0},     {1, "yd", 0.9144}, {2, "yd", 0.91339},
                           {3, "ft", 0.3048}, {7, "m", 1.0},     {-1, "m", 1.0}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.einheit);
        laengeneinheit = f.einheit;
        EXPECT_EQ(holeeinheitkurz(), QString::fromLatin1(f.kurz));
        EXPECT_EQ(holeeinheitfaktor(), f.faktor);
    }
    // The names stand in the order of the unit numbers 0 to 3, and each has a "|" behind it, the
    // last one too. Splitting at "|" therefore yields an empty part at the end.
    EXPECT_EQ(holeeinheitenliste(), QStringLiteral("Meter|Yard (USA)|Yard (UK)|Feet|"));
}

TEST_F(UmrechnungPruefungDateiliste, SystemLanguageTests)
{
    struct Fall {
        int id;
        bool deutsch;
        bool fremd; // not West-European
    };
    // 6151 has the same low ten bits (7) as the five numbers counted as German, yet it is expected
    // not to be German. A check of those low bits alone would therefore be wrong here.
    const Fall faelle[] = {
        {1031, true, false},  {2055, true, false},  {3079, true, false},  {4103, true, false},
        {5127, true, false},  {6151, false, false}, {1033, false, false}, {1030, false, false},
        {1034, false, false}, {1036, false, false}, {1039, false, false}, {1040, false, false},
        {1043, false, false}, {1044, false, false}, {1053, false, false}, {1078, false, false},
        {1049, false, true},  {1041, false, true},  {1045, false, true},  {2052, false, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.id);
        platform::setSystemLanguageIdForTests(f.id);
        EXPECT_EQ(systemsprachedeutsch(), f.deutsch);
        EXPECT_EQ(keinwesteuropsprache(), f.fremd);
    }
    EXPECT_LE(holesystemsprache().size(), 100);
    const QString version = holewindowsversion();
    EXPECT_FALSE(version.isEmpty());
    EXPECT_EQ(version, trimleer(version));
}

// ---------------------------------------------------------------------------
// Translator
// ---------------------------------------------------------------------------

class UmrechnungPruefungUebersetzer : public UebersetzerTest
{
  protected:
    UmrechnungPruefungUebersetzer() : UebersetzerTest(QStringLiteral("Uebersetzungspruefung")) {}
    // Goes through the free function, which works on the global translate. A test must have set
    // that first, by lade or by building a ttranslate itself.
    QString dia(const char* text) { return uebersetzedialogtext(u(text)); }
};

TEST_F(UmrechnungPruefungUebersetzer, TableLinesEdgeCases)
{
    // A "D:" line uses up the line after it, whatever that is. "Erster" takes "D:Zweiter" as its
    // partner, both are lost, and "F:Second" is left over; the empty line behind "Luecke" has the
    // same effect. A bare "D:" is too short to count and uses up nothing, so "Nach" and "After"
    // still form a pair. A text ends at its first end marker, which also lets blanks at the end be
    // kept.
    ttranslate& t = lade("// D:Kommentar\r\n"
                         "D:Datei\r\n"
                         "F:File\r\n"
                         "D:Abbruch   :Ende String#\r\n"
                         "F:Cancel    :Ende String#\r\n"
                         "D:Erster\r\n"
                         "D:Zweiter\r\n"
                         "F:Second\r\n"
                         "D:Leer\r\n"
                         "F:\r\n"
                         "D:Ohne\r\n"
                         "X:Without\r\n"
                         "D:Luecke\r\n"
                         "\r\n"
                         "F:Gap\r\n"
                         "D:\r\n"
                         "D:Nach\r\n"
                         "F:After\r\n"
                         "D:A|B#C\r\n"
                         "F:a|b#c\r\n"
                         "D: Blank \r\n"
                         "F: blank \r\n"
                         "xx\r\n"
                         "D:Kurz:Ende String#Rest:Ende String#\r\n"
                         "F:Short:Ende String#junk\r\n"
                         "D:&Datei\r\n"
                         "F:&File\r\n"
                         "D:Datei ungeeignet !|\r\n"
                         "F:Unsuitable file !|\r\n"
                         "D:Ein\r\n"
                         "F:x\r\n"
                         "D:Zwei\n"
                         "F:Two");
    struct Fall {
        const char* de;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"Datei", "File"},
        {"datei", "datei"}, // case counts
        {"Kommentar", "Kommentar"},
        {"Abbruch   ", "Cancel    "},
        {"Abbruch", "Abbruch"},
        {"Erster", "Erster"},
        {"Zweiter", "Zweiter"},
        {"Leer", "Leer"},
        {"Ohne", "Ohne"},
        {"Luecke", "Luecke"},
        {"Nach", "After"},
        {"A|B#C", "a|b#c"},
        {" Blank ", " blank "},
        {"Blank", "Blank"},
        {"Kurz", "Short"},
        {"&Datei", "&File"},
        {"Datei ungeeignet !|", "Unsuitable file !|"},
        {"Ein", "x"},
        {"Zwei", "Two"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.de);
        EXPECT_EQ(dia(f.de), u(f.ergebnis));
    }
    // The ten are Datei, Abbruch with its blanks, Nach, A|B#C, Blank with its blanks, Kurz,
    // &Datei, Datei ungeeignet !|, Ein and Zwei. The last one ends in a bare LF and its partner
    // has no line end, and both are still read.
    EXPECT_EQ(t.deutsch.size(), 10);
    ASSERT_EQ(t.english.size(), t.deutsch.size());
    // Longest German text first; every pair stays together.
    for (qsizetype i = 1; i < t.deutsch.size(); ++i)
        EXPECT_GE(t.deutsch[i - 1].size(), t.deutsch[i].size()) << i;
    // indexOf compares whole entries, so neither "&Datei" nor "Datei ungeeignet !|" is found here.
    // The same index in english then shows that sorting moved both lists alike.
    const qsizetype datei = t.deutsch.indexOf(QStringLiteral("Datei"));
    ASSERT_GE(datei, 0);
    EXPECT_EQ(t.english[datei], QStringLiteral("File"));
}

TEST_F(UmrechnungPruefungUebersetzer, EqualPairsOnceOtherTranslationsTwice)
{
    ttranslate& t =
        lade("D:Datei\r\nF:File\r\nD:Datei\r\nF:File\r\nD:Hilfe\r\nF:Help\r\nD:Hilfe\r\nF:Aid\r\n");
    // A pair counts as a double when both its texts are the same. "Hilfe" with another translation
    // is a pair of its own and stays, and the check below leaves open which of the two
    // translations a lookup returns.
    EXPECT_EQ(t.deutsch.count(QStringLiteral("Datei")), 1);
    EXPECT_EQ(t.deutsch.count(QStringLiteral("Hilfe")), 2);
    const QString hilfe = dia("Hilfe");
    EXPECT_TRUE(hilfe == QStringLiteral("Help") || hilfe == QStringLiteral("Aid")) << hilfe.toStdString();
}

TEST_F(UmrechnungPruefungUebersetzer, PartsAreReplacedLongestFirstOnce)
{
    // The entries are tried from the longest German text to the shortest, so "Datei öffnen" is
    // replaced before "Datei" can break it up. Each entry replaces one occurrence. That is why
    // "Kopf Datei, Datei" first becomes "Datei head, Datei" and then "File head, Datei": the later
    // entry hits the translation just put in, and the second "Datei" stays.
    lade(u("D:Fehler\r\nF:Error\r\n"
           "D:Lesen\r\nF:reading\r\n"
           "D:Datei öffnen\r\nF:Open file\r\n"
           "D:Datei\r\nF:File\r\n"
           "D:Kopf Datei\r\nF:Datei head\r\n"
           "D:am\r\nF:at\r\n")
             .toUtf8());
    struct Fall {
        const char* text;
        // The shortest German entry that may replace a part of a text. With 6 the five letters of
        // "Datei" are left alone, and with 0 nothing but a match of the whole text is translated.
        int mindest;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {"Fehler beim Lesen", 5, "Error beim reading"},
        {"Fehler beim Lesen", 0, "Fehler beim Lesen"}, // whole texts only
        {"Fehler", 5, "Error"},                        // a whole match comes first
        {"Datei öffnen und Datei", 5, "Open file und File"},
        {"Datei öffnen und Datei", 6, "Open file und Datei"}, // "Datei" is too short
        {"Datei Datei", 5, "File Datei"},                     // each entry once
        {"Lesen am Abend", 2, "reading at Abend"},
        {"Lesen am Abend", 3, "reading am Abend"},
        // A later entry may land in a translation put in before it.
        {"Kopf Datei, Datei", 5, "File head, Datei"},
        {"nichts davon", 1, "nichts davon"},
        {"", 5, ""},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.text << " / " << f.mindest);
        // The method and the free function are called with different kinds of text, dialog and
        // drawn. Both switches are on after loading, so the two must agree.
        EXPECT_EQ(translate->uebersetzen(u(f.text), f.mindest, kDialogtext), u(f.ergebnis));
        EXPECT_EQ(uebersetzetext(u(f.text), f.mindest, kGraphiktext), u(f.ergebnis));
    }
}

TEST_F(UmrechnungPruefungUebersetzer, SwitchesDecideForDialogAndDrawnTextsApart)
{
    ttranslate& t = lade("D:Datei\r\nF:File\r\n");
    // These are the values a fresh start with an English table gives. The two switches count
    // differently: "on" is 1 for dialogs but 2 for drawn texts.
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(t.schalter_graphik_uebersetzen, 2);
    EXPECT_EQ(t.welchespracheistaktiv(), 2);

    t.schalter_dialog_uebersetzen = 0;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("File"));
    // The active language follows the dialog switch: it is 1 (German) although drawn texts are
    // still translated at this point.
    EXPECT_EQ(t.welchespracheistaktiv(), 1);
    // The tooltip variant translates anyway and puts the switch back.
    EXPECT_EQ(uebersetzeenglisch(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 0);

    t.schalter_dialog_uebersetzen = 1;
    t.schalter_graphik_uebersetzen = 0;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_FALSE(t.schalter_graphik_uebersetzengesetzt());
}

TEST_F(UmrechnungPruefungUebersetzer, RussianTableChoosesByLanguageAlone)
{
    // The Russian table is written before the translator is loaded, as availability is asked right
    // after loading. It ends up as a second entry in uebersetzungsdateien beside the English one.
    schreibe(QStringLiteral("Units_ru.vrd"), u("D:Datei\r\nF:Файл\r\n").toUtf8());
    ttranslate& t = lade("D:Datei\r\nF:File\r\n");
    EXPECT_TRUE(t.russianavailable());
    EXPECT_FALSE(t.spanishavailable());
    ASSERT_EQ(uebersetzungsdateien.size(), 2u);

    // Never chosen: English, whatever the dialog switch says.
    t.schalter_dialog_uebersetzen = 0;
    t.schalter_graphik_uebersetzen = 0;
    // The number does not tell which language is shown here: it is 1 with the dialog switch off,
    // while both kinds of text come out in English.
    EXPECT_EQ(t.welchespracheistaktiv(), 1);
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(uebersetzegraphiktext(QStringLiteral("Datei")), QStringLiteral("File"));

    // With a Russian table this number decides for dialogs and drawn texts, and the two switches
    // stay at 0. It is 1 for German, 3 for Spanish and 4 for Russian; a language without a table
    // falls back to English.
    t.allesuebersetzen_de_uk_es_ru = 4;
    EXPECT_EQ(t.welchespracheistaktiv(), 4);
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), u("Файл"));
    t.allesuebersetzen_de_uk_es_ru = 3; // no Spanish table: English
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
    t.allesuebersetzen_de_uk_es_ru = 1;
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    // The tooltip variants: Russian and English while German is chosen; the
    // language is put back.
    EXPECT_EQ(uebersetzerussisch(QStringLiteral("Datei")), u("Файл"));
    EXPECT_EQ(uebersetzeenglisch(QStringLiteral("Datei")), QStringLiteral("File"));
    EXPECT_EQ(t.allesuebersetzen_de_uk_es_ru, 1);
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 0);
}

TEST_F(UmrechnungPruefungUebersetzer, NoTableOrBothShiftKeysLeaveEverythingGerman)
{
    translate = new ttranslate(QStringLiteral("Units"));
    EXPECT_FALSE(translate->vorhanden());
    EXPECT_FALSE(translate->mytranslate);
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    EXPECT_EQ(translate->uebersetzen(QStringLiteral("Datei oeffnen"), 5, kDialogtext),
              QStringLiteral("Datei oeffnen"));
    // A table that cannot be found makes lesen return false and leaves no name in wenk, so wenk
    // lists just the files that were read.
    EXPECT_FALSE(translate->lesen(QStringLiteral("Gibtsnicht"), 0));
    EXPECT_TRUE(translate->wenk.isEmpty());
    // The test replaces the global object itself. It has to be deleted before the next one is
    // built, and the pointer is cleared so that it does not refer to the deleted object in
    // between.
    delete translate;
    translate = nullptr;

    schreibe(QStringLiteral("Units.vrd"), "D:Datei\r\nF:File\r\n");
    // The keys must be held before the constructor runs, because it is the constructor that would
    // read the table. The table exists this time, so an empty translator can only come from the
    // keys.
    platform::keyState().set(platform::VK_LSHIFT, true);
    platform::keyState().set(platform::VK_RSHIFT, true);
    translate = new ttranslate(QStringLiteral("Units"));
    EXPECT_FALSE(translate->vorhanden());
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("Datei"));
    // One Shift key alone does not stop the read.
    platform::keyState().set(platform::VK_RSHIFT, false);
    EXPECT_TRUE(translate->lesen(QStringLiteral("Units"), 0));
    EXPECT_EQ(uebersetzedialogtext(QStringLiteral("Datei")), QStringLiteral("File"));
}

TEST_F(UmrechnungPruefungUebersetzer, TablesAccumulateAndReloadReadsTheFilesAgain)
{
    schreibe(QStringLiteral("Quor.vrd"), "D:Datei\r\nF:File\r\n");
    ttranslate& t = lade("D:Hilfe\r\nF:Help\r\n");
    EXPECT_TRUE(t.lesen(QStringLiteral("Quor"), 0));
    EXPECT_EQ(dia("Datei"), QStringLiteral("File"));
    EXPECT_EQ(dia("Hilfe"), QStringLiteral("Help"));
    // wenk holds the tables in the order they were read. The number given to lesen with an empty
    // name refers to this order, which is why 3 finds nothing while there are two.
    ASSERT_EQ(t.wenk.size(), 2);
    EXPECT_TRUE(t.wenk[0].endsWith(QStringLiteral("Units.vrd")));
    EXPECT_TRUE(t.wenk[1].endsWith(QStringLiteral("Quor.vrd")));
    EXPECT_FALSE(t.lesen(QString(), 3)); // no third file to read again

    // A translator edits a table and reloads.
    schreibe(QStringLiteral("Quor.vrd"), "D:Datei\r\nF:Document\r\nD:Ende\r\nF:End\r\n");
    // The return value is the number of pairs after reading: Hilfe from the first table, Datei and
    // Ende from the second. The old pair Datei/File must be gone, as it differs from
    // Datei/Document and would otherwise remain as a fourth. The lists of files are not lengthened
    // by reading them again.
    EXPECT_EQ(t.neueinlesen(), 3);
    EXPECT_EQ(t.deutsch.size(), 3);
    EXPECT_EQ(dia("Datei"), QStringLiteral("Document"));
    EXPECT_EQ(dia("Ende"), QStringLiteral("End"));
    EXPECT_EQ(dia("Hilfe"), QStringLiteral("Help"));
    EXPECT_EQ(uebersetzungsdateien.size(), 2u);
    EXPECT_EQ(t.wenk.size(), 2);
}

TEST_F(UmrechnungPruefungUebersetzer, FileThatIsNotUtf8IsReadAsAnsi)
{
    // In Windows-1252 the "ö" is the single byte F6, which cannot occur in UTF-8. This is what
    // makes the reader fall back to ANSI for the file, and bunicode is false as a result.
    ttranslate& t = lade(platform::toCp1252(u("D:Größe\r\nF:Size\r\nD:Maß\r\nF:Mäße\r\n")));
    ASSERT_EQ(uebersetzungsdateien.size(), 1u);
    EXPECT_FALSE(uebersetzungsdateien[0].bunicode);
    EXPECT_EQ(dia("Größe"), QStringLiteral("Size"));
    EXPECT_EQ(dia("Maß"), u("Mäße"));
    EXPECT_EQ(t.deutsch.size(), 2);
}

TEST_F(UmrechnungPruefungUebersetzer, ByteOrderMarkDoesNotCostTheFirstPair)
{
    // Editors on Windows often put a byte order mark in front of UTF-8.
    lade(QByteArray("\xEF\xBB\xBF") + u("D:Größe\r\nF:Size\r\nD:Datei\r\nF:File\r\n").toUtf8());
    ASSERT_EQ(uebersetzungsdateien.size(), 1u);
    EXPECT_TRUE(uebersetzungsdateien[0].bunicode);
    // The mark would stand as a character in front of the first "D:", so the line would no longer
    // start with "D:" and its pair would be skipped. The second pair alone would not show this.
    EXPECT_EQ(dia("Größe"), QStringLiteral("Size"));
    EXPECT_EQ(dia("Datei"), QStringLiteral("File"));
}

TEST_F(UmrechnungPruefungUebersetzer, HelpFileNameFollowsTheDialogLanguage)
{
    translate = new ttranslate(QStringLiteral("Units"));
    // Without a table the folder stays and no language letter is added; a missing extension
    // becomes ".hlp", another one is kept.
    EXPECT_EQ(translate->gethelpname(QStringLiteral("C:\\P\\X")), QStringLiteral("C:\\P\\X.hlp"));
    EXPECT_EQ(translate->gethelpname(QStringLiteral("/p/X.chm")), QStringLiteral("/p/X.chm"));
    delete translate;
    translate = nullptr;

    ttranslate& t = lade("D:Datei\r\nF:File\r\n");
    // With a table the name gets "-e" or "-d" in front of its extension and loses its folder, so
    // "/p/Handbuch.pdf" becomes "Handbuch-e.pdf". The letter follows the dialog switch, and the
    // last check turns that off to get "-d".
    EXPECT_EQ(t.gethelpname(QStringLiteral("X.hlp")), QStringLiteral("X-e.hlp"));
    EXPECT_EQ(t.gethelpname(QStringLiteral("/p/Handbuch")), QStringLiteral("Handbuch-e.hlp"));
    EXPECT_EQ(t.gethelpname(QStringLiteral("/p/Handbuch.pdf")), QStringLiteral("Handbuch-e.pdf"));
    t.schalter_dialog_uebersetzen = 0;
    EXPECT_EQ(t.gethelpname(QStringLiteral("X.hlp")), QStringLiteral("X-d.hlp"));
}

TEST_F(UmrechnungPruefungUebersetzer, StoredSwitchesStopAtTheFirstMissingValue)
{
    {
        // The dialog switch is missing: nothing after it is read.
        platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
        // Both values differ from the ones expected below, 0 against 2 and 5 against 6. Had
        // reading gone on past the missing dialog switch, one of the checks would fail.
        store.writeInt(QStringLiteral("schalter_graphik_uebersetzen"), 0);
        store.writeInt(QStringLiteral("Translate Kennung01QUORSV"), 5);
    }
    platform::setSystemLanguageIdForTests(1033);
    ttranslate& t = lade("D:Datei\r\nF:File\r\n");
    int sc = 6;
    t.quorsvautoeinstlesen(sc);
    EXPECT_EQ(sc, 6);
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(t.schalter_graphik_uebersetzen, 2);

    // On a German system the same start is untranslated.
    platform::setSystemLanguageIdForTests(2055);
    // The switches are set afresh from the system language on each call, so the same object goes
    // from 1 and 2 to 0 and 0 although the store has not changed.
    t.quorsvautoeinstlesen(sc);
    EXPECT_EQ(sc, 6);
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 0);
    EXPECT_EQ(t.schalter_graphik_uebersetzen, 0);

    // Written and read back in full.
    t.schalter_dialog_uebersetzen = 1;
    t.schalter_graphik_uebersetzen = 0;
    t.quorsvautoeinstspeichern(5);
    // The switches, and sc below, are set to other values than the ones saved, so the checks can
    // only succeed if all three are read from the store.
    t.schalter_dialog_uebersetzen = 0;
    t.schalter_graphik_uebersetzen = 2;
    sc = 6;
    t.quorsvautoeinstlesen(sc);
    EXPECT_EQ(sc, 5);
    EXPECT_EQ(t.schalter_dialog_uebersetzen, 1);
    EXPECT_EQ(t.schalter_graphik_uebersetzen, 0);
}

TEST_F(UmrechnungPruefungUebersetzer, WithoutATableNothingIsStored)
{
    translate = new ttranslate(QStringLiteral("Units"));
    // Without a table there is no language to choose, and the call must leave no trace. Stored
    // values would otherwise take the place of the defaults by system language once a table is
    // added.
    translate->quorsvautoeinstspeichern(5);
    platform::UserStore store(QStringLiteral("VRD-Software"), programmname);
    EXPECT_FALSE(store.readInt(QStringLiteral("schalter_dialog_uebersetzen")).has_value());
    EXPECT_FALSE(store.readInt(QStringLiteral("Translate Kennung01QUORSV")).has_value());
}

TEST_F(UmrechnungPruefungUebersetzer, LanguageDialogOffersRussianAndCancelKeepsTheLanguage)
{
    schreibe(QStringLiteral("Units_ru.vrd"), u("D:Datei\r\nF:Файл\r\n").toUtf8());
    ttranslate& t = lade("D:Datei\r\nF:File\r\n");
    t.schalter_dialog_uebersetzen = 0;

    QStringList eintraege;
    int vorgewaehlt = -1;
    // The responder is queued first, as edit() does not return until its dialog is answered. It
    // reads the entries and the selection while the dialog is open, and the values are compared
    // after edit() has returned.
    antwort::druecken(QStringLiteral("?"), QStringLiteral("&Cancel"), [&](platform::TemplateDialog& d) {
        const int id = antwort::liste(d);
        for (int i = 0; i < d.itemCount(id); ++i)
            eintraege << d.itemText(id, i);
        vorgewaehlt = d.currentIndex(id);
        EXPECT_EQ(antwort::steuerung(d, u("Sprache / Language / Язык:")) != 0, true);
    });
    // Cancel is reported as false and leaves the language at 1. The list has no Spanish entry
    // since there is no Spanish table, so an index in the list is not the stored language number
    // less one.
    EXPECT_FALSE(t.edit());
    EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Deutsch"), QStringLiteral("English"), u("Русский")}));
    EXPECT_EQ(vorgewaehlt, 0); // the dialog switch was off: German
    EXPECT_EQ(t.allesuebersetzen_de_uk_es_ru, 1);

    // The third item of the Russian-only list is stored as 4.
    antwort::druecken(QStringLiteral("?"), QStringLiteral("&OK"),
                      [&](platform::TemplateDialog& d) { d.selectItem(antwort::liste(d), 2); });
    EXPECT_TRUE(t.edit());
    EXPECT_EQ(t.allesuebersetzen_de_uk_es_ru, 4);
    EXPECT_EQ(dia("Datei"), u("Файл"));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

} // namespace

// Numbers, expressions, clipboard tables and text routines worked out by
// hand: the forms a user meets in fields, pasted tables and messages, at the
// places where a formatter or parser most easily goes wrong (widths,
// halves, signs of zero, exponent widths, commas and blanks, operator order,
// ragged and mixed-delimiter rows).
#include "base/ausdruck.h"
#include "base/klemmbrett.h"
#include "base/texte.h"
#include "base/zahlen.h"
#include "dialogs/diajobu.h"
#include "dialogs/meldungsbox.h"
#include "locale_fixture.h"
#include "platform/clipboard.h"
#include "platform/encoding.h"
#include "tests/dialogs/dialogtest.h"

#include <cmath>
#include <vector>

namespace
{

// Fixture for the number and expression tests, run under the locales of the suite. Only results of
// berechneausdruck go through lokal(), since they carry the locale's separator. The realzutext
// family is compared with the plain table text and so must write a point whatever the locale is.
class BasisPruefungZahlen : public LocaleTest
{
  protected:
    /// Text with "." written as the running locale's separator.
    QString lokal(const char* text) const
    {
        QString t = QString::fromLatin1(text);
        return t.replace(QLatin1Char('.'), sep());
    }
};

} // namespace

LOCALE_SUITE(BasisPruefungZahlen);

// ------------------------------------------------------------ number to text

TEST_P(BasisPruefungZahlen, FixedFormWidthsSignsAndSignificantDigits)
{
    // w is the width of the whole text and d the number of decimals. For w = 8 and d = 2 the point
    // is character 6, counted from one, which leaves three blanks in front of -1.50. The rows with
    // 0.25 are exact halves in binary, so 0.3 shows rounding away from zero; rounding to even
    // would give 0.2. Infinity keeps its sign and ignores d: with w = 6 it gets two blanks.
    const struct {
        int w, d;
        double x;
        const char* erwartet;
    } faelle[] = {
        // The decimal point stands at position w - d, a "-" counting as a character.
        {8, 2, -1.5, "   -1.50"},
        {7, 3, 12.0, " 12.000"},
        // w <= d: no blanks at all.
        {5, 5, 1.5, "1.50000"},
        {2, 3, -0.25, "-0.250"},
        // Zero keeps no sign, also when it is negative zero or a negative
        // value that rounds to zero.
        {6, 2, -0.0, "  0.00"},
        {1, 2, -1e-300, "0.00"},
        {1, 3, 1e-300, "0.000"},
        // A value rounding up to the next half in the last place keeps its sign.
        {1, 2, -0.005, "-0.01"},
        {1, 1, 0.25, "0.3"},
        {1, 1, -0.25, "-0.3"},
        // Large values: at most 15 significant digits, the rest zeros.
        {1, 6, 12345678901.23456, "12345678901.234600"},
        {1, 2, 100000000000000.5, "100000000000001.00"},
        {20, 1, 123456789.0, "         123456789.0"},
        // From 1e15 on the exponent form of the number formatting, no blanks.
        {30, 2, -1e15, "-1.00000000000000E+0015"},
        // Not a number: the fallback forms, right-aligned, never cut.
        {12, 0, std::nan(""), "         Nan"},
        {0, 0, std::nan(""), "Nan"},
        {3, 1, -HUGE_VAL, "-Inf"},
        {6, 4, HUGE_VAL, "  +Inf"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(realzutext(f.w, f.d, f.x), QString::fromLatin1(f.erwartet))
            << f.w << "," << f.d << "," << f.x;
}

TEST_P(BasisPruefungZahlen, ExponentFormInAWidth)
{
    // With 0 decimals and a width above 0 the number comes in exponent form. The mantissa gets w -
    // 9 decimals, at least 1 and at most 17: width 12 gives 3, width 26 gives 17. Width 30 is 4
    // beyond that limit, so 4 more blanks stand in front. For 9.96 the mantissa rounds to 10.0,
    // which has to become 1.0 with the exponent raised by one.
    const struct {
        int w;
        double x;
        const char* erwartet;
    } faelle[] = {
        // Width 10 is the narrowest field: one mantissa decimal; narrower
        // widths give the same.
        {10, 1234.0, " 1.2E+3"},
        {5, 1234.0, " 1.2E+3"},
        {1, 1.0, " 1.0E+0"},
        // A rounding that carries into the exponent.
        {10, 9.96, " 1.0E+1"},
        // An exact half in the last place goes away from zero.
        {10, 0.125, " 1.3E-1"},
        {10, -0.125, "-1.3E-1"},
        // Exponents of three digits keep them all; zero is E+0.
        {12, 1e100, " 1.000E+100"},
        {12, -2.5e-100, "-2.500E-100"},
        {12, 0.0, " 0.000E+0"},
        {12, 1e-5, " 1.000E-5"},
        // 17 mantissa decimals at most; a wider field gets leading blanks.
        {26, 1234.0, " 1.23400000000000000E+3"},
        {30, 1234.0, "     1.23400000000000000E+3"},
        {12, 1.7976931348623157e308, " 1.798E+308"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(realzutext(f.w, 0, f.x), QString::fromLatin1(f.erwartet)) << f.w << "," << f.x;

    // The 23-character form at the ends of the double range and for values
    // with more digits than it shows.
    const struct {
        double x;
        const char* erwartet;
    } lang[] = {
        {1.7976931348623157e308, " 1.79769313486232E+0308"},
        {-1.7976931348623157e308, "-1.79769313486232E+0308"},
        {4.9406564584124654e-324, " 4.94065645841247E-0324"},
        {2.2250738585072014e-308, " 2.22507385850720E-0308"},
        {-1e-5, "-1.00000000000000E-0005"},
        {0.1, " 1.00000000000000E-0001"},
        {1e22, " 1.00000000000000E+0022"},
        {123456789012345678.0, " 1.23456789012346E+0017"},
        {-0.000123456789012345678, "-1.23456789012346E-0004"},
    };
    // Width 0 together with 0 decimals selects this form of its own: a sign or blank, 15
    // significant digits and a four-digit exponent, 23 characters in all. Width 1 does not belong
    // to it; the table above expects the short mantissa there.
    for (const auto& f : lang)
        EXPECT_EQ(realzutext(0, 0, f.x), QString::fromLatin1(f.erwartet)) << f.x;

    // The exponent form with n decimals.
    EXPECT_EQ(realzutextexp(0, 10.0), QStringLiteral(" 1E+1"));
    EXPECT_EQ(realzutextexp(0, 9.96), QStringLiteral(" 1E+1"));
    // With 0 decimals a first decimal that is not zero still shows. 10.5 is 1.05E+1 and rounds to
    // 1.1, while 10 and 9.96 both end as 1.0 and lose the zero.
    EXPECT_EQ(realzutextexp(0, 10.5), QStringLiteral(" 1.1E+1"));
    EXPECT_EQ(realzutextexp(1, 0.0), QStringLiteral(" 0.0E+0"));
    EXPECT_EQ(realzutextexp(2, -1234.5), QStringLiteral("-1.23E+3"));
    EXPECT_EQ(realzutextexp(3, 2.5e-100), QStringLiteral(" 2.500E-100"));
}

TEST_P(BasisPruefungZahlen, ShortFormDropsOnlyDecimalZeros)
{
    // The zeros go after the number has been padded, so the text can end up shorter than w: 1.5 in
    // width 8 is first four blanks and 1.50, then 7 characters remain. Zeros before the point must
    // stay, as in 100, and the point goes when no decimal is left, as for 99.96 with one decimal.
    const struct {
        int w, d;
        double x;
        const char* erwartet;
    } faelle[] = {
        {1, 2, 100.0, "100"},  {1, 3, 10.0, "10"},   {1, 2, 0.0, "0"},         {1, 3, -0.0001, "0"},
        {1, 4, -2.5, "-2.5"},  {8, 2, 1.5, "    1.5"}, {1, 2, 1234567.891, "1234567.89"},
        {1, 3, 0.105, "0.105"}, {1, 1, 99.96, "100"},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(realzutextkurz(f.w, f.d, f.x), QString::fromLatin1(f.erwartet))
            << f.w << "," << f.d << "," << f.x;
}

// ------------------------------------------------------------ text to number

TEST_P(BasisPruefungZahlen, TextToRealCommasBlanksSignsExponents)
{
    // Point and comma are equal as decimal separators, and one of them alone reads as 0. Digits
    // may be missing on one side of it, but an exponent needs a mantissa, so e5 is refused. Blanks
    // are accepted around the number and not inside it.
    const struct {
        const char* text;
        bool ok;
        double wert;
    } faelle[] = {
        {"1,5e3", true, 1500},   {"-,5", true, -0.5},     {"5,", true, 5},        {" -3,25 ", true, -3.25},
        {"+1E+05", true, 1e5},   {"1e-05", true, 1e-5},   {"0,0", true, 0},       {",", true, 0},
        {".", true, 0},          {"1.7976931348623157e308", true, 1.7976931348623157e308},
        // Thousands separators are no part of a number, in neither form.
        {"1.000,5", false, 0},   {"1,000.5", false, 0},   {"1 000", false, 0},
        {"1.5 e3", false, 0},    {"e5", false, 0},        {"--1", false, 0},      {"+-1", false, 0},
        {"5.e3", true, 5000},    {"+.5e1", true, 5},      {"-.5", true, -0.5},
        {"1,5,", false, 0},      {"1.8e308", false, 0},   {"- 1", false, 0},
    };
    for (const auto& f : faelle) {
        // 77 stands for the caller's old value. A refused text keeps it in the plain call and
        // turns it into 0 when the third argument is true.
        double v = 77.0;
        EXPECT_EQ(textzureal(QString::fromLatin1(f.text), v), f.ok) << f.text;
        EXPECT_EQ(v, f.ok ? f.wert : 77.0) << f.text;
        double n = 77.0;
        EXPECT_EQ(textzureal(QString::fromLatin1(f.text), n, true), f.ok) << f.text;
        EXPECT_EQ(n, f.ok ? f.wert : 0.0) << f.text;
    }
    float s = 1;
    EXPECT_TRUE(textzusingle(QStringLiteral("-3,25e2"), s));
    EXPECT_EQ(s, -325.0f);
    s = 1;
    // The value would fit a double but lies beyond the largest float, about 3.4e38. The range
    // check has to be made for the target type, or the conversion would give infinity.
    EXPECT_FALSE(textzusingle(QStringLiteral("-3,5e38"), s));
    EXPECT_EQ(s, 1.0f) << "unchanged without the zero flag";
    long double e = 1;
    EXPECT_FALSE(textzuext(QStringLiteral("x"), e));
    EXPECT_EQ(e, 1.0L);
    EXPECT_FALSE(textzuext(QStringLiteral("x"), e, true));
    EXPECT_EQ(e, 0.0L);
}

TEST_P(BasisPruefungZahlen, TextToIntegerAndByte)
{
    // Hexadecimal digits after $ are taken in either case, but a sign between $ and the digits is
    // not. The last row is one below the smallest 32-bit number and must be refused, not wrapped
    // around.
    const struct {
        const char* text;
        bool ok;
        qint32 wert;
    } faelle[] = {
        {"-0", true, 0},          {"00012", true, 12},      {"  -12  ", true, -12}, {"$7FFFFFFF", true, 2147483647},
        {"$a", true, 10},         {"0x", false, 0},         {"$-1", false, 0},      {"- 5", false, 0},
        {"+-5", false, 0},        {"1e3", false, 0},        {"-2147483649", false, 0},
    };
    for (const auto& f : faelle) {
        qint32 v = 55;
        EXPECT_EQ(textzuint(QString::fromLatin1(f.text), v), f.ok) << f.text;
        EXPECT_EQ(v, f.ok ? f.wert : 55) << f.text;
    }
    const struct {
        const char* text;
        bool ok;
        quint8 wert;
    } bytes[] = {{"256", true, 0}, {"-129", true, 127}, {"$1FF", true, 255}, {"255", true, 255}, {"1.5", false, 9}};
    // A whole number outside 0 to 255 is accepted and reduced to its low eight bits: 256 becomes
    // 0, -129 becomes -129 + 256 = 127 and $1FF, which is 511, becomes 255. Only a text that is no
    // whole number returns false and leaves the 9.
    for (const auto& b : bytes) {
        quint8 v = 9;
        EXPECT_EQ(textzubyte(QString::fromLatin1(b.text), v), b.ok) << b.text;
        EXPECT_EQ(v, b.wert) << b.text;
    }
}

TEST_P(BasisPruefungZahlen, ValidatorsAtTheirLimits)
{
    const struct {
        // The checks answer 0 for an accepted text, 1 for a text that is no number of the kind and
        // 2 for a number out of range. The limits are narrower than the types: pruefelint takes
        // 2147483646 but refuses -2147483647, and pruefereal stops at 1e38 on both sides. A number
        // too small for a double, such as 1e-400, is not out of range.
        int (*pruefe)(const QString&);
        const char* text;
        int erwartet;
    } faelle[] = {
        {pruefeint, " -32767 ", 0},       {pruefeint, "$7FFF", 0},          {pruefeint, "$8000", 2},
        {pruefeint, "1,0", 1},            {pruefeint, "$FFFF", 2},          {pruefeint, "x7FFF", 0},            {pruefeint, "100000", 2},         {pruefeint, "-0", 0},
        {pruefelint, "2147483646", 0},    {pruefelint, "-2147483647", 2},   {pruefelint, "-2147483648", 2},
        {pruefelint, "", 1},              {pruefelint, "1.0", 1},
        {pruefereal, "1e38", 0},          {pruefereal, "-1e38", 0},         {pruefereal, "-1.0000001e38", 2},
        {pruefereal, "1,0000001E38", 2},  {pruefereal, "1,5,0", 1},         {pruefereal, ",5", 0},
        {pruefereal, "", 1},              {pruefereal, "1.5e", 1},          {pruefereal, "1e-400", 0},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(f.pruefe(QString::fromLatin1(f.text)), f.erwartet) << f.text;
}

// ------------------------------------------------------------ expressions

TEST_P(BasisPruefungZahlen, ExpressionsWorkedOutByHand)
{
    // The sign rule shows in pairs: 0-2^2 is -4 because the minus there is an operator, whereas a
    // leading minus would belong to the 2. 2wurzel(9) gives 3 and not 6, so a number in front of
    // this function does not multiply it. $1e-1 is hexadecimal 1e less 1, that is 30 - 1 = 29.
    // 1e15+1 would need 16 digits and therefore comes back as 1e15.
    const struct {
        const char* eingabe;
        // The number of decimals is passed as a quint8, so 255 in the table is the largest that
        // can be asked for. Even then the text ends with the last digit that is not zero.
        int stellen;
        const char* erwartet;
    } faelle[] = {
        // Unary minus in front of groups and operands.
        {"-(2+3)", 0, "-5"},
        {"-(2+3)*2", 0, "-10"},
        {"3--2", 0, "5"},
        {"-2*-3", 0, "6"},
        {"-5+3", 0, "-2"},
        {"-5-3", 0, "-8"},
        {"5-(3+2)", 0, "0"},
        {"2^-1", 1, "0.5"},
        {"2**-1", 1, "0.5"},
        {"0-2^2", 0, "-4"},
        {"(-2)^3", 0, "-8"},
        {"(-2)^2", 0, "4"},
        // Precedence and left-to-right order within a pass.
        {"2*3+4*5", 0, "26"},
        {"10/4/5", 1, "0.5"},
        {"8/2/2", 0, "2"},
        {"10-5+3-1", 0, "7"},
        {"1-2+5", 0, "4"},
        {"((1+2)*(3+4))", 0, "21"},
        {"2(3)(4)", 0, "24"},
        // Functions of angles in degrees and the others.
        {"cos(0)", 0, "1"},
        {"tan(45)", 3, "1.000"},
        {"arctan(1)", 0, "45"},
        {"exp(0)", 0, "1"},
        {"ln(1)", 0, "0"},
        {"sin(-30)", 1, "-0.5"},
        {"sin(30)*2", 0, "1"},
        {"wurzel(2)", 4, "1.4142"},
        {"2w9", 0, "3"},
        {"kehrwert(0,5)", 0, "2"},
        {"kehrwert(2+2)", 2, "0.25"},
        {"2*k4", 1, "0.5"},
        {"k+4", 2, "0.25"},
        {"pi*2", 5, "6.28319"},
        // Hexadecimal numbers, in capitals too, and next to groups.
        {"$FF", 0, "255"},
        {"$10+$10", 0, "32"},
        {"$a(2)", 0, "20"},
        {"(2)$10", 0, "32"},
        // Exponents: their signs are no operators.
        {"1e3+1", 0, "1001"},
        {"1E3", 0, "1000"},
        {"2e+2", 0, "200"},
        {"1e-3*1000", 0, "1"},
        {"1e-3-1", 3, "-0.999"},
        // Blanks are removed before anything else.
        {"1 000+1", 0, "1001"},
        {"2 3", 0, "23"},
        // Decimals of the result.
        {"7", 2, "7.00"},
        {"-7", 0, "-7"},
        {"0,1+0,2", 2, "0.30"},
        {"3:4", 2, "0.75"},
        {"2/3", 0, "1"},
        {"7/2", 0, "4"},
        {"1/8", 2, "0.13"},
        {"2/3", 18, "0.666666666666667"},
        {"2/3", 25, "0.666666666666667"},
        // Up to 15 decimals the zeros stay, from 16 on they are removed.
        {"1/4", 15, "0.250000000000000"},
        {"1/4", 16, "0.25"},
        {"1/3", 16, "0.333333333333333"},
        // Intermediate results carry 15 significant digits.
        {"0,1*3", 18, "0.3"},
        {"0,1+0,2", 17, "0.3"},
        {"1e15+1", 0, "1000000000000000"},
        {"1/100000", 10, "0.0000100000"},
        {"1/100000/100000", 12, "0.000000000100"},
        {"10^-2", 2, "0.01"},
        {"2^(3^2)", 0, "512"},
        {"cos(60)^2", 2, "0.25"},
        {"2wurzel(9)", 0, "3"},
        {"exp(1)", 5, "2.71828"},
        {"arctan(-1)", 0, "-45"},
        {"atan(1)*4", 0, "180"},
        {"2^0,5", 5, "1.41421"},
        {"1/4", 255, "0.25"},
        // Hexadecimal digits are read before an "e-" is taken for an exponent.
        {"$1e-1", 0, "29"},
        {"$e+1", 0, "15"},
        // A zero keeps no sign.
        {"0*-1", 2, "0.00"},
        {"-0", 0, "0"},
        {"-0,001", 2, "0.00"},
    };
    for (const auto& f : faelle) {
        QString ergebnis;
        EXPECT_TRUE(berechneausdruck(QString::fromLatin1(f.eingabe), quint8(f.stellen), false, ergebnis))
            << f.eingabe;
        EXPECT_EQ(ergebnis, lokal(f.erwartet)) << f.eingabe;
    }
}

TEST_P(BasisPruefungZahlen, ExpressionsThatCannotBeEvaluated)
{
    // One closing bracket is missing at a depth of 300, so the imbalance must be found without
    // giving the value 1 that stands inside.
    const QString tief = QString(300, QLatin1Char('(')) + QStringLiteral("1") + QString(299, QLatin1Char(')'));
    // Besides broken syntax the list holds expressions that are well formed but have no finite
    // real value. -2^0,5 fails because the sign belongs to the 2, which makes it the root of a
    // negative number. (-8)^(1/3) fails too, as the rounded exponent is not exactly a third. The
    // last entries overflow or leave brackets open.
    const QString faelle[] = {
        QStringLiteral("(1+2"),       QStringLiteral("1+2)"),      QStringLiteral("(1+2))("), QStringLiteral("sin()"),
        QStringLiteral("2^"),         QStringLiteral("$g"),        QStringLiteral("1..2"),    QStringLiteral("1/(2-2)"),
        QStringLiteral("0/0"),        QStringLiteral("5/0,0"),     QStringLiteral("ln(-1)"),  QStringLiteral("(-8)^(1/3)"),
        QStringLiteral("1e308*10"),   QStringLiteral("("),         QStringLiteral("-2^0,5"),  QStringLiteral("2e3e"),
        QStringLiteral("0^-1"),       QStringLiteral("0w4"),         QStringLiteral("   "),     QStringLiteral("1") + QString(400, QLatin1Char('0')),
        tief,
    };
    for (const QString& f : faelle) {
        // The preset text tells an emptied result from one that was merely not written.
        QString ergebnis = QStringLiteral("alt");
        EXPECT_FALSE(berechneausdruck(f, 2, false, ergebnis)) << f.left(40).toStdString();
        EXPECT_TRUE(ergebnis.isEmpty()) << f.left(40).toStdString() << " gave " << ergebnis.toStdString();
    }
}

TEST_P(BasisPruefungZahlen, DeeplyNestedAndLongExpressions)
{
    // The brackets are balanced here, so depth alone must not be a reason to fail. At 1000 the
    // text has 2003 characters around a single addition.
    for (int tiefe : {1, 50, 300, 1000}) {
        const QString text =
            QString(tiefe, QLatin1Char('(')) + QStringLiteral("1+1") + QString(tiefe, QLatin1Char(')'));
        QString ergebnis;
        EXPECT_TRUE(berechneausdruck(text, 0, false, ergebnis)) << tiefe;
        EXPECT_EQ(ergebnis, QStringLiteral("2")) << tiefe;
    }
    // A long sum of mixed signs and groups keeps its value.
    QString text;
    // The 300 terms are 150 times +3 and 150 times -(1*2), which makes 450 - 300 = 150. The text
    // begins with a plus sign, so a leading + has to be accepted as well.
    for (int i = 0; i < 300; ++i)
        text += i % 2 ? QStringLiteral("-(1*2)") : QStringLiteral("+3");
    QString ergebnis;
    ASSERT_TRUE(berechneausdruck(text, 0, false, ergebnis));
    EXPECT_EQ(ergebnis, QStringLiteral("150"));
}

TEST_P(BasisPruefungZahlen, TextOrExpressionToDouble)
{
    // This function takes plain numbers and expressions alike. 1 000 is refused by textzureal but
    // gives 1000 here, as the evaluator removes blanks. TABs at either end do no harm, which
    // matters for cells copied from a table.
    const struct {
        const char* text;
        bool ok;
        double wert;
    } faelle[] = {
        {"2\t", true, 2},     {"\t7", true, 7},      {"1 000", true, 1000}, {"3,5*2", true, 7},
        {"1/4", true, 0.25},  {"2.", true, 2},       {"-(1+1)", true, -2},  {"2*x", false, 0},
        {"(1", false, 0},     {",", true, 0},
    };
    for (const auto& f : faelle) {
        double v = 13.0;
        EXPECT_EQ(ausdruckzudouble(QString::fromLatin1(f.text), v, false), f.ok) << f.text;
        EXPECT_EQ(v, f.ok ? f.wert : 13.0) << f.text;
    }
}

// ------------------------------------------------------------ tables from the clipboard

namespace
{

// One text for the table reader with the number of columns asked for and the rows expected to be
// taken. Rows that must be skipped simply do not appear in zeilen. Each row listed needs at least
// spalten values, because the check indexes them without looking at their size.
struct Tabellenfall {
    const char* name;
    QString text;
    int spalten;
    std::vector<std::vector<double>> zeilen;
};

// Reads the text of a case and compares each cell asked for. The assertions come before the loops
// because n is used as an index into the expected rows; when one fails, only this function returns
// and the caller goes on with the next case. A text without a usable row still has to return true,
// with n = 0. get_double counts rows and columns from 1.
void tabellepruefen(const Tabellenfall& f, int maximal = 100)
{
    tklemmbrett_auslesen t;
    qint32 n = -1;
    ASSERT_TRUE(t.auswerten(f.text, n, maximal, f.spalten)) << f.name;
    ASSERT_EQ(n, qint32(f.zeilen.size())) << f.name;
    for (int z = 0; z < n; ++z)
        for (int s = 0; s < f.spalten; ++s)
            EXPECT_DOUBLE_EQ(t.get_double(z + 1, s + 1), f.zeilen[size_t(z)][size_t(s)])
                << f.name << " row " << z + 1 << " column " << s + 1;
}

} // namespace

TEST(BasisPruefungTabelle, MixedDelimitersCommasAndRaggedRows)
{
    // In the first case TAB leaves the whole line, which is no number, and the blank then gives 1
    // for the first column. For the second column the blank gives 2;3, again no number, so the
    // semicolon decides and gives 3. Runs of a delimiter count as one, so an empty cell moves the
    // later cells to the left: 1 TAB TAB 3 has two cells and is too short for three columns.
    const Tabellenfall faelle[] = {
        // Each column tries TAB, blank and ";" in turn on its own.
        {"blank for the first column, semicolon for the second", "1 2;3", 2, {{1, 3}}},
        {"decimal comma before a semicolon", "1,5;2", 2, {{1.5, 2}}},
        {"blanks around semicolons", "  1 ; 2 ", 2, {{1, 2}}},
        {"decimal commas, blanks and semicolons", "1,5 ; 2,5", 2, {{1.5, 2.5}}},
        {"extra column not looked at", "1;2;3", 2, {{1, 2}}},
        {"doubled semicolon collapses", "1;;2", 2, {{1, 2}}},
        {"run of blanks", "1    2", 2, {{1, 2}}},
        {"signs and exponents", "-1,5e-3;2E2", 2, {{-0.0015, 200}}},
        // A thousands separator makes the cell no number: the row is skipped.
        {"thousands separator", "1.234,5\t2", 2, {}},
        {"two decimal commas", "1,5,5;2", 2, {}},
        {"trailing TAB, second cell missing", "5\t", 2, {}},
        {"empty cell collapses, row too short", "1\t\t3", 3, {}},
        {"blank and whitespace lines between rows", "\r\n1;2\r\n\r\n   \r\n\t\r\n3;4", 2, {{1, 2}, {3, 4}}},
        {"one column with a semicolon", "1;x", 1, {{1}}},
        {"one column, text first", "x;1", 1, {}},
        {"TAB wins for the second column", "1 2\t3", 2, {{1, 3}}},
        {"leading TAB before an empty field", "\t;1;2", 2, {}},
        {"ragged rows of a spreadsheet",
         "1\t2\t3\t4\n5\t6\t7\n8\t9\t10\t11\t12\n",
         4,
         {{1, 2, 3, 4}, {8, 9, 10, 11}}},
        {"header and unit rows",
         "Tiefe [m];Wert [kN]\r\nm;kN\r\n0,5;10\r\n1,0;12,5\r\n",
         2,
         {{0.5, 10}, {1.0, 12.5}}},
    };
    for (const Tabellenfall& f : faelle)
        tabellepruefen(f);
}

TEST(BasisPruefungTabelle, RowLimitCountsOnlyTakenRows)
{
    // A limit of 0 is no error: the call succeeds and takes nothing. In the second text the lines
    // a;b and x do not use up the limit, so 3;4 is still taken and 5;6 is left out.
    tabellepruefen({"limit 0", "1;2\n3;4\n", 2, {}}, 0);
    tabellepruefen({"limit 2 behind a header", "a;b\n1;2\nx\n3;4\n5;6\n", 2, {{1, 2}, {3, 4}}}, 2);
}

TEST(BasisPruefungTabelle, ASecondReadForgetsTheFirst)
{
    tklemmbrett_auslesen t;
    qint32 n = 0;
    ASSERT_TRUE(t.auswerten(QStringLiteral("1;2\n3;4\n5;6\n"), n, 10, 2));
    ASSERT_EQ(n, 3);
    // The second text has fewer rows and more columns than the first, so cells kept from the
    // earlier read would show up outside the new row. Asking for a cell that was not read gives 0
    // and not an error.
    ASSERT_TRUE(t.auswerten(QStringLiteral("7\t8\t9\n"), n, 10, 3));
    EXPECT_EQ(n, 1);
    EXPECT_EQ(t.get_double(1, 3), 9);
    EXPECT_EQ(t.get_double(2, 1), 0) << "rows of the earlier read are gone";
    EXPECT_EQ(t.get_double(3, 2), 0);
    ASSERT_TRUE(t.auswerten(QString(), n, 10, 2));
    EXPECT_EQ(n, 0);
    EXPECT_EQ(t.get_double(1, 1), 0);
}

TEST(BasisPruefungTabelle, SpreadsheetTextThroughTheClipboard)
{
    // Five lines hold values or text and three are taken. The header and the line with x are
    // skipped, 0,2;;5 counts as two cells, and the last line is read although no line break
    // follows it. Row 3 of the result is therefore the line with -0,4.
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Tiefe;N10\r\n0,1;3\r\n\r\n0,2;;5\r\n0,3;x\r\n-0,4;6")));
    tklemmbrett_auslesen t;
    qint32 n = 0;
    ASSERT_TRUE(t.lesen(n, 10, 2));
    ASSERT_EQ(n, 3);
    EXPECT_DOUBLE_EQ(t.get_double(1, 1), 0.1);
    EXPECT_DOUBLE_EQ(t.get_double(2, 2), 5);
    EXPECT_DOUBLE_EQ(t.get_double(3, 1), -0.4);
    EXPECT_DOUBLE_EQ(t.get_double(3, 2), 6);
}

// ------------------------------------------------------------ text routines

TEST(BasisPruefungTexte, FieldsMarksAndRanges)
{
    // Fields count from 1, and empty ones keep their place here, unlike in the table reader: ;a
    // has an empty first field. A number beyond the last field gives an empty text, while 0 or
    // less does not fail and gives abc back.
    const struct {
        const char* text;
        int n;
        const char* erwartet;
    } felder[] = {{";a", 1, ""}, {";a", 2, "a"}, {"a;b;", 3, ""}, {"a;b;", 4, ""}, {"abc", 0, "abc"},
                  {"abc", -3, "abc"}, {"", 1, ""}, {";;", 3, ""}, {"1;2;3", 3, "3"}};
    for (const auto& f : felder)
        EXPECT_EQ(getteilstring(QString::fromLatin1(f.text), f.n, QLatin1Char(';')), QString::fromLatin1(f.erwartet))
            << f.text << " " << f.n;
    // Only the first range goes, together with its marks. If the opening or the closing mark is
    // missing, the text stays whole.
    EXPECT_EQ(loeschebereich(QStringLiteral("a[b]c[d]"), u'[', u']'), QStringLiteral("ac[d]"));
    EXPECT_EQ(loeschebereich(QStringLiteral("[x]"), u'[', u']'), QString());
    EXPECT_EQ(loeschebereich(QStringLiteral("x[]y"), u'[', u']'), QStringLiteral("xy"));
    EXPECT_EQ(loeschebereich(QStringLiteral("a[b"), u'[', u']'), QStringLiteral("a[b"));
    EXPECT_EQ(loeschebereich(QStringLiteral("ab]"), u'[', u']'), QStringLiteral("ab]"));
    EXPECT_EQ(holemarkiert(QStringLiteral("$$"), u'$'), QString());
    // With the same character as opening and closing mark the first two belong together, so b is
    // fetched and c is not. Deleting takes the same pair and leaves the third mark in the text.
    EXPECT_EQ(holemarkiert(QStringLiteral("a$b$c$d"), u'$'), QStringLiteral("b"));
    EXPECT_EQ(loeschemarkiert(QStringLiteral("a$b$c$d"), u'$'), QStringLiteral("ac$d"));
    EXPECT_EQ(zaehlezeichen(u'x', QString()), 0);
    EXPECT_EQ(strauffuellen(QString(), 3), QStringLiteral("   "));
    // The length is exact in both directions: shorter texts get blanks at the end, longer ones are
    // cut. The letters with umlaut and sharp s count as one character each.
    EXPECT_EQ(strauffuellen(QStringLiteral("Größe"), 4), QStringLiteral("Größ"));
    EXPECT_EQ(elternverzeichnis(QStringLiteral("C:\\A")), QStringLiteral("C:\\"));
    EXPECT_EQ(elternverzeichnis(QStringLiteral("abc\\")), QStringLiteral("abc\\"));
}

TEST(BasisPruefungTexte, WordSearchInSoilTexts)
{
    // The result is the position of the word counted from 1, or 0 when it is not found. Upper and
    // lower case differ, so in xAb ab only the last two letters match. What stands next to the
    // word matters: after a blank, comma, bracket or apostrophe it counts, after an equals sign it
    // does not. A letter behind it is tolerated, as fSx G shows.
    const struct {
        const char* wort;
        const char* text;
        int erwartet;
    } faelle[] = {
        {"Sand", "(Sand)", 2}, {"mS", "G;mS.", 0}, {"U", "U/T", 1},   {"T", "U'T'", 3},
        {"ab", "xAb ab", 5},   {"", "abc", 0},     {"fS", "fSx G", 1}, {"fS", "x=fS", 0},
        {"gS", "fS,gS", 4},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(suchewort(QString::fromLatin1(f.wort), QString::fromLatin1(f.text)), f.erwartet)
            << f.wort << " in " << f.text;
}

TEST(BasisPruefungTexte, Utf8ReadThroughTheAnsiCodePage)
{
    // Three- and four-byte sequences.
    EXPECT_EQ(utf8zuunicode(platform::fromCp1252(QByteArray("\xE2\x82\xAC"))), QStringLiteral("€"));
    // Read as Windows-1252, the three bytes of the euro sign arrive as three separate characters.
    // They have to be turned back into those bytes before they can be decoded, and the plain
    // characters around them must come through unchanged.
    EXPECT_EQ(utf8zuunicode(platform::fromCp1252(QByteArray("1 \xE2\x82\xAC / m\xC2\xB2"))),
              QStringLiteral("1 € / m²"));
    // The character lies above 0xFFFF, so the four bytes must end up as two UTF-16 units, a
    // surrogate pair.
    EXPECT_EQ(utf8zuunicode(platform::fromCp1252(QByteArray("\xF0\x9F\x98\x80"))), QString::fromUtf8("😀"));
    // UTF-8 continuation bytes that Windows-1252 leaves undefined (0x81,
    // 0x8D, 0x8F, 0x90, 0x9D) still belong to their letters.
    EXPECT_EQ(utf8zuunicode(platform::fromCp1252(QByteArray("\xC3\x81\xC3\x8D\xC3\x8F\xC3\x90\xC3\x9D"))),
              QStringLiteral("ÁÍÏÐÝ"));
    EXPECT_EQ(utf8zuunicode(QStringLiteral("Привет")), QStringLiteral("Привет"));
    // A cut-off or broken sequence is no UTF-8: the text stays as read.
    for (const QByteArray& kaputt : {QByteArray("Stra\xC3"), QByteArray("\xC3\xA9t\xE9"), QByteArray("\xE2\x82")}) {
        // One bad byte decides for the whole text. The second sample starts with a valid two-byte
        // letter and ends in a lone byte, and even the valid part must not be converted.
        const QString gelesen = platform::fromCp1252(kaputt);
        EXPECT_FALSE(istutf8(gelesen)) << kaputt.toStdString();
        EXPECT_EQ(utf8zuunicode(gelesen), gelesen) << kaputt.toStdString();
    }
}

// ------------------------------------------------------------ message box and number input

namespace
{

// Fixture for tests that open dialogs. It sets the C locale after the base class is set up, so
// field texts are expected with a point. A test that switches to another locale sets it back
// itself.
class BasisPruefungDialog : public dialogtest::DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        setzeformateinstellungen(QLocale::c());
    }
};

/// Kinds and x positions of the buttons of the box on the builder.
void knoepfe(std::vector<int>& arten, std::vector<int>& x)
{
    for (int i = 1; i <= mydiajobu->getanza(); ++i) {
        const int art = mydiajobu->control(i).art;
        if (art >= 7 && art <= 9) {
            arten.push_back(art);
            x.push_back(mydiajobu->control(i).x);
        }
    }
}

} // namespace

TEST_F(BasisPruefungDialog, ButtonRowIsCentredUnderALongLine)
{
    std::vector<int> arten, x;
    platform::queueResponder([&](platform::ModalRequest& r) {
        knoepfe(arten, x);
        dialogtest::dlg(r).pressEscape();
        return 0;
    });
    // W = 8 * (19 + 4) = 184; labels "&ja" and "&nein": B = 8 * (3 + 5 + 4) = 96.
    EXPECT_EQ(meldungsbox(QStringLiteral("Frage"), QStringLiteral("Zu wenig Speicher !|"),
                          QStringLiteral("ja|nein|"), kMeldungUnuebersetzt, 1),
              2);
    EXPECT_EQ(arten, (std::vector<int>{8, 7}));
    // The row starts at (184 - 96) / 2 = 44. The second button lies 7 columns of 8 further right:
    // 3 for the first label and 4 besides, so it begins at 100.
    EXPECT_EQ(x, (std::vector<int>{44, 44 + 8 * 7}));
}

TEST_F(BasisPruefungDialog, DefaultAndCancelOfThreeButtonsAndANegativeDefault)
{
    struct Fall {
        const char* knoepfe;
        int vorgabe;
        std::vector<int> arten;
        int escape;
    };
    // Kind 8 is the default button, kind 7 the one that Escape answers and kind 9 any other. The
    // value returned for Escape is the position of kind 7 counted from 1. A default of -2 for two
    // buttons makes the second one the default, and Escape then gives 1 instead of 2.
    const Fall faelle[] = {
        {"a|b|c|", 2, {9, 8, 7}, 3},
        {"a|b|c|d|", 1, {8, 9, 7}, 3}, // a fourth label is dropped
        {"ja|nein|", -1, {8, 7}, 2},
        {"ja|nein|", -2, {7, 8}, 1},
    };
    for (const Fall& f : faelle) {
        std::vector<int> arten, x;
        // The lists are filled inside the responder because the builder describes the box only
        // while it is open. They are declared within the loop so that each case starts with empty
        // ones.
        platform::queueResponder([&](platform::ModalRequest& r) {
            knoepfe(arten, x);
            dialogtest::dlg(r).pressEscape();
            return 0;
        });
        EXPECT_EQ(meldungsbox(QStringLiteral("T"), QStringLiteral("Zeile|"), QString::fromLatin1(f.knoepfe),
                              kMeldungUnuebersetzt, f.vorgabe),
                  f.escape)
            << f.knoepfe << " " << f.vorgabe;
        EXPECT_EQ(arten, f.arten) << f.knoepfe << " " << f.vorgabe;
    }
}

TEST_F(BasisPruefungDialog, NumberInputShowsAnExpressionsValueBeforeTakingIt)
{
    // The old value has to survive both refusals and show up again; only the third entry may
    // replace it.
    int wert = 3;
    std::vector<dialogtest::Meldung> m;
    // 4*5 is shown as 20, taken with a second OK, and then refused as above
    // the maximum; the dialog comes back with the old value.
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialogtest::dlg(r);
        w.typeText(102, QStringLiteral("4*5"));
        w.click(103);
        EXPECT_FALSE(w.isEnded());
        EXPECT_EQ(w.text(102), QStringLiteral("20"));
        w.click(103);
        return 0;
    });
    // Responders answer in the order in which they were queued. The message therefore has to stand
    // between the first and the second showing of the dialog, and the same holds for the one
    // further down.
    dialogtest::meldungerwarten(m);
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialogtest::dlg(r);
        EXPECT_EQ(w.text(102), QStringLiteral("3"));
        w.typeText(102, QStringLiteral("$B"));
        w.click(103);
        EXPECT_TRUE(w.isEnded()) << "a hexadecimal number is a number";
        return 0;
    });
    dialogtest::meldungerwarten(m);
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialogtest::dlg(r);
        w.typeText(102, QStringLiteral("(1+2)*3"));
        w.click(103);
        EXPECT_FALSE(w.isEnded());
        EXPECT_EQ(w.text(102), QStringLiteral("9"));
        w.click(103);
        return 0;
    });
    // The range is -5 to 10. The expression (1+2)*3 gives 9 and is within it, while 20 and 11 each
    // bring the message about the maximum.
    EXPECT_TRUE(zahleingabe(nullptr, QStringLiteral("Anzahl"), QStringLiteral("Wie viele ?"), 0, 10, -5, 0, wert));
    EXPECT_EQ(wert, 9);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("Zahl ist zu groß !\nmaximal = 10"));
    EXPECT_EQ(m[1].text, QStringLiteral("Zahl ist zu groß !\nmaximal = 10")) << "$B is 11";
}

TEST_F(BasisPruefungDialog, NumberInputNegativeLimitsAndTheSixteenBitEdit)
{
    int wert = -3;
    std::vector<dialogtest::Meldung> m;
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialogtest::dlg(r);
        // Width 4 is the argument before wert in the call below, so -3 gets two blanks in front.
        // The other number test passes 0 and sees no blanks.
        EXPECT_EQ(w.text(102), QStringLiteral("  -3"));
        w.typeText(102, QStringLiteral("-7"));
        w.click(103);
        return 0;
    });
    dialogtest::meldungerwarten(m);
    platform::queueResponder([](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialogtest::dlg(r);
        // The edit takes 16-bit numbers only: it refuses 40000 itself and stays open.
        w.typeText(102, QStringLiteral("40000"));
        w.click(103);
        EXPECT_FALSE(w.isEnded());
        w.pressEscape();
        return 0;
    });
    // This message opens while the responder above is still inside its click. It is answered by
    // the next one in the queue, which is why it is queued after that dialog.
    dialogtest::meldungerwarten(m);
    // -7 passes the edit, and only the range check after the dialog refuses it. 40000 never gets
    // that far. Escape makes the call return false with wert as it was.
    EXPECT_FALSE(zahleingabe(nullptr, QStringLiteral("Wert"), QStringLiteral("Wert ?"), 0, 5, -5, 4, wert));
    EXPECT_EQ(wert, -3);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, QStringLiteral("Zahl ist zu klein !\nminimal = -5"));
    EXPECT_EQ(m[1].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(m[1].text, QStringLiteral("Eingabefehler in Eingabebox Nr. 1!\nZahl ist zu groß (maximal  32767)"));
}

// The number of decimals comes from the text the field starts with: 1.50 means two, 0 means none
// and 0,5 means one. The expression is rounded to that, and the rounded number becomes the value:
// 1/4 in a field with one decimal gives 0.3, not 0.25. Kind 3 is a real field, kind 2 a
// whole-number one.
TEST_F(BasisPruefungDialog, FieldsShowAnExpressionWithTheirOwnDecimals)
{
    const struct {
        const char* anfang;
        int art;
        const char* eingabe;
        const char* gezeigt;
        double wert;
    } faelle[] = {
        {"1.50", 3, "1/3", "0.33", 0.33},
        {"0", 3, "7/2", "4", 4},
        {"0,5", 3, "1/4", "0.3", 0.3},
        {"2.000", 3, "-(1+1)/8", "-0.250", -0.25},
        {"1", 2, "7/2", "4", 4},
        {"1", 2, "-3*-3", "9", 9},
        {"1", 2, "2.5*2", "5", 5},
    };
    for (const auto& f : faelle) {
        // All cases share one builder, and init starts it afresh for each. add returns the number
        // of the new control, and the dialog knows it under 100 plus that number.
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Wert"));
        const int feld = d.add(0, 0, QString::fromLatin1(f.anfang), f.art);
        const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
        QString gezeigt;
        platform::queueResponder([&](platform::ModalRequest& r) {
            platform::TemplateDialog& w = dialogtest::dlg(r);
            w.typeText(100 + feld, QString::fromLatin1(f.eingabe));
            // The first OK only replaces the expression by its value and leaves the dialog open,
            // so the user sees what will be taken. The second OK finds a plain number and closes.
            w.click(100 + ok);
            EXPECT_FALSE(w.isEnded()) << f.eingabe;
            gezeigt = w.text(100 + feld);
            w.click(100 + ok);
            return 0;
        });
        EXPECT_EQ(d.doit(), ok) << f.eingabe;
        EXPECT_EQ(gezeigt, QString::fromLatin1(f.gezeigt)) << f.anfang << " / " << f.eingabe;
        if (f.art == 3) {
            double v = 0;
            d.getdoub(feld, v);
            EXPECT_DOUBLE_EQ(v, f.wert) << f.eingabe;
        } else {
            int i = 0;
            d.getint(feld, i);
            EXPECT_EQ(i, int(f.wert)) << f.eingabe;
        }
    }
}

TEST(BasisPruefungTabelle, AnAddedDelimiterIsTriedLast)
{
    tklemmbrett_auslesen t;
    // The delimiter must be added before the text is read. In 3 | 4 the blank comes first and
    // gives 3 for column one; for column two it yields only the bar itself, so the added delimiter
    // is tried and gives 4.
    t.add_delimiter(u'|');
    qint32 n = 0;
    ASSERT_TRUE(t.auswerten(QStringLiteral("1|2,5\n3 | 4\nx|5\n"), n, 10, 2));
    ASSERT_EQ(n, 2);
    EXPECT_EQ(t.get_double(1, 2), 2.5);
    EXPECT_EQ(t.get_double(2, 1), 3);
    EXPECT_EQ(t.get_double(2, 2), 4);
}

// Code-page conversion of long texts loses nothing at their end.
TEST(BasisPruefungTexte, CodePageConversionOfLongTexts)
{
    const QString lang = QString(2000, u'ä') + QStringLiteral("Ende");
    const QString oem = ansizuoem(lang);
    // Each umlaut has a code of its own in the other code page, so the length must not change. The
    // word at the end would be missing if a buffer were too short, and the way back must give the
    // same text.
    EXPECT_EQ(oem.size(), lang.size());
    EXPECT_TRUE(oem.endsWith(QStringLiteral("Ende")));
    EXPECT_EQ(oemzuansi(oem), lang);
}

TEST(BasisPruefungTexte, ShortenedPathsWithoutADrive)
{
    // The path has 31 characters, so a limit of 31 leaves it alone. Below that, folders go from
    // the left and dots take their place: 29 characters fit into 30 and exactly 21 into 21. At 12
    // the leading backslash goes as well, and at 10 only the file name is left.
    const QString pfad = QStringLiteral("\\Daten\\Projekt\\Bohrung\\plan.kzq");
    EXPECT_EQ(kuerzepfad(pfad, 31), pfad);
    EXPECT_EQ(kuerzepfad(pfad, 30), QStringLiteral("\\...\\Projekt\\Bohrung\\plan.kzq"));
    EXPECT_EQ(kuerzepfad(pfad, 21), QStringLiteral("\\...\\Bohrung\\plan.kzq"));
    EXPECT_EQ(kuerzepfad(pfad, 20), QStringLiteral("\\...\\plan.kzq"));
    EXPECT_EQ(kuerzepfad(pfad, 12), QStringLiteral("...\\plan.kzq"));
    EXPECT_EQ(kuerzepfad(pfad, 10), QStringLiteral("plan.kzq"));
}

// ------------------------------------------------------------ clipboard value lines

TEST(BasisPruefungKlemmbrett, ValueLinesAndWhatTheyReadBackAs)
{
    // Doubles are written with nine decimals, so 2/3 comes back as 0.666666667 and not as it was
    // put in. Negative zero loses its sign and 1e20 changes to the exponent form. A float goes
    // through the same nine decimals, which is close enough for 0.1f to come back exactly.
    tklemmbrett k;
    k.plusdoub(2.0 / 3.0);
    k.plusdoub(-0.0);
    k.plusdoub(1e20);
    k.plusdoub(-1234567.125);
    k.plussing(0.1f);
    k.plusint(-2147483647 - 1);
    k.plusbyte(quint8(0));
    k.plussint(qint8(-128));
    EXPECT_EQ(k.zeichenketten,
              (QStringList{"0.666666667", "0.000000000", "1.00000000000000E+0020", "-1234567.125000000",
                           "0.100000001", "-2147483648", "0", "-128"}));
    double d = 0;
    float f = 0;
    // Each get call takes the next line from the front, so values must be read in the order and
    // with the types in which they were written.
    ASSERT_TRUE(k.getdoub(d));
    EXPECT_EQ(d, 0.666666667);
    ASSERT_TRUE(k.getdoub(d));
    EXPECT_EQ(d, 0.0);
    ASSERT_TRUE(k.getdoub(d));
    EXPECT_EQ(d, 1e20);
    ASSERT_TRUE(k.getdoub(d));
    EXPECT_EQ(d, -1234567.125);
    ASSERT_TRUE(k.getsing(f));
    EXPECT_EQ(f, 0.1f);

    tklemmbrett l;
    // Numbers too large for the small types are reduced, not refused: 128 becomes -128 as signed
    // byte, -129 becomes 127 and -1 becomes 255 as unsigned byte.
    l.zeichenketten = {"128", "-129", "-1", " 12 ", "$10", "2147483648", "xyz", "1,5"};
    qint8 s = 0;
    quint8 b = 0;
    qint32 i = 0;
    QChar c;
    ASSERT_TRUE(l.getsint(s));
    EXPECT_EQ(s, -128);
    ASSERT_TRUE(l.getsint(s));
    EXPECT_EQ(s, 127);
    ASSERT_TRUE(l.getbyte(b));
    EXPECT_EQ(b, 255);
    ASSERT_TRUE(l.getint(i));
    EXPECT_EQ(i, 12);
    ASSERT_TRUE(l.getlint(i));
    EXPECT_EQ(i, 16);
    // The 5 shows that the call really writes. 2147483648 returns true with 0, so true does not
    // mean that the number fitted.
    i = 5;
    ASSERT_TRUE(l.getint(i));
    EXPECT_EQ(i, 0);
    // Only the first character is handed out but the whole line is used up; the next call already
    // reads 1,5.
    ASSERT_TRUE(l.getchar(c));
    EXPECT_EQ(c, QChar(u'x'));
    ASSERT_TRUE(l.getdoub(d));
    EXPECT_EQ(d, 1.5);
    EXPECT_TRUE(l.istleer());
}

// A text that looks like the coded form, or holds TABs, comes back as it
// was put in; so does one with characters above 255 and a TAB.
TEST(BasisPruefungKlemmbrett, TextsThatLookCodedSurviveTheClipboard)
{
    const QString texte[] = {QStringLiteral("3\t65\t66\t67\t"), QStringLiteral("\t"), QStringLiteral("a\tb"),
                             QString::fromUtf8("Ω\tΣ"), QStringLiteral("2\t")};
    tklemmbrett aus;
    for (const QString& t : texte)
        aus.plusstr(t);
    ASSERT_TRUE(aus.schreiben(false));
    // A second object reads the clipboard, so nothing can come from the memory of the first. That
    // it is empty after the last text shows that no text was split at its TABs into extra lines.
    tklemmbrett ein;
    ASSERT_TRUE(ein.lesen());
    for (const QString& t : texte) {
        QString s;
        ASSERT_TRUE(ein.getstr(s));
        EXPECT_EQ(s, t);
    }
    EXPECT_TRUE(ein.istleer());
}

TEST_F(BasisPruefungDialog, AnExpressionBeyondAWholeNumberEditIsRefused)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Wert"));
    // The label is a control too, so the edit is the second one. The messages still call it box 1,
    // because they count input boxes only.
    d.add(0, 0, QStringLiteral("Anzahl"), 1);
    const int feld = d.add(80, 0, QStringLiteral("1"), 2);
    const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
    std::vector<dialogtest::Meldung> m;
    platform::queueResponder([&](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialogtest::dlg(r);
        // 200 * 200 = 40000 is above 32767 and the field must not take it. 1/0 has no value at
        // all, yet it brings the same message here, which the loop at the end relies on.
        w.typeText(100 + feld, QStringLiteral("200*200"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        w.typeText(100 + feld, QStringLiteral("1/0"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        w.typeText(100 + feld, QStringLiteral("200*2"));
        w.click(100 + ok);
        EXPECT_EQ(w.text(100 + feld), QStringLiteral("400"));
        w.click(100 + ok);
        return 0;
    });
    // Both messages are queued behind the dialog and answer the first two clicks. 200*2 brings
    // none, so a third one would be left over.
    dialogtest::meldungerwarten(m);
    dialogtest::meldungerwarten(m);
    EXPECT_EQ(d.doit(), ok);
    int i = 0;
    d.getint(feld, i);
    EXPECT_EQ(i, 400);
    ASSERT_EQ(m.size(), 2u);
    for (const auto& x : m) {
        EXPECT_EQ(x.titel, QStringLiteral("Ganze Zahl"));
        EXPECT_EQ(x.text, QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !\nZahl ist zu groß (maximal  32767)"));
    }
}

// Dates pasted from a spreadsheet are days since 30 December 1899 with the
// time as fraction, read in the German format of the system: 15 March 2021,
// noon, is 44270.5.
namespace
{

// A line with a date in one of two columns and the day number expected for it. The text must hold
// a 7 in the other column, because the check looks for it there.
struct Datumsfall {
    const char* text;
    int spalte;
    double tag;
};

// Reads one line under the German format and puts the earlier format back at the end. It uses
// EXPECT and not ASSERT on purpose of that last step: an ASSERT would return early and leave the
// German format set for later tests.
void datumpruefen(const Datumsfall& f)
{
    const QLocale vorher = formateinstellungen;
    setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
    tklemmbrett_auslesen t;
    // Dates are recognised only after this call, so it has to come before the text is read.
    t.setdatumvorhanden();
    qint32 n = 0;
    EXPECT_TRUE(t.auswerten(QString::fromLatin1(f.text), n, 10, 2)) << f.text;
    EXPECT_EQ(n, 1) << f.text;
    if (n == 1) {
        EXPECT_EQ(t.get_datumistinspalte_nr(), f.spalte) << f.text;
        // A tolerance of 1e-6 days is less than a tenth of a second, fine enough to notice missing
        // seconds in a time.
        EXPECT_NEAR(t.get_double(1, f.spalte), f.tag, 1e-6) << f.text;
        // 3 - spalte is the other of the two columns: 2 for 1 and 1 for 2.
        EXPECT_EQ(t.get_double(1, 3 - f.spalte), 7) << f.text;
    }
    setzeformateinstellungen(vorher);
}

} // namespace

// A two-digit year is one of the years around today, as the system reads
// it: 21 is 2021, not 1921.
TEST(BasisPruefungTabelle, TwoDigitYearsOfDatesAreRecentYears)
{
    // The blank between date and time is also a column delimiter, so the reader must keep such a
    // cell together. 01.01.00 is day 36526, the first of January 2000; read as 1900 it would be
    // day 2.
    const Datumsfall faelle[] = {
        {"15.03.21 12:00\t7\n", 1, 44270.5},
        {"7;15.03.21 12:00\n", 2, 44270.5},
        {"01.01.00 06:00\t7\n", 1, 36526.25},
    };
    for (const Datumsfall& f : faelle)
        datumpruefen(f);
}

// Spreadsheets write the year with four digits and times with seconds; the
// system's format reads both.
TEST(BasisPruefungTabelle, DatesWithFourDigitYearsAndTimesWithSeconds)
{
    // 18:00 is three quarters of a day, hence 36525.75, and a date without a time gives a whole
    // number. The 30 seconds add 30 / 86400, about 0.00035 days.
    const Datumsfall faelle[] = {
        {"15.03.2021 12:00\t7\n", 1, 44270.5},
        {"31.12.1999 18:00\t7\n", 1, 36525.75},
        {"7\t15.03.2021\n", 2, 44270.0},
        {"15.03.2021 12:00:30\t7\n", 1, 44270.5 + 30.0 / 86400.0},
    };
    for (const Datumsfall& f : faelle)
        datumpruefen(f);
}

TEST_F(BasisPruefungDialog, ExpressionResultsBeyondTheFieldsRangeAreRefused)
{
    tdiajobu& d = *mydiajobu;
    d.init(nullptr, QStringLiteral("Wert"));
    const int lang = d.addlongint(0, 0, QStringLiteral("1"), 2);
    const int reell = d.add(0, 30, QStringLiteral("1.0"), 3);
    const int ok = d.add(0, 60, QStringLiteral("OK"), 8);
    std::vector<dialogtest::Meldung> m;
    platform::queueResponder([&](platform::ModalRequest& r) {
        platform::TemplateDialog& w = dialogtest::dlg(r);
        // The sum 2147483647 would fit into 32 bits, but the field ends one below it. The next
        // entry, one smaller, is exactly the limit and is taken.
        w.typeText(100 + lang, QStringLiteral("2147483646+1"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        w.typeText(100 + lang, QStringLiteral("2147483645+1"));
        w.click(100 + ok);
        EXPECT_EQ(w.text(100 + lang), QStringLiteral("2147483646"));
        // The long field now holds a plain number, so this click gets as far as the real field.
        // Its result 1e40 is above the 1e38 that real fields accept, and it must not be shown
        // there as if it were taken.
        w.typeText(100 + reell, QStringLiteral("1e30*1e10"));
        w.click(100 + ok);
        EXPECT_FALSE(w.isEnded());
        EXPECT_NE(w.text(100 + reell), QStringLiteral("10000000000000000000000000000000000000000.0"));
        w.pressEscape();
        return 0;
    });
    dialogtest::meldungerwarten(m);
    dialogtest::meldungerwarten(m);
    d.doit();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].titel, QStringLiteral("Ganze Zahl"));
    EXPECT_EQ(m[0].text,
              QStringLiteral("Eingabefehler in Eingabebox Nr. 1 !\nZahl ist zu groß (maximal  2147483646)"));
    EXPECT_EQ(m[1].titel, QStringLiteral("Reelle Zahl"));
}

// A long expression typed into a field gives its value or a message, never
// the value of a cut-off part of it.
TEST_F(BasisPruefungDialog, ALongExpressionIsNotCutToAWrongValue)
{
    // A sum of n ones has 2n - 1 characters: 1499 for 750 terms, 1501 for 751 and 2001 for 1001.
    // The counts lie closely around 1500 characters, where a cut text would still be a valid sum
    // with a smaller value.
    for (int terme : {700, 749, 750, 751, 1001}) {
        QStringList einsen;
        for (int i = 0; i < terme; ++i)
            einsen << QStringLiteral("1");
        const QString summe = einsen.join(u'+');
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Summe"));
        const int feld = d.add(0, 0, QStringLiteral("0"), 3);
        const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
        int meldungen = 0;
        QString gezeigt;
        bool offen = false;
        platform::queueResponder([&](platform::ModalRequest& r) {
            platform::TemplateDialog& w = dialogtest::dlg(r);
            // Any message box answers OK and is counted.
            for (int i = 0; i < 3; ++i)
                platform::queueResponder([&meldungen](platform::ModalRequest&) {
                    // These responders are queued while the dialog is open, so they serve messages
                    // that its clicks bring up. The test allows for either outcome and only counts
                    // them.
                    ++meldungen;
                    return 1;
                });
            w.typeText(100 + feld, summe);
            w.click(100 + ok);
            offen = !w.isEnded();
            gezeigt = w.text(100 + feld);
            w.pressEscape();
            return 0;
        });
        d.doit();
        // Unused responders have to go before the next round, or one of them would answer the next
        // dialog in place of the responder meant for it.
        platform::clearResponders();
        EXPECT_TRUE(offen) << terme;
        // A message is an accepted answer to a text that is too long. Without one, the field must
        // show the full count; it starts as 0 and so has no decimals.
        if (meldungen == 0) {
            EXPECT_EQ(gezeigt, QString::number(terme)) << terme << " terms, " << summe.size() << " characters";
        }
    }
}

// On a German system the evaluator writes its decimal comma; the field
// shows the value for confirmation and the value read back is the same.
TEST_F(BasisPruefungDialog, GermanSystemFieldsTakeExpressionsWithEitherSeparator)
{
    setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        const char* anfang;
        const char* eingabe;
        // The first field has two decimals, so 1/3 becomes 0.33. The last expression mixes both
        // separators: -(1.5 + 1.5) / 8 = -0.375, which three decimals hold exactly.
        double wert;
    } faelle[] = {{"1.50", "1/3", 0.33}, {"0,5", "1.5*3", 4.5}, {"2.000", "-(1,5+1.5)/8", -0.375}};
    for (const auto& f : faelle) {
        tdiajobu& d = *mydiajobu;
        d.init(nullptr, QStringLiteral("Wert"));
        const int feld = d.add(0, 0, QString::fromLatin1(f.anfang), 3);
        const int ok = d.add(0, 30, QStringLiteral("OK"), 8);
        QString gezeigt;
        platform::queueResponder([&](platform::ModalRequest& r) {
            platform::TemplateDialog& w = dialogtest::dlg(r);
            w.typeText(100 + feld, QString::fromLatin1(f.eingabe));
            w.click(100 + ok);
            EXPECT_FALSE(w.isEnded()) << f.eingabe;
            gezeigt = w.text(100 + feld);
            w.click(100 + ok);
            return 0;
        });
        EXPECT_EQ(d.doit(), ok) << f.eingabe;
        double v = 0;
        // textzureal takes point and comma alike, so the shown text can be read without replacing
        // its separator.
        EXPECT_TRUE(textzureal(gezeigt, v)) << gezeigt.toStdString();
        EXPECT_DOUBLE_EQ(v, f.wert) << f.eingabe << " shown as " << gezeigt.toStdString();
        v = 0;
        d.getdoub(feld, v);
        EXPECT_DOUBLE_EQ(v, f.wert) << f.eingabe;
    }
    // The checks above do not leave the function when they fail, so this line is reached and the
    // German format does not carry over into tests that do not set their own.
    setzeformateinstellungen(QLocale::c());
}

// Number formatting and parsing: the written forms the files rely on, the
// accepted input forms, the validators and the rounding rule, each run under
// the C and a German locale.
#include "base/zahlen.h"
#include "locale_fixture.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <locale.h>

class Zahlen : public LocaleTest {};
LOCALE_SUITE(Zahlen);

TEST_P(Zahlen, RealToTextForms)
{
    struct Case {
        int w, d;
        double x;
        const char* expected;
    };
    const Case cases[] = {
        {10, 2, 1234.5678, "   1234.57"},
        {1, 9, 0.5, "0.500000000"},
        {0, 3, -2.0, "-2.000"},
        {6, 2, 1234567.891, "1234567.89"},
        {0, 0, 1.5, " 1.50000000000000E+0000"},
        {0, 0, 297.0, " 2.97000000000000E+0002"},
        {0, 0, 0.0, " 0.00000000000000E+0000"},
        {0, 0, -3.0, "-3.00000000000000E+0000"},
        {0, 0, 15.0, " 1.50000000000000E+0001"},
        {0, 0, double(0.4f), " 4.00000005960464E-0001"},
        {0, 0, 1.0 / 3.0, " 3.33333333333333E-0001"},
        {0, 0, 2.0 / 3.0, " 6.66666666666667E-0001"},
        {0, 0, 1e-300, " 1.00000000000000E-0300"},
        {12, 0, 1234.0, " 1.234E+3"},
        {12, 0, 1.5, " 1.500E+0"},
        {12, 0, 0.00125, " 1.250E-3"},
        {12, 0, -1e10, "-1.000E+10"},
        {5, 2, std::nan(""), "  Nan"},
        {5, 2, std::numeric_limits<double>::infinity(), " +Inf"},
        {0, 0, -std::numeric_limits<double>::infinity(), "-Inf"},
        // A half in the last place goes away from zero; a value just below
        // a half (1.005 is 1.00499999...) goes down.
        {1, 2, 0.125, "0.13"},
        {1, 2, -0.125, "-0.13"},
        {1, 2, 1.005, "1.00"},
        {1, 2, -0.001, "0.00"},
        {1, 4, 1.5, "1.5000"},
        {1, 3, 999.9996, "1000.000"},
        {1, 20, 1.0 / 3.0, "0.333333333333333000"},
        {1, 2, 1e15, "1.00000000000000E+0015"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(realzutext(c.w, c.d, c.x), QString::fromLatin1(c.expected)) << c.w << "," << c.d << "," << c.x;
    QString var;
    realzutextvar(var, 10, 2, 1234.5678);
    EXPECT_EQ(var, QStringLiteral("   1234.57"));
}

TEST_P(Zahlen, ShortAndExponentForms)
{
    EXPECT_EQ(realzutextkurz(1, 3, 2.5), QStringLiteral("2.5"));
    EXPECT_EQ(realzutextkurz(1, 3, 3.0), QStringLiteral("3"));
    EXPECT_EQ(realzutextkurz(10, 3, 2.5), QStringLiteral("     2.5"));
    EXPECT_EQ(realzutextkurz(0, 0, 3.0), QStringLiteral(" 3.00000000000000E+0000"));
    EXPECT_EQ(realzutextexp(0, 2.0), QStringLiteral(" 2E+0"));
    EXPECT_EQ(realzutextexp(0, 1.5), QStringLiteral(" 1.5E+0"));
    EXPECT_EQ(realzutextexp(0, 1e10), QStringLiteral(" 1E+10"));
    EXPECT_EQ(realzutextexp(3, 1234.0), QStringLiteral(" 1.234E+3"));
    EXPECT_EQ(realzutextexp(-2, -0.05), QStringLiteral("-5.00E-2"));
    EXPECT_EQ(realzutextexp(std::numeric_limits<qint32>::min(), 1.0).size(), 46); // 40 decimals at most, "E+0"
}

TEST_P(Zahlen, IntegerToText)
{
    EXPECT_EQ(intzutext(42, 5), QStringLiteral("   42"));
    EXPECT_EQ(intzutext(-42, 0), QStringLiteral("-42"));
    EXPECT_EQ(intzutext(123456, 3), QStringLiteral("123456"));
    // Every width and the ends of the range give Qt's number padded with blanks.
    for (qint32 wert :
         {0, 7, -7, 1000000, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()})
        for (qint32 breite : {-5, 0, 1, 2, 8, 11, 12, 30})
            EXPECT_EQ(intzutext(wert, breite),
                      QString::number(wert).rightJustified(std::max(breite, 0), u' '))
                << wert << " " << breite;
    EXPECT_EQ(maximalzahltext(true), QStringLiteral(" 2147483646"));
    EXPECT_EQ(maximalzahltext(false), QStringLiteral(" 32767"));
}

TEST_P(Zahlen, RoundHalfToEven)
{
    const struct {
        double x;
        qint32 r;
    } cases[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.49999999999999994, 0}, {1.5, 2},
                 {-0.5, 0}, {2.6, 3},  {-2.6, -3}, {1e20, std::numeric_limits<qint32>::max()},
                 {-1e20, std::numeric_limits<qint32>::min()}, {std::nan(""), 0}};
    for (const auto& c : cases)
        EXPECT_EQ(rundeint(c.x), c.r) << c.x;
    EXPECT_EQ(rundeint64(4294967296.5), 4294967296LL);
}

namespace {

// The rounding as plain arithmetic, independent of the processor's
// conversion: floor, then the rest decides, a half going to the even side.
qint64 rundenvonhand(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 9.2233720368547748e18)
        return std::numeric_limits<qint64>::max();
    if (x <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    const double ganz = std::floor(x);
    const double rest = x - ganz;
    const qint64 r = static_cast<qint64>(ganz);
    return rest > 0.5 || (rest == 0.5 && (r & 1) != 0) ? r + 1 : r;
}

} // namespace

TEST_P(Zahlen, RoundingAgreesWithPlainArithmeticAtTheEdges)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    const double grenze = 9.2233720368547758e18;  // 2^63
    const double davor = std::nextafter(grenze, 0); // the largest double below it
    const double edges[] = {0.0, -0.0, 0.5, -0.5, 1.5, -1.5, 0.49999999999999994, -0.49999999999999994,
                            4503599627370495.5, -4503599627370495.5, 4503599627370496.0, 9007199254740993.0,
                            2147483647.5, -2147483648.5, 2147483646.5, 4294967296.5,
                            davor, -davor, grenze, -grenze, std::nextafter(-grenze, -inf),
                            1e300, -1e300, inf, -inf, std::nan(""), std::numeric_limits<double>::denorm_min(),
                            -std::numeric_limits<double>::denorm_min()};
    for (const double x : edges) {
        EXPECT_EQ(rundeint64(x), rundenvonhand(x)) << x;
        const qint64 r = rundenvonhand(x);
        EXPECT_EQ(rundeint(x), qint32(std::clamp<qint64>(r, std::numeric_limits<qint32>::min(),
                                                          std::numeric_limits<qint32>::max())))
            << x;
    }
    std::mt19937_64 zufall(23);
    std::uniform_int_distribution<int> ganz(-5'000'000, 5'000'000);
    std::uniform_real_distribution<double> wert(-1e7, 1e7);
    for (int i = 0; i < 100000; ++i) {
        const double halb = ganz(zufall) + 0.5, x = wert(zufall);
        ASSERT_EQ(rundeint64(halb), rundenvonhand(halb)) << halb;
        ASSERT_EQ(rundeint64(x), rundenvonhand(x)) << x;
    }
}

TEST_P(Zahlen, TextToReal)
{
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"3,5", true, 3.5},   {" ,5 ", true, 0.5},  {"1,5,0", false, 0}, {"1.5e3", true, 1500},
        {"5.", true, 5},      {"", false, 0},       {"-", false, 0},     {"+", false, 0},
        {"nan", false, 0},    {"inf", false, 0},    {"1e400", false, 0}, {"-1e400", false, 0},
        {"1e-400", true, 0},  {"+.5", true, 0.5},   {"-2.5E-1", true, -0.25}, {"1e", false, 0},
        {"1 2", false, 0},    {"0x10", false, 0},   {"\t1", false, 0},   {"12a", false, 0},
    };
    for (const auto& c : cases) {
        double v = 99.0;
        EXPECT_EQ(textzureal(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 99.0) << c.text;
        double n = 99.0;
        textzurealnull(QString::fromLatin1(c.text), n);
        EXPECT_EQ(n, c.ok ? c.value : 0.0) << c.text;
    }
    // An over-long text neither overflows nor hangs.
    double v = 0;
    EXPECT_TRUE(textzureal(QString(5000, QLatin1Char('9')) + QStringLiteral("e-4990"), v));
    EXPECT_FALSE(textzureal(QString(5000, QLatin1Char('9')), v));
    float f = 7;
    EXPECT_TRUE(textzusingle(QStringLiteral("0,4"), f));
    EXPECT_EQ(f, 0.4f);
    EXPECT_FALSE(textzusingle(QStringLiteral("1e39"), f, true));
    EXPECT_EQ(f, 0.0f);
    // The largest single written with 15 digits reads back a little above
    // it and must still be taken as it; from half a unit in its last place
    // beyond it (where it would round to infinity) a text is no single.
    const struct {
        const char* text;
        bool ok;
        float wert;
    } singles[] = {
        {"3.40282346638529E+38", true, FLT_MAX},  {"-3.40282346638529E+38", true, -FLT_MAX},
        {"3.402823567797336E+38", true, FLT_MAX}, {"340282356779733661637539395458142568448", false, 0.0f},
        {"-3.4028236E+38", false, 0.0f},
    };
    for (const auto& c : singles) {
        float w = 7;
        EXPECT_EQ(textzusingle(QString::fromLatin1(c.text), w, true), c.ok) << c.text;
        EXPECT_EQ(w, c.wert) << c.text;
    }
    long double e = 0;
    EXPECT_TRUE(textzuext(QStringLiteral("2,5"), e));
    EXPECT_EQ(e, 2.5L);
}

// A field still showing a stored value's text was left as shown: the value
// shows as that text when it rounds to it at the decimals and the exponent
// the text has.
TEST_P(Zahlen, ValuesShownAsATextRoundToIt)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* text;
        double value;
        bool shown;
    } cases[] = {
        {"2.35", 2.345, true},    {" 2.3 ", 2.345, true},     {"2,35", 2.3451, true},
        {"2.35", 2.3449, false},  {"2.35", 2.355001, false},  {"3", 2.6, true},
        {"3", 2.4, false},        {"0.00", -0.004, true},     {"-1.5", -1.54, true},
        {"1.5E+2", 151, true},    {"1.5E+2", 156, false},     {"2.50E-3", 0.0025049, true},
        {"2.50E-3", 0.002506, false}, {"abc", 0, false},      {"", 0, false},
        {"2.35", nan, false},     {"1+1", 2, false},          {"1e400", 1e300, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(gezeigtals(QString::fromLatin1(c.text), c.value), c.shown) << c.text << " / " << c.value;
    // The text the program itself writes shows its value at every width.
    for (double w : {0.0, 1.0 / 3, -2.675, 12345.678901, 1e-7, 987654321.5})
        for (int stellen = 0; stellen <= 6; ++stellen)
            EXPECT_TRUE(gezeigtals(realzutext(1, stellen, w), w)) << w << " at " << stellen;
}

// Every number text gives the value the C library reads from it, to the
// last bit, and is refused where that value is not finite: texts of every
// length of digits, with and without a fraction, with exponents that make
// them tiny, subnormal, huge or overflow.
TEST_P(Zahlen, TextToRealAgreesWithTheCLibrary)
{
    const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    ASSERT_TRUE(c);
    std::mt19937 zufall(4711);
    const auto ziffern = [&zufall](int n) {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += char('0' + zufall() % 10);
        return s;
    };
    for (int lauf = 0; lauf < 200000; ++lauf) {
        std::string text = zufall() % 4 == 0 ? "-" : "";
        const int ganz = int(zufall() % (lauf % 7 == 0 ? 40 : 8));
        const int bruch = int(zufall() % (lauf % 5 == 0 ? 40 : 6));
        text += ganz == 0 ? "0" : ziffern(ganz);
        text += '.';
        text += bruch == 0 ? "0" : ziffern(bruch);
        if (zufall() % 2 == 0) {
            const int hoch = int(zufall() % 700) - 350;
            text += 'e' + std::to_string(hoch);
        }
        const double erwartet = strtod_l(text.c_str(), nullptr, c);
        double wert = 0;
        const bool ok = parseStandardReal(QString::fromLatin1(text), wert) == ParseResult::Ok;
        ASSERT_EQ(ok, std::isfinite(erwartet)) << text;
        if (ok) {
            ASSERT_EQ(std::bit_cast<quint64>(wert), std::bit_cast<quint64>(erwartet)) << text;
        }
    }
    freelocale(c);
}

TEST_P(Zahlen, TextToInteger)
{
    const struct {
        const char* text;
        bool ok;
        qint32 value;
    } cases[] = {
        {" 17 ", true, 17},          {"-5", true, -5},    {"+5", true, 5},        {"$ff", true, 255},
        {"0x10", true, 16},          {"x10", true, 16},   {"-$10", true, -16},    {"2147483647", true, 2147483647},
        {"-2147483648", true, std::numeric_limits<qint32>::min()},                {"2147483648", false, 0},
        {"99999999999999999999999", false, 0},            {"1.0", false, 0},      {"1,0", false, 0},
        {"", false, 0},              {"$", false, 0},     {"12a", false, 0},      {"1 2", false, 0},
    };
    for (const auto& c : cases) {
        qint32 v = 77;
        EXPECT_EQ(textzuint(QString::fromLatin1(c.text), v), c.ok) << c.text;
        EXPECT_EQ(v, c.ok ? c.value : 77) << c.text;
        qint32 n = 77;
        textzuintnull(QString::fromLatin1(c.text), n);
        EXPECT_EQ(n, c.ok ? c.value : 0) << c.text;
    }
    quint8 b = 0;
    EXPECT_TRUE(textzubyte(QStringLiteral("300"), b));
    EXPECT_EQ(b, 44);
    EXPECT_TRUE(textzubyte(QStringLiteral("-1"), b));
    EXPECT_EQ(b, 255);
    b = 9;
    EXPECT_FALSE(textzubyte(QStringLiteral("x"), b, true));
    EXPECT_EQ(b, 0);
}

TEST_P(Zahlen, Validators)
{
    const struct {
        int (*check)(const QString&);
        const char* text;
        int expected;
    } cases[] = {
        {pruefeint, "32768", 2},          {pruefeint, "-32768", 2},      {pruefeint, "12a", 1},
        {pruefeint, "  17 ", 0},          {pruefeint, "32767", 0},       {pruefeint, "-32767", 0},
        {pruefeint, "", 1},               {pruefeint, "1.5", 1},
        {pruefelint, "2147483647", 2},    {pruefelint, "-2147483646", 0}, {pruefelint, "99999999999", 2},
        {pruefelint, "abc", 1},
        {pruefereal, "1e39", 2},          {pruefereal, "1,5", 0},        {pruefereal, "1e400", 2},
        {pruefereal, "x", 1},             {pruefereal, "-1e38", 0},      {pruefereal, " 1,5 ", 0},
        {pruefereal, "nan", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.check(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST_P(Zahlen, FileForms)
{
    EXPECT_EQ(fileRealText(297.0), QStringLiteral(" 2.97000000000000E+0002"));
    double v = 0;
    EXPECT_TRUE(parseFileReal(QStringLiteral(" 2.97000000000000E+0002"), v));
    EXPECT_EQ(v, 297.0);
    EXPECT_TRUE(parseFileReal(QStringLiteral("12.5\t"), v));
    EXPECT_EQ(v, 12.5);
    EXPECT_FALSE(parseFileReal(QStringLiteral("1,5"), v));
    EXPECT_FALSE(parseFileReal(QStringLiteral("NaN"), v));
    EXPECT_FALSE(parseFileReal(QStringLiteral("1e999"), v));
    qint32 i = 0;
    EXPECT_TRUE(parseFileInt(QStringLiteral(" -12 "), i));
    EXPECT_EQ(i, -12);
    EXPECT_FALSE(parseFileInt(QStringLiteral("$10"), i));
    EXPECT_FALSE(parseFileInt(QStringLiteral("5.0"), i));

    // Written values read back to 15 significant digits; fixed forms to half
    // a unit of their last place.
    std::mt19937_64 rng(12345);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> power(-30, 30), decimals(1, 8);
    for (int k = 0; k < 500; ++k) {
        const double x = mantissa(rng) * std::pow(10.0, power(rng));
        double back = 0;
        ASSERT_TRUE(parseFileReal(fileRealText(x), back));
        EXPECT_NEAR(back, x, std::fabs(x) * 1e-14);
        const int d = decimals(rng);
        const double small = mantissa(rng) * 1000.0;
        ASSERT_TRUE(textzureal(realzutext(0, d, small), back));
        EXPECT_LE(std::fabs(back - small), 0.5 * std::pow(10.0, -d) * (1 + 1e-9)) << small << " " << d;
    }
}

// The readers of a line's bytes (used where a reader walks a file's bytes
// without decoding them) accept and give exactly what the text readers do.
TEST_P(Zahlen, FileFormsOnBytesEqualTheTextForms)
{
    std::vector<QByteArray> faelle = {
        "0", "-0", "+0", "12", " -12 ", "\t7\t", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "99999999999", "+", "-", "", " ", "+-5", "5-", "1 2", "$10", "0x10", "5.0", "1,5", ".5", "5.", ".",
        "-.5e3", "1e", "1e+", "1e-5", "1E+0308", "1e309", "-1e309", "1e-400", "4.9e-324", "NaN", "inf",
        " 2.97000000000000E+0002", "0012.50", "1.2.3", "12a", "\xc4", "1\xb2", "#", "5 # x", "1e5 ",
        "1.7976931348623157e308", "1.7976931348623159e308", "00000000000000000000000000000000001"};
    std::mt19937_64 rng(77);
    const char alphabet[] = "0123456789+-.eE \t#x";
    for (int k = 0; k < 20000; ++k) {
        QByteArray t;
        for (int n = int(rng() % 8); n > 0; --n)
            t += alphabet[rng() % (sizeof alphabet - 1)];
        faelle.push_back(t);
    }
    // Long mantissas and exponents near the ends of the range, where the
    // last digit decides the rounding or the value leaves the doubles.
    for (int k = 0; k < 20000; ++k) {
        QByteArray t = rng() % 4 == 0 ? "-" : (rng() % 8 == 0 ? "+" : "");
        for (int n = int(rng() % 20); n > 0; --n)
            t += char('0' + rng() % 10);
        if (rng() % 2) {
            t += '.';
            for (int n = int(rng() % 20); n > 0; --n)
                t += char('0' + rng() % 10);
        }
        if (rng() % 2)
            t += (rng() % 2 ? "e" : "E") + QByteArray(rng() % 2 ? "-" : "+") +
                 QByteArray::number(int(rng() % 360)).rightJustified(int(rng() % 5), '0');
        faelle.push_back(t);
    }
    for (const QByteArray& b : faelle) {
        const QString s = QString::fromLatin1(b);
        double r1 = -7, r2 = -7;
        qint32 i1 = -7, i2 = -7;
        ASSERT_EQ(parseFileReal(QByteArrayView(b), r1), parseFileReal(s, r2)) << b.constData();
        ASSERT_EQ(std::bit_cast<quint64>(r1), std::bit_cast<quint64>(r2)) << b.constData();
        ASSERT_EQ(parseFileInt(QByteArrayView(b), i1), parseFileInt(s, i2)) << b.constData();
        ASSERT_EQ(i1, i2) << b.constData();
    }
}

// The file form is computed directly; realzutext(0, 0, x) is the
// reference it must equal byte for byte.
TEST_P(Zahlen, FileRealFormEqualsTheGeneralForm)
{
    const double lim = std::numeric_limits<double>::max();
    const double cases[] = {
        0.0, -0.0, 1.0, -1.0, 297.0, 0.1, 1.0 / 3.0, -2.0 / 3.0, 1e-5, 123456.789,
        // Ties at the fifteenth digit: exact 16-digit integers ending in 5
        // go away from zero; neighbours just off the tie.
        1234567890123455.0, -1234567890123455.0, 1000000000000005.0, 999999999999999.5, 123456789012345.5,
        std::nextafter(1234567890123455.0, 0.0), std::nextafter(1234567890123455.0, 2e15),
        // Carries through every digit into the exponent.
        9.999999999999995, 9.9999999999999995, 99999999999999.95, -9.999999999999999e99, 0.99999999999999999,
        // Decimal fractions whose sixteenth digit is a 5 from rounding only.
        1.0000000000000005, 2.5000000000000005, 0.15, 1.005, 1.0005,
        // Extremes.
        lim, -lim, std::numeric_limits<double>::min(), std::numeric_limits<double>::denorm_min(),
        -std::numeric_limits<double>::denorm_min(), 1e308, 1e-308, 1e100, 1e-100,
        std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
        std::numeric_limits<double>::quiet_NaN()};
    for (double x : cases)
        EXPECT_EQ(fileRealText(x), realzutext(0, 0, x)) << x;
    std::mt19937_64 rng(2024);
    std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
    std::uniform_int_distribution<int> power(-320, 308);
    std::uniform_int_distribution<long long> ganz(-9007199254740991LL, 9007199254740991LL);
    for (int k = 0; k < 200000; ++k) {
        double x = 0;
        switch (k % 4) {
        case 0: x = mantissa(rng) * std::pow(10.0, power(rng)); break;
        case 1: x = double(ganz(rng)); break;                          // exact integers, with ties
        case 2: x = double(ganz(rng) / 1000) / 100.0; break;           // depths and heights
        default: x = std::bit_cast<double>(rng()); break;              // any bit pattern
        }
        ASSERT_EQ(fileRealText(x), realzutext(0, 0, x)) << std::bit_cast<unsigned long long>(x);
    }
}

// The short fixed form must equal the digit engine's realzutext(1, d, x)
// wherever it answers, and realzutext, which takes it, must stay the same.
TEST_P(Zahlen, FixedFormEqualsTheGeneralForm)
{
    auto pruefen = [](double x, int d) {
        char text[24];
        const int n = fixedRealChars(x, d, text);
        if (n >= 0) {
            EXPECT_EQ(QString::fromLatin1(text, n), realzutextziffern(1, d, x)) << x << " " << d;
            EXPECT_EQ(realzutext(9, d, x), realzutextziffern(9, d, x)) << x << " " << d;
        }
        return n >= 0;
    };
    for (double x : {0.0, -0.0, 1.0, -1.0, 0.5, 1.0 / 512, -1.0 / 512, 999999.999999999, -999999.999999999,
                     0.999999999, 9.9999999996, 1e-9, -1e-9, -4e-9, -6e-9, 123456.78901234, 1e6, -1e6, 2e6,
                     std::nan(""), double(INFINITY)})
        for (int d = 0; d <= 10; ++d)
            pruefen(x, d);
    std::mt19937_64 rng(99);
    std::uniform_real_distribution<double> gross(-1e6, 1e6), klein(-2.0, 2.0);
    int beantwortet = 0;
    for (int k = 0; k < 100000; ++k) {
        const double x = k % 3 == 0 ? gross(rng) : k % 3 == 1 ? klein(rng) : std::round(klein(rng) * 1e9) / 1e9;
        beantwortet += pruefen(x, 1 + k % 9);
    }
    if (dezimalzeichen.isEmpty() || dezimalzeichen[0] == QLatin1Char('.')) {
        EXPECT_EQ(beantwortet, 100000) << "the short form answers for every value in its range";
    }
    // Halves in the (d+1)-th decimal and their neighbours on either side, by
    // sign: dyadic values whose exact decimal ends at or just past the
    // rounding place, multiples of 5 * 10^-(d+1), and the largest values.
    for (int d = 1; d <= 9; ++d) {
        std::vector<double> werte;
        for (int k = 1; k <= 40; ++k) {
            const double zweier = std::ldexp(1.0, -k);
            for (double ganz : {0.0, 1.0, 7.0, 12345.0, 999999.0})
                for (double viel : {1.0, 3.0, 5.0, 11.0})
                    werte.push_back(ganz + viel * zweier);
        }
        const double halb = 5 * std::pow(10.0, -(d + 1));
        for (int k = 0; k < 300; ++k)
            werte.push_back((2 * (k * 7919 % 100003) + 1) * halb);
        werte.push_back(999999.9999999995);
        werte.push_back(std::nextafter(1e6, 0.0));
        for (double w : werte)
            for (double v : {w, std::nextafter(w, 0.0), std::nextafter(w, 2e6)})
                for (double x : {v, -v})
                    pruefen(x, d);
    }
}

TEST_P(Zahlen, TextHelpers)
{
    EXPECT_EQ(trimleer(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
    EXPECT_EQ(letztepos(QStringLiteral("\\"), QStringLiteral("C:\\A\\B")), 5);
    EXPECT_EQ(letztepos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(letztepos(QStringLiteral("x"), QString(300, QLatin1Char('x'))), 300);
    EXPECT_EQ(kleinbuchstaben(QStringLiteral("ÄBc1Z")), QStringLiteral("Äbc1z"));
    // CP850 puts "ä" at 0x84, which is "„" in Windows-1252.
    EXPECT_EQ(ansizuoem(QStringLiteral("ä")), QStringLiteral("„"));
    EXPECT_EQ(oemzuansi(QStringLiteral("„")), QStringLiteral("ä"));
    EXPECT_EQ(oemzuansi(ansizuoem(QStringLiteral("Größe 5 µm"))), QStringLiteral("Größe 5 µm"));
    EXPECT_FALSE(hatzeichenueber255(QStringLiteral("Größe")));
    EXPECT_TRUE(hatzeichenueber255(QStringLiteral("Привет")));
    EXPECT_DOUBLE_EQ(double(potenzmitvorzeichen(-2.0L, 3.0L)), -8.0);
    EXPECT_DOUBLE_EQ(double(potenzmitvorzeichen(10.0L, -2.0L)), 0.01);
    EXPECT_EQ(potenzmitvorzeichen(0.0L, 5.0L), 0.0L);
}

TEST_P(Zahlen, CodedTexts)
{
    const QString word = QStringLiteral("Привет");
    const QString codes = textzucodes(word);
    EXPECT_EQ(codes, QStringLiteral("6\t1055\t1088\t1080\t1074\t1077\t1090\t"));
    EXPECT_EQ(codeszutext(codes, 0), word);
    EXPECT_EQ(codeszutext(QStringLiteral("x\t") + codes, 1), word);
    EXPECT_EQ(textzucodes(QStringLiteral("Größe")), QString());
    EXPECT_EQ(codeszutext(QStringLiteral("plain"), 0), QStringLiteral("plain"));
    EXPECT_EQ(codeszutext(QStringLiteral("2\t65\tzz\t"), 0), QString(QStringLiteral("A")) + QChar(0));
    // A damaged count does not run past the fields present.
    EXPECT_EQ(codeszutext(QStringLiteral("2000000000\t65\t"), 0), QString(QStringLiteral("A")) + QChar(0));
}

TEST_P(Zahlen, Swaps)
{
    double a = 1, b = 2;
    tauschereal(a, b);
    EXPECT_EQ(a, 2);
    rcolor_ext x{1, 2, 3}, y{4, 5, 6};
    tauschefarbe(x, y);
    EXPECT_EQ(x, (rcolor_ext{4, 5, 6}));
    QString s = QStringLiteral("s"), t = QStringLiteral("t");
    tauschetext(s, t);
    EXPECT_EQ(s, QStringLiteral("t"));
}

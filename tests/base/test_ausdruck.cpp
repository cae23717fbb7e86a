// The expression evaluator of number fields: its results (including where
// they differ from ordinary precedence), its failures and its warning.
#include "base/ausdruck.h"
#include "locale_fixture.h"
#include "platform/modal.h"

// Runs the evaluator of number-field expressions through tables of input texts and compares the
// text or number that comes back. Fixture-based tests use the running locale: expected results are
// written with a point, and local() puts the locale's separator in before the comparison.
// berechneausdruck is checked for its text result, its empty result on failure and its warning
// box, ausdruckzudouble for the number and for what a failure leaves in the variable. A last test
// feeds in pseudo-random texts without the fixture and only asks that a value, when there is one,
// reads as a number.
class Ausdruck : public LocaleTest {
protected:
    /// Expected result with "." written as the locale's separator.
    QString local(const char* text) const
    {
        QString t = QString::fromLatin1(text);
        return t.replace(QLatin1Char('.'), sep());
    }
};
LOCALE_SUITE(Ausdruck);

TEST_P(Ausdruck, Results)
{
    // Several rows fix an order that differs from school rules. Powers run left to right, so 2^3^2
    // is 8^2 = 64, and a leading sign belongs to its operand, so -2^2 is (-2)^2 = 4. Halves round
    // away from zero: -7/2 is -3.5 and gives -4 without decimals. 1/3*3 ends in nines because the
    // quotient is cut to 15 digits before it is multiplied.
    const struct {
        const char* input;
        int decimals;
        const char* expected;
    } cases[] = {
        {"2+3*4", 0, "14"},
        {"2^3^2", 0, "64"},
        {"-2^2", 0, "4"},
        {"2*-3^2", 0, "18"},
        {"10-2*-3", 0, "16"},
        {"5-3+2", 0, "4"},
        {"5-3+4", 0, "6"},
        {"1-2-3", 0, "-4"},
        {"2(3+4)", 0, "14"},
        {"(1+2)(3+4)", 0, "21"},
        {"3w8", 0, "2"},
        {"wurzel(16)", 0, "4"},
        {"kehrwert(4)", 2, "0.25"},
        {"sin(30)", 1, "0.5"},
        {"atan(1)", 0, "45"},
        {"$ff", 0, "255"},
        {"#10", 0, "16"},
        {"2**3", 0, "8"},
        {"6:4", 1, "1.5"},
        {"1,5+1.5", 0, "3"},
        {"1/3*3", 15, "0.999999999999999"},
        {"1+1/100000", 5, "1.00001"},
        {"1/3", 20, "0.333333333333333"},
        {"1/3", 2, "0.33"},
        {"-7/2", 0, "-4"},
        {"2 * ( 1 + ( 2 * 3 ) )", 0, "14"},
        {"PI", 4, "3.1416"},
        {"cos(60)+tan(45)", 3, "1.500"},
        {"ln(exp(2))", 2, "2.00"},
        {"1e-5*100000", 0, "1"},
        {"2,5e3", 0, "2500"},
        {"k-4", 2, "-0.25"},
        {"((2))", 0, "2"},
        // A number right before a function multiplies it; a root operator
        // keeps working with a group as its operand.
        {"2sin(30)", 0, "1"},
        {"2pi", 2, "6.28"},
        {"3w(8)", 0, "2"},
    };
    for (const auto& c : cases) {
        QString result;
        const bool ok = berechneausdruck(QString::fromLatin1(c.input), quint8(c.decimals), false, result);
        EXPECT_TRUE(ok) << c.input;
        EXPECT_EQ(result, local(c.expected)) << c.input;
    }
}

// Long sums and products used to come back empty from 26 terms on: the
// guard of the operator passes was tied to the length of the text, which
// shrinks with every step. Every term count gives the expression's value.
TEST_P(Ausdruck, LongSumsAndProductsKeepTheirValue)
{
    const struct {
        const char* term;
        const char* op;
        int decimals;
        // Gives the value for n terms in closed form, independent of the evaluator. For 2-2-2, n
        // is 3 and the formula gives 2 - 2 * 2 = -2.
        double (*value)(int n);
    } kinds[] = {
        {"1", "+", 0, [](int n) { return double(n); }},
        {"0.1", "+", 1, [](int n) { return n / 10.0; }},
        {"-1", "*", 0, [](int n) { return n % 2 ? -1.0 : 1.0; }},
        {"1", "*", 0, [](int) { return 1.0; }},
        {"2", "-", 0, [](int n) { return 2.0 - 2.0 * (n - 1); }},
        {"1", "/", 0, [](int) { return 1.0; }},
    };
    std::vector<int> counts;
    // The small counts run without a gap, so a limit on the number of operator steps shows at the
    // exact count where it starts to bite.
    for (int n = 1; n <= 40; ++n)
        counts.push_back(n);
    for (int n : {99, 100, 101, 500, 1000, 1999, 2000})
        counts.push_back(n);
    for (const auto& k : kinds) {
        for (int n : counts) {
            QStringList terms;
            for (int i = 0; i < n; ++i)
                terms << QString::fromLatin1(k.term);
            const QString text = terms.join(QLatin1String(k.op));
            QString result;
            // A failure leaves no text to read, so the case is reported once and the loop goes on
            // with the next count.
            if (!berechneausdruck(text, quint8(k.decimals), false, result)) {
                ADD_FAILURE() << k.term << k.op << " x " << n << " gives no value";
                continue;
            }
            double v = 0;
            EXPECT_TRUE(textzureal(QString(result).replace(sep(), QStringLiteral(".")), v))
                << k.term << k.op << " x " << n << ": " << result.toStdString();
            EXPECT_NEAR(v, k.value(n), 1e-9) << k.term << k.op << " x " << n;
        }
    }
}

TEST_P(Ausdruck, LargeValuesAreWrittenInFull)
{
    QString result;
    // The double nearest to 10^40 is not exactly that power of ten. The expected zeros therefore
    // also demand that digits beyond the significant ones are not printed.
    ASSERT_TRUE(berechneausdruck(QStringLiteral("1e20*1e20"), 0, false, result));
    EXPECT_EQ(result, QStringLiteral("1") + QString(40, QLatin1Char('0')));
}

TEST_P(Ausdruck, Failures)
{
    const char* const cases[] = {"",      "(2, )(",     "1/0",  "wurzel(-1)", "ln(0)", "abc", ")(",
                                 "2+",    "$",          "2$ff", "$ff.5",      "$1ffffffffffffffff", "()",
                                 "(-8)^0.5", "10^400",  "k0",   "exp(1000)",  "2k",    "*3"};
    for (const char* input : cases) {
        // The old text shows that a failing call empties the result instead of leaving it as it
        // was.
        QString result = QStringLiteral("old");
        EXPECT_FALSE(berechneausdruck(QString::fromLatin1(input), 2, false, result)) << input;
        EXPECT_TRUE(result.isEmpty()) << input << " gave " << result.toStdString();
    }
}

TEST_P(Ausdruck, WarningNamesTheExpression)
{
    platform::ModalRequest seen;
    // The responder has to be queued before the call, because the box opens and is answered inside
    // berechneausdruck.
    platform::queueResponder([&](platform::ModalRequest& r) {
        seen = r;
        return 1;
    });
    QString result;
    EXPECT_FALSE(berechneausdruck(QStringLiteral("1.5/0"), 2, true, result));
    EXPECT_EQ(seen.title, QStringLiteral("Warnung"));
    // The box quotes the expression with the locale's separator, so 1.5/0 appears as 1,5/0 where
    // the comma is used.
    EXPECT_EQ(seen.text, QStringLiteral("Ausdruck konnte nicht augewertet werden:\n1") + sep() + QStringLiteral("5/0"));
    EXPECT_EQ(seen.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_P(Ausdruck, TextToDouble)
{
    const struct {
        const char* input;
        bool ok;
        double value;
    } cases[] = {{"3,5", true, 3.5},       {"2*3,5", true, 7.0}, {" 1+1 ", true, 2.0},  {"1/3", true, 0.333333333333333},
                 {"x", false, 0.0},        {"1/0", false, 0.0},  {"1e300*1e10", false, 0.0}, {"", false, 0.0}};
    for (const auto& c : cases) {
        // 42 is no result of the table. With false as last argument a failure must leave it
        // untouched, with true it must become 0.
        double v = 42.0;
        EXPECT_EQ(ausdruckzudouble(QString::fromLatin1(c.input), v, false), c.ok) << c.input;
        EXPECT_EQ(v, c.ok ? c.value : 42.0) << c.input;
        double z = 42.0;
        ausdruckzudouble(QString::fromLatin1(c.input), z, true);
        EXPECT_EQ(z, c.ok ? c.value : 0.0) << c.input;
    }
}

TEST(AusdruckRobust, RandomTextsEndWithAValueOrEmpty)
{
    // Arbitrary input from the expression alphabet must neither crash nor
    // hang, and any value that comes back reads as a number.
    const QString alphabet = QStringLiteral("0123456789.,+-*/^()$#ekwpislncoatx :");
    // A fixed nonzero start makes the sequence the same on each run, so a failing text can be
    // reproduced. Zero would stay zero under the shifts and exclusive ors.
    quint32 state = 2463534242u;
    auto next = [&]() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    };
    for (int k = 0; k < 3000; ++k) {
        QString text;
        // Lengths run from 0 to 23, so the empty text is among the inputs.
        const int length = int(next() % 24);
        for (int i = 0; i < length; ++i)
            text += alphabet[int(next() % quint32(alphabet.size()))];
        QString result;
        if (berechneausdruck(text, 3, false, result)) {
            double v = 0;
            EXPECT_TRUE(textzureal(result, v)) << text.toStdString() << " -> " << result.toStdString();
        }
    }
}

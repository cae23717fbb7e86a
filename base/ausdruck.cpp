/*
 * Calculates an expression typed as text by rewriting the text until a single number is left.
 * evaluateExpression unifies the decimal separator and calls run, which normalises the input, then
 * replaces hexadecimal numbers, parentheses with their functions, and reciprocals by their values;
 * operatorPasses reduces the operator chains in between. Intermediate values go back into the text
 * through writeNumber and are read again by readNumber, so both must agree on the working form. A
 * failure travels up as a missing value and ends as an empty string. berechneausdruck adds a
 * warning to this, and ausdruckzudouble tries a plain number first.
 */
#include "base/ausdruck.h"

#include "base/globale.h"
#include "base/zahlen.h"
#include "platform/messagebox.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Works on a shortened text in which one letter stands for each function: a arc tangent, c cosine,
// s sine, t tangent, l natural logarithm, p exponential, w root, k reciprocal. An m after e is the
// minus of an exponent.
class Evaluator {
public:
    explicit Evaluator(QChar separator) : sep_(separator) {}

    /// The whole evaluation; no value when it fails.
    std::optional<double> run(QString s) const;

private:
    QChar sep_;

    static bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
    // Lower case is enough because run lowers the whole text first.
    static bool isHexDigit(QChar c) { return isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f')); }
    static bool isFunction(QChar c) { return QStringLiteral("acstlpw").contains(c); }
    bool isDigitOrSep(QChar c) const { return isDigit(c) || c == sep_; }
    /// Digits, the separator, the exponent mark "e" and "m" (a minus after "e").
    bool isNumberChar(QChar c) const
    {
        return isDigitOrSep(c) || c == QLatin1Char('e') || c == QLatin1Char('m');
    }

    std::optional<double> readNumber(QString t) const;
    QString writeNumber(double v) const;
    std::optional<QString> operatorPasses(QString t) const;
};

std::optional<double> Evaluator::readNumber(QString t) const
{
    // Turns the working form back into standard notation: with a comma as separator, "2,5em7"
    // becomes "2.5e-7".
    t.replace(QLatin1String("em"), QLatin1String("e-"));
    t.replace(sep_, QLatin1Char('.'));
    double v = 0.0;
    if (parseStandardReal(t, v) != ParseResult::Ok)
        return std::nullopt;
    return v;
}

// Working form: 15 significant digits without trailing zeros, fixed point
// from 0.0001 to below 1e15, else mantissa "e" exponent with "em" for a
// negative exponent (so that its minus is no operator).
QString Evaluator::writeNumber(double v) const
{
    const DecimalDigits d = roundSignificant(v, 15);
    if (d.digits.empty())
        return QStringLiteral("0");
    QString text = v < 0 ? QStringLiteral("-") : QString();
    if (d.lead >= -4 && d.lead < 15) {
        // lead is the power of ten of the first digit: 12.5 has the digits 125 and lead 1, so one
        // decimal; 1200 has 12 and lead 3, which would give -2 and is raised to 0.
        const int decimals = std::max(0, int(d.digits.size()) - 1 - d.lead);
        return text + fixedText(d, decimals, sep_);
    }
    // 0.00000025 has the digits 25 and lead -7 and becomes "2,5em7" with a comma as separator.
    text += QLatin1Char(d.digits[0]);
    if (d.digits.size() > 1) {
        text += sep_;
        text += QString::fromLatin1(d.digits.data() + 1, qsizetype(d.digits.size() - 1));
    }
    text += d.lead < 0 ? QStringLiteral("em") : QStringLiteral("e");
    text += QString::number(std::abs(d.lead));
    return text;
}

std::optional<QString> Evaluator::operatorPasses(QString t) const
{
    static const QChar operators[] = {QLatin1Char('^'), QLatin1Char('w'), QLatin1Char('/'),
                                      QLatin1Char('*'), QLatin1Char('+'), QLatin1Char('-')};
    // One pass per operator, in this order of precedence, and from left to right within a pass:
    // 2^3^2 is (2^3)^2 = 64. Division goes before multiplication, so 8/2*4 is 4*4 = 16.
    for (QChar op : operators) {
        // Every step takes out one operator of the pass or one sign before a
        // "+" (a - b + c becomes a + (...)), so the steps of a pass are
        // bounded by the operators and signs the text holds when it starts.
        // The text shrinks as it goes: the bound must not follow its length.
        const qsizetype schritte =
            t.count(op) + t.count(QLatin1Char('+')) + t.count(QLatin1Char('-')) + 2;
        for (qsizetype runde = 0;; ++runde) {
            // Inserted results can leave two signs at the front: -(-5) arrives as "--5" and must
            // become "5". This is repeated each round because a replacement can create such a pair
            // anew.
            if (t.startsWith(QLatin1String("--")) || t.startsWith(QLatin1String("++")))
                t.remove(0, 2);
            if (t.startsWith(QLatin1String("+-")))
                t.remove(0, 1);
            // A leading sign belongs to the first number. If the search did not skip it, "-5"
            // would be taken for a subtraction without a left operand.
            const qsizetype von = (t.startsWith(QLatin1Char('+')) || t.startsWith(QLatin1Char('-'))) ? 1 : 0;
            const qsizetype p = t.indexOf(op, von);
            if (p < 0)
                break;
            if (runde >= schritte)
                return std::nullopt;
            // Left operand: back over number characters; a sign that does
            // not follow a digit belongs to the operand.
            qsizetype l = p;
            while (l > 0) {
                if (isNumberChar(t[l - 1])) {
                    --l;
                    continue;
                }
                // The character before l is no number character here. If a digit or separator
                // precedes it, it is a binary operator and the operand ends; otherwise it is a
                // sign and is taken in, as in "3*-2^2", where the left operand is -2.
                if (l >= 2 && isDigitOrSep(t[l - 2]))
                    break;
                --l;
            }
            // Right operand: a sign, then number characters.
            qsizetype r = p + 1;
            // Skips the sign of the right operand, so "5--4" reads -4 and gives 9. A missing
            // operand leaves a text that readNumber refuses.
            while (r < t.size() && !isDigitOrSep(t[r]))
                ++r;
            while (r < t.size() && isNumberChar(t[r]))
                ++r;
            // In the "+" pass a binary minus before the left operand joins
            // it: a - b + c is a + (-b + c).
            bool verbunden = false;
            if (op == QLatin1Char('+') && l > 0 && t[l - 1] == QLatin1Char('-')) {
                --l;
                verbunden = true;
            }
            const auto a = readNumber(t.mid(l, p - l));
            const auto b = readNumber(t.mid(p + 1, r - p - 1));
            if (!a || !b)
                return std::nullopt;
            double v = 0.0;
            switch (op.unicode()) {
            case '^':
                v = std::pow(*a, *b);
                break;
            case 'w':
                // The degree stands on the left: 3w8 is the third root of 8, that is 2. A degree
                // of 0 would divide by zero.
                if (*a == 0.0)
                    return std::nullopt;
                v = std::pow(*b, 1.0 / *a);
                break;
            case '/':
                if (*b == 0.0)
                    return std::nullopt;
                v = *a / *b;
                break;
            case '*':
                v = *a * *b;
                break;
            case '+':
                v = *a + *b;
                break;
            case '-':
                v = *a - *b;
                break;
            }
            // Catches overflow and undefined powers such as the square root of a negative number,
            // whose result could not be written back as a number.
            if (!std::isfinite(v))
                return std::nullopt;
            QString wert = writeNumber(v);
            // The minus taken into the operand also separated it from the number before. In 10-3+5
            // the part -3+5 gives 2; without the plus the text would become "102" instead of
            // "10+2".
            if (verbunden && !wert.startsWith(QLatin1Char('-')))
                wert.prepend(QLatin1Char('+'));
            t = t.left(l) + wert + t.mid(r);
        }
    }
    return t;
}

std::optional<double> Evaluator::run(QString s) const
{
    // Normalise.
    s = s.toLower();
    s.replace(QLatin1String("**"), QLatin1String("^"));
    s.replace(QLatin1Char('#'), QLatin1Char('$'));
    s.replace(QLatin1Char(':'), QLatin1Char('/'));
    s.remove(QLatin1Char(' '));
    const QString gruppe = formateinstellungen.groupSeparator();
    // A point or comma is left in place, since evaluateExpression has already made both the
    // decimal separator; removing one would change the value.
    if (!gruppe.isEmpty() && gruppe != sep_ && gruppe != QLatin1String(".") && gruppe != QLatin1String(","))
        s.remove(gruppe);
    // "2pi" means 2 times pi, as "2(" means 2 times the group.
    for (qsizetype i = s.indexOf(QLatin1String("pi")); i >= 0; i = s.indexOf(QLatin1String("pi"), i + 1))
        if (i > 0 && (isDigitOrSep(s[i - 1]) || s[i - 1] == QLatin1Char(')')))
            s.insert(i++, QLatin1Char('*'));
    // Must follow the insertion of "*" above, or "2pi" would turn into the number 23,14...
    s.replace(QLatin1String("pi"), QStringLiteral("3") + sep_ + QStringLiteral("1415926535897932385"));
    s.replace(QLatin1String("wurzel"), QLatin1String("w"));
    s.replace(QLatin1String("kehrwert"), QLatin1String("k"));

    // Implicit multiplication: "2(" and ")(", ")$", ")2".
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        // The letters a to f are hexadecimal digits here, so "$f(2)" becomes "$f*(2)". This has to
        // run while the function names are still long: none of them ends in a to f, whereas a
        // shortened "c(" would be torn apart.
        const QChar c = s[i];
        const QChar n = s[i + 1];
        if (((isDigit(c) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))) && n == QLatin1Char('(')) ||
            (c == QLatin1Char(')') && (n == QLatin1Char('$') || n == QLatin1Char('(') || isDigit(n))))
            s.insert(++i, QLatin1Char('*'));
    }

    // Equal counts do not prove the right order; a closing parenthesis that comes too early is
    // caught in the group loop.
    if (s.isEmpty() || s.count(QLatin1Char('(')) != s.count(QLatin1Char(')')))
        return std::nullopt;

    // Hexadecimal numbers.
    for (qsizetype i = s.indexOf(QLatin1Char('$')); i >= 0; i = s.indexOf(QLatin1Char('$'))) {
        // A digit directly before "$" leaves no operator between two numbers.
        if (i > 0 && isHexDigit(s[i - 1]))
            return std::nullopt;
        qsizetype j = i + 1;
        while (j < s.size() && isHexDigit(s[j]))
            ++j;
        // Refuses a "$" without digits, more than the 16 digits that fit into 64 bits, and a
        // fractional part.
        if (j == i + 1 || j - i - 1 > 16 || (j < s.size() && s[j] == sep_))
            return std::nullopt;
        bool ok = false;
        const quint64 wert = s.mid(i + 1, j - i - 1).toULongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        // The value passes through the 15 digits of writeNumber, so longer hexadecimal numbers
        // lose their last places.
        s = s.left(i) + writeNumber(double(wert)) + s.mid(j);
    }

    // Names.
    static const char* const namen[][2] = {{"e+", "e"}, {"e-", "em"},    {"cos", "c"}, {"sin", "s"},
                                          {"arctan", "a"}, {"atan", "a"}, {"tan", "t"}, {"ln", "l"},
                                          {"ep", "p"},   {"exp", "p"}};
    // Comes after the hexadecimal numbers, because "$1e+2" is 30 + 2 and would otherwise become
    // $1e2, that is 482. The order in the table counts too: arctan and atan must go before tan,
    // which they contain.
    for (const auto& n : namen)
        s.replace(QLatin1String(n[0]), QLatin1String(n[1]));
    // A function or reciprocal right after a number multiplies it ("2sin(30)").
    for (qsizetype i = 1; i < s.size(); ++i)
        if (QStringLiteral("acstlpk").contains(s[i]) && (isDigitOrSep(s[i - 1]) || s[i - 1] == QLatin1Char(')')))
            s.insert(i++, QLatin1Char('*'));

    // Groups in parentheses, innermost first.
    while (s.contains(QLatin1Char('('))) {
        const qsizetype erste = s.indexOf(QLatin1Char('('));
        // The first closing parenthesis and the last opening one before it enclose a group without
        // inner groups. In 2*(3+(4-1)) this takes 4-1 first, leaving 2*(3+3) and then 2*6.
        const qsizetype zu = s.indexOf(QLatin1Char(')'), erste);
        if (zu < 0)
            return std::nullopt;
        const qsizetype auf = s.lastIndexOf(QLatin1Char('('), zu);
        const auto inhalt = operatorPasses(s.mid(auf + 1, zu - auf - 1));
        if (!inhalt)
            return std::nullopt;
        // Fails for an empty group and for whatever operatorPasses could not bring down to one
        // number.
        const auto wert = readNumber(*inhalt);
        if (!wert)
            return std::nullopt;
        double v = *wert;
        qsizetype start = auf;
        const QChar f = auf > 0 ? s[auf - 1] : QChar();
        // A "w" after a number is the root operator ("3w(8)"), not the
        // square root function.
        const bool wurzelOperator = f == QLatin1Char('w') && auf > 1 && isNumberChar(s[auf - 2]);
        if (auf > 0 && isFunction(f) && !wurzelOperator) {
            // Angles are in degrees: sin(30) gives 0.5, and the arc tangent is turned back into
            // degrees.
            const double rad = v * kPi / 180.0;
            switch (f.unicode()) {
            case 'a':
                v = std::atan(v) * 180.0 / kPi;
                break;
            case 'c':
                v = std::cos(rad);
                break;
            case 's':
                v = std::sin(rad);
                break;
            case 't':
                v = std::tan(rad);
                break;
            case 'l':
                if (v <= 0.0)
                    return std::nullopt;
                v = std::log(v);
                break;
            case 'p':
                v = std::exp(v);
                break;
            case 'w':
                if (v < 0.0)
                    return std::nullopt;
                v = std::sqrt(v);
                break;
            }
            if (!std::isfinite(v))
                return std::nullopt;
            // The function letter is replaced along with its parentheses.
            start = auf - 1;
        }
        s = s.left(start) + writeNumber(v) + s.mid(zu + 1);
    }

    // Reciprocals.
    while (s.contains(QLatin1Char('k'))) {
        const qsizetype i = s.indexOf(QLatin1Char('k'));
        qsizetype j = i + 1;
        bool negativ = false;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-'))) {
            // The sign is kept apart so that k-4 gives -0.25. By now k(4) has become k4, and as
            // the remaining operators come later, k2^2 is (1/2)^2 = 0.25.
            negativ = s[j] == QLatin1Char('-');
            ++j;
        }
        const qsizetype von = j;
        while (j < s.size() && (isNumberChar(s[j]) || s[j] == QLatin1Char(',')))
            ++j;
        const auto x = readNumber(s.mid(von, j - von));
        if (!x || *x == 0.0)
            return std::nullopt;
        const double v = negativ ? -1.0 / *x : 1.0 / *x;
        if (!std::isfinite(v))
            return std::nullopt;
        s = s.left(i) + writeNumber(v) + s.mid(j);
    }

    const auto rest = operatorPasses(s);
    if (!rest)
        return std::nullopt;
    return readNumber(*rest);
}

QChar systemSeparator()
{
    return systemdezimalzeichen.isEmpty() ? QLatin1Char('.') : systemdezimalzeichen[0];
}

} // namespace

QString evaluateExpression(const QString& text, int nachkommastellen, QString* normalisiert)
{
    const QChar sep = systemSeparator();
    QString s = text;
    // Both marks are accepted as decimal separator, whatever the system uses; neither can
    // therefore group thousands.
    if (sep == QLatin1Char(','))
        s.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    // Set before the evaluation, so that the caller has the text for its warning when that fails.
    if (normalisiert)
        *normalisiert = s;
    const auto wert = Evaluator(sep).run(s);
    if (!wert)
        return {};
    // Up to 18 significant digits; digits beyond the shortest form that reads
    // back as the value are zeros.
    const int d = std::clamp(nachkommastellen, 0, 18);
    const DecimalDigits kurz = shortestDecimal(*wert);
    // The second argument is the lowest decimal place kept. With 2 places 1234.567 is rounded at
    // -2; with 18 places and 12.5 the limit of 18 significant digits takes over at 1 - 17 = -16.
    const DecimalDigits gerundet = roundDigits(kurz, std::max(-d, kurz.lead - 17));
    QString ergebnis = fixedText(gerundet, d, sep);
    // No minus when rounding leaves nothing: -0.001 with two places is shown as zero.
    if (*wert < 0 && !gerundet.digits.empty())
        ergebnis.prepend(QLatin1Char('-'));
    // A request for more than 15 places means as many as needed: the padding zeros go, and with a
    // whole number the separator too. The zeros of 100 are kept because the separator stops the
    // loop.
    if (nachkommastellen > 15 && d > 0) {
        while (ergebnis.endsWith(QLatin1Char('0')))
            ergebnis.chop(1);
        if (ergebnis.endsWith(sep))
            ergebnis.chop(1);
    }
    return ergebnis;
}

bool berechneausdruck(const QString& text, quint8 nachkommastellen, bool warnen, QString& ergebnis)
{
    QString normalisiert;
    ergebnis = evaluateExpression(text, nachkommastellen, &normalisiert);
    if (ergebnis.isEmpty() && warnen)
        platform::messageBox(QStringLiteral("Warnung"),
                             QStringLiteral("Ausdruck konnte nicht augewertet werden:") + QLatin1Char('\n') +
                                 normalisiert,
                             {QStringLiteral("OK")}, 1, 1, platform::MessageIcon::Warning);
    // An empty result is the sign of failure, since a calculated value has at least one digit.
    return !ergebnis.isEmpty();
}

bool ausdruckzudouble(const QString& text, double& wert, bool nullsetzen)
{
    if (textzureal(text, wert, nullsetzen))
        return true;
    QString t = text;
    QString ergebnis;
    // 40 places are cut to 18 and select the form without trailing zeros. If the evaluation fails,
    // t keeps the original text for the last attempt below.
    if (berechneausdruck(text, 40, false, ergebnis) && pruefereal(ergebnis) == 0)
        t = ergebnis;
    const qsizetype komma = t.indexOf(QLatin1Char(','));
    if (komma >= 0)
        t[komma] = QLatin1Char('.');
    // Completes ".5" to "0.5" and, further down, "5." to "5.0" before the standard parser sees
    // them.
    if (t.startsWith(QLatin1Char('.')))
        t.prepend(QLatin1Char('0'));
    t = trimBlanksAndControls(t);
    if (t.endsWith(QLatin1Char('.')))
        t += QLatin1Char('0');
    double v = 0.0;
    // Parsed into a local variable, so that a failed attempt does not overwrite wert here unless
    // nullsetzen asks for 0.
    if (parseStandardReal(t, v) == ParseResult::Ok) {
        wert = v;
        return true;
    }
    if (nullsetzen)
        wert = 0.0;
    return false;
}

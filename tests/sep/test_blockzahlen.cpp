// The numbers of the block lines: the readers on text and on bytes accept,
// round and refuse exactly as the general file-number readers do, and a
// refused line names its text and line number.
#include "base/zahlen.h"
#include "sep/blockzeilen.h"
#include "sep/sepzahlen_p.h"

#include <QStringList>
#include <bit>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <random>

namespace
{

/// The general readers on the first value of the text: the rules the block
/// readers must keep.
bool alteganzzahl(const QString& text, int& wert)
{
    const QString w = erstereswert(text);
    qint32 v = 0;
    if (w.isEmpty() || !parseFileInt(w, v))
        return false;
    wert = v;
    return true;
}

bool altereal(const QString& text, double& wert)
{
    const QString w = erstereswert(text);
    double v = 0;
    if (w.isEmpty() || !parseFileReal(w, v) || !std::isfinite(v))
        return false;
    wert = v;
    return true;
}

bool gleichebits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

const QStringList& faelle()
{
    static const QStringList f = {
        // blanks, signs, separators
        QString(), QStringLiteral(" "), QStringLiteral("\t"), QStringLiteral("0"), QStringLiteral("-0"),
        QStringLiteral("+7"), QStringLiteral("-"), QStringLiteral("+"), QStringLiteral("+-1"), QStringLiteral("--1"),
        QStringLiteral("12 34"), QStringLiteral("\t 42\tx"), QStringLiteral("  12  "), QStringLiteral("007"),
        QStringLiteral("42x"), QStringLiteral("x42"), QStringLiteral("4 2"), QStringLiteral("12#3"),
        // the edges of 32 bits and far beyond
        QStringLiteral("2147483647"), QStringLiteral("2147483648"), QStringLiteral("-2147483648"),
        QStringLiteral("-2147483649"), QStringLiteral("4294967296"), QStringLiteral("-4294967297"),
        QStringLiteral("99999999999999999999"), QStringLiteral("1099511627776"),
        QStringLiteral("00000000000000000000000000000000000000000000000000000000000000000000000000001"),
        // other number forms
        QStringLiteral("0x10"), QStringLiteral("$10"), QStringLiteral("x1"), QStringLiteral("1e3"),
        QStringLiteral("1.5"), QStringLiteral("1,5"), QStringLiteral("-.5"), QStringLiteral("+.5"),
        QStringLiteral("5."), QStringLiteral("."), QStringLiteral("-."), QStringLiteral("1e"), QStringLiteral("1e+"),
        QStringLiteral("1E-3"), QStringLiteral("1.e2"), QStringLiteral(".e2"), QStringLiteral("1.5E+0003"),
        QStringLiteral("1.5.2"), QStringLiteral("1e2.5"), QStringLiteral("1e+-2"), QStringLiteral("0.1"),
        QStringLiteral("1.0000000000000000E+0000"), QStringLiteral(" 2.50000000000000E-0001 rest"),
        QStringLiteral("-0.0"), QStringLiteral("9007199254740993"), QStringLiteral("0.30000000000000004"),
        // overflow, underflow, the smallest subnormal and halfway cases
        QStringLiteral("1e400"), QStringLiteral("-1e400"), QStringLiteral("1e-400"), QStringLiteral("-1e-400"),
        QStringLiteral("4.9406564584124654e-324"), QStringLiteral("2.4703282292062327e-324"),
        QStringLiteral("2.4703282292062328e-324"), QStringLiteral("1.7976931348623157e308"),
        QStringLiteral("1.7976931348623158e308"), QStringLiteral("1.7976931348623159e308"),
        QStringLiteral("1e99999999999999999999"), QStringLiteral("1e-99999999999999999999"),
        QStringLiteral("0e99999999999999999999"),
        QStringLiteral("123456789012345678901234567890123456789012345678901234567890.123456789e-30"),
        QString(400, QLatin1Char('9')), QStringLiteral("0.") + QString(400, QLatin1Char('0')) + QStringLiteral("1"),
        // not numbers at all
        QStringLiteral("nan"), QStringLiteral("inf"), QStringLiteral("-inf"), QStringLiteral("abc"),
        // characters outside ASCII: a no-break space is no separator, wide digits no digits
        QStringLiteral("\u00a012"), QStringLiteral("12\u00a0"), QStringLiteral("\uff11\uff12"),
        QStringLiteral("1\u00e92"), QStringLiteral("\u00b2"),
    };
    return f;
}

} // namespace

TEST(Blockzahlen, TextAndBytesReadEveryFormAsTheGeneralReaders)
{
    for (const QString& text : faelle()) {
        const QByteArray bytes = text.toLatin1();
        const bool latin1 = QString::fromLatin1(bytes) == text;

        int alt = -12345, neu = -12345, ausbytes = -12345;
        const bool altok = alteganzzahl(text, alt);
        EXPECT_EQ(blockganzzahl(QStringView(text), neu), altok) << qPrintable(text);
        EXPECT_EQ(neu, alt) << qPrintable(text);
        if (latin1) {
            EXPECT_EQ(blockganzzahl(QByteArrayView(bytes), ausbytes), altok) << qPrintable(text);
            EXPECT_EQ(ausbytes, alt) << qPrintable(text);
        }

        double ralt = -12345.5, rneu = -12345.5, rbytes = -12345.5;
        const bool raltok = altereal(text, ralt);
        EXPECT_EQ(blockreal(QStringView(text), rneu), raltok) << qPrintable(text);
        EXPECT_TRUE(gleichebits(rneu, ralt)) << qPrintable(text) << " " << rneu << " " << ralt;
        if (latin1) {
            EXPECT_EQ(blockreal(QByteArrayView(bytes), rbytes), raltok) << qPrintable(text);
            EXPECT_TRUE(gleichebits(rbytes, ralt)) << qPrintable(text);
        }
    }
}

// The interpreter's depths and sample depths: leading blanks, then the
// standard real form and nothing else; the value and every refusal as the
// standard real reader gives them. Texts of digits, signs, points, exponents,
// commas, blanks and tabs in any order and length.
TEST(Blockzahlen, InterpreterNumbersReadAsTheStandardReader)
{
    std::mt19937 z(7);
    const QString zeichen = QStringLiteral("0123456789012345678.....--++eE ,\tx");
    for (int lauf = 0; lauf < 200000; ++lauf) {
        QString text;
        for (int n = int(z() % (lauf % 9 == 0 ? 40 : 9)); n > 0; --n)
            text += zeichen.at(qsizetype(z() % zeichen.size()));
        qsizetype i = 0;
        while (i < text.size() && text.at(i) == QLatin1Char(' '))
            ++i;
        double alt = -7, neu = -7;
        const bool altok = parseStandardReal(text.mid(i), alt) == ParseResult::Ok && std::isfinite(alt);
        const bool neuok = sepintern::strengzahl(text, neu);
        ASSERT_EQ(neuok, altok) << text.toStdString();
        if (altok) {
            ASSERT_EQ(std::bit_cast<quint64>(neu), std::bit_cast<quint64>(alt)) << text.toStdString();
        } else {
            ASSERT_EQ(neu, -7) << "a refused text leaves the value alone: " << text.toStdString();
        }
    }
}

TEST(Blockzahlen, RefusedLinesNameTheirTextAndLineNumber)
{
    struct Fall {
        QByteArray zeile; // the third line of the stream
        bool ganz;        // read as an integer (else as a real)
        const char* fehler;
    };
    const QByteArray lang = "1" + QByteArray(60, 'x');
    for (const Fall& f : {
             Fall{"12 34", true, ""},
             Fall{"1.5", true, "Block, Zeile 3: Ganze Zahl erwartet statt \"1.5\""},
             Fall{"", true, "Block, Zeile 3: Ganze Zahl erwartet"},
             Fall{"  ", true, "Block, Zeile 3: Ganze Zahl erwartet"},
             Fall{"2147483648", true, "Block, Zeile 3: Ganze Zahl erwartet statt \"2147483648\""},
             Fall{"\xe4rger", true, "Block, Zeile 3: Ganze Zahl erwartet statt \"\xc3\xa4rger\""},
             Fall{lang, true,
                  "Block, Zeile 3: Ganze Zahl erwartet statt \"1xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\""},
             Fall{" x1", true, "Block, Zeile 3: Ganze Zahl erwartet statt \"x1\""},
             Fall{" -2.5e1\tRest", false, ""},
             Fall{"1,5", false, "Block, Zeile 3: Zahl erwartet statt \"1,5\""},
             Fall{"1e400", false, "Block, Zeile 3: Zahl erwartet statt \"1e400\""},
             Fall{"nan", false, "Block, Zeile 3: Zahl erwartet statt \"nan\""},
         }) {
        Speicherquelle q("a\r\nb\r\n" + f.zeile + "\r\n7\r\n");
        q.ueberspringen(2);
        if (f.ganz)
            q.ganzzahl();
        else
            q.real();
        EXPECT_EQ(q.fehler(), QString::fromUtf8(f.fehler)) << f.zeile.constData();
        // After an error every read yields 0; else the next line reads on.
        EXPECT_EQ(q.ganzzahl(), *f.fehler ? 0 : 7) << f.zeile.constData();
    }
}

TEST(Textpool, EqualTextsShareOneCopyUpToTheLimit)
{
    Textpool pool;
    const QString a = pool.teilen(QStringLiteral("Sand, mittelkörnig").left(18));
    const QString b = pool.teilen(QString::fromUtf8("Sand, mittelkörnig"));
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.constData(), b.constData());
    EXPECT_TRUE(pool.teilen(QString()).isNull()) << "a null text stays null";
    EXPECT_FALSE(pool.teilen(QLatin1String("")).isNull()) << "an empty text stays empty, not null";

    // A file of only different texts fills the pool to its limit: the texts
    // after that are kept as they are, those in the pool are still shared.
    for (int i = 0; i < Textpool::kTexteMax; ++i)
        pool.teilen(QString::number(i));
    EXPECT_NE(pool.teilen(QString::fromUtf8("spät")).constData(),
              pool.teilen(QString::fromUtf8("spät")).constData());
    EXPECT_EQ(pool.teilen(QString::fromUtf8("Sand, mittelkörnig")).constData(), a.constData());
}

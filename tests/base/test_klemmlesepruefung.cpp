// Reading back what was put away: number tables pasted from a spreadsheet or
// a text editor (line ends of every kind, decimal commas, quoted and empty
// cells, row limits, very long lines), value blocks of the clipboard buffer
// that arrive cut short, and the binary file stream at the end of its file
// and when its writes fail.
#include "base/bufstream.h"
#include "base/klemmbrett.h"
#include "locale_fixture.h"
#include "platform/clipboard.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

namespace
{

QByteArray dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool dateischreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

bool bitgleich(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ============================================================== table reader

struct Tabelle {
    const char* name;
    QString text;
    int spalten;
    std::vector<std::vector<double>> zeilen;
    int maximal = 100;
};

/// Takes the rows from the text and compares them with the expected ones.
void zeilenpruefen(tklemmbrett_auslesen& t, const Tabelle& f, qint32 n)
{
    ASSERT_EQ(n, qint32(f.zeilen.size())) << f.name;
    for (int z = 0; z < n; ++z)
        for (int s = 0; s < f.spalten; ++s)
            EXPECT_DOUBLE_EQ(t.get_double(z + 1, s + 1), f.zeilen[size_t(z)][size_t(s)])
                << f.name << ": row " << z + 1 << " column " << s + 1;
    EXPECT_EQ(t.get_double(n + 1, 1), 0) << f.name << ": no row beyond the rows taken";
}

void ausdemtext(const Tabelle& f)
{
    tklemmbrett_auslesen t;
    qint32 n = -1;
    ASSERT_TRUE(t.auswerten(f.text, n, f.maximal, f.spalten)) << f.name;
    zeilenpruefen(t, f, n);
}

void ausdemklemmbrett(const Tabelle& f)
{
    ASSERT_TRUE(platform::clipboardSetText(f.text)) << f.name;
    tklemmbrett_auslesen t;
    qint32 n = -1;
    ASSERT_TRUE(t.lesen(n, f.maximal, f.spalten)) << f.name;
    zeilenpruefen(t, f, n);
}

} // namespace

// A line ends at LF only, with one CR before it dropped: text from Windows,
// from Unix and mixed pastes give the same rows, while a lone CR ends no line
// and leaves the text one line of which at most the first cell is a number.
TEST(KlemmLesePruefTabelle, LineEndsThroughTheClipboard)
{
    const Tabelle faelle[] = {
        {"LF", "1;2\n3;4\n", 2, {{1, 2}, {3, 4}}},
        {"CR LF", "1;2\r\n3;4\r\n", 2, {{1, 2}, {3, 4}}},
        {"mixed, last line without an end", "1;2\n3;4\r\n5;6", 2, {{1, 2}, {3, 4}, {5, 6}}},
        {"empty lines of both kinds", "\n\r\n1;2\n\r\n\n3;4\r\n\r\n", 2, {{1, 2}, {3, 4}}},
        {"only line ends", "\r\n\n\r\n", 2, {}},
        {"CR alone ends no line", "1;2\r3;4\r5;6\r", 2, {}},
        {"CR alone, one column: the first cell only", "1;2\r3;4\r", 1, {{1}}},
        {"leading control characters", "\f\v7;8\r\n", 2, {{7, 8}}},
    };
    for (const Tabelle& f : faelle)
        ausdemklemmbrett(f);
}

// Numbers are read with "." and with a decimal comma whatever the user's
// locale is: a German system must not take the point of 1.234 for a
// thousands mark, nor a C locale refuse the comma.
class KlemmLesePruefTabelleZahlen : public LocaleTest
{
};

LOCALE_SUITE(KlemmLesePruefTabelleZahlen);

TEST_P(KlemmLesePruefTabelleZahlen, DecimalCommasPointsSignsAndExponents)
{
    const Tabelle faelle[] = {
        {"comma without digits before or after", ",5;2,", 2, {{0.5, 2}}},
        {"signed commas", "-,5\t+1,0", 2, {{-0.5, 1}}},
        {"point and comma side by side", "1.5;2,5", 2, {{1.5, 2.5}}},
        {"point is never a thousands mark", "1.234;5", 2, {{1.234, 5}}},
        {"comma with exponents", "1,5e2\t-2,5E-1", 2, {{150, -0.25}}},
        {"blanks around commas", " 0,25 ;  7,5 ", 2, {{0.25, 7.5}}},
        {"two points", "1.2.3;4", 2, {}},
        {"words are no numbers", "nan;1\ninf;2\n-Inf;3\n", 2, {}},
        {"bare sign", "-;1", 2, {}},
    };
    for (const Tabelle& f : faelle)
        ausdemtext(f);
}

// Spreadsheets may quote their cells; a quoted cell is text, so its row is
// skipped, and a quoted header does not stop the reading.
TEST(KlemmLesePruefTabelle, QuotedCellsAreText)
{
    const Tabelle faelle[] = {
        {"quoted numbers", "\"1,5\";\"2\"\r\n", 2, {}},
        {"one quoted cell", "1\t\"2\"\r\n", 2, {}},
        {"quoted header, then numbers", "\"Tiefe\"\t\"Wert\"\r\n0,5\t3\r\n1\t4\r\n", 2, {{0.5, 3}, {1, 4}}},
        {"quoted cell beyond the columns asked for", "1;2;\"Bemerkung\"\n", 2, {{1, 2}}},
    };
    for (const Tabelle& f : faelle)
        ausdemtext(f);
}

// Runs of one delimiter count as one: empty spreadsheet cells vanish and the
// cells to their right move left. A cell that holds a blank is not empty.
TEST(KlemmLesePruefTabelle, EmptyCellsAndLines)
{
    const Tabelle faelle[] = {
        {"empty cells move the columns left", "1\t\t3\t4\n", 3, {{1, 3, 4}}},
        {"long run of semicolons", "1;;;;;2\n", 2, {{1, 2}}},
        {"empty cells at the end", "1\t2\t\t\t\n", 2, {{1, 2}}},
        {"empty cells before the first", "\t\t\t1\t2\n", 2, {{1, 2}}},
        {"a cell holding a blank", "1; ;2\n", 2, {}},
        {"empty last cell", "5;\n", 2, {}},
        {"empty lines and lines of blanks or TABs", "\n1;2\n\n   \n\t\t\n;;;\n3;4\n", 2, {{1, 2}, {3, 4}}},
    };
    for (const Tabelle& f : faelle)
        ausdemtext(f);
}

// Lines with fewer numbers than asked are skipped and the reading goes on;
// a line that holds one number and no delimiter gives that number in every
// column.
TEST(KlemmLesePruefTabelle, RowsWithTooFewNumbers)
{
    const Tabelle faelle[] = {
        {"too few, then a single number", "1;2\n3;x\n4\n", 2, {{1, 2}, {4, 4}}},
        {"three asked, two given", "1;2\n1;2;3\n", 3, {{1, 2, 3}}},
        {"a single number fills three columns", "7\n", 3, {{7, 7, 7}}},
        {"text in the middle", "1;x;3\n5;6;7\n", 3, {{5, 6, 7}}},
        {"text first", "Tiefe 1;2\n", 2, {}},
    };
    for (const Tabelle& f : faelle)
        ausdemtext(f);
}

TEST(KlemmLesePruefTabelle, TheRowLimitStopsTheReading)
{
    const Tabelle faelle[] = {
        {"exactly the limit", "1\n2\n3\n", 1, {{1}, {2}, {3}}, 3},
        {"one row behind skipped lines", "x\n\n7\nzz\n8\n9\n", 1, {{7}}, 1},
    };
    for (const Tabelle& f : faelle)
        ausdemtext(f);

    // Many more lines than the limit: the first rows are taken, the rest is
    // not looked at.
    QString text;
    for (int i = 1; i <= 50000; ++i)
        text += QStringLiteral("%1\t%2,5\r\n").arg(i).arg(i);
    tklemmbrett_auslesen t;
    qint32 n = 0;
    ASSERT_TRUE(t.auswerten(text, n, 10, 2));
    EXPECT_EQ(n, 10);
    EXPECT_EQ(t.get_double(10, 1), 10);
    EXPECT_EQ(t.get_double(10, 2), 10.5);
    EXPECT_EQ(t.get_double(11, 1), 0);
}

// Long lines from wide spreadsheets or long runs of blanks are read whole.
TEST(KlemmLesePruefTabelle, VeryLongLines)
{
    QString breit;
    for (int i = 1; i <= 20000; ++i)
        breit += QString::number(i) + u';';
    breit += QStringLiteral("\r\n");
    const QString grosszahl = QStringLiteral("1") + QString(299, u'0');

    const Tabelle faelle[] = {
        {"20000 columns, three asked", breit, 3, {{1, 2, 3}}},
        {"100000 blanks between two numbers",
         QStringLiteral("1") + QString(100000, u' ') + QStringLiteral("2\n"),
         2,
         {{1, 2}}},
        {"100000 TABs before the number", QString(100000, u'\t') + QStringLiteral("5\n"), 2, {{5, 5}}},
        {"a text cell of 100000 letters, then a row",
         QString(100000, u'x') + QStringLiteral(";1\n2;3\n"),
         2,
         {{2, 3}}},
        {"a number of 300 digits", grosszahl + QStringLiteral(";1\n"), 2, {{1e299, 1}}},
    };
    for (const Tabelle& f : faelle)
        ausdemtext(f);
    // The wide line through the clipboard as well.
    ausdemklemmbrett(faelle[0]);
}

// A reading that finds no text forgets the rows of the reading before it.
TEST(KlemmLesePruefTabelle, NoTextOnTheClipboardLeavesNoRows)
{
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("1;2\n3;4\n")));
    tklemmbrett_auslesen t;
    qint32 n = 0;
    ASSERT_TRUE(t.lesen(n, 10, 2));
    ASSERT_EQ(n, 2);
    tklemmbrett k;
    k.plusstr(QStringLiteral("BLOCK"));
    ASSERT_TRUE(k.schreiben(false));
    qint32 m = 77;
    EXPECT_FALSE(t.lesen(m, 10, 2));
    EXPECT_EQ(m, 77);
    for (int z = 1; z <= 2; ++z)
        for (int s = 1; s <= 2; ++s)
            EXPECT_EQ(t.get_double(z, s), 0) << z << "/" << s;
}

// ============================================================== value buffer

namespace
{

/// Records the messages of the clipboard buffer.
class KlemmLesePruefPuffer : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        klemmbrettmelder().fehler = [this](const QString& t, const QString& x, const QString& k) {
            meldungen << t + u'/' + x + u'/' + k;
        };
        klemmbrettmelder().bestaetigung = [this](const QString& x) { meldungen << x; };
    }
    void TearDown() override { klemmbrettmelder() = Klemmbrettmelder{}; }
    QStringList meldungen;
};

/// One value of a block: how it is put in, and how it is read back with a
/// check of the value read (or, after a failed read, of the untouched
/// variable).
struct Wert {
    const char* name;
    std::function<void(tklemmbrett&)> hinein;
    /// Reads one value; `richtig` tells whether the variable holds what it
    /// must: the value put in after a successful read, the old content
    /// after a failed one.
    std::function<bool(tklemmbrett&, bool& richtig)> heraus;
};

template <typename T, typename Get>
Wert wert(const char* name, T w, T alt, std::function<void(tklemmbrett&, const T&)> plus, Get get)
{
    return Wert{name, [w, plus](tklemmbrett& k) { plus(k, w); },
                [w, alt, get](tklemmbrett& k, bool& richtig) {
                    T v = alt;
                    const bool ok = get(k, v);
                    richtig = ok ? v == w : v == alt;
                    return ok;
                }};
}

std::vector<Wert> allewerte()
{
    std::vector<Wert> w;
    w.push_back(wert<QString>(
        "header", QStringLiteral("KOPF"), QStringLiteral("alt"),
        [](tklemmbrett& k, const QString& v) { k.plusstr(v); },
        [](tklemmbrett& k, QString& v) { return k.getstr(v); }));
    w.push_back(wert<qint32>(
        "int", -123456, 99, [](tklemmbrett& k, const qint32& v) { k.plusint(v); },
        [](tklemmbrett& k, qint32& v) { return k.getint(v); }));
    w.push_back(wert<quint8>(
        "byte", 200, 9, [](tklemmbrett& k, const quint8& v) { k.plusbyte(v); },
        [](tklemmbrett& k, quint8& v) { return k.getbyte(v); }));
    w.push_back(wert<QChar>(
        "char", QChar(0x00E4), QChar(u'#'), [](tklemmbrett& k, const QChar& v) { k.pluschar(v); },
        [](tklemmbrett& k, QChar& v) { return k.getchar(v); }));
    w.push_back(wert<qint32>(
        "lint", INT_MAX, 99, [](tklemmbrett& k, const qint32& v) { k.pluslint(v); },
        [](tklemmbrett& k, qint32& v) { return k.getlint(v); }));
    w.push_back(wert<qint8>(
        "sint", -5, 9, [](tklemmbrett& k, const qint8& v) { k.plussint(v); },
        [](tklemmbrett& k, qint8& v) { return k.getsint(v); }));
    w.push_back(wert<float>(
        "single", 1.25f, 9.0f, [](tklemmbrett& k, const float& v) { k.plussing(v); },
        [](tklemmbrett& k, float& v) { return k.getsing(v); }));
    w.push_back(wert<double>(
        "double", -2.5e-3, 9.0, [](tklemmbrett& k, const double& v) { k.plusdoub(v); },
        [](tklemmbrett& k, double& v) { return k.getdoub(v); }));
    w.push_back(wert<QString>(
        "German text", QString::fromUtf8("Straße"), QStringLiteral("alt"),
        [](tklemmbrett& k, const QString& v) { k.plusstr(v); },
        [](tklemmbrett& k, QString& v) { return k.getstr(v); }));
    w.push_back(wert<QString>(
        "coded text", QString::fromUtf8("Привет"), QStringLiteral("alt"),
        [](tklemmbrett& k, const QString& v) { k.plusstr(v); },
        [](tklemmbrett& k, QString& v) { return k.getstr(v); }));
    w.push_back(wert<QString>(
        "empty text", QString(), QStringLiteral("alt"),
        [](tklemmbrett& k, const QString& v) { k.plusstr(v); },
        [](tklemmbrett& k, QString& v) { return k.getstr(v); }));
    w.push_back(wert<qint32>(
        "last int", 42, 99, [](tklemmbrett& k, const qint32& v) { k.plusint(v); },
        [](tklemmbrett& k, qint32& v) { return k.getint(v); }));
    return w;
}

} // namespace

// Every get past the last line fails, keeps the variable and still moves the
// cursor on by one.
TEST_F(KlemmLesePruefPuffer, EveryKindOfGetPastTheEndKeepsItsVariable)
{
    tklemmbrett k;
    QString s = QStringLiteral("alt");
    quint8 b = 9;
    QChar c(u'#');
    qint32 i = 99, l = 98;
    qint8 si = 7;
    float f = 9.5f;
    double d = 8.5;
    EXPECT_FALSE(k.getstr(s));
    EXPECT_FALSE(k.getbyte(b));
    EXPECT_FALSE(k.getchar(c));
    EXPECT_FALSE(k.getint(i));
    EXPECT_FALSE(k.getlint(l));
    EXPECT_FALSE(k.getsint(si));
    EXPECT_FALSE(k.getsing(f));
    EXPECT_FALSE(k.getdoub(d));
    EXPECT_EQ(s, QStringLiteral("alt"));
    EXPECT_EQ(b, 9);
    EXPECT_EQ(c, QChar(u'#'));
    EXPECT_EQ(i, 99);
    EXPECT_EQ(l, 98);
    EXPECT_EQ(si, 7);
    EXPECT_EQ(f, 9.5f);
    EXPECT_EQ(d, 8.5);
    EXPECT_EQ(k.mycount, 8);
    EXPECT_TRUE(k.istleer());
    EXPECT_TRUE(k.nichtsdrin());
}

// A block cut off anywhere (another program, a truncated copy) gives back
// every value whose line arrived whole, exactly; the line that was cut is
// still read; every value after it fails and leaves its variable alone.
TEST_F(KlemmLesePruefPuffer, ABlockCutShortAnywhereGivesTheWholeLinesBeforeTheCut)
{
    const std::vector<Wert> werte = allewerte();
    tklemmbrett aus;
    for (const Wert& w : werte)
        w.hinein(aus);
    ASSERT_TRUE(aus.schreiben(false));
    const auto block = platform::clipboardBlock();
    ASSERT_TRUE(block.has_value());
    ASSERT_EQ(block->count('\n'), qsizetype(werte.size()));

    for (qsizetype schnitt = 0; schnitt < block->size(); ++schnitt) {
        const QByteArray teil = block->left(schnitt);
        SCOPED_TRACE(testing::Message() << "cut after " << schnitt << " bytes");
        ASSERT_TRUE(platform::clipboardSetBlock(teil));
        tklemmbrett ein;
        ASSERT_TRUE(ein.lesen());
        const qsizetype ganze = teil.count('\n');
        const bool rest = !teil.isEmpty() && !teil.endsWith('\n');
        ASSERT_EQ(ein.zeichenketten.size(), ganze + (rest ? 1 : 0));
        for (qsizetype n = 0; n < qsizetype(werte.size()); ++n) {
            bool richtig = false;
            const bool ok = werte[size_t(n)].heraus(ein, richtig);
            if (n < ganze) {
                EXPECT_TRUE(ok) << werte[size_t(n)].name;
                EXPECT_TRUE(richtig) << werte[size_t(n)].name << " came back changed";
            } else if (n == ganze && rest) {
                // The cut line is read as it stands, whatever it now says;
                // only a character read from an empty remainder would fail.
                (void)ok;
            } else {
                EXPECT_FALSE(ok) << werte[size_t(n)].name << " read from nothing";
                EXPECT_TRUE(richtig) << werte[size_t(n)].name << ": the variable was changed";
            }
        }
        EXPECT_TRUE(ein.istleer());
        EXPECT_EQ(ein.mycount, qsizetype(werte.size())) << "every get moves the cursor on";
    }
}

// A get that fails inside a block does not shift the values after it.
TEST_F(KlemmLesePruefPuffer, AFailedGetInsideABlockShiftsNothing)
{
    ASSERT_TRUE(platform::clipboardSetBlock(QByteArray("\r\n42\r\n\r\nx\r\n-7\r\n")));
    tklemmbrett k;
    ASSERT_TRUE(k.lesen());
    QChar c(u'#');
    qint32 i = 0;
    EXPECT_FALSE(k.getchar(c));
    EXPECT_EQ(c, QChar(u'#'));
    EXPECT_TRUE(k.getint(i));
    EXPECT_EQ(i, 42);
    EXPECT_FALSE(k.getchar(c));
    EXPECT_TRUE(k.getchar(c));
    EXPECT_EQ(c, QChar(u'x'));
    EXPECT_TRUE(k.getint(i));
    EXPECT_EQ(i, -7);
    EXPECT_TRUE(k.istleer());
}

// A coded text cut off inside its codes keeps the characters that arrived
// and does not take the following value for one of them.
TEST_F(KlemmLesePruefPuffer, ACodedTextCutInsideItsCodes)
{
    tklemmbrett k;
    k.zeichenketten = {QStringLiteral("6\t1055\t1088\t"), QStringLiteral("4711")};
    QString s;
    qint32 i = 0;
    ASSERT_TRUE(k.getstr(s));
    EXPECT_TRUE(s.startsWith(QString::fromUtf8("Пр"))) << s.toStdString();
    EXPECT_LE(s.size(), 6);
    for (int p = 2; p < s.size(); ++p)
        EXPECT_EQ(s[p], QChar(0)) << "a missing code gives the character 0";
    ASSERT_TRUE(k.getint(i));
    EXPECT_EQ(i, 4711);
}

// Reading a new block throws away the old lines and starts at its first
// line; finding no block leaves the buffer empty.
TEST_F(KlemmLesePruefPuffer, ReadingAgainStartsAtTheNewBlock)
{
    tklemmbrett k;
    k.zeichenketten = {"a", "b", "c", "d"};
    QString s;
    k.getstr(s);
    k.getstr(s);
    k.getstr(s);
    ASSERT_TRUE(platform::clipboardSetBlock(QByteArray("neu\r\n5\r\n")));
    ASSERT_TRUE(k.lesen());
    EXPECT_EQ(k.mycount, 0);
    EXPECT_EQ(k.zeichenketten, QStringList({"neu", "5"}));
    ASSERT_TRUE(k.getstr(s));
    EXPECT_EQ(s, QStringLiteral("neu"));

    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("neu\r\n5\r\n")));
    EXPECT_FALSE(k.lesen());
    EXPECT_TRUE(k.nichtsdrin());
    EXPECT_EQ(k.mycount, 0);
    EXPECT_TRUE(k.istleer());
    EXPECT_TRUE(meldungen.isEmpty());
}

// Every 16-bit character code, alone and all in one text, comes back
// unchanged, and none of them splits or shortens the block.
TEST_F(KlemmLesePruefPuffer, EveryCharacterCodeComesBack)
{
    {
        tklemmbrett aus;
        for (int code = 0; code <= 0xFFFF; ++code)
            aus.pluschar(QChar(char16_t(code)));
        ASSERT_TRUE(aus.schreiben(false));
        tklemmbrett ein;
        ASSERT_TRUE(ein.lesen());
        ASSERT_EQ(ein.zeichenketten.size(), 0x10000);
        int falsch = 0;
        for (int code = 0; code <= 0xFFFF; ++code) {
            QChar c(u'#');
            const bool ok = ein.getchar(c);
            if (!ok || c.unicode() != code) {
                if (++falsch <= 10)
                    ADD_FAILURE() << "U+" << std::hex << code << " came back as U+" << int(c.unicode())
                                  << (ok ? "" : " (read failed)");
            }
        }
        EXPECT_EQ(falsch, 0);
        EXPECT_TRUE(ein.istleer());
    }
    {
        QString alle;
        for (int code = 0; code <= 0xFFFF; ++code)
            alle += QChar(char16_t(code));
        tklemmbrett aus;
        aus.plusstr(alle);
        aus.plusint(4711);
        ASSERT_TRUE(aus.schreiben(false));
        tklemmbrett ein;
        ASSERT_TRUE(ein.lesen());
        QString s;
        qint32 i = 0;
        ASSERT_TRUE(ein.getstr(s));
        EXPECT_EQ(s.size(), alle.size());
        EXPECT_TRUE(s == alle);
        ASSERT_TRUE(ein.getint(i));
        EXPECT_EQ(i, 4711);
    }
    EXPECT_TRUE(meldungen.isEmpty());
}

// A value that is no finite number is written in the fallback form and read
// back as 0, without shifting the values after it.
TEST_F(KlemmLesePruefPuffer, NonFiniteRealsComeBackAsZero)
{
    tklemmbrett aus;
    aus.plusdoub(std::numeric_limits<double>::quiet_NaN());
    aus.plusdoub(std::numeric_limits<double>::infinity());
    aus.plusdoub(-std::numeric_limits<double>::infinity());
    aus.plussing(std::numeric_limits<float>::infinity());
    aus.plusint(4711);
    EXPECT_EQ(aus.zeichenketten, QStringList({"Nan", "+Inf", "-Inf", "+Inf", "4711"}));
    ASSERT_TRUE(aus.schreiben(false));
    tklemmbrett ein;
    ASSERT_TRUE(ein.lesen());
    for (int n = 0; n < 3; ++n) {
        double d = 5;
        EXPECT_TRUE(ein.getdoub(d));
        EXPECT_EQ(d, 0) << n;
    }
    float f = 5;
    EXPECT_TRUE(ein.getsing(f));
    EXPECT_EQ(f, 0);
    qint32 i = 0;
    EXPECT_TRUE(ein.getint(i));
    EXPECT_EQ(i, 4711);
}

// The text copy for other programs starts afresh with every init and copies
// without a confirmation when none is asked for.
TEST_F(KlemmLesePruefPuffer, TextCopyStartsAfreshAndConfirmsOnlyWhenAsked)
{
    ttextklemmbrett t;
    ASSERT_TRUE(t.init());
    EXPECT_EQ(t.add(QStringLiteral("alt"), 0), 1);
    EXPECT_EQ(t.add(QStringLiteral("auch alt"), 0), 2);
    ASSERT_TRUE(t.init());
    EXPECT_EQ(t.add(QStringLiteral("Zeile 1"), 0), 1);
    EXPECT_EQ(t.add(QStringLiteral("Zeile 2"), 0), 2);
    ASSERT_TRUE(t.kopieren(false));
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("Zeile 1\nZeile 2\n"));
    EXPECT_FALSE(platform::clipboardHasBlock());
}

// ============================================================== binary stream

namespace
{

class KlemmLesePruefStrom : public ::testing::Test
{
  protected:
    QString pfad(const QString& name) const { return dir.filePath(name); }
    QStringList dateien() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

} // namespace

// What the typed writes put into a new file the typed reads give back bit
// for bit, each call moving exactly its own bytes.
TEST_F(KlemmLesePruefStrom, TypedValuesComeBackBitForBit)
{
    const qint32 ints[] = {INT_MIN, INT_MAX, 0, -1, 0x01020304};
    double nan = std::numeric_limits<double>::quiet_NaN();
    const double doubles[] = {-0.0,
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              nan,
                              DBL_MIN / 4,
                              DBL_MAX,
                              1.0 / 3.0,
                              -1e-300};
    const unsigned char kurz[] = {0x00, 0x80, 0xFF, 0x7F, 0xFE, 0xFF};
    const QString p = pfad(QStringLiteral("werte.cad"));
    {
        tbufstream s(p, tbufstream::artneu, 1024);
        ASSERT_EQ(s.status, tbufstream::statusok);
        qint32 erwartet = 0;
        for (qint32 i : ints) {
            EXPECT_EQ(s.intwrite(i), 4);
            erwartet += 4;
            EXPECT_EQ(s.getposition(), erwartet);
        }
        for (double d : doubles) {
            EXPECT_EQ(s.doubwrite(d), 8);
            erwartet += 8;
            EXPECT_EQ(s.getposition(), erwartet);
        }
        EXPECT_EQ(s.write(kurz, qint32(sizeof kurz)), qint32(sizeof kurz));
        EXPECT_EQ(s.write(kurz, 0), 0);
        EXPECT_EQ(s.status, tbufstream::statusok) << "writing nothing is no error";
    }
    const QByteArray inhalt = dateiinhalt(p);
    ASSERT_EQ(inhalt.size(), qsizetype(sizeof ints + sizeof doubles + sizeof kurz));
    EXPECT_EQ(inhalt.left(8).toHex(), QByteArray("00000080ffffff7f"));
    EXPECT_EQ(inhalt.mid(16, 4).toHex(), QByteArray("04030201"));
    EXPECT_EQ(inhalt.mid(20, 8).toHex(), QByteArray("0000000000000080")) << "-0 keeps its sign";
    EXPECT_EQ(inhalt.mid(28, 8).toHex(), QByteArray("000000000000f07f"));

    tbufstream s(p, tbufstream::artlesen);
    ASSERT_EQ(s.status, tbufstream::statusok);
    for (qint32 i : ints) {
        qint32 r = 5;
        EXPECT_EQ(s.intread(r), 4);
        EXPECT_EQ(r, i);
    }
    for (double d : doubles) {
        double r = 5;
        EXPECT_EQ(s.doubread(r), 8);
        EXPECT_TRUE(bitgleich(r, d)) << d;
    }
    const qint32 kurzwerte[] = {-32768, 32767, -2};
    for (qint32 w : kurzwerte) {
        qint32 r = 5;
        EXPECT_EQ(s.intread2(r), 2);
        EXPECT_EQ(r, w);
    }
    EXPECT_EQ(s.status, tbufstream::statusok);
    EXPECT_EQ(s.getposition(), inhalt.size());
}

// Each read at or near the end of the file moves what is left, reports how
// much that was and sets the error only when it got fewer bytes than asked.
TEST_F(KlemmLesePruefStrom, EveryReadAtTheEndOfTheFile)
{
    const QByteArray bytes = QByteArray::fromHex("0102030405060708090A");
    struct Lesen {
        const char* name;
        qint32 groesse;
        std::function<qint32(tbufstream&)> aufruf;
    };
    const Lesen arten[] = {
        {"read of 8", 8,
         [](tbufstream& s) {
             char puffer[8];
             return s.read(puffer, 8);
         }},
        {"intread", 4,
         [](tbufstream& s) {
             qint32 i = 0;
             return s.intread(i);
         }},
        {"intread2", 2,
         [](tbufstream& s) {
             qint32 i = 0;
             return s.intread2(i);
         }},
        {"doubread", 8,
         [](tbufstream& s) {
             double d = 0;
             return s.doubread(d);
         }},
    };
    for (int laenge = 0; laenge <= 9; ++laenge) {
        const QString p = pfad(QStringLiteral("ende%1.bin").arg(laenge));
        ASSERT_TRUE(dateischreiben(p, bytes.left(laenge)));
        for (const Lesen& a : arten) {
            SCOPED_TRACE(testing::Message() << a.name << " on a file of " << laenge << " bytes");
            tbufstream s(p, tbufstream::artlesen);
            ASSERT_EQ(s.status, tbufstream::statusok);
            const qint32 erwartet = std::min(laenge, a.groesse);
            EXPECT_EQ(a.aufruf(s), erwartet);
            EXPECT_EQ(s.getposition(), erwartet);
            EXPECT_EQ(s.status, laenge >= a.groesse ? tbufstream::statusok : tbufstream::statusfehler);
            // Read on until the end: the last read gets nothing and the error
            // is recorded in every case.
            for (int n = 0; n < 6; ++n)
                a.aufruf(s);
            EXPECT_EQ(a.aufruf(s), 0);
            EXPECT_EQ(s.status, tbufstream::statusfehler);
            EXPECT_EQ(s.getposition(), laenge);
            ASSERT_TRUE(s.settoende());
            EXPECT_EQ(s.getposition(), laenge);
        }
    }
}

// A 16-bit read right after an integer takes the next two bytes, sign
// extended; at the end it gets nothing and records the error.
TEST_F(KlemmLesePruefStrom, ASixteenBitReadAfterAnInteger)
{
    const QString p = pfad(QStringLiteral("rest.bin"));
    ASSERT_TRUE(dateischreiben(p, QByteArray::fromHex("FEFFFFFFFFFF")));
    tbufstream s(p, tbufstream::artlesen);
    qint32 i = 0;
    ASSERT_EQ(s.intread(i), 4);
    EXPECT_EQ(i, -2);
    ASSERT_EQ(s.intread2(i), 2);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(s.status, tbufstream::statusok);
    EXPECT_EQ(s.intread2(i), 0);
    EXPECT_EQ(s.status, tbufstream::statusfehler);
}

// Positions inside a new file can be revisited: a value written over
// another replaces it, and the end stays where the writes ended.
TEST_F(KlemmLesePruefStrom, WritingOverAValueInsideANewFile)
{
    const QString p = pfad(QStringLiteral("kopf.cad"));
    {
        tbufstream s(p, tbufstream::artneu);
        ASSERT_EQ(s.status, tbufstream::statusok);
        s.intwrite(1);
        s.intwrite(2);
        s.intwrite(3);
        ASSERT_TRUE(s.setposition(4));
        EXPECT_EQ(s.getposition(), 4);
        EXPECT_EQ(s.intwrite(9), 4);
        ASSERT_TRUE(s.settoende());
        EXPECT_EQ(s.getposition(), 12);
        EXPECT_EQ(s.intwrite(4), 4);
        EXPECT_FALSE(s.setposition(-1));
        EXPECT_EQ(s.status, tbufstream::statusok);
    }
    EXPECT_EQ(dateiinhalt(p), QByteArray::fromHex("01000000090000000300000004000000"));
}

// Writes that the disk refuses are recorded, also on an existing file that
// is extended, and the closing reports them.
// Disabled: on a file opened for writing (not a new one) the writes report
// every byte as written and the status stays 2 although nothing beyond the
// disk's limit reached the file.
TEST_F(KlemmLesePruefStrom, WritesThatTheDiskRefuses)
{
    const QString p = pfad(QStringLiteral("voll.cad"));
    ASSERT_TRUE(dateischreiben(p, QByteArray(8, 'a')));
    tbufstream s(p, tbufstream::artschreiben);
    ASSERT_EQ(s.status, tbufstream::statusok);
    {
        Dateigrenze grenze(16);
        ASSERT_TRUE(grenze.ok());
        ASSERT_TRUE(s.settoende());
        const QByteArray viel(4096, 'n');
        s.write(viel.constData(), viel.size());
        for (int i = 0; i < 100; ++i)
            s.doubwrite(1.0);
        EXPECT_FALSE(s.schliessen());
    }
    EXPECT_EQ(s.status, tbufstream::statusfehler);
    EXPECT_TRUE(dateiinhalt(p).startsWith(QByteArray(8, 'a'))) << "what was there stays";
    EXPECT_LE(dateiinhalt(p).size(), 16);
}

// A file or folder that cannot be changed: opening for writing fails quietly,
// writes move nothing, and nothing is left behind.
TEST_F(KlemmLesePruefStrom, AFileOrFolderThatCannotBeChanged)
{
    const QString fest = pfad(QStringLiteral("fest.cad"));
    const QByteArray alt = QByteArray::fromHex("0102030405060708");
    ASSERT_TRUE(dateischreiben(fest, alt));
    const QString festerordner = pfad(QStringLiteral("fest"));
    ASSERT_TRUE(QDir().mkpath(festerordner));
    struct Loesen {
        QStringList pfade;
        ~Loesen()
        {
            for (const QString& p : pfade)
                unveraenderlich(p, false);
        }
    } loesen;
    if (!unveraenderlich(fest, true))
        GTEST_SKIP() << "the file system cannot make a file unchangeable here";
    loesen.pfade << fest;
    ASSERT_TRUE(unveraenderlich(festerordner, true));
    loesen.pfade << festerordner;

    struct Fall {
        const char* name;
        QString ziel;
        quint16 art;
    };
    const Fall faelle[] = {
        {"existing file for writing", fest, tbufstream::artschreiben},
        {"existing file replaced", fest, tbufstream::artneu},
        {"new file in an unchangeable folder", festerordner + QStringLiteral("/neu.cad"), tbufstream::artneu},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        {
            tbufstream s(f.ziel, f.art);
            EXPECT_EQ(s.status, tbufstream::statusfehler);
            EXPECT_EQ(s.intwrite(7), 0);
            EXPECT_EQ(s.doubwrite(7.0), 0);
            EXPECT_EQ(s.status, tbufstream::statusfehler);
            EXPECT_FALSE(s.schliessen());
        }
        EXPECT_EQ(dateiinhalt(fest), alt);
        EXPECT_TRUE(QDir(festerordner).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_EQ(dateien(), QStringList({"fest.cad"}));
    }
    // Reading the unchangeable file still works.
    tbufstream s(fest, tbufstream::artlesen);
    ASSERT_EQ(s.status, tbufstream::statusok);
    double d = 0;
    EXPECT_EQ(s.doubread(d), 8);
}

// The clipboard buffer, the table reader and the clipboard watcher, through
// the real (offscreen) clipboard.
#include "base/clipboa.h"
#include "base/klemmbrett.h"
#include "base/zahlen.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/encoding.h"

#include <QFile>
#include <QLocale>
#include <QThread>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

/// Records the messages of the clipboard buffer.
class Klemmbrett : public ::testing::Test
{
  protected:
    // The two hooks push every message into `meldungen`, so a test can check both its wording and
    // how many came. An error is stored as its three parts joined by slashes, such as
    // "Fehler/Speicherüberlauf !|/OK      |", and a confirmation as its bare text.
    void SetUp() override
    {
        klemmbrettmelder().fehler = [this](const QString& t, const QString& x, const QString& k) {
            meldungen << t + u'/' + x + u'/' + k;
        };
        klemmbrettmelder().bestaetigung = [this](const QString& x) { meldungen << x; };
    }
    // Runs after a failed assertion too, so neither the hooks nor the forced write failure reach
    // the next test.
    void TearDown() override
    {
        // The hooks hold the `this` of the fixture and must go before it is destroyed, because
        // `klemmbrettmelder()` hands out an object that outlives a single test.
        klemmbrettmelder() = Klemmbrettmelder{};
        platform::setClipboardWritesFailForTests(false);
    }
    // Messages in the order they came, errors and confirmations mixed.
    QStringList meldungen;
};

// A line carries no mark of its type, so the gets have to follow in exactly the order of the plus
// calls. One get too many or too few would give every later variable a wrong line.
TEST_F(Klemmbrett, ValuesRoundTripThroughTheClipboardInOrder)
{
    tklemmbrett aus;
    aus.init();
    const QString kyrillisch = QString::fromUtf8("Привет");
    // The CR LF and the TAB inside this text also serve as line end and separator in the block.
    // The text must still come back as one value.
    const QString mehrzeilig = QStringLiteral("erste\r\nzweite\tmit Tab");
    aus.plusstr(QStringLiteral("BOHRPROFIL"));
    aus.plusstr(QStringLiteral("Straße"));
    aus.plusstr(kyrillisch);
    aus.plusstr(mehrzeilig);
    // An empty text has to take up a line of its own, otherwise the values behind it would move up
    // by one.
    aus.plusstr(QString());
    // 200 lies above 127, so a reader that took the byte as signed would show up here.
    aus.plusbyte(quint8(200));
    aus.pluschar(QChar(u'ä'));
    aus.plusint(-123456);
    aus.pluslint(2147483646);
    aus.plussint(qint8(-100));
    aus.plussing(1.25f);
    aus.plusdoub(-2.5e-3);
    // The closing text shows that each value before it used up exactly one line.
    aus.plusstr(QStringLiteral("Ende"));
    ASSERT_TRUE(aus.schreiben(false));
    EXPECT_TRUE(klemmbretthatblock());

    // A second buffer is used so that the values can only have come through the clipboard.
    tklemmbrett ein;
    ASSERT_TRUE(ein.lesen());
    QString s;
    quint8 b = 0;
    QChar c;
    qint32 i = 0, l = 0;
    qint8 si = 0;
    float f = 0;
    double d = 0;
    ASSERT_TRUE(ein.getstr(s));
    EXPECT_EQ(s, QStringLiteral("BOHRPROFIL"));
    ASSERT_TRUE(ein.getstr(s));
    EXPECT_EQ(s, QStringLiteral("Straße"));
    ASSERT_TRUE(ein.getstr(s));
    EXPECT_EQ(s, kyrillisch);
    ASSERT_TRUE(ein.getstr(s));
    EXPECT_EQ(s, mehrzeilig);
    ASSERT_TRUE(ein.getstr(s));
    EXPECT_EQ(s, QString());
    ASSERT_TRUE(ein.getbyte(b));
    EXPECT_EQ(b, 200);
    ASSERT_TRUE(ein.getchar(c));
    EXPECT_EQ(c, QChar(u'ä'));
    ASSERT_TRUE(ein.getint(i));
    EXPECT_EQ(i, -123456);
    ASSERT_TRUE(ein.getlint(l));
    EXPECT_EQ(l, 2147483646);
    ASSERT_TRUE(ein.getsint(si));
    EXPECT_EQ(si, -100);
    ASSERT_TRUE(ein.getsing(f));
    // 1.25 has an exact binary form and survives the way through decimal text, so a plain
    // comparison is enough here.
    EXPECT_EQ(f, 1.25f);
    ASSERT_TRUE(ein.getdoub(d));
    EXPECT_DOUBLE_EQ(d, -2.5e-3);
    ASSERT_TRUE(ein.getstr(s));
    EXPECT_EQ(s, QStringLiteral("Ende"));
    EXPECT_TRUE(ein.istleer());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(Klemmbrett, BlockBytesAreWindows1252WithCrLfAndAClosingZero)
{
    tklemmbrett k;
    k.plusstr(QStringLiteral("Straße"));
    k.plusstr(QString::fromUtf8("Привет"));
    k.plusdoub(0.5);
    ASSERT_TRUE(k.schreiben(false));
    const auto block = platform::clipboardBlock();
    ASSERT_TRUE(block.has_value());
    // A text that Windows-1252 cannot hold is written as its length and then each character code,
    // each followed by a TAB: six characters give "6", then 1055 for the first letter and so on.
    // The literal is broken after \xDF because the "e" that follows would otherwise be read as
    // another hex digit.
    QByteArray erwartet("Stra\xDF"
                        "e\r\n6\t1055\t1088\t1080\t1074\t1077\t1090\t\r\n0.500000000\r\n");
    // Appended on its own, since building the array from a literal stops at the first zero.
    erwartet.append('\0');
    EXPECT_EQ(*block, erwartet);
    EXPECT_EQ(block->back(), '\0');
    // The size counts the line ends and the closing zero: 8 + 34 + 13 bytes for the three lines
    // and 1 for the zero make 56.
    EXPECT_EQ(k.blockgroesse(), block->size());
}

// A character used to be written alone whatever it was: one outside
// Windows-1252 came back as "?", a line break split the block and a zero
// ended it. Now a plain character up to 255 still stands alone on its line,
// as other programs read it; any other one takes the coded form of texts.
TEST_F(Klemmbrett, PlainCharactersStandAloneOthersAreCoded)
{
    struct Fall {
        char16_t zeichen;
        const char* zeile;
    };
    // What decides is the character code, not whether Windows-1252 has a byte for it. The euro
    // sign has one, but its code 8364 is above 255 and so it is coded, while U+0081 stands alone.
    // Line feed, TAB and zero are below 255 and are coded all the same, because they have a
    // meaning in the block.
    const Fall faelle[] = {
        {u'a', "a"},
        {u'\u00E4', "\xE4"},
        {u'\u0081', "\x81"},
        {u'\u20AC', "1\t8364\t"},
        {u'\u041F', "1\t1055\t"},
        {u'\n', "1\t10\t"},
        {u'\t', "1\t9\t"},
        {0, "1\t0\t"},
    };
    for (const Fall& f : faelle) {
        tklemmbrett k;
        k.pluschar(QChar(f.zeichen));
        ASSERT_EQ(k.zeichenketten.size(), 1);
        EXPECT_EQ(platform::toCp1252(k.zeichenketten[0]), QByteArray(f.zeile)) << int(f.zeichen);
        QChar c;
        // Nothing has been read from this buffer yet, so its cursor still stands on the line just
        // added and no clipboard is needed.
        EXPECT_TRUE(k.getchar(c));
        EXPECT_EQ(c, QChar(f.zeichen));
    }
}

TEST_F(Klemmbrett, ReadingPastTheEndFailsButMovesTheCursor)
{
    tklemmbrett k;
    k.plusint(7);
    qint32 i = 99;
    // Puts the cursor behind the only line. The failed get must leave 99 in the variable and still
    // move the cursor from 1 to 2.
    k.mycount = 1;
    EXPECT_FALSE(k.getint(i));
    EXPECT_EQ(i, 99);
    EXPECT_EQ(k.mycount, 2);
    EXPECT_TRUE(k.istleer());
    // Rewinds without dropping lines, so the same value can be read after all.
    k.setcountaufnull();
    EXPECT_FALSE(k.istleer());
    EXPECT_TRUE(k.getint(i));
    EXPECT_EQ(i, 7);
}

TEST_F(Klemmbrett, LinesThatAreNoNumbersGiveZero)
{
    tklemmbrett k;
    // One line for each of the six gets below. Whole numbers that do not fit are cut to their low
    // eight bits: 300 as a byte gives 300 - 256 = 44, and 200 as a signed byte gives 200 - 256 =
    // -56. A get on text that is no number still counts as successful, so callers cannot tell it
    // from a real 0.
    k.zeichenketten = {"abc", "300", "200", "", "x", "1e400"};
    qint32 i = 5;
    quint8 b = 0;
    qint8 s = 0;
    QChar c(u'q');
    double d = 9;
    EXPECT_TRUE(k.getint(i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(k.getbyte(b));
    EXPECT_EQ(b, 44);
    EXPECT_TRUE(k.getsint(s));
    EXPECT_EQ(s, -56);
    EXPECT_FALSE(k.getchar(c)); // an empty line has no character
    EXPECT_EQ(c, QChar(u'q'));
    EXPECT_TRUE(k.getdoub(d));
    EXPECT_EQ(d, 0);
    EXPECT_TRUE(k.getdoub(d));
    EXPECT_EQ(d, 0); // beyond the double range is not a number
}

TEST_F(Klemmbrett, ExactlyTheLimitIsCopiedOneByteMoreIsRefused)
{
    // Lines of 998 characters take 1000 bytes with CR LF; 999 such lines,
    // one line of 998 - 1 characters and the zero byte make 1,000,000.
    tklemmbrett k;
    for (int i = 0; i < 999; ++i)
        k.plusstr(QString(998, QLatin1Char('x')));
    k.plusstr(QString(997, QLatin1Char('y')));
    ASSERT_EQ(k.blockgroesse(), kMaxKlemmbrettbytes);
    ASSERT_TRUE(k.schreiben(false));
    EXPECT_EQ(platform::clipboardBlock()->size(), kMaxKlemmbrettbytes);

    // Replaces the block just copied with a known text, so that the refused copy below can be
    // shown to leave the clipboard alone.
    platform::clipboardSetText(QStringLiteral("vorher"));
    // One more character brings the block to 1,000,001 bytes.
    k.zeichenketten.last() += u'y';
    EXPECT_FALSE(k.schreiben(false));
    EXPECT_EQ(meldungen, QStringList({"Fehler/Speicherüberlauf !|/OK      |"}));
    EXPECT_EQ(k.zeichenketten.size(), 1000); // the lines stay
    EXPECT_FALSE(klemmbretthatblock());      // nothing was copied
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
}

TEST_F(Klemmbrett, AFailedCopyIsReportedNotTakenAsDone)
{
    // Stays in force for the text copy further down as well and is lifted in `TearDown`.
    platform::setClipboardWritesFailForTests(true);
    tklemmbrett k;
    k.plusstr(QStringLiteral("a"));
    EXPECT_FALSE(k.schreiben(false));
    EXPECT_FALSE(k.schreiben(true));
    EXPECT_EQ(meldungen.size(), 2);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Fehler/Das Klemmbrett")));

    ttextklemmbrett t;
    t.init();
    t.add(QStringLiteral("Zeile"), 0);
    // Drops the two errors counted above, so that the count below belongs to this copy alone.
    meldungen.clear();
    EXPECT_FALSE(t.kopieren(true));
    // The error, and no "Ins Klemmbrett kopiert.".
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_FALSE(meldungen.contains(QStringLiteral("Ins Klemmbrett kopiert.")));
}

TEST_F(Klemmbrett, BlockTextIsSplitIntoLines)
{
    struct Fall {
        QByteArray bytes;
        QStringList zeilen;
    };
    // LF ends a line and takes at most one CR with it, so "a\r\r\nb" keeps the other CR. A line
    // end at the close of the block adds no empty line. A zero byte ends the block: of "a", "b\0c"
    // only "a" and "b" remain. That case states its length of 8, because the literal would
    // otherwise end at the zero. An empty block is still a block: reading succeeds and gives no
    // lines.
    const Fall faelle[] = {
        {QByteArray("a\r\n\r\nb"), {"a", "", "b"}},
        {QByteArray("a\r\nb\r\n"), {"a", "b"}},
        {QByteArray("a\nb\n"), {"a", "b"}},
        {QByteArray("a\r\r\nb"), {"a\r", "b"}},
        {QByteArray("a\r\nb\0c\r\n", 8), {"a", "b"}},
        {QByteArray("\xE4\x80\r\n"), {QString::fromUtf8("ä€")}},
        {QByteArray(), {}},
    };
    for (const Fall& f : faelle) {
        ASSERT_TRUE(platform::clipboardSetBlock(f.bytes));
        tklemmbrett k;
        ASSERT_TRUE(k.lesen()) << f.bytes.toStdString();
        EXPECT_EQ(k.zeichenketten, f.zeilen) << f.bytes.toStdString();
    }
}

TEST_F(Klemmbrett, PlainTextIsForOtherProgramsOnly)
{
    tklemmbrett k;
    k.plusstr(QStringLiteral("eins"));
    k.plusstr(QStringLiteral("zwei"));
    ASSERT_TRUE(k.schreiben(true));
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("eins\nzwei\n"));
    tklemmbrett ein;
    // A line from before, to show that a reading which finds no block also empties the buffer.
    ein.plusstr(QStringLiteral("alt"));
    EXPECT_FALSE(ein.lesen());
    EXPECT_TRUE(ein.nichtsdrin());
}

TEST_F(Klemmbrett, AnOversizedBlockIsRefusedWithAMessage)
{
    // A block of this length is already refused, and none of its lines are taken over.
    ASSERT_TRUE(platform::clipboardSetBlock(QByteArray(kMaxKlemmbrettbytes, 'x')));
    tklemmbrett k;
    EXPECT_FALSE(k.lesen());
    EXPECT_TRUE(k.nichtsdrin());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("zu groß")));

    // The table reader keeps to a size limit too. It reports the refusal through the same hooks
    // and leaves the row count of the caller as it was.
    ASSERT_TRUE(platform::clipboardSetText(QString(kMaxKlemmbrettbytes, QLatin1Char('1'))));
    tklemmbrett_auslesen t;
    qint32 n = -1;
    EXPECT_FALSE(t.lesen(n, 10, 1));
    EXPECT_EQ(n, -1);
    EXPECT_EQ(meldungen.size(), 2);
}

TEST_F(Klemmbrett, TextCopyConfirmsWhenAsked)
{
    ttextklemmbrett t;
    ASSERT_TRUE(t.init());
    // Both ways of adding return the number of lines held so far.
    EXPECT_EQ(t.add(QStringLiteral("Version 12.00"), 0), 1);
    EXPECT_EQ(t.nadd(QStringLiteral(" - neu")), 2);
    ASSERT_TRUE(t.kopieren(true));
    EXPECT_EQ(platform::clipboardText(), QStringLiteral("Version 12.00\n - neu\n"));
    EXPECT_EQ(meldungen, QStringList({"Ins Klemmbrett kopiert."}));
}

// ---------------------------------------------------------------- table reader

TEST(Tabelle, RowsFromSpreadsheetText)
{
    struct Fall {
        const char* name;
        QString text;
        int spalten;
        std::vector<std::vector<double>> zeilen;
    };
    // A row counts only if each column asked for holds a number; other lines are passed over
    // without ending the reading. A comma is a decimal mark, never a separator, so "1,5 2,5"
    // splits at the blank into 1.5 and 2.5. Blanks and TABs before the first number are dropped,
    // but a leading semicolon leaves an empty first field and costs the row.
    const Fall faelle[] = {
        {"semicolon with decimal commas", "1,5;2,5\r\n", 2, {{1.5, 2.5}}},
        {"blank with decimal commas", "1,5 2,5", 2, {{1.5, 2.5}}},
        {"doubled TAB collapses", "1.5\t\t2.5\n", 2, {{1.5, 2.5}}},
        {"single number fills every column", "5", 2, {{5, 5}}},
        {"extra columns are not looked at", "12 13", 1, {{12}}},
        {"too few numbers", "1 2", 3, {}},
        {"header skipped, reading goes on", "Tiefe;Wert\r\n1;2\r\n3;4\r\n", 2, {{1, 2}, {3, 4}}},
        {"leading blanks and TABs", "  \t 7\t8\n", 2, {{7, 8}}},
        {"leading semicolon makes an empty first field", ";7;8\n", 2, {}},
        {"spreadsheet block",
         "0\t10,5\r\n0,5\t11\r\n\r\n1\t12,25\r\n",
         2,
         {{0, 10.5}, {0.5, 11}, {1, 12.25}}},
        {"text in a column", "1;x\n", 2, {}},
    };
    for (const Fall& f : faelle) {
        tklemmbrett_auslesen t;
        qint32 n = -1;
        // The call succeeds even when no row was usable; the count is then 0 and replaces the -1.
        ASSERT_TRUE(t.auswerten(f.text, n, 100, f.spalten)) << f.name;
        ASSERT_EQ(n, qint32(f.zeilen.size())) << f.name;
        // Cells are addressed from 1, the expected rows from 0.
        for (int z = 0; z < n; ++z)
            for (int s = 0; s < f.spalten; ++s)
                EXPECT_DOUBLE_EQ(t.get_double(z + 1, s + 1), f.zeilen[z][s]) << f.name;
    }
}

TEST(Tabelle, RowLimitAndOutsideCells)
{
    QString text;
    // Row i holds i and 2 * i, so the last row kept, number 100, must show 200 in its second
    // column.
    for (int i = 1; i <= 150; ++i)
        text += QStringLiteral("%1\t%2\r\n").arg(i).arg(i * 2);
    tklemmbrett_auslesen t;
    qint32 n = 0;
    ASSERT_TRUE(t.auswerten(text, n, 100, 2));
    EXPECT_EQ(n, 100);
    EXPECT_EQ(t.get_double(100, 2), 200);
    EXPECT_EQ(t.get_double(0, 1), 0);
    EXPECT_EQ(t.get_double(1, 0), 0);
    // Row 101 was in the text but beyond the limit. A cell outside the table gives 0 and no error,
    // so callers have to go by the row count to tell it from a real zero.
    EXPECT_EQ(t.get_double(101, 1), 0);
    EXPECT_EQ(t.get_double(1, 3), 0);
}

TEST(Tabelle, ThroughTheClipboard)
{
    ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("Tiefe\tN10\n1,0\t4\n2,0\t7\n")));
    tklemmbrett_auslesen t;
    qint32 n = 0;
    ASSERT_TRUE(t.lesen(n, 10, 2));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(t.get_double(2, 1), 2.0);
    EXPECT_EQ(t.get_double(2, 2), 7.0);

    // Putting a block on the clipboard removes the text, so the next reading fails, keeps the -1
    // of the caller and clears the rows read before.
    ASSERT_TRUE(platform::clipboardSetBlock(QByteArray("1\r\n")));
    qint32 m = -1;
    EXPECT_FALSE(t.lesen(m, 10, 1)); // no text on the clipboard
    EXPECT_EQ(m, -1);
    EXPECT_EQ(t.get_double(1, 1), 0);
}

TEST(Tabelle, OneDateColumnWhereAllowed)
{
    // The format settings are shared by the whole program, so the old ones are kept here and put
    // back at the end.
    const QLocale vorher = formateinstellungen;
    setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
    tklemmbrett_auslesen t;
    // Date texts are accepted as cells only after this call.
    t.setdatumvorhanden();
    qint32 n = 0;
    ASSERT_TRUE(t.auswerten(QStringLiteral("01.01.00 12:00\t3,5\n02.01.00 00:00\t4\nx\t5\n"), n, 10, 2));
    EXPECT_EQ(n, 2);
    EXPECT_EQ(t.get_datumistinspalte_nr(), 1);
    // Dates are stored as days with the time as a fraction, so noon and the following midnight lie
    // 0.5 apart. The line starting with "x" is neither date nor number and was left out.
    EXPECT_DOUBLE_EQ(t.get_double(2, 1) - t.get_double(1, 1), 0.5);
    EXPECT_DOUBLE_EQ(t.get_double(1, 2), 3.5);
    // A date that changes its column stops taking rows.
    ASSERT_TRUE(
        t.auswerten(QStringLiteral("01.01.00 12:00\t1\n2\t01.01.00 12:00\n3\t01.01.00 12:00\n"), n, 10, 2));
    // The first row fixes the date in column 1. The second has it in column 2, which ends the
    // reading, so only one row remains.
    EXPECT_EQ(n, 1);
    setzeformateinstellungen(vorher);
}

// Two-digit years were read as 1900 + year, so 21 gave 1921 and 29 February 00
// was no date at all; four-digit years, seconds and dates without a time were
// not read. Now two-digit years fall into 1930 to 2029 and all these forms read.
TEST(Tabelle, DateTextsInTheShortFormatsOfTheLocale)
{
    const QLocale vorher = formateinstellungen;
    setzeformateinstellungen(QLocale(QLocale::German, QLocale::Germany));
    // Expected values are days counted from 30 December 1899, with the time as a fraction: noon on
    // 29 February 2000 is 36585.5. The years 29 and 30 sit on either side of the century change,
    // giving 2029 and 1930. Refused are leap days in years that have none, a time without a date,
    // hour 25 and an hour without minutes.
    struct Fall {
        const char* text;
        bool gelesen;
        double tage;
    } faelle[] = {
        {"29.02.00 12:00", true, 36585.5},
        {"29.02.2000", true, 36585.0},
        {"31.12.29", true, 47483.0},
        {"01.01.30", true, 10959.0},
        {"29.02.01", false, 0},
        {"29.02.1900", false, 0},
        {"12:00", false, 0},
        {"15.03.21 25:00", false, 0},
        {"15.03.2021 12", false, 0},
    };
    for (const Fall& f : faelle) {
        double tage = -1;
        EXPECT_EQ(textzudatumzeit(QString::fromLatin1(f.text), tage), f.gelesen) << f.text;
        // The number of days is compared only where the text was read; nothing is required of it
        // after a refusal.
        if (f.gelesen)
            EXPECT_DOUBLE_EQ(tage, f.tage) << f.text;
    }
    setzeformateinstellungen(vorher);
}

// ---------------------------------------------------------------- watcher

TEST(Klemmbrettbeobachter, ChangesReachThePasteStatesUntilItStops)
{
    tclipboa b;
    int geaendert = 0;
    bool blockda = false;
    // The callback asks for the block itself, so the clipboard must already show its new content
    // when the notice arrives. It holds references to two locals and must not be called after the
    // test ends.
    b.einfuegezustandhinzu([&] {
        ++geaendert;
        blockda = klemmbretthatblock();
    });
    // Changes before `wmcreate` must not be counted, although the callback is already registered.
    platform::clipboardSetText(QStringLiteral("vorher"));
    EXPECT_EQ(geaendert, 0);
    b.wmcreate(nullptr);
    EXPECT_TRUE(b.beobachtet());
    tklemmbrett k;
    k.plusint(1);
    ASSERT_TRUE(k.schreiben(false));
    // At least one notice is asked for, not exactly one, so several notices for a single copy are
    // fine.
    EXPECT_GE(geaendert, 1);
    EXPECT_TRUE(blockda);
    const int bisher = geaendert;
    platform::clipboardSetText(QStringLiteral("Text aus einem anderen Programm"));
    EXPECT_GT(geaendert, bisher);
    EXPECT_FALSE(blockda);
    b.wmdestroy();
    // Counted only after `wmdestroy`, so the comparison below covers just the change made once the
    // watching has ended.
    const int danach = geaendert;
    platform::clipboardSetText(QStringLiteral("noch einmal"));
    EXPECT_EQ(geaendert, danach);
}

// ---------------------------------------------------------------- two programs

// Used by tests/scripts/klemmbrett_xvfb.sh: one instance of this test program
// puts a block on the X clipboard and serves it until told to stop, a second
// one reads it back. Without QUOR_KLEMMBRETT_ROLLE the test does nothing.
namespace zweiprogramme
{

// Both programs build this block for themselves, so the reader knows what to expect without being
// told by the writer.
tklemmbrett beispielblock()
{
    tklemmbrett k;
    k.plusstr(QStringLiteral("BOHRPROFIL"));
    k.plusstr(QStringLiteral("Straße"));
    k.plusstr(QString::fromUtf8("Привет"));
    k.plusint(-42);
    k.plusdoub(2.5);
    return k;
}

} // namespace zweiprogramme

TEST(KlemmbrettZweiProgramme, Rolle)
{
    const QString rolle = qEnvironmentVariable("QUOR_KLEMMBRETT_ROLLE");
    const QString ordner = qEnvironmentVariable("QUOR_KLEMMBRETT_ORDNER");
    if (rolle.isEmpty())
        GTEST_SKIP() << "only run by the two-program script";
    // Only this value selects the writer; any other role that is not empty reads.
    if (rolle == QStringLiteral("schreiben")) {
        tklemmbrett k = zweiprogramme::beispielblock();
        ASSERT_TRUE(k.schreiben(false));
        // The marker file is created after the copy has succeeded, so a reader that waits for it
        // finds the block in place.
        QFile bereit(ordner + QStringLiteral("/bereit"));
        ASSERT_TRUE(bereit.open(QIODevice::WriteOnly));
        bereit.close();
        // Serve the clipboard until the reader is done.
        for (int i = 0; i < 600 && !QFile::exists(ordner + QStringLiteral("/fertig")); ++i) {
            // Under X the program that owns the clipboard hands out its content on request.
            // Without handling events here the reader would get nothing. 600 rounds of 50 ms give
            // it about 30 seconds.
            platform::processEvents();
            QThread::msleep(50);
        }
        // The loop also ends when the time is up; this tells the two endings apart.
        EXPECT_TRUE(QFile::exists(ordner + QStringLiteral("/fertig")));
        return;
    }
    tklemmbrett k;
    ASSERT_TRUE(k.lesen());
    // Compares the raw lines first, then the typed gets below check that they decode to the same
    // values.
    EXPECT_EQ(k.zeichenketten, zweiprogramme::beispielblock().zeichenketten);
    QString s;
    qint32 i = 0;
    double d = 0;
    k.getstr(s);
    // Overwrites the first text, which was already covered by the comparison of the lines.
    k.getstr(s);
    EXPECT_EQ(s, QStringLiteral("Straße"));
    k.getstr(s);
    EXPECT_EQ(s, QString::fromUtf8("Привет"));
    k.getint(i);
    EXPECT_EQ(i, -42);
    k.getdoub(d);
    EXPECT_EQ(d, 2.5);
}

} // namespace

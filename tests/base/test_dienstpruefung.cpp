// Independent checks of the small services: the per-user number store, the
// clipboard value buffer, the binary file stream, the number lists, the text
// routines and the scroll model of the drawing window. The emphasis is on
// values that must survive a round trip unchanged, on damaged or cut-off
// input and on limits.
#include "base/bufstream.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/scroll.h"
#include "base/texte.h"
#include "base/zahlenlisten.h"
#include "base/zahlenspeicher.h"
#include "locale_fixture.h"
#include "platform/clipboard.h"
#include "platform/encoding.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/testsupport.h"
#include "platform/userstore.h"
#include "platform/window.h"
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
#include <limits>
#include <memory>

namespace
{

// A file that cannot be opened gives the same empty array as an empty file, so callers compare
// against content that is not empty.
QByteArray dateiinhalt(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file opened and took every byte. The file closes when f goes out of scope, so
// the content is in place before the caller opens the same path again.
bool dateischreiben(const QString& pfad, const QByteArray& inhalt)
{
    QFile f(pfad);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(inhalt) == inhalt.size();
}

// Compares the stored bytes because == is wrong for two of the cases here: a NaN is never equal to
// itself, and -0.0 is equal to 0.0 although the sign bit differs.
bool bitgleich(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// ============================================================== number store

const QString kProg = QStringLiteral("DienstPruefProg");

// Points the configuration folder at one from newTestFolder before each test, because the tests
// share the program name kProg and would otherwise meet each other's entries.
class DienstPruefungZahlenspeicher : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ordner = platform::newTestFolder();
        platform::setConfigFolderForTests(ordner);
    }
    // Gives the entry names the tests need to reach the store past tmyregistry: the count lies
    // under the bare name, value 1 under the same name with "1" added. Numbering starts at 1, so 0
    // is free to mean the count.
    QString wertname(int nr) const { return kProg + QStringLiteral("tmyregistry") + (nr > 0 ? QString::number(nr) : QString()); }
    // Builds the raw eight bytes of a double as they lie in memory, the form in which a value
    // entry is stored.
    static QByteArray bytes(double d) { return QByteArray(reinterpret_cast<const char*>(&d), sizeof d); }
    QString ordner;
};

TEST_F(DienstPruefungZahlenspeicher, UnusualValuesSurviveBetweenRunsBitExactly)
{
    // Each value is one that a detour through text or a numeric comparison could lose: infinities,
    // a NaN, the extremes of the range, a fraction without an exact binary form, and a negative
    // zero.
    const double werte[] = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                            std::numeric_limits<double>::quiet_NaN(), DBL_MAX, -DBL_MIN, 123.6, -0.0};
    {
        // The inner block ends the first object before a second one is made, which stands for two
        // runs of the program. Nothing is stored yet, so wasvorhanden must be false here.
        tmyregistry r(kProg, QString());
        EXPECT_FALSE(r.wasvorhanden());
        for (double w : werte)
            r.wertesetzen(w);
        ASSERT_TRUE(r.schreiben());
    }
    tmyregistry r(kProg, QString());
    ASSERT_TRUE(r.wasvorhanden());
    EXPECT_EQ(r.anzahlgelesen(), 7);
    // getwert counts positions from 1 while the array counts from 0, so position i + 1 belongs to
    // werte[i].
    for (int i = 0; i < 7; ++i) {
        // Starts with a number that is not among the stored ones, so an output left untouched
        // would fail the comparison.
        double w = 42;
        ASSERT_TRUE(r.getwert(i + 1, w)) << i;
        EXPECT_TRUE(bitgleich(w, werte[i])) << i << " " << w;
    }
}

TEST_F(DienstPruefungZahlenspeicher, FewerValuesWrittenThanReadLeaveNoStaleValues)
{
    {
        tmyregistry r(kProg, QString());
        for (double w : {1.0, 2.0, 3.0, 4.0, 5.0})
            r.wertesetzen(w);
        ASSERT_TRUE(r.schreiben());
    }
    {
        // This object reads five values at the start but sets only two. The count written must
        // follow the values set, not the values read.
        tmyregistry r(kProg, QString());
        double w = 0;
        ASSERT_TRUE(r.getwert(5, w));
        EXPECT_EQ(w, 5.0);
        // The values are fetched first, then the new ones overwrite the array.
        r.wertesetzen(10.0);
        r.wertesetzen(20.0);
        ASSERT_TRUE(r.schreiben());
    }
    // Opens the same store directly to check the count entry itself, independently of how
    // tmyregistry reads it back.
    platform::UserStore store(QStringLiteral("VRD-Software"), kProg);
    EXPECT_EQ(store.readInt(wertname(0)), 2);
    tmyregistry r(kProg, QString());
    EXPECT_TRUE(r.wasvorhanden());
    EXPECT_EQ(r.anzahlgelesen(), 2);
    double w = 0;
    ASSERT_TRUE(r.getwert(1, w));
    EXPECT_EQ(w, 10.0);
    ASSERT_TRUE(r.getwert(2, w));
    EXPECT_EQ(w, 20.0);
    // Position 3 held 3.0 after the first run. With a count of 2 it must be refused, whether or
    // not an old entry is still in the store.
    EXPECT_FALSE(r.getwert(3, w));
}

// A damaged store: the read stops at the first bad entry and keeps what came
// before it; nothing is taken from an entry of the wrong size.
TEST_F(DienstPruefungZahlenspeicher, DamagedEntriesStopTheReadWithEarlierValuesKept)
{
    // Value 2 of three gets a wrong size in each case: four, nine or no bytes instead of eight.
    // The values on both sides are intact, which shows where the read stops.
    struct Fall {
        const char* name;
        QByteArray zweiter; // raw content of value 2
    } faelle[] = {
        {"four bytes", QByteArray("\x00\x00\x80\x3F", 4)},
        {"nine bytes", bytes(2.0) + QByteArray(1, '\x01')},
        {"empty", QByteArray()},
    };
    for (const Fall& f : faelle) {
        {
            platform::UserStore store(QStringLiteral("VRD-Software"), kProg);
            ASSERT_TRUE(store.writeInt(wertname(0), 3));
            ASSERT_TRUE(store.writeBytes(wertname(1), bytes(1.5)));
            ASSERT_TRUE(store.writeBytes(wertname(2), f.zweiter));
            ASSERT_TRUE(store.writeBytes(wertname(3), bytes(3.5)));
        }
        tmyregistry r(kProg, QString());
        // False although value 1 was read: wasvorhanden reports a complete read, not merely that
        // entries were found.
        EXPECT_FALSE(r.wasvorhanden()) << f.name;
        double w = -1;
        ASSERT_TRUE(r.getwert(1, w)) << f.name;
        EXPECT_EQ(w, 1.5) << f.name;
        w = -1;
        // Two outcomes are accepted for a value that was not read: getwert refuses the position,
        // or it accepts it and delivers 0. Delivering part of the damaged bytes would fail.
        if (r.getwert(2, w))
            EXPECT_EQ(w, 0.0) << f.name << ": a value not read is 0";
        w = -1;
        if (r.getwert(3, w))
            EXPECT_EQ(w, 0.0) << f.name << ": nothing after the bad entry is read";
    }
}

// A count that no longer fits its values (a damaged or foreign entry) must
// not bring the program down at start-up.
TEST_F(DienstPruefungZahlenspeicher, ImplausibleCountsDoNotBreakTheStart)
{
    // Two negative counts and two far too large ones. Reserving room for 400000000 doubles of
    // eight bytes would take 3.2 GB, and a byte size computed in 32 bits would overflow.
    for (qint32 anzahl : {qint32(-1), qint32(INT_MIN), qint32(INT_MAX), qint32(400000000)}) {
        {
            platform::UserStore store(QStringLiteral("VRD-Software"), kProg);
            ASSERT_TRUE(store.writeInt(wertname(0), anzahl));
            ASSERT_TRUE(store.writeBytes(wertname(1), bytes(1.0)));
            ASSERT_TRUE(store.writeBytes(wertname(2), bytes(300.0)));
        }
        tmyregistry r(kProg, QString());
        EXPECT_FALSE(r.wasvorhanden()) << anzahl;
        double w = -1;
        // With a positive count, the two values that exist are read before the missing third one
        // ends the read. With a negative count nothing is read, so even position 1 is refused.
        if (anzahl > 0) {
            ASSERT_TRUE(r.getwert(2, w)) << anzahl;
            EXPECT_EQ(w, 300.0) << anzahl;
        } else {
            EXPECT_FALSE(r.getwert(1, w)) << anzahl;
        }
        // The program can still store its values at the end.
        r.wertesetzen(7.0);
        EXPECT_TRUE(r.schreiben()) << anzahl;
        // Writing replaced the implausible count by the number of values set, here one, so the
        // next object finds a complete set again.
        tmyregistry neu(kProg, QString());
        EXPECT_TRUE(neu.wasvorhanden()) << anzahl;
        ASSERT_TRUE(neu.getwert(1, w));
        EXPECT_EQ(w, 7.0);
    }
}

// Locks the store file and its folder, tries to write, and then checks that schreiben reports the
// failure and that the old content is still there.
TEST_F(DienstPruefungZahlenspeicher, AStoreThatCannotBeWrittenReportsIt)
{
    {
        tmyregistry r(kProg, QString());
        r.wertesetzen(1.0);
        ASSERT_TRUE(r.schreiben());
    }
    const QString datei = platform::UserStore(QStringLiteral("VRD-Software"), kProg).fileName();
    ASSERT_TRUE(QFileInfo::exists(datei));
    const QString dir = QFileInfo(datei).absolutePath();
    // Taken before the locks are set, as the reference for the comparison at the end.
    const QByteArray vorher = dateiinhalt(datei);
    // Some file systems or user rights do not allow the lock. Without it the write would succeed
    // and the test would prove nothing, so it is skipped.
    if (!unveraenderlich(datei, true))
        GTEST_SKIP() << "the file system cannot lock the store file";
    // The folder is locked too, since a store that writes a second file and renames it over the
    // old one would not be stopped by a lock on the file alone.
    unveraenderlich(dir, true);
    // The result is kept and checked only after the locks are gone. An assertion that returned in
    // between would leave a locked file and folder behind.
    bool ok = true;
    {
        tmyregistry r(kProg, QString());
        r.wertesetzen(2.0);
        ok = r.schreiben();
    }
    unveraenderlich(dir, false);
    unveraenderlich(datei, false);
    EXPECT_FALSE(ok);
    EXPECT_EQ(dateiinhalt(datei), vorher) << "the next run finds the old values";
}

// ============================================================== clipboard buffer

class DienstPruefungKlemmbrett : public ::testing::Test
{
  protected:
    // Replaces the message handlers by recorders. An error is kept as its three texts joined by
    // "/", a confirmation as its text alone, so a test can compare messages as plain strings.
    void SetUp() override
    {
        klemmbrettmelder().fehler = [this](const QString& t, const QString& x, const QString& k) {
            meldungen << t + u'/' + x + u'/' + k;
        };
        klemmbrettmelder().bestaetigung = [this](const QString& x) { meldungen << x; };
    }
    // The handlers hold a pointer to this fixture and klemmbrettmelder() outlives it, so they must
    // be removed before the fixture is destroyed.
    void TearDown() override { klemmbrettmelder() = Klemmbrettmelder{}; }
    QStringList meldungen;
};

// Any text an object holds must come back unchanged, and must not shift the
// values after it: a line break or a zero inside a text would otherwise cut
// the block into extra lines or end it early.
TEST_F(DienstPruefungKlemmbrett, EveryTextComesBackUnchangedAndKeepsTheOrder)
{
    // Besides line breaks and a zero character, the list holds characters outside the code page
    // and one text that looks like a coded line itself: "3", "65", "66", "67" with tabs must come
    // back as that text and not as "ABC".
    const QString texte[] = {
        QStringLiteral("a\nb"),
        QStringLiteral("a\rb"),
        QStringLiteral("Ende mit CR\r"),
        QStringLiteral("\r\n"),
        QString(QStringLiteral("x")) + QChar(0) + QStringLiteral("y"),
        QString(QChar(0x81)) + QChar(0x8D) + QChar(0x9F),
        QString::fromUtf8("\xF0\x9F\x98\x80 Smiley"),
        QString::fromUtf8("€ 5,-"),
        QStringLiteral("3\t65\t66\t67\t"),
        QStringLiteral("  Blanks vorn und hinten  "),
        QString::fromUtf8("Straße, Ölschiefer; µ ²"),
        QString::fromUtf8("Привет\tТаб"),
        QStringLiteral("\t"),
    };
    tklemmbrett aus;
    aus.init();
    // The number after each text works as a marker: if a text took up too many or too few lines,
    // getint would no longer find 4711 at that place.
    for (const QString& t : texte) {
        aus.plusstr(t);
        aus.plusint(4711);
    }
    aus.plusstr(QStringLiteral("ENDE"));
    ASSERT_TRUE(aus.schreiben(false));

    // A second object reads from the clipboard, so nothing can be carried over in the memory of
    // the first one.
    tklemmbrett ein;
    ASSERT_TRUE(ein.lesen());
    for (const QString& t : texte) {
        QString s;
        qint32 i = 0;
        EXPECT_TRUE(ein.getstr(s));
        EXPECT_EQ(s, t) << "text " << t.toStdString();
        EXPECT_TRUE(ein.getint(i));
        EXPECT_EQ(i, 4711) << "value after " << t.toStdString();
    }
    QString s;
    EXPECT_TRUE(ein.getstr(s));
    EXPECT_EQ(s, QStringLiteral("ENDE"));
    EXPECT_TRUE(ein.istleer());
    // The recorder holds errors and confirmations alike, so this also shows that schreiben(false)
    // gives no confirmation.
    EXPECT_TRUE(meldungen.isEmpty());
}

// Each character goes out in its own block, followed by a number that must
// not be shifted or lost.
TEST_F(DienstPruefungKlemmbrett, EveryCharacterComesBackUnchanged)
{
    // The set covers a character found in the code page but not in Latin-1 (U+20AC), one the code
    // page does not assign (U+0081), one from another script (U+041F), and the line breaks, tab
    // and zero that could upset the line structure.
    const QChar zeichen[] = {QChar(u'a'), QChar(u' '), QChar(0x00E4), QChar(0x20AC), QChar(0x0081),
                             QChar(u'\t'), QChar(0x041F), QChar(u'\n'), QChar(u'\r'), QChar(0)};
    for (QChar c : zeichen) {
        // Kept as an int so that the messages show a number. std::hex stays in force for the rest
        // of the message, so the code that came back is printed in hex as well.
        const int code = c.unicode();
        tklemmbrett aus;
        aus.pluschar(c);
        aus.plusint(4711);
        ASSERT_TRUE(aus.schreiben(false));
        tklemmbrett ein;
        ASSERT_TRUE(ein.lesen());
        // "#" is not among the tested characters, so a getchar that leaves its output alone is
        // noticed.
        QChar b(u'#');
        qint32 i = 0;
        EXPECT_TRUE(ein.getchar(b)) << "U+" << std::hex << code;
        EXPECT_EQ(b, c) << "U+" << std::hex << code << " came back as U+" << int(b.unicode());
        EXPECT_TRUE(ein.getint(i)) << "U+" << std::hex << code;
        EXPECT_EQ(i, 4711) << "value after U+" << std::hex << code;
        EXPECT_TRUE(ein.istleer()) << "U+" << std::hex << code;
    }
}

// The number forms must not depend on the user's locale: a block written on a
// German system reads back the same everywhere.
class DienstPruefungKlemmbrettZahlen : public LocaleTest
{
};

// Runs once for each locale named below. All kinds of numbers go into one block, so a number that
// took up the wrong number of lines would also spoil those after it.
TEST_P(DienstPruefungKlemmbrettZahlen, NumbersRoundTripAtTheirLimits)
{
    // Chosen for the ends of a fixed number of decimals: 1e-9 is the last unit at nine decimals,
    // while 1e15 + 0.5 and 1e17 use up the digits of a double before the decimal point.
    const double doubles[] = {-0.25, -1e-9, 0.000000001, 1e15 + 0.5, -123456789.5, 1e17, -2.5e-3, 0.0};
    const float singles[] = {FLT_MAX, -FLT_MAX, -1.5f, 0.001f, 16777216.0f};
    const qint32 ints[] = {INT_MIN, INT_MAX, -1, 0};
    const quint8 bytes[] = {0, 1, 127, 128, 255};
    const qint8 sints[] = {-128, -1, 0, 127};
    tklemmbrett aus;
    for (double d : doubles)
        aus.plusdoub(d);
    for (float f : singles)
        aus.plussing(f);
    // Each number goes out through plusint and then pluslint. The reading loop below must take
    // them in the same alternation, because the lines carry no type.
    for (qint32 i : ints) {
        aus.plusint(i);
        aus.pluslint(i);
    }
    for (quint8 b : bytes)
        aus.plusbyte(b);
    for (qint8 s : sints)
        aus.plussint(s);
    // Looks at the lines before they reach the clipboard. A decimal comma would read back
    // correctly under the same locale, so the round trip alone could not reveal it.
    for (const QString& zeile : aus.zeichenketten) {
        EXPECT_FALSE(zeile.contains(u',')) << zeile.toStdString();
        EXPECT_FALSE(zeile.startsWith(u' ')) << zeile.toStdString();
    }
    ASSERT_TRUE(aus.schreiben(false));
    tklemmbrett ein;
    ASSERT_TRUE(ein.lesen());
    for (double d : doubles) {
        double r = 99;
        ASSERT_TRUE(ein.getdoub(r));
        // Half a unit at the ninth decimal is allowed for small numbers and a relative 1e-15 for
        // large ones: -0.25 may be off by 5e-10, 1e17 by 100.
        EXPECT_NEAR(r, d, std::max(5e-10, std::abs(d) * 1e-15)) << d;
        // A negative number must stay negative. Zero counts as having no sign, so a -0.0 read back
        // for 0.0 would pass.
        EXPECT_EQ(std::signbit(r) && r != 0, std::signbit(d) && d != 0) << d;
    }
    for (float f : singles) {
        float r = 99;
        ASSERT_TRUE(ein.getsing(r));
        EXPECT_FLOAT_EQ(r, f) << f;
    }
    for (qint32 i : ints) {
        qint32 a = 99, b = 99;
        ASSERT_TRUE(ein.getint(a));
        ASSERT_TRUE(ein.getlint(b));
        EXPECT_EQ(a, i);
        EXPECT_EQ(b, i);
    }
    for (quint8 b : bytes) {
        quint8 r = 99;
        ASSERT_TRUE(ein.getbyte(r));
        EXPECT_EQ(r, b);
    }
    for (qint8 s : sints) {
        qint8 r = 99;
        ASSERT_TRUE(ein.getsint(r));
        EXPECT_EQ(r, s);
    }
    EXPECT_TRUE(ein.istleer());
}

// The German locale writes a decimal comma, which makes a conversion that depends on the locale
// visible. "C" gives the comparison with a decimal point.
INSTANTIATE_TEST_SUITE_P(DienstPruefungGebietsschema, DienstPruefungKlemmbrettZahlen, ::testing::Values("C", "German"));

TEST_F(DienstPruefungKlemmbrett, SmallIntegersAreCutToTheirLowBits)
{
    tklemmbrett k;
    // The lines are set by hand, without the clipboard, because plusbyte and plussint take only
    // values that already fit their type.
    k.zeichenketten = {"-1", "256", "511", "128", "-129", "255", "12abc", ""};
    quint8 b = 7;
    qint8 s = 7;
    qint32 i = 7;
    ASSERT_TRUE(k.getbyte(b));
    // The low eight bits decide: -1 is all ones and gives 255, 256 is hex 100 and gives 0, 511 is
    // hex 1FF and gives 255.
    EXPECT_EQ(b, 255);
    ASSERT_TRUE(k.getbyte(b));
    EXPECT_EQ(b, 0);
    ASSERT_TRUE(k.getbyte(b));
    EXPECT_EQ(b, 255);
    ASSERT_TRUE(k.getsint(s));
    // The same cut, read with a sign: 128 is hex 80 and gives -128, -129 ends in hex 7F and gives
    // 127, 255 is hex FF and gives -1.
    EXPECT_EQ(s, -128);
    ASSERT_TRUE(k.getsint(s));
    EXPECT_EQ(s, 127);
    ASSERT_TRUE(k.getsint(s));
    EXPECT_EQ(s, -1);
    ASSERT_TRUE(k.getint(i));
    // A line that is not wholly a number counts as 0, not as the 12 it begins with. The call still
    // succeeds and uses up the line.
    EXPECT_EQ(i, 0);
    // Set again because i is already 0 from the line before, and the empty line must be seen to
    // deliver its own 0.
    i = 7;
    ASSERT_TRUE(k.getlint(i));
    EXPECT_EQ(i, 0);
    EXPECT_TRUE(k.istleer());
}

// The limit counts the bytes the block really takes: a text with characters
// outside the code page goes out in its much longer coded form, while a
// German letter takes one byte.
TEST_F(DienstPruefungKlemmbrett, TheSizeLimitCountsTheBytesThatGoOut)
{
    {
        tklemmbrett k;
        // 999 lines of 998 letters and CR LF, one of 997, the zero byte.
        for (int i = 0; i < 999; ++i)
            k.plusstr(QString(998, QChar(0x00DF)));
        // A full line takes 998 + 2 = 1000 bytes. This one is a letter shorter to make room for
        // the zero byte, so the block meets the limit exactly, and a block of just that size must
        // still be accepted.
        k.plusstr(QString(997, QChar(0x00FC)));
        EXPECT_EQ(k.blockgroesse(), kMaxKlemmbrettbytes);
        ASSERT_TRUE(k.schreiben(false));
        EXPECT_TRUE(meldungen.isEmpty());
        const auto block = platform::clipboardBlock();
        ASSERT_TRUE(block.has_value());
        EXPECT_EQ(block->size(), kMaxKlemmbrettbytes);
        // ... and reads back whole.
        tklemmbrett ein;
        ASSERT_TRUE(ein.lesen());
        EXPECT_EQ(ein.zeichenketten, k.zeichenketten);
        EXPECT_TRUE(meldungen.isEmpty());
    }
    {
        // Puts a plain text in place of the block from the first part. After the refused write,
        // this text must still be there and no block may be found.
        ASSERT_TRUE(platform::clipboardSetText(QStringLiteral("vorher")));
        tklemmbrett k;
        // 2 x 100,000 Cyrillic letters: about 1,000,000 bytes in the coded form.
        k.plusstr(QString(100000, QChar(0x0416)));
        k.plusstr(QString(100000, QChar(0x0416)));
        // In the coded form each letter goes out as its decimal code, 1046, and a tab. That is
        // five bytes, so one line of 100,000 letters takes about 500,000.
        EXPECT_GT(k.blockgroesse(), kMaxKlemmbrettbytes);
        EXPECT_FALSE(k.schreiben(false));
        EXPECT_EQ(meldungen, QStringList({QString::fromUtf8("Fehler/Speicherüberlauf !|/OK      |")}));
        EXPECT_FALSE(platform::clipboardBlock().has_value());
        EXPECT_EQ(platform::clipboardText(), QStringLiteral("vorher"));
        // The refused write leaves the collected lines in the object.
        EXPECT_EQ(k.zeichenketten.size(), 2);
    }
}

// A coded line that was damaged (by another program or by hand) must give a
// text of sane length and never bring the program down.
TEST_F(DienstPruefungKlemmbrett, DamagedCodedLinesAreReadSafely)
{
    tklemmbrett k;
    // A coded line is a count followed by the character codes, each ended by a tab. The cases
    // break the count (too large, negative, not a number, missing) or a code (too large, not a
    // number).
    k.zeichenketten = {"2000000000\t65\t", "-3\t65\t", "1\t70000\t", "2\t65\t66\t67\t", "3\t65\tx\t66\t", "x\t65\t",
                       "\t"};
    // Not empty at the start, so a getstr that returned without setting its output would fail the
    // checks for an empty text.
    QString s = QStringLiteral("alt");
    ASSERT_TRUE(k.getstr(s));
    EXPECT_LE(s.size(), 16) << "a count far beyond the codes present";
    EXPECT_TRUE(s.isEmpty() || s.startsWith(u'A'));
    ASSERT_TRUE(k.getstr(s));
    EXPECT_TRUE(s.isEmpty());
    ASSERT_TRUE(k.getstr(s));
    // 70000 does not fit into one 16-bit character. Only the length is checked, not which
    // character comes out.
    EXPECT_LE(s.size(), 2);
    ASSERT_TRUE(k.getstr(s));
    EXPECT_EQ(s, QStringLiteral("AB")) << "the count decides, extra codes are ignored";
    ASSERT_TRUE(k.getstr(s));
    // The unreadable code "x" becomes a zero character instead of being dropped, so the count of 3
    // holds and the "B" keeps its place.
    EXPECT_EQ(s, QString(QStringLiteral("A")) + QChar(0) + QStringLiteral("B"));
    ASSERT_TRUE(k.getstr(s));
    EXPECT_TRUE(s.isEmpty());
    ASSERT_TRUE(k.getstr(s));
    EXPECT_TRUE(s.isEmpty());
    EXPECT_TRUE(k.istleer());
}

// Shows how a reader works through a clipboard holding several blocks: it takes a heading, decides
// by it which values follow, and repeats until istleer.
TEST_F(DienstPruefungKlemmbrett, SeveralBlocksAreTakenInTurnUntilEmpty)
{
    tklemmbrett aus;
    aus.plusstr(QStringLiteral("KOPF1"));
    aus.plusint(2);
    aus.plusdoub(1.5);
    aus.plusdoub(2.5);
    aus.plusstr(QStringLiteral("KOPF2"));
    // An empty text as the very last value is the hard case: a reader that drops empty lines at
    // the end would find five lines instead of six.
    aus.plusstr(QStringLiteral(""));
    ASSERT_TRUE(aus.schreiben(false));
    tklemmbrett ein;
    ASSERT_TRUE(ein.lesen());
    EXPECT_EQ(ein.zeichenketten.size(), 6) << "an empty last value is a line of its own";
    QStringList koepfe;
    // Each ASSERT inside also ends the loop. Otherwise a read that fails without using up a line
    // would repeat forever.
    while (!ein.istleer()) {
        QString kopf;
        ASSERT_TRUE(ein.getstr(kopf));
        koepfe << kopf;
        if (kopf == QStringLiteral("KOPF1")) {
            qint32 n = 0;
            // The number after the heading says how many doubles belong to the block. Taking one
            // too few would make the next getstr read a number as a heading.
            ASSERT_TRUE(ein.getint(n));
            for (int i = 0; i < n; ++i) {
                double d = 0;
                ASSERT_TRUE(ein.getdoub(d));
            }
        } else {
            QString leer = QStringLiteral("x");
            ASSERT_TRUE(ein.getstr(leer));
            EXPECT_TRUE(leer.isEmpty());
        }
    }
    EXPECT_EQ(koepfe, QStringList({"KOPF1", "KOPF2"}));
}

// ============================================================== binary file stream

class DienstPruefungBufstream : public ::testing::Test
{
  protected:
    QString pfad(const QString& name) const { return dir.filePath(name); }
    // Hidden files are listed too, so an auxiliary file left behind under a hidden name would be
    // noticed.
    QStringList dateien() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); }
    QTemporaryDir dir;
};

TEST_F(DienstPruefungBufstream, ANewFileReplacesTheOldOneCompletely)
{
    const QString p = pfad(QStringLiteral("plot.plt"));
    // The old file is longer than the new content, so a file that was only overwritten from the
    // start would keep 96 old bytes.
    ASSERT_TRUE(dateischreiben(p, QByteArray(100, 'a')));
    {
        tbufstream s(p, tbufstream::artneu, 1024);
        ASSERT_EQ(s.status, tbufstream::statusok);
        EXPECT_EQ(s.intwrite(-2), 4);
        EXPECT_EQ(s.getposition(), 4);
        EXPECT_TRUE(s.settoende());
        EXPECT_EQ(s.getposition(), 4) << "the end of the new file, not of the old one";
    }
    // Read after the stream object is gone, when the new file is complete. -2 as a 32-bit number
    // with the low byte first is FE FF FF FF.
    EXPECT_EQ(dateiinhalt(p), QByteArray::fromHex("FEFFFFFF"));
    EXPECT_EQ(dateien(), QStringList({"plot.plt"}));
}

// Makes an output fail midway and checks that the file of the same name still has its old content,
// so artneu must not touch that file before the new one is complete.
TEST_F(DienstPruefungBufstream, AFailedOutputKeepsTheFileThatWasThere)
{
    const QString p = pfad(QStringLiteral("plot.plt"));
    const QByteArray alt(64, 'o');
    ASSERT_TRUE(dateischreiben(p, alt));
    {
        tbufstream s(p, tbufstream::artneu);
        ASSERT_EQ(s.status, tbufstream::statusok);
        {
            // The limit holds as long as this object lives. Closing happens inside the block on
            // purpose, since buffered data may reach the disk, and fail, only then.
            Dateigrenze grenze(32);
            ASSERT_TRUE(grenze.ok());
            const QByteArray viel(4096, 'n');
            s.write(viel.constData(), viel.size());
            // Together with the 4096 bytes above this makes 4096 + 2000 * 4 = 12096 bytes. The
            // single results are ignored because the error only has to show in status after
            // closing.
            for (int i = 0; i < 2000; ++i)
                s.intwrite(i);
            s.schliessen();
        }
        EXPECT_EQ(s.status, tbufstream::statusfehler);
    }
    EXPECT_EQ(dateiinhalt(p), alt);
    EXPECT_EQ(dateien(), QStringList({"plot.plt"})) << "no unfinished file is left behind";
}

TEST_F(DienstPruefungBufstream, AnExistingFileOpenedForWritingIsPatchedAndAppendedNotTruncated)
{
    const QString p = pfad(QStringLiteral("plot.plt"));
    ASSERT_TRUE(dateischreiben(p, QByteArray::fromHex("0102030405060708090A0B0C")));
    {
        tbufstream s(p, tbufstream::artschreiben);
        ASSERT_EQ(s.status, tbufstream::statusok);
        EXPECT_EQ(s.getposition(), 0);
        // Position 4 is the fifth byte, so the number 7 replaces 05 06 07 08 by 07 00 00 00 and
        // leaves the bytes around it alone.
        ASSERT_TRUE(s.setposition(4));
        EXPECT_EQ(s.intwrite(7), 4);
        ASSERT_TRUE(s.settoende());
        // The end is still at 12 after the patch. The eight bytes of 1.0 are added there, which
        // makes the file 20 bytes long.
        EXPECT_EQ(s.getposition(), 12);
        EXPECT_EQ(s.doubwrite(1.0), 8);
        EXPECT_EQ(s.status, tbufstream::statusok);
    }
    EXPECT_EQ(dateiinhalt(p), QByteArray::fromHex("0102030407000000090A0B0C000000000000F03F"));
}

TEST_F(DienstPruefungBufstream, OpeningWhatIsNotThereFailsQuietly)
{
    // One case for each way of opening. Only artneu may create a file, and it fails here because
    // the folder is missing.
    struct Fall {
        const char* name;
        QString pfad;
        quint16 art;
    } faelle[] = {
        {"new file in a missing folder", pfad(QStringLiteral("fehlt/plot.plt")), tbufstream::artneu},
        {"reading a missing file", pfad(QStringLiteral("fehlt.plt")), tbufstream::artlesen},
        {"writing a missing file", pfad(QStringLiteral("fehlt.plt")), tbufstream::artschreiben},
    };
    for (const Fall& f : faelle) {
        {
            // The constructor reports failure through status alone. Every later call must then do
            // nothing and return 0 or false, so that callers may check once at the end.
            tbufstream s(f.pfad, f.art);
            EXPECT_EQ(s.status, tbufstream::statusfehler) << f.name;
            EXPECT_EQ(s.name, f.pfad) << f.name;
            qint32 i = 5;
            double d = 5;
            char puffer[8] = {};
            EXPECT_EQ(s.intwrite(1), 0) << f.name;
            EXPECT_EQ(s.doubwrite(1.0), 0) << f.name;
            EXPECT_EQ(s.write(puffer, 8), 0) << f.name;
            EXPECT_EQ(s.intread(i), 0) << f.name;
            EXPECT_EQ(s.intread2(i), 0) << f.name;
            EXPECT_EQ(s.doubread(d), 0) << f.name;
            EXPECT_EQ(s.read(puffer, 8), 0) << f.name;
            EXPECT_FALSE(s.setposition(0)) << f.name;
            EXPECT_FALSE(s.settoende()) << f.name;
            EXPECT_EQ(s.status, tbufstream::statusfehler) << f.name;
        }
        // Checked after the destructor has run, so a file created only on closing would be found
        // as well.
        EXPECT_FALSE(QFileInfo::exists(f.pfad)) << f.name << ": nothing was made";
    }
    EXPECT_TRUE(dateien().isEmpty());
}

TEST_F(DienstPruefungBufstream, ShortReadsAreFlaggedAndTheFlagStays)
{
    const QString p = pfad(QStringLiteral("lesen.bin"));
    // The file has 15 bytes: two 16-bit numbers, a double, and three bytes where a 32-bit number
    // would need four.
    QByteArray inhalt = QByteArray::fromHex("FFFF0180");
    const double minusnull = -0.0;
    inhalt.append(reinterpret_cast<const char*>(&minusnull), 8);
    inhalt.append(QByteArray::fromHex("2A0000"));
    ASSERT_TRUE(dateischreiben(p, inhalt));
    tbufstream s(p, tbufstream::artlesen);
    ASSERT_EQ(s.status, tbufstream::statusok);
    qint32 i = 0;
    double d = 1;
    char leer[1];
    EXPECT_EQ(s.read(leer, 0), 0);
    EXPECT_EQ(s.status, tbufstream::statusok) << "reading nothing is no error";
    EXPECT_EQ(s.intread2(i), 2);
    // FF FF is -1 as a signed 16-bit number, and 01 80 is hex 8001, which is -32767. Both must be
    // carried over into the 32-bit variable with their sign.
    EXPECT_EQ(i, -1);
    EXPECT_EQ(s.intread2(i), 2);
    EXPECT_EQ(i, -32767);
    EXPECT_EQ(s.doubread(d), 8);
    EXPECT_TRUE(bitgleich(d, -0.0));
    EXPECT_EQ(s.status, tbufstream::statusok);
    // The number starts at byte 12 and only three of its four bytes exist. The return value is the
    // count of bytes found, and status changes to the error here.
    EXPECT_EQ(s.intread(i), 3);
    EXPECT_EQ(s.status, tbufstream::statusfehler);
    EXPECT_EQ(s.intread2(i), 0);
    // Back to the start: reads work again, the error stays recorded.
    ASSERT_TRUE(s.setposition(0));
    EXPECT_EQ(s.intread2(i), 2);
    EXPECT_EQ(i, -1);
    EXPECT_EQ(s.status, tbufstream::statusfehler);
    ASSERT_TRUE(s.settoende());
    EXPECT_EQ(s.getposition(), inhalt.size());
    // Writing to a file opened for reading fails and changes nothing.
    EXPECT_EQ(s.intwrite(1), 0);
    // The stream is still open at this point, so the check covers the state before closing.
    EXPECT_EQ(dateiinhalt(p), inhalt);
}

TEST_F(DienstPruefungBufstream, OneByteLeftForASixteenBitRead)
{
    const QString p = pfad(QStringLiteral("eins.bin"));
    ASSERT_TRUE(dateischreiben(p, QByteArray::fromHex("7F")));
    tbufstream s(p, tbufstream::artlesen);
    qint32 i = 0;
    // Returns the number of bytes found, as the short 32-bit read does, and sets the error state
    // although something was read.
    EXPECT_EQ(s.intread2(i), 1);
    EXPECT_EQ(s.status, tbufstream::statusfehler);
}

// ============================================================== number lists

class DienstPruefungZahlenlisten : public LocaleTest
{
};

TEST_P(DienstPruefungZahlenlisten, DoublesComeBackToFifteenSignificantDigits)
{
    struct Fall {
        // The value put in, and below it the value expected after rounding to 15 significant
        // digits: 9.999999999999999 has 16 digits and becomes 10.
        double rein;
        double raus;
    } faelle[] = {
        {9.999999999999999, 10.0},
        {0.1, 0.1},
        {-1.23456789012345e-300, -1.23456789012345e-300},
        {1e308, 1e308},
        {-2.5e-320, -2.5e-320},
        {123456789012345678.0, 123456789012346000.0},
        {-0.000123456789012345678, -0.000123456789012346},
        {0.0, 0.0},
    };
    TDoubleList l;
    for (const Fall& f : faelle)
        l.MyAdd(f.rein);
    ASSERT_EQ(l.size(), qsizetype(std::size(faelle)));
    for (int i = 0; i < int(std::size(faelle)); ++i) {
        const double r = l.MyGet(i + 1);
        // The tolerance is relative. For -2.5e-320 it underflows to 0, as it is for 0.0, so these
        // two must come back exactly.
        EXPECT_NEAR(r, faelle[i].raus, std::abs(faelle[i].raus) * 1e-15) << l.at(i).toStdString();
        // Every entry has the same width, whatever its sign and exponent.
        EXPECT_EQ(l.at(i).size(), 23) << l.at(i).toStdString();
        EXPECT_FALSE(l.at(i).contains(u',')) << l.at(i).toStdString();
    }
    // The two calls show the rule: 1 as the second argument takes the value before the position, 0
    // the one after it, and the value at the position is subtracted. For position 2 with 1 that is
    // 10.0 - 0.1.
    EXPECT_EQ(l.MyGetDiff(2, 1), 10.0 - 0.1);
    EXPECT_EQ(l.MyGetDiff(1, 0), 0.1 - 10.0);
    EXPECT_EQ(l.MyGetDiff(8, 0), 0.0) << "position 9 does not exist";
    EXPECT_EQ(l.MyGetDiff(9, 1), 0.0);
}

INSTANTIATE_TEST_SUITE_P(DienstPruefungGebietsschema, DienstPruefungZahlenlisten, ::testing::Values("C", "German"));

TEST(DienstPruefungZahlenlisten2, PositionsFollowTheOwnersEdits)
{
    TIntegerList l;
    // MyAdd returns the index counted from 0, so 10, 20 and 30 must give 0, 1 and 2. MyGet counts
    // from 1.
    for (qint32 i : {10, 20, 30})
        EXPECT_EQ(l.MyAdd(i), i / 10 - 1);
    // The list is edited directly here. Positions are not stored with the values, so 20 moves up
    // to position 1 and the next MyAdd returns 2.
    l.removeAt(0);
    EXPECT_EQ(l.MyGet(1), 20);
    EXPECT_EQ(l.MyAdd(INT_MIN), 2);
    EXPECT_EQ(l.MyGet(3), INT_MIN);
    l.insert(0, QStringLiteral("kein"));
    // A line that is not a number gives 0 but keeps its position, so 20 is now at position 2.
    EXPECT_EQ(l.MyGet(1), 0);
    EXPECT_EQ(l.MyGet(2), 20);
    EXPECT_EQ(l.MyGet(-1), 0);
    EXPECT_EQ(l.MyGet(INT_MAX), 0);
    EXPECT_EQ(l.MyGet(INT_MIN), 0);
    TDoubleList d;
    EXPECT_EQ(d.MyGet(1), 0.0);
    EXPECT_EQ(d.MyGetDiff(1, 0), 0.0);
    d.MyAdd(1.0);
    d.append(QStringLiteral("x"));
    // "x" taken as 0 would give 0 - 1 = -1. The difference is 0 as a whole as soon as one of its
    // two values cannot be read.
    EXPECT_EQ(d.MyGetDiff(1, 0), 0.0);
    // The neighbour of INT_MAX would be INT_MAX + 1, which overflows an int, so the limit has to
    // be checked before adding.
    EXPECT_EQ(d.MyGetDiff(INT_MAX, 0), 0.0);
}

// ============================================================== text routines

TEST(DienstPruefungTexte, FieldsOfDelimitedLines)
{
    // Fields count from 1, and neighbouring separators enclose an empty field: "a  b" split at
    // blanks has the fields "a", "" and "b". A field past the end is empty, while a text without a
    // separator comes back whole even for -5.
    struct Fall {
        QString text;
        int n;
        QChar trenner;
        QString erwartet;
    } faelle[] = {
        {";a", 1, u';', ""},
        {";a", 2, u';', "a"},
        {";;", 3, u';', ""},
        {";;", 4, u';', ""},
        {"a  b", 3, u' ', "b"},
        {"a\tb\t", 2, u'\t', "b"},
        {"a\tb\t", 3, u'\t', ""},
        {"", 1, u';', ""},
        {"", 2, u';', ""},
        {"abc", -5, u';', "abc"},
        {QString::fromUtf8("Ä;Привет;ß"), 2, u';', QString::fromUtf8("Привет")},
        {"a;b", INT_MAX, u';', ""},
        {"a;b", INT_MIN, u';', ""},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(getteilstring(f.text, f.n, f.trenner), f.erwartet) << f.text.toStdString() << " / " << f.n;
}

TEST(DienstPruefungTexte, PaddingCountsCharacters)
{
    EXPECT_EQ(strauffuellen(QString(), 3), QStringLiteral("   "));
    // "Öl" is two characters but three bytes in UTF-8. Two blanks are added, so the width counts
    // characters.
    EXPECT_EQ(strauffuellen(QString::fromUtf8("Öl"), 4), QString::fromUtf8("Öl  "));
    EXPECT_EQ(strauffuellen(QStringLiteral("abc"), 3), QStringLiteral("abc"));
    // A width below the length cuts the text, and a negative width leaves nothing of it.
    EXPECT_EQ(strauffuellen(QStringLiteral("abc"), INT_MIN), QString());
    EXPECT_EQ(zaehlezeichen(u'x', QString()), 0);
    EXPECT_EQ(zaehlezeichen(u'ß', QString::fromUtf8("Straßenß")), 2);
}

// Only the first marked part is handled. In "a[b]c]d" the range ends at the first "]" and leaves
// "ac]d"; in "a$b$c$d" the first pair of marks goes and leaves "ac$d". Without a closing mark the
// text stays as it is.
TEST(DienstPruefungTexte, MarkedAndBracketedParts)
{
    struct Fall {
        const char* text;
        const char* ohnebereich; // loeschebereich with [ ]
        const char* ohnemarkiert; // loeschemarkiert with $
        const char* markiert;     // holemarkiert with $
    } faelle[] = {
        {"Sand [fein] grau", "Sand  grau", "Sand [fein] grau", ""},
        {"[x]", "", "[x]", ""},
        {"a[b", "a[b", "a[b", ""},
        {"a[b]c]d", "ac]d", "a[b]c]d", ""},
        {"$$", "$$", "", ""},
        {"a$b$c$d", "a$b$c$d", "ac$d", "b"},
        {"[a$b]$c", "$c", "[ac", "b]"},
        {"", "", "", ""},
    };
    for (const auto& f : faelle) {
        const QString t = QString::fromLatin1(f.text);
        EXPECT_EQ(loeschebereich(t, u'[', u']'), QString::fromLatin1(f.ohnebereich)) << f.text;
        EXPECT_EQ(loeschemarkiert(t, u'$'), QString::fromLatin1(f.ohnemarkiert)) << f.text;
        EXPECT_EQ(holemarkiert(t, u'$'), QString::fromLatin1(f.markiert)) << f.text;
    }
}

TEST(DienstPruefungTexte, WordSearch)
{
    // The result is the position counted from 1, with 0 for not found: "fS" begins at the fourth
    // character of "G, fS, mS". Blanks around the word searched for are ignored, but upper and
    // lower case must match.
    struct Fall {
        const char* wort;
        const char* text;
        int erwartet;
    } faelle[] = {
        {"fS", "G, fS, mS", 4},
        {"S", "fS-mS", 0},
        {"S", "S", 1},
        {"S", "x S", 3},
        {"S", "(S)", 2},
        {"S", "'S'", 2},
        {"S", "a/S;b", 3},
        {"S", "\"S\"", 0},
        {"S", "S.", 0},
        {"S", "2S", 0},
        {"S", "S2", 1},
        {"S", "fSx", 2},
        {"S", "G\tS", 3},
        {"S", "fS-mS, S", 0},
        {"fs", "G, fS", 0},
        {" fS ", "G, fS", 4},
        {"f S", "f S", 0},
        {"", "abc", 0},
        {"1a", "x 1a", 0},
        {"_u", "a _u", 3},
        {"S", "", 0},
        {"S", "S=1", 0},
        {"S", "+S", 0},
    };
    for (const auto& f : faelle) {
        EXPECT_EQ(suchewort(QString::fromLatin1(f.wort), QString::fromLatin1(f.text), false), f.erwartet)
            << "'" << f.wort << "' in '" << f.text << "'";
        // The same table is run with the flag set, because none of these cases may depend on it.
        EXPECT_EQ(suchewort(QString::fromLatin1(f.wort), QString::fromLatin1(f.text), true), f.erwartet)
            << "'" << f.wort << "' in '" << f.text << "' with the flag";
    }
}

TEST(DienstPruefungTexte, ParentFolder)
{
    // A separator at the end belongs to the folder itself and is passed over, so "C:\\a\\b\\"
    // gives "C:\\a\\". The cases of at most three characters, among them a bare drive, come back
    // unchanged.
    struct Fall {
        const char* pfad;
        const char* erwartet;
    } faelle[] = {
        {"C:\\a\\b\\", "C:\\a\\"},  {"C:\\a\\b.txt", "C:\\a\\"}, {"C:\\a", "C:\\"},
        {"C:\\", "C:\\"},           {"abcd", "abcd"},           {"a\\b", "a\\b"},
        {"/home/u/x/", "/home/u/"}, {"/abc", "/"},             {"/ab", "/ab"},
        {"\\\\\\\\", "\\\\\\"},     {"", ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(elternverzeichnis(QString::fromLatin1(f.pfad)), QString::fromLatin1(f.erwartet)) << f.pfad;
}

TEST(DienstPruefungTexte, ShortenedPaths)
{
    // Folders are dropped from the left until the path fits. The full path has 42 characters; with
    // "Company" kept it has 32, without it 24, so a maximum of 31 already gives the 24. The file
    // name stays whole even when it alone exceeds the maximum.
    struct Fall {
        const char* pfad;
        int maximum;
        const char* erwartet;
    } faelle[] = {
        {"C:\\Program Files\\Company\\App\\data\\file.txt", 30, "C:\\...\\App\\data\\file.txt"},
        {"C:\\Program Files\\Company\\App\\data\\file.txt", 32, "C:\\...\\Company\\App\\data\\file.txt"},
        {"C:\\Program Files\\Company\\App\\data\\file.txt", 31, "C:\\...\\App\\data\\file.txt"},
        {"C:\\Program Files\\Company\\App\\data\\file.txt", 42, "C:\\Program Files\\Company\\App\\data\\file.txt"},
        {"C:\\Program Files\\Company\\App\\data\\file.txt", 15, "C:\\...\\file.txt"},
        {"C:\\Program Files\\Company\\App\\data\\file.txt", 14, "...\\file.txt"},
        {"C:\\Program Files\\Company\\App\\data\\file.txt", 0, "file.txt"},
        {"C:\\a\\b\\sehr_langer_dateiname.kzq", 5, "sehr_langer_dateiname.kzq"},
        {"C:\\...\\file.txt", 14, "...\\file.txt"},
        {"C:\\...\\file.txt", 8, "file.txt"},
        {"file.txt", 3, "file.txt"},
        {"/home/user/projekte/bohrung/datei.kzq", 25, "/.../bohrung/datei.kzq"},
        {"/home/user/projekte/bohrung/datei.kzq", 100, "/home/user/projekte/bohrung/datei.kzq"},
        {"", 0, ""},
    };
    for (const auto& f : faelle)
        EXPECT_EQ(kuerzepfad(QString::fromLatin1(f.pfad), f.maximum), QString::fromLatin1(f.erwartet))
            << f.pfad << " / " << f.maximum;
    // Odd paths end as well.
    for (const char* p : {"\\", "\\\\", "\\\\\\\\x", "C:\\", "\\...\\", "...\\", "C:\\\\\\\\x", "///x", "C:"})
        EXPECT_LE(kuerzepfad(QString::fromLatin1(p), 0).size(), qsizetype(std::strlen(p))) << p;
}

// A line of a UTF-8 file read through the code page comes back as the words
// that were written; every other text is left exactly as it is.
TEST(DienstPruefungTexte, UtfEightReadAsAnsiIsRepairedAndNothingElseIsTouched)
{
    // The capitals in the third text are chosen for their second UTF-8 bytes, 81, 8D, 8F, 90 and
    // 9D, which the code page leaves unassigned. They must survive the wrong reading for the
    // repair to work.
    const char* woerter[] = {"Straße", "Öl und Äpfel", "Á Í Ï Ð Ý", "€ 5", "Привет", "\xF0\x9F\x98\x80", "µm²"};
    for (const char* w : woerter) {
        const QString richtig = QString::fromUtf8(w);
        // Produces the damage on purpose: "ß" is C3 9F in UTF-8, and read through the code page it
        // becomes the two characters "Ã" and "Ÿ".
        const QString alsansi = platform::fromCp1252(QByteArray(w));
        EXPECT_TRUE(istutf8(alsansi)) << w;
        EXPECT_EQ(utf8zuunicode(alsansi), richtig) << w;
        // A text that is already right stays as it is.
        EXPECT_EQ(utf8zuunicode(richtig), richtig) << w;
    }
    const QString unveraendert[] = {
        QStringLiteral("plain ASCII"),
        QString(),
        platform::fromCp1252(QByteArray("\xC3")),                 // cut-off sequence
        platform::fromCp1252(QByteArray("a\xC3")),                // cut off at the end
        platform::fromCp1252(QByteArray("\xC0\xAF")),             // overlong form of "/"
        platform::fromCp1252(QByteArray("\xE0\x80\xAF")),         // overlong, three bytes
        platform::fromCp1252(QByteArray("\xED\xA0\x80")),         // an encoded surrogate
        platform::fromCp1252(QByteArray("\xF4\x90\x80\x80")),     // beyond U+10FFFF
        platform::fromCp1252(QByteArray("\x9F")),                 // a lone continuation byte
        platform::fromCp1252(QByteArray("\xC3\x9F")) + QString::fromUtf8("Привет"), // not all in the code page
        QString::fromUtf8("Ã") + QChar(0x20AC) + QChar(0x0416),
    };
    for (const QString& t : unveraendert) {
        EXPECT_EQ(utf8zuunicode(t), t) << t.toStdString();
    }
    // Plain ASCII is valid UTF-8 too, but reads the same both ways. istutf8 answers false because
    // there is nothing to repair.
    EXPECT_FALSE(istutf8(QStringLiteral("plain ASCII")));
    EXPECT_FALSE(istutf8(QString::fromUtf8("Straße")));
    // Entry 9 starts with a valid sequence but goes on with Cyrillic letters that the code page
    // cannot hold. The text as a whole cannot come from a wrong reading, so no part of it is
    // converted.
    EXPECT_FALSE(istutf8(unveraendert[9]));
}

// ============================================================== scroll model

class DienstPruefungScrollClient : public platform::ClientHandler
{
  public:
    // Set by the fixture only after the frame exists, because the frame needs this handler when it
    // is made.
    platform::ClientWindow* window = nullptr;
    ScrollInputs inputs;
    int paints = 0;
    void paint(platform::Canvas&) override { ++paints; }
    void scrolled(bool horizontal, int code, int pos) override
    {
        // Starts from the current global offsets. The copies may be dropped afterwards, since the
        // scroll routines also store the new offset in the globals.
        int x = hori, y = verti;
        if (horizontal)
            horizontalscrollen(window, x, y, inputs, code, pos);
        else
            vertikalscrollen(window, x, y, inputs, code, pos);
    }
};

class DienstPruefungScroll : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // Saved first, so that TearDown can give the following tests the real metrics back.
        saved_ = platform::screenMetrics();
        platform::ScreenMetrics m;
        // Border, menu and scroll bar heights are added on top, so that 800 remain once they are
        // taken off again.
        m.screenHeight = 800 + 1 + 20 + 17; // usable height 800
        m.borderHeight = 1;
        m.menuHeight = 20;
        m.hScrollHeight = 17;
        platform::setScreenMetrics(m);
        merkeclientbereich(nullptr);
        clientbreite = 400;
        clienthoehe = 400;
        // t = 400 / 800 = 0.5; s = 400 / 800 * 297 / 297 = 0.5.
        inputs.blatthoehe = 297;
        inputs.blattbreite = 297;
        frame = std::make_unique<platform::FrameWindow>(QStringLiteral("t"), &frameHandler, &client);
        client.window = &frame->client();
        client.inputs = inputs;
        // These offsets are globals and would otherwise carry over from the test before.
        hori = verti = 0;
    }
    void TearDown() override
    {
        // The frame goes first, while the handlers it was given still exist and the metrics it was
        // made with are still in force.
        frame.reset();
        platform::setScreenMetrics(saved_);
    }
    // Forces the pending paint to happen now and returns the number of paints since the last call.
    // Called without using the result, it clears the count before a step.
    int repaints()
    {
        frame->client().paintPending();
        const int n = client.paints;
        client.paints = 0;
        return n;
    }
    ScrollInputs inputs;
    platform::FrameHandler frameHandler;
    DienstPruefungScrollClient client;
    std::unique_ptr<platform::FrameWindow> frame;

  private:
    platform::ScreenMetrics saved_;
};

TEST_F(DienstPruefungScroll, PositionsFromOffsetsRoundHalvesToEven)
{
    ASSERT_DOUBLE_EQ(vertikalanteil(inputs), 0.5);
    ASSERT_DOUBLE_EQ(horizontalanteil(inputs), 0.5);
    platform::ClientWindow* w = &frame->client();
    // position = 1000 - [2.5 y] vertically, [2.5 x] horizontally.
    struct Fall {
        int offset, vertikal, horizontal;
    } faelle[] = {{0, 1000, 0}, {1, 998, 2}, {3, 992, 8}, {5, 988, 12}, {400, 0, 1000}};
    // With a share of 0.5 the products are 2.5, 7.5 and 12.5 for the offsets 1, 3 and 5. Halves go
    // to the even neighbour, so they become 2, 8 and 12; ordinary rounding would give 3, 8 and 13.
    for (const Fall& f : faelle) {
        // Cleared each time because the call must set it itself, even for offset 0.
        bildverschoben = false;
        berechnescrollbereiche(w, f.offset, f.offset, inputs);
        EXPECT_EQ(scrollposverti, f.vertikal) << f.offset;
        EXPECT_EQ(scrollposhori, f.horizontal) << f.offset;
        EXPECT_TRUE(bildverschoben);
    }
}

TEST_F(DienstPruefungScroll, CodesThatDoNotMoveAndThumbPositionsOutsideTheRange)
{
    platform::ClientWindow* w = &frame->client();
    struct Fall {
        const char* name;
        int code, daumen;
        int position; // vertical position afterwards, starting at 500 (offset 200)
        bool neugemalt;
    } faelle[] = {
        {"top", platform::SB_TOP, 0, 500, false},
        {"bottom", platform::SB_BOTTOM, 0, 500, false},
        {"unknown code", 99, 0, 500, false},
        {"thumb track", platform::SB_THUMBTRACK, 100, 500, false},
        {"thumb above the range", platform::SB_THUMBPOSITION, 1500, 1000, true},
        {"thumb below the range", platform::SB_THUMBPOSITION, -20, 0, true},
        {"thumb where it is", platform::SB_THUMBPOSITION, 500, 500, false},
        {"page up", platform::SB_PAGEUP, 0, 0, true},
        {"line down", platform::SB_LINEDOWN, 0, 550, true},
    };
    for (const Fall& f : faelle) {
        // Takes away paints still pending from the case before, so that the count at the end
        // belongs to this case alone.
        repaints();
        // Offset 200 means position 1000 - 2.5 * 200 = 500. The scroll routine starts from this
        // offset and not from the position the last case left behind, so the cases do not depend
        // on their order.
        int x = 0, y = 200;
        bildverschoben = false;
        vertikalscrollen(w, x, y, inputs, f.code, f.daumen);
        EXPECT_EQ(scrollposverti, f.position) << f.name;
        EXPECT_EQ(w->scrollPos(false), f.position) << f.name;
        // The way back from position to offset: "line down" ends at 550, and (1000 - 550) * 400 /
        // 1000 gives 180.
        EXPECT_EQ(y, (1000 - f.position) * 400 / 1000) << f.name;
        EXPECT_EQ(verti, y) << f.name;
        EXPECT_EQ(ylinksunten, y) << f.name;
        // Set even when the position did not change, unlike the repaint checked below.
        EXPECT_TRUE(bildverschoben) << f.name;
        EXPECT_EQ(repaints() > 0, f.neugemalt) << f.name;
    }
}

TEST_F(DienstPruefungScroll, RepeatedLineStepsDoNotDrift)
{
    // t = 0.3: a line is 30 positions.
    inputs.vergroesserung = 0.6;
    // The client has its own copy of the inputs, so a change in the fixture must be passed on.
    client.inputs = inputs;
    ASSERT_NEAR(vertikalanteil(inputs), 0.3, 1e-12);
    platform::ClientWindow* w = &frame->client();
    int x = 0, y = 0;
    for (int i = 1; i <= 20; ++i) {
        vertikalscrollen(w, x, y, inputs, platform::SB_LINEUP, 0);
        // Each step must take exactly 30 off, which gives 970, 940 and so on down to 400. The
        // position is worked out anew from the offset at each call, so a rounding error would add
        // up.
        EXPECT_EQ(scrollposverti, std::max(0, 1000 - 30 * i)) << i;
    }
    for (int i = 1; i <= 20; ++i)
        vertikalscrollen(w, x, y, inputs, platform::SB_LINEDOWN, 0);
    EXPECT_EQ(scrollposverti, 1000);
    EXPECT_EQ(y, 0);
    // Horizontally s = 0.3 as well: right then left comes back to 0.
    ASSERT_NEAR(horizontalanteil(inputs), 0.3, 1e-12);
    for (int i = 1; i <= 5; ++i)
        horizontalscrollen(w, x, y, inputs, platform::SB_LINEDOWN, 0);
    EXPECT_EQ(scrollposhori, 150);
    // The visible share is 0.3, so 0.7 can be scrolled: 150 * 0.7 / 0.3 / 1000 * 400 gives an
    // offset of 140.
    EXPECT_EQ(x, std::lround(150 * 0.7 / 0.3 / 1000 * 400));
    for (int i = 1; i <= 5; ++i)
        horizontalscrollen(w, x, y, inputs, platform::SB_LINEUP, 0);
    EXPECT_EQ(scrollposhori, 0);
    EXPECT_EQ(x, 0);
}

TEST_F(DienstPruefungScroll, KeysScrollThroughTheWindow)
{
    platform::ClientWindow* w = &frame->client();
    hori = 0;
    verti = 0;
    repaints();
    // tastenscrollen is given no inputs; they come from the client's handler. Offset 0 is position
    // 1000, and a page is half the range, so the first key leads to 500 and the second to 0.
    EXPECT_TRUE(tastenscrollen(w, platform::VK_PRIOR));
    EXPECT_EQ(scrollposverti, 500);
    EXPECT_EQ(verti, 200);
    EXPECT_GT(repaints(), 0);
    EXPECT_TRUE(tastenscrollen(w, platform::VK_PRIOR));
    EXPECT_EQ(scrollposverti, 0);
    EXPECT_EQ(verti, 400);
    // At the end of the range the key still counts as handled, although nothing moves.
    EXPECT_TRUE(tastenscrollen(w, platform::VK_PRIOR));
    EXPECT_EQ(scrollposverti, 0);
    repaints();
    EXPECT_TRUE(tastenscrollen(w, platform::VK_UP));
    EXPECT_EQ(repaints(), 0) << "no move at the top, no repaint";
    EXPECT_TRUE(tastenscrollen(w, platform::VK_LEFT));
    EXPECT_EQ(scrollposhori, 0);
    EXPECT_TRUE(tastenscrollen(w, platform::VK_RIGHT));
    EXPECT_EQ(scrollposhori, 50);
    // A line is a tenth of a page, 50 positions, which is an offset of 50 * 400 / 1000 = 20.
    EXPECT_EQ(hori, 20);
    // Home and End are not scroll keys here, and numbers that stand for no key must be refused as
    // well, so that the caller can treat the key otherwise.
    for (int k : {int(platform::VK_HOME), int(platform::VK_END), 0, -1, 0x10000})
        EXPECT_FALSE(tastenscrollen(w, k)) << k;
}

} // namespace

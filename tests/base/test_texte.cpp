// Text routines of the file readers and path displays.
#include "base/texte.h"
#include "platform/encoding.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

// Fields count from 1. Numbers below 1 or past the last field give an empty string, just as an
// empty field does, so a caller cannot tell the two apart. A text without any separator comes back
// whole, even when field 2 is asked for.
TEST(Texte, Fields)
{
    const struct {
        const char* text;
        int n;
        const char* expected;
    } cases[] = {{"a;b;;c", 3, ""}, {"a;b;;c", 4, "c"}, {"a;b;;c", 5, ""}, {"abc", 2, "abc"},
                 {"a;b", 0, ""},    {"a;b", 1, "a"},    {"a;", 2, ""},      {"a;", 3, ""},
                 {";", 1, ""},      {"a;b", -1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(getteilstring(QString::fromLatin1(c.text), c.n, QLatin1Char(';')), QString::fromLatin1(c.expected))
            << c.text << " " << c.n;
}

TEST(Texte, PaddingAndMarkedParts)
{
    // The result has exactly the requested length: short texts get blanks, long ones are cut, and
    // lengths of 0 or less give an empty string.
    EXPECT_EQ(strauffuellen(QStringLiteral("abc"), 5), QStringLiteral("abc  "));
    EXPECT_EQ(strauffuellen(QStringLiteral("abcdef"), 3), QStringLiteral("abc"));
    EXPECT_EQ(strauffuellen(QStringLiteral("abc"), 0), QString());
    EXPECT_EQ(strauffuellen(QStringLiteral("abc"), -4), QString());
    EXPECT_EQ(zaehlezeichen(QLatin1Char(';'), QStringLiteral("a;b;;c")), 3);
    EXPECT_EQ(holemarkiert(QStringLiteral("x$ab$y"), QLatin1Char('$')), QStringLiteral("ab"));
    EXPECT_EQ(loeschemarkiert(QStringLiteral("x$ab$y"), QLatin1Char('$')), QStringLiteral("xy"));
    // A single mark encloses nothing: there is no marked part to fetch, and the deletion leaves
    // the text alone, mark included.
    EXPECT_EQ(holemarkiert(QStringLiteral("x$ab"), QLatin1Char('$')), QString());
    EXPECT_EQ(loeschemarkiert(QStringLiteral("x$ab"), QLatin1Char('$')), QStringLiteral("x$ab"));
    // The first closing bracket stands before the first opening one, so the text stays unchanged
    // although "[c]" follows later.
    EXPECT_EQ(loeschebereich(QStringLiteral("a]b[c]"), QLatin1Char('['), QLatin1Char(']')), QStringLiteral("a]b[c]"));
    EXPECT_EQ(loeschebereich(QStringLiteral("Sand [fein] grau"), QLatin1Char('['), QLatin1Char(']')),
              QStringLiteral("Sand  grau"));
}

// The result is the position counted from 1, and 0 means not found: in "G,mS" the word "mS" starts
// at 3. Blanks around the searched word are ignored. A letter or digit directly before rules a hit
// out, as in "fS-mS" or "2U"; behind the word an "x" is accepted, but a full stop is not.
TEST(Texte, WordSearch)
{
    const struct {
        const char* word;
        const char* text;
        int expected;
    } cases[] = {{"fS", "G, fS, mS", 4}, {"S", "fS-mS", 0},   {"mS", "G,mS", 3},  {"1x", "1x y", 0},
                 {"fS", "G fSx", 3},     {" fS ", "fS", 1},   {"U", "(U)", 2},    {"U", "2U", 0},
                 {"U", "xyz", 0},        {"U", "U.", 0}};
    for (const auto& c : cases)
        EXPECT_EQ(suchewort(QString::fromLatin1(c.word), QString::fromLatin1(c.text), true), c.expected)
            << c.word << " in " << c.text;
}

TEST(Texte, Paths)
{
    // The parent keeps its closing separator, and a separator at the end of the input makes no
    // difference. A root is its own parent, and a text without separators is returned as it is.
    EXPECT_EQ(elternverzeichnis(QStringLiteral("C:\\A\\B\\")), QStringLiteral("C:\\A\\"));
    EXPECT_EQ(elternverzeichnis(QStringLiteral("C:\\A\\B")), QStringLiteral("C:\\A\\"));
    EXPECT_EQ(elternverzeichnis(QStringLiteral("C:\\")), QStringLiteral("C:\\"));
    EXPECT_EQ(elternverzeichnis(QStringLiteral("abcd")), QStringLiteral("abcd"));
    EXPECT_EQ(elternverzeichnis(QStringLiteral("/home/anna/")), QStringLiteral("/home/"));

    // 42 characters long. Whole directories are dropped from the left until the rest fits: with
    // "Company" the result has exactly 32 characters, so a limit of 30 drops that one too and
    // leaves 24.
    const QString lang = QStringLiteral("C:\\Program Files\\Company\\App\\data\\file.txt");
    EXPECT_EQ(kuerzepfad(lang, 100), lang);
    EXPECT_EQ(kuerzepfad(lang, 32), QStringLiteral("C:\\...\\Company\\App\\data\\file.txt"));
    EXPECT_EQ(kuerzepfad(lang, 30), QStringLiteral("C:\\...\\App\\data\\file.txt"));
    // Keeping the drive would take 15 characters, one too many, so it goes as well.
    EXPECT_EQ(kuerzepfad(lang, 14), QStringLiteral("...\\file.txt"));
    // The file name is never cut, even when its 8 characters exceed the limit.
    EXPECT_EQ(kuerzepfad(lang, 3), QStringLiteral("file.txt"));
    EXPECT_EQ(kuerzepfad(QStringLiteral("/home/anna/projekte/bohrungen/plan.kzq"), 25),
              QStringLiteral("/.../bohrungen/plan.kzq"));
}

TEST(Texte, Utf8ReadAsAnsi)
{
    // "Straße" in UTF-8 read through Windows-1252: the sharp s arrives as two
    // characters (C3 9F).
    const QString misread = platform::fromCp1252(QByteArray("Stra\xC3\x9F" "e"));
    EXPECT_TRUE(istutf8(misread));
    EXPECT_EQ(utf8zuunicode(misread), QStringLiteral("Straße"));
    // Plain ASCII would be valid UTF-8 too, but there is nothing to convert, so the answer is
    // false.
    EXPECT_FALSE(istutf8(QStringLiteral("plain")));
    EXPECT_EQ(utf8zuunicode(QStringLiteral("plain")), QStringLiteral("plain"));
    EXPECT_FALSE(istutf8(QStringLiteral("Größe"))); // Windows-1252 umlauts are no UTF-8
    EXPECT_EQ(utf8zuunicode(QStringLiteral("Größe")), QStringLiteral("Größe"));
}

// The readers of hatchings, soil patterns, pictures and pens split their
// lines at runs of blanks and tabs, as a split at "[ \t]+" without empty
// parts does (they did so with that expression).
TEST(Texte, SplitAtBlanksAndTabsAsTheExpressionDid)
{
    const QRegularExpression ausdruck(QStringLiteral("[ \t]+"));
    // The blank-only and empty texts must give an empty list, not a list with an empty part. Line
    // ends and the no-break space do not separate: "a\r\nb c" has two parts, the first with the
    // line end inside.
    const QString faelle[] = {QString(),
                              QStringLiteral(" "),
                              QStringLiteral("\t \t"),
                              QStringLiteral("a"),
                              QStringLiteral("  12  3.5\t\tx "),
                              QStringLiteral("\tvorn"),
                              QStringLiteral("hinten\t"),
                              QStringLiteral("a\r\nb c"),
                              QStringLiteral("ä\u00A0ö ü"),
                              QStringLiteral("1 2 3 4 5 6 7")};
    for (const QString& f : faelle)
        EXPECT_EQ(blanktabgetrennt(f), f.split(ausdruck, Qt::SkipEmptyParts)) << f.toStdString();
}

// Routines shared by the object editors: the program's own abbreviations,
// the density check, number reading, the code-number text and the pens.
#include "base/dateien.h"
#include "graphics/quorstif.h"
#include "platform/modal.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Maps a signed key number to its array index: the entry for kKuerzelMin sits at index 0. It
// returns a reference, so callers write straight into the global table, and it does no range
// check.
rkurz& kz(int i) { return kurztabelle[i - kKuerzelMin]; }

/// A table with the keys ",#," in -3..0 and the given entries from 1 on.
void tabelle(std::initializer_list<std::tuple<const char*, const char*, const char*, int>> eintraege)
{
    // The table is global, so every entry is reset first; otherwise keys from a previous test
    // would still be found.
    for (int i = kKuerzelMin; i <= kKuerzelMax; ++i)
        kz(i) = rkurz{};
    for (int i = kKuerzelMin; i <= 0; ++i)
        kz(i).sk = QStringLiteral(",#,");
    int n = 0;
    for (const auto& [sk, sku, sl, code] : eintraege) {
        // The pre-increment puts the first entry at 1, above the "#" keys that end at 0. List
        // order is therefore table order, which the tests on precedence depend on.
        rkurz& e = kz(++n);
        e.sk = QLatin1Char(',') + QString::fromUtf8(sk) + QLatin1Char(',');
        e.sku = QString::fromUtf8(sku);
        e.sl = QString::fromUtf8(sl);
        e.code = code;
    }
    // Counts only the entries from 1 up, not the "#" keys.
    anzkuerzel = n;
}

struct Ergebnis {
    QString haupt, dritt, zweit, zeile;
    qint32 c[4] = {0, 0, 0, 0};
};

// Reads the text against the current global table, so tabelle() has to run first. Each call starts
// from a fresh Ergebnis, and no earlier output can leak into the checks.
Ergebnis deute(const char* text)
{
    Ergebnis e;
    interpretierekuerzel(QString::fromUtf8(text), e.haupt, e.dritt, e.zweit, e.zeile, e.c[0], e.c[1], e.c[2],
                         e.c[3]);
    return e;
}

} // namespace

TEST(Kuerzel, TwoMainSoilsJoinWhicheverComesFirstInTheTable)
{
    for (bool umgekehrt : {false, true}) {
        if (umgekehrt)
            tabelle({{"T", "T", "Ton", 10}, {"S", "S", "Sand", 30}});
        else
            tabelle({{"S", "S", "Sand", 30}, {"T", "T", "Ton", 10}});
        // The codes follow the order in the text, 30 then 10, in both runs, although the second
        // run has Ton first in the table.
        const Ergebnis e = deute("S T");
        EXPECT_EQ(e.c[0], 30);
        EXPECT_EQ(e.c[1], 10);
        EXPECT_EQ(e.c[2], 0);
        EXPECT_EQ(e.haupt, QStringLiteral("Sand + Ton"));
        EXPECT_EQ(e.zeile, QStringLiteral("S T"));
    }
}

TEST(Kuerzel, HashHoldsASlotRepeatsCountOnceAndSixAtMost)
{
    tabelle({{"S", "S", "Sand", 30},
             {"T", "T", "Ton", 10},
             {"u", "u", "schluffig", 20},
             {"g", "g", "kiesig", 40},
             {"h", "h", "humos", 0},
             {"x", "x", "steinig", 50},
             {"o", "o", "organisch", 0}});
    // The "#" uses up the second slot with code 0, so Ton lands in the third. That also moves its
    // long text to zweit instead of joining it to haupt with " + ".
    Ergebnis e = deute("S # T");
    EXPECT_EQ((std::vector<int>{e.c[0], e.c[1], e.c[2], e.c[3]}), (std::vector<int>{30, 0, 10, 0}));
    EXPECT_EQ(e.haupt, QStringLiteral("Sand"));
    EXPECT_EQ(e.zweit, QStringLiteral("Ton"));

    e = deute("S S");
    EXPECT_EQ(e.c[0], 30);
    EXPECT_EQ(e.c[1], 0);
    EXPECT_EQ(e.zeile, QStringLiteral("S"));

    // Seven keys in the text: the six first in table order are kept ("o" is last).
    e = deute("o x h g u T S");
    EXPECT_FALSE(e.zeile.contains(u'o'));
    // Table order decides only which keys survive; the survivors keep their text order. So "x"
    // leads and supplies haupt, although "S" is first in the table.
    EXPECT_EQ(e.zeile, QStringLiteral("x h g u T S"));
    EXPECT_EQ(e.haupt, QStringLiteral("steinig"));
}

TEST(Kuerzel, TheShortTextLineKeepsALeadingBlank)
{
    // Only trailing blanks go; double blanks become one, also at the start.
    tabelle({{"S", "S", "Sand", 30}, {"u", " u", "schluffig", 20}, {"T", "T", "Ton", 10}});
    const struct {
        const char* text;
        const char* zeile;
    } faelle[] = {
        {"# S", " S"},       // the first slot held empty by "#"
        {"# # S T", " S T"}, // two empty slots give one blank
        {"u S", " u S"},     // a short text that begins with a blank
        {"S u  ", "S u"},    // trailing blanks go
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(deute(f.text).zeile, QString::fromUtf8(f.zeile));
    }
}

TEST(Kuerzel, EmptyTableShowsTheMessageAndKeepsTheOutputs)
{
    // Setting the count to zero is enough to make the table empty, even if entries from an earlier
    // test are still stored.
    anzkuerzel = 0;
    QString text;
    // The responder has to be queued before the call that opens the message. It captures text by
    // reference, so the message can be checked afterwards.
    platform::queueResponder([&](platform::ModalRequest& r) {
        text = r.text;
        return 1;
    });
    // Called directly instead of through deute(), which could not show that values set beforehand
    // survive.
    Ergebnis e;
    e.haupt = QStringLiteral("alt");
    e.c[0] = 7;
    interpretierekuerzel(QStringLiteral("S"), e.haupt, e.dritt, e.zweit, e.zeile, e.c[0], e.c[1], e.c[2],
                         e.c[3]);
    EXPECT_TRUE(text.contains(QStringLiteral("keine Kürzel vorhanden !")));
    EXPECT_EQ(e.haupt, QStringLiteral("alt"));
    EXPECT_EQ(e.c[0], 7);
}

TEST(Liesrealzahl, TableOfTexts)
{
    struct Fall {
        const char* text;
        bool ok;
        float wert;
    };
    const Fall faelle[] = {
        {" 2,5 m", true, 2.5f}, {"abc", false, 0.0f}, {"-1.25", true, -1.25f}, {"nan", false, 0.0f}};
    for (const Fall& f : faelle) {
        // The start value 99 shows whether the function wrote to w: "abc" and "nan" return false
        // but still set it to 0.
        float w = 99;
        EXPECT_EQ(liesrealzahl(QString::fromUtf8(f.text), w), f.ok) << f.text;
        EXPECT_FLOAT_EQ(w, f.wert) << f.text;
    }
    float w = 99;
    // An empty text also returns false but leaves w at 99, so a caller cannot count on 0 after
    // every failure.
    EXPECT_FALSE(liesrealzahl(QString(), w));
    EXPECT_FLOAT_EQ(w, 99);
}

TEST(Codenummern, InformationTextStartsWithTheHeadingsAndEndsWithThePatterns)
{
    QString t;
    codenummerninfo(t);
    // Lines are separated by a carriage return alone, with none after the last line, or z.last()
    // would be empty.
    const QStringList z = t.split(QChar(13));
    EXPECT_EQ(z[0], QStringLiteral("Mit den Codenummern steuern Sie die Schraffur der Bodenarten."));
    EXPECT_EQ(z[2], QStringLiteral("10\tTon"));
    EXPECT_EQ(z.last(),
              QStringLiteral("901 bis 999\tfrei definierbar über Bitmap-Graphiken (z.B. mit Paint)"));
    EXPECT_EQ(z.size(), 2 + 53 + 1);
}

TEST(Lagerungsdichte, AnsweringYesTurnsVeryLooseIntoLoose)
{
    profiletabellenleeren();
    ASSERT_TRUE(erzeugerks(1));
    anzbohrprofile = 1;
    rks& p = *bohrprofile[1];
    p.konct = 2;
    p.kon[1] = {0, 1, 8};
    p.kon[2] = {1, 2, 9};
    lagerungsdichtedin = JA;
    // The order matters: answer 2 leaves konart at 8, so the question comes up again, and answer 1
    // then turns 8 into 9.
    for (int antwort : {2, 1}) {
        platform::queueResponder([antwort](platform::ModalRequest&) { return antwort; });
        pruefelagerungdin4023();
        // An empty queue proves that the question was really asked in this pass.
        EXPECT_EQ(platform::pendingResponders(), 0);
        if (antwort == 2) {
            EXPECT_EQ(lockerelagerunghohlkreis, JA);
            EXPECT_EQ(p.kon[1].konart, 8);
        }
    }
    EXPECT_EQ(p.kon[1].konart, 9);
    EXPECT_EQ(lockerelagerunghohlkreis, NEIN);
    // Nothing to ask once only one of the two is left.
    pruefelagerungdin4023();
    profiletabellenleeren();
}

TEST(Stifte, ResetGivesEveryPenTheWidthAndTheyRoundTrip)
{
    erzeugestifte();
    EXPECT_FLOAT_EQ(stifte[10]->getbreite(), 0.2f);
    // Pen 3 gets its own colour and width so that the reset has to restore black as well as the
    // width.
    stifte[3]->uebergebe(10, 20, 30, 0.7f);
    stiftezuruecksetzen(0.5);
    for (int i = 1; i <= kNamedPenCount; ++i) {
        EXPECT_FLOAT_EQ(stifte[i]->getbreite(), 0.5f);
        EXPECT_EQ(stifte[i]->getfarbe(), (rcolor_ext{0, 0, 0}));
    }
    stifte[2]->uebergebe(1, 2, 3, 0.3f);
    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("stifte.txt"));
    TextFileWriter w;
    ASSERT_TRUE(w.open(name));
    stiftespeichern(w);
    ASSERT_TRUE(w.commit());
    // Overwrites the pens in memory with a third width, so 0.3 for pen 2 and 0.5 for pen 1 can
    // only come from the file.
    stiftezuruecksetzen(0.4);
    TextFileReader r;
    ASSERT_TRUE(r.open(name));
    EXPECT_TRUE(stifteladen(r));
    EXPECT_EQ(stifte[2]->getfarbe(), (rcolor_ext{1, 2, 3}));
    EXPECT_FLOAT_EQ(stifte[2]->getbreite(), 0.3f);
    EXPECT_FLOAT_EQ(stifte[1]->getbreite(), 0.5f);
}

// The clipboard body of a borehole profile carries its backfill and casing
// lists: both lists of a filled profile come back whole, a count above
// its table stops the paste, and soil codes come in as the document keeps them.
#include "base/klemmbrett.h"
#include "profil_testhilfe.h"
#include "profiles/profilklemmbrett.h"

#include <array>
#include <memory>

#include <gtest/gtest.h>

namespace
{

TEST(Profilklemmbrett, BackfillAndCasingListsSurviveCopyAndPaste)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 4);
    tklemmbrett ck;
    rksputklemmbrett(*a, ck);

    std::unique_ptr<rks> b = neuesrks(2);
    ck.setcountaufnull();
    ASSERT_TRUE(rksgetklemmbrett(*b, ck));
    EXPECT_TRUE(ck.istleer()) << "the reader takes exactly what the writer wrote";
    ASSERT_EQ(b->anzverfuell, a->anzverfuell);
    for (int i = 1; i <= a->anzverfuell; ++i)
        EXPECT_EQ((*b->verfuell)[i], (*a->verfuell)[i]) << "backfill " << i;
    ASSERT_EQ(b->anzausbau, a->anzausbau);
    for (int i = 1; i <= a->anzausbau; ++i) {
        const rverfuellausbau& x = (*a->ausbau)[i];
        const rverfuellausbau& y = (*b->ausbau)[i];
        // A casing entry carries neither diameter nor second text.
        EXPECT_EQ(y.tiefe, x.tiefe) << i;
        EXPECT_EQ(y.mitsepkurz, x.mitsepkurz) << i;
        EXPECT_EQ(y.sep, x.sep) << i;
        EXPECT_EQ(y.ftxt, x.ftxt) << i;
        EXPECT_EQ(y.bodart, x.bodart) << i;
    }
}

TEST(Profilklemmbrett, ACasingCountAboveItsTableStopsThePaste)
{
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 1, 2);
    tklemmbrett ck;
    rksputklemmbrett(*a, ck);
    // The casing count ends the block but for its two entries of eight
    // values each (depth, flag, SEP text, text, four codes).
    const qsizetype zaehler = ck.zeichenketten.size() - 2 * 8 - 1;
    ASSERT_EQ(ck.zeichenketten[zaehler], QStringLiteral("2"));
    ck.zeichenketten[zaehler] = QString::number(kVerfuellungenMax + 1);
    std::unique_ptr<rks> b = neuesrks(2);
    ck.setcountaufnull();
    EXPECT_FALSE(rksgetklemmbrett(*b, ck));
}

TEST(Profilklemmbrett, SoilCodesOutOfRangeArePastedAsTheDocumentKeepsThem)
{
    // The document keeps soil codes 0..999 and reads any other as 0; a code
    // pasted from the clipboard must not hold what a save would lose.
    using Codes = std::array<qint32, 4>;
    auto setze = [](kenvec& v, Codes c) {
        for (int k = 1; k <= 4; ++k)
            v[k] = c[size_t(k - 1)];
    };
    auto codes = [](const kenvec& v) { return Codes{v[1], v[2], v[3], v[4]}; };
    std::unique_ptr<rks> a = neuesrks(1);
    profiltest::fuellen(*a, 2, 2);
    setze(a->lage(1).bodart, {-1, 1000, kBodencodeMax, 10});
    setze((*a->verfuell)[1].bodart, {2147483647, -2147483647 - 1, 0, 20});
    setze((*a->ausbau)[2].bodart, {500, -5, 1000, 0});
    tklemmbrett ck;
    rksputklemmbrett(*a, ck);
    std::unique_ptr<rks> b = neuesrks(2);
    ck.setcountaufnull();
    ASSERT_TRUE(rksgetklemmbrett(*b, ck));
    EXPECT_EQ(codes(b->lage(1).bodart), (Codes{0, 0, kBodencodeMax, 10}));
    EXPECT_EQ(codes((*b->verfuell)[1].bodart), (Codes{0, 0, 0, 20}));
    EXPECT_EQ(codes((*b->ausbau)[2].bodart), (Codes{500, 0, 0, 0}));
}

} // namespace

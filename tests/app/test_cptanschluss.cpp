// The CPTs in the running program: made at start-up with their services,
// carried through the whole document file, and appended beyond 20 without
// the rest of the file going out of step.
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include <gtest/gtest.h>

namespace
{

class CptImProgramm : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
    }
    void TearDown() override
    {
        platform::clearResponders();
        programmabbauen();
    }
};

void cptsanlegen(int n)
{
    for (int nr = 1; nr <= n; ++nr) {
        if (!drucksondierung->slot(nr)) {
            ASSERT_TRUE(drucksondierung->cptanlegen(nr));
        }
        cpt& c = *drucksondierung->slot(nr);
        c.bez = QStringLiteral("DS %1").arg(nr);
        c.anzwerte = 3;
        for (int i = 1; i <= 3; ++i) {
            c.tiefe[size_t(i)] = float(i);
            c.druck[size_t(i)] = float(nr + i);
            c.reib[size_t(i)] = 0.05f;
        }
    }
    drucksondierung->cptct = n;
}

} // namespace

TEST_F(CptImProgramm, StartUpMakesTheCollectionAndItsServices)
{
    ASSERT_NE(drucksondierung, nullptr);
    EXPECT_EQ(drucksondierung->rfespfad, arbeitsverzeichnis + QStringLiteral("*.RFE"));
    EXPECT_EQ(drucksondierung->rfesname, arbeitsverzeichnis + programmname + QStringLiteral(".RFE"));
    const Bodenindexdienste& d = bodenindexdienste();
    EXPECT_TRUE(d.binlagerung && d.getalpha_es && d.polygonverwenden && d.getcombodiatext);
}

TEST_F(CptImProgramm, DocumentRoundTripAndAppendBeyondTwenty)
{
    cptsanlegen(5);
    const QByteArray fuenf = dokumentbytes();
    // Written, read and written again: the second writing is what a read
    // leaves in every line of the document.
    drucksondierung->nullen();
    ASSERT_EQ(dokumentauslesen(fuenf, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(drucksondierung->cptct, 5);
    const QByteArray zweimal = dokumentbytes();
    drucksondierung->nullen();
    ASSERT_EQ(dokumentauslesen(zweimal, QStringLiteral("a.kzq"), false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(drucksondierung->slot(5)->druck[3], 8.0f);
    EXPECT_TRUE(dokumentbytes() == zweimal);

    // 18 CPTs and a file of 5 appended: two are read, the message comes,
    // and every block after the CPTs is still read from its place.
    cptsanlegen(18);
    const Leseergebnis e = dokumentauslesen(fuenf, QStringLiteral("a.kzq"), true);
    ASSERT_EQ(e.ausgang, Leseausgang::Gelesen) << e.fehler.toStdString() << " line " << e.fehlerzeile;
    EXPECT_EQ(drucksondierung->cptct, 20);
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("DS 2"));
    ASSERT_FALSE(e.meldungen.empty());
    EXPECT_EQ(e.meldungen[0].text, kZuVieleCpts);
    EXPECT_TRUE(e.gekuerzt);
}

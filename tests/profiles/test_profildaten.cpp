// Profile and probing records: defaults, layer reservation, copying,
// deleting, and the boundary polygons' reset and comparison.
#include "profil_testhilfe.h"
#include "profiles/profildaten.h"

#include <gtest/gtest.h>

namespace
{

// These tests work on process-wide state: the default variables that new records start from, and
// the tables of profiles and probings with their counts. Both are reset before and after each
// test, so a changed default or a leftover record reaches neither the next test nor another suite
// in the same run.
class Profildaten : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        profilvorgabenstartwerte();
        profiletabellenleeren();
    }
    void TearDown() override
    {
        profilvorgabenstartwerte();
        profiletabellenleeren();
    }
};

} // namespace

TEST_F(Profildaten, NewProfileHasOneReservedLayerAndItsDefaults)
{
    // The defaults must be changed before neuesrks, because the record takes their values when it
    // is created.
    kurztextnehmenstandard = JA;
    tiefelinksstandard = JA;
    mehrzeiligstandard = 103;
    txtabstd2standard = 1.75;
    std::unique_ptr<rks> p = neuesrks(4);
    ASSERT_TRUE(p);
    // maxschct is the number of layers reserved, schct the number in use. Layers are numbered from
    // 1, so a new profile has record 1 ready although it uses none.
    EXPECT_EQ(p->maxschct, 1);
    EXPECT_EQ(p->schct, 0);
    EXPECT_TRUE((*p->schicht)[1]);
    EXPECT_FALSE((*p->schicht)[2]) << "layer records are allocated only when reserved";
    EXPECT_EQ(p->kurztextnehmen, JA);
    EXPECT_EQ(p->tiefelinks, JA);
    EXPECT_EQ(p->mehrzeilig, 103);
    EXPECT_EQ(p->txtabstd2, 1.75);
    EXPECT_EQ(p->artbezeichnunghoehe, QStringLiteral("1 #3.0#2.0#"));
    EXPECT_EQ(p->hoehetext, QStringLiteral("0.00 m"));
    EXPECT_EQ(p->gwgesp_str, QStringLiteral("-1.00"));
    EXPECT_EQ(p->gwpruhe, -1.0f);
    EXPECT_EQ(p->bimhochwert, 5796713.0);
    EXPECT_EQ(p->rksidmy3, -1);
    EXPECT_EQ(p->maxanschlaege, 50);
    EXPECT_EQ(p->txtli1[100].mittiefe, JA);
    EXPECT_EQ((*p->verfuell)[30].mitsepkurz, JA);
    EXPECT_EQ(p->lage(1).myzweihauptbodenartenvonhand, JA);
    EXPECT_GT(p->bohrdatum, 44000.0);
}

// maxschct acts as a high-water mark: only layers above it are prepared by reserviereschichten.
// setzerksgrundwerte brings the mark down again but leaves the layer records alone, so old text
// stays in them until the next reservation passes over them.
TEST_F(Profildaten, ReservingLayers)
{
    std::unique_ptr<rks> p = neuesrks(1);
    ASSERT_TRUE(reserviereschichten(*p, 3));
    EXPECT_EQ(p->maxschct, 3);
    p->schct = 3;
    p->lage(2).ftxt = QStringLiteral("Sand");
    // Nothing happens below the high-water mark, even under schct.
    ASSERT_TRUE(reserviereschichten(*p, 2));
    EXPECT_EQ(p->maxschct, 3);
    EXPECT_EQ(p->lage(2).ftxt, QStringLiteral("Sand"));
    // After the defaults the existing records are reset when reserved again.
    p->sepdat->setzesep(QStringLiteral("alt"), 2);
    setzerksgrundwerte(*p);
    EXPECT_EQ(p->lage(2).ftxt, QStringLiteral("Sand")) << "records keep their content until reserved";
    ASSERT_TRUE(reserviereschichten(*p, 3));
    EXPECT_TRUE(p->lage(2).ftxt.isEmpty());
    EXPECT_TRUE(p->sepdat->getsep(2).isEmpty());
    EXPECT_EQ(p->sepdat->holemitsep(2), mitsepstandard);
    // 250 is the highest layer number. A larger request is refused with false, not cut down to the
    // limit.
    EXPECT_FALSE(reserviereschichten(*p, 251));
    ASSERT_TRUE(reserviereschichten(*p, 250));
    EXPECT_TRUE((*p->schicht)[250]);
}

// setzerksgrundwerte is a partial reset, and its gaps are part of the expected behaviour: in
// ausbau it clears ftxt but keeps vdm and dtxt1, and xk1 survives in txtli2 but not in txtli1.
// Assigning a fresh record instead would break this test.
TEST_F(Profildaten, DefaultsKeepWhatTheyDoNotOwn)
{
    std::unique_ptr<rks> p = neuesrks(1);
    (*p->ausbau)[5].vdm = 3.5f;
    (*p->ausbau)[5].dtxt1 = QStringLiteral("bleibt");
    (*p->ausbau)[5].ftxt = QStringLiteral("weg");
    p->txtli2[7].xk1 = 12.0;
    p->txtli2[7].txtli = QStringLiteral("weg");
    p->txtli1[7].xk1 = 12.0;
    setzerksgrundwerte(*p);
    EXPECT_EQ((*p->ausbau)[5].vdm, 3.5f);
    EXPECT_EQ((*p->ausbau)[5].dtxt1, QStringLiteral("bleibt"));
    EXPECT_TRUE((*p->ausbau)[5].ftxt.isEmpty());
    EXPECT_EQ(p->txtli2[7].xk1, 12.0);
    EXPECT_TRUE(p->txtli2[7].txtli.isEmpty());
    EXPECT_EQ(p->txtli1[7].xk1, 0.0);
}

TEST_F(Profildaten, CopiesNeverShareTables)
{
    std::unique_ptr<rks> a = neuesrks(1);
    std::unique_ptr<rks> b = neuesrks(2);
    profiltest::fuellen(*a, 1, 12);
    // The source has 12 layers while the target has only one reserved, so the copy has to enlarge
    // the target's layer table as well.
    ASSERT_TRUE(kopiererks(*b, *a));
    EXPECT_EQ(b->schct, 12);
    EXPECT_EQ(b->bez, a->bez);
    EXPECT_NE(b->schicht.get(), a->schicht.get());
    EXPECT_NE(b->sepdat.get(), a->sepdat.get());
    EXPECT_NE(b->ausbau.get(), a->ausbau.get());
    EXPECT_EQ(b->lage(12).ftxt, a->lage(12).ftxt);
    EXPECT_EQ(b->sepdat->getsep(12), a->sepdat->getsep(12));
    // The SEP head goes with the profile (a copy that kept the target's old
    // head gave it a foreign borehole name in the SEP export).
    EXPECT_EQ(b->sepdat->namederbohrung, a->bez);

    // Different table addresses do not rule out shared layer records, since the table holds
    // pointers. Writing through the copy and looking at the source covers that level too.
    b->lage(1).ftxt = QStringLiteral("geändert");
    (*b->ausbau)[1].ftxt = QStringLiteral("geändert");
    b->sepdat->setzesep(QStringLiteral("geändert"), 1);
    EXPECT_NE(a->lage(1).ftxt, QStringLiteral("geändert"));
    EXPECT_NE((*a->ausbau)[1].ftxt, QStringLiteral("geändert"));
    EXPECT_NE(a->sepdat->getsep(1), QStringLiteral("geändert"));

    // The empty profile has schct 0, yet b keeps 12: whoever calls kopiereschichten alone must set
    // the count.
    std::unique_ptr<rks> leer = neuesrks(3);
    EXPECT_TRUE(kopiereschichten(*b, *leer));
    EXPECT_EQ(b->schct, 12) << "kopiereschichten leaves the count alone";
}

TEST_F(Profildaten, DeletingMovesTheFollowingProfilesDown)
{
    for (int i = 1; i <= 4; ++i) {
        ASSERT_TRUE(erzeugerks(i));
        bohrprofile[i]->bez = QStringLiteral("P%1").arg(i);
    }
    anzbohrprofile = 4;
    // The address is noted before deleting, because the record changes its slot: 3 moves to 2, 4
    // to 3, and the deleted one ends up in 4, just past the new count.
    rks* geloescht = bohrprofile[2].get();
    loescherks(2);
    EXPECT_EQ(anzbohrprofile, 3);
    EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("P1"));
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("P3"));
    EXPECT_EQ(bohrprofile[3]->bez, QStringLiteral("P4"));
    EXPECT_EQ(bohrprofile[4].get(), geloescht) << "the record stays allocated for reuse";
    // An index beyond the count changes nothing.
    loescherks(9);
    EXPECT_EQ(anzbohrprofile, 3);

    for (int i = 1; i <= 2; ++i) {
        ASSERT_TRUE(erzeugelrs(i));
        rammsondierungen[i]->bezz = QStringLiteral("S%1").arg(i);
    }
    anzrammsondierungen = 2;
    loeschelrs(1);
    EXPECT_EQ(anzrammsondierungen, 1);
    EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("S2"));
}

TEST_F(Profildaten, ProbingDefaults)
{
    // A used slot keeps its record (erzeugelrs is only called for empty
    // slots), so the defaults are checked on a record of the test's own.
    lrs q;
    // The name is filled first, so finding it empty later proves that the reset clears it.
    q.bezz = QStringLiteral("alt");
    q.sztab[7] = 12;
    setzelrsgrundwerte(q);
    EXPECT_TRUE(q.bezz.isEmpty());
    EXPECT_EQ(q.txtschlagzahlen, QStringLiteral("Schlagzahlen je 10 cm"));
    EXPECT_EQ(q.tabuebe1, QStringLiteral("Tiefe [m]"));
    EXPECT_EQ(q.hoehetext, QStringLiteral("0.00 m"));
    EXPECT_EQ(q.sztab[1], -1);
    EXPECT_EQ(q.sztab[501], -1);
    EXPECT_EQ(q.gwfuerlegende, 999.0f);
    EXPECT_EQ(q.anzzeilentabelle, 50);
    EXPECT_EQ(q.tabcol, (rcolor_ext{222, 222, 222}));
    EXPECT_EQ(q.grenz[3].darstellen, NEIN);
    EXPECT_EQ(q.grenz[3].polystift, (rcolor_ext{255, 255, 255}));
}

TEST_F(Profildaten, BoundaryPolygonComparison)
{
    lrs a;
    profiltest::fuellen(a, 1, 30);
    lrs b = a;
    EXPECT_TRUE(grenzpolygonegleich(a.grenz, b.grenz));

    b.grenz[1].von[2] += 0.0005f;
    EXPECT_TRUE(grenzpolygonegleich(a.grenz, b.grenz)) << "depths within 0.001 count as equal";
    // The shifts add up: 0.0005 plus 0.01 is 0.0105, well over the tolerance.
    b.grenz[1].von[2] += 0.01f;
    EXPECT_FALSE(grenzpolygonegleich(a.grenz, b.grenz));

    b = a;
    b.grenz[1].szbis[5] = 99; // beyond the rows in use
    EXPECT_TRUE(grenzpolygonegleich(a.grenz, b.grenz));
    // No fresh copy is needed here, as the change to row 5 counts as equal; the colour alone makes
    // the difference.
    b.grenz[2].polystift.g = 1;
    EXPECT_FALSE(grenzpolygonegleich(a.grenz, b.grenz));
    b = a;
    b.grenz[3].text2 = QStringLiteral("x");
    EXPECT_FALSE(grenzpolygonegleich(a.grenz, b.grenz));

    // Polygon 1 still holds the rows copied from a, so the zeros below come from the reset.
    grenzpolygonnullen(b, 1);
    EXPECT_EQ(b.grenz[1].anzahll, 0);
    EXPECT_EQ(b.grenz[1].darstellen, NEIN);
    EXPECT_EQ(b.grenz[1].von[1], 0.0f);
    EXPECT_TRUE(b.grenz[1].text1.isEmpty());
}

// The profiles' part of the plausibility pass and of the scene paint.
#include "logtest.h"

#include "platform/modal.h"
#include "profiles/profilszene.h"

using logtest::LogTest;

TEST_F(LogTest, PlausibilityPassRepairsAndReportsOnlyWhenAsked)
{
    // The profile tables are global, so the test empties them before filling its slots and again
    // at its end.
    profiletabellenleeren();
    rks& a = logtest::neuesprofilimslot(1);
    rks& b = logtest::neuesprofilimslot(2);
    anzbohrprofile = 2;
    a.bez = QStringLiteral("A");
    // No layer and a height text that is no number: the pass must give A one layer at 0.01 and the
    // text "0.00".
    a.schct = 0;
    a.hoehetext = QStringLiteral("abc");
    b.bez = QStringLiteral("B");
    reserviereschichten(b, 3);
    b.schct = 3;
    // The text "drei" marks the layer of depth 3. Finding it at index 3 afterwards shows that
    // whole layers were moved and not just their depths.
    b.lage(1).tiefe = 3;
    b.lage(2).tiefe = 1;
    b.lage(3).tiefe = 2;
    b.lage(1).ftxt = QStringLiteral("drei");
    b.hoehetext = QStringLiteral("12,5");

    bohrprofilepruefen(false);
    EXPECT_EQ(a.schct, 1);
    EXPECT_FLOAT_EQ(a.lage(1).tiefe, 0.01f);
    EXPECT_EQ(a.hoehetext, QStringLiteral("0.00"));
    EXPECT_FLOAT_EQ(b.lage(1).tiefe, 1);
    EXPECT_FLOAT_EQ(b.lage(3).tiefe, 3);
    EXPECT_EQ(b.lage(3).ftxt, QStringLiteral("drei"));

    // A column of 100 mm at 1:100 is too wide; with messages it is reported.
    b.bohrbreite = 10;
    QStringList texte;
    // Both passes repair, but this one may also speak. A was already put right by the silent pass,
    // so the one expected message is about B.
    platform::queueResponder([&](platform::ModalRequest& r) {
        texte << r.text;
        return 1;
    });
    bohrprofilepruefen(true);
    ASSERT_EQ(texte.size(), 1);
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Bohrprofil B ist zu breit !"))) << texte[0].toStdString();
    EXPECT_TRUE(texte[0].contains(QStringLiteral("Maximale Breite = 8.000"))) << texte[0].toStdString();

    // The paint draws every profile on the trace.
    a.myhoehe = b.myhoehe = 100;
    a.xpos = 5;
    b.xpos = 15;
    trace.clear();
    EXPECT_EQ(bohrprofilanzahl(), 2);
    for (int nr = 1; nr <= bohrprofilanzahl(); ++nr)
        EXPECT_TRUE(bohrprofilzeichnen(nr));
    EXPECT_FALSE(zeilen(QStringLiteral("line")).isEmpty());
    profiletabellenleeren();
}

TEST(Sortiereschichten, SortsByDepthWithTheSepLinesAndLeavesOrderedProfilesAlone)
{
    auto p = neuesrks(1);
    ASSERT_TRUE(p && reserviereschichten(*p, 4));
    // Depth 1.0 occurs twice. The checks accept either order of the two, as long as each layer
    // keeps its own SEP line.
    const float tiefen[] = {3.0f, 1.0f, 2.0f, 1.0f};
    for (int i = 1; i <= 4; ++i) {
        p->lage(i).tiefe = tiefen[i - 1];
        p->lage(i).ftxt = QString::number(i);
        p->sepdat->setzesep(QStringLiteral("zeile %1").arg(i), i);
    }
    p->schct = 4;
    sortiereschichten(*p);
    for (int i = 2; i <= 4; ++i)
        EXPECT_LE(p->lage(i - 1).tiefe, p->lage(i).tiefe);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(p->sepdat->getsep(i), QStringLiteral("zeile ") + p->lage(i).ftxt) << "the SEP line moves along";

    // A layer beyond schct takes no part.
    p->lage(4).tiefe = 0.5f;
    // Layer 4 now has the smallest depth of all and would move to the front if it still counted.
    p->schct = 3;
    sortiereschichten(*p);
    EXPECT_FLOAT_EQ(p->lage(4).tiefe, 0.5f);
    // mid(6) cuts off "zeile " and leaves the number given before sorting.
    EXPECT_EQ(p->lage(1).ftxt, p->sepdat->getsep(1).mid(6));
}

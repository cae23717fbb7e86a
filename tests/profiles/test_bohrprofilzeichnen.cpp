// The borehole log: golden traces of a profile with its texts right and left
// of the column and of a well-style log, and the checks of the log's own
// rules (open end, narrowing, half fills, the groundwater pen, side texts).
#include "logtest.h"

#include "graphics/stift.h"
#include "profiles/grundwasser.h"
#include "profiles/seitentexte.h"

using logtest::LogTest;

namespace
{

/// A profile with five layers of every kind of text, groundwater of every
/// kind, samples, consistencies and a soil group.
std::unique_ptr<rks> volles(double x)
{
    // The third layer is only 0.15 m thick (1.2 to 1.35), which is 1.5 mm of paper at 1:100, so
    // its texts have far less room than those of its neighbours.
    auto p = LogTest::profil(x, {{0.3f, {80, 0, 0, 0}},
                                 {1.2f, {20, 30, 10, 0}},
                                 {1.35f, {30, 40, 20, 0}},
                                 {3.0f, {10, 0, 20, 0}},
                                 {4.5f, {40, 50, 30, 60}}});
    const char* a1[] = {"Mutterboden", "Schluff + Sand", "Sand + Kies", "Ton", "Kies, Steine"};
    const char* a2[] = {"", "schwach tonig", "schluffig", "schluffig", "sandig"};
    const char* b[] = {"dunkelbraun", "braun, steif", "", "grau, weich", "grau, Blöcke"};
    // Layers count from 1 and the text arrays from 0, hence the i - 1.
    for (int i = 1; i <= 5; ++i) {
        lag& s = p->lage(i);
        s.ftxt = QString::fromUtf8(a1[i - 1]);
        s.dtxt11 = QString::fromUtf8(a2[i - 1]);
        s.dtxt2l = QString::fromUtf8(b[i - 1]);
        s.myzweihauptbodenartenvonhand = JA;
    }
    p->lage(4).gruppe = QStringLiteral("TM");
    p->lage(2).gruppe = QStringLiteral("SU*");
    p->gwpruhe = 1.0f;
    p->gwpruhe_str = QStringLiteral("1.00 12.05.2024");
    p->gwpang = 2.8f;
    p->gwpang_str = QStringLiteral("2.80 11.05.2024");
    p->gwpnb = 1.05f;
    p->gwpnb_str = QStringLiteral("1.05");
    p->gwarte = 0.0f;
    p->gwartedavor_str = QStringLiteral("GW");
    p->gwarte_str = QStringLiteral("0.00 artesisch");
    p->gwgesp = 3.5f;
    p->gwgespdavor_str = QStringLiteral("X");
    p->gwgesp_str = QStringLiteral("3.50 gespannt");
    p->gwabstdvomprofil = 0.2f;
    p->txtabstd1 = 3.2;
    p->txtct1 = 4;
    // The first two entries stand out of depth order (1.3 before 1.2) and the third holds only
    // blanks, so a drawing has to sort and compact the list as well as write it. txtct1 counts the
    // blank entry too.
    p->txtli1[1] = pr{1.3f, 5, 1, 0, 0, 0, 0, QStringLiteral("P1")};
    p->txtli1[2] = pr{1.2f, 5, 2, 0, 0, 0, 0, QStringLiteral("K1")};
    p->txtli1[3] = pr{2.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("   ")};
    p->txtli1[4] = pr{3.4f, 5, 3, 0, 0, 0, 0, QStringLiteral("G1")};
    p->txtmitrahmen1 = JA;
    p->txtct2 = 1;
    p->txtli2[1] = pr{0.5f, 6, 0, 0, 0, 0, 0, QStringLiteral("Bemerkung")};
    p->txtabstd2 = 5.5;
    p->txtuntstrich2 = JA;
    p->txtlmr2 = 0;
    p->konct = 3;
    p->kon[1] = {1.35f, 3.0f, 4};
    p->kon[2] = {0.3f, 1.2f, 9};
    p->kon[3] = {3.0f, 4.5f, 11};
    p->bodengruppenehmen = JA;
    p->textunter = QStringLiteral("Endteufe#kein Wasser");
    p->unten_auf = JA;
    p->mehrzeilig = 102;
    return p;
}

} // namespace

TEST_F(LogTest, GoldenProfileWithTextsRight)
{
    auto p = volles(12);
    // A colour entry is found by dividing the soil code by ten: codes 20, 30 and 40 of the layers
    // use entries 2, 3 and 4.
    farbtabelle[2] = {200, 180, 120};
    farbtabelle[3] = {240, 220, 80};
    farbtabelle[4] = {220, 200, 200};
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    logtest::expectGolden(QStringLiteral("profil_rechts"), trace.text());
}

TEST_F(LogTest, GoldenProfileWithTextsLeftAndDepthsOnTheOtherSide)
{
    auto p = volles(25);
    p->profilnachrechts = NEIN;
    p->tiefelinks = JA;
    p->texteeng = JA;
    p->mehrzeilig = 104;
    p->maxanschlaege = 12;
    p->unten_auf = NEIN;
    p->artabshoeherks = 2;
    grundwasserhoehenangabe = 2;
    farbfuellungprofile = NEIN;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    logtest::expectGolden(QStringLiteral("profil_links"), trace.text());
}

TEST_F(LogTest, GoldenLineModesOneLineAndMultiLine)
{
    // Both drawings go into one trace, which is not cleared between them. The golden text
    // therefore depends on the order of the modes; the x positions 8 and 22 keep the two logs
    // apart on the sheet.
    for (int modus : {101, 103}) {
        auto p = volles(modus == 101 ? 8 : 22);
        p->mehrzeilig = quint8(modus);
        p->maxanschlaege = 15;
        ASSERT_TRUE(zeichneprofil(0, *p, false));
    }
    logtest::expectGolden(QStringLiteral("profil_zeilenarten"), trace.text());
}

TEST_F(LogTest, GoldenWellStyleLog)
{
    auto p = profil(15, {{2.0f, {30, 0, 0, 0}}, {5.0f, {500, 0, 0, 0}}, {6.0f, {10, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = JA;
    p->verfuelldarstellen = JA;
    // Backfill depths count from the backfill's own top, not from the profile's. Its last base
    // lies at 100.5 - 6.8 = 93.7, which is 0.3 below the log's base at 100 - 6 = 94.
    p->verfuellhoehe = 100.5f;
    p->anzverfuell = 2;
    (*p->verfuell)[1] =
        rverfuellausbau{0.4f, 1.0f, QStringLiteral("Ton-Sperre"), QStringLiteral("Quellton"), {}, {}, 5};
    (*p->verfuell)[2] = rverfuellausbau{0.4f, 6.8f, QStringLiteral("Filterkies"), QString(), {}, {}, 5};
    // A layer's sdm is the width of its column about the column's axis: with the profile at x 15
    // and 0.6 here, it runs from 15.2 to 15.8.
    for (int i = 1; i <= 3; ++i)
        p->lage(i).sdm = 0.6f;
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(2).ftxt = QStringLiteral("Filterrohr");
    p->lage(2).dtxt2l = QStringLiteral("DN 100");
    p->textunter = QStringLiteral("Brunnen 1#Sumpf");
    p->hoehenaufokverf = JA;
    ASSERT_TRUE(zeichneprofil(1, *p, false));
    // The profile is passed to the drawing for writing, so these two checks look at the switches
    // as the drawing leaves them.
    EXPECT_EQ(p->tiefelinks, NEIN);
    EXPECT_EQ(p->profilnachrechts, JA);
    logtest::expectGolden(QStringLiteral("brunnen"), trace.text());
}

TEST_F(LogTest, OpenEndHasNoLowerOutlineBaseLineOrLabel)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}});
    p->unten_auf = JA;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    // Device y of depth 2 at the top 100: (98 - 75) / 29.7 * 12768.
    const int yb = qRound((98 - 75) / 29.7 * 12768);
    // A trace line reads "line x1 y1 x2 y2", so equal f[2] and f[4] mean a horizontal stroke. The
    // column is 1 m wide, about 430 device units; the limit of 300 catches strokes across it and
    // lets short ticks pass. One unit of play in y allows for rounding.
    for (const QString& z : zeilen(QStringLiteral("line"))) {
        const QStringList f = z.split(u' ');
        const bool waagrecht = f[2] == f[4] && std::abs(f[2].toInt() - yb) <= 1;
        EXPECT_FALSE(waagrecht && std::abs(f[1].toInt() - f[3].toInt()) > 300) << z.toStdString();
    }
}

TEST_F(LogTest, WideColumnIsNarrowedAndStaysSo)
{
    // 10 m at 1:100 is 100 mm of paper: 400 cells, narrowed to 76 mm.
    auto p = profil(2, {{1.0f, {10, 0, 0, 0}}});
    p->bohrbreite = 10;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_NEAR(p->bohrbreite, 7.6, 1e-5);
    // The narrowed width is written back into the profile. Drawing again shows that the narrowing
    // settles at 7.6 and does not shrink the column a little further with each redraw.
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_NEAR(p->bohrbreite, 7.6, 1e-5);
}

TEST_F(LogTest, TwoMainKindsFillHalvesOneKindTheWhole)
{
    farbtabelle[2] = {1, 2, 3};
    farbtabelle[3] = {4, 5, 6};
    // Without signatures the fills counted below come from the layers' colours.
    signatureneintragen = NEIN;
    // Codes 20 and 30 give entries 2 and 3, so layer 1 is split into halves. Codes 20 and 25 both
    // give entry 2, so layer 2 is filled whole. That makes two fills of entry 2 and one of entry
    // 3.
    auto p = profil(12, {{1.0f, {20, 30, 0, 0}}, {2.0f, {20, 25, 0, 0}}});
    p->lage(1).myzweihauptbodenartenvonhand = JA;
    p->lage(2).myzweihauptbodenartenvonhand = JA;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QStringList fills = zeilen(QStringLiteral("fill"));
    EXPECT_EQ(fills.filter(QStringLiteral("fill 1 2 3")).size(), 2);
    EXPECT_EQ(fills.filter(QStringLiteral("fill 4 5 6")).size(), 1);
}

TEST_F(LogTest, GroundwaterPenIsRestoredAfterTheMarks)
{
    grundwasserfarbig = JA;
    grundwasserfarbe = {255, 0, 0};
    grundwasserstiftbreite = 0.5f;
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}});
    p->gwpruhe = 0.5f;
    p->gwpruhe_str = QStringLiteral("0.50 heute");
    // Pen 1 is the state the marks have to give back; without choosing it first, the two checks
    // after the call would have nothing definite to compare with.
    setzestift(1);
    zeichnegrundwasser(*p);
    EXPECT_EQ(stiftrot, 0);
    EXPECT_FLOAT_EQ(stiftbreite, stifttabelle[1].penwidth);

    // In the whole log the boundary at depth 1 is drawn with the log's pen.
    trace.clear();
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const int y1 = qRound((99 - 75) / 29.7 * 12768);
    // The trace notes a pen only when it is set, so the last "pen" line seen is the one that
    // applies to the strokes after it.
    QString stift;
    bool gefunden = false;
    for (const QString& z : trace.lines()) {
        if (z.startsWith(QStringLiteral("pen ")))
            stift = z;
        const QStringList f = z.split(u' ');
        if (z.startsWith(QStringLiteral("line ")) && f[2] == f[4] && std::abs(f[2].toInt() - y1) <= 1 &&
            std::abs(f[1].toInt() - f[3].toInt()) > 300) {
            EXPECT_TRUE(stift.startsWith(QStringLiteral("pen 0 0 0"))) << stift.toStdString();
            gefunden = true;
        }
    }
    // Without this check the test would pass even if the loop met no boundary line at all.
    EXPECT_TRUE(gefunden);
    // Shows that the marks really used their own pen (red, 0.5 wide), so that there was something
    // to restore.
    EXPECT_TRUE(trace.lines().contains(QStringLiteral("pen 255 0 0 0.500")));
}

TEST_F(LogTest, SideTextsCompactSortPushAndFrame)
{
    auto p = profil(12, {{3.0f, {0, 0, 0, 0}}});
    p->txtct1 = 3;
    p->txtli1[1] = pr{2.0f, 6, 0, 0, 0, 0, 0, QStringLiteral(" ")};
    p->txtli1[2] = pr{1.1f, 6, 0, 0, 0, 0, 0, QStringLiteral("B")};
    p->txtli1[3] = pr{1.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("A")};
    // In a legend: sorted and compacted, nothing drawn.
    zeichnetextelinks(true, *p, NEIN, 3, 0, 2, JA, JA, {255, 255, 0}, {0, 0, 0}, 0.5, p->txtli1);
    // The list is rearranged in place; the second call below starts from this sorted order.
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("A"));
    EXPECT_EQ(p->txtli1[2].txtli, QStringLiteral("B"));
    EXPECT_EQ(p->txtli1[3].txtli, QStringLiteral(" "));
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());

    // Drawn: B is pushed 1.3 lines below A and gets a leader to its depth.
    ctrmag(schriftgroessetextelinks);
    zeichnetextelinks(false, *p, NEIN, 3, 0, 2, JA, JA, {255, 255, 0}, {0, 0, 0}, 0.5, p->txtli1);
    const double zeile = 1.3 * getzeichenhoehe();
    // A and B lie 0.1 m apart. Only if a line needs more than that must B be pushed, so this
    // guards the meaning of the next check.
    EXPECT_GT(zeile, 0.1);
    EXPECT_NEAR(p->txtli1[1].yk1 - p->txtli1[2].yk1, zeile, 1e-3);
    // The fill is written once, and under the texts drawn again on top of it.
    EXPECT_EQ(zeilen(QStringLiteral("fill")).filter(QStringLiteral("fill 255 255 0")).size(), 1);
    // The frame reaches up to the top of the log at least.
    bool oben = false;
    // Device y grows upwards, so "at least the top" is a greater or equal value. Only the side
    // texts have been drawn here, so no stroke of the column can satisfy the search.
    const int ytop = qRound((100 - 75) / 29.7 * 12768);
    for (const QString& z : zeilen(QStringLiteral("line"))) {
        const QStringList f = z.split(u' ');
        if (f[2] == f[4] && f[2].toInt() >= ytop - 1)
            oben = true;
    }
    EXPECT_TRUE(oben);
}

TEST_F(LogTest, GoldenHatchingsAndSoilPatternsInTheColumn)
{
    // Hatching entries in whole and half parts, one beyond the table (851:
    // nothing), and a soil pattern without picture (its colour only).
    auto p = profil(12, {{1.0f, {805, 0, 0, 0}},
                         {2.0f, {20, 30, 0, 0}},
                         {3.0f, {810, 812, 0, 0}},
                         {4.0f, {851, 0, 0, 0}},
                         {5.0f, {901, 0, 0, 0}}});
    p->lage(2).bodart[3] = 803;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    logtest::expectGolden(QStringLiteral("profil_schraffuren"), trace.text());
}

TEST_F(LogTest, GoldenZoneColumnsJoinRunsOfOneClass)
{
    auto p = volles(12);
    p->bodengruppenehmen = NEIN;
    p->homogenbereichnehmen = JA;
    // Set 1: classes 2, 2, 3 (the first two join), nothing, class 1; set 3:
    // class 1 in the deepest layer; set 2 is not in use and gets no column.
    const int klassen1[] = {2, 2, 3, 0, 1};
    for (int i = 1; i <= 5; ++i)
        p->lage(i).homoklassennr[1] = klassen1[i - 1];
    p->lage(5).homoklassennr[3] = 1;
    // Layer 2 has a class in set 2 all the same, so it is the callback's false, not a lack of
    // classes, that keeps this column away.
    p->lage(2).homoklassennr[2] = 4;
    std::vector<int> gefragt;
    homogensatzholen = [&gefragt](int k, Homogensatz& satz) {
        gefragt.push_back(k);
        if (k == 2)
            return false;
        satz = {k == 1 ? QStringLiteral("Erdarbeiten") : QStringLiteral("Nassbaggerarbeiten"),
                k == 1 ? QStringLiteral("E") : QStringLiteral("N"), 7, 255, 0, 0, 0, 0, 255};
        return true;
    };
    const bool gezeichnet = zeichneprofil(0, *p, false);
    // The callback holds a reference to the local gefragt. It is removed before the assertion,
    // because a failing ASSERT leaves the test at once and would leave the global callback
    // pointing to a dead variable.
    homogensatzholen = nullptr;
    ASSERT_TRUE(gezeichnet);
    // Each set is asked for exactly once and in ascending order; the refusal of set 2 does not end
    // the search before set 3.
    EXPECT_EQ(gefragt, (std::vector<int>{1, 2, 3}));
    logtest::expectGolden(QStringLiteral("profil_homogenbereiche"), trace.text());
}

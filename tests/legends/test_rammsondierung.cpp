// The dynamic-probing diagram, its value table and boundary polygons, and the
// ram-sounding legend: golden traces of both, the colour lookup against the
// default classes, the class dialog's limits and sort, and the legend's block.
#include "tests/profiles/logtest.h"

#include "dialogs/diajobu.h"
#include "graphics/stift.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/grenzpolygone.h"

#include <QFile>

using logtest::LogTest;

namespace
{

/// Compares with tests/data/legends/<name>.trace; QUOR_UPDATE_GOLDENS writes it.
void golden(const QString& name, const QString& trace)
{
    const QString path = QStringLiteral(QUOR_TEST_DATA_DIR "/legends/") + name + QStringLiteral(".trace");
    QFile f(path);
    // With the variable set, the trace is stored without being compared, so such a run cannot show
    // a changed drawing. An ASSERT that fails in here ends this helper alone; the calling test
    // carries on.
    if (qEnvironmentVariableIsSet("QUOR_UPDATE_GOLDENS")) {
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(trace.toUtf8());
        return;
    }
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "missing golden " << path.toStdString();
    EXPECT_EQ(QString::fromUtf8(f.readAll()).toStdString(), trace.toStdString()) << name.toStdString();
}

/// A probing at x with its top at level 100 and the given counts.
lrs sondierung(double x, std::initializer_list<qint32> zahlen)
{
    // The default values come first because they would overwrite the fields set below. Entries of
    // sztab after the given counts keep their default, which ends the list; with an empty list
    // there are no steps.
    lrs q;
    setzelrsgrundwerte(q);
    q.bezz = QStringLiteral("DPL 1");
    q.hoehetext = QStringLiteral("100.00");
    q.myhoehe = 100;
    q.xpos = float(x);
    q.txtschlagzahlen = QStringLiteral("Schlagzahlen je 10 cm");
    // sztab is counted from 1, so the index is raised before it is used: the first count lands in
    // sztab[1], the entry for step 1.
    int i = 0;
    for (qint32 z : zahlen)
        q.sztab[++i] = z;
    return q;
}

class Rammsondierung : public LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        legende = std::make_unique<tlrslegende>();
    }
    // Responders are queued outside the fixture, so one that a failed test never used would answer
    // a dialog in the next test. They are dropped here before the base class cleans up.
    void TearDown() override
    {
        platform::clearResponders();
        LogTest::TearDown();
    }
    std::unique_ptr<tlrslegende> legende;
};

/// Index of the builder control with this text, blanks aside (0 when none).
int control(const QString& text)
{
    // Controls are numbered from 1, which leaves 0 free for "none". The dialog's own ids are this
    // index plus 100, and callers add that themselves.
    for (int i = 1; i <= mydiajobu->getanza(); ++i)
        if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
            return i;
    return 0;
}

} // namespace

TEST_F(Rammsondierung, GoldenEveryClassCutStaircaseOverflowAndTable)
{
    // Counts through every class above and below the groundwater, two beyond
    // the far edge, one beyond the last class (white); 30 steps in a 5 m
    // sounding leave a closing line at 3.0 m.
    lrs q = sondierung(4, {1, 3, 4, 8, 9, 15, 16, 25, 26, 50, 60, 10, 301, 2, 5, 6, 12, 13, 20, 21,
                           3, 5, 6, 12, 13, 20, 40, 41, 30, 20});
    q.gwfuerlegende = 2.05f;
    q.mittabelle = JA;
    q.anzzeilentabelle = 12;
    q.textunter = QStringLiteral("unten#zweite # Zeile");
    q.lrstxte[2] = QStringLiteral("Ton");
    q.grenz[1].darstellen = JA;
    q.grenz[1].anzahll = 1;
    // The row runs from 10 blows at 2.0 m to 30 blows at 6.0 m, past the end of the 5 m sounding.
    // Cut there, it stops at 10 + 3/4 * 20 = 25 blows.
    q.grenz[1].von[1] = 2.0f;
    q.grenz[1].bis[1] = 6.0f;
    q.grenz[1].szvon[1] = 10;
    q.grenz[1].szbis[1] = 30;
    q.grenz[1].text1 = QStringLiteral("oben");
    q.grenz[1].text2 = QStringLiteral("unten");
    q.grenz[2].darstellen = JA;
    // This flag turns the polygon from an outline into an exemption: bars inside its depths take
    // polystift instead of their class colour. From 1.0 to 1.2 m it covers the step middles 1.05
    // and 1.15, steps 11 and 12.
    q.grenz[2].nichteinfaerben = JA;
    q.grenz[2].anzahll = 1;
    q.grenz[2].von[1] = 1.0f;
    q.grenz[2].bis[1] = 1.2f;
    q.grenz[2].polystift = {0, 0, 255};
    // The colour lookup leaves its result in this shared entry. The odd preset matches no class
    // colour, so a drawing routine that fails to put the old value back is noticed.
    farbtabelle[1] = {1, 2, 3};
    zeichnerammsondierung(q, {JA, JA, JA, legende.get()});
    zeichnelrstabelle(q);
    EXPECT_EQ(farbtabelle[1], (rcolor_ext{1, 2, 3})) << "fill entry 1 is left as it was";
    const QStringList fills = zeilen(QStringLiteral("fill"));
    // 30 counts at 12 rows to a column need three columns (12, 12 and 6), hence the three
    // backgrounds; 34 fills in total.
    EXPECT_EQ(fills.size(), 30 + 3 + 1) << "one bar per step, three table backgrounds, the groundwater label's box";
    // The bars are the first fills in the trace and follow the step order, so step n is found at
    // index n - 1.
    EXPECT_TRUE(fills[10].startsWith(QStringLiteral("fill 0 0 255 "))) << "step 11 lies in the blue band";
    EXPECT_TRUE(fills[12].startsWith(QStringLiteral("fill 255 255 255 "))) << "301 is beyond every class";
    golden(QStringLiteral("rammsondierung_klassen"), trace.text());
}

TEST_F(Rammsondierung, GoldenToTheLeftWithoutCounts)
{
    lrs q = sondierung(10, {});
    q.lrsnachlinks = JA;
    q.tiefelireoh = 1;
    q.artabshoehe = 2;
    q.gwfuerlegende = 1.5f;
    zeichnerammsondierung(q, {JA, JA, JA, legende.get()});
    EXPECT_EQ(zeilen(QStringLiteral("fill")).size(), 1) << "no counts, no bars: only the groundwater label's box";
    golden(QStringLiteral("rammsondierung_links"), trace.text());

    // With counts, the table stands left of the diagram.
    trace.clear();
    lrs t = sondierung(10, {5, 6, 7, 8, 9});
    t.lrsnachlinks = JA;
    t.mittabelle = JA;
    // Five counts at three rows to a column spill into a second column, so the golden also fixes
    // which way the columns run when the table is on the left.
    t.anzzeilentabelle = 3;
    zeichnelrstabelle(t);
    golden(QStringLiteral("rammsondierung_tabelle_links"), trace.text());
}

TEST_F(Rammsondierung, RepairsZeroWidthAndDepthAndNeverLoopsOnZeroSteps)
{
    lrs q = sondierung(4, {5, 6});
    q.szb = 0;
    q.szt = -1;
    q.szmax = 0;
    q.schlagdelta = 0;
    q.tiefedelta = 0;
    q.mittabelle = JA;
    q.anzzeilentabelle = 0;
    // There is no check on the two zero step widths themselves: the test passes that point by
    // returning at all, since a loop advancing by zero would hang here.
    zeichnerammsondierung(q, {JA, JA, JA, legende.get()});
    zeichnelrstabelle(q);
    // The repaired width and depth are written back into the sounding, so the caller's data
    // changes and not just the drawing.
    EXPECT_FLOAT_EQ(q.szb, 1.0f);
    EXPECT_FLOAT_EQ(q.szt, 1.0f);
}

TEST_F(Rammsondierung, StepsEndAtTheSoundingDepthAndTheFirstNegativeCount)
{
    lrs q = sondierung(4, {});
    for (int i = 1; i <= 50; ++i)
        q.sztab[i] = 3;
    // Steps are 0.1 m deep, so step 50 ends at exactly 5.0 m. A comparison that lost this step to
    // float rounding would give 49.
    q.szt = 5.0f;
    EXPECT_EQ(rammstufen(q), 50) << "the 50th step ends on the lower edge";
    q.szt = 3.0f;
    EXPECT_EQ(rammstufen(q), 30);
    // rammwerte ignores szt and stops at the first negative count, here entry 51, which still has
    // its default value.
    EXPECT_EQ(rammwerte(q), 50) << "the table lists the counts below the depth too";
    // With the whole array filled, no negative count ends the list, and 60 m leaves room for 600
    // steps. The result then shows that counting stops at the last entry of the array.
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        q.sztab[i] = 1;
    q.szt = 60.0f;
    EXPECT_EQ(rammstufen(q), kSchlagzahlenMax);
}

TEST_F(Rammsondierung, BoundaryPolygonsLinesTextsAndExemptions)
{
    lrs q = sondierung(4, {});
    q.szt = 4.0f;
    rgrenz& g = q.grenz[1];
    g.darstellen = JA;
    g.nichteinfaerben = JA;
    g.anzahll = 1;
    // Membership is decided by the middle of a step, (n - 0.5) * 0.1 m. Step 11 has its middle at
    // 1.05, equal to von and so outside; step 20 at 1.95 is inside, step 21 at 2.05 is past bis.
    // The result is the polygon's number, or 0 for none.
    g.von[1] = 1.05f;
    g.bis[1] = 2.0f;
    zeichnegrenzpolygone(q);
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty()) << "an exemption polygon draws nothing";
    EXPECT_EQ(grenzpolygonausnahme(q, 11), 0) << "a middle equal to von is not inside";
    EXPECT_EQ(grenzpolygonausnahme(q, 12), 1);
    EXPECT_EQ(grenzpolygonausnahme(q, 20), 1);
    EXPECT_EQ(grenzpolygonausnahme(q, 21), 0);
    // Polygons 1 and 3 now cover the same depths while 2 stays unused, so the search must neither
    // stop at the first hit nor at a gap.
    q.grenz[3] = g;
    EXPECT_EQ(grenzpolygonausnahme(q, 15), 3) << "the highest polygon decides";

    // Rows given upside down are put right; rows beyond the axis are skipped.
    lrs l = sondierung(4, {});
    l.szt = 4.0f;
    l.grenz[2].darstellen = JA;
    l.grenz[2].anzahll = 2;
    // Depths and blows are both reversed and must be swapped together. Swapping the depths alone
    // would make the line slope the other way, from 30 blows at 2.0 m to 10 at 6.0 m.
    l.grenz[2].von[1] = 6.0f;
    l.grenz[2].bis[1] = 2.0f;
    l.grenz[2].szvon[1] = 30;
    l.grenz[2].szbis[1] = 10;
    l.grenz[2].von[2] = 0.5f;
    l.grenz[2].bis[2] = 1.0f;
    l.grenz[2].szvon[2] = 50;
    l.grenz[2].szbis[2] = 45;
    l.grenz[2].text1 = QStringLiteral("A");
    l.grenz[2].text2 = QStringLiteral("B");
    zeichnegrenzpolygone(l);
    // The cut row runs from 10 blows at 2.0 m to 20 blows at 4.0 m (x 5.0 to
    // 6.0, y 98 to 96 in a 41.58 m wide window of 1.4 x 12768 units).
    ASSERT_FALSE(zeilen(QStringLiteral("line")).isEmpty());
    // One metre is 17875.2 / 41.58 = 429.9 units, so x 5.0 gives 2149 and x 6.0 gives 2579. The 2
    // m between the levels make 860 units, and y falls with depth.
    EXPECT_EQ(zeilen(QStringLiteral("line")).first(), QStringLiteral("line 2149 9888 2579 9028"));
    // The swap is stored in the polygon itself, so drawing a sounding can change its boundary
    // rows.
    EXPECT_FLOAT_EQ(l.grenz[2].von[1], 2.0f);
    EXPECT_EQ(l.grenz[2].szvon[1], 10);
    golden(QStringLiteral("grenzpolygon_schnitt"), trace.text());
}

TEST_F(Rammsondierung, ColourLookupAgainstTheDefaultClasses)
{
    struct Fall {
        qint32 zahl;
        bool uebergw;
        rcolor_ext farbe;
    };
    const rcolor_ext rot{255, 0, 0}, rosa{255, 96, 125}, gelb{235, 255, 0}, hellgruen{172, 255, 0},
        gruen{0, 255, 0}, weiss{255, 255, 255};
    // The cases sit on both sides of the class limits, which are inclusive: above the groundwater
    // 8 is still class 2 and 9 is class 3. The flag picks the column, lrsbis1 above and lrsbis2
    // below, so 6 is pink above but yellow below.
    const Fall faelle[] = {
        {0, true, rot},       {3, true, rot},        {4, true, rosa},     {8, true, rosa},  {9, true, gelb},
        {15, true, gelb},     {16, true, hellgruen}, {25, true, hellgruen}, {26, true, gruen}, {300, true, gruen},
        {301, true, weiss},   {4, false, rosa},      {5, false, rosa},    {6, false, gelb}, {12, false, gelb},
        {13, false, hellgruen}, {20, false, hellgruen}, {21, false, gruen},
    };
    for (const Fall& f : faelle) {
        legende->getlrsfarbe(f.zahl, f.uebergw);
        EXPECT_EQ(farbtabelle[1], f.farbe) << f.zahl << (f.uebergw ? " above" : " below");
    }
    // A class switched off above the groundwater still counts below it.
    legende->lrsfarbe[1].lrsbis1 = 999;
    // Class 2 has the tighter limit of 5 below the groundwater, yet a count of 2 gives class 1
    // with its limit of 20. The class number decides, not the nearest limit, which is why the
    // limits need to ascend.
    legende->lrsfarbe[1].lrsbis2 = 20;
    EXPECT_EQ(legende->lrsfarbefuer(2, true), rosa);
    EXPECT_EQ(legende->lrsfarbefuer(2, false), rot);
    // Equal limits: the lower-numbered class wins.
    legende->lrsfarbe[2].lrsbis1 = legende->lrsfarbe[3].lrsbis1 = 10;
    EXPECT_EQ(legende->lrsfarbefuer(10, true), rosa);
}

TEST_F(Rammsondierung, ClassDialogClampsAndSorts)
{
    // The responder has to be queued before lrseinstellen is called, because it runs while that
    // call has its dialog open.
    platform::queueResponder([](platform::ModalRequest& r) {
        auto& w = *static_cast<platform::TemplateDialog*>(r.object);
        // The number edits in order: lrsbis1 and lrsbis2 of class 1, of class 2, ...
        std::vector<int> zahlen;
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).art == 2)
                zahlen.push_back(100 + i);
        EXPECT_EQ(zahlen.size(), 10u);
        const char* werte[] = {"10", "5", "0", "1200", "40"};
        // Even positions hold lrsbis1, odd ones lrsbis2. The typed 0 is raised to 1 and 1200 is
        // lowered to 999, so the first column sorts to 1, 5, 10, 40, 999 and the texts follow from
        // classes 3, 2, 1, 5, 4.
        for (size_t i = 0; i < 5; ++i)
            w.typeText(zahlen[2 * i], QString::fromLatin1(werte[i]));
        w.typeText(zahlen[1], QStringLiteral("30"));
        w.typeText(zahlen[3], QStringLiteral("2"));
        EXPECT_TRUE(w.click(100 + control(QStringLiteral("Rammsondierung &farbig"))));
        EXPECT_TRUE(w.isChecked(100 + control(QStringLiteral("Rammsondierung &farbig"))));
        w.click(100 + control(QStringLiteral("&OK      ")));
        return 0;
    });
    EXPECT_TRUE(legende->lrseinstellen());
    EXPECT_EQ(*legende->lrsfarbig, JA);
    const qint32 bis1[] = {1, 5, 10, 40, 999};
    const char* texte[] = {"mitteldicht", "locker", "sehr locker", "sehr dicht", "dicht"};
    for (int i = 1; i <= 5; ++i) {
        EXPECT_EQ(legende->lrsfarbe[i].lrsbis1, bis1[i - 1]) << i;
        EXPECT_EQ(legende->lrsfarbe[i].lrstxtleg, QString::fromLatin1(texte[i - 1])) << i;
    }
    // The second column is sorted on its own. Carried along with the first, it would start 12, 2,
    // 30: the default of class 3, then the values typed for classes 2 and 1.
    for (int i = 1; i < 5; ++i)
        EXPECT_LE(legende->lrsfarbe[i].lrsbis2, legende->lrsfarbe[i + 1].lrsbis2) << "the second column ascends";
    EXPECT_EQ(legende->lrsfarbe[1].lrsrot, 235) << "colours stay with their classes";
}

TEST_F(Rammsondierung, LegendBlockAndValuesFileRoundTrip)
{
    legende->mitlegende = JA;
    legende->ueberschrift = QStringLiteral("Lagerung");
    legende->xysetzen(12.5, 40.0);
    double x = 0, y = 0;
    legende->getxy(x, y);
    EXPECT_DOUBLE_EQ(x, 12.5);
    EXPECT_DOUBLE_EQ(y, 40.0);
    const QStringList block = legende->blockspeichern();
    ASSERT_EQ(block.size(), 11);
    EXPECT_EQ(block[0], QStringLiteral("LRS-Legende für QUOR-Datei"));

    tlrslegende b;
    int i = 0;
    // The loader pulls its lines one at a time through this callback, and false tells it that the
    // input has ended.
    ASSERT_TRUE(b.blockladen([&](QString& s) {
        if (i >= block.size())
            return false;
        s = block[i++];
        return true;
    }));
    EXPECT_EQ(b.blockspeichern(), block);

    // A foreign first line hides the legend and reads nothing more.
    i = 0;
    const QStringList fremd{QStringLiteral("irgendwas"), QStringLiteral("x")};
    // A foreign block still counts as a successful load, so the return value does not tell whether
    // a legend was read; mitlegende does.
    EXPECT_TRUE(b.blockladen([&](QString& s) {
        s = fremd[i++];
        return true;
    }));
    EXPECT_EQ(b.mitlegende, 6);
    EXPECT_EQ(i, 1);

    legende->lrsfarbe[2].lrstxtleg = QStringLiteral("locker (alt)");
    const QStringList werte = legende->wertezeilen();
    ASSERT_EQ(werte.size(), 31);
    EXPECT_TRUE(b.werteauszeilen(werte));
    EXPECT_EQ(b.lrsfarbe[2].lrstxtleg, QStringLiteral("locker (alt)"));
    QStringList falsch = werte;
    falsch[0] = QStringLiteral("Werte fuer LRS 02");
    // This marker differs from the text in the rejected lines, so it would be lost if the values
    // were taken over before the header had been checked.
    b.lrsfarbe[2].lrstxtleg = QStringLiteral("bleibt");
    EXPECT_FALSE(b.werteauszeilen(falsch));
    EXPECT_EQ(b.lrsfarbe[2].lrstxtleg, QStringLiteral("bleibt"));
}

TEST_F(Rammsondierung, GoldenLegendWithAutomaticSize)
{
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 1.4 * 297, 0, 297);
    // Whatever the page set-up above has traced is dropped, so the check for an empty trace sees
    // paint alone.
    trace.clear();
    legende->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    legende->paint();
    EXPECT_TRUE(trace.text().isEmpty()) << "a hidden legend draws nothing";
    legende->mitlegende = JA;
    int bereiche = JA;
    // The legend holds a pointer, not a copy, so the variable must live through the paint calls
    // that follow.
    legende->schlagzahleninlegende = &bereiche;
    const double vorher = legende->lhoehe;
    legende->paint();
    EXPECT_NE(legende->lhoehe, vorher) << "the automatic height is stored";
    EXPECT_LT(legende->lhoehe, vorher);
    golden(QStringLiteral("lrslegende_automatisch"), trace.text());
    // Sheet y grows upwards, so one below oben is inside. The test is made after paint on purpose,
    // as paint has changed the height of the box.
    EXPECT_TRUE(legende->istdrin(legende->links + 1, legende->oben - 1));
    EXPECT_FALSE(legende->istdrin(legende->links, legende->oben - 1)) << "the edge is outside";

    // Every class switched off: frame and heading alone, 2 r rows high.
    for (int i = 1; i <= kLrsKlassen; ++i)
        legende->lrsfarbe[i].lrsbis1 = legende->lrsfarbe[i].lrsbis2 = 999;
    trace.clear();
    legende->paint();
    EXPECT_EQ(zeilen(QStringLiteral("fill")).size(), 1) << "only the background";
}

TEST_F(Rammsondierung, ClickAndMoveToolHitTestsInClientPixels)
{
    // A 400 x 300 pixel client showing the whole 297 mm sheet height: one
    // pixel is 0.99 mm. The box is 30..75 mm across and 4..84 mm high.
    legende->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    // Starting at 5 shows that a miss actively resets the index to 0 and does not just leave it
    // alone.
    qint32 ileg = 5;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, dxd = 0, dyd = 0;
    const double a[] = {legende->xpa, legende->xpb, legende->ypa, legende->ypb,
                        legende->xma, legende->xmb, legende->yma, legende->ymb};
    legende->findenfuerverschieben(ileg, x1, y1, dx, dy, dxd, dyd, 51, 239, a[0], a[1], a[2], a[3], a[4], a[5],
                                   a[6], a[7]);
    EXPECT_EQ(ileg, 0) << "a hidden legend is never hit";
    EXPECT_FALSE(legende->finden(51, 239));

    legende->mitlegende = JA;
    legende->findenfuerverschieben(ileg, x1, y1, dx, dy, dxd, dyd, 51, 239, a[0], a[1], a[2], a[3], a[4], a[5],
                                   a[6], a[7]);
    EXPECT_EQ(ileg, 1);
    // Pixel 51 is 51 * 0.99 = 50.5 mm across. Pixel rows count from the top, so row 239 is 297 -
    // 236.6 = 60.4 mm up; both lie inside the box.
    EXPECT_NEAR(x1, 50.4, 0.2);
    EXPECT_NEAR(y1, 60.0, 0.5);
    // dxd and dyd lead from the click to the lower left corner of the box, about -20.5 and -56.4
    // mm, so a move can keep the box at the same place under the pointer.
    EXPECT_DOUBLE_EQ(dxd, 30 - x1);
    EXPECT_DOUBLE_EQ(dyd, 4 - y1);
    EXPECT_DOUBLE_EQ(dx, 45);
    EXPECT_DOUBLE_EQ(dy, 80);
    legende->findenfuerverschieben(ileg, x1, y1, dx, dy, dxd, dyd, 10, 239, a[0], a[1], a[2], a[3], a[4], a[5],
                                   a[6], a[7]);
    EXPECT_EQ(ileg, 0) << "left of the box";

    // A click inside opens the box dialog (cancelled here).
    platform::queueResponder([](platform::ModalRequest& r) {
        static_cast<platform::TemplateDialog*>(r.object)->pressEscape();
        return 0;
    });
    EXPECT_TRUE(legende->finden(51, 239));
    // A used-up responder proves that the dialog really opened. finden reports the hit even though
    // the dialog was cancelled, and the miss after it must open none, as no answer is queued.
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(legende->finden(10, 239));
}

// The dynamic-probing diagram and its value table worked out by hand from a
// few blow counts: counts of 0 and counts on and beyond the far edge, a
// scale whose maximum is no multiple of its step, sounding depths between
// two tenths, depth and height labels of a probing whose top is not at
// level 0; the value table with its smallest row count, zeros and a gap in
// the counts, moved with the diagram's offset and filled to the last step.
// Then through the probing editor: what is typed into the blow-count blocks
// is what the scene draws, "Abbruch" and undo give the old drawing back,
// and a probing is drawn the same after the document is saved and read.
#include "tests/legends/spurteile.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "graphics/zeichensatz.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "platform/clipboard.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/programmtest.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using platform::DialogControlType;
using platform::TemplateDialog;

class RammDiagrammPruefZeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        fensterunten = 75.0;
        altestellen = stellentiefe;
        stellentiefe = 2;
        legende = std::make_unique<tlrslegende>();
    }
    void TearDown() override
    {
        stellentiefe = altestellen;
        fensterunten = 75.0;
        LogTest::TearDown();
    }

    /// A probing at x 4, 4 wide and 1 deep, its top at level 100, 40 blows at
    /// the far edge (0.1 units a blow), with these counts.
    static lrs sondierung(std::initializer_list<qint32> zahlen)
    {
        lrs q;
        setzelrsgrundwerte(q);
        q.bezz = QStringLiteral("DPL 9");
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        q.xpos = 4;
        q.szb = 4;
        q.szt = 1.0f;
        q.szmax = 40;
        q.schlagdelta = 10;
        q.tiefedelta = 1.0f;
        q.txtschlagzahlen = QStringLiteral("Schlagzahlen je 10 cm");
        int i = 0;
        for (qint32 z : zahlen)
            q.sztab[++i] = z;
        return q;
    }

    void zeichnen(lrs& q, int farbig, int uebermax = 6)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {farbig, uebermax, 6, legende.get()});
    }
    void tabelle(const lrs& q)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnelrstabelle(q);
    }

    std::vector<Strecke> linien() const { return linienaus(trace.lines()); }
    std::vector<Flaeche> flaechen() const { return flaechenaus(trace.lines()); }
    std::vector<Text> texte() const { return texteaus(trace.lines()); }
    std::vector<Text> texte(const QString& t) const
    {
        std::vector<Text> r;
        for (const Text& x : texte())
            if (x.text == t)
                r.push_back(x);
        return r;
    }
    QString allestexte() const
    {
        QStringList r;
        for (const Text& x : texte())
            r << x.text;
        return r.join(QLatin1Char('/'));
    }

    /// The lines of the diagram at x 4 .. rechts, top oben, sounding depth
    /// szt, that are not a frame side, a whole blow-count grid line or a
    /// whole depth line (every `delta` from the top), nor of no length.
    std::vector<Strecke> treppe(double rechts, double oben, double szt, double delta) const
    {
        std::vector<Strecke> r;
        for (const Strecke& l : linien()) {
            if (l.punkt())
                continue;
            const bool senkrecht = nahe(l.x1, l.x2, 0.5) && nahe(std::min(l.y1, l.y2), py(oben - szt)) &&
                                   nahe(std::max(l.y1, l.y2), py(oben));
            bool gitterhoehe = nahe(l.y1, py(oben - szt));
            for (double d = 0; d <= szt + 0.001; d += delta)
                gitterhoehe = gitterhoehe || nahe(l.y1, py(oben - d));
            const bool waagrecht = nahe(l.y1, l.y2, 0.5) && gitterhoehe && nahe(std::min(l.x1, l.x2), px(4.0)) &&
                                   nahe(std::max(l.x1, l.x2), px(rechts));
            if (!senkrecht && !waagrecht)
                r.push_back(l);
        }
        return r;
    }

    std::unique_ptr<tlrslegende> legende;
    int altestellen = 2;
};

using RammDiagrammPruefTabelle = RammDiagrammPruefZeichnen;

} // namespace

// ---------------------------------------------------------------------------
// Diagram

// Counts 0, 8, 0, 40, 41, 0 with 40 blows at the far edge: a count of 0 is a
// step of its own (a bar of no width in the colour of the lowest class, the
// staircase back on the zero-count edge), a count of exactly 40 runs down
// the far edge, 41 is cut there and written beside it, and the staircase
// comes back from the far edge at the top of the 0 after it.
TEST_F(RammDiagrammPruefZeichnen, ZeroCountsAndACountOnTheFarEdge)
{
    lrs q = sondierung({0, 8, 0, 40, 41, 0});
    q.schraflrs = 6;
    zeichnen(q, 5);
    const std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 6u) << "one bar per step, zeros included";
    const double enden[] = {4.0, 4.8, 4.0, 8.0, 8.0, 4.0};
    const qint32 zahlen[] = {0, 8, 0, 40, 41, 0};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(nahe(f[size_t(i)].xmin, px(4.0))) << f[size_t(i)].xmin;
        EXPECT_TRUE(nahe(f[size_t(i)].xmax, px(enden[i]))) << f[size_t(i)].xmax << " vs " << px(enden[i]);
        EXPECT_TRUE(nahe(f[size_t(i)].ymax, py(100.0 - 0.1 * i)));
        EXPECT_TRUE(nahe(f[size_t(i)].ymin, py(100.0 - 0.1 * (i + 1))));
        EXPECT_EQ(f[size_t(i)].farbe(), legende->lrsfarbefuer(zahlen[i], true));
    }
    EXPECT_EQ(legende->lrsfarbefuer(0, true), (rcolor_ext{255, 0, 0})) << "0 blows are in the lowest class";

    // The staircase alone (no bars, no step strokes).
    zeichnen(q, 6);
    const std::vector<Strecke> rest = treppe(8.0, 100.0, 1.0, 1.0);
    const std::array<double, 4> erwartet[] = {
        {4.0, 100.0, 4.0, 99.9}, // step 1, 0 blows: down the zero-count edge
        {4.0, 99.9, 4.8, 99.9},  {4.8, 99.9, 4.8, 99.8}, // step 2, 8 blows
        {4.8, 99.8, 4.0, 99.8},  {4.0, 99.8, 4.0, 99.7}, // step 3, back to 0
        {4.0, 99.7, 8.0, 99.7},  {8.0, 99.7, 8.0, 99.6}, // step 4, 40 blows on the far edge
        {8.0, 99.5, 4.0, 99.5},  {4.0, 99.5, 4.0, 99.4}, // step 6 from the far edge after 41
    };
    for (const auto& e : erwartet) {
        int n = 0;
        for (const Strecke& l : rest)
            n += ist(l, e[0], e[1], e[2], e[3]);
        EXPECT_EQ(n, 1) << "segment " << e[0] << " " << e[1] << " - " << e[2] << " " << e[3] << ": "
                        << s(zeigen(rest));
    }
    EXPECT_EQ(rest.size(), std::size(erwartet)) << s(zeigen(rest));
    for (const Strecke& l : rest)
        EXPECT_FALSE(nahe(l.x1, px(8.0)) && nahe(l.x2, px(8.0)) && std::min(l.y1, l.y2) < py(99.6) - 2)
            << "the cut count 41 runs along the far edge: " << s(zeigen({l}));

    // Only the count beyond the far edge is written beside it; 40 is the
    // axis label alone.
    zeichnen(q, 6, 5);
    const std::vector<Text> t41 = texte(QStringLiteral("41"));
    ASSERT_EQ(t41.size(), 1u) << s(allestexte());
    EXPECT_GT(t41[0].x, px(8.0));
    EXPECT_LT(t41[0].y, py(99.55) + 1) << "at the middle of step 5";
    EXPECT_GT(t41[0].y, py(99.5) - 1);
    EXPECT_EQ(texte(QStringLiteral("40")).size(), 1u) << s(allestexte());
    EXPECT_EQ(texte(QStringLiteral("0")).size(), 1u) << "the axis label 0 alone: " << s(allestexte());
}

// 25 blows at the far edge of a 5 units wide diagram with a grid every 10
// blows: 0.2 units a blow, grid lines and labels at 0, 10 and 20 only; the
// bars of 12, 25 and 30 end at 6.4, 9 and 9; 25 runs down the far edge, 30
// is cut, and the closing line runs back from the far edge at 0.3.
TEST_F(RammDiagrammPruefZeichnen, ScaleWhoseMaximumIsNoMultipleOfItsStep)
{
    lrs q = sondierung({12, 25, 30});
    q.szb = 5;
    q.szmax = 25;
    q.schlagdelta = 10;
    q.schraflrs = 6;
    zeichnen(q, 5);
    const std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 3u);
    const double enden[] = {6.4, 9.0, 9.0};
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(nahe(f[size_t(i)].xmax, px(enden[i]))) << "bar " << i + 1 << ": " << f[size_t(i)].xmax
                                                             << " vs " << px(enden[i]);

    zeichnen(q, 6);
    for (const char* n : {"0", "10", "20"})
        EXPECT_EQ(texte(QString::fromLatin1(n)).size(), 1u) << n << ": " << s(allestexte());
    EXPECT_TRUE(texte(QStringLiteral("30")).empty()) << "no label beyond the maximum: " << s(allestexte());
    EXPECT_TRUE(texte(QStringLiteral("25")).empty()) << "the maximum is no grid step: " << s(allestexte());
    const std::vector<Text> l10 = texte(QStringLiteral("10")), l20 = texte(QStringLiteral("20"));
    if (!l10.empty() && !l20.empty()) {
        EXPECT_TRUE(nahe(l20[0].x - l10[0].x, px(2.0), 4.0)) << "labels 2 units apart";
    }

    // Whole-height vertical lines: the frame at 4 and 9, the grid at 4, 6, 8.
    std::vector<double> senkrechte;
    for (const Strecke& l : linien())
        if (nahe(l.x1, l.x2, 0.5) && nahe(std::min(l.y1, l.y2), py(99.0)) && nahe(std::max(l.y1, l.y2), py(100.0)))
            senkrechte.push_back(l.x1);
    for (const double x : {6.0, 8.0}) {
        const auto n = std::count_if(senkrechte.begin(), senkrechte.end(), [x](double v) { return nahe(v, px(x)); });
        EXPECT_EQ(n, 1) << "grid line at " << x;
    }
    for (const double v : senkrechte)
        EXPECT_TRUE(nahe(v, px(4.0)) || nahe(v, px(6.0)) || nahe(v, px(8.0)) || nahe(v, px(9.0)))
            << "a vertical line at " << v;
    EXPECT_TRUE(std::any_of(senkrechte.begin(), senkrechte.end(), [](double v) { return nahe(v, px(9.0)); }))
        << "the far edge of the frame";

    const std::vector<Strecke> rest = treppe(9.0, 100.0, 1.0, 1.0);
    const std::array<double, 4> erwartet[] = {
        {6.4, 100.0, 6.4, 99.9}, {6.4, 99.9, 9.0, 99.9}, {9.0, 99.9, 9.0, 99.8}, {9.0, 99.7, 4.0, 99.7}};
    for (const auto& e : erwartet) {
        int n = 0;
        for (const Strecke& l : rest)
            n += ist(l, e[0], e[1], e[2], e[3]);
        EXPECT_EQ(n, 1) << "segment " << e[0] << " " << e[1] << " - " << e[2] << " " << e[3] << ": "
                        << s(zeigen(rest));
    }
    EXPECT_EQ(rest.size(), std::size(erwartet)) << s(zeigen(rest));
}

// A step counts while its lower edge lies within the sounding depth, the
// step ending on it included: depths typed in metres that lie between two
// tenths or on one give the whole steps above them, and the frame ends at
// the depth itself.
TEST_F(RammDiagrammPruefZeichnen, StepsTakenForDepthsBetweenAndOnTenths)
{
    struct Fall {
        float szt;
        size_t stufen;
    };
    const Fall faelle[] = {{0.05f, 0}, {0.1f, 1}, {0.25f, 2}, {0.3f, 3},  {0.7f, 7},
                           {1.1f, 11}, {2.3f, 23}, {2.35f, 23}, {4.9f, 49}, {9.7f, 97}};
    for (const Fall& k : faelle) {
        SCOPED_TRACE(k.szt);
        lrs q = sondierung({});
        for (int i = 1; i <= 120; ++i)
            q.sztab[i] = 7;
        q.szt = k.szt;
        zeichnen(q, 5);
        const std::vector<Flaeche> f = flaechen();
        ASSERT_EQ(f.size(), k.stufen);
        if (!f.empty()) {
            EXPECT_TRUE(nahe(f.back().ymin, py(100.0 - 0.1 * double(k.stufen)))) << "the last bar's lower edge";
        }
        int boden = 0;
        for (const Strecke& l : linien())
            boden += ist(l, 4.0, 100.0 - k.szt, 8.0, 100.0 - k.szt);
        EXPECT_GE(boden, 1) << "the frame's lower edge at the sounding depth";
        for (const Flaeche& x : f)
            EXPECT_GE(x.ymin, py(100.0 - k.szt) - 1.6) << "a bar below the sounding depth";
    }
}

// A probing whose top is not at level 0 and is drawn with an offset: the
// depth lines stand every 0.5 below the drawn top, their labels give the
// depth, the height below the probing's own level, or both as
// "depth (height)", the heights with the decimals of the sheet.
TEST_F(RammDiagrammPruefZeichnen, DepthAndHeightLabelsBelowALevelThatIsNotZero)
{
    lrs q = sondierung({10, 10, 10});
    q.myhoehe = 99.55f;
    q.hoehetext = QStringLiteral("99.55");
    q.hoeheversatz = 0.3f;
    q.tiefedelta = 0.5f;
    q.szt = 1.5f;
    q.lrsmithoe = 6;
    q.lrsmitbez = 6;
    struct Fall {
        int art, stellen;
        QStringList labels;
    };
    const Fall faelle[] = {
        {0, 2, {QStringLiteral(" 0.0"), QStringLiteral(" 0.5"), QStringLiteral(" 1.0"), QStringLiteral(" 1.5")}},
        {1, 2, {QStringLiteral("99.55"), QStringLiteral("99.05"), QStringLiteral("98.55"), QStringLiteral("98.05")}},
        {1, 3, {QStringLiteral("99.550"), QStringLiteral("99.050"), QStringLiteral("98.550"), QStringLiteral("98.050")}},
        {2, 2,
         {QStringLiteral(" 0.0 (99.55)"), QStringLiteral(" 0.5 (99.05)"), QStringLiteral(" 1.0 (98.55)"),
          QStringLiteral(" 1.5 (98.05)")}},
    };
    for (const Fall& k : faelle) {
        SCOPED_TRACE(k.art * 10 + k.stellen);
        q.artabshoehe = k.art;
        stellentiefe = k.stellen;
        zeichnen(q, 6);
        for (int i = 0; i < 4; ++i) {
            const std::vector<Text> t = texte(k.labels[i]);
            ASSERT_EQ(t.size(), 1u) << s(k.labels[i]) << ": " << s(allestexte());
            const double linie = 99.85 - 0.5 * i;
            EXPECT_LT(t[0].y, py(linie) + 1) << s(k.labels[i]) << " stands at its line, not at the level";
            EXPECT_GT(t[0].y, py(linie - 0.4)) << s(k.labels[i]);
            EXPECT_LT(t[0].x, px(4.0)) << "outside the zero-count edge";
            int n = 0;
            for (const Strecke& l : linien())
                n += ist(l, 8.0, linie, 4.0, linie);
            EXPECT_GE(n, 1) << "depth line at " << linie;
        }
        EXPECT_TRUE(texte(k.labels[0] == QStringLiteral(" 0.0") ? QStringLiteral(" 2.0") : QStringLiteral("97.55"))
                        .empty())
            << "no label below the sounding depth";
    }

    // A level just above 0: the heights run through 0 into the negative.
    fensterunten = -15.0;
    map(0, 41.58, fensterunten, fensterunten + 29.7);
    lrs n = sondierung({10, 10});
    n.myhoehe = 0.2f;
    n.hoehetext = QStringLiteral("0.20");
    n.tiefedelta = 0.1f;
    n.szt = 0.5f;
    n.artabshoehe = 1;
    n.lrsmithoe = 6;
    n.lrsmitbez = 6;
    stellentiefe = 2;
    zeichnen(n, 6);
    for (const char* l : {"0.20", "0.10", "0.00", "-0.10", "-0.20", "-0.30"})
        EXPECT_EQ(texte(QString::fromLatin1(l)).size(), 1u) << l << ": " << s(allestexte());
    EXPECT_TRUE(texte(QStringLiteral("-0.00")).empty()) << s(allestexte());
}

// ---------------------------------------------------------------------------
// Value table

// Three rows to a pair and counts 0, 3, 12, 0, 7, 5, 9, then a gap before
// 44 and 45: the table lists the seven counts before the gap in pairs of
// 3, 3 and 1 rows, the zeros as "  0"; it stands right of the diagram and
// moves down with the diagram's offset.
TEST_F(RammDiagrammPruefTabelle, SmallestRowCountWithZerosAndAGap)
{
    lrs q = sondierung({0, 3, 12, 0, 7, 5, 9, -1, 44, 45});
    q.mittabelle = 5;
    q.anzzeilentabelle = 3;
    q.hoeheversatz = -2.0f;
    q.tababstand = 1.0f;
    q.tabcol = {200, 210, 220};
    tabelle(q);

    const std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 3u) << "one background per pair";
    const std::vector<Text> r1 = texte(QStringLiteral("0.10")), r3 = texte(QStringLiteral("0.30"));
    ASSERT_EQ(r1.size(), 1u) << s(allestexte());
    ASSERT_EQ(r3.size(), 1u) << s(allestexte());
    const double h = double(r1[0].y - r3[0].y) / 2.0;
    ASSERT_GT(h, 0.0);
    const double oben = py(98.0);
    const double hoehen[] = {4, 4, 2};
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        const Flaeche& p = f[size_t(c)];
        EXPECT_EQ(p.farbe(), (rcolor_ext{200, 210, 220}));
        EXPECT_TRUE(nahe(p.ymax, oben + h, 2.0)) << "the heading row over the offset top: " << p.ymax << " vs "
                                                 << oben + h;
        EXPECT_TRUE(nahe(p.ymax - p.ymin, hoehen[c] * h, 2.0)) << p.ymax - p.ymin << " vs " << hoehen[c] * h;
        if (c > 0) {
            EXPECT_TRUE(nahe(p.xmin, f[size_t(c) - 1].xmax)) << "pairs side by side";
        }
    }
    EXPECT_TRUE(nahe(f[0].xmin, px(4 + 4 + 1))) << "one gap right of the diagram";
    EXPECT_TRUE(nahe(r1[0].y, oben - 0.5 * h, h * 0.6)) << "row 1 just below the offset top";

    // Row by row: depth and count of each step, in its pair and row.
    const char* tiefen[] = {"0.10", "0.20", "0.30", "0.40", "0.50", "0.60", "0.70"};
    for (int i = 0; i < 7; ++i) {
        const std::vector<Text> t = texte(QString::fromLatin1(tiefen[i]));
        ASSERT_EQ(t.size(), 1u) << tiefen[i] << ": " << s(allestexte());
        const Flaeche& p = f[size_t(i / 3)];
        EXPECT_GT(t[0].x, p.xmin) << tiefen[i];
        EXPECT_LT(t[0].x, p.xmax) << tiefen[i];
        EXPECT_TRUE(nahe(t[0].y, r1[0].y - (i % 3) * h, 2.0)) << tiefen[i] << " in row " << i % 3 + 1;
    }
    EXPECT_EQ(texte(QStringLiteral("  0")).size(), 2u) << s(allestexte());
    for (const char* z : {"  3", " 12", "  7", "  5", "  9"})
        EXPECT_EQ(texte(QString::fromLatin1(z)).size(), 1u) << z << ": " << s(allestexte());
    for (const char* z : {" 44", " 45", "0.80", "0.90", "1.00", " -1"})
        EXPECT_TRUE(texte(QString::fromLatin1(z)).empty()) << z << " after the gap: " << s(allestexte());
    // The count stands right of its depth, level with it.
    const std::vector<Text> n12 = texte(QStringLiteral(" 12"));
    ASSERT_EQ(n12.size(), 1u);
    EXPECT_GT(n12[0].x, r3[0].x);
    EXPECT_TRUE(nahe(n12[0].y, r3[0].y, 1.0));

    // A line over each row across its pair.
    for (int c = 0; c < 3; ++c) {
        const Flaeche& p = f[size_t(c)];
        const int zeilen = c < 2 ? 3 : 1;
        for (int r = 0; r < zeilen; ++r) {
            int n = 0;
            for (const Strecke& l : linien())
                n += nahe(l.y1, l.y2, 0.5) && nahe(l.y1, oben - r * h, 2.0) && nahe(std::min(l.x1, l.x2), p.xmin) &&
                     nahe(std::max(l.x1, l.x2), p.xmax);
            EXPECT_GE(n, 1) << "pair " << c << " row " << r + 1;
        }
    }
}

// Every one of the 501 steps in one pair of up to 999 rows: the last row
// reads 50.10 and its count, and the background covers the heading and 501
// rows.
TEST_F(RammDiagrammPruefTabelle, AllFiveHundredAndOneStepsInOnePair)
{
    lrs q = sondierung({});
    for (int i = 1; i <= kSchlagzahlenMax; ++i)
        q.sztab[i] = i % 100;
    q.sztab[kSchlagzahlenMax] = 321;
    q.mittabelle = 5;
    q.anzzeilentabelle = 999;
    q.rmagtab = 3.0f; // rows of 0.39 mm: the 501 rows fit the window
    tabelle(q);
    const std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 1u);
    const std::vector<Text> r1 = texte(QStringLiteral("0.10")), r251 = texte(QStringLiteral("25.10")),
                            letzte = texte(QStringLiteral("50.10"));
    ASSERT_EQ(r1.size(), 1u);
    ASSERT_EQ(r251.size(), 1u) << s(allestexte().right(400));
    ASSERT_EQ(letzte.size(), 1u) << "the last step is listed";
    EXPECT_EQ(texte(QStringLiteral("321")).size(), 1u);
    const double h = double(r1[0].y - r251[0].y) / 250.0;
    ASSERT_GT(h, 0.0);
    EXPECT_TRUE(nahe(r1[0].y - letzte[0].y, 500 * h, 3.0)) << "row 501 of the same pair";
    EXPECT_TRUE(nahe(letzte[0].x, r251[0].x, 8.0)) << "in the same column as row 251";
    EXPECT_TRUE(nahe(f[0].ymax - f[0].ymin, 502 * h, 4.0)) << f[0].ymax - f[0].ymin << " vs " << 502 * h;
    EXPECT_TRUE(nahe(f[0].ymax, py(100.0) + h, 2.0)) << "the heading row above the top";
}

// ---------------------------------------------------------------------------
// Through the probing editor and the document

namespace
{

/// The probings' part of the scene as the text trace records it.
QStringList rammszene()
{
    TextTraceDevice t;
    t.setObjectMarks(true);
    setzekernelgeraet(OutputDevice::TextTrace, &t);
    plotgeraet = int(OutputDevice::TextTrace);
    randomSeed = 0;
    setwindowsschriften(true);
    EXPECT_TRUE(allesplotten(QString(), true));
    setwindowsschriften(false);
    plotgeraet = 0;
    setzekernelgeraet(OutputDevice::TextTrace, nullptr);
    const QString marke = QStringLiteral("object %1 ").arg(int(Szenenobjekt::Rammsondierungen));
    QStringList z;
    bool drin = false;
    for (const QString& l : t.lines()) {
        if (l.startsWith(QStringLiteral("object ")))
            drin = l.startsWith(marke);
        if (drin)
            z << l;
    }
    return z;
}

QStringList texteder(const QStringList& z)
{
    QStringList r;
    for (const Text& t : texteaus(z))
        r << t.text;
    return r;
}

class RammDiagrammPruefDialog : public ProgrammTest
{
  protected:
    void SetUp() override
    {
        ProgrammTest::SetUp();
        platform::clipboardSetText(QString());
        rammsondierungfarbig = JA;
    }
    void TearDown() override
    {
        platform::clearResponders();
        ProgrammTest::TearDown();
    }

    lrs& sondierung(int nr, const QString& name)
    {
        EXPECT_TRUE(erzeugelrs(nr));
        lrs& q = *rammsondierungen[nr];
        setzelrsgrundwerte(q);
        q.bezz = name;
        q.hoehetext = QStringLiteral("10.00");
        q.myhoehe = 10;
        q.xpos = 5;
        q.szt = 2.0f;
        if (anzrammsondierungen < nr)
            anzrammsondierungen = nr;
        keindokument = false;
        return q;
    }

    /// Answers the dialogs of the next command in turn: each step names the
    /// title it expects (a title ending in a blank is a prefix) and what to
    /// do there; boxes get the answers queued in `boxantworten` (else 1).
    void schritt(const QString& titel, std::function<void(TemplateDialog&)> f)
    {
        schritte.push_back({titel, std::move(f)});
    }
    void ausfuehren(int befehl = 308)
    {
        for (int i = 0; i < 100; ++i)
            platform::queueResponder([this](platform::ModalRequest& r) { return route(r); });
        befehlausfuehren(befehl);
        platform::clearResponders();
        EXPECT_TRUE(schritte.empty()) << schritte.size() << " dialog steps were not reached";
        schritte.clear();
    }
    int route(platform::ModalRequest& r)
    {
        if (r.kind == platform::ModalKind::MessageBox ||
            (r.kind == platform::ModalKind::TemplateDialog &&
             (r.title == QStringLiteral("Fehler") || r.title == QStringLiteral("Bestätigen")))) {
            boxen << r.title + QStringLiteral(": ") + r.text;
            return 1;
        }
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "unexpected modal kind " << int(r.kind) << " " << s(r.title);
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        const QString t = d.title().isEmpty() ? r.title : d.title();
        if (schritte.empty()) {
            ADD_FAILURE() << "an unexpected dialog: " << s(t);
            d.pressEscape();
            return 0;
        }
        auto [titel, tun] = std::move(schritte.front());
        schritte.pop_front();
        if (!(titel.endsWith(QLatin1Char(' ')) ? t.startsWith(titel) : t == titel)) {
            ADD_FAILURE() << "dialog \"" << s(t) << "\" came where \"" << s(titel) << "\" was expected";
            d.pressEscape();
            return 0;
        }
        tun(d);
        return 0;
    }

    static int id(const QString& text)
    {
        for (int i = 1; i <= mydiajobu->getanza(); ++i)
            if (mydiajobu->control(i).stri.trimmed() == text.trimmed())
                return 100 + i;
        ADD_FAILURE() << "no control \"" << s(text) << "\"";
        return 0;
    }
    static void klick(TemplateDialog& d, const QString& text) { EXPECT_TRUE(d.click(id(text))) << s(text); }
    static int feldnach(TemplateDialog& d, const QString& label)
    {
        const int l = id(label);
        bool danach = false;
        for (int i : d.ids()) {
            if (i == l)
                danach = true;
            else if (danach && d.type(i) == DialogControlType::Edit)
                return i;
        }
        ADD_FAILURE() << "no edit after \"" << s(label) << "\"";
        return 0;
    }
    static std::vector<int> zahlfelder(TemplateDialog& d)
    {
        std::vector<int> f;
        for (int i : d.ids())
            if (d.type(i) == DialogControlType::Edit)
                f.push_back(i);
        return f;
    }

    /// Chooses probing nr in the selection dialog.
    void waehlen(int nr)
    {
        schritt(QStringLiteral("Rammsondierung"), [nr](TemplateDialog& d) { EXPECT_TRUE(d.click(103 + nr)); });
    }
    void menue(const QString& knopf, std::function<void(TemplateDialog&)> vorher = {})
    {
        schritt(QStringLiteral("Rammsondierung: "), [knopf, vorher](TemplateDialog& d) {
            if (vorher)
                vorher(d);
            klick(d, knopf);
        });
    }
    /// Types the values into the first fields of a blow-count block.
    void block(const QString& knopf, const QStringList& werte, const QString& ende = QStringLiteral("&OK     "))
    {
        menue(knopf);
        schritt(QStringLiteral("Schlagzahlen Rammsondierung"), [werte, ende](TemplateDialog& d) {
            const std::vector<int> f = zahlfelder(d);
            ASSERT_EQ(f.size(), 100u);
            for (int i = 0; i < werte.size(); ++i)
                EXPECT_TRUE(d.typeText(f[size_t(i)], werte[i]));
            klick(d, ende);
        });
    }
    void zurmenueleiste()
    {
        schritt(QStringLiteral("Rammsondierung"), [](TemplateDialog& d) { EXPECT_TRUE(d.click(102)); });
    }

    std::deque<std::pair<QString, std::function<void(TemplateDialog&)>>> schritte;
    QStringList boxen;
};

} // namespace

// Counts typed into the first block, a 0 and a count beyond the far edge
// among them and a field left empty, are what the scene draws: a bar for
// each count before the gap, none after it, and the table rows of those
// counts. "Abbruch" after typing other counts leaves that drawing as it
// was; undo after "fertig" gives back the drawing before the editing.
TEST_F(RammDiagrammPruefDialog, CountsTypedAreWhatIsDrawnAbbruchAndUndoGiveItBack)
{
    lrs& q = sondierung(1, QStringLiteral("RS 4"));
    q.sztab[1] = 9;
    q.sztab[2] = 9;
    const QStringList leer = rammszene();
    ASSERT_FALSE(leer.isEmpty());

    waehlen(1);
    block(QStringLiteral("Schlagzahlen  0 - &10 m"),
          {QStringLiteral("0"), QStringLiteral("12"), QStringLiteral("45"), QString(), QStringLiteral("7")});
    menue(QStringLiteral("&fertig  "), [](TemplateDialog& d) {
        if (!d.isChecked(id(QStringLiteral("&zusätzlich als Tabelle"))))
            klick(d, QStringLiteral("&zusätzlich als Tabelle"));
        d.typeText(feldnach(d, QStringLiteral("Anzahl Zeilen:")), QStringLiteral("3"));
    });
    zurmenueleiste();
    ausfuehren();
    EXPECT_TRUE(boxen.isEmpty()) << s(boxen.join(QLatin1Char('/')));
    ASSERT_EQ(anzrammsondierungen, 1);
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.sztab[1], 0);
    EXPECT_EQ(n.sztab[3], 45);
    EXPECT_EQ(n.sztab[4], -1);
    EXPECT_EQ(n.sztab[5], 7) << "the count after the gap is kept";

    const QStringList neu = rammszene();
    const std::vector<Flaeche> f = flaechenaus(neu);
    int balken = 0, tabellen = 0;
    for (const Flaeche& x : f) {
        if (x.farbe() == n.tabcol)
            ++tabellen;
        else
            ++balken;
    }
    EXPECT_EQ(balken, 3) << "bars for 0, 12 and 45; none after the empty field";
    EXPECT_EQ(tabellen, 1) << "three counts in rows of three: one pair";
    const QStringList t = texteder(neu);
    for (const char* z : {"  0", " 12", " 45", "0.10", "0.30"})
        EXPECT_TRUE(t.contains(QString::fromLatin1(z))) << z << ": " << s(t.join(QLatin1Char('/')));
    for (const char* z : {"  7", "0.40", "0.50"})
        EXPECT_FALSE(t.contains(QString::fromLatin1(z))) << z << ": " << s(t.join(QLatin1Char('/')));

    // Other counts typed, then "Abbruch" in the menu: the drawing stays.
    waehlen(1);
    block(QStringLiteral("Schlagzahlen  0 - &10 m"), {QStringLiteral("30"), QStringLiteral("31")});
    menue(QStringLiteral("&Abbruch "));
    ausfuehren();
    EXPECT_EQ(rammszene(), neu);

    // "Abbruch" in the block itself: nothing typed there is taken.
    waehlen(1);
    block(QStringLiteral("Schlagzahlen  0 - &10 m"), {QStringLiteral("30")}, QStringLiteral("&Abbruch"));
    menue(QStringLiteral("&fertig  "));
    zurmenueleiste();
    ausfuehren();
    EXPECT_EQ(rammszene(), neu);

    // Undo gives back the drawing before the editing; the two later
    // sessions changed nothing, so they may take an undo step of their own
    // that shows the same drawing, but nothing else.
    int schritte = 0;
    for (; schritte < 3; ++schritte) {
        befehlausfuehren(201);
        const QStringList z = rammszene();
        if (z == leer)
            break;
        EXPECT_EQ(z, neu) << "undo step " << schritte + 1;
    }
    EXPECT_LT(schritte, 3) << "undo never gave back the drawing before the editing";
    EXPECT_EQ(rammszene(), leer);
}

// A probing with everything that steers its drawing set is drawn exactly
// the same after the document is saved and read again: counts with zeros
// and a gap (and the counts after it), band sets, texts at whole depths, a
// text below with "#", a name with leading blanks, umlauts, the table.
TEST_F(RammDiagrammPruefDialog, DrawnTheSameAfterTheDocumentRoundTrip)
{
    lrs& q = sondierung(1, QStringLiteral("  RS 12 Süd"));
    const qint32 zahlen[] = {0, 4, 17, 41, 0, 3, 60, 12};
    for (int i = 0; i < 8; ++i)
        q.sztab[i + 1] = zahlen[i];
    q.sztab[12] = 33; // after the gap at step 9
    q.sztab[501] = 8;
    q.hoehetext = QStringLiteral("10.35 m ü. NN");
    q.myhoehe = 10.35f;
    q.hoeheversatz = -0.25f;
    q.xpos = 7.5f;
    q.szb = 3.0f;
    q.szt = 1.7f;
    q.szmax = 30;
    q.schlagdelta = 5;
    q.tiefedelta = 0.5f;
    q.gwfuerlegende = 0.45f;
    q.lrsnachlinks = JA;
    q.schraflrs = JA;
    q.artabshoehe = 2;
    q.tiefelireoh = 1;
    q.lrsbez_zereli = 3;
    q.txtschlagzahlen = QStringLiteral("Schläge je 10 cm");
    q.textunter = QStringLiteral("Endtiefe#Hindernis # Stein");
    q.lrstxte[1] = QStringLiteral("Gerät: DPH");
    q.lrstxte[20] = QStringLiteral("Ende");
    q.mittabelle = JA;
    q.anzzeilentabelle = 4;
    q.rmagtab = 15.0f;
    q.tababstand = 0.5f;
    q.tabuebe1 = QStringLiteral("Tiefe ü. GOK");
    q.tabuebe21 = QStringLiteral("N");
    q.tabuebe22 = QStringLiteral("10");
    q.tabcol = {12, 200, 90};
    q.grenz[2].darstellen = JA;
    q.grenz[2].nichteinfaerben = JA;
    q.grenz[2].anzahll = 1;
    q.grenz[2].von[1] = 0.2f;
    q.grenz[2].bis[1] = 0.4f;
    q.grenz[2].polystift = {0, 0, 255};
    schlagzahluebermaxbeschriften = JA;
    grundwasserbeirammsondierungen = JA;

    const QStringList vorher = rammszene();
    const QStringList t = texteder(vorher);
    ASSERT_TRUE(t.contains(QStringLiteral("Gerät: DPH"))) << s(t.join(QLatin1Char('/')));
    ASSERT_TRUE(t.contains(QStringLiteral("Hindernis # Stein"))) << s(t.join(QLatin1Char('/')));

    const QByteArray bytes = dokumentbytes();
    setzelrsgrundwerte(*rammsondierungen[1]);
    anzrammsondierungen = 0;
    ASSERT_EQ(dokumentauslesen(bytes, QStringLiteral("ramm.kzq"), false).ausgang, Leseausgang::Gelesen);
    ASSERT_EQ(anzrammsondierungen, 1);
    const lrs& n = *rammsondierungen[1];
    EXPECT_EQ(n.bezz, QStringLiteral("  RS 12 Süd"));
    EXPECT_EQ(n.sztab[12], 33) << "a count after the gap survives";
    EXPECT_EQ(n.sztab[501], 8);
    const QStringList nachher = rammszene();
    EXPECT_EQ(nachher.size(), vorher.size());
    for (int i = 0; i < std::min(vorher.size(), nachher.size()); ++i)
        if (vorher[i] != nachher[i]) {
            ADD_FAILURE() << "trace line " << i << " before: " << s(vorher[i]) << "\nafter: " << s(nachher[i]);
            break;
        }
}

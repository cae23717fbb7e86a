// The dynamic-probing diagram and its value table measured on the drawing:
// bars, staircase, grids and labels of a small probing worked out by hand
// and compared with the positions on the trace; the value table's column
// pairs and their backgrounds; the soil and consistency legend's dialog at
// its limits; the general legend's lines and columns.
#include "tests/legends/legendendialog.h"
#include "tests/profiles/logtest.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/globale.h"
#include "legends/allgemeinlegende.h"
#include "legends/bodkonlegende.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "profiles/profildaten.h"
#include "profiles/profildarstellung.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QString>
#include <QStringList>

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace
{

using legendendialog::ctl;
using legendendialog::dialog;

using platform::DialogControlType;
using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

// The trace window of logtest::LogTest: world x 0 .. 41.58 over 1.4 plot
// units, world y 75 .. 104.7 over one plot unit, 12768 device units each.
double px(double x) { return x * 1.4 * 12768.0 / 41.58; }
double py(double y) { return (y - 75.0) * 12768.0 / 29.7; }

struct Strecke {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

bool nahe(double a, double b, double tol = 1.6) { return std::abs(a - b) <= tol; }

/// The segment runs from (ax, ay) to (bx, by) in world units, either way round.
bool ist(const Strecke& l, double ax, double ay, double bx, double by)
{
    const bool vor = nahe(l.x1, px(ax)) && nahe(l.y1, py(ay)) && nahe(l.x2, px(bx)) && nahe(l.y2, py(by));
    const bool rueck = nahe(l.x1, px(bx)) && nahe(l.y1, py(by)) && nahe(l.x2, px(ax)) && nahe(l.y2, py(ay));
    return vor || rueck;
}

QString zeigen(const std::vector<Strecke>& l)
{
    QStringList r;
    for (const Strecke& x : l)
        r << QStringLiteral("(%1 %2 %3 %4)").arg(x.x1).arg(x.y1).arg(x.x2).arg(x.y2);
    return r.join(QLatin1Char(' '));
}

struct Flaeche {
    int r = 0, g = 0, b = 0;
    double xmin = 1e9, xmax = -1e9, ymin = 1e9, ymax = -1e9;
};

struct Text {
    int x = 0, y = 0;
    double groesse = 0;
    QString text;
};

class RammLegendenPruefungZeichnung : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        legende = std::make_unique<tlrslegende>();
    }

    /// A probing at x 4, 4 wide, its top at level 100, with these counts.
    static lrs sondierung(std::initializer_list<qint32> zahlen)
    {
        lrs q;
        setzelrsgrundwerte(q);
        q.bezz = QStringLiteral("DPL 7");
        q.hoehetext = QStringLiteral("100.00");
        q.myhoehe = 100;
        q.xpos = 4;
        q.szb = 4;
        q.szmax = 40;
        q.schlagdelta = 10;
        q.txtschlagzahlen = QStringLiteral("Schlagzahlen je 10 cm");
        int i = 0;
        for (qint32 z : zahlen)
            q.sztab[++i] = z;
        return q;
    }

    std::vector<Strecke> linien(int von = 0, int bis = -1) const
    {
        std::vector<Strecke> r;
        const QStringList z = trace.lines();
        if (bis < 0)
            bis = int(z.size());
        for (int i = von; i < bis; ++i) {
            if (!z[i].startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z[i].split(u' ');
            r.push_back({f[1].toInt(), f[2].toInt(), f[3].toInt(), f[4].toInt()});
        }
        return r;
    }

    std::vector<Flaeche> flaechen() const
    {
        std::vector<Flaeche> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("fill ")))
                continue;
            const QStringList f = z.split(u' ');
            Flaeche a;
            a.r = f[1].toInt();
            a.g = f[2].toInt();
            a.b = f[3].toInt();
            const int n = f[4].toInt();
            for (int k = 0; k < n; ++k) {
                const double x = f[5 + 2 * k].toDouble(), y = f[6 + 2 * k].toDouble();
                a.xmin = std::min(a.xmin, x);
                a.xmax = std::max(a.xmax, x);
                a.ymin = std::min(a.ymin, y);
                a.ymax = std::max(a.ymax, y);
            }
            r.push_back(a);
        }
        return r;
    }

    std::vector<Text> texte() const
    {
        std::vector<Text> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            r.push_back({f[1].toInt(), f[2].toInt(), f[5].toDouble(), z.mid(a + 1, z.size() - a - 2)});
        }
        return r;
    }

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

    /// The trace lines (indices) of the pen changes.
    std::vector<int> stiftwechsel() const
    {
        std::vector<int> r;
        const QStringList z = trace.lines();
        for (int i = 0; i < z.size(); ++i)
            if (z[i].startsWith(QStringLiteral("pen ")))
                r.push_back(i);
        return r;
    }

    std::unique_ptr<tlrslegende> legende;
};

} // namespace

// ---------------------------------------------------------------------------
// Bars and staircase

// Counts 5, 50, 60, 10 with 40 at the far edge, 4 units wide from x 4, top
// at 100, one metre deep: 0.1 units a blow. Bars from x 4 to 4.5, 8, 8, 5;
// the staircase down at 4.5, over to the far edge at 99.9, back from the far
// edge at 99.7 to 5, down to 99.6 and closed to the zero-count edge there;
// no piece of it runs along the far edge.
TEST_F(RammLegendenPruefungZeichnung, BarsAndStaircaseStandWhereTheCountsPutThem)
{
    lrs q = sondierung({5, 50, 60, 10});
    q.szt = 1.0f;
    q.schraflrs = 6;
    logtest::Textprotokoll t(trace);
    zeichnerammsondierung(q, {5, 6, 6, legende.get()});

    const std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 4u) << "one bar per step";
    const double enden[] = {4.5, 8.0, 8.0, 5.0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(nahe(f[i].xmin, px(4.0))) << f[i].xmin << " vs " << px(4.0);
        EXPECT_TRUE(nahe(f[i].xmax, px(enden[i]))) << f[i].xmax << " vs " << px(enden[i]);
        EXPECT_TRUE(nahe(f[i].ymax, py(100.0 - 0.1 * i))) << f[i].ymax << " vs " << py(100.0 - 0.1 * i);
        EXPECT_TRUE(nahe(f[i].ymin, py(100.0 - 0.1 * (i + 1)))) << f[i].ymin;
    }
    // Class colours: 5 "locker", 50 and 60 beyond every class, 10 "mitteldicht".
    EXPECT_EQ(legende->lrsfarbefuer(5, true), (rcolor_ext{quint8(f[0].r), quint8(f[0].g), quint8(f[0].b)}));
    EXPECT_EQ(legende->lrsfarbefuer(50, true), (rcolor_ext{quint8(f[1].r), quint8(f[1].g), quint8(f[1].b)}));
    EXPECT_EQ(legende->lrsfarbefuer(10, true), (rcolor_ext{quint8(f[3].r), quint8(f[3].g), quint8(f[3].b)}));

    // The staircase is drawn in the probing pen, the one the frame took.
    const std::vector<int> w = stiftwechsel();
    const QStringList z = trace.lines();
    ASSERT_GE(w.size(), 3u) << s(trace.text().left(2000));
    const QString rahmenstift = z[w[0]];
    int beginn = -1;
    for (size_t k = 1; k < w.size(); ++k)
        if (z[w[k]] == rahmenstift) {
            beginn = w[k];
            break;
        }
    ASSERT_GE(beginn, 0) << "the probing pen is not taken again for the staircase";
    int ende = int(z.size());
    for (int k : w)
        if (k > beginn) {
            ende = k;
            break;
        }
    const std::vector<Strecke> treppe = linien(beginn, ende);
    auto hat = [&treppe](double ax, double ay, double bx, double by) {
        for (const Strecke& l : treppe)
            if (ist(l, ax, ay, bx, by))
                return true;
        return false;
    };
    EXPECT_TRUE(hat(4.5, 100.0, 4.5, 99.9)) << s(zeigen(treppe));
    EXPECT_TRUE(hat(4.5, 99.9, 8.0, 99.9)) << "out to the far edge at the top of step 2 " << s(zeigen(treppe));
    EXPECT_TRUE(hat(8.0, 99.7, 5.0, 99.7)) << "back from the far edge at the top of step 4 " << s(zeigen(treppe));
    EXPECT_TRUE(hat(5.0, 99.7, 5.0, 99.6)) << s(zeigen(treppe));
    EXPECT_TRUE(hat(5.0, 99.6, 4.0, 99.6)) << "closing line at the zero-count edge " << s(zeigen(treppe));
    EXPECT_EQ(treppe.size(), 5u) << s(zeigen(treppe));
    for (const Strecke& l : treppe)
        EXPECT_FALSE(nahe(l.x1, px(8.0)) && nahe(l.x2, px(8.0)))
            << "a line along the far edge: " << s(zeigen({l}));

    // With the step strokes: one horizontal line at every lower edge, from
    // the zero-count edge to the bar's end.
    trace.clear();
    q.schraflrs = 5;
    zeichnerammsondierung(q, {6, 6, 6, legende.get()});
    const std::vector<Strecke> alle = linien();
    for (int i = 0; i < 4; ++i) {
        bool da = false;
        for (const Strecke& l : alle)
            da = da || ist(l, 4.0, 99.9 - 0.1 * i, enden[i], 99.9 - 0.1 * i);
        EXPECT_TRUE(da) << "no stroke under step " << i + 1;
    }
}

// 50 counts in a 5 m sounding fill it: no closing line; 30 counts close the
// staircase at 3.0 m.
TEST_F(RammLegendenPruefungZeichnung, ClosingLineOnlyWhenTheCountsEndAboveTheDepth)
{
    for (const int n : {50, 30, 60}) {
        SCOPED_TRACE(n);
        lrs q = sondierung({});
        for (int i = 1; i <= n; ++i)
            q.sztab[i] = 20;
        q.szt = 5.0f;
        q.schraflrs = 6;
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {5, 6, 6, legende.get()});
        EXPECT_EQ(flaechen().size(), size_t(std::min(n, 50))) << "one bar per step within the depth";
        // The lines without the bars' outlines.
        trace.clear();
        zeichnerammsondierung(q, {6, 6, 6, legende.get()});
        const double unten = 100.0 - 0.1 * std::min(n, 50);
        int schliessend = 0;
        for (const Strecke& l : linien())
            schliessend += ist(l, 6.0, unten, 4.0, unten);
        if (n == 30)
            EXPECT_EQ(schliessend, 1) << "closing line from the bar end to the zero-count edge at 3.0";
        else
            EXPECT_EQ(schliessend, 0) << "the steps reach the frame's lower edge: no closing line";
        for (const Strecke& l : linien())
            EXPECT_FALSE(l.y1 < py(95.0) - 2 || l.y2 < py(95.0) - 2) << "a line below the sounding depth";
    }
}

// A probing without counts: frame, axis, depth grid and caption; no bar,
// every line either part of the frame or of a grid.
TEST_F(RammLegendenPruefungZeichnung, ProbingWithoutCountsDrawsOnlyFrameAndGrids)
{
    lrs q = sondierung({});
    q.szt = 2.0f;
    logtest::Textprotokoll t(trace);
    zeichnerammsondierung(q, {5, 5, 6, legende.get()});
    EXPECT_TRUE(flaechen().empty());
    EXPECT_EQ(texte(QStringLiteral("Schlagzahlen je 10 cm")).size(), 1u) << s(allestexte());
    EXPECT_EQ(texte(QStringLiteral("DPL 7")).size(), 1u) << s(allestexte());
    const std::vector<Text> titel = texte(QStringLiteral("Schlagzahlen je 10 cm"));
    ASSERT_EQ(titel.size(), 1u);
    EXPECT_GT(titel[0].y, py(100.0)) << "the caption stands above the diagram";
    EXPECT_LT(titel[0].x, px(6.0)) << "centred over the middle";
    for (const Strecke& l : linien()) {
        const bool senkrecht = l.x1 == l.x2 && nahe(std::min(l.y1, l.y2), py(98.0)) &&
                               nahe(std::max(l.y1, l.y2), py(100.0));
        const bool waagrecht = l.y1 == l.y2 && nahe(std::min(l.x1, l.x2), px(4.0)) &&
                               nahe(std::max(l.x1, l.x2), px(8.0));
        EXPECT_TRUE(senkrecht || waagrecht) << "a line that belongs to no frame or grid: " << s(zeigen({l}));
    }
}

// ---------------------------------------------------------------------------
// Grids and labels

// A depth step of 0.3 in a 1.0 deep sounding: lines and labels at 0, 0.3,
// 0.6, 0.9, none at 1.2; heights in place of depths; no labels at all with
// the third placement.
TEST_F(RammLegendenPruefungZeichnung, DepthGridFollowsItsStep)
{
    lrs q = sondierung({4, 4});
    q.szt = 1.0f;
    q.tiefedelta = 0.3f;
    q.lrsmithoe = 6; // no height label over the diagram
    logtest::Textprotokoll t(trace);
    zeichnerammsondierung(q, {6, 6, 6, legende.get()});
    for (const char* l : {" 0.0", " 0.3", " 0.6", " 0.9"})
        EXPECT_EQ(texte(QString::fromLatin1(l)).size(), 1u) << l << ": " << s(allestexte());
    EXPECT_TRUE(texte(QStringLiteral(" 1.2")).empty()) << s(allestexte());
    EXPECT_TRUE(texte(QStringLiteral(" 1.0")).empty()) << "1.0 is no multiple of the step: " << s(allestexte());
    const std::vector<Strecke> l = linien();
    for (const double d : {0.3, 0.6, 0.9}) {
        int n = 0;
        for (const Strecke& x : l)
            n += ist(x, 8.0, 100.0 - d, 4.0, 100.0 - d);
        EXPECT_EQ(n, 1) << "depth line at " << d;
    }
    for (const Strecke& x : l)
        EXPECT_FALSE(nahe(x.y1, py(98.8)) && nahe(x.y2, py(98.8))) << "a line at 1.2";
    // The label stands level with its line: a label lower down stands lower.
    const std::vector<Text> a = texte(QStringLiteral(" 0.3")), b = texte(QStringLiteral(" 0.6"));
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    EXPECT_TRUE(nahe(a[0].y - b[0].y, py(100.0) - py(99.7), 2.0)) << a[0].y << " " << b[0].y;
    EXPECT_LT(a[0].x, px(4.0)) << "labels outside the zero-count edge";

    // Heights in place of depths.
    trace.clear();
    q.artabshoehe = 1;
    zeichnerammsondierung(q, {6, 6, 6, legende.get()});
    int hoehen = 0;
    for (const Text& x : texte())
        hoehen += x.text.startsWith(QStringLiteral("99.7")) || x.text.startsWith(QStringLiteral("99.4")) ||
                  x.text.startsWith(QStringLiteral("99.1")) || x.text.startsWith(QStringLiteral("100.0"));
    EXPECT_EQ(hoehen, 4) << s(allestexte());

    // At the far edge: right of it.
    trace.clear();
    q.artabshoehe = 0;
    q.tiefelireoh = 1;
    zeichnerammsondierung(q, {6, 6, 6, legende.get()});
    const std::vector<Text> c = texte(QStringLiteral(" 0.3"));
    ASSERT_EQ(c.size(), 1u) << s(allestexte());
    EXPECT_GT(c[0].x, px(8.0)) << "labels outside the far edge";

    // No labels.
    trace.clear();
    q.tiefelireoh = 2;
    zeichnerammsondierung(q, {6, 6, 6, legende.get()});
    for (const Text& x : texte())
        EXPECT_FALSE(x.text.contains(u'.')) << "a depth label with no placement: " << s(x.text);
}

// Blow-count labels wider than one grid interval shrink together to fit it;
// narrower ones keep the size of the depth labels.
TEST_F(RammLegendenPruefungZeichnung, BlowCountLabelsShrinkToFitOneInterval)
{
    auto achse = [this](int szmax, int delta) {
        lrs q = sondierung({4});
        q.szt = 1.0f;
        q.szmax = szmax;
        q.schlagdelta = delta;
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {6, 6, 6, legende.get()});
        std::vector<Text> r;
        for (int n = 0; n <= szmax; n += delta) {
            const std::vector<Text> x = texte(QString::number(n));
            EXPECT_FALSE(x.empty()) << "no label " << n << ": " << s(allestexte());
            if (!x.empty())
                r.push_back(x.front());
        }
        const std::vector<Text> tiefe = texte(QStringLiteral(" 0.0"));
        EXPECT_EQ(tiefe.size(), 1u);
        return std::make_pair(r, tiefe.empty() ? 0.0 : tiefe.front().groesse);
    };
    {
        const auto [r, tiefe] = achse(40, 10);
        ASSERT_EQ(r.size(), 5u);
        for (const Text& x : r)
            EXPECT_DOUBLE_EQ(x.groesse, tiefe) << "label " << s(x.text) << " fits and keeps its size";
    }
    {
        // 200 blows over 4 units: one interval of 10 blows is 0.2 units.
        const auto [r, tiefe] = achse(200, 10);
        ASSERT_EQ(r.size(), 21u);
        for (const Text& x : r) {
            EXPECT_LT(x.groesse, tiefe) << "label " << s(x.text) << " keeps a size too large for 0.2 units";
            EXPECT_DOUBLE_EQ(x.groesse, r.front().groesse) << "the labels shrink together";
        }
        // Centred at its grid line, each label ends before the next begins.
        for (size_t k = 0; k + 1 < r.size(); ++k) {
            const double mitte = px(4.0 + 0.2 * double(k));
            const double ende = r[k].x + 2.0 * (mitte - r[k].x);
            EXPECT_LE(ende, r[k + 1].x + 1.0) << s(r[k].text) << " runs into " << s(r[k + 1].text);
        }
    }
}

// Counts beyond the far edge stand one step apart, at the middle heights of
// their steps; a text at a whole depth is then written in their size.
TEST_F(RammLegendenPruefungZeichnung, OverflowCountsStandAtTheirStepsAndSetTheTextSize)
{
    lrs q = sondierung({5, 50, 60, 10});
    for (int i = 5; i <= 15; ++i)
        q.sztab[i] = 7;
    q.szt = 2.0f;
    q.lrstxte[1] = QStringLiteral("Kies");
    logtest::Textprotokoll t(trace);
    zeichnerammsondierung(q, {6, 5, 6, legende.get()});
    const std::vector<Text> a = texte(QStringLiteral("50")), b = texte(QStringLiteral("60"));
    ASSERT_EQ(a.size(), 1u) << s(allestexte());
    ASSERT_EQ(b.size(), 1u) << s(allestexte());
    EXPECT_TRUE(nahe(a[0].y - b[0].y, py(100.0) - py(99.9), 2.0)) << a[0].y << " " << b[0].y;
    EXPECT_TRUE(nahe(a[0].x, b[0].x, 2.0)) << "both start beside the far edge";
    EXPECT_GT(a[0].x, px(8.0));
    // The text of step 2 lies between the middle of the step and its lower
    // edge (the label is fed half a line down from the middle).
    EXPECT_LE(a[0].y, py(99.85) + 1) << "50 stands above the middle of step 2";
    EXPECT_GE(a[0].y, py(99.8) - 1) << "50 stands below step 2";

    const std::vector<Text> kies = texte(QStringLiteral("Kies"));
    ASSERT_EQ(kies.size(), 1u) << s(allestexte());
    EXPECT_DOUBLE_EQ(kies[0].groesse, a[0].groesse) << "the metre text takes the size of the overflow counts";
    const std::vector<Text> tiefe = texte(QStringLiteral(" 0.0"));
    ASSERT_EQ(tiefe.size(), 1u);
    EXPECT_LE(a[0].groesse, tiefe[0].groesse);
}

// ---------------------------------------------------------------------------
// Value table

// 51 counts in rows of 50: two pairs, the second with one row; right of
// the diagram one tababstand after its right edge, to the left ending one
// tababstand before xpos with the first pair leftmost.
TEST_F(RammLegendenPruefungZeichnung, ValueTablePairsAndTheirBackgrounds)
{
    for (const int links : {6, 5}) {
        SCOPED_TRACE(links);
        lrs q = sondierung({});
        for (int i = 1; i <= 51; ++i)
            q.sztab[i] = i;
        q.szt = 5.0f;
        q.mittabelle = 5;
        q.anzzeilentabelle = 50;
        q.tababstand = 1.0f;
        q.lrsnachlinks = links;
        q.xpos = 20;
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnelrstabelle(q);
        std::vector<Flaeche> f;
        for (const Flaeche& x : flaechen())
            if (x.r == 222 && x.g == 222 && x.b == 222)
                f.push_back(x);
        ASSERT_EQ(f.size(), 2u) << "one background per pair";
        EXPECT_TRUE(nahe(f[0].ymax, f[1].ymax)) << "both backgrounds start at the heading row";
        EXPECT_GT(f[0].ymax, py(100.0)) << "the heading row stands above the top";
        // The row height from rows 1 and 50 of the first pair.
        const std::vector<Text> r1 = texte(QStringLiteral("0.10")), r50 = texte(QStringLiteral("5.00"));
        ASSERT_EQ(r1.size(), 1u) << s(allestexte());
        ASSERT_EQ(r50.size(), 1u) << s(allestexte());
        const double h = double(r1[0].y - r50[0].y) / 49.0;
        ASSERT_GT(h, 0.0);
        EXPECT_TRUE(nahe(f[0].ymax, py(100.0) + h, 2.0)) << "the heading row, one row above the top";
        EXPECT_TRUE(nahe(f[0].ymax - f[0].ymin, 51 * h, 3.0))
            << "heading and 50 rows in the first pair: " << f[0].ymax - f[0].ymin << " vs " << 51 * h;
        EXPECT_TRUE(nahe(f[1].ymax - f[1].ymin, 2 * h, 2.0))
            << "heading and one row in the second pair: " << f[1].ymax - f[1].ymin << " vs " << 2 * h;
        EXPECT_TRUE(nahe(f[0].xmax, f[1].xmin)) << "the pairs side by side";
        EXPECT_TRUE(nahe(f[0].xmax - f[0].xmin, f[1].xmax - f[1].xmin)) << "pairs of one width";
        if (links == 6)
            EXPECT_TRUE(nahe(f[0].xmin, px(20 + 4 + 1))) << f[0].xmin << " vs " << px(25);
        else
            EXPECT_TRUE(nahe(f[1].xmax, px(20 - 1))) << f[1].xmax << " vs " << px(19);

        const std::vector<Text> erste = texte(QStringLiteral("0.10")), letzte = texte(QStringLiteral("5.10"));
        ASSERT_EQ(erste.size(), 1u) << s(allestexte());
        ASSERT_EQ(letzte.size(), 1u) << s(allestexte());
        EXPECT_LT(erste[0].x, letzte[0].x) << "step 51 in the second pair, right of the first";
        EXPECT_TRUE(nahe(erste[0].y, letzte[0].y)) << "row 1 of both pairs on one line";
        EXPECT_GT(letzte[0].x, f[1].xmin);
        EXPECT_LT(letzte[0].x, f[1].xmax);
        EXPECT_EQ(texte(QStringLiteral(" 51")).size(), 1u) << s(allestexte());
        EXPECT_EQ(texte(q.tabuebe1).size(), 2u) << "a heading over each pair";
    }

    // Exactly 50 counts: one pair.
    lrs q = sondierung({});
    for (int i = 1; i <= 50; ++i)
        q.sztab[i] = 3;
    q.mittabelle = 5;
    q.anzzeilentabelle = 50;
    trace.clear();
    zeichnelrstabelle(q);
    int hintergruende = 0;
    for (const Flaeche& x : flaechen())
        hintergruende += x.r == 222 && x.g == 222 && x.b == 222;
    EXPECT_EQ(hintergruende, 1);
}

// ---------------------------------------------------------------------------
// General legend

namespace
{

class RammLegendenPruefungAllgemein : public RammLegendenPruefungZeichnung
{
  protected:
    void SetUp() override
    {
        RammLegendenPruefungZeichnung::SetUp();
        alt = legendendienste.dokumentname;
        legendendienste.dokumentname = [] { return QStringLiteral("/nirgends/projekt.kzq"); };
        a.initgrundwerte(0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        a.boollegende = 5;
        a.xleg = 100;
        a.yleg = 150;
    }
    void TearDown() override
    {
        legendendienste.dokumentname = alt;
        RammLegendenPruefungZeichnung::TearDown();
    }
    std::function<QString()> alt;
    tallgemeinlegende a;
};

} // namespace

// With two lines to a column the heading and the file name form the first
// column; date and time a second one right of the first column's widest
// line, level with the heading. A heading of blanks writes no line and the
// file name moves up.
TEST_F(RammLegendenPruefungAllgemein, LinesFormColumnsAndABlankHeadingIsNoLine)
{
    a.ueberschrift = QStringLiteral("Baugrund Nord");
    a.mitdatumuhrzeit = 3;
    a.anzzeilen = 2;
    Text kopf, datei, datum, zeit;
    {
        logtest::Textprotokoll t(trace);
        a.paint();
        for (const Text& x : texte()) {
            if (x.text == QStringLiteral("Baugrund Nord"))
                kopf = x;
            if (x.text == QStringLiteral("Datei: projekt.kzq"))
                datei = x;
            if (x.text.startsWith(QStringLiteral("Datum: ")))
                datum = x;
            if (x.text.startsWith(QStringLiteral("Uhrzeit: ")))
                zeit = x;
        }
    }
    ASSERT_FALSE(kopf.text.isEmpty()) << s(allestexte());
    ASSERT_FALSE(datei.text.isEmpty()) << s(allestexte());
    ASSERT_FALSE(datum.text.isEmpty()) << s(allestexte());
    ASSERT_FALSE(zeit.text.isEmpty()) << s(allestexte());
    EXPECT_EQ(kopf.x, datei.x);
    EXPECT_LT(datei.y, kopf.y) << "the file name below the heading";
    EXPECT_EQ(datum.y, kopf.y) << "the second column starts level with the heading";
    EXPECT_EQ(zeit.y, datei.y);
    EXPECT_GT(datum.x, datei.x) << "the second column right of the first";
    EXPECT_EQ(datum.x, zeit.x);
    double x1 = 0, y1 = 0;
    a.getxy(x1, y1);
    EXPECT_LT(x1, 100.0) << "the frame begins left of the anchor";
    EXPECT_GT(a.xrlegende, a.xllegende);
    const double erstezeile = kopf.y;

    // A heading of blanks: no line, the file name on the first line.
    a.ueberschrift = QStringLiteral("     ");
    a.mitdatumuhrzeit = 0;
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        a.paint();
        const std::vector<Text> r = texte();
        int nichtleer = 0;
        for (const Text& x : r)
            nichtleer += !x.text.trimmed().isEmpty();
        EXPECT_EQ(nichtleer, 1) << s(allestexte());
        const std::vector<Text> d = texte(QStringLiteral("Datei: projekt.kzq"));
        ASSERT_EQ(d.size(), 1u) << s(allestexte());
        EXPECT_EQ(d[0].y, erstezeile) << "the file name moves up to the first line";
    }
}

// ---------------------------------------------------------------------------
// Soil and consistency legend: the dialog a user reaches through the chooser

namespace
{

/// The first edit after the control reading `text`.
int feld(TemplateDialog& d, const QString& text, int n = 1)
{
    const int label = ctl(d, text, n);
    if (label == 0) {
        ADD_FAILURE() << "no control " << s(text) << " in " << s(d.title());
        return 0;
    }
    for (int id : d.ids())
        if (id > label && d.type(id) == DialogControlType::Edit)
            return id;
    ADD_FAILURE() << "no edit after " << s(text);
    return 0;
}

void farbe(quint32 rgb, QString* titel = nullptr)
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        if (titel)
            *titel = f->caption.isEmpty() ? r.title : f->caption;
        f->rgb = rgb;
        return 1;
    });
}

class RammLegendenPruefungBoden : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not asked for";
        platform::clearResponders();
        programmabbauen();
    }
    void oeffnen() { dialog(QStringLiteral("Legenden"), QStringLiteral("&Bodenarten und Konsistenzen")); }
    static QString titel() { return QStringLiteral("Legende Bodenarten und Konsistenzen"); }
};

} // namespace

// A new legend stands where its defaults put it.
TEST(RammLegendenPruefungBodenNeu, NewLegendHasItsDefaultBox)
{
    tbodkonlegende b;
    EXPECT_DOUBLE_EQ(b.links, 30.0);
    EXPECT_DOUBLE_EQ(b.oben, 284.0);
    EXPECT_DOUBLE_EQ(b.lbreite, 45.0);
    EXPECT_DOUBLE_EQ(b.lhoehe, 80.0);
    EXPECT_DOUBLE_EQ(b.maghoeheueber, 35.0);
    EXPECT_EQ(b.anzsaeulen, 7);
    EXPECT_EQ(b.mitlegende, 5) << "the soil legend is shown from the start";
}

// The controls follow their switches: all but the switch off while the
// legend is off; width and height only without "automatisch".
TEST_F(RammLegendenPruefungBoden, DialogControlsFollowTheirSwitches)
{
    oeffnen();
    dialog(titel(), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const int schalter = ctl(d, QStringLiteral("Legende &darstellen"));
        ASSERT_NE(schalter, 0);
        if (!d.isChecked(schalter))
            d.click(schalter);
        const int breite = feld(d, QStringLiteral("Breite:")), hoehe = feld(d, QStringLiteral("Höhe:"));
        const int autob = ctl(d, QStringLiteral("automatisch"), 1), autoh = ctl(d, QStringLiteral("automatisch"), 2);
        ASSERT_TRUE(breite && hoehe && autob && autoh);
        EXPECT_TRUE(d.isChecked(autob));
        EXPECT_FALSE(d.isEnabled(breite)) << "width computed: its edit is off";
        EXPECT_FALSE(d.isEnabled(hoehe));
        d.click(autob);
        EXPECT_TRUE(d.isEnabled(breite));
        EXPECT_FALSE(d.isEnabled(hoehe)) << "the height follows its own box";
        d.click(schalter);
        for (const char* c : {"&Konsistenzen", "&Bodenarten", "&Hintergrundfarbe"})
            EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QString::fromUtf8(c)))) << c;
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("links: "))));
        EXPECT_FALSE(d.isEnabled(breite));
        EXPECT_FALSE(d.isEnabled(autoh));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&OK"))));
    });
    const QByteArray vorher = dokumentbytes();
    befehlausfuehren(2002);
    EXPECT_TRUE(dokumentbytes() == vorher) << "Abbruch takes nothing";
    EXPECT_TRUE(bodkonlegende->issave());

    // Opened with the legend hidden and the width set by hand: the width
    // edit is off all the same.
    bodkonlegende->mitlegende = 6;
    bodkonlegende->breiteauto = 6;
    bodkonlegende->hoeheauto = 6;
    oeffnen();
    dialog(titel(), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(ctl(d, QStringLiteral("Legende &darstellen"))));
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("Breite:")))) << "an edit of a hidden legend";
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("Höhe:"))));
    });
    befehlausfuehren(2002);
}

// Values typed beyond their limits are held: the heading size within
// 0..4 mm, width and height above 1 mm, the box on the sheet.
TEST_F(RammLegendenPruefungBoden, DialogHoldsItsValuesOnTheSheet)
{
    struct Fall {
        const char* groesse;
        const char* links;
        const char* oben;
        const char* breite;
        const char* hoehe;
        double wgroesse;
        double wlinks; // < 0: the sheet width
        double woben;  // < 0: the sheet height
        double wbreite, whoehe;
    };
    const Fall faelle[] = {
        {"7", "-5", "-1", "0.5", "0", 40.0, 0.0, 0.0, 1.0, 1.0},
        {"-2", "99999", "99999", "-3", "1", 0.0, -1.0, -1.0, 1.0, 1.0},
        {"2.5", "12.5", "150", "60", "70", 25.0, 12.5, 150.0, 60.0, 70.0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.groesse);
        oeffnen();
        dialog(titel(), QStringLiteral("&OK"), [&f](TemplateDialog& d) {
            const int schalter = ctl(d, QStringLiteral("Legende &darstellen"));
            if (!d.isChecked(schalter))
                d.click(schalter);
            const int autob = ctl(d, QStringLiteral("automatisch"), 1), autoh = ctl(d, QStringLiteral("automatisch"), 2);
            if (d.isChecked(autob))
                d.click(autob);
            if (d.isChecked(autoh))
                d.click(autoh);
            d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Bodenarten"));
            // The heading size edit is the second edit of its row, after the heading.
            int groesse = 0;
            for (int id : d.ids())
                if (id > feld(d, QStringLiteral("Überschrift:")) && d.type(id) == DialogControlType::Edit) {
                    groesse = id;
                    break;
                }
            ASSERT_NE(groesse, 0);
            d.typeText(groesse, QString::fromLatin1(f.groesse));
            d.typeText(feld(d, QStringLiteral("links: ")), QString::fromLatin1(f.links));
            d.typeText(feld(d, QStringLiteral("oben:")), QString::fromLatin1(f.oben));
            d.typeText(feld(d, QStringLiteral("Breite:")), QString::fromLatin1(f.breite));
            d.typeText(feld(d, QStringLiteral("Höhe:")), QString::fromLatin1(f.hoehe));
        });
        befehlausfuehren(2002);
        const tbodkonlegende& b = *bodkonlegende;
        EXPECT_EQ(b.mitlegende, 5);
        EXPECT_EQ(b.breiteauto, 6);
        EXPECT_EQ(b.hoeheauto, 6);
        EXPECT_EQ(b.ueberschrift.trimmed(), QStringLiteral("Bodenarten"));
        EXPECT_DOUBLE_EQ(b.maghoeheueber, f.wgroesse);
        EXPECT_DOUBLE_EQ(b.links, f.wlinks < 0 ? b.breiteinmm : f.wlinks);
        EXPECT_DOUBLE_EQ(b.oben, f.woben < 0 ? b.hoeheinmm : f.woben);
        EXPECT_DOUBLE_EQ(b.lbreite, f.wbreite);
        EXPECT_DOUBLE_EQ(b.lhoehe, f.whoehe);
        EXPECT_FALSE(b.issave());
        EXPECT_FALSE(datengesichert);
    }
}

// "&Hintergrundfarbe" takes what was typed, asks for the colour
// "Legenden-Hintergrund" and opens the dialog again; Abbruch in that second
// pass keeps the first pass's values, and the colour travels with the
// document.
TEST_F(RammLegendenPruefungBoden, BackgroundColourThenAbbruchKeepsTheFirstPass)
{
    QString name;
    oeffnen();
    dialog(titel(), QStringLiteral("&Hintergrundfarbe"), [](TemplateDialog& d) {
        const int schalter = ctl(d, QStringLiteral("Legende &darstellen"));
        if (!d.isChecked(schalter))
            d.click(schalter);
        d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Erster Gang"));
    });
    farbe(0x406080, &name);
    dialog(titel(), QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(feld(d, QStringLiteral("Überschrift:"))).trimmed(), QStringLiteral("Erster Gang"));
        d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Zweiter Gang"));
    });
    befehlausfuehren(2002);
    EXPECT_TRUE(name.contains(QStringLiteral("Legenden-Hintergrund"))) << s(name);
    const tbodkonlegende& b = *bodkonlegende;
    EXPECT_EQ(b.ueberschrift.trimmed(), QStringLiteral("Erster Gang"));
    EXPECT_EQ(int(b.ro), 0x40);
    EXPECT_EQ(int(b.gr), 0x60);
    EXPECT_EQ(int(b.bl), 0x80);
    EXPECT_FALSE(b.issave());
    EXPECT_FALSE(datengesichert);

    const QByteArray d = dokumentbytes();
    EXPECT_TRUE(d.contains("\r\n64  96  128\r\n")) << "the colour line of the legend's block";
}

// ---------------------------------------------------------------------------
// More of the drawing: a probing to the left, its groundwater line and a
// vertical offset

// Drawn to the left the bars grow from the right edge x 8; the groundwater
// line runs across at its depth; with a vertical offset the whole diagram
// moves down while the height labels keep the probing's own height.
TEST_F(RammLegendenPruefungZeichnung, ToTheLeftAndWithAnOffset)
{
    lrs q = sondierung({5, 50, 10});
    q.lrsnachlinks = 5;
    q.szt = 1.0f;
    q.gwfuerlegende = 0.15f;
    {
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {5, 6, 5, legende.get()});
    }
    // The bars come first; the groundwater label's white box after them.
    const std::vector<Flaeche> balken = flaechen();
    ASSERT_GE(balken.size(), 3u);
    const double enden[] = {7.5, 4.0, 7.0};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i + 1);
        EXPECT_TRUE(nahe(balken[i].xmax, px(8.0))) << balken[i].xmax << " vs " << px(8.0);
        EXPECT_TRUE(nahe(balken[i].xmin, px(enden[i]))) << balken[i].xmin << " vs " << px(enden[i]);
        EXPECT_TRUE(nahe(balken[i].ymax, py(100.0 - 0.1 * i)));
    }
    int gw = 0;
    for (const Strecke& l : linien())
        gw += ist(l, 8.0, 99.85, 4.0, 99.85);
    EXPECT_EQ(gw, 1) << "the groundwater line at 0.15 below the top";
    EXPECT_EQ(texte(QStringLiteral("GW = 0.15")).size(), 1u) << s(allestexte());

    // Offset 2 down: the bars start at 98; the label of the 0.5 line reads
    // the probing's height less 0.5 and stands at 97.5.
    trace.clear();
    q.hoeheversatz = -2.0f;
    q.tiefedelta = 0.5f;
    q.artabshoehe = 1;
    q.lrsmithoe = 6;
    {
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {5, 6, 5, legende.get()});
    }
    bool oben98 = false;
    for (const Flaeche& f : flaechen())
        oben98 = oben98 || (nahe(f.ymax, py(98.0)) && nahe(f.xmin, px(7.5)));
    EXPECT_TRUE(oben98) << "the first bar starts at the shifted top";
    std::vector<Text> marke;
    for (const Text& x : texte())
        if (x.text.startsWith(QStringLiteral("99.5")))
            marke.push_back(x);
    ASSERT_EQ(marke.size(), 1u) << s(allestexte());
    EXPECT_LT(marke[0].y, py(98.0)) << "the label moves with the diagram";
    EXPECT_GT(marke[0].y, py(97.0));
    int gwneu = 0;
    for (const Strecke& l : linien())
        gwneu += ist(l, 8.0, 97.85, 4.0, 97.85);
    EXPECT_EQ(gwneu, 1) << "the groundwater line moves with the diagram";
}

// Two band sets that both exempt a step: the higher-numbered one gives the
// colour; a step whose middle lies on a band's end is not in the band.
TEST_F(RammLegendenPruefungZeichnung, TheHigherBandSetColoursTheBar)
{
    lrs q = sondierung({6, 6, 6, 6});
    q.szt = 1.0f;
    auto band = [&q](int k, float von, float bis, rcolor_ext farbe) {
        rgrenz& g = q.grenz[k];
        g.darstellen = 5;
        g.nichteinfaerben = 5;
        g.anzahll = 1;
        g.von[1] = von;
        g.bis[1] = bis;
        g.polystift = farbe;
    };
    band(1, 0.0f, 0.4f, {200, 0, 0});
    band(3, 0.1f, 0.3f, {0, 0, 200});
    band(2, 0.0f, 0.4f, {0, 200, 0});
    zeichnerammsondierung(q, {5, 6, 6, legende.get()});
    const std::vector<Flaeche> f = flaechen();
    ASSERT_GE(f.size(), 4u);
    auto farbe = [](const Flaeche& x) { return QStringLiteral("%1 %2 %3").arg(x.r).arg(x.g).arg(x.b); };
    EXPECT_EQ(farbe(f[0]), QStringLiteral("0 200 0")) << "step 1 (middle 0.05): sets 1 and 2, set 2 wins";
    EXPECT_EQ(farbe(f[1]), QStringLiteral("0 0 200")) << "step 2 (middle 0.15): all three, set 3 wins";
    EXPECT_EQ(farbe(f[2]), QStringLiteral("0 0 200")) << "step 3 (middle 0.25)";
    EXPECT_EQ(farbe(f[3]), QStringLiteral("0 200 0")) << "step 4 (middle 0.35)";
    // A set that is drawn but does not exempt leaves the class colour.
    q.grenz[2].nichteinfaerben = 6;
    q.grenz[3].nichteinfaerben = 6;
    trace.clear();
    zeichnerammsondierung(q, {5, 6, 6, legende.get()});
    const std::vector<Flaeche> g = flaechen();
    ASSERT_GE(g.size(), 4u);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(farbe(g[size_t(i)]), QStringLiteral("200 0 0")) << i + 1;
}

// ---------------------------------------------------------------------------
// The soil legend's columns as drawn

namespace
{

class RammLegendenPruefungBodenbild : public RammLegendenPruefungZeichnung
{
  protected:
    void SetUp() override
    {
        RammLegendenPruefungZeichnung::SetUp();
        altkuerzel = anzkuerzel;
        boden = std::make_unique<tbodkonlegende>();
        boden->initgrundwerte(0, 75, 41.58, 104.7, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    }
    void TearDown() override
    {
        for (int i = 1; i <= kProfileMax; ++i)
            bohrprofile[i].reset();
        anzbohrprofile = 0;
        anzkuerzel = altkuerzel;
        RammLegendenPruefungZeichnung::TearDown();
    }
    std::unique_ptr<tbodkonlegende> boden;
    int altkuerzel = 0;
};

} // namespace

// Three rows to a legend column and eight soils: columns of 3, 3 and 2,
// each filled from the top down, the columns from the left, one row pitch
// apart; without consistency entries the automatic height is three rows:
// 3 × 7 × 1.3 + 15 mm.
TEST_F(RammLegendenPruefungBodenbild, SoilsFillColumnsFromTheTopAndTheHeightFollowsTheRows)
{
    const char* namen[] = {"Ton", "Schluff", "Sand", "Kies", "Steine", "Fels", "Mudde", "Torf"};
    int m = 0;
    for (const char* n : namen) {
        rkurz& k = kurztabelle[++m - kKuerzelMin];
        k = rkurz{};
        k.code = 10 * m;
        k.sl = QString::fromLatin1(n);
        k.sku = QStringLiteral("K%1").arg(10 * m);
        k.sk = k.sku;
    }
    anzkuerzel = m;
    bohrprofile[1] = profil(5.0, {{1.0f, {10, 20, 0, 0}}, {2.0f, {30, 40, 0, 0}}, {3.0f, {50, 60, 0, 0}},
                                  {4.0f, {70, 80, 0, 0}}});
    for (int i = 1; i <= bohrprofile[1]->schct; ++i)
        bohrprofile[1]->sepdat->setzemitsepkurz(i, NEIN);
    anzbohrprofile = 1;
    boden->mitvorhhptbod = 5;
    boden->anzsaeulen = 3;
    boden->mitallekon = 6;
    boden->mitvorhkon = 6;
    const std::vector<rbodenarteintrag> liste = boden->bodenarten();
    ASSERT_EQ(liste.size(), 8u);
    {
        logtest::Textprotokoll t(trace);
        boden->paint();
    }
    EXPECT_NEAR(boden->lhoehe, 3 * 7.0 * 1.3 + 15, 1e-9);
    EXPECT_GE(boden->lbreite, 30.0);
    std::vector<Text> orte;
    for (const rbodenarteintrag& e : liste) {
        const std::vector<Text> x = texte(e.text);
        ASSERT_EQ(x.size(), 1u) << s(e.text) << ": " << s(allestexte());
        orte.push_back(x[0]);
    }
    // Place k (from 0): column k / 3, row k % 3.
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(s(liste[size_t(k)].text));
        const Text& a = orte[size_t(k)];
        const Text& kopf = orte[size_t(k / 3 * 3)];
        EXPECT_EQ(a.x, kopf.x) << "one column";
        if (k % 3) {
            EXPECT_LT(a.y, orte[size_t(k - 1)].y) << "below the one before";
        }
        if (k >= 3) {
            EXPECT_GT(a.x, orte[size_t(k - 3)].x) << "right of the column before";
            EXPECT_EQ(a.y, orte[size_t(k - 3)].y) << "level with the same row of the column before";
        }
    }
    // Rows 9.1 mm apart (one sheet height is 12768 units of 297 mm).
    const double reihe = 1.3 * 7.0 * 12768.0 / 297.0;
    EXPECT_TRUE(nahe(orte[0].y - orte[1].y, reihe, 2.0)) << orte[0].y - orte[1].y << " vs " << reihe;
    EXPECT_TRUE(nahe(orte[3].x - orte[0].x, orte[6].x - orte[3].x, 2.0)) << "columns at one pitch";
    // No consistency entry drawn.
    for (const Text& x : texte())
        EXPECT_NE(x.text, QStringLiteral("steif"));
    // The last column drawn, the eighth soil, stands in row 2 of legend
    // column 3: 10 mm and one row pitch under the top, 10 mm wide, one
    // column 7 mm high, at 0.1 world units a millimetre.
    ASSERT_TRUE(boden->eigen);
    EXPECT_NEAR(boden->eigen->myhoehe, (boden->oben - 10 - 1.3 * 7.0) * 0.1, 1e-4);
    EXPECT_NEAR(boden->eigen->bohrbreite, 1.0, 1e-4);
    EXPECT_NEAR(boden->eigen->lage(1).tiefe, 0.7, 1e-4);

    // One soil and no consistency entry: the soil column begins 5 mm right
    // of the box's left edge.
    bohrprofile[1] = profil(5.0, {{1.0f, {30, 0, 0, 0}}});
    bohrprofile[1]->sepdat->setzemitsepkurz(1, NEIN);
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        boden->paint();
    }
    EXPECT_NEAR(boden->eigen->xpos, (boden->links + 5) * 0.1, 1e-4);
    EXPECT_NEAR(boden->eigen->myhoehe, (boden->oben - 10) * 0.1, 1e-4);
    EXPECT_NEAR(boden->lhoehe, 1 * 7.0 * 1.3 + 15, 1e-9);

    // The heading in its own size: 3.5 mm, then 1.0 mm.
    const std::vector<Text> k35 = texte(boden->ueberschrift);
    ASSERT_EQ(k35.size(), 1u) << s(boden->ueberschrift) << ": " << s(allestexte());
    boden->maghoeheueber = 10;
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        boden->paint();
    }
    const std::vector<Text> k10 = texte(boden->ueberschrift);
    ASSERT_EQ(k10.size(), 1u);
    ASSERT_GT(k10[0].groesse, 0.0);
    EXPECT_NEAR(k35[0].groesse / k10[0].groesse, 3.5, 0.05);
}

// ---------------------------------------------------------------------------
// The general legend moved and put back

TEST_F(RammLegendenPruefungAllgemein, MovedAndPutBackItStandsWhereItWas)
{
    a.ueberschrift = QStringLiteral("Lageplan");
    a.mitdatumuhrzeit = 1;
    a.paint();
    double x = 0, y = 0;
    a.getxy(x, y);
    const double breite = a.xrlegende - a.xllegende, hoehe = a.yolegende - a.yulegende;
    EXPECT_GT(breite, 0.0);
    EXPECT_GT(hoehe, 0.0);
    a.xysetzen(x + 20, y + 10);
    a.paint();
    double x2 = 0, y2 = 0;
    a.getxy(x2, y2);
    EXPECT_NEAR(x2, x + 20, 1e-6) << "the frame's lower left corner is where it was put";
    EXPECT_NEAR(y2, y + 10, 1e-6);
    EXPECT_NEAR(a.xrlegende - a.xllegende, breite, 1e-6);
    EXPECT_NEAR(a.yolegende - a.yulegende, hoehe, 1e-6);
    a.xysetzen(x, y);
    a.paint();
    EXPECT_NEAR(a.xleg, 100.0, 1e-6) << "back at the old anchor";
    EXPECT_NEAR(a.yleg, 150.0, 1e-6);
}

// ---------------------------------------------------------------------------
// The soil-type dialog behind the soil legend's dialog

// "&Bodenarten selbst definieren" only without the soils of the profiles,
// the profile switches and the sort only with them; long and short text
// cannot both be off. OK with the user's own list takes the text switches
// but not the profile switches.
TEST_F(RammLegendenPruefungBoden, SoilTypeDialogSwitchesFollowEachOther)
{
    const quint8 haupt = bodkonlegende->mitvorhhptbod;
    oeffnen();
    dialog(titel(), QStringLiteral("&Bodenarten"), [](TemplateDialog& d) {
        const int schalter = ctl(d, QStringLiteral("Legende &darstellen"));
        if (!d.isChecked(schalter))
            d.click(schalter);
    });
    dialog(QStringLiteral("Legende Bodenarten"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int vorh = ctl(d, QStringLiteral("&vorhandene Bodenarten nehmen"));
        const int selbst = antwort::knopf(d, QStringLiteral("&Bodenarten selbst definieren"));
        const int hpt = ctl(d, QStringLiteral("&Hauptbodenarten")), neb = ctl(d, QStringLiteral("&Nebenbodenarten"));
        const int sort = ctl(d, QStringLiteral("Böden au&fsteigend sortieren"));
        const int lang = ctl(d, QStringLiteral("&Langtext")), kurz = ctl(d, QStringLiteral("&Kurztext"));
        ASSERT_TRUE(vorh && selbst && hpt && neb && sort && lang && kurz);
        ASSERT_TRUE(d.isChecked(vorh));
        EXPECT_FALSE(d.isEnabled(selbst));
        EXPECT_TRUE(d.isEnabled(hpt));
        EXPECT_TRUE(d.isEnabled(sort));
        d.click(vorh);
        EXPECT_TRUE(d.isEnabled(selbst));
        EXPECT_FALSE(d.isEnabled(hpt));
        EXPECT_FALSE(d.isEnabled(neb));
        EXPECT_FALSE(d.isEnabled(sort));

        ASSERT_TRUE(d.isChecked(lang));
        ASSERT_FALSE(d.isChecked(kurz));
        d.click(lang);
        EXPECT_FALSE(d.isChecked(lang));
        EXPECT_TRUE(d.isChecked(kurz)) << "the short text comes on when the long text goes off";
        d.click(kurz);
        EXPECT_FALSE(d.isChecked(kurz));
        EXPECT_TRUE(d.isChecked(lang)) << "the long text comes on when the short text goes off";
        d.click(kurz);
        EXPECT_TRUE(d.isChecked(kurz));
        EXPECT_TRUE(d.isChecked(lang)) << "both may be on";
    });
    dialog(titel(), QStringLiteral("&Abbruch"));
    befehlausfuehren(2002);
    const tbodkonlegende& b = *bodkonlegende;
    EXPECT_EQ(b.vorhandenenehmen, 6);
    EXPECT_EQ(b.mitlangtext, 5);
    EXPECT_EQ(b.mitkurztext, 5);
    EXPECT_EQ(b.mitvorhhptbod, haupt);
    EXPECT_FALSE(b.issave()) << "the pass through \"&Bodenarten\" took the values over";
}

// What the dialog took over travels with the document; a word in the
// density and weathering line of the legend's block reads as 0 there and
// the rest of the document is read.
TEST_F(RammLegendenPruefungBoden, DialogValuesTravelAndAWordInTheWeatheringLine)
{
    oeffnen();
    dialog(titel(), QStringLiteral("&Konsistenzen"), [](TemplateDialog& d) {
        const int schalter = ctl(d, QStringLiteral("Legende &darstellen"));
        if (!d.isChecked(schalter))
            d.click(schalter);
        const int autob = ctl(d, QStringLiteral("automatisch"), 1);
        if (d.isChecked(autob))
            d.click(autob);
        d.typeText(feld(d, QStringLiteral("Überschrift:")), QStringLiteral("Schichten"));
        d.typeText(feld(d, QStringLiteral("links: ")), QStringLiteral("44.5"));
        d.typeText(feld(d, QStringLiteral("Breite:")), QStringLiteral("77.25"));
    });
    dialog(QStringLiteral("Legende Konsistenzen / Lagerungsdichten"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(ctl(d, QStringLiteral("alle Verwitterungsstufen")));
        d.click(ctl(d, QStringLiteral("nur &vorhandene Lagerungsdichten")));
        d.typeText(feld(d, QStringLiteral("Höhe Signatur [mm]:")), QStringLiteral("8.5"));
    });
    dialog(titel(), QStringLiteral("&OK"));
    befehlausfuehren(2002);
    tbodkonlegende& b = *bodkonlegende;
    ASSERT_EQ(b.mitalleverwitterung, 5);
    ASSERT_EQ(b.mitvorhlag, 5);
    const QByteArray dok = dokumentbytes();

    auto zuruecksetzen = [&b] {
        b.ueberschrift = QStringLiteral("weg");
        b.links = 1;
        b.lbreite = 2;
        b.breiteauto = 5;
        b.konhoehe = 7;
        b.mitalleverwitterung = 6;
        b.mitvorhlag = 6;
    };
    zuruecksetzen();
    const QString pfad = platform::newTestFolder() + QStringLiteral("/boden.kzq");
    ASSERT_EQ(dokumentauslesen(dok, pfad, false).ausgang, Leseausgang::Gelesen);
    EXPECT_EQ(b.ueberschrift.trimmed(), QStringLiteral("Schichten"));
    EXPECT_DOUBLE_EQ(b.links, 44.5);
    EXPECT_DOUBLE_EQ(b.lbreite, 77.25);
    EXPECT_EQ(b.breiteauto, 6);
    EXPECT_DOUBLE_EQ(b.konhoehe, 8.5);
    EXPECT_EQ(b.mitalleverwitterung, 5);
    EXPECT_EQ(b.mitvorhlag, 5);
    EXPECT_TRUE(b.issave());

    // The same document with a word in place of the weathering switch.
    QStringList z = QString::fromLatin1(dok).split(QStringLiteral("\r\n"));
    const int k = int(z.indexOf(QString::fromLatin1("Legende f\xfcr QUOR-Datei")));
    ASSERT_GE(k, 0) << "no block of the soil legend";
    ASSERT_TRUE(z[k + 8].contains(QLatin1Char('\t'))) << s(z[k + 8]);
    QStringList felder = z[k + 8].split(QLatin1Char('\t'));
    felder[1] = QStringLiteral("viel");
    z[k + 8] = felder.join(QLatin1Char('\t'));
    zuruecksetzen();
    ASSERT_EQ(dokumentauslesen(QString(z.join(QStringLiteral("\r\n"))).toLatin1(), pfad, false).ausgang,
              Leseausgang::Gelesen);
    EXPECT_EQ(b.mitalleverwitterung, 0) << "a word in the line reads as 0";
    EXPECT_EQ(b.mitvorhlag, 5) << "the field before it is read";
    EXPECT_DOUBLE_EQ(b.lbreite, 77.25) << "the lines after it are read";
    EXPECT_EQ(b.ueberschrift.trimmed(), QStringLiteral("Schichten"));
}

// ---------------------------------------------------------------------------
// Name and height label over the diagram

// The name stands above the height label, both above the top; centred, at
// the left edge or ending at the right edge as chosen; at a fixed level when
// the sheet asks for one; placed by hand, their distance above the top
// follows the millimetres given.
TEST_F(RammLegendenPruefungZeichnung, NameAndHeightLabelAboveTheDiagram)
{
    lrs q = sondierung({5});
    q.szt = 1.0f;
    auto zeichnen = [this, &q](Text& name, Text& hoehe) {
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {6, 6, 6, legende.get()});
        name = {};
        hoehe = {};
        for (const Text& x : texte()) {
            if (x.text == QStringLiteral("DPL 7"))
                name = x;
            if (x.text.contains(QStringLiteral("100.00")))
                hoehe = x;
        }
        EXPECT_FALSE(name.text.isEmpty()) << s(allestexte());
    };
    Text name, hoehe;
    zeichnen(name, hoehe);
    ASSERT_FALSE(hoehe.text.isEmpty()) << s(allestexte());
    EXPECT_GT(hoehe.y, py(100.0)) << "the height label above the top";
    EXPECT_GT(name.y, hoehe.y) << "the name above the height label";
    EXPECT_LT(name.x, px(6.0)) << "centred over the middle";
    EXPECT_GT(name.x, px(4.0));
    const int mitte = name.x;

    q.lrsbez_zereli = 3;
    zeichnen(name, hoehe);
    EXPECT_TRUE(nahe(name.x, px(4.0), 2.0)) << "starting at the left edge: " << name.x << " vs " << px(4.0);
    EXPECT_TRUE(nahe(hoehe.x, px(4.0), 2.0)) << hoehe.x;
    q.lrsbez_zereli = 2;
    zeichnen(name, hoehe);
    EXPECT_GT(name.x, mitte) << "ending at the right edge";
    EXPECT_LT(name.x, px(8.0));
    EXPECT_GT(name.x - mitte, mitte - px(4.0) - 2) << "the centred name stands half a name left of this one";

    // Without the height label the name comes down to where that stood.
    q.lrsbez_zereli = 1;
    q.lrsmithoe = 6;
    Text ohne, leer;
    zeichnen(ohne, leer);
    EXPECT_TRUE(leer.text.isEmpty());
    EXPECT_LT(ohne.y, name.y) << "the name moves down without the height label";
    EXPECT_GT(ohne.y, py(100.0));
    q.lrsmithoe = 5;

    // A fixed level for the name and for the height label.
    benennungauf = 5;
    benennungaufwert = 103.0;
    hoehenangabeauf = 5;
    hoehenangabeaufwert = 102.0;
    zeichnen(name, hoehe);
    EXPECT_TRUE(nahe(name.y, py(103.0), 2.0)) << name.y << " vs " << py(103.0);
    EXPECT_TRUE(nahe(hoehe.y, py(102.0), 2.0)) << hoehe.y << " vs " << py(102.0);
    benennungauf = 6;
    hoehenangabeauf = 6;

    // By hand: 21 and 13 mm above the top, then 42 and 26 mm.
    q.lrs_pos_vonhand = 5;
    q.pos_bez_mm_ueber_ok = 21.0;
    q.pos_hoehe_mm_ueber_ok = 13.0;
    Text n1, h1, n2, h2;
    zeichnen(n1, h1);
    q.pos_bez_mm_ueber_ok = 42.0;
    q.pos_hoehe_mm_ueber_ok = 26.0;
    zeichnen(n2, h2);
    ASSERT_FALSE(h1.text.isEmpty());
    ASSERT_FALSE(h2.text.isEmpty());
    const double top = py(100.0);
    ASSERT_GT(n1.y - top, 0.0);
    ASSERT_GT(h1.y - top, 0.0);
    EXPECT_NEAR((n2.y - top) / (n1.y - top), 2.0, 0.03) << "twice the millimetres, twice as high";
    EXPECT_NEAR((h2.y - top) / (h1.y - top), 2.0, 0.03);
    EXPECT_NEAR((n1.y - top) / (h1.y - top), 21.0 / 13.0, 0.03);
}

// ---------------------------------------------------------------------------
// The general legend's dialog with the legend switched off

// While "Legende \"Allgemein\" darstellen" is off all other controls but the
// two buttons are off; OK then takes the switch alone.
TEST_F(RammLegendenPruefungBoden, GeneralLegendDialogOffTakesOnlyTheSwitch)
{
    allgemeinlegende->boollegende = 5;
    allgemeinlegende->ueberschrift = QStringLiteral("Bleibt");
    allgemeinlegende->xleg = 70;
    dialog(QStringLiteral("Legenden"), QStringLiteral("A&llgemein (Dateiname)"));
    dialog(QStringLiteral("Allgemein (Werte in mm)"), QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int schalter = ctl(d, QStringLiteral("Legende \"Allgemein\" darstellen"));
        ASSERT_NE(schalter, 0);
        ASSERT_TRUE(d.isChecked(schalter));
        const int kopf = feld(d, QStringLiteral("Überschrift:"));
        const int x = feld(d, QStringLiteral("x-Wert:"));
        EXPECT_TRUE(d.isEnabled(kopf));
        d.typeText(kopf, QStringLiteral("Geändert"));
        d.typeText(x, QStringLiteral("12"));
        d.click(schalter);
        EXPECT_FALSE(d.isEnabled(kopf));
        EXPECT_FALSE(d.isEnabled(x));
        EXPECT_FALSE(d.isEnabled(feld(d, QStringLiteral("Schriftgröße [mm]:"))));
        EXPECT_FALSE(d.isEnabled(ctl(d, QStringLiteral("&Mit Rahmen"))));
        for (int id : d.ids())
            if (d.type(id) == DialogControlType::DropDownList) {
                EXPECT_FALSE(d.isEnabled(id)) << "a list of a hidden legend";
            }
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&OK"))));
        EXPECT_TRUE(d.isEnabled(antwort::knopf(d, QStringLiteral("&Abbruch"))));
    });
    befehlausfuehren(2002);
    EXPECT_EQ(allgemeinlegende->boollegende, 6);
    EXPECT_EQ(allgemeinlegende->ueberschrift.trimmed(), QStringLiteral("Bleibt"));
    EXPECT_DOUBLE_EQ(allgemeinlegende->xleg, 70.0);
    EXPECT_FALSE(allgemeinlegende->gesichert);
    EXPECT_FALSE(datengesichert);
}

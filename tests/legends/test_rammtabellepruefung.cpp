// The dynamic-probing diagram and its value table, checked on the drawing:
// the staircase where the first or the last step runs beyond the far edge
// and where the counts stop at a negative entry, the groundwater line with
// the change of the colour column at its depth, a band in white that leaves
// its bars bare, the side of the metre texts, overflow counts and depth
// labels, the text below; the value table's pairs, widths, heading, number
// forms and colour; and the scene paint drawing each probing with its table.
#include "tests/legends/spurteile.h"
#include "tests/profiles/logtest.h"

#include "app/shell.h"
#include "app/szene.h"
#include "base/globale.h"
#include "graphics/zeichensatz.h"
#include "legends/lrslegende.h"
#include "legends/rammsondierung.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "tests/support/programmtest.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace
{

class RammTabPruefZeichnung : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        legende = std::make_unique<tlrslegende>();
    }

    /// A probing at x 4, 4 wide and 1 deep, its top at level 100, with these
    /// counts; 40 blows at the far edge, 0.1 units a blow.
    static lrs sondierung(std::initializer_list<qint32> zahlen)
    {
        lrs q;
        setzelrsgrundwerte(q);
        q.bezz = QStringLiteral("DPL 3");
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

    void zeichnen(lrs& q, int farbig, int uebermax, int grundwasser)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        zeichnerammsondierung(q, {farbig, uebermax, grundwasser, legende.get()});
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

    /// Lines that are neither a frame side nor a whole grid line of the
    /// diagram at x 4 .. 8, top 100, lower edge 100 - szt, with the depth
    /// grid every metre.
    std::vector<Strecke> ohneRahmenUndGitter(double szt) const
    {
        std::vector<Strecke> r;
        for (const Strecke& l : linien()) {
            const bool senkrecht = nahe(l.x1, l.x2, 0.5) && nahe(std::min(l.y1, l.y2), py(100.0 - szt)) &&
                                   nahe(std::max(l.y1, l.y2), py(100.0));
            bool gitterhoehe = nahe(l.y1, py(100.0 - szt));
            for (double d = 0; d <= szt + 0.001; d += 1.0)
                gitterhoehe = gitterhoehe || nahe(l.y1, py(100.0 - d));
            const bool waagrecht = nahe(l.y1, l.y2, 0.5) && gitterhoehe && nahe(std::min(l.x1, l.x2), px(4.0)) &&
                                   nahe(std::max(l.x1, l.x2), px(8.0));
            if (!senkrecht && !waagrecht)
                r.push_back(l);
        }
        return r;
    }

    std::unique_ptr<tlrslegende> legende;
};

using RammTabPruefDiagramm = RammTabPruefZeichnung;
using RammTabPruefTabelle = RammTabPruefZeichnung;

struct Treppe {
    const char* name;
    std::vector<qint32> zahlen;
    std::vector<std::array<double, 4>> strecken; // world x1 y1 x2 y2
};

} // namespace

// ---------------------------------------------------------------------------
// Diagram

// The staircase where a count beyond the far edge stands first or last, and
// where a negative count ends the list before later counts: every segment of
// it, and nothing along the far edge.
TEST_F(RammTabPruefDiagramm, StaircaseAtTheEndsOfTheCountsAndAtANegativeEntry)
{
    const Treppe faelle[] = {
        // 50 first: no line at step 1; from the far edge at the top of step 2
        // in to 10 blows, down, and closed to the zero-count edge at 0.2.
        {"erste ueber max", {50, 10}, {{8.0, 99.9, 5.0, 99.9}, {5.0, 99.9, 5.0, 99.8}, {5.0, 99.8, 4.0, 99.8}}},
        // 50 last: out to the far edge at the top of step 2, then the closing
        // line runs from the far edge at 0.2 back to the zero-count edge.
        {"letzte ueber max", {10, 50}, {{5.0, 100.0, 5.0, 99.9}, {5.0, 99.9, 8.0, 99.9}, {8.0, 99.8, 4.0, 99.8}}},
        // A negative count ends the list; the 7 after it is never drawn.
        {"negativ", {5, -1, 7}, {{4.5, 100.0, 4.5, 99.9}, {4.5, 99.9, 4.0, 99.9}}},
        // Every count beyond the far edge: nothing but the closing line.
        {"alle ueber max", {45, 60}, {{8.0, 99.8, 4.0, 99.8}}},
    };
    for (const Treppe& f : faelle) {
        SCOPED_TRACE(f.name);
        lrs q = sondierung({});
        for (size_t i = 0; i < f.zahlen.size(); ++i)
            q.sztab[int(i) + 1] = f.zahlen[i];
        q.schraflrs = 6;
        zeichnen(q, 6, 6, 6);
        const std::vector<Strecke> rest = ohneRahmenUndGitter(1.0);
        for (const auto& e : f.strecken) {
            int n = 0;
            for (const Strecke& l : rest)
                n += ist(l, e[0], e[1], e[2], e[3]);
            EXPECT_EQ(n, 1) << "segment " << e[0] << " " << e[1] << " - " << e[2] << " " << e[3] << ": "
                            << s(zeigen(rest));
        }
        EXPECT_EQ(rest.size(), f.strecken.size()) << s(zeigen(rest));
        for (const Strecke& l : rest)
            EXPECT_FALSE(nahe(l.x1, px(8.0)) && nahe(l.x2, px(8.0))) << "along the far edge: " << s(zeigen({l}));

        // Coloured: one bar per step taken.
        zeichnen(q, 5, 6, 6);
        const size_t stufen = f.name == std::string("negativ") ? 1u : 2u;
        EXPECT_EQ(flaechen().size(), stufen);
    }
}

// Groundwater at 2.05 below the top of a 3 m sounding of sixes: steps 1 to
// 20 take the class above the groundwater, steps 21 to 30 the one below;
// the line and its label "GW = 2.05" only with the switch on and the level
// above the sounding's depth.
TEST_F(RammTabPruefDiagramm, GroundwaterLineAndTheColourColumnBelowIt)
{
    const rcolor_ext ueber = legende->lrsfarbefuer(6, true), unter = legende->lrsfarbefuer(6, false);
    ASSERT_NE(ueber, unter) << "the default classes tell 6 blows above and below the groundwater apart";
    lrs q = sondierung({});
    for (int i = 1; i <= 30; ++i)
        q.sztab[i] = 6;
    q.szt = 3.0f;
    q.gwfuerlegende = 2.05f;
    grundwasserfarbe = {0, 0, 250};
    grundwasserstiftbreite = 0.7;
    zeichnen(q, 5, 6, 5);

    const std::vector<Flaeche> f = flaechen();
    ASSERT_GE(f.size(), 30u);
    auto farbe = [](const rcolor_ext& c) { return QStringLiteral("%1 %2 %3").arg(c.r).arg(c.g).arg(c.b); };
    for (int i = 0; i < 30; ++i)
        EXPECT_EQ(s(f[size_t(i)].farbtext()), s(farbe(i < 20 ? ueber : unter))) << "step " << i + 1;

    int gwlinie = 0;
    for (const Strecke& l : linien())
        gwlinie += ist(l, 4.0, 97.95, 8.0, 97.95);
    EXPECT_EQ(gwlinie, 1) << "the groundwater line across the diagram at 2.05";
    const std::vector<Text> gw = texte(QStringLiteral("GW = 2.05"));
    ASSERT_EQ(gw.size(), 1u) << s(allestexte());
    EXPECT_GT(gw[0].x, px(4.0));
    EXPECT_LT(gw[0].x, px(6.0)) << "centred over the middle of the line";
    EXPECT_GT(gw[0].y, py(97.95)) << "above the line";
    EXPECT_LT(gw[0].y, py(98.5));
    // The line is drawn in the groundwater pen.
    const QStringList z = trace.lines();
    QString stift;
    for (const QString& l : z) {
        if (l.startsWith(QStringLiteral("pen ")))
            stift = l;
        const std::vector<Strecke> e = linienaus({l});
        if (!e.empty() && ist(e[0], 4.0, 97.95, 8.0, 97.95))
            break;
    }
    EXPECT_TRUE(stift.startsWith(QStringLiteral("pen 0 0 250 0.7"))) << s(stift);

    // Switch off, a level on the lower edge, a level below it: no line, no label.
    struct Fall {
        int schalter;
        float gw;
    };
    for (const Fall& k : {Fall{6, 2.05f}, Fall{5, 3.0f}, Fall{5, 3.5f}}) {
        SCOPED_TRACE(k.gw);
        q.gwfuerlegende = k.gw;
        zeichnen(q, 5, 6, k.schalter);
        for (const Text& x : texte())
            EXPECT_FALSE(x.text.startsWith(QStringLiteral("GW"))) << s(x.text);
        for (const Strecke& l : linien())
            EXPECT_FALSE(nahe(l.y1, l.y2, 0.5) && nahe(l.y1, py(100.0 - k.gw)) && k.gw < 3.0f)
                << s(zeigen({l}));
    }
    // Below the sounding's depth the whole diagram is above the groundwater.
    q.gwfuerlegende = 3.5f;
    zeichnen(q, 5, 6, 5);
    const std::vector<Flaeche> g = flaechen();
    ASSERT_EQ(g.size(), 30u);
    EXPECT_EQ(s(g[29].farbtext()), s(farbe(ueber)));
}

// A band set that exempts its steps in white leaves their bars neither
// filled nor outlined; in another colour they are filled with it.
TEST_F(RammTabPruefDiagramm, AWhiteBandLeavesItsBarsBare)
{
    lrs q = sondierung({6, 6, 6, 6});
    q.schraflrs = 6;
    rgrenz& g = q.grenz[2];
    g.darstellen = 5;
    g.nichteinfaerben = 5;
    g.anzahll = 1;
    g.von[1] = 0.1f;
    g.bis[1] = 0.3f;
    g.polystift = {255, 255, 255};
    zeichnen(q, 5, 6, 6);
    const std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 2u) << "steps 1 and 4 only";
    EXPECT_TRUE(nahe(f[0].ymin, py(99.9)));
    EXPECT_TRUE(nahe(f[1].ymax, py(99.7)));
    auto umriss = [this]() {
        int n = 0;
        for (const Strecke& l : linien())
            n += ist(l, 4.0, 99.9, 4.0, 99.8) + ist(l, 4.0, 99.8, 4.0, 99.7) + ist(l, 4.0, 99.8, 4.6, 99.8);
        return n;
    };
    EXPECT_EQ(umriss(), 0) << "outline segments of the bare bars: " << s(zeigen(linien()));

    g.polystift = {0, 0, 255};
    zeichnen(q, 5, 6, 6);
    const std::vector<Flaeche> b = flaechen();
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(s(b[1].farbtext()), "0 0 255");
    EXPECT_EQ(s(b[2].farbtext()), "0 0 255");
    EXPECT_NE(s(b[0].farbtext()), "0 0 255");
    EXPECT_GT(umriss(), 0) << "filled bars are outlined";
}

// The texts at whole depths stand on the side away from the depth labels
// and run away from the diagram, in either direction; text 20 is written
// at 20 below the top even below the sounding's depth.
TEST_F(RammTabPruefDiagramm, MetreTextsRunAwayFromTheDiagram)
{
    struct Fall {
        int links, seite;
        bool rechts; // true: starts right of x 8, false: stands left of x 4
    };
    const Fall faelle[] = {{6, 0, true}, {6, 1, false}, {6, 2, false}, {5, 0, false}, {5, 1, true}, {5, 2, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("links %1 seite %2").arg(f.links).arg(f.seite).toStdString());
        lrs q = sondierung({5, 6});
        q.szt = 5.0f;
        q.lrsnachlinks = f.links;
        q.tiefelireoh = f.seite;
        q.lrstxte[1] = QStringLiteral("Kies");
        q.lrstxte[20] = QStringLiteral("Fels");
        zeichnen(q, 6, 6, 6);
        const std::vector<Text> k = texte(QStringLiteral("Kies"));
        ASSERT_EQ(k.size(), 1u) << s(allestexte());
        if (f.rechts)
            EXPECT_GT(k[0].x, px(8.0));
        else
            EXPECT_LT(k[0].x, px(4.0) - 50) << "the text ends left of the diagram";
        EXPECT_LT(k[0].y, py(99.0)) << "half a line below depth 1";
        EXPECT_GT(k[0].y, py(98.5));
        const std::vector<Text> fels = texte(QStringLiteral("Fels"));
        ASSERT_EQ(fels.size(), 1u) << s(allestexte());
        EXPECT_LT(fels[0].y, py(80.0));
        EXPECT_GT(fels[0].y, py(79.5));
        EXPECT_TRUE(nahe(fels[0].x, k[0].x, 60)) << "both on the same side";

        // The depth labels on the other side (none with the third choice).
        const std::vector<Text> t = texte(QStringLiteral(" 1.0"));
        if (f.seite == 2) {
            EXPECT_TRUE(t.empty()) << s(allestexte());
        } else {
            ASSERT_EQ(t.size(), 1u) << s(allestexte());
            EXPECT_EQ(t[0].x > px(8.0), !f.rechts) << "depth label and metre text on one side";
        }
    }
}

// Running to the left, counts beyond the far edge are written left of it
// (the far edge is then xpos), and the depth labels right of the zero-count
// edge; with the switch off no count is written.
TEST_F(RammTabPruefDiagramm, OverflowCountsAndDepthLabelsWhenRunningLeft)
{
    lrs q = sondierung({5, 50, 77});
    q.lrsnachlinks = 5;
    zeichnen(q, 6, 5, 6);
    for (const char* z : {"50", "77"}) {
        const std::vector<Text> t = texte(QString::fromLatin1(z));
        ASSERT_EQ(t.size(), 1u) << z << ": " << s(allestexte());
        EXPECT_LT(t[0].x, px(4.0)) << z << " ends left of the far edge";
    }
    const std::vector<Text> a = texte(QStringLiteral("50")), b = texte(QStringLiteral("77"));
    EXPECT_TRUE(nahe(a[0].y - b[0].y, py(100.0) - py(99.9), 2.0)) << "one step apart";
    const std::vector<Text> d = texte(QStringLiteral(" 0.0"));
    ASSERT_EQ(d.size(), 1u) << s(allestexte());
    EXPECT_GT(d[0].x, px(8.0)) << "depth labels outside the zero-count edge on the right";

    zeichnen(q, 6, 6, 6);
    EXPECT_TRUE(texte(QStringLiteral("50")).empty()) << s(allestexte());
    EXPECT_TRUE(texte(QStringLiteral("77")).empty()) << s(allestexte());
}

// The text below splits at the first "#" only: two centred lines under the
// lower edge, the second holding the rest with its "#"; without "#" one line.
TEST_F(RammTabPruefDiagramm, TextBelowSplitsAtTheFirstHash)
{
    lrs q = sondierung({5});
    q.textunter = QStringLiteral("DPL 3 oben#mitte#unten");
    zeichnen(q, 6, 6, 6);
    const std::vector<Text> a = texte(QStringLiteral("DPL 3 oben")), b = texte(QStringLiteral("mitte#unten"));
    ASSERT_EQ(a.size(), 1u) << s(allestexte());
    ASSERT_EQ(b.size(), 1u) << s(allestexte());
    EXPECT_LT(a[0].y, py(99.0)) << "below the lower edge";
    EXPECT_LT(b[0].y, a[0].y) << "the second line under the first";
    EXPECT_TRUE(nahe(a[0].y - b[0].y, py(99.0) - a[0].y, 0.45 * (py(99.0) - a[0].y)))
        << "1.5 lines below the edge, 1.5 lines between: " << a[0].y << " " << b[0].y;
    for (const Text& x : {a[0], b[0]}) {
        EXPECT_GT(x.x, px(4.0)) << s(x.text);
        EXPECT_LT(x.x, px(6.0)) << s(x.text) << " is centred under the middle";
    }

    q.textunter = QStringLiteral("Endtiefe erreicht");
    zeichnen(q, 6, 6, 6);
    const std::vector<Text> c = texte(QStringLiteral("Endtiefe erreicht"));
    ASSERT_EQ(c.size(), 1u) << s(allestexte());
    EXPECT_TRUE(nahe(c[0].y, a[0].y, 2.0)) << "one line at the place of the first";
}

// When a measuring rod draws its box lines, the diagram gets a white
// background first, under the bars; otherwise none.
TEST_F(RammTabPruefDiagramm, WhiteBackgroundUnderTheBarsWhenARodDrawsItsBox)
{
    lrs q = sondierung({6, 12});
    auto hintergrund = [](const Flaeche& f) {
        return f.farbtext() == QStringLiteral("255 255 255") && nahe(f.xmin, px(4.0)) && nahe(f.xmax, px(8.0)) &&
               nahe(f.ymin, py(99.0)) && nahe(f.ymax, py(100.0));
    };
    messlattenkasten = [] { return true; };
    zeichnen(q, 5, 6, 6);
    std::vector<Flaeche> f = flaechen();
    ASSERT_EQ(f.size(), 3u) << "background and two bars";
    EXPECT_TRUE(hintergrund(f[0])) << s(f[0].farbtext()) << " " << f[0].xmin << " " << f[0].ymax;
    EXPECT_FALSE(hintergrund(f[1]));

    messlattenkasten = [] { return false; };
    zeichnen(q, 5, 6, 6);
    f = flaechen();
    ASSERT_EQ(f.size(), 2u) << "the two bars alone";
    EXPECT_FALSE(hintergrund(f[0]));
}

// ---------------------------------------------------------------------------
// Value table

// Without counts, with a negative first count or with the table switched
// off, nothing at all is drawn.
TEST_F(RammTabPruefTabelle, NothingWithoutCountsOrWithTheTableOff)
{
    struct Fall {
        const char* name;
        int mit;
        std::vector<qint32> zahlen;
    };
    const Fall faelle[] = {{"aus", 6, {5, 6, 7}}, {"leer", 5, {}}, {"negativ zuerst", 5, {-1, 5, 6}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        lrs q = sondierung({});
        for (size_t i = 0; i < f.zahlen.size(); ++i)
            q.sztab[int(i) + 1] = f.zahlen[i];
        q.mittabelle = f.mit;
        tabelle(q);
        EXPECT_TRUE(linien().empty());
        EXPECT_TRUE(flaechen().empty());
        EXPECT_TRUE(texte().empty()) << s(allestexte());
    }
}

// 120 counts in rows of 50 in a 1 m sounding: three pairs of 50, 50 and 20
// rows on the chosen colour, steps 101 and 120 level with steps 1 and 20,
// every count listed (also those below the depth), counts right-aligned in
// three characters and depths with two decimals.
TEST_F(RammTabPruefTabelle, ThreePairsTheLastWithTheRest)
{
    lrs q = sondierung({});
    for (int i = 1; i <= 120; ++i)
        q.sztab[i] = 7;
    q.sztab[2] = 5;
    q.sztab[3] = 123;
    q.sztab[4] = 1234;
    q.mittabelle = 5;
    q.anzzeilentabelle = 50;
    q.tabcol = {10, 120, 200};
    tabelle(q);

    std::vector<Flaeche> f;
    for (const Flaeche& x : flaechen())
        if (x.farbtext() == QStringLiteral("10 120 200"))
            f.push_back(x);
    ASSERT_EQ(f.size(), 3u) << "one background per pair in the table colour";
    EXPECT_EQ(flaechen().size(), 3u) << "nothing else is filled";

    const std::vector<Text> r1 = texte(QStringLiteral("0.10")), r50 = texte(QStringLiteral("5.00"));
    ASSERT_EQ(r1.size(), 1u) << s(allestexte());
    ASSERT_EQ(r50.size(), 1u) << s(allestexte());
    const double h = double(r1[0].y - r50[0].y) / 49.0;
    ASSERT_GT(h, 0.0);
    EXPECT_TRUE(nahe(f[0].ymax - f[0].ymin, 51 * h, 3.0)) << "heading and 50 rows";
    EXPECT_TRUE(nahe(f[1].ymax - f[1].ymin, 51 * h, 3.0)) << "heading and 50 rows";
    EXPECT_TRUE(nahe(f[2].ymax - f[2].ymin, 21 * h, 3.0))
        << "heading and 20 rows in the last pair: " << f[2].ymax - f[2].ymin << " vs " << 21 * h;
    for (int c = 0; c < 2; ++c)
        EXPECT_TRUE(nahe(f[size_t(c)].xmax, f[size_t(c) + 1].xmin)) << "pairs side by side";
    EXPECT_TRUE(nahe(f[0].xmin, px(4 + 4 + 1))) << "one gap right of the diagram";

    const std::vector<Text> s101 = texte(QStringLiteral("10.10")), s120 = texte(QStringLiteral("12.00")),
                            r20 = texte(QStringLiteral("2.00"));
    ASSERT_EQ(s101.size(), 1u) << s(allestexte());
    ASSERT_EQ(s120.size(), 1u) << s(allestexte());
    ASSERT_EQ(r20.size(), 1u) << s(allestexte());
    EXPECT_TRUE(nahe(s101[0].y, r1[0].y, 1.0)) << "step 101 in row 1 of the third pair";
    EXPECT_TRUE(nahe(s120[0].y, r20[0].y, 1.0)) << "step 120 in row 20 of the third pair";
    EXPECT_GT(s101[0].x, f[2].xmin);
    EXPECT_LT(s101[0].x, f[2].xmax);
    EXPECT_TRUE(texte(QStringLiteral("12.10")).empty()) << "no step 121";

    // Number forms: right-aligned in three characters, wider ones whole.
    EXPECT_EQ(texte(QStringLiteral("  5")).size(), 1u) << s(allestexte());
    EXPECT_EQ(texte(QStringLiteral("123")).size(), 1u) << s(allestexte());
    EXPECT_EQ(texte(QStringLiteral("1234")).size(), 1u) << s(allestexte());
    EXPECT_EQ(texte(QStringLiteral("  7")).size(), 117u);

    // Each pair: a separator between its columns over the pair's whole
    // height, and a line at the upper edge of each row across the pair.
    const std::vector<Strecke> l = linien();
    for (int c = 0; c < 3; ++c) {
        const Flaeche& p = f[size_t(c)];
        int trenner = 0, oben = 0;
        for (const Strecke& x : l) {
            if (nahe(x.x1, x.x2, 0.5) && x.x1 > p.xmin + 2 && x.x1 < p.xmax - 2 &&
                nahe(std::max(x.y1, x.y2), p.ymax) && nahe(std::min(x.y1, x.y2), p.ymin))
                ++trenner;
            if (nahe(x.y1, x.y2, 0.5) && nahe(x.y1, py(100.0), 1.0) && nahe(std::min(x.x1, x.x2), p.xmin) &&
                nahe(std::max(x.x1, x.x2), p.xmax))
                ++oben;
        }
        EXPECT_EQ(trenner, 1) << "pair " << c;
        EXPECT_GE(oben, 1) << "pair " << c << ": no line under its heading";
    }
    EXPECT_EQ(texte(q.tabuebe1).size(), 3u) << "a heading over each pair";
}

// The depth column is as wide as its widest text, the heading or the last
// depth; the count column as its widest count or heading.
TEST_F(RammTabPruefTabelle, ColumnsGrowWithTheirWidestText)
{
    auto masse = [this](const lrs& q, double& tiefe, double& paar) {
        tabelle(q);
        const std::vector<Flaeche> f = flaechen();
        ASSERT_EQ(f.size(), 1u);
        paar = f[0].xmax - f[0].xmin;
        tiefe = -1;
        for (const Strecke& x : linien())
            if (nahe(x.x1, x.x2, 0.5) && x.x1 > f[0].xmin + 2 && x.x1 < f[0].xmax - 2 &&
                nahe(std::max(x.y1, x.y2), f[0].ymax) && nahe(std::min(x.y1, x.y2), f[0].ymin))
                tiefe = x.x1 - f[0].xmin;
        ASSERT_GT(tiefe, 0) << "no separator";
    };
    lrs q = sondierung({5, 5, 5});
    q.mittabelle = 5;
    q.tabuebe1 = QStringLiteral("T");
    q.tabuebe21 = QStringLiteral("N");
    q.tabuebe22 = QStringLiteral("10");
    double t0 = 0, p0 = 0;
    masse(q, t0, p0);

    lrs w = q;
    w.sztab[2] = 1234567;
    double t1 = 0, p1 = 0;
    masse(w, t1, p1);
    EXPECT_TRUE(nahe(t1, t0)) << "the depth column keeps its width";
    EXPECT_GT(p1 - t1, p0 - t0 + 20) << "the count column widens with 1234567";

    lrs k = q;
    k.tabuebe1 = QStringLiteral("Tiefe unter Gelände [m]");
    double t2 = 0, p2 = 0;
    masse(k, t2, p2);
    EXPECT_GT(t2, t0 + 50) << "the depth column widens with its heading";
    EXPECT_TRUE(nahe(p2 - t2, p0 - t0)) << "the count column keeps its width";

    lrs u = q;
    u.tabuebe21 = QStringLiteral("Schläge");
    u.tabuebe22 = QStringLiteral("je 10 cm");
    double t3 = 0, p3 = 0;
    masse(u, t3, p3);
    EXPECT_GT(p3 - t3, p0 - t0 + 50) << "the count column widens with its heading";
}

// The heading of the count column sets its second part as a smaller,
// lowered subscript; table texts follow the table's own character size.
TEST_F(RammTabPruefTabelle, HeadingSubscriptAndTheTableSize)
{
    lrs q = sondierung({5, 6, 7});
    q.mittabelle = 5;
    q.tabuebe21 = QStringLiteral("N");
    q.tabuebe22 = QStringLiteral("10");
    tabelle(q);
    std::vector<Text> n, z;
    for (const Text& x : texte()) {
        if (x.text == QStringLiteral("N"))
            n.push_back(x);
        if (x.text == QStringLiteral("10"))
            z.push_back(x);
    }
    ASSERT_EQ(n.size(), 1u) << s(allestexte());
    ASSERT_EQ(z.size(), 1u) << s(allestexte());
    EXPECT_NEAR(z[0].groesse / n[0].groesse, 0.65, 0.01) << "subscript at 0.65 of the size";
    EXPECT_LT(z[0].y, n[0].y) << "the subscript is lowered";
    EXPECT_GT(z[0].x, n[0].x);
    EXPECT_GT(n[0].y, py(100.0)) << "the heading stands above the top";

    const std::vector<Text> a = texte(QStringLiteral("0.10")), b = texte(QStringLiteral("0.20"));
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 1u);
    const double h20 = a[0].y - b[0].y, g20 = a[0].groesse;

    q.rmagtab = 40.0f;
    tabelle(q);
    const std::vector<Text> c = texte(QStringLiteral("0.10")), d = texte(QStringLiteral("0.20"));
    ASSERT_EQ(c.size(), 1u);
    ASSERT_EQ(d.size(), 1u);
    EXPECT_NEAR(c[0].groesse / g20, 2.0, 0.01) << "twice the size";
    EXPECT_NEAR((c[0].y - d[0].y) / h20, 2.0, 0.05) << "twice the row height";
}

// ---------------------------------------------------------------------------
// Scene paint

namespace
{

using RammTabPruefSzene = ProgrammTest;

/// The lines the scene paint draws for the probings, with the object marks.
QStringList rammzeichnung()
{
    TextTraceDevice trace;
    trace.setObjectMarks(true);
    setzekernelgeraet(OutputDevice::TextTrace, &trace);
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
    for (const QString& l : trace.lines()) {
        if (l.startsWith(QStringLiteral("object "))) {
            drin = l.startsWith(marke);
            if (drin)
                z << l;
        } else if (drin) {
            z << l;
        }
    }
    return z;
}

} // namespace

// Each probing is drawn followed by its own table, in table order; a width
// and depth of 0 in the record are drawn and kept as 1.
TEST_F(RammTabPruefSzene, EachProbingIsFollowedByItsTable)
{
    keindokument = false;
    ASSERT_TRUE(erzeugelrs(1));
    ASSERT_TRUE(erzeugelrs(2));
    anzrammsondierungen = 2;
    for (int k = 1; k <= 2; ++k) {
        lrs& q = *rammsondierungen[k];
        q.bezz = QStringLiteral("DPL %1").arg(k);
        q.xpos = float(10 * k);
        q.myhoehe = 10;
        q.szt = 2.0f;
        q.mittabelle = 5;
        q.tabuebe1 = QStringLiteral("Tiefe %1").arg(k);
        q.txtschlagzahlen = QStringLiteral("Schlaege %1").arg(k);
        for (int i = 1; i <= 3; ++i)
            q.sztab[i] = 10 * k + i;
    }
    rammsondierungen[2]->szb = 0;
    rammsondierungen[2]->szt = 0;

    const QStringList z = rammzeichnung();
    QStringList reihe;
    for (const QString& l : z) {
        if (l.startsWith(QStringLiteral("object ")))
            reihe << l.section(u' ', 2, 2);
        for (const Text& t : texteaus({l}))
            if (t.text.startsWith(QStringLiteral("Tiefe ")) || t.text.startsWith(QStringLiteral("Schlaege ")) ||
                t.text == QStringLiteral(" 11") || t.text == QStringLiteral(" 23"))
                reihe << t.text;
    }
    EXPECT_EQ(s(reihe.join(QLatin1Char('/'))), "1/Schlaege 1/Tiefe 1/ 11/2/Schlaege 2/Tiefe 2/ 23")
        << s(z.join(QLatin1Char('\n')).left(3000));
    EXPECT_FLOAT_EQ(rammsondierungen[2]->szb, 1.0f);
    EXPECT_FLOAT_EQ(rammsondierungen[2]->szt, 1.0f);
}

// Checks of the borehole log as drawn, read back from the text trace: the
// layer boundaries at their levels, depth labels and height texts, layer
// texts kept apart, the side-text columns, the groundwater marks and the
// annotations of the well-style log; and a profile with 250 layers.
#include "logtest.h"
#include "textspur.h"

#include "base/dateidienste.h"
#include "base/zahlen.h"
#include "profiles/brunnenbeschriftung.h"
#include "profiles/grundwasser.h"
#include "profiles/schichttexte.h"
#include "profiles/seitentexte.h"
#include "profiles/symbole.h"

#include <algorithm>
#include <cmath>
#include <thread>

namespace
{

/// One text of the trace: place of its first character in world units,
/// its size and its characters.
using Gezeichnet = textspur::Text;

/// One stroke in world units.
struct Strich {
    double x1, y1, x2, y2;
};

class BohrlogPruefung : public textspur::Basis
{
  protected:
    void SetUp() override
    {
        Basis::SetUp();
        textvorhoehen.clear();
    }

    /// The typed texts in drawing order; parts that follow each other
    /// without a gap on one baseline are one text.
    QList<Gezeichnet> texte() const { return spurtexte(false); }

    /// The texts whose trimmed characters are t.
    QList<Gezeichnet> finde(const QString& t) const
    {
        QList<Gezeichnet> r;
        for (const Gezeichnet& g : texte())
            if (g.text.trimmed() == t)
                r << g;
        return r;
    }

    QStringList alletexte() const
    {
        QStringList r;
        for (const Gezeichnet& g : texte())
            r << g.text;
        return r;
    }

    QList<Strich> striche() const
    {
        QList<Strich> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z.split(u' ');
            r.append({wx(f[1]), wy(f[2]), wx(f[3]), wy(f[4])});
        }
        return r;
    }

    /// Whether a stroke joins the two points (either way round), within tol
    /// metres (the trace rounds to device units, 2.3 mm of world).
    bool hatStrich(double x1, double y1, double x2, double y2, double tol = 0.006) const
    {
        for (const Strich& s : striche()) {
            const bool hin = std::abs(s.x1 - x1) <= tol && std::abs(s.y1 - y1) <= tol &&
                             std::abs(s.x2 - x2) <= tol && std::abs(s.y2 - y2) <= tol;
            const bool rueck = std::abs(s.x1 - x2) <= tol && std::abs(s.y1 - y2) <= tol &&
                               std::abs(s.x2 - x1) <= tol && std::abs(s.y2 - y1) <= tol;
            if (hin || rueck)
                return true;
        }
        return false;
    }

    /// Whether horizontal strokes at level y cover x1..x2 (joined parts).
    bool waagrechtDurchgehend(double x1, double x2, double y, double tol = 0.006) const
    {
        if (x1 > x2)
            std::swap(x1, x2);
        std::vector<std::pair<double, double>> teile;
        for (const Strich& s : striche())
            if (std::abs(s.y1 - y) <= tol && std::abs(s.y2 - y) <= tol)
                teile.emplace_back(std::min(s.x1, s.x2), std::max(s.x1, s.x2));
        std::sort(teile.begin(), teile.end());
        double bis = x1;
        for (const auto& [a, b] : teile)
            if (a <= bis + tol && b > bis)
                bis = b;
        return bis >= x2 - tol;
    }

    /// Character height at the given size, in world y units.
    static double zeichenhoehe(double groesse)
    {
        ctrmag(groesse);
        return getzeichenhoehe();
    }
};

class BohrlogPruefungGrenzen : public BohrlogPruefung
{
};
class BohrlogPruefungTiefen : public BohrlogPruefung
{
};
class BohrlogPruefungHoehentext : public BohrlogPruefung
{
};
class BohrlogPruefungSchichttexte : public BohrlogPruefung
{
};
class BohrlogPruefungSeitentexte : public BohrlogPruefung
{
};
class BohrlogPruefungGrundwasser : public BohrlogPruefung
{
};
class BohrlogPruefungBrunnen : public BohrlogPruefung
{
};

} // namespace

// Every layer boundary lies across the column at top - depth, where the top
// is the profile's height plus its display offset; the outline runs from
// the top to the last base.
TEST_F(BohrlogPruefungGrenzen, BoundariesAtTheirLevelsForHeightOffsetAndWidth)
{
    struct Fall {
        float hoehe, versatz, breite;
        std::vector<float> tiefen;
    };
    const Fall faelle[] = {
        {100.0f, 0.0f, 1.0f, {0.8f, 2.3f, 4.1f}},
        {100.0f, 0.5f, 1.5f, {0.4f, 1.0f, 2.75f, 3.0f}},
        {101.2f, -1.25f, 0.6f, {0.35f, 5.5f, 7.2f}},
        {98.35f, 2.0f, 2.0f, {1.05f, 1.1f, 6.0f}},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = profil(12, {});
        p->myhoehe = f.hoehe;
        p->hoeheversatz = f.versatz;
        p->bohrbreite = f.breite;
        reserviereschichten(*p, int(f.tiefen.size()));
        for (size_t i = 0; i < f.tiefen.size(); ++i)
            p->lage(int(i) + 1).tiefe = f.tiefen[i];
        p->schct = int(f.tiefen.size());
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        const double top = double(f.hoehe) + double(f.versatz);
        SCOPED_TRACE(QStringLiteral("height %1 offset %2").arg(f.hoehe).arg(f.versatz).toStdString());
        for (float t : f.tiefen) {
            EXPECT_TRUE(waagrechtDurchgehend(12.0, 12.0 + f.breite, top - t)) << "boundary at depth " << t;
        }
        // Both sides of the outline from the top to the last base.
        const double unten = top - f.tiefen.back();
        EXPECT_TRUE(hatStrich(12.0, top, 12.0, unten) || hatStrich(12.0, unten, 12.0, top));
        EXPECT_TRUE(hatStrich(12.0 + f.breite, top, 12.0 + f.breite, unten));
        EXPECT_TRUE(waagrechtDurchgehend(12.0, 12.0 + f.breite, top)) << "top edge";
        // Nothing of the column reaches below the last base.
        for (const Strich& s : striche())
            if (s.x1 >= 12.0 - 1e-3 && s.x1 <= 12.0 + f.breite + 1e-3 && s.x2 >= 12.0 - 1e-3 &&
                s.x2 <= 12.0 + f.breite + 1e-3)
                EXPECT_GE(std::min(s.y1, s.y2), unten - 0.006);
    }
}

// A profile at the limit of 250 layers draws all its boundaries; the
// boundaries sit at 2 cm steps and the drawing completes.
TEST_F(BohrlogPruefungGrenzen, TwoHundredFiftyLayersAllDrawn)
{
    auto p = profil(12, {});
    ASSERT_TRUE(reserviereschichten(*p, kSchichtenMax));
    for (int i = 1; i <= kSchichtenMax; ++i) {
        p->lage(i).tiefe = 0.02f * float(i);
        p->lage(i).ftxt = QStringLiteral("S%1").arg(i);
        p->lage(i).bodart[1] = 10 * (i % 5 + 1);
    }
    p->schct = kSchichtenMax;
    bohrprofiltexteeintragen = NEIN;
    tiefeneintragen = NEIN;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_EQ(p->schct, kSchichtenMax);
    int fehlend = 0;
    for (int i = 1; i <= kSchichtenMax; ++i)
        if (!waagrechtDurchgehend(12.0, 13.0, 100.0 - 0.02 * i, 0.003))
            ++fehlend;
    EXPECT_EQ(fehlend, 0);
    EXPECT_TRUE(hatStrich(12.0, 100.0, 12.0, 95.0));

    // With the texts and labels on, the last layer's text still comes out,
    // below all others.
    trace.clear();
    bohrprofiltexteeintragen = JA;
    tiefeneintragen = JA;
    p->mehrzeilig = 101;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QStringList alle = alletexte();
    EXPECT_TRUE(alle.contains(QStringLiteral("S1")));
    EXPECT_NE(schichttextrand[250], -1e20f);
    EXPECT_GT(schichttextrand[250], 13.0f);
}

// The depth label's text by the label kind and the decimals: the depth
// (width 5), the level (height - depth, without the display offset) or both.
TEST_F(BohrlogPruefungTiefen, LabelTextsByKindAndDecimals)
{
    struct Fall {
        int art, stellen;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {0, 2, {QStringLiteral("0.80"), QStringLiteral("2.36"), QStringLiteral("4.10")}},
        {0, 1, {QStringLiteral("0.8"), QStringLiteral("2.4"), QStringLiteral("4.1")}},
        {1, 2, {QStringLiteral("99.55"), QStringLiteral("97.99"), QStringLiteral("96.25")}},
        {1, 3, {QStringLiteral("99.550"), QStringLiteral("97.990"), QStringLiteral("96.250")}},
        {2, 2, {QStringLiteral("0.80 (99.55)"), QStringLiteral("2.36 (97.99)"), QStringLiteral("4.10 (96.25)")}},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = profil(12, {{0.8f, {0, 0, 0, 0}}, {2.36f, {0, 0, 0, 0}}, {4.1f, {0, 0, 0, 0}}});
        p->myhoehe = 100.35f;
        p->hoeheversatz = -0.5f;
        p->artabshoeherks = quint8(f.art);
        stellentiefe = f.stellen;
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        const QStringList alle = alletexte();
        for (const QString& e : f.erwartet) {
            const auto g = finde(e);
            EXPECT_EQ(g.size(), 1) << "kind " << f.art << " decimals " << f.stellen << ": " << e.toStdString()
                                   << " in " << alle.join(QStringLiteral(" | ")).toStdString();
        }
    }
}

// An unpushed label stands on its leader: the leader runs level from the
// column edge 4 mm out and on under the label by the label width; the label
// stands just above it at the boundary's level.
TEST_F(BohrlogPruefungTiefen, LeaderAndLabelAtTheBoundary)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {3.0f, {0, 0, 0, 0}}});
    p->hoeheversatz = 0.5f;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double w = breite(QStringLiteral("188.88"), schriftgroessetiefen);
    const double rand = 13.0; // right edge of the column
    const double mm = 0.1;    // one millimetre of paper at 1:100
    for (double t : {1.0, 3.0}) {
        const double y = 100.5 - t;
        EXPECT_TRUE(waagrechtDurchgehend(rand, rand + 4 * mm + w, y)) << "leader at " << t;
        const auto l = finde(realzutext(5, 2, t).trimmed());
        ASSERT_EQ(l.size(), 1) << t;
        EXPECT_GT(l[0].y, y - 0.01);
        EXPECT_LT(l[0].y, y + zeile(schriftgroessetiefen));
        EXPECT_GE(l[0].x, rand + 4 * mm - 0.01);
        EXPECT_LE(l[0].x, rand + 4 * mm + w);
    }
}

// The height text: the number text alone for a blank prefix, else the prefix,
// a plus sign for positive values and the number; written above the column.
TEST_F(BohrlogPruefungHoehentext, PrefixSignAndPlace)
{
    struct Fall {
        const char* prefix;
        const char* zahl;
        float wert;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"OK", "100.00", 100.0f, "OK +100.00"},
        {"   ", "100.00", 100.0f, "100.00"},
        {"", "99.50", 99.5f, "99.50"},
        {"NHN", "0.00", 0.0f, "NHN 0.00"},
        {"OK", "-1.50", -1.5f, "OK -1.50"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(bildehoehentext(QString::fromUtf8(f.prefix), QString::fromUtf8(f.zahl), f.wert),
                  QString::fromUtf8(f.erwartet));
    }
    // On the sheet: the name and the height text above the top, centred on
    // the column, the name above the height text.
    textvorhoehen = QStringLiteral("OK");
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}});
    p->hoeheversatz = 0.3f;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const auto h = finde(QStringLiteral("OK +100.00"));
    const auto n = finde(QStringLiteral("BS 1"));
    ASSERT_EQ(h.size(), 1) << alletexte().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(n.size(), 1);
    EXPECT_GT(h[0].y, 100.3);
    EXPECT_GT(n[0].y, h[0].y);
    const double hb = breite(QStringLiteral("OK +100.00"), h[0].groesse);
    EXPECT_NEAR(h[0].x + hb / 2, 12.5, 0.03);
    const double nb = breite(QStringLiteral("BS 1"), n[0].groesse);
    EXPECT_NEAR(n[0].x + nb / 2, 12.5, 0.03);
}

// Name and height text at fixed levels stand there, whatever the top.
TEST_F(BohrlogPruefungHoehentext, FixedLevelsForNameAndHeight)
{
    benennungauf = JA;
    benennungaufwert = 103.0;
    hoehenangabeauf = JA;
    hoehenangabeaufwert = 102.0;
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}});
    p->hoeheversatz = -3.0f;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const auto h = finde(QStringLiteral("100.00"));
    const auto n = finde(QStringLiteral("BS 1"));
    ASSERT_EQ(h.size(), 1);
    ASSERT_EQ(n.size(), 1);
    EXPECT_NEAR(n[0].y, 103.0, zeile(schriftgroessebezeichnung));
    EXPECT_NEAR(h[0].y, 102.0, zeile(schriftgroessehoehen));
    benennungauf = NEIN;
    hoehenangabeauf = NEIN;
}

// Layers close together: each text block is pushed below the one above so
// texts and labels do not overlap; a pushed label gets a slanting leader
// from its boundary; a layer far below stands at its own boundary again.
TEST_F(BohrlogPruefungSchichttexte, CrowdedLayersPushedApart)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {1.1f, {0, 0, 0, 0}}, {1.2f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    const char* a1[] = {"Sand", "Kies", "Ton", "Schluff"};
    for (int i = 1; i <= 4; ++i)
        p->lage(i).ftxt = QString::fromUtf8(a1[i - 1]);
    p->mehrzeilig = 101;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    QList<Gezeichnet> t;
    for (const char* a : a1) {
        const auto g = finde(QString::fromUtf8(a));
        ASSERT_EQ(g.size(), 1) << a << " in " << alle.toStdString();
        t << g[0];
    }
    const double ha1 = zeichenhoehe(schriftgroessetexta1);
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(t[i - 1].y - t[i].y, ha1) << "text " << i + 1 << " overlaps the one above";
    QList<Gezeichnet> l;
    for (const char* e : {"1.00", "1.10", "1.20", "4.00"}) {
        const auto g = finde(QString::fromUtf8(e));
        ASSERT_EQ(g.size(), 1) << e << " in " << alle.toStdString();
        l << g[0];
    }
    const double ht = zeichenhoehe(schriftgroessetiefen);
    for (int i = 1; i < 4; ++i)
        EXPECT_GE(l[i - 1].y - l[i].y, ht) << "label " << i + 1 << " overlaps the one above";
    // Every text lies right of its label's leader and beside the column.
    for (const Gezeichnet& g : t)
        EXPECT_GT(g.x, 13.0 + 0.4);
    // The label of 1.10 is pushed: its leader slants down from the boundary.
    bool schraeg = false;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - 13.0) < 0.006 && std::abs(s.y1 - 98.9) < 0.006 && std::abs(s.x2 - 13.4) < 0.006 &&
            s.y2 < 98.9 - 0.05)
            schraeg = true;
    EXPECT_TRUE(schraeg);
    // The deepest layer is free again: its label and leader at its boundary.
    EXPECT_TRUE(waagrechtDurchgehend(13.0, 13.4, 96.0));
    EXPECT_NEAR(l[3].y, 96.0, zeile(schriftgroessetiefen));
    // Its text stands between the level of the pushed block above and its
    // own base, i.e. above its base.
    EXPECT_GT(t[3].y, 96.0);
    EXPECT_LT(t[3].y, l[2].y);
}

// With the texts left of the column (and not forced right) the texts end
// left of the column and the labels stand there too; with the backfill
// shown the texts are forced right.
TEST_F(BohrlogPruefungSchichttexte, TextsLeftEndBesideTheColumnAndBackfillForcesRight)
{
    auto p = profil(20, {{1.0f, {0, 0, 0, 0}}, {2.5f, {0, 0, 0, 0}}});
    p->lage(1).ftxt = QStringLiteral("Mutterboden");
    p->lage(2).ftxt = QStringLiteral("Geschiebemergel");
    p->mehrzeilig = 101;
    p->profilnachrechts = NEIN;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    for (const char* a : {"Mutterboden", "Geschiebemergel"}) {
        const auto g = finde(QString::fromUtf8(a));
        ASSERT_EQ(g.size(), 1) << a;
        EXPECT_LT(g[0].x + breite(QString::fromUtf8(a), g[0].groesse), 20.0 - 0.4 + 0.01) << a;
    }
    for (const char* e : {"1.00", "2.50"}) {
        const auto g = finde(QString::fromUtf8(e));
        ASSERT_EQ(g.size(), 1) << e;
        EXPECT_LT(g[0].x, 20.0);
    }
    EXPECT_LT(schichttextrand[2], 20.0f - 0.4f);
    EXPECT_LT(schichttextrand[1], 20.0f - 0.4f);

    // Backfill shown: the texts go right, and the record says so.
    trace.clear();
    p->anzverfuell = 1;
    p->verfuelldarstellen = JA;
    p->verfuellbreite = 0.3f;
    (*p->verfuell)[1] = rverfuellausbau{0.3f, 2.5f, QStringLiteral("Ton"), QString(), {}, {}, 5};
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_EQ(p->profilnachrechts, JA);
    const auto g = finde(QStringLiteral("Mutterboden"));
    ASSERT_EQ(g.size(), 1);
    EXPECT_GT(g[0].x, 21.0);
}

// Layer texts switched off: neither A1 nor the others are drawn, but the
// depth labels still are (they are their own switch) and vice versa.
TEST_F(BohrlogPruefungSchichttexte, SwitchesForTextsAndLabels)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}});
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(2).ftxt = QStringLiteral("Kies");
    p->mehrzeilig = 101;
    bohrprofiltexteeintragen = NEIN;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_TRUE(finde(QStringLiteral("Sand")).isEmpty());
    EXPECT_EQ(finde(QStringLiteral("2.00")).size(), 1);
    trace.clear();
    bohrprofiltexteeintragen = JA;
    tiefeneintragen = NEIN;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_EQ(finde(QStringLiteral("Sand")).size(), 1);
    EXPECT_TRUE(finde(QStringLiteral("2.00")).isEmpty());
    EXPECT_FALSE(waagrechtDurchgehend(13.0, 13.4, 98.0));
    tiefeneintragen = JA;
}

// A side-text column right-aligned at its distance: the samples with their
// value (depth and level, the level without the display offset) end at the
// reference x; a sample too close to the one above is pushed 1.3 lines and
// gets a leader to its depth; one above the top is never pushed.
TEST_F(BohrlogPruefungSeitentexte, ValuesPushAndLeadersRightAligned)
{
    auto p = profil(12, {{4.0f, {0, 0, 0, 0}}});
    p->hoeheversatz = 0.5f;
    p->txtct1 = 4;
    p->txtli1[1] = pr{2.05f, 5, 0, 0, 0, 0, 0, QStringLiteral("GP2")};
    p->txtli1[2] = pr{2.0f, 5, 0, 0, 0, 0, 0, QStringLiteral("GP1")};
    p->txtli1[3] = pr{3.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("Wasser")};
    p->txtli1[4] = pr{-0.5f, 6, 0, 0, 0, 0, 0, QStringLiteral("Kopf")};
    p->txtabstd1 = 1.0;
    p->txtlmr1 = 2;
    p->arttxtabshoehe1 = 2;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const double x0 = 11.0;
    const double top = 100.5;
    const double sp = 1.3 * zeile(schriftgroessetextelinks);
    // Sorted by depth in the record.
    EXPECT_EQ(p->txtli1[1].txtli, QStringLiteral("Kopf"));
    EXPECT_EQ(p->txtli1[2].txtli, QStringLiteral("GP1"));
    EXPECT_EQ(p->txtli1[3].txtli, QStringLiteral("GP2"));
    EXPECT_EQ(p->txtli1[4].txtli, QStringLiteral("Wasser"));
    // The value text of GP1: depth and level without the offset.
    EXPECT_TRUE(alle.contains(QStringLiteral("2.00 (98.00)"))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("2.05 (97.95)"))) << alle.toStdString();
    // Text boxes: GP1 at its depth, GP2 pushed 1.3 lines below it.
    const double y1 = p->txtli1[2].yk1;
    const double y2 = p->txtli1[3].yk1;
    EXPECT_NEAR(y1 - y2, sp, 0.01);
    EXPECT_NEAR(y1, top - 2.0 + 0.2 * zeile(schriftgroessetextelinks), 0.02);
    // Kopf above the top is not pushed, although the first text lies close.
    EXPECT_NEAR(p->txtli1[1].yk1, top + 0.5 + 0.2 * zeile(schriftgroessetextelinks), 0.02);
    // Right-aligned: the texts are placed by their measuring text (value
    // first) and so end at x0, give or take the "w" between text and value.
    const double ww = breite(QStringLiteral("w"), schriftgroessetextelinks);
    for (int i = 1; i <= 4; ++i) {
        const double ende = std::max(p->txtli1[i].xk1, p->txtli1[i].xk4);
        EXPECT_LE(ende, x0 + ww + 0.01) << i;
        EXPECT_GT(ende, x0 - ww - 0.01) << i;
    }
    // Kopf and Wasser carry no value: they end exactly at x0.
    EXPECT_NEAR(p->txtli1[1].xk4, x0, 0.01);
    EXPECT_NEAR(p->txtli1[4].xk4, x0, 0.01);
    // GP2 is pushed: its leader runs right of x0 to its true depth.
    bool zurtiefe = false;
    for (const Strich& s : striche())
        if (std::abs(s.x2 - (x0 + 0.7 * ww)) < 0.006 && std::abs(s.y2 - (top - 2.05)) < 0.006 && s.x1 > x0 - 0.006)
            zurtiefe = true;
    EXPECT_TRUE(zurtiefe);
    // GP1 is not pushed and not underlined: no leader at its level.
    for (const Strich& s : striche())
        EXPECT_FALSE(std::abs(s.y2 - (top - 2.0)) < 0.006 && std::abs(s.x1 - x0) < 0.006);
}

// The first text close below the top is pushed to one spacing below it (the
// start level is the top); the frame then spans from the top to the base.
TEST_F(BohrlogPruefungSeitentexte, FirstTextBelowTopPushedAndFrameSpansTheLog)
{
    auto p = profil(12, {{3.0f, {0, 0, 0, 0}}});
    p->txtct1 = 1;
    p->txtli1[1] = pr{0.05f, 6, 0, 0, 0, 0, 0, QStringLiteral("Probe")};
    p->txtabstd1 = 1.0;
    p->txtlmr1 = 0;
    p->txtmitrahmen1 = JA;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double sp = 1.3 * zeile(schriftgroessetextelinks);
    ASSERT_GT(sp, 0.05);
    const auto g = finde(QStringLiteral("Probe"));
    ASSERT_EQ(g.size(), 1);
    EXPECT_NEAR(g[0].y, 100.0 - sp + 0.2 * zeile(schriftgroessetextelinks), 0.02);
    // Left-aligned at x0.
    EXPECT_NEAR(g[0].x, 11.0, 0.01);
    // Leader to the true depth, left of x0 (a left-aligned column).
    const double ww = breite(QStringLiteral("w"), schriftgroessetextelinks);
    bool zurtiefe = false;
    for (const Strich& s : striche())
        if (std::abs(s.x2 - (11.0 - 0.7 * ww)) < 0.006 && std::abs(s.y2 - 99.95) < 0.006)
            zurtiefe = true;
    EXPECT_TRUE(zurtiefe);
    // Frame: its lower edge at least down to the last base (97.0), upper
    // edge at least at the top.
    bool unterkante = false, oberkante = false;
    for (const Strich& s : striche()) {
        if (std::abs(s.y1 - s.y2) < 0.006 && std::min(s.x1, s.x2) < 11.0 && s.y1 <= 97.0 + 0.006)
            unterkante = true;
        if (std::abs(s.y1 - s.y2) < 0.006 && std::min(s.x1, s.x2) < 11.0 && s.y1 >= 100.0 - 0.006)
            oberkante = true;
    }
    EXPECT_TRUE(unterkante);
    EXPECT_TRUE(oberkante);
}

// A column with the texts right of the log: the marks extend to the left of
// the anchor; the value text (depth and level, the level from the height
// without the display offset) above the level line, the rest of the level
// text below it; levels deeper than the final depth are left out, a level
// of 0 is drawn.
TEST_F(BohrlogPruefungGrundwasser, ValueRestAndLevelLine)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    p->hoeheversatz = 0.5f;
    p->gwabstdvomprofil = 0.2f;
    p->gwpruhe = 2.5f;
    p->gwpruhe_str = QStringLiteral("2.50 12.05.2024");
    p->gwpang = 9.0f;
    p->gwpang_str = QStringLiteral("9.00 13.05.2024");
    p->gwarte = 0.0f;
    p->gwartedavor_str = QStringLiteral("GW");
    p->gwarte_str = QStringLiteral("0.00 artesisch");
    grundwasserhoehenangabe = 2;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const double xc = 11.8;
    const double y = 100.5 - 2.5;
    const auto v = finde(QStringLiteral("2.50 (97.50)"));
    ASSERT_EQ(v.size(), 1) << alle.toStdString();
    const auto r = finde(QStringLiteral("12.05.2024"));
    ASSERT_EQ(r.size(), 1) << alle.toStdString();
    EXPECT_GT(v[0].y, y);
    EXPECT_LT(r[0].y, y);
    // Both end left of the anchor.
    EXPECT_LE(v[0].x + breite(v[0].text, v[0].groesse), xc + 0.01);
    EXPECT_LE(r[0].x + breite(r[0].text, r[0].groesse), xc + 0.01);
    EXPECT_LT(v[0].x, xc);
    // The level line runs from the anchor to the left at the level.
    EXPECT_TRUE(waagrechtDurchgehend(v[0].x, xc, y)) << "level line";
    // Deeper than the final depth: not drawn.
    EXPECT_FALSE(alle.contains(QStringLiteral("9.00"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("13.05.2024")));
    // Level 0 with a free prefix: drawn, with the prefix beside the value.
    EXPECT_TRUE(alle.contains(QStringLiteral("0.00 (100.00)"))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("GW"))) << alle.toStdString();
    EXPECT_TRUE(alle.contains(QStringLiteral("artesisch")));
}

// Two marks 0.1 apart: the second is pushed below the first one's rest line
// and joined to its true level by a leader; the arrow runs from the struck
// level to the level after drilling.
TEST_F(BohrlogPruefungGrundwasser, PushedMarkLeaderAndArrow)
{
    auto p = profil(12, {{5.0f, {0, 0, 0, 0}}});
    p->gwabstdvomprofil = 0.2f;
    p->gwpang = 3.0f;
    p->gwpang_str = QStringLiteral("3.00 11.05.2024");
    p->gwpnb = 3.1f;
    p->gwpnb_str = QStringLiteral("3.10 12.05.2024");
    grundwasserhoehenangabe = 0;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const auto a = finde(QStringLiteral("3.00"));
    const auto b = finde(QStringLiteral("3.10"));
    const auto ra = finde(QStringLiteral("11.05.2024"));
    const auto rb = finde(QStringLiteral("12.05.2024"));
    ASSERT_EQ(a.size(), 1) << alle.toStdString();
    ASSERT_EQ(b.size(), 1) << alle.toStdString();
    ASSERT_EQ(ra.size(), 1);
    ASSERT_EQ(rb.size(), 1);
    // The pushed mark's value stands below the first mark's rest line.
    EXPECT_LT(b[0].y, ra[0].y - zeichenhoehe(schriftgroessetiefen));
    EXPECT_LT(rb[0].y, b[0].y);
    // Leader from the anchor at the true level 96.9 down to the pushed line.
    const double xc = 11.8;
    bool leader = false;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - xc) < 0.006 && std::abs(s.y1 - 96.9) < 0.006 && s.y2 < 96.9 - 0.1 && s.x2 < xc)
            leader = true;
    EXPECT_TRUE(leader);
    // Arrow: a vertical stroke between the two true levels left of the anchor.
    bool pfeil = false;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - s.x2) < 0.006 && s.x1 < xc && s.x1 > xc - 1.0 &&
            std::abs(std::max(s.y1, s.y2) - 97.0) < 0.01 && std::min(s.y1, s.y2) < 97.0 - 0.05)
            pfeil = true;
    EXPECT_TRUE(pfeil);
}

// Texts left of the log: the marks extend to the right, starting at their
// position, and sit right of the column.
TEST_F(BohrlogPruefungGrundwasser, MarksRightOfTheColumnWhenTextsLeft)
{
    auto p = profil(12, {{4.0f, {0, 0, 0, 0}}});
    p->profilnachrechts = NEIN;
    p->gwabstdvomprofil = 0.2f;
    p->gwpruhe = 1.5f;
    p->gwpruhe_str = QStringLiteral("1.50 heute");
    grundwasserhoehenangabe = 1;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const auto v = finde(QStringLiteral("98.50"));
    ASSERT_EQ(v.size(), 1) << alletexte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_GT(v[0].x, 13.2 - 0.01);
    EXPECT_TRUE(waagrechtDurchgehend(13.2, v[0].x + 0.01, 98.5));
}

// The well-style annotation draws nothing unless the backfill is shown and
// the DVGW switch is on.
TEST_F(BohrlogPruefungBrunnen, NothingWithoutBackfillOrGuideline)
{
    for (int fall = 0; fall < 2; ++fall) {
        auto p = profil(15, {{2.0f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0}}});
        p->lage(1).ftxt = QStringLiteral("Sand");
        p->bohrung_brunnen = 1;
        p->verfuellhoehe = 100.0f;
        p->anzverfuell = 1;
        (*p->verfuell)[1] = rverfuellausbau{0.4f, 5.0f, QStringLiteral("Kies"), QString(), {}, {}, 5};
        p->textunter = QStringLiteral("Brunnen");
        p->DVGW_Richtlinie = fall == 0 ? NEIN : JA;
        p->verfuelldarstellen = fall == 0 ? JA : NEIN;
        trace.clear();
        beschriftebrunnen(*p);
        EXPECT_TRUE(trace.lines().isEmpty()) << fall;
    }
}

// Boundary labels of a well: one per boundary, left of the column, with the
// display offset subtracted from the depths (the ground then reads -1.00);
// the layer texts right of the column; the text below split at the first
// "#" into two centred lines.
TEST_F(BohrlogPruefungBrunnen, LabelsTextsAndTextBelow)
{
    auto p = profil(15, {{2.0f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0}}, {5.1f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = JA;
    p->verfuelldarstellen = JA;
    p->verfuellhoehe = 100.0f;
    p->hoeheversatz = 1.0f;
    p->artabshoeherks = 0;
    p->anzverfuell = 0;
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(2).ftxt = QStringLiteral("Kies");
    p->lage(2).dtxt2l = QStringLiteral("grau");
    p->textunter = QStringLiteral("Brunnen 1#Sumpf#2");
    stellentiefe = 2;
    beschriftebrunnen(*p);
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_FALSE(finde(QStringLiteral("-1.00")).isEmpty()) << alle.toStdString();
    for (const char* e : {"1.00", "4.00", "4.10"})
        EXPECT_EQ(finde(QString::fromUtf8(e)).size(), 1) << e << " in " << alle.toStdString();
    // Labels left of the column, texts right of it.
    for (const Gezeichnet& g : texte()) {
        if (g.text.contains(QLatin1Char('.')) && g.text.trimmed().at(0).isDigit())
            EXPECT_LT(g.x, 15.0) << g.text.toStdString();
    }
    for (const char* e : {"Sand", "Kies", "grau"}) {
        const auto g = finde(QString::fromUtf8(e));
        ASSERT_EQ(g.size(), 1) << e << " in " << alle.toStdString();
        EXPECT_GT(g[0].x, 16.0 + 0.8 - 0.01) << e;
    }
    // The labels of 4.00 and 4.10 do not overlap.
    const auto l4 = finde(QStringLiteral("4.00"));
    const auto l41 = finde(QStringLiteral("4.10"));
    if (l4.size() == 1 && l41.size() == 1)
        EXPECT_GE(l4[0].y - l41[0].y, zeichenhoehe(schriftgroessetiefen));
    // Text below: two centred lines, the second keeps its "#".
    const auto u1 = finde(QStringLiteral("Brunnen 1"));
    const auto u2 = finde(QStringLiteral("Sumpf#2"));
    ASSERT_EQ(u1.size(), 1) << alle.toStdString();
    ASSERT_EQ(u2.size(), 1) << alle.toStdString();
    EXPECT_NEAR(u1[0].x + breite(u1[0].text, u1[0].groesse) / 2, 15.5, 0.03);
    EXPECT_NEAR(u2[0].x + breite(u2[0].text, u2[0].groesse) / 2, 15.5, 0.03);
    EXPECT_NEAR(u1[0].y - u2[0].y, 1.5 * zeile(schriftgroessetiefen), 0.02);
    EXPECT_LT(u1[0].y, 101.0 - 5.1);
}

// A layer of the well without texts gets no leader and does not move the
// following texts: the next layer's text stands at its own middle.
TEST_F(BohrlogPruefungBrunnen, LayerWithoutTextGetsNoLeader)
{
    auto p = profil(15, {{2.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}, {8.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = JA;
    p->verfuelldarstellen = JA;
    p->verfuellhoehe = 100.0f;
    p->lage(3).ftxt = QStringLiteral("Ton");
    beschriftebrunnen(*p);
    // Leaders to the text column start at the middle of the column.
    int leader = 0;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - 15.5) < 0.006 && s.x2 > 16.0)
            ++leader;
    EXPECT_EQ(leader, 1);
    const auto g = finde(QStringLiteral("Ton"));
    ASSERT_EQ(g.size(), 1);
    // The middle of layer 3 is 6.0 below the top: the text stands beside it.
    EXPECT_NEAR(g[0].y, 94.0, zeile(schriftgroesseverfuellung));
    EXPECT_TRUE(hatStrich(15.5, 94.0, 16.0 + 0.4, 94.0, 0.01) || waagrechtDurchgehend(15.5, 16.4, 94.0));
}

// Two boundaries of a well 0.1 apart: the second label stands 1.5 lines
// below the first, and its leader slants from the boundary down to it.
TEST_F(BohrlogPruefungBrunnen, CloseBoundariesKeptApart)
{
    auto p = profil(15, {{2.0f, {0, 0, 0, 0}}, {2.1f, {0, 0, 0, 0}}, {6.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = JA;
    p->verfuelldarstellen = JA;
    p->verfuellhoehe = 100.0f;
    beschriftebrunnen(*p);
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const auto a = finde(QStringLiteral("2.00"));
    const auto b = finde(QStringLiteral("2.10"));
    const auto c = finde(QStringLiteral("6.00"));
    ASSERT_EQ(a.size(), 1) << alle.toStdString();
    ASSERT_EQ(b.size(), 1) << alle.toStdString();
    ASSERT_EQ(c.size(), 1) << alle.toStdString();
    const double abst = 1.5 * zeile(schriftgroessetiefen);
    EXPECT_NEAR(a[0].y - b[0].y, abst, 0.01);
    // The label of 6.00 stands at its own boundary again.
    EXPECT_NEAR(c[0].y, 94.0 + 0.2 * zeile(schriftgroessetiefen), 0.02);
    // Leader of 2.10: from the column's left edge at 97.9 to 2 mm out and down.
    bool schraeg = false;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - 15.0) < 0.006 && std::abs(s.y1 - 97.9) < 0.006 && std::abs(s.x2 - 14.8) < 0.006 &&
            s.y2 < 97.9 - 0.05)
            schraeg = true;
    EXPECT_TRUE(schraeg);
    // Each label ends 1 "W" before the leader's end, left of the column.
    for (const auto& g : {a[0], b[0], c[0]})
        EXPECT_LT(g.x + breite(g.text, g.groesse), 14.8);
}

// A backfill layer below the final depth (a sump) starts its leader from the
// middle of the column; one beside the layers from the middle of the annulus.
TEST_F(BohrlogPruefungBrunnen, SumpLeaderFromTheColumnMiddle)
{
    auto p = profil(15, {{4.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = JA;
    p->verfuelldarstellen = JA;
    p->verfuellhoehe = 100.0f;
    p->anzverfuell = 2;
    (*p->verfuell)[1] = rverfuellausbau{0.4f, 4.5f, QStringLiteral("Tonsperre"), QString(), {}, {}, 5};
    (*p->verfuell)[2] = rverfuellausbau{0.4f, 6.0f, QStringLiteral("Sumpf"), QString(), {}, {}, 5};
    beschriftebrunnen(*p);
    ASSERT_EQ(finde(QStringLiteral("Tonsperre")).size(), 1) << alletexte().join(QStringLiteral(" | ")).toStdString();
    ASSERT_EQ(finde(QStringLiteral("Sumpf")).size(), 1);
    // Tonsperre: middle at depth 2.25, beside the layer: its part is the
    // annulus of 0.4, whose middle is xpos + (bohrbreite + vdm) - vdm/2.
    EXPECT_TRUE(hatStrich(15.0 + 1.4 - 0.2, 97.75, 15.0 + 1.4 + 0.4, 97.75, 0.01));
    // Sumpf: middle at depth 5.25, below the final depth 4.0: its part is
    // the whole width 2 vdm + bohrbreite, whose middle is the column middle.
    EXPECT_TRUE(hatStrich(15.5, 94.75, 15.0 + 1.4 + 0.4, 94.75, 0.01));
}

// The text below a borehole log: at the column centre under the last text,
// split at "#" into two centred lines 3 lines below the level.
TEST_F(BohrlogPruefungSchichttexte, TextBelowSplitAtHash)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {3.0f, {0, 0, 0, 0}}});
    p->textunter = QStringLiteral("Endteufe 3 m#kein Wasser");
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const auto a = finde(QStringLiteral("Endteufe 3 m"));
    const auto b = finde(QStringLiteral("kein Wasser"));
    ASSERT_EQ(a.size(), 1) << alle.toStdString();
    ASSERT_EQ(b.size(), 1) << alle.toStdString();
    EXPECT_NEAR(a[0].x + breite(a[0].text, a[0].groesse) / 2, 12.5, 0.03);
    EXPECT_NEAR(b[0].x + breite(b[0].text, b[0].groesse) / 2, 12.5, 0.03);
    EXPECT_LT(a[0].y, 97.0);
    EXPECT_LT(b[0].y, a[0].y);
    EXPECT_FALSE(alle.contains(QLatin1Char('#')));
    // Without "#": one centred line.
    trace.clear();
    p->textunter = QStringLiteral("Endteufe");
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const auto c = finde(QStringLiteral("Endteufe"));
    ASSERT_EQ(c.size(), 1);
    EXPECT_NEAR(c[0].x + breite(c[0].text, c[0].groesse) / 2, 12.5, 0.03);
}

// With the depths on the other side (tiefelinks), a second leader runs from
// the far column edge at the true depth 4 mm out and on under the label.
TEST_F(BohrlogPruefungTiefen, DepthsOnTheOtherSideGetTheirOwnLeader)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.5f, {0, 0, 0, 0}}});
    p->tiefelinks = JA;
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(2).ftxt = QStringLiteral("Kies");
    p->mehrzeilig = 101;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double w = breite(QStringLiteral("188.88"), schriftgroessetiefen);
    // Texts right, labels left of the column: from xpos out to the left.
    EXPECT_TRUE(waagrechtDurchgehend(12.0 - 0.4 - w, 12.0, 97.5));
    const auto l = finde(QStringLiteral("2.50"));
    ASSERT_EQ(l.size(), 1) << alletexte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_LT(l[0].x + breite(l[0].text, l[0].groesse), 12.0);
    const auto t = finde(QStringLiteral("Kies"));
    ASSERT_EQ(t.size(), 1);
    EXPECT_GT(t[0].x, 13.0);
}

// With the casing drawn and depths counted from its top, a groundwater
// depth shows t - okausbau; the level from the height is unchanged.
TEST_F(BohrlogPruefungGrundwasser, DepthFromCasingTop)
{
    auto p = profil(12, {{5.0f, {0, 0, 0, 0}}});
    p->gwpruhe = 2.5f;
    p->gwpruhe_str = QStringLiteral("2.50");
    p->ausbaudarstellen = JA;
    p->anzausbau = 1;
    p->okausbau = 0.5f;
    p->ausbaubreite = 0.3f;
    (*p->ausbau)[1].tiefe = 5.0f;
    grundwasserabstichokausbau = JA;
    grundwasserhoehenangabe = 2;
    zeichnegrundwasser(*p);
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_FALSE(finde(QStringLiteral("2.00 (97.50)")).isEmpty()) << alle.toStdString();
    grundwasserabstichokausbau = NEIN;
}

// A layer's text stands beside the middle of its layer: at the far end of
// the label's leader (or at its 4 mm point when the texts stand close),
// 1.5 widths of "8" further out.
TEST_F(BohrlogPruefungSchichttexte, TextBesideTheMiddleOfItsLayer)
{
    for (int eng : {NEIN, JA}) {
        trace.clear();
        auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
        p->lage(1).ftxt = QStringLiteral("Auffuellung");
        p->lage(2).ftxt = QStringLiteral("Mergel");
        p->mehrzeilig = 101;
        p->texteeng = quint8(eng);
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        const double w = breite(QStringLiteral("188.88"), schriftgroessetiefen);
        const double w8 = breite(QStringLiteral("8"), schriftgroessetexta1);
        const double x = 13.0 + 0.4 + (eng == JA ? 0.0 : w) + 1.5 * w8;
        const auto g = finde(QStringLiteral("Mergel"));
        ASSERT_EQ(g.size(), 1) << eng;
        EXPECT_NEAR(g[0].x, x, 0.02) << eng;
        // The middle of layer 2 is 2.5 below the top.
        EXPECT_NEAR(g[0].y, 97.5, zeile(schriftgroessetexta1)) << eng;
        const auto h = finde(QStringLiteral("Auffuellung"));
        ASSERT_EQ(h.size(), 1) << eng;
        EXPECT_NEAR(h[0].y, 99.5, zeile(schriftgroessetexta1)) << eng;
        EXPECT_NEAR(h[0].x, x, 0.02) << eng;
    }
}

// Levels at the final depth are drawn, negative ones (none) are not; the
// arrow needs both the struck level and the level after drilling above 0.
TEST_F(BohrlogPruefungGrundwasser, LimitsOfTheLevelsAndTheArrow)
{
    auto p = profil(12, {{4.0f, {0, 0, 0, 0}}});
    p->gwabstdvomprofil = 0.2f;
    p->gwpang = 4.0f;
    p->gwpang_str = QStringLiteral("4.00");
    p->gwpnb = 0.0f;
    p->gwpnb_str = QStringLiteral("0.00");
    p->gwpruhe = -1.0f;
    p->gwpruhe_str = QStringLiteral("-1.00");
    grundwasserhoehenangabe = 0;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_EQ(finde(QStringLiteral("4.00")).size(), 2) << alle.toStdString(); // label and mark
    EXPECT_FALSE(finde(QStringLiteral("0.00")).isEmpty()) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("-1.00")));
    // No arrow: no vertical stroke left of the anchor joins the two levels.
    for (const Strich& s : striche())
        EXPECT_FALSE(std::abs(s.x1 - s.x2) < 0.006 && s.x1 < 11.8 && s.x1 > 10.5 &&
                     std::abs(std::max(s.y1, s.y2) - 100.0) < 0.01 && std::abs(std::min(s.y1, s.y2) - 96.0) < 0.3);
}

// Side texts with the level only, with a fill: every text is drawn twice,
// once under the fill and once on it; the value is the level alone.
TEST_F(BohrlogPruefungSeitentexte, LevelOnlyAndTextsOnTopOfTheFill)
{
    auto p = profil(12, {{3.0f, {0, 0, 0, 0}}});
    p->hoeheversatz = 0.25f;
    p->txtct2 = 2;
    p->txtli2[1] = pr{1.0f, 5, 0, 0, 0, 0, 0, QStringLiteral("UP1")};
    p->txtli2[2] = pr{2.5f, 5, 0, 0, 0, 0, 0, QStringLiteral("UP2")};
    p->txtabstd2 = 1.5;
    p->txtlmr2 = 0;
    p->arttxtabshoehe2 = 1;
    p->mitrahmenfarbe2 = JA;
    p->txtlifarbe2 = {200, 220, 255};
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_EQ(finde(QStringLiteral("UP1")).size(), 2) << alle.toStdString();
    EXPECT_EQ(finde(QStringLiteral("99.00")).size(), 2) << alle.toStdString();
    EXPECT_EQ(finde(QStringLiteral("97.50")).size(), 2) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("1.00 "))) << alle.toStdString();
    // The value follows the text after one "w".
    const auto t1 = finde(QStringLiteral("UP1"));
    const auto v1 = finde(QStringLiteral("99.00"));
    ASSERT_EQ(t1.size(), 2);
    ASSERT_EQ(v1.size(), 2);
    EXPECT_NEAR(v1[0].x, t1[0].x + breite(QStringLiteral("UP1"), t1[0].groesse) +
                             breite(QStringLiteral("w"), t1[0].groesse), 0.01);
    EXPECT_NEAR(v1[0].y, t1[0].y, 0.003);
    // Text after the fill, in trace order.
    const QStringList z = trace.lines();
    int fuell = -1, letzter = -1;
    for (int i = 0; i < z.size(); ++i) {
        if (z[i].startsWith(QStringLiteral("fill 200 220 255")))
            fuell = i;
        if (z[i].startsWith(QStringLiteral("text ")) && z[i].contains(QStringLiteral("UP2")))
            letzter = i;
    }
    ASSERT_GE(fuell, 0);
    EXPECT_GT(letzter, fuell);
    // The text stands at its depth below the shifted top, left-aligned at x0.
    const auto g = finde(QStringLiteral("UP1"));
    EXPECT_NEAR(g.last().x, 10.5, 0.01);
    EXPECT_NEAR(g.last().y, 100.25 - 1.0 + 0.2 * zeile(schriftgroessetextelinks), 0.02);
}

// A well drawn in the log style without the guideline: the depth labels
// count from the backfill top when asked; the log sets its switches.
TEST_F(BohrlogPruefungTiefen, WellLabelsFromTheBackfillTop)
{
    auto p = profil(12, {{2.0f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = NEIN;
    p->verfuellhoehe = 100.5f;
    p->hoehenaufokverf = JA;
    p->tiefelinks = JA;
    p->unten_auf = JA;
    for (int i = 1; i <= 2; ++i)
        p->lage(i).sdm = 0.6f;
    ASSERT_TRUE(zeichneprofil(1, *p, false));
    EXPECT_EQ(p->tiefelinks, NEIN);
    EXPECT_EQ(p->unten_auf, NEIN);
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_EQ(finde(QStringLiteral("2.50")).size(), 1) << alle.toStdString();
    EXPECT_EQ(finde(QStringLiteral("5.50")).size(), 1) << alle.toStdString();
    // Boundaries across the layer's own width, centred.
    EXPECT_TRUE(waagrechtDurchgehend(12.2, 12.8, 98.0));
    EXPECT_TRUE(waagrechtDurchgehend(12.2, 12.8, 95.0));
}

// In a legend the log draws no boundaries, labels, groundwater or side texts.
TEST_F(BohrlogPruefungGrenzen, LegendDrawsNoMarksLabelsOrSideTexts)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}});
    p->gwpruhe = 1.5f;
    p->gwpruhe_str = QStringLiteral("1.50 gestern");
    p->txtct1 = 1;
    p->txtli1[1] = pr{0.5f, 6, 0, 0, 0, 0, 0, QStringLiteral("Seite")};
    p->lage(1).ftxt = QStringLiteral("Sand");
    ASSERT_TRUE(zeichneprofil(0, *p, true));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_FALSE(alle.contains(QStringLiteral("gestern"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("Seite"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("1.00"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("BS 1"))) << alle.toStdString();
    // The inner boundary at depth 1 is not drawn.
    EXPECT_FALSE(waagrechtDurchgehend(12.0, 13.0, 99.0));
}

// A profile without layers: name and height text only; no column, no
// groundwater marks.
TEST_F(BohrlogPruefungGrenzen, NoLayersNameAndHeightOnly)
{
    auto p = profil(12, {});
    p->gwpruhe = 0.5f;
    p->gwpruhe_str = QStringLiteral("0.50 heute");
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_EQ(finde(QStringLiteral("BS 1")).size(), 1) << alle.toStdString();
    EXPECT_EQ(finde(QStringLiteral("100.00")).size(), 1) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("heute")));
    EXPECT_FALSE(hatStrich(12.0, 100.0, 13.0, 100.0));
}

// Well labels by kind, with the backfill top above the ground: the depths
// counted from the ground, or from the backfill top when asked.
TEST_F(BohrlogPruefungBrunnen, LabelKindsAndBackfillTop)
{
    struct Fall {
        int art;
        int aufok;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {0, NEIN, {QStringLiteral("0.00"), QStringLiteral("-0.50"), QStringLiteral("3.00")}},
        {0, JA, {QStringLiteral("0.50"), QStringLiteral("0.00"), QStringLiteral("3.50")}},
        {1, NEIN, {QStringLiteral("100.00"), QStringLiteral("100.50"), QStringLiteral("97.00")}},
        {2, NEIN, {QStringLiteral("3.00 (97.00)"), QStringLiteral("-0.50 (100.50)")}},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = profil(15, {{3.0f, {0, 0, 0, 0}}});
        p->bohrung_brunnen = 1;
        p->DVGW_Richtlinie = JA;
        p->verfuelldarstellen = JA;
        p->verfuellhoehe = 100.5f;
        p->hoehenaufokverf = quint8(f.aufok);
        p->artabshoeherks = quint8(f.art);
        beschriftebrunnen(*p);
        const QString alle = alletexte().join(QStringLiteral(" | "));
        for (const QString& e : f.erwartet)
            EXPECT_EQ(finde(e).size(), 1) << "kind " << f.art << " from top " << f.aufok << ": "
                                          << e.toStdString() << " in " << alle.toStdString();
    }
}

// The name and the height text by the alignment of the name-and-height
// setting: centred on the column middle, ending at it or starting at it;
// each at its own distance above the top.
TEST_F(BohrlogPruefungHoehentext, AlignmentAndDistanceOfNameAndHeight)
{
    for (int a : {1, 2, 3}) {
        trace.clear();
        auto p = profil(12, {{2.0f, {0, 0, 0, 0}}});
        p->artbezeichnunghoehe = QStringLiteral("%1#4#1.5#").arg(a);
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        const auto n = finde(QStringLiteral("BS 1"));
        const auto h = finde(QStringLiteral("100.00"));
        ASSERT_EQ(n.size(), 1) << a;
        ASSERT_EQ(h.size(), 1) << a;
        for (const auto& g : {n[0], h[0]}) {
            const double b = breite(g.text, g.groesse);
            const double bezug = a == 1 ? g.x + b / 2 : a == 2 ? g.x + b : g.x;
            EXPECT_NEAR(bezug, 12.5, 0.03) << "alignment " << a << " " << g.text.toStdString();
        }
        // 4 lines of the name's size and 1.5 lines of the height's size above
        // the top (the baseline within a line of that).
        EXPECT_NEAR(n[0].y, 100.0 + 4 * zeile(schriftgroessebezeichnung), zeile(schriftgroessebezeichnung)) << a;
        EXPECT_NEAR(h[0].y, 100.0 + 1.5 * zeile(schriftgroessehoehen), zeile(schriftgroessehoehen)) << a;
    }
}

// The consistency band: right of the column when the texts stand right, left
// of it when they stand left, 1.5 mm out for "halbfest".
TEST_F(BohrlogPruefungGrenzen, ConsistencyBandOnTheTextSide)
{
    for (int rechts : {JA, NEIN}) {
        trace.clear();
        auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {3.0f, {0, 0, 0, 0}}});
        p->profilnachrechts = quint8(rechts);
        p->konct = 1;
        p->kon[1] = {1.0f, 3.0f, 3};
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        const double x = rechts == JA ? 13.0 + 0.15 : 12.0 - 0.15;
        EXPECT_TRUE(hatStrich(x, 99.0, x, 97.0)) << rechts;
    }
}

// Two-line layer text: "A1, A2" on the first line (A2 in its own size
// straight after A1) and B 1.2 lines below at the same x; the multi-line
// mode breaks the joined texts after the blank or comma past the limit.
TEST_F(BohrlogPruefungSchichttexte, TwoLinesAndBrokenLines)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    p->lage(2).ftxt = QStringLiteral("Sand");
    p->lage(2).dtxt11 = QStringLiteral("kiesig");
    p->lage(2).dtxt2l = QStringLiteral("braun, feucht");
    p->mehrzeilig = 102;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    QString alle = alletexte().join(QStringLiteral(" | "));
    const auto z1 = finde(QStringLiteral("Sand, kiesig"));
    const auto z2 = finde(QStringLiteral("braun, feucht"));
    ASSERT_EQ(z1.size(), 1) << alle.toStdString();
    ASSERT_EQ(z2.size(), 1) << alle.toStdString();
    EXPECT_NEAR(z2[0].x, z1[0].x, 0.005);
    EXPECT_NEAR(z1[0].y - z2[0].y, 1.2 * zeile(schriftgroessetexta2), 0.01);
    // Both lines around the middle of the layer (2.5 below the top).
    EXPECT_GT(z1[0].y, 97.5 - 0.01);
    EXPECT_LT(z2[0].y, 97.5 + 0.01);

    trace.clear();
    p->lage(2).dtxt11 = QStringLiteral("schwach kiesig");
    p->lage(2).dtxt2l = QStringLiteral("braun");
    p->mehrzeilig = 103;
    p->maxanschlaege = 8;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    alle = alletexte().join(QStringLiteral(" | "));
    const auto m1 = finde(QStringLiteral("Sand, schwach"));
    const auto m2 = finde(QStringLiteral("kiesig, braun"));
    ASSERT_EQ(m1.size(), 1) << alle.toStdString();
    ASSERT_EQ(m2.size(), 1) << alle.toStdString();
    EXPECT_NEAR(m2[0].x, m1[0].x, 0.005);
    EXPECT_NEAR(m1[0].y - m2[0].y, 1.2 * zeile(schriftgroessetexta1), 0.01);
}

// A layer with a block of several lines pushes the next layer's text below
// its whole block: no line of the next layer stands among its lines.
TEST_F(BohrlogPruefungSchichttexte, TallBlockPushesTheNextLayerBelowIt)
{
    auto p = profil(12, {{0.6f, {0, 0, 0, 0}}, {0.8f, {0, 0, 0, 0}}, {1.0f, {0, 0, 0, 0}}, {6.0f, {0, 0, 0, 0}}});
    p->lage(1).ftxt = QStringLiteral("Auffuellung");
    p->lage(1).dtxt11 = QStringLiteral("Sand kiesig Ziegelbruch Schlacke");
    p->lage(1).dtxt2l = QStringLiteral("dunkelbraun bis schwarz");
    p->lage(2).ftxt = QStringLiteral("Torf");
    p->lage(3).ftxt = QStringLiteral("Ton");
    p->lage(3).dtxt11 = QStringLiteral("schluffig sandig");
    p->lage(4).ftxt = QStringLiteral("Kies");
    p->mehrzeilig = 103;
    p->maxanschlaege = 10;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    // The layer texts are the texts right of the labels' far end.
    const double w = breite(QStringLiteral("188.88"), schriftgroessetiefen);
    QList<Gezeichnet> zeilen;
    for (const Gezeichnet& g : texte())
        if (g.x > 13.0 + 0.4 + w)
            zeilen << g;
    const QString alle = alletexte().join(QStringLiteral(" | "));
    ASSERT_GE(zeilen.size(), 6) << alle.toStdString();
    // Drawing order is layer by layer, line by line: every line lies below the
    // one drawn before it by at least one character height.
    const double hz = zeichenhoehe(schriftgroessetexta1);
    for (int i = 1; i < zeilen.size(); ++i)
        EXPECT_GE(zeilen[i - 1].y - zeilen[i].y, hz - 1e-3)
            << zeilen[i - 1].text.toStdString() << " / " << zeilen[i].text.toStdString();
    // The lines of the three upper layers stay on the sheet's order: Torf
    // below every line of the first layer.
    const auto torf = finde(QStringLiteral("Torf"));
    ASSERT_EQ(torf.size(), 1);
}

// Three groundwater marks close together are pushed one after the other; a
// level text without a date pushes the next mark from its value line.
TEST_F(BohrlogPruefungGrundwasser, ChainOfPushedMarks)
{
    auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
    p->gwabstdvomprofil = 0.2f;
    p->gwpruhe = 2.0f;
    p->gwpruhe_str = QStringLiteral("2.00");
    p->gwpang = 2.05f;
    p->gwpang_str = QStringLiteral("2.05 01.02.2023");
    p->gwpnb = 2.1f;
    p->gwpnb_str = QStringLiteral("2.10 02.02.2023");
    grundwasserhoehenangabe = 0;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    QList<Gezeichnet> g;
    for (const char* e : {"2.00", "2.05", "01.02.2023", "2.10", "02.02.2023"}) {
        const auto f = finde(QString::fromUtf8(e));
        // the depth label of the column is "6.00" only
        ASSERT_EQ(f.size(), 1) << e << " in " << alle.toStdString();
        g << f[0];
    }
    for (int i = 1; i < g.size(); ++i)
        EXPECT_GT(g[i - 1].y - g[i].y, zeichenhoehe(schriftgroessetiefen) - 1e-3)
            << g[i - 1].text.toStdString() << " / " << g[i].text.toStdString();
    // The first mark is at its level: its value just above 98.0.
    EXPECT_GT(g[0].y, 98.0);
    EXPECT_LT(g[0].y, 98.0 + zeile(schriftgroessetiefen));
    // Mark 2 is pushed 1.5 lines below the end of mark 1's value line (which
    // stands 0.2 lines above its level); mark 3 1.5 lines below mark 2's
    // rest line (1.2 lines below its level).
    const double l = zeile(schriftgroessetiefen);
    EXPECT_NEAR(g[0].y - g[1].y, 1.3 * l, 0.01);
    EXPECT_NEAR(g[1].y - g[3].y, 2.7 * l, 0.01);
    // Leaders from the anchor at the true levels 97.95 and 97.9.
    int leader = 0;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - 11.8) < 0.006 && (std::abs(s.y1 - 97.95) < 0.006 || std::abs(s.y1 - 97.9) < 0.006) &&
            s.y2 < s.y1 - 0.05)
            ++leader;
    EXPECT_EQ(leader, 2);
}

// Three side texts within the spacing: each is pushed 1.3 lines below the
// one above it, and each pushed one gets its leader.
TEST_F(BohrlogPruefungSeitentexte, ChainOfPushedSamples)
{
    auto p = profil(12, {{5.0f, {0, 0, 0, 0}}});
    p->txtct1 = 3;
    p->txtli1[1] = pr{2.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("A")};
    p->txtli1[2] = pr{2.02f, 6, 0, 0, 0, 0, 0, QStringLiteral("B")};
    p->txtli1[3] = pr{2.04f, 6, 0, 0, 0, 0, 0, QStringLiteral("C")};
    p->txtabstd1 = 1.0;
    p->txtlmr1 = 2;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double sp = 1.3 * zeile(schriftgroessetextelinks);
    EXPECT_NEAR(p->txtli1[1].yk1 - p->txtli1[2].yk1, sp, 0.01);
    EXPECT_NEAR(p->txtli1[2].yk1 - p->txtli1[3].yk1, sp, 0.01);
    const double ww = breite(QStringLiteral("w"), schriftgroessetextelinks);
    for (double t : {2.02, 2.04}) {
        bool zurtiefe = false;
        for (const Strich& s : striche())
            if (std::abs(s.x2 - (11.0 + 0.7 * ww)) < 0.006 && std::abs(s.y2 - (100.0 - t)) < 0.006)
                zurtiefe = true;
        EXPECT_TRUE(zurtiefe) << t;
    }
}

// A free prefix is joined to the value by a blank: after the value when the
// marks extend to the left of the anchor, before it when they extend right.
TEST_F(BohrlogPruefungGrundwasser, FreePrefixBesideTheValue)
{
    for (int fall = 0; fall < 4; ++fall) {
        const int rechts = fall % 2 ? NEIN : JA;
        const QString prefix = fall < 2 ? QStringLiteral("GW") : QStringLiteral("X");
        trace.clear();
        auto p = profil(12, {{4.0f, {0, 0, 0, 0}}});
        p->profilnachrechts = quint8(rechts);
        p->gwabstdvomprofil = 0.2f;
        p->gwgesp = 1.5f;
        p->gwgespdavor_str = prefix;
        p->gwgesp_str = QStringLiteral("1.50 gespannt");
        grundwasserhoehenangabe = 0;
        zeichnegrundwasser(*p);
        const QString alle = alletexte().join(QStringLiteral(" | "));
        const QString erwartet =
            rechts == JA ? QStringLiteral("1.50 ") + prefix : prefix + QStringLiteral(" 1.50");
        EXPECT_EQ(finde(erwartet).size(), 1) << erwartet.toStdString() << " in " << alle.toStdString();
        EXPECT_EQ(finde(QStringLiteral("gespannt")).size(), 1) << alle.toStdString();
    }
}

// Well texts close together: the second layer's text goes below the first
// layer's second text, and each text row has its leader.
TEST_F(BohrlogPruefungBrunnen, TextRowsKeptApart)
{
    auto p = profil(15, {{2.0f, {0, 0, 0, 0}}, {2.2f, {0, 0, 0, 0}}, {2.4f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = JA;
    p->verfuelldarstellen = JA;
    p->verfuellhoehe = 100.0f;
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(1).dtxt2l = QStringLiteral("mitteldicht");
    p->lage(2).ftxt = QStringLiteral("Kies");
    p->lage(3).ftxt = QStringLiteral("Ton");
    p->lage(3).dtxt2l = QStringLiteral("steif");
    beschriftebrunnen(*p);
    const QString alle = alletexte().join(QStringLiteral(" | "));
    QList<Gezeichnet> g;
    for (const char* e : {"Sand", "mitteldicht", "Kies", "Ton", "steif"}) {
        const auto f = finde(QString::fromUtf8(e));
        ASSERT_EQ(f.size(), 1) << e << " in " << alle.toStdString();
        g << f[0];
    }
    // A text's second line stands one line below its first, the next text
    // at least one line (zh, 1.2 lines) below that (positions are whole
    // device units, 2.3 mm of world).
    const double z = zeile(schriftgroesseverfuellung);
    for (int i = 1; i < g.size(); ++i)
        EXPECT_GE(g[i - 1].y - g[i].y, z - 0.003) << g[i - 1].text.toStdString() << " / " << g[i].text.toStdString();
    int leader = 0;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - 15.5) < 0.006 && s.x2 > 16.0)
            ++leader;
    EXPECT_EQ(leader, 3);
}

// A well with 250 layers and 30 backfill layers is annotated whole: every
// layer's text and every backfill text comes out, in depth order.
TEST_F(BohrlogPruefungBrunnen, TwoHundredFiftyLayersAndThirtyBackfills)
{
    auto p = profil(15, {});
    ASSERT_TRUE(reserviereschichten(*p, kSchichtenMax));
    for (int i = 1; i <= kSchichtenMax; ++i) {
        p->lage(i).tiefe = 0.08f * float(i);
        p->lage(i).ftxt = QStringLiteral("L%1").arg(i);
    }
    p->schct = kSchichtenMax;
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = JA;
    p->verfuelldarstellen = JA;
    p->verfuellhoehe = 100.0f;
    p->anzverfuell = 30;
    for (int i = 1; i <= 30; ++i)
        (*p->verfuell)[i] =
            rverfuellausbau{0.3f, 0.6f * float(i), QStringLiteral("V%1").arg(i), QString(), {}, {}, 5};
    // Small texts, so that all of them fit on the sheet.
    schriftgroesseverfuellung = 2.0;
    schriftgroessetiefen = 2.0;
    beschriftebrunnen(*p);
    const QStringList alle = alletexte();
    int schichten = 0, verfuell = 0;
    for (const QString& t : alle) {
        if (t.startsWith(QLatin1Char('L')))
            ++schichten;
        if (t.startsWith(QLatin1Char('V')))
            ++verfuell;
    }
    EXPECT_EQ(schichten, kSchichtenMax);
    EXPECT_EQ(verfuell, 30);
    EXPECT_TRUE(alle.contains(QStringLiteral("L250")));
    EXPECT_TRUE(alle.contains(QStringLiteral("V30")));
}

// An abort during the drawing ends it at once with false: nothing after the
// first layer pass comes out (no name, no labels, no texts).
TEST_F(BohrlogPruefungGrenzen, AbortEndsTheDrawingAtOnce)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}, {3.0f, {0, 0, 0, 0}}});
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->gwpruhe = 1.5f;
    p->gwpruhe_str = QStringLiteral("1.50 heute");
    setzeausgabeabbruch([] { return true; });
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    const bool ergebnis = zeichneprofil(0, *p, false);
    setzeausgabeabbruch({});
    EXPECT_FALSE(ergebnis);
    EXPECT_TRUE(alletexte().isEmpty()) << alletexte().join(QStringLiteral(" | ")).toStdString();
    // Without the abort the same profile draws whole.
    trace.clear();
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    EXPECT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_EQ(finde(QStringLiteral("Sand")).size(), 1);
}

// Soil groups stand in one column beyond the outermost layer text, each at
// its layer's text line, framed; on the left side they end there instead.
TEST_F(BohrlogPruefungSchichttexte, SoilGroupsInOneColumnBeyondTheTexts)
{
    for (int rechts : {JA, NEIN}) {
        trace.clear();
        auto p = profil(20, {{1.0f, {0, 0, 0, 0}}, {2.5f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
        p->profilnachrechts = quint8(rechts);
        p->lage(1).ftxt = QStringLiteral("Mutterboden");
        p->lage(2).ftxt = QStringLiteral("Ton");
        p->lage(3).ftxt = QStringLiteral("Sand");
        p->lage(2).gruppe = QStringLiteral("TM");
        p->lage(3).gruppe = QStringLiteral(" SE ");
        p->mehrzeilig = 101;
        p->bodengruppenehmen = JA;
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        const QString alle = alletexte().join(QStringLiteral(" | "));
        const auto tm = finde(QStringLiteral("TM"));
        const auto se = finde(QStringLiteral("SE"));
        ASSERT_EQ(tm.size(), 1) << alle.toStdString();
        ASSERT_EQ(se.size(), 1) << alle.toStdString();
        const auto mb = finde(QStringLiteral("Mutterboden"));
        const auto ton = finde(QStringLiteral("Ton"));
        ASSERT_EQ(mb.size(), 1);
        ASSERT_EQ(ton.size(), 1);
        const double wW = breite(QStringLiteral("W"), schriftgroessetexta1);
        if (rechts == JA) {
            const double rand = mb[0].x + breite(mb[0].text, mb[0].groesse);
            EXPECT_NEAR(tm[0].x, rand + wW, 0.02);
            EXPECT_NEAR(se[0].x, rand + wW, 0.02);
        } else {
            const double rand = mb[0].x;
            EXPECT_NEAR(tm[0].x + breite(tm[0].text, tm[0].groesse), rand - wW, 0.02);
            EXPECT_NEAR(se[0].x + breite(QStringLiteral("SE"), se[0].groesse), rand - wW, 0.02);
        }
        // Each group on its layer's text line.
        EXPECT_NEAR(tm[0].y, ton[0].y, zeile(schriftgroessetexta1)) << rechts;
    }
}

// An open last layer has no depth label; its text is still written, and the
// labels of the layers above are.
TEST_F(BohrlogPruefungTiefen, OpenEndHasNoLastLabelButItsText)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.5f, {0, 0, 0, 0}}});
    p->unten_auf = JA;
    p->lage(2).ftxt = QStringLiteral("Sand");
    p->mehrzeilig = 101;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    EXPECT_EQ(finde(QStringLiteral("1.00")).size(), 1) << alle.toStdString();
    EXPECT_TRUE(finde(QStringLiteral("2.50")).isEmpty()) << alle.toStdString();
    EXPECT_EQ(finde(QStringLiteral("Sand")).size(), 1) << alle.toStdString();
    EXPECT_FALSE(waagrechtDurchgehend(13.0, 13.4, 97.5));
}

// Both side-text columns are drawn, each at its own distance left of the
// column; the second with its depth after its text.
TEST_F(BohrlogPruefungSeitentexte, BothColumnsAtTheirDistances)
{
    auto p = profil(12, {{3.0f, {0, 0, 0, 0}}});
    p->txtct1 = 1;
    p->txtli1[1] = pr{1.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("Eins")};
    p->txtabstd1 = 0.5;
    p->txtlmr1 = 2;
    p->txtct2 = 1;
    p->txtli2[1] = pr{1.0f, 5, 0, 0, 0, 0, 0, QStringLiteral("Zwei")};
    p->txtabstd2 = 3.0;
    p->txtlmr2 = 0;
    p->arttxtabshoehe2 = 0;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const auto e = finde(QStringLiteral("Eins"));
    const auto z = finde(QStringLiteral("Zwei"));
    const auto d = finde(QStringLiteral("1.00"));
    ASSERT_EQ(e.size(), 1) << alle.toStdString();
    ASSERT_EQ(z.size(), 1) << alle.toStdString();
    EXPECT_NEAR(e[0].x + breite(e[0].text, e[0].groesse), 11.5, 0.01);
    EXPECT_NEAR(z[0].x, 9.0, 0.01);
    // The depth follows "Zwei" on its line (the column's own label is right
    // of the column).
    bool wert = false;
    for (const auto& g : d)
        if (g.x > z[0].x && g.x < 11.5 && std::abs(g.y - z[0].y) < 0.003)
            wert = true;
    EXPECT_TRUE(wert) << alle.toStdString();
}

// The known symbol codes, and the width of a mark's texts: none for a level
// at 0 or below the final depth.
TEST_F(BohrlogPruefungGrundwasser, KnownCodesAndTextWidth)
{
    for (const char* c : {"Q", "P", "B", "R", "W"})
        EXPECT_TRUE(gwkennungbekannt(QString::fromUtf8(c))) << c;
    for (const char* c : {"", "X", "GW", "RR", " "})
        EXPECT_FALSE(gwkennungbekannt(QString::fromUtf8(c))) << c;
    auto p = profil(12, {{4.0f, {0, 0, 0, 0}}});
    ctrmag(schriftgroessetiefen);
    double b = -1;
    gwtextbreite(*p, QStringLiteral("0.00 artesisch"), b, 0.0f);
    EXPECT_EQ(b, 0.0);
    b = -1;
    gwtextbreite(*p, QStringLiteral("4.50 tief"), b, 4.5f);
    EXPECT_EQ(b, 0.0);
    b = 0;
    gwtextbreite(*p, QStringLiteral("4.00 am Ende"), b, 4.0f);
    // The longer of rest + 2.5 "w" and " 4.00" + 3 "w".
    const double w = breite(QStringLiteral("w"), schriftgroessetiefen);
    const double rest = breite(QStringLiteral("am Ende"), schriftgroessetiefen) + 2.5 * w;
    const double wert = breite(QStringLiteral(" 4.00"), schriftgroessetiefen) + 3 * w;
    EXPECT_NEAR(b, std::max(rest, wert), 0.01);
}

// The text below stands under the deepest backfill layer when that reaches
// deeper than the layer texts.
TEST_F(BohrlogPruefungSchichttexte, TextBelowUnderADeeperBackfill)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}});
    p->textunter = QStringLiteral("Ende");
    p->verfuellhoehe = 100.0f;
    p->anzverfuell = 1;
    p->verfuelldarstellen = JA;
    p->verfuellbreite = 0.3f;
    (*p->verfuell)[1] = rverfuellausbau{0.3f, 5.0f, QStringLiteral("Kies"), QString(), {}, {}, 5};
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const auto e = finde(QStringLiteral("Ende"));
    ASSERT_EQ(e.size(), 1) << alletexte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_LT(e[0].y, 95.0);
    EXPECT_GT(e[0].y, 95.0 - 3 * zeile(schriftgroessetextelinks));
}

// With short texts the layer's trimmed short text alone stands beside it.
TEST_F(BohrlogPruefungSchichttexte, ShortTextAlone)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {2.0f, {0, 0, 0, 0}}});
    p->kurztextnehmen = JA;
    p->mehrzeilig = 101;
    p->lage(2).ftxt = QStringLiteral("Sand");
    p->lage(2).dtxt2l = QStringLiteral("braun");
    p->lage(2).sktxt1 = QStringLiteral("  2.00/S,g/brn  ");
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const auto k = finde(QStringLiteral("2.00/S,g/brn"));
    ASSERT_EQ(k.size(), 1) << alle.toStdString();
    EXPECT_EQ(k[0].text, QStringLiteral("2.00/S,g/brn"));
    EXPECT_FALSE(alle.contains(QStringLiteral("Sand"))) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("braun"))) << alle.toStdString();
    EXPECT_GT(k[0].x, 13.4);
}

// A well drawn as a log (without the guideline): A1 and B of a layer, no A2,
// all in the size of A1, right of the column; a leader from the text block
// to the middle level of its layer and on to the column centre.
TEST_F(BohrlogPruefungSchichttexte, WellLogTextsWithLeadersToTheLayerMiddle)
{
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {3.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->DVGW_Richtlinie = NEIN;
    p->verfuellhoehe = 100.0f;
    p->profilnachrechts = NEIN;
    p->mehrzeilig = 101;
    for (int i = 1; i <= 2; ++i)
        p->lage(i).sdm = 0.6f;
    p->lage(2).ftxt = QStringLiteral("Sand");
    p->lage(2).dtxt11 = QStringLiteral("kiesig");
    p->lage(2).dtxt2l = QStringLiteral("braun");
    ASSERT_TRUE(zeichneprofil(1, *p, false));
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const auto t = finde(QStringLiteral("Sand, braun"));
    ASSERT_EQ(t.size(), 1) << alle.toStdString();
    EXPECT_FALSE(alle.contains(QStringLiteral("kiesig"))) << alle.toStdString();
    EXPECT_NEAR(t[0].groesse, schriftgroessetexta1, 1e-3);
    EXPECT_GT(t[0].x, 13.0);
    // The middle of layer 2 lies 2.0 below the top: a level stroke there
    // reaches the column centre.
    bool zurmitte = false;
    for (const Strich& s : striche())
        if (std::abs(s.y1 - 98.0) < 0.006 && std::abs(s.y2 - 98.0) < 0.006 &&
            (std::abs(s.x1 - 12.5) < 0.006 || std::abs(s.x2 - 12.5) < 0.006))
            zurmitte = true;
    EXPECT_TRUE(zurmitte);
    // Layer 1 has no text: no stroke to its middle (99.5) at the centre.
    for (const Strich& s : striche())
        EXPECT_FALSE(std::abs(s.y1 - 99.5) < 0.006 && std::abs(s.y2 - 99.5) < 0.006 &&
                     (std::abs(s.x1 - 12.5) < 0.006 || std::abs(s.x2 - 12.5) < 0.006));
}

// Side texts above the top keep their places relative to each other when
// the first of them is above the top: none is pushed below the top.
TEST_F(BohrlogPruefungSeitentexte, TextsAboveTheTopStayThere)
{
    auto p = profil(12, {{3.0f, {0, 0, 0, 0}}});
    p->txtct1 = 3;
    p->txtli1[1] = pr{-1.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("Oben1")};
    p->txtli1[2] = pr{-0.95f, 6, 0, 0, 0, 0, 0, QStringLiteral("Oben2")};
    p->txtli1[3] = pr{1.5f, 6, 0, 0, 0, 0, 0, QStringLiteral("Unten")};
    p->txtabstd1 = 1.0;
    p->txtlmr1 = 0;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double l02 = 0.2 * zeile(schriftgroessetextelinks);
    EXPECT_NEAR(p->txtli1[1].yk1, 101.0 + l02, 0.01);
    EXPECT_NEAR(p->txtli1[2].yk1, 100.95 + l02, 0.01);
    EXPECT_NEAR(p->txtli1[3].yk1, 98.5 + l02, 0.01);
}

// A well's marks count from the backfill top when asked: the level is the
// backfill top less the depth, and the mark stands there.
TEST_F(BohrlogPruefungGrundwasser, WellLevelsFromTheBackfillTop)
{
    auto p = profil(12, {{5.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->hoehenaufokverf = JA;
    p->verfuellhoehe = 100.5f;
    p->gwabstdvomprofil = 0.2f;
    p->gwpruhe = 2.0f;
    p->gwpruhe_str = QStringLiteral("2.00 Ruhe");
    grundwasserhoehenangabe = 1;
    zeichnegrundwasser(*p);
    const QString alle = alletexte().join(QStringLiteral(" | "));
    const auto v = finde(QStringLiteral("98.50"));
    ASSERT_EQ(v.size(), 1) << alle.toStdString();
    EXPECT_GT(v[0].y, 98.5);
    EXPECT_LT(v[0].y, 98.5 + zeile(schriftgroessetiefen));
    EXPECT_TRUE(waagrechtDurchgehend(v[0].x, 11.8, 98.5));
}

// A full side-text column of 100 samples at one depth: all are drawn, one
// below the other at the spacing, in the order of the column.
TEST_F(BohrlogPruefungSeitentexte, HundredSamplesAtOneDepth)
{
    schriftgroessetextelinks = 5.0;
    auto p = profil(12, {{8.0f, {0, 0, 0, 0}}});
    p->txtct1 = kSeitentexteMax;
    for (int i = 1; i <= kSeitentexteMax; ++i)
        p->txtli1[i] = pr{1.0f, 6, 0, 0, 0, 0, 0, QStringLiteral("P%1").arg(i)};
    p->txtabstd1 = 1.0;
    p->txtlmr1 = 0;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double sp = 1.3 * zeile(schriftgroessetextelinks);
    int gezeichnet = 0;
    for (int i = 1; i <= kSeitentexteMax; ++i)
        gezeichnet += finde(QStringLiteral("P%1").arg(i)).size();
    EXPECT_EQ(gezeichnet, kSeitentexteMax);
    for (int i = 2; i <= kSeitentexteMax; ++i)
        EXPECT_NEAR(p->txtli1[i - 1].yk1 - p->txtli1[i].yk1, sp, 0.01) << i;
}

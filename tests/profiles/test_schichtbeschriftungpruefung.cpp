// Where the texts and marks beside a borehole log stand, worked out by hand
// from the layout rules and read back from the text trace: the layer text
// blocks (their heights, lines, sizes and outer edge, the push-down of
// crowded layers and a log of 250 layers), the groundwater marks (anchor,
// common far end, order and push-down of several levels, value and rest
// texts, the change arrow) and the annotations of the well-style log
// (boundary labels left of the annulus, texts right of it, the text below).
#include "logtest.h"
#include "textspur.h"

#include "base/zahlen.h"
#include "graphics/stift.h"
#include "profiles/brunnenbeschriftung.h"
#include "profiles/grundwasser.h"
#include "profiles/schichttexte.h"
#include "sep/sep.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

/// Positions in the trace are whole device units: 2.3 mm of world.
constexpr double kTol = 0.004;

using textspur::Text;

/// One stroke in world units.
struct Strich {
    double x1, y1, x2, y2;
};

/// One filled polygon in world units with its colour.
struct Flaeche {
    int r, g, b;
    QList<QPointF> punkte;
};

class BeschriftungPruef : public textspur::Basis
{
  protected:
    void SetUp() override
    {
        Basis::SetUp();
        textvorhoehen.clear();
        grundwasserhoehenangabe = 0;
        grundwasserfarbig = NEIN;
        grundwasserabstichokausbau = NEIN;
        stellentiefe = 2;
    }
    /// The typed texts in drawing order; parts that follow each other
    /// without a gap on one baseline are one text.
    QList<Text> texte() const { return spurtexte(true); }

    /// The texts whose trimmed characters are t.
    QList<Text> finde(const QString& t) const
    {
        QList<Text> r;
        for (const Text& g : texte())
            if (g.text.trimmed() == t)
                r << g;
        return r;
    }

    /// The one text whose trimmed characters are t (fails the test otherwise).
    Text eines(const QString& t) const
    {
        const auto g = finde(t);
        EXPECT_EQ(g.size(), 1) << t.toStdString() << " in " << alle().toStdString();
        return g.isEmpty() ? Text{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(),
                                  0, QString()}
                           : g[0];
    }

    QString alle() const
    {
        QStringList r;
        for (const Text& g : texte())
            r << g.text;
        return r.join(QStringLiteral(" | "));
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

    QList<Flaeche> flaechen() const
    {
        QList<Flaeche> r;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("fill ")))
                continue;
            const QStringList f = z.split(u' ');
            Flaeche fl{f[1].toInt(), f[2].toInt(), f[3].toInt(), {}};
            const int n = f[4].toInt();
            for (int i = 0; i < n; ++i)
                fl.punkte << QPointF(wx(f[5 + 2 * i]), wy(f[6 + 2 * i]));
            r << fl;
        }
        return r;
    }

    /// Whether a stroke joins the two points (either way round).
    bool hatStrich(double x1, double y1, double x2, double y2, double tol = kTol) const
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

    /// The x range covered by the horizontal strokes at level y, as joined
    /// pieces starting from the piece that holds x0; empty when none does.
    std::pair<double, double> waagrecht(double x0, double y, double tol = kTol) const
    {
        std::vector<std::pair<double, double>> teile;
        for (const Strich& s : striche())
            if (std::abs(s.y1 - y) <= tol && std::abs(s.y2 - y) <= tol)
                teile.emplace_back(std::min(s.x1, s.x2), std::max(s.x1, s.x2));
        double a = x0, b = x0;
        bool gefunden = false;
        for (bool weiter = true; weiter;) {
            weiter = false;
            for (const auto& [l, r] : teile) {
                if (l <= b + tol && r >= a - tol && (l < a - 1e-9 || r > b + 1e-9 || !gefunden)) {
                    if (!gefunden && !(l <= x0 + tol && r >= x0 - tol))
                        continue;
                    gefunden = true;
                    a = std::min(a, l);
                    b = std::max(b, r);
                    weiter = true;
                }
            }
        }
        if (!gefunden)
            return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
        return {a, b};
    }

    static double zeichenhoehe(double groesse)
    {
        ctrmag(groesse);
        return getzeichenhoehe();
    }
};

class BeschriftungPruefSchichttext : public BeschriftungPruef
{
};
class BeschriftungPruefGrundwasser : public BeschriftungPruef
{
  protected:
    /// A log at x 12 (1 wide, top at 100) with one layer to 6.0; the marks
    /// stand 0.2 left of the column.
    std::unique_ptr<rks> gwprofil()
    {
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->gwabstdvomprofil = 0.2f;
        return p;
    }
    /// The line pitch of the groundwater texts.
    static double lt() { return zeile(schriftgroessetiefen); }
};
class BeschriftungPruefBrunnen : public BeschriftungPruef
{
  protected:
    /// A well at x 15 (1 wide, top and backfill top at 100) following the
    /// guideline, its backfill shown.
    std::unique_ptr<rks> brunnen(std::initializer_list<std::pair<float, std::array<int, 4>>> lagen)
    {
        auto p = profil(15, lagen);
        p->bohrung_brunnen = 1;
        p->DVGW_Richtlinie = JA;
        p->verfuelldarstellen = JA;
        p->verfuellhoehe = 100.0f;
        p->artabshoeherks = 0;
        return p;
    }
};

} // namespace

// Layer text blocks ---------------------------------------------------------------

// The height a text block claims, by line mode and the two switches: the
// depth-label line (a fifth of it, or 0.3 in the one-line mode, with the
// depths on the other side) and 1.2 lines of Text A1 per line; in the mode
// with A1 on its own line the further lines count in the A2 size. Close
// texts add one depth-label line more unless the depths are on the other
// side. Distinct line heights show which one each term uses.
TEST_F(BeschriftungPruefSchichttext, BlockHeightByModeAndSwitches)
{
    const double ha1 = 2.0, ha2 = 3.0, ht = 1.0;
    struct Fall {
        quint8 modus, eng, links;
        const char *a1, *a2, *b;
        int zeilen;
        double hoehe;
    };
    const Fall faelle[] = {
        {101, NEIN, NEIN, "Sand", "kiesig", "braun", 1, 1.0 + 1.2 * 2.0},
        {101, NEIN, JA, "Sand", "kiesig", "braun", 1, 0.3 + 1.2 * 2.0},
        {101, JA, NEIN, "Sand", "kiesig", "braun", 1, 1.0 + 1.2 * 2.0 + 1.0},
        {101, JA, JA, "Sand", "kiesig", "braun", 1, 0.3 + 1.2 * 2.0},
        {102, NEIN, NEIN, "Sand", "kiesig", "braun", 2, 1.0 + 1.2 * 2 * 2.0},
        {102, NEIN, JA, "Sand", "kiesig", "braun", 2, 0.2 + 1.2 * 2 * 2.0},
        {102, JA, NEIN, "Sand", "kiesig", "", 1, 1.0 + 1.2 * 2.0 + 1.0},
        // 12 characters a line: "Sand, kiesig, " / "schwach schluffig, " / "braun"
        {103, NEIN, NEIN, "Sand", "kiesig, schwach schluffig", "braun", 3, 1.0 + 1.2 * 3 * 2.0},
        {103, JA, JA, "Sand", "kiesig, schwach schluffig", "braun", 3, 0.2 + 1.2 * 3 * 2.0},
        // "Sand" / "kiesig, schwach " / "schluffig, braun"
        {104, NEIN, NEIN, "Sand", "kiesig, schwach schluffig", "braun", 3, 1.0 + 1.2 * (2.0 + 2 * 3.0)},
        {104, JA, NEIN, "Sand", "kiesig, schwach schluffig", "braun", 3, 1.0 + 1.2 * (2.0 + 2 * 3.0) + 1.0},
        {104, NEIN, JA, "Sand", "", "", 1, 0.2 + 1.2 * 2.0},
    };
    for (const Fall& f : faelle) {
        qint32 n = -1;
        double h = -1;
        teileschichttext(QString::fromUtf8(f.a1), QString::fromUtf8(f.a2), QString::fromUtf8(f.b), n, h, f.modus,
                         12, f.eng, f.links, ha1, ha2, ht);
        EXPECT_EQ(n, f.zeilen) << "mode " << int(f.modus) << " close " << int(f.eng) << " left " << int(f.links);
        EXPECT_NEAR(h, f.hoehe, 1e-9) << "mode " << int(f.modus) << " close " << int(f.eng) << " left "
                                      << int(f.links);
    }
}

// A block of broken lines drawn at a point: right of the column every line
// starts at the point, left of it every line ends there. The running mode
// draws all lines in the A1 size 1.2 A1-lines apart, the block centred
// about the point; the mode with A1 apart draws line 1 in the A1 size and
// the others in the A2 size, 1.2 A2-lines apart. The layer's outer edge is
// the end of its longest line (its start, left of the column).
TEST_F(BeschriftungPruefSchichttext, BrokenLinesPlacedSizedAndOuterEdgeKept)
{
    const double ga1 = 30, ga2 = 20;
    const double la1 = zeile(ga1), la2 = zeile(ga2);
    for (const quint8 modus : {quint8(103), quint8(104)}) {
        for (const int rechts : {JA, NEIN}) {
            qint32 n = 0;
            double h = 0;
            teileschichttext(QStringLiteral("Mittelsand"), QStringLiteral("schwach kiesig, schluffig"),
                             QStringLiteral("braun"), n, h, modus, 12, NEIN, NEIN, la1, la2, 1);
            QStringList erwartet;
            for (int i = 1; i <= n; ++i)
                erwartet << textzeilen[size_t(i)].trimmed();
            ASSERT_EQ(n, 3) << int(modus);
            trace.clear();
            positn(20, 99);
            schichttextrand[7] = rechts == JA ? -1e20f : 1e20f;
            schreibeschichttext(n, modus, rechts, 7, ga1, ga2);
            const QString info = QStringLiteral("mode %1 right %2: ").arg(modus).arg(rechts) + alle();
            QList<Text> z;
            for (const QString& e : erwartet) {
                const auto g = finde(e);
                ASSERT_EQ(g.size(), 1) << e.toStdString() << " / " << info.toStdString();
                z << g[0];
            }
            double y1 = 0;
            if (modus == 103)
                y1 = 99 - (0.7 - 0.6 * 3) * la1;
            else
                y1 = 99 - (0.7 - 0.6 * 2) * la2 + 0.6 * la1;
            const double schritt = modus == 103 ? 1.2 * la1 : 1.2 * la2;
            double aussen = rechts == JA ? -1e20 : 1e20;
            for (int i = 0; i < 3; ++i) {
                const double g = modus == 104 && i > 0 ? ga2 : ga1;
                EXPECT_NEAR(z[i].groesse, g, 1e-3) << "line " << i + 1 << " / " << info.toStdString();
                EXPECT_NEAR(z[i].y, y1 - i * schritt, kTol) << "line " << i + 1 << " / " << info.toStdString();
                const double b = breite(z[i].text, z[i].groesse);
                if (rechts == JA) {
                    EXPECT_NEAR(z[i].x, 20.0, kTol) << "line " << i + 1 << " / " << info.toStdString();
                    aussen = std::max(aussen, z[i].x + b);
                } else {
                    EXPECT_NEAR(z[i].x + b, 20.0, kTol) << "line " << i + 1 << " / " << info.toStdString();
                    aussen = std::min(aussen, z[i].x);
                }
            }
            EXPECT_NEAR(schichttextrand[7], aussen, 0.01) << info.toStdString();
        }
    }
}

// The one-line mode right of the column: A1 in its size, then A2 and B in
// the A2 size, each joined by ", " and continuing where the part before
// ends. It records no outer edge for the layer.
TEST_F(BeschriftungPruefSchichttext, OneLineRightInTwoSizesWithoutOuterEdge)
{
    texthintergrundloeschen = NEIN;
    qint32 n = 0;
    double h = 0;
    teileschichttext(QStringLiteral("Ton"), QStringLiteral("schluffig"), QStringLiteral("steif"), n, h, 101, 50,
                     NEIN, NEIN, 1, 1, 1);
    positn(20, 99);
    schichttextrand[3] = -1e20f;
    schreibeschichttext(n, 101, JA, 3, 30, 20);
    const QList<Text> t = texte();
    ASSERT_EQ(t.size(), 2) << alle().toStdString();
    EXPECT_EQ(t[0].text, QStringLiteral("Ton"));
    EXPECT_NEAR(t[0].groesse, 30, 1e-3);
    EXPECT_NEAR(t[0].x, 20.0, kTol);
    EXPECT_NEAR(t[0].y, 99 - 0.1 * zeile(30), kTol);
    EXPECT_EQ(t[1].text, QStringLiteral(", schluffig, steif"));
    EXPECT_NEAR(t[1].groesse, 20, 1e-3);
    EXPECT_NEAR(t[1].x, 20.0 + breite(QStringLiteral("Ton"), 30), kTol);
    EXPECT_NEAR(t[1].y, t[0].y, kTol);
    EXPECT_EQ(schichttextrand[3], -1e20f);

    // Without A1 the line starts with A2, no separator before it.
    trace.clear();
    teileschichttext(QString(), QStringLiteral("schluffig"), QStringLiteral("steif"), n, h, 101, 50, NEIN, NEIN, 1,
                     1, 1);
    positn(20, 99);
    schreibeschichttext(n, 101, JA, 3, 30, 20);
    const QList<Text> u = texte();
    ASSERT_EQ(u.size(), 1) << alle().toStdString();
    EXPECT_EQ(u[0].text, QStringLiteral("schluffig, steif"));
    EXPECT_NEAR(u[0].x, 20.0, kTol);
}

// The two-line mode left of the column: "A1, A2" and B below it both end at
// the column side; B stands 1.2 A2-lines below the first line.
TEST_F(BeschriftungPruefSchichttext, TwoLinesLeftEndAtTheColumn)
{
    texthintergrundloeschen = NEIN;
    const double la1 = zeile(30), la2 = zeile(20);
    qint32 n = 0;
    double h = 0;
    teileschichttext(QStringLiteral("Sand"), QStringLiteral("kiesig"), QStringLiteral("braun"), n, h, 102, 50,
                     NEIN, NEIN, la1, la2, 1);
    ASSERT_EQ(n, 2);
    positn(20, 99);
    schichttextrand[4] = 1e20f;
    schreibeschichttext(n, 102, NEIN, 4, 30, 20);
    const Text a = eines(QStringLiteral("Sand,"));
    const Text b = eines(QStringLiteral("kiesig"));
    const Text c = eines(QStringLiteral("braun"));
    const double y1 = 99 - (0.7 - 0.6 * 2) * la1;
    EXPECT_NEAR(a.y, y1, kTol);
    EXPECT_NEAR(b.y, y1, kTol);
    EXPECT_NEAR(a.groesse, 30, 1e-3);
    EXPECT_NEAR(b.groesse, 20, 1e-3);
    EXPECT_NEAR(b.x + breite(b.text, 20), 20.0, kTol);
    EXPECT_NEAR(a.x + breite(a.text, 30), b.x, kTol);
    EXPECT_NEAR(c.x + breite(c.text, 20), 20.0, kTol);
    EXPECT_NEAR(c.y, y1 - 1.2 * la2, kTol);
    // The outer edge is the start of the first line, the longer one.
    EXPECT_NEAR(schichttextrand[4], a.x, 0.01);
}

// The fit test counts the non-empty laid-out lines: two lines fit between
// two levels when their distance exceeds 2.5 character heights per line.
TEST_F(BeschriftungPruefSchichttext, FitNeedsTwoAndAHalfCharacterHeightsPerLine)
{
    qint32 n = 0;
    double h = 0;
    // Two non-empty lines: "Sand" and "kiesig".
    teileschichttext(QStringLiteral("Sand"), QStringLiteral("kiesig"), QString(), n, h, 104, 50, NEIN, NEIN, 1, 1,
                     1);
    ASSERT_EQ(n, 2);
    ctrmag(schriftgroessetexta1);
    positn(20, 99);
    const double hz = getzeichenhoehe();
    ASSERT_GT(hz, 0);
    const double grenze = hz * 2 * 2.5;
    EXPECT_TRUE(textpasst(99.0, 99.0 - grenze * 1.02));
    EXPECT_FALSE(textpasst(99.0, 99.0 - grenze * 0.98));
    EXPECT_FALSE(textpasst(99.0 - grenze * 0.98, 99.0));
    // The position is left where it was.
    double x = 0, y = 0;
    holeposition(x, y);
    EXPECT_NEAR(x, 20.0, 1e-6);
    EXPECT_NEAR(y, 99.0, 1e-6);
}

// Crowded layers in the log, worked out by hand: each block claims its
// height (one depth-label line and 1.2 A1-lines in the one-line mode); a
// layer closer to the one above than that is pushed to the level above
// plus the height. Its label stands on the leader end at the pushed level,
// the leader slanting from the true boundary; the text stands midway
// between its own and the previous level. The first layer counts from the
// top, a layer far below stands at its own boundary again.
TEST_F(BeschriftungPruefSchichttext, CrowdedLayersInTheLogByHand)
{
    auto p = profil(12, {{0.1f, {0, 0, 0, 0}}, {0.2f, {0, 0, 0, 0}}, {0.3f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0}}});
    const char* a1[] = {"Eins", "Zwei", "Drei", "Vier"};
    for (int i = 1; i <= 4; ++i)
        p->lage(i).ftxt = QString::fromUtf8(a1[i - 1]);
    p->mehrzeilig = 101;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double la1 = zeile(schriftgroessetexta1), lt = zeile(schriftgroessetiefen);
    const double g = lt + 1.2 * la1;
    ASSERT_GT(g, 0.1);
    ASSERT_LT(3 * g, 4.5);
    const double tiefe[] = {0.1, 0.2, 0.3, 5.0};
    double vorige = 0;
    const double w = breite(QStringLiteral("188.88"), schriftgroessetiefen);
    for (int i = 0; i < 4; ++i) {
        double tt = tiefe[i];
        if (tt - vorige < g)
            tt = vorige + g;
        const Text t = eines(QString::fromUtf8(a1[i]));
        EXPECT_NEAR(t.y, 100 - (tt + vorige) / 2 - 0.1 * la1, kTol) << a1[i];
        const Text l = eines(realzutext(5, 2, tiefe[i]).trimmed());
        EXPECT_NEAR(l.y, 100 - tt + 0.15 * lt, kTol) << a1[i];
        // Leader from the column edge at the boundary to 4 mm out at the
        // pushed level, then on under the label.
        EXPECT_TRUE(hatStrich(13.0, 100 - tiefe[i], 13.4, 100 - tt)) << a1[i];
        const auto unter = waagrecht(13.4, 100 - tt);
        EXPECT_NEAR(unter.second, 13.4 + w, kTol) << a1[i];
        vorige = tt;
    }
}

// A log of 250 layers, all too close to fit: every layer's text is drawn,
// each one block height below the one before, and every label stands on
// its own pushed leader end.
TEST_F(BeschriftungPruefSchichttext, TwoHundredFiftyLayersEachOneBlockBelow)
{
    schriftgroessetexta1 = 2.0;
    schriftgroessetexta2 = 2.0;
    schriftgroessetiefen = 2.0;
    const double la1 = zeile(schriftgroessetexta1), lt = zeile(schriftgroessetiefen);
    const double g = lt + 1.2 * la1;
    ASSERT_GT(g, 0.01);
    ASSERT_LT(kSchichtenMax * g, 24.0);
    auto p = profil(12, {});
    ASSERT_TRUE(reserviereschichten(*p, kSchichtenMax));
    for (int i = 1; i <= kSchichtenMax; ++i) {
        p->lage(i).tiefe = 0.005f * float(i);
        p->lage(i).ftxt = QStringLiteral("S%1").arg(i);
    }
    p->schct = kSchichtenMax;
    p->mehrzeilig = 101;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    int falsch = 0, fehlend = 0;
    for (int i = 1; i <= kSchichtenMax; ++i) {
        const auto t = finde(QStringLiteral("S%1").arg(i));
        if (t.size() != 1) {
            ++fehlend;
            continue;
        }
        const double erwartet = 100 - (2 * i - 1) * g / 2 - 0.1 * la1;
        if (std::abs(t[0].y - erwartet) > kTol) {
            ++falsch;
            ADD_FAILURE() << "S" << i << " at " << t[0].y << " expected " << erwartet;
            if (falsch > 5)
                break;
        }
    }
    EXPECT_EQ(fehlend, 0);
    EXPECT_EQ(falsch, 0);
    EXPECT_TRUE(hatStrich(13.0, 100 - 0.005 * 250, 13.4, 100 - 250 * g));
}

// Groundwater marks ---------------------------------------------------------------

// The anchor of the marks: the distance left of the column, and further
// left by the backfill and the casing when those are shown (a count without
// the display switch, or the switch without a count, moves nothing); with
// the texts left of the log the marks start the distance right of it and
// extend to the right.
TEST_F(BeschriftungPruefGrundwasser, AnchorBesideColumnBackfillAndCasing)
{
    struct Fall {
        int rechts, anzverfuell, verfuelldarst, anzausbau, ausbaudarst;
        double xc;
    };
    const Fall faelle[] = {
        {JA, 0, NEIN, 0, NEIN, 11.8},  {JA, 1, JA, 0, NEIN, 11.5},  {JA, 1, NEIN, 0, NEIN, 11.8},
        {JA, 0, NEIN, 1, JA, 11.55},   {JA, 1, JA, 1, JA, 11.25},   {JA, 0, JA, 0, JA, 11.8},
        {JA, 0, NEIN, 1, NEIN, 11.8},  {NEIN, 0, NEIN, 0, NEIN, 13.2},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = gwprofil();
        p->profilnachrechts = quint8(f.rechts);
        p->verfuellbreite = 0.3f;
        p->anzverfuell = f.anzverfuell;
        p->verfuelldarstellen = quint8(f.verfuelldarst);
        (*p->verfuell)[1] = rverfuellausbau{0.3f, 6.0f, QStringLiteral("Kies"), QString(), {}, {}, 5};
        p->ausbaubreite = 0.25f;
        p->anzausbau = f.anzausbau;
        p->ausbaudarstellen = quint8(f.ausbaudarst);
        p->okausbau = 0.0f;
        (*p->ausbau)[1].tiefe = 6.0f;
        p->gwpruhe = 2.0f;
        p->gwpruhe_str = QStringLiteral("2.00 Ruhe");
        zeichnegrundwasser(*p);
        const auto [a, b] = waagrecht(f.xc, 98.0);
        const QString info = QStringLiteral("right %1 backfill %2/%3 casing %4/%5")
                                 .arg(f.rechts)
                                 .arg(f.anzverfuell)
                                 .arg(f.verfuelldarst)
                                 .arg(f.anzausbau)
                                 .arg(f.ausbaudarst);
        ASSERT_FALSE(std::isnan(a)) << info.toStdString();
        if (f.rechts == JA) {
            EXPECT_NEAR(b, f.xc, kTol) << info.toStdString();
            EXPECT_LT(a, f.xc - 0.3) << info.toStdString();
        } else {
            EXPECT_NEAR(a, f.xc, kTol) << info.toStdString();
            EXPECT_GT(b, f.xc + 0.3) << info.toStdString();
        }
    }
}

// All level lines reach the same far end, the width of the widest label of
// all marks; with a known code the value and the rest of the level text
// stand one over the other, both ending (texts right of the log) or both
// starting (texts left) at the same x.
TEST_F(BeschriftungPruefGrundwasser, LevelLinesEndAtTheWidestLabel)
{
    for (const int rechts : {JA, NEIN}) {
        trace.clear();
        auto p = gwprofil();
        p->profilnachrechts = quint8(rechts);
        p->gwpruhe = 1.0f;
        p->gwpruhe_str = QStringLiteral("1.00 12.05.2024");
        p->gwgesp = 4.0f;
        p->gwgespdavor_str = QStringLiteral("GW");
        p->gwgesp_str = QStringLiteral("4.00 gespannt unter Geschiebemergel");
        zeichnegrundwasser(*p);
        const QString info = QStringLiteral("right %1: ").arg(rechts) + alle();
        const double s = rechts == JA ? 1 : -1;
        const double xc = rechts == JA ? 11.8 : 13.2;
        ctrmag(schriftgroessetiefen);
        double b1 = 0, b2 = 0;
        gwtextbreite(*p, p->gwpruhe_str, b1, p->gwpruhe);
        gwtextbreite(*p, p->gwgesp_str, b2, p->gwgesp);
        const QString wert2 = rechts == JA ? QStringLiteral("4.00 GW") : QStringLiteral("GW 4.00");
        const double maxw = std::max({b1, b2, breite(QStringLiteral("wwR"), schriftgroessetiefen),
                                      breite(QStringLiteral(" gespannt unter Geschiebemergelw"), schriftgroessetiefen),
                                      breite(wert2 + QStringLiteral("w"), schriftgroessetiefen)});
        for (const double y : {99.0, 96.0}) {
            const auto [a, b] = waagrecht(xc, y);
            ASSERT_FALSE(std::isnan(a)) << y << " / " << info.toStdString();
            EXPECT_NEAR(rechts == JA ? a : b, xc - s * maxw, kTol) << y << " / " << info.toStdString();
            EXPECT_NEAR(rechts == JA ? b : a, xc, kTol) << y << " / " << info.toStdString();
        }
        // The known code: value above the line, date below, aligned.
        const Text v = eines(QStringLiteral("1.00"));
        const Text r = eines(QStringLiteral("12.05.2024"));
        const double l = lt();
        EXPECT_NEAR(v.y, 99.0 + 0.2 * l, kTol) << info.toStdString();
        EXPECT_NEAR(r.y, 99.0 - 1.2 * l, kTol) << info.toStdString();
        if (rechts == JA) {
            EXPECT_NEAR(v.x + breite(v.text, v.groesse), r.x + breite(r.text, r.groesse), kTol) << info.toStdString();
            EXPECT_LT(v.x + breite(v.text, v.groesse), xc);
        } else {
            EXPECT_NEAR(v.x, r.x, kTol) << info.toStdString();
            EXPECT_GT(v.x, xc);
        }
        // The value texts stand between the anchor and the far end.
        for (const Text& t : {v, eines(wert2)}) {
            const double x1 = t.x, x2 = t.x + breite(t.text, t.groesse);
            EXPECT_GE(std::min(x1, x2), std::min(xc, xc - s * maxw) - kTol) << t.text.toStdString();
            EXPECT_LE(std::max(x1, x2), std::max(xc, xc - s * maxw) + kTol) << t.text.toStdString();
        }
    }
}

// Six levels at one depth: the marks stand one below the other in the order
// artesian, fallen, confined, rest, after drilling, struck; each is pushed
// 1.5 lines below the end of the previous mark's rest line, and each pushed
// one is joined to the true level by a leader from the anchor.
TEST_F(BeschriftungPruefGrundwasser, SixLevelsAtOneDepthStackedInTheirOrder)
{
    auto p = gwprofil();
    p->gwarte = 2.0f;
    p->gwartedavor_str = QStringLiteral("W");
    p->gwarte_str = QStringLiteral("2.00 artesisch");
    p->gwgefal = 2.0f;
    p->gwgefaldavor_str = QStringLiteral("W");
    p->gwgefal_str = QStringLiteral("2.00 gefallen");
    p->gwgesp = 2.0f;
    p->gwgespdavor_str = QStringLiteral("W");
    p->gwgesp_str = QStringLiteral("2.00 gespannt");
    p->gwpruhe = 2.0f;
    p->gwpruhe_str = QStringLiteral("2.00 Ruhe");
    p->gwpnb = 2.0f;
    p->gwpnb_str = QStringLiteral("2.00 Endstand");
    p->gwpang = 2.0f;
    p->gwpang_str = QStringLiteral("2.00 angebohrt");
    zeichnegrundwasser(*p);
    const double l = lt();
    const char* rest[] = {"artesisch", "gefallen", "gespannt", "Ruhe", "Endstand", "angebohrt"};
    QList<Text> werte;
    for (const Text& t : texte())
        if (t.text.trimmed() == QStringLiteral("2.00"))
            werte << t;
    ASSERT_EQ(werte.size(), 6) << alle().toStdString();
    std::sort(werte.begin(), werte.end(), [](const Text& a, const Text& b) { return a.y > b.y; });
    for (int i = 0; i < 6; ++i) {
        const double y = 98.0 - i * 2.7 * l;
        const Text r = eines(QString::fromUtf8(rest[i]));
        EXPECT_NEAR(r.y, y - 1.2 * l, kTol) << rest[i];
        EXPECT_NEAR(werte[i].y, y + 0.2 * l, kTol) << rest[i];
    }
    int leader = 0;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - 11.8) < kTol && std::abs(s.y1 - 98.0) < kTol && s.y2 < 98.0 - 0.05 && s.x2 < 11.8)
            ++leader;
    EXPECT_EQ(leader, 5);
}

// The marks are ordered by depth, not by kind: a rest level just above a
// confined level keeps its place and the confined one is pushed below it.
// A mark just beyond the push distance stays at its level; one just within
// it is pushed and still shows its true level as its value.
TEST_F(BeschriftungPruefGrundwasser, OrderByDepthAndPushLimit)
{
    const double l = lt();
    {
        auto p = gwprofil();
        p->gwgesp = 3.0f;
        p->gwgespdavor_str = QStringLiteral("W");
        p->gwgesp_str = QStringLiteral("3.00 gespannt");
        p->gwpruhe = 2.95f;
        p->gwpruhe_str = QStringLiteral("2.95 Ruhe");
        zeichnegrundwasser(*p);
        EXPECT_NEAR(eines(QStringLiteral("Ruhe")).y, 97.05 - 1.2 * l, kTol);
        EXPECT_NEAR(eines(QStringLiteral("2.95")).y, 97.05 + 0.2 * l, kTol);
        EXPECT_NEAR(eines(QStringLiteral("gespannt")).y, 97.05 - 2.7 * l - 1.2 * l, kTol);
        EXPECT_NEAR(eines(QStringLiteral("3.00")).y, 97.05 - 2.7 * l + 0.2 * l, kTol);
    }
    for (const double d : {0.03, -0.03}) {
        trace.clear();
        auto p = gwprofil();
        p->gwpruhe = 2.0f;
        p->gwpruhe_str = QStringLiteral("2.00 oben");
        const float t2 = float(2.0 + 2.7 * l + d);
        p->gwpang = t2;
        p->gwpang_str = QStringLiteral("x unten");
        zeichnegrundwasser(*p);
        const QString wert = realzutext(1, 2, t2).trimmed();
        const Text v = eines(wert);
        const double y = d > 0 ? 100.0 - t2 : 98.0 - 2.7 * l;
        EXPECT_NEAR(v.y, y + 0.2 * l, kTol) << d;
        EXPECT_NEAR(eines(QStringLiteral("unten")).y, y - 1.2 * l, kTol) << d;
        // Only the pushed mark has a leader down from its true level.
        bool leader = false;
        for (const Strich& s : striche())
            if (std::abs(s.x1 - 11.8) < kTol && std::abs(s.y1 - (100.0 - t2)) < kTol && s.y2 < s.y1 - 0.005)
                leader = true;
        EXPECT_EQ(leader, d < 0) << d;
    }
}

// The value comes from the level, whatever the typed first word; the rest
// of the level text is everything after its first blank, trimmed, inner
// blanks kept; a text of one word, or none, leaves only the value.
TEST_F(BeschriftungPruefGrundwasser, ValueFromTheLevelRestAfterTheFirstBlank)
{
    struct Fall {
        const char* text;
        const char* wert;
        const char* rest;
    };
    const Fall faelle[] = {
        {"1.45 gemessen am 12.05.2024", "1.50", "gemessen am 12.05.2024"},
        {"1.50   Pegel  alt   ", "1.50", "Pegel  alt"},
        {"12.05.2024", "1.50", nullptr},
        {"", "1.50", nullptr},
        {"ca. 1,5", "1.50", "1,5"},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = gwprofil();
        p->gwpruhe = 1.5f;
        p->gwpruhe_str = QString::fromUtf8(f.text);
        zeichnegrundwasser(*p);
        const QList<Text> t = texte();
        QStringList gezeichnet;
        for (const Text& g : t)
            if (!g.text.trimmed().isEmpty())
                gezeichnet << g.text.trimmed();
        QStringList erwartet{QString::fromUtf8(f.wert)};
        if (f.rest)
            erwartet << QString::fromUtf8(f.rest);
        // The symbol is drawn from the symbol font (not as a typed text).
        gezeichnet.removeAll(QStringLiteral("R"));
        EXPECT_EQ(gezeichnet, erwartet) << f.text;
    }
}

// The change arrow runs from the struck level to the level after drilling,
// its filled head at the latter, as long as 1.2 lines and a quarter of
// that wide on each side; in the marks' colour when they have their own,
// else in the colour of pen 1. No arrow when either level is missing or
// deeper than the final depth.
TEST_F(BeschriftungPruefGrundwasser, ArrowHeadAtTheLevelAfterDrilling)
{
    struct Fall {
        float nb, ang;
        bool pfeil;
        bool farbig;
    };
    const Fall faelle[] = {{1.5f, 3.0f, true, true},  {3.0f, 1.5f, true, false}, {1.5f, 7.0f, false, false},
                           {7.0f, 1.5f, false, false}, {6.0f, 1.5f, true, false}, {-1.0f, 1.5f, false, false}};
    const double l = lt();
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = gwprofil();
        p->gwpnb = f.nb;
        p->gwpnb_str = QStringLiteral("x Ende");
        p->gwpang = f.ang;
        p->gwpang_str = QStringLiteral("x angebohrt");
        grundwasserfarbig = f.farbig ? JA : NEIN;
        grundwasserfarbe = {0, 0, 200};
        grundwasserstiftbreite = 0.5;
        zeichnegrundwasser(*p);
        const QString info = QStringLiteral("nb %1 ang %2").arg(f.nb).arg(f.ang);
        QList<Flaeche> koepfe;
        for (const Flaeche& fl : flaechen())
            if (fl.punkte.size() == 3)
                koepfe << fl;
        if (!f.pfeil) {
            EXPECT_TRUE(koepfe.isEmpty()) << info.toStdString();
            continue;
        }
        ASSERT_EQ(koepfe.size(), 1) << info.toStdString();
        const Flaeche& k = koepfe[0];
        const double ynb = 100.0 - f.nb, yang = 100.0 - f.ang;
        const double richtung = yang < ynb ? -1 : 1; // the wings lie towards the struck level
        // The shaft: a vertical stroke from the struck level to the tip.
        double xb = std::numeric_limits<double>::quiet_NaN();
        for (const Strich& s : striche())
            if (std::abs(s.x1 - s.x2) < kTol && std::abs(s.y1 - yang) < kTol && std::abs(s.y2 - ynb) < kTol)
                xb = s.x1;
        ASSERT_FALSE(std::isnan(xb)) << info.toStdString();
        EXPECT_LT(xb, 11.8);
        QList<QPointF> pkt = k.punkte;
        std::sort(pkt.begin(), pkt.end(), [](const QPointF& a, const QPointF& b) { return a.x() < b.x(); });
        EXPECT_NEAR(pkt[1].x(), xb, kTol) << info.toStdString();
        EXPECT_NEAR(pkt[1].y(), ynb, kTol) << info.toStdString();
        for (int i : {0, 2}) {
            EXPECT_NEAR(pkt[i].y(), ynb + richtung * 1.2 * l, kTol) << info.toStdString();
            EXPECT_NEAR(std::abs(pkt[i].x() - xb), 0.3 * l, kTol) << info.toStdString();
        }
        if (f.farbig) {
            EXPECT_EQ(k.r, 0);
            EXPECT_EQ(k.g, 0);
            EXPECT_EQ(k.b, 200);
        } else {
            EXPECT_EQ(k.r, int(stifttabelle[1].r)) << info.toStdString();
            EXPECT_EQ(k.g, int(stifttabelle[1].g)) << info.toStdString();
            EXPECT_EQ(k.b, int(stifttabelle[1].b)) << info.toStdString();
        }
    }
}

// A groundwater level given in a layer's short text replaces the profile's
// level and text (the text cut to 25 characters); an artesian level gets
// the symbol "W" as its prefix. Levels the text does not give keep their
// values and prefixes. The mark then stands beside the log with the value
// of its level and the rest of its text.
TEST_F(BeschriftungPruefGrundwasser, LevelFromTheShortTextDrawnBesideTheLog)
{
    auto katalog = std::make_unique<tsep>();
    ASSERT_TRUE(katalog->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
    katalog->altecodenummernvergabe = 5;
    tsep* const alt = sep;
    sep = katalog.get();
    auto p = profil(12, {{2.4f, {0, 0, 0, 0}}, {6.0f, {0, 0, 0, 0}}});
    p->gwabstdvomprofil = 0.2f;
    p->gwgefal = 3.0f;
    p->gwgefaldavor_str = QStringLiteral("gef.");
    p->gwgefal_str = QStringLiteral("3.00 gefallen");
    p->gwartedavor_str = QStringLiteral("alt");
    interpretiereschicht(*p, 1, QStringLiteral("2.40//S///gwa,1.80,'artesisch gespannt seit Mai 2024'"));
    sep = alt;
    EXPECT_FLOAT_EQ(p->gwarte, 1.8f);
    EXPECT_EQ(p->gwarte_str, QStringLiteral("1.80 artesisch gespannt s"));
    EXPECT_EQ(p->gwartedavor_str, QStringLiteral("W"));
    EXPECT_FLOAT_EQ(p->gwgefal, 3.0f);
    EXPECT_EQ(p->gwgefaldavor_str, QStringLiteral("gef."));
    EXPECT_EQ(p->gwgefal_str, QStringLiteral("3.00 gefallen"));
    EXPECT_LT(p->gwpruhe, 0.0f);

    zeichnegrundwasser(*p);
    const double l = lt();
    EXPECT_NEAR(eines(QStringLiteral("1.80")).y, 98.2 + 0.2 * l, kTol);
    EXPECT_NEAR(eines(QStringLiteral("artesisch gespannt s")).y, 98.2 - 1.2 * l, kTol);
    EXPECT_NEAR(eines(QStringLiteral("3.00 gef.")).y, 97.0 + 0.2 * l, kTol);
    EXPECT_NEAR(eines(QStringLiteral("gefallen")).y, 97.0 - 1.2 * l, kTol);
}

// Well annotations ----------------------------------------------------------------

// The boundary labels by label kind, decimals, counting from the backfill
// top and the display offset: the depth (width 5), the level (height less
// depth) or both; counted from the backfill top the depth grows by the
// backfill top's height above ground, the level stays.
TEST_F(BeschriftungPruefBrunnen, LabelTextsByKindAndReference)
{
    struct Fall {
        int art, stellen, okverf;
        float versatz;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        {0, 2, NEIN, 0.0f, {"-0.50", "0.00", "2.00", "5.00"}},
        {0, 2, JA, 0.0f, {"0.00", "0.50", "2.50", "5.50"}},
        {1, 2, NEIN, 0.0f, {"100.50", "100.00", "98.00", "95.00"}},
        {1, 1, JA, 0.0f, {"100.5", "100.0", "98.0", "95.0"}},
        {2, 2, JA, 0.0f, {"0.00 (100.50)", "0.50 (100.00)", "2.50 (98.00)", "5.50 (95.00)"}},
        {1, 2, NEIN, 1.0f, {"101.50", "101.00", "99.00", "96.00"}},
    };
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = brunnen({{2.0f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0}}});
        p->verfuellhoehe = 100.5f;
        p->artabshoeherks = quint8(f.art);
        p->hoehenaufokverf = quint8(f.okverf);
        p->hoeheversatz = f.versatz;
        stellentiefe = f.stellen;
        beschriftebrunnen(*p);
        QStringList gezeichnet;
        for (const Text& t : texte())
            if (!t.text.trimmed().isEmpty())
                gezeichnet << t.text.trimmed();
        EXPECT_EQ(gezeichnet, f.erwartet) << "kind " << f.art << " decimals " << f.stellen << " from backfill top "
                                          << f.okverf << " offset " << f.versatz;
    }
}

// The labels stand left of the annulus: each on a line 2 mm out from the
// backfill's outer edge, all lines as long as the widest label and a "W",
// each label ending one "W" before its line's end, 0.2 lines above it. A
// label at the same level as the one before goes 1.5 lines below it on a
// slanting leader; the next free boundary has its label at its own level.
TEST_F(BeschriftungPruefBrunnen, LabelsLeftOfTheAnnulusOnLinesOfOneLength)
{
    auto p = brunnen({{2.0f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0}}});
    p->anzverfuell = 1;
    p->verfuellbreite = 0.4f;
    (*p->verfuell)[1] = rverfuellausbau{0.4f, 6.0f, QString(), QString(), {}, {}, 5};
    p->artabshoeherks = 1;
    beschriftebrunnen(*p);
    const double lt = zeile(schriftgroessetiefen);
    const double abst = 1.5 * lt;
    ASSERT_LT(abst, 0.9);
    const double minpos = 14.6, ende = minpos - 0.2;
    const double maxw = breite(QStringLiteral("100.00W"), schriftgroessetiefen);
    const double ww = breite(QStringLiteral("W"), schriftgroessetiefen);
    struct Zeile {
        double grenze, ebene;
        const char* text;
    };
    const Zeile zeilen[] = {{100.0, 100.0, "100.00"},
                            {100.0, 100.0 - abst, "100.00"},
                            {98.0, 98.0, "98.00"},
                            {95.0, 95.0, "95.00"},
                            {94.0, 94.0, "94.00"}};
    for (const Zeile& z : zeilen) {
        EXPECT_TRUE(hatStrich(minpos, z.grenze, ende, z.ebene)) << z.text << " at " << z.ebene;
        EXPECT_TRUE(hatStrich(ende, z.ebene, ende - maxw, z.ebene)) << z.text << " at " << z.ebene;
    }
    const auto boden = finde(QStringLiteral("100.00"));
    ASSERT_EQ(boden.size(), 2) << alle().toStdString();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(boden[i].x + breite(boden[i].text, boden[i].groesse), ende - ww, kTol);
        EXPECT_NEAR(boden[i].y, zeilen[i].ebene + 0.2 * lt, kTol);
    }
    for (int i = 2; i < 5; ++i) {
        const Text t = eines(QString::fromUtf8(zeilen[i].text));
        EXPECT_NEAR(t.x + breite(t.text, t.groesse), ende - ww, kTol) << zeilen[i].text;
        EXPECT_NEAR(t.y, zeilen[i].ebene + 0.2 * lt, kTol) << zeilen[i].text;
    }
}

// The texts right of the column, worked out by hand: each text row is led
// from the middle of its part (the column for a layer, the annulus for a
// backfill layer above the final depth) out to 4 mm beyond the widest part
// and on to the text column 8 mm beyond it. The first text goes half a
// text row below its middle; a row far enough below the texts above
// stands at its own middle. Two texts stand one over the other, the second
// 1.5 lines lower. The text below is centred 1.5 lines under the lowest
// label.
TEST_F(BeschriftungPruefBrunnen, TextColumnLeadersAndFirstRowByHand)
{
    auto p = brunnen({{2.0f, {0, 0, 0, 0}}, {10.0f, {0, 0, 0, 0}}});
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(2).ftxt = QStringLiteral("Kies");
    p->lage(2).dtxt2l = QStringLiteral("grau");
    p->anzverfuell = 1;
    p->verfuellbreite = 0.4f;
    (*p->verfuell)[1] = rverfuellausbau{0.4f, 6.0f, QStringLiteral("Filterkies"), QStringLiteral("2-3 mm"), {}, {}, 5};
    p->textunter = QStringLiteral("Brunnen 3");
    beschriftebrunnen(*p);
    const double lv = zeile(schriftgroesseverfuellung), lt = zeile(schriftgroessetiefen);
    const double zh = 1.2 * lv;
    ASSERT_LT(2.7 * lv, 1.9);
    const double xl = 16.8, xt = 17.2;
    const double x = xt + 0.5 * breite(QStringLiteral("W"), schriftgroesseverfuellung);
    // Sand: middle 1.0; the first row goes half a row below.
    EXPECT_TRUE(hatStrich(15.5, 99.0, xl, 99.0));
    EXPECT_TRUE(hatStrich(xl, 99.0, xt, 99.0 - 0.5 * zh));
    const Text sand = eines(QStringLiteral("Sand"));
    EXPECT_NEAR(sand.x, x, kTol);
    EXPECT_NEAR(sand.y, 99.0 - 0.5 * zh - 0.5 * lv, kTol);
    // Filterkies: middle 3.0 of the backfill, from the middle of the annulus.
    EXPECT_TRUE(hatStrich(16.2, 97.0, xl, 97.0));
    EXPECT_TRUE(hatStrich(xl, 97.0, xt, 97.0));
    const Text fk = eines(QStringLiteral("Filterkies"));
    const Text mm = eines(QStringLiteral("2-3 mm"));
    EXPECT_NEAR(fk.x, x, kTol);
    EXPECT_NEAR(fk.y, 97.0 - 0.5 * lv, kTol);
    EXPECT_NEAR(mm.x, x, kTol);
    EXPECT_NEAR(mm.y, 97.0 - 1.5 * lv, kTol);
    // Kies: middle 6.0 of the layer.
    EXPECT_TRUE(hatStrich(15.5, 94.0, xl, 94.0));
    EXPECT_TRUE(hatStrich(xl, 94.0, xt, 94.0));
    EXPECT_NEAR(eines(QStringLiteral("Kies")).y, 94.0 - 0.5 * lv, kTol);
    EXPECT_NEAR(eines(QStringLiteral("grau")).y, 94.0 - 1.5 * lv, kTol);
    // The lowest label is the final depth's at 90.
    const Text u = eines(QStringLiteral("Brunnen 3"));
    EXPECT_NEAR(u.x + breite(u.text, u.groesse) / 2, 15.5, kTol);
    EXPECT_NEAR(u.y, 90.0 - 1.5 * lt, kTol);
}

// Texts of thin layers at the top are pushed one text row below the texts
// above; the text below then stands 1.5 lines under the last of them.
TEST_F(BeschriftungPruefBrunnen, CrowdedTextsPushedAndTextBelowUnderThem)
{
    schriftgroessetiefen = schriftgroesseverfuellung / 2;
    auto p = brunnen({{0.5f, {0, 0, 0, 0}}, {0.6f, {0, 0, 0, 0}}, {0.7f, {0, 0, 0, 0}}});
    const char* a[] = {"Mutterboden", "Sand", "Kies"};
    const char* b[] = {"humos", "schluffig", "sandig"};
    for (int i = 1; i <= 3; ++i) {
        p->lage(i).ftxt = QString::fromUtf8(a[i - 1]);
        p->lage(i).dtxt2l = QString::fromUtf8(b[i - 1]);
    }
    p->textunter = QStringLiteral("Endteufe");
    beschriftebrunnen(*p);
    const double lv = zeile(schriftgroesseverfuellung), lt = zeile(schriftgroessetiefen);
    const double zh = 1.2 * lv;
    ASSERT_GT(2.1 * lv, 0.3);
    double ebene = 99.75 + 0.5 * zh;
    double unterstes = 100.0;
    for (int i = 0; i < 3; ++i) {
        ebene -= zh;
        const Text ta = eines(QString::fromUtf8(a[i]));
        const Text tb = eines(QString::fromUtf8(b[i]));
        EXPECT_NEAR(ta.y, ebene - 0.5 * lv, kTol) << a[i];
        EXPECT_NEAR(tb.y, ebene - 1.5 * lv, kTol) << b[i];
        ebene -= 1.5 * lv;
        unterstes = tb.y;
    }
    // The labels all stand above the last text.
    for (const Text& t : texte()) {
        if (!t.text.trimmed().isEmpty() && t.text.trimmed().at(0).isDigit()) {
            ASSERT_GT(t.y, unterstes) << t.text.toStdString();
        }
    }
    const Text u = eines(QStringLiteral("Endteufe"));
    EXPECT_NEAR(u.y, unterstes - 1.5 * lt, kTol);
    EXPECT_NEAR(u.x + breite(u.text, u.groesse) / 2, 15.5, kTol);
}

// Empty texts: a row with only its second text writes it at the text level
// itself (not a line lower); with short texts a layer shows its short text
// alone, while a backfill layer keeps its two texts; a text below that
// starts with "#" gives only its second line.
TEST_F(BeschriftungPruefBrunnen, OneOfTwoTextsAndShortTexts)
{
    auto p = brunnen({{2.0f, {0, 0, 0, 0}}, {6.0f, {0, 0, 0, 0}}});
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(2).dtxt2l = QStringLiteral("nur B");
    p->textunter = QStringLiteral("#zweite Zeile");
    beschriftebrunnen(*p);
    const double lv = zeile(schriftgroesseverfuellung), lt = zeile(schriftgroessetiefen);
    EXPECT_NEAR(eines(QStringLiteral("nur B")).y, 96.0 - 0.5 * lv, kTol);
    const Text u = eines(QStringLiteral("zweite Zeile"));
    EXPECT_NEAR(u.x + breite(u.text, u.groesse) / 2, 15.5, kTol);
    // The first part is empty; the second stands 1.5 lines below where it
    // would have stood, under the lowest label (the final depth's).
    EXPECT_NEAR(u.y, 94.0 - 3.0 * lt, kTol);
    EXPECT_FALSE(alle().contains(QLatin1Char('#'))) << alle().toStdString();

    trace.clear();
    p->kurztextnehmen = JA;
    p->lage(1).sktxt1 = QStringLiteral("S,u");
    p->lage(2).sktxt1 = QStringLiteral("G,s");
    p->lage(2).ftxt = QStringLiteral("Kies");
    p->anzverfuell = 1;
    (*p->verfuell)[1] = rverfuellausbau{0.3f, 6.0f, QStringLiteral("Tonsperre"), QStringLiteral("Quellton"), {}, {}, 5};
    p->textunter.clear();
    beschriftebrunnen(*p);
    const QString a = alle();
    for (const char* e : {"S,u", "G,s", "Tonsperre", "Quellton"})
        EXPECT_EQ(finde(QString::fromUtf8(e)).size(), 1) << e << " in " << a.toStdString();
    for (const char* e : {"Sand", "Kies", "nur B"})
        EXPECT_TRUE(finde(QString::fromUtf8(e)).isEmpty()) << e << " in " << a.toStdString();
}

// A well of 250 layers: every boundary gets its label, in depth order, each
// at least 1.5 lines below the one above, each on a leader from its own
// boundary.
TEST_F(BeschriftungPruefBrunnen, TwoHundredFiftyBoundariesLabelledInOrder)
{
    schriftgroessetiefen = 2.0;
    schriftgroesseverfuellung = 2.0;
    auto p = brunnen({});
    ASSERT_TRUE(reserviereschichten(*p, kSchichtenMax));
    for (int i = 1; i <= kSchichtenMax; ++i)
        p->lage(i).tiefe = 0.04f * float(i);
    p->schct = kSchichtenMax;
    beschriftebrunnen(*p);
    const double abst = 1.5 * zeile(schriftgroessetiefen);
    ASSERT_LT(252 * abst, 24.0);
    QList<Text> l;
    for (const Text& t : texte())
        l << t;
    ASSERT_EQ(l.size(), kSchichtenMax + 2) << alle().toStdString().substr(0, 400);
    for (int i = 2; i < l.size(); ++i) {
        EXPECT_EQ(l[i].text.trimmed(), realzutext(5, 2, 0.04 * (i - 1)).trimmed()) << i;
        EXPECT_GE(l[i - 1].y - l[i].y, abst - kTol) << i;
    }
    int leader = 0;
    for (int i = 1; i <= kSchichtenMax; ++i) {
        const double y = 100.0 - double(0.04f * float(i));
        for (const Strich& s : striche())
            if (std::abs(s.x1 - 15.0) < kTol && std::abs(s.y1 - y) < kTol && std::abs(s.x2 - 14.8) < kTol) {
                ++leader;
                break;
            }
    }
    EXPECT_EQ(leader, kSchichtenMax);
}

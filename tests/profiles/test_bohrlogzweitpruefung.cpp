// A second set of checks of the borehole log as the user sees it on the
// sheet: what a profile without layers still shows, the terrain line beside
// a casing, the switches the drawing writes back into the profile, the long
// texts of a legend log, the zone columns of classes not in use; the layer
// text helpers (right-aligned texts, the outer text edge, the switch that
// hides the layer texts, full lists when a short text is applied); and the
// groundwater marks (symbols from the symbol font, the state left behind,
// pushing below a mark without a rest line, the colour of the arrow).
#include "logtest.h"
#include "textspur.h"

#include "graphics/stift.h"
#include "profiles/grundwasser.h"
#include "profiles/schichttexte.h"
#include "sep/sep.h"

#include <algorithm>
#include <cmath>

namespace
{

/// Tolerance of positions read back from the trace (2.3 mm of world).
constexpr double kTol = 0.006;

/// One typed text: place of its first character in world units, the
/// character set slot and magnification, and its characters.
struct Text {
    double x = 0, y = 0;
    int slot = 0;
    double winkel = 0;
    double groesse = 0;
    QString zeichen;
};

struct Strich {
    double x1, y1, x2, y2;
};

class BohrlogZweit : public textspur::Basis
{
  protected:
    void SetUp() override
    {
        Basis::SetUp();
        textvorhoehen.clear();
        zonen = homogensatzholen;
        homogensatzholen = nullptr;
    }
    void TearDown() override
    {
        profildokumentwertezuruecksetzen();
        homogensatzholen = zonen;
        Basis::TearDown();
    }

    /// The zone sets as the test found them.
    std::function<bool(int, Homogensatz&)> zonen;

    /// The typed texts in drawing order; characters that follow each other
    /// on one baseline in one slot are one text.
    QList<Text> texte() const
    {
        QList<Text> r;
        bool imtext = false;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text "))) {
                imtext = false;
                continue;
            }
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            const QString zeichen = z.mid(a + 1, z.size() - a - 2);
            const Text t{wx(f[1]), wy(f[2]), f[3].toInt(), f[4].toDouble(), f[5].toDouble(), zeichen};
            if (imtext && std::abs(r.last().y - t.y) < 1e-9 && r.last().slot == t.slot)
                r.last().zeichen += zeichen;
            else
                r << t;
            imtext = true;
        }
        return r;
    }
    QList<Text> finde(const QString& t) const
    {
        QList<Text> r;
        for (const Text& g : texte())
            if (g.zeichen.trimmed() == t)
                r << g;
        return r;
    }
    QString alle() const
    {
        QStringList r;
        for (const Text& g : texte())
            r << QStringLiteral("%1:%2").arg(g.slot).arg(g.zeichen);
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
    /// Whether horizontal strokes at level y cover x1..x2 (joined parts).
    bool waagrecht(double x1, double x2, double y) const
    {
        if (x1 > x2)
            std::swap(x1, x2);
        std::vector<std::pair<double, double>> teile;
        for (const Strich& s : striche())
            if (std::abs(s.y1 - y) <= kTol && std::abs(s.y2 - y) <= kTol)
                teile.emplace_back(std::min(s.x1, s.x2), std::max(s.x1, s.x2));
        std::sort(teile.begin(), teile.end());
        double bis = x1;
        for (const auto& [a, b] : teile)
            if (a <= bis + kTol && b > bis)
                bis = b;
        return bis >= x2 - kTol;
    }
    /// The horizontal extent of the strokes at level y that touch x.
    std::pair<double, double> waagrechtBei(double x, double y) const
    {
        double lo = x, hi = x;
        bool weiter = true;
        while (weiter) {
            weiter = false;
            for (const Strich& s : striche()) {
                if (std::abs(s.y1 - y) > kTol || std::abs(s.y2 - y) > kTol)
                    continue;
                const double a = std::min(s.x1, s.x2), b = std::max(s.x1, s.x2);
                if (a <= hi + kTol && b >= lo - kTol && (a < lo - 1e-9 || b > hi + 1e-9)) {
                    lo = std::min(lo, a);
                    hi = std::max(hi, b);
                    weiter = true;
                }
            }
        }
        return {lo, hi};
    }
};

class BohrlogZweitLog : public BohrlogZweit
{
};
class BohrlogZweitSchichttext : public BohrlogZweit
{
};
class BohrlogZweitGrundwasser : public BohrlogZweit
{
};

} // namespace

// Log ------------------------------------------------------------------------

// A profile without layers still shows its terrain line on both sides, the
// text below and its side texts; only the column and the groundwater marks
// are left out.
TEST_F(BohrlogZweitLog, ProfileWithoutLayersKeepsTerrainLineTextBelowAndSideTexts)
{
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.0;
    gelaendelinierechts = 1.5;
    auto p = profil(12, {});
    p->textunter = QStringLiteral("Endteufe");
    p->txtct1 = 1;
    p->txtli1[1] = pr{0.5f, 6, 0, 0, 0, 0, 0, QStringLiteral("Seitentext")};
    p->gwpruhe = 0.5f;
    p->gwpruhe_str = QStringLiteral("0.50 heute");
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_TRUE(waagrecht(13.0, 14.5, 100.0)) << "terrain line right";
    EXPECT_TRUE(waagrecht(11.0, 12.0, 100.0)) << "terrain line left";
    EXPECT_EQ(finde(QStringLiteral("Endteufe")).size(), 1) << alle().toStdString();
    EXPECT_TRUE(alle().contains(QStringLiteral("Seitentext"))) << alle().toStdString();
    EXPECT_FALSE(alle().contains(QStringLiteral("heute"))) << alle().toStdString();
}

// With the casing shown the left part of the terrain line starts at the
// casing's outer edge; the texts are then forced to the right, and that
// switch stays in the profile after the drawing.
TEST_F(BohrlogZweitLog, TerrainLineLeftOfTheCasingAndTextsForcedRight)
{
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.0;
    gelaendelinierechts = 0.5;
    auto p = profil(12, {{3.0f, {0, 0, 0, 0}}});
    p->profilnachrechts = NEIN;
    p->anzausbau = 1;
    p->ausbaudarstellen = JA;
    p->ausbaubreite = 0.4f;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const auto [lo, hi] = waagrechtBei(11.6, 100.0);
    EXPECT_NEAR(lo, 10.6, kTol);
    EXPECT_TRUE(waagrecht(13.0, 13.5, 100.0));
    EXPECT_EQ(p->profilnachrechts, JA);
    // Without the casing shown, the left line starts at the column edge.
    trace.clear();
    p->ausbaudarstellen = NEIN;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_TRUE(waagrecht(11.0, 12.0, 100.0));
    EXPECT_FALSE(waagrecht(10.6, 11.0, 100.0));
}

// A well-style log always has its depths on the text side and a closed end:
// the drawing writes both switches back into the profile.
TEST_F(BohrlogZweitLog, WellLogSwitchesOffDepthsLeftAndOpenEnd)
{
    auto p = profil(12, {{2.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->tiefelinks = JA;
    p->unten_auf = JA;
    p->lage(1).sdm = 0.8f;
    p->lage(2).sdm = 0.6f;
    ASSERT_TRUE(zeichneprofil(1, *p, false));
    EXPECT_EQ(p->tiefelinks, NEIN);
    EXPECT_EQ(p->unten_auf, NEIN);
    // The closed end: the base of the last layer across its own width.
    EXPECT_TRUE(waagrecht(12.2, 12.8, 96.0));
}

// A column of no width has no signature grid: the drawing goes through and
// leaves the width at 0.
TEST_F(BohrlogZweitLog, ColumnWithoutWidthDrawsNoSignatures)
{
    signatureneintragen = JA;
    auto p = profil(12, {{2.0f, {30, 0, 0, 0}}, {4.0f, {120, 0, 0, 0}}});
    // Signatures are glyphs of slanted strokes; the column itself, its
    // boundaries and leaders are upright or level.
    auto schraege = [this] {
        int n = 0;
        for (const Strich& s : striche())
            if (std::abs(s.x1 - s.x2) > kTol && std::abs(s.y1 - s.y2) > kTol)
                ++n;
        return n;
    };
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    ASSERT_GT(schraege(), 0) << "signatures in a column of 1 m";
    trace.clear();
    p->bohrbreite = 0.0f;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    EXPECT_EQ(p->bohrbreite, 0.0f);
    EXPECT_EQ(schraege(), 0);
}

// In a legend the long text A1 of a layer stands 6 mm right of the column,
// with a leader 5 mm out from the right edge at the layer's base, and it is
// written once.
TEST_F(BohrlogZweitLog, LegendLogWritesTextAOneBesideALeader)
{
    auto p = profil(12, {{2.0f, {30, 0, 0, 0}}});
    p->lage(1).ftxt = QStringLiteral("Mittelsand");
    p->lage(1).dtxt11 = QStringLiteral("zweiter");
    ASSERT_TRUE(zeichneprofil(0, *p, true));
    const auto a1 = finde(QStringLiteral("Mittelsand"));
    ASSERT_EQ(a1.size(), 1) << alle().toStdString();
    EXPECT_NEAR(a1[0].x, 13.6, kTol);
    EXPECT_LT(a1[0].y, 100.0);
    EXPECT_GT(a1[0].y, 98.0);
    EXPECT_TRUE(waagrecht(13.0, 13.5, 98.0)) << "leader at the base";
    EXPECT_FALSE(alle().contains(QStringLiteral("zweiter"))) << alle().toStdString();
}

// The zone column shows only classes whose entry is in use; the label of a
// box is the entry's prefix followed by the class number.
TEST_F(BohrlogZweitLog, ZoneClassesNotInUseGetNoColumn)
{
    homogensatzholen = [](int k, Homogensatz& s) {
        if (k != 1)
            return false;
        s.uberschrift = QStringLiteral("Boden");
        s.kuerzel = QStringLiteral("HB");
        s.anzahl = 5;
        s.r1 = 255;
        return true;
    };
    auto p = profil(12, {{2.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    p->homogenbereichnehmen = JA;
    p->lage(1).homoklassennr[1] = 2;
    p->lage(1).homoklassennr[2] = 4;
    p->lage(2).homoklassennr[1] = 3;
    p->lage(2).homoklassennr[2] = 4;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const QString a = alle();
    EXPECT_TRUE(a.contains(QStringLiteral("Boden"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("HB2"))) << a.toStdString();
    EXPECT_TRUE(a.contains(QStringLiteral("HB3"))) << a.toStdString();
    // One heading (the only rotated text) and no label of the class not in use.
    int gedreht = 0;
    for (const Text& t : texte())
        if (std::abs(t.winkel - 90.0) < 1e-6)
            ++gedreht;
    EXPECT_EQ(gedreht, 1) << a.toStdString();
    for (const Text& t : texte())
        EXPECT_FALSE(t.zeichen.trimmed().endsWith(u'4') && !t.zeichen.contains(u'.')) << a.toStdString();
}

// Layer texts ------------------------------------------------------------------

// A right-aligned text ends at the position and leaves the position at its
// start; the outer text edge only ever moves outwards.
TEST_F(BohrlogZweitSchichttext, RightAlignedTextAndOuterEdge)
{
    ctrmag(schriftgroessetexta1);
    const double b = textbreite(QStringLiteral("Kies, sandig"));
    positn(20.0, 90.0);
    schreiberechtsbuendig(QStringLiteral("Kies, sandig"), true);
    double x = 0, y = 0;
    holeposition(x, y);
    EXPECT_NEAR(x, 20.0 - b, kTol);
    EXPECT_NEAR(y, 90.0, kTol);
    const auto t = finde(QStringLiteral("Kies, sandig"));
    ASSERT_EQ(t.size(), 1) << alle().toStdString();
    EXPECT_NEAR(t[0].x, 20.0 - b, kTol);

    struct Fall {
        float grenze;
        bool rechts;
        double x;
        float erwartet;
    };
    const Fall faelle[] = {
        {1e20f, false, 5.0, 5.0f}, {3.0f, false, 5.0, 3.0f},  {-1e20f, true, 5.0, 5.0f},
        {7.0f, true, 5.0, 7.0f},   {4.0f, true, 5.0, 5.0f},   {6.0f, false, 5.0, 5.0f},
    };
    for (const Fall& f : faelle) {
        positn(f.x, 90.0);
        float g = f.grenze;
        merketextrand(g, f.rechts);
        EXPECT_NEAR(g, f.erwartet, kTol) << f.grenze << (f.rechts ? " right" : " left");
    }
}

// With the layer texts switched off nothing is written in any line mode,
// on either side; the fit test leaves the position where it was.
TEST_F(BohrlogZweitSchichttext, SwitchedOffWritesNothingAndFitTestKeepsPosition)
{
    bohrprofiltexteeintragen = NEIN;
    for (const quint8 modus : {101, 102, 103, 104}) {
        for (const int rechts : {JA, NEIN}) {
            qint32 n = 0;
            double h = 0;
            teileschichttext(QStringLiteral("Sand"), QStringLiteral("kiesig"), QStringLiteral("braun"), n, h,
                             modus, 50, NEIN, NEIN, 0.3, 0.3, 0.3);
            trace.clear();
            positn(20.0, 90.0);
            schreibeschichttext(n, modus, rechts, 1, schriftgroessetexta1, schriftgroessetexta2);
            EXPECT_TRUE(texte().isEmpty()) << int(modus) << " " << alle().toStdString();
        }
    }
    bohrprofiltexteeintragen = JA;
    positn(17.0, 88.0);
    (void)textpasst(90.0, 80.0);
    double x = 0, y = 0;
    holeposition(x, y);
    EXPECT_NEAR(x, 17.0, kTol);
    EXPECT_NEAR(y, 88.0, kTol);
}

namespace
{

/// The shipped catalogue in the global interpreter for the test's life.
struct Katalog {
    std::unique_ptr<tsep> s = std::make_unique<tsep>();
    tsep* alt = sep;
    Katalog()
    {
        EXPECT_TRUE(s->ladenaus(QStringLiteral(QUOR_SOURCE_DIR "/data/SEPKURZ.TXT")).ok);
        s->altecodenummernvergabe = 5;
        sep = s.get();
    }
    ~Katalog() { sep = alt; }
};

} // namespace

// A short text applied to a layer with a full consistency list or a full
// side-text column adds nothing to them and leaves the entries as they were;
// the layer's own texts are still taken.
TEST_F(BohrlogZweitSchichttext, FullListsTakeNoMoreEntries)
{
    Katalog k;
    auto p = profil(12, {{2.0f, {0, 0, 0, 0}}, {5.0f, {0, 0, 0, 0}}});
    p->konct = 100;
    p->txtct1 = 100;
    for (int i = 1; i <= 100; ++i) {
        p->kon[i] = konsz{10.0f + float(i), 10.5f + float(i), 3};
        p->txtli1[i] = pr{10.0f + float(i), 6, 0, 0, 0, 0, 0, QStringLiteral("P%1").arg(i)};
    }
    EXPECT_TRUE(interpretiereschicht(*p, 1, QStringLiteral("2.40/qh/fS;u2/f/br=gr/feu/1.5-2.4,2(bgp)")));
    EXPECT_TRUE(interpretiereschicht(*p, 1, QStringLiteral("2.40//S///kos5")));
    EXPECT_FLOAT_EQ(p->lage(1).tiefe, 2.4f);
    EXPECT_EQ(p->konct, 100);
    EXPECT_EQ(p->txtct1, 100);
    for (int i = 1; i <= 100; ++i) {
        EXPECT_EQ(p->kon[i], (konsz{10.0f + float(i), 10.5f + float(i), 3})) << i;
        EXPECT_FLOAT_EQ(p->txtli1[i].tiefe, 10.0f + float(i)) << i;
        EXPECT_EQ(p->txtli1[i].txtli, QStringLiteral("P%1").arg(i));
    }
}

// Groundwater marks --------------------------------------------------------------

// A one-character prefix is drawn as a glyph of the symbol font on the
// level line; a known code is not written beside the value, any other
// character is. A longer prefix draws no symbol. Afterwards the plain
// character set is current at the label size.
TEST_F(BohrlogZweitGrundwasser, SymbolsFromTheSymbolFontAndStateLeftBehind)
{
    choosecharset(1);
    const qint32 schlicht = aktzeichensatz;
    struct Fall {
        const char* prefix;
        bool symbol;
        const char* wert;
    };
    const Fall faelle[] = {
        {"R", true, "2.50"},
        {"X", true, "2.50 X"},
        {"GW", false, "2.50 GW"},
    };
    QList<QList<Strich>> glyphen;
    for (const Fall& f : faelle) {
        trace.clear();
        auto p = profil(12, {{4.0f, {0, 0, 0, 0}}});
        p->gwabstdvomprofil = 0.2f;
        p->gwgesp = 2.5f;
        p->gwgespdavor_str = QString::fromUtf8(f.prefix);
        p->gwgesp_str = QStringLiteral("2.50 gespannt");
        grundwasserhoehenangabe = 0;
        choosecharset(2);
        ctrmag(77);
        zeichnegrundwasser(*p);
        EXPECT_EQ(aktzeichensatz, schlicht) << f.prefix;
        EXPECT_DOUBLE_EQ(holectrmag(), schriftgroessetiefen) << f.prefix;
        const QString a = alle();
        EXPECT_EQ(finde(QString::fromUtf8(f.wert)).size(), 1) << f.prefix << ": " << a.toStdString();
        EXPECT_EQ(finde(QStringLiteral("gespannt")).size(), 1) << f.prefix << ": " << a.toStdString();
        // The glyph: every stroke that is not part of the level line (the
        // texts are typed, so the stroke font's glyph is the only other ink).
        QList<Strich> g;
        for (const Strich& s : striche())
            if (!(std::abs(s.y1 - 97.5) <= kTol && std::abs(s.y2 - 97.5) <= kTol))
                g << s;
        EXPECT_EQ(!g.isEmpty(), f.symbol) << f.prefix;
        glyphen << g;
    }
    // "R" and "X" are different glyphs.
    bool verschieden = glyphen[0].size() != glyphen[1].size();
    for (qsizetype i = 0; !verschieden && i < glyphen[0].size(); ++i)
        verschieden = std::abs(glyphen[0][i].x1 - glyphen[1][i].x1) > 1e-9 ||
                      std::abs(glyphen[0][i].y1 - glyphen[1][i].y1) > 1e-9;
    EXPECT_TRUE(verschieden);
}

// A mark whose level text has no blank has no rest line: the next mark,
// too close below it, is pushed to 1.5 lines below the first mark's value
// line, not below an empty rest line.
TEST_F(BohrlogZweitGrundwasser, PushBelowAMarkWithoutRestLine)
{
    const double l = zeile(schriftgroessetiefen);
    for (const bool mitrest : {false, true}) {
        trace.clear();
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->gwabstdvomprofil = 0.2f;
        p->gwpang = 3.0f;
        p->gwpang_str = mitrest ? QStringLiteral("3.00 morgens") : QStringLiteral("3.00");
        p->gwpnb = 3.05f;
        p->gwpnb_str = QStringLiteral("3.05 abends");
        grundwasserhoehenangabe = 0;
        zeichnegrundwasser(*p);
        const auto erster = finde(QStringLiteral("3.00"));
        const auto zweiter = finde(QStringLiteral("3.05"));
        ASSERT_EQ(erster.size(), 1) << alle().toStdString();
        ASSERT_EQ(zweiter.size(), 1) << alle().toStdString();
        EXPECT_NEAR(erster[0].y, 97.0 + 0.2 * l, kTol);
        // prev = the end of the last line written; the pushed level is 1.5
        // lines below it, and its value line 0.2 lines above that level.
        const double prev = mitrest ? 3.0 + 1.2 * l : 3.0 - 0.2 * l;
        EXPECT_NEAR(zweiter[0].y, 100.0 - (prev + 1.5 * l) + 0.2 * l, kTol) << (mitrest ? "with rest" : "no rest");
    }
}

// The change arrow is drawn in the groundwater colour when the marks are
// coloured, and in the colour of the first pen otherwise.
TEST_F(BohrlogZweitGrundwasser, ArrowInTheGroundwaterColourOnlyWhenColoured)
{
    grundwasserfarbe = rcolor_ext{1, 2, 250};
    grundwasserstiftbreite = 0.5;
    for (const int farbig : {JA, NEIN}) {
        trace.clear();
        grundwasserfarbig = farbig;
        auto p = profil(12, {{6.0f, {0, 0, 0, 0}}});
        p->gwabstdvomprofil = 0.2f;
        p->gwpang = 2.0f;
        p->gwpang_str = QStringLiteral("2.00 a");
        p->gwpnb = 4.0f;
        p->gwpnb_str = QStringLiteral("4.00 b");
        zeichnegrundwasser(*p);
        bool blau = false, gefuellt = false;
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("fill "))) {
                gefuellt = true;
                if (z.startsWith(QStringLiteral("fill 1 2 250 ")))
                    blau = true;
            }
        }
        EXPECT_TRUE(gefuellt) << "filled arrow head";
        EXPECT_EQ(blau, farbig == JA) << trace.text().toStdString();
    }
    profildarstellungstartwerte();
}

// While a measuring rod draws its lines the log gets white boxes behind its
// column: one for a profile, whose outline stays open at the lower end when
// the log ends open, and one per layer for a well-style log.
TEST_F(BohrlogZweitLog, WhiteBoxesBehindTheColumnForTheMeasuringRod)
{
    messlattenkasten = [] { return true; };
    auto weisse = [this] {
        int n = 0;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("fill 255 255 255 ")))
                ++n;
        return n;
    };
    for (const int offen : {JA, NEIN}) {
        trace.clear();
        auto p = profil(12, {{2.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
        p->unten_auf = quint8(offen);
        ASSERT_TRUE(zeichneprofil(0, *p, false));
        EXPECT_GE(weisse(), 1) << offen;
        EXPECT_EQ(waagrecht(12.0, 13.0, 96.0), offen == NEIN) << offen;
    }
    trace.clear();
    auto p = profil(12, {{2.0f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    p->bohrung_brunnen = 1;
    p->lage(1).sdm = 0.8f;
    p->lage(2).sdm = 0.6f;
    ASSERT_TRUE(zeichneprofil(1, *p, false));
    EXPECT_EQ(weisse(), 2);
    // Without layers there is no box.
    trace.clear();
    auto leer = profil(12, {});
    ASSERT_TRUE(zeichneprofil(0, *leer, false));
    EXPECT_EQ(weisse(), 0);
}

// A zone box lower than two character heights gets a label scaled down by
// its height over two character heights; a taller box keeps the size.
TEST_F(BohrlogZweitLog, ZoneLabelShrinksInALowBox)
{
    homogensatzholen = [](int k, Homogensatz& s) {
        if (k != 1)
            return false;
        s.uberschrift = QStringLiteral("Fels");
        s.kuerzel = QStringLiteral("Z");
        s.anzahl = 3;
        return true;
    };
    auto p = profil(12, {{0.1f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    p->homogenbereichnehmen = JA;
    p->lage(1).homoklassennr[1] = 1;
    p->lage(2).homoklassennr[1] = 2;
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    ctrmag(schriftgroessehomogenbereiche);
    const double h = getzeichenhoehe();
    ASSERT_GT(2 * h, 0.1);
    const auto klein = finde(QStringLiteral("Z1"));
    const auto gross = finde(QStringLiteral("Z2"));
    ASSERT_EQ(klein.size(), 1) << alle().toStdString();
    ASSERT_EQ(gross.size(), 1) << alle().toStdString();
    EXPECT_NEAR(klein[0].groesse, schriftgroessehomogenbereiche * 0.1 / (2 * h), 0.01);
    EXPECT_NEAR(gross[0].groesse, schriftgroessehomogenbereiche, 0.01);
}

// With the layer texts switched off, close depth labels are still kept
// apart: each one stands at least 1.2 label lines below the one before, and
// its leader runs from the true boundary out to it.
TEST_F(BohrlogZweitLog, LabelsKeptApartWithTextsOff)
{
    bohrprofiltexteeintragen = NEIN;
    auto p = profil(12, {{1.0f, {0, 0, 0, 0}}, {1.05f, {0, 0, 0, 0}}, {1.1f, {0, 0, 0, 0}}, {4.0f, {0, 0, 0, 0}}});
    p->lage(2).ftxt = QStringLiteral("unsichtbar");
    ASSERT_TRUE(zeichneprofil(0, *p, false));
    const double pt = zeile(schriftgroessetiefen);
    ASSERT_GT(1.2 * pt, 0.05);
    const auto a = finde(QStringLiteral("1.00"));
    const auto b = finde(QStringLiteral("1.05"));
    const auto c = finde(QStringLiteral("1.10"));
    const auto d = finde(QStringLiteral("4.00"));
    ASSERT_EQ(a.size(), 1) << alle().toStdString();
    ASSERT_EQ(b.size(), 1) << alle().toStdString();
    ASSERT_EQ(c.size(), 1) << alle().toStdString();
    ASSERT_EQ(d.size(), 1) << alle().toStdString();
    EXPECT_NEAR(a[0].y - b[0].y, 1.2 * pt, kTol);
    EXPECT_NEAR(b[0].y - c[0].y, 1.2 * pt, kTol);
    // The deep boundary is not pushed: its label stands at its own level.
    EXPECT_NEAR(a[0].y - d[0].y, 3.0, kTol);
    EXPECT_FALSE(alle().contains(QStringLiteral("unsichtbar")));
    // The leader of the pushed second label starts at the boundary 98.95.
    bool leader = false;
    for (const Strich& s : striche())
        if (std::abs(s.x1 - 13.0) < kTol && std::abs(s.y1 - 98.95) < kTol && s.x2 > 13.3 &&
            std::abs(s.y2 - (100.0 - 1.0 - 1.2 * pt)) < kTol)
            leader = true;
    EXPECT_TRUE(leader);
}

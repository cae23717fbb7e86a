// A second look at the soil signatures and the well-style annotation as they
// come out on the sheet: the pass limit and the share targets of a strip, a
// share that waits for the others, the abort of a fill, the context's scales
// and part offset, symbols centred on grid cells with the shapes of their
// strokes, the sand composite marking the cell its sand symbol left, whole-
// layer patterns that share one hatching switch, the pen width the frames
// and heavy strokes leave behind; and the well's boundary labels by kind
// (with the backfill rows and the level of the backfill top), short texts,
// second texts alone, texts pushed below each other and the state left.
#include "logtest.h"
#include "textspur.h"

#include "base/dateidienste.h"
#include "base/zahlen.h"
#include "graphics/stift.h"
#include "graphics/zufall.h"
#include "profiles/brunnenbeschriftung.h"
#include "profiles/grundwasser.h"
#include "profiles/schichttexte.h"
#include "profiles/seitentexte.h"
#include "profiles/symbole.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

namespace
{

/// One stroke in world coordinates.
struct Strich {
    double x1, y1, x2, y2;
};

/// An expected segment of a symbol, in millimetres of paper relative to its
/// reference point (right and up positive).
struct Segment {
    double x1, y1, x2, y2;
};

class SignaturZweit : public logtest::LogTest
{
  protected:
    static constexpr double kEps = 0.006; // a little more than two device units

    void TearDown() override
    {
        fuellungsgrad = 1;
        sandglyphe = true;
        signatureneintragen = JA;
        massstabx = massstaby = 100;
        laengeneinheit = 0;
        LogTest::TearDown();
    }

    static double wx(double d) { return d / (1.4 * 12768) * 41.58; }
    static double wy(double d) { return 75 + d / 12768 * 29.7; }

    std::vector<Strich> striche() const
    {
        std::vector<Strich> r;
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList f = z.split(u' ');
            r.push_back({wx(f[1].toDouble()), wy(f[2].toDouble()), wx(f[3].toDouble()), wy(f[4].toDouble())});
        }
        return r;
    }

    /// A part of the given width at x 10, depths von..bis below a top at 100,
    /// with cells of 0.25 mm (the context is started, not filled).
    void teil(double breite, double von, double bis)
    {
        setzesignaturbasis(10, 100);
        sigk.teilbreite = breite;
        sigk.nx = std::min(320, qint32(std::floor(breite / (0.25 * sigk.mmx) + 1e-9)));
        sigk.zellex = breite / sigk.nx;
        sigk.oben = von;
        sigk.unten = bis;
        setzesignaturschalter();
    }

    bool fuelle(std::array<qint32, 4> codes, double breite, double von, double bis, double faktor = 2.5,
                qint32 minimum = 5)
    {
        teil(breite, von, bis);
        return fuellesignaturen(codes, faktor, minimum);
    }

    static bool nah(double a, double b) { return std::abs(a - b) <= kEps; }
    static bool gleich(const Strich& s, double x1, double y1, double x2, double y2)
    {
        return (nah(s.x1, x1) && nah(s.y1, y1) && nah(s.x2, x2) && nah(s.y2, y2)) ||
               (nah(s.x1, x2) && nah(s.y1, y2) && nah(s.x2, x1) && nah(s.y2, y1));
    }

    /// The reference points (world) of the symbols made of the given
    /// segments: a point counts when every segment of the shape is drawn there.
    static std::vector<std::pair<double, double>> symbolpunkte(const std::vector<Strich>& s,
                                                               const std::vector<Segment>& form, double mm)
    {
        std::vector<std::pair<double, double>> r;
        const Segment& a = form.front();
        for (const Strich& t : s)
            for (int richtung = 0; richtung < 2; ++richtung) {
                const double px = (richtung == 0 ? t.x1 : t.x2) - a.x1 * mm;
                const double py = (richtung == 0 ? t.y1 : t.y2) - a.y1 * mm;
                const bool alle = std::all_of(form.begin(), form.end(), [&](const Segment& g) {
                    return std::any_of(s.begin(), s.end(), [&](const Strich& u) {
                        return gleich(u, px + g.x1 * mm, py + g.y1 * mm, px + g.x2 * mm, py + g.y2 * mm);
                    });
                });
                const bool schon = std::any_of(r.begin(), r.end(), [&](const auto& p) {
                    return nah(p.first, px) && nah(p.second, py);
                });
                if (alle && !schon)
                    r.emplace_back(px, py);
            }
        return r;
    }
};

class SignaturZweitFuellung : public SignaturZweit
{
};
class SignaturZweitSymbole : public SignaturZweit
{
};
class SignaturZweitMuster : public SignaturZweit
{
};

} // namespace

// Fill ---------------------------------------------------------------------------

// A layer of whole-layer patterns adds nothing to its shares, so its strip
// runs to the pass limit: (fill degree + 1) x factor x part width, at least
// the minimum; the log's factor 2.5 / minimum 5 and the well's 5 / 10. The
// targets are 10 cells per column for the main kinds and 1.875 for the
// secondary ones, an exact half going to the even neighbour.
TEST_F(SignaturZweitFuellung, PassLimitAndTargetsOfAStrip)
{
    struct Fall {
        const char* was;
        int grad;
        double breite, faktor;
        qint32 minimum;
        qint32 runden;
        float soll1, soll3;
    };
    const Fall faelle[] = {
        {"log, weak, 2 m", 0, 2.0, 2.5, 5, 5, 800, 150},
        {"log, strong, 2 m", 3, 2.0, 2.5, 5, 20, 800, 150},
        {"log, medium, 3 m: 22.5 goes to 22", 2, 3.0, 2.5, 5, 22, 1200, 225},
        {"log, narrow part, minimum", 1, 0.3, 2.5, 5, 5, 120, 22},
        {"well, weak, 2 m", 0, 2.0, 5.0, 10, 10, 800, 150},
        {"well, medium, 2 m", 1, 2.0, 5.0, 10, 20, 800, 150},
        {"well, narrow part, minimum", 0, 0.1, 5.0, 10, 10, 40, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        start();
        fuellungsgrad = f.grad;
        ASSERT_TRUE(fuelle({510, 520, 560, 540}, f.breite, 0.0, 0.5, f.faktor, f.minimum));
        EXPECT_EQ(sigk.signaturrunden, f.runden);
        EXPECT_EQ(sigk.runde, f.runden);
        EXPECT_FLOAT_EQ(sigk.soll[1], f.soll1);
        EXPECT_FLOAT_EQ(sigk.soll[2], f.soll1);
        EXPECT_FLOAT_EQ(sigk.soll[3], f.soll3);
        EXPECT_FLOAT_EQ(sigk.soll[4], f.soll3);
        EXPECT_DOUBLE_EQ(sigk.oben, 0.5);
    }
}

// A share ahead of the others waits: its search gives up without a draw
// while it has more than the threshold, another share has less, and more
// than three passes are left. Thresholds 5 across the full width and 50 in
// a half.
TEST_F(SignaturZweitFuellung, ShareAheadWaitsForTheOthers)
{
    struct Fall {
        const char* was;
        bool halb;
        float eigene, andere;
        qint32 runde;
        bool wartet;
    };
    const Fall faelle[] = {
        {"full: ahead, others behind", false, 6, 0, 0, true},
        {"full: at the threshold", false, 5, 0, 0, false},
        {"full: others caught up", false, 6, 5, 0, false},
        {"full: in the last three passes", false, 6, 0, 7, false},
        {"full: one pass before them", false, 6, 0, 6, true},
        {"half: ahead, others behind", true, 51, 0, 0, true},
        {"half: at the threshold", true, 50, 0, 0, false},
        {"half: others caught up", true, 51, 50, 0, false},
        {"half: in the last three passes", true, 51, 0, 7, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        teil(2.0, 0.0, 0.5);
        sigk.ny = 32;
        belegungsfeld.spalten.fill(0);
        sigk.anteil = 1;
        sigk.flaeche = {0, f.eigene, f.andere, f.andere, f.andere};
        sigk.runde = f.runde;
        sigk.signaturrunden = 10;
        const quint32 vorher = randomSeed;
        qint32 i = -7, j = -7;
        const bool ok = f.halb ? suchplatzhalbebreite(i, j, 3, 3) : suchplatzganzebreite(i, j, 3, 3);
        if (f.wartet) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(randomSeed, vorher);
            EXPECT_EQ(i, -7);
            EXPECT_EQ(j, -7);
        } else {
            EXPECT_TRUE(ok);
            EXPECT_NE(randomSeed, vorher);
            EXPECT_TRUE(platzfrei(i, j, 3, 3));
        }
    }
}

// A right click during the fill ends it with false before the first symbol;
// afterwards the same part fills normally.
TEST_F(SignaturZweitFuellung, AbortEndsTheFillBeforeAnySymbol)
{
    setzeausgabeabbruch([] { return true; });
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    const bool ergebnis = fuelle({10, 20, 0, 0}, 2.0, 0.0, 2.0);
    setzeausgabeabbruch({});
    EXPECT_FALSE(ergebnis);
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
    EXPECT_TRUE(zeilen(QStringLiteral("text")).isEmpty());

    start();
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    EXPECT_TRUE(fuelle({10, 20, 0, 0}, 2.0, 0.0, 2.0));
    EXPECT_FALSE(zeilen(QStringLiteral("line")).isEmpty());
    EXPECT_DOUBLE_EQ(sigk.oben, 2.0);
}

// Starting a context takes the two scales apart (1 mm of paper in x and in
// y), sizes the cells and the strip by the vertical one, and switches twin
// mode and the part offset off again.
TEST_F(SignaturZweitFuellung, ContextStartTakesBothScalesAndResetsTwinAndOffset)
{
    massstabx = 200;
    massstaby = 50;
    sigk.doppelt = 1;
    sigk.teilversatz = 0.7;
    setzesignaturbasis(3.5f, 80.25f);
    EXPECT_FLOAT_EQ(sigk.xursprung, 3.5f);
    EXPECT_FLOAT_EQ(sigk.yursprung, 80.25f);
    EXPECT_NEAR(sigk.mmx, 0.2, 1e-12);
    EXPECT_NEAR(sigk.mmy, 0.05, 1e-12);
    EXPECT_NEAR(sigk.zelley, 0.0125, 1e-12);
    EXPECT_NEAR(sigk.streifenhoehe, 0.4, 1e-12);
    EXPECT_EQ(sigk.doppelt, 0);
    EXPECT_EQ(sigk.teilversatz, 0.0);

    // Clay at 1:200 across, 1:50 down: dashes 0.6 long; a 0.5 m layer is
    // more than one strip of 0.4 m, and every dash stays within it.
    start();
    ASSERT_TRUE(fuelle({10, 0, 0, 0}, 4.0, 0.0, 0.5));
    const auto s = striche();
    ASSERT_FALSE(s.empty());
    for (const Strich& t : s) {
        EXPECT_NEAR(std::abs(t.x2 - t.x1), 0.6, kEps);
        EXPECT_LE(t.y1, 100 + kEps);
        EXPECT_GE(t.y1, 99.5 - kEps);
    }
}

// Symbols --------------------------------------------------------------------------

// Every symbol stands on a cell centre of its strip: x a whole number of
// cell widths from the part's left edge, y a whole number of cell heights
// below the strip's top (strips start 7 mm apart). A part offset moves them
// all right by the offset.
TEST_F(SignaturZweitSymbole, SymbolsStandOnCellCentresAndFollowThePartOffset)
{
    for (const double versatz : {0.0, 1.0}) {
        SCOPED_TRACE(versatz);
        start();
        teil(2.0, 0.2, 2.0);
        sigk.teilversatz = versatz;
        ASSERT_TRUE(fuellesignaturen({10, 0, 0, 0}, 2.5, 5));
        const auto p = symbolpunkte(striche(), {{-1.5, 0, 1.5, 0}}, 0.1);
        ASSERT_GT(p.size(), 10u);
        for (const auto& [x, y] : p) {
            const double i = (x - 10 - versatz) / sigk.zellex;
            const double j = (100 - 0.2 - y) / sigk.zelley;
            EXPECT_NEAR(i, std::round(i), 0.15) << x;
            EXPECT_NEAR(j, std::round(j), 0.15) << y;
            EXPECT_GE(x - 0.15, 10 + versatz - kEps);
            EXPECT_LE(x + 0.15, 12 + versatz + kEps);
        }
    }
}

// The stroke symbols have their shapes (millimetres around the symbol's
// point, at 1:100): every stroke drawn belongs to one whole symbol.
TEST_F(SignaturZweitSymbole, StrokeSymbolsHaveTheirShapes)
{
    const std::vector<Segment> symboli{{0, 0.5, 0, -0.5}, {-0.5, 0.5, 0.5, 0.5}, {-0.5, -0.5, 0.5, -0.5}};
    const std::vector<Segment> symbolischraeg{
        {0.125, 0.5, -0.125, -0.5}, {-0.375, 0.5, 0.625, 0.5}, {-0.625, -0.5, 0.375, -0.5}};
    const std::vector<Segment> symbolh{{-1, 0, 1, 0}, {-1, 0.5, -1, -0.5}, {1, 0.5, 1, -0.5}};
    const std::vector<Segment> symbolii{
        {-0.25, 0.5, -0.25, -0.5}, {0.25, 0.5, 0.25, -0.5}, {-0.5, 0.5, 0.5, 0.5}, {-0.5, -0.5, 0.5, -0.5}};
    auto symbolv = [](double f) {
        return std::vector<Segment>{{-1.5, f, 0, -f},
                                    {0, -f, 1.5, f},
                                    {-1.5, f, -0.75, 0.375 * f},
                                    {-0.75, 0.375 * f, 0, 0.5 * f},
                                    {0, 0.5 * f, 0.75, 0.375 * f},
                                    {0.75, 0.375 * f, 1.5, f}};
    };
    const std::vector<Segment> quadrat{
        {-0.5, -0.5, 0.5, -0.5}, {0.5, -0.5, 0.5, 0.5}, {0.5, 0.5, -0.5, 0.5}, {-0.5, 0.5, -0.5, -0.5}};
    const std::vector<Segment> dreieck{
        {-0.25, 0.5, 0, -0.5}, {0, -0.5, 0.25, 0.5}, {0.25, 0.5, -0.25, 0.5}, {-0.25, 0.5, 0, 0}};
    std::vector<Segment> welle;
    for (int i = 1; i <= 8; ++i)
        welle.push_back({-1.5 + 0.1875 * (i - 1), 0.25 * std::sin((i - 1) * M_PI / 4), -1.5 + 0.1875 * i,
                         0.25 * std::sin(i * M_PI / 4)});
    struct Fall {
        const char* was;
        qint32 code;
        std::vector<Segment> form;
    };
    const Fall faelle[] = {
        {"70 peat", 70, {{-0.75, 0, 1.5, 0}, {0.75, 0.25, -1.5, 0.25}}},
        {"170 meadow lime", 170, {{-1.5, 0, 1.5, 0}, {1.5, 0, 0.75, 1}}},
        {"190 volcanic ash", 190, {{0.5, 0.5, 1, -0.75}, {1, -0.75, 1.5, 0.5}}},
        {"280 limestone", 280, symboli},
        {"290 dolomite", 290, symbolischraeg},
        {"300 chalk", 300, symbolh},
        {"310 calcareous tufa", 310, symbolii},
        {"320 anhydrite", 320, symbolv(1)},
        {"330 gypsum", 330, symbolv(-1)},
        {"340 rock salt", 340, quadrat},
        {"370 quartzite", 370, dreieck},
        {"390 mica schist", 390, welle},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        start();
        // Texts as text lines, so the "Z" of rock is no stroke.
        logtest::Textprotokoll tp(trace);
        ASSERT_TRUE(fuelle({f.code, 0, 0, 0}, 3.0, 0.0, 0.7));
        const auto s = striche();
        const auto p = symbolpunkte(s, f.form, 0.1);
        ASSERT_FALSE(p.empty()) << s.size() << " strokes";
        EXPECT_EQ(s.size(), p.size() * f.form.size());
    }
}

// Sand picks one of its three sand symbols, which searches a place in a
// half of the part; when that finds none, the sand symbol still marks the
// cell its sand symbol last tried, not the place it found itself. Here only
// column 4 has room, which the full-width search reaches and the half search
// does not: nothing is drawn, one box is counted, and column 4 stays free.
TEST_F(SignaturZweitSymbole, SandMarksTheCellItsSandSymbolLeft)
{
    fuellungsgrad = 4; // marked boxes reach 1 cell beyond the symbol's point
    teil(2.0, 0.0, 0.8);
    sigk.ny = 32;
    ASSERT_EQ(sigk.nx, 80);
    auto vorbereiten = [&](bool frei) {
        for (qint32 s = 1; s <= sigk.nx; ++s)
            for (qint32 z = 1; z <= 32; ++z)
                belegungsfeld.setze(z, s, !frei && s > 7);
        sigk.anteil = 1;
        sigk.flaeche.fill(0);
        sigk.runde = 0;
        sigk.signaturrunden = 10;
    };
    vorbereiten(false);
    zeichnesignatur(30);
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
    EXPECT_TRUE(zeilen(QStringLiteral("text")).isEmpty());
    EXPECT_FLOAT_EQ(sigk.flaeche[1], 25);
    ASSERT_GE(sigk.fundx, 6) << "the sand symbol's last try lies in a half";
    for (qint32 z = 1; z <= 32; ++z)
        EXPECT_FALSE(belegungsfeld.belegt(z, 4)) << "row " << z;

    // With room everywhere the sand symbol and the composite both mark.
    start();
    vorbereiten(true);
    zeichnesignatur(30);
    EXPECT_FLOAT_EQ(sigk.flaeche[1], 50);
}

// Whole-layer patterns ---------------------------------------------------------------

// The glyph grid of boulder clay hatches through the same switch as slope
// loam: after slope loam in the same part only its glyphs come, no second
// hatching. Cross hatching clears that switch too, so slope loam after it
// draws nothing.
TEST_F(SignaturZweitMuster, PatternsSharingTheHatchingSwitch)
{
    auto lange = [&] {
        std::vector<Strich> r;
        for (const Strich& t : striche())
            if (std::hypot(t.x2 - t.x1, t.y2 - t.y1) > 0.2)
                r.push_back(t);
        return r;
    };
    auto zeichne = [&](std::array<qint32, 4> codes) {
        start();
        EXPECT_TRUE(fuelle(codes, 1.0, 0.0, 1.2));
        return std::pair{lange(), striche().size()};
    };
    const auto [hang, hangalle] = zeichne({110, 0, 0, 0});
    const auto [geschiebe, geschiebealle] = zeichne({120, 0, 0, 0});
    const auto [beide, beidealle] = zeichne({110, 120, 0, 0});
    ASSERT_FALSE(hang.empty());
    ASSERT_GT(geschiebealle, geschiebe.size()); // the grid has glyphs
    // Hatching at 2.5 mm only, and the glyphs of the grid besides.
    EXPECT_EQ(beide.size(), hang.size());
    EXPECT_EQ(beidealle - hangalle, geschiebealle - geschiebe.size());

    const auto [kreuz, kreuzalle] = zeichne({530, 0, 0, 0});
    const auto [kreuzhang, kreuzhangalle] = zeichne({530, 110, 0, 0});
    EXPECT_EQ(kreuzhangalle, kreuzalle);

    // The next part re-arms every pattern: slope loam is drawn there again.
    start();
    ASSERT_TRUE(fuelle({530, 110, 0, 0}, 1.0, 0.0, 1.2));
    const size_t erster = striche().size();
    teil(1.0, 1.2, 2.4);
    ASSERT_TRUE(fuellesignaturen({110, 0, 0, 0}, 2.5, 5));
    EXPECT_GT(striche().size(), erster);
}

// The frames draw with a double pen and set the pen back to the table
// width, also when their switch is already clear; the heavy dashes of brown
// and hard coal leave the table width behind as well.
TEST_F(SignaturZweitMuster, FramesAndHeavyStrokesLeaveTheTableWidth)
{
    for (const qint32 code : {540, 550, 560, 200, 360}) {
        SCOPED_TRACE(code);
        start();
        setzestift(1);
        const float tabelle = holestiftbreite();
        ASSERT_GT(tabelle, 0.0f);
        teil(2.0, 0.0, 1.0);
        sigk.ny = 32;
        belegungsfeld.spalten.fill(0);
        sigk.anteil = 1;
        sigk.flaeche.fill(0);
        sigk.runde = 0;
        sigk.signaturrunden = 10;
        newpenbreite(tabelle * 3);
        zeichnesignatur(code);
        EXPECT_FALSE(zeilen(QStringLiteral("line")).isEmpty());
        EXPECT_FLOAT_EQ(stiftbreite, tabelle);
        if (code >= 540) {
            // Switch now clear: nothing drawn, the width still put back.
            trace.clear();
            newpenbreite(tabelle * 3);
            zeichnesignatur(code);
            EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
            EXPECT_FLOAT_EQ(stiftbreite, tabelle);
        }
    }
}

// Without a sand glyph in the soil character set the sand symbols draw the
// gravel glyph: the same strokes as fine gravel at the size of the sand.
TEST_F(SignaturZweitMuster, SandWithoutItsGlyphDrawsTheGravelGlyph)
{
    auto glyphe = [&](bool sand) {
        start();
        sandglyphe = sand;
        teil(2.0, 0.0, 0.8);
        sigk.ny = 32;
        belegungsfeld.spalten.fill(0);
        sigk.anteil = 1;
        sigk.flaeche.fill(0);
        sigk.runde = 0;
        sigk.signaturrunden = 10;
        randomSeed = logtest::kSeed;
        zeichnesignatur(33); // ctrmag 15
        return trace.text();
    };
    auto kies = [&] {
        start();
        sandglyphe = true;
        teil(2.0, 0.0, 0.8);
        sigk.ny = 32;
        belegungsfeld.spalten.fill(0);
        sigk.anteil = 1;
        sigk.flaeche.fill(0);
        randomSeed = logtest::kSeed;
        qint32 i = 0, j = 0;
        EXPECT_TRUE(suchplatzhalbebreite(i, j, 3, 3));
        ctrmag(15);
        signaturglyphe(u'K', 2, i * sigk.zellex, -sigk.oben - j * sigk.zelley);
        return trace.text();
    };
    const QString mitS = glyphe(true), ohneS = glyphe(false), k = kies();
    EXPECT_FALSE(ohneS.isEmpty());
    EXPECT_EQ(ohneS, k);
    EXPECT_NE(mitS, ohneS);
}

// Well annotation ---------------------------------------------------------------------

namespace
{

using Gezeichnet = textspur::Text;

class SignaturZweitBrunnen : public textspur::Basis
{
  protected:
    /// The typed texts in drawing order, parts on one baseline joined.
    QList<Gezeichnet> texte() const { return spurtexte(false); }
    QList<Gezeichnet> finde(const QString& t) const
    {
        QList<Gezeichnet> r;
        for (const Gezeichnet& g : texte())
            if (g.text.trimmed() == t)
                r << g;
        return r;
    }
    std::string alle() const
    {
        QStringList r;
        for (const Gezeichnet& g : texte())
            r << g.text;
        return r.join(QStringLiteral(" | ")).toStdString();
    }
    bool hatStrich(double x1, double y1, double x2, double y2, double tol = 0.01) const
    {
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = z.split(u' ');
            const double a = wx(f[1]), b = wy(f[2]), c = wx(f[3]), d = wy(f[4]);
            if ((std::abs(a - x1) <= tol && std::abs(b - y1) <= tol && std::abs(c - x2) <= tol &&
                 std::abs(d - y2) <= tol) ||
                (std::abs(a - x2) <= tol && std::abs(b - y2) <= tol && std::abs(c - x1) <= tol &&
                 std::abs(d - y1) <= tol))
                return true;
        }
        return false;
    }
    /// A well at x 15 (column 1 m wide) with its top at 100.
    static std::unique_ptr<rks> brunnen(std::initializer_list<float> tiefen)
    {
        auto p = profil(15, {});
        reserviereschichten(*p, int(tiefen.size()));
        int i = 0;
        for (float t : tiefen)
            p->lage(++i).tiefe = t;
        p->schct = i;
        p->bohrung_brunnen = 1;
        p->DVGW_Richtlinie = JA;
        p->verfuelldarstellen = JA;
        p->verfuellhoehe = 100.0f;
        return p;
    }
};

} // namespace

// The boundary label by the label kind: the depth (width 5), the level
// (height - depth) or both as "depth (level)"; the display offset shifts
// both; heights relative to the backfill top count depths from there. The
// backfill top and the backfill bases are boundaries of their own.
TEST_F(SignaturZweitBrunnen, BoundaryLabelsByKindWithBackfillRows)
{
    struct Fall {
        const char* was;
        int art;
        float versatz;
        int aufok;
        std::vector<const char*> labels;
    };
    const Fall faelle[] = {
        {"depth", 0, 0, NEIN, {"0.00", "-0.50", "2.00", "5.00", "3.50"}},
        {"level", 1, 0, NEIN, {"100.00", "100.50", "98.00", "95.00", "96.50"}},
        {"both", 2, 0, NEIN, {"0.00 (100.00)", "-0.50 (100.50)", "2.00 (98.00)", "5.00 (95.00)", "3.50 (96.50)"}},
        {"level with offset", 1, 1.0f, NEIN, {"101.00", "101.50", "99.00", "96.00", "97.50"}},
        {"depth from the backfill top", 0, 0, JA, {"0.50", "0.00", "2.50", "5.50", "4.00"}},
        {"both from the backfill top", 2, 0, JA, {"0.50 (100.00)", "0.00 (100.50)", "2.50 (98.00)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        trace.clear();
        auto p = brunnen({2.0f, 5.0f});
        p->verfuellhoehe = 100.5f;
        p->hoeheversatz = f.versatz;
        p->artabshoeherks = f.art;
        p->hoehenaufokverf = f.aufok;
        p->anzverfuell = 1;
        (*p->verfuell)[1] = rverfuellausbau{0.4f, 4.0f, QStringLiteral("Kies"), QString(), {}, {}, 5};
        stellentiefe = 2;
        beschriftebrunnen(*p);
        for (const char* l : f.labels) {
            const auto g = finde(QString::fromUtf8(l));
            ASSERT_EQ(g.size(), 1) << l << " in " << alle();
            // Left of the backfill, which stands 0.4 out from the column.
            EXPECT_LT(g[0].x + breite(g[0].text, g[0].groesse), 14.6 - 0.2 + 0.01) << l;
        }
    }
}

// A profile that writes its short texts shows the short text beside the
// layer, not the long ones; a layer with only its second text shows that one.
TEST_F(SignaturZweitBrunnen, ShortTextsAndSecondTextAlone)
{
    auto p = brunnen({2.0f, 5.0f});
    p->lage(1).ftxt = QStringLiteral("Sand");
    p->lage(1).dtxt2l = QStringLiteral("braun");
    p->lage(1).sktxt1 = QStringLiteral("S, u");
    p->lage(2).ftxt = QString();
    p->lage(2).dtxt2l = QStringLiteral("grau");
    p->lage(2).sktxt1 = QStringLiteral("G");
    p->kurztextnehmen = JA;
    beschriftebrunnen(*p);
    EXPECT_EQ(finde(QStringLiteral("S, u")).size(), 1) << alle();
    EXPECT_EQ(finde(QStringLiteral("G")).size(), 1) << alle();
    EXPECT_TRUE(finde(QStringLiteral("Sand")).isEmpty()) << alle();
    EXPECT_TRUE(finde(QStringLiteral("braun")).isEmpty()) << alle();
    EXPECT_TRUE(finde(QStringLiteral("grau")).isEmpty()) << alle();

    trace.clear();
    p->kurztextnehmen = NEIN;
    beschriftebrunnen(*p);
    const auto grau = finde(QStringLiteral("grau"));
    ASSERT_EQ(grau.size(), 1) << alle();
    EXPECT_TRUE(finde(QStringLiteral("G")).isEmpty()) << alle();
    // Layer 2's middle is 3.5 below the top: its only text stands there, half
    // a line down, in the text column 8 mm right of the column.
    EXPECT_NEAR(grau[0].y, 96.5 - 0.5 * zeile(schriftgroesseverfuellung), 0.02);
    EXPECT_GE(grau[0].x, 16.8 - 0.01);
    EXPECT_LT(grau[0].x, 16.8 + 0.25); // half a blank in
}

// Layer texts whose middles lie closer than 1.2 lines are pushed: the third
// text stands 1.2 lines below the second, its leader slants from the 4 mm
// mark at its middle down to it; the text column starts 8 mm beyond the
// widest backfill.
TEST_F(SignaturZweitBrunnen, CloseTextsPushedBelowEachOther)
{
    auto p = brunnen({1.0f, 4.0f, 4.1f, 4.2f});
    for (int k = 1; k <= 4; ++k)
        p->lage(k).ftxt = QStringLiteral("T%1").arg(k);
    p->anzverfuell = 1;
    (*p->verfuell)[1] = rverfuellausbau{0.4f, 6.0f, QString(), QString(), {}, {}, 5};
    beschriftebrunnen(*p);
    const double zh = 1.2 * zeile(schriftgroesseverfuellung);
    const double halb = 0.5 * zeile(schriftgroesseverfuellung);
    const auto t2 = finde(QStringLiteral("T2")), t3 = finde(QStringLiteral("T3")), t4 = finde(QStringLiteral("T4"));
    ASSERT_EQ(t2.size(), 1) << alle();
    ASSERT_EQ(t3.size(), 1) << alle();
    ASSERT_EQ(t4.size(), 1) << alle();
    EXPECT_NEAR(t2[0].y, 97.5 - halb, 0.02);
    EXPECT_NEAR(t3[0].y, 95.95 - halb, 0.02);
    EXPECT_NEAR(t4[0].y, 95.95 - zh - halb, 0.02);
    const double xt = 15 + 1.4 + 0.8;
    for (const auto& t : {t2[0], t3[0], t4[0]}) {
        EXPECT_GE(t.x, xt - 0.01);
        EXPECT_LT(t.x, xt + 0.25);
    }
    EXPECT_TRUE(hatStrich(15.5, 95.85, 15 + 1.4 + 0.4, 95.85));
    EXPECT_TRUE(hatStrich(15 + 1.4 + 0.4, 95.85, xt, 95.95 - zh));
    EXPECT_TRUE(hatStrich(15 + 1.4 + 0.4, 95.95, xt, 95.95));
}

// A text below without "#" is one centred line 1.5 lines below the lowest
// point reached; the label size is current afterwards.
TEST_F(SignaturZweitBrunnen, TextBelowInOneLineAndLabelSizeLeftCurrent)
{
    auto p = brunnen({2.0f, 5.0f});
    p->lage(2).ftxt = QStringLiteral("Ton");
    p->textunter = QStringLiteral("Brunnen 7");
    ctrmag(schriftgroesseverfuellung * 2 + 1);
    beschriftebrunnen(*p);
    EXPECT_DOUBLE_EQ(holectrmag(), schriftgroessetiefen);
    const auto u = finde(QStringLiteral("Brunnen 7"));
    ASSERT_EQ(u.size(), 1) << alle();
    EXPECT_NEAR(u[0].x + breite(u[0].text, u[0].groesse) / 2, 15.5, 0.03);
    const auto ton = finde(QStringLiteral("Ton"));
    ASSERT_EQ(ton.size(), 1);
    EXPECT_LT(u[0].y, ton[0].y);
    EXPECT_LT(u[0].y, 95.0);
}

// A label shrunk to fit a narrow part leaves the size it found behind:
// topsoil the current one, fill its own 30; once per part.
TEST_F(SignaturZweitMuster, ShrunkLabelsLeaveTheirSizeBehind)
{
    struct Fall {
        qint32 code;
        double danach;
    };
    for (const Fall& f : {Fall{80, 17.0}, Fall{90, 30.0}}) {
        SCOPED_TRACE(f.code);
        start();
        logtest::Textprotokoll tp(trace);
        teil(0.1, 0.0, 0.4);
        ctrmag(17);
        zeichnesignatur(f.code);
        EXPECT_DOUBLE_EQ(holectrmag(), f.danach);
        ASSERT_EQ(zeilen(QStringLiteral("text")).size(), 1);
        zeichnesignatur(f.code);
        EXPECT_EQ(zeilen(QStringLiteral("text")).size(), 1);
    }
}

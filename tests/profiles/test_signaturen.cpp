// Soil signatures: the occupancy grid keeps symbols apart, the shares are
// balanced, the same seed gives the same picture, and the fill's edge cases.
#include "logtest.h"

#include "graphics/stift.h"
#include "graphics/zufall.h"

#include <cmath>
#include <iterator>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using logtest::LogTest;

namespace
{

class Signaturen : public LogTest
{
  protected:
    /// One part of width breite (world) at depths von..bis below the top at 100.
    bool fuelle(std::array<qint32, 4> codes, double breite, double von, double bis)
    {
        setzesignaturbasis(10, 100);
        sigk.teilbreite = breite;
        sigk.nx = qint32(std::nearbyint(breite / (0.25 * sigk.mmx)));
        sigk.zellex = breite / sigk.nx;
        sigk.oben = von;
        sigk.unten = bis;
        setzesignaturschalter();
        return fuellesignaturen(codes, 2.5, 5);
    }

    /// Midpoints (device units) of the horizontal 3 mm dashes of clay.
    std::vector<std::pair<int, int>> tonstriche() const
    {
        std::vector<std::pair<int, int>> r;
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList f = z.split(u' ');
            const int x1 = f[1].toInt(), y1 = f[2].toInt(), x2 = f[3].toInt(), y2 = f[4].toInt();
            if (y1 == y2 && std::abs(std::abs(x2 - x1) - 129) <= 2)
                r.push_back({(x1 + x2) / 2, y1});
        }
        return r;
    }
};

} // namespace

TEST_F(Signaturen, ClaySymbolsKeepTheirKeepOutWithinAStrip)
{
    fuellungsgrad = 1;
    // 20 mm wide and 7 mm high: one strip.
    ASSERT_TRUE(fuelle({10, 0, 0, 0}, 2.0, 0.0, 0.7));
    const auto striche = tonstriche();
    ASSERT_GT(striche.size(), 5u);
    // One cell is 0.25 mm = 12768 / 297 / 4 device units; clay keeps 7 by 4 cells.
    const double zelle = 12768.0 / 297 / 4;
    for (size_t i = 0; i < striche.size(); ++i)
        for (size_t j = i + 1; j < striche.size(); ++j) {
            const double dx = std::abs(striche[i].first - striche[j].first) / zelle;
            const double dy = std::abs(striche[i].second - striche[j].second) / zelle;
            EXPECT_TRUE(dx >= 2 * 7 - 0.5 || dy >= 2 * 4 - 0.5)
                << i << " " << j << " dx " << dx << " dy " << dy;
        }
    // Every dash lies inside the part.
    for (const auto& [x, y] : striche) {
        EXPECT_GT(x, 10 / 41.58 * 1.4 * 12768 - 1);
        EXPECT_LT(x, 12 / 41.58 * 1.4 * 12768 + 1);
    }
}

TEST_F(Signaturen, TwoMainKindsShareTheStripEvenly)
{
    ASSERT_TRUE(fuelle({10, 20, 0, 0}, 2.0, 0.0, 0.7));
    const double a = sigk.flaeche[1], b = sigk.flaeche[2];
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    EXPECT_LT(std::max(a, b) / std::min(a, b), 1.6) << a << " " << b;
    EXPECT_GT(sigk.flaeche[3], 1e20);
}

TEST_F(Signaturen, GoldenSameSeedSamePictureAnotherSeedAnother)
{
    const std::array<qint32, 4> codes{30, 40, 10, 60};
    auto bild = [&](quint32 seed) {
        start();
        randomSeed = seed;
        EXPECT_TRUE(fuelle(codes, 2.0, 0.0, 2.0));
        return trace.text();
    };
    const QString a = bild(logtest::kSeed);
    EXPECT_EQ(a, bild(logtest::kSeed));
    EXPECT_NE(a, bild(logtest::kSeed + 1));
    logtest::expectGolden(QStringLiteral("signaturen_gemischt"), a);
}

TEST_F(Signaturen, GoldenEveryCodeDrawsAndTheWholeLayerPatternsOnce)
{
    // One golden with every code of the list, each in a layer of its own.
    const int codes[] = {10,  20,  30,  31,  32,  33,  40,  41,  42,  43,  50,  60,  70,  80,
                         90,  100, 110, 120, 130, 140, 150, 160, 170, 180, 190, 200, 210, 220,
                         230, 240, 250, 260, 270, 280, 290, 300, 310, 320, 330, 340, 350, 360,
                         370, 380, 390, 400, 500, 510, 520, 530, 540, 550, 560};
    double x = 1;
    for (int c : codes) {
        setzesignaturbasis(float(x), 100);
        sigk.teilbreite = 0.6;
        sigk.nx = qint32(std::nearbyint(0.6 / (0.25 * sigk.mmx)));
        sigk.zellex = 0.6 / sigk.nx;
        sigk.oben = 0;
        sigk.unten = 1.2;
        setzesignaturschalter();
        const size_t vorher = trace.lines().size();
        ASSERT_TRUE(fuellesignaturen({c, 0, 0, 0}, 2.5, 5));
        EXPECT_GT(trace.lines().size(), vorher) << "code " << c;
        x += 0.75;
    }
    logtest::expectGolden(QStringLiteral("signaturen_alle_codes"), trace.text());
}

TEST_F(Signaturen, EdgeCasesOfTheFill)
{
    // Four codes without a drawer: nothing drawn, and the strip loop ends.
    ASSERT_TRUE(fuelle({0, 0, 0, 0}, 2.0, 0.0, 3.0));
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
    EXPECT_DOUBLE_EQ(sigk.oben, 3.0);

    // Only share 1 known: share 2's unknown code doubles share 1's target.
    ASSERT_TRUE(fuelle({10, 0, 0, 0}, 2.0, 0.0, 0.2));
    EXPECT_FLOAT_EQ(sigk.soll[1], 2 * std::nearbyint(sigk.nx * 10.0));
    // A part under 8 mm has one strip; the rows below its base are occupied.
    EXPECT_EQ(sigk.ny, qint32(0.2 / sigk.zelley) + 1);
    for (int z = sigk.ny; z <= kSignaturZeilenMax; ++z)
        EXPECT_TRUE(belegungsfeld.belegt(z, 10)) << z;

    // Signatures switched off: nothing drawn, oben still ends at unten.
    start();
    signatureneintragen = NEIN;
    ASSERT_TRUE(fuelle({10, 20, 30, 40}, 2.0, 0.5, 2.5));
    EXPECT_TRUE(trace.lines().filter(QStringLiteral("line")).isEmpty());
    EXPECT_DOUBLE_EQ(sigk.oben, 2.5);
    signatureneintragen = JA;

    // No grid: zellex switches the fill off.
    start();
    setzesignaturbasis(10, 100);
    sigk.zellex = kKeinRaster;
    sigk.oben = 0;
    sigk.unten = 1;
    ASSERT_TRUE(fuellesignaturen({10, 0, 0, 0}, 2.5, 5));
    EXPECT_TRUE(zeilen(QStringLiteral("line")).isEmpty());
}

TEST_F(Signaturen, WholeLayerPatternsEndInLayersDeeperThanAnySheet)
{
    // The patterns drawn down a whole layer (hatchings, glyph grids, bands,
    // filter dashes, lines) must end in a layer of 2147483648 m and in one
    // so deep that a step of the pattern no longer moves the depth. The
    // strips stop after kSignaturStreifenMax; a pattern draws at most as deep.
    const int codes[] = {110, 120, 130, 150, 180, 400, 500, 520, 530};
    struct Tiefe {
        double von, bis;
    };
    const Tiefe tiefen[] = {{0.0, 2147483648.0 * 100}, {3e38, 3.4e38}};
    for (const Tiefe& t : tiefen)
        for (int c : codes) {
            start();
            ASSERT_TRUE(fuelle({c, 0, 0, 0}, 0.6, t.von, t.bis)) << c;
            const qsizetype linien = zeilen(QStringLiteral("line")).size();
            // Depths beyond the device's coordinates draw nothing.
            if (t.von == 0) {
                EXPECT_GT(linien, 0) << "code " << c;
            }
            // 700 m of paper at the finest spacing (1.5 mm) is under 500,000 steps.
            EXPECT_LT(linien, 2'000'000) << "code " << c << " from " << t.von;
        }
}

TEST_F(Signaturen, GridPrimitives)
{
    setzesignaturbasis(10, 100);
    sigk.nx = 40;
    sigk.ny = 32;
    belegungsfeld.spalten.fill(0);
    EXPECT_TRUE(platzfrei(10, 10, 3, 3));
    EXPECT_FALSE(platzfrei(3, 10, 3, 3));  // reaches column 0
    EXPECT_FALSE(platzfrei(10, 30, 3, 3)); // reaches below row 32
    sigk.anteil = 1;
    sigk.flaeche.fill(0);
    fuellungsgrad = 1;
    belegeplatz(3, 3, 10, 10);
    EXPECT_FLOAT_EQ(sigk.flaeche[1], 25);
    EXPECT_TRUE(belegungsfeld.belegt(10, 14)); // 3 + 2 - 1 = 4 cells out
    EXPECT_FALSE(belegungsfeld.belegt(10, 15));
    EXPECT_FALSE(platzfrei(16, 10, 3, 3));
    // Strong fill: the marked box is smaller than the tested window.
    fuellungsgrad = 4;
    belegeplatz(3, 3, 30, 20);
    EXPECT_TRUE(belegungsfeld.belegt(20, 31));
    EXPECT_FALSE(belegungsfeld.belegt(20, 32));
    fuellungsgrad = 1;
    // zufallsganzzahl stays within a..b-1.
    for (int i = 0; i < 200; ++i) {
        const int k = zufallsganzzahl(0, 3);
        EXPECT_GE(k, 0);
        EXPECT_LE(k, 2);
    }
}

// The whole-number draw gives what the extended-precision formula gives, for
// every seed and range: small grids, negative and reversed ranges, and the
// edges of the exact integer path.
TEST(Zufallsganzzahl, FollowsTheExtendedFormula)
{
    const quint32 gespeichert = randomSeed;
    const qint32 grenze = qint32(1) << 30;
    const std::pair<qint32, qint32> bereiche[] = {
        {0, 3},          {0, 10},     {1, 200},      {5, -7},      {-40, 40},     {-9, -2},
        {grenze, -grenze}, {-grenze, grenze}, {0, grenze}, {grenze - 1, grenze + 1}, {-grenze - 1, 5},
        {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
    };
    const quint32 saaten[] = {0u, 1u, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 0xffffffffu, 12345u};
    quint32 weiter = 99u;
    for (const auto& [a, b] : bereiche) {
        for (int k = 0; k < 2000; ++k) {
            // A fixed table of seeds first, then a spread of others.
            const quint32 saat = k < int(std::size(saaten)) ? saaten[k] : (weiter = weiter * 2654435761u + 7u);
            randomSeed = saat;
            const qint32 neu = zufallsganzzahl(a, b);
            randomSeed = saat;
            const long double r = nextRandom();
            const qint32 alt = qint32(std::trunc(r * (static_cast<long double>(b) - a) + a));
            ASSERT_EQ(neu, alt) << "seed " << saat << " range " << a << ".." << b;
        }
    }
    randomSeed = gespeichert;
}

namespace
{

/// platzfrei as plain code: within the grid, every third cell of the
/// symbol's box is free.
bool schlichtfrei(qint32 i, qint32 j, qint32 a, qint32 b)
{
    if (i - a < 1 || i + a > sigk.nx || j - b + 1 < 1 || j + b > sigk.ny)
        return false;
    for (qint32 z = j - b + 1; z <= j + b; z += 3)
        for (qint32 s = i - a; s <= i + a; s += 3)
            if (belegungsfeld.belegt(z, s))
                return false;
    return true;
}

/// Fills the grid's cells one by one with the values wert(z, s) gives, row by row.
template <typename Wert> void fuellefeld(Wert wert)
{
    for (qint32 z = 0; z <= kSignaturZeilenMax; ++z)
        for (qint32 s = 0; s <= kSignaturSpaltenMax; ++s)
            belegungsfeld.setze(z, s, wert(z, s));
}

/// The place search as plain code: six random tries, then a scan of the grid
/// column by column. The kept reference for the search's shortcuts.
bool schlichtesuche(qint32& i, qint32& j, qint32 a, qint32 b, qint32 lo, qint32 hi)
{
    for (int versuch = 0; versuch < 6; ++versuch) {
        i = zufallsganzzahl(lo, hi);
        j = zufallsganzzahl(b, sigk.ny - b);
        if (i < 0 || j < 0)
            return false;
        if (schlichtfrei(i, j, a, b))
            return true;
    }
    lo = std::max(lo, 1);
    hi = std::min(hi, sigk.nx);
    const qint32 bb = std::max(b, 1);
    for (qint32 s = lo; s <= hi; ++s)
        for (qint32 z = bb; z <= sigk.ny - bb; ++z)
            if (!belegungsfeld.belegt(z, s) && schlichtfrei(s, z, a, b)) {
                i = s;
                j = z;
                return true;
            }
    return false;
}

/// The column range of the whole-width search for the current share.
std::pair<qint32, qint32> spalten(qint32 a)
{
    switch (sigk.anteil) {
    case 3:
        return {sigk.nx / 2 + a, sigk.nx - a};
    case 4:
        return {a, sigk.nx / 2 - a};
    default:
        return {a + 1, sigk.nx - a};
    }
}

} // namespace

// The search finds the same place, leaves the same cell in fundx/fundy after
// a failure and the sequence at the same seed as the plain tries and scan, on
// grids too small for the symbol, with a few free places, and empty.
TEST(Platzsuche, SamePlaceSameDrawsAsThePlainSearch)
{
    const quint32 gespeichert = randomSeed;
    const qint32 groessen[][2] = {{0, 0}, {1, 1}, {5, 2}, {10, 3}, {10, 7}, {13, 9},
                                  {40, 8}, {40, 32}, {320, 5}, {320, 32}};
    const qint32 symbole[][2] = {{3, 3}, {5, 5}, {7, 4}, {4, 7}, {6, 5}, {0, 0}};
    quint32 saat = 17u;
    int gefunden = 0, abgekuerzt = 0;
    for (const auto& [nx, ny] : groessen)
        for (int belegung = 0; belegung < 3; ++belegung)
            for (int anteil : {1, 3, 4})
                for (const auto& [a, b] : symbole)
                    for (int k = 0; k < 20; ++k) {
                        sigk.nx = nx;
                        sigk.ny = ny;
                        sigk.anteil = anteil;
                        sigk.flaeche.fill(0);
                        // Free, half occupied at random, or occupied but for a few cells.
                        fuellefeld([&](qint32, qint32) {
                            saat = saat * 2654435761u + 7u;
                            return belegung == 0 ? false : belegung == 1 ? (saat >> 31) != 0 : (saat >> 24) > 3;
                        });
                        saat = saat * 2654435761u + 7u;
                        const auto [lo, hi] = spalten(a);
                        randomSeed = saat;
                        qint32 i0 = -9, j0 = -9;
                        const bool erwartet = schlichtesuche(i0, j0, a, b, lo, hi);
                        const quint32 seedDanach = randomSeed;
                        randomSeed = saat;
                        qint32 i = -9, j = -9;
                        const bool ok = suchplatzganzebreite(i, j, a, b);
                        ASSERT_EQ(ok, erwartet) << nx << "x" << ny << " share " << anteil << " symbol " << a << "," << b;
                        ASSERT_EQ(i, i0) << nx << "x" << ny << " share " << anteil << " symbol " << a << "," << b;
                        ASSERT_EQ(j, j0) << nx << "x" << ny << " share " << anteil << " symbol " << a << "," << b;
                        ASSERT_EQ(randomSeed, seedDanach) << nx << "x" << ny << " share " << anteil;
                        gefunden += ok;
                        abgekuerzt += !ok && (a + 1 > nx - a || b > ny - b);
                    }
    // The table reaches both the places found and the grids without room.
    EXPECT_GT(gefunden, 100);
    EXPECT_GT(abgekuerzt, 100);
    randomSeed = gespeichert;
}

// While a Platzgedaechtnis lives the scan passes by the columns it found full
// before. A run of searches on a grid that fills up (each place found is
// marked), with symbol sizes and shares taking turns, gives every place, the
// cell left after a failure and the sequence of the plain search.
TEST(Platzsuche, RememberedFullColumnsGiveThePlacesOfThePlainSearch)
{
    const quint32 gespeichert = randomSeed;
    const qint32 gespeicherterGrad = fuellungsgrad;
    const qint32 groessen[][2] = {{13, 9}, {40, 8}, {40, 32}, {160, 20}, {320, 32}};
    const qint32 symbole[][2] = {{3, 3}, {5, 5}, {7, 4}, {4, 7}, {3, 5}};
    quint32 saat = 5u;
    int gefunden = 0, gescheitert = 0;
    for (const auto& [nx, ny] : groessen)
        for (qint32 grad : {1, 3})
            for (int belegung = 0; belegung < 2; ++belegung) {
                // Free, or one cell in eight occupied at random.
                fuellefeld([&](qint32, qint32) {
                    saat = saat * 2654435761u + 7u;
                    return belegung == 1 && (saat >> 29) == 0;
                });
                const auto anfang = belegungsfeld;
                saat = saat * 2654435761u + 7u;
                const qint32 gitterspalten = nx, gitterzeilen = ny; // clang 14 captures no structured bindings
                auto lauf = [&](bool merken) {
                    sigk.nx = gitterspalten;
                    sigk.ny = gitterzeilen;
                    sigk.runde = 0;
                    sigk.signaturrunden = 0; // no share waits for the others
                    sigk.flaeche.fill(0);
                    fuellungsgrad = grad;
                    belegungsfeld = anfang;
                    randomSeed = saat;
                    std::optional<Platzgedaechtnis> gedaechtnis;
                    if (merken)
                        gedaechtnis.emplace();
                    std::vector<std::array<qint64, 4>> ergebnis;
                    for (int k = 0; k < 300; ++k) {
                        const auto [a, b] = symbole[k % std::size(symbole)];
                        sigk.anteil = k / 5 % 3 == 0 ? 1 : k / 5 % 3 == 1 ? 3 : 4;
                        qint32 i = -9, j = -9;
                        bool ok = false;
                        if (merken) {
                            ok = suchplatzganzebreite(i, j, a, b);
                        } else {
                            const auto [lo, hi] = spalten(a);
                            ok = schlichtesuche(i, j, a, b, lo, hi);
                        }
                        if (ok)
                            belegeplatz(a, b, i, j);
                        ergebnis.push_back({ok, i, j, randomSeed});
                    }
                    return ergebnis;
                };
                const auto schlicht = lauf(false);
                const auto gemerkt = lauf(true);
                for (size_t k = 0; k < schlicht.size(); ++k) {
                    ASSERT_EQ(gemerkt[k], schlicht[k])
                        << nx << "x" << ny << " fill " << grad << " start " << belegung << " search " << k;
                    (schlicht[k][0] ? gefunden : gescheitert) += 1;
                }
            }
    // The runs reach both places found and searches that fail after the scan.
    EXPECT_GT(gefunden, 200);
    EXPECT_GT(gescheitert, 200);
    fuellungsgrad = gespeicherterGrad;
    randomSeed = gespeichert;
}

// The grid's column words answer as cells: marking a symbol sets exactly its
// keep-out box within the grid's cells in use, and the test for a place
// agrees with the cell-by-cell test, at every cell and the grid's edges, for
// symbols from empty to a strip's height and every fill degree.
TEST(Platzsuche, TheGridsWordsAnswerAsItsCells)
{
    const qint32 gespeicherterGrad = fuellungsgrad;
    const qint32 groessen[][2] = {{1, 1}, {13, 9}, {64, 32}, {320, 32}, {320, 5}};
    quint32 saat = 3u;
    int frei = 0, belegt = 0;
    for (const auto& [nx, ny] : groessen)
        for (qint32 grad : {1, 2, 3, 4}) {
            sigk.nx = nx;
            sigk.ny = ny;
            sigk.anteil = 1;
            sigk.flaeche.fill(0);
            fuellungsgrad = grad;
            fuellefeld([&](qint32, qint32) {
                saat = saat * 2654435761u + 7u;
                return (saat >> 28) == 0;
            });
            // Mark a few symbols, each against a plain copy of the cells.
            for (int k = 0; k < 6; ++k) {
                saat = saat * 2654435761u + 7u;
                const qint32 a = qint32(saat % 9) - 1, b = qint32(saat / 9 % 9) - 1;
                const qint32 i = qint32(saat / 81 % quint32(nx + 6)) - 3, j = qint32(saat / 8192 % quint32(ny + 6)) - 3;
                std::array<std::array<bool, kSignaturSpaltenMax + 1>, kSignaturZeilenMax + 1> erwartet{};
                for (qint32 z = 0; z <= kSignaturZeilenMax; ++z)
                    for (qint32 s = 0; s <= kSignaturSpaltenMax; ++s)
                        erwartet[size_t(z)][size_t(s)] =
                            belegungsfeld.belegt(z, s) ||
                            (z >= 1 && z <= ny && s >= 1 && s <= nx && std::abs(s - i) <= a + 2 - grad &&
                             std::abs(z - j) <= b + 2 - grad);
                belegeplatz(a, b, i, j);
                for (qint32 z = 0; z <= kSignaturZeilenMax; ++z)
                    for (qint32 s = 0; s <= kSignaturSpaltenMax; ++s)
                        ASSERT_EQ(belegungsfeld.belegt(z, s), erwartet[size_t(z)][size_t(s)])
                            << nx << "x" << ny << " symbol " << a << "," << b << " at " << i << "," << j << " cell "
                            << s << "," << z;
            }
            for (qint32 a : {-1, 0, 1, 2, 3, 5, 7, 16})
                for (qint32 b : {-1, 0, 1, 2, 3, 5, 7, 16})
                    for (qint32 i = -1; i <= nx + 1; ++i)
                        for (qint32 j = -1; j <= ny + 1; ++j) {
                            const bool ok = platzfrei(i, j, a, b);
                            ASSERT_EQ(ok, schlichtfrei(i, j, a, b))
                                << nx << "x" << ny << " symbol " << a << "," << b << " at " << i << "," << j;
                            (ok ? frei : belegt) += 1;
                        }
        }
    EXPECT_GT(frei, 1000);
    EXPECT_GT(belegt, 1000);
    fuellungsgrad = gespeicherterGrad;
}

// A try places a symbol by its sampled cells alone, so it may find a place
// whose own cell is taken, which the scan passes by. Here only such places
// are left (rows 1, 4, 7, ... free; a symbol 3, 3 samples the rows one below
// its own modulo three): once a search's scan has failed, later searches
// still find places by their tries, as the plain search does.
TEST(Platzsuche, AfterAFailedScanTheTriesStillFindPlacesWhoseOwnCellIsTaken)
{
    const quint32 gespeichert = randomSeed;
    sigk.nx = 40;
    sigk.ny = 32;
    sigk.anteil = 1;
    sigk.runde = 0;
    sigk.signaturrunden = 0;
    sigk.flaeche.fill(0);
    fuellefeld([](qint32 z, qint32) { return z % 3 != 1; });
    auto lauf = [](bool merken) {
        randomSeed = 11u;
        std::optional<Platzgedaechtnis> gedaechtnis;
        if (merken)
            gedaechtnis.emplace();
        std::vector<std::array<qint64, 4>> ergebnis;
        for (int k = 0; k < 200; ++k) {
            qint32 i = -9, j = -9;
            const auto [lo, hi] = spalten(3);
            const bool ok = merken ? suchplatzganzebreite(i, j, 3, 3) : schlichtesuche(i, j, 3, 3, lo, hi);
            ergebnis.push_back({ok, i, j, randomSeed});
        }
        return ergebnis;
    };
    const auto schlicht = lauf(false);
    const auto gemerkt = lauf(true);
    int gefunden = 0, gescheitert = 0;
    for (size_t k = 0; k < schlicht.size(); ++k) {
        ASSERT_EQ(gemerkt[k], schlicht[k]) << "search " << k;
        (schlicht[k][0] ? gefunden : gescheitert) += 1;
        // Every place found is one only a try finds.
        if (schlicht[k][0]) {
            EXPECT_TRUE(belegungsfeld.belegt(qint32(schlicht[k][2]), qint32(schlicht[k][1])));
        }
    }
    EXPECT_GT(gefunden, 100);
    EXPECT_GT(gescheitert, 5);
    randomSeed = gespeichert;
}

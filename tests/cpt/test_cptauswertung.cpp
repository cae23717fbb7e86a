// The evaluation of CPT readings against values computed by hand, the
// sorts of the tables it reads, and the consistency classes.
#include "cpt/drucksondierung.h"

#include <cmath>
#include <gtest/gtest.h>

namespace
{

struct Auswertung : ::testing::Test {
    void SetUp() override
    {
        bodenindexdienstestandard();
        ASSERT_TRUE(d.cptanlegen(1));
        c = d.slot(1);
    }
    void lesung(int i, float t, float qc, float fs)
    {
        c->tiefe[size_t(i)] = t;
        c->druck[size_t(i)] = qc;
        c->reib[size_t(i)] = fs;
        c->anzwerte = std::max(c->anzwerte, i);
    }
    float e(int i) const { return (*d.eslf)[size_t(i)]; }

    tdrucksondierung d;
    cpt* c = nullptr;
};

} // namespace

TEST_F(Auswertung, StiffnessModulusFromTheTable)
{
    // t, qc, fs -> Es with the default table (alpha by Rf = fs*100/qc).
    struct Fall {
        float qc, fs, es;
    } faelle[] = {
        {10.0f, 0.1f, 35.0f},  // Rf 1.0 in (0.8, 1.2]: 3.5
        {10.0f, 0.0f, 10.0f},  // Rf 0: alpha 1
        {10.0f, 0.04f, 60.0f}, // Rf 0.4: 6
        {1.0f, 1.5f, 1.0f},    // Rf 150 above the last bound: alpha 1
        {0.0f, 0.001f, 0.0f},  // qc 0: Rf with 0.01, Es with the unguarded qc
        {20.0f, 0.5f, 40.0f},  // Rf 2.5 on the bound: 2.0
    };
    int i = 0;
    for (const Fall& f : faelle)
        lesung(++i, 1.0f, f.qc, f.fs);
    d.berechnesteifemodul(*c);
    i = 0;
    for (const Fall& f : faelle)
        EXPECT_FLOAT_EQ(e(++i), f.es) << "reading " << i;

    // From the chart: its factor times qc, 0 outside every polygon.
    c->steifemodul_mit_rf = kCptNein;
    d.berechnesteifemodul(*c);
    EXPECT_EQ(e(1), 0.0f);
    bodenindexdienste().getalpha_es = [](const cpt&, int& nr, float qc, float) {
        nr = 1;
        return qc > 5 ? 2.0f : 0.0f;
    };
    d.berechnesteifemodul(*c);
    EXPECT_FLOAT_EQ(e(1), 20.0f);
    EXPECT_EQ(e(4), 0.0f);
}

TEST_F(Auswertung, FrictionAngleByFormula)
{
    struct Fall {
        int formel;
        float qc, fs;
        double phi;
    } faelle[] = {
        {2, 5.0f, 0.0f, 26.8 + 4.5 * std::log(5.0)}, // 34.04
        {3, 10.0f, 0.0f, 36.5},
        {1, 10.0f, 0.0f, std::atan(0.15 * std::log(10.0) + 0.4) * 180 / M_PI}, // 36.70
        {2, 30.0f, 0.0f, 26.8 + 4.5 * std::log(28.0)},                         // capped at 28
        {2, 4.98f, 0.0f, 0.0},                                                 // below the range
        {3, 10.0f, 0.16f, 0.0},                                                // Rf 1.6 above the limit 1.5
        {3, -1.0f, 0.0f, 0.0},                                                 // qc <= 0 counts as 0.001
    };
    for (const Fall& f : faelle) {
        c->artphiformel = quint8(f.formel);
        lesung(1, 1.0f, f.qc, f.fs);
        d.berechnereibungswinkel(*c);
        EXPECT_NEAR(e(1), f.phi, 1e-4) << "formula " << f.formel << " qc " << f.qc;
    }
    EXPECT_NEAR(e(1), 0.0, 0);

    // With the chart in use, only readings inside the density polygon count.
    bodenindexdienste().polygonverwenden = [] { return kCptJa; };
    bodenindexdienste().binlagerung = [](float qc, float) { return qc > 12; };
    c->artphiformel = 3;
    lesung(1, 1.0f, 10.0f, 0.0f);
    lesung(2, 1.0f, 20.0f, 0.8f); // Rf 4 above the limit, but inside the polygon
    d.berechnereibungswinkel(*c);
    EXPECT_EQ(e(1), 0.0f);
    EXPECT_NEAR(e(2), 23 + 13.5 * std::log10(20.0), 1e-4);
}

TEST_F(Auswertung, UndrainedShearStrength)
{
    c->gam_mittel_cu = 10;
    c->konus_fak_cu = 20;
    lesung(1, 5.0f, 1.0f, 0.05f);  // Rf 5: (1.0 - 0.05) / 20 * 1000
    lesung(2, 5.0f, 0.04f, 0.01f); // negative -> 0
    lesung(3, 5.0f, 1.0f, 0.01f);  // Rf 1.0 below the limit 1.5
    lesung(4, 0.0f, 0.0f, 0.01f);  // qc 0 counts as 0.001
    d.berechnescherfestigkeit(*c);
    EXPECT_FLOAT_EQ(e(1), 47.5f);
    EXPECT_EQ(e(2), 0.0f);
    EXPECT_EQ(e(3), 0.0f);
    EXPECT_FLOAT_EQ(e(4), 0.05f);

    c->konus_fak_cu = 0;
    d.berechnescherfestigkeit(*c);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(e(i), 0.0f);
}

TEST_F(Auswertung, ConsistencyClasses)
{
    rcolor_ext farbe;
    ASSERT_TRUE(d.konsistenzfarbe(farbe, 18, 24)); // mean 21: "weich"
    EXPECT_EQ(farbe, d.cu_konsistenz[3].myrgb);
    ASSERT_TRUE(d.konsistenzfarbe(farbe, 20, 20)); // exactly 20: "weich"
    EXPECT_EQ(farbe, d.cu_konsistenz[3].myrgb);
    ASSERT_TRUE(d.konsistenzfarbe(farbe, 0, 1));
    EXPECT_EQ(farbe, d.cu_konsistenz[1].myrgb);
    EXPECT_FALSE(d.konsistenzfarbe(farbe, 2500, 2500));

    // Bounds that lie closer than 1 still end ascending.
    d.cu_konsistenz[1].cu = 2.5;
    d.cu_konsistenz[2].cu = 2.0;
    d.cu_konsistenz[5].cu = 10.0;
    d.cukonsistenzsortieren();
    std::vector<double> grenzen;
    for (int i = 1; i <= d.anz_cu_konsistenz; ++i)
        grenzen.push_back(d.cu_konsistenz[size_t(i)].cu);
    EXPECT_EQ(grenzen, (std::vector<double>{2.0, 2.5, 10.0, 60.0, 200.0, 2000.0}));
    EXPECT_EQ(d.cu_konsistenz[1].txt, QStringLiteral("breiig"));
    ASSERT_TRUE(d.konsistenzfarbe(farbe, 2.2, 2.2));
    EXPECT_EQ(farbe, d.cu_konsistenz[2].myrgb);
}

TEST_F(Auswertung, TableCheckAndReadingsSort)
{
    fakvec t = standardrfes();
    std::vector<Blockmeldung> m;
    tdrucksondierung::rfestabellepruefen(t, 8, &m);
    EXPECT_TRUE(m.empty());
    EXPECT_EQ(t, standardrfes());

    t[2] = {0.3f, 0.0f};
    tdrucksondierung::rfestabellepruefen(t, 8, &m);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].text, QStringLiteral("Faktor Es <= 0.0 !|Auf 0.01 gesetzt !|"));
    EXPECT_EQ(t[1], (bisfak{0.3f, 0.01f}));
    EXPECT_EQ(t[2], (bisfak{0.5f, 6.0f}));
    EXPECT_EQ(t[0], bisfak{});

    lesung(1, 3.0f, 3.0f, 0.3f);
    lesung(2, 1.0f, 1.0f, 0.1f);
    lesung(3, 2.0f, 2.0f, 0.2f);
    c->pwdr[2] = 9;
    tdrucksondierung::messwertesortieren(*c, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(c->tiefe[size_t(i)], float(i));
        EXPECT_EQ(c->druck[size_t(i)], float(i));
        EXPECT_FLOAT_EQ(c->reib[size_t(i)], 0.1f * i);
    }
    EXPECT_EQ(c->pwdr[1], 9.0f);
}

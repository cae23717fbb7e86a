// A second look at the CPT evaluation and at the CPT blocks as the user
// meets them: Es from the soil identification chart with qc at or below 0,
// an Es(Rf) table without rows, phi and cu choosing their readings by the
// chart's density polygon only while both switches are on, the limits of
// the phi and cu formulas, the default consistency classes at their
// bounds; documents appended that just fit or carry no CPT, the classes an
// appended document brings, a CPT without readings or table rows through
// save and open, and a pasted CPT through undo, redo, save and open.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/klemmbrett.h"
#include "cpt/drucksondierung.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "sheet/auswahl.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{

using namespace cpttest;

// ---------------------------------------------------------------------------
// The evaluation on a collection of its own, with the chart's services set
// by each test and put back afterwards.

class CptAuswertZweitFormel : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        gemerkt = bodenindexdienste();
        bodenindexdienstestandard();
        ASSERT_TRUE(d.cptanlegen(1));
        c = d.slot(1);
    }
    void TearDown() override { bodenindexdienste() = gemerkt; }

    void lesungen(const std::vector<Lesung>& w)
    {
        c->anzwerte = int(w.size());
        for (size_t i = 0; i < w.size(); ++i) {
            c->tiefe[i + 1] = w[i][0];
            c->druck[i + 1] = w[i][1];
            c->reib[i + 1] = w[i][2];
        }
    }
    float e(int i) const { return (*d.eslf)[size_t(i)]; }

    Bodenindexdienste gemerkt;
    tdrucksondierung d;
    cpt* c = nullptr;
};

double phi3(double q) { return 23 + 13.5 * std::log10(q); }

} // namespace

// Es from the chart: the chart is asked with qc, or with 0.01 where qc is
// 0 or below, and Es is its factor times that same guarded qc; a reading
// that no soil polygon holds gets 0.
TEST_F(CptAuswertZweitFormel, EsFromTheChartUsesTheGuardedQc)
{
    std::vector<std::pair<float, float>> gefragt;
    bodenindexdienste().getalpha_es = [&gefragt](const cpt&, int& nr, float qc, float fs) {
        gefragt.emplace_back(qc, fs);
        nr = qc > 100 ? 0 : 2;
        return qc > 100 ? 0.0f : 3.0f;
    };
    lesungen({{1, 10, 0.1f}, {2, 0, 0.05f}, {3, -2, 0.05f}, {4, 200, 0.5f}});
    c->steifemodul_mit_rf = kCptNein;
    d.berechnesteifemodul(*c);

    ASSERT_EQ(gefragt.size(), 4u);
    const float qc[] = {10, 0.01f, 0.01f, 200};
    const float fs[] = {0.1f, 0.05f, 0.05f, 0.5f};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(gefragt[i].first, qc[i]) << "qc handed to the chart, reading " << i + 1;
        EXPECT_FLOAT_EQ(gefragt[i].second, fs[i]) << "fs handed to the chart, reading " << i + 1;
    }
    EXPECT_FLOAT_EQ(e(1), 30.0f);
    EXPECT_FLOAT_EQ(e(2), 0.03f) << "qc 0: the factor times 0.01";
    EXPECT_FLOAT_EQ(e(3), 0.03f) << "qc -2: the factor times 0.01, never negative";
    EXPECT_EQ(e(4), 0.0f) << "outside every soil polygon";
}

// Es from the CPT's own table: a table without rows leaves every factor 1
// (Es is qc as it stands, a negative qc too); a single row takes Rf up to
// and including its bound, and only from above 0.
TEST_F(CptAuswertZweitFormel, EsTableWithoutRowsAndWithOne)
{
    lesungen({{1, 12.5f, 0.125f}, {2, -2, 0.05f}, {3, 8, 0.08f}, {4, 8, 0.0808f}, {5, 8, 0}, {6, 8, -0.08f}});
    c->steifemodul_mit_rf = kCptJa;
    c->anzrfes = 0;
    d.berechnesteifemodul(*c);
    const float ohne[] = {12.5f, -2, 8, 8, 8, 8};
    for (int i = 1; i <= 6; ++i)
        EXPECT_FLOAT_EQ(e(i), ohne[i - 1]) << "no rows, reading " << i;

    c->anzrfes = 1;
    c->bisfaktabrfes[1] = {1.0f, 4.0f};
    d.berechnesteifemodul(*c);
    // Rf: 1.0 on the bound, 5000 (qc -2), just below 1.0, 1.01 above it, 0, -1.
    const float eine[] = {50, -2, 32, 8, 8, 8};
    for (int i = 1; i <= 6; ++i)
        EXPECT_FLOAT_EQ(e(i), eine[i - 1]) << "one row, reading " << i;
}

// phi and cu choose their readings by the density polygon only while the
// qc legend has the chart's polygons in use and their own polygon switch is
// on; otherwise by the Rf limit (1.5). Two readings where the two ways
// disagree:
//   1: qc 20, fs 0.8 (Rf 4), inside the polygon
//   2: qc 8, fs 0.04 (Rf 0.5), outside the polygon
// By polygon phi takes 1 and cu takes 2; by Rf phi takes 2 and cu takes 1.
TEST_F(CptAuswertZweitFormel, PhiAndCuUseThePolygonOnlyWhileBothSwitchesAreOn)
{
    quint8 legende = kCptNein;
    bodenindexdienste().polygonverwenden = [&legende] { return legende; };
    std::vector<float> gefragt;
    bodenindexdienste().binlagerung = [&gefragt](float qc, float) {
        gefragt.push_back(qc);
        return qc > 12;
    };
    lesungen({{1, 20, 0.8f}, {1, 8, 0.04f}});
    c->artphiformel = 3;
    c->gam_mittel_cu = 10;
    c->konus_fak_cu = 20;
    const double cu1 = (20 - 0.01) / 20 * 1000, cu2 = (8 - 0.01) / 20 * 1000;

    struct Fall {
        quint8 legende, phipoly, cupoly;
        bool phinachpolygon, cunachpolygon;
    } faelle[] = {
        {kCptJa, kCptJa, kCptJa, true, true},    {kCptJa, kCptNein, kCptJa, false, true},
        {kCptJa, kCptJa, kCptNein, true, false}, {kCptNein, kCptJa, kCptJa, false, false},
        {kCptNein, kCptNein, kCptNein, false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE("legend " + std::to_string(f.legende) + ", phi switch " + std::to_string(f.phipoly) +
                     ", cu switch " + std::to_string(f.cupoly));
        legende = f.legende;
        d.phi_mitpolygon = f.phipoly;
        d.cu_mitpolygon = f.cupoly;

        gefragt.clear();
        d.berechnereibungswinkel(*c);
        EXPECT_NEAR(e(1), f.phinachpolygon ? phi3(20) : 0.0, 1e-4) << "phi of reading 1";
        EXPECT_NEAR(e(2), f.phinachpolygon ? 0.0 : phi3(8), 1e-4) << "phi of reading 2";
        if (f.phinachpolygon) {
            EXPECT_EQ(gefragt, (std::vector<float>{20, 8})) << "the polygon is asked with qc as it stands";
        }

        d.berechnescherfestigkeit(*c);
        EXPECT_NEAR(e(1), f.cunachpolygon ? 0.0 : cu1, 1e-3) << "cu of reading 1";
        EXPECT_NEAR(e(2), f.cunachpolygon ? cu2 : 0.0, 1e-3) << "cu of reading 2";
    }
}

// The edges of the phi formulas: Rf exactly on the limit is evaluated; a
// formula number other than 1 and 2 is the third formula; 4.995 lies inside
// the range; with the limit 0 only readings without friction count.
TEST_F(CptAuswertZweitFormel, PhiAtTheEdgesOfLimitFormulaAndRange)
{
    d.phi_mitpolygon = kCptNein;
    struct Fall {
        const char* was;
        int formel;
        float grenze, qc, fs;
        double phi;
    } faelle[] = {
        {"Rf 1.25 on the limit 1.25", 3, 1.25f, 10, 0.125f, 36.5},
        {"Rf 1.25 above the limit 1.0", 3, 1.0f, 10, 0.125f, 0},
        {"formula 0", 0, 1.5f, 10, 0.01f, 36.5},
        {"formula 7", 7, 1.5f, 10, 0.01f, 36.5},
        {"qc 4.995", 3, 1.5f, 4.995f, 0.01f, phi3(double(4.995f))},
        {"limit 0, fs 0", 2, 0.0f, 10, 0, 26.8 + 4.5 * std::log(10.0)},
        {"limit 0, fs 0.001", 2, 0.0f, 10, 0.001f, 0},
    };
    for (const Fall& f : faelle) {
        c->artphiformel = quint8(f.formel);
        c->rf_grenz_phi = f.grenze;
        lesungen({{1, f.qc, f.fs}});
        d.berechnereibungswinkel(*c);
        EXPECT_NEAR(e(1), f.phi, 1e-4) << f.was;
    }
}

// cu never turns negative: a negative cone factor, a depth whose overburden
// exceeds qc; an overburden equal to qc gives exactly 0.
TEST_F(CptAuswertZweitFormel, ShearStrengthNeverNegative)
{
    d.cu_mitpolygon = kCptNein;
    struct Fall {
        const char* was;
        float t, qc, gam, nk;
        double cu;
    } faelle[] = {
        {"Nk -20", 5, 1.0f, 10, -20, 0},
        {"overburden above qc", 200, 1.0f, 10, 20, 0},
        {"overburden equal to qc", 100, 1.0f, 10, 20, 0},
        {"gam 0", 100, 1.0f, 0, 20, 50},
    };
    for (const Fall& f : faelle) {
        lesungen({{f.t, f.qc, 0.05f}});
        c->gam_mittel_cu = f.gam;
        c->konus_fak_cu = f.nk;
        d.berechnescherfestigkeit(*c);
        EXPECT_TRUE(std::isfinite(e(1))) << f.was;
        EXPECT_NEAR(e(1), f.cu, 1e-3) << f.was;
    }
}

// The default classes at their bounds: a mean on a bound belongs to the
// next class; a mean of 2000 or more, even between readings on both sides,
// gets no colour; a negative mean is "flüssig".
TEST_F(CptAuswertZweitFormel, DefaultConsistencyClassesAtTheirBounds)
{
    struct Fall {
        double cu1, cu2;
        int klasse; // 0: none
    } faelle[] = {
        {2, 2, 2},      {1.9, 2.1, 2},     {0, 0, 1},        {-10, -10, 1},     {1.99, 1.99, 1},
        {600, 600, 6},  {599, 600.9, 5},   {1999, 2000.9, 6}, {2000, 2000, 0},  {1990, 2010, 0},
    };
    for (const Fall& f : faelle) {
        rcolor_ext farbe{1, 1, 1};
        const bool ja = d.konsistenzfarbe(farbe, f.cu1, f.cu2);
        EXPECT_EQ(ja, f.klasse != 0) << f.cu1 << " / " << f.cu2;
        if (ja && f.klasse) {
            EXPECT_EQ(farbe, d.cu_konsistenz[size_t(f.klasse)].myrgb)
                << f.cu1 << " / " << f.cu2 << " should be " << s(d.cu_konsistenz[size_t(f.klasse)].txt);
        }
    }
}

// ---------------------------------------------------------------------------
// The document and the object clipboard

namespace
{

class CptAuswertZweitDokument : public CptFall
{
  protected:
    QByteArray speichern(const QString& name)
    {
        Allesannehmen a1;
        a1.starten(ordner + QLatin1Char('/') + name);
        befehlausfuehren(kSpeichernunter);
        a1.ende();
        return lesen(ordner + QLatin1Char('/') + name);
    }
    /// Opens (102) or appends (103) `name`; the boxes shown.
    QStringList laden(const QString& name, int befehl)
    {
        datengesichert = true;
        Allesannehmen a1;
        a1.starten(ordner + QLatin1Char('/') + name);
        befehlausfuehren(befehl);
        a1.ende();
        return a1.boxen;
    }
    /// Four classes of the user's own.
    static void vierklassen()
    {
        tdrucksondierung& d = *drucksondierung;
        d.anz_cu_konsistenz = 4;
        d.cu_konsistenz.assign(5, tcu_konsistenz{});
        d.cu_konsistenz[1] = {QStringLiteral("k1"), 10, rcolor_ext{1, 1, 1}};
        d.cu_konsistenz[2] = {QStringLiteral("k2"), 100, rcolor_ext{2, 2, 2}};
        d.cu_konsistenz[3] = {QStringLiteral("k3"), 1000, rcolor_ext{3, 3, 3}};
        d.cu_konsistenz[4] = {QStringLiteral("k4"), 10000, rcolor_ext{4, 4, 4}};
    }
    static QStringList klassennamen()
    {
        QStringList n;
        for (int i = 1; i <= drucksondierung->anz_cu_konsistenz; ++i)
            n << drucksondierung->cu_konsistenz[size_t(i)].txt;
        return n;
    }
};

} // namespace

// 18 CPTs and a document of two appended: exactly 20, both read, no
// message. A document without CPTs, appended at 20, brings no message
// either; its captions arrive, and the twenty CPTs stay.
TEST_F(CptAuswertZweitDokument, AppendThatJustFitsShowsNoMessage)
{
    messcpt(1, QStringLiteral("Neu 1"), {{1, 3, 0.03f}});
    messcpt(2, QStringLiteral("Neu 2"), {{1, 4, 0.04f}, {2, 5, 0.05f}});
    speichern(QStringLiteral("zwei.kzq"));
    befehlausfuehren(kNeu);
    drucksondierung->ueberrf = QStringLiteral("Rf aus leer");
    speichern(QStringLiteral("leer.kzq"));

    befehlausfuehren(kNeu);
    for (int nr = 1; nr <= 18; ++nr)
        messcpt(nr, QStringLiteral("Alt %1").arg(nr), {{1, 1, 0.01f}});
    QStringList b = laden(QStringLiteral("zwei.kzq"), kHinzuladen);
    EXPECT_TRUE(b.isEmpty()) << s(b.join(QLatin1Char('\n')));
    ASSERT_EQ(drucksondierung->cptct, kMaxCpts);
    EXPECT_EQ(drucksondierung->slot(18)->bez, QStringLiteral("Alt 18"));
    EXPECT_EQ(drucksondierung->slot(19)->bez, QStringLiteral("Neu 1"));
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("Neu 2"));
    EXPECT_EQ(drucksondierung->slot(20)->druck[2], 5.0f);

    b = laden(QStringLiteral("leer.kzq"), kHinzuladen);
    EXPECT_TRUE(b.isEmpty()) << s(b.join(QLatin1Char('\n')));
    EXPECT_EQ(drucksondierung->cptct, kMaxCpts);
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("Neu 2"));
    EXPECT_EQ(drucksondierung->ueberrf, QStringLiteral("Rf aus leer"));
}

// The consistency classes go with the CPTs that stored them: a document
// whose CPT was saved with four classes of its own, appended to one with
// the six defaults, brings its four; a document without CPTs, appended,
// leaves the classes there are. Saved and opened again the four stay.
TEST_F(CptAuswertZweitDokument, AppendedCptsBringTheirClasses)
{
    messcpt(1, QStringLiteral("Vier"), {{1, 3, 0.03f}});
    vierklassen();
    speichern(QStringLiteral("vier.kzq"));
    befehlausfuehren(kNeu);
    speichern(QStringLiteral("leer.kzq"));

    befehlausfuehren(kNeu);
    messcpt(1, QStringLiteral("Da"), {{1, 1, 0.01f}});
    ASSERT_EQ(drucksondierung->anz_cu_konsistenz, 6);
    QStringList b = laden(QStringLiteral("vier.kzq"), kHinzuladen);
    EXPECT_TRUE(b.isEmpty()) << s(b.join(QLatin1Char('\n')));
    ASSERT_EQ(drucksondierung->cptct, 2);
    EXPECT_EQ(s(klassennamen().join(QLatin1Char(' '))), "k1 k2 k3 k4");

    b = laden(QStringLiteral("leer.kzq"), kHinzuladen);
    EXPECT_TRUE(b.isEmpty()) << s(b.join(QLatin1Char('\n')));
    EXPECT_EQ(drucksondierung->cptct, 2);
    EXPECT_EQ(s(klassennamen().join(QLatin1Char(' '))), "k1 k2 k3 k4") << "no CPT came, so no classes came";

    speichern(QStringLiteral("beide.kzq"));
    befehlausfuehren(kNeu);
    EXPECT_EQ(drucksondierung->anz_cu_konsistenz, 6);
    b = laden(QStringLiteral("beide.kzq"), kOeffnen);
    EXPECT_TRUE(b.isEmpty()) << s(b.join(QLatin1Char('\n')));
    ASSERT_EQ(drucksondierung->cptct, 2);
    EXPECT_EQ(drucksondierung->slot(2)->bez, QStringLiteral("Vier"));
    EXPECT_EQ(s(klassennamen().join(QLatin1Char(' '))), "k1 k2 k3 k4");
    EXPECT_EQ(drucksondierung->cu_konsistenz[4].cu, 10000.0);
}

// A CPT without readings and with its Es(Rf) table emptied: saved, the
// counts stand as 0; opened over a document whose CPT had readings and
// the default table, it comes back without readings and without rows (not
// with the eight default rows), and a second save is the same file.
TEST_F(CptAuswertZweitDokument, CptWithoutReadingsOrRowsThroughSaveAndOpen)
{
    cpt& c = messcpt(1, QStringLiteral("Leer"), {});
    c.anzrfes = 0;
    const QByteArray erst = speichern(QStringLiteral("leer.kzq"));
    QStringList z;
    for (const QByteArray& l : erst.split('\n'))
        z << QString::fromLatin1(l).remove(QLatin1Char('\r'));
    const qsizetype a0 = z.indexOf(QStringLiteral("Leer"));
    ASSERT_GT(a0, 0);
    ASSERT_LT(a0 + 26, z.size());
    EXPECT_EQ(s(z[a0 + 22]), "0") << "the count of readings";
    EXPECT_EQ(s(z[a0 + 26]), "0") << "the count of Es(Rf) rows, straight after the three option lines";

    befehlausfuehren(kNeu);
    messcpt(1, QStringLiteral("Voll"), {{1, 3, 0.03f}, {2, 4, 0.04f}});
    const QStringList b = laden(QStringLiteral("leer.kzq"), kOeffnen);
    EXPECT_TRUE(b.isEmpty()) << s(b.join(QLatin1Char('\n')));
    ASSERT_EQ(drucksondierung->cptct, 1);
    const cpt& n = *drucksondierung->slot(1);
    EXPECT_EQ(n.bez, QStringLiteral("Leer"));
    EXPECT_EQ(n.anzwerte, 0);
    EXPECT_EQ(n.anzrfes, 0);
    EXPECT_TRUE(speichern(QStringLiteral("wieder.kzq")) == erst) << "the second save differs";
}

// A CPT pasted is one undo step: undo takes the pasted CPT away and puts
// back the classes it brought, redo brings both again. The pasted CPT and
// its classes are then saved with the document and come back on opening.
TEST_F(CptAuswertZweitDokument, PasteIsOneUndoStepAndIsSaved)
{
    cpt& c = messcpt(1, QStringLiteral("Quelle"), {{1, 10, 0.1f}, {2, 12, 0.2f}});
    c.xpos = 17.5f;
    vierklassen();
    auswahl().info(false);
    c.selek = true;
    befehlausfuehren(204);
    drucksondierung->null_cu_konsistenz();
    c.selek = false;
    datengesichert = true;
    const QByteArray vorher = ohneendblanks(dokumentbytes());

    befehlausfuehren(205);
    ASSERT_EQ(drucksondierung->cptct, 2);
    EXPECT_FALSE(datengesichert) << "the paste is not marked unsaved";
    EXPECT_TRUE(drucksondierung->slot(2)->selek);
    EXPECT_EQ(s(klassennamen().join(QLatin1Char(' '))), "k1 k2 k3 k4");
    const QByteArray nachher = ohneendblanks(dokumentbytes());

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(drucksondierung->cptct, 1);
    EXPECT_EQ(drucksondierung->anz_cu_konsistenz, 6);
    EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), vorher));
    befehlausfuehren(kWiederholen);
    ASSERT_EQ(drucksondierung->cptct, 2);
    EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), nachher));

    speichern(QStringLiteral("eingefuegt.kzq"));
    befehlausfuehren(kNeu);
    const QStringList b = laden(QStringLiteral("eingefuegt.kzq"), kOeffnen);
    EXPECT_TRUE(b.isEmpty()) << s(b.join(QLatin1Char('\n')));
    ASSERT_EQ(drucksondierung->cptct, 2);
    const cpt& n = *drucksondierung->slot(2);
    EXPECT_EQ(n.bez, QStringLiteral("Quelle"));
    EXPECT_EQ(n.xpos, 17.5f);
    ASSERT_EQ(n.anzwerte, 2);
    EXPECT_FLOAT_EQ(n.reib[2], 0.2f);
    EXPECT_EQ(s(klassennamen().join(QLatin1Char(' '))), "k1 k2 k3 k4");
}

// Pasting at 20 CPTs: the box "Fehler" names the limit and has its single
// button "OK"; the document stays as it was to the byte.
TEST_F(CptAuswertZweitDokument, PasteAtTwentyBoxAndDocument)
{
    cpt& c = messcpt(1, QStringLiteral("Eins"), {{1, 10, 0.1f}});
    auswahl().info(false);
    c.selek = true;
    befehlausfuehren(204);
    c.selek = false;
    for (int nr = 2; nr <= kMaxCpts; ++nr)
        messcpt(nr, QStringLiteral("DS %1").arg(nr), {{1, 1, 0.01f}});
    const QByteArray vorher = ohneendblanks(dokumentbytes());
    Allesannehmen a1;
    a1.starten(QString());
    befehlausfuehren(205);
    a1.ende();
    ASSERT_EQ(a1.boxen.size(), 1) << s(a1.boxen.join(QLatin1Char('\n')));
    EXPECT_EQ(s(a1.boxen[0]), "Fehler: Zu viele Drucksondierungen !!");
    ASSERT_EQ(a1.knoepfe.size(), 1);
    EXPECT_EQ(s(a1.knoepfe[0].trimmed()), "OK");
    EXPECT_EQ(drucksondierung->cptct, kMaxCpts);
    EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), vorher));
}

// Two CPTs copied and pasted into a document of 19: the first arrives as
// the twentieth, then the box "Zu viele Drucksondierungen !!" comes once and
// the second is not read. Undo takes the twentieth away again.
TEST_F(CptAuswertZweitDokument, TwoPastedIntoNineteenTheFirstFits)
{
    cpt& c1 = messcpt(1, QStringLiteral("Erste"), {{1, 10, 0.1f}, {2, 11, 0.11f}});
    cpt& c2 = messcpt(2, QStringLiteral("Zweite"), {{1, 20, 0.2f}});
    c1.xpos = 30;
    auswahl().info(false);
    c1.selek = true;
    c2.selek = true;
    befehlausfuehren(204);
    for (int nr = 3; nr <= 19; ++nr)
        messcpt(nr, QStringLiteral("DS %1").arg(nr), {{1, 1, 0.01f}});
    const QByteArray vorher = ohneendblanks(dokumentbytes());

    Allesannehmen a1;
    a1.starten(QString());
    befehlausfuehren(205);
    a1.ende();
    EXPECT_EQ(s(a1.boxen.join(QLatin1Char('\n'))), "Fehler: Zu viele Drucksondierungen !!");
    ASSERT_EQ(drucksondierung->cptct, kMaxCpts);
    const cpt& n = *drucksondierung->slot(20);
    EXPECT_EQ(n.bez, QStringLiteral("Erste"));
    EXPECT_EQ(n.xpos, 30.0f);
    ASSERT_EQ(n.anzwerte, 2);
    EXPECT_EQ(n.druck[2], 11.0f);
    EXPECT_TRUE(n.selek);

    befehlausfuehren(kRueckgaengig);
    EXPECT_EQ(drucksondierung->cptct, 19);
    EXPECT_TRUE(gleich(ohneendblanks(dokumentbytes()), vorher));
}

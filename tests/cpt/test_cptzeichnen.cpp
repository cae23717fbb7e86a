// The CPT drawing on the text trace (golden traces of every diagram kind
// with fills, colour bands and tables), the placement of the diagrams, the
// tick texts, and the sheet operations: hit tests, moving with undo,
// mirroring, selection, the repair of impossible settings and duplication.
#include "cpt/cpteditor.h"
#include "cpt/cptzeichnen.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "tests/profiles/logtest.h"

namespace
{

const QString kOrdner = QStringLiteral("cpt");

class Cptzeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        // The test sheet of the log tests: 41.58 by 29.7 metres at 1:100
        // on 1.4 by 1 plot units of a 297 mm sheet, no margins.
        blatthoehe = 297;
        relrandlinks = relrandrechts = relrandunten = relrandoben = 0;
        unterebildrand = 75;
        rechterrand = 41.58;
        bodenindexdienstestandard();
        cptlegendendienstestandard();
        ASSERT_TRUE(d.cptanlegen(1));
        d.cptct = 1;
        c = d.slot(1);
        c->bez = QStringLiteral("DS 1");
        c->hoehetext = QStringLiteral("100.00");
        c->hoehe = 100;
        c->xpos = 12;
        c->szt = 6;
        c->textunter = QStringLiteral("Sonde A#Zeile 2#mit Raute");
        // 50 readings down to 5 m: qc rising with a dip, fs and u small.
        c->anzwerte = 50;
        for (int i = 1; i <= 50; ++i) {
            c->tiefe[size_t(i)] = 0.1f * float(i);
            c->druck[size_t(i)] = 2.0f + 0.3f * float(i % 17);
            c->reib[size_t(i)] = 0.02f + 0.004f * float(i % 11);
            c->pwdr[size_t(i)] = -0.2f + 0.03f * float(i % 13);
        }
    }
    void TearDown() override
    {
        cptlegendendienstestandard();
        LogTest::TearDown();
    }

    tdrucksondierung d;
    cpt* c = nullptr;
};

} // namespace

// Every diagram kind on its golden trace: all seven diagrams with the fs
// and Es fills, the consistency colours and both tables; then qc alone with
// colour bands of a stand-in legend, a coloured background, heights beside
// the depths, the name right-aligned and a u axis below zero.
TEST_F(Cptzeichnen, GoldenTraces)
{
    struct Fall {
        const char* name;
        std::function<void()> einstellen;
    };
    std::vector<std::pair<double, double>> qcbaender;
    const Fall faelle[] = {
        {"cpt_alle_diagramme",
         [&] {
             c->mitporenwasserdruck = c->mites = c->mitphi = c->mitcu = kCptJa;
             c->szmin_cu = 0;
             c->szmax_cu = 40;
             c->dszb_cu = 10;
             c->rf_grenz_cu = 0;
             c->rf_grenz_phi = 10;
             d.phi_mitpolygon = d.cu_mitpolygon = kCptNein;
             d.es_alpha_darstellen = kCptJa;
         }},
        {"cpt_qc_legende",
         [&] {
             c->mitreibung = c->mitverhaeltnis = kCptNein;
             c->mitporenwasserdruck = kCptJa;
             c->szminpwdr = -0.4f;
             c->szmaxpwdr = 0.8f;
             c->artabshoehe = 2;
             c->cptbez_zereli = 2;
             c->myrgb = {255, 255, 200};
             c->dszb = 2.5f;
             cptlegendendienste().qclegende = {[] { return true; },
                                               [&](const cpt&, double q1, double q2, double, double, double,
                                                   double) { qcbaender.emplace_back(q1, q2); }};
         }},
    };
    const cpt grund = *c;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        *c = grund;
        cptlegendendienstestandard();
        f.einstellen();
        trace.clear();
        ASSERT_TRUE(d.paint());
        logtest::expectGolden(QString::fromLatin1(f.name), trace.text(), kOrdner);
    }
    // The bands start one reading after the curve's first reading.
    ASSERT_EQ(qcbaender.size(), 49u);
    EXPECT_FLOAT_EQ(float(qcbaender.front().first), c->druck[1]);
    EXPECT_FLOAT_EQ(float(qcbaender.front().second), c->druck[2]);
}

// Axis steps that would never end are not drawn, and the drawing ends.
TEST_F(Cptzeichnen, DegenerateStepsEnd)
{
    c->mitporenwasserdruck = c->mites = c->mitphi = c->mitcu = kCptJa;
    c->dszbpwdr = 0;
    c->dszb_phi = -5;
    c->dszb_cu = 1e-30f;
    c->dszt = 0;
    c->szmax_phi = 30;
    c->szmin_phi = 45;
    c->dszbreib = 1e-20f;
    EXPECT_TRUE(d.paint());
    // The empty phi axis was repaired in the record, as the dialogs would.
    EXPECT_EQ(c->szmax_phi, 46.0f);
}

TEST_F(Cptzeichnen, TickTextsAndPlacement)
{
    struct Fall {
        double v, d;
        const char* text;
    };
    for (const Fall& f : {Fall{10, 5, "10"}, Fall{1.5, 0.5, "1.5"}, Fall{0.75, 0.25, "0.75"},
                          Fall{-0.4, 0.2, "-0.4"}, Fall{2, 1.00000001, "2"}})
        EXPECT_EQ(cpttickwert(f.v, f.d, true), QString::fromLatin1(f.text)) << f.v << " " << f.d;

    // Only Rf shown: it keeps its place right of the (hidden) qc area.
    c->mitspitzendruck = c->mitreibung = kCptNein;
    const Cptlage l = cptlage(*c);
    EXPECT_FALSE(l[Cptdiagramm::Qc].gezeigt);
    EXPECT_TRUE(l[Cptdiagramm::Rf].gezeigt);
    EXPECT_DOUBLE_EQ(l[Cptdiagramm::Rf].links, 12 + 4 + 1);
    EXPECT_DOUBLE_EQ(l.oben, 100);
    EXPECT_DOUBLE_EQ(l.unten, 94);
    // Es after Rf and u, phi after Es, cu after phi; hidden ones take no room.
    c->mitporenwasserdruck = c->mitphi = c->mitcu = kCptJa;
    const Cptlage m = cptlage(*c);
    EXPECT_DOUBLE_EQ(m[Cptdiagramm::U].links, 16 + 5 + 1);
    EXPECT_DOUBLE_EQ(m[Cptdiagramm::Phi].links, 16 + 5 + 5 + 1);
    EXPECT_DOUBLE_EQ(m[Cptdiagramm::Cu].links, 16 + 5 + 5 + 5 + 1);
    EXPECT_DOUBLE_EQ(breitees(*c), 0);
}

TEST_F(Cptzeichnen, HitTestsMoveUndoMirrorAndSelection)
{
    ASSERT_TRUE(d.cptanlegen(2));
    d.cptct = 2;
    *d.slot(2) = *c;
    d.slot(2)->xpos = 30;
    d.slot(2)->mitporenwasserdruck = kCptJa;

    int nr = 0;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, dxd = 0, dyd = -7;
    EXPECT_TRUE(d.findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 31, 97, false));
    EXPECT_EQ(nr, 2);
    EXPECT_DOUBLE_EQ(dxd, -1);
    EXPECT_DOUBLE_EQ(dyd, -7); // kept without Shift
    EXPECT_DOUBLE_EQ(y1, 94);
    EXPECT_TRUE(d.findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 31, 97, true));
    EXPECT_DOUBLE_EQ(dyd, -3);
    EXPECT_DOUBLE_EQ(y1, 97);
    EXPECT_FALSE(d.findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 31, 101, true));
    EXPECT_EQ(nr, 0);

    // The status text names the diagram under the point, per CPT.
    bool getroffen = false, gefunden = false;
    EXPECT_EQ(cptstatustext(d, getroffen, 14, 101, gefunden), QStringLiteral("Grunddaten von DS 1"));
    EXPECT_FALSE(getroffen);
    EXPECT_EQ(cptstatustext(d, getroffen, 14, 97, gefunden), QStringLiteral("DS 1"));
    EXPECT_TRUE(getroffen);
    EXPECT_EQ(cptstatustext(d, getroffen, 9, 97, gefunden), QStringLiteral("Mantelreibung von DS 1"));
    EXPECT_EQ(cptstatustext(d, getroffen, 18, 97, gefunden), QStringLiteral("Reibungsverhältnis von DS 1"));
    // The u diagram of CPT 2 (x 40..44) gives no text but is found.
    EXPECT_TRUE(cptstatustext(d, getroffen, 42, 97, gefunden).isEmpty());
    EXPECT_FALSE(gefunden);

    // Selection, moving and its undo.
    EXPECT_TRUE(d.selektieren(31, 97));
    EXPECT_TRUE(d.istselektiert(2));
    EXPECT_FALSE(d.selektieren(31, 93));
    d.nullundo();
    d.adddxdy(2, -1);
    EXPECT_FLOAT_EQ(d.slot(2)->xpos, 32);
    EXPECT_FLOAT_EQ(d.slot(2)->dhoehe, -1);
    EXPECT_FLOAT_EQ(c->xpos, 12);
    EXPECT_TRUE(d.undogeht());
    d.doundo();
    EXPECT_FLOAT_EQ(d.slot(2)->xpos, 30);
    EXPECT_FLOAT_EQ(d.slot(2)->hoehe, 100);
    EXPECT_FALSE(d.undogeht());

    // Deselection reaches allocated slots above the count.
    ASSERT_TRUE(d.cptanlegen(3));
    d.allesmarkieren();
    EXPECT_TRUE(d.slot(3)->selek);
    d.deselektieren();
    EXPECT_FALSE(d.slot(3)->selek);

    c->xpos = 2;
    d.spiegeln(10);
    EXPECT_FLOAT_EQ(c->xpos, 14);
    d.allexsetzen(1.5);
    EXPECT_FLOAT_EQ(c->xpos, 15.5);
}

TEST_F(Cptzeichnen, RepairAndDuplication)
{
    c->szmax = 0;
    c->dszb = 5;
    c->sznull = 3;
    c->dszt = 0;
    c->szmaxreib = -1;
    c->dszbreib = 0.2f;
    c->szt = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(d.drucksondierungtesten());
    EXPECT_FLOAT_EQ(c->szmax, 0.01f);
    EXPECT_FLOAT_EQ(c->dszb, 0.01f);
    EXPECT_EQ(c->sznull, 0.0f);
    EXPECT_EQ(c->dszt, 1);
    EXPECT_FLOAT_EQ(c->szmaxreib, 0.01f);
    EXPECT_FLOAT_EQ(c->dszbreib, 0.01f);
    EXPECT_FLOAT_EQ(c->szt, 0.01f);

    c->anzrfes = 3;
    c->bisfaktabrfes[3] = {9, 2};
    ASSERT_TRUE(d.cptduplizieren(1, 1));
    EXPECT_EQ(d.cptct, 1); // the editor raises the count
    EXPECT_EQ(d.slot(2)->bez, QStringLiteral("DS 1"));
    EXPECT_EQ(d.slot(2)->anzrfes, 3);
    EXPECT_EQ(d.slot(2)->bisfaktabrfes[3], (bisfak{9, 2}));

    platform::clearResponders();
    QString text;
    platform::queueResponder([&text](platform::ModalRequest& m) {
        text = m.text;
        return 1;
    });
    EXPECT_FALSE(d.cptduplizieren(1, kMaxCpts));
    EXPECT_EQ(text, QStringLiteral("Zu viele Drucksondierungen !!"));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// The tables under Es and cu as the drawing hands them to the table legend:
// the Es(Rf) table with its 14 rows, the soil polygons the readings fall
// in, and the consistency classes with their colours.
TEST_F(Cptzeichnen, TablesHoldTheirRows)
{
    std::vector<Cpttabelle> tabellen;
    cptlegendendienste().tabellezeichnen = [&](const Cpttabelle& t) { tabellen.push_back(t); };
    c->mites = c->mitcu = kCptJa;
    d.es_alpha_darstellen = kCptJa;
    c->anzrfes = kMaxRfesZeilen;
    for (int j = 1; j <= kMaxRfesZeilen; ++j)
        c->bisfaktabrfes[size_t(j)] = {float(j), 1.5f};
    ASSERT_TRUE(d.paint());
    ASSERT_EQ(tabellen.size(), 2u);
    EXPECT_EQ(tabellen[0].zeilen.size(), 16u);
    EXPECT_EQ(tabellen[0].ueberschrift, QStringLiteral("E\\ts\\e = α(Rf) · q\\tc\\e"));
    EXPECT_EQ(tabellen[0].zeilen[15][0].text, QStringLiteral("≤14.00"));
    EXPECT_EQ(tabellen[0].zeilen[15][1].text, QStringLiteral("1.50"));
    EXPECT_EQ(tabellen[0].systemfarbig, 0);
    const Cpttabelle& cu = tabellen[1];
    EXPECT_EQ(cu.systemfarbig, 1);
    EXPECT_EQ(int(cu.zeilen.size()), 2 + d.anz_cu_konsistenz);
    EXPECT_EQ(cu.farben.size(), size_t(d.anz_cu_konsistenz));
    EXPECT_EQ(cu.zeilen[2][1].text, d.cu_konsistenz[1].txt);
    EXPECT_EQ(cu.zeilen[1][1].halbhoch, 1);

    // Es from the soil chart: one row per polygon hit, in number order.
    tabellen.clear();
    c->mitcu = kCptNein;
    c->steifemodul_mit_rf = kCptNein;
    bodenindexdienste().getalpha_es = [](const cpt&, int& nr, float q, float) {
        nr = q > 5 ? 7 : 3;
        return 2.0f;
    };
    cptlegendendienste().getbodpolyname = [](int nr) { return QStringLiteral("Boden %1").arg(nr); };
    cptlegendendienste().getbodpolyalpha = [](int nr) { return nr / 2.0; };
    ASSERT_TRUE(d.paint());
    bodenindexdienstestandard();
    ASSERT_EQ(tabellen.size(), 1u);
    ASSERT_EQ(tabellen[0].zeilen.size(), 4u);
    EXPECT_EQ(tabellen[0].zeilen[2][0].text, QStringLiteral("1.50"));
    EXPECT_EQ(tabellen[0].zeilen[2][1].text, QStringLiteral("Boden 3"));
    EXPECT_EQ(tabellen[0].zeilen[3][1].text, QStringLiteral("Boden 7"));
}

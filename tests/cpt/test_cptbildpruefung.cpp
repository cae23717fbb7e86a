// The evaluation of CPTs as the user meets it: the CPT command (309) with
// its menu, the evaluation dialogs and their "aktuell: min/max" lines for
// small readings sets worked out by hand, the Es(Rf) and cu-consistency
// files read and written through the file dialogs, the diagram dialogs'
// input repairs, the soil identification chart's classification of chosen
// points and its polygon files and document block, and the colour lookup
// and files of the qc and Rf legends.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/korpusansicht.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using namespace cpttest;

/// The two numbers of the line "aktuell: min/max = a / b" of a dialog.
std::pair<double, double> minmax(TemplateDialog& d)
{
    for (int id : d.ids()) {
        const QString t = d.text(id);
        if (!t.contains(QStringLiteral("aktuell: min/max")))
            continue;
        static const QRegularExpression re(QStringLiteral("(-?\\d+\\.\\d+)\\s*/\\s*(-?\\d+\\.\\d+)"));
        const auto m = re.match(t);
        EXPECT_TRUE(m.hasMatch()) << s(t);
        if (m.hasMatch())
            return {m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    ADD_FAILURE() << "no line \"aktuell: min/max\" in " << s(d.title());
    return {-12345, -12345};
}

const QString kEs = QStringLiteral("Steifemodul: ");
const QString kPhi = QStringLiteral("Reibungswinkel: ");

class CptBildPruefung : public CptFall
{
};

const QString kCptA = QStringLiteral("DS A");

} // namespace

// ---------------------------------------------------------------------------
// Evaluation figures shown by the dialogs

// Es from the default Es(Rf) table and from the chart's soil polygons, as
// the Es dialog's "aktuell" line shows them:
//   t  qc    fs     Rf    table alpha  Es      chart polygon   Es
//   1  10    0.04   0.4   6.0          60      Sand 4.0        40
//   2  10    0.1    1.0   3.5          35      Sand 4.0        40
//   3  2     0.1    5.0   1.0          2       Ton 1.5         3
//   4  50    0.5    1.0   3.5          175     Sand 4.0        200
//   5  -1    0      0     1.0 (qc raw) -1      none            0
TEST_F(CptBildPruefung, EsDialogShowsTheModulusFromTableAndChart)
{
    cpt& c = messcpt(1, kCptA,
                     {{1, 10, 0.04f}, {2, 10, 0.1f}, {3, 2, 0.1f}, {4, 50, 0.5f}, {5, -1, 0}});
    std::pair<double, double> tabelle, diagramm;
    a.dialog(kWahl, kCptA);
    auswertung(QStringLiteral("Steifemodul"));
    a.dialog(kEs + kCptA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        tabelle = minmax(d);
        ankreuzen(d, QStringLiteral("Steifemodul darstellen"), true);
        d.click(knopfnr(d, QStringLiteral("Steifemodul Es über Bodenindexdiagramm")));
    });
    auswertung(QStringLiteral("Steifemodul"));
    a.dialog(kEs + kCptA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { diagramm = minmax(d); });
    hinaus();
    laufen();

    EXPECT_DOUBLE_EQ(tabelle.first, -1.0);
    EXPECT_DOUBLE_EQ(tabelle.second, 175.0);
    EXPECT_EQ(c.steifemodul_mit_rf, kCptNein);
    EXPECT_EQ(c.mites, kCptJa);
    EXPECT_DOUBLE_EQ(diagramm.first, 0.0);
    EXPECT_DOUBLE_EQ(diagramm.second, 200.0);
}

// phi by formula 3 (23 + 13.5 log qc), first with the density polygon
// choosing the readings, then with the Rf limit 1.5:
//   t  qc    fs     Rf    in density polygon  phi (3)
//   1  10    0.1    1.0   yes                 36.5
//   2  90    1.53   1.7   yes                 q = 28: 42.537
//   3  4.98  0.01   0.2   yes                 below 4.99: 0
//   4  20    0.28   1.4   no                  40.564
TEST_F(CptBildPruefung, PhiDialogShowsTheAngleByPolygonAndByRfLimit)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.1f}, {2, 90, 1.53f}, {3, 4.98f, 0.01f}, {4, 20, 0.28f}});
    std::pair<double, double> polygon, grenze, formel1;
    a.dialog(kWahl, kCptA);
    auswertung(QStringLiteral("Reibungswinkel"));
    a.dialog(kPhi + kCptA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Reibungswinkel darstellen"), true);
        int liste = 0;
        for (int id : d.ids())
            if (!liste && d.type(id) == DialogControlType::DropDownList)
                liste = id;
        ASSERT_NE(liste, 0);
        ASSERT_EQ(d.itemCount(liste), 3);
        EXPECT_EQ(d.itemText(liste, 2), QStringLiteral("23 + 13,5 · log(qc)"));
        EXPECT_TRUE(d.selectItem(liste, 2));
        ankreuzen(d, QStringLiteral("Polygon für Lagerungsdichte verwenden"), true);
    });
    auswertung(QStringLiteral("Reibungswinkel"));
    a.dialog(kPhi + kCptA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        polygon = minmax(d);
        ankreuzen(d, QStringLiteral("Polygon für Lagerungsdichte verwenden"), false);
        eingeben(d, QStringLiteral("Auswerten bis Reibungsverhältnis [-]"), QStringLiteral("1.5"));
    });
    auswertung(QStringLiteral("Reibungswinkel"));
    a.dialog(kPhi + kCptA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        grenze = minmax(d);
        int liste = 0;
        for (int id : d.ids())
            if (!liste && d.type(id) == DialogControlType::DropDownList)
                liste = id;
        ASSERT_NE(liste, 0);
        EXPECT_EQ(d.currentIndex(liste), 2);
        EXPECT_TRUE(d.selectItem(liste, 0));
    });
    auswertung(QStringLiteral("Reibungswinkel"));
    a.dialog(kPhi + kCptA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { formel1 = minmax(d); });
    hinaus();
    laufen();

    EXPECT_EQ(c.artphiformel, 1);
    EXPECT_EQ(drucksondierung->phi_mitpolygon, kCptNein);
    EXPECT_FLOAT_EQ(c.rf_grenz_phi, 1.5f);
    EXPECT_DOUBLE_EQ(polygon.first, 0.0);
    EXPECT_DOUBLE_EQ(polygon.second, 42.537); // 23 + 13.5 · log 28
    EXPECT_DOUBLE_EQ(grenze.second, 40.564);  // 23 + 13.5 · log 20
    // Formula 1 with the Rf limit: the largest is qc 20, arctan(0.15 ln 20 + 0.4).
    const double f1 = std::atan(0.15 * std::log(20.0) + 0.4) * 180.0 / M_PI;
    EXPECT_NEAR(formel1.second, f1, 0.0006);
}

// cu = (qc − t · gam / 1000) / Nk · 1000 with gam 10 and Nk 20, first for
// the readings outside the density polygon, then for those with Rf ≥ 1.5:
//   t  qc    fs     Rf    density  cu
//   5  1.0   0.03   3.0   out      47.5
//   2  10    0.1    1.0   in       497 (not evaluated either way)
//   5  0.04  0.002  5.0   out      negative: 0
//   3  3     0.12   4.0   out      148.5
//   4  90    1.53   1.7   in       4498 (only by the Rf limit)
//   6  10    0.12   1.2   out      497 (only by the polygon)
// Then the typed repairs: gam −5 and Nk −3 become 0 (so every cu is 0),
// max 0.5 becomes 1 and with min 5 becomes 6, the division is cut to 1.
TEST_F(CptBildPruefung, CuDialogShowsTheStrengthAndRepairsItsInput)
{
    cpt& c = messcpt(1, kCptA,
                     {{5, 1.0f, 0.03f},
                      {2, 10, 0.1f},
                      {5, 0.04f, 0.002f},
                      {3, 3, 0.12f},
                      {4, 90, 1.53f},
                      {6, 10, 0.12f}});
    std::pair<double, double> polygon, grenze, null;
    a.dialog(kWahl, kCptA);
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        polygon = minmax(d);
        ankreuzen(d, QStringLiteral("Undränierte Scherf. darstellen"), true);
        ankreuzen(d, QStringLiteral("Polygon für Lagerungsdichte verwenden"), false);
        eingeben(d, QStringLiteral("Auswerten ab Reibungsverhältnis [-]"), QStringLiteral("1.5"));
    });
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        grenze = minmax(d);
        eingeben(d, QStringLiteral("gam(m) [kN/m³]"), QStringLiteral("-5"));
        eingeben(d, QStringLiteral("Konusfaktor Nk [-]"), QStringLiteral("-3"));
        eingeben(d, QStringLiteral("min. cu [kN/m²]"), QStringLiteral("5"));
        eingeben(d, QStringLiteral("max. cu [kN/m²]"), QStringLiteral("0.5"));
        eingeben(d, QStringLiteral("Teilung des Diagramms [kN/m²]"), QStringLiteral("50"));
    });
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { null = minmax(d); });
    hinaus();
    laufen();

    EXPECT_DOUBLE_EQ(polygon.first, 0.0);
    EXPECT_DOUBLE_EQ(polygon.second, 497.0);
    EXPECT_DOUBLE_EQ(grenze.second, 4498.0);
    EXPECT_DOUBLE_EQ(null.first, 0.0);
    EXPECT_DOUBLE_EQ(null.second, 0.0);
    EXPECT_EQ(c.mitcu, kCptJa);
    EXPECT_EQ(drucksondierung->cu_mitpolygon, kCptNein);
    EXPECT_FLOAT_EQ(c.rf_grenz_cu, 1.5f);
    EXPECT_EQ(c.gam_mittel_cu, 0.0f);
    EXPECT_EQ(c.konus_fak_cu, 0.0f);
    EXPECT_EQ(c.szmin_cu, 5.0f);
    EXPECT_EQ(c.szmax_cu, 6.0f);
    EXPECT_EQ(c.dszb_cu, 1.0f);
}

// The mean cu of two neighbouring readings picks the first class whose
// bound lies above it.
TEST_F(CptBildPruefung, ConsistencyClassOfTwoReadings)
{
    const auto& k = drucksondierung->cu_konsistenz;
    struct Fall {
        double cu1, cu2;
        int klasse; // 0: none
    } faelle[] = {
        {18, 24, 3},     // mean 21: weich
        {20, 20, 3},     // 20: weich (bound of breiig is 20, not above)
        {0, 1.9, 1},     // flüssig
        {100, 400, 5},   // 250: halbfest
        {1999, 2000, 6}, // 1999.5: fest
        {2500, 2500, 0}, // no class
    };
    for (const Fall& f : faelle) {
        rcolor_ext farbe{1, 2, 3};
        const bool ja = drucksondierung->konsistenzfarbe(farbe, f.cu1, f.cu2);
        EXPECT_EQ(ja, f.klasse != 0) << f.cu1 << " " << f.cu2;
        if (f.klasse) {
            EXPECT_EQ(farbe, k[size_t(f.klasse)].myrgb) << f.cu1 << " " << f.cu2;
        }
    }
}

// ---------------------------------------------------------------------------
// The Es(Rf) table file

// The default table goes out through "Es(Rf) speichern" as ten CR LF lines;
// a file of three unsorted rows with a factor 0 comes in through "Es(Rf)
// laden", and leaving the dialog checks (one box) and sorts it. The Es
// dialog then evaluates with it:
//   qc 10 fs 0.05 Rf 0.5 -> 3.0 -> 30;  fs 0.15 Rf 1.5 -> 0.01 -> 0.1;
//   fs 1.0 Rf 10 -> 1.5 -> 15;  qc 1 fs 0.6 Rf 60 above the last bound -> 1
TEST_F(CptBildPruefung, EsTableFileOutAndInThroughTheDialog)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.05f}, {2, 10, 0.15f}, {3, 10, 1.0f}, {4, 1, 0.6f}});
    const QString aus = ordner + QStringLiteral("/tabelle.RFE");
    const QString ein = datei(ordner, QStringLiteral("drei.RFE"),
                              "Kennung rfes f\xfcr Drucksondierung\r\n3\r\n 2.0 0\r\n1.0 3.0\r\n"
                              " 5.00000000000000E+0001  1.50000000000000E+0000\r\n");
    std::pair<double, double> es;
    zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &speichern"));
    a.datei(aus);
    a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &laden"));
    a.datei(ein);
    a.dialog(kMenue + kCptA, QStringLiteral("&fertig"));
    a.box(QStringLiteral("OK"));
    auswertung(QStringLiteral("Steifemodul"));
    a.dialog(kEs + kCptA, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) { es = minmax(d); });
    hinaus();
    laufen();

    const QList<QByteArray> z = crlfzeilen(aus);
    ASSERT_EQ(z.size(), 10);
    EXPECT_EQ(z[0], QByteArray("Kennung rfes f\xfcr Drucksondierung"));
    EXPECT_EQ(z[1], QByteArray("8"));
    EXPECT_EQ(z[2], QByteArray(" 5.00000000000000E-0001  6.00000000000000E+0000"));
    // 99.9 is held as a single: its long form need not end in zeros.
    EXPECT_TRUE(z[9].startsWith(" 9.99")) << z[9].toStdString();
    EXPECT_TRUE(z[9].endsWith("  1.00000000000000E+0000")) << z[9].toStdString();

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Faktor Es <= 0.0 !|Auf 0.01 gesetzt !"));
    ASSERT_EQ(c.anzrfes, 3);
    EXPECT_EQ(c.bisfaktabrfes[1], (bisfak{1.0f, 3.0f}));
    EXPECT_EQ(c.bisfaktabrfes[2], (bisfak{2.0f, 0.01f}));
    EXPECT_EQ(c.bisfaktabrfes[3], (bisfak{50.0f, 1.5f}));
    EXPECT_DOUBLE_EQ(es.first, 0.0);
    EXPECT_DOUBLE_EQ(es.second, 30.0);
}

// Files the table cannot take: a first line with one trailing blank is
// refused with "Datei ungeeignet !"; more than 14 rows, a count that is no
// number and rows missing at the end must neither leave the table with more
// than 14 rows nor with a count that promises rows it does not hold, and
// the user is told.
TEST_F(CptBildPruefung, EsTableFileUnsuitableOrDamaged)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.1f}});
    QByteArray funfzehn = "Kennung rfes f\xfcr Drucksondierung\r\n15\r\n";
    for (int i = 1; i <= 15; ++i)
        funfzehn += QByteArray::number(i) + " 2\r\n";
    struct Fall {
        const char* name;
        QByteArray inhalt;
        bool ungeeignet;
    };
    const std::vector<Fall> faelle = {
        {"trailing blank", "Kennung rfes f\xfcr Drucksondierung \r\n1\r\n1 1\r\n", true},
        {"other file", "QUOR-CU_KONSISTENZ\r\n1\r\n", true},
        {"15 rows", funfzehn, false},
        {"count no number", "Kennung rfes f\xfcr Drucksondierung\r\nzwei\r\n1 2\r\n3 4\r\n", false},
        {"rows missing", "Kennung rfes f\xfcr Drucksondierung\r\n4\r\n1 2\r\n3 4\r\n", false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        a = Lauf{};
        const fakvec vorher = c.bisfaktabrfes;
        const int anzvorher = c.anzrfes;
        const QString pfad = datei(ordner, QStringLiteral("x.RFE"), f.inhalt);
        zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
        a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &laden"));
        a.datei(pfad);
        // The boxes the read shows, then the table dialog again: cancel,
        // and the boxes of the check that follows.
        a.boxenbis(kMenue + kCptA, QStringLiteral("&Abbruch"),
                   [this] { a.boxenbis(kMenue, QStringLiteral("&fertig"), [this] {
                       a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
                   }); });
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();

        const auto b = a.boxen();
        EXPECT_LE(c.anzrfes, 14);
        EXPECT_GE(c.anzrfes, 1);
        if (f.ungeeignet) {
            ASSERT_EQ(b.size(), 1u) << a.alles();
            EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
            EXPECT_EQ(b[0].text, QStringLiteral("Datei ungeeignet !"));
            EXPECT_EQ(c.anzrfes, anzvorher);
            EXPECT_EQ(c.bisfaktabrfes, vorher);
        } else {
            EXPECT_FALSE(b.empty()) << "a damaged file read without a word: " << a.alles();
            // Whatever was taken, no row in use is left empty.
            for (int j = 1; j <= c.anzrfes; ++j)
                EXPECT_GT(c.bisfaktabrfes[size_t(j)].faktor, 0.0f) << "row " << j << " of " << c.anzrfes;
            if (std::string(f.name) != "15 rows") {
                EXPECT_EQ(c.anzrfes, anzvorher) << a.alles();
                EXPECT_EQ(c.bisfaktabrfes, vorher);
            }
        }
    }
}

// ---------------------------------------------------------------------------
// The cu-consistency file through the cu dialog

// A file of three unsorted classes comes in through "laden"; the dialog
// then shows "3 Werte" and their names; OK sorts them, and "speichern"
// writes them sorted in five lines each. A file of another kind is refused
// with "Datei ungeeignet !" and leaves the classes alone.
TEST_F(CptBildPruefung, ConsistencyFileInSortedAndOut)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    const QString ein = datei(ordner, QStringLiteral("drei.cuko_vrd"),
                              "QUOR-CU_KONSISTENZ\r\n3\r\nhart\r\n99\r\n7\r\n8\r\n9\r\nmittel\r\n10\r\n4\r\n5\r\n6\r\n"
                              "weich\r\n1.5\r\n1\r\n2\r\n3\r\n");
    const QString falsch = datei(ordner, QStringLiteral("falsch.cuko_vrd"),
                                 "QUOR-CU_KONSISTENZ \r\n1\r\nx\r\n1\r\n1\r\n1\r\n1\r\n");
    const QString aus = ordner + QStringLiteral("/aus.cuko_vrd");
    QStringList gezeigt;
    a.dialog(kWahl, kCptA);
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QStringLiteral("&laden"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Undränierte Scherf. darstellen"), true);
        ankreuzen(d, QStringLiteral("Korrelation verwenden"), true);
    });
    a.datei(ein);
    a.dialog(kCu + kCptA, QStringLiteral("&laden"), [&](TemplateDialog& d) {
        for (int id : d.ids())
            gezeigt << lesbar(d.text(id));
    });
    a.datei(falsch);
    a.box(QStringLiteral("OK"));
    a.dialog(kCu + kCptA, QStringLiteral("&OK"));
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QStringLiteral("&speichern"));
    a.datei(aus);
    a.dialog(kCu + kCptA, QStringLiteral("&OK"));
    hinaus();
    laufen();

    EXPECT_TRUE(gezeigt.contains(QStringLiteral("3 Werte"))) << s(gezeigt.join(u'/'));
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("hart")));
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Datei ungeeignet !"));

    ASSERT_EQ(drucksondierung->anz_cu_konsistenz, 3);
    const auto& k = drucksondierung->cu_konsistenz;
    EXPECT_EQ(k[1].txt, QStringLiteral("weich"));
    EXPECT_EQ(k[1].cu, 1.5);
    EXPECT_EQ(k[1].myrgb, (rcolor_ext{1, 2, 3}));
    EXPECT_EQ(k[3].txt, QStringLiteral("hart"));
    const QList<QByteArray> z = crlfzeilen(aus);
    ASSERT_EQ(z.size(), 17);
    EXPECT_EQ(z[0], QByteArray("QUOR-CU_KONSISTENZ"));
    EXPECT_EQ(z[1], QByteArray("3"));
    EXPECT_EQ(z[2], QByteArray("weich"));
    EXPECT_EQ(z[3], QByteArray(" 1.50000000000000E+0000"));
    EXPECT_EQ(z[4], QByteArray("1"));
    EXPECT_EQ(z[12], QByteArray("hart"));
    EXPECT_EQ(z[13], QByteArray(" 9.90000000000000E+0001"));
    EXPECT_EQ(z[16], QByteArray("9"));
}

// A consistency file that ends before its classes do, or whose count is no
// number: the user is told, and after OK the classes are still those the
// dialog started with, not a half-read table.
TEST_F(CptBildPruefung, ConsistencyFileDamaged)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    struct Fall {
        const char* name;
        QByteArray inhalt;
    };
    const std::vector<Fall> faelle = {
        {"ends early", "QUOR-CU_KONSISTENZ\r\n3\r\na\r\n1\r\n1\r\n2\r\n3\r\nb\r\n"},
        {"count no number", "QUOR-CU_KONSISTENZ\r\nvier\r\n"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        a = Lauf{};
        const auto vorher = drucksondierung->cu_konsistenz;
        const QString pfad = datei(ordner, QStringLiteral("x.cuko_vrd"), f.inhalt);
        a.dialog(kWahl, kCptA);
        auswertung(QStringLiteral("Undränierte Scherf."));
        a.dialog(kCu + kCptA, QStringLiteral("&laden"), [](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("Undränierte Scherf. darstellen"), true);
            ankreuzen(d, QStringLiteral("Korrelation verwenden"), true);
        });
        a.datei(pfad);
        a.boxenbis(kCu + kCptA, QStringLiteral("&OK"), [this] { hinaus(); });
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();

        EXPECT_FALSE(a.boxen().empty()) << "a damaged file read without a word: " << a.alles();
        EXPECT_LE(drucksondierung->anz_cu_konsistenz, 8);
        EXPECT_GE(drucksondierung->anz_cu_konsistenz, 2);
        EXPECT_EQ(drucksondierung->anz_cu_konsistenz, 6);
        EXPECT_EQ(drucksondierung->cu_konsistenz, vorher);
    }
}

// ---------------------------------------------------------------------------
// Diagram dialogs of the menu

// The pore-pressure dialog swaps a max below the min and keeps a negative
// min; cancel after the colour dialog restores what the dialog started with.
TEST_F(CptBildPruefung, PorePressureDialogSwapsAndCancelRestores)
{
    cpt& c = messcpt(1, kCptA, {{1, 1, 0.05f}});
    zummenue(kCptA, QStringLiteral("&Porenwasserdruck"));
    a.dialog(QStringLiteral("Porenwasserdruck: ") + kCptA, QStringLiteral("&OK"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("&Porenwasserdruck darstellen"), true);
        eingeben(d, QStringLiteral("min. Porenwasserdruck [MN/m²]"), QStringLiteral("0.5"));
        eingeben(d, QStringLiteral("max. Porenwasserdruck [MN/m²]"), QStringLiteral("-1"));
        eingeben(d, QStringLiteral("Stiftbreite [mm]"), QStringLiteral("9"));
    });
    hinaus();
    laufen();
    EXPECT_EQ(c.mitporenwasserdruck, kCptJa);
    EXPECT_EQ(c.szminpwdr, -1.0f);
    EXPECT_EQ(c.szmaxpwdr, 0.5f);

    // Cancel: the values typed before the colour dialog are undone too.
    a = Lauf{};
    const cpt vorher = c;
    zummenue(kCptA, QStringLiteral("&Porenwasserdruck"));
    a.dialog(QStringLiteral("Porenwasserdruck: ") + kCptA, QStringLiteral("Stiftfarbe"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("min. Porenwasserdruck [MN/m²]"), QStringLiteral("-3"));
        eingeben(d, QStringLiteral("max. Porenwasserdruck [MN/m²]"), QStringLiteral("7"));
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        return 0;
    });
    a.dialog(QStringLiteral("Porenwasserdruck: ") + kCptA, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("&Porenwasserdruck darstellen"), false);
    });
    hinaus();
    laufen();
    EXPECT_EQ(c.mitporenwasserdruck, vorher.mitporenwasserdruck);
    EXPECT_EQ(c.szminpwdr, vorher.szminpwdr);
    EXPECT_EQ(c.szmaxpwdr, vorher.szmaxpwdr);
}

// The base-data dialog: axis text size 12 mm is cut to 3 mm, 1 mm raised
// to 1.5 mm; a max qc below the min pulls the min to max − 1; a height that
// is no number is refused with its box and the dialog comes again.
TEST_F(CptBildPruefung, BaseDataDialogRepairsItsInput)
{
    cpt& c = messcpt(1, kCptA, {{1, 1, 0.05f}, {2.5f, 2, 0.05f}});
    c.hoehetext = QStringLiteral("100.0");
    const QString titel = kMenue + kCptA;
    zummenue(kCptA, QStringLiteral("&Grunddaten"));
    QString maxtiefe;
    a.dialog(titel, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (int id : d.ids())
            if (d.text(id).startsWith(QStringLiteral("Max Tiefe = ")))
                maxtiefe = d.text(id);
        eingeben(d, QStringLiteral("Schriftgröße Achsen [mm]"), QStringLiteral("12"));
        eingeben(d, QStringLiteral("min. Spitzenwiderstand [MN/m²]"), QStringLiteral("12"));
        eingeben(d, QStringLiteral("max. Spitzenwiderstand [MN/m²]"), QStringLiteral("10"));
        eingeben(d, QStringLiteral("Höhe ["), QStringLiteral("hoch"));
    });
    a.box(QStringLiteral("OK"));
    a.dialog(titel, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Höhe ["), QStringLiteral("95.5"));
        eingeben(d, QStringLiteral("Schriftgröße Achsen [mm]"), QStringLiteral("1"));
    });
    hinaus();
    laufen();

    EXPECT_TRUE(maxtiefe.contains(QStringLiteral("2.50"))) << s(maxtiefe);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Eingabefehler bei y-Ordinate !!"));
    EXPECT_EQ(c.szmax, 10.0f);
    EXPECT_EQ(c.sznull, 9.0f);
    EXPECT_EQ(c.rmag_achsen_cpt, 15.0f);
    EXPECT_EQ(c.hoehetext.trimmed(), QStringLiteral("95.5"));
    EXPECT_NEAR(c.hoehe, 95.5, 1e-4);
}

// ---------------------------------------------------------------------------
// The soil identification chart

// Chosen points classified by the default polygons, worked out from their
// corners; a point on a shared border goes to the side of larger Rf and qc,
// and qc ≤ 0 counts as 0.01 for Rf.
TEST_F(CptBildPruefung, ChartClassifiesChosenPoints)
{
    struct Fall {
        double rf, qc;
        int nr;
        double alpha;
    } faelle[] = {
        {0.3, 50, 1, 6.0},   // Kies
        {0.3, 4, 2, 4.0},    // Sand
        {1.0, 50, 2, 4.0},   // Sand right of Kies' edge (0.70 at qc 50)
        {0.5, 17, 2, 4.0},   // corner of Kies and Sand
        {0.0, 8, 2, 4.0},    // corner of Kies and Sand
        {1.0, 4, 3, 2.0},    // Schluffiger Sand
        {2.0, 10, 4, 1.75},  // Sandiger Schluff
        {3.0, 1, 5, 1.5},    // Schluff
        {3.5, 20, 6, 1.5},   // Mergelstein (2.80 .. 4.39 at qc 20)
        {5.0, 20, 7, 1.5},   // Tonstein
        {4.3, 7, 7, 1.5},    // corner of Mergelstein, Tonstein, Ton and Schluff
        {5.0, 2, 8, 1.5},    // Ton
        {5.0, 0.5, 9, 1.5},  // Toniger Schluff
        {5.0, 0.35, 10, 1.2}, // Torf
        {2.5, 20, 0, 0.0},   // above Sandiger Schluff, left of Mergelstein
        {9.0, 5, 0, 0.0},    // right of the chart
        {1.0, 0.1, 0, 0.0},  // below every polygon
    };
    const cpt& c = messcpt(1, kCptA, {});
    for (const Fall& f : faelle) {
        const double fs = f.rf * f.qc / 100.0;
        int nr = -1;
        const double alpha = bodenindex->getalpha_es(c, nr, f.qc, fs);
        EXPECT_EQ(nr, f.nr) << "Rf " << f.rf << " qc " << f.qc;
        EXPECT_DOUBLE_EQ(alpha, f.alpha) << "Rf " << f.rf << " qc " << f.qc;
        EXPECT_EQ(bodenindex->polygonnummer(f.qc, fs), f.nr) << "Rf " << f.rf << " qc " << f.qc;
    }
    int nr = -1;
    EXPECT_EQ(bodenindex->getalpha_es(c, nr, 0.0, 0.05), 0.0);
    EXPECT_EQ(nr, 0);

    // The density polygon (0,1.6) (0.2,2) (1,6) (1.65,35) (1.9,100) (0,100).
    struct Dicht {
        double qc, fs;
        bool drin;
    } dichte[] = {
        {10, 0.1, true},    // Rf 1.0, edge at 1.09
        {10, 0.12, false},  // Rf 1.2
        {90, 1.53, true},   // Rf 1.7, edge at 1.86
        {1.0, 0.001, false}, // below the polygon
        {0, 0, false},
        {-5, 0, false},
    };
    for (const Dicht& d : dichte)
        EXPECT_EQ(bodenindex->binlagerung(d.qc, d.fs), d.drin) << d.qc << " " << d.fs;

    EXPECT_EQ(bodenindex->getbodpolyname(2), QStringLiteral("Sand"));
    EXPECT_TRUE(bodenindex->getbodpolyname(0).isEmpty());
    EXPECT_TRUE(bodenindex->getbodpolyname(21).isEmpty());
    EXPECT_EQ(bodenindex->getbodpolyalpha(21), -1.0);
    const QString text = bodenindex->getcombodiatext();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Es = alpha · qc\r\r"))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Kies:    alpha = 6.00"))) << s(text);
    EXPECT_TRUE(text.contains(QStringLiteral("Torf:    alpha = 1.20"))) << s(text);
}

// All polygons out to an ".idx" file and back over changed ones; one
// polygon from an ".eix" file into polygon 5 only (a count without TAB
// keeps its alpha); the density polygon through a ".vrd_lag" file, which
// then decides the density test.
TEST_F(CptBildPruefung, ChartPolygonFilesRoundTrip)
{
    const auto vorher = bodenindex->bodpoly;
    const QString idx = ordner + QStringLiteral("/alle.idx");
    a.datei(idx);
    bodenindex->allepolysichern();
    const QList<QByteArray> z = crlfzeilen(idx);
    ASSERT_GE(z.size(), 7);
    EXPECT_EQ(z[0], QByteArray("QUOR Kennung Alle Poly"));
    EXPECT_EQ(z[1], QByteArray("20"));
    EXPECT_EQ(z[2], QByteArray("Kies"));
    EXPECT_EQ(z[3], QByteArray("255 255 0"));
    EXPECT_EQ(z[4], QByteArray("4\t6.00000\t"));
    EXPECT_EQ(z[5], QByteArray(" 0.00000000000000E+0000  8.00000000000000E+0000"));
    // 10 records with 4+7+6+6+7+4+4+5+4+4 points, then 10 empty ones.
    EXPECT_EQ(z.size(), 2 + 10 * 3 + 51 + 10 * 3);
    EXPECT_EQ(z.last(), QByteArray("0\t1.00000\t"));

    for (int i = 1; i <= 20; ++i) {
        bodenindex->bodpoly[size_t(i)].bodname = QStringLiteral("weg");
        bodenindex->bodpoly[size_t(i)].alpha_es = 9;
    }
    a.datei(idx);
    EXPECT_TRUE(bodenindex->allepolyladen());
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)])) << "polygon " << i;

    // One polygon into number 5, the count without TAB keeps alpha 1.5.
    const QString eix = datei(ordner, QStringLiteral("eins.eix"),
                              "QUOR Kennung Einzel Poly\r\nLehm\r\n1 2 3\r\n3\r\n"
                              " 1.0 1.0\r\n 2.0 1.0\r\n 2.0 2.0\r\n");
    a.datei(eix);
    EXPECT_TRUE(bodenindex->einzelpolyladen(5));
    const rbodpoly& p5 = bodenindex->bodpoly[5];
    EXPECT_EQ(p5.bodname, QStringLiteral("Lehm"));
    EXPECT_EQ(p5.bodr, 1);
    EXPECT_EQ(p5.bodb, 3);
    EXPECT_EQ(p5.alpha_es, 1.5);
    EXPECT_EQ(p5.apyr.getanz(), 3);
    for (int i = 1; i <= 20; ++i)
        if (i != 5) {
            EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)])) << i;
        }

    // The density polygon: out, replaced by a small square, in again.
    const QString lag = ordner + QStringLiteral("/dicht.vrd_lag");
    a.datei(lag);
    bodenindex->lagerungsichern();
    const QList<QByteArray> l = crlfzeilen(lag);
    ASSERT_EQ(l.size(), 3 + 6);
    EXPECT_EQ(l[0], QByteArray("QUOR Kennung Lagerungsdichte Poly"));
    EXPECT_EQ(l[1], QByteArray("255 0 0"));
    EXPECT_EQ(l[2], QByteArray("6"));
    EXPECT_EQ(l[3], QByteArray(" 0.00000000000000E+0000  1.60000000000000E+0000"));
    const QString quadrat = datei(ordner, QStringLiteral("quadrat.vrd_lag"),
                                  "QUOR Kennung Lagerungsdichte Poly\r\n0 0 255\r\n4\r\n"
                                  " 2 10\r\n 4 10\r\n 4 20\r\n 2 20\r\n");
    a.datei(quadrat);
    EXPECT_TRUE(bodenindex->lagerungladen());
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{0, 0, 255}));
    EXPECT_TRUE(bodenindex->binlagerung(15, 0.45));  // Rf 3
    EXPECT_FALSE(bodenindex->binlagerung(10, 0.1)); // Rf 1, inside the old one
    a.datei(lag);
    EXPECT_TRUE(bodenindex->lagerungladen());
    EXPECT_TRUE(bodenindex->binlagerung(10, 0.1));
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{255, 0, 0}));
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
}

// Polygon files of the wrong kind are refused with "Datei ungeeignet !"
// and change nothing; an ".idx" file counting 21 records must not put its
// 21st anywhere; a cancelled file dialog reads nothing.
TEST_F(CptBildPruefung, ChartPolygonFilesRefused)
{
    const auto vorher = bodenindex->bodpoly;
    const QString einzel = datei(ordner, QStringLiteral("falsch.idx"),
                                 "QUOR Kennung Einzel Poly\r\nx\r\n1 1 1\r\n0\t1.0\t\r\n");
    a.datei(einzel);
    a.box(QStringLiteral("OK"));
    EXPECT_FALSE(bodenindex->allepolyladen());
    a.datei(einzel);
    EXPECT_TRUE(bodenindex->einzelpolyladen(3)); // the right kind for one polygon
    EXPECT_EQ(bodenindex->bodpoly[3].bodname, QStringLiteral("x"));
    bodenindex->bodpoly = vorher;

    const QString alle = datei(ordner, QStringLiteral("falsch.eix"), "QUOR Kennung Alle Poly\r\n0\r\n");
    a.datei(alle);
    a.box(QStringLiteral("OK"));
    EXPECT_FALSE(bodenindex->einzelpolyladen(4));
    a.datei(alle);
    a.box(QStringLiteral("OK"));
    EXPECT_FALSE(bodenindex->lagerungladen());
    a.datei(QString());
    EXPECT_FALSE(bodenindex->allepolyladen());

    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 3u) << a.alles();
    for (const auto& g : b) {
        EXPECT_EQ(g.titel, QStringLiteral("Fehler"));
        EXPECT_EQ(g.text, QStringLiteral("Datei ungeeignet !"));
    }
    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], vorher[size_t(i)])) << i;

    // 21 records: the 21st ("Zuviel") lands nowhere, and the user hears of it.
    QByteArray viele = "QUOR Kennung Alle Poly\r\n21\r\n";
    for (int i = 1; i <= 21; ++i)
        viele += (i == 21 ? QByteArray("Zuviel") : "P" + QByteArray::number(i)) + "\r\n1 1 1\r\n3\t2.0\t\r\n"
                 " 1 1\r\n 2 1\r\n 2 2\r\n";
    const QString p21 = datei(ordner, QStringLiteral("viele.idx"), viele);
    a = Lauf{};
    a.datei(p21);
    platform::queueResponder([this](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = platform::ModalKind::MessageBox;
        g.titel = r.title;
        g.text = zeilen(r.text);
        a.p.push_back(g);
        return 1;
    });
    bodenindex->allepolyladen();
    platform::clearResponders();
    for (int i = 1; i <= 20; ++i)
        EXPECT_NE(bodenindex->bodpoly[size_t(i)].bodname, QStringLiteral("Zuviel")) << i;
    EXPECT_EQ(a.boxen().size(), 1u) << "a file of 21 polygons read without a word: " << a.alles();
}

// The chart and both legends travel with the document: changed polygons,
// options and classes come back after a new document and a load.
TEST_F(CptBildPruefung, ChartAndLegendsTravelWithTheDocument)
{
    messcpt(1, kCptA, {{1, 10, 0.1f}});
    rbodpoly& p3 = bodenindex->bodpoly[3];
    p3.bodname = QStringLiteral("Auelehm");
    p3.alpha_es = 2.25;
    p3.bodr = 10;
    bodenindex->bodpoly[12].bodname = QStringLiteral("Zwölf");
    bodenindex->bodpoly[12].apyr.leeren();
    bodenindex->bodpoly[12].apyr.add(1, 1);
    bodenindex->bodpoly[12].apyr.add(3, 1);
    bodenindex->bodpoly[12].apyr.add(3, 3);
    bodenindex->treffereinzeichnen = 5;
    bodenindex->maxreib = 10;
    const auto polys = bodenindex->bodpoly;
    cptlegende->grenzreibverh = 3.5;
    cptlegende->cptfarbe[2].cpttxtleg1 = QStringLiteral("locker gelagert");
    cptlegende->cptfarbe[4].cptbis2 = 7.5;
    rflegende->cptfarbe[3].cptbis1 = 3.75;
    rflegende->cptfarbe[3].rcol1 = rcolor_ext{1, 2, 3};

    QString name = ordner + QStringLiteral("/bild.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    // Back to the defaults in memory; the load must bring the changes back.
    bodenindex->nullen();
    EXPECT_EQ(bodenindex->bodpoly[3].bodname, QStringLiteral("Schluffiger Sand"));
    cptlegende->grenzreibverh = 2.0;
    cptlegende->cptfarbe[2].cpttxtleg1 = QStringLiteral("locker");
    cptlegende->cptfarbe[4].cptbis2 = 8.0;
    rflegende->cptfarbe[3].cptbis1 = 4.0;
    rflegende->cptfarbe[3].rcol1 = rcolor_ext{66, 128, 66};
    befehlausfuehren(101);
    ASSERT_TRUE(kzqdateiladen(true, true, true, false, name));

    for (int i = 1; i <= 20; ++i)
        EXPECT_TRUE(tbodenindex::polygleich(bodenindex->bodpoly[size_t(i)], polys[size_t(i)])) << "polygon " << i;
    EXPECT_EQ(bodenindex->treffereinzeichnen, 5);
    EXPECT_EQ(bodenindex->maxreib, 10.0);
    EXPECT_EQ(cptlegende->grenzreibverh, 3.5);
    EXPECT_EQ(cptlegende->cptfarbe[2].cpttxtleg1, QStringLiteral("locker gelagert"));
    EXPECT_EQ(cptlegende->cptfarbe[4].cptbis2, 7.5);
    EXPECT_EQ(rflegende->cptfarbe[3].cptbis1, 3.75);
    EXPECT_EQ(rflegende->cptfarbe[3].rcol1, (rcolor_ext{1, 2, 3}));
    EXPECT_EQ(drucksondierung->cptct, 1);
}

// ---------------------------------------------------------------------------
// The colour legends

// qc legend: by the density polygon, by qc alone, and by the limit Rf(g);
// Rf legend: by Rf. Bounds are included.
TEST_F(CptBildPruefung, LegendColoursOfChosenReadings)
{
    const rcolor_ext mitteldicht{235, 255, 0}, fest{0, 47, 94}, halbfest{0, 85, 170}, sehrlocker{255, 0, 0},
        dicht{172, 255, 0};
    struct Fall {
        int polygon, konsistenz;
        double qc, fs;
        bool ja;
        rcolor_ext farbe;
    } faelle[] = {
        {5, 6, 10, 0.05, true, mitteldicht}, // Rf 0.5 inside the density polygon
        {5, 6, 10, 0.3, true, fest},         // Rf 3 outside: consistency, 10 > 8
        {5, 6, 5, 0.2, true, halbfest},      // Rf 4 outside: 5 <= 8
        {5, 6, 3, 0.006, true, sehrlocker},  // Rf 0.2 inside, 3.0 included
        {6, 6, 20, 1.0, true, dicht},        // qc alone: 20 <= 25
        {6, 6, 300.0001, 0, false, {}},      // no row up to 999
        {6, 5, 20, 0.4, true, fest},         // Rf 2.0 = Rf(g): consistency, 20 > 8
        {6, 5, 20, 0.398, true, dicht},      // Rf 1.99: density, 20 <= 25
    };
    for (const Fall& f : faelle) {
        cptlegende->polygonverwenden = quint8(f.polygon);
        cptlegende->konsistenzverwenden = quint8(f.konsistenz);
        rcolor_ext farbe{9, 9, 9};
        EXPECT_EQ(cptlegende->cptfarbefuer(f.qc, f.fs, farbe), f.ja) << f.qc << " " << f.fs;
        if (f.ja) {
            EXPECT_EQ(farbe, f.farbe) << f.qc << " " << f.fs;
        }
    }

    struct Rf {
        double rf;
        bool ja;
        rcolor_ext farbe;
    } rfs[] = {{0.5, true, {255, 255, 0}}, {0.51, true, {255, 130, 0}}, {4.0, true, {66, 128, 66}},
               {900, true, {96, 64, 64}},  {950, false, {}}};
    for (const Rf& r : rfs) {
        rcolor_ext farbe{9, 9, 9};
        EXPECT_EQ(rflegende->cptfarbefuer(r.rf, 1.0, farbe), r.ja) << r.rf;
        if (r.ja) {
            EXPECT_EQ(farbe, r.farbe) << r.rf;
        }
    }
}

// The Rf legend's classes out to a legend file and into the qc legend (the
// same layout); a file of another kind is refused and changes nothing.
TEST_F(CptBildPruefung, LegendFileFromOneLegendIntoTheOther)
{
    rflegende->cptfarbe[2].cpttxtleg1 = QStringLiteral("Sand, schluffig");
    rflegende->cptfarbig = 5;
    const QString pfad = ordner + QStringLiteral("/rf.vrd_cpt");
    a.datei(pfad);
    rflegende->solosave();
    const QList<QByteArray> z = crlfzeilen(pfad);
    ASSERT_EQ(z.size(), 3 + 10 * 6);
    EXPECT_EQ(z[0], QByteArray("CPT f\xfcr Solodatei"));
    EXPECT_EQ(z[1], QByteArray("5"));
    EXPECT_EQ(z[2], QByteArray("10"));
    EXPECT_EQ(z[3], QByteArray(" 5.00000000000000E-0001"));
    EXPECT_EQ(z[5], QByteArray("255 255 0"));
    EXPECT_EQ(z[7], QByteArray("Kies"));

    a.datei(pfad);
    cptlegende->soloload();
    for (int i = 1; i <= 10; ++i) {
        EXPECT_EQ(cptlegende->cptfarbe[size_t(i)].cptbis1, rflegende->cptfarbe[size_t(i)].cptbis1) << i;
        EXPECT_EQ(cptlegende->cptfarbe[size_t(i)].cpttxtleg1, rflegende->cptfarbe[size_t(i)].cpttxtleg1) << i;
        EXPECT_EQ(cptlegende->cptfarbe[size_t(i)].rcol1, rflegende->cptfarbe[size_t(i)].rcol1) << i;
    }
    EXPECT_EQ(cptlegende->cptfarbig, 5);

    const auto vorher = rflegende->cptfarbe;
    const QString falsch = datei(ordner, QStringLiteral("falsch.vrd_cpt"), "CPT-Legende f\xfcr DS-Datei\r\n5\r\n");
    a.datei(falsch);
    a.box(QStringLiteral("OK"));
    rflegende->soloload();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Datei ungeeignet !"));
    EXPECT_EQ(rflegende->cptfarbe, vorher);
}

// ---------------------------------------------------------------------------
// The chart's editors

// The polygon editor tests the polygon when it ends and names the first
// fault: too few points, sides that cross (with the crossing point), or a
// polygon running clockwise. A sound polygon ends without a word.
TEST_F(CptBildPruefung, PolygonEditorNamesTheFaultOfItsPolygon)
{
    struct Fall {
        const char* name;
        QByteArray punkte; // count line and point lines
        QString meldung;   // empty: none
    };
    const std::vector<Fall> faelle = {
        {"two points", "2\t1.0\t\r\n 1 1\r\n 2 1\r\n", QStringLiteral("Polygon besitzt nur 2 Aufpunkte !")},
        // A qc of 0 is kept as the chart's least qc, 0.1: the sides (0, 0.1)-(2, 2)
        // and (2, 0.1)-(0, 2) cross at qc 1.05.
        {"crossing", "4\t1.0\t\r\n 0 0\r\n 2 2\r\n 2 0\r\n 0 2\r\n",
         QStringLiteral("Polygon besitzt eine Überschneidung bei|Rf = 1.000 und qc = 1.050.")},
        {"crossing away from the axes", "4\t1.0\t\r\n 1 1\r\n 3 5\r\n 3 1\r\n 1 5\r\n",
         QStringLiteral("Polygon besitzt eine Überschneidung bei|Rf = 2.000 und qc = 3.000.")},
        {"clockwise", "4\t1.0\t\r\n 1 1\r\n 1 2\r\n 2 2\r\n 2 1\r\n",
         QStringLiteral("Polygonfläche <= 0.0 !|Polygon vermutlich rechts herum orientiert.")},
        {"counter-clockwise", "4\t1.0\t\r\n 1 1\r\n 2 1\r\n 2 2\r\n 1 2\r\n", QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        a = Lauf{};
        const QString eix = datei(ordner, QStringLiteral("p.eix"),
                                  "QUOR Kennung Einzel Poly\r\nProbe\r\n10 20 30\r\n" + f.punkte);
        const QString titel = QStringLiteral("Polygon-Nr. 12:  ");
        a.dialog(titel, QStringLiteral("&laden"));
        a.datei(eix);
        a.dialog(titel + QStringLiteral("Probe"), QStringLiteral("&fertig"));
        if (!f.meldung.isEmpty())
            a.box(QStringLiteral("OK"));
        bodenindex->vonhand(12);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
        const auto b = a.boxen();
        if (f.meldung.isEmpty()) {
            EXPECT_TRUE(b.empty()) << a.alles();
        } else {
            ASSERT_EQ(b.size(), 1u) << a.alles();
            EXPECT_TRUE(b[0].titel.startsWith(titel)) << s(b[0].titel);
            EXPECT_EQ(b[0].text, f.meldung) << s(b[0].text);
        }
        // The editor warns but keeps the polygon.
        EXPECT_EQ(bodenindex->bodpoly[12].bodname, QStringLiteral("Probe"));
        EXPECT_FALSE(bodenindex->issave());
    }
}

// The chart dialog's cancel undoes everything, also what its density
// polygon editor took from a file; OK with the chart shown switches the Rf
// legend's colouring off.
TEST_F(CptBildPruefung, ChartDialogCancelRestoresAndOkExcludesTheRfLegend)
{
    const QString quadrat = datei(ordner, QStringLiteral("quadrat.vrd_lag"),
                                  "QUOR Kennung Lagerungsdichte Poly\r\n0 0 255\r\n4\r\n"
                                  " 2 10\r\n 4 10\r\n 4 20\r\n 2 20\r\n");
    const QString titel = QStringLiteral("Bodenidentifikations-Diagramm");
    const QString lage = QStringLiteral("Polygon Lagerungsdichte");
    auto oeffnen = [&] {
        a.dialog(titel, lage, [](TemplateDialog& d) {
            ankreuzen(d, QStringLiteral("&darstellen + Drucksondierung einfärben"), true);
            eingeben(d, QStringLiteral("max Rf [-]:"), QStringLiteral("12"));
            const int m = knopfnr(d, QStringLiteral("&Messwerte eintragen"));
            ASSERT_NE(m, 0);
            if (!d.isChecked(m))
                d.click(m);
        });
        a.dialog(lage, QStringLiteral("&laden"));
        a.datei(quadrat);
        a.dialog(lage, QStringLiteral("&fertig"));
    };
    oeffnen();
    a.dialog(titel, QStringLiteral("&Abbruch"));
    bodenindex->edit();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    EXPECT_FALSE(bodenindex->mymitlegende());
    EXPECT_EQ(bodenindex->maxreib, 8.0);
    EXPECT_EQ(bodenindex->treffereinzeichnen, 6);
    EXPECT_EQ(bodenindex->lagerungpoly.getanz(), 6);
    EXPECT_EQ(bodenindex->lagerungpolyfarbe, (rcolor_ext{255, 0, 0}));
    EXPECT_TRUE(bodenindex->binlagerung(10, 0.1));
    EXPECT_FALSE(bodenindex->binlagerung(15, 0.45));
    EXPECT_TRUE(bodenindex->issave());

    a = Lauf{};
    rflegende->cptfarbig = 5;
    oeffnen();
    a.dialog(titel, QStringLiteral("&OK"));
    bodenindex->edit();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    EXPECT_TRUE(bodenindex->mymitlegende());
    EXPECT_EQ(bodenindex->maxreib, 12.0);
    EXPECT_EQ(bodenindex->treffereinzeichnen, 5);
    EXPECT_TRUE(bodenindex->binlagerung(15, 0.45));
    EXPECT_FALSE(bodenindex->issave());
    EXPECT_FALSE(rflegende->mymitlegende());
}

// The number of consistency classes: 9 is refused by the number input,
// which asks again; 3 then leaves three classes, and the two above them
// are gone after OK.
TEST_F(CptBildPruefung, ConsistencyClassCountWithinTwoToEight)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    a.dialog(kWahl, kCptA);
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QStringLiteral("6 Werte"), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Undränierte Scherf. darstellen"), true);
        ankreuzen(d, QStringLiteral("Korrelation verwenden"), true);
    });
    a.zahl(QStringLiteral("9"));
    a.irgendeinebox();
    a.zahl(QStringLiteral("3"));
    QStringList gezeigt;
    a.dialog(kCu + kCptA, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        for (int id : d.ids())
            gezeigt << lesbar(d.text(id));
    });
    hinaus();
    laufen();
    EXPECT_EQ(a.boxen().size(), 1u) << a.alles();
    EXPECT_TRUE(gezeigt.contains(QStringLiteral("3 Werte"))) << s(gezeigt.join(u'/'));
    EXPECT_FALSE(gezeigt.contains(QStringLiteral("halbfest")));
    EXPECT_EQ(drucksondierung->anz_cu_konsistenz, 3);
    EXPECT_EQ(drucksondierung->cu_konsistenz[3].txt, QStringLiteral("weich"));
}

// An ".idx" file that ends inside its records: "Fehler beim Lesen der
// Datei !" is shown, and the chart is not left with a polygon that holds
// fewer points than its record promised.
TEST_F(CptBildPruefung, ChartPolygonFileEndingEarly)
{
    const QString pfad = datei(ordner, QStringLiteral("kurz.idx"),
                               "QUOR Kennung Alle Poly\r\n20\r\nNeu\r\n1 2 3\r\n4\t2.5\t\r\n"
                               " 0 1\r\n 1 1\r\n");
    a.datei(pfad);
    a.irgendeinebox();
    bodenindex->allepolyladen();
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Fehler beim Lesen der Datei !"));
    EXPECT_NE(bodenindex->bodpoly[1].apyr.getanz(), 2) << "a half-read polygon";
}

// ---------------------------------------------------------------------------
// Fill colours and captions shared by all CPTs

namespace
{
} // namespace

// Unticking the fs fill keeps its colour; a cancelled colour dialog keeps
// the colour and brings the fill dialog back.
TEST_F(CptBildPruefung, FillDialogSwitchesAndColourCancel)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    tdrucksondierung& d = *drucksondierung;
    const auto rot = d.reibrot, gruen = d.reibgruen, blau = d.reibblau;
    d.reibungfarbig = kCptJa;
    d.esfarbig = kCptJa;
    zummenue(kCptA, QStringLiteral("&Farben Reibung + Es, phi, cu"));
    a.dialog(QStringLiteral("Drucksondierung"), QString(), [](TemplateDialog& w) {
        const int box = nter(w, QStringLiteral("farbig darstellen"), 1);
        ASSERT_NE(box, 0);
        EXPECT_TRUE(w.isChecked(box));
        w.click(box);
        w.click(nter(w, QStringLiteral("ändern"), 1));
    });
    QString farbtitel;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        farbtitel = r.title + QLatin1Char(' ') + r.text;
        return 0;
    });
    bool nochaus = true;
    a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&OK"), [&](TemplateDialog& w) {
        const int box = nter(w, QStringLiteral("farbig darstellen"), 1);
        nochaus = box && !w.isChecked(box);
        EXPECT_TRUE(w.isChecked(nter(w, QStringLiteral("farbig darstellen"), 2)));
    });
    hinaus();
    laufen();
    EXPECT_TRUE(nochaus);
    EXPECT_EQ(d.reibungfarbig, kCptNein);
    EXPECT_EQ(d.esfarbig, kCptJa);
    EXPECT_EQ(d.reibrot, rot);
    EXPECT_EQ(d.reibgruen, gruen);
    EXPECT_EQ(d.reibblau, blau);
}

// The phi, cu and u captions lose every "#", the others keep it; cancel
// changes nothing.
TEST_F(CptBildPruefung, CaptionDialogDropsTheFieldMarkWhereItMust)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    tdrucksondierung& d = *drucksondierung;
    const QString titel = QStringLiteral("Beschriftungen ändern");
    zummenue(kCptA, QStringLiteral("&Beschriftungen"));
    a.dialog(titel, QStringLiteral("&Abbruch"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Spitzenwiderstand:"), QStringLiteral("weg"));
    });
    a.dialog(kMenue, QStringLiteral("&Beschriftungen"));
    a.dialog(titel, QStringLiteral("&OK"), [](TemplateDialog& w) {
        eingeben(w, QStringLiteral("Spitzenwiderstand:"), QStringLiteral("qc #1 [MN/m²]"));
        eingeben(w, QStringLiteral("Reibungsverhältnis:"), QStringLiteral("Rf # [%]"));
        eingeben(w, QStringLiteral("Reibungswinkel:"), QStringLiteral("phi #1 [°]#"));
        eingeben(w, QStringLiteral("Undränierte Scherf.:"), QStringLiteral("#cu [kN/m²]"));
        eingeben(w, QStringLiteral("Porenwasserdruck:"), QStringLiteral("u ## [MN/m²]"));
    });
    const QString vorher = d.ueberspitzendruck;
    hinaus();
    laufen();
    EXPECT_EQ(d.ueberspitzendruck.trimmed(), QStringLiteral("qc #1 [MN/m²]")) << s(vorher);
    EXPECT_EQ(d.ueberrf.trimmed(), QStringLiteral("Rf # [%]"));
    EXPECT_EQ(d.ueberphi.trimmed(), QStringLiteral("phi 1 [°]"));
    EXPECT_EQ(d.uebercu.trimmed(), QStringLiteral("cu [kN/m²]"));
    EXPECT_EQ(d.ueberpwdr.trimmed(), QStringLiteral("u  [MN/m²]"));
}

// ---------------------------------------------------------------------------
// Blocks beyond their limits in a document

namespace
{
QStringList dokumentzeilen(const QString& pfad)
{
    QString t = QString::fromLatin1(lesen(pfad));
    QStringList z = t.split(QStringLiteral("\r\n"));
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}
void dokumentschreiben(const QString& pfad, const QStringList& z)
{
    QFile f(pfad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write((z.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toLatin1());
}
} // namespace

// A chart block that counts 21 polygon records, and a qc legend block that
// counts 11 rows: the 21st polygon and the 11th row land nowhere, and the
// user hears that the file is not in order.
TEST_F(CptBildPruefung, DocumentBlocksBeyondTheirLimits)
{
    messcpt(1, kCptA, {{1, 10, 0.1f}});
    const QString name0 = ordner + QStringLiteral("/gut.kzq");
    QString name = name0;
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    const QStringList gut = dokumentzeilen(name0);

    // The chart block: its heading, 20 more value lines, the count, the records.
    QStringList z = gut;
    const qsizetype kopf = z.indexOf(QStringLiteral("Bodenidentifikations-Diagramm"));
    ASSERT_GE(kopf, 0);
    qsizetype zahl = kopf + 21;
    ASSERT_EQ(z[zahl], QStringLiteral("20")) << s(z[zahl]);
    qsizetype i = zahl + 1;
    for (int r = 0; r < 20; ++r) {
        const int n = z[i + 2].section(QLatin1Char('\t'), 0, 0).trimmed().toInt();
        i += 3 + n;
    }
    z[zahl] = QStringLiteral("21");
    z.insert(i, QStringLiteral("Zuviel"));
    z.insert(i + 1, QStringLiteral("1 1 1"));
    z.insert(i + 2, QStringLiteral("3\t2.00000\t"));
    z.insert(i + 3, QStringLiteral(" 1.0 1.0"));
    z.insert(i + 4, QStringLiteral(" 2.0 1.0"));
    z.insert(i + 5, QStringLiteral(" 2.0 2.0"));
    const QString chart = ordner + QStringLiteral("/chart21.kzq");
    dokumentschreiben(chart, z);

    // The qc legend block: line 15 counts the rows of three lines each.
    z = gut;
    const qsizetype leg = z.indexOf(QStringLiteral("CPT-Legende f\u00fcr DS-Datei"));
    ASSERT_GE(leg, 0);
    ASSERT_EQ(z[leg + 14], QStringLiteral("10")) << s(z[leg + 14]);
    z[leg + 14] = QStringLiteral("11");
    const qsizetype ende = leg + 15 + 30;
    z.insert(ende, QStringLiteral(" 5.00000000000000E+0002 1 2 3 Elf"));
    z.insert(ende + 1, QStringLiteral(" 6.00000000000000E+0002"));
    z.insert(ende + 2, QStringLiteral("4 5 6 Elf2"));
    const QString legende = ordner + QStringLiteral("/legende11.kzq");
    dokumentschreiben(legende, z);

    for (const QString& pfad : {chart, legende}) {
        SCOPED_TRACE(s(pfad));
        a = Lauf{};
        for (int k = 0; k < 4; ++k)
            a.irgendeinebox();
        QString n = pfad;
        kzqdateiladen(true, true, true, false, n);
        platform::clearResponders();
        for (int p = 1; p <= 20; ++p)
            EXPECT_NE(bodenindex->bodpoly[size_t(p)].bodname, QStringLiteral("Zuviel")) << p;
        for (int r = 1; r <= 10; ++r) {
            EXPECT_NE(cptlegende->cptfarbe[size_t(r)].cpttxtleg1, QStringLiteral("Elf")) << r;
            EXPECT_NE(rflegende->cptfarbe[size_t(r)].cpttxtleg1, QStringLiteral("Elf")) << r;
        }
        EXPECT_FALSE(a.boxen().empty()) << "a block beyond its limit read without a word";
        // Back to the good document for the next case.
        a = Lauf{};
        QString g = name0;
        EXPECT_TRUE(kzqdateiladen(true, true, true, false, g));
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
    }
}

// ---------------------------------------------------------------------------
// The CPT editor: new, delete, duplicate at the limit of 20

// With 20 CPTs "neue" is refused with "Zu viele Drucksondierungen !!" and
// so is a duplicate; deleting the last one leaves the others as they were;
// then a duplicate is made as "NEU" one unit to the right and its base
// data come up.
TEST_F(CptBildPruefung, EditorNewDeleteAndDuplicateAtTheLimit)
{
    for (int i = 1; i <= 20; ++i) {
        cpt& c = messcpt(i, QStringLiteral("DS %1").arg(i), {{1, float(i), 0.01f}});
        c.xpos = float(10 * i);
    }
    a.dialog(kWahl, QStringLiteral("&neue"));
    a.box(QStringLiteral("OK"));
    laufen();
    EXPECT_EQ(drucksondierung->cptct, 20);
    auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(b[0].text, QStringLiteral("Zu viele Drucksondierungen !!"));

    a = Lauf{};
    zummenue(QStringLiteral("DS 20"), QStringLiteral("&duplizieren"));
    a.box(QStringLiteral("OK"));
    hinaus();
    laufen();
    EXPECT_EQ(drucksondierung->cptct, 20);
    b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].text, QStringLiteral("Zu viele Drucksondierungen !!"));

    a = Lauf{};
    zummenue(QStringLiteral("DS 20"), QStringLiteral("&löschen"));
    a.box(QStringLiteral("ja"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    EXPECT_EQ(drucksondierung->cptct, 19);
    b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(b[0].text, QStringLiteral("Drucksondierung DS 20 wirklich löschen ?"));
    for (int i = 1; i <= 19; ++i) {
        ASSERT_NE(drucksondierung->slot(i), nullptr);
        EXPECT_EQ(drucksondierung->slot(i)->bez, QStringLiteral("DS %1").arg(i));
        EXPECT_EQ(drucksondierung->slot(i)->druck[1], float(i));
    }

    a = Lauf{};
    zummenue(QStringLiteral("DS 7"), QStringLiteral("&duplizieren"));
    a.dialog(kMenue + QStringLiteral("NEU"), QStringLiteral("&Abbruch"));
    hinaus();
    laufen();
    ASSERT_EQ(drucksondierung->cptct, 20);
    const cpt& neu = *drucksondierung->slot(20);
    EXPECT_EQ(neu.bez.trimmed(), QStringLiteral("NEU"));
    EXPECT_FLOAT_EQ(neu.xpos, 71.0f);
    EXPECT_EQ(neu.anzwerte, 1);
    EXPECT_EQ(neu.druck[1], 7.0f);
    EXPECT_FALSE(datengesichert);
}

// ---------------------------------------------------------------------------
// The tables under the Es and cu diagrams

// Painted in the running program: the Es table lists the soil polygons of
// the chart that the readings fall into, in number order with their alpha;
// the consistency table lists the document's classes.
TEST_F(CptBildPruefung, TablesListThePolygonsHitAndTheClasses)
{
    cpt& c = messcpt(1, kCptA,
                     {{1, 2, 0.1f},    // Ton
                      {2, 50, 0.15f},  // Kies
                      {3, 10, 0.1f},   // Sand
                      {4, 0, 0.05f},   // none
                      {5, 50, 0.2f}}); // Kies again
    c.mites = kCptJa;
    c.mitcu = kCptJa;
    c.steifemodul_mit_rf = kCptNein;
    c.szt = 6;
    tdrucksondierung& d = *drucksondierung;
    d.es_alpha_darstellen = kCptJa;
    d.cu_korr_konsistenz = kCptJa;
    d.cu_korr_konsistenz_darstellen = kCptJa;
    d.anz_cu_konsistenz = 3;
    d.cu_konsistenz.resize(4);
    d.cu_konsistenz[1] = {QStringLiteral("weich"), 1.5, {1, 2, 3}};
    d.cu_konsistenz[2] = {QStringLiteral("mittel"), 10, {4, 5, 6}};
    d.cu_konsistenz[3] = {QStringLiteral("hart"), 99, {7, 8, 9}};

    std::vector<Cpttabelle> tabellen;
    auto vorher = cptlegendendienste().tabellezeichnen;
    cptlegendendienste().tabellezeichnen = [&](const Cpttabelle& t) {
        tabellen.push_back(t);
        if (vorher)
            vorher(t);
    };
    korpus::ansichtstellen(1.0, -1, 0);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    cptlegendendienste().tabellezeichnen = vorher;

    ASSERT_GE(tabellen.size(), 2u);
    const Cpttabelle* es = nullptr;
    const Cpttabelle* cu = nullptr;
    for (const Cpttabelle& t : tabellen) {
        if (t.ueberschrift.contains(QStringLiteral("Boden")) && !es)
            es = &t;
        if (t.ueberschrift.contains(QStringLiteral("Konsistenz")) && !cu)
            cu = &t;
    }
    ASSERT_NE(es, nullptr);
    ASSERT_NE(cu, nullptr);
    EXPECT_EQ(es->ueberschrift, QStringLiteral("E\\ts\\e = α(Boden) · q\\tc\\e"));
    ASSERT_EQ(es->zeilen.size(), 5u);
    const char* soll[3][2] = {{"6.00", "Kies"}, {"4.00", "Sand"}, {"1.50", "Ton"}};
    for (size_t r = 0; r < 3; ++r) {
        ASSERT_GE(es->zeilen[r + 2].size(), 2u);
        EXPECT_EQ(es->zeilen[r + 2][0].text, QString::fromUtf8(soll[r][0])) << r;
        EXPECT_EQ(es->zeilen[r + 2][1].text, QString::fromUtf8(soll[r][1])) << r;
    }
    EXPECT_EQ(cu->systemfarbig, 1);
    ASSERT_EQ(cu->zeilen.size(), 5u);
    ASSERT_EQ(cu->farben.size(), 3u);
    EXPECT_EQ(cu->farben[2], (rcolor_ext{7, 8, 9}));
    EXPECT_EQ(cu->zeilen[2][0].text, QStringLiteral("< 1.5"));
    EXPECT_EQ(cu->zeilen[2][1].text, QStringLiteral("weich"));
    EXPECT_EQ(cu->zeilen[4][0].text, QStringLiteral("< 99.0"));
    EXPECT_EQ(cu->zeilen[4][1].text, QStringLiteral("hart"));
}

// The Es(Rf) table's row count: 15 is refused by the number input, 3 is
// taken, the page then shows rows 1 to 3, and the file written afterwards
// holds those three rows.
TEST_F(CptBildPruefung, EsTableRowCountAndTheFileOfFewerRows)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.1f}});
    const QString aus = ordner + QStringLiteral("/drei.RFE");
    QStringList seite;
    zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kCptA, QStringLiteral("Anzahl Werte &ändern"));
    a.zahl(QStringLiteral("15"));
    a.irgendeinebox();
    a.zahl(QStringLiteral("3"));
    a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &speichern"), [&](TemplateDialog& d) {
        for (int id : d.ids())
            seite << d.text(id).trimmed();
    });
    a.datei(aus);
    a.dialog(kMenue + kCptA, QStringLiteral("&fertig"));
    hinaus();
    laufen();
    EXPECT_EQ(a.boxen().size(), 1u) << a.alles();
    EXPECT_EQ(c.anzrfes, 3);
    EXPECT_TRUE(seite.contains(QStringLiteral("3")));
    EXPECT_FALSE(seite.contains(QStringLiteral("4"))) << s(seite.join(u'/'));
    const QList<QByteArray> z = crlfzeilen(aus);
    ASSERT_EQ(z.size(), 5);
    EXPECT_EQ(z[1], QByteArray("3"));
    // 1.2 is held as a single: its long form need not end in zeros.
    EXPECT_TRUE(z[4].startsWith(" 1.2")) << z[4].toStdString();
    EXPECT_TRUE(z[4].endsWith("  3.50000000000000E+0000")) << z[4].toStdString();
}

// A class's colour swatch opens the colour dialog titled with the class's
// name; the colour chosen there is the class's after OK.
TEST_F(CptBildPruefung, ConsistencyClassColourThroughItsSwatch)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    QString titel;
    a.dialog(kWahl, kCptA);
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QString(), [](TemplateDialog& d) {
        ankreuzen(d, QStringLiteral("Undränierte Scherf. darstellen"), true);
        ankreuzen(d, QStringLiteral("Korrelation verwenden"), true);
        int n = 0;
        for (int id : d.ids())
            if (lesbar(d.text(id)) == QStringLiteral("änd.") && ++n == 3) {
                d.click(id);
                break;
            }
        EXPECT_TRUE(d.isEnded());
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind != platform::ModalKind::ColorDialog || !r.object)
            return 0;
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        titel = f->caption + QLatin1Char(' ') + r.title;
        f->rgb = 0x102030;
        return 1;
    });
    a.dialog(kCu + kCptA, QStringLiteral("&OK"));
    hinaus();
    laufen();
    EXPECT_TRUE(titel.contains(QStringLiteral("weich"))) << s(titel);
    EXPECT_EQ(drucksondierung->cu_konsistenz[3].txt, QStringLiteral("weich"));
    EXPECT_EQ(drucksondierung->cu_konsistenz[3].myrgb, (rcolor_ext{0x10, 0x20, 0x30}));
}

// ---------------------------------------------------------------------------
// The legend dialogs

namespace
{
/// The bound edit before the text edit of the class named `text`.
int grenzevon(TemplateDialog& d, const QString& text)
{
    std::vector<int> edits;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Edit)
            edits.push_back(id);
    for (size_t i = 1; i < edits.size(); ++i)
        if (d.text(edits[i]).trimmed() == text)
            return edits[i - 1];
    ADD_FAILURE() << "no class " << s(text) << " in " << s(d.title());
    return 0;
}
} // namespace

// The qc legend's class dialog repairs and sorts the bounds it is given
// (−3 becomes 1, 1000 becomes 999 and hides the row) and moves whole rows;
// cancelling the legend dialog afterwards restores the classes; OK keeps
// them and marks the legend changed.
TEST_F(CptBildPruefung, LegendClassDialogSortsAndLegendCancelRestores)
{
    const auto vorher = cptlegende->cptfarbe;
    auto klassen = [&](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(grenzevon(d, QStringLiteral("sehr locker")), QStringLiteral("10")));
        EXPECT_TRUE(d.typeText(grenzevon(d, QStringLiteral("locker")), QStringLiteral("5")));
        EXPECT_TRUE(d.typeText(grenzevon(d, QStringLiteral("mitteldicht")), QStringLiteral("-3")));
        EXPECT_TRUE(d.typeText(grenzevon(d, QStringLiteral("dicht")), QStringLiteral("1000")));
    };
    auto oeffnen = [&] {
        a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&Werte"), [](TemplateDialog& d) {
            const int box = knopfnr(d, QStringLiteral("-Legende &darstellen"));
            ASSERT_NE(box, 0);
            if (!d.isChecked(box))
                d.click(box);
        });
        a.dialog(QStringLiteral("Spitzenwiderstand qc einstellen"), QStringLiteral("&OK"), klassen);
    };
    oeffnen();
    std::array<rcptklasse, kCptKlassen + 1> mitten{};
    a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&Abbruch"),
             [&](TemplateDialog&) { mitten = cptlegende->cptfarbe; });
    EXPECT_FALSE(cptlegende->edit());
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();

    // Sorted by the density bound, whole rows moving.
    EXPECT_EQ(mitten[1].cptbis1, 1.0);
    EXPECT_EQ(mitten[1].cpttxtleg1, QStringLiteral("mitteldicht"));
    EXPECT_EQ(mitten[1].cptbis2, 2.0);
    EXPECT_EQ(mitten[1].rcol1, (rcolor_ext{235, 255, 0}));
    EXPECT_EQ(mitten[2].cptbis1, 5.0);
    EXPECT_EQ(mitten[2].cpttxtleg1, QStringLiteral("locker"));
    EXPECT_EQ(mitten[3].cptbis1, 10.0);
    EXPECT_EQ(mitten[3].cpttxtleg1, QStringLiteral("sehr locker"));
    EXPECT_EQ(mitten[3].cptbis2, 0.5);
    EXPECT_EQ(mitten[4].cptbis1, 300.0);
    EXPECT_EQ(mitten[5].cptbis1, 999.0);
    EXPECT_EQ(mitten[5].cpttxtleg1, QStringLiteral("dicht"));
    // Cancel: as before.
    EXPECT_EQ(cptlegende->cptfarbe, vorher);
    EXPECT_TRUE(cptlegende->issave());

    a = Lauf{};
    oeffnen();
    a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&OK"));
    EXPECT_TRUE(cptlegende->edit());
    EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
    platform::clearResponders();
    EXPECT_EQ(cptlegende->cptfarbe, mitten);
    EXPECT_FALSE(cptlegende->issave());
    // qc 4 now falls into "locker" (bound 5) by qc alone.
    cptlegende->polygonverwenden = kCptNein;
    rcolor_ext farbe;
    EXPECT_TRUE(cptlegende->cptfarbefuer(4, 0.01, farbe));
    EXPECT_EQ(farbe, (rcolor_ext{255, 96, 125}));
}

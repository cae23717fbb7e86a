// The files and shared options of CPTs as the user meets them through the
// CPT command (309) and its menu: the Es(Rf) table file with a full table of
// awkward values out and back, the CPT part of the settings file through
// "Einstellungen speichern" (509) and "Einstellungen laden" (510) with its
// older line forms, the readings export's remembered fs switch and its
// widened fields, the fill colour chosen in the colour dialog, captions and
// diagram values that are only looked at and must come out as they went in.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "base/globale.h"
#include "cpt/drucksondierung.h"
#include "legends/bodenindex.h"
#include "platform/colordialog.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/protokoll.h"
#include "tests/support/schreibsperren.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace cpttest;

class CptDateiPruefung : public CptFall
{
};

const QString kCptA = QStringLiteral("DS A");

} // namespace

// ---------------------------------------------------------------------------
// The Es(Rf) table file through the table dialog

// A full table of 14 rows whose bounds and factors have no short binary
// form (three decimals, as the table dialog shows them) goes out through
// "Es(Rf) speichern" as 16 lines and comes back through "Es(Rf) laden" into
// a changed table bit for bit: the long number form carries every digit a
// single holds.
TEST_F(CptDateiPruefung, FullEsTableOfAwkwardValuesOutAndBack)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.05f}});
    fakvec soll = c.bisfaktabrfes;
    c.anzrfes = 14;
    for (int i = 1; i <= 14; ++i) {
        soll[size_t(i)].bis = float(std::round((double(i) / 3.0 + 0.1 * i) * 1000.0) / 1000.0);
        soll[size_t(i)].faktor = float(std::round((7.0 / (i + 2) + 0.0001) * 1000.0) / 1000.0);
    }
    c.bisfaktabrfes = soll;
    const QString aus = ordner + QStringLiteral("/voll.RFE");
    zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &speichern"));
    a.datei(aus);
    a.dialog(kMenue + kCptA, QStringLiteral("&fertig"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    const QList<QByteArray> z = crlfzeilen(aus);
    ASSERT_EQ(z.size(), 16);
    EXPECT_EQ(z[0], QByteArray("Kennung rfes f\xfcr Drucksondierung"));
    EXPECT_EQ(z[1], QByteArray("14"));
    static const QRegularExpression zahl(QStringLiteral("^[ -]\\d\\.\\d{14}E[+-]\\d{4}$"));
    for (int i = 2; i < 16; ++i) {
        const QList<QByteArray> f = z[i].split(' ');
        // " a  b": blank or sign, 23 characters each, one blank between.
        ASSERT_EQ(z[i].size(), 23 + 1 + 23) << z[i].toStdString();
        EXPECT_TRUE(zahl.match(QString::fromLatin1(z[i].left(23))).hasMatch()) << z[i].toStdString();
        EXPECT_TRUE(zahl.match(QString::fromLatin1(z[i].mid(24))).hasMatch()) << z[i].toStdString();
    }

    // Another table, then the file back.
    a = Lauf{};
    c.anzrfes = 2;
    c.bisfaktabrfes[1] = {1, 1};
    c.bisfaktabrfes[2] = {2, 2};
    zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &laden"));
    a.datei(aus);
    a.dialog(kMenue + kCptA, QStringLiteral("&fertig"));
    a.dialog(kMenue, QStringLiteral("&fertig"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    ASSERT_EQ(c.anzrfes, 14);
    for (int i = 1; i <= 14; ++i) {
        EXPECT_EQ(c.bisfaktabrfes[size_t(i)].bis, soll[size_t(i)].bis) << "row " << i;
        EXPECT_EQ(c.bisfaktabrfes[size_t(i)].faktor, soll[size_t(i)].faktor) << "row " << i;
    }
}

// The Es(Rf) table dialog opened and left with "fertig" without a
// keystroke, as the diagram dialogs do, leaves a sorted table of valid rows
// as it was, also bounds and factors with more decimals than the dialog
// shows (a table as a file or an older document brings it).
TEST_F(CptDateiPruefung, EsTableOnlyLookedAtKeepsItsValues)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.05f}});
    c.anzrfes = 3;
    c.bisfaktabrfes[1] = {0.6125f, 5.4375f};
    c.bisfaktabrfes[2] = {1.0f / 3.0f, 2.0f / 3.0f};
    c.bisfaktabrfes[3] = {99.9f, 1.0f};
    std::swap(c.bisfaktabrfes[1], c.bisfaktabrfes[2]);
    const fakvec vorher = c.bisfaktabrfes;
    zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kCptA, QStringLiteral("&fertig"));
    hinaus();
    laufen();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    ASSERT_EQ(c.anzrfes, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(c.bisfaktabrfes[size_t(i)].bis, vorher[size_t(i)].bis) << "row " << i;
        EXPECT_EQ(c.bisfaktabrfes[size_t(i)].faktor, vorher[size_t(i)].faktor) << "row " << i;
    }
}

// "Es(Rf) speichern" and the cu dialog's "speichern" into a folder that is
// not there, and onto a disk that fills while they write: the user is told
// in a box "Fehler", the good file of an earlier save stays as it was, no
// half file or scrap is left, and the dialog comes back.
TEST_F(CptDateiPruefung, TableFilesThatCannotBeWrittenAreReported)
{
    cpt& c = messcpt(1, kCptA, {{1, 1, 0.05f}});
    const fakvec tabelle = c.bisfaktabrfes;
    const auto klassen = drucksondierung->cu_konsistenz;
    const QByteArray gutrfes = "Kennung rfes f\xfcr Drucksondierung\r\n1\r\n 1 2\r\n";
    const QByteArray gutcuko = "QUOR-CU_KONSISTENZ\r\n0\r\n";
    struct Fall {
        const char* name;
        bool voll;
        bool cu;
    };
    for (const Fall& f : {Fall{"Es(Rf), no folder", false, false}, Fall{"Es(Rf), disk full", true, false},
                          Fall{"cu, no folder", false, true}, Fall{"cu, disk full", true, true}}) {
        SCOPED_TRACE(f.name);
        const QString hier = QDir::cleanPath(platform::newTestFolder());
        const QString ziel = f.voll ? datei(hier, f.cu ? QStringLiteral("gut.cuko_vrd") : QStringLiteral("gut.RFE"),
                                            f.cu ? gutcuko : gutrfes)
                                    : hier + QStringLiteral("/fehlt/x") +
                                          (f.cu ? QStringLiteral(".cuko_vrd") : QStringLiteral(".RFE"));
        a = Lauf{};
        bool wieder = false;
        if (!f.cu) {
            zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
            a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &speichern"));
            a.datei(ziel);
            a.boxenbis(kMenue + kCptA, QStringLiteral("&fertig"), [this, &wieder] {
                wieder = true;
                hinaus();
            });
        } else {
            a.dialog(kWahl, kCptA);
            auswertung(QStringLiteral("Undränierte Scherf."));
            a.dialog(kCu + kCptA, QStringLiteral("&speichern"), [](TemplateDialog& d) {
                ankreuzen(d, QStringLiteral("Undränierte Scherf. darstellen"), true);
                ankreuzen(d, QStringLiteral("Korrelation verwenden"), true);
            });
            a.datei(ziel);
            a.boxenbis(kCu + kCptA, QStringLiteral("&OK"), [this, &wieder] {
                wieder = true;
                hinaus();
            });
        }
        {
            std::unique_ptr<Dateigrenze> grenze;
            if (f.voll) {
                grenze = std::make_unique<Dateigrenze>(40);
                ASSERT_TRUE(grenze->ok());
            }
            befehlausfuehren(309);
        }
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
        EXPECT_TRUE(wieder) << a.alles();
        bool gemeldet = false;
        for (const Gezeigt& g : a.boxen())
            gemeldet |= g.titel == QStringLiteral("Fehler") && !g.text.trimmed().isEmpty();
        EXPECT_TRUE(gemeldet) << "no box \"Fehler\": " << a.alles();
        if (f.voll) {
            EXPECT_EQ(lesen(ziel), f.cu ? gutcuko : gutrfes);
            EXPECT_EQ(QDir(hier).entryList(QDir::Files).size(), 1) << s(QDir(hier).entryList(QDir::Files).join(u' '));
        } else {
            EXPECT_FALSE(QFileInfo::exists(hier + QStringLiteral("/fehlt")));
        }
        EXPECT_EQ(c.bisfaktabrfes, tabelle);
        EXPECT_EQ(drucksondierung->cu_konsistenz, klassen);
    }
}

// Consistency classes whose bounds have no short decimal form and whose
// names hold umlauts and inner blanks go out through the cu dialog's
// "speichern" and come back through "laden" over other classes unchanged.
TEST_F(CptDateiPruefung, ConsistencyClassesOfAwkwardValuesOutAndBack)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    tdrucksondierung& d = *drucksondierung;
    d.anz_cu_konsistenz = 3;
    d.cu_konsistenz.resize(4);
    d.cu_konsistenz[1] = {QStringLiteral("sehr weich"), 12.5, {0, 1, 2}};
    d.cu_konsistenz[2] = {QStringLiteral("weich bis steif (ü)"), 100.0 / 3.0, {253, 254, 255}};
    d.cu_konsistenz[3] = {QStringLiteral("fest"), 1234.5678, {10, 20, 30}};
    const auto soll = d.cu_konsistenz;
    const QString aus = ordner + QStringLiteral("/klassen.cuko_vrd");
    auto oeffnen = [this](const QString& knopf) {
        a.dialog(kWahl, kCptA);
        auswertung(QStringLiteral("Undränierte Scherf."));
        a.dialog(kCu + kCptA, knopf, [](TemplateDialog& w) {
            ankreuzen(w, QStringLiteral("Undränierte Scherf. darstellen"), true);
            ankreuzen(w, QStringLiteral("Korrelation verwenden"), true);
        });
    };
    oeffnen(QStringLiteral("&speichern"));
    a.datei(aus);
    a.dialog(kCu + kCptA, QStringLiteral("&Abbruch"));
    hinaus();
    laufen();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    const QList<QByteArray> z = crlfzeilen(aus);
    ASSERT_EQ(z.size(), 17);
    EXPECT_EQ(z[0], QByteArray("QUOR-CU_KONSISTENZ"));
    EXPECT_EQ(z[1], QByteArray("3"));
    EXPECT_EQ(z[2], QByteArray("sehr weich"));
    EXPECT_EQ(z[3], QByteArray(" 1.25000000000000E+0001"));
    EXPECT_EQ(z[4], QByteArray("0"));
    EXPECT_EQ(z[7], QByteArray("weich bis steif (\xfc)"));
    EXPECT_EQ(z[8], QByteArray(" 3.33333333333333E+0001"));
    EXPECT_EQ(z[11], QByteArray("255"));
    EXPECT_EQ(z[13], QByteArray(" 1.23456780000000E+0003"));

    // Other classes, then the file back.
    a = Lauf{};
    d.anz_cu_konsistenz = 2;
    d.cu_konsistenz.resize(3);
    d.cu_konsistenz[1] = {QStringLiteral("x"), 1, {1, 1, 1}};
    d.cu_konsistenz[2] = {QStringLiteral("y"), 2, {2, 2, 2}};
    oeffnen(QStringLiteral("&laden"));
    a.datei(aus);
    a.dialog(kCu + kCptA, QStringLiteral("&OK"));
    hinaus();
    laufen();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    ASSERT_EQ(d.anz_cu_konsistenz, 3);
    ASSERT_EQ(d.cu_konsistenz.size(), 4u);
    for (size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(d.cu_konsistenz[i].txt, soll[i].txt) << i;
        EXPECT_NEAR(d.cu_konsistenz[i].cu, soll[i].cu, 1e-12 * soll[i].cu) << i;
        EXPECT_EQ(d.cu_konsistenz[i].myrgb, soll[i].myrgb) << i;
    }
}

// A consistency file whose count lies outside what the table may hold (no
// class, a negative count, more than eight classes, each written out in
// full): the classes never end up fewer than two or more than eight, and
// a file that is refused leaves them as they were and says so.
TEST_F(CptDateiPruefung, ConsistencyFileWithACountOutOfRange)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    auto klassen = [](int n) {
        QByteArray b = "QUOR-CU_KONSISTENZ\r\n" + QByteArray::number(n) + "\r\n";
        for (int i = 1; i <= std::max(n, 0); ++i)
            b += "k" + QByteArray::number(i) + "\r\n" + QByteArray::number(i * 10) + "\r\n1\r\n2\r\n3\r\n";
        return b;
    };
    const auto anfang = drucksondierung->cu_konsistenz;
    const int anzanfang = drucksondierung->anz_cu_konsistenz;
    for (int n : {0, -1, 1, 9}) {
        SCOPED_TRACE(n);
        a = Lauf{};
        // Each case starts from the six default classes.
        drucksondierung->cu_konsistenz = anfang;
        drucksondierung->anz_cu_konsistenz = anzanfang;
        const auto vorher = drucksondierung->cu_konsistenz;
        const int anzvorher = drucksondierung->anz_cu_konsistenz;
        const QString pfad = datei(ordner, QStringLiteral("n.cuko_vrd"), klassen(n));
        a.dialog(kWahl, kCptA);
        auswertung(QStringLiteral("Undränierte Scherf."));
        a.dialog(kCu + kCptA, QStringLiteral("&laden"), [](TemplateDialog& w) {
            ankreuzen(w, QStringLiteral("Undränierte Scherf. darstellen"), true);
            ankreuzen(w, QStringLiteral("Korrelation verwenden"), true);
        });
        a.datei(pfad);
        a.boxenbis(kCu + kCptA, QStringLiteral("&OK"), [this] { hinaus(); });
        befehlausfuehren(309);
        EXPECT_EQ(platform::pendingResponders(), 0) << a.alles();
        platform::clearResponders();
        const int anz = drucksondierung->anz_cu_konsistenz;
        EXPECT_GE(anz, 2) << a.alles();
        EXPECT_LE(anz, 8) << a.alles();
        EXPECT_GE(int(drucksondierung->cu_konsistenz.size()), anz + 1);
        if (anz != n) {
            EXPECT_FALSE(a.boxen().empty()) << "a count of " << n << " not taken without a word";
        }
        if (n <= 1) {
            EXPECT_EQ(anz, anzvorher);
            EXPECT_EQ(drucksondierung->cu_konsistenz, vorher);
        }
    }
}

// ---------------------------------------------------------------------------
// The CPT part of the settings file through the save and load commands

namespace
{
constexpr int kEinstellungenspeichern = 509;
constexpr int kEinstellungenladen = 510;

/// The line index of the CPT block's first line (the qc caption `qc`).
int blockanfang(const QList<QByteArray>& z, const QByteArray& qc)
{
    for (int i = 0; i < z.size(); ++i)
        if (z[i] == qc)
            return i;
    return -1;
}
} // namespace

// Every caption, switch and colour chosen by the user goes out with
// "Einstellungen speichern" and comes back with "Einstellungen laden" over
// other values. The same file with the CPT lines in their older forms: a
// switch alone on line 5 gives the default u caption, an empty cu field on
// line 6 keeps the cu caption, a switch that is no number before its TAB
// stays as it was.
TEST_F(CptDateiPruefung, CptOptionsThroughTheSettingsCommands)
{
    tdrucksondierung& d = *drucksondierung;
    auto waehlen = [&d] {
        d.ueberspitzendruck = QStringLiteral("qc Spitze [MN/m²] eigen");
        d.ueberrf = QStringLiteral("Rf [%] eigen");
        d.ueberes = QStringLiteral("Es [MN/m²] #1");
        d.uebermantelreibung = QStringLiteral("fs Mantel");
        d.ueberpwdr = QStringLiteral("u gemessen [MN/m²]");
        d.ueberphi = QStringLiteral("Winkel [°]");
        d.uebercu = QStringLiteral("cu Scherfestigkeit");
        d.reibungfarbig = kCptNein;
        d.esfarbig = kCptNein;
        d.reibrot = 1, d.reibgruen = 22, d.reibblau = 255;
        d.esrot = 0, d.esgruen = 128, d.esblau = 7;
    };
    auto anders = [&d] {
        for (QString* t : {&d.ueberspitzendruck, &d.ueberrf, &d.ueberes, &d.uebermantelreibung, &d.ueberpwdr,
                           &d.ueberphi, &d.uebercu})
            *t = QStringLiteral("anders");
        d.reibungfarbig = d.esfarbig = kCptJa;
        d.reibrot = d.reibgruen = d.reibblau = d.esrot = d.esgruen = d.esblau = 99;
    };
    waehlen();
    const QString pfad = ordner + QStringLiteral("/eigen.alg");
    a.datei(pfad);
    befehlausfuehren(kEinstellungenspeichern);
    platform::clearResponders();
    ASSERT_TRUE(QFile::exists(pfad)) << a.alles();
    anders();
    a = Lauf{};
    a.datei(pfad);
    befehlausfuehren(kEinstellungenladen);
    platform::clearResponders();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();
    EXPECT_EQ(d.ueberspitzendruck, QStringLiteral("qc Spitze [MN/m²] eigen"));
    EXPECT_EQ(d.ueberrf, QStringLiteral("Rf [%] eigen"));
    EXPECT_EQ(d.ueberes, QStringLiteral("Es [MN/m²] #1"));
    EXPECT_EQ(d.uebermantelreibung, QStringLiteral("fs Mantel"));
    EXPECT_EQ(d.ueberpwdr, QStringLiteral("u gemessen [MN/m²]"));
    EXPECT_EQ(d.ueberphi, QStringLiteral("Winkel [°]"));
    EXPECT_EQ(d.uebercu, QStringLiteral("cu Scherfestigkeit"));
    EXPECT_EQ(d.reibungfarbig, kCptNein);
    EXPECT_EQ(d.esfarbig, kCptNein);
    EXPECT_EQ(d.reibrot, 1);
    EXPECT_EQ(d.reibgruen, 22);
    EXPECT_EQ(d.reibblau, 255);
    EXPECT_EQ(d.esrot, 0);
    EXPECT_EQ(d.esgruen, 128);
    EXPECT_EQ(d.esblau, 7);

    // The block as written.
    QList<QByteArray> z = crlfzeilen(pfad);
    const int b = blockanfang(z, QByteArray("fs Mantel"));
    ASSERT_GE(b, 3) << "no CPT block in the settings file";
    const int l1 = b - 3; // the qc caption stands three lines above fs
    EXPECT_EQ(z[l1], QByteArray("qc Spitze [MN/m\xb2] eigen"));
    EXPECT_EQ(z[l1 + 4], QByteArray("6\tu gemessen [MN/m\xb2]\t"));
    EXPECT_EQ(z[l1 + 5], QByteArray("6 # Winkel [\xb0] # cu Scherfestigkeit # "));
    EXPECT_EQ(z[l1 + 6], QByteArray("1 22 255"));
    EXPECT_EQ(z[l1 + 7], QByteArray("0 128 7"));

    // Older line forms.
    struct Fall {
        const char* name;
        QByteArray zeile5, zeile6;
        quint8 reibungfarbig, esfarbig;
        QString pwdr, phi, cu;
    };
    const std::vector<Fall> faelle = {
        {"switches alone", "5", "5", kCptJa, kCptJa, QStringLiteral("Porenwasserdruck [MN/m²]"),
         QStringLiteral("anders"), QStringLiteral("anders")},
        {"empty cu field", "5\tu alt\t", "6 #   phi alt  #  # ", kCptJa, kCptNein, QStringLiteral("u alt"),
         QStringLiteral("phi alt"), QStringLiteral("anders")},
        {"switches no numbers", "ja\tu x\t", "nein # p # c # ", 99, 98, QStringLiteral("u x"), QStringLiteral("p"),
         QStringLiteral("c")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<QByteArray> neu = z;
        neu[l1 + 4] = f.zeile5;
        neu[l1 + 5] = f.zeile6;
        const QString alt = datei(ordner, QStringLiteral("alt.alg"), neu.join("\r\n") + "\r\n");
        anders();
        d.reibungfarbig = 99;
        d.esfarbig = 98;
        a = Lauf{};
        a.datei(alt);
        befehlausfuehren(kEinstellungenladen);
        platform::clearResponders();
        EXPECT_TRUE(a.boxen().empty()) << a.alles();
        EXPECT_EQ(d.reibungfarbig, f.reibungfarbig);
        EXPECT_EQ(d.esfarbig, f.esfarbig);
        EXPECT_EQ(d.ueberpwdr, f.pwdr);
        EXPECT_EQ(d.ueberphi, f.phi);
        EXPECT_EQ(d.uebercu, f.cu);
        // What follows the block is still read in step.
        EXPECT_EQ(d.reibrot, 1);
        EXPECT_EQ(d.esblau, 7);
        EXPECT_EQ(d.ueberspitzendruck, QStringLiteral("qc Spitze [MN/m²] eigen"));
    }
}

// ---------------------------------------------------------------------------
// Diagram dialogs that are only looked at

// Each diagram dialog opened and closed with OK without a keystroke leaves
// every value of the CPT as it was, also values with more decimals than the
// dialog shows: looking is no editing.
TEST_F(CptDateiPruefung, DiagramDialogsOnlyLookedAtKeepEveryValue)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.05f}, {12.345f, 3, 0.2f}});
    c.mitreibung = c.mitverhaeltnis = c.mitporenwasserdruck = c.mitspitzendruck = kCptJa;
    c.szmaxreib = 0.125f, c.dszbreib = 0.0625f, c.szbreib = 3.333f, c.disreib = 0.005f;
    c.szmaxverh = 7.777f, c.dszbverh = 0.125f, c.szbverh = 2.345f, c.disverh = 0.015f;
    c.szminpwdr = -0.125f, c.szmaxpwdr = 0.875f, c.dszbpwdr = 0.0625f, c.szbpwdr = 3.333f, c.dispwdr = 0.005f;
    c.pwdr_stift.penwidth = 0.35f;
    c.hoehetext = QStringLiteral("100.125");
    c.hoehe = 100.125f;
    c.dhoehe = 0.125f, c.xpos = 12.345f, c.penbreite = 0.35f;
    c.sznull = 0.125f, c.szmax = 22.225f, c.dszb = 2.5f, c.szb = 3.333f, c.szt = 12.345f, c.dszt = 2;
    c.rmag_achsen_cpt = 22.5f;
    datengesichert = true;
    const cpt vorher = c;

    struct Fall {
        const char* knopf;
        QString titel;
    };
    const std::vector<Fall> faelle = {
        {"&Mantelreibung", QStringLiteral("Mantelreibung: ") + kCptA},
        {"&Reibungsverhältnis", QStringLiteral("Reibungsverhältnis: ") + kCptA},
        {"&Porenwasserdruck", QStringLiteral("Porenwasserdruck: ") + kCptA},
        {"&Grunddaten", kMenue + kCptA},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        a = Lauf{};
        zummenue(kCptA, QString::fromUtf8(f.knopf));
        a.dialog(f.titel, QStringLiteral("&OK"));
        hinaus();
        laufen();
        platform::clearResponders();
        EXPECT_TRUE(a.boxen().empty()) << a.alles();
        EXPECT_EQ(c.mitreibung, vorher.mitreibung);
        EXPECT_EQ(c.mitverhaeltnis, vorher.mitverhaeltnis);
        EXPECT_EQ(c.mitporenwasserdruck, vorher.mitporenwasserdruck);
        EXPECT_EQ(c.mitspitzendruck, vorher.mitspitzendruck);
        EXPECT_EQ(c.szmaxreib, vorher.szmaxreib);
        EXPECT_EQ(c.dszbreib, vorher.dszbreib);
        EXPECT_EQ(c.szbreib, vorher.szbreib);
        EXPECT_EQ(c.disreib, vorher.disreib);
        EXPECT_EQ(c.szmaxverh, vorher.szmaxverh);
        EXPECT_EQ(c.dszbverh, vorher.dszbverh);
        EXPECT_EQ(c.szbverh, vorher.szbverh);
        EXPECT_EQ(c.disverh, vorher.disverh);
        EXPECT_EQ(c.szminpwdr, vorher.szminpwdr);
        EXPECT_EQ(c.szmaxpwdr, vorher.szmaxpwdr);
        EXPECT_EQ(c.dszbpwdr, vorher.dszbpwdr);
        EXPECT_EQ(c.szbpwdr, vorher.szbpwdr);
        EXPECT_EQ(c.dispwdr, vorher.dispwdr);
        EXPECT_EQ(c.pwdr_stift.penwidth, vorher.pwdr_stift.penwidth);
        EXPECT_EQ(c.hoehetext.trimmed(), vorher.hoehetext);
        EXPECT_EQ(c.hoehe, vorher.hoehe);
        EXPECT_EQ(c.dhoehe, vorher.dhoehe);
        EXPECT_EQ(c.xpos, vorher.xpos);
        EXPECT_EQ(c.penbreite, vorher.penbreite);
        EXPECT_EQ(c.sznull, vorher.sznull);
        EXPECT_EQ(c.szmax, vorher.szmax);
        EXPECT_EQ(c.dszb, vorher.dszb);
        EXPECT_EQ(c.szb, vorher.szb);
        EXPECT_EQ(c.szt, vorher.szt);
        EXPECT_EQ(c.dszt, vorher.dszt);
        EXPECT_EQ(c.rmag_achsen_cpt, vorher.rmag_achsen_cpt);
        EXPECT_EQ(c.bez, vorher.bez);
        // Put back what a failing dialog changed, so that the next case
        // shows its own faults only.
        c = vorher;
    }
}

// With a diagram switched off its edits are disabled and not read: values
// typed into them before the switch went off are not taken.
TEST_F(CptDateiPruefung, SwitchedOffDiagramKeepsItsValues)
{
    cpt& c = messcpt(1, kCptA, {{1, 10, 0.05f}});
    c.mitreibung = kCptJa;
    const cpt vorher = c;
    zummenue(kCptA, QStringLiteral("&Mantelreibung"));
    a.dialog(QStringLiteral("Mantelreibung: ") + kCptA, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("max. Mantelreibung [MN/m²]"), QStringLiteral("3"));
        eingeben(d, QStringLiteral("Breite des Diagramms ["), QStringLiteral("9"));
        ankreuzen(d, QStringLiteral("&Mantelreibung darstellen"), false);
        const int f = feld(d, QStringLiteral("max. Mantelreibung [MN/m²]"));
        EXPECT_FALSE(d.isEnabled(f));
    });
    hinaus();
    laufen();
    EXPECT_EQ(c.mitreibung, kCptNein);
    EXPECT_EQ(c.szmaxreib, vorher.szmaxreib);
    EXPECT_EQ(c.szbreib, vorher.szbreib);
}

// ---------------------------------------------------------------------------
// Fill colours and captions shared by all CPTs

// The second "ändern" opens the colour dialog on the Es fill colour under
// the name "Steifemodul"; the colour chosen there lands in the Es bytes,
// the fs colour stays, and the fill dialog comes again.
TEST_F(CptDateiPruefung, EsFillColourChosenInTheColourDialog)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    tdrucksondierung& d = *drucksondierung;
    d.reibrot = 11, d.reibgruen = 12, d.reibblau = 13;
    d.esrot = 0x40, d.esgruen = 0x50, d.esblau = 0x60;
    zummenue(kCptA, QStringLiteral("&Farben Reibung + Es, phi, cu"));
    a.dialog(QStringLiteral("Drucksondierung"), QString(),
             [](TemplateDialog& w) { w.click(nter(w, QStringLiteral("ändern"), 2)); });
    QString name;
    quint32 start = 0;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog) << s(r.title);
        if (r.kind != platform::ModalKind::ColorDialog || !r.object)
            return 0;
        auto& f = *static_cast<platform::ColorDialogRequest*>(r.object);
        name = f.caption + QLatin1Char(' ') + r.title + QLatin1Char(' ') + r.text;
        start = f.rgb;
        f.rgb = 0x102030;
        return 1;
    });
    bool wieder = false;
    a.dialog(QStringLiteral("Drucksondierung"), QStringLiteral("&OK"), [&](TemplateDialog&) { wieder = true; });
    hinaus();
    laufen();
    EXPECT_TRUE(wieder);
    EXPECT_TRUE(name.contains(QStringLiteral("Steifemodul"))) << s(name);
    EXPECT_EQ(start, 0x405060u);
    EXPECT_EQ(d.esrot, 0x10);
    EXPECT_EQ(d.esgruen, 0x20);
    EXPECT_EQ(d.esblau, 0x30);
    EXPECT_EQ(d.reibrot, 11);
    EXPECT_EQ(d.reibgruen, 12);
    EXPECT_EQ(d.reibblau, 13);
}

// The caption dialog opened and closed with OK leaves the seven captions as
// they were, also one longer than the edits' 50 characters (as a settings
// file can bring it): nothing is cut without the user's doing.
TEST_F(CptDateiPruefung, CaptionsOnlyLookedAtStayWhole)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    tdrucksondierung& d = *drucksondierung;
    const QString lang = QStringLiteral("Spitzenwiderstand qc nach DIN EN ISO 22476-1 [MN/m²] gemessen");
    ASSERT_GT(lang.size(), 50);
    d.ueberspitzendruck = lang;
    d.ueberphi = QStringLiteral("phi' [°]");
    const std::array<QString, 7> vorher = {d.ueberspitzendruck, d.uebermantelreibung, d.ueberrf, d.ueberes,
                                           d.ueberphi,          d.uebercu,            d.ueberpwdr};
    QString gezeigt;
    zummenue(kCptA, QStringLiteral("&Beschriftungen"));
    a.dialog(QStringLiteral("Beschriftungen ändern"), QStringLiteral("&OK"),
             [&](TemplateDialog& w) { gezeigt = w.text(feld(w, QStringLiteral("Spitzenwiderstand:"))); });
    hinaus();
    laufen();
    EXPECT_TRUE(lang.startsWith(gezeigt.trimmed())) << s(gezeigt);
    const std::array<QString, 7> nachher = {d.ueberspitzendruck, d.uebermantelreibung, d.ueberrf, d.ueberes,
                                            d.ueberphi,          d.uebercu,            d.ueberpwdr};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(nachher[i].trimmed(), vorher[i]) << i;
}

// ---------------------------------------------------------------------------
// The readings export

// The "mit Mantelreibung" box starts as the last export left it; fields too
// narrow for a value widen, and u never goes out.
TEST_F(CptDateiPruefung, ExportRemembersTheFsSwitchAndWidensItsFields)
{
    cpt& c = messcpt(1, kCptA, {{12345.5f, -1234567.125f, 0.0000004f}, {0.0f, 0.0f, 100000.0f}});
    c.mitporenwasserdruck = kCptJa;
    c.pwdr[1] = 0.75f;
    c.pwdr[2] = 0.5f;
    const QString eins = ordner + QStringLiteral("/eins.txt"), zwei = ordner + QStringLiteral("/zwei.txt");
    bool start1 = false, start2 = true;
    zummenue(kCptA, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(eins);
    a.dialog(kMenue, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        const int box = knopfnr(d, QStringLiteral("&mit Mantelreibung"));
        ASSERT_NE(box, 0);
        start1 = d.isChecked(box);
        if (!d.isChecked(box))
            d.click(box);
    });
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(zwei);
    a.dialog(kMenue, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        const int box = knopfnr(d, QStringLiteral("&mit Mantelreibung"));
        ASSERT_NE(box, 0);
        d.click(box);
    });
    a.dialog(kMenue, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(QString());
    hinaus();
    laufen();
    (void)start1;
    EXPECT_EQ(drucksondierung->mitmantelreibung, kCptNein);
    EXPECT_EQ(lesen(eins), QByteArray("12345.500 -1234567.125000     0.000000\r\n"
                                      "   0.000     0.000000 100000.000000\r\n"));
    EXPECT_EQ(lesen(zwei), QByteArray("12345.500 -1234567.125000\r\n"
                                      "   0.000     0.000000\r\n"));

    // A further export starts with the box as the last one left it.
    a = Lauf{};
    zummenue(kCptA, QStringLiteral("als AS&CII-Date&i speichern"));
    a.datei(zwei);
    a.dialog(kMenue, QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
        const int box = knopfnr(d, QStringLiteral("&mit Mantelreibung"));
        ASSERT_NE(box, 0);
        start2 = d.isChecked(box);
    });
    hinaus();
    laufen();
    EXPECT_FALSE(start2);
}

// ---------------------------------------------------------------------------
// The file dialogs of the table files

namespace
{
/// What a file dialog showed at its start.
struct Dateidialog {
    platform::FileDialogMode modus = platform::FileDialogMode::Open;
    QString name;    ///< the file-name field, with the start folder before a bare name
    QString muster;  ///< every pattern of its type list
};

/// A file dialog: notes what it showed and chooses `name`.
void dateimerken(Dateidialog& ziel, const QString& name)
{
    platform::queueResponder([&ziel, name](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog) << s(r.title);
        if (r.kind != platform::ModalKind::FileDialog || !r.object)
            return 0;
        auto& f = *static_cast<platform::FileDialogRequest*>(r.object);
        ziel.modus = f.mode;
        ziel.name = QFileInfo(f.fileText).isAbsolute() || f.directory.isEmpty()
                        ? f.fileText
                        : f.directory + QLatin1Char('/') + f.fileText;
        ziel.name = QDir::cleanPath(ziel.name);
        for (const auto& m : f.filters)
            ziel.muster += m.patterns + QLatin1Char(';');
        f.selectedFiles = QStringList{name};
        return 1;
    });
}
} // namespace

// The first Es(Rf) dialog proposes the program's name with ".RFE" under the
// pattern "*.RFE"; the first cu dialog "VRD-LAMINOR.cuko_vrd". Saving is
// done in a save dialog, loading in an open dialog, and each next dialog
// starts from the file chosen last.
TEST_F(CptDateiPruefung, TableFileDialogsStartFromTheFileChosenLast)
{
    messcpt(1, kCptA, {{1, 1, 0.05f}});
    const QString rfe = ordner + QStringLiteral("/eigen.RFE");
    const QString cuko = ordner + QStringLiteral("/eigen.cuko_vrd");
    Dateidialog r1, r2, c1, c2;
    zummenue(kCptA, QStringLiteral("S&teifemodul = f(Rf)"));
    a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &speichern"));
    dateimerken(r1, rfe);
    a.dialog(kMenue + kCptA, QStringLiteral("Es(Rf) &laden"));
    dateimerken(r2, rfe);
    a.dialog(kMenue + kCptA, QStringLiteral("&fertig"));
    auswertung(QStringLiteral("Undränierte Scherf."));
    a.dialog(kCu + kCptA, QStringLiteral("&speichern"), [](TemplateDialog& w) {
        ankreuzen(w, QStringLiteral("Undränierte Scherf. darstellen"), true);
        ankreuzen(w, QStringLiteral("Korrelation verwenden"), true);
    });
    dateimerken(c1, cuko);
    a.dialog(kCu + kCptA, QStringLiteral("&laden"));
    dateimerken(c2, cuko);
    a.dialog(kCu + kCptA, QStringLiteral("&OK"));
    hinaus();
    laufen();
    EXPECT_TRUE(a.boxen().empty()) << a.alles();

    EXPECT_EQ(r1.modus, platform::FileDialogMode::Save);
    EXPECT_TRUE(r1.name.endsWith(QLatin1Char('/') + programmname + QStringLiteral(".RFE"))) << s(r1.name);
    EXPECT_TRUE(r1.muster.contains(QStringLiteral("*.RFE"), Qt::CaseInsensitive)) << s(r1.muster);
    EXPECT_EQ(r2.modus, platform::FileDialogMode::Open);
    EXPECT_EQ(r2.name, rfe);
    EXPECT_EQ(c1.modus, platform::FileDialogMode::Save);
    EXPECT_TRUE(c1.name.endsWith(QStringLiteral("/VRD-LAMINOR.cuko_vrd"))) << s(c1.name);
    EXPECT_EQ(c2.modus, platform::FileDialogMode::Open);
    EXPECT_EQ(c2.name, cuko);
    EXPECT_TRUE(QFile::exists(rfe));
    EXPECT_TRUE(QFile::exists(cuko));
}

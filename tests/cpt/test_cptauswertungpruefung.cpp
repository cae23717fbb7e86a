// The CPT collection as the user meets it: the CPT block of the document
// written line by line and read back through "speichern unter" (105) and
// "öffnen" (102), documents appended (103) beyond 20 CPTs, damaged CPT
// blocks that must leave the open document alone, the object clipboard's
// copy (204) and paste (205) of a CPT, deleting a CPT from its menu, and the
// evaluation's figures (Rf, Es, phi, cu, consistency classes, the sorts)
// for small readings sets worked out by hand and for a CPT of 7000 readings.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/klemmbrett.h"
#include "cpt/drucksondierung.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/profildaten.h"
#include "platform/testsupport.h"
#include "sheet/auswahl.h"
#include "sheet/schichtpolygone.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/protokoll.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <variant>

namespace
{

using namespace cpttest;

/// A real in the document's long form: blank or minus, one digit, a point,
/// 14 digits, "E", the exponent's sign and four digits.
QString lang(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(v));
    const QString t = QString::fromLatin1(buf);
    const qsizetype e = t.indexOf(QLatin1Char('E'));
    const int ex = t.mid(e + 1).toInt();
    return QString(v < 0 ? QLatin1Char('-') : QLatin1Char(' ')) + t.left(e) + QLatin1Char('E') +
           (ex < 0 ? QLatin1Char('-') : QLatin1Char('+')) + QStringLiteral("%1").arg(std::abs(ex), 4, 10, QLatin1Char('0'));
}

/// The lines of a document (CR LF), each read as a Latin-1 text.
QStringList dokzeilen(const QByteArray& b)
{
    QStringList z;
    for (const QByteArray& l : b.split('\n'))
        z << QString::fromLatin1(l.endsWith('\r') ? l.chopped(1) : l);
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

QByteArray zeilenbytes(const QStringList& z)
{
    QByteArray b;
    for (const QString& l : z)
        b += l.toLatin1() + "\r\n";
    return b;
}

/// The index of the CPT block's first line (the qc caption followed by the
/// Rf caption), -1 when none.
qsizetype blockanfang(const QStringList& z)
{
    for (qsizetype i = 0; i + 1 < z.size(); ++i)
        if (z[i] == QStringLiteral("Spitzenwiderstand qc [MN/m²]") && z[i + 1] == QStringLiteral("Rf [%]"))
            return i;
    return -1;
}

/// Every field of a CPT that the blocks carry, for comparisons.
/// Equal reals; with `neun` as far as nine decimals carry them (the
/// clipboard's number form), else to the bit.
bool gleich(float a, float b, bool neun)
{
    return neun ? std::fabs(double(a) - double(b)) <= 5.1e-10 + 1.2e-7 * std::fabs(double(b)) : a == b;
}

void gleichecpt(const cpt& a, const cpt& b, const std::string& wo, bool mitu = true, bool neun = false)
{
    SCOPED_TRACE(wo);
    EXPECT_EQ(a.bez, b.bez);
    EXPECT_EQ(a.textunter, b.textunter);
    EXPECT_EQ(a.dhoehe, b.dhoehe);
    const float fa[] = {a.xpos, a.szmax, a.szmaxreib, a.szb, a.dszb, a.disreib, a.szbreib, a.szmaxverh, a.szbverh,
                        a.disverh, a.dszbverh, a.rmag_achsen_cpt, a.szmaxes, a.szminpwdr, a.szmaxpwdr, a.szbpwdr,
                        a.dispwdr, a.dszbpwdr, a.rf_grenz_phi, a.szmin_phi, a.szmax_phi, a.dszb_phi, a.rf_grenz_cu,
                        a.szmin_cu, a.szmax_cu, a.dszb_cu, a.gam_mittel_cu, a.konus_fak_cu, a.sz_breite_es,
                        a.distanz_es, a.sz_breite_phi, a.distanz_phi, a.sz_breite_cu, a.distanz_cu, a.dszbes,
                        a.dszbreib, a.penbreite, a.sznull, a.szt};
    const float fb[] = {b.xpos, b.szmax, b.szmaxreib, b.szb, b.dszb, b.disreib, b.szbreib, b.szmaxverh, b.szbverh,
                        b.disverh, b.dszbverh, b.rmag_achsen_cpt, b.szmaxes, b.szminpwdr, b.szmaxpwdr, b.szbpwdr,
                        b.dispwdr, b.dszbpwdr, b.rf_grenz_phi, b.szmin_phi, b.szmax_phi, b.dszb_phi, b.rf_grenz_cu,
                        b.szmin_cu, b.szmax_cu, b.dszb_cu, b.gam_mittel_cu, b.konus_fak_cu, b.sz_breite_es,
                        b.distanz_es, b.sz_breite_phi, b.distanz_phi, b.sz_breite_cu, b.distanz_cu, b.dszbes,
                        b.dszbreib, b.penbreite, b.sznull, b.szt};
    for (size_t i = 0; i < std::size(fa); ++i)
        EXPECT_TRUE(gleich(fa[i], fb[i], neun)) << "real field " << i << ": " << fa[i] << " vs " << fb[i];
    const int ia[] = {a.steifemodul_mit_rf, a.artabshoehe, a.ro, a.ge, a.bl, a.cptbez_zereli, a.dszt, a.anzrfes,
                      a.anzwerte, a.mitreibung, a.mitspitzendruck, a.mitporenwasserdruck, a.mitverhaeltnis,
                      a.mites, a.mitphi, a.artphiformel, a.mitcu};
    const int ib[] = {b.steifemodul_mit_rf, b.artabshoehe, b.ro, b.ge, b.bl, b.cptbez_zereli, b.dszt, b.anzrfes,
                      b.anzwerte, b.mitreibung, b.mitspitzendruck, b.mitporenwasserdruck, b.mitverhaeltnis,
                      b.mites, b.mitphi, b.artphiformel, b.mitcu};
    for (size_t i = 0; i < std::size(ia); ++i)
        EXPECT_EQ(ia[i], ib[i]) << "whole field " << i;
    for (size_t r = 0; r < a.bisfaktabrfes.size(); ++r)
        EXPECT_TRUE(gleich(a.bisfaktabrfes[r].bis, b.bisfaktabrfes[r].bis, neun) &&
                    gleich(a.bisfaktabrfes[r].faktor, b.bisfaktabrfes[r].faktor, neun))
            << "Es(Rf) row " << r;
    EXPECT_TRUE(a.pwdr_stift.penwidth == b.pwdr_stift.penwidth && a.pwdr_stift.r == b.pwdr_stift.r &&
                a.pwdr_stift.g == b.pwdr_stift.g && a.pwdr_stift.b == b.pwdr_stift.b);
    EXPECT_EQ(a.myrgb, b.myrgb);
    int abweichend = 0;
    for (int i = 0; i <= kMaxMesswerte && abweichend < 5; ++i) {
        const size_t k = size_t(i);
        if (!gleich(a.tiefe[k], b.tiefe[k], neun) || !gleich(a.druck[k], b.druck[k], neun) ||
            !gleich(a.reib[k], b.reib[k], neun) || (mitu && !gleich(a.pwdr[k], b.pwdr[k], neun))) {
            ADD_FAILURE() << "reading " << i << ": " << a.tiefe[k] << " " << a.druck[k] << " " << a.reib[k] << " "
                          << a.pwdr[k] << " vs " << b.tiefe[k] << " " << b.druck[k] << " " << b.reib[k] << " "
                          << b.pwdr[k];
            ++abweichend;
        }
    }
}

class CptAuswertungPruefung : public CptFall
{
  protected:
    /// The small CPT of the line-by-line checks.
    cpt& kleinecpt(int nr)
    {
        cpt& c = messcpt(nr, QStringLiteral("DS Ä1"), {{1.0f, 10.0f, 0.1f}, {2.5f, 4.0f, 0.125f}});
        c.hoehetext = QStringLiteral("GOK");
        c.textunter = QStringLiteral("unter # zwei");
        c.dhoehe = 0.25f;
        c.xpos = 12.5f;
        c.pwdr[1] = 0.3f; // kept in memory, but u is not shown
        return c;
    }

    /// Saves the document as `name` through "speichern unter".
    QByteArray speichern(const QString& name)
    {
        Allesannehmen a1;
        a1.starten(ordner + QLatin1Char('/') + name);
        befehlausfuehren(105);
        a1.ende();
        return lesen(ordner + QLatin1Char('/') + name);
    }
    /// Opens (102) or appends (103) the file `pfad`; the boxes shown.
    QStringList laden(const QString& pfad, int befehl = 102)
    {
        datengesichert = true;
        Allesannehmen a1;
        a1.starten(pfad);
        befehlausfuehren(befehl);
        a1.ende();
        return a1.boxen;
    }

    float e(int i) const { return (*drucksondierung->eslf)[size_t(i)]; }
};

} // namespace

// ---------------------------------------------------------------------------
// The document block

// One CPT with its defaults, a height text that is no number, a text below
// with "#" and u readings that are not shown: the block in the document
// line by line as the format gives it. Opened again and saved again, the
// document is the same to the byte, the u values that are not shown
// included.
TEST_F(CptAuswertungPruefung, DocumentBlockLineByLineAndBackByteForByte)
{
    kleinecpt(1);
    const QByteArray erst = speichern(QStringLiteral("eins.kzq"));
    const QStringList z = dokzeilen(erst);
    const qsizetype b = blockanfang(z);
    ASSERT_GE(b, 0) << "no CPT block in the document";

    QStringList soll = {
        QStringLiteral("Spitzenwiderstand qc [MN/m²]"),
        QStringLiteral("Rf [%]"),
        QStringLiteral("Steifemodul [MN/m²]"),
        QStringLiteral("Mantelreibung fs [MN/m²]"),
        QStringLiteral("5"),
        QStringLiteral("5 # Reibungswinkel [°] # Undränierte Scherf. [kN/m²] # "),
        QStringLiteral("192 192 192"),
        QStringLiteral("192 192 192"),
        QStringLiteral("1"),
        QStringLiteral("DS Ä1"),
        QStringLiteral("0.0  m"),
        lang(0.25),
        QStringLiteral("unter # zwei"),
        QStringLiteral("0 0 0 ") + lang(0.4f),
    };
    for (double f : {12.5, 20.0, 4.0, 5.0, double(0.6f), 4.0, double(0.2f), 1.0, 5.0, 4.0, 1.0, 1.0, 40.0, 4.0,
                     10.0, 1.0})
        soll << lang(f);
    soll << lang(10) + QStringLiteral(" 1 ") + lang(0);
    soll << QStringLiteral("2");
    soll << QStringLiteral("5 # 1 # 0 # 5 # 6 # 45.0000 # 25.0000 # 5.0000 # 1.5000 # 6 # 1.5000 # 0.0000 # "
                           "200.0000 # 50.0000 # 10.0000 # 20.0000 # 4.0000 # 1.0000 # 4.0000 # 1.0000 # 1 # "
                           "5 # 5 # 5 # 5 #5 # 6 # ") +
                lang(20) + QStringLiteral(" # ");
    soll << QStringLiteral("5\t6\tflüssig\t2.000000\t242\t249\t255\tbreiig\t20.000000\t213\t234\t255\t"
                           "weich\t60.000000\t126\t176\t227\tsteif\t200.000000\t56\t127\t198\t"
                           "halbfest\t600.000000\t0\t85\t170\tfest\t2000.000000\t0\t60\t119\t");
    soll << QStringLiteral("6\t6\t") + lang(2) + QLatin1Char('\t') + lang(4) + QLatin1Char('\t') + lang(0.4f) +
                QLatin1Char('\t') + lang(1) + QStringLiteral("\tPorenwasserdruck [MN/m²]\t0\t0\t255\t") +
                lang(0.5) + QLatin1Char('\t') + lang(0) + QStringLiteral("\t255\t255\t255\t");
    soll << lang(1) + QLatin1Char(' ') + lang(10) + QLatin1Char(' ') + lang(0.1f) + QLatin1Char(' ') + lang(0.3f);
    soll << lang(2.5) + QLatin1Char(' ') + lang(4) + QLatin1Char(' ') + lang(0.125) + QLatin1Char(' ') + lang(0);
    soll << QStringLiteral("8");
    for (const bisfak& r : {bisfak{0.5f, 6}, {0.8f, 5}, {1.2f, 3.5f}, {1.6f, 2.5f}, {2.5f, 2}, {3.5f, 2},
                            {4.5f, 1.5f}, {99.9f, 1}})
        soll << lang(r.bis) + QLatin1Char(' ') + lang(r.faktor);

    for (qsizetype i = 0; i < soll.size(); ++i) {
        ASSERT_LT(b + i, z.size());
        EXPECT_EQ(s(z[b + i]), s(soll[i])) << "block line " << i + 1;
    }

    // Back in and out again.
    EXPECT_TRUE(laden(ordner + QStringLiteral("/eins.kzq")).isEmpty());
    ASSERT_EQ(drucksondierung->cptct, 1);
    const cpt& c = *drucksondierung->slot(1);
    EXPECT_EQ(c.bez, QStringLiteral("DS Ä1"));
    EXPECT_EQ(c.hoehe, 0.0f);
    EXPECT_EQ(c.anzwerte, 2);
    EXPECT_EQ(c.reib[2], 0.125f);
    // u is not shown, but its values in the file are kept: passed over,
    // they would be lost at the next save.
    EXPECT_FLOAT_EQ(c.pwdr[1], 0.3f);
    const QByteArray zweit = speichern(QStringLiteral("zwei.kzq"));
    EXPECT_TRUE(zweit == erst) << "the second save differs";
}

// Twenty CPTs of values away from every default (a name of blanks, a text
// below with blanks around it), one of them with 7000 readings and u shown, one with 14 Es(Rf) rows, eight consistency classes
// and the shared options changed: saved and opened again every CPT is as
// it was, the shared options too, and the second save is the same file.
TEST_F(CptAuswertungPruefung, TwentyFullCptsSurviveSaveAndOpen)
{
    for (int nr = 1; nr <= kMaxCpts; ++nr) {
        cpt& c = messcpt(nr, QStringLiteral("CPT %1 ö").arg(nr), {{0.5f, 1.0f + nr, 0.01f * nr}});
        c.hoehetext = QStringLiteral("%1.37 m").arg(100 + nr);
        c.hoehe = 100.37f + float(nr);
        c.dhoehe = -0.5f * float(nr);
        c.textunter = QStringLiteral("Text %1").arg(nr);
        c.xpos = 3.3f * float(nr);
        c.szmax = 30;
        c.szmaxreib = 0.33f;
        c.dszbreib = 0.11f;
        c.szminpwdr = -0.2f;
        c.rf_grenz_phi = 1.25f;
        c.rf_grenz_cu = 2.75f;
        c.gam_mittel_cu = 19.5f;
        c.konus_fak_cu = 15;
        c.szmin_phi = 20;
        c.sz_breite_cu = 3.5f;
        c.penbreite = 0.35f;
        c.sznull = 1;
        c.szt = 12.5f;
        c.dszt = 2;
        c.cptbez_zereli = 3;
        c.artabshoehe = 2;
        c.ro = 10;
        c.ge = 20;
        c.bl = 30;
        c.mitreibung = kCptNein;
        c.mites = kCptJa;
        c.mitphi = kCptJa;
        c.mitcu = kCptJa;
        c.artphiformel = quint8(1 + nr % 3);
        c.steifemodul_mit_rf = nr % 2 ? kCptJa : kCptNein;
        c.pwdr_stift = rstifttype_ext{0.7f, 1, 2, 3, 0};
        c.myrgb = rcolor_ext{250, 240, 230};
    }
    drucksondierung->slot(3)->bez = QString(15, QLatin1Char(' ')); // as the editor names a new CPT
    drucksondierung->slot(4)->textunter = QStringLiteral("  Leerzeichen # rundum  ");
    cpt& voll = *drucksondierung->slot(7);
    voll.mitporenwasserdruck = kCptJa;
    voll.anzwerte = kMaxMesswerte;
    for (int i = 1; i <= kMaxMesswerte; ++i) {
        voll.tiefe[size_t(i)] = 0.01f * float(i);
        voll.druck[size_t(i)] = 0.1f + 0.003f * float(i);
        voll.reib[size_t(i)] = 0.0001f * float(i % 97);
        voll.pwdr[size_t(i)] = -0.05f + 0.0002f * float(i % 31);
    }
    cpt& tabelle = *drucksondierung->slot(20);
    tabelle.anzrfes = kMaxRfesZeilen;
    for (int r = 1; r <= kMaxRfesZeilen; ++r)
        tabelle.bisfaktabrfes[size_t(r)] = bisfak{0.37f * float(r), 7.1f - 0.43f * float(r)};
    tdrucksondierung& d = *drucksondierung;
    d.anz_cu_konsistenz = 8;
    d.cu_konsistenz.resize(9);
    for (int k = 1; k <= 8; ++k)
        d.cu_konsistenz[size_t(k)] =
            tcu_konsistenz{QStringLiteral("Klasse %1 ä").arg(k), 3.3 * k * k, rcolor_ext{quint8(k), quint8(2 * k), quint8(3 * k)}};
    d.phi_mitpolygon = kCptNein;
    d.cu_mitpolygon = kCptNein;
    d.cu_korr_konsistenz = kCptNein;
    d.cu_korr_konsistenz_darstellen = kCptNein;
    d.es_alpha_darstellen = kCptJa;
    d.ueberphi = QStringLiteral("phi eigen");
    d.uebercu = QStringLiteral("cu eigen");
    d.ueberpwdr = QStringLiteral("u eigen");
    d.reibungfarbig = kCptNein;
    d.reibrot = 1;
    d.esblau = 77;

    std::vector<cpt> vorher;
    for (int nr = 1; nr <= kMaxCpts; ++nr)
        vorher.push_back(*d.slot(nr));
    const std::vector<tcu_konsistenz> klassen = d.cu_konsistenz;

    const QByteArray erst = speichern(QStringLiteral("voll.kzq"));
    befehlausfuehren(101);
    datengesichert = true;
    ASSERT_EQ(drucksondierung->cptct, 0);
    EXPECT_TRUE(laden(ordner + QStringLiteral("/voll.kzq")).isEmpty());
    ASSERT_EQ(drucksondierung->cptct, kMaxCpts);
    for (int nr = 1; nr <= kMaxCpts; ++nr)
        gleichecpt(*drucksondierung->slot(nr), vorher[size_t(nr - 1)], "CPT " + std::to_string(nr), nr == 7);
    tdrucksondierung& n = *drucksondierung;
    EXPECT_EQ(n.anz_cu_konsistenz, 8);
    ASSERT_GE(n.cu_konsistenz.size(), 9u);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(n.cu_konsistenz[size_t(k)].txt, klassen[size_t(k)].txt);
        EXPECT_NEAR(n.cu_konsistenz[size_t(k)].cu, klassen[size_t(k)].cu, 1e-6);
        EXPECT_EQ(n.cu_konsistenz[size_t(k)].myrgb, klassen[size_t(k)].myrgb);
    }
    EXPECT_EQ(n.phi_mitpolygon, kCptNein);
    EXPECT_EQ(n.cu_mitpolygon, kCptNein);
    EXPECT_EQ(n.cu_korr_konsistenz, kCptNein);
    EXPECT_EQ(n.cu_korr_konsistenz_darstellen, kCptNein);
    EXPECT_EQ(n.es_alpha_darstellen, kCptJa);
    EXPECT_EQ(n.ueberphi, QStringLiteral("phi eigen"));
    EXPECT_EQ(n.uebercu, QStringLiteral("cu eigen"));
    EXPECT_EQ(n.ueberpwdr, QStringLiteral("u eigen"));
    EXPECT_EQ(n.reibungfarbig, kCptNein);
    EXPECT_EQ(n.reibrot, 1);
    EXPECT_EQ(n.esblau, 77);
    EXPECT_TRUE(speichern(QStringLiteral("voll2.kzq")) == erst) << "the second save differs";
}

// Documents of older versions, read into the running collection as the
// document reader hands the block over: the lines a version lacks take
// their defaults, and older forms of the option, consistency and u lines
// set only their first value. The fourth value of a reading line is kept
// though u is not shown.
TEST_F(CptAuswertungPruefung, OlderLayoutsTakeTheirDefaults)
{
    auto block = [](int version, const QString& option, const QString& konsistenz, const QString& pwdr) {
        QStringList z = {QStringLiteral("qc"), QStringLiteral("Rf"), QStringLiteral("Es"), QStringLiteral("fs"),
                         QStringLiteral("6"), QStringLiteral("6"), QStringLiteral("1 2 3"),
                         QStringLiteral("4 5 6"), QStringLiteral("1"), QStringLiteral("Alt"),
                         QStringLiteral("12,5 m")};
        if (version >= 35)
            z << QStringLiteral("1.5");
        if (version >= 41)
            z << QStringLiteral("darunter");
        z << QStringLiteral("7 8 9 0.3");
        for (int i = 0; i < 16; ++i)
            z << QStringLiteral("%1").arg(2 + i);
        z << (version >= 24 ? QStringLiteral("8.5 2 1.5") : QStringLiteral("8.5"));
        z << QStringLiteral("2") << option << konsistenz << pwdr;
        z << QStringLiteral("1.0 5.0 0.1 0.7") << QStringLiteral("2.0 6.0 0.2 0.8");
        z << QStringLiteral("1") << QStringLiteral("50 2.5");
        return zeilenbytes(z);
    };
    struct Fall {
        const char* name;
        int version;
        QString option, konsistenz, pwdr;
        float dhoehe, sznull;
        int dszt;
        QString textunter;
    } faelle[] = {
        {"version 23", 23, QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("5"), 0, 0, 1, QString()},
        {"version 34", 34, QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("5"), 0, 1.5f, 2, QString()},
        {"version 40", 40, QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("5"), 1.5f, 1.5f, 2, QString()},
        {"version 51", 51, QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("5"), 1.5f, 1.5f, 2,
         QStringLiteral("darunter")},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        messcpt(1, QStringLiteral("vorher"), {{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
        drucksondierung->slot(1)->anzrfes = 3;
        drucksondierung->cu_konsistenz[1].txt = QStringLiteral("geändert");
        Speicherquelle q(block(f.version, f.option, f.konsistenz, f.pwdr));
        EXPECT_TRUE(drucksondierung->cpteinlesen(q, false, f.version));
        EXPECT_TRUE(q.fehler().isEmpty()) << s(q.fehler());
        EXPECT_TRUE(q.amende());
        ASSERT_EQ(drucksondierung->cptct, 1);
        const cpt& c = *drucksondierung->slot(1);
        EXPECT_EQ(c.bez, QStringLiteral("Alt"));
        EXPECT_FLOAT_EQ(c.hoehe, 12.5f) << "the comma of the height is a point";
        EXPECT_EQ(c.dhoehe, f.dhoehe);
        EXPECT_EQ(c.textunter, f.textunter);
        EXPECT_EQ(c.ro, 7);
        EXPECT_FLOAT_EQ(c.penbreite, 0.3f);
        EXPECT_EQ(c.xpos, 2.0f);
        EXPECT_EQ(c.distanz_es, 17.0f);
        EXPECT_EQ(c.szt, 8.5f);
        EXPECT_EQ(c.sznull, f.sznull);
        EXPECT_EQ(c.dszt, f.dszt);
        // The option line without "#": fs alone; phi and cu keep the defaults.
        EXPECT_EQ(c.mitreibung, 5);
        EXPECT_EQ(c.mitphi, kCptNein);
        EXPECT_EQ(c.mitcu, kCptNein);
        EXPECT_EQ(c.artphiformel, 1);
        EXPECT_FLOAT_EQ(c.rf_grenz_phi, 1.5f);
        EXPECT_FLOAT_EQ(c.konus_fak_cu, 20.0f);
        EXPECT_FLOAT_EQ(c.gam_mittel_cu, 10.0f);
        EXPECT_EQ(c.steifemodul_mit_rf, kCptJa);
        EXPECT_EQ(c.cptbez_zereli, 1);
        EXPECT_EQ(c.artabshoehe, 0);
        // The consistency line without TAB: the Rf switch alone, default classes.
        EXPECT_EQ(c.mitverhaeltnis, kCptNein);
        EXPECT_EQ(drucksondierung->anz_cu_konsistenz, 6);
        EXPECT_EQ(drucksondierung->cu_konsistenz[1].txt, QStringLiteral("flüssig"));
        // The u line without TAB: Es alone; u not shown, so the fourth value is passed over.
        EXPECT_EQ(c.mites, kCptJa);
        EXPECT_EQ(c.mitporenwasserdruck, kCptNein);
        EXPECT_EQ(c.szmaxpwdr, 2.0f);
        EXPECT_EQ(c.szminpwdr, 0.0f);
        EXPECT_EQ(drucksondierung->phi_mitpolygon, kCptNein);
        EXPECT_EQ(drucksondierung->cu_mitpolygon, kCptNein);
        ASSERT_EQ(c.anzwerte, 2);
        EXPECT_EQ(c.druck[2], 6.0f);
        EXPECT_FLOAT_EQ(c.reib[2], 0.2f);
        EXPECT_FLOAT_EQ(c.pwdr[2], 0.8f) << "u not shown, but not thrown away either";
        EXPECT_EQ(c.tiefe[3], 0.0f) << "the readings of the CPT before are gone";
        ASSERT_EQ(c.anzrfes, 1);
        EXPECT_EQ(c.bisfaktabrfes[1], (bisfak{50, 2.5f}));
    }
}

// The document written for a single profile carries the shared CPT lines
// and the count 0, and no CPT; opened, it leaves no CPT behind, and the
// shared captions it carries arrive.
TEST_F(CptAuswertungPruefung, SingleProfileDocumentCarriesNoCpt)
{
    erzeugerks(1);
    setzerksgrundwerte(*bohrprofile[1]);
    bohrprofile[1]->bez = QStringLiteral("BK 1");
    anzbohrprofile = 1;
    kleinecpt(1);
    messcpt(2, QStringLiteral("DS zwei"), {{1, 2, 0.02f}});
    drucksondierung->ueberrf = QStringLiteral("Rf eigen");
    const QByteArray b = dokumentbytes(true, 1);
    const QStringList z = dokzeilen(b);
    qsizetype anfang = -1;
    for (qsizetype i = 0; i + 1 < z.size(); ++i)
        if (z[i] == QStringLiteral("Spitzenwiderstand qc [MN/m²]") && z[i + 1] == QStringLiteral("Rf eigen"))
            anfang = i;
    ASSERT_GE(anfang, 0) << "no CPT block";
    ASSERT_LT(anfang + 8, z.size());
    EXPECT_EQ(s(z[anfang + 8]), "0");
    EXPECT_FALSE(z.contains(QStringLiteral("DS Ä1")));
    EXPECT_FALSE(z.contains(QStringLiteral("DS zwei")));

    const QString pfad = datei(ordner, QStringLiteral("profil.kzq"), b);
    befehlausfuehren(101);
    drucksondierung->ueberrf = QStringLiteral("Rf");
    EXPECT_TRUE(laden(pfad).isEmpty());
    EXPECT_EQ(drucksondierung->cptct, 0);
    EXPECT_EQ(drucksondierung->ueberrf, QStringLiteral("Rf eigen"));
    EXPECT_EQ(anzbohrprofile, 1);
}

// The shared lines and the TAB lines of a block in their other forms:
// phi and cu captions after "#" with blanks around them, an empty cu field
// (the default cu caption, not the one before), a line 6 without "#";
// two consistency classes; a u line whose caption field is empty (the u
// caption stays) and whose u switch is on (the fourth values are read).
// Option fields that are no number leave their defaults.
TEST_F(CptAuswertungPruefung, SharedAndTabLinesInTheirOtherForms)
{
    auto block = [](const QString& zeile6, const QString& option, const QString& konsistenz, const QString& pwdr) {
        QStringList z = {QStringLiteral("qc x"), QStringLiteral("Rf x"), QStringLiteral("Es x"),
                         QStringLiteral("fs x"), QStringLiteral("6"), zeile6, QStringLiteral("1 2 3"),
                         QStringLiteral("4 5 6"), QStringLiteral("1"), QStringLiteral("Neu"),
                         QStringLiteral("7.5 m"), QStringLiteral("0"), QString(), QStringLiteral("0 0 0 0.4")};
        for (int i = 0; i < 16; ++i)
            z << QStringLiteral("4");
        z << QStringLiteral("10 1 0") << QStringLiteral("1") << option << konsistenz << pwdr;
        z << QStringLiteral("1.0 5.0 0.1 0.7") << QStringLiteral("1") << QStringLiteral("99.9 1");
        return zeilenbytes(z);
    };
    const QString option = QStringLiteral(
        "6 # 2 # 1 # 5 # x # 45 # 25 # 5 # 1.2 # 5 # 1.5 # 0 # 200 # 50 # 18 # abc # 4 # 1 # 4 # 1 # 3 # 6 # 6 # 6 # 6 #5 # 5 # 25 # ");
    const QString konsistenz = QStringLiteral("5\t2\tweich\t40.5\t1\t2\t3\tfest\t400\t4\t5\t6\t");
    const QString pwdr = QStringLiteral("6\t5\t3\t4\t0.5\t1\t\t9\t8\t7\t0.25\t-0.5\t11\t12\t13\t");

    tdrucksondierung& d = *drucksondierung;
    d.ueberphi = QStringLiteral("phi vorher");
    d.uebercu = QStringLiteral("cu vorher");
    d.ueberpwdr = QStringLiteral("u vorher");
    Speicherquelle q(block(QStringLiteral("5 #   phi neu   #  # "), option, konsistenz, pwdr));
    ASSERT_TRUE(d.cpteinlesen(q, false, 51)) << s(q.fehler());
    EXPECT_TRUE(q.amende());
    EXPECT_EQ(d.ueberspitzendruck, QStringLiteral("qc x"));
    EXPECT_EQ(d.esfarbig, 5);
    EXPECT_EQ(d.ueberphi, QStringLiteral("phi neu"));
    EXPECT_EQ(d.uebercu, QStringLiteral("Undränierte Scherf. [kN/m²]"));
    EXPECT_EQ(d.ueberpwdr, QStringLiteral("u vorher"));
    EXPECT_EQ(d.reibgruen, 2);
    EXPECT_EQ(d.esblau, 6);
    ASSERT_EQ(d.cptct, 1);
    const cpt& c = *d.slot(1);
    EXPECT_FLOAT_EQ(c.hoehe, 7.5f);
    EXPECT_EQ(c.mitreibung, 6);
    EXPECT_EQ(c.cptbez_zereli, 2);
    EXPECT_EQ(c.artabshoehe, 1);
    EXPECT_EQ(c.mitphi, kCptNein) << "field 5 is no number: the default stays";
    EXPECT_FLOAT_EQ(c.rf_grenz_phi, 1.2f);
    EXPECT_EQ(c.mitcu, kCptJa);
    EXPECT_FLOAT_EQ(c.gam_mittel_cu, 18.0f);
    EXPECT_FLOAT_EQ(c.konus_fak_cu, 20.0f) << "field 16 is no number: the default stays";
    EXPECT_EQ(c.artphiformel, 3);
    EXPECT_EQ(d.phi_mitpolygon, kCptNein);
    EXPECT_EQ(d.cu_mitpolygon, kCptNein);
    EXPECT_EQ(d.cu_korr_konsistenz, kCptNein);
    EXPECT_EQ(c.steifemodul_mit_rf, kCptNein);
    EXPECT_EQ(d.cu_korr_konsistenz_darstellen, kCptJa);
    EXPECT_EQ(d.es_alpha_darstellen, kCptJa);
    EXPECT_FLOAT_EQ(c.rmag_achsen_cpt, 25.0f);
    EXPECT_EQ(c.mitverhaeltnis, kCptJa);
    ASSERT_EQ(d.anz_cu_konsistenz, 2);
    ASSERT_GE(d.cu_konsistenz.size(), 3u);
    EXPECT_EQ(d.cu_konsistenz[1], (tcu_konsistenz{QStringLiteral("weich"), 40.5, rcolor_ext{1, 2, 3}}));
    EXPECT_EQ(d.cu_konsistenz[2], (tcu_konsistenz{QStringLiteral("fest"), 400, rcolor_ext{4, 5, 6}}));
    EXPECT_EQ(c.mites, kCptNein);
    EXPECT_EQ(c.mitporenwasserdruck, kCptJa);
    EXPECT_FLOAT_EQ(c.szmaxpwdr, 3.0f);
    EXPECT_FLOAT_EQ(c.szbpwdr, 4.0f);
    EXPECT_FLOAT_EQ(c.dszbpwdr, 0.5f);
    EXPECT_FLOAT_EQ(c.dispwdr, 1.0f);
    EXPECT_EQ(c.pwdr_stift.r, 9);
    EXPECT_EQ(c.pwdr_stift.b, 7);
    EXPECT_FLOAT_EQ(c.pwdr_stift.penwidth, 0.25f);
    EXPECT_FLOAT_EQ(c.szminpwdr, -0.5f);
    EXPECT_EQ(c.myrgb, (rcolor_ext{11, 12, 13}));
    EXPECT_FLOAT_EQ(c.pwdr[1], 0.7f);

    // Line 6 without "#" (older files): the switch alone, both captions
    // back to their defaults.
    d.ueberphi = QStringLiteral("phi vorher");
    d.uebercu = QStringLiteral("cu vorher");
    Speicherquelle alt(block(QStringLiteral("6"), option, konsistenz, pwdr));
    ASSERT_TRUE(d.cpteinlesen(alt, false, 51)) << s(alt.fehler());
    EXPECT_EQ(d.esfarbig, 6);
    EXPECT_EQ(d.ueberphi, QStringLiteral("Reibungswinkel [°]"));
    EXPECT_EQ(d.uebercu, QStringLiteral("Undränierte Scherf. [kN/m²]"));
}

// 18 CPTs and a document of 5 appended: two come in, "Zu viele
// Drucksondierungen !!" is shown, and the layer polygon written after the
// CPTs in that document still arrives whole. Appended again at 20, no CPT
// comes in, the message comes again, and so does the polygon.
TEST_F(CptAuswertungPruefung, AppendBeyondTwentyKeepsTheRestOfTheFile)
{
    for (int nr = 1; nr <= 5; ++nr) {
        cpt& c = messcpt(nr, QStringLiteral("Neu %1").arg(nr), {{1, float(nr), 0.02f}, {2, 2.0f * nr, 0.04f}});
        c.anzrfes = 2;
        c.bisfaktabrfes[1] = {1, 3};
        c.bisfaktabrfes[2] = {50, 1.25f};
    }
    schichtpolygone->setzeanzahl(1);
    rschichtpolygon& p = schichtpolygone->polygon(1);
    for (const auto& [x, y] : {std::pair{20.0, 2.0}, {26.0, 2.0}, {26.0, 6.0}, {20.0, 6.0}}) {
        ++p.anzpkte;
        p.x[p.anzpkte] = x;
        p.y[p.anzpkte] = y;
    }
    p.txt1 = QStringLiteral("Hinter den CPTs");
    speichern(QStringLiteral("fuenf.kzq"));

    befehlausfuehren(101);
    for (int nr = 1; nr <= 18; ++nr)
        messcpt(nr, QStringLiteral("Alt %1").arg(nr), {{1, 1, 0.01f}});
    QStringList b = laden(ordner + QStringLiteral("/fuenf.kzq"), 103);
    EXPECT_TRUE(b.contains(QStringLiteral("Fehler: Zu viele Drucksondierungen !!"))) << s(b.join(QLatin1Char('\n')));
    ASSERT_EQ(drucksondierung->cptct, kMaxCpts);
    EXPECT_EQ(drucksondierung->slot(18)->bez, QStringLiteral("Alt 18"));
    EXPECT_EQ(drucksondierung->slot(19)->bez, QStringLiteral("Neu 1"));
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("Neu 2"));
    EXPECT_EQ(drucksondierung->slot(20)->druck[2], 4.0f);
    EXPECT_EQ(drucksondierung->slot(20)->anzrfes, 2);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("Hinter den CPTs"));
    EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 4);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[2], 26, 1e-9);

    b = laden(ordner + QStringLiteral("/fuenf.kzq"), 103);
    EXPECT_TRUE(b.contains(QStringLiteral("Fehler: Zu viele Drucksondierungen !!"))) << s(b.join(QLatin1Char('\n')));
    EXPECT_EQ(drucksondierung->cptct, kMaxCpts);
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("Neu 2"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("Hinter den CPTs"));
}

// A document whose CPT block is damaged: cut off in the readings, a count
// that is no number or negative, more readings or Es(Rf) rows than a CPT
// holds, a consistency class count without end. Opening it tells the user
// and leaves the open document as it was; a count beyond the limits is
// never taken as it stands.
TEST_F(CptAuswertungPruefung, DamagedBlocksLeaveTheOpenDocument)
{
    messcpt(1, QStringLiteral("Gut 1"), {{1, 5, 0.05f}, {2, 6, 0.06f}, {3, 7, 0.07f}});
    messcpt(2, QStringLiteral("Gut 2"), {{1, 8, 0.08f}, {2, 9, 0.09f}, {3, 10, 0.1f}});
    const QStringList gut = dokzeilen(speichern(QStringLiteral("gut.kzq")));
    const qsizetype g = gut.indexOf(QStringLiteral("Gut 2"));
    ASSERT_GT(g, 0);
    const qsizetype h = g + 22, j = g + 24;
    ASSERT_EQ(gut[h], QStringLiteral("3")) << "the count of readings";
    ASSERT_EQ(gut[g + 29], QStringLiteral("8")) << "the count of Es(Rf) rows";

    struct Fall {
        const char* name;
        QStringList zeilen;
        bool grenze; // a count beyond the limits: refused, or cut with a message
    };
    std::vector<Fall> faelle;
    faelle.push_back({"cut off in the readings", gut.mid(0, g + 27), false});
    QStringList z = gut;
    z[h] = QStringLiteral("drei");
    faelle.push_back({"count that is no number", z, false});
    z = gut;
    z[h] = QStringLiteral("-4");
    faelle.push_back({"negative count", z, false});
    z = gut;
    z[h] = QStringLiteral("7001");
    {
        QStringList mehr;
        for (int i = 1; i <= 7001; ++i)
            mehr << lang(0.01 * i) + QLatin1Char(' ') + lang(5) + QLatin1Char(' ') + lang(0.05) + QLatin1Char(' ') + lang(0);
        z = z.mid(0, g + 26) + mehr + z.mid(g + 29);
    }
    faelle.push_back({"7001 readings", z, true});
    z = gut;
    z[g + 29] = QStringLiteral("15");
    {
        QStringList mehr;
        for (int r = 1; r <= 15; ++r)
            mehr << lang(r) + QLatin1Char(' ') + lang(2);
        z = z.mid(0, g + 30) + mehr + z.mid(g + 38);
    }
    faelle.push_back({"15 Es(Rf) rows", z, true});
    z = gut;
    {
        QStringList felder = z[j].split(QLatin1Char('\t'));
        ASSERT_GE(felder.size(), 3);
        felder[1] = QStringLiteral("2000000000");
        z[j] = felder.join(QLatin1Char('\t'));
    }
    faelle.push_back({"consistency class count without end", z, true});

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        befehlausfuehren(101);
        messcpt(1, QStringLiteral("Offen"), {{0.5f, 2, 0.02f}});
        drucksondierung->cptct = 1;
        const QByteArray vorher = dokumentbytes();
        const QString pfad = ordner + QStringLiteral("/kaputt.kzq");
        {
            QFile d(pfad);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
            d.write(zeilenbytes(f.zeilen));
        }
        const QStringList boxen = laden(pfad);
        EXPECT_FALSE(boxen.isEmpty()) << "the user is not told";
        const bool behalten = dokumentbytes() == vorher;
        if (!f.grenze) {
            EXPECT_TRUE(behalten) << "the open document changed; boxes: " << s(boxen.join(QLatin1Char('\n')));
            continue;
        }
        if (!behalten) {
            // Read with the surplus cut: never more than a CPT holds.
            for (int nr = 1; nr <= drucksondierung->cptct; ++nr) {
                EXPECT_LE(drucksondierung->slot(nr)->anzwerte, kMaxMesswerte);
                EXPECT_LE(drucksondierung->slot(nr)->anzrfes, kMaxRfesZeilen);
            }
            EXPECT_LE(drucksondierung->anz_cu_konsistenz, kMaxCuKlassenGelesen);
            EXPECT_EQ(qsizetype(drucksondierung->cu_konsistenz.size()), qsizetype(drucksondierung->anz_cu_konsistenz) + 1);
        }
    }
}

// A damaged CPT opened or appended used to leave the u caption it had read
// before it failed, though the open document was given back: a document
// without CPTs holds no u caption to give back from. Now a CPT's shared
// values are taken over only once the whole CPT was read.
TEST_F(CptAuswertungPruefung, DamagedCptLeavesTheSharedValuesOfADocumentWithoutCpts)
{
    messcpt(1, QStringLiteral("Fremd"), {{1, 5, 0.05f}, {2, 6, 0.06f}, {3, 7, 0.07f}});
    drucksondierung->ueberpwdr = QStringLiteral("u anderswo");
    const QStringList gut = dokzeilen(speichern(QStringLiteral("fremd.kzq")));
    const qsizetype g = gut.indexOf(QStringLiteral("Fremd"));
    ASSERT_GT(g, 0);
    ASSERT_TRUE(gut[g + 25].contains(QStringLiteral("u anderswo"))) << "the pore-pressure line";
    const QString pfad = ordner + QStringLiteral("/kaputt.kzq");
    {
        QFile d(pfad);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly | QIODevice::Truncate));
        d.write(zeilenbytes(gut.mid(0, g + 27))); // cut off after the first reading
    }

    for (const int befehl : {102, 103}) {
        SCOPED_TRACE(befehl == 102 ? "opened" : "appended");
        befehlausfuehren(101);
        drucksondierung->ueberpwdr = QStringLiteral("u vom Nutzer");
        const QByteArray vorher = dokumentbytes();
        const QStringList boxen = laden(pfad, befehl);
        EXPECT_FALSE(boxen.isEmpty()) << "the user is not told";
        EXPECT_EQ(drucksondierung->cptct, 0);
        EXPECT_EQ(s(drucksondierung->ueberpwdr), "u vom Nutzer");
        EXPECT_TRUE(dokumentbytes() == vorher) << "the open document changed";
    }
}

// ---------------------------------------------------------------------------
// The object clipboard

// A selected CPT copied: the clipboard holds the header and the body one
// value a line in the order of the format ("0.0" for a height text that is
// no number). Pasted, it is a new CPT after the last, selected, equal in
// every field; the source's eight consistency classes replace the six.
TEST_F(CptAuswertungPruefung, CopyAndPasteOfACpt)
{
    cpt& c = kleinecpt(1);
    messcpt(2, QStringLiteral("Zweite"), {{1, 1, 0.01f}});
    tdrucksondierung& d = *drucksondierung;
    d.anz_cu_konsistenz = 8;
    d.cu_konsistenz.resize(9);
    d.cu_konsistenz[7] = tcu_konsistenz{QStringLiteral("sehr fest"), 5000, rcolor_ext{1, 2, 3}};
    d.cu_konsistenz[8] = tcu_konsistenz{QStringLiteral("hart"), 9000, rcolor_ext{4, 5, 6}};
    auswahl().info(false);
    c.selek = true;
    befehlausfuehren(204);

    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    const QStringList z = ck.zeichenketten;
    const qsizetype k = z.indexOf(QStringLiteral("Klemmbrett Druckso"));
    ASSERT_GE(k, 0) << s(z.join(QLatin1Char('|')));
    using Wert = std::variant<QString, double>;
    std::vector<Wert> soll = {QStringLiteral("Spitzenwiderstand qc [MN/m²]"), QStringLiteral("Rf [%]"),
                              QStringLiteral("Porenwasserdruck [MN/m²]"), QStringLiteral("Steifemodul [MN/m²]"),
                              QStringLiteral("Undränierte Scherf. [kN/m²]"), QStringLiteral("Reibungswinkel [°]"),
                              QStringLiteral("Mantelreibung fs [MN/m²]")};
    for (double v : std::initializer_list<double>{5, 5, 192, 192, 192, 192, 192, 192, 2})
        soll.push_back(v);
    soll.push_back(QStringLiteral("DS Ä1"));
    soll.push_back(QStringLiteral("0.0"));
    soll.push_back(0.25);
    soll.push_back(QStringLiteral("unter # zwei"));
    for (double v : std::initializer_list<double>{0.0, 0.0, 0.0, 0.4, 0.0, 0.0, 255.0, 0.5, 255.0, 255.0, 255.0, // pens and colour
                     12.5, 20, 4, 5, 0.6, 4, 0.2, 1, 5, 4, 1, 1, 0, 2, 4, 0.4, 1, 40, 4, 4, 4, 10, 1, 1, 1, 10,
                     1, 1, 0, 2,                   // dszt, alignment, sznull, count
                     5, 5, 5, 6, 1, 6,             // switches
                     1.5, 20, 1.5, 5, 0, 200, 50, 10, 20, 25, 45, // phi and cu
                     5, 6, 6, 0,                   // Rf, Es, u, depth labels
                     1, 10, 0.1, 0.3, 2.5, 4, 0.125, 0, // readings
                     8, 0.5, 6, 0.8, 5, 1.2, 3.5, 1.6, 2.5, 2.5, 2, 3.5, 2, 4.5, 1.5, 99.9, 1, // Es(Rf)
                     5, 5, 5, 5, 6, 8})
        soll.push_back(v);
    const char* namen[] = {"flüssig", "breiig", "weich", "steif", "halbfest", "fest"};
    const double grenzen[] = {2, 20, 60, 200, 600, 2000};
    for (int i = 0; i < 6; ++i) {
        soll.push_back(QString::fromUtf8(namen[i]));
        soll.push_back(grenzen[i]);
        for (int f = 0; f < 3; ++f)
            soll.push_back(double(d.cu_konsistenz[size_t(i + 1)].myrgb.*(f == 0   ? &rcolor_ext::r
                                                                          : f == 1 ? &rcolor_ext::g
                                                                                   : &rcolor_ext::b)));
    }
    for (Wert w : {Wert{QStringLiteral("sehr fest")}, Wert{5000.0}, Wert{1.0}, Wert{2.0}, Wert{3.0},
                   Wert{QStringLiteral("hart")}, Wert{9000.0}, Wert{4.0}, Wert{5.0}, Wert{6.0}})
        soll.push_back(w);
    ASSERT_GE(z.size(), k + 1 + qsizetype(soll.size()));
    for (size_t i = 0; i < soll.size(); ++i) {
        const QString ist = z[k + 1 + qsizetype(i)];
        if (std::holds_alternative<QString>(soll[i])) {
            EXPECT_EQ(s(ist), s(std::get<QString>(soll[i]))) << "clipboard value " << i + 1;
        } else {
            bool ok = false;
            const double v = ist.trimmed().toDouble(&ok);
            EXPECT_TRUE(ok) << "clipboard value " << i + 1 << ": " << s(ist);
            // Singles carry about seven digits.
            EXPECT_NEAR(v, std::get<double>(soll[i]), 1e-7 * std::max(1.0, std::fabs(v))) << "clipboard value " << i + 1;
        }
    }

    // Into a collection with the six default classes.
    d.null_cu_konsistenz();
    const cpt quelle = c;
    befehlausfuehren(205);
    ASSERT_EQ(d.cptct, 3);
    cpt& neu = *d.slot(3);
    EXPECT_TRUE(neu.selek);
    EXPECT_EQ(neu.hoehetext, QStringLiteral("0.0"));
    EXPECT_EQ(neu.hoehe, 0.0f);
    cpt vergleich = quelle;
    gleichecpt(neu, vergleich, "pasted CPT", true, true);
    EXPECT_EQ(d.anz_cu_konsistenz, 8);
    ASSERT_GE(d.cu_konsistenz.size(), 9u);
    EXPECT_EQ(d.cu_konsistenz[8].txt, QStringLiteral("hart"));
    EXPECT_EQ(d.cu_konsistenz[8].cu, 9000.0);
}

// Two selected CPTs, one of 7000 readings with u shown and awkward values,
// copied and pasted: two new CPTs after the last, in their order, each
// equal to its source to the last reading (as far as the clipboard's nine
// decimals carry a value).
TEST_F(CptAuswertungPruefung, CopyAndPasteOfTwoCptsOneOfThemFull)
{
    std::vector<Lesung> w;
    for (int i = 1; i <= kMaxMesswerte; ++i)
        w.push_back({0.013f * float(i), 0.1f + 0.0037f * float(i), 0.00017f * float(i % 113)});
    cpt& voll = messcpt(1, QStringLiteral("Voll"), w);
    voll.mitporenwasserdruck = kCptJa;
    for (int i = 1; i <= kMaxMesswerte; ++i)
        voll.pwdr[size_t(i)] = -0.123456f + 0.000321f * float(i % 57);
    voll.anzrfes = kMaxRfesZeilen;
    for (int r = 1; r <= kMaxRfesZeilen; ++r)
        voll.bisfaktabrfes[size_t(r)] = bisfak{0.3333f * float(r), 6.6667f - 0.3f * float(r)};
    voll.hoehetext = QStringLiteral("101.234 m");
    voll.szmaxreib = 0.123457f;
    cpt& klein = messcpt(2, QStringLiteral("Klein"), {{0.7f, 3.3f, 0.033f}});
    klein.xpos = 33.3f;
    const cpt q1 = voll, q2 = klein;
    auswahl().info(false);
    voll.selek = true;
    klein.selek = true;
    befehlausfuehren(204);
    Allesannehmen a1;
    a1.starten(QString());
    befehlausfuehren(205);
    a1.ende();
    EXPECT_TRUE(a1.boxen.isEmpty()) << s(a1.boxen.join(QLatin1Char('\n')));
    ASSERT_EQ(drucksondierung->cptct, 4);
    gleichecpt(*drucksondierung->slot(3), q1, "pasted full CPT", true, true);
    gleichecpt(*drucksondierung->slot(4), q2, "pasted small CPT", true, true);
    EXPECT_EQ(drucksondierung->slot(3)->hoehetext, QStringLiteral("101.234 m"));
    EXPECT_FLOAT_EQ(drucksondierung->slot(3)->hoehe, 101.234f);
}

// Pasting at 20 CPTs is refused with "Zu viele Drucksondierungen !!" and
// reads nothing; a body cut short, or one whose counts go beyond what a
// CPT holds, adds no CPT and leaves the document as it was: the CPTs
// there and what all CPTs share (captions, switches, consistency classes).
TEST_F(CptAuswertungPruefung, PasteRefusedAtTwentyAndForDamagedBodies)
{
    cpt& c = kleinecpt(1);
    auswahl().info(false);
    c.selek = true;
    befehlausfuehren(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    const QStringList gut = ck.zeichenketten;
    const qsizetype k = gut.indexOf(QStringLiteral("Klemmbrett Druckso"));
    ASSERT_GE(k, 0);
    // Position of anzwerte: header + 7 strings + 8 bytes + count + 4 + 11 + 26 + 3 = k + 61.
    const qsizetype anz = k + 61;
    ASSERT_EQ(gut[anz].trimmed(), QStringLiteral("2"));
    const qsizetype rfes = anz + 1 + 6 + 11 + 4 + 8;
    ASSERT_EQ(gut[rfes].trimmed(), QStringLiteral("8"));
    const qsizetype klassen = rfes + 1 + 16 + 5;
    ASSERT_EQ(gut[klassen].trimmed(), QStringLiteral("6"));

    struct Fall {
        const char* name;
        QStringList zeilen;
    };
    std::vector<Fall> faelle;
    // Readings begin at anz + 22 (after 6 switches, 11 reals and 4 switches).
    faelle.push_back({"cut off in the readings", gut.mid(0, anz + 25)});
    faelle.push_back({"cut off in the classes", gut.mid(0, gut.size() - 3)});
    QStringList z = gut.mid(0, anz + 25);
    z[k + 1] = QStringLiteral("qc anderswo");
    z[k + 9] = QStringLiteral("1");
    faelle.push_back({"other captions and switches, cut off in the readings", z});
    z = gut;
    z[anz] = QStringLiteral("7001");
    for (int i = 0; i < 7001 - 2; ++i)
        z.insert(anz + 19 + 8, QStringLiteral("1.0"));
    for (int i = 0; i < 3 * (7001 - 2); ++i)
        z.insert(anz + 19 + 8, QStringLiteral("1.0"));
    faelle.push_back({"7001 readings", z});
    z = gut;
    z[rfes] = QStringLiteral("15");
    for (int i = 0; i < 2 * 7; ++i)
        z.insert(rfes + 17, QStringLiteral("99.5"));
    faelle.push_back({"15 Es(Rf) rows", z});
    z = gut;
    z[anz] = QStringLiteral("-3");
    faelle.push_back({"negative count", z});

    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case starts from the shared values of a fresh collection.
        {
            tdrucksondierung& d = *drucksondierung;
            const tdrucksondierung frisch;
            d.ueberspitzendruck = frisch.ueberspitzendruck;
            d.ueberrf = frisch.ueberrf;
            d.ueberpwdr = frisch.ueberpwdr;
            d.ueberes = frisch.ueberes;
            d.uebercu = frisch.uebercu;
            d.ueberphi = frisch.ueberphi;
            d.uebermantelreibung = frisch.uebermantelreibung;
            d.reibungfarbig = frisch.reibungfarbig;
            d.esfarbig = frisch.esfarbig;
            d.null_cu_konsistenz();
        }
        tklemmbrett neu;
        neu.zeichenketten = f.zeilen;
        ASSERT_TRUE(neu.schreiben(false));
        const QByteArray vorher = dokumentbytes();
        Allesannehmen a1;
        a1.starten(QString());
        befehlausfuehren(205);
        a1.ende();
        EXPECT_EQ(drucksondierung->cptct, 1) << s(a1.boxen.join(QLatin1Char('\n')));
        EXPECT_LE(drucksondierung->slot(1)->anzwerte, kMaxMesswerte);
        EXPECT_LE(drucksondierung->slot(1)->anzrfes, kMaxRfesZeilen);
        if (drucksondierung->slot(2)) {
            EXPECT_LE(drucksondierung->slot(2)->anzwerte, kMaxMesswerte);
            EXPECT_LE(drucksondierung->slot(2)->anzrfes, kMaxRfesZeilen);
        }
        const QByteArray nachher = dokumentbytes();
        if (nachher != vorher) {
            const QStringList va = dokzeilen(vorher), na = dokzeilen(nachher);
            QStringList unterschied;
            for (qsizetype i = 0; i < std::max(va.size(), na.size()) && unterschied.size() < 6; ++i)
                if (va.value(i) != na.value(i))
                    unterschied << QStringLiteral("line %1: \"%2\" became \"%3\"").arg(i + 1).arg(va.value(i), na.value(i));
            ADD_FAILURE() << "the document changed: " << s(unterschied.join(QLatin1Char('\n')));
        }
    }

    // Twenty CPTs: the good body is refused.
    for (int nr = 2; nr <= kMaxCpts; ++nr)
        messcpt(nr, QStringLiteral("DS %1").arg(nr), {{1, 1, 0.01f}});
    tklemmbrett wieder;
    wieder.zeichenketten = gut;
    ASSERT_TRUE(wieder.schreiben(false));
    a.box(QStringLiteral("OK"));
    befehlausfuehren(205);
    const auto b = a.boxen();
    ASSERT_EQ(b.size(), 1u) << a.alles();
    EXPECT_EQ(b[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(s(b[0].text), "Zu viele Drucksondierungen !!");
    EXPECT_EQ(drucksondierung->cptct, kMaxCpts);
    EXPECT_EQ(drucksondierung->slot(20)->bez, QStringLiteral("DS 20"));
}

// ---------------------------------------------------------------------------
// Slots

// CPT 1 of 3 deleted from its menu: the two left are the former CPTs 2
// and 3 in every field, table and reading; slot 3 stays, reset to the
// defaults, without a reading of the CPT that stood there.
TEST_F(CptAuswertungPruefung, DeletingMovesTheOthersDownAndResetsTheLastSlot)
{
    messcpt(1, QStringLiteral("Eins"), {{1, 1, 0.01f}});
    cpt& zwei = messcpt(2, QStringLiteral("Zwei"), {{1, 2, 0.02f}, {2, 3, 0.03f}});
    zwei.anzrfes = 2;
    zwei.bisfaktabrfes[1] = {1, 4};
    zwei.bisfaktabrfes[2] = {9, 2};
    zwei.mitporenwasserdruck = kCptJa;
    zwei.pwdr[2] = 0.4f;
    zwei.textunter = QStringLiteral("zwei");
    cpt& drei = messcpt(3, QStringLiteral("Drei"), {{1, 4, 0.04f}, {2, 5, 0.05f}, {3, 6, 0.06f}, {4, 7, 0.07f}});
    drei.xpos = 40;
    drei.szt = 4;
    drei.artphiformel = 3;
    const cpt alt2 = zwei, alt3 = drei;

    zummenue(QStringLiteral("Eins"), QStringLiteral("&löschen"));
    a.box(QStringLiteral("ja"));
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    ASSERT_EQ(drucksondierung->cptct, 2);
    gleichecpt(*drucksondierung->slot(1), alt2, "former CPT 2");
    gleichecpt(*drucksondierung->slot(2), alt3, "former CPT 3");
    const cpt* rest = drucksondierung->slot(3);
    ASSERT_NE(rest, nullptr) << "the slot stays allocated";
    const cpt frisch;
    cpt vergleich = frisch;
    vergleich.bisfaktabrfes = standardrfes();
    gleichecpt(*rest, vergleich, "reset slot 3");
    EXPECT_EQ(rest->bisfaktabrfes[0], bisfak{});
    EXPECT_EQ(rest->hoehetext.left(5), QStringLiteral("0.00 "));
}

// Five CPTs, one of 7000 readings with u and its own Es(Rf) table; a new
// document (101) leaves no CPT, and a document of two opened then fills
// slots 1 and 2 only. New CPTs made in the editor ("neue") in slots 3 and
// 4 that held the old CPTs start from the defaults, without a name, a
// reading or a table row of the CPTs that stood there (the editor names
// them with 15 blanks).
TEST_F(CptAuswertungPruefung, ReusedSlotsStartFromTheDefaults)
{
    messcpt(1, QStringLiteral("Zwei 1"), {{1, 3, 0.03f}});
    messcpt(2, QStringLiteral("Zwei 2"), {{1, 4, 0.04f}, {2, 5, 0.05f}});
    speichern(QStringLiteral("zwei.kzq"));
    for (int nr = 3; nr <= 5; ++nr)
        messcpt(nr, QStringLiteral("Alt %1").arg(nr), {{1, float(nr), 0.01f}});
    std::vector<Lesung> w;
    for (int i = 1; i <= kMaxMesswerte; ++i)
        w.push_back({0.01f * float(i), 7, 0.07f});
    cpt& voll = messcpt(4, QStringLiteral("Voll"), w);
    voll.mitporenwasserdruck = kCptJa;
    for (int i = 1; i <= kMaxMesswerte; ++i)
        voll.pwdr[size_t(i)] = 0.5f;
    voll.anzrfes = 14;
    for (int r = 1; r <= 14; ++r)
        voll.bisfaktabrfes[size_t(r)] = {float(r), 9};
    voll.xpos = 77;
    voll.textunter = QStringLiteral("alt");

    befehlausfuehren(101);
    EXPECT_EQ(drucksondierung->cptct, 0);
    EXPECT_TRUE(laden(ordner + QStringLiteral("/zwei.kzq")).isEmpty());
    ASSERT_EQ(drucksondierung->cptct, 2);
    EXPECT_EQ(drucksondierung->slot(2)->bez, QStringLiteral("Zwei 2"));

    for (int mal = 0; mal < 2; ++mal) {
        a.dialog(kWahl, QStringLiteral("&neue"));
        a.dialog(kMenue, QStringLiteral("&fertig"));
    }
    a.dialog(kWahl, QStringLiteral("&zur Menüleiste"));
    laufen();
    ASSERT_EQ(drucksondierung->cptct, 4);
    cpt vergleich;
    vergleich.bisfaktabrfes = standardrfes();
    vergleich.bez = QString(15, QLatin1Char(' ')); // the editor names a new CPT with 15 blanks
    for (int nr = 3; nr <= 4; ++nr) {
        const cpt& c = *drucksondierung->slot(nr);
        gleichecpt(c, vergleich, "new CPT " + std::to_string(nr));
        EXPECT_EQ(s(c.hoehetext), "0.00 m");
    }
}

// ---------------------------------------------------------------------------
// Evaluation figures worked out by hand

// phi by each formula for qc 5, 10, 20, 28 and the cap at 28 (fs small, so
// every Rf lies below the limit 1.5):
//   qc   formula 1  formula 2  formula 3
//   5    32.68      34.04      32.44
//   10   36.70      37.16      36.50
//   20   40.34      40.28      40.56
//   28   41.98      41.79      42.54
//   50   as 28
// and readings that give 0: qc 4.98, qc 0, qc −3, Rf 1.6 above the limit.
TEST_F(CptAuswertungPruefung, FrictionAngleTable)
{
    cpt& c = messcpt(1, QStringLiteral("Phi"),
                     {{1, 5, 0.01f}, {2, 10, 0.01f}, {3, 20, 0.01f}, {4, 28, 0.01f}, {5, 50, 0.01f},
                      {6, 4.98f, 0.001f}, {7, 0, 0}, {8, -3, 0}, {9, 10, 0.16f}});
    drucksondierung->phi_mitpolygon = kCptNein; // after the slot is made: a new slot resets it
    auto f1 = [](double q) { return std::atan(0.15 * std::log(q) + 0.4) * 180.0 / M_PI; };
    auto f2 = [](double q) { return 26.8 + 4.5 * std::log(q); };
    auto f3 = [](double q) { return 23 + 13.5 * std::log10(q); };
    const double qs[] = {5, 10, 20, 28, 28};
    const double gerundet[3][4] = {{32.68, 36.70, 40.34, 41.98}, {34.04, 37.16, 40.28, 41.79}, {32.44, 36.50, 40.56, 42.54}};
    for (int formel = 1; formel <= 3; ++formel) {
        SCOPED_TRACE("formula " + std::to_string(formel));
        c.artphiformel = quint8(formel);
        drucksondierung->berechnereibungswinkel(c);
        for (int i = 0; i < 5; ++i) {
            const double soll = formel == 1 ? f1(qs[i]) : formel == 2 ? f2(qs[i]) : f3(qs[i]);
            EXPECT_NEAR(e(i + 1), soll, 1e-4) << "reading " << i + 1;
            if (i < 4) {
                EXPECT_NEAR(e(i + 1), gerundet[formel - 1][i], 0.006) << "reading " << i + 1;
            }
        }
        for (int i = 6; i <= 9; ++i)
            EXPECT_EQ(e(i), 0.0f) << "reading " << i;
    }
}

// cu = (qc − t · gam / 1000) / Nk · 1000 for readings whose Rf is at least
// the limit 1.5 (the density polygon not in use):
//   t   qc    fs     gam  Nk    cu
//   10  2.0   0.06   19   15    (2 − 0.19) / 15 · 1000 = 120.667
//   5   1.0   0.05   10   20    47.5
//   0   0     0.01   10   20    qc 0 counts as 0.001: 0.05
//   2   1.0   −0.05  10   20    Rf −5 below the limit: 0
//   1   25    0.375  10   20    Rf exactly 1.5: (25 − 0.01)/20·1000 = 1249.5
// Then Nk so small that cu leaves every number range: 0, not infinity.
TEST_F(CptAuswertungPruefung, ShearStrengthTable)
{
    messcpt(1, QStringLiteral("Cu"), {});
    drucksondierung->cu_mitpolygon = kCptNein; // after the slot is made: a new slot resets it
    struct Fall {
        float t, qc, fs, gam, nk;
        double cu;
    } faelle[] = {
        {10, 2.0f, 0.06f, 19, 15, (2.0 - 0.19) / 15 * 1000}, {5, 1.0f, 0.05f, 10, 20, 47.5},
        {0, 0, 0.01f, 10, 20, 0.05},                         {2, 1.0f, -0.05f, 10, 20, 0},
        {1, 25, 0.375f, 10, 20, 1249.5},                       {0, 3e38f, 3e37f, 10, 1e-30f, 0},
    };
    for (const Fall& f : faelle) {
        cpt& c = messcpt(1, QStringLiteral("Cu"), {{f.t, f.qc, f.fs}});
        c.gam_mittel_cu = f.gam;
        c.konus_fak_cu = f.nk;
        drucksondierung->berechnescherfestigkeit(c);
        EXPECT_TRUE(std::isfinite(e(1))) << "t " << f.t << " qc " << f.qc;
        EXPECT_NEAR(e(1), f.cu, 1e-3 * std::max(1.0, f.cu)) << "t " << f.t << " qc " << f.qc;
    }
}

// Es from the CPT's own table for Rf on a bound, below the first, above
// the last, of a negative fs and of qc ≤ 0, with a table of three rows:
//   row 1: Rf ≤ 0.5 → 4;  row 2: ≤ 2.5 → 2;  row 3: ≤ 10 → 1.5
//   qc   fs      Rf       alpha  Es
//   25   0.125   0.5      4      100   (on the bound: the lower row)
//   10   0.25    2.5      2      20
//   10   0.5     5        1.5    15
//   0.5  0.75    150      1      0.5   (above the last bound)
//   10   −0.1    −1       1      10
//   0    0.5     5000     1      0     (Rf with 0.01, Es with qc itself)
//   −2   0.5     5000     1      −2
//   10   0       0        1      10
TEST_F(CptAuswertungPruefung, StiffnessModulusFromTheCptsTable)
{
    cpt& c = messcpt(1, QStringLiteral("Es"),
                     {{1, 25, 0.125f}, {2, 10, 0.25f}, {3, 10, 0.5f}, {4, 0.5f, 0.75f}, {5, 10, -0.1f},
                      {6, 0, 0.5f}, {7, -2, 0.5f}, {8, 10, 0}});
    c.anzrfes = 3;
    c.bisfaktabrfes[1] = {0.5f, 4};
    c.bisfaktabrfes[2] = {2.5f, 2};
    c.bisfaktabrfes[3] = {10, 1.5f};
    c.steifemodul_mit_rf = kCptJa;
    drucksondierung->berechnesteifemodul(c);
    const float soll[] = {100, 20, 15, 0.5f, 10, 0, -2, 10};
    for (int i = 1; i <= 8; ++i)
        EXPECT_FLOAT_EQ(e(i), soll[i - 1]) << "reading " << i;
    EXPECT_DOUBLE_EQ(tdrucksondierung::reibungsverhaeltnis(10, 0.25f), 2.5);
    EXPECT_DOUBLE_EQ(tdrucksondierung::reibungsverhaeltnis(0, 0.5f), 5000);
    EXPECT_DOUBLE_EQ(tdrucksondierung::reibungsverhaeltnis(-1, 0.5f), 5000);
}

// A CPT of 7000 readings (qc 10, fs 0.2: Rf 2) evaluates every one, the
// last included: Es 2 · 10 = 20, phi 0 (Rf above 1.5), cu = (10 − t ·
// 10/1000) / 20 · 1000 = 500 − t/2. A single reading (qc 20, Rf 0.5) gives
// phi 40.56 and cu 0; a CPT without readings is evaluated without harm.
TEST_F(CptAuswertungPruefung, SevenThousandReadingsAndASingleOne)
{
    std::vector<Lesung> w;
    for (int i = 1; i <= kMaxMesswerte; ++i)
        w.push_back({0.01f * float(i), 10, 0.2f});
    cpt& c = messcpt(1, QStringLiteral("Voll"), w);
    messcpt(2, QStringLiteral("Eins"), {});
    messcpt(3, QStringLiteral("Leer"), {});
    drucksondierung->phi_mitpolygon = kCptNein; // after the slots are made: a new slot resets them
    drucksondierung->cu_mitpolygon = kCptNein;
    drucksondierung->berechnesteifemodul(c);
    for (int i : {1, 2, 3500, 6999, 7000})
        EXPECT_FLOAT_EQ(e(i), 20) << "Es of reading " << i;
    drucksondierung->berechnereibungswinkel(c);
    for (int i : {1, 3500, 7000})
        EXPECT_EQ(e(i), 0.0f) << "phi of reading " << i;
    drucksondierung->berechnescherfestigkeit(c);
    for (int i : {1, 2, 3500, 6999, 7000})
        EXPECT_NEAR(e(i), 500 - 0.5 * double(c.tiefe[size_t(i)]), 1e-3) << "cu of reading " << i;

    cpt& eins = *drucksondierung->slot(2);
    eins.anzwerte = 1;
    eins.tiefe[1] = 3;
    eins.druck[1] = 20;
    eins.reib[1] = 0.1f;
    eins.artphiformel = 3;
    drucksondierung->berechnereibungswinkel(eins);
    EXPECT_NEAR(e(1), 23 + 13.5 * std::log10(20.0), 1e-4);
    drucksondierung->berechnescherfestigkeit(eins);
    EXPECT_EQ(e(1), 0.0f) << "Rf 0.5 lies below the cu limit";

    // No readings: nothing to evaluate, and no harm.
    cpt& leer = *drucksondierung->slot(3);
    drucksondierung->berechnesteifemodul(leer);
    drucksondierung->berechnereibungswinkel(leer);
    drucksondierung->berechnescherfestigkeit(leer);
    EXPECT_EQ(leer.anzwerte, 0);
}

// The consistency classes sorted: bounds closer than 1 (2.5, 2.0, 2.3) and
// two equal-ish bounds (50, 50.5) end ascending; the class of a mean then
// is the first bound above it. No class at all gives no colour.
TEST_F(CptAuswertungPruefung, ConsistencySortAndClassOfAMean)
{
    tdrucksondierung& d = *drucksondierung;
    d.anz_cu_konsistenz = 5;
    d.cu_konsistenz.assign(6, tcu_konsistenz{});
    d.cu_konsistenz[1] = {QStringLiteral("a"), 2.5, rcolor_ext{1, 0, 0}};
    d.cu_konsistenz[2] = {QStringLiteral("b"), 2.0, rcolor_ext{2, 0, 0}};
    d.cu_konsistenz[3] = {QStringLiteral("c"), 50.5, rcolor_ext{3, 0, 0}};
    d.cu_konsistenz[4] = {QStringLiteral("d"), 50.0, rcolor_ext{4, 0, 0}};
    d.cu_konsistenz[5] = {QStringLiteral("e"), 2.3, rcolor_ext{5, 0, 0}};
    d.cukonsistenzsortieren();
    QStringList folge;
    for (int i = 1; i <= 5; ++i)
        folge << d.cu_konsistenz[size_t(i)].txt;
    EXPECT_EQ(s(folge.join(QLatin1Char(' '))), "b e a d c");

    struct Fall {
        double cu1, cu2;
        int rot; // 0: none
    } faelle[] = {{1, 2.9, 2}, {2.0, 2.0, 5}, {2.2, 2.2, 5}, {2.4, 2.4, 1}, {49, 50.9, 4}, {50, 50.2, 3}, {60, 60, 0}};
    for (const Fall& f : faelle) {
        rcolor_ext farbe{9, 9, 9};
        const bool ja = d.konsistenzfarbe(farbe, f.cu1, f.cu2);
        EXPECT_EQ(ja, f.rot != 0) << f.cu1 << " " << f.cu2;
        if (f.rot) {
            EXPECT_EQ(farbe.r, f.rot) << f.cu1 << " " << f.cu2;
        }
    }
    d.anz_cu_konsistenz = 0;
    d.cu_konsistenz.resize(1);
    rcolor_ext farbe{9, 9, 9};
    EXPECT_FALSE(d.konsistenzfarbe(farbe, 1, 1));
}

// The Es(Rf) table check: every factor ≤ 0 (here 0 and −3) is set to 0.01
// with one message each; 14 rows in falling order end rising with their
// factors; row 0 and the rows beyond the count stay as they were. The
// readings sort takes 7000 readings in falling depth to rising depth, each
// reading's four values together.
TEST_F(CptAuswertungPruefung, TableCheckAndSortsOfFullTables)
{
    fakvec t{};
    for (int r = 1; r <= kMaxRfesZeilen; ++r)
        t[size_t(r)] = bisfak{float(100 - r), float(r)};
    t[3].faktor = 0;
    t[9].faktor = -3;
    std::vector<Blockmeldung> m;
    EXPECT_TRUE(tdrucksondierung::rfestabellepruefen(t, kMaxRfesZeilen, &m));
    ASSERT_EQ(m.size(), 2u);
    for (const Blockmeldung& x : m) {
        EXPECT_EQ(x.titel, QStringLiteral("Fehler"));
        EXPECT_EQ(x.text, QStringLiteral("Faktor Es <= 0.0 !|Auf 0.01 gesetzt !|"));
    }
    EXPECT_EQ(t[0], bisfak{});
    for (int r = 1; r <= kMaxRfesZeilen; ++r) {
        const int alt = kMaxRfesZeilen + 1 - r; // the row it came from
        EXPECT_EQ(t[size_t(r)].bis, float(100 - alt)) << "row " << r;
        const float faktor = alt == 3 || alt == 9 ? 0.01f : float(alt);
        EXPECT_EQ(t[size_t(r)].faktor, faktor) << "row " << r;
    }

    fakvec teil{};
    teil[1] = {5, 1};
    teil[2] = {3, 2};
    teil[3] = {1, 0};
    m.clear();
    tdrucksondierung::rfestabellepruefen(teil, 2, &m);
    EXPECT_TRUE(m.empty()) << "row 3 lies beyond the count";
    EXPECT_EQ(teil[1], (bisfak{3, 2}));
    EXPECT_EQ(teil[2], (bisfak{5, 1}));
    EXPECT_EQ(teil[3], (bisfak{1, 0}));

    std::vector<Lesung> w;
    for (int i = kMaxMesswerte; i >= 1; --i)
        w.push_back({0.01f * float(i), float(i), 0.001f * float(i % 100)});
    cpt& c = messcpt(1, QStringLiteral("Sort"), w);
    for (int i = 1; i <= kMaxMesswerte; ++i)
        c.pwdr[size_t(i)] = c.tiefe[size_t(i)] * 2;
    EXPECT_TRUE(tdrucksondierung::messwertesortieren(c, kMaxMesswerte));
    int falsch = 0;
    for (int i = 1; i <= kMaxMesswerte && falsch < 5; ++i) {
        const size_t k = size_t(i);
        if (c.tiefe[k] != 0.01f * float(i) || c.druck[k] != float(i) || c.reib[k] != 0.001f * float(i % 100) ||
            c.pwdr[k] != c.tiefe[k] * 2) {
            ADD_FAILURE() << "reading " << i << ": " << c.tiefe[k] << " " << c.druck[k];
            ++falsch;
        }
    }
}

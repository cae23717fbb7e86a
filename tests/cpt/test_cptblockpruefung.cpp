// The CPT collection's document block and clipboard body, and the two table
// files (Es(Rf) table and cu-consistency classes), checked from the outside:
//   - every field gets a value of its own, so a field written or read in the
//     place of another shows, through "speichern unter" / "öffnen" and
//     through copy / paste;
//   - every yes/no switch flipped on its own, so two switches that change
//     places show;
//   - 20 CPTs of 7000 readings and a 21st in the file;
//   - lines written by hand with numbers at their edges;
//   - table files with missing, extra, damaged and out-of-order lines.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/klemmbrett.h"
#include "cpt/cptdialoge.h"
#include "cpt/drucksondierung.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/modal.h"
#include "platform/testsupport.h"
#include "sheet/auswahl.h"
#include "tests/cpt/cptnutzer.h"
#include "tests/support/dateibytes.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace
{

using namespace cpttest;

// ---------------------------------------------------------------------------
// Helpers

/// A real in the long form of the document: sign position, one digit, a
/// point, 14 digits, "E", sign and four exponent digits.
QByteArray lang(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.14E", std::fabs(v));
    QByteArray t(buf);
    const qsizetype e = t.indexOf('E');
    const int ex = t.mid(e + 1).toInt();
    char exp[16];
    std::snprintf(exp, sizeof exp, "%c%04d", ex < 0 ? '-' : '+', std::abs(ex));
    return QByteArray(v < 0 ? "-" : " ") + t.left(e) + 'E' + exp;
}

QByteArray blockvon(const tdrucksondierung& d, bool leer = false)
{
    Speicherziel z;
    d.cptspeichern(z, leer);
    return z.daten();
}

/// The lines of CR LF bytes, without their line ends.
QList<QByteArray> zeilenvon(const QByteArray& b)
{
    QList<QByteArray> z = b.split('\n');
    if (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    for (QByteArray& l : z)
        if (l.endsWith('\r'))
            l.chop(1);
    return z;
}

QByteArray crlf(const QList<QByteArray>& z)
{
    QByteArray b;
    for (const QByteArray& l : z)
        b += l + "\r\n";
    return b;
}

/// A value of its own for every field the blocks carry: reals are
/// multiples of 1/16 (exact in every number form the blocks use), CPT k
/// adds (k - 1) / 16 to each real and k - 1 to each small number.
void vielfalt(cpt& c, int k)
{
    const float o = float(k - 1) * 0.0625f;
    const quint8 b = quint8(k - 1);
    c.bez = QStringLiteral("Sondierung %1 ä").arg(k);
    c.hoehetext = QStringLiteral("103,0625 m");
    c.hoehe = 103.0625f;
    c.dhoehe = -0.6875f + o;
    c.textunter = QStringLiteral("Text # unter %1").arg(k);
    c.xpos = 12.5f + o;
    c.szmax = 30.25f + o;
    c.szb = 3.25f + o;
    c.dszb = 7.5f + o;
    c.szmaxreib = 0.875f + o;
    c.szbreib = 3.375f + o;
    c.dszbreib = 0.1875f + o;
    c.disreib = 1.625f + o;
    c.szmaxverh = 6.5f + o;
    c.szbverh = 3.5f + o;
    c.dszbverh = 1.25f + o;
    c.disverh = 1.75f + o;
    c.szmaxes = 55.5f + o;
    c.sz_breite_es = 3.625f + o;
    c.dszbes = 11.5f + o;
    c.distanz_es = 1.875f + o;
    c.szt = 14.75f + o;
    c.sznull = 2.25f + o;
    c.szmax_phi = 47.5f + o;
    c.szmin_phi = 22.5f + o;
    c.dszb_phi = 2.75f + o;
    c.rf_grenz_phi = 1.3125f + o;
    c.rf_grenz_cu = 2.0625f + o;
    c.szmin_cu = 10.5f + o;
    c.szmax_cu = 250.5f + o;
    c.dszb_cu = 40.5f + o;
    c.gam_mittel_cu = 19.25f + o;
    c.konus_fak_cu = 16.5f + o;
    c.sz_breite_phi = 3.125f + o;
    c.distanz_phi = 0.9375f + o;
    c.sz_breite_cu = 2.875f + o;
    c.distanz_cu = 0.8125f + o;
    c.rmag_achsen_cpt = 17.5f + o;
    c.szminpwdr = -0.375f + o;
    c.szmaxpwdr = 2.625f + o;
    c.szbpwdr = 3.875f + o;
    c.dszbpwdr = 0.3125f + o;
    c.dispwdr = 1.4375f + o;
    c.penbreite = 0.4375f + o;
    c.ro = quint8(11 + b);
    c.ge = quint8(22 + b);
    c.bl = quint8(33 + b);
    c.pwdr_stift = rstifttype_ext{0.5625f + o, quint8(44 + b), quint8(55 + b), quint8(66 + b), 0};
    c.myrgb = rcolor_ext{quint8(77 + b), quint8(88 + b), quint8(99 + b)};
    c.cptbez_zereli = 3 - (k - 1) % 2;
    c.dszt = 2 + b;
    c.artabshoehe = quint8(2 - (k - 1) % 2);
    c.artphiformel = quint8(3 - (k - 1) % 2);
    c.mitreibung = kCptNein;
    c.mitspitzendruck = kCptNein;
    c.mitporenwasserdruck = kCptJa;
    c.mitverhaeltnis = kCptNein;
    c.mites = kCptJa;
    c.mitphi = kCptJa;
    c.mitcu = kCptJa;
    c.steifemodul_mit_rf = kCptNein;
    c.anzwerte = 3;
    for (int i = 1; i <= 3; ++i) {
        c.tiefe[size_t(i)] = 0.5f * float(i) + o;
        c.druck[size_t(i)] = 4.0f + 1.25f * float(i) + o;
        c.reib[size_t(i)] = 0.015625f * float(i) + o;
        c.pwdr[size_t(i)] = -0.046875f * float(i) + o;
    }
    c.anzrfes = 5;
    const bisfak zeilen[] = {
        {0.375f, 6.25f}, {0.875f, 4.75f}, {1.625f, 3.125f}, {2.875f, 1.875f}, {60.5f, 1.0625f}};
    for (int r = 1; r <= 5; ++r)
        c.bisfaktabrfes[size_t(r)] = bisfak{zeilen[r - 1].bis + o, zeilen[r - 1].faktor + o};
}

/// The shared values of their own.
void vielfaltgemeinsam(tdrucksondierung& d)
{
    d.ueberspitzendruck = QStringLiteral("qc eigen");
    d.ueberrf = QStringLiteral("Rf eigen");
    d.ueberes = QStringLiteral("Es eigen");
    d.uebermantelreibung = QStringLiteral("fs eigen");
    d.ueberphi = QStringLiteral("phi eigen");
    d.uebercu = QStringLiteral("cu eigen");
    d.ueberpwdr = QStringLiteral("u eigen");
    d.reibungfarbig = kCptNein;
    d.esfarbig = kCptJa;
    d.reibrot = 1;
    d.reibgruen = 2;
    d.reibblau = 3;
    d.esrot = 4;
    d.esgruen = 5;
    d.esblau = 6;
    d.phi_mitpolygon = kCptNein;
    d.cu_mitpolygon = kCptJa;
    d.cu_korr_konsistenz = kCptNein;
    d.cu_korr_konsistenz_darstellen = kCptNein;
    d.es_alpha_darstellen = kCptJa;
    d.anz_cu_konsistenz = 3;
    d.cu_konsistenz.resize(4);
    d.cu_konsistenz[1] = {QStringLiteral("sehr weich"), 12.125, rcolor_ext{1, 2, 3}};
    d.cu_konsistenz[2] = {QStringLiteral("mittel ä"), 48.5, rcolor_ext{4, 5, 6}};
    d.cu_konsistenz[3] = {QStringLiteral("hart"), 300.75, rcolor_ext{7, 8, 9}};
}

/// Compares every field the blocks carry, each by its name.
void gleicherfelder(const cpt& ist, const cpt& soll, const std::string& wo, bool mithoehetext = true)
{
    SCOPED_TRACE(wo);
    EXPECT_EQ(ist.bez, soll.bez);
    if (mithoehetext) {
        EXPECT_EQ(ist.hoehetext, soll.hoehetext);
    }
    EXPECT_EQ(ist.hoehe, soll.hoehe);
    EXPECT_EQ(ist.textunter, soll.textunter);
#define FELD(f) EXPECT_EQ(ist.f, soll.f) << #f
    FELD(dhoehe);
    FELD(xpos);
    FELD(szmax);
    FELD(szb);
    FELD(dszb);
    FELD(szmaxreib);
    FELD(szbreib);
    FELD(dszbreib);
    FELD(disreib);
    FELD(szmaxverh);
    FELD(szbverh);
    FELD(dszbverh);
    FELD(disverh);
    FELD(szmaxes);
    FELD(sz_breite_es);
    FELD(dszbes);
    FELD(distanz_es);
    FELD(szt);
    FELD(sznull);
    FELD(szmax_phi);
    FELD(szmin_phi);
    FELD(dszb_phi);
    FELD(rf_grenz_phi);
    FELD(rf_grenz_cu);
    FELD(szmin_cu);
    FELD(szmax_cu);
    FELD(dszb_cu);
    FELD(gam_mittel_cu);
    FELD(konus_fak_cu);
    FELD(sz_breite_phi);
    FELD(distanz_phi);
    FELD(sz_breite_cu);
    FELD(distanz_cu);
    FELD(rmag_achsen_cpt);
    FELD(szminpwdr);
    FELD(szmaxpwdr);
    FELD(szbpwdr);
    FELD(dszbpwdr);
    FELD(dispwdr);
    FELD(penbreite);
    FELD(pwdr_stift.penwidth);
    FELD(pwdr_stift.r);
    FELD(pwdr_stift.g);
    FELD(pwdr_stift.b);
    FELD(myrgb.r);
    FELD(myrgb.g);
    FELD(myrgb.b);
    FELD(ro);
    FELD(ge);
    FELD(bl);
    FELD(cptbez_zereli);
    FELD(dszt);
    FELD(artabshoehe);
    FELD(artphiformel);
    FELD(mitreibung);
    FELD(mitspitzendruck);
    FELD(mitporenwasserdruck);
    FELD(mitverhaeltnis);
    FELD(mites);
    FELD(mitphi);
    FELD(mitcu);
    FELD(steifemodul_mit_rf);
    FELD(anzwerte);
    FELD(anzrfes);
#undef FELD
    for (int i = 1; i <= soll.anzwerte; ++i) {
        const size_t k = size_t(i);
        EXPECT_TRUE(ist.tiefe[k] == soll.tiefe[k] && ist.druck[k] == soll.druck[k] &&
                    ist.reib[k] == soll.reib[k] && ist.pwdr[k] == soll.pwdr[k])
            << "reading " << i << ": " << ist.tiefe[k] << " " << ist.druck[k] << " " << ist.reib[k] << " "
            << ist.pwdr[k] << " instead of " << soll.tiefe[k] << " " << soll.druck[k] << " " << soll.reib[k]
            << " " << soll.pwdr[k];
    }
    for (int r = 1; r <= soll.anzrfes; ++r)
        EXPECT_EQ(ist.bisfaktabrfes[size_t(r)], soll.bisfaktabrfes[size_t(r)]) << "Es(Rf) row " << r;
}

void gleichegemeinsame(const tdrucksondierung& ist, const tdrucksondierung& soll)
{
#define FELD(f) EXPECT_EQ(ist.f, soll.f) << #f
    FELD(ueberspitzendruck);
    FELD(ueberrf);
    FELD(ueberes);
    FELD(uebermantelreibung);
    FELD(ueberphi);
    FELD(uebercu);
    FELD(ueberpwdr);
    FELD(reibungfarbig);
    FELD(esfarbig);
    FELD(reibrot);
    FELD(reibgruen);
    FELD(reibblau);
    FELD(esrot);
    FELD(esgruen);
    FELD(esblau);
    FELD(phi_mitpolygon);
    FELD(cu_mitpolygon);
    FELD(cu_korr_konsistenz);
    FELD(cu_korr_konsistenz_darstellen);
    FELD(es_alpha_darstellen);
    FELD(anz_cu_konsistenz);
#undef FELD
    for (int k = 1; k <= soll.anz_cu_konsistenz && k < int(ist.cu_konsistenz.size()); ++k)
        EXPECT_EQ(ist.cu_konsistenz[size_t(k)], soll.cu_konsistenz[size_t(k)]) << "class " << k;
}

/// The name of the first real of the collection that is no finite number;
/// empty when all are.
std::string unendlich(const tdrucksondierung& d)
{
    for (int nr = 1; nr <= d.cptct; ++nr) {
        const cpt& c = *d.slot(nr);
        const float f[] = {c.hoehe,
                           c.dhoehe,
                           c.xpos,
                           c.szmax,
                           c.szb,
                           c.dszb,
                           c.szmaxreib,
                           c.szbreib,
                           c.dszbreib,
                           c.disreib,
                           c.szmaxverh,
                           c.szbverh,
                           c.dszbverh,
                           c.disverh,
                           c.szmaxes,
                           c.sz_breite_es,
                           c.dszbes,
                           c.distanz_es,
                           c.szt,
                           c.sznull,
                           c.szmax_phi,
                           c.szmin_phi,
                           c.dszb_phi,
                           c.rf_grenz_phi,
                           c.rf_grenz_cu,
                           c.szmin_cu,
                           c.szmax_cu,
                           c.dszb_cu,
                           c.gam_mittel_cu,
                           c.konus_fak_cu,
                           c.sz_breite_phi,
                           c.distanz_phi,
                           c.sz_breite_cu,
                           c.distanz_cu,
                           c.rmag_achsen_cpt,
                           c.szminpwdr,
                           c.szmaxpwdr,
                           c.szbpwdr,
                           c.dszbpwdr,
                           c.dispwdr,
                           c.penbreite,
                           c.pwdr_stift.penwidth};
        for (size_t i = 0; i < std::size(f); ++i)
            if (!std::isfinite(f[i]))
                return "CPT " + std::to_string(nr) + " real field " + std::to_string(i);
        for (int i = 1; i <= c.anzwerte; ++i)
            if (!std::isfinite(c.tiefe[size_t(i)]) || !std::isfinite(c.druck[size_t(i)]) ||
                !std::isfinite(c.reib[size_t(i)]) || !std::isfinite(c.pwdr[size_t(i)]))
                return "CPT " + std::to_string(nr) + " reading " + std::to_string(i);
        for (const bisfak& r : c.bisfaktabrfes)
            if (!std::isfinite(r.bis) || !std::isfinite(r.faktor))
                return "CPT " + std::to_string(nr) + " Es(Rf) table";
    }
    for (const tcu_konsistenz& k : d.cu_konsistenz)
        if (!std::isfinite(k.cu))
            return "consistency class " + k.txt.toStdString();
    return {};
}

class CptBlockBefehle : public CptFall
{
  protected:
    QByteArray speichernunter(const QString& name)
    {
        Allesannehmen a1;
        a1.starten(ordner + QLatin1Char('/') + name);
        befehlausfuehren(105);
        a1.ende();
        EXPECT_TRUE(a1.boxen.isEmpty()) << s(a1.boxen.join(QLatin1Char('\n')));
        return lesen(ordner + QLatin1Char('/') + name);
    }
    QStringList oeffnen(const QString& pfad, int befehl = 102)
    {
        datengesichert = true;
        Allesannehmen a1;
        a1.starten(pfad);
        befehlausfuehren(befehl);
        a1.ende();
        return a1.boxen;
    }
    /// Puts the collection's values of their own into the program's one.
    void vielfaltimprogramm(int n)
    {
        tdrucksondierung& d = *drucksondierung;
        for (int k = 1; k <= n; ++k) {
            if (!d.slot(k)) {
                ASSERT_TRUE(d.cptanlegen(k));
            }
            vielfalt(*d.slot(k), k);
        }
        d.cptct = n;
        vielfaltgemeinsam(d);
        datengesichert = true;
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The document block

// Two CPTs whose every field holds a value of its own (no two fields alike,
// the two CPTs apart) go out through "speichern unter": the CPT lines stand
// in their order with their values, the option line and the two TAB lines
// field by field. Opened over another document they come back field by
// field, the shared values too, and a second save is the same file.
TEST_F(CptBlockBefehle, EveryFieldOfItsOwnThroughSaveAndOpen)
{
    vielfaltimprogramm(2);
    std::vector<cpt> soll = {*drucksondierung->slot(1), *drucksondierung->slot(2)};
    const QByteArray erst = speichernunter(QStringLiteral("eigen.kzq"));
    const QList<QByteArray> z = zeilenvon(erst);
    const qsizetype b = z.indexOf("qc eigen");
    ASSERT_GE(b, 0) << "no CPT block";
    ASSERT_LT(b + 9 + 30, z.size());

    const QList<QByteArray> kopf = {"qc eigen",
                                    "Rf eigen",
                                    "Es eigen",
                                    "fs eigen",
                                    "6",
                                    "5 # phi eigen # cu eigen # ",
                                    "1 2 3",
                                    "4 5 6",
                                    "2",
                                    "Sondierung 1 \xe4",
                                    "103,0625 m",
                                    lang(-0.6875),
                                    "Text # unter 1",
                                    "11 22 33 " + lang(0.4375)};
    for (qsizetype i = 0; i < kopf.size(); ++i)
        EXPECT_EQ(z[b + i], kopf[i]) << "block line " << i + 1;
    const double f[] = {12.5, 30.25, 3.25, 7.5,  0.875, 3.375, 0.1875, 1.625,
                        6.5,  3.5,   1.25, 1.75, 55.5,  3.625, 11.5,   1.875};
    for (size_t i = 0; i < std::size(f); ++i)
        EXPECT_EQ(z[b + 14 + qsizetype(i)], lang(f[i])) << "line f" << i + 1;
    EXPECT_EQ(z[b + 30], lang(14.75) + " 2 " + lang(2.25));
    EXPECT_EQ(z[b + 31], "3");
    EXPECT_EQ(z[b + 32],
              "6 # 3 # 2 # 6 # 5 # 47.5000 # 22.5000 # 2.7500 # 1.3125 # 5 # 2.0625 # 10.5000 # "
              "250.5000 # 40.5000 # 19.2500 # 16.5000 # 3.1250 # 0.9375 # 2.8750 # 0.8125 # 3 # 6 # 5 # "
              "6 # 6 #6 # 5 # " +
                  lang(17.5) + " # ");
    EXPECT_EQ(
        z[b + 33],
        "6\t3\tsehr weich\t12.125000\t1\t2\t3\tmittel \xe4\t48.500000\t4\t5\t6\thart\t300.750000\t7\t8\t9\t");
    EXPECT_EQ(z[b + 34], "5\t5\t" + lang(2.625) + '\t' + lang(3.875) + '\t' + lang(0.3125) + '\t' +
                             lang(1.4375) + "\tu eigen\t44\t55\t66\t" + lang(0.5625) + '\t' + lang(-0.375) +
                             "\t77\t88\t99\t");
    EXPECT_EQ(z[b + 35], lang(0.5) + ' ' + lang(5.25) + ' ' + lang(0.015625) + ' ' + lang(-0.046875));
    EXPECT_EQ(z[b + 38], "5");
    EXPECT_EQ(z[b + 39], lang(0.375) + ' ' + lang(6.25));
    EXPECT_EQ(z[b + 43], lang(60.5) + ' ' + lang(1.0625));
    EXPECT_EQ(z[b + 44], "Sondierung 2 \xe4");

    // Another document open, then this one back.
    befehlausfuehren(101);
    messcpt(1, QStringLiteral("anders"), {{1, 1, 0.1f}});
    drucksondierung->ueberpwdr = QStringLiteral("u anders");
    EXPECT_TRUE(oeffnen(ordner + QStringLiteral("/eigen.kzq")).isEmpty());
    ASSERT_EQ(drucksondierung->cptct, 2);
    tdrucksondierung gemeinsam;
    vielfaltgemeinsam(gemeinsam);
    gleichegemeinsame(*drucksondierung, gemeinsam);
    gleicherfelder(*drucksondierung->slot(1), soll[0], "CPT 1");
    gleicherfelder(*drucksondierung->slot(2), soll[1], "CPT 2");
    EXPECT_FALSE(drucksondierung->slot(1)->selek);
    const QByteArray zweit = speichernunter(QStringLiteral("eigen2.kzq"));
    EXPECT_TRUE(zweit == erst) << "the second save differs";
}

// Each yes/no switch of a CPT flipped from its default on its own, one CPT
// a switch, and each switch all CPTs share flipped on its own: written and
// read back, every CPT has its own switch flipped and no other, in the
// document block and through the clipboard body.
TEST(CptBlockSchalter, EachSwitchOnItsOwnSurvivesBlockAndClipboard)
{
    using Zeiger = quint8 cpt::*;
    const std::vector<std::pair<const char*, Zeiger>> schalter = {
        {"mitreibung", &cpt::mitreibung},
        {"mitspitzendruck", &cpt::mitspitzendruck},
        {"mitporenwasserdruck", &cpt::mitporenwasserdruck},
        {"mitverhaeltnis", &cpt::mitverhaeltnis},
        {"mites", &cpt::mites},
        {"mitphi", &cpt::mitphi},
        {"mitcu", &cpt::mitcu},
        {"steifemodul_mit_rf", &cpt::steifemodul_mit_rf}};
    auto umgedreht = [](quint8 v) { return quint8(v == kCptJa ? kCptNein : kCptJa); };
    tdrucksondierung a;
    for (int k = 1; k <= int(schalter.size()); ++k) {
        ASSERT_TRUE(a.cptanlegen(k));
        cpt& c = *a.slot(k);
        c.bez = QString::fromLatin1(schalter[size_t(k - 1)].first);
        c.*schalter[size_t(k - 1)].second = umgedreht(c.*schalter[size_t(k - 1)].second);
    }
    a.cptct = int(schalter.size());
    auto pruefen = [&](const tdrucksondierung& b, int nr, int quelle, const char* weg) {
        const cpt standard;
        for (size_t j = 0; j < schalter.size(); ++j) {
            const quint8 soll =
                int(j) + 1 == quelle ? umgedreht(standard.*schalter[j].second) : standard.*schalter[j].second;
            EXPECT_EQ(int(b.slot(nr)->*schalter[j].second), int(soll))
                << weg << ": CPT with " << schalter[size_t(quelle - 1)].first << " flipped, switch "
                << schalter[j].first;
        }
    };
    {
        tdrucksondierung b;
        Speicherquelle q(blockvon(a));
        ASSERT_TRUE(b.cpteinlesen(q, false, 51)) << s(q.fehler());
        ASSERT_EQ(b.cptct, a.cptct);
        for (int k = 1; k <= a.cptct; ++k)
            pruefen(b, k, k, "document block");
    }
    for (int k = 1; k <= a.cptct; ++k) {
        tklemmbrett ck;
        a.putklemmbrett(k, ck);
        tdrucksondierung b;
        ck.setcountaufnull();
        ASSERT_TRUE(b.getklemmbrett(ck));
        pruefen(b, 1, k, "clipboard");
    }

    // The switches all CPTs share: the last CPT of a block brings them.
    using Gemeinsam = quint8 tdrucksondierung::*;
    const std::vector<std::pair<const char*, Gemeinsam>> geteilt = {
        {"phi_mitpolygon", &tdrucksondierung::phi_mitpolygon},
        {"cu_mitpolygon", &tdrucksondierung::cu_mitpolygon},
        {"cu_korr_konsistenz", &tdrucksondierung::cu_korr_konsistenz},
        {"cu_korr_konsistenz_darstellen", &tdrucksondierung::cu_korr_konsistenz_darstellen},
        {"es_alpha_darstellen", &tdrucksondierung::es_alpha_darstellen},
        {"reibungfarbig", &tdrucksondierung::reibungfarbig},
        {"esfarbig", &tdrucksondierung::esfarbig}};
    for (size_t j = 0; j < geteilt.size(); ++j) {
        SCOPED_TRACE(geteilt[j].first);
        tdrucksondierung q0;
        ASSERT_TRUE(q0.cptanlegen(1));
        q0.cptct = 1;
        q0.*geteilt[j].second = umgedreht(q0.*geteilt[j].second);
        const tdrucksondierung standard;
        for (int weg = 0; weg < 2; ++weg) {
            tdrucksondierung b;
            if (weg == 0) {
                Speicherquelle q(blockvon(q0));
                ASSERT_TRUE(b.cpteinlesen(q, false, 51)) << s(q.fehler());
            } else {
                tklemmbrett ck;
                q0.putklemmbrett(1, ck);
                ck.setcountaufnull();
                ASSERT_TRUE(b.getklemmbrett(ck));
            }
            for (size_t i = 0; i < geteilt.size(); ++i)
                EXPECT_EQ(int(b.*geteilt[i].second),
                          int(i == j ? q0.*geteilt[i].second : standard.*geteilt[i].second))
                    << (weg ? "clipboard" : "document block") << ", switch " << geteilt[i].first;
        }
    }
}

// Twenty CPTs of 7000 readings each, and a file that holds a 21st after
// them. Opened, the 21st is refused with "Zu viele Drucksondierungen !!"
// in a box "Fehler"; the twenty stay to their last reading, and what the
// file holds after the CPTs is read from its place: the document is the
// one of twenty CPTs to the byte.
TEST_F(CptBlockBefehle, TwentyFullCptsAndATwentyFirstInTheFile)
{
    tdrucksondierung& d = *drucksondierung;
    for (int nr = 1; nr <= kMaxCpts; ++nr) {
        if (!d.slot(nr)) {
            ASSERT_TRUE(d.cptanlegen(nr));
        }
        cpt& c = *d.slot(nr);
        c.bez = QStringLiteral("Voll %1").arg(nr);
        c.mitporenwasserdruck = nr % 2 ? kCptJa : kCptNein;
        c.anzwerte = kMaxMesswerte;
        for (int i = 1; i <= kMaxMesswerte; ++i) {
            c.tiefe[size_t(i)] = 0.005f * float(i);
            c.druck[size_t(i)] = 0.1f * float(nr) + 0.0013f * float(i);
            c.reib[size_t(i)] = 0.0001f * float((i + nr) % 101);
            c.pwdr[size_t(i)] = nr % 2 ? -0.02f + 0.0001f * float(i % 77) : 0.0f;
        }
    }
    d.cptct = kMaxCpts;
    datengesichert = true;
    const QByteArray zwanzig = dokumentbytes();
    const QByteArray block = blockvon(d);
    const qsizetype stelle = zwanzig.indexOf(block);
    ASSERT_GE(stelle, 0) << "the CPT block is not in the document as written";

    // The 21st: the lines of one CPT after the twentieth, the count 21.
    tdrucksondierung extra;
    ASSERT_TRUE(extra.cptanlegen(1));
    extra.cptct = 1;
    extra.slot(1)->bez = QStringLiteral("Einundzwanzig");
    extra.slot(1)->anzwerte = 2;
    extra.slot(1)->druck[2] = 3.0f;
    QList<QByteArray> z = zeilenvon(block);
    ASSERT_EQ(z[8], "20");
    z[8] = "21";
    z += zeilenvon(blockvon(extra)).mid(9);
    QByteArray einundzwanzig = zwanzig;
    einundzwanzig.replace(stelle, block.size(), crlf(z));
    const QString pfad = datei(ordner, QStringLiteral("einundzwanzig.kzq"), einundzwanzig);

    befehlausfuehren(101);
    const QStringList boxen = oeffnen(pfad);
    EXPECT_TRUE(boxen.contains(QStringLiteral("Fehler: Zu viele Drucksondierungen !!")))
        << s(boxen.join(QLatin1Char('\n')));
    ASSERT_EQ(d.cptct, kMaxCpts);
    EXPECT_EQ(d.slot(20)->bez, QStringLiteral("Voll 20"));
    EXPECT_EQ(d.slot(19)->anzwerte, kMaxMesswerte);
    EXPECT_EQ(d.slot(19)->druck[size_t(kMaxMesswerte)], 0.1f * 19.0f + 0.0013f * float(kMaxMesswerte));
    EXPECT_EQ(d.slot(19)->pwdr[size_t(kMaxMesswerte)], -0.02f + 0.0001f * float(kMaxMesswerte % 77));
    EXPECT_TRUE(gleich(dokumentbytes(), zwanzig));
}

// The same block read on its own: the result is false, the message names
// the limit with the box's title and button, and the line after the block
// is the next to be read.
TEST(CptBlockGrenze, TwentyFirstCptOfABlockIsReadOver)
{
    tdrucksondierung a;
    for (int k = 1; k <= kMaxCpts; ++k) {
        ASSERT_TRUE(a.cptanlegen(k));
        vielfalt(*a.slot(k), 1 + k % 2);
        a.slot(k)->bez = QStringLiteral("CPT %1").arg(k);
    }
    a.cptct = kMaxCpts;
    vielfaltgemeinsam(a);
    const QByteArray zwanzig = blockvon(a);
    QList<QByteArray> z = zeilenvon(zwanzig);
    z[8] = "21";
    tdrucksondierung extra;
    ASSERT_TRUE(extra.cptanlegen(1));
    vielfalt(*extra.slot(1), 2);
    extra.slot(1)->anzwerte = 7;
    extra.slot(1)->anzrfes = 14;
    extra.cptct = 1;
    z += zeilenvon(blockvon(extra)).mid(9);
    z += "danach";

    tdrucksondierung b;
    Speicherquelle q(crlf(z));
    EXPECT_FALSE(b.cpteinlesen(q, false, 51));
    EXPECT_TRUE(q.ok()) << s(q.fehler());
    ASSERT_EQ(q.meldungen().size(), 1u);
    EXPECT_EQ(q.meldungen()[0].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(q.meldungen()[0].text, QStringLiteral("Zu viele Drucksondierungen !!|"));
    EXPECT_EQ(q.meldungen()[0].knoepfe, QStringLiteral("  OK  |"));
    EXPECT_EQ(b.cptct, kMaxCpts);
    EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
    EXPECT_TRUE(gleich(blockvon(b), zwanzig));
}

// ---------------------------------------------------------------------------
// Lines written by hand

namespace
{

enum class Erwartung {
    Gelesen,   ///< read; the check holds
    Abgelehnt, ///< refused with an error that says where
    Frei,      ///< refused, or read and the check holds
};

struct Handfall {
    const char* name;
    int zeile;      ///< line of the block (0-based) to replace
    int feld;       ///< 0: the whole line; else the field (1-based) of the option or TAB line
    QByteArray neu; ///< what stands there instead
    Erwartung erwartung;
    std::function<bool(const tdrucksondierung&, const cpt&)> pruefung = {};
};

// The lines of a one-CPT block of the values of their own (u shown, three
// readings, five Es(Rf) rows).
constexpr int kHoehe = 10, kStiftzeile = 13, kXpos = 14, kSzt = 30, kAnzwerte = 31, kOption = 32,
              kKonsistenz = 33, kPwdr = 34, kLesung = 35, kAnzrfes = 38, kRfes = 39, kAnzahl = 8,
              kDhoehe = 11;

} // namespace

// A one-CPT block with a line changed as a user's editor or another program
// might leave it. Numbers that are none (nan, inf, beyond a double, empty)
// are refused where the line must hold a number, never taken as a value;
// option fields that are no number keep what was set before (fields 1 and
// 2 become 0); a height text that is no number gives the height 0. Whatever
// is read holds no infinite or undefined real and goes out again without
// "nan" or "inf" and in the same bytes the second time.
TEST(CptBlockHandgeschrieben, NumbersAtTheirEdges)
{
    tdrucksondierung a;
    ASSERT_TRUE(a.cptanlegen(1));
    vielfalt(*a.slot(1), 1);
    a.cptct = 1;
    vielfaltgemeinsam(a);
    const QList<QByteArray> gut = zeilenvon(blockvon(a));
    ASSERT_EQ(gut[kHoehe], "103,0625 m");
    ASSERT_EQ(gut[kAnzwerte], "3");
    ASSERT_EQ(gut[kAnzrfes], "5");
    ASSERT_TRUE(gut[kOption].startsWith("6 # 3 # 2 # "));

    using E = Erwartung;
    const std::vector<Handfall> faelle = {
        {"height -1,25 m", kHoehe, 0, "-1,25 m", E::Gelesen,
         [](auto&, const cpt& c) { return c.hoehe == -1.25f && c.hoehetext == QStringLiteral("-1,25 m"); }},
        {"height 2147483648", kHoehe, 0, "2147483648", E::Gelesen,
         [](auto&, const cpt& c) { return c.hoehe == 2147483648.0f; }},
        {"height nan", kHoehe, 0, "nan m", E::Gelesen, [](auto&, const cpt& c) { return c.hoehe == 0.0f; }},
        {"height inf", kHoehe, 0, "inf", E::Gelesen, [](auto&, const cpt& c) { return c.hoehe == 0.0f; }},
        {"height 1e309", kHoehe, 0, "1e309 m", E::Gelesen,
         [](auto&, const cpt& c) { return c.hoehe == 0.0f; }},
        {"height 1e39 (beyond a single)", kHoehe, 0, "1e39 m", E::Gelesen,
         [](auto&, const cpt& c) { return std::isfinite(c.hoehe); }},
        {"height empty", kHoehe, 0, "", E::Gelesen, [](auto&, const cpt& c) { return c.hoehe == 0.0f; }},
        {"dhoehe nan", kDhoehe, 0, "nan", E::Abgelehnt},
        {"pen width inf", kStiftzeile, 0, "11 22 33 inf", E::Abgelehnt},
        {"xpos -1", kXpos, 0, "-1", E::Gelesen, [](auto&, const cpt& c) { return c.xpos == -1.0f; }},
        {"xpos 1e309", kXpos, 0, "1e309", E::Abgelehnt},
        {"xpos nan", kXpos, 0, "nan", E::Abgelehnt},
        {"xpos -inf", kXpos, 0, "-inf", E::Abgelehnt},
        {"xpos empty", kXpos, 0, "", E::Abgelehnt},
        {"xpos 1e39 (beyond a single)", kXpos, 0, " 1.00000000000000E+0039", E::Frei,
         [](auto&, const cpt& c) { return std::isfinite(c.xpos); }},
        {"xpos with a decimal comma", kXpos, 0, "1,5", E::Frei,
         [](auto&, const cpt& c) { return c.xpos == 1.5f; }},
        {"depth division 2147483648", kSzt, 0, "14.75 2147483648 2.25", E::Frei,
         [](auto&, const cpt& c) { return c.dszt > 0; }},
        {"readings 2147483648", kAnzwerte, 0, "2147483648", E::Abgelehnt},
        {"readings -1", kAnzwerte, 0, "-1", E::Abgelehnt},
        {"readings empty", kAnzwerte, 0, "", E::Abgelehnt},
        {"CPTs -1", kAnzahl, 0, "-1", E::Abgelehnt},
        {"CPTs 2147483648", kAnzahl, 0, "2147483648", E::Abgelehnt},
        {"reading nan", kLesung, 0, "nan 5.25 0.015625 -0.046875", E::Abgelehnt},
        {"reading qc 1e309", kLesung, 0, "0.5 1e309 0.015625 -0.046875", E::Abgelehnt},
        {"reading u inf (u shown)", kLesung, 0, "0.5 5.25 0.015625 inf", E::Abgelehnt},
        {"reading with decimal commas", kLesung, 0, "0,5 5,25 0,015625 -0,046875", E::Frei,
         [](auto&, const cpt& c) {
             return c.tiefe[1] == 0.5f && c.druck[1] == 5.25f && c.reib[1] == 0.015625f;
         }},
        {"reading fs 1e39 (beyond a single)", kLesung, 0, "0.5 5.25 1e39 0", E::Frei,
         [](auto&, const cpt& c) { return std::isfinite(c.reib[1]); }},
        {"Es(Rf) rows -1", kAnzrfes, 0, "-1", E::Abgelehnt},
        {"Es(Rf) rows 2147483648", kAnzrfes, 0, "2147483648", E::Abgelehnt},
        {"Es(Rf) row nan", kRfes, 0, "nan 6.25", E::Abgelehnt},
        {"Es(Rf) factor 1e309", kRfes, 0, "0.375 1e309", E::Abgelehnt},
        {"option 6 nan", kOption, 6, "nan", E::Gelesen,
         [](auto&, const cpt& c) { return c.szmax_phi == 45.0f; }},
        {"option 6 1e309", kOption, 6, "1e309", E::Gelesen,
         [](auto&, const cpt& c) { return c.szmax_phi == 45.0f; }},
        {"option 6 empty", kOption, 6, "", E::Gelesen,
         [](auto&, const cpt& c) { return c.szmax_phi == 45.0f; }},
        {"option 6 47,25", kOption, 6, "47,25", E::Gelesen,
         [](auto&, const cpt& c) { return c.szmax_phi == 47.25f; }},
        {"option 16 -1", kOption, 16, "-1", E::Gelesen,
         [](auto&, const cpt& c) { return c.konus_fak_cu == -1.0f; }},
        {"option 28 nan", kOption, 28, "nan", E::Gelesen,
         [](auto&, const cpt& c) { return c.rmag_achsen_cpt == 20.0f; }},
        {"option 28 1e39 (beyond a single)", kOption, 28, "1e39", E::Gelesen,
         [](auto&, const cpt& c) { return std::isfinite(c.rmag_achsen_cpt); }},
        {"option 3 2147483648", kOption, 3, "2147483648", E::Gelesen,
         [](auto&, const cpt& c) { return c.artabshoehe == 0; }},
        {"option 21 1,5", kOption, 21, "1,5", E::Gelesen,
         [](auto&, const cpt& c) { return c.artphiformel == 1; }},
        {"option 2 2147483648", kOption, 2, "2147483648", E::Gelesen,
         [](auto&, const cpt& c) { return c.cptbez_zereli == 0; }},
        {"option 1 x", kOption, 1, "x", E::Gelesen, [](auto&, const cpt& c) { return c.mitreibung == 0; }},
        {"class cu nan", kKonsistenz, 4, "nan", E::Frei,
         [](const tdrucksondierung& d, auto&) { return std::isfinite(d.cu_konsistenz[1].cu); }},
        {"class cu 1e309", kKonsistenz, 4, "1e309", E::Frei,
         [](const tdrucksondierung& d, auto&) { return std::isfinite(d.cu_konsistenz[1].cu); }},
        {"class cu 12,5", kKonsistenz, 4, "12,5", E::Frei,
         [](const tdrucksondierung& d, auto&) { return d.cu_konsistenz[1].cu == 12.5; }},
        {"class count 2147483648", kKonsistenz, 2, "2147483648", E::Frei,
         [](const tdrucksondierung& d, auto&) { return d.anz_cu_konsistenz <= kMaxCuKlassenGelesen; }},
        {"u maximum nan", kPwdr, 3, "nan", E::Frei,
         [](auto&, const cpt& c) { return std::isfinite(c.szmaxpwdr); }},
        {"u pen width 1e309", kPwdr, 11, "1e309", E::Frei,
         [](auto&, const cpt& c) { return std::isfinite(c.pwdr_stift.penwidth); }},
        {"u minimum -inf", kPwdr, 12, "-inf", E::Frei,
         [](auto&, const cpt& c) { return std::isfinite(c.szminpwdr); }},
    };
    for (const Handfall& f : faelle) {
        SCOPED_TRACE(f.name);
        QList<QByteArray> z = gut;
        if (f.feld == 0) {
            z[f.zeile] = f.neu;
        } else if (f.zeile == kOption) {
            QList<QByteArray> felder = z[f.zeile].split('#');
            ASSERT_GT(felder.size(), f.feld);
            felder[f.feld - 1] = (f.feld == 1 ? "" : " ") + f.neu + ' ';
            z[f.zeile] = felder.join('#');
        } else {
            QList<QByteArray> felder = z[f.zeile].split('\t');
            ASSERT_GT(felder.size(), f.feld);
            felder[f.feld - 1] = f.neu;
            z[f.zeile] = felder.join('\t');
        }
        z += "danach";
        tdrucksondierung b;
        Speicherquelle q(crlf(z));
        const bool ganz = b.cpteinlesen(q, false, 51);
        const bool gelesen = ganz && q.ok();
        if (f.erwartung == E::Abgelehnt) {
            EXPECT_FALSE(gelesen) << "taken: " << f.neu.toStdString();
            EXPECT_FALSE(q.fehler().isEmpty()) << "refused without a word";
        }
        if (f.erwartung == E::Gelesen) {
            EXPECT_TRUE(gelesen) << s(q.fehler());
        }
        if (!gelesen)
            continue;
        EXPECT_EQ(q.zeile(), QStringLiteral("danach")) << "the block is not read in step";
        ASSERT_EQ(b.cptct, 1);
        if (f.pruefung) {
            EXPECT_TRUE(f.pruefung(b, *b.slot(1))) << "the value read is not the one expected";
        }
        EXPECT_EQ(unendlich(b), std::string());
        const QByteArray wieder = blockvon(b);
        EXPECT_EQ(keinezahlzeile(wieder), QString()) << "written back";
        tdrucksondierung c;
        Speicherquelle q2(wieder);
        EXPECT_TRUE(c.cpteinlesen(q2, false, 51)) << s(q2.fehler());
        EXPECT_TRUE(gleich(blockvon(c), wieder)) << "written a second time";
    }
}

// The height as the blocks store it: the text when its first word reads as
// a number ("," taken as "."), else the stand-in. NaN, infinity and a
// number beyond a double read as none.
TEST(CptBlockHandgeschrieben, HeightTextAsTheBlocksStoreIt)
{
    const QString m = QStringLiteral("0.0  m");
    const std::vector<std::pair<QString, QString>> faelle = {
        {QStringLiteral("103,0625 m"), QStringLiteral("103,0625 m")},
        {QStringLiteral("-1"), QStringLiteral("-1")},
        {QStringLiteral("2147483648 m"), QStringLiteral("2147483648 m")},
        {QStringLiteral("1.5e2 m NN"), QStringLiteral("1.5e2 m NN")},
        {QStringLiteral("GOK"), m},
        {QString(), m},
        {QStringLiteral("nan m"), m},
        {QStringLiteral("inf"), m},
        {QStringLiteral("-Infinity m"), m},
        {QStringLiteral("1e309 m"), m},
        {QStringLiteral("1,5,0 m"), m},
        {QStringLiteral("m 12.5"), m},
    };
    for (const auto& [text, soll] : faelle)
        EXPECT_EQ(cpthoehetext(text, m), soll) << "height text \"" << s(text) << "\"";

    // In both blocks: "GOK" stands as "0.0  m" in the document and as "0.0"
    // on the clipboard; the text read back is that stand-in, its height 0.
    tdrucksondierung a;
    ASSERT_TRUE(a.cptanlegen(1));
    a.cptct = 1;
    a.slot(1)->hoehetext = QStringLiteral("nan");
    a.slot(1)->hoehe = 55.0f;
    EXPECT_EQ(zeilenvon(blockvon(a))[kHoehe], "0.0  m");
    tklemmbrett ck;
    a.putklemmbrett(1, ck);
    EXPECT_TRUE(ck.zeichenketten.contains(QStringLiteral("0.0")));
    EXPECT_FALSE(ck.zeichenketten.contains(QStringLiteral("nan")));
    tdrucksondierung b;
    ck.setcountaufnull();
    ASSERT_TRUE(b.getklemmbrett(ck));
    EXPECT_EQ(b.slot(1)->hoehe, 0.0f);
}

// ---------------------------------------------------------------------------
// The clipboard body

// Two CPTs whose every field holds a value of its own, the second copied
// through the object clipboard (204): the body after its header holds each
// value at its place in the clipboard's own order (which is not the
// document's). Pasted (205) it is a third CPT equal to the second in every
// field, selected; the shared values are those copied.
TEST_F(CptBlockBefehle, EveryFieldOfItsOwnThroughCopyAndPaste)
{
    vielfaltimprogramm(2);
    tdrucksondierung& d = *drucksondierung;
    const cpt quelle = *d.slot(2);
    auswahl().info(false);
    d.slot(2)->selek = true;
    befehlausfuehren(204);
    tklemmbrett ck;
    ASSERT_TRUE(ck.lesen());
    const qsizetype k = ck.zeichenketten.indexOf(QStringLiteral("Klemmbrett Druckso"));
    ASSERT_GE(k, 0) << s(ck.zeichenketten.join(QLatin1Char('|')));

    const float o = 0.0625f;
    auto r = [](double v) { return QString::number(v, 'f', 9); };
    auto n = [](int v) { return QString::number(v); };
    QStringList soll = {QStringLiteral("qc eigen"), QStringLiteral("Rf eigen"), QStringLiteral("u eigen"),
                        QStringLiteral("Es eigen"), QStringLiteral("cu eigen"), QStringLiteral("phi eigen"),
                        QStringLiteral("fs eigen")};
    for (int v : {6, 5, 1, 2, 3, 4, 5, 6, 2})
        soll << n(v);
    soll << QStringLiteral("Sondierung 2 ä") << QStringLiteral("103,0625 m") << r(-0.6875 + o)
         << QStringLiteral("Text # unter 2");
    soll << n(12) << n(23) << n(34) << r(0.4375 + o) << n(45) << n(56) << n(67) << r(0.5625 + o) << n(78)
         << n(89) << n(100);
    for (double v :
         {12.5,  30.25, 3.25,   7.5,    0.875, 3.375, 0.1875, 1.625, 6.5,  3.5,   1.25,   1.75,   -0.375,
          2.625, 3.875, 0.3125, 1.4375, 55.5,  3.625, 3.125,  2.875, 11.5, 1.875, 0.9375, 0.8125, 14.75})
        soll << r(v + o);
    soll << n(3) << n(2) << r(2.25 + o) << n(3);
    for (int v : {6, 6, 6, 5, 2, 5})
        soll << n(v);
    for (double v : {1.3125, 17.5, 2.0625, 2.75, 10.5, 250.5, 40.5, 19.25, 16.5, 22.5, 47.5})
        soll << r(v + o);
    for (int v : {6, 5, 5, 1})
        soll << n(v);
    for (int i = 1; i <= 3; ++i)
        soll << r(0.5 * i + o) << r(4.0 + 1.25 * i + o) << r(0.015625 * i + o) << r(-0.046875 * i + o);
    soll << n(5);
    for (const auto& [bis, fak] :
         {std::pair{0.375, 6.25}, {0.875, 4.75}, {1.625, 3.125}, {2.875, 1.875}, {60.5, 1.0625}})
        soll << r(bis + o) << r(fak + o);
    for (int v : {6, 5, 6, 6, 5})
        soll << n(v);
    soll << n(3) << QStringLiteral("sehr weich") << r(12.125) << n(1) << n(2) << n(3)
         << QStringLiteral("mittel ä") << r(48.5) << n(4) << n(5) << n(6) << QStringLiteral("hart")
         << r(300.75) << n(7) << n(8) << n(9);

    ASSERT_GE(ck.zeichenketten.size(), k + 1 + soll.size());
    for (qsizetype i = 0; i < soll.size(); ++i) {
        const QString ist = ck.zeichenketten[k + 1 + i];
        bool zahl = false;
        const double wert = soll[i].toDouble(&zahl);
        if (zahl) {
            // The number forms of the buffer are its own; the value counts.
            EXPECT_EQ(ist.trimmed().toDouble(), wert)
                << "clipboard value " << i + 1 << ": \"" << s(ist) << "\"";
        } else {
            EXPECT_EQ(s(ist), s(soll[i])) << "clipboard value " << i + 1;
        }
    }

    // Pasted into a document whose shared values are others.
    d.null_cu_konsistenz();
    d.ueberrf = QStringLiteral("Rf anders");
    d.reibgruen = 200;
    d.phi_mitpolygon = kCptJa;
    befehlausfuehren(205);
    ASSERT_EQ(d.cptct, 3);
    gleicherfelder(*d.slot(3), quelle, "pasted CPT");
    EXPECT_TRUE(d.slot(3)->selek);
    tdrucksondierung gemeinsam;
    vielfaltgemeinsam(gemeinsam);
    gleichegemeinsame(d, gemeinsam);
}

// ---------------------------------------------------------------------------
// The Es(Rf) table file and the cu-consistency file

namespace
{

const QByteArray kKennungRfes = "Kennung rfes f\xfcr Drucksondierung";
const QByteArray kKennungCuko = "QUOR-CU_KONSISTENZ";

/// A CPT whose table is three rows of its own.
void dreizeilen(cpt& c)
{
    c.bisfaktabrfes = fakvec{};
    c.anzrfes = 3;
    c.bisfaktabrfes[1] = {1.0f, 3.0f};
    c.bisfaktabrfes[2] = {2.0f, 2.0f};
    c.bisfaktabrfes[3] = {50.0f, 1.5f};
}

QString rfeslesen(tdrucksondierung& d, cpt& c, const QByteArray& bytes)
{
    TextFileReader f;
    f.openBytes(bytes, QStringLiteral("x.RFE"));
    return d.rfesdateilesen(f, c);
}

QString cukolesen(tdrucksondierung& d, const QByteArray& bytes)
{
    TextFileReader f;
    f.openBytes(bytes, QStringLiteral("x.cuko_vrd"));
    return d.cukodateilesen(f);
}

/// Five lines of one consistency class.
QByteArray klasse(const QByteArray& name, const QByteArray& cu, const QByteArray& r = "1",
                  const QByteArray& g = "2", const QByteArray& b = "3")
{
    return name + "\r\n" + cu + "\r\n" + r + "\r\n" + g + "\r\n" + b + "\r\n";
}

} // namespace

// Es(Rf) files the reader takes: lines after the rows are left alone, rows
// stay in the order of the file with the factors they have (reading neither
// sorts nor checks; the table dialog does), LF line ends and the other
// number forms are read. Files it refuses: a number that is none (nan,
// inf, beyond a double, empty, a value missing) or a count that is none or
// negative give an error, and the table stays as it was. The first line
// must be the identification line exactly.
TEST(CptBlockTabellendateien, EsTableFilesReadAndRefused)
{
    tdrucksondierung d;
    ASSERT_TRUE(d.cptanlegen(1));
    cpt& c = *d.slot(1);
    const QByteArray k = kKennungRfes + "\r\n";
    struct Gelesen {
        const char* name;
        QByteArray inhalt;
        std::vector<bisfak> zeilen;
    };
    for (const Gelesen& f : std::vector<Gelesen>{
             {"extra lines", k + "2\r\n1 4\r\n9 2.5\r\nrest\r\n\r\n7 7\r\n", {{1, 4}, {9, 2.5f}}},
             {"out of order, factors 0 and below",
              k + "3\r\n5 1\r\n1 0\r\n3 -2\r\n",
              {{5, 1}, {1, 0}, {3, -2}}},
             {"LF line ends", kKennungRfes + "\n1\n2 3\n", {{2, 3}}},
             {"number forms",
              k + "3\r\n 5.00000000000000E-0001  6.00000000000000E+0000\r\n1e1 .5\r\n+12 -0\r\n",
              {{0.5f, 6}, {10, 0.5f}, {12, 0}}},
             {"14 rows",
              k + "14\r\n" +
                  [] {
                      QByteArray b;
                      for (int i = 1; i <= 14; ++i)
                          b += QByteArray::number(i) + " " + QByteArray::number(15 - i) + "\r\n";
                      return b;
                  }(),
              [] {
                  std::vector<bisfak> z;
                  for (int i = 1; i <= 14; ++i)
                      z.push_back({float(i), float(15 - i)});
                  return z;
              }()},
         }) {
        SCOPED_TRACE(f.name);
        dreizeilen(c);
        EXPECT_EQ(rfeslesen(d, c, f.inhalt), QString());
        ASSERT_EQ(c.anzrfes, int(f.zeilen.size()));
        for (size_t r = 0; r < f.zeilen.size(); ++r)
            EXPECT_EQ(c.bisfaktabrfes[r + 1], f.zeilen[r]) << "row " << r + 1;
        EXPECT_EQ(c.bisfaktabrfes[0], bisfak{}) << "row 0 is no row of the file";
    }

    struct Abgelehnt {
        const char* name;
        QByteArray inhalt;
        bool ungeeignet;
    };
    for (const Abgelehnt& f : std::vector<Abgelehnt>{
             {"lower case", "kennung rfes f\xfcr Drucksondierung\r\n1\r\n1 1\r\n", true},
             {"leading blank", " " + k + "1\r\n1 1\r\n", true},
             {"empty file", "", true},
             {"UTF-8 identification", "Kennung rfes f\xc3\xbcr Drucksondierung\r\n1\r\n1 1\r\n", true},
             {"bound nan", k + "2\r\nnan 2\r\n3 1\r\n", false},
             {"factor nan", k + "2\r\n1 2\r\n3 nan\r\n", false},
             {"bound inf", k + "1\r\ninf 2\r\n", false},
             {"factor -inf", k + "1\r\n1 -inf\r\n", false},
             {"bound 1e309", k + "1\r\n1e309 2\r\n", false},
             {"empty row", k + "2\r\n1 2\r\n\r\n", false},
             {"row of one value", k + "2\r\n1 2\r\n3\r\n4 5\r\n", false},
             {"count -1", k + "-1\r\n1 2\r\n", false},
             {"count 2147483648", k + "2147483648\r\n1 2\r\n", false},
             {"count empty", k + "\r\n1 2\r\n", false},
             {"count 1.5", k + "1.5\r\n1 2\r\n", false},
             {"nothing after the identification", k, false},
         }) {
        SCOPED_TRACE(f.name);
        dreizeilen(c);
        const fakvec vorher = c.bisfaktabrfes;
        const QString fehler = rfeslesen(d, c, f.inhalt);
        EXPECT_FALSE(fehler.isEmpty()) << "taken without a word";
        EXPECT_EQ(fehler == kDateiUngeeignet, f.ungeeignet) << s(fehler);
        EXPECT_EQ(c.anzrfes, 3);
        EXPECT_EQ(c.bisfaktabrfes, vorher);
    }

    // Left to the reader: taken with its comma, or refused; never cut at it.
    // A value beyond a single never becomes infinite.
    for (const QByteArray& f : {k + "1\r\n1,5 2\r\n", k + "1\r\n1 1e39\r\n"}) {
        SCOPED_TRACE(f.toStdString());
        dreizeilen(c);
        if (rfeslesen(d, c, f).isEmpty()) {
            ASSERT_EQ(c.anzrfes, 1);
            EXPECT_TRUE(std::isfinite(c.bisfaktabrfes[1].faktor));
            if (f.contains(',')) {
                EXPECT_EQ(c.bisfaktabrfes[1].bis, 1.5f);
            }
        } else {
            EXPECT_EQ(c.anzrfes, 3);
        }
    }
}

// Bounds and factors at the edges of a single go out and come back bit for
// bit: -1e38 and the smallest normal single, the smallest denormal, a
// third, -0.
TEST(CptBlockTabellendateien, EsTableAtTheEdgesOfASingleOutAndBack)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    tdrucksondierung d;
    ASSERT_TRUE(d.cptanlegen(1));
    cpt& c = *d.slot(1);
    const std::vector<bisfak> zeilen = {{FLT_MIN, -1e38f},
                                        {std::numeric_limits<float>::denorm_min(), 1e38f},
                                        {1.0f / 3.0f, 2.0f / 3.0f},
                                        {99.9f, -0.0f},
                                        {1e-30f, 123456.789f}};
    c.anzrfes = int(zeilen.size());
    for (size_t r = 0; r < zeilen.size(); ++r)
        c.bisfaktabrfes[r + 1] = zeilen[r];
    const QString pfad = ordner.filePath(QStringLiteral("rand.RFE"));
    ASSERT_EQ(d.rfesdateischreiben(pfad, c), QString());
    const QByteArray bytes = lies(pfad);
    EXPECT_EQ(keinezahlzeile(bytes), QString());
    EXPECT_EQ(zeilenvon(bytes).size(), 2 + qsizetype(zeilen.size()));

    dreizeilen(c);
    ASSERT_EQ(d.rfesdateilesen(pfad, c), QString());
    ASSERT_EQ(c.anzrfes, int(zeilen.size()));
    for (size_t r = 0; r < zeilen.size(); ++r) {
        EXPECT_EQ(std::memcmp(&c.bisfaktabrfes[r + 1].bis, &zeilen[r].bis, sizeof(float)), 0)
            << "bound of row " << r + 1;
        EXPECT_EQ(c.bisfaktabrfes[r + 1].faktor, zeilen[r].faktor) << "factor of row " << r + 1;
    }
    const QString wieder = ordner.filePath(QStringLiteral("wieder.RFE"));
    ASSERT_EQ(d.rfesdateischreiben(wieder, c), QString());
    EXPECT_TRUE(lies(wieder) == bytes);
}

// The largest single, as the program writes it with 15 digits, reads a
// little above the single's range; it must come back as itself, in the
// document block and in the Es(Rf) file alike.
TEST(CptBlockTabellendateien, TheLargestSingleComesBackFromWhatTheProgramWrites)
{
    constexpr float groesste = std::numeric_limits<float>::max();
    tdrucksondierung a;
    ASSERT_TRUE(a.cptanlegen(1));
    cpt& c = *a.slot(1);
    vielfalt(c, 1);
    c.druck[1] = groesste;
    c.reib[2] = -groesste;
    c.bisfaktabrfes[1] = {groesste, -groesste};
    a.cptct = 1;
    const QByteArray block = blockvon(a);
    tdrucksondierung b;
    Speicherquelle q(block);
    EXPECT_TRUE(b.cpteinlesen(q, false, 51)) << s(q.fehler());
    ASSERT_TRUE(b.slot(1));
    EXPECT_EQ(b.slot(1)->druck[1], groesste);
    EXPECT_EQ(b.slot(1)->reib[2], -groesste);
    EXPECT_EQ(b.slot(1)->bisfaktabrfes[1].bis, groesste);
    EXPECT_EQ(b.slot(1)->bisfaktabrfes[1].faktor, -groesste);
    EXPECT_TRUE(gleich(blockvon(b), block));

    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const QString pfad = ordner.filePath(QStringLiteral("groesste.RFE"));
    ASSERT_EQ(a.rfesdateischreiben(pfad, c), QString());
    dreizeilen(c);
    ASSERT_EQ(a.rfesdateilesen(pfad, c), QString());
    EXPECT_EQ(c.bisfaktabrfes[1].bis, groesste);
    EXPECT_EQ(c.bisfaktabrfes[1].faktor, -groesste);
}

// Consistency files the reader takes: lines after the classes are left
// alone; the count read sets the number of classes. Refused: a bound that is
// no number (nan, inf, beyond a double, empty), a colour that is no number,
// a count that is none or negative, a file that ends inside a class. The
// classes then stay as they were, and writing them gives the file of
// before, without "nan".
TEST(CptBlockTabellendateien, ConsistencyFilesReadAndRefused)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    tdrucksondierung d;
    const QByteArray k = kKennungCuko + "\r\n";

    const QByteArray zwei =
        k + "2\r\n" + klasse("A b", "1.5") + klasse("C", "1e3", "4", "5", "6") + "rest\r\n\r\n";
    ASSERT_EQ(cukolesen(d, zwei), QString());
    ASSERT_EQ(d.anz_cu_konsistenz, 2);
    ASSERT_EQ(d.cu_konsistenz.size(), 3u);
    EXPECT_EQ(d.cu_konsistenz[1], (tcu_konsistenz{QStringLiteral("A b"), 1.5, rcolor_ext{1, 2, 3}}));
    EXPECT_EQ(d.cu_konsistenz[2], (tcu_konsistenz{QStringLiteral("C"), 1000.0, rcolor_ext{4, 5, 6}}));

    d.null_cu_konsistenz();
    const QString vorherpfad = ordner.filePath(QStringLiteral("vorher.cuko_vrd"));
    ASSERT_EQ(d.cukodateischreiben(vorherpfad), QString());
    const QByteArray vorherbytes = lies(vorherpfad);
    ASSERT_EQ(zeilenvon(vorherbytes).size(), 32);

    struct Abgelehnt {
        const char* name;
        QByteArray inhalt;
        std::optional<bool> ungeeignet; ///< none: a count the class table cannot take, refused either way
    };
    for (const Abgelehnt& f : std::vector<Abgelehnt>{
             {"trailing blank", kKennungCuko + " \r\n2\r\n" + klasse("a", "1") + klasse("b", "2"), true},
             {"lower case", "quor-cu_konsistenz\r\n2\r\n" + klasse("a", "1") + klasse("b", "2"), true},
             {"the Es(Rf) identification", kKennungRfes + "\r\n2\r\n" + klasse("a", "1") + klasse("b", "2"),
              true},
             {"bound nan", k + "2\r\n" + klasse("a", "1") + klasse("b", "nan"), false},
             {"bound inf", k + "2\r\n" + klasse("a", "inf") + klasse("b", "2"), false},
             {"bound 1e309", k + "2\r\n" + klasse("a", "1") + klasse("b", "1e309"), false},
             {"bound empty", k + "2\r\n" + klasse("a", "") + klasse("b", "2"), false},
             {"colour no number", k + "2\r\n" + klasse("a", "1", "rot") + klasse("b", "2"), false},
             {"count -1", k + "-1\r\n" + klasse("a", "1") + klasse("b", "2"), std::nullopt},
             {"count 2147483648", k + "2147483648\r\n" + klasse("a", "1") + klasse("b", "2"), std::nullopt},
             {"count empty", k + "\r\n" + klasse("a", "1") + klasse("b", "2"), std::nullopt},
             {"ends inside the second class", k + "2\r\n" + klasse("a", "1") + "b\r\n2\r\n", false},
         }) {
        SCOPED_TRACE(f.name);
        d.null_cu_konsistenz();
        const auto vorher = d.cu_konsistenz;
        const QString fehler = cukolesen(d, f.inhalt);
        EXPECT_FALSE(fehler.isEmpty()) << "taken without a word";
        if (f.ungeeignet) {
            EXPECT_EQ(fehler == kDateiUngeeignet, *f.ungeeignet) << s(fehler);
        }
        EXPECT_EQ(d.anz_cu_konsistenz, 6);
        EXPECT_EQ(d.cu_konsistenz, vorher);
        const QString pfad = ordner.filePath(QStringLiteral("nachher.cuko_vrd"));
        ASSERT_EQ(d.cukodateischreiben(pfad), QString());
        EXPECT_TRUE(lies(pfad) == vorherbytes);
    }

    // Left to the reader: a decimal comma taken as a point, or refused;
    // never cut at it.
    d.null_cu_konsistenz();
    if (cukolesen(d, k + "2\r\n" + klasse("a", "12,5") + klasse("b", "20")).isEmpty()) {
        ASSERT_EQ(d.anz_cu_konsistenz, 2);
        EXPECT_EQ(d.cu_konsistenz[1].cu, 12.5);
    } else {
        EXPECT_EQ(d.anz_cu_konsistenz, 6);
    }
}

// Through the evaluation dialogs' file routines: a cancelled open dialog
// changes nothing and reads nothing, a cancelled save dialog writes
// nothing; a file of another kind gives the box "Fehler" / "Datei
// ungeeignet !" with its one button "OK".
TEST_F(CptBlockBefehle, TableFileDialogsCancelledAndUnsuitable)
{
    cpt& c = messcpt(1, QStringLiteral("DS"), {{1, 10, 0.1f}});
    dreizeilen(c);
    tdrucksondierung& d = *drucksondierung;
    const fakvec tabelle = c.bisfaktabrfes;
    const auto klassen = d.cu_konsistenz;
    const QStringList vorher = QDir(ordner).entryList(QDir::Files);

    Allesannehmen a1;
    a1.starten(QString());
    rfesladen(d, c);
    EXPECT_FALSE(cukonsistenzladen(d));
    rfesspeichern(d, c);
    EXPECT_FALSE(cukonsistenzspeichern(d));
    a1.ende();
    EXPECT_TRUE(a1.boxen.isEmpty()) << s(a1.boxen.join(QLatin1Char('\n')));
    EXPECT_EQ(c.bisfaktabrfes, tabelle);
    EXPECT_EQ(c.anzrfes, 3);
    EXPECT_EQ(d.cu_konsistenz, klassen);
    EXPECT_EQ(QDir(ordner).entryList(QDir::Files), vorher);

    const QString fremd = datei(ordner, QStringLiteral("fremd.txt"), "anders\r\n1\r\n1 1\r\n");
    Allesannehmen a2;
    a2.starten(fremd);
    rfesladen(d, c);
    EXPECT_FALSE(cukonsistenzladen(d));
    a2.ende();
    ASSERT_EQ(a2.boxen.size(), 2) << s(a2.boxen.join(QLatin1Char('\n')));
    EXPECT_EQ(a2.boxen[0], QStringLiteral("Fehler: Datei ungeeignet !"));
    EXPECT_EQ(a2.boxen[1], QStringLiteral("Fehler: Datei ungeeignet !"));
    ASSERT_EQ(a2.knoepfe.size(), 2);
    EXPECT_EQ(a2.knoepfe[0].trimmed(), QStringLiteral("OK"));
    EXPECT_EQ(a2.knoepfe[1].trimmed(), QStringLiteral("OK"));
    EXPECT_EQ(c.bisfaktabrfes, tabelle);
    EXPECT_EQ(d.cu_konsistenz, klassen);
}

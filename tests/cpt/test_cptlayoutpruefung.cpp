// The CPT on the sheet for the cases the other drawing tests leave out,
// worked out by hand: scale labels of ranges and divisions that do not fit
// each other (halves rounded to the even count), first labels beside narrow
// gaps of the evaluation diagrams, depth lines of an odd depth and heights
// below zero, curves and fills that leave their frame on the left, a cu
// formula of a negative unit weight and a cone factor 0, an Es(Rf) table
// with a factor 0 reaching the drawing; then clicks at the edges of a CPT
// and per CPT, the undo step of a click into a diagram, the one move step
// each CPT keeps, selection, a moved CPT saved and read back, and the repair
// of settings that cannot be drawn.
//
// The program runs, so the legends and the soil identification chart are
// the real ones. The sheet is the log tests' one: 1:100 on a 297 mm sheet
// without margins, world y 75 at its lower edge, 104.7 at its upper edge,
// so a world point (x, y) lies at (x, y − 75) · 10 / 297 · 12768 on the
// trace. The CPT stands at x 10 (qc 10..14), its top at 100, 6 m deep.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cpt/cpteditor.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "tests/cpt/cptlayouttest.h"
#include "tests/profiles/logtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <vector>

namespace
{

using platform::TemplateDialog;

using cptlayouttest::nahe;
using cptlayouttest::s;
using cptlayouttest::Spurtext;

struct Lesung {
    float t, qc, fs, u = 0;
};

struct Strich {
    double x1, y1, x2, y2;
};

struct Flaeche {
    rcolor_ext farbe;
    std::vector<std::pair<double, double>> punkte;
};

/// Device units of a world x and height on the test sheet, and back.
double gx(double x) { return x * 1000.0 / 100.0 / 297.0 * 12768.0; }
double gy(double y) { return (y - 75.0) * 1000.0 / 100.0 / 297.0 * 12768.0; }
double wx(double x) { return x / gx(1.0); }
double wy(double y) { return y / gx(1.0) + 75.0; }

QString liste(QStringList l, bool sortiert = false)
{
    if (sortiert)
        std::sort(l.begin(), l.end());
    return l.join(QLatin1Char('|'));
}

/// The program started with an empty document; one CPT drawn on the trace.
class CptLayoutPruefZeichnen : public cptlayouttest::Zeichenbasis
{
  protected:
    void SetUp() override
    {
        Zeichenbasis::SetUp();
        if (HasFatalFailure())
            return;
        c->ro = 11;
        c->ge = 22;
        c->bl = 33;
        c->penbreite = 0.3f;
        drucksondierung->reibrot = 1;
        drucksondierung->reibgruen = 2;
        drucksondierung->reibblau = 3;
        drucksondierung->esrot = 4;
        drucksondierung->esgruen = 5;
        drucksondierung->esblau = 6;
    }

    void lesungen(const std::vector<Lesung>& w)
    {
        c->anzwerte = int(w.size());
        for (size_t i = 0; i < w.size(); ++i) {
            c->tiefe[i + 1] = w[i].t;
            c->druck[i + 1] = w[i].qc;
            c->reib[i + 1] = w[i].fs;
            c->pwdr[i + 1] = w[i].u;
        }
    }

    /// The strokes drawn in the CPT's own pen whose both ends lie within world x a..b.
    std::vector<Strich> kurve(double a, double b) const
    {
        std::vector<Strich> v;
        bool imstift = false;
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("pen ")))
                imstift = z.startsWith(QStringLiteral("pen 11 22 33 "));
            else if (imstift && z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                const Strich st{f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()};
                if (st.x1 >= gx(a) - 3 && st.x1 <= gx(b) + 3 && st.x2 >= gx(a) - 3 && st.x2 <= gx(b) + 3)
                    v.push_back(st);
            }
        }
        return v;
    }
    static std::string alle(const std::vector<Strich>& v)
    {
        std::string r;
        for (const Strich& st : v)
            r += "(" + std::to_string(wx(st.x1)) + ", " + std::to_string(wy(st.y1)) + ")-(" + std::to_string(wx(st.x2)) +
                 ", " + std::to_string(wy(st.y2)) + ") ";
        return r;
    }
    /// True when the strokes are these world strokes (x1, y1, x2, y2), in order.
    static ::testing::AssertionResult sindstriche(const std::vector<Strich>& v,
                                                  const std::vector<std::array<double, 4>>& soll)
    {
        if (v.size() != soll.size())
            return ::testing::AssertionFailure() << v.size() << " strokes instead of " << soll.size() << ": " << alle(v);
        for (size_t i = 0; i < v.size(); ++i)
            if (!nahe(v[i].x1, gx(soll[i][0])) || !nahe(v[i].y1, gy(soll[i][1])) || !nahe(v[i].x2, gx(soll[i][2])) ||
                !nahe(v[i].y2, gy(soll[i][3])))
                return ::testing::AssertionFailure() << "stroke " << i << " differs: " << alle(v);
        return ::testing::AssertionSuccess();
    }

    std::vector<Flaeche> flaechen() const
    {
        std::vector<Flaeche> v;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("fill ")))
                continue;
            const QStringList f = z.split(u' ');
            Flaeche fl;
            fl.farbe = rcolor_ext{quint8(f[1].toInt()), quint8(f[2].toInt()), quint8(f[3].toInt())};
            const int n = f[4].toInt();
            for (int i = 0; i < n; ++i)
                fl.punkte.emplace_back(f[5 + 2 * i].toDouble(), f[6 + 2 * i].toDouble());
            v.push_back(fl);
        }
        return v;
    }

    /// Horizontal lines across the whole qc area (x 10..14) at height y.
    bool querlinie(double y) const
    {
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                if (nahe(f[2].toDouble(), gy(y)) && nahe(f[4].toDouble(), gy(y)) &&
                    std::min(f[1].toDouble(), f[3].toDouble()) <= gx(10) + 2 &&
                    std::max(f[1].toDouble(), f[3].toDouble()) >= gx(14) - 2)
                    return true;
            }
        return false;
    }

    /// Texts whose first character lies within world x a..b and height y1..y2.
    QStringList texteim(double a, double b, double y1, double y2) const
    {
        QStringList r;
        for (const Spurtext& t : texte)
            if (t.x >= gx(a) && t.x <= gx(b) && t.y >= gy(y1) && t.y <= gy(y2))
                r << t.text.trimmed();
        return r;
    }
    /// The scale labels (numbers just above the top at 100) within world x a..b.
    QStringList skala(double a, double b) const
    {
        static const QRegularExpression zahl(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        QStringList r;
        for (const QString& t : texteim(a, b, 99.95, 100.8))
            if (zahl.match(t).hasMatch())
                r << t;
        return r;
    }
    bool hattext(const QString& text) const
    {
        return std::any_of(texte.begin(), texte.end(), [&](const Spurtext& t) { return t.text.trimmed() == text; });
    }
    /// The lines of the trace other than texts.
    QString striche() const
    {
        QStringList r;
        for (const QString& z : trace.lines())
            if (!z.startsWith(QStringLiteral("text ")))
                r << z;
        return r.join(u'\n');
    }
    QString alletexte() const
    {
        QString r;
        for (const Spurtext& t : texte)
            r += t.text;
        return r;
    }
};

class CptLayoutPruefSkala : public CptLayoutPruefZeichnen
{
};
class CptLayoutPruefKurven : public CptLayoutPruefZeichnen
{
};
class CptLayoutPruefTreffer : public CptLayoutPruefZeichnen
{
};
class CptLayoutPruefVerschieben : public CptLayoutPruefZeichnen
{
};
class CptLayoutPruefReparatur : public CptLayoutPruefZeichnen
{
};

using D = Cptdiagramm;

} // namespace

// ---------------------------------------------------------------------------
// Scales

// Ranges and divisions that do not fit each other. The number of steps is
// the whole number nearest to range / division, halves going to the even
// one; qc stops at its first value above the maximum; phi and cu count
// from the step nearest their minimum. Labels beyond the frame are written
// too. Each diagram is the only one right of the (hidden) qc area, at
// x 15..19, fs at 5..9.
//   qc  1..9 by 2.5          3.2 steps -> 3:         1.0 3.5 6.0 8.5
//   qc  −5..5 by 5                                   -5 0 5
//   fs  0..2.5 by 1          2.5 -> 2:               0 1 2
//   fs  0..10 by 2.5                                 0.0 2.5 5.0 7.5 10.0
//   Rf  0..5.5 by 1          5.5 -> 6:               0 .. 6
//   Rf  0..0.5 by 0.1                                0.0 .. 0.5
//   Es  0..45 by 10          4.5 -> 4:               0 10 20 30 40
//   u   −0.75..1.25 by 0.5   2.5 -> 2, 1.5 -> 2:     0.0 0.5 1.0 and -0.5 -1.0
//   phi 27.5..42.5 by 5      5.5 -> 6 .. 8.5 -> 8:   30 35 40
//   cu  10..95 by 20         0.5 -> 0 .. 4.75 -> 5:  0 20 40 60 80 100
TEST_F(CptLayoutPruefSkala, LabelsOfRangesAndDivisionsThatDoNotFit)
{
    lesungen({{1, 10, 0.1f}, {2, 12, 0.2f}});
    c->hoehe = 100;
    drucksondierung->phi_mitpolygon = kCptNein;
    drucksondierung->cu_mitpolygon = kCptNein;
    struct Fall {
        const char* name;
        std::function<void(cpt&)> einstellen;
        double von, bis; // the window of the labels
        const char* soll;
    } faelle[] = {
        {"qc 1..9 by 2.5",
         [](cpt& k) {
             zeigen(k, {D::Qc, D::Fs});
             k.sznull = 1;
             k.szmax = 9;
             k.dszb = 2.5f;
         },
         9.6, 14.6, "1.0|3.5|6.0|8.5"},
        {"qc -5..5 by 5",
         [](cpt& k) {
             zeigen(k, {D::Qc, D::Fs});
             k.sznull = -5;
             k.szmax = 5;
             k.dszb = 5;
         },
         9.6, 14.6, "-5|0|5"},
        {"fs 0..2.5 by 1",
         [](cpt& k) {
             zeigen(k, {D::Fs});
             k.szmaxreib = 2.5f;
             k.dszbreib = 1;
         },
         4.6, 9.6, "0|1|2"},
        {"fs 0..10 by 2.5",
         [](cpt& k) {
             zeigen(k, {D::Fs});
             k.szmaxreib = 10;
             k.dszbreib = 2.5f;
         },
         4.6, 9.6, "0.0|2.5|5.0|7.5|10.0"},
        {"Rf 0..5.5 by 1",
         [](cpt& k) {
             zeigen(k, {D::Fs, D::Rf});
             k.szmaxverh = 5.5f;
             k.dszbverh = 1;
         },
         14.5, 20.5, "0|1|2|3|4|5|6"},
        {"Rf 0..0.5 by 0.1",
         [](cpt& k) {
             zeigen(k, {D::Fs, D::Rf});
             k.szmaxverh = 0.5f;
             k.dszbverh = 0.1f;
         },
         14.5, 20.5, "0.0|0.1|0.2|0.3|0.4|0.5"},
        {"Es 0..45 by 10",
         [](cpt& k) {
             zeigen(k, {D::Fs, D::Es});
             k.szmaxes = 45;
             k.dszbes = 10;
         },
         14.5, 20.5, "0|10|20|30|40"},
        {"u -0.75..1.25 by 0.5",
         [](cpt& k) {
             zeigen(k, {D::Fs, D::U});
             k.szminpwdr = -0.75f;
             k.szmaxpwdr = 1.25f;
             k.dszbpwdr = 0.5f;
         },
         14.0, 20.5, "-0.5|-1.0|0.0|0.5|1.0"},
        {"phi 27.5..42.5 by 5",
         [](cpt& k) {
             zeigen(k, {D::Fs, D::Phi});
             k.szmin_phi = 27.5f;
             k.szmax_phi = 42.5f;
             k.dszb_phi = 5;
         },
         14.5, 20.5, "30|35|40"},
        {"cu 10..95 by 20",
         [](cpt& k) {
             zeigen(k, {D::Fs, D::Cu});
             k.szmin_cu = 10;
             k.szmax_cu = 95;
             k.dszb_cu = 20;
         },
         14.5, 20.5, "0|20|40|60|80|100"},
    };
    const cpt basis = *c;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        *c = basis;
        f.einstellen(*c);
        zeichnen();
        EXPECT_EQ(liste(skala(f.von, f.bis), true), liste(QString::fromLatin1(f.soll).split(u'|'), true))
            << s(alletexte());
    }
}

// An empty cu axis (minimum not below the maximum) is widened to minimum + 1
// before its ticks, and the record keeps the widened maximum: 50..50 by 50
// becomes 50..51 with the single label 50; 80..30 becomes 80..81.
TEST_F(CptLayoutPruefSkala, EmptyCuAxisIsWidenedAndKept)
{
    zeigen(*c, {D::Fs, D::Cu});
    lesungen({{1, 10, 0.1f}});
    c->szmin_cu = 50;
    c->szmax_cu = 50;
    c->dszb_cu = 50;
    zeichnen();
    EXPECT_EQ(c->szmax_cu, 51.0f);
    EXPECT_EQ(liste(skala(14.5, 20.5)), QStringLiteral("50"));
    c->szmin_cu = 80;
    c->szmax_cu = 30;
    zeichnen();
    EXPECT_EQ(c->szmax_cu, 81.0f);
    EXPECT_EQ(c->szmin_cu, 80.0f);
}

// The first label of the phi and cu diagrams is left out beside a gap
// below 7 mm of their own (0.7 m at 1:100), whatever stands left of them;
// the u diagram's zero label only while qc is shown.
//   phi alone after qc, gap 0.5: x 14.5..18.5, 25 left out
//   cu after phi (gap 1), gap 0.5: x 19.5..23.5, 0 left out
//   u after qc, gap 0.5: x 14.5..18.5, 0.0 left out; with qc hidden kept
TEST_F(CptLayoutPruefSkala, FirstLabelOfPhiCuAndUBesideANarrowGap)
{
    lesungen({{1, 10, 0.1f}});
    zeigen(*c, {D::Qc, D::Fs, D::Phi, D::Cu});
    c->distanz_phi = 0.5f;
    c->distanz_cu = 1;
    zeichnen();
    EXPECT_EQ(liste(skala(14.2, 18.8)), QStringLiteral("30|35|40|45"));
    EXPECT_EQ(liste(skala(19.2, 24.0)), QStringLiteral("0|50|100|150|200")) << "cu beside a gap of 1 m";
    c->distanz_phi = 1;
    c->distanz_cu = 0.5f;
    zeichnen();
    EXPECT_EQ(liste(skala(14.7, 19.3)), QStringLiteral("25|30|35|40|45"));
    EXPECT_EQ(liste(skala(19.9, 24.6)), QStringLiteral("50|100|150|200"));

    zeigen(*c, {D::Qc, D::Fs, D::U});
    c->dispwdr = 0.5f;
    zeichnen();
    EXPECT_EQ(liste(skala(14.2, 19.0)), QStringLiteral("0.4|0.8|1.2|1.6|2.0"));
    zeigen(*c, {D::Fs, D::U});
    zeichnen();
    EXPECT_EQ(liste(skala(14.2, 19.0)), QStringLiteral("0.0|0.4|0.8|1.2|1.6|2.0")) << "qc hidden";
}

// Depth lines and labels of a depth that is no multiple of the division,
// of a depth below one division, and heights that cross zero (the CPT's
// height is small, its drawing offset puts the top at 100).
TEST_F(CptLayoutPruefSkala, DepthLinesOfAnOddDepthAndHeightsBelowZero)
{
    zeigen(*c, {D::Qc, D::Fs});
    lesungen({{0.2f, 10, 0.1f}});
    struct Fall {
        const char* name;
        float hoehe, dhoehe, szt;
        int dszt, art;
        const char* soll;
        std::vector<double> linien, keine;
    } faelle[] = {
        {"10.5 m by 2", 100, 0, 10.5f, 2, 0, "0|2|4|6|8|10", {100, 98, 96, 94, 92, 90}, {88}},
        {"0.4 m by 1", 100, 0, 0.4f, 1, 0, "0", {100}, {99}},
        {"heights across zero", 1.5f, 98.5f, 3, 1, 1, "1.50|0.50|-0.50|-1.50", {100, 99, 98, 97}, {96}},
        {"depths and heights", 0.25f, 99.75f, 2, 1, 2, "0.0 (0.25)|1.0 (-0.75)|2.0 (-1.75)", {100, 99, 98}, {97}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        c->hoehe = f.hoehe;
        c->dhoehe = f.dhoehe;
        c->szt = f.szt;
        c->dszt = f.dszt;
        c->artabshoehe = quint8(f.art);
        zeichnen();
        // The labels end left of the fs diagram (x 5), at or below the top.
        EXPECT_EQ(liste(texteim(-10, 4.95, 100 - f.szt - 1, 100.05)), QString::fromLatin1(f.soll));
        for (double y : f.linien)
            EXPECT_TRUE(querlinie(y)) << "no depth line at " << y;
        for (double y : f.keine)
            EXPECT_FALSE(querlinie(y)) << "a depth line below the foot at " << y;
    }
}

// ---------------------------------------------------------------------------
// Curves and fills beyond the scale

// A qc below the axis start is cut at the diagram's left frame (x 10), not
// drawn into the gap; qc −2 counts as 0.01 for Rf, so its Rf (100 %) runs
// out on the right of the Rf frame, not on the left.
//   depth  qc   fs     qc x     Rf     Rf x (15..19, 0..5)
//   1      10   0.1    12       1      15.8
//   2      −5   0.1    9 (cut)
//   3      10   0.1    12
// then
//   1      10   0.1    12       1      15.8
//   2      −2   0.01   (cut)    100    beyond: cut at 19 at height 98.96
TEST_F(CptLayoutPruefKurven, ValuesBelowTheAxisStartAreCutAtTheLeftFrame)
{
    zeigen(*c, {D::Qc});
    lesungen({{1, 10, 0.1f}, {2, -5, 0.1f}, {3, 10, 0.1f}});
    zeichnen();
    EXPECT_TRUE(sindstriche(kurve(-10, 40), {{12, 99, 10, 98.3333}, {10, 97.6667, 12, 97}}));

    zeigen(*c, {D::Qc, D::Rf});
    lesungen({{1, 10, 0.1f}, {2, -2, 0.01f}});
    zeichnen();
    EXPECT_TRUE(sindstriche(kurve(14.5, 40), {{15.8, 99, 19, 98.9596}})) << "Rf of a negative qc";
}

// Evaluated values of 0 lie left of a phi axis starting at 25 and of a cu
// axis starting at 50: they are cut away, never drawn over the diagrams to
// their left. qc 2 gives phi 0 (below 4.99) and cu 0 (Rf 0.5 is below the
// limit 1.5). phi 15..19 would put 0 at x 10 (the qc frame), cu 20..24 at
// 18.67 (inside phi).
TEST_F(CptLayoutPruefKurven, ZeroPhiAndCuAreNotDrawnLeftOfTheirFrames)
{
    drucksondierung->phi_mitpolygon = kCptNein;
    drucksondierung->cu_mitpolygon = kCptNein;
    zeigen(*c, {D::Qc, D::Phi, D::Cu});
    c->szmin_cu = 50;
    c->szmax_cu = 200;
    lesungen({{1, 2, 0.01f}, {2, 2, 0.01f}});
    zeichnen();
    EXPECT_TRUE(sindstriche(kurve(-10, 14.1), {{10.4, 99, 10.4, 98}})) << "only the qc curve left of x 14";
    EXPECT_TRUE(kurve(14.5, 24.1).empty()) << alle(kurve(14.5, 24.1));
}

// A negative fs fills from the axis leftwards: the fill is cut at the fs
// frame (x 5) and never reaches the depth labels. Even with both fill
// switches on, u has no fill.
TEST_F(CptLayoutPruefKurven, FillsStayInsideTheirFrameOnTheLeft)
{
    drucksondierung->reibungfarbig = kCptJa;
    drucksondierung->esfarbig = kCptJa;
    zeigen(*c, {D::Qc, D::Fs, D::U});
    lesungen({{1, 10, 0.3f, 0.5f}, {2, 10, -0.3f, 1.5f}, {3, 10, 0.3f, 1.0f}});
    zeichnen();
    int fs = 0;
    for (const Flaeche& f : flaechen()) {
        bool imu = false;
        for (const auto& p : f.punkte) {
            if (f.farbe == rcolor_ext{1, 2, 3}) {
                EXPECT_GE(p.first, gx(5) - 2) << "an fs fill left of the frame at x " << wx(p.first);
            }
            if (p.first > gx(15) + 2 && p.first < gx(19) - 2)
                imu = true;
        }
        if (f.farbe == rcolor_ext{1, 2, 3})
            ++fs;
        EXPECT_FALSE(imu) << "a fill inside the u diagram, colour " << int(f.farbe.r) << " " << int(f.farbe.g) << " "
                          << int(f.farbe.b);
    }
    EXPECT_GE(fs, 1) << "the positive parts are still filled";
}

// The cu formula with a negative unit weight and a cone factor 0, as the
// values stand in the record; the drawing completes, every cu is 0 and its
// curve runs down the left frame (cu 15..35 on 0..200).
TEST_F(CptLayoutPruefKurven, CuFormulaWithNegativeUnitWeightAndConeFactorZero)
{
    drucksondierung->cu_mitpolygon = kCptNein;
    zeigen(*c, {D::Qc, D::Cu});
    c->sz_breite_cu = 20;
    c->gam_mittel_cu = -5;
    c->konus_fak_cu = 0;
    lesungen({{1, 1, 0.03f}, {2, 3, 0.12f}, {3, 2, 0.06f}});
    zeichnen();
    EXPECT_TRUE(alletexte().contains(QStringLiteral("cu = (qc - t · -5.0) / 0.0"))) << s(alletexte());
    EXPECT_FALSE(striche().contains(QStringLiteral("nan"), Qt::CaseInsensitive));
    EXPECT_FALSE(striche().contains(QStringLiteral("inf"), Qt::CaseInsensitive));
    EXPECT_TRUE(sindstriche(kurve(14.5, 36), {{15, 99, 15, 98}, {15, 98, 15, 97}}));
}

// An Es(Rf) table that holds a factor 0 when the CPT is drawn: the factor
// becomes 0.01 and the table under the diagram shows it. The drawing shows
// no box (a paint asks nothing; the table dialog tells the user when it
// closes). Es 15..19 on 0..40:
//   depth qc  fs    Rf   alpha  Es
//   1     10  0.05  0.5  0.01   0.1    x 15.01
//   2     10  0.2   2    2.5    25     x 17.5
TEST_F(CptLayoutPruefKurven, EsTableFactorZeroIsRepairedQuietlyWhileDrawn)
{
    zeigen(*c, {D::Qc, D::Es});
    drucksondierung->es_alpha_darstellen = kCptJa;
    c->steifemodul_mit_rf = kCptJa;
    c->anzrfes = 2;
    c->bisfaktabrfes[1] = {0.8f, 0};
    c->bisfaktabrfes[2] = {3, 2.5f};
    lesungen({{1, 10, 0.05f}, {2, 10, 0.2f}});
    QStringList boxen;
    platform::queueResponder([&boxen](platform::ModalRequest& r) {
        boxen << r.title + QStringLiteral(": ") + r.text.split(QRegularExpression(QStringLiteral("[|\r\n]+")), Qt::SkipEmptyParts).join(u'|');
        if (r.kind == platform::ModalKind::TemplateDialog && r.object && r.buttons.isEmpty()) {
            static_cast<TemplateDialog*>(r.object)->pressEscape();
            return 0;
        }
        return 1;
    });
    zeichnen();
    platform::clearResponders();
    EXPECT_TRUE(boxen.isEmpty()) << s(liste(boxen));
    EXPECT_FLOAT_EQ(c->bisfaktabrfes[1].faktor, 0.01f);
    EXPECT_FLOAT_EQ(c->bisfaktabrfes[2].faktor, 2.5f);
    EXPECT_TRUE(hattext(QStringLiteral("≤0.80"))) << s(alletexte());
    EXPECT_TRUE(hattext(QStringLiteral("0.01"))) << s(alletexte());
    EXPECT_TRUE(sindstriche(kurve(14.5, 19.5), {{15.01, 99, 17.5, 98}}));
}

// ---------------------------------------------------------------------------
// Hit tests

namespace
{

/// Answers the next dialog: notes its title and presses `knopf`.
void titelmerken(QString& titel, const QString& knopf)
{
    platform::queueResponder([&titel, knopf](platform::ModalRequest& r) {
        titel = r.title;
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 1;
        TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
        if (!d.title().isEmpty())
            titel = d.title();
        const int id = steuerelement(d, knopf);
        if (id)
            d.click(id);
        else
            d.pressEscape();
        return 0;
    });
}

} // namespace

// Each CPT places its diagrams by its own switches also when clicked:
// CPT 1 without Rf has its u at 15..19; CPT 2 at x 40 with Rf has Rf
// 45..49, u 50..54, Es 55..59. The edges of the qc area above the top and
// the label areas above other diagrams open nothing and take no undo step.
TEST_F(CptLayoutPruefTreffer, ClicksFindEachCptsOwnDiagramsAndNothingAtTheEdges)
{
    lesungen({{1, 10, 0.1f}});
    zeigen(*c, {D::Qc, D::Fs, D::U});
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;
    z.bez = QStringLiteral("DS 2");
    z.xpos = 40;
    zeigen(z, {D::Qc, D::Fs, D::Rf, D::U, D::Es});

    struct Fall {
        double x, y;
        const char* titel;
        const char* status;
    } faelle[] = {
        {17, 97, "Porenwasserdruck: DS 1", ""},
        {47, 97, "Reibungsverhältnis: DS 2", "Reibungsverhältnis von DS 2"},
        {52, 97, "Porenwasserdruck: DS 2", ""},
        {57, 97, "Steifemodul: DS 2", "Steifemodul von DS 2"},
        {37, 97, "Mantelreibung: DS 2", "Mantelreibung von DS 2"},
    };
    QString titel;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x);
        titel.clear();
        titelmerken(titel, QStringLiteral("&Abbruch"));
        EXPECT_TRUE(findenfueredit(*drucksondierung, f.x, f.y));
        EXPECT_EQ(titel, QString::fromUtf8(f.titel));
        bool getroffen = true, gefunden = false;
        EXPECT_EQ(cptstatustext(*drucksondierung, getroffen, f.x, f.y, gefunden), QString::fromUtf8(f.status));
        EXPECT_FALSE(getroffen);
    }
    platform::clearResponders();

    const int undos = rueckgaengig->anzahlundo();
    for (auto [x, y] : std::initializer_list<std::pair<double, double>>{
             {10, 100.5}, {14, 100.5}, {7, 100.5}, {17, 100.5}, {47, 100.5}, {40, 97}, {44, 97}, {59.5, 97}})
        EXPECT_FALSE(findenfueredit(*drucksondierung, x, y)) << x << " " << y;
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos) << "a click that opens nothing takes no undo step";
}

// A click into the fs diagram opens its dialog; what is changed there is
// one step that the undo command takes back.
TEST_F(CptLayoutPruefTreffer, ChangeThroughAClickIsUndone)
{
    lesungen({{1, 10, 0.1f}});
    zeigen(*c, {D::Qc, D::Fs});
    c->szmaxreib = 0.6f;
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        int label = 0;
        for (int id : d.ids())
            if (!label && d.text(id).contains(QStringLiteral("max. Mantelreibung")))
                label = id;
        ASSERT_NE(label, 0);
        for (int id : d.ids())
            if (id > label && d.type(id) == platform::DialogControlType::Edit) {
                EXPECT_TRUE(d.typeText(id, QStringLiteral("2")));
                break;
            }
    });
    EXPECT_TRUE(findenfueredit(*drucksondierung, 7, 97));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Mantelreibung: DS 1"));
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szmaxreib, 2.0f);
    befehlausfuehren(201);
    ASSERT_NE(drucksondierung->slot(1), nullptr);
    EXPECT_FLOAT_EQ(drucksondierung->slot(1)->szmaxreib, 0.6f) << "undo brings the old maximum back";
}

// ---------------------------------------------------------------------------
// Moving and selection

// Each CPT keeps one move step: a second step replaces the first, a CPT
// that did not move keeps its own step, and undo takes back every CPT's
// step once.
TEST_F(CptLayoutPruefVerschieben, EachCptKeepsOneMoveStep)
{
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;
    z.xpos = 30;
    drucksondierung->deselektieren();
    ASSERT_TRUE(drucksondierung->selektieren(12, 97));

    drucksondierung->nullundo();
    drucksondierung->adddxdy(1, 0.5);
    drucksondierung->adddxdy(2, -1);
    EXPECT_FLOAT_EQ(c->xpos, 13);
    EXPECT_FLOAT_EQ(c->dhoehe, -0.5f);
    drucksondierung->doundo();
    EXPECT_FLOAT_EQ(c->xpos, 11) << "only the last step goes back";
    EXPECT_FLOAT_EQ(c->dhoehe, 0.5f);
    EXPECT_FALSE(drucksondierung->undogeht());

    // CPT 1 moves, then only CPT 2 (without forgetting the steps): undo
    // takes both back.
    drucksondierung->adddxdy(1, 0);
    ASSERT_TRUE(drucksondierung->selektieren(12.5, 97)); // CPT 1 now at 12..16: off
    ASSERT_TRUE(drucksondierung->selektieren(31, 97));   // CPT 2: on
    EXPECT_FALSE(drucksondierung->istselektiert(1));
    EXPECT_TRUE(drucksondierung->istselektiert(2));
    drucksondierung->adddxdy(0, 2);
    EXPECT_FLOAT_EQ(z.dhoehe, 2);
    EXPECT_FLOAT_EQ(c->xpos, 12);
    EXPECT_TRUE(drucksondierung->undogeht());
    drucksondierung->doundo();
    EXPECT_FLOAT_EQ(c->xpos, 11);
    EXPECT_FLOAT_EQ(z.dhoehe, 0);
    EXPECT_FLOAT_EQ(z.hoehe, 100);

    // Forgotten steps take nothing back.
    drucksondierung->adddxdy(3, 3);
    drucksondierung->nullundo();
    EXPECT_FALSE(drucksondierung->undogeht());
    drucksondierung->doundo();
    EXPECT_FLOAT_EQ(z.xpos, 33);
    EXPECT_FLOAT_EQ(z.dhoehe, 3);
}

// Selection by the qc box also when qc is hidden, never by another
// diagram; select-all reaches only slots that exist.
TEST_F(CptLayoutPruefVerschieben, SelectionByTheQcBoxOnly)
{
    zeigen(*c, {D::Fs, D::Rf});
    EXPECT_FALSE(drucksondierung->selektieren(7, 97)) << "fs is no grip";
    EXPECT_FALSE(drucksondierung->selektieren(17, 97)) << "Rf is no grip";
    EXPECT_FALSE(drucksondierung->istselektiert(1));
    EXPECT_TRUE(drucksondierung->selektieren(12, 97)) << "the hidden qc area";
    EXPECT_TRUE(drucksondierung->istselektiert(1));
    drucksondierung->deselektieren();
    drucksondierung->allesmarkieren();
    EXPECT_TRUE(drucksondierung->istselektiert(1));
    if (!drucksondierung->slot(7)) {
        EXPECT_FALSE(drucksondierung->istselektiert(7)) << "a slot that does not exist";
    }
}

// A CPT moved and selected, saved and read back: its place and height
// offset come back, the selection does not.
TEST_F(CptLayoutPruefVerschieben, MovedCptSavedAndReadBack)
{
    lesungen({{1, 10, 0.1f}});
    c->hoehetext = QStringLiteral("100");
    ASSERT_TRUE(drucksondierung->selektieren(12, 97));
    drucksondierung->nullundo();
    drucksondierung->adddxdy(2.5, -1.25);
    ASSERT_TRUE(c->selek);
    QString name = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/verschoben.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    datengesichert = true;
    befehlausfuehren(101);
    datengesichert = true;
    antwort::dateiwaehlen(name);
    befehlausfuehren(102);
    platform::clearResponders();
    ASSERT_EQ(drucksondierung->cptct, 1);
    const cpt& g = *drucksondierung->slot(1);
    EXPECT_FLOAT_EQ(g.xpos, 12.5f);
    EXPECT_FLOAT_EQ(g.dhoehe, -1.25f);
    EXPECT_FLOAT_EQ(g.hoehe, 100);
    EXPECT_FALSE(g.selek);
}

// ---------------------------------------------------------------------------
// Repair of settings that cannot be drawn

// Every CPT up to the count is repaired, each value by itself, without a
// word to the user: widths and divisions not above 0 become 0.01, a depth
// division below 1 becomes 1, the qc minimum becomes 0 unless below the
// maximum (a negative minimum below it stays), a division above its
// maximum is cut to it; values that can be drawn stay as they are.
TEST_F(CptLayoutPruefReparatur, EveryValueRepairedByItselfWithoutAWord)
{
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;

    c->szb = -1;
    c->szmax = 10;
    c->sznull = 10;
    c->dszb = 50;
    c->dszt = -3;
    c->szbverh = 0;
    c->szmaxverh = -3;
    c->dszbverh = 1;
    c->sz_breite_es = 0;
    c->dszbes = 0;
    c->szmaxpwdr = 0;
    c->dszbpwdr = 0.5f;

    z.szb = 3;
    z.sznull = -2;
    z.szmax = 10;
    z.dszb = 0;
    z.dszt = 2;
    z.dszbreib = 0;
    z.dszbverh = 0;
    z.sz_breite_phi = -1;
    z.sz_breite_cu = 0;
    z.szmaxes = 30;
    z.dszbes = 45;

    EXPECT_TRUE(drucksondierung->drucksondierungtesten()); // a box here would find no answer

    EXPECT_FLOAT_EQ(c->szb, 0.01f);
    EXPECT_FLOAT_EQ(c->szmax, 10);
    EXPECT_EQ(c->sznull, 0.0f);
    EXPECT_FLOAT_EQ(c->dszb, 10);
    EXPECT_EQ(c->dszt, 1);
    EXPECT_FLOAT_EQ(c->szbverh, 0.01f);
    EXPECT_FLOAT_EQ(c->szmaxverh, 0.01f);
    EXPECT_FLOAT_EQ(c->dszbverh, 0.01f);
    EXPECT_FLOAT_EQ(c->sz_breite_es, 0.01f);
    EXPECT_FLOAT_EQ(c->dszbes, 0.01f);
    EXPECT_FLOAT_EQ(c->szmaxpwdr, 0.01f);
    EXPECT_FLOAT_EQ(c->dszbpwdr, 0.01f);
    EXPECT_FLOAT_EQ(c->szt, 6) << "untouched";

    EXPECT_FLOAT_EQ(z.szb, 3) << "untouched";
    EXPECT_FLOAT_EQ(z.sznull, -2);
    EXPECT_FLOAT_EQ(z.dszb, 0.01f);
    EXPECT_EQ(z.dszt, 2);
    EXPECT_FLOAT_EQ(z.dszbreib, 0.01f);
    EXPECT_FLOAT_EQ(z.dszbverh, 0.01f);
    EXPECT_FLOAT_EQ(z.sz_breite_phi, 0.01f);
    EXPECT_FLOAT_EQ(z.sz_breite_cu, 0.01f);
    EXPECT_FLOAT_EQ(z.szmaxes, 30);
    EXPECT_FLOAT_EQ(z.dszbes, 30);
    EXPECT_FLOAT_EQ(z.szmaxverh, 5) << "untouched";

    // The repaired CPTs can be drawn.
    zeichnen();
}

// What a CPT puts on the sheet, read off the text trace for small readings
// sets worked out by hand: the curves at their depth and at the x their
// scale gives, values beyond a scale cut at the frame, the scale and depth
// labels, the text below, the fills and colour bands between curve and
// axis, the formula texts and the Es(Rf) table under the diagrams; then the
// hit tests of a click and the move tool's mouse, the soil identification
// chart's zones for chosen (qc, Rf) pairs, and what the qc legend's box lists.
//
// The program runs, so the qc and Rf legends and the soil identification
// chart are the real ones. The sheet is the log tests' one: 1:100 on a
// 297 mm sheet without margins, world y 75 at its lower edge, so a world
// point (x, y) lies at (x, y − 75) · 10 / 297 · 12768 on the trace.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateidienste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "cpt/bodleg.h"
#include "cpt/cpteditor.h"
#include "cpt/cptzeichnen.h"
#include "cpt/drucksondierung.h"
#include "legends/bodenindex.h"
#include "legends/cptlegende.h"
#include "platform/abortpoll.h"
#include "platform/filedialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/window.h"
#include "platform/testsupport.h"
#include "tests/profiles/logtest.h"
#include "tests/support/korpusansicht.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <thread>
#include <vector>

namespace
{

using platform::TemplateDialog;

std::string s(const QString& t) { return t.toStdString(); }

/// One reading: depth, qc, fs, u.
struct Lesung {
    float t, qc, fs, u = 0;
};

/// A stroke on the trace.
struct Strich {
    double x1, y1, x2, y2;
};

/// A fill on the trace: colour and corners.
struct Flaeche {
    rcolor_ext farbe;
    std::vector<std::pair<double, double>> punkte;
};

/// A text on the trace: where its first character stands, its size, what.
struct Spurtext {
    double x = 0, y = 0, groesse = 0;
    QString text;
};

/// Device units of a world x and a world height on the test sheet.
double gx(double x) { return x * 1000.0 / 100.0 / 297.0 * 12768.0; }
double gy(double y) { return (y - 75.0) * 1000.0 / 100.0 / 297.0 * 12768.0; }
/// World x and height of device units.
double wx(double x) { return x / gx(1.0); }
double wy(double y) { return y / gx(1.0) + 75.0; }

bool nahe(double a, double b, double tol = 2.5) { return std::abs(a - b) <= tol; }

std::string punkt(double x, double y)
{
    return "(" + std::to_string(wx(x)) + ", " + std::to_string(wy(y)) + ")";
}

class CptZeichnungPruefung : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        LogTest::SetUp();
        blatthoehe = bezugsblatthoehe = 297;
        blattfaktor = 1;
        relrandlinks = relrandrechts = relrandunten = relrandoben = 0;
        unterebildrand = 75;
        rechterrand = 100;
        alt = {benennungauf, hoehenangabeauf, benennungaufwert, hoehenangabeaufwert, textvorhoehen};
        benennungauf = hoehenangabeauf = 6;
        if (!drucksondierung->slot(1)) {
            ASSERT_TRUE(drucksondierung->cptanlegen(1));
        }
        drucksondierung->cptct = 1;
        c = drucksondierung->slot(1);
        c->bez = QStringLiteral("DS 1");
        c->hoehetext = QStringLiteral("NN");
        c->hoehe = 100;
        c->dhoehe = 0;
        c->xpos = 10;
        c->szb = 4;
        c->szt = 6;
        c->ro = 11;
        c->ge = 22;
        c->bl = 33;
        c->penbreite = 0.3f;
        c->textunter.clear();
        // Fills off unless a test wants them; their colours told apart.
        drucksondierung->reibungfarbig = kCptNein;
        drucksondierung->esfarbig = kCptNein;
        drucksondierung->reibrot = 1;
        drucksondierung->reibgruen = 2;
        drucksondierung->reibblau = 3;
        drucksondierung->esrot = 4;
        drucksondierung->esgruen = 5;
        drucksondierung->esblau = 6;
    }
    void TearDown() override
    {
        benennungauf = alt.benennungauf;
        hoehenangabeauf = alt.hoehenangabeauf;
        benennungaufwert = alt.benennungaufwert;
        hoehenangabeaufwert = alt.hoehenangabeaufwert;
        textvorhoehen = alt.textvorhoehen;
        LogTest::TearDown();
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        platform::keyState().clear();
        programmabbauen();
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

    /// Draws the CPTs on the trace with the texts as text lines.
    void zeichnen()
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        EXPECT_TRUE(drucksondierung->paint());
        texte.clear();
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            texte.push_back({f[1].toDouble(), f[2].toDouble(), f[5].toDouble(), z.mid(a + 1, z.size() - a - 2)});
        }
    }

    /// The strokes drawn in the pen of colour (r, g, b).
    std::vector<Strich> striche(int r, int g, int b) const
    {
        std::vector<Strich> v;
        bool imstift = false;
        const QString kopf = QStringLiteral("pen %1 %2 %3 ").arg(r).arg(g).arg(b);
        for (const QString& z : trace.lines()) {
            if (z.startsWith(QStringLiteral("pen ")))
                imstift = z.startsWith(kopf);
            else if (imstift && z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
            }
        }
        return v;
    }
    /// The CPT pen's strokes whose both ends lie within world x a..b.
    std::vector<Strich> kurve(double a, double b) const
    {
        std::vector<Strich> v;
        for (const Strich& st : striche(11, 22, 33))
            if (st.x1 >= gx(a) - 3 && st.x1 <= gx(b) + 3 && st.x2 >= gx(a) - 3 && st.x2 <= gx(b) + 3)
                v.push_back(st);
        return v;
    }
    /// True when the strokes run through the world points in this order.
    ::testing::AssertionResult laeuftdurch(const std::vector<Strich>& v,
                                           const std::vector<std::pair<double, double>>& p) const
    {
        std::string alle;
        for (const Strich& st : v)
            alle += punkt(st.x1, st.y1) + "-" + punkt(st.x2, st.y2) + " ";
        if (v.size() + 1 != p.size())
            return ::testing::AssertionFailure() << v.size() << " strokes instead of " << p.size() - 1 << ": " << alle;
        for (size_t i = 0; i < v.size(); ++i) {
            if (!nahe(v[i].x1, gx(p[i].first)) || !nahe(v[i].y1, gy(p[i].second)) ||
                !nahe(v[i].x2, gx(p[i + 1].first)) || !nahe(v[i].y2, gy(p[i + 1].second)))
                return ::testing::AssertionFailure()
                       << "stroke " << i << " should run from (" << p[i].first << ", " << p[i].second << ") to ("
                       << p[i + 1].first << ", " << p[i + 1].second << "); strokes: " << alle;
        }
        return ::testing::AssertionSuccess();
    }

    /// True when the strokes are these world strokes (x1, y1, x2, y2), in order.
    ::testing::AssertionResult striche3(const std::vector<Strich>& v, const std::vector<std::array<double, 4>>& soll) const
    {
        std::string alle;
        for (const Strich& st : v)
            alle += punkt(st.x1, st.y1) + "-" + punkt(st.x2, st.y2) + " ";
        if (v.size() != soll.size())
            return ::testing::AssertionFailure() << v.size() << " strokes instead of " << soll.size() << ": " << alle;
        for (size_t i = 0; i < v.size(); ++i)
            if (!nahe(v[i].x1, gx(soll[i][0])) || !nahe(v[i].y1, gy(soll[i][1])) || !nahe(v[i].x2, gx(soll[i][2])) ||
                !nahe(v[i].y2, gy(soll[i][3])))
                return ::testing::AssertionFailure() << "stroke " << i << " differs: " << alle;
        return ::testing::AssertionSuccess();
    }

    /// The fills of the trace.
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
    std::vector<Flaeche> flaechenin(rcolor_ext farbe) const
    {
        std::vector<Flaeche> v;
        for (const Flaeche& f : flaechen())
            if (f.farbe == farbe)
                v.push_back(f);
        return v;
    }
    /// True when the fill has exactly these world corners (any order; a
    /// corner given twice in a row counts once).
    static ::testing::AssertionResult ecken(const Flaeche& f, std::vector<std::pair<double, double>> soll)
    {
        std::vector<std::pair<double, double>> ist;
        for (const auto& p : f.punkte)
            if (ist.empty() || !nahe(ist.back().first, p.first) || !nahe(ist.back().second, p.second))
                ist.push_back(p);
        if (ist.size() > 1 && nahe(ist.front().first, ist.back().first) && nahe(ist.front().second, ist.back().second))
            ist.pop_back();
        std::string alle;
        for (const auto& p : ist)
            alle += punkt(p.first, p.second) + " ";
        if (ist.size() != soll.size())
            return ::testing::AssertionFailure() << ist.size() << " corners instead of " << soll.size() << ": " << alle;
        for (const auto& q : soll) {
            const bool da = std::any_of(ist.begin(), ist.end(), [&](const auto& p) {
                return nahe(p.first, gx(q.first)) && nahe(p.second, gy(q.second));
            });
            if (!da)
                return ::testing::AssertionFailure()
                       << "no corner (" << q.first << ", " << q.second << ") among " << alle;
        }
        return ::testing::AssertionSuccess();
    }

    /// The texts whose first character lies within world x a..b and height y1..y2.
    QStringList texteim(double a, double b, double y1, double y2) const
    {
        QStringList r;
        for (const Spurtext& t : texte)
            if (t.x >= gx(a) && t.x <= gx(b) && t.y >= gy(y1) && t.y <= gy(y2))
                r << t.text.trimmed();
        return r;
    }
    /// The tick labels (numbers just above the top at 100) within world x a..b.
    QStringList skala(double a, double b) const
    {
        static const QRegularExpression zahl(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
        QStringList r;
        for (const QString& t : texteim(a, b, 99.95, 100.8))
            if (zahl.match(t).hasMatch())
                r << t;
        return r;
    }
    /// All texts in drawing order, joined without separators.
    QString alletexte() const
    {
        QString r;
        for (const Spurtext& t : texte)
            r += t.text;
        return r;
    }

    cpt* c = nullptr;
    std::vector<Spurtext> texte;
    /// The sheet-wide label settings a test may change, restored afterwards.
    struct {
        int benennungauf, hoehenangabeauf;
        double benennungaufwert, hoehenangabeaufwert;
        QString textvorhoehen;
    } alt{};
};

QString liste(const QStringList& l) { return l.join(QLatin1Char('|')); }

} // namespace

// ---------------------------------------------------------------------------
// Curves

// qc alone (x 10..14, 0..20 MN/m², top 100, 6 m deep):
//   depth  qc   x
//   0.5     5   11
//   1.5    10   12
//   2.5    30   16 -> beyond the scale, cut at the frame x 14 (heights 98 and 96.83)
//   3.5    15   13
//   7.0    10   -- below the diagram's depth: not joined
TEST_F(CptZeichnungPruefung, QcCurveStandsAtItsDepthsAndIsCutAtTheFrame)
{
    c->mitreibung = c->mitverhaeltnis = kCptNein;
    c->sznull = 0;
    c->szmax = 20;
    lesungen({{0.5f, 5, 0.1f}, {1.5f, 10, 0.1f}, {2.5f, 30, 0.1f}, {3.5f, 15, 0.1f}, {7, 10, 0.1f}});
    zeichnen();
    // Out at (14, 98), back in at (14, 96.83): nothing drawn between.
    const auto k = kurve(9.9, 14.1);
    EXPECT_TRUE(striche3(k, {{11, 99.5, 12, 98.5}, {12, 98.5, 14, 98}, {14, 96.8333, 13, 96.5}}));
    for (const Strich& st : striche(11, 22, 33)) {
        EXPECT_LE(st.x1, gx(14) + 2) << "nothing right of the qc frame";
        EXPECT_LE(st.x2, gx(14) + 2);
        EXPECT_GE(std::min(st.y1, st.y2), gy(96.5) - 2) << "nothing below the last joined reading";
    }

    // The same with the axis starting at 4 and the CPT moved up by 2: every
    // point moves with the offset, the scale starts at x 10 for qc 4.
    c->sznull = 4;
    c->dhoehe = 2;
    zeichnen();
    // qc 5, 10, 30, 15 at x 10.25, 11.5, 16.5 (beyond), 12.75; heights 101.5 .. 98.5.
    EXPECT_TRUE(striche3(kurve(9.9, 14.1), {{10.25, 101.5, 11.5, 100.5}, {11.5, 100.5, 14, 100}, {14, 98.8333, 12.75, 98.5}}));
}

// fs left of qc (x 5..9, 0..0.6), Rf right of it (x 15..19, 0..5 %), u after
// Rf (x 20..24, −0.4..0.8) in its own pen:
//   depth  qc  fs    u      fs x    Rf      Rf x     u x
//   1      10  0.3   0.2    7       3       17.4     22
//   2       5  0.15 −0.2    6       3       17.4     20.667
//   3       0  0.05  0.4    5.333   500     cut at 19   22.667
TEST_F(CptZeichnungPruefung, SleeveFrictionFrictionRatioAndPorePressureCurves)
{
    c->mitporenwasserdruck = kCptJa;
    c->szminpwdr = -0.4f;
    c->szmaxpwdr = 0.8f;
    c->dszbpwdr = 0.4f;
    c->pwdr_stift = rstifttype_ext{0.5f, 7, 8, 9, 0};
    lesungen({{1, 10, 0.3f, 0.2f}, {2, 5, 0.15f, -0.2f}, {3, 0, 0.05f, 0.4f}});
    zeichnen();
    EXPECT_TRUE(laeuftdurch(kurve(4.9, 9.1), {{7, 99}, {6, 98}, {5.3333, 97}})) << "fs";
    EXPECT_TRUE(laeuftdurch(kurve(9.9, 14.1), {{12, 99}, {11, 98}, {10, 97}})) << "qc";
    // Rf 500 of qc 0 (taken as 0.01) runs out of the frame at x 19 just below 98.
    const auto rf = kurve(14.9, 19.1);
    ASSERT_EQ(rf.size(), 2u);
    EXPECT_TRUE(nahe(rf[0].x1, gx(17.4)) && nahe(rf[0].y1, gy(99)) && nahe(rf[0].x2, gx(17.4)) &&
                nahe(rf[0].y2, gy(98)))
        << punkt(rf[0].x1, rf[0].y1) << punkt(rf[0].x2, rf[0].y2);
    EXPECT_TRUE(nahe(rf[1].x1, gx(17.4)) && nahe(rf[1].x2, gx(19)) && nahe(rf[1].y2, gy(98), 4))
        << punkt(rf[1].x1, rf[1].y1) << punkt(rf[1].x2, rf[1].y2);
    const auto u = striche(7, 8, 9);
    EXPECT_TRUE(laeuftdurch(u, {{22, 99}, {20.6667, 98}, {22.6667, 97}})) << "u in its own pen";
}

// ---------------------------------------------------------------------------
// Scales and labels

// Ticks of every diagram with their value texts:
//   qc 2..20 by 5   -> 2 7 12 17 (22 is beyond 20)
//   fs 0..1 by 0.25 -> 0.00 0.25 0.50 0.75 1.00
//   Rf 0..5 by 1    -> 0 1 2 3 4 5
//   u −0.4..0.8 by 0.4 -> 0.0 0.4 0.8 and −0.4 left of zero
//   Es 0..40 by 10, phi 25..45 by 5, cu 0..200 by 50
TEST_F(CptZeichnungPruefung, ScaleLabelsOfEveryDiagram)
{
    c->mitporenwasserdruck = c->mites = c->mitphi = c->mitcu = kCptJa;
    c->sznull = 2;
    c->szmax = 20;
    c->dszb = 5;
    c->szmaxreib = 1;
    c->dszbreib = 0.25f;
    c->szminpwdr = -0.4f;
    c->szmaxpwdr = 0.8f;
    c->dszbpwdr = 0.4f;
    lesungen({{1, 10, 0.1f}, {2, 12, 0.3f}});
    zeichnen();
    // fs 5..9, qc 10..14, Rf 15..19, u 20..24, Es 25..29, phi 30..34, cu 35..39.
    EXPECT_EQ(liste(skala(9.7, 14.5)), QStringLiteral("2|7|12|17"));
    EXPECT_EQ(liste(skala(4.6, 9.3)), QStringLiteral("0.00|0.25|0.50|0.75|1.00"));
    EXPECT_EQ(liste(skala(14.7, 19.3)), QStringLiteral("0|1|2|3|4|5"));
    QStringList u = skala(19.5, 24.4);
    std::sort(u.begin(), u.end());
    EXPECT_EQ(liste(u), QStringLiteral("-0.4|0.0|0.4|0.8"));
    EXPECT_EQ(liste(skala(24.7, 29.5)), QStringLiteral("0|10|20|30|40"));
    EXPECT_EQ(liste(skala(29.7, 34.5)), QStringLiteral("25|30|35|40|45"));
    EXPECT_EQ(liste(skala(34.7, 39.5)), QStringLiteral("0|50|100|150|200"));
    // Every tick is a line from the foot to the top: qc's at 10 + i · 1.111.
    for (double x : {10.0, 10.0 + 20.0 / 18, 10.0 + 40.0 / 18, 10.0 + 60.0 / 18}) {
        bool da = false;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                if (nahe(f[1].toDouble(), gx(x)) && nahe(f[3].toDouble(), gx(x)) &&
                    nahe(std::min(f[2].toDouble(), f[4].toDouble()), gy(94)) &&
                    nahe(std::max(f[2].toDouble(), f[4].toDouble()), gy(100)))
                    da = true;
            }
        EXPECT_TRUE(da) << "no tick line at x " << x;
    }
}

// The first label of a diagram is left out when the gap to its left
// neighbour is below 7 mm on the sheet (0.7 m at 1:100), and only then.
TEST_F(CptZeichnungPruefung, FirstLabelLeftOutOnlyBesideANarrowGap)
{
    c->mitporenwasserdruck = c->mites = kCptJa;
    c->szminpwdr = -0.4f;
    c->szmaxpwdr = 0.8f;
    c->dszbpwdr = 0.4f;
    lesungen({{1, 10, 0.1f}});
    struct Fall {
        const char* name;
        float disreib, disverh, dispwdr, distanz_es;
        bool fs;
        const char *qc, *rf, *u, *es; // the labels expected
    } faelle[] = {
        {"wide gaps", 1, 1, 1, 1, true, "0|5|10|15|20", "0|1|2|3|4|5", "-0.4|0.0|0.4|0.8", "0|10|20|30|40"},
        {"narrow gaps", 0.5f, 0.5f, 0.5f, 0.5f, true, "5|10|15|20", "1|2|3|4|5", "-0.4|0.4|0.8", "10|20|30|40"},
        {"narrow, no fs", 0.5f, 1, 1, 0.69f, false, "0|5|10|15|20", "0|1|2|3|4|5", "-0.4|0.0|0.4|0.8",
         "10|20|30|40"},
        {"just over 7 mm", 0.71f, 0.71f, 0.71f, 0.71f, true, "0|5|10|15|20", "0|1|2|3|4|5", "-0.4|0.0|0.4|0.8",
         "0|10|20|30|40"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        c->disreib = f.disreib;
        c->disverh = f.disverh;
        c->dispwdr = f.dispwdr;
        c->distanz_es = f.distanz_es;
        c->mitreibung = f.fs ? kCptJa : kCptNein;
        zeichnen();
        const double rf = 14 + f.disverh, u = rf + 4 + f.dispwdr, es = u + 4 + f.distanz_es;
        EXPECT_EQ(liste(skala(9.75, 14.4)), QString::fromLatin1(f.qc));
        EXPECT_EQ(liste(skala(rf - 0.25, rf + 4.2)), QString::fromLatin1(f.rf));
        QStringList ul = skala(u - 0.45, u + 4.4);
        std::sort(ul.begin(), ul.end());
        EXPECT_EQ(liste(ul), QString::fromLatin1(f.u));
        EXPECT_EQ(liste(skala(es - 0.25, es + 4.5)), QString::fromLatin1(f.es));
    }
}

// Depth lines and labels every 3 m of a 10 m CPT (0, 3, 6, 9, never 12),
// left of fs; as depths, as heights of the record's height (not of the
// drawn top, which an offset of 2 raises), and as both.
TEST_F(CptZeichnungPruefung, DepthLinesAndLabels)
{
    c->szt = 10;
    c->dszt = 3;
    c->dhoehe = 2;
    lesungen({{1, 10, 0.1f}});
    struct Fall {
        int art;
        std::vector<const char*> soll;
    } faelle[] = {
        {0, {"0", "3", "6", "9"}},
        {1, {"100.00", "97.00", "94.00", "91.00"}},
        {2, {"0.0 (100.00)", "3.0 (97.00)", "6.0 (94.00)", "9.0 (91.00)"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        c->artabshoehe = quint8(f.art);
        zeichnen();
        // Labels end one cell left of the fs diagram (x 5), half a line
        // below their depth line; the top is at 102.
        const QStringList l = texteim(-5, 4.95, 91, 102.05);
        EXPECT_EQ(l.size(), 4) << s(liste(l));
        for (size_t k = 0; k < f.soll.size(); ++k) {
            bool da = false;
            for (const Spurtext& t : texte)
                if (t.text.trimmed() == QString::fromLatin1(f.soll[k]) && t.x < gx(5) &&
                    t.y < gy(102 - 3.0 * double(k)) && t.y > gy(102 - 3.0 * double(k) - 0.6))
                    da = true;
            EXPECT_TRUE(da) << f.soll[k] << " not just below " << 102 - 3 * int(k) << ": " << s(liste(l));
        }
    }
    // Depth lines across qc at 102, 99, 96, 93, and none at 90 (12 m).
    auto quer = [this](double y) {
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                if (nahe(f[2].toDouble(), gy(y)) && nahe(f[4].toDouble(), gy(y)) &&
                    std::min(f[1].toDouble(), f[3].toDouble()) <= gx(10) + 2 &&
                    std::max(f[1].toDouble(), f[3].toDouble()) >= gx(14) - 2)
                    return true;
            }
        return false;
    };
    for (double y : {102.0, 99.0, 96.0, 93.0})
        EXPECT_TRUE(quer(y)) << "no depth line at " << y;
    EXPECT_FALSE(quer(90)) << "a depth line below the CPT's foot";
}

// The text below: the part before the first "#" 1.5 lines below the foot,
// everything after it (later "#" kept) one step lower; both centred on the
// qc area. Without "#" a single line.
TEST_F(CptZeichnungPruefung, TextBelowBreaksAtTheFirstHash)
{
    c->textunter = QStringLiteral("Sonde A#Zeile 2#mit Raute");
    lesungen({{1, 10, 0.1f}});
    zeichnen();
    const Spurtext *a = nullptr, *b = nullptr;
    for (const Spurtext& t : texte) {
        if (t.text == QStringLiteral("Sonde A"))
            a = &t;
        if (t.text == QStringLiteral("Zeile 2#mit Raute"))
            b = &t;
    }
    ASSERT_NE(a, nullptr) << s(alletexte());
    ASSERT_NE(b, nullptr) << s(alletexte());
    EXPECT_LT(a->y, gy(94));
    EXPECT_LT(b->y, a->y);
    // Centred on x 12: the first character left of 12, the text not far.
    EXPECT_LT(a->x, gx(12));
    EXPECT_GT(a->x, gx(11));
    EXPECT_FALSE(alletexte().contains(QStringLiteral("Sonde A#")));
}

// ---------------------------------------------------------------------------
// Fills and colour bands

// The fs fill between axis and curve, one strip per pair of readings, in
// the fs colour; a value beyond the scale never fills past the frame.
TEST_F(CptZeichnungPruefung, SleeveFrictionFillFromTheAxisToTheCurve)
{
    drucksondierung->reibungfarbig = kCptJa;
    c->mitverhaeltnis = kCptNein;
    lesungen({{1, 10, 0.3f}, {2, 5, 0.15f}, {3, 10, 0.9f}});
    zeichnen();
    const auto f = flaechenin({1, 2, 3});
    ASSERT_EQ(f.size(), 2u) << s(trace.text().left(3000));
    EXPECT_TRUE(ecken(f[0], {{5, 99}, {7, 99}, {6, 98}, {5, 98}}));
    for (const auto& p : f[1].punkte)
        EXPECT_LE(p.first, gx(9) + 2) << "the fill of fs 0.9 runs past the frame at x 9";
    // Switched off: no fs fill.
    drucksondierung->reibungfarbig = kCptNein;
    zeichnen();
    EXPECT_TRUE(flaechenin({1, 2, 3}).empty());
}

// qc bands by the real qc legend (density classes by qc): each pair takes
// the class of its deeper reading, from the axis to the curve.
//   pair 1-2: qc 2 -> 10, class of 10: "mitteldicht" (235, 255, 0)
//   pair 2-3: qc 10 -> 20, class of 20: "dicht" (172, 255, 0)
TEST_F(CptZeichnungPruefung, QcBandsTakeTheLegendClassOfTheDeeperReading)
{
    cptlegende->cptfarbig = 5;
    cptlegende->polygonverwenden = 6;
    cptlegende->konsistenzverwenden = 6;
    c->mitreibung = c->mitverhaeltnis = kCptNein;
    lesungen({{1, 2, 0.01f}, {2, 10, 0.05f}, {3, 20, 0.1f}});
    zeichnen();
    const auto m = flaechenin({235, 255, 0});
    const auto d = flaechenin({172, 255, 0});
    ASSERT_EQ(m.size(), 1u) << s(trace.text().left(3000));
    ASSERT_EQ(d.size(), 1u);
    EXPECT_TRUE(ecken(m[0], {{10, 99}, {10.4, 99}, {12, 98}, {10, 98}}));
    EXPECT_TRUE(ecken(d[0], {{10, 98}, {12, 98}, {14, 97}, {10, 97}}));

    cptlegende->cptfarbig = 6;
    zeichnen();
    EXPECT_TRUE(flaechenin({235, 255, 0}).empty());
    EXPECT_TRUE(flaechenin({172, 255, 0}).empty());
}

// Rf bands: by the soil chart when it is shown (colour of the first
// reading's soil polygon), even with the Rf legend's colouring on; else by
// the Rf legend (class of the deeper reading's Rf); else none.
//   depth qc  fs    Rf   chart polygon        Rf legend class
//   1     10  0.1   1    Sand (254,138,10)    Sand (255,130,0)
//   2      2  0.1   5    Ton (193,0,255)      Ton (193,0,255)
//   3     50  0.15  0.3  Kies (255,255,0)     Kies (255,255,0)
TEST_F(CptZeichnungPruefung, FrictionRatioBandsFollowTheChartBeforeTheLegend)
{
    c->mitreibung = kCptNein;
    lesungen({{1, 10, 0.1f}, {2, 2, 0.1f}, {3, 50, 0.15f}});
    // Rf 1, 5, 0.3 at x 15.8, 19, 15.24.
    bodenindex->mitlegende = 5;
    rflegende->cptfarbig = 5;
    zeichnen();
    {
        const auto sand = flaechenin({254, 138, 10});
        const auto ton = flaechenin({193, 0, 255});
        ASSERT_EQ(sand.size(), 1u) << s(trace.text().left(3000));
        ASSERT_EQ(ton.size(), 1u);
        EXPECT_TRUE(ecken(sand[0], {{15, 99}, {15.8, 99}, {19, 98}, {15, 98}}));
        EXPECT_TRUE(ecken(ton[0], {{15, 98}, {19, 98}, {15.24, 97}, {15, 97}}));
        EXPECT_TRUE(flaechenin({255, 255, 0}).empty()) << "the last reading's polygon colours no pair";
    }
    bodenindex->mitlegende = 6;
    zeichnen();
    {
        const auto ton = flaechenin({193, 0, 255});
        const auto kies = flaechenin({255, 255, 0});
        ASSERT_EQ(ton.size(), 1u) << s(trace.text().left(3000));
        ASSERT_EQ(kies.size(), 1u);
        EXPECT_TRUE(ecken(ton[0], {{15, 99}, {15.8, 99}, {19, 98}, {15, 98}}));
        EXPECT_TRUE(ecken(kies[0], {{15, 98}, {19, 98}, {15.24, 97}, {15, 97}}));
        EXPECT_TRUE(flaechenin({254, 138, 10}).empty());
    }
    rflegende->cptfarbig = 6;
    zeichnen();
    EXPECT_TRUE(flaechenin({193, 0, 255}).empty());
    EXPECT_TRUE(flaechenin({255, 255, 0}).empty());
}

// ---------------------------------------------------------------------------
// Es from the CPT's own table, its curve, fill and table

// A table of two rows: Rf ≤ 0.8 -> alpha 5.5, Rf ≤ 3 -> alpha 2.25.
//   depth qc  fs    Rf   alpha  Es    x (Es 20..24, 0..40)
//   1     4   0.02  0.5  5.5    22    22.2
//   2     4   0.08  2    2.25   9     20.9
//   3     10  0.05  0.5  5.5    55    beyond: cut at 24
// The table under the diagram lists the rows as the user typed them.
TEST_F(CptZeichnungPruefung, StiffnessCurveFillAndTableFromTheOwnTable)
{
    c->mites = kCptJa;
    c->steifemodul_mit_rf = kCptJa;
    c->anzrfes = 2;
    c->bisfaktabrfes[1] = {0.8f, 5.5f};
    c->bisfaktabrfes[2] = {3.0f, 2.25f};
    drucksondierung->es_alpha_darstellen = kCptJa;
    drucksondierung->esfarbig = kCptJa;
    lesungen({{1, 4, 0.02f}, {2, 4, 0.08f}, {3, 10, 0.05f}});
    zeichnen();
    const auto k = kurve(19.9, 24.1);
    ASSERT_EQ(k.size(), 2u) << s(trace.text().left(3000));
    EXPECT_TRUE(nahe(k[0].x1, gx(22.2)) && nahe(k[0].y1, gy(99)) && nahe(k[0].x2, gx(20.9)) && nahe(k[0].y2, gy(98)))
        << punkt(k[0].x1, k[0].y1) << punkt(k[0].x2, k[0].y2);
    EXPECT_TRUE(nahe(k[1].x1, gx(20.9)) && nahe(k[1].x2, gx(24)) && nahe(k[1].y2, gy(97.326), 4))
        << punkt(k[1].x1, k[1].y1) << punkt(k[1].x2, k[1].y2);
    const auto f = flaechenin({4, 5, 6});
    ASSERT_EQ(f.size(), 2u);
    EXPECT_TRUE(ecken(f[0], {{20, 99}, {22.2, 99}, {20.9, 98}, {20, 98}}));
    for (const auto& p : f[1].punkte)
        EXPECT_LE(p.first, gx(24) + 2) << "the Es fill of 55 runs past the frame at x 24";

    // The table's texts on the sheet, below the Es diagram.
    const QStringList unter = texteim(19.5, 30, 80, 94);
    for (const char* t : {"Nr.", "Rf", "alpha", "[%]", "[-]", "≤0.80", "5.50", "≤3.00", "2.25", "1", "2"})
        EXPECT_TRUE(unter.contains(QString::fromUtf8(t))) << t << " in " << s(liste(unter));
    EXPECT_FALSE(unter.contains(QStringLiteral("3"))) << "two rows only: " << s(liste(unter));
    EXPECT_TRUE(alletexte().contains(QStringLiteral("α(Rf) · q"))) << s(alletexte());
}

// ---------------------------------------------------------------------------
// Formulas

// The phi formula by its kind (kinds other than 1 and 2 write the log
// formula) and the cu formula with the CPT's unit weight and cone factor,
// each under its diagram.
TEST_F(CptZeichnungPruefung, FormulaTextsUnderPhiAndCu)
{
    c->mitphi = c->mitcu = kCptJa;
    c->gam_mittel_cu = 18.5f;
    c->konus_fak_cu = 15;
    c->sz_breite_phi = c->sz_breite_cu = 20; // wide enough for the texts
    lesungen({{1, 10, 0.1f}, {2, 2, 0.1f}});
    struct Fall {
        int art;
        const char* formel;
    } faelle[] = {
        {1, "φ = arctan(0,15 · ln(qc) + 0,4)"},
        {2, "φ = 26,8 + 4,5 · ln(qc)"},
        {3, "φ = 23 + 13,5 · log(qc)"},
        {0, "φ = 23 + 13,5 · log(qc)"},
        {4, "φ = 23 + 13,5 · log(qc)"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        c->artphiformel = quint8(f.art);
        zeichnen();
        const QString alle = alletexte();
        EXPECT_TRUE(alle.contains(QString::fromUtf8(f.formel))) << s(alle);
        EXPECT_TRUE(alle.contains(QStringLiteral("cu = (qc - t · 18.5) / 15.0"))) << s(alle);
        // The phi formula stands below the phi diagram (x 20..40), the cu one below cu (x 41..61).
        bool phi = false, cu = false;
        for (const Spurtext& t : texte) {
            if (t.text == QStringLiteral("φ"))
                phi = t.x >= gx(19.9) && t.x < gx(21) && t.y < gy(94);
            if (t.text == QStringLiteral("c") && t.x >= gx(40.9) && t.x < gx(41.5) && t.y < gy(94))
                cu = true;
        }
        EXPECT_TRUE(phi);
        EXPECT_TRUE(cu);
    }
}

// A formula wider than its diagram is written smaller so that it fits; one
// that fits keeps the axis text size.
TEST_F(CptZeichnungPruefung, FormulaShrinksToItsDiagram)
{
    c->mitphi = kCptJa;
    c->rmag_achsen_cpt = 20;
    c->artphiformel = 1;
    lesungen({{1, 10, 0.1f}});
    auto formel = [this]() -> const Spurtext* {
        for (const Spurtext& t : texte)
            if (t.text == QStringLiteral("φ"))
                return &t;
        return nullptr;
    };
    c->sz_breite_phi = 20;
    zeichnen();
    const Spurtext* weit = formel();
    ASSERT_NE(weit, nullptr) << s(alletexte());
    EXPECT_NEAR(weit->groesse, 20, 0.01);
    c->sz_breite_phi = 1.5f;
    zeichnen();
    const Spurtext* eng = formel();
    ASSERT_NE(eng, nullptr) << s(alletexte());
    EXPECT_LT(eng->groesse, 19.9);
    EXPECT_GT(eng->groesse, 0);
    // Its last character stays within the diagram (x 20 .. 21.5).
    double rechts = 0;
    bool imformel = false;
    for (const Spurtext& t : texte) {
        if (&t == eng)
            imformel = true;
        if (imformel && t.y <= eng->y + 60 && t.y >= eng->y - 60)
            rechts = std::max(rechts, t.x);
    }
    EXPECT_LT(rechts, gx(21.5));
}

// ---------------------------------------------------------------------------
// Hit tests and moving

namespace
{

/// Answers the next dialog: records its title and control texts and presses `knopf`.
void antwort(QString& titel, QStringList& steuer, const QString& knopf)
{
    platform::queueResponder([&titel, &steuer, knopf](platform::ModalRequest& r) {
        titel = r.title;
        steuer.clear();
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object)
            return 1;
        TemplateDialog& d = *static_cast<TemplateDialog*>(r.object);
        titel = d.title().isEmpty() ? r.title : d.title();
        for (int id : d.ids())
            steuer << lesbar(d.text(id));
        const int id = steuerelement(d, knopf);
        if (id)
            d.click(id);
        else
            d.pressEscape();
        return 0;
    });
}

} // namespace

// A click above the qc area opens the base data, with Shift the CPT menu;
// a click into the Es, phi or cu diagram opens its evaluation dialog; a
// click on a frame's edge or into a gap opens nothing. Two CPTs: each is
// found by its own placement.
TEST_F(CptZeichnungPruefung, ClicksOpenTheDialogUnderThePoint)
{
    c->mites = c->mitphi = c->mitcu = kCptJa;
    lesungen({{1, 10, 0.1f}});
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;
    z.bez = QStringLiteral("DS 2");
    z.xpos = 60;
    z.mitverhaeltnis = kCptNein;
    z.mitporenwasserdruck = kCptJa;
    // CPT 1: qc 10..14, Rf 15..19, Es 20..24, phi 25..29, cu 30..34.
    // CPT 2: qc 60..64, u 65..69, Es 70..74.
    QString titel;
    QStringList steuer;

    antwort(titel, steuer, QStringLiteral("&Abbruch"));
    EXPECT_TRUE(findenfueredit(*drucksondierung, 12, 100.5));
    EXPECT_FALSE(steuer.contains(QStringLiteral("Grunddaten"))) << "base data, not the menu: " << s(titel);
    EXPECT_TRUE(titel.contains(QStringLiteral("DS 1"))) << s(titel);

    platform::keyState().set(platform::VK_LSHIFT, true);
    antwort(titel, steuer, QStringLiteral("&fertig"));
    EXPECT_TRUE(findenfueredit(*drucksondierung, 12, 100.5));
    platform::keyState().clear();
    EXPECT_EQ(titel, QStringLiteral("Drucksondierung: DS 1"));
    EXPECT_TRUE(steuer.contains(QStringLiteral("Grunddaten"))) << "Shift: the CPT menu: " << s(steuer.join('|'));

    struct Fall {
        double x, y;
        const char* titel;
    } faelle[] = {
        {22, 97, "Steifemodul: DS 1"},
        {27, 97, "Reibungswinkel: DS 1"},
        {32, 97, "Undränierte Scherf. cu: DS 1"},
        {67, 97, "Porenwasserdruck: DS 2"},
        {72, 97, "Steifemodul: DS 2"},
    };
    for (const Fall& f : faelle) {
        antwort(titel, steuer, QStringLiteral("&Abbruch"));
        EXPECT_TRUE(findenfueredit(*drucksondierung, f.x, f.y)) << f.x;
        EXPECT_EQ(titel, QString::fromUtf8(f.titel)) << f.x;
    }
    // The edges and gaps: x 19.5 between Rf and Es, x 24 on Es' right edge,
    // y 94 on the foot of Es, y 93.9 below it.
    for (auto [x, y] : std::initializer_list<std::pair<double, double>>{{19.5, 97}, {24, 97}, {22, 94}, {22, 93.9}})
        EXPECT_FALSE(findenfueredit(*drucksondierung, x, y)) << x << " " << y;
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// The status texts of the evaluation diagrams name the diagram and the CPT.
TEST_F(CptZeichnungPruefung, StatusTextsOfTheEvaluationDiagrams)
{
    c->mites = c->mitphi = c->mitcu = kCptJa;
    bool getroffen = true, gefunden = false;
    EXPECT_EQ(cptstatustext(*drucksondierung, getroffen, 22, 97, gefunden), QStringLiteral("Steifemodul von DS 1"));
    EXPECT_FALSE(getroffen);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(cptstatustext(*drucksondierung, getroffen, 27, 97, gefunden),
              QStringLiteral("Reibungswinkel von DS 1"));
    EXPECT_EQ(cptstatustext(*drucksondierung, getroffen, 32, 97, gefunden),
              QStringLiteral("Undränierte Scherf. von DS 1"));
    // Above a diagram other than qc: nothing.
    EXPECT_TRUE(cptstatustext(*drucksondierung, getroffen, 22, 100.5, gefunden).isEmpty());
    EXPECT_FALSE(gefunden);
    // Hidden Es: its place is taken by phi.
    c->mites = kCptNein;
    EXPECT_EQ(cptstatustext(*drucksondierung, getroffen, 22, 97, gefunden),
              QStringLiteral("Reibungswinkel von DS 1"));
}

// The move tool's hit test takes a CPT by its qc box only (also when qc is
// hidden), gives the box's size and the offsets of the grip, and finds the
// second of two CPTs by its own box; the outline boxes while moving stand
// around every shown diagram, shifted by the move.
TEST_F(CptZeichnungPruefung, MoveHitTestAndOutlineBoxes)
{
    c->mitspitzendruck = kCptNein;
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;
    z.mitspitzendruck = kCptJa;
    z.xpos = 30;
    z.dhoehe = -1;
    int nr = -1;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, dxd = 0, dyd = 0;
    EXPECT_TRUE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 11, 97, true));
    EXPECT_EQ(nr, 1) << "the hidden qc area still grips";
    EXPECT_DOUBLE_EQ(dx, 4);
    EXPECT_DOUBLE_EQ(dy, 6);
    EXPECT_DOUBLE_EQ(dxd, -1);
    EXPECT_DOUBLE_EQ(dyd, 94 - 97);
    EXPECT_FALSE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 7, 97, true))
        << "the fs diagram is no grip";
    EXPECT_EQ(nr, 0);
    EXPECT_TRUE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 31, 98.5, true));
    EXPECT_EQ(nr, 2);
    EXPECT_DOUBLE_EQ(dyd, 93 - 98.5);
    EXPECT_FALSE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 31, 99.5, true))
        << "above CPT 2's top (99)";

    // Outline boxes of CPT 1 shifted by (2, 1): qc 12..16, fs 7..11, Rf 17..21, heights 95..101.
    drucksondierung->cptct = 1;
    trace.clear();
    setzestift(1);
    drucksondierung->boxzeichnen(2, 1);
    auto rechteck = [this](double l, double r) {
        int seiten = 0;
        for (const QString& zl : trace.lines()) {
            if (!zl.startsWith(QStringLiteral("line ")))
                continue;
            const QStringList f = zl.split(u' ');
            const double a = f[1].toDouble(), b = f[2].toDouble(), cc = f[3].toDouble(), d = f[4].toDouble();
            if (nahe(a, cc) && (nahe(a, gx(l)) || nahe(a, gx(r))) && nahe(std::min(b, d), gy(95)) &&
                nahe(std::max(b, d), gy(101)))
                ++seiten;
            if (nahe(b, d) && (nahe(b, gy(95)) || nahe(b, gy(101))) && nahe(std::min(a, cc), gx(l)) &&
                nahe(std::max(a, cc), gx(r)))
                ++seiten;
        }
        return seiten;
    };
    EXPECT_EQ(rechteck(12, 16), 4) << s(trace.text());
    EXPECT_EQ(rechteck(7, 11), 4);
    EXPECT_EQ(rechteck(17, 21), 4);
}

// ---------------------------------------------------------------------------
// The soil identification chart's zones

// Points on borders and corners not yet tried go to the side of larger Rf
// and qc; an emptied polygon holds nothing, so a copy of it with a higher
// number takes its readings; of two polygons over the same area the lower
// number wins.
TEST_F(CptZeichnungPruefung, ChartZonesOnBordersAndOfOverlappingPolygons)
{
    struct Fall {
        double rf, qc;
        int nr;
    } faelle[] = {
        {0.2, 2, 3},   // corner of Sand and Schluffiger Sand: below Sand's edge 0.2..1
        {1.0, 6, 3},   // corner of Sand and Schluffiger Sand at (1, 6)
        {2.7, 12, 6},  // corner of Sandiger Schluff, Schluff and Mergelstein
        {3.3, 0.7, 8}, // corner of Schluff, Ton and Toniger Schluff
        {2.4, 0.3, 5},  // corner of Schluff and Torf: above Schluff's lower edge, left of Torf's
        {8.0, 20, 0},  // right edge of Tonstein: outside
        {0.0, 50, 1},  // left edge of Kies
        {0.9, 99, 1},  // just below Kies' top, left of its edge at 0.994
        {6.0, 0.3, 10}, // lower edge of Torf
    };
    const cpt& a = *c;
    for (const Fall& f : faelle) {
        const double fs = f.rf * f.qc / 100.0;
        int nr = -1;
        bodenindex->getalpha_es(a, nr, f.qc, fs);
        EXPECT_EQ(nr, f.nr) << "Rf " << f.rf << " qc " << f.qc;
    }

    // Polygon 11 a copy of Kies with alpha 9: Kies (1) still wins.
    tbodenindex::copypoly(bodenindex->bodpoly[11], bodenindex->bodpoly[1]);
    bodenindex->bodpoly[11].alpha_es = 9;
    int nr = -1;
    EXPECT_DOUBLE_EQ(bodenindex->getalpha_es(a, nr, 50, 0.15), 6.0);
    EXPECT_EQ(nr, 1);
    // Kies emptied: its copy takes the reading.
    bodenindex->bodpoly[1].apyr.leeren();
    EXPECT_DOUBLE_EQ(bodenindex->getalpha_es(a, nr, 50, 0.15), 9.0);
    EXPECT_EQ(nr, 11);
    // A polygon of two points holds nothing.
    bodenindex->bodpoly[11].apyr.leeren();
    bodenindex->bodpoly[11].apyr.add(0, 0.1);
    bodenindex->bodpoly[11].apyr.add(8, 1000);
    EXPECT_EQ(bodenindex->getalpha_es(a, nr, 50, 0.15), 0.0);
    EXPECT_EQ(nr, 0);
}

// The Es table from the chart in the drawing: the polygons the readings
// fall in, in number order, each once, with its alpha; Es = alpha · qc.
//   depth qc  fs     Rf   polygon         Es
//   1     2   0.1    5    Ton 1.5         3
//   2     50  0.15   0.3  Kies 6.0        300 (beyond 40: cut)
//   3     4   0.012  0.3  Sand 4.0        16
//   4     2   0.1    5    Ton again       3
TEST_F(CptZeichnungPruefung, StiffnessFromTheChartAndItsTable)
{
    c->mites = kCptJa;
    c->steifemodul_mit_rf = kCptNein;
    drucksondierung->es_alpha_darstellen = kCptJa;
    lesungen({{1, 2, 0.1f}, {2, 50, 0.15f}, {3, 4, 0.012f}, {4, 2, 0.1f}});
    zeichnen();
    // Es at x 20 + Es / 10: 20.3, cut at 24, 21.6, 20.3.
    const auto k = kurve(19.9, 24.1);
    ASSERT_GE(k.size(), 3u) << s(trace.text().left(3000));
    EXPECT_TRUE(nahe(k.front().x1, gx(20.3)) && nahe(k.front().y1, gy(99))) << punkt(k.front().x1, k.front().y1);
    EXPECT_TRUE(nahe(k.back().x2, gx(20.3)) && nahe(k.back().y2, gy(96))) << punkt(k.back().x2, k.back().y2);
    bool sand = false;
    for (const Strich& st : k)
        if (nahe(st.x1, gx(21.6)) && nahe(st.y1, gy(97)))
            sand = true;
    EXPECT_TRUE(sand) << "no curve point at Es 16, depth 3";
    const QStringList unter = texteim(19.5, 35, 80, 94);
    for (const char* t : {"Nr.", "alpha", "[-]", "Boden", "6.00", "Kies", "4.00", "Sand", "1.50", "Ton", "1", "2", "3"})
        EXPECT_TRUE(unter.contains(QString::fromUtf8(t))) << t << " in " << s(liste(unter));
    EXPECT_EQ(unter.count(QStringLiteral("Ton")), 1) << s(liste(unter));
    // In polygon number order: Kies (1), Sand (2), Ton (8), top to bottom.
    auto hoehe = [this](const QString& w) {
        for (const Spurtext& t : texte)
            if (t.text.trimmed() == w && t.x > gx(19.5))
                return t.y;
        return 0.0;
    };
    EXPECT_GT(hoehe(QStringLiteral("Kies")), hoehe(QStringLiteral("Sand")));
    EXPECT_GT(hoehe(QStringLiteral("Sand")), hoehe(QStringLiteral("Ton")));
}

// ---------------------------------------------------------------------------
// The qc legend's box

// The entries of the qc legend: the density rows in use, with the group
// headings and the Rf(g) limit, the consistency rows, and each bound with
// q subscript c when asked for; a row at 999 is not listed. Each entry's
// box is filled with its class colour.
TEST_F(CptZeichnungPruefung, QcLegendListsItsClassesAndTheirBounds)
{
    cptlegende->mitlegende = 5;
    cptlegende->konsistenzverwenden = 5;
    cptlegende->polygonverwenden = 6;
    cptlegende->erlaeuterung_rf = 5;
    cptlegende->qc_werte_eintragen = 5;
    cptlegende->grenzreibverh = 2.5;
    cptlegende->cptfarbe[5].cptbis1 = 999; // "sehr dicht" off
    cptlegende->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
    trace.clear();
    {
        logtest::Textprotokoll t(trace);
        cptlegende->paint();
        texte.clear();
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            texte.push_back({f[1].toDouble(), f[2].toDouble(), f[5].toDouble(), z.mid(a + 1, z.size() - a - 2)});
        }
    }
    const QString alle = alletexte();
    for (const char* e : {"Legende Spitzenwiderstand", "Lagerungsdichte (Rf < 2.50)", "sehr locker (qc≤3.0)",
                          "locker (qc≤8.0)", "mitteldicht (qc≤15.0)", "dicht (qc≤25.0)", "Konsistenz (Rf ≥ 2.50)",
                          "breiig (qc≤0.5)", "weich (qc≤1.0)", "steif (qc≤2.0)", "halbfest (qc≤8.0)",
                          "fest (qc≤500.0)"})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(e))) << e << " in " << s(alle);
    EXPECT_FALSE(alle.contains(QStringLiteral("sehr dicht"))) << s(alle);
    // Density entries before the consistency ones.
    EXPECT_LT(alle.indexOf(QStringLiteral("dicht (q")), alle.indexOf(QStringLiteral("Konsistenz (")));
    for (const rcolor_ext& f : {rcolor_ext{255, 0, 0}, rcolor_ext{255, 96, 125}, rcolor_ext{235, 255, 0},
                                rcolor_ext{172, 255, 0}, rcolor_ext{213, 234, 255}, rcolor_ext{0, 47, 94}})
        EXPECT_EQ(flaechenin(f).size(), 1u) << int(f.r) << " " << int(f.g) << " " << int(f.b);
    EXPECT_TRUE(flaechenin({0, 255, 0}).empty()) << "the row switched off has no box";
}

// ---------------------------------------------------------------------------
// More of the drawing: the sheet's edges, labels above, background, phi
// and cu curves and the consistency colours

// The curve begins at the first reading not above the sheet's upper edge
// (104.7) and ends after the first reading at or below its lower edge (75).
TEST_F(CptZeichnungPruefung, CurveKeepsToTheSheetsEdges)
{
    c->mitreibung = c->mitverhaeltnis = kCptNein;
    c->hoehe = 106;
    lesungen({{0.5f, 5, 0.1f}, {1.5f, 10, 0.1f}, {2.5f, 15, 0.1f}});
    zeichnen();
    EXPECT_TRUE(striche3(kurve(9.9, 14.1), {{12, 104.5, 13, 103.5}})) << "reading 1 lies above the sheet";

    c->hoehe = 80;
    c->szt = 10;
    lesungen({{2, 5, 0.1f}, {4, 10, 0.1f}, {6, 15, 0.1f}, {8, 10, 0.1f}});
    zeichnen();
    EXPECT_TRUE(striche3(kurve(9.9, 14.1), {{11, 78, 12, 76}, {12, 76, 13, 74}}))
        << "the curve goes on below the sheet's lower edge";
}

// Name and height label: centred on the qc area, ending at its right edge
// or starting at its left edge; at the sheet-wide levels when those are
// set; the height label with the prefix of height texts, and none for an
// alignment other than 1 to 3.
TEST_F(CptZeichnungPruefung, NameAndHeightLabelsAboveTheCpt)
{
    c->mitreibung = c->mitverhaeltnis = kCptNein;
    c->hoehetext = QStringLiteral("100.00");
    textvorhoehen = QStringLiteral("NN");
    lesungen({{1, 10, 0.1f}});
    auto finde = [this](const QString& w) -> const Spurtext* {
        for (const Spurtext& t : texte)
            if (t.text == w)
                return &t;
        return nullptr;
    };
    struct Fall {
        int art;
        double von, bis; // where the first character of the name stands (the height's is checked looser)
    } faelle[] = {{1, 10.5, 12}, {2, 12, 14}, {3, 9.99, 10.01}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        c->cptbez_zereli = f.art;
        zeichnen();
        const Spurtext* name = finde(QStringLiteral("DS 1"));
        const Spurtext* hoehe = finde(QStringLiteral("NN +100.00"));
        ASSERT_NE(name, nullptr) << s(alletexte());
        ASSERT_NE(hoehe, nullptr) << s(alletexte());
        EXPECT_GE(name->x, gx(f.von));
        EXPECT_LE(name->x, gx(f.bis));
        EXPECT_GE(hoehe->x, f.art == 3 ? gx(9.99) : gx(10.01));
        EXPECT_LE(hoehe->x, f.art == 3 ? gx(10.01) : gx(12));
        EXPECT_GT(name->y, hoehe->y) << "the name stands above the height";
        EXPECT_GT(hoehe->y, gy(100.3)) << "both above the scale labels";
    }
    c->cptbez_zereli = 4;
    zeichnen();
    EXPECT_EQ(finde(QStringLiteral("NN +100.00")), nullptr) << s(alletexte());

    // At the sheet-wide levels 104 (name) and 103 (height).
    c->cptbez_zereli = 1;
    benennungauf = hoehenangabeauf = 5;
    benennungaufwert = 104;
    hoehenangabeaufwert = 103;
    zeichnen();
    const Spurtext* name = finde(QStringLiteral("DS 1"));
    const Spurtext* hoehe = finde(QStringLiteral("NN +100.00"));
    ASSERT_NE(name, nullptr);
    ASSERT_NE(hoehe, nullptr);
    EXPECT_NEAR(wy(name->y), 104, 0.5);
    EXPECT_NEAR(wy(hoehe->y), 103, 0.5);
    benennungauf = hoehenangabeauf = 6;
    textvorhoehen.clear();
}

// A background colour fills every shown diagram's rectangle; the hidden qc
// diagram's rectangle is not filled.
TEST_F(CptZeichnungPruefung, BackgroundOfTheShownDiagrams)
{
    c->myrgb = {200, 210, 220};
    c->mitspitzendruck = kCptNein;
    lesungen({{1, 10, 0.1f}});
    zeichnen();
    const auto f = flaechenin({200, 210, 220});
    ASSERT_EQ(f.size(), 2u) << s(trace.text().left(2000));
    EXPECT_TRUE(ecken(f[0], {{5, 94}, {9, 94}, {9, 100}, {5, 100}}) || ecken(f[1], {{5, 94}, {9, 94}, {9, 100}, {5, 100}}));
    EXPECT_TRUE(ecken(f[0], {{15, 94}, {19, 94}, {19, 100}, {15, 100}}) ||
                ecken(f[1], {{15, 94}, {19, 94}, {19, 100}, {15, 100}}));
    c->myrgb = {255, 255, 255};
    zeichnen();
    EXPECT_TRUE(flaechenin({200, 210, 220}).empty());
}

// The phi curve by each formula (phi 20..24 on 25..45°), readings chosen
// by Rf ≤ 1.5:
//   qc 10, Rf 0.5:  arctan(0.15 ln 10 + 0.4) = 36.70°, 26.8 + 4.5 ln 10 = 37.16°, 23 + 13.5 log 10 = 36.5°
//   qc 20, Rf 0.5:  arctan(0.15 ln 20 + 0.4) = 40.59°, 26.8 + 4.5 ln 20 = 40.28°, 23 + 13.5 log 20 = 40.56°
TEST_F(CptZeichnungPruefung, FrictionAngleCurveByEachFormula)
{
    c->mitphi = kCptJa;
    drucksondierung->phi_mitpolygon = kCptNein;
    lesungen({{1, 10, 0.05f}, {2, 20, 0.1f}});
    struct Fall {
        int art;
        double p1, p2;
    } faelle[] = {
        {1, std::atan(0.15 * std::log(10.0) + 0.4) * 180 / M_PI, std::atan(0.15 * std::log(20.0) + 0.4) * 180 / M_PI},
        {2, 26.8 + 4.5 * std::log(10.0), 26.8 + 4.5 * std::log(20.0)},
        {3, 23 + 13.5 * std::log10(10.0), 23 + 13.5 * std::log10(20.0)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        c->artphiformel = quint8(f.art);
        zeichnen();
        EXPECT_TRUE(striche3(kurve(19.9, 24.1), {{20 + (f.p1 - 25) / 5, 99, 20 + (f.p2 - 25) / 5, 98}}));
    }
}

// cu coloured by consistency classes: each pair takes the class of its
// mean, a pair whose mean lies above every class bound stays unfilled;
// without consistency colouring every pair takes the Es colour.
//   depth qc   fs    cu = (qc − t · 10 / 1000) / 20 · 1000
//   1     0.4  0.02  19.5
//   2     0.8  0.04  39       pair 1-2 mean 29.25 -> "weich" (< 60)
//   3     60   3     2998.5   pair 2-3 mean 1518.75 -> "fest" (< 2000)
//   4     60   3     2998     pair 3-4 mean 2998.25 -> no class
TEST_F(CptZeichnungPruefung, UndrainedStrengthFilledByConsistencyClasses)
{
    c->mitcu = kCptJa;
    c->gam_mittel_cu = 10;
    c->konus_fak_cu = 20;
    c->szmin_cu = 0;
    c->szmax_cu = 200;
    drucksondierung->cu_mitpolygon = kCptNein;
    drucksondierung->esfarbig = kCptJa;
    drucksondierung->cu_korr_konsistenz = kCptJa;
    drucksondierung->cu_korr_konsistenz_darstellen = kCptNein;
    drucksondierung->anz_cu_konsistenz = 3;
    drucksondierung->cu_konsistenz.resize(4);
    drucksondierung->cu_konsistenz[1] = {QStringLiteral("breiig"), 20, {31, 32, 33}};
    drucksondierung->cu_konsistenz[2] = {QStringLiteral("weich"), 60, {41, 42, 43}};
    drucksondierung->cu_konsistenz[3] = {QStringLiteral("fest"), 2000, {51, 52, 53}};
    lesungen({{1, 0.4f, 0.02f}, {2, 0.8f, 0.04f}, {3, 60, 3}, {4, 60, 3}});
    zeichnen();
    // cu 20..24 on 0..200: cu 19.5 at 20.39, 39 at 20.78.
    const auto weich = flaechenin({41, 42, 43});
    ASSERT_EQ(weich.size(), 1u) << s(trace.text().left(3000));
    EXPECT_TRUE(ecken(weich[0], {{20, 99}, {20.39, 99}, {20.78, 98}, {20, 98}}));
    EXPECT_EQ(flaechenin({51, 52, 53}).size(), 1u);
    EXPECT_TRUE(flaechenin({31, 32, 33}).empty());
    EXPECT_TRUE(flaechenin({4, 5, 6}).empty()) << "the pair without a class must stay unfilled";
    for (const Flaeche& f : flaechenin({51, 52, 53}))
        for (const auto& p : f.punkte)
            EXPECT_LE(p.first, gx(24) + 2) << "a cu of 2998 fills past the frame at x 24";

    drucksondierung->cu_korr_konsistenz = kCptNein;
    zeichnen();
    EXPECT_EQ(flaechenin({4, 5, 6}).size(), 3u);
    EXPECT_TRUE(flaechenin({41, 42, 43}).empty());
}

// ---------------------------------------------------------------------------
// The table legend

// Rows of a numbered table legend, without and with a heading: header row 1
// at the anchor, row 2 1.2 lines lower, a raised cell of row 2 and the mark
// column's heading 0.6 lines down; data rows 2.6 and 3.7 lines down, each
// numbered right-aligned; with a heading the header rows and the mark
// heading move 1.2 lines and the data rows one row step (1.1 lines) down.
// A cell with a colour value is written in red, the pen black after it. The
// frame starts one "w" left of and 1.5 lines above the anchor.
TEST_F(CptZeichnungPruefung, TableLegendRowsAndFrame)
{
    auto malen = [this](bool mitkopf, double (&rahmen)[6]) {
        tbodleg t;
        t.init(10, 90, 0);
        t.defbodenbezeichnung(QStringLiteral("Nr."));
        if (mitkopf)
            t.defueberschrift(QStringLiteral("Tabelle"), false);
        t.neuezeile();
        t.add(QStringLiteral("Rf"), 1, 0, 0);
        t.add(QStringLiteral("alpha"), 1, 0, 0);
        t.neuezeile();
        t.add(QStringLiteral("[%]"), 1, 0, 0);
        t.add(QStringLiteral("[-]"), 1, 1, 0);
        t.neuezeile();
        t.add(QStringLiteral("≤0.50"), 1, 0, 0);
        t.add(QStringLiteral("6.00"), 1, 0, 0);
        t.neuezeile();
        t.add(QStringLiteral("≤1.00"), 1, 0, 0);
        t.add(QStringLiteral("3.50"), 1, 0, 1);
        trace.clear();
        logtest::Textprotokoll p(trace);
        setzestiftdirekt(0, 0, 0, 0.2f);
        t.paint(rahmen[0], rahmen[1], rahmen[2], rahmen[3], rahmen[4], rahmen[5]);
        texte.clear();
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = z.split(u' ');
            const int a = int(z.indexOf(u'"'));
            texte.push_back({f[1].toDouble(), f[2].toDouble(), f[5].toDouble(), z.mid(a + 1, z.size() - a - 2)});
        }
    };
    auto y = [this](const QString& w) {
        for (const Spurtext& t : texte)
            if (t.text == w)
                return t.y;
        ADD_FAILURE() << "no text " << s(w) << " in " << s(alletexte());
        return 0.0;
    };
    double ohne[6], mit[6];
    malen(false, ohne);
    const double zeile = (y(QStringLiteral("Rf")) - y(QStringLiteral("[%]"))) / 1.2; // one line in device units
    ASSERT_GT(zeile, 10);
    const double anker = y(QStringLiteral("Rf"));
    EXPECT_NEAR(y(QStringLiteral("[-]")), anker - 0.6 * zeile, 2) << "raised half a line above row 2";
    EXPECT_NEAR(y(QStringLiteral("Nr.")), anker - 0.6 * zeile, 2) << "the mark heading between the header rows";
    EXPECT_NEAR(y(QStringLiteral("≤0.50")), anker - 2.6 * zeile, 2);
    EXPECT_NEAR(y(QStringLiteral("≤1.00")), anker - 3.7 * zeile, 2);
    EXPECT_NEAR(y(QStringLiteral("  1")), anker - 2.6 * zeile, 2) << s(alletexte());
    EXPECT_NEAR(y(QStringLiteral("  2")), anker - 3.7 * zeile, 2);
    // The red cell and the black pen after it.
    QString vorher, nachher;
    bool gesehen = false;
    for (const QString& z : trace.lines()) {
        if (z.startsWith(QStringLiteral("pen "))) {
            if (gesehen && nachher.isEmpty())
                nachher = z;
            else if (!gesehen)
                vorher = z;
        }
        if (z.startsWith(QStringLiteral("text ")) && z.endsWith(QStringLiteral("\"3.50\"")))
            gesehen = true;
    }
    EXPECT_EQ(vorher, QStringLiteral("pen 255 0 0 0.200"));
    EXPECT_EQ(nachher, QStringLiteral("pen 0 0 0 0.200"));
    // The frame: left of the anchor by one "w", 1.5 lines above it.
    EXPECT_LT(ohne[4], 0);
    EXPECT_DOUBLE_EQ(ohne[1], 10 + ohne[4]);
    EXPECT_NEAR(gy(ohne[2]) - gy(90), 1.5 * zeile, 2);
    EXPECT_DOUBLE_EQ(ohne[5], ohne[2] - 90);
    EXPECT_LT(gy(ohne[3]), y(QStringLiteral("≤1.00"))) << "the frame's foot lies below the last row";

    malen(true, mit);
    EXPECT_NEAR(y(QStringLiteral("Tabelle")), anker, 2) << "the heading stands at the anchor";
    EXPECT_NEAR(y(QStringLiteral("Rf")), anker - 1.2 * zeile, 2);
    EXPECT_NEAR(y(QStringLiteral("[%]")), anker - 2.4 * zeile, 2);
    EXPECT_NEAR(y(QStringLiteral("Nr.")), anker - 1.8 * zeile, 2);
    EXPECT_NEAR(y(QStringLiteral("≤0.50")), anker - 3.7 * zeile, 2);
    EXPECT_NEAR(y(QStringLiteral("  1")), anker - 3.7 * zeile, 2);
    EXPECT_NEAR(y(QStringLiteral("≤1.00")), anker - 4.8 * zeile, 2);
}

// ---------------------------------------------------------------------------
// The soil identification chart on the sheet

// The chart's box: qc labels 0.1, 0.2, 0.5 and 1-2-5 per decade up to the
// qc maximum, Rf labels 0 to the Rf maximum, every polygon of three or more
// points named once, a polygon of two points neither filled nor named, the
// readings of every CPT with qc above 0 marked "x" when asked, and the
// density polygon's label while the qc legend uses it.
TEST_F(CptZeichnungPruefung, ChartDrawsItsScalesPolygonsAndReadings)
{
    lesungen({{1, 10, 0.1f}, {2, 2, 0.1f}, {3, 0, 0.05f}});
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z.anzwerte = 2;
    z.tiefe[1] = 1;
    z.druck[1] = 50;
    z.reib[1] = 0.15f;
    z.tiefe[2] = 2;
    z.druck[2] = -1;
    z.reib[2] = 0;
    rbodpoly& zwei = bodenindex->bodpoly[11];
    zwei.bodname = QStringLiteral("Zweipunkt");
    zwei.bodr = 1;
    zwei.bodg = 99;
    zwei.bodb = 1;
    zwei.apyr.leeren();
    zwei.apyr.add(1, 1);
    zwei.apyr.add(5, 50);
    bodenindex->mitlegende = 5;
    cptlegende->polygonverwenden = 5;
    auto malen = [this] {
        bodenindex->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        trace.clear();
        logtest::Textprotokoll p(trace);
        bodenindex->paint();
        texte.clear();
        for (const QString& zl : trace.lines()) {
            if (!zl.startsWith(QStringLiteral("text ")))
                continue;
            const QStringList f = zl.split(u' ');
            const int a = int(zl.indexOf(u'"'));
            texte.push_back({f[1].toDouble(), f[2].toDouble(), f[5].toDouble(), zl.mid(a + 1, zl.size() - a - 2)});
        }
    };
    auto anzahl = [this](const QString& w) {
        int n = 0;
        for (const Spurtext& t : texte)
            if (t.text.trimmed() == w)
                ++n;
        return n;
    };
    struct Fall {
        double maxspitze;
        std::vector<const char*> da, weg;
    } faelle[] = {
        {100, {"0.1", "0.2", "0.5", "1", "2", "5", "10", "20", "50", "100"}, {"200", "500", "1000"}},
        {150, {"0.1", "0.2", "0.5", "1", "2", "5", "10", "20", "50", "100"}, {"200", "500"}},
        {1000, {"100", "200", "500", "1000"}, {"2000"}},
    };
    bodenindex->treffereinzeichnen = 5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.maxspitze);
        bodenindex->maxspitze = f.maxspitze;
        malen();
        for (const char* t : f.da)
            EXPECT_GE(anzahl(QString::fromLatin1(t)), 1) << t << " in " << s(alletexte());
        for (const char* t : f.weg)
            EXPECT_EQ(anzahl(QString::fromLatin1(t)), 0) << t;
    }
    // Rf 0 .. 8 (8 within 8.001); "1", "2" and "5" also stand on the qc axis.
    for (const char* t : {"0", "3", "4", "6", "7", "8"})
        EXPECT_EQ(anzahl(QString::fromLatin1(t)), 1) << t << " in " << s(alletexte());
    EXPECT_EQ(anzahl(QStringLiteral("9")), 0);
    for (const char* n : {"Kies", "Sand", "Schluffiger Sand", "Sandiger Schluff", "Schluff", "Mergelstein",
                          "Tonstein", "Ton", "Toniger Schluff", "Torf"})
        EXPECT_EQ(anzahl(QString::fromUtf8(n)), 1) << n;
    EXPECT_EQ(anzahl(QStringLiteral("Zweipunkt")), 0);
    EXPECT_TRUE(flaechenin({1, 99, 1}).empty()) << "a polygon of two points is filled";
    EXPECT_EQ(flaechenin({255, 255, 0}).size(), 1u) << "Kies filled once";
    // Readings: qc 10, 2 of CPT 1 and 50 of CPT 2; qc 0 and −1 are not marked.
    EXPECT_EQ(anzahl(QStringLiteral("x")), 3) << s(alletexte());
    EXPECT_EQ(anzahl(QStringLiteral("Lagerungsdichte")), 1);

    bodenindex->treffereinzeichnen = 6;
    cptlegende->polygonverwenden = 6;
    malen();
    EXPECT_EQ(anzahl(QStringLiteral("x")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("Lagerungsdichte")), 0);

    bodenindex->mitlegende = 6;
    malen();
    EXPECT_TRUE(texte.empty()) << "a hidden chart draws: " << s(alletexte());
}

// ---------------------------------------------------------------------------
// Clicks at any depth, selection bounds, overlapping CPTs

// Inside the qc area below the top the CPT is found at any depth, even
// below its foot: the status text is the name alone and a click opens the
// CPT menu. Selection takes the qc box with exclusive bounds; of two
// overlapping CPTs the move tool and the selection take the first.
TEST_F(CptZeichnungPruefung, QcAreaAtAnyDepthAndOverlappingCpts)
{
    bool getroffen = true, gefunden = false;
    EXPECT_EQ(cptstatustext(*drucksondierung, getroffen, 12, 90, gefunden), QStringLiteral("DS 1"));
    EXPECT_TRUE(gefunden);
    EXPECT_FALSE(getroffen) << "below the foot is not inside the box";
    QString titel;
    QStringList steuer;
    antwort(titel, steuer, QStringLiteral("&fertig"));
    EXPECT_TRUE(findenfueredit(*drucksondierung, 12, 90));
    EXPECT_EQ(titel, QStringLiteral("Drucksondierung: DS 1"));
    EXPECT_TRUE(steuer.contains(QStringLiteral("Grunddaten"))) << s(steuer.join('|'));

    // Selection: x 10 and 14, heights 94 and 100 are the bounds themselves.
    for (auto [x, y] : std::initializer_list<std::pair<double, double>>{{10, 97}, {14, 97}, {12, 94}, {12, 100}})
        EXPECT_FALSE(drucksondierung->selektieren(x, y)) << x << " " << y;
    EXPECT_FALSE(c->selek);
    EXPECT_TRUE(drucksondierung->selektieren(10.01, 99.99));
    EXPECT_TRUE(c->selek);
    EXPECT_TRUE(drucksondierung->selektieren(10.01, 99.99));
    EXPECT_FALSE(c->selek) << "a second click deselects";

    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;
    z.bez = QStringLiteral("DS 2");
    z.xpos = 12;
    int nr = 0;
    double x1 = 0, y1 = 0, dx = 0, dy = 0, dxd = 0, dyd = 0;
    EXPECT_TRUE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 13, 97, false));
    EXPECT_EQ(nr, 1);
    EXPECT_TRUE(drucksondierung->findenfuerverschieben(nr, x1, y1, dx, dy, dxd, dyd, 15, 97, false));
    EXPECT_EQ(nr, 2);
    EXPECT_DOUBLE_EQ(dxd, 12 - 15);
    EXPECT_TRUE(drucksondierung->selektieren(13, 97));
    EXPECT_TRUE(drucksondierung->istselektiert(1));
    EXPECT_FALSE(drucksondierung->istselektiert(2));
    // Moving the selected one: only CPT 1, and its undo.
    drucksondierung->nullundo();
    drucksondierung->adddxdy(1.5, -0.5);
    EXPECT_FLOAT_EQ(c->xpos, 11.5f);
    EXPECT_FLOAT_EQ(c->dhoehe, -0.5f);
    EXPECT_FLOAT_EQ(c->hoehe, 100.0f);
    EXPECT_FLOAT_EQ(z.xpos, 12.0f);
    drucksondierung->doundo();
    EXPECT_FLOAT_EQ(c->xpos, 10.0f);
    EXPECT_FLOAT_EQ(c->dhoehe, 0.0f);
}

// ---------------------------------------------------------------------------
// The legend file

namespace
{

/// A legend file: cptfarbig, the row count written and `zeilen` rows
/// named "Zeile i" with bound i.
QByteArray legendendatei(int anzahl, int zeilen)
{
    QByteArray b = "CPT f\xfcr Solodatei\r\n5\r\n" + QByteArray::number(anzahl) + "\r\n";
    for (int i = 1; i <= zeilen; ++i)
        b += " " + QByteArray::number(i) + ".0\r\n " + QByteArray::number(i) + ".5\r\n1 2 3\r\n4 5 6\r\nZeile " +
             QByteArray::number(i) + "\r\nKons " + QByteArray::number(i) + "\r\n";
    return b;
}

QString dateischreiben(const QString& name, const QByteArray& inhalt)
{
    const QString pfad = QDir::cleanPath(platform::newTestFolder()) + QLatin1Char('/') + name;
    QFile f(pfad);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(inhalt);
    return pfad;
}

/// Chooses `pfad` in the next file dialog.
void dateiwaehlen(const QString& pfad)
{
    platform::queueResponder([pfad](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::FileDialog);
        if (r.kind != platform::ModalKind::FileDialog || !r.object)
            return 0;
        static_cast<platform::FileDialogRequest*>(r.object)->selectedFiles = QStringList{pfad};
        return 1;
    });
}

} // namespace

// A legend file of three rows takes rows 1 to 3 and leaves 4 to 10 as they
// were; one that counts 11 rows puts no 11th row anywhere and says so; one
// that ends early says so too.
TEST_F(CptZeichnungPruefung, LegendFileRowCounts)
{
    const auto vorher = cptlegende->cptfarbe;
    dateiwaehlen(dateischreiben(QStringLiteral("drei.vrd_cpt"), legendendatei(3, 3)));
    cptlegende->soloload();
    EXPECT_EQ(cptlegende->cptfarbig, 5);
    EXPECT_EQ(cptlegende->cptfarbe[3].cpttxtleg1, QStringLiteral("Zeile 3"));
    EXPECT_EQ(cptlegende->cptfarbe[3].cpttxtleg2, QStringLiteral("Kons 3"));
    EXPECT_EQ(cptlegende->cptfarbe[3].cptbis1, 3.0);
    EXPECT_EQ(cptlegende->cptfarbe[3].cptbis2, 3.5);
    EXPECT_EQ(cptlegende->cptfarbe[3].rcol1, (rcolor_ext{1, 2, 3}));
    EXPECT_EQ(cptlegende->cptfarbe[3].rcol2, (rcolor_ext{4, 5, 6}));
    for (size_t i = 4; i <= 10; ++i)
        EXPECT_EQ(cptlegende->cptfarbe[i], vorher[i]) << i;

    std::vector<Gezeigt> boxen;
    auto boxmerken = [&boxen] {
        platform::queueResponder([&boxen](platform::ModalRequest& r) {
            Gezeigt g;
            g.titel = r.title;
            g.text = r.text;
            boxen.push_back(g);
            return 1;
        });
    };
    dateiwaehlen(dateischreiben(QStringLiteral("elf.vrd_cpt"), legendendatei(11, 11)));
    boxmerken();
    cptlegende->soloload();
    for (size_t i = 1; i <= 10; ++i)
        EXPECT_NE(cptlegende->cptfarbe[i].cpttxtleg1, QStringLiteral("Zeile 11")) << i;
    EXPECT_EQ(boxen.size(), 1u) << "a legend file of 11 rows read without a word";
    platform::clearResponders();

    boxen.clear();
    QByteArray kurz = legendendatei(5, 5);
    kurz.chop(40);
    dateiwaehlen(dateischreiben(QStringLiteral("kurz.vrd_cpt"), kurz));
    boxmerken();
    cptlegende->soloload();
    EXPECT_EQ(boxen.size(), 1u) << "a legend file that ends early read without a word";
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// Placement per CPT, hidden diagrams, and an unsorted Es(Rf) table

// Each CPT places its diagrams by its own switches: CPT 1 with u shown must
// not push CPT 2's Es diagram. With qc hidden, Rf keeps its place, its first
// label stays beside a narrow gap, and the depth labels stand left of Rf;
// with fs hidden they stand left of qc.
TEST_F(CptZeichnungPruefung, PlacementPerCptAndWithHiddenDiagrams)
{
    c->mitporenwasserdruck = c->mites = kCptJa;
    lesungen({{1, 10, 0.1f}});
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;
    z.bez = QStringLiteral("DS 2");
    z.xpos = 50;
    z.mitporenwasserdruck = kCptNein;
    zeichnen();
    // CPT 1: Es at 25..29 (after u 20..24); CPT 2: Rf 55..59, Es 60..64.
    EXPECT_EQ(liste(skala(24.7, 29.5)), QStringLiteral("0|10|20|30|40"));
    EXPECT_EQ(liste(skala(59.7, 64.5)), QStringLiteral("0|10|20|30|40")) << "CPT 2's Es diagram is misplaced";
    EXPECT_TRUE(skala(64.7, 69.5).isEmpty()) << s(liste(skala(64.7, 69.5)));

    drucksondierung->cptct = 1;
    c->mitporenwasserdruck = c->mites = kCptNein;
    c->mitspitzendruck = c->mitreibung = kCptNein;
    c->disverh = 0.5f;
    zeichnen();
    EXPECT_EQ(liste(skala(14.25, 19.4)), QStringLiteral("0|1|2|3|4|5")) << "without qc no label is left out";
    EXPECT_TRUE(skala(9.5, 14.2).isEmpty()) << "hidden qc has ticks: " << s(liste(skala(9.5, 14.2)));
    QStringList tiefen;
    for (const Spurtext& t : texte)
        if (t.y < gy(100) && t.y > gy(93.5) && t.x < gx(14.5))
            tiefen << t.text.trimmed();
    EXPECT_EQ(liste(tiefen), QStringLiteral("0|1|2|3|4|5|6")) << "depth labels left of Rf (x 14.5)";
    for (const Spurtext& t : texte) {
        if (t.y < gy(100) && t.y > gy(93.5) && t.x < gx(14.5)) {
            EXPECT_GT(t.x, gx(13.5)) << s(t.text) << " not next to the Rf diagram";
        }
    }

    c->mitspitzendruck = kCptJa;
    zeichnen();
    int links = 0;
    for (const Spurtext& t : texte)
        if (t.y < gy(100) && t.y > gy(93.5) && t.x < gx(10) && t.x > gx(9))
            ++links;
    EXPECT_EQ(links, 7) << "depth labels left of qc (x 10) without fs";
}

// An Es(Rf) table typed out of order is sorted before it is used: the
// drawn table lists its rows by bound, and Rf 0.5 takes the row up to 0.8.
TEST_F(CptZeichnungPruefung, UnsortedStiffnessTableIsSortedBeforeUse)
{
    c->mites = kCptJa;
    c->steifemodul_mit_rf = kCptJa;
    c->anzrfes = 2;
    c->bisfaktabrfes[1] = {3.0f, 2.25f};
    c->bisfaktabrfes[2] = {0.8f, 5.5f};
    drucksondierung->es_alpha_darstellen = kCptJa;
    lesungen({{1, 4, 0.02f}, {2, 4, 0.08f}});
    zeichnen();
    // Es 22 and 9 at x 22.2 and 20.9.
    EXPECT_TRUE(striche3(kurve(19.9, 24.1), {{22.2, 99, 20.9, 98}}));
    double y08 = 0, y30 = 0;
    for (const Spurtext& t : texte) {
        if (t.text == QStringLiteral("≤0.80"))
            y08 = t.y;
        if (t.text == QStringLiteral("≤3.00"))
            y30 = t.y;
    }
    EXPECT_GT(y08, y30) << "the row up to 0.8 stands first";
    EXPECT_NE(y30, 0);
}

// ---------------------------------------------------------------------------
// Abort

// A right click waiting while the CPTs are drawn on the screen stops the
// drawing after the first CPT's qc part, and the paint reports the abort:
// neither CPT reaches its phi diagram, whose empty axis (45 .. 30) the
// drawing would repair to 45 .. 46. The next paint draws both.
TEST_F(CptZeichnungPruefung, RightClickStopsTheDrawingAfterTheQcPart)
{
    c->mitphi = kCptJa;
    c->szmin_phi = 45;
    c->szmax_phi = 30;
    lesungen({{1, 10, 0.1f}});
    ASSERT_TRUE(drucksondierung->cptanlegen(2));
    drucksondierung->cptct = 2;
    cpt& z = *drucksondierung->slot(2);
    z = *c;
    z.bez = QStringLiteral("DS 2");
    z.xpos = 50;
    screenStart();
    pspace(0, 1.4, 0, 1);
    cspace(0, 1.4, 0, 1);
    map(0, 41.58, 75, 104.7);
    platform::postMousePress(*hclientfenster, platform::MouseButton::Right, 100, 100);
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    EXPECT_FALSE(drucksondierung->paint()) << "the right click did not stop the drawing";
    EXPECT_EQ(c->szmax_phi, 30.0f) << "CPT 1 was drawn past the abort";
    EXPECT_EQ(z.szmax_phi, 30.0f) << "CPT 2 was drawn after the abort";
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    EXPECT_TRUE(drucksondierung->paint());
    EXPECT_EQ(c->szmax_phi, 46.0f);
    EXPECT_EQ(z.szmax_phi, 46.0f);
    ausgabedc = nullptr;
    painter.reset();
    ausgabegeraet = int(OutputDevice::TextTrace);
}

// The automatic size of the qc legend's box: its height grows with the
// shown rows as n · 1.5 + 2 · ratio lines (ratio = heading size / rest
// size, at least 1), the group headings counting as two rows; a typed
// width is replaced by the width of the texts, which grows with a longer
// entry.
TEST_F(CptZeichnungPruefung, QcLegendBoxSizesItself)
{
    cptlegende->mitlegende = 5;
    cptlegende->hoeheautomatisch = 5;
    cptlegende->breiteautomatisch = 5;
    auto hoehe = [this] {
        cptlegende->lhoehe = 999;
        cptlegende->lbreite = 999;
        cptlegende->initgrundwerte(0, 0, 1.4 * 297, 297, 0, 0, 1.4, 1, 1.0, 1.4 * 297, 297);
        trace.clear();
        logtest::Textprotokoll p(trace);
        cptlegende->paint();
        return cptlegende->lhoehe;
    };
    const double fuenf = hoehe(); // 5 density rows: 9.5 lines
    ASSERT_GT(fuenf, 0);
    ASSERT_LT(fuenf, 999);
    const double zeile = fuenf / 9.5;
    const double breit = cptlegende->lbreite;
    EXPECT_LT(breit, 999) << "the typed width was kept";
    EXPECT_GT(breit, 0);
    cptlegende->konsistenzverwenden = 5; // 10 rows: 17 lines
    EXPECT_NEAR(hoehe(), 17 * zeile, 0.01 * zeile);
    cptlegende->erlaeuterung_rf = 5; // and the two headings: 20 lines
    EXPECT_NEAR(hoehe(), 20 * zeile, 0.01 * zeile);
    for (size_t i = 1; i <= 10; ++i)
        cptlegende->cptfarbe[i].cptbis1 = cptlegende->cptfarbe[i].cptbis2 = 999;
    cptlegende->erlaeuterung_rf = 6;
    EXPECT_NEAR(hoehe(), 2 * zeile, 0.01 * zeile) << "no rows: the heading's two lines";
    cptlegende->maghoeheueber = 50; // ratio 2
    EXPECT_NEAR(hoehe(), 4 * zeile, 0.01 * zeile);
    cptlegende->maghoeheueber = 10; // ratio below 1 counts as 1
    EXPECT_NEAR(hoehe(), 2 * zeile, 0.01 * zeile);

    cptlegende->maghoeheueber = 25;
    cptlegende->cptfarbe[1].cptbis1 = 3;
    cptlegende->cptfarbe[1].cpttxtleg1 = QStringLiteral("sehr locker");
    hoehe();
    const double kurz = cptlegende->lbreite;
    cptlegende->cptfarbe[1].cpttxtleg1 = QStringLiteral("sehr locker gelagerter Sand mit Kies und Steinen");
    hoehe();
    EXPECT_GT(cptlegende->lbreite, kurz * 1.5);
    cptlegende->breiteautomatisch = 6;
    cptlegende->lbreite = 77;
    cptlegende->paint();
    EXPECT_EQ(cptlegende->lbreite, 77) << "a typed width is kept when not automatic";
}

// ---------------------------------------------------------------------------
// Repair after loading

namespace
{

/// The running program alone, painting its client window as the user sees it.
class CptZeichnungPruefungDokument : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        datengesichert = true;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        programmabbauen();
    }
};

} // namespace

// A document whose CPT has axes that cannot be drawn is repaired by the
// check before the first paint after the load command: widths, divisions
// and maxima not above 0 become 0.01, a depth division below 1 becomes 1,
// the qc minimum 0 unless below the maximum, and a division is cut to its
// maximum.
TEST_F(CptZeichnungPruefungDokument, ImpossibleAxesAreRepairedAfterLoading)
{
    ASSERT_TRUE(drucksondierung->cptanlegen(1));
    drucksondierung->cptct = 1;
    cpt& c = *drucksondierung->slot(1);
    c.bez = QStringLiteral("DS 1");
    c.hoehe = 10;
    c.hoehetext = QStringLiteral("10");
    c.anzwerte = 1;
    c.tiefe[1] = 1;
    c.druck[1] = 10;
    c.reib[1] = 0.1f;
    c.szmax = 0;
    c.dszb = 5;
    c.sznull = 3;
    c.szt = 0;
    c.dszt = 0;
    c.szmaxverh = 2;
    c.dszbverh = 3;
    c.szmaxes = 0;
    c.dszbes = 10;
    c.szmaxpwdr = 0.5f;
    c.dszbpwdr = 0.8f;
    c.szbreib = -1;
    c.mitphi = kCptJa; // drawn, its empty axis 45 .. 30 becomes 45 .. 46: the paint has run
    c.szmin_phi = 45;
    c.szmax_phi = 30;
    QString name = QDir::cleanPath(platform::newTestFolder()) + QStringLiteral("/kaputt.kzq");
    ASSERT_TRUE(kzqdateispeichern(0, true, false, false, true, name));
    c.bez = QStringLiteral("vorher");
    datengesichert = true;
    befehlausfuehren(101);
    datengesichert = true;
    dateiwaehlen(name);
    befehlausfuehren(102);
    platform::clearResponders();
    ASSERT_EQ(drucksondierung->cptct, 1);
    ASSERT_EQ(drucksondierung->slot(1)->bez, QStringLiteral("DS 1")) << "not loaded";
    korpus::ansichtstellen(1.0, -1, 0);
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const cpt& g = *drucksondierung->slot(1);
    EXPECT_EQ(g.szmax_phi, 46.0f) << "the sheet was not painted";
    EXPECT_FLOAT_EQ(g.szmax, 0.01f);
    EXPECT_FLOAT_EQ(g.dszb, 0.01f);
    EXPECT_EQ(g.sznull, 0.0f);
    EXPECT_FLOAT_EQ(g.szt, 0.01f);
    EXPECT_EQ(g.dszt, 1);
    EXPECT_FLOAT_EQ(g.dszbverh, 2.0f);
    EXPECT_FLOAT_EQ(g.szmaxes, 0.01f);
    EXPECT_FLOAT_EQ(g.dszbes, 0.01f);
    EXPECT_FLOAT_EQ(g.dszbpwdr, 0.5f);
    EXPECT_FLOAT_EQ(g.szbreib, 0.01f);
}

// qc bands with the density polygon deciding: the deeper reading's fs
// decides between the density and the consistency class.
//   (10, 0.05) Rf 0.5 inside the density polygon: "mitteldicht" (235, 255, 0)
//   (10, 0.3)  Rf 3 outside: consistency, 10 > 8: "fest" (0, 47, 94)
TEST_F(CptZeichnungPruefung, QcBandsByTheDensityPolygonOfTheDeeperReading)
{
    cptlegende->cptfarbig = 5;
    cptlegende->polygonverwenden = 5;
    c->mitreibung = c->mitverhaeltnis = kCptNein;
    lesungen({{1, 10, 0.05f}, {2, 10, 0.3f}, {3, 10, 0.05f}});
    zeichnen();
    const auto fest = flaechenin({0, 47, 94});
    const auto mittel = flaechenin({235, 255, 0});
    ASSERT_EQ(fest.size(), 1u) << s(trace.text().left(2000));
    ASSERT_EQ(mittel.size(), 1u);
    EXPECT_TRUE(ecken(fest[0], {{10, 99}, {12, 99}, {12, 98}, {10, 98}}));
    EXPECT_TRUE(ecken(mittel[0], {{10, 98}, {12, 98}, {12, 97}, {10, 97}}));
}

// After a shrunk phi formula the cu diagram's labels and caption are
// written at the axis text size again.
TEST_F(CptZeichnungPruefung, AxisSizeAgainAfterAShrunkFormula)
{
    c->mitphi = c->mitcu = kCptJa;
    c->rmag_achsen_cpt = 20;
    c->sz_breite_phi = 1.5f;
    lesungen({{1, 10, 0.1f}});
    zeichnen();
    // phi 20..21.5, cu 22.5..26.5.
    int geprueft = 0;
    for (const Spurtext& t : texte)
        if (t.x >= gx(22.3) && t.x <= gx(27) && t.y > gy(100)) {
            EXPECT_NEAR(t.groesse, 20, 0.01) << s(t.text);
            ++geprueft;
        }
    EXPECT_GE(geprueft, 5) << s(alletexte());
}

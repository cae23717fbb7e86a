// Where the well, its casing, a multi-level gauge and the boundary lines of
// a probing land on the sheet: the expected positions are worked out from
// the profile's values (world units, 1:100, so 1 mm of paper is 0.1 m) and
// looked up among the lines, fills and texts of the text trace.
#include "logtest.h"
#include "pegel_testhilfe.h"

#include "graphics/geraet.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "profiles/brunnenzeichnen.h"
#include "profiles/grenzpolygone.h"
#include "platform/modal.h"
#include "profiles/pegel.h"
#include "profiles/profilszene.h"

#include <QStringList>

#include <algorithm>
#include <functional>
#include <cmath>
#include <tuple>
#include <vector>

using logtest::LogTest;

namespace
{

// The trace window of LogTest: x 0..41.58 and y 75..104.7 on 1.4 by 1 plot
// units of 12768 device units each.
constexpr double kFaktor = 12768.0 / 29.7;
double gx(double x) { return x * kFaktor; }
double gy(double y) { return (y - 75.0) * kFaktor; }
// Device units a drawn point may lie off its computed place (rounding of
// the trace and of float fields).
constexpr double kToleranz = 3.0;

struct Strecke {
    double x1, y1, x2, y2;
};

struct Flaeche {
    int r, g, b;
    double xmin, ymin, xmax, ymax;
};

/// One typed text: its characters joined, the first character's place and
/// the last one's.
struct Text {
    QString text;
    double x, y;       // first character
    double xe, ye;     // last character
    double richtung;
    double groesse; // character size it was typed with
};

std::vector<Strecke> strecken(const TextTraceDevice& t)
{
    std::vector<Strecke> r;
    for (const QString& z : t.lines()) {
        if (!z.startsWith(QStringLiteral("line ")))
            continue;
        const QStringList f = z.split(u' ');
        r.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
    }
    return r;
}

std::vector<Flaeche> flaechen(const TextTraceDevice& t)
{
    std::vector<Flaeche> r;
    for (const QString& z : t.lines()) {
        if (!z.startsWith(QStringLiteral("fill ")))
            continue;
        const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
        Flaeche a{f[1].toInt(), f[2].toInt(), f[3].toInt(), 1e30, 1e30, -1e30, -1e30};
        // The colour is followed by the number of points and their x y pairs.
        QStringList zahlen = f.mid(5);
        for (int i = 0; i + 1 < zahlen.size(); i += 2) {
            bool okx = false, oky = false;
            const double x = zahlen[i].toDouble(&okx), y = zahlen[i + 1].toDouble(&oky);
            if (!okx || !oky)
                continue;
            a.xmin = std::min(a.xmin, x);
            a.xmax = std::max(a.xmax, x);
            a.ymin = std::min(a.ymin, y);
            a.ymax = std::max(a.ymax, y);
        }
        r.push_back(a);
    }
    return r;
}

/// The coloured fills (white boxes behind texts and objects left out).
std::vector<Flaeche> farbflaechen(const TextTraceDevice& t)
{
    std::vector<Flaeche> r;
    for (const Flaeche& f : flaechen(t))
        if (!(f.r == 255 && f.g == 255 && f.b == 255))
            r.push_back(f);
    return r;
}

std::vector<Text> texte(const TextTraceDevice& t)
{
    std::vector<Text> r;
    QString linie;
    bool imtext = false;
    for (const QString& z : t.lines()) {
        if (!z.startsWith(QStringLiteral("text "))) {
            imtext = false;
            continue;
        }
        const QStringList f = z.split(u' ');
        const double richtung = f[4].toDouble();
        const QString basis = f[4] == QStringLiteral("90.000") ? f[1] : f[2];
        const int a = int(z.indexOf(u'"'));
        const QString zeichen = z.mid(a + 1, z.size() - a - 2);
        const double x = f[1].toDouble(), y = f[2].toDouble();
        if (imtext && basis == linie) {
            r.back().text += zeichen;
            r.back().xe = x;
            r.back().ye = y;
        } else {
            r.push_back({zeichen, x, y, x, y, richtung, f[5].toDouble()});
        }
        imtext = true;
        linie = basis;
    }
    return r;
}

/// Device x where a level text ends: its start plus its width at the size
/// it was typed with (while the Textprotokoll's fonts are on).
double ende(const Text& t)
{
    const double alt = holectrmag();
    ctrmag(t.groesse);
    const double b = textbreite(t.text);
    ctrmag(alt);
    return t.x + gx(b);
}

/// Device y where an upright text (direction 90) ends.
double endey(const Text& t)
{
    const double alt = holectrmag();
    ctrmag(t.groesse);
    const double b = textbreite(t.text);
    ctrmag(alt);
    return t.y + gx(b);
}

QString alletexte(const std::vector<Text>& t)
{
    QStringList l;
    for (const Text& x : t)
        l << x.text;
    return l.join(u'|');
}

int anzahl(const std::vector<Text>& t, const QString& text)
{
    int n = 0;
    for (const Text& x : t)
        n += x.text.trimmed() == text ? 1 : 0;
    return n;
}

const Text* finde(const std::vector<Text>& t, const QString& text)
{
    for (const Text& x : t)
        if (x.text.trimmed() == text)
            return &x;
    return nullptr;
}

bool nahe(double a, double b, double tol = kToleranz) { return std::fabs(a - b) <= tol; }

/// A line between the two world points, drawn either way.
bool hatstrecke(const std::vector<Strecke>& s, double x1, double y1, double x2, double y2,
                double tol = kToleranz)
{
    const double a = gx(x1), b = gy(y1), c = gx(x2), d = gy(y2);
    for (const Strecke& l : s) {
        if (nahe(l.x1, a, tol) && nahe(l.y1, b, tol) && nahe(l.x2, c, tol) && nahe(l.y2, d, tol))
            return true;
        if (nahe(l.x1, c, tol) && nahe(l.y1, d, tol) && nahe(l.x2, a, tol) && nahe(l.y2, b, tol))
            return true;
    }
    return false;
}

/// Every line ending at the world point (the other end given back first).
std::vector<Strecke> streckenan(const std::vector<Strecke>& s, double x, double y, double tol = kToleranz)
{
    std::vector<Strecke> r;
    const double a = gx(x), b = gy(y);
    for (const Strecke& l : s) {
        if (nahe(l.x2, a, tol) && nahe(l.y2, b, tol))
            r.push_back(l);
        else if (nahe(l.x1, a, tol) && nahe(l.y1, b, tol))
            r.push_back({l.x2, l.y2, l.x1, l.y1});
    }
    return r;
}

/// The world line x1..x2 at level y is covered by drawn horizontal segments.
bool waagrechtbedeckt(const std::vector<Strecke>& s, double x1, double x2, double y)
{
    const double a = std::min(gx(x1), gx(x2)), b = std::max(gx(x1), gx(x2)), h = gy(y);
    // Collect the segments at that level and see that they leave no gap.
    std::vector<std::pair<double, double>> teile;
    for (const Strecke& l : s)
        if (nahe(l.y1, h) && nahe(l.y2, h))
            teile.push_back({std::min(l.x1, l.x2), std::max(l.x1, l.x2)});
    std::sort(teile.begin(), teile.end());
    double bis = a;
    for (const auto& [von, ende] : teile) {
        if (von > bis + kToleranz)
            break;
        bis = std::max(bis, ende);
    }
    return bis >= b - kToleranz;
}

bool hatflaeche(const std::vector<Flaeche>& f, double x1, double y1, double x2, double y2)
{
    const double a = std::min(gx(x1), gx(x2)), b = std::max(gx(x1), gx(x2));
    const double c = std::min(gy(y1), gy(y2)), d = std::max(gy(y1), gy(y2));
    for (const Flaeche& q : f)
        if (nahe(q.xmin, a) && nahe(q.xmax, b) && nahe(q.ymin, c) && nahe(q.ymax, d))
            return true;
    return false;
}

const Flaeche* flaecheum(const std::vector<Flaeche>& f, double x1, double y1, double x2, double y2)
{
    const double a = std::min(gx(x1), gx(x2)), b = std::max(gx(x1), gx(x2));
    const double c = std::min(gy(y1), gy(y2)), d = std::max(gy(y1), gy(y2));
    for (const Flaeche& q : f)
        if (nahe(q.xmin, a) && nahe(q.xmax, b) && nahe(q.ymin, c) && nahe(q.ymax, d))
            return &q;
    return nullptr;
}

QString flaechenliste(const std::vector<Flaeche>& f)
{
    QStringList l;
    for (const Flaeche& q : f)
        l << QStringLiteral("(%1,%2,%3) x %4..%5 y %6..%7")
                 .arg(q.r)
                 .arg(q.g)
                 .arg(q.b)
                 .arg(q.xmin / kFaktor, 0, 'f', 3)
                 .arg(q.xmax / kFaktor, 0, 'f', 3)
                 .arg(q.ymin / kFaktor + 75, 0, 'f', 3)
                 .arg(q.ymax / kFaktor + 75, 0, 'f', 3);
    return l.join(QStringLiteral("\n"));
}

/// A borehole at x 15, top 100 (drawn 0.5 higher), three log layers whose
/// column narrows downwards, and a backfill of the given layers (vdm, depth,
/// text, first code). No casing.
std::unique_ptr<rks> brunnen(int modus, std::initializer_list<std::tuple<float, float, const char*, int>> lagen)
{
    auto p = LogTest::profil(15, {{2.0f, {30, 0, 0, 0}}, {5.0f, {20, 0, 0, 0}}, {9.0f, {40, 0, 0, 0}}});
    p->hoeheversatz = 0.5f;
    p->bohrung_brunnen = modus;
    p->verfuelldarstellen = JA;
    p->verfuellbreite = 0.8f;
    p->verfuellhoehe = modus == 1 ? 100.5f : 100.0f;
    p->verfuellhoehetext = modus == 1 ? QStringLiteral("100.50") : QStringLiteral("100.00");
    p->ausbaudarstellen = NEIN;
    p->anzausbau = 0;
    p->artabshoeherks = 0;
    p->lage(1).sdm = 0.6f;
    p->lage(2).sdm = 0.5f;
    p->lage(3).sdm = 0.4f;
    int i = 0;
    for (const auto& [vdm, tiefe, text, code] : lagen) {
        rverfuellausbau& v = (*p->verfuell)[++i];
        v.vdm = vdm;
        v.tiefe = tiefe;
        v.ftxt = QString::fromUtf8(text);
        v.dtxt1.clear();
        v.bodart = {};
        v.bodart[1] = code;
    }
    p->anzverfuell = i;
    return p;
}

class BrunnenPruefung : public LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        farben = farbtabelle;
        links = gelaendelinielinks;
        rechts = gelaendelinierechts;
        benennung = benennungaufwert;
        hoehenangabe = hoehenangabeaufwert;
        // Entries 1..5 red, yellow, green, cyan, blue, so that the fills of
        // the codes 10..50 tell apart.
        setzeregenbogenfarben(false, 5);
    }
    void TearDown() override
    {
        farbtabelle = farben;
        gelaendelinielinks = links;
        gelaendelinierechts = rechts;
        benennungaufwert = benennung;
        hoehenangabeaufwert = hoehenangabe;
        // The casing leaves the sump depth set; the gauge and the well
        // leave display settings changed by the tests.
        sigk.sumpftiefe = 0;
        farbfuellungprofile = NEIN;
        gelaendeliniedarstellen = NEIN;
        benennungauf = NEIN;
        hoehenangabeauf = NEIN;
        LogTest::TearDown();
    }
    decltype(farbtabelle) farben{};
    double links = 0, rechts = 0, benennung = 0, hoehenangabe = 0;
};

} // namespace

// ---------------------------------------------------------------------------
// Backfill left of the log

// The backfill column stands directly left of the log, or left of the
// casing when that is shown: its outline, each layer's base line across
// the column, the depth tick 4 mm to the left, the title leader and the
// depth labels, all from the top drawn with the offset.
TEST_F(BrunnenPruefung, BackfillColumnStandsLeftOfTheLogOrOfTheCasing)
{
    for (const bool mitausbau : {false, true}) {
        SCOPED_TRACE(mitausbau ? "with casing" : "without casing");
        auto p = brunnen(0, {{0.8f, 1.0f, "Tonsperre", 10}, {0.8f, 2.5f, "Sand", 40}, {0.8f, 4.0f, "Kies", 40}});
        if (mitausbau) {
            p->ausbaudarstellen = JA;
            p->ausbaubreite = 0.4f;
            p->okausbau = 0.2f;
            p->anzausbau = 1;
            (*p->ausbau)[1] = rverfuellausbau{1, 4.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
        }
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        ASSERT_TRUE(zeichnebrunnen(0, *p, 1));
        const double R = mitausbau ? 14.6 : 15.0, L = R - 0.8, top = 100.5;
        const auto s = strecken(trace);
        // Outline.
        EXPECT_TRUE(hatstrecke(s, L, top, R, top)) << "top edge";
        EXPECT_TRUE(hatstrecke(s, L, top, L, top - 4.0)) << "left edge";
        EXPECT_TRUE(hatstrecke(s, R, top, R, top - 4.0)) << "right edge";
        // Base lines and ticks.
        for (const double t : {1.0, 2.5, 4.0}) {
            SCOPED_TRACE(t);
            EXPECT_TRUE(hatstrecke(s, R, top - t, L, top - t)) << "base line";
            EXPECT_TRUE(hatstrecke(s, L, top - t, L - 0.4, top - t)) << "tick";
        }
        // The title's leader: from 1 mm right of the left edge, 3 mm above
        // the top, to the column's middle and down to the top.
        EXPECT_TRUE(hatstrecke(s, L + 0.1, top + 0.3, R - 0.4, top + 0.3)) << "leader";
        EXPECT_TRUE(hatstrecke(s, R - 0.4, top + 0.3, R - 0.4, top)) << "leader down";
        const auto t = texte(trace);
        EXPECT_EQ(anzahl(t, QStringLiteral("Verfüllung")), 1) << alletexte(t).toStdString();
        for (const char* e : {"1.00", "2.50", "4.00"})
            EXPECT_EQ(anzahl(t, QString::fromUtf8(e)), 1) << e << " in " << alletexte(t).toStdString();
        // The title ends at the column's left edge.
        if (const Text* titel = finde(t, QStringLiteral("Verfüllung"))) {
            EXPECT_LT(ende(*titel), gx(L) + kToleranz);
            EXPECT_GT(ende(*titel), gx(L - 0.2)) << "the title ends close to the left edge";
        }
        EXPECT_EQ(p->myhoehe, 100.0f);
    }
}

// A layer thinner than its text block pushes its depth label down: its
// tick slants from the base to the label, and the next layer, well below,
// is labelled level again.
TEST_F(BrunnenPruefung, ThinBackfillLayerPushesItsLabelDown)
{
    auto p = brunnen(0, {{0.8f, 1.0f, "Tonsperre", 0}, {0.8f, 1.02f, "Quellton", 0}, {0.8f, 4.0f, "Kies", 0}});
    ASSERT_TRUE(zeichnebrunnen(0, *p, 1));
    const double L = 14.2, top = 100.5;
    const auto s = strecken(trace);
    EXPECT_TRUE(hatstrecke(s, L, top - 1.0, L - 0.4, top - 1.0)) << "the first tick is level";
    // The second tick starts at the base 1.02 and ends 4 mm to the left,
    // lower than the base.
    bool schraeg = false;
    for (const Strecke& l : streckenan(s, L, top - 1.02))
        if (nahe(l.x1, gx(L - 0.4)) && l.y1 < gy(top - 1.02) - 5)
            schraeg = true;
    EXPECT_TRUE(schraeg) << "the tick of the thin layer slants down to its pushed label";
    EXPECT_TRUE(hatstrecke(s, L, top - 4.0, L - 0.4, top - 4.0)) << "the third tick is level again";
}

// ---------------------------------------------------------------------------
// Backfill around the log

// Mode 1: the outline runs from the log column's edge up to the backfill
// top, out to each layer's own width and down layer by layer, on both
// sides. A layer crossed by two log-layer bases is coloured in three parts
// whose inner edges follow the log column, and labelled once.
TEST_F(BrunnenPruefung, WellBackfillOutlinePartsAndLabels)
{
    auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 10}, {0.8f, 6.0f, "Filterkies", 30}, {0.7f, 9.5f, "Sand", 0}});
    farbfuellungprofile = JA;
    logtest::Textprotokoll protokoll(trace);
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    EXPECT_EQ(p->myhoehe, 100.0f) << "the profile top is restored";
    // Backfill top 100.5 and profile top 100.0, both drawn 0.5 higher.
    const double top = 101.0, H0 = 100.5, xpos = 15, bw = 1.0;
    const auto s = strecken(trace);

    // Left side: column edge of log layer 1 (sdm 0.6) at 15.2.
    EXPECT_TRUE(hatstrecke(s, 15.2, H0, 15.2, top)) << "up from the profile top (left)";
    EXPECT_TRUE(hatstrecke(s, 15.2, top, xpos - 0.6, top)) << "along the top (left)";
    EXPECT_TRUE(hatstrecke(s, 14.4, top, 14.4, top - 1.0));
    EXPECT_TRUE(hatstrecke(s, 14.4, top - 1.0, 14.2, top - 1.0));
    EXPECT_TRUE(hatstrecke(s, 14.2, top - 1.0, 14.2, top - 6.0));
    EXPECT_TRUE(hatstrecke(s, 14.2, top - 6.0, 14.3, top - 6.0));
    EXPECT_TRUE(hatstrecke(s, 14.3, top - 6.0, 14.3, top - 9.5));
    // Right side.
    EXPECT_TRUE(hatstrecke(s, 15.8, H0, 15.8, top)) << "up from the profile top (right)";
    EXPECT_TRUE(hatstrecke(s, 15.8, top, xpos + bw + 0.6, top)) << "along the top (right)";
    EXPECT_TRUE(hatstrecke(s, 16.6, top, 16.6, top - 1.0));
    EXPECT_TRUE(hatstrecke(s, 16.6, top - 1.0, 16.8, top - 1.0));
    EXPECT_TRUE(hatstrecke(s, 16.8, top - 1.0, 16.8, top - 6.0));
    EXPECT_TRUE(hatstrecke(s, 16.8, top - 6.0, 16.7, top - 6.0));
    EXPECT_TRUE(hatstrecke(s, 16.7, top - 6.0, 16.7, top - 9.5));

    // The base of layer 1 lies beside log layer 1: on the right from the
    // column edge out to the layer's width.
    EXPECT_TRUE(waagrechtbedeckt(s, 15.8, 16.6, top - 1.0)) << "right base line of layer 1";
    EXPECT_TRUE(waagrechtbedeckt(s, 15.8, 16.8, top - 6.0)) << "right base line of layer 2";

    // Ticks 4 mm left of L = xpos - vb.
    for (const double t : {1.0, 6.0, 9.5})
        EXPECT_TRUE(hatstrecke(s, 14.2, top - t, 13.8, top - t)) << "tick at " << t;

    // Layer 2 (1.0..6.0 below the backfill top) is split at the log bases
    // 2.0 and 5.0, i.e. 2.5 and 5.5 below the backfill top.
    const auto f = farbflaechen(trace);
    struct Teil {
        double oben, unten, innen;
    };
    for (const Teil& t : {Teil{1.0, 2.5, 0.3}, Teil{2.5, 5.5, 0.25}, Teil{5.5, 6.0, 0.2}}) {
        SCOPED_TRACE(t.oben);
        EXPECT_TRUE(hatflaeche(f, xpos - 0.8, top - t.oben, xpos + bw / 2 - t.innen, top - t.unten))
            << "left part\n"
            << flaechenliste(f).toStdString();
        EXPECT_TRUE(hatflaeche(f, xpos + bw / 2 + t.innen, top - t.oben, xpos + bw + 0.8, top - t.unten))
            << "right part";
    }

    const auto txt = texte(trace);
    EXPECT_EQ(anzahl(txt, QStringLiteral("6.00")), 1) << alletexte(txt).toStdString();
    EXPECT_EQ(anzahl(txt, QStringLiteral("Filterkies")), 1) << alletexte(txt).toStdString();
    EXPECT_EQ(anzahl(txt, QStringLiteral("1.00")), 1);
    EXPECT_EQ(anzahl(txt, QStringLiteral("9.50")), 1);

    // Each leader ends level in the middle of its layer's left part.
    struct Leiter {
        double m, vdm;
    };
    for (const Leiter& l : {Leiter{top - 0.5, 0.6}, Leiter{top - 3.5, 0.8}, Leiter{top - 7.75, 0.7}}) {
        bool da = false;
        for (const Strecke& e : streckenan(s, xpos - l.vdm / 2, l.m))
            da = da || (nahe(e.y1, gy(l.m)) && e.x1 < gx(14.2));
        EXPECT_TRUE(da) << "leader to " << l.m;
    }
}

// Equal tops: the backfill top label stands once, centred right of the
// column; the text below is drawn only with the guideline setting 6, and
// a second "#" stays in the second line.
TEST_F(BrunnenPruefung, WellTextBelowKeepsTheSecondHash)
{
    auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 0}, {0.8f, 9.5f, "Filterkies", 0}});
    p->textunter = QStringLiteral("Brunnen 1#DN 100#2019");
    for (const int dvgw : {6, 0}) {
        SCOPED_TRACE(dvgw);
        p->DVGW_Richtlinie = dvgw;
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
        const auto t = texte(trace);
        if (dvgw == 6) {
            const Text* a = finde(t, QStringLiteral("Brunnen 1"));
            const Text* b = finde(t, QStringLiteral("DN 100#2019"));
            ASSERT_TRUE(a && b) << alletexte(t).toStdString();
            EXPECT_LT(b->y, a->y) << "the second line stands below the first";
            // Below the lower of the two bases, both drawn at 91.5: the
            // backfill's 101.0 - 9.5 and the log's 100.5 - 9.0.
            EXPECT_LT(a->y, gy(91.5));
        } else {
            EXPECT_EQ(finde(t, QStringLiteral("Brunnen 1")), nullptr) << alletexte(t).toStdString();
        }
    }
}

// ---------------------------------------------------------------------------
// Casing

// The casing column from the casing top to the last section left of the
// log; section base lines; the depth texts inside the column for sections
// taller than 3.5 mm; the label rows from 7.5 mm above the top in steps of
// 5 mm, the lowest for the last section; the "OK Ausbau" leader down to the
// casing top; the colour stops 3.5 mm above a base whose depth is written.
TEST_F(BrunnenPruefung, CasingSectionsLabelsAndDepthTexts)
{
    auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
    p->hoeheversatz = 0.5f;
    p->ausbaudarstellen = JA;
    p->ausbaubreite = 1.0f;
    p->okausbau = 0.5f;
    p->anzausbau = 3;
    (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
    (*p->ausbau)[2] = rverfuellausbau{1, 5.0f, QStringLiteral("Filterrohr"), {}, {}, {}, 5};
    (*p->ausbau)[3] = rverfuellausbau{1, 5.2f, QStringLiteral("Bodenkappe"), {}, {}, {}, 5};
    (*p->ausbau)[1].bodart[1] = 30;
    (*p->ausbau)[3].bodart[1] = 30;
    farbfuellungprofile = JA;
    logtest::Textprotokoll protokoll(trace);
    ASSERT_TRUE(zeichneausbau(*p, 1));
    const double top = 100.5, xl = 14.0, xr = 15.0;
    const auto s = strecken(trace);
    // Outline from the casing top 100.0 to the last base 95.3.
    EXPECT_TRUE(hatstrecke(s, xl, top - 0.5, xr, top - 0.5)) << "top edge";
    EXPECT_TRUE(hatstrecke(s, xl, top - 0.5, xl, top - 5.2)) << "left edge";
    EXPECT_TRUE(hatstrecke(s, xr, top - 0.5, xr, top - 5.2)) << "right edge";
    for (const double t : {3.0, 5.0, 5.2})
        EXPECT_TRUE(hatstrecke(s, xr, top - t, xl, top - t)) << "base line " << t;

    // Rows at the profile top + 0.75, 1.25, 1.75 (sections 3, 2, 1) and 2.25
    // ("OK Ausbau"); each tick 1 mm above its row from 1 mm inside the
    // column's left edge to its middle.
    for (const double row : {0.75, 1.25, 1.75, 2.25})
        EXPECT_TRUE(hatstrecke(s, xl + 0.1, top + row + 0.1, xl + 0.5, top + row + 0.1)) << "tick at " << row;
    EXPECT_TRUE(hatstrecke(s, xl + 0.5, top + 2.35, xl + 0.5, top - 0.5)) << "leader down to the casing top";

    const auto t = texte(trace);
    const QString alle = alletexte(t);
    const Text* a = finde(t, QStringLiteral("2.50 Vollrohr"));
    const Text* b = finde(t, QStringLiteral("2.00 Filterrohr"));
    const Text* c = finde(t, QStringLiteral("0.20 Bodenkappe"));
    ASSERT_TRUE(a && b && c) << alle.toStdString();
    EXPECT_GT(a->y, b->y);
    EXPECT_GT(b->y, c->y);
    for (const auto& [text, row] : {std::pair{a, 1.75}, std::pair{b, 1.25}, std::pair{c, 0.75}}) {
        EXPECT_TRUE(text->y > gy(top + row - 0.1) && text->y < gy(top + row + 0.25))
            << text->text.toStdString() << " on its row";
        EXPECT_LT(ende(*text), gx(xl) + kToleranz) << text->text.toStdString() << " ends left of the column";
        EXPECT_GT(ende(*text), gx(xl - 0.2)) << text->text.toStdString() << " ends near the column";
    }
    bool ok = false;
    for (const Text& x : t)
        ok = ok || (x.text.startsWith(QStringLiteral("OK Ausbau = ")) && x.text.contains(QStringLiteral("99.50")));
    EXPECT_TRUE(ok) << alle.toStdString();

    // Depth texts inside the column, centred on it just above the base.
    for (const auto& [text, tiefe] : {std::pair{"3.00", 3.0}, std::pair{"5.00", 5.0}}) {
        const Text* d = finde(t, QString::fromUtf8(text));
        ASSERT_NE(d, nullptr) << text << " in " << alle.toStdString();
        EXPECT_GT(d->x, gx(xl));
        EXPECT_LT(ende(*d), gx(xr));
        EXPECT_LT(std::fabs((d->x + ende(*d)) / 2 - gx(xl + 0.5)), gx(0.05)) << text << " centred";
        EXPECT_GT(d->y, gy(top - tiefe) - 2);
        EXPECT_LT(d->y, gy(top - tiefe + 0.35));
    }
    EXPECT_EQ(finde(t, QStringLiteral("5.20")), nullptr) << "a 2 mm section gets no depth text";

    // Colour: section 1 from the casing top to 3.5 mm above its base;
    // section 3 (no depth text) to its base.
    const auto f = farbflaechen(trace);
    EXPECT_TRUE(hatflaeche(f, xl, top - 0.5, xr, top - 2.65)) << flaechenliste(f).toStdString();
    EXPECT_TRUE(hatflaeche(f, xl, top - 5.0, xr, top - 5.2)) << flaechenliste(f).toStdString();
}

// A column too narrow for the depth text: no depth text, and the colour
// reaches the base.
TEST_F(BrunnenPruefung, NarrowCasingHasNoDepthTextAndIsFilledToTheBase)
{
    auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
    p->ausbaudarstellen = JA;
    p->ausbaubreite = 0.05f;
    p->okausbau = 0.0f;
    p->anzausbau = 1;
    (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
    (*p->ausbau)[1].bodart[1] = 30;
    farbfuellungprofile = JA;
    logtest::Textprotokoll protokoll(trace);
    ASSERT_TRUE(zeichneausbau(*p, 1));
    const auto t = texte(trace);
    EXPECT_EQ(finde(t, QStringLiteral("3.00")), nullptr) << alletexte(t).toStdString();
    EXPECT_NE(finde(t, QStringLiteral("3.00 Vollrohr")), nullptr) << alletexte(t).toStdString();
    const auto f = farbflaechen(trace);
    EXPECT_TRUE(hatflaeche(f, 14.95, 100.0, 15.0, 97.0)) << flaechenliste(f).toStdString();
}

// ---------------------------------------------------------------------------
// Multi-level gauge

namespace
{

/// A gauge at x 10, top 100 without offset: backfill of three layers, the
/// lowest wider; one casing standing 0.5 above the backfill.
void kleinerpegel(tpegel& g)
{
    g.bez = QStringLiteral("GWM 3");
    g.xpos = 10.0f;
    g.hoehe = 100.0f;
    g.hoeheversatz = 0.0f;
    g.hoehetext = QStringLiteral("100.00");
    g.artabshoehe = 0;
    g.okausbaudarstellen = NEIN;
    g.textunter.clear();
    g.verfuellwerte.darstellen = JA;
    rausbauwerte& v = g.verfuellwerte;
    pegeltest::schicht(v, 1, 1.0f, 2.0f, QStringLiteral("Tonsperre Quellton"), 30, 20);
    pegeltest::schicht(v, 2, 3.0f, 2.0f, QStringLiteral("Kies sandig"), 30, 20);
    pegeltest::schicht(v, 3, 5.0f, 2.4f, QStringLiteral("Filterkies"), 30, 20);
    rausbauwerte& a = g.ausbauwerte[1];
    a.darstellen = JA;
    a.okdesausbau = -0.5f;
    a.dxrksm = 0.0f;
    pegeltest::schicht(a, 1, 2.0f, 0.4f, QStringLiteral("Vollrohr"), 0);
    pegeltest::schicht(a, 2, 4.0f, 0.4f, QStringLiteral("Filterrohr"), 0);
}

} // namespace

// The backfill boxes are centred on the backfill's axis with their own
// widths; two colours fill the halves only when the text's last word is
// capitalised; the outline follows the widths; the depth ticks run from the
// layer's right edge to 3 mm beyond the widest layer and on 2 mm to the
// label.
TEST_F(BrunnenPruefung, GaugeBackfillBoxesHalvesOutlineAndTicks)
{
    tpegel g(1);
    kleinerpegel(g);
    farbfuellungprofile = JA;
    g.paint(g.verfuellwerte, false);
    g.paintverfuelltexte();
    const auto f = farbflaechen(trace);
    const Flaeche* links = flaecheum(f, 10.0, 100.0, 11.0, 99.0);
    const Flaeche* rechts = flaecheum(f, 11.0, 100.0, 12.0, 99.0);
    const Flaeche* ganz2 = flaecheum(f, 10.0, 99.0, 12.0, 97.0);
    const Flaeche* ganz3 = flaecheum(f, 9.8, 97.0, 12.2, 95.0);
    ASSERT_TRUE(links && rechts && ganz2 && ganz3) << flaechenliste(f).toStdString();
    EXPECT_TRUE(links->r == ganz2->r && links->g == ganz2->g && links->b == ganz2->b)
        << "the left half has the first colour";
    EXPECT_FALSE(rechts->r == links->r && rechts->g == links->g && rechts->b == links->b)
        << "the right half has the second colour";
    EXPECT_TRUE(ganz3->r == ganz2->r && ganz3->g == ganz2->g && ganz3->b == ganz2->b);

    const auto s = strecken(trace);
    EXPECT_TRUE(hatstrecke(s, 12.0, 100.0, 10.0, 100.0)) << "top edge";
    EXPECT_TRUE(hatstrecke(s, 10.0, 99.0, 10.0, 97.0)) << "left side of layer 2";
    EXPECT_TRUE(hatstrecke(s, 10.0, 97.0, 9.8, 97.0)) << "step out to layer 3";
    EXPECT_TRUE(hatstrecke(s, 9.8, 97.0, 9.8, 95.0)) << "left side of layer 3";
    EXPECT_TRUE(hatstrecke(s, 12.2, 97.0, 12.2, 95.0)) << "right side of layer 3";
    EXPECT_TRUE(hatstrecke(s, 12.2, 95.0, 9.8, 95.0)) << "lower edge";

    // xm 11, widest layer 2.4: ticks to 11 - 1.2 - 0.3 = 9.5, then to 9.3.
    for (const auto& [tiefe, rand] : {std::pair{1.0, 12.0}, std::pair{3.0, 12.0}, std::pair{5.0, 12.2}}) {
        EXPECT_TRUE(hatstrecke(s, rand, 100.0 - tiefe, 9.5, 100.0 - tiefe)) << "tick at " << tiefe;
        EXPECT_TRUE(hatstrecke(s, 9.5, 100.0 - tiefe, 9.3, 100.0 - tiefe)) << "tick on at " << tiefe;
    }
}

// Casing boxes stand on the casing's axis from its own top; its labels go
// right of the gauge: ticks from the layer's left edge to 3 mm beyond the
// widest backfill layer and 2 mm on.
TEST_F(BrunnenPruefung, GaugeCasingBoxesAndRightLabels)
{
    tpegel g(1);
    kleinerpegel(g);
    logtest::Textprotokoll protokoll(trace);
    g.zeichnen();
    const auto s = strecken(trace);
    // Axis 11, width 0.4, top 100.5; layers to 98.5 and 96.5.
    EXPECT_TRUE(hatstrecke(s, 11.2, 100.5, 10.8, 100.5)) << "casing top edge";
    EXPECT_TRUE(hatstrecke(s, 10.8, 100.5, 10.8, 98.5));
    EXPECT_TRUE(hatstrecke(s, 10.8, 98.5, 10.8, 96.5));
    EXPECT_TRUE(hatstrecke(s, 11.2, 98.5, 11.2, 96.5));
    // Keys 1.5 and 3.5 below the backfill top; xr = 10 + (2.4 + 2.0) / 2.
    for (const double key : {1.5, 3.5}) {
        EXPECT_TRUE(hatstrecke(s, 10.8, 100.0 - key, 12.5, 100.0 - key)) << "tick at " << key;
        EXPECT_TRUE(hatstrecke(s, 12.5, 100.0 - key, 12.7, 100.0 - key)) << "tick on at " << key;
    }
    const auto t = texte(trace);
    const Text* a = finde(t, QStringLiteral("1.50"));
    const Text* b = finde(t, QStringLiteral("3.50"));
    ASSERT_TRUE(a && b) << alletexte(t).toStdString();
    EXPECT_GT(a->x, gx(12.7)) << "the casing labels start right of the tick";
    EXPECT_GT(b->x, gx(12.7));
    const Text* c = finde(t, QStringLiteral("Filterrohr"));
    ASSERT_NE(c, nullptr);
    EXPECT_GT(c->x, gx(12.7)) << "the casing texts stand right of the gauge";
}

// The designation and the height at fixed levels, centred on the backfill.
TEST_F(BrunnenPruefung, GaugeDesignationAndHeightAtFixedLevels)
{
    tpegel g(1);
    kleinerpegel(g);
    g.hoeheversatz = 0.5f;
    benennungauf = JA;
    benennungaufwert = 103.0;
    hoehenangabeauf = JA;
    hoehenangabeaufwert = 102.0;
    logtest::Textprotokoll protokoll(trace);
    g.paintverfuelltexte();
    const auto t = texte(trace);
    const Text* name = finde(t, QStringLiteral("GWM 3"));
    const Text* hoehe = finde(t, QStringLiteral("100.00"));
    ASSERT_TRUE(name && hoehe) << alletexte(t).toStdString();
    EXPECT_LT(std::fabs((name->x + ende(*name)) / 2 - gx(11.0)), gx(0.05)) << "name centred on 11";
    EXPECT_LT(std::fabs((hoehe->x + ende(*hoehe)) / 2 - gx(11.0)), gx(0.05)) << "height centred on 11";
    EXPECT_LT(std::fabs(name->y - gy(103.0)), gx(0.3)) << "name at its level";
    EXPECT_LT(std::fabs(hoehe->y - gy(102.0)), gx(0.3)) << "height at its level";
}

// ---------------------------------------------------------------------------
// Boundary polygons of a probing

// A polygon of rows given out of depth order is drawn row by row in the
// probing's diagram (top with the offset); its texts stand at the end of
// the deepest row, not of the last one; a row starting below the final
// depth is left out. A polygon whose lowest row ends beyond the axis draws
// its line but no texts; a polygon not shown draws nothing.
TEST_F(BrunnenPruefung, BoundaryPolygonRowsAndTextsAtTheDeepestRow)
{
    lrs q;
    setzelrsgrundwerte(q);
    q.myhoehe = 100.0f;
    q.hoeheversatz = 0.5f;
    q.xpos = 4.0f;
    q.szb = 4.0f;
    q.szmax = 40;
    q.szt = 4.0f;
    for (int k = 1; k <= 3; ++k)
        grenzpolygonnullen(q, k);
    rgrenz& a = q.grenz[1];
    a.darstellen = JA;
    a.nichteinfaerben = NEIN;
    a.anzahll = 3;
    a.text1 = QStringLiteral("locker");
    a.text2 = QStringLiteral("dicht");
    a.von[1] = 2.0f, a.bis[1] = 3.5f, a.szvon[1] = 20, a.szbis[1] = 25;
    a.von[2] = 0.5f, a.bis[2] = 2.0f, a.szvon[2] = 10, a.szbis[2] = 20;
    a.von[3] = 4.5f, a.bis[3] = 5.0f, a.szvon[3] = 30, a.szbis[3] = 30;
    rgrenz& b = q.grenz[2];
    b.darstellen = JA;
    b.nichteinfaerben = NEIN;
    b.anzahll = 1;
    b.text1 = QStringLiteral("Xa");
    b.text2 = QStringLiteral("Xb");
    b.von[1] = 1.0f, b.bis[1] = 2.0f, b.szvon[1] = 10, b.szbis[1] = 50;
    rgrenz& c = q.grenz[3];
    c.darstellen = NEIN;
    c.nichteinfaerben = NEIN;
    c.anzahll = 1;
    c.text1 = QStringLiteral("Za");
    c.von[1] = 0.2f, c.bis[1] = 0.8f, c.szvon[1] = 5, c.szbis[1] = 5;

    logtest::Textprotokoll protokoll(trace);
    zeichnegrenzpolygone(q);
    const double H = 100.5;
    auto x = [&](double n) { return 4.0 + n * 4.0 / 40.0; };
    const auto s = strecken(trace);
    EXPECT_TRUE(hatstrecke(s, x(20), H - 2.0, x(25), H - 3.5)) << "row 1";
    EXPECT_TRUE(hatstrecke(s, x(10), H - 0.5, x(20), H - 2.0)) << "row 2";
    EXPECT_TRUE(hatstrecke(s, x(10), H - 1.0, x(50), H - 2.0)) << "one count beyond the axis is drawn";
    for (const Strecke& l : s) {
        EXPECT_FALSE(nahe(l.x1, gx(x(30))) && nahe(l.x2, gx(x(30)))) << "the row below the final depth";
        EXPECT_FALSE(nahe(l.x1, gx(x(5))) || nahe(l.x2, gx(x(5)))) << "the polygon not shown";
    }
    EXPECT_EQ(s.size(), 3u);

    const auto t = texte(trace);
    const Text* t1 = finde(t, QStringLiteral("locker"));
    const Text* t2 = finde(t, QStringLiteral("dicht"));
    ASSERT_TRUE(t1 && t2) << alletexte(t).toStdString();
    // Upright texts ending at the final depth, beside blow count 25.
    EXPECT_EQ(t1->richtung, 90.0);
    EXPECT_LT(std::fabs(t1->x - gx(x(25))), gx(0.35)) << "text 1 beside the deepest row's end";
    EXPECT_LT(std::fabs(t2->x - gx(x(25))), gx(0.5)) << "text 2 beside the deepest row's end";
    EXPECT_LT(t1->x, t2->x) << "text 1 before the line, text 2 after it";
    // Each ends half a "w" short of the final depth's level.
    EXPECT_LT(endey(*t1), gy(H - 4.0)) << "text 1 ends below the final depth's level";
    EXPECT_GT(endey(*t1), gy(H - 4.0) - gx(0.2)) << "text 1 ends close to it";
    EXPECT_LT(endey(*t2), gy(H - 4.0)) << "text 2 ends below the final depth's level";
    EXPECT_GT(endey(*t2), gy(H - 4.0) - gx(0.2)) << "text 2 ends close to it";
    EXPECT_EQ(finde(t, QStringLiteral("Xa")), nullptr) << "no texts beyond the axis";
    EXPECT_EQ(finde(t, QStringLiteral("Xb")), nullptr);
    EXPECT_EQ(finde(t, QStringLiteral("Za")), nullptr);
}

// ---------------------------------------------------------------------------
// Depth labels, top labels and terrain stubs of the well

// The depth label follows the labelling choice: the depth, the height
// without the display offset (from the profile top left of the log, from the
// backfill top around it), or both; the tick continues level under the
// label as far as the widest label of that kind.
TEST_F(BrunnenPruefung, BackfillDepthLabelsFollowTheLabellingChoice)
{
    struct Fall {
        int modus;
        int art;
        const char* label;    // label of the layer at depth 1.00
        const char* vorlage;  // the widest label of that kind
    };
    const Fall faelle[] = {{0, 0, "1.00", "188.88"},      {0, 1, "99.00", "1888.88"},
                           {0, 2, "1.00 (99.00)", "188.88 (888.88)"},
                           {1, 0, "1.00", "188.88"},      {1, 1, "99.50", "1888.88"},
                           {1, 2, "1.00 (99.50)", "188.88 (888.88)"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("mode %1 kind %2").arg(f.modus).arg(f.art).toStdString());
        auto p = brunnen(f.modus, {{0.6f, 1.0f, "Tonsperre", 0}, {0.8f, 9.5f, "Filterkies", 0}});
        p->artabshoeherks = f.art;
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        ASSERT_TRUE(zeichnebrunnen(f.modus, *p, 1));
        const auto t = texte(trace);
        EXPECT_EQ(anzahl(t, QString::fromUtf8(f.label)), 1) << alletexte(t).toStdString();
        // L is 14.2 in both modes (no casing); the backfill top is drawn at
        // 100.5 (mode 0) or 101.0 (mode 1).
        const double L = 14.2, y = (f.modus == 1 ? 101.0 : 100.5) - 1.0;
        const double alt = holectrmag();
        ctrmag(schriftgroessetiefen);
        const double b = textbreite(QString::fromUtf8(f.vorlage));
        ctrmag(alt);
        EXPECT_TRUE(hatstrecke(strecken(trace), L - 0.4, y, L - 0.4 - b, y))
            << "the tick goes on under the label by " << b;
    }
}

// Around the log with a backfill top above the profile top: the backfill
// top label ends 4 mm and one "8" left of the backfill, a line joins it to
// the backfill; the terrain stubs stand at the backfill top on both sides,
// the right one only while the backfill top is not below the profile top.
TEST_F(BrunnenPruefung, WellTopLabelAndTerrainStubs)
{
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.0;
    gelaendelinierechts = 1.5;
    for (const float hoehe : {100.5f, 99.8f}) {
        SCOPED_TRACE(hoehe);
        auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 0}, {0.8f, 9.5f, "Filterkies", 0}});
        p->verfuellhoehe = hoehe;
        p->verfuellhoehetext = QString::number(double(hoehe), 'f', 2);
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
        const double top = double(hoehe) + 0.5;
        const auto s = strecken(trace);
        EXPECT_TRUE(hatstrecke(s, 14.2, top, 13.2, top)) << "left stub";
        const bool rechts = hatstrecke(s, 18.3, top, 16.8, top);
        EXPECT_EQ(rechts, hoehe >= 100.0f) << "right stub";

        const auto t = texte(trace);
        const QString erwartet = QStringLiteral("0.00 (") + p->verfuellhoehetext + QLatin1Char(')');
        const Text* label = finde(t, erwartet);
        ASSERT_NE(label, nullptr) << alletexte(t).toStdString();
        const double alt = holectrmag();
        ctrmag(schriftgroessetiefen);
        const double acht = gx(textbreite(QStringLiteral("8")));
        ctrmag(alt);
        EXPECT_NEAR(ende(*label), gx(14.2 - 0.4) - acht, kToleranz) << "ends 4 mm and one 8 left of L";
        EXPECT_NEAR(label->y, gy(top), gx(0.2)) << "at the backfill top";
        // The line from L to one "8" before the label's start.
        bool linie = false;
        for (const Strecke& l : streckenan(s, 14.2, top))
            linie = linie || (nahe(l.y1, gy(top)) && nahe(l.x1, label->x - acht, 2 * kToleranz));
        EXPECT_TRUE(linie) << "the line from the backfill to the label";
    }
}

// ---------------------------------------------------------------------------
// Soil patterns and hatchings of backfill and casing

namespace
{

struct Musteraufrufe {
    std::vector<tmusteraufruf> aufrufe;
    void anmelden()
    {
        bodenmustermalen = [this](const tmusteraufruf& a) {
            aufrufe.push_back(a);
            return true;
        };
    }
    std::vector<tmusteraufruf> mit(qint32 code) const
    {
        std::vector<tmusteraufruf> r;
        for (const tmusteraufruf& a : aufrufe)
            if (a.code == code)
                r.push_back(a);
        return r;
    }
};

bool welt(double a, double b) { return std::fabs(a - b) < 0.005; }

} // namespace

// Left of the log every code above 900 or in 801..899 paints its pattern
// into the layer's box in both passes; only the first code is painted with
// colour. Around the log each part is painted on both sides, all codes with
// colour.
TEST_F(BrunnenPruefung, BackfillPatternsPerCodeAndColourOnlyForTheFirstLeftOfTheLog)
{
    farbfuellungprofile = JA;
    {
        SCOPED_TRACE("left of the log");
        auto p = brunnen(0, {{0.8f, 1.0f, "Tonsperre", 905}, {0.8f, 3.0f, "Kies", 40}});
        (*p->verfuell)[1].bodart[2] = 810;
        Musteraufrufe m;
        m.anmelden();
        ASSERT_TRUE(zeichnebrunnen(0, *p, 1));
        for (const qint32 code : {905, 810}) {
            const auto a = m.mit(code);
            ASSERT_EQ(a.size(), 2u) << code << ": one call in each pass";
            EXPECT_TRUE(a[0].durchgang1);
            EXPECT_FALSE(a[1].durchgang1);
            for (const tmusteraufruf& x : a) {
                EXPECT_TRUE(welt(x.x1, 14.2) && welt(x.x2, 15.0)) << code << " x " << x.x1 << ".." << x.x2;
                EXPECT_TRUE(welt(x.y1, 100.5) && welt(x.y2, 99.5)) << code << " y " << x.y1 << ".." << x.y2;
                EXPECT_NEAR(x.breitey, 0.8, 0.005);
                EXPECT_EQ(x.farbgefuellt, code == 905) << code << ": colour only for the first code";
                EXPECT_EQ(x.haelfte, 0);
            }
        }
    }
    {
        SCOPED_TRACE("around the log");
        auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 0}, {0.8f, 6.0f, "Filterkies", 905}});
        (*p->verfuell)[2].bodart[2] = 810;
        Musteraufrufe m;
        m.anmelden();
        ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
        for (const qint32 code : {905, 810}) {
            const auto a = m.mit(code);
            EXPECT_EQ(a.size(), 12u) << code << ": three parts, two sides, two passes";
            for (const tmusteraufruf& x : a)
                EXPECT_TRUE(x.farbgefuellt) << code;
            // The middle part (2.5..5.5 below the backfill top at 101.0)
            // beside log layer 2 (column 15.25..15.75).
            int links = 0, rechts = 0;
            for (const tmusteraufruf& x : a) {
                if (!welt(x.y1, 98.5) || !welt(x.y2, 95.5))
                    continue;
                links += welt(x.x1, 14.2) && welt(x.x2, 15.25) && std::fabs(x.breitey - 1.05) < 0.005;
                rechts += welt(x.x1, 15.75) && welt(x.x2, 16.8) && std::fabs(x.breitey - 1.05) < 0.005;
            }
            EXPECT_EQ(links, 2) << code << ": left part in both passes";
            EXPECT_EQ(rechts, 2) << code << ": right part in both passes";
        }
    }
}

// The casing paints each section's patterns into the column, above the room
// kept for the depth text; only the first code with colour.
TEST_F(BrunnenPruefung, CasingPatternsStopAboveTheDepthText)
{
    auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
    p->hoeheversatz = 0.5f;
    p->ausbaudarstellen = JA;
    p->ausbaubreite = 1.0f;
    p->okausbau = 0.5f;
    p->anzausbau = 2;
    (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
    (*p->ausbau)[2] = rverfuellausbau{1, 3.2f, QStringLiteral("Kappe"), {}, {}, {}, 5};
    (*p->ausbau)[1].bodart[1] = 905;
    (*p->ausbau)[1].bodart[2] = 912;
    (*p->ausbau)[2].bodart[1] = 820;
    farbfuellungprofile = JA;
    Musteraufrufe m;
    m.anmelden();
    ASSERT_TRUE(zeichneausbau(*p, 1));
    for (const qint32 code : {905, 912}) {
        const auto a = m.mit(code);
        ASSERT_EQ(a.size(), 2u) << code;
        for (const tmusteraufruf& x : a) {
            EXPECT_TRUE(welt(x.x1, 14.0) && welt(x.x2, 15.0)) << code << " x " << x.x1 << ".." << x.x2;
            EXPECT_TRUE(welt(x.y1, 100.0) && welt(x.y2, 97.85)) << code << " y " << x.y1 << ".." << x.y2;
            EXPECT_NEAR(x.breitey, 1.0, 0.005);
            EXPECT_EQ(x.farbgefuellt, code == 905) << code;
        }
    }
    // The 2 mm section has no depth text: its hatching reaches its base.
    const auto k = m.mit(820);
    ASSERT_FALSE(k.empty());
    for (const tmusteraufruf& x : k)
        EXPECT_TRUE(welt(x.y1, 97.5) && welt(x.y2, 97.3)) << "y " << x.y1 << ".." << x.y2;
}

// ---------------------------------------------------------------------------
// Gauge: halves and pushed labels

// A layer with a pattern as its first code and a colour as its second, its
// text ending in a capitalised word: the pattern goes to the left half, the
// second colour fills the right half; the first code gives no colour.
TEST_F(BrunnenPruefung, GaugePatternLeftHalfColourRightHalf)
{
    tpegel g(1);
    kleinerpegel(g);
    pegeltest::schicht(g.verfuellwerte, 1, 1.0f, 2.0f, QStringLiteral("Bentonit Sand"), 905, 30);
    farbfuellungprofile = JA;
    Musteraufrufe m;
    m.anmelden();
    g.paint(g.verfuellwerte, false);
    const auto f = farbflaechen(trace);
    const Flaeche* rechts = flaecheum(f, 11.0, 100.0, 12.0, 99.0);
    ASSERT_NE(rechts, nullptr) << flaechenliste(f).toStdString();
    EXPECT_TRUE(rechts->r == 0 && rechts->g == 255 && rechts->b == 0) << "colour 3 (green) on the right";
    EXPECT_EQ(flaecheum(f, 10.0, 100.0, 11.0, 99.0), nullptr) << "no colour on the left";
    EXPECT_EQ(flaecheum(f, 10.0, 100.0, 12.0, 99.0), nullptr) << "no colour over the whole box";
    const auto a = m.mit(905);
    ASSERT_EQ(a.size(), 2u) << "the pattern in both passes";
    for (const tmusteraufruf& x : a) {
        EXPECT_EQ(x.haelfte, 1) << "left half";
        EXPECT_TRUE(welt(x.x1, 10.0) && welt(x.y1, 100.0)) << x.x1 << " " << x.y1;
    }
}

// Two backfill layers 0.1 apart: the second label is pushed two text lines
// (at the size of text A1) below the first; its tick slants to it.
TEST_F(BrunnenPruefung, GaugeCloseLayersPushTheSecondLabel)
{
    tpegel g(1);
    kleinerpegel(g);
    pegeltest::schicht(g.verfuellwerte, 2, 1.1f, 2.0f, QStringLiteral("Kies sandig"), 30, 20);
    logtest::Textprotokoll protokoll(trace);
    g.paintverfuelltexte();
    const double alt = holectrmag();
    ctrmag(schriftgroessetexta1);
    const double s = 2 * zeilenhoehe();
    ctrmag(alt);
    ASSERT_GT(s, 0.0);
    const auto l = strecken(trace);
    EXPECT_TRUE(hatstrecke(l, 12.0, 98.9, 9.5, 98.9)) << "level part at the layer's base";
    EXPECT_TRUE(hatstrecke(l, 9.5, 98.9, 9.3, 99.0 - s)) << "slanting to the pushed label at " << 99.0 - s;
    const auto t = texte(trace);
    const Text* a = finde(t, QStringLiteral("1.00"));
    const Text* b = finde(t, QStringLiteral("1.10"));
    ASSERT_TRUE(a && b) << alletexte(t).toStdString();
    EXPECT_GE(a->y - b->y, gx(s) - kToleranz) << "the labels stand two lines apart";
}

// ---------------------------------------------------------------------------
// Gauge: terrain stubs and filter marks

// The terrain line of the gauge at its drawn top, right of the backfill's
// first layer and left of the gauge.
TEST_F(BrunnenPruefung, GaugeTerrainStubs)
{
    tpegel g(1);
    kleinerpegel(g);
    g.hoeheversatz = 0.5f;
    gelaendeliniedarstellen = JA;
    gelaendelinielinks = 1.0;
    gelaendelinierechts = 1.5;
    g.paintverfuelltexte();
    const auto s = strecken(trace);
    EXPECT_TRUE(hatstrecke(s, 12.0, 100.5, 13.5, 100.5)) << "right stub";
    EXPECT_TRUE(hatstrecke(s, 10.0, 100.5, 9.0, 100.5)) << "left stub";
}

// The filter marks of a filter pipe stay inside its layer of the casing,
// which stands on the casing's own axis.
TEST_F(BrunnenPruefung, GaugeFilterMarksStayInsideTheCasing)
{
    tpegel g(1);
    kleinerpegel(g);
    rausbauwerte& a = g.ausbauwerte[1];
    a.dxrksm = 0.6f; // axis at 11.6, layers 11.4..11.8
    a.width[2] = 0.6f; // the filter layer wider: 11.3..11.9
    a.bodenart[2][1] = 500;
    g.paint(a, true);
    const auto mit = strecken(trace);
    trace.clear();
    a.bodenart[2][1] = 0;
    g.paint(a, true);
    const auto ohne = strecken(trace);
    ASSERT_GT(mit.size(), ohne.size()) << "the filter pipe draws marks";
    // Lines the filter code adds lie in x 11.3..11.9, y 98.5..96.5.
    int innen = 0, aussen = 0;
    for (const Strecke& l : mit) {
        bool auchohne = false;
        for (const Strecke& o : ohne)
            auchohne = auchohne || (o.x1 == l.x1 && o.y1 == l.y1 && o.x2 == l.x2 && o.y2 == l.y2);
        if (auchohne)
            continue;
        const bool drin = std::min(l.x1, l.x2) >= gx(11.3) - kToleranz && std::max(l.x1, l.x2) <= gx(11.9) + kToleranz &&
                          std::min(l.y1, l.y2) >= gy(96.5) - kToleranz && std::max(l.y1, l.y2) <= gy(98.5) + kToleranz;
        (drin ? innen : aussen)++;
        if (!drin)
            ADD_FAILURE() << "mark outside the filter layer: x " << l.x1 / kFaktor << ".." << l.x2 / kFaktor
                          << " y " << l.y1 / kFaktor + 75 << ".." << l.y2 / kFaktor + 75;
        if (aussen > 5)
            break;
    }
    EXPECT_GT(innen, 0);
}

// ---------------------------------------------------------------------------
// More of the casing

// The casing top label: the height of the casing top, then the top height's
// text after its first blank when that text is no number, all after the
// height prefix with its sign.
TEST_F(BrunnenPruefung, CasingTopLabelTakesTheUnitOfTheTopText)
{
    const QString vorher = textvorhoehen;
    struct Fall {
        const char* praefix;
        float hoehe;
        const char* hoehetext;
        float okausbau;
        const char* erwartet;
    };
    const Fall faelle[] = {{"", 100.0f, "100.00 mNHN", 0.5f, "OK Ausbau = 99.50 mNHN"},
                           {"OK", 100.0f, "100.00 mNHN", 0.5f, "OK Ausbau = OK +99.50 mNHN"},
                           {"OK", 100.0f, "100.00", 0.5f, "OK Ausbau = OK +99.50"},
                           {"OK", 1.0f, "1.00 m", 1.5f, "OK Ausbau = OK -0.50 m"},
                           {"", 100.0f, "ca. 100", -0.25f, "OK Ausbau = 100.25 100"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.erwartet);
        textvorhoehen = QString::fromUtf8(f.praefix);
        auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
        p->myhoehe = f.hoehe;
        p->hoehetext = QString::fromUtf8(f.hoehetext);
        p->ausbaudarstellen = JA;
        p->ausbaubreite = 0.4f;
        p->okausbau = f.okausbau;
        p->anzausbau = 1;
        (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
        // The window moved with the profile top.
        map(0, 41.58, double(f.hoehe) - 25, double(f.hoehe) + 4.7);
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        ASSERT_TRUE(zeichneausbau(*p, 1));
        QStringList ok;
        for (const Text& t : texte(trace))
            if (t.text.startsWith(QStringLiteral("OK Ausbau")))
                ok << t.text.trimmed();
        EXPECT_EQ(ok, QStringList{QString::fromUtf8(f.erwartet)});
    }
    textvorhoehen = vorher;
}

// A sump section's frame reaches 1 mm below its base when the depth text
// is written above it, and 4.5 mm below it when there is no room for the
// depth text.
TEST_F(BrunnenPruefung, SumpFrameBelowTheCasingBase)
{
    for (const float breite : {1.0f, 0.05f}) {
        SCOPED_TRACE(breite);
        auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
        p->hoeheversatz = 0.5f;
        p->ausbaudarstellen = JA;
        p->ausbaubreite = breite;
        p->okausbau = 0.5f;
        p->anzausbau = 2;
        (*p->ausbau)[1] = rverfuellausbau{1, 5.0f, QStringLiteral("Filterrohr"), {}, {}, {}, 5};
        (*p->ausbau)[2] = rverfuellausbau{1, 5.5f, QStringLiteral("Sumpf"), {}, {}, {}, 5};
        (*p->ausbau)[2].bodart[1] = 550;
        trace.clear();
        ASSERT_TRUE(zeichneausbau(*p, 1));
        double tiefst = 1e30;
        for (const Strecke& l : strecken(trace))
            tiefst = std::min({tiefst, l.y1, l.y2});
        const double erwartet = breite > 0.5f ? 100.5 - 5.5 - 0.1 : 100.5 - 5.5 - 0.45;
        EXPECT_NEAR(tiefst, gy(erwartet), kToleranz) << "lowest line at " << tiefst / kFaktor + 75;
        sigk.sumpftiefe = 0;
    }
}

// A right click while the casing is filled ends it with false: no base
// lines and no outline follow.
TEST_F(BrunnenPruefung, CasingAbortDrawsNoOutline)
{
    auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
    p->ausbaudarstellen = JA;
    p->ausbaubreite = 1.0f;
    p->okausbau = 0.5f;
    p->anzausbau = 2;
    (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
    (*p->ausbau)[2] = rverfuellausbau{1, 5.0f, QStringLiteral("Filterrohr"), {}, {}, {}, 5};
    (*p->ausbau)[1].bodart[1] = 905;
    bodenmustermalen = [](const tmusteraufruf&) { return false; };
    EXPECT_FALSE(zeichneausbau(*p, 1));
    const auto s = strecken(trace);
    EXPECT_FALSE(hatstrecke(s, 14.0, 99.5, 14.0, 95.0)) << "left edge of the outline";
    EXPECT_FALSE(hatstrecke(s, 15.0, 99.5, 15.0, 95.0)) << "right edge of the outline";
    EXPECT_FALSE(hatstrecke(s, 15.0, 97.0, 14.0, 97.0)) << "base line of section 1";
}

// ---------------------------------------------------------------------------
// More of the backfill around the log

// With the casing shown, the backfill's labels keep their distance from
// the casing: the ticks start at xpos - casing width - backfill width.
TEST_F(BrunnenPruefung, WellBackfillLabelsMoveLeftOfTheCasing)
{
    auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 0}, {0.8f, 9.5f, "Filterkies", 0}});
    p->ausbaudarstellen = JA;
    p->ausbaubreite = 0.4f;
    p->okausbau = 0.0f;
    p->anzausbau = 1;
    (*p->ausbau)[1] = rverfuellausbau{1, 8.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    const auto s = strecken(trace);
    for (const double t : {1.0, 9.5})
        EXPECT_TRUE(hatstrecke(s, 13.8, 101.0 - t, 13.4, 101.0 - t)) << "tick at " << t;
}

// A leader whose level lies within one line above an earlier depth label
// is broken: from the text it stops short, and starts again 4 mm left of
// the backfill's outer edge.
TEST_F(BrunnenPruefung, WellLeaderBreaksAtAnEarlierDepthLabel)
{
    const double top = 101.0, L = 14.2;
    // First drawing: where the label of the thin second layer is pushed.
    auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 0}, {0.6f, 1.02f, "Quellton", 0}, {0.7f, 5.0f, "Kies", 0}});
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    double texttiefe2 = -1;
    for (const Strecke& l : streckenan(strecken(trace), L, top - 1.02))
        if (nahe(l.x1, gx(L - 0.4)))
            texttiefe2 = top - (l.y1 / kFaktor + 75);
    ASSERT_GT(texttiefe2, 1.03) << "the second label is pushed";
    const double alt = holectrmag();
    ctrmag(schriftgroessetiefen);
    const double lh = zeilenhoehe();
    ctrmag(alt);
    // The third layer's middle half a line above the second label's y.
    const double m = texttiefe2 - 0.15 * lh - 0.5 * lh;
    ASSERT_GT(m, 1.03);
    (*p->verfuell)[3].tiefe = float(2 * m - 1.02);
    trace.clear();
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    const auto s = strecken(trace);
    const double y = top - (1.02 + double((*p->verfuell)[3].tiefe)) / 2;
    const double aussen = 15.0 - 0.7;
    EXPECT_TRUE(hatstrecke(s, aussen - 0.4, y, aussen + 0.35, y)) << "the leader from 4 mm left of the edge";
    bool durch = false;
    for (const Strecke& l : s)
        if (nahe(l.y1, gy(y)) && nahe(l.y2, gy(y)) && std::min(l.x1, l.x2) < gx(aussen - 0.5) &&
            std::max(l.x1, l.x2) > gx(aussen - 0.45))
            durch = true;
    EXPECT_FALSE(durch) << "no leader across the earlier depth label";
}

// ---------------------------------------------------------------------------
// Colour numbers of backfill and casing codes

// The colour number is the first code divided by ten: the backfill takes
// the numbers 1..79 only, the casing 1..99, so a pattern code 905 colours
// a casing section with entry 90 but leaves a backfill layer uncoloured.
TEST_F(BrunnenPruefung, ColourNumbersOfBackfillAndCasing)
{
    farbfuellungprofile = JA;
    farbtabelle[90] = rcolor_ext{12, 34, 56};
    farbtabelle[50] = rcolor_ext{65, 43, 21};
    auto farbe = [&](int r, int g, int b) {
        int n = 0;
        for (const Flaeche& f : farbflaechen(trace))
            n += f.r == r && f.g == g && f.b == b;
        return n;
    };
    {
        auto p = brunnen(0, {{0.8f, 1.0f, "Ton", 905}, {0.8f, 3.0f, "Kies", 500}});
        bodenmustermalen = [](const tmusteraufruf&) { return true; };
        ASSERT_TRUE(zeichnebrunnen(0, *p, 1));
        EXPECT_EQ(farbe(12, 34, 56), 0) << "backfill code 905 gets no colour";
        EXPECT_TRUE(hatflaeche(farbflaechen(trace), 14.2, 100.5 - 1.0, 15.0, 100.5 - 3.0))
            << "backfill code 500 gets colour 50\n"
            << flaechenliste(farbflaechen(trace)).toStdString();
    }
    trace.clear();
    {
        auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
        p->ausbaudarstellen = JA;
        p->ausbaubreite = 1.0f;
        p->okausbau = 0.0f;
        p->anzausbau = 2;
        (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
        (*p->ausbau)[2] = rverfuellausbau{1, 5.0f, QStringLiteral("Filterrohr"), {}, {}, {}, 5};
        (*p->ausbau)[1].bodart[1] = 905;
        (*p->ausbau)[2].bodart[1] = 500;
        bodenmustermalen = [](const tmusteraufruf&) { return true; };
        ASSERT_TRUE(zeichneausbau(*p, 1));
        const auto f = farbflaechen(trace);
        EXPECT_TRUE(hatflaeche(f, 14.0, 100.0, 15.0, 97.35)) << "casing code 905 gets colour 90\n"
                                                           << flaechenliste(f).toStdString();
        EXPECT_GE(farbe(12, 34, 56), 1);
        EXPECT_GE(farbe(65, 43, 21), 1) << "the filter pipe gets colour 50";
    }
}

// ---------------------------------------------------------------------------
// Gauge: halves of patterns and hatchings

// The half a pattern goes to is decided by the two colour numbers before
// equal numbers are set to one: two pattern codes of the same tens with a
// capitalised last word still go to the left and right halves. Hatchings
// are painted in one pass, with colour only for the first code.
TEST_F(BrunnenPruefung, GaugePatternHalvesAndHatchings)
{
    struct Fall {
        const char* text;
        int c1, c2;
        int haelfte1, haelfte2;
    };
    const Fall faelle[] = {{"Ton Sand", 905, 908, 1, 2},
                           {"Ton sandig", 905, 908, 0, 0},
                           {"Tonsand", 905, 908, 0, 0},
                           {"Ton Sand", 905, 0, 0, 0}};
    farbfuellungprofile = JA;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(QString::fromUtf8(f.text)).arg(f.c1).arg(f.c2).toStdString());
        tpegel g(1);
        kleinerpegel(g);
        pegeltest::schicht(g.verfuellwerte, 1, 1.0f, 2.0f, QString::fromUtf8(f.text), f.c1, f.c2);
        Musteraufrufe m;
        m.anmelden();
        g.paint(g.verfuellwerte, false);
        const auto a = m.mit(f.c1);
        ASSERT_EQ(a.size(), 2u);
        EXPECT_EQ(a[0].haelfte, f.haelfte1);
        if (f.c2 > 900) {
            const auto b = m.mit(f.c2);
            ASSERT_EQ(b.size(), 2u);
            EXPECT_EQ(b[0].haelfte, f.haelfte2);
        }
        EXPECT_TRUE(farbflaechen(trace).empty() ||
                    !hatflaeche(farbflaechen(trace), 10.0, 100.0, 12.0, 99.0))
            << "pattern tens give no colour";
    }

    // Hatchings: one pass; colour only with the first code.
    tpegel g(1);
    kleinerpegel(g);
    pegeltest::schicht(g.verfuellwerte, 2, 3.0f, 2.0f, QStringLiteral("Kies Sand"), 810, 820);
    Musteraufrufe m;
    m.anmelden();
    g.paint(g.verfuellwerte, false);
    const auto h1 = m.mit(810);
    const auto h2 = m.mit(820);
    ASSERT_EQ(h1.size(), 1u) << "one pass";
    ASSERT_EQ(h2.size(), 1u) << "one pass";
    EXPECT_TRUE(h1[0].farbgefuellt);
    EXPECT_FALSE(h2[0].farbgefuellt);
    EXPECT_EQ(h1[0].haelfte, 1);
    EXPECT_EQ(h2[0].haelfte, 2);
    EXPECT_TRUE(welt(h1[0].x1, 10.0) && welt(h1[0].y1, 99.0) && welt(h1[0].y2, 97.0))
        << h1[0].x1 << " " << h1[0].y1 << " " << h1[0].y2;
}

// With the terrain line on, a casing label within one line of the gauge
// top is framed; further down it is not.
TEST_F(BrunnenPruefung, GaugeCasingLabelNearTheTopIsFramed)
{
    auto rahmen = [&](bool gelaende) {
        tpegel g(1);
        kleinerpegel(g);
        g.ausbauwerte[1].depth[1] = 0.55f; // key 0.05 below the backfill top
        gelaendeliniedarstellen = gelaende ? JA : NEIN;
        gelaendelinielinks = 0.2;
        gelaendelinierechts = 0.2;
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        g.paintausbautexte();
        // Lines right of the ticks' bend (x > 12.7) around the label's level.
        int n = 0;
        for (const Strecke& l : strecken(trace))
            if (std::min(l.x1, l.x2) > gx(12.72) && std::fabs(l.y1 - gy(99.95)) < gx(0.4) &&
                std::fabs(l.y2 - gy(99.95)) < gx(0.4))
                ++n;
        return n;
    };
    const int ohne = rahmen(false);
    const int mit = rahmen(true);
    EXPECT_GE(mit, ohne + 3) << "a frame around the label (" << ohne << " lines without, " << mit << " with)";
}

// ---------------------------------------------------------------------------
// Backfill top below the profile top

// A backfill whose top lies 2.5 below the profile top: its outline starts at
// the log layer beside its top, the layer parts split where the log bases
// fall in backfill depths, and the left base line reaches from xpos - vb to
// the column.
TEST_F(BrunnenPruefung, WellBackfillTopBelowTheProfileTop)
{
    auto p = brunnen(1, {{0.6f, 4.0f, "Filterkies", 30}, {0.8f, 6.0f, "Sand", 0}});
    p->verfuellhoehe = 97.5f;
    p->verfuellhoehetext = QStringLiteral("97.50");
    farbfuellungprofile = JA;
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    EXPECT_EQ(p->myhoehe, 100.0f);
    const double top = 98.0; // 97.5 drawn 0.5 higher
    const auto s = strecken(trace);
    // Beside the top lies log layer 2 (2.0..5.0 below 100.0, sdm 0.5).
    EXPECT_TRUE(hatstrecke(s, 15.25, top, 14.4, top)) << "outline along the top (left)";
    EXPECT_TRUE(hatstrecke(s, 15.75, top, 16.6, top)) << "outline along the top (right)";
    EXPECT_FALSE(hatstrecke(s, 15.25, 100.5, 15.25, top)) << "no line up to the profile top";
    // Log base 5.0 lies 2.5 below the backfill top: parts 0..2.5 and 2.5..4.0.
    const auto f = farbflaechen(trace);
    EXPECT_TRUE(hatflaeche(f, 14.4, top, 15.25, top - 2.5)) << flaechenliste(f).toStdString();
    EXPECT_TRUE(hatflaeche(f, 14.4, top - 2.5, 15.3, top - 4.0)) << flaechenliste(f).toStdString();
    EXPECT_TRUE(hatflaeche(f, 15.7, top - 2.5, 16.6, top - 4.0));
    EXPECT_TRUE(waagrechtbedeckt(s, 14.2, 15.3, top - 4.0)) << "left base line from xpos - vb";
    EXPECT_TRUE(waagrechtbedeckt(s, 15.7, 16.6, top - 4.0)) << "right base line to the layer's width";
}

// ---------------------------------------------------------------------------
// Soil signatures inside the backfill and the casing

namespace
{

/// The clay dashes (horizontal strokes 3 mm long) of a trace.
std::vector<Strecke> tonstriche(const std::vector<Strecke>& s)
{
    std::vector<Strecke> r;
    for (const Strecke& l : s)
        if (nahe(l.y1, l.y2, 1) && std::fabs(std::fabs(l.x2 - l.x1) - gx(0.3)) < 6)
            r.push_back(l);
    return r;
}

/// Whether the dash lies within x a..b and y unten..oben (world).
bool innerhalb(const Strecke& l, double a, double b, double oben, double unten)
{
    return std::min(l.x1, l.x2) >= gx(a) - kToleranz && std::max(l.x1, l.x2) <= gx(b) + kToleranz &&
           l.y1 <= gy(oben) + kToleranz && l.y1 >= gy(unten) - kToleranz;
}

} // namespace

// The clay dashes of a backfill layer stay inside it: left of the log in
// the backfill column (left of the casing), around the log in the two parts
// beside the column, both filled; the casing's dashes stay in the casing.
TEST_F(BrunnenPruefung, ClaySignaturesStayInsideTheirColumn)
{
    {
        SCOPED_TRACE("left of the log and of the casing");
        auto p = brunnen(0, {{0.8f, 3.0f, "Ton", 10}});
        p->ausbaudarstellen = JA;
        p->ausbaubreite = 1.0f;
        p->okausbau = 0.0f;
        p->anzausbau = 1;
        (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
        (*p->ausbau)[1].bodart[1] = 10;
        trace.clear();
        ASSERT_TRUE(zeichnebrunnen(0, *p, 1));
        auto striche = tonstriche(strecken(trace));
        // The title's leader, 3 mm above the top, happens to be as long.
        std::erase_if(striche, [](const Strecke& l) { return nahe(l.y1, gy(100.8)); });
        EXPECT_GT(striche.size(), 3u);
        for (const Strecke& l : striche)
            EXPECT_TRUE(innerhalb(l, 13.2, 14.0, 100.5, 97.5))
                << "dash at " << l.x1 / kFaktor << ".." << l.x2 / kFaktor << " y " << l.y1 / kFaktor + 75;
        trace.clear();
        ASSERT_TRUE(zeichneausbau(*p, 1));
        const auto a = tonstriche(strecken(trace));
        EXPECT_GT(a.size(), 0u);
        for (const Strecke& l : a)
            EXPECT_TRUE(innerhalb(l, 14.0, 15.0, 100.5, 97.5))
                << "casing dash at " << l.x1 / kFaktor << ".." << l.x2 / kFaktor << " y " << l.y1 / kFaktor + 75;
    }
    {
        SCOPED_TRACE("around the log");
        // Backfill 1.0..6.0 below its top at 101.0: beside log layer 1 down to
        // 2.5 (column 15.2..15.8), log layer 2 down to 5.5 (15.25..15.75),
        // log layer 3 below (15.3..15.7).
        auto p = brunnen(1, {{0.6f, 1.0f, "Sand", 0}, {0.8f, 6.0f, "Ton", 10}});
        trace.clear();
        ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
        const auto striche = tonstriche(strecken(trace));
        int links = 0, rechts = 0;
        struct Teil {
            double oben, unten, innen;
        };
        for (const Strecke& l : striche) {
            bool drin = false;
            for (const Teil& t : {Teil{100.0, 98.5, 0.3}, Teil{98.5, 95.5, 0.25}, Teil{95.5, 95.0, 0.2}}) {
                if (innerhalb(l, 14.2, 15.5 - t.innen, t.oben, t.unten)) {
                    drin = true;
                    ++links;
                } else if (innerhalb(l, 15.5 + t.innen, 16.8, t.oben, t.unten)) {
                    drin = true;
                    ++rechts;
                }
                if (drin)
                    break;
            }
            EXPECT_TRUE(drin) << "dash at " << l.x1 / kFaktor << ".." << l.x2 / kFaktor << " y "
                              << l.y1 / kFaktor + 75;
        }
        EXPECT_GT(links, 3);
        EXPECT_GT(rechts, 3);
    }
}

// With the guideline setting 5 the backfill column left of the log keeps
// its outline and base lines but has no ticks and no depth labels.
TEST_F(BrunnenPruefung, GuidelineBackfillColumnHasNoDepthLabels)
{
    auto p = brunnen(0, {{0.8f, 1.0f, "Tonsperre", 0}, {0.8f, 4.0f, "Kies", 0}});
    p->DVGW_Richtlinie = JA;
    logtest::Textprotokoll protokoll(trace);
    ASSERT_TRUE(zeichnebrunnen(0, *p, 1));
    const auto s = strecken(trace);
    EXPECT_TRUE(hatstrecke(s, 15.0, 99.5, 14.2, 99.5)) << "base line";
    EXPECT_TRUE(hatstrecke(s, 14.2, 100.5, 14.2, 96.5)) << "outline";
    EXPECT_FALSE(hatstrecke(s, 14.2, 99.5, 13.8, 99.5)) << "no tick";
    const auto t = texte(trace);
    EXPECT_EQ(finde(t, QStringLiteral("1.00")), nullptr) << alletexte(t).toStdString();
    EXPECT_EQ(finde(t, QStringLiteral("4.00")), nullptr);
    EXPECT_EQ(finde(t, QStringLiteral("Tonsperre")), nullptr);
}

// ---------------------------------------------------------------------------
// Gauge leaders

// Each backfill leader ends level at the layer's left edge in its middle,
// each casing leader at the casing's axis in the middle between the
// previous label's level (the casing top for the first) and its own; a
// layer without text gets no leader.
TEST_F(BrunnenPruefung, GaugeLeadersEndInTheLayerMiddles)
{
    tpegel g(1);
    kleinerpegel(g);
    g.verfuellwerte.texte[2] = QStringLiteral("  ");
    logtest::Textprotokoll protokoll(trace);
    g.paintverfuelltexte();
    g.paintausbautexte();
    const auto s = strecken(trace);
    auto waagrechtan = [&](double x, double y) {
        for (const Strecke& l : streckenan(s, x, y))
            if (nahe(l.y1, gy(y)) && !nahe(l.x1, gx(x)))
                return true;
        return false;
    };
    EXPECT_TRUE(waagrechtan(10.0, 99.5)) << "backfill layer 1";
    EXPECT_FALSE(waagrechtan(10.0, 98.0)) << "backfill layer 2 has no text";
    EXPECT_TRUE(waagrechtan(9.8, 96.0)) << "backfill layer 3";
    EXPECT_TRUE(waagrechtan(11.0, 99.5)) << "casing layer 1: between the casing top and 1.5";
    EXPECT_TRUE(waagrechtan(11.0, 97.5)) << "casing layer 2: between 1.5 and 3.5";
}

// ---------------------------------------------------------------------------
// The well in the scene

namespace
{

/// Profile slot nr made and set up as a well left of its log at x, with a
/// backfill of two layers and a casing of two sections.
rks& brunnenimblatt(int nr, const QString& name, double x)
{
    rks& p = logtest::neuesprofilimslot(nr);
    p.bez = name;
    p.xpos = float(x);
    p.myhoehe = 100;
    p.hoehetext = QStringLiteral("100.00");
    p.bohrbreite = 1.0f;
    reserviereschichten(p, 1);
    p.schct = 1;
    p.lage(1).tiefe = 9.0f;
    p.lage(1).bodart[1] = 30;
    p.bohrung_brunnen = 0;
    p.verfuelldarstellen = JA;
    p.verfuellbreite = 0.8f;
    p.anzverfuell = 2;
    (*p.verfuell)[1] = rverfuellausbau{0.8f, 1.0f, QStringLiteral("Tonsperre"), {}, {}, {}, 5};
    (*p.verfuell)[2] = rverfuellausbau{0.8f, 9.0f, QStringLiteral("Kies"), {}, {}, {}, 5};
    p.ausbaudarstellen = JA;
    p.ausbaubreite = 0.4f;
    p.okausbau = 0.0f;
    p.anzausbau = 2;
    (*p.ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
    (*p.ausbau)[2] = rverfuellausbau{1, 8.0f, QStringLiteral("Filterrohr"), {}, {}, {}, 5};
    return p;
}

} // namespace

// The plausibility pass keeps the backfill and casing widths above 0 and
// within 320 grid cells and the casing top above its first base, with its
// messages when asked; the well is then drawn with the repaired width.
TEST_F(BrunnenPruefung, PlausibilityPassRepairsWellWidthsAndCasingTop)
{
    profiletabellenleeren();
    rks& a = brunnenimblatt(1, QStringLiteral("A"), 5);
    rks& b = brunnenimblatt(2, QStringLiteral("B"), 18);
    rks& c = brunnenimblatt(3, QStringLiteral("C"), 25);
    rks& d = brunnenimblatt(4, QStringLiteral("D"), 35);
    rks& e = brunnenimblatt(5, QStringLiteral("E"), 40);
    anzbohrprofile = 5;
    a.verfuellbreite = 0;
    b.verfuellbreite = 10;
    c.ausbaubreite = -1;
    d.ausbaubreite = 9;
    e.okausbau = 4;
    QStringList texte;
    for (int i = 0; i < 20; ++i)
        platform::queueResponder([&](platform::ModalRequest& r) {
            texte << r.title + QStringLiteral(": ") + r.text;
            return 1;
        });
    bohrprofilepruefen(true);
    platform::clearResponders();
    // 320 cells of 0.25 mm at 1:100 are 8 m; a width beyond becomes 90 % of it.
    EXPECT_FLOAT_EQ(a.verfuellbreite, 0.01f);
    EXPECT_NEAR(b.verfuellbreite, 7.2, 0.001);
    EXPECT_FLOAT_EQ(c.ausbaubreite, 0.01f);
    EXPECT_NEAR(d.ausbaubreite, 7.2, 0.001);
    EXPECT_NEAR(e.okausbau, 2.99, 0.0001);
    const QString alle = texte.join(QStringLiteral("\n"));
    for (const char* m : {"Verfüllungsbreite <= 0 bei A", "Verfüllungsbreite Brunnen B ist zu groß !",
                          "Maximale Breite = ", "Ausbaubreite <= 0 bei C", "Ausbaubreite Bohrprofil D ist zu groß !",
                          "Schichttiefe (Ausbau) < OK Ausbau bei"})
        EXPECT_TRUE(alle.contains(QString::fromUtf8(m))) << m << " in\n" << alle.toStdString();
    for (const QString& t : texte)
        EXPECT_TRUE(t.startsWith(QStringLiteral("Fehler"))) << t.toStdString();

    // Without messages the same repairs are made silently.
    texte.clear();
    a.verfuellbreite = -2;
    e.okausbau = 5;
    platform::queueResponder([&](platform::ModalRequest& r) {
        texte << r.text;
        return 1;
    });
    bohrprofilepruefen(false);
    platform::clearResponders();
    EXPECT_TRUE(texte.isEmpty()) << texte.join(u'|').toStdString();
    EXPECT_FLOAT_EQ(a.verfuellbreite, 0.01f);
    EXPECT_NEAR(e.okausbau, 2.99, 0.0001);

    // B is drawn with its backfill 7.2 wide left of its casing.
    trace.clear();
    EXPECT_TRUE(bohrprofilzeichnen(2));
    EXPECT_TRUE(hatstrecke(strecken(trace), 18 - 0.4 - 7.2, 100, 18 - 0.4, 100))
        << "the backfill's top edge";
    profiletabellenleeren();
}

// The scene draws the backfill before the log and the casing after it, and
// each only when it is shown and has layers.
TEST_F(BrunnenPruefung, SceneDrawsBackfillBeforeAndCasingAfterTheLog)
{
    profiletabellenleeren();
    rks& p = brunnenimblatt(1, QStringLiteral("BR 1"), 15);
    anzbohrprofile = 1;
    bohrprofilepruefen(false);
    ASSERT_TRUE(bohrprofilzeichnen(1));
    // Backfill column 13.8..14.6, casing 14.6..15.0, log 15.0..16.0.
    auto erste = [&](double x1, double y1, double x2, double y2) {
        const auto s = strecken(trace);
        for (size_t i = 0; i < s.size(); ++i)
            if (hatstrecke({s[i]}, x1, y1, x2, y2))
                return int(i);
        return -1;
    };
    const int verfuellung = erste(13.8, 100, 13.8, 91);
    const int log = erste(16.0, 100, 16.0, 91);
    const int ausbau = erste(14.6, 100, 14.6, 92);
    ASSERT_GE(verfuellung, 0);
    ASSERT_GE(log, 0);
    ASSERT_GE(ausbau, 0);
    EXPECT_LT(verfuellung, log);
    EXPECT_LT(log, ausbau);

    struct Fall {
        int verfuelldarstellen, anzverfuell, ausbaudarstellen, anzausbau;
        bool backfill, casing;
    };
    for (const Fall& f : {Fall{NEIN, 2, JA, 2, false, true}, Fall{JA, 0, JA, 2, false, true},
                          Fall{JA, 2, NEIN, 2, true, false}, Fall{JA, 2, JA, 0, true, false}}) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                         .arg(f.verfuelldarstellen)
                         .arg(f.anzverfuell)
                         .arg(f.ausbaudarstellen)
                         .arg(f.anzausbau)
                         .toStdString());
        brunnenimblatt(1, QStringLiteral("BR 1"), 15);
        p.verfuelldarstellen = f.verfuelldarstellen;
        p.anzverfuell = f.anzverfuell;
        p.ausbaudarstellen = f.ausbaudarstellen;
        p.anzausbau = f.anzausbau;
        bohrprofilepruefen(false);
        trace.clear();
        ASSERT_TRUE(bohrprofilzeichnen(1));
        // Without the casing the backfill moves right up to the log.
        const double rechts = f.casing ? 14.6 : 15.0;
        EXPECT_EQ(erste(rechts - 0.8, 100, rechts - 0.8, 91) >= 0, f.backfill) << "backfill";
        EXPECT_EQ(erste(14.6, 100, 14.6, 92) >= 0, f.casing) << "casing";
    }
    profiletabellenleeren();
}

// ---------------------------------------------------------------------------
// More of the text below and of the "OK" labels

// Around the log, the text below stands under the lower of the two bases:
// here the log reaches deeper than the backfill.
TEST_F(BrunnenPruefung, WellTextBelowUnderTheDeeperOfLogAndBackfill)
{
    auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 0}, {0.8f, 5.0f, "Filterkies", 0}});
    p->DVGW_Richtlinie = 6;
    p->textunter = QStringLiteral("Brunnen 2");
    logtest::Textprotokoll protokoll(trace);
    ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
    const auto t = texte(trace);
    const Text* a = finde(t, QStringLiteral("Brunnen 2"));
    ASSERT_NE(a, nullptr) << alletexte(t).toStdString();
    // Log base 100.5 - 9.0 = 91.5, backfill base 101.0 - 5.0 = 96.0.
    EXPECT_LT(a->y, gy(91.5)) << "below the log base";
    EXPECT_GT(a->y, gy(91.5 - 1.0)) << "close below it";
    EXPECT_NEAR((a->x + ende(*a)) / 2, gx(15.5), gx(0.05)) << "centred on the column";
}

// The gauge's text below: the part after the first "#" on the second line,
// a further "#" kept.
TEST_F(BrunnenPruefung, GaugeTextBelowKeepsTheSecondHash)
{
    tpegel g(1);
    kleinerpegel(g);
    g.textunter = QStringLiteral("Endteufe 12 m#Ausbau#2018");
    logtest::Textprotokoll protokoll(trace);
    g.paintverfuelltexte();
    const auto t = texte(trace);
    const Text* a = finde(t, QStringLiteral("Endteufe 12 m"));
    const Text* b = finde(t, QStringLiteral("Ausbau#2018"));
    ASSERT_TRUE(a && b) << alletexte(t).toStdString();
    EXPECT_LT(a->y, gy(95.0)) << "below the backfill's lower end";
    EXPECT_LT(b->y, a->y);
    EXPECT_NEAR((a->x + ende(*a)) / 2, gx(11.0), gx(0.05)) << "centred on the backfill";
}

// The "OK" labels read upwards on each shown casing's axis and end half a
// "W" below the backfill's lower end, two "W" with a text below.
TEST_F(BrunnenPruefung, GaugeOkLabelsEndBelowTheGauge)
{
    for (const bool mittext : {false, true}) {
        SCOPED_TRACE(mittext);
        tpegel g(1);
        kleinerpegel(g);
        g.okausbaudarstellen = JA;
        g.textunter = mittext ? QStringLiteral("Endteufe") : QString();
        rausbauwerte& b = g.ausbauwerte[2];
        b.darstellen = JA;
        b.okdesausbau = 0.2f;
        b.dxrksm = 0.6f;
        pegeltest::schicht(b, 1, 3.0f, 0.3f, QStringLiteral("Vollrohr"), 0);
        trace.clear();
        logtest::Textprotokoll protokoll(trace);
        g.paintokausbau();
        const auto t = texte(trace);
        std::vector<Text> ok;
        for (const Text& x : t)
            if (x.text.startsWith(QStringLiteral("OK = ")))
                ok.push_back(x);
        ASSERT_EQ(ok.size(), 2u) << alletexte(t).toStdString();
        const double alt = holectrmag();
        ctrmag(schriftgroessetiefen);
        const double w = textbreite(QStringLiteral("W"));
        ctrmag(alt);
        const double unten = 95.0 - (mittext ? 2.0 : 0.5) * w;
        for (const Text& x : ok) {
            EXPECT_EQ(x.richtung, 90.0);
            EXPECT_NEAR(endey(x), gy(unten), kToleranz) << x.text.toStdString();
        }
        // Casing 1 on the axis 11.0, casing 2 on 11.6, half a line beside.
        std::sort(ok.begin(), ok.end(), [](const Text& a, const Text& b) { return a.x < b.x; });
        EXPECT_NEAR(ok[1].x - ok[0].x, gx(0.6), kToleranz);
        EXPECT_EQ(ok[0].text.remove(u' '), QStringLiteral("OK=-0.50"));
        EXPECT_EQ(ok[1].text.remove(u' '), QStringLiteral("OK=0.20"));
    }
}

// ---------------------------------------------------------------------------
// Comparison of boundary polygons

// Two sets of polygons agree within 0.001 m in the depths, only over the rows
// in use; counts, switches, colours and texts must be equal.
TEST_F(BrunnenPruefung, BoundaryPolygonComparison)
{
    lrs q;
    setzelrsgrundwerte(q);
    for (int k = 1; k <= 3; ++k)
        grenzpolygonnullen(q, k);
    rgrenz& g = q.grenz[2];
    g.darstellen = JA;
    g.anzahll = 1;
    g.text1 = QStringLiteral("locker");
    g.von[1] = 1.0f, g.bis[1] = 2.0f, g.szvon[1] = 5, g.szbis[1] = 9;
    g.von[2] = 3.0f, g.bis[2] = 4.0f;
    const tgrenz a = q.grenz;
    struct Fall {
        const char* was;
        std::function<void(rgrenz&)> aendern;
        bool gleich;
    };
    const Fall faelle[] = {
        {"unchanged", [](rgrenz&) {}, true},
        {"row beyond the count", [](rgrenz& r) { r.von[2] = 3.5f; }, true},
        {"depth within 0.001", [](rgrenz& r) { r.bis[1] = 2.0005f; }, true},
        {"depth beyond 0.001", [](rgrenz& r) { r.von[1] = 1.002f; }, false},
        {"blow count", [](rgrenz& r) { r.szbis[1] = 10; }, false},
        {"count", [](rgrenz& r) { r.anzahll = 2; }, false},
        {"switch", [](rgrenz& r) { r.nichteinfaerben = JA; }, false},
        {"colour", [](rgrenz& r) { r.polystift = rcolor_ext{255, 255, 254}; }, false},
        {"text 2", [](rgrenz& r) { r.text2 = QStringLiteral("x"); }, false},
    };
    for (const Fall& f : faelle) {
        tgrenz b = a;
        f.aendern(b[2]);
        EXPECT_EQ(grenzpolygonegleich(a, b), f.gleich) << f.was;
        EXPECT_EQ(grenzpolygonegleich(b, a), f.gleich) << f.was << " (swapped)";
    }
}

// A well layer far wider than the signature grid (the layer editor sets no
// upper limit) is drawn through the scene without harm: the clay dashes
// stay inside the layer on both sides of the log.
TEST_F(BrunnenPruefung, VeryWideWellLayerKeepsItsSignaturesInside)
{
    profiletabellenleeren();
    rks& p = brunnenimblatt(1, QStringLiteral("BR 9"), 20);
    anzbohrprofile = 1;
    p.bohrung_brunnen = 1;
    p.verfuellhoehe = 100.0f;
    p.verfuellhoehetext = QStringLiteral("100.00");
    p.ausbaudarstellen = NEIN;
    p.anzverfuell = 1;
    (*p.verfuell)[1] = rverfuellausbau{12.0f, 2.0f, QStringLiteral("Ton"), {}, {}, {}, 5};
    (*p.verfuell)[1].bodart[1] = 10;
    p.lage(1).sdm = 0.6f;
    bohrprofilepruefen(false);
    trace.clear();
    ASSERT_TRUE(bohrprofilzeichnen(1));
    const auto striche = tonstriche(strecken(trace));
    EXPECT_GT(striche.size(), 3u);
    int links = 0, rechts = 0;
    for (const Strecke& l : striche) {
        if (innerhalb(l, 8.0, 20.2, 100.0, 98.0))
            ++links;
        else if (innerhalb(l, 20.8, 33.0, 100.0, 98.0))
            ++rechts;
        else
            ADD_FAILURE() << "dash at " << l.x1 / kFaktor << ".." << l.x2 / kFaktor << " y " << l.y1 / kFaktor + 75;
    }
    EXPECT_GT(links, 0);
    EXPECT_GT(rechts, 0);
    profiletabellenleeren();
}

// ---------------------------------------------------------------------------
// White boxes behind the well while a measuring rod draws its lines

// Left of the log one box covers the backfill column; around the log one box
// per layer covers it on both sides of the log; the casing gets one box from
// its top to its last base.
TEST_F(BrunnenPruefung, WhiteBoxesBehindBackfillAndCasing)
{
    messlattenkasten = [] { return true; };
    {
        auto p = brunnen(0, {{0.8f, 1.0f, "Tonsperre", 0}, {0.8f, 4.0f, "Kies", 0}});
        ASSERT_TRUE(zeichnebrunnen(0, *p, 1));
        EXPECT_TRUE(hatflaeche(flaechen(trace), 14.2, 100.5, 15.0, 96.5)) << flaechenliste(flaechen(trace)).toStdString();
    }
    trace.clear();
    {
        auto p = brunnen(1, {{0.6f, 1.0f, "Tonsperre", 0}, {0.8f, 4.0f, "Kies", 0}});
        ASSERT_TRUE(zeichnebrunnen(1, *p, 1));
        const auto f = flaechen(trace);
        EXPECT_TRUE(hatflaeche(f, 14.4, 101.0, 16.6, 100.0)) << flaechenliste(f).toStdString();
        EXPECT_TRUE(hatflaeche(f, 14.2, 100.0, 16.8, 97.0)) << flaechenliste(f).toStdString();
    }
    trace.clear();
    {
        auto p = LogTest::profil(15, {{9.0f, {30, 0, 0, 0}}});
        p->ausbaudarstellen = JA;
        p->ausbaubreite = 0.4f;
        p->okausbau = -0.3f;
        p->anzausbau = 2;
        (*p->ausbau)[1] = rverfuellausbau{1, 3.0f, QStringLiteral("Vollrohr"), {}, {}, {}, 5};
        (*p->ausbau)[2] = rverfuellausbau{1, 5.0f, QStringLiteral("Filterrohr"), {}, {}, {}, 5};
        ASSERT_TRUE(zeichneausbau(*p, 1));
        const auto f = flaechen(trace);
        EXPECT_TRUE(hatflaeche(f, 14.6, 100.3, 15.0, 95.0)) << flaechenliste(f).toStdString();
    }
}

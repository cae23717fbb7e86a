// The 3-D picture and the iso-line picture checked against results worked
// out by hand: ground area, surface and volume of planes over rings and
// rectangles crossing the zero level; iso lines of planes at levels through
// the net's points; the class fills of triangles whose corners sit on class
// bounds; grids from degenerate and full nets; the view from the four sides
// and edge-on; the painting order of two surfaces one behind the other; and
// the net lines of the painted picture.
#include "plottest.h"

#include "dxf/dreidee.h"
#include "dxf/plotisos.h"
#include "graphics/stift.h"
#include "platform/modal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <utility>
#include <vector>

using namespace plottest;

namespace
{

using Funktion = std::function<double(double, double)>;

// A grid of nx x ny tiles over [x0, x1] x [y0, y1], two counter-clockwise
// triangles per tile (the tile's diagonal runs from its lower right to its
// upper left corner), with the values f(x, y).
Punktmenge raster(int nx, int ny, double x0, double x1, double y0, double y1, const Funktion& f)
{
    Punktmenge p;
    for (int i = 0; i <= nx; ++i)
        for (int j = 0; j <= ny; ++j) {
            const double x = x0 + (x1 - x0) * i / nx, y = y0 + (y1 - y0) * j / ny;
            p.punkt(x, y, f(x, y));
        }
    const auto P = [ny](int i, int j) { return qint32(i * (ny + 1) + j + 1); };
    for (int i = 0; i < nx; ++i)
        for (int j = 0; j < ny; ++j) {
            p.dreieck(P(i, j), P(i + 1, j), P(i, j + 1));
            p.dreieck(P(i + 1, j), P(i + 1, j + 1), P(i, j + 1));
        }
    return p;
}

// The square [0, 3]² without the hole [1, 2]²: eight counter-clockwise
// triangles around the hole, with the values f(x, y).
Punktmenge ring(const Funktion& f)
{
    Punktmenge p;
    for (auto [x, y] : {std::pair{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}})
        p.punkt(x, y, f(x, y));
    // Outer corners 1..4, inner corners 5..8, both counter-clockwise.
    for (qint32 k = 0; k < 4; ++k) {
        const qint32 a = k + 1, b = (k + 1) % 4 + 1, i = k + 5, j = (k + 1) % 4 + 5;
        p.dreieck(a, b, j);
        p.dreieck(a, j, i);
    }
    return p;
}

// Title "/" text of the next n message boxes, each answered with `knopf`.
void boxen(QStringList& texte, int n, int knopf = 1)
{
    for (int i = 0; i < n; ++i)
        platform::queueResponder([&texte, knopf](platform::ModalRequest& r) {
            texte << r.title + QLatin1Char('/') + r.text;
            return knopf;
        });
}

// The line records of a trace as (x1, y1, x2, y2).
using Strich = std::array<double, 4>;

std::vector<Strich> striche(const QStringList& zeilen)
{
    std::vector<Strich> r;
    for (const QString& z : zeilen) {
        const QStringList f = z.split(QLatin1Char(' '));
        if (f[0] == QStringLiteral("line"))
            r.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
    }
    return r;
}

// A segment with its ends in a fixed order, so that a -> b and b -> a compare equal.
Strich ungerichtet(Strich s)
{
    if (std::make_pair(s[2], s[3]) < std::make_pair(s[0], s[1]))
        s = {s[2], s[3], s[0], s[1]};
    return s;
}

// The segments of `mit` that `ohne` does not hold (counted with repeats).
std::vector<Strich> zusaetzlich(const std::vector<Strich>& mit, const std::vector<Strich>& ohne)
{
    std::map<Strich, int> rest;
    for (const Strich& s : ohne)
        ++rest[ungerichtet(s)];
    std::vector<Strich> r;
    for (const Strich& s : mit) {
        auto it = rest.find(ungerichtet(s));
        if (it != rest.end() && it->second > 0)
            --it->second;
        else
            r.push_back(ungerichtet(s));
    }
    return r;
}

// Area of a fill record "fill r g b n x1 y1 ...".
double fuellflaeche(const QStringList& f)
{
    const int n = f[4].toInt();
    double a = 0;
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        a += f[5 + 2 * i].toDouble() * f[6 + 2 * j].toDouble() - f[5 + 2 * j].toDouble() * f[6 + 2 * i].toDouble();
    }
    return std::abs(a) / 2;
}

// The part of a triangle of area a with the sorted corner values h1 <= h2 <=
// h3 where the linear value is at most L.
double flaecheBis(double a, double h1, double h2, double h3, double L)
{
    if (L <= h1)
        return 0;
    if (L >= h3)
        return a;
    if (L <= h2)
        return a * (L - h1) * (L - h1) / ((h2 - h1) * (h3 - h1));
    return a * (1 - (h3 - L) * (h3 - L) / ((h3 - h1) * (h3 - h2)));
}

} // namespace

// ---------------------------------------------------------------------------
// Area and volume

TEST(DreidBildPruefVolumen, RingsAndPlanesCrossingZeroAgainstHandWorkedValues)
{
    struct Fall {
        const char* name;
        Punktmenge netz;
        double grund, ober, plus, minus, summe;
        double ausgleich; // the level where the positive and negative volumes balance
    };
    const double w2 = std::sqrt(2.0), w3 = std::sqrt(3.0);
    Fall faelle[] = {
        // The ring of area 9 - 1 = 8 under x + y: the square's 27 less the
        // hole's 3; V(L) = 24 - 8L vanishes at 3.
        {"ring under x + y", ring([](double x, double y) { return x + y; }), 8, 8 * w3, 24, 0, 24, 3},
        // x + y - 3 is odd about the ring's centre: above zero the square's
        // corner triangle (4.5) less the hole's (1/6).
        {"ring under x + y - 3", ring([](double x, double y) { return x + y - 3; }), 8, 8 * w3, 13.0 / 3, -13.0 / 3,
         0, 0},
        // The rectangle 3 x 2 in 3 x 2 tiles. x - 1: zero along grid lines.
        {"x - 1, zero along tile edges", raster(3, 2, 0, 3, 0, 2, [](double x, double) { return x - 1; }), 6,
         6 * w2, 4, -1, 3, 0.5},
        // x - 1.5: zero through the middle of the tiles.
        {"x - 1.5, zero across the tiles", raster(3, 2, 0, 3, 0, 2, [](double x, double) { return x - 1.5; }), 6,
         6 * w2, 2.25, -2.25, 0, 0},
        // x + y - 2: zero along the tiles' diagonals; below zero the corner
        // triangle of area 2 and mean value -2/3.
        {"x + y - 2, zero along diagonals", raster(3, 2, 0, 3, 0, 2, [](double x, double y) { return x + y - 2; }),
         6, 6 * w3, 13.0 / 3, -4.0 / 3, 3, 0.5},
        // y - x: zero through the points (0, 0), (1, 1), (2, 2), across the
        // triangles there; above zero the triangle of area 2 and mean 2/3.
        {"y - x, zero through points", raster(3, 2, 0, 3, 0, 2, [](double x, double y) { return y - x; }), 6,
         6 * w3, 4.0 / 3, -13.0 / 3, -3, -0.5},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tiso t;
        const Volumenbericht r =
            t.volumenberechnen(f.netz.kel, f.netz.inz.data(), f.netz.x.data(), f.netz.y.data(), f.netz.w.data());
        EXPECT_NEAR(r.grundflaeche, f.grund, 1e-9);
        EXPECT_NEAR(r.oberflaeche, f.ober, 1e-9);
        EXPECT_NEAR(r.volumenplus, f.plus, 1e-9);
        EXPECT_NEAR(r.volumenminus, f.minus, 1e-9);
        EXPECT_NEAR(r.volumen, f.summe, 1e-9);
        ASSERT_TRUE(r.mitausgleich);
        double lo = 1e30, hi = -1e30;
        for (size_t i = 1; i < f.netz.w.size(); ++i)
            lo = std::min(lo, f.netz.w[i]), hi = std::max(hi, f.netz.w[i]);
        const double schritt = (hi - lo) / 5000;
        // The balance lies on a level of the search; what is left over is at
        // most half a step times the ground area.
        EXPECT_NEAR(r.ausgleichswert, f.ausgleich, schritt);
        EXPECT_LE(r.differenzvolumen, f.grund * schritt / 2 + 1e-9);
    }
}

TEST(DreidBildPruefVolumen, ReportOfAPlanePartlyBelowZero)
{
    // x - 1 over the rectangle 3 x 2: 4 above zero, 1 below, balanced at
    // 0.5 (2500 steps of 3/5000 from -1).
    Punktmenge p = raster(3, 2, 0, 3, 0, 2, [](double x, double) { return x - 1; });
    QStringList zeilen;
    imdialog([&zeilen](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Fläche und Volumen"));
        for (int i : w.ids())
            zeilen << w.text(i);
        w.click(control(w, QStringLiteral("&OK")));
    });
    tiso t;
    t.volumenflaeche(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    for (const char* z : {"Grundfläche  = 6.0000", "Oberfläche  = 8.4853", "Volumen (+)  = 4.0000",
                          "Volumen (-)  = -1.0000", "Summe Volumen  = 3.0000",
                          "Volumenausgleich bei einem Wert von: 0.50000", "Zugehöriges Differenz-Volumen  = 0.0000"})
        EXPECT_TRUE(zeilen.contains(QString::fromUtf8(z))) << z << "\n" << zeilen.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// Iso lines of planes at levels through the net's points

namespace
{

class DreidBildPruefIso : public PlotTest
{
  protected:
    // The value f on 4 x 4 tiles of 1000 device units from (1000, 1000); the
    // levels are the whole numbers `erste`, `erste` + 1, ... (ten of them).
    std::vector<Strich> isolinien(const Funktion& f, int erste)
    {
        traceStart();
        Punktmenge p = raster(4, 4, 1000, 5000, 1000, 5000, [&f](double x, double y) {
            return f((x - 1000) / 1000, (y - 1000) / 1000);
        });
        tiso t;
        t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                      nullptr, p.w.data(), p.boa.data());
        // Ten classes of width 1: the bounds hmin + (i - 0.5) are the levels.
        t.anzcolfla = 10;
        t.hminfarb = erste - 0.5;
        t.hmaxfarb = erste + 8.5;
        t.boollinien = 5;
        t.boolumriss = 6;
        t.boolnetz = 6;
        t.schr = 6;
        const double g = geraetfaktor;
        EXPECT_GT(g / 2, 6000.0);
        EXPECT_TRUE(t.flaechenfarben(0, 0, 0.5, 1, 0, 0, g / 2, g, 1, 1));
        for (int k = 1; k <= 10; ++k)
            EXPECT_DOUBLE_EQ(t.hll[k], erste + k - 1);
        // Only the lines left of the colour bar.
        std::vector<Strich> r;
        for (const Strich& s : striche(trace.lines()))
            if (s[0] <= g / 2 && s[2] <= g / 2)
                r.push_back(s);
        return r;
    }
};

// Checks that the segments of one level cover the straight line from a to b
// (in device units) whole, without a gap.
void deckt(std::vector<Strich> stuecke, double ax, double ay, double bx, double by)
{
    const double lx = bx - ax, ly = by - ay, laenge = std::hypot(lx, ly);
    std::vector<std::pair<double, double>> t;
    for (const Strich& s : stuecke) {
        double t1 = ((s[0] - ax) * lx + (s[1] - ay) * ly) / laenge;
        double t2 = ((s[2] - ax) * lx + (s[3] - ay) * ly) / laenge;
        t.push_back({std::min(t1, t2), std::max(t1, t2)});
    }
    std::sort(t.begin(), t.end());
    double bis = 0;
    for (const auto& [von, nach] : t) {
        EXPECT_LE(von, bis + 3) << "gap at " << bis << " of " << laenge;
        bis = std::max(bis, nach);
    }
    EXPECT_NEAR(bis, laenge, 3);
}

} // namespace

TEST_F(DreidBildPruefIso, LevelsThroughPointsAcrossTheTriangles)
{
    // x - y: every whole level runs through points of the grid and crosses
    // the triangles between them; -4 and 4 only touch a corner.
    const std::vector<Strich> alle = isolinien([](double x, double y) { return x - y; }, -4);
    std::map<int, std::vector<Strich>> jestufe;
    for (const Strich& s : alle) {
        const double d1 = (s[0] - s[1]) / 1000, d2 = (s[2] - s[3]) / 1000;
        const int L = int(std::lround(d1));
        EXPECT_NEAR(d1, L, 0.003) << s[0] << "," << s[1];
        EXPECT_NEAR(d2, L, 0.003) << s[2] << "," << s[3];
        jestufe[L].push_back(s);
    }
    for (int L : {-4, 4, 5})
        EXPECT_EQ(jestufe.count(L), 0u) << "level " << L << " touches the net at one corner at most";
    for (int L = -3; L <= 3; ++L) {
        SCOPED_TRACE(L);
        // x - y = L from the square's lower or left side to its upper or right side.
        const double ax = 1000 + 1000 * std::max(0, L), ay = 1000 + 1000 * std::max(0, -L);
        deckt(jestufe[L], ax, ay, ax + 1000 * (4 - std::abs(L)), ay + 1000 * (4 - std::abs(L)));
        double summe = 0;
        for (const Strich& s : jestufe[L])
            summe += std::hypot(s[2] - s[0], s[3] - s[1]);
        EXPECT_NEAR(summe, 1000 * (4 - std::abs(L)) * std::sqrt(2.0), 10) << "each piece once";
    }
}

TEST_F(DreidBildPruefIso, LevelsAlongTheDiagonalsDrawTheEdges)
{
    // x + y: the whole levels run along the tiles' diagonals, where two
    // corners of each triangle have the level's value: the edge is drawn.
    const std::vector<Strich> alle = isolinien([](double x, double y) { return x + y; }, 0);
    std::map<int, std::vector<Strich>> jestufe;
    for (const Strich& s : alle) {
        const double s1 = (s[0] + s[1]) / 1000 - 2, s2 = (s[2] + s[3]) / 1000 - 2;
        const int L = int(std::lround(s1));
        EXPECT_NEAR(s1, L, 0.003) << s[0] << "," << s[1];
        EXPECT_NEAR(s2, L, 0.003) << s[2] << "," << s[3];
        jestufe[L].push_back(s);
    }
    for (int L : {0, 8, 9})
        EXPECT_EQ(jestufe.count(L), 0u) << "level " << L;
    for (int L = 1; L <= 7; ++L) {
        SCOPED_TRACE(L);
        const int n = L <= 4 ? L : 8 - L; // diagonals on the line
        const double ax = 1000 + 1000 * (L <= 4 ? 0 : L - 4), ay = 1000 + 1000 * (L <= 4 ? L : 4);
        deckt(jestufe[L], ax, ay, ax + 1000 * n, ay - 1000 * n);
    }
}

// ---------------------------------------------------------------------------
// Class fills of a triangle with corners on the class bounds

class DreidBildPruefKlassen : public PlotTest
{
  protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        traceStart();
        pspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        alt = farbtabelle;
        // Class i is filled in red i * 40 (and nothing else has that colour).
        for (int i = 1; i <= 5; ++i)
            farbtabelle[size_t(i)] = rcolor_ext{quint8(40 * i), 7, 9};
        trace.clear();
    }
    void TearDown() override
    {
        farbtabelle = alt;
        PlotTest::TearDown();
    }
    decltype(farbtabelle) alt;
};

TEST_F(DreidBildPruefKlassen, ClassAreasOfCornersOnTheBounds)
{
    // The triangle (1000, 1000), (11000, 1000), (1000, 9000) of area 4e7
    // over the classes 0..2.5..5..7.5..10.
    const double xs[3] = {1000, 11000, 1000}, ys[3] = {1000, 1000, 9000};
    const double a = 10000.0 * 8000 / 2;
    thlf3d hl{};
    for (int i = 0; i <= 4; ++i)
        hl[size_t(i)] = 2.5 * i;
    struct Fall {
        const char* name;
        double h[3];
    };
    const Fall faelle[] = {
        {"corners on the lowest, a middle and the highest bound", {0, 5, 10}},
        {"the same corners in another order", {10, 0, 5}},
        {"middle corner on the first inner bound", {0, 2.5, 10}},
        {"two corners on an inner bound", {2.5, 2.5, 10}},
        {"two corners on the upper inner bound", {0, 7.5, 7.5}},
        {"values beyond both ends", {-5, 5, 15}},
        {"wholly inside the second class", {3, 4, 4.5}},
        {"across classes between the bounds", {1, 9, 6}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        trace.clear();
        t3d t;
        t.farbabfrage(f.h[0], f.h[1], f.h[2], xs[0], xs[1], xs[2], ys[0], ys[1], ys[2], 4, hl);
        std::map<int, double> gefuellt;
        for (const QString& z : trace.lines()) {
            const QStringList s = z.split(QLatin1Char(' '));
            if (s[0] != QStringLiteral("fill"))
                continue;
            const int klasse = s[1].toInt() / 40;
            ASSERT_TRUE(klasse >= 1 && klasse <= 4 && s[1].toInt() % 40 == 0) << z.toStdString();
            gefuellt[klasse] += fuellflaeche(s);
        }
        std::array<double, 3> h = {f.h[0], f.h[1], f.h[2]};
        std::sort(h.begin(), h.end());
        for (int i = 1; i <= 4; ++i) {
            const double soll = flaecheBis(a, h[0], h[1], h[2], hl[size_t(i)]) -
                                flaecheBis(a, h[0], h[1], h[2], hl[size_t(i - 1)]);
            EXPECT_NEAR(gefuellt[i], soll, a * 1e-3) << "class " << i;
        }
    }
}

// ---------------------------------------------------------------------------
// Grids from nets

TEST(DreidBildPruefGitter, NetsWithoutAreaGiveNoTileGridOrOneMessage)
{
    // One point, or points that the triangulator cannot cut into
    // triangles: no triangles, so no grid triangle either.
    struct Fall {
        const char* name;
        std::vector<std::array<double, 3>> punkte;
    };
    const Fall faelle[] = {
        {"one point", {{2, 3, 1}}},
        {"equal points", {{2, 3, 1}, {2, 3, 1}, {2, 3, 1}}},
        {"collinear points", {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Punktmenge p;
        for (const auto& q : f.punkte)
            p.punkt(q[0], q[1], q[2]);
        QStringList netzmeldungen; // whatever the triangulator says
        boxen(netzmeldungen, 5);
        p.triangulieren();
        platform::clearResponders();
        ASSERT_EQ(p.kel, 0);
        t3d t;
        t.rechteckmitdialog = false;
        t.anzux = t.anzuy = 4;
        QStringList texte;
        boxen(texte, 1);
        EXPECT_FALSE(t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                    p.y.data(), p.w.data(), 0, 0, 1, 1));
        EXPECT_EQ(texte, QStringList{QStringLiteral("Fehler/kelrect <= 0 ")});
        EXPECT_EQ(t.kelrect, 0);
        EXPECT_EQ(t.dreideesystem, t3d::System::rechtecke);
        platform::clearResponders();
    }
    // A flat triangle given by hand (its corners on one line): its plane
    // cannot be solved, which is reported once, not for every grid point;
    // only the grid points on the line lie in it, so no tile is whole.
    Punktmenge p;
    p.punkt(0, 0, 1);
    p.punkt(2, 2, 3);
    p.punkt(1, 1, 2);
    p.dreieck(1, 2, 3);
    t3d t;
    t.rechteckmitdialog = false;
    t.anzux = t.anzuy = 4;
    QStringList texte;
    boxen(texte, 25);
    EXPECT_FALSE(t.initrechteck(false, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                p.w.data(), 0, 0, 1, 1));
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Fehler/Determinante singulär => \n Gleichungssystem nicht lösbar "),
                                  QStringLiteral("Fehler/kelrect <= 0 ")}));
    EXPECT_EQ(t.kelrect, 0);
    platform::clearResponders();
}

TEST(DreidBildPruefGitter, NetOfFifteenThousandPointsAndTrianglesIsTakenOneMoreIsNot)
{
    // 15000 points, the first three making the one triangle, which is given
    // 15000 times; one point or one triangle more is refused.
    struct Fall {
        qint32 punkte, dreiecke;
        bool ok;
    };
    const Fall faelle[] = {{15000, 15000, true}, {15001, 1, false}, {3, 15001, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.punkte << " points, " << f.dreiecke << " triangles");
        Punktmenge p;
        p.punkt(0, 0, 1);
        p.punkt(1, 0, 2);
        p.punkt(0, 1, 3);
        for (qint32 i = 4; i <= f.punkte; ++i)
            p.punkt(i, -1, 0);
        for (qint32 k = 1; k <= f.dreiecke; ++k)
            p.dreieck(1, 2, 3);
        t3d t;
        t.rechteckmitdialog = false;
        QStringList texte;
        if (!f.ok)
            boxen(texte, 1);
        EXPECT_EQ(t.initdreieck(QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                p.w.data(), 0, 0, 1, 1),
                  f.ok);
        if (f.ok) {
            EXPECT_EQ(t.kknrect, f.punkte);
            EXPECT_EQ(t.kelrect, f.dreiecke);
            EXPECT_EQ(t.zrect[3], 3);
        } else {
            EXPECT_EQ(texte, QStringList{QStringLiteral("Fehler/Programmierfehler in dreidee !")});
        }
        EXPECT_EQ(t.dreideesystem, t3d::System::dreiecke);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
}

// ---------------------------------------------------------------------------
// The view from the four sides and edge-on

namespace
{

// The square [-1, 1]² in two counter-clockwise triangles with the values
// f, as the 3-D picture's own net (no dialogs).
Punktmenge quadrat(const Funktion& f)
{
    Punktmenge p;
    for (auto [x, y] : {std::pair{-1, -1}, {1, -1}, {1, 1}, {-1, 1}})
        p.punkt(x, y, f(x, y));
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    return p;
}

} // namespace

TEST(DreidBildPruefAnsicht, EyeOnEachOfTheFourSidesAtTheSurfacesHeight)
{
    // The flat square's mean point is the origin. The eye at distance 10 on
    // a side looks horizontally at it; a point is seen at (its distance to
    // the right, its height) over its depth, in parallel without the depth.
    Punktmenge q = quadrat([](double, double) { return 0.0; });
    struct Fall {
        const char* seite;
        double ex, ey;
        // The picture of (0.5, 0.25, 0.75): right, up and depth.
        double rechts, tiefe;
    };
    const Fall faelle[] = {
        {"front", 0, -10, 0.5, 10.25},   // looks along +y: right is +x
        {"right", 10, 0, 0.25, 9.5},     // looks along -x: right is +y
        {"behind", 0, 10, -0.5, 9.75},   // looks along -y: right is -x
        {"left", -10, 0, -0.25, 10.5},   // looks along +x: right is -y
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.seite);
        t3d t;
        t.rechteckmitdialog = false;
        ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                                  q.w.data(), 0, 0, 1, 1));
        t.xaug = f.ex;
        t.yaug = f.ey;
        t.zaug = 0;
        t.mitwaende = 6;
        ASSERT_TRUE(t.koordwandeln());
        double xa = 0, ya = 0;
        ASSERT_TRUE(t.perspecwerteberechnen(0.5, 0.25, 0.75, xa, ya));
        EXPECT_NEAR(xa, f.rechts / f.tiefe, 1e-12);
        EXPECT_NEAR(ya, 0.75 / f.tiefe, 1e-12);
        // Seen exactly edge-on, both triangles still count as visible: no
        // question, and both in the list.
        ASSERT_TRUE(t.flaechensortieren());
        EXPECT_EQ(t.anzflaechen, 2);
        t.artproj = 6;
        ASSERT_TRUE(t.koordwandeln());
        ASSERT_TRUE(t.perspecwerteberechnen(0.5, 0.25, 0.75, xa, ya));
        EXPECT_NEAR(xa, f.rechts, 1e-12);
        EXPECT_NEAR(ya, 0.75, 1e-12);
        ASSERT_TRUE(t.flaechensortieren());
        EXPECT_EQ(t.anzflaechen, 2);
        EXPECT_EQ(platform::pendingResponders(), 0);
    }
}

TEST(DreidBildPruefAnsicht, SlopeSeenFromBelowShowsNothing)
{
    // The plane z = y rises away from the front. From the front at height 0
    // the eye looks on its upper side; from behind at height 0 the plane
    // passes above the eye, which sees its underside only.
    Punktmenge q = quadrat([](double, double y) { return y; });
    t3d t;
    t.rechteckmitdialog = false;
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(), q.y.data(),
                              q.w.data(), 0, 0, 1, 1));
    t.mitwaende = 6;
    t.xaug = 0;
    t.yaug = -10;
    t.zaug = 0;
    ASSERT_TRUE(t.koordwandeln());
    ASSERT_TRUE(t.flaechensortieren());
    EXPECT_EQ(t.anzflaechen, 2);
    t.yaug = 10;
    ASSERT_TRUE(t.koordwandeln());
    // "OK" goes on with the empty picture, "Abbruch" ends it.
    for (int knopf : {1, 2}) {
        QStringList texte;
        boxen(texte, 1, knopf);
        EXPECT_EQ(t.flaechensortieren(), knopf == 1);
        ASSERT_EQ(texte.size(), 1);
        EXPECT_TRUE(texte[0].endsWith(QStringLiteral("/Keine Fläche des Feldes sichtbar !"))) << texte[0].toStdString();
        EXPECT_EQ(t.anzflaechen, 0);
        platform::clearResponders();
    }
}

// ---------------------------------------------------------------------------
// Painting

namespace
{

class DreidBildPruefMalen : public PlotTest
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        PlotTest::TearDown();
    }
    // The picture of t without its dialog, as trace lines.
    QStringList malen(t3d& t)
    {
        traceStart();
        EXPECT_TRUE(t.flaechendarstellen(false, 1, 2));
        return trace.lines();
    }
    // The fill colours ("r g b") in drawing order.
    static QStringList fuellfarben(const QStringList& zeilen)
    {
        QStringList r;
        for (const QString& l : zeilen)
            if (l.startsWith(QStringLiteral("fill ")))
                r << l.section(QLatin1Char(' '), 1, 3);
        return r;
    }
};

} // namespace

TEST_F(DreidBildPruefMalen, TheNearerSurfaceIsPaintedOverTheFartherOne)
{
    // Two flat squares one behind the other: the near one at height 0 over
    // y -2..-1, the far one lower, at -0.8 over y 1..3. From the eye at
    // (0, -10, 2) the far one shows partly behind the near one.
    Punktmenge p;
    for (auto [x, y, w] : {std::array<double, 3>{-1, -2, 0}, {1, -2, 0}, {1, -1, 0}, {-1, -1, 0},
                           {-1, 1, -0.8}, {1, 1, -0.8}, {1, 3, -0.8}, {-1, 3, -0.8}})
        p.punkt(x, y, w);
    p.dreieck(5, 6, 8); // the far square first
    p.dreieck(6, 7, 8);
    p.dreieck(1, 2, 4);
    p.dreieck(2, 3, 4);
    t3d t;
    t.rechteckmitdialog = false;
    ASSERT_TRUE(t.initdreieck(QStringLiteral("Höhe"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                              p.w.data(), 0.1, 0.1, 0.6, 0.6));
    t.xaug = 0;
    t.yaug = -10;
    t.zaug = 2;
    t.hnull = -1;
    t.mitwaende = 6;
    t.mitnetz = 6;
    t.anzcolfla = 4;
    t.hminfarb = -0.8;
    t.hmaxfarb = 0;
    const QStringList zeilen = malen(t);
    // The far square lies, on the picture, partly behind the near one.
    double nahunten = 1e9, nahoben = -1e9, fernunten = 1e9, fernoben = -1e9;
    for (qint32 i = 1; i <= 8; ++i) {
        const double y = t.xytr[2][size_t(i)];
        if (i <= 4)
            nahunten = std::min(nahunten, y), nahoben = std::max(nahoben, y);
        else
            fernunten = std::min(fernunten, y), fernoben = std::max(fernoben, y);
    }
    ASSERT_TRUE(fernoben > nahunten && fernunten < nahoben) << "the squares do not overlap on the picture";
    // The list runs from near to far; the painting from far to near.
    ASSERT_EQ(t.anzflaechen, 4);
    EXPECT_EQ(std::max(t.ifl0[1], t.ifl0[2]), 4);
    EXPECT_EQ(std::min(t.ifl0[1], t.ifl0[2]), 3);
    const QStringList farben = fuellfarben(zeilen);
    ASSERT_GE(farben.size(), 4 + 4);
    // The colour bar comes last, class 1 (the far square's -0.8) first.
    const QString fern = farben[farben.size() - 4], nah = farben[farben.size() - 1];
    ASSERT_NE(fern, nah);
    const QStringList flaechen = farben.mid(0, farben.size() - 4);
    EXPECT_EQ(flaechen, (QStringList{fern, fern, nah, nah}));
}

TEST_F(DreidBildPruefMalen, NetLinesOfTilesWithAndWithoutDiagonals)
{
    // The tilted square on 2 x 2 tiles, seen from in front and above.
    Punktmenge q = quadrat([](double x, double y) { return 0.3 * x + 0.2 * y; });
    const auto einrichten = [&q](t3d& t, bool kacheln) {
        t.rechteckmitdialog = false;
        t.anzux = t.anzuy = 2;
        const bool ok = kacheln ? t.initrechteck(false, QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(),
                                                 q.x.data(), q.y.data(), q.w.data(), 0.1, 0.1, 0.6, 0.6)
                                : t.initdreieck(QStringLiteral("Wert"), q.kel, q.kkn, q.inz.data(), q.x.data(),
                                                q.y.data(), q.w.data(), 0.1, 0.1, 0.6, 0.6);
        EXPECT_TRUE(ok);
        t.xaug = 0.3;
        t.yaug = -10;
        t.zaug = 6;
        t.hnull = -1;
        t.mitwaende = 6;
        t.anzcolfla = 4;
        t.hminfarb = -0.5;
        t.hmaxfarb = 0.5;
    };
    t3d t;
    einrichten(t, true);
    t.mitnetz = 6;
    const QStringList ohne = malen(t);
    EXPECT_GE(fuellfarben(ohne).size(), 8); // every grid triangle filled
    ASSERT_EQ(t.kelrect, 8);
    ASSERT_EQ(t.anzflaechen, 8);

    // The net in a pen of its own: the tiles' four edges each, no diagonal.
    rstifttype_ext gruen;
    gruen.penwidth = 0.25f;
    gruen.r = 0;
    gruen.g = 128;
    gruen.b = 0;
    t.setzenetzstift(gruen);
    t.mitnetz = 5;
    const QStringList mit = malen(t);
    const std::vector<Strich> netz = zusaetzlich(striche(mit), striche(ohne));
    EXPECT_EQ(netz.size(), 16u); // 4 tiles x 4 edges
    std::vector<Strich> verschieden = netz;
    std::sort(verschieden.begin(), verschieden.end());
    verschieden.erase(std::unique(verschieden.begin(), verschieden.end()), verschieden.end());
    EXPECT_EQ(verschieden.size(), 12u); // the 2 x 3 + 3 x 2 edges of the tiles
    // Every net line is drawn in the net pen.
    {
        QString stift;
        std::vector<Strich> gruenestriche;
        for (const QString& l : mit) {
            if (l.startsWith(QStringLiteral("pen ")))
                stift = l.section(QLatin1Char(' '), 1, 3);
            else if (l.startsWith(QStringLiteral("line ")) && stift == QStringLiteral("0 128 0"))
                gruenestriche.push_back(striche({l})[0]);
        }
        EXPECT_EQ(zusaetzlich(netz, gruenestriche).size(), 0u) << "net lines outside the net pen";
    }
    // Fills are the same as without the net.
    EXPECT_EQ(fuellfarben(mit), fuellfarben(ohne));

    // With the diagonals: each tile's diagonal, from its lower right to its
    // upper left corner, once from each of its two triangles.
    t.mitdreieckrect = 5;
    const std::vector<Strich> diagonal = zusaetzlich(striche(malen(t)), striche(mit));
    ASSERT_EQ(diagonal.size(), 8u);
    for (const Strich& s : diagonal)
        EXPECT_LT((s[0] - s[2]) * (s[1] - s[3]), 0) << "a diagonal from lower left to upper right";

    // The net itself: all three edges of each triangle.
    t3d n;
    einrichten(n, false);
    n.mitnetz = 6;
    const QStringList nohne = malen(n);
    n.mitnetz = 5;
    const std::vector<Strich> nnetz = zusaetzlich(striche(malen(n)), striche(nohne));
    EXPECT_EQ(nnetz.size(), 6u);
}

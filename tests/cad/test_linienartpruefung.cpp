// The decorations of plain lines drawn on their own: arrow lines and where
// their heads point, dimension lines (their halves, heads, ticks and how the
// label is fitted, turned or left out), the six line symbols stroke by stroke
// at several directions and lengths, the symbols' pen and clipping state,
// curve polygons and arrows at their smallest, circles of no radius, the
// rubber bands of lines, rectangles and circles, and handles on the screen
// and the printer. The text trace gives every stroke in device units; the
// expected strokes are built here from the line's geometry.
#include "base/zahlen.h"
#include "cad/bezier.h"
#include "cad/objekt.h"
#include "graphics/ghost.h"
#include "graphics/hilfen.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/textroutinen.h"
#include "graphics/zeichensatz.h"
#include "tests/cad/cadtest.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace
{

struct Strich {
    double x1, y1, x2, y2;
    double laenge() const { return std::hypot(x2 - x1, y2 - y1); }
};

struct Flaeche {
    int r, g, b;
    std::vector<std::pair<double, double>> punkte;
};

struct Text {
    double x, y, winkel, groesse;
    QString zeichen;
};

std::vector<Strich> striche(const QStringList& z)
{
    std::vector<Strich> r;
    for (const QString& s : z)
        if (s.startsWith(u"line ")) {
            const QStringList w = s.split(u' ');
            r.push_back({w[1].toDouble(), w[2].toDouble(), w[3].toDouble(), w[4].toDouble()});
        }
    return r;
}

std::vector<Flaeche> flaechen(const QStringList& z)
{
    std::vector<Flaeche> r;
    for (const QString& s : z)
        if (s.startsWith(u"fill ")) {
            const QStringList w = s.split(u' ');
            Flaeche f{w[1].toInt(), w[2].toInt(), w[3].toInt(), {}};
            const int n = w[4].toInt();
            for (int i = 0; i < n; ++i)
                f.punkte.push_back({w[5 + 2 * i].toDouble(), w[6 + 2 * i].toDouble()});
            r.push_back(f);
        }
    return r;
}

std::vector<Text> texte(const QStringList& z)
{
    std::vector<Text> r;
    for (const QString& s : z)
        if (s.startsWith(u"text ")) {
            const QStringList w = s.split(u' ');
            r.push_back({w[1].toDouble(), w[2].toDouble(), w[4].toDouble(), w[5].toDouble(), s.section(u'"', 1, 1)});
        }
    return r;
}

/// The strokes and the fills that are not white, as the trace wrote them.
QStringList striche_und_farbflaechen(const QStringList& z)
{
    QStringList r;
    for (const QString& s : z)
        if (s.startsWith(u"line ") || (s.startsWith(u"fill ") && !s.startsWith(u"fill 255 255 255 ")))
            r << s;
    return r;
}

std::string zeilen(const QStringList& z) { return z.join(u'\n').toStdString(); }

/// One expected stroke, or a choice of strokes of which one must be drawn.
struct Erwartet {
    std::vector<Strich> wahl;
    QString was;
    bool pflicht = true; ///< false: it may be left out
};

class LinienartPruefung : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        alterhintergrund = texthintergrundloeschen;
        altesclipping = rechteckclipping;
        abbilden(0, 200, 0, 200);
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        texthintergrundloeschen = alterhintergrund;
        rechteckclipping = altesclipping;
        CadTest::TearDown();
    }
    int alterhintergrund = 5;
    bool altesclipping = true;

    /// The frame 0.05 .. 0.95 of the sheet shows x1..x2 by y1..y2.
    void abbilden(double x1, double x2, double y1, double y2)
    {
        xa = x1;
        xb = x2;
        ya = y1;
        yb = y2;
        pspace(0.05, 0.95, 0.05, 0.95);
        map(x1, x2, y1, y2);
        trace.clear();
    }
    double gx(double x) const { return (0.05 + 0.9 * (x - xa) / (xb - xa)) * geraetfaktor; }
    double gy(double y) const { return (0.05 + 0.9 * (y - ya) / (yb - ya)) * geraetfaktor; }
    /// One drawing unit of y in device units.
    double einheit() const { return 0.9 * geraetfaktor / (yb - ya); }
    /// The drawing editor's scales of this frame on an A4 sheet.
    double massx() const { return (xb - xa) / (0.9 * 297); }
    double massy() const { return (yb - ya) / (0.9 * 297); }

    static std::unique_ptr<tobjekt_mincad> linienobjekt(const tlinie_mincad& l)
    {
        auto o = std::make_unique<tobjekt_mincad>();
        o->setzeart(tcollecart::cl_linie_);
        *o->linie = l;
        return o;
    }
    QStringList zeichne(tobjekt_mincad& o)
    {
        trace.clear();
        o.zeichne(massx(), massy(), 1);
        return trace.lines();
    }
    QStringList zeichne(const tlinie_mincad& l)
    {
        auto o = linienobjekt(l);
        return zeichne(*o);
    }
    /// The character height at the size s in drawing units, as the
    /// symbols and arrows take it.
    static double zeichenhoehe(double s)
    {
        const double alt = holectrmag();
        ctrmag(s);
        const double d = getzeichenhoehe();
        ctrmag(alt);
        return d;
    }
    /// The trace of a drawing done here in place of the object.
    QStringList nachgezeichnet(const std::function<void()>& f)
    {
        trace.clear();
        f();
        const QStringList z = trace.lines();
        trace.clear();
        return z;
    }

    /// Every expected stroke must be drawn (within tol device units), and
    /// nothing else; strokes shorter than `kurz` device units are left out
    /// on both sides.
    void vergleiche(const std::vector<Erwartet>& erwartet, const std::vector<Strich>& gezeichnet, double tol = 3,
                    double kurz = 3)
    {
        auto gleich = [tol](const Strich& a, const Strich& b) {
            auto nah = [tol](double p, double q) { return std::abs(p - q) <= tol; };
            return (nah(a.x1, b.x1) && nah(a.y1, b.y1) && nah(a.x2, b.x2) && nah(a.y2, b.y2)) ||
                   (nah(a.x1, b.x2) && nah(a.y1, b.y2) && nah(a.x2, b.x1) && nah(a.y2, b.y1));
        };
        std::vector<Strich> rest;
        for (const Strich& s : gezeichnet)
            if (s.laenge() >= kurz)
                rest.push_back(s);
        std::vector<bool> benutzt(rest.size(), false);
        for (const Erwartet& e : erwartet) {
            bool sichtbar = false;
            for (const Strich& w : e.wahl)
                sichtbar = sichtbar || w.laenge() >= kurz + tol;
            bool gefunden = false;
            for (const Strich& w : e.wahl) {
                for (size_t i = 0; i < rest.size() && !gefunden; ++i)
                    if (!benutzt[i] && gleich(w, rest[i])) {
                        benutzt[i] = true;
                        gefunden = true;
                    }
                if (gefunden)
                    break;
            }
            if (sichtbar && e.pflicht) {
                EXPECT_TRUE(gefunden) << "missing " << e.was.toStdString() << ": " << e.wahl[0].x1 << ' '
                                      << e.wahl[0].y1 << ' ' << e.wahl[0].x2 << ' ' << e.wahl[0].y2;
            }
        }
        for (size_t i = 0; i < rest.size(); ++i)
            EXPECT_TRUE(benutzt[i]) << "unexpected stroke " << rest[i].x1 << ' ' << rest[i].y1 << ' ' << rest[i].x2
                                    << ' ' << rest[i].y2;
    }

    double xa = 0, xb = 200, ya = 0, yb = 200;
};

// The geometry of a line: P(t), the left normal, and the strip clipping.
struct Geometrie {
    double x1, y1, ang, len;
    Geometrie(double ax, double ay, double bx, double by)
        : x1(ax), y1(ay), ang(ax == bx && ay == by ? 0 : std::atan2(by - ay, bx - ax)),
          len(std::hypot(bx - ax, by - ay))
    {
    }
    std::pair<double, double> p(double t, double quer = 0) const
    {
        return {x1 + t * std::cos(ang) - quer * std::sin(ang), y1 + t * std::sin(ang) + quer * std::cos(ang)};
    }
    /// Along and across of a point.
    std::pair<double, double> lokal(double x, double y) const
    {
        const double dx = x - x1, dy = y - y1;
        return {dx * std::cos(ang) + dy * std::sin(ang), -dx * std::sin(ang) + dy * std::cos(ang)};
    }
    /// The point lies on the edge of the strip of half-width w.
    bool amrand(double x, double y, double w) const
    {
        auto [a, q] = lokal(x, y);
        const double eps = 1e-7 * (1 + len + w);
        const bool drin = a > -eps && a < len + eps && std::abs(q) < w + eps;
        return drin && (std::abs(a) < eps || std::abs(a - len) < eps || std::abs(std::abs(q) - w) < eps);
    }
    /// The part of a segment inside the strip of half-width w; nothing when
    /// it misses the strip.
    std::optional<std::array<double, 4>> imstreifen(double ax, double ay, double bx, double by, double w) const
    {
        auto [a0, q0] = lokal(ax, ay);
        auto [a1, q1] = lokal(bx, by);
        double t0 = 0, t1 = 1;
        auto kante = [&](double p, double q) { // p t <= q
            if (std::abs(p) < 1e-15)
                return q >= 0;
            const double r = q / p;
            if (p < 0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
            return t0 <= t1;
        };
        const double da = a1 - a0, dq = q1 - q0;
        if (!kante(-da, a0) || !kante(da, len - a0) || !kante(-dq, q0 + w) || !kante(dq, w - q0))
            return std::nullopt;
        return std::array<double, 4>{ax + t0 * (bx - ax), ay + t0 * (by - ay), ax + t1 * (bx - ax),
                                     ay + t1 * (by - ay)};
    }
};

} // namespace

// Arrow lines ------------------------------------------------------------------

TEST_F(LinienartPruefung, ArrowLinesPointTheirHeadsAtTheChosenEnds)
{
    // Kind 6 has its head at the start, kind 7 at the end, kind 8 at both,
    // drawn out from the middle; the first of the arrow and symbol bits
    // decides, whatever else is set.
    struct Fall {
        qint32 bits;
        bool anfang, ende, mitte;
    };
    const Fall faelle[] = {{128, true, false, false},          {256, false, true, false},
                           {512, false, false, true},          {128 | 256, true, false, false},
                           {256 | 512 | 1024, false, true, false}, {512 | 16384, false, false, true},
                           {128 | 3 | 64, true, false, false}};
    const double lage[][4] = {{30, 40, 150, 40}, {150, 60, 40, 170}, {100, 20, 100, 180}};
    for (const Fall& f : faelle)
        for (const auto& p : lage) {
            SCOPED_TRACE(testing::Message() << "bits " << f.bits << " from " << p[0] << ',' << p[1]);
            tlinie_mincad l = cadtest::linie(p[0], p[1], p[2], p[3], f.bits, 30);
            l.myrgb = {200, 30, 7};
            l.penw = 0.35f;
            const QStringList z = zeichne(l);
            // The drawing is the kernel's arrow join from the chosen point,
            // the head the character height long, half as wide, filled in
            // the line's colour and limited to the segment.
            const double s = zeichenhoehe(30);
            const QStringList soll = nachgezeichnet([&] {
                const double mx = (p[0] + p[2]) / 2, my = (p[1] + p[3]) / 2;
                if (f.anfang) {
                    positn(p[2], p[3]);
                    joinpfeil(true, true, 200, p[0], p[1], s, 0.5, 30, 7, false);
                } else if (f.ende) {
                    positn(p[0], p[1]);
                    joinpfeil(true, true, 200, p[2], p[3], s, 0.5, 30, 7, false);
                } else {
                    positn(mx, my);
                    joinpfeil(true, true, 200, p[0], p[1], s, 0.5, 30, 7, false);
                    positn(mx, my);
                    joinpfeil(true, true, 200, p[2], p[3], s, 0.5, 30, 7, false);
                }
            });
            EXPECT_EQ(zeilen(striche_und_farbflaechen(z)), zeilen(striche_und_farbflaechen(soll)));
            // Checked on its own: each head is a fill in the line's colour
            // whose farthest point from the tip lies about s back along the
            // line, never beside the other end.
            const std::vector<Flaeche> koepfe = flaechen(z);
            ASSERT_EQ(koepfe.size(), size_t(f.mitte ? 2 : 1)) << zeilen(z);
            std::vector<std::pair<double, double>> spitzen;
            if (f.anfang || f.mitte)
                spitzen.push_back({p[0], p[1]});
            if (f.ende || f.mitte)
                spitzen.push_back({p[2], p[3]});
            for (const Flaeche& k : koepfe) {
                EXPECT_EQ(std::tie(k.r, k.g, k.b), std::make_tuple(200, 30, 7));
                bool passt = false;
                for (auto [sx, sy] : spitzen) {
                    const double tx = gx(sx), ty = gy(sy);
                    // The direction back from the tip into the line.
                    const double ox = gx(sx == p[0] && sy == p[1] ? p[2] : p[0]) - tx;
                    const double oy = gy(sx == p[0] && sy == p[1] ? p[3] : p[1]) - ty;
                    const double ol = std::hypot(ox, oy);
                    double weitest = 0, quer = 0;
                    bool amspitz = false;
                    for (auto [x, y] : k.punkte) {
                        const double entlang = ((x - tx) * ox + (y - ty) * oy) / ol;
                        weitest = std::max(weitest, entlang);
                        quer = std::max(quer, std::abs((x - tx) * oy - (y - ty) * ox) / ol);
                        amspitz = amspitz || std::hypot(x - tx, y - ty) < 3;
                        if (entlang < -3)
                            weitest = 1e9;
                    }
                    if (amspitz && std::abs(weitest - s * einheit()) < 0.05 * s * einheit() + 3 && quer > 3 &&
                        quer < s * einheit())
                        passt = true;
                }
                EXPECT_TRUE(passt) << zeilen(z);
            }
        }
}

TEST_F(LinienartPruefung, ArrowHeadsOfShortLinesStayOnTheLine)
{
    // A line shorter than its head: the head is cut to the line's length.
    const double s = zeichenhoehe(40);
    for (double anteil : {0.9, 0.4, 0.1}) {
        SCOPED_TRACE(anteil);
        const double laenge = anteil * s;
        const QStringList z = zeichne(cadtest::linie(100, 100, 100 + laenge, 100, 256, 40));
        const std::vector<Flaeche> k = flaechen(z);
        ASSERT_EQ(k.size(), 1u);
        for (auto [x, y] : k[0].punkte) {
            EXPECT_GE(x, gx(100) - 2) << "the head reaches behind the start";
            EXPECT_LE(x, gx(100 + laenge) + 2);
        }
        // It still reaches from the tip back to the start.
        double links = 1e9;
        for (auto [x, y] : k[0].punkte)
            links = std::min(links, x);
        EXPECT_NEAR(links, gx(100), 3);
    }
}

TEST_F(LinienartPruefung, ArrowAndSymbolSizesStayTheSameOnPaperAtEveryScale)
{
    // The same sheet at 1:1 and at ten times the drawing units: the heads,
    // ticks and symbols keep their size on paper.
    auto ausdehnung = [](const QStringList& z) {
        double xa = 1e18, xb = -1e18, ya = 1e18, yb = -1e18;
        for (const Strich& s : striche(z))
            for (auto [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
                xa = std::min(xa, x);
                xb = std::max(xb, x);
                ya = std::min(ya, y);
                yb = std::max(yb, y);
            }
        for (const Flaeche& f : flaechen(z))
            for (auto [x, y] : f.punkte) {
                xa = std::min(xa, x);
                xb = std::max(xb, x);
                ya = std::min(ya, y);
                yb = std::max(yb, y);
            }
        return std::array<double, 4>{xa, xb, ya, yb};
    };
    for (qint32 bits : {256, 512, 1024, 2048, 4096, 8192, 16384, 32768}) {
        SCOPED_TRACE(bits);
        abbilden(0, 200, 0, 200);
        const auto klein = ausdehnung(zeichne(cadtest::linie(50, 100, 150, 100, bits, 25)));
        abbilden(0, 2000, 0, 2000);
        const auto gross = ausdehnung(zeichne(cadtest::linie(500, 1000, 1500, 1000, bits, 25)));
        ASSERT_LT(klein[2] + 10, klein[3]) << "the decoration reaches across the line";
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(klein[size_t(i)], gross[size_t(i)], 4) << i;
    }
}

// Dimension lines ----------------------------------------------------------------

TEST_F(LinienartPruefung, DimensionLinesAreTwoHalvesFromTheMiddleWithHeadsAtMostAQuarterLong)
{
    setwindowsschriften(true);
    const double h = zeichenhoehe(25);
    struct Fall {
        double x1, y1, x2, y2;
        qint32 bits;
    };
    // Long lines keep heads of a character height; a line shorter than
    // four heights gets heads a quarter of its length; without dimension
    // arrows there are no heads at all.
    const Fall faelle[] = {{20, 50, 180, 50, 2},
                           {160, 30, 40, 150, 1},
                           {100, 100, 100 + 2 * h, 100, 3},
                           {100, 100, 100 + 2 * h, 100 + 1.5 * h, 4},
                           {20, 50, 180, 50, 2 | kBitOhneMasspfeile},
                           {100, 100, 100 + 2 * h, 100, 4 | kBitOhneMasspfeile}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.x1 << ',' << f.y1 << " to " << f.x2 << ',' << f.y2 << " bits " << f.bits);
        tlinie_mincad l = cadtest::linie(f.x1, f.y1, f.x2, f.y2, f.bits, 25);
        l.myrgb = {0, 90, 160};
        const QStringList z = zeichne(l);
        const double laenge = std::hypot(f.x2 - f.x1, f.y2 - f.y1);
        const double a = (f.bits & kBitOhneMasspfeile) ? 0 : std::min(h, laenge / 4);
        const double mx = (f.x1 + f.x2) / 2, my = (f.y1 + f.y2) / 2;
        if (a > 0) {
            const QStringList soll = nachgezeichnet([&] {
                positn(mx, my);
                joinpfeil(true, true, 0, f.x1, f.y1, a, 0.5, 90, 160, false);
                positn(mx, my);
                joinpfeil(true, true, 0, f.x2, f.y2, a, 0.5, 90, 160, false);
            });
            EXPECT_EQ(zeilen(striche_und_farbflaechen(z)), zeilen(striche_und_farbflaechen(soll)));
            EXPECT_EQ(flaechen(soll).size(), 2u);
        } else {
            // Two plain halves meeting at the middle, no heads.
            const std::vector<Strich> s = striche(z);
            ASSERT_EQ(s.size(), 2u) << zeilen(z);
            vergleiche({{{{gx(mx), gy(my), gx(f.x1), gy(f.y1)}}, "first half"},
                        {{{gx(mx), gy(my), gx(f.x2), gy(f.y2)}}, "second half"}},
                       s);
            EXPECT_TRUE(striche_und_farbflaechen(z).filter(QStringLiteral("fill ")).isEmpty());
        }
        EXPECT_EQ(holectrori(), 0);
        if (laenge < 50)
            continue;
        // The label, on its white box, reads the length.
        const std::vector<Text> t = texte(z);
        ASSERT_FALSE(t.empty()) << zeilen(z);
        QString alles;
        for (const Text& x : t)
            alles += x.zeichen;
        EXPECT_EQ(alles, realzutext(1, qint32(std::log2(f.bits & 31)) + 1, laenge));
        EXPECT_EQ(flaechen(z).size() - flaechen(striche_und_farbflaechen(z)).size(), 1u) << "one white box";
    }
}

TEST_F(LinienartPruefung, DimensionTicksCrossEachEndHalfACharacterHeightEachWay)
{
    const double h = zeichenhoehe(30);
    const double lagen[][4] = {{30, 60, 170, 60}, {40, 40, 140, 160}, {150, 30, 150, 170}};
    for (const auto& p : lagen) {
        SCOPED_TRACE(testing::Message() << p[0] << ',' << p[1]);
        for (qint32 pfeile : {0, kBitOhneMasspfeile}) {
            const QStringList ohne = zeichne(cadtest::linie(p[0], p[1], p[2], p[3], 2 | pfeile, 30));
            const QStringList mit = zeichne(cadtest::linie(p[0], p[1], p[2], p[3], 2 | pfeile | kBitMassstriche, 30));
            // The ticks are the strokes added by the bit.
            std::vector<Strich> neu;
            QStringList rest = mit;
            for (const QString& s : ohne)
                rest.removeOne(s);
            neu = striche(rest);
            const Geometrie g(p[0], p[1], p[2], p[3]);
            std::vector<Erwartet> soll;
            for (double t : {0.0, g.len}) {
                auto [ax, ay] = g.p(t, -h / 2);
                auto [bx, by] = g.p(t, h / 2);
                soll.push_back({{{gx(ax), gy(ay), gx(bx), gy(by)}}, "tick"});
            }
            vergleiche(soll, neu);
            // Nothing else changes.
            EXPECT_EQ(mit.size() - rest.size(), ohne.size());
        }
    }
}

TEST_F(LinienartPruefung, DimensionLabelKeepsShrinksTurnsOrIsLeftOut)
{
    setwindowsschriften(true);
    for (const double c : {15.0, 30.0}) {
    SCOPED_TRACE(c);
    const double h = zeichenhoehe(c);
    enum Art { Passt, Kleiner, Gedreht, GedrehtKleiner, Ohne };
    struct Auswahl {
        double laenge;
        double groesse;
    };
    // Along a horizontal line of each length: which case the label is in
    // and at what size.
    auto einordnen = [&](double laenge, bool pfeile, double& groesse) {
        const QString text = realzutext(1, 2, laenge);
        ctrmag(c);
        ctrori(0);
        const double w = textbreite(text);
        const double a = pfeile ? std::min(h, laenge / 4) : 0;
        const double f = laenge - 1.4 * a;
        groesse = c;
        if (w < f)
            return Passt;
        const double s1 = f / w * c;
        if (s1 > 10) {
            groesse = s1;
            return Kleiner;
        }
        if (f / h > 1)
            return Gedreht;
        const double s2 = f / h * c;
        if (s2 > 10) {
            groesse = s2;
            return GedrehtKleiner;
        }
        return Ohne;
    };
    for (bool pfeile : {true, false}) {
        SCOPED_TRACE(pfeile ? "with arrows" : "without arrows");
        // The middle length of each case's run of lengths.
        std::vector<std::vector<double>> laengen(5);
        for (double l = 0.02; l < 60; l *= 1.01) {
            double s = 0;
            laengen[size_t(einordnen(l, pfeile, s))].push_back(l);
        }
        double groesse_passt = -1;
        for (int art = Passt; art <= Ohne; ++art) {
            SCOPED_TRACE(art);
            // At the smaller size every case occurs; at the larger a label
            // too long for the line is never turned.
            if (c > 20 && laengen[size_t(art)].empty())
                continue;
            ASSERT_FALSE(laengen[size_t(art)].empty());
            const double l = laengen[size_t(art)][laengen[size_t(art)].size() / 2];
            double s = 0;
            ASSERT_EQ(einordnen(l, pfeile, s), art);
            const QStringList z = zeichne(
                cadtest::linie(100 - l / 2, 100, 100 + l / 2, 100, 2 | (pfeile ? 0 : kBitOhneMasspfeile), float(c)));
            const std::vector<Text> t = texte(z);
            if (art == Ohne) {
                EXPECT_TRUE(t.empty()) << zeilen(z);
                continue;
            }
            ASSERT_EQ(t.size(), 1u) << l << '\n' << zeilen(z);
            EXPECT_EQ(t[0].zeichen, realzutext(1, 2, l));
            EXPECT_NEAR(t[0].winkel, art == Gedreht || art == GedrehtKleiner ? 90 : 0, 0.001) << l;
            if (art == Passt)
                groesse_passt = t[0].groesse;
            ASSERT_GT(groesse_passt, 0);
            // The trace's size relates to the character size as it does for
            // an unchanged label.
            EXPECT_NEAR(t[0].groesse, groesse_passt * s / c, 0.002 + 0.001 * groesse_passt) << l;
        }
    }
    }
    EXPECT_EQ(holectrori(), 0);
}

TEST_F(LinienartPruefung, DimensionLabelIsCentredAboveTheMiddleOnAWhiteBox)
{
    setwindowsschriften(true);
    const double c = 25;
    const double h = zeichenhoehe(c);
    // Horizontal to the right, to the left, and straight up: the label is
    // centred on the middle moved 0.35 line heights to the line's left.
    const double lagen[][4] = {{30, 80, 170, 80}, {170, 120, 30, 120}, {60, 20, 60, 180}};
    for (int vorher : {5, 6}) {
        for (const auto& p : lagen) {
            SCOPED_TRACE(testing::Message() << p[0] << ',' << p[1] << " background switch " << vorher);
            texthintergrundloeschen = vorher;
            const QStringList z = zeichne(cadtest::linie(p[0], p[1], p[2], p[3], 1, float(c)));
            EXPECT_EQ(texthintergrundloeschen, vorher) << "the switch is restored";
            const Geometrie g(p[0], p[1], p[2], p[3]);
            const QString text = realzutext(1, 1, g.len);
            ctrmag(c);
            ctrori(0);
            const double w = textbreite(text);
            const std::vector<Text> t = texte(z);
            ASSERT_EQ(t.size(), 1u) << zeilen(z);
            EXPECT_EQ(t[0].zeichen, text);
            const double rad = t[0].winkel * M_PI / 180;
            EXPECT_NEAR(std::cos(rad), std::cos(g.ang), 1e-4) << t[0].winkel;
            EXPECT_NEAR(std::sin(rad), std::sin(g.ang), 1e-4) << t[0].winkel;
            auto [sx, sy] = g.p(g.len / 2 - w / 2, 0.35 * h);
            EXPECT_NEAR(t[0].x, gx(sx), 3);
            EXPECT_NEAR(t[0].y, gy(sy), 3);
            // The white box lies under the label, around its middle.
            std::vector<Flaeche> weiss;
            for (const Flaeche& f : flaechen(z))
                if (f.r == 255 && f.g == 255 && f.b == 255)
                    weiss.push_back(f);
            ASSERT_EQ(weiss.size(), 1u);
            double bx = 0, by = 0;
            for (auto [x, y] : weiss[0].punkte) {
                bx += x;
                by += y;
            }
            bx /= double(weiss[0].punkte.size());
            by /= double(weiss[0].punkte.size());
            auto [mx, my] = g.p(g.len / 2, 0.35 * h);
            EXPECT_NEAR(bx, gx(mx), h * einheit());
            EXPECT_NEAR(by, gy(my), h * einheit());
            // The box is drawn before the label's characters.
            EXPECT_LT(z.indexOf(QRegularExpression(QStringLiteral("^fill 255 255 255 .*"))),
                      z.indexOf(QRegularExpression(QStringLiteral("^text .*"))));
        }
    }
}

// Line symbols ---------------------------------------------------------------------

namespace
{

/// The strokes of a line symbol as the line's geometry gives them, in
/// drawing units: the line itself first, then the symbol's strokes, each
/// cut to its strip where the symbol has one.
/// A stroke that starts or ends on the edge of its strip is required only
/// when `randpflicht` is set.
std::vector<Erwartet> symbolstriche(qint32 bits, const Geometrie& g, double d, bool randpflicht = false)
{
    if (d <= 0)
        d = 0.1;
    std::vector<Erwartet> r;
    auto strich = [&](std::pair<double, double> a, std::pair<double, double> b, const char* was) {
        r.push_back({{{a.first, a.second, b.first, b.second}}, QString::fromLatin1(was)});
    };
    auto geschnitten = [&](std::pair<double, double> a, std::pair<double, double> b, double w, const char* was) {
        if (auto s = g.imstreifen(a.first, a.second, b.first, b.second, w))
            r.push_back({{{(*s)[0], (*s)[1], (*s)[2], (*s)[3]}},
                         QString::fromLatin1(was),
                         randpflicht || !(g.amrand(a.first, a.second, w) || g.amrand(b.first, b.second, w))});
    };
    strich(g.p(0), g.p(g.len), "the line");
    const double len = g.len;
    switch (bits) {
    case 1024: { // terrain line
        const double rr = 2.5 * d, beta = g.ang + 225 * M_PI / 180;
        std::vector<std::array<double, 4>> gruppe;
        for (int i = 0; i * d <= len + 9 * d + 1e-9; ++i) {
            auto [px, py] = g.p(i * d);
            gruppe.push_back({px, py, px + rr * std::cos(beta), py + rr * std::sin(beta)});
            if (gruppe.size() == 5) {
                auto teil = [&](const std::array<double, 4>& s, double f) {
                    return std::pair{s[0] + f * (s[2] - s[0]), s[1] + f * (s[3] - s[1])};
                };
                geschnitten({gruppe[0][0], gruppe[0][1]}, {gruppe[0][2], gruppe[0][3]}, rr, "first stroke");
                geschnitten(teil(gruppe[0], 1.0 / 3), teil(gruppe[3], 1.0 / 3), rr, "first rung");
                geschnitten(teil(gruppe[0], 2.0 / 3), teil(gruppe[3], 2.0 / 3), rr, "second rung");
                geschnitten({gruppe[3][0], gruppe[3][1]}, {gruppe[3][2], gruppe[3][3]}, rr, "fourth stroke");
                geschnitten({gruppe[4][0], gruppe[4][1]}, {gruppe[4][2], gruppe[4][3]}, rr, "fifth stroke");
                gruppe.clear();
            }
        }
        break;
    }
    case 2048: // embankment line
        for (int i = 0; i * d <= len + 1e-9; ++i)
            strich(g.p(i * d), g.p(i * d, i % 2 == 0 ? 4 * d : 2 * d), i % 2 == 0 ? "long tick" : "short tick");
        break;
    case 4096: { // hatch line
        const double L = 3 * d, h = 0.4 * L;
        for (int i = 0; i * L <= len + 1e-9; ++i)
            geschnitten(g.p(i * L), g.p((i + 1) * L, -h), 1.01 * h, "hatch stroke");
        break;
    }
    case 8192: { // grass line
        const double L = 3 * d, h = 0.4 * L;
        for (int k = 1; 0.1 * L + (k - 1) * L <= len + 5 * L + 1e-9; ++k) {
            const double t = 0.1 * L + (k - 1) * L, s = k % 2 == 1 ? 1 : -1;
            const auto basis = g.p(t);
            geschnitten(basis, g.p(t - 0.1 * s * L, 0.8 * h), 1.01 * h, "first blade");
            // The second blade leans ahead by 0.2 L along x and 0.1 L along
            // y, or by one of the two along both.
            Erwartet zweite{{}, QStringLiteral("second blade")};
            for (auto [fx, fy] : {std::pair{0.2, 0.1}, std::pair{0.2, 0.2}, std::pair{0.1, 0.1}}) {
                auto [qx, qy] = g.p(t, 0.7 * h);
                qx += fx * s * L * std::cos(g.ang);
                qy += fy * s * L * std::sin(g.ang);
                if (auto c = g.imstreifen(basis.first, basis.second, qx, qy, 1.01 * h)) {
                    zweite.wahl.push_back({(*c)[0], (*c)[1], (*c)[2], (*c)[3]});
                    if (!randpflicht && (g.amrand(basis.first, basis.second, 1.01 * h) || g.amrand(qx, qy, 1.01 * h)))
                        zweite.pflicht = false;
                }
            }
            if (!zweite.wahl.empty())
                r.push_back(zweite);
            geschnitten(basis, g.p(t, h), 1.01 * h, "third blade");
        }
        break;
    }
    case 16384:
    case 32768: { // elevation and groundwater symbols
        const double a = 2 * d, h = 2 * d;
        strich(g.p(len / 2), g.p(len / 2 - a, h), "triangle side");
        strich(g.p(len / 2 - a, h), g.p(len / 2 + a, h), "triangle base");
        strich(g.p(len / 2 + a, h), g.p(len / 2), "triangle side");
        if (bits == 32768)
            for (int k = 1; k <= 4; ++k) {
                const double w = (2 - 0.6 * (k - 1)) * a;
                strich(g.p(len / 2 - w, -0.25 * k * h), g.p(len / 2 + w, -0.25 * k * h), "bar");
            }
        break;
    }
    }
    return r;
}

} // namespace

TEST_F(LinienartPruefung, LineSymbolsAreDrawnStrokeByStrokeInEveryDirection)
{
    const double winkel[] = {0, 90, 180, 30, 135, 250, 0, 300};
    const double anteile[] = {37.37, 22.61, 40.13, 12.5, 8.77, 3.3, 0.41, 0};
    const qint32 arten[] = {1024, 2048, 4096, 8192, 16384, 32768};
    for (float rmag : {25.0f, 14.0f}) {
        const double d = zeichenhoehe(rmag);
        ASSERT_GT(d, 0);
        for (size_t i = 0; i < std::size(winkel); ++i) {
            // Each line has its middle near the middle of the frame.
            const double w = winkel[i] * M_PI / 180, l = anteile[i] * d;
            const double x1 = 100 - l / 2 * std::cos(w) + 3 * double(i), y1 = 100 - l / 2 * std::sin(w) - 2 * double(i);
            const double x2 = x1 + l * std::cos(w), y2 = y1 + l * std::sin(w);
            const Geometrie g(x1, y1, x2, y2);
            for (qint32 art : arten) {
                SCOPED_TRACE(testing::Message() << "kind bits " << art << ", size " << rmag << ", " << anteile[i]
                                                << " units at " << winkel[i] << " degrees");
                tlinie_mincad li = cadtest::linie(x1, y1, x2, y2, art, rmag);
                const QStringList z = zeichne(li);
                std::vector<Erwartet> soll = symbolstriche(art, g, d);
                for (Erwartet& e : soll)
                    for (Strich& s : e.wahl)
                        s = {gx(s.x1), gy(s.y1), gx(s.x2), gy(s.y2)};
                vergleiche(soll, striche(z));
            }
        }
    }
}

TEST_F(LinienartPruefung, StrokesFromTheEdgeOfTheStripAreDrawnInEveryDirection)
{
    // The first hatch stroke starts on the strip's corner at the line's
    // start, the first grass blade ends on the strip's start edge: both lie
    // inside the strip and are drawn whole, whatever the line's direction.
    const double d = zeichenhoehe(25);
    for (const qint32 art : {4096, 8192})
        for (const double winkel : {0.0, 90.0, 135.0, 210.0, 270.0}) {
            SCOPED_TRACE(testing::Message() << art << " at " << winkel << " degrees");
            const double w = winkel * M_PI / 180, l = 22.61 * d;
            const double x1 = 100 - l / 2 * std::cos(w), y1 = 100 - l / 2 * std::sin(w);
            const Geometrie g(x1, y1, x1 + l * std::cos(w), y1 + l * std::sin(w));
            std::vector<Erwartet> soll = symbolstriche(art, g, d, true);
            for (Erwartet& e : soll)
                for (Strich& s : e.wahl)
                    s = {gx(s.x1), gy(s.y1), gx(s.x2), gy(s.y2)};
            vergleiche(soll, striche(zeichne(cadtest::linie(g.p(0).first, g.p(0).second, g.p(l).first,
                                                            g.p(l).second, art, 25))));
        }
}

TEST_F(LinienartPruefung, SymbolsWithoutASizeUseATenthOfAUnit)
{
    for (qint32 art : {1024, 2048, 4096, 8192, 16384, 32768}) {
        SCOPED_TRACE(art);
        const Geometrie g(50, 60, 52.3, 61.1);
        ASSERT_LE(zeichenhoehe(0), 0);
        std::vector<Erwartet> soll = symbolstriche(art, g, 0.1);
        for (Erwartet& e : soll)
            for (Strich& s : e.wahl)
                s = {gx(s.x1), gy(s.y1), gx(s.x2), gy(s.y2)};
        vergleiche(soll, striche(zeichne(cadtest::linie(50, 60, 52.3, 61.1, art, 0))), 2, 2);
    }
}

TEST_F(LinienartPruefung, SymbolsAreSolidInAThinPenAfterTheLineInItsOwnPen)
{
    const double d = zeichenhoehe(25);
    for (qint32 art : {1024, 2048, 4096, 8192, 16384, 32768}) {
        for (bool rechteck : {true, false}) {
            SCOPED_TRACE(testing::Message() << art << (rechteck ? " rectangle clipping" : " polygon clipping"));
            tlinie_mincad l = cadtest::linie(30, 100, 30 + 40.3 * d, 100, art, 25);
            l.myrgb = {10, 120, 230};
            l.penw = 0.7f;
            l.artstrichel = 1;
            l.strichellaenge = 1.0f;
            rechteckclipping = rechteck;
            const QStringList z = zeichne(l);
            EXPECT_EQ(rechteckclipping, rechteck) << "the clipping switch is restored";
            EXPECT_EQ(strichart, 0);
            // The dashed line in its own pen first, then the thin pen in
            // its colour for the symbol.
            const int dick = int(z.indexOf(QStringLiteral("pen 10 120 230 0.700")));
            const int duenn = int(z.indexOf(QStringLiteral("pen 10 120 230 0.200")));
            ASSERT_GE(dick, 0) << zeilen(z);
            ASSERT_GT(duenn, dick) << zeilen(z);
            const std::vector<Strich> linie = striche(z.mid(dick, duenn - dick));
            EXPECT_GT(linie.size(), 5u) << "the line is dashed";
            for (const Strich& s : linie)
                EXPECT_NEAR(s.y1, gy(100), 1.5);
            // The symbol's strokes are those of the solid line's symbol.
            l.artstrichel = 0;
            l.penw = 0.4f;
            const QStringList glatt = zeichne(l);
            const int g = int(glatt.indexOf(QStringLiteral("pen 10 120 230 0.200")));
            ASSERT_GE(g, 0);
            EXPECT_EQ(zeilen(striche_und_farbflaechen(z.mid(duenn))),
                      zeilen(striche_und_farbflaechen(glatt.mid(g))));
        }
    }
}

// Curves and circles at their smallest ------------------------------------------------

TEST_F(LinienartPruefung, CurveArrowsNeedMoreThanTwoPolygonPointsAndSitOnThePolygonsEnds)
{
    auto kurve = [](quint8 form, qint32 punkte, qint32 pfeile) {
        auto o = std::make_unique<tobjekt_mincad>();
        o->setzeart(tcollecart::cl_bezier_);
        initbezier(*o->bezier);
        o->bezier->xy = {40, 70, 130, 160, 50, 150, 150, 60};
        o->bezier->bezarty = form;
        o->bezier->anzahlpunkte = punkte;
        o->bezier->artstrichel = pfeile;
        o->bezier->strichellaenge = 3.0f;
        o->bezier->myumrisstift = {0.3f, 0, 0, 200, 0};
        o->bezier->fuellen = 6;
        o->bezier->bezschraffieren = 0;
        return o;
    };
    struct Fall {
        quint8 form;
        qint32 punkte;
        size_t polygon; // points of the curve's polygon
    };
    // The plain form samples 1/n .. 1, the others 0 and 1/n .. 1.
    for (const Fall f : {Fall{2, 1, 1}, Fall{2, 2, 2}, Fall{2, 3, 3}, Fall{0, 1, 2}, Fall{1, 2, 3}, Fall{0, 6, 7}}) {
        SCOPED_TRACE(testing::Message() << "form " << int(f.form) << ", " << f.punkte << " steps");
        tschraff py;
        ASSERT_TRUE(bezierpolygon(*kurve(f.form, f.punkte, 0)->bezier, py));
        ASSERT_EQ(size_t(py.getanz()), f.polygon);
        for (qint32 pfeile : {4, 5, 6}) {
            SCOPED_TRACE(pfeile);
            auto o = kurve(f.form, f.punkte, pfeile);
            const QStringList z = zeichne(*o);
            const std::vector<Flaeche> k = flaechen(z);
            EXPECT_EQ(strichart, 0);
            if (f.polygon <= 2) {
                EXPECT_TRUE(k.empty()) << zeilen(z);
                continue;
            }
            ASSERT_EQ(k.size(), size_t(pfeile == 6 ? 2 : 1)) << zeilen(z);
            // Each head's tip is the polygon's first or last point, its
            // body lies towards the neighbouring point.
            const int n = py.getanz();
            std::vector<std::array<double, 4>> spitzen; // tip, neighbour
            if (pfeile != 5)
                spitzen.push_back({py.getxwert(1), py.getywert(1), py.getxwert(2), py.getywert(2)});
            if (pfeile != 4)
                spitzen.push_back({py.getxwert(n), py.getywert(n), py.getxwert(n - 1), py.getywert(n - 1)});
            for (size_t i = 0; i < k.size(); ++i) {
                const auto& s = spitzen[i];
                const double tx = gx(s[0]), ty = gy(s[1]), ox = gx(s[2]) - tx, oy = gy(s[3]) - ty;
                bool amspitz = false;
                double mitte = 0;
                for (auto [x, y] : k[i].punkte) {
                    amspitz = amspitz || std::hypot(x - tx, y - ty) < 3;
                    mitte += ((x - tx) * ox + (y - ty) * oy) / std::hypot(ox, oy);
                }
                EXPECT_TRUE(amspitz) << i << '\n' << zeilen(z);
                EXPECT_GT(mitte, 0) << "the head lies on the curve's side of its tip";
                EXPECT_EQ(std::tie(k[i].r, k[i].g, k[i].b), std::make_tuple(0, 0, 200));
            }
        }
    }
}

TEST_F(LinienartPruefung, CircleOfNoRadiusDrawsNoVisibleStrokeAndFillsItsCentre)
{
    for (qint32 tuep : {3, 4}) {
        SCOPED_TRACE(tuep);
        tlinie_mincad l = cadtest::linie(80, 90, 80, 90, 0);
        l.tuep = tuep;
        l.myrgb = {0, 150, 0};
        const QStringList z = zeichne(l);
        for (const QString& s : z)
            EXPECT_FALSE(s.contains(u'?')) << s.toStdString();
        for (const Strich& s : striche(z)) {
            EXPECT_LE(s.laenge(), 1.5);
            EXPECT_NEAR(s.x1, gx(80), 1.5);
            EXPECT_NEAR(s.y1, gy(90), 1.5);
        }
        const std::vector<Flaeche> f = flaechen(z);
        ASSERT_EQ(f.size(), size_t(tuep == 4 ? 1 : 0));
        for (const Flaeche& x : f)
            for (auto [px, py] : x.punkte) {
                EXPECT_NEAR(px, gx(80), 1.5);
                EXPECT_NEAR(py, gy(90), 1.5);
            }
    }
    // A circle a hundredth of a unit wide still closes on its first point.
    trace.clear();
    zeichnekreislinie(100.01, 100, 100, 100, 1, 1);
    const std::vector<Strich> s = striche(trace.lines());
    ASSERT_EQ(s.size(), 49u);
    EXPECT_NEAR(s.back().x2, s.front().x1, 1);
    EXPECT_NEAR(s.back().y2, s.front().y1, 1);
}

// Rubber bands and handles ---------------------------------------------------------------

TEST_F(LinienartPruefung, RubberBandsOfLinesRectanglesAndCircles)
{
    const double x1 = 30, y1 = 40, x2 = 120, y2 = 150;
    auto band = [&](qint32 tuep, qint32 bits, qint32 knoten) {
        tlinie_mincad l = cadtest::linie(x1, y1, x2, y2, bits);
        l.tuep = tuep;
        auto o = linienobjekt(l);
        trace.clear();
        o->paintknotmove(knoten);
        return trace.lines();
    };
    auto soll = [&](std::initializer_list<std::pair<double, double>> punkte) {
        return nachgezeichnet([&] {
            bool erst = true;
            for (auto [x, y] : punkte) {
                if (erst)
                    positn(x, y);
                else
                    join(x, y);
                erst = false;
            }
        });
    };
    // Lines (with any decoration) and circles: the segment towards the
    // dragged point; rectangles: the whole outline, whichever corner.
    for (qint32 tuep : {0, 3, 4})
        for (qint32 bits : {0, 512, 3, 1024}) {
            if (tuep != 0 && bits != 0)
                continue;
            SCOPED_TRACE(testing::Message() << "shape " << tuep << " bits " << bits);
            EXPECT_EQ(striche_und_farbflaechen(band(tuep, bits, 1)), soll({{x2, y2}, {x1, y1}}));
            EXPECT_EQ(striche_und_farbflaechen(band(tuep, bits, 2)), soll({{x1, y1}, {x2, y2}}));
        }
    for (qint32 tuep : {1, 2})
        for (qint32 knoten : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "shape " << tuep << " vertex " << knoten);
            EXPECT_EQ(striche_und_farbflaechen(band(tuep, 0, knoten)),
                      soll({{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}, {x1, y1}}));
        }
    // A curve's band is its outline.
    tobjekt_mincad b;
    b.setzeart(tcollecart::cl_bezier_);
    initbezier(*b.bezier);
    b.bezier->xy = {20, 60, 120, 160, 20, 160, 160, 20};
    b.bezier->fuellen = 5;
    b.bezier->artstrichel = 6;
    for (qint32 knoten : {1, 3}) {
        trace.clear();
        b.paintknotmove(knoten);
        const QStringList z = trace.lines();
        EXPECT_EQ(striche_und_farbflaechen(z), nachgezeichnet([&] { zeichnebezier(*b.bezier, true); }));
        EXPECT_TRUE(flaechen(z).empty());
    }
}

TEST_F(LinienartPruefung, HandlesShowOnTheScreenButNeverOnThePrinter)
{
    tlinie_mincad l = cadtest::linie(50, 50, 150, 120, 1024, 25);
    auto o = linienobjekt(l);
    auto schwarz = [&] {
        int n = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                n += canvas.pixel(x, y) == 0x000000u;
        return n;
    };
    screenStart();
    canvas.clear(0xFFFFFF);
    abbilden(0, 200, 0, 200);
    o->paintgriffe();
    EXPECT_GE(schwarz(), 2 * 50) << "two 8 by 8 handles";
    EXPECT_LE(schwarz(), 2 * 100);
    ausgabedc = nullptr;
    painter.reset();

    // A printer page of the screen's size in pixels.
    const auto alt = std::array{geraetpixelbreite, geraetpixelhoehe, geraetmmbreite, geraetmmhoehe};
    const double altzoom = druckzoom, altaspekt = geraetaspekt;
    canvas.resize(kerneltest::kWidth, kerneltest::kHeight);
    canvas.clear(0xFFFFFF);
    painter = std::make_unique<platform::Painter>(canvas);
    ausgabedc = painter.get();
    geraetpixelbreite = kerneltest::kWidth;
    geraetpixelhoehe = kerneltest::kHeight;
    geraetmmbreite = 396;
    geraetmmhoehe = 297;
    druckzoom = 1.0;
    geraetaspekt = 1.0;
    seitenversatzx = 0;
    seitenversatzy = 0;
    grinit(QString(), int(OutputDevice::Printer), false, 297, 1.0);
    abbilden(0, 200, 0, 200);
    o->paintgriffe();
    EXPECT_EQ(schwarz(), 0);
    // The line and its symbol do print, in the line's colour.
    o->linie->myrgb = {0, 0, 255};
    o->zeichne(massx(), massy(), 1);
    int blau = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            blau += canvas.pixel(x, y) == 0x0000FFu;
    EXPECT_GT(blau, 100);
    ausgabedc = nullptr;
    painter.reset();
    geraetpixelbreite = alt[0];
    geraetpixelhoehe = alt[1];
    geraetmmbreite = alt[2];
    geraetmmhoehe = alt[3];
    druckzoom = altzoom;
    geraetaspekt = altaspekt;
    traceStart();
}


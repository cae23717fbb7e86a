// The iso-line plot: value range, iso lines against exact contours, the
// edge rules of levels through corners, seepage fills, the colour bar, and
// area and volume of analytic surfaces.
#include "plottest.h"

#include "dxf/plotisos.h"
#include "platform/colordialog.h"
#include "platform/templatedialog.h"

#include <cmath>
#include <functional>

using namespace plottest;

namespace
{

// A regular grid of n x n tiles over [x0, x1] x [y0, y1], two
// counter-clockwise triangles per tile, with the values f(x, y).
Punktmenge raster(int n, double x0, double x1, double y0, double y1, const std::function<double(double, double)>& f)
{
    Punktmenge p;
    for (int i = 0; i <= n; ++i)
        for (int j = 0; j <= n; ++j) {
            const double x = x0 + (x1 - x0) * i / n, y = y0 + (y1 - y0) * j / n;
            p.punkt(x, y, f(x, y));
        }
    const auto P = [n](int i, int j) { return i * (n + 1) + j + 1; };
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j) {
            p.dreieck(P(i, j), P(i + 1, j), P(i, j + 1));
            p.dreieck(P(i + 1, j), P(i + 1, j + 1), P(i, j + 1));
        }
    return p;
}

} // namespace

TEST(Isolinien, ValueRange)
{
    Punktmenge p = raster(2, 0, 1, 0, 1, [](double x, double y) { return 3 * x - y; });
    tiso t;
    t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                  nullptr, p.w.data(), p.boa.data());
    t.minmaxbestimmen();
    EXPECT_EQ(t.hminfarb, -1);
    EXPECT_EQ(t.hmaxfarb, 3);
    // A flat value is widened to 1e-4.
    Punktmenge flach = raster(1, 0, 1, 0, 1, [](double, double) { return 5.0; });
    t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), flach.kel, flach.kkn, flach.inz.data(),
                                  flach.x.data(), flach.y.data(), nullptr, flach.w.data(), flach.boa.data());
    t.minmaxbestimmen();
    EXPECT_EQ(t.hminfarb, 5);
    EXPECT_DOUBLE_EQ(t.hmaxfarb, 5 + 1e-4);
}

TEST(Isolinien, AreaAndVolumeOfAnalyticSurfaces)
{
    struct Fall {
        const char* name;
        Punktmenge netz;
        double grund, ober, plus, minus, volumen;
        bool ausgleich;
        double ausgleichswert;
    };
    // The pyramid: apex 1 over the middle of the square [-1, 1]².
    Punktmenge pyramide;
    pyramide.punkt(-1, -1, 0);
    pyramide.punkt(1, -1, 0);
    pyramide.punkt(1, 1, 0);
    pyramide.punkt(-1, 1, 0);
    pyramide.punkt(0, 0, 1);
    for (int k = 1; k <= 4; ++k)
        pyramide.dreieck(k, k % 4 + 1, 5);
    const double w2 = std::sqrt(2.0);
    Fall faelle[] = {
        {"plane z = x", raster(4, 0, 1, 0, 1, [](double x, double) { return x; }), 1, w2, 0.5, 0, 0.5, true, 0.5},
        {"plane z = x - 0.5", raster(4, 0, 1, 0, 1, [](double x, double) { return x - 0.5; }), 1, w2, 0.125,
         -0.125, 0, true, 0},
        {"pyramid", pyramide, 4, 4 * w2, 4.0 / 3, 0, 4.0 / 3, true, 1.0 / 3},
        {"flat", raster(2, 0, 2, 0, 3, [](double, double) { return -2.0; }), 6, 6, 0, -12, -12, false, 0},
    };
    for (Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tiso t;
        const Volumenbericht r = t.volumenberechnen(f.netz.kel, f.netz.inz.data(), f.netz.x.data(),
                                                    f.netz.y.data(), f.netz.w.data());
        EXPECT_NEAR(r.grundflaeche, f.grund, 5e-5);
        EXPECT_NEAR(r.oberflaeche, f.ober, 5e-5);
        EXPECT_NEAR(r.volumenplus, f.plus, 5e-5);
        EXPECT_NEAR(r.volumenminus, f.minus, 5e-5);
        EXPECT_NEAR(r.volumen, f.volumen, 5e-5);
        EXPECT_EQ(r.mitausgleich, f.ausgleich);
        if (f.ausgleich) {
            EXPECT_NEAR(r.ausgleichswert, f.ausgleichswert, 2e-4); // the search steps by a 5000th of the range
            EXPECT_LE(r.differenzvolumen, f.grund * 1e-4); // half a step times the ground area
        }
    }
}

TEST(Isolinien, VolumeOfAParaboloidOnAGrid)
{
    // z = x² + y² over the unit square on 86 x 86 tiles (14792 triangles):
    // the piecewise-plane surface lies h²/3 above the exact 2/3.
    Punktmenge p = raster(86, 0, 1, 0, 1, [](double x, double y) { return x * x + y * y; });
    ASSERT_LE(p.kel, kIsoMaxTriangles);
    tiso t;
    const Volumenbericht r = t.volumenberechnen(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    EXPECT_NEAR(r.volumen, 2.0 / 3, 5e-5);
    EXPECT_NEAR(r.volumenplus, 2.0 / 3, 5e-5);
    EXPECT_NEAR(r.grundflaeche, 1, 1e-12);
    EXPECT_NEAR(r.ausgleichswert, 2.0 / 3, 5e-4);
}

TEST(Isolinien, VolumeReportShowsTheBalanceOnlyForARange)
{
    // The report's lines, and its OK button pressed.
    QStringList zeilen;
    const auto antworte = [&zeilen] {
        platform::queueResponder([&zeilen](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
            auto& w = *static_cast<platform::TemplateDialog*>(r.object);
            EXPECT_EQ(w.title(), QStringLiteral("Fläche und Volumen"));
            zeilen.clear();
            int ok = -1;
            for (int i : w.ids()) {
                zeilen << w.text(i);
                if (w.text(i).startsWith(QStringLiteral("&OK")))
                    ok = i;
            }
            w.click(ok);
            return 0;
        });
    };
    Punktmenge p = raster(2, 0, 1, 0, 1, [](double x, double) { return x; });
    tiso t;
    antworte();
    t.volumenflaeche(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Summe Volumen  = 0.5000")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Volumenausgleich bei einem Wert von: 0.50000")));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Zugehöriges Differenz-Volumen  = 0.0000")));
    Punktmenge flach = raster(1, 0, 1, 0, 1, [](double, double) { return 1.0; });
    antworte();
    t.volumenflaeche(flach.kel, flach.inz.data(), flach.x.data(), flach.y.data(), flach.w.data());
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Grundfläche  = 1.0000")));
    EXPECT_EQ(zeilen.size(), 8); // no balance lines
    EXPECT_EQ(platform::pendingResponders(), 0);
    // A net with a corner outside its points gives an empty report.
    p.inz[2] = 0;
    const Volumenbericht r = t.volumenberechnen(p.kel, p.inz.data(), p.x.data(), p.y.data(), p.w.data());
    EXPECT_EQ(r.grundflaeche, 0);
}

TEST(Isolinien, LabelDialog)
{
    tiso t;
    t.aaaaws = 9; // clamped to 5 before the dialog
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Beschriftung"));
        const int liste = control(w, QStringLiteral("a ="), true);
        EXPECT_EQ(w.currentIndex(liste), 10);
        EXPECT_TRUE(w.isEnabled(liste));
        w.setCurrentIndex(liste, 3); // "-2"
        w.setText(control(w, QStringLiteral("Schriftgröße Farbleiste"), true), QStringLiteral("0"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    t.beschriftung(true);
    EXPECT_EQ(t.aaaaws, -2);
    EXPECT_DOUBLE_EQ(t.imag_farbleiste, 1.0); // a size not above 0 becomes 0.1 mm
    // Labels off: the format stays.
    imdialog([](platform::TemplateDialog& w) {
        w.click(control(w, QStringLiteral("Linien beschriften")));
        EXPECT_FALSE(w.isEnabled(control(w, QStringLiteral("a ="), true)));
        w.click(control(w, QStringLiteral("&OK")));
    });
    t.beschriftung(true);
    EXPECT_EQ(t.schr, 6);
    EXPECT_EQ(t.aaaaws, -2);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(Isolinien, SettingsDialog)
{
    Punktmenge p = raster(2, 0, 1, 0, 1, [](double x, double y) { return 3 * x - y; });
    tiso t;
    QString meldung;
    // Extreme values, then a refused colour count, then a colour, then OK.
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Wert in Farbe"));
        w.click(control(w, QStringLiteral("E&xtremwerte ermitteln ...")));
    });
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Maximaler Wert ="), true)).trimmed(), QStringLiteral("3.0000"));
        w.setText(control(w, QStringLiteral("Anzahl Farben ="), true), QStringLiteral("1"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    antworte(meldung, 1);
    imdialog([](platform::TemplateDialog& w) {
        EXPECT_EQ(w.text(control(w, QStringLiteral("Anzahl Farben ="), true)), QStringLiteral("2"));
        w.click(control(w, QStringLiteral("&Linien")));
        w.click(control(w, QStringLiteral("Farbe &1")));
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        static_cast<platform::ColorDialogRequest*>(r.object)->rgb = 0x102030;
        return 1;
    });
    okdruecken();
    EXPECT_TRUE(t.initflaechenfarben(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                     nullptr, p.w.data(), p.boa.data()));
    EXPECT_EQ(meldung, QStringLiteral("Anzahl Farben < 2 !"));
    EXPECT_EQ(t.hminfarb, -1);
    EXPECT_EQ(t.hmaxfarb, 3);
    EXPECT_EQ(t.anzcolfla, 2);
    EXPECT_EQ(t.boollinien, 5);
    EXPECT_EQ(t.rot1, 0x10);
    EXPECT_EQ(t.blau1, 0x30);
    // A cancel restores what was changed in the dialog.
    imdialog([](platform::TemplateDialog& w) {
        w.setText(control(w, QStringLiteral("Anzahl Farben ="), true), QStringLiteral("7"));
        w.click(control(w, QStringLiteral("&Linien")));
        w.click(control(w, QStringLiteral("E&xtremwerte ermitteln ...")));
    });
    imdialog([](platform::TemplateDialog& w) { w.click(control(w, QStringLiteral("&Abbruch"))); });
    EXPECT_FALSE(t.initflaechenfarben(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                      p.y.data(), nullptr, p.w.data(), p.boa.data()));
    EXPECT_EQ(t.anzcolfla, 2);
    EXPECT_EQ(t.boollinien, 5);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

class Isobild : public PlotTest
{
  protected:
    // User units are device units over the whole sheet.
    void geraeteeinheiten()
    {
        traceStart();
        pspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        trace.clear();
    }
    std::vector<std::array<double, 4>> linien() const
    {
        std::vector<std::array<double, 4>> r;
        for (const QString& z : trace.lines()) {
            const QStringList f = z.split(QLatin1Char(' '));
            if (f[0] == QStringLiteral("line"))
                r.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return r;
    }
};

TEST_F(Isobild, IsoLinesLieOnTheExactContours)
{
    // The value x + y on a triangulated point set: the iso line of level L
    // is the line x + y = 1000·L in device units.
    geraeteeinheiten();
    Punktmenge p;
    const double xs[] = {100, 2900, 4800, 700, 3600, 5000, 1500, 200, 4100, 2500, 5200, 900};
    const double ys[] = {200, 100, 300, 2600, 1900, 2700, 4700, 5100, 5000, 3300, 5300, 1200};
    for (int i = 0; i < 12; ++i)
        p.punkt(xs[i], ys[i], (xs[i] + ys[i]) / 1000);
    ASSERT_TRUE(p.triangulieren());
    tiso t;
    t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                  nullptr, p.w.data(), p.boa.data());
    t.anzcolfla = 6;
    t.hminfarb = 1;
    t.hmaxfarb = 11;
    t.boollinien = 5;
    t.boolumriss = 6;
    t.schr = 6;
    const double g = geraetfaktor;
    ASSERT_TRUE(t.flaechenfarben(0, 0, 0.5, 1, 0, 0, g / 2, g, 1, 1));
    // Levels: class boundaries 1 + (i - 0.5) · 2 for i = 1..6.
    int gefunden = 0;
    for (const auto& l : linien()) {
        if (l[0] > g / 2 || l[2] > g / 2)
            continue; // the colour bar's labels
        const double s1 = l[0] + l[1], s2 = l[2] + l[3];
        const double L = std::round((s1 / 1000 - 2) / 2) * 2 + 2;
        EXPECT_NEAR(s1, 1000 * L, 2.0);
        EXPECT_NEAR(s2, 1000 * L, 2.0);
        ++gefunden;
    }
    EXPECT_GT(gefunden, 10);
}

TEST_F(Isobild, LevelsThroughCorners)
{
    geraeteeinheiten();
    tiso t;
    t.hll[1] = 5;
    struct Fall {
        double h1, h2, h3;
        size_t linien;
    };
    const Fall faelle[] = {
        {5, 5, 0, 1},  // the level equals two corners: that edge
        {5, 0, 5, 1},  // the same with the corners in another order
        {5, 2, 0, 0},  // equal to one corner only: nothing
        {0, 5, 9, 1},  // crosses the triangle
        {5, 5, 5, 3},  // a flat triangle at the level: its three edges
        {6, 7, 8, 0},  // above the level
    };
    for (const Fall& f : faelle) {
        trace.clear();
        t.abfrage(f.h1, f.h2, f.h3, 100, 1100, 100, 100, 100, 1100, 1, false);
        EXPECT_EQ(linien().size(), f.linien) << f.h1 << " " << f.h2 << " " << f.h3;
    }
    // The crossing piece runs between the exact points of value 5.
    trace.clear();
    t.abfrage(0, 10, 10, 100, 1100, 100, 100, 100, 1100, 1, false);
    ASSERT_EQ(linien().size(), 1u);
    const auto l = linien()[0];
    EXPECT_NEAR(std::min(l[0], l[2]), 100, 1);
    EXPECT_NEAR(std::max(l[0], l[2]), 600, 1);
    EXPECT_NEAR(std::max(l[1], l[3]), 600, 1);
}

TEST_F(Isobild, SeepageCutsFillsAndLines)
{
    // Values 10 over elevations 12, 8 and 8: the first corner lies dry.
    geraeteeinheiten();
    Punktmenge p;
    p.punkt(0, 0, 10);
    p.punkt(4000, 0, 10);
    p.punkt(0, 4000, 10);
    p.dreieck(1, 2, 3);
    std::vector<double> z = {0, 12, 8, 8};
    tiso t;
    t.initflaechenfarbennachladen(1, QStringLiteral("Potential"), p.kel, p.kkn, p.inz.data(), p.x.data(),
                                  p.y.data(), z.data(), p.w.data(), p.boa.data());
    t.anzcolfla = 2;
    t.hminfarb = 0;
    t.hmaxfarb = 30; // one class holds every value
    t.boolumriss = 6;
    const double g = geraetfaktor;
    ASSERT_TRUE(t.flaechenfarben(0, 0, 0.5, 1, 0, 0, g / 2, g, 1, 1));
    int dreiecke = 0;
    int sickerlinien = 0;
    for (const QString& z : trace.lines()) {
        const QStringList f = z.split(QLatin1Char(' '));
        if (f[0] == QStringLiteral("fill") && f[5].toDouble() < g / 2)
            ++dreiecke;
        if (f[0] == QStringLiteral("line") && f[1].toDouble() < g / 2)
            ++sickerlinien;
    }
    EXPECT_EQ(dreiecke, 2); // the wet quadrilateral as two triangles
    EXPECT_EQ(sickerlinien, 1);
    // All corners dry: nothing unless the unsaturated zone is drawn too.
    z[1] = z[2] = z[3] = 20;
    trace.clear();
    ASSERT_TRUE(t.flaechenfarben(0, 0, 0.5, 1, 0, 0, g / 2, g, 1, 1));
    for (const QString& l : trace.lines()) {
        if (l.startsWith(QStringLiteral("fill "))) {
            EXPECT_GE(l.section(QLatin1Char(' '), 5, 5).toDouble(), g / 2) << l.toStdString();
        }
    }
    t.ungesaettigt = 5;
    trace.clear();
    ASSERT_TRUE(t.flaechenfarben(0, 0, 0.5, 1, 0, 0, g / 2, g, 1, 1));
    EXPECT_TRUE(std::any_of(trace.lines().begin(), trace.lines().end(), [&](const QString& l) {
        return l.startsWith(QStringLiteral("fill ")) && l.section(QLatin1Char(' '), 5, 5).toDouble() < g / 2;
    }));
}

TEST_F(Isobild, ClassBoundariesAndColourBar)
{
    Punktmenge p = raster(3, 0, 15, 0, 15, [](double x, double) { return x; });
    tiso t;
    t.initflaechenfarbennachladen(0, QStringLiteral("Wert"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                  nullptr, p.w.data(), p.boa.data());
    t.hminfarb = 0;
    t.hmaxfarb = 15;
    traceStart();
    ASSERT_TRUE(t.flaechenfarben(0.1, 0.1, 0.6, 0.6, 0, 0, 15, 15, 1, 0));
    EXPECT_EQ(t.hlf[0], -0.5);
    EXPECT_EQ(t.hlf[1], 0.5);
    EXPECT_EQ(t.hlf[16], 15.5);
    // 16 boxes of the bar, each in its own colour of the ramp.
    QSet<QString> farben;
    for (const QString& l : trace.lines())
        if (l.startsWith(QStringLiteral("fill ")))
            farben.insert(l.section(QLatin1Char(' '), 1, 3));
    EXPECT_EQ(farben.size(), 16);
}

TEST_F(Isobild, IsoPictureMatchesTheGolden)
{
    Punktmenge p = lade(QStringLiteral("huegel.txt"));
    tiso t;
    t.initflaechenfarbennachladen(0, QStringLiteral("Höhe"), p.kel, p.kkn, p.inz.data(), p.x.data(), p.y.data(),
                                  nullptr, p.w.data(), p.boa.data());
    t.minmaxbestimmen();
    t.anzcolfla = 8;
    t.boollinien = 5;
    t.boolnetz = 5;
    t.aaaaws = 1;
    double x1, y1, x2, y2;
    t.bild_ko(x1, y1, x2, y2, 0.1, 0.1, 0.6, 0.5, p.kkn, p.x.data(), p.y.data());
    t.setxyoff_string_plotnetz(QStringLiteral("x [m]"), QStringLiteral("y [m]"));
    traceStart();
    ASSERT_TRUE(t.flaechenfarben(0.1, 0.1, 0.6, 0.5, x1, y1, x2, y2, 1, 0));
    expectGolden(QStringLiteral("huegeliso"));
}

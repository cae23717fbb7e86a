// Small cases worked out by hand: triangle nets of rectangles, of points on
// the hull and on a line, the status texts and the quality box of an
// interactive run; the numbers and zone colours of the mesh picture and
// its dialogs; every fixed DXF colour number; and polylines, dimensions
// and insert arrays read from hand-written DXF files.
#include "dxfimporttest.h"
#include "plottest.h"

#include "cad/objekt.h"
#include "dialogs/statusbar.h"
#include "dxf/dxffarbe.h"
#include "dxf/plotisos.h"
#include "dxf/plotnetz.h"
#include "platform/modal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <vector>

namespace
{

using Tri = std::array<qint32, 3>;
using Punkte = std::vector<std::pair<double, double>>;

struct Netzlauf {
    bool ok = false;
    qint32 kel = 0;
    std::vector<Tri> dreiecke;
};

// Triangulates the points with `iso` into arrays of room for `kapazitaet`
// triangles.
Netzlauf netzlauf(tiso& iso, const Punkte& punkte, std::vector<double>& x, std::vector<double>& y,
                  std::vector<qint32>& inz, std::vector<qint32>& boa, qint32 kapazitaet = 40)
{
    x.assign(1, 0);
    y.assign(1, 0);
    for (const auto& [px, py] : punkte) {
        x.push_back(px);
        y.push_back(py);
    }
    inz.assign(3 * size_t(kapazitaet) + 1, 0);
    boa.assign(size_t(kapazitaet) + 1, 0);
    Netzlauf l;
    l.ok = iso.autonetz(l.kel, qint32(punkte.size()), kapazitaet, inz.data(), x.data(), y.data(), boa.data());
    for (qint32 k = 1; k <= std::min(l.kel, kapazitaet); ++k)
        l.dreiecke.push_back({inz[3 * size_t(k) - 2], inz[3 * size_t(k) - 1], inz[3 * size_t(k)]});
    return l;
}

Netzlauf stillerlauf(const Punkte& punkte)
{
    tiso iso;
    iso.mitautonetzhinweisen = 6;
    std::vector<double> x, y;
    std::vector<qint32> inz, boa;
    return netzlauf(iso, punkte, x, y, inz, boa);
}

// A status bar without a window that keeps every text put into part 1.
class MitschreibendeStatuszeile : public tstatusbar
{
  public:
    MitschreibendeStatuszeile() : tstatusbar(nullptr, 4, QStringLiteral("test")) {}
    void setzetext(const QString& text, int teil, int) override
    {
        if (teil == 1)
            texte << text;
    }
    QString holetext(int) const override { return texte.isEmpty() ? QString() : texte.back(); }
    QStringList texte;
};

} // namespace

// ---------------------------------------------------------------------------
// Triangulation

TEST(DreieckPruefNetz, HandWorkedNetsOfRectanglesHullPointsAndLines)
{
    struct Fall {
        const char* name;
        Punkte punkte;
        std::vector<Tri> dreiecke;
    };
    const Fall faelle[] = {
        // Start pair 2->3 (the later of the two short sides). Points 1 and 4
        // see it under the same angle; the sine at 2 of point 1 (1.0) is not
        // smaller than that of point 4 (0.894), so 4 takes the apex: the
        // rectangle is cut along 2-4, where the square is cut along 1-3.
        {"rectangle 20 x 10", {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, {{2, 3, 4}, {2, 4, 1}}},
        // A fifth point in the middle of the bottom side: the closest pair
        // 2->5 has nothing to its left, so 5->2 starts; the net is a fan
        // around 5 and no flat triangle 1, 5, 2 is made.
        {"square with a point on its hull", {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {5, 0}},
         {{5, 2, 3}, {5, 3, 4}, {5, 4, 1}}},
        // Three points on a line and one above: two triangles over the
        // line, none along it.
        {"line with an apex", {{0, 0}, {2, 0}, {4, 0}, {2, 3}}, {{2, 3, 4}, {2, 4, 1}}},
        // Given clockwise: the triangle is still stored counter-clockwise.
        {"clockwise triangle", {{0, 0}, {0, 3}, {4, 0}}, {{2, 1, 3}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Netzlauf l = stillerlauf(f.punkte);
        EXPECT_TRUE(l.ok);
        EXPECT_EQ(l.dreiecke, f.dreiecke);
    }
}

TEST(DreieckPruefNetz, InteractiveRunWithoutReportShowsOnlyItsStatusTexts)
{
    // A 6 x 6 grid gives 50 triangles: the status bar names the run, counts
    // every 25th triangle in a field of three and is emptied at the end;
    // without the report switch no box appears at all.
    MitschreibendeStatuszeile zeile;
    tstatusbar* vorher = statusbar;
    statusbar = &zeile;
    Punkte raster;
    for (int j = 0; j < 6; ++j)
        for (int i = 0; i < 6; ++i)
            raster.push_back({10.0 * i, 10.0 * j});
    tiso iso;
    iso.autonetzmitdia = false;
    std::vector<double> x, y;
    std::vector<qint32> inz, boa;
    const Netzlauf l = netzlauf(iso, raster, x, y, inz, boa, 60);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.kel, 50);
    EXPECT_EQ(zeile.texte, (QStringList{QStringLiteral("Triangulation"), QStringLiteral("Triangulation:  Dreieck  25"),
                                        QStringLiteral("Triangulation:  Dreieck  50"), QString()}));
    EXPECT_EQ(platform::pendingResponders(), 0);

    // A silent run leaves the status bar alone.
    zeile.texte.clear();
    tiso still;
    still.mitautonetzhinweisen = 6;
    EXPECT_TRUE(netzlauf(still, raster, x, y, inz, boa, 60).ok);
    EXPECT_TRUE(zeile.texte.isEmpty()) << zeile.texte.join(u'/').toStdString();
    statusbar = vorher;
}

TEST(DreieckPruefQualitaet, CancelKeepsTheThresholdOkTakesNinetyFivePercentOfTheMaximum)
{
    // The rectangle's two triangles are alike (legs 20 and 10): R = 11.1803,
    // r = 3.8197, ratio 2.9271 in both; the first is the maximum, its
    // centroid (40/3, 20/3).
    tiso iso;
    iso.autonetzmitdia = false;
    std::vector<double> x, y;
    std::vector<qint32> inz, boa;
    ASSERT_TRUE(netzlauf(iso, {{0, 0}, {20, 0}, {20, 10}, {0, 10}}, x, y, inz, boa).ok);
    const QString bericht = QStringLiteral("Maximales Radienverhältnis = 2.9271 in Dreieck 1\n"
                                           "Mittleres Radienverhältnis = 2.9271\n"
                                           "Mittelpunktskoordinaten (Dreieck): x = 13.3333  y = 6.6667");
    struct Fall {
        qint32 sc;
        int knopf;
        qsizetype knoepfe;
        bool ergebnis;
        double rarifest;
    };
    const double neu = 0.95 * (0.5 * std::sqrt(500.0)) / (0.5 * (30 - std::sqrt(500.0)));
    const Fall faelle[] = {
        {0, 2, 2, false, 20.0}, // "Abbruch"
        {0, 1, 2, true, neu},   // "OK"
        {1, 1, 1, true, neu},   // OK only
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.sc << " " << f.knopf);
        iso.rarifest = 20.0;
        QString titel, text;
        qsizetype knoepfe = -1;
        platform::queueResponder([&, f](platform::ModalRequest& r) {
            titel = r.title;
            text = r.text;
            knoepfe = r.buttons.size();
            return f.knopf;
        });
        EXPECT_EQ(iso.radienverhaeltnis(f.sc), f.ergebnis);
        EXPECT_EQ(titel, QStringLiteral("Info"));
        EXPECT_EQ(text, bericht);
        EXPECT_EQ(knoepfe, f.knoepfe);
        EXPECT_NEAR(iso.rarifest, f.rarifest, 1e-9);
    }
    EXPECT_EQ(platform::pendingResponders(), 0);

    // A run that made no triangle has nothing to report: false, no box.
    ASSERT_TRUE(netzlauf(iso, {{0, 0}, {1, 0}, {2, 0}}, x, y, inz, boa).ok);
    iso.rarifest = 7;
    EXPECT_FALSE(iso.radienverhaeltnis(1));
    EXPECT_EQ(iso.rarifest, 7);
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// Mesh picture

namespace
{

using Strecke = std::array<double, 4>;

class DreieckPruefNetzbild : public plottest::PlotTest
{
  protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        for (size_t i = 1; i <= 8; ++i)
            alteFarben[i] = farbtabelle[i];
    }
    void TearDown() override
    {
        for (size_t i = 1; i <= 8; ++i)
            farbtabelle[i] = alteFarben[i];
        PlotTest::TearDown();
    }

    std::vector<Strecke> linien() const
    {
        std::vector<Strecke> r;
        for (const QString& z : trace.lines()) {
            const QStringList f = z.split(QLatin1Char(' '));
            if (f[0] == QStringLiteral("line"))
                r.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return r;
    }
    // The fill colours in drawing order as "r g b".
    QStringList fuellfarben() const
    {
        QStringList r;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("fill ")))
                r << z.section(QLatin1Char(' '), 1, 3);
        return r;
    }

    std::array<rcolor_ext, 9> alteFarben{};
};

// The square 0..1000 with its centre 5, four triangles around the centre.
plottest::Punktmenge faecher(const std::array<qint32, 4>& material)
{
    plottest::Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1000, 0, 0);
    p.punkt(1000, 1000, 0);
    p.punkt(0, 1000, 0);
    p.punkt(500, 500, 0);
    for (qint32 k = 1; k <= 4; ++k)
        p.dreieck(k, k % 4 + 1, 5, material[size_t(k) - 1]);
    return p;
}

// Lines of `mit` that `ohne` does not hold (as a multiset).
std::vector<Strecke> dazu(const std::vector<Strecke>& mit, const std::vector<Strecke>& ohne)
{
    std::map<Strecke, int> zahl;
    for (const Strecke& s : ohne)
        ++zahl[s];
    std::vector<Strecke> r;
    for (const Strecke& s : mit)
        if (zahl[s]-- <= 0)
            r.push_back(s);
    return r;
}

} // namespace

TEST_F(DreieckPruefNetzbild, ZonesTakeTheRainbowOfTheirMaterialInEitherOrder)
{
    // Materials 1 to 4: a rainbow of exactly four colours (hues 0, 80,
    // 160, 240), reversed when the scale starts with blue; a fifth entry of
    // the table is not touched.
    struct Fall {
        qint32 startmitblau;
        QStringList farben;
    };
    const Fall faelle[] = {
        {6, {QStringLiteral("255 0 0"), QStringLiteral("170 255 0"), QStringLiteral("0 255 170"),
             QStringLiteral("0 0 255")}},
        {5, {QStringLiteral("0 0 255"), QStringLiteral("0 255 170"), QStringLiteral("170 255 0"),
             QStringLiteral("255 0 0")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.startmitblau);
        farbtabelle[5] = {1, 2, 3};
        plottest::Punktmenge p = faecher({1, 2, 3, 4});
        tnetz n;
        n.startmitblau = f.startmitblau;
        traceStart();
        ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 1100,
                             -100, 1100, 0.1, 0.9, 0.1, 0.9));
        EXPECT_EQ(fuellfarben(), f.farben);
        EXPECT_EQ(farbtabelle[5], (rcolor_ext{1, 2, 3}));
    }
}

TEST_F(DreieckPruefNetzbild, WithoutColoursOnlyTheOutlineAndZonesWithoutMaterialAreWhite)
{
    // Without colours: the same lines, no fill. Materials 0 and 1 in two
    // zones each: the zones of no material are filled white.
    plottest::Punktmenge p = faecher({0, 1, 0, 1});
    tnetz n;
    traceStart();
    ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 1100, -100,
                         1100, 0.1, 0.9, 0.1, 0.9));
    const QStringList farbig = fuellfarben();
    ASSERT_EQ(farbig.size(), 4);
    EXPECT_EQ(farbig[0], QStringLiteral("255 255 255"));
    EXPECT_EQ(farbig[2], QStringLiteral("255 255 255"));
    EXPECT_EQ(farbig[1], farbig[3]);
    EXPECT_NE(farbig[1], QStringLiteral("255 255 255"));
    const std::vector<Strecke> mitfarbe = linien();

    n.setzeflagsbrfalse();
    traceStart();
    ASSERT_TRUE(n.umriss(false, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 1100, -100,
                         1100, 0.1, 0.9, 0.1, 0.9));
    EXPECT_TRUE(fuellfarben().isEmpty());
    EXPECT_EQ(linien(), mitfarbe);
}

TEST_F(DreieckPruefNetzbild, NumbersStandAtTheKnotsOrAtTheMiddleOfTheElements)
{
    // Two triangles of a square. Knot numbers stand at the knots, element
    // and material numbers at the mean of the corners; material numbers
    // equal to the element numbers draw the very same strokes.
    plottest::Punktmenge p;
    p.punkt(0, 0, 0);
    p.punkt(1000, 0, 0);
    p.punkt(0, 1000, 0);
    p.punkt(1000, 1000, 0);
    p.dreieck(1, 2, 3, 1);
    p.dreieck(2, 4, 3, 2);
    tnetz n;
    double x1, y1, x2, y2;
    n.bild_ko(x1, y1, x2, y2, 0.1, 0.1, 0.6, 0.6, p.kkn, p.x.data(), p.y.data());
    const auto bild = [&](tnetz::Netzart art) {
        n.netzart = art;
        traceStart();
        map(x1, x2, y1, y2);
        pspace(0.1, 0.6, 0.1, 0.6);
        EXPECT_TRUE(n.netz(p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), 0.1, 0.1, 0.6, 0.6,
                           x1, y1, x2, y2));
        return linien();
    };
    const std::vector<Strecke> ohne = bild(tnetz::Netzart::ohne);
    ASSERT_GE(ohne.size(), 6u);
    // The mesh comes first, three lines per element: their starts are the
    // knots 1, 2, 3 and the end of the fourth line is knot 4.
    const std::array<std::pair<double, double>, 4> knoten = {
        {{ohne[0][0], ohne[0][1]}, {ohne[1][0], ohne[1][1]}, {ohne[2][0], ohne[2][1]}, {ohne[3][2], ohne[3][3]}}};
    const double abstand = std::hypot(knoten[1].first - knoten[0].first, knoten[1].second - knoten[0].second);
    ASSERT_GT(abstand, 100);
    const auto mitte = [&](qint32 e) {
        double sx = 0, sy = 0;
        for (int i = 0; i < 3; ++i) {
            const auto& k = knoten[size_t(p.inz[3 * size_t(e) - 2 + size_t(i)]) - 1];
            sx += k.first;
            sy += k.second;
        }
        return std::pair<double, double>{sx / 3, sy / 3};
    };
    const std::vector<std::pair<double, double>> mitten = {mitte(1), mitte(2)};
    // Every added stroke lies near one of the places, and each place has strokes.
    const auto pruefe = [&](const std::vector<Strecke>& striche, const std::vector<std::pair<double, double>>& orte) {
        ASSERT_FALSE(striche.empty());
        std::vector<int> treffer(orte.size());
        for (const Strecke& s : striche) {
            const double mx = (s[0] + s[2]) / 2, my = (s[1] + s[3]) / 2;
            size_t best = 0;
            for (size_t i = 1; i < orte.size(); ++i)
                if (std::hypot(mx - orte[i].first, my - orte[i].second) <
                    std::hypot(mx - orte[best].first, my - orte[best].second))
                    best = i;
            EXPECT_LT(std::hypot(mx - orte[best].first, my - orte[best].second), abstand / 4)
                << s[0] << "," << s[1] << " - " << s[2] << "," << s[3];
            ++treffer[best];
        }
        for (size_t i = 0; i < orte.size(); ++i)
            EXPECT_GT(treffer[i], 0) << "nothing written at place " << i + 1;
    };
    {
        SCOPED_TRACE("knot numbers");
        pruefe(dazu(bild(tnetz::Netzart::knnr), ohne),
               {knoten[0], knoten[1], knoten[2], knoten[3]});
    }
    const std::vector<Strecke> elemente = dazu(bild(tnetz::Netzart::elnr), ohne);
    {
        SCOPED_TRACE("element numbers");
        pruefe(elemente, mitten);
    }
    EXPECT_EQ(dazu(bild(tnetz::Netzart::bonr), ohne), elemente);
    p.boa[1] = 2;
    p.boa[2] = 1;
    n.setzeflagsbrfalse();
    EXPECT_NE(dazu(bild(tnetz::Netzart::bonr), ohne), elemente) << "material numbers, not element numbers";
}

TEST(DreieckPruefNetzDialog, EveryKindButtonAndTheDefaultSetTheMeshKind)
{
    using plottest::control;
    struct Fall {
        const char* knopf;
        tnetz::Netzart art;
    };
    const Fall faelle[] = {
        {"mit &Knoten-Nr.", tnetz::Netzart::knnr},
        {"mit &Material-Nr.", tnetz::Netzart::bonr},
        {"&ohne alles", tnetz::Netzart::ohne},
    };
    tnetz n;
    EXPECT_EQ(n.netzart, tnetz::Netzart::ohne);
    n.netzart = tnetz::Netzart::elnr;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        QString text;
        plottest::imdialog([&](platform::TemplateDialog& w) {
            text = w.text(control(w, QStringLiteral("Netz darstellen")));
            w.click(control(w, QString::fromUtf8(f.knopf)));
        });
        EXPECT_TRUE(n.netzwaehlen());
        EXPECT_EQ(n.netzart, f.art);
        EXPECT_EQ(text.trimmed(), QStringLiteral("Netz darstellen"));
    }
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(DreieckPruefNetzDialog, TextSizesCancelledOrRefused)
{
    using plottest::control;
    tnetz n;
    // Opens with both sizes in millimetres; cancel changes nothing.
    QString achsentext, resttext;
    plottest::imdialog([&](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Schriftgrößen"));
        achsentext = w.text(control(w, QStringLiteral("Achsen [mm]:"), true));
        resttext = w.text(control(w, QStringLiteral("Rest [mm]:"), true));
        w.setText(control(w, QStringLiteral("Achsen [mm]:"), true), QStringLiteral("9.0"));
        w.click(control(w, QStringLiteral("&Abbruch")));
    });
    double achsen = 40, rest = 12;
    n.schrift(achsen, rest);
    EXPECT_EQ(achsentext, QStringLiteral("  4.0"));
    EXPECT_EQ(resttext, QStringLiteral("  1.2"));
    EXPECT_EQ(achsen, 40);
    EXPECT_EQ(rest, 12);
    EXPECT_EQ(n.imag_axes, 25);
    EXPECT_EQ(n.imag_farbleiste, 25);

    // A text that is no number is refused with its message and the dialog
    // stays open with what was typed; a decimal comma is read as a point.
    QString meldung;
    bool nochoffen = false;
    plottest::imdialog([&](platform::TemplateDialog& w) {
        w.setText(control(w, QStringLiteral("Achsen [mm]:"), true), QStringLiteral("abc"));
        w.setText(control(w, QStringLiteral("Rest [mm]:"), true), QStringLiteral("2,5"));
        w.click(control(w, QStringLiteral("&OK")));
        nochoffen = w.text(control(w, QStringLiteral("Rest [mm]:"), true)) == QStringLiteral("2,5");
        w.setText(control(w, QStringLiteral("Achsen [mm]:"), true), QStringLiteral("3.5"));
        w.click(control(w, QStringLiteral("&OK")));
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        meldung = r.title + QLatin1Char('/') + r.text;
        return 1;
    });
    n.schrift(achsen, rest);
    EXPECT_EQ(meldung, QStringLiteral("Reelle Zahl/Eingabefehler in Eingabebox Nr. 1 !\nReelle Zahl erwartet !"));
    EXPECT_TRUE(nochoffen);
    EXPECT_EQ(achsen, 35);
    EXPECT_EQ(n.imag_axes, 35);
    EXPECT_EQ(rest, 25);
    EXPECT_EQ(n.imag_farbleiste, 25);
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST(DreieckPruefNetzDialog, PictureWindowShowsTheValuesAndCancelKeepsTheStoredWindow)
{
    using plottest::control;
    tnetz n;
    n.xm1 = 1, n.ym1 = 2, n.xm2 = 3, n.ym2 = 4;
    QStringList texte;
    plottest::imdialog([&](platform::TemplateDialog& w) {
        EXPECT_EQ(w.title(), QStringLiteral("Bildkoordinaten"));
        for (const char* t : {"x-Wert links", "y-Wert unten", "x-Wert rechts", "y-Wert oben"})
            texte << w.text(control(w, QString::fromUtf8(t), true));
        w.setText(control(w, QStringLiteral("x-Wert links"), true), QStringLiteral("-77"));
        w.click(control(w, QStringLiteral("&Abbruch")));
    });
    double x1 = -5, y1 = 0, x2 = 95, y2 = 1234.5678;
    n.bild_aktu(x1, y1, x2, y2, 0, 0, 100, 1234.5678);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("    -5.000"), QStringLiteral("     0.000"),
                                  QStringLiteral("    95.000"), QStringLiteral("  1234.568")}));
    EXPECT_EQ(n.xm1, 1) << "the stored window stays on cancel";
    EXPECT_EQ(n.ym2, 4);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// DXF colour numbers

TEST(DreieckPruefFarben, EveryFixedNumberAndTheNumbersWithoutAColour)
{
    const std::pair<int, rcolor_ext> fest[] = {
        {1, {255, 0, 0}},       {2, {255, 255, 0}},     {3, {0, 255, 0}},       {4, {0, 255, 255}},
        {5, {0, 0, 255}},       {6, {255, 0, 255}},     {7, {0, 0, 0}},         {8, {0, 0, 0}},
        {9, {200, 200, 200}},   {250, {0, 0, 0}},       {251, {190, 190, 190}}, {252, {205, 205, 205}},
        {253, {220, 220, 220}}, {254, {235, 235, 235}}, {255, {255, 255, 255}},
    };
    for (const auto& [n, farbe] : fest) {
        EXPECT_EQ(dxffarbe(n), farbe) << n;
        rcolor_ext ueber{7, 7, 7};
        dxffarbe(n, ueber);
        EXPECT_EQ(ueber, farbe) << n << " through the out argument";
    }
    // First and last step of every shade column, and what has no colour.
    EXPECT_EQ(dxffarbe(11), (rcolor_ext{245, 122, 122}));
    EXPECT_EQ(dxffarbe(241), (rcolor_ext{245, 122, 152}));
    EXPECT_EQ(dxffarbe(14), (rcolor_ext{122, 0, 0}));
    EXPECT_EQ(dxffarbe(244), (rcolor_ext{121, 0, 30}));
    EXPECT_EQ(dxffarbe(18), (rcolor_ext{35, 17, 17}));
    for (int n : {0, -1, -7, -250, 29, 99, 239, 249, 256, 257, 1000, 2550, std::numeric_limits<int>::max(),
                  std::numeric_limits<int>::min()}) {
        rcolor_ext ueber{7, 7, 7};
        dxffarbe(n, ueber);
        EXPECT_EQ(ueber, (rcolor_ext{0, 0, 0})) << n;
    }
}

// ---------------------------------------------------------------------------
// Polylines, dimensions and inserts

namespace
{

using dxfimporttest::nurentities;
using dxfimporttest::paare;

class DreieckPruefDatei : public dxfimporttest::DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        imp.mitabbruchdialog = false;
    }
    void leeren() { liste.Clear(); }
};

QByteArray bloecke(const QByteArray& inhalt)
{
    return paare({{0, "SECTION"}, {2, "BLOCKS"}}) + inhalt + paare({{0, "ENDSEC"}});
}

QByteArray linieblock(const char* name, const char* bx = "0", const char* by = "0")
{
    return paare({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, "0"}, {10, bx}, {20, by}, {0, "LINE"}, {8, "0"},
                  {10, "1"}, {20, "2"}, {11, "3"}, {21, "4"}, {0, "ENDBLK"}});
}

} // namespace

TEST_F(DreieckPruefDatei, PenWidthLinesOnlyBelowTheLimitAndOnlyWithoutBulge)
{
    // An open two-segment polyline of constant width: below 0.51 lines of
    // that pen width; at 0.51 quadrilaterals; a bulge too small to make an
    // arc still makes the segment a quadrilateral.
    struct Fall {
        const char* name;
        const char* breite;
        const char* bulge;
        size_t linien, polygone;
        float stift;
    };
    const Fall faelle[] = {
        {"0.50", "0.50", nullptr, 2, 0, 0.5f},
        {"0.51", "0.51", nullptr, 0, 2, 0},
        {"0.3 with a tiny bulge", "0.3", "0.0000005", 1, 1, 0.3f},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        leeren();
        QByteArray lw = paare({{0, "LWPOLYLINE"}, {8, "0"}, {90, "3"}, {70, "0"}, {43, f.breite}, {10, "0"}, {20, "0"}});
        if (f.bulge)
            lw += paare({{42, f.bulge}});
        lw += paare({{10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}});
        ASSERT_TRUE(importiere(nurentities(lw))) << meldungen.join(u'/').toStdString();
        const auto linien = art(tcollecart::cl_linie_);
        const auto polygone = art(tcollecart::cl_poly_);
        EXPECT_EQ(linien.size(), f.linien);
        EXPECT_EQ(polygone.size(), f.polygone);
        for (const tobjekt_mincad* l : linien)
            EXPECT_FLOAT_EQ(l->linie->penw, f.stift);
        if (QByteArray(f.name) == "0.51") {
            // P1 - w/2 n, P1 + w/2 n, P2 + w/2 n, P2 - w/2 n with n the left normal (0, 1).
            ASSERT_EQ(polygone.size(), 2u);
            const tschraff& q = polygone[0]->polyg->pyg;
            ASSERT_EQ(q.getanz(), 4);
            const std::pair<double, double> soll[] = {{0, -0.255}, {0, 0.255}, {10, 0.255}, {10, -0.255}};
            for (qint32 k = 1; k <= 4; ++k) {
                EXPECT_NEAR(q.getxwert(k), soll[k - 1].first, 1e-9) << k;
                EXPECT_NEAR(q.getywert(k), soll[k - 1].second, 1e-9) << k;
            }
        }
    }
}

TEST_F(DreieckPruefDatei, ARepeatedVertexOfAWidePolylineAddsNoPolygon)
{
    // (0,0) (10,0) (10,0) (10,10), width 1: the two real segments give one
    // quadrilateral each; the segment of length 0 between them adds none,
    // neither an empty one nor a second copy of the one before.
    for (const char* art_ : {"LWPOLYLINE", "POLYLINE"}) {
        SCOPED_TRACE(art_);
        leeren();
        QByteArray daten;
        if (QByteArray(art_) == "LWPOLYLINE")
            daten = paare({{0, "LWPOLYLINE"}, {8, "0"}, {90, "4"}, {70, "0"}, {43, "1.0"}, {10, "0"}, {20, "0"},
                           {10, "10"}, {20, "0"}, {10, "10"}, {20, "0"}, {10, "10"}, {20, "10"}});
        else
            daten = paare({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}, {40, "1.0"}, {41, "1.0"}, {0, "VERTEX"},
                           {8, "0"}, {10, "0"}, {20, "0"}, {0, "VERTEX"}, {8, "0"}, {10, "10"}, {20, "0"},
                           {0, "VERTEX"}, {8, "0"}, {10, "10"}, {20, "0"}, {0, "VERTEX"}, {8, "0"}, {10, "10"},
                           {20, "10"}, {0, "SEQEND"}});
        ASSERT_TRUE(importiere(nurentities(daten))) << meldungen.join(u'/').toStdString();
        EXPECT_TRUE(art(tcollecart::cl_linie_).empty());
        const auto polygone = art(tcollecart::cl_poly_);
        ASSERT_EQ(polygone.size(), 2u);
        for (const tobjekt_mincad* q : polygone) {
            EXPECT_EQ(q->polyg->pyg.getanz(), 4);
            EXPECT_NEAR(std::abs(q->polyg->pyg.calcflaeche()), 10.0, 1e-9);
        }
        EXPECT_NEAR(polygone[0]->polyg->pyg.getywert(1), -0.5, 1e-9) << "the first runs along the x axis";
        EXPECT_NEAR(polygone[1]->polyg->pyg.getxwert(1), 10.5, 1e-9) << "the second runs up at x 10";
    }
}

TEST_F(DreieckPruefDatei, ADimensionDrawsItsBlockWhereTheBlockDefinesIt)
{
    // Insertion point, scales, rotation and array counts of a DIMENSION
    // are all set back; an INSERT of the same block with the same groups
    // moves, scales and turns it.
    const QByteArray gruppen = paare({{2, "*D1"}, {10, "500"}, {20, "600"}, {41, "3"}, {42, "3"}, {50, "90"},
                                      {70, "2"}, {44, "7"}});
    struct Fall {
        const char* art;
        std::vector<Strecke> linien;
    };
    const Fall faelle[] = {
        {"DIMENSION", {{1, 2, 3, 4}}},
        // (x, y) -> (500 + 3x, 600 + 3y), then turned by 90 degrees about
        // (500, 600); two columns 7 apart turn with it.
        {"INSERT", {{494, 603, 488, 609}, {494, 610, 488, 616}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.art);
        leeren();
        ASSERT_TRUE(importiere(bloecke(linieblock("*D1")) +
                               nurentities(paare({{0, f.art}, {8, "0"}}) + gruppen)))
            << meldungen.join(u'/').toStdString();
        const auto linien = art(tcollecart::cl_linie_);
        ASSERT_EQ(linien.size(), f.linien.size());
        for (size_t i = 0; i < linien.size(); ++i) {
            const tlinie_mincad& l = *linien[i]->linie;
            EXPECT_NEAR(l.x1, f.linien[i][0], 1e-9) << i;
            EXPECT_NEAR(l.y1, f.linien[i][1], 1e-9) << i;
            EXPECT_NEAR(l.x2, f.linien[i][2], 1e-9) << i;
            EXPECT_NEAR(l.y2, f.linien[i][3], 1e-9) << i;
        }
    }
}

TEST_F(DreieckPruefDatei, ArraysRunColumnByColumnAndAnUndefinedBlockAddsNothing)
{
    // Three columns 10 apart and two rows 20 apart of a block with base
    // point (1, 2): copies in column order, each row inside its column;
    // an insert of a name no block has adds nothing.
    ASSERT_TRUE(importiere(
        bloecke(linieblock("B", "1", "2")) +
        nurentities(paare({{0, "INSERT"}, {8, "0"}, {2, "FEHLT"}, {10, "0"}, {20, "0"}, {0, "INSERT"}, {8, "0"},
                           {2, "B"}, {10, "5"}, {20, "0"}, {70, "3"}, {71, "2"}, {44, "10"}, {45, "20"}}))))
        << meldungen.join(u'/').toStdString();
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), 6u);
    const std::pair<double, double> anfang[] = {{5, 0}, {5, 20}, {15, 0}, {15, 20}, {25, 0}, {25, 20}};
    for (size_t i = 0; i < 6; ++i) {
        const tlinie_mincad& l = *linien[i]->linie;
        EXPECT_NEAR(l.x1, anfang[i].first, 1e-9) << i;
        EXPECT_NEAR(l.y1, anfang[i].second, 1e-9) << i;
        EXPECT_NEAR(l.x2, anfang[i].first + 2, 1e-9) << i;
        EXPECT_NEAR(l.y2, anfang[i].second + 2, 1e-9) << i;
    }
}

// Curves, circles and texts as the drawing editor finds, selects, snaps,
// turns and scales them: the selection frame of a curve is its drawn curve
// (not its control points), so rotating and scaling about the middle of the
// selection use that frame; window selection takes a curve by its curve
// points and a circle by its centre; capture snaps to the other corners of
// a rectangle and to every control point of a curve; texts turn the other
// way in the mirrored view; every change is one undo step and survives the
// drawing block written and read back.
#include "base/dateien.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "platform/keys.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"

#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <gtest/gtest.h>

namespace
{

/// The plain cubic curve with control points (x0, y0), (x0, y0 + 100),
/// (x0 + 100, y0 + 100), (x0 + 100, y0): x = x0 + 100 (3t^2 - 2t^3),
/// y = y0 + 300 t (1 - t); it spans x0 .. x0 + 100 and y0 .. y0 + 75.
tbezier_mincad bogenwerte(double x0, double y0)
{
    tbezier_mincad b;
    b.xy = {x0, x0, x0 + 100, x0 + 100, y0, y0 + 100, y0 + 100, y0};
    b.bezarty = 2;
    return b;
}

void erwartepunkte(const tobjekt_mincad& o, const std::array<double, 8>& xy, const char* wo)
{
    ASSERT_TRUE(o.bezier) << wo;
    for (size_t i = 0; i < 8; ++i)
        EXPECT_NEAR(o.bezier->xy[i], xy[i], 1e-9) << wo << ", value " << i;
}

// ---------------------------------------------------------------------------
// The rotate and the scale command of the tool window
// ---------------------------------------------------------------------------

class CadTrefferZweitBefehl : public editorprogramm::BearbeitenTest
{
  protected:
    void TearDown() override
    {
        baugruberechts = 0;
        BearbeitenTest::TearDown();
    }
    static void drehen(const QString& winkel)
    {
        antwort::imDialog([winkel](platform::TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Objekte drehen"));
            objektdialogtest::eingeben(d, QStringLiteral("Drehwinkel [°]:"), winkel);
            d.click(objektdialogtest::steuerung(d, QStringLiteral("&OK")));
        });
        knopf(129);
    }
    /// The scale dialog for selected objects: factor about the objects'
    /// centre, no shift, both axes, text sizes left alone.
    static void zoomen(const QString& faktor)
    {
        using namespace objektdialogtest;
        imdialog(
            QStringLiteral("Selektierte Objekte vergrößern / verkleinern"),
            [=](TemplateDialog& d) {
                eingeben(d, QStringLiteral("Zoomfaktor:"), faktor);
                d.click(steuerung(d, QStringLiteral("um &Objektmitte")));
                eingeben(d, QStringLiteral("x:"), QStringLiteral("0"), 2);
                eingeben(d, QStringLiteral("y:"), QStringLiteral("0"), 2);
                d.selectItem(auswahl(d, QStringLiteral("gar nicht")), 3);
                const int s = steuerung(d, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden"));
                if (d.isChecked(s))
                    d.click(s);
            },
            QStringLiteral("&OK"));
        knopf(128);
    }
    /// The drawing block written and read into a new editor.
    static std::unique_ptr<tmincad> gespeichertundgeladen(tmincad& e)
    {
        QTemporaryDir dir;
        EXPECT_TRUE(dir.isValid());
        const QString pfad = dir.filePath(QStringLiteral("zeichnung.txt"));
        {
            TextFileWriter w;
            EXPECT_TRUE(w.open(pfad));
            e.save(w, false);
            EXPECT_TRUE(w.commit());
        }
        auto neu = std::make_unique<tmincad>(QStringLiteral("Neu"), 3);
        TextFileReader r;
        EXPECT_TRUE(r.open(pfad));
        EXPECT_TRUE(neu->load(r, false, false, false, false, false, false));
        return neu;
    }
};

TEST_F(CadTrefferZweitBefehl, RotatingACurveTurnsItAboutTheMiddleOfItsCurveAndIsKeptInTheFile)
{
    knopf(101);
    const qint32 b = mincad->CObjektliste.addbezier(bogenwerte(0, 0));
    auswaehlen({b});
    // The frame is the curve 0..100 x 0..75, not the control points' 0..100.
    EXPECT_NEAR(mincad->ysel1, 0, 1e-9);
    EXPECT_NEAR(mincad->ysel2, 75, 1e-9);
    EXPECT_NEAR(mincad->xsel1, 0, 1e-9);
    EXPECT_NEAR(mincad->xsel2, 100, 1e-9);

    // Half a turn about (50, 37.5): (x, y) becomes (100 - x, 75 - y).
    drehen(QStringLiteral("180"));
    const std::array<double, 8> gedreht{100, 100, 0, 0, 75, -25, -25, 75};
    erwartepunkte(objekt(b), gedreht, "turned");
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    EXPECT_FALSE(mincad->gesichert());
    // The turned curve covers the same frame again.
    EXPECT_NEAR(mincad->ysel1, 0, 1e-6);
    EXPECT_NEAR(mincad->ysel2, 75, 1e-6);

    knopf(108);
    erwartepunkte(objekt(b), {0, 0, 100, 100, 0, 100, 100, 0}, "undone");
    knopf(109);
    erwartepunkte(objekt(b), gedreht, "redone");

    auto geladen = gespeichertundgeladen(*mincad);
    ASSERT_EQ(geladen->CObjektliste.count(), 1);
    erwartepunkte(*geladen->CObjektliste.get(0), gedreht, "read back");
    EXPECT_EQ(geladen->CObjektliste.get(0)->bezier->bezarty, 2);
}

TEST_F(CadTrefferZweitBefehl, ATextTurnsTheOtherWayInTheMirroredViewAndUndoGivesItsAngleBack)
{
    for (bool gespiegelt : {false, true}) {
        SCOPED_TRACE(gespiegelt ? "mirrored" : "plain");
        mincad->CObjektliste.Clear();
        mincad->CUndoliste.Clear();
        mincad->initgrundwerte(QString(), 0, gespiegelt ? 200 : 0, 0, gespiegelt ? 0 : 200, 100, 0, 0, 2, 1, 1.0,
                               1.0, 420, 297, 6, gespiegelt);
        ASSERT_EQ(baugruberechts != 0, gespiegelt);
        knopf(101);
        const qint32 t = text(50, 50, QStringLiteral("Bohrung"));
        objekt(t).texte->wink = 10;
        auswaehlen({t});
        drehen(QStringLiteral("30"));
        EXPECT_FLOAT_EQ(objekt(t).texte->wink, gespiegelt ? -20.0f : 40.0f);
        knopf(108);
        EXPECT_NEAR(objekt(t).texte->wink, 10.0, 1e-4);
        EXPECT_NEAR(objekt(t).texte->x1, 50, 1e-9);
        EXPECT_NEAR(objekt(t).texte->y1, 50, 1e-9);
    }
}

TEST_F(CadTrefferZweitBefehl, ScalingAboutTheObjectsCentreTakesTheCurveAsDrawn)
{
    knopf(101);
    const qint32 b = mincad->CObjektliste.addbezier(bogenwerte(0, 0));
    const qint32 fern = linie(150, 80, 190, 90);
    auswaehlen({b});
    zoomen(QStringLiteral("2"));
    // The centre of the curve's frame is (50, 37.5).
    EXPECT_DOUBLE_EQ(mincad->zoomx, 50);
    EXPECT_DOUBLE_EQ(mincad->zoomy, 37.5);
    const std::array<double, 8> gross{-50, -50, 150, 150, -37.5, 162.5, 162.5, -37.5};
    erwartepunkte(objekt(b), gross, "scaled");
    EXPECT_DOUBLE_EQ(objekt(fern).linie->x1, 150);
    EXPECT_DOUBLE_EQ(objekt(fern).linie->y2, 90);
    EXPECT_EQ(mincad->CUndoliste.count(), 1);
    knopf(108);
    erwartepunkte(objekt(b), {0, 0, 100, 100, 0, 100, 100, 0}, "undone");

    // A circle alone is scaled about its centre: only its radius grows.
    mincad->CObjektliste.Clear();
    mincad->CUndoliste.Clear();
    knopf(101);
    const qint32 k = linie(60, 50, 70, 50);
    objekt(k).linie->tuep = tuep_kreis;
    auswaehlen({k});
    zoomen(QStringLiteral("0.5"));
    EXPECT_NEAR(objekt(k).linie->x1, 60, 1e-9);
    EXPECT_NEAR(objekt(k).linie->y1, 50, 1e-9);
    EXPECT_NEAR(objekt(k).linie->x2, 65, 1e-9);
    EXPECT_NEAR(objekt(k).linie->y2, 50, 1e-9);
    knopf(108);
    EXPECT_NEAR(objekt(k).linie->x2, 70, 1e-9);
}

// ---------------------------------------------------------------------------
// The mouse: selecting and capturing
// ---------------------------------------------------------------------------

/// Window pixel (px, py) is the drawing point (px, 256 - py), exactly.
constexpr int kHoehe = 256;

class CadTrefferZweitMaus : public objektdialogtest::DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        fenster = {clientlinks, clientoben, clienthoehe, hori, verti};
        vorher = {vergroesserung, vergroesserungstandard};
        clientlinks = clientoben = 0;
        clienthoehe = kHoehe;
        hori = verti = 0;
        vergroesserungstandard = 12768;
        vergroesserung = 12768.0 / 256;
        auswahlebene = 0;
        e = std::make_unique<tmincad>(QStringLiteral("Test"), 3);
        e->initgrundwerte(QString(), 0, 0, 0, 256, 256, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, false);
        e->setaktiv(true);
        e->ohneshifttaste = 5;
    }
    void TearDown() override
    {
        platform::keyState().clear();
        e.reset();
        clientlinks = fenster[0];
        clientoben = fenster[1];
        clienthoehe = fenster[2];
        hori = fenster[3];
        verti = fenster[4];
        vergroesserung = vorher[0];
        vergroesserungstandard = vorher[1];
        DialogTest::TearDown();
    }
    /// Press at drawing point a, move to b, release at b.
    void ziehen(std::pair<int, int> a, std::pair<int, int> b)
    {
        e->linksunten(a.first, kHoehe - a.second);
        e->mausbewegt((a.first + b.first) / 2, kHoehe - (a.second + b.second) / 2);
        e->mausbewegt(b.first, kHoehe - b.second);
        e->linksoben(b.first, kHoehe - b.second);
    }
    void klick(int x, int y)
    {
        e->linksunten(x, kHoehe - y);
        e->linksoben(x, kHoehe - y);
    }
    tobjekt_mincad& o(qint32 i) { return *e->CObjektliste.get(i); }
    qint32 kreis(double x1, double y1, double x2, double y2)
    {
        tlinie_mincad l;
        initlinie(l);
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        l.tuep = tuep_kreis;
        return e->CObjektliste.addline(l);
    }
    qint32 rechteck(double x1, double y1, double x2, double y2)
    {
        const qint32 i = kreis(x1, y1, x2, y2);
        o(i).linie->tuep = tuep_rechteck;
        return i;
    }

    std::unique_ptr<tmincad> e;

  private:
    std::array<int, 5> fenster{};
    std::array<double, 2> vorher{};
};

TEST_F(CadTrefferZweitMaus, WindowTakesACurveByItsCurvePointsACircleByItsCentreAndATextByItsPosition)
{
    const qint32 b = e->CObjektliste.addbezier(bogenwerte(50, 50)); // curve up to y 125, control points to 150
    const qint32 k = kreis(200, 60, 240, 60); // reaches 160 .. 240 and 20 .. 100
    tpolygon_mincad p;
    p.pyg.add(200, 200);
    p.pyg.add(230, 200);
    p.pyg.add(215, 240); // this point on the window's top border
    const qint32 dreieck = e->CObjektliste.addpolygon(p);
    ttexte_mincad t;
    inittext(t);
    t.x1 = 30;
    t.y1 = 200;
    t.s_s_t = QStringLiteral("Grundwasser angetroffen");
    const qint32 text = e->CObjektliste.addtext(t);
    e->werkzeugbefehl(101);

    // Every window starts on empty ground (a press on an object picks it).
    const struct {
        std::pair<int, int> von, bis;
        std::array<int, 4> gewaehlt;
    } faelle[] = {
        {{40, 40}, {160, 130}, {1, 0, 0, 0}},   // the whole curve, not its control points
        {{40, 40}, {160, 120}, {0, 0, 0, 0}},   // the top of the curve is outside
        {{155, 5}, {210, 70}, {0, 1, 0, 0}},    // around the centre, not the whole circle
        {{250, 10}, {205, 80}, {0, 0, 0, 0}},   // most of the circle without its centre
        {{190, 190}, {240, 240}, {0, 0, 0, 0}}, // a vertex on the border is outside
        {{190, 190}, {240, 241}, {0, 0, 1, 0}},
        {{20, 190}, {40, 210}, {0, 0, 0, 1}},   // a text by its position alone
        {{20, 190}, {30, 210}, {0, 0, 0, 0}},   // its position on the border
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.von.first << "," << f.von.second << " - " << f.bis.first << ","
                                          << f.bis.second);
        e->auswahlaufheben();
        ziehen(f.von, f.bis);
        EXPECT_EQ(o(b).janein, f.gewaehlt[0]);
        EXPECT_EQ(o(k).janein, f.gewaehlt[1]);
        EXPECT_EQ(o(dreieck).janein, f.gewaehlt[2]);
        EXPECT_EQ(o(text).janein, f.gewaehlt[3]);
        EXPECT_EQ(e->es_ist_was_selektiert, f.gewaehlt[0] + f.gewaehlt[1] + f.gewaehlt[2] + f.gewaehlt[3] > 0);
    }
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(CadTrefferZweitMaus, ClickPicksACurveInsideItOrOnItsControlPolygonAndFramesItsCurve)
{
    const qint32 b = e->CObjektliste.addbezier(bogenwerte(50, 50));
    e->werkzeugbefehl(101);
    const struct {
        int x, y;
        bool getroffen;
    } faelle[] = {
        {100, 90, true},   // inside the curve
        {100, 140, false}, // above the curve, under its control polygon
        {50, 130, true},   // on the control polygon's first side
        {100, 150, true},  // on its middle side
        {170, 100, false}, // beside it
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.x << "," << f.y);
        e->auswahlaufheben();
        klick(f.x, f.y);
        EXPECT_EQ(o(b).janein == 1, f.getroffen);
        if (f.getroffen) {
            EXPECT_NEAR(e->xsel1, 50, 1e-9);
            EXPECT_NEAR(e->xsel2, 150, 1e-9);
            EXPECT_NEAR(e->ysel1, 50, 1e-9);
            EXPECT_NEAR(e->ysel2, 125, 1e-9);
        }
    }
}

TEST_F(CadTrefferZweitMaus, CaptureSnapsToEveryRectangleCornerAndCurvePointButNotToTexts)
{
    rechteck(100, 60, 150, 100);
    e->CObjektliste.addbezier(bogenwerte(150, 130)); // control points (150, 130) .. (250, 230)
    tpolygon_mincad p;
    p.pyg.add(20, 200);
    p.pyg.add(60, 210);
    p.pyg.add(40, 240);
    e->CObjektliste.addpolygon(p);
    ttexte_mincad t;
    inittext(t);
    t.x1 = 30;
    t.y1 = 120;
    t.s_s_t = QStringLiteral("GW");
    e->CObjektliste.addtext(t);
    const qint32 weg = rechteck(200, 20, 230, 40);
    o(weg).geloescht = true;
    e->einfangen = true;
    e->xyfang = 9;
    e->werkzeugbefehl(110);

    const struct {
        int x, y;
        double ex, ey;
    } faelle[] = {
        {103, 97, 100, 100},  // the rectangle's corner (x1, y2)
        {147, 63, 150, 60},   // and (x2, y1)
        {153, 232, 150, 230}, // a control point off the curve
        {247, 133, 250, 130}, // the curve's end point
        {58, 207, 60, 210},   // a polygon's middle point
        {32, 122, 32, 122},   // a text has no snap point
        {203, 37, 203, 37},   // a deleted rectangle has none either
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(::testing::Message() << f.x << "," << f.y);
        const qint32 vorher = e->CObjektliste.count();
        ziehen({5, 5}, {f.x, f.y});
        ASSERT_EQ(e->CObjektliste.count(), vorher + 1);
        const tlinie_mincad& l = *o(vorher).linie;
        EXPECT_DOUBLE_EQ(l.x2, f.ex);
        EXPECT_DOUBLE_EQ(l.y2, f.ey);
    }
}

} // namespace

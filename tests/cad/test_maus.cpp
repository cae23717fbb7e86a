// Drawing with the mouse: every drawing tool driven through the editor's
// handlers with synthetic presses, moves and releases; the objects made,
// their coordinates through the view mapping, and their undo steps.
#include "base/globale.h"
#include "cad/editor.h"
#include "graphics/schraff.h"
#include "platform/keys.h"
#include "tests/cad/objektdialogtest.h"

#include <gtest/gtest.h>

using namespace objektdialogtest;

namespace
{

/// The view of these tests: window pixel (px, py) is the drawing point
/// (px, 256 - py), exactly.
constexpr int kHoehe = 256;

double zx(int px) { return px; }
double zy(int py) { return kHoehe - py; }

class Maus : public DialogTest
{
  protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        clientlinks = clientoben = 0;
        clienthoehe = kHoehe;
        hori = verti = 0;
        vergroesserungstandard = 12768;
        vergroesserung = 12768.0 / 256; // 1/256 device unit per pixel
        e = std::make_unique<tmincad>(QStringLiteral("Test"), 3);
        // Drawing 0..256 on the plot space 0..1: one drawing unit per pixel.
        e->initgrundwerte(QString(), 0, 0, 0, 256, 256, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, false);
        e->setaktiv(true);
        e->ohneshifttaste = 5;
        e->werkzeugbefehl(110);
    }
    void TearDown() override
    {
        platform::keyState().clear();
        e.reset();
        DialogTest::TearDown();
    }

    /// Press at a, move to b, release at b.
    void ziehen(QPoint a, QPoint b)
    {
        EXPECT_TRUE(e->linksunten(a.x(), a.y()));
        e->mausbewegt(b.x(), b.y());
        EXPECT_TRUE(e->linksoben(b.x(), b.y()));
    }
    qint32 anzahl() const { return e->CObjektliste.count(); }
    const tobjekt_mincad& objekt(qint32 i) const { return *e->CObjektliste.get(i); }
    const tlinie_mincad& linie(qint32 i) const { return *objekt(i).linie; }

    std::unique_ptr<tmincad> e;
};

TEST_F(Maus, EachLineToolMakesItsShapeWithOneUndoStep)
{
    const struct Fall {
        int befehl;
        qint32 tuep;
        double x2, y2; // the second point of the press (10, 200) to release (50, 150)
    } faelle[] = {
        {110, tuep_linie, 50, 106}, // line
        {111, tuep_linie, 50, 56},  // horizontal: keeps the start's y
        {112, tuep_linie, 10, 106}, // vertical: keeps the start's x
        {117, tuep_rechteck, 50, 106},
        {118, tuep_kreis, 50, 106}, // centre at the press, through the release
    };
    e->aktstift = 2;
    e->stifte[2] = {0.7f, 10, 20, 30, 0};
    e->aktartstrichel[2] = 2;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        e->werkzeugbefehl(f.befehl);
        const qint32 vorher = anzahl(), schritte = e->CUndoliste.count();
        ziehen({10, 200}, {50, 150});
        ASSERT_EQ(anzahl(), vorher + 1);
        const tlinie_mincad& l = linie(vorher);
        EXPECT_EQ(l.tuep, f.tuep);
        EXPECT_EQ(l.x1, zx(10));
        EXPECT_EQ(l.y1, zy(200));
        EXPECT_EQ(l.x2, f.x2);
        EXPECT_EQ(l.y2, f.y2);
        EXPECT_FLOAT_EQ(l.penw, 0.7f);
        EXPECT_EQ(l.myrgb, (rcolor_ext{10, 20, 30}));
        EXPECT_EQ(l.artstrichel, 2);
        EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
        EXPECT_FALSE(e->objektesave);
    }
    // Undoing the last step takes the circle away again.
    ASSERT_TRUE(e->CUndoliste.undo(e->mx_mx, e->my_my, e->CObjektliste, e->CRedoliste));
    EXPECT_TRUE(objekt(anzahl() - 1).geloescht);
}

TEST_F(Maus, GesturesThatMakeNothing)
{
    // A click without movement.
    ziehen({30, 30}, {30, 30});
    EXPECT_EQ(anzahl(), 0);
    // A rectangle drawn as a horizontal line is refused; the line tool takes it.
    e->werkzeugbefehl(117);
    ziehen({10, 100}, {60, 100});
    EXPECT_EQ(anzahl(), 0);
    e->werkzeugbefehl(110);
    ziehen({10, 100}, {60, 100});
    EXPECT_EQ(anzahl(), 1);
    // With Shift required, a press without it starts nothing; Ctrl blocks
    // the moves.
    e->ohneshifttaste = 6;
    EXPECT_FALSE(e->linksunten(10, 10));
    platform::keyState().set(platform::VK_LSHIFT, true);
    EXPECT_TRUE(e->linksunten(10, 10));
    platform::keyState().set(platform::VK_CONTROL, true);
    EXPECT_FALSE(e->mausbewegt(40, 40));
    platform::keyState().clear();
    e->linksoben(10, 10);
    EXPECT_EQ(anzahl(), 1);
    // An inactive editor takes no input.
    e->setaktiv(false);
    EXPECT_FALSE(e->linksunten(10, 10));
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(Maus, PolylinesEndedByTheRightButton)
{
    const QPoint a{10, 200}, b{60, 200}, c{60, 150}, d{100, 120};
    auto zeichnen = [&] {
        ziehen(a, b);
        ziehen(b, c);
        // A click on the spot adds nothing; the polyline goes on.
        ziehen(c, c);
        EXPECT_TRUE(e->fpolyline);
        ziehen(c, d);
    };

    // 113: three line objects, one undo step each.
    e->werkzeugbefehl(113);
    zeichnen();
    EXPECT_TRUE(e->rechtsunten(d.x(), d.y()));
    EXPECT_FALSE(e->fpolyline);
    ASSERT_EQ(anzahl(), 3);
    EXPECT_EQ(e->CUndoliste.count(), 3);
    EXPECT_EQ(linie(1).x1, zx(b.x()));
    EXPECT_EQ(linie(2).y2, zy(d.y()));

    // 114 and 119: one polygon of four points, one undo step.
    e->polygon_mincad.fuellen = 5;
    e->polygon_mincad.schliessen = 5;
    e->stifte[1] = {0.4f, 0, 0, 255, 0};
    for (int befehl : {114, 119}) {
        SCOPED_TRACE(befehl);
        e->CObjektliste.Clear();
        e->CUndoliste.Clear();
        e->werkzeugbefehl(befehl);
        zeichnen();
        e->rechtsunten(d.x(), d.y());
        ASSERT_EQ(anzahl(), 1);
        ASSERT_TRUE(objekt(0).istpolygon());
        const tpolygon_mincad& p = *objekt(0).polyg;
        ASSERT_EQ(p.pyg.getanz(), 4);
        const QPoint punkte[] = {a, b, c, d};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(p.pyg.getxwert(i + 1), zx(punkte[i].x())) << i;
            EXPECT_EQ(p.pyg.getywert(i + 1), zy(punkte[i].y())) << i;
        }
        EXPECT_EQ(e->CUndoliste.count(), 1);
        if (befehl == 114) {
            // Open and unfilled in the current pen, whatever the polygon style says.
            EXPECT_EQ(p.schliessen, 6);
            EXPECT_EQ(p.fuellen, 6);
            EXPECT_EQ(p.mitumriss, 5);
            EXPECT_FLOAT_EQ(p.myumrisstift.penwidth, 0.4f);
            EXPECT_EQ(p.myumrisstift.b, 255);
        } else {
            EXPECT_EQ(p.schliessen, 5);
            EXPECT_EQ(p.fuellen, 5);
        }
        // The next polygon starts behind this one.
        EXPECT_EQ(e->farbpolynr, 1);
    }

    // A double click aborts: the collected segments go, no polygon.
    e->CObjektliste.Clear();
    e->CUndoliste.Clear();
    e->werkzeugbefehl(119);
    ziehen(a, b);
    ziehen(b, c);
    EXPECT_EQ(anzahl(), 2);
    EXPECT_FALSE(e->linksdoppelklick(c.x(), c.y()));
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // A single segment makes no polygon either.
    ziehen(a, b);
    e->rechtsunten(b.x(), b.y());
    EXPECT_EQ(anzahl(), 0);

    // More segments than a polygon holds points stay as lines, with a message.
    e->werkzeugbefehl(114);
    ziehen(a, b);
    for (int i = 1; i < kMaxPolygonPoints; ++i)
        e->CObjektliste.addline(linie(0));
    QString text;
    antwort::meldung(&text, 1);
    e->rechtsunten(b.x(), b.y());
    EXPECT_EQ(text, QStringLiteral("Zu viele Polygonpunkte !"));
    EXPECT_EQ(anzahl(), kMaxPolygonPoints);
    EXPECT_FALSE(e->fpolyline);
    EXPECT_EQ(e->farbpolynr, anzahl());
    e->CObjektliste.Clear();
    e->werkzeugbefehl(119);

    // A tool command ends the polygon as the right button does.
    ziehen(a, b);
    ziehen(b, c);
    e->werkzeugbefehl(110);
    ASSERT_EQ(anzahl(), 1);
    EXPECT_TRUE(objekt(0).istpolygon());
}

TEST_F(Maus, BezierCurveNeedsThreeReleasesAfterItsFirstPress)
{
    e->werkzeugbefehl(120);
    const QPoint p1{10, 200}, p2{40, 150}, p3{80, 150}, p4{120, 200};
    ziehen(p1, p2);
    EXPECT_EQ(e->AktBeziernr, 2);
    ziehen(p2, p3);
    EXPECT_EQ(e->AktBeziernr, 3);
    // The fourth point follows the mouse.
    e->mausbewegt(p4.x(), p4.y());
    EXPECT_EQ(e->bezier_mincad.xy[3], zx(p4.x()));
    EXPECT_EQ(anzahl(), 0);
    // The third release, away from point 3, appends the curve.
    ziehen(p4, p4);
    EXPECT_EQ(anzahl(), 1);
    ASSERT_TRUE(objekt(0).istbezier());
    const std::array<double, 8> erwartet = {zx(p1.x()), zx(p2.x()), zx(p3.x()), zx(p4.x()),
                                            zy(p1.y()), zy(p2.y()), zy(p3.y()), zy(p4.y())};
    EXPECT_EQ(objekt(0).bezier->xy, erwartet);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(e->AktBeziernr, 0);
    EXPECT_FALSE(e->fpolyline);

    // A right press before the third release drops the curve.
    ziehen(p1, p2);
    ziehen(p2, p3);
    e->rechtsunten(p3.x(), p3.y());
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(e->AktBeziernr, 0);
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(Maus, GridRoundsHalvesToTheEvenMultiple)
{
    e->mitraster = 5;
    e->xraster = 2;
    e->yraster = 5;
    // x 11 / 2 = 5.5 goes to 6, 31 / 2 = 15.5 to 16; y 13 / 5 = 2.6 to 3, 37 / 5 = 7.4 to 7.
    ziehen({11, kHoehe - 13}, {31, kHoehe - 37});
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(linie(0).x1, 12);
    EXPECT_EQ(linie(0).y1, 15);
    EXPECT_EQ(linie(0).x2, 32);
    EXPECT_EQ(linie(0).y2, 35);
    // 13 / 2 = 6.5 goes to 6 (even), y 27 / 5 = 5.4 to 5: a new table sits at (12, 25).
    e->werkzeugbefehl(124);
    imdialog(QStringLiteral("Tabelle"), {}, QStringLiteral("&fertig"));
    EXPECT_TRUE(e->linksunten(13, kHoehe - 27));
    ASSERT_EQ(anzahl(), 2);
    ASSERT_TRUE(objekt(1).isttabelle());
    EXPECT_EQ(objekt(1).tabelle->tabgetxpos(), 12);
    EXPECT_EQ(objekt(1).tabelle->tabgetypos(), 25);
}

TEST_F(Maus, CaptureTakesTheNearestLineEndWithinTheBox)
{
    e->einfangen = true;
    e->xyfang = 9;
    e->werkzeugbefehl(117);
    ziehen({100, kHoehe - 100}, {150, kHoehe - 60});
    e->werkzeugbefehl(110);
    // The release 3 pixels off the lower-right corner ends on it.
    ziehen({10, kHoehe - 20}, {147, kHoehe - 63});
    ASSERT_EQ(anzahl(), 2);
    EXPECT_EQ(linie(1).x2, 150);
    EXPECT_EQ(linie(1).y2, 60);
    // Ten pixels off is outside the box: the point stays.
    ziehen({10, kHoehe - 20}, {140, kHoehe - 63});
    EXPECT_EQ(linie(2).x2, 140);
    // With the X key held only the corner's x is taken; the line stays horizontal.
    platform::keyState().set('X', true);
    EXPECT_TRUE(e->linksunten(10, kHoehe - 20));
    e->mausbewegt(147, kHoehe - 63);
    EXPECT_EQ(e->ymaus2, kHoehe - 20);
    e->linksoben(147, kHoehe - 63);
    platform::keyState().clear();
    ASSERT_EQ(anzahl(), 4);
    EXPECT_EQ(linie(3).x2, 150);
    EXPECT_EQ(linie(3).y2, 20);
}

TEST_F(Maus, TablesAndDiagramsOpenTheirDialogAndUndoOnlyAfterOk)
{
    const struct Fall {
        int befehl;
        const char* titel;
        const char* knopf;
        qint32 objekte, schritte;
    } faelle[] = {
        {124, "Tabelle", "&fertig", 1, 1},
        {124, "Tabelle", "&Abbruch", 0, 0},
        {125, "Diagramm", "&fertig", 1, 1},
        {125, "Diagramm", "&Abbruch", 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.titel) + " " + f.knopf);
        e->CObjektliste.Clear();
        e->CUndoliste.Clear();
        e->werkzeugbefehl(f.befehl);
        imdialog(QString::fromUtf8(f.titel), {}, QString::fromUtf8(f.knopf));
        EXPECT_TRUE(e->linksunten(40, 100));
        EXPECT_EQ(anzahl(), f.objekte);
        EXPECT_EQ(e->CUndoliste.count(), f.schritte);
    }
    // A click on the diagram edits it; Cancel leaves no step.
    e->CObjektliste.Clear();
    e->CUndoliste.Clear();
    imdialog(QStringLiteral("Diagramm"), {}, QStringLiteral("&fertig"));
    e->linksunten(40, 100);
    imdialog(QStringLiteral("Diagramm"), {}, QStringLiteral("&Abbruch"));
    e->linksunten(41, 101);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(Maus, DoubleClickOpensTheObjectDialogAndKeepsAStepOnlyForAChange)
{
    ziehen({10, 200}, {50, 200});
    ASSERT_EQ(e->CUndoliste.count(), 1);
    // Cancel: no step.
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&Abbruch"));
    EXPECT_TRUE(e->linksdoppelklick(30, 200));
    EXPECT_EQ(e->CUndoliste.count(), 1);
    // OK without a change: no step.
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&OK"));
    e->linksdoppelklick(30, 200);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    // A new dash length and width with "als Standard": one step, and the
    // current pen takes both. (A width alone counts as no change.)
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("1.5"));
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("3"));
        d.click(steuerung(d, QStringLiteral("als Sta&ndard setzen")));
    }, QStringLiteral("&OK"));
    e->linksdoppelklick(30, 200);
    EXPECT_EQ(e->CUndoliste.count(), 2);
    EXPECT_FLOAT_EQ(linie(0).penw, 1.5f);
    EXPECT_FLOAT_EQ(e->stifte[size_t(e->aktstift)].penwidth, 1.5f);
    EXPECT_FLOAT_EQ(e->aktstrichellaenge[size_t(e->aktstift)], 3.0f);
    ASSERT_TRUE(e->CUndoliste.undo(e->mx_mx, e->my_my, e->CObjektliste, e->CRedoliste));
    EXPECT_FLOAT_EQ(linie(0).penw, 0.2f);
    // Nothing under the pointer: no dialog.
    EXPECT_FALSE(e->linksdoppelklick(200, 20));
}

TEST_F(Maus, VertexDialogOfTheDoubleClickRecordsItsUndoStep)
{
    tpolygon_mincad p;
    initpolygon(p);
    for (auto [x, y] : {std::pair{10, 10}, {60, 10}, {60, 60}, {10, 60}})
        p.pyg.add(x, y);
    e->CObjektliste.addpolygon(p);
    e->werkzeugbefehl(102);
    imdialog(QStringLiteral("Polygonpunkt-Nr. 3"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("80"));
    }, QStringLiteral("&OK"));
    // Two pixels off vertex 3 at (60, 60).
    EXPECT_TRUE(e->linksdoppelklick(62, kHoehe - 58));
    EXPECT_EQ(objekt(0).polyg->pyg.getxwert(3), 80);
    ASSERT_EQ(e->CUndoliste.count(), 1);
    ASSERT_TRUE(e->CUndoliste.undo(e->mx_mx, e->my_my, e->CObjektliste, e->CRedoliste));
    EXPECT_EQ(objekt(0).polyg->pyg.getxwert(3), 60);
    // Cancel records nothing.
    imdialog(QStringLiteral("Polygonpunkt-Nr. 1"), {}, QStringLiteral("&Abbruch"));
    e->linksdoppelklick(10, kHoehe - 10);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(Maus, PictureToolPlacesALoadedPictureOnlyAsOneUndoStep)
{
    e->werkzeugbefehl(123);
    // The file dialog cancelled: nothing is kept.
    antwort::dateiwaehlen(QString());
    EXPECT_TRUE(e->linksunten(40, kHoehe - 60));
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);

    const QString bild = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    antwort::dateiwaehlen(bild);
    imdialog(QStringLiteral("Grafik"), {}, QStringLiteral("&OK"));
    EXPECT_TRUE(e->linksunten(40, kHoehe - 60));
    ASSERT_EQ(anzahl(), 1);
    ASSERT_TRUE(objekt(0).istbitmap());
    EXPECT_TRUE(objekt(0).bittmapp->geladen());
    EXPECT_EQ(objekt(0).bittmapp->getrx(), 40);
    EXPECT_EQ(objekt(0).bittmapp->getry(), 60);
    EXPECT_EQ(objekt(0).janein, 0);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_FALSE(e->standardbitmapverzeichnis.isEmpty());
}

TEST_F(Maus, WindowSelectionTakesTheSelectionLayerAndShownLayersOnly)
{
    auto neu = [&](double x, qint32 ebene) {
        tlinie_mincad l;
        initlinie(l);
        l.x1 = x;
        l.y1 = 100;
        l.x2 = x + 10;
        l.y2 = 110;
        e->CObjektliste.get(e->CObjektliste.addline(l))->ebene = ebene;
    };
    neu(20, 2);
    neu(40, 3);
    neu(60, 3);
    neu(200, 3); // outside the window
    e->mincad_ebenen_darstellen_bits &= ~(1 << 2); // layer 3 hidden
    e->werkzeugbefehl(101);
    ziehen({10, kHoehe - 90}, {100, kHoehe - 120});
    // Objects on the hidden layer 3 are never selected.
    const int zuerst[] = {1, 0, 0, 0};
    for (qint32 i = 0; i < 4; ++i)
        EXPECT_EQ(objekt(i).janein, zuerst[i]) << i;
    e->auswahlaufheben();
    e->mincad_ebenen_darstellen_bits = (1 << 20) - 1;
    e->aktu_auswahlebene = 3;
    ziehen({10, kHoehe - 90}, {100, kHoehe - 120});
    const int erwartet[] = {0, 1, 1, 0};
    for (qint32 i = 0; i < 4; ++i)
        EXPECT_EQ(objekt(i).janein, erwartet[i]) << i;
    EXPECT_TRUE(e->es_ist_was_selektiert);
    EXPECT_EQ(anzahl(), 4);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(Maus, RightDragMovesALineOrWithCtrlOnlyItsNearerEnd)
{
    ziehen({10, 200}, {50, 200});
    // The whole line follows by (5, -10).
    EXPECT_TRUE(e->rechtsunten(20, 200));
    ASSERT_TRUE(e->rbuttonunten) << "the line was not found";
    EXPECT_EQ(e->CUndoliste.count(), 2) << "the old position is a step";
    e->mausbewegt(25, 210);
    EXPECT_EQ(linie(0).x1, 15);
    EXPECT_EQ(linie(0).y1, zy(210));
    EXPECT_EQ(linie(0).x2, 55);
    EXPECT_EQ(linie(0).y2, zy(210));
    e->rbuttonunten = false;

    // With Ctrl (drawing needs Shift) only the end nearer the press follows.
    e->ohneshifttaste = 6;
    platform::keyState().set(platform::VK_CONTROL, true);
    EXPECT_TRUE(e->rechtsunten(50, 210));
    platform::keyState().clear();
    ASSERT_TRUE(e->rbuttonunten);
    e->mausbewegt(70, 180);
    EXPECT_EQ(linie(0).x1, 15);
    EXPECT_EQ(linie(0).x2, 70);
    EXPECT_EQ(linie(0).y2, zy(180));
    e->rbuttonunten = false;
}

TEST(Lotfusspunkt, FootOfThePerpendicularAndOtherAngles)
{
    const struct Fall {
        double winkel, x, y; // the point (4, 3) over the reference from (0, 0) to (10, 0)
        bool ok;
    } faelle[] = {
        {90, 4, 0, true},
        {45, 1, 0, true}, // displaced along the reference by the point's distance 3
        {135, 7, 0, true},
    };
    for (const Fall& f : faelle) {
        double x = 0, y = 0;
        EXPECT_EQ(tmincad::lotfusspunkt(0, 0, 10, 0, 4, 3, x, y, f.winkel), f.ok);
        EXPECT_NEAR(x, f.x, 1e-12) << f.winkel;
        EXPECT_NEAR(y, f.y, 1e-12) << f.winkel;
    }
    // A reference of length 0 leaves the point as it is.
    double x = 0, y = 0;
    EXPECT_FALSE(tmincad::lotfusspunkt(2, 2, 2, 2, 4, 3, x, y));
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 3);
}

} // namespace

// The layer-polygon tools driven by synthetic mouse and key events: snapping
// distances, storing with Return, take-back with Backspace, point insertion
// and deletion, and the double click.
#include "sheet/schichtpolygone.h"
#include "tests/sheet/klicke.h"

#include "base/globale.h"
#include "dialogs/diajobu.h"
#include "dialogs/dialogp.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "profiles/profildaten.h"

#include <gtest/gtest.h>

namespace
{

/// A world of 100 by 100 metres on 1000 by 1000 pixels: a pixel is 0.1 m,
/// pixel (x, y) is the world point (x / 10, (1000 - y) / 10).
class Polygoneditor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        vergroesserungstandard = vergroesserung = 12.768;
        hori = verti = clientlinks = clientoben = 0;
        clienthoehe = 1000;
        abb = {0, 0, 1, 1, 0, 0, 100, 100, 1, 297};
        l = std::make_unique<tschichtpolygone>();
        anzbohrprofile = 0;
    }
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        anzbohrprofile = 0;
        bohrprofile[1].reset();
    }

    /// A log at world x 20 (pixel 200), top at 50 (pixel 500), one layer to
    /// depth 5 (boundary at pixel 550) with the codes 30 and 20.
    void logsetzen()
    {
        bohrprofile[1] = neuesrks(1);
        rks& b = *bohrprofile[1];
        b.xpos = 20;
        b.myhoehe = 50;
        b.bohrbreite = 1;
        ASSERT_TRUE(reserviereschichten(b, 1));
        b.lage(1).tiefe = 5;
        b.lage(1).bodart[1] = 30;
        b.lage(1).bodart[2] = 20;
        b.schct = 1;
        anzbohrprofile = 1;
    }

    void digitalisieren()
    {
        klicke(QStringLiteral("OK"));
        ASSERT_TRUE(l->neuesprofileingeben(true, abb, 2));
    }

    void dreieck(int nr, double x0)
    {
        rschichtpolygon& p = l->polygon(nr);
        p.anzpkte = 3;
        p.x[1] = x0;
        p.y[1] = 10;
        p.x[2] = x0 + 10;
        p.y[2] = 10;
        p.x[3] = x0 + 5;
        p.y[3] = 20;
    }

    Polygonabbildung abb;
    std::unique_ptr<tschichtpolygone> l;
};

} // namespace

TEST_F(Polygoneditor, SnapsToALayerBoundaryAt5PixelsButNotAt7)
{
    logsetzen();
    digitalisieren();
    EXPECT_TRUE(l->wmlbuttondown(195, 550));
    EXPECT_TRUE(l->wmlbuttondown(207, 300));
    EXPECT_TRUE(l->wmlbuttondown(400, 300));
    EXPECT_EQ(l->digitalisiert(), 3);
    // Storing: the dialog's OK keeps the snapped point and the layer's codes.
    klicke(QStringLiteral("OK"));
    EXPECT_TRUE(l->wmkeydown(13));
    ASSERT_EQ(l->getanzschichtpolygone(), 1);
    const rschichtpolygon& p = l->polygon(1);
    EXPECT_EQ(p.x[1], 20.0);
    EXPECT_EQ(p.y[1], 45.0);
    EXPECT_EQ(p.bodart[1], 30);
    EXPECT_EQ(p.bodart[2], 20);

    // Seven pixels beside the boundary is not snapped.
    l->aktloeschen();
    EXPECT_TRUE(l->wmlbuttondown(193, 550));
    klicke(QStringLiteral("OK"));
    l->wmlbuttondown(300, 300);
    l->wmlbuttondown(300, 400);
    l->wmkeydown(13);
    ASSERT_EQ(l->getanzschichtpolygone(), 2);
    EXPECT_NEAR(l->polygon(2).x[1], 19.3, 1e-9);
}

TEST_F(Polygoneditor, TwoPointsAreNotEnoughAndCancelForgetsTheLine)
{
    digitalisieren();
    l->wmlbuttondown(100, 100);
    l->wmlbuttondown(200, 100);
    QStringList gesehen;
    klicke(QStringLiteral("OK"), &gesehen);
    l->wmkeydown(13);
    EXPECT_TRUE(gesehen.join(QLatin1Char('\n')).contains(QStringLiteral("Weniger als 3 Punkte !")));
    EXPECT_EQ(l->digitalisiert(), 2) << "the points stay";
    l->wmlbuttondown(200, 200);
    klicke(QStringLiteral("Abbruch"));
    l->wmkeydown(13);
    EXPECT_EQ(l->digitalisiert(), 0);
    EXPECT_EQ(l->getanzschichtpolygone(), 0);
    // A right press takes the last point back.
    l->wmlbuttondown(100, 100);
    l->wmlbuttondown(150, 100);
    l->wmrbuttondown(150, 100);
    EXPECT_EQ(l->digitalisiert(), 1);
}

TEST_F(Polygoneditor, SnapsToOtherPolygonsButNeverToItsOwnPoints)
{
    l->setzeanzahl(1);
    dreieck(1, 50); // points at pixels (500, 900), (600, 900), (550, 800)
    l->aufschichteinrasten = 6;
    ASSERT_TRUE(l->neuesprofileingeben(false, abb, 2));
    l->wmlbuttondown(503, 902);
    l->wmlbuttondown(300, 300);
    l->wmlbuttondown(302, 302); // near its own second point: not snapped
    klicke(QStringLiteral("OK"));
    l->wmkeydown(13);
    ASSERT_EQ(l->getanzschichtpolygone(), 2);
    EXPECT_EQ(l->polygon(2).x[1], 50.0);
    EXPECT_EQ(l->polygon(2).y[1], 10.0);
    EXPECT_NEAR(l->polygon(2).x[3], 30.2, 1e-9);
}

TEST_F(Polygoneditor, ABoundaryNearerThanEveryPolygonPointHidesThemAll)
{
    // The click lies at (20.8, 45.8). The nearest boundary point (21, 45) is
    // 0.82 m away and outside the tolerance box of 0.6 m; the polygon point
    // (21.39, 46.39) lies inside the box but 0.83 m away, so it is not taken.
    logsetzen();
    l->setzeanzahl(1);
    rschichtpolygon& p = l->polygon(1);
    p.anzpkte = 3;
    p.x[1] = 21.39;
    p.y[1] = 46.39;
    p.x[2] = 90;
    p.y[2] = 90;
    p.x[3] = 80;
    p.y[3] = 90;
    ASSERT_TRUE(l->neuesprofileingeben(false, abb, 2));
    l->grosscursor = 5; // 11 pixels: the boundary is in reach
    l->wmlbuttondown(208, 542);
    l->grosscursor = 6;
    l->wmlbuttondown(208, 542);
    klicke(QStringLiteral("OK"));
    l->wmlbuttondown(400, 400);
    l->wmkeydown(13);
    ASSERT_EQ(l->getanzschichtpolygone(), 2);
    EXPECT_EQ(l->polygon(2).x[1], 21.0) << "the large cross-hair snaps to the boundary";
    EXPECT_EQ(l->polygon(2).y[1], 45.0);
    EXPECT_NEAR(l->polygon(2).x[2], 20.8, 1e-9) << "the small one takes neither";
    EXPECT_NEAR(l->polygon(2).y[2], 45.8, 1e-9);
}

TEST_F(Polygoneditor, DeletingAndTakingBackAPolygon)
{
    l->setzeanzahl(4);
    for (int i = 1; i <= 4; ++i) {
        dreieck(i, 10.0 * i);
        l->polygon(i).txt1 = QString::number(i);
    }
    klicke(QStringLiteral("OK"));
    ASSERT_TRUE(l->einenediterienloeschen(false, abb, 2));
    klicke(QStringLiteral("ja"));
    l->wmlbuttondown(250, 880); // inside polygon 2 (x 20..30)
    ASSERT_EQ(l->getanzschichtpolygone(), 3);
    EXPECT_EQ(l->polygon(2).txt1, QStringLiteral("4"));
    EXPECT_TRUE(l->wmkeydown(8));
    ASSERT_EQ(l->getanzschichtpolygone(), 4);
    EXPECT_EQ(l->polygon(4).txt1, QStringLiteral("2")) << "the deleted polygon comes back last";
    EXPECT_FALSE(l->wmkeydown(8)) << "one step deep";
    EXPECT_EQ(l->getanzschichtpolygone(), 4);
}

TEST_F(Polygoneditor, InsertingOnTheClosingEdgeAppendsAndDeletingKeepsTriangles)
{
    l->setzeanzahl(2);
    dreieck(1, 0);
    rschichtpolygon& q = l->polygon(2);
    q.anzpkte = 4;
    const double xs[] = {50, 60, 60, 50}, ys[] = {50, 50, 60, 60};
    for (int i = 1; i <= 4; ++i) {
        q.x[i] = xs[i - 1];
        q.y[i] = ys[i - 1];
    }
    klicke(QStringLiteral("OK"));
    ASSERT_TRUE(l->einenpunkteinfuegenloeschen(abb, 2));
    // The closing edge of the square runs from (50, 60) to (50, 50).
    EXPECT_TRUE(l->wmlbuttondown(495, 450));
    ASSERT_EQ(q.anzpkte, 5);
    EXPECT_NEAR(q.x[5], 49.5, 1e-9);
    EXPECT_TRUE(l->wmkeydown(8));
    EXPECT_EQ(q.anzpkte, 4);

    // A right press on a corner of the triangle deletes nothing: the
    // triangle keeps three points and no farther point is taken instead.
    l->wmrbuttondown(0, 900);
    EXPECT_EQ(l->polygon(1).anzpkte, 3);
    EXPECT_EQ(q.anzpkte, 4);
    EXPECT_FALSE(l->wmkeydown(8));
    // A corner of the square is deleted and comes back.
    EXPECT_TRUE(l->wmrbuttondown(600, 500));
    EXPECT_EQ(q.anzpkte, 3);
    EXPECT_EQ(q.x[2], 60.0);
    EXPECT_EQ(q.y[2], 60.0);
    EXPECT_TRUE(l->wmkeydown(8));
    EXPECT_EQ(q.anzpkte, 4);
    EXPECT_EQ(q.y[2], 50.0);
}

TEST_F(Polygoneditor, DraggingAPointAndTakingItBack)
{
    l->setzeanzahl(1);
    dreieck(1, 10);
    klicke(QStringLiteral("OK"));
    ASSERT_TRUE(l->einenpunktverschieben(true, abb, 2));
    EXPECT_TRUE(l->wmlbuttondown(101, 899));
    EXPECT_TRUE(l->wmmousemove(300, 700));
    EXPECT_TRUE(l->wmlbuttonup(300, 700));
    EXPECT_EQ(l->polygon(1).x[1], 30.0);
    EXPECT_EQ(l->polygon(1).y[1], 30.0);
    EXPECT_TRUE(l->wmkeydown(8));
    EXPECT_EQ(l->polygon(1).x[1], 10.0);
}

TEST_F(Polygoneditor, DoubleClickRemovesTheAddedPointAndOpensTheDialog)
{
    l->setzeanzahl(1);
    dreieck(1, 10);
    klicke(QStringLiteral("OK"));
    ASSERT_TRUE(l->neuesprofileingeben(true, abb, 2));
    l->wmlbuttondown(800, 100);
    l->wmlbuttondown(150, 880);
    klicke(QStringLiteral("Abbruch"));
    EXPECT_TRUE(l->wmlbuttondblclk(150, 880));
    EXPECT_EQ(l->digitalisiert(), 1);
}

TEST_F(Polygoneditor, TheModesNeedPolygonsAndTheListHasALimit)
{
    for (auto start :
         {+[](tschichtpolygone&t, const Polygonabbildung&a) { return t.einenpunkteditieren(a, 2); },
          +[](tschichtpolygone&t, const Polygonabbildung&a) {
              return t.einenediterienloeschen(true, a, 2);
          }}) {
        QStringList gesehen;
        klicke(QStringLiteral("OK"), &gesehen);
        EXPECT_FALSE(start(*l, abb));
        EXPECT_TRUE(
            gesehen.join(QLatin1Char('\n')).contains(QStringLiteral("Keine Schichtpolygone vorhanden !")));
    }
    l->setzeanzahl(kSchichtpolygoneDigitalisierbar);
    QStringList gesehen;
    klicke(QStringLiteral("OK"), &gesehen);
    EXPECT_FALSE(l->neuesprofileingeben(true, abb, 2));
    EXPECT_TRUE(gesehen.join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Keine weiteren Schichtpolygone mehr möglich !")));
}

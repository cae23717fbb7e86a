// Layer polygons as the user edits them after the program's start-up, on the
// known sheet view (1:100, 10 device units a pixel): snapping to the layer
// boundaries of a log drawn with a height offset, with the snap switches of
// the start dialogs; every editing step as one undo step; the arrangement
// buttons of the polygon dialog; where the scene paint draws a polygon's
// outline, fill and texts; the list limit when pasting; and the four-point
// picker's orientation checks with degenerate corners.
//
// World to pixel on this view, worked out by hand: the plot space starts at
// 0.1 of the sheet height (127.68 pixels) in x and y; the sheet height of
// 297 mm is 1276.8 pixels, so a pixel is 0.2326 paper millimetres or, at
// 1:100, 0.023261 m. A pixel (px, py) is the world point
// ((px - 127.68) * m, (472.32 - py) * m) with m = 29.7 / 1276.8.
// The scene paint lays the drawing area out from the margins in millimetres
// (25 left, 8 below): in device units (12768 to the sheet height of 297 mm)
// a metre is 12768 / 29.7 units and the world origin lies at
// (25, 8) * 12768 / 297 = (1074.75, 343.92).
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/zahlen.h"
#include "dialogs/statusbar.h"
#include "graphics/geraet.h"
#include "graphics/stift.h"
#include "graphics/zufall.h"
#include "platform/clipboard.h"
#include "platform/colordialog.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildarstellung.h"
#include "profiles/profildaten.h"
#include "sep/blockzeilen.h"
#include "sheet/abbildung.h"
#include "sheet/homogenber.h"
#include "sheet/schichtpolygone.h"
#include "sheet/vierpunkte.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QPoint>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

/// Metres per pixel and the pixel of the world origin on the known view.
constexpr double kMproPixel = 29.7 / 1276.8;
constexpr double kNullX = 127.68, kNullY = 472.32;
/// Device units per metre and the device point of the world origin.
constexpr double kEinheitenproMeter = 12768 / 29.7;
constexpr double kGeraetNullX = 25 * 12768 / 297.0, kGeraetNullY = 8 * 12768 / 297.0;

double weltx(int px) { return (px - kNullX) * kMproPixel; }
double welty(int py) { return (kNullY - py) * kMproPixel; }
double geraetx(double x) { return kGeraetNullX + x * kEinheitenproMeter; }
double geraety(double y) { return kGeraetNullY + y * kEinheitenproMeter; }

/// The control `n` places after the one whose caption begins with `text`.
int nach(TemplateDialog& d, const QString& text, int n = 1)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i < ids.size(); ++i)
        if (lesbar(d.text(ids[i])).startsWith(lesbar(text)) && i + size_t(n) < ids.size())
            return ids[i + size_t(n)];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

/// The polygon block as the document writes it.
std::string polygonblock()
{
    Speicherziel z;
    schichtpolygone->save(z);
    return z.daten().toStdString();
}

/// The lines of the program's block on the clipboard.
QStringList ablage()
{
    tklemmbrett ck;
    if (!ck.lesen())
        return {};
    return ck.zeichenketten;
}

void ablagesetzen(const QStringList& zeilen)
{
    tklemmbrett ck;
    ck.zeichenketten = zeilen;
    ASSERT_TRUE(ck.schreiben(false));
}

class PolygonBearbeitungPruefung : public Blattprogramm
{
  protected:
  public:
    QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        return {px, py};
    }
    void mauspx(M e, int px, int py) { hclientfenster->sendMouse(e, px, py); }
    void maus(M e, double x, double y)
    {
        const QPoint q = pixel(x, y);
        mauspx(e, q.x(), q.y());
    }
    void klickpx(int px, int py)
    {
        mauspx(M::Move, px, py);
        mauspx(M::LeftDown, px, py);
        mauspx(M::LeftUp, px, py);
    }
    void klick(double x, double y)
    {
        const QPoint q = pixel(x, y);
        klickpx(q.x(), q.y());
    }
    void rechtsklick(double x, double y)
    {
        maus(M::Move, x, y);
        maus(M::RightDown, x, y);
        maus(M::RightUp, x, y);
    }
    void taste(int vk, std::initializer_list<int> gehalten = {})
    {
        for (int k : gehalten)
            platform::keyState().set(k, true);
        hclientfenster->sendKeyDown(vk);
        for (int k : gehalten)
            platform::keyState().set(k, false);
    }
    void befehl(int id) { hclientfenster->sendCommand(id); }

    /// BK 1 at x 10..11, top 10 drawn 2 higher (offset 2), layers to 3 m
    /// (codes 30, 20) and to 7 m (code 10): boundaries at 12, 9 and 5.
    void logsetzen()
    {
        if (!bohrprofile[1])
            erzeugerks(1);
        rks& p = *bohrprofile[1];
        setzerksgrundwerte(p);
        p.xpos = 10;
        p.bohrbreite = 1;
        p.myhoehe = 10;
        p.hoehetext = QStringLiteral("10");
        p.hoeheversatz = 2;
        p.bez = QStringLiteral("BK 1");
        reserviereschichten(p, 2);
        p.schct = 2;
        p.lage(1).tiefe = 3;
        p.lage(1).ftxt = QStringLiteral("Sand");
        p.lage(1).bodart[1] = 30;
        p.lage(1).bodart[2] = 20;
        p.lage(2).tiefe = 7;
        p.lage(2).ftxt = QStringLiteral("Ton");
        p.lage(2).bodart[1] = 10;
        anzbohrprofile = 1;
    }

    /// Polygon nr with the given points and text.
    void polygonsetzen(int nr, std::initializer_list<std::pair<double, double>> punkte, const QString& text)
    {
        if (schichtpolygone->getanzschichtpolygone() < nr)
            schichtpolygone->setzeanzahl(nr);
        rschichtpolygon& p = schichtpolygone->polygon(nr);
        p.leeren();
        for (const auto& [x, y] : punkte) {
            ++p.anzpkte;
            p.x[p.anzpkte] = x;
            p.y[p.anzpkte] = y;
        }
        p.txt1 = text;
    }
    /// n squares "1".."n" side by side: square i from x 5i - 4 to 5i - 1, y 5 to 9.
    void quadrate(int n)
    {
        schichtpolygone->setzeanzahl(n);
        for (int i = 1; i <= n; ++i) {
            const double x0 = 5.0 * i - 4;
            polygonsetzen(i, {{x0, 5}, {x0 + 3, 5}, {x0 + 3, 9}, {x0, 9}}, QString::number(i));
        }
    }
    QString folge()
    {
        QString s;
        for (int i = 1; i <= schichtpolygone->getanzschichtpolygone(); ++i)
            s += schichtpolygone->polygon(i).txt1;
        return s;
    }
};

} // namespace

// The pixel mapping of the known view, worked out by hand, is the one the
// digitising uses: three clicks at chosen pixels give these world points.
TEST_F(PolygonBearbeitungPruefung, DigitisedPointsAreThePixelsWorldPoints)
{
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    const int pixel[][2] = {{300, 400}, {500, 400}, {400, 150}};
    for (const auto& q : pixel)
        klickpx(q[0], q[1]);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << verlauf(p);
    const rschichtpolygon& a = schichtpolygone->polygon(1);
    ASSERT_EQ(a.anzpkte, 3);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_NEAR(a.x[i], weltx(pixel[i - 1][0]), 1e-9) << i;
        EXPECT_NEAR(a.y[i], welty(pixel[i - 1][1]), 1e-9) << i;
    }
    // (300, 400) is (172.32 * m, 72.32 * m) = (4.00838, 1.68226) m.
    EXPECT_NEAR(a.x[1], 4.00838, 1e-5);
    EXPECT_NEAR(a.y[1], 1.68226, 1e-5);
}

// Two polygons stored in one digitising run: undo takes back the second
// and leaves the first; redo brings the second again.
TEST_F(PolygonBearbeitungPruefung, EachStoredPolygonIsItsOwnUndoStep)
{
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    for (const auto& [x, y] : {std::pair{2.0, 2.0}, {6.0, 2.0}, {4.0, 6.0}})
        klick(x, y);
    antworten(&p, QStringLiteral("OK"),
              [](TemplateDialog& d) { d.setText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("erstes")); });
    taste(platform::VK_RETURN);
    for (const auto& [x, y] : {std::pair{12.0, 2.0}, {16.0, 2.0}, {14.0, 6.0}})
        klick(x, y);
    antworten(&p, QStringLiteral("OK"),
              [](TemplateDialog& d) { d.setText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("zweites")); });
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2) << verlauf(p);
    befehl(201);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << "undo took back more than the last polygon";
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("erstes"));
    befehl(202);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("zweites"));
}

// A log drawn 2 m higher than its height: a click 3 pixels beside the right
// edge of the boundary at 9 m lands on (11, 9) and takes the codes of the
// layer above it; a click by the left edge of the boundary at 5 m lands on
// (10, 5) and takes the second layer's codes in all four slots; a click by
// the log's top takes layer 1's. With both snap switches unticked in the
// start dialog nothing snaps, and the next start shows them unticked.
TEST_F(PolygonBearbeitungPruefung, SnapsToTheBoundariesOfALogDrawnWithAHeightOffset)
{
    logsetzen();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());

    const QPoint b9 = pixel(11, 9), b5 = pixel(10, 5);
    klickpx(b9.x() + 3, b9.y() - 2);
    klickpx(b5.x() - 2, b5.y() + 3);
    klick(25, 8);
    QString code1, code2;
    antworten(&p, QStringLiteral("OK"), [&](TemplateDialog& d) {
        code1 = d.text(nach(d, QStringLiteral("Codenummern für Bodenschraffur:"), 1)).trimmed();
        code2 = d.text(nach(d, QStringLiteral("Codenummern für Bodenschraffur:"), 2)).trimmed();
    });
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << verlauf(p);
    const rschichtpolygon& a = schichtpolygone->polygon(1);
    ASSERT_EQ(a.anzpkte, 3);
    EXPECT_EQ(a.x[1], 11.0);
    EXPECT_EQ(a.y[1], 9.0) << "10 + 2 - 3";
    EXPECT_EQ(a.x[2], 10.0);
    EXPECT_EQ(a.y[2], 5.0) << "10 + 2 - 7";
    EXPECT_EQ(code1, QStringLiteral("10")) << "the dialog shows the codes of the last boundary";
    EXPECT_EQ(code2, QStringLiteral("0"));
    EXPECT_EQ(a.bodart[1], 10);
    EXPECT_EQ(a.bodart[2], 0) << "all four codes come from the layer";
    EXPECT_EQ(a.rcol, farbtabelle[1]) << "code 10 gives fill colour 1";

    // The top of the log (12 m) gives layer 1's codes.
    const QPoint oben = pixel(10, 12);
    klickpx(oben.x() + 1, oben.y() + 1);
    klick(25, 14);
    klick(20, 16);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    const rschichtpolygon& b = schichtpolygone->polygon(2);
    EXPECT_EQ(b.x[1], 10.0);
    EXPECT_EQ(b.y[1], 12.0);
    EXPECT_EQ(b.bodart[1], 30);
    EXPECT_EQ(b.bodart[2], 20);

    // Both switches off: the same clicks stay where they are.
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setChecked(steuerelement(d, QStringLiteral("auf Schichtgrenzen einrasten")), false);
        d.setChecked(steuerelement(d, QStringLiteral("auf vorhandene Schichtpolygone einrasten")), false);
    });
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    klickpx(b9.x() + 3, b9.y() - 2);
    const QPoint p1 = pixel(11, 9);
    klickpx(p1.x() + 2, p1.y()); // beside polygon 1's first point
    klick(30, 3);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3);
    const rschichtpolygon& c = schichtpolygone->polygon(3);
    EXPECT_NEAR(c.x[1], weltx(b9.x() + 3), 1e-9);
    EXPECT_NEAR(c.y[1], welty(b9.y() - 2), 1e-9);
    EXPECT_NEAR(c.x[2], weltx(p1.x() + 2), 1e-9) << "no polygon point snapped either";
    EXPECT_EQ(c.bodart[1], 30) << "the codes of the polygon before, none from the log";

    bool schicht = true, polygon = true;
    antworten(&p, QStringLiteral("Abbruch"), [&](TemplateDialog& d) {
        schicht = d.isChecked(steuerelement(d, QStringLiteral("auf Schichtgrenzen einrasten")));
        polygon = d.isChecked(steuerelement(d, QStringLiteral("auf vorhandene Schichtpolygone einrasten")));
    });
    befehl(601);
    EXPECT_FALSE(schicht) << "the switch stays off";
    EXPECT_FALSE(polygon);
}

// The snap reach is 6 pixels on the screen whatever the zoom: zoomed in
// twice (a pixel is half a standard pixel), a click 5 pixels beside the
// boundary point snaps and one 7 pixels beside it does not; the point
// taken is the pixel's world point at that zoom, worked out by hand.
TEST_F(PolygonBearbeitungPruefung, TheSnapReachIsInScreenPixelsAtAnyZoom)
{
    logsetzen();
    vergroesserung = 5; // twice the standard size
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    const QPoint b9 = pixel(11, 9);
    // At this zoom (11, 9) lies at pixel 2 * (127.68 + 11 / m) = 2 * 600.56.
    EXPECT_NEAR(b9.x(), 2 * (kNullX + 11 / kMproPixel), 1.0);
    klickpx(b9.x() + 5, b9.y());
    klickpx(b9.x() + 7, b9.y() + 40);
    klick(25, 3);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << verlauf(p);
    const rschichtpolygon& a = schichtpolygone->polygon(1);
    EXPECT_EQ(a.x[1], 11.0) << "5 pixels: snapped";
    EXPECT_EQ(a.y[1], 9.0);
    // 7 pixels: the pixel's own point, (px / 2 - 127.68) * m and, the
    // client being 600 pixels high, ((600 - py) / 2 - 127.68) * m.
    EXPECT_NEAR(a.x[2], ((b9.x() + 7) / 2.0 - kNullX) * kMproPixel, 1e-9) << "7 pixels: not snapped";
    EXPECT_NEAR(a.y[2], ((600 - (b9.y() + 40)) / 2.0 - kNullX) * kMproPixel, 1e-9);
}

// Only polygon snapping on: a click beside a point of another polygon lands
// on it and the codes stay those the new record holds; a boundary nearby is
// no target.
TEST_F(PolygonBearbeitungPruefung, WithOnlyPolygonSnappingTheBoundaryIsNoTarget)
{
    logsetzen();
    polygonsetzen(1, {{11, 9.3}, {20, 9.3}, {15, 3}}, QStringLiteral("A"));
    schichtpolygone->polygon(1).bodart[1] = 812;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setChecked(steuerelement(d, QStringLiteral("auf Schichtgrenzen einrasten")), false);
    });
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    // Two pixels from (11, 9) and a few more from (11, 9.3).
    const QPoint b9 = pixel(11, 9);
    klickpx(b9.x() + 1, b9.y() - 2);
    const QPoint q = pixel(20, 9.3);
    klickpx(q.x() - 2, q.y() + 2);
    klick(25, 2);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2) << verlauf(p);
    const rschichtpolygon& b = schichtpolygone->polygon(2);
    EXPECT_NEAR(b.x[1], weltx(b9.x() + 1), 1e-9) << "no boundary snapping";
    EXPECT_NEAR(b.y[1], welty(b9.y() - 2), 1e-9);
    EXPECT_EQ(b.x[2], 20.0);
    EXPECT_EQ(b.y[2], 9.3);
    EXPECT_EQ(b.bodart[1], 0) << "a polygon point gives no codes";
}

// A boundary point within reach wins over a nearer point of another
// polygon and brings its layer's codes; the dialog of a new polygon has no
// arrangement frame even with other polygons present.
TEST_F(PolygonBearbeitungPruefung, ABoundaryInReachWinsOverANearerPolygonPoint)
{
    logsetzen();
    // Polygon 1's first point lies one pixel right of the pixel clicked,
    // the boundary point (11, 9) four pixels left of it.
    const QPoint b9 = pixel(11, 9);
    const QPoint klickpunkt(b9.x() + 4, b9.y());
    polygonsetzen(1, {{weltx(klickpunkt.x() + 1), welty(klickpunkt.y())}, {25, 9}, {20, 3}}, QStringLiteral("A"));
    polygonsetzen(2, {{30, 20}, {31, 20}, {30.5, 21}}, QStringLiteral("B"));
    schichtpolygone->polygon(2).bodart[1] = 812;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    ASSERT_EQ(schichtpolygone->aktuellesprofil(), 3);
    klickpx(klickpunkt.x(), klickpunkt.y());
    klick(25, 15);
    klick(20, 17);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3) << verlauf(p);
    const rschichtpolygon& c = schichtpolygone->polygon(3);
    EXPECT_EQ(c.x[1], 11.0) << "the boundary, not the nearer polygon point";
    EXPECT_EQ(c.y[1], 9.0);
    EXPECT_EQ(c.bodart[1], 30);
    EXPECT_EQ(c.bodart[2], 20);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].titel, QStringLiteral("Schichtpolygon 3"));
    EXPECT_FALSE(p[1].enthaelt(QStringLiteral("Polygon anordnen"))) << "a new polygon is not arranged";
}

// A dragged point lands on a layer boundary near the pointer and the
// polygon keeps its codes; undo puts the point back and redo again; with
// layer snapping unticked in the drag dialog the point stays at the pointer.
TEST_F(PolygonBearbeitungPruefung, ADraggedPointSnapsToALayerBoundaryAndUndoTakesItBack)
{
    logsetzen();
    polygonsetzen(1, {{15, 3}, {25, 3}, {20, 8}}, QStringLiteral("A"));
    schichtpolygone->polygon(1).bodart[1] = 812;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(606);
    ASSERT_EQ(schichtpolygone->modus(), Polygonmodus::punkteverschieben_);
    const QPoint ziel = pixel(11, 9);
    maus(M::Move, 20, 8);
    maus(M::LeftDown, 20, 8);
    maus(M::Move, 18, 8.5);
    mauspx(M::Move, ziel.x() + 3, ziel.y() + 2);
    mauspx(M::LeftUp, ziel.x() + 3, ziel.y() + 2);
    const rschichtpolygon& a = schichtpolygone->polygon(1);
    EXPECT_EQ(a.x[3], 11.0);
    EXPECT_EQ(a.y[3], 9.0);
    EXPECT_EQ(a.bodart[1], 812) << "dragging takes no codes";
    EXPECT_EQ(a.bodart[2], 0);

    befehl(201);
    EXPECT_EQ(schichtpolygone->polygon(1).x[3], 20.0);
    EXPECT_EQ(schichtpolygone->polygon(1).y[3], 8.0);
    befehl(202);
    EXPECT_EQ(schichtpolygone->polygon(1).x[3], 11.0);
    EXPECT_EQ(schichtpolygone->polygon(1).y[3], 9.0);

    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setChecked(steuerelement(d, QStringLiteral("auf Schichtgrenzen einrasten")), false);
    });
    befehl(606);
    const QPoint b5 = pixel(11, 5);
    maus(M::Move, 15, 3);
    maus(M::LeftDown, 15, 3);
    mauspx(M::Move, b5.x() + 2, b5.y() + 1);
    mauspx(M::LeftUp, b5.x() + 2, b5.y() + 1);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], weltx(b5.x() + 2), 1e-9);
    EXPECT_NEAR(schichtpolygone->polygon(1).y[1], welty(b5.y() + 1), 1e-9);
}

// Each editing step through the mouse is one step of the general undo:
// undo gives the polygons exactly as before the step, redo as after it.
TEST_F(PolygonBearbeitungPruefung, EveryEditingStepIsOneUndoStep)
{
    struct Fall {
        const char* name;
        int befehl;
        std::function<void(PolygonBearbeitungPruefung&, Protokoll&)> schritt;
    };
    const std::vector<Fall> faelle = {
        {"point by value", 607,
         [](PolygonBearbeitungPruefung& t, Protokoll& p) {
             antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
                 d.setText(nach(d, QStringLiteral("x [")), QStringLiteral("7.5"));
                 d.setText(nach(d, QStringLiteral("y [")), QStringLiteral("4.25"));
             });
             t.klick(9.1, 9.1); // square 2's corner (9, 9)
         }},
        {"point inserted", 608, [](PolygonBearbeitungPruefung& t, Protokoll&) { t.klick(7.5, 5.1); }},
        {"point deleted", 608, [](PolygonBearbeitungPruefung& t, Protokoll&) { t.rechtsklick(9, 9); }},
        {"polygon deleted", 603,
         [](PolygonBearbeitungPruefung& t, Protokoll& p) {
             antworten(&p, QStringLiteral("ja"));
             t.klick(7.5, 7);
         }},
        {"dialog", 602,
         [](PolygonBearbeitungPruefung& t, Protokoll& p) {
             antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
                 d.setText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("neu"));
                 d.setText(nach(d, QStringLiteral("Codenummern für Bodenschraffur:"), 1), QStringLiteral("905"));
             });
             t.klick(7.5, 7);
         }},
        {"arranged", 602,
         [](PolygonBearbeitungPruefung& t, Protokoll& p) {
             antworten(&p, QStringLiteral("ganz nach hinten"));
             t.klick(7.5, 7);
         }},
        {"point dragged", 606,
         [](PolygonBearbeitungPruefung& t, Protokoll&) {
             t.maus(M::Move, 9, 5);
             t.maus(M::LeftDown, 9, 5);
             t.maus(M::Move, 9.5, 3);
             t.maus(M::LeftUp, 9.5, 3);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        quadrate(3);
        const std::string vorher = polygonblock();
        Protokoll p;
        antworten(&p, QStringLiteral("OK"));
        befehl(f.befehl);
        ASSERT_TRUE(schichtpolygone->istaktiv()) << verlauf(p);
        f.schritt(*this, p);
        const std::string nachher = polygonblock();
        ASSERT_NE(nachher, vorher) << "the step changed nothing: " << verlauf(p);
        befehl(201);
        EXPECT_EQ(polygonblock(), vorher) << "undo";
        befehl(202);
        EXPECT_EQ(polygonblock(), nachher) << "redo";
    }
}

// The four arrangement buttons on polygon 3 of 5; the frame is offered with
// 2 to 149 polygons and not with 1 or 150.
TEST_F(PolygonBearbeitungPruefung, ArrangementButtonsAndWhenTheFrameIsOffered)
{
    // Polygon 3 is the square from x 11 to 14.
    const std::pair<const char*, const char*> erwartet[] = {
        {"nach hinten", "13245"}, {"ganz nach hinten", "31245"}, {"nach vorne", "12435"}, {"ganz nach vorne", "12453"}};
    for (const auto& [knopf, reihe] : erwartet) {
        SCOPED_TRACE(knopf);
        quadrate(5);
        Protokoll p;
        antworten(&p, QStringLiteral("OK"));
        befehl(602);
        antworten(&p, QString::fromUtf8(knopf));
        datengesichert = true;
        klick(12.5, 7);
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(p[1].titel, QStringLiteral("Schichtpolygon 3"));
        EXPECT_EQ(folge(), QString::fromUtf8(reihe));
        EXPECT_FALSE(datengesichert);
    }

    for (const auto& [anzahl, rahmen] : {std::pair{1, false}, {2, true}, {149, true}, {150, false}}) {
        SCOPED_TRACE(anzahl);
        quadrate(std::min(anzahl, 7));
        if (anzahl > 7) {
            schichtpolygone->setzeanzahl(anzahl);
            for (int i = 8; i <= anzahl; ++i)
                polygonsetzen(i, {{30, 20}, {31, 20}, {30.5, 21}}, QString::number(i));
        }
        Protokoll p;
        antworten(&p, QStringLiteral("OK"));
        befehl(602);
        antworten(&p, QStringLiteral("Abbruch"));
        klick(2.5, 7);
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(p[1].enthaelt(QStringLiteral("Polygon anordnen")), rahmen) << p[1].alles();
        EXPECT_EQ(p[1].knoepfe.contains(QStringLiteral("ganz nach vorne")), rahmen) << p[1].alles();
    }
}

// The polygon dialog's sub-buttons open it again with what was typed:
// "Füllfarbe" and "Stiftfarbe" start the colour dialog on the polygon's
// colour and take the chosen one, a cancelled colour dialog changes
// nothing, "Hilfe" shows the code numbers and returns; OK keeps it all as
// one undo step.
TEST_F(PolygonBearbeitungPruefung, ColourAndHelpButtonsOfThePolygonDialog)
{
    quadrate(2);
    const std::string vorher = polygonblock();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(602);
    std::vector<quint32> startfarben;
    auto farbe = [&startfarben](quint32 rgb, bool ok) {
        platform::queueResponder([&startfarben, rgb, ok](platform::ModalRequest& r) {
            EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
            if (r.kind != platform::ModalKind::ColorDialog)
                return 0;
            auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
            startfarben.push_back(f->rgb);
            if (!ok)
                return 0;
            f->rgb = rgb;
            return 1;
        });
    };
    QString text2, text3;
    antworten(&p, QStringLiteral("Füllfarbe"),
              [](TemplateDialog& d) { d.setText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("Mergel")); });
    farbe(0x102030, true);
    antworten(&p, QStringLiteral("Stiftfarbe"),
              [&](TemplateDialog& d) { text2 = d.text(nach(d, QStringLiteral("Text 1:"))).trimmed(); });
    farbe(0x405060, true);
    antworten(&p, QStringLiteral("Füllfarbe"));
    farbe(0xFFFFFF, false);
    antworten(&p, QStringLiteral("Hilfe"));
    Protokoll hilfe;
    antworten(&hilfe, QString());
    antworten(&p, QStringLiteral("OK"),
              [&](TemplateDialog& d) { text3 = d.text(nach(d, QStringLiteral("Text 1:"))).trimmed(); });
    klick(7.5, 7);
    platform::clearResponders();
    EXPECT_EQ(text2, QStringLiteral("Mergel")) << "the dialog opens again with what was typed";
    EXPECT_EQ(text3, QStringLiteral("Mergel"));
    ASSERT_EQ(hilfe.size(), 1u) << "no help was shown";
    EXPECT_TRUE(hilfe[0].enthaelt(QStringLiteral("Codenummer"))) << hilfe[0].alles();
    ASSERT_EQ(startfarben.size(), 3u) << verlauf(p);
    EXPECT_EQ(startfarben[0], 0xE1E1E1u) << "the fill colour 225, 225, 225";
    EXPECT_EQ(startfarben[1], 0x000000u) << "the pen colour";
    EXPECT_EQ(startfarben[2], 0x102030u) << "the chosen fill colour";
    const rschichtpolygon& q = schichtpolygone->polygon(2);
    EXPECT_EQ(q.txt1, QStringLiteral("Mergel"));
    EXPECT_EQ(q.rcol, (rcolor_ext{0x10, 0x20, 0x30})) << "a cancelled colour dialog keeps the colour";
    EXPECT_EQ(q.stift.r, 0x40);
    EXPECT_EQ(q.stift.g, 0x50);
    EXPECT_EQ(q.stift.b, 0x60);
    EXPECT_FLOAT_EQ(q.stift.penwidth, 0.2f);
    befehl(201);
    EXPECT_EQ(polygonblock(), vorher) << "one undo step";
}

// The polygon dialog shows the polygon's values: the text size in
// millimetres with one decimal, the codes as whole numbers, the hatching
// width in the length unit and the pen width with one decimal; the texts
// come back without the blanks that fill their edits.
TEST_F(PolygonBearbeitungPruefung, ThePolygonDialogShowsThePolygonsValues)
{
    quadrate(2);
    rschichtpolygon& q = schichtpolygone->polygon(2);
    q.txt1 = QStringLiteral("Schluff");
    q.txt2 = QStringLiteral("steif");
    q.imagtxt = 42;
    q.schraffbreite = 1.5;
    q.stift.penwidth = 0.7f;
    q.bodart[1] = 20;
    q.bodart[4] = 905;
    const std::string vorher = polygonblock();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(602);
    QStringList werte;
    antworten(&p, QStringLiteral("OK"), [&werte](TemplateDialog& d) {
        werte << d.text(nach(d, QStringLiteral("Text 1:"))).trimmed() << d.text(nach(d, QStringLiteral("Text 2:"))).trimmed()
              << d.text(nach(d, QStringLiteral("Schriftgröße Text"))).trimmed();
        for (int k = 1; k <= 4; ++k)
            werte << d.text(nach(d, QStringLiteral("Codenummern für Bodenschraffur:"), k)).trimmed();
        werte << d.text(nach(d, QStringLiteral("Schraffurbreite ["))).trimmed()
              << d.text(nach(d, QStringLiteral("Stiftbreite [mm]:"))).trimmed();
    });
    datengesichert = true;
    klick(7.5, 7);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Schichtpolygon 2"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Schraffurbreite [m]:"))) << p[1].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("negative Breite ==> kein Umriss")));
    EXPECT_EQ(werte, QStringList({QStringLiteral("Schluff"), QStringLiteral("steif"), QStringLiteral("4.2"),
                                  QStringLiteral("20"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("905"), QStringLiteral("1.5"), QStringLiteral("0.7")}));
    // OK without a change keeps every value, to the last digit the
    // document holds (42 is no 41.9999980926514).
    EXPECT_EQ(q.txt1, QStringLiteral("Schluff"));
    EXPECT_EQ(q.txt2, QStringLiteral("steif"));
    EXPECT_DOUBLE_EQ(q.imagtxt, 42);
    EXPECT_EQ(polygonblock(), vorher);
    EXPECT_DOUBLE_EQ(q.schraffbreite, 1.5);
    EXPECT_NEAR(q.stift.penwidth, 0.7, 1e-6);
    EXPECT_EQ(q.bodart[4], 905);
    EXPECT_FALSE(datengesichert) << "OK marks the document changed";
}

// The point dialog shows the nearest point's number and its values with
// three decimals in the length unit.
TEST_F(PolygonBearbeitungPruefung, ThePointDialogShowsTheNearestPointsValues)
{
    quadrate(2);
    schichtpolygone->polygon(2).x[3] = 9.1234;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(607);
    QString x, y;
    antworten(&p, QStringLiteral("Abbruch"), [&](TemplateDialog& d) {
        x = d.text(nach(d, QStringLiteral("x ["))).trimmed();
        y = d.text(nach(d, QStringLiteral("y ["))).trimmed();
    });
    klick(9.2, 9.2);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Schichtpolygon 2 Punkt-Nr. 3"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("x [m]:"))) << p[1].alles();
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("y [m]:"))) << p[1].alles();
    EXPECT_EQ(x, QStringLiteral("9.123"));
    EXPECT_EQ(y, QStringLiteral("9.000"));
    EXPECT_EQ(schichtpolygone->polygon(2).x[3], 9.1234) << "cancel keeps the point";

    // OK without typing keeps the point whole; a typed value is taken as typed.
    schichtpolygone->polygon(2).y[3] = 9.00049;
    antworten(&p, QStringLiteral("OK"));
    klick(9.2, 9.2);
    EXPECT_EQ(schichtpolygone->polygon(2).x[3], 9.1234) << "looked at, not rounded to 9.123";
    EXPECT_EQ(schichtpolygone->polygon(2).y[3], 9.00049);
    antworten(&p, QStringLiteral("OK"), [&](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("x [")), QStringLiteral("9.1237"));
    });
    klick(9.2, 9.2);
    EXPECT_EQ(schichtpolygone->polygon(2).x[3], 9.1237);
    EXPECT_EQ(schichtpolygone->polygon(2).y[3], 9.00049);
}

// The status bar: the polygon read-out names the polygon under a pixel in
// part 3 (from the last to the first; nothing outside); the zone picker
// shows the pointer's world point in part 1 as "x / y = " with two numbers
// of width 10 and three decimals.
TEST_F(PolygonBearbeitungPruefung, StatusBarNamesThePolygonAndThePickersPoint)
{
    quadrate(3);
    ASSERT_NE(statusbar, nullptr);
    Protokoll q;
    antworten(&q, QStringLiteral("OK"));
    befehl(602);
    const QPoint a = pixel(7.5, 7), b = pixel(13, 6);
    EXPECT_TRUE(schichtpolygone->finden(a.x(), a.y()));
    EXPECT_EQ(statusbar->holetext(3), QStringLiteral("Schichtpolygon Nr. 2"));
    EXPECT_TRUE(schichtpolygone->finden(b.x(), b.y()));
    EXPECT_EQ(statusbar->holetext(3), QStringLiteral("Schichtpolygon Nr. 3"));
    const QPoint c = pixel(30, 15);
    EXPECT_FALSE(schichtpolygone->finden(c.x(), c.y()));

    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(703);
    ASSERT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier())) << verlauf(p);
    mauspx(M::Move, 300, 400);
    // (300, 400) is (4.00838, 1.68226) m.
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("x / y =      4.008       1.682"));
    EXPECT_EQ(statusbar->holetext(1),
              QStringLiteral("x / y = ") + realzutext(10, 3, weltx(300)) + QStringLiteral("  ") +
                  realzutext(10, 3, welty(400)));
    taste(platform::VK_ESCAPE);
}

// Degenerate polygons are drawn and the paint ends: three points on one
// line, one point three times, two points; their text stands at the mean
// of the points, the centroid having no area to come from.
TEST_F(PolygonBearbeitungPruefung, DegeneratePolygonsAreDrawnWithTheirTextAtTheMeanPoint)
{
    struct Fall {
        const char* name;
        std::vector<std::pair<double, double>> punkte;
        double mx, my;
    };
    const Fall faelle[] = {
        {"three on one line", {{10, 5}, {20, 5}, {30, 5}}, 20, 5},
        {"one point thrice", {{12, 6}, {12, 6}, {12, 6}}, 12, 6},
        {"two points", {{10, 10}, {20, 14}}, 15, 12},
    };
    blattrandlinks = 25;
    blattrandunten = 8;
    bildschirmsignaturen = JA;
    for (const Fall& f : faelle) {
        for (int code : {30, 812, 905}) {
            SCOPED_TRACE(std::string(f.name) + " " + std::to_string(code));
            schichtpolygone->setzeanzahl(1);
            rschichtpolygon& q = schichtpolygone->polygon(1);
            q.leeren();
            for (const auto& [x, y] : f.punkte) {
                ++q.anzpkte;
                q.x[q.anzpkte] = x;
                q.y[q.anzpkte] = y;
            }
            q.txt1 = QStringLiteral("Kies");
            q.bodart[1] = code;
            TextTraceDevice trace;
            trace.setObjectMarks(true);
            setzekernelgeraet(OutputDevice::TextTrace, &trace);
            plotgeraet = int(OutputDevice::TextTrace);
            randomSeed = 0;
            EXPECT_TRUE(allesplotten(QString(), true));
            plotgeraet = 0;
            setzekernelgeraet(OutputDevice::TextTrace, nullptr);
            bool box = false;
            for (const QString& l : trace.lines()) {
                if (!l.startsWith(QStringLiteral("fill 255 255 255 5 ")))
                    continue;
                std::vector<double> w;
                for (const QString& t : l.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    w.push_back(t.toDouble());
                if (w.size() < 13) // "fill", colour, count, four corners
                    continue;
                const double bx = (std::min({w[5], w[7], w[9], w[11]}) + std::max({w[5], w[7], w[9], w[11]})) / 2;
                const double by = (std::min({w[6], w[8], w[10], w[12]}) + std::max({w[6], w[8], w[10], w[12]})) / 2;
                if (std::abs(bx - geraetx(f.mx)) < 20 && std::abs(by - geraety(f.my)) < 20)
                    box = true;
            }
            EXPECT_TRUE(box) << "no text box around the mean point: "
                             << trace.text().left(2000).toStdString();
        }
    }
}

// [Alt]+[Rück] takes back only the last step of a mode: of two dragged
// points only the second returns; after an insertion and a deletion only
// the deletion is taken back; the only polygon deleted comes back with its
// points; a second press does nothing.
TEST_F(PolygonBearbeitungPruefung, TakeBackIsOneStepDeepInEveryMode)
{
    quadrate(2);
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(606);
    auto ziehen = [this](double x, double y, double nx, double ny) {
        maus(M::Move, x, y);
        maus(M::LeftDown, x, y);
        maus(M::Move, (x + nx) / 2, (y + ny) / 2);
        maus(M::Move, nx, ny);
        maus(M::LeftUp, nx, ny);
    };
    ziehen(1, 5, 0.5, 3);
    ziehen(9, 9, 9.5, 11);
    const rschichtpolygon& a = schichtpolygone->polygon(1);
    const rschichtpolygon& b = schichtpolygone->polygon(2);
    ASSERT_NE(a.x[1], 1.0);
    ASSERT_NE(b.y[3], 9.0);
    const double ax = a.x[1], ay = a.y[1];
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(b.x[3], 9.0);
    EXPECT_EQ(b.y[3], 9.0);
    EXPECT_EQ(a.x[1], ax) << "the first drag stays";
    EXPECT_EQ(a.y[1], ay);
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(a.x[1], ax) << "one step deep";
    EXPECT_EQ(b.x[3], 9.0);

    quadrate(2);
    antworten(&p, QStringLiteral("OK"));
    befehl(608);
    klick(2.5, 5.1); // inserted on square 1's bottom edge
    ASSERT_EQ(schichtpolygone->polygon(1).anzpkte, 5);
    rechtsklick(9, 9); // square 2's corner deleted
    ASSERT_EQ(schichtpolygone->polygon(2).anzpkte, 3);
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(schichtpolygone->polygon(2).anzpkte, 4);
    EXPECT_EQ(schichtpolygone->polygon(2).x[3], 9.0);
    EXPECT_EQ(schichtpolygone->polygon(2).y[3], 9.0);
    EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 5) << "the insertion before stays";
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 5);
    EXPECT_EQ(schichtpolygone->polygon(2).anzpkte, 4);

    quadrate(1);
    const std::string eins = polygonblock();
    antworten(&p, QStringLiteral("OK"));
    befehl(603);
    antworten(&p, QStringLiteral("ja"));
    klick(2.5, 7);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 0) << verlauf(p);
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(polygonblock(), eins) << "the only polygon comes back as it was";
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
}

// What the scene paint draws for a square from (10, 5) to (20, 15): the
// outline along its corners at the device points worked out by hand, the
// fill in its colour (white when colour fills are off), the outline left out
// for a negative pen width, one text on the centroid's height and the clip
// outline of a hatching along the same corners.
TEST_F(PolygonBearbeitungPruefung, OutlineFillTextAndClipStandWhereTheSheetPutsThem)
{
    polygonsetzen(1, {{10, 5}, {20, 5}, {20, 15}, {10, 15}}, QStringLiteral("Kies"));
    rschichtpolygon& q = schichtpolygone->polygon(1);
    q.rcol = {12, 34, 56};
    blattrandlinks = 25;
    blattrandunten = 8;
    auto teil = [] {
        TextTraceDevice trace;
        trace.setObjectMarks(true);
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        randomSeed = 0;
        EXPECT_TRUE(allesplotten(QString(), true));
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        const QString marke = QStringLiteral("object %1 ").arg(int(Szenenobjekt::Schichtpolygone));
        QStringList z;
        bool drin = false;
        for (const QString& l : trace.lines()) {
            if (l.startsWith(QStringLiteral("object ")))
                drin = l.startsWith(marke);
            else if (drin)
                z << l;
        }
        return z;
    };
    const double xl = geraetx(10), xr = geraetx(20), yu = geraety(5), yo = geraety(15);
    // The corners in device units: x 5373.7 and 9672.7, y 2493.4 and 6792.4.
    EXPECT_NEAR(xl, 5373.74, 0.01);
    EXPECT_NEAR(yo, 6792.41, 0.01);
    auto zahlen = [](const QString& l) {
        std::vector<double> w;
        for (const QString& s : l.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            bool ok = false;
            const double v = s.toDouble(&ok);
            if (ok)
                w.push_back(v);
        }
        return w;
    };
    auto strecke = [&](const QStringList& z, double x1, double y1, double x2, double y2) {
        for (const QString& l : z) {
            if (!l.startsWith(QStringLiteral("line ")))
                continue;
            const std::vector<double> w = zahlen(l);
            if (w.size() < 4)
                continue;
            auto nah = [](double a, double b) { return std::abs(a - b) < 2.0; };
            if ((nah(w[0], x1) && nah(w[1], y1) && nah(w[2], x2) && nah(w[3], y2)) ||
                (nah(w[0], x2) && nah(w[1], y2) && nah(w[2], x1) && nah(w[3], y1)))
                return true;
        }
        return false;
    };

    farbfuellungprofile = 5;
    QStringList z = teil();
    const QString alles = z.join(QLatin1Char('\n'));
    EXPECT_TRUE(strecke(z, xl, yu, xr, yu)) << alles.toStdString();
    EXPECT_TRUE(strecke(z, xr, yu, xr, yo));
    EXPECT_TRUE(strecke(z, xr, yo, xl, yo));
    EXPECT_TRUE(strecke(z, xl, yo, xl, yu)) << "the closing edge";
    EXPECT_TRUE(alles.contains(QStringLiteral("fill 12 34 56"))) << "the fill colour";
    // The text: one line centred on the centroid (15, 10) = (7523.2, 4642.9),
    // on its white box.
    bool text = false, box = false;
    for (const QString& l : z) {
        const std::vector<double> w = zahlen(l);
        if (l.startsWith(QStringLiteral("text ")) && l.contains(QStringLiteral("\"Kies\""))) {
            text = true;
            ASSERT_GE(w.size(), 2u) << l.toStdString();
            EXPECT_LT(w[0], geraetx(15)) << "a centred text starts left of the centroid";
            EXPECT_GT(w[0], geraetx(15) - 400);
        }
        if (l.startsWith(QStringLiteral("fill 255 255 255 5 ")) && w.size() >= 12) {
            box = true;
            const double mx = (std::min({w[4], w[6], w[8], w[10]}) + std::max({w[4], w[6], w[8], w[10]})) / 2;
            const double my = (std::min({w[5], w[7], w[9], w[11]}) + std::max({w[5], w[7], w[9], w[11]})) / 2;
            EXPECT_NEAR(mx, geraetx(15), 20) << l.toStdString();
            EXPECT_NEAR(my, geraety(10), 20) << "one line on the centroid's height: " << l.toStdString();
        }
    }
    EXPECT_TRUE(text) << alles.toStdString();
    EXPECT_TRUE(box) << alles.toStdString();

    // Two lines: the first above the centroid, the second below it.
    q.txt2 = QStringLiteral("sandig");
    std::vector<double> mitten;
    for (const QString& l : teil()) {
        const std::vector<double> w = zahlen(l);
        if (l.startsWith(QStringLiteral("fill 255 255 255 5 ")) && w.size() >= 12)
            mitten.push_back((std::min({w[5], w[7], w[9], w[11]}) + std::max({w[5], w[7], w[9], w[11]})) / 2);
    }
    ASSERT_EQ(mitten.size(), 2u) << "a white box for each line";
    EXPECT_GT(mitten[0], geraety(10)) << "Kies above";
    EXPECT_LT(mitten[1], geraety(10)) << "sandig below";
    q.txt2.clear();

    farbfuellungprofile = 6;
    EXPECT_TRUE(teil().join(QLatin1Char('\n')).contains(QStringLiteral("fill 255 255 255")))
        << "white without colour fills";

    q.stift.penwidth = -1;
    q.txt1.clear();
    z = teil();
    EXPECT_FALSE(strecke(z, xl, yu, xr, yu)) << "no outline for a negative width";
    EXPECT_FALSE(strecke(z, xr, yo, xl, yo));

    // A hatching clips along the corners.
    q.bodart[1] = 812;
    bildschirmsignaturen = JA;
    z = teil();
    bool clip = false;
    for (const QString& l : z)
        if (l.startsWith(QStringLiteral("clip"))) {
            const std::vector<double> w = zahlen(l);
            bool alle = true;
            for (const auto& [x, y] : {std::pair{xl, yu}, {xr, yu}, {xr, yo}, {xl, yo}}) {
                bool da = false;
                for (size_t i = 0; i + 1 < w.size(); ++i)
                    da = da || (std::abs(w[i] - x) < 2.0 && std::abs(w[i + 1] - y) < 2.0);
                alle = alle && da;
            }
            clip = clip || alle;
        }
    EXPECT_TRUE(clip) << z.join(QLatin1Char('\n')).left(3000).toStdString();
}

// Pasting polygons: a copy lands on the original, selected, as one undo
// step; into a full list nothing is read and the user is told ("Zu viele
// ..."); from 149 polygons the first of two pasted ones is taken and the
// second refused with the message; a pasted block of more than 5000 points
// adds nothing and is reported.
TEST_F(PolygonBearbeitungPruefung, PastingStopsAtTheListLimitWithAMessage)
{
    polygonsetzen(1, {{10, 5}, {20, 5}, {15, 12}}, QStringLiteral("A"));
    schichtpolygone->polygon(1).bodart[1] = 805;
    schichtpolygone->polygon(1).selek = true;
    befehlausfuehren(204);
    const QStringList block = ablage();
    ASSERT_EQ(block.value(0), QStringLiteral("Klemmbrett Polygon")) << block.join(QLatin1Char('|')).toStdString();
    befehlausfuehren(205);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(schichtpolygone->polygon(2).x[3], 15.0) << "at the same place";
    EXPECT_EQ(schichtpolygone->polygon(2).bodart[1], 805);
    EXPECT_TRUE(schichtpolygone->istselektiert(2));
    befehlausfuehren(201);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << "undo takes the paste back";

    // Full list.
    schichtpolygone->setzeanzahl(kSchichtpolygoneMax);
    for (int i = 2; i <= kSchichtpolygoneMax; ++i)
        polygonsetzen(i, {{30, 20}, {31, 20}, {30.5, 21}}, QString::number(i));
    const std::string voll = polygonblock();
    Protokoll p;
    antworten(&p, QString());
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneMax);
    EXPECT_EQ(polygonblock(), voll) << "nothing changes";
    EXPECT_FALSE(p.empty()) << "a pasted polygon was dropped without a word";
    if (!p.empty()) {
        EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Zu viele"))) << p[0].alles();
    }

    // 149 present, two pasted: the first is taken.
    schichtpolygone->setzeanzahl(kSchichtpolygoneMax - 1);
    ablagesetzen(block + block);
    p.clear();
    antworten(&p, QString());
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneMax);
    EXPECT_EQ(schichtpolygone->polygon(kSchichtpolygoneMax).bodart[1], 805);
    EXPECT_FALSE(p.empty()) << "the second polygon was dropped without a word";

    // A block of 5001 points.
    schichtpolygone->setzeanzahl(1);
    QStringList gross = block;
    // Header, 4 codes, 3 fill bytes, 3 pen bytes, pen width, hatching width,
    // text size, 2 texts: the point count is line 16.
    const qsizetype n = 16;
    ASSERT_EQ(gross.value(n), QStringLiteral("3")) << block.join(QLatin1Char('|')).toStdString();
    gross[n] = QString::number(kPolygonpunkteMax + 1);
    for (int i = 3; i < kPolygonpunkteMax + 1; ++i)
        gross << QStringLiteral("1.0") << QStringLiteral("2.0");
    ablagesetzen(gross);
    p.clear();
    antworten(&p, QString());
    befehlausfuehren(205);
    platform::clearResponders();
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << "no polygon of 5001 points";
    EXPECT_LE(schichtpolygone->polygon(2).anzpkte, kPolygonpunkteMax);
    EXPECT_FALSE(p.empty()) << "a polygon of 5001 points was dropped without a word";
}

// A polygon of the most points, 5000, is copied and pasted whole.
TEST_F(PolygonBearbeitungPruefung, APolygonOfTheMostPointsIsCopiedAndPastedWhole)
{
    schichtpolygone->setzeanzahl(1);
    rschichtpolygon& q = schichtpolygone->polygon(1);
    q.leeren();
    // A zigzag from x 5 to 35 along the bottom, back along y 15.
    const int n = kPolygonpunkteMax;
    for (int i = 1; i <= n; ++i) {
        const int k = (i - 1) % (n / 2);
        q.x[i] = i <= n / 2 ? 5 + 30.0 * k / (n / 2) : 35 - 30.0 * k / (n / 2);
        q.y[i] = (i <= n / 2 ? 5 : 15) + (i % 2) * 0.1;
    }
    q.anzpkte = n;
    q.selek = true;
    befehlausfuehren(204);
    befehlausfuehren(205);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    const rschichtpolygon& c = schichtpolygone->polygon(2);
    ASSERT_EQ(c.anzpkte, n);
    for (int i = 1; i <= n; ++i) {
        ASSERT_NEAR(c.x[i], q.x[i], 1e-6) << i;
        ASSERT_NEAR(c.y[i], q.y[i], 1e-6) << i;
    }
}

namespace
{
/// A strict picker that notes each figure it hands over.
struct Figuren : tfourknot {
    std::vector<std::array<double, 8>> figuren;
    void tuewas() override
    {
        figuren.push_back({xxx[1], yyy[1], xxx[2], yyy[2], xxx[3], yyy[3], xxx[4], yyy[4]});
    }
};
} // namespace

// The strict picker with degenerate corners: three corners on one line and
// four on one line (area 0) pass, the same point twice passes, a clockwise
// turn at the fourth corner is refused with its message, and the fourth
// click checks only the triangles P2 P3 P4 and P3 P4 P1, so a figure that
// turns back at P1 is handed over. A right click with no corner keeps
// picking on; off, it is not handled.
TEST_F(PolygonBearbeitungPruefung, FourPointPickerWithDegenerateCorners)
{
    Figuren f;
    const QPoint r = pixel(5, 5);
    EXPECT_FALSE(f.wmrbuttondown(r.x(), r.y())) << "off";
    f.info();
    ASSERT_TRUE(f.seistreng);
    EXPECT_TRUE(f.wmrbuttondown(r.x(), r.y()));
    EXPECT_TRUE(f.aktiv);
    EXPECT_EQ(f.anz, 0);

    // Corners on whole pixels so that the areas come out exactly.
    auto ecke = [&](int px, int py) {
        EXPECT_TRUE(f.wmmousemove(px, py) || (f.xmo1 == px && f.ymo1 == py));
        EXPECT_TRUE(f.wmlbuttondown(px, py));
    };
    struct Fall {
        const char* name;
        std::array<int, 8> px; // four pixel corners
        bool angenommen;
    };
    const Fall faelle[] = {
        // Counter-clockwise on the sheet means clockwise in pixels (y down).
        {"three on one line", {200, 400, 300, 400, 400, 400, 300, 300}, true},
        {"four on one line", {200, 400, 300, 400, 400, 400, 500, 400}, true},
        {"the same point twice", {200, 400, 200, 400, 400, 400, 300, 300}, true},
        {"all four the same", {250, 250, 250, 250, 250, 250, 250, 250}, true},
        // P1 (18, 15), P2 (20, 10), P3 (20, 20), P4 (10, 20) in pixel steps of 10.
        {"turning back at the first corner", {180, 350, 200, 400, 200, 300, 100, 300}, true},
        // P4 beyond P3's side: P2 P3 P4 runs clockwise.
        {"clockwise at the fourth", {100, 400, 200, 400, 200, 300, 300, 350}, false},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        f.figuren.clear();
        Protokoll p;
        if (!c.angenommen)
            antworten(&p, QStringLiteral("OK"));
        for (int i = 0; i < 4; ++i)
            ecke(c.px[size_t(2 * i)], c.px[size_t(2 * i + 1)]);
        EXPECT_EQ(f.anz, 0);
        if (c.angenommen) {
            ASSERT_EQ(f.figuren.size(), 1u) << verlauf(p);
            const auto& g = f.figuren[0];
            for (int i = 0; i < 4; ++i) {
                EXPECT_NEAR(g[size_t(2 * i)], weltx(c.px[size_t(2 * i)]), 1e-9) << i;
                EXPECT_NEAR(g[size_t(2 * i + 1)], welty(c.px[size_t(2 * i + 1)]), 1e-9) << i;
            }
            EXPECT_TRUE(p.empty()) << verlauf(p);
        } else {
            EXPECT_TRUE(f.figuren.empty());
            ASSERT_EQ(p.size(), 1u);
            EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
            EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Links herum anklicken !"))) << p[0].alles();
        }
    }
    // A degenerate figure contains no point strictly.
    f.figuren.clear();
    for (int i = 0; i < 4; ++i)
        ecke(250, 250);
    ASSERT_EQ(f.figuren.size(), 1u);
    EXPECT_FALSE(f.istxyimviereck(weltx(250), welty(250)));
    EXPECT_FALSE(f.istxyimviereck(weltx(260), welty(250)));
    f.deinit();
    EXPECT_FALSE(f.wmlbuttondown(300, 300));
}

// The zone assignment's picker with all four corners on one layer's
// reference point, or on one line through it, collects no layer and shows
// no dialog; the mode stays for the next figure, which works.
TEST_F(PolygonBearbeitungPruefung, ZonePickingWithDegenerateCornersCollectsNothing)
{
    // Layer 1 (0 to 3 m) has its reference point at the right edge, half
    // way down and with the offset: (11, 10 + 2 - 1.5) = (11, 10.5).
    logsetzen();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(703);
    ASSERT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier())) << verlauf(p);
    const size_t vorher = p.size();
    for (int i = 0; i < 4; ++i)
        klick(11, 10.5);
    for (const auto& [x, y] : {std::pair{9.0, 10.5}, {11.0, 10.5}, {13.0, 10.5}, {15.0, 10.5}})
        klick(x, y);
    EXPECT_EQ(p.size(), vorher) << verlauf(p);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier()));
    EXPECT_EQ(vier().anz, 0);

    antworten(&p, QStringLiteral("OK"));
    for (const auto& [x, y] : {std::pair{10.5, 10.0}, {12.0, 10.0}, {12.0, 11.0}, {10.5, 11.0}})
        klick(x, y);
    ASSERT_EQ(p.size(), vorher + 1) << verlauf(p);
    EXPECT_GT(bohrprofile[1]->lage(1).homoklassennr[1], 0) << "the next figure collects the layer";
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    taste(platform::VK_ESCAPE);
}

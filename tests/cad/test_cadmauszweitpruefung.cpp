// A second look at drawing, selecting and dragging with the mouse in the
// free drawing, with the program running: the paths the other tests leave
// out. Tool buttons pressed while a polyline or curve is under way, single
// segments and double clicks, the right button during a left drag, the
// right press of the select tool, clicks on a handle without a drag, moves
// whose release lies away from the last mouse move, window bands drawn in
// every direction, the grid that leaves a band alone but flattens small
// shapes to nothing, the select tool when Shift is required, right drags of
// lines with Ctrl and of pictures, capture with the X and Y keys and the
// capture of deleted objects, the vertex drag with Shift, and the drawing
// saved in the document and read back after such edits. The view maps one window pixel
// onto one drawing unit (pixel (x, 256 - y) is the drawing point (x, y)).
#include "app/befehl.h"
#include "app/dokument.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "graphics/bittmap.h"
#include "platform/keys.h"
#include "platform/testsupport.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace editorprogramm;
using fenstermaus::M;
using objektdialogtest::eingeben;
using objektdialogtest::imdialog;
using platform::TemplateDialog;

namespace
{

struct Strecke {
    double x1, y1, x2, y2;
};

using Punkte = std::vector<std::pair<double, double>>;

void erwartestrecke(const tobjekt_mincad& o, Strecke s, const std::string& wo)
{
    ASSERT_TRUE(o.linie) << wo;
    EXPECT_NEAR(o.linie->x1, s.x1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y1, s.y1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->x2, s.x2, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y2, s.y2, 1e-9) << wo;
}

class CadMausZweit : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
        ASSERT_EQ(e->pixelzurealx(10), 10.0);
        ASSERT_EQ(e->pixelzurealy(200), 56.0);
        ASSERT_EQ(e->ohneshifttaste, 5);
    }

    qint32 anzahl() const { return e->CObjektliste.count(); }
    qint32 sichtbar() const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < anzahl(); ++i)
            n += e->CObjektliste.get(i)->geloescht ? 0 : 1;
        return n;
    }
    /// The objects that are not deleted, in list order.
    std::vector<const tobjekt_mincad*> da() const
    {
        std::vector<const tobjekt_mincad*> v;
        for (qint32 i = 0; i < anzahl(); ++i)
            if (!e->CObjektliste.get(i)->geloescht)
                v.push_back(e->CObjektliste.get(i));
        return v;
    }
    const tobjekt_mincad& o(qint32 i) const { return *e->CObjektliste.get(i); }
    static Punkte punkte(const tobjekt_mincad& ob)
    {
        Punkte p;
        const auto& l = ob.polyg->pyg;
        for (qint32 i = 1; i <= l.getanz(); ++i)
            p.emplace_back(std::round(l.getxwert(i) * 1e6) / 1e6, std::round(l.getywert(i) * 1e6) / 1e6);
        return p;
    }
    qint32 polygon(std::initializer_list<std::pair<double, double>> pk)
    {
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [x, y] : pk)
            p.pyg.add(x, y);
        return e->CObjektliste.addpolygon(p);
    }
    /// Right press and release at one spot.
    static void rechtsklick(double x, double y)
    {
        maus(M::RightDown, x, y);
        maus(M::RightUp, x, y);
    }
    /// A double click as the window delivers it.
    static void doppelklick(double x, double y)
    {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    }

    tmincad* e = nullptr;
};

} // namespace

// Polylines, polygons and curves cut short ------------------------------------------

TEST_F(CadMausZweit, AToolButtonEndsAPolylineAsTheRightButtonWould)
{
    // Three segments a-b, b-c, c-d, then the rectangle tool chosen.
    const double a[] = {10, 200}, b[] = {60, 200}, c[] = {60, 150}, d[] = {100, 120};
    const struct Fall {
        int befehl;
        qint32 objekte, schritte; // what is left, and its undo steps
        bool polygon;
        bool stil; // the polygon in the editor's polygon style
    } faelle[] = {
        {113, 3, 3, false, false},
        {114, 1, 1, true, false},
        {119, 1, 1, true, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        e->nullsetzen();
        e->CUndoliste.Clear();
        e->polygon_mincad.fuellen = 5;
        e->polygon_mincad.schliessen = 5;
        e->polygon_mincad.fuellfarbe = {10, 200, 30};
        knopf(f.befehl);
        ziehen(a[0], a[1], b[0], b[1]);
        ziehen(b[0], b[1], c[0], c[1]);
        ziehen(c[0], c[1], d[0], d[1]);
        ASSERT_TRUE(e->fpolyline);
        knopf(117);
        EXPECT_FALSE(e->fpolyline);
        EXPECT_EQ(e->artcad, MCtartcad::MCrechteck_);
        const auto v = da();
        ASSERT_EQ(qint32(v.size()), f.objekte);
        EXPECT_EQ(e->CUndoliste.count(), f.schritte);
        if (f.polygon) {
            ASSERT_TRUE(v[0]->istpolygon());
            EXPECT_EQ(punkte(*v[0]), (Punkte{{10, 200}, {60, 200}, {60, 150}, {100, 120}}));
            const tpolygon_mincad& pg = *v[0]->polyg;
            if (f.stil) {
                EXPECT_EQ(pg.fuellen, 5);
                EXPECT_EQ(pg.schliessen, 5);
                EXPECT_EQ(pg.fuellfarbe, (rcolor_ext{10, 200, 30}));
            } else {
                EXPECT_EQ(pg.fuellen, 6);
                EXPECT_EQ(pg.schliessen, 6);
            }
        } else {
            erwartestrecke(*v[2], {60, 150, 100, 120}, "last segment");
        }
        // The rectangle tool now draws from its own press, not from d.
        ziehen(150, 100, 200, 60);
        ASSERT_EQ(sichtbar(), f.objekte + 1);
        const tobjekt_mincad& r = o(anzahl() - 1);
        EXPECT_EQ(r.linie->tuep, tuep_rechteck);
        erwartestrecke(r, {150, 100, 200, 60}, "rectangle");
    }

    // A curve with three points fixed is dropped by a tool button.
    e->nullsetzen();
    e->CUndoliste.Clear();
    knopf(120);
    ziehen(10, 30, 40, 60);
    ziehen(40, 60, 80, 60);
    knopf(110);
    EXPECT_EQ(sichtbar(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    ziehen(10, 30, 40, 60);
    ASSERT_EQ(sichtbar(), 1);
    erwartestrecke(o(anzahl() - 1), {10, 30, 40, 60}, "a line after the dropped curve");
    // Back in the curve tool a new curve starts from its first point.
    knopf(120);
    ziehen(100, 30, 130, 60);
    ziehen(130, 60, 170, 60);
    ziehen(170, 60, 200, 20);
    ASSERT_EQ(sichtbar(), 2);
    const tobjekt_mincad& k = o(anzahl() - 1);
    ASSERT_TRUE(k.istbezier());
    const std::array<double, 8> xy = {100, 130, 170, 200, 30, 60, 60, 20};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(k.bezier->xy[size_t(i)], xy[size_t(i)]) << i;
}

TEST_F(CadMausZweit, SegmentsOfAPolygonShowInItsOutlinePenUntilOneOrMoreBecomeThePolygon)
{
    e->polygon_mincad.myumrisstift = {0.9f, 1, 2, 3, 0};
    e->polygon_mincad.rahmartst = 2;
    e->polygon_mincad.rahmlstrich = 4.5f;
    e->stifte[size_t(e->aktstift)] = {0.3f, 200, 0, 0, 0};
    knopf(119);
    ziehen(20, 200, 80, 200);
    ziehen(80, 200, 80, 140);
    // While collected the edges are lines in the polygon's outline pen and
    // record no step.
    ASSERT_EQ(sichtbar(), 2);
    for (qint32 i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(o(i).istlinie());
        EXPECT_FLOAT_EQ(o(i).linie->penw, 0.9f);
        EXPECT_EQ(o(i).linie->myrgb, (rcolor_ext{1, 2, 3}));
        EXPECT_EQ(o(i).linie->artstrichel, 2);
        EXPECT_FLOAT_EQ(o(i).linie->strichellaenge, 4.5f);
        EXPECT_EQ(o(i).linie->mybits1, 0);
    }
    EXPECT_EQ(e->CUndoliste.count(), 0);
    rechtsklick(80, 140);
    ASSERT_EQ(sichtbar(), 1);
    EXPECT_EQ(e->CUndoliste.count(), 1);

    // One segment alone makes no polygon, leaves nothing and records nothing.
    ziehen(150, 50, 200, 50);
    ASSERT_EQ(sichtbar(), 2);
    rechtsklick(200, 50);
    EXPECT_EQ(sichtbar(), 1);
    EXPECT_EQ(e->CUndoliste.count(), 1);

    // The next polygon takes its own segments only.
    ziehen(150, 100, 200, 100);
    ziehen(200, 100, 200, 60);
    rechtsklick(200, 60);
    const auto v = da();
    ASSERT_EQ(v.size(), 2u);
    ASSERT_TRUE(v[1]->istpolygon());
    EXPECT_EQ(punkte(*v[1]), (Punkte{{150, 100}, {200, 100}, {200, 60}}));
    EXPECT_EQ(punkte(*v[0]), (Punkte{{20, 200}, {80, 200}, {80, 140}}));
    EXPECT_EQ(e->CUndoliste.count(), 2);
    // Undo takes the polygons away one by one; no segment comes back.
    knopf(108);
    EXPECT_EQ(sichtbar(), 1);
    knopf(108);
    EXPECT_EQ(sichtbar(), 0);
}

TEST_F(CadMausZweit, ADoubleClickKeepsTheLinesOfAPlainPolylineAndDropsACurve)
{
    knopf(113);
    ziehen(20, 200, 80, 200);
    ziehen(80, 200, 80, 140);
    // The double click on the last point ends the polyline and opens the
    // dialog of the segment under it.
    imdialog(QStringLiteral("Linie"), {}, QStringLiteral("&Abbruch"));
    doppelklick(80, 140);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FALSE(e->fpolyline);
    ASSERT_EQ(sichtbar(), 2);
    EXPECT_EQ(e->CUndoliste.count(), 2);
    // The next press starts a new polyline at its own point.
    ziehen(150, 200, 200, 200);
    ASSERT_EQ(sichtbar(), 3);
    erwartestrecke(o(anzahl() - 1), {150, 200, 200, 200}, "new polyline");
    rechtsklick(200, 200);

    // A curve with two points fixed goes; the next press begins a new curve.
    knopf(120);
    ziehen(10, 30, 40, 60);
    doppelklick(40, 60);
    EXPECT_EQ(sichtbar(), 3);
    EXPECT_EQ(e->CUndoliste.count(), 3);
    EXPECT_FALSE(e->fpolyline);
    ziehen(100, 30, 130, 60);
    ziehen(130, 60, 170, 60);
    ziehen(170, 60, 200, 20);
    ASSERT_EQ(sichtbar(), 4);
    ASSERT_TRUE(o(anzahl() - 1).istbezier());
    EXPECT_EQ(o(anzahl() - 1).bezier->xy[0], 100);
    EXPECT_EQ(o(anzahl() - 1).bezier->xy[4], 30);
}

// Capture ---------------------------------------------------------------------

TEST_F(CadMausZweit, CaptureWithTheXOrYKeyTakesOnlyOneCoordinateOfTheEnd)
{
    linie(150, 60, 230, 20); // its start is the capture target
    knopf(126);
    ASSERT_TRUE(e->einfangen);
    ASSERT_EQ(e->xyfang, 9);
    knopf(110);
    {
        Taste x('X');
        ziehen(20, 100, 152, 62);
    }
    ASSERT_EQ(anzahl(), 2);
    erwartestrecke(o(1), {20, 100, 150, 100}, "X key: the end's x, the start's y");
    {
        Taste y('Y');
        ziehen(20, 120, 152, 62);
    }
    ASSERT_EQ(anzahl(), 3);
    erwartestrecke(o(2), {20, 120, 20, 60}, "Y key: the start's x, the end's y");
}

TEST_F(CadMausZweit, DeletedObjectsDoNotCaptureTheMouse)
{
    knopf(110);
    ziehen(10, 200, 60, 200);
    knopf(108); // undone: the line stays in the list, deleted
    ASSERT_EQ(anzahl(), 1);
    ASSERT_TRUE(o(0).geloescht);
    knopf(126);
    ASSERT_TRUE(e->einfangen);
    knopf(110);
    ziehen(10, 150, 62, 198);
    ASSERT_EQ(sichtbar(), 1);
    erwartestrecke(o(anzahl() - 1), {10, 150, 62, 198}, "not captured by the deleted line");
}

// The select tool ---------------------------------------------------------------

TEST_F(CadMausZweit, WindowBandsInEveryDirectionSelectWhatLiesInside)
{
    const qint32 a = linie(40, 40, 60, 50), b = linie(70, 60, 90, 80), draussen = linie(150, 150, 170, 170);
    const struct Fall {
        double x1, y1, x2, y2;
        const char* was;
    } faelle[] = {
        {30, 100, 100, 30, "from the upper left"},
        {100, 30, 30, 100, "from the lower right"},
        {100, 100, 30, 30, "from the upper right"},
        {30, 30, 100, 100, "from the lower left"},
    };
    knopf(101);
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        ziehen(f.x1, f.y1, f.x2, f.y2);
        EXPECT_EQ(o(a).janein, 1);
        EXPECT_EQ(o(b).janein, 1);
        EXPECT_EQ(o(draussen).janein, 0);
        EXPECT_TRUE(e->es_ist_was_selektiert);
        EXPECT_DOUBLE_EQ(e->xsel1, 40);
        EXPECT_DOUBLE_EQ(e->xsel2, 90);
        EXPECT_DOUBLE_EQ(e->ysel1, 40);
        EXPECT_DOUBLE_EQ(e->ysel2, 80);
        // A press on empty ground outside the frame clears it.
        klick(220, 20);
        EXPECT_FALSE(e->es_ist_was_selektiert);
        EXPECT_EQ(o(a).janein, 0);
    }
    // A band of no size picks nothing.
    klick(120, 120);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    for (qint32 i = 0; i < anzahl(); ++i)
        EXPECT_EQ(o(i).janein, 0) << i;
    EXPECT_EQ(e->CUndoliste.count(), 0);
    // A band that only cuts an object leaves it out.
    ziehen(30, 30, 80, 100);
    EXPECT_EQ(o(a).janein, 1);
    EXPECT_EQ(o(b).janein, 0);
    // A tool button removes the selection.
    knopf(110);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(o(a).janein, 0);
}

TEST_F(CadMausZweit, TheRightButtonDuringAWindowBandIsSwallowed)
{
    const qint32 l = linie(100, 100, 140, 120);
    knopf(101);
    maus(M::LeftDown, 90, 130);
    maus(M::Move, 120, 110);
    rechtsklick(120, 110);
    maus(M::Move, 150, 90);
    maus(M::LeftUp, 150, 90);
    EXPECT_EQ(o(l).janein, 1);
    EXPECT_TRUE(e->es_ist_was_selektiert);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

// A right click while the selection is being moved is ignored, its release
// as its press: the move goes on and one undo takes it back.
TEST_F(CadMausZweit, TheRightButtonDuringAMoveIsSwallowed)
{
    const qint32 l = linie(100, 100, 140, 120);
    knopf(101);
    klick(120, 110);
    ASSERT_EQ(o(l).janein, 1);
    // A move by (20, -10) with a right click half way.
    maus(M::Move, 120, 110);
    maus(M::LeftDown, 120, 110);
    maus(M::Move, 130, 105);
    rechtsklick(130, 105);
    maus(M::Move, 140, 100);
    maus(M::LeftUp, 140, 100);
    erwartestrecke(o(l), {120, 90, 160, 110}, "moved");
    EXPECT_TRUE(e->es_ist_was_selektiert);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    erwartestrecke(o(l), {100, 100, 140, 120}, "undone");
    knopf(109);
    erwartestrecke(o(l), {120, 90, 160, 110}, "redone");
}

TEST_F(CadMausZweit, RightPressOfTheSelectToolClearsTheSelectionOrOpensTheObjectsDialog)
{
    const qint32 l = linie(100, 100, 140, 100);
    knopf(101);
    klick(120, 100);
    ASSERT_TRUE(e->es_ist_was_selektiert);
    // With a selection the right press only removes it: no dialog opens.
    rechtsklick(120, 100);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(o(l).janein, 0);
    EXPECT_EQ(platform::pendingResponders(), 0);

    // Without one it opens the dialog of the object under the pointer.
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("3"));
    }, QStringLiteral("&Abbruch"));
    rechtsklick(120, 100);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_FLOAT_EQ(o(l).linie->strichellaenge, linienwerte(0, 0, 1, 1).strichellaenge);

    e->objektesave = true;
    imdialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("Länge [mm]:"), QStringLiteral("3"));
    }, QStringLiteral("&OK"));
    rechtsklick(120, 100);
    EXPECT_EQ(platform::pendingResponders(), 0);
    EXPECT_FLOAT_EQ(o(l).linie->strichellaenge, 3.0f);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_FALSE(e->objektesave);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    knopf(108);
    EXPECT_FLOAT_EQ(o(l).linie->strichellaenge, linienwerte(0, 0, 1, 1).strichellaenge);
}

TEST_F(CadMausZweit, TheGridNeitherMovesAWindowBandNorKeepsAShapeItFlattens)
{
    e->mitraster = 5;
    e->setxyraster(10, 10);
    // A band from (39, 39) to (91, 81) holds the line strictly inside; put
    // on the grid it would run along the line's ends and hold nothing.
    const qint32 l = linie(40, 40, 90, 80);
    knopf(101);
    ziehen(39, 39, 91, 81);
    EXPECT_EQ(o(l).janein, 1);
    EXPECT_TRUE(e->es_ist_was_selektiert);
    klick(230, 230);
    ASSERT_FALSE(e->es_ist_was_selektiert);

    // Gestures whose ends meet on the grid make nothing and record nothing.
    const struct Fall {
        int befehl;
        double x1, y1, x2, y2;
        const char* was;
    } faelle[] = {
        {117, 12, 120, 14, 160, "a rectangle narrower than half the spacing"},
        {117, 120, 121, 160, 124, "a rectangle lower than half the spacing"},
        {110, 151, 151, 154, 148, "a line within one grid cell"},
        {118, 201, 201, 203, 198, "a circle within one grid cell"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        knopf(f.befehl);
        ziehen(f.x1, f.y1, f.x2, f.y2);
        EXPECT_EQ(anzahl(), 1);
        EXPECT_EQ(e->CUndoliste.count(), 0);
    }
}

TEST_F(CadMausZweit, WithShiftRequiredTheSelectToolPicksByClickAndItsBandWaitsForShift)
{
    const qint32 a = linie(40, 40, 60, 50), b = linie(70, 60, 90, 80);
    knopf(140);
    ASSERT_EQ(e->ohneshifttaste, 6);
    knopf(101);
    // A plain click picks; a plain band starts nothing.
    klick(50, 45);
    EXPECT_EQ(o(a).janein, 1);
    klick(230, 230);
    ASSERT_FALSE(e->es_ist_was_selektiert);
    ziehen(30, 100, 100, 30);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(o(a).janein, 0);
    EXPECT_EQ(o(b).janein, 0);
    {
        Taste shift(platform::VK_LSHIFT);
        ziehen(30, 100, 100, 30);
    }
    EXPECT_EQ(o(a).janein, 1);
    EXPECT_EQ(o(b).janein, 1);
    EXPECT_TRUE(e->es_ist_was_selektiert);
    // With a selection a plain press inside the frame moves it.
    maus(M::Move, 65, 60);
    maus(M::LeftDown, 65, 60);
    maus(M::Move, 70, 60);
    maus(M::Move, 75, 60);
    maus(M::LeftUp, 75, 60);
    erwartestrecke(o(a), {50, 40, 70, 50}, "a moved");
    erwartestrecke(o(b), {80, 60, 100, 80}, "b moved");
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(CadMausZweit, RightDragOfALineWithCtrlMovesItWholeWhenNoShiftIsNeeded)
{
    const qint32 l = linie(20, 50, 60, 50);
    knopf(110);
    {
        Taste ctrl(platform::VK_CONTROL);
        maus(M::RightDown, 30, 50);
    }
    maus(M::Move, 35, 60);
    maus(M::RightUp, 35, 60);
    erwartestrecke(o(l), {25, 60, 65, 60}, "moved whole");
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    erwartestrecke(o(l), {20, 50, 60, 50}, "undone");
}

TEST_F(CadMausZweit, RightDragOfAPictureMovesItOrWithCtrlSizesIt)
{
    const QString datei = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    tbittmap quelle(QStringLiteral("*"));
    quelle.setzedateiname(datei);
    ASSERT_TRUE(quelle.ladedatei(datei, 1, 100));
    quelle.rx = 100;
    quelle.ry = 150;
    quelle.rb = 40;
    quelle.rh = 30;
    const qint32 b = e->CObjektliste.addbitmapmit(quelle);
    const tbittmap& bild = *o(b).bittmapp;
    ASSERT_TRUE(bild.geladen());
    knopf(123);

    // Moved: the corner keeps its offset to the pointer.
    maus(M::RightDown, 110, 140);
    maus(M::Move, 120, 130);
    maus(M::Move, 130, 120);
    maus(M::RightUp, 130, 120);
    EXPECT_DOUBLE_EQ(bild.getrx(), 120);
    EXPECT_DOUBLE_EQ(bild.getry(), 130);
    EXPECT_DOUBLE_EQ(bild.getrb(), 40);
    EXPECT_DOUBLE_EQ(bild.getrh(), 30);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_FALSE(e->objektesave);
    knopf(108);
    EXPECT_DOUBLE_EQ(bild.getrx(), 100);
    EXPECT_DOUBLE_EQ(bild.getry(), 150);

    // Ctrl at the press (Shift required): the far corner follows the pointer.
    knopf(140);
    ASSERT_EQ(e->ohneshifttaste, 6);
    knopf(123);
    {
        Taste ctrl(platform::VK_CONTROL);
        maus(M::RightDown, 110, 140);
    }
    maus(M::Move, 140, 110);
    maus(M::Move, 160, 100);
    maus(M::RightUp, 160, 100);
    EXPECT_DOUBLE_EQ(bild.getrx(), 100);
    EXPECT_DOUBLE_EQ(bild.getry(), 150);
    EXPECT_DOUBLE_EQ(bild.getrb(), 60);
    EXPECT_DOUBLE_EQ(bild.getrh(), 50);
    // The drag's step keeps the corner; the corner did not move.
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_DOUBLE_EQ(bild.getrx(), 100);
    EXPECT_DOUBLE_EQ(bild.getry(), 150);
}

// A click on the upper-right handle without moving the mouse scales nothing
// and must leave the step of the move before it as it was.
TEST_F(CadMausZweit, AClickOnAHandleWithoutADragChangesNothing)
{
    const qint32 pg = polygon({{100, 100}, {140, 100}, {140, 120}});
    const Punkte anfang = punkte(o(pg));
    knopf(101);
    klick(120, 100);
    ASSERT_EQ(o(pg).janein, 1);
    // First a move by (10, 0).
    maus(M::Move, 130, 105);
    maus(M::LeftDown, 130, 105);
    maus(M::Move, 135, 105);
    maus(M::Move, 140, 105);
    maus(M::LeftUp, 140, 105);
    const Punkte verschoben = {{110, 100}, {150, 100}, {150, 120}};
    ASSERT_EQ(punkte(o(pg)), verschoben);
    ASSERT_EQ(e->CUndoliste.count(), 1);

    // The upper-right handle just outside the corner (150, 120), and the
    // rotation handle 20 pixels below the lower edge's middle, clicked.
    for (auto [x, y] : {std::pair{154.0, 124.0}, std::pair{130.0, 80.0}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        maus(M::Move, x, y);
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        EXPECT_EQ(punkte(o(pg)), verschoben);
        EXPECT_EQ(e->CUndoliste.count(), 1);
        EXPECT_TRUE(e->es_ist_was_selektiert);
    }
    // Undo takes back the move, to the very start.
    knopf(108);
    EXPECT_EQ(punkte(o(pg)), anfang);
}

// A move whose release comes at another point than the last mouse move (or
// after moves made while Ctrl was held, which the editor ignores) must be
// undone to where the objects started.
TEST_F(CadMausZweit, AMoveIsUndoneToItsStartWhereverItWasReleased)
{
    const struct Fall {
        bool ctrl;
        const char* was;
    } faelle[] = {{false, "released beyond the last move"}, {true, "Ctrl held for the last move"}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        e->nullsetzen();
        e->CUndoliste.Clear();
        const qint32 l = linie(100, 100, 140, 120);
        knopf(101);
        klick(120, 110);
        ASSERT_EQ(o(l).janein, 1);
        maus(M::Move, 120, 110);
        maus(M::LeftDown, 120, 110);
        maus(M::Move, 130, 110);
        {
            std::unique_ptr<Taste> ctrl;
            if (f.ctrl) {
                ctrl = std::make_unique<Taste>(platform::VK_CONTROL);
                maus(M::Move, 140, 110);
            }
            maus(M::LeftUp, 140, 110);
        }
        ASSERT_EQ(e->CUndoliste.count(), 1);
        const double dx = o(l).linie->x1 - 100;
        EXPECT_NEAR(o(l).linie->x2 - 140, dx, 1e-9);
        EXPECT_NEAR(o(l).linie->y1, 100, 1e-9);
        knopf(108);
        erwartestrecke(o(l), {100, 100, 140, 120}, "undone");
    }
}

// The vertex tool ---------------------------------------------------------------

TEST_F(CadMausZweit, VertexDragWithShiftKeepsTheSlopeAndAClickOnAVertexMovesNothing)
{
    const qint32 l = linie(20, 20, 60, 40);
    knopf(102);
    klick(40, 30);
    ASSERT_EQ(e->KNobjektnr, l + 1);

    // A press and release on the end without moving.
    maus(M::LeftDown, 60, 40);
    maus(M::LeftUp, 60, 40);
    erwartestrecke(o(l), {20, 20, 60, 40}, "clicked");
    knopf(108);
    erwartestrecke(o(l), {20, 20, 60, 40}, "the click undone");

    // With Shift the end slides along the line's own slope.
    knopf(102);
    klick(40, 30);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    {
        Taste shift(platform::VK_LSHIFT);
        maus(M::LeftDown, 60, 40);
        maus(M::Move, 80, 70);
        maus(M::Move, 100, 70);
        maus(M::LeftUp, 100, 70);
    }
    const tlinie_mincad& n = *o(l).linie;
    EXPECT_DOUBLE_EQ(n.x1, 20);
    EXPECT_DOUBLE_EQ(n.y1, 20);
    EXPECT_NE(n.x2, 60);
    EXPECT_NEAR((n.y2 - n.y1) / (n.x2 - n.x1), 0.5, 1e-9);
    EXPECT_FALSE(e->objektesave);
    knopf(108);
    erwartestrecke(o(l), {20, 20, 60, 40}, "undone");
}

// The document after edits ---------------------------------------------------------

TEST_F(CadMausZweit, EditsMadeWithTheMouseStayInTheDocumentAndEndTheUndoHistory)
{
    // A polygon from the outline polyline, a line moved by the select tool
    // and a rectangle scaled by its right handle.
    knopf(114);
    ziehen(20, 200, 80, 200);
    ziehen(80, 200, 80, 140);
    ziehen(80, 140, 30, 150);
    rechtsklick(30, 150);
    knopf(110);
    ziehen(120, 60, 160, 80);
    knopf(117);
    ziehen(180, 40, 220, 20);
    knopf(101);
    klick(140, 70);
    maus(M::Move, 140, 70);
    maus(M::LeftDown, 140, 70);
    maus(M::Move, 145, 60);
    maus(M::Move, 150, 50);
    maus(M::LeftUp, 150, 50);
    klick(5, 250); // clears the selection
    klick(200, 30); // inside the rectangle
    ASSERT_TRUE(e->es_ist_was_selektiert);
    maus(M::Move, 224, 30);
    maus(M::LeftDown, 224, 30);
    maus(M::Move, 230, 30);
    maus(M::Move, 240, 30);
    maus(M::LeftUp, 240, 30);
    klick(5, 250);

    auto pruefen = [&](const char* wann) {
        SCOPED_TRACE(wann);
        const auto v = da();
        ASSERT_EQ(v.size(), 3u);
        ASSERT_TRUE(v[0]->istpolygon());
        EXPECT_EQ(punkte(*v[0]), (Punkte{{20, 200}, {80, 200}, {80, 140}, {30, 150}}));
        EXPECT_EQ(v[0]->polyg->schliessen, 6);
        erwartestrecke(*v[1], {130, 40, 170, 60}, "moved line");
        ASSERT_TRUE(v[2]->istrechteck());
        erwartestrecke(*v[2], {180, 40, 240, 20}, "widened rectangle");
    };
    pruefen("after the edits");
    ASSERT_GE(e->CUndoliste.count(), 4);
    EXPECT_FALSE(e->gesichert());

    const QByteArray dok = dokumentbytes();
    e->nullsetzen();
    ASSERT_EQ(anzahl(), 0);
    const Leseergebnis r = dokumentauslesen(dok, QStringLiteral("maus.kzq"), false);
    ASSERT_EQ(r.ausgang, Leseausgang::Gelesen) << r.fehler.toStdString();
    // The collected segments were deleted: only the three objects are read.
    EXPECT_EQ(anzahl(), 3);
    pruefen("read back");
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(dokumentbytes(), dok);
    // Undo after reading has nothing to take back.
    knopf(108);
    pruefen("after undo");
}


// Selecting and transforming in the drawing editor, driven the way the mouse
// handlers drive it: the selection click, the handles, moving with grid and
// X/Y lock, scaling, rotating, vertex dragging, one undo step per drag, and
// the rectangle and circle conversions.
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

/// Keeps what the editor writes into the first status-bar part.
class Statusleiste : public tstatusbar
{
  public:
    Statusleiste() : tstatusbar(nullptr, 4, QString()) {}
    void setzetext(const QString& t, int teil, int) override
    {
        if (teil == 1)
            text = t;
    }
    QString text;
};

/// An editor on a 100 × 100 drawing where one window pixel is 0.1 drawing
/// units: the handles reach 0.8 units outside the frame, the pick
/// tolerance is 0.4.
class Auswahl : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        alteversion = mincadversion;
        mincadversion = 3;
        vergroesserung = vergroesserungstandard = 1.0;
        e.xma = e.yma = 0;
        e.xmb = e.ymb = 100;
        e.fakx = e.faky = 0.1;
        e.mx_mx = e.my_my = 1;
        e.artcad = MCtartcad::MCbewegen_;
        statusbar = &leiste;
    }
    void TearDown() override
    {
        statusbar = nullptr;
        platform::keyState().clear();
        mincadversion = alteversion;
    }

    qint32 rechteck(double x1, double y1, double x2, double y2, qint32 tuep = tuep_rechteck)
    {
        tlinie_mincad l;
        initlinie(l);
        l.x1 = x1, l.y1 = y1, l.x2 = x2, l.y2 = y2;
        l.tuep = tuep;
        return e.CObjektliste.addline(l);
    }
    tobjekt_mincad& o(qint32 i) { return *e.CObjektliste.get(i); }
    /// A drag as the handlers run it: press (the click first), moves, release.
    void ziehen(double x1, double y1, std::initializer_list<std::pair<double, double>> punkte)
    {
        e.auswahlschwebenbei(x1, y1);
        if (e.auswahlklickbei(x1, y1, 0, 0))
            return;
        e.lbuttonunten = true;
        e.ziehenbeginnenbei(x1, y1);
        double x = x1, y = y1;
        for (auto [px, py] : punkte) {
            e.ziehenbewegenbei(px, py, 0, 0);
            x = px, y = py;
        }
        e.ziehenbeendenbei(x, y);
    }
    bool undo() { return e.CUndoliste.undo(e.mx_mx, e.my_my, e.CObjektliste, e.CRedoliste); }
    bool redo() { return e.CRedoliste.redo(e.mx_mx, e.my_my, e.CObjektliste, e.CUndoliste); }

    tmincad e{QStringLiteral("Auswahltest"), 3};
    Statusleiste leiste;
    qint32 alteversion = 1;
};

void erwartelinie(const tobjekt_mincad& o, double x1, double y1, double x2, double y2)
{
    ASSERT_TRUE(o.istlinie());
    EXPECT_NEAR(o.linie->x1, x1, 1e-9);
    EXPECT_NEAR(o.linie->y1, y1, 1e-9);
    EXPECT_NEAR(o.linie->x2, x2, 1e-9);
    EXPECT_NEAR(o.linie->y2, y2, 1e-9);
}

} // namespace

TEST_F(Auswahl, ClickSelectsShiftClickTogglesAndAPressOutsideTheFrameClears)
{
    rechteck(10, 10, 30, 20);
    rechteck(50, 10, 60, 20);
    // Without a selection only the select tool picks.
    e.artcad = MCtartcad::MCrechteck_;
    EXPECT_FALSE(e.auswahlklickbei(15, 15, 0, 0));
    e.artcad = MCtartcad::MCbewegen_;
    EXPECT_FALSE(e.auswahlklickbei(40, 40, 0, 0)); // empty ground: the window band begins

    EXPECT_TRUE(e.auswahlklickbei(15, 15, 0, 0));
    EXPECT_EQ(o(0).janein, 1);
    EXPECT_EQ(e.KNobjektnr, 1);
    EXPECT_TRUE(e.es_ist_was_selektiert);
    EXPECT_DOUBLE_EQ(e.xsel1, 10);
    EXPECT_DOUBLE_EQ(e.xsel2, 30);

    platform::keyState().set(platform::VK_LSHIFT, true);
    EXPECT_TRUE(e.auswahlklickbei(55, 15, 0, 0));
    EXPECT_EQ(o(1).janein, 1);
    EXPECT_DOUBLE_EQ(e.xsel2, 60);
    EXPECT_TRUE(e.auswahlklickbei(15, 15, 0, 0));
    EXPECT_EQ(o(0).janein, 0);
    EXPECT_EQ(e.KNobjektnr, 0);
    EXPECT_TRUE(e.es_ist_was_selektiert);
    EXPECT_DOUBLE_EQ(e.xsel1, 50);
    platform::keyState().set(platform::VK_LSHIFT, false);

    // Inside the frame the press goes on to a move; outside it clears.
    EXPECT_FALSE(e.auswahlklickbei(55, 15, 0, 0));
    EXPECT_EQ(e.MoveSelKn, 0);
    EXPECT_TRUE(e.auswahlklickbei(80, 80, 0, 0));
    EXPECT_FALSE(e.es_ist_was_selektiert);
    EXPECT_EQ(o(1).janein, 0);
}

TEST_F(Auswahl, EachHandleIsGrabbedOutsideTheFrameWithItsFixedPoint)
{
    rechteck(10, 10, 30, 20);
    ASSERT_TRUE(e.auswahlklickbei(15, 15, 0, 0));
    struct Fall {
        double x, y;
        qint32 griff;
        double fx, fy;
    };
    // Frame 10..30 × 10..20; a handle lies up to 8 pixels (0.8) outside.
    const Fall faelle[] = {
        {9.6, 9.6, 1, 30, 20},  {9.6, 20.4, 2, 30, 10}, {30.4, 20.4, 3, 10, 10}, {30.4, 9.6, 4, 10, 20},
        {20, 9.6, 5, 20, 20},   {9.6, 15, 6, 30, 15},   {20, 20.4, 7, 20, 10},   {30.4, 15, 8, 10, 15},
        {20, 8.0, 9, 20, 15}, // 16 to 24 pixels below the middle of the lower edge
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.griff);
        EXPECT_EQ(e.griffbei(f.x, f.y), f.griff);
        EXPECT_FALSE(e.auswahlklickbei(f.x, f.y, 0, 0));
        EXPECT_EQ(e.MoveSelKn, f.griff);
        EXPECT_DOUBLE_EQ(e.MoveSelKnX, f.fx);
        EXPECT_DOUBLE_EQ(e.MoveSelKnY, f.fy);
        EXPECT_TRUE(e.es_ist_was_selektiert);
    }
    // Inside the frame, beyond the reach and 8 pixels below: no handle.
    EXPECT_EQ(e.griffbei(20, 15), 0);
    EXPECT_EQ(e.griffbei(8.9, 9.6), 0);
    EXPECT_EQ(e.griffbei(20, 9.0), 0);
    // Mirrored (x grows to the left on the window): the left handles lie at larger x.
    e.fakx = -0.1;
    EXPECT_EQ(e.griffbei(10.4, 9.6), 1);
    EXPECT_EQ(e.griffbei(9.6, 9.6), 0);
    EXPECT_EQ(e.griffbei(29.6, 15), 8);
}

TEST_F(Auswahl, ScalingHandlesScaleAboutTheOppositeEdgeInOneUndoStep)
{
    struct Fall {
        double gx, gy;  // grab point
        double zx, zy;  // release point
        bool shift;
        double x1, y1, x2, y2; // the rectangle afterwards
        double fx, fy;         // factors of the undo step
    };
    // Rectangle 10..30 × 10..20.
    const Fall faelle[] = {
        {30.4, 15, 40, 15, false, 10, 10, 40, 20, 1.5, 1},     // right middle: x only
        {9.6, 15, 0, 15, false, 0, 10, 30, 20, 1.5, 1},        // left middle
        {20, 20.4, 20, 30, false, 10, 10, 30, 30, 1, 2},       // upper middle: y only
        {20, 9.6, 20, 0, false, 10, 0, 30, 20, 1, 2},          // lower middle
        {30.4, 20.4, 50, 25, false, 10, 10, 50, 25, 2, 1.5},   // upper right
        {9.6, 9.6, 0, 5, false, 0, 5, 30, 20, 1.5, 1.5},       // lower left
        {30.4, 20.4, 50, 22, true, 10, 10, 50, 30, 2, 2},      // upper right, Shift: uniform by x
        {9.6, 20.4, 0, 21, true, 0, 10, 30, 25, 1.5, 1.5},     // upper left, Shift
        {30.4, 9.6, 40, 0, true, 10, 5, 40, 20, 1.5, 1.5},     // lower right, Shift
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.gx << "," << f.gy << " -> " << f.zx << "," << f.zy);
        e.nullsetzen();
        rechteck(10, 10, 30, 20);
        ASSERT_TRUE(e.auswahlklickbei(15, 15, 0, 0));
        platform::keyState().set(platform::VK_LSHIFT, f.shift);
        ziehen(f.gx, f.gy, {{(f.gx + f.zx) / 2, (f.gy + f.zy) / 2}, {f.zx, f.zy}});
        platform::keyState().set(platform::VK_LSHIFT, false);
        erwartelinie(o(0), f.x1, f.y1, f.x2, f.y2);
        ASSERT_EQ(e.CUndoliste.count(), 1);
        const tundo_mincad& s = *e.CUndoliste.last();
        EXPECT_EQ(s.myakt, tcollecundoart::ud_zoomen_);
        EXPECT_NEAR(s.x2, f.fx, 1e-12);
        EXPECT_NEAR(s.x4, f.fy, 1e-12);
        EXPECT_EQ(e.MoveSelKn, -1);
        EXPECT_NEAR(e.xsel2 - e.xsel1, f.x2 - f.x1, 1e-9);
        ASSERT_TRUE(undo());
        erwartelinie(o(0), 10, 10, 30, 20);
    }
}

TEST_F(Auswahl, ScalingShowsTheFrameRelativeToTheGrabAndNeverFlattensIt)
{
    rechteck(10, 10, 30, 20);
    ASSERT_TRUE(e.auswahlklickbei(15, 15, 0, 0));
    ASSERT_FALSE(e.auswahlklickbei(30.4, 20.4, 0, 0));
    e.ziehenbeginnenbei(30.4, 20.4);
    e.ziehenbewegenbei(40, 25, 0, 0);
    EXPECT_EQ(leiste.text, QStringLiteral("dx = 150.00 %  /  dy = 150.00 %"));
    // On the fixed corner the objects would collapse to a point: that step
    // is left out and the drag goes on from the last frame.
    e.ziehenbewegenbei(10, 10, 0, 0);
    erwartelinie(o(0), 10, 10, 40, 25);
    e.ziehenbewegenbei(20, 15, 0, 0);
    e.ziehenbeendenbei(20, 15);
    erwartelinie(o(0), 10, 10, 20, 15);
    ASSERT_TRUE(undo());
    erwartelinie(o(0), 10, 10, 30, 20);
}

TEST_F(Auswahl, RotationTurnsOnlyTheSelectedRectanglesAndUndoesInOneStep)
{
    rechteck(10, 10, 30, 20);
    rechteck(50, 10, 60, 20); // not selected: stays a rectangle
    tlinie_mincad l;
    initlinie(l);
    l.x1 = 20, l.y1 = 15, l.x2 = 30, l.y2 = 15;
    e.CObjektliste.addline(l);
    ASSERT_TRUE(e.auswahlklickbei(15, 15, 0, 0));
    platform::keyState().set(platform::VK_LSHIFT, true);
    ASSERT_TRUE(e.auswahlklickbei(25, 15, 0, 0)); // the line: finden hits it first from the top
    platform::keyState().set(platform::VK_LSHIFT, false);
    ASSERT_EQ(o(2).janein, 1);

    // Grab the rotation handle 20 pixels below the lower edge's middle.
    ASSERT_FALSE(e.auswahlklickbei(20, 8, 0, 0));
    ASSERT_EQ(e.MoveSelKn, 9);
    ASSERT_EQ(e.CObjektliste.count(), 4);
    ASSERT_TRUE(o(0).istpolygon());
    EXPECT_EQ(o(0).janein, 1);
    EXPECT_TRUE(o(1).geloescht); // the rectangle, kept for undo
    EXPECT_TRUE(o(2).istrechteck());
    EXPECT_FALSE(o(2).geloescht);

    e.lbuttonunten = true;
    e.ziehenbeginnenbei(20, 8);
    e.ziehenbewegenbei(20, 5, 0, 0);   // straight below: no turn yet
    e.ziehenbewegenbei(40, 15, 0, 0);  // right of the centre: a quarter turn
    EXPECT_EQ(leiste.text, QStringLiteral("Drehwinkel = 90.00 °"));
    e.ziehenbeendenbei(40, 15);

    // About the centre (20, 15): (x, y) -> (20 - (y - 15), 15 + (x - 20)).
    const tschraff& p = o(0).polyg->pyg;
    ASSERT_EQ(p.getanz(), 4);
    const double erwartet[4][2] = {{25, 5}, {25, 25}, {15, 25}, {15, 5}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(p.getxwert(i + 1), erwartet[i][0], 1e-9);
        EXPECT_NEAR(p.getywert(i + 1), erwartet[i][1], 1e-9);
    }
    erwartelinie(o(3), 20, 15, 20, 25);
    const tundo_mincad& s = *e.CUndoliste.last();
    EXPECT_EQ(s.myakt, tcollecundoart::ud_drehen_);
    EXPECT_NEAR(s.x3, M_PI / 2, 1e-12);

    // One undo brings back the rectangle and the line; redo turns them again.
    ASSERT_TRUE(undo());
    EXPECT_EQ(e.CUndoliste.count(), 0);
    EXPECT_TRUE(o(0).geloescht);
    erwartelinie(o(1), 10, 10, 30, 20);
    EXPECT_TRUE(o(1).istrechteck());
    erwartelinie(o(3), 20, 15, 30, 15);
    ASSERT_TRUE(redo());
    EXPECT_EQ(e.CRedoliste.count(), 0);
    EXPECT_TRUE(o(1).geloescht);
    ASSERT_TRUE(o(0).istpolygon());
    EXPECT_NEAR(o(0).polyg->pyg.getxwert(1), 25, 1e-9);
    erwartelinie(o(3), 20, 15, 20, 25);
    ASSERT_TRUE(undo());
    EXPECT_TRUE(o(1).istrechteck());
}

TEST_F(Auswahl, MoveFollowsTheGridAndTheXKeyInOneUndoStep)
{
    rechteck(10, 10, 30, 20);
    rechteck(50, 10, 60, 20);
    e.mitraster = 5;
    e.xraster = 1;
    e.yraster = 2;
    ASSERT_TRUE(e.auswahlklickbei(15, 15, 0, 0));
    platform::keyState().set(platform::VK_LSHIFT, true);
    ASSERT_TRUE(e.auswahlklickbei(55, 15, 0, 0));
    platform::keyState().set(platform::VK_LSHIFT, false);

    // Free move: press at (15.3, 15.4) -> grid (15, 16); release at (18.6, 19.2) -> (19, 20).
    ziehen(15.3, 15.4, {{17.2, 16.9}, {18.6, 19.2}});
    erwartelinie(o(0), 14, 14, 34, 24);
    erwartelinie(o(1), 54, 14, 64, 24);
    ASSERT_EQ(e.CUndoliste.count(), 1);
    EXPECT_EQ(e.CUndoliste.last()->myakt, tcollecundoart::ud_bewegen_);
    EXPECT_DOUBLE_EQ(e.CUndoliste.last()->x1, 4);
    EXPECT_DOUBLE_EQ(e.CUndoliste.last()->x2, 4);
    EXPECT_DOUBLE_EQ(e.xsel1, 14);

    // With the X key held at the press only x moves.
    platform::keyState().set('X', true);
    ziehen(20, 20, {{23.4, 30}, {25.2, 31}});
    platform::keyState().set('X', false);
    erwartelinie(o(0), 19, 14, 39, 24);
    erwartelinie(o(1), 59, 14, 69, 24);
    EXPECT_DOUBLE_EQ(e.CUndoliste.last()->x2, 0);
    EXPECT_FALSE(e.horizontalverschieben);

    // A press and release on one spot records a move of nothing.
    ziehen(20, 20, {});
    ASSERT_EQ(e.CUndoliste.count(), 3);
    EXPECT_DOUBLE_EQ(e.CUndoliste.last()->x1, 0);
    EXPECT_DOUBLE_EQ(e.CUndoliste.last()->x2, 0);

    ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    erwartelinie(o(0), 10, 10, 30, 20);
    erwartelinie(o(1), 50, 10, 60, 20);
}

TEST_F(Auswahl, VertexToolChoosesAnObjectAndDragsOneVertexOnTheGrid)
{
    tlinie_mincad l;
    initlinie(l);
    l.x1 = 10, l.y1 = 10, l.x2 = 30, l.y2 = 20;
    e.CObjektliste.addline(l);
    rechteck(50, 10, 60, 20);
    ttexte_mincad t;
    inittext(t);
    t.x1 = 80, t.y1 = 80;
    t.s_s_t = QStringLiteral("Text");
    e.CObjektliste.addtext(t);
    e.artcad = MCtartcad::MCknotmove_;
    e.mitraster = 5;
    e.xraster = 1;
    e.yraster = 2;

    // The first press on the line chooses it; a press on its vertex goes on to the drag.
    ASSERT_TRUE(e.auswahlklickbei(20, 15, 0, 0));
    EXPECT_EQ(e.KNobjektnr, 1);
    ASSERT_FALSE(e.auswahlklickbei(30.1, 19.9, 0, 0));
    e.lbuttonunten = true;
    e.ziehenbeginnenbei(30.1, 19.9);
    EXPECT_EQ(e.KNknotnr, 2);
    e.ziehenbewegenbei(33.2, 22.9, 0, 0);
    e.ziehenbewegenbei(35.3, 25.2, 0, 0);
    EXPECT_TRUE(e.ziehenbeendenbei(35.3, 25.2));
    erwartelinie(o(0), 10, 10, 35, 26);
    ASSERT_EQ(e.CUndoliste.count(), 1);
    const tundo_mincad& s = *e.CUndoliste.last();
    EXPECT_EQ(s.myakt, tcollecundoart::ud_knotmove_);
    EXPECT_EQ(s.knotmovenr, 2);
    EXPECT_DOUBLE_EQ(s.x1, 30);
    EXPECT_DOUBLE_EQ(s.x2, 20);
    EXPECT_FALSE(e.objektesave);
    ASSERT_TRUE(undo());
    erwartelinie(o(0), 10, 10, 30, 20);

    // A press off the chosen object's vertices removes the choice.
    EXPECT_TRUE(e.auswahlklickbei(90, 10, 0, 0));
    EXPECT_FALSE(e.es_ist_was_selektiert);
    // Texts are never chosen in the vertex tool.
    EXPECT_FALSE(e.auswahlklickbei(80.5, 80.5, 0, 0));
}

TEST_F(Auswahl, RectanglesAndCirclesBecomePolygonsInTheirStyleAndPlace)
{
    e.mx_mx = 2; // x drawing units are twice as long on the sheet
    tlinie_mincad l;
    initlinie(l);
    l.myrgb = {200, 10, 20};
    l.penw = 0.5f;
    l.artstrichel = 2;
    l.strichellaenge = 3.0f;
    struct Fall {
        qint32 tuep;
        bool kreis;     // converted by changekreiszupoly
        qint32 punkte;  // 0: unchanged
        quint8 fuellen;
    };
    const Fall faelle[] = {
        {tuep_rechteck, false, 4, 6},  {tuep_rechteckgefuellt, false, 4, 5}, {tuep_kreis, true, 50, 6},
        {tuep_kreisgefuellt, true, 50, 5}, {tuep_linie, false, 0, 0},       {tuep_kreis, false, 0, 0},
        {tuep_rechteck, true, 0, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.tuep << (f.kreis ? " circle" : " rectangle"));
        e.nullsetzen();
        e.CObjektliste.addline(l); // another object before it: only object 2 is asked for
        l.tuep = f.tuep;
        l.x1 = 10, l.y1 = 20, l.x2 = 16, l.y2 = 24;
        const qint32 i = e.CObjektliste.addline(l);
        o(i).ebene = 7;
        o(i).undonr = 5;
        f.kreis ? e.changekreiszupoly(i + 1) : e.changerechteckzupoly(i + 1);
        f.kreis ? e.changekreiszupoly(99) : e.changerechteckzupoly(99); // out of range: nothing
        ASSERT_EQ(e.CObjektliste.count(), 2);
        EXPECT_TRUE(o(0).istlinie());
        if (f.punkte == 0) {
            EXPECT_TRUE(o(1).istlinie());
            continue;
        }
        ASSERT_TRUE(o(1).istpolygon());
        const tpolygon_mincad& p = *o(1).polyg;
        EXPECT_EQ(o(1).ebene, 7);
        EXPECT_EQ(o(1).undonr, 5);
        ASSERT_EQ(p.pyg.getanz(), f.punkte);
        EXPECT_EQ(p.fuellen, f.fuellen);
        EXPECT_EQ(p.schraffieren, 0);
        EXPECT_EQ(p.rahmartst, 2);
        EXPECT_FLOAT_EQ(p.rahmlstrich, 3.0f);
        EXPECT_FLOAT_EQ(p.myumrisstift.penwidth, 0.5f);
        if (f.fuellen == 5) {
            EXPECT_EQ(p.fuellfarbe, (rcolor_ext{200, 10, 20}));
            EXPECT_EQ(p.myumrisstift.r, 0);
        } else {
            EXPECT_EQ(p.myumrisstift.r, 200);
        }
        if (!f.kreis) {
            const double ecken[4][2] = {{10, 20}, {16, 20}, {16, 24}, {10, 24}};
            for (int k = 0; k < 4; ++k) {
                EXPECT_DOUBLE_EQ(p.pyg.getxwert(k + 1), ecken[k][0]);
                EXPECT_DOUBLE_EQ(p.pyg.getywert(k + 1), ecken[k][1]);
            }
        } else {
            // Radius on the sheet: sqrt((6 / 2)^2 + 4^2) = 5; x points spread by 2 again.
            EXPECT_DOUBLE_EQ(p.pyg.getxwert(1), 20);
            EXPECT_DOUBLE_EQ(p.pyg.getywert(1), 20);
            EXPECT_DOUBLE_EQ(p.pyg.getxwert(50), p.pyg.getxwert(1));
            EXPECT_DOUBLE_EQ(p.pyg.getywert(50), p.pyg.getywert(1));
            for (int k = 1; k <= 50; ++k)
                EXPECT_NEAR(std::hypot((p.pyg.getxwert(k) - 10) / 2, p.pyg.getywert(k) - 20), 5, 1e-9);
        }
    }
    // 0 converts every rectangle, deleted ones excepted.
    e.nullsetzen();
    l.tuep = tuep_rechteck;
    e.CObjektliste.addline(l);
    e.CObjektliste.addline(l);
    e.CObjektliste.addline(l);
    o(2).geloescht = true;
    e.changerechteckzupoly(0);
    EXPECT_TRUE(o(0).istpolygon());
    EXPECT_TRUE(o(1).istpolygon());
    EXPECT_EQ(o(2).art, tcollecart::cl_linie_);
}

TEST_F(Auswahl, PixelOperationsConvertThroughTheEditorsView)
{
    // The window mapping belongs to the mouse input; until it is there the
    // pixel operations cannot be told apart from a click at the origin.
    if (e.pixelzurealx(0) == e.pixelzurealx(100))
        GTEST_SKIP() << "no window mapping yet";
    rechteck(e.pixelzurealx(90), e.pixelzurealy(110), e.pixelzurealx(110), e.pixelzurealy(90));
    EXPECT_TRUE(e.auswahlklick(100, 100));
    EXPECT_EQ(o(0).janein, 1);
    EXPECT_FALSE(e.auswahlklick(100, 100));
    e.ziehenbeginnen(100, 100);
    e.ziehenbewegen(120, 100);
    EXPECT_TRUE(e.ziehenbeenden(120, 100));
    EXPECT_NEAR(o(0).linie->x1, e.pixelzurealx(110), 1e-9);
}

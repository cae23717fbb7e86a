// The drawing tools of the free drawing as a user works with them: the
// editor shown in the running program, the tool window's buttons pressed,
// the mouse and the keys sent through the client window, and the dialogs
// answered. The view maps one window pixel onto one drawing unit, so every
// coordinate below is worked out by hand from the pixels clicked.
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "platform/keys.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace editorprogramm;
using fenstermaus::kFenster;
using fenstermaus::M;
using fenstermaus::px;
using fenstermaus::py;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using platform::TemplateDialog;

namespace
{

struct Strecke {
    double x1, y1, x2, y2;
};

/// Types into the edit after the last control that reads `label`.
void tippen(TemplateDialog& d, const QString& label, const QString& wert)
{
    int id = 0;
    for (int i : d.ids())
        if (d.type(i) != platform::DialogControlType::GroupBox && d.text(i).trimmed() == label.trimmed())
            id = i;
    ASSERT_NE(id, 0) << label.toStdString();
    EXPECT_TRUE(d.typeText(id + 1, wert)) << label.toStdString();
}

void erwartestrecke(const tobjekt_mincad& o, Strecke s, const std::string& wo)
{
    ASSERT_TRUE(o.linie) << wo;
    EXPECT_NEAR(o.linie->x1, s.x1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y1, s.y1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->x2, s.x2, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y2, s.y2, 1e-9) << wo;
}

class Cadwerkzeugpruefung : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        ebenenvorher = {zeichenebene, auswahlebene};
        abbilden();
        neuzeichnungen = 0;
        // The program's own repaint stays; the repaints are counted.
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
        e = mincad;
        ASSERT_EQ(e->pixelzurealx(10), 10.0);
        ASSERT_EQ(e->pixelzurealy(200), 56.0);
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        FensterMausTest::TearDown();
    }


    static void taste(int vk) { hclientfenster->sendKeyDown(vk); }
    /// Alt + Backspace, n times.
    static void rueckgaengig(int n = 1)
    {
        Taste alt(platform::VK_MENU);
        for (int i = 0; i < n; ++i)
            taste(platform::VK_BACK);
    }

    qint32 anzahl() const { return e->CObjektliste.count(); }
    qint32 sichtbar() const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < anzahl(); ++i)
            n += e->CObjektliste.get(i)->geloescht ? 0 : 1;
        return n;
    }
    const tobjekt_mincad& o(qint32 i) const { return *e->CObjektliste.get(i); }
    qint32 rechteck(double x1, double y1, double x2, double y2)
    {
        tlinie_mincad l = linienwerte(x1, y1, x2, y2);
        l.tuep = tuep_rechteck;
        return e->CObjektliste.addline(l);
    }
    qint32 polygon(std::initializer_list<std::pair<double, double>> punkte)
    {
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return e->CObjektliste.addpolygon(p);
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 2> ebenenvorher{};
};

} // namespace

// Drawing tools ------------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, EachToolDrawsItsShapeInTheCurrentPenWithOneUndoStep)
{
    // Pen 2 chosen with its button; its values go into every new object.
    e->stifte[2] = {0.7f, 10, 20, 30, 0};
    e->aktartstrichel[2] = 2;
    e->aktstrichellaenge[2] = 3.5f;
    e->aktrmag[2] = 40;
    knopf(135);
    ASSERT_EQ(e->aktstift, 2);

    const struct Fall {
        int befehl;
        qint32 tuep;
        Strecke s; // press (20, 200), release (70, 150)
    } faelle[] = {
        {110, tuep_linie, {20, 200, 70, 150}},
        {111, tuep_linie, {20, 200, 70, 200}}, // the end keeps the start's y
        {112, tuep_linie, {20, 200, 20, 150}}, // the end keeps the start's x
        {117, tuep_rechteck, {20, 200, 70, 150}},
        {118, tuep_kreis, {20, 200, 70, 150}}, // centre at the press, through the release
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        knopf(f.befehl);
        const qint32 vorher = anzahl(), schritte = e->CUndoliste.count();
        e->objektesave = true;
        ziehen(20, 200, 70, 150);
        ASSERT_EQ(anzahl(), vorher + 1);
        const tobjekt_mincad& n = o(vorher);
        erwartestrecke(n, f.s, "shape");
        EXPECT_EQ(n.linie->tuep, f.tuep);
        EXPECT_FLOAT_EQ(n.linie->penw, 0.7f);
        EXPECT_EQ(n.linie->myrgb, (rcolor_ext{10, 20, 30}));
        EXPECT_EQ(n.linie->artstrichel, 2);
        EXPECT_FLOAT_EQ(n.linie->strichellaenge, 3.5f);
        EXPECT_FLOAT_EQ(n.linie->rmag, 40.0f);
        EXPECT_EQ(n.ebene, e->aktu_zeichenebene);
        EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
        EXPECT_FALSE(e->objektesave);
    }
    // Undo through the tool window takes the objects away one by one.
    for (int i = 0; i < 5; ++i)
        knopf(108);
    EXPECT_EQ(sichtbar(), 0);
}

TEST_F(Cadwerkzeugpruefung, GesturesWithoutAShapeCreateNothing)
{
    const struct Fall {
        int befehl;
        double x1, y1, x2, y2;
        const char* was;
    } faelle[] = {
        {110, 30, 30, 30, 30, "a click of the line tool"},
        {117, 10, 100, 60, 100, "a flat rectangle"},
        {117, 10, 100, 10, 160, "a rectangle of no width"},
        {111, 40, 100, 40, 160, "a horizontal line released straight above its start"},
        {112, 40, 100, 90, 100, "a vertical line released beside its start"},
        {118, 50, 50, 50, 50, "a circle of no radius"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        knopf(f.befehl);
        ziehen(f.x1, f.y1, f.x2, f.y2);
        EXPECT_EQ(anzahl(), 0);
        EXPECT_EQ(e->CUndoliste.count(), 0);
    }
    // A point beyond the drawing window is used as it is.
    knopf(110);
    maus(M::LeftDown, 200, 100);
    hclientfenster->sendMouse(M::Move, 300, 40);
    hclientfenster->sendMouse(M::LeftUp, 300, 40);
    ASSERT_EQ(anzahl(), 1);
    erwartestrecke(o(0), {200, 100, 300, 216}, "beyond the window");
}

TEST_F(Cadwerkzeugpruefung, WithShiftRequiredAPlainPressStartsNothing)
{
    // "CAD ohne Shifttaste einleiten" switched off with its button.
    ASSERT_EQ(e->ohneshifttaste, 5);
    knopf(140);
    ASSERT_EQ(e->ohneshifttaste, 6);
    knopf(110);
    ziehen(10, 10, 60, 60);
    EXPECT_EQ(anzahl(), 0);
    {
        Taste shift(platform::VK_LSHIFT);
        ziehen(10, 10, 60, 60);
    }
    ASSERT_EQ(anzahl(), 1);
    erwartestrecke(o(0), {10, 10, 60, 60}, "with Shift");
    // The text tool waits for Shift too: a plain click opens no dialog.
    knopf(121);
    klick(100, 100);
    EXPECT_EQ(anzahl(), 1);
    knopf(110);
    // Shift and Ctrl together start nothing either.
    {
        Taste shift(platform::VK_LSHIFT);
        Taste ctrl(platform::VK_CONTROL);
        ziehen(100, 10, 160, 60);
    }
    EXPECT_EQ(anzahl(), 1);
}

TEST_F(Cadwerkzeugpruefung, GridFromItsDialogRoundsBothEndsHalfToEven)
{
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerelement(d, QStringLiteral("Raster &verwenden")));
        eingeben(d, QStringLiteral("x [m]"), QStringLiteral("2"));
        eingeben(d, QStringLiteral("y [m]"), QStringLiteral("10"));
    });
    knopf(127);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Raster einstellen"));
    ASSERT_EQ(e->mitraster, 5);
    EXPECT_EQ(e->xraster, 2.0);
    EXPECT_EQ(e->yraster, 10.0);

    knopf(110);
    // x 5 / 2 = 2.5 goes to the even 2, y 25 / 10 = 2.5 to the even 2;
    // x 47 / 2 = 23.5 to 24, y 115 / 10 = 11.5 to 12.
    ziehen(5, 25, 47, 115);
    ASSERT_EQ(anzahl(), 1);
    erwartestrecke(o(0), {4, 20, 48, 120}, "on the grid");
    // x 7 / 2 = 3.5 goes to 4, y 35 / 10 = 3.5 to 4; x 61 / 2 = 30.5 to 30.
    ziehen(7, 35, 61, 149);
    ASSERT_EQ(anzahl(), 2);
    erwartestrecke(o(1), {8, 40, 60, 150}, "on the grid, halves to even");

    // Spacings that are not positive become 0.1.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]"), QStringLiteral("0"));
        eingeben(d, QStringLiteral("y [m]"), QStringLiteral("-3"));
    });
    knopf(127);
    EXPECT_DOUBLE_EQ(e->xraster, 0.1);
    EXPECT_DOUBLE_EQ(e->yraster, 0.1);
    // Cancel changes nothing.
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]"), QStringLiteral("7"));
        d.click(steuerelement(d, QStringLiteral("Raster &verwenden")));
    });
    knopf(127);
    EXPECT_DOUBLE_EQ(e->xraster, 0.1);
    EXPECT_EQ(e->mitraster, 5);
}

TEST_F(Cadwerkzeugpruefung, CaptureTakesALineEndStrictlyInsideTheBox)
{
    // A rectangle with the corners (103, 97) and (143, 67).
    rechteck(103, 97, 143, 67);
    ASSERT_FALSE(e->einfangen);
    knopf(126);
    ASSERT_TRUE(e->einfangen);
    ASSERT_EQ(e->xyfang, 9);
    knopf(110);

    const struct Fall {
        bool raster;   // grid of 5 on
        double x, y;   // release
        double ex, ey; // end of the new line
        const char* was;
    } faelle[] = {
        {false, 146, 65, 143, 67, "near the lower right corner: captured"},
        {false, 141, 99, 143, 97, "near the upper right corner: captured"},
        {false, 105, 70, 103, 67, "near the lower left corner: captured"},
        {false, 152, 67, 152, 67, "9 pixels off in x: not captured"},
        {false, 103, 106, 103, 106, "9 pixels off in y: not captured"},
        // With the grid the point rounded to it is captured when it lies
        // within the box: (134, 58) goes to (135, 60), 8 and 7 off the corner.
        {true, 134, 58, 143, 67, "on the grid, then captured"},
        {true, 92, 90, 90, 90, "on the grid, too far to be captured"},
    };
    double y0 = 250;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        e->mitraster = f.raster ? 5 : 6;
        e->setxyraster(5, 5);
        const qint32 vorher = anzahl();
        ziehen(10, y0, f.x, f.y);
        ASSERT_EQ(anzahl(), vorher + 1);
        erwartestrecke(o(vorher), {10, y0, f.ex, f.ey}, f.was);
        y0 -= 25;
    }
}

TEST_F(Cadwerkzeugpruefung, XAndYKeysHoldTheRubberBandLevel)
{
    knopf(110);
    {
        Taste x('X');
        ziehen(20, 156, 80, 126);
    }
    ASSERT_EQ(anzahl(), 1);
    erwartestrecke(o(0), {20, 156, 80, 156}, "X key: horizontal");
    {
        Taste y('Y');
        ziehen(120, 156, 180, 126);
    }
    ASSERT_EQ(anzahl(), 2);
    erwartestrecke(o(1), {120, 156, 120, 126}, "Y key: vertical");
    // The polyline follows the keys too.
    knopf(113);
    {
        Taste x('X');
        ziehen(20, 50, 60, 70);
        ziehen(60, 70, 100, 20);
    }
    maus(M::RightDown, 100, 20);
    maus(M::RightUp, 100, 20);
    ASSERT_EQ(anzahl(), 4);
    erwartestrecke(o(2), {20, 50, 60, 50}, "first segment");
    erwartestrecke(o(3), {60, 50, 100, 50}, "second segment");
}

TEST_F(Cadwerkzeugpruefung, PolylinePolygonAndCurveWithTheMouse)
{
    const double a[] = {10, 200}, b[] = {60, 200}, c[] = {60, 150}, d[] = {100, 120};
    auto zeichnen = [&] {
        ziehen(a[0], a[1], b[0], b[1]);
        ziehen(b[0], b[1], c[0], c[1]);
        klick(c[0], c[1]); // adds nothing; the polyline goes on
        ziehen(c[0], c[1], d[0], d[1]);
    };
    // 113: three lines, one undo step each.
    knopf(113);
    zeichnen();
    EXPECT_TRUE(e->fpolyline);
    maus(M::RightDown, d[0], d[1]);
    maus(M::RightUp, d[0], d[1]);
    EXPECT_FALSE(e->fpolyline);
    ASSERT_EQ(anzahl(), 3);
    erwartestrecke(o(0), {10, 200, 60, 200}, "1");
    erwartestrecke(o(1), {60, 200, 60, 150}, "2");
    erwartestrecke(o(2), {60, 150, 100, 120}, "3");
    EXPECT_EQ(e->CUndoliste.count(), 3);

    // 114: one open, unfilled polygon of four points in the current pen.
    e->stifte[1] = {0.4f, 0, 0, 255, 0};
    e->polygon_mincad.fuellen = 5;
    e->polygon_mincad.schliessen = 5;
    knopf(114);
    zeichnen();
    maus(M::RightDown, d[0], d[1]);
    maus(M::RightUp, d[0], d[1]);
    ASSERT_EQ(sichtbar(), 4);
    const tobjekt_mincad* poly = nullptr;
    for (qint32 i = 0; i < anzahl(); ++i)
        if (!o(i).geloescht && o(i).istpolygon())
            poly = &o(i);
    ASSERT_TRUE(poly);
    const tpolygon_mincad& pg = *poly->polyg;
    ASSERT_EQ(pg.pyg.getanz(), 4);
    const double* punkte[] = {a, b, c, d};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pg.pyg.getxwert(i + 1), punkte[i][0]) << i;
        EXPECT_EQ(pg.pyg.getywert(i + 1), punkte[i][1]) << i;
    }
    EXPECT_EQ(pg.schliessen, 6);
    EXPECT_EQ(pg.fuellen, 6);
    EXPECT_EQ(pg.mitumriss, 5);
    EXPECT_FLOAT_EQ(pg.myumrisstift.penwidth, 0.4f);
    EXPECT_EQ(pg.myumrisstift.b, 255);
    EXPECT_EQ(e->CUndoliste.count(), 4);
    // One undo takes the polygon away, and the segments stay gone; redo
    // brings the polygon alone back.
    knopf(108);
    EXPECT_EQ(sichtbar(), 3);
    knopf(109);
    EXPECT_EQ(sichtbar(), 4);
    EXPECT_FALSE(poly->geloescht);
    knopf(108);
    EXPECT_EQ(sichtbar(), 3);

    // 119 ended by a double click (away from the lines above): neither
    // polygon nor segments remain.
    knopf(119);
    ziehen(140, 200, 190, 200);
    ziehen(190, 200, 190, 150);
    maus(M::LeftDown, 190, 150);
    maus(M::LeftUp, 190, 150);
    maus(M::LeftDoubleClick, 190, 150);
    maus(M::LeftUp, 190, 150);
    EXPECT_EQ(sichtbar(), 3);
    EXPECT_FALSE(e->fpolyline);

    // 120: a curve takes the press and three releases.
    knopf(120);
    ziehen(10, 30, 40, 60);
    ziehen(40, 60, 80, 60);
    EXPECT_EQ(sichtbar(), 3);
    ziehen(80, 60, 110, 20);
    ASSERT_EQ(sichtbar(), 4);
    const tobjekt_mincad& k = o(anzahl() - 1);
    ASSERT_TRUE(k.istbezier());
    const std::array<double, 8> xy = {10, 40, 80, 110, 30, 60, 60, 20};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(k.bezier->xy[size_t(i)], xy[size_t(i)]) << i;
    const qint32 schritte = e->CUndoliste.count();
    // A right press before the third release drops the curve.
    ziehen(150, 30, 170, 60);
    ziehen(170, 60, 200, 60);
    maus(M::RightDown, 200, 60);
    maus(M::RightUp, 200, 60);
    EXPECT_EQ(sichtbar(), 4);
    EXPECT_EQ(e->CUndoliste.count(), schritte);
}

TEST_F(Cadwerkzeugpruefung, RightDragMovesTheLineOrWithCtrlItsNearerEnd)
{
    knopf(110);
    ziehen(20, 50, 60, 50);
    ASSERT_EQ(anzahl(), 1);
    // Without Ctrl the whole line follows the mouse.
    maus(M::RightDown, 30, 50);
    maus(M::Move, 32, 55);
    maus(M::Move, 35, 60);
    maus(M::RightUp, 35, 60);
    erwartestrecke(o(0), {25, 60, 65, 60}, "moved");
    EXPECT_EQ(e->CUndoliste.count(), 2);
    knopf(108);
    erwartestrecke(o(0), {20, 50, 60, 50}, "undone");

    // Ctrl at the press (Shift required): only the end nearer the press follows.
    knopf(140);
    ASSERT_EQ(e->ohneshifttaste, 6);
    {
        Taste ctrl(platform::VK_CONTROL);
        maus(M::RightDown, 30, 50);
    }
    maus(M::Move, 35, 60);
    maus(M::RightUp, 35, 60);
    erwartestrecke(o(0), {35, 60, 60, 50}, "start dragged");
}

// Undo, redo and delete ------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, UndoKeepsThirtyStepsAndTheKeysWalkThem)
{
    knopf(110);
    for (int i = 0; i < 32; ++i)
        ziehen(10, 5 + 7 * i, 90, 5 + 7 * i);
    ASSERT_EQ(anzahl(), 32);
    EXPECT_EQ(e->CUndoliste.count(), 30);
    EXPECT_TRUE(freigegeben(108));
    EXPECT_FALSE(freigegeben(109));

    {
        Taste alt(platform::VK_MENU);
        for (int i = 0; i < 30; ++i)
            taste(platform::VK_BACK);
        EXPECT_EQ(sichtbar(), 2);
        // The first two lines have no step any more: a further undo does
        // nothing and repaints nothing.
        const int bilder = neuzeichnungen;
        taste(platform::VK_BACK);
        EXPECT_EQ(sichtbar(), 2);
        EXPECT_EQ(neuzeichnungen, bilder);
    }
    EXPECT_FALSE(o(0).geloescht);
    EXPECT_FALSE(o(1).geloescht);
    EXPECT_TRUE(o(2).geloescht);
    EXPECT_FALSE(freigegeben(108));
    EXPECT_TRUE(freigegeben(109));

    // Shift + Alt + Backspace redoes, ten times.
    {
        Taste shift(platform::VK_LSHIFT);
        Taste alt(platform::VK_MENU);
        for (int i = 0; i < 10; ++i)
            taste(platform::VK_BACK);
    }
    EXPECT_EQ(sichtbar(), 12);
    EXPECT_FALSE(o(11).geloescht);
    EXPECT_TRUE(o(12).geloescht);
    // A new line ends the redo history.
    ziehen(150, 20, 200, 20);
    EXPECT_EQ(sichtbar(), 13);
    EXPECT_FALSE(freigegeben(109));
    knopf(109);
    EXPECT_EQ(sichtbar(), 13);
}

TEST_F(Cadwerkzeugpruefung, DeleteWithoutASelectionAsksBeforeEmptyingTheDrawing)
{
    knopf(110);
    ziehen(20, 50, 80, 50);
    ziehen(20, 150, 80, 150);
    ASSERT_EQ(anzahl(), 2);

    // No selection: the question, "nein" keeps everything.
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    knopf(103);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Alle Objekte löschen ?"))) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(sichtbar(), 2);

    // "ja" empties the drawing and its history.
    antworten(&p, QStringLiteral("ja"));
    knopf(103);
    EXPECT_EQ(sichtbar(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(e->CRedoliste.count(), 0);
    EXPECT_FALSE(freigegeben(108));
    // An empty drawing asks nothing (no answer is queued).
    knopf(103);
    EXPECT_EQ(p.size(), 2u);
}

TEST_F(Cadwerkzeugpruefung, SelectionDeletedByItsKeyComesBackInOneUndo)
{
    knopf(110);
    ziehen(20, 50, 80, 50);
    ziehen(20, 70, 80, 70);
    ziehen(20, 200, 80, 200);
    // A window drawn with the select tool around the two lower lines.
    knopf(101);
    ziehen(10, 90, 100, 30);
    ASSERT_TRUE(e->es_ist_was_selektiert);
    EXPECT_EQ(o(0).janein, 1);
    EXPECT_EQ(o(1).janein, 1);
    EXPECT_EQ(o(2).janein, 0);
    taste(platform::VK_DELETE);
    EXPECT_EQ(sichtbar(), 1);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    knopf(108);
    EXPECT_EQ(sichtbar(), 3);
    knopf(109);
    EXPECT_EQ(sichtbar(), 1);
}

TEST_F(Cadwerkzeugpruefung, WindowSelectionHonoursTheSelectionLayerAndHiddenLayers)
{
    const qint32 a = linieauf(2, 20, 20);
    const qint32 b = linieauf(3, 20, 40);
    const qint32 c = linieauf(3, 20, 60);
    e->set_mincad_ebenen_darstellen_bits(0xFFFFF);
    // Layer 3 is the selection layer: the window holds all three lines.
    e->aktu_auswahlebene = 3;
    knopf(101);
    ziehen(10, 100, 60, 10);
    EXPECT_EQ(o(a).janein, 0);
    EXPECT_EQ(o(b).janein, 1);
    EXPECT_EQ(o(c).janein, 1);
    // A press outside the frame clears the selection.
    klick(200, 200);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(o(b).janein, 0);

    // Layer 3 hidden, every layer selectable: only the line on layer 2.
    e->aktu_auswahlebene = 0;
    e->set_mincad_ebenen_darstellen_bits(0xFFFFF & ~(1 << 2));
    ziehen(10, 100, 60, 10);
    EXPECT_EQ(o(a).janein, 1);
    EXPECT_EQ(o(b).janein, 0);
    EXPECT_EQ(o(c).janein, 0);
}

// Edit commands ------------------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, RotateByCommandTurnsTheSelectionAndOneUndoRestoresTheDrawing)
{
    const qint32 l = linie(40, 50, 60, 50);
    const qint32 r = rechteck(100, 100, 120, 80); // not selected
    const qint32 rs = rechteck(150, 150, 170, 140);
    const QStringList vorher = [&] {
        QStringList w;
        for (qint32 i = 0; i < anzahl(); ++i)
            w << objektdialogtest::werte(o(i)).join(u';');
        return w;
    }();

    // Nothing selected: the error box.
    QString meldung;
    antwort::meldung(&meldung, 1);
    knopf(129);
    EXPECT_EQ(meldung, zeilen(QStringLiteral("Keine Objekte !|")));

    auswaehlen({l, rs});
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Drehwinkel [°]:")), QStringLiteral("45.000"));
        eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("90"));
    });
    knopf(129);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Objekte drehen"));
    // The frame runs from (40, 50) to (170, 150); its centre is (105, 100).
    // Turned by 90 degrees about it: (x, y) -> (105 - (y - 100), 100 + (x - 105)).
    erwartestrecke(o(l), {155, 35, 155, 55}, "line turned");
    EXPECT_FALSE(o(r).geloescht);
    // The unselected rectangle is left alone.
    ASSERT_TRUE(o(r).istlinie());
    EXPECT_EQ(o(r).linie->tuep, tuep_rechteck);
    erwartestrecke(o(r), {100, 100, 120, 80}, "unselected rectangle");
    EXPECT_FALSE(e->objektesave);

    // One undo brings the whole drawing back as it was.
    knopf(108);
    QStringList nachher;
    for (qint32 i = 0; i < anzahl(); ++i)
        if (!o(i).geloescht)
            nachher << objektdialogtest::werte(o(i)).join(u';');
    EXPECT_EQ(nachher, vorher);
}

TEST_F(Cadwerkzeugpruefung, DuplicateOfNothingAndOfAFullDrawingSayWhy)
{
    QString meldung;
    antwort::meldung(&meldung, 1);
    knopf(130);
    EXPECT_EQ(meldung, zeilen(QStringLiteral("Kein Objekt markiert !|")));
    antwort::meldung(&meldung, 1);
    knopf(138);
    EXPECT_EQ(meldung, zeilen(QStringLiteral("Kein Objekt markiert !|")));

    // Two objects, room for three more: copying them twice stops at the
    // limit with the message, and one undo takes the copies made away.
    const qint32 a = linie(0, 0, 5, 5);
    const qint32 b = linie(10, 0, 15, 5);
    while (e->CObjektliste.count() < kMincadMaxObjekte - 3)
        e->CObjektliste.add(std::make_unique<tobjekt_mincad>());
    auswaehlen({a, b});
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("2"));
            eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("10"));
            eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("0"));
        },
        QStringLiteral("&OK"));
    QStringList meldungen;
    antwort::meldung(meldungen, 1);
    knopf(130);
    EXPECT_EQ(meldungen, QStringList{zeilen(QStringLiteral("Überlauf !!!|"))});
    EXPECT_EQ(e->CObjektliste.count(), kMincadMaxObjekte);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    platform::clearResponders();
    knopf(108);
    for (qint32 i = kMincadMaxObjekte - 3; i < e->CObjektliste.count(); ++i)
        EXPECT_TRUE(o(i).geloescht) << i;

    // The line tool in the full drawing: the message, nothing added.
    knopf(110);
    const qint32 voll = e->CObjektliste.count();
    Protokoll p;
    antworten(&p, QString());
    ziehen(100, 100, 150, 150);
    EXPECT_EQ(e->CObjektliste.count(), voll);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Speicherplatzmangel"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Keine weiteren Objekte !"))) << p[0].alles();
}

// Text tool ------------------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, TextToolTakesTypedTextsAndRefusesEmptyOnes)
{
    knopf(121);
    const QString text = QStringLiteral("GW ≈ 3,5 m ü. NN – Ω ‰ «Ton»");
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        d.typeText(d.ids().front(), text + QStringLiteral("   "));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("2"));
        eingeben(d, QStringLiteral("Winkel:"), QStringLiteral("12.5"));
        d.click(steuerung(d, QStringLiteral("&zentriert")));
        d.click(steuerung(d, QStringLiteral("mit &Kasten")));
    });
    klick(180, 40);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Neuer Text   #1"));
    ASSERT_EQ(anzahl(), 1);
    ASSERT_TRUE(o(0).isttext());
    const ttexte_mincad& t = *o(0).texte;
    EXPECT_EQ(t.s_s_t, text);
    EXPECT_EQ(t.x1, 180);
    EXPECT_EQ(t.y1, 40);
    EXPECT_FLOAT_EQ(t.gross, 2.0f);
    EXPECT_FLOAT_EQ(t.wink, 12.5f);
    EXPECT_EQ(t.mytbits1, 1 | 4);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    // The new text's values are the next text's defaults.
    EXPECT_FLOAT_EQ(e->aktgross, 2.0f);
    EXPECT_EQ(e->aktlmytbis1, 1 | 4);

    // A height of 50 is kept as 33.
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("Schriftgröße [mm]:")), QStringLiteral("2.0"));
        d.typeText(d.ids().front(), QStringLiteral("X"));
        eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("50"));
    });
    klick(230, 230);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Text  Nr. 2 von 2 Texten"))) << p[1].alles();
    ASSERT_EQ(anzahl(), 2);
    EXPECT_FLOAT_EQ(o(1).texte->gross, 33.0f);
    EXPECT_FLOAT_EQ(e->aktgross, 33.0f);

    // Blanks only, and Cancel: nothing stays.
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("     ")); });
    klick(100, 100);
    antworten(&p, QStringLiteral("&Abbruch"),
              [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("weg")); });
    klick(100, 120);
    EXPECT_EQ(sichtbar(), 2);
    EXPECT_EQ(e->CUndoliste.count(), 2);

    // On the drawing window's border no dialog opens.
    klick(0, 100);
    klick(100, 0);
    EXPECT_EQ(p.size(), 4u);
    EXPECT_EQ(sichtbar(), 2);

    // A long text is kept cut to 200 characters.
    QString lang;
    for (int i = 0; i < 25; ++i)
        lang += QStringLiteral("Abschnitt%1").arg(i % 10);
    ASSERT_EQ(lang.size(), 250);
    antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) { d.typeText(d.ids().front(), lang); });
    klick(30, 200);
    ASSERT_EQ(sichtbar(), 3);
    EXPECT_EQ(o(anzahl() - 1).texte->s_s_t, lang.left(200));
}

TEST_F(Cadwerkzeugpruefung, EditingATextByClickAddsAStepOnlyForAChange)
{
    const qint32 t = text(100, 100, QStringLiteral("Auffüllung"));
    o(t).texte->gross = 5;
    knopf(121);
    const qint32 schritte = e->CUndoliste.count();
    Protokoll p;
    // "fertig" without a change.
    antworten(&p, QStringLiteral("&fertig"));
    klick(103, 101);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].titel.startsWith(QStringLiteral("Text"))) << p[0].titel.toStdString();
    EXPECT_EQ(e->CUndoliste.count(), schritte);
    // A new wording: one step, which undo takes back.
    antworten(&p, QStringLiteral("&fertig"),
              [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("Auelehm")); });
    klick(103, 101);
    EXPECT_EQ(o(t).texte->s_s_t, QStringLiteral("Auelehm"));
    EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
    // The undo button offers the step.
    EXPECT_TRUE(freigegeben(108));
    rueckgaengig();
    EXPECT_EQ(o(t).texte->s_s_t, QStringLiteral("Auffüllung"));
    // Cancel after typing restores the text and records nothing.
    antworten(&p, QStringLiteral("&Abbruch"),
              [](TemplateDialog& d) { d.typeText(d.ids().front(), QStringLiteral("Kies")); });
    klick(103, 101);
    EXPECT_EQ(o(t).texte->s_s_t, QStringLiteral("Auffüllung"));
    EXPECT_EQ(e->CUndoliste.count(), schritte);
    // "löschen" deletes it in one step.
    antworten(&p, QStringLiteral("&löschen"));
    klick(103, 101);
    EXPECT_TRUE(o(t).geloescht);
    EXPECT_TRUE(freigegeben(108));
    rueckgaengig();
    EXPECT_FALSE(o(t).geloescht);
}

// Keys -------------------------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, FunctionKeysStepTheLayersAndWrap)
{
    e->aktu_zeichenebene = 20;
    taste(122); // F11
    EXPECT_EQ(e->aktu_zeichenebene, 1);
    ASSERT_TRUE(statusbar);
    EXPECT_EQ(statusbar->holetext(mincadstatusfeld).trimmed(), QStringLiteral("Ebenen: Ebene 1 / Alle"));
    taste(123); // F12
    EXPECT_EQ(e->aktu_zeichenebene, 20);
    taste(123);
    EXPECT_EQ(e->aktu_zeichenebene, 19);
    // A line drawn now lies on layer 19.
    knopf(110);
    ziehen(10, 10, 50, 10);
    ASSERT_EQ(anzahl(), 1);
    EXPECT_EQ(o(0).ebene, 19);

    // With Shift the selection layer steps: 20 -> 0 (all) -> 1, and back.
    e->aktu_auswahlebene = 20;
    {
        Taste shift(platform::VK_LSHIFT);
        taste(122);
        EXPECT_EQ(e->aktu_auswahlebene, 0);
        taste(122);
        EXPECT_EQ(e->aktu_auswahlebene, 1);
        EXPECT_EQ(statusbar->holetext(mincadstatusfeld).trimmed(), QStringLiteral("Ebenen: Ebene 19 / 1"));
        taste(123);
        taste(123);
        EXPECT_EQ(e->aktu_auswahlebene, 20);
    }
    EXPECT_EQ(e->aktu_zeichenebene, 19);
}

// Trim, break and perpendicular ---------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, TrimToolBringsTwoLinesToTheirMeetingPoint)
{
    // A horizontal line that stops short of a vertical one.
    const qint32 a = linie(10, 50, 40, 50);
    const qint32 b = linie(60, 20, 60, 90);
    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"));
    klick(25, 50); // chooses a
    EXPECT_EQ(e->KNobjektnr, a + 1);
    klick(60, 40); // trims against b
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Linie trimmen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Winkel zwischen beiden Linien = 90")));
    // The crossing (60, 50): a's end is nearer to it and goes there; on b
    // the start (30 away) is nearer than the end (40 away), so the start moves.
    erwartestrecke(o(a), {10, 50, 60, 50}, "a lengthened");
    erwartestrecke(o(b), {60, 50, 60, 90}, "b shortened");
    EXPECT_EQ(e->CUndoliste.count(), 2);
    // The undo button offers the trim, and two undos put both lines back.
    EXPECT_TRUE(freigegeben(108));
    rueckgaengig(2);
    erwartestrecke(o(a), {10, 50, 40, 50}, "a back");
    erwartestrecke(o(b), {60, 20, 60, 90}, "b back");

    // Parallel lines: the information box, nothing changes.
    const qint32 c = linie(10, 150, 80, 150);
    const qint32 d = linie(10, 170, 80, 170);
    knopf(116);
    antworten(&p, QString());
    klick(40, 150);
    klick(40, 170);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Kein Schnittpunkt gefunden !"))) << p[1].alles();
    erwartestrecke(o(c), {10, 150, 80, 150}, "c");
    erwartestrecke(o(d), {10, 170, 80, 170}, "d");
}

TEST_F(Cadwerkzeugpruefung, BreakToolSplitsBothCrossingLinesIntoFour)
{
    const qint32 c = linie(100, 100, 140, 140);
    const qint32 d = linie(100, 140, 140, 100);
    knopf(115);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"));
    klick(110, 110); // chooses c
    klick(130, 110); // breaks at d
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Linie knacken"));
    ASSERT_EQ(sichtbar(), 4);
    // Each of the four lines has one end on the crossing (120, 120); the far
    // ends are the old ends.
    int amkreuz = 0;
    std::vector<std::pair<double, double>> enden;
    for (qint32 i = 0; i < anzahl(); ++i) {
        const tlinie_mincad& l = *o(i).linie;
        const bool anfang = std::abs(l.x1 - 120) < 1e-9 && std::abs(l.y1 - 120) < 1e-9;
        const bool ende = std::abs(l.x2 - 120) < 1e-9 && std::abs(l.y2 - 120) < 1e-9;
        amkreuz += (anfang || ende) ? 1 : 0;
        enden.emplace_back(anfang ? l.x2 : l.x1, anfang ? l.y2 : l.y1);
    }
    EXPECT_EQ(amkreuz, 4);
    std::sort(enden.begin(), enden.end());
    EXPECT_EQ(enden, (std::vector<std::pair<double, double>>{{100, 100}, {100, 140}, {140, 100}, {140, 140}}));
    // One step per moved line and per new line; undoing them all restores the two.
    EXPECT_EQ(e->CUndoliste.count(), 4);
    EXPECT_TRUE(freigegeben(108));
    rueckgaengig(4);
    EXPECT_EQ(sichtbar(), 2);
    erwartestrecke(o(c), {100, 100, 140, 140}, "c");
    erwartestrecke(o(d), {100, 140, 140, 100}, "d");

    // Lines that do not cross: the box, nothing split.
    const qint32 f = linie(10, 10, 40, 10);
    const qint32 g = linie(60, 5, 60, 40);
    (void)g;
    knopf(115);
    antworten(&p, QString());
    klick(25, 10);
    klick(60, 25);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Kein Schnittpunkt gefunden !"))) << p[1].alles();
    EXPECT_EQ(sichtbar(), 4);
    erwartestrecke(o(f), {10, 10, 40, 10}, "f");
}

TEST_F(Cadwerkzeugpruefung, PerpendicularFromTheVertexToolByDialog)
{
    const qint32 l = linie(10, 50, 40, 50);
    knopf(102);
    klick(33, 50); // chooses the line
    ASSERT_EQ(e->KNobjektnr, l + 1);

    const struct Fall {
        const char* wo;
        const char* winkel;
        const char* laenge;
        double ex, ey;
    } faelle[] = {
        // From the middle (25, 50) at 90 degrees: 1.0 above it.
        {"Mitte", "90", "1", 25, 51},
        // 2 degrees become 5; from the end (40, 50), length 10.
        {"Ende", "2", "10", 40 + 10 * std::cos(5 * M_PI / 180), 50 + 10 * std::sin(5 * M_PI / 180)},
        // -200 becomes -185; from the start (10, 50), length 4.
        {"Anfang", "-200", "4", 10 + 4 * std::cos(-185 * M_PI / 180), 50 + 4 * std::sin(-185 * M_PI / 180)},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        const qint32 vorher = anzahl();
        Protokoll p;
        antworten(&p, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            d.click(steuerung(d, QString::fromLatin1(f.wo)));
            tippen(d, QStringLiteral("Winkel [°] ="), QString::fromLatin1(f.winkel));
            tippen(d, QStringLiteral("Länge [m] ="), QString::fromLatin1(f.laenge));
        });
        maus(M::RightDown, 30, 50);
        maus(M::RightUp, 30, 50);
        ASSERT_EQ(p.size(), 1u);
        EXPECT_EQ(p[0].titel, QStringLiteral("\"Senkrechte\" erzeugen"));
        ASSERT_EQ(anzahl(), vorher + 1);
        const tobjekt_mincad& n = o(vorher);
        ASSERT_TRUE(n.istlinie());
        EXPECT_NEAR(n.linie->x2, f.ex, 1e-6);
        EXPECT_NEAR(n.linie->y2, f.ey, 1e-6);
        EXPECT_EQ(n.linie->tuep, tuep_linie);
        // Choose the line again for the next case.
        knopf(102);
        klick(33, 50);
        ASSERT_EQ(e->KNobjektnr, l + 1);
    }
    EXPECT_DOUBLE_EQ(e->winkelsenkrechte, -185);
    EXPECT_EQ(e->CUndoliste.count(), 3);
    EXPECT_TRUE(freigegeben(108));
}

TEST_F(Cadwerkzeugpruefung, VertexMovedInTheDoubleClickDialogIsUndone)
{
    // A vertex changed by the dialog of a double click must be as undoable
    // as one changed by the right press.
    const qint32 pg = polygon({{10, 10}, {50, 10}, {50, 50}});
    knopf(102);
    ASSERT_FALSE(e->es_ist_was_selektiert);
    imdialog(
        QStringLiteral("Polygonpunkt-Nr. 2"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("60"));
            eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("20"));
        },
        QStringLiteral("&OK"));
    maus(M::LeftDoubleClick, 50, 10);
    maus(M::LeftUp, 50, 10);
    const auto& punkte = o(pg).polyg->pyg;
    ASSERT_EQ(punkte.getanz(), 3);
    EXPECT_EQ(punkte.getxwert(2), 60);
    EXPECT_EQ(punkte.getywert(2), 20);
    EXPECT_FALSE(e->objektesave);
    knopf(108);
    EXPECT_EQ(punkte.getxwert(2), 50) << "the move was not undone";
    EXPECT_EQ(punkte.getywert(2), 10) << "the move was not undone";
}

// Special symbols ------------------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, HorizontalMeasuringRodFromItsDialogs)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) {
            d.selectItem(auswahl(d, QStringLiteral("beliebig")), 1); // horizontal
            eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("2"));
            eingeben(d, QStringLiteral("Offset [m]"), QStringLiteral("100"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    ASSERT_EQ(e->welchespezialfunktion, 3);
    ASSERT_EQ(e->artcad, MCtartcad::MCspezial_);

    // Drawn from (10, 50) to (31, 76): the rod stays horizontal, 21 long,
    // so 11 sections of 2 (the last one ends at 32) and 12 labels.
    ziehen(10, 50, 31, 76);
    ASSERT_EQ(anzahl(), 23);
    int abschnitte = 0;
    QStringList beschriftung;
    for (qint32 i = 0; i < anzahl(); ++i) {
        const tobjekt_mincad& x = o(i);
        if (x.istpolygon()) {
            const auto& pg = x.polyg->pyg;
            ASSERT_EQ(pg.getanz(), 4);
            const double a = 10 + 2 * abschnitte;
            // A, B, C, D: the band below the line, 0.2 wide.
            EXPECT_NEAR(pg.getxwert(1), a, 1e-9);
            EXPECT_NEAR(pg.getywert(1), 50, 1e-9);
            EXPECT_NEAR(pg.getxwert(2), a, 1e-9);
            EXPECT_NEAR(pg.getywert(2), 49.8, 1e-9);
            EXPECT_NEAR(pg.getxwert(3), a + 2, 1e-9);
            EXPECT_NEAR(pg.getywert(3), 49.8, 1e-9);
            EXPECT_NEAR(pg.getxwert(4), a + 2, 1e-9);
            EXPECT_NEAR(pg.getywert(4), 50, 1e-9);
            EXPECT_EQ(x.polyg->fuellfarbe,
                      abschnitte % 2 == 0 ? (rcolor_ext{0, 0, 0}) : (rcolor_ext{255, 255, 255}));
            ++abschnitte;
        } else if (x.isttext()) {
            beschriftung << QString::number(x.texte->s_s_t.trimmed().toDouble());
            EXPECT_GT(x.texte->y1, 50);
        }
    }
    EXPECT_EQ(abschnitte, 11);
    QStringList erwartet;
    for (int k = 0; k <= 11; ++k)
        erwartet << QString::number(100 + 2 * k);
    EXPECT_EQ(beschriftung, erwartet);
    // The whole rod is one undo step, and it ends selected.
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_TRUE(e->es_ist_was_selektiert);
    knopf(108);
    EXPECT_EQ(sichtbar(), 0);
}

TEST_F(Cadwerkzeugpruefung, FoundationIgnoresTheReleaseHeight)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Fundament"));
    imdialog(
        QStringLiteral("Fundament"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Höhe [m]:"), QStringLiteral("4"));
            eingeben(d, QStringLiteral("Wandbreite/Fundamentbreite [-]:"), QStringLiteral("0.25"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    ASSERT_EQ(e->welchespezialfunktion, 5);
    ziehen(20, 30, 60, 90);
    ASSERT_EQ(sichtbar(), 1);
    ASSERT_TRUE(o(0).istpolygon());
    // c = 40, W = 40 * 0.25 / 2 = 5, h = 4.
    const double soll[8][2] = {{20, 30}, {60, 30}, {60, 34}, {45, 34}, {45, 38}, {35, 38}, {35, 34}, {20, 34}};
    const auto& pg = o(0).polyg->pyg;
    ASSERT_EQ(pg.getanz(), 8);
    for (int i = 0; i < 8; ++i) {
        EXPECT_NEAR(pg.getxwert(i + 1), soll[i][0], 1e-9) << i;
        EXPECT_NEAR(pg.getywert(i + 1), soll[i][1], 1e-9) << i;
    }
    EXPECT_EQ(o(0).polyg->fuellen, 5);
    EXPECT_EQ(o(0).polyg->schraffieren, 1);
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

// Settings box and statistics -------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, StatisticsCountWhatIsThereAndNotTheDeleted)
{
    knopf(110);
    ziehen(10, 10, 50, 10);
    ziehen(10, 30, 50, 30);
    knopf(117);
    ziehen(70, 70, 90, 50);
    polygon({{100, 100}, {120, 100}, {120, 120}});
    // A text deleted by its dialog.
    const qint32 t = text(150, 150, QStringLiteral("weg"));
    knopf(121);
    antworten(nullptr, QStringLiteral("&löschen"));
    klick(152, 151);
    ASSERT_TRUE(o(t).geloescht);

    Protokoll p;
    antworten(&p, QStringLiteral("&Statistik"), [](TemplateDialog& d) {
        // Only "Länge" and "Winkel" ticked for the status bar.
        for (const char16_t* k : {u"&Objektname", u"&x und y", u"&dx und dy"})
            d.setChecked(steuerung(d, QString::fromUtf16(k)), false);
        for (const char16_t* k : {u"&Länge", u"&Winkel"})
            d.setChecked(steuerung(d, QString::fromUtf16(k)), true);
    });
    antworten(&p, QStringLiteral("&OK"));
    knopf(141);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(e->mitzusatzkoordangabe, 24);
    EXPECT_EQ(p[1].titel, QStringLiteral("Statistik"));
    const QStringList erwartet = {QStringLiteral("4 Objekte insgesamt"), QStringLiteral("3 Linien-Objekte"),
                                  QStringLiteral("0 Text-Objekte"),      QStringLiteral("0 Grafik-Objekte"),
                                  QStringLiteral("1 Polygon-Objekte"),   QStringLiteral("0 Bezier-Objekte"),
                                  QStringLiteral("0 Tabellen-Objekte"),  QStringLiteral("0 Diagramm-Objekte")};
    QStringList gezeigt;
    for (const QString& s : p[1].texte)
        if (lesbar(s) != QStringLiteral("OK"))
            gezeigt << lesbar(s);
    EXPECT_EQ(gezeigt, erwartet);
}

// Selection handles and moves with the mouse -------------------------------------------

TEST_F(Cadwerkzeugpruefung, HandlesScaleAndRotateAndAMoveKeepsItsLevelEachInOneStep)
{
    const qint32 pg = polygon({{100, 100}, {140, 100}, {140, 120}});
    auto punkte = [&] {
        std::vector<std::pair<double, double>> p;
        const auto& l = o(pg).polyg->pyg;
        for (qint32 i = 1; i <= l.getanz(); ++i)
            p.emplace_back(std::round(l.getxwert(i) * 1e6) / 1e6, std::round(l.getywert(i) * 1e6) / 1e6);
        return p;
    };
    const auto anfang = punkte();
    knopf(101);
    klick(120, 100); // on the lower edge
    ASSERT_TRUE(e->es_ist_was_selektiert);
    ASSERT_EQ(o(pg).janein, 1);

    // The upper right handle sits just outside the corner (140, 120); with
    // Shift the height follows the width: 80 / 40 = 2 about (100, 100).
    maus(M::Move, 144, 124);
    {
        Taste shift(platform::VK_LSHIFT);
        maus(M::LeftDown, 144, 124);
    }
    maus(M::Move, 160, 124);
    maus(M::Move, 180, 124);
    ASSERT_TRUE(statusbar);
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("dx = 200.00 %  /  dy = 200.00 %"));
    maus(M::LeftUp, 180, 124);
    EXPECT_EQ(punkte(), (std::vector<std::pair<double, double>>{{100, 100}, {180, 100}, {180, 140}}));
    EXPECT_EQ(e->CUndoliste.count(), 1);
    rueckgaengig();
    EXPECT_EQ(punkte(), anfang);
    ASSERT_TRUE(e->es_ist_was_selektiert);

    // The rotation handle 20 pixels below the middle of the lower edge;
    // dragged to the right of the centre (120, 110) it turns by 90 degrees.
    maus(M::Move, 120, 80);
    maus(M::LeftDown, 120, 80);
    maus(M::Move, 140, 90);
    maus(M::Move, 150, 110);
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("Drehwinkel = 90.00 °"));
    maus(M::LeftUp, 150, 110);
    EXPECT_EQ(punkte(), (std::vector<std::pair<double, double>>{{130, 90}, {130, 130}, {110, 130}}));
    EXPECT_EQ(e->CUndoliste.count(), 1);
    rueckgaengig();
    EXPECT_EQ(punkte(), anfang);

    // A move with the X key held at the press keeps every y.
    maus(M::Move, 130, 105);
    {
        Taste x('X');
        maus(M::LeftDown, 130, 105);
    }
    maus(M::Move, 140, 120);
    maus(M::Move, 150, 130);
    maus(M::LeftUp, 150, 130);
    EXPECT_EQ(punkte(), (std::vector<std::pair<double, double>>{{120, 100}, {160, 100}, {160, 120}}));
    EXPECT_EQ(e->CUndoliste.count(), 1);
    rueckgaengig();
    EXPECT_EQ(punkte(), anfang);
}

TEST_F(Cadwerkzeugpruefung, AllOfManySelectedTextsArriveAfterAMove)
{
    // 150 texts; only the first 99 follow the drag on the screen, but
    // every one must be at its new place after the release.
    for (int i = 0; i < 150; ++i)
        text(20 + (i % 15) * 10, 20 + (i / 15) * 10, QStringLiteral("T%1").arg(i));
    knopf(107); // select all
    ASSERT_TRUE(e->es_ist_was_selektiert);
    ASSERT_EQ(e->artcad, MCtartcad::MCbewegen_);
    maus(M::Move, 75, 65);
    maus(M::LeftDown, 75, 65);
    for (int k = 1; k <= 5; ++k)
        maus(M::Move, 75 + 2 * k, 65 - 3 * k);
    maus(M::LeftUp, 85, 50);
    int falsch = 0;
    for (int i = 0; i < 150; ++i) {
        const ttexte_mincad& t = *o(i).texte;
        if (std::abs(t.x1 - (30 + (i % 15) * 10)) > 1e-9 || std::abs(t.y1 - (5 + (i / 15) * 10)) > 1e-9)
            ++falsch;
    }
    EXPECT_EQ(falsch, 0);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    rueckgaengig();
    for (int i = 0; i < 150; ++i) {
        EXPECT_DOUBLE_EQ(o(i).texte->x1, 20 + (i % 15) * 10) << i;
        EXPECT_DOUBLE_EQ(o(i).texte->y1, 20 + (i / 15) * 10) << i;
    }
}

TEST_F(Cadwerkzeugpruefung, TrimAllAtAPolygonDeletesTheLinesInsideAndCountsTheTrims)
{
    const qint32 q = polygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    // Three lines wholly inside.
    const qint32 d1 = linie(70, 70, 90, 70), d2 = linie(70, 90, 90, 90), d3 = linie(70, 110, 90, 110);
    // Lines that cross the outline once, and one that crosses it twice
    // with both ends outside (passed over when the inside is cut away).
    const qint32 l1 = linie(30, 120, 100, 120); // end inside
    const qint32 l2 = linie(100, 170, 100, 130); // end inside
    const qint32 l3 = linie(120, 30, 120, 170);  // both ends outside
    const qint32 l4 = linie(130, 100, 180, 100); // start inside
    const qint32 l5 = linie(20, 60, 60, 60);     // end inside
    const qint32 l6 = linie(140, 130, 170, 130); // start inside
    (void)q;

    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&Alle"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("innen"))));
    });
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.setChecked(steuerung(d, QStringLiteral("Lösche auch ALLE Linien im Polygon")), true);
    });
    antworten(&p, QString());
    klick(100, 50); // chooses the polygon by its lower edge
    klick(40, 120); // a line crossing it
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie trimmen auf Polygon"))) << p[0].alles();
    EXPECT_EQ(p[1].titel, QStringLiteral("Bestätigen"));
    // The final report: 3 deleted, 5 trimmed.
    EXPECT_TRUE(p[2].enthaelt(QStringLiteral("3 Linien gelöscht"))) << p[2].alles();
    EXPECT_TRUE(p[2].enthaelt(QStringLiteral("5 Linien getrimmt"))) << p[2].alles();

    EXPECT_TRUE(o(d1).geloescht);
    EXPECT_TRUE(o(d2).geloescht);
    EXPECT_TRUE(o(d3).geloescht);
    // "innen": the part inside goes, the part outside stays.
    erwartestrecke(o(l1), {30, 120, 50, 120}, "l1");
    erwartestrecke(o(l2), {100, 170, 100, 150}, "l2");
    erwartestrecke(o(l3), {120, 30, 120, 170}, "l3 passed over");
    erwartestrecke(o(l4), {150, 100, 180, 100}, "l4");
    erwartestrecke(o(l5), {20, 60, 50, 60}, "l5");
    erwartestrecke(o(l6), {150, 130, 170, 130}, "l6");
    // One step for the deletions and one for each trim; undoing them all
    // restores the drawing.
    EXPECT_EQ(e->CUndoliste.count(), 6);
    rueckgaengig(6);
    EXPECT_FALSE(o(d1).geloescht);
    erwartestrecke(o(l1), {30, 120, 100, 120}, "l1 back");
    erwartestrecke(o(l4), {130, 100, 180, 100}, "l4 back");
    erwartestrecke(o(l6), {140, 130, 170, 130}, "l6 back");
}

TEST_F(Cadwerkzeugpruefung, PerpendicularPlacedWithTheMouseStartsOnTheReference)
{
    const qint32 l = linie(10, 50, 110, 50);
    const struct Fall {
        const char* winkel;
        double fx; // start of the perpendicular to the mouse point (60, 80)
    } faelle[] = {
        {"90", 60}, // the foot of the perpendicular
        {"45", 30}, // displaced by the distance of the mouse point (30)
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.winkel);
        knopf(102);
        klick(33, 50);
        ASSERT_EQ(e->KNobjektnr, l + 1);
        antworten(nullptr, QStringLiteral("&OK"), [&](TemplateDialog& d) {
            d.click(steuerung(d, QStringLiteral("mit Maus")));
            tippen(d, QStringLiteral("Winkel [°] ="), QString::fromLatin1(f.winkel));
        });
        // The right press opens the dialog; its release goes to the dialog.
        maus(M::RightDown, 80, 50);
        ASSERT_EQ(e->bininsenkrechte, 1);
        const qint32 vorher = anzahl(), schritte = e->CUndoliste.count();
        maus(M::Move, 60, 70);
        maus(M::Move, 60, 80);
        maus(M::LeftDown, 60, 80);
        maus(M::LeftUp, 60, 80);
        ASSERT_EQ(anzahl(), vorher + 1);
        erwartestrecke(o(vorher), {f.fx, 50, 60, 80}, f.winkel);
        EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
        EXPECT_EQ(e->bininsenkrechte, 0);
        EXPECT_EQ(e->artcad, MCtartcad::MCknotmove_);
    }
    // A right press while placing drops the perpendicular.
    knopf(102);
    klick(90, 50);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    antworten(nullptr, QStringLiteral("&OK"),
              [&](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("mit Maus"))); });
    maus(M::RightDown, 98, 50);
    ASSERT_EQ(e->bininsenkrechte, 1);
    const qint32 vorher = anzahl();
    maus(M::Move, 70, 90);
    maus(M::RightDown, 70, 90);
    maus(M::RightUp, 70, 90);
    EXPECT_EQ(e->bininsenkrechte, 0);
    EXPECT_EQ(e->artcad, MCtartcad::MCknotmove_);
    EXPECT_EQ(anzahl(), vorher);
}

// Pens ----------------------------------------------------------------------------------

TEST_F(Cadwerkzeugpruefung, PenFromItsDialogDrawsTheNextLine)
{
    // Pen 2 becomes a dimension line with two places, size 2.5 mm, 0.35 mm
    // wide and dashed, and the current pen; the next line drawn has it all.
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        std::vector<int> edits;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit)
                edits.push_back(id);
        ASSERT_EQ(edits.size(), 9u);
        d.selectItem(auswahl(d, QStringLiteral("normale Linie"), 2), 2); // "Maßlinie 2 Stellen"
        d.selectItem(auswahl(d, QStringLiteral("durchgezogen"), 2), 1); // "gestrichelt"
        EXPECT_TRUE(d.typeText(edits[3], QStringLiteral("0.35")));
        EXPECT_TRUE(d.typeText(edits[4], QStringLiteral("4")));
        EXPECT_TRUE(d.typeText(edits[5], QStringLiteral("2.5")));
        // Pen 3: a size of 12 mm is more than a dimension line takes.
        d.selectItem(auswahl(d, QStringLiteral("normale Linie"), 3), 1);
        EXPECT_TRUE(d.typeText(edits[8], QStringLiteral("12")));
        d.selectItem(auswahl(d, QStringLiteral("Stift 1")), 1);
    });
    knopf(137);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Stifte ändern"));
    EXPECT_EQ(e->aktstift, 2);
    EXPECT_FLOAT_EQ(e->stifte[2].penwidth, 0.35f);
    EXPECT_EQ(e->aktartstrichel[2], 1);
    EXPECT_FLOAT_EQ(e->aktstrichellaenge[2], 4.0f);
    EXPECT_EQ(getlinienart(e->aktmybits1[2]), 2);
    EXPECT_FLOAT_EQ(e->aktrmag[2], 25.0f);
    EXPECT_EQ(getlinienart(e->aktmybits1[3]), 1);
    EXPECT_FLOAT_EQ(e->aktrmag[3], 100.0f);

    knopf(110);
    ziehen(20, 20, 120, 20);
    ASSERT_EQ(anzahl(), 1);
    const tlinie_mincad& l = *o(0).linie;
    EXPECT_FLOAT_EQ(l.penw, 0.35f);
    EXPECT_EQ(l.artstrichel, 1);
    EXPECT_FLOAT_EQ(l.strichellaenge, 4.0f);
    EXPECT_EQ(getlinienart(l.mybits1), 2);
    EXPECT_FLOAT_EQ(l.rmag, 25.0f);

    // A colour chosen and a dash length typed, then Cancel: every pen
    // value stays as the dialog found it.
    const auto stifte = e->stifte;
    const auto laengen = e->aktstrichellaenge;
    antworten(&p, QString(), [](TemplateDialog& d) {
        // Pen 1's colour button: the first push button of the dialog.
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::PushButton) {
                d.click(id);
                return;
            }
    });
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        EXPECT_TRUE(q.caption.contains(QStringLiteral("Stifte"))) << q.caption.toStdString();
        q.rgb = 0x123456;
        return 1;
    });
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        std::vector<int> edits;
        for (int id : d.ids())
            if (d.type(id) == platform::DialogControlType::Edit)
                edits.push_back(id);
        d.typeText(edits[1], QStringLiteral("9"));
    });
    knopf(137);
    for (int n = 1; n <= 3; ++n) {
        EXPECT_FLOAT_EQ(e->stifte[size_t(n)].penwidth, stifte[size_t(n)].penwidth) << n;
        EXPECT_EQ(e->stifte[size_t(n)].r, stifte[size_t(n)].r) << n;
        EXPECT_EQ(e->stifte[size_t(n)].g, stifte[size_t(n)].g) << n;
        EXPECT_EQ(e->stifte[size_t(n)].b, stifte[size_t(n)].b) << n;
    }
    EXPECT_EQ(e->aktstrichellaenge, laengen);
}

TEST_F(Cadwerkzeugpruefung, ClipboardKeysCopyCutAndPasteTheSelection)
{
    knopf(110);
    ziehen(20, 50, 80, 50);
    ziehen(20, 100, 80, 130);
    const QByteArray vorher = [&] {
        QByteArray b;
        for (qint32 i = 0; i < anzahl(); ++i)
            b += objektdialogtest::werte(o(i)).join(u';').toUtf8() + '\n';
        return b;
    }();
    {
        Taste ctrl(platform::VK_CONTROL);
        taste('A');
    }
    ASSERT_TRUE(e->es_ist_was_selektiert);
    EXPECT_EQ(e->artcad, MCtartcad::MCbewegen_);
    {
        Taste ctrl(platform::VK_CONTROL);
        taste('C');
        taste('V');
    }
    ASSERT_EQ(sichtbar(), 4);
    // The copies lie where the originals lie (no paste offset is set).
    for (qint32 i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        erwartestrecke(o(2 + i), {o(i).linie->x1, o(i).linie->y1, o(i).linie->x2, o(i).linie->y2}, "copy");
    }
    // Shift + Delete cuts what is selected now, Shift + Insert pastes it back.
    const qint32 markiert = [&] {
        qint32 n = 0;
        for (qint32 i = 0; i < anzahl(); ++i)
            n += (!o(i).geloescht && o(i).janein == 1) ? 1 : 0;
        return n;
    }();
    ASSERT_GT(markiert, 0);
    {
        Taste shift(platform::VK_LSHIFT);
        taste(platform::VK_DELETE);
    }
    EXPECT_EQ(sichtbar(), 4 - markiert);
    {
        Taste shift(platform::VK_LSHIFT);
        taste(platform::VK_INSERT);
    }
    EXPECT_EQ(sichtbar(), 4);
    // The two originals are untouched.
    QByteArray nachher;
    for (qint32 i = 0; i < 2; ++i)
        nachher += objektdialogtest::werte(o(i)).join(u';').toUtf8() + '\n';
    EXPECT_EQ(nachher, vorher);
}

TEST_F(Cadwerkzeugpruefung, TablesArePlacedOnTheGridAndCancelledTablesLeaveNothing)
{
    e->mitraster = 5;
    e->setxyraster(2, 5);
    knopf(124);
    // Cancel of a new table: nothing stays, no step.
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"));
    klick(41, 61);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].titel.startsWith(QStringLiteral("Tabelle: "))) << p[0].titel.toStdString();
    EXPECT_EQ(sichtbar(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // x 13 / 2 = 6.5 goes to the even 6, y 27 / 5 = 5.4 to 5.
    antworten(&p, QStringLiteral("&fertig"));
    klick(13, 27);
    ASSERT_EQ(sichtbar(), 1);
    const tobjekt_mincad* t = nullptr;
    for (qint32 i = 0; i < anzahl(); ++i)
        if (!o(i).geloescht)
            t = &o(i);
    ASSERT_TRUE(t && t->isttabelle());
    EXPECT_EQ(t->tabelle->xleg, 12);
    EXPECT_EQ(t->tabelle->yleg, 25);
    EXPECT_EQ(t->ebene, e->aktu_zeichenebene);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_TRUE(freigegeben(108));
    knopf(108);
    EXPECT_EQ(sichtbar(), 0);
}

TEST_F(Cadwerkzeugpruefung, DoubleClickEditOfALineIsOneUndoStepTheButtonOffers)
{
    knopf(110);
    ziehen(20, 50, 80, 50);
    ASSERT_EQ(anzahl(), 1);
    const qint32 schritte = e->CUndoliste.count();
    auto doppelklick = [&](double x, double y) {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    };
    // Cancel: nothing changes, no step.
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"),
              [](TemplateDialog& d) { eingeben(d, QStringLiteral("x2 [m] :"), QStringLiteral("99")); });
    doppelklick(50, 50);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].titel.startsWith(QStringLiteral("Linie (L = 60.0000"))) << p[0].titel.toStdString();
    erwartestrecke(o(0), {20, 50, 80, 50}, "cancelled");
    EXPECT_EQ(e->CUndoliste.count(), schritte);
    EXPECT_EQ(anzahl(), 1);

    // OK after a change: one step, offered by the undo button.
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { eingeben(d, QStringLiteral("x2 [m] :"), QStringLiteral("99")); });
    doppelklick(50, 50);
    erwartestrecke(o(0), {20, 50, 99, 50}, "changed");
    EXPECT_EQ(e->CUndoliste.count(), schritte + 1);
    EXPECT_FALSE(e->objektesave);
    EXPECT_TRUE(freigegeben(108));
    rueckgaengig();
    erwartestrecke(o(0), {20, 50, 80, 50}, "undone");
}

TEST_F(Cadwerkzeugpruefung, RightDragOfATextInTheTextTool)
{
    const qint32 t = text(100, 100, QStringLiteral("Ton"));
    o(t).texte->gross = 5;
    knopf(121);
    maus(M::RightDown, 102, 101);
    maus(M::Move, 112, 91);
    maus(M::Move, 122, 81);
    maus(M::RightUp, 122, 81);
    EXPECT_DOUBLE_EQ(o(t).texte->x1, 120);
    EXPECT_DOUBLE_EQ(o(t).texte->y1, 80);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_FALSE(e->objektesave);
    rueckgaengig();
    EXPECT_DOUBLE_EQ(o(t).texte->x1, 100);
    EXPECT_DOUBLE_EQ(o(t).texte->y1, 100);
}

TEST_F(Cadwerkzeugpruefung, RightDragMovesRectanglesAndCirclesToo)
{
    const qint32 r = rechteck(100, 100, 140, 80);
    tlinie_mincad k = linienwerte(60, 60, 70, 60);
    k.tuep = tuep_kreis;
    const qint32 c = e->CObjektliste.addline(k);
    knopf(110);
    // Inside the rectangle.
    maus(M::RightDown, 120, 90);
    maus(M::Move, 125, 80);
    maus(M::Move, 130, 70);
    maus(M::RightUp, 130, 70);
    erwartestrecke(o(r), {110, 80, 150, 60}, "rectangle moved");
    // Nearer the circle's centre than its rim.
    maus(M::RightDown, 62, 61);
    maus(M::Move, 72, 41);
    maus(M::RightUp, 72, 41);
    erwartestrecke(o(c), {70, 40, 80, 40}, "circle moved");
    EXPECT_EQ(e->CUndoliste.count(), 2);
    rueckgaengig(2);
    erwartestrecke(o(r), {100, 100, 140, 80}, "rectangle back");
    erwartestrecke(o(c), {60, 60, 70, 60}, "circle back");
}

TEST_F(Cadwerkzeugpruefung, DraggedVertexSnapsToTheGridOrToAnotherObjectsEnd)
{
    const qint32 pg = polygon({{100, 100}, {140, 100}, {140, 120}});
    linie(150, 152, 200, 200); // its start is a capture target
    const auto& punkte = o(pg).polyg->pyg;
    knopf(102);
    klick(120, 100); // chooses the polygon
    ASSERT_EQ(e->KNobjektnr, pg + 1);

    // Grid x 1, y 2: y 149 / 2 = 74.5 goes to the even 74.
    e->mitraster = 5;
    e->setxyraster(1, 2);
    maus(M::LeftDown, 140, 120);
    maus(M::Move, 145, 140);
    maus(M::Move, 147, 149);
    maus(M::LeftUp, 147, 149);
    EXPECT_EQ(punkte.getxwert(3), 147);
    EXPECT_EQ(punkte.getywert(3), 148);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    rueckgaengig();
    EXPECT_EQ(punkte.getxwert(3), 140);
    EXPECT_EQ(punkte.getywert(3), 120);

    // Capture on: the end of the line 3 and 3 away takes the vertex; the
    // polygon's own vertices do not count.
    knopf(126);
    ASSERT_TRUE(e->einfangen);
    knopf(102);
    klick(120, 100);
    maus(M::LeftDown, 140, 120);
    maus(M::Move, 145, 140);
    maus(M::Move, 147, 149);
    maus(M::LeftUp, 147, 149);
    EXPECT_EQ(punkte.getxwert(3), 150);
    EXPECT_EQ(punkte.getywert(3), 152);
    maus(M::LeftDown, 140, 100);
    maus(M::Move, 141, 101);
    maus(M::Move, 142, 102);
    maus(M::LeftUp, 142, 102);
    // (142, 102) is 2 off the polygon's own vertex (140, 100) only: on the grid.
    EXPECT_EQ(punkte.getxwert(2), 142);
    EXPECT_EQ(punkte.getywert(2), 102);
}

TEST_F(Cadwerkzeugpruefung, NorthArrowFromItsDialogWithTheNotchClamped)
{
    auto nordpfeil = [&](const QString& einbuchtung) {
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
        imdialog(
            QStringLiteral("Nordpfeil"),
            [=](TemplateDialog& d) {
                const int mitn = steuerelement(d, QStringLiteral("mit \"&N\""));
                ASSERT_NE(mitn, 0);
                d.setChecked(mitn, false);
                eingeben(d, QStringLiteral("Einbuchtung [-]:"), einbuchtung);
            },
            QStringLiteral("&OK"));
        knopf(142);
    };
    nordpfeil(QStringLiteral("3"));
    EXPECT_DOUBLE_EQ(e->nordpfeileinbuchtung, 1);
    nordpfeil(QStringLiteral("-5"));
    EXPECT_DOUBLE_EQ(e->nordpfeileinbuchtung, -1);
    nordpfeil(QStringLiteral("0.25"));
    ASSERT_EQ(e->welchespezialfunktion, 1);
    EXPECT_EQ(e->nordpfeilmitN, 6);

    // Drawn straight up from (100, 50) to (100, 150): the wings lie 33 to
    // the left and right of the base, the notch a quarter up the shaft.
    ziehen(100, 50, 100, 150);
    ASSERT_EQ(sichtbar(), 2);
    const double soll[2][3][2] = {{{100, 150}, {133, 50}, {100, 75}}, {{100, 150}, {100, 75}, {67, 50}}};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        ASSERT_TRUE(o(k).istpolygon());
        const auto& pg = o(k).polyg->pyg;
        ASSERT_EQ(pg.getanz(), 3);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(pg.getxwert(i + 1), soll[k][i][0], 1e-9) << i;
            EXPECT_NEAR(pg.getywert(i + 1), soll[k][i][1], 1e-9) << i;
        }
        EXPECT_EQ(o(k).janein, 0);
    }
    EXPECT_EQ(o(0).polyg->fuellfarbe, (rcolor_ext{0, 0, 0}));
    EXPECT_EQ(o(1).polyg->fuellfarbe, (rcolor_ext{255, 255, 255}));
    EXPECT_EQ(e->CUndoliste.count(), 1);
    rueckgaengig();
    EXPECT_EQ(sichtbar(), 0);
}

TEST_F(Cadwerkzeugpruefung, ClicksPickOnlyOnTheSelectionLayer)
{
    const qint32 a = linieauf(2, 20, 20); // (20, 20) - (40, 25)
    const qint32 b = linieauf(3, 20, 60); // (20, 60) - (40, 65)
    // Shift + F11 three times: selection layer 0 -> 3.
    {
        Taste shift(platform::VK_LSHIFT);
        for (int i = 0; i < 3; ++i)
            taste(122);
    }
    ASSERT_EQ(e->aktu_auswahlebene, 3);
    knopf(101);
    klick(28, 22); // on a
    EXPECT_EQ(o(a).janein, 0);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    klick(28, 62); // on b
    EXPECT_EQ(o(b).janein, 1);
    EXPECT_TRUE(e->es_ist_was_selektiert);
    // Delete removes what is selected, and nothing of the other layer.
    taste(platform::VK_DELETE);
    EXPECT_TRUE(o(b).geloescht);
    EXPECT_FALSE(o(a).geloescht);
}

TEST_F(Cadwerkzeugpruefung, MeasuringRodsStopAtAHundredSectionsAndStandOnWholeHeights)
{
    auto messlatte = [&](int typ, const QString& laenge) {
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
        imdialog(
            QStringLiteral("Messlatte"),
            [=](TemplateDialog& d) {
                d.selectItem(auswahl(d, QStringLiteral("beliebig")), typ);
                eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), laenge);
                eingeben(d, QStringLiteral("Offset [m]"), QStringLiteral("0"));
            },
            QStringLiteral("&OK"));
        knopf(142);
    };
    auto beschriftung = [&](qint32 ab) {
        QStringList b;
        for (qint32 i = ab; i < anzahl(); ++i)
            if (o(i).isttext())
                b << QString::number(o(i).texte->s_s_t.trimmed().toDouble());
        return b;
    };
    auto abschnitte = [&](qint32 ab) {
        int n = 0;
        for (qint32 i = ab; i < anzahl(); ++i)
            n += o(i).istpolygon() ? 1 : 0;
        return n;
    };

    // Sections of 0.1 are taken as 0.2; a rod 21 long would need 105.
    messlatte(0, QStringLiteral("0.1"));
    EXPECT_DOUBLE_EQ(e->messlattenlaenge, 0.2);
    ASSERT_EQ(e->welchespezialfunktion, 2);
    ziehen(10, 50, 31, 50);
    EXPECT_EQ(abschnitte(0), 100);
    EXPECT_EQ(beschriftung(0).size(), 101);
    EXPECT_EQ(e->CUndoliste.count(), 1);

    // Vertical with the original heights, sections of 10: drawn from 34 up
    // to 78 it runs from 80 down to 30 and is labelled with its heights.
    const qint32 ab = anzahl();
    messlatte(2, QStringLiteral("10"));
    ASSERT_EQ(e->welchespezialfunktion, 4);
    ASSERT_EQ(e->messlatteoriginalhoehe, 5);
    ziehen(150, 34, 170, 78); // the release's x is ignored
    EXPECT_EQ(abschnitte(ab), 5);
    EXPECT_EQ(beschriftung(ab), (QStringList{QStringLiteral("80"), QStringLiteral("70"), QStringLiteral("60"),
                                             QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("30")}));
    // The first section hangs from 80 at x 150.
    for (qint32 i = ab; i < anzahl(); ++i)
        if (o(i).istpolygon()) {
            const auto& pg = o(i).polyg->pyg;
            EXPECT_NEAR(pg.getxwert(1), 150, 1e-9);
            EXPECT_NEAR(pg.getywert(1), 80, 1e-9);
            EXPECT_NEAR(pg.getywert(4), 70, 1e-9);
            break;
        }
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

TEST_F(Cadwerkzeugpruefung, TheOtherButtonDuringADragIsSwallowed)
{
    knopf(110);
    // A right press while the left button draws changes nothing.
    maus(M::LeftDown, 20, 50);
    maus(M::Move, 40, 50);
    maus(M::RightDown, 40, 50);
    maus(M::RightUp, 40, 50);
    maus(M::Move, 60, 70);
    maus(M::LeftUp, 60, 70);
    ASSERT_EQ(anzahl(), 1);
    erwartestrecke(o(0), {20, 50, 60, 70}, "drawn");
    // A left press while the right button drags starts no line.
    maus(M::RightDown, 40, 60);
    maus(M::LeftDown, 40, 60);
    maus(M::Move, 50, 80);
    maus(M::LeftUp, 50, 80);
    maus(M::RightUp, 50, 80);
    ASSERT_EQ(anzahl(), 1);
    erwartestrecke(o(0), {30, 70, 70, 90}, "dragged");
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

TEST_F(Cadwerkzeugpruefung, AHiddenEditorTakesNoMouseAndNoKeys)
{
    befehlausfuehren(407);
    ASSERT_FALSE(e->aktiv());
    ziehen(20, 50, 80, 50);
    e->aktu_zeichenebene = 4;
    taste(122);
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(e->aktu_zeichenebene, 4);
    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
    knopf(110);
    ziehen(20, 50, 80, 50);
    EXPECT_EQ(anzahl(), 1);
}

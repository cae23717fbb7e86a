// Geometry of the free drawing as the user meets it: trimming and breaking
// with the tool window and the mouse (the resulting coordinates worked out
// by hand), perpendiculars on polygon edges, the special symbols from their
// dialogs, the coordinate dialogs with good and bad input, the curves and
// circles as drawn, and the line kinds written and read back.
#include "base/dateien.h"
#include "base/globale.h"
#include "cad/bezier.h"
#include "cad/dialogkoordinaten.h"
#include "cad/editor.h"
#include "cad/objektliste.h"
#include "graphics/textroutinen.h"
#include "platform/keys.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace editorprogramm;
using fenstermaus::kFenster;
using fenstermaus::M;
using fenstermaus::px;
using fenstermaus::py;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using objektdialogtest::rein;
using platform::TemplateDialog;

namespace
{

struct Strecke {
    double x1, y1, x2, y2;
};

void erwartestrecke(const tobjekt_mincad& o, Strecke s, const std::string& wo)
{
    ASSERT_TRUE(o.linie) << wo;
    EXPECT_NEAR(o.linie->x1, s.x1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y1, s.y1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->x2, s.x2, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y2, s.y2, 1e-9) << wo;
}

/// Types into the edit after the last control that reads `label`.
void tippen(TemplateDialog& d, const QString& label, const QString& wert)
{
    int id = 0;
    for (int i : d.ids())
        if (d.type(i) != platform::DialogControlType::GroupBox && lesbar(d.text(i)) == lesbar(label))
            id = i;
    ASSERT_NE(id, 0) << label.toStdString();
    EXPECT_TRUE(d.typeText(id + 1, wert)) << label.toStdString();
}

/// The sheet's editor shown in the running program, one drawing unit per
/// window pixel; the mouse goes through the client window.
class CadGeometriePruefung : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
        ASSERT_EQ(e->pixelzurealx(10), 10.0);
        ASSERT_EQ(e->pixelzurealy(200), 56.0);
    }
    static void rueckgaengig(int n = 1)
    {
        Taste alt(platform::VK_MENU);
        for (int i = 0; i < n; ++i)
            hclientfenster->sendKeyDown(platform::VK_BACK);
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
    /// The square 50..150 both ways, points counter-clockwise from (50, 50).
    qint32 quadrat() { return polygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}}); }
    /// The texts of the objects from `ab` on, in list order.
    QStringList texte(qint32 ab = 0) const
    {
        QStringList t;
        for (qint32 i = ab; i < anzahl(); ++i)
            if (o(i).isttext() && !o(i).geloescht)
                t << o(i).texte->s_s_t.trimmed();
        return t;
    }
    std::vector<const tobjekt_mincad*> polygone(qint32 ab = 0) const
    {
        std::vector<const tobjekt_mincad*> v;
        for (qint32 i = ab; i < anzahl(); ++i)
            if (o(i).istpolygon() && !o(i).geloescht)
                v.push_back(&o(i));
        return v;
    }
    static void punkte(const tobjekt_mincad& p, std::initializer_list<std::pair<double, double>> soll,
                       const char* wo)
    {
        ASSERT_TRUE(p.istpolygon()) << wo;
        const auto& pg = p.polyg->pyg;
        ASSERT_EQ(pg.getanz(), qint32(soll.size())) << wo;
        qint32 i = 1;
        for (const auto& [x, y] : soll) {
            EXPECT_NEAR(pg.getxwert(i), x, 1e-9) << wo << " point " << i;
            EXPECT_NEAR(pg.getywert(i), y, 1e-9) << wo << " point " << i;
            ++i;
        }
    }

    tmincad* e = nullptr;
};

} // namespace

// Trim and break with the mouse ---------------------------------------------------------

TEST_F(CadGeometriePruefung, TrimAtAChosenPolygonCutsEachClickedLineAndThePolygonStaysChosen)
{
    const qint32 q = quadrat();
    const qint32 a = linie(100, 100, 200, 100); // start inside
    const qint32 b = linie(200, 120, 100, 120); // end inside
    knopf(116);
    klick(100, 50); // the polygon by its lower edge
    ASSERT_EQ(e->KNobjektnr, q + 1);

    // "außen ": the part outside goes; the start is inside, so the end moves
    // onto the right edge.
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("Dialogbox weiter zeigen"))));
        d.click(steuerung(d, QStringLiteral("außen")));
    });
    klick(180, 100);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie trimmen auf Polygon"))) << p[0].alles();
    erwartestrecke(o(a), {100, 100, 150, 100}, "a, outside cut");
    // The polygon is kept chosen for the next line.
    EXPECT_EQ(e->KNobjektnr, q + 1);

    // "innen ": the part inside goes; b's end is inside and moves.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("außen")))) << "the last choice is shown";
        d.click(steuerung(d, QStringLiteral("innen")));
    });
    klick(180, 120);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    erwartestrecke(o(b), {200, 120, 150, 120}, "b, inside cut");
    EXPECT_EQ(e->btrimmeninnenaussen, 6);

    // The polygon itself is untouched; one undo step per trim.
    punkte(o(q), {{50, 50}, {150, 50}, {150, 150}, {50, 150}}, "polygon");
    EXPECT_EQ(e->CUndoliste.count(), 2);
    rueckgaengig(2);
    erwartestrecke(o(a), {100, 100, 200, 100}, "a back");
    erwartestrecke(o(b), {200, 120, 100, 120}, "b back");
}

TEST_F(CadGeometriePruefung, TrimClickInsideARectangleOrAPolygonCutsTheChosenLine)
{
    // With a line chosen, a click inside a rectangle (found by the extended
    // line search) or inside a polygon (found by the object hit test) trims
    // the chosen line at its outline.
    const qint32 r = rechteck(20, 20, 100, 100);
    const qint32 c = linie(60, 60, 140, 60);
    const qint32 q = polygon({{150, 150}, {230, 150}, {230, 230}, {150, 230}});
    const qint32 d = linie(190, 190, 250, 190);
    knopf(116);
    Protokoll p;
    klick(130, 60);
    ASSERT_EQ(e->KNobjektnr, c + 1);
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("außen"))); });
    klick(40, 90);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie trimmen auf Rechteck"))) << p[0].alles();
    erwartestrecke(o(c), {60, 60, 100, 60}, "cut at the rectangle's right side");

    klick(245, 190);
    ASSERT_EQ(e->KNobjektnr, d + 1);
    antworten(&p, QStringLiteral("&OK"));
    klick(170, 220);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Linie trimmen auf Polygon"))) << p[1].alles();
    erwartestrecke(o(d), {190, 190, 230, 190}, "cut at the polygon's right edge");

    // The temporary outline leaves nothing behind; the cutting edges are as they were.
    EXPECT_EQ(anzahl(), 4);
    erwartestrecke(o(r), {20, 20, 100, 100}, "rectangle");
    EXPECT_EQ(o(r).linie->tuep, tuep_rechteck);
    punkte(o(q), {{150, 150}, {230, 150}, {230, 230}, {150, 230}}, "polygon");
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

TEST_F(CadGeometriePruefung, BreakAtAPolygonAsksAndSplitsAtTheFirstEdgeInItsOrder)
{
    quadrat();
    // Crosses the left edge at (50, 100) and the right one at (150, 100);
    // the edges are taken from (P4, P1) on, so the left crossing comes first.
    const qint32 l = linie(20, 100, 200, 100);
    knopf(115);
    Protokoll p;
    // "nein" leaves the line whole.
    klick(180, 100);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    antworten(&p, QStringLiteral("nein"));
    klick(100, 50);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie knacken ?"))) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, QStringList({QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(anzahl(), 2);
    erwartestrecke(o(l), {20, 100, 200, 100}, "not broken");
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // "ja": the piece up to the crossing is a new line of the same style.
    klick(180, 100);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    antworten(&p, QStringLiteral("ja"));
    klick(100, 50);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    ASSERT_EQ(anzahl(), 3);
    erwartestrecke(o(l), {50, 100, 200, 100}, "rest");
    erwartestrecke(o(2), {20, 100, 50, 100}, "new piece");
    EXPECT_EQ(o(2).linie->tuep, tuep_linie);
    EXPECT_EQ(o(2).linie->myrgb, o(l).linie->myrgb);
    EXPECT_FLOAT_EQ(o(2).linie->penw, o(l).linie->penw);
    // A step for the move and one for the new line.
    EXPECT_EQ(e->CUndoliste.count(), 2);
    rueckgaengig(2);
    EXPECT_EQ(sichtbar(), 2);
    erwartestrecke(o(l), {20, 100, 200, 100}, "undone");
}

TEST_F(CadGeometriePruefung, SwitchedOffDialogKeepsTheLastChoiceUntilAToolCommand)
{
    const qint32 a = linie(10, 50, 40, 50), b = linie(60, 20, 60, 90);
    knopf(116);
    klick(25, 50);
    ASSERT_EQ(e->KNobjektnr, a + 1);
    Protokoll p;
    // "Linie 1 " is the chosen line; the box is switched off.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Linie 1")));
        d.click(steuerung(d, QStringLiteral("Dialogbox weiter zeigen")));
    });
    klick(60, 40);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    erwartestrecke(o(a), {10, 50, 60, 50}, "chosen line lengthened");
    erwartestrecke(o(b), {60, 20, 60, 90}, "clicked line kept");

    // Next trim: no dialog, the same choice.
    const qint32 c = linie(10, 150, 40, 150), d = linie(60, 120, 60, 190);
    klick(25, 150);
    ASSERT_EQ(e->KNobjektnr, c + 1);
    klick(60, 130);
    EXPECT_EQ(p.size(), 1u) << verlauf(p);
    erwartestrecke(o(c), {10, 150, 60, 150}, "c without a dialog");
    erwartestrecke(o(d), {60, 120, 60, 190}, "d kept");

    // A tool command shows the dialogs again: the break tool asks, showing
    // the last choice.
    const qint32 f = linie(100, 200, 140, 200), g = linie(120, 180, 120, 220);
    knopf(115);
    klick(105, 200);
    ASSERT_EQ(e->KNobjektnr, f + 1);
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("Linie 1"))));
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("Dialogbox weiter zeigen"))));
    });
    klick(120, 215);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Linie knacken"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Wie knacken ?"))) << p[1].alles();
    // Cancelled: nothing split.
    erwartestrecke(o(f), {100, 200, 140, 200}, "f whole");
    erwartestrecke(o(g), {120, 180, 120, 220}, "g whole");
    EXPECT_EQ(anzahl(), 6);
}

TEST_F(CadGeometriePruefung, TrimOfSlantedLinesMeetsAtTheComputedPoint)
{
    // y = x / 2 from (0, 0) to (40, 20) and the line through (100, 0) and
    // (80, 20), i.e. y = 100 - x: they meet at (200/3, 100/3).
    const qint32 a = linie(10, 5, 40, 20), b = linie(100, 0, 80, 20);
    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("beide Linien")));
    });
    klick(30, 15);
    ASSERT_EQ(e->KNobjektnr, a + 1);
    klick(90, 10);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    // The angle between the directions atan2(15, 30) and atan2(20, -20).
    const double alpha = std::abs(std::atan2(20.0, -20.0) - std::atan2(15.0, 30.0)) * 180 / M_PI;
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Winkel zwischen beiden Linien = ") +
                              QString::number(alpha, 'f', 1)))
        << p[0].alles();
    // a's end is nearer and moves; b's end (80, 20) is nearer than its start.
    erwartestrecke(o(a), {10, 5, 200.0 / 3, 100.0 / 3}, "a");
    erwartestrecke(o(b), {100, 0, 200.0 / 3, 100.0 / 3}, "b");
}

TEST_F(CadGeometriePruefung, ChosenCircleCutsAtItsChordAndStaysChosen)
{
    // Centre (100, 100), radius 40; the outline is the polygon of the points
    // at k * 2 pi / 49. y = 110 crosses the chord from angle s to 2 s,
    // y = 112 the one from 2 s to 3 s.
    tlinie_mincad k = linienwerte(100, 100, 140, 100);
    k.tuep = tuep_kreis;
    const qint32 kreis = e->CObjektliste.addline(k);
    const qint32 a = linie(100, 110, 200, 110); // start inside
    const qint32 b = linie(200, 112, 100, 112); // end inside
    const double s = 2 * M_PI / 49;
    auto schnitt = [&](double y, int k) {
        const double ax = 100 + 40 * std::cos(k * s), ay = 100 + 40 * std::sin(k * s);
        const double bx = 100 + 40 * std::cos((k + 1) * s), by = 100 + 40 * std::sin((k + 1) * s);
        EXPECT_TRUE(ay <= y && y <= by);
        return ax + (y - ay) / (by - ay) * (bx - ax);
    };
    knopf(116);
    klick(90, 90);
    ASSERT_EQ(e->KNobjektnr, kreis + 1);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"),
              [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("außen"))); });
    klick(180, 110);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie trimmen auf Kreis"))) << p[0].alles();
    erwartestrecke(o(a), {100, 110, schnitt(110, 1), 110}, "a");
    EXPECT_EQ(e->KNobjektnr, kreis + 1) << "the circle stays chosen";
    antworten(&p, QStringLiteral("&OK"));
    klick(180, 112);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    erwartestrecke(o(b), {schnitt(112, 2), 112, 100, 112}, "b");
    // The circle is still a circle, and no temporary outline is left.
    EXPECT_EQ(anzahl(), 3);
    EXPECT_EQ(o(kreis).linie->tuep, tuep_kreis);
    EXPECT_FALSE(o(kreis).geloescht);
}

TEST_F(CadGeometriePruefung, BreakAtACircleSplitsTheChosenLineOnItsChord)
{
    tlinie_mincad k = linienwerte(100, 100, 140, 100);
    k.tuep = tuep_kreisgefuellt;
    k.myrgb = {0, 200, 0};
    e->CObjektliste.addline(k);
    const qint32 l = linie(100, 110, 200, 110);
    e->CObjektliste.get(l)->linie->myrgb = {1, 2, 3};
    e->CObjektliste.get(l)->linie->artstrichel = 3;
    const double s = 2 * M_PI / 49;
    const double ax = 100 + 40 * std::cos(s), ay = 100 + 40 * std::sin(s);
    const double bx = 100 + 40 * std::cos(2 * s), by = 100 + 40 * std::sin(2 * s);
    const double x = ax + (110 - ay) / (by - ay) * (bx - ax);
    knopf(115);
    klick(190, 110);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    Protokoll p;
    antworten(&p, QStringLiteral("ja"));
    klick(90, 80); // inside the circle
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie knacken ?"))) << p[0].alles();
    ASSERT_EQ(anzahl(), 3);
    erwartestrecke(o(l), {x, 110, 200, 110}, "rest");
    erwartestrecke(o(2), {100, 110, x, 110}, "new piece");
    EXPECT_EQ(o(2).linie->myrgb, (rcolor_ext{1, 2, 3}));
    EXPECT_EQ(o(2).linie->artstrichel, 3);
    EXPECT_EQ(o(0).linie->tuep, tuep_kreisgefuellt);
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

TEST_F(CadGeometriePruefung, TrimAllCancelledAtTheDeleteQuestionChangesNothing)
{
    const qint32 q = quadrat();
    const qint32 innen = linie(70, 70, 90, 70);
    const qint32 a = linie(100, 100, 200, 100);
    const qint32 b = linie(20, 120, 100, 120);
    knopf(116);
    klick(100, 50);
    ASSERT_EQ(e->KNobjektnr, q + 1);
    Protokoll p;
    antworten(&p, QStringLiteral("&Alle"),
              [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("innen"))); });
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        const int loeschen = steuerung(d, QStringLiteral("Lösche auch ALLE Linien im Polygon"));
        EXPECT_FALSE(d.isChecked(loeschen)) << "unticked at first";
        d.click(loeschen);
    });
    klick(180, 100);
    // No final report after the cancel.
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_FALSE(o(innen).geloescht);
    erwartestrecke(o(a), {100, 100, 200, 100}, "a");
    erwartestrecke(o(b), {20, 120, 100, 120}, "b");
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(CadGeometriePruefung, TrimAllOutsideCountsEveryCutAndAsksNoDeletion)
{
    const qint32 q = quadrat();
    const qint32 innen = linie(70, 70, 90, 70);
    const qint32 quer = linie(20, 100, 200, 100); // both ends outside: cut at both edges
    const qint32 a = linie(100, 130, 100, 200);   // start inside
    const qint32 fern = linie(200, 200, 240, 240);
    knopf(116);
    klick(100, 50);
    ASSERT_EQ(e->KNobjektnr, q + 1);
    Protokoll p;
    antworten(&p, QStringLiteral("&Alle"),
              [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("außen"))); });
    antworten(&p, QString());
    klick(100, 170); // line a
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].art, platform::ModalKind::MessageBox);
    // Three trims: quer at the left and at the right edge, a at the top.
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("3 Linien getrimmt"))) << p[1].alles();
    EXPECT_FALSE(p[1].enthaelt(QStringLiteral("gelöscht"))) << p[1].alles();
    EXPECT_FALSE(o(innen).geloescht);
    erwartestrecke(o(innen), {70, 70, 90, 70}, "inside, kept whole");
    erwartestrecke(o(quer), {50, 100, 150, 100}, "cut at both edges");
    erwartestrecke(o(a), {100, 130, 100, 150}, "a");
    erwartestrecke(o(fern), {200, 200, 240, 240}, "far");
    EXPECT_EQ(e->CUndoliste.count(), 3);
}

TEST_F(CadGeometriePruefung, LinesOfNoLengthNeverGiveCoordinatesThatAreNotNumbers)
{
    // A line of no length (as a file may bring it) against a real one: the
    // operations may refuse, but no coordinate may become NaN or infinite
    // and no piece of no length may be added.
    auto endlich = [&](const char* wo) {
        for (qint32 i = 0; i < anzahl(); ++i) {
            const tlinie_mincad& l = *o(i).linie;
            EXPECT_TRUE(std::isfinite(l.x1) && std::isfinite(l.y1) && std::isfinite(l.x2) && std::isfinite(l.y2))
                << wo << " object " << i << ": " << l.x1 << " " << l.y1 << " " << l.x2 << " " << l.y2;
        }
    };
    const qint32 punkt = linie(30, 30, 30, 30);
    const qint32 a = linie(10, 30, 60, 30);
    e->beitrimmendialogzeigen = 6;
    e->bwaswieknacken = 3;
    Protokoll p;
    for (int i = 0; i < 4; ++i)
        antworten(&p, QString());
    bool behalten = false;
    e->linientrimmen(a + 1, punkt + 1, behalten);
    endlich("trim");
    e->linientrimmen(punkt + 1, a + 1, behalten);
    endlich("trim the other way");
    const qint32 vorher = anzahl();
    e->linienknacken(a + 1, punkt + 1);
    endlich("break");
    for (qint32 i = vorher; i < anzahl(); ++i)
        EXPECT_FALSE(o(i).linie->x1 == o(i).linie->x2 && o(i).linie->y1 == o(i).linie->y2)
            << "a piece of no length was added";
    platform::clearResponders();
}

TEST_F(CadGeometriePruefung, TrimAndBreakWorkInAMirroredView)
{
    // The view mirrored: x runs from right to left across the window, so
    // pixel px shows the drawing x 256 - px.
    auto spiegeln = [] {
        abbilden();
        mincad->initgrundwerte(QString(), 0, kFenster, 0, 0, kFenster, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, true);
    };
    auto gespiegelt = [&](M art, double x, double y) {
        spiegeln();
        hclientfenster->sendMouse(art, kFenster - px(x), py(y));
    };
    auto tippe = [&](double x, double y) {
        gespiegelt(M::LeftDown, x, y);
        gespiegelt(M::LeftUp, x, y);
    };
    spiegeln();
    ASSERT_NEAR(e->pixelzurealx(10), 246.0, 1e-9);
    const qint32 a = linie(10, 50, 40, 50), b = linie(60, 20, 60, 90);
    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("beide Linien")));
    });
    tippe(25, 50);
    ASSERT_EQ(e->KNobjektnr, a + 1);
    tippe(60, 40);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    erwartestrecke(o(a), {10, 50, 60, 50}, "a lengthened");
    erwartestrecke(o(b), {60, 50, 60, 90}, "b shortened");

    const qint32 c = linie(100, 100, 140, 140), d = linie(100, 140, 140, 100);
    knopf(115);
    antworten(&p, QStringLiteral("&OK"));
    tippe(110, 110);
    ASSERT_EQ(e->KNobjektnr, c + 1);
    tippe(130, 110);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(sichtbar(), 6);
    erwartestrecke(o(c), {120, 120, 140, 140}, "c rest");
    erwartestrecke(o(d), {120, 120, 140, 100}, "d rest");
    abbilden();
}

TEST_F(CadGeometriePruefung, RedoBringsBackTrimsAndBreaksStepByStep)
{
    const qint32 a = linie(10, 50, 40, 50), b = linie(60, 20, 60, 90);
    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("beide Linien")));
    });
    klick(25, 50);
    klick(60, 40);
    ASSERT_EQ(p.size(), 1u);
    erwartestrecke(o(a), {10, 50, 60, 50}, "a trimmed");
    erwartestrecke(o(b), {60, 50, 60, 90}, "b trimmed");
    knopf(108);
    knopf(108);
    erwartestrecke(o(a), {10, 50, 40, 50}, "a undone");
    erwartestrecke(o(b), {60, 20, 60, 90}, "b undone");
    knopf(109);
    knopf(109);
    erwartestrecke(o(a), {10, 50, 60, 50}, "a redone");
    erwartestrecke(o(b), {60, 50, 60, 90}, "b redone");

    const qint32 c = linie(100, 100, 140, 140), d = linie(100, 140, 140, 100);
    knopf(115);
    antworten(&p, QStringLiteral("&OK"));
    klick(110, 110);
    klick(130, 110);
    ASSERT_EQ(p.size(), 2u);
    ASSERT_EQ(sichtbar(), 6);
    std::vector<Strecke> gebrochen;
    for (qint32 i = 0; i < anzahl(); ++i)
        gebrochen.push_back({o(i).linie->x1, o(i).linie->y1, o(i).linie->x2, o(i).linie->y2});
    for (int i = 0; i < 4; ++i)
        knopf(108);
    EXPECT_EQ(sichtbar(), 4);
    erwartestrecke(o(c), {100, 100, 140, 140}, "c undone");
    erwartestrecke(o(d), {100, 140, 140, 100}, "d undone");
    for (int i = 0; i < 4; ++i)
        knopf(109);
    ASSERT_EQ(sichtbar(), 6);
    for (qint32 i = 0; i < anzahl(); ++i)
        erwartestrecke(o(i), gebrochen[size_t(i)], "redone " + std::to_string(i));
}

// Perpendicular ------------------------------------------------------------------------

TEST_F(CadGeometriePruefung, PerpendicularOnAPolygonEdgeTakesTheOutlinePen)
{
    const qint32 q = polygon({{50, 50}, {150, 50}, {150, 150}});
    auto& pg = *e->CObjektliste.get(q)->polyg;
    pg.myumrisstift = {0.6f, 11, 22, 33, 0};
    pg.rahmartst = 2;
    pg.rahmlstrich = 4.5f;
    knopf(102);
    klick(100, 50);
    ASSERT_EQ(e->KNobjektnr, q + 1);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Anfang")));
        tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
        tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("10"));
    });
    // A right click on the edge from P2 (150, 50) to P3 (150, 150).
    maus(M::RightDown, 150, 100);
    maus(M::RightUp, 150, 100);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("\"Senkrechte\" erzeugen"));
    EXPECT_FALSE(p[0].enthaelt(QStringLiteral("Maßstäbe in x und y sind unterschiedlich")));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Winkel [°] = 90"))) << p[0].alles();
    ASSERT_EQ(anzahl(), 2);
    // The edge points up (90°); 90° more points to -x: from (150, 50) to (140, 50).
    erwartestrecke(o(1), {150, 50, 140, 50}, "perpendicular");
    EXPECT_EQ(o(1).linie->tuep, tuep_linie);
    EXPECT_EQ(o(1).linie->myrgb, (rcolor_ext{11, 22, 33}));
    EXPECT_FLOAT_EQ(o(1).linie->penw, 0.6f);
    EXPECT_EQ(o(1).linie->artstrichel, 2);
    EXPECT_FLOAT_EQ(o(1).linie->strichellaenge, 4.5f);
    EXPECT_EQ(o(1).linie->mybits1, 0);
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(CadGeometriePruefung, PerpendicularDialogWarnsOfUnequalScalesAndClampsTheLength)
{
    const qint32 l = linie(10, 50, 40, 50);
    e->mx_mx = 2;
    e->my_my = 1;
    Protokoll p;
    antworten(&p, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(e->senkrechteerzeugen(l + 1, 1));
    ASSERT_EQ(p.size(), 1u);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Maßstäbe in x und y sind unterschiedlich"))) << p[0].alles();
    EXPECT_EQ(anzahl(), 1);
    abbilden();
    // A length below 0.01 is taken as 0.01 (the dialog says so).
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Mitte")));
        tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
        tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("0.001"));
    });
    antworten(&p, QString());
    ASSERT_TRUE(e->senkrechteerzeugen(l + 1, 1));
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_TRUE(p[2].enthaelt(QStringLiteral("0.010"))) << p[2].alles();
    ASSERT_EQ(anzahl(), 2);
    erwartestrecke(o(1), {25, 50, 25, 50.01}, "shortest perpendicular");
}

TEST_F(CadGeometriePruefung, PerpendicularOnARectangleSideIsAPlainLineInTheRectanglesStyle)
{
    tlinie_mincad r = linienwerte(50, 50, 150, 120);
    r.tuep = tuep_rechteckgefuellt;
    r.myrgb = {200, 100, 50};
    r.penw = 0.4f;
    const qint32 nr = e->CObjektliste.addline(r);
    knopf(102);
    klick(100, 80);
    ASSERT_EQ(e->KNobjektnr, nr + 1);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Ende")));
        tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
        tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("20"));
    });
    // Side 2 runs from (x2, y1) = (150, 50) to (x2, y2) = (150, 120).
    maus(M::RightDown, 150, 80);
    maus(M::RightUp, 150, 80);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("xa / ya [m] = 150"))) << p[0].alles();
    ASSERT_EQ(anzahl(), 2);
    // From the side's end (150, 120), direction 90 + 90 degrees.
    erwartestrecke(o(1), {150, 120, 130, 120}, "perpendicular");
    EXPECT_EQ(o(1).linie->tuep, tuep_linie);
    EXPECT_EQ(o(1).linie->myrgb, (rcolor_ext{200, 100, 50}));
    EXPECT_FLOAT_EQ(o(1).linie->penw, 0.4f);
    // The tool window's undo takes it away again.
    knopf(108);
    EXPECT_EQ(sichtbar(), 1);
}

TEST_F(CadGeometriePruefung, PerpendicularOnACircleChordAndOnARectanglesLastSide)
{
    tlinie_mincad k = linienwerte(100, 100, 140, 100);
    k.tuep = tuep_kreis;
    k.myrgb = {9, 8, 7};
    const qint32 kreis = e->CObjektliste.addline(k);
    // Chord 1 runs from angle 0 to s = 2 pi / 49; its middle is the foot.
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Mitte")));
        tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
        tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("10"));
    });
    ASSERT_TRUE(e->senkrechteerzeugen(kreis + 1, 1));
    ASSERT_EQ(anzahl(), 2);
    const double s = 2 * M_PI / 49;
    const double ax = 140, ay = 100, bx = 100 + 40 * std::cos(s), by = 100 + 40 * std::sin(s);
    const double fx = (ax + bx) / 2, fy = (ay + by) / 2;
    const double beta = std::atan2(by - ay, bx - ax);
    erwartestrecke(o(1), {fx, fy, fx + 10 * std::cos(beta + M_PI / 2), fy + 10 * std::sin(beta + M_PI / 2)},
                   "from the chord's middle towards the centre");
    EXPECT_LT(o(1).linie->x2, fx);
    EXPECT_EQ(o(1).linie->tuep, tuep_linie);
    EXPECT_EQ(o(1).linie->myrgb, (rcolor_ext{9, 8, 7}));

    // Rectangle side 4 runs from (x1, y2) down to (x1, y1); from its start
    // at 90 degrees the perpendicular points to +x.
    const qint32 r = rechteck(50, 50, 150, 120);
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Anfang")));
        tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("5"));
    });
    ASSERT_TRUE(e->senkrechteerzeugen(r + 1, 4));
    ASSERT_EQ(anzahl(), 4);
    erwartestrecke(o(3), {50, 120, 55, 120}, "rectangle side 4");
    // A negative angle turns to the other side: -90 from side 1's end.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Ende")));
        tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("-90"));
        tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("5"));
    });
    ASSERT_TRUE(e->senkrechteerzeugen(r + 1, 1));
    erwartestrecke(o(4), {150, 50, 150, 45}, "rectangle side 1, below");
    EXPECT_EQ(e->CUndoliste.count(), 3);
}

// Special symbols ---------------------------------------------------------------------

TEST_F(CadGeometriePruefung, NorthArrowNotchIsClampedAndTheLetterSizeFollowsItsBox)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) { eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("3")); },
        QStringLiteral("&OK"));
    knopf(142);
    EXPECT_DOUBLE_EQ(e->nordpfeileinbuchtung, 1);
    EXPECT_EQ(e->welchespezialfunktion, 1);

    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) {
            EXPECT_EQ(feld(d, QStringLiteral("Einbuchtung [-]:")), QStringLiteral("1.000"));
            eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("-5"));
            const int n = steuerung(d, QStringLiteral("mit \"&N\""));
            const int groesse = steuerung(d, QStringLiteral("Schriftgröße [mm]:")) + 1;
            EXPECT_TRUE(d.isEnabled(groesse));
            d.click(n);
            EXPECT_FALSE(d.isEnabled(groesse)) << "the letter size follows its box";
            eingeben(d, QStringLiteral("Breite / Länge [-]:"), QStringLiteral("0.25"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    EXPECT_DOUBLE_EQ(e->nordpfeileinbuchtung, -1);
    EXPECT_EQ(e->nordpfeilmitN, 6);
    ASSERT_EQ(e->artcad, MCtartcad::MCspezial_);

    // Slanted from S (100, 60) to T (120, 160): d = (20, 100), the normal
    // the unit vector of (-5, 1), the wings 0.25 |d| along it, the notch a
    // full length behind the base at S - d = (80, -40).
    ziehen(100, 60, 120, 160);
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 2u);
    EXPECT_TRUE(texte().isEmpty());
    const double w = 0.25 * std::hypot(20.0, 100.0), nx = -5 / std::sqrt(26.0), ny = 1 / std::sqrt(26.0);
    punkte(*pg[0], {{120, 160}, {100 + w * nx, 60 + w * ny}, {80, -40}}, "half 1");
    punkte(*pg[1], {{120, 160}, {80, -40}, {100 - w * nx, 60 - w * ny}}, "half 2");
}

TEST_F(CadGeometriePruefung, NorthArrowWithItsLetterIsUndoneAndRedoneAsOne)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(QStringLiteral("Nordpfeil"), nullptr, QStringLiteral("&OK"));
    knopf(142);
    ziehen(100, 60, 100, 160);
    ASSERT_EQ(sichtbar(), 3);
    EXPECT_EQ(texte(), QStringList{QStringLiteral("N")});
    // The letter half of three line heights behind the base, turned by 90
    // degrees more than the arrow's direction (90).
    for (qint32 i = 0; i < anzahl(); ++i)
        if (o(i).isttext()) {
            EXPECT_DOUBLE_EQ(o(i).texte->x1, 100);
            EXPECT_LT(o(i).texte->y1, 60);
            EXPECT_FLOAT_EQ(o(i).texte->wink, 180.0f);
            EXPECT_FLOAT_EQ(o(i).texte->gross, 15.0f);
        }
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_EQ(sichtbar(), 0);
    knopf(109);
    EXPECT_EQ(sichtbar(), 3);
    EXPECT_EQ(texte(), QStringList{QStringLiteral("N")});
}

TEST_F(CadGeometriePruefung, VerticalNorthArrowWithoutTheLetter)
{
    e->nordpfeilmitN = 6;
    e->nordpfeileinbuchtung = -1;
    e->nordpfeilverhaeltnis = 0.25;
    e->welchespezialfunktion = 1;
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(QStringLiteral("Nordpfeil"), nullptr, QStringLiteral("&OK"));
    knopf(142);
    ziehen(100, 60, 100, 160);
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 2u);
    // T, P1, N and T, N, P2 with P1/P2 = S ± 25 along (1, 0), N = S - d.
    punkte(*pg[0], {{100, 160}, {125, 60}, {100, -40}}, "half 1");
    punkte(*pg[1], {{100, 160}, {100, -40}, {75, 60}}, "half 2");
    EXPECT_EQ(pg[0]->polyg->fuellfarbe, (rcolor_ext{0, 0, 0}));
    EXPECT_EQ(pg[1]->polyg->fuellfarbe, (rcolor_ext{255, 255, 255}));
    // Without the letter nothing is selected; one step takes the arrow away.
    EXPECT_EQ(pg[0]->janein, 0);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_EQ(sichtbar(), 0);
}

TEST_F(CadGeometriePruefung, SpecialToolIgnoresALineOfNoLengthAndTheChoiceCanBeCancelled)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Fundament"));
    imdialog(QStringLiteral("Fundament"), nullptr, QStringLiteral("&OK"));
    knopf(142);
    ASSERT_EQ(e->artcad, MCtartcad::MCspezial_);
    klick(60, 60);
    EXPECT_EQ(anzahl(), 0);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    // Cancel in the choice keeps the symbol and the tool.
    knopf(110);
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Abbruch"));
    knopf(142);
    EXPECT_EQ(e->welchespezialfunktion, 5);
    EXPECT_NE(e->artcad, MCtartcad::MCspezial_);
    // Cancel in the foundation dialog keeps the values.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Fundament"));
    imdialog(
        QStringLiteral("Fundament"),
        [](TemplateDialog& d) { eingeben(d, QStringLiteral("Höhe [m]:"), QStringLiteral("9")); },
        QStringLiteral("&Abbruch"));
    knopf(142);
    EXPECT_DOUBLE_EQ(e->fundamenthoehe, 0.8);
}

TEST_F(CadGeometriePruefung, VerticalRodOnOriginalHeightsRunsDownFromTheRoundedTop)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) {
            const int liste = auswahl(d, QStringLiteral("beliebig"));
            const int original = steuerung(d, QStringLiteral("mit &Originalhöhen"));
            d.selectItem(liste, 1);
            EXPECT_FALSE(d.isEnabled(original)) << "only the vertical rod";
            d.selectItem(liste, 2);
            EXPECT_TRUE(d.isEnabled(original));
            EXPECT_TRUE(d.isChecked(original));
            eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("10"));
            eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("2"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    ASSERT_EQ(e->welchespezialfunktion, 4);
    ASSERT_EQ(e->artcad, MCtartcad::MCspezial_);
    // From y 34 up to y 78 (the x of the release ignored): the ends are taken
    // to 30 and 80 and exchanged, so the rod runs down from 80 in 5 sections.
    ziehen(100, 34, 120, 78);
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 5u);
    for (int k = 0; k < 5; ++k) {
        const double a = 80 - 10 * k;
        // A, B, C, D with n = (1, 0) and the band on the -n side.
        punkte(*pg[size_t(k)], {{100, a}, {98, a}, {98, a - 10}, {100, a - 10}}, "section");
    }
    EXPECT_EQ(texte(), QStringList({QStringLiteral("80"), QStringLiteral("70"), QStringLiteral("60"),
                                    QStringLiteral("50"), QStringLiteral("40"), QStringLiteral("30")}));
    for (qint32 i = 0; i < anzahl(); ++i)
        if (o(i).isttext()) {
            EXPECT_GT(o(i).texte->x1, 100) << "labels on the side opposite the band";
            EXPECT_FLOAT_EQ(o(i).texte->wink, 0.0f);
        }
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(CadGeometriePruefung, SlantedRodInBothDirections)
{
    const struct Fall {
        double x1, y1, x2, y2;
    } faelle[] = {{10, 10, 40, 50}, {40, 50, 10, 10}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x1);
        imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
        imdialog(
            QStringLiteral("Messlatte"),
            [](TemplateDialog& d) {
                d.selectItem(auswahl(d, QStringLiteral("beliebig")), 0);
                eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("10"));
                eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("2"));
            },
            QStringLiteral("&OK"));
        knopf(142);
        ASSERT_EQ(e->welchespezialfunktion, 2);
        const qint32 ab = anzahl();
        ziehen(f.x1, f.y1, f.x2, f.y2);
        // L = 50, u = d / 50; n = the unit vector of (-d.y / d.x, 1), here
        // (-0.8, 0.6) both ways; the band lies on the side of -n.
        const double ux = (f.x2 - f.x1) / 50, uy = (f.y2 - f.y1) / 50, nx = -0.8, ny = 0.6;
        const auto pg = polygone(ab);
        ASSERT_EQ(pg.size(), 5u);
        for (int k = 0; k < 5; ++k) {
            const double ax = f.x1 + 10 * k * ux, ay = f.y1 + 10 * k * uy;
            const double dx = ax + 10 * ux, dy = ay + 10 * uy;
            punkte(*pg[size_t(k)], {{ax, ay}, {ax - 2 * nx, ay - 2 * ny}, {dx - 2 * nx, dy - 2 * ny}, {dx, dy}},
                   "section");
        }
        EXPECT_EQ(texte(ab), QStringList({QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20"),
                                          QStringLiteral("30"), QStringLiteral("40"), QStringLiteral("50")}));
        const double winkel = std::atan2(f.y2 - f.y1, f.x2 - f.x1) * 180 / M_PI;
        for (qint32 i = ab; i < anzahl(); ++i)
            if (o(i).isttext()) {
                EXPECT_NEAR(o(i).texte->wink, winkel, 1e-3);
                // On the side of +n, away from the band.
                const double q = (o(i).texte->x1 - f.x1) * nx + (o(i).texte->y1 - f.y1) * ny;
                EXPECT_GT(q, 0);
            }
    }
}

TEST_F(CadGeometriePruefung, RodSectionLengthHasAFloorAndBadNumbersKeepTheDialogOpen)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    QStringList meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::TemplateDialog);
        auto& d = *static_cast<TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), QStringLiteral("Messlatte"));
        const int ok = steuerung(d, QStringLiteral("&OK"));
        // Not a number: the dialog says so and stays open.
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("zwei"));
        d.click(ok);
        EXPECT_FALSE(d.isEnded()) << "a bad number closed the dialog";
        eingeben(d, QStringLiteral("Breite [m]:"), QStringLiteral("0.5"));
        eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("0.1"));
        d.selectItem(auswahl(d, QStringLiteral("beliebig")), 0);
        d.click(ok);
        EXPECT_TRUE(d.isEnded());
        return 0;
    });
    antwort::meldung(meldungen, 1);
    knopf(142);
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Reelle Zahl erwartet"))) << meldungen[0].toStdString();
    EXPECT_DOUBLE_EQ(e->messlattenlaenge, 0.2);
    EXPECT_DOUBLE_EQ(e->messlattenbreite, 0.5);
    // A negative section length is below the floor too.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) {
            EXPECT_EQ(feld(d, QStringLiteral("Länge der Abschnitte [m]:")), QStringLiteral("0.200"));
            eingeben(d, QStringLiteral("Länge der Abschnitte [m]:"), QStringLiteral("-3"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    EXPECT_DOUBLE_EQ(e->messlattenlaenge, 0.2);
    EXPECT_EQ(e->welchespezialfunktion, 2);
    // A rod of sqrt(10) = 3.162 at a slope in sections of 0.2: 16 sections
    // (the last one ends at 3.2), 17 labels 0 .. 3.2.
    ziehen(100, 100, 103, 101);
    EXPECT_EQ(polygone().size(), 16u);
    const QStringList t = texte();
    ASSERT_EQ(t.size(), 17);
    EXPECT_EQ(t.mid(0, 4), QStringList({QStringLiteral("0"), QStringLiteral("0.2"), QStringLiteral("0.4"),
                                        QStringLiteral("0.6")}));
    EXPECT_EQ(t.last(), QStringLiteral("3.2"));
}

TEST_F(CadGeometriePruefung, ValuesOfSwitchedOffFieldsAreNotTaken)
{
    // The letter size is read only while "mit "&N"" is ticked.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("30"));
            d.click(steuerung(d, QStringLiteral("mit \"&N\"")));
        },
        QStringLiteral("&OK"));
    knopf(142);
    EXPECT_DOUBLE_EQ(e->nordpfeilschriftgroesse, 15.0);
    EXPECT_EQ(e->nordpfeilmitN, 6);
    // The label size and the offset only while "&beschriften" is ticked.
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Messlatte"));
    imdialog(
        QStringLiteral("Messlatte"),
        [](TemplateDialog& d) {
            const int offset = steuerung(d, QStringLiteral("Offset [m]")) + 1;
            eingeben(d, QStringLiteral("Offset [m]"), QStringLiteral("50"));
            eingeben(d, QStringLiteral("Schriftgröße [mm]:"), QStringLiteral("7"));
            EXPECT_TRUE(d.isEnabled(offset));
            d.click(steuerung(d, QStringLiteral("&beschriften")));
            EXPECT_FALSE(d.isEnabled(offset));
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Schriftgröße [mm]:")) + 1));
            // The vertical rod with its original heights, switched off by the type.
            const int original = steuerung(d, QStringLiteral("mit &Originalhöhen"));
            d.click(original);
            EXPECT_FALSE(d.isChecked(original));
            d.selectItem(auswahl(d, QStringLiteral("beliebig")), 1);
        },
        QStringLiteral("&OK"));
    knopf(142);
    EXPECT_DOUBLE_EQ(e->messlattenoffset, 0.0);
    EXPECT_DOUBLE_EQ(e->messlattenschriftgroesse, 2.0);
    EXPECT_EQ(e->messlattenbeschriften, 6);
    EXPECT_EQ(e->messlatteoriginalhoehe, 5) << "read while its box was disabled";
    EXPECT_EQ(e->welchespezialfunktion, 3);
}

TEST_F(CadGeometriePruefung, ColourButtonReopensTheArrowDialogWithTheValuesTyped)
{
    imdialog(QStringLiteral("Spezialfunktionen"), nullptr, QStringLiteral("&Nordpfeil"));
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Einbuchtung [-]:"), QStringLiteral("0.5"));
            eingeben(d, QStringLiteral("Breite / Länge [-]:"), QStringLiteral("0.4"));
        },
        QStringLiteral("Füllfarbe &1"));
    platform::queueResponder([](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind == platform::ModalKind::ColorDialog) {
            auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
            EXPECT_EQ(q.rgb & 0xFFFFFFu, 0u) << "opens on the arrow's first colour";
            q.rgb = 0x3366CC;
        }
        return 1;
    });
    imdialog(
        QStringLiteral("Nordpfeil"),
        [](TemplateDialog& d) {
            EXPECT_EQ(feld(d, QStringLiteral("Einbuchtung [-]:")), QStringLiteral("0.500"));
            EXPECT_EQ(feld(d, QStringLiteral("Breite / Länge [-]:")), QStringLiteral("0.400"));
        },
        QStringLiteral("&OK"));
    knopf(142);
    EXPECT_EQ(e->nordpfeilfarbe1, (rcolor_ext{0x33, 0x66, 0xCC}));
    EXPECT_EQ(e->nordpfeilfarbe2, (rcolor_ext{255, 255, 255}));
    EXPECT_DOUBLE_EQ(e->nordpfeileinbuchtung, 0.5);
    EXPECT_DOUBLE_EQ(e->nordpfeilverhaeltnis, 0.4);
    EXPECT_EQ(e->welchespezialfunktion, 1);
    EXPECT_EQ(e->artcad, MCtartcad::MCspezial_);
    // The arrow drawn now is filled in the chosen colour.
    e->nordpfeilmitN = 6;
    ziehen(60, 40, 60, 140);
    const auto pg = polygone();
    ASSERT_EQ(pg.size(), 2u);
    EXPECT_EQ(pg[0]->polyg->fuellfarbe, (rcolor_ext{0x33, 0x66, 0xCC}));
    // Base (60, 40), notch at half the length (60, 90), wings 0.4 * 100 aside.
    punkte(*pg[0], {{60, 140}, {100, 40}, {60, 90}}, "half 1");
}

TEST_F(CadGeometriePruefung, SymbolsKeepTheirDrawnSizeWhenTheScalesDiffer)
{
    // x drawn twice as large as y: f = 2. Offsets along the normal are
    // (n.x a f, n.y a / f).
    e->mx_mx = 2;
    e->my_my = 1;
    e->nordpfeilmitN = 6;
    e->welchespezialfunktion = 1;
    e->linie_mincad = linienwerte(50, 20, 50, 60);
    ASSERT_TRUE(e->spezialsymbolerzeugen());
    auto pg = polygone();
    ASSERT_EQ(pg.size(), 2u);
    // n = (1, 0), w = 0.33 * 40 = 13.2, stretched by f in x.
    punkte(*pg[0], {{50, 60}, {50 + 13.2 * 2, 20}, {50, 28}}, "arrow half 1");
    punkte(*pg[1], {{50, 60}, {50, 28}, {50 - 13.2 * 2, 20}}, "arrow half 2");

    const qint32 ab = anzahl();
    e->welchespezialfunktion = 3;
    e->messlattenbeschriften = 5;
    e->linie_mincad = linienwerte(10, 50, 12.5, 50);
    ASSERT_TRUE(e->spezialsymbolerzeugen());
    pg = polygone(ab);
    ASSERT_EQ(pg.size(), 3u);
    // n = (0, 1): the band 0.2 / f = 0.1 below the line.
    punkte(*pg[0], {{10, 50}, {10, 49.9}, {11, 49.9}, {11, 50}}, "rod section 1");
    punkte(*pg[2], {{12, 50}, {12, 49.9}, {13, 49.9}, {13, 50}}, "rod section 3");
    EXPECT_EQ(texte(ab), QStringList({QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"),
                                      QStringLiteral("3")}));
    for (qint32 i = ab; i < anzahl(); ++i)
        if (o(i).isttext())
            EXPECT_FLOAT_EQ(o(i).texte->wink, 0.0f);
    abbilden();
}

TEST_F(CadGeometriePruefung, ToolsChooseOnlyTheirKindsAndIgnoreTheChosenLineItself)
{
    const qint32 r = rechteck(150, 150, 200, 200);
    const qint32 a = linie(10, 50, 90, 50);
    const qint32 b = linie(50, 10, 50, 90);
    (void)r;
    // The break tool takes only a plain line first.
    knopf(115);
    klick(175, 175);
    EXPECT_EQ(e->KNobjektnr, 0) << "a rectangle chosen in the break tool";
    // A click on the chosen line itself changes nothing and asks nothing.
    knopf(116);
    klick(20, 50);
    ASSERT_EQ(e->KNobjektnr, a + 1);
    klick(70, 50);
    EXPECT_EQ(platform::pendingResponders(), 0);
    erwartestrecke(o(a), {10, 50, 90, 50}, "a");
    erwartestrecke(o(b), {50, 10, 50, 90}, "b");
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(CadGeometriePruefung, TrimAllWithDeletionReportsNoughtDeleted)
{
    const qint32 q = quadrat();
    const qint32 a = linie(100, 100, 200, 100);
    knopf(116);
    klick(100, 50);
    ASSERT_EQ(e->KNobjektnr, q + 1);
    Protokoll p;
    antworten(&p, QStringLiteral("&Alle"),
              [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("innen"))); });
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Lösche auch ALLE Linien im Polygon")));
    });
    antworten(&p, QString());
    klick(180, 100);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[2].texte, QStringList({QStringLiteral("0 Linien gelöscht"), QStringLiteral("1 Linien getrimmt")}))
        << p[2].alles();
    erwartestrecke(o(a), {150, 100, 200, 100}, "the inside part gone");
    EXPECT_EQ(e->CUndoliste.count(), 1) << "no step for nothing deleted";
}

TEST_F(CadGeometriePruefung, LineKindsAndDashesSurviveSavingAndLoadingTheDrawing)
{
    const qint32 bits[] = {0,     1,     2,     4,     8,    16,   128,  256,  512,
                           1024,  2048,  4096,  8192,  16384, 32768, 2 | kBitOhneMasspfeile,
                           8 | kBitMassstriche | kBitOhneMasspfeile};
    std::vector<tlinie_mincad> vorher;
    int k = 0;
    for (qint32 b : bits) {
        tlinie_mincad l = linienwerte(10 + k, 10 + 12 * k, 200 - k, 14 + 12 * k);
        l.mybits1 = b;
        l.artstrichel = k % 4;
        l.strichellaenge = 0.5f + 0.75f * float(k);
        l.rmag = float(15 + k);
        l.penw = 0.05f * float(k);
        l.myrgb = {quint8(10 * k), quint8(255 - 10 * k), quint8(k)};
        l.tuep = k == 3 ? tuep_rechteck : (k == 5 ? tuep_kreis : tuep_linie);
        vorher.push_back(l);
        e->CObjektliste.addline(l);
        ++k;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datei = dir.filePath(QStringLiteral("linienarten.mcd"));
    Protokoll p;
    dateiwahl(&p, datei);
    knopf(133);
    ASSERT_TRUE(QFileInfo::exists(datei)) << verlauf(p);
    // The drawing changed, then loaded anew from the file.
    e->CObjektliste.get(0)->linie->mybits1 = 4096;
    e->objektesave = true;
    antworten(&p, QStringLiteral("Neu laden"));
    dateiwahl(&p, datei);
    knopf(132);
    ASSERT_EQ(sichtbar(), qint32(vorher.size())) << verlauf(p);
    qint32 i = 0;
    for (qint32 n = 0; n < anzahl(); ++n) {
        if (o(n).geloescht)
            continue;
        SCOPED_TRACE(i);
        ASSERT_TRUE(o(n).linie);
        const tlinie_mincad& a = vorher[size_t(i++)];
        const tlinie_mincad& b = *o(n).linie;
        EXPECT_EQ(b.mybits1, a.mybits1);
        EXPECT_EQ(b.tuep, a.tuep);
        EXPECT_EQ(b.artstrichel, a.artstrichel);
        EXPECT_FLOAT_EQ(b.strichellaenge, a.strichellaenge);
        EXPECT_FLOAT_EQ(b.rmag, a.rmag);
        EXPECT_FLOAT_EQ(b.penw, a.penw);
        EXPECT_EQ(b.myrgb, a.myrgb);
        EXPECT_EQ((std::vector<double>{b.x1, b.y1, b.x2, b.y2}), (std::vector<double>{a.x1, a.y1, a.x2, a.y2}));
    }
}

// Coordinate dialogs -----------------------------------------------------------------

namespace
{

class CadGeometriePruefungKoordinaten : public objektdialogtest::DialogTest
{
};

/// The edits of row `nr` of a point grid: the label reading the number,
/// then the x and the y edit.
int zeile(TemplateDialog& d, int nr) { return steuerung(d, QString::number(nr)); }

} // namespace

TEST_F(CadGeometriePruefungKoordinaten, PolarDialogShowsRadiusAndAngleAndRefusesText)
{
    double x1 = 0, y1 = 0, x2 = 0, y2 = 5;
    QStringList meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), QStringLiteral("Polarkoordinaten"));
        EXPECT_EQ(feld(d, QStringLiteral("Radius [m]")), QStringLiteral("5.000"));
        EXPECT_EQ(feld(d, QStringLiteral("Winkel [°]:")), QStringLiteral("90.000"));
        eingeben(d, QStringLiteral("Winkel [°]:"), QStringLiteral("neunzig"));
        d.click(steuerung(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded()) << "a bad angle closed the dialog";
        eingeben(d, QStringLiteral("Winkel [°]:"), QStringLiteral("180"));
        eingeben(d, QStringLiteral("Radius [m]"), QStringLiteral("10"));
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("3"));
        d.click(steuerung(d, QStringLiteral("&OK")));
        return 0;
    });
    antwort::meldung(meldungen, 1);
    ASSERT_TRUE(polarkoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Reelle Zahl erwartet"))) << meldungen[0].toStdString();
    EXPECT_DOUBLE_EQ(x1, 3);
    EXPECT_DOUBLE_EQ(y1, 0);
    EXPECT_NEAR(x2, -7, 1e-9);
    EXPECT_NEAR(y2, 0, 1e-9);
}

TEST_F(CadGeometriePruefungKoordinaten, ADecimalCommaIsEitherReadRightOrRefused)
{
    // "2,5" typed for the radius: the end point lies 2.5 away, or the
    // dialog says the number is wrong; never 2 or 25.
    double x1 = 0, y1 = 0, x2 = 1, y2 = 0;
    bool geschlossen = false;
    QStringList meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        eingeben(d, QStringLiteral("Radius [m]"), QStringLiteral("2,5"));
        d.click(steuerung(d, QStringLiteral("&OK")));
        geschlossen = d.isEnded();
        if (!geschlossen)
            d.click(steuerung(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    antwort::meldung(meldungen, 1);
    const bool ok = polarkoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]"));
    if (geschlossen) {
        EXPECT_TRUE(ok);
        EXPECT_NEAR(x2, 2.5, 1e-9) << "the comma was misread";
        platform::clearResponders();
    } else {
        EXPECT_FALSE(ok);
        EXPECT_EQ(meldungen.size(), 1);
        EXPECT_EQ(x2, 1);
    }
    // A number beyond the range of the edits is refused, too.
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("1e39"));
        d.click(steuerung(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded());
        d.click(steuerung(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    antwort::meldung(meldungen, 1);
    x1 = 0;
    EXPECT_FALSE(polarkoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
    EXPECT_EQ(x1, 0);
}

TEST_F(CadGeometriePruefungKoordinaten, DeltaDialogAfterBadInputCancelledChangesNothing)
{
    double x1 = 1, y1 = 2, x2 = 4, y2 = 6;
    QStringList meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        EXPECT_EQ(d.title(), QStringLiteral("Delta Koordinaten"));
        EXPECT_EQ(feld(d, QStringLiteral("dx [m]:")), QStringLiteral("3.0000"));
        EXPECT_EQ(feld(d, QStringLiteral("dy [m]:")), QStringLiteral("4.0000"));
        eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("1.5.2"));
        d.click(steuerung(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded());
        d.click(steuerung(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    antwort::meldung(meldungen, 1);
    EXPECT_FALSE(deltakoordinateneingeben(x1, y1, x2, y2, QStringLiteral("[m]")));
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ((std::vector<double>{x1, y1, x2, y2}), (std::vector<double>{1, 2, 4, 6}));
}

TEST_F(CadGeometriePruefungKoordinaten, BezierPointsAreShownAndWrittenBack)
{
    tobjekt_mincad b;
    b.setzeart(tcollecart::cl_bezier_);
    initbezier(*b.bezier);
    b.bezier->xy = {1, 2.5, 3.125, 4, 10, 20, 30, 40};
    // Cancel after editing changes nothing.
    imdialog(
        QStringLiteral("Koordinaten Bezierspline"),
        [](TemplateDialog& d) { d.typeText(zeile(d, 2) + 1, QStringLiteral("99")); },
        QStringLiteral("&Abbruch"));
    EXPECT_FALSE(bezierkoordinateneingeben(b, QStringLiteral("[m]"), QStringLiteral("[cm]")));
    EXPECT_EQ(b.bezier->xy[1], 2.5);
    // The heading names both units; each row shows x and y with 5 decimals.
    imdialog(
        QStringLiteral("Koordinaten Bezierspline"),
        [](TemplateDialog& d) {
            EXPECT_NE(steuerung(d, QStringLiteral("Nr.")), 0);
            EXPECT_NE(steuerung(d, QStringLiteral("x [m]")), 0);
            EXPECT_NE(steuerung(d, QStringLiteral("y [cm]")), 0);
            EXPECT_EQ(rein(d.text(zeile(d, 3) + 1)), QStringLiteral("3.12500"));
            EXPECT_EQ(rein(d.text(zeile(d, 3) + 2)), QStringLiteral("30.00000"));
            for (int i = 1; i <= 4; ++i) {
                d.typeText(zeile(d, i) + 1, QString::number(100 + i));
                d.typeText(zeile(d, i) + 2, QString::number(-i));
            }
        },
        QStringLiteral("&OK"));
    ASSERT_TRUE(bezierkoordinateneingeben(b, QStringLiteral("[m]"), QStringLiteral("[cm]")));
    EXPECT_EQ((std::vector<double>(b.bezier->xy.begin(), b.bezier->xy.end())),
              (std::vector<double>{101, 102, 103, 104, -1, -2, -3, -4}));
}

TEST_F(CadGeometriePruefungKoordinaten, PolygonPagesFillTheLastPageFromBeforeAndCancelDiscardsAll)
{
    tobjekt_mincad p;
    p.setzeart(tcollecart::cl_poly_);
    initpolygon(*p.polyg);
    for (int i = 1; i <= 30; ++i)
        p.polyg->pyg.add(i, 100 + i);
    std::vector<std::pair<int, int>> seiten; // first and last point number shown
    auto seite = [&](TemplateDialog& d) {
        int erster = 0, letzter = 0;
        for (int n = 1; n <= 30; ++n) {
            bool da = false;
            for (int id : d.ids())
                if (d.type(id) == platform::DialogControlType::Text && d.text(id).trimmed() == QString::number(n))
                    da = true;
            if (da) {
                if (!erster)
                    erster = n;
                letzter = n;
            }
        }
        seiten.emplace_back(erster, letzter);
    };
    // Forward twice (the last page is filled up from before: 19 .. 30), with
    // edits on the way, back once, then cancel.
    auto vor = [&](const char* knopf, std::function<void(TemplateDialog&)> tun = {}) {
        platform::queueResponder([=, &seite](platform::ModalRequest& r) {
            auto& d = *static_cast<TemplateDialog*>(r.object);
            EXPECT_EQ(d.title(), QStringLiteral("Koordinaten Polygon"));
            seite(d);
            if (tun)
                tun(d);
            d.click(steuerung(d, QString::fromUtf8(knopf)));
            return 0;
        });
    };
    vor("&vor");
    vor("&vor", [](TemplateDialog& d) { d.typeText(zeile(d, 20) + 1, QStringLiteral("-20")); });
    vor("&zurück", [](TemplateDialog& d) {
        EXPECT_EQ(rein(d.text(zeile(d, 20) + 1)), QStringLiteral("-20.00000")) << "the edit is kept";
        d.typeText(zeile(d, 30) + 2, QStringLiteral("-30"));
    });
    vor("&Abbruch");
    EXPECT_FALSE(polygonkoordinateneingeben(p, QStringLiteral("[m]"), QStringLiteral("[m]")));
    EXPECT_EQ(seiten, (std::vector<std::pair<int, int>>{{1, 12}, {13, 24}, {19, 30}, {13, 24}}));
    EXPECT_EQ(p.polyg->pyg.getxwert(20), 20);
    EXPECT_EQ(p.polyg->pyg.getywert(30), 130);
}

TEST_F(CadGeometriePruefungKoordinaten, BezierDialogRefusesTextInAPoint)
{
    tobjekt_mincad b;
    b.setzeart(tcollecart::cl_bezier_);
    initbezier(*b.bezier);
    b.bezier->xy = {1, 2, 3, 4, 5, 6, 7, 8};
    QStringList meldungen;
    platform::queueResponder([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        d.typeText(zeile(d, 4) + 2, QStringLiteral("acht"));
        d.typeText(zeile(d, 1) + 1, QStringLiteral("11"));
        d.click(steuerung(d, QStringLiteral("&OK")));
        EXPECT_FALSE(d.isEnded()) << "text taken as a coordinate";
        d.click(steuerung(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    antwort::meldung(meldungen, 1);
    EXPECT_FALSE(bezierkoordinateneingeben(b, QStringLiteral("[m]"), QStringLiteral("[m]")));
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ((std::vector<double>(b.bezier->xy.begin(), b.bezier->xy.end())),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(koordtextverbinden(QStringLiteral("[m]"), QStringLiteral("[cm]")), QStringLiteral("[m]/[cm]"));
    EXPECT_EQ(koordtextverbinden(QStringLiteral("[m]"), QStringLiteral("[m]")), QStringLiteral("[m]"));
}

// Curves, circles and line kinds as drawn ---------------------------------------------------

namespace
{

class CadGeometriePruefungZeichnen : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        pspace(0.05, 0.95, 0.05, 0.95);
        map(0, 200, 0, 200);
        trace.clear();
    }
    struct Linie {
        double x1, y1, x2, y2;
    };
    /// The `line` entries of the trace.
    std::vector<Linie> linien() const
    {
        std::vector<Linie> v;
        for (const QString& s : trace.lines())
            if (s.startsWith(QStringLiteral("line "))) {
                const QStringList f = s.split(u' ');
                v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
            }
        return v;
    }
};

} // namespace

TEST_F(CadGeometriePruefungZeichnen, SmoothedCurvePassesItsKnotsAndTheInterpolatedOneItsPoints)
{
    tbezier_mincad b;
    initbezier(b);
    b.xy = {0, 30, 60, 90, 0, 60, 0, 60};
    // Form 1: the knots between the segments are (p0 + 4 p1 + p2) / 6 and
    // (p1 + 4 p2 + p3) / 6.
    b.bezarty = 1;
    double x = 0, y = 0;
    ASSERT_TRUE(bezierpunktbeiparameter(b, 1.0 / 3, x, y));
    EXPECT_NEAR(x, 30, 1e-9);
    EXPECT_NEAR(y, 40, 1e-9);
    ASSERT_TRUE(bezierpunktbeiparameter(b, 2.0 / 3, x, y));
    EXPECT_NEAR(x, 60, 1e-9);
    EXPECT_NEAR(y, 20, 1e-9);
    // Its first control values lie at (2 p0 + p1) / 3 ... the curve leaves P0
    // towards P1: a point just after the start lies on that side.
    ASSERT_TRUE(bezierpunktbeiparameter(b, 0.001, x, y));
    EXPECT_GT(y, 0);
    // Form 0: at the knots the curve is within 5 units of P1 and P2 in each
    // coordinate, and it starts in P0 and ends in P3.
    b.bezarty = 0;
    ASSERT_TRUE(bezierpunktbeiparameter(b, 1.0 / 3, x, y));
    EXPECT_LE(std::abs(x - 30), 5.0);
    EXPECT_LE(std::abs(y - 60), 5.0);
    ASSERT_TRUE(bezierpunktbeiparameter(b, 2.0 / 3, x, y));
    EXPECT_LE(std::abs(x - 60), 5.0);
    EXPECT_LE(std::abs(y - 0), 5.0);
    tschraff py;
    b.anzahlpunkte = 30;
    ASSERT_TRUE(bezierpolygon(b, py));
    ASSERT_EQ(py.getanz(), 31);
    EXPECT_NEAR(py.getxwert(1), 0, 1e-4);
    EXPECT_NEAR(py.getywert(1), 0, 1e-4);
    EXPECT_NEAR(py.getxwert(31), 90, 1e-4);
    EXPECT_NEAR(py.getywert(31), 60, 1e-4);
    // The plain form: its polygon starts at t = 1/n, ends at P3.
    b.bezarty = 2;
    b.anzahlpunkte = 10;
    ASSERT_TRUE(bezierpolygon(b, py));
    ASSERT_EQ(py.getanz(), 10);
    // B(0.1) = 0.729 P0 + 0.243 P1 + 0.027 P2 + 0.001 P3.
    EXPECT_NEAR(py.getxwert(1), 0.243 * 30 + 0.027 * 60 + 0.001 * 90, 1e-9);
    EXPECT_NEAR(py.getywert(1), 0.243 * 60 + 0.001 * 60, 1e-9);
    EXPECT_NEAR(py.getxwert(10), 90, 1e-9);
    EXPECT_NEAR(py.getywert(10), 60, 1e-9);
}

TEST_F(CadGeometriePruefungZeichnen, BezierAreaAndPerimeterOfItsPolygon)
{
    // A plain curve whose four points are collinear is a straight segment:
    // the polygon of 10 points from t = 0.1 to 1 has no area; its perimeter
    // runs from B(0.1) to P3 and, when closed, back again.
    tbezier_mincad b;
    initbezier(b);
    b.xy = {0, 10, 20, 30, 0, 0, 0, 0};
    b.bezarty = 2;
    b.anzahlpunkte = 10;
    b.schliessen = 6;
    double f = -1, u = -1;
    bezierflaecheumfang(b, f, u);
    EXPECT_NEAR(f, 0, 1e-9);
    EXPECT_NEAR(u, 30 - 3, 1e-9); // B(0.1) = 3
    b.schliessen = 5;
    bezierflaecheumfang(b, f, u);
    EXPECT_NEAR(u, 2 * (30 - 3), 1e-9);
}

TEST_F(CadGeometriePruefungZeichnen, CircleOutlineHasFortyNineChordsAndFollowsTheAspect)
{
    auto umfang = [&](double mx, double my) {
        trace.clear();
        zeichnekreislinie(103, 104, 100, 100, mx, my); // radius 5 at equal scales
        return linien();
    };
    const auto rund = umfang(1, 1);
    ASSERT_EQ(rund.size(), 49u);
    // Closed: the last chord ends where the first began, on the right of the centre.
    EXPECT_NEAR(rund.back().x2, rund.front().x1, 1.5);
    EXPECT_NEAR(rund.back().y2, rund.front().y1, 1.5);
    auto ausdehnung = [](const std::vector<Linie>& v) {
        double xa = 1e18, xb = -1e18, ya = 1e18, yb = -1e18;
        for (const auto& l : v) {
            xa = std::min({xa, l.x1, l.x2});
            xb = std::max({xb, l.x1, l.x2});
            ya = std::min({ya, l.y1, l.y2});
            yb = std::max({yb, l.y1, l.y2});
        }
        return std::array<double, 4>{xa, xb, ya, yb};
    };
    const auto r = ausdehnung(rund);
    EXPECT_NEAR(rund.front().x1, r[1], 1.5) << "starts at angle 0";
    EXPECT_NEAR(rund.front().y1, (r[2] + r[3]) / 2, 1.5);
    // mx = 2, my = 1: r = sqrt((3 / 2)^2 + 4^2); x reaches 2 r, y reaches r.
    const double rr = std::sqrt(1.5 * 1.5 + 16);
    const auto breit = ausdehnung(umfang(2, 1));
    EXPECT_NEAR((breit[1] - breit[0]) / (r[1] - r[0]), 2 * rr / 5, 0.01);
    EXPECT_NEAR((breit[3] - breit[2]) / (r[3] - r[2]), rr / 5, 0.01);
    // A scale of 0 draws nothing.
    EXPECT_TRUE(umfang(0, 1).empty());
    EXPECT_TRUE(umfang(1, 0).empty());
}

TEST_F(CadGeometriePruefungZeichnen, DashedLinesScaleWithTheirLengthAndEndSolid)
{
    auto zeichne = [&](qint32 art, float laenge) {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_linie_);
        *o.linie = cadtest::linie(20, 100, 180, 100, 0);
        o.linie->artstrichel = art;
        o.linie->strichellaenge = laenge;
        trace.clear();
        o.zeichne(1, 1, 1);
        return linien().size();
    };
    EXPECT_EQ(zeichne(0, 2), 1u);
    for (qint32 art : {1, 2, 3}) {
        SCOPED_TRACE(art);
        const size_t kurz = zeichne(art, 2.5f), lang = zeichne(art, 5.0f);
        EXPECT_GT(kurz, 4u) << "a dashed line is drawn in pieces";
        // Twice the length: about half the pieces.
        EXPECT_NEAR(double(kurz) / double(lang), 2.0, 0.5);
        // After a dashed line the next plain one is solid again.
        EXPECT_EQ(zeichne(0, 2), 1u);
    }
}

TEST_F(CadGeometriePruefungZeichnen, LineKindsAndDashesComeBackFromTheTextFormAndDrawAlike)
{
    const qint32 bits[] = {0,    1,    2,    4,    8,     16,    128,   256,
                           512,  1024, 2048, 4096, 8192,  16384, 32768, 1 | kBitOhneMasspfeile,
                           4 | kBitMassstriche, 16 | kBitOhneMasspfeile | kBitMassstriche};
    TObjektliste liste;
    int k = 0;
    for (qint32 b : bits) {
        tlinie_mincad l = cadtest::linie(10, 10 + 10 * k, 150, 20 + 10 * k, b, 20 + k);
        l.artstrichel = k % 4;
        l.strichellaenge = 1.5f + 0.25f * float(k);
        l.penw = 0.1f * float(k % 5);
        l.myrgb = {quint8(k), quint8(2 * k), quint8(3 * k)};
        liste.addline(l);
        ++k;
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString datei = dir.filePath(QStringLiteral("linien.txt"));
    const QByteArray erst = cadtest::zeichnungsbytes(liste, datei);
    TObjektliste gelesen;
    {
        TextFileReader f;
        ASSERT_TRUE(f.open(datei));
        ASSERT_TRUE(lieszeichnung(f, gelesen));
    }
    ASSERT_EQ(gelesen.count(), liste.count());
    for (qint32 i = 0; i < liste.count(); ++i) {
        SCOPED_TRACE(i);
        const tlinie_mincad& a = *liste.get(i)->linie;
        const tlinie_mincad& b = *gelesen.get(i)->linie;
        EXPECT_EQ(b.mybits1, a.mybits1);
        EXPECT_EQ(b.artstrichel, a.artstrichel);
        EXPECT_FLOAT_EQ(b.strichellaenge, a.strichellaenge);
        EXPECT_FLOAT_EQ(b.rmag, a.rmag);
        EXPECT_FLOAT_EQ(b.penw, a.penw);
        EXPECT_EQ(b.myrgb, a.myrgb);
        EXPECT_EQ((std::vector<double>{b.x1, b.y1, b.x2, b.y2}), (std::vector<double>{a.x1, a.y1, a.x2, a.y2}));
        // Drawn alike.
        trace.clear();
        liste.get(i)->zeichne(1, 1, 1);
        const QString vorher = trace.text();
        trace.clear();
        gelesen.get(i)->zeichne(1, 1, 1);
        EXPECT_EQ(trace.text().toStdString(), vorher.toStdString());
    }
    // Written again, the bytes are the same.
    EXPECT_EQ(cadtest::zeichnungsbytes(gelesen, dir.filePath(QStringLiteral("wieder.txt"))), erst);
}

TEST_F(CadGeometriePruefungZeichnen, DimensionLabelRunsAlongTheLineOnPaper)
{
    setwindowsschriften(true);
    auto beschriftung = [&](qint32 bits, double mx, double my, double* winkel) {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_linie_);
        *o.linie = cadtest::linie(20, 20, 120, 120, bits, 20);
        trace.clear();
        o.zeichne(mx, my, 1);
        QString zeichen;
        for (const QString& s : trace.lines())
            if (s.startsWith(QStringLiteral("text "))) {
                zeichen += s.section(u'"', 1, 1);
                *winkel = s.split(u' ')[4].toDouble();
            }
        return zeichen;
    };
    double w = -1;
    // The length in drawing units, sqrt(2) * 100, with two decimals.
    EXPECT_EQ(beschriftung(2, 1, 1, &w), QStringLiteral("141.42"));
    EXPECT_NEAR(w, 45, 0.01);
    // With x drawn twice as large as y the label follows the line on
    // paper: atan2(100 * 2, 100); the text still reads the drawing length.
    EXPECT_EQ(beschriftung(2, 2, 1, &w), QStringLiteral("141.42"));
    EXPECT_NEAR(w, std::atan2(200.0, 100.0) * 180 / M_PI, 0.01);
    setwindowsschriften(false);
}

TEST_F(CadGeometriePruefungZeichnen, ElevationAndGroundwaterSymbolsSitOnTheMiddleOfTheLine)
{
    auto zeichne = [&](qint32 bits) {
        tobjekt_mincad o;
        o.setzeart(tcollecart::cl_linie_);
        *o.linie = cadtest::linie(20, 100, 180, 100, bits, 25);
        trace.clear();
        o.zeichne(1, 1, 1);
        return linien();
    };
    // The line, then a triangle standing on its tip at the middle.
    const auto hoehe = zeichne(16384);
    ASSERT_EQ(hoehe.size(), 4u);
    const Linie linie = hoehe[0];
    const double mitte = (linie.x1 + linie.x2) / 2;
    EXPECT_NEAR(hoehe[1].x1, mitte, 1.5);
    EXPECT_NEAR(hoehe[1].y1, linie.y1, 1.5);
    EXPECT_NEAR(hoehe[3].x2, mitte, 1.5) << "the triangle is closed at its tip";
    EXPECT_NEAR(hoehe[3].y2, linie.y1, 1.5);
    // The base lies on the left of the line (above a line drawn to the
    // right), symmetric about the middle.
    EXPECT_NEAR(hoehe[2].y1, hoehe[2].y2, 1.5);
    EXPECT_NEAR((hoehe[2].x1 + hoehe[2].x2) / 2, mitte, 1.5);
    const double basis = hoehe[2].y1;
    const double d = std::abs(basis - linie.y1) / 2; // the symbol unit, h = 2 d
    // Groundwater: the same triangle and four bars on the other side,
    // half-widths 4, 2.8, 1.6 and 0.4 d at 0.5, 1, 1.5 and 2 d.
    const auto gw = zeichne(32768);
    ASSERT_EQ(gw.size(), 8u);
    for (int k = 1; k <= 4; ++k) {
        SCOPED_TRACE(k);
        const Linie& b = gw[size_t(3 + k)];
        EXPECT_NEAR(std::abs(b.x2 - b.x1) / 2, (4 - 1.2 * (k - 1)) * d, 2);
        EXPECT_NEAR((b.x1 + b.x2) / 2, mitte, 1.5);
        EXPECT_NEAR(std::abs(b.y1 - linie.y1), 0.5 * k * d, 1.5);
        EXPECT_LT((b.y1 - linie.y1) * (basis - linie.y1), 0) << "bars on the other side";
    }
}

TEST_F(CadGeometriePruefungZeichnen, CompositeCurveClampsItsParameter)
{
    // Parameters outside 0 .. 1 stay on the curve: before the start it is
    // the start, beyond the end the end.
    tbezier_mincad b;
    initbezier(b);
    b.xy = {0, 30, 60, 90, 0, 60, 0, 60};
    for (quint8 form : {0, 1}) {
        SCOPED_TRACE(form);
        b.bezarty = form;
        double x = -1, y = -1;
        ASSERT_TRUE(bezierpunktbeiparameter(b, -2.0, x, y));
        EXPECT_NEAR(x, 0, 1e-4);
        EXPECT_NEAR(y, 0, 1e-4);
        ASSERT_TRUE(bezierpunktbeiparameter(b, 7.0, x, y));
        EXPECT_NEAR(x, 90, 1e-4);
        EXPECT_NEAR(y, 60, 1e-4);
        ASSERT_TRUE(bezierpunktbeiparameter(b, 1.0, x, y));
        EXPECT_NEAR(x, 90, 1e-4);
        EXPECT_NEAR(y, 60, 1e-4);
    }
}

TEST_F(CadGeometriePruefungZeichnen, CurveOutlineOpenOrClosedAndTheFilledCircle)
{
    tbezier_mincad b;
    initbezier(b);
    b.xy = {20, 60, 120, 160, 20, 160, 160, 20};
    const struct {
        quint8 form;
        qint32 punkte;
        quint8 schliessen;
        size_t linien;
    } faelle[] = {{2, 10, 6, 9}, {2, 10, 5, 10}, {0, 25, 6, 25}, {1, 25, 5, 26}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(int(f.form) * 10 + f.schliessen);
        b.bezarty = f.form;
        b.anzahlpunkte = f.punkte;
        b.schliessen = f.schliessen;
        trace.clear();
        zeichnebezier(b, true);
        EXPECT_EQ(linien().size(), f.linien);
    }
    // The filled circle: the 50 points of the outline, the last on the first.
    trace.clear();
    fuellekreis(130, 100, 100, 100, 1, 1);
    QStringList fuellungen;
    for (const QString& z : trace.lines())
        if (z.startsWith(QStringLiteral("fill ")))
            fuellungen << z;
    ASSERT_EQ(fuellungen.size(), 1);
    const QStringList f = fuellungen[0].split(u' ');
    const int n = f[4].toInt();
    EXPECT_GE(n, 49);
    EXPECT_LE(n, 50);
    ASSERT_EQ(f.size(), 5 + 2 * n);
    // Every point lies at the same distance from the centre.
    double xa = 1e18, xb = -1e18;
    for (int i = 0; i < n; ++i) {
        xa = std::min(xa, f[5 + 2 * i].toDouble());
        xb = std::max(xb, f[5 + 2 * i].toDouble());
    }
    const double mx = (xa + xb) / 2, r = (xb - xa) / 2;
    double ya = 1e18, yb = -1e18;
    for (int i = 0; i < n; ++i) {
        ya = std::min(ya, f[6 + 2 * i].toDouble());
        yb = std::max(yb, f[6 + 2 * i].toDouble());
    }
    const double my = (ya + yb) / 2;
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(std::hypot(f[5 + 2 * i].toDouble() - mx, f[6 + 2 * i].toDouble() - my), r, 0.01 * r + 2) << i;
    // A scale of 0 fills nothing.
    trace.clear();
    fuellekreis(130, 100, 100, 100, 0, 1);
    EXPECT_FALSE(trace.text().contains(QStringLiteral("fill ")));
}

TEST_F(CadGeometriePruefungZeichnen, HatchLineStrokesRunDownToTheRightAndTheLastIsCut)
{
    ctrmag(25);
    const double d = getzeichenhoehe();
    ASSERT_GT(d, 0);
    const double L = 3 * d, h = 0.4 * L, laenge = 10.5 * L;
    tobjekt_mincad o;
    o.setzeart(tcollecart::cl_linie_);
    *o.linie = cadtest::linie(20, 100, 20 + laenge, 100, 4096, 25);
    trace.clear();
    o.zeichne(1, 1, 1);
    const auto l = linien();
    // Device units: x and y map to (0.05 + 0.9 v / 200) * 12768.
    auto g = [](double v) { return (0.05 + 0.9 * v / 200) * 12768; };
    const double e = g(1) - g(0); // one drawing unit in device units
    // The line, then 11 strokes from P(t) to P(t + L) - h n, t = 0, L, .. 10 L.
    ASSERT_EQ(l.size(), 12u);
    for (int k = 0; k < 11; ++k) {
        SCOPED_TRACE(k);
        Linie s = l[size_t(1 + k)];
        if (s.x1 > s.x2) // a cut stroke may come out the other way round
            s = {s.x2, s.y2, s.x1, s.y1};
        EXPECT_NEAR(s.x1, g(20 + k * L), 2);
        EXPECT_NEAR(s.y1, g(100), 2);
        if (k < 10) {
            EXPECT_NEAR(s.x2, g(20 + (k + 1) * L), 2);
            EXPECT_NEAR(s.y2, g(100) - h * e, 2);
        } else {
            // Cut where the strip ends, half way down.
            EXPECT_NEAR(s.x2, g(20 + laenge), 2);
            EXPECT_NEAR(s.y2, g(100) - 0.5 * h * e, 2);
        }
    }
}

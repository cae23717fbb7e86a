// Trim, break and perpendicular in the drawing editor: intersections worked
// out by hand, the polygon, rectangle and circle outlines, "Alle", the
// confirmation dialogs and one undo step per change.
#include "cad/editor.h"
#include "tests/cad/editortest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QRegularExpression>

#include <cmath>
#include <memory>

using namespace objektdialogtest;

namespace
{

class Trimmen : public editortest::EditorTest
{
  protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        ed->beitrimmendialogzeigen = 6; // the dialog tests switch it on
    }
    /// Appends a line-kind object; its 1-based number.
    qint32 linie(double x1, double y1, double x2, double y2, qint32 tuep = tuep_linie)
    {
        tlinie_mincad l = editorprogramm::linienwerte(x1, y1, x2, y2);
        l.tuep = tuep;
        l.myrgb = {10, 20, 30};
        l.penw = 0.7f;
        return ed->CObjektliste.addline(l) + 1;
    }
    /// Appends the polygon of the points; its 1-based number.
    qint32 polygon(std::initializer_list<std::pair<double, double>> punkte)
    {
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return ed->CObjektliste.addpolygon(p) + 1;
    }
    qint32 quadrat() { return polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}}); }
    const tlinie_mincad& l(qint32 nr) const { return *ed->CObjektliste.get(nr - 1)->linie; }
    bool undo() { return ed->CUndoliste.undo(1, 1, ed->CObjektliste, ed->CRedoliste); }
};

void erwartelinie(const tlinie_mincad& l, double x1, double y1, double x2, double y2, const char* wo)
{
    EXPECT_NEAR(l.x1, x1, 1e-9) << wo;
    EXPECT_NEAR(l.y1, y1, 1e-9) << wo;
    EXPECT_NEAR(l.x2, x2, 1e-9) << wo;
    EXPECT_NEAR(l.y2, y2, 1e-9) << wo;
}

} // namespace

TEST_F(Trimmen, TwoLinesMeetAtTheirIntersection)
{
    // Line 2 is the clicked line, line 1 the chosen one; the end nearer the
    // meeting point moves onto it (the start when both are as near).
    const struct {
        const char* fall;
        double a[4], b[4]; // clicked, chosen
        qint32 was;        // 1 chosen, 2 clicked, 3 both
        double a2[4], b2[4];
    } faelle[] = {
        {"crossing, both", {0, 0, 8, 8}, {0, 6, 10, 6}, 3, {0, 0, 6, 6}, {0, 6, 6, 6}},
        {"crossing, chosen only", {0, 0, 8, 8}, {0, 6, 10, 6}, 1, {0, 0, 8, 8}, {0, 6, 6, 6}},
        {"crossing, clicked only", {0, 0, 8, 8}, {0, 6, 10, 6}, 2, {0, 0, 6, 6}, {0, 6, 10, 6}},
        {"apart, both lengthened", {0, 0, 4, 0}, {6, -3, 6, -1}, 3, {0, 0, 6, 0}, {6, -3, 6, 0}},
        {"start nearer", {6, 2, 0, 2}, {5, 0, 5, 10}, 2, {5, 2, 0, 2}, {5, 0, 5, 10}},
        {"equally near: the start moves", {0, 0, 10, 0}, {5, -1, 5, 1}, 2, {5, 0, 10, 0}, {5, -1, 5, 1}},
        {"touching at an end", {0, 0, 5, 0}, {5, 0, 5, 5}, 3, {0, 0, 5, 0}, {5, 0, 5, 5}},
    };
    for (const auto& f : faelle) {
        ed->CObjektliste.Clear();
        ed->CUndoliste.Clear();
        const qint32 a = linie(f.a[0], f.a[1], f.a[2], f.a[3]);
        const qint32 b = linie(f.b[0], f.b[1], f.b[2], f.b[3]);
        ed->bwaswieknacken = f.was;
        ed->objektesave = true;
        bool behalten = true;
        EXPECT_TRUE(ed->linientrimmen(a, b, behalten)) << f.fall;
        EXPECT_FALSE(behalten) << f.fall;
        EXPECT_FALSE(ed->objektesave) << f.fall;
        erwartelinie(l(a), f.a2[0], f.a2[1], f.a2[2], f.a2[3], f.fall);
        erwartelinie(l(b), f.b2[0], f.b2[1], f.b2[2], f.b2[3], f.fall);
        // One undo step per trimmed line; undoing them restores both.
        EXPECT_EQ(ed->CUndoliste.count(), f.was == 3 ? 2 : 1) << f.fall;
        while (ed->CUndoliste.count() > 0)
            ASSERT_TRUE(undo());
        erwartelinie(l(a), f.a[0], f.a[1], f.a[2], f.a[3], f.fall);
        erwartelinie(l(b), f.b[0], f.b[1], f.b[2], f.b[3], f.fall);
    }
}

TEST_F(Trimmen, ParallelLinesHaveNoIntersection)
{
    const qint32 a = linie(0, 0, 10, 0);
    const qint32 b = linie(0, 1, 10, 1);
    QString text;
    meldung(&text);
    bool behalten = false;
    EXPECT_FALSE(ed->linientrimmen(a, b, behalten));
    EXPECT_EQ(text, QStringLiteral("Kein Schnittpunkt gefunden !"));
    erwartelinie(l(a), 0, 0, 10, 0, "parallel");
    EXPECT_EQ(ed->CUndoliste.count(), 0);
}

TEST_F(Trimmen, TheTrimDialogAsksWhichLineAndCanBeSwitchedOff)
{
    ed->beitrimmendialogzeigen = 5;
    const qint32 a = linie(0, 0, 8, 8);
    const qint32 b = linie(0, 6, 10, 6);
    // Cancel changes nothing.
    imdialog(QStringLiteral("Linie trimmen"), nullptr, QStringLiteral("&Abbruch"));
    bool behalten = false;
    EXPECT_FALSE(ed->linientrimmen(a, b, behalten));
    erwartelinie(l(a), 0, 0, 8, 8, "cancel");
    // "Linie 1 " (the chosen line) and the dialog switched off.
    imdialog(
        QStringLiteral("Linie trimmen"),
        [](TemplateDialog& d) {
            EXPECT_NE(steuerung(d, QStringLiteral("Winkel zwischen beiden Linien = 45.0 °")),
                      0); // the text is shown
            d.click(steuerung(d, QStringLiteral("Linie 1")));
            d.click(steuerung(d, QStringLiteral("Dialogbox weiter zeigen")));
        },
        QStringLiteral("&OK"));
    EXPECT_TRUE(ed->linientrimmen(a, b, behalten));
    EXPECT_EQ(ed->bwaswieknacken, 1);
    EXPECT_EQ(ed->beitrimmendialogzeigen, 6);
    erwartelinie(l(a), 0, 0, 8, 8, "clicked kept");
    erwartelinie(l(b), 0, 6, 6, 6, "chosen trimmed");
    // Without a dialog the last choice applies.
    const qint32 c = linie(0, 3, 3, 3);
    EXPECT_TRUE(ed->linientrimmen(a, c, behalten));
    erwartelinie(l(c), 0, 3, 3, 3, "touching: nothing to move");
    // A tool command shows the dialogs again.
    ed->werkzeugbefehl(116);
    EXPECT_EQ(ed->beitrimmendialogzeigen, 5);
    EXPECT_EQ(ed->binintrimmenknacken, 1);
}

TEST_F(Trimmen, LinesAreTrimmedAtAPolygonOutline)
{
    // The unit square of side 10; modes 5 "außen", 6 "innen".
    const struct {
        const char* fall;
        qint32 modus;
        double vor[4], nach[4];
    } faelle[] = {
        {"outside cut, start inside", 5, {5, 5, 15, 5}, {5, 5, 10, 5}},
        {"outside cut, end inside", 5, {15, 5, 5, 5}, {10, 5, 5, 5}},
        {"inside cut, end inside", 6, {15, 5, 5, 5}, {15, 5, 10, 5}},
        {"inside cut, start inside", 6, {5, 5, 15, 5}, {10, 5, 15, 5}},
        // Both ends outside: the start moves to the first crossing, taking
        // the edges from (P4, P1) on.
        {"both outside, outside cut", 5, {-5, 5, 15, 5}, {0, 5, 15, 5}},
        {"both outside, inside cut", 6, {15, 5, -5, 5}, {0, 5, -5, 5}},
        // A crossing 0.0005 from the start is passed over; the next is
        // taken (the start counts as inside by its neighbours).
        {"near the end", 5, {-0.0005, 5, 20, 5}, {-0.0005, 5, 10, 5}},
    };
    for (const auto& f : faelle) {
        ed->CObjektliste.Clear();
        ed->CUndoliste.Clear();
        const qint32 p = quadrat();
        const qint32 a = linie(f.vor[0], f.vor[1], f.vor[2], f.vor[3]);
        ed->btrimmeninnenaussen = f.modus;
        bool behalten = false;
        EXPECT_TRUE(ed->linientrimmen(a, p, behalten)) << f.fall;
        EXPECT_TRUE(behalten) << f.fall;
        erwartelinie(l(a), f.nach[0], f.nach[1], f.nach[2], f.nach[3], f.fall);
        EXPECT_EQ(ed->CUndoliste.count(), 1) << f.fall;
    }
    // A line whose only crossing is at its own end is not trimmed.
    ed->CObjektliste.Clear();
    const qint32 p = quadrat();
    const qint32 a = linie(9.9995, 5, 20, 5);
    QString text;
    meldung(&text);
    EXPECT_FALSE(ed->linieanpolygontrimmen(p, a, QStringLiteral("Polygon"), QStringLiteral("auf Polygon")));
    EXPECT_EQ(text, QStringLiteral("Kein Schnittpunkt gefunden !"));
}

TEST_F(Trimmen, RectanglesAndCirclesCutLikePolygons)
{
    ed->btrimmeninnenaussen = 5;
    // A chosen rectangle: the clicked line is trimmed at it and the
    // rectangle stays chosen.
    const qint32 r = linie(0, 0, 10, 10, tuep_rechteck);
    const qint32 a = linie(5, 2, 25, 2);
    bool behalten = false;
    EXPECT_TRUE(ed->linientrimmen(a, r, behalten));
    EXPECT_TRUE(behalten);
    erwartelinie(l(a), 5, 2, 10, 2, "rectangle");
    // A clicked filled circle of radius 10 cuts the chosen line at the chord
    // from angle 0 to 2 pi / 49.
    const qint32 k = linie(0, 0, 10, 0, tuep_kreisgefuellt);
    const qint32 b = linie(0, 1, 20, 1);
    EXPECT_TRUE(ed->linientrimmen(k, b, behalten));
    const double s = 2 * M_PI / 49, x = 10 + (10 * std::cos(s) - 10) / (10 * std::sin(s));
    erwartelinie(l(b), 0, 1, x, 1, "circle");
    // The temporary outlines leave nothing behind in the drawing.
    EXPECT_EQ(ed->CObjektliste.count(), 4);
}

TEST_F(Trimmen, AllLinesAtAPolygonWithDeletion)
{
    ed->beitrimmendialogzeigen = 5;
    ed->btrimmeninnenaussen = 5;
    const qint32 p = quadrat();
    const qint32 geklickt = linie(5, 5, 15, 5);
    const qint32 innen[] = {linie(1, 1, 2, 2), linie(3, 3, 4, 4), linie(5, 6, 6, 6)};
    const qint32 gekreuzt[] = {linie(5, 2, 15, 2), linie(5, 8, 15, 8), linie(2, 5, -5, 5),
                               linie(5, 12, 5, 6)};
    const qint32 aussen = linie(-5, 7, 15, 7); // both ends outside: passed over "innen"
    const qint32 fern = linie(20, 20, 30, 30);
    // "innen " and "&Alle      ", then the deletion ticked.
    imdialog(
        QStringLiteral("Bestätigen"),
        [](TemplateDialog& d) {
            EXPECT_NE(steuerung(d, QStringLiteral("Linie trimmen auf Polygon")), 0); // the text is shown
            d.click(steuerung(d, QStringLiteral("innen")));
        },
        QStringLiteral("&Alle"));
    imdialog(
        QStringLiteral("Bestätigen"),
        [](TemplateDialog& d) {
            d.click(steuerung(d, QStringLiteral("Lösche auch ALLE Linien im Polygon")));
        },
        QStringLiteral("&OK"));
    QString text;
    meldung(&text);
    EXPECT_FALSE(
        ed->linieanpolygontrimmen(p, geklickt, QStringLiteral("Polygon"), QStringLiteral("auf Polygon")));
    EXPECT_EQ(ed->btrimmeninnenaussen, 6);
    EXPECT_EQ(text.split(QRegularExpression(QStringLiteral("[\r\n]+"))),
              QStringList({QStringLiteral("3 Linien gelöscht"), QStringLiteral("5 Linien getrimmt")}));
    for (qint32 n : innen)
        EXPECT_TRUE(ed->CObjektliste.get(n - 1)->geloescht) << n;
    erwartelinie(l(geklickt), 10, 5, 15, 5, "clicked");
    erwartelinie(l(gekreuzt[0]), 10, 2, 15, 2, "crossed 1");
    erwartelinie(l(gekreuzt[1]), 10, 8, 15, 8, "crossed 2");
    erwartelinie(l(gekreuzt[2]), 0, 5, -5, 5, "crossed 3");
    erwartelinie(l(gekreuzt[3]), 5, 12, 5, 10, "crossed 4");
    erwartelinie(l(aussen), -5, 7, 15, 7, "outside");
    erwartelinie(l(fern), 20, 20, 30, 30, "far");
    // One step deletes the three, one step per trim.
    EXPECT_EQ(ed->CUndoliste.count(), 6);
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(undo());
    ASSERT_TRUE(undo());
    for (qint32 n : innen)
        EXPECT_FALSE(ed->CObjektliste.get(n - 1)->geloescht) << n;
}

TEST_F(Trimmen, AllLinesOutsideMode)
{
    // "außen " asks nothing more: no deletion, and lines with both ends
    // outside are cut too (at each edge they cross, counted each time).
    ed->btrimmeninnenaussen = 5;
    const qint32 p = quadrat();
    const qint32 a = linie(-5, 5, 15, 5);
    const qint32 b = linie(5, 5, 5, 15);
    QString text;
    meldung(&text);
    EXPECT_TRUE(ed->allelinientrimmen(p, QStringLiteral("Polygon")));
    EXPECT_EQ(text, QStringLiteral("3 Linien getrimmt"));
    erwartelinie(l(a), 0, 5, 10, 5, "both outside, cut twice");
    erwartelinie(l(b), 5, 5, 5, 10, "start inside");
}

TEST_F(Trimmen, BreakingSplitsLinesAtTheirCrossing)
{
    const qint32 a = linie(0, 0, 8, 8);
    const qint32 b = linie(0, 6, 10, 6);
    ed->bwaswieknacken = 3;
    EXPECT_TRUE(ed->linienknacken(a, b));
    ASSERT_EQ(ed->CObjektliste.count(), 4);
    erwartelinie(l(a), 6, 6, 8, 8, "clicked rest");
    erwartelinie(l(b), 6, 6, 10, 6, "chosen rest");
    erwartelinie(l(3), 0, 0, 6, 6, "clicked new");
    erwartelinie(l(4), 0, 6, 6, 6, "chosen new");
    // The new pieces keep the style of their line.
    EXPECT_EQ(l(3).penw, 0.7f);
    EXPECT_EQ(l(3).myrgb.b, 30);
    // A step per move and per new line; undoing all leaves the two lines.
    EXPECT_EQ(ed->CUndoliste.count(), 4);
    while (ed->CUndoliste.count() > 0)
        ASSERT_TRUE(undo());
    erwartelinie(l(a), 0, 0, 8, 8, "undone");
    EXPECT_TRUE(ed->CObjektliste.get(2)->geloescht);
    EXPECT_TRUE(ed->CObjektliste.get(3)->geloescht);
}

TEST_F(Trimmen, BreakingLinesThatDoNotCrossOrOnlyTouch)
{
    const qint32 a = linie(0, 0, 4, 0);
    const qint32 b = linie(6, -3, 6, 3);
    QString text;
    antwort::meldung(&text, 1);
    EXPECT_FALSE(ed->linienknacken(a, b));
    EXPECT_EQ(text, QStringLiteral("Kein Schnittpunkt gefunden !"));
    // Touching at an end: the touching line is not split into a line of no
    // length; the other one is.
    const qint32 c = linie(0, 5, 10, 5);
    const qint32 d = linie(4, 5, 4, 9);
    ed->bwaswieknacken = 3;
    EXPECT_TRUE(ed->linienknacken(c, d));
    ASSERT_EQ(ed->CObjektliste.count(), 5);
    erwartelinie(l(c), 4, 5, 10, 5, "split");
    erwartelinie(l(5), 0, 5, 4, 5, "new piece");
    erwartelinie(l(d), 4, 5, 4, 9, "touching one kept");
}

TEST_F(Trimmen, BreakingAtPolygonsAndRectanglesAsks)
{
    const qint32 p = quadrat();
    const qint32 a = linie(5, 5, 15, 5);
    // "nein" leaves the line whole.
    QString frage;
    antwort::meldung(&frage, 2);
    EXPECT_FALSE(ed->linieanpolygonknacken(p, a));
    EXPECT_EQ(frage, QStringLiteral("Linie knacken ?"));
    EXPECT_EQ(ed->CObjektliste.count(), 2);
    antwort::meldung(nullptr, 1);
    EXPECT_TRUE(ed->linieanpolygonknacken(p, a));
    erwartelinie(l(a), 10, 5, 15, 5, "rest");
    erwartelinie(l(3), 5, 5, 10, 5, "new");
    // A clicked rectangle breaks the chosen line at its outline.
    const qint32 r = linie(20, 0, 30, 10, tuep_rechteck);
    const qint32 b = linie(25, 5, 35, 5);
    antwort::meldung(nullptr, 1);
    EXPECT_TRUE(ed->linienknacken(r, b));
    erwartelinie(l(b), 30, 5, 35, 5, "rectangle rest");
    EXPECT_EQ(ed->CObjektliste.count(), 6);
}

TEST_F(Trimmen, TheLineUnderAPoint)
{
    const qint32 unten = linie(0, 50, 100, 50);
    const qint32 oben = linie(50, 0, 50, 100);
    EXPECT_TRUE(ed->liniefindenbei(50.2, 50.3, false));
    EXPECT_EQ(ed->aktlinie, oben); // searched from the last object
    EXPECT_TRUE(ed->liniefindenbei(20, 50.5, false));
    EXPECT_EQ(ed->aktlinie, unten);
    EXPECT_TRUE(ed->linieanfendx);
    EXPECT_FALSE(ed->liniefindenbei(20, 55, false));
    EXPECT_EQ(ed->aktlinie, 0);
    // A hidden layer is not searched.
    ed->CObjektliste.get(unten - 1)->ebene = 2;
    ed->mincad_ebenen_darstellen_bits = 1;
    EXPECT_FALSE(ed->liniefindenbei(20, 50, false));
    // Extended: inside a rectangle or circle, a filled one repaints.
    const qint32 r = linie(60, 60, 80, 70, tuep_rechteckgefuellt);
    EXPECT_FALSE(ed->liniefindenbei(70, 65, false));
    ed->bildneuzeichnen = false;
    EXPECT_TRUE(ed->liniefindenbei(70, 65, true));
    EXPECT_EQ(ed->aktlinie, r);
    EXPECT_TRUE(ed->bildneuzeichnen);
    const qint32 k = linie(20, 20, 25, 20, tuep_kreis);
    EXPECT_TRUE(ed->liniefindenbei(22, 21, true));
    EXPECT_EQ(ed->aktlinie, k);
    EXPECT_FALSE(ed->liniefindenbei(20, 26, true));
}

TEST_F(Trimmen, TheToolClickTrimsOrBreaksTheChosenObject)
{
    ed->werkzeugbefehl(116);
    ed->beitrimmendialogzeigen = 6;
    const qint32 gewaehlt = linie(0, 30, 30, 30);
    const qint32 geklickt = linie(20, 10, 20, 35);
    ed->KNobjektnr = gewaehlt;
    ed->bwaswieknacken = 3;
    bool behalten = true;
    ed->trimmenknackenbei(20, 20, 0, behalten);
    EXPECT_FALSE(behalten);
    EXPECT_EQ(ed->KNobjektnr, 0); // the selection is removed
    erwartelinie(l(geklickt), 20, 10, 20, 30, "clicked");
    erwartelinie(l(gewaehlt), 0, 30, 20, 30, "chosen");
    // Clicking inside a rectangle trims the chosen line at it.
    const qint32 r = linie(50, 50, 60, 60, tuep_rechteck);
    const qint32 c = linie(55, 55, 70, 55);
    ed->KNobjektnr = c;
    ed->btrimmeninnenaussen = 5;
    ed->trimmenknackenbei(52, 58, 0, behalten);
    EXPECT_FALSE(behalten);
    erwartelinie(l(c), 55, 55, 60, 55, "at the rectangle");
    (void)r;
    // In the break tool the click splits both lines.
    ed->werkzeugbefehl(115);
    ed->beitrimmendialogzeigen = 6;
    const qint32 e = linie(0, 80, 40, 80);
    const qint32 f = linie(10, 70, 10, 90);
    ed->KNobjektnr = e;
    const qint32 vorher = ed->CObjektliste.count();
    ed->trimmenknackenbei(10, 75, 0, behalten);
    EXPECT_EQ(ed->CObjektliste.count(), vorher + 2);
    erwartelinie(l(f), 10, 80, 10, 90, "broken clicked");
    erwartelinie(l(e), 10, 80, 40, 80, "broken chosen");
}

TEST_F(Trimmen, PerpendicularByDialog)
{
    const qint32 a = linie(0, 0, 10, 0);
    // The default 90 degrees, length 1.0, from the middle: 1.0 above it.
    imdialog(
        QStringLiteral("\"Senkrechte\" erzeugen"),
        [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Mitte"))); }, QStringLiteral("&OK"));
    ASSERT_TRUE(ed->senkrechteerzeugen(a, 1));
    ASSERT_EQ(ed->CObjektliste.count(), 2);
    erwartelinie(l(2), 5, 0, 5, 1, "middle");
    EXPECT_EQ(l(2).penw, 0.7f);
    EXPECT_EQ(ed->CUndoliste.count(), 1);
    EXPECT_EQ(ed->wosenkrechteansetzen, 2);
    // Angles are clamped to 5..185 in amount, keeping the sign.
    const struct {
        const char* eingabe;
        double winkel;
    } winkel[] = {{"2", 5}, {"-200", -185}, {"0", 5}, {"-3", -5}, {"120", 120}};
    for (const auto& w : winkel) {
        imdialog(
            QStringLiteral("\"Senkrechte\""),
            [&](TemplateDialog& d) {
                eingeben(d, QStringLiteral("Winkel [°] ="), QString::fromUtf8(w.eingabe));
            },
            QStringLiteral("&OK"));
        ASSERT_TRUE(ed->senkrechteerzeugen(a, 1));
        EXPECT_DOUBLE_EQ(ed->winkelsenkrechte, w.winkel) << w.eingabe;
    }
    // From the end of a polygon's edge 2 (P1 to P2), length 2, angle 90.
    const qint32 p = quadrat();
    imdialog(
        QStringLiteral("\"Senkrechte\""),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
            eingeben(d, QStringLiteral("Länge [m] ="), QStringLiteral("2"));
            d.click(steuerung(d, QStringLiteral("Ende")));
        },
        QStringLiteral("&OK"));
    ASSERT_TRUE(ed->senkrechteerzeugen(p, 2));
    erwartelinie(l(ed->CObjektliste.count()), 10, 0, 10, 2, "polygon edge end");
    // Cancel adds nothing.
    const qint32 n = ed->CObjektliste.count();
    imdialog(QStringLiteral("\"Senkrechte\""), nullptr, QStringLiteral("&Abbruch"));
    EXPECT_FALSE(ed->senkrechteerzeugen(a, 1));
    EXPECT_EQ(ed->CObjektliste.count(), n);
}

TEST_F(Trimmen, PerpendicularOnACircleAndWithTheMouse)
{
    const qint32 k = linie(0, 0, 10, 0, tuep_kreis);
    ed->wosenkrechteansetzen = 1;
    imdialog(
        QStringLiteral("\"Senkrechte\""),
        [](TemplateDialog& d) {
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Anfang"))));
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Ende"))));
            EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("Mitte"))));
        },
        QStringLiteral("&OK"));
    ASSERT_TRUE(ed->senkrechteerzeugen(k, 1));
    EXPECT_EQ(ed->wosenkrechteansetzen, 2);
    // "mit Maus ": the editor waits for the placement.
    imdialog(
        QStringLiteral("\"Senkrechte\""),
        [](TemplateDialog& d) {
            const int maus = steuerung(d, QStringLiteral("mit Maus"));
            d.click(maus);
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Länge [m] =")) + 1));
        },
        QStringLiteral("&OK"));
    const qint32 n = ed->CObjektliste.count();
    ASSERT_TRUE(ed->senkrechteerzeugen(k, 3));
    EXPECT_EQ(ed->CObjektliste.count(), n);
    EXPECT_EQ(ed->bininsenkrechte, 1);
    EXPECT_EQ(ed->artcad, MCtartcad::MCpolyline_);
    EXPECT_TRUE(ed->lbuttonunten);
}

TEST_F(Trimmen, AFullDrawingRefusesTheNewLineWithTheMessage)
{
    // Breaking and the perpendicular appended their line past the object
    // limit; now the drawing stays as it was, without an undo step.
    const qint32 a = linie(0, 0, 8, 8);
    const qint32 b = linie(0, 6, 10, 6);
    while (ed->CObjektliste.count() < kMincadMaxObjekte)
        ed->CObjektliste.add(std::make_unique<tobjekt_mincad>());
    QStringList meldungen;
    antwort::meldung(meldungen, 1);
    ed->bwaswieknacken = 1;
    EXPECT_TRUE(ed->linienknacken(a, b)); // the command ends normally
    erwartelinie(l(b), 0, 6, 10, 6, "not broken");

    imdialog(
        QStringLiteral("\"Senkrechte\" erzeugen"),
        [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("Mitte"))); }, QStringLiteral("&OK"));
    antwort::meldung(meldungen, 1);
    EXPECT_FALSE(ed->senkrechteerzeugen(a, 1));

    ASSERT_EQ(meldungen.size(), 2);
    for (const QString& m : meldungen)
        EXPECT_EQ(m.trimmed(), QStringLiteral("Keine weiteren Objekte !"));
    EXPECT_EQ(ed->CObjektliste.count(), kMincadMaxObjekte);
    EXPECT_EQ(ed->CUndoliste.count(), 0);
    erwartelinie(l(a), 0, 0, 8, 8, "unchanged");
}

// Trim, break and perpendicular, and the selection's handles, window and
// vertex drags, as a user works with them: the editor shown in the running
// program, its tool buttons pressed, the mouse sent through the client
// window and the dialogs answered. One window pixel is one drawing unit, so
// every coordinate below is worked out by hand from the pixels clicked.
//
// Suites:
//   TrimmPruefWerkzeug  - trim and break tools against circles, polygons,
//                         open polylines and at vertices; "Alle"
//   TrimmPruefDialog    - what the trim, break and perpendicular dialogs keep
//                         after OK, "&Abbruch" and Escape; their enable rules
//   TrimmPruefSenkrechte - perpendiculars on rectangle sides, circle chords
//                         and polygon edges from the vertex tool
//   TrimmPruefAuswahl   - window selection from every corner, hover cursors,
//                         scaling and rotating by the handles
//   TrimmPruefKnoten    - vertex drags of curves, rectangles, circles and
//                         polygons with the slope and axis locks
//   TrimmPruefMassstab  - the perpendicular dialog's note on unequal scales
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "tests/cad/editortest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QStringList>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace editorprogramm;
using fenstermaus::M;
using objektdialogtest::imdialog;
using platform::Cursor;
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

/// The trimmed text of the edit after the label.
QString feldtext(TemplateDialog& d, const QString& label) { return d.text(steuerung(d, label) + 1).trimmed(); }

/// Types into the edit after the label.
void tippen(TemplateDialog& d, const QString& label, const QString& wert)
{
    EXPECT_TRUE(d.typeText(steuerung(d, label) + 1, wert)) << label.toStdString();
}

/// The editor shown in the running program, its window one drawing unit a pixel.
class TrimmPruefBasis : public fenstermaus::FensterMausTest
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

    static void rechtsklick(double x, double y)
    {
        maus(M::RightDown, x, y);
        maus(M::RightUp, x, y);
    }
    /// Alt + Backspace, n times.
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
    qint32 form(double x1, double y1, double x2, double y2, qint32 tuep)
    {
        tlinie_mincad l = linienwerte(x1, y1, x2, y2);
        l.tuep = tuep;
        return e->CObjektliste.addline(l);
    }
    qint32 polygon(std::initializer_list<std::pair<double, double>> punkte, quint8 schliessen = 5)
    {
        tpolygon_mincad p;
        initpolygon(p);
        p.schliessen = schliessen;
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return e->CObjektliste.addpolygon(p);
    }
    /// A plain cubic curve through P0 and P3, pulled to P1 and P2.
    qint32 kurve(std::array<double, 8> xy)
    {
        tbezier_mincad b;
        initbezier(b);
        b.bezarty = 2;
        b.xy = xy;
        return e->CObjektliste.addbezier(b);
    }

    tmincad* e = nullptr;
};

class TrimmPruefWerkzeug : public TrimmPruefBasis
{
};
class TrimmPruefDialog : public TrimmPruefBasis
{
};
class TrimmPruefSenkrechte : public TrimmPruefBasis
{
};
class TrimmPruefAuswahl : public TrimmPruefBasis
{
};
class TrimmPruefKnoten : public TrimmPruefBasis
{
};

/// The circle of centre (100, 100) through (100, 130) cuts y = 100 at its
/// first outline point (130, 100) and at the chord between the angles 24 and
/// 25 times 2 pi / 49, which stands upright at x = 100 - 30 cos(pi / 49).
const double kKreisLinks = 100 - 30 * std::cos(M_PI / 49);

} // namespace

// Trim and break tools -------------------------------------------------------------

TEST_F(TrimmPruefWerkzeug, AChosenCircleCutsOneClickedLineAfterAnotherAndStaysChosen)
{
    const qint32 k = form(100, 100, 100, 130, tuep_kreis);
    const qint32 rechts = linie(110, 100, 170, 100); // start inside
    const qint32 links = linie(40, 100, 90, 100);    // end inside
    knopf(116);
    Protokoll p;
    auto innen = [](TemplateDialog& d) { EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("innen")))); };
    antworten(&p, QStringLiteral("&OK"), innen);
    antworten(&p, QStringLiteral("&OK"), innen);
    klick(90, 110); // inside the circle: chooses it
    ASSERT_EQ(e->KNobjektnr, k + 1);
    klick(150, 100);
    // "innen": the part inside the circle goes.
    erwartestrecke(o(rechts), {130, 100, 170, 100}, "right line");
    EXPECT_EQ(e->KNobjektnr, k + 1) << "the circle stays chosen";
    EXPECT_TRUE(e->es_ist_was_selektiert);
    klick(60, 100);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie trimmen auf Kreis"))) << p[0].alles();
    erwartestrecke(o(links), {40, 100, kKreisLinks, 100}, "left line");
    // The circle is still a circle, and its outline copy is gone again.
    EXPECT_TRUE(o(k).istkreis());
    EXPECT_EQ(anzahl(), 3);
    EXPECT_EQ(e->CUndoliste.count(), 2);
    rueckgaengig(2);
    erwartestrecke(o(rechts), {110, 100, 170, 100}, "right back");
    erwartestrecke(o(links), {40, 100, 90, 100}, "left back");
}

TEST_F(TrimmPruefWerkzeug, AChosenLineIsCutAtAClickedPolygonThroughAVertexAndAtAClickedCircle)
{
    const qint32 q = polygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    const qint32 diagonale = linie(100, 100, 180, 180); // leaves the square through its corner (150, 150)
    const qint32 k = form(60, 210, 60, 230, tuep_kreis);
    const qint32 waagerecht = linie(20, 210, 70, 210); // ends inside the circle
    (void)q;
    (void)k;
    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("innen"))));
        d.click(steuerung(d, QStringLiteral("außen")));
    });
    klick(170, 170); // chooses the diagonal
    ASSERT_EQ(e->KNobjektnr, diagonale + 1);
    klick(70, 120); // inside the square, on no line
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Linie trimmen auf Polygon"))) << p[0].alles();
    // "außen" with the start inside: the end moves onto the corner.
    erwartestrecke(o(diagonale), {100, 100, 150, 150}, "diagonal");
    EXPECT_EQ(e->btrimmeninnenaussen, 5);
    // The line was the chosen object: the choice is gone.
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(e->CUndoliste.count(), 1);

    // The dialog shows the choice kept; the start lies outside the circle,
    // so in "außen" the start moves to the crossing.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("außen"))));
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("innen"))));
    });
    klick(30, 210);
    ASSERT_EQ(e->KNobjektnr, waagerecht + 1);
    klick(52, 216); // inside the circle, on no line
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Linie trimmen auf Kreis"))) << p[1].alles();
    erwartestrecke(o(waagerecht), {60 - 20 * std::cos(M_PI / 49), 210, 70, 210}, "at the circle");
    EXPECT_EQ(anzahl(), 4);
    EXPECT_EQ(e->CUndoliste.count(), 2);
    rueckgaengig(2);
    erwartestrecke(o(diagonale), {100, 100, 180, 180}, "diagonal back");
    erwartestrecke(o(waagerecht), {20, 210, 70, 210}, "line back");
}

TEST_F(TrimmPruefWerkzeug, AnOpenPolylineCutsAtItsClosingSideToo)
{
    // An open polyline along the bottom and the right side; its closing
    // side from (150, 150) back to (50, 50) counts as an edge.
    const qint32 zug = polygon({{50, 50}, {150, 50}, {150, 150}}, 6);
    const qint32 l = linie(60, 100, 120, 100); // end below the diagonal: inside
    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&OK"));
    klick(130, 70);
    ASSERT_EQ(e->KNobjektnr, zug + 1);
    klick(70, 100);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    erwartestrecke(o(l), {60, 100, 100, 100}, "cut at the closing side");
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

TEST_F(TrimmPruefWerkzeug, BreakingAtAClickedCircleAsksFirst)
{
    const qint32 k = form(100, 100, 100, 130, tuep_kreis);
    const qint32 l = linie(110, 100, 170, 100);
    (void)k;
    knopf(115);
    Protokoll p;
    // "nein" keeps the line whole and records nothing.
    antworten(&p, QStringLiteral("nein"));
    klick(150, 100);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    klick(90, 110);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    ASSERT_FALSE(p[0].texte.isEmpty());
    EXPECT_EQ(p[0].texte.first(), QStringLiteral("Linie knacken ?"));
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("ja"), QStringLiteral("nein")}));
    erwartestrecke(o(l), {110, 100, 170, 100}, "kept whole");
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // "ja" splits it where it leaves the circle, at the outline point (130, 100).
    antworten(&p, QStringLiteral("ja"));
    klick(150, 100);
    ASSERT_EQ(e->KNobjektnr, l + 1);
    klick(90, 110);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    ASSERT_EQ(anzahl(), 3);
    erwartestrecke(o(l), {130, 100, 170, 100}, "rest");
    erwartestrecke(o(2), {110, 100, 130, 100}, "new piece");
    EXPECT_EQ(o(2).linie->tuep, tuep_linie);
    EXPECT_EQ(e->CUndoliste.count(), 2);
    rueckgaengig(2);
    erwartestrecke(o(l), {110, 100, 170, 100}, "undone");
    EXPECT_EQ(sichtbar(), 2);

    // A line far from the circle: the "Info" box, nothing changes.
    const qint32 fern = linie(20, 30, 40, 30);
    antworten(&p, QString());
    klick(30, 30);
    ASSERT_EQ(e->KNobjektnr, fern + 1);
    klick(90, 110);
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[2].titel, QStringLiteral("Info"));
    ASSERT_FALSE(p[2].texte.isEmpty());
    EXPECT_EQ(p[2].texte.first(), QStringLiteral("Kein Schnittpunkt gefunden !"));
    erwartestrecke(o(fern), {20, 30, 40, 30}, "far line");
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(TrimmPruefWerkzeug, AllCancelledAtTheDeleteQuestionTrimsNothingAndAnEmptyInsideCountsNought)
{
    const qint32 q = polygon({{50, 50}, {150, 50}, {150, 150}, {50, 150}});
    const qint32 l1 = linie(30, 120, 100, 120); // end inside
    const qint32 l2 = linie(130, 100, 180, 100); // start inside
    knopf(116);
    Protokoll p;
    antworten(&p, QStringLiteral("&Alle"));
    antworten(&p, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
        d.setChecked(steuerung(d, QStringLiteral("Lösche auch ALLE Linien im Polygon")), true);
    });
    klick(70, 70); // chooses the square
    ASSERT_EQ(e->KNobjektnr, q + 1);
    klick(40, 120);
    // Two dialogs and no report.
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    erwartestrecke(o(l1), {30, 120, 100, 120}, "l1 kept");
    erwartestrecke(o(l2), {130, 100, 180, 100}, "l2 kept");
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(e->KNobjektnr, q + 1) << "the polygon stays chosen";

    // Again, with the deletion ticked though no line lies wholly inside.
    antworten(&p, QStringLiteral("&Alle"));
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        const int loeschen = steuerung(d, QStringLiteral("Lösche auch ALLE Linien im Polygon"));
        EXPECT_FALSE(d.isChecked(loeschen));
        d.setChecked(loeschen, true);
    });
    antworten(&p, QString());
    klick(40, 120);
    ASSERT_EQ(p.size(), 5u) << verlauf(p);
    EXPECT_EQ(p[4].texte, (QStringList{QStringLiteral("0 Linien gelöscht"), QStringLiteral("2 Linien getrimmt")}))
        << p[4].alles();
    erwartestrecke(o(l1), {30, 120, 50, 120}, "l1");
    erwartestrecke(o(l2), {150, 100, 180, 100}, "l2");
    EXPECT_EQ(sichtbar(), 3);
    rueckgaengig(e->CUndoliste.count());
    erwartestrecke(o(l1), {30, 120, 100, 120}, "l1 back");
    erwartestrecke(o(l2), {130, 100, 180, 100}, "l2 back");
}

// Dialogs ----------------------------------------------------------------------------

TEST_F(TrimmPruefDialog, AbbruchAndEscapeInTheTrimAndBreakDialogsChangeNothingAndKeepTheChoices)
{
    const qint32 q = polygon({{150, 150}, {200, 150}, {200, 200}, {150, 200}});
    const qint32 a = linie(10, 50, 80, 50);
    const qint32 b = linie(60, 20, 60, 90);
    const qint32 c = linie(170, 170, 230, 170); // start inside the square
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        auto verlassen = [escape](TemplateDialog& d) {
            escape ? d.pressEscape() : (void)d.click(steuerung(d, QStringLiteral("&Abbruch")));
        };
        // Trimming two lines: "Linie 1 " ticked, then left.
        knopf(116);
        imdialog(
            QStringLiteral("Linie trimmen"),
            [&](TemplateDialog& d) {
                EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("beide Linien"))));
                d.click(steuerung(d, QStringLiteral("Linie 1")));
                d.click(steuerung(d, QStringLiteral("Dialogbox weiter zeigen")));
                verlassen(d);
            },
            QString());
        klick(25, 50);
        ASSERT_EQ(e->KNobjektnr, a + 1);
        klick(60, 40);
        // Breaking them: the same.
        knopf(115);
        imdialog(
            QStringLiteral("Linie knacken"),
            [&](TemplateDialog& d) {
                EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("beide Linien"))));
                EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("Dialogbox weiter zeigen"))));
                d.click(steuerung(d, QStringLiteral("Linie 2")));
                verlassen(d);
            },
            QString());
        klick(25, 50);
        ASSERT_EQ(e->KNobjektnr, a + 1);
        klick(60, 40);
        // Trimming at the square: "außen " ticked, then left.
        knopf(116);
        imdialog(
            QStringLiteral("Bestätigen"),
            [&](TemplateDialog& d) {
                EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("innen"))));
                d.click(steuerung(d, QStringLiteral("außen")));
                d.click(steuerung(d, QStringLiteral("Dialogbox weiter zeigen")));
                verlassen(d);
            },
            QString());
        klick(160, 190);
        ASSERT_EQ(e->KNobjektnr, q + 1);
        klick(220, 170);

        EXPECT_EQ(e->bwaswieknacken, 3);
        EXPECT_EQ(e->btrimmeninnenaussen, 6);
        EXPECT_EQ(e->beitrimmendialogzeigen, 5);
        erwartestrecke(o(a), {10, 50, 80, 50}, "a");
        erwartestrecke(o(b), {60, 20, 60, 90}, "b");
        erwartestrecke(o(c), {170, 170, 230, 170}, "c");
        EXPECT_EQ(sichtbar(), 4);
        EXPECT_EQ(e->CUndoliste.count(), 0);
    }
}

TEST_F(TrimmPruefDialog, ThePerpendicularKeepsItsValuesAfterOkOnlyAndRaisesTooShortLengths)
{
    const qint32 l = linie(10, 50, 110, 50);
    auto waehlen = [&] {
        knopf(102);
        klick(30, 50);
        ASSERT_EQ(e->KNobjektnr, l + 1);
    };
    // The first dialog: the reference line, the defaults, "mit Maus " ticked
    // and so no length; the same after "&Abbruch" and after Escape.
    for (const bool escape : {false, true}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        waehlen();
        Protokoll p;
        imdialog(
            QStringLiteral("\"Senkrechte\" erzeugen"),
            [&](TemplateDialog& d) {
                const QString laenge = QStringLiteral("Länge [m] =");
                EXPECT_EQ(feldtext(d, laenge), QStringLiteral("1.000"));
                EXPECT_EQ(feldtext(d, QStringLiteral("Winkel [°] =")), QStringLiteral("90.00"));
                EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("mit Maus"))));
                EXPECT_FALSE(d.isEnabled(steuerung(d, laenge) + 1));
                EXPECT_NE(steuerung(d, QStringLiteral("Länge [m] = 100.00")), 0);
                EXPECT_NE(steuerung(d, QStringLiteral("Winkel [°] = 0.0")), 0);
                EXPECT_NE(steuerung(d, QStringLiteral("xa / ya [m] = 10.00 / 50.00")), 0);
                EXPECT_NE(steuerung(d, QStringLiteral("xb / yb [m] = 110.00 / 50.00")), 0);
                for (int id : d.ids())
                    EXPECT_FALSE(d.text(id).contains(QStringLiteral("Maßstäbe"))) << "equal scales: no hint";
                // Choosing a place enables the length; "mit Maus " disables it again.
                d.click(steuerung(d, QStringLiteral("Ende")));
                EXPECT_TRUE(d.isEnabled(steuerung(d, laenge) + 1));
                d.click(steuerung(d, QStringLiteral("mit Maus")));
                EXPECT_FALSE(d.isEnabled(steuerung(d, laenge) + 1));
                d.click(steuerung(d, QStringLiteral("Ende")));
                tippen(d, laenge, QStringLiteral("4"));
                tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("30"));
                escape ? d.pressEscape() : (void)d.click(steuerung(d, QStringLiteral("&Abbruch")));
            },
            QString());
        rechtsklick(60, 50);
        EXPECT_EQ(anzahl(), 1);
        EXPECT_EQ(e->CUndoliste.count(), 0);
        EXPECT_EQ(e->bininsenkrechte, 0);
        EXPECT_EQ(e->wosenkrechteansetzen, 4);
        EXPECT_DOUBLE_EQ(e->laengesenkrechte, 1.0);
        EXPECT_DOUBLE_EQ(e->winkelsenkrechte, 90.0);
    }

    // OK: 4 at 30 degrees from the end (110, 50).
    waehlen();
    imdialog(
        QStringLiteral("\"Senkrechte\" erzeugen"),
        [](TemplateDialog& d) {
            d.click(steuerung(d, QStringLiteral("Ende")));
            tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("4"));
            tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("30"));
        },
        QStringLiteral("&OK"));
    rechtsklick(60, 50);
    ASSERT_EQ(anzahl(), 2);
    erwartestrecke(o(1), {110, 50, 110 + 2 * std::sqrt(3.0), 52}, "30 degrees from the end");
    EXPECT_EQ(e->CUndoliste.count(), 1);

    // The next dialog shows them; a length of 0 and one below 0 become 0.01.
    const struct {
        const char* eingabe;
        double laenge;
    } faelle[] = {{"0", 0.01}, {"-3", 0.01}};
    const char* gezeigt[][3] = {{"4.000", "30.00", "Ende"}, {"0.010", "-90.00", "Anfang"}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(faelle[i].eingabe);
        waehlen();
        imdialog(
            QStringLiteral("\"Senkrechte\" erzeugen"),
            [&](TemplateDialog& d) {
                EXPECT_EQ(feldtext(d, QStringLiteral("Länge [m] =")), QString::fromLatin1(gezeigt[i][0]));
                EXPECT_EQ(feldtext(d, QStringLiteral("Winkel [°] =")), QString::fromLatin1(gezeigt[i][1]));
                EXPECT_TRUE(d.isChecked(steuerung(d, QString::fromLatin1(gezeigt[i][2]))));
                EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Länge [m] =")) + 1));
                d.click(steuerung(d, QStringLiteral("Anfang")));
                tippen(d, QStringLiteral("Länge [m] ="), QString::fromLatin1(faelle[i].eingabe));
                tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("-90"));
            },
            QStringLiteral("&OK"));
        // The edit may say that it raised the value; that box is answered
        // when it comes and not asked for.
        Protokoll meldungen;
        antworten(&meldungen, QString());
        const qint32 vorher = anzahl();
        rechtsklick(60, 50);
        if (platform::pendingResponders() > 0)
            platform::clearResponders();
        for (const Gezeigt& g : meldungen)
            EXPECT_TRUE(g.enthaelt(QStringLiteral("0.010"))) << g.alles();
        ASSERT_EQ(anzahl(), vorher + 1);
        erwartestrecke(o(vorher), {10, 50, 10, 50 - faelle[i].laenge}, "short one");
        EXPECT_DOUBLE_EQ(e->laengesenkrechte, faelle[i].laenge);
    }
    EXPECT_EQ(e->CUndoliste.count(), 3);
    rueckgaengig(3);
    EXPECT_EQ(sichtbar(), 1);
}

TEST_F(TrimmPruefDialog, OnACircleOnlyTheMiddleOrTheMouseCanBeChosen)
{
    const qint32 k = form(100, 100, 100, 130, tuep_kreis);
    knopf(102);
    klick(90, 110);
    ASSERT_EQ(e->KNobjektnr, k + 1);
    // The right press on the circle's first chord, at its start (130, 100).
    imdialog(
        QStringLiteral("\"Senkrechte\" erzeugen"),
        [](TemplateDialog& d) {
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Anfang"))));
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Ende"))));
            EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Mitte"))));
            // "mit Maus " was the last choice: it stays ticked.
            EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("mit Maus"))));
            EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("Mitte"))));
            d.click(steuerung(d, QStringLiteral("Mitte")));
            tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("10"));
        },
        QStringLiteral("&OK"));
    rechtsklick(130, 100);
    ASSERT_EQ(anzahl(), 2);
    // From the chord's middle at a right angle to it, towards the centre.
    const double s = 2 * M_PI / 49;
    const double ax = 130, ay = 100, bx = 100 + 30 * std::cos(s), by = 100 + 30 * std::sin(s);
    const double beta = std::atan2(by - ay, bx - ax);
    const double fx = (ax + bx) / 2, fy = (ay + by) / 2;
    erwartestrecke(o(1), {fx, fy, fx + 10 * std::cos(beta + M_PI / 2), fy + 10 * std::sin(beta + M_PI / 2)},
                   "from the chord");
    EXPECT_LT(o(1).linie->x2, fx) << "it points inwards";
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

// Perpendiculars from the vertex tool -------------------------------------------------

TEST_F(TrimmPruefSenkrechte, EachSideOfARectangleIsTheReferenceInTheRectanglesStyle)
{
    tlinie_mincad r = linienwerte(20, 20, 60, 50);
    r.tuep = tuep_rechteck;
    r.myrgb = {10, 20, 30};
    r.penw = 0.7f;
    r.artstrichel = 2;
    r.strichellaenge = 3.0f;
    const qint32 rechteck = e->CObjektliste.addline(r);
    const struct Fall {
        double px, py; // right press on the side
        const char* wo;
        const char* laenge; // the side's length and direction as shown
        const char* winkel;
        const char* xaya;
        Strecke neu; // 5 long at 90 degrees
    } faelle[] = {
        {40, 20, "Mitte", "40.00", "0.0", "60.00 / 20.00", {40, 20, 40, 25}},
        {60, 35, "Mitte", "30.00", "90.0", "60.00 / 50.00", {60, 35, 55, 35}},
        {60, 35, "Anfang", nullptr, nullptr, nullptr, {60, 20, 55, 20}},
        {60, 35, "Ende", nullptr, nullptr, nullptr, {60, 50, 55, 50}},
        {40, 50, "Mitte", "40.00", "180.0", "20.00 / 50.00", {40, 50, 40, 45}},
        {20, 35, "Mitte", "30.00", nullptr, nullptr, {20, 35, 25, 35}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.px << "," << f.py << " " << f.wo);
        knopf(102);
        klick(40, 35);
        ASSERT_EQ(e->KNobjektnr, rechteck + 1);
        imdialog(
            QStringLiteral("\"Senkrechte\" erzeugen"),
            [&](TemplateDialog& d) {
                if (f.laenge) {
                    EXPECT_NE(steuerung(d, QStringLiteral("Länge [m] = ") + QString::fromLatin1(f.laenge)), 0);
                }
                if (f.winkel) {
                    EXPECT_NE(steuerung(d, QStringLiteral("Winkel [°] = ") + QString::fromLatin1(f.winkel)), 0);
                }
                if (f.xaya) {
                    EXPECT_NE(steuerung(d, QStringLiteral("xb / yb [m] = ") + QString::fromLatin1(f.xaya)), 0);
                }
                d.click(steuerung(d, QString::fromLatin1(f.wo)));
                tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("5"));
                tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
            },
            QStringLiteral("&OK"));
        const qint32 vorher = anzahl();
        rechtsklick(f.px, f.py);
        ASSERT_EQ(anzahl(), vorher + 1);
        const tobjekt_mincad& n = o(vorher);
        erwartestrecke(n, f.neu, f.wo);
        ASSERT_TRUE(n.linie);
        EXPECT_EQ(n.linie->tuep, tuep_linie);
        EXPECT_EQ(n.linie->myrgb, (rcolor_ext{10, 20, 30}));
        EXPECT_FLOAT_EQ(n.linie->penw, 0.7f);
        EXPECT_EQ(n.linie->artstrichel, 2);
        EXPECT_FLOAT_EQ(n.linie->strichellaenge, 3.0f);
    }
    EXPECT_TRUE(o(rechteck).istrechteck());
    EXPECT_EQ(e->CUndoliste.count(), 6);
    rueckgaengig(6);
    EXPECT_EQ(sichtbar(), 1);
}

TEST_F(TrimmPruefSenkrechte, APolygonsClosingEdgeIsTheReferenceInItsOutlinePen)
{
    tpolygon_mincad p;
    initpolygon(p);
    p.pyg.add(100, 100);
    p.pyg.add(160, 100);
    p.pyg.add(160, 140);
    p.myumrisstift.r = 200;
    p.myumrisstift.penwidth = 0.35f;
    p.rahmartst = 1;
    p.rahmlstrich = 4.0f;
    const qint32 pg = e->CObjektliste.addpolygon(p);
    knopf(102);
    klick(140, 110);
    ASSERT_EQ(e->KNobjektnr, pg + 1);
    Protokoll prot;
    antworten(&prot, QStringLiteral("&OK"), [](TemplateDialog& d) {
        d.click(steuerung(d, QStringLiteral("Mitte")));
        tippen(d, QStringLiteral("Länge [m] ="), QStringLiteral("5"));
        tippen(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
    });
    // (130, 120) is the middle of the edge from the last point back to the first.
    rechtsklick(130, 120);
    ASSERT_EQ(prot.size(), 1u);
    EXPECT_TRUE(prot[0].enthaelt(QStringLiteral("Länge [m] = 72.11"))) << prot[0].alles();
    EXPECT_TRUE(prot[0].enthaelt(QStringLiteral("xa / ya [m] = 160.00 / 140.00"))) << prot[0].alles();
    ASSERT_EQ(anzahl(), 2);
    // The edge runs along (-60, -40); turned by +90 degrees: (40, -60) / sqrt(5200).
    const double n = std::sqrt(5200.0);
    erwartestrecke(o(1), {130, 120, 130 + 5 * 40 / n, 120 - 5 * 60 / n}, "from the closing edge");
    EXPECT_EQ(o(1).linie->myrgb.r, 200);
    EXPECT_FLOAT_EQ(o(1).linie->penw, 0.35f);
    EXPECT_EQ(o(1).linie->artstrichel, 1);
    EXPECT_FLOAT_EQ(o(1).linie->strichellaenge, 4.0f);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    rueckgaengig();
    EXPECT_EQ(sichtbar(), 1);
}

// Selecting, scaling and rotating --------------------------------------------------------

TEST_F(TrimmPruefAuswahl, AWindowFromAnyCornerSelectsWhatLiesStrictlyInside)
{
    const qint32 a = linie(100, 100, 140, 120);
    const qint32 kreis = form(120, 130, 120, 165, tuep_kreis);   // only its centre inside
    const qint32 amrand = linie(100, 130, 150, 130);            // its end on the border
    const qint32 k = kurve({100, 100, 140, 140, 95, 155, 155, 95}); // curve up to y 140, handles at 155
    const qint32 halb = polygon({{95, 95}, {145, 95}, {145, 160}});
    const qint32 klein = polygon({{110, 92}, {130, 92}, {120, 98}});
    const int erwartet[] = {1, 1, 0, 1, 0, 1};
    const qint32 nr[] = {a, kreis, amrand, k, halb, klein};
    const struct {
        double x1, y1, x2, y2;
    } fenster[] = {{90, 90, 150, 150}, {150, 150, 90, 90}, {90, 150, 150, 90}, {150, 90, 90, 150}};
    knopf(101);
    for (const auto& f : fenster) {
        SCOPED_TRACE(testing::Message() << f.x1 << "," << f.y1 << " -> " << f.x2 << "," << f.y2);
        ziehen(f.x1, f.y1, f.x2, f.y2);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(o(nr[i]).janein, erwartet[i]) << i;
        EXPECT_TRUE(e->es_ist_was_selektiert);
        EXPECT_EQ(e->CUndoliste.count(), 0);
        klick(10, 10); // outside the frame: clears
        ASSERT_FALSE(e->es_ist_was_selektiert);
    }
    // A window that stops on the curve's highest point leaves it out.
    ziehen(90, 90, 150, 140);
    EXPECT_EQ(o(k).janein, 0);
    EXPECT_EQ(o(a).janein, 1);
}

TEST_F(TrimmPruefAuswahl, TheCursorShowsWhatAPressWouldGrab)
{
    const qint32 r = form(100, 100, 140, 120, tuep_rechteck);
    knopf(101);
    // Without a selection the cursor stays as it is.
    platform::setCursor(Cursor::Cross);
    maus(M::Move, 120, 110);
    EXPECT_EQ(platform::currentCursor(), Cursor::Cross);
    klick(120, 110);
    ASSERT_EQ(o(r).janein, 1);
    ASSERT_DOUBLE_EQ(e->xsel1, 100);
    ASSERT_DOUBLE_EQ(e->ysel2, 120);

    const struct Fall {
        double x, y;
        const char* wo;
        Cursor ohne, mitshift;
    } faelle[] = {
        {96, 96, "lower left", Cursor::SizeAll, Cursor::SizeNESW},
        {96, 124, "upper left", Cursor::SizeAll, Cursor::SizeNWSE},
        {144, 124, "upper right", Cursor::SizeAll, Cursor::SizeNESW},
        {144, 96, "lower right", Cursor::SizeAll, Cursor::SizeNWSE},
        {120, 96, "lower middle", Cursor::SizeNS, Cursor::SizeNS},
        {96, 110, "left middle", Cursor::SizeWE, Cursor::SizeWE},
        {120, 124, "upper middle", Cursor::SizeNS, Cursor::SizeNS},
        {144, 110, "right middle", Cursor::SizeWE, Cursor::SizeWE},
        {120, 80, "rotation", Cursor::SizeAll, Cursor::SizeAll},
        {120, 110, "inside", Cursor::SizeAll, Cursor::SizeAll},
        {200, 200, "outside", Cursor::Arrow, Cursor::Arrow},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        maus(M::Move, f.x, f.y);
        EXPECT_EQ(platform::currentCursor(), f.ohne);
        {
            Taste shift(platform::VK_LSHIFT);
            maus(M::Move, f.x, f.y);
            EXPECT_EQ(platform::currentCursor(), f.mitshift);
        }
    }
    // Inside the frame the X and Y keys tell a level move.
    {
        Taste x('X');
        maus(M::Move, 120, 110);
        EXPECT_EQ(platform::currentCursor(), Cursor::SizeWE);
    }
    {
        Taste y('Y');
        maus(M::Move, 120, 110);
        EXPECT_EQ(platform::currentCursor(), Cursor::SizeNS);
    }
}

TEST_F(TrimmPruefAuswahl, DuringADragTheCursorChosenAtThePressStays)
{
    const qint32 r = form(100, 100, 140, 120, tuep_rechteck);
    knopf(101);
    klick(120, 110);
    ASSERT_EQ(o(r).janein, 1);
    // The upper right handle grabbed with Shift: the diagonal cursor, also
    // once Shift is let go.
    maus(M::Move, 144, 124);
    {
        Taste shift(platform::VK_LSHIFT);
        maus(M::Move, 144, 124);
        maus(M::LeftDown, 144, 124);
        EXPECT_EQ(platform::currentCursor(), Cursor::SizeNESW) << "at the press";
    }
    maus(M::Move, 150, 130);
    EXPECT_EQ(platform::currentCursor(), Cursor::SizeNESW) << "during the drag";
    maus(M::LeftUp, 150, 130);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    // A move begun with the X key held shows the level cursor all along.
    maus(M::Move, 120, 110);
    {
        Taste x('X');
        maus(M::Move, 120, 110);
        maus(M::LeftDown, 120, 110);
    }
    maus(M::Move, 130, 120);
    EXPECT_EQ(platform::currentCursor(), Cursor::SizeWE) << "during the move";
    maus(M::LeftUp, 130, 120);
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

TEST_F(TrimmPruefAuswahl, ScalingACurveAndAFlatLineByTheirMiddleHandlesIsOneStepBothWays)
{
    // The plain curve (100, 100), (100, 160), (140, 160), (140, 100) rises to
    // y 145 at its middle: the frame is 100..140 x 100..145.
    const qint32 k = kurve({100, 100, 140, 140, 100, 160, 160, 100});
    knopf(101);
    klick(120, 120);
    ASSERT_EQ(o(k).janein, 1);
    ASSERT_NEAR(e->ysel2, 145, 1e-9);
    // The upper middle handle, dragged from 149 to 190: twice as high about y 100.
    maus(M::Move, 120, 149);
    maus(M::LeftDown, 120, 149);
    maus(M::Move, 120, 170);
    maus(M::Move, 120, 190);
    EXPECT_EQ(statusbar->holetext(1), QStringLiteral("dx = 100.00 %  /  dy = 200.00 %"));
    maus(M::LeftUp, 120, 190);
    const std::array<double, 8> hoch = {100, 100, 140, 140, 100, 220, 220, 100};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(o(k).bezier->xy[size_t(i)], hoch[size_t(i)], 1e-9) << i;
    EXPECT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(o(k).bezier->xy[size_t(i)], (std::array<double, 8>{100, 100, 140, 140, 100, 160, 160, 100})[size_t(i)],
                    1e-9)
            << i;
    knopf(109);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(o(k).bezier->xy[size_t(i)], hoch[size_t(i)], 1e-9) << i;

    // An upright line has a frame of no width: the upper middle handle
    // stretches it in y and leaves x alone, also on undo and redo.
    klick(10, 250); // clears
    const qint32 senkrecht = linie(60, 40, 60, 80);
    klick(60, 60);
    ASSERT_EQ(o(senkrecht).janein, 1);
    ASSERT_EQ(o(k).janein, 0);
    maus(M::Move, 60, 84);
    maus(M::LeftDown, 60, 84);
    maus(M::Move, 60, 100);
    maus(M::Move, 60, 120);
    maus(M::LeftUp, 60, 120);
    erwartestrecke(o(senkrecht), {60, 40, 60, 120}, "stretched");
    knopf(108);
    erwartestrecke(o(senkrecht), {60, 40, 60, 80}, "undone");
    knopf(109);
    erwartestrecke(o(senkrecht), {60, 40, 60, 120}, "redone");
    // A level line and its right middle handle, the same way round.
    klick(10, 250);
    const qint32 waagerecht = linie(20, 200, 60, 200);
    klick(40, 200);
    ASSERT_EQ(o(waagerecht).janein, 1);
    maus(M::Move, 64, 200);
    maus(M::LeftDown, 64, 200);
    maus(M::Move, 80, 200);
    maus(M::Move, 100, 200);
    maus(M::LeftUp, 100, 200);
    erwartestrecke(o(waagerecht), {20, 200, 100, 200}, "widened");
    knopf(108);
    erwartestrecke(o(waagerecht), {20, 200, 60, 200}, "undone");
    knopf(109);
    erwartestrecke(o(waagerecht), {20, 200, 100, 200}, "redone");
}

TEST_F(TrimmPruefAuswahl, TheRotationHandleTurnsACircleAboutItsCentreByTheAngleShown)
{
    // Centre (100, 100), radius 20: the frame is 80..120 both ways, the
    // rotation handle 20 pixels below its lower edge at (100, 60).
    const qint32 k = form(100, 100, 100, 120, tuep_kreis);
    knopf(101);
    klick(95, 100);
    ASSERT_EQ(o(k).janein, 1);
    const struct Fall {
        double x, y;
        const char* text;
        double rx, ry; // the circle point afterwards
    } faelle[] = {
        {140, 100, "Drehwinkel = 90.00 °", 80, 100},
        {100, 140, "Drehwinkel = 180.00 °", 100, 80},
        {60, 100, "Drehwinkel = 270.00 °", 120, 100},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        ASSERT_TRUE(e->es_ist_was_selektiert);
        maus(M::Move, 100, 60);
        maus(M::LeftDown, 100, 60);
        maus(M::Move, 110, 62);
        maus(M::Move, f.x, f.y);
        EXPECT_EQ(statusbar->holetext(1), QString::fromUtf8(f.text));
        maus(M::LeftUp, f.x, f.y);
        erwartestrecke(o(k), {100, 100, f.rx, f.ry}, "turned");
        EXPECT_TRUE(o(k).istkreis());
        EXPECT_EQ(e->CUndoliste.count(), 1);
        rueckgaengig();
        erwartestrecke(o(k), {100, 100, 100, 120}, "undone");
        EXPECT_EQ(e->CUndoliste.count(), 0);
    }
}

// Vertex drags ------------------------------------------------------------------------

TEST_F(TrimmPruefKnoten, CurvePointsRectangleCornersAndTheCircleRimFollowTheMouse)
{
    const qint32 k = kurve({100, 100, 140, 140, 100, 160, 160, 100});
    const qint32 r = form(20, 20, 60, 50, tuep_rechteck);
    const qint32 kreis = form(200, 200, 200, 220, tuep_kreis);
    knopf(102);

    // The curve: chosen inside, its third point dragged.
    klick(120, 120);
    ASSERT_EQ(e->KNobjektnr, k + 1);
    ziehen(140, 160, 170, 200);
    const std::array<double, 8> neu = {100, 100, 170, 140, 100, 160, 200, 100};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(o(k).bezier->xy[size_t(i)], neu[size_t(i)], 1e-9) << i;
    ASSERT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(e->CUndoliste.last()->myakt, tcollecundoart::ud_knotmove_);

    // The rectangle's second corner.
    knopf(102);
    klick(40, 35);
    ASSERT_EQ(e->KNobjektnr, r + 1);
    ziehen(60, 50, 80, 70);
    erwartestrecke(o(r), {20, 20, 80, 70}, "rectangle");
    EXPECT_TRUE(o(r).istrechteck());

    // The circle's rim point: a larger circle about the same centre.
    knopf(102);
    klick(195, 200);
    ASSERT_EQ(e->KNobjektnr, kreis + 1);
    ziehen(200, 220, 200, 240);
    erwartestrecke(o(kreis), {200, 200, 200, 240}, "circle");

    EXPECT_EQ(e->CUndoliste.count(), 3);
    rueckgaengig(3);
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(o(k).bezier->xy[size_t(i)], (std::array<double, 8>{100, 100, 140, 140, 100, 160, 160, 100})[size_t(i)],
                    1e-9)
            << i;
    erwartestrecke(o(r), {20, 20, 60, 50}, "rectangle back");
    erwartestrecke(o(kreis), {200, 200, 200, 220}, "circle back");
}

TEST_F(TrimmPruefKnoten, ShiftKeepsALinesSlopeAndXOrYKeepAPolygonPointsLevel)
{
    const struct Fall {
        const char* wo;
        Strecke linie;
        double zx, zy; // where the end is dragged with Shift
        Strecke danach;
    } faelle[] = {
        // Slope 0.5: y follows x from the start.
        {"flat", {100, 100, 140, 120}, 160, 150, {100, 100, 160, 130}},
        // Slope 3: x follows y.
        {"steep", {100, 100, 110, 130}, 150, 160, {100, 100, 120, 160}},
        // Slope -1: x follows y.
        {"falling", {100, 100, 120, 80}, 150, 60, {100, 100, 140, 60}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.wo);
        e->CObjektliste.Clear();
        e->CUndoliste.Clear();
        const qint32 l = linie(f.linie.x1, f.linie.y1, f.linie.x2, f.linie.y2);
        knopf(102);
        klick((f.linie.x1 + f.linie.x2) / 2, (f.linie.y1 + f.linie.y2) / 2);
        ASSERT_EQ(e->KNobjektnr, l + 1);
        {
            Taste shift(platform::VK_LSHIFT);
            ziehen(f.linie.x2, f.linie.y2, f.zx, f.zy);
        }
        erwartestrecke(o(l), f.danach, f.wo);
        EXPECT_EQ(e->CUndoliste.count(), 1);
        rueckgaengig();
        erwartestrecke(o(l), f.linie, "undone");
    }

    // A polygon point dragged with the X key keeps its y, with the Y key its x.
    e->CObjektliste.Clear();
    e->CUndoliste.Clear();
    const qint32 pg = polygon({{100, 100}, {160, 100}, {160, 140}});
    const auto& punkte = o(pg).polyg->pyg;
    const struct {
        int taste;
        double x, y;
    } sperren[] = {{'X', 175, 140}, {'Y', 160, 170}};
    for (const auto& s : sperren) {
        SCOPED_TRACE(char(s.taste));
        knopf(102);
        klick(140, 110);
        ASSERT_EQ(e->KNobjektnr, pg + 1);
        {
            Taste t(s.taste);
            ziehen(160, 140, 175, 170);
        }
        EXPECT_DOUBLE_EQ(punkte.getxwert(3), s.x);
        EXPECT_DOUBLE_EQ(punkte.getywert(3), s.y);
        EXPECT_DOUBLE_EQ(punkte.getxwert(2), 160);
        EXPECT_DOUBLE_EQ(punkte.getywert(2), 100);
        EXPECT_EQ(e->CUndoliste.count(), 1);
        rueckgaengig();
        EXPECT_DOUBLE_EQ(punkte.getxwert(3), 160);
        EXPECT_DOUBLE_EQ(punkte.getywert(3), 140);
    }
}

// The perpendicular dialog with unequal scales (the editor on its own) ------------------

class TrimmPruefMassstab : public editortest::EditorTest
{
};

TEST_F(TrimmPruefMassstab, UnequalScalesAreNotedAboveTheReferenceLine)
{
    tlinie_mincad l = linienwerte(0, 0, 10, 0);
    const qint32 nr = ed->CObjektliste.addline(l) + 1;
    for (const double mx : {1.0, 2.0}) {
        SCOPED_TRACE(mx);
        ed->mx_mx = mx;
        bool hinweis = false, rahmen = false;
        imdialog(
            QStringLiteral("\"Senkrechte\" erzeugen"),
            [&](TemplateDialog& d) {
                for (int id : d.ids()) {
                    hinweis |= d.text(id).trimmed() == QStringLiteral("Maßstäbe in x und y sind unterschiedlich");
                    rahmen |= d.type(id) == platform::DialogControlType::GroupBox &&
                              d.text(id).trimmed() == QStringLiteral("Hinweis");
                }
            },
            QStringLiteral("&Abbruch"));
        EXPECT_FALSE(ed->senkrechteerzeugen(nr, 1));
        EXPECT_EQ(hinweis, mx != 1.0);
        EXPECT_EQ(rahmen, mx != 1.0);
    }
    EXPECT_EQ(ed->CObjektliste.count(), 1);
}

// Typing coordinates: the vertex dialog of every object kind, the paged
// polygon coordinate dialog, the Bezier, polar and delta dialogs and the
// curve's step count, with numbers at their edges and text that is no
// number; then the same dialogs on the user's path through the editor (the
// vertex tool's right press, the property dialog of a double click), their
// undo steps, and the values typed surviving the document's save and open.
#include "base/globale.h"
#include "cad/dialogkoordinaten.h"
#include "cad/dialogobjekt.h"
#include "cad/editor.h"
#include "cad/objektliste.h"
#include "tests/cad/cadtest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cmath>
#include <functional>
#include <vector>

using namespace cadtest;
using namespace objektdialogtest;

namespace
{

using Punkte = std::vector<std::pair<double, double>>;

// Copies the polygon's points into a plain list so that tests can compare all of them at once. The
// polygon counts its points from 1 and the list from 0, so point 3 is found at index 2. The object
// must be a polygon, since polyg is read without a check.
Punkte punktevon(const tobjekt_mincad& o)
{
    Punkte v;
    for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
        v.emplace_back(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i));
    return v;
}

// Tells NaN and infinity apart from a merely wrong number. An empty list counts as finite.
bool allesendlich(const Punkte& p)
{
    for (const auto& [x, y] : p)
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
    return true;
}

/// The numbers of the point rows a coordinate page shows (labels reading a
/// whole number), in their order.
std::vector<int> zeilennummern(TemplateDialog& d)
{
    std::vector<int> n;
    for (int id : d.ids()) {
        // Edits are left out, because the value in one could itself read as a whole number and be
        // taken for a row label.
        if (d.type(id) != platform::DialogControlType::Text)
            continue;
        bool ok = false;
        // The whole text must be a number: "13" is a row, while "13 Wertepaare" fails the
        // conversion and is skipped.
        const int k = d.text(id).trimmed().toInt(&ok);
        if (ok)
            n.push_back(k);
    }
    return n;
}

/// Whether a control reading `text` (blanks aside) is there.
bool hat(TemplateDialog& d, const QString& text)
{
    // Group boxes are passed over, so a frame with the same caption cannot stand in for the button
    // or text looked for.
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text.trimmed())
            return true;
    return false;
}

// Runs the dialogs directly on objects in a list of its own, without the editor. The helpers put
// an object into liste and hand back a reference to the stored one, so a test sees what a dialog
// did to it. Some tests hold several such references while more objects are added, and so rely on
// the list not moving its objects.
class CadKoordDialog : public DialogTest
{
  protected:
    tobjekt_mincad& polygon(const Punkte& punkte)
    {
        tpolygon_mincad p;
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return *liste.get(liste.addpolygon(p));
    }
    // Point i lies at (i, 100 + i), so the value tells which point it came from: row 5 must show x
    // 5 and y 105, and a point shifted by one row is noticed at once.
    tobjekt_mincad& reihe(int n)
    {
        Punkte p;
        for (int i = 1; i <= n; ++i)
            p.emplace_back(i, 100 + i);
        return polygon(p);
    }
    // The same four numbers serve lines, rectangles and circles; tuep alone decides which kind the
    // dialog sees.
    tobjekt_mincad& linienobjekt(qint32 tuep, double x1, double y1, double x2, double y2)
    {
        tlinie_mincad l = linie(x1, y1, x2, y2, 0);
        l.tuep = tuep;
        return *liste.get(liste.addline(l));
    }
    // The array holds the four x values first and then the four y values. The default is therefore
    // the curve through the control points (0, 0), (5, 10), (15, 10) and (20, 0), and point n,
    // counted from 0, has its y at index n + 4.
    tobjekt_mincad& kurve(std::array<double, 8> xy = {0, 5, 15, 20, 0, 10, 10, 0})
    {
        tbezier_mincad b;
        b.xy = xy;
        return *liste.get(liste.addbezier(b));
    }
    // The two units differ on purpose in effect: a dialog that put the x unit on the y row would
    // no longer have the labels "x [cm]:" and "y [kN]:" by which the tests find the edits.
    qint32 knoten(tobjekt_mincad& o, qint32 inr)
    {
        return editknot(o, nullptr, inr, QStringLiteral("[cm]"), QStringLiteral("[kN]"), 6);
    }
    bool koordinaten(tobjekt_mincad& o)
    {
        return polygonkoordinateneingeben(o, QStringLiteral("[m]"), QStringLiteral("[m]"));
    }
    // What the property dialog reports besides the object itself lands in the fixture's a, which
    // the tests here do not look at.
    bool oeffnen(tobjekt_mincad& o)
    {
        return edit(o, nullptr, QStringLiteral("[m]"), QStringLiteral("[m]"), 1, a.loeschen, a.alsstandard,
                    a.getstandard, a.inpolywand, a.hinvor, 6);
    }

    TObjektliste liste;
    Ausgaben a;
};

/// How a dialog took one typed text on OK.
struct Eingabe {
    bool geschlossen = false;   ///< OK closed the dialog
    QStringList meldungen;      ///< the boxes shown meanwhile
};

/// Queues a responder for the next builder dialog that types `wert` into
/// the edit `feldnr` (counted from the label `label`), presses OK and, when
/// the dialog stays open, "&Abbruch"; and two answers for boxes on the way
/// (the caller clears what is left).
void tippeundok(Eingabe& e, const QString& label, int versatz, const QString& wert)
{
    // The responder runs only when the dialog opens, after this function has returned. The texts
    // are therefore captured by copy, while e is captured by reference and must outlive the dialog
    // call.
    platform::queueResponder([&e, label, versatz, wert](platform::ModalRequest& r) {
        auto& d = antwort::fenster(r);
        // The edit is addressed by its distance from the label's id: 1 is the first edit after the
        // label, 2 the second, which in a coordinate row is the y value.
        EXPECT_TRUE(d.typeText(steuerung(d, label) + versatz, wert));
        // A refusal shows its message box while this click is still running, so the box takes the
        // next answer in the queue. That is why the two box answers are queued behind this
        // responder and not before it.
        d.click(steuerung(d, QStringLiteral("&OK")));
        e.geschlossen = d.isEnded();
        if (!e.geschlossen)
            d.click(steuerung(d, QStringLiteral("&Abbruch")));
        return 0;
    });
    antwort::meldung(e.meldungen, 1);
    antwort::meldung(e.meldungen, 1);
}

/// As imdialog, but a box or menu where the dialog was expected fails the
/// test with what it showed instead of being taken for the dialog.
void dialog(const QString& titel, std::function<void(TemplateDialog&)> handeln, const QString& knopf)
{
    // Everything is captured by copy because the responder outlives this call. A handler passed in
    // may still refer to a test's locals, as long as the dialog runs before they go out of scope.
    platform::queueResponder([=](platform::ModalRequest& r) {
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "expected the dialog " << titel.toStdString() << ", shown: kind " << int(r.kind) << " "
                          << r.title.toStdString() << " / " << r.text.toStdString();
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        EXPECT_TRUE(d.title().startsWith(titel)) << d.title().toStdString() << " is not " << titel.toStdString();
        // An empty handler, passed as {}, only checks the title and presses the button.
        if (handeln)
            handeln(d);
        // The button is pressed after the handler, so whatever the handler typed is in the edits
        // by then. An empty name presses nothing.
        if (!knopf.isEmpty()) {
            EXPECT_TRUE(d.click(steuerung(d, knopf))) << knopf.toStdString();
        }
        return 0;
    });
}

} // namespace

// The vertex dialog -----------------------------------------------------------------------

TEST_F(CadKoordDialog, VertexDialogShowsThePointOfEachKindUnderItsTitle)
{
    // A 3-4-5 triangle pointing down and left: the length is 5 and the angle is atan2(-4, -3),
    // which is -126.87 degrees. A plain arctangent of 4/3 would give 53.13 and lose the quadrant.
    tobjekt_mincad& schraeg = linienobjekt(tuep_linie, 0, 0, -3, -4);
    // Both ends coincide, so the line has no direction; the title must show length and angle as
    // zero.
    tobjekt_mincad& nullang = linienobjekt(tuep_linie, 2, 2, 2, 2);
    tobjekt_mincad& rechteck = linienobjekt(tuep_rechteck, 1, 2, 11, 22);
    tobjekt_mincad& kreis = linienobjekt(tuep_kreisgefuellt, 50, 60, 53, 64);
    tobjekt_mincad& fuenfeck = polygon({{0, 0}, {10, 0}, {12, 8}, {5, 14}, {-2.5, 8.125}});
    tobjekt_mincad& k = kurve({1, 2, 3, 4, 5, 6, 7, -8.5});
    // The layer number is expected at the end of each title as "#7".
    for (tobjekt_mincad* o : {&schraeg, &nullang, &rechteck, &kreis, &fuenfeck, &k})
        o->ebene = 7;
    // Vertex numbers of lines and polygons start at 1, those of a curve at 0, so curve vertex 0 is
    // titled "Bezier-Nr. 1" and vertex 3 shows xy[3] and xy[7]. A line vertex of 9 is treated as
    // the second end. Cancelling reports knoten_nichts for rectangle and circle, but
    // knoten_unveraendert for the other kinds.
    const struct Fall {
        tobjekt_mincad* o;
        qint32 inr;
        const char* titel;
        const char* x;
        const char* y;
        bool knoepfe;
        qint32 abbruch;
    } faelle[] = {
        {&schraeg, 1, "Linie (L = 5.0000 / W = -126.87 °)", "0.0000", "0.0000", false, knoten_unveraendert},
        {&schraeg, 2, "Linie (L = 5.0000 / W = -126.87 °)", "-3.0000", "-4.0000", false, knoten_unveraendert},
        {&schraeg, 9, "Linie (L = 5.0000 / W = -126.87 °)", "-3.0000", "-4.0000", false, knoten_unveraendert},
        {&nullang, 1, "Linie (L = 0.0000 / W = 0.00 °)", "2.0000", "2.0000", false, knoten_unveraendert},
        {&rechteck, 2, "Rechteck ", "11.0000", "22.0000", false, knoten_nichts},
        {&kreis, 1, "Kreis ", "50.0000", "60.0000", false, knoten_nichts},
        {&kreis, 2, "Kreis ", "53.0000", "64.0000", false, knoten_nichts},
        {&fuenfeck, 1, "Polygonpunkt-Nr. 1", "0.0000", "0.0000", true, knoten_unveraendert},
        {&fuenfeck, 5, "Polygonpunkt-Nr. 5", "-2.5000", "8.1250", true, knoten_unveraendert},
        {&k, 0, "Bezier-Nr. 1", "1.0000", "5.0000", false, knoten_unveraendert},
        {&k, 3, "Bezier-Nr. 4", "4.0000", "-8.5000", false, knoten_unveraendert},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.titel) + " vertex " + std::to_string(f.inr));
        // The object's values are recorded before the dialog, so that the comparison after the
        // cancel covers more than the one point shown.
        const QStringList vorher = werte(*f.o);
        QString titel;
        // The dialog helper compares only the start of the title; the full title is kept here so
        // that its end can be checked after the dialog has closed.
        dialog(QString::fromUtf8(f.titel), [&](TemplateDialog& d) {
            titel = d.title();
            // The units of x and y each at their own row.
            EXPECT_EQ(feld(d, QStringLiteral("x [cm]:")), QString::fromLatin1(f.x));
            EXPECT_EQ(feld(d, QStringLiteral("y [kN]:")), QString::fromLatin1(f.y));
            EXPECT_EQ(hat(d, QStringLiteral("einfügen")), f.knoepfe);
            EXPECT_EQ(hat(d, QStringLiteral("löschen")), f.knoepfe);
            // With five points the polygon can spare one, so the delete button must be usable.
            if (f.knoepfe) {
                EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("löschen"))));
            }
            // Typed, then cancelled.
            eingeben(d, QStringLiteral("x [cm]:"), QStringLiteral("99"));
        }, QStringLiteral("&Abbruch"));
        EXPECT_EQ(knoten(*f.o, f.inr), f.abbruch);
        EXPECT_TRUE(titel.endsWith(QStringLiteral("   #7"))) << titel.toStdString();
        EXPECT_EQ(werte(*f.o), vorher);
    }
}

TEST_F(CadKoordDialog, VertexDialogTakesNumbersAtTheirEdgesExactlyAndRefusesWhatIsNoNumber)
{
    // Numbers a user may type: each lands in the point exactly.
    const struct Gut {
        const char* text;
        double wert;
    } gute[] = {
        {"-1", -1},
        {"2147483648", 2147483648.0},
        {"-2147483649", -2147483649.0},
        {"0.000001", 0.000001},
        {"-12345.6789012345", -12345.6789012345},
        {"  7.5  ", 7.5},
        {"1e6", 1e6},
    };
    for (const Gut& g : gute) {
        SCOPED_TRACE(g.text);
        // Each number gets a fresh polygon whose vertex 2 is (2, 1). No number in the table equals
        // 2, so an x left untouched cannot pass for one that was accepted.
        tobjekt_mincad& o = polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}});
        Eingabe e;
        tippeundok(e, QStringLiteral("x [cm]:"), 1, QString::fromLatin1(g.text));
        const qint32 r = knoten(o, 2);
        // An accepted number shows no box, which leaves the two box answers in the queue. They
        // must go before the next round, or they would answer its dialog.
        platform::clearResponders();
        ASSERT_TRUE(e.geschlossen) << e.meldungen.join(QLatin1Char('/')).toStdString();
        EXPECT_TRUE(e.meldungen.isEmpty());
        EXPECT_EQ(r, knoten_bewegt);
        // Compared without tolerance: a value rounded to the four decimals the dialog shows would
        // fail for 0.000001, which would become 0.
        EXPECT_EQ(o.polyg->pyg.getxwert(2), g.wert);
        EXPECT_EQ(o.polyg->pyg.getywert(2), 1);
    }

    // Texts that are no number, or no number a coordinate can hold: the
    // dialog says so and the point stays; if the dialog closes, the point
    // must still hold a finite number (a decimal comma may be read as the
    // point it means).
    const char* schlechte[] = {"nan", "NaN", "inf", "-inf", "1e309", "-1e309", "", "   ", "abc", "1.5.2", "1,5"};
    // One kind of object under test: machen builds a new one for each text, so a point spoilt in
    // one round does not reach the next, and punkt reads back the vertex that inr addresses.
    struct Objekt {
        const char* was;
        std::function<tobjekt_mincad&()> machen;
        qint32 inr;
        std::function<std::pair<double, double>(const tobjekt_mincad&)> punkt;
    };
    // The vertex addressed is (2, 2) in all three. The curve counts from 0, so its vertex 2 is the
    // third point, stored in xy[2] and xy[6].
    const Objekt objekte[] = {
        {"polygon", [&]() -> tobjekt_mincad& { return polygon({{1, 1}, {2, 1}, {2, 2}, {1, 2}}); }, 3,
         [](const tobjekt_mincad& o) { return std::make_pair(o.polyg->pyg.getxwert(3), o.polyg->pyg.getywert(3)); }},
        {"line", [&]() -> tobjekt_mincad& { return linienobjekt(tuep_linie, 1, 1, 2, 2); }, 2,
         [](const tobjekt_mincad& o) { return std::make_pair(o.linie->x2, o.linie->y2); }},
        {"curve", [&]() -> tobjekt_mincad& { return kurve({1, 2, 2, 1, 1, 1, 2, 2}); }, 2,
         [](const tobjekt_mincad& o) { return std::make_pair(o.bezier->xy[2], o.bezier->xy[6]); }},
    };
    // Three kinds, two axes and eleven texts give 66 rounds; the trace names the combination that
    // failed.
    for (const Objekt& ob : objekte)
        for (const char* achse : {"x [cm]:", "y [kN]:"})
            for (const char* s : schlechte) {
                SCOPED_TRACE(std::string(ob.was) + " " + achse + " \"" + s + "\"");
                tobjekt_mincad& o = ob.machen();
                const auto vorher = ob.punkt(o);
                Eingabe e;
                tippeundok(e, QString::fromUtf8(achse), 1, QString::fromLatin1(s));
                const qint32 r = knoten(o, ob.inr);
                platform::clearResponders();
                const auto nachher = ob.punkt(o);
                // This is checked whichever way the dialog ended, and apart from the comparisons
                // below, so that a NaN or infinity in the point is reported as such.
                EXPECT_TRUE(std::isfinite(nachher.first) && std::isfinite(nachher.second))
                    << nachher.first << " " << nachher.second;
                // There are three permitted outcomes. If the dialog stayed open, there must have
                // been exactly one message and no change. If it closed on "1,5", the value must be
                // 1.5, not 1 or 15. If it closed on any other text, the point must be what it was.
                if (!e.geschlossen) {
                    EXPECT_EQ(e.meldungen.size(), 1) << "refused without a word";
                    EXPECT_EQ(r, knoten_unveraendert);
                    EXPECT_EQ(nachher, vorher);
                } else if (QByteArray(s) == "1,5") {
                    // The axis label's first letter tells which coordinate was typed into.
                    const double neu = achse[0] == 'x' ? nachher.first : nachher.second;
                    EXPECT_EQ(neu, 1.5) << "the comma was misread";
                } else {
                    EXPECT_EQ(nachher, vorher) << "a text that is no number moved the point";
                }
            }
}

// A new vertex goes in front of the addressed one, halfway from its predecessor, and the
// predecessor of the first vertex is the last. Inserting at 1 gives the middle of (-2, 8) and (0,
// 0), which is (-1, 4); inserting at 5 gives the middle of (5, 14) and (-2, 8), which is (1.5,
// 11).
TEST_F(CadKoordDialog, FirstAndLastVertexDeletedAndInsertedKeepTheOthersInOrder)
{
    const Punkte fuenf = {{0, 0}, {10, 0}, {12, 8}, {5, 14}, {-2, 8}};
    struct Fall {
        const char* knopf;
        qint32 inr;
        qint32 ergebnis;
        Punkte nachher;
    };
    const Fall faelle[] = {
        {"löschen", 1, knoten_geloescht, {{10, 0}, {12, 8}, {5, 14}, {-2, 8}}},
        {"löschen", 5, knoten_geloescht, {{0, 0}, {10, 0}, {12, 8}, {5, 14}}},
        {"einfügen", 1, knoten_eingefuegt, {{-1, 4}, {0, 0}, {10, 0}, {12, 8}, {5, 14}, {-2, 8}}},
        {"einfügen", 5, knoten_eingefuegt, {{0, 0}, {10, 0}, {12, 8}, {5, 14}, {1.5, 11}, {-2, 8}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " " + std::to_string(f.inr));
        // Each case starts from all five points again, since the operation changes the polygon in
        // place.
        tobjekt_mincad& o = polygon(fuenf);
        // What is typed before the button does not reach the points.
        dialog(QStringLiteral("Polygonpunkt-Nr. ") + QString::number(f.inr), [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("x [cm]:"), QStringLiteral("77"));
        }, QString::fromUtf8(f.knopf));
        EXPECT_EQ(knoten(o, f.inr), f.ergebnis);
        EXPECT_EQ(punktevon(o), f.nachher);
    }
    // Down to the triangle from the first vertex each time.
    tobjekt_mincad& o = polygon(fuenf);
    // Five points become four, then three. The third call must be refused, because two points
    // would no longer enclose an area.
    EXPECT_TRUE(deleteknot(o, 1));
    EXPECT_TRUE(deleteknot(o, 1));
    EXPECT_FALSE(deleteknot(o, 1));
    EXPECT_EQ(punktevon(o), (Punkte{{12, 8}, {5, 14}, {-2, 8}}));
    // On a triangle the dialog itself must already lock the delete button, while inserting stays
    // possible. Pressing OK on untouched values counts as no change.
    dialog(QStringLiteral("Polygonpunkt-Nr. 1"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("löschen"))));
        EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("einfügen"))));
    }, QStringLiteral("&OK"));
    EXPECT_EQ(knoten(o, 1), knoten_unveraendert);
    // Neither operation works on another kind or a deleted polygon.
    tobjekt_mincad& l = linienobjekt(tuep_linie, 0, 0, 1, 1);
    EXPECT_FALSE(insertknot(l, 1));
    EXPECT_FALSE(deleteknot(l, 1));
    tobjekt_mincad& weg = polygon(fuenf);
    // The mark is set directly and leaves the points in place, so the last comparison can show
    // that both refused calls touched none of them.
    weg.geloescht = true;
    EXPECT_FALSE(insertknot(weg, 2));
    EXPECT_FALSE(deleteknot(weg, 2));
    EXPECT_EQ(punktevon(weg), fuenf);
}

// The polygon's coordinate pages -----------------------------------------------------------

TEST_F(CadKoordDialog, PagesAreKeptWithinThePolygonAtBothEnds)
{
    // One button is pressed per page shown, so knoepfe and seiten have the same length: the page
    // at position i is the one on which button i is pressed.
    struct Fall {
        int anzahl;
        std::vector<const char*> knoepfe;
        std::vector<std::pair<int, int>> seiten; // the rows of each page shown
    };
    // Pages advance by twelve, but the last one is moved up so that it stays full: for 25 points
    // the third page would start at 25 and is shown from 14. Going back counts in pages, not in
    // rows. From 14..25 it leads to 13..24, whereas twelve rows up from 14 would give 2..13.
    const Fall faelle[] = {
        // Forward past the end stays on the last page; back from there is the first.
        {13, {"&vor", "&vor", "&zurück", "&OK"}, {{1, 12}, {2, 13}, {2, 13}, {1, 12}}},
        // Back from the first page stays there; forward then is the second.
        {13, {"&zurück", "&vor", "&OK"}, {{1, 12}, {1, 12}, {2, 13}}},
        {25, {"&vor", "&vor", "&vor", "&zurück", "&OK"}, {{1, 12}, {13, 24}, {14, 25}, {14, 25}, {13, 24}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.anzahl);
        tobjekt_mincad& o = reihe(f.anzahl);
        std::vector<std::pair<int, int>> gezeigt;
        // All pages are answered by one call of koordinaten further down, so the whole chain of
        // responders has to be queued before it, in the order of the pages.
        for (const char* k : f.knoepfe)
            dialog(QStringLiteral("Koordinaten Polygon"), [&](TemplateDialog& d) {
                const std::vector<int> n = zeilennummern(d);
                // Guards front() and back() below. A failure leaves only this handler; the helper
                // still presses the button, so the chain of pages goes on to its end.
                ASSERT_FALSE(n.empty());
                gezeigt.emplace_back(n.front(), n.back());
                EXPECT_EQ(int(n.size()), 12);
                EXPECT_TRUE(hat(d, QString::number(f.anzahl) + QStringLiteral(" Wertepaare")));
            }, QString::fromUtf8(k));
        EXPECT_TRUE(koordinaten(o));
        EXPECT_EQ(gezeigt, f.seiten);
    }

    // Exactly twelve points: one page, no page buttons, no count.
    tobjekt_mincad& zwoelf = reihe(12);
    dialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        const std::vector<int> n = zeilennummern(d);
        EXPECT_EQ(n.front(), 1);
        EXPECT_EQ(n.back(), 12);
        EXPECT_FALSE(hat(d, QStringLiteral("&vor")));
        EXPECT_FALSE(hat(d, QStringLiteral("&zurück")));
        EXPECT_FALSE(hat(d, QStringLiteral("12 Wertepaare")));
        // Row 12 is the last one on the page, and the edit next to its label is the x value, read
        // back after OK as getxwert(12).
        eingeben(d, QStringLiteral("12"), QStringLiteral("-12.5"));
    }, QStringLiteral("&OK"));
    EXPECT_TRUE(koordinaten(zwoelf));
    EXPECT_EQ(zwoelf.polyg->pyg.getxwert(12), -12.5);
}

// Follows one working copy across three page views. Each page button has to store the edits of the
// page it leaves, and the next page has to be filled from that copy and not from the polygon.
TEST_F(CadKoordDialog, APointOnTwoPagesKeepsItsLatestEditAndEveryOtherPointItsValue)
{
    // 13 points: page 1 shows 1..12, page 2 shows 2..13, so points 2..12
    // stand on both.
    tobjekt_mincad& o = reihe(13);
    const Punkte vorher = punktevon(o);
    dialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("5"), QStringLiteral("-5"));
        // Two ids after the label is the y edit; eingeben in the line above reaches the x edit.
        d.typeText(steuerung(d, QStringLiteral("1")) + 2, QStringLiteral("0.125"));
    }, QStringLiteral("&vor"));
    dialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("5")), QStringLiteral("-5.00000")) << "the working copy took the edit";
        eingeben(d, QStringLiteral("5"), QStringLiteral("-55.5"));
        d.typeText(steuerung(d, QStringLiteral("13")) + 2, QStringLiteral("2147483648"));
    }, QStringLiteral("&zurück"));
    dialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("5")), QStringLiteral("-55.50000"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(koordinaten(o));
    Punkte soll = vorher;
    // Indices count from 0: point 1 got a new y, point 5 holds the second of its two edits, and
    // point 13 got its y on the second page. Comparing the whole list shows that the other ten
    // points kept their values.
    soll[0].second = 0.125;
    soll[4].first = -55.5;
    soll[12].second = 2147483648.0;
    EXPECT_EQ(punktevon(o), soll);
}

TEST_F(CadKoordDialog, TextThatIsNoNumberNeverReachesThePolygonThroughThePageButtons)
{
    // The page buttons close the page without the check of OK: whatever they
    // take must still be a number, and a page's OK must check or keep.
    const char* schlechte[] = {"nan", "inf", "-inf", "1e309", "abc", ""};
    for (const char* knopf : {"&vor", "&OK"})
        for (const char* s : schlechte) {
            SCOPED_TRACE(std::string(knopf) + " \"" + s + "\"");
            tobjekt_mincad& o = reihe(13);
            const Punkte vorher = punktevon(o);
            QStringList meldungen;
            bool offen = false;
            // The first page: the text goes into the x of point 3, which with 13 points stands on
            // both pages, so the second page can show what became of it. A page that refuses is
            // left by cancelling.
            platform::queueResponder([&](platform::ModalRequest& r) {
                auto& d = antwort::fenster(r);
                EXPECT_TRUE(d.typeText(steuerung(d, QStringLiteral("3")) + 1, QString::fromLatin1(s)));
                d.click(steuerung(d, QString::fromUtf8(knopf)));
                if (!d.isEnded()) {
                    offen = true;
                    d.click(steuerung(d, QStringLiteral("&Abbruch")));
                }
                return 0;
            });
            // The next page, when there is one, is confirmed.
            platform::queueResponder([&](platform::ModalRequest& r) {
                // What comes second depends on the first page. A refusal brings a message box and
                // an accepted page button brings the next page, so this responder has to handle
                // either.
                if (r.kind == platform::ModalKind::MessageBox) {
                    meldungen << r.text;
                    return 1;
                }
                auto& d = antwort::fenster(r);
                EXPECT_FALSE(d.text(steuerung(d, QStringLiteral("3")) + 1).contains(QStringLiteral("nan"),
                                                                                    Qt::CaseInsensitive));
                d.click(steuerung(d, QStringLiteral("&OK")));
                // Should the second page refuse its own OK, it is cancelled, as the modal call
                // would otherwise not return.
                if (!d.isEnded())
                    d.click(steuerung(d, QStringLiteral("&Abbruch")));
                return 0;
            });
            antwort::meldung(meldungen, 1);
            antwort::meldung(meldungen, 1);
            // The result is not checked, because both a refusal and a kept old value are allowed;
            // only the points and the message decide.
            koordinaten(o);
            platform::clearResponders();
            const Punkte nachher = punktevon(o);
            EXPECT_TRUE(allesendlich(nachher)) << nachher[2].first;
            EXPECT_EQ(nachher, vorher) << "point 3 became " << nachher[2].first;
            // A text quietly replaced by the old value needs no message, but a page that stays
            // open must say why.
            if (offen) {
                EXPECT_FALSE(meldungen.isEmpty()) << "refused without a word";
            }
        }
}

// Bezier, polar and delta dialogs, the curve's step count ------------------------------------

TEST_F(CadKoordDialog, BezierPointsTakeEdgeNumbersExactlyAndRefuseOverflow)
{
    tobjekt_mincad& k = kurve();
    dialog(QStringLiteral("Koordinaten Bezierspline"), [](TemplateDialog& d) {
        // Label n plus 1 is the x of point n, stored at index n - 1, and plus 2 is its y, at index
        // n + 3. The y typed for point 2 is therefore expected in xy[5].
        d.typeText(steuerung(d, QStringLiteral("1")) + 1, QStringLiteral("-1"));
        d.typeText(steuerung(d, QStringLiteral("2")) + 2, QStringLiteral("2147483648"));
        d.typeText(steuerung(d, QStringLiteral("4")) + 1, QStringLiteral("0.00001"));
        d.typeText(steuerung(d, QStringLiteral("4")) + 2, QStringLiteral("-98765.4321"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(bezierkoordinateneingeben(k, QStringLiteral("[m]"), QStringLiteral("[m]")));
    EXPECT_EQ(k.bezier->xy, (std::array<double, 8>{-1, 5, 15, 0.00001, 0, 2147483648.0, 10, -98765.4321}));

    for (const char* s : {"1e309", "nan", "-inf"}) {
        SCOPED_TRACE(s);
        const auto vorher = k.bezier->xy;
        Eingabe e;
        // The text goes into the y of point 3, that is xy[6]. Whether the dialog closes is left
        // open, but the curve must stay as it was either way.
        tippeundok(e, QStringLiteral("3"), 2, QString::fromLatin1(s));
        const bool ok = bezierkoordinateneingeben(k, QStringLiteral("[m]"), QStringLiteral("[m]"));
        platform::clearResponders();
        for (double v : k.bezier->xy)
            EXPECT_TRUE(std::isfinite(v));
        EXPECT_EQ(k.bezier->xy, vorher);
        if (!e.geschlossen) {
            EXPECT_FALSE(ok);
            EXPECT_EQ(e.meldungen.size(), 1);
        }
    }
}

TEST_F(CadKoordDialog, PolarAndDeltaKeepAnUntouchedLineAndShowAZeroLengthOne)
{
    // OK without typing: the end point stays where it was (within rounding
    // of the arithmetic), though the edits show fewer decimals.
    const double x1 = 1.23456789, y1 = -2.98765432, x2 = 7.00001234, y2 = 3.5;
    // The dialogs change their arguments in place, so copies are passed and the constants stay for
    // comparison.
    double a = x1, b = y1, c = x2, d = y2;
    dialog(QStringLiteral("Polarkoordinaten"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(polarkoordinateneingeben(a, b, c, d, QStringLiteral("[m]")));
    EXPECT_NEAR(a, x1, 1e-12);
    EXPECT_NEAR(b, y1, 1e-12);
    // The end point goes through radius and angle and back, which costs a few last digits.
    // Rebuilding it from the three decimals shown could be off by as much as 0.0005 in the radius
    // alone, far outside this tolerance.
    EXPECT_NEAR(c, x2, 1e-9);
    EXPECT_NEAR(d, y2, 1e-9);
    a = x1, b = y1, c = x2, d = y2;
    dialog(QStringLiteral("Delta Koordinaten"), {}, QStringLiteral("&OK"));
    ASSERT_TRUE(deltakoordinateneingeben(a, b, c, d, QStringLiteral("[m]")));
    EXPECT_NEAR(a, x1, 1e-12);
    EXPECT_NEAR(b, y1, 1e-12);
    EXPECT_NEAR(c, x2, 1e-9);
    EXPECT_NEAR(d, y2, 1e-9);

    // A line of no length: radius and angle 0, never "nan".
    a = 4, b = 4, c = 4, d = 4;
    dialog(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& dlg) {
        EXPECT_EQ(feld(dlg, QStringLiteral("Radius [m]")), QStringLiteral("0.000"));
        EXPECT_EQ(feld(dlg, QStringLiteral("Winkel [°]:")), QStringLiteral("0.000"));
        // From (4, 4), a radius of 2 at 450 degrees, one full turn plus 90, points straight up and
        // ends at (4, 6).
        eingeben(dlg, QStringLiteral("Radius [m]"), QStringLiteral("2"));
        eingeben(dlg, QStringLiteral("Winkel [°]:"), QStringLiteral("450"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(polarkoordinateneingeben(a, b, c, d, QStringLiteral("[m]")));
    EXPECT_NEAR(c, 4, 1e-12);
    EXPECT_NEAR(d, 6, 1e-12);

    // Negative radius and offsets are numbers like any other.
    a = 0, b = 0, c = 1, d = 0;
    dialog(QStringLiteral("Polarkoordinaten"), [](TemplateDialog& dlg) {
        // A radius of -1 at angle 0 runs against the direction, from (0, 0) to (-1, 0).
        eingeben(dlg, QStringLiteral("Radius [m]"), QStringLiteral("-1"));
        eingeben(dlg, QStringLiteral("Winkel [°]:"), QStringLiteral("0"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(polarkoordinateneingeben(a, b, c, d, QStringLiteral("[m]")));
    EXPECT_NEAR(c, -1, 1e-12);
    dialog(QStringLiteral("Delta Koordinaten"), [](TemplateDialog& dlg) {
        eingeben(dlg, QStringLiteral("dx [m]:"), QStringLiteral("-2147483648"));
        eingeben(dlg, QStringLiteral("dy [m]:"), QStringLiteral("-1"));
    }, QStringLiteral("&OK"));
    ASSERT_TRUE(deltakoordinateneingeben(a, b, c, d, QStringLiteral("[m]")));
    // The start is still (0, 0) from the polar step, so the end point equals the typed offsets
    // exactly and needs no tolerance.
    EXPECT_EQ(c, -2147483648.0);
    EXPECT_EQ(d, -1);

    // Overflowing text is refused in both, and nothing moves.
    for (const char* feldname : {"Radius [m]", "dx [m]:"}) {
        SCOPED_TRACE(feldname);
        a = 1, b = 2, c = 3, d = 4;
        Eingabe e;
        tippeundok(e, QString::fromUtf8(feldname), 1, QStringLiteral("1e309"));
        // The first letter of the label chooses the dialog: "Radius" belongs to the polar one,
        // "dx" to the delta one.
        const bool ok = feldname[0] == 'R' ? polarkoordinateneingeben(a, b, c, d, QStringLiteral("[m]"))
                                           : deltakoordinateneingeben(a, b, c, d, QStringLiteral("[m]"));
        platform::clearResponders();
        // Here the refusal itself is required; closing with the old values would not be enough.
        EXPECT_FALSE(e.geschlossen);
        EXPECT_FALSE(ok);
        EXPECT_EQ((std::vector<double>{a, b, c, d}), (std::vector<double>{1, 2, 3, 4}));
    }
}

TEST_F(CadKoordDialog, CurveStepCountAtTheEdgesOfItsEdit)
{
    // The count is held to 6 .. 200; a number its edit cannot hold is
    // refused, or held to the end of the range it lies beyond, never
    // wrapped round to the other end.
    const struct Fall {
        // The large numbers show a wrap in 16 bits: 65542 would become 6 and 32768 would become
        // -32768, both ending at the lower limit instead of 200, while -32769 would become 32767
        // and end at 200 instead of 6.
        const char* text;
        qint32 anzahl;
        bool abweisbar; // may be refused with a message instead
    } faelle[] = {{"-1", 6, false},      {"0", 6, false},      {"6", 6, false},
                  {"200", 200, false},   {"201", 200, false},  {"32767", 200, false},
                  {"32768", 200, true},  {"65542", 200, true}, {"2147483648", 200, true},
                  {"-32769", 6, true},   {"-2147483649", 6, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.text);
        tbezier_mincad b;
        b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
        // The starting count lies inside the range and differs from both limits, so a refused
        // entry can be told from one held to 6 or 200.
        b.anzahlpunkte = 50;
        tobjekt_mincad& k = *liste.get(liste.addbezier(b));
        Eingabe e;
        tippeundok(e, QStringLiteral("Anzahl Aufpunkte:"), 1, QString::fromLatin1(f.text));
        const bool ok = oeffnen(k);
        platform::clearResponders();
        // A closed dialog must have stored the held count. An open one is accepted only where the
        // table allows it, and then the old 50 stays and exactly one message was shown.
        if (e.geschlossen) {
            EXPECT_TRUE(ok);
            EXPECT_EQ(k.bezier->anzahlpunkte, f.anzahl);
        } else {
            EXPECT_TRUE(f.abweisbar) << "refused";
            EXPECT_EQ(k.bezier->anzahlpunkte, 50);
            EXPECT_EQ(e.meldungen.size(), 1);
        }
    }
}

// The user's path through the editor -----------------------------------------------------------

namespace
{

using fenstermaus::M;

// Runs the same dialogs through mouse and toolbar in the real editor. Objects are handled by their
// index in the editor's list, and o() looks them up afresh each time, so no reference has to
// survive an undo.
class CadKoordEditor : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        // The base class goes first; only then is the editor behind mincad taken over into e.
        FensterMausTest::nachdemeditor();
        abbilden();
        e = mincad;
        ordner = platform::newTestFolder();
        // The tests depend on this mapping: x is the same in pixels and in the drawing, while
        // pixel row 200 is y 56. With another scale, the presses aimed at vertices could miss
        // them.
        ASSERT_EQ(e->pixelzurealx(10), 10.0);
        ASSERT_EQ(e->pixelzurealy(200), 56.0);
    }

    qint32 polygon(const Punkte& punkte)
    {
        tpolygon_mincad p;
        // The defaults are set before the points go in. The index returned is the one that o() and
        // waehlen() take.
        initpolygon(p);
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return e->CObjektliste.addpolygon(p);
    }
    static void klick(double x, double y)
    {
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
    }
    static void rechts(double x, double y)
    {
        maus(M::RightDown, x, y);
        maus(M::RightUp, x, y);
    }
    static void doppelklick(double x, double y)
    {
        // A double click reaches the window as press, release, double click and release, so the
        // first click is handled on its own before the dialog opens.
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
        maus(M::LeftDoubleClick, x, y);
        maus(M::LeftUp, x, y);
    }
    /// The vertex tool with object n (0-based) chosen by a click at (x, y).
    void waehlen(qint32 n, double x, double y)
    {
        // The tool button is pressed only when another tool is active, and the click is left out
        // when the object is already chosen. KNobjektnr counts from 1, hence n + 1.
        if (e->artcad != MCtartcad::MCknotmove_)
            knopf(102);
        if (e->KNobjektnr != n + 1)
            klick(x, y);
        ASSERT_EQ(e->KNobjektnr, n + 1);
    }
    // Used on button 108, the undo button, whose tooltip names the step it would take back; button
    // 109 redoes.
    QString tipp(int id) const { return e->werkzeugfenster()->fenster().controlTooltip(id); }
    const tobjekt_mincad& o(qint32 i) const { return *e->CObjektliste.get(i); }
    QString pfad(const QString& name) const { return QDir(ordner).filePath(name); }

    tmincad* e = nullptr;
    QString ordner;
};

} // namespace

TEST_F(CadKoordEditor, RightPressOnAVertexMovesInsertsAndDeletesEachAsOneUndoStep)
{
    const Punkte quadrat = {{40, 40}, {120, 40}, {120, 120}, {40, 120}};
    const qint32 pg = polygon(quadrat);
    waehlen(pg, 80, 80);

    // Moved to values with more decimals than the dialog shows.
    dialog(QStringLiteral("Polygonpunkt-Nr. 1"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("40.0000"));
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("35.123456789"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("44.987654321"));
    }, QStringLiteral("&OK"));
    rechts(40, 40);
    // The pair is compared exactly, so the typed digits have to reach the point and not the four
    // decimals the dialog displays.
    EXPECT_EQ(punktevon(o(pg))[0], std::make_pair(35.123456789, 44.987654321));
    ASSERT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Knoten bewegen"));
    EXPECT_FALSE(e->objektesave);
    // Undo, redo and undo again: this checks both directions and leaves the square as it was for
    // the next part.
    knopf(108);
    EXPECT_EQ(punktevon(o(pg)), quadrat);
    knopf(109);
    EXPECT_EQ(punktevon(o(pg))[0], std::make_pair(35.123456789, 44.987654321));
    knopf(108);
    ASSERT_EQ(punktevon(o(pg)), quadrat);

    // Inserted before the first vertex: halfway from the last one.
    waehlen(pg, 80, 80);
    // From here on steps are counted relative to the state after the last undo, so each part
    // stands on its own.
    const qint32 schritte = e->CUndoliste.count();
    dialog(QStringLiteral("Polygonpunkt-Nr. 1"), {}, QStringLiteral("einfügen"));
    rechts(40, 40);
    EXPECT_EQ(punktevon(o(pg)), (Punkte{{40, 80}, {40, 40}, {120, 40}, {120, 120}, {40, 120}}));
    ASSERT_EQ(e->CUndoliste.count(), schritte + 1);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Knoten einfügen"));
    knopf(108);
    EXPECT_EQ(punktevon(o(pg)), quadrat);
    knopf(109);
    EXPECT_EQ(punktevon(o(pg)), (Punkte{{40, 80}, {40, 40}, {120, 40}, {120, 120}, {40, 120}}));
    knopf(108);
    ASSERT_EQ(punktevon(o(pg)), quadrat);

    // The last and the first vertex deleted, each undone to its own place.
    for (const auto& [nr, x, y] : {std::tuple{4, 40.0, 120.0}, std::tuple{1, 40.0, 40.0}}) {
        SCOPED_TRACE(nr);
        waehlen(pg, 80, 80);
        const qint32 vorher = e->CUndoliste.count();
        dialog(QStringLiteral("Polygonpunkt-Nr. ") + QString::number(nr), {}, QStringLiteral("löschen"));
        rechts(x, y);
        Punkte ohne = quadrat;
        ohne.erase(ohne.begin() + (nr - 1));
        EXPECT_EQ(punktevon(o(pg)), ohne);
        ASSERT_EQ(e->CUndoliste.count(), vorher + 1);
        EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Knoten löschen"));
        knopf(108);
        EXPECT_EQ(punktevon(o(pg)), quadrat);
        knopf(109);
        EXPECT_EQ(punktevon(o(pg)), ohne);
        knopf(108);
        ASSERT_EQ(punktevon(o(pg)), quadrat);
    }

    // Cancel after typing, and OK with the values as shown: no step. (The
    // right release unchooses the object each time.)
    waehlen(pg, 80, 80);
    // Taken before both attempts, so one comparison at the end covers the cancelled dialog and the
    // confirmed one. The 120 typed in the second equals the x of vertex 3 and therefore changes
    // nothing.
    const qint32 vorher = e->CUndoliste.count();
    dialog(QStringLiteral("Polygonpunkt-Nr. 3"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("1"));
    }, QStringLiteral("&Abbruch"));
    rechts(120, 120);
    waehlen(pg, 80, 80);
    dialog(QStringLiteral("Polygonpunkt-Nr. 3"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("120"));
    }, QStringLiteral("&OK"));
    rechts(120, 120);
    EXPECT_EQ(punktevon(o(pg)), quadrat);
    EXPECT_EQ(e->CUndoliste.count(), vorher);
}

// Changes one coordinate at a time and checks that the other keeps its full value, both after the
// edit and after the undo.
TEST_F(CadKoordEditor, RightPressOnLineAndCurveVerticesIsUndoneToTheValuesFromBefore)
{
    const qint32 l = linie(20.5, 30, 150.125, 30);
    tbezier_mincad b;
    initbezier(b);
    b.xy = {60, 80, 120, 140, 150, 220, 220, 150};
    const qint32 k = e->CObjektliste.addbezier(b);

    // The line's second end moved.
    waehlen(l, 80, 30);
    dialog(QStringLiteral("Linie (L = 129.6250 / W = 0.00 °)"), [](TemplateDialog& d) {
        EXPECT_EQ(feld(d, QStringLiteral("x [m]:")), QStringLiteral("150.1250"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("-0.000001"));
    }, QStringLiteral("&OK"));
    // The press is 0.125 beside the end at x 150.125 and still has to find it. That x must come
    // through unrounded although only y was typed.
    rechts(150, 30);
    EXPECT_EQ(o(l).linie->x2, 150.125);
    EXPECT_EQ(o(l).linie->y2, -0.000001);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Knoten bewegen"));
    knopf(108);
    EXPECT_EQ(o(l).linie->y2, 30);
    EXPECT_EQ(o(l).linie->x1, 20.5);

    // The curve's last point moved in x only.
    knopf(101);
    // The curve rises from y 150 at its ends to 202.5 in the middle, since (150 + 3 * 220 + 3 *
    // 220 + 150) / 8 = 202.5. The click at (100, 185) falls between the curve and the line joining
    // its ends.
    waehlen(k, 100, 185);
    const qint32 vorher = e->CUndoliste.count();
    dialog(QStringLiteral("Bezier-Nr. 4"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("141.5"));
    }, QStringLiteral("&OK"));
    rechts(140, 150);
    EXPECT_EQ(o(k).bezier->xy, (std::array<double, 8>{60, 80, 120, 141.5, 150, 220, 220, 150}));
    ASSERT_EQ(e->CUndoliste.count(), vorher + 1);
    knopf(108);
    EXPECT_EQ(o(k).bezier->xy, b.xy);
}

TEST_F(CadKoordEditor, AFullPolygonTakesNoFurtherVertexAndRecordsNoStep)
{
    Punkte viele;
    // The points lie on a circle of radius 100 around (128, 128), beginning at (228, 128), which
    // is where the right press goes. Neighbours are only about 0.126 apart, so the press may pick
    // one next to the first; the title is therefore checked without its number.
    for (int i = 0; i < 5000; ++i)
        viele.emplace_back(128 + 100 * std::cos(i * 2 * M_PI / 5000), 128 + 100 * std::sin(i * 2 * M_PI / 5000));
    const qint32 pg = polygon(viele);
    // Makes sure all 5000 points were taken in; with fewer, the polygon would not be full and the
    // insertion could succeed.
    ASSERT_EQ(o(pg).polyg->pyg.getanz(), 5000);
    const Punkte vorher = punktevon(o(pg));
    // (Not at its centre: the row of the centre runs through two vertices.)
    waehlen(pg, 130, 131);
    const qint32 schritte = e->CUndoliste.count();
    Protokoll p;
    antworten(&p, QStringLiteral("einfügen"));
    // A box the program may show about the limit is answered too.
    antworten(&p, QString());
    rechts(228, 128);
    platform::clearResponders();
    // Without this check p[0] below would be read from an empty log if no dialog had opened.
    ASSERT_GE(p.size(), 1u);
    EXPECT_TRUE(p[0].titel.startsWith(QStringLiteral("Polygonpunkt-Nr. "))) << verlauf(p);
    if (p.size() > 1) {
        EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Zu viele"))) << verlauf(p);
    }
    EXPECT_EQ(o(pg).polyg->pyg.getanz(), 5000);
    EXPECT_EQ(punktevon(o(pg)), vorher);
    // No step for an insertion that did not happen: an undo here must not
    // take a real vertex away.
    EXPECT_EQ(e->CUndoliste.count(), schritte) << tipp(108).toStdString();
    if (e->CUndoliste.count() > schritte) {
        knopf(108);
        EXPECT_EQ(o(pg).polyg->pyg.getanz(), 5000);
    }
}

TEST_F(CadKoordEditor, CoordinatesTypedInThePropertyDialogAreUndoneAsOneStepAndCancelRecordsNothing)
{
    const Punkte fuenfeck = {{40, 40}, {120, 40}, {140, 100}, {80, 140}, {20, 100}};
    const qint32 pg = polygon(fuenfeck);
    knopf(110);
    const qint32 anzahl = e->CObjektliste.count();

    // Cancel after new coordinates: nothing changed, no step.
    dialog(QStringLiteral("Polygon"), {}, QStringLiteral("&Koordinaten"));
    dialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("2"), QStringLiteral("200"));
    }, QStringLiteral("&OK"));
    dialog(QStringLiteral("Polygon"), {}, QStringLiteral("&Abbruch"));
    doppelklick(80, 80);
    EXPECT_EQ(punktevon(o(pg)), fuenfeck);
    EXPECT_EQ(e->CUndoliste.count(), 0);

    // OK: the points typed land exactly, and one undo gives them all back.
    QString masse;
    dialog(QStringLiteral("Polygon"), {}, QStringLiteral("&Koordinaten"));
    dialog(QStringLiteral("Koordinaten Polygon"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("1"), QStringLiteral("0"));
        d.typeText(steuerung(d, QStringLiteral("1")) + 2, QStringLiteral("0"));
        eingeben(d, QStringLiteral("5"), QStringLiteral("-2147483648"));
        d.typeText(steuerung(d, QStringLiteral("3")) + 2, QStringLiteral("100.000000001"));
    }, QStringLiteral("&OK"));
    // Read from the property dialog as it returns after the edit, so the area text in it has to
    // cope with a point more than two billion units away.
    dialog(QStringLiteral("Polygon"), [&](TemplateDialog& d) { masse = rein(d.text(d.ids()[0])); },
             QStringLiteral("&OK"));
    doppelklick(80, 80);
    // Only the typed coordinates differ: point 3 keeps its x of 140 and point 5 its y of 100.
    const Punkte neu = {{0, 0}, {120, 40}, {140, 100.000000001}, {80, 140}, {-2147483648.0, 100}};
    EXPECT_EQ(punktevon(o(pg)), neu);
    EXPECT_FALSE(masse.contains(QStringLiteral("nan"), Qt::CaseInsensitive)) << masse.toStdString();
    EXPECT_TRUE(masse.startsWith(QStringLiteral("A = "))) << masse.toStdString();
    EXPECT_EQ(e->CObjektliste.count(), anzahl) << "the double click drew nothing";
    // Exactly one step although four values in three points were typed; the cancelled first round
    // must not have added another.
    ASSERT_EQ(e->CUndoliste.count(), 1);
    knopf(108);
    EXPECT_EQ(punktevon(o(pg)), fuenfeck);
}

TEST_F(CadKoordEditor, TypedValuesSurviveTheDocumentsSaveAndOpenAndNoneIsWrittenAsNoNumber)
{
    const qint32 pg = polygon({{40, 40}, {120, 40}, {120, 120}, {40, 120}});
    tbezier_mincad b;
    initbezier(b);
    b.xy = {150, 170, 210, 230, 150, 220, 220, 150};
    const qint32 k = e->CObjektliste.addbezier(b);
    const qint32 l = linie(10, 200, 60, 210);

    // Text that is no number in the polygon's vertex dialog (it must not
    // get in), then values typed in.
    waehlen(pg, 80, 80);
    // Whether this attempt was refused is not checked here. The comparison with polygonsoll
    // further down shows it, as vertex 3 must still be (120, 120).
    Eingabe schlecht;
    tippeundok(schlecht, QStringLiteral("y [m]:"), 1, QStringLiteral("1e309"));
    rechts(120, 120);
    platform::clearResponders();
    waehlen(pg, 80, 80);
    dialog(QStringLiteral("Polygonpunkt-Nr. 2"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("-12345.6789012345"));
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("0.000123456789012"));
    }, QStringLiteral("&OK"));
    rechts(120, 40);
    // The curve's and the line's points.
    knopf(101);
    // The second control point is (170, 220), where the right press below goes; its y is stored in
    // xy[5].
    waehlen(k, 190, 185);
    dialog(QStringLiteral("Bezier-Nr. 2"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("y [m]:"), QStringLiteral("2147483648"));
    }, QStringLiteral("&OK"));
    rechts(170, 220);
    knopf(101);
    // The click is at the middle of the line from (10, 200) to (60, 210).
    waehlen(l, 35, 205);
    dialog(QStringLiteral("Linie"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("x [m]:"), QStringLiteral("-1"));
    }, QStringLiteral("&OK"));
    rechts(10, 200);

    const Punkte polygonsoll = {{40, 40}, {-12345.6789012345, 0.000123456789012}, {120, 120}, {40, 120}};
    // The values in memory are confirmed before saving, so a later mismatch can only come from
    // writing or reading the document.
    ASSERT_EQ(punktevon(o(pg)), polygonsoll);
    const std::array<double, 8> kurvesoll = {150, 170, 210, 230, 150, 2147483648.0, 220, 150};
    ASSERT_EQ(o(k).bezier->xy, kurvesoll);
    ASSERT_EQ(o(l).linie->x1, -1);

    const QString dok = pfad(QStringLiteral("koordinaten.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    QFile f(dok);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << verlauf(s);
    // Latin-1 turns every byte into one character, so the search below covers the whole file even
    // where it is not text.
    const QString bytes = QString::fromLatin1(f.readAll());
    f.close();
    // The words count only when no letter stands next to them: "-inf" and "nan;" are found, while
    // "Info" and "Finanz" are not.
    const QRegularExpression keinezahl(QStringLiteral("(?i)(^|[^a-z])(nan|inf|infinity)([^a-z]|$)"));
    EXPECT_FALSE(bytes.contains(keinezahl)) << keinezahl.match(bytes).captured(0).toStdString();

    befehlbeantwortet(kNeu, QString(), 3);
    // The list has to be empty before opening, or the objects found afterwards might be the old
    // ones instead of those read from the file.
    ASSERT_EQ(mincad->CObjektliste.count(), 0);
    Protokoll op = befehlbeantwortet(kOeffnen, dok, 3);
    const tobjekt_mincad *p2 = nullptr, *k2 = nullptr, *l2 = nullptr;
    // The objects are told apart by which of their parts is set and not by index, so the test does
    // not depend on the order in which the document stores them. Deleted ones are passed over.
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i) {
        const tobjekt_mincad& x = *mincad->CObjektliste.get(i);
        if (x.geloescht)
            continue;
        if (x.polyg)
            p2 = &x;
        else if (x.bezier)
            k2 = &x;
        else if (x.linie)
            l2 = &x;
    }
    ASSERT_TRUE(p2 && k2 && l2) << verlauf(op);
    EXPECT_EQ(punktevon(*p2), polygonsoll);
    EXPECT_EQ(k2->bezier->xy, kurvesoll);
    // Only x1 was typed; the values after it show that the rest of the line came back unchanged.
    EXPECT_EQ(l2->linie->x1, -1);
    EXPECT_EQ(l2->linie->y1, 200);
    EXPECT_EQ(l2->linie->x2, 60);
}

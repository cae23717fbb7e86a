// The DXF import as the user meets it: the settings dialog's controls and
// what it keeps after OK, Abbruch and Escape, the pen-width question, the
// standard colours; entities worked out by hand (points, arcs across 0
// degrees, splines, solids and traces); files that bring nothing; the
// report's fit and edge moves one switch at a time; and the editor's
// command with its undo steps, "A&lle löschen" and the settings kept from
// one import to the next.
#include "dxfimporttest.h"

#include "dxf/dxffarbe.h"
#include "platform/colordialog.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/editorprogramm.h"

#include <QDir>
#include <QFile>

#include <array>
#include <cmath>
#include <vector>

using dxfimporttest::DxfImportTest;
using dxfimporttest::nurentities;
using dxfimporttest::paare;

namespace
{

// Seventeen significant digits bring any finite double back unchanged, so the later comparisons to
// 1e-9 measure the import and not a loss in the text written here.
QByteArray zahl(double v) { return QByteArray::number(v, 'g', 17); }

QByteArray dxflinie(double x1, double y1, double x2, double y2)
{
    // The pairs below carry bare pointers, so the number texts are held in locals that live until
    // paare has built its result.
    const QByteArray a = zahl(x1), b = zahl(y1), c = zahl(x2), d = zahl(y2);
    return paare({{0, "LINE"}, {8, "0"}, {10, a.constData()}, {20, b.constData()}, {11, c.constData()},
                  {21, d.constData()}});
}

// Group 40 carries the height before any factor, so a case that writes 2 here and sets a font
// factor of 0,25 expects 0.5 in the drawing. The text `s` goes in as it stands, without quoting or
// recoding.
QByteArray dxftext(double x, double y, double hoehe, const char* s)
{
    const QByteArray a = zahl(x), b = zahl(y), h = zahl(hoehe);
    return paare({{0, "TEXT"}, {8, "0"}, {10, a.constData()}, {20, b.constData()}, {40, h.constData()}, {1, s}});
}

/// The control created right after the one captioned `beschriftung` (the
/// edit behind its label).
int dahinter(platform::TemplateDialog& d, const char* beschriftung)
{
    // This relies on ids() being in creation order and on the edit being created directly after
    // its label. A control put between the two would be returned instead. The loop bound i + 1 <
    // size keeps the access in range, also for an empty dialog, and lets a label in last place
    // fall through to the failure.
    const std::vector<int> ids = d.ids();
    const int label = antwort::steuerung(d, QString::fromUtf8(beschriftung));
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (ids[i] == label)
            return ids[i + 1];
    // A non-fatal failure is used because the fatal ASSERT macros can't stand in a function that
    // returns a value. The caller goes on with id 0 and the test is marked as failed.
    ADD_FAILURE() << "nothing after " << beschriftung;
    return 0;
}

/// Every text of a dialog, in creation order, joined by "|".
QString alletexte(platform::TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        t << d.text(id);
    return t.join(u'|');
}

/// Queues a responder for one box, shown as a message box or as a builder
/// dialog: records "title: text" and presses its button `nr` (1-based).
void box(QStringList& protokoll, int nr = 1)
{
    // The lambda runs only when the box appears, after this function has returned. The list is
    // held by reference and must outlive the answer, while `nr` is copied.
    platform::queueResponder([&protokoll, nr](platform::ModalRequest& r) {
        // A message box is answered by the number returned. A dialog built from controls is
        // answered by the click further down, and the 0 returned there chooses nothing.
        if (r.kind != platform::ModalKind::TemplateDialog) {
            protokoll << r.title + QStringLiteral(": ") + r.text;
            return nr;
        }
        auto& d = *static_cast<platform::TemplateDialog*>(r.object);
        protokoll << d.title() + QStringLiteral(": ") + alletexte(d);
        // The type test stands before ++n, so labels and edits don't advance the count. With nr =
        // 2 the second button in creation order is pressed, wherever other controls lie between.
        int n = 0;
        for (int id : d.ids())
            if ((d.type(id) == platform::DialogControlType::PushButton ||
                 d.type(id) == platform::DialogControlType::DefaultButton) &&
                ++n == nr) {
                d.click(id);
                return 0;
            }
        // After a missing button the dialog is still left through Escape, so the code that opened
        // it can return and the test can report.
        ADD_FAILURE() << "no button " << nr << " in " << d.title().toStdString();
        d.pressEscape();
        return 0;
    });
}

std::string zeige(const QStringList& l) { return l.join(QLatin1Char('\n')).toStdString(); }

/// One line per object that is not deleted: its kind and points.
QStringList bild(const TObjektliste& liste)
{
    // Values below 1e-9 in size are written as 0, so a rounding rest such as -1e-17 can't turn an
    // expected "0" into "-0" or "-1e-17". Nine digits hide the remaining noise but still tell
    // apart the coordinates used here.
    const auto z = [](double v) { return QString::number(std::abs(v) < 1e-9 ? 0.0 : v, 'g', 9); };
    QStringList r;
    for (qint32 i = 0; i < liste.count(); ++i) {
        const tobjekt_mincad& o = *liste.get(i);
        if (o.geloescht)
            continue;
        // The first part found decides the letter: a line, then a text, then a polygon. An object
        // with none of these still gets a row with its kind number, so an unexpected object makes
        // the comparison fail instead of vanishing.
        if (o.linie)
            r << QStringLiteral("L %1,%2 %3,%4").arg(z(o.linie->x1), z(o.linie->y1), z(o.linie->x2), z(o.linie->y2));
        else if (o.texte)
            r << QStringLiteral("T %1,%2 h %3 [%4]").arg(z(o.texte->x1), z(o.texte->y1), z(o.texte->gross),
                                                        o.texte->s_s_t);
        else if (o.polyg) {
            QString s = QStringLiteral("P");
            // The polygon's points are numbered from 1 to getanz() inclusive, unlike the list of
            // objects, which starts at 0.
            for (qint32 k = 1; k <= o.polyg->pyg.getanz(); ++k)
                s += QLatin1Char(' ') + z(o.polyg->pyg.getxwert(k)) + QLatin1Char(',') + z(o.polyg->pyg.getywert(k));
            r << s;
        } else
            r << QStringLiteral("? %1").arg(int(o.art));
    }
    return r;
}

bool gleich(const rcolor_ext& a, const rcolor_ext& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

std::string farbe(const rcolor_ext& c)
{
    // The parts come out in decimal for the failure messages: 0x20, 0x40, 0x60 reads "32.64.96".
    return std::to_string(c.r) + "." + std::to_string(c.g) + "." + std::to_string(c.b);
}

} // namespace

// The settings dialog ---------------------------------------------------------------------------

class CadImportPruefDialog : public DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        // The switch is set after the base set-up, so this value holds whatever the base has
        // chosen.
        imp.mitabbruchdialog = false;
    }
};

TEST_F(CadImportPruefDialog, EachColourButtonFollowsItsBoxWhileTheDialogIsOpen)
{
    // These switches use 5 for yes and 6 for no. The mixed start 6, 5, 6 must show as an empty, a
    // ticked and an empty box, so a dialog that ignored the stored values or mixed up the rows
    // would be noticed.
    imp.mitstandardfarbelinien = 6;
    imp.mitstandardfarbetexte = 5;
    imp.mitstandardfarbefuellung = 6;
    // The answer has to be queued before einstellungsdialog() is called, because that call doesn't
    // return until its dialog has been closed.
    antwort::imDialog([](platform::TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("DXF-Import einstellen"));
        // The caption of the solid box as it stands, quotes included.
        antwort::steuerung(d, QStringLiteral("&Befehle \"TRACE\" und \"SOLID\" ohne Füllung"));
        const int knoepfe[3] = {antwort::steuerung(d, QStringLiteral("Standard-Linienfarbe")),
                                antwort::steuerung(d, QStringLiteral("Standard-Textfarbe")),
                                antwort::steuerung(d, QStringLiteral("Standard-Füllfarbe"))};
        // Three boxes share the caption "verwenden", so the last argument picks the first, second
        // or third of them: lines, texts, fill. That order must match the order of the buttons
        // above, as both arrays are read with the same index.
        const int kaesten[3] = {antwort::steuerung(d, QStringLiteral("verwenden"), 1),
                                antwort::steuerung(d, QStringLiteral("verwenden"), 2),
                                antwort::steuerung(d, QStringLiteral("verwenden"), 3)};
        const bool anfang[3] = {false, true, false};
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(d.isChecked(kaesten[i]), anfang[i]);
            EXPECT_EQ(d.isEnabled(knoepfe[i]), anfang[i]);
        }
        // Each box switches its own button, and only that one.
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            d.click(kaesten[i]);
            for (int k = 0; k < 3; ++k) {
                // After step i the boxes 0 to i have been clicked once and the later ones not at
                // all. From no, yes, no the states run yes, yes, no, then yes, no, no, then yes,
                // no, yes. Checking all three after each click shows that no click reaches another
                // row.
                const bool soll = k <= i ? !anfang[k] : anfang[k];
                EXPECT_EQ(d.isChecked(kaesten[k]), soll) << k;
                EXPECT_EQ(d.isEnabled(knoepfe[k]), soll) << k;
            }
        }
        d.click(antwort::steuerung(d, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(imp.einstellungsdialog());
    // OK stores the last state of the boxes, the reverse of the start: 6, 5, 6 has become 5, 6, 5.
    EXPECT_EQ(imp.mitstandardfarbelinien, 5);
    EXPECT_EQ(imp.mitstandardfarbetexte, 6);
    EXPECT_EQ(imp.mitstandardfarbefuellung, 5);
}

TEST_F(CadImportPruefDialog, PenWidthAndFontFactorAtTheirEdges)
{
    // Each row goes through the dialog and then through an import, so it tests both that the entry
    // is accepted and that it takes effect. The height expected is 2 times the factor: 0,25 gives
    // 0.5 and 0 gives 0. The rows 2 and 2,5 stand on either side of the limit for the question.
    const struct {
        const char* name;
        const char* stift;
        const char* faktor;
        bool frage;     // "Stiftbreite wirklich > 2.0 mm !" asked (and confirmed)
        double penw;    // pen width of a line read afterwards
        double gross;   // height of a text of height 2 read afterwards
    } faelle[] = {
        {"exactly 2 mm is asked about no more", "2", "1", false, 2.0, 2.0},
        {"above 2 mm, confirmed", "2,5", "1", true, 2.5, 2.0},
        {"0 stays 0", "0", "1", false, 0.0, 2.0},
        {"a font factor of 0 is no refusal", "0.2", "0", false, 0.2, 0.0},
        {"a font factor with a decimal comma", "0.2", "0,25", false, 0.2, 0.5},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList gezeigt;
        antwort::imDialog([&](platform::TemplateDialog& d) {
            d.setText(dahinter(d, "Stiftbreite [mm]:"), QString::fromLatin1(f.stift));
            d.setText(dahinter(d, "Faktor Schriftgröße [-]:"), QString::fromLatin1(f.faktor));
            d.click(antwort::steuerung(d, QStringLiteral("&OK")));
        });
        // The answers are used in the order they were queued, and the question can come only after
        // OK has been pressed, so its answer goes second. In the rows without a question nothing
        // is queued for it.
        if (f.frage)
            box(gezeigt, 1);
        ASSERT_TRUE(imp.einstellungsdialog());
        // A count of 0 shows that the question really came where one was expected. The queue is
        // then emptied, so that a leftover answer can't be taken by the dialog of the next row.
        EXPECT_EQ(platform::pendingResponders(), 0) << "a box was asked for that did not come";
        platform::clearResponders();
        if (f.frage) {
            ASSERT_EQ(gezeigt.size(), 1);
            EXPECT_TRUE(gezeigt[0].startsWith(QStringLiteral("Bestätigen: Stiftbreite wirklich > 2.0 mm !")))
                << gezeigt[0].toStdString();
        }
        // The objects of the previous row must go first, since the checks below take index 0 for
        // the line and index 1 for the text of this row's file.
        liste.Clear();
        ASSERT_TRUE(importiere(nurentities(dxflinie(0, 0, 1, 1) + dxftext(0, 0, 2, "T"))));
        ASSERT_EQ(liste.count(), 2);
        EXPECT_NEAR(liste.get(0)->linie->penw, f.penw, 1e-6);
        EXPECT_NEAR(liste.get(1)->texte->gross, f.gross, 1e-6);
    }
}

TEST_F(CadImportPruefDialog, OkIsShownNextTimeEscapeAndAbbruchKeepIt)
{
    // The starting values differ from what the dialog is about to enter, so each of the four
    // checks after OK proves a change: 1 to 1.75, 0.2 to 0.5, 6 to 5 and 5 to 6.
    imp.faktorschriftgroesse = 1;
    imp.standardstiftbreite = 0.2;
    imp.trace_und_solid_alslinien = 6;
    imp.alsanifontlesen = 5;
    const QString solid = QStringLiteral("&Befehle \"TRACE\" und \"SOLID\" ohne Füllung");
    const QString oem = QStringLiteral("Texte in DXF-Datei im &OEM-Format");
    // The OEM box shows the switch in whichever sense; what counts is that
    // it shows next time as the user left it.
    bool oemangezeigt = false;
    antwort::imDialog([&](platform::TemplateDialog& d) {
        d.setText(dahinter(d, "Faktor Schriftgröße [-]:"), QStringLiteral("1.75"));
        d.setText(dahinter(d, "Stiftbreite [mm]:"), QStringLiteral("0.5"));
        d.click(antwort::steuerung(d, solid));
        d.click(antwort::steuerung(d, oem));
        // The state is read after the click and before OK, while the dialog still exists. It is
        // the only record of how the box looked when the user left it.
        oemangezeigt = d.isChecked(antwort::steuerung(d, oem));
        d.click(antwort::steuerung(d, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(imp.einstellungsdialog());
    EXPECT_EQ(imp.trace_und_solid_alslinien, 5);
    EXPECT_EQ(imp.alsanifontlesen, 6);

    // Escape and "&Abbruch" after changing every value: the dialog shows
    // next time what OK stored.
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Abbruch");
        antwort::imDialog([&](platform::TemplateDialog& d) {
            // The dialog writes its numbers with four decimals, so an entry of 1.75 returns as
            // "1.7500". Blanks around it are cut off before the comparison.
            EXPECT_EQ(d.text(dahinter(d, "Faktor Schriftgröße [-]:")).trimmed(), QStringLiteral("1.7500"));
            EXPECT_EQ(d.text(dahinter(d, "Stiftbreite [mm]:")).trimmed(), QStringLiteral("0.5000"));
            EXPECT_TRUE(d.isChecked(antwort::steuerung(d, solid)));
            EXPECT_EQ(d.isChecked(antwort::steuerung(d, oem)), oemangezeigt);
            d.setText(dahinter(d, "Faktor Schriftgröße [-]:"), QStringLiteral("9"));
            // 1 mm differs from the stored 0.5 but stays below the 2 mm limit, so no question
            // about the pen width can come into play here.
            d.setText(dahinter(d, "Stiftbreite [mm]:"), QStringLiteral("1"));
            d.click(antwort::steuerung(d, solid));
            d.click(antwort::steuerung(d, oem));
            if (escape)
                d.pressEscape();
            else
                d.click(antwort::steuerung(d, QStringLiteral("&Abbruch")));
        });
        // Both ways out must answer false, and the fields must be untouched although all four
        // controls had been changed.
        EXPECT_FALSE(imp.einstellungsdialog());
        EXPECT_EQ(platform::pendingResponders(), 0);
        EXPECT_DOUBLE_EQ(imp.faktorschriftgroesse, 1.75);
        EXPECT_DOUBLE_EQ(imp.standardstiftbreite, 0.5);
        EXPECT_EQ(imp.trace_und_solid_alslinien, 5);
        EXPECT_EQ(imp.alsanifontlesen, 6);
    }
    // And the settings work on the file: the solid as four outline lines of
    // the stored pen width, the text in the stored factor.
    ASSERT_TRUE(importiere(nurentities(paare({{0, "SOLID"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"},
                                               {12, "0"}, {22, "3"}, {13, "4"}, {23, "3"}}) +
                                        dxftext(0, 0, 2, "T"))));
    // With the switch at 5 the SOLID arrives as its four edges and not as a polygon. The size is
    // asserted first, since a wrong number would make the loop below pass over too few lines or
    // none.
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), 4u);
    for (const tobjekt_mincad* o : linien)
        EXPECT_FLOAT_EQ(o->linie->penw, 0.5f);
    ASSERT_EQ(art(tcollecart::cl_text_).size(), 1u);
    // The height in the file is 2 and the stored factor 1.75, which makes 3.5. Had one of the
    // cancelled dialogs stored its 9, this would be 18.
    EXPECT_FLOAT_EQ(art(tcollecart::cl_text_)[0]->texte->gross, 3.5f);
    imp.alsanifontlesen = 5;
}

TEST_F(CadImportPruefDialog, TheFillColourChosenFillsSolidsOnlyWhileItIsUsed)
{
    imp.mitstandardfarbefuellung = 6;
    imp.stdpoly = rcolor_ext{0, 0, 0};
    QStringList gezeigt;
    // Three answers are used in turn: the settings dialog, left through the colour button without
    // OK, then the colour dialog, then the settings dialog shown again. The titles gathered in
    // `gezeigt` prove that the run took this path.
    antwort::imDialog([&](platform::TemplateDialog& d) {
        gezeigt << d.title();
        // The box is ticked first because the colour button is enabled only while its box is
        // ticked, and the test starts with the box empty.
        d.click(antwort::steuerung(d, QStringLiteral("verwenden"), 3));
        d.click(antwort::steuerung(d, QStringLiteral("Standard-Füllfarbe")));
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        // The object is an untyped pointer for the cast below, which doesn't check what it points
        // to. Kind and pointer are therefore tested first, and the expectation above has already
        // reported a wrong kind.
        if (r.kind != platform::ModalKind::ColorDialog || !r.object)
            return 0;
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        gezeigt << QStringLiteral("Farbe ") + f->caption;
        // The value is packed as red, green, blue from the high byte down: 0x204060 must arrive in
        // stdpoly as 0x20, 0x40, 0x60. Three different parts would reveal two of them being
        // swapped.
        f->rgb = 0x204060;
        return 1;
    });
    antwort::imDialog([&](platform::TemplateDialog& d) {
        gezeigt << d.title();
        // The box ticked before the colour was chosen is still ticked.
        EXPECT_TRUE(d.isChecked(antwort::steuerung(d, QStringLiteral("verwenden"), 3)));
        EXPECT_TRUE(d.isEnabled(antwort::steuerung(d, QStringLiteral("Standard-Füllfarbe"))));
        d.click(antwort::steuerung(d, QStringLiteral("&OK")));
    });
    ASSERT_TRUE(imp.einstellungsdialog());
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(gezeigt.size(), 3) << zeige(gezeigt);
    EXPECT_TRUE(gezeigt[1].contains(QStringLiteral("Füllfarbe"))) << gezeigt[1].toStdString();
    EXPECT_EQ(gezeigt[2], QStringLiteral("DXF-Import einstellen"));
    EXPECT_TRUE(gleich(imp.stdpoly, rcolor_ext{0x20, 0x40, 0x60})) << farbe(imp.stdpoly);
    EXPECT_EQ(imp.mitstandardfarbefuellung, 5);

    // The two shapes are alike except that the SOLID has a colour number in group 62 and the TRACE
    // has none. That difference must disappear while the standard fill colour is used and come
    // back when it isn't.
    const QByteArray solid = nurentities(paare({{0, "SOLID"}, {8, "0"}, {62, "1"}, {10, "0"}, {20, "0"}, {11, "4"},
                                                {21, "0"}, {12, "0"}, {22, "3"}, {13, "4"}, {23, "3"}}) +
                                         paare({{0, "TRACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"},
                                                {12, "0"}, {22, "3"}, {13, "4"}, {23, "3"}}));
    // Used: both take the chosen colour, the SOLID's own colour number aside.
    ASSERT_TRUE(importiere(solid));
    auto p = art(tcollecart::cl_poly_);
    ASSERT_EQ(p.size(), 2u);
    for (const tobjekt_mincad* o : p)
        EXPECT_TRUE(gleich(o->polyg->fuellfarbe, rcolor_ext{0x20, 0x40, 0x60})) << farbe(o->polyg->fuellfarbe);
    // Not used: the SOLID's colour number 1, the TRACE without one black.
    imp.mitstandardfarbefuellung = 6;
    liste.Clear();
    ASSERT_TRUE(importiere(solid));
    // The pointers gathered before belong to the list as it was before Clear, so they are fetched
    // again. The order of the file holds: index 0 is the SOLID, index 1 the TRACE.
    p = art(tcollecart::cl_poly_);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(gleich(p[0]->polyg->fuellfarbe, dxffarbe(1))) << farbe(p[0]->polyg->fuellfarbe);
    EXPECT_TRUE(gleich(p[1]->polyg->fuellfarbe, rcolor_ext{0, 0, 0})) << farbe(p[1]->polyg->fuellfarbe);
}

// Entities worked out by hand ---------------------------------------------------------------------

class CadImportPruefDatei : public DxfImportTest
{
  protected:
    void SetUp() override
    {
        DxfImportTest::SetUp();
        imp.mitabbruchdialog = false;
        // With 6 here solids and traces come in as filled polygons. With 5 they would arrive as
        // outline lines, and the polygon columns of the table below would not fit.
        imp.trace_und_solid_alslinien = 6;
    }
};

TEST_F(CadImportPruefDatei, PointsArcsSplinesSolidsAndTraces)
{
    // Gives the point at `grad` degrees on the circle around (1, 1) with radius 2, the same values
    // the ARC cases write in groups 10, 20 and 40. k(0) is (3, 1) and k(90) is (1, 3). Angles
    // above 360 need no reduction, so an arc across 0 can be counted on from 350.
    const auto k = [](double grad) { return std::pair{1 + 2 * std::cos(grad * M_PI / 180), 1 + 2 * std::sin(grad * M_PI / 180)}; };
    const struct {
        const char* name;
        QByteArray entitaeten;
        std::vector<std::vector<std::pair<double, double>>> linien; // each line's two points
        std::vector<std::vector<std::pair<double, double>>> polygone;
    } faelle[] = {
        {"a point is a line of length 0", paare({{0, "POINT"}, {8, "0"}, {10, "3"}, {20, "4"}}), {{{3, 4}, {3, 4}}}, {}},
        // 20 degrees x 60 / 360 = 3.33, 3 pieces, counter-clockwise through 0.
        {"an arc from 350 to 10 degrees",
         paare({{0, "ARC"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2"}, {50, "350"}, {51, "10"}}),
         {{k(350), k(350 + 20.0 / 3)}, {k(350 + 20.0 / 3), k(350 + 40.0 / 3)}, {k(350 + 40.0 / 3), k(10)}},
         {}},
        // 45 x 60 / 360 = 7.5, rounded to 8 pieces.
        {"an eighth of a circle",
         paare({{0, "ARC"}, {8, "0"}, {10, "1"}, {20, "1"}, {40, "2"}, {50, "0"}, {51, "45"}}),
         [&] {
             std::vector<std::vector<std::pair<double, double>>> v;
             // Each piece spans 45 / 8 = 5.625 degrees and starts where the one before ended: 0 to
             // 5.625, 5.625 to 11.25, and so on up to 45.
             for (int i = 0; i < 8; ++i)
                 v.push_back({k(i * 45.0 / 8), k((i + 1) * 45.0 / 8)});
             return v;
         }(),
         {}},
        {"a spline of two control points is none",
         paare({{0, "SPLINE"}, {8, "0"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}}), {}, {}},
        {"a spline of three control points",
         paare({{0, "SPLINE"}, {8, "0"}, {70, "8"}, {71, "3"}, {10, "0"}, {20, "0"}, {10, "1"}, {20, "2"}, {10, "3"},
                {20, "0"}}),
         {},
         {{{0, 0}, {1, 2}, {3, 0}}}},
        {"a solid's corners in the order 1, 2, 4, 3",
         paare({{0, "SOLID"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "0"}, {22, "3"}, {13, "4"},
                {23, "3"}}),
         {},
         {{{0, 0}, {4, 0}, {4, 3}, {0, 3}}}},
        {"a trace whose fourth corner repeats the third is a triangle",
         paare({{0, "TRACE"}, {8, "0"}, {10, "0"}, {20, "0"}, {11, "4"}, {21, "0"}, {12, "0"}, {22, "3"}, {13, "0"},
                {23, "3"}}),
         {},
         {{{0, 0}, {4, 0}, {0, 3}}}},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        liste.Clear();
        // A line after the entity, so that every file brings something.
        ASSERT_TRUE(importiere(nurentities(f.entitaeten + dxflinie(100, 100, 101, 101))));
        // The whole drawing is written out before the first check, so a failure shows all the
        // objects that came and not just the number that differs.
        const QStringList ist = bild(liste);
        auto linien = art(tcollecart::cl_linie_);
        // One line more than the case expects, for the one added to each file. The assertion also
        // protects the indexing below, which runs over the expected lines.
        ASSERT_EQ(linien.size(), f.linien.size() + 1) << zeige(ist);
        // The added line must be the last one and start at 100, which shows that reading the
        // entity before it didn't swallow or shift the groups that follow.
        EXPECT_EQ(linien.back()->linie->x1, 100) << "the entity after it";
        for (size_t i = 0; i < f.linien.size(); ++i) {
            const tlinie_mincad& l = *linien[i]->linie;
            EXPECT_NEAR(l.x1, f.linien[i][0].first, 1e-9) << i << "\n" << zeige(ist);
            EXPECT_NEAR(l.y1, f.linien[i][0].second, 1e-9) << i;
            EXPECT_NEAR(l.x2, f.linien[i][1].first, 1e-9) << i;
            EXPECT_NEAR(l.y2, f.linien[i][1].second, 1e-9) << i;
            EXPECT_EQ(l.tuep, 0) << i;
        }
        const auto polygone = art(tcollecart::cl_poly_);
        ASSERT_EQ(polygone.size(), f.polygone.size()) << zeige(ist);
        for (size_t i = 0; i < f.polygone.size(); ++i) {
            const tpolygon_mincad& p = *polygone[i]->polyg;
            // The count has to match before the points are compared: the loop runs to the
            // polygon's own count and would otherwise read past the end of the expected points.
            ASSERT_EQ(p.pyg.getanz(), qint32(f.polygone[i].size())) << zeige(ist);
            for (qint32 e = 1; e <= p.pyg.getanz(); ++e) {
                // The polygon counts its points from 1 and the expected table from 0, hence e - 1.
                EXPECT_NEAR(p.pyg.getxwert(e), f.polygone[i][size_t(e - 1)].first, 1e-9) << e << "\n" << zeige(ist);
                EXPECT_NEAR(p.pyg.getywert(e), f.polygone[i][size_t(e - 1)].second, 1e-9) << e;
            }
            // The word "spline" in a case's name decides which flags are expected, so a new spline
            // case must carry it and any other polygon case must not. The case with two control
            // points has the word too, but brings no polygon and doesn't reach this line.
            const bool spline = std::string(f.name).find("spline") != std::string::npos;
            // A spline is an open outline; solids and traces are closed fills without one.
            EXPECT_EQ(p.schliessen, spline ? 6 : 5);
            EXPECT_EQ(p.fuellen, spline ? 6 : 5);
            EXPECT_EQ(p.mitumriss, spline ? 5 : 6);
        }
    }
}

TEST_F(CadImportPruefDatei, AFullArcIsAClosedChainOfSixtyPieces)
{
    ASSERT_TRUE(importiere(
        nurentities(paare({{0, "ARC"}, {8, "0"}, {10, "5"}, {20, "-5"}, {40, "3"}, {50, "0"}, {51, "360"}}))));
    const auto l = art(tcollecart::cl_linie_);
    // The same rule as for the shorter arcs: 360 x 60 / 360 gives 60 pieces.
    ASSERT_EQ(l.size(), 60u);
    // The arc starts at 0 degrees on the circle around (5, -5) with radius 3, at (5 + 3, -5) = (8,
    // -5), and the last piece must come back to that point.
    EXPECT_NEAR(l.front()->linie->x1, 8, 1e-9);
    EXPECT_NEAR(l.front()->linie->y1, -5, 1e-9);
    EXPECT_NEAR(l.back()->linie->x2, 8, 1e-9);
    EXPECT_NEAR(l.back()->linie->y2, -5, 1e-9);
    for (size_t i = 0; i < l.size(); ++i) {
        const tlinie_mincad& s = *l[i]->linie;
        // Each piece spans 6 degrees of the circle, counter-clockwise.
        const double a1 = std::atan2(s.y1 + 5, s.x1 - 5), a2 = std::atan2(s.y2 + 5, s.x2 - 5);
        // atan2 jumps from 180 to -180 degrees on the left side of the circle. The piece that
        // begins there goes from 180 to -174, a plain difference of -354 instead of 6. Taking the
        // remainder by a full turn removes the jump, so all pieces can be held to M_PI / 30, which
        // is 6 degrees. A clockwise piece would leave a rest of 12 degrees and fail.
        EXPECT_NEAR(std::remainder(a2 - a1 - M_PI / 30, 2 * M_PI), 0, 1e-9) << i;
        EXPECT_NEAR(std::hypot(s.x1 - 5, s.y1 + 5), 3, 1e-9) << i;
        // The last piece has no successor; its end was compared with the starting point above.
        if (i + 1 < l.size()) {
            EXPECT_NEAR(s.x2, l[i + 1]->linie->x1, 1e-9) << i;
            EXPECT_NEAR(s.y2, l[i + 1]->linie->y1, 1e-9) << i;
        }
    }
}

TEST_F(CadImportPruefDatei, FilesThatBringNothingSayWhyAndLeaveTheDrawing)
{
    // Two messages are told apart. Entities that are all unknown count as no commands read. A
    // layer table, a block never inserted, a text without a value or a line with its own extrusion
    // direction does count as read, but leaves nothing to draw.
    const struct {
        const char* name;
        QByteArray daten;
        const char* meldung;
    } faelle[] = {
        {"only entities this reader does not know",
         nurentities(paare({{0, "MTEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {1, "Ton"}, {0, "HATCH"}, {8, "0"},
                            {10, "0"}, {20, "0"}})),
         "DXF-Import: Keine DXF-Befehle gelesen !"},
        {"only a layer table",
         paare({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "A"}, {62, "3"},
                {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "EOF"}}),
         "DXF-Import: Keine Zeichnugselemente gelesen !"},
        {"only a block that is never inserted",
         paare({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {8, "0"}, {2, "B"}, {10, "0"}, {20, "0"}}) +
             dxflinie(0, 0, 1, 1) + paare({{0, "ENDBLK"}, {0, "ENDSEC"}}) + nurentities({}),
         "DXF-Import: Keine Zeichnugselemente gelesen !"},
        {"only texts without a value",
         nurentities(paare({{0, "TEXT"}, {8, "0"}, {10, "0"}, {20, "0"}, {40, "1"}})),
         "DXF-Import: Keine Zeichnugselemente gelesen !"},
        {"only an entity in an extrusion direction of its own",
         nurentities(dxflinie(0, 0, 1, 1) + paare({{210, "0"}, {220, "1"}})),
         "DXF-Import: Keine Zeichnugselemente gelesen !"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        liste.Clear();
        // One object is put into the drawing and the undo list is emptied after it. The counts 1
        // and 0 at the end then show that the import neither added nor removed anything, nor
        // recorded a step.
        liste.addline(tlinie_mincad{});
        undo.Clear();
        // The import answers true even though the file brings nothing, so the message is what
        // tells the user about it.
        ASSERT_TRUE(importiere(f.daten));
        ASSERT_EQ(meldungen.size(), 1) << "no report after the box: " << zeige(meldungen);
        EXPECT_TRUE(meldungen[0].startsWith(QString::fromUtf8(f.meldung))) << meldungen[0].toStdString();
        EXPECT_EQ(liste.count(), 1);
        EXPECT_EQ(undo.count(), 0);
    }
}

// The report ----------------------------------------------------------------------------------------

class CadImportPruefBericht : public DxfImportTest
{
  protected:
    /// The report closed by OK with the three switches set as given.
    bool bericht(const tdxfzeichnung& z, const QByteArray& daten, bool voll, bool unten, bool links)
    {
        // The texts are collected anew by each call and stay available after the dialog has
        // closed, so the tests can look at the report of the last call.
        texte.clear();
        antwort::imDialog([&, voll, unten, links](platform::TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("DXF-Import"));
            for (int id : d.ids())
                texte << d.text(id);
            // The switches are set and not clicked, because `imp` keeps them from one report to
            // the next. A click would reverse whatever state the boxes opened with.
            d.setChecked(antwort::steuerung(d, QStringLiteral("DXF-Daten voll einpassen")), voll);
            d.setChecked(antwort::steuerung(d, QStringLiteral("DXF-Daten an unteren Bildrand")), unten);
            d.setChecked(antwort::steuerung(d, QStringLiteral("DXF-Daten an linken Bildrand")), links);
            d.click(antwort::knopf(d, QStringLiteral("&OK")));
        });
        const bool ok = imp.dxfdatenlesen(z, daten, QStringLiteral("b.dxf"));
        // The report must have appeared and used its answer. Clearing the queue keeps an unused
        // one from reaching a later call in the same test.
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        return ok;
    }
    QStringList texte;
};

TEST_F(CadImportPruefBericht, FitAndEachEdgeOnItsOwn)
{
    imp.mitabbruchdialog = false;
    tdxfzeichnung z = ziel();
    // The frame is 100 x 100 with its lower left corner at (10, 20). The two corner values differ,
    // so a mix-up of the left and the lower edge would show in the result.
    z.xma = 10, z.yma = 20, z.xmb = 110, z.ymb = 120;
    z.mx_mx = z.my_my = 1;
    // A drawing of 20 x 40 from (50, 60): the height decides the factor 2.5.
    const QByteArray daten = nurentities(dxflinie(50, 60, 70, 100) + dxflinie(60, 80, 60, 80));
    // The fit factor is the smaller of 100 / 20 = 5 and 100 / 40 = 2.5. Fitting alone keeps the
    // lower left corner (50, 60), so 70 becomes 50 + 20 x 2.5 = 100 and 100 becomes 60 + 40 x 2.5
    // = 160. The lower edge alone moves y by 20 - 60 = -40, the left edge alone moves x by 10 - 50
    // = -40. With all three the corner lands on (10, 20) and the far end on (60, 120).
    const struct {
        bool voll, unten, links;
        const char* soll;
    } faelle[] = {
        {false, false, false, "L 50,60 70,100|L 60,80 60,80"},
        {true, false, false, "L 50,60 100,160|L 75,110 75,110"},
        {false, true, false, "L 50,20 70,60|L 60,40 60,40"},
        {false, false, true, "L 10,60 30,100|L 20,80 20,80"},
        {true, true, true, "L 10,20 60,120|L 35,70 35,70"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.soll);
        liste.Clear();
        ASSERT_TRUE(bericht(z, daten, f.voll, f.unten, f.links));
        EXPECT_EQ(bild(liste).join(u'|').toStdString(), f.soll);
        // The report stores its switches back in `imp` as 5 or 6, which is how a choice is kept
        // for the next import.
        EXPECT_EQ(imp.dxfvoll, f.voll ? 5 : 6);
        EXPECT_EQ(imp.dxfunten, f.unten ? 5 : 6);
        EXPECT_EQ(imp.dxflinks, f.links ? 5 : 6);
    }
    // What the report shows: the commands, the file's extent and the frame.
    // (Frame titles may carry blanks on either side.)
    for (QString& t : texte)
        t = t.trimmed();
    for (const char* t : {"2 Befehle gelesen", "DXF-Datei-Daten", "x(min) = 50.0000", "x(max) = 70.0000",
                          "y(min) = 60.0000", "y(max) = 100.0000", "Bild-Daten", "x(min) = 10.0000",
                          "x(max) = 110.0000", "y(min) = 20.0000", "y(max) = 120.0000", "Veränderung DXF-Daten",
                          "A&lle löschen"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t << " in " << texte.join(u'|').toStdString();
}

TEST_F(CadImportPruefBericht, AFlatDrawingIsFittedByItsWidthAlone)
{
    imp.mitabbruchdialog = false;
    tdxfzeichnung z = ziel();
    z.xma = 10, z.yma = 20, z.xmb = 110, z.ymb = 120;
    z.mx_mx = z.my_my = 1;
    // No height: its extent counts as 1, so the width's factor 0.5 wins.
    ASSERT_TRUE(bericht(z, nurentities(dxflinie(-100, 5, 100, 5)), true, true, true));
    // The width of 200 gives 100 / 200 = 0.5 and the height, counted as 1, gives 100, so 0.5 is
    // the smaller. The line becomes 100 long and moves to the corner: from 10 to 110 at y = 20.
    EXPECT_EQ(bild(liste).join(u'|').toStdString(), "L 10,20 110,20");
    EXPECT_TRUE(texte.contains(QStringLiteral("x(min) = -100.0000"))) << texte.join(u'|').toStdString();
    // No width either: a point stays a point, moved to the corner.
    liste.Clear();
    ASSERT_TRUE(bericht(z, nurentities(paare({{0, "POINT"}, {8, "0"}, {10, "-7"}, {20, "3"}})), true, true, true));
    // Both ends of the point lie at the same place, so scaling leaves the length at 0 whatever the
    // factor, and the two edge moves carry it to (10, 20).
    EXPECT_EQ(bild(liste).join(u'|').toStdString(), "L 10,20 10,20");
}

TEST_F(CadImportPruefBericht, TextHeightsFollowTheFitAndTheDrawingsScale)
{
    imp.mitabbruchdialog = false;
    // The height is 4, times the fit's factor if it is used, divided by the larger of the two
    // scales. For 0.5 and 2 this is 4 / 2 = 2. In the last row the frame of 50 against the line of
    // 100 gives the factor 0.5, so 4 becomes 2 and then 2 / 2 = 1.
    const struct {
        double mx, my;
        bool voll;
        float gross; // of a text of height 4
    } faelle[] = {
        {1, 1, false, 4},
        {4, 2, false, 1},   // divided by the larger of both
        {0.5, 2, false, 2},
        {0, 0, false, 4},   // no scale: left as read
        {2, 1, true, 1},    // the fit's 0.5, then divided by 2
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.mx << " " << f.my << " " << f.voll);
        tdxfzeichnung z = ziel();
        z.xma = 0, z.yma = 0, z.xmb = 50, z.ymb = 50;
        z.mx_mx = f.mx, z.my_my = f.my;
        liste.Clear();
        // The line spans 100 x 100 and so decides the fit's factor.
        ASSERT_TRUE(bericht(z, nurentities(dxflinie(0, 0, 100, 100) + dxftext(10, 10, 4, "Ton")), f.voll, false, false));
        const auto t = art(tcollecart::cl_text_);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_FLOAT_EQ(t[0]->texte->gross, f.gross);
    }
}

// Through the editor's command -----------------------------------------------------------------

class CadImportPruefEditor : public editorprogramm::EditorTest
{
  protected:
    void vordemeditor() override
    {
        // The editor's command works with the importer that minicaddxf() returns, whose settings
        // last from one import to the next. They are noted here and put back in TearDown, so a
        // test that changes them doesn't alter the start of the following one.
        tminicaddxf& d = minicaddxf();
        schalter = {d.dxfvoll, d.dxfunten, d.dxflinks, d.mitstandardfarbelinien, d.trace_und_solid_alslinien};
        faktor = d.faktorschriftgroesse;
        stift = d.standardstiftbreite;
    }
    void TearDown() override
    {
        tminicaddxf& d = minicaddxf();
        // The indices follow the order in which the array was filled in vordemeditor. A switch
        // added there must be added here in the same place.
        d.dxfvoll = schalter[0];
        d.dxfunten = schalter[1];
        d.dxflinks = schalter[2];
        d.mitstandardfarbelinien = schalter[3];
        d.trace_und_solid_alslinien = schalter[4];
        d.faktorschriftgroesse = faktor;
        d.standardstiftbreite = stift;
        editorprogramm::EditorTest::TearDown();
    }

    /// A drawing of two lines, saved, without undo steps.
    void zeichnung()
    {
        mincad->CObjektliste.Clear();
        linie(10, 10, 50, 30);
        linie(20, 40, 60, 40);
        // Both lists are emptied after the lines are drawn, so the counts checked later are the
        // import's alone. The saved mark is set for the same reason: a test that then finds the
        // drawing unsaved knows that the import did it.
        mincad->CUndoliste.Clear();
        mincad->CRedoliste.Clear();
        mincad->objektesave = true;
    }

    QString datei(const QByteArray& inhalt)
    {
        const QString name = QDir(platform::newTestFolder()).filePath(QStringLiteral("plan.dxf"));
        QFile f(name);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The file is closed when `f` goes out of scope on return, so its content is complete by
        // the time the caller hands the name to the import.
        f.write(inhalt);
        return name;
    }

    /// Command 131: "Wie laden ?" answered with button `wie` when the
    /// drawing has objects, the settings (acted on by `einstellen`) closed
    /// by OK, the file chosen, the report closed by `knopf` with every
    /// adjustment off.
    void importieren(const QString& name, int wie, const QString& knopf = QStringLiteral("&OK"),
                     std::function<void(platform::TemplateDialog&)> einstellen = {})
    {
        gezeigt.clear();
        // With `wie` at 0 no answer is queued for the question, which fits an empty drawing, where
        // it isn't asked.
        if (wie > 0)
            box(gezeigt, wie);
        // All answers are queued before the command runs, in the order its boxes come: the
        // question, the settings, the file choice, the report. A changed order would hand an
        // answer to the wrong box.
        antwort::druecken(QStringLiteral("DXF-Import einstellen"), QStringLiteral("&OK"),
                          [this, einstellen](platform::TemplateDialog& d) {
                              // The texts are noted before `einstellen` changes anything, so they
                              // show the values the dialog opened with. The test of the kept
                              // settings depends on this order.
                              einstellungen = alletexte(d);
                              if (einstellen)
                                  einstellen(d);
                          });
        antwort::dateiwaehlen(name);
        antwort::druecken(QStringLiteral("DXF-Import"), knopf, [](platform::TemplateDialog& d) {
            for (const char* t : {"DXF-Daten voll einpassen", "DXF-Daten an unteren Bildrand", "DXF-Daten an linken Bildrand"})
                d.setChecked(antwort::steuerung(d, QString::fromUtf8(t)), false);
        });
        mincad->werkzeugbefehl(131);
        // Nothing may be left in the queue: a leftover answer means that the command ended early
        // or skipped one of its boxes.
        EXPECT_EQ(platform::pendingResponders(), 0) << zeige(gezeigt);
        platform::clearResponders();
    }

    std::array<qint32, 5> schalter{};
    double faktor = 1, stift = 0.2;
    QStringList gezeigt;
    QString einstellungen; // the texts of the last settings dialog
};

TEST_F(CadImportPruefEditor, AddingIsOneUndoStepThatRedoBringsBack)
{
    zeichnung();
    const QStringList vorher = bild(mincad->CObjektliste);
    const QString name = datei(nurentities(dxflinie(0, 0, 5, 5) + dxflinie(5, 5, 9, 0) +
                                           paare({{0, "CIRCLE"}, {8, "0"}, {10, "3"}, {20, "3"}, {40, "1"}})));
    importieren(name, 2);
    ASSERT_EQ(gezeigt.size(), 1);
    EXPECT_TRUE(gezeigt[0].startsWith(QStringLiteral("DXF-Import: Wie laden ?"))) << gezeigt[0].toStdString();
    const QStringList nachher = bild(mincad->CObjektliste);
    // The two old lines, the two new ones and the circle. The old ones must keep their places at
    // the front, which the next check compares.
    ASSERT_EQ(nachher.size(), 5) << zeige(nachher);
    EXPECT_EQ(nachher.mid(0, 2), vorher);
    EXPECT_EQ(nachher[2], QStringLiteral("L 0,0 5,5"));
    // The circle keeps its data in the line part, which is why it prints as "L": the centre (3, 3)
    // and a point one radius to the right, (3 + 1, 3).
    EXPECT_EQ(nachher[4], QStringLiteral("L 3,3 4,3"));
    EXPECT_FALSE(mincad->gesichert());
    ASSERT_EQ(mincad->CUndoliste.count(), 1) << "one step for the whole import";

    // Command 108 takes the step back and 109 brings it again. The drawing must equal the earlier
    // lists in both directions, order included, and not just in the number of objects.
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(bild(mincad->CObjektliste)), zeige(vorher));
    mincad->werkzeugbefehl(109);
    EXPECT_EQ(zeige(bild(mincad->CObjektliste)), zeige(nachher));
    EXPECT_EQ(platform::pendingResponders(), 0);
}

TEST_F(CadImportPruefEditor, ReplacingIsUndoneInItsTwoSteps)
{
    zeichnung();
    const QStringList vorher = bild(mincad->CObjektliste);
    importieren(datei(nurentities(dxflinie(0, 0, 5, 5))), 1);
    // Deleted objects are left out of these rows, so the check holds whether the old lines have
    // been removed from the list or are just marked as deleted.
    EXPECT_EQ(zeige(bild(mincad->CObjektliste)), "L 0,0 5,5");
    // The old drawing deleted in one group, the new objects added in another.
    ASSERT_EQ(mincad->CUndoliste.count(), 2);
    // The first undo takes away the new objects and leaves the old ones deleted, so the drawing is
    // empty in between. The second one brings back the old lines.
    mincad->werkzeugbefehl(108);
    EXPECT_TRUE(bild(mincad->CObjektliste).isEmpty()) << zeige(bild(mincad->CObjektliste));
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(bild(mincad->CObjektliste)), zeige(vorher));
}

TEST_F(CadImportPruefEditor, AlleLoeschenAddsNoUndoStepAndKeepsTheDrawing)
{
    zeichnung();
    const QStringList vorher = bild(mincad->CObjektliste);
    importieren(datei(nurentities(dxflinie(0, 0, 5, 5) + dxftext(1, 1, 2, "Schluff"))), 2,
                QStringLiteral("A&lle löschen"));
    EXPECT_EQ(zeige(bild(mincad->CObjektliste)), zeige(vorher));
    // The import is given up after its objects were read, so the drawing must look as before and
    // no step may remain that an undo could act on.
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    // An undo now has nothing of the import to take back.
    mincad->werkzeugbefehl(108);
    EXPECT_EQ(zeige(bild(mincad->CObjektliste)), zeige(vorher));
}

TEST_F(CadImportPruefEditor, TheSettingsOfOneImportAreThoseOfTheNext)
{
    // The drawing is emptied instead of filled with the two lines, so the import asks nothing and
    // 0 is passed for the question.
    mincad->CObjektliste.Clear();
    const QString name = datei(nurentities(dxflinie(0, 0, 5, 5) + dxftext(1, 1, 2, "Kies")));
    importieren(name, 0, QStringLiteral("&OK"), [](platform::TemplateDialog& d) {
        d.setText(dahinter(d, "Faktor Schriftgröße [-]:"), QStringLiteral("3"));
        d.setText(dahinter(d, "Stiftbreite [mm]:"), QStringLiteral("0.7"));
    });
    EXPECT_TRUE(gezeigt.isEmpty()) << "no question on an empty drawing: " << zeige(gezeigt);
    // The editor's own scale is in force here, so the expected height follows the report's rule: 2
    // times the factor 3 gives 6, divided by the larger scale, or left at 6 when there is no
    // scale.
    const double m = std::max(mincad->mx_mx, mincad->my_my);
    {
        const QStringList b = bild(mincad->CObjektliste);
        ASSERT_EQ(b.size(), 2) << zeige(b);
        EXPECT_FLOAT_EQ(mincad->CObjektliste.get(0)->linie->penw, 0.7f);
        EXPECT_NEAR(mincad->CObjektliste.get(1)->texte->gross, m > 0 ? 6 / m : 6, 1e-5);
    }
    // The second import shows them and reads with them.
    importieren(name, 2);
    // The second call changed nothing in the dialog, so these texts are what the first import left
    // behind, written with four decimals.
    EXPECT_TRUE(einstellungen.contains(QStringLiteral("3.0000"))) << einstellungen.toStdString();
    EXPECT_TRUE(einstellungen.contains(QStringLiteral("0.7000"))) << einstellungen.toStdString();
    ASSERT_EQ(bild(mincad->CObjektliste).size(), 4);
    // Button 2 added to the drawing, so the first import's objects keep the indices 0 and 1 and
    // the new line and text are found at 2 and 3.
    EXPECT_FLOAT_EQ(mincad->CObjektliste.get(2)->linie->penw, 0.7f);
    EXPECT_NEAR(mincad->CObjektliste.get(3)->texte->gross, m > 0 ? 6 / m : 6, 1e-5);
}

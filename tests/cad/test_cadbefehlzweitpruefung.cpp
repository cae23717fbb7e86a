// The drawing editor's edit commands where the user leaves the main road:
// delete by kinds over the whole drawing, cancelled and empty choices,
// rotate and duplicate cancelled or at their limits, every kind copied,
// "Stile ändern" with its sections, its colour chooser and its refusals,
// the selection after an undo, and the drawing written to the document and
// read back after deleting, copying, rotating, restyling, trimming and
// breaking; then trim, break and perpendicular cases the tool tests leave
// out (one line broken, the angle shown, "Alle" without deletion, a line
// drawn from right to left).
//
// Suites:
//   CadZweitEditor   - delete, rotate, duplicate, styles and undo through
//                      the tool window's buttons
//   CadZweitDatei    - edited drawings saved in the document and opened again
//   CadZweitTrimmen  - trim, break and perpendicular on an editor of its own
//   CadZweitFenster  - the trim tool's line search in a mirrored view
//   CadZweitKopf     - duplicate and undo in the title block's editor, kept
//                      apart from the sheet's drawing and in the document
#include "cad/editor.h"
#include "platform/colordialog.h"
#include "platform/keys.h"
#include "tests/cad/editortest.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace editorprogramm;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using platform::TemplateDialog;

namespace
{

// The two ends are kept in drawing order, start first, so {0, 0, 20, 0} and {20, 0, 0, 0} are
// different expectations even though they cover the same ground.
struct Strecke {
    double x1, y1, x2, y2;
};

// Compares start with start and end with end, so a line that comes back reversed fails. When the
// object has no line data, the ASSERT leaves this helper before the pointer is read, but the
// calling test carries on after it. `wo` names the case in the failure text.
void erwartestrecke(const tobjekt_mincad& o, Strecke s, const std::string& wo)
{
    ASSERT_TRUE(o.linie) << wo;
    EXPECT_NEAR(o.linie->x1, s.x1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y1, s.y1, 1e-9) << wo;
    EXPECT_NEAR(o.linie->x2, s.x2, 1e-9) << wo;
    EXPECT_NEAR(o.linie->y2, s.y2, 1e-9) << wo;
}

using Punkte = std::vector<std::pair<double, double>>;

// The object must be a polygon, because polyg is read without a test; the tests check the kind or
// pick out the polygon before they call this.
Punkte punktevon(const tobjekt_mincad& o)
{
    Punkte v;
    // The outline numbers its points from 1 to getanz(), both included, unlike the object list,
    // whose positions start at 0.
    for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
        v.emplace_back(o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i));
    return v;
}

/// The points rounded to 1e-6 and sorted, to compare outlines whatever
/// corner they start at.
Punkte menge(Punkte p)
{
    for (auto& [x, y] : p) {
        // Rounding takes away the small errors a rotation leaves, so 129.9999999 becomes 130.
        // Adding 0.0 turns a negative zero into a plain one: -1e-9 rounds to -0.0 and comes out as
        // 0.0. The two compare equal, so this affects just how a failed comparison is printed.
        x = std::round(x * 1e6) / 1e6 + 0.0;
        y = std::round(y * 1e6) / 1e6 + 0.0;
    }
    // Pairs sort by x and then by y. Duplicates stay in the list, so comparing two results also
    // compares how often a point occurs.
    std::sort(p.begin(), p.end());
    return p;
}

/// The texts of the dialog's frames, in their order.
QStringList rahmentexte(TemplateDialog& d)
{
    // Follows the order of d.ids(), so a comparison with a fixed list checks both which sections
    // the dialog has and in which order they stand.
    QStringList r;
    for (int id : d.ids())
        if (d.type(id) == platform::DialogControlType::GroupBox)
            r << d.text(id).trimmed();
    return r;
}

/// The ids of every control reading `text` (blanks aside), in their order.
std::vector<int> alle(TemplateDialog& d, const QString& text)
{
    // The position in the result tells the tests which section and setting a control belongs to.
    // Frames are left out, so a frame that carries the same words cannot shift the positions.
    std::vector<int> v;
    for (int id : d.ids())
        if (d.type(id) != platform::DialogControlType::GroupBox && d.text(id).trimmed() == text)
            v.push_back(id);
    return v;
}

/// Queues the colour chooser's answer: the colour 0xRRGGBB, OK.
void farbe(quint32 rgb)
{
    // The responder runs later, when the chooser opens inside a command, so it holds its own copy
    // of the colour. If some other window opens at this point, the kind check fails the test and
    // the cast is skipped.
    platform::queueResponder([rgb](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind == platform::ModalKind::ColorDialog)
            static_cast<platform::ColorDialogRequest*>(r.object)->rgb = rgb;
        return 1;
    });
}

/// Queues the colour chooser's answer `rgb` and notes the colour it showed
/// at its start in `start`.
void farbe(quint32 rgb, quint32* start)
{
    // `start` is kept as a pointer and written when the chooser opens, so the caller's variable
    // has to live until the command that opens the chooser has returned.
    platform::queueResponder([rgb, start](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        if (r.kind != platform::ModalKind::ColorDialog)
            return 0;
        // The start colour is read before the answer overwrites it in the same field. The mask
        // keeps the low 24 bits, so the comparison with a 0xRRGGBB value does not depend on what
        // stands in the top byte.
        auto& q = *static_cast<platform::ColorDialogRequest*>(r.object);
        *start = q.rgb & 0xFFFFFF;
        q.rgb = rgb;
        return 1;
    });
}

/// The running program's editor on a frame of 200 x 100 drawing units.
class CadZweitBasis : public BearbeitenTest
{
  protected:
    static qint32 form(double x1, double y1, double x2, double y2, qint32 tuep)
    {
        // Rectangles and circles are line objects too: the same four numbers hold their corners
        // and tuep selects the shape. That is why the dialogs count and colour them together with
        // the lines. The result is the 0-based position in the list.
        tlinie_mincad l = linienwerte(x1, y1, x2, y2);
        l.tuep = tuep;
        return mincad->CObjektliste.addline(l);
    }
    static qint32 polygon(const Punkte& punkte)
    {
        // Returns the 0-based position. The points are added in the order given, which is the
        // order punktevon() reads them back in.
        tpolygon_mincad p;
        initpolygon(p);
        for (const auto& [x, y] : punkte)
            p.pyg.add(x, y);
        return mincad->CObjektliste.addpolygon(p);
    }
    static qint32 kurve(std::array<double, 8> xy)
    {
        // The eight numbers are the four x values followed by the four y values, not x and y in
        // turn: {50, 55, 60, 65, 10, 20, 20, 10} starts at (50, 10) and ends at (65, 10).
        tbezier_mincad b;
        initbezier(b);
        b.xy = xy;
        return mincad->CObjektliste.addbezier(b);
    }
    // Counts deleted objects as well, since deleting sets geloescht and leaves the entry where it
    // is. Positions noted before a deletion therefore stay valid after it.
    static qint32 anzahl() { return mincad->CObjektliste.count(); }
    // The number of steps that can be undone. The tests use it to see whether a command recorded
    // nothing, one step for all its objects, or several.
    static qint32 stufen() { return mincad->CUndoliste.count(); }
};

class CadZweitEditor : public CadZweitBasis
{
};

class CadZweitDatei : public CadZweitBasis
{
  protected:
    /// Saves the document under a new name, starts a new one and opens the
    /// saved one again; the objects that are not deleted, in list order.
    std::vector<const tobjekt_mincad*> speichernundoeffnen()
    {
        // The file goes into a fresh folder under a name of its own, so the check for its
        // existence below cannot be met by a file from another test.
        const QString dok = QDir(platform::newTestFolder()).filePath(QStringLiteral("bearbeitet.kzq"));
        const Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
        EXPECT_TRUE(QFile::exists(dok)) << verlauf(s);
        // Starting a new document empties the list first. The count of 0 shows that whatever is
        // found after opening was read from the file and is not left over from the editing.
        befehlbeantwortet(kNeu, QString(), 3);
        EXPECT_EQ(mincad->CObjektliste.count(), 0);
        const Protokoll o = befehlbeantwortet(kOeffnen, dok, 3);
        // The pointers lead into the editor's own list. They have to be read before another
        // command clears or refills that list.
        std::vector<const tobjekt_mincad*> v;
        for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
            if (!mincad->CObjektliste.get(i)->geloescht)
                v.push_back(mincad->CObjektliste.get(i));
        EXPECT_FALSE(v.empty()) << verlauf(o);
        return v;
    }
};

/// An editor of its own, the trim and break dialogs switched off.
class CadZweitTrimmen : public editortest::EditorTest
{
  protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // With 6 the trim and break calls run straight through without asking; the test that
        // checks the dialogs sets 5 instead. A dialog here would wait for an answer that no test
        // has queued.
        ed->beitrimmendialogzeigen = 6;
    }
    /// A line with a style of its own; its 1-based number.
    qint32 linie(double x1, double y1, double x2, double y2)
    {
        // Each style field gets a value that differs from the others, so a piece that lost one
        // field or took it from the wrong place shows up in the comparison.
        tlinie_mincad l = linienwerte(x1, y1, x2, y2);
        l.myrgb = {10, 20, 30};
        l.penw = 0.7f;
        l.artstrichel = 2;
        l.strichellaenge = 3.5f;
        l.rmag = 40;
        l.mybits1 = 1;
        // The list answers with a 0-based position, while the trim, break and perpendicular calls
        // take numbers from 1. The tests of this suite keep the 1-based number throughout, and o()
        // takes it back off by one.
        return ed->CObjektliste.addline(l) + 1;
    }
    const tobjekt_mincad& o(qint32 nr) const { return *ed->CObjektliste.get(nr - 1); }
    // Takes back one step on the editor's own lists. The result has to be true for a step to have
    // been there, which is why the tests assert it.
    bool undo() { return ed->CUndoliste.undo(1, 1, ed->CObjektliste, ed->CRedoliste); }
};

/// The editor shown in the running program, one drawing unit a window pixel.
class CadZweitFenster : public fenstermaus::FensterMausTest
{
};

using fenstermaus::M;

/// The title block's editor shown (command 407).
class CadZweitKopf : public ProgrammTest
{
  protected:
    // Runs the program's own start first, then switches to the title block, because command 407
    // needs the running program.
    void SetUp() override
    {
        ProgrammTest::SetUp();
        // A failed ASSERT in the base class leaves just the base SetUp, not this one. Without this
        // check the command below would run on a program that did not come up.
        if (HasFatalFailure())
            return;
        befehlausfuehren(407);
        ASSERT_TRUE(kopfcad->aktiv());
        // Paints at once, so each test of the suite begins with a window that has already been
        // drawn in the title block's editor.
        hclientfenster->invalidate();
        hclientfenster->paintPending();
    }
};

} // namespace

// Delete ----------------------------------------------------------------------------

TEST_F(CadZweitEditor, DeleteByKindsOutsideTheSelectToolCountsTheWholeDrawingButNotTheDeleted)
{
    // One line deleted before: it is no longer counted.
    const qint32 weg = linie(150, 80, 160, 90);
    // Deletes one line through the ordinary path: with a selection and no key held, the button
    // deletes without a dialog. That gives one undo step and one deleted entry, which the dialog
    // further down must leave out of its total.
    auswaehlen({weg});
    knopf(103);
    ASSERT_TRUE(objekt(weg).geloescht);
    ASSERT_EQ(stufen(), 1);

    const qint32 l = linie(0, 0, 10, 10);
    const qint32 r = form(20, 20, 30, 30, tuep_rechteck);
    const qint32 t = text(50, 50, QStringLiteral("T"));
    const qint32 b = mincad->CObjektliste.addbitmap();
    const qint32 p = polygon({{60, 60}, {70, 60}, {70, 70}});
    const qint32 k = kurve({80, 85, 90, 95, 10, 20, 20, 10});
    const qint32 tab = mincad->CObjektliste.addtabelle();
    const qint32 dia = mincad->CObjektliste.adddiagramm();
    knopf(110); // the line tool: no selection scope
    // Pretends the drawing is saved, so that the false expected at the end can come from nothing
    // but the deletion.
    mincad->objektesave = true;

    Protokoll prot;
    antworten(&prot, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.title(), QStringLiteral("Löschen"));
        // The 8 are 2 line objects (the line and the rectangle), and one each of text, picture,
        // polygon, curve, table and diagram. The line deleted at the start would make it 9.
        steuerung(d, QStringLiteral("8 Objekte insgesamt"));
        for (const char* s :
             {"2 Linien-Objekte löschen", "1 Text-Objekte löschen", "1 Grafik-Objekte löschen",
              "1 Polygon-Objekte löschen", "1 Bezier-Objekte löschen", "1 Tabellen-Objekte löschen",
              "1 Diagramm-Objekte löschen"}) {
            // Every kind that is present starts ticked, so the clicks in the next loop take ticks
            // away and do not set them.
            const int id = steuerung(d, QString::fromUtf8(s));
            EXPECT_TRUE(d.isEnabled(id) && d.isChecked(id)) << s;
        }
        // Only the polygons and the tables stay ticked.
        for (const char* s :
             {"2 Linien-Objekte löschen", "1 Text-Objekte löschen", "1 Grafik-Objekte löschen",
              "1 Bezier-Objekte löschen", "1 Diagramm-Objekte löschen"})
            d.click(steuerung(d, QString::fromUtf8(s)));
    });
    {
        // Holding the left shift key makes the delete button open the dialog by kinds. The block
        // around it ends the hold as soon as the command is done, so later buttons are pressed
        // without shift.
        const Taste shift(platform::VK_LSHIFT);
        knopf(103);
    }
    ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
    EXPECT_TRUE(objekt(p).geloescht);
    EXPECT_TRUE(objekt(tab).geloescht);
    for (qint32 i : {l, r, t, b, k, dia})
        EXPECT_FALSE(objekt(i).geloescht) << i;
    // One step belongs to the line deleted at the start, the other to the polygon and the table
    // together. The single undo that follows must therefore bring both back.
    EXPECT_EQ(stufen(), 2) << "one step for both";
    EXPECT_FALSE(mincad->objektesave);
    knopf(108);
    EXPECT_FALSE(objekt(p).geloescht);
    EXPECT_FALSE(objekt(tab).geloescht);
    EXPECT_TRUE(objekt(weg).geloescht) << "the older deletion stays";
}

TEST_F(CadZweitEditor, DeleteByKindsCancelledOrWithNothingTickedChangesNothing)
{
    const qint32 l = linie(0, 0, 10, 10);
    const qint32 t = text(50, 50, QStringLiteral("T"));
    const qint32 frei = linie(100, 10, 120, 20);
    // Both ways of deleting nothing are expected to leave the same state. They run one after the
    // other on the same objects, so a change made by the first case would also spoil the second.
    const struct {
        const char* fall;
        bool alleaus;
        const char* knopf;
    } faelle[] = {{"Abbruch", false, "&Abbruch"}, {"nothing ticked", true, "&OK"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        auswaehlen({l, t});
        // Set again in each pass; the check after the dialog then shows that neither Abbruch nor
        // an empty choice marks the drawing as changed.
        mincad->objektesave = true;
        Protokoll prot;
        antworten(&prot, QString::fromUtf8(f.knopf), [&f](TemplateDialog& d) {
            steuerung(d, QStringLiteral("2 Objekte insgesamt"));
            if (f.alleaus) {
                // The boxes start ticked, so one click each empties the choice, and OK then has
                // nothing to delete.
                d.click(steuerung(d, QStringLiteral("1 Linien-Objekte löschen")));
                d.click(steuerung(d, QStringLiteral("1 Text-Objekte löschen")));
            }
        });
        {
            const Taste shift(platform::VK_LSHIFT);
            knopf(103);
        }
        ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
        // Includes the line outside the selection. The dialog's total of 2 out of 3 objects
        // already shows that it was not part of the scope.
        for (qint32 i : {l, t, frei})
            EXPECT_FALSE(objekt(i).geloescht) << i;
        EXPECT_EQ(stufen(), 0);
        EXPECT_TRUE(mincad->objektesave);
        // The selection is kept as it was.
        EXPECT_TRUE(mincad->es_ist_was_selektiert);
        EXPECT_EQ(objekt(l).janein, 1);
        EXPECT_EQ(objekt(t).janein, 1);
    }
}

TEST_F(CadZweitEditor, DeletingEveryKindOfTheSelectionEndsItSoThatDeleteAsksAgain)
{
    const qint32 l = linie(0, 0, 10, 10);
    const qint32 t = text(50, 50, QStringLiteral("T"));
    const qint32 frei = linie(100, 10, 120, 20);
    auswaehlen({l, t});
    // No action is given, so the boxes stay as they come, all ticked, and OK deletes the whole
    // selection: the line and the text.
    imdialog(QStringLiteral("Löschen"), {}, QStringLiteral("&OK"));
    {
        const Taste shift(platform::VK_LSHIFT);
        knopf(103);
    }
    EXPECT_TRUE(objekt(l).geloescht && objekt(t).geloescht);
    EXPECT_FALSE(objekt(frei).geloescht);
    EXPECT_FALSE(mincad->es_ist_was_selektiert);
    // Nothing is selected any more: the delete button asks about the whole
    // drawing, and "nein" keeps the line that is left.
    Protokoll prot;
    // Without a selection the button no longer deletes at once but asks first. The answer has to
    // be queued before the button is pressed, because the command waits inside the question.
    antworten(&prot, QStringLiteral("nein"));
    knopf(103);
    ASSERT_EQ(prot.size(), 1u);
    EXPECT_EQ(prot[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(prot[0].texte.value(0), QStringLiteral("Alle Objekte löschen ?")) << prot[0].alles();
    EXPECT_FALSE(objekt(frei).geloescht);
}

// Rotate ----------------------------------------------------------------------------

TEST_F(CadZweitEditor, RotateCancelledChangesNothingAndTheNextDialogShowsTheLastAngle)
{
    // The two lines span a frame from (0, 0) to (20, 10), so its centre is (10, 5). That is the
    // point the second dialog turns them about.
    const qint32 a = linie(0, 0, 20, 0);
    const qint32 b = linie(0, 10, 20, 10);
    auswaehlen({a, b});
    mincad->objektesave = true;
    imdialog(
        QStringLiteral("Objekte drehen"),
        [](TemplateDialog& d) { eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("30")); },
        QStringLiteral("&Abbruch"));
    knopf(129);
    erwartestrecke(objekt(a), {0, 0, 20, 0}, "a after Abbruch");
    erwartestrecke(objekt(b), {0, 10, 20, 10}, "b after Abbruch");
    // The 30 typed before Abbruch is dropped and the angle stays at 45, the value the next dialog
    // must offer.
    EXPECT_EQ(mincad->drehwinkel, 45.0);
    EXPECT_EQ(stufen(), 0);
    EXPECT_TRUE(mincad->objektesave);

    // 90 degrees about the frame's centre (10, 5); the frame follows.
    imdialog(
        QStringLiteral("Objekte drehen"),
        [](TemplateDialog& d) {
            EXPECT_EQ(feld(d, QStringLiteral("Drehwinkel [°]:")), QStringLiteral("45.000"));
            eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("90"));
        },
        QStringLiteral("&OK"));
    knopf(129);
    // A turn by 90 degrees about (10, 5) takes (x, y) to (15 - y, x - 5). So (0, 0) goes to (15,
    // -5) and (20, 0) to (15, 15), and the line at y = 10 ends up at x = 5.
    erwartestrecke(objekt(a), {15, -5, 15, 15}, "a turned");
    erwartestrecke(objekt(b), {5, -5, 5, 15}, "b turned");
    // The frame's corners may stand in either order after the turn, so smaller and larger values
    // are compared and not the first with the first. The frame of 20 x 10 has become 10 x 20 about
    // the same centre.
    EXPECT_NEAR(std::min(mincad->xsel1, mincad->xsel2), 5, 1e-6);
    EXPECT_NEAR(std::max(mincad->xsel1, mincad->xsel2), 15, 1e-6);
    EXPECT_NEAR(std::min(mincad->ysel1, mincad->ysel2), -5, 1e-6);
    EXPECT_NEAR(std::max(mincad->ysel1, mincad->ysel2), 15, 1e-6);
    EXPECT_TRUE(mincad->es_ist_was_selektiert);
    EXPECT_FALSE(mincad->objektesave);

    imdialog(
        QStringLiteral("Objekte drehen"),
        [](TemplateDialog& d) {
            EXPECT_EQ(feld(d, QStringLiteral("Drehwinkel [°]:")), QStringLiteral("90.000"));
        },
        QStringLiteral("&Abbruch"));
    knopf(129);
    // Both lines were turned in one step, and the dialog just cancelled has added none.
    EXPECT_EQ(stufen(), 1);
}

TEST_F(CadZweitEditor, RotateWithMarkedObjectsOutsideTheSelectToolShowsNothing)
{
    const qint32 a = linie(0, 0, 20, 0);
    knopf(110); // the line tool
    // The mark is set by hand while another tool is active. It stands for marks without a
    // selection to go with them, and rotating must not act on those.
    objekt(a).janein = 1;
    Protokoll prot;
    // An answer is queued although no dialog is expected: should one appear after all, it is
    // closed and recorded in prot, and the test fails instead of waiting.
    antworten(&prot, QStringLiteral("&Abbruch"));
    knopf(129);
    EXPECT_TRUE(prot.empty()) << verlauf(prot);
    // The answer queued above was not used. It has to be removed, or it would be given to the next
    // dialog that opens.
    platform::clearResponders();
    erwartestrecke(objekt(a), {0, 0, 20, 0}, "a");
    EXPECT_EQ(stufen(), 0);
}

// Duplicate --------------------------------------------------------------------------

TEST_F(CadZweitEditor, DuplicateShowsItsDefaultsAndCancelMakesNothing)
{
    const qint32 a = linie(0, 0, 5, 5);
    auswaehlen({a});
    mincad->objektesave = true;
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Objekte vervielfältigen"));
            EXPECT_EQ(feld(d, QStringLiteral("Anzahl Vervielfältigungen:")), QStringLiteral("1"));
            EXPECT_EQ(feld(d, QStringLiteral("dx [m]:")), QStringLiteral("1.0000"));
            EXPECT_EQ(feld(d, QStringLiteral("dy [m]:")), QStringLiteral("1.0000"));
            // The 4 is typed and then dropped by Abbruch. One object in the list afterwards shows
            // that it had no effect.
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("4"));
        },
        QStringLiteral("&Abbruch"));
    knopf(130);
    EXPECT_EQ(anzahl(), 1);
    EXPECT_EQ(stufen(), 0);
    EXPECT_TRUE(mincad->objektesave);
    EXPECT_EQ(objekt(a).janein, 1);
    EXPECT_TRUE(mincad->es_ist_was_selektiert);
}

TEST_F(CadZweitEditor, AThousandCopiesAreTakenAsOneStepAndTheirUndoLeavesNoSelection)
{
    const qint32 a = linie(0, 0, 5, 5);
    auswaehlen({a});
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("1000"));
            eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("0.5"));
            eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("0.25"));
        },
        QStringLiteral("&OK"));
    knopf(130);
    // The source and 1000 copies. The source keeps position 0 and copy k stands at position k,
    // which the next checks rely on.
    ASSERT_EQ(anzahl(), 1001);
    EXPECT_EQ(mincad->anzverv, 1000);
    // Copy k is shifted by k times (0.5, 0.25) from the source. For k = 1000 that is (500, 250),
    // so the end (5, 5) arrives at (505, 255).
    erwartestrecke(objekt(1), {0.5, 0.25, 5.5, 5.25}, "first copy");
    erwartestrecke(objekt(1000), {500, 250, 505, 255}, "last copy");
    // The selection moves from the source to the copies, so a following command works on the new
    // objects.
    EXPECT_EQ(objekt(a).janein, 0);
    EXPECT_EQ(objekt(1000).janein, 1);
    EXPECT_EQ(stufen(), 1);

    knopf(108);
    qint32 geloescht = 0;
    // Undo marks the copies as deleted and leaves them in the list. The count is still 1001, and
    // the loop starts at 1 to pass over the source.
    for (qint32 i = 1; i < anzahl(); ++i)
        geloescht += objekt(i).geloescht ? 1 : 0;
    EXPECT_EQ(geloescht, 1000);
    EXPECT_FALSE(objekt(a).geloescht);
    // The copies were the selection and are gone: nothing is selected, so
    // the delete button asks about the whole drawing.
    EXPECT_FALSE(mincad->es_ist_was_selektiert);
    Protokoll prot;
    antworten(&prot, QStringLiteral("nein"));
    knopf(103);
    ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
    EXPECT_EQ(prot[0].texte.value(0), QStringLiteral("Alle Objekte löschen ?")) << prot[0].alles();
    EXPECT_FALSE(objekt(a).geloescht);
}

TEST_F(CadZweitEditor, DuplicateCopiesEveryKindBesideItsSource)
{
    const qint32 r = form(10, 10, 20, 20, tuep_rechteck);
    const qint32 p = polygon({{30, 30}, {40, 30}, {40, 40}});
    const qint32 k = kurve({50, 55, 60, 65, 10, 20, 20, 10});
    const qint32 t = text(70, 70, QStringLiteral("T"));
    const qint32 tab = mincad->CObjektliste.addtabelle();
    const qint32 dia = mincad->CObjektliste.adddiagramm();
    // Six sources. The test needs this number to find the copies, because each round of copies is
    // added as one block in the order of the sources.
    const qint32 n = anzahl();
    auswaehlen({r, p, k, t, tab, dia});
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("2"));
            eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("5"));
            eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("-3"));
        },
        QStringLiteral("&OK"));
    knopf(130);
    // Six sources and two rounds make 18 entries: the sources at 0 to 5, the first copies at 6 to
    // 11 and the second at 12 to 17. The copy of a source at position i in round `kopie` is
    // therefore at kopie * n + i.
    ASSERT_EQ(anzahl(), 3 * n);
    for (qint32 kopie = 1; kopie <= 2; ++kopie) {
        SCOPED_TRACE(kopie);
        // Each round is shifted from the source and not from the round before: (5, -3) for the
        // first and (10, -6) for the second.
        const double dx = 5.0 * kopie, dy = -3.0 * kopie;
        const qint32 erste = kopie * n;
        const tobjekt_mincad& r2 = objekt(erste + r);
        ASSERT_TRUE(r2.istrechteck());
        erwartestrecke(r2, {10 + dx, 10 + dy, 20 + dx, 20 + dy}, "rectangle");
        ASSERT_TRUE(objekt(erste + p).istpolygon());
        // Exact comparison works here because all values are whole numbers, which a double adds
        // without rounding.
        EXPECT_EQ(punktevon(objekt(erste + p)),
                  (Punkte{{30 + dx, 30 + dy}, {40 + dx, 30 + dy}, {40 + dx, 40 + dy}}));
        ASSERT_TRUE(objekt(erste + k).istbezier());
        // The shift in x goes to the first four values and the shift in y to the last four,
        // following the layout of the curve's numbers.
        EXPECT_EQ(objekt(erste + k).bezier->xy, (std::array<double, 8>{50 + dx, 55 + dx, 60 + dx, 65 + dx,
                                                                       10 + dy, 20 + dy, 20 + dy, 10 + dy}));
        ASSERT_TRUE(objekt(erste + t).isttext());
        EXPECT_DOUBLE_EQ(objekt(erste + t).texte->x1, 70 + dx);
        EXPECT_DOUBLE_EQ(objekt(erste + t).texte->y1, 70 + dy);
        EXPECT_EQ(objekt(erste + t).texte->s_s_t, QStringLiteral("T"));
        ASSERT_TRUE(objekt(erste + tab).isttabelle());
        // The table was added without a position from the test, so its copy is compared with where
        // the source stands. The diagram is checked in the same way.
        EXPECT_DOUBLE_EQ(objekt(erste + tab).tabelle->xleg, objekt(tab).tabelle->xleg + dx);
        EXPECT_DOUBLE_EQ(objekt(erste + tab).tabelle->yleg, objekt(tab).tabelle->yleg + dy);
        ASSERT_TRUE(objekt(erste + dia).istdiagramm());
        EXPECT_DOUBLE_EQ(objekt(erste + dia).diagramm->links, objekt(dia).diagramm->links + dx);
        EXPECT_DOUBLE_EQ(objekt(erste + dia).diagramm->oben, objekt(dia).diagramm->oben + dy);
        for (qint32 i = erste; i < erste + n; ++i)
            EXPECT_EQ(objekt(i).janein, 1) << i;
    }
    // The sources must have lost their marks. Otherwise the next command would take them together
    // with their copies.
    for (qint32 i = 0; i < n; ++i)
        EXPECT_EQ(objekt(i).janein, 0) << i;
    EXPECT_EQ(stufen(), 1);
}

// Styles -----------------------------------------------------------------------------

TEST_F(CadZweitEditor, CommandsWithoutASuitableSelectionSayWhyUnderTheirTitles)
{
    // This line is not marked in the cases below. It is there so that the messages answer a
    // missing selection and not an empty drawing.
    const qint32 l = linie(0, 0, 5, 5);
    const qint32 b = mincad->CObjektliste.addbitmap();
    const struct {
        const char* fall;
        int befehl;
        std::vector<qint32> auswahl;
        const char* titel;
        const char* text;
    } faelle[] = {
        {"styles of nothing", 138, {}, "Stile ändern", "Kein Objekt markiert !"},
        {"styles of a picture", 138, {b}, "Stile ändern", "Kein geeignetes Objekt markiert !"},
        {"copies of nothing", 130, {}, "Vervielfältigen", "Kein Objekt markiert !"},
        {"rotation of nothing", 129, {}, "Fehler", "Keine Objekte !"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.fall);
        knopf(101);
        // A fresh start for each case: marks and the selection flag are cleared by hand, so the
        // picture marked in one case does not reach the next.
        for (qint32 i = 0; i < anzahl(); ++i)
            objekt(i).janein = 0;
        mincad->es_ist_was_selektiert = false;
        for (qint32 i : f.auswahl)
            objekt(i).janein = 1;
        if (!f.auswahl.empty()) {
            // Marking objects by hand takes three things that belong together: the mark on each
            // object, the flag that something is selected, and the frame around the selection,
            // which is worked out from the marks and so comes last.
            mincad->es_ist_was_selektiert = true;
            mincad->getpaint_sel_umriss();
        }
        Protokoll prot;
        antworten(&prot, QString());
        knopf(f.befehl);
        ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
        EXPECT_EQ(prot[0].titel, QString::fromUtf8(f.titel));
        EXPECT_EQ(prot[0].texte.value(0), QString::fromUtf8(f.text)) << prot[0].alles();
        // A plain message with a single button, not a question: the commands stop here and offer
        // no way to go on.
        EXPECT_EQ(prot[0].knoepfe, QStringList{QStringLiteral("OK")});
    }
    // The line and the picture and nothing else, so none of the refused commands added an object.
    EXPECT_EQ(anzahl(), 2);
    EXPECT_EQ(stufen(), 0);
    (void)l;
}

TEST_F(CadZweitEditor, StylesShowTheSelectedKindsFromTheLastSelectedLineAndAbbruchKeepsThem)
{
    const qint32 a = linie(0, 0, 5, 5);
    const qint32 b = linie(10, 0, 15, 5);
    // The two lines get different widths, so the width shown in the dialog tells which of them it
    // was taken from.
    objekt(a).linie->penw = 0.3f;
    objekt(b).linie->penw = 0.75f;
    objekt(b).linie->artstrichel = 2;
    objekt(b).linie->strichellaenge = 2.5f;
    const qint32 p = polygon({{30, 30}, {40, 30}, {40, 40}});
    objekt(p).polyg->myumrisstift.penwidth = 0.25f;
    objekt(p).polyg->rahmartst = 3;
    objekt(p).polyg->rahmlstrich = 1.5f;
    auswaehlen({a, b, p});
    mincad->objektesave = true;
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) {
            EXPECT_EQ(d.title(), QStringLiteral("Stile ändern"));
            EXPECT_EQ(rahmentexte(d),
                      (QStringList{QStringLiteral("Linienobjekte"), QStringLiteral("Polygone")}));
            const std::vector<int> anwenden = alle(d, QStringLiteral("anwenden"));
            // Lines and polygons have four boxes each, texts have two. Here 0 to 3 belong to the
            // lines and 4 to 7 to the polygons, and box 1 of each four is the pen width, so 1 and
            // 5 are the two widths clicked below.
            ASSERT_EQ(anwenden.size(), 8u);
            for (int id : anwenden)
                EXPECT_FALSE(d.isChecked(id)) << id;
            // The line section starts from the last selected line, the
            // polygon section from the polygon's outline.
            EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:"), 1), QStringLiteral("0.75"));
            EXPECT_EQ(feld(d, QStringLiteral("Länge [mm]:"), 1), QStringLiteral("2.5"));
            EXPECT_EQ(feld(d, QStringLiteral("Stiftbreite [mm]:"), 2), QStringLiteral("0.25"));
            EXPECT_EQ(feld(d, QStringLiteral("Länge [mm]:"), 2), QStringLiteral("1.5"));
            const int art1 = objektdialogtest::auswahl(d, QStringLiteral("durchgezogen"), 1);
            const int art2 = objektdialogtest::auswahl(d, QStringLiteral("durchgezogen"), 2);
            // The list position equals the stored dash kind: 2 from line b and 3 from the
            // polygon's outline.
            EXPECT_EQ(d.currentIndex(art1), 2);
            EXPECT_EQ(d.currentIndex(art2), 3);
            EXPECT_FALSE(d.isEnabled(art1));
            // The input field has the id that follows its label. Like the list above, it stays
            // disabled until the box beside it is ticked.
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Stiftbreite [mm]:")) + 1));
            // Ticked and typed, then left.
            d.click(anwenden[1]);
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("2"));
            d.click(anwenden[5]);
            // Both sections now hold a ticked box and a new value of 2, so the old widths checked
            // after the command show that Abbruch drops ticked values too.
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("2"), 2);
        },
        QStringLiteral("&Abbruch"));
    knopf(138);
    EXPECT_FLOAT_EQ(objekt(a).linie->penw, 0.3f);
    EXPECT_FLOAT_EQ(objekt(b).linie->penw, 0.75f);
    EXPECT_FLOAT_EQ(objekt(p).polyg->myumrisstift.penwidth, 0.25f);
    EXPECT_TRUE(mincad->objektesave);
}

TEST_F(CadZweitEditor, StylesTakeTheTextColourFromTheChooserWithTheTicksKeptAndRecordNoStep)
{
    const qint32 t = text(50, 50, QStringLiteral("T"));
    const qint32 p = polygon({{30, 30}, {40, 30}, {40, 40}});
    // Width first, then red, green and blue. The colour 7, 8, 9 must still be there at the end,
    // since just the width is ticked for the polygon.
    objekt(p).polyg->myumrisstift = {0.25f, 7, 8, 9, 0};
    objekt(p).polyg->rahmartst = 1;
    auswaehlen({t, p});
    // Text colour ticked, then its colour button.
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) {
            EXPECT_EQ(rahmentexte(d),
                      (QStringList{QStringLiteral("Textobjekte"), QStringLiteral("Polygone")}));
            const std::vector<int> anwenden = alle(d, QStringLiteral("anwenden"));
            // Two boxes for the texts and then four for the polygons. Box 0 is the text colour and
            // box 3 the outline's pen width.
            ASSERT_EQ(anwenden.size(), 6u);
            d.click(anwenden[0]);
        },
        QStringLiteral("Farbe"));
    // Answers are used up in the order they are queued. The chooser opens between the first and
    // the second showing of the styles dialog, so its answer has to be queued between theirs.
    farbe(0x102030);
    // Shown again with the tick kept; the polygon's outline width ticked too.
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) {
            const std::vector<int> anwenden = alle(d, QStringLiteral("anwenden"));
            ASSERT_EQ(anwenden.size(), 6u);
            EXPECT_TRUE(d.isChecked(anwenden[0]));
            for (size_t i = 1; i < anwenden.size(); ++i)
                EXPECT_FALSE(d.isChecked(anwenden[i])) << i;
            d.click(anwenden[3]);
            // With no line section in this dialog, the first field of this name is the one for the
            // polygon's outline.
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.9"));
        },
        QStringLiteral("&OK"));
    knopf(138);
    const ttexte_mincad& tx = *objekt(t).texte;
    EXPECT_EQ((std::array<int, 3>{tx.ro, tx.gr, tx.bl}), (std::array<int, 3>{0x10, 0x20, 0x30}));
    const rstifttype_ext& s = objekt(p).polyg->myumrisstift;
    EXPECT_FLOAT_EQ(s.penwidth, 0.9f);
    // The colour box of the outline stayed empty, so its colour is untouched although the width
    // beside it changed.
    EXPECT_EQ((std::array<int, 3>{s.r, s.g, s.b}), (std::array<int, 3>{7, 8, 9}));
    EXPECT_EQ(objekt(p).polyg->rahmartst, 1);
    // Restyling records nothing that could be undone, yet the drawing counts as changed and not
    // saved.
    EXPECT_EQ(stufen(), 0);
    EXPECT_FALSE(mincad->objektesave);
}

TEST_F(CadZweitEditor, StylesOpenTheChooserOnTheLastSelectedColoursAndColourEveryLineKind)
{
    const qint32 a = linie(0, 0, 5, 5);
    objekt(a).linie->myrgb = {1, 2, 3};
    const qint32 r = form(10, 10, 20, 20, tuep_rechteck);
    objekt(r).linie->myrgb = {4, 5, 6};
    const qint32 k = form(40, 40, 40, 50, tuep_kreis);
    // The circle is the last of the three line kinds in the list, so the chooser must open on its
    // colour, 0x405060, and not on that of the line or the rectangle.
    objekt(k).linie->myrgb = {0x40, 0x50, 0x60};
    const qint32 t = text(60, 60, QStringLiteral("T"));
    objekt(t).texte->ro = 5;
    objekt(t).texte->gr = 6;
    objekt(t).texte->bl = 7;
    const qint32 p = polygon({{80, 30}, {90, 30}, {90, 40}});
    objekt(p).polyg->myumrisstift = {0.25f, 7, 8, 9, 0};
    auswaehlen({a, r, k, t, p});
    // The responders write to these three while knopf(138) runs, so they are declared here,
    // outside the dialog actions, and read after the command.
    quint32 linienstart = 0, textstart = 0, polygonstart = 0;
    // Line colour ticked and chosen, text colour ticked and chosen, the
    // outline colour ticked, chosen and unticked again. A colour button
    // works only while its box is ticked.
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) {
            EXPECT_EQ(rahmentexte(d),
                      (QStringList{QStringLiteral("Linienobjekte"), QStringLiteral("Textobjekte"),
                                   QStringLiteral("Polygone")}));
            const std::vector<int> anwenden = alle(d, QStringLiteral("anwenden"));
            // Three sections: boxes 0 to 3 for the lines, 4 and 5 for the texts, 6 to 9 for the
            // polygons. Boxes 0, 4 and 6 are the three colours.
            ASSERT_EQ(anwenden.size(), 10u);
            EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("Farbe"))));
            d.click(anwenden[0]);
            EXPECT_TRUE(d.isEnabled(steuerung(d, QStringLiteral("Farbe"))));
        },
        QStringLiteral("Farbe"));
    // The four showings of the styles dialog and the three choosers take turns, and the queue has
    // to follow exactly that order for each answer to reach its window.
    farbe(0xA0B0C0, &linienstart);
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) {
            const std::vector<int> anwenden = alle(d, QStringLiteral("anwenden"));
            ASSERT_EQ(anwenden.size(), 10u);
            d.click(anwenden[4]);
            // Two buttons are called "Farbe". The second belongs to the text section, so it is
            // picked by its number and clicked in the action itself.
            d.click(steuerung(d, QStringLiteral("Farbe"), 2));
        },
        QString());
    farbe(0x010203, &textstart);
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) { d.click(alle(d, QStringLiteral("anwenden")).at(6)); },
        QStringLiteral("Stiftfarbe"));
    farbe(0x111111, &polygonstart);
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) {
            const std::vector<int> anwenden = alle(d, QStringLiteral("anwenden"));
            ASSERT_EQ(anwenden.size(), 10u);
            // All three ticks have survived the trips to the chooser, and no other box was ticked
            // along the way.
            for (size_t i = 0; i < anwenden.size(); ++i)
                EXPECT_EQ(d.isChecked(anwenden[i]), i == 0 || i == 4 || i == 6) << i;
            // Takes the tick off the outline colour after 0x111111 was chosen for it. The choice
            // must then not be applied, which the check for 7, 8, 9 at the end confirms.
            d.click(anwenden[6]);
        },
        QStringLiteral("&OK"));
    knopf(138);
    EXPECT_EQ(linienstart, 0x405060u);
    EXPECT_EQ(textstart, 0x050607u);
    EXPECT_EQ(polygonstart, 0x070809u);
    for (qint32 i : {a, r, k}) {
        // One choice in the line section reaches the line, the rectangle and the circle alike,
        // since all three keep their colour in the same field.
        const rcolor_ext& c = objekt(i).linie->myrgb;
        EXPECT_EQ((std::array<int, 3>{c.r, c.g, c.b}), (std::array<int, 3>{0xA0, 0xB0, 0xC0})) << i;
    }
    const ttexte_mincad& tx = *objekt(t).texte;
    EXPECT_EQ((std::array<int, 3>{tx.ro, tx.gr, tx.bl}), (std::array<int, 3>{1, 2, 3}));
    const rstifttype_ext& s = objekt(p).polyg->myumrisstift;
    EXPECT_EQ((std::array<int, 3>{s.r, s.g, s.b}), (std::array<int, 3>{7, 8, 9}));
    EXPECT_TRUE(objekt(r).istrechteck());
    EXPECT_TRUE(objekt(k).istkreis());
}

TEST_F(CadZweitEditor, LinesDeletedByKindFromTheSelectionAreNeitherCopiedNorRestyled)
{
    // The lines of a selection deleted by kind: the text stays selected and
    // is all that the following commands work on.
    const qint32 a = linie(0, 0, 10, 10);
    const qint32 b = linie(20, 0, 30, 10);
    const qint32 t = text(50, 50, QStringLiteral("T"));
    auswaehlen({a, b, t});
    // The boxes start ticked, so this click spares the text, and OK deletes the two lines.
    imdialog(
        QStringLiteral("Löschen"),
        [](TemplateDialog& d) { d.click(steuerung(d, QStringLiteral("1 Text-Objekte löschen"))); },
        QStringLiteral("&OK"));
    {
        const Taste shift(platform::VK_LSHIFT);
        knopf(103);
    }
    ASSERT_TRUE(objekt(a).geloescht && objekt(b).geloescht);
    // Part of the selection is left, so it stays in force. Deleting all of its kinds would have
    // ended it.
    ASSERT_TRUE(mincad->es_ist_was_selektiert);

    // "Stile ändern" offers the texts only.
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) { EXPECT_EQ(rahmentexte(d), QStringList{QStringLiteral("Textobjekte")}); },
        QStringLiteral("&Abbruch"));
    knopf(138);

    // Duplicating copies the text alone; the deleted lines stay deleted.
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("2"));
        },
        QStringLiteral("&OK"));
    knopf(130);
    // Three sources and two copies of the text. Had the deleted lines been copied along with it,
    // there would be 9 entries.
    ASSERT_EQ(anzahl(), 5);
    for (qint32 i = 3; i < 5; ++i) {
        EXPECT_TRUE(objekt(i).isttext()) << i;
        EXPECT_FALSE(objekt(i).geloescht) << i;
    }
    qint32 sichtbarelinien = 0;
    // Goes over the whole list, the copies included, so a line that was brought back or copied
    // from a deleted one would be counted here.
    for (qint32 i = 0; i < anzahl(); ++i)
        sichtbarelinien += objekt(i).linie && !objekt(i).geloescht ? 1 : 0;
    EXPECT_EQ(sichtbarelinien, 0);
}

TEST_F(CadZweitEditor, DuplicateOffersTheLastCountAndShiftsAgain)
{
    const qint32 a = linie(0, 0, 5, 5);
    auswaehlen({a});
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("3"));
            eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("12.5"));
            eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("-0.25"));
        },
        QStringLiteral("&OK"));
    knopf(130);
    // One source and three copies. The copies are now the selection, so the dialog can be opened
    // again without selecting anything.
    ASSERT_EQ(anzahl(), 4);
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            // The last values come back in the form the dialog gives them: the count as a whole
            // number, the shifts with four decimals.
            EXPECT_EQ(feld(d, QStringLiteral("Anzahl Vervielfältigungen:")), QStringLiteral("3"));
            EXPECT_EQ(feld(d, QStringLiteral("dx [m]:")), QStringLiteral("12.5000"));
            EXPECT_EQ(feld(d, QStringLiteral("dy [m]:")), QStringLiteral("-0.2500"));
        },
        QStringLiteral("&Abbruch"));
    knopf(130);
    EXPECT_EQ(anzahl(), 4);
}

// Undo and redo ----------------------------------------------------------------------

TEST_F(CadZweitEditor, RedoWithNothingUndoneChangesNothingAndRepaintsNothing)
{
    const qint32 a = linie(0, 0, 5, 5);
    auswaehlen({a});
    knopf(103);
    ASSERT_TRUE(objekt(a).geloescht);
    ASSERT_EQ(mincad->CRedoliste.count(), 0);
    // Set to 0 after the deletion, so the repaints that the deletion itself caused are not
    // counted.
    neuzeichnungen = 0;
    // Called on the editor directly and not through its button, because the return value tells
    // whether there was a step to redo.
    EXPECT_FALSE(mincad->redoausfuehren());
    EXPECT_EQ(neuzeichnungen, 0);
    EXPECT_TRUE(objekt(a).geloescht);
    EXPECT_EQ(stufen(), 1);
    // Undo then redo, each once, repaint the window.
    EXPECT_TRUE(mincad->undoausfuehren());
    EXPECT_FALSE(objekt(a).geloescht);
    EXPECT_TRUE(mincad->redoausfuehren());
    EXPECT_TRUE(objekt(a).geloescht);
    EXPECT_GE(neuzeichnungen, 2);
    // The one step was used up by the redo before, so the list is empty again and the call reports
    // false.
    EXPECT_FALSE(mincad->redoausfuehren());
}

// Save and open after edits ----------------------------------------------------------

TEST_F(CadZweitDatei, DeletedCopiedRotatedAndRestyledObjectsAreWrittenAsTheyWereLeft)
{
    const qint32 weg = linie(10, 10, 20, 20);
    const qint32 zurueck = text(150, 80, QStringLiteral("zurück"));
    const qint32 b = linie(30, 10, 40, 20);
    const qint32 r = form(100, 40, 140, 60, tuep_rechteck);
    // Deleted: the line for good, the text brought back by undo.
    auswaehlen({weg});
    knopf(103);
    // A separate deletion and so a separate step. The single undo below takes back the later one
    // and brings the text back, while the line deleted before it stays gone.
    auswaehlen({zurueck});
    knopf(103);
    knopf(108);
    ASSERT_TRUE(objekt(weg).geloescht);
    ASSERT_FALSE(objekt(zurueck).geloescht);
    // Line b restyled, then copied twice.
    auswaehlen({b});
    imdialog(
        QStringLiteral("Stile ändern"),
        [](TemplateDialog& d) {
            // Box 1 of the line section is the pen width. It has to be ticked before the value is
            // typed, as the field is disabled until then.
            d.click(alle(d, QStringLiteral("anwenden")).at(1));
            eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("0.5"));
        },
        QStringLiteral("&OK"));
    knopf(138);
    // Line b is still selected after the restyling, so it is copied with its new width. All three
    // lines are expected to come back with 0.5.
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("2"));
            eingeben(d, QStringLiteral("dx [m]:"), QStringLiteral("10"));
            eingeben(d, QStringLiteral("dy [m]:"), QStringLiteral("5"));
        },
        QStringLiteral("&OK"));
    knopf(130);
    // The rectangle turned by 90 degrees about its centre (120, 50).
    auswaehlen({});
    // The copies are still marked from duplicating. Their marks have to go first, or the turn
    // would take them along and the centre would no longer be that of the rectangle.
    for (qint32 i = 0; i < anzahl(); ++i)
        objekt(i).janein = 0;
    auswaehlen({r});
    imdialog(
        QStringLiteral("Objekte drehen"),
        [](TemplateDialog& d) { eingeben(d, QStringLiteral("Drehwinkel [°]:"), QStringLiteral("90")); },
        QStringLiteral("&OK"));
    knopf(129);

    const std::vector<const tobjekt_mincad*> v = speichernundoeffnen();
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    std::vector<Strecke> linien;
    std::vector<float> breiten;
    const tobjekt_mincad *polygon = nullptr, *tx = nullptr;
    qint32 rechtecke = 0;
    for (const tobjekt_mincad* x : v) {
        // A rectangle also carries line data, so it has to be asked for before the plain lines, or
        // it would be counted among them.
        if (x->istrechteck())
            ++rechtecke;
        else if (x->linie) {
            linien.push_back({x->linie->x1, x->linie->y1, x->linie->x2, x->linie->y2});
            breiten.push_back(x->linie->penw);
        } else if (x->polyg)
            polygon = x;
        else if (x->texte)
            tx = x;
    }
    // The restored text, line b, its two copies and the turned rectangle. The line deleted for
    // good is not among them.
    EXPECT_EQ(v.size(), 5u);
    // The turned rectangle comes back as a polygon with four corners and no longer as a rectangle.
    EXPECT_EQ(rechtecke, 0);
    ASSERT_EQ(linien.size(), 3u);
    // Line b and its copies at one and two times (10, 5), in the order they stood in the list when
    // the drawing was saved.
    const Strecke soll[] = {{30, 10, 40, 20}, {40, 15, 50, 25}, {50, 20, 60, 30}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(linien[i].x1, soll[i].x1, 1e-9) << i;
        EXPECT_NEAR(linien[i].y1, soll[i].y1, 1e-9) << i;
        EXPECT_NEAR(linien[i].x2, soll[i].x2, 1e-9) << i;
        EXPECT_NEAR(linien[i].y2, soll[i].y2, 1e-9) << i;
        EXPECT_NEAR(breiten[i], 0.5f, 1e-6) << i;
    }
    ASSERT_TRUE(polygon);
    // The rectangle reached 20 to each side and 10 up and down from (120, 50). Turned by 90
    // degrees it reaches 10 and 20, so x runs from 110 to 130 and y from 30 to 70. Which corner
    // comes first does not matter here.
    EXPECT_EQ(menge(punktevon(*polygon)), menge({{130, 30}, {130, 70}, {110, 70}, {110, 30}}));
    ASSERT_TRUE(tx);
    EXPECT_EQ(tx->texte->s_s_t, QStringLiteral("zurück"));
}

TEST_F(CadZweitDatei, TrimmedAndBrokenLinesAreWrittenWhereTheyEnd)
{
    mincad->beitrimmendialogzeigen = 6;
    // With 3 the break splits both lines; 1 and 2 split one of them. The dialog that would ask for
    // this is switched off by the line above.
    mincad->bwaswieknacken = 3;
    const qint32 a = linie(0, 0, 8, 8);
    const qint32 b = linie(0, 6, 10, 6);
    const qint32 c = linie(100, 0, 100, 20);
    const qint32 d = linie(90, 10, 110, 10);
    bool behalten = false;
    // Trimming and breaking take object numbers from 1, while linie() in this suite gives
    // positions from 0, hence the + 1 on each.
    ASSERT_TRUE(mincad->linientrimmen(a + 1, b + 1, behalten));
    ASSERT_TRUE(mincad->linienknacken(c + 1, d + 1));
    // Four lines and the two new pieces from the broken pair. Trimming changes the lines in place
    // and adds nothing.
    ASSERT_EQ(anzahl(), 6);

    const std::vector<const tobjekt_mincad*> v = speichernundoeffnen();
    // The ends of all lines go into one list, so the check does not depend on the order of the
    // pieces or the direction of each line.
    Punkte enden;
    for (const tobjekt_mincad* x : v) {
        ASSERT_TRUE(x->linie);
        enden.emplace_back(x->linie->x1, x->linie->y1);
        enden.emplace_back(x->linie->x2, x->linie->y2);
    }
    EXPECT_EQ(v.size(), 6u);
    // The trimmed pair meets at (6, 6); the broken pair is four lines from
    // the old ends to the crossing (100, 10).
    EXPECT_EQ(menge(enden), menge({{0, 0},
                                   {6, 6},
                                   {0, 6},
                                   {6, 6},
                                   {100, 0},
                                   {100, 10},
                                   {100, 10},
                                   {100, 20},
                                   {90, 10},
                                   {100, 10},
                                   {100, 10},
                                   {110, 10}}));
}

// Trim, break and perpendicular ---------------------------------------------------------

TEST_F(CadZweitTrimmen, BreakingWithOneLineChosenSplitsOnlyThatLine)
{
    // The clicked line is 1, the chosen one 2; "Linie 1 " breaks the chosen
    // line, "Linie 2 " the clicked one.
    const struct {
        qint32 was;
        bool geklicktgeteilt;
    } faelle[] = {{1, false}, {2, true}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.was);
        // Objects and both step lists are emptied, so in each case the lines are 1 and 2 again,
        // the new piece is 3, and the number of steps starts from 0.
        ed->CObjektliste.Clear();
        ed->CUndoliste.Clear();
        ed->CRedoliste.Clear();
        const qint32 a = linie(0, 0, 8, 8);
        const qint32 b = linie(0, 6, 10, 6);
        ed->bwaswieknacken = f.was;
        ASSERT_TRUE(ed->linienknacken(a, b));
        ASSERT_EQ(ed->CObjektliste.count(), 3);
        if (f.geklicktgeteilt) {
            // The broken line keeps its own entry with the part from the crossing (6, 6) to its
            // end. The part from its start to the crossing becomes the new object.
            erwartestrecke(o(a), {6, 6, 8, 8}, "clicked rest");
            erwartestrecke(o(b), {0, 6, 10, 6}, "chosen whole");
            erwartestrecke(o(3), {0, 0, 6, 6}, "new piece");
        } else {
            erwartestrecke(o(a), {0, 0, 8, 8}, "clicked whole");
            erwartestrecke(o(b), {6, 6, 10, 6}, "chosen rest");
            erwartestrecke(o(3), {0, 6, 6, 6}, "new piece");
        }
        // The new piece has the style of its line.
        const tlinie_mincad& n = *o(3).linie;
        EXPECT_EQ((std::array<int, 3>{n.myrgb.r, n.myrgb.g, n.myrgb.b}), (std::array<int, 3>{10, 20, 30}));
        EXPECT_FLOAT_EQ(n.penw, 0.7f);
        EXPECT_EQ(n.artstrichel, 2);
        EXPECT_FLOAT_EQ(n.strichellaenge, 3.5f);
        EXPECT_FLOAT_EQ(n.rmag, 40);
        EXPECT_EQ(n.mybits1, 1);
        // Splitting a single line records two steps, so it takes two undos to get the old state
        // back.
        EXPECT_EQ(ed->CUndoliste.count(), 2);
        ASSERT_TRUE(undo());
        ASSERT_TRUE(undo());
        erwartestrecke(o(a), {0, 0, 8, 8}, "clicked back");
        erwartestrecke(o(b), {0, 6, 10, 6}, "chosen back");
        // The new piece is not taken out of the list by undo but marked as deleted, so its number
        // still leads to it.
        EXPECT_TRUE(o(3).geloescht);
    }
}

TEST_F(CadZweitTrimmen, AClickOnAnObjectThatIsNoPlainLineTrimsNothingButBreaks)
{
    // The click lands where the selection search found a text: the trim
    // tool leaves everything alone, the break tool splits the lines.
    const qint32 t = ed->CObjektliste.addtext(textwerte(20, 20, QStringLiteral("T"))) + 1;
    // These two cross at (20, 30). The click at (20, 20) used below lies on the second one and
    // also where the text stands.
    const qint32 gewaehlt = linie(0, 30, 30, 30);
    const qint32 geklickt = linie(20, 10, 20, 35);
    ed->bwaswieknacken = 3;
    ed->werkzeugbefehl(116);
    // Set again after choosing the tool, so the calls that follow run without a dialog whatever
    // the tool change has set.
    ed->beitrimmendialogzeigen = 6;
    // Stands for the first click of the tool: it holds the number of the line chosen first. The
    // call that follows then plays the second click.
    ed->KNobjektnr = gewaehlt;
    bool behalten = false;
    // The third argument is the number of the object the selection search found, here the text and
    // not the line beneath it.
    ed->trimmenknackenbei(20, 20, t, behalten);
    erwartestrecke(o(gewaehlt), {0, 30, 30, 30}, "chosen, trim tool");
    erwartestrecke(o(geklickt), {20, 10, 20, 35}, "clicked, trim tool");
    EXPECT_EQ(ed->CUndoliste.count(), 0);

    ed->werkzeugbefehl(115);
    ed->beitrimmendialogzeigen = 6;
    ed->KNobjektnr = gewaehlt;
    ed->trimmenknackenbei(20, 20, t, behalten);
    // The text, the two lines and one new piece for each of them. Both lines keep the part from
    // (20, 30) to their end, as in the checks below.
    EXPECT_EQ(ed->CObjektliste.count(), 5);
    erwartestrecke(o(gewaehlt), {20, 30, 30, 30}, "chosen, break tool");
    erwartestrecke(o(geklickt), {20, 30, 20, 35}, "clicked, break tool");
}

TEST_F(CadZweitTrimmen, TheTrimAndBreakDialogsShowTheDifferenceOfTheDirections)
{
    // The clicked line points to 135 degrees, the chosen one to -90: the
    // dialogs show 225.0 degrees, and their own frame.
    ed->beitrimmendialogzeigen = 5;
    // From (2, 0) to (-2, 4) is -4 across and 4 up, so 135 degrees. The difference 135 - (-90) =
    // 225 is shown as it is and not brought down to 135, the smaller angle between the lines.
    const qint32 a = linie(2, 0, -2, 4);
    const qint32 b = linie(0, 5, 0, -5);
    const struct {
        bool knacken;
        const char* titel;
        const char* rahmen;
    } faelle[] = {{false, "Linie trimmen", "Wie trimmen ?"}, {true, "Linie knacken", "Wie knacken ?"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.titel);
        imdialog(
            QString::fromUtf8(f.titel),
            [&f](TemplateDialog& d) {
                EXPECT_EQ(d.title(), QString::fromUtf8(f.titel));
                steuerung(d, QStringLiteral("Winkel zwischen beiden Linien = 225.0 °"));
                EXPECT_TRUE(rahmentexte(d).contains(QString::fromUtf8(f.rahmen)))
                    << rahmentexte(d).join(u'/').toStdString();
            },
            QStringLiteral("&Abbruch"));
        bool behalten = false;
        // Both calls report false after Abbruch. The same two lines can therefore serve for the
        // second case without being drawn again.
        EXPECT_FALSE(f.knacken ? ed->linienknacken(a, b) : ed->linientrimmen(a, b, behalten));
    }
    erwartestrecke(o(a), {2, 0, -2, 4}, "a");
    erwartestrecke(o(b), {0, 5, 0, -5}, "b");
    EXPECT_EQ(ed->CObjektliste.count(), 2);
    EXPECT_EQ(ed->CUndoliste.count(), 0);
}

TEST_F(CadZweitTrimmen, AllInsideWithoutDeletionKeepsTheInsideLinesAndReportsOnlyTheTrims)
{
    tpolygon_mincad q;
    initpolygon(q);
    for (const auto& [x, y] : Punkte{{0, 0}, {10, 0}, {10, 10}, {0, 10}})
        q.pyg.add(x, y);
    const qint32 p = ed->CObjektliste.addpolygon(q) + 1;
    // Both ends lie in the square and it does not touch the outline, so there is nothing to cut.
    // The line could go just through the deletion box, which stays empty in this test.
    const qint32 innen = linie(2, 2, 3, 3);
    const qint32 raus = linie(5, 5, 15, 5);   // start inside
    const qint32 durch = linie(-5, 7, 15, 7); // both ends outside: passed over
    // With this setting the part inside the outline is cut away: the line from (5, 5) to (15, 5)
    // crosses the edge at x = 10 and keeps the piece from there to its end outside.
    ed->btrimmeninnenaussen = 6;
    Protokoll prot;
    antworten(&prot, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_FALSE(d.isChecked(steuerung(d, QStringLiteral("Lösche auch ALLE Linien im Polygon"))));
    });
    // The second answer is for the closing message. Both are queued before the call, because the
    // call does not return until the two windows are done.
    antworten(&prot, QString());
    ed->allelinientrimmen(p, QStringLiteral("Polygon"));
    ASSERT_EQ(prot.size(), 2u) << verlauf(prot);
    EXPECT_EQ(prot[0].titel, QStringLiteral("Bestätigen"));
    // One of three lines is counted. The inner line is left whole, and the line passing right
    // through is left alone although it crosses the outline twice.
    EXPECT_EQ(prot[1].texte, QStringList{QStringLiteral("1 Linien getrimmt")}) << prot[1].alles();
    EXPECT_FALSE(o(innen).geloescht);
    erwartestrecke(o(innen), {2, 2, 3, 3}, "inside");
    erwartestrecke(o(raus), {10, 5, 15, 5}, "cut");
    erwartestrecke(o(durch), {-5, 7, 15, 7}, "both outside");
    EXPECT_EQ(ed->CUndoliste.count(), 1);
}

TEST_F(CadZweitTrimmen, APerpendicularOnALineDrawnFromRightToLeftStandsBelowItInItsStyle)
{
    // Direction 180 degrees: 90 more points down.
    const qint32 l = linie(10, 0, 0, 0);
    // The line runs from x = 10 to x = 0, so its start is on the right and its middle at x = 5.
    // Direction 180 plus 90 gives 270 degrees, and with length 1 each perpendicular ends at y =
    // -1.
    const struct {
        const char* wo;
        Strecke soll;
    } faelle[] = {{"Anfang", {10, 0, 10, -1}}, {"Mitte", {5, 0, 5, -1}}, {"Ende", {0, 0, 0, -1}}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.wo);
        imdialog(
            QStringLiteral("\"Senkrechte\" erzeugen"),
            [&f](TemplateDialog& d) {
                d.click(steuerung(d, QString::fromUtf8(f.wo)));
                eingeben(d, QStringLiteral("Winkel [°] ="), QStringLiteral("90"));
                eingeben(d, QStringLiteral("Länge [m] ="), QStringLiteral("1"));
            },
            QStringLiteral("&OK"));
        // The perpendiculars of the earlier cases stay in the list, so the count is taken anew
        // each time. Numbers start at 1, so the new line is number vorher + 1.
        const qint32 vorher = ed->CObjektliste.count();
        ASSERT_TRUE(ed->senkrechteerzeugen(l, 1));
        ASSERT_EQ(ed->CObjektliste.count(), vorher + 1);
        const tobjekt_mincad& s = o(vorher + 1);
        erwartestrecke(s, f.soll, f.wo);
        const tlinie_mincad& n = *s.linie;
        // The new object is a plain line that takes colour, width, dashes and the remaining style
        // fields from its reference line.
        EXPECT_EQ(n.tuep, tuep_linie);
        EXPECT_EQ((std::array<int, 3>{n.myrgb.r, n.myrgb.g, n.myrgb.b}), (std::array<int, 3>{10, 20, 30}));
        EXPECT_FLOAT_EQ(n.penw, 0.7f);
        EXPECT_EQ(n.artstrichel, 2);
        EXPECT_FLOAT_EQ(n.strichellaenge, 3.5f);
        EXPECT_FLOAT_EQ(n.rmag, 40);
        EXPECT_EQ(n.mybits1, 1);
    }
    EXPECT_EQ(ed->CUndoliste.count(), 3);
    erwartestrecke(o(l), {10, 0, 0, 0}, "reference");
}

// The line search in a mirrored view ---------------------------------------------------

TEST_F(CadZweitFenster, TheTrimToolFindsTheLineUnderTheMouseInAMirroredView)
{
    // Mirrored, drawing x runs from right to left: pixel 156 is x = 100.
    abbilden(true);
    tmincad* e = mincad;
    // Fixes the mapping the test builds on: in this view x = 256 - pixel, so pixel 156 is x = 100
    // and pixel 206 is x = 50. If the view were set up differently, the test would stop here and
    // not fail later for an unclear reason.
    ASSERT_NEAR(e->pixelzurealx(156), 100, 1e-9);
    const qint32 senkrecht = linie(100, 20, 100, 200);
    const qint32 waagerecht = linie(20, 150, 200, 150);
    // At y = 60 the vertical line is the one under the mouse; the horizontal line lies far off at
    // y = 150.
    EXPECT_TRUE(e->liniefinden(156, fenstermaus::py(60), false));
    EXPECT_EQ(e->aktlinie, senkrecht + 1);
    // Pixel 176 is x = 80, where no line is within reach. The 0 in aktlinie then means no line,
    // which is why the numbers of the lines start at 1.
    EXPECT_FALSE(e->liniefinden(156 + 20, fenstermaus::py(60), false));
    EXPECT_EQ(e->aktlinie, 0);
    // x = 50 lies at pixel 206, nearer the horizontal line's start.
    EXPECT_TRUE(e->liniefinden(206, fenstermaus::py(150), false));
    EXPECT_EQ(e->aktlinie, waagerecht + 1);
    // x = 50 is 30 units from the start at 20 and 150 from the end at 200. Read without the
    // mirroring, pixel 206 would lie beyond the end and the answer would be the other one.
    EXPECT_TRUE(e->linieanfendx);
    // The same in the plain view.
    abbilden(false);
    // Without the mirroring one pixel is one unit, so the same line is now found at pixel 100.
    EXPECT_TRUE(e->liniefinden(100, fenstermaus::py(60), false));
    EXPECT_EQ(e->aktlinie, senkrecht + 1);
}

TEST_F(CadZweitFenster, TrimmingTwoLinesWithTheMouseInAMirroredView)
{
    knopf(116);
    abbilden(true);
    tmincad* e = mincad;
    // The lines do not touch yet: b ends at y = 90, ten units short of a. Trimming both must cut a
    // at x = 100 and also lengthen b up to y = 100.
    const qint32 a = linie(40, 100, 140, 100);
    const qint32 b = linie(100, 60, 100, 90); // stops short of a
    Protokoll prot;
    antworten(&prot, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("beide Linien"))));
    });
    // x = 60 is pixel 196, x = 100 pixel 156.
    auto klickgespiegelt = [](int px, double y) {
        // The view is set before the press and again before the release, so both halves of the
        // click are read with the mirrored mapping.
        abbilden(true);
        hclientfenster->sendMouse(M::LeftDown, px, fenstermaus::py(y));
        abbilden(true);
        hclientfenster->sendMouse(M::LeftUp, px, fenstermaus::py(y));
    };
    // The first click just chooses line a and opens nothing. KNobjektnr then holds its number,
    // counted from 1, and the second click on b brings up the dialog.
    klickgespiegelt(196, 100);
    ASSERT_EQ(e->KNobjektnr, a + 1);
    klickgespiegelt(156, 75);
    ASSERT_EQ(prot.size(), 1u) << verlauf(prot);
    // The piece from 100 to 140 is gone. The first click at x = 60 lies on the part that stays.
    erwartestrecke(objekt(a), {40, 100, 100, 100}, "a");
    erwartestrecke(objekt(b), {100, 60, 100, 100}, "b");
    // One trim of two lines leaves two steps, so a single undo would not bring both lines back.
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

// The title block's editor ------------------------------------------------------------

TEST_F(CadZweitKopf, CopiesInTheTitleBlockAreItsOwnStepAndGoIntoTheDocument)
{
    // The helpers work on the sheet's editor unless they are given another one, so each call meant
    // for the title block passes k.
    tmincad& k = *kopfcad;
    const qint32 a = linie(10, 10, 30, 10, k);
    const qint32 b = linie(10, 20, 30, 20, k);
    const qint32 blatt = linie(50, 50, 60, 60); // the sheet's drawing
    auswaehlen({a, b}, k);
    imdialog(
        QStringLiteral("Objekte vervielfältigen"),
        [](TemplateDialog& d) {
            eingeben(d, QStringLiteral("Anzahl Vervielfältigungen:"), QStringLiteral("1"));
            // The title block's dialog labels its shifts in millimetres, where the sheet's dialog
            // says metres, so the fields have to be looked up under other names here.
            eingeben(d, QStringLiteral("dx [mm]:"), QStringLiteral("5"));
            eingeben(d, QStringLiteral("dy [mm]:"), QStringLiteral("0"));
        },
        QStringLiteral("&OK"));
    knopf(130, k);
    ASSERT_EQ(k.CObjektliste.count(), 4);
    erwartestrecke(objekt(2, k), {15, 10, 35, 10}, "copy of a");
    erwartestrecke(objekt(3, k), {15, 20, 35, 20}, "copy of b");
    EXPECT_EQ(k.CUndoliste.count(), 1);
    // The sheet's drawing still has its single line and no step. Each editor keeps its own objects
    // and its own undo list.
    EXPECT_EQ(mincad->CObjektliste.count(), 1);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
    knopf(108, k);
    EXPECT_TRUE(objekt(2, k).geloescht && objekt(3, k).geloescht);
    EXPECT_FALSE(objekt(blatt).geloescht);
    // The copies have to be brought back by redo before saving. Without it they would be marked
    // deleted, and two lines would be expected in the file, not four.
    knopf(109, k);
    EXPECT_FALSE(objekt(2, k).geloescht || objekt(3, k).geloescht);

    // Saved and opened again: four lines in the title block, at the same
    // distances from each other, and the sheet's line in the sheet's drawing.
    const QString dok = QDir(platform::newTestFolder()).filePath(QStringLiteral("kopf.kzq"));
    const Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    ASSERT_TRUE(QFile::exists(dok)) << verlauf(s);
    // Clears both drawings between saving and opening, so the lines found afterwards come from the
    // file.
    befehlbeantwortet(kNeu, QString(), 3);
    befehlbeantwortet(kOeffnen, dok, 3);
    std::vector<Strecke> linien;
    for (qint32 i = 0; i < k.CObjektliste.count(); ++i) {
        const tobjekt_mincad& x = objekt(i, k);
        if (!x.geloescht && x.linie)
            linien.push_back({x.linie->x1, x.linie->y1, x.linie->x2, x.linie->y2});
    }
    ASSERT_EQ(linien.size(), 4u);
    // Takes the shift in x from the first line and subtracts it from all four. The distances
    // between the lines are checked exactly, while the block as a whole may have moved sideways.
    const double dx = linien[0].x1 - 10; // the title block may follow the sheet's width
    // The order is that of the list: the two sources, then their copies shifted by 5 in x.
    const Strecke soll[] = {{10, 10, 30, 10}, {10, 20, 30, 20}, {15, 10, 35, 10}, {15, 20, 35, 20}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(linien[i].x1 - dx, soll[i].x1, 1e-6) << i;
        EXPECT_NEAR(linien[i].y1, soll[i].y1, 1e-6) << i;
        EXPECT_NEAR(linien[i].x2 - dx, soll[i].x2, 1e-6) << i;
        EXPECT_NEAR(linien[i].y2, soll[i].y2, 1e-6) << i;
    }
    qint32 blattlinien = 0;
    // Counts what is not deleted in the sheet's drawing. More than 1 would mean that lines of the
    // title block had been read into the sheet.
    for (qint32 i = 0; i < mincad->CObjektliste.count(); ++i)
        blattlinien += mincad->CObjektliste.get(i)->geloescht ? 0 : 1;
    EXPECT_EQ(blattlinien, 1);
}

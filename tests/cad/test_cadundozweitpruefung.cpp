// Undo and redo of the drawing editor seen from the way back: what the
// redo list offers after each undo, zoom steps with a factor that cannot be
// inverted, snapshots of every drawn kind, the vertex move under the Shift,
// X and Y keys in each layer version, and in the editor: the property
// dialog's step (left unchanged after an undo, deleting, without layers,
// moving the line in the drawing order), a vertex dragged under a key, and
// the document saved and opened after undo and redo.
#include "cad/undoliste.h"
#include "graphics/bittmap.h"
#include "platform/keys.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QDir>

#include <cmath>
#include <functional>
#include <vector>

using namespace cadtest;

namespace
{

// --- The lists on their own ------------------------------------------------------

class CadUndoZweitListe : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        objekte.addline(linie(0, 0, 10, 5, 0));
        ttexte_mincad t;
        inittext(t);
        t.x1 = 3;
        t.y1 = 4;
        t.s_s_t = QStringLiteral("Bohrung 1");
        objekte.addtext(t);
        tpolygon_mincad p;
        initpolygon(p);
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
            p.pyg.add(x, y);
        objekte.addpolygon(p);
        tbezier_mincad b;
        initbezier(b);
        b.xy = {0, 5, 15, 20, 0, 10, 10, 0};
        objekte.addbezier(b);
    }

    /// Every value of every object, deleted mark included.
    QList<QStringList> alles() const
    {
        QList<QStringList> z;
        for (qint32 i = 0; i < objekte.count(); ++i) {
            QStringList w = objektdialogtest::werte(*objekte.get(i));
            w.prepend(objekte.get(i)->geloescht ? QStringLiteral("geloescht") : QStringLiteral("da"));
            z << w;
        }
        return z;
    }

    TObjektliste objekte;
    TUndoliste undoliste{true};
    TUndoliste redoliste{false};
};

} // namespace

// After an undo the redo button names the step that brings the edit back:
// a vertex taken out comes back as an insertion and the other way round;
// after the redo the undo button names the edit again.
TEST_F(CadUndoZweitListe, TheWayBackIsNamedByTheStepThatRedoWillDo)
{
    tobjekt_mincad& li = *objekte.get(0);
    tobjekt_mincad& po = *objekte.get(2);
    tobjekt_mincad& bz = *objekte.get(3);
    objekte.get(objekte.addline(linie(1, 1, 2, 2, 0)))->geloescht = true;
    struct Fall {
        const char* name;
        std::function<void()> bearbeite;
        QString zurueck; // the redo list's text after the undo
        QString wieder;  // the undo list's text after the redo
    };
    const Fall faelle[] = {
        {"vertex moved",
         [&] {
             undoliste.addknotmove(3, 2, 10, 10, objekte, redoliste);
             po.setze_x_y_1pkt(3, 14, 12, 0);
         },
         "Wiederherstellen: Knoten bewegen", "Rückgängig: Knoten bewegen"},
        {"vertex deleted",
         [&] {
             undoliste.addknotdelete(3, 2, 10, 10, objekte, redoliste);
             po.polyg->pyg.knotenloeschen(3);
         },
         "Wiederherstellen: Knoten einfügen", "Rückgängig: Knoten löschen"},
        {"vertex inserted",
         [&] {
             po.polyg->pyg.knotenhinzufuegen(2);
             undoliste.addknotinsert(2, 2, objekte, redoliste);
         },
         "Wiederherstellen: Knoten löschen", "Rückgängig: Knoten einfügen"},
        {"deleted", [&] { undoliste.addgeloescht(false, 1, objekte, redoliste); },
         "Wiederherstellen: Objekt löschen", "Rückgängig: Objekt löschen"},
        {"turned",
         [&] {
             undoliste.addgedreht(false, 3, 5, 5, 0.25, objekte, redoliste);
             bz.drehen(std::cos(0.25), std::sin(0.25), 5, 5, 0.25 * 180 / M_PI);
         },
         "Wiederherstellen: Objekt drehen", "Rückgängig: Objekt drehen"},
        {"moved",
         [&] {
             undoliste.addbewegt(false, 0, objekte, redoliste);
             undoliste.setzebewegtdxdy(-1, 4);
             li.add_dx_dy(-1, 4);
         },
         "Wiederherstellen: Objekt veschieben", "Rückgängig: Objekt veschieben"},
        {"scaled",
         [&] {
             undoliste.addgezoomt(false, 3, 0, 4, 0, 0.5, objekte, redoliste);
             bz.myzoomx(0, 4, 0);
             bz.myzoomy(0, 0.5, 0);
         },
         "Wiederherstellen: Objekt zoomen", "Rückgängig: Objekt zoomen"},
        {"new",
         [&] {
             // A new object stands hidden in the list before it is made.
             objekte.get(4)->geloescht = false;
             undoliste.addneuesobjekt(false, 4, objekte, redoliste);
         },
         "Wiederherstellen: Neues Objekt", "Rückgängig: Neues Objekt"},
        {"old place",
         [&] {
             undoliste.addoldpos(0, li.getx1(), li.gety1(), li.getx2(), li.gety2(), objekte, redoliste);
             li.putx2(30);
         },
         "Wiederherstellen: Objekt verschieben", "Rückgängig: Objekt verschieben"},
        {"scaled and moved",
         [&] {
             undoliste.addgezoomtandbewegt(false, 3, 0, 2, 1, 0, 2, -1, 1, objekte, redoliste);
             bz.myzoomx(0, 2, 1);
             bz.myzoomy(0, 2, -1);
         },
         "Wiederherstellen: Objekt veschieben/zoomen", "Rückgängig: Objekt veschieben/zoomen"},
        {"dialog",
         [&] {
             undoliste.addeditorwerte(false, 1, objekte, redoliste);
             objekte.get(1)->texte->s_s_t = QStringLiteral("Bohrung 2");
         },
         "Wiederherstellen: Editor", "Rückgängig: Editor"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto vorher = alles();
        f.bearbeite();
        const auto nachher = alles();
        ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
        EXPECT_EQ(undoliste.gettext(), QString());
        EXPECT_EQ(redoliste.gettext(), f.zurueck);
        EXPECT_EQ(alles(), vorher);
        ASSERT_TRUE(redoliste.redo(1, 1, objekte, undoliste));
        EXPECT_EQ(redoliste.gettext(), QString());
        EXPECT_EQ(undoliste.gettext(), f.wieder);
        EXPECT_EQ(alles(), nachher);
        // Back to where the case began, for the next one.
        ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
        EXPECT_EQ(alles(), vorher);
        redoliste.Clear();
        for (qint32 i = 0; i < objekte.count(); ++i) {
            EXPECT_EQ(objekte.get(i)->undonr, 0) << i;
            objekte.get(i)->redonr = 0;
        }
    }
}

// A scaling whose x factor was 0 cannot be inverted in x: undo scales back
// in y only, keeps no way forward, and the step is gone.
TEST_F(CadUndoZweitListe, ZoomStepWithAZeroFactorUndoesTheOtherAxisAndLeavesNothingToRedo)
{
    tobjekt_mincad& po = *objekte.get(2);
    const auto vorher = alles();
    undoliste.addgezoomt(false, 2, 5, 0, 0, 2, objekte, redoliste);
    po.myzoomy(0, 2, 0);
    ASSERT_DOUBLE_EQ(po.polyg->pyg.getywert(3), 20);
    EXPECT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    EXPECT_EQ(alles(), vorher);
    EXPECT_EQ(undoliste.count(), 0);
    EXPECT_EQ(redoliste.count(), 0);
    EXPECT_EQ(po.undonr, 0);
    EXPECT_EQ(po.redonr, 0);
    EXPECT_FALSE(redoliste.redo(1, 1, objekte, undoliste));
    EXPECT_EQ(alles(), vorher);
}

// The step of a property dialog holds every value of a line, a text, a
// polygon (its points too, whatever their number became) and a curve:
// undo, redo and undo again walk between the two states exactly.
TEST_F(CadUndoZweitListe, DialogStepsOfEveryDrawnKindWalkBackAndForthExactly)
{
    struct Fall {
        const char* name;
        qint32 nr;
        std::function<void(tobjekt_mincad&)> aendere;
    };
    const Fall faelle[] = {
        {"line", 0,
         [](tobjekt_mincad& o) {
             tlinie_mincad& l = *o.linie;
             l.x1 = -7.25, l.y2 = 1e6, l.penw = 1.3f, l.myrgb = {1, 2, 3};
             l.artstrichel = 2, l.strichellaenge = 0.5f, l.tuep = 0;
             setlinienart(l.mybits1, 9);
             l.rmag = 40;
         }},
        {"text", 1,
         [](tobjekt_mincad& o) {
             ttexte_mincad& t = *o.texte;
             t.s_s_t = QStringLiteral("Grundwasser \u00b1 0,5 m");
             t.wink = 30, t.gross = 7.5f, t.chsetnr = 2, t.ro = 200;
             t.mytbits1 = 2 | 4 | 8;
             t.x1 = 99;
         }},
        {"polygon with fewer points", 2,
         [](tobjekt_mincad& o) {
             tpolygon_mincad& p = *o.polyg;
             p.pyg.knotenloeschen(4);
             p.pyg.knotenloeschen(1);
             p.pyg.setzexwert(1, 12.5);
             p.fuellfarbe = {10, 20, 30};
             p.myumrisstift = {0.7f, 200, 0, 0, 0};
             p.myschraffstift = {0.1f, 0, 0, 200, 0};
             p.schraffieren = 4, p.symbolnr = 2, p.mychar = u'+', p.rmag = 3.5f;
             p.rahmartst = 3, p.rahmlstrich = 1.5f, p.fuellen = 5, p.mitumriss = 6;
             p.schraffstrichelung.neig = 135;
             p.schraffstrichelung.abstd = 2.25;
         }},
        {"polygon with more points", 2,
         [](tobjekt_mincad& o) {
             tpolygon_mincad& p = *o.polyg;
             for (int k = 0; k < 20; ++k)
                 p.pyg.add(20 + k, k * k);
         }},
        {"curve", 3,
         [](tobjekt_mincad& o) {
             tbezier_mincad& b = *o.bezier;
             b.xy = {1, 2, 3, 4, 5, 6, 7, 8};
             b.bezarty = 2, b.anzahlpunkte = 60, b.artstrichel = 6, b.strichellaenge = 2;
             b.bezschraffieren = 1, b.fuellen = 5, b.fuellfarbe = {0, 255, 0};
             b.schraffstrichelung.lstrich = 9;
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto vorher = alles();
        ASSERT_GE(undoliste.addeditorwerte(false, f.nr, objekte, redoliste), 0);
        f.aendere(*objekte.get(f.nr));
        const auto nachher = alles();
        ASSERT_NE(nachher, vorher);
        ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
        EXPECT_EQ(alles(), vorher);
        ASSERT_TRUE(redoliste.redo(1, 1, objekte, undoliste));
        EXPECT_EQ(alles(), nachher);
        ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
        EXPECT_EQ(alles(), vorher);
        redoliste.Clear();
        for (qint32 i = 0; i < objekte.count(); ++i)
            objekte.get(i)->redonr = 0;
    }
}

// --- Moving one vertex under the keys ------------------------------------------------

namespace
{

/// Keys held and the layer version for one test; both given back at the end.
class CadUndoZweitObjekt : public CadTest
{
  protected:
    void TearDown() override
    {
        platform::keyState().clear();
        mincadversion = versionvorher;
        CadTest::TearDown();
    }
    qint32 versionvorher = mincadversion;
};

} // namespace

TEST_F(CadUndoZweitObjekt, VertexMovesFollowTheShiftXAndYKeysOfTheLayerVersion)
{
    // Line (10, 10)-(30, 20); picture at (10, 50), 20 wide, 10 high, scale 2;
    // polygon (0, 0), (10, 0), (10, 10); text at (3, 4).
    struct Fall {
        const char* name;
        qint32 version;
        std::vector<int> tasten;
        char art; // L line, B picture, P polygon, T text
        qint32 knoten;
        double nx, ny, neigung;
        std::vector<double> erwartet; // L: x1 y1 x2 y2; B: rx ry rb rh; P: vertex x y; T: x y
    };
    using platform::VK_LSHIFT;
    using platform::VK_RSHIFT;
    const Fall faelle[] = {
        {"no key", 3, {}, 'L', 2, 40, 99, 0.5, {10, 10, 40, 99}},
        {"without layers either Shift keeps the slope", 1, {VK_RSHIFT}, 'L', 2, 40, 99, 0.5, {10, 10, 40, 25}},
        {"with layers the right Shift is no lock", 2, {VK_RSHIFT}, 'L', 2, 40, 99, 0.5, {10, 10, 40, 99}},
        {"left Shift, steep slope: x follows y", 3, {VK_LSHIFT}, 'L', 2, 99, 30, 2, {10, 10, 20, 30}},
        {"left Shift on the first vertex", 3, {VK_LSHIFT}, 'L', 1, 20, 99, 0.5, {20, 15, 30, 20}},
        {"without layers the X key does nothing", 1, {'X'}, 'L', 2, 40, 99, 0.5, {10, 10, 40, 99}},
        {"without layers the Y key does nothing", 1, {'Y'}, 'L', 2, 40, 99, 0.5, {10, 10, 40, 99}},
        {"X key: only x", 2, {'X'}, 'L', 2, 40, 99, 0.5, {10, 10, 40, 20}},
        {"Y key: only y", 3, {'Y'}, 'L', 2, 40, 99, 0.5, {10, 10, 30, 99}},
        {"X and Y keys: X wins", 3, {'X', 'Y'}, 'L', 2, 40, 99, 0.5, {10, 10, 40, 20}},
        {"polygon, X key", 3, {'X'}, 'P', 2, 7, 8, 0, {7, 0}},
        {"polygon, Shift is no lock", 3, {VK_LSHIFT}, 'P', 2, 7, 8, 0.5, {7, 8}},
        {"picture, first corner, Y key", 3, {'Y'}, 'B', 1, 4, 52, 0, {10, 50, 20, 12}},
        {"picture, second corner, Y key", 3, {'Y'}, 'B', 2, 44, 30, 0, {10, 50, 20, 20}},
        {"picture, second corner, X key", 3, {'X'}, 'B', 2, 44, 30, 0, {10, 50, 17, 10}},
        {"picture, second corner, Shift keeps its slope", 3, {VK_LSHIFT}, 'B', 2, 40, 99, -0.5, {10, 50, 15, 15}},
        {"text has no vertex", 3, {}, 'T', 1, 40, 99, 0, {3, 4}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TObjektliste liste;
        switch (f.art) {
        case 'L':
            liste.addline(linie(10, 10, 30, 20, 0));
            break;
        case 'B': {
            tobjekt_mincad& b = *liste.get(liste.addbitmap());
            b.bittmapp->rx = 10, b.bittmapp->ry = 50, b.bittmapp->rb = 20, b.bittmapp->rh = 10;
            b.bittmapp->setmxmy(2);
            break;
        }
        case 'P': {
            tpolygon_mincad p;
            initpolygon(p);
            p.pyg.add(0, 0);
            p.pyg.add(10, 0);
            p.pyg.add(10, 10);
            liste.addpolygon(p);
            break;
        }
        default: {
            ttexte_mincad t;
            inittext(t);
            t.x1 = 3, t.y1 = 4;
            liste.addtext(t);
        }
        }
        tobjekt_mincad& o = *liste.get(0);
        mincadversion = f.version;
        for (int k : f.tasten)
            platform::keyState().set(k, true);
        o.setze_x_y_1pkt(f.knoten, f.nx, f.ny, f.neigung);
        platform::keyState().clear();
        std::vector<double> ist;
        switch (f.art) {
        case 'L':
            ist = {o.linie->x1, o.linie->y1, o.linie->x2, o.linie->y2};
            break;
        case 'B':
            ist = {o.bittmapp->rx, o.bittmapp->ry, o.bittmapp->rb, o.bittmapp->rh};
            break;
        case 'P':
            ist = {o.polyg->pyg.getxwert(f.knoten), o.polyg->pyg.getywert(f.knoten)};
            break;
        default:
            ist = {o.texte->x1, o.texte->y1};
        }
        ASSERT_EQ(ist.size(), f.erwartet.size());
        for (size_t i = 0; i < ist.size(); ++i)
            EXPECT_NEAR(ist[i], f.erwartet[i], 1e-9) << i;
    }
}

// --- The property dialog's step in the editor ------------------------------------------

namespace
{

using objektdialogtest::eingeben;
using platform::TemplateDialog;

class CadUndoZweitEditor : public fenstermaus::Abgebildet
{
  protected:
    void TearDown() override
    {
        fenstermaus::Abgebildet::TearDown();
        mincadversion = versionvorher;
    }
    qint32 versionvorher = mincadversion; ///< the layer version before the test
    QString tipp(int id) const { return e->werkzeugfenster()->fenster().controlTooltip(id); }
    /// The line deleted by the select tool and the deletion undone: one
    /// step waits in the redo list.
    void geloeschtundzurueck(qint32 n)
    {
        auswaehlen({n});
        knopf(103);
        ASSERT_TRUE(o(n).geloescht);
        knopf(108);
        ASSERT_FALSE(o(n).geloescht);
        ASSERT_EQ(e->CRedoliste.count(), 1);
        ASSERT_TRUE(freigegeben(109));
        ASSERT_EQ(tipp(109), QStringLiteral("Wiederherstellen: Objekt löschen"));
        // Back to the line tool: in the select tool the first click of a
        // double click selects the line, and a double click on a selection
        // opens nothing.
        knopf(110);
    }
};

} // namespace

// Opening a line's dialog after an undo and leaving it without a change
// keeps the undo list as it was but ends the way forward: the redo button
// is grey, shows only its name and does nothing.
TEST_F(CadUndoZweitEditor, ADialogLeftWithoutAChangeAfterAnUndoEndsTheWayForward)
{
    const qint32 n = linie(10, 200, 200, 200);
    const QStringList vorher = objektdialogtest::werte(o(n));
    struct Fall {
        const char* name;
        std::function<void()> antwort;
    };
    const Fall faelle[] = {
        {"Abbruch after typing",
         [] {
             antworten(nullptr, QStringLiteral("&Abbruch"), [](TemplateDialog& d) {
                 eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("150"));
             });
         }},
        {"Escape after typing",
         [] {
             antwort::imDialog([](TemplateDialog& d) {
                 eingeben(d, QStringLiteral("x1 [m] :"), QStringLiteral("0"));
                 d.pressEscape();
             });
         }},
        {"OK without a change", [] { antworten(nullptr, QStringLiteral("&OK")); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        geloeschtundzurueck(n);
        const qint32 schritte = e->CUndoliste.count();
        f.antwort();
        doppelklick(150, 200);
        EXPECT_EQ(platform::pendingResponders(), 0);
        EXPECT_EQ(objektdialogtest::werte(o(n)), vorher);
        EXPECT_EQ(e->CUndoliste.count(), schritte);
        EXPECT_EQ(e->CRedoliste.count(), 0);
        EXPECT_FALSE(freigegeben(109));
        EXPECT_EQ(tipp(109), QStringLiteral("Wiederherstellen")); // the button's own name
        knopf(109);
        EXPECT_FALSE(o(n).geloescht);
    }
}

// "&löschen" in a line's dialog is one step named for the deletion, not
// an edit step beside it; undo shows the line with the values it had
// before the dialog, redo hides it again.
TEST_F(CadUndoZweitEditor, DeletingInTheDialogIsOneDeleteStep)
{
    const qint32 n = linie(10, 200, 200, 200);
    const QStringList vorher = objektdialogtest::werte(o(n));
    antworten(nullptr, QStringLiteral("&löschen"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("y1 [m] :"), QStringLiteral("99"));
        eingeben(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("2"));
    });
    doppelklick(150, 200);
    ASSERT_TRUE(o(n).geloescht);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Objekt löschen"));
    EXPECT_EQ(o(n).undonr, 1);
    knopf(108);
    EXPECT_FALSE(o(n).geloescht);
    EXPECT_EQ(objektdialogtest::werte(o(n)), vorher);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(tipp(109), QStringLiteral("Wiederherstellen: Objekt löschen"));
    knopf(109);
    EXPECT_TRUE(o(n).geloescht);
    EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Objekt löschen"));
}

// Without layers the dialog keeps no snapshot: its change is not offered
// for undo, and the step waiting in the redo list stays.
TEST_F(CadUndoZweitEditor, WithoutLayersADialogChangeIsNoStepAndKeepsTheRedoStep)
{
    const qint32 n = linie(10, 200, 200, 200);
    geloeschtundzurueck(n);
    mincadversion = 1;
    antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("150"));
    });
    doppelklick(150, 200);
    EXPECT_DOUBLE_EQ(o(n).linie->y2, 150);
    EXPECT_FALSE(e->objektesave);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_FALSE(freigegeben(108));
    EXPECT_EQ(e->CRedoliste.count(), 1);
    EXPECT_EQ(tipp(109), QStringLiteral("Wiederherstellen: Objekt löschen"));
    knopf(109);
    EXPECT_TRUE(o(n).geloescht);
    knopf(108);
    EXPECT_FALSE(o(n).geloescht);
    EXPECT_DOUBLE_EQ(o(n).linie->y2, 150);
}

// Undo and redo walked to and fro before the document is saved: the file
// holds the drawing as the user last saw it, neither an undone line nor a
// dialog value taken back, and the opened document offers no way back or
// forward.
TEST_F(CadUndoZweitEditor, TheDocumentKeepsWhatUndoAndRedoLeftAndOpensWithoutHistory)
{
    const qint32 a = linie(10, 200, 200, 200);
    knopf(110);
    antworten(nullptr, QStringLiteral("&OK"), [](TemplateDialog& d) {
        eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("150"));
    });
    doppelklick(150, 200);
    ASSERT_DOUBLE_EQ(o(a).linie->y2, 150);
    const QStringList nachdialog = objektdialogtest::werte(o(a));
    ziehen(20, 100, 100, 100);
    ASSERT_EQ(e->CObjektliste.count(), 2);
    ASSERT_EQ(e->CUndoliste.count(), 2);
    knopf(108);
    knopf(108);
    EXPECT_TRUE(o(1).geloescht);
    EXPECT_DOUBLE_EQ(o(a).linie->y2, 200);
    knopf(109);
    EXPECT_EQ(objektdialogtest::werte(o(a)), nachdialog);
    EXPECT_EQ(tipp(109), QStringLiteral("Wiederherstellen: Neues Objekt"));

    const QString dok = QDir(ordner).filePath(QStringLiteral("undo.kzq"));
    Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    ASSERT_TRUE(QFile::exists(dok)) << verlauf(s);
    befehlbeantwortet(kNeu, QString(), 3);
    ASSERT_EQ(mincad->CObjektliste.count(), 0);
    Protokoll op = befehlbeantwortet(kOeffnen, dok, 3);
    tmincad& m = *mincad;
    ASSERT_EQ(m.CObjektliste.count(), 1) << verlauf(op);
    EXPECT_FALSE(m.CObjektliste.get(0)->geloescht);
    EXPECT_EQ(objektdialogtest::werte(*m.CObjektliste.get(0)), nachdialog);
    EXPECT_EQ(m.CUndoliste.count(), 0);
    EXPECT_EQ(m.CRedoliste.count(), 0);
    EXPECT_FALSE(m.undoausfuehren());
    EXPECT_FALSE(m.redoausfuehren());
    EXPECT_EQ(m.CObjektliste.count(), 1);
}

// Moving a line in the drawing order from its dialog: a dialog that only
// moved it leaves no step; one that also changed a value is one step, and
// undo and redo find the line at its new place in the order.
TEST_F(CadUndoZweitEditor, ALineMovedInTheOrderFromItsDialogIsFoundByUndoAtItsNewPlace)
{
    struct Fall {
        int eintrag; // of the move list: 1 to back, 2 to front, 3 one back, 4 one forward
        qint32 platz; // where the middle line stands afterwards
        bool aendern;
    };
    const Fall faelle[] = {{1, 0, false}, {2, 2, false}, {3, 0, false}, {4, 2, false},
                           {1, 0, true},  {2, 2, true},  {3, 0, true},  {4, 2, true}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "entry " << f.eintrag << (f.aendern ? " with a new end" : ""));
        e->nullsetzen();
        linie(10, 200, 200, 200);
        linie(10, 150, 200, 150);
        linie(10, 100, 200, 100);
        knopf(110);
        const QStringList vorher = objektdialogtest::werte(o(1));
        const bool aendern = f.aendern;
        const int eintrag = f.eintrag;
        antworten(nullptr, QStringLiteral("&OK"), [aendern, eintrag](TemplateDialog& d) {
            d.selectItem(objektdialogtest::auswahl(d, QStringLiteral("nicht bewegen")), eintrag);
            if (aendern)
                eingeben(d, QStringLiteral("y2 [m] :"), QStringLiteral("170"));
        });
        doppelklick(150, 150);
        ASSERT_EQ(e->CObjektliste.count(), 3);
        ASSERT_DOUBLE_EQ(o(f.platz).linie->y1, 150);
        if (!f.aendern) {
            EXPECT_EQ(e->CUndoliste.count(), 0);
            EXPECT_EQ(objektdialogtest::werte(o(f.platz)), vorher);
            continue;
        }
        const QStringList nachher = objektdialogtest::werte(o(f.platz));
        EXPECT_DOUBLE_EQ(o(f.platz).linie->y2, 170);
        ASSERT_EQ(e->CUndoliste.count(), 1);
        knopf(108);
        EXPECT_EQ(objektdialogtest::werte(o(f.platz)), vorher);
        for (qint32 i = 0; i < 3; ++i)
            EXPECT_DOUBLE_EQ(o(i).linie->y2, o(i).linie->y1) << i;
        knopf(109);
        EXPECT_EQ(objektdialogtest::werte(o(f.platz)), nachher);
    }
}

// Dragging a line's end in the vertex tool with the X or Y key held moves
// it along one axis only (with layers; without them the keys are nobody's);
// undo puts the end back where it was, redo where the drag left it.
TEST_F(CadUndoZweitEditor, VertexDraggedWithTheXOrYKeyUndoesToItsPlace)
{
    struct Fall {
        const char* name;
        qint32 version;
        int taste;
        double x2, y2; // where the end stands after the drag to (80, 70)
    };
    const Fall faelle[] = {{"X key", 3, 'X', 80, 40},
                           {"Y key", 2, 'Y', 60, 70},
                           {"X key without layers", 1, 'X', 80, 70}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        e->nullsetzen();
        mincadversion = f.version;
        const qint32 l = linie(20, 20, 60, 40);
        knopf(102);
        klick(40, 30);
        ASSERT_EQ(e->KNobjektnr, l + 1);
        {
            Taste taste(f.taste);
            maus(fenstermaus::M::LeftDown, 60, 40);
            maus(fenstermaus::M::Move, 70, 55);
            maus(fenstermaus::M::Move, 80, 70);
            maus(fenstermaus::M::LeftUp, 80, 70);
        }
        auto ende = [&] { return std::vector<double>{o(l).linie->x1, o(l).linie->y1, o(l).linie->x2, o(l).linie->y2}; };
        EXPECT_EQ(ende(), (std::vector<double>{20, 20, f.x2, f.y2}));
        ASSERT_EQ(e->CUndoliste.count(), 1);
        EXPECT_EQ(tipp(108), QStringLiteral("Rückgängig: Knoten bewegen"));
        knopf(108);
        EXPECT_EQ(ende(), (std::vector<double>{20, 20, 60, 40}));
        knopf(109);
        EXPECT_EQ(ende(), (std::vector<double>{20, 20, f.x2, f.y2}));
    }
}

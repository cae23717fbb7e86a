// The undo list: undo and redo of each of the twelve step kinds, the
// 30-step limit, groups of objects and the editor's snapshot steps.
#include "cad/undoliste.h"
#include "graphics/bittmap.h"
#include "tests/cad/cadtest.h"

#include <cmath>
#include <functional>

using namespace cadtest;

namespace
{

/// The numbers that say where an object is and how it looks.
std::vector<double> werte(const tobjekt_mincad& o)
{
    // Every object starts with its hidden flag and its kind, so hiding or showing one changes the
    // state even when its geometry stays. The length then depends on the parts the object has: the
    // fixture's polygon with four corners adds eight coordinates.
    std::vector<double> w = {double(o.geloescht), double(o.art)};
    if (o.linie) {
        const tlinie_mincad& l = *o.linie;
        w.insert(w.end(), {l.x1, l.y1, l.x2, l.y2, double(l.myrgb.r)});
    }
    if (o.texte) {
        const ttexte_mincad& t = *o.texte;
        w.insert(w.end(), {t.x1, t.y1, t.gross, t.wink, double(t.mytbits1)});
    }
    // Polygon points count from 1 up to and including getanz().
    if (o.polyg)
        for (qint32 i = 1; i <= o.polyg->pyg.getanz(); ++i)
            w.insert(w.end(), {o.polyg->pyg.getxwert(i), o.polyg->pyg.getywert(i)});
    if (o.bittmapp)
        w.insert(w.end(), {o.bittmapp->rx, o.bittmapp->ry, o.bittmapp->rb, o.bittmapp->rh});
    return w;
}

// Copies the numbers out by value, so a state taken before an edit is not touched by the edit.
// Hidden objects are still in the list and are therefore compared too.
std::vector<std::vector<double>> zustand(const TObjektliste& l)
{
    std::vector<std::vector<double>> z;
    for (qint32 i = 0; i < l.count(); ++i)
        z.push_back(werte(*l.get(i)));
    return z;
}

// The sizes are asserted before the values are indexed, since a shorter b would be read past its
// end. A failed ASSERT leaves only this helper; the calling test runs on. The tolerance of 1e-9
// takes up the rounding left by turning or scaling something there and back.
void erwartegleich(const std::vector<std::vector<double>>& a, const std::vector<std::vector<double>>& b,
                   const char* wann)
{
    ASSERT_EQ(a.size(), b.size()) << wann;
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_EQ(a[i].size(), b[i].size()) << wann << " object " << i;
        for (size_t k = 0; k < a[i].size(); ++k)
            EXPECT_NEAR(a[i][k], b[i][k], 1e-9) << wann << " object " << i << " value " << k;
    }
}

// The tests rely on the order in which SetUp fills the list: the line is object 0, the text object
// 1 and the polygon object 2. Each call on one of the two lists is handed the other one, because
// undoing a step creates its counterpart there and a fresh step empties the redo list.
class Undo : public CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        objekte.addline(linie(0, 0, 10, 5, 0));
        ttexte_mincad t;
        t.x1 = 3;
        t.y1 = 4;
        t.s_s_t = QStringLiteral("T");
        objekte.addtext(t);
        tpolygon_mincad p;
        // The points are numbered from 1 in this order, so point 2 is the corner (10, 0) that the
        // point steps below work on.
        for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 0.0}, {10.0, 10.0}, {0.0, 10.0}})
            p.pyg.add(x, y);
        objekte.addpolygon(p);
    }

    TObjektliste objekte;
    // The constructor's flag sets the role of the list. The tooltips show it: "Rückgängig" from
    // the list built with true, "Wiederherstellen" from the one built with false.
    TUndoliste undoliste{true};
    TUndoliste redoliste{false};
};

} // namespace

// Each case edits, undoes, redoes and undoes again. The last undo also hands the next case the
// state it expects, so a case that fails to come back can make later ones fail as well.
TEST_F(Undo, EachStepKindIsUndoneAndRedone)
{
    struct Fall {
        const char* name;
        std::function<void()> bearbeite; // the edit with its recorded step
        QString text;                    // tooltip of the undo list afterwards
    };
    // These references are taken before a fourth object is appended further down, so they need a
    // list that leaves its objects in place when it grows.
    tobjekt_mincad& li = *objekte.get(0);
    tobjekt_mincad& tx = *objekte.get(1);
    tobjekt_mincad& po = *objekte.get(2);
    // The lambdas run only in the loop below the table. That is why one of them can use object 3,
    // which is added after the table is built. Most record the step before they edit, because the
    // step has to take the old values.
    const Fall faelle[] = {
        {"knotmove",
         [&] {
             undoliste.addknotmove(2, 2, 10, 0, objekte, redoliste);
             po.setze_x_y_1pkt(2, 12, -3, 0);
         },
         "Rückgängig: Knoten bewegen"},
        {"knotdelete",
         [&] {
             // The coordinates of point 2, here (10, 0), must be read before the point is deleted;
             // undo needs them to put it back.
             undoliste.addknotdelete(2, 2, po.polyg->pyg.getxwert(2), po.polyg->pyg.getywert(2), objekte,
                                     redoliste);
             po.polyg->pyg.knotenloeschen(2);
         },
         "Rückgängig: Knoten löschen"},
        {"knotinsert",
         [&] {
             // The reverse order of deleting: the point is inserted first and the step is recorded
             // afterwards.
             po.polyg->pyg.knotenhinzufuegen(3);
             undoliste.addknotinsert(3, 2, objekte, redoliste);
         },
         "Rückgängig: Knoten einfügen"},
        {"loeschen", [&] { undoliste.addgeloescht(false, 1, objekte, redoliste); },
         "Rückgängig: Objekt löschen"},
        {"drehen",
         [&] {
             // The step takes the angle in radians, while drehen wants cosine, sine and the angle
             // in degrees: 0.5 * 180 / pi is about 28.65.
             undoliste.addgedreht(false, 0, 10, 20, 0.5, objekte, redoliste);
             li.drehen(std::cos(0.5), std::sin(0.5), 10, 20, 0.5 * 180 / M_PI);
         },
         "Rückgängig: Objekt drehen"},
        {"bewegen",
         [&] {
             // The first call opens a step and the second, with true, adds object 2 to it. The
             // displacement is set once for both, so a single undo moves both back.
             undoliste.addbewegt(false, 0, objekte, redoliste);
             undoliste.addbewegt(true, 2, objekte, redoliste);
             undoliste.setzebewegtdxdy(3, -2);
             li.add_dx_dy(3, -2);
             po.add_dx_dy(3, -2);
         },
         "Rückgängig: Objekt veschieben"},
        {"zoomen",
         [&] {
             // The step must get the same numbers as the edit, 5 and 2 for x, 5 and 0.5 for y,
             // since undo works from the step.
             undoliste.addgezoomt(false, 2, 5, 2, 5, 0.5, objekte, redoliste);
             po.myzoomx(5, 2, 0);
             po.myzoomy(5, 0.5, 0);
         },
         "Rückgängig: Objekt zoomen"},
        {"neuesobj",
         [&] {
             // The new object stands hidden in the list before (as undo leaves it).
             objekte.get(3)->geloescht = false;
             // Undoing a new object only hides it. The case therefore makes object 3 visible by
             // hand, so that the states before and after differ in its hidden flag.
             undoliste.addneuesobjekt(false, 3, objekte, redoliste);
         },
         "Rückgängig: Neues Objekt"},
        {"oldpos",
         [&] {
             // Both end points are recorded before either is changed, although the edit alters
             // only x1 and y2.
             undoliste.addoldpos(0, li.getx1(), li.gety1(), li.getx2(), li.gety2(), objekte, redoliste);
             li.putx1(-4);
             li.puty2(9);
         },
         "Rückgängig: Objekt verschieben"},
        {"zoomandbewegt",
         [&] {
             // After the object number come the three numbers for x (1, 2, 5), the three for y (1,
             // 4, -1) and the factor 2 for the text size, matching the three calls that follow.
             undoliste.addgezoomtandbewegt(false, 1, 1, 2, 5, 1, 4, -1, 2, objekte, redoliste);
             tx.myzoomx(1, 2, 5);
             tx.myzoomy(1, 4, -1);
             tx.myzoomchar(2, 0);
         },
         "Rückgängig: Objekt veschieben/zoomen"},
        {"edit",
         [&] {
             // The snapshot must be taken before the line is changed, as it holds the values that
             // undo brings back.
             undoliste.addeditorwerte(false, 0, objekte, redoliste);
             li.linie->myrgb.r = 99;
             li.linie->x2 = 77;
         },
         "Rückgängig: Editor"},
    };
    objekte.addline(linie(1, 1, 2, 2, 0));
    objekte.get(3)->geloescht = true;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto vorher = zustand(objekte);
        f.bearbeite();
        const auto nachher = zustand(objekte);
        EXPECT_EQ(undoliste.gettext(), f.text);
        ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
        erwartegleich(zustand(objekte), vorher, "after undo");
        EXPECT_EQ(undoliste.count(), 0);
        ASSERT_EQ(redoliste.count(), 1);
        ASSERT_TRUE(redoliste.redo(1, 1, objekte, undoliste));
        erwartegleich(zustand(objekte), nachher, "after redo");
        // This undo uses the step that redo created, not the one recorded by the edit, and so
        // shows that the created step is complete.
        ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
        erwartegleich(zustand(objekte), vorher, "after the second undo");
        // Only the redo list's step refers to the objects any more.
        for (qint32 i = 0; i < objekte.count(); ++i)
            EXPECT_EQ(objekte.get(i)->undonr, 0) << i;
        // The marks on the objects are reset along with the list, so that none is taken for a step
        // of the next case.
        redoliste.Clear();
        for (qint32 i = 0; i < objekte.count(); ++i)
            objekte.get(i)->redonr = 0;
    }
}

TEST_F(Undo, ViewRectangleStepsRestoreTheirView)
{
    undoliste.addxm1ym1xm2ym2(false, objekte, redoliste);
    // The first four numbers are the view before the change, the last four the view after it.
    undoliste.setzexm1ym1xm2ym2(1, 2, 3, 4, 5, 6, 7, 8);
    EXPECT_EQ(undoliste.gettext(), "Rückgängig: Koordinaten");
    double a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(undoliste.getxm1ym1xm2ym2(a, b, c, d));
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    ASSERT_TRUE(undoliste.getxm1ym1xm2ym2(a, b, c, d));
    EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({1, 2, 3, 4}));
    EXPECT_EQ(redoliste.gettext(), "Wiederherstellen: Koordinaten");
    ASSERT_TRUE(redoliste.redo(1, 1, objekte, undoliste));
    // The view is fetched from the list whose step has just been run: from the undo list after
    // undo, from the redo list after redo.
    ASSERT_TRUE(redoliste.getxm1ym1xm2ym2(a, b, c, d));
    EXPECT_EQ(std::vector<double>({a, b, c, d}), std::vector<double>({5, 6, 7, 8}));
}

TEST_F(Undo, TheThirtyFirstStepDropsTheOldest)
{
    // Step 0 concerns the line, the other thirty the text. Each step owns one bit in unredonr, and
    // an object's undonr collects the bits of the steps that refer to it.
    for (int i = 0; i < 31; ++i)
        undoliste.addbewegt(false, i == 0 ? 0 : 1, objekte, redoliste);
    ASSERT_EQ(undoliste.count(), kMaxUndoSchritte);
    for (qint32 i = 0; i < undoliste.count(); ++i)
        EXPECT_EQ(undoliste.get(i)->unredonr, qint32(1u << i));
    EXPECT_EQ(objekte.get(0)->undonr, 0); // tied only to the dropped step
    // Thirty steps hold the bits 0 to 29, which together make 2^30 - 1 = 1073741823. The bits were
    // moved down when the oldest step went.
    EXPECT_EQ(quint32(objekte.get(1)->undonr), (1u << 30) - 1);
}

TEST_F(Undo, AFreshStepEmptiesTheRedoList)
{
    undoliste.addbewegt(false, 0, objekte, redoliste);
    undoliste.setzebewegtdxdy(3, -2);
    objekte.get(0)->add_dx_dy(3, -2);
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    ASSERT_EQ(redoliste.count(), 1);
    // The redo step holds the negated displacement.
    EXPECT_EQ(redoliste.last()->x1, -3);
    EXPECT_EQ(redoliste.last()->x2, 2);
    EXPECT_NE(objekte.get(0)->redonr, 0);
    // With true the call would join an existing step, but the undo list is empty here. The redo
    // list has to be emptied all the same, and the mark on object 0 with it.
    undoliste.addbewegt(true, 1, objekte, redoliste); // even with nurasetzen
    EXPECT_EQ(redoliste.count(), 0);
    EXPECT_EQ(objekte.get(0)->redonr, 0);
    EXPECT_FALSE(redoliste.redo(1, 1, objekte, undoliste));
    EXPECT_EQ(redoliste.gettext(), "");
}

TEST_F(Undo, OneStepForAGroupOfObjects)
{
    for (qint32 i = 0; i < 3; ++i) {
        // Only the first object passes false and opens the step; the others join it.
        undoliste.addbewegt(i > 0, i, objekte, redoliste);
        objekte.get(i)->add_dx_dy(1, 1);
    }
    undoliste.setzebewegtdxdy(1, 1);
    ASSERT_EQ(undoliste.count(), 1);
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    EXPECT_EQ(objekte.get(0)->linie->x1, 0);
    EXPECT_EQ(objekte.get(1)->texte->x1, 3);
    EXPECT_EQ(objekte.get(2)->polyg->pyg.getxwert(1), 0);
    ASSERT_EQ(redoliste.count(), 1);
    for (qint32 i = 0; i < 3; ++i)
        EXPECT_EQ(objekte.get(i)->redonr, 1);
}

TEST_F(Undo, HiddenObjectsStayUntilTheUndoInformationIsCleared)
{
    const qint32 i = objekte.addline(linie(5, 5, 6, 6, 0));
    undoliste.addneuesobjekt(false, i, objekte, redoliste);
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    EXPECT_TRUE(objekte.get(i)->geloescht);
    EXPECT_EQ(objekte.count(), 4);
    ASSERT_TRUE(redoliste.redo(1, 1, objekte, undoliste));
    EXPECT_FALSE(objekte.get(i)->geloescht);
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    // Both lists are emptied before the cleanup, because the redo step still refers to the hidden
    // object. Only the cleanup then takes it out, and the count falls from 4 to 3.
    undoliste.Clear();
    redoliste.Clear();
    objekte.Undo_Infos_aufraeumen();
    EXPECT_EQ(objekte.count(), 3);
}

TEST_F(Undo, UndoOfADeletedPictureReloadsIt)
{
    const QString bild = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    tbittmap quelle(QStringLiteral("*"));
    ASSERT_TRUE(quelle.ladedatei(bild, 1, 100));
    const qint32 i = objekte.addbitmapmit(quelle);
    tobjekt_mincad& o = *objekte.get(i);
    // Recording this step also hides the object, so no separate edit follows.
    undoliste.addgeloescht(false, i, objekte, redoliste);
    EXPECT_TRUE(o.geloescht);
    // Unloads the image data while the object stays in the list; undo then has to load the picture
    // again as well as show it.
    o.bittmapp->deleteoldobjects();
    ASSERT_FALSE(o.bittmapp->geladen());
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    EXPECT_FALSE(o.geloescht);
    EXPECT_TRUE(o.bittmapp->geladen());
}

TEST_F(Undo, UndoOfARotationRecordsTheOppositeRotation)
{
    undoliste.addgedreht(false, 0, 10, 20, 0.5, objekte, redoliste);
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    ASSERT_EQ(redoliste.count(), 1);
    EXPECT_EQ(redoliste.last()->x1, 10);
    EXPECT_EQ(redoliste.last()->x2, 20);
    EXPECT_EQ(redoliste.last()->x3, -0.5);
    // The line was turned back by -0.5 radians (-28.6479 degrees) about (10, 20).
    const double w = std::atan2(0 - 20, 0 - 10) - 0.5;
    // The line was never really turned, so undo turns it from its original place. Its start (0, 0)
    // lies about 22.361 from the centre at -2.0344 radians; at -2.5344 its x becomes about -8.364.
    EXPECT_NEAR(objekte.get(0)->linie->x1, 10 + std::hypot(10, 20) * std::cos(w), 1e-9);
}

TEST_F(Undo, CancelledPropertyDialogLeavesTheUndoListButEmptiesTheRedoList)
{
    undoliste.addbewegt(false, 0, objekte, redoliste);
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    undoliste.addbewegt(false, 1, objekte, redoliste);
    // This must come after the step above, which would have emptied the redo list again.
    redoliste.addbewegt(false, 1, objekte, undoliste); // a redo step to be dropped
    ASSERT_EQ(redoliste.count(), 1);
    const qint32 vorher = undoliste.count();
    const qint32 maske = objekte.get(2)->undonr;

    tobjekt_mincad kopie;
    undoliste.holeeditorwert(2, objekte, kopie);
    bool geholt = undoliste.addeditorwerte(false, 2, objekte, redoliste) >= 0;
    EXPECT_TRUE(geholt);
    EXPECT_TRUE(objektesindgleich(kopie, *objekte.get(2)));
    // The object still equals the copy, so the recorded step is taken back: geholt is set to false
    // and the object's mask returns to its old value. The redo list stays empty.
    undoliste.undonr_ruecksetzen(geholt, *objekte.get(2));
    EXPECT_FALSE(geholt);
    EXPECT_EQ(undoliste.count(), vorher);
    EXPECT_EQ(objekte.get(2)->undonr, maske);
    EXPECT_EQ(redoliste.count(), 0);

    // Kinds without a snapshot record nothing.
    objekte.addart(tcollecart::cl_nichts_);
    EXPECT_EQ(undoliste.addeditorwerte(false, 3, objekte, redoliste), -1);
    EXPECT_EQ(undoliste.count(), vorher);
}

TEST_F(Undo, AStepWhoseObjectsAreGoneIsDroppedWithoutResult)
{
    undoliste.addbewegt(false, 0, objekte, redoliste);
    // The cleanup runs while a step is still listed and cuts its tie to the line. The first undo
    // then returns false but removes the step; the second finds an empty list.
    objekte.Undo_Infos_aufraeumen();
    EXPECT_FALSE(undoliste.undo(1, 1, objekte, redoliste));
    EXPECT_EQ(undoliste.count(), 0);
    EXPECT_FALSE(undoliste.undo(1, 1, objekte, redoliste));
}

TEST_F(Undo, TiedStepsAreUndoneAndRedoneTogetherUntilTheirFirstIsDropped)
{
    // Object 0 moved, then object 1 moved in the same action.
    undoliste.addbewegt(false, 0, objekte, redoliste);
    undoliste.setzebewegtdxdy(1, 0);
    objekte.get(0)->add_dx_dy(1, 0);
    undoliste.addbewegt(false, 1, objekte, redoliste);
    undoliste.setzebewegtdxdy(0, 2);
    objekte.get(1)->add_dx_dy(0, 2);
    // Ties the newest step to the one before it. The two keep their own displacements, yet one
    // call of undo or redo runs both.
    undoliste.mitvorigemverbinden();
    const auto nachher = zustand(objekte);
    ASSERT_TRUE(undoliste.undo(1, 1, objekte, redoliste));
    EXPECT_EQ(undoliste.count(), 0);
    ASSERT_EQ(redoliste.count(), 2);
    EXPECT_DOUBLE_EQ(objekte.get(0)->getx1(), 0);
    ASSERT_TRUE(redoliste.redo(1, 1, objekte, undoliste));
    EXPECT_EQ(redoliste.count(), 0);
    erwartegleich(zustand(objekte), nachher, "after redo");
    ASSERT_EQ(undoliste.count(), 2);
    EXPECT_FALSE(undoliste.get(0)->mitvorigem);
    EXPECT_TRUE(undoliste.get(1)->mitvorigem);

    // When the limit drops the first step, the rest stands alone.
    for (int i = 0; i < kMaxUndoSchritte - 1; ++i)
        undoliste.addbewegt(false, 2, objekte, redoliste);
    // Two steps plus 29 make 31, one above the limit, so the first of the tied pair is dropped.
    // The second is now the oldest and must lose its flag, having no step before it.
    ASSERT_EQ(undoliste.count(), kMaxUndoSchritte);
    EXPECT_FALSE(undoliste.get(0)->mitvorigem);
}

// The scaling command of the free drawing (tool-window button 128): its
// dialog answered by test responders, the coordinates and text sizes it
// gives, its one undo step and its refusals.
#include "tests/support/editorprogramm.h"
#include "tests/cad/objektdialogtest.h"

#include <gtest/gtest.h>

namespace
{

using namespace objektdialogtest;

// Each test queues answers for the modal boxes first and then starts the scaling, by a click in
// the tool window, by command 128 or by calling zoomeobjekte() directly. The command takes its
// input from the queued answers, so they must be set up before it runs and in the order in which
// the boxes appear. The results are then read from the objects, the undo list and the editor's
// stored settings.
const QString kTitel = QStringLiteral("Objekte vergrößern / verkleinern");

/// Answers the beeping error box "Fehler" with OK, recording its text.
void fehlerbox(QString* text)
{
    // The lambda keeps only the pointer, so the caller's string must outlive the answered box.
    platform::queueResponder([text](platform::ModalRequest& r) {
        EXPECT_EQ(r.title, QStringLiteral("Fehler"));
        *text = r.text;
        return 1;
    });
}

class Zoomeobjekte : public editorprogramm::ProgrammEditorTest
{
  protected:
    tobjekt_mincad& text(double x, double y, float gross)
    {
        // The qualified call is needed because this overload hides the inherited text().
        tobjekt_mincad& o = objekt(ProgrammEditorTest::text(x, y, QStringLiteral("Text")));
        o.texte->gross = gross;
        return o;
    }
    /// Answers the dialog: factor, fixed point (none: about the objects'
    /// centre), shift, entry of the axis list (0 none .. 3 both), text sizes.
    static void antworten(const QString& faktor, std::optional<std::pair<double, double>> punkt, double dx,
                          double dy, int achsen, bool schrift, const QString& titel = kTitel)
    {
        // The answer runs after this function has returned, when the command opens the dialog. The
        // lambda therefore captures by copy; references to the parameters would dangle.
        imdialog(
            titel,
            [=](TemplateDialog& d) {
                eingeben(d, QStringLiteral("Zoomfaktor:"), faktor);
                if (punkt) {
                    d.click(steuerung(d, QStringLiteral("um &festen Punkt mit x und y")));
                    // QString::number keeps six significant digits by default, so test values with
                    // more would be typed rounded.
                    eingeben(d, QStringLiteral("x:"), QString::number(punkt->first));
                    eingeben(d, QStringLiteral("y:"), QString::number(punkt->second));
                } else {
                    d.click(steuerung(d, QStringLiteral("um &Objektmitte")));
                    // The control after the label is its input field, which must be locked while
                    // the centre is used.
                    EXPECT_FALSE(d.isEnabled(steuerung(d, QStringLiteral("x:")) + 1));
                }
                // The labels "x:" and "y:" occur twice in the dialog: the first pair is the fixed
                // point, the second, picked by the 2, the shift.
                eingeben(d, QStringLiteral("x:"), QString::number(dx), 2);
                eingeben(d, QStringLiteral("y:"), QString::number(dy), 2);
                d.selectItem(auswahl(d, QStringLiteral("gar nicht")), achsen);
                const int s = steuerung(d, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden"));
                // A click toggles the box, so it is clicked only when its present state differs
                // from the wanted one.
                if (d.isChecked(s) != schrift)
                    d.click(s);
            },
            QStringLiteral("&OK"));
    }
};

} // namespace

TEST_F(Zoomeobjekte, ScalesAboutAFixedPointAndShiftsInOneUndoStep)
{
    // v' = fixed point + factor * (v - fixed point) + shift, per axis chosen.
    const struct {
        int achsen;
        bool schrift;
        double lx1, ly1, lx2, ly2, tx, ty;
        float gross;
    } faelle[] = {
        {3, true, 11, 9, 31, 49, 71, 89, 6},   // x and y, text sizes too
        {1, false, 11, 10, 31, 30, 71, 50, 3}, // x only
        {2, true, 10, 9, 20, 49, 40, 89, 6},   // y only
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.achsen);
        // Both lists start empty in each pass, so that the undo count below covers this scaling
        // alone.
        e->CObjektliste.Clear();
        e->CUndoliste.Clear();
        tobjekt_mincad& l = objekt(linie(10, 10, 20, 30));
        tobjekt_mincad& t = text(40, 50, 3);
        antworten(QStringLiteral("2"), std::pair{10.0, 10.0}, 1, -1, f.achsen, f.schrift);
        e->werkzeugfenster()->fenster().simulateClick(128, true);
        // With both axes, x2 = 10 + 2 * (20 - 10) + 1 = 31 and y2 = 10 + 2 * (30 - 10) - 1 = 49.
        // An axis not chosen gets neither factor nor shift.
        EXPECT_DOUBLE_EQ(l.linie->x1, f.lx1);
        EXPECT_DOUBLE_EQ(l.linie->y1, f.ly1);
        EXPECT_DOUBLE_EQ(l.linie->x2, f.lx2);
        EXPECT_DOUBLE_EQ(l.linie->y2, f.ly2);
        EXPECT_DOUBLE_EQ(t.texte->x1, f.tx);
        EXPECT_DOUBLE_EQ(t.texte->y1, f.ty);
        EXPECT_EQ(t.texte->gross, f.gross);
        EXPECT_FALSE(e->gesichert());
        // One step for both objects; undo gives back every value.
        ASSERT_EQ(e->CUndoliste.count(), 1);
        EXPECT_TRUE(undo());
        EXPECT_DOUBLE_EQ(l.linie->x1, 10);
        EXPECT_DOUBLE_EQ(l.linie->y1, 10);
        EXPECT_DOUBLE_EQ(l.linie->x2, 20);
        EXPECT_DOUBLE_EQ(l.linie->y2, 30);
        EXPECT_DOUBLE_EQ(t.texte->x1, 40);
        EXPECT_DOUBLE_EQ(t.texte->y1, 50);
        EXPECT_FLOAT_EQ(t.texte->gross, 3);
    }
    // The values are kept for the next time.
    EXPECT_EQ(e->zoomfaktor, 2);
    EXPECT_EQ(e->zoomobjektmitte, 6);
    // The value 2 comes from the last case, y only.
    EXPECT_EQ(e->x_oder_y, 2);
}

TEST_F(Zoomeobjekte, SelectedObjectsScaleAboutTheirCentre)
{
    tobjekt_mincad& a = objekt(linie(10, 10, 20, 10));
    tobjekt_mincad& b = objekt(linie(20, 20, 30, 30));
    tobjekt_mincad& c = objekt(linie(100, 100, 120, 120));
    a.janein = b.janein = 1;
    // The marks are set directly on the objects, so the editor's own selection flag has to be set
    // to match.
    e->es_ist_was_selektiert = true;
    antworten(QStringLiteral("0.5"), std::nullopt, 0, 0, 3, false, QStringLiteral("Selektierte ") + kTitel);
    e->werkzeugbefehl(128);
    // The frame (10, 10)-(30, 30) has its centre at (20, 20).
    EXPECT_DOUBLE_EQ(a.linie->x1, 15);
    // 20 + 0.5 * (10 - 20) = 15; the unselected line c must not move.
    EXPECT_DOUBLE_EQ(a.linie->y1, 15);
    EXPECT_DOUBLE_EQ(a.linie->x2, 20);
    EXPECT_DOUBLE_EQ(b.linie->x2, 25);
    EXPECT_DOUBLE_EQ(b.linie->y2, 25);
    EXPECT_DOUBLE_EQ(c.linie->x1, 100);
    EXPECT_DOUBLE_EQ(c.linie->y2, 120);
    EXPECT_DOUBLE_EQ(e->zoomx, 20);
    EXPECT_DOUBLE_EQ(e->zoomy, 20);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(a.janein, 1) << "the selection stays";

    // Without a selection every object counts, and none is left selected.
    a.janein = b.janein = 0;
    e->es_ist_was_selektiert = false;
    antworten(QStringLiteral("2"), std::nullopt, 0, 0, 3, false);
    e->werkzeugbefehl(128);
    // The first scaling left a and b between 15 and 25, and c reaches to 120, so the centre is (15
    // + 120) / 2 = 67.5. The end of c then goes to 67.5 + 2 * (120 - 67.5) = 172.5.
    EXPECT_DOUBLE_EQ(e->zoomx, 67.5);
    EXPECT_DOUBLE_EQ(e->zoomy, 67.5);
    EXPECT_DOUBLE_EQ(c.linie->x2, 172.5);
    EXPECT_EQ(c.janein, 0);
}

TEST_F(Zoomeobjekte, NoAxisChangesNoCoordinatesAndRecordsNoStepButTextSizesStillScale)
{
    tobjekt_mincad& l = objekt(linie(10, 10, 20, 30));
    tobjekt_mincad& t = text(40, 50, 3);
    // The shift of 5 is entered as well, to show that without an axis it has no effect either. The
    // text size still becomes 3 * 1.5 = 4.5.
    antworten(QStringLiteral("1.5"), std::pair{0.0, 0.0}, 5, 5, 0, true);
    e->werkzeugbefehl(128);
    EXPECT_DOUBLE_EQ(l.linie->x2, 20);
    EXPECT_DOUBLE_EQ(t.texte->x1, 40);
    EXPECT_FLOAT_EQ(t.texte->gross, 4.5f);
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(Zoomeobjekte, FactorsOutsideTheLimitsAreRefusedAndTheDialogShownAgain)
{
    tobjekt_mincad& l = objekt(linie(10, 10, 20, 30));
    const struct {
        const char* faktor;
        const char* meldung;
    } faelle[] = {
        {"0.0999", "Zoomfaktor < 0.1 !"}, {"5.0001", "Zoomfaktor > 5.0 !"}, {"-2", "Zoomfaktor < 0.1 !"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.faktor);
        antworten(QString::fromUtf8(f.faktor), std::pair{0.0, 0.0}, 0, 0, 3, false);
        QString text;
        // Three boxes are answered in turn: the dialog with the bad factor, the error box, and the
        // dialog again.
        fehlerbox(&text);
        // Shown again with what was typed; then cancelled.
        imdialog(
            kTitel,
            [&](TemplateDialog& d) {
                EXPECT_EQ(feld(d, QStringLiteral("Zoomfaktor:")).toDouble(),
                          QString::fromUtf8(f.faktor).toDouble());
            },
            QStringLiteral("&Abbruch"));
        EXPECT_FALSE(e->zoomeobjekte());
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.meldung))) << text.toStdString();
        EXPECT_DOUBLE_EQ(l.linie->x2, 20);
        // A refused factor is not stored; the setting keeps its initial 1.0.
        EXPECT_EQ(e->zoomfaktor, 1.0);
    }
    // The limits themselves are accepted.
    for (const char* faktor : {"0.1", "5"}) {
        antworten(QString::fromUtf8(faktor), std::pair{0.0, 0.0}, 0, 0, 3, false);
        EXPECT_TRUE(e->zoomeobjekte()) << faktor;
    }
    // The two accepted scalings about the origin add up: 20 * 0.1 = 2, then 2 * 5 = 10. Each
    // leaves one undo step, the refused ones none.
    EXPECT_DOUBLE_EQ(l.linie->x2, 10);
    EXPECT_EQ(e->CUndoliste.count(), 2);
}

TEST_F(Zoomeobjekte, AnEmptyDrawingIsRefused)
{
    QString text;
    // Only the error box gets an answer, since the refusal comes without the scaling dialog.
    fehlerbox(&text);
    EXPECT_FALSE(e->zoomeobjekte());
    EXPECT_TRUE(text.contains(QStringLiteral("Keine Objekte !"))) << text.toStdString();
}

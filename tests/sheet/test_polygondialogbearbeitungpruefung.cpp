// The dialogs of the layer-polygon tools control by control, as the user
// meets them after the program's start-up: the explanation dialogs of
// commands 601 to 608 with their snap switches (what they show at the next
// opening after OK, Abbruch and Escape), the small form while a polygon is
// digitised, the polygon dialog (what it shows, the entries it refuses or
// stores at their least values, its sub-buttons and its cancel), the point
// dialog, the question before a polygon is deleted and the question before
// all are deleted; texts typed into the dialog through a saved and loaded
// document.
//
// The sheet view is the known one of blattansicht.h (1:100); the squares of
// quadrate() lie well inside the drawing area.
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "graphics/boden.h"
#include "graphics/schraffur.h"
#include "graphics/stift.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/modeless.h"
#include "platform/templatedialog.h"
#include "platform/window.h"
#include "sep/blockzeilen.h"
#include "sheet/abbildung.h"
#include "sheet/schichtpolygone.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::DialogControlType;
using platform::TemplateDialog;

const QString kOK = QStringLiteral("OK");
const QString kAbbruch = QStringLiteral("Abbruch");
const QString kSchicht = QStringLiteral("auf Schichtgrenzen einrasten");
const QString kPolygon = QStringLiteral("auf vorhandene Schichtpolygone einrasten");

/// The control `n` places after the one whose caption begins with `text`.
int nach(TemplateDialog& d, const QString& text, int n = 1)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i < ids.size(); ++i)
        if (lesbar(d.text(ids[i])).startsWith(lesbar(text)) && i + size_t(n) < ids.size())
            return ids[i + size_t(n)];
    ADD_FAILURE() << "no control " << text.toStdString() << " in " << d.title().toStdString();
    return 0;
}

/// The text of the field `n` places after the label `text`, blanks aside.
QString feld(TemplateDialog& d, const QString& text, int n = 1)
{
    return d.text(nach(d, text, n)).trimmed();
}

/// Types `wert` into the field `n` places after the label `text`.
void tippe(TemplateDialog& d, const QString& text, const QString& wert, int n = 1)
{
    const int id = nach(d, text, n);
    if (id)
        d.typeText(id, wert);
}

/// The static texts of a dialog as the user reads them, in order.
QStringList texte(TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::Text)
            t << lesbar(d.text(id));
    return t;
}

/// The push buttons of a dialog as the user reads them, in order.
QStringList knoepfe(TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::PushButton || d.type(id) == DialogControlType::DefaultButton)
            t << lesbar(d.text(id));
    return t;
}

/// The check boxes of a dialog with their state.
QStringList kaestchen(TemplateDialog& d)
{
    QStringList t;
    for (int id : d.ids())
        if (d.type(id) == DialogControlType::CheckBox)
            t << lesbar(d.text(id)) + (d.isChecked(id) ? QStringLiteral(" [x]") : QStringLiteral(" [ ]"));
    return t;
}

/// Queues Escape for the next dialog after `vorher` has looked at it or
/// typed into it; notes the dialog in `p`.
void fluchten(Protokoll* p, std::function<void(TemplateDialog&)> vorher = {})
{
    platform::queueResponder([=](platform::ModalRequest& r) {
        Gezeigt g;
        g.art = r.kind;
        g.titel = r.title;
        g.text = r.text;
        if (r.kind != platform::ModalKind::TemplateDialog || !r.object) {
            ADD_FAILURE() << "a dialog was expected: " << r.title.toStdString() << " / " << r.text.toStdString();
            if (p)
                p->push_back(g);
            return 0;
        }
        auto& d = *static_cast<TemplateDialog*>(r.object);
        g.titel = d.title().isEmpty() ? r.title : d.title();
        g.texte = texte(d);
        g.knoepfe = knoepfe(d);
        if (p)
            p->push_back(g);
        if (vorher)
            vorher(d);
        d.pressEscape();
        return 0;
    });
}

/// The polygon block as the document writes it.
std::string polygonblock()
{
    Speicherziel z;
    schichtpolygone->save(z);
    return z.daten().toStdString();
}

class PolyEditDlgPruefBasis : public Blattprogramm
{
  protected:
    void SetUp() override
    {
        Blattprogramm::SetUp();
        platform::setModelessShowObserver([this](TemplateDialog& d) {
            if (d.title().startsWith(QStringLiteral("Polygon "))) {
                form = &d;
                ++formgezeigt;
            }
        });
    }
    void TearDown() override
    {
        platform::setModelessShowObserver({});
        form = nullptr;
        Blattprogramm::TearDown();
    }

    QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        return {px, py};
    }
    void maus(M e, double x, double y)
    {
        const QPoint q = pixel(x, y);
        hclientfenster->sendMouse(e, q.x(), q.y());
    }
    void klick(double x, double y)
    {
        maus(M::Move, x, y);
        maus(M::LeftDown, x, y);
        maus(M::LeftUp, x, y);
    }
    void befehl(int id) { hclientfenster->sendCommand(id); }

    /// Polygon nr as a square with the program's defaults and the text `text`.
    void quadrat(int nr, double x0, double y0, double seite, const QString& text)
    {
        if (schichtpolygone->getanzschichtpolygone() < nr)
            schichtpolygone->setzeanzahl(nr);
        rschichtpolygon& p = schichtpolygone->polygon(nr);
        p.leeren();
        for (const auto& [x, y] : {std::pair{x0, y0}, {x0 + seite, y0}, {x0 + seite, y0 + seite}, {x0, y0 + seite}}) {
            ++p.anzpkte;
            p.x[p.anzpkte] = x;
            p.y[p.anzpkte] = y;
        }
        p.txt1 = text;
    }
    /// n squares "1".."n" side by side: square i from x 5i - 4 to 5i - 1, y 5 to 9.
    void quadrate(int n)
    {
        schichtpolygone->setzeanzahl(n);
        for (int i = 1; i <= n; ++i)
            quadrat(i, 5.0 * i - 4, 5, 4, QString::number(i));
    }
    /// Clicks the form's button whose caption reads `text`.
    void formknopf(const QString& text)
    {
        ASSERT_NE(form, nullptr) << "the form was never shown";
        for (int id : form->ids())
            if (lesbar(form->text(id)) == text) {
                form->click(id);
                return;
            }
        ADD_FAILURE() << "no button " << text.toStdString() << " on the form";
    }

    /// The caption of the digitising form; empty before it was first shown.
    QString formtitel() const { return form ? form->title() : QString(); }

    TemplateDialog* form = nullptr; ///< the digitising form, once shown
    int formgezeigt = 0;            ///< how often it was shown
};

class PolyEditDlgPruefStart : public PolyEditDlgPruefBasis
{
};
class PolyEditDlgPruefForm : public PolyEditDlgPruefBasis
{
};
class PolyEditDlgPruefDialog : public PolyEditDlgPruefBasis
{
};
class PolyEditDlgPruefPunkt : public PolyEditDlgPruefBasis
{
};
class PolyEditDlgPruefLoeschen : public PolyEditDlgPruefBasis
{
};
class PolyEditDlgPruefDatei : public PolyEditDlgPruefBasis
{
};

} // namespace

// The dialog "Schichtpolygon definieren" shows its eight lines and both snap
// switches ticked at first. Switches changed and then cancelled (Abbruch or
// Escape) are not kept; switches set with OK show again at the next opening,
// also in the dialog of the point drag, which shares them, and the other way
// round. A new document ticks both again.
TEST_F(PolyEditDlgPruefStart, DefineDialogAndTheSnapSwitchesAtEachOpening)
{
    Protokoll p;
    QStringList k;
    fluchten(&p, [&k](TemplateDialog& d) { k = kaestchen(d); });
    befehl(601);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Schichtpolygon definieren"));
    EXPECT_EQ(p[0].texte,
              QStringList({QStringLiteral("Sie können mit der Maus beliebige Polygone definieren."),
                           QStringLiteral("Diesen Polygonen können Sie Bodenschraffuren zuweisen"),
                           QStringLiteral("und so Schichtpolygone erzeugen. Sie müssen den Polygonzug"),
                           QStringLiteral("nicht schließen. Das erledigt das Programm automatisch."),
                           QStringLiteral("Linke Maustaste setzt einen neuen Punkt."),
                           QStringLiteral("Rechte Maustaste löscht den letzten Punkt. Wenn Sie"),
                           QStringLiteral("die Schicht eingegeben haben, klicken Sie auf den Knopf"),
                           QStringLiteral("\"übernehmen\" oder drücken Sie die Return-Taste.")}))
        << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, QStringList({kOK, kAbbruch}));
    EXPECT_EQ(k, QStringList({kSchicht + QStringLiteral(" [x]"), kPolygon + QStringLiteral(" [x]")}));
    EXPECT_FALSE(schichtpolygone->istaktiv()) << "Escape starts nothing";
    EXPECT_EQ(formgezeigt, 0) << "and shows no form";

    // Both unticked, then Abbruch; then both unticked, then Escape.
    auto beideaus = [](TemplateDialog& d) {
        d.click(steuerelement(d, kSchicht));
        d.click(steuerelement(d, kPolygon));
    };
    antworten(&p, kAbbruch, beideaus);
    befehl(601);
    fluchten(&p, beideaus);
    befehl(601);
    fluchten(&p, [&k](TemplateDialog& d) { k = kaestchen(d); });
    befehl(601);
    EXPECT_EQ(k, QStringList({kSchicht + QStringLiteral(" [x]"), kPolygon + QStringLiteral(" [x]")}))
        << "a cancelled dialog keeps the switches";
    EXPECT_FALSE(schichtpolygone->istaktiv());

    // Layer snapping unticked with OK: the digitising starts, and the drag
    // dialog shows the same switches.
    antworten(&p, kOK, [](TemplateDialog& d) { d.click(steuerelement(d, kSchicht)); });
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    EXPECT_EQ(schichtpolygone->aufschichteinrasten, 6);
    EXPECT_EQ(schichtpolygone->aufprofileinrasten, 5);
    quadrate(1);
    fluchten(&p, [&k](TemplateDialog& d) { k = kaestchen(d); });
    befehl(606);
    EXPECT_EQ(p.back().titel, QStringLiteral("Punkte einzelner Schichtpolygone verschieben"));
    EXPECT_EQ(k, QStringList({kSchicht + QStringLiteral(" [ ]"), kPolygon + QStringLiteral(" [x]")}));

    // Changed in the drag dialog and cancelled: the define dialog still
    // shows the switches of the last OK.
    antworten(&p, kAbbruch, [](TemplateDialog& d) {
        d.click(steuerelement(d, kSchicht));
        d.click(steuerelement(d, kPolygon));
    });
    befehl(606);
    fluchten(&p, [&k](TemplateDialog& d) { k = kaestchen(d); });
    befehl(601);
    EXPECT_EQ(k, QStringList({kSchicht + QStringLiteral(" [ ]"), kPolygon + QStringLiteral(" [x]")}));

    // Changed in the drag dialog with OK: the define dialog shows it.
    antworten(&p, kOK, [](TemplateDialog& d) {
        d.click(steuerelement(d, kSchicht));
        d.click(steuerelement(d, kPolygon));
    });
    befehl(606);
    EXPECT_EQ(schichtpolygone->modus(), Polygonmodus::punkteverschieben_);
    fluchten(&p, [&k](TemplateDialog& d) { k = kaestchen(d); });
    befehl(601);
    EXPECT_EQ(k, QStringList({kSchicht + QStringLiteral(" [x]"), kPolygon + QStringLiteral(" [ ]")}));

    // A new document: both ticked again.
    antworten(&p, kOK, [](TemplateDialog& d) { d.click(steuerelement(d, kSchicht)); });
    befehl(601);
    ASSERT_EQ(schichtpolygone->aufschichteinrasten, 6);
    datengesichert = true;
    befehl(101);
    fluchten(&p, [&k](TemplateDialog& d) { k = kaestchen(d); });
    befehl(601);
    EXPECT_EQ(k, QStringList({kSchicht + QStringLiteral(" [x]"), kPolygon + QStringLiteral(" [x]")}))
        << "a new document starts with both switches on: " << verlauf(p);
}

// The explanation dialogs of the other editing commands: title, lines,
// check boxes and buttons; Escape starts no mode and changes nothing (the
// polygons, the saved state, the undo list); OK starts the mode.
TEST_F(PolyEditDlgPruefStart, ModeDialogsShowTheirTextsAndEscapeStartsNothing)
{
    struct Fall {
        int befehl;
        const char* titel;
        QStringList zeilen;
        bool schalter;
        Polygonmodus modus;
    };
    const QString anklicken = QStringLiteral("Klicken Sie dazu mit der linken Maustaste");
    const QString betreffend = QStringLiteral("in das betreffende Schichtpolygon.");
    const Fall faelle[] = {
        {602,
         "Schichtpolygon editieren",
         {QStringLiteral("Sie können mit der Maus für jedes"), QStringLiteral("Schichtpolygon den Editor aufrufen."),
          anklicken, betreffend},
         false,
         Polygonmodus::profileditieren_},
        {603,
         "Schichtpolygon löschen",
         {QStringLiteral("Sie können mit der Maus beliebige"), QStringLiteral("Schichtpolygone löschen."), anklicken,
          betreffend, QStringLiteral("[Alt]+[Rück] restauriert die letzte \"Löschung\".")},
         false,
         Polygonmodus::profilloeschen_},
        {606,
         "Punkte einzelner Schichtpolygone verschieben",
         {QStringLiteral("Bei gedrückter linker Maustaste einen Polygonzug-"), QStringLiteral("punkt verschieben."),
          QStringLiteral("[Alt]+[Rück] restauriert die letzte Verschiebung.")},
         true,
         Polygonmodus::punkteverschieben_},
        {607,
         "Punkte einzelner Schichtpolygon editieren",
         {QStringLiteral("Schichtpolygonpunkt mit linker Maustaste anklicken.")},
         false,
         Polygonmodus::punkteeditieren_},
        {608,
         "Punkte von Schichtpolygonen einfügen oder löschen",
         {QStringLiteral("EINFÜGEN: Auf die Mitte eines Teilpolygonabschnitts"),
          QStringLiteral("mit linker Maustaste klicken."),
          QStringLiteral("[Alt]+[Rück] restauriert die letzte \"Einfügung\"."),
          QStringLiteral("LÖSCHEN: Schichtpolygonpunkt mit rechter Maustaste anklicken."),
          QStringLiteral("[Alt]+[Rück] restauriert die letzte \"Löschung\".")},
         false,
         Polygonmodus::punkteeinfuegenloeschen_},
    };
    quadrate(2);
    const std::string vorher = polygonblock();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        Protokoll p;
        QStringList k;
        datengesichert = true;
        const int undos = rueckgaengig->anzahlundo();
        fluchten(&p, [&k](TemplateDialog& d) { k = kaestchen(d); });
        befehl(f.befehl);
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QString::fromUtf8(f.titel));
        EXPECT_EQ(p[0].texte, f.zeilen) << p[0].alles();
        EXPECT_EQ(p[0].knoepfe, QStringList({kOK, kAbbruch}));
        if (f.schalter)
            EXPECT_EQ(k, QStringList({kSchicht + QStringLiteral(" [x]"), kPolygon + QStringLiteral(" [x]")}));
        else
            EXPECT_TRUE(k.isEmpty()) << k.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(schichtpolygone->istaktiv());
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
        klick(3, 7); // inside square 1: no mode takes the click
        EXPECT_EQ(polygonblock(), vorher);

        antworten(&p, kOK);
        befehl(f.befehl);
        EXPECT_TRUE(schichtpolygone->istaktiv());
        EXPECT_EQ(schichtpolygone->modus(), f.modus);
        EXPECT_TRUE(datengesichert) << "starting a mode changes nothing";
        EXPECT_EQ(polygonblock(), vorher);
    }
}

// Without polygons every mode that works on them, and "delete all", says so
// in one box and starts nothing. With polygons "delete all" asks first:
// Abbruch keeps them, OK removes them all as one undo step.
TEST_F(PolyEditDlgPruefStart, WithoutPolygonsTheyAreRefusedAndDeleteAllAsksFirst)
{
    for (int id : {602, 603, 606, 607, 608, 604}) {
        SCOPED_TRACE(id);
        Protokoll p;
        antworten(&p, kOK);
        befehl(id);
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(lesbar(p[0].texte.value(0)), QStringLiteral("Keine Schichtpolygone vorhanden !")) << p[0].alles();
        EXPECT_EQ(p[0].knoepfe, QStringList{kOK});
        EXPECT_FALSE(schichtpolygone->istaktiv());
    }

    quadrate(3);
    const std::string vorher = polygonblock();
    Protokoll p;
    antworten(&p, kAbbruch);
    befehl(604);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(lesbar(p[0].texte.value(0)), QStringLiteral("Wirklich alle Schichtpolygone löschen ?")) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, QStringList({kOK, kAbbruch}));
    EXPECT_EQ(polygonblock(), vorher) << "Abbruch keeps the polygons";

    antworten(&p, kOK);
    befehl(604);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    befehl(201);
    EXPECT_EQ(polygonblock(), vorher) << "one undo step brings them all back";
}

// The form while digitising: shown with "Polygon " and the number the new
// polygon will take; "übernehmen" with two points says "Weniger als 3
// Punkte !" and keeps them; with three it opens the polygon dialog, whose
// Abbruch forgets the line but keeps the form on the same number, whose OK
// stores the polygon and moves the form on to the next number; "Abbruch"
// of the form (and Escape in it) forgets the line and ends the digitising,
// after which clicks on the sheet add nothing; the next start shows the form
// again.
TEST_F(PolyEditDlgPruefForm, TheFormFollowsTheDigitising)
{
    quadrate(1);
    Eingabemodus* frei = aktivereingabemodus();
    Protokoll p;
    antworten(&p, kOK);
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    EXPECT_EQ(formtitel(), QStringLiteral("Polygon 2"));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(knoepfe(*form), QStringList({QStringLiteral("übernehmen"), kAbbruch}));

    klick(20, 5);
    klick(25, 5);
    antworten(&p, kOK);
    formknopf(QStringLiteral("übernehmen"));
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(lesbar(p[1].texte.value(0)), QStringLiteral("Weniger als 3 Punkte !")) << p[1].alles();
    EXPECT_EQ(schichtpolygone->digitalisiert(), 2) << "the points stay";

    klick(22, 9);
    antworten(&p, kAbbruch);
    formknopf(QStringLiteral("übernehmen"));
    ASSERT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(p[2].titel, QStringLiteral("Schichtpolygon 2"));
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0) << "the dialog's Abbruch forgets the line";
    EXPECT_TRUE(schichtpolygone->istaktiv()) << "and digitising goes on";
    EXPECT_EQ(formtitel(), QStringLiteral("Polygon 2"));

    for (const auto& [x, y] : {std::pair{20.0, 5.0}, {25.0, 5.0}, {22.0, 9.0}})
        klick(x, y);
    antworten(&p, kOK, [](TemplateDialog& d) { tippe(d, QStringLiteral("Text 1:"), QStringLiteral("Lehm")); });
    formknopf(QStringLiteral("übernehmen"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2) << verlauf(p);
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("Lehm"));
    EXPECT_EQ(schichtpolygone->polygon(2).anzpkte, 3);
    EXPECT_EQ(formtitel(), QStringLiteral("Polygon 3"));
    EXPECT_TRUE(schichtpolygone->istaktiv());

    klick(30, 5);
    klick(35, 5);
    const std::string vorher = polygonblock();
    formknopf(kAbbruch);
    EXPECT_FALSE(schichtpolygone->istaktiv());
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);
    EXPECT_EQ(aktivereingabemodus(), frei) << "the sheet's mouse mode is back";
    klick(32, 9);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0) << "a click after Abbruch adds no point";
    EXPECT_EQ(polygonblock(), vorher);

    // Escape in the form does what its Abbruch does.
    const int gezeigt = formgezeigt;
    antworten(&p, kOK);
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    EXPECT_EQ(formgezeigt, gezeigt + 1) << "the form is shown again";
    EXPECT_EQ(formtitel(), QStringLiteral("Polygon 3"));
    klick(30, 5);
    ASSERT_NE(form, nullptr);
    form->pressEscape();
    EXPECT_FALSE(schichtpolygone->istaktiv());
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);
    klick(32, 9);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);
    EXPECT_EQ(polygonblock(), vorher);
}

// A command given while a polygon is digitised ends the digitising first:
// the line is forgotten and clicks add no point, also when that command's
// own dialog is then cancelled.
TEST_F(PolyEditDlgPruefForm, ACommandWhileDigitisingEndsItAndHidesTheForm)
{
    quadrate(1);
    const std::string vorher = polygonblock();
    Protokoll p;
    antworten(&p, kOK);
    befehl(601);
    klick(20, 5);
    klick(25, 5);
    ASSERT_EQ(schichtpolygone->digitalisiert(), 2);
    ASSERT_EQ(formtitel(), QStringLiteral("Polygon 2"));
    fluchten(&p);
    befehl(602);
    EXPECT_FALSE(schichtpolygone->istaktiv());
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);
    klick(22, 9);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);
    EXPECT_EQ(polygonblock(), vorher);
}

// The polygon dialog of a polygon with the program's defaults: its labels,
// buttons and values. An entry that is no number is refused with the
// number of its edit, the dialog stays open with what was typed, and Escape
// then leaves the polygon as it was. Numbers below their least values are
// stored as the dialog rule says and shown so at the next opening: a text
// size below 0.1 becomes 0.1 (shown "0.0"), a hatching width below 0.1
// becomes 0.1, a negative pen width and a negative code stay. An
// arithmetic expression is worked out into the field first and taken with
// the second OK.
TEST_F(PolyEditDlgPruefDialog, OpeningValuesRefusedEntriesAndLeastValues)
{
    quadrate(2);
    schichtpolygone->polygon(1).txt1.clear();
    Protokoll p;
    antworten(&p, kOK);
    befehl(602);
    QStringList werte, labels, tasten;
    auto lies = [&werte](TemplateDialog& d) {
        werte.clear();
        werte << feld(d, QStringLiteral("Text 1:")) << feld(d, QStringLiteral("Text 2:"))
              << feld(d, QStringLiteral("Schriftgröße Text"));
        for (int k = 1; k <= 4; ++k)
            werte << feld(d, QStringLiteral("Codenummern für Bodenschraffur:"), k);
        werte << feld(d, QStringLiteral("Schraffurbreite [")) << feld(d, QStringLiteral("Stiftbreite [mm]:"));
    };
    fluchten(&p, [&](TemplateDialog& d) {
        lies(d);
        labels = texte(d);
        tasten = knoepfe(d);
    });
    klick(3, 7);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Schichtpolygon 1"));
    for (const char* l : {"Text 1:", "Text 2:", "Schriftgröße Text [mm]", "Codenummern für Bodenschraffur:",
                          "Schraffurbreite [m]:", "Stiftbreite [mm]:", "negative Breite ==> kein Umriss"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(l))) << l << ": " << labels.join(QLatin1Char('|')).toStdString();
    for (const char* b : {"Hilfe", "Füllfarbe", "ermitteln aus Codenummer 1", "Stiftfarbe", "nach hinten",
                          "ganz nach hinten", "nach vorne", "ganz nach vorne", "OK", "Abbruch"})
        EXPECT_TRUE(tasten.contains(QString::fromUtf8(b))) << b << ": " << tasten.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(werte, QStringList({QString(), QString(), QStringLiteral("3.5"), QStringLiteral("0"), QStringLiteral("0"),
                                  QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("2.0"),
                                  QStringLiteral("0.2")}));

    // Refused entries: the edits count from Text 1 (1) to the pen width (9).
    struct Abgelehnt {
        const char* label;
        int n;
        QString eingabe;
        int nr;
        const char* titel;
    };
    const Abgelehnt abgelehnt[] = {
        {"Schriftgröße Text", 1, QStringLiteral("abc"), 3, "Reelle Zahl"},
        {"Codenummern für Bodenschraffur:", 1, QStringLiteral("xyz"), 4, "Ganze Zahl"},
        {"Codenummern für Bodenschraffur:", 4, QStringLiteral("8o5"), 7, "Ganze Zahl"},
        {"Schraffurbreite [", 1, QStringLiteral("breit"), 8, "Reelle Zahl"},
        {"Stiftbreite [mm]:", 1, QStringLiteral("dick"), 9, "Reelle Zahl"},
    };
    const std::string vorher = polygonblock();
    for (const Abgelehnt& f : abgelehnt) {
        SCOPED_TRACE(f.nr);
        datengesichert = true;
        QString text1, falsch;
        bool offen = false;
        platform::queueResponder([&](platform::ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            tippe(d, QStringLiteral("Text 1:"), QStringLiteral("bleibt"));
            tippe(d, QString::fromUtf8(f.label), f.eingabe, f.n);
            d.click(steuerelement(d, kOK));
            offen = !d.isEnded();
            text1 = feld(d, QStringLiteral("Text 1:"));
            falsch = feld(d, QString::fromUtf8(f.label), f.n);
            d.pressEscape();
            return 0;
        });
        Protokoll m;
        antworten(&m, kOK);
        klick(3, 7);
        ASSERT_EQ(m.size(), 1u) << "no message for the refused entry";
        EXPECT_EQ(m[0].titel, QString::fromUtf8(f.titel));
        EXPECT_EQ(lesbar(m[0].texte.value(0)), QStringLiteral("Eingabefehler in Eingabebox Nr. %1 !").arg(f.nr))
            << m[0].alles();
        EXPECT_TRUE(offen) << "the dialog stays open";
        EXPECT_EQ(text1, QStringLiteral("bleibt")) << "with what was typed";
        EXPECT_EQ(falsch, f.eingabe);
        EXPECT_EQ(polygonblock(), vorher) << "Escape after the refusal changes nothing";
        EXPECT_TRUE(datengesichert);
    }

    struct Fall {
        const char* name;
        QString groesse, code1, breite, stift;
        double imagtxt;
        int bodart1;
        double schraffbreite;
        float penwidth;
        QStringList gezeigt; // text size, code 1, hatching width, pen width at the next opening
    };
    const Fall faelle[] = {
        {"zero",
         QStringLiteral("0"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         QStringLiteral("0"),
         0.1,
         0,
         0.1,
         0.0f,
         {QStringLiteral("0.0"), QStringLiteral("0"), QStringLiteral("0.1"), QStringLiteral("0.0")}},
        {"negative",
         QStringLiteral("-3"),
         QStringLiteral("-7"),
         QStringLiteral("-1"),
         QStringLiteral("-0.5"),
         0.1,
         -7,
         0.1,
         -0.5f,
         {QStringLiteral("0.0"), QStringLiteral("-7"), QStringLiteral("0.1"), QStringLiteral("-0.5")}},
        {"just above the least",
         QStringLiteral("0.02"),
         QStringLiteral("999"),
         QStringLiteral("0.2"),
         QStringLiteral("1.5"),
         0.2,
         999,
         0.2,
         1.5f,
         {QStringLiteral("0.0"), QStringLiteral("999"), QStringLiteral("0.2"), QStringLiteral("1.5")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        datengesichert = true;
        antworten(&p, kOK, [&f](TemplateDialog& d) {
            tippe(d, QStringLiteral("Schriftgröße Text"), f.groesse);
            tippe(d, QStringLiteral("Codenummern für Bodenschraffur:"), f.code1, 1);
            tippe(d, QStringLiteral("Schraffurbreite ["), f.breite);
            tippe(d, QStringLiteral("Stiftbreite [mm]:"), f.stift);
        });
        klick(3, 7);
        const rschichtpolygon& q = schichtpolygone->polygon(1);
        EXPECT_NEAR(q.imagtxt, f.imagtxt, 1e-9);
        EXPECT_EQ(q.bodart[1], f.bodart1);
        EXPECT_NEAR(q.schraffbreite, f.schraffbreite, 1e-9);
        EXPECT_FLOAT_EQ(q.stift.penwidth, f.penwidth);
        EXPECT_FALSE(datengesichert);
        fluchten(&p, lies);
        klick(3, 7);
        EXPECT_EQ(QStringList({werte.value(2), werte.value(3), werte.value(7), werte.value(8)}), f.gezeigt);
    }

    // "1+2" as the text size: worked out, shown, taken with the second OK.
    QString ausgerechnet;
    bool offen = false;
    platform::queueResponder([&](platform::ModalRequest& r) {
        TemplateDialog& d = antwort::fenster(r);
        tippe(d, QStringLiteral("Schriftgröße Text"), QStringLiteral("1+2"));
        d.click(steuerelement(d, kOK));
        offen = !d.isEnded();
        ausgerechnet = feld(d, QStringLiteral("Schriftgröße Text"));
        if (!d.isEnded())
            d.click(steuerelement(d, kOK));
        return 0;
    });
    klick(3, 7);
    EXPECT_TRUE(offen) << "the first OK shows the result";
    EXPECT_NE(ausgerechnet, QStringLiteral("1+2"));
    EXPECT_NEAR(ausgerechnet.toDouble(), 3.0, 1e-9) << ausgerechnet.toStdString();
    EXPECT_NEAR(schichtpolygone->polygon(1).imagtxt, 30.0, 1e-9);
}

// Escape in the polygon dialog keeps the polygon and the saved state. A
// sub-button stores what was typed before the dialog comes again, so an
// Abbruch after "ermitteln aus Codenummer 1" keeps the typed text and code
// and the colour found from it.
TEST_F(PolyEditDlgPruefDialog, EscapeKeepsThePolygonButASubButtonsPassStays)
{
    quadrate(2);
    const std::string vorher = polygonblock();
    Protokoll p;
    antworten(&p, kOK);
    befehl(602);
    datengesichert = true;
    fluchten(&p, [](TemplateDialog& d) {
        tippe(d, QStringLiteral("Text 1:"), QStringLiteral("weg"));
        tippe(d, QStringLiteral("Codenummern für Bodenschraffur:"), QStringLiteral("905"), 1);
    });
    klick(3, 7);
    EXPECT_EQ(polygonblock(), vorher);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(schichtpolygone->istaktiv()) << "the mode goes on";

    QStringList wieder;
    antworten(&p, QStringLiteral("ermitteln aus Codenummer 1"), [](TemplateDialog& d) {
        tippe(d, QStringLiteral("Text 1:"), QStringLiteral("Schluff"));
        tippe(d, QStringLiteral("Codenummern für Bodenschraffur:"), QStringLiteral("20"), 1);
    });
    antworten(&p, kAbbruch, [&wieder](TemplateDialog& d) {
        wieder << feld(d, QStringLiteral("Text 1:")) << feld(d, QStringLiteral("Codenummern für Bodenschraffur:"), 1);
    });
    klick(3, 7);
    EXPECT_EQ(wieder, QStringList({QStringLiteral("Schluff"), QStringLiteral("20")}))
        << "the dialog comes again with what was typed";
    const rschichtpolygon& q = schichtpolygone->polygon(1);
    EXPECT_EQ(q.txt1, QStringLiteral("Schluff")) << "stored before the dialog came again";
    EXPECT_EQ(q.bodart[1], 20);
    EXPECT_EQ(q.rcol, farbtabelle[2]) << "code 20 gives fill colour 2";
    EXPECT_FALSE(datengesichert) << "the polygon kept from the pass is a change the document must not lose";
}

// "ermitteln aus Codenummer 1" takes the code typed into the dialog, not
// the one the polygon held: a soil pattern, a hatching entry, an entry of
// the fill-colour table, or no change for codes without a colour; OK keeps
// the colour, and one undo step gives the polygon back.
TEST_F(PolyEditDlgPruefDialog, FillColourFromTheTypedCode1)
{
    rcolor_ext muster5{}, schraffur49{};
    boden.holergb(5, muster5.r, muster5.g, muster5.b);
    schraffur.holergb(49, schraffur49.r, schraffur49.g, schraffur49.b);
    const rcolor_ext alt{11, 12, 13};
    const std::pair<int, rcolor_ext> faelle[] = {
        {905, muster5}, {849, schraffur49}, {20, farbtabelle[2]}, {850, farbtabelle[85]},
        {1000, alt},    {5, alt},           {0, alt},
    };
    for (const auto& [code, farbe] : faelle) {
        SCOPED_TRACE(code);
        quadrate(2);
        schichtpolygone->polygon(1).rcol = alt;
        schichtpolygone->polygon(1).bodart[1] = 30;
        const std::string vorher = polygonblock();
        Protokoll p;
        antworten(&p, kOK);
        befehl(602);
        antworten(&p, QStringLiteral("ermitteln aus Codenummer 1"), [c = code](TemplateDialog& d) {
            tippe(d, QStringLiteral("Codenummern für Bodenschraffur:"), QString::number(c), 1);
        });
        antworten(&p, kOK);
        klick(3, 7);
        ASSERT_EQ(p.size(), 3u) << verlauf(p);
        EXPECT_EQ(schichtpolygone->polygon(1).rcol, farbe);
        EXPECT_EQ(schichtpolygone->polygon(1).bodart[1], code);
        befehl(201);
        EXPECT_EQ(polygonblock(), vorher) << "one undo step";
    }
}

// The point dialog: an entry that is no number is refused with the number
// of its edit and the dialog stays open with what was typed; Escape then
// keeps the point. Numbers, negative ones too, are taken as typed; OK marks
// the document changed and the next opening shows the values with three
// decimals; Escape keeps the point and the saved state.
TEST_F(PolyEditDlgPruefPunkt, EntriesOfThePointDialogAndItsEscape)
{
    quadrate(2);
    Protokoll p;
    antworten(&p, kOK);
    befehl(607);

    const std::string vorher = polygonblock();
    for (const auto& [x, y, nr] : {std::tuple{QStringLiteral("abc"), QStringLiteral("4.5"), 1},
                                   std::tuple{QStringLiteral("4.5"), QString(), 2}}) {
        SCOPED_TRACE(nr);
        datengesichert = true;
        QString gx, gy;
        bool offen = false;
        platform::queueResponder([&, x = x, y = y](platform::ModalRequest& r) {
            TemplateDialog& d = antwort::fenster(r);
            tippe(d, QStringLiteral("x ["), x);
            tippe(d, QStringLiteral("y ["), y);
            d.click(steuerelement(d, kOK));
            offen = !d.isEnded();
            gx = feld(d, QStringLiteral("x ["));
            gy = feld(d, QStringLiteral("y ["));
            d.pressEscape();
            return 0;
        });
        Protokoll m;
        antworten(&m, kOK);
        klick(9.05, 9.05);
        ASSERT_EQ(m.size(), 1u) << "no message for the refused entry";
        EXPECT_EQ(m[0].titel, QStringLiteral("Reelle Zahl"));
        EXPECT_EQ(lesbar(m[0].texte.value(0)), QStringLiteral("Eingabefehler in Eingabebox Nr. %1 !").arg(nr))
            << m[0].alles();
        EXPECT_TRUE(offen);
        EXPECT_EQ(gx, x);
        EXPECT_EQ(gy, y);
        EXPECT_EQ(polygonblock(), vorher);
        EXPECT_TRUE(datengesichert);
    }

    struct Fall {
        QString x, y;
        double ex, ey;
        QString zx, zy;
    };
    // Square 2's corner (9, 9) is picked by a click beside it; each case
    // leaves the point at a new place, so the next one is picked there.
    const Fall faelle[] = {
        {QStringLiteral("-2.5"), QStringLiteral("-0.25"), -2.5, -0.25, QStringLiteral("-2.500"),
         QStringLiteral("-0.250")},
        {QStringLiteral("0"), QStringLiteral("9.0004"), 0, 9.0004, QStringLiteral("0.000"), QStringLiteral("9.000")},
    };
    double px = 9, py = 9;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.x.toStdString() + " " + f.y.toStdString());
        datengesichert = true;
        QString titel;
        antworten(&p, kOK, [&](TemplateDialog& d) {
            titel = d.title();
            tippe(d, QStringLiteral("x ["), f.x);
            tippe(d, QStringLiteral("y ["), f.y);
        });
        klick(px + 0.05, py + 0.05);
        EXPECT_EQ(titel, QStringLiteral("Schichtpolygon 2 Punkt-Nr. 3"));
        const rschichtpolygon& q = schichtpolygone->polygon(2);
        EXPECT_DOUBLE_EQ(q.x[3], f.ex);
        EXPECT_DOUBLE_EQ(q.y[3], f.ey);
        EXPECT_FALSE(datengesichert);
        px = f.ex;
        py = f.ey;
        QString x, y;
        datengesichert = true;
        const std::string jetzt = polygonblock();
        fluchten(&p, [&](TemplateDialog& d) {
            x = feld(d, QStringLiteral("x ["));
            y = feld(d, QStringLiteral("y ["));
            tippe(d, QStringLiteral("x ["), QStringLiteral("77"));
        });
        klick(px + 0.05, py + 0.05);
        EXPECT_EQ(x, f.zx);
        EXPECT_EQ(y, f.zy);
        EXPECT_EQ(polygonblock(), jetzt) << "Escape keeps the point";
        EXPECT_TRUE(datengesichert);
    }
}

// The question before a polygon is deleted names it: "nein" keeps it and
// ends the click; with two polygons under the pointer each is offered in
// turn, the topmost first, and each "ja" is its own undo step.
TEST_F(PolyEditDlgPruefLoeschen, EveryPolygonUnderThePointerIsAskedFor)
{
    // Squares 1 and 3 overlap around (4, 7); square 2 lies apart.
    quadrat(1, 1, 5, 4, QStringLiteral("A"));
    quadrat(2, 20, 5, 4, QStringLiteral("B"));
    quadrat(3, 3, 6, 4, QStringLiteral("C"));
    const std::string drei = polygonblock();
    Protokoll p;
    antworten(&p, kOK);
    befehl(603);
    datengesichert = true;
    antworten(&p, QStringLiteral("nein"));
    klick(4, 7);
    ASSERT_EQ(p.size(), 2u) << "nein ends the click: " << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(lesbar(p[1].texte.value(0)), QStringLiteral("Schichtpolygon 3 wirklich löschen ?")) << p[1].alles();
    EXPECT_EQ(p[1].knoepfe, QStringList({QStringLiteral("ja"), QStringLiteral("nein")}));
    EXPECT_EQ(polygonblock(), drei);
    EXPECT_TRUE(datengesichert);

    antworten(&p, QStringLiteral("ja"));
    antworten(&p, QStringLiteral("ja"));
    klick(4, 7);
    ASSERT_EQ(p.size(), 4u) << verlauf(p);
    EXPECT_TRUE(p[2].enthaelt(QStringLiteral("Schichtpolygon 3 wirklich löschen ?"))) << p[2].alles();
    EXPECT_TRUE(p[3].enthaelt(QStringLiteral("Schichtpolygon 1 wirklich löschen ?"))) << p[3].alles();
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("B"));
    EXPECT_FALSE(datengesichert);

    befehl(201);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2) << "undo takes back the last deletion only";
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("A"));
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("B"));
    befehl(201);
    EXPECT_EQ(polygonblock(), drei);
}

// Texts typed into the polygon dialog keep leading blanks, umlauts and
// inner blanks (only trailing blanks go), an edit takes at most 253
// characters, and all of it is the same after the document is saved and
// loaded again.
TEST_F(PolyEditDlgPruefDatei, TypedTextsThroughSaveAndLoad)
{
    quadrate(2);
    const QString text1 = QStringLiteral("  Geschiebemergel,  ü ß Ö  ");
    const QString lang(300, QLatin1Char('x'));
    Protokoll p;
    antworten(&p, kOK);
    befehl(602);
    antworten(&p, kOK, [&](TemplateDialog& d) {
        tippe(d, QStringLiteral("Text 1:"), text1);
        tippe(d, QStringLiteral("Text 2:"), lang);
        tippe(d, QStringLiteral("Schriftgröße Text"), QStringLiteral("4.5"));
        tippe(d, QStringLiteral("Codenummern für Bodenschraffur:"), QStringLiteral("812"), 2);
        tippe(d, QStringLiteral("Schraffurbreite ["), QStringLiteral("1.5"));
        tippe(d, QStringLiteral("Stiftbreite [mm]:"), QStringLiteral("-1"));
    });
    klick(3, 7);
    const rschichtpolygon& q = schichtpolygone->polygon(1);
    EXPECT_EQ(q.txt1, QStringLiteral("  Geschiebemergel,  ü ß Ö"));
    EXPECT_EQ(q.txt2, QString(253, QLatin1Char('x'))) << "the edit holds 253 characters";
    EXPECT_DOUBLE_EQ(q.imagtxt, 45);
    EXPECT_EQ(q.bodart[2], 812);
    const std::string vorher = polygonblock();

    antwort::dateiwaehlen(ordner + QStringLiteral("texte.kzq"));
    befehl(105);
    ASSERT_TRUE(QFile::exists(ordner + QStringLiteral("texte.kzq")));
    datengesichert = true;
    befehl(101);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    antwort::dateiwaehlen(ordner + QStringLiteral("texte.kzq"));
    befehl(102);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(polygonblock(), vorher);
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("  Geschiebemergel,  ü ß Ö"));

    // The dialog shows the loaded texts again.
    QString t1;
    antworten(&p, kOK);
    befehl(602);
    fluchten(&p, [&t1](TemplateDialog& d) { t1 = d.text(nach(d, QStringLiteral("Text 1:"))); });
    klick(3, 7);
    EXPECT_TRUE(t1.startsWith(QStringLiteral("  Geschiebemergel,  ü ß Ö"))) << t1.toStdString();
}

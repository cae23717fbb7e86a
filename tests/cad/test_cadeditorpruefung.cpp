// The drawing editor as the user meets it around its drawing: the tool
// window's layout, switches and refusals, the coordinate read-out of the
// status bar, the view mapping, pens and settings kept in their files from
// one start of the program to the next, and the add interface the other
// parts of the program use.
#include "app/befehl.h"
#include "app/shell.h"
#include "base/dateien.h"
#include "base/globale.h"
#include "cad/editor.h"
#include "cad/werkzeugfenster.h"
#include "dialogs/statusbar.h"
#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/testsupport.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <array>
#include <cmath>

using namespace editorprogramm;
using fenstermaus::kFenster;
using fenstermaus::M;
using fenstermaus::px;
using fenstermaus::py;
using objektdialogtest::auswahl;
using objektdialogtest::imdialog;
using platform::TemplateDialog;

namespace
{

/// The lines of a text file.
QStringList dateizeilen(const QString& name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList z;
    for (const QByteArray& b : f.readAll().split('\n'))
        z << QString::fromLatin1(b).remove(QLatin1Char('\r'));
    while (!z.isEmpty() && z.last().isEmpty())
        z.removeLast();
    return z;
}

/// Removes a file when the scope ends, however the test ends.
struct Wegraeumen {
    explicit Wegraeumen(QString n) : name(std::move(n)) { QFile::remove(name); }
    ~Wegraeumen() { QFile::remove(name); }
    Wegraeumen(const Wegraeumen&) = delete;
    Wegraeumen& operator=(const Wegraeumen&) = delete;
    QString name; ///< the file
};

class CadEditorPruefung : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        ebenenvorher = {zeichenebene, auswahlebene};
        versionvorher = mincadversion;
        suchenvorher = grafikdateiensuchen;
        e = mincad;
        abbilden();
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        mincadversion = versionvorher;
        grafikdateiensuchen = suchenvorher;
        FensterMausTest::TearDown();
    }

    static QString status(int teil = 1) { return statusbar ? statusbar->holetext(teil) : QString(); }
    Werkzeugfenster& w() { return *e->werkzeugfenster(); }
    bool gedrueckt(int id) { return w().fenster().buttonInverted(id); }

    tmincad* e = nullptr;

  private:
    std::array<qint32, 2> ebenenvorher{};
    qint32 versionvorher = 3;
    qint32 suchenvorher = 5;
};

} // namespace

// Tool window ----------------------------------------------------------------------

TEST_F(CadEditorPruefung, ToolWindowGridFollowsTheVersionAndTheColumns)
{
    // Version 3 with its status part: 45 buttons, 3 columns, 15 rows.
    ASSERT_EQ(w().knoepfe(), 45);
    EXPECT_EQ(w().spalten(), 3);
    EXPECT_EQ(w().zeilen(), 15);
    int bx = 0, by = 0, bb = 0, bh = 0;
    ASSERT_TRUE(w().fenster().buttonGeometry(145, bx, by, bb, bh));
    int ax = 0, ay = 0, ab = 0, ah = 0;
    ASSERT_TRUE(w().fenster().buttonGeometry(101, ax, ay, ab, ah));
    // Button 45 stands in the last row, third column.
    EXPECT_EQ(bx - ax, 2 * ab);
    EXPECT_EQ(by - ay, 14 * ah);

    // More columns than buttons: one column of 45 rows.
    imdialog(QStringLiteral("Einstellungen"), [](TemplateDialog& d) {
        d.typeText(antwort::steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("50"));
    }, QStringLiteral("&OK"));
    knopf(139);
    QCoreApplication::processEvents();
    ASSERT_NE(e->werkzeugfenster(), nullptr);
    EXPECT_EQ(w().knoepfe(), 45);
    EXPECT_EQ(w().spalten(), 1);
    EXPECT_EQ(w().zeilen(), 45);
    ASSERT_TRUE(w().fenster().buttonGeometry(145, bx, by, bb, bh));
    ASSERT_TRUE(w().fenster().buttonGeometry(101, ax, ay, ab, ah));
    EXPECT_EQ(bx, ax);
    EXPECT_EQ(by - ay, 44 * ah);

    // Four columns: 12 rows, the last one holding a single button.
    imdialog(QStringLiteral("Einstellungen"), [](TemplateDialog& d) {
        d.typeText(antwort::steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("4"));
    }, QStringLiteral("&OK"));
    knopf(139);
    QCoreApplication::processEvents();
    ASSERT_NE(e->werkzeugfenster(), nullptr);
    EXPECT_EQ(w().spalten(), 4);
    EXPECT_EQ(w().zeilen(), 12);

    // Version 1 has no layer buttons: 42 buttons in 14 rows of 3.
    imdialog(QStringLiteral("Einstellungen"), [](TemplateDialog& d) {
        d.typeText(antwort::steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("3"));
    }, QStringLiteral("&OK"));
    knopf(139);
    QCoreApplication::processEvents();
    befehlausfuehren(406);
    ASSERT_FALSE(e->aktiv());
    mincadversion = 1;
    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
    ASSERT_NE(e->werkzeugfenster(), nullptr);
    EXPECT_EQ(w().knoepfe(), 42);
    EXPECT_EQ(w().zeilen(), 14);
    EXPECT_TRUE(w().fenster().buttonGeometry(142, bx, by, bb, bh));
    EXPECT_FALSE(w().fenster().buttonGeometry(143, bx, by, bb, bh)) << "no layer dialog in version 1";
    EXPECT_FALSE(w().fenster().buttonGeometry(145, bx, by, bb, bh));
}

TEST_F(CadEditorPruefung, EveryButtonNamesItsCommand)
{
    const char* texte[] = {"Objekte markieren",
                           "Knoten verschieben / Senkrechte erzeugen",
                           "löschen",
                           "Ausschneiden",
                           "Kopieren",
                           "Einfügen",
                           "Alles markieren",
                           nullptr, // undo: the step's name
                           nullptr, // redo
                           "einzelne Linie",
                           "horizontale Linie",
                           "vertikale Linie",
                           "Polygonlinien",
                           "Polygon",
                           "Linien knacken",
                           "Linien trimmen",
                           "Rechteck",
                           "Kreis",
                           "Polygon (gefüllt, ...)",
                           "Bezierspline",
                           "Text",
                           "Zeichensätze",
                           "Grafik",
                           "Tabelle",
                           "Diagramm",
                           "Linienendpunkte einfangen",
                           "Raster einstellen",
                           "Objekte manipulieren",
                           "Ausgewählte Objekte drehen",
                           "Vervielfältigen",
                           "DXF-Import",
                           "laden",
                           "speichern",
                           "Stift 1",
                           "Stift 2",
                           "Stift 3",
                           "Stifte 1,2,3 ändern",
                           "Stile",
                           "Einstellungen",
                           "CAD ohne Shifttaste",
                           "Info",
                           "Spezialfunktionen",
                           "Ebenen",
                           "Ebene hoch",
                           "Ebene runter"};
    for (int n = 1; n <= 45; ++n) {
        const char* t = texte[n - 1];
        if (!t)
            continue;
        EXPECT_EQ(knopftext(n), QString::fromUtf8(t)) << n;
        EXPECT_EQ(w().fenster().controlTooltip(100 + n).trimmed(), QString::fromUtf8(t)) << n;
    }
    EXPECT_TRUE(knopftext(0).isEmpty());
    EXPECT_TRUE(knopftext(46).isEmpty());
}

TEST_F(CadEditorPruefung, SwitchesShowTheirStateOnTheButtonAndInTheStatusBar)
{
    ASSERT_FALSE(e->einfangen);
    ASSERT_EQ(e->ohneshifttaste, 5);
    EXPECT_FALSE(gedrueckt(126));
    EXPECT_TRUE(gedrueckt(140)) << "drawing without Shift is on at the start";

    knopf(126);
    EXPECT_TRUE(e->einfangen);
    EXPECT_TRUE(gedrueckt(126));
    EXPECT_EQ(status(1).trimmed(), QStringLiteral("Linienendpunkte einfangen"));
    knopf(126);
    EXPECT_FALSE(e->einfangen);
    EXPECT_FALSE(gedrueckt(126));

    knopf(140);
    EXPECT_EQ(e->ohneshifttaste, 6);
    EXPECT_FALSE(gedrueckt(140));
    EXPECT_EQ(status(1).trimmed(), QStringLiteral("CAD mit Shifttaste einleiten"));
    knopf(140);
    EXPECT_EQ(e->ohneshifttaste, 5);
    EXPECT_TRUE(gedrueckt(140));
    EXPECT_EQ(status(1).trimmed(), QStringLiteral("CAD ohne Shifttaste einleiten"));

    // Switches leave the tool and its pressed button alone.
    EXPECT_EQ(e->artcad, MCtartcad::MCsololinie_);
    EXPECT_TRUE(gedrueckt(110));
}

TEST_F(CadEditorPruefung, ButtonsOnlyBeepWhileADialogIsOpen)
{
    // While the grid dialog is open, the rectangle tool, the pen 3 button,
    // the capture switch and the delete command are pressed on the tool
    // window: each only beeps.
    linie(10, 10, 50, 50);
    int piepser = 0;
    imdialog(QStringLiteral("Raster einstellen"), [&](TemplateDialog&) {
        piepser = platform::beepCount();
        for (int id : {117, 136, 126, 103, 127})
            knopf(id);
        piepser = platform::beepCount() - piepser;
    }, QStringLiteral("&Abbruch"));
    knopf(127);
    EXPECT_EQ(piepser, 5);
    EXPECT_EQ(e->artcad, MCtartcad::MCsololinie_);
    EXPECT_TRUE(gedrueckt(110));
    EXPECT_FALSE(gedrueckt(117));
    EXPECT_EQ(e->aktstift, 1);
    EXPECT_TRUE(gedrueckt(134));
    EXPECT_FALSE(gedrueckt(136));
    EXPECT_FALSE(e->einfangen);
    EXPECT_FALSE(gedrueckt(126));
    EXPECT_EQ(e->CObjektliste.count(), 1);
    EXPECT_FALSE(objekt(0).geloescht);

    // Afterwards the same buttons act again.
    knopf(117);
    EXPECT_EQ(e->artcad, MCtartcad::MCrechteck_);
    EXPECT_TRUE(gedrueckt(117));
}

TEST_F(CadEditorPruefung, DeleteOnAnEmptyDrawingBeepsAndAsksNothing)
{
    ASSERT_TRUE(e->keineobjekte());
    const int piepser = platform::beepCount();
    knopf(103);
    EXPECT_EQ(platform::beepCount(), piepser + 1);
    // With a line in the drawing the question comes; "nein" keeps it.
    linie(10, 10, 20, 20);
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    knopf(110);
    knopf(103);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Alle Objekte löschen ?"))) << p[0].alles();
    EXPECT_EQ(e->CObjektliste.count(), 1);
}

TEST_F(CadEditorPruefung, AToolCommandEndsAPerpendicularBeingPlaced)
{
    const qint32 l = linie(20, 20, 120, 20);
    // The vertex tool has chosen the line and a perpendicular hangs on the mouse.
    knopf(113);
    e->bininsenkrechte = 1;
    e->KNobjektnr = l + 1;
    objekt(l).janein = 1;
    e->es_ist_was_selektiert = true;
    knopf(117);
    EXPECT_EQ(e->bininsenkrechte, 0);
    EXPECT_EQ(e->artcad, MCtartcad::MCrechteck_);
    EXPECT_TRUE(gedrueckt(117));
    EXPECT_EQ(objekt(l).janein, 0) << "the perpendicular's choice is removed";
    EXPECT_LE(e->KNobjektnr, 0);
    EXPECT_EQ(e->CObjektliste.count(), 1) << "no perpendicular is made";
    EXPECT_EQ(e->CUndoliste.count(), 0);
}

TEST_F(CadEditorPruefung, ShowingTheEditorLoadsTheSymbolFontOnlyWhenNoSlotHasIt)
{
    // At the first show slot 25 was given the Windows font "Symbol".
    ASSERT_TRUE(zeichensatz(25) && zeichensatz(25)->charsetgeladen);
    EXPECT_EQ(zeichensatz(25)->charname.toLower(), QStringLiteral("symbol"));

    // The user has it in slot 6 under another spelling; slot 25 is free.
    befehlausfuehren(406);
    ASSERT_FALSE(e->aktiv());
    gibzeichensatzfrei(25);
    setzezeichensatzschrift(6, QStringLiteral("SYMBOL"));
    zeichensatz(6)->charsetgeladen = true;
    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
    EXPECT_FALSE(zeichensatz(25) && zeichensatz(25)->charsetgeladen) << "no second Symbol font";

    // Without it, the show puts it into slot 25 again.
    befehlausfuehren(406);
    gibzeichensatzfrei(6);
    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
    ASSERT_TRUE(zeichensatz(25) && zeichensatz(25)->charsetgeladen);
    EXPECT_EQ(zeichensatz(25)->charname.toLower(), QStringLiteral("symbol"));
    EXPECT_EQ(e->aktchsetnr, 1);
}

TEST_F(CadEditorPruefung, PensDialogChoosingAnotherPenOffersItToTheSelection)
{
    const qint32 a = linie(10, 10, 60, 10), b = linie(10, 30, 60, 30);
    objekt(a).linie->penw = 0.25f;
    objekt(b).linie->penw = 0.25f;
    auswaehlen({a, b});
    Protokoll p;
    // "Stift 3" chosen as the current pen in the pens dialog.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.selectItem(auswahl(d, QStringLiteral("Stift 1")), 2));
    });
    // The pen's command then offers the selection's colour and width.
    antworten(&p, QStringLiteral("&OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.typeText(antwort::steuerung(d, QStringLiteral("ä&ndern"), 2) - 1, QStringLiteral("0.9")));
    });
    knopf(137);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Stifte ändern"));
    EXPECT_EQ(p[1].titel, QStringLiteral("Farbe und Linien für selektierte Objekte"));
    EXPECT_EQ(e->aktstift, 3);
    EXPECT_TRUE(gedrueckt(136));
    EXPECT_FALSE(gedrueckt(134));
    EXPECT_FLOAT_EQ(objekt(a).linie->penw, 0.9f);
    EXPECT_FLOAT_EQ(objekt(b).linie->penw, 0.9f);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_FALSE(e->objektesave);

    // OK with the pen that is current already asks nothing more.
    antworten(&p, QStringLiteral("&OK"));
    knopf(137);
    EXPECT_EQ(p.size(), 3u) << verlauf(p);
    EXPECT_EQ(e->aktstift, 3);
}

// Coordinate read-out -------------------------------------------------------------

TEST_F(CadEditorPruefung, MouseMovesShowTheToolAndThePointInTheStatusBar)
{
    const struct {
        int befehl;
        const char* name;
    } werkzeuge[] = {
        {110, "einzelne Linie  "}, {117, "Rechteck  "},
        {118, "Kreis  "},          {121, "Text  "},      {123, "Graphikdatei"},      {113, "Polygon  "},
        {114, "Polygon  "},        {119, "Polygon  "},   {120, "Bezierspline   "},   {101, "Objekte markieren "},
        {102, "Knoten verschieben "}, {124, "Tabelle"},  {125, "Diagramm"},          {116, "Linie trimmen"},
        {115, "Linie knacken"},
    };
    for (const auto& f : werkzeuge) {
        SCOPED_TRACE(f.befehl);
        knopf(f.befehl);
        EXPECT_EQ(e->objektname(), QString::fromUtf8(f.name));
        maus(M::Move, 37, 81);
        EXPECT_EQ(status(1), QString::fromUtf8(f.name) + QStringLiteral(" x/y[m]: 37.00 / 81.00"));
    }

    // The horizontal and the vertical line show the point they will end in:
    // the level of the press, whatever the mouse's.
    knopf(111);
    EXPECT_EQ(e->objektname(), QStringLiteral("X-Linie  "));
    maus(M::LeftDown, 20, 30);
    maus(M::Move, 50, 70);
    EXPECT_EQ(status(1), QStringLiteral("X-Linie   x/y[m]: 50.00 / 30.00"));
    maus(M::LeftUp, 50, 70);
    knopf(112);
    EXPECT_EQ(e->objektname(), QStringLiteral("Y-Linie  "));
    maus(M::LeftDown, 20, 30);
    maus(M::Move, 50, 70);
    EXPECT_EQ(status(1), QStringLiteral("Y-Linie   x/y[m]: 20.00 / 70.00"));
    maus(M::LeftUp, 50, 70);

    // The grid rounds the read-out; other decimals and unit texts follow
    // the settings.
    knopf(110);
    e->mitraster = 5;
    e->setxyraster(5, 2);
    maus(M::Move, 38, 81);
    EXPECT_EQ(status(1), QStringLiteral("einzelne Linie   x/y[m]: 40.00 / 80.00"));
    e->mitraster = 6;
    e->anzkoordstellen = 1;
    e->settkoordtext(QStringLiteral("[m]"), QStringLiteral("[mNHN]"));
    maus(M::Move, 38, 81);
    EXPECT_EQ(status(1), QStringLiteral("einzelne Linie   x/y[m]: 38.0 / 81.0"));
    // Without the name bit only the point is shown.
    e->mitzusatzkoordangabe = 2;
    maus(M::Move, 38, 81);
    EXPECT_EQ(status(1), QStringLiteral(" x/y[m]: 38.0 / 81.0"));
}

TEST_F(CadEditorPruefung, ADragAddsItsExtentLengthAndDirection)
{
    e->mitzusatzkoordangabe = 1 | 2 | 4 | 8 | 16;
    knopf(110);
    maus(M::LeftDown, 20, 30);
    maus(M::Move, 50, 70);
    // dx 30, dy 40, length 50, direction atan2(40, 30) = 53.13 degrees.
    EXPECT_EQ(status(1), QStringLiteral("einzelne Linie   x/y[m]: 50.00 / 70.00 dx:30.00 dy:40.00 L:50.00 W:53.1°"))
        << status(1).toStdString();
    maus(M::LeftUp, 50, 70);

    knopf(117);
    maus(M::LeftDown, 20, 30);
    maus(M::Move, 50, 70);
    EXPECT_TRUE(status(1).contains(QStringLiteral(" B:30.00"))) << status(1).toStdString();
    EXPECT_TRUE(status(1).contains(QStringLiteral(" H:40.00"))) << status(1).toStdString();
    maus(M::LeftUp, 50, 70);

    knopf(118);
    maus(M::LeftDown, 20, 30);
    maus(M::Move, 50, 70);
    EXPECT_TRUE(status(1).contains(QStringLiteral(" D:50.00"))) << status(1).toStdString();
    maus(M::LeftUp, 50, 70);

    // A plain move without a drag shows no differences.
    knopf(110);
    maus(M::Move, 50, 70);
    EXPECT_EQ(status(1), QStringLiteral("einzelne Linie   x/y[m]: 50.00 / 70.00"));
}

TEST_F(CadEditorPruefung, CoordinateTextsAndADegenerateFrame)
{
    e->settkoordtext(QStringLiteral("[m]"), QStringLiteral("[m]"));
    EXPECT_EQ(e->getkoordtextsum(), QStringLiteral("[m]"));
    e->settkoordtext(QStringLiteral("[m]"), QStringLiteral("[mm]"));
    EXPECT_EQ(e->getkoordtextsum(), QStringLiteral("[m]/[mm]"));
    EXPECT_EQ(e->getkoordtexty(), QStringLiteral("[mm]"));

    // A frame without width or height keeps a scale of 1.
    e->initgrundwerte(QString(), 0, 5, 0, 5, 100, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, false);
    EXPECT_EQ(e->mx_mx, 1.0);
    e->initgrundwerte(QString(), 0, 0, 7, 100, 7, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, false);
    EXPECT_EQ(e->my_my, 1.0);
    // Otherwise drawing units per sheet unit.
    e->initgrundwerte(QString(), 0, 0, 0, 594, 297, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, false);
    EXPECT_DOUBLE_EQ(e->mx_mx, 2.0);
    EXPECT_DOUBLE_EQ(e->my_my, 1.0);
}

TEST_F(CadEditorPruefung, AScrolledAndZoomedViewPutsTheMouseWhereTheSheetShowsIt)
{
    // The sheet shown at twice the size, scrolled by 100 pixels to the
    // right and 40 down: pixel (px, py) is the drawing point
    // ((px + 100) / 2, (256 + 40 - py) / 2).
    abbilden();
    vergroesserung = 12768.0 / (2 * kFenster);
    hori = 100;
    verti = 40;
    knopf(110);
    hclientfenster->sendMouse(M::LeftDown, 60, 200);
    hclientfenster->sendMouse(M::Move, 110, 150);
    hclientfenster->sendMouse(M::Move, 160, 100);
    EXPECT_EQ(status(1), QStringLiteral("einzelne Linie   x/y[m]: 130.00 / 98.00"));
    hclientfenster->sendMouse(M::LeftUp, 160, 100);
    ASSERT_EQ(e->CObjektliste.count(), 1);
    const tlinie_mincad& l = *objekt(0).linie;
    EXPECT_NEAR(l.x1, 80, 1e-9);
    EXPECT_NEAR(l.y1, 48, 1e-9);
    EXPECT_NEAR(l.x2, 130, 1e-9);
    EXPECT_NEAR(l.y2, 98, 1e-9);
    // The pixel conversions agree with what was drawn.
    EXPECT_NEAR(e->pixelzurealx(60), 80, 1e-9);
    EXPECT_NEAR(e->pixelzurealy(200), 48, 1e-9);
    EXPECT_EQ(e->realzupixx(130), 160);
    EXPECT_EQ(e->realzupixy(98), 100);

    // Capture works in window pixels: an end 4 drawing units away is 8
    // pixels away at this size and is still taken with the box of 9.
    knopf(126);
    hclientfenster->sendMouse(M::LeftDown, 160 + 8, 100);
    hclientfenster->sendMouse(M::Move, 200, 60);
    hclientfenster->sendMouse(M::Move, 240, 20);
    hclientfenster->sendMouse(M::LeftUp, 240, 20);
    ASSERT_EQ(e->CObjektliste.count(), 2);
    EXPECT_NEAR(objekt(1).linie->x1, 130, 1e-9);
    EXPECT_NEAR(objekt(1).linie->y1, 98, 1e-9);
}

// Commands from outside the editor ----------------------------------------------------

TEST_F(CadEditorPruefung, AMenuCommandDropsTheSelectionAndAPendingPolyline)
{
    const qint32 a = linie(10, 10, 40, 40);
    auswaehlen({a});
    ASSERT_TRUE(e->es_ist_was_selektiert);
    // The save command, its file dialog cancelled.
    Protokoll p;
    dateiwahl(&p, QString());
    befehlausfuehren(104);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(objekt(a).janein, 0);

    // A polyline of two segments is pending; a command from the menu drops it.
    knopf(113);
    maus(M::LeftDown, 20, 20);
    maus(M::LeftUp, 20, 20);
    maus(M::Move, 60, 20);
    maus(M::LeftDown, 60, 20);
    maus(M::LeftUp, 60, 20);
    maus(M::Move, 60, 60);
    ASSERT_TRUE(e->fpolyline);
    dateiwahl(&p, QString());
    befehlausfuehren(104);
    EXPECT_FALSE(e->fpolyline);
    EXPECT_FALSE(e->lbuttonunten);
}

// Pens and settings kept in their files ----------------------------------------------

TEST_F(CadEditorPruefung, PensSavedFromTheirDialogComeBackWithTheNextStart)
{
    const QString datei = e->stdname;
    ASSERT_FALSE(datei.isEmpty());
    const Wegraeumen weg(datei);
    // Pen 2: 0.7 mm, dashed 3 mm, dimension line with two places and 2.5 mm
    // labels; pen 3 in a colour of its own.
    imdialog(QStringLiteral("Stifte ändern"), [](TemplateDialog& d) {
        const int strich2 = antwort::liste(d, 3), art2 = antwort::liste(d, 4);
        EXPECT_TRUE(d.typeText(strich2 - 1, QStringLiteral("0.7")));
        EXPECT_TRUE(d.selectItem(strich2, 1));
        EXPECT_TRUE(d.typeText(strich2 + 1, QStringLiteral("3")));
        EXPECT_TRUE(d.selectItem(art2, 2));
        EXPECT_TRUE(d.typeText(art2 + 1, QStringLiteral("2.5")));
        d.click(antwort::knopf(d, QStringLiteral("&Speichern")));
    }, QString());
    antwort::dateiwaehlen(datei);
    antwort::druecken(QStringLiteral("Stifte ändern"), QStringLiteral("&OK"));
    knopf(137);
    ASSERT_TRUE(QFile::exists(datei));
    const QStringList z = dateizeilen(datei);
    ASSERT_GE(z.size(), 2 + 15 + 6);
    EXPECT_EQ(z[0], QStringLiteral("MiniCad Standatderte 01"));
    EXPECT_EQ(z[1].trimmed(), QStringLiteral("3"));

    // The program ends and starts again: the pens come back from the file.
    e->stifte[2] = {0.2f, 0, 0, 0, 0};
    e->aktrmag[2] = 20;
    programmabbauen();
    programmstarten({});
    hclientfenster->sendCommand(101);
    ASSERT_TRUE(mincad);
    e = mincad;
    EXPECT_FLOAT_EQ(e->stifte[2].penwidth, 0.7f);
    EXPECT_EQ(e->aktartstrichel[2], 1);
    EXPECT_FLOAT_EQ(e->aktstrichellaenge[2], 3.0f);
    EXPECT_EQ(getlinienart(e->aktmybits1[2]), 2);
    EXPECT_FLOAT_EQ(e->aktrmag[2], 25.0f);
    EXPECT_FLOAT_EQ(e->stifte[1].penwidth, 0.2f);
    EXPECT_FLOAT_EQ(e->stifte[3].penwidth, 0.5f);

    // A new line drawn with pen 2 takes them.
    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
    abbilden();
    knopf(135);
    knopf(110);
    maus(M::LeftDown, 20, 20);
    maus(M::Move, 60, 20);
    maus(M::Move, 100, 20);
    maus(M::LeftUp, 100, 20);
    ASSERT_EQ(e->CObjektliste.count(), 1);
    EXPECT_FLOAT_EQ(objekt(0).linie->penw, 0.7f);
    EXPECT_EQ(getlinienart(objekt(0).linie->mybits1), 2);
    EXPECT_FLOAT_EQ(objekt(0).linie->rmag, 25.0f);
}

TEST_F(CadEditorPruefung, SettingsFileKeepsColumnsAndTheShiftSwitchAcrossAStart)
{
    const QString datei = e->einstname;
    ASSERT_FALSE(datei.isEmpty());
    const Wegraeumen weg(datei);
    // Four columns, drawing with Shift only, three decimals.
    imdialog(QStringLiteral("Einstellungen"), [](TemplateDialog& d) {
        d.typeText(antwort::steuerung(d, QStringLiteral("Anzahl Spalten =")) + 1, QStringLiteral("4"));
    }, QStringLiteral("&OK"));
    knopf(139);
    QCoreApplication::processEvents();
    knopf(140);
    ASSERT_EQ(e->ohneshifttaste, 6);
    e->anzkoordstellen = 3;
    // Saved from the settings box.
    imdialog(QStringLiteral("Version"), [](TemplateDialog&) {}, QStringLiteral("&Speichern"));
    antwort::dateiwaehlen(datei);
    knopf(141);
    ASSERT_TRUE(QFile::exists(datei));
    const QStringList z = dateizeilen(datei);
    ASSERT_GE(z.size(), 9);
    EXPECT_EQ(z[0], QStringLiteral("MiniCad Einstellungen 02"));
    EXPECT_EQ(z[1].split(QLatin1Char('\t')).value(1).trimmed(), QStringLiteral("4"));
    EXPECT_EQ(z[8].trimmed(), QStringLiteral("6"));

    programmabbauen();
    programmstarten({});
    hclientfenster->sendCommand(101);
    ASSERT_TRUE(mincad);
    e = mincad;
    EXPECT_EQ(e->spalten, 4);
    EXPECT_EQ(e->ohneshifttaste, 6);
    EXPECT_EQ(e->anzkoordstellen, 3);
    befehlausfuehren(406);
    ASSERT_NE(e->werkzeugfenster(), nullptr);
    EXPECT_EQ(w().spalten(), 4);
    EXPECT_FALSE(gedrueckt(140)) << "drawing needs Shift: its button is not pressed";

    // Loading the file again while the tool window is open leaves the
    // switch and its button in step.
    antwort::dateiwaehlen(datei);
    e->einstellungenladen(false);
    EXPECT_EQ(e->ohneshifttaste, 6);
    EXPECT_EQ(gedrueckt(140), e->ohneshifttaste == 5);
    knopf(140);
    EXPECT_EQ(e->ohneshifttaste, 5);
    EXPECT_TRUE(gedrueckt(140));
}

TEST_F(CadEditorPruefung, SavingTheDrawingEndsItsUndoHistory)
{
    const QString ordner = platform::newTestFolder();
    const struct {
        int befehl; // 133 the tool window's save, 104 the document's
        const char* datei;
    } faelle[] = {{133, "/zeichnung.mcd"}, {104, "/dokument.kzq"}};
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.befehl);
        e->nullsetzen();
        knopf(110);
        for (double y : {20.0, 40.0, 60.0}) {
            maus(M::LeftDown, 20, y);
            maus(M::Move, 60, y);
            maus(M::Move, 100, y);
            maus(M::LeftUp, 100, y);
        }
        ASSERT_EQ(e->CUndoliste.count(), 3);
        ASSERT_TRUE(e->undoausfuehren());
        ASSERT_EQ(e->CRedoliste.count(), 1);
        ASSERT_TRUE(objekt(2).geloescht);
        EXPECT_FALSE(e->gesichert());
        // The buttons offer both ways before the save.
        EXPECT_TRUE(freigegeben(108));
        EXPECT_TRUE(freigegeben(109));

        Protokoll p;
        dateiwahl(&p, ordner + QString::fromUtf8(f.datei));
        if (f.befehl == 133)
            knopf(133);
        else
            befehlausfuehren(104);
        ASSERT_TRUE(QFile::exists(ordner + QString::fromUtf8(f.datei))) << verlauf(p);
        QCoreApplication::processEvents();
        EXPECT_TRUE(e->gesichert());
        EXPECT_EQ(e->CUndoliste.count(), 0);
        EXPECT_EQ(e->CRedoliste.count(), 0);
        EXPECT_FALSE(freigegeben(108));
        EXPECT_FALSE(freigegeben(109));
        // The line taken back is gone for good; the others keep no step.
        EXPECT_EQ(e->CObjektliste.count(), 2);
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i) {
            EXPECT_FALSE(objekt(i).geloescht) << i;
            EXPECT_EQ(objekt(i).undonr, 0) << i;
            EXPECT_EQ(objekt(i).redonr, 0) << i;
        }
        EXPECT_FALSE(e->undoausfuehren());
        EXPECT_FALSE(e->redoausfuehren());
    }
}

TEST_F(CadEditorPruefung, DeletingACharacterSetFreesItsSlotButTextsKeepTheirNumber)
{
    setzezeichensatzschrift(7, QStringLiteral("Liberation Serif"));
    zeichensatz(7)->charsetgeladen = true;
    const qint32 t = text(30, 30, QStringLiteral("Serif"), 7);
    e->aktchsetnr = 7;
    QString frage;
    QStringList eintraege;
    imdialog(QStringLiteral("Zeichensätze"), [&](TemplateDialog& d) {
        const int l = antwort::liste(d);
        int serif = -1;
        for (int i = 0; i < d.itemCount(l); ++i) {
            eintraege << d.itemText(l, i);
            if (d.itemText(l, i).startsWith(QStringLiteral("Liberation Serif")))
                serif = i;
        }
        // The standard set, the program's second set, then the loaded ones.
        ASSERT_GE(serif, 2) << eintraege.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(d.currentIndex(l), serif) << "the current set is preselected";
        const int loeschen = antwort::knopf(d, QStringLiteral("&loschen"));
        ASSERT_TRUE(d.isEnabled(loeschen));
        d.click(loeschen);
    }, QString());
    antwort::meldung(&frage, 1);
    QStringList nachher;
    imdialog(QStringLiteral("Zeichensätze"), [&](TemplateDialog& d) {
        const int l = antwort::liste(d);
        for (int i = 0; i < d.itemCount(l); ++i)
            nachher << d.itemText(l, i);
        // Now the standard set is current; the first two sets cannot be deleted.
        EXPECT_EQ(d.currentIndex(l), 0);
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&loschen"))));
        d.selectItem(l, 1);
        EXPECT_FALSE(d.isEnabled(antwort::knopf(d, QStringLiteral("&loschen"))));
    }, QStringLiteral("&Abbruch"));
    knopf(122);
    EXPECT_EQ(frage.trimmed(), QStringLiteral("Zeichensatz löschen ?"));
    EXPECT_EQ(nachher.size(), eintraege.size() - 1) << nachher.join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(nachher.join(QLatin1Char('|')).contains(QStringLiteral("Liberation Serif")));
    EXPECT_FALSE(zeichensatz(7) && zeichensatz(7)->charsetgeladen);
    EXPECT_EQ(e->aktchsetnr, 1);
    EXPECT_EQ(objekt(t).texte->chsetnr, 7);
}

TEST_F(CadEditorPruefung, ForeignOrDamagedPenFilesLeaveThePensAsTheyAre)
{
    const QString ordner = platform::newTestFolder();
    const struct {
        const char* name;
        const char* inhalt;
    } faelle[] = {
        {"fremd.vrd_mcd_std", "MiniCad Einstellungen 02\r\n3\r\n"},
        {"leer.vrd_mcd_std", ""},
        {"kurz.vrd_mcd_std", "MiniCad Standatderte 01\r\n3\r\n35\r\n"},
        {"text.vrd_mcd_std", "MiniCad Standatderte 01\r\n3\r\nabc\r\nxyz\r\n-\r\n?\r\nq w e r\r\n"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString datei = ordner + QLatin1Char('/') + QString::fromUtf8(f.name);
        {
            QFile d(datei);
            ASSERT_TRUE(d.open(QIODevice::WriteOnly));
            d.write(f.inhalt);
        }
        const auto stifte = e->stifte;
        const auto rmag = e->aktrmag;
        const auto laengen = e->aktstrichellaenge;
        const auto bits = e->aktmybits1;
        const auto arten = e->aktartstrichel;
        Protokoll p;
        // "&Laden" in the pens dialog, the file chosen, then the dialog again.
        antworten(&p, QStringLiteral("&Laden"));
        dateiwahl(&p, datei);
        antworten(&p, QString());
        antworten(&p, QStringLiteral("&Abbruch"));
        knopf(137);
        // Each file is refused with a message.
        ASSERT_EQ(p.size(), 4u) << verlauf(p);
        EXPECT_EQ(p[2].titel, QStringLiteral("Fehler")) << verlauf(p);
        EXPECT_TRUE(p[2].enthaelt(QStringLiteral("Datei ungeeignet !"))) << verlauf(p);
        for (int i = 1; i <= kMincadStifte; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(e->stifte[size_t(i)].penwidth, stifte[size_t(i)].penwidth);
            EXPECT_EQ(e->stifte[size_t(i)].r, stifte[size_t(i)].r);
            EXPECT_EQ(e->aktrmag[size_t(i)], rmag[size_t(i)]);
            EXPECT_EQ(e->aktstrichellaenge[size_t(i)], laengen[size_t(i)]);
            EXPECT_EQ(e->aktmybits1[size_t(i)], bits[size_t(i)]);
            EXPECT_EQ(e->aktartstrichel[size_t(i)], arten[size_t(i)]);
        }
    }
}

TEST_F(CadEditorPruefung, AForeignSettingsFileIsRefusedAndChangesNothing)
{
    const QString datei = platform::newTestFolder() + QStringLiteral("/fremd.vrd_mcd_ini");
    {
        QFile d(datei);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("MiniCad Standatderte 01\r\n1\t7\t\r\n0\r\n0\r\n5\r\n6\r\n5\r\n5\r\n6\r\n");
    }
    const qint32 spalten = e->spalten, stellen = e->anzkoordstellen, shift = e->ohneshifttaste;
    Protokoll p;
    dateiwahl(&p, datei);
    antworten(&p, QString());
    e->einstellungenladen(false);
    ASSERT_EQ(p.size(), 2u) << verlauf(p);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Datei ungeeignet !"))) << verlauf(p);
    EXPECT_EQ(e->spalten, spalten);
    EXPECT_EQ(e->anzkoordstellen, stellen);
    EXPECT_EQ(e->ohneshifttaste, shift);
    EXPECT_EQ(gedrueckt(140), shift == 5);
}

TEST_F(CadEditorPruefung, AHandWrittenSettingsFileSetsEachLine)
{
    const QString ordner = platform::newTestFolder();
    const QString neu = ordner + QStringLiteral("/neu.vrd_mcd_ini");
    {
        QFile d(neu);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // Read-out with name, point and differences; 5 columns; 3 and 2
        // decimals; paste offset on; no full repaints; search pictures;
        // coupled layers; drawing with Shift only.
        d.write("MiniCad Einstellungen 02\r\n7\t5\t\r\n3\r\n2\r\n5\r\n6\r\n5\r\n5\r\n6\r\n");
    }
    e->aktu_zeichenebene = 4;
    e->aktu_auswahlebene = 0;
    Protokoll p;
    dateiwahl(&p, neu);
    e->einstellungenladen(false);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(e->mitzusatzkoordangabe, 7);
    EXPECT_EQ(e->spalten, 5);
    EXPECT_EQ(e->anzkoordstellen, 3);
    EXPECT_EQ(e->anzwinkstellen, 2);
    EXPECT_EQ(e->einfuegenundverschieben, 5);
    EXPECT_EQ(e->bildimmerneuaufbauen, 6);
    EXPECT_TRUE(e->ebenengekoppelt);
    EXPECT_EQ(e->aktu_auswahlebene, 4) << "coupled layers: the selection layer follows the drawing layer";
    EXPECT_EQ(e->ohneshifttaste, 6);
    EXPECT_FALSE(gedrueckt(140));

    // The read-out follows at once: three decimals and the differences of a drag.
    knopf(110);
    {
        Taste shift(platform::VK_SHIFT);
        maus(M::LeftDown, 20, 30);
        maus(M::Move, 50, 70);
    }
    EXPECT_EQ(status(1), QStringLiteral("einzelne Linie   x/y[m]: 50.000 / 70.000 dx:30.000 dy:40.000"))
        << status(1).toStdString();
    maus(M::LeftUp, 50, 70);

    // An older file without the column field keeps the columns.
    const QString alt = ordner + QStringLiteral("/alt.vrd_mcd_ini");
    {
        QFile d(alt);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("MiniCad Einstellungen 02\r\n3\r\n2\r\n1\r\n6\r\n5\r\n6\r\n6\r\n5\r\n");
    }
    dateiwahl(&p, alt);
    e->einstellungenladen(false);
    EXPECT_EQ(e->mitzusatzkoordangabe, 3);
    EXPECT_EQ(e->spalten, 5);
    EXPECT_EQ(e->anzkoordstellen, 2);
    EXPECT_FALSE(e->ebenengekoppelt);
    EXPECT_EQ(e->ohneshifttaste, 5);
    EXPECT_TRUE(gedrueckt(140));
}

TEST_F(CadEditorPruefung, ClosingTheToolWindowEndsTheEditor)
{
    ASSERT_TRUE(w().fenster().hasCloseBox());
    knopf(117);
    w().fenster().simulateCloseBox();
    QCoreApplication::processEvents();
    EXPECT_FALSE(e->aktiv());
    EXPECT_EQ(aktivermincad, nullptr);
    EXPECT_EQ(e->werkzeugfenster(), nullptr);
    EXPECT_EQ(e->artcad, MCtartcad::MCnichts_);
    EXPECT_TRUE(status(1).isEmpty()) << status(1).toStdString();
    EXPECT_TRUE(status(mincadstatusfeld).trimmed().isEmpty()) << status(mincadstatusfeld).toStdString();
    // The mouse on the sheet draws nothing now.
    maus(M::LeftDown, 20, 30);
    maus(M::Move, 50, 70);
    maus(M::LeftUp, 50, 70);
    EXPECT_EQ(e->CObjektliste.count(), 0);
    // The menu command shows it again with the line tool.
    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
    EXPECT_EQ(e->artcad, MCtartcad::MCsololinie_);
    EXPECT_TRUE(gedrueckt(110));
}

// Add interface ----------------------------------------------------------------------

TEST_F(CadEditorPruefung, AddedObjectsAreDrawnAndSavedButLeaveUndoAndThePensAlone)
{
    const auto stifte = e->stifte;
    const auto bits = e->aktmybits1;
    e->aktu_zeichenebene = 4;
    e->objektesave = true;
    ASSERT_TRUE(e->addLinie(10, 90, 20, 20, 1.5f, 200, 0, 0, 4.0f, 2, 0, 20, tuep_linie));
    ASSERT_TRUE(e->addText(50, 40, 5.0f, 1, 0, 0, 255, 30, QStringLiteral("Pegel 1")));
    EXPECT_EQ(e->CUndoliste.count(), 0);
    EXPECT_EQ(e->CRedoliste.count(), 0);
    EXPECT_EQ(objekt(0).ebene, 4);
    EXPECT_EQ(objekt(1).ebene, 4);
    EXPECT_EQ(gettextausrichtung(objekt(1).texte->mytbits1), 1);
    EXPECT_FLOAT_EQ(objekt(1).texte->gross, 5.0f);
    EXPECT_EQ(objekt(1).texte->chsetnr, e->texte_mincad.chsetnr) << "the template keeps its character set";

    // The line tool draws in the current pen, not in the added line's values.
    knopf(110);
    maus(M::LeftDown, 20, 100);
    maus(M::Move, 50, 100);
    maus(M::Move, 80, 100);
    maus(M::LeftUp, 80, 100);
    ASSERT_EQ(e->CObjektliste.count(), 3);
    const tlinie_mincad& neu = *objekt(2).linie;
    EXPECT_FLOAT_EQ(neu.penw, stifte[1].penwidth);
    EXPECT_EQ(neu.myrgb.r, stifte[1].r);
    EXPECT_EQ(neu.artstrichel, e->aktartstrichel[1]);
    EXPECT_EQ(neu.mybits1, bits[1]);
    EXPECT_EQ(e->CUndoliste.count(), 1);
    // One undo takes back only the drawn line.
    ASSERT_TRUE(undo());
    EXPECT_TRUE(objekt(2).geloescht);
    EXPECT_FALSE(objekt(0).geloescht);
    EXPECT_FALSE(objekt(1).geloescht);

    // The added objects survive the document's round trip.
    const QString datei = platform::newTestFolder() + QStringLiteral("/hinzu.kzq");
    Protokoll p;
    dateiwahl(&p, datei);
    befehlausfuehren(104);
    ASSERT_TRUE(QFile::exists(datei)) << verlauf(p);
    e->nullsetzen();
    ASSERT_EQ(e->CObjektliste.count(), 0);
    dateiwahl(&p, datei);
    befehlausfuehren(102);
    ASSERT_EQ(mincad->CObjektliste.count(), 2) << verlauf(p);
    e = mincad;
    EXPECT_EQ(objekt(0).linie->artstrichel, 2);
    EXPECT_FLOAT_EQ(objekt(0).linie->strichellaenge, 4.0f);
    EXPECT_FLOAT_EQ(objekt(0).linie->penw, 1.5f);
    EXPECT_EQ(objekt(0).ebene, 4);
    EXPECT_EQ(objekt(1).texte->s_s_t, QStringLiteral("Pegel 1"));
    EXPECT_NEAR(objekt(1).texte->wink, 30.0, 1e-6);
}

TEST_F(CadEditorPruefung, FishingBoatStandsOnItsPoint)
{
    ASSERT_TRUE(e->addFischerboot(60, 40, 12));
    ASSERT_GE(e->CObjektliste.count(), 8);
    const double u = 12.0 / 6;
    // The hull is the first polygon: (x - 2u, y), (x + 2u, y), (x + 3u, y + u), (x - 3u, y + u).
    const tobjekt_mincad& rumpf = objekt(0);
    ASSERT_TRUE(rumpf.polyg);
    ASSERT_EQ(rumpf.polyg->pyg.getanz(), 4);
    const double erwartet[4][2] = {{60 - 2 * u, 40}, {60 + 2 * u, 40}, {60 + 3 * u, 40 + u}, {60 - 3 * u, 40 + u}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(rumpf.polyg->pyg.getxwert(i + 1), erwartet[i][0], 1e-9) << i;
        EXPECT_NEAR(rumpf.polyg->pyg.getywert(i + 1), erwartet[i][1], 1e-9) << i;
    }
    EXPECT_EQ(rumpf.polyg->fuellfarbe.r, 216);
    // The label is black, 1.2u high, at (x - 2.3u, y + 0.6u).
    const tobjekt_mincad& text = *e->CObjektliste.last();
    ASSERT_TRUE(text.texte);
    EXPECT_NEAR(text.texte->x1, 60 - 2.3 * u, 1e-6);
    EXPECT_NEAR(text.texte->y1, 40 + 0.6 * u, 1e-6);
    EXPECT_NEAR(text.texte->gross, 1.2 * u, 1e-5);
    EXPECT_FALSE(text.texte->s_s_t.trimmed().isEmpty());
}

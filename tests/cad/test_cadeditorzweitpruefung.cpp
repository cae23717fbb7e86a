// A second look at the drawing editor where the user leaves the main road:
// the status bar's read-out for the special symbols, the perpendicular and
// dates; the layer buttons answered with "Nein" or with the layers coupled,
// and the shown layers kept in the document; the scaling command on every
// kind of object with its undo and redo, a refused factor corrected in the
// dialog shown again, and the scaled drawing in the document; buttons that
// are no tools pressed while a perpendicular or a polygon is pending; the
// save button with a selection answered "nein"; switching between the
// sheet's and the title block's editor; and the nine handles a selection
// shows on the sheet.
//
// Suites:
//   CadEditorZweitAnzeige   - the coordinate read-out in the status bar
//   CadEditorZweitEbenen    - the layer buttons and the document after them
//   CadEditorZweitSkalieren - "Objekte manipulieren"
//   CadEditorZweitBefehl    - other buttons with something pending
//   CadEditorZweitWechsel   - showing and hiding the two editors
//   CadEditorZweitRahmen    - the selection's handles on the sheet
#include "base/globale.h"
#include "cad/editor.h"
#include "dialogs/statusbar.h"
#include "graphics/bittmap.h"
#include "platform/keys.h"
#include "tests/cad/fenstermaus.h"
#include "tests/cad/objektdialogtest.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/editorprogramm.h"
#include "tests/support/protokoll.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <array>
#include <functional>
#include <optional>
#include <vector>

using namespace editorprogramm;
using fenstermaus::kFenster;
using fenstermaus::M;
using objektdialogtest::auswahl;
using objektdialogtest::eingeben;
using objektdialogtest::feld;
using objektdialogtest::imdialog;
using objektdialogtest::steuerung;
using platform::TemplateDialog;

namespace
{

constexpr qint32 kAlleEbenen = (1 << 20) - 1;
const QString kSkalieren = QStringLiteral("Objekte vergrößern / verkleinern");

/// The sheet's editor shown, its window mapped one drawing unit a pixel;
/// the layer globals given back at the end.
class CadEditorZweit : public fenstermaus::FensterMausTest
{
  protected:
    void nachdemeditor() override
    {
        FensterMausTest::nachdemeditor();
        ebenenvorher = {zeichenebene, auswahlebene};
        abbilden();
        e = mincad;
        neuzeichnungen = 0;
        mincadneuzeichnen = [this, bisher = mincadneuzeichnen] {
            ++neuzeichnungen;
            if (bisher)
                bisher();
        };
    }
    void TearDown() override
    {
        zeichenebene = ebenenvorher[0];
        auswahlebene = ebenenvorher[1];
        FensterMausTest::TearDown();
    }

    static QString status(int teil = 1) { return statusbar ? statusbar->holetext(teil) : QString(); }
    bool gedrueckt(int id) { return e->werkzeugfenster()->fenster().buttonInverted(id); }
    qint32 sichtbar() const
    {
        qint32 n = 0;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            n += e->CObjektliste.get(i)->geloescht ? 0 : 1;
        return n;
    }

    tmincad* e = nullptr;
    int neuzeichnungen = 0;

  private:
    std::array<qint32, 2> ebenenvorher{};
};

using CadEditorZweitAnzeige = CadEditorZweit;
using CadEditorZweitEbenen = CadEditorZweit;
using CadEditorZweitBefehl = CadEditorZweit;
using CadEditorZweitWechsel = CadEditorZweit;

/// The document saved under a new name, a new one started and the saved
/// one opened again.
void speichernundoeffnen()
{
    const QString dok = QDir(platform::newTestFolder()).filePath(QStringLiteral("zweit.kzq"));
    const Protokoll s = befehlbeantwortet(kSpeichernunter, dok, 4);
    ASSERT_TRUE(QFile::exists(dok)) << verlauf(s);
    befehlbeantwortet(kNeu, QString(), 3);
    ASSERT_EQ(mincad->CObjektliste.count(), 0);
    const Protokoll o = befehlbeantwortet(kOeffnen, dok, 3);
    ASSERT_GT(mincad->CObjektliste.count(), 0) << verlauf(o);
}

} // namespace

// Coordinate read-out ----------------------------------------------------------------

// The read-out names the special symbol being placed, the perpendicular
// hanging on the mouse, and nothing for a trim tool that is neither
// trimming nor breaking; the point follows the name.
TEST_F(CadEditorZweitAnzeige, TheReadOutNamesSymbolsAndThePerpendicularAndNothingElse)
{
    const struct Fall {
        const char* was;
        std::function<void(tmincad&)> setzen;
        const char* name;
        bool punkt = true; // rods across and foundations hold a coordinate of the press
    } faelle[] = {
        {"north arrow", [](tmincad& m) { m.welchespezialfunktion = 1; m.setzeartcad(MCtartcad::MCspezial_); }, "Nordpfeil"},
        {"rod 2", [](tmincad& m) { m.welchespezialfunktion = 2; m.setzeartcad(MCtartcad::MCspezial_); }, "Messlatte"},
        {"rod 3", [](tmincad& m) { m.welchespezialfunktion = 3; m.setzeartcad(MCtartcad::MCspezial_); }, "Messlatte", false},
        {"rod 4", [](tmincad& m) { m.welchespezialfunktion = 4; m.setzeartcad(MCtartcad::MCspezial_); }, "Messlatte", false},
        {"foundation", [](tmincad& m) { m.welchespezialfunktion = 5; m.setzeartcad(MCtartcad::MCspezial_); }, "Fundament", false},
        {"no symbol", [](tmincad& m) { m.welchespezialfunktion = 6; m.setzeartcad(MCtartcad::MCspezial_); }, ""},
        {"trim tool at rest", [](tmincad& m) { m.setzeartcad(MCtartcad::MCTrimmen_); m.binintrimmenknacken = 0; }, ""},
        {"perpendicular", [](tmincad& m) { m.setzeartcad(MCtartcad::MCpolyline_); m.bininsenkrechte = 1; }, "Senkrechte  "},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        f.setzen(*e);
        EXPECT_EQ(e->objektname(), QString::fromUtf8(f.name));
        e->showkoord(fenstermaus::px(37), fenstermaus::py(81));
        if (f.punkt)
            EXPECT_EQ(status(1), QString::fromUtf8(f.name) + QStringLiteral(" x/y[m]: 37.00 / 81.00"));
        else
            EXPECT_TRUE(status(1).startsWith(QString::fromUtf8(f.name) + QStringLiteral(" x/y[m]: ")))
                << status(1).toStdString();
        e->bininsenkrechte = 0;
    }
    e->setzeartcad(MCtartcad::MCsololinie_);
}

// Placing a measuring rod or a foundation, the read-out shows the point the
// symbol will end in (the level or the column of the press) and always the
// direction, even when the settings ask for nothing but the point.
TEST_F(CadEditorZweitAnzeige, SymbolsBeingPlacedShowTheirHeldPointAndAlwaysTheirDirection)
{
    ASSERT_EQ(e->mitzusatzkoordangabe, 3) << "name and point only";
    const struct Fall {
        int funktion;
        const char* erwartet;
    } faelle[] = {
        {1, "Nordpfeil x/y[m]: 50.00 / 70.00 W:53.1°"},
        {3, "Messlatte x/y[m]: 50.00 / 30.00 W:0.0°"},
        {4, "Messlatte x/y[m]: 20.00 / 70.00 W:90.0°"},
        {5, "Fundament x/y[m]: 50.00 / 30.00 W:0.0°"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.funktion);
        e->welchespezialfunktion = f.funktion;
        e->setzeartcad(MCtartcad::MCspezial_);
        maus(M::LeftDown, 20, 30);
        maus(M::Move, 35, 50);
        maus(M::Move, 50, 70);
        EXPECT_EQ(status(1), QString::fromUtf8(f.erwartet));
        // Another tool ends the press: nothing is placed.
        e->setzeartcad(MCtartcad::MCsololinie_);
        maus(M::LeftUp, 50, 70);
    }
    EXPECT_EQ(e->CObjektliste.count(), 0);
    e->setzeartcad(MCtartcad::MCsololinie_);
}

// With x shown as a date the read-out gives the day, and the time of day
// only when the point is not at midnight.
TEST_F(CadEditorZweitAnzeige, DatesAreShownWithTheirTimeOnlyAwayFromMidnight)
{
    e->x_als_datum = 5;
    const QDate tag(2021, 12, 24);
    const double d = double(QDate(1899, 12, 30).daysTo(tag));
    // 256 pixels are 64 days from that day on: 4 pixels a day.
    const auto zeigen = [&](int pixel) {
        e->initgrundwerte(QString(), 0, d, 0, d + 64, kFenster, 0, 0, 1, 1, 1.0, 1, 297, 297, 6, false);
        hclientfenster->sendMouse(M::Move, pixel, fenstermaus::py(81));
        return status(1);
    };
    const auto xtext = [](const QString& s) {
        return s.section(QStringLiteral("x/y[m]: "), 1).section(QStringLiteral(" / "), 0, 0);
    };
    const QString mitternacht = zeigen(0);
    const QString datum = xtext(mitternacht);
    EXPECT_TRUE(datum.contains(QStringLiteral("2021")) && datum.contains(QStringLiteral("24")))
        << mitternacht.toStdString();
    EXPECT_FALSE(datum.contains(u':')) << "no time at midnight: " << mitternacht.toStdString();
    EXPECT_TRUE(mitternacht.endsWith(QStringLiteral(" / 81.00"))) << mitternacht.toStdString();

    // Two pixels further: noon of the same day, with its time.
    const QString mittag = zeigen(2);
    EXPECT_TRUE(xtext(mittag).startsWith(datum + QLatin1Char(' '))) << mittag.toStdString();
    EXPECT_TRUE(xtext(mittag).contains(QStringLiteral("12:00"))) << mittag.toStdString();
    // A day later, midnight again: the next day without a time.
    const QString morgen = xtext(zeigen(4));
    EXPECT_NE(morgen, datum);
    EXPECT_FALSE(morgen.contains(u':')) << morgen.toStdString();
    e->x_als_datum = 6;
    abbilden();
}

// While the select tool drags one of the frame's handles the status bar
// shows the drag's own message, not the point; a move without a drag shows
// the point again.
TEST_F(CadEditorZweitAnzeige, DraggingAHandleLeavesTheReadOutAlone)
{
    const qint32 l = linie(50, 100, 150, 140);
    auswaehlen({l});
    ASSERT_TRUE(e->es_ist_was_selektiert);
    // The lower left handle: 8 pixels left of and below the frame's corner.
    maus(M::Move, 46, 96);
    const QString vorher = status(1);
    maus(M::LeftDown, 46, 96);
    ASSERT_GE(e->MoveSelKn, 1) << "a handle is taken";
    maus(M::Move, 30, 80);
    maus(M::Move, 20, 70);
    EXPECT_FALSE(status(1).contains(QStringLiteral("x/y"))) << status(1).toStdString() << " before: " << vorher.toStdString();
    maus(M::LeftUp, 20, 70);
    maus(M::Move, 200, 200);
    EXPECT_TRUE(status(1).endsWith(QStringLiteral("x/y[m]: 200.00 / 200.00"))) << status(1).toStdString();
}

// Layer buttons --------------------------------------------------------------------------

// "Nein" to the question for a hidden layer leaves the drawing layer, its
// shown text and the shown layers as they were.
TEST_F(CadEditorZweitEbenen, NeinKeepsTheDrawingLayerAndItsText)
{
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen & ~(1 << 2)); // layer 3 hidden
    e->aktu_zeichenebene = 1;
    zeichenebene = 1;
    knopf(144);
    ASSERT_EQ(e->aktu_zeichenebene, 2);
    const QString text = status(mincadstatusfeld);
    ASSERT_TRUE(text.contains(QStringLiteral("Ebene 2"))) << text.toStdString();

    Protokoll p;
    antworten(&p, QStringLiteral("&Nein"));
    neuzeichnungen = 0;
    knopf(144);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Ebene 3 ist ausgeblendet"))) << p[0].alles();
    EXPECT_EQ(e->aktu_zeichenebene, 2);
    EXPECT_EQ(zeichenebene, 2);
    EXPECT_EQ(status(mincadstatusfeld), text);
    EXPECT_EQ(e->get_mincad_ebenen_darstellen_bits(), kAlleEbenen & ~(1 << 2));
    EXPECT_EQ(e->aktu_auswahlebene, 0);

    // Down from 2 asks nothing: layer 1 is shown.
    knopf(145);
    EXPECT_EQ(e->aktu_zeichenebene, 1);
    EXPECT_EQ(p.size(), 1u);
}

// With the layers coupled the selection layer goes where the drawing layer
// goes, with or without Shift, and wraps with it from 1 to 20 (never to 0).
TEST_F(CadEditorZweitEbenen, CoupledLayersStepTogetherWithAndWithoutShift)
{
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen);
    e->ebenengekoppelt = true;
    e->aktu_zeichenebene = e->aktu_auswahlebene = 1;
    zeichenebene = auswahlebene = 1;
    knopf(145);
    EXPECT_EQ(e->aktu_zeichenebene, 20);
    EXPECT_EQ(e->aktu_auswahlebene, 20);
    EXPECT_EQ(zeichenebene, 20);
    EXPECT_EQ(auswahlebene, 20);
    {
        Taste shift(platform::VK_LSHIFT);
        knopf(144);
        EXPECT_EQ(e->aktu_zeichenebene, 1) << "coupled, Shift moves the drawing layer too";
        EXPECT_EQ(e->aktu_auswahlebene, 1);
        EXPECT_EQ(auswahlebene, 1);
        knopf(144);
    }
    EXPECT_EQ(e->aktu_zeichenebene, 2);
    EXPECT_EQ(e->aktu_auswahlebene, 2);
    EXPECT_EQ(zeichenebene, 2);
    EXPECT_EQ(auswahlebene, 2);
    EXPECT_TRUE(status(mincadstatusfeld).contains(QStringLiteral("Ebene 2"))) << status(mincadstatusfeld).toStdString();
    e->ebenengekoppelt = false;
    EXPECT_EQ(platform::pendingResponders(), 0);
}

// A hidden layer shown by "&Ja" stays shown, and another one stays hidden,
// when the document is saved and opened again.
TEST_F(CadEditorZweitEbenen, ALayerShownByTheQuestionIsShownInTheSavedDocument)
{
    linieauf(3, 10, 10);
    linieauf(5, 10, 60);
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen & ~(1 << 2) & ~(1 << 4));
    e->aktu_zeichenebene = 2;
    zeichenebene = 2;
    Protokoll p;
    antworten(&p, QStringLiteral("&Ja"));
    knopf(144);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    ASSERT_EQ(e->get_mincad_ebenen_darstellen_bits(), kAlleEbenen & ~(1 << 4));

    speichernundoeffnen();
    if (HasFatalFailure())
        return;
    const qint32 bits = mincad->get_mincad_ebenen_darstellen_bits();
    EXPECT_TRUE(istebeneinbits(bits, 3));
    EXPECT_FALSE(istebeneinbits(bits, 5));
    EXPECT_TRUE(istebeneinbits(bits, 1));
    EXPECT_TRUE(istebeneinbits(bits, 20));
}

// Scaling ------------------------------------------------------------------------------

namespace
{

class CadEditorZweitSkalieren : public CadEditorZweit
{
  protected:
    /// Answers the scaling dialog: factor about (zx, zy), shift, both axes,
    /// text sizes as `schrift`.
    static void antworten_(const QString& faktor, double zx, double zy, double dx, double dy, bool schrift,
                           const QString& titel = kSkalieren)
    {
        imdialog(
            titel,
            [=](TemplateDialog& d) {
                eingeben(d, QStringLiteral("Zoomfaktor:"), faktor);
                d.click(steuerung(d, QStringLiteral("um &festen Punkt mit x und y")));
                eingeben(d, QStringLiteral("x:"), QString::number(zx));
                eingeben(d, QStringLiteral("y:"), QString::number(zy));
                eingeben(d, QStringLiteral("x:"), QString::number(dx), 2);
                eingeben(d, QStringLiteral("y:"), QString::number(dy), 2);
                d.selectItem(auswahl(d, QStringLiteral("gar nicht")), 3);
                const int s = steuerung(d, QStringLiteral("Zoomfaktor auch auf Schriftgrößen anwenden"));
                if (d.isChecked(s) != schrift)
                    d.click(s);
            },
            QStringLiteral("&OK"));
    }

    /// One drawing of every kind; the values its objects give to the test.
    struct Zeichnung {
        qint32 linie, rechteck, kreis, text, polygon, kurve, bild, tabelle, diagramm;
    };
    Zeichnung jedeart()
    {
        Zeichnung z{};
        z.linie = ProgrammTest::linie(10, 10, 20, 30);
        tlinie_mincad r = linienwerte(30, 40, 50, 45);
        r.tuep = 1;
        z.rechteck = e->CObjektliste.addline(r);
        tlinie_mincad k = linienwerte(60, 60, 70, 60);
        k.tuep = 3;
        z.kreis = e->CObjektliste.addline(k);
        z.text = ProgrammTest::text(40, 50, QStringLiteral("Text"));
        objekt(z.text).texte->gross = 3;
        tpolygon_mincad p;
        initpolygon(p);
        p.pyg.add(10, 10);
        p.pyg.add(30, 10);
        p.pyg.add(20, 25);
        z.polygon = e->CObjektliste.addpolygon(p);
        tbezier_mincad b;
        initbezier(b);
        b.xy = {0, 10, 20, 30, 5, 15, 25, 35};
        z.kurve = e->CObjektliste.addbezier(b);
        z.bild = e->CObjektliste.addbitmap();
        tbittmap& bm = *objekt(z.bild).bittmapp;
        bm.putrx(50);
        bm.putry(60);
        bm.putrb(20);
        bm.putrh(10);
        z.tabelle = e->CObjektliste.addtabelle();
        objekt(z.tabelle).tabelle->xleg = 5;
        objekt(z.tabelle).tabelle->yleg = 80;
        z.diagramm = e->CObjektliste.adddiagramm();
        tucollecmesswert& d = *objekt(z.diagramm).diagramm;
        d.links = 100;
        d.oben = 90;
        d.breite = 10;
        d.tiefe = 12;
        for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
            objekt(i).janein = 0;
        return z;
    }
    /// Checks every kind against v -> f * v + (sx, sy) about (0, 0), text
    /// sizes by `g`.
    void pruefen(const Zeichnung& z, double f, double sx, double sy, float g, const char* wo)
    {
        SCOPED_TRACE(wo);
        const auto X = [&](double v) { return f * v + sx; };
        const auto Y = [&](double v) { return f * v + sy; };
        const tlinie_mincad& l = *objekt(z.linie).linie;
        EXPECT_DOUBLE_EQ(l.x1, X(10));
        EXPECT_DOUBLE_EQ(l.y1, Y(10));
        EXPECT_DOUBLE_EQ(l.x2, X(20));
        EXPECT_DOUBLE_EQ(l.y2, Y(30));
        const tlinie_mincad& r = *objekt(z.rechteck).linie;
        EXPECT_DOUBLE_EQ(r.x1, X(30));
        EXPECT_DOUBLE_EQ(r.y2, Y(45));
        const tlinie_mincad& k = *objekt(z.kreis).linie;
        EXPECT_DOUBLE_EQ(k.x1, X(60));
        EXPECT_DOUBLE_EQ(k.x2, X(70));
        EXPECT_DOUBLE_EQ(k.y2, Y(60));
        const ttexte_mincad& t = *objekt(z.text).texte;
        EXPECT_DOUBLE_EQ(t.x1, X(40));
        EXPECT_DOUBLE_EQ(t.y1, Y(50));
        EXPECT_FLOAT_EQ(t.gross, g);
        const auto& pg = objekt(z.polygon).polyg->pyg;
        ASSERT_EQ(pg.getanz(), 3);
        EXPECT_DOUBLE_EQ(pg.getxwert(2), X(30));
        EXPECT_DOUBLE_EQ(pg.getywert(3), Y(25));
        const auto& b = objekt(z.kurve).bezier->xy;
        for (int i = 0; i < 4; ++i) {
            EXPECT_DOUBLE_EQ(b[size_t(i)], X(10.0 * i)) << i;
            EXPECT_DOUBLE_EQ(b[size_t(i + 4)], Y(5 + 10.0 * i)) << i;
        }
        const tbittmap& bm = *objekt(z.bild).bittmapp;
        EXPECT_DOUBLE_EQ(bm.getrx(), X(50));
        EXPECT_DOUBLE_EQ(bm.getry(), Y(60));
        EXPECT_DOUBLE_EQ(bm.getrb(), f * 20);
        EXPECT_DOUBLE_EQ(bm.getrh(), f * 10);
        EXPECT_DOUBLE_EQ(objekt(z.tabelle).tabelle->xleg, X(5));
        EXPECT_DOUBLE_EQ(objekt(z.tabelle).tabelle->yleg, Y(80));
        const tucollecmesswert& d = *objekt(z.diagramm).diagramm;
        EXPECT_DOUBLE_EQ(d.links, X(100));
        EXPECT_DOUBLE_EQ(d.oben, Y(90));
        EXPECT_DOUBLE_EQ(d.breite, f * 10);
        EXPECT_DOUBLE_EQ(d.tiefe, f * 12);
    }
};

} // namespace

// Every kind is scaled about the fixed point and shifted; the one step of
// the command takes it all back, redo brings it all again.
TEST_F(CadEditorZweitSkalieren, EveryKindIsScaledAndOneUndoAndRedoWalkTheWholeDrawing)
{
    const Zeichnung z = jedeart();
    e->objektesave = true;
    antworten_(QStringLiteral("2"), 0, 0, 1, -3, true);
    knopf(128);
    EXPECT_EQ(platform::pendingResponders(), 0);
    pruefen(z, 2, 1, -3, 6, "scaled");
    EXPECT_FALSE(e->gesichert());
    ASSERT_EQ(e->CUndoliste.count(), 1);

    knopf(108);
    pruefen(z, 1, 0, 0, 3, "undone");
    EXPECT_EQ(e->CUndoliste.count(), 0);
    knopf(109);
    pruefen(z, 2, 1, -3, 6, "redone");
    EXPECT_EQ(e->CUndoliste.count(), 1);
    EXPECT_EQ(e->CRedoliste.count(), 0);
}

// A factor refused with its message can be corrected in the dialog shown
// again; OK then scales once, by the corrected factor.
TEST_F(CadEditorZweitSkalieren, ARefusedFactorCorrectedInTheDialogShownAgainScalesOnce)
{
    tobjekt_mincad& l = objekt(linie(10, 10, 20, 30));
    antworten_(QStringLiteral("7"), 0, 0, 0, 0, false);
    Protokoll p;
    antworten(&p, QString());
    imdialog(
        kSkalieren,
        [](TemplateDialog& d) {
            EXPECT_DOUBLE_EQ(feld(d, QStringLiteral("Zoomfaktor:")).toDouble(), 7);
            EXPECT_TRUE(d.isChecked(steuerung(d, QStringLiteral("um &festen Punkt mit x und y"))))
                << "the choice made is shown again";
            eingeben(d, QStringLiteral("Zoomfaktor:"), QStringLiteral("3"));
        },
        QStringLiteral("&OK"));
    knopf(128);
    EXPECT_EQ(platform::pendingResponders(), 0);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Zoomfaktor > 5.0 !"))) << p[0].alles();
    EXPECT_DOUBLE_EQ(l.linie->x1, 30);
    EXPECT_DOUBLE_EQ(l.linie->y2, 90);
    EXPECT_EQ(e->zoomfaktor, 3);
    EXPECT_EQ(e->CUndoliste.count(), 1);
}

// Objects on hidden layers are scaled with the rest when nothing is
// selected: the drawing keeps its proportions.
TEST_F(CadEditorZweitSkalieren, WithoutASelectionHiddenLayersAreScaledToo)
{
    const qint32 a = linieauf(1, 10, 10), b = linieauf(4, 40, 40);
    e->set_mincad_ebenen_darstellen_bits(kAlleEbenen & ~(1 << 3));
    antworten_(QStringLiteral("0.5"), 0, 0, 0, 0, false);
    knopf(128);
    EXPECT_DOUBLE_EQ(objekt(a).linie->x1, 5);
    EXPECT_DOUBLE_EQ(objekt(b).linie->x1, 20);
    EXPECT_DOUBLE_EQ(objekt(b).linie->y2, 22.5);
}

// The scaled drawing is what the document keeps; read back, the scaling is
// no longer undone.
TEST_F(CadEditorZweitSkalieren, TheScaledDrawingIsKeptInTheDocument)
{
    ProgrammTest::linie(10, 10, 20, 30);
    ProgrammTest::text(40, 50, QStringLiteral("Text"));
    objekt(1).texte->gross = 3;
    const qint32 d = e->CObjektliste.adddiagramm();
    objekt(d).diagramm->links = 100;
    objekt(d).diagramm->breite = 10;
    antworten_(QStringLiteral("1.5"), 10, 10, 0, 2, true);
    knopf(128);
    ASSERT_EQ(e->CUndoliste.count(), 1);

    speichernundoeffnen();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(mincad->CObjektliste.count(), 3);
    const tobjekt_mincad& l = *mincad->CObjektliste.get(0);
    const tobjekt_mincad& t = *mincad->CObjektliste.get(1);
    const tobjekt_mincad& g = *mincad->CObjektliste.get(2);
    ASSERT_TRUE(l.istlinie());
    EXPECT_DOUBLE_EQ(l.linie->x1, 10);
    EXPECT_DOUBLE_EQ(l.linie->y1, 12);
    EXPECT_DOUBLE_EQ(l.linie->x2, 25);
    EXPECT_DOUBLE_EQ(l.linie->y2, 42);
    ASSERT_TRUE(t.texte);
    EXPECT_DOUBLE_EQ(t.texte->x1, 55);
    EXPECT_DOUBLE_EQ(t.texte->y1, 72);
    EXPECT_FLOAT_EQ(t.texte->gross, 4.5f);
    ASSERT_TRUE(g.diagramm);
    EXPECT_DOUBLE_EQ(g.diagramm->links, 145);
    EXPECT_DOUBLE_EQ(g.diagramm->breite, 15);
    EXPECT_EQ(mincad->CUndoliste.count(), 0);
}

// Buttons with something pending --------------------------------------------------------

// A switch pressed while a perpendicular hangs on the mouse ends it: the
// vertex tool is left with nothing chosen, the sheet is repainted, and the
// switch does what it does.
TEST_F(CadEditorZweitBefehl, ASwitchEndsAPerpendicularAndLeavesTheVertexTool)
{
    const qint32 l = linie(20, 20, 120, 20);
    knopf(102);
    e->setzeartcad(MCtartcad::MCpolyline_);
    e->bininsenkrechte = 1;
    e->KNobjektnr = l + 1;
    objekt(l).janein = 1;
    e->es_ist_was_selektiert = true;
    neuzeichnungen = 0;
    knopf(126);
    EXPECT_EQ(e->bininsenkrechte, 0);
    EXPECT_EQ(e->artcad, MCtartcad::MCknotmove_);
    EXPECT_EQ(e->KNobjektnr, -1);
    EXPECT_EQ(objekt(l).janein, 0);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_GE(neuzeichnungen, 1);
    EXPECT_TRUE(e->einfangen) << "the switch itself";
    EXPECT_EQ(e->CObjektliste.count(), 1);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    knopf(126);
}

// "Alles markieren" pressed while an outline polygon is being drawn first
// finishes the polygon, which is then selected with the rest.
TEST_F(CadEditorZweitBefehl, SelectAllFinishesAPendingPolygonAndTakesIt)
{
    const qint32 a = linie(150, 150, 200, 150);
    knopf(114);
    ziehen(10, 200, 60, 200);
    ziehen(60, 200, 60, 150);
    ASSERT_TRUE(e->fpolyline);
    knopf(107);
    EXPECT_FALSE(e->fpolyline);
    const tobjekt_mincad* poly = nullptr;
    for (qint32 i = 0; i < e->CObjektliste.count(); ++i)
        if (!objekt(i).geloescht && objekt(i).istpolygon())
            poly = &objekt(i);
    ASSERT_TRUE(poly);
    EXPECT_EQ(sichtbar(), 2) << "the line and the polygon";
    EXPECT_EQ(poly->janein, 1);
    EXPECT_EQ(objekt(a).janein, 1);
    EXPECT_TRUE(e->es_ist_was_selektiert);
}

// The save button with a selection: "nein" writes nothing and keeps the
// selection; "ja" writes and ends the selection.
TEST_F(CadEditorZweitBefehl, SaveWithASelectionAnsweredNeinKeepsTheSelection)
{
    const qint32 a = linie(10, 10, 40, 40);
    linie(60, 10, 90, 40);
    auswaehlen({a});
    Protokoll p;
    antworten(&p, QStringLiteral("nein"));
    knopf(133);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Alle ausgewählten Objekte speichern ?"))) << p[0].alles();
    EXPECT_TRUE(e->es_ist_was_selektiert);
    EXPECT_EQ(objekt(a).janein, 1);
    EXPECT_EQ(e->artcad, MCtartcad::MCbewegen_);

    const QString datei = QDir(platform::newTestFolder()).filePath(QStringLiteral("auswahl.mcd"));
    antworten(&p, QStringLiteral("ja"));
    dateiwahl(&p, datei);
    knopf(133);
    platform::clearResponders();
    EXPECT_TRUE(QFile::exists(datei)) << verlauf(p);
    EXPECT_FALSE(e->es_ist_was_selektiert);
    EXPECT_EQ(e->CObjektliste.count(), 2);
}

// Showing and hiding ------------------------------------------------------------------

// The title block's editor shown while the sheet's is active hides the
// sheet's first: its tool window goes, its pending polyline and tool are
// dropped. Shown again, the sheet's editor starts with the line tool and
// nothing pending; hidden, a second hide changes nothing.
TEST_F(CadEditorZweitWechsel, ShowingTheOtherEditorEndsWhatThisOneHadPending)
{
    knopf(113);
    maus(M::LeftDown, 20, 20);
    maus(M::LeftUp, 20, 20);
    maus(M::Move, 60, 20);
    ASSERT_TRUE(e->fpolyline);

    befehlausfuehren(407);
    ASSERT_TRUE(kopfcad->aktiv());
    EXPECT_EQ(aktivermincad, kopfcad);
    EXPECT_FALSE(e->aktiv());
    EXPECT_EQ(e->werkzeugfenster(), nullptr);
    EXPECT_EQ(e->artcad, MCtartcad::MCnichts_);
    EXPECT_FALSE(e->fpolyline);
    EXPECT_FALSE(e->lbuttonunten);
    EXPECT_EQ(e->objektname(), QString());

    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
    EXPECT_FALSE(kopfcad->aktiv());
    EXPECT_EQ(aktivermincad, e);
    EXPECT_EQ(e->artcad, MCtartcad::MCsololinie_);
    EXPECT_TRUE(gedrueckt(110));
    EXPECT_FALSE(gedrueckt(113));
    EXPECT_FALSE(e->fpolyline);
    EXPECT_TRUE(status(mincadstatusfeld).contains(QStringLiteral("Ebene"))) << status(mincadstatusfeld).toStdString();

    befehlausfuehren(406);
    ASSERT_FALSE(e->aktiv());
    EXPECT_EQ(aktivermincad, nullptr);
    EXPECT_TRUE(status(mincadstatusfeld).isEmpty()) << status(mincadstatusfeld).toStdString();
    e->hide();
    EXPECT_FALSE(e->aktiv());
    EXPECT_EQ(aktivermincad, nullptr);
    EXPECT_EQ(e->werkzeugfenster(), nullptr);
    befehlausfuehren(406);
    ASSERT_TRUE(e->aktiv());
}

// Emptying the drawing with "ja" leaves it saved and repainted, and
// nothing can be undone.
TEST_F(CadEditorZweitWechsel, EmptyingTheDrawingLeavesItSavedAndWithoutHistory)
{
    knopf(110);
    ziehen(20, 50, 80, 50);
    ASSERT_FALSE(e->gesichert());
    ASSERT_EQ(e->CUndoliste.count(), 1);
    Protokoll p;
    antworten(&p, QStringLiteral("ja"));
    neuzeichnungen = 0;
    knopf(103);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(e->keineobjekte());
    EXPECT_TRUE(e->gesichert());
    EXPECT_GE(neuzeichnungen, 1);
    EXPECT_EQ(e->CUndoliste.count(), 0);
    knopf(108);
    EXPECT_TRUE(e->keineobjekte());
}


// The selection frame on the sheet --------------------------------------------------------

// A selected line shows nine small squares round its frame: the four
// corners and the four edge middles just outside the frame, and the
// rotation handle below the lower middle; the frame's sides themselves and
// the squares' insides are not drawn, and without the selection the sheet
// looks as before.
namespace
{

/// The sheet's editor in the program's own view of the sheet.
class CadEditorZweitRahmen : public EditorTest
{
  protected:
    tmincad* e = nullptr;
    void nachdemeditor() override { e = mincad; }
};

} // namespace

TEST_F(CadEditorZweitRahmen, TheSelectionShowsNineHandleSquaresAndNoFrameLines)
{
    hclientfenster->invalidate();
    platform::processEvents();
    const int mx = clientbreite / 2, my = clienthoehe / 2;
    ASSERT_GT(mx, 120);
    ASSERT_GT(my, 100);
    // The drawing points of the pixels the line shall run between.
    const qint32 l = linie(e->pixelzurealx(mx - 50), e->pixelzurealy(my + 30), e->pixelzurealx(mx + 50),
                           e->pixelzurealy(my - 30));
    hclientfenster->invalidate();
    platform::processEvents();
    const platform::Canvas& c = hclientfenster->canvas();
    const auto bild = [&] {
        std::vector<quint32> p;
        for (int y = my - 60; y <= my + 80; ++y)
            for (int x = mx - 80; x <= mx + 80; ++x)
                p.push_back(c.pixel(x, y));
        return p;
    };
    const std::vector<quint32> ohne = bild();
    const auto geaendert = [&](const std::vector<quint32>& mit, int x, int y) {
        const size_t i = size_t((y - (my - 60)) * 161 + (x - (mx - 80)));
        return mit[i] != ohne[i];
    };
    auswaehlen({l});
    hclientfenster->invalidate();
    platform::processEvents();
    const std::vector<quint32> mit = bild();

    // Frame pixels L, R, T, B as the editor maps the line's ends.
    const int L = e->realzupixx(objekt(l).linie->x1), R = e->realzupixx(objekt(l).linie->x2);
    const int B = e->realzupixy(objekt(l).linie->y1), T = e->realzupixy(objekt(l).linie->y2);
    const int xm = (L + R) / 2, ym = (T + B) / 2;
    const struct Quadrat {
        const char* was;
        int x0, y0; // upper left pixel of the 8 x 8 square
    } quadrate[] = {
        {"lower left", L - 8, B},      {"upper left", L - 8, T - 8}, {"upper right", R, T - 8},
        {"lower right", R, B},         {"lower middle", xm - 4, B},  {"left middle", L - 8, ym - 4},
        {"upper middle", xm - 4, T - 8}, {"right middle", R, ym - 4}, {"rotation", xm - 4, B + 16},
    };
    for (const Quadrat& q : quadrate) {
        SCOPED_TRACE(q.was);
        int rand = 0;
        for (int y = q.y0 - 1; y <= q.y0 + 9; ++y)
            for (int x = q.x0 - 1; x <= q.x0 + 9; ++x)
                rand += geaendert(mit, x, y) ? 1 : 0;
        EXPECT_GE(rand, 20) << "the square's outline";
        EXPECT_FALSE(geaendert(mit, q.x0 + 4, q.y0 + 4)) << "the square's inside";
    }
    // Half way between the handles on the left and the upper side.
    EXPECT_FALSE(geaendert(mit, L, (T + ym) / 2));
    EXPECT_FALSE(geaendert(mit, (L + xm) / 2, T));
    EXPECT_FALSE(geaendert(mit, L - 4, (T + ym) / 2));

    e->auswahlaufheben();
    hclientfenster->invalidate();
    platform::processEvents();
    EXPECT_EQ(bild(), ohne);
}

// The four-point picker clicked corner by corner (orientation checks at the
// third and the fourth corner, a right click or a key in the middle of a
// figure, corners beyond the sheet, one point clicked twice), the zone
// assignment it drives (which layers a concave, a crossed or a degenerate
// quadrilateral takes, undo, redo and the classes kept through a saved
// document and a copy into another document), every kind of sheet object
// copied from one document and pasted into another, pastes into full
// stores, and the move tool's undo steps.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/klemmbrett.h"
#include "base/zahlen.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "legends/lrslegende.h"
#include "legends/tabelle.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "profiles/profilklemmbrett.h"
#include "sheet/abbildung.h"
#include "sheet/auswahl.h"
#include "sheet/homogenber.h"
#include "sheet/schichtpolygone.h"
#include "sheet/verschiebung.h"
#include "sheet/vierpunkte.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/sheet/blattansicht.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/sheet/homogenfall.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <set>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

QPoint pixelvon(double x, double y)
{
    int px = 0, py = 0;
    EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
    return {px, py};
}

/// The world point the pixel nearest to (x, y) stands for.
Blattpunkt weltvon(double x, double y)
{
    const QPoint q = pixelvon(x, y);
    Blattpunkt b;
    EXPECT_TRUE(pixelzuwelt(q.x(), q.y(), b));
    return b;
}

/// A borehole (or well) at x, width 1, top at 10, with layers down to the given depths.
rks& bohrung(int nr, float x, std::initializer_list<float> tiefen, int brunnen = 0)
{
    if (!bohrprofile[nr])
        erzeugerks(nr);
    rks& p = *bohrprofile[nr];
    setzerksgrundwerte(p);
    p.xpos = x;
    p.bohrbreite = 1;
    p.myhoehe = 10;
    p.hoehetext = QStringLiteral("10");
    p.bez = QStringLiteral("BK %1").arg(nr);
    p.bohrung_brunnen = brunnen;
    reserviereschichten(p, int(tiefen.size()));
    p.schct = int(tiefen.size());
    int j = 0;
    for (float t : tiefen) {
        p.lage(++j).tiefe = t;
        p.lage(j).ftxt = QStringLiteral("Schluff");
    }
    anzbohrprofile = std::max(anzbohrprofile, nr);
    return p;
}

/// The lines of the program's block on the clipboard (empty without one).
QStringList ablage()
{
    tklemmbrett ck;
    if (!ck.lesen())
        return {};
    return ck.zeichenketten;
}

/// Puts these lines on the clipboard as the program's own block.
void ablagesetzen(const QStringList& zeilen)
{
    tklemmbrett ck;
    ck.zeichenketten = zeilen;
    ASSERT_TRUE(ck.schreiben(false));
}

/// A picker that notes each figure it hands over.
struct Aufnehmer : tfourknot {
    std::vector<std::array<double, 8>> figuren;
    void tuewas() override
    {
        figuren.push_back({xxx[1], yyy[1], xxx[2], yyy[2], xxx[3], yyy[3], xxx[4], yyy[4]});
    }
};

} // namespace

// ---------------------------------------------------------------------------
// The picker on its own

class VierPunktPruefPicker : public Blattprogramm
{
  protected:
    /// A move to the world point, then a left click there.
    void ecke(tfourknot& f, double x, double y)
    {
        const QPoint q = pixelvon(x, y);
        f.wmmousemove(q.x(), q.y());
        EXPECT_TRUE(f.wmlbuttondown(q.x(), q.y()));
    }
};

// Strict mode checks the triangle P1 P2 P3 at the third corner and only
// the triangles P2 P3 P4 and P3 P4 P1 at the fourth: a figure that turns
// the wrong way at the fourth corner is refused there with the message,
// while a figure whose reflex corner is P1 passes. A refused figure starts
// again from its first corner; the next figure is handed over whole.
TEST_F(VierPunktPruefPicker, StrictModeChecksTheThirdAndFourthCornerOnly)
{
    struct Fall {
        const char* name;
        std::array<double, 8> ecken;
        int meldungbeiecke; // 0: handed over
    };
    const Fall faelle[] = {
        {"counter-clockwise square", {10, 2, 20, 2, 20, 10, 10, 10}, 0},
        {"clockwise at the third corner", {10, 2, 10, 10, 20, 10, 20, 2}, 3},
        {"P2 P3 P4 clockwise", {10, 2, 20, 2, 20, 10, 25, 6}, 4},
        {"P3 P4 P1 clockwise", {10, 2, 20, 2, 20, 10, 14, 4}, 4},
        {"reflex corner at P1 is not checked", {15, 6, 20, 2, 20, 12, 10, 2}, 0},
    };
    for (const Fall& fall : faelle) {
        SCOPED_TRACE(fall.name);
        Aufnehmer f;
        f.info();
        Protokoll p;
        if (fall.meldungbeiecke)
            antworten(&p, QStringLiteral("OK"));
        for (int i = 0; i < 4; ++i) {
            if (fall.meldungbeiecke && i == fall.meldungbeiecke)
                break;
            ecke(f, fall.ecken[size_t(2 * i)], fall.ecken[size_t(2 * i + 1)]);
        }
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
        EXPECT_EQ(f.anz, 0);
        if (fall.meldungbeiecke) {
            ASSERT_EQ(p.size(), 1u) << verlauf(p);
            EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
            EXPECT_EQ(p[0].texte.value(0), QStringLiteral("Links herum anklicken !")) << p[0].alles();
            EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")}) << p[0].alles();
            EXPECT_TRUE(f.figuren.empty());
            // The figure starts again: four good corners are handed over.
            ecke(f, 10, 2);
            ecke(f, 20, 2);
            ecke(f, 20, 10);
            ecke(f, 10, 10);
            ASSERT_EQ(f.figuren.size(), 1u);
            EXPECT_NEAR(f.figuren[0][0], 10, 0.05);
            EXPECT_NEAR(f.figuren[0][7], 10, 0.05);
        } else {
            ASSERT_EQ(f.figuren.size(), 1u);
            for (size_t k = 0; k < 8; ++k)
                EXPECT_NEAR(f.figuren[0][k], fall.ecken[k], 0.05) << k;
        }
        EXPECT_TRUE(f.aktiv) << "picking stays on";
    }

    // Strict mode off: a clockwise figure is handed over as clicked.
    Aufnehmer g;
    g.setzeseistreng(false);
    g.info();
    ecke(g, 10, 2);
    ecke(g, 10, 10);
    ecke(g, 20, 10);
    ecke(g, 20, 2);
    ASSERT_EQ(g.figuren.size(), 1u);
    EXPECT_NEAR(g.figuren[0][3], 10, 0.05);
    EXPECT_TRUE(g.istimviereck(15, 6)) << "the polygon test answers for either order";
    EXPECT_FALSE(g.istxyimviereck(15, 6)) << "the triangle test assumes counter-clockwise corners";
}

// Corners beyond the drawing area and beyond the client window are taken
// as the pointer stood, without clamping to the sheet; the same pixel
// clicked twice gives two equal corners.
TEST_F(VierPunktPruefPicker, CornersBeyondTheSheetAndOnePointTwiceAreTakenAsClicked)
{
    Aufnehmer f;
    f.setzeseistreng(false);
    f.info();
    const Blattpunkt a = weltvon(-4, -3), b = weltvon(55, -3), c = weltvon(55, 40), d = weltvon(-4, 40);
    ASSERT_LT(a.x, 0);
    ASSERT_LT(a.y, unterebildrand);
    ASSERT_GT(b.x, rechterrand);
    ecke(f, -4, -3);
    ecke(f, 55, -3);
    ecke(f, 55, 40);
    ecke(f, -4, 40);
    ASSERT_EQ(f.figuren.size(), 1u);
    const std::array<double, 8> soll = {a.x, a.y, b.x, b.y, c.x, c.y, d.x, d.y};
    for (size_t k = 0; k < 8; ++k)
        EXPECT_NEAR(f.figuren[0][k], soll[k], 1e-9) << k;
    EXPECT_TRUE(f.istimviereck(20, 10));
    EXPECT_FALSE(f.istimviereck(60, 10));

    // The same pixel twice: P2 equals P1, and the triangle is handed over.
    const QPoint q = pixelvon(10, 2);
    ecke(f, 10, 2);
    EXPECT_FALSE(f.wmmousemove(q.x(), q.y())) << "no move to the pixel handled last";
    EXPECT_TRUE(f.wmlbuttondown(q.x(), q.y()));
    EXPECT_EQ(f.anz, 2);
    ecke(f, 20, 2);
    ecke(f, 10, 10);
    ASSERT_EQ(f.figuren.size(), 2u);
    EXPECT_DOUBLE_EQ(f.figuren[1][0], f.figuren[1][2]);
    EXPECT_DOUBLE_EQ(f.figuren[1][1], f.figuren[1][3]);
    EXPECT_TRUE(f.istimviereck(12, 4));
    EXPECT_FALSE(f.istimviereck(18, 8));
}

// A right click after three corners drops them: the next four clicks make
// a figure of their own corners only. A right click with no corner is
// handled too; with picking off it is not. Switching picking off and on
// again keeps the corners clicked so far, and clicks while it is off count
// for nothing.
TEST_F(VierPunktPruefPicker, RightClickDropsCornersAndRestartingKeepsThem)
{
    Aufnehmer f;
    const QPoint r = pixelvon(30, 5);
    EXPECT_FALSE(f.wmrbuttondown(r.x(), r.y())) << "off";
    f.info();
    EXPECT_TRUE(f.wmrbuttondown(r.x(), r.y())) << "no corner yet";
    EXPECT_EQ(f.anz, 0);
    ecke(f, 1, 1);
    ecke(f, 9, 1);
    ecke(f, 9, 9);
    ASSERT_EQ(f.anz, 3);
    EXPECT_TRUE(f.wmrbuttondown(r.x(), r.y()));
    EXPECT_EQ(f.anz, 0);
    EXPECT_TRUE(f.figuren.empty());
    ecke(f, 20, 2);
    ecke(f, 30, 2);
    ecke(f, 30, 8);
    ecke(f, 20, 8);
    ASSERT_EQ(f.figuren.size(), 1u);
    EXPECT_NEAR(f.figuren[0][0], 20, 0.05);
    EXPECT_NEAR(f.figuren[0][4], 30, 0.05);
    EXPECT_NEAR(f.figuren[0][5], 8, 0.05);

    // Off and on again in the middle of a figure.
    ecke(f, 20, 2);
    ecke(f, 30, 2);
    f.deinit();
    const QPoint z = pixelvon(5, 5);
    EXPECT_FALSE(f.wmmousemove(z.x(), z.y()));
    EXPECT_FALSE(f.wmlbuttondown(z.x(), z.y()));
    EXPECT_EQ(f.anz, 2);
    f.info();
    EXPECT_EQ(f.anz, 2) << "starting again keeps the corners";
    ecke(f, 30, 8);
    ecke(f, 20, 8);
    ASSERT_EQ(f.figuren.size(), 2u);
    EXPECT_NEAR(f.figuren[1][2], 30, 0.05);
    EXPECT_NEAR(f.figuren[1][3], 2, 0.05);
}

// Each pointer move shows the position in part 1 of the status bar: "x / y = ",
// x ten wide with three decimals, two blanks, y the same way.
TEST_F(VierPunktPruefPicker, ThePointerPositionIsShownInTheStatusBar)
{
    Aufnehmer f;
    f.info();
    for (const auto& [x, y] : {std::pair{12.0, 3.0}, {-2.0, 30.0}}) {
        const QPoint q = pixelvon(x, y);
        ASSERT_TRUE(f.wmmousemove(q.x(), q.y()));
        const Blattpunkt w = weltvon(x, y);
        EXPECT_NEAR(f.xur, w.x, 1e-9);
        EXPECT_NEAR(f.yur, w.y, 1e-9);
        EXPECT_EQ(hhauptfenster->statusText(1),
                  QStringLiteral("x / y = ") + realzutext(10, 3, f.xur) + QStringLiteral("  ") + realzutext(10, 3, f.yur));
    }
}

// ---------------------------------------------------------------------------
// Zone assignment by four clicked points

class VierPunktPruefZuordnung : public Homogenfall
{
  protected:
    void SetUp() override
    {
        Homogenfall::SetUp();
        // Reference points (right edge, mid-depth) at x 2, 4, 6, 8, 10 and
        // heights 9 (layer 1) and 6 (layer 2); a well's at x 12.
        for (int i = 1; i <= 5; ++i)
            bohrung(i, float(2 * i - 1), {2, 6});
        bohrung(6, 11, {2, 6}, 1);
    }
    void klassenleeren()
    {
        for (int i = 1; i <= anzbohrprofile; ++i)
            for (int j = 1; j <= bohrprofile[i]->schct; ++j)
                for (int f = 1; f <= kHomogenklassenMax; ++f)
                    bohrprofile[i]->lage(j).homoklassennr[f] = 0;
    }
    /// The (x, height) reference points of the layers that hold a class of set 1.
    std::set<std::pair<int, int>> getroffen()
    {
        std::set<std::pair<int, int>> r;
        for (int i = 1; i <= anzbohrprofile; ++i)
            for (int j = 1; j <= bohrprofile[i]->schct; ++j)
                if (bohrprofile[i]->lage(j).homoklassennr[1] != 0)
                    r.insert({int(bohrprofile[i]->xpos) + 1, j == 1 ? 9 : 6});
        return r;
    }
    /// The group dialog answered with class `klasse` (1-based) of set 1.
    void klassewaehlen(int klasse)
    {
        antworten(nullptr, QStringLiteral("OK"),
                  [klasse](TemplateDialog& d) { d.setCurrentIndex(antwort::liste(d), klasse - 1); });
    }
    QByteArray speichern(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehlausfuehren(105);
        QFile f(ordner + name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The layers taken are those whose reference point the quadrilateral's
// outline encloses: a concave figure leaves out the points in its notch, a
// crossed figure takes the points of both of its lobes, a figure with one
// corner clicked twice acts as a triangle, and a figure whose corners lie
// beyond the sheet takes every borehole layer (never the well's).
TEST_F(VierPunktPruefZuordnung, LayersInsideConcaveCrossedAndDegenerateFigures)
{
    zuordnungstarten();
    using Punkte = std::set<std::pair<int, int>>;
    struct Fall {
        const char* name;
        std::array<double, 8> ecken;
        Punkte erwartet;
    };
    const Fall faelle[] = {
        {"concave, notch between (8, 9) and (4, 9)",
         {1, 5, 11, 5, 11, 10, 6, 7},
         {{4, 6}, {6, 6}, {8, 6}, {10, 6}, {10, 9}}},
        {"crossed: both lobes, not the waist",
         {1, 5, 11, 10, 11, 5, 1, 10},
         {{2, 6}, {2, 9}, {10, 6}, {10, 9}}},
        {"one corner twice: a triangle",
         {1, 5, 11, 5, 11, 5, 1, 10},
         {{2, 6}, {2, 9}, {4, 6}, {6, 6}, {8, 6}}},
        {"corners beyond the sheet",
         {-4, -3, 55, -3, 55, 30, -4, 30},
         {{2, 6}, {2, 9}, {4, 6}, {4, 9}, {6, 6}, {6, 9}, {8, 6}, {8, 9}, {10, 6}, {10, 9}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        klassenleeren();
        klassewaehlen(3);
        for (int i = 0; i < 4; ++i)
            ecke(f.ecken[size_t(2 * i)], f.ecken[size_t(2 * i + 1)]);
        EXPECT_EQ(platform::pendingResponders(), 0) << "no assignment dialog came";
        platform::clearResponders();
        EXPECT_EQ(getroffen(), f.erwartet);
        for (int i = 1; i <= anzbohrprofile; ++i)
            for (int j = 1; j <= bohrprofile[i]->schct; ++j) {
                const int k = bohrprofile[i]->lage(j).homoklassennr[1];
                EXPECT_TRUE(k == 0 || k == 3) << i << "/" << j << ": " << k;
            }
        EXPECT_EQ(bohrprofile[6]->lage(1).homoklassennr[1], 0) << "the well";
        EXPECT_EQ(vier().anz, 0);
        EXPECT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier())) << "the mode stays";
    }
    // The last figure's corners are kept.
    EXPECT_NEAR(vier().xx[2], 55, 0.05);
    EXPECT_NEAR(vier().yy[3], 30, 0.05);
}

// A right click after three corners drops them: the next quadrilateral is
// made of four new corners alone. Escape after three corners ends the
// mode: further clicks assign nothing, and the command started again
// needs four new corners.
TEST_F(VierPunktPruefZuordnung, RightClickOrEscapeInTheMiddleOfAFigure)
{
    zuordnungstarten();
    ecke(1, 5);
    ecke(11, 5);
    ecke(11, 10);
    ASSERT_EQ(vier().anz, 3);
    const QPoint r = pixelvon(30, 3);
    hclientfenster->sendMouse(M::RightDown, r.x(), r.y());
    EXPECT_EQ(vier().anz, 0);
    klassewaehlen(2);
    viereck(3.5, 8.5, 4.5, 9.5); // BK 2's upper layer alone
    EXPECT_EQ(getroffen(), (std::set<std::pair<int, int>>{{4, 9}}));
    EXPECT_EQ(bohrprofile[2]->lage(1).homoklassennr[1], 2);

    klassenleeren();
    ecke(1, 5);
    ecke(11, 5);
    ecke(11, 10);
    hclientfenster->sendKeyDown(platform::VK_ESCAPE);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    EXPECT_EQ(vier().anz, 0);
    blattansichtsetzen(); // Escape also resets the view
    // A fourth click now does not complete the figure.
    ecke(1, 10);
    viereck(1, 5, 11, 10);
    EXPECT_TRUE(getroffen().empty());

    zuordnungstarten();
    EXPECT_EQ(vier().anz, 0);
    ecke(1, 5);
    ecke(11, 5);
    ecke(11, 10);
    EXPECT_EQ(platform::pendingResponders(), 0);
    klassewaehlen(5);
    ecke(1, 10);
    EXPECT_EQ(getroffen().size(), 10u);
    EXPECT_EQ(bohrprofile[5]->lage(2).homoklassennr[1], 5);
}

// Escape on the explanation starts no mode. Escape on the group dialog acts
// as its cancel: the layers keep their classes, the document stays saved,
// the mode stays on, and the class picked before Escape is not remembered.
TEST_F(VierPunktPruefZuordnung, EscapeOnEitherDialogChangesNothing)
{
    bohrprofile[1]->lage(1).homoklassennr[1] = 2;
    antwort::imDialog([](TemplateDialog& d) { d.pressEscape(); });
    befehlausfuehren(703);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    viereck(1.5, 8.5, 2.5, 9.5); // no dialog follows
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 2);

    zuordnungstarten();
    datengesichert = true;
    const int vorher = homogenber->comboid[1];
    antwort::imDialog([](TemplateDialog& d) {
        d.setCurrentIndex(antwort::liste(d), 4);
        d.pressEscape();
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 2);
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(homogenber->comboid[1], vorher);
    EXPECT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier()));
    int gezeigt = -1;
    antworten(nullptr, QStringLiteral("OK"),
              [&gezeigt](TemplateDialog& d) { gezeigt = d.currentIndex(antwort::liste(d)); });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(gezeigt, vorher - 1) << "the list shows the class remembered before";
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], vorher);
}

// Each completed figure is one undo step; undo (a command, which also ends
// the mode) takes the classes back and redo brings them again. The classes
// are kept in the saved document and travel with a copied profile into a
// new document.
TEST_F(VierPunktPruefZuordnung, UndoRedoSavedDocumentAndCopyIntoAnotherDocument)
{
    homogenber->homogen[3].aktiv = 5;
    bohrprofile[1]->lage(1).homoklassennr[3] = 4;
    zuordnungstarten();
    const int undos = rueckgaengig->anzahlundo();
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setCurrentIndex(antwort::liste(d, 1), 6);
        d.setCurrentIndex(antwort::liste(d, 2), 1);
    });
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 7);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[3], 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1) << "one step per figure";
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[3], 4);
    EXPECT_EQ(aktivereingabemodus(), nullptr) << "a command ends the mode";
    viereck(1.5, 8.5, 2.5, 9.5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0) << "clicks assign nothing now";
    befehlausfuehren(202);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 7);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[3], 2);

    // Saved and read back.
    ASSERT_FALSE(speichern(QStringLiteral("zonen.kzq")).isEmpty());
    bohrprofile[1]->lage(1).homoklassennr[1] = 0;
    bohrprofile[1]->lage(1).homoklassennr[3] = 0;
    antwort::dateiwaehlen(ordner + QStringLiteral("zonen.kzq"));
    datengesichert = true;
    befehlausfuehren(102);
    ASSERT_EQ(anzbohrprofile, 6);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 7);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[3], 2);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);

    // Copied into a new document with its classes.
    auswahl().info(false);
    bohrprofile[1]->selek = true;
    befehlausfuehren(204);
    ASSERT_EQ(ablage().value(0), kRksKlemmbrettkopf);
    datengesichert = true;
    befehlausfuehren(101);
    blattansichtsetzen();
    ASSERT_EQ(anzbohrprofile, 0);
    befehlausfuehren(205);
    ASSERT_EQ(anzbohrprofile, 1);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 7);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[3], 2);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
}

// ---------------------------------------------------------------------------
// The object clipboard between two documents

class VierPunktPruefAblage : public Blattprogramm
{
  protected:
    /// One object of every selectable kind, each with a mark of its own.
    void allesanlegen()
    {
        rks& p = bohrung(1, 2, {3});
        p.bez = QStringLiteral("BK Quelle");
        if (!rammsondierungen[1])
            erzeugelrs(1);
        lrs& q = *rammsondierungen[1];
        setzelrsgrundwerte(q);
        q.xpos = 6;
        q.szb = 2;
        q.szt = 4;
        q.myhoehe = 10;
        q.hoehetext = QStringLiteral("10");
        q.bezz = QStringLiteral("DPH Quelle");
        q.sztab[5] = 17;
        anzrammsondierungen = 1;

        messlatte1->darstellen = 5;
        messlatte1->x = 9.5f;
        messlatte1->hoeheversatz = 0.75f;
        messlatte2->darstellen = 5;
        messlatte2->x = 10.5f;
        messlatte2->hoeheversatz = -0.5f;

        ASSERT_TRUE(drucksondierung->cptanlegen(1));
        cpt& c = *drucksondierung->slot(1);
        c.xpos = 12;
        c.szb = 4;
        c.szt = 6;
        c.hoehe = 10;
        c.hoehetext = QStringLiteral("10");
        c.bez = QStringLiteral("CPT Quelle");
        drucksondierung->cptct = 1;

        anzmehrfachpegel = 1;
        pegeltest::fuellen(*mehrfachpegel[1], 17.0f, QStringLiteral("GWM Quelle"));

        messwert->anzdiagramme = 1;
        messwert->rec(1).diagrammname = QStringLiteral("MW Quelle");
        messwert->rec(1).g.links = 20;
        inclino->anzinklinometer = 1;
        inclino->rec(1).diagrammname1 = QStringLiteral("INK Quelle");
        inclino->rec(1).g.links = 24;
        penetro->anzpenetrometer = 1;
        penetro->rec(1).diagrammname = QStringLiteral("PEN Quelle");
        penetro->rec(1).g.links = 28;

        handletab->anztabellen = 1;
        ttabelle& t = handletab->tabelle(1);
        t.xleg = 32;
        t.yleg = 10;
        t.anzzeilen = 2;
        t.myname = QStringLiteral("Tab Quelle");

        schichtpolygone->setzeanzahl(1);
        rschichtpolygon& g = schichtpolygone->polygon(1);
        g = rschichtpolygon{};
        for (const auto& [x, y] : {std::pair{34.0, 2.0}, {38.0, 2.0}, {38.0, 6.0}}) {
            ++g.anzpkte;
            g.x[g.anzpkte] = x;
            g.y[g.anzpkte] = y;
        }
        g.txt1 = QStringLiteral("Poly Quelle");
    }
    /// A new, empty document in the known view.
    void neuesdokument()
    {
        datengesichert = true;
        befehlausfuehren(101);
        blattansichtsetzen();
    }
    /// How many objects each kind holds, in a fixed order.
    static std::vector<int> anzahlen()
    {
        return {anzbohrprofile,
                anzrammsondierungen,
                drucksondierung->cptct,
                anzmehrfachpegel,
                messwert->anzdiagramme,
                inclino->anzinklinometer,
                penetro->anzpenetrometer,
                handletab->anztabellen,
                schichtpolygone->getanzschichtpolygone()};
    }
    /// Every kind's first object holds the marks allesanlegen gave it.
    void quelleda(const char* wo)
    {
        SCOPED_TRACE(wo);
        ASSERT_EQ(anzahlen(), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 1}));
        EXPECT_EQ(bohrprofile[1]->bez, QStringLiteral("BK Quelle"));
        EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
        EXPECT_EQ(bohrprofile[1]->lage(1).ftxt, QStringLiteral("Schluff"));
        EXPECT_EQ(rammsondierungen[1]->bezz, QStringLiteral("DPH Quelle"));
        EXPECT_EQ(rammsondierungen[1]->sztab[5], 17);
        EXPECT_FLOAT_EQ(rammsondierungen[1]->xpos, 6);
        EXPECT_FLOAT_EQ(messlatte1->x, 9.5f);
        EXPECT_FLOAT_EQ(messlatte1->hoeheversatz, 0.75f);
        EXPECT_FLOAT_EQ(messlatte2->x, 10.5f);
        EXPECT_FLOAT_EQ(messlatte2->hoeheversatz, -0.5f);
        EXPECT_EQ(drucksondierung->slot(1)->bez, QStringLiteral("CPT Quelle"));
        EXPECT_NEAR(drucksondierung->getxpos(1), 12, 1e-6);
        EXPECT_EQ(mehrfachpegel[1]->bez, QStringLiteral("GWM Quelle"));
        EXPECT_NEAR(mehrfachpegel[1]->xpos, 17, 1e-6);
        EXPECT_EQ(messwert->rec(1).diagrammname, QStringLiteral("MW Quelle"));
        EXPECT_NEAR(messwert->getxpos(1), 20, 1e-6);
        EXPECT_EQ(inclino->rec(1).diagrammname1, QStringLiteral("INK Quelle"));
        EXPECT_NEAR(inclino->getxpos(1), 24, 1e-6);
        EXPECT_EQ(penetro->rec(1).diagrammname, QStringLiteral("PEN Quelle"));
        EXPECT_NEAR(penetro->getxpos(1), 28, 1e-6);
        EXPECT_EQ(handletab->tabelle(1).myname, QStringLiteral("Tab Quelle"));
        EXPECT_DOUBLE_EQ(handletab->tabelle(1).getxpos(), 32);
        EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("Poly Quelle"));
        EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 3);
        EXPECT_NEAR(schichtpolygone->polygon(1).x[2], 38, 1e-9);
    }
};

// Everything selected in one document is copied, and pasted into a new
// document: one object of each kind arrives with its values, selected; the
// rods take their copied values. The pasted document is saved and read
// back whole; a second paste there adds a second object of each kind (the
// rods are overwritten), and one undo takes that paste back.
TEST_F(VierPunktPruefAblage, EveryKindTravelsIntoASecondDocumentAndBack)
{
    allesanlegen();
    befehlausfuehren(208);
    befehlausfuehren(204);
    const QStringList z = ablage();
    ASSERT_FALSE(z.isEmpty());
    for (const QString& kopf :
         {kRksKlemmbrettkopf, kLrsKlemmbrettkopf, QStringLiteral("Klemmbrett Latte 1"),
          QStringLiteral("Klemmbrett Latte 2"), QStringLiteral("Klemmbrett Druckso"), QStringLiteral("Klemmbrett Pegel"),
          QStringLiteral("Klemmbrett Messwert"), QStringLiteral("Klemmbrett ") + QChar(0xCD) + QStringLiteral("nclinometer"),
          QStringLiteral("Klemmbrett Penetrologger"), QStringLiteral("Klemmbrett Tabelle"),
          QStringLiteral("Klemmbrett Polygon")})
        EXPECT_EQ(z.count(kopf), 1) << kopf.toStdString();

    neuesdokument();
    ASSERT_EQ(anzahlen(), (std::vector<int>(9, 0))) << "the new document is empty";
    messlatte1->x = 1;
    messlatte2->x = 1;
    EXPECT_TRUE(auswahl().checkklemmbrett()) << "the clipboard outlives the document";
    befehlausfuehren(205);
    quelleda("pasted");
    EXPECT_TRUE(bohrprofile[1]->selek);
    EXPECT_TRUE(rammsondierungen[1]->selek);
    EXPECT_TRUE(messlatte1->selek);
    EXPECT_TRUE(messlatte2->selek);
    EXPECT_TRUE(drucksondierung->istselektiert(1));
    EXPECT_TRUE(messwert->istselektiert(1));
    EXPECT_TRUE(inclino->istselektiert(1));
    EXPECT_TRUE(penetro->istselektiert(1));
    EXPECT_TRUE(handletab->istselektiert(1));
    EXPECT_TRUE(schichtpolygone->istselektiert(1));
    EXPECT_FALSE(datengesichert);

    // Saved, emptied and read back.
    antwort::dateiwaehlen(ordner + QStringLiteral("ziel.kzq"));
    befehlausfuehren(105);
    neuesdokument();
    ASSERT_EQ(anzahlen(), (std::vector<int>(9, 0)));
    antwort::dateiwaehlen(ordner + QStringLiteral("ziel.kzq"));
    befehlausfuehren(102);
    blattansichtsetzen();
    quelleda("read back");
    EXPECT_FALSE(auswahl().istwasselektiert());

    // A second paste adds one of each; undo takes it back.
    const int undos = rueckgaengig->anzahlundo();
    befehlausfuehren(205);
    EXPECT_EQ(anzahlen(), (std::vector<int>(9, 2)));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_EQ(bohrprofile[2]->bez, QStringLiteral("BK Quelle"));
    EXPECT_EQ(handletab->tabelle(2).myname, QStringLiteral("Tab Quelle"));
    EXPECT_FALSE(bohrprofile[1]->selek);
    EXPECT_TRUE(bohrprofile[2]->selek);
    befehlausfuehren(201);
    quelleda("after undo");
}

// A paste into a kind that is full is refused with that kind's message,
// once; the store keeps its count, and the profile block behind the
// refused block is not read either.
TEST_F(VierPunktPruefAblage, PastingIntoAFullStoreIsRefusedWithItsMessage)
{
    bohrung(1, 2, {3});
    befehlausfuehren(208);
    befehlausfuehren(204);
    const QStringList rksblock = ablage();
    ASSERT_EQ(rksblock.value(0), kRksKlemmbrettkopf);

    struct Fall {
        const char* name;
        std::function<void(int)> anlegen; // objects 1..n of the kind
        std::function<int()> anzahl;
        int grenze;
        const char* meldung;
    };
    auto diagramme = [](tdiagrammrahmen& d, int& anzahl) {
        return [&d, &anzahl](int n) {
            anzahl = n;
            for (int i = 1; i <= n; ++i)
                d.geometrie(i).links = i;
        };
    };
    const Fall faelle[] = {
        {"CPTs",
         [](int n) {
             for (int i = 1; i <= n; ++i)
                 if (!drucksondierung->slot(i)) {
                     ASSERT_TRUE(drucksondierung->cptanlegen(i));
                 }
             drucksondierung->cptct = n;
         },
         [] { return drucksondierung->cptct; }, kMaxCpts, "Zu viele Drucksondierungen !!"},
        {"measured-value diagrams", diagramme(*messwert, messwert->anzdiagramme),
         [] { return messwert->anzdiagramme; }, kMaxDiagramme, "Zu viele Diagramme !!"},
        {"inclinometer diagrams", diagramme(*inclino, inclino->anzinklinometer),
         [] { return inclino->anzinklinometer; }, kMaxDiagramme, "Zu viele Diagramme !!"},
        {"penetrologger diagrams", diagramme(*penetro, penetro->anzpenetrometer),
         [] { return penetro->anzpenetrometer; }, kMaxDiagramme, "Zu viele Diagramme !!"},
        {"tables",
         [](int n) {
             handletab->anztabellen = n;
             for (int i = 1; i <= n; ++i)
                 handletab->tabelle(i).xleg = i;
         },
         [] { return handletab->anztabellen; }, kTabellenMax, "Zu viele Tabellen !!"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        neuesdokument();
        f.anlegen(1);
        befehlausfuehren(208);
        befehlausfuehren(204);
        const QStringList block = ablage();
        ASSERT_FALSE(block.isEmpty());
        EXPECT_NE(block.value(0), kRksKlemmbrettkopf);

        // One below the limit the block is taken.
        f.anlegen(f.grenze - 1);
        ablagesetzen(block);
        befehlausfuehren(205);
        EXPECT_EQ(f.anzahl(), f.grenze);

        Protokoll p;
        antworten(&p, QStringLiteral("OK"));
        ablagesetzen(block + rksblock);
        befehlausfuehren(205);
        ASSERT_EQ(p.size(), 1u) << verlauf(p);
        EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
        EXPECT_EQ(p[0].texte.value(0), QString::fromUtf8(f.meldung)) << p[0].alles();
        EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")}) << p[0].alles();
        EXPECT_EQ(f.anzahl(), f.grenze);
        EXPECT_EQ(anzbohrprofile, 0) << "the block behind the refused one is not read";
        platform::clearResponders();
    }
}

// ---------------------------------------------------------------------------
// The move tool's undo

class VierPunktPruefVerschieben : public Blattprogramm
{
  protected:
    void maus(M e, double x, double y)
    {
        const QPoint q = pixelvon(x, y);
        hclientfenster->sendMouse(e, q.x(), q.y());
    }
    /// One object moved from (x1, y1) to (x2, y2), Shift held at the press when asked.
    void schieben(double x1, double y1, double x2, double y2, bool shift = false)
    {
        verschiebewerkzeug().info(false, 1);
        if (shift)
            platform::keyState().set(platform::VK_LSHIFT, true);
        maus(M::LeftDown, x1, y1);
        platform::keyState().clear();
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
    }
};

// Every move of the tool is one undo step of its own: a profile moved with
// Shift, a CPT and a measuring rod are taken back one after the other in
// the reverse order, each restoring its place and height offset, and redo
// moves them again in order.
TEST_F(VierPunktPruefVerschieben, EachMoveIsOneUndoStepAndRedoRepeatsIt)
{
    bohrung(1, 2, {4}); // x 2..3, from 10 down to 6
    ASSERT_TRUE(drucksondierung->cptanlegen(1));
    cpt& c = *drucksondierung->slot(1);
    c.xpos = 12;
    c.szb = 4;
    c.szt = 6;
    c.hoehe = 10;
    c.hoehetext = QStringLiteral("10");
    c.dhoehe = 0;
    drucksondierung->cptct = 1;
    messlatte1->darstellen = 5;
    messlatte1->x = 25;
    messlatte1->breite = 0.4f;
    messlatte1->oben = 10;
    messlatte1->unten = 2;
    messlatte1->hoeheversatz = 0;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    const Blattpunkt a = weltvon(2.5, 8), b = weltvon(5.5, 9.5);
    schieben(2.5, 8, 5.5, 9.5, true);
    const float px = bohrprofile[1]->xpos, pv = bohrprofile[1]->hoeheversatz;
    EXPECT_NEAR(px, 2 + (b.x - a.x), 1e-4);
    EXPECT_NEAR(pv, b.y - a.y, 1e-4);
    const Blattpunkt c1 = weltvon(14, 7), c2 = weltvon(18, 7);
    schieben(14, 7, 18, 7);
    const double cx = drucksondierung->getxpos(1);
    EXPECT_NEAR(cx, 12 + (c2.x - c1.x), 1e-4);
    schieben(25.1, 5, 29.1, 6, true);
    const float lx = messlatte1->x, lv = messlatte1->hoeheversatz;
    EXPECT_GT(lx, 28.5f);
    EXPECT_GT(lv, 0.5f);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 3) << "one step per move";
    EXPECT_FALSE(datengesichert);

    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(messlatte1->x, 25);
    EXPECT_FLOAT_EQ(messlatte1->hoeheversatz, 0);
    EXPECT_NEAR(drucksondierung->getxpos(1), cx, 1e-6) << "only the last move is taken back";
    befehlausfuehren(201);
    EXPECT_NEAR(drucksondierung->getxpos(1), 12, 1e-6);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, px);
    befehlausfuehren(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, 0);

    befehlausfuehren(202);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, px);
    EXPECT_FLOAT_EQ(bohrprofile[1]->hoeheversatz, pv);
    EXPECT_NEAR(drucksondierung->getxpos(1), 12, 1e-6);
    befehlausfuehren(202);
    befehlausfuehren(202);
    EXPECT_NEAR(drucksondierung->getxpos(1), cx, 1e-6);
    EXPECT_FLOAT_EQ(messlatte1->x, lx);
    EXPECT_FLOAT_EQ(messlatte1->hoeheversatz, lv);
}

// A legend moved by the tool is taken back to its place by one undo, and
// the objects under it stay where they are throughout.
TEST_F(VierPunktPruefVerschieben, UndoPutsAMovedLegendBack)
{
    bohrung(1, 2, {4});
    lrslegende->mitlegende = 5;
    lrslegende->links = 30;
    lrslegende->oben = 70;
    lrslegende->lbreite = lrslegende->lhoehe = 40;
    double x0 = 0, y0 = 0;
    lrslegende->getxy(x0, y0);
    // A pixel inside the legend's box and one 10 mm further right and lower.
    int vx = -1, vy = -1, zx = -1, zy = -1;
    for (int i = 0; i < 800 && (vx < 0 || zx < 0); ++i) {
        Blattpunkt p;
        ASSERT_TRUE(pixelzumillimeter(i, 300, p));
        if (vx < 0 && p.x > 50)
            vx = i;
        if (zx < 0 && p.x > 60)
            zx = i;
    }
    for (int j = 599; j >= 0 && (vy < 0 || zy < 0); --j) {
        Blattpunkt p;
        ASSERT_TRUE(pixelzumillimeter(vx, j, p));
        if (zy < 0 && p.y > 40)
            zy = j;
        if (vy < 0 && p.y > 50)
            vy = j;
    }
    ASSERT_TRUE(vx >= 0 && vy >= 0 && zx >= 0 && zy >= 0);
    const int undos = rueckgaengig->anzahlundo();
    verschiebewerkzeug().info(false, 1);
    hclientfenster->sendMouse(M::Move, vx, vy);
    hclientfenster->sendMouse(M::LeftDown, vx, vy);
    hclientfenster->sendMouse(M::Move, zx, zy);
    hclientfenster->sendMouse(M::LeftUp, zx, zy);
    double x1 = 0, y1 = 0;
    lrslegende->getxy(x1, y1);
    EXPECT_GT(x1, x0 + 8);
    EXPECT_LT(y1, y0 - 8);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);

    befehlausfuehren(201);
    double x2 = 0, y2 = 0;
    lrslegende->getxy(x2, y2);
    EXPECT_NEAR(x2, x0, 1e-6);
    EXPECT_NEAR(y2, y0, 1e-6);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    befehlausfuehren(202);
    lrslegende->getxy(x2, y2);
    EXPECT_NEAR(x2, x1, 1e-6);
    EXPECT_NEAR(y2, y1, 1e-6);
}

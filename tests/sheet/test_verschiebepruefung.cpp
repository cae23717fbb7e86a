// The move tool, mirroring, the height-offset report and the alignment form
// as the user meets them: commands through the dispatcher, presses, drags
// and releases in client pixels, the status bar read-out, the dialogs and
// boxes they show and the positions, offsets and picture levels they leave.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/dateiliste.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "cad/editor.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "legends/bodkonlegende.h"
#include "legends/lrslegende.h"
#include "legends/tabelle.h"
#include "platform/application.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/ausrichten.h"
#include "sheet/homogenlegende.h"
#include "sheet/verschiebung.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/profiles/pegel_testhilfe.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/protokoll.h"

#include <QPoint>
#include <QRegularExpression>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

/// A profile at x, width 1, top at `oben`, one layer down to `tiefe`.
rks& profil(int nr, float x, float oben = 10, float tiefe = 5)
{
    if (!bohrprofile[nr])
        erzeugerks(nr);
    rks& p = *bohrprofile[nr];
    setzerksgrundwerte(p);
    p.xpos = x;
    p.bohrbreite = 1;
    p.myhoehe = oben;
    p.hoehetext = QString::number(double(oben));
    p.bez = QStringLiteral("B %1").arg(nr);
    reserviereschichten(p, 1);
    p.schct = 1;
    p.lage(1).tiefe = tiefe;
    p.lage(1).ftxt = QStringLiteral("Kies");
    anzbohrprofile = std::max(anzbohrprofile, nr);
    return p;
}

/// A probing at x, 2 wide, drawn 4 deep from its top at 10.
lrs& sondierung(int nr, float x)
{
    if (!rammsondierungen[nr])
        erzeugelrs(nr);
    lrs& q = *rammsondierungen[nr];
    setzelrsgrundwerte(q);
    q.xpos = x;
    q.szb = 2;
    q.szt = 4;
    q.myhoehe = 10;
    q.hoehetext = QStringLiteral("10");
    q.bezz = QStringLiteral("S %1").arg(nr);
    q.sztab[2] = 9;
    anzrammsondierungen = std::max(anzrammsondierungen, nr);
    return q;
}

/// A CPT at x, 4 wide, top at `oben`, 6 deep.
cpt& drucksonde(int nr, float x, float oben = 10)
{
    if (!drucksondierung->slot(nr)) {
        EXPECT_TRUE(drucksondierung->cptanlegen(nr));
    }
    cpt& c = *drucksondierung->slot(nr);
    c.xpos = x;
    c.szb = 4;
    c.bez = QStringLiteral("CPT %1").arg(nr);
    c.hoehe = oben;
    c.hoehetext = QString::number(double(oben));
    c.dhoehe = 0;
    c.szt = 6;
    drucksondierung->cptct = std::max(drucksondierung->cptct, nr);
    return c;
}

/// Table 1 at x, 3 wide, top at `oben`, rows down to 2 and 5.
ttabelle& tabelle1(double x, double oben = 10)
{
    handletab->anztabellen = 1;
    ttabelle& t = handletab->tabelle(1);
    t.xleg = x;
    t.yleg = oben;
    t.dyleg = 0;
    t.mybreite = 3;
    t.anzzeilen = 2;
    t.tabzeile[1].tiefe = 2;
    t.tabzeile[2].tiefe = 5;
    return t;
}

/// Diagram 1 of a kind: box from x, 3 wide, top at `oben`, 5 high.
Diagrammgeometrie& diagramm1(tdiagrammrahmen& d, int& anzahl, double x, double oben = 10)
{
    anzahl = 1;
    Diagrammgeometrie& g = d.geometrie(1);
    g.links = x;
    g.oben = oben;
    g.doben = 0;
    g.breite = 3;
    g.hoehe = 5;
    return g;
}

/// The control of a dialog whose caption reads `text`, failing when it is missing.
int control(TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << text.toStdString();
    return id;
}

/// A box's text as given to the box, without the closing line separator.
QString boxtext(const Gezeigt& g)
{
    QString t = g.text;
    if (t.endsWith(QLatin1Char('|')))
        t.chop(1);
    return t;
}

/// The edit that follows the control whose caption begins with `text`.
int editnach(TemplateDialog& d, const QString& text)
{
    const std::vector<int> ids = d.ids();
    for (size_t i = 0; i + 1 < ids.size(); ++i)
        if (lesbar(d.text(ids[i])).startsWith(lesbar(text)))
            return ids[i + 1];
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

class VerschiebePruefung : public Blattprogramm
{
  protected:
    QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        return {px, py};
    }
    /// The world point the pixel nearest to (x, y) stands for.
    Blattpunkt welt(double x, double y)
    {
        const QPoint q = pixel(x, y);
        Blattpunkt b;
        EXPECT_TRUE(pixelzuwelt(q.x(), q.y(), b));
        return b;
    }
    /// The pixel nearest to a sheet point in millimetres.
    QPoint mmpixel(double mx, double my)
    {
        int px = 0, py = 0;
        double bestx = 1e9, besty = 1e9;
        for (int i = 0; i < 800; ++i) {
            Blattpunkt p;
            EXPECT_TRUE(pixelzumillimeter(i, 300, p));
            if (std::abs(p.x - mx) < bestx)
                bestx = std::abs(p.x - mx), px = i;
        }
        for (int j = 0; j < 600; ++j) {
            Blattpunkt p;
            EXPECT_TRUE(pixelzumillimeter(px, j, p));
            if (std::abs(p.y - my) < besty)
                besty = std::abs(p.y - my), py = j;
        }
        return {px, py};
    }
    Blattpunkt mm(QPoint q)
    {
        Blattpunkt b;
        EXPECT_TRUE(pixelzumillimeter(q.x(), q.y(), b));
        return b;
    }
    Blattpunkt weltvon(QPoint q)
    {
        Blattpunkt b;
        EXPECT_TRUE(pixelzuwelt(q.x(), q.y(), b));
        return b;
    }
    void maus(M e, double x, double y)
    {
        const QPoint q = pixel(x, y);
        hclientfenster->sendMouse(e, q.x(), q.y());
    }
    /// Press (Shift held at the press when `shift`), one move half-way and the release.
    void ziehen(double x1, double y1, double x2, double y2, bool shift = false, bool strg = false)
    {
        if (shift)
            platform::keyState().set(platform::VK_LSHIFT, true);
        if (strg)
            platform::keyState().set(platform::VK_CONTROL, true);
        maus(M::LeftDown, x1, y1);
        platform::keyState().clear();
        maus(M::Move, (x1 + x2) / 2, (y1 + y2) / 2);
        maus(M::Move, x2, y2);
        maus(M::LeftUp, x2, y2);
    }
    /// The height of the drawing area in world units.
    static double bildhoehe() { return holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000; }
};

} // namespace

// ---------------------------------------------------------------------------
// Move tool

// Each kind the tool moves through its own hit test: without Shift only x
// follows the drag, with Shift held at the press the kind's own height
// offset follows the vertical distance too, and nothing else moves.
TEST_F(VerschiebePruefung, EachKindMovesByTheDragAndWithShiftChangesItsOwnHeightOffset)
{
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        std::function<double()> x;
        std::function<double()> versatz;
    };
    const Fall faelle[] = {
        {"probing", [] { sondierung(1, 10); }, [] { return double(rammsondierungen[1]->xpos); },
         [] { return double(rammsondierungen[1]->hoeheversatz); }},
        {"CPT", [] { drucksonde(1, 10); }, [] { return drucksondierung->getxpos(1); },
         [] { return drucksondierung->getdhoehe(1); }},
        {"table", [] { tabelle1(10); }, [] { return handletab->tabelle(1).getxpos(); },
         [] { return handletab->tabelle(1).getdyleg(); }},
        {"measured-value diagram", [] { diagramm1(*messwert, messwert->anzdiagramme, 10); },
         [] { return messwert->getxpos(1); }, [] { return messwert->getdoben(1); }},
        {"inclinometer diagram", [] { diagramm1(*inclino, inclino->anzinklinometer, 10); },
         [] { return inclino->getxpos(1); }, [] { return inclino->getdoben(1); }},
        {"penetrologger diagram", [] { diagramm1(*penetro, penetro->anzpenetrometer, 10); },
         [] { return penetro->getxpos(1); }, [] { return penetro->getdoben(1); }},
    };
    const Blattpunkt a = welt(10.5, 8), b = welt(12.5, 9.5);
    const double ex = b.x - a.x, ey = b.y - a.y;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        anzrammsondierungen = 0;
        drucksondierung->cptct = 0;
        handletab->anztabellen = 0;
        messwert->anzdiagramme = inclino->anzinklinometer = penetro->anzpenetrometer = 0;
        f.anlegen();
        datengesichert = true;
        const int undos = rueckgaengig->anzahlundo();

        verschiebewerkzeug().info(false, 1);
        ziehen(10.5, 8, 12.5, 9.5);
        EXPECT_NEAR(f.x(), 10 + ex, 1e-4);
        EXPECT_NEAR(f.versatz(), 0, 1e-9) << "no Shift: the height stays";
        EXPECT_EQ(rueckgaengig->anzahlundo(), std::min(undos + 1, 10)) << "one undo step (10 are kept)";
        EXPECT_FALSE(datengesichert);
        EXPECT_FALSE(verschiebewerkzeug().aktiv());

        // Back by undo, then with Shift.
        befehlausfuehren(201);
        EXPECT_NEAR(f.x(), 10, 1e-6);
        verschiebewerkzeug().info(false, 1);
        ziehen(10.5, 8, 12.5, 9.5, true);
        EXPECT_NEAR(f.x(), 10 + ex, 1e-4);
        EXPECT_NEAR(f.versatz(), ey, 1e-4) << "Shift: the offset follows the vertical distance";
        // A second Shift move adds to the offset it has.
        verschiebewerkzeug().info(false, 1);
        ziehen(12.5, 9.5 - 0.2, 12.5, 9.5 + ey - 0.2, true);
        const Blattpunkt c = welt(12.5, 9.5 - 0.2), d = welt(12.5, 9.5 + ey - 0.2);
        EXPECT_NEAR(f.versatz(), ey + (d.y - c.y), 1e-4);
    }
}

// A profile: without Shift only x, with Shift its height offset; the hit
// box stands where the offset puts it and reaches down to its last layer.
TEST_F(VerschiebePruefung, AProfileIsHitWhereItsOffsetAndLastLayerPutIt)
{
    rks& p = profil(1, 10, 10, 2);
    reserviereschichten(p, 2);
    p.schct = 2;
    p.lage(2).tiefe = 6;
    p.lage(2).ftxt = QStringLiteral("Ton");
    p.hoeheversatz = 3; // the profile is drawn from 13 down to 7

    // Below its first layer, within the second: hit.
    const Blattpunkt a = welt(10.5, 8), b = welt(11.5, 9);
    verschiebewerkzeug().info(false, 1);
    ziehen(10.5, 8, 11.5, 9);
    EXPECT_NEAR(p.xpos, 10 + (b.x - a.x), 1e-4);
    EXPECT_FLOAT_EQ(p.hoeheversatz, 3);
    befehlausfuehren(201);

    // Between 4 and 7 the drawn profile has ended (the offset lifts it): no hit.
    verschiebewerkzeug().info(false, 1);
    maus(M::LeftDown, 10.5, 5);
    EXPECT_FALSE(verschiebewerkzeug().aktiv()) << "the box follows the height offset";
    maus(M::LeftUp, 11.5, 6);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 10);

    // Above its unshifted top but below the shifted one: hit, and with Shift the offset grows.
    const Blattpunkt c = welt(10.5, 12), d = welt(10.5, 10.5);
    verschiebewerkzeug().info(false, 1);
    ziehen(10.5, 12, 10.5, 10.5, true);
    EXPECT_NEAR(bohrprofile[1]->hoeheversatz, 3 + (d.y - c.y), 1e-4);
    EXPECT_NEAR(bohrprofile[1]->xpos, 10, 1e-4);
}

// Where a legend lies over a profile the press takes the legend, both ways
// without Shift, in sheet millimetres; where two legends overlap, the soil
// legend comes first. Resting the pointer on a legend names it in the
// status bar.
TEST_F(VerschiebePruefung, ALegendOverAnObjectIsMovedFirst)
{
    const QPoint mitte = mmpixel(50, 50), ziel = mmpixel(60, 42);
    const Blattpunkt w = weltvon(mitte);
    rks& p = profil(1, float(w.x - 0.5), float(w.y + 2), 4);
    ASSERT_TRUE(bodkonlegende && lrslegende);
    bodkonlegende->mitlegende = 6;
    lrslegende->mitlegende = 5;
    lrslegende->links = 30;
    lrslegende->oben = 70;
    lrslegende->lbreite = lrslegende->lhoehe = 40;

    verschiebewerkzeug().info(false, 1);
    hclientfenster->sendMouse(M::Move, mitte.x(), mitte.y());
    EXPECT_EQ(hhauptfenster->statusText(3), QStringLiteral("Legende Rammsondierungen"));
    hclientfenster->sendMouse(M::LeftDown, mitte.x(), mitte.y());
    hclientfenster->sendMouse(M::Move, ziel.x(), ziel.y());
    hclientfenster->sendMouse(M::LeftUp, ziel.x(), ziel.y());
    const Blattpunkt a = mm(mitte), b = mm(ziel);
    double x = 0, y = 0;
    lrslegende->getxy(x, y);
    EXPECT_NEAR(x, 30 + (b.x - a.x), 1e-6);
    EXPECT_NEAR(y, 30 + (b.y - a.y), 1e-6) << "a legend moves vertically without Shift";
    EXPECT_FLOAT_EQ(p.xpos, float(w.x - 0.5)) << "the profile under the legend stays";
    EXPECT_FLOAT_EQ(p.hoeheversatz, 0);

    // The soil legend over the probing legend: the soil legend moves.
    lrslegende->xysetzen(30, 30);
    bodkonlegende->mitlegende = 5;
    bodkonlegende->links = 40;
    bodkonlegende->oben = 60;
    bodkonlegende->lbreite = bodkonlegende->lhoehe = 20;
    verschiebewerkzeug().info(false, 1);
    hclientfenster->sendMouse(M::Move, mitte.x(), mitte.y());
    EXPECT_EQ(hhauptfenster->statusText(3), QStringLiteral("Bodenarten und Konsistenzen"));
    hclientfenster->sendMouse(M::LeftDown, mitte.x(), mitte.y());
    hclientfenster->sendMouse(M::LeftUp, ziel.x(), ziel.y());
    bodkonlegende->getxy(x, y);
    EXPECT_NEAR(x, 40 + (b.x - a.x), 1e-6);
    EXPECT_NEAR(y, 40 + (b.y - a.y), 1e-6);
    lrslegende->getxy(x, y);
    EXPECT_NEAR(x, 30, 1e-9);
    EXPECT_NEAR(y, 30, 1e-9);
}

// The explanations of both modes, a cancel that leaves the tool off, undo
// that keeps the tool on while any other command ends it, a release with
// no press, and a press on an empty spot after which even a press on an
// object does nothing until the command comes again.
TEST_F(VerschiebePruefung, TheToolIsOnFromItsCommandToOneMoveOrAnotherCommand)
{
    profil(1, 10);
    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"));
    befehlausfuehren(320);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Ein Objekt verschieben"));
    const QStringList eins = {
        QStringLiteral("Bei gedrückter linker Maustaste Objekt verschieben."),
        QStringLiteral("Objekt = (Bohrprofil, Rammsondierung, Messwertdiagramm,"),
        QStringLiteral("Messlatte, Legende)"),
        QStringLiteral("Mit der Taste [Rück] bzw. [Alternate]+[Rück]"),
        QStringLiteral("können Sie die letzte Verschiebung rückgängig machen."),
        QStringLiteral("Wenn Sie überlappend die [Umschalt]-Taste drücken, können"),
        QStringLiteral("Bohrprofile und Rammsondierungen auch vertikal ver-"),
        QStringLiteral("schoben werden (Höhenversatz wird dann geändert)."),
    };
    for (const QString& z : eins)
        EXPECT_TRUE(p[0].texte.contains(z)) << z.toStdString() << " in " << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")}));
    EXPECT_FALSE(verschiebewerkzeug().aktiv()) << "cancel leaves the tool off";
    const Blattpunkt a = welt(10.5, 8), b = welt(12.5, 8);
    ziehen(10.5, 8, 12.5, 8);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 10);

    Protokoll q;
    antworten(&q, QStringLiteral("OK"));
    befehlausfuehren(321);
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].titel, QStringLiteral("Alle Objekte verschieben"));
    for (const QString& z : {QStringLiteral("Bei gedrückter linker Maustaste alle Objekte"),
                             QStringLiteral("verschieben."), QStringLiteral("[Strg]-Taste ==> nur vertikal"),
                             QStringLiteral("[Umschalt]-Taste ==> nur horizontal"),
                             QStringLiteral("Mit der Taste [Rück] bzw. [Alternate]+[Rück]"),
                             QStringLiteral("können Sie die letzte Verschiebung rückgängig machen.")})
        EXPECT_TRUE(q[0].texte.contains(z)) << z.toStdString() << " in " << q[0].alles();
    ASSERT_TRUE(verschiebewerkzeug().aktiv());

    // Undo does not end the tool; another command does.
    befehlausfuehren(201);
    EXPECT_TRUE(verschiebewerkzeug().aktiv()) << "undo keeps the tool on";
    antworten(nullptr, QString()); // the report of command 316
    befehlausfuehren(316);
    EXPECT_FALSE(verschiebewerkzeug().aktiv()) << "any other command ends it";

    // A release with no press while the tool is on does nothing.
    verschiebewerkzeug().info(false, 1);
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    maus(M::LeftUp, 12.5, 8);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 10);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
    EXPECT_TRUE(verschiebewerkzeug().aktiv());

    // A press on an empty spot ends the tool; a drag on the profile then moves nothing.
    maus(M::LeftDown, 30, 8);
    maus(M::LeftUp, 30, 8);
    EXPECT_FALSE(verschiebewerkzeug().aktiv());
    ziehen(10.5, 8, 12.5, 8);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 10);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);

    // Given again, the command moves it.
    verschiebewerkzeug().info(false, 1);
    ziehen(10.5, 8, 12.5, 8);
    EXPECT_NEAR(bohrprofile[1]->xpos, 10 + (b.x - a.x), 1e-4);
}

// While dragging, part 1 of the status bar shows where the pointer is:
// "x = " alone for one object without Shift, "x/y = x/y" with Shift or for
// everything in both directions, "x = " with Shift and "y = " with Ctrl
// for everything, each number ten wide with three decimals; the cursor
// shows the directions the drag may take.
TEST_F(VerschiebePruefung, TheStatusBarReadsOutThePointerWhileDragging)
{
    profil(1, 10);
    auto zahl = [](double v) { return realzutext(10, 3, v); };
    const Blattpunkt z = welt(12.5, 9);
    struct Fall {
        const char* name;
        int was;
        bool shift, strg;
        QString erwartet;
        platform::Cursor zeiger;
    };
    const Fall faelle[] = {
        {"one object", 1, false, false, QStringLiteral("x = ") + zahl(z.x), platform::Cursor::SizeWE},
        {"one object with Shift", 1, true, false,
         QStringLiteral("x/y = ") + zahl(z.x) + QStringLiteral("/") + zahl(z.y), platform::Cursor::SizeAll},
        {"everything", 2, false, false, QStringLiteral("x/y = ") + zahl(z.x) + QStringLiteral("/") + zahl(z.y),
         platform::Cursor::SizeAll},
        {"everything with Shift", 2, true, false, QStringLiteral("x = ") + zahl(z.x), platform::Cursor::SizeWE},
        {"everything with Ctrl", 2, false, true, QStringLiteral("y = ") + zahl(z.y), platform::Cursor::SizeNS},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        verschiebewerkzeug().info(false, f.was);
        if (f.shift)
            platform::keyState().set(platform::VK_LSHIFT, true);
        if (f.strg)
            platform::keyState().set(platform::VK_CONTROL, true);
        maus(M::LeftDown, 10.5, 8);
        platform::keyState().clear();
        maus(M::Move, 12.5, 9);
        EXPECT_EQ(hhauptfenster->statusText(1), f.erwartet);
        EXPECT_EQ(platform::currentCursor(), f.zeiger);
        maus(M::LeftUp, 12.5, 9);
        befehlausfuehren(201);
    }

    // A legend: sheet millimetres, with blanks around the slash.
    lrslegende->mitlegende = 5;
    lrslegende->links = 30;
    lrslegende->oben = 70;
    lrslegende->lbreite = lrslegende->lhoehe = 40;
    const QPoint a = mmpixel(50, 50), b = mmpixel(55, 52);
    verschiebewerkzeug().info(false, 1);
    hclientfenster->sendMouse(M::LeftDown, a.x(), a.y());
    hclientfenster->sendMouse(M::Move, b.x(), b.y());
    const Blattpunkt m = mm(b);
    EXPECT_EQ(hhauptfenster->statusText(1),
              QStringLiteral("x/y = ") + zahl(m.x) + QStringLiteral(" / ") + zahl(m.y));
    hclientfenster->sendMouse(M::LeftUp, b.x(), b.y());
}

// Moving everything reaches the CPTs, the tables, all three diagram kinds
// and the free drawing in x as well; with Ctrl no x changes; legends stay
// on the sheet.
TEST_F(VerschiebePruefung, MovingEverythingReachesEveryKindInXAndLeavesTheLegends)
{
    profil(1, 2);
    drucksonde(1, 6);
    tabelle1(12);
    diagramm1(*messwert, messwert->anzdiagramme, 18);
    diagramm1(*inclino, inclino->anzinklinometer, 22);
    diagramm1(*penetro, penetro->anzpenetrometer, 26);
    lrslegende->mitlegende = 5;
    lrslegende->links = 300;
    lrslegende->oben = 250;
    lrslegende->lbreite = lrslegende->lhoehe = 40;
    ASSERT_NE(mincad, nullptr);
    tlinie_mincad l;
    l.x1 = 30;
    l.y1 = 2;
    l.x2 = 34;
    l.y2 = 6;
    const int li = mincad->CObjektliste.addline(l);
    auto linie = [li]() -> const tlinie_mincad& { return *mincad->CObjektliste.get(li)->linie; };
    const Blattpunkt a = welt(15, 3), b = welt(18, 5);
    const double ex = b.x - a.x, ey = b.y - a.y;

    verschiebewerkzeug().info(false, 2);
    ziehen(15, 3, 18, 5);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2 + ex, 1e-4);
    EXPECT_NEAR(drucksondierung->getxpos(1), 6 + ex, 1e-4);
    EXPECT_NEAR(handletab->tabelle(1).getxpos(), 12 + ex, 1e-4);
    EXPECT_NEAR(messwert->getxpos(1), 18 + ex, 1e-4);
    EXPECT_NEAR(inclino->getxpos(1), 22 + ex, 1e-4);
    EXPECT_NEAR(penetro->getxpos(1), 26 + ex, 1e-4);
    EXPECT_NEAR(linie().x1, 30 + ex, 1e-4);
    EXPECT_NEAR(linie().x2, 34 + ex, 1e-4);
    EXPECT_NEAR(linie().y1, 2, 1e-9) << "the free drawing keeps its heights";
    EXPECT_NEAR(unterebildrand, -ey, 1e-4);
    for (double v : {drucksondierung->getdhoehe(1), handletab->tabelle(1).getdyleg(), messwert->getdoben(1),
                     inclino->getdoben(1), penetro->getdoben(1)})
        EXPECT_DOUBLE_EQ(v, 0) << "no height offset changes";
    double x = 0, y = 0;
    lrslegende->getxy(x, y);
    EXPECT_DOUBLE_EQ(x, 300);
    EXPECT_DOUBLE_EQ(y, 210);

    // One undo takes all of it back.
    befehlausfuehren(201);
    EXPECT_NEAR(drucksondierung->getxpos(1), 6, 1e-6);
    EXPECT_NEAR(handletab->tabelle(1).getxpos(), 12, 1e-6);
    EXPECT_NEAR(penetro->getxpos(1), 26, 1e-6);
    EXPECT_NEAR(unterebildrand, 0, 1e-9);

    // Ctrl: only the picture's lower edge.
    verschiebewerkzeug().info(false, 2);
    ziehen(15, 3, 18, 5, false, true);
    EXPECT_NEAR(bohrprofile[1]->xpos, 2, 1e-6);
    EXPECT_NEAR(drucksondierung->getxpos(1), 6, 1e-6);
    EXPECT_NEAR(handletab->tabelle(1).getxpos(), 12, 1e-6);
    EXPECT_NEAR(messwert->getxpos(1), 18, 1e-6);
    EXPECT_NEAR(inclino->getxpos(1), 22, 1e-6);
    EXPECT_NEAR(penetro->getxpos(1), 26, 1e-6);
    EXPECT_NEAR(linie().x1, 30, 1e-6);
    EXPECT_NEAR(unterebildrand, -ey, 1e-4);
}

// ---------------------------------------------------------------------------
// Mirroring

// Every kind about the axis with its own width: CPTs, the three diagram
// kinds and the tables too; a profile's text side other than 5 becomes 5.
TEST_F(VerschiebePruefung, MirroringTakesEveryKindWithItsOwnWidth)
{
    rks& r = profil(1, 2);
    r.profilnachrechts = 0;
    drucksonde(1, 6);
    tabelle1(12);
    diagramm1(*messwert, messwert->anzdiagramme, 18);
    diagramm1(*inclino, inclino->anzinklinometer, 22);
    diagramm1(*penetro, penetro->anzpenetrometer, 26);
    spiegelwahl = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    Protokoll p;
    antworten(&p, QStringLiteral("OK"),
              [](TemplateDialog& d) { d.setText(editnach(d, QStringLiteral("Spiegelachse")), QStringLiteral("15")); });
    befehlausfuehren(322);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 27) << "30 - (2 + 1)";
    EXPECT_EQ(bohrprofile[1]->profilnachrechts, 5) << "a side other than 5 becomes 5";
    EXPECT_NEAR(drucksondierung->getxpos(1), 20, 1e-5) << "30 - (6 + 4)";
    EXPECT_NEAR(handletab->tabelle(1).getxpos(), 15, 1e-9) << "30 - (12 + 3)";
    EXPECT_NEAR(messwert->getxpos(1), 9, 1e-9) << "30 - (18 + 3)";
    EXPECT_NEAR(inclino->getxpos(1), 5, 1e-9) << "30 - (22 + 3)";
    EXPECT_NEAR(penetro->getxpos(1), 1, 1e-9) << "30 - (26 + 3)";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    EXPECT_FALSE(datengesichert);

    // Unticking a kind leaves it where it stands.
    Protokoll q;
    antworten(&q, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(editnach(d, QStringLiteral("Spiegelachse")), QStringLiteral("15"));
        for (const char* t : {"&Drucksondierungen", "Mess&wertdiagramme", "Inklinometer", "Penetrologger",
                              "Ta&bellen"})
            d.setChecked(control(d, QString::fromUtf8(t)), false);
    });
    befehlausfuehren(322);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_NEAR(drucksondierung->getxpos(1), 20, 1e-5);
    EXPECT_NEAR(handletab->tabelle(1).getxpos(), 15, 1e-9);
    EXPECT_NEAR(messwert->getxpos(1), 9, 1e-9);
    EXPECT_NEAR(inclino->getxpos(1), 5, 1e-9);
    EXPECT_NEAR(penetro->getxpos(1), 1, 1e-9);
    for (int i : {6, 7, 8, 9, 10})
        EXPECT_EQ(spiegelwahl[size_t(i)], 6) << i;
}

// The first opening shows the start choices; cancel changes nothing and
// takes no undo step; an axis beyond the right edge is refused with its
// box, and the dialog comes again with the axis at half the right edge and
// the boxes as just ticked.
TEST_F(VerschiebePruefung, TheMirrorDialogStartsWithItsChoicesAndRefusesAnAxisBeyondTheEdge)
{
    profil(1, 2);
    spiegelwahl = kSpiegelwahlstart;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        const std::pair<const char*, bool> start[] = {
            {"&Bohrprofile + Brunnen", true}, {"Te&xte auch spiegeln", false}, {"&Rammsondierungen", true},
            {"&Tiefen auch spiegeln", false}, {"&Mehrfachpegel", true},        {"&Schichtpolygone", true},
            {"&Drucksondierungen", true},     {"Mess&wertdiagramme", true},    {"Inklinometer", true},
            {"Penetrologger", true},          {"Ta&bellen", true},             {"Messlatte &1", true},
            {"Messlatte &2", true},
        };
        for (const auto& [text, an] : start) {
            const int id = control(d, QString::fromUtf8(text));
            EXPECT_EQ(d.isChecked(id), an) << text;
            EXPECT_TRUE(d.isEnabled(id)) << text;
        }
        d.setChecked(control(d, QStringLiteral("&Bohrprofile + Brunnen")), false);
    });
    befehlausfuehren(322);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_TRUE(p[0].texte.contains(QStringLiteral("Was spiegeln ?"))) << p[0].alles();
    EXPECT_EQ(p[0].knoepfe, (QStringList{QStringLiteral("OK"), QStringLiteral("Abbruch")}));
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 2);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos) << "cancel takes no undo step";
    EXPECT_TRUE(datengesichert);
    EXPECT_EQ(spiegelwahl, kSpiegelwahlstart) << "cancel keeps the remembered choices";

    // Axis 50 on a sheet 40 wide, with the gauges unticked.
    Protokoll q;
    antworten(&q, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(editnach(d, QStringLiteral("Spiegelachse")), QStringLiteral("50"));
        d.setChecked(control(d, QStringLiteral("&Mehrfachpegel")), false);
    });
    antworten(&q, QStringLiteral("OK"));
    antworten(&q, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_EQ(d.text(editnach(d, QStringLiteral("Spiegelachse"))).trimmed(), QStringLiteral("20.000"))
            << "the axis is set back to half the right edge";
        EXPECT_FALSE(d.isChecked(control(d, QStringLiteral("&Mehrfachpegel")))) << "the choices just made";
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("&Bohrprofile + Brunnen"))));
        d.setText(editnach(d, QStringLiteral("Spiegelachse")), QStringLiteral("5"));
    });
    befehlausfuehren(322);
    ASSERT_EQ(q.size(), 3u) << verlauf(q);
    EXPECT_EQ(q[1].titel, QStringLiteral("Fehler"));
    EXPECT_EQ(boxtext(q[1]), QStringLiteral("Spiegelachse > Blattrand (rechts) !"));
    EXPECT_EQ(q[1].knoepfe, QStringList{QStringLiteral("OK")});
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 7);
    EXPECT_EQ(spiegelwahl[4], 6);
}

// ---------------------------------------------------------------------------
// Height-offset report

// The report counts one for every object of every kind that carries an
// offset, rods whether shown or not; it changes nothing.
TEST_F(VerschiebePruefung, TheOffsetReportCountsEveryKind)
{
    auto bericht = [](Protokoll& p) {
        antworten(&p, QStringLiteral("OK"));
        befehlausfuehren(316);
    };
    messlatte1->hoeheversatz = 0;
    messlatte2->hoeheversatz = 0;
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    bericht(p);
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Info"));
    EXPECT_EQ(boxtext(p[0]), QStringLiteral("0 Objekte mit Höhenversatz !"));
    EXPECT_EQ(p[0].knoepfe, QStringList{QStringLiteral("OK")});

    profil(1, 2);
    profil(2, 4); // no offset
    sondierung(1, 6);
    drucksonde(1, 8);
    tabelle1(12);
    diagramm1(*messwert, messwert->anzdiagramme, 18);
    diagramm1(*inclino, inclino->anzinklinometer, 22);
    diagramm1(*penetro, penetro->anzpenetrometer, 26);
    anzmehrfachpegel = 1;
    pegeltest::fuellen(*mehrfachpegel[1], 30.0f);
    mehrfachpegel[1]->hoeheversatz = 0;
    messlatte1->darstellen = 6;
    messlatte2->darstellen = 5;
    const std::pair<const char*, std::function<void()>> schritte[] = {
        {"profile", [] { bohrprofile[1]->hoeheversatz = 1; }},
        {"probing", [] { rammsondierungen[1]->hoeheversatz = -0.5f; }},
        {"hidden rod 1", [] { messlatte1->hoeheversatz = 2; }},
        {"shown rod 2", [] { messlatte2->hoeheversatz = 2; }},
        {"measured-value diagram", [] { messwert->dobensetzen(1, 1); }},
        {"inclinometer diagram", [] { inclino->dobensetzen(1, -1); }},
        {"penetrologger diagram", [] { penetro->dobensetzen(1, 0.25); }},
        {"table", [] { handletab->tabelle(1).setdyleg(3); }},
        {"CPT", [] { drucksondierung->dhoehesetzen(1, 1.5); }},
        {"gauge", [] { mehrfachpegel[1]->hoeheversatz = 0.5f; }},
    };
    int n = 0;
    for (const auto& [name, setzen] : schritte) {
        SCOPED_TRACE(name);
        setzen();
        ++n;
        Protokoll q;
        bericht(q);
        ASSERT_EQ(q.size(), 1u);
        EXPECT_EQ(boxtext(q[0]), QString::number(n) + QStringLiteral(" Objekte mit Höhenversatz !"));
    }
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos) << "the report changes nothing";
    EXPECT_TRUE(datengesichert);
}

// ---------------------------------------------------------------------------
// Alignment

// Vertical alignment takes each collected kind's top and base: at the lower
// edge the picture's lower edge comes to the lowest base, at the upper edge
// the drawing area's upper edge to the highest top. A gauge counts down to
// the last layer of its first casing; inclinometer and penetrologger
// diagrams are not collected.
TEST_F(VerschiebePruefung, VerticalAlignmentTakesEachKindsTopAndBase)
{
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        double oben, unten;
    };
    const Fall faelle[] = {
        {"profile with offset",
         [] {
             rks& p = profil(1, 2, 10, 5);
             reserviereschichten(p, 2);
             p.schct = 2;
             p.lage(2).tiefe = 7;
             p.hoeheversatz = 1;
         },
         11, 4},
        {"probing with offset", [] { sondierung(1, 2).hoeheversatz = -1; }, 9, 5},
        {"CPT", [] { drucksonde(1, 2, 20); }, 20, 14},
        {"gauge",
         [] {
             anzmehrfachpegel = 1;
             pegeltest::fuellen(*mehrfachpegel[1], 2.0f); // top 100 + 0.5; first casing to 7.5
         },
         100.5, 93},
        {"measured-value diagram", [] { diagramm1(*messwert, messwert->anzdiagramme, 2, 30); }, 30, 25},
        {"table with offset",
         [] {
             ttabelle& t = tabelle1(2, 10);
             t.dyleg = 2;
         },
         12, 7},
    };
    Ausrichtung& a = ausrichtung();
    a.vabstand = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        anzbohrprofile = anzrammsondierungen = anzmehrfachpegel = 0;
        drucksondierung->cptct = 0;
        handletab->anztabellen = 0;
        messwert->anzdiagramme = 0;
        messlatte1->darstellen = messlatte2->darstellen = 6;
        f.anlegen();
        unterebildrand = 0;
        ASSERT_TRUE(a.vertikalausrichten(2));
        EXPECT_NEAR(unterebildrand, f.unten, 1e-4) << "lower edge at the lowest base";
        ASSERT_TRUE(a.vertikalausrichten(1));
        EXPECT_NEAR(unterebildrand + bildhoehe(), f.oben, 1e-4) << "upper edge at the highest top";
    }

    // Only inclinometer and penetrologger diagrams: nothing to align, no undo step.
    anzbohrprofile = anzrammsondierungen = anzmehrfachpegel = 0;
    drucksondierung->cptct = 0;
    handletab->anztabellen = 0;
    messwert->anzdiagramme = 0;
    diagramm1(*inclino, inclino->anzinklinometer, 2);
    diagramm1(*penetro, penetro->anzpenetrometer, 8);
    unterebildrand = 7;
    const int undos = rueckgaengig->anzahlundo();
    EXPECT_FALSE(a.vertikalausrichten(2));
    EXPECT_FALSE(a.vertikalausrichten(3));
    EXPECT_FALSE(a.horizontalausrichten(0));
    EXPECT_FALSE(a.horizontalausrichten(1));
    EXPECT_DOUBLE_EQ(unterebildrand, 7);
    EXPECT_DOUBLE_EQ(rechterrand, 40);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
}

// Equal spacing clamps the collected x to the sheet (below 0 to 0, beyond
// 97 % of the right edge to that), so an object left of the sheet comes to
// 0; fitting does not clamp at the right, so the edge is fitted to where
// the objects really stand.
TEST_F(VerschiebePruefung, OnlyEqualSpacingClampsAtTheRightEdge)
{
    rechterrand = 100;
    profil(1, -5);
    profil(2, 20);
    profil(3, 60);
    Ausrichtung& a = ausrichtung();
    ASSERT_TRUE(a.horizontalausrichten(0));
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 0) << "x below 0 counts as 0";
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 30);
    EXPECT_FLOAT_EQ(bohrprofile[3]->xpos, 60);

    // Fit with objects at 0 and 120: 120 + 120 / 3 = 160, so 161 (clamped it would be 130).
    anzbohrprofile = 0;
    profil(1, 0);
    profil(2, 120);
    ASSERT_TRUE(a.horizontalausrichten(1));
    EXPECT_DOUBLE_EQ(rechterrand, 161);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 120) << "fitting moves no object";
    // A bound that is a whole number: 9 + 9 / 3 = 12 exactly, so 13.
    bohrprofile[2]->xpos = 9;
    ASSERT_TRUE(a.horizontalausrichten(1));
    EXPECT_DOUBLE_EQ(rechterrand, 13);
}

// Vertical alignment takes the stored tops, not where the height offsets
// draw them: a CPT counts with its top alone, whatever its offset, and a
// measured-value diagram with its top without its vertical offset.
TEST_F(VerschiebePruefung, VerticalAlignmentCountsOffsetsWhereTheObjectsAreDrawn)
{
    struct Fall {
        const char* name;
        std::function<void()> anlegen;
        double oben, unten;
    };
    const Fall faelle[] = {
        {"CPT 20 deep 6, offset 3", [] { drucksonde(1, 2, 20).dhoehe = 3; }, 20, 14},
        {"measured-value diagram 30 high 5, offset 4",
         [] { diagramm1(*messwert, messwert->anzdiagramme, 2, 30).doben = 4; }, 30, 25},
    };
    Ausrichtung& a = ausrichtung();
    a.vabstand = 0;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        drucksondierung->cptct = 0;
        messwert->anzdiagramme = 0;
        f.anlegen();
        ASSERT_TRUE(a.vertikalausrichten(2));
        EXPECT_NEAR(unterebildrand, f.unten, 1e-4) << "lower edge at the stored base";
        ASSERT_TRUE(a.vertikalausrichten(1));
        EXPECT_NEAR(unterebildrand + bildhoehe(), f.oben, 1e-4) << "upper edge at the stored top";
    }
}

// The form "Objekte ausrichten" at its first showing: nothing chosen, the
// distance 0.00 and the step 100.0, both edits disabled; each edit is
// enabled only for its own choices (the distance for the upper and the
// lower edge, the step for centring with scale). Cancel changes nothing.
TEST_F(VerschiebePruefung, TheAlignmentFormEnablesEachEditOnlyForItsChoices)
{
    profil(1, 0);
    profil(2, 10);
    profil(3, 11);
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("&nicht vertikal ausrichten"))));
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("nicht &horizontal ausrichten"))));
        const int abstand = editnach(d, QStringLiteral("Abstand [m]"));
        const int masstab = editnach(d, QStringLiteral("Vielfaches Maßstab"));
        EXPECT_EQ(d.text(abstand).trimmed(), QStringLiteral("0.00"));
        EXPECT_EQ(d.text(masstab).trimmed(), QStringLiteral("100.0"));
        EXPECT_FALSE(d.isEnabled(abstand)) << "start";
        EXPECT_FALSE(d.isEnabled(masstab)) << "start";
        const std::tuple<const char*, bool, bool> faelle[] = {
            {"am &unteren Rand ausrichten", true, false},     {"&mittig ausrichten mit Maßstab", false, true},
            {"&mittig ausrichten", false, false},             {"am &oberen Rand ausrichten", true, false},
            {"&nicht vertikal ausrichten", false, false},
        };
        for (const auto& [knopf, a, m] : faelle) {
            d.click(control(d, QString::fromUtf8(knopf)));
            EXPECT_EQ(d.isEnabled(abstand), a) << knopf;
            EXPECT_EQ(d.isEnabled(masstab), m) << knopf;
        }
        d.click(control(d, QStringLiteral("horizontal &gleicher Abstand")));
        d.click(control(d, QStringLiteral("am &unteren Rand ausrichten")));
    });
    befehlausfuehren(402);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_EQ(p[0].titel, QStringLiteral("Objekte ausrichten"));
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 10);
    EXPECT_DOUBLE_EQ(unterebildrand, 0);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
}

// The Info box explains equal spacing and the form comes back with its
// choices; equal spacing and the lower edge run one after the other, one
// undo step each; the next showing keeps the choices and the distance.
TEST_F(VerschiebePruefung, TheAlignmentFormKeepsItsChoicesAndValuesBetweenShowings)
{
    rechterrand = 100;
    profil(1, 0, 10, 5);
    profil(2, 10, 12, 4);
    profil(3, 11, 9, 6);
    const double H = bildhoehe();
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();

    Protokoll q;
    antworten(&q, QStringLiteral("Info"),
              [](TemplateDialog& d) { d.click(control(d, QStringLiteral("horizontal &gleicher Abstand"))); });
    antworten(&q, QStringLiteral("OK"));
    antworten(&q, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("horizontal &gleicher Abstand"))));
        d.click(control(d, QStringLiteral("am &unteren Rand ausrichten")));
        d.setText(editnach(d, QStringLiteral("Abstand [m]")), QStringLiteral("1"));
    });
    befehlausfuehren(402);
    ASSERT_EQ(q.size(), 3u) << verlauf(q);
    EXPECT_EQ(q[1].text.split(QRegularExpression(QStringLiteral("[\\r\\n|]+")), Qt::SkipEmptyParts),
              (QStringList{QStringLiteral("Alle Objekte zwischen dem am weitesten links"),
                           QStringLiteral("bzw. rechts liegenden Objekten erhalten den"),
                           QStringLiteral("gleichen horizontalen Abstand.")}))
        << q[1].alles();
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5);
    EXPECT_NEAR(unterebildrand, 2, 1e-9) << "the lowest base is 9 - 6 = 3, the distance 1";
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 2);
    EXPECT_FALSE(datengesichert);

    // The next showing keeps the choices and the distance; the upper edge with distance 2.
    Protokoll r;
    antworten(&r, QStringLiteral("OK"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("am &unteren Rand ausrichten"))));
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("horizontal &gleicher Abstand"))));
        EXPECT_EQ(d.text(editnach(d, QStringLiteral("Abstand [m]"))).trimmed(), QStringLiteral("1.00"));
        d.click(control(d, QStringLiteral("nicht &horizontal ausrichten")));
        d.click(control(d, QStringLiteral("am &oberen Rand ausrichten")));
        d.setText(editnach(d, QStringLiteral("Abstand [m]")), QStringLiteral("2"));
    });
    befehlausfuehren(402);
    ASSERT_EQ(r.size(), 1u) << verlauf(r);
    EXPECT_NEAR(unterebildrand + H, 12 + 2, 1e-9);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 3);
    befehlausfuehren(201);
    EXPECT_NEAR(unterebildrand, 2, 1e-9);
}

// A scale step that is no number: a box with the form's own text, the form
// stays open and nothing changes.
TEST_F(VerschiebePruefung, AScaleStepThatIsNoNumberIsRefusedWithItsOwnMessage)
{
    profil(1, 0, 10, 5);
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll s;
    bool offen = false;
    platform::queueResponder([&offen](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        d.click(control(d, QStringLiteral("&mittig ausrichten mit Maßstab")));
        d.setText(editnach(d, QStringLiteral("Vielfaches Maßstab")), QStringLiteral("viel"));
        d.click(control(d, QStringLiteral("OK")));
        offen = !d.isEnded();
        if (offen)
            d.click(control(d, QStringLiteral("Abbruch")));
        return 0;
    });
    antworten(&s, QStringLiteral("OK"));
    befehlausfuehren(402);
    platform::clearResponders();
    EXPECT_TRUE(offen) << "the form stays open after the refused step";
    ASSERT_EQ(s.size(), 1u) << verlauf(s);
    EXPECT_EQ(boxtext(s[0]), QStringLiteral("Fehlerhafte Eingabe \"Vielfaches Maßstab\" !!")) << s[0].alles();
    EXPECT_DOUBLE_EQ(massstaby, 100);
    EXPECT_DOUBLE_EQ(unterebildrand, 0);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);
}

// A distance that is no number is not taken for a place: it is refused
// with a message or counted as 0, never read as some other distance, and a
// refused one changes nothing.
TEST_F(VerschiebePruefung, ADistanceThatIsNoNumberIsNeverTakenForAnotherDistance)
{
    profil(1, 0, 10, 5);
    profil(2, 10, 12, 9); // lowest base 3
    ausrichtung().vabstand = 4;
    const int undos = rueckgaengig->anzahlundo();
    bool offen = false;
    platform::queueResponder([&offen](platform::ModalRequest& r) {
        auto& d = *static_cast<TemplateDialog*>(r.object);
        d.click(control(d, QStringLiteral("am &unteren Rand ausrichten")));
        d.setText(editnach(d, QStringLiteral("Abstand [m]")), QStringLiteral("zwei"));
        d.click(control(d, QStringLiteral("OK")));
        offen = !d.isEnded();
        if (offen)
            d.click(control(d, QStringLiteral("Abbruch")));
        return 0;
    });
    Protokoll boxen;
    antworten(&boxen, QStringLiteral("OK"));
    befehlausfuehren(402);
    platform::clearResponders();
    if (offen) {
        EXPECT_EQ(boxen.size(), 1u) << "a refusal shows why";
        EXPECT_DOUBLE_EQ(unterebildrand, 0);
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    } else {
        EXPECT_TRUE(boxen.empty()) << verlauf(boxen);
        EXPECT_NEAR(unterebildrand, 3, 1e-9) << "counted as 0";
    }
}

// Centring with a scale step: the vertical scale becomes the smallest
// multiple of the step at which the objects' span is strictly smaller than
// the drawing area, and the span is centred in it.
TEST_F(VerschiebePruefung, CentringWithAScaleStepTakesTheSmallestMultipleThatFits)
{
    // The area is 0.8 * 297 mm high: 23.76 units at 1:100, 59.4 at 1:250.
    profil(1, 2, 40, 10);
    profil(2, 8, 10, 1); // span from 9 to 40: 31
    Ausrichtung& a = ausrichtung();
    a.vmasstabfaktor = 250;
    ASSERT_TRUE(a.vertikalausrichten(4));
    EXPECT_DOUBLE_EQ(massstaby, 250);
    const double h = 0.8 * 297 * 250 / 1000.0;
    EXPECT_NEAR(unterebildrand, (9 + 40 - h) / 2, 1e-6);
    a.vmasstabfaktor = 30;
    ASSERT_TRUE(a.vertikalausrichten(4));
    EXPECT_DOUBLE_EQ(massstaby, 150) << "23.76 * 1.2 = 28.5 < 31 < 35.64";
}

// ---------------------------------------------------------------------------
// Further cases

// Mirroring turns the text side of a profile whose texts stand right (5)
// to the left (6), and one on the left to the right.
TEST_F(VerschiebePruefung, MirroringTurnsTextSidesBothWays)
{
    rks& a = profil(1, 2);
    a.profilnachrechts = 5;
    rks& b = profil(2, 4);
    b.profilnachrechts = 6;
    spiegelwahl = {5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    spiegelnum(10);
    EXPECT_EQ(bohrprofile[1]->profilnachrechts, 6);
    EXPECT_EQ(bohrprofile[2]->profilnachrechts, 5);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 17);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 15);
}

// Equal spacing orders objects that stand at the same x as the exchange
// sort leaves them: for entries 5, 5, 0 and 10 the exchange of the 0 with
// the first 5 puts the second 5 before the first.
TEST_F(VerschiebePruefung, EqualSpacingKeepsTheExchangeSortOrderForEqualPlaces)
{
    rechterrand = 100;
    profil(1, 5);
    profil(2, 5);
    profil(3, 0);
    profil(4, 10);
    ASSERT_TRUE(ausrichtung().horizontalausrichten(0));
    EXPECT_FLOAT_EQ(bohrprofile[3]->xpos, 0);
    EXPECT_NEAR(bohrprofile[2]->xpos, 10.0 / 3, 1e-5);
    EXPECT_NEAR(bohrprofile[1]->xpos, 20.0 / 3, 1e-5);
    EXPECT_FLOAT_EQ(bohrprofile[4]->xpos, 10);
}

// The homogeneous-zone legend, shown while a layer has a zone class, is
// named with its quoted word in the status bar and moved both ways.
TEST_F(VerschiebePruefung, TheZoneLegendIsNamedAndMoved)
{
    rks& p = profil(1, 35);
    p.lage(1).homoklassennr[1] = 1;
    ASSERT_NE(homogenlegende, nullptr);
    homogenlegende->boollegende = 5;
    homogenlegende->xllegende = homogenlegende->yulegende = 20;
    homogenlegende->xrlegende = homogenlegende->yolegende = 60;
    homogenlegende->xleg = 22;
    homogenlegende->yleg = 58;
    homogenlegende->legrandlinks = -2;
    homogenlegende->legrandoben = 2;
    const QPoint a = mmpixel(40, 40), b = mmpixel(50, 45);
    verschiebewerkzeug().info(false, 1);
    hclientfenster->sendMouse(M::Move, a.x(), a.y());
    EXPECT_EQ(hhauptfenster->statusText(3), QStringLiteral("Legende \"Homogenbereiche\""));
    hclientfenster->sendMouse(M::LeftDown, a.x(), a.y());
    hclientfenster->sendMouse(M::Move, b.x(), b.y());
    hclientfenster->sendMouse(M::LeftUp, b.x(), b.y());
    const Blattpunkt m1 = mm(a), m2 = mm(b);
    // The lower left corner the next drawing gives the box (it grows from the anchor).
    const double x = homogenlegende->xleg + homogenlegende->legrandlinks;
    const double y = homogenlegende->yleg + homogenlegende->legrandoben -
                     (homogenlegende->yolegende - homogenlegende->yulegende);
    EXPECT_NEAR(x, 20 + (m2.x - m1.x), 1e-6);
    EXPECT_NEAR(y, 20 + (m2.y - m1.y), 1e-6);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 35);
}

// The mirror choices and the alignment form's choices and values live only
// while the program runs: after a restart both show their start state.
TEST_F(VerschiebePruefung, TheChoicesLiveOnlyWhileTheProgramRuns)
{
    profil(1, 2);
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(editnach(d, QStringLiteral("Spiegelachse")), QStringLiteral("5"));
        d.setChecked(control(d, QStringLiteral("&Mehrfachpegel")), false);
        d.setChecked(control(d, QStringLiteral("Te&xte auch spiegeln")), true);
    });
    befehlausfuehren(322);
    EXPECT_EQ(spiegelwahl[4], 6);
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.click(control(d, QStringLiteral("am &oberen Rand ausrichten")));
        d.setText(editnach(d, QStringLiteral("Abstand [m]")), QStringLiteral("3"));
        d.click(control(d, QStringLiteral("horizontal ein&passen")));
    });
    befehlausfuehren(402);
    EXPECT_DOUBLE_EQ(ausrichtung().vabstand, 3);

    // The program ends and starts again.
    platform::clearResponders();
    schnappschussdienste = {};
    programmabbauen();
    programmstarten({});
    schnappschussdiensteeintragen();
    befehlohnedokument(101);
    blattansichtsetzen();
    profil(1, 2);

    EXPECT_EQ(spiegelwahl, kSpiegelwahlstart);
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("&Mehrfachpegel"))));
        EXPECT_FALSE(d.isChecked(control(d, QStringLiteral("Te&xte auch spiegeln"))));
    });
    befehlausfuehren(322);
    antworten(nullptr, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("&nicht vertikal ausrichten"))));
        EXPECT_TRUE(d.isChecked(control(d, QStringLiteral("nicht &horizontal ausrichten"))));
        EXPECT_EQ(d.text(editnach(d, QStringLiteral("Abstand [m]"))).trimmed(), QStringLiteral("0.00"));
    });
    befehlausfuehren(402);
}

// Centring with a scale step through the form is one undo step that takes
// the vertical scale back with the picture's lower edge.
TEST_F(VerschiebePruefung, UndoTakesBackTheScaleOfCentring)
{
    profil(1, 2, 40, 10);
    profil(2, 8, 10, 1);
    antworten(nullptr, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.click(control(d, QStringLiteral("&mittig ausrichten mit Maßstab")));
        d.setText(editnach(d, QStringLiteral("Vielfaches Maßstab")), QStringLiteral("250"));
    });
    const int undos = rueckgaengig->anzahlundo();
    befehlausfuehren(402);
    EXPECT_DOUBLE_EQ(massstaby, 250);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 1);
    befehlausfuehren(201);
    EXPECT_DOUBLE_EQ(massstaby, 100);
    EXPECT_DOUBLE_EQ(unterebildrand, 0);
}

// Centring with a scale step takes the step in the sheet's own units: the
// drawing area at step g is 0.8 * 297 * g / 1000 units high, in feet as in
// metres, so both units give the same scale and the same lower edge.
TEST_F(VerschiebePruefung, CentringWithAScaleStepCentresInFeetToo)
{
    struct Einheit {
        explicit Einheit(int e) { laengeneinheit = e; }
        ~Einheit() { laengeneinheit = 0; }
    };
    for (const auto& [einheit, kurz] : {std::pair{0, "m"}, std::pair{3, "ft"}}) {
        SCOPED_TRACE(kurz);
        Einheit wahl(einheit);
        ASSERT_EQ(holeeinheitkurz(), QString::fromUtf8(kurz));
        massstaby = 100;
        unterebildrand = 0;
        profil(1, 2, 100, 20);
        profil(2, 8, 90, 30); // span from 60 to 100: 40 units
        Ausrichtung& a = ausrichtung();
        a.vmasstabfaktor = 50;
        ASSERT_TRUE(a.vertikalausrichten(4));
        // 11.88 at 1:50, 23.76 at 1:100, 35.64 at 1:150: too small; 47.52 at 1:200 fits.
        EXPECT_DOUBLE_EQ(massstaby, 200);
        const double h = 0.8 * 297 * 200 / 1000.0;
        EXPECT_NEAR(unterebildrand, (60 + 100 - h) / 2, 1e-6) << "the span is centred";
    }
}

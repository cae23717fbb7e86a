// A second look at the layer-polygon tools and the whole-sheet commands as
// the user meets them: the one-step take-back of the point modes after a
// mode is started again, steps that find nothing, keys while a polygon is
// digitised, a double click into a polygon while digitising, the arrangement
// buttons at the ends of the drawing order; edited polygons through a saved
// and reopened document; the alignment form with
// both directions chosen at once and a distance that is no number, and the
// mirror dialog's choices across documents.
//
// The sheet view is the known one of blattansicht.h (1:100); the squares of
// quadrate() lie well inside the drawing area.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sep/blockzeilen.h"
#include "sheet/abbildung.h"
#include "sheet/schichtpolygone.h"
#include "tests/sheet/blattansicht.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/dokumentbefehle.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;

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

/// The control whose caption reads `text`; a failure when there is none.
int feld(TemplateDialog& d, const QString& text)
{
    const int id = steuerelement(d, text);
    EXPECT_NE(id, 0) << "no control " << text.toStdString() << " in " << d.title().toStdString();
    return id;
}

/// The polygon block as the document writes it.
std::string polygonblock()
{
    Speicherziel z;
    schichtpolygone->save(z);
    return z.daten().toStdString();
}

QByteArray inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class PolygonZweitBasis : public Blattprogramm
{
  public:
    QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        return {px, py};
    }
    /// The world point a click at (x, y) lands on.
    Blattpunkt welt(double x, double y)
    {
        const QPoint q = pixel(x, y);
        Blattpunkt b;
        EXPECT_TRUE(pixelzuwelt(q.x(), q.y(), b));
        return b;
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
    void rechtsklick(double x, double y)
    {
        maus(M::Move, x, y);
        maus(M::RightDown, x, y);
        maus(M::RightUp, x, y);
    }
    void ziehen(double x, double y, double nx, double ny)
    {
        maus(M::Move, x, y);
        maus(M::LeftDown, x, y);
        maus(M::Move, (x + nx) / 2, (y + ny) / 2);
        maus(M::Move, nx, ny);
        maus(M::LeftUp, nx, ny);
    }
    void taste(int vk, std::initializer_list<int> gehalten = {})
    {
        for (int k : gehalten)
            platform::keyState().set(k, true);
        hclientfenster->sendKeyDown(vk);
        for (int k : gehalten)
            platform::keyState().set(k, false);
    }
    void altrueck() { taste(platform::VK_BACK, {platform::VK_MENU}); }
    /// A command as the menu sends it to the client window.
    void befehl(int id) { hclientfenster->sendCommand(id); }
    /// A mode command whose explanation dialog is confirmed with OK.
    void modus(int id, Protokoll* p = nullptr)
    {
        antworten(p, QStringLiteral("OK"));
        befehl(id);
        ASSERT_TRUE(schichtpolygone->istaktiv()) << "command " << id << " started no mode";
    }

    /// Polygon nr with the given points and text.
    void polygonsetzen(int nr, std::initializer_list<std::pair<double, double>> punkte, const QString& text)
    {
        if (schichtpolygone->getanzschichtpolygone() < nr)
            schichtpolygone->setzeanzahl(nr);
        rschichtpolygon& p = schichtpolygone->polygon(nr);
        p.leeren();
        for (const auto& [x, y] : punkte) {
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
        for (int i = 1; i <= n; ++i) {
            const double x0 = 5.0 * i - 4;
            polygonsetzen(i, {{x0, 5}, {x0 + 3, 5}, {x0 + 3, 9}, {x0, 9}}, QString::number(i));
        }
    }
    /// The texts of the polygons in drawing order.
    QString folge()
    {
        QString s;
        for (int i = 1; i <= schichtpolygone->getanzschichtpolygone(); ++i)
            s += schichtpolygone->polygon(i).txt1;
        return s;
    }
};

class PolygonZweitEditor : public PolygonZweitBasis
{
};
class PolygonZweitDatei : public PolygonZweitBasis
{
};
class PolygonZweitAusrichten : public PolygonZweitBasis
{
};

} // namespace

// ---------------------------------------------------------------------------
// Editing with the mouse

// The take-back of a point step is forgotten when a point mode is started
// again: after an insertion, a deletion or a drag, a new start of the drag,
// the point dialog or the insert/delete mode leaves [Alt]+[Rück] without
// effect. Without a new start, plain [Rück] (no Alt) takes the step back.
TEST_F(PolygonZweitEditor, ANewPointModeForgetsTheLastStepsTakeBack)
{
    struct Schritt {
        const char* name;
        int befehl;
        std::function<void(PolygonZweitEditor&)> tun;
    };
    const std::vector<Schritt> schritte = {
        {"insertion", 608, [](PolygonZweitEditor& t) { t.klick(2.5, 5.1); }},
        {"deletion", 608, [](PolygonZweitEditor& t) { t.rechtsklick(9, 9); }},
        {"drag", 606, [](PolygonZweitEditor& t) { t.ziehen(1, 5, 0.5, 3); }},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.name);
        // Without a new start the step is taken back, by [Rück] alone too.
        quadrate(2);
        const std::string vorher = polygonblock();
        modus(s.befehl);
        s.tun(*this);
        ASSERT_NE(polygonblock(), vorher) << "the step changed nothing";
        taste(platform::VK_BACK);
        EXPECT_EQ(polygonblock(), vorher) << "[Rück] did not take the step back";

        for (int neu : {606, 607, 608}) {
            SCOPED_TRACE(neu);
            quadrate(2);
            modus(s.befehl);
            s.tun(*this);
            const std::string nachher = polygonblock();
            ASSERT_NE(nachher, vorher);
            modus(neu);
            altrueck();
            EXPECT_EQ(polygonblock(), nachher) << "the take-back outlived the new start";
            taste(platform::VK_BACK);
            EXPECT_EQ(polygonblock(), nachher);
        }
    }
}

// Steps that find nothing leave the polygons and the saved state alone and
// show nothing: a point pressed and let go without moving, a right click on
// a corner of a triangle (no point can go), a click beside every polygon
// in the edit and the delete mode, the point dialog cancelled. A take-back
// afterwards changes nothing either.
TEST_F(PolygonZweitEditor, StepsThatFindNothingChangeNothing)
{
    struct Fall {
        const char* name;
        int befehl;
        size_t dialoge; // boxes and dialogs the step shows
        std::function<void(PolygonZweitEditor&, Protokoll&)> tun;
    };
    const std::vector<Fall> faelle = {
        {"point pressed, not moved", 606, 0,
         [](PolygonZweitEditor& t, Protokoll&) {
             t.maus(M::Move, 1, 5);
             t.maus(M::LeftDown, 1, 5);
             t.maus(M::LeftUp, 1, 5);
         }},
        {"right click on a triangle's corner", 608, 0, [](PolygonZweitEditor& t, Protokoll&) { t.rechtsklick(6, 5); }},
        {"click beside the polygons to edit", 602, 0, [](PolygonZweitEditor& t, Protokoll&) { t.klick(30, 15); }},
        {"click beside the polygons to delete", 603, 0, [](PolygonZweitEditor& t, Protokoll&) { t.klick(30, 15); }},
        {"point dialog cancelled", 607, 1,
         [](PolygonZweitEditor& t, Protokoll& p) {
             antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
                 d.setText(nach(d, QStringLiteral("x [")), QStringLiteral("33.5"));
             });
             t.klick(1.1, 5.1);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Two triangles: no point of either may be deleted.
        polygonsetzen(1, {{1, 5}, {4, 5}, {2.5, 9}}, QStringLiteral("A"));
        polygonsetzen(2, {{6, 5}, {9, 5}, {7.5, 9}}, QStringLiteral("B"));
        schichtpolygone->setzeanzahl(2);
        const std::string vorher = polygonblock();
        Protokoll p;
        modus(f.befehl, &p);
        datengesichert = true;
        const size_t gezeigt = p.size();
        f.tun(*this, p);
        EXPECT_EQ(p.size(), gezeigt + f.dialoge) << verlauf(p);
        EXPECT_EQ(polygonblock(), vorher);
        EXPECT_TRUE(datengesichert) << "the document counts as changed";
        altrueck();
        EXPECT_EQ(polygonblock(), vorher) << "after the take-back";
        EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    }
}

// While a polygon is digitised, keys and right clicks act on its line only:
// a right click with no point does nothing; [Rück] and [Alt]+[Rück] keep
// the points clicked and do not bring back a polygon deleted just before
// in the delete mode; Return then stores the polygon of the clicked points.
TEST_F(PolygonZweitEditor, KeysWhileDigitisingActOnTheLineOnly)
{
    quadrate(3);
    Protokoll p;
    modus(603, &p);
    antworten(&p, QStringLiteral("ja"));
    klick(7.5, 7); // square 2 goes, square 3 takes its place
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2) << verlauf(p);
    ASSERT_EQ(folge(), QStringLiteral("13"));

    modus(601, &p);
    rechtsklick(20, 2);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);
    klick(20, 2);
    klick(25, 2);
    ASSERT_EQ(schichtpolygone->digitalisiert(), 2);
    altrueck();
    taste(platform::VK_BACK);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 2) << "a key took a clicked point";
    EXPECT_EQ(folge(), QStringLiteral("13")) << "the polygon deleted before came back while digitising";
    EXPECT_TRUE(schichtpolygone->istaktiv());

    klick(22.5, 6);
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("neu"));
    });
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3) << verlauf(p);
    EXPECT_EQ(folge(), QStringLiteral("13neu"));
    const rschichtpolygon& n = schichtpolygone->polygon(3);
    ASSERT_EQ(n.anzpkte, 3);
    EXPECT_DOUBLE_EQ(n.x[1], welt(20, 2).x);
    EXPECT_DOUBLE_EQ(n.x[2], welt(25, 2).x);
    EXPECT_DOUBLE_EQ(n.y[3], welt(22.5, 6).y);
}

// A double click into a polygon while a new one is digitised opens that
// polygon's dialog; what is confirmed there is kept, the point the double
// click's first press set is taken back, and the digitising goes on with
// the points before it.
TEST_F(PolygonZweitEditor, ADoubleClickIntoAPolygonWhileDigitisingOpensItsDialog)
{
    quadrate(2);
    Protokoll p;
    modus(601, &p);
    klick(20, 2);
    klick(25, 2);
    ASSERT_EQ(schichtpolygone->digitalisiert(), 2);

    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("geändert"));
    });
    const size_t vorher = p.size();
    maus(M::Move, 2.5, 7);
    maus(M::LeftDown, 2.5, 7);
    maus(M::LeftUp, 2.5, 7);
    maus(M::LeftDoubleClick, 2.5, 7);
    maus(M::LeftUp, 2.5, 7);
    ASSERT_EQ(p.size(), vorher + 1) << "no dialog for the polygon under the double click: " << verlauf(p);
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon 1")) << p.back().alles();
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("geändert"));
    EXPECT_EQ(schichtpolygone->digitalisiert(), 2) << "the double click's point stays";
    EXPECT_TRUE(schichtpolygone->istaktiv()) << "the double click ended the digitising";
    EXPECT_EQ(schichtpolygone->modus(), Polygonmodus::neuesprofil_);

    klick(22.5, 6);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3) << verlauf(p);
    const rschichtpolygon& n = schichtpolygone->polygon(3);
    ASSERT_EQ(n.anzpkte, 3);
    EXPECT_DOUBLE_EQ(n.x[1], welt(20, 2).x);
    EXPECT_DOUBLE_EQ(n.x[3], welt(22.5, 6).x);
}

// The arrangement buttons at the ends of the drawing order: forward on the
// topmost polygon and backward on the first keep the order; the values
// typed before the button are stored and travel with the polygon. Each is
// a change of the document and one undo step.
TEST_F(PolygonZweitEditor, ArrangementAtTheEndsAndTypedValuesTravelWithThePolygon)
{
    struct Fall {
        double x; // a click into square 1 (2.5) or 3 (12.5)
        const char* knopf;
        const char* folge;
        int wohin; // the record the polygon lands in
    };
    const Fall faelle[] = {
        {12.5, "nach vorne", "12x", 3},      {12.5, "ganz nach vorne", "12x", 3}, {2.5, "nach hinten", "x23", 1},
        {2.5, "ganz nach hinten", "x23", 1}, {12.5, "ganz nach hinten", "x12", 1}, {2.5, "ganz nach vorne", "23x", 3},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::string(f.knopf) + " on " + std::to_string(f.x));
        quadrate(3);
        const std::string vorher = polygonblock();
        Protokoll p;
        modus(602, &p);
        datengesichert = true;
        antworten(&p, QString::fromUtf8(f.knopf), [](TemplateDialog& d) {
            d.setText(nach(d, QStringLiteral("Text 1:")), QStringLiteral("x"));
            d.setText(nach(d, QStringLiteral("Codenummern für Bodenschraffur:"), 1), QStringLiteral("905"));
        });
        klick(f.x, 7);
        ASSERT_EQ(p.size(), 2u) << verlauf(p);
        EXPECT_EQ(folge(), QString::fromUtf8(f.folge));
        EXPECT_EQ(schichtpolygone->polygon(f.wohin).bodart[1], 905);
        EXPECT_EQ(schichtpolygone->polygon(f.wohin).anzpkte, 4);
        EXPECT_FALSE(datengesichert);
        befehl(201);
        EXPECT_EQ(polygonblock(), vorher) << "one undo";
    }
}

// ---------------------------------------------------------------------------
// The document after editing

// Polygons edited with every tool (a dragged point, a point typed in, an
// inserted and a deleted point, a polygon deleted) are written as shown:
// the saved document holds them in their drawing order, and reopened it
// shows them exactly so; saving marks the document saved.
TEST_F(PolygonZweitDatei, EditedPolygonsAreSavedAndReopenedAsShown)
{
    quadrate(4);
    Protokoll p;
    modus(606, &p);
    ziehen(1, 5, 0.5, 3); // square 1's first point
    modus(607, &p);
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("x [")), QStringLiteral("14.625"));
        d.setText(nach(d, QStringLiteral("y [")), QStringLiteral("9.75"));
    });
    klick(14.1, 9.1); // square 3's corner (14, 9)
    modus(608, &p);
    klick(12.5, 5.1);   // on square 3's bottom edge
    rechtsklick(19, 9); // square 4's corner: a triangle is left
    modus(603, &p);
    antworten(&p, QStringLiteral("ja"));
    klick(7.5, 7); // square 2 goes, the triangle takes its place
    ASSERT_EQ(folge(), QStringLiteral("143")) << verlauf(p);
    antworten(&p, QStringLiteral("ja"));
    klick(16.8, 6); // the triangle goes, square 3 takes its place
    ASSERT_EQ(folge(), QStringLiteral("13")) << verlauf(p);
    altrueck(); // the triangle comes back, last
    ASSERT_EQ(folge(), QStringLiteral("134"));

    const rschichtpolygon& a = schichtpolygone->polygon(1);
    const rschichtpolygon& b = schichtpolygone->polygon(2);
    EXPECT_NEAR(a.x[1], welt(0.5, 3).x, 1e-12);
    EXPECT_NEAR(a.y[1], welt(0.5, 3).y, 1e-12);
    ASSERT_EQ(b.anzpkte, 5);
    EXPECT_NEAR(b.x[2], welt(12.5, 5.1).x, 1e-12) << "the inserted point";
    EXPECT_EQ(b.x[4], 14.625) << "the typed point";
    EXPECT_EQ(b.y[4], 9.75);
    EXPECT_EQ(schichtpolygone->polygon(3).anzpkte, 3);
    EXPECT_FALSE(datengesichert);
    const std::string gezeigt = polygonblock();

    const QString pfad = ordner + QStringLiteral("bearbeitet.kzq");
    befehlbeantwortet(kSpeichernunter, pfad, 2);
    EXPECT_TRUE(datengesichert) << "saving left the document unsaved";
    const QByteArray datei = inhalt(pfad);
    EXPECT_TRUE(datei.contains(QByteArray::fromStdString(gezeigt).replace("\n", "\r\n")) ||
                datei.contains(QByteArray::fromStdString(gezeigt)))
        << "the file does not hold the polygons as shown";

    befehlbeantwortet(kNeu, QString(), 2);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    befehlbeantwortet(kOeffnen, pfad, 2);
    EXPECT_EQ(polygonblock(), gezeigt);
    EXPECT_EQ(folge(), QStringLiteral("134"));
    EXPECT_TRUE(datengesichert);
}

// Saving ends the editing mode, and with it the take-back of its last step:
// [Alt]+[Rück] after the save leaves the polygons as saved and the document
// saved, whether the step was an inserted point, a dragged point or a
// deleted polygon.
TEST_F(PolygonZweitDatei, AfterSavingTheTakeBackIsGone)
{
    struct Fall {
        const char* name;
        int befehl;
        std::function<void(PolygonZweitDatei&, Protokoll&)> tun;
    };
    const std::vector<Fall> faelle = {
        {"inserted point", 608, [](PolygonZweitDatei& t, Protokoll&) { t.klick(2.5, 5.1); }},
        {"dragged point", 606, [](PolygonZweitDatei& t, Protokoll&) { t.ziehen(1, 5, 0.5, 3); }},
        {"deleted polygon", 603,
         [](PolygonZweitDatei& t, Protokoll& p) {
             antworten(&p, QStringLiteral("ja"));
             t.klick(2.5, 7);
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        quadrate(3);
        const std::string vorher = polygonblock();
        Protokoll p;
        modus(f.befehl, &p);
        f.tun(*this, p);
        const std::string nachher = polygonblock();
        ASSERT_NE(nachher, vorher) << verlauf(p);
        const QString pfad = ordner + QStringLiteral("%1.kzq").arg(f.befehl);
        befehlbeantwortet(kSpeichernunter, pfad, 2);
        ASSERT_TRUE(datengesichert);
        EXPECT_FALSE(schichtpolygone->istaktiv()) << "saving left the mode on";
        altrueck();
        taste(platform::VK_BACK);
        EXPECT_EQ(polygonblock(), nachher) << "a key took back a step that was saved";
        EXPECT_TRUE(datengesichert);
    }
}

// ---------------------------------------------------------------------------
// Alignment and mirroring

// Equal spacing and alignment at the lower edge chosen together: the
// horizontal step runs first and each is an undo step of its own.
TEST_F(PolygonZweitAusrichten, BothDirectionsAreTwoUndoStepsHorizontalFirst)
{
    rechterrand = 100;
    blattprofil(1, 0, 10, 5);
    blattprofil(2, 10, 12, 4);
    blattprofil(3, 11, 9, 6); // lowest base 3
    const double unten = unterebildrand;
    const int undos = rueckgaengig->anzahlundo();
    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.click(feld(d, QStringLiteral("horizontal &gleicher Abstand")));
        d.click(feld(d, QStringLiteral("am &unteren Rand ausrichten")));
        d.setText(nach(d, QStringLiteral("Abstand [m]")), QStringLiteral("2"));
    });
    befehlausfuehren(402);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5f);
    EXPECT_NEAR(unterebildrand, 1, 1e-9);
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos + 2);

    befehlausfuehren(kRueckgaengig);
    EXPECT_NEAR(unterebildrand, unten, 1e-9) << "the first undo takes back the vertical step";
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5f) << "the first undo took back the horizontal step as well";
    befehlausfuehren(kRueckgaengig);
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 10.0f);
    EXPECT_NEAR(unterebildrand, unten, 1e-9);
}

// Layer polygons take no part in the alignment: on a sheet with polygons
// only, no alignment changes anything or takes an undo step; beside logs,
// the polygons stay where they are and their heights do not count.
TEST_F(PolygonZweitAusrichten, LayerPolygonsTakeNoPartInAlignment)
{
    rechterrand = 100;
    polygonsetzen(1, {{20, 30}, {24, 30}, {24, 40}, {20, 40}}, QStringLiteral("hoch"));
    polygonsetzen(2, {{60, -20}, {64, -20}, {64, -15}}, QStringLiteral("tief"));
    const std::string polygone = polygonblock();
    const QByteArray vorher = dokumentstand();
    const char* const waagrecht[] = {"horizontal &gleicher Abstand", "horizontal ein&passen"};
    const char* const senkrecht[] = {"am &oberen Rand ausrichten", "am &unteren Rand ausrichten", "&mittig ausrichten",
                                      "&mittig ausrichten mit Maßstab"};
    auto ausrichten = [](const char* h, const char* v) {
        antworten(nullptr, QStringLiteral("OK"), [=](TemplateDialog& d) {
            d.click(feld(d, QString::fromUtf8(h)));
            d.click(feld(d, QString::fromUtf8(v)));
        });
        befehlausfuehren(402);
    };
    datengesichert = true;
    const int undos = rueckgaengig->anzahlundo();
    for (const char* h : waagrecht)
        ausrichten(h, "&nicht vertikal ausrichten");
    for (const char* v : senkrecht)
        ausrichten("nicht &horizontal ausrichten", v);
    EXPECT_TRUE(gleich(dokumentstand(), vorher));
    EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
    EXPECT_TRUE(datengesichert);

    blattprofil(1, 0, 10, 5);
    blattprofil(2, 10, 12, 4);
    blattprofil(3, 11, 9, 6);
    ausrichten("horizontal &gleicher Abstand", "am &oberen Rand ausrichten");
    EXPECT_FLOAT_EQ(bohrprofile[2]->xpos, 5.5f);
    EXPECT_EQ(polygonblock(), polygone) << "the alignment moved the polygons";
    const double H = holemassstaby() * (1 - relrandunten - relrandoben) * blatthoehe / 1000;
    EXPECT_NEAR(unterebildrand + H, 12, 1e-9) << "the highest top of the logs, not of a polygon";
}

// The mirror dialog's choices belong to the running program, not to the
// document: after a new document and after opening a saved one the dialog
// shows the choices of its last OK.
TEST_F(PolygonZweitAusrichten, TheMirrorChoicesOutliveNewAndOpenedDocuments)
{
    const QString kPolygone = QStringLiteral("&Schichtpolygone");
    const QString kTexte = QStringLiteral("Te&xte auch spiegeln");
    const QString kLatte = QStringLiteral("Messlatte &2");
    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [&](TemplateDialog& d) {
        EXPECT_TRUE(d.isChecked(feld(d, kPolygone)));
        EXPECT_FALSE(d.isChecked(feld(d, kTexte)));
        d.click(feld(d, kPolygone));
        d.click(feld(d, kTexte));
        d.click(feld(d, kLatte));
    });
    befehlausfuehren(322);
    ASSERT_EQ(p.size(), 1u) << verlauf(p);
    const QString pfad = ordner + QStringLiteral("gespiegelt.kzq");
    befehlbeantwortet(kSpeichernunter, pfad, 2);

    auto wieverlassen = [&](const char* wann) {
        antworten(&p, QStringLiteral("Abbruch"), [=](TemplateDialog& d) {
            EXPECT_FALSE(d.isChecked(feld(d, kPolygone))) << wann;
            EXPECT_TRUE(d.isChecked(feld(d, kTexte))) << wann;
            EXPECT_FALSE(d.isChecked(feld(d, kLatte))) << wann;
            EXPECT_TRUE(d.isChecked(feld(d, QStringLiteral("&Bohrprofile + Brunnen")))) << wann;
        });
        befehlausfuehren(322);
    };
    befehlbeantwortet(kNeu, QString(), 2);
    wieverlassen("after a new document");
    befehlbeantwortet(kOeffnen, pfad, 2);
    wieverlassen("after opening a document");
}

// Layer polygons and homogeneous zones as the user meets them after the
// program's start-up: polygons digitised with mouse clicks and stored through
// their dialog, edited, moved point by point and deleted through commands 601
// to 608; zone classes given by four clicked corners (command 703); and what
// is kept through saving, loading and undo, at the limits of the polygon list
// and of a polygon, for degenerate input and for cancelled dialogs.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/stift.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/homogenber.h"
#include "sheet/schichtpolygone.h"
#include "sheet/vierpunkte.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>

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
    ADD_FAILURE() << "no control " << text.toStdString();
    return 0;
}

void setze(TemplateDialog& d, const QString& text, const QString& wert, int n = 1)
{
    const int id = nach(d, text, n);
    if (id)
        d.setText(id, wert);
}

QByteArray inhalt(const QString& name)
{
    QFile f(name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool schreiben(const QString& name, const QByteArray& daten)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(daten) == daten.size();
}

/// A stored copy of one polygon record, to compare after a round trip.
struct Polygonkopie {
    rschichtpolygonwerte w;
    std::vector<double> x, y;
    explicit Polygonkopie(const rschichtpolygon& p) : w(p)
    {
        for (int i = 1; i <= p.anzpkte; ++i) {
            x.push_back(p.x[i]);
            y.push_back(p.y[i]);
        }
    }
};

void gleich(const Polygonkopie& a, const rschichtpolygon& b, int nr)
{
    SCOPED_TRACE(nr);
    EXPECT_EQ(a.w.anzpkte, b.anzpkte);
    EXPECT_EQ(a.w.txt1, b.txt1);
    EXPECT_EQ(a.w.txt2, b.txt2);
    EXPECT_DOUBLE_EQ(a.w.imagtxt, b.imagtxt);
    EXPECT_DOUBLE_EQ(a.w.schraffbreite, b.schraffbreite);
    EXPECT_FLOAT_EQ(a.w.stift.penwidth, b.stift.penwidth);
    EXPECT_EQ(a.w.rcol.r, b.rcol.r);
    EXPECT_EQ(a.w.rcol.g, b.rcol.g);
    EXPECT_EQ(a.w.rcol.b, b.rcol.b);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(a.w.bodart[k], b.bodart[k]) << "code " << k;
    for (int i = 1; i <= std::min(a.w.anzpkte, b.anzpkte); ++i) {
        // The file holds 15 significant digits.
        auto nah = [](double u, double v) { return std::abs(u - v) <= 1e-13 * std::max(1.0, std::abs(u)); };
        if (!nah(a.x[size_t(i - 1)], b.x[i]) || !nah(a.y[size_t(i - 1)], b.y[i])) {
            ADD_FAILURE() << "point " << i << ": " << a.x[size_t(i - 1)] << " " << a.y[size_t(i - 1)] << " became "
                          << b.x[i] << " " << b.y[i];
            break;
        }
    }
}

/// A borehole at x (width 1) with its top at 10 and layers down to the given depths.
rks& profil(int nr, float x, std::initializer_list<float> tiefen, int brunnen = 0)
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
        p.lage(j).ftxt = QStringLiteral("Sand");
    }
    anzbohrprofile = std::max(anzbohrprofile, nr);
    return p;
}

class Polygonpruefung : public Blattprogramm
{
  protected:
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
    void taste(int vk, std::initializer_list<int> gehalten = {})
    {
        for (int k : gehalten)
            platform::keyState().set(k, true);
        hclientfenster->sendKeyDown(vk);
        for (int k : gehalten)
            platform::keyState().set(k, false);
    }
    /// "Speichern unter" into the test folder; the file's bytes.
    QByteArray speichern(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehl(105);
        return inhalt(ordner + name);
    }
    /// "Laden" of the file; `p`, when given, notes the box the loading shows.
    void laden(const QString& pfad, Protokoll* p = nullptr)
    {
        antwort::dateiwaehlen(pfad);
        if (p)
            antworten(p, QString());
        befehl(102);
    }
    /// A command as the menu sends it to the client window.
    void befehl(int id) { hclientfenster->sendCommand(id); }
    /// n triangles "P1" .. "Pn", side by side.
    void dreiecke(int n)
    {
        schichtpolygone->setzeanzahl(n);
        for (int i = 1; i <= n; ++i) {
            rschichtpolygon& p = schichtpolygone->polygon(i);
            p.leeren();
            p.anzpkte = 3;
            const double x0 = 0.25 * i;
            p.x[1] = x0;
            p.y[1] = 1;
            p.x[2] = x0 + 0.2;
            p.y[2] = 1;
            p.x[3] = x0 + 0.1;
            p.y[3] = 2 + 0.01 * i;
            p.txt1 = QStringLiteral("P%1").arg(i);
        }
    }
    static QString alles(const Protokoll& p) { return QString::fromStdString(verlauf(p)); }

};

/// The lines of a document, each with its CR.
QList<QByteArray> zeilen(const QByteArray& d) { return d.split('\n'); }
QByteArray zusammen(const QList<QByteArray>& z) { return z.join('\n'); }
qsizetype zeile(const QList<QByteArray>& z, const QByteArray& text)
{
    for (qsizetype i = 0; i < z.size(); ++i)
        if (z[i] == text + '\r')
            return i;
    return -1;
}

} // namespace

// A polygon digitised with four clicks takes the values of its dialog; the
// dialog's cancel forgets the line; the next polygon snaps to the first one's
// corner and starts as a copy of it without texts; all of it is written in
// the document's number forms and reads back unchanged.
TEST_F(Polygonpruefung, DigitisedPolygonsKeepTheirDialogValuesThroughSaveAndReload)
{
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Schichtpolygon definieren"));

    const double ecken[][2] = {{10, 5}, {20, 5}, {20, 15}, {10, 15}};
    for (const auto& e : ecken)
        klick(e[0], e[1]);
    ASSERT_EQ(schichtpolygone->digitalisiert(), 4);

    antworten(&p, QStringLiteral("ermitteln aus Codenummer 1"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("Text 1:"), QStringLiteral("Kies"));
        setze(d, QStringLiteral("Text 2:"), QStringLiteral("sandig"));
        setze(d, QStringLiteral("Schriftgröße Text"), QStringLiteral("5"));
        setze(d, QStringLiteral("Codenummern für Bodenschraffur:"), QStringLiteral("30"), 1);
        setze(d, QStringLiteral("Codenummern für Bodenschraffur:"), QStringLiteral("805"), 2);
        setze(d, QStringLiteral("Schraffurbreite"), QStringLiteral("3"));
        setze(d, QStringLiteral("Stiftbreite"), QStringLiteral("-1"));
    });
    antworten(&p, QStringLiteral("OK"));
    datengesichert = true;
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << alles(p).toStdString();
    EXPECT_EQ(p[1].titel, QStringLiteral("Schichtpolygon 1"));
    const rschichtpolygon& a = schichtpolygone->polygon(1);
    ASSERT_EQ(a.anzpkte, 4);
    for (int i = 1; i <= 4; ++i) {
        const Blattpunkt w = welt(ecken[i - 1][0], ecken[i - 1][1]);
        EXPECT_DOUBLE_EQ(a.x[i], w.x) << i;
        EXPECT_DOUBLE_EQ(a.y[i], w.y) << i;
    }
    EXPECT_EQ(a.txt1, QStringLiteral("Kies"));
    EXPECT_EQ(a.txt2, QStringLiteral("sandig"));
    EXPECT_DOUBLE_EQ(a.imagtxt, 50.0);
    EXPECT_DOUBLE_EQ(a.schraffbreite, 3.0);
    EXPECT_FLOAT_EQ(a.stift.penwidth, -1.0f);
    EXPECT_EQ(a.bodart[1], 30);
    EXPECT_EQ(a.bodart[2], 805);
    EXPECT_EQ(a.rcol.r, farbtabelle[3].r) << "code 30 takes fill colour 3";
    EXPECT_EQ(a.rcol.g, farbtabelle[3].g);
    EXPECT_EQ(a.rcol.b, farbtabelle[3].b);
    EXPECT_FALSE(datengesichert);
    EXPECT_TRUE(schichtpolygone->istaktiv()) << "digitising goes on with the next polygon";
    EXPECT_EQ(schichtpolygone->aktuellesprofil(), 2);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);

    // Three points and a cancelled dialog: the line is forgotten.
    klick(30, 15);
    klick(30, 20);
    klick(25, 20);
    antworten(&p, QStringLiteral("Abbruch"));
    taste(platform::VK_RETURN);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 0);

    // Two pixels beside the first polygon's corner (20, 15) snaps onto it.
    const QPoint q = pixel(20, 15);
    hclientfenster->sendMouse(M::Move, q.x() + 2, q.y() + 1);
    hclientfenster->sendMouse(M::LeftDown, q.x() + 2, q.y() + 1);
    hclientfenster->sendMouse(M::LeftUp, q.x() + 2, q.y() + 1);
    klick(30, 15);
    klick(30, 20);
    antworten(&p, QStringLiteral("OK"),
              [](TemplateDialog& d) { setze(d, QStringLiteral("Text 1:"), QStringLiteral("Ton")); });
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    const rschichtpolygon& b = schichtpolygone->polygon(2);
    EXPECT_EQ(b.anzpkte, 3);
    EXPECT_EQ(b.x[1], a.x[3]);
    EXPECT_EQ(b.y[1], a.y[3]);
    EXPECT_EQ(b.txt1, QStringLiteral("Ton"));
    EXPECT_EQ(b.txt2, QString()) << "the copy starts without texts";
    EXPECT_EQ(b.bodart[2], 805) << "and with the codes of the polygon before";

    const Polygonkopie ka(a), kb(b);
    const QByteArray datei = speichern(QStringLiteral("polygone.kzq"));
    EXPECT_FALSE(schichtpolygone->istaktiv()) << "the command ended the digitising";
    EXPECT_TRUE(datei.contains("\r\n30 805 0 0\r\n")) << "codes as integers";
    EXPECT_TRUE(datei.contains("\r\n 5.00000000000000E+0001\r\n")) << "text size in the exponent form";
    EXPECT_TRUE(datei.contains("\r\n 3.00000000000000E+0000\r\n")) << "hatching width";
    EXPECT_TRUE(datei.contains(" -1.00000000000000E+0000\r\n")) << "negative pen width";
    EXPECT_TRUE(datei.contains("\r\nKies\r\nsandig\r\n4\r\n"));

    schichtpolygone->nullen();
    laden(ordner + QStringLiteral("polygone.kzq"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    gleich(ka, schichtpolygone->polygon(1), 1);
    gleich(kb, schichtpolygone->polygon(2), 2);
    EXPECT_EQ(speichern(QStringLiteral("wieder.kzq")).mid(datei.indexOf('\n')),
              datei.mid(datei.indexOf('\n')))
        << "written again the same";
}

// Two clicks are not a polygon; a double click adds no point; a polygon
// whose edges cross is kept as digitised and is hit inside either loop but
// not in the gap between them; undo and redo take the stored polygon back
// and bring it again.
TEST_F(Polygonpruefung, DegenerateInputSelfCrossingPolygonAndUndo)
{
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    klick(10, 5);
    klick(20, 15);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Weniger als 3 Punkte !"))) << p[1].alles();
    EXPECT_EQ(schichtpolygone->digitalisiert(), 2) << "the points stay";
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);

    // A double click (down, up, double click, up) takes back the point its
    // first click set.
    maus(M::Move, 20, 5);
    maus(M::LeftDown, 20, 5);
    maus(M::LeftUp, 20, 5);
    maus(M::LeftDoubleClick, 20, 5);
    maus(M::LeftUp, 20, 5);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 2) << "a double click sets no point";
    // The points from here on are counted from the two kept ones.
    while (schichtpolygone->digitalisiert() > 2)
        rechtsklick(20, 5);
    klick(20, 5);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 3);
    klick(10, 15);
    // A right click takes the last point back, another click sets it again.
    rechtsklick(10, 15);
    EXPECT_EQ(schichtpolygone->digitalisiert(), 3);
    klick(10, 15);

    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    ASSERT_EQ(schichtpolygone->polygon(1).anzpkte, 4) << "the crossing is kept as digitised";
    EXPECT_DOUBLE_EQ(schichtpolygone->polygon(1).x[2], welt(20, 15).x);
    EXPECT_DOUBLE_EQ(schichtpolygone->polygon(1).y[3], welt(20, 5).y);

    // Undo takes the stored polygon back, redo brings it again.
    befehl(201);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    befehl(202);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 4);

    // Edit mode: the gap below the crossing is outside, either loop inside.
    antworten(&p, QStringLiteral("OK"));
    befehl(602);
    ASSERT_EQ(schichtpolygone->modus(), Polygonmodus::profileditieren_);
    const size_t vorher = p.size();
    klick(15, 6);
    EXPECT_EQ(p.size(), vorher) << "no dialog for a click between the loops: " << alles(p).toStdString();
    for (const auto& [x, y] : {std::pair{12.0, 10.0}, std::pair{18.0, 10.0}}) {
        antworten(&p, QStringLiteral("Abbruch"));
        klick(x, y);
        ASSERT_GT(p.size(), vorher);
        EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon 1")) << x;
    }
}

// Dragging, typing and inserting points, deleting polygons one by one and
// all at once, re-ordering through the dialog; each step with its take-back.
TEST_F(Polygonpruefung, EditingCommandsOnSquaresAndATriangle)
{
    // 1: a square, 2: a triangle, 3: a rectangle around the square.
    const std::vector<std::vector<std::pair<double, double>>> formen = {
        {{10, 5}, {20, 5}, {20, 15}, {10, 15}},
        {{25, 5}, {35, 5}, {30, 12}},
        {{8, 3}, {24, 3}, {24, 18}, {8, 18}}};
    rschichtpolygon* pl[4] = {};
    auto formensetzen = [&] {
        schichtpolygone->setzeanzahl(3);
        for (int nr = 1; nr <= 3; ++nr) {
            rschichtpolygon& q = schichtpolygone->polygon(nr);
            q.leeren();
            for (const auto& [x, y] : formen[size_t(nr - 1)]) {
                ++q.anzpkte;
                q.x[q.anzpkte] = x;
                q.y[q.anzpkte] = y;
            }
            q.txt1 = QStringLiteral("F%1").arg(nr);
            pl[nr] = &q;
        }
    };
    formensetzen();
    Protokoll p;

    // 606: drag the square's corner (20, 15); [Alt]+[Rück] puts it back.
    antworten(&p, QStringLiteral("OK"));
    befehl(606);
    ASSERT_EQ(schichtpolygone->modus(), Polygonmodus::punkteverschieben_);
    EXPECT_EQ(p.back().titel, QStringLiteral("Punkte einzelner Schichtpolygone verschieben"));
    datengesichert = true;
    maus(M::Move, 20, 15);
    maus(M::LeftDown, 20, 15);
    maus(M::Move, 21, 16);
    maus(M::Move, 22, 17.5);
    maus(M::LeftUp, 22, 17.5);
    EXPECT_DOUBLE_EQ(pl[1]->x[3], welt(22, 17.5).x);
    EXPECT_DOUBLE_EQ(pl[1]->y[3], welt(22, 17.5).y);
    EXPECT_FALSE(datengesichert);
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(pl[1]->x[3], 20.0);
    EXPECT_EQ(pl[1]->y[3], 15.0);
    // Dragged again, the general undo also restores the point.
    maus(M::LeftDown, 20, 15);
    maus(M::Move, 22, 17.5);
    maus(M::LeftUp, 22, 17.5);
    befehl(201);
    pl[1] = &schichtpolygone->polygon(1);
    pl[2] = &schichtpolygone->polygon(2);
    pl[3] = &schichtpolygone->polygon(3);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3);
    EXPECT_EQ(pl[1]->x[3], 20.0) << "undo after a drag";
    EXPECT_EQ(pl[1]->y[3], 15.0);

    // 607: a point by value; cancel changes nothing.
    antworten(&p, QStringLiteral("OK"));
    befehl(607);
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("x ["), QStringLiteral("12"));
        setze(d, QStringLiteral("y ["), QStringLiteral("7"));
    });
    klick(10.2, 5.1);
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon 1 Punkt-Nr. 1"));
    EXPECT_DOUBLE_EQ(pl[1]->x[1], 12.0);
    EXPECT_DOUBLE_EQ(pl[1]->y[1], 7.0);
    antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("x ["), QStringLiteral("1"));
        setze(d, QStringLiteral("y ["), QStringLiteral("1"));
    });
    klick(12, 7);
    EXPECT_DOUBLE_EQ(pl[1]->x[1], 12.0);
    EXPECT_DOUBLE_EQ(pl[1]->y[1], 7.0);

    // 603: the polygons under the click are offered from the last; "ja"
    // goes on to the next one below, "nein" ends the click.
    antworten(&p, QStringLiteral("OK"));
    befehl(603);
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon löschen"));
    antworten(&p, QStringLiteral("ja"));
    antworten(&p, QStringLiteral("nein"));
    klick(15, 10);
    ASSERT_GE(p.size(), 2u);
    EXPECT_TRUE(p[p.size() - 2].enthaelt(QStringLiteral("Schichtpolygon 3 wirklich löschen ?")))
        << alles(p).toStdString();
    EXPECT_EQ(p[p.size() - 2].titel, QStringLiteral("Bestätigen"));
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Schichtpolygon 1 wirklich löschen ?")));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("F1"));
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("F2"));
    taste(platform::VK_BACK, {platform::VK_MENU});
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3);
    EXPECT_EQ(schichtpolygone->polygon(3).txt1, QStringLiteral("F3"));
    // The triangle deleted: the last polygon takes its place; [Alt]+[Rück]
    // brings it back as the last one.
    antworten(&p, QStringLiteral("ja"));
    klick(30, 8);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("F3"));
    taste(platform::VK_BACK, {platform::VK_MENU});
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3);
    EXPECT_EQ(schichtpolygone->polygon(3).txt1, QStringLiteral("F2")) << "the deleted triangle is back, last";
    taste(platform::VK_BACK, {platform::VK_MENU});
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 3) << "the take-back is one step deep";

    // 602: the rectangle's dialog (record 2 of F1, F3, F2) moves it to the front.
    antworten(&p, QStringLiteral("OK"));
    befehl(602);
    antworten(&p, QStringLiteral("ganz nach vorne"));
    klick(9, 4);
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon 2"));
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Polygon anordnen")));
    EXPECT_EQ(schichtpolygone->polygon(1).txt1, QStringLiteral("F1"));
    EXPECT_EQ(schichtpolygone->polygon(2).txt1, QStringLiteral("F2"));
    EXPECT_EQ(schichtpolygone->polygon(3).txt1, QStringLiteral("F3"));
    EXPECT_EQ(schichtpolygone->polygon(3).anzpkte, 4);

    // 604: cancelled, then confirmed; undo brings all back.
    antworten(&p, QStringLiteral("Abbruch"));
    befehl(604);
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Wirklich alle Schichtpolygone löschen ?")));
    EXPECT_EQ(p.back().titel, QStringLiteral("Bestätigen"));
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 3);
    antworten(&p, QStringLiteral("OK"));
    befehl(604);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 0);
    befehl(201);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 3);
    EXPECT_EQ(schichtpolygone->polygon(3).txt1, QStringLiteral("F3")) << "undo of the deletion keeps the order before it";
    antworten(&p, QStringLiteral("OK"));
    befehl(604);
    antworten(&p, QStringLiteral("OK"));
    befehl(604);
    EXPECT_EQ(p.back().titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Keine Schichtpolygone vorhanden !")));

    // 608: a left click by the middle of the triangle's base inserts the
    // click as point 2; a right click on the triangle's corner then deletes
    // it again. With three points left, a right click on its corner deletes
    // nothing there, and no point of the square or the rectangle instead.
    formensetzen();
    antworten(&p, QStringLiteral("OK"));
    befehl(608);
    ASSERT_EQ(schichtpolygone->modus(), Polygonmodus::punkteeinfuegenloeschen_);
    klick(30, 5.5);
    ASSERT_EQ(pl[2]->anzpkte, 4);
    EXPECT_DOUBLE_EQ(pl[2]->x[2], welt(30, 5.5).x);
    EXPECT_DOUBLE_EQ(pl[2]->y[2], welt(30, 5.5).y) << "the click, not the edge's middle";
    EXPECT_EQ(pl[2]->x[3], 35.0);
    rechtsklick(35, 5);
    ASSERT_EQ(pl[2]->anzpkte, 3);
    EXPECT_EQ(pl[2]->x[3], 30.0);
    taste(platform::VK_BACK, {platform::VK_MENU});
    ASSERT_EQ(pl[2]->anzpkte, 4);
    EXPECT_EQ(pl[2]->x[3], 35.0) << "the deleted point is back";
    rechtsklick(30, 5.5);
    ASSERT_EQ(pl[2]->anzpkte, 3);
    rechtsklick(25, 5);
    EXPECT_EQ(pl[2]->anzpkte, 3) << "a triangle keeps its corners";
    EXPECT_EQ(pl[1]->anzpkte, 4) << "a right click on the triangle deleted a point of the square";
    EXPECT_EQ(pl[3]->anzpkte, 4) << "a right click on the triangle deleted a point of the rectangle";
}

// Digitising stops at 4999 points with "Zu viele Polygonpunkte !"; the
// polygon of 4999 points (three corners clicked over and over) is stored,
// takes no inserted point and survives saving and loading.
TEST_F(Polygonpruefung, AFullPolygonStopsAtItsLastPointAndRoundTrips)
{
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    const double ecken[][2] = {{10, 5}, {20, 5}, {15, 12}};
    for (int i = 0; i < kPolygonpunkteMax - 1; ++i)
        klick(ecken[i % 3][0], ecken[i % 3][1]);
    ASSERT_EQ(schichtpolygone->digitalisiert(), kPolygonpunkteMax - 1);
    ASSERT_EQ(p.size(), 1u) << alles(p).toStdString();
    antworten(&p, QStringLiteral("OK"));
    klick(12, 8);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[1].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[1].enthaelt(QStringLiteral("Zu viele Polygonpunkte !"))) << p[1].alles();
    EXPECT_EQ(schichtpolygone->digitalisiert(), kPolygonpunkteMax - 1);

    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    ASSERT_EQ(schichtpolygone->polygon(1).anzpkte, kPolygonpunkteMax - 1);
    EXPECT_EQ(schichtpolygone->polygon(1).x[kPolygonpunkteMax - 1], welt(10, 5).x);

    antworten(&p, QStringLiteral("OK"));
    befehl(608);
    klick(15, 5.2);
    EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, kPolygonpunkteMax - 1) << "no point beyond 4999";

    const Polygonkopie k(schichtpolygone->polygon(1));
    speichern(QStringLiteral("voll.kzq"));
    schichtpolygone->nullen();
    laden(ordner + QStringLiteral("voll.kzq"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    gleich(k, schichtpolygone->polygon(1), 1);
}

// The list's limits: 149 polygons refuse a new one; from 148 the 149th is
// stored and the next one is refused; a document with 152 polygons loads
// 150 and says so; a polygon of more than 5000 points in a document is
// refused with a message, one of exactly 5000 is read.
TEST_F(Polygonpruefung, ListLimitsWhenDigitisingAndLoading)
{
    Protokoll p;
    dreiecke(kSchichtpolygoneDigitalisierbar);
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    EXPECT_FALSE(schichtpolygone->istaktiv());
    ASSERT_EQ(p.size(), 1u);
    EXPECT_EQ(p[0].titel, QStringLiteral("Fehler"));
    EXPECT_TRUE(p[0].enthaelt(QStringLiteral("Keine weiteren Schichtpolygone mehr möglich !"))) << p[0].alles();

    dreiecke(kSchichtpolygoneDigitalisierbar - 1);
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    klick(10, 5);
    klick(20, 5);
    klick(15, 12);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneDigitalisierbar);
    klick(10, 15);
    klick(20, 15);
    klick(15, 20);
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Keine weiteren Schichtpolygone mehr möglich !")))
        << alles(p).toStdString();
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneDigitalisierbar);
    EXPECT_FALSE(schichtpolygone->istaktiv()) << "the limit ends the digitising";

    // 150 saved; two more records added to the file.
    dreiecke(kSchichtpolygoneMax);
    QList<QByteArray> z = zeilen(speichern(QStringLiteral("150.kzq")));
    const qsizetype erster = zeile(z, "P1");
    const qsizetype letzter = zeile(z, "P150");
    ASSERT_GT(erster, 6);
    ASSERT_GT(letzter, erster);
    ASSERT_EQ(z[erster - 6], QByteArray("150\r"));
    const int punkte = z[letzter + 2].trimmed().toInt();
    ASSERT_EQ(punkte, 3);
    const QList<QByteArray> satz = z.mid(letzter - 5, 8 + punkte);
    z[erster - 6] = "152\r";
    for (int n : {152, 151}) {
        QList<QByteArray> s = satz;
        s[5] = QByteArray("P") + QByteArray::number(n) + '\r';
        for (qsizetype i = s.size() - 1; i >= 0; --i)
            z.insert(letzter + 3 + punkte, s[i]);
    }
    ASSERT_TRUE(schreiben(ordner + QStringLiteral("152.kzq"), zusammen(z)));
    schichtpolygone->nullen();
    const size_t vorher = p.size();
    laden(ordner + QStringLiteral("152.kzq"), &p);
    platform::clearResponders();
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneMax);
    EXPECT_GT(p.size(), vorher) << "the polygons beyond 150 were dropped without a word";
    if (p.size() > vorher) {
        EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Zu viele"))) << p.back().alles();
    }
    for (int i = 1; i < kSchichtpolygoneMax; ++i)
        ASSERT_EQ(schichtpolygone->polygon(i).txt1, QStringLiteral("P%1").arg(i));

    // One polygon with 5000 and with 5001 points.
    dreiecke(1);
    speichern(QStringLiteral("1.kzq"));
    for (int n : {kPolygonpunkteMax, kPolygonpunkteMax + 1}) {
        SCOPED_TRACE(n);
        QList<QByteArray> y = zeilen(inhalt(ordner + QStringLiteral("1.kzq")));
        const qsizetype t = zeile(y, "P1");
        ASSERT_GT(t, 0);
        ASSERT_EQ(y[t + 2], QByteArray("3\r"));
        y[t + 2] = QByteArray::number(n) + '\r';
        const QByteArray letzterpunkt = y[t + 5];
        for (int i = 3; i < n; ++i)
            y.insert(t + 6, letzterpunkt);
        const QString name = ordner + QStringLiteral("punkte%1.kzq").arg(n);
        ASSERT_TRUE(schreiben(name, zusammen(y)));
        schichtpolygone->nullen();
        datengesichert = true;
        const size_t davor = p.size();
        laden(name, n > kPolygonpunkteMax ? &p : nullptr);
        platform::clearResponders();
        for (int i = 1; i <= schichtpolygone->getanzschichtpolygone(); ++i)
            EXPECT_LE(schichtpolygone->polygon(i).anzpkte, kPolygonpunkteMax);
        if (n == kPolygonpunkteMax) {
            ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
            EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, kPolygonpunkteMax);
            EXPECT_EQ(p.size(), davor) << alles(p).toStdString();
        } else {
            EXPECT_GT(p.size(), davor) << "a polygon of 5001 points was read without a word";
        }
    }
}

// Four corners give the layers inside their classes: only by the layer's
// reference point at the column's right edge, with a height text that is no
// number read as 0; a cancelled assignment changes nothing; undo and redo;
// the classes and a changed heading survive saving and loading.
TEST_F(Polygonpruefung, ZoneClassesByFourCornersThroughUndoSaveAndReload)
{
    // BK 1 (x 5..6): layers to 2 and 6, reference points (6, 9) and (6, 6).
    profil(1, 5, {2, 6});
    // BK 2 (x 15..16): height text "k. A." counts as 0; with the offset 12
    // its layer's reference point is (16, 10), not (16, 20).
    rks& b2 = profil(2, 15, {4});
    b2.hoehetext = QStringLiteral("k. A.");
    b2.hoeheversatz = 12;
    // A well at x 10: never collected.
    profil(3, 10, {4}, 1);

    Protokoll p;
    // The heading of set 1 is renamed in the definition dialog.
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("aktiv"), QStringLiteral("Erdbau"));
    });
    datengesichert = true;
    befehl(702);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdbau"));
    EXPECT_FALSE(datengesichert) << "a changed heading marks the document changed";

    antworten(&p, QStringLiteral("OK"));
    befehl(703);
    EXPECT_EQ(p.back().titel, QStringLiteral("\"Homogenbereiche\""));
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Sie müssen vier Punkte anklicken.")));
    ASSERT_EQ(aktivereingabemodus(), static_cast<Eingabemodus*>(&vier()));

    // Most of BK 1's column but not its right edge: nothing is collected,
    // no dialog.
    size_t vorher = p.size();
    for (const auto& [x, y] : {std::pair{4.5, 7.0}, {5.9, 7.0}, {5.9, 10.0}, {4.5, 10.0}})
        klick(x, y);
    EXPECT_EQ(p.size(), vorher) << alles(p).toStdString();
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);

    // Clockwise around (6, 9), the well's (11, 9) and (16, 10).
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        const int liste = nach(d, QStringLiteral("verwenden"));
        if (liste)
            d.selectItem(liste, 2); // "3) Erd 3"
    });
    for (const auto& [x, y] : {std::pair{5.5, 8.5}, {5.5, 11.0}, {17.0, 11.0}, {17.0, 8.5}})
        klick(x, y);
    EXPECT_EQ(p.back().titel, QStringLiteral("\"Homogenbereiche\" zuordnen"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[2]->lage(1).homoklassennr[1], 3) << "height text read as 0";
    EXPECT_EQ(bohrprofile[3]->lage(1).homoklassennr[1], 0) << "wells are never collected";

    // Undo takes the assignment back, redo brings it again.
    befehl(201);
    EXPECT_EQ(aktivereingabemodus(), nullptr) << "a command ends the mode";
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[2]->lage(1).homoklassennr[1], 0);
    befehl(202);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(bohrprofile[2]->lage(1).homoklassennr[1], 3);

    // Around (6, 6), cancelled: nothing changes.
    antworten(&p, QStringLiteral("OK"));
    befehl(703);
    antworten(&p, QStringLiteral("Abbruch"));
    for (const auto& [x, y] : {std::pair{5.5, 5.0}, {7.0, 5.0}, {7.0, 7.0}, {5.5, 7.0}})
        klick(x, y);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);

    // A second start while two corners are drawn begins without corners.
    klick(1, 1);
    klick(2, 1);
    EXPECT_EQ(vier().anz, 2);
    antworten(&p, QStringLiteral("OK"));
    befehl(703);
    EXPECT_EQ(vier().anz, 0);
    taste(platform::VK_ESCAPE);
    EXPECT_EQ(aktivereingabemodus(), nullptr);

    // Saved and loaded: the classes and the heading come back.
    speichern(QStringLiteral("zonen.kzq"));
    bohrprofile[1]->lage(1).homoklassennr[1] = 0;
    bohrprofile[2]->lage(1).homoklassennr[1] = 0;
    homogenber->homogen[1].uberschrift = QStringLiteral("Erdarbeiten");
    laden(ordner + QStringLiteral("zonen.kzq"));
    ASSERT_GE(anzbohrprofile, 2);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(bohrprofile[1]->lage(2).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[2]->lage(1).homoklassennr[1], 3);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdbau"));

    // Cancelled explanation: the mode does not start; a cancelled
    // definition dialog changes nothing.
    antworten(&p, QStringLiteral("Abbruch"));
    befehl(703);
    EXPECT_EQ(aktivereingabemodus(), nullptr);
    antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("aktiv"), QStringLiteral("Anders"));
    });
    befehl(702);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdbau"));
}

// The polygon dialog reached by a click in edit mode: a text size and a
// hatching width of 0 are stored as their least values, a negative pen
// width stays; the cancel button keeps the polygon as it was.
TEST_F(Polygonpruefung, PolygonDialogFloorsItsValuesAndCancelKeepsThePolygon)
{
    dreiecke(2);
    rschichtpolygon& q = schichtpolygone->polygon(1);
    q.x[1] = 10;
    q.y[1] = 5;
    q.x[2] = 20;
    q.y[2] = 5;
    q.x[3] = 15;
    q.y[3] = 12;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(602);
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon editieren"));

    antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("Text 1:"), QStringLiteral("weg"));
        setze(d, QStringLiteral("Schriftgröße Text"), QStringLiteral("9"));
    });
    datengesichert = true;
    klick(15, 7);
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon 1"));
    EXPECT_EQ(q.txt1, QStringLiteral("P1"));
    EXPECT_DOUBLE_EQ(q.imagtxt, 35.0);
    EXPECT_TRUE(datengesichert) << "a cancelled dialog changes nothing";

    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("Text 1:"), QStringLiteral("Lehm   "));
        setze(d, QStringLiteral("Schriftgröße Text"), QStringLiteral("0"));
        setze(d, QStringLiteral("Schraffurbreite"), QStringLiteral("0"));
        setze(d, QStringLiteral("Stiftbreite"), QStringLiteral("-2"));
        setze(d, QStringLiteral("Codenummern für Bodenschraffur:"), QStringLiteral("905"), 1);
    });
    klick(15, 7);
    EXPECT_EQ(q.txt1, QStringLiteral("Lehm")) << "trailing blanks are removed";
    EXPECT_DOUBLE_EQ(q.imagtxt, 0.1);
    EXPECT_DOUBLE_EQ(q.schraffbreite, 0.1);
    EXPECT_FLOAT_EQ(q.stift.penwidth, -2.0f);
    EXPECT_EQ(q.bodart[1], 905);
    EXPECT_FALSE(datengesichert);
    // Only two polygons: the arrangement frame is shown.
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Polygon anordnen")));

    // Saved and loaded, the least values stay.
    const Polygonkopie k(q);
    speichern(QStringLiteral("klein.kzq"));
    schichtpolygone->nullen();
    laden(ordner + QStringLiteral("klein.kzq"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
    gleich(k, schichtpolygone->polygon(1), 1);
}

// With two zone sets in use, clearing "verwenden" of one set clears that
// set's class in the collected layers; "löschen" clears every set.
TEST_F(Polygonpruefung, ZoneSetsLeftOutOrClearedLoseTheirClasses)
{
    profil(1, 5, {2, 6});
    homogenber->homogen[2].aktiv = 5;
    bohrprofile[1]->lage(1).homoklassennr[1] = 5;
    bohrprofile[1]->lage(1).homoklassennr[2] = 2;
    bohrprofile[1]->lage(1).homoklassennr[3] = 4; // a set not in use
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(703);
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        std::vector<int> verwenden;
        for (int id : d.ids())
            if (lesbar(d.text(id)) == QStringLiteral("verwenden"))
                verwenden.push_back(id);
        ASSERT_EQ(verwenden.size(), 2u) << "one column per set in use";
        d.selectItem(verwenden[0] + 1, 0); // "1) Erd 1"
        d.setChecked(verwenden[1], false);
    });
    for (const auto& [x, y] : {std::pair{5.5, 8.5}, {5.5, 11.0}, {7.0, 11.0}, {7.0, 8.5}})
        klick(x, y);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 1);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[2], 0) << "a set left out loses its class";
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[3], 0) << "all 15 entries are cleared first";

    antworten(&p, QStringLiteral("löschen"));
    bohrprofile[1]->lage(1).homoklassennr[2] = 2;
    for (const auto& [x, y] : {std::pair{5.5, 8.5}, {5.5, 11.0}, {7.0, 11.0}, {7.0, 8.5}})
        klick(x, y);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 0);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[2], 0);
    taste(platform::VK_ESCAPE);
}

// "Hinzuladen" appends the file's polygons to those present; past 150 the
// surplus is refused with a message, and the polygons present stay.
TEST_F(Polygonpruefung, AppendedPolygonsStopAtTheListLimitWithAMessage)
{
    dreiecke(100);
    speichern(QStringLiteral("hundert.kzq"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 100);

    Protokoll p;
    antwort::dateiwaehlen(ordner + QStringLiteral("hundert.kzq"));
    antworten(&p, QString());
    befehl(103);
    platform::clearResponders();
    EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneMax);
    EXPECT_FALSE(p.empty()) << "50 appended polygons were dropped without a word";
    if (!p.empty()) {
        EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Zu viele"))) << alles(p).toStdString();
    }
    for (int i = 1; i <= 100; ++i)
        ASSERT_EQ(schichtpolygone->polygon(i).txt1, QStringLiteral("P%1").arg(i)) << "present polygons stay";
    for (int i = 101; i < kSchichtpolygoneMax; ++i)
        ASSERT_EQ(schichtpolygone->polygon(i).txt1, QStringLiteral("P%1").arg(i - 100));
}

// A TAB pasted into a zone heading must not shift the other fields of the
// zone block when the document is saved and loaded again.
TEST_F(Polygonpruefung, ATabInAZoneHeadingDoesNotShiftTheZoneBlock)
{
    profil(1, 5, {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    Protokoll p;
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        setze(d, QStringLiteral("aktiv"), QStringLiteral("Erd\tbau"));
    });
    befehl(702);
    const QString kopf = homogenber->homogen[1].uberschrift;
    speichern(QStringLiteral("tab.kzq"));
    homogenber->homogen[1].uberschrift = QStringLiteral("Erdarbeiten");
    laden(ordner + QStringLiteral("tab.kzq"));
    ASSERT_GE(homogenber->anzahl_homo, 5);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, kopf);
    EXPECT_EQ(homogenber->homogen[1].kuerzel, QStringLiteral("E"));
    EXPECT_EQ(homogenber->homogen[1].anzahl, 7);
    EXPECT_EQ(homogenber->homogen[2].uberschrift, QStringLiteral("Rammarbeiten"));
    EXPECT_EQ(homogenber->homogen[5].uberschrift, QStringLiteral("Bohrarbeiten"));
    EXPECT_EQ(homogenber->homogen[5].anzahl, 5);
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
}

// Every editing command whose explanation is cancelled starts no mode and
// leaves the polygons, the saved state and the undo list as they were.
TEST_F(Polygonpruefung, CancelledStartsChangeNothing)
{
    dreiecke(2);
    for (int id : {601, 602, 603, 606, 607, 608}) {
        SCOPED_TRACE(id);
        Protokoll p;
        antworten(&p, QStringLiteral("Abbruch"));
        datengesichert = true;
        const int undos = rueckgaengig->anzahlundo();
        befehl(id);
        EXPECT_EQ(p.size(), 1u);
        EXPECT_FALSE(schichtpolygone->istaktiv());
        EXPECT_EQ(schichtpolygone->getanzschichtpolygone(), 2);
        EXPECT_TRUE(datengesichert);
        EXPECT_EQ(rueckgaengig->anzahlundo(), undos);
        klick(0.35, 1.2); // inside polygon 1: no mode takes the click
        EXPECT_EQ(schichtpolygone->digitalisiert(), 0);
        EXPECT_EQ(schichtpolygone->polygon(1).anzpkte, 3);
    }
}

// The zone file through the definition dialog: saved and loaded again, then
// the dialog cancelled: the definitions and the layers' classes are as
// before. A file with a wrong first line is refused with "Datei ungeeignet!".
TEST_F(Polygonpruefung, ZoneFileInTheDefinitionDialogAndCancel)
{
    profil(1, 5, {2, 6});
    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    const QString datei = ordner + QStringLiteral("zonen.vrd_homo");
    Protokoll p;
    antworten(&p, QStringLiteral("Speichern"));
    antwort::dateiwaehlen(datei);
    antworten(&p, QStringLiteral("Laden"));
    antwort::dateiwaehlen(datei);
    antworten(&p, QStringLiteral("Abbruch"));
    befehl(702);
    EXPECT_TRUE(inhalt(datei).startsWith("Kennung Homogenbereich")) << inhalt(datei).left(40).toStdString();
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3)
        << "cancelling the dialog left the layers' classes cleared by the load";

    bohrprofile[1]->lage(1).homoklassennr[1] = 3;
    const QString falsch = ordner + QStringLiteral("falsch.vrd_homo");
    ASSERT_TRUE(schreiben(falsch, "Kennung Homogenbereiche\r\n1\r\n5\r\nX\r\n{}\r\nX\r\n0\r\n"));
    antworten(&p, QStringLiteral("Laden"));
    antwort::dateiwaehlen(falsch);
    antworten(&p, QStringLiteral("OK"));
    antworten(&p, QStringLiteral("OK"));
    befehl(702);
    bool gemeldet = false;
    for (const Gezeigt& g : p)
        gemeldet = gemeldet || g.enthaelt(QStringLiteral("Datei ungeeignet!"));
    EXPECT_TRUE(gemeldet) << alles(p).toStdString();
    EXPECT_EQ(homogenber->anzahl_homo, 5);
    EXPECT_EQ(homogenber->homogen[1].uberschrift, QStringLiteral("Erdarbeiten"));
    EXPECT_EQ(bohrprofile[1]->lage(1).homoklassennr[1], 3);
}

// A dragged point lands on another polygon's point near the pointer, also
// when no log exists; the polygon of the dragged point itself is no target.
TEST_F(Polygonpruefung, ADraggedPointSnapsToAnotherPolygonsPoint)
{
    dreiecke(2);
    rschichtpolygon& a = schichtpolygone->polygon(1);
    rschichtpolygon& b = schichtpolygone->polygon(2);
    const double pa[][2] = {{10, 5}, {20, 5}, {15, 12}}, pb[][2] = {{25, 5}, {35, 5}, {30, 12}};
    for (int i = 1; i <= 3; ++i) {
        a.x[i] = pa[i - 1][0];
        a.y[i] = pa[i - 1][1];
        b.x[i] = pb[i - 1][0];
        b.y[i] = pb[i - 1][1];
    }
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(606);
    const QPoint ziel = pixel(25, 5);
    maus(M::Move, 20, 5);
    maus(M::LeftDown, 20, 5);
    hclientfenster->sendMouse(M::Move, ziel.x() - 2, ziel.y() + 1);
    hclientfenster->sendMouse(M::LeftUp, ziel.x() - 2, ziel.y() + 1);
    EXPECT_EQ(a.x[2], 25.0);
    EXPECT_EQ(a.y[2], 5.0);
    EXPECT_EQ(b.x[1], 25.0) << "the target stays";
}

// Damaged polygon blocks in a document: a code that is no number, and a
// file that ends inside a polygon, are reported and not read as polygons.
TEST_F(Polygonpruefung, DamagedPolygonBlocksAreReported)
{
    dreiecke(2);
    const QList<QByteArray> z = zeilen(speichern(QStringLiteral("zwei.kzq")));
    const qsizetype t = zeile(z, "P2");
    ASSERT_GT(t, 5);
    struct Fall {
        const char* name;
        QList<QByteArray> zeilen;
    };
    QList<QByteArray> code = z;
    code[t - 5] = "x 0 0 0\r";
    const std::vector<Fall> faelle = {{"code", code}, {"ends", z.mid(0, t + 4)}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString name = ordner + QString::fromLatin1(f.name) + QStringLiteral(".kzq");
        ASSERT_TRUE(schreiben(name, zusammen(f.zeilen)));
        schichtpolygone->nullen();
        datengesichert = true;
        Protokoll p;
        laden(name, &p);
        platform::clearResponders();
        EXPECT_FALSE(p.empty()) << "a damaged polygon block was read without a word";
        for (int i = 1; i <= schichtpolygone->getanzschichtpolygone(); ++i)
            EXPECT_LE(schichtpolygone->polygon(i).anzpkte, 3);
    }
}

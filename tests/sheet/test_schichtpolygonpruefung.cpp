// Layer polygons in the corners the other polygon tests leave alone: snapping
// where two boundaries fall on one point (a layer of no thickness, two logs
// side by side, a log's foot), polygons whose logs are mirrored away after
// they were digitised, point steps at the first and the last point and on an
// edge two polygons share, the document's last slot, polygons carried from
// one document into another on the clipboard, and what the scene paint draws
// for polygons of fewer than three points or crossing themselves.
//
// The sheet view is the known one (1:100, 10 device units a pixel); a
// pixel is 29.7 / 1276.8 m, so the 6-pixel snap reach is about 0.14 m.
#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "graphics/geraet.h"
#include "graphics/stift.h"
#include "graphics/zufall.h"
#include "platform/clipboard.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"
#include "platform/window.h"
#include "profiles/profildaten.h"
#include "sheet/abbildung.h"
#include "sheet/ausrichten.h"
#include "sheet/schichtpolygone.h"
#include "tests/sheet/blattprogramm.h"
#include "tests/sheet/blattansicht.h"
#include "tests/support/dialogantworten.h"
#include "tests/support/protokoll.h"

#include <QFile>
#include <QPoint>
#include <gtest/gtest.h>

#include <array>
#include <tuple>
#include <cmath>
#include <vector>

namespace
{

using M = platform::ClientWindow::MouseEvent;
using platform::TemplateDialog;
using Punkte = std::vector<std::pair<double, double>>;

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

/// One polygon record by value, to compare after a step.
struct Polygonstand {
    rschichtpolygonwerte w;
    Punkte p;
    explicit Polygonstand(const rschichtpolygon& q) : w(q)
    {
        for (int i = 1; i <= q.anzpkte; ++i)
            p.emplace_back(q.x[i], q.y[i]);
    }
};

/// Whether two point lists agree to the 15 digits an undo snapshot keeps.
::testing::AssertionResult nahe(const Punkte& a, const Punkte& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " points, not " << b.size();
    for (size_t i = 0; i < a.size(); ++i)
        for (const auto& [u, v] : {std::pair{a[i].first, b[i].first}, std::pair{a[i].second, b[i].second}})
            if (std::abs(u - v) > 1e-12 * std::max(1.0, std::abs(v)))
                return ::testing::AssertionFailure() << "point " << i + 1 << ": " << u << " against " << v;
    return ::testing::AssertionSuccess();
}

Punkte punkte(const rschichtpolygon& q)
{
    Punkte p;
    for (int i = 1; i <= q.anzpkte; ++i)
        p.emplace_back(q.x[i], q.y[i]);
    return p;
}

/// Whether a record holds the values of `a`; `genau` for steps that only
/// copy, else to the 15 digits a file keeps.
void gleich(const Polygonstand& a, const rschichtpolygon& b, bool genau)
{
    EXPECT_EQ(a.w.anzpkte, b.anzpkte);
    EXPECT_EQ(a.w.txt1, b.txt1);
    EXPECT_EQ(a.w.txt2, b.txt2);
    EXPECT_DOUBLE_EQ(a.w.imagtxt, b.imagtxt);
    EXPECT_DOUBLE_EQ(a.w.schraffbreite, b.schraffbreite);
    EXPECT_FLOAT_EQ(a.w.stift.penwidth, b.stift.penwidth);
    EXPECT_EQ(a.w.stift.r, b.stift.r);
    EXPECT_EQ(a.w.stift.g, b.stift.g);
    EXPECT_EQ(a.w.stift.b, b.stift.b);
    EXPECT_EQ(a.w.rcol.r, b.rcol.r);
    EXPECT_EQ(a.w.rcol.g, b.rcol.g);
    EXPECT_EQ(a.w.rcol.b, b.rcol.b);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(a.w.bodart[k], b.bodart[k]) << "code " << k;
    for (int i = 1; i <= std::min(a.w.anzpkte, b.anzpkte); ++i) {
        const auto [x, y] = a.p[size_t(i - 1)];
        if (genau) {
            ASSERT_EQ(x, b.x[i]) << "point " << i;
            ASSERT_EQ(y, b.y[i]) << "point " << i;
        } else {
            ASSERT_NEAR(x, b.x[i], 1e-13 * std::max(1.0, std::abs(x))) << "point " << i;
            ASSERT_NEAR(y, b.y[i], 1e-13 * std::max(1.0, std::abs(y))) << "point " << i;
        }
    }
}

class SchichtpolygonPruefung : public Blattprogramm
{
  protected:
    QPoint pixel(double x, double y)
    {
        int px = 0, py = 0;
        EXPECT_TRUE(weltzupixel(x, y, px, py)) << x << " " << y;
        return {px, py};
    }
    void mauspx(M e, int px, int py) { hclientfenster->sendMouse(e, px, py); }
    void maus(M e, double x, double y)
    {
        const QPoint q = pixel(x, y);
        mauspx(e, q.x(), q.y());
    }
    void klickpx(int px, int py)
    {
        mauspx(M::Move, px, py);
        mauspx(M::LeftDown, px, py);
        mauspx(M::LeftUp, px, py);
    }
    /// A click `dx`, `dy` pixels beside the world point.
    void klick(double x, double y, int dx = 0, int dy = 0)
    {
        const QPoint q = pixel(x, y);
        klickpx(q.x() + dx, q.y() + dy);
    }
    void rechtsklick(double x, double y, int dx = 0, int dy = 0)
    {
        const QPoint q = pixel(x, y);
        mauspx(M::Move, q.x() + dx, q.y() + dy);
        mauspx(M::RightDown, q.x() + dx, q.y() + dy);
        mauspx(M::RightUp, q.x() + dx, q.y() + dy);
    }
    void ziehen(double x, double y, double nx, double ny, int dx = 0, int dy = 0)
    {
        const QPoint a = pixel(x, y), b = pixel(nx, ny);
        mauspx(M::Move, a.x() + dx, a.y() + dy);
        mauspx(M::LeftDown, a.x() + dx, a.y() + dy);
        mauspx(M::Move, (a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
        mauspx(M::Move, b.x(), b.y());
        mauspx(M::LeftUp, b.x(), b.y());
    }
    void taste(int vk, std::initializer_list<int> gehalten = {})
    {
        for (int k : gehalten)
            platform::keyState().set(k, true);
        hclientfenster->sendKeyDown(vk);
        for (int k : gehalten)
            platform::keyState().set(k, false);
    }
    void zuruecknehmen() { taste(platform::VK_BACK, {platform::VK_MENU}); }
    void befehl(int id) { hclientfenster->sendCommand(id); }

    /// A log at x .. x + 1 with its top at `oben` and layers (depth, codes).
    void log(int nr, float x, float oben, std::initializer_list<std::pair<float, std::array<int, 4>>> lagen)
    {
        if (!bohrprofile[nr]) {
            ASSERT_TRUE(erzeugerks(nr));
        }
        rks& p = *bohrprofile[nr];
        setzerksgrundwerte(p);
        p.xpos = x;
        p.bohrbreite = 1;
        p.myhoehe = oben;
        p.hoehetext = QString::number(oben);
        p.hoeheversatz = 0;
        p.bez = QStringLiteral("BK %1").arg(nr);
        reserviereschichten(p, int(lagen.size()));
        p.schct = int(lagen.size());
        int k = 0;
        for (const auto& [tiefe, codes] : lagen) {
            ++k;
            p.lage(k).tiefe = tiefe;
            p.lage(k).ftxt = QStringLiteral("Lage %1").arg(k);
            for (int c = 1; c <= 4; ++c)
                p.lage(k).bodart[c] = codes[size_t(c - 1)];
        }
        anzbohrprofile = std::max(anzbohrprofile, nr);
    }

    void polygonsetzen(int nr, const Punkte& pkte, const QString& text)
    {
        if (schichtpolygone->getanzschichtpolygone() < nr)
            schichtpolygone->setzeanzahl(nr);
        rschichtpolygon& p = schichtpolygone->polygon(nr);
        p.leeren();
        for (const auto& [x, y] : pkte) {
            ++p.anzpkte;
            p.x[p.anzpkte] = x;
            p.y[p.anzpkte] = y;
        }
        p.txt1 = text;
    }

    /// The mirror dialog answered with OK at axis `a`, polygons ticked or not.
    void spiegeln(Protokoll& p, const QString& achse, bool polygone)
    {
        antworten(&p, QStringLiteral("OK"), [=](TemplateDialog& d) {
            d.setText(nach(d, QStringLiteral("Spiegelachse")), achse);
            const int id = steuerelement(d, QStringLiteral("&Schichtpolygone"));
            ASSERT_NE(id, 0);
            d.setChecked(id, polygone);
        });
        befehl(322);
    }

    QByteArray speichern(const QString& name)
    {
        antwort::dateiwaehlen(ordner + name);
        befehl(105);
        return inhalt(ordner + name);
    }
    void laden(const QString& pfad, Protokoll* p = nullptr)
    {
        antwort::dateiwaehlen(pfad);
        if (p)
            antworten(p, QString());
        befehl(102);
    }

    /// The lines the scene paint draws for the polygons on the trace device.
    static QStringList polygonzeichnung()
    {
        TextTraceDevice trace;
        trace.setObjectMarks(true);
        setzekernelgeraet(OutputDevice::TextTrace, &trace);
        plotgeraet = int(OutputDevice::TextTrace);
        randomSeed = 0;
        EXPECT_TRUE(allesplotten(QString(), true));
        plotgeraet = 0;
        setzekernelgeraet(OutputDevice::TextTrace, nullptr);
        const QString marke = QStringLiteral("object %1 ").arg(int(Szenenobjekt::Schichtpolygone));
        QStringList z;
        bool drin = false;
        for (const QString& l : trace.lines()) {
            if (l.startsWith(QStringLiteral("object ")))
                drin = l.startsWith(marke);
            else if (drin)
                z << l;
        }
        return z;
    }

};

/// Device point of a world point on this sheet (margins 25 and 8 mm).
constexpr double kEinheitenproMeter = 12768 / 29.7;
constexpr double kGeraetNullX = 25 * 12768 / 297.0, kGeraetNullY = 8 * 12768 / 297.0;
double geraetx(double x) { return kGeraetNullX + x * kEinheitenproMeter; }
double geraety(double y) { return kGeraetNullY + y * kEinheitenproMeter; }

std::vector<double> zahlen(const QString& l)
{
    std::vector<double> w;
    for (const QString& s : l.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (ok)
            w.push_back(v);
    }
    return w;
}

/// Whether a drawn line runs between the two device points (either way).
bool strecke(const QStringList& z, double x1, double y1, double x2, double y2)
{
    auto nah = [](double a, double b) { return std::abs(a - b) < 2.0; };
    for (const QString& l : z) {
        if (!l.startsWith(QStringLiteral("line ")))
            continue;
        const std::vector<double> w = zahlen(l);
        if (w.size() < 4)
            continue;
        if ((nah(w[0], x1) && nah(w[1], y1) && nah(w[2], x2) && nah(w[3], y2)) ||
            (nah(w[0], x2) && nah(w[1], y2) && nah(w[2], x1) && nah(w[3], y1)))
            return true;
    }
    return false;
}

} // namespace

// Boundaries that fall on one point: a layer of no thickness below layer 1,
// the right edge of one log on the left edge of the next, the foot of a log.
// The snapped click lands exactly on the point and the polygon takes the
// codes of the boundary found first (the upper layer, the first log); each
// polygon takes all four codes of its own snap.
TEST_F(SchichtpolygonPruefung, SnapsWhereBoundariesCoincideTakeTheFirstFound)
{
    // BK 1 at 10..11, top 10: layer 1 to 2 m, layer 2 also to 2 m (no
    // thickness), layer 3 to 6 m: boundaries at 8, 8 and the foot at 4.
    log(1, 10, 10, {{2, {30, 20, 0, 0}}, {2, {40, 41, 42, 43}}, {6, {10, 11, 12, 13}}});
    // BK 2 at 11..12 beside it, same top: layer 1 to 2 m, layer 2 to 6 m.
    log(2, 11, 10, {{2, {50, 0, 0, 0}}, {6, {60, 61, 0, 0}}});

    struct Fall {
        const char* was;
        double x, y;
        int dx, dy;
        std::array<int, 4> codes;
    };
    const Fall faelle[] = {
        {"left edge at the layer of no thickness", 10, 8, -2, 2, {30, 20, 0, 0}},
        {"shared edge of the two logs", 11, 8, 0, -3, {30, 20, 0, 0}},
        {"foot of BK 1, left", 10, 4, -3, 1, {10, 11, 12, 13}},
        {"foot shared by both logs", 11, 4, 1, 2, {10, 11, 12, 13}},
        {"foot of BK 2, right", 12, 4, 3, -1, {60, 61, 0, 0}},
        {"top of BK 2, right", 12, 10, 2, -2, {50, 0, 0, 0}},
        {"top shared by both logs", 11, 10, 0, 3, {30, 20, 0, 0}},
    };
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    int nr = 0;
    for (const Fall& f : faelle) {
        ++nr;
        // Two corners far from every log and every earlier polygon first,
        // then the snapped one.
        const double fx = 20 + 3.0 * nr;
        klick(fx, 15);
        klick(fx + 2, 15);
        klick(f.x, f.y, f.dx, f.dy);
        antworten(&p, QStringLiteral("OK"));
        taste(platform::VK_RETURN);
        ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), nr) << f.was << " " << verlauf(p);
        const rschichtpolygon& q = schichtpolygone->polygon(nr);
        SCOPED_TRACE(f.was);
        ASSERT_EQ(q.anzpkte, 3);
        EXPECT_NEAR(q.x[3], f.x, 1e-6) << "snapped onto the boundary";
        EXPECT_NEAR(q.y[3], f.y, 1e-6);
        for (int c = 1; c <= 4; ++c)
            EXPECT_EQ(q.bodart[c], f.codes[size_t(c - 1)]) << "code " << c;
    }

    // A dragged point snaps onto a foot and onto the boundary of no
    // thickness the same way, and takes no codes with it.
    antworten(&p, QStringLiteral("OK"));
    befehl(606);
    ASSERT_EQ(schichtpolygone->modus(), Polygonmodus::punkteverschieben_);
    const rschichtpolygon& q = schichtpolygone->polygon(1);
    const QPoint fuss = pixel(12, 4), null = pixel(10, 8);
    for (const auto& [ziel, x, y] : {std::tuple{fuss, 12.0, 4.0}, std::tuple{null, 10.0, 8.0}}) {
        const QPoint von = pixel(q.x[1], q.y[1]);
        mauspx(M::Move, von.x(), von.y());
        mauspx(M::LeftDown, von.x(), von.y());
        mauspx(M::Move, ziel.x() + 10, ziel.y() + 10);
        mauspx(M::Move, ziel.x() + 3, ziel.y() - 2);
        mauspx(M::LeftUp, ziel.x() + 3, ziel.y() - 2);
        EXPECT_NEAR(q.x[1], x, 1e-6);
        EXPECT_NEAR(q.y[1], y, 1e-6);
        EXPECT_EQ(q.bodart[1], 30);
        EXPECT_EQ(q.bodart[2], 20);
        EXPECT_EQ(q.anzpkte, 3);
    }
}

// Polygons hold their own points: mirroring the logs alone leaves a polygon
// snapped to them where it was, with its codes; mirroring polygons and logs
// together moves both, a new polygon then snaps to the mirrored boundary,
// mirroring twice gives the points back exactly, and one undo takes back one
// mirroring of logs and polygons alike. A cancelled mirror dialog changes
// nothing.
TEST_F(SchichtpolygonPruefung, PolygonsStayPutOrFollowWhenTheirLogsAreMirrored)
{
    log(1, 10, 10, {{2, {30, 20, 0, 0}}, {6, {10, 0, 0, 0}}});
    Protokoll p;
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    klick(11, 8, 2, -2); // snaps to (11, 8)
    klick(15.5, 8);
    klick(13.25, 12.5);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << verlauf(p);
    antworten(&p, QStringLiteral("OK"));
    befehl(316); // any command ends the digitising first
    ASSERT_FALSE(schichtpolygone->istaktiv());
    const Punkte vorher = punkte(schichtpolygone->polygon(1));
    ASSERT_NEAR(vorher[0].first, 11, 1e-6);
    ASSERT_EQ(schichtpolygone->polygon(1).bodart[1], 30);

    // Cancelled: nothing moves.
    antworten(&p, QStringLiteral("Abbruch"));
    befehl(322);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 10);
    EXPECT_EQ(punkte(schichtpolygone->polygon(1)), vorher);

    // Logs only.
    spiegeln(p, QStringLiteral("20"), false);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 29) << "2 * 20 - (10 + 1)";
    EXPECT_EQ(punkte(schichtpolygone->polygon(1)), vorher) << "the polygon stays where it was";
    EXPECT_EQ(schichtpolygone->polygon(1).bodart[1], 30);
    EXPECT_EQ(schichtpolygone->polygon(1).bodart[2], 20);
    EXPECT_FALSE(polygonzeichnung().isEmpty()) << "the polygon is still drawn";
    befehl(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 10);

    // Logs and polygons.
    spiegeln(p, QStringLiteral("20"), true);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 29);
    const rschichtpolygon& q = schichtpolygone->polygon(1);
    for (int i = 1; i <= 3; ++i)
        EXPECT_NEAR(q.x[i], 40 - vorher[size_t(i - 1)].first, 1e-12) << i;
    EXPECT_NEAR(q.x[1], 29, 1e-6) << "on the mirrored log's left edge";

    // A new polygon snaps to the mirrored boundary, not to the old place.
    antworten(&p, QStringLiteral("OK"));
    befehl(601);
    klick(30, 4, 3, 1);
    klick(34, 3);
    klick(33, 1);
    antworten(&p, QStringLiteral("OK"));
    taste(platform::VK_RETURN);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 2) << verlauf(p);
    EXPECT_NEAR(schichtpolygone->polygon(2).x[1], 30, 1e-6);
    EXPECT_NEAR(schichtpolygone->polygon(2).y[1], 4, 1e-6);
    EXPECT_EQ(schichtpolygone->polygon(2).bodart[1], 10) << "the foot's layer";
    befehl(201); // the second polygon
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);

    // Twice at 20 gives the points back; undo takes back one mirroring.
    spiegeln(p, QStringLiteral("20"), true);
    EXPECT_TRUE(nahe(punkte(schichtpolygone->polygon(1)), vorher)) << "mirrored twice";
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 10);
    befehl(201);
    EXPECT_FLOAT_EQ(bohrprofile[1]->xpos, 29);
    EXPECT_NEAR(schichtpolygone->polygon(1).x[1], 40 - vorher[0].first, 1e-12);
    EXPECT_EQ(schichtpolygone->polygon(1).bodart[1], 30) << "the codes survive undo";
}

// Two squares sharing the edge x = 6: S1 (2,5) (6,5) (6,9) (2,9) and
// S2 (6,5) (10,5) (10,9) (6,9). Every point step goes to the polygon found
// first (S1) and leaves S2 as it is; the first and the last point are
// inserted, deleted and dragged like any other, and [Alt]+[Rück] gives each
// polygon back exactly.
TEST_F(SchichtpolygonPruefung, PointStepsOnASharedEdgeAndAtTheEnds)
{
    const Punkte s1 = {{2, 5}, {6, 5}, {6, 9}, {2, 9}};
    const Punkte s2 = {{6, 5}, {10, 5}, {10, 9}, {6, 9}};
    auto setzen = [&] {
        schichtpolygone->setzeanzahl(2);
        polygonsetzen(1, s1, QStringLiteral("S1"));
        polygonsetzen(2, s2, QStringLiteral("S2"));
    };
    setzen();
    Protokoll p;
    const rschichtpolygon& a = schichtpolygone->polygon(1);
    const rschichtpolygon& b = schichtpolygone->polygon(2);

    // Insertions (left press) and deletions (right press).
    antworten(&p, QStringLiteral("OK"));
    befehl(608);
    ASSERT_TRUE(schichtpolygone->istaktiv());
    struct Schritt {
        const char* was;
        bool links;
        double x, y;
        Punkte s1danach;
    };
    const Schritt schritte[] = {
        {"insert on the shared edge", true, 6, 7, {{2, 5}, {6, 5}, {-1, -1}, {6, 9}, {2, 9}}},
        {"insert on the closing edge", true, 2, 7, {{2, 5}, {6, 5}, {6, 9}, {2, 9}, {-1, -1}}},
        {"insert on the first edge", true, 4, 5, {{2, 5}, {-1, -1}, {6, 5}, {6, 9}, {2, 9}}},
        {"delete the first point", false, 2, 5, {{6, 5}, {6, 9}, {2, 9}}},
        {"delete the last point", false, 2, 9, {{2, 5}, {6, 5}, {6, 9}}},
        {"delete the shared corner", false, 6, 5, {{2, 5}, {6, 9}, {2, 9}}},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        setzen();
        if (s.links)
            klick(s.x, s.y, 1, 0);
        else
            rechtsklick(s.x, s.y, 1, 1);
        ASSERT_EQ(a.anzpkte, int(s.s1danach.size())) << verlauf(p);
        for (size_t i = 0; i < s.s1danach.size(); ++i) {
            const auto [x, y] = s.s1danach[i];
            if (x < 0) { // the press position
                EXPECT_NEAR(a.x[int(i) + 1], s.x, 0.05) << i;
                EXPECT_NEAR(a.y[int(i) + 1], s.y, 0.05) << i;
            } else {
                EXPECT_EQ(a.x[int(i) + 1], x) << i;
                EXPECT_EQ(a.y[int(i) + 1], y) << i;
            }
        }
        EXPECT_EQ(punkte(b), s2) << "the other square is untouched";
        zuruecknehmen();
        EXPECT_EQ(punkte(a), s1) << "taken back";
        EXPECT_EQ(punkte(b), s2);
    }

    // Dragging: the shared corner (6, 9) moves in S1 only; the first and the
    // last point move alone.
    antworten(&p, QStringLiteral("OK"));
    befehl(606);
    const struct {
        const char* was;
        double x, y, nx, ny;
        int nr;
    } zuege[] = {
        {"shared corner", 6, 9, 6.5, 12, 3},
        {"first point", 2, 5, 0.5, 3, 1},
        {"last point", 2, 9, 0.5, 11, 4},
    };
    for (const auto& z : zuege) {
        SCOPED_TRACE(z.was);
        setzen();
        ziehen(z.x, z.y, z.nx, z.ny, 1, 1);
        ASSERT_EQ(a.anzpkte, 4);
        for (int i = 1; i <= 4; ++i) {
            if (i == z.nr) {
                EXPECT_NEAR(a.x[i], z.nx, 0.05);
                EXPECT_NEAR(a.y[i], z.ny, 0.05);
            } else {
                EXPECT_EQ(a.x[i], s1[size_t(i - 1)].first) << i;
                EXPECT_EQ(a.y[i], s1[size_t(i - 1)].second) << i;
            }
        }
        EXPECT_EQ(punkte(b), s2);
        zuruecknehmen();
        EXPECT_EQ(punkte(a), s1);
    }

    // By value: cancel on the first point changes nothing; OK on the last
    // one takes both values.
    setzen();
    antworten(&p, QStringLiteral("OK"));
    befehl(607);
    antworten(&p, QStringLiteral("Abbruch"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("x [")), QStringLiteral("99"));
        d.setText(nach(d, QStringLiteral("y [")), QStringLiteral("99"));
    });
    datengesichert = true;
    klick(2, 5, 1, 1);
    EXPECT_EQ(punkte(a), s1);
    EXPECT_TRUE(datengesichert) << "a cancelled point dialog leaves the document saved";
    ASSERT_FALSE(p.empty());
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon 1 Punkt-Nr. 1"));
    antworten(&p, QStringLiteral("OK"), [](TemplateDialog& d) {
        d.setText(nach(d, QStringLiteral("x [")), QStringLiteral("-0.5"));
        d.setText(nach(d, QStringLiteral("y [")), QStringLiteral("12.5"));
    });
    klick(2, 9, 1, 1);
    EXPECT_EQ(p.back().titel, QStringLiteral("Schichtpolygon 1 Punkt-Nr. 4"));
    EXPECT_EQ(a.x[4], -0.5);
    EXPECT_EQ(a.y[4], 12.5);
    EXPECT_FALSE(datengesichert);
    befehl(201);
    EXPECT_EQ(punkte(schichtpolygone->polygon(1)), s1) << "undo of the point dialog";
}

// A polygon with all its values at odd corners is copied in one document
// and pasted into a new one unchanged and selected; that document saved and
// loaded again holds it unchanged too, with the pen width written in the
// 23-character exponent form.
TEST_F(SchichtpolygonPruefung, APolygonTravelsIntoANewDocumentAndBack)
{
    polygonsetzen(1, {{0.001, -3.5}, {1234.5678901234, 7.25}, {-2, 1e-7}, {12, 99.999}},
                  QStringLiteral("Geschiebemergel, weich"));
    rschichtpolygon& q = schichtpolygone->polygon(1);
    q.txt2 = QStringLiteral("  Größe ~ \"Ü\"");
    q.bodart[1] = 905;
    q.bodart[2] = 849;
    q.bodart[3] = 30;
    q.bodart[4] = 0;
    q.rcol = {0, 128, 255};
    q.stift = {-1.0f, 1, 2, 3};
    q.schraffbreite = 0.1;
    q.imagtxt = 1.0;
    q.selek = true;
    polygonsetzen(2, {{20, 20}, {22, 20}, {21, 22}}, QStringLiteral("bleibt"));
    const Polygonstand stand(q);

    befehlausfuehren(204);
    datengesichert = true;
    befehlausfuehren(101);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 0) << "a new document has no polygons";
    befehlausfuehren(205);
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1) << "only the selected polygon was copied";
    EXPECT_TRUE(schichtpolygone->istselektiert(1));
    {
        SCOPED_TRACE("pasted");
        gleich(stand, schichtpolygone->polygon(1), false);
    }

    const QByteArray datei = speichern(QStringLiteral("kopie.kzq"));
    EXPECT_TRUE(datei.contains("\n1 2 3 -1.00000000000000E+0000\r") || datei.contains("\n1 2 3 -1.00000000000000E+0000\n"))
        << "the pen line";
    EXPECT_TRUE(datei.contains("905 849 30 0")) << "the codes as integers";
    schichtpolygone->nullen();
    laden(ordner + QStringLiteral("kopie.kzq"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), 1);
    SCOPED_TRACE("saved and loaded");
    gleich(stand, schichtpolygone->polygon(1), false);
}

// A document with exactly as many polygons as the list holds loads them all
// without a word; one more polygon in the block is reported ("Zu viele ...")
// and the first 150 keep their places, the 150th whole, not overwritten.
TEST_F(SchichtpolygonPruefung, AFullListLoadsAndOneMoreIsReported)
{
    schichtpolygone->setzeanzahl(kSchichtpolygoneMax);
    for (int i = 1; i <= kSchichtpolygoneMax; ++i)
        polygonsetzen(i, {{0.25 * i, 1}, {0.25 * i + 0.2, 1}, {0.25 * i + 0.1, 2}}, QStringLiteral("P%1").arg(i));
    schichtpolygone->polygon(kSchichtpolygoneMax).bodart[1] = 30;
    const Polygonstand letzter150(schichtpolygone->polygon(kSchichtpolygoneMax));
    QList<QByteArray> z = speichern(QStringLiteral("150.kzq")).split('\n');

    schichtpolygone->nullen();
    laden(ordner + QStringLiteral("150.kzq"));
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneMax) << "150 load without a box";
    gleich(letzter150, schichtpolygone->polygon(kSchichtpolygoneMax), false);

    qsizetype letzter = -1, erster = -1;
    for (qsizetype i = 0; i < z.size(); ++i) {
        if (z[i].trimmed() == "P1" && erster < 0)
            erster = i;
        if (z[i].trimmed() == "P150")
            letzter = i;
    }
    ASSERT_GT(erster, 6);
    ASSERT_GT(letzter, erster);
    ASSERT_EQ(z[erster - 6].trimmed(), QByteArray("150"));
    ASSERT_EQ(z[letzter + 2].trimmed(), QByteArray("3"));
    const QByteArray ende = z[erster - 6].endsWith('\r') ? QByteArray("\r") : QByteArray();
    z[erster - 6] = "151" + ende;
    // Record 151: four points, its own text, codes and colour.
    const QList<QByteArray> satz = {"812 0 0 0" + ende,
                                    "1 2 3" + ende,
                                    "4 5 6  2.00000000000000E-0001" + ende,
                                    " 2.00000000000000E+0000" + ende,
                                    " 3.50000000000000E+0001" + ende,
                                    "P151" + ende,
                                    "zweite Zeile" + ende,
                                    "4" + ende,
                                    " 1.00000000000000E+0000  1.00000000000000E+0000" + ende,
                                    " 5.00000000000000E+0000  1.00000000000000E+0000" + ende,
                                    " 5.00000000000000E+0000  4.00000000000000E+0000" + ende,
                                    " 1.00000000000000E+0000  4.00000000000000E+0000" + ende};
    // P150's record ends with the three point lines after its count.
    const qsizetype nach150 = letzter + 3 + 3;
    for (qsizetype i = satz.size() - 1; i >= 0; --i)
        z.insert(nach150, satz[i]);
    ASSERT_TRUE(schreiben(ordner + QStringLiteral("151.kzq"), z.join('\n')));
    schichtpolygone->nullen();
    Protokoll p;
    laden(ordner + QStringLiteral("151.kzq"), &p);
    platform::clearResponders();
    ASSERT_EQ(schichtpolygone->getanzschichtpolygone(), kSchichtpolygoneMax);
    ASSERT_FALSE(p.empty()) << "the surplus polygon was dropped without a word";
    EXPECT_TRUE(p.back().enthaelt(QStringLiteral("Zu viele"))) << p.back().alles();
    for (int i = 1; i < kSchichtpolygoneMax; ++i)
        ASSERT_EQ(schichtpolygone->polygon(i).txt1, QStringLiteral("P%1").arg(i));
    gleich(letzter150, schichtpolygone->polygon(kSchichtpolygoneMax), false);
}

// What the scene paint draws for polygons of fewer than three points: the
// outline (for two points there and back), but no clip outline and so no
// signatures, patterns or hatchings; a polygon without points draws nothing
// of itself, not even its text. A polygon crossing itself is filled,
// outlined along all its edges and clipped along all its corners.
TEST_F(SchichtpolygonPruefung, FewPointsDrawNoHatchingAndACrossingPolygonDrawsWhole)
{
    blattrandlinks = 25;
    blattrandunten = 8;
    bildschirmsignaturen = JA;
    farbfuellungprofile = 5;
    for (int code : {30, 812, 905}) {
        SCOPED_TRACE(code);
        schichtpolygone->setzeanzahl(2);
        polygonsetzen(1, {{10, 5}, {20, 14}}, QString());
        polygonsetzen(2, {}, QStringLiteral("Leer"));
        for (int nr : {1, 2}) {
            schichtpolygone->polygon(nr).bodart[1] = code;
            schichtpolygone->polygon(nr).rcol = {11, 22, 33};
        }
        const QStringList z = polygonzeichnung();
        const QString alles = z.join(QLatin1Char('\n'));
        EXPECT_TRUE(strecke(z, geraetx(10), geraety(5), geraetx(20), geraety(14))) << alles.toStdString();
        for (const QString& l : z)
            EXPECT_FALSE(l.startsWith(QStringLiteral("clip")) && !l.startsWith(QStringLiteral("cliprect"))) << "no clip for fewer than 3 points: " << l.toStdString();
        EXPECT_FALSE(alles.contains(QStringLiteral("\"Leer\""))) << "no text for a polygon without points";
    }

    // A bow tie (10,5) (20,15) (20,5) (10,15) with a hatching.
    schichtpolygone->setzeanzahl(1);
    polygonsetzen(1, {{10, 5}, {20, 15}, {20, 5}, {10, 15}}, QStringLiteral("X"));
    rschichtpolygon& q = schichtpolygone->polygon(1);
    q.rcol = {12, 34, 56};
    q.bodart[1] = 812;
    const QStringList z = polygonzeichnung();
    const QString alles = z.join(QLatin1Char('\n'));
    const double xl = geraetx(10), xr = geraetx(20), yu = geraety(5), yo = geraety(15);
    EXPECT_TRUE(alles.contains(QStringLiteral("fill 12 34 56"))) << alles.left(2000).toStdString();
    EXPECT_TRUE(strecke(z, xl, yu, xr, yo));
    EXPECT_TRUE(strecke(z, xr, yo, xr, yu));
    EXPECT_TRUE(strecke(z, xr, yu, xl, yo));
    EXPECT_TRUE(strecke(z, xl, yo, xl, yu)) << "the closing edge";
    bool clip = false;
    for (const QString& l : z)
        if (l.startsWith(QStringLiteral("clip"))) {
            const std::vector<double> w = zahlen(l);
            bool alle = true;
            for (const auto& [x, y] : {std::pair{xl, yu}, {xr, yo}, {xr, yu}, {xl, yo}}) {
                bool da = false;
                for (size_t i = 0; i + 1 < w.size(); ++i)
                    da = da || (std::abs(w[i] - x) < 2.0 && std::abs(w[i + 1] - y) < 2.0);
                alle = alle && da;
            }
            clip = clip || alle;
        }
    EXPECT_TRUE(clip) << alles.left(3000).toStdString();
    EXPECT_TRUE(alles.contains(QStringLiteral("\"X\""))) << "the text of the crossing polygon";
}

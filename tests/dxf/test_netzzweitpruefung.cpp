// A second look at the triangulator and the mesh plot where a caller leaves
// the main road: the count box after a net held is deleted or extended, a
// run that makes no triangle with its report switched on, too few points
// beside a net held, a stopped run with its report switched on, a silent
// run that a right click cannot stop, the limit of 15000 triangles taken
// exactly and passed by one cell; an inner element whose three edges are
// all shared, mesh drawings stopped before the first element and among the
// numbers, zones of no material and of materials beyond the colour table,
// the picture window of points on one line, the picture window typed in
// another scale than the plot space, and the buttons of the mesh dialog.
#include "plottest.h"

#include "base/dateidienste.h"
#include "dialogs/statusbar.h"
#include "dxf/plotisos.h"
#include "dxf/plotnetz.h"
#include "graphics/stift.h"
#include "platform/modal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <thread>
#include <utility>
#include <vector>

using namespace plottest;

namespace
{

using Tri = std::array<qint32, 3>;
using Punkte = std::vector<std::pair<double, double>>;

struct Lauf {
    bool ok = false;
    qint32 kel = 0;
    std::vector<Tri> dreiecke;
    std::vector<double> x{0}, y{0};
};

// Triangulates the points with `iso` into arrays of room for `kapazitaet`
// triangles; `vorher` triangles are in the array on entry.
Lauf netzlauf(tiso& iso, const Punkte& punkte, qint32 kapazitaet, const std::vector<Tri>& vorher = {})
{
    Lauf l;
    for (const auto& [px, py] : punkte) {
        l.x.push_back(px);
        l.y.push_back(py);
    }
    std::vector<qint32> inz(3 * size_t(kapazitaet) + 4, -7), boa(size_t(kapazitaet) + 2, -7);
    for (size_t k = 0; k < vorher.size(); ++k) {
        for (size_t i = 0; i < 3; ++i)
            inz[3 * k + 1 + i] = vorher[k][i];
        boa[k + 1] = 1;
    }
    l.kel = qint32(vorher.size());
    l.ok = iso.autonetz(l.kel, qint32(punkte.size()), kapazitaet, inz.data(), l.x.data(), l.y.data(), boa.data());
    EXPECT_EQ(inz[3 * size_t(kapazitaet) + 1], -7) << "triangle array written beyond its room";
    for (qint32 k = 1; k <= std::min(l.kel, kapazitaet); ++k)
        l.dreiecke.push_back({inz[3 * size_t(k) - 2], inz[3 * size_t(k) - 1], inz[3 * size_t(k)]});
    return l;
}

// Keeps title "/" text of the next n message boxes, answering `knopf`.
void boxen(QStringList& texte, int n, int knopf = 1)
{
    for (int i = 0; i < n; ++i)
        platform::queueResponder([&texte, knopf](platform::ModalRequest& r) {
            texte << r.title + QLatin1Char('/') + r.text;
            return knopf;
        });
}

// A status bar without a window that keeps every text put into part 1.
class MitschreibendeStatuszeile : public tstatusbar
{
  public:
    MitschreibendeStatuszeile() : tstatusbar(nullptr, 4, QStringLiteral("test")) {}
    void setzetext(const QString& text, int teil, int) override
    {
        if (teil == 1)
            texte << text;
    }
    QString holetext(int) const override { return texte.isEmpty() ? QString() : texte.back(); }
    QStringList texte;
};

// Puts the recording status bar in place for the life of the object.
struct Statuszeilentausch {
    Statuszeilentausch() : vorher(statusbar) { statusbar = &zeile; }
    ~Statuszeilentausch() { statusbar = vorher; }
    MitschreibendeStatuszeile zeile;
    tstatusbar* vorher;
};

// Nx x Ny points at whole numbers.
Punkte raster(int nx, int ny)
{
    Punkte p;
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i)
            p.push_back({double(i), double(j)});
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Triangulation

TEST(NetzZweitTriangulation, TheCountBoxNamesTheTrianglesOfThisRun)
{
    // The square's two triangles are there; a fifth point right of it. The
    // user answers the question, reads the quality report over the whole
    // net and then the count: "löschen" makes all three anew, "ergänzen"
    // adds the one triangle right of the square.
    const Punkte punkte = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {20, 5}};
    struct Fall {
        int knopf;
        const char* anzahl;
    };
    for (const Fall& f : {Fall{1, "Info/3 Elemente erzeugt"}, Fall{2, "Info/1 Elemente erzeugt"}}) {
        SCOPED_TRACE(f.knopf);
        tiso iso;
        Statuszeilentausch status;
        QStringList texte;
        boxen(texte, 1, f.knopf);
        boxen(texte, 2, 1);
        const Lauf l = netzlauf(iso, punkte, 20, {{3, 4, 1}, {3, 1, 2}});
        EXPECT_TRUE(l.ok);
        EXPECT_EQ(l.kel, 3);
        ASSERT_EQ(texte.size(), 3);
        EXPECT_EQ(texte[0], QStringLiteral("Bestätigen/Dreiecksnetz bereits vorhanden !"));
        // The square's halves have the ratio 1 + √2, the isosceles triangle
        // (10,0), (20,5), (10,10) a smaller one.
        EXPECT_TRUE(texte[1].startsWith(QStringLiteral("Info/Maximales Radienverhältnis = 2.4142 in Dreieck ")))
            << texte[1].toStdString();
        EXPECT_EQ(texte[2], QString::fromUtf8(f.anzahl));
        EXPECT_EQ(status.zeile.texte, (QStringList{QStringLiteral("Triangulation"), QString()}));
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
}

TEST(NetzZweitTriangulation, TooFewPointsAreRefusedBeforeAnyQuestionAboutTheNetHeld)
{
    // Two points and a net in the array: the refusal comes first, so the
    // question about the net held is not asked and the count stays; a
    // silent run shows nothing at all.
    for (qint32 hinweise : {5, 6}) {
        SCOPED_TRACE(hinweise);
        tiso iso;
        iso.mitautonetzhinweisen = hinweise;
        QStringList texte;
        boxen(texte, 2);
        const Lauf l = netzlauf(iso, {{0, 0}, {10, 0}}, 10, {{1, 2, 1}});
        EXPECT_FALSE(l.ok);
        EXPECT_EQ(l.kel, 1);
        EXPECT_EQ(texte, hinweise == 5 ? QStringList{QStringLiteral("Fehler/Weniger als 3 Punkte !")} : QStringList{});
        platform::clearResponders();
    }
}

TEST(NetzZweitTriangulation, AStoppedRunWithItsReportSwitchedOnShowsNeitherReportNorCount)
{
    // The user stops the square's net after its first triangle with "ja":
    // the run ends false with that triangle counted, and neither the
    // quality report nor the count box follows.
    ausgabegeraet = 0;
    bool einmal = true;
    setzeausgabeabbruch([&einmal] { return std::exchange(einmal, false); });
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    tiso iso;
    QStringList texte;
    boxen(texte, 3);
    const Lauf l = netzlauf(iso, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, 10);
    setzeausgabeabbruch({});
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.kel, 1);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Bestätigen/Triangulation wirklich abbrechen ?")}));
    EXPECT_DOUBLE_EQ(iso.rarifest, 20.0);
    platform::clearResponders();
}

TEST(NetzZweitTriangulation, ARunWithoutTrianglesReportsOnlyTheirCount)
{
    // Points on a line: the run completes, the quality report has nothing
    // to say and stays away; the count box says 0.
    tiso iso;
    QStringList texte;
    boxen(texte, 2);
    const Lauf l = netzlauf(iso, {{0, 0}, {3, 1}, {6, 2}, {9, 3}}, 10);
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.kel, 0);
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Info/0 Elemente erzeugt")}));
    EXPECT_DOUBLE_EQ(iso.rarifest, 20.0) << "no report, no new threshold";
    platform::clearResponders();
}

TEST(NetzZweitTriangulation, ASilentRunIsNotStoppedByARightClick)
{
    // The abort poll says yes on every asking: a silent run neither asks
    // nor stops, and makes the whole net.
    ausgabegeraet = 0;
    setzeausgabeabbruch([] { return true; });
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    tiso iso;
    iso.mitautonetzhinweisen = 6;
    Punkte p = raster(4, 4);
    const Lauf l = netzlauf(iso, p, 40);
    setzeausgabeabbruch({});
    EXPECT_TRUE(l.ok);
    EXPECT_EQ(l.kel, 18);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

TEST(NetzZweitTriangulation, FifteenThousandTrianglesAreTakenOneCellMoreIsTooMany)
{
    // 76 x 101 points give 2 · 75 · 100 = 15000 triangles: exactly the
    // limit, taken into an array of that room. One more point inside a cell
    // gives 15002, and the run refuses them with its message although the
    // caller's array would hold them.
    const Punkte p = raster(76, 101);
    {
        tiso iso;
        iso.mitautonetzhinweisen = 6;
        const Lauf l = netzlauf(iso, p, 15000);
        EXPECT_TRUE(l.ok);
        EXPECT_EQ(l.kel, 15000);
    }
    Punkte mehr = p;
    mehr.push_back({0.5, 0.3});
    tiso iso;
    iso.autonetzmitdia = false;
    QStringList texte;
    boxen(texte, 1);
    const Lauf l = netzlauf(iso, mehr, 15100);
    EXPECT_FALSE(l.ok);
    EXPECT_EQ(l.kel, 0) << "a failed run leaves the caller's count";
    EXPECT_EQ(texte, (QStringList{QStringLiteral("Fehler/Zu viele Dreiecke !")}));
    platform::clearResponders();
}

// ---------------------------------------------------------------------------
// Mesh plot

namespace
{

// A triangle of side 2000 cut at its side midpoints into four; the inner
// one is element 1 and shares each of its edges with one of the corners.
Punktmenge viertel(const std::array<qint32, 4>& material)
{
    Punktmenge p;
    p.punkt(0, 0, 0);       // 1
    p.punkt(2000, 0, 0);    // 2
    p.punkt(1000, 1732, 0); // 3
    p.punkt(1000, 0, 0);    // 4
    p.punkt(1500, 866, 0);  // 5
    p.punkt(500, 866, 0);   // 6
    p.dreieck(4, 5, 6, material[0]);
    p.dreieck(1, 4, 6, material[1]);
    p.dreieck(4, 2, 5, material[2]);
    p.dreieck(6, 5, 3, material[3]);
    return p;
}

class NetzZweitBild : public PlotTest
{
  protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        alteFarben = farbtabelle;
    }
    void TearDown() override
    {
        farbtabelle = alteFarben;
        setzeausgabeabbruch({});
        PlotTest::TearDown();
    }
    size_t linien() const
    {
        size_t n = 0;
        for (const QString& z : trace.lines())
            n += z.startsWith(QStringLiteral("line "));
        return n;
    }
    QStringList fuellfarben() const
    {
        QStringList r;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("fill ")))
                r << z.section(QLatin1Char(' '), 1, 3);
        return r;
    }

    decltype(farbtabelle) alteFarben{};
};

} // namespace

TEST_F(NetzZweitBild, AnInnerElementWithThreeSharedEdgesHasNoOutline)
{
    struct Fall {
        std::array<qint32, 4> material;
        // per element: flags of edges 1..3 and 1 + shared edges
        std::array<std::array<int, 4>, 4> strich;
        size_t umriss; // lines drawn by the outline
    };
    const Fall faelle[] = {
        // One material: the inner element is closed on all sides, each
        // corner keeps its two outer edges; the outline is the big triangle.
        {{1, 1, 1, 1}, {{{0, 0, 0, 4}, {1, 0, 1, 2}, {1, 1, 0, 2}, {0, 1, 1, 2}}}, 6},
        // Material 0 everywhere is one zone like any other.
        {{0, 0, 0, 0}, {{{0, 0, 0, 4}, {1, 0, 1, 2}, {1, 1, 0, 2}, {0, 1, 1, 2}}}, 6},
        // The inner element of its own material: every edge is a border.
        {{2, 1, 1, 1}, {{{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}}, 12},
        // Two corners of the inner material: only their shared edges close.
        {{1, 1, 1, 2}, {{{0, 1, 0, 3}, {1, 0, 1, 2}, {1, 1, 0, 2}, {1, 1, 1, 1}}}, 8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << f.material[0] << f.material[1] << f.material[2] << f.material[3]);
        Punktmenge p = viertel(f.material);
        tnetz n;
        n.polycheckmituebergabe(p.kel, p.x.data(), p.y.data(), p.inz.data(), p.boa.data());
        for (size_t e = 1; e <= 4; ++e)
            for (size_t k = 1; k <= 4; ++k)
                EXPECT_EQ(int(n.strich[k][e]), f.strich[e - 1][k - 1]) << "element " << e << " entry " << k;
        traceStart();
        pspace(0, 1, 0, 1);
        map(0, geraetfaktor, 0, geraetfaktor);
        trace.clear();
        n.setzeflagsbrfalse();
        n.polyplot(p.kel, p.x.data(), p.y.data(), p.inz.data(), p.boa.data());
        EXPECT_EQ(linien(), f.umriss);
    }
}

TEST_F(NetzZweitBild, AStopBeforeTheFirstElementDrawsNoMeshAndTheNextDrawingIsWhole)
{
    Punktmenge p = viertel({1, 1, 1, 1});
    traceStart();
    pspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    bool einmal = true;
    setzeausgabeabbruch([&einmal] { return std::exchange(einmal, false); });
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    tnetz n;
    trace.clear();
    EXPECT_FALSE(n.procnetz(QLatin1Char('n'), p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data()));
    EXPECT_EQ(linien(), 0u);
    trace.clear();
    EXPECT_TRUE(n.procnetz(QLatin1Char('n'), p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data()));
    EXPECT_EQ(linien(), 12u);
}

TEST_F(NetzZweitBild, AStopWhileTheNumbersAreWrittenEndsThePictureWithoutItsAxes)
{
    // The knot numbers of the quartered triangle. The abort poll says yes
    // once the first number stands (and waits out the poll's pause when it
    // says no, so that every asking reaches it): the picture ends after
    // that number, without the other five and without the axes, which
    // come last.
    Punktmenge p = viertel({1, 1, 1, 1});
    tnetz n;
    n.setxyoff_string_plotnetz(QStringLiteral("x [m]"), QStringLiteral("y [m]"));
    double x1, y1, x2, y2;
    n.bild_ko(x1, y1, x2, y2, 0.1, 0.1, 0.9, 0.9, p.kkn, p.x.data(), p.y.data());
    const auto bild = [&](tnetz::Netzart art) {
        n.netzart = art;
        traceStart();
        map(x1, x2, y1, y2);
        pspace(0.1, 0.9, 0.1, 0.9);
        return n.netz(p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), 0.1, 0.1, 0.9, 0.9, x1,
                      y1, x2, y2);
    };
    const size_t netzlinien = 3 * size_t(p.kel);
    ASSERT_TRUE(bild(tnetz::Netzart::ohne));
    ASSERT_GT(linien(), netzlinien);
    const size_t achsen = linien() - netzlinien;
    ASSERT_TRUE(bild(tnetz::Netzart::knnr));
    const QStringList ganz = trace.lines();
    const size_t ganzlinien = linien();

    setzeausgabeabbruch([this, netzlinien] {
        if (linien() > netzlinien)
            return true;
        std::this_thread::sleep_for(kAbbruchabfrageabstand + std::chrono::milliseconds(1));
        return false;
    });
    std::this_thread::sleep_for(kAbbruchabfrageabstand * 2);
    EXPECT_FALSE(bild(tnetz::Netzart::knnr));
    setzeausgabeabbruch({});
    const QStringList halb = trace.lines();
    EXPECT_GT(linien(), netzlinien) << "the stop came before the first number";
    EXPECT_LT(linien(), ganzlinien - achsen) << "all numbers written";
    ASSERT_LE(halb.size(), ganz.size());
    EXPECT_EQ(halb, ganz.mid(0, halb.size())) << "something was drawn after the stop";
}

TEST_F(NetzZweitBild, ZonesWithoutMaterialOrBeyondTheTableAreWhite)
{
    const QString weiss = QStringLiteral("255 255 255");
    {
        // No element has a material: every zone is white and the picture
        // still draws its outline.
        SCOPED_TRACE("no material at all");
        Punktmenge p = viertel({0, 0, 0, 0});
        tnetz n;
        traceStart();
        ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 2100,
                             -100, 2100, 0.1, 0.9, 0.1, 0.9));
        EXPECT_EQ(fuellfarben(), (QStringList{weiss, weiss, weiss, weiss}));
        EXPECT_GE(linien(), 6u);
    }
    {
        // Materials 100 and 101: the last entry of the colour table is a
        // colour, the material beyond it stays white.
        SCOPED_TRACE("materials 100 and 101");
        Punktmenge p = viertel({1, 100, 101, 1});
        tnetz n;
        traceStart();
        ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 2100,
                             -100, 2100, 0.1, 0.9, 0.1, 0.9));
        const QStringList farben = fuellfarben();
        ASSERT_EQ(farben.size(), 4);
        const rcolor_ext& hundert = farbtabelle[100];
        EXPECT_EQ(farben[1], QStringLiteral("%1 %2 %3").arg(hundert.r).arg(hundert.g).arg(hundert.b));
        EXPECT_NE(farben[1], weiss);
        EXPECT_EQ(farben[2], weiss);
        EXPECT_EQ(farben[0], farben[3]);
        EXPECT_NE(farben[0], farben[1]);
    }
    {
        // An element marked -1 has no material either; the others take
        // entry 3 of a rainbow of four colours.
        SCOPED_TRACE("material -1");
        Punktmenge p = viertel({-1, 3, 3, 3});
        tnetz n;
        n.startmitblau = 6;
        traceStart();
        ASSERT_TRUE(n.umriss(true, p.kel, p.kkn, p.x.data(), p.y.data(), p.inz.data(), p.boa.data(), -100, 2100,
                             -100, 2100, 0.1, 0.9, 0.1, 0.9));
        const QString gruen = QStringLiteral("0 255 170");
        EXPECT_EQ(fuellfarben(), (QStringList{weiss, gruen, gruen, gruen}));
    }
}

// Points on one vertical or horizontal line get a window of no width (or
// no height), so nothing can be drawn into it; the square plot space should
// give the empty side the length of the other, as for any other box.
TEST(NetzZweitNetz, AWindowOfPointsOnOneLineTakesItsWidthFromTheOtherAxis)
{
    struct Fall {
        const char* name;
        std::array<double, 3> x, y;
        double x1, y1, x2, y2;
    };
    const Fall faelle[] = {
        {"vertical", {0, 5, 5}, {0, 0, 100}, -50, -5, 60, 105},
        {"horizontal", {0, 0, 100}, {0, 5, 5}, -5, -50, 105, 60},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        tnetz n;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        n.bild_ko(x1, y1, x2, y2, 0, 0, 1, 1, 2, f.x.data(), f.y.data());
        EXPECT_NEAR(x1, f.x1, 1e-9);
        EXPECT_NEAR(y1, f.y1, 1e-9);
        EXPECT_NEAR(x2, f.x2, 1e-9);
        EXPECT_NEAR(y2, f.y2, 1e-9);
    }
}

// ---------------------------------------------------------------------------
// Dialogs

TEST(NetzZweitDialog, AWindowOfAnotherScaleAsksWhichAxisToAdapt)
{
    // The user types a square window 0..100 for a plot space twice as wide
    // as high: "Maßstäbe" asks; the answer decides which range is widened
    // about its centre, and the caller and the stored window get the same.
    struct Fall {
        int knopf;
        double x1, y1, x2, y2;
    };
    const Fall faelle[] = {
        {1, -50, 0, 150, 100}, // keep y, adapt x
        {2, 0, 25, 100, 75},   // keep x, adapt y
        {3, 0, 0, 100, 100},   // leave both
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf);
        tnetz n;
        imdialog([](platform::TemplateDialog& w) {
            w.setText(control(w, QStringLiteral("x-Wert links"), true), QStringLiteral("0"));
            w.setText(control(w, QStringLiteral("y-Wert unten"), true), QStringLiteral("0"));
            w.setText(control(w, QStringLiteral("x-Wert rechts"), true), QStringLiteral("100"));
            w.setText(control(w, QStringLiteral("y-Wert oben"), true), QStringLiteral("100"));
            w.click(control(w, QStringLiteral("&OK")));
        });
        QString titel;
        platform::queueResponder([&titel, knopf = f.knopf](platform::ModalRequest& r) {
            titel = r.title;
            return knopf;
        });
        double x1 = 10, y1 = 10, x2 = 20, y2 = 20;
        n.bild_aktu(x1, y1, x2, y2, 0, 0, 2, 1);
        EXPECT_EQ(titel, QStringLiteral("Maßstäbe"));
        EXPECT_DOUBLE_EQ(x1, f.x1);
        EXPECT_DOUBLE_EQ(y1, f.y1);
        EXPECT_DOUBLE_EQ(x2, f.x2);
        EXPECT_DOUBLE_EQ(y2, f.y2);
        EXPECT_DOUBLE_EQ(n.xm1, f.x1);
        EXPECT_DOUBLE_EQ(n.ym1, f.y1);
        EXPECT_DOUBLE_EQ(n.xm2, f.x2);
        EXPECT_DOUBLE_EQ(n.ym2, f.y2);
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
}

TEST(NetzZweitDialog, TheMeshDialogOffersEveryKindWithoutNumbersAsDefault)
{
    tnetz n;
    n.netzart = tnetz::Netzart::knnr;
    QStringList knoepfe;
    QString vorgabe;
    imdialog([&](platform::TemplateDialog& w) {
        for (int id : w.ids()) {
            if (w.type(id) != platform::DialogControlType::PushButton && w.type(id) != platform::DialogControlType::DefaultButton)
                continue;
            knoepfe << w.text(id).trimmed();
            if (w.isDefaultButton(id))
                vorgabe = w.text(id).trimmed();
        }
        w.click(control(w, QStringLiteral("&ohne alles")));
    });
    EXPECT_TRUE(n.netzwaehlen());
    EXPECT_EQ(n.netzart, tnetz::Netzart::ohne);
    EXPECT_EQ(knoepfe.size(), 5) << knoepfe.join(u'|').toStdString();
    EXPECT_TRUE(vorgabe.startsWith(QStringLiteral("ohne alles")) || vorgabe.startsWith(QStringLiteral("&ohne alles")))
        << vorgabe.toStdString();
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
}

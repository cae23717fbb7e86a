// What the three measurement diagrams draw, worked out by hand for small
// value sets and read back off the text trace: where the grid lines and
// their labels of a given range and step stand (negative ranges, a step
// larger than the range, decades of a logarithmic axis), where the points
// of bars, polylines and curves land on the sheet, which of them are held
// at the frame and which are not, the pens they are drawn in, the depth
// grid, the titles and texts above and below, and a Penetro Viewer export
// read into a diagram and drawn.
#include "app/shell.h"
#include "base/fenster.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "diagrams/penetro.h"
#include "diagrams/penetroimport.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "platform/folders.h"
#include "platform/window.h"
#include "platform/testsupport.h"
#include "profiles/profildarstellung.h"
#include "tests/diagrams/spurbild.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"
#include "tests/support/goldentrace.h"

#include <QByteArray>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace
{

using spurbild::Textstueck;

/// A line of the trace in the pen it was drawn with.
struct Strich {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString stift; ///< "r g b" of the pen
};

/// A filled polygon of the trace.
struct Flaeche {
    QString farbe; ///< "r g b"
    std::vector<std::array<double, 2>> punkte;
    double xmin() const { return std::min_element(punkte.begin(), punkte.end(), [](auto a, auto b) { return a[0] < b[0]; })->at(0); }
    double xmax() const { return std::max_element(punkte.begin(), punkte.end(), [](auto a, auto b) { return a[0] < b[0]; })->at(0); }
    double ymin() const { return std::min_element(punkte.begin(), punkte.end(), [](auto a, auto b) { return a[1] < b[1]; })->at(1); }
    double ymax() const { return std::max_element(punkte.begin(), punkte.end(), [](auto a, auto b) { return a[1] < b[1]; })->at(1); }
};

std::string s(const QString& q) { return q.toStdString(); }

class DiagrammBildPruefung : public spurbild::Basis
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        m.setzegrundwerte(testblatt());
        in.setzegrundwerte(testblatt());
        pe.setzegrundwerte(testblatt());
        vermessen();
    }

    /// A world distance across / down as trace units.
    double dx(double d) const { return d * ax; }
    double dy(double d) const { return d * ay; }

    /// Paints with Windows fonts, so the trace holds the texts whole.
    template <class F> void malen(F&& f)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        setzestift(1);
        f();
    }

    QStringList textliste() const
    {
        QStringList r;
        for (const Textstueck& t : texte())
            r << t.s;
        return r;
    }
    std::vector<Strich> striche() const
    {
        std::vector<Strich> v;
        QString stift;
        for (const QString& z : trace.lines()) {
            const QStringList f = z.split(u' ');
            if (f[0] == QStringLiteral("pen"))
                stift = f[1] + u' ' + f[2] + u' ' + f[3];
            else if (f[0] == QStringLiteral("line"))
                v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble(), stift});
        }
        return v;
    }
    std::vector<Strich> striche(const QString& stift) const
    {
        std::vector<Strich> v;
        for (const Strich& s : striche())
            if (s.stift == stift)
                v.push_back(s);
        return v;
    }
    std::vector<Flaeche> flaechen(const QString& farbe) const
    {
        std::vector<Flaeche> v;
        for (const QString& z : trace.lines()) {
            const QStringList f = z.split(u' ');
            if (f[0] != QStringLiteral("fill") || f[1] + u' ' + f[2] + u' ' + f[3] != farbe)
                continue;
            Flaeche fl;
            fl.farbe = farbe;
            for (int k = 5; k + 1 < f.size(); k += 2)
                fl.punkte.push_back({f[k].toDouble(), f[k + 1].toDouble()});
            v.push_back(fl);
        }
        return v;
    }

    /// True when a line joins the world points (wx1, wy1) and (wx2, wy2), in
    /// either direction, within a trace unit or two.
    bool gibtlinie(double wx1, double wy1, double wx2, double wy2) const
    {
        const double a1 = gx(wx1), b1 = gy(wy1), a2 = gx(wx2), b2 = gy(wy2);
        for (const Strich& s : striche()) {
            auto nahe = [](double u, double w) { return std::abs(u - w) <= 1.6; };
            if ((nahe(s.x1, a1) && nahe(s.y1, b1) && nahe(s.x2, a2) && nahe(s.y2, b2)) ||
                (nahe(s.x1, a2) && nahe(s.y1, b2) && nahe(s.x2, a1) && nahe(s.y2, b1)))
                return true;
        }
        return false;
    }
    /// The pen ("r g b") of the first line joining the two world points.
    std::optional<QString> stiftderlinie(double wx1, double wy1, double wx2, double wy2) const
    {
        const double a1 = gx(wx1), b1 = gy(wy1), a2 = gx(wx2), b2 = gy(wy2);
        for (const Strich& s : striche()) {
            auto nahe = [](double u, double w) { return std::abs(u - w) <= 1.6; };
            if ((nahe(s.x1, a1) && nahe(s.y1, b1) && nahe(s.x2, a2) && nahe(s.y2, b2)) ||
                (nahe(s.x1, a2) && nahe(s.y1, b2) && nahe(s.x2, a1) && nahe(s.y2, b1)))
                return s.stift;
        }
        return std::nullopt;
    }
    /// The vertical lines that run exactly from y top to y foot, as world x.
    std::vector<double> senkrechtelinien(double oben, double unten) const
    {
        std::vector<double> r;
        for (const Strich& s : striche())
            if (std::abs(s.x1 - s.x2) < 0.6 && std::abs(std::max(s.y1, s.y2) - gy(oben)) < 1.6 &&
                std::abs(std::min(s.y1, s.y2) - gy(unten)) < 1.6)
                r.push_back((s.x1 - x0) / ax);
        return r;
    }
    /// The horizontal lines that run from x links to x rechts, as world y.
    std::vector<double> waagerechtelinien(double links, double rechts) const
    {
        std::vector<double> r;
        for (const Strich& s : striche())
            if (std::abs(s.y1 - s.y2) < 0.6 && std::abs(std::min(s.x1, s.x2) - gx(links)) < 1.6 &&
                std::abs(std::max(s.x1, s.x2) - gx(rechts)) < 1.6)
                r.push_back(80 + (s.y1 - y0) / ay);
        return r;
    }

    /// The trace as text, for messages.
    std::string alles() const { return s(trace.text().left(6000)); }

    tmesswert m;
    tinclino in;
    tpenetro pe;
};

/// True when every expected world coordinate occurs once in `ist` (within
/// 0.01) and nothing else does.
::testing::AssertionResult gleichemenge(std::vector<double> ist, std::vector<double> soll)
{
    std::sort(ist.begin(), ist.end());
    std::sort(soll.begin(), soll.end());
    // A grid line may coincide with a frame side drawn in the frame's pen;
    // both are lines: keep one of each position.
    ist.erase(std::unique(ist.begin(), ist.end(), [](double a, double b) { return std::abs(a - b) < 0.01; }),
              ist.end());
    bool gleich = ist.size() == soll.size();
    for (size_t k = 0; gleich && k < ist.size(); ++k)
        gleich = std::abs(ist[k] - soll[k]) < 0.01;
    if (gleich)
        return ::testing::AssertionSuccess();
    auto liste = [](const std::vector<double>& v) {
        std::string r;
        for (double d : v)
            r += std::to_string(d) + " ";
        return r;
    };
    return ::testing::AssertionFailure() << "drawn at " << liste(ist) << "instead of " << liste(soll);
}

// ---------------------------------------------------------------------------
// Measured-value diagrams

class DiagrammBildPruefungMesswert : public DiagrammBildPruefung
{
  protected:
    void SetUp() override
    {
        DiagrammBildPruefung::SetUp();
        m.anzdiagramme = 1;
        twerte_umesswer& r = m.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
        r.booldianame = 6;
    }
    void paare(std::initializer_list<std::pair<float, float>> p, int nr = 1)
    {
        twerte_umesswer& r = m.rec(nr);
        r.anzwerte = int(p.size());
        int j = 0;
        for (auto [t, w] : p) {
            ++j;
            r.t[size_t(j)] = t;
            r.mw[size_t(j)] = w;
        }
    }
    void zeichnen(int mitpos = 6, double bhoehe = 0)
    {
        malen([&] { m.paint(mitpos, false, bhoehe); });
    }
};

// A linear axis reaching below zero: grid lines and labels at every step
// from the axis start, and bars that start at the zero line, to the right
// for positive values and to the left for negative ones; a value at the
// axis start has no bar.
TEST_F(DiagrammBildPruefungMesswert, NegativeAxisBarsStartAtTheZeroLine)
{
    twerte_umesswer& r = m.rec(1);
    r.minmesswert = -4;
    r.maxmesswert = 4;
    r.dmesswert = 2;
    paare({{0.5f, 2.0f}, {1.0f, -2.0f}, {1.5f, -4.0f}});
    zeichnen();
    EXPECT_EQ(senkrecht(), (QStringList{"-4.0", "-2.0", "0.0", "2.0", "4.0"})) << alles();
    EXPECT_TRUE(gleichemenge(senkrechtelinien(100, 98), {10, 11, 12, 13, 14}));
    // Each label stands just right of its grid line, above the top edge.
    for (auto [w, x] : {std::pair{"-4.0", 10.0}, {"-2.0", 11.0}, {"0.0", 12.0}, {"4.0", 14.0}}) {
        const auto t = text(QString::fromLatin1(w));
        ASSERT_TRUE(t) << w;
        EXPECT_GT(t->x, gx(x)) << w;
        EXPECT_LT(t->x, gx(x + 0.5)) << w;
        EXPECT_GT(t->y, gy(100)) << w;
    }
    const auto b = flaechen(QStringLiteral("255 0 0"));
    ASSERT_EQ(b.size(), 2u) << alles();
    EXPECT_NEAR(b[0].xmin(), gx(12), 1.6) << "value 2 grows from the zero line";
    EXPECT_NEAR(b[0].xmax(), gx(13), 1.6);
    EXPECT_NEAR(b[0].ymax(), gy(99.6), 1.6);
    EXPECT_NEAR(b[0].ymin(), gy(99.4), 1.6);
    EXPECT_NEAR(b[1].xmin(), gx(11), 1.6) << "value -2 reaches left from the zero line";
    EXPECT_NEAR(b[1].xmax(), gx(12), 1.6);

    // Growing leftward the zero line stays in the middle and the bars swap
    // sides.
    r.boolrechts = 6;
    zeichnen();
    const auto c = flaechen(QStringLiteral("255 0 0"));
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0].xmin(), gx(11), 1.6);
    EXPECT_NEAR(c[0].xmax(), gx(12), 1.6);
    EXPECT_NEAR(c[1].xmin(), gx(12), 1.6);
    EXPECT_NEAR(c[1].xmax(), gx(13), 1.6);
}

// The grid of an axis whose step is as large as the range or larger, of an
// axis that starts above zero, and of a depth step larger than the box.
TEST_F(DiagrammBildPruefungMesswert, StepsAgainstTheRange)
{
    twerte_umesswer& r = m.rec(1);
    struct Fall {
        const char* name;
        double min, max, d, dh;
        QStringList werte;             // value labels in drawing order
        std::vector<double> linien;    // world x of the value grid lines and the frame's sides (none: not checked)
        QStringList tiefen;            // depth labels
    };
    const Fall faelle[] = {
        {"step 5 on 0..1", 0, 1, 5, 0.5, {"0.0"}, {10, 14}, {"  0.0", "  0.5", "  1.0", "  1.5", "  2.0"}},
        {"step 10 on 0..10", 0, 10, 10, 0.5, {"0.0", "10.0"}, {10, 14}, {"  0.0", "  0.5", "  1.0", "  1.5", "  2.0"}},
        {"step 1 on 2..6", 2, 6, 1, 0.5, {"2.0", "3.0", "4.0", "5.0", "6.0"}, {10, 11, 12, 13, 14},
         {"  0.0", "  0.5", "  1.0", "  1.5", "  2.0"}},
        {"step 3 on 0..8 ends past the edge", 0, 8, 3, 0.5, {"0.0", "3.0", "6.0", "9.0"}, {},
         {"  0.0", "  0.5", "  1.0", "  1.5", "  2.0"}},
        {"depth step 5 in a 2 m box", 0, 10, 2, 5, {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"},
         {10, 11.6, 12.4, 13.2, 14, 10.8}, {"  0.0"}},
        {"depth step 0.6", 0, 10, 2, 0.6, {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"},
         {10, 10.8, 11.6, 12.4, 13.2, 14}, {"  0.0", "  0.6", "  1.2", "  1.8"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.dmesswert = f.d;
        r.dhoehe = f.dh;
        zeichnen();
        EXPECT_EQ(senkrecht(), f.werte) << alles();
        if (!f.linien.empty()) {
            EXPECT_TRUE(gleichemenge(senkrechtelinien(100, 98), f.linien));
        }
        QStringList tiefen;
        for (const Textstueck& t : texte())
            if (std::abs(t.winkel) < 0.01 && t.s.size() == 5 && t.s.startsWith(QStringLiteral("  ")))
                tiefen << t.s;
        EXPECT_EQ(tiefen, f.tiefen);
    }
}

// The decades of a logarithmic axis below 0.001 take as many decimals as
// they need.
TEST_F(DiagrammBildPruefungMesswert, SmallDecadesKeepTheirDecimals)
{
    twerte_umesswer& r = m.rec(1);
    r.logarithmisch = 5;
    r.minlogmesswert = 0.00001;
    r.maxmesswert = 0.01;
    zeichnen();
    EXPECT_EQ(senkrecht(), (QStringList{"0.00001", "0.0001", "0.001", "0.01"})) << alles();
    // Three decades over the 4 m width.
    EXPECT_TRUE(gleichemenge(senkrechtelinien(100, 98), {10, 10 + 4.0 / 3, 10 + 8.0 / 3, 14}));

    // Below 9.9E-6 and above 10000.1 the decades are written in the
    // exponent form with one mantissa decimal; in between, from 0.99 on, as
    // whole numbers.
    struct Fall {
        double minlog, max;
        QStringList werte;
    };
    const Fall faelle[] = {
        {1e-7, 1e-4, {"1.0E-7", "1.0E-6", "0.00001", "0.0001"}},
        {1000, 1e6, {"1000", "10000", "1.0E+5", "1.0E+6"}},
        {0.3, 100, {"0.3", "3", "30"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(s(f.werte.first()));
        r.minlogmesswert = f.minlog;
        r.maxmesswert = f.max;
        zeichnen();
        QStringList w;
        for (const QString& x : senkrecht())
            w << x.trimmed();
        EXPECT_EQ(w, f.werte) << alles();
    }
}

// A polyline joins the points where the values lie, also outside the
// frame; on a logarithmic axis a value below the axis start leaves out the
// segments it belongs to.
TEST_F(DiagrammBildPruefungMesswert, PolylinePoints)
{
    twerte_umesswer& r = m.rec(1);
    r.liniendiagramm = 5;
    r.stift = {0.5f, 0, 0, 255, 0};
    paare({{0.5f, 5.0f}, {1.0f, 20.0f}, {1.5f, -5.0f}});
    zeichnen();
    auto l = striche(QStringLiteral("0 0 255"));
    ASSERT_EQ(l.size(), 2u) << alles();
    EXPECT_TRUE(gibtlinie(12, 99.5, 18, 99)) << alles();
    EXPECT_TRUE(gibtlinie(18, 99, 8, 98.5)) << alles();
    EXPECT_TRUE(flaechen(QStringLiteral("255 0 0")).empty()) << "a polyline has no bars";

    r.boolrechts = 6;
    zeichnen();
    EXPECT_EQ(striche(QStringLiteral("0 0 255")).size(), 2u);
    EXPECT_TRUE(gibtlinie(12, 99.5, 6, 99)) << alles();
    EXPECT_TRUE(gibtlinie(6, 99, 16, 98.5)) << alles();

    r.boolrechts = 5;
    r.logarithmisch = 5;
    r.minlogmesswert = 0.01;
    r.maxmesswert = 100;
    paare({{0.25f, 1.0f}, {0.75f, 0.001f}, {1.25f, 10.0f}, {1.75f, 100.0f}});
    zeichnen();
    l = striche(QStringLiteral("0 0 255"));
    ASSERT_EQ(l.size(), 1u) << alles();
    EXPECT_TRUE(gibtlinie(13, 98.75, 14, 98.25)) << alles();
}

// A bar is as thick as its bar width around its depth, cut at the top edge
// and at the foot of the box.
TEST_F(DiagrammBildPruefungMesswert, BarThicknessIsCutAtTopAndFoot)
{
    twerte_umesswer& r = m.rec(1);
    r.balkenbreite = 0.5;
    paare({{0.0f, 4.0f}, {1.0f, 6.0f}, {1.9f, 10.0f}});
    zeichnen();
    const auto b = flaechen(QStringLiteral("255 0 0"));
    ASSERT_EQ(b.size(), 3u) << alles();
    EXPECT_NEAR(b[0].ymax(), gy(100), 1.6) << "cut at the top edge";
    EXPECT_NEAR(b[0].ymin(), gy(99.75), 1.6);
    EXPECT_NEAR(b[0].xmax(), gx(11.6), 1.6);
    EXPECT_NEAR(b[1].ymax(), gy(99.25), 1.6);
    EXPECT_NEAR(b[1].ymin(), gy(98.75), 1.6);
    EXPECT_NEAR(b[1].xmax(), gx(12.4), 1.6);
    EXPECT_NEAR(b[2].ymax(), gy(98.35), 1.6);
    EXPECT_NEAR(b[2].ymin(), gy(98), 1.6) << "cut at the foot";
    EXPECT_NEAR(b[2].xmax(), gx(14), 1.6);
    for (const Flaeche& f : b)
        EXPECT_NEAR(f.xmin(), gx(10), 1.6);

    // The bar colour is the diagram's own.
    r.ro = 10;
    r.gr = 20;
    r.bl = 30;
    zeichnen();
    EXPECT_EQ(flaechen(QStringLiteral("10 20 30")).size(), 3u);
    EXPECT_TRUE(flaechen(QStringLiteral("255 0 0")).empty());
}

// Value labels stand beside their values' points, right of them growing
// rightward and ending left of them growing leftward.
TEST_F(DiagrammBildPruefungMesswert, ValueLabelsBesideTheirPoints)
{
    twerte_umesswer& r = m.rec(1);
    r.mitmesswerten = 5;
    r.liniendiagramm = 5;
    paare({{0.5f, 5.0f}, {1.5f, 2.5f}});
    zeichnen();
    auto a = text(QStringLiteral("5.0"));
    auto b = text(QStringLiteral("2.5"));
    ASSERT_TRUE(a && b) << alles();
    EXPECT_GT(a->x, gx(12));
    EXPECT_LT(a->x, gx(12.5));
    EXPECT_LT(a->y, gy(99.5)) << "half a line lower";
    EXPECT_GT(a->y, gy(99.5) - dy(0.3));
    EXPECT_GT(b->x, gx(11));
    EXPECT_LT(b->x, gx(11.5));
    EXPECT_LT(b->y, gy(98.5));

    r.boolrechts = 6;
    zeichnen();
    a = text(QStringLiteral("5.0"));
    b = text(QStringLiteral("2.5"));
    ASSERT_TRUE(a && b);
    EXPECT_LT(a->x, gx(12) - dx(0.2)) << "ends left of the point";
    EXPECT_GT(a->x, gx(12) - dx(1.5));
    EXPECT_LT(b->x, gx(13) - dx(0.2));
    EXPECT_GT(b->x, gx(13) - dx(1.5));
}

// Bars are held at the frame: a value past the axis end reaches the far
// edge, the zero end of an axis starting above zero lies on the near edge;
// on a logarithmic axis a value at the axis start has no bar but keeps its
// label.
TEST_F(DiagrammBildPruefungMesswert, BarsAreHeldAtTheFrame)
{
    twerte_umesswer& r = m.rec(1);
    struct Fall {
        const char* name;
        double min, max, minlog;
        int log, rechts;
        float wert;
        double xa, xb; // world x of the bar's sides, or both 0: no bar
    };
    const Fall faelle[] = {
        {"15 on 0..10", 0, 10, 0.01, 6, 5, 15, 10, 14},
        {"4 on 2..6", 2, 6, 0.01, 6, 5, 4, 10, 12},
        {"8 on 2..6", 2, 6, 0.01, 6, 5, 8, 10, 14},
        {"10 on -4..4 growing leftward", -4, 4, 0.01, 6, 6, 10, 10, 12},
        {"-9 on -4..4", -4, 4, 0.01, 6, 5, -9, 0, 0},
        {"1000 on 0.01..100", 0, 100, 0.01, 5, 5, 1000, 10, 14},
        {"0.5 on 0.5..100", 0, 100, 0.5, 5, 5, 0.5f, 0, 0},
    };
    r.mitmesswerten = 5;
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.minlogmesswert = f.minlog;
        r.logarithmisch = f.log;
        r.boolrechts = f.rechts;
        paare({{1.0f, f.wert}});
        zeichnen();
        const auto b = flaechen(QStringLiteral("255 0 0"));
        if (f.xa == 0 && f.xb == 0) {
            EXPECT_TRUE(b.empty()) << alles();
        } else {
            ASSERT_EQ(b.size(), 1u) << alles();
            EXPECT_NEAR(b[0].xmin(), gx(f.xa), 1.6);
            EXPECT_NEAR(b[0].xmax(), gx(f.xb), 1.6);
            EXPECT_NEAR(b[0].ymax(), gy(99.1), 1.6);
            EXPECT_NEAR(b[0].ymin(), gy(98.9), 1.6);
        }
    }
    // The value at the logarithmic axis start keeps its label.
    EXPECT_EQ(senkrecht(), (QStringList{"0.5", "5", "50"}));
    int beschriftungen = 0;
    for (const Textstueck& t : texte())
        beschriftungen += t.s == QStringLiteral("0.5") ? 1 : 0;
    EXPECT_EQ(beschriftungen, 2) << "the axis label and the value label";
}

// With the titles at the common naming level, the axis titles and names of
// diagrams at different elevations stand at one height; otherwise each
// stands above its own diagram, the name 1.5 lines above the title.
TEST_F(DiagrammBildPruefungMesswert, TitlesAtTheCommonLevel)
{
    m.anzdiagramme = 2;
    m.rec(1).booldianame = 5;
    m.rec(1).diagrammname = QStringLiteral("BS 1");
    m.rec(2).g = {.links = 20, .oben = 95, .doben = 0, .breite = 4, .hoehe = 2};
    m.rec(2).booldianame = 5;
    m.rec(2).diagrammname = QStringLiteral("BS 2");
    m.rec(2).messname = QStringLiteral("Kalkgehalt [%]");
    zeichnen(6, 0);
    auto t1 = text(QStringLiteral("Wassergehalt [%]"));
    auto t2 = text(QStringLiteral("Kalkgehalt [%]"));
    auto n1 = text(QStringLiteral("BS 1"));
    auto n2 = text(QStringLiteral("BS 2"));
    ASSERT_TRUE(t1 && t2 && n1 && n2) << alles();
    EXPECT_NEAR(t1->y - t2->y, dy(5), 1.6) << "each above its own diagram";
    EXPECT_GT(t1->y, gy(100));
    const double zeile = n1->y - t1->y;
    EXPECT_GT(zeile, 0);
    EXPECT_NEAR(n2->y - t2->y, zeile, 1.6);

    zeichnen(5, 103);
    t1 = text(QStringLiteral("Wassergehalt [%]"));
    t2 = text(QStringLiteral("Kalkgehalt [%]"));
    n1 = text(QStringLiteral("BS 1"));
    n2 = text(QStringLiteral("BS 2"));
    ASSERT_TRUE(t1 && t2 && n1 && n2) << alles();
    EXPECT_NEAR(t1->y, t2->y, 1.6);
    EXPECT_NEAR(n1->y, n2->y, 1.6);
    EXPECT_NEAR(n1->y - t1->y, zeile, 1.6);
    EXPECT_NEAR(t1->y, gy(103), dy(0.2)) << "at the naming level";
    // Titles are centred over their diagrams.
    EXPECT_LT(t1->x, gx(12));
    EXPECT_LT(n2->x, gx(22));
    EXPECT_GT(n2->x, gx(20));
}

// ---------------------------------------------------------------------------
// Inclinometer diagrams

class DiagrammBildPruefungInclino : public DiagrammBildPruefung
{
  protected:
    void SetUp() override
    {
        DiagrammBildPruefung::SetUp();
        in.anzinklinometer = 1;
        twerte_inclino& r = in.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
        r.booldianame = 6;
        r.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
        r.stiftb[1] = rstifttype_ext{0.7f, 4, 5, 6, 0};
        r.stifta[2] = rstifttype_ext{0.7f, 7, 8, 9, 0};
    }
    void zeichnen(int mitpos = 6, double bhoehe = 0)
    {
        malen([&] { in.paint(mitpos, false, bhoehe); });
    }
};

// The displacement grid runs from 0 in both directions up to half a step
// beyond the axis ends; a line at 0 left of an axis starting above 0 is
// drawn where 0 lies; a step larger than the range leaves the line at 0.
TEST_F(DiagrammBildPruefungInclino, DisplacementGridOfAGivenRange)
{
    twerte_inclino& r = in.rec(1);
    r.booltiefe = 6;
    struct Fall {
        const char* name;
        double min, max, d;
        QStringList werte;
        std::vector<double> linien;
    };
    const Fall faelle[] = {
        {"-3..7 step 2", -3, 7, 2, {"0.0", "2.0", "4.0", "6.0", "-2.0"}, {10, 11.2, 12.0, 12.8, 13.6, 10.4, 14}},
        {"1..5 step 1", 1, 5, 1, {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0"}, {9, 10, 11, 12, 13, 14}},
        {"-5..5 step 20", -5, 5, 20, {"0.0"}, {10, 12, 14}},
        {"-10..-2 step 4: nothing at 0", -10, -2, 4, {"-4.0", "-8.0"}, {10, 11, 13, 14}},
        {"-1..1 step 0.5", -1, 1, 0.5, {"0.0", "0.5", "1.0", "-0.5", "-1.0"}, {12, 13, 14, 11, 10}},
        {"-0.002..0.002 step 0.001", -0.002, 0.002, 0.001, {"0.000", "0.001", "0.002", "-0.001", "-0.002"},
         {10, 11, 12, 13, 14}},
        {"-1..1 step 0.25", -1, 1, 0.25, {"0.00", "0.25", "0.50", "0.75", "1.00", "-0.25", "-0.50", "-0.75", "-1.00"},
         {10, 10.5, 11, 11.5, 12, 12.5, 13, 13.5, 14}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.dmesswert = f.d;
        zeichnen();
        EXPECT_EQ(senkrecht(), f.werte) << alles();
        EXPECT_TRUE(gleichemenge(senkrechtelinien(100, 90), f.linien));
    }
}

// Depth grid lines every step from the top edge while the depth is less
// than half a step past the foot; labels in five characters left of the
// box, or right of it growing leftward.
TEST_F(DiagrammBildPruefungInclino, DepthGrid)
{
    twerte_inclino& r = in.rec(1);
    r.dhoehe = 3;
    zeichnen();
    EXPECT_TRUE(gleichemenge(waagerechtelinien(10, 14), {100, 97, 94, 91, 90})) << alles();
    QStringList tiefen;
    for (const Textstueck& t : texte())
        if (std::abs(t.winkel) < 0.01 && t.s.endsWith(QStringLiteral(".0")) && t.s.size() == 5)
            tiefen << t.s;
    EXPECT_EQ(tiefen, (QStringList{"  0.0", "  3.0", "  6.0", "  9.0"}));
    auto t = text(QStringLiteral("  3.0"));
    ASSERT_TRUE(t);
    EXPECT_LT(t->x, gx(10));
    EXPECT_LT(t->y, gy(97));
    EXPECT_GT(t->y, gy(97) - dy(0.3));

    r.boolrechts = 6;
    zeichnen();
    t = text(QStringLiteral("  3.0"));
    ASSERT_TRUE(t);
    EXPECT_GT(t->x, gx(14)) << "right of the box";
    EXPECT_LT(t->x, gx(15));

    r.booltiefe = 6;
    zeichnen();
    EXPECT_FALSE(text(QStringLiteral("  3.0"))) << "no depth labels";
    EXPECT_TRUE(gleichemenge(waagerechtelinien(10, 14), {100, 97, 94, 91, 90})) << "the grid stays";
}

// The curves of a measurement: value i at (i - 1) depth steps below the
// top edge, at its displacement; values beyond the axis are not held at the
// frame; channel B in its own pen; a measurement switched off draws nothing.
TEST_F(DiagrammBildPruefungInclino, CurvesFromReadings)
{
    twerte_inclino& r = in.rec(1);
    r.deltatiefe = 0.5;
    r.anzwerteab[1] = 4;
    const float a[] = {0, 1, -2.5f, 10};
    const float b[] = {2, 2, 2, 2};
    for (int k = 1; k <= 4; ++k) {
        r.mwaa[1][k] = a[k - 1];
        r.mwbb[1][k] = b[k - 1];
    }
    r.anzwerteab[2] = 2;
    r.mwaa[2][1] = 1;
    r.mwaa[2][2] = 1;
    r.darsta[2] = 6;
    zeichnen();
    ASSERT_EQ(striche(QStringLiteral("1 2 3")).size(), 3u) << alles();
    EXPECT_TRUE(gibtlinie(12, 100, 12.4, 99.5)) << alles();
    EXPECT_TRUE(gibtlinie(12.4, 99.5, 11, 99));
    EXPECT_TRUE(gibtlinie(11, 99, 16, 98.5)) << "10 cm on a -5..5 axis lies past the right edge";
    ASSERT_EQ(striche(QStringLiteral("4 5 6")).size(), 3u);
    EXPECT_TRUE(gibtlinie(12.8, 100, 12.8, 99.5));
    EXPECT_TRUE(gibtlinie(12.8, 99, 12.8, 98.5));
    EXPECT_TRUE(striche(QStringLiteral("7 8 9")).empty()) << "measurement 2 A is switched off";

    // Growing leftward every point mirrors about the middle of the box.
    r.boolrechts = 6;
    zeichnen();
    EXPECT_TRUE(gibtlinie(12, 100, 11.6, 99.5)) << alles();
    EXPECT_TRUE(gibtlinie(13, 99, 8, 98.5));
    EXPECT_TRUE(gibtlinie(11.2, 100, 11.2, 99.5));
}

// With letters at the points, every point of a drawn channel gets its
// channel's letter centred on it, half a line lower; the text below the
// diagram then takes the letters' size.
TEST_F(DiagrammBildPruefungInclino, LettersAtThePoints)
{
    twerte_inclino& r = in.rec(1);
    r.mitbuchstaben = 5;
    r.rmag_buchstaben = 30;
    r.textunter = QStringLiteral("unten");
    r.deltatiefe = 2;
    r.anzwerteab[1] = 2;
    r.mwaa[1][1] = 0;
    r.mwaa[1][2] = 2.5f;
    r.mwbb[1][1] = -5;
    r.mwbb[1][2] = -5;
    r.darstb[1] = 6;
    zeichnen();
    std::vector<Textstueck> a;
    for (const Textstueck& t : texte())
        if (t.s == r.bucha[1] && std::abs(t.groesse - 30) < 0.1)
            a.push_back(t);
    ASSERT_EQ(a.size(), 2u) << alles();
    // Centred on the point: the letter's start lies a little left of it.
    EXPECT_LT(a[0].x, gx(12));
    EXPECT_GT(a[0].x, gx(12) - dx(0.5));
    EXPECT_LT(a[0].y, gy(100));
    EXPECT_LT(a[1].x, gx(13));
    EXPECT_GT(a[1].x, gx(13) - dx(0.5));
    EXPECT_LT(a[1].y, gy(98));
    EXPECT_GT(a[1].y, gy(98) - dy(0.4));
    for (const Textstueck& t : a)
        EXPECT_NEAR(t.groesse, 30, 0.1);
    for (const Textstueck& t : texte())
        EXPECT_NE(t.s, r.buchb[1]) << "channel B is switched off";
    const auto u = text(QStringLiteral("unten"));
    ASSERT_TRUE(u);
    EXPECT_NEAR(u->groesse, 30, 0.1);
    EXPECT_LT(u->y, gy(90));
}

// The values at the points carry their own decimals and stand right of
// their points, or end left of them growing leftward; a value past the axis
// end is labelled where it lies.
TEST_F(DiagrammBildPruefungInclino, ValueLabelsAtThePoints)
{
    twerte_inclino& r = in.rec(1);
    r.mitmesswerten = 5;
    r.rmag_messwerte = 20;
    r.deltatiefe = 1;
    r.darstb[1] = 6;
    r.anzwerteab[1] = 3;
    r.mwaa[1][1] = -0.05f;
    r.mwaa[1][2] = 0.125f;
    r.mwaa[1][3] = 7;
    zeichnen();
    struct Punkt {
        const char* text;
        double x, y;
    };
    const Punkt punkte[] = {{"-0.05", 11.98, 100}, {"0.125", 12.05, 99}, {"7.0", 14.8, 98}};
    for (const Punkt& p : punkte) {
        SCOPED_TRACE(p.text);
        const auto t = text(QString::fromLatin1(p.text));
        ASSERT_TRUE(t) << alles();
        EXPECT_NEAR(t->groesse, 20, 0.1);
        EXPECT_GT(t->x, gx(p.x));
        EXPECT_LT(t->x, gx(p.x + 0.4));
        EXPECT_LT(t->y, gy(p.y));
        EXPECT_GT(t->y, gy(p.y) - dy(0.3));
    }
    r.boolrechts = 6;
    zeichnen();
    for (const Punkt& p : punkte) {
        SCOPED_TRACE(p.text);
        const auto t = text(QString::fromLatin1(p.text));
        ASSERT_TRUE(t) << alles();
        const double x = 24 - p.x; // mirrored about the box's middle, 12
        EXPECT_LT(t->x, gx(x) - dx(0.2)) << "ends left of the point";
        EXPECT_GT(t->x, gx(x) - dx(1.5));
    }
}

// The name stands 1.5 lines of 2.5 mm above the axis title; a second line
// of the name takes the place 1.5 lines of 3.5 mm above the title and the
// name moves up by as much; with the common naming level two diagrams at
// different elevations have their titles at one height.
TEST_F(DiagrammBildPruefungInclino, NameSecondLineAndCommonLevel)
{
    twerte_inclino& r = in.rec(1);
    r.booldianame = 5;
    r.diagrammname1 = QStringLiteral("Pegel 4");
    zeichnen();
    auto titel = text(QStringLiteral("Messkanalauslenkung w [cm]"));
    auto name = text(QStringLiteral("Pegel 4"));
    ASSERT_TRUE(titel && name) << alles();
    const double zeile25 = (name->y - titel->y) / 1.5;
    EXPECT_GT(zeile25, dy(0.2)) << "a line of 2.5 mm at 1:100";
    EXPECT_LT(zeile25, dy(0.5));
    EXPECT_GT(titel->y, gy(100)) << "above the displacement labels";

    r.diagrammnamezusatz = QStringLiteral("Achse Nord");
    zeichnen();
    titel = text(QStringLiteral("Messkanalauslenkung w [cm]"));
    auto zusatz = text(QStringLiteral("Achse Nord"));
    name = text(QStringLiteral("Pegel 4"));
    ASSERT_TRUE(titel && zusatz && name) << alles();
    EXPECT_NEAR(zusatz->y - titel->y, 1.5 * zeile25 * 1.4, 3);
    EXPECT_NEAR(name->y - titel->y, 1.5 * zeile25 * 2.4, 3);

    in.anzinklinometer = 2;
    in.rec(2) = r;
    in.rec(2).g.links = 20;
    in.rec(2).g.oben = 96;
    in.rec(2).diagrammname1 = QStringLiteral("Pegel 5");
    zeichnen(5, 103);
    std::vector<double> titelhoehen;
    for (const Textstueck& t : texte())
        if (t.s == QStringLiteral("Messkanalauslenkung w [cm]"))
            titelhoehen.push_back(t.y);
    ASSERT_EQ(titelhoehen.size(), 2u);
    EXPECT_NEAR(titelhoehen[0], titelhoehen[1], 1.6);
    EXPECT_NEAR(titelhoehen[0], gy(103), dy(0.2));
    const auto n4 = text(QStringLiteral("Pegel 4"));
    const auto n5 = text(QStringLiteral("Pegel 5"));
    ASSERT_TRUE(n4 && n5);
    EXPECT_NEAR(n4->y, n5->y, 1.6);
}

// The legend of the curves starts below the text under the diagram: an
// empty text takes the same room as a one-line text, a two-line text moves
// the legend down by the second line.
TEST_F(DiagrammBildPruefungInclino, LegendBelowTheTextUnder)
{
    twerte_inclino& r = in.rec(1);
    r.anzwerteab[1] = 2;
    r.mwaa[1][2] = 1;
    r.mwbb[1][2] = 1;
    auto kopf = [&](const QString& unter) -> double {
        r.textunter = unter;
        zeichnen();
        const auto f = text(QStringLiteral("Farbe"));
        EXPECT_TRUE(f) << s(unter) << alles();
        return f ? f->y : 0;
    };
    const double leer = kopf(QString());
    const double eine = kopf(QStringLiteral("Nullmessung"));
    const double zwei = kopf(QStringLiteral("Nullmessung#Folgemessung"));
    EXPECT_LT(leer, gy(90));
    EXPECT_NEAR(leer, eine, 1.6) << "an empty text takes a line's room as well";
    const auto a = text(QStringLiteral("Nullmessung"));
    const auto b = text(QStringLiteral("Folgemessung"));
    ASSERT_TRUE(a && b);
    EXPECT_NEAR(eine - zwei, a->y - b->y, 1.6) << "the second line moves the legend down";
    EXPECT_LT(zwei, b->y);
}

// ---------------------------------------------------------------------------
// Penetrologger diagrams

class DiagrammBildPruefungPenetro : public DiagrammBildPruefung
{
  protected:
    void SetUp() override
    {
        DiagrammBildPruefung::SetUp();
        pe.anzpenetrometer = 1;
        twerte_penetro& r = pe.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
        r.booldianame = 6;
        r.linienstift[0] = rstifttype_ext{0.9f, 11, 22, 33, 0};
        r.linienstift[1] = rstifttype_ext{0.3f, 44, 55, 66, 0};
        r.linienstift[2] = rstifttype_ext{0.3f, 77, 88, 99, 0};
    }
    void schritte(std::initializer_list<std::array<double, 3>> s)
    {
        twerte_penetro& r = pe.rec(1);
        r.anzwerte = int(s.size());
        int i = 0;
        for (const auto& w : s) {
            ++i;
            r.mwmit[size_t(i)] = w[0];
            r.mwaa[size_t(i)] = w[1];
            r.mwbb[size_t(i)] = w[2];
        }
    }
    void zeichnen(int mitpos = 6, double bhoehe = 0)
    {
        malen([&] { pe.paint(mitpos, false, bhoehe); });
    }
};

// The three curves in their pens: step i at (i - 1) depth steps below the
// top edge; pressures past the axis end on the far edge; steps deeper than
// the box drawn below it.
TEST_F(DiagrammBildPruefungPenetro, CurvesStepsAndTheFarEdge)
{
    twerte_penetro& r = pe.rec(1);
    r.deltatiefe = 0.5;
    r.farbfuellen = 6;
    schritte({{1, 0.5, 2}, {2, 1, 15}, {3, 2.5, 4}, {4, 3, 10}});
    zeichnen();
    ASSERT_EQ(striche(QStringLiteral("11 22 33")).size(), 3u) << alles();
    EXPECT_TRUE(gibtlinie(10.4, 100, 10.8, 99.5));
    EXPECT_TRUE(gibtlinie(10.8, 99.5, 11.2, 99));
    EXPECT_TRUE(gibtlinie(11.2, 99, 11.6, 98.5)) << "the fourth step lies below the 1 m box";
    ASSERT_EQ(striche(QStringLiteral("44 55 66")).size(), 3u);
    EXPECT_TRUE(gibtlinie(10.2, 100, 10.4, 99.5));
    EXPECT_TRUE(gibtlinie(11, 99, 11.2, 98.5));
    ASSERT_EQ(striche(QStringLiteral("77 88 99")).size(), 3u);
    EXPECT_TRUE(gibtlinie(10.8, 100, 14, 99.5)) << "15 MPa on a 10 MPa axis: the far edge";
    EXPECT_TRUE(gibtlinie(14, 99.5, 11.6, 99));
    EXPECT_TRUE(gibtlinie(11.6, 99, 14, 98.5));
    EXPECT_TRUE(flaechen(QStringLiteral("157 255 157")).empty()) << "no band";

    r.boolrechts = 6;
    zeichnen();
    EXPECT_TRUE(gibtlinie(13.6, 100, 13.2, 99.5)) << alles();
    EXPECT_TRUE(gibtlinie(13.2, 100, 10, 99.5));
}

// The band runs down the minimum curve and back up the maximum curve, with
// the maximum held at the far edge, in the band colour.
TEST_F(DiagrammBildPruefungPenetro, BandBetweenMinimumAndMaximum)
{
    twerte_penetro& r = pe.rec(1);
    r.deltatiefe = 0.5;
    r.fuellfarbe = {200, 100, 50};
    schritte({{2, 1, 3}, {3, 2, 12}});
    zeichnen();
    const auto b = flaechen(QStringLiteral("200 100 50"));
    ASSERT_EQ(b.size(), 1u) << alles();
    auto hat = [&](double x, double y) {
        for (const auto& p : b[0].punkte)
            if (std::abs(p[0] - gx(x)) <= 1.6 && std::abs(p[1] - gy(y)) <= 1.6)
                return true;
        return false;
    };
    EXPECT_TRUE(hat(10.4, 100));
    EXPECT_TRUE(hat(10.8, 99.5));
    EXPECT_TRUE(hat(14, 99.5)) << "12 MPa held at the far edge";
    EXPECT_TRUE(hat(11.2, 100));
    EXPECT_NEAR(b[0].xmin(), gx(10.4), 1.6);
    EXPECT_NEAR(b[0].xmax(), gx(14), 1.6);
    EXPECT_NEAR(b[0].ymin(), gy(99.5), 1.6);
    EXPECT_NEAR(b[0].ymax(), gy(100), 1.6);
}

// The pressure grid from 0 and the depth grid from the top edge for steps
// against the range: a depth step that does not divide the box, a pressure
// step larger than the axis.
TEST_F(DiagrammBildPruefungPenetro, GridsOfGivenSteps)
{
    twerte_penetro& r = pe.rec(1);
    struct Fall {
        const char* name;
        double max, d, dh;
        QStringList werte;
        std::vector<double> senkrecht;
        QStringList tiefen;
        std::vector<double> waagerecht;
    };
    const Fall faelle[] = {
        {"depth step 0.3", 10, 2, 0.3, {"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}, {10, 10.8, 11.6, 12.4, 13.2, 14},
         {"  0.0", "  0.3", "  0.6", "  0.9"}, {100, 99.7, 99.4, 99.1, 99}},
        {"pressure step 5 on 1 MPa, depth step 2", 1, 5, 2, {"0.0"}, {10, 14}, {"  0.0"}, {100, 99}},
        {"pressure step 0.5 on 2 MPa", 2, 0.5, 0.5, {"0.0", "0.5", "1.0", "1.5", "2.0"}, {10, 11, 12, 13, 14},
         {"  0.0", "  0.5", "  1.0"}, {100, 99.5, 99}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.maxmesswert = f.max;
        r.dmesswert = f.d;
        r.dhoehe = f.dh;
        zeichnen();
        EXPECT_EQ(senkrecht(), f.werte) << alles();
        EXPECT_TRUE(gleichemenge(senkrechtelinien(100, 99), f.senkrecht));
        QStringList tiefen;
        for (const Textstueck& t : texte())
            if (std::abs(t.winkel) < 0.01 && t.s.size() == 5 && t.s.startsWith(QStringLiteral("  ")))
                tiefen << t.s;
        EXPECT_EQ(tiefen, f.tiefen);
        EXPECT_TRUE(gleichemenge(waagerechtelinien(10, 14), f.waagerecht));
    }
}

// The name stands 1.5 lines of 2.5 mm above the axis title; a supplement
// takes the place 1.5 lines of 3.5 mm above the title and moves the name up
// by as much again; the text below splits at "#" into two centred lines.
TEST_F(DiagrammBildPruefungPenetro, NameSupplementAndTextBelow)
{
    twerte_penetro& r = pe.rec(1);
    r.booldianame = 5;
    r.diagrammname = QStringLiteral("Weide7");
    r.messname = QStringLiteral("Druck");
    r.textunter = QStringLiteral("oben#unten");
    zeichnen(5, 103);
    auto titel = text(QStringLiteral("Druck"));
    auto name = text(QStringLiteral("Weide7"));
    ASSERT_TRUE(titel && name) << alles();
    const double zeile25 = (name->y - titel->y) / 1.5;
    EXPECT_GT(zeile25, dy(0.2)) << "a line of 2.5 mm at 1:100";
    EXPECT_LT(zeile25, dy(0.5));
    auto a = text(QStringLiteral("oben"));
    auto b = text(QStringLiteral("unten"));
    ASSERT_TRUE(a && b);
    EXPECT_LT(a->y, gy(99));
    EXPECT_NEAR(a->y - b->y, 1.5 * zeile25, 1.6) << "1.5 lines of 2.5 mm apart";
    EXPECT_NEAR(gy(99) - a->y, 1.5 * zeile25, 1.6);
    EXPECT_LT(a->x, gx(12));
    EXPECT_LT(b->x, gx(12));

    r.diagrammnamezusatz = QStringLiteral("Parzelle 3");
    zeichnen(5, 103);
    titel = text(QStringLiteral("Druck"));
    auto zusatz = text(QStringLiteral("Parzelle 3"));
    name = text(QStringLiteral("Weide7"));
    ASSERT_TRUE(titel && zusatz && name) << alles();
    EXPECT_NEAR(zusatz->y - titel->y, 1.5 * zeile25 * 1.4, 3) << "1.5 lines of 3.5 mm";
    EXPECT_NEAR(name->y - titel->y, 1.5 * zeile25 * 2.4, 3) << "a further 1.5 lines of 3.5 mm";
}

// ---------------------------------------------------------------------------
// Steps a document or an import may hold: 0 or less

// A value or depth step of 0 or less leaves out the grid it spaces, but the
// frame, the other grid and the values of each kind are still drawn where
// they lie.
TEST_F(DiagrammBildPruefung, NonPositiveStepsKeepFrameAndValues)
{
    struct Schritt {
        double d, dh;
    };
    const Schritt faelle[] = {{0, 0.5}, {2, 0}, {-1, -0.5}};

    m.anzdiagramme = 1;
    twerte_umesswer& r = m.rec(1);
    r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    r.booldianame = 6;
    r.anzwerte = 2;
    r.t[1] = 0.5f;
    r.mw[1] = 5;
    r.t[2] = 1.5f;
    r.mw[2] = 10;
    for (const Schritt& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "measured values, step " << f.d << ", depth step " << f.dh);
        r.dmesswert = f.d;
        r.dhoehe = f.dh;
        malen([&] { m.paint(6, false, 0); });
        EXPECT_TRUE(gibtlinie(10, 100, 14, 100)) << alles();
        EXPECT_TRUE(gibtlinie(14, 98, 10, 98));
        const auto b = flaechen(QStringLiteral("255 0 0"));
        ASSERT_EQ(b.size(), 2u) << "the bars";
        EXPECT_NEAR(b[0].xmax(), gx(12), 1.6);
        EXPECT_NEAR(b[1].xmax(), gx(14), 1.6);
        if (f.d > 0) {
            EXPECT_EQ(senkrecht(), (QStringList{"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"}));
        }
        if (f.dh > 0) {
            EXPECT_TRUE(text(QStringLiteral("  1.5"))) << "the depth labels";
        }
        EXPECT_TRUE(text(QStringLiteral("Wassergehalt [%]"))) << "the axis title";
    }

    in.anzinklinometer = 1;
    twerte_inclino& q = in.rec(1);
    q.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
    q.deltatiefe = 1;
    q.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
    q.darstb[1] = 6;
    q.anzwerteab[1] = 2;
    q.mwaa[1][1] = 0;
    q.mwaa[1][2] = 5;
    for (const Schritt& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "inclinometer, step " << f.d << ", depth step " << f.dh);
        q.dmesswert = f.d;
        q.dhoehe = f.dh;
        malen([&] { in.paint(6, false, 0); });
        EXPECT_TRUE(gibtlinie(10, 100, 14, 100)) << alles();
        EXPECT_TRUE(gibtlinie(14, 90, 10, 90));
        EXPECT_TRUE(gibtlinie(12, 100, 14, 99)) << "the curve";
        if (f.dh > 0) {
            EXPECT_TRUE(text(QStringLiteral("  5.0"))) << "the depth labels";
        }
    }

    pe.anzpenetrometer = 1;
    twerte_penetro& w = pe.rec(1);
    w.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
    w.linienstift[0] = rstifttype_ext{0.9f, 11, 22, 33, 0};
    w.deltatiefe = 0.5;
    w.anzwerte = 2;
    w.mwmit[1] = 5;
    w.mwmit[2] = 10;
    w.mwaa[1] = 4;
    w.mwaa[2] = 9;
    w.mwbb[1] = 6;
    w.mwbb[2] = 10;
    for (const Schritt& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "penetrologger, step " << f.d << ", depth step " << f.dh);
        w.dmesswert = f.d;
        w.dhoehe = f.dh;
        malen([&] { pe.paint(6, false, 0); });
        EXPECT_TRUE(gibtlinie(10, 100, 14, 100)) << alles();
        EXPECT_TRUE(gibtlinie(14, 99, 10, 99));
        EXPECT_TRUE(gibtlinie(12, 100, 14, 99.5)) << "the mean curve";
        EXPECT_EQ(flaechen(QStringLiteral("157 255 157")).size(), 1u) << "the band";
        if (f.dh > 0) {
            EXPECT_TRUE(text(QStringLiteral("  0.5"))) << "the depth labels";
        }
    }
}

// The frame is drawn in the sheet's pen for measurement diagrams; the grid
// lines in the kernel's current pen-table entry of before the paint.
TEST_F(DiagrammBildPruefung, FrameInTheSheetPenGridInTheCurrentPen)
{
    m.anzdiagramme = 1;
    m.rec(1).g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    in.anzinklinometer = 1;
    in.rec(1).g = {.links = 20, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
    pe.anzpenetrometer = 1;
    pe.rec(1).g = {.links = 30, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
    struct Fall {
        const char* name;
        std::function<void()> paint;
        double links, unten;
        double gitterx;     // x of a value grid line inside the box
        double tiefenlinie; // y of a depth grid line inside the box
    };
    const Fall faelle[] = {
        {"measured values", [this] { m.paint(6, false, 0); }, 10, 98, 10.8, 99.5},
        {"inclinometer", [this] { in.paint(6, false, 0); }, 20, 90, 22.8, 99},
        {"penetrologger", [this] { pe.paint(6, false, 0); }, 30, 99, 30.8, 99.8},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        trace.clear();
        QString vorher;
        {
            logtest::Textprotokoll tp(trace);
            setzestift(1);
            stifttabelle[3] = rstifttype_ext{0.35f, 0, 128, 0, 0};
            setzestift(3);
            positn(0, 80);
            join(0.1, 80);
            const QStringList st = zeilen(QStringLiteral("pen"));
            ASSERT_FALSE(st.isEmpty());
            const QStringList w = st.last().split(u' ');
            vorher = w[1] + u' ' + w[2] + u' ' + w[3];
            ASSERT_EQ(vorher, QStringLiteral("0 128 0"));
            trace.clear();
            f.paint();
        }
        const auto rahmen = stiftderlinie(f.links, 100, f.links + 4, 100);
        ASSERT_TRUE(rahmen) << alles();
        EXPECT_NE(*rahmen, vorher) << "the frame has the sheet pen";
        const auto gitter = stiftderlinie(f.gitterx, 100, f.gitterx, f.unten);
        ASSERT_TRUE(gitter) << alles();
        EXPECT_EQ(*gitter, vorher) << "the grid has the pen of before";
        const auto tiefe = stiftderlinie(f.links, f.tiefenlinie, f.links + 4, f.tiefenlinie);
        ASSERT_TRUE(tiefe) << alles();
        EXPECT_EQ(*tiefe, vorher);
    }
}

// The axis title stands above the upright value labels by the widest label
// and two letters "W": a length on the sheet, the same whatever the
// vertical scale of the section, for every diagram kind.
TEST_F(DiagrammBildPruefung, TitleClearsTheLabelsAtAnyVerticalScale)
{
    m.anzdiagramme = 1;
    m.rec(1).g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    m.rec(1).booldianame = 6;
    in.anzinklinometer = 1;
    in.rec(1).g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    in.rec(1).booldianame = 6;
    pe.anzpenetrometer = 1;
    pe.rec(1).g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
    pe.rec(1).booldianame = 6;
    struct Fall {
        const char* name;
        std::function<void()> paint;
        QString titel;
    };
    const Fall faelle[] = {
        {"measured values", [this] { m.paint(6, false, 0); }, QStringLiteral("Wassergehalt [%]")},
        {"inclinometer", [this] { in.paint(6, false, 0); }, QStringLiteral("Messkanalauslenkung w [cm]")},
        {"penetrologger", [this] { pe.paint(6, false, 0); }, pe.rec(1).messname.trimmed()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<double> abstand;
        for (double hoch : {1.0, 2.0, 0.5}) {
            // The section 29.7 m high at 1:100, or 59.4 m at 1:200, or
            // 14.85 m at 1:50, always on the same sheet and up to 104.7.
            map(0, 41.58, 104.7 - 29.7 * hoch, 104.7);
            Diagrammabbildung a = testblatt();
            a.yma = 104.7 - 29.7 * hoch;
            a.ymb = 104.7;
            m.setzegrundwerte(a);
            in.setzegrundwerte(a);
            pe.setzegrundwerte(a);
            malen(f.paint);
            const QStringList l = zeilen(QStringLiteral("line"));
            ASSERT_FALSE(l.isEmpty()) << alles();
            const double oben = l.first().split(u' ')[2].toDouble(); // the frame's top side
            const auto t = text(f.titel);
            ASSERT_TRUE(t) << alles();
            abstand.push_back(t->y - oben);
            // Every upright label ends below the title.
            for (const Textstueck& x : texte())
                if (std::abs(x.winkel - 90) < 0.01) {
                    EXPECT_LT(x.y, t->y) << s(x.s);
                }
        }
        EXPECT_GT(abstand[0], 0);
        EXPECT_NEAR(abstand[1], abstand[0], 2) << "1:200 against 1:100";
        EXPECT_NEAR(abstand[2], abstand[0], 2) << "1:50 against 1:100";
    }
}

// ---------------------------------------------------------------------------
// The scene paint of the running program

class DiagrammBildPruefungSzene : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        hclientfenster->sendCommand(101);
        szenentrace();
        const Diagrammabbildung& a = messwert->abb;
        xm = (a.xma + a.xmb) / 2;
        ym = (a.yma + a.ymb) / 2;
        messwert->anzdiagramme = 1;
        messwert->rec(1).g = {.links = xm - 10, .oben = ym + 2, .doben = 0, .breite = 4, .hoehe = 2};
        inclino->anzinklinometer = 1;
        inclino->rec(1).g = {.links = xm, .oben = ym - 1, .doben = 0.5, .breite = 4, .hoehe = 2};
        penetro->anzpenetrometer = 1;
        penetro->rec(1).g = {.links = xm + 10, .oben = ym + 1, .doben = 0, .breite = 4, .hoehe = 2};
        alt = {benennungauf, benennungaufwert};
    }
    void TearDown() override
    {
        benennungauf = alt.first;
        benennungaufwert = alt.second;
        programmabbauen();
    }

    /// The y of the text `w` in a trace (NaN when it is not there).
    static double texty(const QString& trace, const QString& w)
    {
        for (const QString& z : trace.split(u'\n'))
            if (z.startsWith(QStringLiteral("text ")) && z.endsWith(u'"' + w + u'"'))
                return z.split(u' ')[2].toDouble();
        return NAN;
    }

    /// The fills in white as bounding boxes x1 y1 x2 y2.
    static std::vector<std::array<double, 4>> weisse(const QString& trace)
    {
        std::vector<std::array<double, 4>> r;
        for (const QString& z : trace.split(u'\n')) {
            if (!z.startsWith(QStringLiteral("fill 255 255 255 ")))
                continue;
            const QStringList f = z.split(u' ', Qt::SkipEmptyParts);
            std::array<double, 4> b{1e300, 1e300, -1e300, -1e300};
            for (qsizetype i = 5; i + 1 < f.size(); i += 2) {
                b[0] = std::min(b[0], f[i].toDouble());
                b[1] = std::min(b[1], f[i + 1].toDouble());
                b[2] = std::max(b[2], f[i].toDouble());
                b[3] = std::max(b[3], f[i + 1].toDouble());
            }
            r.push_back(b);
        }
        return r;
    }

    double xm = 0, ym = 0;
    std::pair<int, double> alt;
};

// The scene hands every diagram kind the common naming level: with it all
// axis titles stand at one height, without it each above its own diagram.
TEST_F(DiagrammBildPruefungSzene, CommonNamingLevelForEveryKind)
{
    const QString mt = messwert->rec(1).messname.trimmed();
    const QString it = inclino->rec(1).messname.trimmed();
    const QString pt = penetro->rec(1).messname.trimmed();
    benennungauf = 6;
    QString trace = szenentrace();
    double a = texty(trace, mt), b = texty(trace, it), c = texty(trace, pt);
    ASSERT_FALSE(std::isnan(a) || std::isnan(b) || std::isnan(c)) << s(trace.left(4000));
    EXPECT_GT(std::abs(a - c), 5) << "each above its own diagram";

    benennungauf = 5;
    benennungaufwert = ym + 6;
    trace = szenentrace();
    a = texty(trace, mt);
    b = texty(trace, it);
    c = texty(trace, pt);
    ASSERT_FALSE(std::isnan(a) || std::isnan(b) || std::isnan(c));
    EXPECT_NEAR(a, b, 1.5) << "measured values and inclinometer";
    EXPECT_NEAR(a, c, 1.5) << "measured values and penetrologger";
}

// While a measuring rod draws its horizontal lines, every diagram of every
// kind gets a white box behind it, and only then: a white fill that covers
// exactly a diagram's frame.
TEST_F(DiagrammBildPruefungSzene, WhiteBoxesWhileARodDrawsLines)
{
    // The white fills whose bounds are those of a frame drawn in the trace
    // (its top and its foot side).
    auto kaesten = [](const QString& trace) {
        std::vector<std::array<double, 4>> linien;
        for (const QString& z : trace.split(u'\n'))
            if (z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                linien.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
            }
        auto gibt = [&](double xa, double ya, double xb, double yb) {
            for (const auto& l : linien)
                if ((std::abs(l[0] - xa) < 1.5 && std::abs(l[1] - ya) < 1.5 && std::abs(l[2] - xb) < 1.5 &&
                     std::abs(l[3] - yb) < 1.5) ||
                    (std::abs(l[0] - xb) < 1.5 && std::abs(l[1] - yb) < 1.5 && std::abs(l[2] - xa) < 1.5 &&
                     std::abs(l[3] - ya) < 1.5))
                    return true;
            return false;
        };
        std::vector<std::array<double, 4>> r;
        for (const auto& w : weisse(trace))
            if (w[2] - w[0] > 10 && gibt(w[0], w[3], w[2], w[3]) && gibt(w[0], w[1], w[2], w[1]))
                r.push_back(w);
        return r;
    };
    messlatte1->darstellen = 6;
    messlatte2->darstellen = 6;
    // Other objects of the sheet (its border) may have framed white fills
    // of their own: what the rod's lines add is counted.
    QString trace = szenentrace();
    const auto ohne = kaesten(trace);
    for (const auto& w : ohne)
        EXPECT_GT(w[2] - w[0], 1000) << "a white box of a diagram's size without the rod's lines";

    messlatte1->darstellen = 5;
    messlatte1->mithorilinien = 5;
    ASSERT_TRUE(messlatte1->kastenzeichnen());
    trace = szenentrace();
    std::vector<std::array<double, 4>> k;
    for (const auto& w : kaesten(trace)) {
        bool neu = true;
        for (const auto& o : ohne)
            neu = neu && (std::abs(o[0] - w[0]) > 1.5 || std::abs(o[1] - w[1]) > 1.5 || std::abs(o[2] - w[2]) > 1.5 ||
                          std::abs(o[3] - w[3]) > 1.5);
        if (neu)
            k.push_back(w);
    }
    ASSERT_EQ(k.size(), 3u) << "one white box behind each of the three diagrams";
    // All three 4 m wide and 2 m deep, at three places.
    for (const auto& w : k) {
        EXPECT_NEAR(w[2] - w[0], k[0][2] - k[0][0], 1.5);
        EXPECT_NEAR(w[3] - w[1], k[0][3] - k[0][1], 1.5);
    }
    EXPECT_GT(std::abs(k[0][0] - k[1][0]), 10);
    EXPECT_GT(std::abs(k[1][0] - k[2][0]), 10);
}

// After a diagram kind has painted, the next object of the sheet finds the
// kernel as it expects it: pen 1 of the pen table drawing (not a curve's
// pen), the pen table as it was, texts written horizontally.
TEST_F(DiagrammBildPruefung, NextObjectFindsPenOneAndHorizontalText)
{
    stifttabelle[1] = rstifttype_ext{0.25f, 9, 9, 9, 0};
    const auto tabelle = stifttabelle;

    m.anzdiagramme = 1;
    twerte_umesswer& r = m.rec(1);
    r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    r.liniendiagramm = 5;
    r.stift = {0.5f, 0, 0, 255, 0};
    r.anzwerte = 2;
    r.t[1] = 0.5f;
    r.mw[1] = 2;
    r.t[2] = 1.5f;
    r.mw[2] = 8;

    in.anzinklinometer = 1;
    twerte_inclino& q = in.rec(1);
    q.g = {.links = 20, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
    q.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
    q.stiftb[1] = rstifttype_ext{0.7f, 4, 5, 6, 0};
    q.anzwerteab[1] = 2;
    q.mwaa[1][2] = 1;
    q.mwbb[1][2] = 2;

    pe.anzpenetrometer = 1;
    twerte_penetro& w = pe.rec(1);
    w.g = {.links = 30, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
    w.linienstift[2] = rstifttype_ext{0.3f, 77, 88, 99, 0};
    w.anzwerte = 2;
    w.mwmit[1] = w.mwaa[1] = w.mwbb[1] = 1;
    w.mwmit[2] = w.mwaa[2] = w.mwbb[2] = 2;

    struct Fall {
        const char* name;
        std::function<void()> paint;
    };
    const Fall faelle[] = {
        {"measured values, polyline", [this] { m.paint(6, false, 0); }},
        {"measured values, bars with value labels",
         [this] {
             m.rec(1).liniendiagramm = 6;
             m.rec(1).mitmesswerten = 5;
             m.paint(6, false, 0);
         }},
        {"inclinometer", [this] { in.paint(6, false, 0); }},
        {"inclinometer with values and letters",
         [this] {
             in.rec(1).mitmesswerten = 5;
             in.rec(1).mitbuchstaben = 5;
             in.paint(6, false, 0);
         }},
        {"penetrologger", [this] { pe.paint(6, false, 0); }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        malen([&] {
            f.paint();
            // The next object: a line and a text of its own.
            positn(0, 80);
            join(1, 80);
            typecsdirekt(QStringLiteral("danach"));
        });
        const auto l = striche();
        ASSERT_FALSE(l.empty());
        EXPECT_NEAR(l.back().x1, gx(0), 1.6) << "the next object's line is the last";
        EXPECT_NEAR(l.back().x2, gx(1), 1.6);
        EXPECT_EQ(l.back().stift, QStringLiteral("9 9 9")) << "pen 1 draws the next object";
        const auto t = text(QStringLiteral("danach"));
        ASSERT_TRUE(t) << alles();
        EXPECT_NEAR(t->winkel, 0, 0.01) << "texts run horizontally again";
        for (int k = 1; k <= kPenTableSize; ++k) {
            EXPECT_EQ(stifttabelle[size_t(k)].r, tabelle[size_t(k)].r) << "pen " << k;
            EXPECT_EQ(stifttabelle[size_t(k)].g, tabelle[size_t(k)].g) << "pen " << k;
            EXPECT_EQ(stifttabelle[size_t(k)].b, tabelle[size_t(k)].b) << "pen " << k;
            EXPECT_EQ(stifttabelle[size_t(k)].penwidth, tabelle[size_t(k)].penwidth) << "pen " << k;
        }
    }
}

// What lies on top: the band under the frame and the curves, the curves in
// the order mean, minimum, maximum; bars and polylines under the value
// labels; curves under the values and letters of their points; the legend
// of the inclinometer in the colours of the drawn channels only.
TEST_F(DiagrammBildPruefung, DrawingOrderAndLegendColours)
{
    // The index in the trace of the first line that matches.
    auto erste = [this](const std::function<bool(const QString&)>& passt) {
        const QStringList z = trace.lines();
        for (int i = 0; i < z.size(); ++i)
            if (passt(z[i]))
                return i;
        return -1;
    };
    auto beginnt = [](const char* w) { return [w](const QString& z) { return z.startsWith(QString::fromLatin1(w)); }; };

    pe.anzpenetrometer = 1;
    twerte_penetro& w = pe.rec(1);
    w.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
    w.linienstift[0] = rstifttype_ext{0.9f, 11, 22, 33, 0};
    w.linienstift[1] = rstifttype_ext{0.3f, 44, 55, 66, 0};
    w.linienstift[2] = rstifttype_ext{0.3f, 77, 88, 99, 0};
    w.deltatiefe = 0.5;
    w.anzwerte = 2;
    w.mwmit[1] = 2;
    w.mwaa[1] = 1;
    w.mwbb[1] = 3;
    w.mwmit[2] = 4;
    w.mwaa[2] = 3;
    w.mwbb[2] = 5;
    malen([this] { pe.paint(6, false, 0); });
    const int band = erste(beginnt("fill 157 255 157"));
    const int rahmen = erste(beginnt("pen 0 0 0 0.400"));
    const int mittel = erste(beginnt("pen 11 22 33"));
    const int minimum = erste(beginnt("pen 44 55 66"));
    const int maximum = erste(beginnt("pen 77 88 99"));
    ASSERT_GE(band, 0) << alles();
    ASSERT_GE(rahmen, 0);
    EXPECT_LT(band, rahmen) << "the band lies under the frame";
    EXPECT_LT(band, mittel);
    EXPECT_LT(mittel, minimum);
    EXPECT_LT(minimum, maximum);

    m.anzdiagramme = 1;
    twerte_umesswer& r = m.rec(1);
    r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    r.mitmesswerten = 5;
    r.anzwerte = 2;
    r.t[1] = 0.5f;
    r.mw[1] = 4;
    r.t[2] = 1.5f;
    r.mw[2] = 6;
    r.ro = 10;
    r.gr = 20;
    r.bl = 30;
    malen([this] { m.paint(6, false, 0); });
    const int balken = erste(beginnt("fill 10 20 30"));
    const int beschriftung = erste([](const QString& z) { return z.endsWith(QStringLiteral("\"4.0\"")) && z.startsWith(QStringLiteral("text ")) && z.contains(QStringLiteral(" 0.000 ")); });
    ASSERT_GE(balken, 0) << alles();
    ASSERT_GE(beschriftung, 0) << alles();
    EXPECT_LT(balken, beschriftung) << "the value labels lie on the bars";

    in.anzinklinometer = 1;
    twerte_inclino& q = in.rec(1);
    q.g = {.links = 20, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
    q.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
    q.stiftb[1] = rstifttype_ext{0.7f, 4, 5, 6, 0};
    q.stifta[2] = rstifttype_ext{0.7f, 7, 8, 9, 0};
    q.stiftb[2] = rstifttype_ext{0.7f, 10, 11, 12, 0};
    q.anzwerteab[1] = 2;
    q.mwaa[1][2] = 1;
    q.mwbb[1][2] = 2;
    q.anzwerteab[2] = 2;
    q.mwaa[2][2] = -1;
    q.mwbb[2][2] = -2;
    q.darstb[2] = 6;
    q.mitbuchstaben = 5;
    malen([this] { in.paint(6, false, 0); });
    const int kurve = erste(beginnt("pen 1 2 3"));
    const int buchstabe = erste([&](const QString& z) { return z.startsWith(QStringLiteral("text ")) && z.endsWith(u'"' + q.bucha[1] + u'"'); });
    ASSERT_GE(kurve, 0) << alles();
    ASSERT_GE(buchstabe, 0) << alles();
    EXPECT_LT(kurve, buchstabe) << "the letters lie on the curves";
    for (const char* farbe : {"1 2 3", "4 5 6", "7 8 9"})
        EXPECT_FALSE(flaechen(QString::fromLatin1(farbe)).empty()) << "a legend row in " << farbe << "\n" << alles();
    EXPECT_TRUE(flaechen(QStringLiteral("10 11 12")).empty()) << "no row for a channel that is not drawn";
}

// Values that are no number or infinite (a damaged document, a foreign
// clipboard text) reach the device as no coordinate at all, while the
// valid values around them are still drawn.
TEST_F(DiagrammBildPruefung, ValuesThatAreNoNumberDrawNothingBroken)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    auto kaputt = [this]() -> QString {
        for (const QString& z : trace.lines()) {
            const QString k = z.toLower();
            if ((z.startsWith(QStringLiteral("line ")) || z.startsWith(QStringLiteral("fill ")) ||
                 z.startsWith(QStringLiteral("text "))) &&
                (k.section(u'"', 0, 0).contains(QStringLiteral("nan")) || k.section(u'"', 0, 0).contains(QStringLiteral("inf"))))
                return z;
        }
        return QString();
    };

    m.anzdiagramme = 1;
    twerte_umesswer& r = m.rec(1);
    r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    r.anzwerte = 4;
    const float tt[] = {0.25f, 0.5f, 0.75f, 1.0f};
    const float ww[] = {5, nan, inf, 2.5f};
    for (int j = 1; j <= 4; ++j) {
        r.t[size_t(j)] = tt[j - 1];
        r.mw[size_t(j)] = ww[j - 1];
    }
    for (int linie : {6, 5}) {
        SCOPED_TRACE(linie == 6 ? "bars" : "polyline");
        r.liniendiagramm = linie;
        r.mitmesswerten = 5;
        malen([this] { m.paint(6, false, 0); });
        EXPECT_EQ(kaputt(), QString());
        if (linie == 6) {
            const auto b = flaechen(QStringLiteral("255 0 0"));
            ASSERT_GE(b.size(), 2u) << alles();
            EXPECT_NEAR(b.front().xmax(), gx(12), 1.6) << "the bar of 5";
            EXPECT_NEAR(b.back().xmax(), gx(11), 1.6) << "the bar of 2.5";
        }
    }

    in.anzinklinometer = 1;
    twerte_inclino& q = in.rec(1);
    q.g = {.links = 20, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
    q.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
    q.deltatiefe = 1;
    q.darstb[1] = 6;
    q.anzwerteab[1] = 4;
    q.mwaa[1][1] = 0;
    q.mwaa[1][2] = 1;
    q.mwaa[1][3] = nan;
    q.mwaa[1][4] = -inf;
    q.mitmesswerten = 5;
    malen([this] { in.paint(6, false, 0); });
    EXPECT_EQ(kaputt(), QString());
    EXPECT_TRUE(gibtlinie(22, 100, 22.4, 99)) << "the valid segment";

    pe.anzpenetrometer = 1;
    twerte_penetro& w = pe.rec(1);
    w.g = {.links = 30, .oben = 100, .doben = 0, .breite = 4, .hoehe = 1};
    w.deltatiefe = 0.25;
    w.anzwerte = 3;
    w.mwmit[1] = w.mwaa[1] = w.mwbb[1] = 1;
    w.mwmit[2] = w.mwaa[2] = w.mwbb[2] = 2;
    w.mwmit[3] = std::numeric_limits<double>::quiet_NaN();
    w.mwaa[3] = 1;
    w.mwbb[3] = std::numeric_limits<double>::infinity();
    malen([this] { pe.paint(6, false, 0); });
    EXPECT_EQ(kaputt(), QString());
    EXPECT_TRUE(gibtlinie(30.4, 100, 30.8, 99.75)) << "the valid steps";
}

// An export read into a diagram and drawn: the plot name is the title's
// name, the mean curve runs through the means of the steps, and with a depth
// step of 1 cm the 101st step lies 1.00 below the top edge.
TEST_F(DiagrammBildPruefungPenetro, ImportedExportIsDrawnWhereItsStepsLie)
{
    QString z1 = QStringLiteral("Wiese-1\t52.1\t13.4");
    QString z2 = QStringLiteral("Wiese-2\t52.1\t13.4");
    for (int i = 1; i <= 102; ++i) {
        z1 += QStringLiteral("\t%1").arg(i <= 101 ? 1.0 : 3.0, 0, 'f', 1);
        z2 += QStringLiteral("\t%1").arg(i <= 101 ? 3.0 : 5.0, 0, 'f', 1);
    }
    const QByteArray datei = ("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t2\r\nPENETRATION DATA\r\n" +
                              z1 + "\r\n" + z2 + "\r\n")
                                 .toLatin1();
    const Penetroimport imp = penetroauswerten(datei);
    ASSERT_TRUE(imp.ok) << s(imp.meldung);
    twerte_penetro& r = pe.rec(1);
    penetrouebernehmen(imp, r);
    ASSERT_EQ(r.anzwerte, 102);
    EXPECT_DOUBLE_EQ(r.deltatiefe, 0.01);
    r.booldianame = 5;
    r.farbfuellen = 6;
    zeichnen();
    EXPECT_TRUE(text(QStringLiteral("Wiese"))) << "the plot name as the diagram's name";
    const auto mittel = striche(QStringLiteral("11 22 33"));
    ASSERT_EQ(mittel.size(), 101u) << alles();
    // Mean 2 MPa down to step 101, then 4 MPa at step 102.
    EXPECT_TRUE(gibtlinie(10.8, 100, 10.8, 99.99));
    EXPECT_TRUE(gibtlinie(10.8, 99.01, 10.8, 99.0));
    EXPECT_TRUE(gibtlinie(10.8, 99.0, 11.6, 98.99)) << "the 101st step lies 1.00 below the top edge";
    const auto minimum = striche(QStringLiteral("44 55 66"));
    ASSERT_EQ(minimum.size(), 101u);
    EXPECT_TRUE(gibtlinie(10.4, 99.0, 11.2, 98.99));
}

// Exports as other programs or editors may leave them: line feeds without
// carriage returns, a plot name in the Windows code page, readings padded
// with blanks or ended by a tab, a plot of ten penetrations numbered with
// two digits.
TEST(DiagrammBildPruefungPenetroExport, ExportsInOtherShapes)
{
    struct Fall {
        const char* name;
        QByteArray datei;
        QString plot;
        std::vector<double> mittel;
    };
    QByteArray zehn = "Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t10\r\nPENETRATION DATA\r\n";
    for (int k = 1; k <= 10; ++k)
        zehn += QStringLiteral("Acker 3-%1\tx\ty\t%2\t1\r\n").arg(k, 2, 10, QLatin1Char('0')).arg(k).toLatin1();
    QByteArray hundert = "Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t100\r\nPENETRATION DATA\r\n";
    for (int k = 1; k <= 100; ++k)
        hundert += QStringLiteral("Q-%1\tx\ty\t2\r\n").arg(k, 3, 10, QLatin1Char('0')).toLatin1();
    const Fall faelle[] = {
        {"line feeds only",
         "Eijkelkamp Penetro Viewer Vs. 6.08\nAnzahl Pen./Plot\t2\nPENETRATION DATA\nP-1\tx\ty\t1\t2\nP-2\tx\ty\t3\t4\n",
         QStringLiteral("P"),
         {2, 3}},
        {"a plot name with an umlaut",
         "Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t1\r\nPENETRATION DATA\r\nS\xfc"
         "d-1\tx\ty\t1.5\r\n",
         QString::fromUtf8("Süd"),
         {1.5}},
        {"readings padded with blanks and a tab at the end",
         "Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t2\r\nPENETRATION DATA\r\n"
         "P-1\tx\ty\t 1,0 \t 2.0\t\r\nP-2\tx\ty\t3.0 \t4,0\t\r\n",
         QStringLiteral("P"),
         {2, 3}},
        {"ten penetrations numbered 01 to 10", zehn, QStringLiteral("Acker 3"), {5.5, 1}},
        {"a hundred penetrations numbered 001 to 100", hundert, QStringLiteral("Q"), {2}},
        {"a name no longer than its number",
         "Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\t1\r\nPENETRATION DATA\r\n7\tx\ty\t1.5\r\n",
         QString(),
         {1.5}},
        {"other lines between the count and the marker",
         "Eijkelkamp Penetro Viewer Vs. 6.08\r\nProjekt\tNord\r\nAnzahl Pen./Plot\t1\r\nKonus\t1 cm2\r\n\r\n"
         "PENETRATION DATA\r\nX-1\tx\ty\t0.25\t0.5\r\nPENETRATION DATA\r\n",
         QStringLiteral("X"),
         {0.25, 0.5}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const Penetroimport imp = penetroauswerten(f.datei);
        ASSERT_TRUE(imp.ok) << s(imp.meldung);
        EXPECT_EQ(imp.name, f.plot);
        ASSERT_EQ(imp.mittel.size(), f.mittel.size());
        for (size_t i = 0; i < f.mittel.size(); ++i)
            EXPECT_DOUBLE_EQ(imp.mittel[i], f.mittel[i]) << "step " << i + 1;
    }
}

// A refused export leaves the diagram's values, name and drawing as they
// were.
TEST_F(DiagrammBildPruefungPenetro, RefusedExportKeepsTheDiagram)
{
    twerte_penetro& r = pe.rec(1);
    r.diagrammname = QStringLiteral("alt");
    r.booldianame = 5;
    r.deltatiefe = 0.5;
    schritte({{1, 0.5, 2}, {2, 1, 3}});
    zeichnen();
    const QString vorher = trace.text();
    for (const QByteArray& d :
         {QByteArray("Eijkelkamp Penetro Viewer Vs. 6.07\r\nAnzahl Pen./Plot\t1\r\nPENETRATION DATA\r\nP-1\tx\ty\t1\r\n"),
          QByteArray("Eijkelkamp Penetro Viewer Vs. 6.08\r\nAnzahl Pen./Plot\tzwei\r\nPENETRATION DATA\r\nP-1\tx\ty\t1\r\n"),
          QByteArray("eijkelkamp penetro viewer vs. 6.08\r\nAnzahl Pen./Plot\t1\r\nPENETRATION DATA\r\nP-1\tx\ty\t1\r\n")}) {
        const Penetroimport imp = penetroauswerten(d);
        EXPECT_FALSE(imp.ok);
        EXPECT_EQ(imp.meldung, QString::fromUtf8(kPenetroUngeeignet));
        if (imp.ok)
            penetrouebernehmen(imp, r);
    }
    EXPECT_EQ(r.diagrammname, QStringLiteral("alt"));
    EXPECT_EQ(r.anzwerte, 2);
    zeichnen();
    EXPECT_EQ(trace.text(), vorher);
}

} // namespace

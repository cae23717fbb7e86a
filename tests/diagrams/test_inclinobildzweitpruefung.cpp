// Another look at the inclinometer drawing and its pens: the displacement
// labels' decimals, grid lines outside the box, the depth labels on either
// side, the text below split at its first "#", the name lines above the
// axis title, curves beyond the box, values and letters at their points,
// where the legend starts; the pens file read line by line, the file
// dialogs' proposed names, widths at the limits and pens read from a file
// through saving and opening the document.

#include "app/dokument.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/inclino.h"
#include "platform/filedialog.h"
#include "platform/modal.h"
#include "platform/templatedialog.h"
#include "platform/testsupport.h"

#include "tests/diagrams/inclinonutzer.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace
{

using namespace inclinotest;

// ---------------------------------------------------------------------------
// The drawing

class InclinoBildZweitZeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        in.setzegrundwerte(testblatt());
        // Where two world points land on the trace gives its mapping.
        setzestift(1);
        positn(0, 80);
        join(40, 100);
        const QStringList l = zeilen(QStringLiteral("line"));
        ASSERT_FALSE(l.isEmpty());
        const QStringList f = l.last().split(u' ');
        x0 = f[1].toDouble();
        y0 = f[2].toDouble();
        ax = (f[3].toDouble() - x0) / 40;
        ay = (f[4].toDouble() - y0) / 20;
        trace.clear();
        in.anzinklinometer = 1;
        twerte_inclino& r = in.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
        r.deltatiefe = 1;
        r.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
        r.stiftb[1] = rstifttype_ext{0.7f, 4, 5, 6, 0};
    }

    double gx(double x) const { return x0 + x * ax; }
    double gy(double y) const { return y0 + (y - 80) * ay; }

    /// One typed text: where it starts (x1, y1), its direction and size.
    struct Text {
        QString s;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double richtung = 0, groesse = 0;
        int n = 1;
    };

    std::vector<Text> malen(int mitpos = 6, bool latte = false, double bhoehe = 0)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        setzestift(1);
        in.paint(mitpos, latte, bhoehe);
        std::vector<Text> r;
        bool imtext = false;
        QString linie;
        for (const QString& z : trace.lines()) {
            if (!z.startsWith(QStringLiteral("text "))) {
                imtext = false;
                continue;
            }
            const QStringList f = z.split(u' ');
            const double richtung = f[4].toDouble();
            const QString basis = std::abs(richtung - 90) < 0.01 ? f[1] : f[2];
            const int a = int(z.indexOf(u'"'));
            const QString zeichen = z.mid(a + 1, z.size() - a - 2);
            const double x = f[1].toDouble(), y = f[2].toDouble();
            if (imtext && basis == linie) {
                r.back().s += zeichen;
                r.back().x2 = x;
                r.back().y2 = y;
                ++r.back().n;
            } else {
                r.push_back({zeichen, x, y, x, y, richtung, f[5].toDouble(), 1});
            }
            imtext = true;
            linie = basis;
        }
        for (Text& x : r)
            x.s = x.s.trimmed();
        return r;
    }
    static QString alle(const std::vector<Text>& t)
    {
        QStringList l;
        for (const Text& x : t)
            l << x.s;
        return l.join(u'|');
    }
    static std::vector<Text> gefunden(const std::vector<Text>& t, const QString& s)
    {
        std::vector<Text> r;
        std::copy_if(t.begin(), t.end(), std::back_inserter(r), [&](const Text& x) { return x.s == s; });
        return r;
    }
    /// Trace lines x1 y1 x2 y2.
    std::vector<std::array<double, 4>> linien() const
    {
        std::vector<std::array<double, 4>> v;
        for (const QString& z : zeilen(QStringLiteral("line"))) {
            const QStringList f = z.split(u' ');
            if (f.size() == 5)
                v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return v;
    }
    /// A vertical line at world x from the top edge to the lower edge.
    bool senkrechteBei(double x) const
    {
        for (const auto& l : linien())
            if (std::abs(l[0] - gx(x)) <= 1.01 && std::abs(l[2] - gx(x)) <= 1.01 &&
                std::abs(std::max(l[1], l[3]) - gy(100)) <= 1.01 && std::abs(std::min(l[1], l[3]) - gy(90)) <= 1.01)
                return true;
        return false;
    }

    tinclino in;
    double x0 = 0, y0 = 0, ax = 1, ay = 1;
};

// The decimals of the displacement labels follow the spacing: 2 gives one,
// 0.25 two, 0.001 three; labels run from 0 both ways and stop before the
// first value beyond the range by more than half a step.
TEST_F(InclinoBildZweitZeichnen, DisplacementLabelsAndTheirDecimals)
{
    struct Fall {
        double d, min, max;
        QStringList da, nicht;
    };
    const Fall faelle[] = {
        {2, -5, 5, {"0.0", "2.0", "4.0", "-2.0", "-4.0"}, {"5.0", "-5.0", "6.0", "-6.0", "0.00"}},
        {0.25, -0.5, 0.5, {"0.00", "0.25", "0.50", "-0.25", "-0.50"}, {"0.75", "-0.75", "0.0", "0.5"}},
        {0.001, 0, 0.003, {"0.000", "0.001", "0.002", "0.003"}, {"0.004", "-0.001", "0.00"}},
        {0.5, 0, 1.2, {"0.0", "0.5", "1.0"}, {"1.5", "0.50"}},
        {0.1, -0.3, 0.3, {"0.0", "0.1", "0.2", "0.3", "-0.1", "-0.2", "-0.3"}, {"0.4", "-0.4", "-0.0", "0.10"}},
        {0.05, 0, 0.1, {"0.00", "0.05", "0.10"}, {"0.15", "0.0"}},
        {0.0001, 0, 0.0002, {"0.0000", "0.0001", "0.0002"}, {"0.0003", "0.000"}},
        {12.5, -25, 25, {"0.0", "12.5", "25.0", "-12.5", "-25.0"}, {"37.5", "-37.5", "12.50"}},
    };
    twerte_inclino& r = in.rec(1);
    r.booltiefe = 6; // no depth labels among the displacement labels
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.d);
        r.dmesswert = f.d;
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        const auto t = malen();
        for (const QString& l : f.da) {
            const auto g = gefunden(t, l);
            ASSERT_EQ(g.size(), 1u) << s(l) << " in " << s(alle(t));
            EXPECT_NEAR(g[0].richtung, 90, 0.01) << s(l) << " reads upward";
            EXPECT_GT(std::min(g[0].y1, g[0].y2), gy(100)) << s(l) << " stands above the top edge";
        }
        for (const QString& l : f.nicht)
            EXPECT_TRUE(gefunden(t, l).empty()) << s(l) << " in " << s(alle(t));
    }
}

// A range that does not hold 0 still has its line at 0, outside the box:
// left of it growing rightward, right of it growing leftward.
TEST_F(InclinoBildZweitZeichnen, LineAtZeroOutsideTheBox)
{
    twerte_inclino& r = in.rec(1);
    r.minmesswert = 1;
    r.maxmesswert = 5;
    r.dmesswert = 1;
    malen();
    for (double x : {9.0, 10.0, 11.0, 12.0, 13.0, 14.0})
        EXPECT_TRUE(senkrechteBei(x)) << "rightward, line at world x " << x;
    EXPECT_FALSE(senkrechteBei(8)) << "no line for -1";

    r.boolrechts = 6;
    malen();
    EXPECT_TRUE(senkrechteBei(15)) << "leftward, 0 lies right of the box";
    EXPECT_TRUE(senkrechteBei(10)) << "leftward, the maximum lies on the left edge";
}

// Depth labels: with the curves growing rightward they end left of the box,
// growing leftward they start right of it; eleven of them for a depth of 10
// at spacing 1, from the top downward. Without the depth switch, growing
// rightward, none is written.
TEST_F(InclinoBildZweitZeichnen, DepthLabelsOnEitherSide)
{
    twerte_inclino& r = in.rec(1);
    r.booltiefe = 5;
    r.dmesswert = 20; // a single displacement label, "0.0"
    r.minmesswert = 0;
    r.maxmesswert = 10;
    const QStringList erwartet = {"0.0", "1.0", "2.0", "3.0", "4.0", "5.0", "6.0", "7.0", "8.0", "9.0", "10.0"};
    for (int rechts : {5, 6}) {
        SCOPED_TRACE(rechts);
        r.boolrechts = rechts;
        const auto t = malen();
        std::vector<Text> tiefen;
        for (const Text& x : t)
            if (std::abs(x.richtung) < 0.01 && erwartet.contains(x.s))
                tiefen.push_back(x);
        ASSERT_EQ(tiefen.size(), 11u) << s(alle(t));
        for (size_t i = 0; i < tiefen.size(); ++i) {
            EXPECT_EQ(tiefen[i].s, erwartet[qsizetype(i)]);
            const double soll = gy(100 - double(i));
            EXPECT_LT(tiefen[i].y1, soll + 1.01) << s(tiefen[i].s) << " half a line below its depth line";
            EXPECT_GT(tiefen[i].y1, soll - 0.5 * ay) << s(tiefen[i].s) << " near its depth line";
            if (rechts == 5)
                EXPECT_LT(tiefen[i].x2, gx(10)) << s(tiefen[i].s) << " ends left of the box";
            else
                EXPECT_GT(tiefen[i].x1, gx(14)) << s(tiefen[i].s) << " starts right of the box";
        }
    }
    r.boolrechts = 5;
    r.booltiefe = 6;
    const auto ohne = malen();
    for (const Text& x : ohne)
        EXPECT_FALSE(std::abs(x.richtung) < 0.01 && QStringList({"1.0", "5.0", "10.0"}).contains(x.s)) << s(alle(ohne));
}

// The text below is split at its first "#" only; both parts are centred
// under the box, the second lower. The legend starts at the same place
// whether the text below is empty or one line, and lower after two lines.
TEST_F(InclinoBildZweitZeichnen, TextBelowAndWhereTheLegendStarts)
{
    twerte_inclino& r = in.rec(1);
    r.anzwerteab[1] = 2;
    r.mwaa[1][1] = 1;
    r.mwaa[1][2] = 2;
    r.mwbb[1][1] = -1;
    r.mwbb[1][2] = -2;
    r.textunter = QStringLiteral("Stand#Mai#2024");
    auto t = malen();
    const auto eins = gefunden(t, QStringLiteral("Stand"));
    const auto zwei = gefunden(t, QStringLiteral("Mai#2024"));
    ASSERT_EQ(eins.size(), 1u) << s(alle(t));
    ASSERT_EQ(zwei.size(), 1u) << s(alle(t));
    EXPECT_LT(eins[0].y1, gy(90)) << "below the box";
    EXPECT_LT(zwei[0].y1, eins[0].y1) << "the second part lower";
    // Centred: both start left of the middle, the longer one further left.
    EXPECT_LT(eins[0].x1, gx(12));
    EXPECT_GT(eins[0].x1, gx(10));
    EXPECT_LT(zwei[0].x1, eins[0].x1);
    for (const char* k : {"Farbe", "Kürzel:", "Bezeichnung"})
        EXPECT_EQ(gefunden(t, QString::fromUtf8(k)).size(), 1u) << k << " in " << s(alle(t));
    const double zweizeilig = gefunden(t, QStringLiteral("Farbe"))[0].y1;
    EXPECT_LT(zweizeilig, zwei[0].y1) << "the legend below the text";

    auto farbe = [&](const QString& unter) {
        r.textunter = unter;
        const auto u = malen();
        const auto f = gefunden(u, QStringLiteral("Farbe"));
        return f.size() == 1 ? f[0].y1 : NAN;
    };
    const double leer = farbe(QString());
    const double einzeilig = farbe(QStringLiteral("Stand"));
    EXPECT_NEAR(leer, einzeilig, 1.01) << "an empty text below keeps the legend where one line would";
    EXPECT_NEAR(zweizeilig, farbe(QStringLiteral("Stand#Mai#2024")), 1.01);
    EXPECT_LT(zweizeilig, einzeilig - 1.01);
    EXPECT_GT(zweizeilig, einzeilig - 2 * 0.5 * ay) << "1.5 lines lower, not more than a world unit";
}

// The names above: the axis title lowest, the second name line between it
// and the name; at the common naming level all three follow that level.
TEST_F(InclinoBildZweitZeichnen, NameLinesAboveTheAxisTitle)
{
    twerte_inclino& r = in.rec(1);
    r.booldianame = 5;
    r.diagrammname1 = QStringLiteral("BK 12");
    r.diagrammnamezusatz = QStringLiteral("Achse A");
    r.messname = QStringLiteral("Verschiebung [cm]");
    auto hoehen = [&](int mitpos, double bhoehe) {
        const auto t = malen(mitpos, false, bhoehe);
        std::array<double, 3> y{NAN, NAN, NAN};
        std::array<double, 3> x{NAN, NAN, NAN};
        int i = 0;
        for (const char* w : {"Verschiebung [cm]", "Achse A", "BK 12"}) {
            const auto g = gefunden(t, QString::fromUtf8(w));
            EXPECT_EQ(g.size(), 1u) << w << " in " << s(alle(t));
            if (g.size() == 1) {
                y[size_t(i)] = g[0].y1;
                x[size_t(i)] = g[0].x1;
            }
            ++i;
        }
        // Centred over the box: each starts left of its middle, the longest
        // furthest left.
        EXPECT_LT(x[0], x[1]);
        EXPECT_LT(x[1], x[2]);
        EXPECT_LT(x[2], gx(12));
        EXPECT_GT(x[0], gx(9));
        return y;
    };
    const auto frei = hoehen(6, 0);
    EXPECT_GT(frei[0], gy(100)) << "the axis title above the labels";
    EXPECT_LT(frei[0], frei[1]);
    EXPECT_LT(frei[1], frei[2]);

    const auto a = hoehen(5, 101);
    const auto b = hoehen(5, 101.5);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(b[i] - a[i], 0.5 * ay, 1.01) << "line " << i << " follows the common level";
    EXPECT_LT(a[0], a[1]);
    EXPECT_LT(a[1], a[2]);
}

// A value beyond the range is drawn beyond the box, not cut at its edge.
TEST_F(InclinoBildZweitZeichnen, CurvesAreNotCutAtTheBox)
{
    twerte_inclino& r = in.rec(1);
    r.darstb[1] = 6;
    r.anzwerteab[1] = 2;
    r.mwaa[1][1] = 0;
    r.mwaa[1][2] = 10;
    malen();
    bool gefundenlinie = false;
    for (const auto& l : linien())
        if (std::abs(l[0] - gx(12)) <= 1.01 && std::abs(l[1] - gy(100)) <= 1.01 && std::abs(l[2] - gx(16)) <= 1.01 &&
            std::abs(l[3] - gy(99)) <= 1.01)
            gefundenlinie = true;
    EXPECT_TRUE(gefundenlinie) << "from (12, 100) to (16, 99)";
}

// Values at the points: growing rightward the label starts right of its
// point, growing leftward it ends left of it. Letters stand on the point,
// one per value and drawn channel.
TEST_F(InclinoBildZweitZeichnen, ValuesAndLettersAtThePoints)
{
    twerte_inclino& r = in.rec(1);
    r.booltiefe = 6;
    r.dmesswert = 20; // only the label "0.0" of the grid
    r.darstb[1] = 6;
    r.anzwerteab[1] = 2;
    r.mwaa[1][1] = 1.5f;  // X 12.6 rightward, 11.4 leftward
    r.mwaa[1][2] = -2.5f; // X 11 rightward, 13 leftward
    r.mitmesswerten = 5;
    for (int rechts : {5, 6}) {
        SCOPED_TRACE(rechts);
        r.boolrechts = rechts;
        const auto t = malen();
        const auto a = gefunden(t, QStringLiteral("1.5"));
        const auto b = gefunden(t, QStringLiteral("-2.5"));
        ASSERT_EQ(a.size(), 1u) << s(alle(t));
        ASSERT_EQ(b.size(), 1u) << s(alle(t));
        const double xa = rechts == 5 ? 12.6 : 11.4, xb = rechts == 5 ? 11 : 13;
        if (rechts == 5) {
            EXPECT_GT(a[0].x1, gx(xa));
            EXPECT_GT(b[0].x1, gx(xb));
            EXPECT_LT(a[0].x1, gx(xa) + 0.5 * ax) << "one w to the right";
        } else {
            // "1.5" at 2 mm is some 0.5 wide: it ends one w left of its point.
            EXPECT_LT(a[0].x1, gx(xa) - 0.3 * ax);
            EXPECT_LT(b[0].x1, gx(xb) - 0.3 * ax);
            EXPECT_GT(a[0].x1, gx(xa) - 1.5 * ax);
        }
        EXPECT_LT(a[0].y1, gy(100)) << "half a line below the point";
        EXPECT_LT(b[0].y1, gy(99));
        EXPECT_GT(b[0].y1, gy(99) - 0.5 * ay);
    }

    r.mitmesswerten = 6;
    r.mitbuchstaben = 5;
    r.boolrechts = 5;
    r.darstb[1] = 5;
    r.mwbb[1][1] = 0;
    r.mwbb[1][2] = 0;
    const auto t = malen();
    const auto buchA = gefunden(t, r.bucha[1].trimmed());
    const auto buchB = gefunden(t, r.buchb[1].trimmed());
    ASSERT_EQ(buchA.size(), 2u) << s(alle(t));
    ASSERT_EQ(buchB.size(), 2u) << s(alle(t));
    // A single letter centred on its point starts a little left of it.
    const std::pair<const Text*, double> punkte[] = {{&buchA[0], 12.6}, {&buchA[1], 11}, {&buchB[0], 12}, {&buchB[1], 12}};
    for (const auto& [b, x] : punkte) {
        EXPECT_LT(b->x1, gx(x)) << s(b->s) << " at " << x;
        EXPECT_GT(b->x1, gx(x) - 0.4 * ax) << s(b->s) << " at " << x;
    }
    EXPECT_LT(buchA[1].y1, gy(99));
}

// Two diagrams: each gets its own legend with its own pens' colours, its
// rows counted from 1 again; the second without drawn channels gets none.
TEST_F(InclinoBildZweitZeichnen, EachDiagramItsOwnLegend)
{
    in.anzinklinometer = 2;
    in.rec(2) = in.rec(1);
    twerte_inclino& a = in.rec(1);
    twerte_inclino& b = in.rec(2);
    b.g.links = 20;
    for (twerte_inclino* r : {&a, &b}) {
        r->anzwerteab[1] = 2;
        r->mwaa[1][1] = 0;
        r->mwaa[1][2] = 1;
        r->mwbb[1][1] = 0;
        r->mwbb[1][2] = -1;
    }
    b.stifta[1] = rstifttype_ext{0.7f, 7, 8, 9, 0};
    b.stiftb[1] = rstifttype_ext{0.7f, 10, 11, 12, 0};
    b.messwertbezeichnung[1] = QStringLiteral("Zweite");
    auto t = malen();
    QStringList flaechen;
    for (const QString& z : trace.lines())
        if (z.startsWith(QStringLiteral("fill "))) {
            const QStringList f = z.split(u' ');
            const QString farbe = f[1] + u' ' + f[2] + u' ' + f[3];
            if (farbe != QStringLiteral("255 255 255"))
                flaechen << farbe;
        }
    EXPECT_EQ(flaechen, (QStringList{"1 2 3", "4 5 6", "7 8 9", "10 11 12"}));
    EXPECT_EQ(gefunden(t, QStringLiteral("Farbe")).size(), 2u) << s(alle(t));
    const auto zweite = gefunden(t, QStringLiteral("A: Zweite A"));
    ASSERT_EQ(zweite.size(), 1u) << s(alle(t));
    EXPECT_GT(zweite[0].x1, gx(20)) << "under the second diagram";
    EXPECT_EQ(gefunden(t, QStringLiteral("A: 1. Messung A")).size(), 1u) << s(alle(t));

    b.darsta[1] = b.darstb[1] = 6;
    t = malen();
    EXPECT_EQ(gefunden(t, QStringLiteral("Farbe")).size(), 1u) << s(alle(t));
    EXPECT_TRUE(gefunden(t, QStringLiteral("A: Zweite A")).empty()) << s(alle(t));
}

// ---------------------------------------------------------------------------
// The pens file and the pens dialog

class InclinoBildZweitStifte : public InclinoFall
{
  protected:
    /// The pens dialog of diagram 1 from the editor: `tun` plans it, then
    /// the editor is left with "fertig".
    void stifte(const std::function<void(Nutzer&)>& tun)
    {
        inclino312(QStringLiteral("Inklinometer 1"), [&](Nutzer& n) {
            n.knopf(QStringLiteral("Linienstifte"));
            tun(n);
        });
    }
    static QByteArray pensfile(const std::function<QByteArray(int)>& block)
    {
        QByteArray d = "Inklinomter Stifte 01\r\n";
        for (int k = 1; k <= 30; ++k)
            d += block(k);
        return d;
    }
};

// The second blue value of pen B replaces the first; whatever follows a
// number on its line is passed over.
TEST_F(InclinoBildZweitStifte, SecondBlueAndTheRestOfALine)
{
    neueinclinos(1);
    const QString datei = schreiben(QStringLiteral("blau.incli_vrd"), pensfile([](int k) {
        return QByteArray::number(k) + "\r\n7\r\n8\r\n 1.50000000000000E+0000\r\n100\r\n110\r\n11\r\n" +
               QByteArray::number(200 + k) + "\r\n 2.50000000000000E+0000\r\n";
    }));
    stifte([&](Nutzer& n) {
        n.knopf(QStringLiteral("laden"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    const twerte_inclino& r = inclino->rec(1);
    for (int k = 1; k <= 30; ++k) {
        EXPECT_EQ(r.stifta[k].r, k) << k;
        EXPECT_EQ(r.stifta[k].b, 8) << k;
        EXPECT_EQ(r.stifta[k].penwidth, 1.5f) << k;
        EXPECT_EQ(r.stiftb[k].r, 100) << k;
        EXPECT_EQ(r.stiftb[k].g, 110) << k;
        EXPECT_EQ(r.stiftb[k].b, 200 + k) << k << ": the second blue value counts";
        EXPECT_EQ(r.stiftb[k].penwidth, 2.5f) << k;
    }
    EXPECT_TRUE(meldungen(p).isEmpty()) << verlauf(p);

    const QString rest = schreiben(QStringLiteral("rest.incli_vrd"), pensfile([](int) {
        return QByteArray("12 rot\r\n34 gruen\r\n56 blau\r\n 7.50000000000000E-0001 mm\r\n"
                          "1 rot\r\n2\r\n3\r\n4 nochmals blau\r\n 2.00000000000000E+0000 mm\r\n");
    }));
    p.clear();
    stifte([&](Nutzer& n) {
        n.knopf(QStringLiteral("laden"));
        n.datei(rest);
        n.knopf(QStringLiteral("&OK"));
    });
    for (int k : {1, 17, 30}) {
        EXPECT_EQ(r.stifta[k].r, 12) << k;
        EXPECT_EQ(r.stifta[k].g, 34) << k;
        EXPECT_EQ(r.stifta[k].b, 56) << k;
        EXPECT_EQ(r.stifta[k].penwidth, 0.75f) << k;
        EXPECT_EQ(r.stiftb[k].b, 4) << k;
        EXPECT_EQ(r.stiftb[k].penwidth, 2.0f) << k;
    }
    EXPECT_TRUE(meldungen(p).isEmpty()) << verlauf(p);
}

// The first save dialog proposes "Stifte.incli_vrd"; after a file was
// chosen, the next save and open dialogs start from that file.
TEST_F(InclinoBildZweitStifte, FileDialogsStartFromTheLastChoice)
{
    neueinclinos(1);
    std::vector<QString> vorschlag;
    std::vector<QString> ordnerliste;
    auto waehle = [&](const QString& datei) {
        platform::queueResponder([&, datei](platform::ModalRequest& q) {
            EXPECT_EQ(q.kind, platform::ModalKind::FileDialog);
            auto* f = static_cast<platform::FileDialogRequest*>(q.object);
            if (q.kind != platform::ModalKind::FileDialog || !f)
                return 0;
            vorschlag.push_back(f->fileText);
            ordnerliste.push_back(f->directory);
            if (datei.isEmpty())
                return 0;
            f->selectedFiles = QStringList{datei};
            return 1;
        });
    };
    const QString ziel = pfad(QStringLiteral("Schema Nord.incli_vrd"));
    waehle(ziel);
    inclino->stiftedateispeichern(1);
    ASSERT_TRUE(QFile::exists(ziel));
    waehle(QString());
    inclino->stiftedateispeichern(1);
    waehle(QString());
    inclino->stiftedateiladen(1);
    EXPECT_EQ(platform::pendingResponders(), 0);
    platform::clearResponders();
    ASSERT_EQ(vorschlag.size(), 3u);
    EXPECT_TRUE(vorschlag[0].endsWith(QStringLiteral("Stifte.incli_vrd"))) << s(vorschlag[0]);
    for (size_t i = 1; i < 3; ++i) {
        const QString ganz = QDir(ordnerliste[i]).filePath(vorschlag[i]);
        EXPECT_TRUE(vorschlag[i].endsWith(QStringLiteral("Schema Nord.incli_vrd"))) << i << ": " << s(vorschlag[i]);
        EXPECT_EQ(QFileInfo(ganz).absoluteFilePath(), QFileInfo(ziel).absoluteFilePath()) << i;
    }
}

// Widths at the limits: 5 and 0 are kept, just beyond them they are held,
// just within they are taken as typed; the next opening shows them with
// two decimals.
TEST_F(InclinoBildZweitStifte, WidthsAtTheLimits)
{
    neueinclinos(1);
    struct Fall {
        int k, ab;
        const char* getippt;
        float breite;
        const char* gezeigt;
    };
    const Fall faelle[] = {
        {1, 1, "5", 5.0f, "5.00"},     {1, 2, "0", 0.0f, "0.00"},       {2, 1, "5.01", 5.0f, "5.00"},
        {2, 2, "-0.01", 0.0f, "0.00"}, {3, 1, "4.99", 4.99f, "4.99"},   {3, 2, "0.01", 0.01f, "0.01"},
        {30, 1, "100", 5.0f, "5.00"},  {30, 2, "1e9", 5.0f, "5.00"},
    };
    stifte([&](Nutzer& n) {
        n.knopf(QStringLiteral("&OK"), [&](TemplateDialog& d) {
            for (const Fall& f : faelle)
                d.setText(stiftzeile(d, f.k, f.ab, DialogControlType::Edit), QString::fromLatin1(f.getippt));
        });
    });
    const twerte_inclino& r = inclino->rec(1);
    for (const Fall& f : faelle)
        EXPECT_EQ((f.ab == 1 ? r.stifta[f.k] : r.stiftb[f.k]).penwidth, f.breite) << f.getippt;
    QStringList gezeigt;
    stifte([&](Nutzer& n) {
        n.knopf(QStringLiteral("&Abbruch"), [&](TemplateDialog& d) {
            for (const Fall& f : faelle)
                gezeigt << d.text(stiftzeile(d, f.k, f.ab, DialogControlType::Edit)).trimmed();
        });
    });
    for (size_t i = 0; i < std::size(faelle); ++i)
        EXPECT_EQ(i < size_t(gezeigt.size()) ? gezeigt[qsizetype(i)] : QString(), QString::fromLatin1(faelle[i].gezeigt))
            << faelle[i].getippt;
}

// Pens read from a file and taken with "&OK" mark the document unsaved,
// are kept through saving and opening it, and one undo gives back the old
// pens.
TEST_F(InclinoBildZweitStifte, ReadPensThroughTheDocumentAndUndo)
{
    neueinclinos(1);
    const QString datei = schreiben(QStringLiteral("bunt.incli_vrd"), pensfile([](int k) {
        return QByteArray::number(k) + "\r\n" + QByteArray::number(2 * k) + "\r\n" + QByteArray::number(3 * k) +
               "\r\n 2.50000000000000E-0001\r\n" + QByteArray::number(255 - k) + "\r\n0\r\n9\r\n" +
               QByteArray::number(4 * k) + "\r\n 3.75000000000000E+0000\r\n";
    }));
    speichernunter(pfad(QStringLiteral("vorher.kzq")));
    ASSERT_TRUE(datengesichert);
    stifte([&](Nutzer& n) {
        n.knopf(QStringLiteral("laden"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    EXPECT_FALSE(datengesichert) << "new pens are a change of the document";
    const auto gelesen = std::make_unique<twerte_inclino>(inclino->rec(1));
    EXPECT_EQ(gelesen->stifta[20].g, 40);
    EXPECT_EQ(gelesen->stiftb[20].b, 80);
    EXPECT_EQ(gelesen->stiftb[20].penwidth, 3.75f);

    const QString dok = pfad(QStringLiteral("nachher.kzq"));
    speichernunter(dok);
    inclino->messwerteloeschen();
    laden(dok);
    ASSERT_EQ(inclino->anzinklinometer, 1) << verlauf(p);
    stiftegleich(inclino->rec(1), *gelesen, "after saving and opening");

    // Undo right after the dialog gives back the pens the diagram had.
    stifte([&](Nutzer& n) {
        n.knopf(QStringLiteral("&OK"), [](TemplateDialog& d) {
            d.setText(stiftzeile(d, 9, 1, DialogControlType::Edit), QStringLiteral("4.5"));
        });
    });
    EXPECT_EQ(inclino->rec(1).stifta[9].penwidth, 4.5f);
    befehl(201, [](Nutzer&) {});
    stiftegleich(inclino->rec(1), *gelesen, "after one undo");
}

// The pens of the second diagram are saved from its own dialog, and pens
// read into it leave the first diagram alone.
TEST_F(InclinoBildZweitStifte, SecondDiagramSavesAndReadsItsOwnPens)
{
    neueinclinos(2);
    twerte_inclino& zwei = inclino->rec(2);
    for (int k = 1; k <= 30; ++k) {
        zwei.stifta[k] = rstifttype_ext{0.5f, quint8(k), 100, 200, 0};
        zwei.stiftb[k] = rstifttype_ext{1.25f, 50, quint8(k), 150, 0};
    }
    const auto eins = std::make_unique<twerte_inclino>(inclino->rec(1));
    const QString datei = pfad(QStringLiteral("zwei.incli_vrd"));
    inclino312(QStringLiteral("Inklinometer 2"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("speichern"));
        n.datei(datei);
        n.knopf(QStringLiteral("&OK"));
    });
    const QStringList z = zeilenvon(datei);
    ASSERT_EQ(z.size(), 271) << verlauf(p);
    EXPECT_EQ(z.mid(1 + 9 * 4, 9), (QStringList{"5", "100", "200", " 5.00000000000000E-0001", "50", "5", "150", "150",
                                                " 1.25000000000000E+0000"}));

    // Pens of another scheme read into diagram 2 only.
    QByteArray anders = "Inklinomter Stifte 01\r\n";
    for (int k = 1; k <= 30; ++k)
        anders += "1\r\n2\r\n3\r\n 3.00000000000000E+0000\r\n4\r\n5\r\n6\r\n6\r\n 4.00000000000000E+0000\r\n";
    const QString schema = schreiben(QStringLiteral("anders.incli_vrd"), anders);
    inclino312(QStringLiteral("Inklinometer 2"), [&](Nutzer& n) {
        n.knopf(QStringLiteral("Linienstifte"));
        n.knopf(QStringLiteral("laden"));
        n.datei(schema);
        n.knopf(QStringLiteral("&OK"));
    });
    EXPECT_EQ(zwei.stifta[30].penwidth, 3.0f);
    EXPECT_EQ(zwei.stiftb[30].b, 6);
    stiftegleich(inclino->rec(1), *eins, "diagram 1 after reading into diagram 2");
}

} // namespace

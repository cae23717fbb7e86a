// The measured-value diagrams once more, from the sheet's side: the
// decimals of value and axis labels, the depth labels on either side of the
// box, texts under the diagram and the two parts of its name, bars above
// the top edge, borrowed table entries, axes that cannot be drawn, the
// settings of one diagram against the next, the outlines the move tool
// draws, the frame's selection and saved state, the block's first line and
// appends of older layouts, and cutting, deleting and mirroring diagrams on
// the sheet with undo and the document round trip.
#include "app/rueckgaengig.h"
#include "base/klemmbrett.h"
#include "diagrams/messwert.h"
#include "graphics/stift.h"
#include "platform/modal.h"
#include "sheet/auswahl.h"

#include "tests/diagrams/messnutzer.h"
#include "tests/diagrams/spurbild.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"
#include "tests/support/protokoll.h"

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace
{

std::string s(const QString& q) { return q.toStdString(); }

/// One text typed on the trace.
using Stueck = spurbild::Textstueck;

/// A line of the trace.
struct Linie {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

class MessBildZweitZeichnung : public spurbild::Basis
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        m.setzegrundwerte(testblatt());
        vermessen();
        if (HasFatalFailure())
            return;

        m.anzdiagramme = 1;
        twerte_umesswer& r = m.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
        r.booldianame = 6;
    }

    void zeichnen(int mitpos = 6, double bhoehe = 0)
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        setzestift(1);
        m.paint(mitpos, false, bhoehe);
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

    using Basis::texte;
    /// The texts of one size, in drawing order.
    QStringList texte(double groesse) const
    {
        QStringList r;
        for (const Stueck& t : texte())
            if (std::abs(t.groesse - groesse) < 0.1 && std::abs(t.winkel) < 0.01)
                r << t.s;
        return r;
    }
    /// The depth labels: five characters, horizontal.
    std::vector<Stueck> tiefen() const
    {
        std::vector<Stueck> r;
        for (const Stueck& t : texte())
            if (std::abs(t.winkel) < 0.01 && t.s.size() == 5 && t.s.startsWith(QStringLiteral("  ")))
                r.push_back(t);
        return r;
    }
    std::vector<Linie> linien() const
    {
        std::vector<Linie> v;
        for (const QString& z : trace.lines()) {
            const QStringList f = z.split(u' ');
            if (f[0] == QStringLiteral("line"))
                v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
        }
        return v;
    }
    /// True when a line joins the world points, in either direction.
    bool gibtlinie(double wx1, double wy1, double wx2, double wy2) const
    {
        const double a1 = gx(wx1), b1 = gy(wy1), a2 = gx(wx2), b2 = gy(wy2);
        auto nahe = [](double u, double w) { return std::abs(u - w) <= 1.6; };
        for (const Linie& l : linien())
            if ((nahe(l.x1, a1) && nahe(l.y1, b1) && nahe(l.x2, a2) && nahe(l.y2, b2)) ||
                (nahe(l.x1, a2) && nahe(l.y1, b2) && nahe(l.x2, a1) && nahe(l.y2, b1)))
                return true;
        return false;
    }
    /// The fills in "r g b".
    int fuellungen(const QString& farbe) const
    {
        int n = 0;
        for (const QString& z : trace.lines())
            if (z.startsWith(QStringLiteral("fill ") + farbe + u' '))
                ++n;
        return n;
    }
    std::string alles() const { return s(trace.text().left(6000)); }

    tmesswert m;
};

// Every value is labelled with its significant decimals (one at least, four
// at most), also a value at or below the axis start and one beyond the axis
// end, whose label stands past the box.
TEST_F(MessBildZweitZeichnung, ValueLabelsTakeTheirSignificantDecimals)
{
    twerte_umesswer& r = m.rec(1);
    r.mitmesswerten = 5;
    r.booltiefe = 6;
    r.rmag_messwerte = 30;
    paare({{0.1f, 2.05f},
           {0.3f, 0.0625f},
           {0.5f, 12.34567f},
           {0.7f, 3.0f},
           {0.9f, -1.5f},
           {1.1f, 0.00004f},
           {1.3f, 7.1f},
           {1.5f, 10.001f}});
    zeichnen();
    EXPECT_EQ(texte(30), (QStringList{"2.05", "0.0625", "12.3457", "3.0", "-1.5", "0.0", "7.1", "10.001"}))
        << alles();
    const auto weit = text(QStringLiteral("12.3457"));
    ASSERT_TRUE(weit);
    EXPECT_GT(weit->x, gx(14.9)) << "the label of a value beyond the axis end is not held at the box";
}

// The value axis labels take the significant decimals of the step: four at
// most, and one when the step has none among its first four.
TEST_F(MessBildZweitZeichnung, AxisLabelDecimalsFollowTheStep)
{
    twerte_umesswer& r = m.rec(1);
    r.booltiefe = 6;
    struct Fall {
        double min, max, d;
        QStringList werte;
    };
    const Fall faelle[] = {
        {0, 0.2, 0.05, {"0.00", "0.05", "0.10", "0.15", "0.20"}},
        {0, 0.002, 0.001, {"0.000", "0.001", "0.002"}},
        {0, 0.0006, 0.0002, {"0.0000", "0.0002", "0.0004", "0.0006"}},
        {0, 0.00004, 0.00002, {"0.0", "0.0", "0.0"}},
        {0, 3, 1.5, {"0.0", "1.5", "3.0"}},
        {0, 0.3, 0.1, {"0.0", "0.1", "0.2", "0.3"}},
        {-5, 5, 2.5, {"-5.0", "-2.5", "0.0", "2.5", "5.0"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(::testing::Message() << "step " << f.d);
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.dmesswert = f.d;
        zeichnen();
        QStringList w;
        for (const QString& x : senkrecht())
            w << x.trimmed();
        EXPECT_EQ(w, f.werte) << alles();
    }
}

// Depth labels stand left of the box when values grow rightward and right
// of it when they grow leftward; switched off, the depth grid stays.
TEST_F(MessBildZweitZeichnung, DepthLabelsOnTheSideAwayFromTheValues)
{
    twerte_umesswer& r = m.rec(1);
    zeichnen();
    auto t = tiefen();
    ASSERT_EQ(t.size(), 5u) << alles();
    for (const Stueck& x : t)
        EXPECT_LT(x.x, gx(10)) << s(x.s);

    r.boolrechts = 6;
    zeichnen();
    t = tiefen();
    ASSERT_EQ(t.size(), 5u) << alles();
    for (const Stueck& x : t) {
        EXPECT_GT(x.x, gx(14)) << s(x.s) << " starts right of the box";
        EXPECT_LT(x.x, gx(15)) << s(x.s);
    }
    const auto d = text(QStringLiteral("  1.0"));
    ASSERT_TRUE(d);
    EXPECT_LT(d->y, gy(99)) << "half a line below its grid line";
    EXPECT_GT(d->y, gy(98.7));

    r.booltiefe = 6;
    zeichnen();
    EXPECT_TRUE(tiefen().empty()) << alles();
    for (double y : {100.0, 99.5, 99.0, 98.5, 98.0})
        EXPECT_TRUE(gibtlinie(10, y, 14, y)) << "depth grid line at " << y;
}

// The text under the diagram is split at its first "#" only: the rest,
// with any further "#", makes the second line, 1.5 lines below the first.
TEST_F(MessBildZweitZeichnung, TextUnderSplitsAtTheFirstHashOnly)
{
    twerte_umesswer& r = m.rec(1);
    r.booltiefe = 6;
    r.textunter = QStringLiteral("Probe#Labor#2");
    zeichnen();
    const auto a = text(QStringLiteral("Probe"));
    const auto b = text(QStringLiteral("Labor#2"));
    ASSERT_TRUE(a && b) << alles();
    EXPECT_LT(a->y, gy(98)) << "below the foot";
    EXPECT_LT(b->y, a->y);
    EXPECT_NEAR(b->y - a->y, a->y - gy(98), 1.6) << "both 1.5 lines apart";
    EXPECT_LT(a->x, gx(12));
    EXPECT_GT(a->x, gx(11));

    r.textunter = QStringLiteral("#unten");
    zeichnen();
    const auto c = text(QStringLiteral("unten"));
    ASSERT_TRUE(c) << alles();
    EXPECT_NEAR(c->y, b->y, 1.6) << "the part after the \"#\" stands on the second line";
}

// A diagram name with "#" is set in two parts: the first at full size
// above the second at half size; the axis title is written without its
// trailing blanks.
TEST_F(MessBildZweitZeichnung, NameInTwoPartsAndTitleWithoutTrailingBlanks)
{
    twerte_umesswer& r = m.rec(1);
    r.booldianame = 5;
    r.diagrammname = QStringLiteral("BS 1#a");
    r.messname = QStringLiteral("Kalk [%]      ");
    zeichnen();
    const auto n = text(QStringLiteral("BS 1"));
    const auto h = text(QStringLiteral("a"));
    const auto t = text(QStringLiteral("Kalk [%]"));
    ASSERT_TRUE(n && h && t) << alles();
    EXPECT_NEAR(n->groesse, 25, 0.1);
    EXPECT_NEAR(h->groesse, 12.5, 0.1);
    EXPECT_GT(n->y, h->y) << "the full-size part stands above the half-size one";
    EXPECT_GT(h->y, t->y) << "the name stands above the title";
    for (const Stueck& x : texte())
        EXPECT_FALSE(x.s.contains(u'#')) << s(x.s);
    // Centred: the title without blanks starts left of the box's middle by
    // less than half its own width of eight characters.
    EXPECT_LT(t->x, gx(12));
    EXPECT_GT(t->x, gx(11));
}

// A bar lying wholly above the top edge ends the bars of its diagram; one
// that only reaches above is cut at the top edge. Another diagram still
// draws its bars.
TEST_F(MessBildZweitZeichnung, BarAboveTheTopEndsThatDiagramsBars)
{
    m.anzdiagramme = 2;
    m.rec(2).g = {.links = 20, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    m.rec(2).booldianame = 6;
    m.rec(2).ro = 0;
    m.rec(2).gr = 0;
    m.rec(2).bl = 255;
    paare({{1.0f, 5.0f}}, 2);

    paare({{-0.5f, 5.0f}, {0.5f, 5.0f}, {1.0f, 5.0f}});
    zeichnen();
    EXPECT_EQ(fuellungen(QStringLiteral("255 0 0")), 0) << alles();
    EXPECT_EQ(fuellungen(QStringLiteral("0 0 255")), 1) << "the second diagram draws its bar";

    paare({{-0.05f, 5.0f}, {0.5f, 5.0f}});
    zeichnen();
    EXPECT_EQ(fuellungen(QStringLiteral("255 0 0")), 2) << alles();
}

// The pen and fill entries 100 borrowed for the polyline and the bars hold
// their old contents again after the paint.
TEST_F(MessBildZweitZeichnung, BorrowedTableEntriesAreGivenBack)
{
    const rstifttype_ext stiftvorher = stifttabelle[100];
    const rcolor_ext farbevorher = farbtabelle[100];
    stifttabelle[100] = {0.3f, 4, 5, 6, 0};
    farbtabelle[100].r = 7;
    farbtabelle[100].g = 8;
    farbtabelle[100].b = 9;

    m.anzdiagramme = 2;
    m.rec(1).ro = 10;
    m.rec(1).gr = 20;
    m.rec(1).bl = 30;
    paare({{0.5f, 5.0f}, {1.0f, 6.0f}});
    m.rec(2).g = {.links = 20, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    m.rec(2).booldianame = 6;
    m.rec(2).liniendiagramm = 5;
    m.rec(2).stift = {1.5f, 40, 50, 60, 0};
    paare({{0.5f, 5.0f}, {1.0f, 6.0f}}, 2);
    zeichnen();
    EXPECT_EQ(fuellungen(QStringLiteral("10 20 30")), 2) << alles();
    EXPECT_TRUE(trace.text().contains(QStringLiteral("pen 40 50 60"))) << alles();

    EXPECT_EQ(stifttabelle[100].r, 4);
    EXPECT_EQ(stifttabelle[100].g, 5);
    EXPECT_EQ(stifttabelle[100].b, 6);
    EXPECT_FLOAT_EQ(stifttabelle[100].penwidth, 0.3f);
    EXPECT_EQ(farbtabelle[100].r, 7);
    EXPECT_EQ(farbtabelle[100].g, 8);
    EXPECT_EQ(farbtabelle[100].b, 9);
    stifttabelle[100] = stiftvorher;
    farbtabelle[100] = farbevorher;
}

// A polyline of no pair or of one pair draws no segment; no diagram draws
// nothing at all.
TEST_F(MessBildZweitZeichnung, FewPairsOrNoDiagramDrawNothingOfTheirOwn)
{
    twerte_umesswer& r = m.rec(1);
    r.liniendiagramm = 5;
    r.stift = {0.5f, 0, 200, 0, 0};
    for (int n : {0, 1}) {
        r.anzwerte = n;
        r.t[1] = 0.5f;
        r.mw[1] = 5;
        zeichnen();
        const QStringList z = trace.lines();
        const qsizetype ab = z.indexOf(QStringLiteral("pen 0 200 0 0.500"));
        if (ab >= 0)
            for (qsizetype i = ab + 1; i < z.size() && !z[i].startsWith(QStringLiteral("pen ")); ++i)
                EXPECT_FALSE(z[i].startsWith(QStringLiteral("line "))) << n << " pairs: " << alles();
    }
    m.anzdiagramme = 0;
    zeichnen();
    EXPECT_TRUE(linien().empty()) << alles();
    EXPECT_TRUE(texte().empty()) << alles();
    EXPECT_EQ(fuellungen(QStringLiteral("255 0 0")), 0);
}

// Axes that cannot be drawn (a logarithmic axis from zero or below, an
// axis end below its start, an empty linear range) do not hang the paint
// and leave the box and the depth grid standing.
TEST_F(MessBildZweitZeichnung, AxesThatCannotBeDrawnKeepTheBox)
{
    twerte_umesswer& r = m.rec(1);
    r.mitmesswerten = 5;
    paare({{0.5f, 5.0f}, {1.5f, 1.0f}});
    struct Fall {
        const char* name;
        int log;
        double min, max, minlog;
    };
    const Fall faelle[] = {
        {"log from 0", 5, 0, 100, 0},
        {"log from -1", 5, 0, 100, -1},
        {"log end below start", 5, 0, 0.001, 0.01},
        {"log end at zero", 5, 0, 0, 0.01},
        {"linear empty", 6, 5, 5, 0.01},
        {"linear end below start", 6, 5, 1, 0.01},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        r.logarithmisch = f.log;
        r.minmesswert = f.min;
        r.maxmesswert = f.max;
        r.minlogmesswert = f.minlog;
        zeichnen();
        EXPECT_LT(trace.lines().size(), 2000);
        EXPECT_TRUE(gibtlinie(10, 100, 14, 100)) << alles();
        EXPECT_TRUE(gibtlinie(10, 98, 14, 98)) << alles();
        EXPECT_TRUE(gibtlinie(10, 99, 14, 99)) << "depth grid";
        for (const QString& z : trace.lines())
            EXPECT_FALSE(z.contains(QStringLiteral("nan")) || z.contains(QStringLiteral("inf"))) << s(z);
    }
}

// On a logarithmic axis growing leftward the bars start at the right edge
// and the value labels end left of their points; the polyline mirrors too.
TEST_F(MessBildZweitZeichnung, LogarithmicAxisGrowingLeftward)
{
    twerte_umesswer& r = m.rec(1);
    r.logarithmisch = 5;
    r.minlogmesswert = 0.01;
    r.maxmesswert = 100;
    r.boolrechts = 6;
    r.mitmesswerten = 5;
    r.rmag_messwerte = 30;
    paare({{0.5f, 1.0f}, {1.5f, 10.0f}});
    zeichnen();
    std::vector<std::pair<double, double>> balken;
    for (const QString& z : trace.lines())
        if (z.startsWith(QStringLiteral("fill 255 0 0 "))) {
            const QStringList f = z.split(u' ');
            double lo = 1e300, hi = -1e300;
            for (int k = 5; k + 1 < f.size(); k += 2) {
                lo = std::min(lo, f[k].toDouble());
                hi = std::max(hi, f[k].toDouble());
            }
            balken.push_back({lo, hi});
        }
    ASSERT_EQ(balken.size(), 2u) << alles();
    EXPECT_NEAR(balken[0].second, gx(14), 1.6) << "from the right edge";
    EXPECT_NEAR(balken[0].first, gx(12), 1.6) << "1 lies half way";
    EXPECT_NEAR(balken[1].second, gx(14), 1.6);
    EXPECT_NEAR(balken[1].first, gx(11), 1.6);
    EXPECT_EQ(texte(30), (QStringList{"1.0", "10.0"})) << alles();
    for (const Stueck& x : texte())
        if (std::abs(x.groesse - 30) < 0.1) {
            const double punkt = x.s == QStringLiteral("1.0") ? 12 : 11;
            EXPECT_LT(x.x, gx(punkt) - 1) << s(x.s) << " ends left of its point";
            EXPECT_GT(x.x, gx(punkt - 1.5)) << s(x.s);
        }

    r.liniendiagramm = 5;
    r.stift = {0.5f, 0, 0, 255, 0};
    zeichnen();
    EXPECT_TRUE(gibtlinie(12, 99.5, 11, 98.5)) << alles();
}

// Each diagram draws with its own settings: the value labels' size, the
// polyline pen and the logarithmic axis of one diagram do not carry over
// to the next one.
TEST_F(MessBildZweitZeichnung, NextDiagramStartsFromItsOwnSettings)
{
    m.anzdiagramme = 2;
    twerte_umesswer& a = m.rec(1);
    a.logarithmisch = 5;
    a.minlogmesswert = 0.1;
    a.maxmesswert = 100;
    a.liniendiagramm = 5;
    a.stift = {1.5f, 40, 50, 60, 0};
    a.mitmesswerten = 5;
    a.rmag_messwerte = 35;
    paare({{0.5f, 1.0f}, {1.0f, 10.0f}});
    twerte_umesswer& b = m.rec(2);
    b.g = {.links = 20, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    b.booldianame = 6;
    b.rmag_achsen = 18;
    b.messname = QStringLiteral("Kalk [%]");
    b.textunter = QStringLiteral("zwei");
    paare({{0.5f, 5.0f}}, 2);
    zeichnen();
    const auto u = text(QStringLiteral("zwei"));
    ASSERT_TRUE(u) << alles();
    EXPECT_NEAR(u->groesse, 25, 0.1) << "no value labels in the second diagram";
    EXPECT_NEAR(u->winkel, 0, 0.01);
    const auto k = text(QStringLiteral("Kalk [%]"));
    ASSERT_TRUE(k);
    EXPECT_NEAR(k->winkel, 0, 0.01);
    // The second diagram's axis: linear 0 .. 10 at its own size.
    QStringList achse;
    for (const Stueck& t : texte())
        if (std::abs(t.winkel - 90) < 0.01 && t.x > gx(20) && t.x < gx(25)) {
            achse << t.s;
            EXPECT_NEAR(t.groesse, 18, 0.1) << s(t.s);
        }
    EXPECT_EQ(achse, (QStringList{"0.0", "2.0", "4.0", "6.0", "8.0", "10.0"})) << alles();
    EXPECT_EQ(fuellungen(QStringLiteral("255 0 0")), 1) << "the second diagram draws a bar";
    // Its bar and depth grid are not drawn in the first diagram's pen.
    const QStringList z = trace.lines();
    QString stift;
    for (const QString& l : z) {
        if (l.startsWith(QStringLiteral("pen ")))
            stift = l;
        else if (l.startsWith(QStringLiteral("line ")) && l.split(u' ')[1].toDouble() > gx(19))
            EXPECT_FALSE(stift.startsWith(QStringLiteral("pen 40 50 60"))) << s(l);
    }
}

// The move tool's outlines: every diagram's box shifted by the drag, drawn
// whether selected or not.
TEST_F(MessBildZweitZeichnung, OutlinesFollowTheDrag)
{
    m.anzdiagramme = 2;
    m.rec(2).g = {.links = 20, .oben = 95, .doben = 1, .breite = 3, .hoehe = 4};
    m.rec(2).g.selek = true;
    trace.clear();
    setzestift(1);
    m.boxzeichnen(1.5, -2);
    // Diagram 1: x 11.5 .. 15.5, y 96 .. 98; diagram 2: x 21.5 .. 24.5, y 90 .. 94.
    EXPECT_TRUE(gibtlinie(11.5, 98, 15.5, 98)) << alles();
    EXPECT_TRUE(gibtlinie(15.5, 98, 15.5, 96)) << alles();
    EXPECT_TRUE(gibtlinie(15.5, 96, 11.5, 96)) << alles();
    EXPECT_TRUE(gibtlinie(11.5, 96, 11.5, 98)) << alles();
    EXPECT_TRUE(gibtlinie(21.5, 94, 24.5, 94)) << alles();
    EXPECT_TRUE(gibtlinie(24.5, 94, 24.5, 90)) << alles();
    EXPECT_TRUE(gibtlinie(24.5, 90, 21.5, 90)) << alles();
    EXPECT_TRUE(gibtlinie(21.5, 90, 21.5, 94)) << alles();
    EXPECT_TRUE(texte().empty());
}

// ---------------------------------------------------------------------------
// The frame without the sheet

QByteArray schreiben(tmesswert& m)
{
    Speicherziel z;
    m.speichern(z, false);
    return z.daten();
}

class MessBildZweitRahmen : public ::testing::Test
{
  protected:
    void TearDown() override
    {
        EXPECT_EQ(platform::pendingResponders(), 0);
        platform::clearResponders();
    }
    tmesswert m;
};

// Select all, then a click toggles the hit diagram off; deselect clears
// all; forgetting the move leaves nothing to undo and undo moves nothing.
TEST_F(MessBildZweitRahmen, SelectionAndForgottenMoves)
{
    m.anzdiagramme = 2;
    m.rec(1).g = {.links = 1, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    m.rec(2).g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 2};
    m.allesmarkieren();
    EXPECT_TRUE(m.istselektiert(1));
    EXPECT_TRUE(m.istselektiert(2));
    EXPECT_TRUE(m.selektieren(12, 99));
    EXPECT_TRUE(m.istselektiert(1));
    EXPECT_FALSE(m.istselektiert(2));
    EXPECT_FALSE(m.selektieren(7, 99)) << "between the diagrams";
    EXPECT_FALSE(m.selektieren(1, 99)) << "on the left edge";
    EXPECT_TRUE(m.istselektiert(1));

    m.adddxdy(2, 3);
    EXPECT_TRUE(m.undogeht());
    m.nullundo();
    EXPECT_FALSE(m.undogeht());
    m.doundo();
    EXPECT_DOUBLE_EQ(m.rec(1).g.links, 3) << "a forgotten move stays";
    EXPECT_DOUBLE_EQ(m.rec(1).g.doben, 3);
    EXPECT_DOUBLE_EQ(m.rec(2).g.links, 10);

    m.deselektieren();
    EXPECT_FALSE(m.istselektiert(1));
    EXPECT_FALSE(m.istselektiert(2));
}

// With no diagram left the kind counts as saved, even after an edit; with
// one it reports the edit.
TEST_F(MessBildZweitRahmen, SavedStateWithAndWithoutDiagrams)
{
    m.anzdiagramme = 1;
    m.save = false;
    EXPECT_FALSE(m.gesichert());
    m.loeschen(1);
    EXPECT_EQ(m.anzdiagramme, 0);
    EXPECT_TRUE(m.gesichert());
    EXPECT_TRUE(m.save);
}

// Deleting the last diagram leaves its record with a blank name and no
// values but its other settings.
TEST_F(MessBildZweitRahmen, DeletingTheLastDiagramLeavesABlankNamedRecord)
{
    m.anzdiagramme = 2;
    twerte_umesswer& r = m.rec(2);
    r.diagrammname = QStringLiteral("BS 2");
    r.g.breite = 7;
    r.maxmesswert = 40;
    r.anzwerte = 2;
    r.t[1] = 1;
    r.mw[1] = 9;
    r.t[2] = 2;
    r.mw[2] = 8;
    m.loeschen(2);
    EXPECT_EQ(m.anzdiagramme, 1);
    EXPECT_EQ(r.diagrammname, QStringLiteral(" "));
    EXPECT_EQ(r.anzwerte, 0);
    EXPECT_EQ(r.t[1], 0);
    EXPECT_EQ(r.mw[2], 0);
    EXPECT_DOUBLE_EQ(r.g.breite, 7);
    EXPECT_DOUBLE_EQ(r.maxmesswert, 40);
}

// The block's version is the highest identifier on the first line,
// wherever it stands; a first line whose first word is no whole number
// clears the diagrams.
TEST_F(MessBildZweitRahmen, FirstLineOfTheBlock)
{
    tmesswert quelle;
    quelle.anzdiagramme = 1;
    quelle.rec(1).textunter = QStringLiteral("Probe#Labor");
    quelle.rec(1).g.doben = 1.25;
    quelle.rec(1).diagrammname = QStringLiteral("BS 1");
    QList<QByteArray> z = schreiben(quelle).split('\n');
    ASSERT_EQ(z[0], "15 UMESSWERT04\r");

    z[0] = "12 UMESSWERT04 UMESSWERT01\r";
    {
        Speicherquelle q(z.join('\n') + "danach\r\n");
        m.laden(q, false);
        EXPECT_TRUE(q.ok()) << s(q.fehler());
        ASSERT_EQ(m.anzdiagramme, 1);
        EXPECT_EQ(m.maxbez, 12);
        EXPECT_EQ(m.rec(1).textunter, QStringLiteral("Probe#Labor"));
        EXPECT_DOUBLE_EQ(m.rec(1).g.doben, 1.25);
        EXPECT_EQ(m.rec(1).diagrammname, QStringLiteral("BS 1"));
        EXPECT_EQ(q.zeile(), QStringLiteral("danach"));
    }

    for (const char* erste : {"UMESSWERT04\r", "x15 UMESSWERT04\r", "15UMESSWERT04\r", "\r"}) {
        SCOPED_TRACE(erste);
        m.anzdiagramme = 2;
        z[0] = erste;
        Speicherquelle q(z.join('\n'));
        m.laden(q, false);
        EXPECT_EQ(m.anzdiagramme, 0);
    }
}

// Appending a block of an older version past the 30th diagram reads over
// the surplus diagrams in that version's layout, so the line after the
// block is the next one read.
TEST_F(MessBildZweitRahmen, AppendPastThirtyInEveryOlderVersion)
{
    for (int v : {1, 2, 3}) {
        SCOPED_TRACE(v);
        QByteArray b = "15 UMESSWERT0" + QByteArray::number(v) + "\r\n25\r\n3\r\n";
        for (int k = 1; k <= 3; ++k) {
            if (v >= 2)
                b += "1\r\n0.1\r\n0 0 255 0.6\r\n5\r\n5\r\n5\r\n";
            b += "5 6 5\r\n1\r\n2\r\n3\r\n20\r\n4\r\n0.3\r\n";
            b += QByteArray::number(k) + "\r\n2.5\r\n101\r\n";
            if (v >= 3)
                b += "-2\r\n";
            b += QByteArray::number(k + 2) + "\r\n6\r\n";
            b += v >= 2 ? "0.5 # 30 # 35 #\r\n" : "0.5\r\n";
            b += "Messung\r\nD" + QByteArray::number(k) + "\r\n";
            for (int j = 1; j <= k; ++j)
                b += QByteArray::number(j) + " " + QByteArray::number(10 * j) + "\r\n";
        }
        tmesswert m;
        m.anzdiagramme = 29;
        m.rec(29).diagrammname = QStringLiteral("alt");
        Speicherquelle q(b + "danach\r\n");
        m.laden(q, true);
        EXPECT_TRUE(q.ok()) << s(q.fehler());
        ASSERT_EQ(m.anzdiagramme, kMaxDiagramme);
        EXPECT_EQ(m.rec(29).diagrammname, QStringLiteral("alt"));
        EXPECT_EQ(m.rec(30).diagrammname, QStringLiteral("D1"));
        EXPECT_DOUBLE_EQ(m.rec(30).g.breite, 3);
        EXPECT_EQ(m.rec(30).anzwerte, 1);
        EXPECT_EQ(m.rec(30).mw[1], 10.0f);
        EXPECT_EQ(q.zeile(), QStringLiteral("danach")) << "the surplus diagrams were read over";

        // The whole block without append gives all three in step.
        Speicherquelle ganz(b + "danach\r\n");
        m.laden(ganz, false);
        ASSERT_EQ(m.anzdiagramme, 3);
        EXPECT_EQ(m.rec(3).diagrammname, QStringLiteral("D3"));
        EXPECT_DOUBLE_EQ(m.rec(3).g.breite, 5);
        EXPECT_EQ(m.rec(3).mw[3], 30.0f);
        EXPECT_EQ(ganz.zeile(), QStringLiteral("danach"));
    }
}

// ---------------------------------------------------------------------------
// Cutting and deleting on the sheet

using platform::TemplateDialog;

class MessBildZweitBlatt : public messnutzer::MessTest
{
  protected:
    QStringList namen() const
    {
        QStringList n;
        for (int k = 1; k <= messwert->anzdiagramme; ++k)
            n << messwert->rec(k).diagrammname.trimmed();
        return n;
    }
    void benennen(int anzahl)
    {
        neue(anzahl);
        for (int k = 1; k <= anzahl; ++k) {
            messwert->rec(k).diagrammname = QStringLiteral("D%1").arg(k);
            messwert->rec(k).g.breite = k;
            messwert->rec(k).anzwerte = 1;
            messwert->rec(k).t[1] = 0.5f;
            messwert->rec(k).mw[1] = float(k);
        }
        auswahl().info(false);
        messwert->deselektieren();
    }
};

// Cutting diagrams 1 and 3 of four leaves 2 and 4 with their data; pasting
// brings both back after them, selected; undo gives back the state before
// the paste and before the cut; the result survives the document.
TEST_F(MessBildZweitBlatt, CutOfTwoKeepsTheOthersAndPasteAndUndoRestore)
{
    benennen(4);
    datengesichert = true;
    messwert->rec(1).g.selek = true;
    messwert->rec(3).g.selek = true;
    befehl(203);
    EXPECT_EQ(namen(), (QStringList{"D2", "D4"})) << verlauf(p);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.breite, 4);
    EXPECT_EQ(messwert->rec(2).mw[1], 4.0f);
    EXPECT_FALSE(datengesichert);

    messwert->deselektieren();
    befehl(205);
    EXPECT_EQ(namen(), (QStringList{"D2", "D4", "D1", "D3"})) << verlauf(p);
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(messwert->istselektiert(k), k >= 3) << k;
    EXPECT_EQ(messwert->rec(4).mw[1], 3.0f);

    const QString datei = pfad(QStringLiteral("ausgeschnitten.kzq"));
    speichernunter(datei);
    hclientfenster->sendCommand(101);
    ASSERT_EQ(messwert->anzdiagramme, 0);
    laden(datei);
    EXPECT_EQ(namen(), (QStringList{"D2", "D4", "D1", "D3"})) << verlauf(p);
    EXPECT_TRUE(messwert->gesichert());
}

TEST_F(MessBildZweitBlatt, UndoAfterCutGivesBackEveryDiagram)
{
    benennen(4);
    messwert->rec(2).g.selek = true;
    messwert->rec(4).g.selek = true;
    befehl(203);
    ASSERT_EQ(namen(), (QStringList{"D1", "D3"})) << verlauf(p);
    ASSERT_TRUE(rueckgaengig->undogeht());
    befehl(201);
    EXPECT_EQ(namen(), (QStringList{"D1", "D2", "D3", "D4"})) << verlauf(p);
    EXPECT_EQ(messwert->rec(4).mw[1], 4.0f);
}

// Delete on the sheet removes only the selected diagrams and marks the
// document unsaved.
TEST_F(MessBildZweitBlatt, DeleteRemovesTheSelectedDiagrams)
{
    benennen(3);
    datengesichert = true;
    messwert->rec(2).g.selek = true;
    befehl(206);
    EXPECT_EQ(namen(), (QStringList{"D1", "D3"})) << verlauf(p);
    EXPECT_EQ(messwert->rec(2).mw[1], 3.0f);
    EXPECT_EQ(messwert->rec(3).anzwerte, 0) << "the freed place holds no values";
    EXPECT_FALSE(datengesichert);
}

// Mirroring on the sheet: cancel changes nothing; OK with the
// measured-value diagrams ticked mirrors every one of them about the axis,
// keeping its width; undo gives the old places back; unticked they stay.
TEST_F(MessBildZweitBlatt, MirrorCancelOkAndUndo)
{
    benennen(2);
    messwert->rec(1).g.links = 5;
    messwert->rec(2).g.links = 20;
    ASSERT_GE(rechterrand, 30);
    auto spiegeln = [&](const QString& knopf, const QString& achse, bool ja) {
        dann(knopf, [=](TemplateDialog& d) {
            const int id = steuerelement(d, QStringLiteral("Spiegelachse [m]:"));
            ASSERT_NE(id, 0);
            d.setText(id + 1, achse);
            const int box = steuerelement(d, QStringLiteral("Mess&wertdiagramme"));
            ASSERT_NE(box, 0);
            d.setChecked(box, ja);
        });
        befehl(322);
    };
    spiegeln(QStringLiteral("&Abbruch"), QStringLiteral("15"), true);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 5);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 20);

    spiegeln(QStringLiteral("&OK"), QStringLiteral("15"), true);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 24) << "30 - (5 + 1)";
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 8) << "30 - (20 + 2)";
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.breite, 2);
    EXPECT_EQ(messwert->rec(2).mw[1], 2.0f);

    ASSERT_TRUE(rueckgaengig->undogeht());
    befehl(201);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 5);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 20);

    spiegeln(QStringLiteral("&OK"), QStringLiteral("15"), false);
    EXPECT_DOUBLE_EQ(messwert->rec(1).g.links, 5);
    EXPECT_DOUBLE_EQ(messwert->rec(2).g.links, 20);
}

} // namespace

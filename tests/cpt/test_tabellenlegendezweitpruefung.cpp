// The table legend once more, as the drawings meet it: the colour boxes of a
// coloured legend and the numbers it does without, box colours asked for
// rows that do not exist, the row and cell limits and a legend too short to
// draw, the columns centred on their widest text (a text with inline escapes
// measured as it is written), the mark column's width, the frame that grows
// with the widest row and is drawn in the caller's pen with the white
// background behind it; then the consistency table under the cu diagram,
// an Es(Rf) table of 14 rows and the inclinometer legend's frame.
#include "base/blatt.h"
#include "base/globale.h"
#include "cpt/bodleg.h"
#include "cpt/drucksondierung.h"
#include "diagrams/inclino.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "platform/folders.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/testsupport.h"

#include "app/befehl.h"
#include "app/shell.h"
#include "tests/diagrams/testblatt.h"
#include "tests/profiles/logtest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace
{

std::string s(const QString& t) { return t.toStdString(); }

/// Device units of a world x and a world height on the log tests' sheet
/// (world 0..41.58 by 75..104.7 on a 297 mm sheet).
double gx(double x) { return x * 1000.0 / 100.0 / 297.0 * 12768.0; }
double gy(double y) { return (y - 75.0) * 1000.0 / 100.0 / 297.0 * 12768.0; }
/// Device units of a world length.
double gl(double l) { return gx(l); }

bool nahe(double a, double b, double tol = 2.5) { return std::abs(a - b) <= tol; }

/// A text on the trace: where it starts, what it says.
struct Spurtext {
    double x = 0, y = 0;
    QString text;
};

/// A fill on the trace: colour and corners in device units.
struct Flaeche {
    rcolor_ext farbe;
    std::vector<std::pair<double, double>> punkte;
    double xmin() const
    {
        double m = 1e300;
        for (const auto& p : punkte)
            m = std::min(m, p.first);
        return m;
    }
    double xmax() const
    {
        double m = -1e300;
        for (const auto& p : punkte)
            m = std::max(m, p.first);
        return m;
    }
    double ymin() const
    {
        double m = 1e300;
        for (const auto& p : punkte)
            m = std::min(m, p.second);
        return m;
    }
    double ymax() const
    {
        double m = -1e300;
        for (const auto& p : punkte)
            m = std::max(m, p.second);
        return m;
    }
};

/// What a paint left on the trace.
struct Spur {
    std::vector<Spurtext> texte;
    std::vector<Flaeche> flaechen;
    QStringList zeilen;

    static Spur von(const TextTraceDevice& trace)
    {
        Spur r;
        r.zeilen = trace.lines();
        for (const QString& z : r.zeilen) {
            const QStringList f = z.split(u' ');
            if (z.startsWith(QStringLiteral("text "))) {
                const int a = int(z.indexOf(u'"'));
                r.texte.push_back({f[1].toDouble(), f[2].toDouble(), z.mid(a + 1, z.size() - a - 2)});
            } else if (z.startsWith(QStringLiteral("fill "))) {
                Flaeche fl;
                fl.farbe = rcolor_ext{quint8(f[1].toInt()), quint8(f[2].toInt()), quint8(f[3].toInt())};
                const int n = f[4].toInt();
                for (int i = 0; i < n && 6 + 2 * i < f.size(); ++i)
                    fl.punkte.emplace_back(f[5 + 2 * i].toDouble(), f[6 + 2 * i].toDouble());
                r.flaechen.push_back(fl);
            }
        }
        return r;
    }
    /// The texts that read `w` (blanks around ignored).
    std::vector<Spurtext> finde(const QString& w) const
    {
        std::vector<Spurtext> v;
        for (const Spurtext& t : texte)
            if (t.text.trimmed() == w)
                v.push_back(t);
        return v;
    }
    QString alle() const
    {
        QStringList l;
        for (const Spurtext& t : texte)
            l << t.text;
        return l.join(u'|');
    }
    std::vector<Flaeche> bunte() const
    {
        std::vector<Flaeche> v;
        for (const Flaeche& f : flaechen)
            if (!(f.farbe == rcolor_ext{255, 255, 255}))
                v.push_back(f);
        return v;
    }
    /// The strokes x1 y1 x2 y2.
    std::vector<std::array<double, 4>> linien() const
    {
        std::vector<std::array<double, 4>> v;
        for (const QString& z : zeilen)
            if (z.startsWith(QStringLiteral("line "))) {
                const QStringList f = z.split(u' ');
                v.push_back({f[1].toDouble(), f[2].toDouble(), f[3].toDouble(), f[4].toDouble()});
            }
        return v;
    }
    /// True when some stroke runs from (x1, y1) to (x2, y2) either way round.
    bool strich(double x1, double y1, double x2, double y2, double tol = 2.5) const
    {
        for (const auto& l : linien())
            if ((nahe(l[0], x1, tol) && nahe(l[1], y1, tol) && nahe(l[2], x2, tol) && nahe(l[3], y2, tol)) ||
                (nahe(l[0], x2, tol) && nahe(l[1], y2, tol) && nahe(l[2], x1, tol) && nahe(l[3], y1, tol)))
                return true;
        return false;
    }
};

/// The world sizes the legend works in, at the current text size.
struct Masse {
    double zeile = 0; ///< one text line, world units (positive)
    double w = 0;     ///< width of "w"
    double W = 0;     ///< width of "W"
    double zelle = 0; ///< one character cell
};

Masse messen()
{
    Masse m;
    double x = 0, y = 0;
    positn(10, 90);
    linefd(1);
    holeposition(x, y);
    m.zeile = 90 - y;
    positn(10, 90);
    gspaceprop(QLatin1Char('w'), 1.0);
    holeposition(x, y);
    m.w = x - 10;
    positn(10, 90);
    gspaceprop(QLatin1Char('W'), 1.0);
    holeposition(x, y);
    m.W = x - 10;
    positn(10, 90);
    gspace(1);
    holeposition(x, y);
    m.zelle = x - 10;
    return m;
}

double breite(const QString& t)
{
    double b = 0;
    holetextbreite(t, b);
    return b;
}

// ---------------------------------------------------------------------------
// The legend on its own

class TabLegendeZweitZeichnen : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        setwindowsschriften(true);
        ctrmag(20);
        setzestiftdirekt(0, 0, 0, 0.2f);
        m = messen();
        ASSERT_GT(m.zeile, 0);
        ASSERT_GT(m.w, 0);
        trace.clear();
    }
    void TearDown() override
    {
        setwindowsschriften(false);
        LogTest::TearDown();
    }

    /// Paints the legend on a clean trace and reads it back.
    Spur malen(tbodleg& t)
    {
        trace.clear();
        t.paint(rahmen[0], rahmen[1], rahmen[2], rahmen[3], rahmen[4], rahmen[5]);
        return Spur::von(trace);
    }

    /// A legend at (10, 90) with the two header rows given.
    static void kopf(tbodleg& t, int art, const QStringList& z1, const QStringList& z2, int halb2 = -1)
    {
        t.init(10, 90, art);
        t.neuezeile();
        for (const QString& c : z1)
            t.add(c, 1, 0, 0);
        t.neuezeile();
        for (int i = 0; i < z2.size(); ++i)
            t.add(z2[i], 1, i == halb2 ? 1 : 0, 0);
    }

    Masse m;
    double rahmen[6] = {};
};

// A coloured legend gives each data row a box in its colour, 0.5 cells right
// of the row's base, four cells wide and 0.8 lines high, outlined; it writes
// no row numbers. Colours for row 0 or 151 are ignored. The white background
// behind the frame is filled first.
TEST_F(TabLegendeZweitZeichnen, ColourBoxesOfAColouredLegend)
{
    tbodleg t;
    kopf(t, 1, {QStringLiteral("cu")}, {QStringLiteral("[kN/m²]"), QStringLiteral("Konsistenz")}, 1);
    t.defbodenbezeichnung(QStringLiteral("Farbe"));
    const char* klassen[] = {"breiig", "weich", "steif"};
    for (int k = 0; k < 3; ++k) {
        t.neuezeile();
        t.add(QStringLiteral("< %1").arg(10 * (k + 1)), 1, 0, 0);
        t.add(QString::fromUtf8(klassen[k]), 1, 0, 0);
        t.deffarbe(k + 1, rcolor_ext{quint8(10 * (k + 1)), quint8(10 * (k + 1) + 1), quint8(10 * (k + 1) + 2)});
    }
    t.deffarbe(0, rcolor_ext{99, 99, 99});
    t.deffarbe(151, rcolor_ext{98, 98, 98});
    t.deffarbe(-1, rcolor_ext{97, 97, 97});
    const Spur sp = malen(t);

    const auto b = sp.bunte();
    ASSERT_EQ(b.size(), 3u) << s(sp.zeilen.join('\n').left(3000));
    for (int k = 0; k < 3; ++k) {
        const quint8 f = quint8(10 * (k + 1));
        EXPECT_EQ(b[size_t(k)].farbe, (rcolor_ext{f, quint8(f + 1), quint8(f + 2)})) << "row " << k + 1;
        // Row base: 1.1 lines per row plus 1.5 below the anchor.
        const double basis = 90 - ((k + 1) * 1.1 + 1.5) * m.zeile;
        const Flaeche& fl = b[size_t(k)];
        EXPECT_NEAR(fl.xmin(), gx(10 + 0.5 * m.zelle), 3) << "row " << k + 1;
        EXPECT_NEAR(fl.xmax(), gx(10 + 4.5 * m.zelle), 3) << "row " << k + 1;
        EXPECT_NEAR(fl.ymin(), gy(basis), 3) << "row " << k + 1;
        EXPECT_NEAR(fl.ymax(), gy(basis + 0.8 * m.zeile), 3) << "row " << k + 1;
        EXPECT_TRUE(sp.strich(fl.xmin(), fl.ymin(), fl.xmin(), fl.ymax()) ||
                    sp.strich(fl.xmin(), fl.ymax(), fl.xmin(), fl.ymin()))
            << "the box of row " << k + 1 << " is outlined";
    }
    for (const char* n : {"1", "2", "3"})
        EXPECT_TRUE(sp.finde(QString::fromLatin1(n)).empty()) << "a coloured legend writes no numbers: " << s(sp.alle());

    // The white background comes before the boxes and covers the frame.
    ASSERT_FALSE(sp.flaechen.empty());
    const Flaeche& weiss = sp.flaechen.front();
    EXPECT_EQ(weiss.farbe, (rcolor_ext{255, 255, 255}));
    EXPECT_NEAR(weiss.xmin(), gx(rahmen[1]), 3);
    EXPECT_NEAR(weiss.xmax(), gx(rahmen[0]), 3);
    EXPECT_NEAR(weiss.ymax(), gy(rahmen[2]), 3);
    EXPECT_NEAR(weiss.ymin(), gy(rahmen[3]), 3);
    // Every text once: the measuring pass leaves nothing visible.
    EXPECT_EQ(sp.finde(QStringLiteral("weich")).size(), 1u) << s(sp.alle());
    EXPECT_EQ(sp.finde(QStringLiteral("Farbe")).size(), 1u) << s(sp.alle());
}

// 150 rows at most: further rows are not started and a cell added then goes
// to row 150; a row keeps at most 300 cells. A numbered legend with 148
// data rows numbers them 1..148.
TEST_F(TabLegendeZweitZeichnen, RowAndCellLimits)
{
    // Small letters from the top of the sheet, so that 150 rows fit on it.
    ctrmag(4);
    const Masse klein = messen();
    tbodleg t;
    kopf(t, 0, {QStringLiteral("Nr")}, {QStringLiteral("[-]")});
    t.ypos = 104;
    for (int n = 1; n <= 148; ++n) {
        t.neuezeile();
        t.add(QStringLiteral("d%1").arg(n), 1, 0, 0);
    }
    ASSERT_EQ(t.anza, 150);
    t.neuezeile();
    t.neuezeile();
    EXPECT_EQ(t.anza, 150);
    t.add(QStringLiteral("dazu"), 1, 0, 0);
    const Spur sp = malen(t);
    const auto letzte = sp.finde(QStringLiteral("d148"));
    const auto dazu = sp.finde(QStringLiteral("dazu"));
    ASSERT_EQ(letzte.size(), 1u) << s(sp.alle().right(300));
    ASSERT_EQ(dazu.size(), 1u) << "the cell after the last row goes to row 150";
    EXPECT_NEAR(dazu[0].y, letzte[0].y, 2) << "on the same row as d148";
    EXPECT_GT(dazu[0].x, letzte[0].x) << "in the next column";
    EXPECT_EQ(sp.finde(QStringLiteral("148")).size(), 1u) << "numbered to 148";
    EXPECT_TRUE(sp.finde(QStringLiteral("149")).empty());
    EXPECT_NEAR(sp.finde(QStringLiteral("148"))[0].y, letzte[0].y, 2);
    EXPECT_NEAR(rahmen[2] - rahmen[3], (1.5 + 148 * 1.1 + 1.5 + 0.5) * klein.zeile, 1e-3)
        << "the frame reaches half a line below row 150";

    // A row of 305 cells keeps and draws its first 300 only (most lie off the
    // sheet here).
    tbodleg breit;
    kopf(breit, 0, {QStringLiteral("a")}, {QStringLiteral("b")});
    breit.neuezeile();
    for (int c = 1; c <= 305; ++c)
        breit.add(QStringLiteral("z%1").arg(c), 1, 0, 0);
    const Spur sb = malen(breit);
    EXPECT_EQ(sb.finde(QStringLiteral("z1")).size(), 1u);
    EXPECT_GT(breit.myx[300], breit.myx[299]) << "column 300 laid out";
    EXPECT_TRUE(sb.finde(QStringLiteral("z301")).empty()) << s(sb.alle().right(200));
}

// A legend without its two header rows is not drawn: no text and nothing
// reaches past its rows.
TEST_F(TabLegendeZweitZeichnen, LegendWithoutBothHeaderRows)
{
    tbodleg leer;
    leer.init(10, 90, 0);
    leer.defueberschrift(QStringLiteral("Titel"), false);
    const Spur a = malen(leer);
    EXPECT_TRUE(a.finde(QStringLiteral("Titel")).empty()) << s(a.alle());

    tbodleg eine;
    eine.init(10, 90, 1);
    eine.add(QStringLiteral("vorher"), 1, 0, 0); // before any row: dropped
    eine.neuezeile();
    eine.add(QStringLiteral("nur"), 1, 0, 0);
    const Spur b = malen(eine);
    EXPECT_TRUE(b.finde(QStringLiteral("vorher")).empty()) << s(b.alle());
    EXPECT_TRUE(b.finde(QStringLiteral("nur")).empty()) << s(b.alle());
}

// Each column is its widest text plus a "W" wide and every text of it is
// centred on the column's centre; a text with inline escapes counts with the
// width it takes when written, not with its escape letters. The cells start
// after the mark column, which is as wide as the widest of its heading,
// "Boden" and four cells, and takes no room when switched off.
TEST_F(TabLegendeZweitZeichnen, ColumnsCentredOnTheirWidestText)
{
    const QString esc = QStringLiteral("q\\tc\\e");
    auto fuellen = [&](tbodleg& t, const QString& marke) {
        kopf(t, 0, {QStringLiteral("A"), esc, QStringLiteral("Rechts")}, {QStringLiteral("[m]"), QStringLiteral("1"), QStringLiteral("[-]")});
        t.defbodenbezeichnung(marke);
        t.neuezeile();
        t.add(QStringLiteral("123456789"), 1, 0, 0);
        t.add(QStringLiteral("2"), 1, 0, 0);
        t.add(QStringLiteral("x"), 1, 0, 0);
    };
    tbodleg t;
    fuellen(t, QStringLiteral("Nr."));
    const Spur sp = malen(t);
    const double bw = std::max({breite(QStringLiteral("Nr.")), breite(QStringLiteral("Boden")), 4 * m.zelle});

    // Column 1: widest "123456789".
    const double b1 = breite(QStringLiteral("123456789"));
    EXPECT_NEAR(t.myx[1], 10 + b1 + m.W, 1e-6);
    EXPECT_NEAR(t.myxm[1], t.myx[1] - b1 / 2, 1e-6);
    for (const char* w : {"A", "[m]", "123456789"}) {
        const auto f = sp.finde(QString::fromLatin1(w));
        ASSERT_EQ(f.size(), 1u) << w << " in " << s(sp.alle());
        EXPECT_NEAR(f[0].x + gl(breite(QString::fromLatin1(w))) / 2, gx(t.myxm[1] + bw), 3) << w << " centred";
    }
    // Column 2: the escaped "qc" is written as "q" and a lowered "c": the
    // column is no wider than "qc" and a "W", far less than its raw letters.
    const double b2 = t.myx[2] - t.myx[1];
    EXPECT_GT(b2, m.W);
    EXPECT_LE(b2, breite(QStringLiteral("qc")) + m.W + 1e-6) << "raw text would give " << breite(esc) + m.W;
    EXPECT_FALSE(sp.alle().contains(u'\\')) << s(sp.alle());
    // Column 3 after it, centred the same way.
    const double b3 = breite(QStringLiteral("Rechts"));
    EXPECT_NEAR(t.myx[3], t.myx[2] + b3 + m.W, 1e-6);
    const auto x = sp.finde(QStringLiteral("x"));
    ASSERT_EQ(x.size(), 1u);
    EXPECT_NEAR(x[0].x + gl(breite(QStringLiteral("x"))) / 2, gx(t.myxm[3] + bw), 3);

    // A mark heading wider than "Boden" widens the mark column by the difference.
    const QString lang = QStringLiteral("Bodenbezeichnung");
    tbodleg u;
    fuellen(u, lang);
    const Spur su = malen(u);
    const auto a1 = sp.finde(QStringLiteral("A"));
    const auto a2 = su.finde(QStringLiteral("A"));
    ASSERT_EQ(a2.size(), 1u);
    EXPECT_NEAR(a2[0].x - a1[0].x, gl(breite(lang) - bw), 3);

    // Without the mark column the cells move left by its width.
    tbodleg o;
    fuellen(o, QStringLiteral("Nr."));
    o.mitboden = false;
    const Spur so = malen(o);
    const auto a3 = so.finde(QStringLiteral("A"));
    ASSERT_EQ(a3.size(), 1u);
    EXPECT_NEAR(a1[0].x - a3[0].x, gl(bw), 3);
}

// The frame runs from one "w" left of and 1.5 lines above the anchor to two
// "w" right of the widest line (here the heading) and half a line below the
// last row; the drawn height and width are the frame's. The frame is drawn
// in the pen the caller had, even after a red cell; escapes in the heading
// are written, not shown.
TEST_F(TabLegendeZweitZeichnen, FrameAroundTheWidestLineInTheCallersPen)
{
    const QString titel = QStringLiteral("Eine recht lange Überschrift der Tabelle");
    tbodleg t;
    kopf(t, 0, {QStringLiteral("Rf")}, {QStringLiteral("[%]")});
    t.defueberschrift(titel, false);
    t.neuezeile();
    t.add(QStringLiteral("1.00"), 1, 0, 1);
    t.neuezeile();
    t.add(QStringLiteral("2.00"), 1, 0, 0);
    // The caller's pen: a blue entry of the pen table.
    stifttabelle[7] = rstifttype_ext{0.5f, 0, 0, 255, 0};
    setzestift(7);
    const Spur sp = malen(t);

    // Heading offset 1: the last data row k = 3, base 3 · 1.1 + 1.5 lines down.
    const double xl = 10 - m.w, xr = 10 + breite(titel) + 2 * m.w;
    const double yo = 90 + 1.5 * m.zeile, yu = 90 - (3 * 1.1 + 1.5 + 0.5) * m.zeile;
    EXPECT_NEAR(rahmen[1], xl, 1e-3);
    EXPECT_NEAR(rahmen[0], xr, 0.02) << "two w right of the heading";
    EXPECT_NEAR(rahmen[2], yo, 1e-3);
    EXPECT_NEAR(rahmen[3], yu, 0.02) << "half a line below the last row";
    EXPECT_NEAR(rahmen[4], xl - 10, 1e-3);
    EXPECT_NEAR(rahmen[5], yo - 90, 1e-3);
    EXPECT_NEAR(t.elementbreite, rahmen[0] - rahmen[1], 1e-9);
    EXPECT_NEAR(t.elementhoehe, rahmen[2] - rahmen[3], 1e-9);

    // The four sides, drawn after the red cell, in the caller's blue pen.
    const QStringList& z = sp.zeilen;
    int rot = -1;
    for (int i = 0; i < z.size(); ++i)
        if (z[i].startsWith(QStringLiteral("pen 255 0 0")))
            rot = i;
    ASSERT_GE(rot, 0) << "the red cell";
    QString stift;
    int seiten = 0;
    for (int i = rot + 1; i < z.size(); ++i) {
        if (z[i].startsWith(QStringLiteral("pen ")))
            stift = z[i];
        else if (z[i].startsWith(QStringLiteral("line ")) && stift.startsWith(QStringLiteral("pen 0 0 255 ")))
            ++seiten;
    }
    EXPECT_GE(seiten, 4) << s(z.mid(rot).join('\n'));
    EXPECT_TRUE(sp.strich(gx(xl), gy(yo), gx(xr), gy(yo), 4)) << "top side";
    EXPECT_TRUE(sp.strich(gx(xl), gy(yu), gx(xr), gy(yu), 4)) << "foot";
    EXPECT_TRUE(sp.strich(gx(xl), gy(yo), gx(xl), gy(yu), 4)) << "left side";

    // Escapes in a heading that holds them are written, not shown.
    tbodleg e;
    kopf(e, 0, {QStringLiteral("Rf")}, {QStringLiteral("[%]")});
    e.defueberschrift(QStringLiteral("E\\ts\\e = α · q\\tc\\e"), true);
    e.neuezeile();
    e.add(QStringLiteral("1"), 1, 0, 0);
    const Spur se = malen(e);
    EXPECT_FALSE(se.alle().contains(u'\\')) << s(se.alle());
    EXPECT_TRUE(se.alle().contains(QStringLiteral("α"))) << s(se.alle());
}

// ---------------------------------------------------------------------------
// The tables under the CPT diagrams

class TabLegendeZweitCpt : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        platform::clearResponders();
        platform::setConfigFolderForTests(platform::newTestFolder());
        programmstarten({});
        befehlausfuehren(101);
        LogTest::SetUp();
        blatthoehe = bezugsblatthoehe = 297;
        blattfaktor = 1;
        relrandlinks = relrandrechts = relrandunten = relrandoben = 0;
        unterebildrand = 75;
        rechterrand = 100;
        alt = {benennungauf, hoehenangabeauf};
        benennungauf = hoehenangabeauf = 6;
        if (!drucksondierung->slot(1)) {
            ASSERT_TRUE(drucksondierung->cptanlegen(1));
        }
        drucksondierung->cptct = 1;
        c = drucksondierung->slot(1);
        c->bez = QStringLiteral("DS 1");
        c->hoehe = 100;
        c->dhoehe = 0;
        c->xpos = 10;
        c->szb = 4;
        c->szt = 6;
        c->textunter.clear();
        drucksondierung->reibungfarbig = kCptNein;
        drucksondierung->esfarbig = kCptNein;
    }
    void TearDown() override
    {
        benennungauf = alt[0];
        hoehenangabeauf = alt[1];
        LogTest::TearDown();
        EXPECT_EQ(platform::pendingResponders(), 0) << "a queued answer was not used";
        platform::clearResponders();
        platform::keyState().clear();
        programmabbauen();
    }

    void lesungen(const std::vector<std::array<float, 3>>& w)
    {
        c->anzwerte = int(w.size());
        for (size_t i = 0; i < w.size(); ++i) {
            c->tiefe[i + 1] = w[i][0];
            c->druck[i + 1] = w[i][1];
            c->reib[i + 1] = w[i][2];
            c->pwdr[i + 1] = 0;
        }
    }

    Spur zeichnen()
    {
        trace.clear();
        logtest::Textprotokoll t(trace);
        EXPECT_TRUE(drucksondierung->paint());
        return Spur::von(trace);
    }

    cpt* c = nullptr;
    std::array<int, 2> alt{};
};

// With the consistency table shown, the cu diagram gets a coloured table:
// a box per class in the class's colour, one above the other, the heading
// word "Farbe", the header cells and each class's bound and name, all
// below the cu formula.
TEST_F(TabLegendeZweitCpt, ConsistencyTableUnderTheCuDiagram)
{
    c->mitcu = kCptJa;
    c->gam_mittel_cu = 10;
    c->konus_fak_cu = 20;
    c->szmin_cu = 0;
    c->szmax_cu = 200;
    drucksondierung->cu_mitpolygon = kCptNein;
    drucksondierung->cu_korr_konsistenz = kCptJa;
    drucksondierung->cu_korr_konsistenz_darstellen = kCptJa;
    drucksondierung->anz_cu_konsistenz = 3;
    drucksondierung->cu_konsistenz.resize(4);
    drucksondierung->cu_konsistenz[1] = {QStringLiteral("breiig"), 20, {31, 32, 33}};
    drucksondierung->cu_konsistenz[2] = {QStringLiteral("weich"), 60, {41, 42, 43}};
    drucksondierung->cu_konsistenz[3] = {QStringLiteral("fest"), 2000, {51, 52, 53}};
    lesungen({{{1, 0.4f, 0.02f}}, {{2, 0.8f, 0.04f}}, {{3, 60, 3}}});
    const Spur sp = zeichnen();

    const auto b = sp.bunte();
    ASSERT_EQ(b.size(), 3u) << "only the class boxes are filled: " << s(sp.zeilen.join('\n').left(3000));
    EXPECT_EQ(b[0].farbe, (rcolor_ext{31, 32, 33}));
    EXPECT_EQ(b[1].farbe, (rcolor_ext{41, 42, 43}));
    EXPECT_EQ(b[2].farbe, (rcolor_ext{51, 52, 53}));
    EXPECT_GT(b[0].ymin(), b[1].ymax() - 1) << "one above the other";
    EXPECT_GT(b[1].ymin(), b[2].ymax() - 1);
    EXPECT_NEAR(b[0].xmin(), b[2].xmin(), 1);
    EXPECT_GT(b[0].xmin(), gx(20)) << "inside the cu column, right of its left edge";
    EXPECT_LT(b[0].xmax(), gx(24));

    for (const char* w : {"Farbe", "[kN/m²]", "Konsistenz", "< 20.0", "breiig", "< 60.0", "weich", "< 2000.0", "fest"})
        EXPECT_EQ(sp.finde(QString::fromUtf8(w)).size(), 1u) << w << " in " << s(sp.alle());
    QString zusammen;
    for (const Spurtext& t : sp.texte)
        zusammen += t.text;
    EXPECT_TRUE(zusammen.contains(QStringLiteral("Korrelation cu ⇔ Konsistenz"))) << s(zusammen);
    EXPECT_FALSE(zusammen.contains(u'\\')) << s(zusammen);
    // Each class's text stands on its box's row; the boxes stand below the formula.
    const auto brei = sp.finde(QStringLiteral("breiig"));
    const auto fest = sp.finde(QStringLiteral("fest"));
    ASSERT_EQ(brei.size(), 1u);
    ASSERT_EQ(fest.size(), 1u);
    EXPECT_GE(brei[0].y, b[0].ymin() - 2);
    EXPECT_LE(brei[0].y, b[0].ymax() + 2);
    EXPECT_GE(fest[0].y, b[2].ymin() - 2);
    EXPECT_LE(fest[0].y, b[2].ymax() + 2);
    double formel = 1e300;
    for (const Spurtext& t : sp.texte)
        if (t.text.contains(QStringLiteral("- t ·")))
            formel = std::min(formel, t.y);
    ASSERT_LT(formel, 1e299) << s(sp.alle());
    EXPECT_LT(b[0].ymax(), formel) << "the table below the cu formula";

    // Switched off: no table, no boxes.
    drucksondierung->cu_korr_konsistenz_darstellen = kCptNein;
    const Spur ohne = zeichnen();
    EXPECT_TRUE(ohne.bunte().empty());
    EXPECT_TRUE(ohne.finde(QStringLiteral("breiig")).empty()) << s(ohne.alle());
}

// An Es(Rf) table of 14 rows makes a table of two header rows and 14
// numbered data rows, each with its bound and factor.
TEST_F(TabLegendeZweitCpt, StiffnessTableOfFourteenRows)
{
    c->mites = kCptJa;
    c->steifemodul_mit_rf = kCptJa;
    c->anzrfes = 14;
    for (int r = 1; r <= 14; ++r)
        c->bisfaktabrfes[r] = {0.5f * float(r), float(20 - r)};
    drucksondierung->es_alpha_darstellen = kCptJa;
    lesungen({{{1, 4, 0.02f}}, {{2, 4, 0.08f}}});
    const Spur sp = zeichnen();
    for (int r = 1; r <= 14; ++r) {
        const QString bis = QStringLiteral("≤") + QString::number(0.5 * r, 'f', 2);
        const auto z = sp.finde(bis);
        ASSERT_EQ(z.size(), 1u) << s(bis) << " in " << s(sp.alle());
        const auto f = sp.finde(QString::number(20.0 - r, 'f', 2));
        ASSERT_FALSE(f.empty()) << r;
        const auto nr = sp.finde(QString::number(r));
        bool gleich = false;
        for (const Spurtext& n : nr)
            gleich = gleich || nahe(n.y, z[0].y, 2);
        EXPECT_TRUE(gleich) << "row " << r << " numbered on its line";
    }
    // Rows one step apart, downwards.
    const double y1 = sp.finde(QStringLiteral("≤0.50"))[0].y;
    const double y2 = sp.finde(QStringLiteral("≤1.00"))[0].y;
    const double y14 = sp.finde(QStringLiteral("≤7.00"))[0].y;
    EXPECT_LT(y2, y1);
    EXPECT_NEAR(y14, y1 + 13 * (y2 - y1), 8) << "13 steps of whole device units";
}

// ---------------------------------------------------------------------------
// The inclinometer legend

class TabLegendeZweitInclino : public logtest::LogTest
{
  protected:
    void SetUp() override
    {
        LogTest::SetUp();
        in.setzegrundwerte(testblatt());
        trace.clear();
        in.anzinklinometer = 1;
        twerte_inclino& r = in.rec(1);
        r.g = {.links = 10, .oben = 100, .doben = 0, .breite = 4, .hoehe = 10};
        r.deltatiefe = 1;
        r.stifta[1] = rstifttype_ext{0.7f, 1, 2, 3, 0};
        r.stiftb[1] = rstifttype_ext{0.7f, 4, 5, 6, 0};
    }
    tinclino in;
};

// The legend's frame starts at the diagram's left edge (its corner is one
// "w" right of it), below the box; each drawn channel gets a box in its pen
// colour, and each box stands on the row of its text.
TEST_F(TabLegendeZweitInclino, LegendFrameAtTheLeftEdgeUnderTheBox)
{
    twerte_inclino& r = in.rec(1);
    r.anzwerteab[1] = 2;
    r.mwaa[1][1] = 0;
    r.mwaa[1][2] = 1;
    r.mwbb[1][1] = 0;
    r.mwbb[1][2] = -1;
    trace.clear();
    Spur sp;
    {
        logtest::Textprotokoll t(trace);
        setzestift(1);
        in.paint(6, false, 0);
        sp = Spur::von(trace);
    }
    const auto b = sp.bunte();
    ASSERT_EQ(b.size(), 2u) << s(sp.zeilen.join('\n').left(3000));
    // The white background of the legend lies under the diagram, from x 10.
    const Flaeche* weiss = nullptr;
    for (const Flaeche& f : sp.flaechen)
        if (f.farbe == rcolor_ext{255, 255, 255} && f.ymax() < gy(90))
            weiss = &f;
    ASSERT_NE(weiss, nullptr) << "the legend's background below the box";
    EXPECT_NEAR(weiss->xmin(), gx(10), 3) << "frame's left edge on the diagram's left edge";
    EXPECT_TRUE(sp.strich(weiss->xmin(), weiss->ymin(), weiss->xmin(), weiss->ymax(), 3)) << "left side of the frame";
    for (size_t k = 0; k < 2; ++k) {
        EXPECT_GT(b[k].xmin(), weiss->xmin());
        EXPECT_LT(b[k].ymax(), weiss->ymax());
        EXPECT_GT(b[k].ymin(), weiss->ymin());
    }
    const auto a = sp.finde(QStringLiteral("A: 1. Messung A"));
    ASSERT_EQ(a.size(), 1u) << s(sp.alle());
    EXPECT_GE(a[0].y, b[0].ymin() - 2);
    EXPECT_LE(a[0].y, b[0].ymax() + 2);
}

} // namespace

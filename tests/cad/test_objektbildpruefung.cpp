// Where the objects of the free drawing land on the sheet when they draw
// themselves: lines, rectangles and circles at world coordinates, on a sheet
// larger than A4 and with unequal scales along x and y; texts along their
// direction with their alignment, box and cleared background; polygons with
// fill, hatching and outline in that order; pictures keeping their aspect on
// paper; curve arrowheads; the outline previews and handles; the erase mode;
// degenerate objects; pasted copies; the editor's paint; and the same
// objects in a DXF file in world units. The text trace gives every stroke in
// device units, so the places are worked out here from the mapping alone.
#include "base/klemmbrett.h"
#include "cad/editor.h"
#include "cad/klemmform.h"
#include "cad/objekt.h"
#include "cad/objektliste.h"
#include "dxf/autocad.h"
#include "dxf/dxfausgabe.h"
#include "graphics/bittmap.h"
#include "graphics/geraet.h"
#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/textausgabe.h"
#include "graphics/zeichensatz.h"
#include "platform/testsupport.h"
#include "tests/cad/cadtest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace
{

// One stroke of the trace, with both ends in device units as the trace printed them. Which end
// comes first depends on how the object drew it, so comparisons go through verbindet, which
// accepts either direction.
struct Strich {
    double x1, y1, x2, y2;
};

// One filled area of the trace: its colour as three values from 0 to 255 and its corner points in
// device units, in the order in which they were drawn.
struct Flaeche {
    int r, g, b;
    std::vector<std::pair<double, double>> punkte;
};

/// The strokes of a trace (a stroke from a point to itself shows nothing
/// and is left out).
std::vector<Strich> striche(const QStringList& z)
{
    // The result keeps the order of the trace, which the tests use to tell strokes of one object
    // from those of the next. Other trace lines, such as pens, fills and texts, are skipped.
    std::vector<Strich> r;
    for (const QString& s : z)
        if (s.startsWith(u"line ")) {
            // A stroke is written as "line x1 y1 x2 y2", so after splitting at blanks word 0 is
            // the keyword and words 1 to 4 are the coordinates.
            const QStringList w = s.split(u' ');
            const Strich t{w[1].toDouble(), w[2].toDouble(), w[3].toDouble(), w[4].toDouble()};
            if (t.x1 != t.x2 || t.y1 != t.y2)
                r.push_back(t);
        }
    return r;
}

/// The fills of a trace.
std::vector<Flaeche> flaechen(const QStringList& z)
{
    std::vector<Flaeche> r;
    for (const QString& s : z)
        if (s.startsWith(u"fill ")) {
            const QStringList w = s.split(u' ');
            Flaeche f{w[1].toInt(), w[2].toInt(), w[3].toInt(), {}};
            // A fill is written as "fill r g b n x y x y ...". The number of points stands in word
            // 4 and the pairs start at word 5, so point 2 is read from words 9 and 10.
            const int n = w[4].toInt();
            for (int i = 0; i < n; ++i)
                f.punkte.push_back({w[5 + 2 * i].toDouble(), w[6 + 2 * i].toDouble()});
            r.push_back(f);
        }
    return r;
}

/// Index of the first line starting with the word, -1 when none.
int erste(const QStringList& z, const QString& wort)
{
    // The blank added to the word makes it match as a whole word: "pen" finds "pen 1 2 3 0.700"
    // but would not find a longer keyword that merely starts with the same letters.
    for (int i = 0; i < z.size(); ++i)
        if (z[i].startsWith(wort + u' '))
            return i;
    return -1;
}

/// Index of the last line starting with the word, -1 when none.
int letzte(const QStringList& z, const QString& wort)
{
    // The list's size is cast to a signed int, so an empty list starts the loop at -1 and falls
    // straight through to the -1 below.
    for (int i = int(z.size()) - 1; i >= 0; --i)
        if (z[i].startsWith(wort + u' '))
            return i;
    return -1;
}

// Joins the trace into one text, which the checks print when they fail.
QString zeilen(const QStringList& z) { return z.join(u'\n'); }

/// The stroke joins the two points (in either direction) within tol.
bool verbindet(const Strich& s, double ax, double ay, double bx, double by, double tol = 2.5)
{
    // The tolerance holds for each coordinate by itself, not for the distance between the points.
    // Its default of 2.5 is meant for device units; the DXF test compares world units and passes
    // its own value.
    auto nah = [tol](double a, double b) { return std::abs(a - b) <= tol; };
    return (nah(s.x1, ax) && nah(s.y1, ay) && nah(s.x2, bx) && nah(s.y2, by)) ||
           (nah(s.x1, bx) && nah(s.y1, by) && nah(s.x2, ax) && nah(s.y2, ay));
}

// Makes an empty object of the given kind. The kind has to be set before the caller writes through
// linie, texte, polyg or bezier, since the tests fill the part that belongs to the kind right
// after this call.
std::unique_ptr<tobjekt_mincad> objekt(tcollecart art)
{
    auto o = std::make_unique<tobjekt_mincad>();
    o->setzeart(art);
    return o;
}

/// A sheet, a drawing frame on it and the drawing units it shows.
struct Abbildung {
    // Printed through SCOPED_TRACE, so that a failure inside a loop names its mapping.
    const char* name;
    double format;             ///< sheet-size factor (1 for A4 upright, 420 / 297 for A3)
    double xp1, xp2, yp1, yp2; ///< the frame on the sheet (plot units)
    double xm1, xm2, ym1, ym2; ///< the drawing units it shows
};

// The order counts, since tests pick entries by index. Entry 0 is what SetUp installs. Entry 1 has
// an x scale ten times the y scale, which brings out mix-ups of the two. Entry 2 runs x from 500
// down to 100, so mx becomes negative there.
const Abbildung kAbbildungen[] = {
    {"A4, equal scales", 1.0, 0.1, 0.6, 0.1, 0.6, 0, 100, 0, 100},
    {"A3, world coordinates 1:1000 across, 1:100 down", 420.0 / 297, 0.05, 1.3, 0.05, 0.95, 3500000, 3501250,
     5600000, 5600090},
    {"A4, mirrored x", 1.0, 0.1, 0.9, 0.1, 0.9, 500, 100, -20, 60},
};

// Each test starts with a text trace on the first mapping and pen 7 current. The usual course is
// to fill an object, draw it with zeichne, compare the returned trace with places worked out by gx
// and gy, and end with stiftzurueck.
class ObjektBildPruefung : public cadtest::CadTest
{
  protected:
    void SetUp() override
    {
        CadTest::SetUp();
        setzeabbildung(kAbbildungen[0]);
    }
    void TearDown() override
    {
        // The translator and the erase mode are global state. They are put back here even when a
        // test stopped at a failed ASSERT, so that the next test does not inherit them.
        setzegraphikuebersetzer(nullptr);
        setzeradiermodus(false);
        CadTest::TearDown();
    }

    /// Starts a trace picture on the sheet of `a` and maps its frame as
    /// the drawing editor does; mx and my are the editor's scales.
    void setzeabbildung(const Abbildung& a)
    {
        // Kept for gx and gy, which work out the expected places from these numbers without asking
        // the graphics kernel. A test that changes the mapping by other means must not rely on gx
        // and gy unless it sets ab as well.
        ab = a;
        grinit(QString(), int(OutputDevice::TextTrace), false, 297, a.format);
        setzestift(1);
        pspace(a.xp1, a.xp2, a.yp1, a.yp2);
        map(a.xm1, a.xm2, a.ym1, a.ym2);
        cspace(a.xp1, a.xp2, a.yp1, a.yp2);
        const double blatthoehe = 297 * a.format;
        // Drawing units per millimetre of paper. For the A3 entry the sheet is 420 high, so mx =
        // 1250 / (1.25 * 420) = 2.38 and my = 90 / (0.9 * 420) = 0.238. The sign is kept: the
        // mirrored entry gives mx = -400 / 237.6 = -1.68.
        mx = (a.xm2 - a.xm1) / ((a.xp2 - a.xp1) * blatthoehe);
        my = (a.ym2 - a.ym1) / ((a.yp2 - a.yp1) * blatthoehe);
        // A distinctive pen is current before each drawing.
        stifttabelle[7] = {0.7f, 1, 2, 3, 0};
        // Pen 7 appears in the trace as "pen 1 2 3 0.700", a colour and width the test objects do
        // not use. That is how stiftzurueck recognises that an object has put the former pen back.
        setzestift(7);
        // Drops what the setup itself wrote, so that the trace holds just what is drawn from here
        // on.
        trace.clear();
    }
    /// Device units of a drawing point.
    double gx(double x) const { return (ab.xp1 + (x - ab.xm1) / (ab.xm2 - ab.xm1) * (ab.xp2 - ab.xp1)) * geraetfaktor; }
    // Linear interpolation from the shown range to the frame, then scaled to device units. With
    // the first mapping y = 50 gives 0.1 + 0.5 * 0.5 = 0.35 of geraetfaktor. Nothing is clipped
    // here: a point outside the range gives a place outside the frame.
    double gy(double y) const { return (ab.yp1 + (y - ab.ym1) / (ab.ym2 - ab.ym1) * (ab.yp2 - ab.yp1)) * geraetfaktor; }

    // Draws one object at the current editor scales and returns the trace of this one call. The
    // tests use mode 1 for normal drawing and mode 3 for the erase mode.
    QStringList zeichne(tobjekt_mincad& o, qint32 mode = 1)
    {
        // Without this the strokes of an earlier object would be counted with those of this one.
        trace.clear();
        o.zeichne(mx, my, mode);
        return trace.lines();
    }
    /// The pen of pen 7 is current again at the end.
    void stiftzurueck(const QStringList& z)
    {
        // The last pen line has to be that of pen 7. An object that set no pen at all leaves no
        // such line, which is fine as long as the pen number checked below is still 7.
        const int i = letzte(z, QStringLiteral("pen"));
        if (i >= 0) {
            EXPECT_EQ(z[i], QStringLiteral("pen 1 2 3 0.700")) << zeilen(z).toStdString();
        }
        // An object may change these globals while it draws but has to leave them as it found
        // them: pen 7, solid line type 0, character set 1, text direction 0, no erase mode and the
        // control character '@'. Otherwise the next object would be drawn with leftovers of this
        // one.
        EXPECT_EQ(aktstiftnr, 7);
        EXPECT_EQ(strichart, 0);
        EXPECT_EQ(aktzeichensatz, 1);
        EXPECT_EQ(holectrori(), 0);
        EXPECT_FALSE(radiermodus);
        EXPECT_EQ(textsteuerzeichen, u'@');
    }

    // Mapping and scales of the current test. Both change together in setzeabbildung; the text
    // tests that map one user unit to one device unit overwrite only the scales and then do
    // without gx and gy.
    Abbildung ab{};
    double mx = 1, my = 1;
};

} // namespace

// Lines, rectangles and circles -------------------------------------------------

TEST_F(ObjektBildPruefung, LinesAndRectanglesLandWhereTheFrameMapsThemInTheirPen)
{
    for (const Abbildung& a : kAbbildungen) {
        SCOPED_TRACE(a.name);
        setzeabbildung(a);
        const double w = a.xm2 - a.xm1, h = a.ym2 - a.ym1;
        // Points a fifth and four fifths into the frame, the second given first.
        const double xa = a.xm1 + 0.8 * w, ya = a.ym1 + 0.2 * h, xb = a.xm1 + 0.25 * w, yb = a.ym1 + 0.9 * h;

        auto l = objekt(tcollecart::cl_linie_);
        *l->linie = {xa, ya, xb, yb, 0, 5.0f, 0.5f, {10, 20, 30}, tuep_linie, 0, 0};
        // The first point lies to the right of and below the second, so a drawing that sorted its
        // ends into minimum and maximum would show the other diagonal and fail.
        QStringList z = zeichne(*l);
        // Pens are traced as "pen r g b width" with three decimals, so the width 0.5 is expected
        // as 0.500.
        EXPECT_TRUE(z.contains(QStringLiteral("pen 10 20 30 0.500"))) << zeilen(z).toStdString();
        std::vector<Strich> s = striche(z);
        ASSERT_EQ(s.size(), 1u) << zeilen(z).toStdString();
        EXPECT_TRUE(verbindet(s[0], gx(xa), gy(ya), gx(xb), gy(yb))) << zeilen(z).toStdString();
        stiftzurueck(z);

        auto r = objekt(tcollecart::cl_linie_);
        *r->linie = {xa, ya, xb, yb, 0, 5.0f, 0.3f, {200, 0, 0}, tuep_rechteck, 0, 0};
        z = zeichne(*r);
        EXPECT_TRUE(z.contains(QStringLiteral("pen 200 0 0 0.300"))) << zeilen(z).toStdString();
        s = striche(z);
        ASSERT_EQ(s.size(), 4u) << zeilen(z).toStdString();
        // The four sides as pairs of corners. Each is looked for among all strokes and in either
        // direction, so the test does not fix at which corner the outline starts or which way it
        // runs.
        const double ex[4][4] = {{xa, ya, xb, ya}, {xb, ya, xb, yb}, {xb, yb, xa, yb}, {xa, yb, xa, ya}};
        for (const auto& e : ex)
            EXPECT_TRUE(std::any_of(s.begin(), s.end(),
                                    [&](const Strich& t) { return verbindet(t, gx(e[0]), gy(e[1]), gx(e[2]), gy(e[3])); }))
                << "side " << e[0] << "," << e[1] << " - " << e[2] << "," << e[3] << "\n"
                << zeilen(z).toStdString();
        stiftzurueck(z);
    }
}

TEST_F(ObjektBildPruefung, DashedLinesStayOnTheirSegmentAndEndSolid)
{
    setzeabbildung(kAbbildungen[1]);
    const double xa = 3500100, ya = 5600010, xb = 3501100, yb = 5600080;
    // The line types 1 to 3 stand in the last field of the line; the 4.0 further ahead is the dash
    // length.
    for (qint32 art : {1, 2, 3}) {
        SCOPED_TRACE(art);
        auto l = objekt(tcollecart::cl_linie_);
        *l->linie = {xa, ya, xb, yb, 0, 4.0f, 0.2f, {0, 0, 0}, tuep_linie, 0, art};
        const QStringList z = zeichne(*l);
        const std::vector<Strich> s = striche(z);
        // More than three strokes prove that the line was really broken into dashes; a solid line
        // would give one.
        ASSERT_GT(s.size(), 3u) << zeilen(z).toStdString();
        // Every dash lies on the segment, between its ends; together they
        // leave gaps.
        const double ax = gx(xa), ay = gy(ya), bx = gx(xb), by = gy(yb);
        const double laenge = std::hypot(bx - ax, by - ay);
        double summe = 0;
        for (const Strich& t : s) {
            for (auto [px, py] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
                // Distance from the line through the segment, as a cross product divided by the
                // length; the next value is the position along the segment, as a dot product. For
                // a segment from (0,0) to (10,0) and the point (4,1) this gives -1 and 4.
                const double quer = ((px - ax) * (by - ay) - (py - ay) * (bx - ax)) / laenge;
                const double entlang = ((px - ax) * (bx - ax) + (py - ay) * (by - ay)) / laenge;
                EXPECT_LE(std::abs(quer), 2.5);
                EXPECT_GE(entlang, -2.5);
                EXPECT_LE(entlang, laenge + 2.5);
            }
            summe += std::hypot(t.x2 - t.x1, t.y2 - t.y1);
        }
        // The dashes together have to be clearly shorter than the segment. This catches strokes
        // that touch each other and would look solid although there are many of them.
        EXPECT_LT(summe, laenge * 0.95);
        stiftzurueck(z);
    }
}

TEST_F(ObjektBildPruefung, CirclesStayRoundOnPaperWhenTheScalesDiffer)
{
    for (const Abbildung& a : kAbbildungen) {
        SCOPED_TRACE(a.name);
        setzeabbildung(a);
        const double w = a.xm2 - a.xm1, h = a.ym2 - a.ym1;
        const double cx = a.xm1 + 0.5 * w, cy = a.ym1 + 0.5 * h;
        const double px = a.xm1 + 0.6 * w, py = a.ym1 + 0.62 * h;
        // The first point of a circle is its centre, the second a point on its rim.
        const double mx0 = gx(cx), my0 = gy(cy);
        // The radius is measured after mapping, in device units. On the A3 entry the rim point is
        // 125 units across but only 10.8 up, which is 0.125 and 0.108 of geraetfaktor, so the
        // radius is 0.165 of it. Measured in drawing units the circle would come out as an
        // ellipse.
        const double radius = std::hypot(gx(px) - mx0, gy(py) - my0);
        for (qint32 form : {tuep_kreis, tuep_kreisgefuellt}) {
            SCOPED_TRACE(form);
            auto k = objekt(tcollecart::cl_linie_);
            *k->linie = {cx, cy, px, py, 0, 5.0f, 0.25f, {0, 120, 240}, form, 0, 0};
            const QStringList z = zeichne(*k);
            const std::vector<Strich> s = striche(z);
            // A circle is drawn as 49 chords. The DXF test and the editor test count on the same
            // number, so a finer or coarser circle means changing all three.
            ASSERT_EQ(s.size(), 49u) << zeilen(z).toStdString();
            for (const Strich& t : s) {
                for (auto [x, y] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
                    EXPECT_NEAR(std::hypot(x - mx0, y - my0), radius, 2.5) << x << " " << y;
                }
            }
            if (form == tuep_kreisgefuellt) {
                const std::vector<Flaeche> f = flaechen(z);
                ASSERT_EQ(f.size(), 1u);
                EXPECT_EQ((std::vector<int>{f[0].r, f[0].g, f[0].b}), (std::vector<int>{0, 120, 240}));
                EXPECT_GE(f[0].punkte.size(), 49u);
                for (auto [x, y] : f[0].punkte)
                    EXPECT_NEAR(std::hypot(x - mx0, y - my0), radius, 2.5);
                // A fill drawn after the outline would cover the inner half of the line's width.
                EXPECT_LT(erste(z, QStringLiteral("fill")), erste(z, QStringLiteral("line")))
                    << "the outline is drawn over the fill";
                // A filled shape uses the object's colour for the fill and a black pen of the
                // object's width for the outline. An unfilled one, in the branch below, gives its
                // colour to the pen.
                EXPECT_TRUE(z.contains(QStringLiteral("pen 0 0 0 0.250"))) << zeilen(z).toStdString();
            } else {
                EXPECT_TRUE(z.contains(QStringLiteral("pen 0 120 240 0.250"))) << zeilen(z).toStdString();
            }
            stiftzurueck(z);
        }
    }
}

TEST_F(ObjektBildPruefung, FilledRectangleFillsItsCornersInItsColourUnderABlackOutline)
{
    setzeabbildung(kAbbildungen[1]);
    // The corners are given from upper right to lower left, so the expected minimum further down
    // comes from xb and yb and the maximum from xa and ya.
    const double xa = 3501000, ya = 5600070, xb = 3500200, yb = 5600015;
    auto r = objekt(tcollecart::cl_linie_);
    *r->linie = {xa, ya, xb, yb, 0, 5.0f, 0.35f, {0, 160, 0}, tuep_rechteckgefuellt, 0, 0};
    const QStringList z = zeichne(*r);
    const std::vector<Flaeche> f = flaechen(z);
    ASSERT_EQ(f.size(), 1u) << zeilen(z).toStdString();
    EXPECT_EQ((std::vector<int>{f[0].r, f[0].g, f[0].b}), (std::vector<int>{0, 160, 0}));
    // Two checks work together: each fill point has to sit on a corner, and the extremes have to
    // reach all four sides. The first alone would also pass for a fill with all its points on one
    // corner.
    double x1 = 1e300, x2 = -1e300, y1 = 1e300, y2 = -1e300;
    for (auto [x, y] : f[0].punkte) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
        EXPECT_TRUE((std::abs(x - gx(xa)) <= 1.5 || std::abs(x - gx(xb)) <= 1.5) &&
                    (std::abs(y - gy(ya)) <= 1.5 || std::abs(y - gy(yb)) <= 1.5))
            << "not a corner: " << x << " " << y;
    }
    EXPECT_NEAR(x1, gx(xb), 1.5);
    EXPECT_NEAR(x2, gx(xa), 1.5);
    EXPECT_NEAR(y1, gy(yb), 1.5);
    EXPECT_NEAR(y2, gy(ya), 1.5);
    const std::vector<Strich> s = striche(z);
    EXPECT_EQ(s.size(), 4u) << zeilen(z).toStdString();
    EXPECT_TRUE(z.contains(QStringLiteral("pen 0 0 0 0.350"))) << zeilen(z).toStdString();
    EXPECT_LT(erste(z, QStringLiteral("fill")), erste(z, QStringLiteral("line")));
    stiftzurueck(z);
}

// Texts ---------------------------------------------------------------------------

TEST_F(ObjektBildPruefung, TextsStartEndOrAreCentredOnTheirPointAlongTheirDirection)
{
    // One device unit a user unit, so text widths are device units.
    pspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    cspace(0, 1, 0, 1);
    // Scales of 1 to match the mapping above. The member ab still holds the first mapping, so this
    // test compares with px and py directly instead of using gx and gy.
    mx = my = 1;
    const double px = 6000, py = 5000;
    for (float winkel : {0.0f, 30.0f, 90.0f, 200.0f}) {
        for (qint32 ausrichtung : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "direction " << winkel << ", alignment " << ausrichtung);
            auto t = objekt(tcollecart::cl_text_);
            *t->texte = {px, py, winkel, 4.0f, QStringLiteral("Sohle 12"), 0, 90, 30, 10, ausrichtung};
            // The length of the text on paper (measured level: the text
            // keeps its length when it is turned).
            choosecharset(0);
            // Size 4.0 of the object shows up as 40 in the trace, so the width is measured at 40
            // in character set 0, the one the object uses.
            ctrmag(40);
            const double breite = textbreite(QStringLiteral("Sohle 12"));
            // Back to character set 1, which stiftzurueck expects to find after the drawing.
            choosecharset(1);
            // A width near zero would make the three alignments fall on the same place, and the
            // checks below would pass without proving anything.
            ASSERT_GT(breite, 100);
            const QStringList z = zeichne(*t);
            const int i = erste(z, QStringLiteral("text"));
            ASSERT_GE(i, 0) << zeilen(z).toStdString();
            EXPECT_EQ(letzte(z, QStringLiteral("text")), i) << "one text line";
            const QStringList w = z[i].split(u' ');
            // The share of the text's width that lies before the point: none when it starts there,
            // half when centred, the whole when it ends there.
            const double k = ausrichtung == 0 ? 0 : (ausrichtung == 1 ? 0.5 : 1);
            const double c = std::cos(winkel * M_PI / 180), s = std::sin(winkel * M_PI / 180);
            // The trace gives the start of the text, so the point is shifted back along the
            // direction. At 90 degrees and alignment 2 the cosine is 0 and the sine 1: the text
            // starts at px, a full width below py.
            EXPECT_NEAR(w[1].toDouble(), px - k * breite * c, 3) << z[i].toStdString();
            EXPECT_NEAR(w[2].toDouble(), py - k * breite * s, 3) << z[i].toStdString();
            EXPECT_EQ(w[3], QStringLiteral("0"));
            EXPECT_NEAR(w[4].toDouble(), winkel, 1e-3);
            EXPECT_NEAR(w[5].toDouble(), 40, 1e-3);
            EXPECT_TRUE(z[i].endsWith(QStringLiteral("\"Sohle 12\"")));
            ASSERT_GE(erste(z, QStringLiteral("pen")), 0);
            EXPECT_EQ(z[erste(z, QStringLiteral("pen"))], QStringLiteral("pen 90 30 10 0.200"));
            stiftzurueck(z);
        }
    }
}

TEST_F(ObjektBildPruefung, TextBoxAndClearedBackgroundLieAroundTheTextAlongItsDirection)
{
    pspace(0, 1, 0, 1);
    map(0, geraetfaktor, 0, geraetfaktor);
    cspace(0, 1, 0, 1);
    mx = my = 1;
    const double px = 6000, py = 6000;
    for (float winkel : {0.0f, 30.0f, 135.0f}) {
        for (qint32 ausrichtung : {0, 1, 2}) {
            // Bit 4 draws the box, bit 8 clears the background, 12 does both. The alignment sits
            // in the two bits below, so both are simply combined into one field.
            for (qint32 schalter : {4, 8, 12}) {
                SCOPED_TRACE(testing::Message() << "direction " << winkel << ", alignment " << ausrichtung
                                                << ", bits " << schalter);
                auto t = objekt(tcollecart::cl_text_);
                *t->texte = {px, py, winkel, 3.5f, QStringLiteral("GW 2.40"), 0, 0, 0, 200, ausrichtung | schalter};
                choosecharset(0);
                ctrmag(35);
                const double breite = textbreite(QStringLiteral("GW 2.40"));
                choosecharset(1);
                const QStringList z = zeichne(*t);
                const double c = std::cos(winkel * M_PI / 180), s = std::sin(winkel * M_PI / 180);
                const double k = ausrichtung == 0 ? 0 : (ausrichtung == 1 ? 0.5 : 1);
                // The text's start and end on its base line, in the frame of its direction.
                const double anfang = -k * breite, ende = anfang + breite;
                // Turns a device point into the frame of the text: entlang runs along the base
                // line and quer upwards from it. At 90 degrees the point (px, py + 10) gives
                // entlang 10 and quer 0.
                auto entlang = [&](double x, double y) { return (x - px) * c + (y - py) * s; };
                auto quer = [&](double x, double y) { return -(x - px) * s + (y - py) * c; };
                const int itext = erste(z, QStringLiteral("text"));
                ASSERT_GE(itext, 0) << zeilen(z).toStdString();

                // Corners of whatever was drawn, fill or box or both. With both bits set they go
                // into one set, so fill and box have to form the same rectangle to pass the checks
                // at the end.
                std::vector<std::pair<double, double>> ecken;
                if (schalter & 8) {
                    const std::vector<Flaeche> f = flaechen(z);
                    ASSERT_EQ(f.size(), 1u) << zeilen(z).toStdString();
                    EXPECT_EQ((std::vector<int>{f[0].r, f[0].g, f[0].b}), (std::vector<int>{255, 255, 255}));
                    EXPECT_LT(erste(z, QStringLiteral("fill")), itext) << "the background is cleared first";
                    ecken = f[0].punkte;
                } else {
                    EXPECT_EQ(erste(z, QStringLiteral("fill")), -1) << zeilen(z).toStdString();
                }
                const std::vector<Strich> st = striche(z);
                if (schalter & 4) {
                    ASSERT_EQ(st.size(), 4u) << zeilen(z).toStdString();
                    EXPECT_TRUE(z.contains(QStringLiteral("pen 0 0 200 0.200"))) << zeilen(z).toStdString();
                    for (const Strich& t : st) {
                        // Each side runs along the direction or across it.
                        const double dx = t.x2 - t.x1, dy = t.y2 - t.y1, l = std::hypot(dx, dy);
                        ASSERT_GT(l, 10);
                        // The value is the cosine of the angle between the side and the text
                        // direction: near 1 for the long sides, near 0 for the short ones. A box
                        // left upright around a turned text gives values in between and fails.
                        EXPECT_TRUE(std::abs(dx * c + dy * s) / l > 0.999 || std::abs(dx * c + dy * s) / l < 0.01)
                            << t.x1 << " " << t.y1 << " " << t.x2 << " " << t.y2;
                        // One end per side is enough: in an outline that runs round, the four
                        // starting points are the four corners.
                        ecken.push_back({t.x1, t.y1});
                    }
                } else {
                    EXPECT_TRUE(st.empty()) << zeilen(z).toStdString();
                }
                ASSERT_GE(ecken.size(), 4u);
                // The rectangle's extent in the frame of the text, u along the direction and v
                // across it.
                double u1 = 1e300, u2 = -1e300, v1 = 1e300, v2 = -1e300;
                for (auto [x, y] : ecken) {
                    u1 = std::min(u1, entlang(x, y));
                    u2 = std::max(u2, entlang(x, y));
                    v1 = std::min(v1, quer(x, y));
                    v2 = std::max(v2, quer(x, y));
                }
                // The box holds the whole text from its start to its end and
                // reaches above its base line; it is not much longer than the text.
                EXPECT_LE(u1, anfang + 2);
                EXPECT_GE(u2, ende - 2);
                EXPECT_LT(u2 - u1, breite * 2);
                EXPECT_LE(v1, 2);
                EXPECT_GT(v2, 50);
                // Both the fill and the box outline make a rectangle along the direction.
                for (auto [x, y] : ecken) {
                    const double u = entlang(x, y), v = quer(x, y);
                    EXPECT_TRUE(std::abs(u - u1) < 3 || std::abs(u - u2) < 3) << u;
                    EXPECT_TRUE(std::abs(v - v1) < 3 || std::abs(v - v2) < 3) << v;
                }
                stiftzurueck(z);
            }
        }
    }
}

TEST_F(ObjektBildPruefung, TextsAreDrawnAsTypedWithoutTranslationOrControlCharacters)
{
    // This translator would turn "Tiefe" into "Depth", so a text that went through it shows up at
    // once. The second text also holds '@', the current control character, in front of letters,
    // digits and itself, and has to appear unchanged.
    setzegraphikuebersetzer([](const QString& text, bool) {
        return QString(text).replace(QStringLiteral("Tiefe"), QStringLiteral("Depth"));
    });
    for (const QString& s : {QStringLiteral("Tiefe"), QStringLiteral("a@b @@ Tiefe@1")}) {
        for (qint32 ausrichtung : {0, 1, 2}) {
            SCOPED_TRACE(s.toStdString());
            auto t = objekt(tcollecart::cl_text_);
            *t->texte = {30, 40, 0, 3.0f, s, 0, 0, 0, 0, ausrichtung};
            QStringList z = zeichne(*t);
            // The object may write its text in several pieces. They are joined in trace order and
            // compared as a whole. The section runs from the first quotation mark to the last, so
            // quotation marks inside a text would survive.
            QString gezeigt;
            for (const QString& zeile : z)
                if (zeile.startsWith(u"text "))
                    gezeigt += zeile.section(u'"', 1, -2);
            EXPECT_EQ(gezeigt, s) << zeilen(z).toStdString();
            stiftzurueck(z);
            // The outline form shows the same characters.
            trace.clear();
            // The outline form works on its own path, so it is checked for translation and control
            // characters separately.
            t->zeichneohnealles(mx, my, 1);
            z = trace.lines();
            gezeigt.clear();
            for (const QString& zeile : z)
                if (zeile.startsWith(u"text "))
                    gezeigt += zeile.section(u'"', 1, -2);
            EXPECT_EQ(gezeigt, s) << zeilen(z).toStdString();
            EXPECT_EQ(textsteuerzeichen, u'@');
        }
    }
    // The outline form too takes the Windows font for a character set that
    // is not loaded, and keeps slot 0 in the object.
    auto t = objekt(tcollecart::cl_text_);
    *t->texte = {30, 40, 0, 3.0f, QStringLiteral("Ton"), 17, 0, 0, 0, 0};
    trace.clear();
    t->zeichneohnealles(mx, my, 1);
    EXPECT_EQ(t->texte->chsetnr, 0);
    ASSERT_GE(erste(trace.lines(), QStringLiteral("text")), 0) << zeilen(trace.lines()).toStdString();
    EXPECT_TRUE(trace.lines()[erste(trace.lines(), QStringLiteral("text"))].contains(QStringLiteral(" 0 0.000 30.000 \"Ton\"")))
        << zeilen(trace.lines()).toStdString();
    EXPECT_EQ(aktzeichensatz, 1);
}

// Erase mode ---------------------------------------------------------------------

TEST_F(ObjektBildPruefung, EraseModeWhitensFilledLineKindsOnlyAndEndsWithTheDrawing)
{
    // Shapes well apart from each other, each filled in a colour of its own, so that a white fill
    // can only come from the erase mode.
    auto r = objekt(tcollecart::cl_linie_);
    *r->linie = {10, 10, 40, 30, 0, 5.0f, 0.2f, {0, 160, 0}, tuep_rechteckgefuellt, 0, 0};
    auto k = objekt(tcollecart::cl_linie_);
    *k->linie = {70, 70, 80, 70, 0, 5.0f, 0.2f, {0, 0, 160}, tuep_kreisgefuellt, 0, 0};
    auto p = objekt(tcollecart::cl_poly_);
    for (auto [x, y] : {std::pair{50.0, 10.0}, {90.0, 10.0}, {70.0, 40.0}})
        p->polyg->pyg.add(x, y);
    // The on and off fields of polygons use 5 for yes; the polygon test below uses 6 for no. The
    // hatching field is different: it holds a kind, and 0 means none.
    p->polyg->fuellen = 5;
    p->polyg->fuellfarbe = {160, 0, 0};
    p->polyg->schraffieren = 0;

    // Returns the colour of the single fill. EXPECT is used because ASSERT needs a function
    // without a return value; the empty vector then keeps a missing fill from being read and makes
    // the comparison fail as well.
    auto farbe = [](const QStringList& z) {
        const std::vector<Flaeche> f = flaechen(z);
        EXPECT_EQ(f.size(), 1u) << zeilen(z).toStdString();
        return f.empty() ? std::vector<int>{} : std::vector<int>{f[0].r, f[0].g, f[0].b};
    };
    EXPECT_EQ(farbe(zeichne(*r, 3)), (std::vector<int>{255, 255, 255}));
    // The flag is global, so it has to be off after each drawing. If it stayed on, the objects
    // drawn after this one would be whitened too.
    EXPECT_FALSE(radiermodus);
    EXPECT_EQ(farbe(zeichne(*k, 3)), (std::vector<int>{255, 255, 255}));
    EXPECT_FALSE(radiermodus);
    // The erase mode ended with the drawing: the polygon and the rectangle
    // drawn next are filled in their colours.
    EXPECT_EQ(farbe(zeichne(*p, 1)), (std::vector<int>{160, 0, 0}));
    EXPECT_EQ(farbe(zeichne(*r, 1)), (std::vector<int>{0, 160, 0}));
    // Polygons know no erase mode.
    EXPECT_EQ(farbe(zeichne(*p, 3)), (std::vector<int>{160, 0, 0}));
    EXPECT_FALSE(radiermodus);
}

// Polygons -----------------------------------------------------------------------

TEST_F(ObjektBildPruefung, PolygonFillsThenHatchesThenOutlinesInItsOwnPens)
{
    setzeabbildung(kAbbildungen[1]);
    const double pts[4][2] = {{3500200, 5600010}, {3501000, 5600010}, {3501100, 5600080}, {3500300, 5600060}};
    struct Fall {
        const char* was;
        // In the first three fields 5 means yes and 6 means no; schraffieren is the kind of
        // hatching with 0 for none, and rahmartst is the line type of the outline with 0 for
        // solid.
        quint8 schliessen, mitumriss, fuellen, schraffieren;
        qint32 rahmartst;
    } const faelle[] = {
        {"closed, filled, hatched", 5, 5, 5, 1, 0},
        {"open, hatched", 6, 5, 6, 1, 0},
        {"closed, dashed outline", 5, 5, 5, 0, 2},
        {"filled without outline", 5, 6, 5, 1, 0},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        auto p = objekt(tcollecart::cl_poly_);
        for (const auto& q : pts)
            p->polyg->pyg.add(q[0], q[1]);
        p->polyg->schliessen = f.schliessen;
        p->polyg->mitumriss = f.mitumriss;
        p->polyg->fuellen = f.fuellen;
        p->polyg->schraffieren = f.schraffieren;
        p->polyg->rahmartst = f.rahmartst;
        p->polyg->rahmlstrich = 3.0f;
        p->polyg->fuellfarbe = {230, 200, 90};
        p->polyg->myschraffstift = {0.1f, 0, 0, 200, 0};
        p->polyg->myumrisstift = {0.4f, 200, 0, 0, 0};
        p->polyg->schraffstrichelung = {0, 45, 5.0f, 4.0, 0};
        const QStringList z = zeichne(*p);

        const std::vector<Flaeche> fl = flaechen(z);
        if (f.fuellen == 5) {
            ASSERT_EQ(fl.size(), 1u) << zeilen(z).toStdString();
            EXPECT_EQ((std::vector<int>{fl[0].r, fl[0].g, fl[0].b}), (std::vector<int>{230, 200, 90}));
            // Each corner of the polygon has to occur in the fill. Additional points, such as a
            // repeated first corner, are allowed.
            for (const auto& q : pts)
                EXPECT_TRUE(std::any_of(fl[0].punkte.begin(), fl[0].punkte.end(), [&](auto pt) {
                    return std::abs(pt.first - gx(q[0])) <= 1.5 && std::abs(pt.second - gy(q[1])) <= 1.5;
                })) << "corner " << q[0] << " " << q[1];
        } else {
            EXPECT_TRUE(fl.empty());
        }

        // The strokes in the hatching pen come before those in the outline pen.
        const int schraffstift = z.indexOf(QStringLiteral("pen 0 0 200 0.100"));
        const int umrissstift = z.indexOf(QStringLiteral("pen 200 0 0 0.400"));
        int schraffuren = 0, umrisse = 0;
        // Points to the pen line last seen while walking through the trace, so each stroke is
        // credited to the pen it was drawn with. The comparisons add 0 or 1. Strokes ahead of the
        // first pen line are not counted.
        const QString* stift = nullptr;
        for (int i = 0; i < z.size(); ++i) {
            if (z[i].startsWith(u"pen "))
                stift = &z[i];
            else if (z[i].startsWith(u"line ") && stift) {
                schraffuren += *stift == QStringLiteral("pen 0 0 200 0.100");
                umrisse += *stift == QStringLiteral("pen 200 0 0 0.400");
            }
        }
        if (f.schraffieren == 1) {
            ASSERT_GE(schraffstift, 0) << zeilen(z).toStdString();
            EXPECT_GT(schraffuren, 5);
            if (f.fuellen == 5) {
                EXPECT_LT(erste(z, QStringLiteral("fill")), schraffstift);
            }
            // Hatch strokes stay within the polygon's box.
            int i = schraffstift + 1;
            for (; i < z.size() && z[i].startsWith(u"line "); ++i) {
                const Strich t = striche({z[i]}).front();
                for (double x : {t.x1, t.x2}) {
                    EXPECT_GE(x, gx(3500200) - 2);
                    EXPECT_LE(x, gx(3501100) + 2);
                }
                for (double y : {t.y1, t.y2}) {
                    EXPECT_GE(y, gy(5600010) - 2);
                    EXPECT_LE(y, gy(5600080) + 2);
                }
            }
        } else {
            EXPECT_EQ(schraffuren, 0);
        }
        if (f.mitumriss == 5) {
            ASSERT_GE(umrissstift, 0) << zeilen(z).toStdString();
            // The outline has to come after the hatching, so that hatch strokes do not run over
            // it. Without hatching schraffstift is -1 unless the pen was set, and the check still
            // holds.
            EXPECT_GT(umrissstift, schraffstift);
            // Every side of the outline is covered; an open one lacks its closing side.
            const std::vector<Strich> alle = striche(z.mid(umrissstift));
            // The share of side a-b that is covered by strokes lying on it. Two dashes of 30 on a
            // side of 100 give 0.6, a solid side drawn once gives 1 and a missing side about 0. A
            // side drawn twice would exceed 1 and fail for solid outlines.
            auto bedeckt = [&](int a, int b) {
                const double ax = gx(pts[a][0]), ay = gy(pts[a][1]), bx = gx(pts[b][0]), by = gy(pts[b][1]);
                const double l = std::hypot(bx - ax, by - ay);
                double summe = 0;
                for (const Strich& t : alle) {
                    // Both ends of a stroke have to lie on the side. A neighbouring side touches
                    // it at one corner only and is therefore not counted.
                    bool drauf = true;
                    for (auto [x, y] : {std::pair{t.x1, t.y1}, std::pair{t.x2, t.y2}}) {
                        const double q = ((x - ax) * (by - ay) - (y - ay) * (bx - ax)) / l;
                        const double e = ((x - ax) * (bx - ax) + (y - ay) * (by - ay)) / l;
                        drauf = drauf && std::abs(q) <= 2.5 && e >= -2.5 && e <= l + 2.5;
                    }
                    if (drauf)
                        summe += std::hypot(t.x2 - t.x1, t.y2 - t.y1);
                }
                return summe / l;
            };
            for (int a = 0; a < 3; ++a) {
                if (f.rahmartst == 0) {
                    EXPECT_NEAR(bedeckt(a, a + 1), 1.0, 0.01) << "side " << a;
                } else {
                    // A dashed side is neither missing nor solid: at least 30 percent has to be
                    // drawn and at least 5 percent left open.
                    EXPECT_GT(bedeckt(a, a + 1), 0.3) << "side " << a;
                    EXPECT_LT(bedeckt(a, a + 1), 0.95) << "dashed side " << a;
                }
            }
            if (f.schliessen == 5) {
                EXPECT_GT(bedeckt(3, 0), 0.3) << "closing side";
            } else {
                // The side from the last point back to the first is missing in an open polygon,
                // even when the polygon is hatched.
                EXPECT_LT(bedeckt(3, 0), 0.05) << "an open polygon has no closing side";
            }
        } else {
            EXPECT_EQ(umrisse, 0);
        }
        stiftzurueck(z);
    }
}

TEST_F(ObjektBildPruefung, SymbolHatchingsWithoutTheirSymbolDrawOnlyFillAndOutline)
{
    auto p = objekt(tcollecart::cl_poly_);
    for (auto [x, y] : {std::pair{20.0, 20.0}, {80.0, 20.0}, {80.0, 70.0}, {20.0, 60.0}})
        p->polyg->pyg.add(x, y);
    p->polyg->fuellen = 5;
    p->polyg->schraffieren = 0;
    p->polyg->myschraffstift = {0.1f, 0, 0, 200, 0};
    // The drawing without hatching serves as the reference: a hatching that cannot find its symbol
    // has to give the same trace, line for line.
    const QStringList ohne = zeichne(*p);
    // Symbols are numbered from 1 to this count, so 0, the count plus one and -3 all miss the
    // list, on both sides of it.
    const qint32 anzahl = symbolliste().count();
    ASSERT_GE(anzahl, 1);
    for (quint8 art : {4, 5, 6}) {
        p->polyg->schraffieren = art;
        p->polyg->symbolnr = 1;
        const QStringList mit = zeichne(*p);
        // Checked first with a symbol that exists. Otherwise a hatching that never draws anything
        // would pass the cases below.
        EXPECT_GT(striche(mit).size(), striche(ohne).size()) << "kind " << int(art) << " with its symbol";
        for (qint32 nr : {0, anzahl + 1, -3}) {
            SCOPED_TRACE(testing::Message() << "kind " << int(art) << ", symbol " << nr);
            p->polyg->symbolnr = nr;
            QStringList z = zeichne(*p);
            // The hatching pen may be set; nothing is drawn with it.
            z.removeAll(QStringLiteral("pen 0 0 200 0.100"));
            QStringList o = ohne;
            o.removeAll(QStringLiteral("pen 0 0 200 0.100"));
            // Compares the complete traces including their order, so a moved or additional pen
            // change fails as well as an additional stroke.
            EXPECT_EQ(z, o);
        }
    }
    // Character hatchings turn the text direction to the hatch angle and back.
    for (quint8 art : {2, 3}) {
        p->polyg->schraffieren = art;
        p->polyg->mychar = u'o';
        p->polyg->schraffstrichelung.neig = 30;
        const QStringList z = zeichne(*p);
        EXPECT_GT(striche(z).size(), striche(ohne).size()) << int(art);
        stiftzurueck(z);
    }
}

// Pictures -----------------------------------------------------------------------

TEST_F(ObjektBildPruefung, APictureAndItsFramesKeepTheirAspectOnPaperWhenTheScalesDiffer)
{
    const QString datei = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    // Equal scales and scales in the ratio 10 to 1. On the second a picture whose width was mapped
    // with the x scale would come out ten times too narrow.
    for (const Abbildung& a : {kAbbildungen[0], kAbbildungen[1]}) {
        SCOPED_TRACE(a.name);
        setzeabbildung(a);
        const double w = a.xm2 - a.xm1, h = a.ym2 - a.ym1;
        tbittmap quelle(QStringLiteral("*"));
        quelle.setzedateiname(datei);
        ASSERT_TRUE(quelle.ladedatei(datei, 1, 100));
        // Width and height in the units of y: 12 wide, 8 high on paper in the ratio 3:2.
        quelle.rx = a.xm1 + 0.3 * w;
        quelle.ry = a.ym1 + 0.7 * h;
        // Both sizes are in units of y. On the A3 entry h is 90, so the picture is 10.8 wide and
        // 7.2 high in these units, and its width covers 108 units of x on the drawing.
        quelle.rb = 0.12 * h;
        quelle.rh = 0.08 * h;
        TObjektliste liste;
        // The list owns the picture and b only refers to it, so the list has to live as long as b
        // is used.
        tobjekt_mincad& b = *liste.get(liste.addbitmapmit(quelle));

        QStringList z = zeichne(b);
        const int i = erste(z, QStringLiteral("picture"));
        ASSERT_GE(i, 0) << zeilen(z).toStdString();
        const QStringList f = z[i].split(u' ');
        EXPECT_NEAR(f[1].toDouble(), gx(quelle.rx), 2) << z[i].toStdString();
        EXPECT_NEAR(f[2].toDouble(), gy(quelle.ry), 2) << z[i].toStdString();
        // A height is expected as the difference of two mapped places. Mapping the height alone
        // would add the offset of the frame. The picture hangs down from ry, so its lower edge is
        // at ry - rh.
        EXPECT_NEAR(f[4].toDouble(), gy(quelle.ry) - gy(quelle.ry - quelle.rh), 2) << z[i].toStdString();
        stiftzurueck(z);

        // The shifted preview. The outline form's frame is the frame that
        // prints with the picture and stands where the picture is drawn
        // (checked on printed pages by the picture tests of the sheet).
        for (auto [rx, ry] : {std::pair{0.1 * w, -0.2 * h}}) {
            trace.clear();
            b.zeichnenurlinien(mx, my, rx, ry);
            // At least four strokes are asked for, since the preview may draw more than the bare
            // frame; the extremes taken below are what the frame is judged by.
            const std::vector<Strich> s = striche(trace.lines());
            ASSERT_GE(s.size(), 4u) << zeilen(trace.lines()).toStdString();
            double x1 = 1e300, x2 = -1e300, y1 = 1e300, y2 = -1e300;
            for (const Strich& t : s) {
                x1 = std::min({x1, t.x1, t.x2});
                x2 = std::max({x2, t.x1, t.x2});
                y1 = std::min({y1, t.y1, t.y2});
                y2 = std::max({y2, t.y1, t.y2});
            }
            EXPECT_NEAR(x1, std::min(gx(quelle.rx + rx), gx(quelle.rx + rx) + (x2 - x1)), 2);
            EXPECT_NEAR(y2, gy(quelle.ry + ry), 2);
            // 0.12 to 0.08 of h is 3 to 2. Because both sides are taken from the strokes on paper,
            // the ratio would show any mix-up of the x and y scales.
            EXPECT_NEAR((x2 - x1) / (y2 - y1), 1.5, 0.02)
                << "width to height on paper, shifted preview\n"
                << zeilen(trace.lines()).toStdString();
        }
        // The rubber band of a corner runs round the same frame.
        trace.clear();
        b.paintknotmove(2);
        const std::vector<Strich> band = striche(trace.lines());
        ASSERT_EQ(band.size(), 4u) << zeilen(trace.lines()).toStdString();
        double bx1 = 1e300, bx2 = -1e300, by1 = 1e300, by2 = -1e300;
        for (const Strich& t : band) {
            bx1 = std::min({bx1, t.x1, t.x2});
            bx2 = std::max({bx2, t.x1, t.x2});
            by1 = std::min({by1, t.y1, t.y2});
            by2 = std::max({by2, t.y1, t.y2});
        }
        EXPECT_NEAR((bx2 - bx1) / (by2 - by1), 1.5, 0.02);
    }
}

// Previews -----------------------------------------------------------------------

TEST_F(ObjektBildPruefung, ShiftedOutlinesAreTheOutlinesOfTheMovedObjectInTheCurrentPen)
{
    setzeabbildung(kAbbildungen[1]);
    const double x0 = 3500300, y0 = 5600020;
    TObjektliste liste;
    // Each kind twice: one to shift in the preview, one moved for real.
    auto beide = [&](auto&& machen) {
        // Two calls put twins next to each other in the list. The loop below steps by 2 and relies
        // on this: the object at the even index is shifted in the preview only, its twin at the
        // odd index is really moved.
        machen();
        machen();
    };
    beide([&] {
        // This line carries additional bits, a dash type, an arrow angle and a pen of its own,
        // none of which may show in the preview. It has index 0, which the check of the bare line
        // uses later.
        liste.addline({x0, y0, x0 + 500, y0 + 40, 25, 5.0f, 0.5f, {255, 0, 0}, tuep_linie, 256 | 2, 1});
    });
    beide([&] { liste.addline({x0, y0, x0 + 500, y0 + 40, 0, 5.0f, 0.5f, {255, 0, 0}, tuep_rechteckgefuellt, 0, 0}); });
    beide([&] { liste.addline({x0 + 300, y0 + 30, x0 + 400, y0 + 35, 0, 5.0f, 0.5f, {255, 0, 0}, tuep_kreisgefuellt, 0, 0}); });
    beide([&] {
        tpolygon_mincad p;
        for (auto [x, y] : {std::pair{x0, y0}, {x0 + 400, y0}, {x0 + 450, y0 + 50}})
            p.pyg.add(x, y);
        // An open polygon of three points. Its twins get the indexes 6 and 7, and index 7 is used
        // below to show that the outline form closes it, so new kinds belong after this one.
        p.schliessen = 6;
        p.fuellen = 5;
        liste.addpolygon(p);
    });
    beide([&] {
        tucollectabelle t;
        t.xleg = x0;
        t.yleg = y0 + 40;
        t.mybreite = 600;
        t.mysumhoehe = 10;
        liste.addtabellemit(t);
    });
    beide([&] {
        tucollecmesswert d;
        d.links = x0 + 100;
        d.oben = y0 + 60;
        d.breite = 300;
        d.tiefe = 30;
        liste.adddiagrammmit(d);
    });
    const double rx = -120, ry = 7.5;
    for (qint32 i = 0; i < liste.count(); i += 2) {
        SCOPED_TRACE(testing::Message() << "kind " << int(liste.get(i)->art) << ", object " << i);
        // The widths of tables and diagrams are worked out when they are drawn.
        liste.get(i)->zeichne(mx, my, 1);
        liste.get(i + 1)->zeichne(mx, my, 1);
        trace.clear();
        liste.get(i)->zeichnenurlinien(mx, my, rx, ry);
        const QStringList verschoben = trace.lines();
        // The twin is moved only after the first preview was taken, by the same distances as the
        // preview shift. Its own preview is then drawn without a shift, and both have to cover
        // each other.
        liste.get(i + 1)->add_dx_dy(rx, ry);
        trace.clear();
        liste.get(i + 1)->zeichnenurlinien(mx, my, 0, 0);
        const QStringList bewegt = trace.lines();
        ASSERT_FALSE(striche(bewegt).empty());
        // The preview has to use the pen the caller has set, as the editor may rely on it for its
        // drawing mode. So neither a pen change nor a fill may appear in its trace.
        EXPECT_EQ(erste(verschoben, QStringLiteral("pen")), -1) << zeilen(verschoben).toStdString();
        EXPECT_EQ(erste(verschoben, QStringLiteral("fill")), -1) << zeilen(verschoben).toStdString();
        const std::vector<Strich> a = striche(verschoben), b = striche(bewegt);
        ASSERT_EQ(a.size(), b.size()) << zeilen(verschoben).toStdString() << "\n--\n" << zeilen(bewegt).toStdString();
        // Strokes are compared pair by pair in drawing order. Rounding of the shifted places may
        // differ by one device unit, hence the tolerance of 1.5.
        for (size_t k = 0; k < a.size(); ++k)
            EXPECT_TRUE(verbindet(a[k], b[k].x1, b[k].y1, b[k].x2, b[k].y2, 1.5)) << k;
        // The outline form at the object's place is the unshifted preview.
        trace.clear();
        liste.get(i + 1)->zeichneohnealles(mx, my, 1);
        const QStringList ohne = trace.lines();
        EXPECT_EQ(erste(ohne, QStringLiteral("fill")), -1);
        EXPECT_EQ(erste(ohne, QStringLiteral("pen")), -1) << zeilen(ohne).toStdString();
    }
    // The bare line: one stroke, no arrow, no dashes, no dimension.
    trace.clear();
    // Object 0 itself was never moved, only its twin, so the shift has to come entirely from rx
    // and ry.
    liste.get(0)->zeichnenurlinien(mx, my, rx, ry);
    ASSERT_EQ(striche(trace.lines()).size(), 1u) << zeilen(trace.lines()).toStdString();
    EXPECT_TRUE(verbindet(striche(trace.lines())[0], gx(x0 + rx), gy(y0 + ry), gx(x0 + 500 + rx), gy(y0 + 40 + ry)));
    // The polygon's outline form is closed although the polygon is open.
    trace.clear();
    // Three corners have to give three strokes, the third being the closing side. The object was
    // moved above, but only the number counts here.
    liste.get(7)->zeichneohnealles(mx, my, 1);
    EXPECT_EQ(striche(trace.lines()).size(), 3u) << zeilen(trace.lines()).toStdString();
    // Texts have no shifted preview.
    ttexte_mincad tx;
    tx.x1 = x0;
    tx.y1 = y0;
    tx.s_s_t = QStringLiteral("Text");
    tx.mytbits1 = 4 | 8;
    tobjekt_mincad& t = *liste.get(liste.addtext(tx));
    trace.clear();
    t.zeichnenurlinien(mx, my, rx, ry);
    EXPECT_TRUE(trace.lines().filter(QRegularExpression(QStringLiteral("^(line|fill|text) "))).isEmpty())
        << zeilen(trace.lines()).toStdString();
}

// Degenerate objects ---------------------------------------------------------------

TEST_F(ObjektBildPruefung, DegenerateObjectsDrawNothingHarmfulAndLeaveTheKernelAsPromised)
{
    // Collects the objects with a name for the failure message first; the loop at the end then
    // puts all of them through the same checks.
    std::vector<std::pair<const char*, std::unique_ptr<tobjekt_mincad>>> objekte;
    auto linie = [&](const char* was, tlinie_mincad l) {
        auto o = objekt(tcollecart::cl_linie_);
        *o->linie = l;
        objekte.emplace_back(was, std::move(o));
    };
    // The five values run through every shape used in this file. The coordinates of 1e15 go far
    // beyond a 32-bit integer, which ends near 2.1e9, so a place has to be limited before it is
    // turned into whole device units.
    for (qint32 tuep : {0, 1, 2, 3, 4}) {
        linie("a point", {50, 50, 50, 50, 25, 5.0f, 0.3f, {9, 9, 9}, tuep, 0, 1});
        linie("huge coordinates", {-1e15, 3e14, 2e15, -7e14, 25, 5.0f, 0.3f, {9, 9, 9}, tuep, 0, 2});
        linie("far outside", {1e9, 1e9, 1e9 + 5, 1e9 + 5, 25, 5.0f, 0.3f, {9, 9, 9}, tuep, 0, 0});
    }
    linie("dimension line of huge length", {-1e15, 50, 1e15, 50, 25, 5.0f, 0.3f, {9, 9, 9}, 0, 2, 0});
    linie("arrows on a point", {50, 50, 50, 50, 25, 5.0f, 0.3f, {9, 9, 9}, 0, 512, 0});
    linie("dash length zero", {10, 10, 90, 90, 25, 0.0f, 0.3f, {9, 9, 9}, 0, 0, 1});
    // None, one or two points are too few for an area. Each number is combined with the hatching
    // kinds 0 to 6, which gives 21 polygons.
    for (int n : {0, 1, 2}) {
        for (quint8 h : {0, 1, 2, 3, 4, 5, 6}) {
            auto o = objekt(tcollecart::cl_poly_);
            for (int i = 0; i < n; ++i)
                o->polyg->pyg.add(30 + 10 * i, 30 + 5 * i);
            o->polyg->fuellen = 5;
            o->polyg->schraffieren = h;
            objekte.emplace_back("polygon of few points", std::move(o));
        }
    }
    {
        auto o = objekt(tcollecart::cl_poly_);
        for (int i = 0; i < 4; ++i)
            o->polyg->pyg.add(40, 40);
        // Four points on one spot are enough by number but enclose nothing, so the area is zero
        // and all sides have no length.
        o->polyg->fuellen = 5;
        o->polyg->schraffieren = 1;
        objekte.emplace_back("polygon on one point", std::move(o));
        auto g = objekt(tcollecart::cl_poly_);
        // A triangle whose sides lie far outside the sheet while its inside covers it. The fill
        // and the hatching have to be cut to the plot space instead of being drawn over their
        // whole extent.
        for (auto [x, y] : {std::pair{-1e12, -1e12}, {1e12, -1e12}, {0.0, 1e12}})
            g->polyg->pyg.add(x, y);
        g->polyg->fuellen = 5;
        g->polyg->schraffieren = 1;
        g->polyg->schraffstrichelung.abstd = 50;
        objekte.emplace_back("polygon round the sheet", std::move(g));
    }
    for (quint8 form : {0, 1, 2}) {
        auto o = objekt(tcollecart::cl_bezier_);
        // All four points coincide, so the curve has no length and no direction from which
        // arrowheads could be turned.
        o->bezier->xy = {60, 60, 60, 60, 60, 60, 60, 60};
        o->bezier->bezarty = form;
        o->bezier->artstrichel = 6;
        o->bezier->fuellen = 5;
        o->bezier->bezschraffieren = 1;
        objekte.emplace_back("curve on one point", std::move(o));
    }
    for (qint32 bits : {0, 1 | 4, 2 | 8, 12}) {
        auto o = objekt(tcollecart::cl_text_);
        o->texte->x1 = 50;
        o->texte->y1 = 50;
        o->texte->mytbits1 = bits;
        objekte.emplace_back("empty text", std::move(o));
        auto g = objekt(tcollecart::cl_text_);
        g->texte->x1 = 50;
        g->texte->y1 = 50;
        g->texte->gross = 0;
        g->texte->s_s_t = QStringLiteral("Null");
        g->texte->mytbits1 = bits;
        objekte.emplace_back("text of size 0", std::move(g));
    }
    for (auto& [was, o] : objekte) {
        SCOPED_TRACE(testing::Message() << was << ", kind " << int(o->art));
        // Set up anew for each object, so that an object that left the kernel in a bad state
        // cannot make the next one fail.
        setzeabbildung(kAbbildungen[0]);
        const QStringList z = zeichne(*o);
        // A question mark is allowed only in text lines, where it may belong to the text.
        for (const QString& s : z)
            EXPECT_FALSE(s.contains(u'?') && !s.startsWith(u"text ")) << s.toStdString();
        // Strokes never leave the plot space.
        for (const Strich& t : striche(z))
            for (double v : {t.x1, t.y1, t.x2, t.y2}) {
                // The frame of the first mapping runs from 0.1 to 0.6 in x and in y, so one pair
                // of limits does for all four coordinates. Two device units are left for rounding.
                EXPECT_GE(v, 0.1 * geraetfaktor - 2);
                EXPECT_LE(v, 0.6 * geraetfaktor + 2);
            }
        stiftzurueck(z);
        trace.clear();
        // The outline form, the shifted preview and the rubber bands of four corner numbers have
        // to cope with the same objects. They are run for kinds that have fewer corners too.
        o->zeichneohnealles(mx, my, 1);
        o->zeichnenurlinien(mx, my, 5, 5);
        for (qint32 k = 1; k <= 4; ++k)
            o->paintknotmove(k);
        for (const QString& s : trace.lines())
            EXPECT_FALSE(s.contains(u'?') && !s.startsWith(u"text ")) << s.toStdString();
        EXPECT_EQ(aktzeichensatz, 1);
        EXPECT_EQ(holectrori(), 0);
    }
}

// Handles --------------------------------------------------------------------------

TEST_F(ObjektBildPruefung, HandlesSitOnTheDefiningPointsOnceEachEvenInTheInvertingMode)
{
    // The editor shows and hides handles by drawing them twice in the
    // inverting mode: a point that got two handles would show none.
    setzeabbildung(kAbbildungen[1]);
    // Output goes to the screen canvas from here on, so frame and mapping are given again for it.
    screenStart();
    canvas.clear(0xFFFFFF);
    pspace(ab.xp1, ab.xp2, ab.yp1, ab.yp2);
    map(ab.xm1, ab.xm2, ab.ym1, ab.ym2);
    // Goes the kernel's own way from a drawing point to a pixel, so the test looks exactly where
    // the handle was placed.
    auto pixel = [&](double x, double y) {
        double dx = x, dy = y;
        const double ux = geraetx(dx), uy = geraety(dy);
        qint32 px = 0, py = 0;
        EXPECT_TRUE(bildschirmpixel(ux, uy, px, py));
        return std::pair{px, py};
    };
    auto schwarz = [&](std::pair<qint32, qint32> p) {
        // Counts black pixels in the block of 5 by 5 around a point. All 25 are black inside a
        // handle drawn once; a second handle on the same place would invert them back to white.
        int n = 0;
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx)
                n += (canvas.pixel(p.first + dx, p.second + dy) & 0xFFFFFF) == 0;
        return n;
    };
    // The fourth point repeats the first, as in a closed polygon. It must not get a handle of its
    // own, and so the loop below looks at three points only.
    const double pts[4][2] = {{3500200, 5600010}, {3500500, 5600010}, {3500800, 5600070}, {3500200, 5600010}};
    auto p = objekt(tcollecart::cl_poly_);
    for (const auto& q : pts)
        p->polyg->pyg.add(q[0], q[1]);
    tbittmap quelle(QStringLiteral("*"));
    const QString datei = QStringLiteral(QUOR_TEST_DATA_DIR "/graphics/bilder/kachel.png");
    quelle.setzedateiname(datei);
    ASSERT_TRUE(quelle.ladedatei(datei, 1, 100));
    quelle.rx = 3500900;
    quelle.ry = 5600080;
    quelle.rb = 6;
    quelle.rh = 5;
    TObjektliste liste;
    tobjekt_mincad& b = *liste.get(liste.addbitmapmit(quelle));
    b.zeichneohnealles(mx, my, 1); // sets the picture's scale factor
    canvas.clear(0xFFFFFF);

    // Mode 3 inverts what lies below, so a handle on the white canvas turns black. Mode 1 is put
    // back before the pixels are read.
    setzezeichenmodus(3);
    p->paintgriffe();
    b.paintgriffe();
    setzezeichenmodus(1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(schwarz(pixel(pts[i][0], pts[i][1])), 25) << "handle of point " << i + 1;
    // The picture's corners: upper left, and lower right at rx + rb * mx / my.
    EXPECT_EQ(schwarz(pixel(3500900, 5600080)), 25);
    // The width is in units of y. With mx / my = 10 the 6 units reach 60 units along x, so the
    // lower right corner lies at 3500960 and 5600075.
    EXPECT_EQ(schwarz(pixel(3500900 + 6 * mx / my, 5600080 - 5)), 25);
    // Handles are 8 pixels wide: 6 pixels off a point is white.
    const auto [hx, hy] = pixel(pts[1][0], pts[1][1]);
    EXPECT_EQ(canvas.pixel(hx + 6, hy) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(canvas.pixel(hx, hy - 6) & 0xFFFFFF, 0xFFFFFFu);
    // Ends the drawing on the canvas, so that the next test does not paint on it. The output
    // pointer is cleared before the painter is released.
    ausgabedc = nullptr;
    painter.reset();
}

// DXF ----------------------------------------------------------------------------

namespace
{

/// The entities of a DXF file: kind and group values (first value of each code).
struct Element {
    QString art;
    std::map<int, QString> werte;
    // A missing group gives NaN. Each comparison with a tolerance is false for NaN, so an entity
    // without a coordinate can never pass for a match.
    double zahl(int code) const
    {
        const auto i = werte.find(code);
        return i == werte.end() ? std::nan("") : i->second.trimmed().toDouble();
    }
};

// Reads the file in pairs of lines, a group code and its value. Nothing is kept until the section
// named ENTITIES begins, and reading stops at its ENDSEC. Code 0 starts a new entity, and the
// pairs after it go to that entity.
std::vector<Element> elemente(const QString& datei)
{
    QFile f(datei);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> z = f.readAll().split('\n');
    std::vector<Element> r;
    bool drin = false;
    // Asks for both lines of a pair, so an empty rest after the last line end is not read as a
    // code.
    for (qsizetype i = 0; i + 1 < z.size(); i += 2) {
        const int code = z[i].trimmed().toInt();
        // Removes the carriage return that stays behind when the file uses CRLF line ends and is
        // split at the line feed.
        const QString wert = QString::fromLatin1(z[i + 1]).remove(u'\r');
        if (code == 2 && wert == u"ENTITIES") {
            drin = true;
            continue;
        }
        if (!drin)
            continue;
        if (code == 0) {
            if (wert == u"ENDSEC")
                break;
            r.push_back({wert, {}});
        } else if (!r.empty() && !r.back().werte.count(code)) {
            // Later values of a code already seen are ignored, so an entity that repeats a code
            // keeps its first value.
            r.back().werte[code] = wert;
        }
    }
    return r;
}

} // namespace

TEST_F(ObjektBildPruefung, ObjectsAtWorldCoordinatesReachTheDxfFileAtThoseCoordinates)
{
    // An A3 sheet showing the drawing at 1:500 in both directions; the DXF
    // file is written in world units.
    const Abbildung a{"A3 1:500", 420.0 / 297, 0.05, 1.3, 0.05, 0.95, 3500000, 3500262.5, 5600000, 5600189};
    // Both scales agree here: 262.5 units lie on 1.25 * 420 = 525 mm and 189 units on 0.9 * 420 =
    // 378 mm, each time half a unit per millimetre.
    const double x0 = 3500040, y0 = 5600030;
    auto l = objekt(tcollecart::cl_linie_);
    *l->linie = {x0, y0, x0 + 150, y0 + 90, 0, 5.0f, 0.0f, {0, 0, 0}, tuep_linie, 0, 0};
    auto k = objekt(tcollecart::cl_linie_);
    *k->linie = {x0 + 100, y0 + 100, x0 + 130, y0 + 140, 0, 5.0f, 0.0f, {0, 0, 0}, tuep_kreis, 0, 0};
    // The width of -1 stands for a filled shape without an outline. The number of lines in the
    // file is checked for this below.
    auto r = objekt(tcollecart::cl_linie_);
    *r->linie = {x0 + 200, y0 + 10, x0 + 170, y0 + 50, 0, 5.0f, -1.0f, {0, 160, 0}, tuep_rechteckgefuellt, 0, 0};
    auto t = objekt(tcollecart::cl_text_);
    *t->texte = {x0 + 20, y0 + 120, 30, 3.5f, QStringLiteral("B 1 Ansatz"), 0, 0, 0, 0, 0};

    toutdxf schreiber;
    schreiber.mitstiftbreiten = 6;
    const QString datei = QDir(platform::newTestFolder()).filePath(QStringLiteral("blatt.dxf"));
    const DxfExportResult e = dxfblattschreiben(schreiber, datei, 297 * a.format * 1.4, 297 * a.format, [&] {
        // Sets mx, my and ab but also opens a text trace. The next call therefore opens the DXF
        // device, after which frame, mapping and clipping have to be given again.
        setzeabbildung(a);
        grinit(QString(), int(OutputDevice::Dxf), false, 297, a.format);
        pspace(a.xp1, a.xp2, a.yp1, a.yp2);
        map(a.xm1, a.xm2, a.ym1, a.ym2);
        cspace(a.xp1, a.xp2, a.yp1, a.yp2);
        schreiber.resetwerte();
        // The corners are passed as x1, y1, x2, y2, first in drawing units and then on the sheet.
        // pspace and map above take the two x values first, so the arguments cannot be copied
        // across.
        schreiber.uebergebewerte(a.xm1, a.ym1, a.xm2, a.ym2, a.xp1, a.yp1, a.xp2, a.yp2, 297 * a.format);
        for (tobjekt_mincad* o : {l.get(), k.get(), r.get(), t.get()})
            o->zeichne(mx, my, 1);
    });
    ASSERT_TRUE(e.ok) << e.fehler.toStdString();
    const std::vector<Element> el = elemente(datei);
    // One device unit of the DXF device in world units.
    const double schritt = (a.xm2 - a.xm1) / ((a.xp2 - a.xp1) * std::round(a.format * 14270));
    const double tol = 3 * schritt;

    std::vector<const Element*> linien, texte, flaechen;
    for (const Element& x : el) {
        if (x.art == u"LINE")
            linien.push_back(&x);
        else if (x.art == u"TEXT")
            texte.push_back(&x);
        else if (x.art == u"SOLID")
            flaechen.push_back(&x);
    }
    auto istlinie = [&](const Element* x, double ax, double ay, double bx, double by) {
        // In a LINE the groups 10 and 20 hold the start, 11 and 21 the end.
        const Strich s{x->zahl(10), x->zahl(20), x->zahl(11), x->zahl(21)};
        return verbindet(s, ax, ay, bx, by, tol);
    };
    EXPECT_TRUE(std::any_of(linien.begin(), linien.end(),
                            [&](const Element* x) { return istlinie(x, x0, y0, x0 + 150, y0 + 90); }))
        << "the line at its world coordinates";
    // The circle's chords all lie on it.
    const double radius = std::hypot(30.0, 40.0);
    int sehnen = 0;
    for (const Element* x : linien) {
        const double d1 = std::hypot(x->zahl(10) - (x0 + 100), x->zahl(20) - (y0 + 100));
        const double d2 = std::hypot(x->zahl(11) - (x0 + 100), x->zahl(21) - (y0 + 100));
        // A line counts as a chord when both its ends lie on the circle. The straight line of the
        // drawing does not, so it is left out of the count.
        if (std::abs(d1 - radius) <= tol && std::abs(d2 - radius) <= tol)
            ++sehnen;
    }
    EXPECT_EQ(sehnen, 49);
    // The filled rectangle without outline: solids covering its corners only.
    ASSERT_FALSE(flaechen.empty());
    for (const Element* x : flaechen)
        for (int c : {10, 11, 12, 13}) {
            // A SOLID has its corners' x values in the groups 10 to 13 and the y values ten
            // higher, in 20 to 23.
            const double fx = x->zahl(c), fy = x->zahl(c + 10);
            EXPECT_TRUE((std::abs(fx - (x0 + 170)) <= tol || std::abs(fx - (x0 + 200)) <= tol) &&
                        (std::abs(fy - (y0 + 10)) <= tol || std::abs(fy - (y0 + 50)) <= tol))
                << "solid corner " << fx << " " << fy;
        }
    // One straight line and the 49 chords of the circle. Any line more would be an outline of the
    // rectangle.
    EXPECT_EQ(linien.size(), 1u + 49u) << "the rectangle has no outline";
    // The text at its point, in its direction.
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(texte[0]->werte.at(1), QStringLiteral("B 1 Ansatz"));
    // The tolerance is 0.5 units here, since three device steps are only about 0.03.
    EXPECT_NEAR(texte[0]->zahl(10), x0 + 20, std::max(tol, 0.5));
    EXPECT_NEAR(texte[0]->zahl(20), y0 + 120, std::max(tol, 0.5));
    EXPECT_NEAR(texte[0]->zahl(50), 30, 1e-6);
}

TEST_F(ObjektBildPruefung, DrawingALineOrATextAgainInEraseModeTakesItOffTheScreen)
{
    setzeabbildung(kAbbildungen[0]);
    screenStart();
    pspace(ab.xp1, ab.xp2, ab.yp1, ab.yp2);
    map(ab.xm1, ab.xm2, ab.ym1, ab.ym2);
    cspace(ab.xp1, ab.xp2, ab.yp1, ab.yp2);
    // Counts the pixels of the whole canvas that are not white, so traces left anywhere are found
    // and not only those near the object.
    auto gemalt = [&] {
        int n = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                n += (canvas.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return n;
    };
    auto l = objekt(tcollecart::cl_linie_);
    *l->linie = {10, 20, 90, 70, 0, 5.0f, 0.2f, {0, 0, 0}, tuep_linie, 0, 0};
    auto k = objekt(tcollecart::cl_linie_);
    *k->linie = {50, 50, 70, 50, 0, 5.0f, 0.2f, {0, 0, 0}, tuep_kreis, 0, 0};
    auto t = objekt(tcollecart::cl_text_);
    *t->texte = {20, 80, 15, 5.0f, QStringLiteral("Auffüllung"), 1, 0, 0, 0, 0};
    for (tobjekt_mincad* o : {l.get(), k.get(), t.get()}) {
        SCOPED_TRACE(int(o->art));
        canvas.clear(0xFFFFFF);
        setzezeichenmodus(1);
        o->zeichne(mx, my, 1);
        // Makes sure that something was drawn at all. On an empty canvas the count of 0 after
        // erasing would prove nothing.
        ASSERT_GT(gemalt(), 20);
        // Erase mode 3 in the copy raster mode, as the editor takes selected
        // objects off the screen while it drags them.
        o->zeichne(mx, my, 3);
        // Erasing has to cover exactly the pixels painted before. A different width, place or line
        // type in the erase mode would leave some of them behind.
        EXPECT_EQ(gemalt(), 0);
        EXPECT_FALSE(radiermodus);
    }
    ausgabedc = nullptr;
    painter.reset();
}

// Bezier curves ----------------------------------------------------------------------

TEST_F(ObjektBildPruefung, CurveArrowheadsHaveTheirSizeOnPaperAtEveryScale)
{
    // The same curve on paper, drawn at 1:100 and at 1:1000 (drawing units
    // are metres): the arrowheads are 4 mm long either way.
    const Abbildung massstaebe[] = {
        {"1:100", 1.0, 0.1, 0.6, 0.1, 0.6, 0, 14.85, 0, 14.85},
        {"1:1000", 1.0, 0.1, 0.6, 0.1, 0.6, 2000, 2148.5, 300, 448.5},
    };
    // One length per scale; they are compared after the loop.
    std::vector<double> laengen;
    for (const Abbildung& a : massstaebe) {
        SCOPED_TRACE(a.name);
        setzeabbildung(a);
        // Both frames are as wide as they are high and show equal ranges, so w also serves for y.
        // On 148.5 mm of paper they show 14.85 and 148.5 metres, that is 0.1 and 1 metre per
        // millimetre.
        const double w = a.xm2 - a.xm1;
        auto b = objekt(tcollecart::cl_bezier_);
        b->bezier->xy = {a.xm1 + 0.1 * w, a.xm1 + 0.3 * w, a.xm1 + 0.6 * w, a.xm1 + 0.9 * w,
                         a.ym1 + 0.2 * w, a.ym1 + 0.8 * w, a.ym1 + 0.8 * w, a.ym1 + 0.3 * w};
        b->bezier->bezarty = 2;
        b->bezier->strichellaenge = 4.0f;
        b->bezier->myumrisstift = {0.3f, 0, 90, 0, 0};
        b->bezier->artstrichel = 0;
        // The curve without arrowheads is the reference. What appears only in the second trace
        // belongs to the head.
        const QStringList ohne = zeichne(*b);
        b->bezier->artstrichel = 5;
        const QStringList mit = zeichne(*b);
        stiftzurueck(mit);
        // The head: every point drawn beyond the plain curve, measured from the end.
        const double ex = gx(b->bezier->xy[3]), ey = gy(b->bezier->xy[7]);
        std::vector<QString> neu;
        for (const QString& s : mit)
            if (!ohne.contains(s) && (s.startsWith(u"line ") || s.startsWith(u"fill ")))
                neu.push_back(s);
        ASSERT_FALSE(neu.empty()) << zeilen(mit).toStdString();
        double weitest = 0;
        for (const QString& s : neu) {
            const QStringList f = s.split(u' ');
            // The coordinates start at word 1 in a stroke, but at word 5 in a fill, after the
            // colour and the number of points.
            const int start = s.startsWith(u"line ") ? 1 : 5;
            for (int i = start; i + 1 < f.size(); i += 2)
                weitest = std::max(weitest, std::hypot(f[i].toDouble() - ex, f[i + 1].toDouble() - ey));
        }
        // Colour of the head: the outline pen's.
        for (const QString& s : neu)
            if (s.startsWith(u"fill ")) {
                EXPECT_TRUE(s.startsWith(QStringLiteral("fill 0 90 0 "))) << s.toStdString();
            }
        // The farthest new point from the end of the curve is taken as the length of the head.
        laengen.push_back(weitest);
    }
    ASSERT_EQ(laengen.size(), 2u);
    // Device units per millimetre: on the A4 sheet geraetfaktor spans its height of 297 mm. The
    // head is expected to be 4 mm long, with 1.5 mm to spare for its shape.
    const double mm = geraetfaktor / 297.0;
    EXPECT_NEAR(laengen[0], laengen[1], 0.05 * laengen[0]) << "the same on paper at both scales";
    EXPECT_NEAR(laengen[0], 4 * mm, 1.5 * mm);
}

TEST_F(ObjektBildPruefung, StrokeFontTextsKeepTheirDirectionAndAlignmentOnPaperWhenTheScalesDiffer)
{
    // The mirrored mapping is included. The text still has to run along its angle on paper and
    // must not be mirrored or turned by the negative x scale.
    for (const Abbildung& a : kAbbildungen) {
        setzeabbildung(a);
        const double px = a.xm1 + 0.5 * (a.xm2 - a.xm1), py = a.ym1 + 0.5 * (a.ym2 - a.ym1);
        for (float winkel : {0.0f, 30.0f, 90.0f, 250.0f}) {
            // Collects the lengths for the three alignments of one direction, which are compared
            // after the inner loop.
            std::vector<double> laengen;
            for (qint32 ausrichtung : {0, 1, 2}) {
                SCOPED_TRACE(testing::Message() << a.name << ", direction " << winkel << ", alignment " << ausrichtung);
                auto t = objekt(tcollecart::cl_text_);
                *t->texte = {px, py, winkel, 5.0f, QStringLiteral("HHHH"), 1, 0, 0, 0, ausrichtung};
                const QStringList z = zeichne(*t);
                const std::vector<Strich> s = striche(z);
                ASSERT_GT(s.size(), 8u) << zeilen(z).toStdString();
                const double c = std::cos(winkel * M_PI / 180), sn = std::sin(winkel * M_PI / 180);
                double u1 = 1e300, u2 = -1e300, v1 = 1e300, v2 = -1e300;
                for (const Strich& st : s)
                    for (auto [x, y] : {std::pair{st.x1, st.y1}, std::pair{st.x2, st.y2}}) {
                        // Device coordinates relative to the text's point, turned into its
                        // direction: u along the base line, v upwards from it. Working in device
                        // units is what makes the unequal scales drop out.
                        const double u = (x - gx(px)) * c + (y - gy(py)) * sn;
                        const double v = -(x - gx(px)) * sn + (y - gy(py)) * c;
                        u1 = std::min(u1, u);
                        u2 = std::max(u2, u);
                        v1 = std::min(v1, v);
                        v2 = std::max(v2, v);
                    }
                const double laenge = u2 - u1;
                laengen.push_back(laenge);
                // Four capitals run along the direction: much longer than high.
                EXPECT_GT(laenge, 2.5 * (v2 - v1));
                // "H" stands on the base line through the point.
                EXPECT_NEAR(v1, 0, 0.05 * (v2 - v1) + 2);
                // The outer letters may keep some space to the edge of the text, so the strokes
                // need not reach the point itself. A tenth of the length is allowed for this.
                const double rand = 0.1 * laenge;
                if (ausrichtung == 0) {
                    EXPECT_GE(u1, -2);
                    EXPECT_LE(u1, rand);
                } else if (ausrichtung == 1) {
                    EXPECT_NEAR((u1 + u2) / 2, 0, rand / 2);
                } else {
                    EXPECT_LE(u2, 2);
                    EXPECT_GE(u2, -rand);
                }
                stiftzurueck(z);
            }
            // The alignment may only shift the text. A different length would mean that the
            // measured width and the drawn width follow different scales.
            EXPECT_NEAR(laengen[0], laengen[1], 3);
            EXPECT_NEAR(laengen[0], laengen[2], 3);
        }
    }
}

// Clipboard copies ------------------------------------------------------------------

TEST_F(ObjektBildPruefung, APastedCopyDrawsLikeTheOriginalAndLinesAndTextsTakeTheOffset)
{
    setzeabbildung(kAbbildungen[1]);
    const double x0 = 3500300, y0 = 5600020;
    std::vector<std::unique_ptr<tobjekt_mincad>> objekte;
    for (qint32 tuep : {0, 1, 2, 3, 4}) {
        auto o = objekt(tcollecart::cl_linie_);
        *o->linie = {x0, y0, x0 + 400, y0 + 30, 30, 2.5f, 0.35f, {10, 200, 30}, tuep,
                     tuep == 0 ? (3 | kBitMassstriche) : 0, tuep == 1 ? 2 : 0};
        objekte.push_back(std::move(o));
    }
    {
        // One more plain line with another bit set, to see that this bit too is carried over in
        // the copy.
        auto o = objekt(tcollecart::cl_linie_);
        *o->linie = {x0, y0, x0 + 400, y0 + 30, 30, 2.5f, 0.35f, {10, 200, 30}, 0, 8192, 0};
        objekte.push_back(std::move(o));
    }
    // Both character sets are covered, as texts in set 0 and set 1 are drawn in different ways.
    for (quint8 slot : {0, 1}) {
        auto o = objekt(tcollecart::cl_text_);
        *o->texte = {x0 + 50, y0 + 50, 35, 4.5f, QStringLiteral("Mergel, steif"), slot, 120, 0, 60, 1 | 4 | 8};
        objekte.push_back(std::move(o));
    }
    {
        auto o = objekt(tcollecart::cl_poly_);
        for (auto [x, y] : {std::pair{x0, y0}, {x0 + 400, y0 + 5}, {x0 + 450, y0 + 60}, {x0 + 20, y0 + 50}})
            o->polyg->pyg.add(x, y);
        // The fields are set to values unlike each other and unlike plain defaults, so that a
        // field that is lost or swapped on the way through the clipboard changes the drawing.
        tpolygon_mincad& p = *o->polyg;
        p.schliessen = 6;
        p.fuellen = 5;
        p.fuellfarbe = {250, 240, 10};
        p.schraffieren = 2;
        p.mychar = u'+';
        p.rmag = 3.0f;
        p.rahmartst = 1;
        p.rahmlstrich = 2.0f;
        p.myumrisstift = {0.5f, 200, 0, 0, 0};
        p.myschraffstift = {0.1f, 0, 0, 200, 0};
        p.schraffstrichelung = {0, 20, 3.0f, 6.0, 1.0};
        objekte.push_back(std::move(o));
    }
    {
        auto o = objekt(tcollecart::cl_bezier_);
        tbezier_mincad& b = *o->bezier;
        b.xy = {x0, x0 + 100, x0 + 300, x0 + 400, y0, y0 + 60, y0 + 60, y0 + 10};
        b.bezarty = 1;
        b.anzahlpunkte = 33;
        b.artstrichel = 6;
        b.strichellaenge = 3.0f;
        b.fuellen = 5;
        b.schliessen = 5;
        b.bezschraffieren = 1;
        b.myumrisstift = {0.4f, 0, 0, 180, 0};
        b.myschraffstift = {0.1f, 180, 0, 0, 0};
        b.schraffstrichelung = {0, 60, 3.0f, 4.0, 0.5};
        objekte.push_back(std::move(o));
    }
    for (auto& o : objekte) {
        SCOPED_TRACE(testing::Message() << "kind " << int(o->art) << (o->linie ? ", shape " : "")
                                        << (o->linie ? o->linie->tuep : 0));
        const QStringList original = zeichne(*o);
        // The zero offset tests storing and reading alone, the second one adds the shift on
        // pasting.
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, std::pair{10.0, 5.0}}) {
            tklemmbrett ck;
            mywriteklemm(*o, ck);
            // Goes back to the start of the clipboard data. The kind was written first and has to
            // be read first, before myreadklemm takes the fields of the object.
            ck.setcountaufnull();
            qint32 art = 0;
            ASSERT_TRUE(ck.getint(art));
            ASSERT_EQ(art, int(o->art));
            // The copy needs the kind before it is read, since that decides which part of the
            // object the fields go into.
            auto kopie = objekt(o->art);
            ASSERT_TRUE(myreadklemm(*kopie, o->art, ck, dx, dy));
            // Lines and texts take the offset when they are read; the other kinds keep the stored
            // place. Moving the former back by the same offset has to give the original drawing,
            // and the latter have to match as they are.
            const bool versetzt = o->art == tcollecart::cl_linie_ || o->art == tcollecart::cl_text_;
            if (versetzt)
                kopie->add_dx_dy(-dx, -dy);
            EXPECT_EQ(zeichne(*kopie), original) << (versetzt ? "moved back by the offset" : "taken as stored");
        }
    }
}

// Through the editor's paint -----------------------------------------------------------

TEST_F(ObjektBildPruefung, TheEditorsPaintDrawsEachObjectWhereItsFrameLiesOnAnA3Sheet)
{
    // These two settings are global. They are put back right after painting and before the first
    // ASSERT, which would leave the test early and pass them on to the next one.
    const bool darstellenvorher = mincadebenendarstellen;
    const qint32 versionvorher = mincadversion;
    mincadebenendarstellen = true;
    mincadversion = 3;
    const Abbildung& a = kAbbildungen[1];
    // Set by hand for gx and gy, since setzeabbildung is not used here: the editor sets up frame
    // and mapping itself in initgrundwerte. The members mx and my still belong to the first
    // mapping and are not used in this test.
    ab = a;
    tmincad e(QStringLiteral("blatt"), 3);
    // Sets the twenty lowest bits, so the objects are not held back by a layer that is switched
    // off.
    e.set_mincad_ebenen_darstellen_bits((1 << 20) - 1);
    const double x0 = 3500400, y0 = 5600040;
    e.CObjektliste.addline({x0, y0, x0 + 600, y0 + 30, 0, 5.0f, 0.25f, {0, 0, 0}, tuep_linie, 0, 0});
    e.CObjektliste.addline({x0, y0, x0 + 60, y0 + 8, 0, 5.0f, 0.25f, {0, 0, 0}, tuep_kreis, 0, 0});

    grinit(QString(), int(OutputDevice::TextTrace), false, 297, a.format);
    // The corners go in as x1, y1, x2, y2, first those of the drawing and then those of the frame,
    // unlike map, which takes both x values first.
    e.initgrundwerte(QString(), int(OutputDevice::TextTrace), a.xm1, a.ym1, a.xm2, a.ym2, a.xp1, a.yp1, a.xp2,
                     a.yp2, a.format, 1, 297 * a.format * 1.4, 297 * a.format, 6, false);
    // Whatever the setup wrote is dropped, so the number of strokes below covers the painting
    // alone.
    trace.clear();
    e.paint(1);
    const QStringList z = trace.lines();
    mincadebenendarstellen = darstellenvorher;
    mincadversion = versionvorher;

    const std::vector<Strich> s = striche(z);
    // One stroke for the line and 49 for the circle. An object painted twice or not at all changes
    // the number.
    ASSERT_EQ(s.size(), 1u + 49u) << zeilen(z).toStdString();
    // The editor paints in the order in which the objects were added, so the line comes first and
    // the strokes from index 1 on belong to the circle.
    EXPECT_TRUE(verbindet(s[0], gx(x0), gy(y0), gx(x0 + 600), gy(y0 + 30))) << zeilen(z).toStdString();
    // The rim point is 60 across and 8 up in drawing units. The radius is taken from the mapped
    // points, because the scales differ tenfold and the circle has to be round on paper.
    const double radius = std::hypot(gx(x0 + 60) - gx(x0), gy(y0 + 8) - gy(y0));
    for (size_t i = 1; i < s.size(); ++i)
        for (auto [x, y] : {std::pair{s[i].x1, s[i].y1}, std::pair{s[i].x2, s[i].y2}})
            EXPECT_NEAR(std::hypot(x - gx(x0), y - gy(y0)), radius, 2.5) << "the circle is round on paper";
}

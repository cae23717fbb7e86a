// DXF files as other CAD programs write them (group codes right-justified in
// three columns, CR LF line ends), written here by hand in small pieces, and
// what the import into the free drawing makes of them, worked out by hand:
// bulges and widths of polylines, polyface records, blocks inserted with
// base points, scales, mirrors, rotations and arrays, nested blocks, the
// BYBLOCK and BYLAYER colours, line types, text alignment, the header's
// limits and units, and damaged files.
#include "dxfimporttest.h"

#include "cad/objekt.h"
#include "platform/colordialog.h"
#include "tests/support/dialogantworten.h"

#include <numbers>

using dxfimporttest::DxfImportTest;

namespace
{

/// Group-code and value pairs as AutoCAD writes them: the code right-justified
/// in three columns, CR LF after each line.
QByteArray acad(std::initializer_list<std::pair<int, const char*>> liste)
{
    // Each pair becomes two lines, so {8, "0"} gives "  8\r\n0\r\n" and {62, "3"} gives "
    // 62\r\n3\r\n"; a code of three digits fills the column without padding. The values are copied
    // into the result here, which is why callers may pass constData() of temporaries: those live
    // until the end of the full expression that contains the call.
    QByteArray s;
    for (const auto& [code, wert] : liste)
        s += QByteArray::number(code).rightJustified(3, ' ') + "\r\n" + QByteArray(wert) + "\r\n";
    return s;
}

// The content has to consist of whole pairs that end in CR LF, because it is put between SECTION
// and ENDSEC as it stands. The tests for damaged files use this to pass in content with a line
// missing or added, so that the ENDSEC after it is shifted as well.
QByteArray abschnitt(const char* name, const QByteArray& inhalt)
{
    return acad({{0, "SECTION"}, {2, name}}) + inhalt + acad({{0, "ENDSEC"}});
}

QByteArray dateiende() { return acad({{0, "EOF"}}); }

/// A file of these sections and the EOF mark.
QByteArray datei(std::initializer_list<QByteArray> abschnitte)
{
    // The sections follow one another in the order of the list. Nothing is sorted or completed, so
    // a test that needs layers or blocks must name TABLES and BLOCKS before ENTITIES itself, and a
    // file without TABLES simply has no layer table.
    QByteArray s;
    for (const QByteArray& a : abschnitte)
        s += a;
    return s + dateiende();
}

QByteArray nurentities(const QByteArray& e) { return datei({abschnitt("ENTITIES", e)}); }

// Seventeen significant digits bring a double back unchanged when it is read again. A bulge such
// as tan(pi/8) therefore loses nothing on its way through the text, and the tolerances of the
// tests need to cover only the arithmetic of the import.
QByteArray zahl(double v) { return QByteArray::number(v, 'g', 17); }

/// A layer table of (name, colour number, line type, flags) entries.
struct Ebene {
    const char* name;
    // A negative colour number marks a layer that is switched off, as in {"AUS", -1}; its absolute
    // value would be the colour.
    int farbe;
    const char* ltyp = "CONTINUOUS";
    // Bit 1 marks a frozen layer. The array test uses it for the layer "EIS", whose inserts must
    // draw nothing although its colour number is positive.
    int flags = 0;
};
QByteArray ebenentabelle(std::initializer_list<Ebene> ebenen)
{
    // Group 70 of the table carries the number of entries and is taken from the list, so it agrees
    // with the layers that follow. The LTYPE table that some tests put before this one is written
    // by hand.
    QByteArray s =
        acad({{0, "TABLE"}, {2, "LAYER"}, {70, QByteArray::number(int(ebenen.size())).constData()}});
    for (const Ebene& e : ebenen)
        s += acad({{0, "LAYER"},
                   {2, e.name},
                   {70, QByteArray::number(e.flags).constData()},
                   {62, QByteArray::number(e.farbe).constData()},
                   {6, e.ltyp}});
    return s + acad({{0, "ENDTAB"}});
}

QByteArray linie(double x1, double y1, double x2, double y2, const char* ebene = "0")
{
    // The pairs 10/20 hold the start and 11/21 the end. No colour and no line type are written, so
    // such a line depends on its layer, or inside a block on the insert, which is what the colour
    // tests make use of.
    return acad({{0, "LINE"}, {8, ebene}}) + acad({{10, zahl(x1).constData()},
                                                   {20, zahl(y1).constData()},
                                                   {30, "0.0"},
                                                   {11, zahl(x2).constData()},
                                                   {21, zahl(y2).constData()},
                                                   {31, "0.0"}});
}

QByteArray block(const char* name, double bx, double by, const QByteArray& inhalt, const char* flags = "0")
{
    // Groups 10/20 are the base point, the point of the block that an INSERT places on its own
    // position. The name is written twice, in group 2 and group 3, and the content comes before
    // ENDBLK, so it may itself contain INSERT records for nested blocks.
    return acad({{0, "BLOCK"}, {8, "0"}, {2, name}, {70, flags}}) +
           acad({{10, zahl(bx).constData()}, {20, zahl(by).constData()}, {30, "0.0"}, {3, name}}) + inhalt +
           acad({{0, "ENDBLK"}, {8, "0"}});
}

/// An INSERT of `name` at (x, y) with scales, rotation and further groups.
QByteArray einfuegen(const char* name, double x, double y, double sx = 1, double sy = 1, double w = 0,
                     const QByteArray& mehr = {}, const char* ebene = "0")
{
    // The further groups in `mehr` come straight after the layer and before the block name, so
    // they belong to the INSERT record itself: {62, "1"} gives it a colour and {6, "STRICH"} a
    // line type. Scale and rotation are written even when they are 1 and 0; tests that want them
    // absent build the record by hand.
    return acad({{0, "INSERT"}, {8, ebene}}) + mehr +
           acad({{2, name},
                 {10, zahl(x).constData()},
                 {20, zahl(y).constData()},
                 {30, "0.0"},
                 {41, zahl(sx).constData()},
                 {42, zahl(sy).constData()},
                 {50, zahl(w).constData()}});
}

// The default tolerance is absolute for values up to 1 and relative above that, see nah().
constexpr double kEps = 1e-9;

bool nah(double a, double b, double eps = kEps)
{
    // The tolerance grows with the expected value b: for b = 0.5 it is eps, for b = 100 it is 100
    // times eps. So b must be the expected value and a the measured one. A NaN fails, because the
    // comparison with it is false.
    return std::abs(a - b) <= eps * std::max(1.0, std::abs(b));
}

bool punkt(double x, double y, double xe, double ye, double eps = kEps)
{
    // The tolerance is applied to x and y one by one, each scaled by its own expected value, not
    // to the distance between the points.
    return nah(x, xe, eps) && nah(y, ye, eps);
}

/// The line from (x1, y1) to (x2, y2), either way round, or null.
const tlinie_mincad* findelinie(const std::vector<tobjekt_mincad*>& linien, double x1, double y1, double x2,
                                double y2)
{
    // The tolerance here is 1e-7, wider than the default. Only the first match is returned, so a
    // line drawn twice goes unnoticed; the tests compare the number of lines separately for that
    // reason. The list must hold line objects, since `linie` is dereferenced without a check.
    for (const tobjekt_mincad* o : linien) {
        // Circles are line objects too, with the centre as the first point and a point on the
        // circle as the second. This search does not look at the type, so a test that mixes both
        // has to check `tuep` itself.
        const tlinie_mincad& l = *o->linie;
        if ((punkt(l.x1, l.y1, x1, y1, 1e-7) && punkt(l.x2, l.y2, x2, y2, 1e-7)) ||
            (punkt(l.x1, l.y1, x2, y2, 1e-7) && punkt(l.x2, l.y2, x1, y1, 1e-7)))
            return &l;
    }
    // Null lets the caller use the result in both directions: EXPECT_NE for a line that must be
    // there and EXPECT_EQ for one that must not.
    return nullptr;
}

std::string zeige(const std::vector<tobjekt_mincad*>& linien)
{
    // This text goes into failure messages. std::to_string gives six decimals, so two points that
    // differ by less than that look alike here although a comparison with 1e-9 may have failed.
    std::string s;
    for (const tobjekt_mincad* o : linien)
        s += "(" + std::to_string(o->linie->x1) + "," + std::to_string(o->linie->y1) + ")-(" +
             std::to_string(o->linie->x2) + "," + std::to_string(o->linie->y2) + ") ";
    return s;
}

// A text keeps its colour in three separate fields, whereas lines and fills hold an rcolor_ext.
// Putting the three together allows the same comparison with the constants below.
rcolor_ext textfarbe(const tobjekt_mincad* o) { return rcolor_ext{o->texte->ro, o->texte->gr, o->texte->bl}; }

// The constants are the colours expected for DXF colour numbers: 1 red, 2 yellow, 3 green, 4 cyan,
// 5 blue, 6 magenta. Black is expected for number 7, which the layer "0" has in these tests, and
// for texts of number 255.
constexpr rcolor_ext kSchwarz{0, 0, 0};
constexpr rcolor_ext kRot{255, 0, 0};
constexpr rcolor_ext kGelb{255, 255, 0};
constexpr rcolor_ext kGruen{0, 255, 0};
constexpr rcolor_ext kCyan{0, 255, 255};
constexpr rcolor_ext kBlau{0, 0, 255};
constexpr rcolor_ext kMagenta{255, 0, 255};

} // namespace

// Common base of the test groups below. It keeps the drawing layer of the surrounding program
// intact across each test and switches the importer's cancel dialog off, so that the import runs
// through without waiting for an answer.
class DxfLesenPruefung : public DxfImportTest
{
  protected:
    void SetUp() override
    {
        // The base class prepares its part first; only then is the drawing layer saved and the
        // importer changed, so that both apply to the state the test really starts from.
        DxfImportTest::SetUp();
        ebenevorher = zeichenebene;
        imp.mitabbruchdialog = false;
    }
    void TearDown() override
    {
        // A test may change the drawing layer, as the one about the header does when it sets it to
        // 7. The old value is put back before the base class clears up, so the next test starts
        // from the same layer.
        zeichenebene = ebenevorher;
        DxfImportTest::TearDown();
    }

    /// The corners of polygon `p` as (x, y) pairs, 1-based as the polygon counts them.
    static std::pair<double, double> ecke(const tobjekt_mincad* p, qint32 i)
    {
        // The index runs from 1 to getanz(). Vectors of expected corners count from 0, so
        // comparisons with them have to subtract 1.
        return {p->polyg->pyg.getxwert(i), p->polyg->pyg.getywert(i)};
    }

    // The initial value is only a placeholder; SetUp() overwrites it before a test body runs.
    qint32 ebenevorher = 1;
};

// Polylines ---------------------------------------------------------------------------

class DxfLesenPruefungPolylinien : public DxfLesenPruefung
{
};

// The three polylines cover a counter-clockwise arc, an arc on the closing side and a clockwise
// arc. They are read in one import, so the test also relies on the lines coming out in the order
// of the file: pieces 0 to 14, 15 to 47 and 48 to 62.
TEST_F(DxfLesenPruefungPolylinien, BulgesOfAQuarterAndOfTheClosingSegment)
{
    // A bulge is the tangent of a quarter of the arc's angle. For 90 degrees that is tan(22.5
    // degrees) = 0.4142, for a half circle tan(45 degrees) = 1. A positive sign means
    // counter-clockwise from the vertex that carries the bulge to the next one.
    const double viertel = std::tan(std::numbers::pi / 8); // bulge of a quarter circle
    // Both texts are kept in named variables because their constData() pointers are used in the
    // long expression that follows.
    const QByteArray v = zahl(viertel), mv = zahl(-viertel);
    const QByteArray e =
        // A quarter circle counter-clockwise about the origin from (10, 0) to (0, 10).
        acad({{0, "LWPOLYLINE"},
              {8, "0"},
              {90, "2"},
              {70, "0"},
              {10, "10.0"},
              {20, "0.0"},
              {42, v.constData()},
              {10, "0.0"},
              {20, "10.0"}}) +
        // A closed square whose closing side from (100, 10) to (100, 0) is a
        // half circle bulging out to the left, through (95, 5).
        acad({{0, "LWPOLYLINE"},
              {8, "0"},
              {90, "4"},
              {70, "1"},
              {10, "100.0"},
              {20, "0.0"},
              {10, "110.0"},
              {20, "0.0"},
              {10, "110.0"},
              {20, "10.0"},
              {10, "100.0"},
              {20, "10.0"},
              {42, "1.0"}}) +
        // A negative bulge: clockwise about (200, 0) from (200, 10) to (210, 0).
        acad({{0, "LWPOLYLINE"},
              {8, "0"},
              {90, "2"},
              {70, "0"},
              {10, "200.0"},
              {20, "10.0"},
              {42, mv.constData()},
              {10, "210.0"},
              {20, "0.0"}});
    // ASSERT is used here because everything after it indexes into the result of the import.
    ASSERT_TRUE(importiere(nurentities(e)));
    const auto linien = art(tcollecart::cl_linie_);
    // The import cuts arcs into pieces of 6 degrees, 15 for a quarter and 30 for a half circle.
    // The sum 15 + 3 + 30 + 15 = 63 lists the quarter, the three straight sides, the closing arc
    // and the clockwise quarter in file order. The fixed index ranges below depend on this number,
    // hence the ASSERT.
    ASSERT_EQ(linien.size(), 15u + 3u + 30u + 15u) << zeige(linien);
    EXPECT_EQ(art(tcollecart::cl_poly_).size(), 0u);

    // Checks `anzahl` pieces from index `von` on: both ends lie on the circle about (xm, ym) with
    // radius r, the piece is a plain line with the pen width 0.2 of the settings, and it starts
    // where the piece before it ended. Being on the circle does not say which part of the circle
    // it is, so each call is followed by a check of the side.
    const auto bogen = [&](size_t von, size_t anzahl, double xm, double ym, double r) {
        for (size_t i = von; i < von + anzahl; ++i) {
            const tlinie_mincad& l = *linien[i]->linie;
            EXPECT_NEAR(std::hypot(l.x1 - xm, l.y1 - ym), r, 1e-9) << i;
            EXPECT_NEAR(std::hypot(l.x2 - xm, l.y2 - ym), r, 1e-9) << i;
            EXPECT_EQ(l.tuep, tuep_linie) << i;
            EXPECT_FLOAT_EQ(l.penw, 0.2f) << i;
            if (i > von) { // a chain without gaps
                EXPECT_TRUE(punkt(l.x1, l.y1, linien[i - 1]->linie->x2, linien[i - 1]->linie->y2, 1e-9)) << i;
            }
        }
    };
    // The quarter: 15 pieces on the circle of radius 10 in the first quadrant.
    bogen(0, 15, 0, 0, 10);
    // Only the second ends are looked at, since bogen() has already shown that each piece after
    // the first starts at the end of the one before. The small negative bound allows for rounding
    // where the arc meets an axis.
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_GE(linien[i]->linie->x2, -1e-9) << i;
        EXPECT_GE(linien[i]->linie->y2, -1e-9) << i;
    }
    // pi/30 is 6 degrees, so the piece at (10, 0) has its other end at (9.945, 1.045). This fixes
    // the even division of the arc, which the radius check alone would not notice.
    EXPECT_NE(findelinie({linien.begin(), linien.begin() + 15}, 10, 0, 10 * std::cos(std::numbers::pi / 30),
                         10 * std::sin(std::numbers::pi / 30)),
              nullptr);
    // The same check at the other end of the quarter: the last piece joins the point at 84 degrees
    // with (0, 10), so the arc reaches its end point exactly.
    EXPECT_NE(findelinie({linien.begin(), linien.begin() + 15}, 0, 10, 10 * std::sin(std::numbers::pi / 30),
                         10 * std::cos(std::numbers::pi / 30)),
              nullptr);

    // The square: three straight sides, then the closing half circle of 30 pieces.
    const std::vector<tobjekt_mincad*> quadrat(linien.begin() + 15, linien.begin() + 48);
    // The slice holds 33 lines of the square, and the three straight sides must be among them in
    // full length; vertices without group 42 count as bulge 0.
    EXPECT_NE(findelinie(quadrat, 100, 0, 110, 0), nullptr) << zeige(quadrat);
    EXPECT_NE(findelinie(quadrat, 110, 0, 110, 10), nullptr);
    EXPECT_NE(findelinie(quadrat, 110, 10, 100, 10), nullptr);
    // The bulge belongs to the fourth vertex, whose segment is the closing one. If it were ignored
    // for the closing side, a straight line from (100, 10) to (100, 0) would turn up here.
    EXPECT_EQ(findelinie(quadrat, 100, 10, 100, 0), nullptr) << "the closing side is an arc";
    // With bulge 1 the chord is a diameter, so the centre is the middle of the side, (100, 5), and
    // the radius is half its length, 5.
    bogen(18, 30, 100, 5, 5);
    // The smallest x tells on which side the half circle lies: 95 on the left and 100 if it had
    // been drawn into the square. The value is met exactly, because after 15 of the 30 pieces the
    // arc has turned 90 degrees and a joint falls on (95, 5).
    double xmin = 1e9;
    for (size_t i = 18; i < 48; ++i)
        xmin = std::min({xmin, linien[i]->linie->x1, linien[i]->linie->x2});
    EXPECT_NEAR(xmin, 95, 1e-9) << "the arc bulges out of the square, through (95, 5)";

    // The negative bulge: the quarter about (200, 0) through (207.07, 7.07).
    bogen(48, 15, 200, 0, 10);
    // Clockwise from (200, 10) to (210, 0) the arc stays right of x = 200 and above y = 0. Read
    // with the wrong sign, the arc would still have radius 10 but a different centre, which
    // bogen() reports.
    for (size_t i = 48; i < 63; ++i) {
        EXPECT_GE(linien[i]->linie->x2, 200 - 1e-9) << i;
        EXPECT_GE(linien[i]->linie->y2, -1e-9) << i;
    }
}

// Segments of changing width and wide arcs become filled polygons, while a straight segment of
// constant width may remain a line with a pen width. The corners are compared by number, so the
// test fixes their order as well as their position.
TEST_F(DxfLesenPruefungPolylinien, WidthsThatChangeAlongStraightAndCurvedSegments)
{
    const QByteArray e =
        // Straight, from width 1 at (0, 0) to width 3 at (0, 10).
        acad({{0, "LWPOLYLINE"},
              {8, "0"},
              {90, "2"},
              {70, "0"},
              {10, "0.0"},
              {20, "0.0"},
              {40, "1.0"},
              {41, "3.0"},
              {10, "0.0"},
              {20, "10.0"}}) +
        // A half circle of constant width 1 below the chord (10, 0) - (12, 0).
        acad({{0, "LWPOLYLINE"},
              {8, "0"},
              {90, "2"},
              {70, "0"},
              {43, "1.0"},
              {10, "10.0"},
              {20, "0.0"},
              {42, "1.0"},
              {10, "12.0"},
              {20, "0.0"}}) +
        // The same half circle (about (21, 0)) widening from 0 to 1.
        acad({{0, "LWPOLYLINE"},
              {8, "0"},
              {90, "2"},
              {70, "0"},
              {10, "20.0"},
              {20, "0.0"},
              {40, "0.0"},
              {41, "1.0"},
              {42, "1.0"},
              {10, "22.0"},
              {20, "0.0"}}) +
        // Widening from 0 to 1 above the chord (30, 0) - (32, 0): the arc
        // starts at (32, 0), where the width is 1.
        acad({{0, "LWPOLYLINE"},
              {8, "0"},
              {90, "2"},
              {70, "0"},
              {10, "30.0"},
              {20, "0.0"},
              {40, "0.0"},
              {41, "1.0"},
              {42, "-1.0"},
              {10, "32.0"},
              {20, "0.0"}}) +
        // A closed POLYLINE of default width 0.4 whose second vertex starts a
        // segment from width 1 to width 3.
        acad({{0, "POLYLINE"},
              {8, "0"},
              {66, "1"},
              {10, "0.0"},
              {20, "0.0"},
              {30, "0.0"},
              {70, "1"},
              {40, "0.4"},
              {41, "0.4"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "0.0"}, {20, "50.0"}, {30, "0.0"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "10.0"}, {20, "50.0"}, {30, "0.0"}, {40, "1.0"}, {41, "3.0"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "10.0"}, {20, "60.0"}, {30, "0.0"}}) +
        acad({{0, "SEQEND"}, {8, "0"}}) + linie(0, 100, 5, 100);
    // The last entity is an ordinary line without a width. It is there to show that the width of
    // the POLYLINE before it does not stay on in the importer.
    ASSERT_TRUE(importiere(nurentities(e)));
    const auto polygone = art(tcollecart::cl_poly_);
    // Four polygons come from the four LWPOLYLINE records and two from the closed POLYLINE, its
    // second side and its closing side, in the order of the file.
    ASSERT_EQ(polygone.size(), 6u);
    for (const tobjekt_mincad* p : polygone) {
        // These fields use 5 for yes and 6 for no, as the settings for the standard colours
        // further down do. The outline is off because it would widen the polygon by a pen width.
        EXPECT_EQ(p->polyg->fuellen, 5) << "filled";
        EXPECT_EQ(p->polyg->mitumriss, 6) << "without outline";
    }

    // Compares chosen corners only: each entry is a corner number, counted from 1, with its
    // expected point.
    const auto ecken = [&](const tobjekt_mincad* p,
                           std::initializer_list<std::pair<qint32, std::pair<double, double>>> soll) {
        for (const auto& [i, xy] : soll) {
            const auto [x, y] = ecke(p, i);
            EXPECT_TRUE(punkt(x, y, xy.first, xy.second, 1e-9))
                << "corner " << i << ": (" << x << ", " << y << ") instead of (" << xy.first << ", "
                << xy.second << ")";
        }
    };
    // The straight segment: half widths 0.5 and 1.5 to either side.
    ASSERT_EQ(polygone[0]->polyg->pyg.getanz(), 4);
    // The polygon starts to the right of the direction of travel and goes round by the left: start
    // right, start left, end left, end right. Going up from (0, 0) to (0, 10), right is +x, which
    // gives (0.5, 0), (-0.5, 0), (-1.5, 10) and (1.5, 10).
    ecken(polygone[0], {{1, {0.5, 0}}, {2, {-0.5, 0}}, {3, {-1.5, 10}}, {4, {1.5, 10}}});

    // The wide arcs: 30 pieces, 62 corners, outer ones from the start
    // angle round, inner ones back.
    for (size_t k = 1; k <= 3; ++k)
        ASSERT_EQ(polygone[k]->polyg->pyg.getanz(), 62) << k;
    // Thirty pieces have 31 points, so corners 1 to 31 are the outer edge and 32 to 62 the inner
    // one, run backwards. The centre line has radius 1 about (11, 0), and half the width of 1
    // gives radii 1.5 and 0.5. Corners 16 and 47 are the middle of each edge, straight below the
    // centre.
    ecken(polygone[1], {{1, {9.5, 0}},
                        {16, {11, -1.5}},
                        {31, {12.5, 0}},
                        {32, {11.5, 0}},
                        {47, {11, -0.5}},
                        {62, {10.5, 0}}});
    // A positive bulge from left to right runs counter-clockwise from 180 to 360 degrees, so the
    // outer edge must keep radius 1.5 and stay below the chord over its whole length, not just at
    // the corners named above.
    for (qint32 i = 1; i <= 31; ++i) {
        const auto [x, y] = ecke(polygone[1], i);
        EXPECT_NEAR(std::hypot(x - 11, y), 1.5, 1e-9) << i;
        EXPECT_LE(y, 1e-9) << i;
    }
    // The width grows evenly along the arc. At the start it is 0, so corners 1 and 62 fall
    // together on (20, 0); in the middle it is 0.5, giving radii 1.25 and 0.75; at the end it is
    // 1, giving 1.5 and 0.5 about (21, 0), thus x = 22.5 and 21.5.
    ecken(polygone[2], {{1, {20, 0}},
                        {16, {21, -1.25}},
                        {31, {22.5, 0}},
                        {32, {21.5, 0}},
                        {47, {21, -0.75}},
                        {62, {20, 0}}});
    // A negative bulge is run counter-clockwise from its far end, so the widths have to be
    // exchanged with the ends. Corner 1 therefore lies at (32.5, 0) with the full width, and
    // corners 31 and 32 meet at (30, 0), where the width is 0. Without the exchange the pointed
    // end would be on the wrong side.
    ecken(
        polygone[3],
        {{1, {32.5, 0}}, {16, {31, 1.25}}, {31, {30, 0}}, {32, {30, 0}}, {47, {31, 0.75}}, {62, {31.5, 0}}});
    // All 62 corners are looked at here, because the arc from (32, 0) back to (30, 0) has to pass
    // above the chord with both its edges.
    for (qint32 i = 1; i <= 62; ++i)
        EXPECT_GE(ecke(polygone[3], i).second, -1e-9) << "above the chord, " << i;

    // The POLYLINE: its first side is a line of pen width 0.4, the second a
    // widening quadrilateral, the closing side a quadrilateral of width 0.4.
    const auto linien = art(tcollecart::cl_linie_);
    // One line is the first side of the POLYLINE and the other the separate line at y = 100. The
    // second and the closing side must not appear as lines too, since they are polygons.
    ASSERT_EQ(linien.size(), 2u) << zeige(linien);
    // The first vertex has no widths of its own, so its side uses the default width 0.4 from the
    // POLYLINE header.
    EXPECT_TRUE(punkt(linien[0]->linie->x1, linien[0]->linie->y1, 0, 50));
    EXPECT_TRUE(punkt(linien[0]->linie->x2, linien[0]->linie->y2, 10, 50));
    EXPECT_FLOAT_EQ(linien[0]->linie->penw, 0.4f);
    EXPECT_FLOAT_EQ(linien[1]->linie->penw, 0.2f)
        << "the next entity has the pen width of the settings again";
    ASSERT_EQ(polygone[4]->polyg->pyg.getanz(), 4);
    // The second vertex sets its own widths 1 and 3, which replace the default for its segment
    // from (10, 50) to (10, 60): half widths 0.5 at the bottom and 1.5 at the top, in the same
    // order of corners as before.
    ecken(polygone[4], {{1, {10.5, 50}}, {2, {9.5, 50}}, {3, {8.5, 60}}, {4, {11.5, 60}}});
    ASSERT_EQ(polygone[5]->polyg->pyg.getanz(), 4);
    // The closing side runs diagonally from (10, 60) to (0, 50). Half the width, 0.2, is laid off
    // at right angles to it, so x and y each change by 0.2 / sqrt(2) = 0.1414. That the width is
    // 0.4 again shows that the third vertex is back at the default.
    const double d = 0.2 / std::sqrt(2.0);
    ecken(polygone[5], {{1, {10 - d, 60 + d}}, {2, {10 + d, 60 - d}}, {3, {d, 50 - d}}, {4, {-d, 50 + d}}});
}

// Three kinds of vertex lists stand one after the other, so that a reader which does not leave one
// of them properly would spoil the next. The flags in group 70 tell them apart: 64 on the header
// for the mesh, 192 for its points, 128 for the face record, 8 and 32 for the 3-D polyline.
TEST_F(DxfLesenPruefungPolylinien, PolyfaceRecords3dPolylinesAndEndseq)
{
    // A polyface mesh: three vertices and a face record, whose place-holder
    // coordinates (0, 0) are no point of the drawing.
    const QByteArray netz =
        acad({{0, "POLYLINE"},
              {8, "0"},
              {66, "1"},
              {10, "0.0"},
              {20, "0.0"},
              {30, "0.0"},
              {70, "64"},
              {71, "3"},
              {72, "1"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "5.0"}, {20, "5.0"}, {30, "0.0"}, {70, "192"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "15.0"}, {20, "5.0"}, {30, "0.0"}, {70, "192"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "5.0"}, {20, "15.0"}, {30, "0.0"}, {70, "192"}}) +
        acad({{0, "VERTEX"},
              {8, "0"},
              {10, "0.0"},
              {20, "0.0"},
              {30, "0.0"},
              {70, "128"},
              {71, "1"},
              {72, "2"},
              {73, "3"}}) +
        acad({{0, "SEQEND"}, {8, "0"}});
    // A 3-D polyline: its heights are left out.
    const QByteArray raum =
        acad({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {70, "8"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "20.0"}, {20, "100.0"}, {30, "5.0"}, {70, "32"}}) +
        acad({{0, "VERTEX"}, {8, "0"}, {10, "30.0"}, {20, "100.0"}, {30, "7.0"}, {70, "32"}}) +
        acad({{0, "SEQEND"}, {8, "0"}});
    // A polyline ended by ENDSEQ, then a line.
    const QByteArray endseq = acad({{0, "POLYLINE"}, {8, "0"}, {66, "1"}, {70, "0"}}) +
                              acad({{0, "VERTEX"}, {8, "0"}, {10, "0.0"}, {20, "200.0"}}) +
                              acad({{0, "VERTEX"}, {8, "0"}, {10, "10.0"}, {20, "200.0"}}) +
                              acad({{0, "ENDSEQ"}}) + linie(0, 300, 1, 300);
    ASSERT_TRUE(importiere(nurentities(netz + raum + endseq)));
    // The comparison is with the whole list, so a second message, for example one about an
    // incomplete file, would fail here.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("DXF-Import")});
    const auto linien = art(tcollecart::cl_linie_);
    // The number of mesh lines is left open; at least two are required. The last three lines are
    // certain: the 3-D polyline, the polyline closed by ENDSEQ and the single line. The ASSERT
    // also keeps `linien.end() - 3` inside the vector.
    ASSERT_GE(linien.size(), 2u + 3u) << zeige(linien);
    const std::vector<tobjekt_mincad*> mesh(linien.begin(), linien.end() - 3);
    // Both ends of each mesh line have to be one of the three points. The face record's numbers 1,
    // 2 and 3 in groups 71 to 73 are indices of vertices, and its coordinates (0, 0) taken as a
    // fourth point would show up as an end at the origin.
    for (const tobjekt_mincad* o : mesh) {
        const tlinie_mincad& l = *o->linie;
        for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}})
            EXPECT_TRUE(punkt(x, y, 5, 5) || punkt(x, y, 15, 5) || punkt(x, y, 5, 15))
                << "(" << x << ", " << y << ") is no vertex of the mesh";
    }
    // The loop above would be satisfied by lines of no length, so the edge from the first to the
    // second vertex is asked for by name.
    EXPECT_NE(findelinie(mesh, 5, 5, 15, 5), nullptr) << zeige(mesh);
    const std::vector<tobjekt_mincad*> rest(linien.end() - 3, linien.end());
    // The heights 5 and 7 differ from vertex to vertex, yet the line must have its plain length in
    // x and y from (20, 100) to (30, 100).
    EXPECT_NE(findelinie(rest, 20, 100, 30, 100), nullptr) << zeige(rest);
    EXPECT_NE(findelinie(rest, 0, 200, 10, 200), nullptr) << zeige(rest);
    // If ENDSEQ did not end the vertex list, the line at y = 300 would be taken for part of the
    // polyline or be lost.
    EXPECT_NE(findelinie(rest, 0, 300, 1, 300), nullptr) << "the line after ENDSEQ: " << zeige(rest);
}

// Blocks and inserts --------------------------------------------------------------------

class DxfLesenPruefungBloecke : public DxfLesenPruefung
{
};

// One block is inserted three times, and the results are worked out in the fixed order of an
// insert: subtract the base point, scale, turn, then move to the insertion point. The second and
// third insert test mirrors, alone and together with a half turn.
TEST_F(DxfLesenPruefungBloecke, BasePointScaleMirrorAndRotation)
{
    // Block K, base point (2, 1): two lines from the base point, a circle
    // about (3, 1) of radius 0.5 and a text at (3, 2) of height 1.
    const QByteArray k = block(
        "K", 2, 1,
        linie(2, 1, 4, 1) + linie(2, 1, 2, 2) +
            acad({{0, "CIRCLE"}, {8, "0"}, {10, "3.0"}, {20, "1.0"}, {30, "0.0"}, {40, "0.5"}}) +
            acad({{0, "TEXT"}, {8, "0"}, {10, "3.0"}, {20, "2.0"}, {30, "0.0"}, {40, "1.0"}, {1, "K"}}));
    const QByteArray e = einfuegen("K", 100, 50, 3, 2, 30)     // scaled unevenly and turned
                         + einfuegen("K", 50, 0, -1, 1)        // mirrored at x = 50
                         + einfuegen("K", 0, -50, -2, 2, 180); // mirrored at y = -50, twice as large
    ASSERT_TRUE(importiere(datei({abschnitt("BLOCKS", k), abschnitt("ENTITIES", e)})));
    const auto linien = art(tcollecart::cl_linie_);
    const auto texte = art(tcollecart::cl_text_);
    // Each insert gives two lines and a circle, and circles count as line objects, so 3 times 3
    // are expected. The order inside each group of three follows the block, which puts the circles
    // at the indices 2, 5 and 8.
    ASSERT_EQ(linien.size(), 9u) << zeige(linien);
    ASSERT_EQ(texte.size(), 3u);
    // Cosine and sine of the 30 degrees by which the first insert is turned.
    const double c = std::cos(std::numbers::pi / 6), s = 0.5;

    const std::vector<tobjekt_mincad*> erste(linien.begin(), linien.begin() + 3);
    // The point (4, 1) is (2, 0) from the base point, (6, 0) after the scale 3 in x, and turned by
    // 30 degrees it becomes (5.196, 3), so the line ends at (105.196, 53).
    EXPECT_NE(findelinie(erste, 100, 50, 100 + 6 * c, 50 + 6 * s), nullptr) << zeige(erste);
    // Here the scale 2 in y applies: (2, 2) is (0, 1) from the base point, (0, 2) scaled, and (-1,
    // 1.732) turned. Turning before scaling would give another point, so this line fixes the order
    // of the two steps.
    EXPECT_NE(findelinie(erste, 100, 50, 100 - 2 * s, 50 + 2 * c), nullptr) << zeige(erste);
    // The text at (3, 2) is (1, 1) from the base point and (3, 2) after scaling. Turned by 30
    // degrees that is (1.598, 3.232), so the text stands at (101.598, 53.232).
    EXPECT_TRUE(
        punkt(texte[0]->texte->x1, texte[0]->texte->y1, 100 + 3 * c - 2 * s, 50 + 2 * c + 3 * s, 1e-9))
        << texte[0]->texte->x1 << ", " << texte[0]->texte->y1;

    const std::vector<tobjekt_mincad*> zweite(linien.begin() + 3, linien.begin() + 6);
    // With scale -1 in x the vector (2, 0) becomes (-2, 0), so the line ends at (48, 0). The other
    // line has no extent in x and is unchanged by the mirror.
    EXPECT_NE(findelinie(zweite, 50, 0, 48, 0), nullptr) << zeige(zweite);
    EXPECT_NE(findelinie(zweite, 50, 0, 50, 1), nullptr) << zeige(zweite);
    EXPECT_TRUE(punkt(texte[1]->texte->x1, texte[1]->texte->y1, 49, 1)) << texte[1]->texte->x1;
    EXPECT_FLOAT_EQ(texte[1]->texte->gross, 1.0f) << "a mirror keeps the height";

    const std::vector<tobjekt_mincad*> dritte(linien.begin() + 6, linien.end());
    // Scaling by (-2, 2) turns (2, 0) into (-4, 0), and the half turn makes it (4, 0). For (0, 1)
    // the same steps give (0, 2) and (0, -2). Together they act as a mirror at the horizontal line
    // y = -50.
    EXPECT_NE(findelinie(dritte, 0, -50, 4, -50), nullptr) << zeige(dritte);
    EXPECT_NE(findelinie(dritte, 0, -50, 0, -52), nullptr) << zeige(dritte);
    EXPECT_TRUE(punkt(texte[2]->texte->x1, texte[2]->texte->y1, 2, -52, 1e-9))
        << texte[2]->texte->x1 << ", " << texte[2]->texte->y1;
    EXPECT_FLOAT_EQ(texte[2]->texte->gross, 2.0f) << "twice as large, and not negative";

    // The circles stay circles: centre and radius follow the insert.
    for (size_t i : {2u, 5u, 8u})
        EXPECT_EQ(linien[i]->linie->tuep, tuep_kreis) << i;
    // The second point of a circle lies on it, so the radius is its distance from the first. The
    // centre (3, 1) is (1, 0) from the base point and lands at (49, 0) after the mirror. The first
    // insert's circle is compared by type only: scaled by 3 and 2 it has no single radius.
    const tlinie_mincad& kreis2 = *linien[5]->linie;
    EXPECT_TRUE(punkt(kreis2.x1, kreis2.y1, 49, 0)) << kreis2.x1 << ", " << kreis2.y1;
    EXPECT_NEAR(std::hypot(kreis2.x2 - kreis2.x1, kreis2.y2 - kreis2.y1), 0.5, 1e-9);
    // From (1, 0) the scale gives (-2, 0) and the half turn (2, 0), so the centre is (2, -50). The
    // radius 0.5 grows by the factor 2 without its sign.
    const tlinie_mincad& kreis3 = *linien[8]->linie;
    EXPECT_TRUE(punkt(kreis3.x1, kreis3.y1, 2, -50, 1e-9)) << kreis3.x1 << ", " << kreis3.y1;
    EXPECT_NEAR(std::hypot(kreis3.x2 - kreis3.x1, kreis3.y2 - kreis3.y1), 1.0, 1e-9);
}

// Polygons have to be transformed at each of their corners, not only at one anchor point. The
// mapping in the comment below follows from the insert: the mirror gives (-x, y), the quarter turn
// (-y, -x), and the position adds 10 to x.
TEST_F(DxfLesenPruefungBloecke, PolygonsOfABlockFollowTheInsertCornerByCorner)
{
    // A SOLID, a SPLINE and a line on a layer that is switched off, in a
    // block mirrored at x = 10 and turned by 90 degrees: (x, y) goes to (10 - y, -x).
    const QByteArray tabellen = abschnitt("TABLES", ebenentabelle({{"0", 7}, {"AUS", -1}}));
    // A SOLID lists its corners crosswise: the third point (0, 1) lies above the first and the
    // fourth (2, 1) above the second. To get a quadrilateral that does not cross itself, the
    // import has to visit them in the order 1, 2, 4, 3. The SPLINE has three control points, which
    // are expected as corners just as they are.
    const QByteArray b = block("Q", 0, 0,
                               acad({{0, "SOLID"},
                                     {8, "0"},
                                     {10, "0.0"},
                                     {20, "0.0"},
                                     {11, "2.0"},
                                     {21, "0.0"},
                                     {12, "0.0"},
                                     {22, "1.0"},
                                     {13, "2.0"},
                                     {23, "1.0"}}) +
                                   acad({{0, "SPLINE"},
                                         {8, "0"},
                                         {70, "8"},
                                         {71, "2"},
                                         {72, "6"},
                                         {73, "3"},
                                         {10, "0.0"},
                                         {20, "0.0"},
                                         {10, "1.0"},
                                         {20, "1.0"},
                                         {10, "2.0"},
                                         {20, "0.0"}}) +
                                   linie(0, 0, 5, 5, "AUS"));
    ASSERT_TRUE(importiere(
        datei({tabellen, abschnitt("BLOCKS", b), abschnitt("ENTITIES", einfuegen("Q", 10, 0, -1, 1, 90))})));
    // The layer "AUS" has the colour -1. Its line is left out although the insert itself stands on
    // layer "0", which is visible.
    EXPECT_EQ(art(tcollecart::cl_linie_).size(), 0u) << "the line on the switched-off layer";
    const auto polygone = art(tcollecart::cl_poly_);
    ASSERT_EQ(polygone.size(), 2u);
    // The expected corners after the mapping to (10 - y, -x). For the SOLID, (2, 0) goes to (10,
    // -2), then the fourth point (2, 1) to (9, -2) and the third (0, 1) to (9, 0). For the SPLINE,
    // (1, 1) goes to (9, -1).
    const struct {
        const char* name;
        std::vector<std::pair<double, double>> ecken;
    } soll[] = {
        {"SOLID", {{10, 0}, {10, -2}, {9, -2}, {9, 0}}},
        {"SPLINE", {{10, 0}, {9, -1}, {10, -2}}},
    };
    for (size_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(soll[k].name);
        // The number of corners is compared first, because it is the bound of the loop that
        // indexes the expected vector.
        ASSERT_EQ(polygone[k]->polyg->pyg.getanz(), qint32(soll[k].ecken.size()));
        for (qint32 i = 1; i <= polygone[k]->polyg->pyg.getanz(); ++i) {
            const auto [x, y] = ecke(polygone[k], i);
            EXPECT_TRUE(
                punkt(x, y, soll[k].ecken[size_t(i - 1)].first, soll[k].ecken[size_t(i - 1)].second, 1e-9))
                << "corner " << i << ": (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(polygone[0]->polyg->fuellen, 5);
    EXPECT_EQ(polygone[1]->polyg->fuellen, 6) << "a spline is an open outline";
}

TEST_F(DxfLesenPruefungBloecke, ATurnedInsertTurnsItsTexts)
{
    // A text of the block at 10 degrees, the block turned by 90 degrees:
    // the text lies at 100 degrees, as in the program that wrote the file,
    // beside the lines of the block that turned with it.
    const QByteArray b = block("B", 0, 0,
                               linie(0, 0, 5, 0) + acad({{0, "TEXT"},
                                                         {8, "0"},
                                                         {10, "1.0"},
                                                         {20, "0.0"},
                                                         {30, "0.0"},
                                                         {40, "1.0"},
                                                         {50, "10.0"},
                                                         {1, "Schacht"}}));
    // The insert has scale 1, so position and angle come from the quarter turn alone: the text
    // moves from (1, 0) to (0, 1) and the end of the line from (5, 0) to (0, 5).
    ASSERT_TRUE(
        importiere(datei({abschnitt("BLOCKS", b), abschnitt("ENTITIES", einfuegen("B", 0, 0, 1, 1, 90))})));
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_TRUE(punkt(texte[0]->texte->x1, texte[0]->texte->y1, 0, 1, 1e-9));
    // The angle is the sum of the text's own 10 degrees and the insert's 90. The angle is stored
    // as a float, hence the wider tolerance.
    EXPECT_NEAR(texte[0]->texte->wink, 100.0f, 1e-4);
    EXPECT_NE(findelinie(art(tcollecart::cl_linie_), 0, 0, 0, 5), nullptr);
}

TEST_F(DxfLesenPruefungBloecke, TextsTurnAsTheLinesOfMirroredScaledAndNestedInserts)
{
    // A text of a block kept its angle however the insert turned or mirrored
    // the block; now its base line goes where the block's lines go, through
    // each level of nested inserts, whichever block was defined first.
    const auto text = [](double x) {
        // The text's own angle is 10 degrees in each block, not 0, so that a mirror has a visible
        // effect on it: a base line at 0 degrees could not tell a mirror in y from no mirror.
        return acad({{0, "TEXT"},
                     {8, "0"},
                     {10, zahl(x).constData()},
                     {20, "0.0"},
                     {40, "1.0"},
                     {50, "10.0"},
                     {1, "W"}});
    };
    const QByteArray t = block("T", 0, 0, text(1));
    const QByteArray innen = block("INNEN", 0, 0, text(0));
    // The inner insert turns by 90 degrees and carries the text through a second level. The two
    // orders of definition in the table below make the outer block refer once to a block already
    // read and once to one that follows later.
    const QByteArray aussen = block("AUSSEN", 0, 0, einfuegen("INNEN", 0, 0, 1, 1, 90) + linie(0, 0, 1, 0));
    // The direction of the text's base line as a vector, needed for the insert with uneven scales,
    // where angles cannot simply be added.
    const double c = std::cos(10 * std::numbers::pi / 180), s = std::sin(10 * std::numbers::pi / 180);
    // The base line (c, s) gives the expected angles. Mirrored it is (-c, s), which is 170
    // degrees; a further quarter turn gives 260, written as -100. Twice as wide it is (2c, s),
    // about 5.04 degrees. In the nested cases the turns add up: 10 + 90 + 30 = 130.
    const struct {
        const char* name;
        QByteArray bloecke, einfuegung;
        double winkel;
    } faelle[] = {
        {"mirrored in x", t, einfuegen("T", 0, 0, -1, 1), 170},
        {"mirrored in x and turned by 90", t, einfuegen("T", 0, 0, -1, 1, 90), -100},
        {"twice as wide", t, einfuegen("T", 0, 0, 2, 1), std::atan2(s, 2 * c) * 180 / std::numbers::pi},
        {"nested, inner block first", innen + aussen, einfuegen("AUSSEN", 0, 0, 1, 1, 30), 130},
        {"nested, outer block first", aussen + innen, einfuegen("AUSSEN", 0, 0, 1, 1, 30), 130},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // The cases share one drawing. Without clearing it the texts of the earlier cases would be
        // counted again below.
        liste.Clear();
        ASSERT_TRUE(importiere(datei({abschnitt("BLOCKS", f.bloecke), abschnitt("ENTITIES", f.einfuegung)})));
        const auto texte = art(tcollecart::cl_text_);
        ASSERT_EQ(texte.size(), 1u);
        // The remainder by 360 lies between -180 and 180, so 260 and -100 count as the same angle.
        // The test does not prescribe which of them the import stores.
        EXPECT_NEAR(std::remainder(double(texte[0]->texte->wink) - f.winkel, 360.0), 0.0, 1e-4)
            << texte[0]->texte->wink;
    }
}

// The inserts that must draw something and those that must not are spaced far apart in x (0, 200,
// 500, 600, 700), so a line that appears by mistake can be told by its position in the failure
// message.
TEST_F(DxfLesenPruefungBloecke, ArraysHiddenInsertsAndAttributesInPlace)
{
    // Block S: a line from its base point, after entities this reader does
    // not know (a HATCH with its boundary and an MTEXT).
    const QByteArray s =
        block("S", 0, 0,
              acad({{0, "HATCH"}, {8, "0"},    {10, "0.0"}, {20, "0.0"}, {30, "0.0"}, {2, "SOLID"},
                    {70, "1"},    {71, "0"},   {91, "1"},   {92, "2"},   {72, "0"},   {73, "1"},
                    {93, "3"},    {10, "0.0"}, {20, "0.0"}, {10, "9.0"}, {20, "0.0"}, {10, "0.0"},
                    {20, "9.0"},  {97, "0"},   {75, "0"},   {76, "1"},   {98, "0"}}) +
                  acad({{0, "MTEXT"},
                        {8, "0"},
                        {10, "0.0"},
                        {20, "0.0"},
                        {40, "1.0"},
                        {1, "\\pxqc;Zeile 1\\PZeile 2"}}) +
                  linie(0, 0, 1, 0));
    // Block P: in paper space.
    const QByteArray p =
        acad({{0, "BLOCK"}, {8, "0"}, {2, "P"}, {70, "0"}, {67, "1"}, {10, "0.0"}, {20, "0.0"}}) +
        linie(0, 0, 0, 1) + acad({{0, "ENDBLK"}});
    // Two reasons to hide an insert: "AUS" is off by its negative colour number, "EIS" is frozen
    // by flag 1 with an ordinary colour. Both layers are used by the INSERT records, while the
    // line inside block S is on layer "0".
    const QByteArray tabellen =
        abschnitt("TABLES", ebenentabelle({{"0", 7}, {"AUS", -3}, {"EIS", 3, "CONTINUOUS", 1}}));
    // The array record has no groups 41 and 42, so the scales have to default to 1. Groups 70 and
    // 71 count columns and rows, 44 and 45 are their distances. These distances are turned with
    // the insert: a column step (10, 0) becomes (0, 10) and a row step (0, 5) becomes (-5, 0).
    const QByteArray e =
        // Two columns 10 apart and two rows 5 apart, turned by 90 degrees as a whole.
        acad({{0, "INSERT"},
              {8, "0"},
              {2, "S"},
              {10, "0.0"},
              {20, "0.0"},
              {30, "0.0"},
              {50, "90.0"},
              {70, "2"},
              {71, "2"},
              {44, "10.0"},
              {45, "5.0"}}) +
        einfuegen("S", 500, 0, 1, 1, 0, {}, "AUS") + einfuegen("S", 600, 0, 1, 1, 0, {}, "EIS") +
        einfuegen("P", 700, 0) +
        // Attributes stand where the file puts them; the insert does not move them again.
        acad({{0, "INSERT"},
              {8, "0"},
              {66, "1"},
              {2, "S"},
              {10, "200.0"},
              {20, "0.0"},
              {30, "0.0"},
              {50, "90.0"}}) +
        acad({{0, "ATTRIB"},
              {8, "0"},
              {10, "200.0"},
              {20, "5.0"},
              {30, "0.0"},
              {40, "2.0"},
              {1, "A1"},
              {2, "NR"},
              {70, "0"},
              {50, "90.0"}}) +
        acad({{0, "SEQEND"}, {8, "0"}}) + linie(7, 7, 8, 8);
    ASSERT_TRUE(importiere(datei({tabellen, abschnitt("BLOCKS", s + p), abschnitt("ENTITIES", e)})));
    const auto linien = art(tcollecart::cl_linie_);
    // Four lines come from the array, one from the insert with the attribute and one is the
    // closing line from (7, 7). The inserts on the hidden layers and that of the paper space block
    // add nothing.
    ASSERT_EQ(linien.size(), 4u + 1u + 1u) << zeige(linien);
    // Block S's line (0, 0)-(1, 0) becomes (0, 0)-(0, 1) by the quarter turn and is repeated at
    // the turned steps. A step left unturned would put the second column at (10, 0) instead of (0,
    // 10).
    for (const auto& [x1, y1, x2, y2] : {std::array<double, 4>{0, 0, 0, 1},
                                         {0, 10, 0, 11},
                                         {-5, 0, -5, 1},
                                         {-5, 10, -5, 11},
                                         {200, 0, 200, 1},
                                         {7, 7, 8, 8}})
        EXPECT_NE(findelinie(linien, x1, y1, x2, y2), nullptr)
            << "(" << x1 << ", " << y1 << ")-(" << x2 << ", " << y2 << ") missing in " << zeige(linien);
    const auto texte = art(tcollecart::cl_text_);
    // The attribute alone gives a text. Its value comes from group 1; the tag "NR" in group 2 must
    // neither be shown nor replace the block name of the insert before it.
    ASSERT_EQ(texte.size(), 1u) << "the MTEXT of the block is not read";
    EXPECT_EQ(texte[0]->texte->s_s_t, QStringLiteral("A1"));
    // The insert at (200, 0) is turned by 90 degrees, but the attribute's own values already stand
    // for the finished drawing: position (200, 5), height 2 and angle 90. Applying the insert
    // again would move it away and turn it to 180.
    EXPECT_TRUE(punkt(texte[0]->texte->x1, texte[0]->texte->y1, 200, 5));
    EXPECT_FLOAT_EQ(texte[0]->texte->gross, 2.0f);
    EXPECT_FLOAT_EQ(texte[0]->texte->wink, 90.0f);
    // The HATCH repeats groups 2, 10 and 20, which other records use for names and points. They
    // are to be skipped with it, without making a polygon and without disturbing the block's line.
    EXPECT_EQ(art(tcollecart::cl_poly_).size(), 0u) << "the HATCH is not read";
}

TEST_F(DxfLesenPruefungBloecke, ABlockWhoseAttributeDefinitionsComeFirstKeepsItsNameAndBasePoint)
{
    // Title blocks often begin with their attribute definitions (flag 70
    // bit 1). Their tag, layer and position are no part of the block's
    // header: the block is still found by its name and placed by its base point.
    const QByteArray b = acad({{0, "BLOCK"},
                               {8, "0"},
                               {2, "SCHRIFTFELD"},
                               {70, "2"},
                               {10, "1.0"},
                               {20, "1.0"},
                               {30, "0.0"},
                               {3, "SCHRIFTFELD"}}) +
                         acad({{0, "ATTDEF"},
                               {8, "TEXTE"},
                               {10, "5.0"},
                               {20, "7.0"},
                               {30, "0.0"},
                               {40, "2.0"},
                               {1, ""},
                               {3, "Projekt"},
                               {2, "PROJEKT"},
                               {70, "1"}}) +
                         linie(1, 1, 3, 1) + acad({{0, "ENDBLK"}, {8, "0"}});
    // No layer table exists in this file, so the layer "TEXTE" of the attribute is unknown to the
    // reader. The attribute has to be drawn all the same.
    const QByteArray e = acad({{0, "INSERT"},
                               {8, "0"},
                               {66, "1"},
                               {2, "SCHRIFTFELD"},
                               {10, "100.0"},
                               {20, "100.0"},
                               {30, "0.0"}}) +
                         acad({{0, "ATTRIB"},
                               {8, "TEXTE"},
                               {10, "104.0"},
                               {20, "106.0"},
                               {30, "0.0"},
                               {40, "2.0"},
                               {1, "Baugrube Nord"},
                               {2, "PROJEKT"},
                               {70, "0"}}) +
                         acad({{0, "SEQEND"}, {8, "0"}});
    ASSERT_TRUE(importiere(datei({abschnitt("BLOCKS", b), abschnitt("ENTITIES", e)})));
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), 1u) << zeige(linien);
    // From base point (1, 1) the line's end (3, 1) is (2, 0), so it runs from (100, 100) to (102,
    // 100). With the definition's position (5, 7) as base point it would run from (96, 94) to (98,
    // 94), and with its tag as block name the insert would find nothing.
    EXPECT_NE(findelinie(linien, 100, 100, 102, 100), nullptr) << zeige(linien);
    const auto texte = art(tcollecart::cl_text_);
    // Both the definition in the block and the ATTRIB after the insert could make a text. Only the
    // one with the value filled in may appear.
    ASSERT_EQ(texte.size(), 1u) << "the attribute, not its definition";
    EXPECT_EQ(texte[0]->texte->s_s_t, QStringLiteral("Baugrube Nord"));
}

TEST_F(DxfLesenPruefungBloecke, NestedInsertsWithTheirOwnTransformsInEitherOrderOfDefinition)
{
    // INNEN (base point (1, 1)) is inserted into AUSSEN (base point (1, 0))
    // at (5, 0), twice as large and turned by 90 degrees; AUSSEN is inserted
    // mirrored at (100, 100). INNEN's line (1, 1)-(3, 1) lies at (5, 0)-(5, 4)
    // in AUSSEN and at (96, 100)-(96, 104) in the drawing.
    const QByteArray innen = block("INNEN", 1, 1, linie(1, 1, 3, 1));
    // The inner line is (0, 0)-(2, 0) from its base point, (4, 0) long after doubling and (0, 4)
    // after the turn, hence (5, 0)-(5, 4). For the outer insert the base point (1, 0) is taken
    // off, x = 4, the mirror makes it -4, and 100 is added: x = 96. Each level has to take off its
    // own base point.
    const QByteArray aussen = block("AUSSEN", 1, 0, einfuegen("INNEN", 5, 0, 2, 2, 90) + linie(0, 0, 1, 0));
    const QByteArray e = einfuegen("AUSSEN", 100, 100, -1, 1);
    for (const auto& [name, bloecke] :
         {std::pair{"inner block first", innen + aussen}, std::pair{"outer block first", aussen + innen}}) {
        SCOPED_TRACE(name);
        liste.Clear();
        ASSERT_TRUE(importiere(datei({abschnitt("BLOCKS", bloecke), abschnitt("ENTITIES", e)})));
        const auto linien = art(tcollecart::cl_linie_);
        // Two lines are expected, the inner block's and the outer one's. EXPECT is enough, because
        // the searches that follow work with a list of any length.
        EXPECT_EQ(linien.size(), 2u) << zeige(linien);
        EXPECT_NE(findelinie(linien, 96, 100, 96, 104), nullptr) << zeige(linien);
        // The outer block's own line (0, 0)-(1, 0) passes through one insert only: less the base
        // point (-1, 0)-(0, 0), mirrored (1, 0)-(0, 0), moved to (101, 100)-(100, 100).
        EXPECT_NE(findelinie(linien, 101, 100, 100, 100), nullptr) << zeige(linien);
    }
}

// Colours -------------------------------------------------------------------------------

class DxfLesenPruefungFarben : public DxfLesenPruefung
{
};

// The same block is drawn by three inserts that differ only in colour and layer. An element
// without a colour on layer "0" is expected to follow the insert just like a BYBLOCK element,
// while an element with its own colour or on another layer keeps that colour.
TEST_F(DxfLesenPruefungFarben, ByblockElementsTakeTheInsertsColourOrItsLayersColour)
{
    const QByteArray tabellen =
        abschnitt("TABLES", ebenentabelle({{"0", 7}, {"ROT", 1}, {"GELB", 2}, {"BLAU", 5}}));
    // Block F: BYBLOCK (0), no colour, green (3), on layer BLAU; a BYBLOCK
    // text and a SOLID on layer 0.
    const QByteArray f = block(
        "F", 0, 0,
        acad({{0, "LINE"}, {8, "0"}, {62, "0"}, {10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "0.0"}}) +
            linie(0, 1, 1, 1) +
            acad({{0, "LINE"}, {8, "0"}, {62, "3"}, {10, "0.0"}, {20, "2.0"}, {11, "1.0"}, {21, "2.0"}}) +
            linie(0, 3, 1, 3, "BLAU") +
            acad({{0, "TEXT"}, {8, "0"}, {62, "0"}, {10, "0.0"}, {20, "4.0"}, {40, "1.0"}, {1, "T"}}) +
            acad({{0, "SOLID"},
                  {8, "0"},
                  {10, "0.0"},
                  {20, "5.0"},
                  {11, "1.0"},
                  {21, "5.0"},
                  {12, "0.0"},
                  {22, "6.0"},
                  {13, "1.0"},
                  {23, "6.0"}}));
    const QByteArray e = einfuegen("F", 0, 0, 1, 1, 0, acad({{62, "1"}})) // red by its own colour
                         + einfuegen("F", 10, 0, 1, 1, 0, {}, "GELB")     // yellow by its layer
                         + einfuegen("F", 20, 0);                         // neither
    // The value 6 switches the standard colours off. With them on, lines, texts and fills would
    // all come out in the preset colours and the colours of the file could not be seen.
    imp.mitstandardfarbelinien = 6;
    imp.mitstandardfarbetexte = 6;
    imp.mitstandardfarbefuellung = 6;
    ASSERT_TRUE(importiere(datei({tabellen, abschnitt("BLOCKS", f), abschnitt("ENTITIES", e)})));
    const auto linien = art(tcollecart::cl_linie_);
    const auto texte = art(tcollecart::cl_text_);
    const auto polygone = art(tcollecart::cl_poly_);
    // Three inserts with four lines each, so the lines of insert i begin at index 4 * i, in the
    // order in which the block lists them.
    ASSERT_EQ(linien.size(), 12u);
    ASSERT_EQ(texte.size(), 3u);
    ASSERT_EQ(polygone.size(), 3u);
    // Columns 1 and 2 and the last two change with the insert: red by its own number 1, yellow by
    // the layer "GELB", and black on layer "0", whose number is 7. Green (3) and the blue of the
    // layer "BLAU" stay the same in each row.
    const struct {
        const char* einfuegung;
        rcolor_ext byblock, ohne, gruen, blau, text, fuellung;
    } faelle[] = {
        {"INSERT with colour 1", kRot, kRot, kGruen, kBlau, kRot, kRot},
        {"INSERT on layer GELB", kGelb, kGelb, kGruen, kBlau, kGelb, kGelb},
        {"INSERT on layer 0 without colour", kSchwarz, kSchwarz, kGruen, kBlau, kSchwarz, kSchwarz},
    };
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].einfuegung);
        EXPECT_EQ(linien[4 * i]->linie->myrgb, faelle[i].byblock) << "BYBLOCK";
        EXPECT_EQ(linien[4 * i + 1]->linie->myrgb, faelle[i].ohne) << "no colour of its own";
        EXPECT_EQ(linien[4 * i + 2]->linie->myrgb, faelle[i].gruen) << "its own colour";
        EXPECT_EQ(linien[4 * i + 3]->linie->myrgb, faelle[i].blau) << "its own layer's colour";
        EXPECT_EQ(textfarbe(texte[i]), faelle[i].text);
        EXPECT_EQ(polygone[i]->polyg->fuellfarbe, faelle[i].fuellung);
    }
}

TEST_F(DxfLesenPruefungFarben, OwnColoursLayerColoursAndTheStandardColours)
{
    const QByteArray tabellen = abschnitt("TABLES", ebenentabelle({{"0", 7}, {"ROT", 1}, {"HELL", 255}}));
    const QByteArray e =
        linie(0, 0, 1, 0, "ROT") +
        acad({{0, "LINE"}, {8, "ROT"}, {62, "3"}, {10, "0.0"}, {20, "1.0"}, {11, "1.0"}, {21, "1.0"}}) +
        acad({{0, "ARC"},
              {8, "ROT"},
              {62, "5"},
              {10, "0.0"},
              {20, "10.0"},
              {40, "1.0"},
              {50, "0.0"},
              {51, "90.0"}}) +
        acad({{0, "CIRCLE"}, {8, "ROT"}, {62, "6"}, {10, "0.0"}, {20, "20.0"}, {40, "1.0"}}) +
        acad({{0, "POLYLINE"}, {8, "ROT"}, {66, "1"}, {70, "0"}}) +
        acad({{0, "VERTEX"}, {8, "ROT"}, {62, "4"}, {10, "0.0"}, {20, "30.0"}}) +
        acad({{0, "VERTEX"}, {8, "ROT"}, {62, "4"}, {10, "1.0"}, {20, "30.0"}}) +
        acad({{0, "SEQEND"}, {8, "ROT"}}) +
        acad({{0, "TEXT"}, {8, "ROT"}, {10, "0.0"}, {20, "40.0"}, {40, "1.0"}, {1, "rot"}}) +
        acad({{0, "TEXT"}, {8, "ROT"}, {62, "2"}, {10, "0.0"}, {20, "41.0"}, {40, "1.0"}, {1, "gelb"}}) +
        acad({{0, "TEXT"}, {8, "0"}, {62, "255"}, {10, "0.0"}, {20, "42.0"}, {40, "1.0"}, {1, "weiss"}}) +
        acad({{0, "TEXT"}, {8, "HELL"}, {10, "0.0"}, {20, "43.0"}, {40, "1.0"}, {1, "hell"}}) +
        acad({{0, "SOLID"},
              {8, "ROT"},
              {10, "0.0"},
              {20, "50.0"},
              {11, "1.0"},
              {21, "50.0"},
              {12, "0.0"},
              {22, "51.0"}}) +
        acad({{0, "SOLID"},
              {8, "ROT"},
              {62, "4"},
              {10, "0.0"},
              {20, "60.0"},
              {11, "1.0"},
              {21, "60.0"},
              {12, "0.0"},
              {22, "61.0"}});
    const QByteArray daten = datei({tabellen, abschnitt("ENTITIES", e)});

    // The standard colours off: each element in its own colour or its layer's.
    imp.mitstandardfarbelinien = 6;
    imp.mitstandardfarbetexte = 6;
    imp.mitstandardfarbefuellung = 6;
    ASSERT_TRUE(importiere(daten));
    auto linien = art(tcollecart::cl_linie_);
    auto texte = art(tcollecart::cl_text_);
    auto polygone = art(tcollecart::cl_poly_);
    // Two lines, the quarter arc in 15 pieces, the circle and the single side of the polyline: the
    // indices 0, 1, 2 to 16, 17 and 18.
    ASSERT_EQ(linien.size(), 2u + 15u + 1u + 1u);
    ASSERT_EQ(texte.size(), 4u);
    ASSERT_EQ(polygone.size(), 2u);
    // The first line has no group 62 and takes the red of its layer; the second lies on the same
    // layer and is green by its own number.
    EXPECT_EQ(linien[0]->linie->myrgb, kRot);
    EXPECT_EQ(linien[1]->linie->myrgb, kGruen);
    for (size_t i = 2; i < 17; ++i)
        EXPECT_EQ(linien[i]->linie->myrgb, kBlau) << i;
    EXPECT_EQ(linien[17]->linie->myrgb, kMagenta);
    EXPECT_EQ(linien[17]->linie->tuep, tuep_kreis);
    // The polyline's header has no colour here, only its vertices have. Their number 4 goes before
    // the red of the layer.
    EXPECT_EQ(linien[18]->linie->myrgb, kCyan) << "the vertices' colour";
    EXPECT_EQ(textfarbe(texte[0]), kRot);
    EXPECT_EQ(textfarbe(texte[1]), kGelb);
    // Colour 255 is white in the file and would not show on a white sheet. It is turned to black
    // both when it is the text's own colour and when it comes from the layer "HELL".
    EXPECT_EQ(textfarbe(texte[2]), kSchwarz) << "white texts are black on the sheet";
    EXPECT_EQ(textfarbe(texte[3]), kSchwarz) << "white texts are black on the sheet";
    // The SOLID records have only three points; they still give filled polygons, the first in the
    // layer's colour and the second in its own.
    EXPECT_EQ(polygone[0]->polyg->fuellfarbe, kRot);
    EXPECT_EQ(polygone[1]->polyg->fuellfarbe, kCyan);

    // The standard colours on: every line, text and fill in its standard colour.
    imp.mitstandardfarbelinien = 5;
    imp.mitstandardfarbetexte = 5;
    imp.mitstandardfarbefuellung = 5;
    imp.stdline = {10, 20, 30};
    imp.stdtext = {40, 50, 60};
    imp.stdpoly = {70, 80, 90};
    liste.Clear();
    ASSERT_TRUE(importiere(daten));
    linien = art(tcollecart::cl_linie_);
    texte = art(tcollecart::cl_text_);
    polygone = art(tcollecart::cl_poly_);
    // The settings change the colours but not what is drawn, so the counts have to be those of the
    // first reading.
    ASSERT_EQ(linien.size(), 19u);
    ASSERT_EQ(texte.size(), 4u);
    ASSERT_EQ(polygone.size(), 2u);
    // The standard colour replaces the element's own colour too, not only that of its layer: the
    // green line and the blue arc are among the lines checked.
    for (size_t i = 0; i < linien.size(); ++i)
        EXPECT_EQ(linien[i]->linie->myrgb, (rcolor_ext{10, 20, 30})) << i;
    for (const tobjekt_mincad* t : texte)
        EXPECT_EQ(textfarbe(t), (rcolor_ext{40, 50, 60})) << t->texte->s_s_t.toStdString();
    for (const tobjekt_mincad* p : polygone)
        EXPECT_EQ(p->polyg->fuellfarbe, (rcolor_ext{70, 80, 90}));
}

TEST_F(DxfLesenPruefungFarben, BylayerColourAndLineTypeWrittenOut)
{
    // Many programs write BYLAYER out: colour 256 and line type "BYLAYER".
    const QByteArray tabellen = abschnitt("TABLES", acad({{0, "TABLE"},
                                                          {2, "LTYPE"},
                                                          {70, "1"},
                                                          {0, "LTYPE"},
                                                          {2, "STRICH"},
                                                          {70, "0"},
                                                          {3, "Dashed __ __ __ __"},
                                                          {72, "65"},
                                                          {73, "2"},
                                                          {40, "7.5"},
                                                          {49, "5.0"},
                                                          {49, "-2.5"},
                                                          {0, "ENDTAB"}}) +
                                                        ebenentabelle({{"0", 7}, {"ROT", 1, "STRICH"}}));
    // Colour 256 has no place among the ordinary colour numbers; it has to be treated as if group
    // 62 were absent, and the name "BYLAYER" as if group 6 were.
    const QByteArray e =
        acad({{0, "LINE"},
              {8, "ROT"},
              {6, "BYLAYER"},
              {62, "256"},
              {10, "0.0"},
              {20, "0.0"},
              {11, "1.0"},
              {21, "0.0"}}) +
        acad({{0, "TEXT"}, {8, "ROT"}, {62, "256"}, {10, "0.0"}, {20, "1.0"}, {40, "1.0"}, {1, "rot"}}) +
        // A BYLAYER insert on layer ROT of a block with a BYBLOCK line: red.
        einfuegen("B", 0, 40, 1, 1, 0, acad({{62, "256"}}), "ROT");
    // The BYBLOCK line asks the insert for its colour, and the insert passes the question on to
    // its layer, so the answer passes two stages before it is red.
    const QByteArray b =
        block("B", 0, 0,
              acad({{0, "LINE"}, {8, "0"}, {62, "0"}, {10, "0.0"}, {20, "0.0"}, {11, "1.0"}, {21, "0.0"}}));
    imp.mitstandardfarbelinien = 6;
    imp.mitstandardfarbetexte = 6;
    ASSERT_TRUE(importiere(datei({tabellen, abschnitt("BLOCKS", b), abschnitt("ENTITIES", e)})));
    const auto linien = art(tcollecart::cl_linie_);
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(linien.size(), 2u);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(linien[0]->linie->myrgb, kRot) << "BYLAYER: the layer's colour";
    // The number 1 stands for dashes. It comes from the type "STRICH", which the table gives to
    // the layer "ROT", and the length 7.5 from that type's group 40.
    EXPECT_EQ(linien[0]->linie->artstrichel, 1) << "BYLAYER: the layer's dashes";
    EXPECT_FLOAT_EQ(linien[0]->linie->strichellaenge, 7.5f) << "BYLAYER: the layer's dashes";
    EXPECT_EQ(textfarbe(texte[0]), kRot) << "BYLAYER: the layer's colour";
    // The insert at (0, 40) places the block's line there, which confirms that the second line is
    // the one from the block before its colour is compared.
    EXPECT_TRUE(punkt(linien[1]->linie->x1, linien[1]->linie->y1, 0, 40));
    EXPECT_EQ(linien[1]->linie->myrgb, kRot)
        << "a BYBLOCK line of a BYLAYER insert: the insert's layer's colour";
}

TEST_F(DxfLesenPruefungFarben, ByblockLineTypeTakesTheDashesOfTheInsert)
{
    // A line of line type "BYBLOCK" in a block came out continuous; now it
    // takes the dashes of the insert that draws it (its own line type, else
    // its layer's), through nested inserts that leave them to their block too.
    // A line of its own line type keeps it, and "ByLayer" is the layer's in
    // either case of the letters.
    const QByteArray tabellen = abschnitt("TABLES", acad({{0, "TABLE"},
                                                          {2, "LTYPE"},
                                                          {70, "2"},
                                                          {0, "LTYPE"},
                                                          {2, "STRICH"},
                                                          {70, "0"},
                                                          {3, "Dashed __ __ __ __"},
                                                          {40, "7.5"},
                                                          {0, "LTYPE"},
                                                          {2, "PUNKT"},
                                                          {70, "0"},
                                                          {3, "Dot ........"},
                                                          {40, "10.0"},
                                                          {0, "ENDTAB"}}) +
                                                        ebenentabelle({{"0", 7}, {"GESTR", 1, "STRICH"}}));
    // Colour 3 is written to each line so that its colour does not depend on the insert. The test
    // can thus show that taking over the insert's dashes leaves the line's own colour alone.
    const auto mittyp = [](const char* ebene, const char* typ, double y) {
        return acad({{0, "LINE"}, {8, ebene}, {6, typ}, {62, "3"}}) +
               acad({{10, "0.0"}, {20, zahl(y).constData()}, {11, "1.0"}, {21, zahl(y).constData()}});
    };
    // "AUSSEN" hands the question on, since its inner insert is BYBLOCK itself, whereas in "FEST"
    // the inner insert has the type "PUNKT". The line in "L" has to take the type of the nearest
    // insert that names one.
    const QByteArray bloecke =
        abschnitt("BLOCKS", block("L", 0, 0, mittyp("0", "BYBLOCK", 0) + mittyp("0", "PUNKT", 1)) +
                                block("AUSSEN", 0, 0, einfuegen("L", 0, 0, 1, 1, 0, acad({{6, "BYBLOCK"}}))) +
                                block("FEST", 0, 0, einfuegen("L", 0, 0, 1, 1, 0, acad({{6, "PUNKT"}}))));
    // The expected values are 0 for continuous, 1 for dashed and 3 for dotted, with the pattern
    // length beside them. In the last case the outer insert is dashed, but the inner one is dotted
    // and nearer to the line, so 3 and 10 apply. A continuous line keeps the length 5.
    const struct {
        const char* name;
        QByteArray entitaeten;
        qint32 art; // of the BYBLOCK line
        float laenge;
    } faelle[] = {
        {"insert of line type STRICH", einfuegen("L", 0, 0, 1, 1, 0, acad({{6, "STRICH"}})), 1, 7.5f},
        {"insert on the dashed layer", einfuegen("L", 0, 0, 1, 1, 0, {}, "GESTR"), 1, 7.5f},
        {"insert on layer 0", einfuegen("L", 0, 0), 0, 5.0f},
        {"nested, both BYBLOCK", einfuegen("AUSSEN", 0, 0, 1, 1, 0, acad({{6, "STRICH"}})), 1, 7.5f},
        {"nested, the inner insert dotted", einfuegen("FEST", 0, 0, 1, 1, 0, acad({{6, "STRICH"}})), 3,
         10.0f},
    };
    imp.mitstandardfarbelinien = 6;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        liste.Clear();
        ASSERT_TRUE(importiere(datei({tabellen, bloecke, abschnitt("ENTITIES", f.entitaeten)})));
        const auto linien = art(tcollecart::cl_linie_);
        ASSERT_EQ(linien.size(), 2u);
        // The block lists the BYBLOCK line first and the dotted line second. The second has its
        // own type and must be dotted in each case, whatever the insert says.
        EXPECT_EQ(linien[0]->linie->artstrichel, f.art);
        EXPECT_FLOAT_EQ(linien[0]->linie->strichellaenge, f.laenge);
        EXPECT_EQ(linien[1]->linie->artstrichel, 3) << "its own line type";
        for (const tobjekt_mincad* l : linien)
            EXPECT_EQ(l->linie->myrgb, kGruen) << "its own colour";
    }

    // Outside a block "BYBLOCK" is continuous.
    liste.Clear();
    // Both lines lie on a dashed layer. "BYBLOCK" without a block does not fall back to that
    // layer, while "ByLayer" must be recognised in spite of its small letters and take the layer's
    // dashes.
    ASSERT_TRUE(importiere(datei(
        {tabellen, abschnitt("ENTITIES", mittyp("GESTR", "BYBLOCK", 0) + mittyp("GESTR", "ByLayer", 1))})));
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), 2u);
    EXPECT_EQ(linien[0]->linie->artstrichel, 0);
    EXPECT_EQ(linien[1]->linie->artstrichel, 1);
    EXPECT_FLOAT_EQ(linien[1]->linie->strichellaenge, 7.5f);
}

TEST_F(DxfLesenPruefungFarben, PolylinesInTheColourOfTheirHeader)
{
    // Polylines carry their colour in their header (the VERTEX records
    // have none), as every other entity carries its own.
    const QByteArray tabellen = abschnitt("TABLES", ebenentabelle({{"0", 7}}));
    const QByteArray e = acad({{0, "LWPOLYLINE"},
                               {8, "0"},
                               {62, "3"},
                               {90, "2"},
                               {70, "0"},
                               {10, "0.0"},
                               {20, "10.0"},
                               {10, "1.0"},
                               {20, "10.0"}}) +
                         acad({{0, "LWPOLYLINE"},
                               {8, "0"},
                               {62, "3"},
                               {90, "2"},
                               {70, "0"},
                               {43, "1.0"},
                               {10, "0.0"},
                               {20, "20.0"},
                               {10, "1.0"},
                               {20, "20.0"}}) +
                         acad({{0, "POLYLINE"},
                               {8, "0"},
                               {62, "5"},
                               {66, "1"},
                               {10, "0.0"},
                               {20, "0.0"},
                               {30, "0.0"},
                               {70, "0"}}) +
                         acad({{0, "VERTEX"}, {8, "0"}, {10, "0.0"}, {20, "30.0"}, {30, "0.0"}}) +
                         acad({{0, "VERTEX"}, {8, "0"}, {10, "1.0"}, {20, "30.0"}, {30, "0.0"}}) +
                         acad({{0, "SEQEND"}, {8, "0"}}) +
                         acad({{0, "POLYLINE"},
                               {8, "0"},
                               {62, "1"},
                               {66, "1"},
                               {10, "0.0"},
                               {20, "0.0"},
                               {30, "0.0"},
                               {70, "0"},
                               {40, "1.0"},
                               {41, "1.0"}}) +
                         acad({{0, "VERTEX"}, {8, "0"}, {10, "0.0"}, {20, "40.0"}, {30, "0.0"}}) +
                         acad({{0, "VERTEX"}, {8, "0"}, {10, "1.0"}, {20, "40.0"}, {30, "0.0"}}) +
                         acad({{0, "SEQEND"}, {8, "0"}});
    imp.mitstandardfarbelinien = 6;
    imp.mitstandardfarbefuellung = 6;
    ASSERT_TRUE(importiere(datei({tabellen, abschnitt("ENTITIES", e)})));
    const auto linien = art(tcollecart::cl_linie_);
    const auto polygone = art(tcollecart::cl_poly_);
    // The first and third polyline have no width and give a line each; the second, with constant
    // width 1 in group 43, and the fourth, with 1 in groups 40 and 41 of its header, give a filled
    // polygon each.
    ASSERT_EQ(linien.size(), 2u);
    ASSERT_EQ(polygone.size(), 2u);
    // Lines and fills keep their colour in different fields, so each kind of polyline is checked
    // both thin and wide. The layer "0" would make all four black if the header's colour were
    // lost.
    EXPECT_EQ(linien[0]->linie->myrgb, kGruen) << "the LWPOLYLINE's own colour";
    EXPECT_EQ(polygone[0]->polyg->fuellfarbe, kGruen) << "the wide LWPOLYLINE's own colour";
    EXPECT_EQ(linien[1]->linie->myrgb, kBlau) << "the POLYLINE's own colour";
    EXPECT_EQ(polygone[1]->polyg->fuellfarbe, kRot) << "the wide POLYLINE's own colour";
}

TEST_F(DxfLesenPruefungFarben, AVertexRepeatsTheLayerButItsOwnColourWins)
{
    // The VERTEX records repeat the polyline's layer, which used to replace
    // the header's colour; a vertex's own colour still wins, and a wide arc
    // is filled in the polyline's colour.
    const QByteArray tabellen = abschnitt("TABLES", ebenentabelle({{"0", 7}, {"ROT", 1}}));
    // Builds an open polyline of two vertices, so there is exactly one segment. A null
    // `vertexfarbe` leaves group 62 out of the vertices. Width and bulge of "0.0" give a plain
    // line, both at "1.0" a wide half circle.
    const auto polylinie = [](const char* ebene, const char* farbe, const char* vertexfarbe,
                              const char* breite, const char* ausbuchtung) {
        QByteArray p = acad(
            {{0, "POLYLINE"}, {8, ebene}, {62, farbe}, {66, "1"}, {70, "0"}, {40, breite}, {41, breite}});
        for (const char* x : {"0.0", "2.0"}) {
            p += acad({{0, "VERTEX"}, {8, ebene}, {10, x}, {20, "0.0"}});
            if (vertexfarbe)
                p += acad({{62, vertexfarbe}});
            // The bulge is written to both vertices, but in an open polyline only that of the
            // first has a segment to bend.
            p += acad({{42, ausbuchtung}});
        }
        return p + acad({{0, "SEQEND"}, {8, ebene}});
    };
    // On the layer "ROT" a colour taken from the layer would be red, so green and blue prove that
    // the header's number is used. The number 256 is the case where the layer's red is right, and
    // in the third case the vertices' number 1 goes before the header's 5.
    const struct {
        const char* name;
        QByteArray polylinie;
        rcolor_ext farbe;
    } faelle[] = {
        {"own colour on layer ROT", polylinie("ROT", "3", nullptr, "0.0", "0.0"), kGruen},
        {"BYLAYER on layer ROT", polylinie("ROT", "256", nullptr, "0.0", "0.0"), kRot},
        {"a vertex of its own colour", polylinie("0", "5", "1", "0.0", "0.0"), kRot},
        {"a wide arc", polylinie("ROT", "5", nullptr, "1.0", "1.0"), kBlau},
    };
    imp.mitstandardfarbelinien = 6;
    imp.mitstandardfarbefuellung = 6;
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        liste.Clear();
        ASSERT_TRUE(importiere(datei({tabellen, abschnitt("ENTITIES", f.polylinie)})));
        const auto linien = art(tcollecart::cl_linie_);
        const auto polygone = art(tcollecart::cl_poly_);
        // The segment is either one line or one polygon, so the sum is checked and the two loops
        // below run over whichever list is filled.
        ASSERT_EQ(linien.size() + polygone.size(), 1u);
        for (const tobjekt_mincad* l : linien)
            EXPECT_EQ(l->linie->myrgb, f.farbe);
        for (const tobjekt_mincad* p : polygone)
            EXPECT_EQ(p->polyg->fuellfarbe, f.farbe);
    }
}

// Line types, texts, header --------------------------------------------------------------

class DxfLesenPruefungEigenschaften : public DxfLesenPruefung
{
};

TEST_F(DxfLesenPruefungEigenschaften, LineTypesByTheirDescriptionAndPatternLength)
{
    // The description in group 3 and the pattern length in group 40 are what vary here; the name
    // of a type says nothing about its dashes to the reader.
    const auto ltyp = [](const char* name, const char* beschreibung, const char* laenge) {
        return acad(
            {{0, "LTYPE"}, {2, name}, {70, "0"}, {3, beschreibung}, {72, "65"}, {73, "0"}, {40, laenge}});
    };
    const QByteArray tabellen = abschnitt(
        "TABLES",
        acad({{0, "TABLE"}, {2, "LTYPE"}, {70, "4"}}) + ltyp("STRICH", "Dashed __ __ __ __", "0.75") +
            ltyp("PUNKT", "Dot (.5x) ........", "20.0") +
            ltyp("STRICHPUNKT", "Dash dot __ . __ . __ . __", "7.5") + ltyp("DURCH", "Solid line", "0.0") +
            acad({{0, "ENDTAB"}}) + ebenentabelle({{"0", 7}, {"GESTR", 1, "STRICH"}}));
    // A null `typ` leaves group 6 out, which is not the same as naming a type: the line then
    // depends on its layer.
    const auto mittyp = [](const char* ebene, const char* typ, double y) {
        QByteArray l = acad({{0, "LINE"}, {8, ebene}});
        if (typ)
            l += acad({{6, typ}});
        return l + acad({{10, "0.0"}, {20, zahl(y).constData()}, {11, "1.0"}, {21, zahl(y).constData()}});
    };
    // The length is kept between 5 and 10: 0.75 is raised to 5, 20 is cut to 10 and 7.5 stays. A
    // type with the length 0 and a name that is not in the table both give a continuous line with
    // the length 5.
    const struct {
        const char* ebene;
        const char* typ;
        qint32 art;
        float laenge;
    } faelle[] = {
        {"GESTR", nullptr, 1, 5.0f},   // the layer's type, its length raised to 5
        {"0", "PUNKT", 3, 10.0f},      // ".." is dotted, the length held at 10
        {"0", "STRICHPUNKT", 2, 7.5f}, // "__ ." is dash-dot
        {"0", "DURCH", 0, 5.0f},       {"0", "UNBEKANNT", 0, 5.0f},
        {"GESTR", "PUNKT", 3, 10.0f}, // the entity's own type before its layer's
    };
    // Each line is written at y = i, in the order of the table, so index i of the result belongs
    // to case i.
    QByteArray e;
    for (size_t i = 0; i < std::size(faelle); ++i)
        e += mittyp(faelle[i].ebene, faelle[i].typ, double(i));
    ASSERT_TRUE(importiere(datei({tabellen, abschnitt("ENTITIES", e)})));
    const auto linien = art(tcollecart::cl_linie_);
    ASSERT_EQ(linien.size(), std::size(faelle));
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(linien[i]->linie->artstrichel, faelle[i].art);
        EXPECT_FLOAT_EQ(linien[i]->linie->strichellaenge, faelle[i].laenge);
    }
}

TEST_F(DxfLesenPruefungEigenschaften, TextAlignmentPointsAnglesHeightsAndSpecialCharacters)
{
    // Alignment is 0 for left, 1 for centred, 2 for right. The second point counts only if it is
    // complete and group 72 is not 0. "Aligned" and "fit" both become centred texts in the middle
    // of the two points, but aligned takes the angle between them, atan2(10, 10) = 45 degrees, and
    // fit keeps the 30 degrees of group 50.
    const struct {
        const char* name;
        QByteArray gruppen; // after 0 TEXT, 8 0, 40 2.5
        double x, y;
        qint32 ausrichtung;
        float winkel;
        const char* text;
    } faelle[] = {
        {"left, the second point ignored",
         acad({{10, "1.0"}, {20, "2.0"}, {11, "5.0"}, {21, "6.0"}, {72, "0"}}), 1, 2, 0, 0, "links"},
        {"centred on the second point",
         acad({{10, "1.0"}, {20, "2.0"}, {11, "5.0"}, {21, "6.0"}, {72, "1"}, {73, "2"}}), 5, 6, 1, 0,
         "mitte"},
        {"right without a second point", acad({{10, "1.0"}, {20, "2.0"}, {72, "2"}}), 1, 2, 2, 0, "rechts"},
        {"right with half a second point", acad({{10, "1.0"}, {20, "2.0"}, {11, "5.0"}, {72, "2"}}), 1, 2, 2,
         0, "halb"},
        {"aligned between both points",
         acad({{10, "0.0"}, {20, "0.0"}, {11, "10.0"}, {21, "10.0"}, {72, "3"}, {50, "0.0"}}), 5, 5, 1, 45,
         "bündig"},
        {"fit between both points",
         acad({{10, "0.0"}, {20, "0.0"}, {11, "10.0"}, {21, "0.0"}, {72, "5"}, {50, "30.0"}}), 5, 0, 1, 30,
         "eingepasst"},
        {"turned", acad({{10, "3.0"}, {20, "4.0"}, {50, "30.0"}, {1, "%%D"}}), 3, 4, 0, 30, nullptr},
    };
    QByteArray e;
    for (const auto& f : faelle) {
        // The case "turned" brings its own group 1 with the groups of the table, so its text is
        // null and none is added here.
        e += acad({{0, "TEXT"}, {8, "0"}, {40, "2.5"}}) + f.gruppen;
        if (f.text)
            e += acad({{1, QByteArray(f.text).replace("ü", "\xfc").constData()}});
    }
    // The special characters in capitals.
    e += acad({{0, "TEXT"},
               {8, "0"},
               {10, "0.0"},
               {20, "0.0"},
               {40, "2.5"},
               {1, "%%O%%UStrich 45%%D %%P0,5 %%C20"}});
    imp.faktorschriftgroesse = 2.0;
    ASSERT_TRUE(importiere(nurentities(e)));
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(texte.size(), std::size(faelle) + 1);
    for (size_t i = 0; i < std::size(faelle); ++i) {
        SCOPED_TRACE(faelle[i].name);
        const ttexte_mincad& t = *texte[i]->texte;
        EXPECT_TRUE(punkt(t.x1, t.y1, faelle[i].x, faelle[i].y, 1e-9)) << t.x1 << ", " << t.y1;
        // The alignment is held in the two lowest bits of this field; the mask keeps its other
        // bits out of the comparison.
        EXPECT_EQ(t.mytbits1 & 3, faelle[i].ausrichtung);
        EXPECT_NEAR(t.wink, faelle[i].winkel, 1e-4);
        EXPECT_FLOAT_EQ(t.gross, 5.0f) << "2.5 times the font factor 2";
    }
    // Index 4 is the aligned text with the letter from the single-byte code page and index 6 the
    // text that consists of "%%D" alone. Index 7 is the extra text after the table: %%O and %%U,
    // the marks for lines over and under a text, disappear, and the others become the degree,
    // plus-minus and diameter signs, in capitals too.
    EXPECT_EQ(texte[4]->texte->s_s_t, QStringLiteral("bündig"));
    EXPECT_EQ(texte[6]->texte->s_s_t, QStringLiteral("°"));
    EXPECT_EQ(texte[7]->texte->s_s_t, QStringLiteral("Strich 45° ±0,5 Ø20"));
}

TEST_F(DxfLesenPruefungEigenschaften, TheHeadersLimitsUnitsAndExtentsChangeNoCoordinate)
{
    // The header contains values that could be mistaken for instructions to scale or shift: units
    // in metres, large extents, a lower limit away from the origin and a line type scale of 2.5.
    // The only effect expected of them is the sheet size.
    const QByteArray kopf =
        abschnitt("HEADER", acad({{9, "$INSUNITS"},    {70, "6"},      {9, "$EXTMIN"},    {10, "-1000.0"},
                                  {20, "-1000.0"},     {30, "0.0"},    {9, "$EXTMAX"},    {10, "1000.0"},
                                  {20, "1000.0"},      {30, "0.0"},    {9, "$LIMMIN"},    {10, "10.0"},
                                  {20, "20.0"},        {9, "$LIMMAX"}, {10, "430.0"},     {20, "317.0"},
                                  {9, "$LTSCALE"},     {40, "2.5"},    {9, "$PSLTSCALE"}, {70, "0"},
                                  {9, "$MEASUREMENT"}, {70, "1"}}));
    // The number 7 differs from the usual layer so that the last check can tell it from a default;
    // TearDown() puts the old one back.
    zeichenebene = 7;
    ASSERT_TRUE(importiere(datei(
        {kopf,
         abschnitt("ENTITIES",
                   linie(1, 2, 3, 4, "ROT") +
                       acad({{0, "TEXT"}, {8, "ROT"}, {10, "2.0"}, {20, "3.0"}, {40, "1.0"}, {1, "x"}}))})));
    // The sheet size is the difference of the limits, not the upper limit: 430 - 10 = 420 and 317
    // - 20 = 297.
    EXPECT_DOUBLE_EQ(imp.dxfblattbreite, 420);
    EXPECT_DOUBLE_EQ(imp.dxfblatthoehe, 297);
    ASSERT_EQ(liste.count(), 2);
    const tlinie_mincad& l = *liste.get(0)->linie;
    // The line keeps its coordinates: it is neither moved by the lower limit (10, 20) nor
    // converted from metres.
    EXPECT_TRUE(punkt(l.x1, l.y1, 1, 2) && punkt(l.x2, l.y2, 3, 4))
        << l.x1 << ", " << l.y1 << " - " << l.x2 << ", " << l.y2;
    // The length would be 12.5 if the header's $LTSCALE of 2.5 were applied to the default of 5.
    EXPECT_FLOAT_EQ(l.strichellaenge, 5.0f);
    EXPECT_FLOAT_EQ(liste.get(1)->texte->gross, 1.0f);
    // The four header variables read and the two entities; the extent of
    // what came in, not of the header.
    EXPECT_EQ(bericht.value(0), QStringLiteral("6 Befehle gelesen")) << bericht.join(u'|').toStdString();
    // The text stands at (2, 3), inside the box of the line from (1, 2) to (3, 4), so the extent
    // is that of the line alone. The header's extents of -1000 and 1000 would show up here if they
    // were taken over.
    for (const char* t : {"x(min) = 1.0000", "x(max) = 3.0000", "y(min) = 2.0000", "y(max) = 4.0000"})
        EXPECT_TRUE(bericht.contains(QString::fromLatin1(t)))
            << t << " in " << bericht.join(u'|').toStdString();
    // Whatever the file's layers, what came in lies on the drawing layer.
    for (qint32 i = 0; i < liste.count(); ++i)
        EXPECT_EQ(liste.get(i)->ebene, 7) << i;
}

// The answers to the dialogs are queued first and used up in the same order once
// einstellungsdialog() runs: dialog, error message, dialog, colour dialog, dialog. A real import
// afterwards shows that the settings reach the drawing.
TEST_F(DxfLesenPruefungEigenschaften, TheImportSettingsAsTheUserFillsThemIn)
{
    // The control created after `beschriftung` (the edit behind a label).
    const auto dahinter = [](platform::TemplateDialog& d, const char* beschriftung) {
        // The edits have no caption to search for, so they are found through their label: ids()
        // lists the controls in the order of creation, and the one after the label is taken. The
        // loop stops one short of the end, so a label in last place is reported as a failure.
        const std::vector<int> ids = d.ids();
        const int label = antwort::steuerung(d, QString::fromUtf8(beschriftung));
        for (size_t i = 0; i + 1 < ids.size(); ++i)
            if (ids[i] == label)
                return ids[i + 1];
        ADD_FAILURE() << "nothing after " << beschriftung;
        return 0;
    };
    // Each answer notes the title it met. The list is compared as a whole at the end and shows if
    // a window was left out or came in another order.
    QStringList gezeigt;
    // A negative font factor is refused and the dialog comes back.
    antwort::imDialog([&](platform::TemplateDialog& d) {
        gezeigt << d.title();
        d.setText(dahinter(d, "Faktor Schriftgröße [-]:"), QStringLiteral("-1"));
        d.click(antwort::steuerung(d, QStringLiteral("&OK")));
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        gezeigt << r.title + QStringLiteral(": ") + r.text;
        return 1;
    });
    // A factor with a decimal comma, a pen width below 0, the standard line
    // colour unticked and a standard text colour chosen.
    antwort::imDialog([&](platform::TemplateDialog& d) {
        gezeigt << d.title();
        d.setText(dahinter(d, "Faktor Schriftgröße [-]:"), QStringLiteral("1,5"));
        d.setText(dahinter(d, "Stiftbreite [mm]:"), QStringLiteral("-0,3"));
        // Several boxes have the caption "verwenden", so a number picks one of them: 1 is the box
        // of the lines and 2 that of the texts. The box is first checked to be ticked, as
        // otherwise clearing it would prove nothing.
        const int linien = antwort::steuerung(d, QStringLiteral("verwenden"), 1);
        EXPECT_TRUE(d.isChecked(linien));
        d.setChecked(linien, false);
        // The button opens the colour dialog answered by the next entry of the queue. The settings
        // dialog then comes back for a third time, so this answer does not click OK.
        d.click(antwort::steuerung(d, QStringLiteral("Standard-Textfarbe")));
    });
    platform::queueResponder([&](platform::ModalRequest& r) {
        EXPECT_EQ(r.kind, platform::ModalKind::ColorDialog);
        // The object may only be cast once the kind of the request is certain. The EXPECT before
        // it reports the wrong kind but does not stop the function.
        if (r.kind != platform::ModalKind::ColorDialog || !r.object)
            return 0;
        auto* f = static_cast<platform::ColorDialogRequest*>(r.object);
        gezeigt << QStringLiteral("Farbe ") + f->caption;
        // The colour is given with red in the highest of the three bytes: 0x102030 is red 0x10,
        // green 0x20 and blue 0x30, as the text colour is compared at the end.
        f->rgb = 0x102030;
        return 1;
    });
    antwort::imDialog([&](platform::TemplateDialog& d) {
        gezeigt << d.title();
        // The change made before the colour dialog opened has to survive it: the lines' box is
        // still clear and that of the texts still ticked.
        EXPECT_FALSE(d.isChecked(antwort::steuerung(d, QStringLiteral("verwenden"), 1)));
        EXPECT_TRUE(d.isChecked(antwort::steuerung(d, QStringLiteral("verwenden"), 2)));
        d.click(antwort::steuerung(d, QStringLiteral("&OK")));
    });
    // All five answers are in the queue by now. They hold references to local variables of this
    // test, so they must be used up before it ends.
    ASSERT_TRUE(imp.einstellungsdialog());
    // An answer left over would mean that a window did not appear, and it would otherwise be
    // waiting for the next dialog.
    EXPECT_EQ(platform::pendingResponders(), 0);
    // Five entries are needed before the list is indexed below.
    ASSERT_EQ(gezeigt.size(), 5) << gezeigt.join(u'|').toStdString();
    EXPECT_EQ(gezeigt[0], QStringLiteral("DXF-Import einstellen"));
    EXPECT_TRUE(gezeigt[1].startsWith(QStringLiteral("Fehler: Faktor < 0.0 !"))) << gezeigt[1].toStdString();
    EXPECT_EQ(gezeigt[2], QStringLiteral("DXF-Import einstellen"));
    EXPECT_TRUE(gezeigt[3].contains(QStringLiteral("Textfarbe"))) << gezeigt[3].toStdString();
    EXPECT_EQ(gezeigt[4], QStringLiteral("DXF-Import einstellen"));

    // The line has no colour of its own and shows the layer's red, as its standard colour is off.
    // The text has colour 3, but the standard colour for texts is on and goes before it.
    const QByteArray tabellen = abschnitt("TABLES", ebenentabelle({{"0", 7}, {"ROT", 1}}));
    ASSERT_TRUE(importiere(
        datei({tabellen, abschnitt("ENTITIES", linie(0, 0, 1, 1, "ROT") + acad({{0, "TEXT"},
                                                                                {8, "ROT"},
                                                                                {62, "3"},
                                                                                {10, "0.0"},
                                                                                {20, "0.0"},
                                                                                {40, "2.0"},
                                                                                {1, "Pegel"}}))})));
    const auto linien = art(tcollecart::cl_linie_);
    const auto texte = art(tcollecart::cl_text_);
    ASSERT_EQ(linien.size(), 1u);
    ASSERT_EQ(texte.size(), 1u);
    EXPECT_EQ(linien[0]->linie->myrgb, kRot) << "the layer's colour: the standard line colour is off";
    EXPECT_FLOAT_EQ(linien[0]->linie->penw, 0.0f) << "a pen width below 0 is read as 0";
    EXPECT_EQ(textfarbe(texte[0]), (rcolor_ext{0x10, 0x20, 0x30})) << "the standard text colour chosen";
    EXPECT_FLOAT_EQ(texte[0]->texte->gross, 3.0f) << "2 times the font factor 1.5";
}

// Damaged files ---------------------------------------------------------------------------

class DxfLesenPruefungSchaden : public DxfLesenPruefung
{
};

TEST_F(DxfLesenPruefungSchaden, AMissingValueLineIsReportedNotReadAsShiftedPairs)
{
    // The second line has lost the value of its group 20: every pair after
    // it is shifted by one line, group codes become "LINE", "ENDSEC" and
    // "EOF". What came before stays; the report says that the file was not
    // read completely instead of passing the rest over in silence.
    QByteArray e = linie(0, 0, 10, 0);
    // The line is put together by hand because acad() writes whole pairs only. Read in pairs, "
    // 20" takes " 11" as its value and "3.0" stands in the place of the next group code, which is
    // no whole number.
    e += acad({{0, "LINE"}, {8, "0"}, {10, "1.0"}}) + "  20\r\n" + acad({{11, "3.0"}, {21, "4.0"}});
    e += linie(5, 6, 7, 8) + linie(20, 0, 30, 0);
    // A text is placed in the drawing before the import, so the test can see that a broken file
    // leaves alone what was there already.
    liste.addtext(ttexte_mincad{});
    // The import still reports success, because the part read up to the damage is kept. The
    // message is the only sign that something is missing.
    ASSERT_TRUE(importiere(nurentities(e)));
    ASSERT_FALSE(meldungen.isEmpty());
    EXPECT_TRUE(meldungen.join(u'|').contains(QStringLiteral("vollständig geladen")))
        << meldungen.join(u'|').toStdString();
    EXPECT_EQ(liste.get(0)->art, tcollecart::cl_text_) << "the drawing before stays first";
    // Only the line before the damage is required. What becomes of the lines after it is not fixed
    // here.
    EXPECT_NE(findelinie(art(tcollecart::cl_linie_), 0, 0, 10, 0), nullptr);
}

TEST_F(DxfLesenPruefungSchaden, AGroupCodeThatIsNoNumberEndsTheReadingInEverySection)
{
    // A line too many or too few anywhere shifts the pairs after it; the
    // first group code that is no whole number ends the reading with the
    // report, and what was read before stays (an entity is whole once the
    // next one begins).
    const QByteArray vorher = linie(0, 0, 10, 0);
    // In the first case the line (1, 1)-(2, 2) is complete in the file but has no further record
    // after it before the stray text, so it is not counted and one line remains. In the other two
    // the reading ends in TABLES or BLOCKS, before ENTITIES is reached, so not even the first line
    // arrives.
    const struct {
        const char* name;
        QByteArray daten;
        bool mitlinie; // the line before the damage was read
    } faelle[] = {
        {"a line too many in ENTITIES",
         nurentities(vorher + linie(1, 1, 2, 2) + "Strasse\r\n" + linie(5, 6, 7, 8)), true},
        {"a value lost in TABLES",
         datei({abschnitt("TABLES", acad({{0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {2, "ROT"}}) + " 62\r\n" +
                                        acad({{70, "0"}, {0, "ENDTAB"}})),
                abschnitt("ENTITIES", vorher)}),
         false},
        {"a value lost in a block",
         datei({abschnitt("BLOCKS", block("B", 0, 0,
                                          linie(0, 0, 1, 1) + acad({{0, "LINE"}, {8, "0"}}) + " 10\r\n" +
                                              acad({{20, "1.0"}, {11, "2.0"}}))),
                abschnitt("ENTITIES", vorher + einfuegen("B", 0, 0))}),
         false},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each case begins with an empty drawing and one text put in by hand, so the text has to
        // be the first object again after each import.
        liste.Clear();
        liste.addtext(ttexte_mincad{});
        ASSERT_TRUE(importiere(f.daten));
        EXPECT_TRUE(meldungen.join(u'|').contains(
            QStringLiteral("Speicherplatzmangel: DXF-Datei konnte nicht|vollständig geladen werden !")))
            << meldungen.join(u'|').toStdString();
        EXPECT_EQ(liste.get(0)->art, tcollecart::cl_text_);
        const auto linien = art(tcollecart::cl_linie_);
        // The exact number matters: a second line would mean that shifted pairs had been read as
        // coordinates.
        EXPECT_EQ(linien.size(), f.mitlinie ? 1u : 0u) << zeige(linien);
        if (f.mitlinie) {
            EXPECT_NE(findelinie(linien, 0, 0, 10, 0), nullptr) << zeige(linien);
        }
    }
}

TEST_F(DxfLesenPruefungSchaden, VertexCountsThatDoNotMatchTheVertices)
{
    // Group 90 announces the number of vertices, but the file always contains three. The number
    // must decide neither how much is read nor how much is stored. Unlike a group code that is no
    // number, a value such as "viele" does not end the reading.
    const struct {
        const char* name;
        const char* anzahl;
        const char* geschlossen;
    } faelle[] = {
        {"two billion, closed", "2000000000", "1"},
        {"negative, closed", "-5", "1"},
        {"none, closed", "0", "1"},
        {"not a number, open", "viele", "0"},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.name);
        liste.Clear();
        liste.addtext(ttexte_mincad{});
        const QByteArray e = acad({{0, "LWPOLYLINE"},
                                   {8, "0"},
                                   {90, f.anzahl},
                                   {70, f.geschlossen},
                                   {10, "0.0"},
                                   {20, "0.0"},
                                   {10, "10.0"},
                                   {20, "0.0"},
                                   {10, "10.0"},
                                   {20, "10.0"}}) +
                             linie(50, 50, 60, 60);
        ASSERT_TRUE(importiere(nurentities(e)));
        ASSERT_FALSE(meldungen.isEmpty());
        EXPECT_EQ(liste.get(0)->art, tcollecart::cl_text_);
        const auto linien = art(tcollecart::cl_linie_);
        // Two sides and the separate line make three; the closing side may bring it to four. The
        // bounds leave open whether it is drawn when the count is wrong, but rule out lines to
        // vertices that were announced and not given.
        EXPECT_GE(linien.size(), 3u) << zeige(linien);
        EXPECT_LE(linien.size(), 4u) << zeige(linien);
        EXPECT_NE(findelinie(linien, 0, 0, 10, 0), nullptr) << zeige(linien);
        EXPECT_NE(findelinie(linien, 10, 0, 10, 10), nullptr) << zeige(linien);
        EXPECT_NE(findelinie(linien, 50, 50, 60, 60), nullptr) << "the entity after it: " << zeige(linien);
        // findelinie() passes over a line with a NaN, since comparisons with it are false, and
        // such a line could hide within the permitted count. So each coordinate is checked to be a
        // finite number.
        for (const tobjekt_mincad* o : linien)
            EXPECT_TRUE(std::isfinite(o->linie->x1) && std::isfinite(o->linie->y1) &&
                        std::isfinite(o->linie->x2) && std::isfinite(o->linie->y2));
    }
}

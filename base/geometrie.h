#pragma once
// Plain numeric geometry shared by the plotting kernel, hatching, layer
// polygons, free drawings and the DXF output: slopes and intersections with
// the tolerances those callers rely on, polygon clipping to a rectangle,
// rectangle overlap, free-drawing coordinates to window pixels and the
// check that a plot's x and y scales agree.
#include <QtGlobal>
#include <algorithm>
#include <array>
#include <vector>

/// Most points a fill polygon holds.
constexpr int maxpolygonpunkte = 5000;

/// One point of a fill polygon in device units.
struct tpolypunkt {
    qint32 x = 0; ///< column
    qint32 y = 0; ///< row
};

/// The kernel's polygon buffer: points 1 to `anz` of `poly` are used
/// (index 0 stays unused), at most `maxpolygonpunkte`.
struct tfillpoly {
    qint32 anz = 0;                                     ///< number of points in use
    std::array<tpolypunkt, maxpolygonpunkte + 1> poly{}; ///< the points, from index 1
};

/// A rectangle of whole numbers: left, top, right and lower edge.
struct IntRect {
    qint32 left = 0;   ///< left edge
    qint32 top = 0;    ///< top edge
    qint32 right = 0;  ///< right edge
    qint32 bottom = 0; ///< lower edge
    bool operator==(const IntRect&) const = default;
};

/// 1 for x >= 0, otherwise -1.
double vorzeichen(double x);
/// Sine divided by cosine of an angle in radians.
double tangens(double winkel);
/// The fourth root for x > 0, else 0.
double viertewurzel(double x);

/// Slope of the line through two points; a vertical line gets dy / 1e-16,
/// a horizontal one 1e-16, two equal points 0.
double steigung(double x1, double y1, double x2, double y2);
/// y = m x + b through two points (dx exactly 0 counts as 1e-10).
void geradengleichung(double& m, double& b, double x1, double y1, double x2, double y2);
/// Intersection of the lines through (x1,y1)-(x2,y2) and (x3,y3)-(x4,y4).
/// Parallel lines give false and a far point (coordinate 1.63e16) on the
/// first line's slope through the mean of the two first points.
bool geradenschnittpunkt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                         double x4, double y4);
/// As `geradenschnittpunkt`, true only when the point lies on both segments
/// (within 1e-6). The point is returned in both cases.
bool streckenschnittpunkt(double& x, double& y, double x1, double y1, double x2, double y2, double x3, double y3,
                          double x4, double y4);

/// The angle terms of a line that the intersections work with: the tangent
/// of its angle and of the angle's complement, gone through the angle from
/// its slope. Worked out once, they serve every intersection with the line.
struct Geradenwinkel {
    double t = 0; ///< tangent of the angle
    double c = 0; ///< tangent of 90 degrees minus the angle
};
/// The angle terms of the line through two points.
Geradenwinkel geradenwinkel(double x1, double y1, double x2, double y2);
/// As `streckenschnittpunkt`, with the angle terms of both lines given
/// (the same result to the last bit).
bool streckenschnittpunktmit(double& x, double& y, double x1, double y1, double x2, double y2,
                             const Geradenwinkel& g1, double x3, double y3, double x4, double y4,
                             const Geradenwinkel& g2);
/// How far beyond its ends a segment still takes an intersection point.
constexpr double kParallelTolerance = 1e-06;
/// The range of a segment along one axis, widened by that tolerance: the
/// bounds the intersections test their points against.
struct Streckenspanne {
    double unten, oben;
    Streckenspanne(double a, double b)
        : unten(std::min(a, b) - kParallelTolerance), oben(std::max(a, b) + kParallelTolerance)
    {
    }
    bool enthaelt(double v) const { return unten < v && v <= oben; }
    /// False when no value lies in both.
    bool trifft(const Streckenspanne& s) const { return unten < s.oben && s.unten < oben; }
};
/// False where `streckenschnittpunkt` of the two segments is surely false:
/// their ranges in x or in y, widened by its tolerance, do not meet. (True
/// says nothing: the exact test decides.)
inline bool streckenkaestentreffen(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                                   double y4)
{
    // A point in both ranges of an axis lies above both lower bounds and at
    // most at both upper ones: then each lower bound lies below the other
    // upper one.
    return Streckenspanne(x1, x2).trifft(Streckenspanne(x3, x4)) &&
           Streckenspanne(y1, y2).trifft(Streckenspanne(y3, y4));
}
/// Clips the polygon in place to the rectangle (edges in the order xmin,
/// ymin, xmax, ymax). A polygon of fewer than 3 points comes out empty.
void clippepolygon(tfillpoly& polygon, double xmin, double ymin, double xmax, double ymax);
/// A point of a clipped polygon, where the cut put it (not rounded).
struct Clippunkt {
    double x = 0;
    double y = 0;
};
/// The polygon's points clipped to the rectangle as `clippepolygon` cuts
/// them, but all of them and unrounded: a cut can add more corners than a
/// tfillpoly holds, and a fine fill's corners lie closer than a unit.
/// Fewer than 3 points give none.
std::vector<Clippunkt> geclipptepunkte(const tfillpoly& polygon, double xmin, double ymin, double xmax,
                                       double ymax);
/// True when the rectangles overlap; touching along an edge counts.
bool rechteckeueberlappen(const IntRect& r1, const IntRect& r2);

/// Window column of a free-drawing x coordinate; 0 when it cannot be
/// computed.
qint32 realzupixelx(double x, double xma, double fakx, double xpp, double vergroesserungstandard,
                    double vergroesserung, qint32 hori, qint32 clientlinks);
/// Window row of a free-drawing y coordinate (rows counted downwards); 0
/// when it cannot be computed.
qint32 realzupixely(double y, double yma, double faky, double ypp, double vergroesserungstandard,
                    double vergroesserung, qint32 verti, qint32 clientoben, qint32 clienthoehe);

/// Checks that the user window (x1..x2, y1..y2) is drawn to the same scale
/// in x and y on the plot space (xp1..xp2, yp1..yp2). When the ratios differ
/// by more than 1 %, asks ("Maßstäbe") whether to widen the x range, the y
/// range or to leave both. Returns the chosen button (1 adapt x, 2 adapt y,
/// 3 leave) or 0 when nothing was asked.
int pruefemassstaebe(double& x1, double& x2, double& y1, double& y2, double xp1, double xp2, double yp1, double yp2);

#pragma once
// A grid over the points of a triangulation run, so that the advancing
// front finds its start pair, its apex and its overlapping triangles by
// looking at nearby points and triangles only. Every answer equals the one
// of a scan over all points and triangles with the same arithmetic: the
// grid only decides which points and triangles are looked at, and it looks
// at every one that could change the answer.
#include <QtGlobal>

#include <cmath>
#include <vector>

namespace netzformeln
{

/// Twice the signed area of (a, b, p), positive when p lies left of a->b,
/// in the summation order the tie rules depend on.
inline double frontflaeche(double xa, double ya, double xb, double yb, double xp, double yp)
{
    return (xa + xb) * (yb - ya) + (xb + xp) * (yp - yb) + (xp + xa) * (ya - yp);
}

/// Twice the cosine of the angle at p seen over the edge a-b, from the
/// squared lengths ap2, bp2 and ab2: a smaller value is a larger angle.
inline double winkelmass(double ap2, double bp2, double ab2)
{
    return (ap2 + bp2 - ab2) / std::sqrt(ap2 * bp2);
}

/// The angle measure of p over the edge a-b (ab2: its squared length) when
/// p lies left of a->b by more than the net's tolerance (twice the area
/// above 0.0001); false otherwise.
inline bool spitzenmass(double xa, double ya, double xb, double yb, double ab2, double xp, double yp, double& v)
{
    if (!(frontflaeche(xa, ya, xb, yb, xp, yp) > 0.0001))
        return false;
    const double ap2 = (xp - xa) * (xp - xa) + (yp - ya) * (yp - ya);
    const double bp2 = (xp - xb) * (xp - xb) + (yp - yb) * (yp - yb);
    v = winkelmass(ap2, bp2, ab2);
    return true;
}

/// The closed inside test's edge value of (mx, my) against the edge u->w.
inline double kantenwert(double xu, double yu, double xw, double yw, double mx, double my)
{
    return xu * (yw - my) + xw * (my - yu) + mx * (yu - yw);
}

} // namespace netzformeln

/// Points 1..n of a run sorted into square cells of about one point each,
/// and the run's triangles sorted into the cells their bounding boxes cover.
class Netzgitter
{
  public:
    /// True when every coordinate is finite and 0 or between 1e-30 and 1e30
    /// in magnitude: then no square or product of the run's formulas
    /// overflows or underflows, and the grid gives the scan's answers.
    static bool passt(const double* x, const double* y, qint32 n);

    /// x, y: 1-based coordinates of the points 1..n (they must pass passt).
    Netzgitter(const double* x, const double* y, qint32 n);

    /// True when two points lie at the same place (found by hashing).
    bool hatdoppelte() const;

    /// The closest pair p < q by the scan's rule: among equal distances the
    /// last pair in the order (1,2), (1,3) … (2,3) … wins; no pair when every
    /// distance exceeds 1e20. False when there is none.
    bool naechstespaar(qint32& p, qint32& q) const;

    /// The points other than a and b that lie left of a->b (twice the area
    /// above 0.0001) and see the edge under the largest angle (the smallest
    /// angle measure, at most 2.0), in ascending order. Empty when none.
    std::vector<qint32> spitzen(qint32 a, qint32 b) const;

    /// Enters triangle k with the corners A, B, C.
    void dreieckeintragen(qint32 k, qint32 A, qint32 B, qint32 C);

    /// True when one of the sample points (mx[i], my[i]), i < 4, lies inside
    /// (closed test) one of the entered triangles, whose corners are read
    /// from inz (1-based, three entries a triangle).
    bool probeninnen(const double (&proben)[4][2], const qint32* inz) const;

  private:
    qint32 spalte(double x) const;
    qint32 zeile(double y) const;
    qint32 zellevon(double x, double y) const { return zeile(y) * nx_ + spalte(x); }
    /// Columns i0..i1 of row j that may hold points left of a->b.
    void linkespalten(qint32 j, double xa, double ya, double dx, double dy, qint32& i0, qint32& i1) const;

    const double* x_;                          // 1-based point coordinates
    const double* y_;
    qint32 n_;                                 // number of points
    double xmin_ = 0, ymin_ = 0;               // lower left corner of the grid
    double h_ = 1;                             // side of a cell
    qint32 nx_ = 1, ny_ = 1;                   // columns and rows
    std::vector<qint32> beginn_;               // points of cell z: eintraege_[beginn_[z] .. beginn_[z + 1])
    std::vector<qint32> eintraege_;            // point numbers, ascending within each cell
    double rand_ = 0;                          // margin around a triangle's box against rounding
    double klein_ = 0;                         // boxes smaller than this go to the checked-always list
    std::vector<std::vector<qint32>> dreiecke_; // per cell: triangles whose box covers it
    std::vector<qint32> immer_;                // slender triangles, tested for every sample
};

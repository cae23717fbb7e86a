#pragma once
// The inside test of the polygon class (tschraff::punktistdrin without the
// vertical vote) for many points of one polygon, as the DXF writer needs it
// for the centroids of up to 10,000 triangles of a 5,000-corner fill.
#include "graphics/schraff.h"

#include <vector>

/// Answers tschraff::punktistdrin(x, y, false) of one polygon, faster. The
/// test casts a horizontal ray across the polygon's box and counts the sides
/// it meets left of the point, with the same segment intersection. A side
/// whose y range stays more than a unit away from the ray cannot meet it (the
/// intersection tolerance is far smaller), so the sides are filed by height
/// and only those filed under the ray's height are tried.
class PolygonInsideTest
{
  public:
    /// Files the sides of the polygon, which must outlive the test unchanged.
    explicit PolygonInsideTest(const tschraff& polygon);
    /// True when (xs, ys) lies inside.
    bool inside(double xs, double ys) const;

  private:
    qint32 bucketOf(double y) const;

    const std::vector<double>& x_;
    const std::vector<double>& y_;
    qint32 anz_;
    double xmin_ = 1e20, xmax_ = -1e20, ymin_ = 1e20, ymax_ = -1e20;
    qint32 buckets_ = 1;
    double height_ = 1;
    std::vector<std::vector<qint32>> sides_; // per height band: the sides (by end point) that may cross it
};

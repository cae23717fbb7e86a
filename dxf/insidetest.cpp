/*
 * Answers many inside questions about one polygon. The constructor takes the bounding box and
 * files every side under each height band it touches; inside() then rejects points outside the box
 * and tries only the sides of the band at the point's height. An odd number of crossings left of
 * the point means inside. Points count from 1, and sides carry the number of their end point.
 */
#include "dxf/insidetest.h"

#include "base/geometrie.h"

#include <algorithm>
#include <cmath>

namespace
{
// Most height bands.
constexpr qint32 kMaxBuckets = 2048;
} // namespace

PolygonInsideTest::PolygonInsideTest(const tschraff& polygon)
    : x_(polygon.x), y_(polygon.y), anz_(polygon.anz)
{
    for (qint32 i = 1; i <= anz_; ++i) {
        xmin_ = std::min(xmin_, x_[size_t(i)]);
        xmax_ = std::max(xmax_, x_[size_t(i)]);
        ymin_ = std::min(ymin_, y_[size_t(i)]);
        ymax_ = std::max(ymax_, y_[size_t(i)]);
    }
    if (anz_ < 3)
        return;
    buckets_ = std::clamp<qint32>(anz_, 1, kMaxBuckets);
    // The 2 is a margin of one unit below and above the box, which keeps the height positive for a
    // flat polygon: y from 0 to 8 with 5 points gives bands of 10 / 5 = 2.
    height_ = (ymax_ - ymin_ + 2) / buckets_;
    sides_.assign(size_t(buckets_), {});
    // Side i runs from point i - 1 to point i; side 1 is the closing side.
    for (qint32 i = 1; i <= anz_; ++i) {
        const double ya = y_[size_t(i == 1 ? anz_ : i - 1)], yb = y_[size_t(i)];
        const qint32 a = bucketOf(std::min(ya, yb) - 1), b = bucketOf(std::max(ya, yb) + 1);
        for (qint32 k = a; k <= b; ++k)
            sides_[size_t(k)].push_back(i);
    }
}

qint32 PolygonInsideTest::bucketOf(double y) const
{
    const double k = std::floor((y - (ymin_ - 1)) / height_);
    return qint32(std::clamp(k, 0.0, double(buckets_ - 1)));
}

bool PolygonInsideTest::inside(double xs, double ys) const
{
    if (anz_ < 3 || xs < xmin_ || xs > xmax_ || ys < ymin_ || ys > ymax_)
        return false;
    int count = 0;
    for (qint32 i : sides_[size_t(bucketOf(ys))]) {
        const size_t v = size_t(i == 1 ? anz_ : i - 1);
        double sx, sy;
        if (streckenschnittpunkt(sx, sy, xmin_, ys, xmax_, ys, x_[v], y_[v], x_[size_t(i)], y_[size_t(i)]) &&
            sx < xs)
            ++count;
    }
    return count % 2 == 1;
}

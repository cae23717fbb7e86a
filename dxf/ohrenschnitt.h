#pragma once
// Triangulation of a simple polygon by ear clipping: the triangles cover the
// polygon exactly and nothing outside it, whatever its shape (convex,
// concave, with collinear corners). The DXF fills use it; the Delaunay
// mesh of the iso-line plot (tplotisos::autonetz) serves the other users.
#include <QtGlobal>

#include <array>
#include <vector>

/// One triangle: three corner indices (0-based) into the polygon.
using Dreieck = std::array<qint32, 3>;

/// Triangulates the polygon of n = x.size() corners (not closed: the last
/// corner is not a copy of the first). Repeated and collinear corners add
/// no triangle. A self-intersecting outline still gives triangles along
/// the outline (the result then covers it only approximately).
std::vector<Dreieck> ohrenschneiden(const std::vector<double>& x, const std::vector<double>& y);

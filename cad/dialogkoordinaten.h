#pragma once
// Small dialogs for typing coordinates, opened from the property dialogs of
// the drawing objects: a line's end point in polar form or as offsets, the
// four points of a Bezier curve and the points of a polygon page by page.
// `einheit`, `einheitx` and `einheity` are the unit texts of the
// coordinates handed in by the editor. Each returns true after OK, when
// the values have been written back; Cancel changes nothing.
#include <QString>

class tobjekt_mincad;

/// a, or a + "/" + b when the two texts differ: the unit of values that mix
/// both axes (a radius).
QString koordtextverbinden(const QString& a, const QString& b);

/// "Polarkoordinaten": start point, radius and angle (degrees) of the line
/// (x1, y1)-(x2, y2); OK moves the end point to start + radius at the angle.
bool polarkoordinateneingeben(double& x1, double& y1, double& x2, double& y2, const QString& einheit);
/// "Delta Koordinaten": start point and the offsets dx, dy of the end point.
bool deltakoordinateneingeben(double& x1, double& y1, double& x2, double& y2, const QString& einheit);
/// "Koordinaten Bezierspline": the four points of a Bezier curve.
bool bezierkoordinateneingeben(tobjekt_mincad& objekt, const QString& einheitx, const QString& einheity);
/// "Koordinaten Polygon": the points of a polygon in pages of 12, with
/// "&vor" and "&zurück" for polygons of more than 12 points; OK writes every
/// point of the working copy back, Cancel discards every page's edits.
bool polygonkoordinateneingeben(tobjekt_mincad& objekt, const QString& einheitx, const QString& einheity);

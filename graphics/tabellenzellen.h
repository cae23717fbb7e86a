#pragma once
// The cell layout that the sheet's tables and the free drawing's tables
// share: coloured rectangles, centred cell texts, the column widths with
// their margin, the column lines, the title over the heading band and the
// row texts that shrink in rows lower than a text line.
#include "graphics/schraff.h"

#include <QString>

#include <functional>
#include <span>

namespace tabellenzellen
{

/// A straight line from (x1, y1) to (x2, y2).
void linie(double x1, double y1, double x2, double y2);

/// The text centred at (x, y), moved n lines down.
void text(double x, double y, double n, const QString& t);

/// Fills the rectangle x1..x2, y1..y2 with the colour, its corners added
/// (x1, y2), (x2, y2), (x2, y1), (x1, y1); the polygon stays in p.
void fuellen(tschraff& p, double x1, double x2, double y1, double y2, const rcolor_ext& farbe);

/// Adds the margin of one "W" to each of the shown columns' widths (which
/// hold their widest text); returns the table's width.
double breitenabschliessen(std::span<double> breiten);

/// The left edge and a line after each of the columns of the given widths,
/// from yoben down to yunten, starting at x; returns the widths' sum.
double spaltenlinien(double x, double yoben, double yunten, std::span<const double> breiten);

/// The title centred over the width at height y at the scale rmagueb,
/// narrowed to 0.9 of the width when it is wider; leaves the scale at
/// rmagtab.
void titel(const QString& name, double x, double breite, double y, double rmagueb, double rmagtab);

/// Writes one row's texts through `schreiben`. A row lower than a text line
/// (`zeilenhoehe` below `textzeile`) writes at a scale reduced in
/// proportion and then returns to rmagtab; a row of no height (rows out of
/// order) writes nothing rather than texts of no size.
void zeilentexte(double zeilenhoehe, double textzeile, double rmagtab, const std::function<void()>& schreiben);

} // namespace tabellenzellen

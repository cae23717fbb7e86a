#pragma once
// Steps that the values forms of the sheet tables and of the drawing's
// tables share: rows of a grid sorted by the depth in column 1, two value
// columns exchanged, and the dialog that asks which two.
#include <QString>
#include <functional>

namespace platform
{
class GridForm;
}

/// Reads a depth typed into a grid cell; false when it is no number.
using Tiefenleser = std::function<bool(const QString& text, double& wert)>;

/// Sorts the grid rows from row 2 on by the depth in column 1, ascending, by
/// exchanging each row with every later row of smaller depth; the cells
/// move from column 1 on (the row numbers in column 0 stay). True when a
/// row moved. Every depth must be readable (check them first).
bool gitterzeilensortieren(platform::GridForm& form, const Tiefenleser& tiefe);

/// Exchanges the grid columns of value columns a and b (grid columns a + 1
/// and b + 1) in every row from row `abzeile` on.
void gitterspaltentauschen(platform::GridForm& form, int a, int b, int abzeile);

/// The dialog "Spalten tauschen": value columns A and B (1..wertspalten)
/// and whether the headings go too (`mituberschrift` 5/6). True after OK,
/// with the choices stored; false after a cancel.
bool spaltentauschenwaehlen(int wertspalten, int& a, int& b, int& mituberschrift);

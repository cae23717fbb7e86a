#pragma once
// The property dialogs of the drawing objects and the vertex dialog.
//
// The editor opens `edit` on a double click on an object (or a right press
// with the selection tool) and `editknot` when the vertex tool presses on a
// vertex. Neither records an undo step: the caller takes its snapshot
// before and keeps it only when the object changed (for `editknot` the
// result code says which vertex step to record). Cancel gives the object
// back exactly as it was when the dialog opened, whatever earlier passes
// of the dialog (colours chosen, points typed, end points swapped) did.
#include <QString>
#include <QtGlobal>

#include <functional>

class tobjekt_mincad;

/// The property dialog of the object's kind: lines, rectangles and circles,
/// texts, polygons and Bezier curves here; tables and diagrams through the
/// hook below. `koordtextx`, `koordtexty` are the unit texts of x and y,
/// `my_mx` the ratio of the y scale to the x scale (circle radii),
/// `x_als_datum` 5 when x values are dates and times.
///
/// Outputs, reset on entry: `loeschen` delete the object; `alsstandard`
/// make its style the standard; `getstandard` give it the standard style;
/// `inpolywand` turn the rectangle or circle into a polygon; `hinvor` 0 stay,
/// 1 to the back, 2 to the front, 3 one back, 4 one forward, 5 and above to
/// layer hinvor - 4. The caller applies them.
///
/// True after OK, "&löschen", "in &Polygon umwandeln" and for tables and
/// diagrams; false for a deleted object, a picture (the caller opens its
/// placing dialog) and after Cancel.
bool edit(tobjekt_mincad& objekt, const void* hhwnd, const QString& koordtextx, const QString& koordtexty,
          double my_mx, bool& loeschen, bool& alsstandard, bool& getstandard, bool& inpolywand, qint32& hinvor,
          qint32 x_als_datum);

/// Results of the vertex dialog.
enum knotenergebnis : qint32 {
    knoten_nichts = 0,      ///< nothing shown, or a rectangle's or circle's vertex dialog cancelled
    knoten_unveraendert = 1, ///< the dialog closed and nothing changed
    knoten_bewegt = 2,      ///< the vertex moved: record a vertex move with its place from before
    knoten_eingefuegt = 3,  ///< a vertex was inserted before vertex inr: record an insertion
    knoten_geloescht = 4,   ///< vertex inr was deleted: record a deletion with its place from before
};

/// The vertex dialog of vertex `inr`: 1 or 2 of a line, rectangle or circle
/// (1 the first point, any other number the second), 1..n of a polygon, 0..3
/// of a curve. A polygon's dialog offers " einfügen " and " löschen " from
/// layer version 2 on. The result is a knotenergebnis; the caller records
/// the undo step it names (with the vertex's place taken before the call).
qint32 editknot(tobjekt_mincad& objekt, const void* hhwnd, qint32 inr, const QString& ktextx,
                const QString& ktexty, qint32 x_als_datum);

/// Removes vertex inr of a polygon that keeps at least 3 points; false for
/// every other object or vertex.
bool deleteknot(tobjekt_mincad& objekt, qint32 inr);
/// Inserts a vertex before vertex inr of a polygon, halfway from the vertex
/// before it; false for every other object or vertex.
bool insertknot(tobjekt_mincad& objekt, qint32 inr);


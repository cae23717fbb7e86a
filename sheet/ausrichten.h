#pragma once
// Rearranging the whole sheet: mirroring chosen kinds of objects about a
// vertical axis, the count of objects that carry a height offset, and the
// alignment form "Objekte ausrichten" (equal spacing or a fitted right edge
// in x; the picture's lower edge level, and with it the vertical scale,
// set so that the objects stand at the upper edge, the lower edge or in the
// middle of the drawing area). Each change is one undo step.
#include <array>
#include <vector>

/// The remembered choices of the mirror dialog (5 yes, 6 no), in dialog
/// order: profiles, profile texts, probings, probing depths, gauges, layer
/// polygons, CPTs, measured-value, inclinometer and penetrologger diagrams,
/// tables, rod 1, rod 2. They live while the program runs.
extern std::array<int, 13> spiegelwahl;
/// The choices at program start.
inline constexpr std::array<int, 13> kSpiegelwahlstart = {5, 6, 5, 6, 5, 5, 5, 5, 5, 5, 5, 5, 5};

/// The mirror dialog (command 322).
void objektespiegeln();
/// Mirrors the chosen kinds about x = achse (one undo step).
void spiegelnum(double achse);
/// Objects with a height offset.
int hoehenversatzzahl();
/// The report of command 316.
void zaehlehoehenversatz();

/// The alignment form's remembered state and its work.
struct Ausrichtung {
    int vertikal = 0;              ///< 0 none, 1 upper edge, 2 lower edge, 3 centred, 4 centred with scale
    int horizontal = 0;            ///< 0 none, 1 equal spacing, 2 fit the right edge
    bool infoan = true;            ///< the Info button is enabled (it follows the clicks on the horizontal choices)
    double vabstand = 0;           ///< distance from the edge for alignment at the upper or lower edge
    double vmasstabfaktor = 100;   ///< step of the vertical scale for centring with scale
    double xmin = 0, xmax = 0;     ///< smallest and largest x of the last collection
    double ymin = 0, ymax = 0;     ///< lowest base and highest top of the last collection

    /// The form (command 402); true when the document changed.
    bool zeigen();
    /// Equal spacing (mode 0) or fit (mode 1); true when the document changed.
    bool horizontalausrichten(int mode);
    /// Vertical alignment of type 1..4; true when the document changed.
    bool vertikalausrichten(int typ);
};
/// The program's alignment form.
Ausrichtung& ausrichtung();

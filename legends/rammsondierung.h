#pragma once
// The drawing of a dynamic probing on the sheet: its blow-count diagram
// (bars coloured by the density classes, the staircase cut at the far edge,
// grids, labels, texts, groundwater) and its value table in column pairs.
// Both draw in the scene's user coordinates: x along the sheet, y as height.
#include "profiles/profildaten.h"

class tlrslegende;

/// The program-wide switches the probing drawing reads (5 yes, 6 no).
struct Rammschalter {
    int farbig = 6;                ///< bars filled with the class colours of the legend
    int uebermaxbeschriften = 6;   ///< counts beyond the far edge are written beside it
    int grundwasser = 6;           ///< the groundwater line is drawn
    const tlrslegende* legende = nullptr; ///< the class table (none: no colouring)
};

/// Number of 10 cm steps drawn in the diagram: i = 1, 2, ... while the count
/// is not negative and the step's lower edge lies within szt (at most 501).
int rammstufen(const lrs& p);
/// Number of counts before the first negative one (at most 501).
int rammwerte(const lrs& p);

/// Draws the diagram of one probing. Repairs szb and szt of 0 or less to 1
/// (stored); leaves fill entry 1 as it found it and the character size at
/// schriftgroessetiefen.
void zeichnerammsondierung(lrs& p, const Rammschalter& s);

/// Draws the value table of one probing (nothing when mittabelle is 6 or
/// there are no counts).
void zeichnelrstabelle(const lrs& p);

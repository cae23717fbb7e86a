#pragma once
// The sheet's geometry: its height, margins, scales and the world rectangle
// of the drawing area. Sheet units are millimetres; world units are metres.
#include "base/dateiliste.h" // holeeinheitfaktor, the metres per length unit

extern double bezugsblatthoehe; ///< reference sheet height, 297 mm
extern double blatthoehe;       ///< sheet height in mm
extern double blattfaktor;      ///< blatthoehe / bezugsblatthoehe
extern double blattrandlinks, blattrandrechts, blattrandoben, blattrandunten; ///< margins in mm
extern double relrandlinks, relrandrechts, relrandoben, relrandunten; ///< margins as fractions of the sheet height
extern double relblattbreite;   ///< working value: a right end as a fraction of the sheet height
extern double rechterrand;      ///< world x at the right end of the drawing area (length units)
extern double unterebildrand;   ///< world y at the lower edge of the drawing area
extern double massstabx, massstaby; ///< drawing scales 1:n
extern int koordinatensystem;   ///< kind of coordinate system of the sheet

/// Horizontal scale divided by the metres per length unit.
double holemassstabx();
/// Vertical scale divided by the metres per length unit.
double holemassstaby();

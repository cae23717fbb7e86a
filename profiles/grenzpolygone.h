#pragma once
// The three boundary polygons of a dynamic probing: their lines in the
// blow-count diagram, the colour exemption of the bars, and the two dialogs
// that edit them.
#include "profiles/profildaten.h"

#include <functional>

/// Draws the polygons that form lines (darstellen 5, nichteinfaerben 6)
/// with their two texts, in the probing diagram's map and pen. Rows given
/// upside down are put right in the record.
void zeichnegrenzpolygone(lrs& p);

/// The polygon (1..3) that exempts the 10 cm step s (1-based) from the
/// class colouring, or 0: the last polygon with darstellen and
/// nichteinfaerben 5 that has a row with von < middle depth < bis.
int grenzpolygonausnahme(const lrs& p, int s);

/// The dialog "Grenzpolygon" of the three polygons. Abbruch restores them;
/// OK marks the document changed (through `geaendert`) when they differ.
void grenzpolygoneeditieren(lrs& p, const std::function<void()>& geaendert);

/// The value dialog of polygon k; negative depths and blow counts become 0
/// with a message.
void grenzpolygonwerte(lrs& p, int k);

#pragma once
// Attaches the sheet operations of the object kinds that exist to their
// rows of sheet/blattobjekte.h: profiles and wells, dynamic probings,
// multi-level gauges, the two measuring rods, the measured-value diagrams,
// the layer polygons and the probing legend.

/// Attaches every kind above (start-up; the kinds' objects may come later).
void blattartenanmelden();

#pragma once
// The document blocks of the drawing kernel's tables: the hatching table,
// the soil patterns, font slot 0, the eleven named pens, the SEP long-text
// assignment, and the name of the stroke font.

/// Attaches those tables to their blocks of the document registry.
void grafikbloeckeeintragen();

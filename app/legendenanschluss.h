#pragma once
// Attaches the soil and consistency legend, the soil-type legend form, the
// general legend and the text legend to the shell: start-up rows, document
// and settings blocks, scene-paint rows, the legend chooser (2002) and
// message 2049.

/// Start-up rows: the soil and consistency legend (8), the general legend
/// (10), the forms (12) and the text legend (13), which attaches all four.
void bodkonlegendeanlegen();
void allgemeinlegendeanlegen();
void legendenformenanlegen();
void textlegendeanmelden();
/// Detaches and frees them (in the reverse order).
void textlegendeabmelden();
void legendenformenfreigeben();
void allgemeinlegendefreigeben();
void bodkonlegendefreigeben();
/// Only the four legends' document blocks (tests that register blocks by hand).
void legendenbloeckeeintragen();

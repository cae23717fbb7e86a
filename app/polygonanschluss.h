#pragma once
// Attaches the layer polygons to the program: their object, document block,
// scene row, commands 601 to 608 and the mouse tools.

/// Creates the polygon object and registers everything (start-up).
void schichtpolygoneanmelden();
/// Removes the polygon object (program end).
void schichtpolygonefreigeben();

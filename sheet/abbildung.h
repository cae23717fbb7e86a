#pragma once
// Client pixels to sheet points: the world point (length unit, heights) of
// the drawing area and the sheet millimetres from the lower left sheet
// corner, through the current view (scroll offsets, zoom, client rectangle).

/// A point of the sheet.
struct Blattpunkt {
    double x = 0; ///< world x or millimetres to the right
    double y = 0; ///< world height or millimetres upwards
};

/// The world point under client pixel (px, py); false when the sheet has no
/// drawing area yet (the point is then 0, 0).
bool pixelzuwelt(int px, int py, Blattpunkt& p);
/// The sheet millimetres under client pixel (px, py); false without a sheet.
bool pixelzumillimeter(int px, int py, Blattpunkt& p);
/// World units per client pixel at the current zoom, in x and y (0 without a sheet).
Blattpunkt weltjepixel();
/// The client pixel nearest to the world point (x, y); false without a sheet.
bool weltzupixel(double x, double y, int& px, int& py);

#pragma once
// Drawing steps that the measurement diagrams share besides the box and the
// depth grid (diagrams/diagrammrahmen.h): a grid line across the value axis
// with its label and the text under a diagram. Every coordinate is a world
// coordinate of the profile section; the pen and text size in force are
// used.
#include "diagrams/diagrammrahmen.h"

#include <QString>

/// A grid line across the value axis at x from top to foot, with its label
/// reading upward above the top edge; `breitest` keeps the widest label
/// measured as horizontal text.
void wertelinie(double x, double top, double foot, const QString& label, double& breitest);

/// The text under a diagram, centred 1.5 lines below (ax, foot); a "#"
/// splits it into two lines.
void textunterdiagramm(double ax, double foot, const QString& text);

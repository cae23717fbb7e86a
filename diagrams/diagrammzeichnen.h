#pragma once
// Drawing steps that the measurement diagrams share: the decimals of an
// axis label, a grid line across the value axis with its label, the depth
// grid with its labels and the text under a diagram. Every coordinate is a
// world coordinate of the profile section; the pen and text size in force
// are used.
#include "diagrams/diagrammrahmen.h"

#include <QString>

/// Most grid lines of one axis: a document may hold a step so small that
/// the lines would never end.
constexpr int kMaxGitterlinien = 1000;

/// The decimals worth writing of z: of its first four decimals the last one
/// that is not 0, counting from the fourth down to the second; else 1.
int signifikantestellen(double z);

/// A grid line across the value axis at x from top to foot, with its label
/// reading upward above the top edge; `breitest` keeps the widest label
/// measured as horizontal text.
void wertelinie(double x, double top, double foot, const QString& label, double& breitest);

/// The depth grid of a box: a line every `dhoehe` from the top edge down to
/// `hoehe`, with labels (mitlabels) left of the box when the values grow to
/// the right (rechts), else right of it. Nothing when the step is not
/// positive.
void tiefengitter(double links, double breite, double top, double hoehe, double dhoehe, bool mitlabels,
                  bool rechts);

/// The text under a diagram, centred 1.5 lines below (ax, foot); a "#"
/// splits it into two lines.
void textunterdiagramm(double ax, double foot, const QString& text);

/// The outline of a diagram's box in the sheet's pen for measurement
/// diagrams; the pen in force before is restored afterwards.
void diagrammkasten(const Diagrammgeometrie& g);

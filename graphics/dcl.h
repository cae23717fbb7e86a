#pragma once
// Records shared by the plotting kernel and its callers: pen-table entries
// and the point list of filled polygons and clip polygons (tfillpoly and the
// colour record rcolor_ext come from the shared base routines).
#include "base/geometrie.h"
#include "base/zahlen.h"

#include <QtGlobal>

#include <array>

/// Most points a filled polygon or clip polygon may hold.
constexpr int kMaxFillPoints = maxpolygonpunkte;
/// Number of entries of the pen table (numbered 1..101).
constexpr int kPenTableSize = 101;
/// Number of entries of the fill-colour table (numbered 1..100).
constexpr int kFillColourTableSize = 100;

/// One entry of the kernel's pen table.
struct rstifttype_ext {
    float penwidth = 0.2f; ///< line width in sheet millimetres
    quint8 r = 0;          ///< red
    quint8 g = 0;          ///< green
    quint8 b = 0;          ///< blue
    quint8 frei = 0;       ///< spare byte
};

/// One point of a point list, in device units (window pixels on the screen).
using tfillpunkt = tpolypunkt;

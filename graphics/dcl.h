#pragma once
// Records shared by the plotting kernel and its callers: colours, pen-table
// entries and the point list of filled polygons and clip polygons.
#include "base/zahlen.h"

#include <QtGlobal>

#include <array>

#if __has_include("base/geometrie.h")
#include "base/geometrie.h"
#define QUOR_SHARED_FILLPOLY 1
#endif

/// Most points a filled polygon or clip polygon may hold.
constexpr int kMaxFillPoints = 5000;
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

#ifdef QUOR_SHARED_FILLPOLY
/// One point of a point list, in device units (window pixels on the screen).
using tfillpunkt = tpolypunkt;
#else
/// One point of a point list, in device units (window pixels on the screen).
struct tfillpunkt {
    qint32 x = 0; ///< x
    qint32 y = 0; ///< y
};

/// The point list of a filled polygon or a clip polygon: points 1..anz of poly
/// are used (slot 0 is spare), at most kMaxFillPoints.
struct tfillpoly {
    qint32 anz = 0;                                  ///< number of points
    std::array<tfillpunkt, kMaxFillPoints + 1> poly; ///< the points, 1-based
};
#endif

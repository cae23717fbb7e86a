#pragma once
// The sheet the drawing tests of the diagrams draw on.
#include "base/blatt.h"
#include "diagrams/diagrammrahmen.h"

/// The test sheet: 41.58 by 29.7 metres on 1.4 by 1 plot units of a 297 mm
/// sheet, the same scale across and down; sets the sheet's right edge and
/// returns the mapping the scene paint hands the diagrams.
inline Diagrammabbildung testblatt()
{
    rechterrand = 41.58;
    Diagrammabbildung a;
    a.blho = 297;
    a.xpb = 1.4;
    a.xmb = 41.58;
    a.yma = 75;
    a.ymb = 104.7;
    return a;
}

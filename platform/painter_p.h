#pragma once
// Inside the platform layer: the QPainter behind a Painter.
#include "platform/painter.h"

#include <QPainter>

namespace platform {
class PainterImpl {
public:
    QPainter painter;
    int rasterChanges = 0;
    RasterMode mode = RasterMode::Copy;
    QRect clipRect;           // the last clip rectangle; polygon clips are cut with it
    bool hasClipRect = false; // a clip rectangle is set
    bool clipIsRect = false;  // the painter's clip is exactly clipRect (no polygon cut into it)
};
} // namespace platform

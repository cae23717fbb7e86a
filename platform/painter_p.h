#pragma once
// Inside the platform layer: the QPainter behind a Painter.
#include "platform/painter.h"

#include <QPainter>
#include <QRegion>

namespace platform {
struct RecordingData;

// What decides the clip of a painter (see below), kept by saveClip.
struct ClipState {
    bool clipped = false; // the painter clips at all
    QRect clipRect;
    bool hasClipRect = false;
    bool clipIsRect = false;
    QRegion region; // the painter's clip when it is not clipRect
    QRect visible;
};

class PainterImpl {
public:
    QPainter painter;
    int rasterChanges = 0;
    RasterMode mode = RasterMode::Copy;
    QRect clipRect;           // the last clip rectangle; polygon clips are cut with it
    bool hasClipRect = false; // a clip rectangle is set
    bool clipIsRect = false;  // the painter's clip is exactly clipRect (no polygon cut into it)
    QRegion clipRegion;       // the painter's clip when it is not clipRect (a polygon, cut)
    ClipState savedClip;      // the clip saveClip kept
    // A raster target: what can show of it (the image cut with the clip
    // rectangle) and the pen's reach beyond a line's ends, so that lines
    // wholly outside are left out before Qt strokes them.
    bool raster = false;
    QRect image;    // the whole raster
    QRect visible;  // the raster cut with the clip rectangle
    int reach = 2;  // pixels a stroke can reach beyond its end points
    // The pen setPen made last, kept for the next call with the same width
    // and colour (making a QPen allocates).
    QPen pen;
    int penWidth = -1;
    quint32 penRgb = 0;
    // Where the calls sent to Qt are recorded (tests and benchmarks), or null.
    RecordingData* recording = nullptr;
    // Records the painter's clip as it now stands.
    void recordClip();
};
} // namespace platform

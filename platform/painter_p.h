#pragma once
// Inside the platform layer: the QPainter behind a Painter.
#include "platform/painter.h"

#include <QPainter>
#include <QRegion>

namespace platform {
struct RecordingData;
class PageSplitter;

/// False while tests have switched off the leaving out of what cannot show.
bool leaveOutHiddenStrokes();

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
    bool clipped = false;     // a clip is set at all
    ClipState savedClip;      // the clip saveClip kept
    // A target whose visible part is known (a raster, a printed page, a
    // metafile's frame): what
    // can show of it (that part cut with the clip rectangle) and the pen's
    // reach beyond a line's ends, so that what lies wholly outside is left
    // out before Qt strokes it.
    bool bounded = false;
    QRect image;    // what can show of the whole target
    QRect visible;  // that cut with the clip rectangle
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
    // Hands the clip as it now stands (clipped, clipRect or clipRegion) to
    // the page walk or to Qt.
    void applyClip();
    // The pages of a print walk (see pages_p.h): while set, the calls above
    // keep their state here and the pages draw, each what reaches it.
    PageSplitter* pages = nullptr;
};
} // namespace platform

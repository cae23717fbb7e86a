#pragma once
// Inside the platform layer: what a painter on a canvas sent to Qt while a
// recording was on (tests and benchmarks replay it with a plain QPainter;
// see PaintRecording in testsupport.h).
#include "platform/fonts.h"
#include "platform/picture.h"

#include <QFont>
#include <QPoint>
#include <QRect>
#include <QRegion>

#include <vector>

namespace platform {

/// One call, with its values or the index of its data.
struct RecordedCall {
    enum Kind : quint8 {
        Begin,      ///< a new painter begins: no clip, copy mode, Qt's default pen
        Pen,        ///< a = width, b = colour 0xRRGGBB
        Mode,       ///< a = the RasterMode
        NoClip,     ///< clipping switched off
        ClipRect,   ///< rect
        ClipRegion, ///< a = index in regions
        Line,       ///< a, b to c, d
        Fill,       ///< a = first point, b = count, c = colour
        Text,       ///< a = index in texts
        Picture,    ///< a = index in pictures
    } kind = Line;
    int a = 0, b = 0, c = 0, d = 0;
    QRect rect;
};

/// A call of `kind` with its numbers (the rest nil).
inline RecordedCall recordedCall(RecordedCall::Kind kind, int a = 0, int b = 0, int c = 0, int d = 0)
{
    RecordedCall call;
    call.kind = kind;
    call.a = a;
    call.b = b;
    call.c = c;
    call.d = d;
    return call;
}

/// The characters of one text with their cell references.
struct RecordedText {
    LogFont font;                       ///< the font at its cell height
    std::vector<CharacterPlace> places; ///< the characters and their cells
    quint32 rgb = 0;                    ///< the colour
};

/// A picture stretched into a rectangle.
struct RecordedPicture {
    platform::Picture picture;         ///< the picture (shared)
    int x = 0, y = 0, w = 0, h = 0;    ///< corner and signed size
    bool transparent = false;          ///< ANDed with what lies below
    bool whiteFirst = false;           ///< the rectangle is filled white first
};

/// The calls in their order and their data.
struct RecordingData {
    std::vector<RecordedCall> calls;
    std::vector<QPoint> points;
    std::vector<QRegion> regions;
    std::vector<RecordedText> texts;
    std::vector<RecordedPicture> pictures;
};

/// The recording new painters on a canvas write into (null: none).
RecordingData* canvasRecording();
void setCanvasRecording(RecordingData* recording);

/// The font whose cell is `cellHeight` pixels high, as characters are drawn
/// in (defined in fonts.cpp).
QFont fontForCell(const LogFont& lf, int cellHeight);

} // namespace platform

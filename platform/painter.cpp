#include "platform/painter.h"

#include "platform/canvas.h"
#include "platform/canvas_p.h"
#include "platform/pages_p.h"
#include "platform/painter_p.h"
#include "platform/paintrecording_p.h"

#include <QPolygon>
#include <QRegion>
#include <algorithm>

namespace platform {

namespace {
// Tests switch it off to compare the paint with everything stroked.
bool g_verborgenesauslassen = true;
// Where new painters on a canvas record their calls (tests, benchmarks).
RecordingData* g_recording = nullptr;
} // namespace

void setLeaveOutHiddenStrokes(bool on) { g_verborgenesauslassen = on; }

RecordingData* canvasRecording() { return g_recording; }
void setCanvasRecording(RecordingData* recording) { g_recording = recording; }

void PainterImpl::recordClip()
{
    RecordedCall c;
    if (!painter.hasClipping()) {
        c.kind = RecordedCall::NoClip;
    } else if (clipIsRect) {
        c.kind = RecordedCall::ClipRect;
        c.rect = clipRect;
    } else {
        c.kind = RecordedCall::ClipRegion;
        c.a = int(recording->regions.size());
        recording->regions.push_back(clipRegion);
    }
    recording->calls.push_back(c);
}
bool leaveOutHiddenStrokes() { return g_verborgenesauslassen; }

void PainterImpl::applyClip()
{
    if (pages) {
        pages->clipChanged();
        return;
    }
    if (!clipped)
        painter.setClipping(false);
    else if (clipIsRect)
        painter.setClipRect(clipRect);
    else
        painter.setClipRegion(clipRegion, Qt::ReplaceClip);
    if (recording)
        recordClip();
}

Painter::Painter(Canvas& canvas) : d(new PainterImpl)
{
    d->painter.begin(&canvas.impl()->image);
    d->bounded = true;
    d->recording = g_recording;
    if (d->recording)
        d->recording->calls.push_back(recordedCall(RecordedCall::Begin));
    d->image = d->visible = canvas.impl()->image.rect();
    setPen(0, 0);
}

Painter::Painter(PainterImpl* impl) : d(impl) { setPen(0, 0); }

Painter::~Painter()
{
    if (d->painter.isActive())
        d->painter.end();
    delete d;
}

void Painter::setPen(int width, quint32 rgb)
{
    const bool changed = width != d->penWidth || rgb != d->penRgb;
    if (changed) {
        d->pen = QPen(QColor::fromRgb(rgb));
        d->pen.setWidth(width);
        d->pen.setCapStyle(Qt::RoundCap);
        d->pen.setJoinStyle(Qt::RoundJoin);
        d->penWidth = width;
        d->penRgb = rgb;
    }
    // Half the width with its round cap, and a generous pixel more.
    d->reach = std::max(0, width) / 2 + 2;
    if (d->pages) {
        if (changed)
            d->pages->penChanged();
        return;
    }
    // The same pen again changes nothing; setting it would make Qt set up
    // its stroker anew. (The painter's pen shares the kept pen's data while
    // nothing else set another.)
    if (d->painter.pen() != d->pen) {
        d->painter.setPen(d->pen);
        if (d->recording)
            d->recording->calls.push_back(recordedCall(RecordedCall::Pen, width, int(rgb)));
    }
}

int Painter::penWidth() const { return std::max(0, d->penWidth); }

void Painter::setClipRect(int x1, int y1, int x2, int y2)
{
    const QRect rect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    // Setting the same rectangle again changes nothing.
    if (d->clipIsRect && rect == d->clipRect)
        return;
    d->clipRect = rect;
    d->hasClipRect = true;
    d->clipIsRect = true;
    d->clipped = true;
    d->visible = d->image.intersected(rect);
    d->applyClip();
}

void Painter::clearClip()
{
    d->hasClipRect = false;
    d->clipIsRect = false;
    d->clipRegion = QRegion();
    d->clipped = false;
    d->visible = d->image;
    d->applyClip();
}

void Painter::intersectClipRect(int x1, int y1, int x2, int y2)
{
    const QRect rect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (!d->clipped) {
        setClipRect(x1, y1, x2, y2);
        return;
    }
    if (d->clipIsRect) {
        const QRect cut = d->clipRect.intersected(rect);
        if (!cut.isEmpty()) {
            setClipRect(cut.left(), cut.top(), cut.right() + 1, cut.bottom() + 1);
            return;
        }
    }
    // A region: an empty cut hides everything.
    d->clipRegion = (d->clipIsRect ? QRegion(d->clipRect) : d->clipRegion).intersected(rect);
    d->clipIsRect = false;
    d->visible = d->visible.intersected(rect);
    d->applyClip();
}

void Painter::saveClip()
{
    d->savedClip = {d->clipped, d->clipRect, d->hasClipRect, d->clipIsRect, d->clipRegion, d->visible};
}

void Painter::restoreClip()
{
    const ClipState& s = d->savedClip;
    d->clipRect = s.clipRect;
    d->hasClipRect = s.hasClipRect;
    d->clipIsRect = s.clipIsRect;
    d->clipRegion = s.region;
    d->visible = s.visible;
    d->clipped = s.clipped;
    d->applyClip();
}

void Painter::setRasterMode(RasterMode mode)
{
    if (mode == d->mode)
        return;
    d->mode = mode;
    ++d->rasterChanges;
    if (d->pages) {
        d->pages->modeChanged();
    } else {
        paint::setMode(d->painter, mode);
        if (d->recording)
            d->recording->calls.push_back(recordedCall(RecordedCall::Mode, int(mode)));
    }
}

int Painter::rasterModeChanges() const { return d->rasterChanges; }

namespace {
/// The pixel box may change a pixel of `v` when stroked with a pen reaching `r` beyond it.
bool reicht(const QRect& v, qint64 r, int left, int top, int right, int bottom)
{
    return !(right < v.left() - r || left > v.right() + r || bottom < v.top() - r || top > v.bottom() + r);
}
} // namespace

bool Painter::mayShow(int left, int top, int right, int bottom) const
{
    if (!d->bounded || !g_verborgenesauslassen)
        return true;
    return reicht(d->visible, d->reach, left, top, right, bottom);
}

bool Painter::mayShowUnclipped(int left, int top, int right, int bottom) const
{
    if (!d->bounded || !g_verborgenesauslassen)
        return true;
    return reicht(d->image, d->reach, left, top, right, bottom);
}

void Painter::line(int x1, int y1, int x2, int y2)
{
    // A line on a raster whose stroke cannot reach what shows of it changes
    // no pixel: Qt would stroke it only to clip it all away.
    if (!mayShow(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)))
        return;
    if (d->pages) {
        d->pages->line(x1, y1, x2, y2);
    } else {
        d->painter.drawLine(x1, y1, x2, y2);
        if (d->recording)
            d->recording->calls.push_back(recordedCall(RecordedCall::Line, x1, y1, x2, y2));
    }
}

void Painter::fillPolygon(const QPoint* points, int count, quint32 rgb)
{
    if (count <= 0)
        return;
    if (d->bounded && g_verborgenesauslassen) {
        // A fill wholly outside what shows of the target changes no pixel.
        int left = points[0].x(), right = left, top = points[0].y(), bottom = top;
        for (int i = 1; i < count; ++i) {
            left = std::min(left, points[i].x());
            right = std::max(right, points[i].x());
            top = std::min(top, points[i].y());
            bottom = std::max(bottom, points[i].y());
        }
        const QRect& v = d->visible;
        if (right < v.left() - 1 || left > v.right() + 1 || bottom < v.top() - 1 || top > v.bottom() + 1)
            return;
    }
    if (d->pages) {
        d->pages->fill(points, count, rgb);
    } else {
        paint::fill(d->painter, points, count, rgb);
        if (d->recording) {
            d->recording->calls.push_back(
                recordedCall(RecordedCall::Fill, int(d->recording->points.size()), count, int(rgb)));
            d->recording->points.insert(d->recording->points.end(), points, points + count);
        }
    }
}

bool Painter::setClipPolygon(const QPoint* points, int count, bool winding)
{
    if (count < 3)
        return false;
    // The polygon region is cut with the rectangle the plot space set, as a
    // region intersection: what lies outside the plot window stays hidden.
    const QRegion polygon(QPolygon(QList<QPoint>(points, points + count)),
                          winding ? Qt::WindingFill : Qt::OddEvenFill);
    d->clipRegion = d->hasClipRect ? polygon.intersected(d->clipRect) : polygon;
    d->clipIsRect = false;
    d->clipped = true;
    d->applyClip();
    return true;
}

namespace paint
{

void setPen(QPainter& p, int width, quint32 rgb)
{
    QPen pen(QColor::fromRgb(rgb));
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (p.pen() != pen)
        p.setPen(pen);
}

void setMode(QPainter& p, RasterMode mode)
{
    switch (mode) {
    case RasterMode::Copy:
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case RasterMode::NotXor:
        p.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    }
}

void fill(QPainter& p, const QPoint* points, int count, quint32 rgb)
{
    const QPen pen = p.pen();
    const QBrush brush = p.brush();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgb(rgb));
    p.drawPolygon(points, count, Qt::WindingFill);
    p.setBrush(brush);
    p.setPen(pen);
}

} // namespace paint

} // namespace platform

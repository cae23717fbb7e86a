#include "platform/painter.h"

#include "platform/canvas.h"
#include "platform/canvas_p.h"
#include "platform/painter_p.h"

namespace platform {

Painter::Painter(Canvas& canvas) : d(new PainterImpl)
{
    d->painter.begin(&canvas.impl()->image);
    setPen(0, 0);
}

Painter::~Painter()
{
    d->painter.end();
    delete d;
}

void Painter::setPen(int width, quint32 rgb)
{
    QPen pen(QColor::fromRgb(rgb));
    pen.setWidth(width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    d->painter.setPen(pen);
}

void Painter::setClipRect(int x1, int y1, int x2, int y2)
{
    d->painter.setClipRect(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
}

void Painter::clearClip() { d->painter.setClipping(false); }

void Painter::setRasterMode(RasterMode mode)
{
    if (mode == d->mode)
        return;
    d->mode = mode;
    ++d->rasterChanges;
    switch (mode) {
    case RasterMode::Copy:
        d->painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        break;
    case RasterMode::NotXor:
        d->painter.setCompositionMode(QPainter::RasterOp_NotSourceXorDestination);
        break;
    }
}

int Painter::rasterModeChanges() const { return d->rasterChanges; }

void Painter::line(int x1, int y1, int x2, int y2) { d->painter.drawLine(x1, y1, x2, y2); }

} // namespace platform

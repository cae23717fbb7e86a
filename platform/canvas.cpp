#include "platform/canvas.h"

#include "platform/canvas_p.h"

#include <QString>

namespace platform {

Canvas::Canvas() : d(new CanvasImpl) {}
Canvas::~Canvas() { delete d; }

int Canvas::width() const { return d->image.width(); }
int Canvas::height() const { return d->image.height(); }

void Canvas::resize(int width, int height)
{
    d->image = QImage(std::max(1, width), std::max(1, height), QImage::Format_RGB32);
    d->image.fill(Qt::white);
}

void Canvas::clear(quint32 rgb) { d->image.fill(QColor::fromRgb(rgb)); }

quint32 Canvas::pixel(int x, int y) const
{
    if (!d->image.valid(x, y))
        return 0;
    return d->image.pixel(x, y) & 0xFFFFFFu;
}

bool Canvas::savePng(const QString& path) const { return d->image.save(path, "PNG"); }

bool Canvas::load(const QString& path)
{
    QImage bild(path);
    if (bild.isNull())
        return false;
    d->image = bild.convertToFormat(QImage::Format_RGB32);
    return true;
}

} // namespace platform

/*
 * Records drawing into a metafile by putting a QPainter on a paint device whose engine comes from
 * the picture codecs. The constructor builds engine, device and painter in that order, and a
 * failure on the way leaves the painter null, which is how isValid() reports it. Callers draw
 * through painter(), then call finish(), which ends the painter, takes the bytes from the engine
 * and encodes the engine's raster as PNG. Only after that does png() have anything to return.
 */
#include "platform/metafile.h"

#include "platform/painter.h"
#include "platform/painter_p.h"
#include "platform/picture_p.h"
#include "platform/screen.h"

#include <QBuffer>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>

namespace platform
{

/// The paint device a metafile is recorded on: screen pixels.
class EmfDevice : public QPaintDevice
{
  public:
    // The engine is borrowed: MetafileRecorderImpl owns it and must keep it alive as long as the
    // device.
    EmfDevice(QPaintEngine* engine, int width, int height) : engine_(engine), width_(width), height_(height) {}
    QPaintEngine* paintEngine() const override { return engine_; }

  protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            return width_;
        case PdmHeight:
            return height_;
        case PdmWidthMM:
            // Millimetres follow from the fixed 96 dots per inch reported below, so 960 pixels
            // give 254 mm.
            return qRound(width_ * 25.4 / 96);
        case PdmHeightMM:
            return qRound(height_ * 25.4 / 96);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(QPaintDevice::devicePixelRatioFScale());
        }
        return 0;
    }

  private:
    QPaintEngine* engine_;
    int width_, height_;
};

class MetafileRecorderImpl
{
  public:
    // The order matters: members are destroyed in reverse, so the painter goes before its device,
    // and the device before the engine it points to.
    std::unique_ptr<detail::MetafileEngine> engine;
    std::unique_ptr<EmfDevice> device;
    std::unique_ptr<Painter> painter;
    int frameWidth = 0, frameHeight = 0;
    QByteArray png;
};

MetafileRecorder::MetafileRecorder(int width, int height, int frameWidth, int frameHeight,
                                   const QString& description)
    : d(std::make_unique<MetafileRecorderImpl>())
{
    // A zero or negative size is raised to one pixel; the frame size is kept as given.
    width = std::max(1, width);
    height = std::max(1, height);
    d->frameWidth = frameWidth;
    d->frameHeight = frameHeight;
    // The metafile writer lives in the picture module; without it nothing is recorded.
    QString why;
    const detail::PictureCodecs* codecs = detail::pictureCodecs(why);
    if (!codecs)
        return;
    const ScreenMetrics& m = screenMetrics();
    d->engine = codecs->metafileEngine(width, height, frameWidth, frameHeight, description,
                                       QSize(m.screenWidth, m.screenHeight), QSize(m.screenWidthMm, m.screenHeightMm));
    if (!d->engine || !d->engine->valid())
        return;
    d->device = std::make_unique<EmfDevice>(d->engine.get(), width, height);
    auto* impl = new PainterImpl;
    // No Painter holds impl yet, so it is freed here.
    if (!impl->painter.begin(d->device.get())) {
        delete impl;
        return;
    }
    // What can show of the picture is its frame: strokes, fills, texts and
    // pictures wholly outside are left out, as on a printed page. (The
    // kernel sets no clip while it records: a metafile keeps none.)
    impl->bounded = true;
    impl->image = impl->visible = QRect(0, 0, width, height);
    d->painter = std::make_unique<Painter>(impl);
}

MetafileRecorder::~MetafileRecorder() { d->painter.reset(); }

bool MetafileRecorder::isValid() const { return d->painter != nullptr; }

Painter* MetafileRecorder::painter() { return d->painter.get(); }

QByteArray MetafileRecorder::finish()
{
    // Also covers a second call: the painter is gone after the first, so the result is empty while
    // the stored PNG stays.
    if (!d->painter)
        return {};
    // Drawing has to end before the engine is asked for its bytes.
    d->painter.reset();
    const QByteArray bytes = d->engine->finish();
    QImage& raster = d->engine->raster();
    if (d->frameWidth > 0 && d->frameHeight > 0) {
        // A metre has 100000 hundredths of a millimetre: a raster 960 pixels wide on a frame of
        // 25400 gets 3780 dots per metre. A frame without a positive size leaves the raster's
        // resolution alone.
        raster.setDotsPerMeterX(qRound(raster.width() * 100000.0 / d->frameWidth));
        raster.setDotsPerMeterY(qRound(raster.height() * 100000.0 / d->frameHeight));
    }
    QBuffer buffer(&d->png);
    buffer.open(QIODevice::WriteOnly);
    raster.save(&buffer, "PNG");
    return bytes;
}

QByteArray MetafileRecorder::png() const { return d->png; }

void screenFrame(int width, int height, int& frameWidth, int& frameHeight)
{
    const ScreenMetrics& m = screenMetrics();
    // Widened to 64 bits before multiplying so the product cannot overflow an int. On a screen
    // 1920 pixels and 508 mm wide, 960 pixels give 25400; fractions are cut off, and a screen size
    // of zero gives 0 instead of a division by zero.
    frameWidth = m.screenWidth > 0 ? int(qint64(width) * m.screenWidthMm * 100 / m.screenWidth) : 0;
    frameHeight = m.screenHeight > 0 ? int(qint64(height) * m.screenHeightMm * 100 / m.screenHeight) : 0;
}

} // namespace platform

#include "platform/canvas.h"

#include "platform/canvas_p.h"

#include <QString>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <thread>
#include <utility>

namespace platform {

namespace {

/// The back buffer is filled whole before every paint that resized it, and
/// each of its 4 KB pages costs a page fault the first time. Its memory is
/// mapped on its own, aligned to 2 MB and marked for huge pages, so that
/// where the system has them one fault makes 2 MB. The mapping ends at the
/// buffer's last page: the tail that fills no whole huge page stays on small
/// pages, and no more memory is held than the raster needs.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct Mapping {
    void* start;
    std::size_t length;
};

void unmapBuffer(void* info)
{
    auto* m = static_cast<Mapping*>(info);
    munmap(m->start, m->length);
    delete m;
}

/// `bytes` of memory mapped on its own, aligned to 2 MB and marked for huge
/// pages; null when the system gives none.
Mapping* mapRaster(std::size_t bytes)
{
    const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t length = (bytes + page - 1) / page * page;
    void* raw = mmap(nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const auto base = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (base + kHugePage - 1) & ~std::uintptr_t(kHugePage - 1);
    if (aligned > base)
        munmap(raw, aligned - base);
    const std::size_t after = base + length + kHugePage - (aligned + length);
    if (after > 0)
        munmap(reinterpret_cast<void*>(aligned + length), after);
    auto* start = reinterpret_cast<void*>(aligned);
    madvise(start, length, MADV_HUGEPAGE); // a hint; without it the pages are small
    return new Mapping{start, length};
}

/// The memory of a raster mapped, faulted in and filled white ahead on a
/// thread of its own (prepareRaster), until a resize takes it. Its pages cost the system
/// as much as any new buffer's (clearing them, and on a fragmented memory
/// compacting it for huge pages), but not on the thread that waits for the
/// paint.
class RasterAhead
{
  public:
    ~RasterAhead()
    {
        wait();
        if (ready_)
            unmapBuffer(ready_);
    }

    void start(std::size_t bytes)
    {
        if (thread_.joinable() || ready_)
            return;
        try {
            thread_ = std::thread([this, bytes] {
                Mapping* m = mapRaster(bytes);
                if (!m)
                    return;
                // Filled white here (every byte 0xFF is white in RGB32), the
                // resize that takes it need not fill it again.
                std::memset(m->start, 0xFF, m->length);
                ready_ = m;
            });
        } catch (...) {
            // No thread: the resize maps its own memory, as without this.
        }
    }

    /// The memory made ahead for `bytes` (page-rounded; what lies beyond is
    /// given back), or null when none was made or it is too small. Made
    /// memory is taken once, whichever raster of at least 2 MB comes first.
    Mapping* take(std::size_t bytes)
    {
        wait();
        Mapping* m = std::exchange(ready_, nullptr);
        if (!m)
            return nullptr;
        const std::size_t page = std::size_t(sysconf(_SC_PAGESIZE));
        const std::size_t length = (bytes + page - 1) / page * page;
        if (m->length < length) {
            unmapBuffer(m);
            return nullptr;
        }
        if (m->length > length) {
            munmap(static_cast<char*>(m->start) + length, m->length - length);
            m->length = length;
        }
        return m;
    }

  private:
    void wait()
    {
        if (thread_.joinable())
            thread_.join();
    }

    std::thread thread_;
    Mapping* ready_ = nullptr; // written by the thread before it ends
};

RasterAhead& rasterAhead()
{
    static RasterAhead ahead;
    return ahead;
}

/// A raster of `width` x `height`, white; its memory mapped on its own from
/// 2 MB on.
QImage whiteImage(int width, int height)
{
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const std::size_t bytes = std::size_t(bytesPerLine) * std::size_t(height);
    Mapping* m = nullptr;
    if (bytes >= kHugePage) {
        if ((m = rasterAhead().take(bytes)))
            return QImage(static_cast<uchar*>(m->start), width, height, bytesPerLine, QImage::Format_RGB32,
                          unmapBuffer, m);
        m = mapRaster(bytes);
    }
    QImage image = m ? QImage(static_cast<uchar*>(m->start), width, height, bytesPerLine, QImage::Format_RGB32,
                              unmapBuffer, m)
                     : QImage(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

void prepareRaster(int width, int height)
{
    const std::size_t bytes = std::size_t(std::max(1, width)) * 4 * std::size_t(std::max(1, height));
    if (bytes >= kHugePage)
        rasterAhead().start(bytes);
}

Canvas::Canvas() : d(new CanvasImpl) {}
Canvas::~Canvas() { delete d; }

int Canvas::width() const { return d->image.width(); }
int Canvas::height() const { return d->image.height(); }

void Canvas::resize(int width, int height)
{
    d->image = whiteImage(std::max(1, width), std::max(1, height));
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

#pragma once
// A back-buffer image that windows paint into outside their paint events;
// the paint event only copies it to the screen.
#include <QtGlobal>

namespace platform {

class CanvasImpl;

/// An RGB raster the program draws on.
class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    int width() const;
    int height() const;
    /// Resizes the raster (contents are lost) and fills it white.
    void resize(int width, int height);
    /// Fills the whole raster with one colour (0xRRGGBB).
    void clear(quint32 rgb);
    /// The colour of one pixel as 0xRRGGBB; 0 outside the raster.
    quint32 pixel(int x, int y) const;
    /// Writes the raster as a PNG file (screenshots and test diagnostics).
    bool savePng(const QString& path) const;
    /// Replaces the raster by a picture file (PNG and the other raster
    /// formats); false, and the raster unchanged, when it cannot be read.
    bool load(const QString& path);

    /// The platform's implementation (only platform/ can use it).
    CanvasImpl* impl() const { return d; }

private:
    CanvasImpl* d;
};

/// Maps the memory of a raster of up to `width` x `height` pixels, faults
/// its pages in and fills it white on a thread of its own while the caller
/// goes on. The next resize of a canvas of at least 2 MB takes it, waiting
/// for the thread if need be, when it is large enough (what lies beyond its
/// size is given back); a raster below 2 MB is made as before. Nothing
/// happens while memory made ahead is waiting.
void prepareRaster(int width, int height);

} // namespace platform

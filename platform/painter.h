#pragma once
// Drawing on a canvas (the screen's back buffer) or another target (printed
// pages, a metafile): integer device pixels, y down. The plotting kernel
// draws through it.
#include <QPoint>
#include <QtGlobal>

namespace platform {

class Canvas;
class PainterImpl;
class Picture;

/// How new pixels combine with the old ones.
enum class RasterMode {
    Copy,   ///< the pen's colour replaces the pixel
    NotXor, ///< drawing twice restores the pixel (rubber bands)
};

/// A drawing context on a canvas.
class Painter {
public:
    explicit Painter(Canvas& canvas);
    /// Takes over a drawing context the platform made for another target
    /// (a printer page, a metafile being recorded).
    explicit Painter(PainterImpl* impl);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    /// Solid pen of the given width in pixels (0 = hairline) and colour 0xRRGGBB.
    void setPen(int width, quint32 rgb);
    /// The width in pixels of the pen setPen made last (0 = hairline).
    int penWidth() const;
    /// Limits drawing to the rectangle from (x1, y1) up to but excluding (x2, y2).
    void setClipRect(int x1, int y1, int x2, int y2);
    /// Removes the clip.
    void clearClip();
    /// Limits drawing further to the rectangle from (x1, y1) up to but
    /// excluding (x2, y2), within the clip as it stands (rectangle or polygon).
    void intersectClipRect(int x1, int y1, int x2, int y2);
    /// Keeps the clip as it stands; restoreClip puts it back. One level: a
    /// second saveClip replaces the kept clip.
    void saveClip();
    void restoreClip();
    void setRasterMode(RasterMode mode);
    /// How often the raster mode actually changed (tests).
    int rasterModeChanges() const;
    /// Straight line with the current pen.
    void line(int x1, int y1, int x2, int y2);
    /// False when nothing stroked with the current pen inside the pixel box
    /// from (left, top) to (right, bottom), corners included, can change a
    /// pixel that shows: the box lies wholly outside the clip rectangle or
    /// what shows of the target (the raster, the papers of the printed
    /// pages being drawn, or a metafile's frame). True on targets whose
    /// visible part is not known.
    bool mayShow(int left, int top, int right, int bottom) const;
    /// mayShow for a drawing that replaces the clip rectangle with one of
    /// its own: only what shows of the target counts.
    bool mayShowUnclipped(int left, int top, int right, int bottom) const;
    /// Fills the closed polygon in one colour (0xRRGGBB) by the winding rule,
    /// without an outline; the pen stays as it was.
    void fillPolygon(const QPoint* points, int count, quint32 rgb);
    /// Limits drawing to the inside of the polygon (winding or alternate
    /// rule) within the current clip rectangle; false when nothing of the
    /// polygon can be clipped to (fewer than 3 points).
    bool setClipPolygon(const QPoint* points, int count, bool winding);

    /// Draws a picture stretched into the rectangle with corner (x, y) and
    /// the signed size (w, h): a negative size mirrors it. Transparent: every
    /// colour channel is ANDed with what lies below, so white parts let the
    /// drawing show through; else the picture is copied. whiteFirst fills the
    /// rectangle white first (an opaque metafile). Defined in picture.cpp.
    void drawPicture(const Picture& picture, int x, int y, int w, int h, bool transparent, bool whiteFirst);

    PainterImpl* impl() const { return d; }

private:
    PainterImpl* d;
};

} // namespace platform

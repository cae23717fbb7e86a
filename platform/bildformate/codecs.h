#pragma once
// The picture libraries that nothing needs before the first picture (PDF
// pages, the raster formats Qt lacks, Windows and enhanced metafiles, the
// SVG renderer that plays them and the metafile writer) live in a module of
// their own. The platform loads it by its absolute path on the first
// picture that needs it, so that the start neither maps nor relocates them,
// and reaches it through the one C entry below. Both sides use the same Qt
// libraries, so Qt types cross.
#include <QByteArray>
#include <QImage>
#include <QPaintEngine>
#include <QSize>
#include <QString>

#include <memory>

class QPainter;
class QRectF;

namespace platform::detail
{

/// A vector drawing (SVG) the module plays back.
class VectorDrawing
{
  public:
    virtual ~VectorDrawing() = default;
    virtual void render(QPainter& painter, const QRectF& target) const = 0;
};

/// Records what a QPainter draws as an enhanced metafile and draws the same
/// onto a raster copy for the PNG beside it.
class MetafileEngine : public QPaintEngine
{
  public:
    MetafileEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    /// The recording could be started.
    virtual bool valid() const = 0;
    /// Ends the recording: the EMF file's bytes, empty when it failed.
    virtual QByteArray finish() = 0;
    /// The raster copy of what was drawn.
    virtual QImage& raster() = 0;
};

/// What the module offers. Every call reports its failure in `error` (German,
/// for the message box) and never throws.
class PictureCodecs
{
  public:
    /// Decodes `bytes` with the raster library's coder `coder` ("PCX", "PSD",
    /// ...) and no other; at most kMaxPicturePixels pixels. `palette` is the
    /// palette file of a CUT picture (empty: none). A null image when it fails.
    virtual QImage decodeRaster(const QByteArray& bytes, const char* coder, const QByteArray& palette,
                                QString& error) const = 0;
    /// Plays a Windows metafile (placeable or not, its structure checked by
    /// the caller) into SVG; `width` and `height` receive its size in pixels
    /// at 96 dpi. Empty when it fails.
    virtual QByteArray windowsMetafileToSvg(const QByteArray& bytes, int& width, int& height,
                                            QString& error) const = 0;
    /// Plays an enhanced metafile (its structure checked by the caller) into
    /// SVG of `width` x `height` pixels. Empty when it fails.
    virtual QByteArray enhancedMetafileToSvg(const QByteArray& bytes, int width, int height,
                                             QString& error) const = 0;
    /// The renderer of an SVG drawing; null when the SVG is not valid.
    virtual std::unique_ptr<VectorDrawing> svgDrawing(const QByteArray& svg) const = 0;
    /// The page count of the PDF file `path` (checked by the caller: regular,
    /// within the size cap); 0 when it cannot be opened.
    virtual int pdfPageCount(const QString& path) const = 0;
    /// Renders page `page` (1-based) of the PDF file `path` at `dpi`;
    /// `pageCount` receives its page count once the file is open. A null
    /// image when it fails.
    virtual QImage renderPdfPage(const QString& path, int page, int dpi, int& pageCount,
                                 QString& error) const = 0;
    /// A metafile engine for a picture of `width` x `height` pixels whose
    /// frame is `frameWidth` x `frameHeight` hundredths of a millimetre; the
    /// reference device (the screen) has `referencePixels` pixels over
    /// `referenceMm` millimetres.
    virtual std::unique_ptr<MetafileEngine> metafileEngine(int width, int height, int frameWidth, int frameHeight,
                                                           const QString& description,
                                                           const QSize& referencePixels,
                                                           const QSize& referenceMm) const = 0;

  protected:
    ~PictureCodecs() = default;
};

/// Raised whenever PictureCodecs changes, so that a module left from an
/// older build refuses to serve instead of being called wrongly.
constexpr int kPictureCodecsVersion = 1;

/// The module's one entry: its codecs, or null when `version` is not the
/// one it was built with.
using PictureCodecsEntry = const PictureCodecs*(int version);
constexpr const char kPictureCodecsEntryName[] = "quor_picture_codecs";

} // namespace platform::detail

// The module's entry and the converters that need no file of their own:
// PDF pages through poppler, enhanced metafiles through emf2svg and the
// SVG renderer that plays every metafile.
#include "platform/bildformate/codecs.h"

#include "platform/bildformate/bildformate_p.h"
#include "platform/picture.h"

#include <QPainter>
#include <QRectF>
#include <QSvgRenderer>

#include <poppler-qt6.h>

#include <cstdlib>
#include <type_traits>

#ifdef __has_include
#if __has_include(<emf2svg.h>)
#include <emf2svg.h>
// Set only when the compiler finds the emf2svg header; without it enhancedMetafileToSvg still
// exists but reports in its error text that EMF files are not supported.
#define QUOR_HAVE_EMF2SVG 1
#endif
#endif

namespace platform::detail
{

namespace
{

// The SVG is parsed once, in the constructor, and can then be rendered repeatedly into different
// targets. svgDrawing() checks isValid() before it hands one out, so callers don't meet a drawing
// whose parsing failed.
class SvgDrawing final : public VectorDrawing
{
  public:
    explicit SvgDrawing(const QByteArray& svg) : renderer_(svg) {}
    bool isValid() const { return renderer_.isValid(); }
    void render(QPainter& painter, const QRectF& target) const override
    {
        // QSvgRenderer::render is not const, but playing changes nothing.
        const_cast<QSvgRenderer&>(renderer_).render(&painter, target);
    }

  private:
    QSvgRenderer renderer_;
};

// Opens a PDF for pdfPageCount() and renderPdfPage(). On null, `why` holds the message; on success
// it is left untouched. The document is opened anew for each call and closed when the returned
// pointer goes.
std::unique_ptr<Poppler::Document> openPdf(const QString& path, QString& why)
{
    // A static initialised by a lambda: poppler's error function is replaced once, on the first
    // call, and before any document is loaded.
    static const bool quiet = [] {
        // Damaged files are reported through our own messages, not on the console.
        Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, QVariant());
        return true;
    }();
    (void)quiet;
    std::unique_ptr<Poppler::Document> doc = Poppler::Document::load(path);
    if (!doc) {
        why = QStringLiteral("keine lesbare PDF-Datei");
        return nullptr;
    }
    // A document that needs a password still loads as an object, only locked, so a null test alone
    // would let it through.
    if (doc->isLocked()) {
        why = QStringLiteral("PDF-Datei ist kennwortgeschützt");
        return nullptr;
    }
    return doc;
}

class Codecs final : public PictureCodecs
{
  public:
    QImage decodeRaster(const QByteArray& bytes, const char* coder, const QByteArray& palette,
                        QString& error) const override
    {
        return decodeWithRasterLibrary(bytes, coder, error, palette);
    }

    QByteArray windowsMetafileToSvg(const QByteArray& bytes, int& width, int& height,
                                    QString& error) const override
    {
        // The qualifier is needed: the bare name would find this member function, which takes the
        // same arguments, and call itself without end.
        return detail::windowsMetafileToSvg(bytes, width, height, error);
    }

    QByteArray enhancedMetafileToSvg(const QByteArray& bytes, int width, int height,
                                     QString& error) const override
    {
#ifdef QUOR_HAVE_EMF2SVG
        generatorOptions options{};
        char ns[] = "svg";
        // The options keep only a pointer, so `ns` has to live until emf2svg() has returned.
        options.nameSpace = ns;
        options.verbose = false;
        options.emfplus = true;
        options.svgDelimiter = true;
        options.imgWidth = width;
        options.imgHeight = height;
        char* out = nullptr;
        size_t outLength = 0;
        // emf2svg takes its input non-const; it gets a copy of its own.
        QByteArray input = bytes;
        const int ok = emf2svg(input.data(), size_t(input.size()), &out, &outLength, &options);
        QByteArray svg;
        // The output buffer belongs to the caller and comes from malloc. It is copied and freed
        // before the result is judged, so a failed call that left partial output doesn't leak it.
        if (out) {
            svg = QByteArray(out, qsizetype(outLength));
            free(out);
        }
        if (!ok || svg.isEmpty()) {
            error = QStringLiteral("EMF-Datei nicht darstellbar");
            return {};
        }
        return svg;
#else
        error = QStringLiteral("EMF-Dateien werden nicht unterstützt");
        return {};
#endif
    }

    std::unique_ptr<VectorDrawing> svgDrawing(const QByteArray& svg) const override
    {
        auto drawing = std::make_unique<SvgDrawing>(svg);
        if (!drawing->isValid())
            return nullptr;
        return drawing;
    }

    std::unique_ptr<MetafileEngine> metafileEngine(int width, int height, int frameWidth, int frameHeight,
                                                   const QString& description, const QSize& referencePixels,
                                                   const QSize& referenceMm) const override
    {
        return makeEmfEngine(width, height, frameWidth, frameHeight, description, referencePixels, referenceMm);
    }

    int pdfPageCount(const QString& path) const override
    {
        // The reason is dropped here: callers learn only that the count is 0.
        QString why;
        std::unique_ptr<Poppler::Document> doc = openPdf(path, why);
        return doc ? doc->numPages() : 0;
    }

    QImage renderPdfPage(const QString& path, int page, int dpi, int& pageCount, QString& error) const override
    {
        std::unique_ptr<Poppler::Document> doc = openPdf(path, error);
        if (!doc)
            return QImage();
        // Set before the range check, so that a caller asking for a page that doesn't exist still
        // learns how many there are.
        pageCount = doc->numPages();
        if (page < 1 || page > pageCount) {
            error = QStringLiteral("Seite %1 nicht vorhanden").arg(page);
            return QImage();
        }
        // Poppler counts pages from 0, this interface from 1.
        std::unique_ptr<Poppler::Page> p = doc->page(page - 1);
        if (!p) {
            error = QStringLiteral("Seite %1 nicht lesbar").arg(page);
            return QImage();
        }
        const QSizeF points = p->pageSizeF();
        const double w = points.width() * dpi / 72.0, h = points.height() * dpi / 72.0;
        // Checked before rendering, so that no huge image is allocated. A page of 595 x 842 points
        // at 300 dpi gives about 2479 x 3508 pixels. Written as a negation, the test also refuses
        // sizes that are not a number.
        if (!(w > 0 && h > 0) || w * h > double(kMaxPicturePixels)) {
            error = QStringLiteral("Auflösung zu groß");
            return QImage();
        }
        const QImage image = p->renderToImage(dpi, dpi);
        if (image.isNull())
            error = QStringLiteral("Seite %1 nicht darstellbar").arg(page);
        return image;
    }
};

} // namespace

} // namespace platform::detail

// C linkage keeps the symbol name unmangled, so that it equals kPictureCodecsEntryName, and
// default visibility exports it even if the module is built with hidden symbols.
extern "C" __attribute__((visibility("default"))) const platform::detail::PictureCodecs*
quor_picture_codecs(int version)
{
    // One object without state serves every caller. It belongs to the module and must not be
    // deleted; the interface's protected destructor prevents that.
    static const platform::detail::Codecs codecs;
    return version == platform::detail::kPictureCodecsVersion ? &codecs : nullptr;
}

// The loader casts a looked-up address to PictureCodecsEntry, which no compiler can check; this
// ties the definition's signature to that type.
static_assert(std::is_same_v<decltype(quor_picture_codecs), platform::detail::PictureCodecsEntry>);

#include "platform/picture.h"

#include "platform/painter.h"
#include "platform/painter_p.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <poppler-qt6.h>

#ifdef __has_include
#if __has_include(<emf2svg.h>)
#include <emf2svg.h>
#define QUOR_HAVE_EMF2SVG 1
#endif
#endif

namespace platform
{

class PictureData
{
  public:
    PictureKind kind = PictureKind::None;
    QImage image;   // raster and PDF pictures, RGB32 on white
    QByteArray svg; // metafile pictures as SVG
    std::unique_ptr<QSvgRenderer> renderer;
    int width = 0, height = 0;
};

struct PictureLoader {
    static Picture make(std::shared_ptr<PictureData> data)
    {
        Picture p;
        p.d = std::move(data);
        return p;
    }
};

Picture::Picture() = default;
Picture::~Picture() = default;
Picture::Picture(const Picture&) = default;
Picture& Picture::operator=(const Picture&) = default;

bool Picture::isNull() const { return !d || d->kind == PictureKind::None || d->width <= 0 || d->height <= 0; }
PictureKind Picture::kind() const { return d ? d->kind : PictureKind::None; }
int Picture::width() const { return d ? d->width : 0; }
int Picture::height() const { return d ? d->height : 0; }

quint32 Picture::pixel(int x, int y) const
{
    if (!d || !d->image.valid(x, y))
        return 0;
    return d->image.pixel(x, y) & 0xFFFFFFu;
}

namespace
{

// Formats that pictures are sometimes kept in but that no reader here
// decodes; they get a message naming the format instead of a vague failure.
struct UnreadableFormat {
    const char* extension;
    const char* name;
};
constexpr UnreadableFormat kUnreadable[] = {
    {"pcx", "PCX"},
    {"psd", "Photoshop (PSD)"},
    {"pdd", "Photoshop (PDD)"},
    {"psp", "Paint Shop Pro (PSP)"},
    {"sgi", "SGI"},
    {"rgb", "SGI"},
    {"rgba", "SGI"},
    {"bw", "SGI"},
    {"pcd", "Kodak Photo-CD (PCD)"},
    {"rla", "Wavefront (RLA)"},
    {"rpf", "Wavefront (RPF)"},
    {"cut", "Dr. Halo (CUT)"},
    {"cel", "Autodesk (CEL)"},
    {"pic", "Autodesk (PIC)"},
    {"eps", "PostScript (EPS)"},
    {"ps", "PostScript (PS)"},
    {"wmf", "Windows-Metadatei (WMF)"},
    {"dxf", "DXF"},
    {"dwg", "DWG"},
};

QString unreadableFormat(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    for (const UnreadableFormat& f : kUnreadable)
        if (ext == QLatin1String(f.extension))
            return QString::fromLatin1(f.name);
    return QString();
}

// Decoded pictures become opaque RGB: transparent pixels turn white, so
// that the "transparent" drawing (AND with the background) lets them through.
QImage flattenOnWhite(const QImage& image)
{
    QImage out(image.size(), QImage::Format_RGB32);
    out.fill(Qt::white);
    QPainter p(&out);
    p.drawImage(0, 0, image);
    p.end();
    return out;
}

void installAllocationLimit()
{
    static bool done = false;
    if (!done) {
        // Megabytes; a bit above the pixel cap at four bytes a pixel.
        QImageReader::setAllocationLimit(int(kMaxPicturePixels * 4 / (1024 * 1024)) + 16);
        done = true;
    }
}

// A little-endian 32-bit value at byte `at` (the caller checked the size).
quint32 le32(const QByteArray& b, qsizetype at)
{
    return quint32(uchar(b[at])) | quint32(uchar(b[at + 1])) << 8 | quint32(uchar(b[at + 2])) << 16 |
           quint32(uchar(b[at + 3])) << 24;
}

PictureLoad failure(const QString& text)
{
    PictureLoad r;
    r.error = text;
    return r;
}

} // namespace

bool isLoadablePictureFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    QString why;
    if (path.isEmpty() || !info.exists())
        why = QStringLiteral("Datei nicht vorhanden");
    else if (!info.isFile())
        why = QStringLiteral("keine gewöhnliche Datei");
    else if (info.size() > kMaxPictureFileBytes)
        why = QStringLiteral("Datei zu groß");
    if (error)
        *error = why;
    return why.isEmpty();
}

PictureLoad loadRasterPicture(const QString& path)
{
    QString why;
    if (!isLoadablePictureFile(path, &why))
        return failure(why);
    installAllocationLimit();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) {
        const QString name = unreadableFormat(path);
        if (!name.isEmpty())
            return failure(QStringLiteral("Bildformat %1 wird nicht unterstützt").arg(name));
        return failure(QStringLiteral("unbekanntes Bildformat"));
    }
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
        return failure(QStringLiteral("Bild zu groß"));
    QImage image = reader.read();
    if (image.isNull())
        return failure(QStringLiteral("Bild nicht lesbar: %1").arg(reader.errorString()));
    if (qint64(image.width()) * image.height() > kMaxPicturePixels)
        return failure(QStringLiteral("Bild zu groß"));
    auto data = std::make_shared<PictureData>();
    data->kind = PictureKind::Raster;
    data->image = flattenOnWhite(image);
    data->width = image.width();
    data->height = image.height();
    return {PictureLoader::make(data), QString()};
}

namespace
{

std::unique_ptr<Poppler::Document> openPdf(const QString& path, QString& why)
{
    if (!isLoadablePictureFile(path, &why))
        return nullptr;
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
    if (doc->isLocked()) {
        why = QStringLiteral("PDF-Datei ist kennwortgeschützt");
        return nullptr;
    }
    return doc;
}

} // namespace

int pdfPageCount(const QString& path)
{
    QString why;
    std::unique_ptr<Poppler::Document> doc = openPdf(path, why);
    return doc ? doc->numPages() : 0;
}

PictureLoad loadPdfPage(const QString& path, int page, int dpi, int* pageCount)
{
    if (pageCount)
        *pageCount = 0;
    QString why;
    std::unique_ptr<Poppler::Document> doc = openPdf(path, why);
    if (!doc)
        return failure(why);
    const int pages = doc->numPages();
    if (pageCount)
        *pageCount = pages;
    if (page < 1 || page > pages)
        return failure(QStringLiteral("Seite %1 nicht vorhanden").arg(page));
    if (dpi <= 0)
        dpi = 300;
    std::unique_ptr<Poppler::Page> p = doc->page(page - 1);
    if (!p)
        return failure(QStringLiteral("Seite %1 nicht lesbar").arg(page));
    const QSizeF points = p->pageSizeF();
    const double w = points.width() * dpi / 72.0, h = points.height() * dpi / 72.0;
    if (!(w > 0 && h > 0) || w * h > double(kMaxPicturePixels))
        return failure(QStringLiteral("Auflösung zu groß"));
    const QImage image = p->renderToImage(dpi, dpi);
    if (image.isNull())
        return failure(QStringLiteral("Seite %1 nicht darstellbar").arg(page));
    auto data = std::make_shared<PictureData>();
    data->kind = PictureKind::PdfPage;
    data->image = flattenOnWhite(image);
    data->width = image.width();
    data->height = image.height();
    return {PictureLoader::make(data), QString()};
}

PictureLoad loadMetafilePicture(const QString& path)
{
    QString why;
    if (!isLoadablePictureFile(path, &why))
        return failure(why);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("Datei nicht lesbar"));
    QByteArray bytes = file.readAll();
    // An enhanced metafile starts with its header record (type 1) carrying
    // the signature " EMF" at byte 40 and its frame in hundredths of a
    // millimetre at bytes 24..39.
    if (bytes.size() < 88 || le32(bytes, 0) != 1 || bytes.mid(40, 4) != QByteArrayLiteral(" EMF")) {
        const QString name = unreadableFormat(path);
        if (!name.isEmpty())
            return failure(QStringLiteral("Bildformat %1 wird nicht unterstützt").arg(name));
        return failure(QStringLiteral("keine gültige EMF-Datei"));
    }
    const qint32 fl = qint32(le32(bytes, 24)), ft = qint32(le32(bytes, 28));
    const qint32 fr = qint32(le32(bytes, 32)), fb = qint32(le32(bytes, 36));
    const double wmm = (double(fr) - fl) / 100.0, hmm = (double(fb) - ft) / 100.0;
    const int w = int(wmm / 25.4 * 96 + 0.5), h = int(hmm / 25.4 * 96 + 0.5);
    if (w <= 0 || h <= 0 || qint64(w) * h > kMaxPicturePixels)
        return failure(QStringLiteral("ungültige Bildgröße"));
#ifdef QUOR_HAVE_EMF2SVG
    generatorOptions options{};
    char ns[] = "svg";
    options.nameSpace = ns;
    options.verbose = false;
    options.emfplus = true;
    options.svgDelimiter = true;
    options.imgWidth = w;
    options.imgHeight = h;
    char* out = nullptr;
    size_t outLength = 0;
    const int ok = emf2svg(bytes.data(), size_t(bytes.size()), &out, &outLength, &options);
    QByteArray svg;
    if (out) {
        svg = QByteArray(out, qsizetype(outLength));
        free(out);
    }
    if (!ok || svg.isEmpty())
        return failure(QStringLiteral("EMF-Datei nicht darstellbar"));
    auto data = std::make_shared<PictureData>();
    data->renderer = std::make_unique<QSvgRenderer>(svg);
    if (!data->renderer->isValid())
        return failure(QStringLiteral("EMF-Datei nicht darstellbar"));
    data->kind = PictureKind::Metafile;
    data->svg = svg;
    data->width = w;
    data->height = h;
    return {PictureLoader::make(data), QString()};
#else
    return failure(QStringLiteral("EMF-Dateien werden nicht unterstützt"));
#endif
}

void Painter::drawPicture(const Picture& picture, int x, int y, int w, int h, bool transparent,
                          bool whiteFirst)
{
    PictureData* data = picture.data();
    if (!data || picture.isNull() || w == 0 || h == 0)
        return;
    QPainter& p = d->painter;
    p.save();
    // A negative width or height mirrors the picture, as a stretched copy
    // between reversed corners does.
    p.translate(x, y);
    p.scale(w < 0 ? -1 : 1, h < 0 ? -1 : 1);
    const QRect target(0, 0, std::abs(w), std::abs(h));
    if (whiteFirst)
        p.fillRect(target, Qt::white);
    if (transparent) {
        // AND with the background works on raster targets; elsewhere (PDF,
        // printers) multiplying gives the same result for white and black.
        const bool raster = p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster;
        p.setCompositionMode(raster ? QPainter::RasterOp_SourceAndDestination
                                    : QPainter::CompositionMode_Multiply);
    } else {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (data->kind == PictureKind::Metafile && data->renderer)
        data->renderer->render(&p, QRectF(target));
    else
        p.drawImage(target, data->image);
    p.restore();
}

} // namespace platform

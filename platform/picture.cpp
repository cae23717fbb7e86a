#include "platform/picture.h"

#include "platform/pages_p.h"
#include "platform/painter.h"
#include "platform/painter_p.h"
#include "platform/paintrecording_p.h"
#include "platform/picture_p.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <climits>

#include <dlfcn.h>
#include <unistd.h>

namespace platform
{

class PictureData
{
  public:
    PictureKind kind = PictureKind::None;
    QImage image;   // raster and PDF pictures, RGB32 on white
    QByteArray svg; // metafile pictures as SVG
    std::unique_ptr<detail::VectorDrawing> renderer;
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
    {"psp", "Paint Shop Pro (PSP)"},
    {"rla", "Wavefront (RLA)"},
    {"rpf", "Wavefront (RPF)"},
    {"cel", "Autodesk (CEL)"},
    {"pic", "Autodesk (PIC)"},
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

// Raster formats that Qt's readers lack, decoded by the raster library with
// the one coder named here. CUT carries no signature and is known by its
// extension only; the others also by their content.
struct LibraryFormat {
    const char* extension;
    const char* coder;
    const char* name;
};
constexpr LibraryFormat kLibraryFormats[] = {
    {"pcx", "PCX", "PCX"},
    {"psd", "PSD", "Photoshop (PSD)"},
    {"pdd", "PSD", "Photoshop (PDD)"},
    {"sgi", "SGI", "SGI"},
    {"rgb", "SGI", "SGI"},
    {"rgba", "SGI", "SGI"},
    {"bw", "SGI", "SGI"},
    {"pcd", "PCD", "Kodak Photo-CD (PCD)"},
    {"cut", "CUT", "Dr. Halo (CUT)"},
};

const LibraryFormat* libraryFormatByExtension(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    for (const LibraryFormat& f : kLibraryFormats)
        if (ext == QLatin1String(f.extension))
            return &f;
    return nullptr;
}

const LibraryFormat* libraryFormatByContent(const QByteArray& b)
{
    const auto byCoder = [](const char* coder) {
        for (const LibraryFormat& f : kLibraryFormats)
            if (qstrcmp(f.coder, coder) == 0)
                return &f;
        return static_cast<const LibraryFormat*>(nullptr);
    };
    if (b.startsWith("8BPS"))
        return byCoder("PSD");
    if (b.size() >= 2 && uchar(b[0]) == 0x01 && uchar(b[1]) == 0xDA)
        return byCoder("SGI");
    // PCX: manufacturer 10, a known version, run-length encoding 1.
    if (b.size() >= 128 && uchar(b[0]) == 0x0A && QByteArrayView("\0\2\3\4\5", 5).contains(b[1]) &&
        uchar(b[2]) == 1)
        return byCoder("PCX");
    if (b.size() >= 2048 + 7 && b.mid(2048, 7) == QByteArrayLiteral("PCD_IPI"))
        return byCoder("PCD");
    return nullptr;
}

// PostScript and EPS, by extension or content (text or DOS binary header).
bool isPostScript(const QString& path, const QByteArray& b)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    return ext == QLatin1String("eps") || ext == QLatin1String("ps") || ext == QLatin1String("epsi") ||
           b.startsWith("%!PS") || b.startsWith("\xC5\xD0\xD3\xC6");
}

// A Windows metafile: the placeable header's key, or a standard header of
// nine words (memory or disk metafile, version 1 or 3).
bool isWindowsMetafile(const QByteArray& b)
{
    if (b.size() < 18)
        return false;
    const auto le16 = [&b](int at) { return quint16(uchar(b[at]) | uchar(b[at + 1]) << 8); };
    if (le16(0) == 0xCDD7 && le16(2) == 0x9AC6)
        return true;
    return (le16(0) == 1 || le16(0) == 2) && le16(2) == 9 && (le16(4) == 0x100 || le16(4) == 0x300);
}

// Truevision (TGA) files have no signature at their start; the newer ones
// end with a footer. They are known by that footer or by an extension of
// theirs.
constexpr const char* kTgaExtensions[] = {"tga", "icb", "vda", "vst", "win"};
constexpr char kTgaFooter[] = "TRUEVISION-XFILE.";

bool hasTgaFooter(const QByteArray& tail)
{
    return tail.size() >= 18 && tail.right(18) == QByteArray(kTgaFooter, 18);
}

bool isTruevision(const QString& path)
{
    const QString ext = QFileInfo(path).suffix().toLower();
    for (const char* e : kTgaExtensions)
        if (ext == QLatin1String(e))
            return true;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.size() >= 44 && file.seek(file.size() - 18) &&
           hasTgaFooter(file.read(18));
}

// Formats Qt's readers take from a few plausible header values, not from a
// signature; a TGA header can pass for them.
bool guessedWithoutSignature(const QByteArray& format)
{
    return format == "ico" || format == "cur" || format == "wbmp" || format == "tga";
}

// The palette file beside a CUT picture (same name, ".pal" or ".PAL"),
// when it is a regular file of at most kMaxPaletteBytes; else empty.
QByteArray cutPalette(const QString& path, const LibraryFormat* format)
{
    constexpr qint64 kMaxPaletteBytes = 64 * 1024;
    if (qstrcmp(format->coder, "CUT") != 0)
        return {};
    const QFileInfo info(path);
    for (const char* ext : {".pal", ".PAL"}) {
        const QString name = info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1String(ext);
        const QFileInfo pal(name);
        if (pal.isFile() && pal.size() <= kMaxPaletteBytes) {
            QFile f(name);
            if (f.open(QIODevice::ReadOnly))
                return f.readAll();
        }
    }
    return {};
}

// The bytes of a file the caller has checked (regular, within the size cap).
bool readAll(const QString& path, QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return bytes.size() == file.size();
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

/// Where the header record of an enhanced metafile keeps the length and
/// the offset of its description (two 32-bit fields).
constexpr qsizetype kEmfDescriptionFields = 60;

PictureLoad failure(const QString& text)
{
    PictureLoad r;
    r.error = text;
    return r;
}

} // namespace

namespace detail
{

const PictureCodecs* loadPictureCodecs(const char* modulePath, QString& error)
{
    const QString unavailable = QStringLiteral("Bildformate nicht verfügbar: %1");
    if (!modulePath || modulePath[0] != '/') {
        error = unavailable.arg(QString::fromLocal8Bit(modulePath ? modulePath : ""));
        return nullptr;
    }
    void* module = dlopen(modulePath, RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        error = unavailable.arg(QString::fromLocal8Bit(dlerror()));
        return nullptr;
    }
    auto* entry = reinterpret_cast<PictureCodecsEntry*>(dlsym(module, kPictureCodecsEntryName));
    const PictureCodecs* codecs = entry ? entry(kPictureCodecsVersion) : nullptr;
    if (!codecs) {
        error = unavailable.arg(QString::fromLocal8Bit(modulePath));
        dlclose(module);
        return nullptr;
    }
    // The module stays loaded for the rest of the run: pictures hold its objects.
    return codecs;
}

const PictureCodecs* loadPictureCodecs(const std::vector<QByteArray>& modulePaths, QString& error)
{
    QString first, firstExisting;
    for (const QByteArray& path : modulePaths) {
        QString why;
        if (const PictureCodecs* codecs = loadPictureCodecs(path.constData(), why))
            return codecs;
        if (first.isEmpty())
            first = why;
        if (firstExisting.isEmpty() && QFileInfo::exists(QFile::decodeName(path)))
            firstExisting = why;
    }
    error = !firstExisting.isEmpty() ? firstExisting
            : !first.isEmpty()       ? first
                                     : QStringLiteral("Bildformate nicht verfügbar: ");
    return nullptr;
}

QString runningExecutable()
{
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer);
    if (n <= 0 || n >= ssize_t(sizeof buffer))
        return QString();
    const QString path = QFile::decodeName(QByteArray(buffer, n));
    return path.startsWith(QLatin1Char('/')) ? path : QString();
}

std::vector<QByteArray> pictureModulePaths(const QString& executable)
{
    std::vector<QByteArray> paths;
    if (executable.startsWith(QLatin1Char('/'))) {
        // The program's folder is bin/ under the prefix. The executable's
        // path is real (no links in it), so ".." may be taken off as text.
        const QString prefix = QFileInfo(executable).absolutePath() + QStringLiteral("/../");
        paths.push_back(
            QFile::encodeName(QDir::cleanPath(prefix + QStringLiteral(QUOR_PICTURE_MODULE_INSTALLED))));
    }
    const QByteArray built(QUOR_PICTURE_MODULE);
    if (paths.empty() || paths.front() != built)
        paths.push_back(built);
    return paths;
}

const PictureCodecs* pictureCodecs(QString& error)
{
    struct Loaded {
        const PictureCodecs* codecs = nullptr;
        QString error;
    };
    static const Loaded loaded = [] {
        Loaded l;
        l.codecs = loadPictureCodecs(pictureModulePaths(runningExecutable()), l.error);
        return l;
    }();
    if (!loaded.codecs)
        error = loaded.error;
    return loaded.codecs;
}

} // namespace detail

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

namespace
{

// A raster or PDF picture as the loaders give it: opaque, on white.
PictureLoad rasterPicture(const QImage& image, PictureKind kind = PictureKind::Raster)
{
    auto data = std::make_shared<PictureData>();
    data->kind = kind;
    data->image = flattenOnWhite(image);
    data->width = image.width();
    data->height = image.height();
    return {PictureLoader::make(data), QString()};
}

// A file Qt's readers do not take: the raster library for the formats it
// reads, ghostscript for PostScript, else a message naming the format.
PictureLoad loadForeignRaster(const QString& path)
{
    QByteArray bytes;
    if (!readAll(path, bytes))
        return failure(QStringLiteral("Datei nicht lesbar"));
    const LibraryFormat* format = libraryFormatByContent(bytes);
    if (!format)
        format = libraryFormatByExtension(path);
    QString why;
    if (format) {
        if (!detail::checkRasterHeader(bytes, format->coder, why))
            return failure(QStringLiteral("%1: %2").arg(QString::fromLatin1(format->name), why));
        const detail::PictureCodecs* codecs = detail::pictureCodecs(why);
        const QImage image =
            codecs ? codecs->decodeRaster(bytes, format->coder, cutPalette(path, format), why) : QImage();
        if (image.isNull())
            return failure(QStringLiteral("%1: %2").arg(QString::fromLatin1(format->name), why));
        return rasterPicture(image);
    }
    if (isPostScript(path, bytes)) {
        const QImage image = detail::renderPostScript(path, bytes, why);
        if (image.isNull())
            return failure(QStringLiteral("PostScript (EPS/PS): %1").arg(why));
        return rasterPicture(image);
    }
    const QString name = unreadableFormat(path);
    if (!name.isEmpty())
        return failure(QStringLiteral("Bildformat %1 wird nicht unterstützt").arg(name));
    return failure(QStringLiteral("unbekanntes Bildformat"));
}

// A Truevision file: Qt's reader takes uncompressed true-colour files with
// the footer (image type 2) and no image id (it misplaces the pixels of a
// file with one); the raster library every other kind (colour-mapped, grey,
// run-length coded, without footer).
PictureLoad loadTruevision(const QString& path)
{
    QByteArray bytes;
    if (!readAll(path, bytes))
        return failure(QStringLiteral("Datei nicht lesbar"));
    QString why;
    if (!detail::checkRasterHeader(bytes, "TGA", why))
        return failure(QStringLiteral("Truevision (TGA): %1").arg(why));
    if (bytes.size() >= 18 && bytes[0] == 0 && bytes[2] == 2 && hasTgaFooter(bytes)) {
        QImageReader reader(path, "tga");
        reader.setAutoDetectImageFormat(false);
        const QSize size = reader.size();
        if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
            return failure(QStringLiteral("Bild zu groß"));
        const QImage image = reader.read();
        if (!image.isNull() && qint64(image.width()) * image.height() <= kMaxPicturePixels)
            return rasterPicture(image);
    }
    const detail::PictureCodecs* codecs = detail::pictureCodecs(why);
    const QImage image = codecs ? codecs->decodeRaster(bytes, "TGA", QByteArray(), why) : QImage();
    if (image.isNull())
        return failure(QStringLiteral("Truevision (TGA): %1").arg(why));
    return rasterPicture(image);
}

} // namespace

PictureLoad loadRasterPicture(const QString& path)
{
    QString why;
    if (!isLoadablePictureFile(path, &why))
        return failure(why);
    installAllocationLimit();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const bool readable = reader.canRead();
    // The content decides where it carries a signature; a TGA carries none,
    // so its extension or footer chooses the reader unless the content
    // clearly is something else (a PNG under a TGA name).
    if ((!readable || guessedWithoutSignature(reader.format())) && isTruevision(path))
        return loadTruevision(path);
    if (!readable)
        return loadForeignRaster(path);
    const QSize size = reader.size();
    if (size.isValid() && qint64(size.width()) * size.height() > kMaxPicturePixels)
        return failure(QStringLiteral("Bild zu groß"));
    QImage image = reader.read();
    if (image.isNull())
        return failure(QStringLiteral("Bild nicht lesbar: %1").arg(reader.errorString()));
    if (qint64(image.width()) * image.height() > kMaxPicturePixels)
        return failure(QStringLiteral("Bild zu groß"));
    return rasterPicture(image);
}

int pdfPageCount(const QString& path)
{
    QString why;
    if (!isLoadablePictureFile(path, &why))
        return 0;
    const detail::PictureCodecs* codecs = detail::pictureCodecs(why);
    return codecs ? codecs->pdfPageCount(path) : 0;
}

PictureLoad loadPdfPage(const QString& path, int page, int dpi, int* pageCount)
{
    if (pageCount)
        *pageCount = 0;
    QString why;
    if (!isLoadablePictureFile(path, &why))
        return failure(why);
    const detail::PictureCodecs* codecs = detail::pictureCodecs(why);
    if (!codecs)
        return failure(why);
    if (dpi <= 0)
        dpi = 300;
    int pages = 0;
    const QImage image = codecs->renderPdfPage(path, page, dpi, pages, why);
    if (pageCount)
        *pageCount = pages;
    if (image.isNull())
        return failure(why);
    return rasterPicture(image, PictureKind::PdfPage);
}

namespace
{

// An SVG drawing of w x h pixels as a metafile picture.
PictureLoad svgPicture(const detail::PictureCodecs& codecs, const QByteArray& svg, int w, int h,
                       const QString& failed)
{
    auto data = std::make_shared<PictureData>();
    data->renderer = codecs.svgDrawing(svg);
    if (!data->renderer)
        return failure(failed);
    data->kind = PictureKind::Metafile;
    data->svg = svg;
    data->width = w;
    data->height = h;
    return {PictureLoader::make(data), QString()};
}

PictureLoad loadWindowsMetafile(const QByteArray& bytes)
{
    if (!isWindowsMetafile(bytes))
        return failure(QStringLiteral("keine gültige WMF-Datei"));
    qsizetype length = 0;
    QString why;
    if (!detail::checkWindowsMetafile(bytes, length, why))
        return failure(why);
    int w = 0, h = 0;
    const detail::PictureCodecs* codecs = detail::pictureCodecs(why);
    if (!codecs)
        return failure(why);
    // The player gets the metafile as its header announces it.
    const QByteArray svg = codecs->windowsMetafileToSvg(bytes.left(length), w, h, why);
    if (svg.isEmpty())
        return failure(why);
    return svgPicture(*codecs, svg, w, h, QStringLiteral("WMF-Datei nicht darstellbar"));
}

} // namespace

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
        if (isWindowsMetafile(bytes) || QFileInfo(path).suffix().toLower() == QLatin1String("wmf"))
            return loadWindowsMetafile(bytes);
        const QString name = unreadableFormat(path);
        if (!name.isEmpty())
            return failure(QStringLiteral("Bildformat %1 wird nicht unterstützt").arg(name));
        return failure(QStringLiteral("keine gültige EMF-Datei"));
    }
    qsizetype length = 0;
    if (!detail::checkEnhancedMetafile(bytes, length, why))
        return failure(why);
    const qint32 fl = qint32(le32(bytes, 24)), ft = qint32(le32(bytes, 28));
    const qint32 fr = qint32(le32(bytes, 32)), fb = qint32(le32(bytes, 36));
    const double wmm = (double(fr) - fl) / 100.0, hmm = (double(fb) - ft) / 100.0;
    const int w = int(wmm / 25.4 * 96 + 0.5), h = int(hmm / 25.4 * 96 + 0.5);
    if (w <= 0 || h <= 0 || qint64(w) * h > kMaxPicturePixels)
        return failure(QStringLiteral("ungültige Bildgröße"));
    const detail::PictureCodecs* codecs = detail::pictureCodecs(why);
    if (!codecs)
        return failure(why);
    // The player gets the metafile as its header announces it, without its
    // description: it reads as many characters again behind the
    // description's first text as the whole description holds, and refuses
    // a good file where that runs past the end; it draws nothing of it.
    QByteArray metafile = bytes.left(length);
    std::fill(metafile.begin() + kEmfDescriptionFields, metafile.begin() + kEmfDescriptionFields + 8, '\0');
    const QByteArray svg = codecs->enhancedMetafileToSvg(metafile, w, h, why);
    if (svg.isEmpty())
        return failure(why);
    return svgPicture(*codecs, svg, w, h, QStringLiteral("EMF-Datei nicht darstellbar"));
}

void Painter::drawPicture(const Picture& picture, int x, int y, int w, int h, bool transparent,
                          bool whiteFirst)
{
    if (!picture.data() || picture.isNull() || w == 0 || h == 0)
        return;
    // A picture wholly outside what shows changes no pixel.
    if (!mayShow(std::min(x, x + w), std::min(y, y + h), std::max(x, x + w), std::max(y, y + h)))
        return;
    if (d->pages) {
        d->pages->picture(picture, x, y, w, h, transparent, whiteFirst);
        return;
    }
    paint::picture(d->painter, picture, x, y, w, h, transparent, whiteFirst);
    if (d->recording) {
        d->recording->calls.push_back(recordedCall(RecordedCall::Picture, int(d->recording->pictures.size())));
        d->recording->pictures.push_back({picture, x, y, w, h, transparent, whiteFirst});
    }
}

namespace
{

/// Whether `p` draws with the engine of kind `art`.
bool zeichnetmit(const QPainter& p, QPaintEngine::Type art) { return p.paintEngine() && p.paintEngine()->type() == art; }

/// The picture with its white pixels see-through: what AND with the
/// background leaves of white.
QImage weissdurchsichtig(const QImage& bild)
{
    QImage b = bild.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < b.height(); ++y) {
        auto* zeile = reinterpret_cast<QRgb*>(b.scanLine(y));
        for (int x = 0; x < b.width(); ++x)
            if ((zeile[x] & 0x00FFFFFFu) == 0x00FFFFFFu)
                zeile[x] = 0;
    }
    return b;
}

} // namespace

void paint::picture(QPainter& p, const Picture& picture, int x, int y, int w, int h, bool transparent,
                    bool whiteFirst)
{
    PictureData* data = picture.data();
    p.save();
    // A negative width or height mirrors the picture, as a stretched copy
    // between reversed corners does.
    p.translate(x, y);
    p.scale(w < 0 ? -1 : 1, h < 0 ? -1 : 1);
    const QRect target(0, 0, std::abs(w), std::abs(h));
    if (whiteFirst)
        p.fillRect(target, Qt::white);
    if (transparent) {
        // AND with the background works on raster targets; elsewhere
        // multiplying gives the same result for white and black (the
        // metafile writer takes it for AND); for the PDF engine the
        // picture's white is made see-through instead.
        p.setCompositionMode(zeichnetmit(p, QPaintEngine::Raster) ? QPainter::RasterOp_SourceAndDestination
                                           : QPainter::CompositionMode_Multiply);
    } else {
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    // Qt's PDF engine (the printers' too) knows neither AND nor multiplying.
    const bool durchsichtig = transparent && zeichnetmit(p, QPaintEngine::Pdf);
    if (data->kind == PictureKind::Metafile && data->renderer) {
        if (durchsichtig && qint64(target.width()) * target.height() <= kMaxPicturePixels) {
            // Drawn at the target's pixels first, so that its white can be
            // made see-through.
            QImage bild(target.size(), QImage::Format_ARGB32);
            bild.fill(Qt::white);
            QPainter q(&bild);
            data->renderer->render(q, QRectF(bild.rect()));
            q.end();
            p.drawImage(target, weissdurchsichtig(bild));
        } else {
            data->renderer->render(p, QRectF(target));
        }
    } else if (durchsichtig) {
        p.drawImage(target, weissdurchsichtig(data->image));
    } else {
        p.drawImage(target, data->image);
    }
    p.restore();
}

} // namespace platform

// Raster formats that Qt's readers lack, decoded by ImageMagick's Magick++.
// The caller names the one coder to use, and the bytes come from memory, so
// the library neither guesses a format nor interprets the file name, and no
// delegate program runs.
#include "platform/bildformate/bildformate_p.h"
#include "platform/picture.h"

#include <QFile>
#include <QTemporaryDir>

#include <Magick++.h>

#include <mutex>
#include <optional>

namespace platform::detail
{

namespace
{

/// Most images a file may hold (a picture with layers holds several).
constexpr int kMaxFrames = 64;

void initialiseOnce()
{
    static std::once_flag once;
    std::call_once(once, [] {
        Magick::InitializeMagick(nullptr);
        // The library's own limits match ours: no picture above the pixel
        // cap, its pixels in memory only (never a disk cache), a bounded
        // heap (eight bytes a pixel and room for the coders) and one
        // thread. No time limit: the library counts it from the start of
        // the process and then ends the whole program.
        const MagickCore::MagickSizeType bytes = kMaxPicturePixels * 8 + 64LL * 1024 * 1024;
        Magick::ResourceLimits::area(kMaxPicturePixels);
        Magick::ResourceLimits::width(kMaxPicturePixels);
        Magick::ResourceLimits::height(kMaxPicturePixels);
        Magick::ResourceLimits::memory(bytes);
        Magick::ResourceLimits::map(bytes);
        Magick::ResourceLimits::disk(0);
        Magick::ResourceLimits::listLength(kMaxFrames);
        Magick::ResourceLimits::thread(1);
    });
}

} // namespace

namespace
{

/// Writes `bytes` to the file `path`; false when that fails.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

} // namespace

QImage decodeWithRasterLibrary(const QByteArray& bytes, const char* coder, QString& error,
                               const QByteArray& palette)
{
    initialiseOnce();
    // The CUT reader looks for its palette beside the picture's file name:
    // it gets copies of both in a folder of ours, under names of ours, so
    // that it never looks anywhere else.
    const bool cut = qstrcmp(coder, "CUT") == 0;
    std::optional<QTemporaryDir> folder;
    QString cutPath;
    if (cut) {
        folder.emplace();
        cutPath = folder->filePath(QStringLiteral("bild.cut"));
        if (!folder->isValid() || !writeFile(cutPath, bytes) ||
            (!palette.isEmpty() && !writeFile(folder->filePath(QStringLiteral("bild.pal")), palette))) {
            error = QStringLiteral("kein temporärer Ordner");
            return QImage();
        }
    }
    try {
        Magick::Image image;
        image.quiet(true);
        image.magick(coder);
        // A layered Photoshop picture: its composite only. (For Photo-CD
        // files a range would ask for the overview of thumbnails.)
        if (qstrcmp(coder, "PSD") == 0) {
            image.subImage(0);
            image.subRange(1);
        }
        try {
            if (cut)
                image.read(std::string("CUT:") + QFile::encodeName(cutPath).toStdString());
            else
                image.read(Magick::Blob(bytes.constData(), size_t(bytes.size())));
        } catch (const Magick::Warning&) {
            // A damaged tail or an unknown tag: what was decoded is kept.
        }
        // A picture stored from the bottom up (TGA) comes with its
        // orientation noted, its rows as stored: turn it upright.
        image.autoOrient();
        // Photo-CD pictures come in YCC, Photoshop ones may come in CMYK.
        if (image.colorSpace() != Magick::sRGBColorspace && image.colorSpace() != Magick::RGBColorspace &&
            image.colorSpace() != Magick::GRAYColorspace)
            image.colorSpace(Magick::sRGBColorspace);
        const qint64 w = image.columns(), h = image.rows();
        if (w <= 0 || h <= 0) {
            error = QStringLiteral("Bild nicht lesbar");
            return QImage();
        }
        if (w * h > kMaxPicturePixels) {
            error = QStringLiteral("Bild zu groß");
            return QImage();
        }
        // The opacity of a picture without an alpha channel is undefined in
        // the library (a turned picture keeps no value there): such a
        // picture is taken as RGB.
        const bool alpha = image.matte();
        QImage out(int(w), int(h), alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
        if (out.isNull()) {
            error = QStringLiteral("Bild zu groß");
            return QImage();
        }
        for (int y = 0; y < out.height(); ++y)
            image.write(0, y, unsigned(w), 1, alpha ? "RGBA" : "RGB", Magick::CharPixel, out.scanLine(y));
        return out;
    } catch (const std::exception& e) {
        // "<program>: <reason> `<detail>' @ <source>": the reason.
        QString why = QString::fromLocal8Bit(e.what());
        why = why.mid(why.indexOf(QLatin1Char(':')) + 1);
        why = why.left(why.indexOf(QStringLiteral(" `"))).left(why.indexOf(QStringLiteral(" @"))).trimmed();
        error = QStringLiteral("Bild nicht lesbar: %1").arg(why);
        return QImage();
    }
}

} // namespace platform::detail

#pragma once
// The picture loaders that go beyond Qt's own readers, each in a file of its
// own so that the libraries' headers stay apart: raster formats through
// ImageMagick, Windows metafiles through libwmf, PostScript through a
// ghostscript process. Only picture.cpp calls them, after it has checked
// the file (regular, within the size cap).
#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::detail
{

/// Decodes `bytes` with the raster library's coder `coder` ("PCX", "PSD",
/// ...) and no other; at most kMaxPicturePixels pixels. `palette` is the
/// palette file of a CUT picture (empty: none). A null image and `error`
/// when it fails.
QImage decodeWithRasterLibrary(const QByteArray& bytes, const char* coder, QString& error,
                               const QByteArray& palette = {});

/// Plays a Windows metafile (placeable or not) into SVG; `width` and
/// `height` receive its size in pixels at 96 dpi. Empty and `error` when
/// it fails.
QByteArray windowsMetafileToSvg(const QByteArray& bytes, int& width, int& height, QString& error);

/// Renders the first page of the PostScript or EPS file `path` through
/// ghostscript in its sandbox. A null image and `error` when it fails or
/// ghostscript is not installed.
QImage renderPostScript(const QString& path, const QByteArray& bytes, QString& error);

} // namespace platform::detail

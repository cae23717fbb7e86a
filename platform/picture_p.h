#pragma once
// The picture loaders that go beyond Qt's own readers: the picture module
// (raster formats through ImageMagick, PDF pages, metafiles) and PostScript
// through a ghostscript process. Only picture.cpp calls them, after it has
// checked the file (regular, within the size cap).
#include "platform/bildformate/codecs.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::detail
{

/// Loads the picture module `modulePath` and returns its codecs (the path
/// must be absolute; a bare name or a relative path is refused so that no search
/// path and no current folder can choose the library). Null and `error`
/// when the module cannot be loaded or was built for another interface.
const PictureCodecs* loadPictureCodecs(const char* modulePath, QString& error);

/// The codecs of the program's own module, loaded once; null and `error`
/// when it cannot be loaded.
const PictureCodecs* pictureCodecs(QString& error);

/// Renders the first page of the PostScript or EPS file `path` through
/// ghostscript in its sandbox. A null image and `error` when it fails or
/// ghostscript is not installed.
QImage renderPostScript(const QString& path, const QByteArray& bytes, QString& error);

} // namespace platform::detail

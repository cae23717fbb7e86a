#pragma once
// The picture loaders that go beyond Qt's own readers: the picture module
// (raster formats through ImageMagick, PDF pages, metafiles) and PostScript
// through a ghostscript process. Only picture.cpp calls them, after it has
// checked the file (regular, within the size cap).
#include "platform/bildformate/codecs.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace platform::detail
{

/// Loads the picture module `modulePath` and returns its codecs (the path
/// must be absolute; a bare name or a relative path is refused so that no search
/// path and no current folder can choose the library). Null and `error`
/// when the module cannot be loaded or was built for another interface.
const PictureCodecs* loadPictureCodecs(const char* modulePath, QString& error);

/// Loads the first of `modulePaths` that loads and serves this interface.
/// When none does, `error` says why the first of them that exists failed
/// (why the first failed when none exists).
const PictureCodecs* loadPictureCodecs(const std::vector<QByteArray>& modulePaths, QString& error);

/// The real path of the running program's file, as the kernel links it
/// (/proc/self/exe): never argv[0] or the current folder. Empty when the
/// system does not say.
QString runningExecutable();

/// Where the picture module is looked for, in this order: the copy
/// installed with the program `executable` (<prefix>/bin/quor goes with
/// <prefix>/lib/quor/), then the copy in the build folder the program was
/// built in. Absolute paths only: an `executable` that is not an absolute
/// path adds nothing.
std::vector<QByteArray> pictureModulePaths(const QString& executable);

/// The codecs of the program's own module, loaded once from the first of
/// its places (pictureModulePaths of the running program) that serves;
/// null and `error` when none does.
const PictureCodecs* pictureCodecs(QString& error);

/// Renders the first page of the PostScript or EPS file `path` through
/// ghostscript in its sandbox. A null image and `error` when it fails or
/// ghostscript is not installed.
QImage renderPostScript(const QString& path, const QByteArray& bytes, QString& error);

} // namespace platform::detail

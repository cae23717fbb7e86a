#pragma once
// The picture loaders that go beyond Qt's own readers: the picture module
// (raster formats through ImageMagick, PDF pages, metafiles) and PostScript
// through a ghostscript process. Only picture.cpp calls them, after it has
// checked the file (regular, within the size cap).
#include "platform/bildformate/codecs.h"

#include <QByteArray>
#include <QByteArrayView>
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

// The structure checks that run before a library or ghostscript sees a
// file's bytes (picture_check.cpp). Each says in `error` which part of the
// file its length fields put outside the file.

/// An enhanced metafile (its header record checked by the caller to be
/// there): the byte count its header announces lies within the file, the
/// header record holds its fixed fields and its description, every record
/// is at least 8 bytes (and as long as its fixed fields), a multiple of 4
/// and inside the announced bytes, comments and the EMF+ records in them
/// stay inside their record, and an end record closes the list. `length`
/// receives the announced byte count: what the player is given.
bool checkEnhancedMetafile(QByteArrayView bytes, qsizetype& length, QString& error);
/// A Windows metafile, placeable or not: the header is complete and nine
/// words long, the size it announces lies within the file, its largest
/// record is no larger than that, and every record (at least three words)
/// lies inside up to an end record. `length` receives the bytes up to the
/// announced end, placeable header included.
bool checkWindowsMetafile(QByteArrayView bytes, qsizetype& length, QString& error);
/// The PostScript text of an EPS or PostScript file: the whole file, or
/// where a DOS EPS binary header points to, once its PostScript part (which
/// must be there) and its WMF and TIFF previews lie inside the file behind
/// the header. False and `error` otherwise.
bool dosEpsPostScript(QByteArrayView bytes, QByteArrayView& postScript, QString& error);
/// The header of a raster file for the raster library's coder `coder`:
/// complete (PCX, CUT, TGA, PSD, SGI), the TGA image id and colour map and
/// the parts its footer points to inside the file, the PSD section lengths
/// and the row table of a run-length coded SGI file inside the file.
bool checkRasterHeader(QByteArrayView bytes, const char* coder, QString& error);

} // namespace platform::detail

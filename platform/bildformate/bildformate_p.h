#pragma once
// The module's converters, each in a file of its own so that the libraries'
// headers stay apart.
#include "platform/bildformate/codecs.h"

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform::detail
{

/// See PictureCodecs::decodeRaster.
QImage decodeWithRasterLibrary(const QByteArray& bytes, const char* coder, QString& error,
                               const QByteArray& palette = {});

/// See PictureCodecs::windowsMetafileToSvg.
QByteArray windowsMetafileToSvg(const QByteArray& bytes, int& width, int& height, QString& error);

/// See PictureCodecs::metafileEngine.
std::unique_ptr<MetafileEngine> makeEmfEngine(int width, int height, int frameWidth, int frameHeight,
                                              const QString& description, const QSize& referencePixels,
                                              const QSize& referenceMm);

} // namespace platform::detail

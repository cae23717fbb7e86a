#pragma once
// A metafile as the program's own metafile player shows it, for the tests
// and benchmarks that compare what a metafile shows.
#include "platform/canvas.h"
#include "platform/painter.h"
#include "platform/picture.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QtEndian>
#include <vector>

namespace metadatei
{

/// Plays the metafile `datei` back onto `c`, made `breite` x `hoehe`;
/// false, with the player's reason in `fehler`, when it cannot.
inline bool abspielen(const QString& datei, int breite, int hoehe, platform::Canvas& c, QString* fehler = nullptr)
{
    const platform::PictureLoad l = platform::loadMetafilePicture(datei);
    if (l.picture.isNull()) {
        if (fehler)
            *fehler = l.error;
        return false;
    }
    c.resize(breite, hoehe);
    platform::Painter p(c);
    p.drawPicture(l.picture, 0, 0, breite, hoehe, false, true);
    return true;
}

/// The canvas's pixels, row by row.
inline std::vector<quint32> pixel(const platform::Canvas& c)
{
    std::vector<quint32> p;
    p.reserve(size_t(c.width()) * size_t(c.height()));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            p.push_back(c.pixel(x, y));
    return p;
}

/// True when a pixel of `bild` (`breite` x `hoehe`, row by row) at or next
/// to (x, y) is not white: ink within a pixel, as the kernel cuts a
/// metafile's strokes at its frame in whole pixels.
inline bool tintenahe(const std::vector<quint32>& bild, int breite, int hoehe, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (x + dx >= 0 && x + dx < breite && y + dy >= 0 && y + dy < hoehe &&
                bild[size_t(y + dy) * size_t(breite) + size_t(x + dx)] != 0xFFFFFFu)
                return true;
    return false;
}

/// The MD5 of the canvas's pixels, each as four little-endian bytes, row by row.
inline QByteArray pixelhash(const platform::Canvas& c)
{
    QCryptographicHash h(QCryptographicHash::Md5);
    std::vector<quint32> zeile(static_cast<size_t>(c.width()));
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x)
            zeile[size_t(x)] = qToLittleEndian(c.pixel(x, y));
        h.addData(QByteArrayView(reinterpret_cast<const char*>(zeile.data()), qsizetype(zeile.size() * 4)));
    }
    return h.result();
}

} // namespace metadatei

// The pictures in the formats Qt's readers lack: PCX, PSD, SGI, PCD, CUT
// and TGA through the raster library, WMF through the metafile player,
// EPS/PS through ghostscript. The first byte of the input chooses the file's
// extension (CUT is known by its extension only), the rest is the file.
#include "fuzz.h"

#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const char* const kEndungen[] = {"pcx", "psd", "sgi", "pcd", "cut", "wmf", "eps", "tga"};
    constexpr size_t kAnzahl = sizeof kEndungen / sizeof kEndungen[0];
    fuzzumgebung();
    if (groesse < 1)
        return 0;
    const QString endung = QString::fromLatin1(kEndungen[daten[0] % kAnzahl]);
    const QString pfad = fuzzdatei(QStringLiteral("bild.") + endung);
    if (!fuzzschreiben(pfad, daten + 1, groesse - 1))
        return 0;
    const platform::PictureLoad r = endung == QLatin1String("wmf") ? platform::loadMetafilePicture(pfad)
                                                                  : platform::loadRasterPicture(pfad);
    if (!r.picture.isNull())
        (void)r.picture.pixel(r.picture.width() - 1, r.picture.height() - 1);
    return 0;
}

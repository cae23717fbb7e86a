// The pictures in the formats Qt's readers lack: PCX, PSD, SGI, PCD, CUT
// and TGA through the raster library, WMF through the metafile player,
// EPS/PS through ghostscript. The first byte of the input chooses the file's
// extension (CUT is known by its extension only), the rest is the file.
//
// PostScript is a program that runs in a ghostscript process of its own
// (a third of a second each): here only what this program reads of an EPS
// file itself, its header and bounding box, is taken, in memory. The
// rendering is tested in tests/graphics/test_bildformate.cpp.
#include "fuzz.h"

#include "platform/picture.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const char* const kEndungen[] = {"pcx", "psd", "sgi", "pcd", "cut", "wmf", "eps", "tga"};
    constexpr size_t kAnzahl = sizeof kEndungen / sizeof kEndungen[0];
    fuzzumgebung();
    if (groesse < 1)
        return 0;
    const QString endung = QString::fromLatin1(kEndungen[daten[0] % kAnzahl]);
    if (endung == QLatin1String("eps")) {
        platform::PostScriptPage seite;
        QString fehler;
        if (platform::postScriptPage(fuzzbytes(daten + 1, groesse - 1), seite, fehler) &&
            !(seite.width > 0 && seite.height > 0)) {
            std::fprintf(stderr, "EPS page of %g x %g points taken\n", seite.width, seite.height);
            std::abort();
        }
        return 0;
    }
    const QString pfad = fuzzdatei(QStringLiteral("bild.") + endung);
    if (!fuzzschreiben(pfad, daten + 1, groesse - 1))
        return 0;
    const platform::PictureLoad r = endung == QLatin1String("wmf") ? platform::loadMetafilePicture(pfad)
                                                                  : platform::loadRasterPicture(pfad);
    if (!r.picture.isNull())
        (void)r.picture.pixel(r.picture.width() - 1, r.picture.height() - 1);
    return 0;
}

// The pictures placed on the sheet: raster files by their content, enhanced
// metafiles, and PDF pages. The loaders take a path, so the input is written
// to a file of its own first.
#include "fuzz.h"

#include "platform/picture.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    static const QString pfad = fuzzdatei(QStringLiteral("bild"));
    if (!fuzzschreiben(pfad, daten, groesse))
        return 0;
    const platform::PictureLoad r = platform::loadRasterPicture(pfad);
    if (!r.picture.isNull())
        (void)r.picture.pixel(r.picture.width() - 1, r.picture.height() - 1);
    (void)platform::loadMetafilePicture(pfad);
    if (groesse >= 4 && std::memcmp(daten, "%PDF", 4) == 0) {
        int seiten = 0;
        (void)platform::loadPdfPage(pfad, 1, 10, &seiten);
    }
    return 0;
}

// The SEP catalogue file (SEPKURZ.TXT) and writing back what was read.
#include "fuzz.h"

#include "sep/sep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QStringList zeilen = fuzztext(daten, groesse).split(QLatin1Char('\n'));
    QStringList ohnecr;
    for (const QString& z : zeilen)
        ohnecr << (z.endsWith(QLatin1Char('\r')) ? z.chopped(1) : z);
    SepKatalog katalog;
    if (sepkatalogauszeilen(ohnecr, katalog).ok)
        (void)sepkatalogzeilen(katalog);
    return 0;
}

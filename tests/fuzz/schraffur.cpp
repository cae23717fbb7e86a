// The hatching table file and its block in the document.
#include "fuzz.h"

#include "base/dateien.h"
#include "graphics/schraffur.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    tschraffur s;
    TextFileReader datei;
    datei.openBytes(fuzzbytes(daten, groesse), QStringLiteral("fuzz.sch"));
    if (s.load(datei))
        (void)s.blockzeilen();
    return 0;
}

// The EDAS and HMP readers: any file lists its probings and reads the
// blow counts of each without reading past its lines.
#include "fuzz.h"

#include "exchange/austausch.h"
#include "exchange/hmpimport.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QStringList zeilen = importzeilen(fuzzbytes(daten, groesse));
    if (isthmpdatei(zeilen) && hmpschlaege(zeilen).size() > size_t(zeilen.size())) {
        std::fprintf(stderr, "HMP reader counted more blow counts than lines\n");
        std::abort();
    }
    const std::vector<EdasSondierung> liste = edassondierungen(zeilen);
    for (size_t c = 1; c <= liste.size() && c <= 20; ++c) {
        const EdasWerte w = edaswerte(zeilen, int(c));
        if (w.schlaege.size() > size_t(zeilen.size()) || edastiefe(int(w.schlaege.size())) < 0) {
            std::fprintf(stderr, "EDAS reader read past its lines\n");
            std::abort();
        }
    }
    return 0;
}

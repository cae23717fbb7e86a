// The BPT reader: a borehole file of any content either reads to at most
// as many layers as a profile takes or is refused.
#include "fuzz.h"

#include "exchange/austausch.h"
#include "exchange/bptimport.h"
#include "profiles/profildaten.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QStringList zeilen = importzeilen(fuzzbytes(daten, groesse));
    for (const bool klammerweg : {true, false}) {
        BptBohrung b;
        QString fehler;
        if (bptlesen(zeilen, klammerweg, b, fehler) ? b.schichttexte.size() > kSchichtenMax : fehler.isEmpty()) {
            std::fprintf(stderr, "BPT reader broke its limits\n");
            std::abort();
        }
    }
    return 0;
}

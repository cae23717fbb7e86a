// The gauge record of the document (before and after the height offset
// line); what reads is written and read again.
#include "fuzz.h"

#include "profiles/pegel.h"
#include "sep/blockzeilen.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QByteArray bytes = fuzzbytes(daten, groesse);
    for (const int version : {35, 51}) {
        tpegel p(1);
        Speicherquelle q(bytes);
        p.load(q, version);
        if (!q.ok())
            continue;
        Speicherziel z;
        p.save(z);
        tpegel zurueck(1);
        Speicherquelle q2(z.daten());
        zurueck.load(q2, 51);
        if (!q2.ok()) {
            std::fprintf(stderr, "written gauge does not read back: %s\n", qPrintable(q2.fehler()));
            std::abort();
        }
    }
    return 0;
}

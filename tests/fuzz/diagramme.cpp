// The measured-value diagrams' document block and the measuring rod's block
// (document versions before and after its colour line, and the settings
// file's form). What reads is written and read again.
#include "fuzz.h"

#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "sep/blockzeilen.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QByteArray bytes = fuzzbytes(daten, groesse);
    {
        tmesswert m;
        Speicherquelle q(bytes);
        m.laden(q, false);
        if (q.ok()) {
            Speicherziel z;
            m.speichern(z, false);
            tmesswert zurueck;
            Speicherquelle q2(z.daten());
            zurueck.laden(q2, false);
            if (!q2.ok()) {
                std::fprintf(stderr, "written diagrams do not read back: %s\n", qPrintable(q2.fehler()));
                std::abort();
            }
        }
        // Appended to what is there.
        Speicherquelle q3(bytes);
        m.laden(q3, true);
    }
    for (const int version : {27, 28, 51, 999}) {
        tmesslatte l;
        Speicherquelle q(bytes);
        l.load(q, version);
        Speicherziel z;
        l.save(z);
    }
    return 0;
}

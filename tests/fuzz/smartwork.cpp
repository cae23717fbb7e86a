// The smartwork reader: an export of any content either reads to boreholes
// and probings within the limits of a profile and a probing or is refused
// with a message.
#include "fuzz.h"

#include "exchange/austausch.h"
#include "exchange/smartwork.h"
#include "profiles/profildaten.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    SmartworkDatei d;
    QString fehler;
    bool gut = true;
    if (smartworklesen(importzeilen(fuzzbytes(daten, groesse)), QStringLiteral("fuzz.txt"), d, fehler)) {
        for (const SmartworkBohrung& b : d.bohrungen)
            gut = gut && b.schichttexte.size() <= kSchichtenMax;
        for (const SmartworkSondierung& s : d.sondierungen)
            gut = gut && s.schlaege.size() <= size_t(kSchlagzahlenMax);
    } else {
        gut = !fehler.isEmpty();
    }
    if (!gut) {
        std::fprintf(stderr, "smartwork reader broke its limits\n");
        std::abort();
    }
    return 0;
}

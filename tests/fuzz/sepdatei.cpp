// The SEP data file of one borehole (import into a profile): the OEM text
// lines of its head and layer records.
#include "fuzz.h"

#include "base/dateien.h"
#include "sep/sepdaten.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const std::unique_ptr<tsepdat> d = tsepdat::create(250, 253, 1);
    TextFileReader f;
    f.openBytes(fuzzbytes(daten, groesse), QStringLiteral("fuzz.sep"), TextEncoding::Oem);
    (void)d->sepdateilesen(f);
    return 0;
}

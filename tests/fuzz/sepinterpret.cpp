// The short-text interpreter with the shipped German catalogue: one line of
// input is one short text.
#include "fuzz.h"

#include "sep/sep.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static tsep* s = [] {
        fuzzumgebung();
        auto* neu = new tsep;
        neu->ladenaus(fuzzquelle("data/SEPKURZ.TXT"));
        return neu;
    }();
    for (const QString& kurztext : fuzztext(daten, groesse).split(QLatin1Char('\n')))
        (void)s->interpretiere(kurztext, 0);
    return 0;
}

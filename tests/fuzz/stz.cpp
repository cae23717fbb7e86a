// The stroke-font files (.stz).
#include "fuzz.h"

#include "graphics/zeichensatz.h"

// Hands the raw fuzz bytes to the stroke-font reader and ignores its result.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    t_char_vec ziel;
    (void)liesstz(fuzzbytes(daten, groesse), ziel);
    return 0;
}

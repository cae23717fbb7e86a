// The free-drawing text form: the font table and the objects' blocks, as a
// drawing file holds them. A picture ends the read (its block names a file
// that would be loaded from the disk). The same input also goes to the
// symbol file reader (from memory, as from a file).
#include "fuzz.h"

#include "graphics/schriften.h"
#include "graphics/zeichensatz.h"
#include "tests/cad/zeichnunglesen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const bool bereit = [] {
        fuzzumgebung();
        initschriften();
        return zeichensaetzeanlegen();
    }();
    (void)bereit;
    TextFileReader f;
    f.openBytes(fuzzbytes(daten, groesse), QStringLiteral("fuzz.txt"));
    TObjektliste liste;
    (void)lieszeichnung(f, liste, false);
    TextFileReader symbole;
    symbole.openBytes(fuzzbytes(daten, groesse), QStringLiteral("symbole.syb"));
    TSymbolliste s;
    (void)s.lesen(symbole);
    return 0;
}

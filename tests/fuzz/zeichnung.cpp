// The free-drawing text form: the font table and the objects' blocks, as a
// drawing file holds them. A picture ends the read (its block names a file
// that would be loaded from the disk). The same input also goes to the
// symbol file reader (written to a file first: it takes a path).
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
    static const QString pfad = fuzzdatei(QStringLiteral("symbole.syb"));
    if (fuzzschreiben(pfad, daten, groesse)) {
        TSymbolliste s;
        (void)s.lesen(pfad);
    }
    return 0;
}

// The document reader (.kzq) with every block the program registers at
// start. An input that reads is written and read again: what the writer
// makes of it must read back without error and write the same bytes. (The
// reader empties the document itself before it reads.)
#include "fuzz.h"

#include "app/dokument.h"
#include "tests/support/programmbloecke.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    static const bool bereit = [] {
        fuzzumgebung();
        return programmbloeckeanmelden();
    }();
    (void)bereit;
    const Leseergebnis e = dokumentauslesen(fuzzbytes(daten, groesse), QStringLiteral("fuzz.kzq"), false);
    if (e.ausgang == Leseausgang::Gelesen) {
        const QByteArray geschrieben = dokumentbytes();
        const Leseergebnis w = dokumentauslesen(geschrieben, QStringLiteral("fuzz.kzq"), false);
        if (w.ausgang != Leseausgang::Gelesen) {
            std::fprintf(stderr, "written document does not read back: %s (line %d)\n",
                         qPrintable(w.fehler), w.fehlerzeile);
            std::abort();
        }
        if (dokumentbytes() != geschrieben) {
            std::fprintf(stderr, "second save differs from the first\n");
            std::abort();
        }
    }
    return 0;
}

// The settings file (.alg): identification line and items.
#include "fuzz.h"

#include "app/einstellungen.h"
#include "base/dateien.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    // Keeps one input's settings from carrying over into the next.
    einstellungengrundwerte();
    TextFileReader datei;
    datei.openBytes(fuzzbytes(daten, groesse), QStringLiteral("fuzz.alg"));
    QString kennung;
    // Consumes the identification line, so the reader starts after it; version 0 reads nothing.
    if (datei.readLine(kennung) && einstellungsversion(kennung) != 0)
        einstellungenlesen(datei, einstellungsversion(kennung));
    return 0;
}

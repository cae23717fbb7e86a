// The settings files a user loads in the editors: the soil pattern
// definitions (three formats, the picture names stay inside the pattern
// folder), the hatching table, the CPT Es(Rf) table, the cu consistency
// classes, the abbreviation table, the colour files (soil colours, custom
// colours, fill-colour table) and the text print settings. Each reader takes
// the input's bytes in memory through its TextFileReader overload, which
// its path version calls after reading the file.
#include "fuzz.h"

#include "app/kuerzel.h"
#include "base/dateien.h"
#include "cpt/drucksondierung.h"
#include "graphics/boden.h"
#include "graphics/farbewaehlen.h"
#include "graphics/schraffur.h"
#include "graphics/textdruck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    const QByteArray bytes = fuzzbytes(daten, groesse);
    // A reader of the input as the file "einstellung.txt" would give it.
    const auto datei = [&bytes](TextEncoding kodierung = TextEncoding::Ansi) {
        TextFileReader f;
        f.openBytes(bytes, QStringLiteral("einstellung.txt"), kodierung);
        return f;
    };
    QString fehler;
    {
        tboden b;
        b.bodencreate(QStringLiteral("fuzz"), QStringLiteral("fuzzmuster"));
        for (const bool weiss : {false, true}) {
            TextFileReader f = datei();
            if (b.bitdateilesen(f, false, weiss, fehler))
                (void)b.blockzeilen();
        }
    }
    {
        tschraffur s;
        TextFileReader f = datei();
        if (s.einstdateilesen(f, fehler))
            (void)s.blockzeilen();
    }
    {
        tdrucksondierung d;
        cpt c;
        TextFileReader f = datei();
        (void)d.rfesdateilesen(f, c);
        TextFileReader g = datei();
        (void)d.cukodateilesen(g);
    }
    {
        bool gekuerzt = false;
        TextFileReader f = datei();
        (void)kuerzeldateilesen(f, fehler, gekuerzt);
    }
    {
        tfarbewaehlen w(100, 10, QStringLiteral("fuzz"));
        TextFileReader f = datei();
        (void)w.bodenfarbenlesen(f);
        TextFileReader g = datei();
        (void)tfarbewaehlen::benutzerfarbenlesen(g);
        TextFileReader h = datei();
        (void)farbtabelledateilesen(h, fehler);
    }
    TextFileReader f = datei(TextEncoding::Utf8OrAnsi);
    (void)textdruckeinstellungendateilesen(f);
    return 0;
}

// The settings files a user loads in the editors: the soil pattern
// definitions (three formats, the picture names stay inside the pattern
// folder), the hatching table, the CPT Es(Rf) table, the cu consistency
// classes, the abbreviation table, the colour files (soil colours, custom
// colours, fill-colour table) and the text print settings. They are read by
// path, so the input is written to a file first.
#include "fuzz.h"

#include "app/kuerzel.h"
#include "cpt/drucksondierung.h"
#include "graphics/boden.h"
#include "graphics/farbewaehlen.h"
#include "graphics/schraffur.h"
#include "graphics/textdruck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse)
{
    fuzzumgebung();
    static const QString pfad = fuzzdatei(QStringLiteral("einstellung.txt"));
    if (!fuzzschreiben(pfad, daten, groesse))
        return 0;
    QString fehler;
    {
        tboden b;
        b.bodencreate(QStringLiteral("fuzz"), QStringLiteral("fuzzmuster"));
        for (const bool weiss : {false, true})
            if (b.bitdateilesen(pfad, false, weiss, fehler))
                (void)b.blockzeilen();
    }
    {
        tschraffur s;
        if (s.einstdateilesen(pfad, fehler))
            (void)s.blockzeilen();
    }
    {
        tdrucksondierung d;
        cpt c;
        (void)d.rfesdateilesen(pfad, c);
        (void)d.cukodateilesen(pfad);
    }
    {
        bool gekuerzt = false;
        (void)kuerzeldateilesen(pfad, fehler, gekuerzt);
    }
    {
        tfarbewaehlen f(100, 10, QStringLiteral("fuzz"));
        (void)f.bodenfarbenlesen(pfad);
        (void)tfarbewaehlen::benutzerfarbenlesen(pfad);
        (void)farbtabelledateilesen(pfad, fehler);
    }
    (void)textdruckeinstellungendateilesen(pfad);
    return 0;
}

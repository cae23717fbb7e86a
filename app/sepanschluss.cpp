#include "app/sepanschluss.h"

#include "app/befehl.h"
#include "app/einstellungen.h"
#include "sep/sepmenue.h"

#include <memory>

void sepeinstellungenanmelden()
{
    Einstellungsblockfunktionen e;
    e.schreiben = [](TextFileWriter& f) {
        if (sep)
            sep->einstspeichern(f);
        else
            std::make_unique<tsep>()->einstspeichern(f); // the defaults
    };
    e.lesen = [](TextFileReader& f, int version) {
        if (sep)
            sep->einstladen(f, version);
        else
            std::make_unique<tsep>()->einstladen(f, version); // read past the block
    };
    einstellungsblockeintragen(Einstellungsblock::Sepoptionen, e);
    befehlersetzen(513, [] {
        if (sep)
            globalbearbeitenquor(*sep);
    });
}

void sepeinstellungenabmelden()
{
    einstellungsblockeintragen(Einstellungsblock::Sepoptionen, {});
    befehlersetzen(513, {});
}

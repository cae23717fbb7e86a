#include "app/sepanschluss.h"

#include "app/einstellungen.h"
#include "sep/sep.h"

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
}

void sepeinstellungenabmelden()
{
    einstellungsblockeintragen(Einstellungsblock::Sepoptionen, {});
}

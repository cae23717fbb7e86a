#include "app/sepanschluss.h"

#include "app/einstellungen.h"
#include "graphics/textdruck.h"
#include "sep/sep.h"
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
    // The catalogue editor's listing goes through the line printout.
    setzeseplistenausgabe([](const QStringList& zeilen, const QString&, const QString& dokumentname) {
        textdrucklisten(zeilen, dokumentname);
    });
}

void sepeinstellungenabmelden()
{
    einstellungsblockeintragen(Einstellungsblock::Sepoptionen, {});
    setzeseplistenausgabe({});
}

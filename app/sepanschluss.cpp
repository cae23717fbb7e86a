#include "app/sepanschluss.h"

#include "app/einstellungen.h"
#include "base/dateien.h"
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
    // The catalogue editor's listing goes through the line printout and
    // proposes the catalogue's listing file, not the other printouts' file.
    setzeseplistenausgabe([](const QStringList& zeilen, const QString& datei, const QString& dokumentname) {
        QString muster = folderPart(datei) + QLatin1Char('*') + extensionPart(datei);
        QString name = datei;
        textdrucklisten(zeilen, dokumentname, muster, name);
    });
}

void sepeinstellungenabmelden()
{
    einstellungsblockeintragen(Einstellungsblock::Sepoptionen, {});
    setzeseplistenausgabe({});
}

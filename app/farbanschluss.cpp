/*
 * Connects the custom colours to their settings block and manages the lifetime of the global
 * colour chooser.
 */
#include "app/farbanschluss.h"

#include "app/einstellungen.h"
#include "base/dateien.h"
#include "base/farbdialog.h"
#include "graphics/farbewaehlen.h"

void farbenanlegen()
{
    initeigenefarben();
    farbdateiverzeichnis = holeaktuellesverzeichnis();
    einstellungsblockeintragen(Einstellungsblock::Eigenefarben,
                               {[](TextFileWriter& d) { schreibeeigenefarben(d); },
                                [](TextFileReader& d, int) { lieseigenefarben(d); }});
    // A repeated call replaces the chooser instead of leaking it.
    delete farbewaehlen;
    farbewaehlen = new tfarbewaehlen(5, 1, QString());
}

void farbenfreigeben()
{
    delete farbewaehlen;
    // Null keeps a second release or a later farbenanlegen() from deleting twice.
    farbewaehlen = nullptr;
}

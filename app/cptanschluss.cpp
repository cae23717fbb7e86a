#include "app/cptanschluss.h"

#include "app/bodenindexanschluss.h"

#include "app/dokumentquelle.h"
#include "app/einstellungen.h"
#include "app/einstellungsvorhalt.h"
#include "cpt/drucksondierung.h"

static_assert(kMaxDrucksondierungen == kMaxCpts);

void cptblockeintragen()
{
    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        Dokumentziel z(s.datei);
        drucksondierung->cptspeichern(z, s.einprofil);
    };
    b.lesen = [](Lesekontext& l) {
        Dokumentquelle q(l);
        drucksondierung->cpteinlesen(q, l.anhaengen, l.version);
    };
    // Files from before the CPTs hold none.
    b.fehlt = [](Lesekontext& l) {
        if (!l.anhaengen)
            drucksondierung->nullen();
    };
    b.zuruecksetzen = [] { drucksondierung->nullen(); };
    dokumentblockeintragen(Dokumentblock::Drucksondierungen, b);
}

void drucksondierungenanmelden()
{
    drucksondierunganlegen();
    bodenindexdienstestandard();
    cptblockeintragen();
    Einstellungsblockfunktionen e;
    e.schreiben = [](TextFileWriter& f) { drucksondierung->einstsave(f); };
    e.lesen = [](TextFileReader& f, int) { drucksondierung->einstload(f); };
    einstellungsblockeintragen(Einstellungsblock::Drucksondierung, e);
    // The qc and Rf legends at the block's end are stepped over until they
    // have an owner.
    cptlegendenvorhalteintragen();
    // The chart and the legends answer for themselves once they exist.
    bodenindexanmelden();
}

void drucksondierungenabmelden()
{
    bodenindexabmelden();
    einstellungsblockeintragen(Einstellungsblock::Drucksondierung, {});
    dokumentblockeintragen(Dokumentblock::Drucksondierungen, {});
    drucksondierungfreigeben();
}

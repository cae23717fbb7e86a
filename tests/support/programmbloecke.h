#pragma once
// The document blocks the program registers at start, with the stroke font
// and the named pens it makes, on an empty document: the set-up of the
// tests and the fuzz harness that read whole documents.
#include "app/austauschanschluss.h"
#include "app/cptanschluss.h"
#include "app/diagrammanschluss.h"
#include "app/dokument.h"
#include "app/dokumentwerte.h"
#include "app/grafikbloecke.h"
#include "app/homogenanschluss.h"
#include "app/legendenanschluss.h"
#include "app/pegelanschluss.h"
#include "app/polygonanschluss.h"
#include "app/profilanschluss.h"
#include "app/rammanschluss.h"
#include "app/tabellenanschluss.h"
#include "graphics/zeichensatz.h"
#include "profiles/objektroutinen.h"
#include "profiles/profildaten.h"

/// False when the stroke fonts could not be made.
inline bool programmbloeckeanmelden()
{
    dokumentregisterleeren();
    dokumentwertestartwerte();
    profilvorgabenstartwerte();
    if (!zeichensaetzeanlegen())
        return false;
    erzeugestifte();
    profileanmelden();
    pegeldokumentanmelden();
    grafikbloeckeeintragen();
    lrslegendenbloeckeeintragen();
    legendenbloeckeeintragen();
    drucksondierungenanmelden();
    messlattenanlegen();
    messwerteanlegen();
    schichtpolygoneanmelden();
    tabellenanlegen();
    bimanlegen();
    homogenberanlegen();
    homogenlegendeanlegen();
    dokumentzuruecksetzen();
    return true;
}

#pragma once
// Attaches the measurement diagrams and the measuring rods to the program:
// their creation rows, document and settings blocks, scene-paint rows,
// commands and services.
#include "app/szene.h"
#include "app/dokumentregister.h"
#include "diagrams/diagrammrahmen.h"

#include <functional>

/// Start-up row of the measuring rods: makes both and attaches them.
void messlattenanlegen();
/// Frees both rods and detaches them.
void messlattenfreigeben();
/// Start-up row of the measured-value diagrams: makes them and attaches them.
void messwerteanlegen();
/// Frees the measured-value diagrams and detaches them.
void messwertefreigeben();
/// Attaches a measurement diagram kind's document block whose routines `b`
/// holds: the kind's own saved flag is asked with the document's, and only
/// a save the user asked for sets it (the undo snapshots and the autosave
/// write the block too, and leave the flag as it was).
void diagrammblockeintragen(Dokumentblock block, Blockfunktionen b, std::function<tdiagrammrahmen*()> diagramme);
/// The sheet's mapping of this paint for the diagrams.
Diagrammabbildung diagrammabbildung(const Szenenkontext& k);
/// Command 304: asks which rod to edit, then edits it.
void messlattewaehlen();

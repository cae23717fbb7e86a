#pragma once
// Attaches the measurement diagrams and the measuring rods to the program:
// their creation rows, document and settings blocks, scene-paint rows,
// commands and services.
#include "app/szene.h"
#include "diagrams/diagrammrahmen.h"

/// Start-up row of the measuring rods: makes both and attaches them.
void messlattenanlegen();
/// Frees both rods and detaches them.
void messlattenfreigeben();
/// Start-up row of the measured-value diagrams: makes them and attaches them.
void messwerteanlegen();
/// Frees the measured-value diagrams and detaches them.
void messwertefreigeben();
/// The sheet's mapping of this paint for the diagrams.
Diagrammabbildung diagrammabbildung(const Szenenkontext& k);
/// Command 304: asks which rod to edit, then edits it.
void messlattewaehlen();

#pragma once
// The dispatcher's commands of printing and output: printer set-up (109),
// the output command (110), printing (199) and the sheet format (318).
#include "graphics/drucken.h"

/// Fills the dispatcher's rows 109, 110, 199 and 318 and takes the default
/// printer as the kept one. `szene` is the scene paint the output replays
/// on the chosen device (the sheet frame alone when it is empty).
void ausgabebefehleeintragen(ptrprocallesdarstellen szene);

/// Width of the whole sheet in mm: the drawing area and both margins.
double ganzeblattbreite();

/// The scene paint as the output commands replay it (allesplotten).
void szenenausgabe(const QString& plotname, bool fett);

/// Attaches the sheet frame to its row of the scene paint.
void blattrahmeneintragen();

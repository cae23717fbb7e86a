#pragma once
// Attaches the dynamic probings' drawing and editor and the ram-sounding
// legend to the shell: scene-paint rows, document and settings blocks,
// commands 308/2006 and the probing button of the legend chooser (2002).

/// Makes the legend (when it does not exist) and attaches everything; the
/// start-up row of the probing legend calls it.
void rammsondierungenanmelden();
/// Frees the legend.
void rammsondierungenfreigeben();
/// Only the legend's document blocks (tests that register blocks by hand).
void lrslegendenbloeckeeintragen();


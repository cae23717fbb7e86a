#pragma once
// Attaches the soil identification chart and the qc and Rf legends of the
// CPTs to the shell: their document blocks and settings items, the legend
// blocks inside the CPT settings block, the scene paint, the move tool's
// slots, the legend chooser (2002) and the services the CPT evaluation and
// drawing ask of them.

/// Start-up row 16 (with the probings): makes the chart and both legends.
void cptlegendenanlegen();
/// Frees them.
void cptlegendenfreigeben();
/// Attaches everything (called by the CPT collection's start-up row, after
/// it has set its services to "no chart").
void bodenindexanmelden();
/// Detaches everything.
void bodenindexabmelden();
/// Only the three document blocks (tests that register blocks by hand).
void bodenindexbloeckeeintragen();

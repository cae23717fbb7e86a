#pragma once
// Attaches the CPT collection to the program: its creation at start-up, its
// document block and its reset, its settings item, its scene-paint row, its
// sheet-tool slot, the editor's command 309 and the services of the editor
// and the drawing.

/// Start-up: makes the collection, sets the chart services it asks and
/// attaches its document block and its settings item.
void drucksondierungenanmelden();
/// Exit: detaches the block and frees the collection.
void drucksondierungenabmelden();
/// Attaches the CPT block to the document registry.
void cptblockeintragen();

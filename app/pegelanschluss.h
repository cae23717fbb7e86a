#pragma once
// Attaches the multi-level gauges to the program: their gauge objects, the
// record table of the document file, the scene-paint row, command 307 and
// the services of the gauge editors.

/// Makes the gauge objects and registers the gauges with the program.
/// False when no gauge object could be made.
bool pegelanmelden();
/// The gauge section of the document only (tests and tools that build a
/// document without the program's start-up).
void pegeldokumentanmelden();

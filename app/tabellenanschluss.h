#pragma once
// Attaches the tables on the sheet to the program: their start-up row,
// record table of the document, scene-paint row, sheet-tool row, command
// and services.

/// Start-up row of the tables: makes the list and attaches it.
void tabellenanlegen();
/// Frees the list and detaches it.
void tabellenfreigeben();

#pragma once
// Attaches the sheet tools (selection, object clipboard, move tool, mirror,
// height-offset count, alignment) to the program: their services, commands,
// scene-paint row and document row, and the object kinds' sheet operations.

/// Start-up row of the object clipboard: services, kinds, commands 203..209,
/// 2012..2014, 316, 322, 402, the scene row and the document row.
void auswahlanmelden();
/// Frees what auswahlanmelden attached.
void auswahlfreigeben();
/// Start-up row of the move tool: commands 320 and 321.
void verschiebenanmelden();

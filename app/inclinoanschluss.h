#pragma once
// Attaches the inclinometer diagrams to the program: their document block,
// scene-paint row, sheet-tool row, editor command and the object itself.

/// Makes the inclinometer diagrams and attaches them.
void inclinoanlegen();
/// Frees the inclinometer diagrams and detaches them.
void inclinofreigeben();

#pragma once
// Attaches the penetrologger diagrams to the program: their document block,
// scene-paint row, command 313 and sheet-tool row.

/// Makes the penetrologger diagrams and attaches them.
void penetroanlegen();
/// Frees the penetrologger diagrams and detaches them.
void penetrofreigeben();

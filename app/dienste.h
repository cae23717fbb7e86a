#pragma once
// The service hooks that the program's start-up sets: the scene paint's
// DXF mapping and plot-file world rectangle, the DXF dialog's colour
// buttons, the table editors' undo snapshot and the fill of framed labels.

/// Sets the hooks (called once by the start-up).
void diensteanmelden();

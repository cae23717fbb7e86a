#pragma once
// The service hooks that the program's start-up sets: the scene paint's
// DXF mapping and plot-file world rectangle, the DXF dialog's colour
// buttons and the table editors' undo snapshot.

/// Sets the hooks (called once by the start-up).
void diensteanmelden();

// Provisional bodies of the editor operations whose parts are still being
// written. Each part removes its own group from this file when it defines
// the operations in its own file.
#include "cad/editor.h"

// ---- mouse input (cad/maus.cpp) ----
// ---- end of mouse input ----

// ---- selecting and transforming (cad/auswahl.cpp) ----
// ---- end of selecting and transforming ----

// ---- edit commands, clipboard and keys (cad/bearbeiten.cpp, cad/zwischenablage.cpp, cad/tasten.cpp) ----
// ---- end of edit commands, clipboard and keys ----

// ---- layers, pens, grid, settings and the add interface (cad/ebenen.cpp, cad/stifte.cpp) ----
// ---- end of layers, pens, grid, settings ----

// ---- text tool and view (cad/textwerkzeug.cpp, cad/ansicht.cpp) ----
// ---- end of text tool and view ----

// ---- trim, break, perpendicular and special symbols (cad/trimmen.cpp, cad/spezial.cpp) ----
// ---- end of trim, break, perpendicular and special symbols ----

#pragma once
// A view of the client window onto the document the program holds, as the
// corpus tests and benchmarks of what a view shows set it.
#include "app/shell.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/window.h"

#include <limits>

namespace korpus
{

/// Sets the view: the zoom, and where the view stands as a share of the
/// largest offsets (a negative share: the top of the sheet). The largest
/// offsets come from a paint asked for beyond them. The caller paints the
/// window in the view afterwards.
inline void ansichtstellen(double zoom, double x, double y)
{
    keindokument = false;
    bildzoom = zoom;
    vergroesserung = vergroesserungstandard / zoom;
    hori = verti = xlinksunten = ylinksunten = 0;
    if (x < 0) {
        ansichtobenzeigen();
        return;
    }
    xlinksunten = ylinksunten = std::numeric_limits<int>::max() / 2;
    hclientfenster->invalidate();
    hclientfenster->paintPending();
    const int maxx = hori, maxy = verti;
    xlinksunten = int(x * maxx);
    ylinksunten = int(y * maxy);
}

} // namespace korpus

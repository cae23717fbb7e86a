/*
 * Holds one non-owned pointer to the registered DXF writer and forwards Windows-font texts to it,
 * completed with the kernel's current font name, pen colour, size and direction.
 */
#include "graphics/dxfgeraet.h"

#include "graphics/ghost.h"
#include "graphics/stift.h"
#include "graphics/zeichensatz.h"

namespace
{
DxfKernelWriter* g_schreiber = nullptr;
} // namespace

void setzedxfschreiber(DxfKernelWriter* schreiber) { g_schreiber = schreiber; }

DxfKernelWriter* dxfschreiber() { return g_schreiber; }

void dxftext(double x, double y, const QString& text)
{
    // A zero formatfaktor would otherwise divide the height below by zero.
    if (!g_schreiber || !g_schreiber->getinit() || formatfaktor == 0)
        return;
    g_schreiber->DxfTexte(x, y, text, zeichensatzname(), stiftrot, stiftgruen, stiftblau,
                          zeichenvergroesserung * 0.1 / formatfaktor, textrichtung);
}

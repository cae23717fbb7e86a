/*
 * Routes text calls through one pointer that starts at a built-in default object, so kerneltext()
 * has a target before anything is registered.
 */
#include "graphics/kerneltext.h"

#include "graphics/ghost.h"

#include <cmath>

namespace
{
KernelTextServices g_standard;
KernelTextServices* g_dienste = &g_standard;
} // namespace

void KernelTextServices::grinittext() { zeichenvergroesserung = 20.0; }

void KernelTextServices::richtung(double grad)
{
    textrichtung = grad;
    qint32 gedreht = 0;
    // A gedreht of 0 gives the exact pair 1 and 0, while textrichtung still keeps grad as passed.
    if (kernelrunden(grad, gedreht) && gedreht != 0) {
        textcos = std::cos(grad * M_PI / 180.0);
        textsin = std::sin(grad * M_PI / 180.0);
    } else {
        textcos = 1.0;
        textsin = 0.0;
    }
}

double KernelTextServices::zeilenhoehe() { return zeichenhoehe; }

KernelTextServices& kerneltext() { return *g_dienste; }

void setzekerneltext(KernelTextServices* dienste) { g_dienste = dienste ? dienste : &g_standard; }

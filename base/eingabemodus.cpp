/*
 * Holds the one pointer to the active input mode; each change of it goes through
 * eingabemodussetzen.
 */
#include "base/eingabemodus.h"

namespace
{
Eingabemodus* g_aktiv = nullptr; // the active mode
}

Eingabemodus* aktivereingabemodus() { return g_aktiv; }

void eingabemodussetzen(Eingabemodus* modus)
{
    if (g_aktiv == modus)
        return;
    Eingabemodus* alt = g_aktiv;
    // Switched before beendet runs, so a mode that calls eingabemodusbeenden on itself there
    // changes nothing.
    g_aktiv = modus;
    if (alt)
        alt->beendet();
}

void eingabemodusbeenden(Eingabemodus* modus)
{
    if (modus && g_aktiv == modus)
        eingabemodussetzen(nullptr);
}

void eingabemodusvorbefehl(int id)
{
    if (g_aktiv && !g_aktiv->bleibtbeibefehl(id))
        eingabemodussetzen(nullptr);
}

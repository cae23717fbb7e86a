/*
 * Holds the installed tool; beenden is tested first because calling an empty std::function throws
 * std::bad_function_call.
 */
#include "app/eingabewerkzeug.h"

namespace
{
Eingabewerkzeug g_werkzeug; // the installed tool
} // namespace

void eingabewerkzeugsetzen(Eingabewerkzeug werkzeug) { g_werkzeug = std::move(werkzeug); }

const Eingabewerkzeug& eingabewerkzeug() { return g_werkzeug; }

void eingabewerkzeugbeenden()
{
    if (g_werkzeug.beenden)
        g_werkzeug.beenden();
}

/*
 * Holds one row of routines per object kind in a function-local table, built on first use, so
 * registration does not depend on the initialisation order of statics.
 */
#include "sheet/blattobjekte.h"

#include <array>

namespace
{
std::array<Blattobjektart, size_t(Blattart::Anzahl)>& zeilen()
{
    static std::array<Blattobjektart, size_t(Blattart::Anzahl)> z;
    return z;
}
} // namespace

void blattarteintragen(Blattart art, Blattobjektart f)
{
    if (art != Blattart::Anzahl)
        zeilen()[size_t(art)] = std::move(f);
}

const Blattobjektart& blattart(Blattart art)
{
    static const Blattobjektart leer;
    return art == Blattart::Anzahl ? leer : zeilen()[size_t(art)];
}

void blattartenvergessen()
{
    for (Blattobjektart& f : zeilen())
        f = {};
}

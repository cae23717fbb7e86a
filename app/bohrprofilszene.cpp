#include "app/bohrprofilszene.h"

#include "app/szene.h"
#include "graphics/zufall.h"
#include "profiles/profilszene.h"

void bohrprofilszeneanmelden()
{
    Szenenfunktionen f;
    f.anzahl = bohrprofilanzahl;
    f.zeichnennr = [](const Szenenkontext&, int nr) { return bohrprofilzeichnen(nr); };
    f.pruefen = bohrprofilepruefen;
    szenenobjekteintragen(Szenenobjekt::Bohrprofile, std::move(f));
    // The signatures repeat exactly at every repaint and in every output.
    szenendienste.zufallsgeneratorsetzen = [](int seed) { randomSeed = quint32(seed); };
}

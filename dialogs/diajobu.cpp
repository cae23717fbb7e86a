/*
 * Holds the main builder as one global object and points offenerdiajobu at it while its dialog
 * runs; ausfuehren sets and clears that mark through offenmarkieren.
 */
#include "dialogs/diajobu.h"

namespace
{
tdiajobu g_diajobu;
} // namespace

tdiajobu* mydiajobu = &g_diajobu;
tdiajobu* offenerdiajobu = nullptr;

tdiajobu::tdiajobu() : DialogBuilder(6, true) {}

bool tdiajobu::binaktiv() const { return offenerdiajobu != nullptr; }

int tdiajobu::addlistbox_ohne(int xd, int yd, const QString& nlbtext, int breite, int hoehe, int newnrsel,
                              int sc)
{
    // Kind 31 keeps wmInitDialog from selecting an entry.
    return addlistenart(xd, yd, nlbtext, breite, hoehe, newnrsel, sc, 31);
}

void tdiajobu::getdoub_groesser_null(int nr, double& d) const { getdoub_groesser_null_intern(nr, d); }

int tdiajobu::doit(bool arial) { return ausfuehren(arial); }

void tdiajobu::offenmarkieren(bool offen) { offenerdiajobu = offen ? this : nullptr; }

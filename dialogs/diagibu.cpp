/*
 * Sets up the one second builder and marks it as open while its dialog runs: ausfuehren calls
 * offenmarkieren before and after the run, and binaktiv tests the pointer set there. Its two limit
 * messages give the new value without the limit.
 */
#include "dialogs/diagibu.h"

#include "base/zahlen.h"
#include "dialogs/dialogtexte.h"

namespace
{
tdiagibu g_diagibu;
} // namespace

tdiagibu* mydiagibu = &g_diagibu;
tdiagibu* offenerdiagibu = nullptr;

tdiagibu::tdiagibu() : DialogBuilder(5, false) {}

bool tdiagibu::binaktiv() const { return offenerdiagibu != nullptr; }

int tdiagibu::doit() { return ausfuehren(false); }

void tdiagibu::offenmarkieren(bool offen) { offenerdiagibu = offen ? this : nullptr; }

// getdoub_grenzen has already replaced the entry, so wert equals the limit.
void tdiagibu::grenzenmeldungzuklein(double, double wert) const
{
    meldungsdialog(Meldungsart::Fehler,
                   dialogganzuebersetzen(QStringLiteral("Wert zu klein !")) + QLatin1Char('\r') +
                       dialogganzuebersetzen(QStringLiteral("Neuer Wert = ")) + realzutext(1, 3, wert));
}

void tdiagibu::grenzenmeldungzugross(double, double wert) const
{
    meldungsdialog(Meldungsart::Fehler,
                   dialogganzuebersetzen(QStringLiteral("Wert zu groß !")) + QLatin1Char('\r') +
                       dialogganzuebersetzen(QStringLiteral("Neuer Wert = ")) + realzutext(1, 3, wert));
}

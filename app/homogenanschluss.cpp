#include "app/homogenanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "base/eingabemodus.h"
#include "dialogs/meldungen.h"
#include "sheet/blattdienste.h"
#include "sheet/homogenber.h"
#include "sheet/vierpunkte.h"

namespace
{

void neuzeichnen()
{
    if (blattdienste.neuzeichnen)
        blattdienste.neuzeichnen();
}

/// Command 704: explains the double-click and offers to show the zone classes.
void doppelklickhinweis()
{
    meldungbestaetigen(QStringLiteral("Doppelklick in die Schicht und dabei [Shift]-Taste gedrückt halten"));
    if (!thomogenber::darstellungabfragen() &&
        meldungbestaetigenok(QStringLiteral("Darstellung \"Homogenbereiche\" aktivieren?"))) {
        if (blattdienste.undospeichern)
            blattdienste.undospeichern();
        thomogenber::darstellungaktivieren();
        neuzeichnen();
    }
}

} // namespace

void homogenberanlegen()
{
    delete homogenber;
    homogenber = new thomogenber;
    homogenber->loadhomo(true);

    // The definitions belong to the run: a new document keeps them.
    Zeilentextfunktionen z;
    z.speichern = [] { return homogenber ? homogenber->save() : QString(); };
    z.laden = [](const QString& zeile) {
        if (homogenber)
            homogenber->load(zeile);
    };
    zeilentexteintragen(Zeilentext::Homogenbereiche, std::move(z));

    befehlersetzen(701, [] { homogenber->info(); });
    befehlersetzen(702, [] {
        if (homogenber->defmitdia())
            neuzeichnen();
    });
    befehlersetzen(703, [] {
        if (homogenber->wasvorhanden() && vier().infonew())
            neuzeichnen();
    });
    befehlersetzen(704, doppelklickhinweis);
}

void homogenberfreigeben()
{
    eingabemodusbeenden(&vier());
    zeilentexteintragen(Zeilentext::Homogenbereiche, {});
    delete homogenber;
    homogenber = nullptr;
}

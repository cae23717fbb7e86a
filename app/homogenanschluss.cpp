/*
 * Connects the zone definitions (homogenber) and the zone legend (homogenlegende) to the program's
 * registries, through lambdas that reach both objects by their global pointers. homogenberanlegen
 * and homogenlegendeanlegen create an object and register its callbacks; the matching freigeben
 * functions delete it. A double-click with Shift goes through homogenschichtdoppelklick, which
 * finds the layer, takes an undo snapshot and hands the layer to homogenber. The hooks of
 * blattdienste are optional here: each is tested before it is called.
 */
#include "app/homogenanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/einstellungen.h"
#include "app/legendenwahl.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "sheet/abbildung.h"
#include "base/eingabemodus.h"
#include "profiles/bohrprofilzeichnen.h"
#include "dialogs/meldungen.h"
#include "sheet/blattarten.h"
#include "sheet/blattdienste.h"
#include "sheet/homogenlegende.h"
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
        // The snapshot comes before the switch, so that undo leads back to the former display.
        if (blattdienste.undospeichern)
            blattdienste.undospeichern();
        thomogenber::darstellungaktivieren();
        // The switch belongs to the profiles, so the document changed.
        if (blattdienste.geaendert)
            blattdienste.geaendert();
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

    // Looks up one definition by its number k, counted from 1. False, with satz untouched, when
    // there are no definitions, k lies outside 1..anzahl_homo or the entry's aktiv is not 5. With
    // anzahl_homo 3, both 0 and 4 are refused before homogen is indexed.
    homogensatzholen = [](int k, Homogensatz& satz) {
        if (!homogenber || k < 1 || k > homogenber->anzahl_homo || homogenber->homogen[size_t(k)].aktiv != 5)
            return false;
        const r_homogen& h = homogenber->homogen[size_t(k)];
        satz = {h.uberschrift, h.kuerzel, h.anzahl, h.r0, h.g0, h.b0, h.r1, h.g1, h.b1};
        return true;
    };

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

bool homogenschichtdoppelklick(int x, int y)
{
    if (!homogenber || !shiftgedrueckt())
        return false;
    Blattpunkt p;
    int irks = 0, ischicht = 0;
    if (!pixelzuwelt(x, y, p) || !homogenschichtsuchen(p.x, p.y, irks, ischicht))
        return false;
    lag& schicht = bohrprofile[irks]->lage(ischicht);
    // A copy, not a reference: schicht is the layer itself, and the comparison after the
    // assignment needs the class it had before.
    const thomogenbereich vorher = schicht.homoklassennr;
    if (blattdienste.undospeichern)
        blattdienste.undospeichern();
    homogenber->gethomosolo(schicht, irks, ischicht);
    if (schicht.homoklassennr == vorher) {
        if (blattdienste.undoverwerfen)
            blattdienste.undoverwerfen();
    } else {
        neuzeichnen();
    }
    // Hitting a layer uses up the click, even when its class stayed the same.
    return true;
}

void homogenberfreigeben()
{
    // The input mode and the registered functions end first, while homogenber still exists.
    eingabemodusbeenden(&vier());
    zeilentexteintragen(Zeilentext::Homogenbereiche, {});
    homogensatzholen = nullptr;
    delete homogenber;
    homogenber = nullptr;
}

void homogenlegendeanlegen()
{
    delete homogenlegende;
    homogenlegende = new thomogenlegende;

    // The legend rides on the probing-count line of the document and on a
    // line of the settings file.
    Zeilentextfunktionen z;
    z.speichern = [] { return homogenlegende->save(); };
    z.laden = [](const QString& zeile) { homogenlegende->load(zeile); };
    z.null = [] { homogenlegende->null(); };
    zeilentexteintragen(Zeilentext::Homogenlegende, std::move(z));
    einstellungshomogenlegendeeintragen({[] { return homogenlegende->save(); },
                                         [](const QString& zeile) { homogenlegende->load(zeile); }});

    Szenenfunktionen a;
    a.vorbereiten = [](const Szenenkontext& k) {
        // breite is relative to the sheet height: multiplied by blatthoehe it gives the width in
        // the same unit. With breite 1.5 and blatthoehe 200, the legend gets 300 by 200.
        const double breite = k.papier.x2 + relrandrechts;
        homogenlegende->initgrundwerte(0, 0, breite, 1, blattfaktor, breite * blatthoehe, blatthoehe);
    };
    a.zeichnen = [](const Szenenkontext&) {
        homogenlegende->paint();
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Homogenlegende, std::move(a));
    legendenwahleintragen(Legendenwahl::Homogen, [] { homogenlegende->edit(); });
    // Takes the address of the global pointer, not the object's own address.
    legendeanmelden(Blattart::Homogenlegende, &homogenlegende,
                    QStringLiteral("Legende \"Homogenbereiche\""));
}

void homogenlegendefreigeben()
{
    // The lambdas behind these entries use homogenlegende without a null test, so all of them are
    // cleared before the object is deleted.
    legendenwahleintragen(Legendenwahl::Homogen, {});
    szenenobjekteintragen(Szenenobjekt::Homogenlegende, {});
    einstellungshomogenlegendeeintragen({});
    zeilentexteintragen(Zeilentext::Homogenlegende, {});
    blattarteintragen(Blattart::Homogenlegende, {});
    delete homogenlegende;
    homogenlegende = nullptr;
}

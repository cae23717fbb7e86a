/*
 * Creates the inclinometer object and hands its save, load, reset, paint and edit functions to the
 * document, scene and command registries. The registered lambdas reach the object through the
 * global inclino without a null test, so inclinoanlegen creates it first and inclinofreigeben
 * clears the registrations before deleting it.
 */
#include "app/inclinoanschluss.h"

#include "app/befehl.h"
#include "app/diagrammanschluss.h"
#include "app/dokumentquelle.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "diagrams/inclino.h"
#include "diagrams/messlatte.h"
#include "profiles/profildarstellung.h"
#include "sheet/blattarten.h"

void inclinoanlegen()
{
    inclino = new tinclino;

    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        Dokumentziel z(s.datei);
        inclino->speichern(z, s.einprofil);
    };
    b.lesen = [](Lesekontext& l) {
        Dokumentquelle q(l);
        inclino->laden(q, l.anhaengen);
    };
    // A reset keeps the object, because the registered functions go on using it.
    b.zuruecksetzen = [] { inclino->messwerteloeschen(); };
    diagrammblockeintragen(Dokumentblock::Inclino, std::move(b), [] { return inclino; });

    Szenenfunktionen f;
    f.vorbereiten = [](const Szenenkontext& k) { inclino->setzegrundwerte(diagrammabbildung(k)); };
    f.zeichnen = [](const Szenenkontext&) {
        inclino->paint(benennungauf, messlattenkastenzeichnen(), benennungaufwert);
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Inclino, std::move(f));

    befehlersetzen(312, modalereditor([] { inclino->welchesdiagramm(0); }));
}

void inclinofreigeben()
{
    befehlersetzen(312, {});
    dokumentblockeintragen(Dokumentblock::Inclino, {});
    szenenobjekteintragen(Szenenobjekt::Inclino, {});
    delete inclino;
    inclino = nullptr;
}

/*
 * Creates the global diagram object and registers callbacks for its document block, its painting
 * and command 313. The callbacks use the global pointer without testing it, so they may be
 * attached only while the object exists.
 */
#include "app/penetroanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/diagrammanschluss.h"
#include "app/dokumentquelle.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/globale.h"
#include "diagrams/messlatte.h"
#include "diagrams/penetro.h"
#include "profiles/profildarstellung.h"

void penetroanlegen()
{
    penetro = new tpenetro;

    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        Dokumentziel z(s.datei);
        penetro->speichern(z, s.einprofil);
    };
    b.lesen = [](Lesekontext& l) {
        Dokumentquelle q(l);
        penetro->laden(q, l.anhaengen);
    };
    b.zuruecksetzen = [] { penetro->messwerteloeschen(); };
    diagrammblockeintragen(Dokumentblock::Penetro, std::move(b), [] { return penetro; });

    Szenenfunktionen f;
    // Hands over the mapping of the current scene before painting, since the paint call itself is
    // given none.
    f.vorbereiten = [](const Szenenkontext& k) { penetro->setzegrundwerte(diagrammabbildung(k)); };
    f.zeichnen = [](const Szenenkontext&) {
        penetro->paint(benennungauf, messlattenkastenzeichnen(), benennungaufwert);
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Penetro, std::move(f));

    befehlersetzen(313, modalereditor([] { penetro->welchesdiagramm(0); }));
}

void penetrofreigeben()
{
    // All three registrations are replaced by empty ones before the delete; otherwise a later
    // save, paint or command would reach a null pointer.
    befehlersetzen(313, {});
    dokumentblockeintragen(Dokumentblock::Penetro, {});
    szenenobjekteintragen(Szenenobjekt::Penetro, {});
    delete penetro;
    penetro = nullptr;
}

#include "app/blattanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "dialogs/statusbar.h"
#include "graphics/ghost.h"
#include "platform/window.h"
#include "sheet/auswahl.h"
#include "sheet/ausrichten.h"
#include "sheet/blattarten.h"
#include "sheet/blattdienste.h"
#include "sheet/blattobjekte.h"
#include "sheet/verschiebung.h"

namespace
{

void schnappschuss()
{
    if (myrueckgaengig)
        myrueckgaengig->undospeichern(true);
}

/// The Edit items follow the selection, the clipboard and the undo lists.
void bearbeitenmenue()
{
    if (!hhauptfenster || keindokument)
        return;
    const bool selektiert = auswahl().istwasselektiert();
    hhauptfenster->enableMenuItem(205, auswahl().checkklemmbrett());
    for (int id : {207, 203, 204, 206})
        hhauptfenster->enableMenuItem(id, selektiert);
    hhauptfenster->enableMenuItem(201, rueckgaengig && rueckgaengig->undogeht());
    hhauptfenster->enableMenuItem(202, rueckgaengig && rueckgaengig->redogeht());
}

} // namespace

void auswahlanmelden()
{
    blattdienste.undospeichern = schnappschuss;
    blattdienste.geaendert = [] { datengesichert = false; };
    blattdienste.neuzeichnen = [] {
        if (hclientfenster)
            hclientfenster->invalidate();
    };
    blattdienste.status = [](const QString& text, int teil) {
        if (statusbar)
            statusbar->setzetext(text, teil, 1);
    };
    blattdienste.bearbeitenmenue = bearbeitenmenue;
    blattdienste.befehl = [](int id) {
        if (hclientfenster)
            hclientfenster->sendCommand(id);
    };
    blattdienste.sofortrueckgaengig = befehlrueckgaengig;
    blattdienste.undogeht = [] { return rueckgaengig && rueckgaengig->undogeht(); };
    blattdienste.redogeht = [] { return rueckgaengig && rueckgaengig->redogeht(); };
    blattartenanmelden();

    Szenenfunktionen s;
    s.zeichnen = [](const Szenenkontext& k) {
        if (k.geraet == 0) {
            // The kinds drawn before may have left another mapping.
            pspace(k.papier.x1, k.papier.x2, k.papier.y1, k.papier.y2);
            map(k.welt.x1, k.welt.x2, k.welt.y1, k.welt.y2);
            auswahl().griffezeichnen();
            verschiebewerkzeug().kastenzeichnen();
        }
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Klemmbrett, std::move(s));

    Blockfunktionen b;
    b.vorlesen = [](bool) { auswahl().deselek(); };
    dokumentblockeintragen(Dokumentblock::Objektklemmbrett, std::move(b));

    // Cut and paste take an undo snapshot first; delete takes its own.
    befehlersetzen(203, [] {
        schnappschuss();
        auswahl().klemmbrettspeichern(true);
    });
    befehlersetzen(204, [] { auswahl().klemmbrettspeichern(false); });
    befehlersetzen(205, [] {
        schnappschuss();
        auswahl().klemmbrettladen();
    });
    befehlersetzen(206, [] { auswahl().klemmbrettloeschen(); });
    befehlersetzen(207, [] { auswahl().verschieben(); });
    befehlersetzen(208, [] { auswahl().allesmarkieren(); });
    befehlersetzen(209, [] { auswahl().info(true); });
    befehlersetzen(316, zaehlehoehenversatz);
    befehlersetzen(322, objektespiegeln);
    befehlersetzen(402, [] { ausrichtung().zeigen(); });
}

void auswahlfreigeben()
{
    eingabemodussetzen(nullptr);
    auswahl().deselek();
    blattartenvergessen();
    blattdienste = {};
    // The remembered choices live as long as the program.
    ausrichtung() = {};
    spiegelwahl = kSpiegelwahlstart;
}

void verschiebenanmelden()
{
    befehlersetzen(320, [] { verschiebewerkzeug().info(true, 1); });
    befehlersetzen(321, [] { verschiebewerkzeug().info(true, 2); });
}

/*
 * Ties the selection and the sheet tools to the shell by handing out callbacks: services in
 * blattdienste, a scene row, a document block and operations in the command table. The callbacks
 * look up globals such as myrueckgaengig, statusbar and hclientfenster when they run and test them
 * for null, so those objects may come and go after registration. bearbeitenmenue serves as
 * service, as paste-state callback and as part of the paint. auswahlfreigeben takes the services
 * and the watcher entry back.
 */
#include "app/blattanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/clipboa.h"
#include "base/eingabemodus.h"
#include "base/fenster.h"
#include "base/menu.h"
#include "dialogs/smarty.h"
#include "dialogs/statusbar.h"
#include "graphics/ghost.h"
#include "platform/window.h"
#include "sheet/ausrichten.h"
#include "sheet/auswahl.h"
#include "sheet/blattarten.h"
#include "sheet/blattdienste.h"
#include "sheet/blattobjekte.h"
#include "sheet/verschiebung.h"
#include "sheet/vierpunkte.h"

namespace
{

void schnappschuss()
{
    if (myrueckgaengig)
        myrueckgaengig->undospeichern(true);
}

/// The Edit items and the undo/redo buttons follow the selection, the
/// clipboard and the undo lists.
void bearbeitenmenue()
{
    // The empty state has a menu bar of its own, where place 2 need not be the Edit menu, so
    // nothing is switched there.
    if (!hhauptfenster || keindokument || !menudefinition)
        return;
    constexpr int kBearbeiten = 2; // the Edit menu's place on the bar
    const bool selektiert = auswahl().istwasselektiert();
    menupunktaktiv(*menudefinition, kBearbeiten, 5, auswahl().checkklemmbrett());
    // These are item numbers within the Edit menu, not command ids. Item 5 above depends on the
    // clipboard instead, so it can be active with nothing selected.
    for (int punkt : {7, 3, 4, 6})
        menupunktaktiv(*menudefinition, kBearbeiten, punkt, selektiert);
    const bool undo = rueckgaengig && rueckgaengig->undogeht();
    const bool redo = rueckgaengig && rueckgaengig->redogeht();
    menupunktaktiv(*menudefinition, kBearbeiten, 1, undo);
    menupunktaktiv(*menudefinition, kBearbeiten, 2, redo);
    if (smarty) {
        smarty->aktivierebutton(smarty->getundobuttonnr(), undo);
        smarty->aktivierebutton(smarty->getredobuttonnr(), redo);
    }
}

/// Our entry among the clipboard watcher's paste states (0 = none).
int g_einfuegezustand = 0;

} // namespace

void auswahlanmelden()
{
    blattdienste.undospeichern = schnappschuss;
    blattdienste.undoverwerfen = [] {
        if (myrueckgaengig)
            myrueckgaengig->loescheletztenundoeintrag();
    };
    blattdienste.geaendert = [] { datengesichert = false; };
    blattdienste.neuzeichnen = clientneuzeichnen;
    blattdienste.status = [](const QString& text, int teil) {
        if (statusbar)
            statusbar->setzetext(text, teil, 1);
    };
    blattdienste.bearbeitenmenue = bearbeitenmenue;
    // The returned number is needed by auswahlfreigeben to take this entry out again; without a
    // watcher it stays 0 and nothing is removed.
    if (zwischenablagebeobachter)
        g_einfuegezustand = zwischenablagebeobachter->einfuegezustandhinzu(bearbeitenmenue);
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
        // Handles, move box and rubber band are drawn for device 0 only. Any other device gets
        // nothing from this row, yet the row still returns true.
        if (k.geraet == 0) {
            // The kinds drawn before may have left another mapping.
            pspace(k.papier.x1, k.papier.x2, k.papier.y1, k.papier.y2);
            map(k.welt.x1, k.welt.x2, k.welt.y1, k.welt.y2);
            auswahl().griffezeichnen();
            // Whatever changed since the last paint shows in the Edit items.
            bearbeitenmenue();
            verschiebewerkzeug().kastenzeichnen();
            vier().gummibandzeichnen();
        }
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Klemmbrett, std::move(s));

    Blockfunktionen b;
    b.vorlesen = [](bool) { auswahl().deselek(); };
    dokumentblockeintragen(Dokumentblock::Objektklemmbrett, std::move(b));

    // Cut and paste take an undo snapshot first; delete takes its own.
    befehlersetzen(203, [] {
        // The snapshot must come before the cut, or undo would return to a state in which the
        // objects are already gone. Copying (204) makes the same call with false and needs no
        // snapshot.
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
    if (zwischenablagebeobachter && g_einfuegezustand != 0)
        zwischenablagebeobachter->einfuegezustandweg(g_einfuegezustand);
    g_einfuegezustand = 0;
    // Deselecting comes while the object kinds and services are still registered; the next two
    // lines take them away.
    auswahl().deselek();
    blattartenvergessen();
    blattdienste = {};
    // The remembered choices live as long as the program.
    ausrichtung() = {};
    spiegelwahl = kSpiegelwahlstart;
}

void verschiebenanmelden()
{
    // Both commands open the same tool and differ only in the second argument.
    befehlersetzen(320, [] { verschiebewerkzeug().info(true, 1); });
    befehlersetzen(321, [] { verschiebewerkzeug().info(true, 2); });
}

#include "app/austauschanschluss.h"

#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/fenster.h"
#include "exchange/austausch.h"
#include "exchange/bptimport.h"
#include "exchange/entecexport.h"
#include "exchange/hmpimport.h"
#include "exchange/smartwork.h"
#include "platform/window.h"
#include "profiles/rammeditor.h"

void austauschanmelden()
{
    austauschdienste.undospeichern = [] {
        if (rueckgaengig)
            rueckgaengig->tuebeides();
    };
    austauschdienste.ungesichert = [] { datengesichert = false; };
    austauschdienste.neuzeichnen = [] {
        if (hclientfenster)
            hclientfenster->invalidate();
    };
    rammeditordienste.hmpdateilesen = hmpdateilesen;
    rammeditordienste.hmptexteaendern = hmptexteaendern;
    befehlersetzen(107, [] { smartworkimport(); });
    befehlersetzen(810, [] {
        if (bptimportmoeglich)
            bptimport();
    });
    befehlersetzen(811, entecexportieren);
}

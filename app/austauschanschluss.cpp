/*
 * Connects the imports and exports of foreign formats to the shell by filling service hooks and
 * dispatcher rows with functions. These look up the undo object, the client window and the
 * exporter when they are called and check them for null, so registration does not depend on the
 * first two existing yet.
 */
#include "app/austauschanschluss.h"

#include <algorithm>

#include "app/befehl.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "base/dateidienste.h"
#include "base/fenster.h"
#include "exchange/austausch.h"
#include "exchange/bimexport.h"
#include "exchange/bimtabellen.h"
#include "exchange/bptimport.h"
#include "exchange/entecexport.h"
#include "exchange/hmpimport.h"
#include "exchange/smartwork.h"
#include "platform/window.h"
#include "profiles/rammeditor.h"
#include "sep/sep.h"
#include "sheet/homogenber.h"

namespace
{

/// The zone sets as the XML export reads them (index 0 unused).
std::vector<Bimzonensatz> bimzonen()
{
    std::vector<Bimzonensatz> z(1);
    if (!homogenber)
        return z;
    // The second bound stops at the end of the list if anzahl_homo is larger than what is stored.
    for (int f = 1; f <= homogenber->anzahl_homo && f < int(homogenber->homogen.size()); ++f) {
        const r_homogen& h = homogenber->homogen[size_t(f)];
        Bimzonensatz s;
        s.aktiv = h.aktiv == 5;
        s.guid = h.guid;
        s.uberschrift = h.uberschrift;
        s.kuerzel = h.kuerzel;
        // Entries 0 through anzahl are wanted, hence the plus one, but both lists are cut to the
        // shorter one so that they stay parallel: anzahl 3 with lists of 6 and 3 entries gives 3.
        // A negative anzahl gives 0.
        const int n = std::max(0, int(std::min({qsizetype(h.anzahl) + 1, h.guid_besch.size(), h.beschreibung.size()})));
        s.guid_besch = h.guid_besch.mid(0, n);
        s.beschreibung = h.beschreibung.mid(0, n);
        z.push_back(s);
    }
    return z;
}

} // namespace

void bimanlegen()
{
    delete bim;
    bim = new tbim(sepkatalogpfad(kSepDateiDeutsch));
    // Reads the global at each call, so after a repeated set-up the GUIDs come from the new
    // exporter, and from neueguid when there is none.
    homogenstandardguid = [] { return bim ? bim->naechsteguid() : neueguid(); };
}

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

    bimanlegen();
    befehlersetzen(705, [] {
        // The zone sets are rebuilt for each export and so carry the zones' current state.
        if (bim)
            genexml(*bim, bimzonen(), dokumentname, [] { datengesichert = false; });
    });
}

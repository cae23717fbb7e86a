/*
 * Builds the list of sheet tables and hooks it into the document records, the scene paint, command
 * 311 and the services the tables call. The record, paint and command routines read the global
 * handletab at each call without testing it. So tabellenanlegen makes the list before attaching
 * them, and tabellenfreigeben detaches them before deleting it.
 */
#include "app/tabellenanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/profilanschluss.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "dialogs/statusbar.h"
#include "legends/tabelle.h"
#include "platform/window.h"
#include "sheet/tabellenart.h"

#include <algorithm>

namespace
{

void diensteeintragen()
{
    Tabellendienste& d = tabellendienste();
    d.undospeichern = undoschnappschuss;
    d.geaendert = [] { datengesichert = false; };
    d.neuzeichnen = clientneuzeichnen;
    d.status = [](const QString& text, int teil) {
        if (statusbar)
            statusbar->setzetext(text, teil, 1);
    };
}

void dokumentanmelden()
{
    Satztabelle t;
    t.anzahl = [] { return handletab->anztabellen; };
    // A count outside 0 to kTabellenMax is pulled to the nearer end; the tables themselves are
    // reset in erzeugen.
    t.setzeanzahl = [](int n) { handletab->anztabellen = std::clamp(n, 0, kTabellenMax); };
    t.grenze = [] { return kTabellenMax; };
    t.erzeugen = [](int nr) {
        if (nr < 1 || nr > kTabellenMax)
            return false;
        // The reader hands each table a reset object.
        handletab->tabelle(nr).null();
        return true;
    };
    t.lesen = [](Lesekontext& l, int nr) {
        bool ok = false;
        // ok starts as false, so a block whose callback does not run counts as failed; a stream
        // error fails the record even after a successful load.
        dokumentblocklesen(l, [&](Zeilenquelle& q) { ok = handletab->tabelle(nr).load(q); });
        return ok && l.datei.ok();
    };
    t.schreiben = [](Schreibkontext& s, int nr) {
        dokumentblockschreiben(s, [&](Zeilenziel& z) { handletab->tabelle(nr).save(z); });
    };
    t.zuruecksetzen = [] { handletab->null(); };
    satztabelleeintragen(Satzart::Tabellen, std::move(t));
}

} // namespace

void tabellenanlegen()
{
    delete handletab;
    handletab = new thandletab;
    diensteeintragen();
    dokumentanmelden();

    Szenenfunktionen f;
    f.zeichnen = [](const Szenenkontext&) {
        handletab->paint();
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Tabellen, std::move(f));
    tabellenartanmelden();

    // The snapshot comes before welche, so that it holds the tables as they were before the edit.
    befehlersetzen(311, modalereditor([] {
        tabellendienste().undospeichern();
        handletab->welche(0);
    }));
}

void tabellenfreigeben()
{
    befehlersetzen(311, {});
    tabellenartabmelden();
    szenenobjekteintragen(Szenenobjekt::Tabellen, {});
    satztabelleeintragen(Satzart::Tabellen, {});
    tabellendienste() = {};
    delete handletab;
    handletab = nullptr;
}

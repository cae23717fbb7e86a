/*
 * Registers the gauges as a record table of the document, as a scene object and as the target of
 * command 307. The callbacks work on the shared gauge table, whose slots are used from 1, and on
 * its global count. The gauge objects have to exist first, because their number is the upper limit
 * for reading, counting and drawing.
 */
#include "app/pegelanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/profilanschluss.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "dialogs/statusbar.h"
#include "platform/window.h"
#include "profiles/pegel.h"
#include "profiles/pegeleditor.h"

#include <algorithm>

namespace
{

// Limits the count to the objects that exist: a count of 12 with 10 objects gives 10, so loops
// over it stay within the table.
int pegelanzahl() { return std::clamp(anzmehrfachpegel, 0, anzpegelobjekte); }

/// Draws gauge nr.
bool pegelzeichnen(int nr)
{
    // A number out of range or an empty slot gives true, the same result as a drawn gauge.
    if (nr < 1 || nr > pegelanzahl() || !mehrfachpegel[size_t(nr)])
        return true;
    mehrfachpegel[size_t(nr)]->zeichnen();
    return true;
}

} // namespace

void pegeldokumentanmelden()
{
    // Objects are made only if there are none, so a repeated call keeps the existing gauges and
    // their values.
    if (anzpegelobjekte < 1)
        pegelobjekteanlegen();
    Satztabelle t;
    t.anzahl = pegelanzahl;
    t.setzeanzahl = [](int n) { anzmehrfachpegel = std::clamp(n, 0, anzpegelobjekte); };
    t.grenze = [] { return anzpegelobjekte; };
    t.erzeugen = [](int nr) { return nr >= 1 && nr <= anzpegelobjekte && mehrfachpegel[size_t(nr)]; };
    t.lesen = [](Lesekontext& l, int nr) {
        if (nr < 1 || nr > anzpegelobjekte)
            return false;
        // The record is read straight into the existing object; success is then judged by the
        // state of the file.
        dokumentblocklesen(l, [&](Zeilenquelle& q) { mehrfachpegel[size_t(nr)]->load(q, l.version); });
        return l.datei.ok();
    };
    // Gauges beyond the table are read into a scratch object and dropped,
    // so the last gauge object keeps its own values.
    t.verwerfen = [](Lesekontext& l) {
        tpegel weg(kPegelMax + 1);
        dokumentblocklesen(l, [&](Zeilenquelle& q) { weg.load(q, l.version); });
        l.gekuerzt = true;
    };
    t.schreiben = [](Schreibkontext& s, int nr) {
        dokumentblockschreiben(s, [&](Zeilenziel& z) { mehrfachpegel[size_t(nr)]->save(z); });
    };
    t.zuruecksetzen = pegelzuruecksetzen;
    satztabelleeintragen(Satzart::Pegel, t);
}

bool pegelanmelden()
{
    // Comes before the test, so the document section is registered even if no gauge object could
    // be made; drawing and the command are then left out.
    pegeldokumentanmelden();
    if (anzpegelobjekte < 1)
        return false;

    Szenenfunktionen f;
    f.anzahl = pegelanzahl;
    f.zeichnennr = [](const Szenenkontext&, int nr) { return pegelzeichnen(nr); };
    f.pruefen = pegelpruefen;
    szenenobjekteintragen(Szenenobjekt::Pegel, std::move(f));

    pegeldienste.undospeichern = undoschnappschuss;
    pegeldienste.geaendert = [] { datengesichert = false; };
    pegeldienste.neuzeichnen = clientneuzeichnen;
    pegeldienste.statustext = [](const QString& text) {
        if (statusbar)
            statusbar->setzetext(text, 1, 1);
    };
    befehlersetzen(307, modalereditor([] { editormehrfachpegel(0, false); }));
    return true;
}

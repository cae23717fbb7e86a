/*
 * Connects the two measuring rods and the measured-value diagrams to the document, the settings,
 * the scene paint and the commands, and starts and ends the penetro and inclino parts along with
 * the latter. Rod routines capture a number and fetch the rod through latte when they run. The
 * same save and load of a rod serve both the document and the settings file, only over different
 * sources and targets. The routines do not test for null, so the freeing functions empty the
 * registry rows before they delete the objects.
 */
#include "app/diagrammanschluss.h"

#include "app/befehl.h"
#include "app/dokumentquelle.h"
#include "app/einstellungen.h"
#include "app/inclinoanschluss.h"
#include "app/penetroanschluss.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "diagrams/messlatte.h"
#include "diagrams/messwert.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ghost.h"
#include "platform/window.h"
#include "profiles/bohrprofilzeichnen.h"
#include "profiles/profildarstellung.h"

namespace
{

/// Lines of a rod's block in the settings file (every gated line).
constexpr int kLattenzeilen = 14;

/// The undo snapshot, the unsaved mark and the repaint of the diagram
/// editors.
void diensteeintragen()
{
    // Called from both start-up rows; the second call sets the same services again, so their order
    // does not matter.
    Diagrammdienste& d = diagrammdienste();
    d.undospeichern = undoschnappschuss;
    d.dokumentgeaendert = [] { datengesichert = false; };
    d.neuzeichnen = clientneuzeichnen;
}

// Returns a reference to the global pointer itself. Any number other than 1 means the second rod.
tmesslatte*& latte(int n) { return n == 1 ? messlatte1 : messlatte2; }

void latteeintragen(int n, Dokumentblock block, Einstellungsblock einst, Szenenobjekt objekt)
{
    Blockfunktionen b;
    b.schreiben = [n](Schreibkontext& s) {
        Dokumentziel z(s.datei);
        latte(n)->save(z);
    };
    b.lesen = [n](Lesekontext& l) {
        Dokumentquelle q(l);
        latte(n)->load(q, l.version);
    };
    b.zuruecksetzen = [n] { latte(n)->nullen(); };
    dokumentblockeintragen(block, std::move(b));

    // The rod writes into memory first, and the finished bytes go into the settings file
    // unchanged.
    einstellungsblockeintragen(einst, {[n](TextFileWriter& d) {
                                           Speicherziel z;
                                           latte(n)->save(z);
                                           d.writeBytes(z.daten());
                                       },
                                       [n](TextFileReader& d, int) {
                                           QByteArray zeilen;
                                           // Takes exactly the rod's lines out of the settings
                                           // file, so the next item starts in the right place. If
                                           // the file ends early, the routine returns before any
                                           // load and the rod keeps its values.
                                           for (int i = 0; i < kLattenzeilen && !d.hasError(); ++i) {
                                               QByteArray z;
                                               if (!d.readRawLine(z))
                                                   return;
                                               zeilen += z + "\r\n";
                                           }
                                           Speicherquelle q(zeilen);
                                           // A trial load into a throwaway rod: a damaged block
                                           // sets the error at the settings reader, and the real
                                           // rod is not touched.
                                           tmesslatte probe;
                                           probe.load(q, 999);
                                           if (!q.ok()) {
                                               d.setError(q.fehler());
                                               return;
                                           }
                                           // Selection and move step are not part of the block.
                                           Speicherquelle nochmal(zeilen);
                                           // The first source has been read to its end, so the
                                           // same lines are loaded from a fresh one. Copying the
                                           // trial rod instead would also overwrite the selection
                                           // and move step.
                                           latte(n)->load(nochmal, 999);
                                       }});

    Szenenfunktionen f;
    f.zeichnen = [n](const Szenenkontext&) {
        latte(n)->paint();
        return true;
    };
    szenenobjekteintragen(objekt, std::move(f));
}

} // namespace

Diagrammabbildung diagrammabbildung(const Szenenkontext& k)
{
    Diagrammabbildung a;
    a.verhaelt = blattfaktor;
    // The sheet width is the drawing's width at the horizontal scale plus both margins, which are
    // fractions of the sheet height. With rechterrand 50, scale 200, margins of 0.05 each and
    // height 300 this is 250 + 30 = 280.
    a.blbr = 1000 * rechterrand / holemassstabx() + (relrandlinks + relrandrechts) * blatthoehe;
    a.blho = blatthoehe;
    a.xpa = k.papier.x1;
    a.ypa = k.papier.y1;
    a.xpb = k.papier.x2;
    a.ypb = k.papier.y2;
    a.xma = k.welt.x1;
    a.yma = k.welt.y1;
    a.xmb = k.welt.x2;
    a.ymb = k.welt.y2;
    return a;
}

void messlattewaehlen()
{
    const int wahl = meldungsbox(QStringLiteral("Auswählen"), QStringLiteral("Welche Messlatte editieren ?|"),
                                 QStringLiteral("Messlatte &1|Messlatte &2|&Abbruch   |"), 0, 1);
    // The button number is also the rod number; "Abbruch" and any other result edit nothing.
    if (wahl == 1 || wahl == 2)
        latte(wahl)->edit(wahl);
}

void messlattenanlegen()
{
    diensteeintragen();
    messlatte1 = new tmesslatte;
    messlatte2 = new tmesslatte;
    latteeintragen(1, Dokumentblock::Messlatte1, Einstellungsblock::Messlatte1, Szenenobjekt::Messlatte1);
    latteeintragen(2, Dokumentblock::Messlatte2, Einstellungsblock::Messlatte2, Szenenobjekt::Messlatte2);
    // Profiles and wells clear a white box behind themselves while a rod
    // draws horizontal lines.
    messlattenkasten = messlattenkastenzeichnen;
    befehlersetzen(304, modalereditor(messlattewaehlen));
    // Goes straight to the first rod, without the question that command 304 asks.
    befehlersetzen(2003, [] { messlatte1->edit(1); });
}

void messlattenfreigeben()
{
    // Commands, paint hook, blocks and scene rows go first, because their routines would otherwise
    // run on deleted rods.
    befehlersetzen(304, {});
    befehlersetzen(2003, {});
    messlattenkasten = nullptr;
    for (Dokumentblock b : {Dokumentblock::Messlatte1, Dokumentblock::Messlatte2})
        dokumentblockeintragen(b, {});
    for (Einstellungsblock b : {Einstellungsblock::Messlatte1, Einstellungsblock::Messlatte2})
        einstellungsblockeintragen(b, {});
    for (Szenenobjekt o : {Szenenobjekt::Messlatte1, Szenenobjekt::Messlatte2})
        szenenobjekteintragen(o, {});
    delete messlatte1;
    delete messlatte2;
    messlatte1 = messlatte2 = nullptr;
}

void diagrammblockeintragen(Dokumentblock block, Blockfunktionen b, std::function<tdiagrammrahmen*()> diagramme)
{
    // The kind's own writer is moved into the wrapper before the slot is overwritten. It must be
    // set: calling an empty std::function throws.
    b.schreiben = [schreiben = std::move(b.schreiben), diagramme](Schreibkontext& s) {
        // Writing may change the flag, so it is put back afterwards: diagrams unsaved before an
        // undo snapshot are still unsaved after it. Only gespeichert below sets it, which
        // kzqdateispeichern calls after a successful save with dialogs allowed.
        const bool vorher = diagramme()->save;
        schreiben(s);
        diagramme()->save = vorher;
    };
    // Replaces whatever the caller put into gesichert and gespeichert. The diagrams are fetched
    // through the function at each call, so no pointer is kept.
    b.gesichert = [diagramme] { return diagramme()->gesichert(); };
    b.gespeichert = [diagramme] { diagramme()->save = true; };
    dokumentblockeintragen(block, std::move(b));
}

void messwerteanlegen()
{
    diensteeintragen();
    messwert = new tmesswert;

    Blockfunktionen b;
    b.schreiben = [](Schreibkontext& s) {
        Dokumentziel z(s.datei);
        messwert->speichern(z, s.einprofil);
    };
    b.lesen = [](Lesekontext& l) {
        Dokumentquelle q(l);
        // Unlike the rods, these diagrams are loaded with the append flag but without the file
        // version.
        messwert->laden(q, l.anhaengen);
    };
    b.zuruecksetzen = [] { messwert->messwerteloeschen(); };
    diagrammblockeintragen(Dokumentblock::Messwerte, std::move(b), [] { return messwert; });

    Szenenfunktionen f;
    // Hands over the mapping of the current paint, since sheet size and view can differ between
    // the screen and an output.
    f.vorbereiten = [](const Szenenkontext& k) { messwert->setzegrundwerte(diagrammabbildung(k)); };
    f.zeichnen = [](const Szenenkontext&) {
        messwert->paint(benennungauf, messlattenkastenzeichnen(), benennungaufwert);
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Messwerte, std::move(f));

    befehlersetzen(310, modalereditor([] { messwert->welchesdiagramm(0); }));
    penetroanlegen();
    inclinoanlegen();
}

void messwertefreigeben()
{
    // The parts started last are ended first, while the measured-value diagrams still exist.
    penetrofreigeben();
    inclinofreigeben();
    befehlersetzen(310, {});
    dokumentblockeintragen(Dokumentblock::Messwerte, {});
    szenenobjekteintragen(Szenenobjekt::Messwerte, {});
    delete messwert;
    // Leaves the global empty, so a later start-up row begins from a known state.
    messwert = nullptr;
}

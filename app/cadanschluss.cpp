/*
 * Connects the sheet's free drawing (mincad) and the title block (kopfcad) to the document
 * registry, the scene paint, the sheet mover, the menu and the commands. The registered routines
 * look up the editors through their global pointers when they run and test them for null, so
 * attaching does not depend on the editors being there already. On saving, an editor writes its
 * main block and then its extra block, and blocklesen takes them back in the same order. Both
 * editors share one visibility switch and one pair of menu ticks, which is why the helpers handle
 * them together.
 */
#include "app/cadanschluss.h"

#include "app/befehl.h"
#include "app/dokumentregister.h"
#include "app/einstellungen.h"
#include "app/shell.h"
#include "app/szene.h"
#include "base/blatt.h"
#include "base/dateidialoge.h"
#include "base/dateien.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "base/menu.h"
#include "cad/kopfeditor.h"
#include "dialogs/meldungsbox.h"
#include "graphics/ausgabe.h"
#include "graphics/ghost.h"
#include "platform/encoding.h"
#include "platform/keys.h"
#include "platform/window.h"
#include "sheet/auswahl.h"
#include "sheet/blattobjekte.h"

namespace
{

/// Reads an editor's drawing block and, from version 47, its extra block.
void blocklesen(Lesekontext& l, tmincad& editor, bool hinzu)
{
    // The editor reads straight from the document's own text reader, so it must consume exactly
    // its own lines: the next block starts where it stops.
    TextFileReader& f = l.datei.textleser();
    if (!editor.load(f, hinzu, true, false, false, true, false)) {
        // A reader error already recorded is kept, because it is more exact. The general text is
        // set only when the editor refused the block without one.
        if (!f.hasError())
            l.datei.fehlermelden(QStringLiteral("Zeichnung ungeeignet"));
        return;
    }
    // Older files go straight on to the next block here, so reading the extra block from them
    // would swallow lines that belong to something else.
    if (l.version >= 47)
        editor.loadnochwas(f, false);
}

// Sets the lowest kMincadEbenen bits of the display mask: four layers, for example, would give (1
// << 4) - 1 = 15. It runs before a document is read, so that no layer stays hidden from the work
// before.
void alleebenenzeigen()
{
    for (tmincad* e : {mincad, kopfcad})
        if (e)
            e->mincad_ebenen_darstellen_bits = (1 << kMincadEbenen) - 1;
}

// Recomputes both ticks from the editors' present state instead of flipping them, so it can run
// after any change, in any number. A missing editor counts as inactive.
void menuhaken()
{
    if (!menudefinition)
        return;
    menupunkthaken(*menudefinition, 4, 6, mincad && mincad->aktiv());
    menupunkthaken(*menudefinition, 4, 7, kopfcad && kopfcad->aktiv());
}

/// Commands 406 and 407: show the editor, or hide it when it is active.
void umschalten(tmincad* editor)
{
    if (!editor)
        return;
    if (editor->aktiv()) {
        editor->hide();
    } else {
        // The sheet's own selection is dropped before the editor opens, so the two do not hold a
        // selection side by side.
        auswahl().reset();
        editor->show(0);
    }
    menuhaken();
}

/// The missing-picture question of drawings being read.
QString grafiksuchen(const QString& name)
{
    // Only the first button, "ja", leads on. Any other answer, and a cancelled file dialog below,
    // returns an empty name, which stands for "no replacement".
    if (meldungsbox(QStringLiteral("Bestätigen"),
                    QStringLiteral("Grafik-Datei ") + name + QStringLiteral("|nicht vorhanden !!|") +
                        QStringLiteral("Neues Verzeichnis definieren ?|"),
                    QStringLiteral("ja        |nein      |"), 0, 1) != 1)
        return {};
    QString muster = letztesgrafikverzeichnis.isEmpty() ? name : letztesgrafikverzeichnis + QStringLiteral("*.*");
    QString datei = name;
    if (!dateioeffnendialog(muster, datei))
        return {};
    return datei;
}

/// The mapping the scene passes to an editor.
void grundwerte(tmincad& e, const Szenenkontext& k, const traum4& welt, const traum4& papier, double breite)
{
    // Both rectangles are handed over corner by corner (x1, y1, x2, y2), while breite is the full
    // sheet width in the same unit as blatthoehe.
    e.initgrundwerte(k.dateiname, k.geraet, welt.x1, welt.y1, welt.x2, welt.y2, papier.x1, papier.y1, papier.x2,
                     papier.y2, formatfaktor, 1.0, breite, blatthoehe, windowsschriften, false);
}

} // namespace

void mincadanlegen()
{
    // An existing editor keeps its drawing, and the two layer globals below stay as they are.
    if (mincad)
        return;
    mincad = new tmincad(programmname, 3);
    mincad->setversion3(true, 4, true, true);
    // New objects go to the new editor's layers (a start in the same
    // process must not keep the layers of the run before).
    zeichenebene = mincad->aktu_zeichenebene;
    auswahlebene = mincad->aktu_auswahlebene;
}

void kopfcadanlegen()
{
    if (!kopfcad)
        kopfcad = new tkopcad(programmname, 3);
}

void mincadfreigeben()
{
    // std::ref makes the list hold the global pointers themselves. A plain list would hold copies,
    // and the assignment of nullptr below would leave the globals pointing at freed editors.
    for (tmincad*& e : {std::ref(kopfcad), std::ref(mincad)}) {
        if (e)
            e->hide();
        delete e;
        e = nullptr;
    }
    // This pointer may still name one of the editors just deleted.
    aktivermincad = nullptr;
}

void cadanschliessen()
{
    mincadneuzeichnen = [] {
        if (hclientfenster)
            hclientfenster->invalidate();
    };
    mincadaktivgeaendert = menuhaken;
    mincadauswahlrahmen = [](tmincad& e, int mode) { e.auswahlrahmenzeichnen(mode); };
    setzegrafiksucher(grafiksuchen);

    // The title block: the flag line "1" reads it from version 16 on.
    Blockfunktionen kopf;
    // Without an editor the block writes no lines at all.
    kopf.schreiben = [](Schreibkontext& s) {
        if (!kopfcad)
            return;
        s.datei.textzeilen([](TextFileWriter& w) {
            kopfcad->save(w, false);
            kopfcad->savenochwas(w, true, true);
        });
    };
    kopf.lesen = [](Lesekontext& l) {
        // The title block passes false even when a file is appended, whereas the drawing below
        // passes on the append flag.
        if (kopfcad)
            blocklesen(l, *kopfcad, false);
    };
    // A missing editor counts as saved; otherwise kopfdatengesichert would report unsaved work
    // that does not exist.
    kopf.gesichert = [] { return !kopfcad || kopfcad->gesichert(); };
    kopf.gespeichert = [] {
        if (kopfcad)
            kopfcad->alsgesichertmarkieren();
    };
    // dokumentzuruecksetzen calls this before a file is opened as well, so the Shift key also
    // counts at that moment.
    kopf.zuruecksetzen = [] {
        // A new document keeps the title block while Shift is held.
        if (kopfcad && !platform::keyState().shift())
            kopfcad->nullsetzen();
    };
    dokumentblockeintragen(Dokumentblock::Kopfcad, kopf);

    Blockfunktionen zeichnung;
    // The append flag is ignored: layers are switched on for an appended file too, and for the
    // title block along with the drawing.
    zeichnung.vorlesen = [](bool) { alleebenenzeigen(); };
    zeichnung.schreiben = [](Schreibkontext& s) {
        if (!mincad)
            return;
        s.datei.textzeilen([](TextFileWriter& w) {
            mincad->save(w, false);
            mincad->savenochwas(w, mincadzuerst == JA, true);
        });
    };
    zeichnung.lesen = [](Lesekontext& l) {
        if (mincad)
            blocklesen(l, *mincad, l.anhaengen);
    };
    zeichnung.gesichert = [] { return !mincad || mincad->gesichert(); };
    zeichnung.gespeichert = [] {
        if (mincad)
            mincad->alsgesichertmarkieren();
    };
    zeichnung.zuruecksetzen = [] {
        if (mincad)
            mincad->nullsetzen();
    };
    dokumentblockeintragen(Dokumentblock::Mincad, zeichnung);

    // Files before version 47 painted the drawing after the main graphic
    // when the switch said so.
    Blockfunktionen reihenfolge;
    // Relies on mincadzuerst already holding the file's value. The reader presets it to NEIN, so
    // an old file that does not set the switch also ends up here with false.
    reihenfolge.lesen = [](Lesekontext& l) {
        if (mincad && l.version < 47 && mincadzuerst == NEIN)
            mincad->setmitmincadzuerstzuletzt(false);
    };
    dokumentblockeintragen(Dokumentblock::Mincadzuerst, reihenfolge);

    // Scene rows.
    Szenenfunktionen m;
    m.vorbereiten = [](const Szenenkontext& k) {
        if (mincad)
            grundwerte(*mincad, k, k.welt, k.papier, (k.papier.x2 + relrandrechts) * blatthoehe);
    };
    // The drawing's own flag decides whether it is split into a first and a last pass. The title
    // block's row leaves this slot empty.
    m.geteilt = [] { return mincad && mincad->getmitmincadzuerstzuletzt(); };
    // With no editor nothing is painted and the result is still true, here and in the other paint
    // routines of both rows.
    m.zeichnenzuerst = [](const Szenenkontext&) {
        if (mincad)
            mincad->paint_zuerst();
        return true;
    };
    m.zeichnenzuletzt = [](const Szenenkontext&) {
        if (mincad)
            mincad->paint_zuletzt();
        return true;
    };
    m.zeichnen = [](const Szenenkontext&) {
        if (mincad)
            mincad->paint(1);
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Mincad, m);

    Szenenfunktionen t;
    t.vorbereiten = [](const Szenenkontext& k) {
        // The title block is drawn in millimetres of the whole sheet.
        if (!kopfcad)
            return;
        // The paper is measured in sheet heights and the world in sheet units. With breite 1.5 and
        // blatthoehe 200 the paper is 1.5 by 1 and the world 300 by 200.
        const double breite = k.papier.x2 + relrandrechts;
        grundwerte(*kopfcad, k, traum4{0, breite * blatthoehe, 0, blatthoehe}, traum4{0, breite, 0, 1},
                   breite * blatthoehe);
    };
    t.zeichnenzuerst = [](const Szenenkontext&) {
        if (kopfcad)
            kopfcad->paint_zuerst();
        return true;
    };
    t.zeichnenzuletzt = [](const Szenenkontext&) {
        if (kopfcad)
            kopfcad->paint_zuletzt();
        return true;
    };
    t.zeichnen = [](const Szenenkontext&) {
        if (kopfcad)
            kopfcad->paint(1);
        return true;
    };
    szenenobjekteintragen(Szenenobjekt::Kopfcad, t);

    // The mover moves and outlines the whole drawing with the sheet.
    Blattobjektart b;
    // Despite the slot's name, e is a horizontal shift applied to the drawing's objects; the
    // vertical shift is 0.
    b.allexsetzen = [](double e) {
        if (mincad)
            mincad->verschiebeobjekte(e, 0);
    };
    b.boxzeichnen = [](double dx, double dy) {
        if (mincad)
            mincad->nurlinienzeichnen(dx, dy);
    };
    blattarteintragen(Blattart::Mincad, b);

    // The pointer is read when the command runs, not when it is registered, so an editor made
    // later is found.
    befehlersetzen(406, [] { umschalten(mincad); });
    befehlersetzen(407, [] { umschalten(kopfcad); });

    // The character set list is written to memory and handed on line by line. "A\r\nB\r\n" splits
    // into "A\r", "B\r" and an empty rest: the rest is dropped, the carriage returns are cut off,
    // and A and B arrive converted from code page 1252.
    setzemincadausgabe({[] { return mincadversion; },
                        [](const std::function<void(const QString&)>& zeile) {
                            TextFileWriter w;
                            w.openMemory();
                            schreibezeichensatzliste(w);
                            const QByteArray b = w.takeBytes();
                            for (const QByteArray& z : b.split('\n'))
                                if (!z.isEmpty())
                                    zeile(platform::fromCp1252(z.endsWith('\r') ? z.chopped(1) : z));
                        }});
}

/*
 * Fills the hook table through which the profile editor reaches undo, the document state, the
 * status line and the setting dialogs, and binds the editor to two commands. Both commands run the
 * same modal editor, told apart by a 0 or a 1, and check the sheet layout after it. The saved
 * flag, the document name and the status bar are looked up when a hook runs, not when it is set.
 */
#include "app/profileditoranschluss.h"

#include "app/befehl.h"
#include "app/dokument.h"
#include "app/rueckgaengig.h"
#include "app/shell.h"
#include "app/standarddienste.h"
#include "app/szene.h"
#include "base/fenster.h"
#include "dialogs/statusbar.h"
#include "platform/window.h"
#include "profiles/fuerallebodenprofile.h"
#include "profiles/profileditor.h"
#include "profiles/profileinstellungen.h"
#include "profiles/profilgrunddaten.h"
#include "profiles/verfuellausbaueditor.h"

namespace
{

/// The editor, then the sheet's layout check (it sorts layers out of order
/// and compacts the consistency lists).
void editor(int brunnen)
{
    editorbohrprofil(brunnen, 0, false);
    profilepruefen(false);
}

} // namespace

void profileditoranmelden()
{
    Profileditordienste& h = profileditordienste;
    h.undospeichern = undoschnappschuss;
    h.ungesichert = [] { datengesichert = false; };
    h.gesichert = [] { return datengesichert; };
    h.neuzeichnen = clientneuzeichnen;
    h.statustext = [](const QString& text) {
        if (statusbar)
            statusbar->setzetext(text, 1, 0);
    };
    h.dokumentpfad = [] { return dokumentname; };
    // A document of this one profile: the current document keeps its name
    // and its saved state.
    h.einprofilspeichern = [](int nr) {
        const QString name = dokumentname;
        QString ziel = dokumentname;
        kzqdateispeichern(nr, true, true, true, false, ziel);
        dokumentname = name;
    };
    h.grunddaten = [](rks& p, int) { grunddatenbohrprofil(p); };
    h.brunnengrunddaten = [](rks& p, int) { grunddatenbrunnen(p); };
    // The last argument is 1 only when bohrung_brunnen is exactly 1; every other value passes 0.
    h.verfuellung = [](rks& p, int nr) { editiereverfuellung(p, nr, 1, p.bohrung_brunnen == 1 ? 1 : 0); };
    h.ausbau = [](rks& p, int nr) { editiereausbau(p, nr, 1); };
    h.fuerallebodenprofile = [] { fuerallebodenprofile(); };
    h.tiefenbeschriftung = [](rks& p) { editieretiefenbeschriftung(p); };
    h.texteinstellungen = [](rks& p) { editieretexteinstellungen(p); };
    h.bezeichnunghoehe = [](rks& p) { editierebezeichnunghoehe(p); };
    h.textelinkseinstellungen = [](rks& p) {
        bool fueralle = false;
        // True needs both a true result of the dialog and a set fueralle. The dialog must stay on
        // the left of &&, since fueralle starts as false and can only change during that call.
        return editieretextelinkseinstellungen(p, fueralle) && fueralle;
    };
    befehlersetzen(305, modalereditor([] { editor(0); }));
    befehlersetzen(306, modalereditor([] { editor(1); }));
}

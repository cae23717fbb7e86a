#pragma once
// The editor of the borehole profiles and wells: a selection dialog lists
// the profiles (or wells) of the document and offers a new one; the editor
// menu of the chosen profile opens the sub-editors and actions. It works on
// the document's profile records directly.
#include "profiles/profildaten.h"

#include <QString>
#include <functional>

/// What the editor needs of the shell and of the dialogs it does not own;
/// each optional (an empty hook does nothing, and a sub-editor without a
/// hook leaves the profile as it is).
struct Profileditordienste {
    std::function<void()> undospeichern;                  ///< undo snapshot of the whole document
    std::function<void()> ungesichert;                    ///< marks the document unsaved
    std::function<bool()> gesichert;                      ///< whether the document is saved
    std::function<void()> neuzeichnen;                    ///< invalidates the client window
    std::function<void(const QString&)> statustext;       ///< the status bar text
    std::function<QString()> dokumentpfad;                ///< path of the current document
    std::function<void(int nr)> einprofilspeichern;       ///< writes profile nr as a document of its own
    std::function<void(rks&, int nr)> grunddaten;         ///< basic-data dialog of a profile
    std::function<void(rks&, int nr)> brunnengrunddaten;  ///< basic-data dialog of a well
    std::function<void(rks&, int nr)> verfuellung;        ///< backfill layer editor
    std::function<void(rks&, int nr)> ausbau;             ///< casing layer editor
    std::function<void(rks&)> tiefenbeschriftung;         ///< depth label settings
    std::function<void(rks&)> texteinstellungen;          ///< layer text settings
    /// Side-text settings; true with the for-all answer set.
    std::function<bool(rks&)> textelinkseinstellungen;
    std::function<void(rks&)> bezeichnunghoehe;           ///< name and height label settings
    std::function<void()> fuerallebodenprofile;           ///< the copy-to-all form
};
extern Profileditordienste profileditordienste;

/// The editor. `brunnen` 0 edits borehole profiles, 1 wells. With
/// `direkt`, profile nr is edited and the editor returns after "fe&rtig"
/// (the commands pass 0, false).
void editorbohrprofil(int brunnen, int nr, bool direkt);

/// Copies the side-text settings of profile `von` to every profile (the
/// entries themselves and `unten_auf` stay).
void textelinkseinstellungenfueralle(const rks& von);

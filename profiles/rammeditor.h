#pragma once
// The editor of the dynamic probings: a selection dialog lists the probings
// and offers a new one; the editor menu of the chosen probing works on a
// copy (`aktlrs`) that only "fertig" stores back.
#include "profiles/profildaten.h"

#include <QString>
#include <functional>

/// What the editor needs of the shell; each optional.
struct Rammeditordienste {
    std::function<void()> undospeichern; ///< undo snapshot of the whole document
    std::function<void()> ungesichert;   ///< marks the document unsaved
    std::function<void()> neuzeichnen;   ///< invalidates the client window
    std::function<void()> layoutpruefen; ///< the sheet's layout check after the editor
    /// Blow counts from an EDAS/HMP file into the probing (nr: its number).
    std::function<void(lrs&, int nr)> hmpdateilesen;
    /// The texts of the probing read with such a file.
    std::function<void(lrs&, int nr)> hmptexteaendern;
};
extern Rammeditordienste rammeditordienste;

/// The working copy of the probing being edited.
extern lrs aktlrs;

/// The editor (commands 308 and 2006 pass 0, false). With `direkt`,
/// probing nr is edited and the editor returns after "fertig".
void editorrammsondierung(int nr, bool direkt);

/// The basic-data dialog of a probing; true after OK.
bool editierelrsgrunddaten(lrs& p, int nr);
/// The blow counts of block 1..5 (0-10 m .. 40-50 m); true after OK.
bool editiereschlagzahlen(lrs& p, int nr, int block);
/// The caption of the blow-count axis (with "für alle" for every probing).
void editiereschlagzahltext(lrs& p);

/// A blow count as typed: empty or a lone "-" gives -1, a whole number 0 or
/// more itself; false for anything else.
bool schlagzahllesen(const QString& text, qint32& wert);
/// Takes up to 501 blow counts from the clipboard reader's first column
/// (rounded, halves to even); the rest become -1. False when n is 0.
bool schlagzahlenauswerten(lrs& p, const std::vector<double>& werte);

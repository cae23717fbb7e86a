#pragma once
// Pieces the layer dialogs (cad/ebenen.cpp) and the pen, settings and
// font dialogs (cad/stifte.cpp) share.
#include <QString>
#include <QtGlobal>

class tmincad;
class tobjekt_mincad;

namespace ebenenhilfe
{

/// One entry per layer ("Ebene " and the number, or the name in named-layer
/// drawings), each ended by "|"; with an editor each entry also shows its
/// object count (counted before by `ebenenobjektezaehlen`).
QString ebenenliste(const tmincad* mitanzahl);
/// A layer name as it may be stored: control characters (tabs, line
/// breaks) become blanks, since the names travel as tab-separated fields.
QString ebenennamebereinigen(const QString& name);
/// Asks whether a hidden layer is to be shown; true when it is shown (or
/// was already, or is 0 = all layers).
bool einblendenfragen(tmincad& e, qint32 ebene);
/// True when `o` is not deleted, lies on a shown layer and on `ebene` (any
/// layer when 0): what the selecting commands may take. An object the user
/// cannot see must never be selected, or Delete and Cut would take it unseen.
bool waehlbar(const tmincad& e, const tobjekt_mincad& o, qint32 ebene);
/// Resets the polygon, vertex, handle and curve states of a new selection.
void selektionszustandzuruecksetzen(tmincad& e);
/// Chooses the select tool keeping the marks, recomputes the frame and sets
/// the selected flag when anything is selected.
void auswahlwerkzeugwaehlen(tmincad& e);
/// After a command that records no undo step: older steps would bring back
/// part of what it changed, so both lists are emptied.
void undonachkeinundo(tmincad& e);

} // namespace ebenenhilfe

#pragma once
// The dialog that lists the errors of one interpretation run.
#include "sep/sep.h"

#include <QString>
#include <QStringList>
#include <vector>

/// The lines of the error dialog: "Folgende Fehler sind aufgetreten:", then
/// one line per error: its number right-aligned in two characters, ") ",
/// the category, ": " and the message.
QStringList sepfehlerzeilen(const std::vector<SepFehler>& fehler);
/// Shows the errors of a run under the caption (the translated "Fehler" when
/// the caption is empty) with the button "OK    "; nothing when the list is
/// empty.
void zeigesepfehler(const QString& caption, const std::vector<SepFehler>& fehler);
/// Interprets a layer's short text with the program's interpreter and shows
/// the errors of the run under the caption (the callers' usual way). Returns
/// false when there were errors.
bool interpretiereundzeige(tsep& interpreter, const QString& kurztext, int naltecodenummernvergabe,
                           const QString& caption);

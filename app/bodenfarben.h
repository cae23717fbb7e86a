#pragma once
// The soil colour editor (command 515): the named entries of the
// fill-colour table as colour buttons, the whole table in the colour
// chooser, and the colour file in which the table is kept.
// The colour file itself is read and written by graphics/farbewaehlen.h.
#include <QString>

/// Default name and pattern of the colour file dialogs; the dialogs write
/// the chosen path back.
extern QString farbdateiname;
extern QString farbdateimuster;

/// Sets the file names and reads the default colour file when it exists
/// (at start).
void bodenfarbenstarten();

/// The colour-table loader: with `flag` 1 the default file quietly when it
/// exists, with 0 a file chosen by the user ("Datei ungeeignet !" when it is
/// not a colour file). True when the table was read.
bool ladefarbtabelle(int flag);
/// Writes the table to a file chosen by the user.
void farbtabellespeichern();
/// All 100 entries in a colour chooser of their own; true when they were
/// taken over.
bool farbpaletteaendern();
/// The editor "Farben ändern".
void bodenfarbenaendern();

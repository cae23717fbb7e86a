#pragma once
// The abbreviation table's file ("Kurz.txt" in the program folder, read at
// start and written whenever the editor changed the table) and its editor.
//
// File: line 1 "QUORKURZ", line 2 the number of entries, then one line per
// entry: the code right-aligned in 3 characters, a blank, the key (the
// stored key cut or filled to 7 characters and stripped of its commas),
// "|", the long text, "|", the short text.
#include <QString>

class TextFileReader;

/// Default name and pattern of the abbreviation file dialogs; the dialogs
/// write the chosen path back.
extern QString kuerzeldateiname;
extern QString kuerzeldateimuster;

/// Empties the table, sets the keys of entries -3..0 and the file names,
/// and reads the abbreviation file when it exists (at start).
void kuerzelstarten();

/// Writes entries 1..anzkuerzel to `name` safely (the old file stays on
/// error); false and the reason otherwise. `ohneplatz`, when given, gets the
/// characters the code page could not hold.
bool kuerzeldateischreiben(const QString& name, QString& fehler, QString* ohneplatz = nullptr);
/// Reads an abbreviation file into the table; on any fault `fehler` says
/// why and the table is unchanged. A count above the table's size is cut
/// to it and `gekuerzt` set.
bool kuerzeldateilesen(const QString& name, QString& fehler, bool& gekuerzt);
/// The same from a reader that is open (a file or bytes in memory).
bool kuerzeldateilesen(TextFileReader& datei, QString& fehler, bool& gekuerzt);

/// Writes the table to a file chosen by the user.
void kuerzeldateispeichern();
/// With `flag` 1 (start) reads the default file quietly when it exists; with
/// 0 reads a file chosen by the user and reports faults.
void kuerzeldateiladen(int flag);
/// The editor "VRD-Kürzel" (command 512).
void kuerzeleditor();

#pragma once
// The small editors of one borehole profile: its consistency intervals and
// its two side-text columns, one entry at a time; and the SEP file writer,
// which rebuilds each layer's SEP line from the interpreted short text.
#include <QString>

struct rks;

/// Consistency classes offered by the editor.
constexpr int kKonsistenzklassen = 21;

/// The consistency codes in the editor's order (class 1..21).
int konsistenzklassencode(int klasse);

/// Edits the consistency intervals of p from interval `start` on (nr is
/// the profile's number, not used beyond the call). "&fertig" ends with
/// the DIN 4023 check; "&Abbruch" leaves at once.
void editierekonsistenzen(rks& p, int nr, int start);

/// Edits side-text column `spalte` ("1" or "2") of p from entry `start`
/// on; `name` is the profile's name. After "&fertig" the column is sorted
/// by depth.
void editieretextelinks(rks& p, const QString& spalte, int start, int nr, const QString& name);

/// One layer record of a SEP file from the interpreter's fields: depth T,
/// unit S, petrography P, genesis G, colour F, additions Z and samples R;
/// `letzte` marks the final depth.
QString sepschichtzeile(const QString& t, const QString& s, const QString& p, const QString& g,
                        const QString& f, const QString& z, const QString& r, bool letzte);

/// Writes p as a SEP file: head data into its SEP data, the head-data
/// pages, the save dialog (proposing `vorschlag`) and one record per layer.
/// False when the user cancelled or the file could not be written; a
/// cancelled save writes nothing.
bool schreibesepdatei(rks& p, const QString& vorschlag);

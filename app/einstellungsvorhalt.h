#pragma once
// Blocks of the settings file whose owners are not built yet.
//
// The settings file has no keys and no block markers, so a block that
// nothing reads would leave every later item out of step. Until its owner
// attaches itself, each such block is stepped over by its known layout: its
// lines are kept as read and written back unchanged, so that the file stays
// complete for the owner and for other programs. When no file held the block,
// a stand-in that reads as "no change" is written.
#include "app/einstellungen.h"

/// True when the block has a known layout to step over.
bool vorhaltblockbekannt(Einstellungsblock block);
/// Reads the lines of a block that has no owner attached and keeps them
/// (version: the settings version). A line that does not fit the layout
/// marks the reader's error.
void vorhaltblocklesen(Einstellungsblock block, TextFileReader& datei, int version);
/// Writes the kept lines of a block without owner, or its stand-in.
void vorhaltblockschreiben(Einstellungsblock block, TextFileWriter& datei);
/// The lines kept for a block (empty when none were read).
QStringList vorhaltblockzeilen(Einstellungsblock block);
/// Forgets every kept block (tests).
void vorhaltbloeckevergessen();
/// The CPT block ends with the settings of the qc and the Rf legend: while
/// these legends have no owner, their lines are stepped over and kept in
/// the same way. Leaves attached legend routines alone.
void cptlegendenvorhalteintragen();

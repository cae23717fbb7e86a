#pragma once
// Attaches the SEP interpreter's options block to the settings file (item
// 22) and the catalogue listing to the line printout. The menu "SEP-Kürzel"
// is command 513 of the dispatcher.

/// Start-up (after the interpreter exists): attaches settings item 22 and
/// the catalogue listing's output.
void sepeinstellungenanmelden();
/// Exit: detaches both.
void sepeinstellungenabmelden();

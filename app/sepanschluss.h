#pragma once
// Attaches the SEP interpreter's settings to the program: the options block
// of the settings file and the settings menu "SEP-Kürzel" (command 513).

/// Start-up (after the interpreter exists): attaches settings item 22 and
/// command 513.
void sepeinstellungenanmelden();
/// Exit: detaches both.
void sepeinstellungenabmelden();

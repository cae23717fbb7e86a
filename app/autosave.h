#pragma once
// Autosave: while it is on, the whole document is written every few
// minutes into one file in the private temporary folder, silently. The
// client window's timer 16 ticks once a second.
#include "app/dokumentwerte.h"

#include <QString>

extern QString autosavedateiname; ///< the autosave file: temp folder + "Autosave" + start time + ".kzq"
extern bool autosavemoeglich;     ///< the timer runs and the file can be written

/// The client window's timer of the autosave.
constexpr int kAutosaveTimer = 16;

/// Set-up with the client window: the file name (fixed for the run), the
/// factory values (off, 300 seconds), timer 16 every second and a write
/// test of the file.
void autosaveeinrichten();
/// One tick of timer 16: counts while autosave is on and writes the document
/// when the count passes the interval. A tick while the document is read or
/// written in any way writes nothing; the write follows on a later tick.
void autosavetick();
/// Command 502: the autosave dialog (on/off and the interval in minutes).
void autosavedialog();
/// Exit: kills the timer and deletes the autosave file.
void autosaveende();

/// The folder that keeps the unsaved work of an end without saving: the
/// "Autosave" folder in the per-user configuration folder.
QString autosaveaufbewahrungsordner();
/// An end that cannot ask (a termination signal, a session end that allows
/// no question): with unsaved changes the document is written one last time
/// into the keeping folder (beside the document when that fails) and noted
/// for the next start. Returns the file; empty when there was nothing to
/// keep or nothing could be written. Shows nothing.
QString autosaveaufbewahren();
/// Start-up: the autosaves that runs ended without their clean-up (a
/// crash, a kill, a power cut) left in their temporary folders go to the
/// keeping folder when they hold unsaved work, to be named as the files of
/// an end without saving are; the ended runs' folders are removed. The
/// folders of running programs are left alone.
void beendeteautosavesaufbewahren();
/// Start-up: names each file kept by an earlier end, once, so that the user
/// can load it.
void aufbewahrteautosavesmelden();
/// The document that the kept file `datei` was kept for, from the record
/// beside it; empty when there is no usable record.
QString aufbewahrtesdokument(const QString& datei);

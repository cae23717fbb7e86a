#pragma once
// The two view dialogs of the "Ansicht" menu: the screen display switches
// (command 401) and the view zoom (command 403, also 301 "&Aktualisieren").
// Both change only the program's view, not the document.

/// Dialog "Einstellen": soil signatures on the screen, the Mini-CAD order
/// (shown, never changeable here) and the zoom reset after loading. Repaints
/// when a switch that changes the picture changed.
void darstellungeinstellen();

/// Dialog "Bildzoom": the current zoom typed, or one of eight presets. On a
/// zoom in 0.4 .. 16.0 it becomes the view's zoom and the one Escape returns
/// to, the view scrolls to the sheet's origin, and the result is true.
bool bildzoomwaehlen();

/// Command 403: the zoom dialog; a new zoom repaints the view and sets its
/// scroll bars.
void bildzoombefehl();

#pragma once
// The colour services at start-up: the custom colours of the colour
// dialogs with their settings item, and the program's colour chooser.

/// Sets the factory custom colours, attaches their settings item and makes
/// the program's colour chooser.
void farbenanlegen();
/// Frees the colour chooser.
void farbenfreigeben();

#pragma once
// The copy-to-all form: display presets of borehole profiles, each group
// with a button that applies its value to every profile of the document.

extern int homogenbereichnehmenstandard; ///< preset of the "Homogenbereiche eintragen" box (5/6)
extern double hoeheversatzstandard;      ///< last value applied as height offset

/// Shows the form until "&Schließen" (or Escape); each "für alle" button
/// applies its value with one undo step for all profiles.
void fuerallebodenprofile();

#pragma once
// The profiles' part of the scene paint and of the plausibility pass that
// runs before every paint. The application shell attaches these to the
// borehole-profile row of its paint registry.
#include <QtGlobal>

/// Profiles in use.
int bohrprofilanzahl();
/// Draws profile nr (1-based) as a log; false when the user aborted.
bool bohrprofilzeichnen(int nr);
/// The plausibility pass of every profile: consistency lists compacted,
/// widths, depths and heights repaired. With meldungen each repair is
/// reported in the program's box ("Fehler"); the repair is made either way.
void bohrprofilepruefen(bool meldungen);
/// Sorts the layers of a profile by ascending depth (plain exchange sort).
void sortiereschichten(struct rks& p);

#pragma once
// The two side-text columns of a borehole log (Texte "links" 1 and 2):
// sample annotations at their depths, pushed apart where they would crowd,
// with a sample symbol, the depth or level, leaders to the true depth, an
// optional underline, frame and fill. The box of every drawn text is stored
// back into its entry.
#include "base/zahlen.h"
#include "profiles/profildaten.h"

#include <QtGlobal>

/// Draws one side-text column of the profile. The entries are compacted and
/// sorted by depth first (blank texts to the end); inside a legend nothing
/// else happens.
void zeichnetextelinks(bool legende, const rks& p, quint8 unterstreichen, qint32 anzahl, quint8 wertart,
                       quint8 ausrichtung, quint8 rahmen, quint8 fuellen, rcolor_ext fuellfarbe,
                       rcolor_ext textfarbe, double abstand, prvec& eintraege);

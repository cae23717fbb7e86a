#pragma once
// The known view the sheet-tool tests drive the mouse in: 10 device units a
// pixel, no scrolling, an 800 x 600 pixel client, an A4-high sheet with
// 10 % margins and a 40 m wide drawing area at 1:100.
#include "base/blatt.h"
#include "base/fenster.h"
#include "base/globale.h"
#include "platform/keys.h"

inline void blattansichtsetzen()
{
    clientlinks = clientoben = 0;
    clientbreite = 800;
    clienthoehe = 600;
    vergroesserungstandard = vergroesserung = 10;
    hori = verti = 0;
    blatthoehe = bezugsblatthoehe = 297;
    blattfaktor = 1;
    relrandlinks = relrandunten = relrandoben = 0.1;
    rechterrand = 40;
    unterebildrand = 0;
    massstabx = massstaby = 100;
    platform::keyState().clear();
}

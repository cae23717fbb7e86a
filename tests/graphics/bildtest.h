#pragma once
// Shared by the picture tests: the scene of the kernel tests and a picture
// placed in it.
#include "base/globale.h"
#include "graphics/bittmap.h"
#include "graphics/ghost.h"

// The scene space of the kernel tests: x 30..360, y 30..270 pixels; one
// user unit is 3 pixels.
inline void bildraum()
{
    pspace(0.1, 1.2, 0.1, 0.9);
    cspace(0.1, 1.2, 0.1, 0.9);
    map(0, 110, 0, 80);
}

// The picture at (10, 50), 20 x 10 user units (pixels x 60..120, y
// 120..150), without frame, opaque.
inline void bildplatzieren(tbittmap& b)
{
    b.putrx(10);
    b.putry(50);
    b.putrb(20);
    b.putrh(10);
    b.setzemitrahmen(NEIN);
    b.setzebitmaptransparent(NEIN);
}

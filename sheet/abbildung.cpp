/*
 * Converts between client pixels, world points and sheet millimetres. Both pixel functions bring
 * the pixel to device units with pixelzugeraet and then undo the scaling of geraet; weltjepixel
 * and weltzupixel only sample pixelzuwelt at two pixels, so the mapping is written once. The view
 * is read from globals on every call.
 */
#include "sheet/abbildung.h"

#include "base/blatt.h"
#include "base/globale.h"

#include <cmath>

namespace
{

/// Sheet units (fractions of the sheet height) to device units at standard zoom.
double geraet(double f)
{
    return vergroesserungstandard > 0 ? blattfaktor * f * 12768.0 / vergroesserungstandard : 0;
}

/// Device units of the pixel at standard zoom, y upwards.
void pixelzugeraet(int px, int py, double& X, double& Y)
{
    const double z = vergroesserungstandard > 0 ? vergroesserung / vergroesserungstandard : 1;
    X = (px + hori - clientlinks) * z;
    // Client y grows downwards and sheet y upwards, hence py is subtracted.
    Y = (clienthoehe + verti - clientoben - py) * z;
}

} // namespace

bool pixelzuwelt(int px, int py, Blattpunkt& p)
{
    p = {};
    if (blatthoehe <= 0 || vergroesserungstandard <= 0)
        return false;
    // Right edge of the drawing area as a fraction of the sheet height, left margin included.
    const double relbreite = rechterrand * 1000.0 / holemassstabx() / blatthoehe + relrandlinks;
    const double yspanne = holemassstaby() * (1.0 - relrandunten - relrandoben) * blatthoehe / 1000.0;
    const double nennerx = geraet(relbreite) - geraet(relrandlinks);
    const double nennery = geraet(1.0 - relrandoben) - geraet(relrandunten);
    if (nennerx == 0 || nennery == 0)
        return false;
    double X = 0, Y = 0;
    pixelzugeraet(px, py, X, Y);
    p.x = (X - geraet(relrandlinks)) * rechterrand / nennerx;
    p.y = unterebildrand + (Y - geraet(relrandunten)) * yspanne / nennery;
    return true;
}

bool pixelzumillimeter(int px, int py, Blattpunkt& p)
{
    p = {};
    if (blatthoehe <= 0 || vergroesserungstandard <= 0 || geraet(1.0) == 0)
        return false;
    double X = 0, Y = 0;
    pixelzugeraet(px, py, X, Y);
    p.x = X / geraet(1.0) * blatthoehe;
    p.y = Y / geraet(1.0) * blatthoehe;
    return true;
}

Blattpunkt weltjepixel()
{
    Blattpunkt a, b;
    if (!pixelzuwelt(0, 0, a) || !pixelzuwelt(1, 1, b))
        return {};
    // The lower pixel has the smaller height, so y is subtracted the other way round to stay
    // positive.
    return {b.x - a.x, a.y - b.y};
}

bool weltzupixel(double x, double y, int& px, int& py)
{
    px = py = 0;
    Blattpunkt a, b;
    // Equal samples would mean a division by zero below.
    if (!pixelzuwelt(0, 0, a) || !pixelzuwelt(1000, 1000, b) || b.x == a.x || b.y == a.y)
        return false;
    // The mapping is linear in each direction.
    px = int(std::lround((x - a.x) * 1000.0 / (b.x - a.x)));
    py = int(std::lround((y - a.y) * 1000.0 / (b.y - a.y)));
    return true;
}

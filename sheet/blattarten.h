#pragma once
// Attaches the sheet operations of the object kinds that exist to their
// rows of sheet/blattobjekte.h: profiles and wells, dynamic probings,
// multi-level gauges, the two measuring rods, the measured-value diagrams,
// the layer polygons and the legends the move tool drags.
#include "base/blatt.h"
#include "sheet/blattobjekte.h"

#include <QString>

/// Attaches every kind above (start-up; the kinds' objects may come later).
void blattartenanmelden();

/// Attaches a legend to the move tool: `legende` points at the program's
/// pointer to it (null while the legend does not exist); the legend offers
/// `findenfuerverschieben`, `getxy` and `xysetzen` in sheet millimetres.
/// `name` is shown in the status bar while the pointer rests on it.
template <class Legende> void legendeanmelden(Blattart art, Legende* const* legende, const QString& name)
{
    Blattobjektart f;
    f.findenfuerverschieben = [legende, name](double, double, int px, int py, bool, Verschiebefund& v) {
        Legende* l = *legende;
        if (!l)
            return false;
        qint32 ileg = 0;
        double x1 = 0, y1 = 0, dx = 0, dy = 0, dxdelta = 0, dydelta = 0;
        const double breite = relblattbreite > 0 ? relblattbreite : 1.0;
        l->findenfuerverschieben(ileg, x1, y1, dx, dy, dxdelta, dydelta, px, py, 0, breite, 0, 1, 0,
                                 breite * blatthoehe, 0, blatthoehe);
        if (ileg == 0)
            return false;
        v.x = x1 + dxdelta;
        v.y = y1 + dydelta;
        v.breite = dx;
        v.hoehe = dy;
        v.millimeter = true;
        v.senkrecht = true;
        v.name = name;
        v.verschieben = [l](double ddx, double ddy) {
            double x = 0, y = 0;
            l->getxy(x, y);
            l->xysetzen(x + ddx, y + ddy);
        };
        return true;
    };
    blattarteintragen(art, std::move(f));
}

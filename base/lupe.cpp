#include "base/lupe.h"

#include "base/globale.h"
#include "base/zahlen.h"
#include "platform/application.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{

// An offset in pixels, kept non-negative and within the int range.
int versatz(double wert, bool abschneiden)
{
    double v = abschneiden ? std::trunc(wert) + 1.0 : std::nearbyint(wert);
    if (!std::isfinite(v) || v < 0.0)
        return 0;
    return int(std::min(v, double(std::numeric_limits<int>::max() / 2)));
}

// Steps 3 and 4 of a zoom to a rectangle `w` pixels wide whose lower left
// corner is (x1, y1) in window pixels with y upwards.
void zoomaufbreite(double x1, double y1, double w, double& aktzoom, bool abschneiden)
{
    // 3. The new zoom.
    double zoom = aktzoom * std::max(2, clientbreite) / w;
    if (!std::isfinite(zoom) || zoom < 0.4) {
        zoom = 0.4;
        platform::beep();
    } else if (zoom > 16.0) {
        zoom = 16.0;
        platform::beep();
    }
    const double alt = vergroesserung;
    aktzoom = zoom;
    vergroesserung = vergroesserungstandard / zoom;
    // 4. The offsets follow the lower left corner.
    const double faktor = vergroesserung > 0.0 ? alt / vergroesserung : 1.0;
    xlinksunten = versatz((double(xlinksunten) + x1) * faktor, abschneiden);
    ylinksunten = versatz((double(ylinksunten) + y1) * faktor, abschneiden);
    hori = xlinksunten;
    verti = ylinksunten;
}

} // namespace

void zoomaufrechteck(int links, int oben, int rechts, int unten, double& aktzoom, bool abschneiden)
{
    const int breite = std::max(2, clientbreite);
    const int hoehe = std::max(2, clienthoehe);
    // 1. y upwards, sorted; a zero extent becomes 2 pixels inside the window.
    int x1 = std::min(links, rechts), x2 = std::max(links, rechts);
    int y1 = std::min(hoehe - oben, hoehe - unten), y2 = std::max(hoehe - oben, hoehe - unten);
    if (x2 == x1) {
        x1 = std::clamp(x1, 0, breite - 2);
        x2 = x1 + 2;
    }
    if (y2 == y1) {
        y1 = std::clamp(y1, 0, hoehe - 2);
        y2 = y1 + 2;
    }
    double w = double(x2) - x1;
    const double h = double(y2) - y1;
    // 2. Not wider than the window's proportion.
    const double proportion = double(breite) / hoehe;
    if (w / h > proportion)
        w = std::nearbyint(h * proportion);
    if (w < 1.0)
        w = 1.0;
    zoomaufbreite(x1, y1, w, aktzoom, abschneiden);
}

void domausrad(platform::ClientWindow* fenster, double& aktzoom, int x, int y, int delta, bool shift, bool ctrl)
{
    if (!fenster || delta == 0)
        return;
    if (shift) {
        fenster->sendScroll(true, delta < 0 ? platform::SB_LINEUP : platform::SB_LINEDOWN, 0);
        return;
    }
    if (!ctrl) {
        fenster->sendScroll(false, delta > 0 ? platform::SB_LINEUP : platform::SB_LINEDOWN, 0);
        return;
    }
    double f = 0.0;
    if (delta < 0 && aktzoom >= 0.401)
        f = 1.0 / 0.95;
    else if (delta > 0 && aktzoom <= 15.99)
        f = 0.95;
    if (f == 0.0)
        return;
    // The rectangle clientbreite * f by clienthoehe * f keeps the cursor at
    // its relative place. It is not cut to whole pixels, so that a notch
    // zooms by the same step in every window; it has the window's
    // proportions, so steps 1 and 2 leave it as it is.
    const double hoehe = std::max(2, clienthoehe);
    const double unten = hoehe - y; // the cursor, y upwards
    zoomaufbreite(x - x * f, unten - unten * f, std::max(2, clientbreite) * f, aktzoom, true);
    fenster->invalidate();
}

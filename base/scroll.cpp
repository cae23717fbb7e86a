#include "base/scroll.h"

#include "base/blatt.h"
#include "base/globale.h"
#include "base/zahlen.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

void merkeclientbereich(platform::ClientWindow* fenster)
{
    if (fenster) {
        clientlinks = 0;
        clientoben = 0;
        clientrechts = fenster->width();
        clientunten = fenster->height();
        clientbreite = std::max(2, clientrechts - clientlinks);
        // Device y 0 (the sheet's lower cut edge at offset 0) lands on pixel
        // row clienthoehe: the window's last row, not the one below it.
        clienthoehe = std::max(2, clientunten - clientoben - 1);
    }
    const platform::ScreenMetrics& m = platform::screenMetrics();
    bildschirmbreite = m.screenWidth - m.borderWidth - m.vScrollWidth;
    bildschirmhoehe = m.screenHeight - m.borderHeight - m.menuHeight - m.hScrollHeight;
}

void setzescrollbalken(platform::ClientWindow* fenster, int hpos, int hbereich, int vpos, int vbereich)
{
    if (fenster)
        fenster->setScrollBars(hpos, hbereich, vpos, vbereich);
}

ScrollInputs aktuellescrolleingaben()
{
    ScrollInputs e;
    e.bezugsblatthoehe = bezugsblatthoehe;
    e.blatthoehe = blatthoehe;
    e.blattbreite = rechterrand * 1000.0 / holemassstabx() + blattrandlinks + blattrandrechts;
    e.vergroesserung = vergroesserung;
    e.vergroesserungstandard = vergroesserungstandard;
    return e;
}

namespace
{

constexpr int kBarRange = 1000;

// A fraction that is no positive number (a zero size somewhere) counts as
// "all visible": there is nothing sensible to scroll.
double usable(double f) { return (std::isfinite(f) && f > 0.0) ? std::min(f, 1.0) : 1.0; }

double fraction(double clientSize, double sheetExtent, const ScrollInputs& e)
{
    return clientSize / double(bildschirmhoehe) * (e.bezugsblatthoehe / sheetExtent) *
           (e.vergroesserung / e.vergroesserungstandard);
}

// Bar positions from the offsets; t and s come back limited to 1.
void positionsFromOffsets(int xoffset, int yoffset, double& t, double& s)
{
    if (t >= 1.0) {
        scrollposverti = 0;
    } else {
        scrollposverti = kBarRange - rundeint(yoffset * t / (1.0 - t) * 1000.0 / clienthoehe);
        if (std::abs(scrollposverti) > 32000)
            scrollposverti = kBarRange;
    }
    if (s >= 1.0) {
        scrollposhori = kBarRange;
    } else {
        scrollposhori = rundeint(xoffset * s / (1.0 - s) * 1000.0 / clientbreite);
        if (std::abs(scrollposhori) > 32000)
            scrollposhori = kBarRange;
    }
}

// A bar position after a scroll code: the thumb position, or moved by weg
// (in bar lengths); kept on the bar.
int balkenposition(int alt, int code, int position, double weg)
{
    const int neu = code == platform::SB_THUMBPOSITION ? position : alt + rundeint(weg * 1000.0);
    return std::clamp(neu, 0, kBarRange);
}

// The step of a scroll code in pages (positive towards the top or right
// for the codes that move that way); the thumb counts as 1.
double step(int code, bool horizontal)
{
    switch (code) {
    case platform::SB_LINEUP:
        return horizontal ? -0.1 : 0.1;
    case platform::SB_LINEDOWN:
        return horizontal ? 0.1 : -0.1;
    case platform::SB_PAGEUP:
        return horizontal ? -1.0 : 1.0;
    case platform::SB_PAGEDOWN:
        return horizontal ? 1.0 : -1.0;
    case platform::SB_THUMBPOSITION:
        return 1.0;
    default:
        return 0.0;
    }
}

} // namespace

double vertikalanteil(const ScrollInputs& e) { return usable(fraction(clienthoehe, e.blatthoehe, e)); }

double horizontalanteil(const ScrollInputs& e) { return usable(fraction(clientbreite, e.blattbreite, e)); }

void vertikalscrollen(platform::ClientWindow* fenster, int& xoffset, int& yoffset, const ScrollInputs& e,
                      int code, int position)
{
    double t = vertikalanteil(e);
    double s = horizontalanteil(e);
    positionsFromOffsets(xoffset, yoffset, t, s);
    const int p0 = scrollposverti;
    const double c = step(code, false);
    scrollposverti = balkenposition(scrollposverti, code, position, -c * t);
    if (t >= 1.0)
        scrollposverti = 0; // the whole height is visible
    setzescrollbalken(fenster, scrollposhori, kBarRange, scrollposverti, kBarRange);
    bildverschoben = true;
    yoffset = rundeint((kBarRange - scrollposverti) * (1.0 - t) / t / 1000.0 * clienthoehe);
    ylinksunten = yoffset;
    verti = yoffset;
    if (std::fabs(c) > 0.001 && scrollposverti != p0 && fenster)
        fenster->invalidate();
}

void horizontalscrollen(platform::ClientWindow* fenster, int& xoffset, int& yoffset, const ScrollInputs& e,
                        int code, int position)
{
    double t = vertikalanteil(e);
    double s = horizontalanteil(e);
    positionsFromOffsets(xoffset, yoffset, t, s);
    const int p0 = scrollposhori;
    const double c = step(code, true);
    scrollposhori = balkenposition(scrollposhori, code, position, c * s);
    if (s >= 1.0)
        scrollposhori = kBarRange; // the whole width is visible
    setzescrollbalken(fenster, scrollposhori, kBarRange, scrollposverti, kBarRange);
    bildverschoben = true;
    xoffset = rundeint(scrollposhori * (1.0 - s) / s / 1000.0 * clientbreite);
    xlinksunten = xoffset;
    hori = xoffset;
    if (std::fabs(c) > 0.001 && scrollposhori != p0 && fenster)
        fenster->invalidate();
}

void berechnescrollbereiche(platform::ClientWindow*, int xoffset, int yoffset, const ScrollInputs& e)
{
    double t = vertikalanteil(e);
    double s = horizontalanteil(e);
    positionsFromOffsets(xoffset, yoffset, t, s);
    bildverschoben = true;
}

void scrollansichtanpassen(platform::ClientWindow* fenster)
{
    const ScrollInputs e = aktuellescrolleingaben();
    double t = vertikalanteil(e);
    double s = horizontalanteil(e);
    // The largest offset shows the far end of the sheet at the window's edge.
    auto grenze = [](double f, int groesse) { return f >= 1.0 ? 0 : rundeint((1.0 - f) / f * groesse); };
    xlinksunten = hori = std::clamp(xlinksunten, 0, std::max(0, grenze(s, clientbreite)));
    ylinksunten = verti = std::clamp(ylinksunten, 0, std::max(0, grenze(t, clienthoehe)));
    // A bar keeps the position it was set to (a dropped thumb stays where it
    // was let go) as long as that position still gives the offset shown;
    // the offsets are whole pixels, and working the position out of them
    // again would move the thumb by a few steps, even off the bar's range.
    const int hpos = scrollposhori, vpos = scrollposverti;
    positionsFromOffsets(xlinksunten, ylinksunten, t, s);
    if (s < 1.0 && hpos >= 0 && hpos <= kBarRange &&
        rundeint(hpos * (1.0 - s) / s / 1000.0 * clientbreite) == xlinksunten)
        scrollposhori = hpos;
    if (t < 1.0 && vpos >= 0 && vpos <= kBarRange &&
        rundeint((kBarRange - vpos) * (1.0 - t) / t / 1000.0 * clienthoehe) == ylinksunten)
        scrollposverti = vpos;
    scrollposhori = std::clamp(scrollposhori, 0, kBarRange);
    scrollposverti = std::clamp(scrollposverti, 0, kBarRange);
    bildverschoben = true;
    setzescrollbalken(fenster, scrollposhori, kBarRange, scrollposverti, kBarRange);
    if (fenster)
        fenster->setScrollVisible(s, t);
}

bool tastenscrollen(platform::ClientWindow* fenster, int taste)
{
    bool horizontal = false;
    int code = 0;
    switch (taste) {
    case platform::VK_PRIOR:
        code = platform::SB_PAGEUP;
        break;
    case platform::VK_NEXT:
        code = platform::SB_PAGEDOWN;
        break;
    case platform::VK_UP:
        code = platform::SB_LINEUP;
        break;
    case platform::VK_DOWN:
        code = platform::SB_LINEDOWN;
        break;
    case platform::VK_LEFT:
        horizontal = true;
        code = platform::SB_LINEUP;
        break;
    case platform::VK_RIGHT:
        horizontal = true;
        code = platform::SB_LINEDOWN;
        break;
    default:
        return false;
    }
    if (fenster)
        fenster->sendScroll(horizontal, code, 0);
    return true;
}

#include "base/scroll.h"

#include "base/globale.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <algorithm>

void merkeclientbereich(platform::ClientWindow* fenster)
{
    if (fenster) {
        clientlinks = 0;
        clientoben = 0;
        clientrechts = fenster->width();
        clientunten = fenster->height();
        clientbreite = std::max(2, clientrechts - clientlinks);
        clienthoehe = std::max(2, clientunten - clientoben);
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

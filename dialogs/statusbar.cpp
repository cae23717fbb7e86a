/*
 * Divides the status bar of a frame window into weighted parts and passes their texts to and from
 * the platform window. init switches the bar on and lets setzeparts hand over the right edges that
 * rechtekanten works out; deinit takes both back. While hwndstatusbar is false, the text calls do
 * nothing and the height counts as 0. wmsize moves no window, it records the top and height left
 * for the client area.
 */
#include "dialogs/statusbar.h"

#include "base/sprachdienste.h"
#include "dialogs/smarty.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <algorithm>
#include <cmath>
#include <vector>

tstatusbar* statusbar = nullptr;

tstatusbar::tstatusbar(platform::FrameWindow* parent, int teile, const QString& name)
    : hwndmain(parent), anzparts(std::min(teile, kMaxStatusteile))
{
    (void)name;
    breiten.fill(100);
}

void tstatusbar::init()
{
    // Clearing the old parts first lets init run again on a bar that is already shown, for example
    // after new weights.
    deinit();
    if (!hwndmain)
        return;
    hwndmain->setStatusBarVisible(true);
    hwndstatusbar = true;
    setzeparts(anzparts);
    binaktiv = hwndstatusbar;
}

void tstatusbar::deinit()
{
    if (hwndmain && hwndstatusbar) {
        hwndmain->setStatusParts({});
        hwndmain->setStatusBarVisible(false);
    }
    hwndstatusbar = false;
    binaktiv = false;
}

void tstatusbar::setzebreite(int teil, int breite)
{
    if (teil >= 1 && teil <= kMaxStatusteile)
        breiten[teil - 1] = breite;
}

std::array<int, kMaxStatusteile> tstatusbar::rechtekanten(int n, int bildschirmbreite) const
{
    std::array<int, kMaxStatusteile> kanten{};
    n = std::clamp(n, 0, kMaxStatusteile);
    double summe = 0;
    for (int k = 0; k < n; ++k)
        summe += breiten[k];
    // Weights that add up to nothing cannot share the width; all parts then
    // end at the left edge rather than dividing by zero.
    int kante = 0;
    // Each edge is the running sum of the rounded widths. Weights 100, 100 and 200 on a width of
    // 1000 give 250, 250 and 500, so the edges are 250, 500 and 1000.
    for (int k = 0; k < n; ++k) {
        if (summe != 0)
            kante += int(std::nearbyint(breiten[k] / summe * bildschirmbreite));
        kanten[k] = kante;
    }
    return kanten;
}

void tstatusbar::setzeparts(int n)
{
    if (!hwndstatusbar || !hwndmain)
        return;
    n = std::clamp(n, 0, kMaxStatusteile);
    const auto kanten = rechtekanten(n, platform::screenMetrics().screenWidth);
    hwndmain->setStatusParts(std::vector<int>(kanten.begin(), kanten.begin() + n));
}

void tstatusbar::setzetext(const QString& text, int teil, int nichtuebersetzen)
{
    if (!hwndstatusbar || !hwndmain || teil < 1 || teil > anzparts)
        return;
    const QString gezeigt = nichtuebersetzen != 0 ? text : alsdialogtext(text);
    hwndmain->setStatusText(teil, gezeigt.left(kMaxStatustextlaenge));
    hwndmain->repaintStatusBar();
}

QString tstatusbar::holetext(int teil) const
{
    if (!hwndstatusbar || !hwndmain || teil < 1 || teil > anzparts)
        return {};
    return hwndmain->statusText(teil).left(kMaxStatustextlaenge);
}

int tstatusbar::gethoehe() const { return (hwndstatusbar && hwndmain) ? hwndmain->statusBarHeight() : 0; }

bool tstatusbar::wmsize(int breite, int hoehe)
{
    (void)breite;
    // The frame keeps the client window between a horizontal toolbar and the
    // status bar by itself; what is left to us is to know where it went.
    const int h = gethoehe();
    const int t = smarty ? smarty->gethoehe() : 0;
    clientoben_ = t;
    // With hoehe 600, a toolbar of 30 and a bar of 20, the client area starts at 30 and is 550
    // high.
    clienthoehe_ = hoehe - t - h;
    return true;
}

/*
 * Wraps the platform layer's cursor, title, key and drawing calls around three shared pointers:
 * the frame window, the client window and the current drawing context. The routines that draw or
 * pass keys on test their pointer first and send nothing while it is null, so they can be called
 * before the windows exist. ausgabedc is borrowed: loeschegdiobjekte sets it to null without
 * deleting the painter.
 */
#include "base/fenster.h"

#include "base/globale.h"
#include "platform/application.h"
#include "platform/keys.h"
#include "platform/painter.h"
#include "platform/screen.h"
#include "platform/window.h"

#include <algorithm>
#include <cstdlib>

platform::FrameWindow* hhauptfenster = nullptr;
platform::ClientWindow* hclientfenster = nullptr;
platform::Painter* ausgabedc = nullptr;

void setzesanduhr(int modus)
{
    if (modus == 0)
        platform::setCursor(platform::Cursor::Arrow);
    else if (modus == 1)
        platform::setCursor(platform::Cursor::Hourglass);
}

void setzefenstertitel(platform::FrameWindow* fenster, const QString& text)
{
    if (fenster)
        fenster->setTitle(text.left(1200));
}

void zentrierteposition(int breite, int hoehe, int& x, int& y)
{
    const platform::ScreenMetrics& m = platform::screenMetrics();
    x = (m.screenWidth - breite) / 2;
    // A third of the free height goes above the window: 300 pixels high on a screen of 1080 gives
    // y = 260. A window larger than the screen gets a negative position.
    y = (m.screenHeight - hoehe) / 3;
}

bool shiftgedrueckt() { return platform::keyState().shift(); }
bool lshiftgedrueckt() { return platform::keyState().leftShift(); }
bool rshiftgedrueckt() { return platform::keyState().rightShift(); }
bool ctrlgedrueckt() { return platform::keyState().ctrl(); }
bool altgedrueckt() { return platform::keyState().alt(); }
bool xtastegedrueckt() { return platform::keyState().keyHeld('X'); }
bool ytastegedrueckt() { return platform::keyState().keyHeld('Y'); }

bool tasteanclient(int vk)
{
    if (hclientfenster)
        hclientfenster->sendKeyDown(vk);
    return true;
}

bool systasteanclient(int vk)
{
    if (vk == platform::VK_BACK && hclientfenster)
        hclientfenster->sendKeyDown(vk);
    // Answers false even when Backspace was passed on.
    return false;
}

void leerprozedur() {}
void leerprozedurwert(qint32) {}

bool gleichefarbe(quint32 a, quint32 b) { return (a & 0xFFFFFFu) == (b & 0xFFFFFFu); }

void setzeclipbereich(int x, int y, int breite, int hoehe)
{
    if (metadateiausgabe || !ausgabedc)
        return;
    ausgabedc->setClipRect(std::max(1, x - 1), std::max(1, y - 1), x + breite + 1, y + hoehe + 1);
}

void gdilinie(int x1, int y1, int x2, int y2)
{
    if (ausgabedc)
        ausgabedc->line(x1, y1, x2, y2);
}

void setzezeichenmodus(int modus)
{
    if (modus == zeichenmodus)
        return;
    // Noted even without a context or for a mode other than 1 and 3. The early return above goes
    // by this note alone, not by what the context has set.
    zeichenmodus = modus;
    if (!ausgabedc)
        return;
    if (modus == 1)
        ausgabedc->setRasterMode(platform::RasterMode::Copy);
    else if (modus == 3)
        ausgabedc->setRasterMode(platform::RasterMode::NotXor);
}

namespace {
void (*g_drawingObjectsReleaser)() = nullptr; // the kernel's, once registered
} // namespace

void setDrawingObjectsReleaser(void (*releaser)()) { g_drawingObjectsReleaser = releaser; }

void loeschegdiobjekte()
{
    // Runs before ausgabedc is cleared, so the releaser still finds the context there.
    if (g_drawingObjectsReleaser)
        g_drawingObjectsReleaser();
    setzesanduhr(0);
    ausgabedc = nullptr;
}

void programmbeenden()
{
    loeschegdiobjekte();
    // std::exit runs the exit handlers and destroys static objects, but not the local objects of
    // the calling functions; the exit status is 1.
    std::exit(1);
}

#pragma once
// The magnifier's zoom of the view: a pixel rectangle of the client window
// becomes the whole view, and the mouse wheel scrolls or zooms around the
// cursor. The magnifier's rubber rectangles and its area output are built
// on these routines where they are needed.

namespace platform {
class ClientWindow;
}

/// Zooms the view so that the pixel rectangle (left, top, right, bottom;
/// y downwards) fills the window: sets `aktzoom`, `vergroesserung` and the
/// offsets (`xlinksunten`/`hori`, `ylinksunten`/`verti`). The zoom stays
/// within 0.4 .. 16 (with a beep where it is cut). `abschneiden` truncates
/// the new offsets and adds 1 (the wheel) instead of rounding them.
void zoomaufrechteck(int links, int oben, int rechts, int unten, double& aktzoom, bool abschneiden);

/// The mouse wheel at (x, y) in client pixels; `delta` as the wheel reports
/// it (120 a notch, positive away from the user). With Shift it scrolls a
/// line left or right, with Ctrl it zooms out or in by 5 % around the
/// cursor, otherwise it scrolls a line up or down.
void domausrad(platform::ClientWindow* fenster, double& aktzoom, int x, int y, int delta, bool shift, bool ctrl);

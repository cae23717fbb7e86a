#pragma once
// The scroll model of the drawing window: both scroll bars run from 0 to
// 1000; these routines translate between bar positions, the visible part of
// the sheet and the offset of the view in pixels.

namespace platform {
class ClientWindow;
}

/// Stores the client rectangle and the derived sizes; recomputes the usable
/// screen size.
void merkeclientbereich(platform::ClientWindow* fenster);
/// Sets both bars' ranges and positions.
void setzescrollbalken(platform::ClientWindow* fenster, int hpos, int hbereich, int vpos, int vbereich);

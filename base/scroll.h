#pragma once
// The scroll model of the drawing window: both scroll bars run from 0 to
// 1000; these routines translate between bar positions, the visible part of
// the sheet and the offset of the view in pixels (`xlinksunten`/`hori`,
// `ylinksunten`/`verti`), which the scene paint uses as its origin.
//
// The visible fractions: vertical t = clienthoehe / bildschirmhoehe *
// (bezugsblatthoehe / blatthoehe) * (vergroesserung / vergroesserungstandard);
// horizontal s the same with clientbreite and the sheet width. A fraction
// of 1 or more means the whole sheet extent is visible: the vertical bar
// then sits at 0, the horizontal one at 1000, and the offset is 0.

namespace platform {
class ClientWindow;
}

/// The five inputs of the visible fractions.
struct ScrollInputs {
    double bezugsblatthoehe = 297.0;      ///< reference sheet height in mm
    double blatthoehe = 297.0;            ///< sheet height in mm
    double blattbreite = 210.0;           ///< sheet width in mm
    double vergroesserung = 1.0;          ///< current device units per pixel
    double vergroesserungstandard = 1.0;  ///< standard device units per pixel
};

/// The inputs as the sheet globals and the view hold them now (sheet width =
/// rechterrand * 1000 / holemassstabx + both side margins).
ScrollInputs aktuellescrolleingaben();

/// Stores the client rectangle and the derived sizes; recomputes the usable
/// screen size.
void merkeclientbereich(platform::ClientWindow* fenster);
/// Sets both bars' ranges and positions.
void setzescrollbalken(platform::ClientWindow* fenster, int hpos, int hbereich, int vpos, int vbereich);

/// Vertical visible fraction t.
double vertikalanteil(const ScrollInputs& e);
/// Horizontal visible fraction s.
double horizontalanteil(const ScrollInputs& e);

/// Handles a vertical scroll request (code as platform::ScrollCode, thumb
/// position for SB_THUMBPOSITION): recomputes the positions from the
/// offsets, moves, clamps, sets both bars and `bildverschoben`, stores the
/// new vertical offset in `yoffset`, `ylinksunten` and `verti`, and
/// repaints the window when a move changed the position.
void vertikalscrollen(platform::ClientWindow* fenster, int& xoffset, int& yoffset, const ScrollInputs& e, int code,
                      int position);
/// The mirror image for the horizontal bar (`xlinksunten`, `hori`).
void horizontalscrollen(platform::ClientWindow* fenster, int& xoffset, int& yoffset, const ScrollInputs& e, int code,
                        int position);
/// Recomputes both bar positions from the offsets without scrolling and
/// without setting the bars; sets `bildverschoben`.
void berechnescrollbereiche(platform::ClientWindow* fenster, int xoffset, int yoffset, const ScrollInputs& e);
/// Fits the view to the window as it is now (at start, after a resize, a
/// zoom or a new sheet size): keeps the offsets within the sheet, recomputes
/// both bar positions, sets the bars and their thumbs' lengths to the visible
/// part of the sheet.
void scrollansichtanpassen(platform::ClientWindow* fenster);
/// Page Up/Down and Up/Down scroll vertically, Left/Right horizontally (sent
/// to the window's handler as scroll requests); true for these six keys.
bool tastenscrollen(platform::ClientWindow* fenster, int taste);

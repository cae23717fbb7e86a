#pragma once
// Screen metrics in one place. Zoom, scroll and status-bar figures depend on
// them, so tests install fixed values instead of the real screen's.

namespace platform {

/// The metrics the program reads from the system, in pixels.
struct ScreenMetrics {
    int screenWidth = 1920;         ///< full screen width
    int screenHeight = 1080;        ///< full screen height
    int fullScreenClientWidth = 1920;  ///< width of a maximised window's client area
    int fullScreenClientHeight = 1017; ///< height of a maximised window's client area
    int borderWidth = 1;            ///< window border width
    int borderHeight = 1;           ///< window border height
    int frameWidth = 4;             ///< sizing frame width
    int frameHeight = 4;            ///< sizing frame height
    int captionHeight = 23;         ///< title bar height
    int menuHeight = 20;            ///< menu bar height
    int vScrollWidth = 17;          ///< vertical scroll bar width
    int hScrollHeight = 17;         ///< horizontal scroll bar height
    int dialogFrameWidth = 3;       ///< dialog frame width
    int dialogFrameHeight = 3;      ///< dialog frame height
    int dialogBaseWidth = 8;        ///< horizontal dialog base unit of the system font
    int dialogBaseHeight = 16;      ///< vertical dialog base unit of the system font
    int screenWidthMm = 508;        ///< physical width of the full screen in mm (96 pixels an inch)
    int screenHeightMm = 286;       ///< physical height of the full screen in mm
};

/// The metrics in force (the real screen's after Application starts, or the
/// values a test installed).
const ScreenMetrics& screenMetrics();
/// Installs fixed metrics (tests) or the measured ones (start-up).
void setScreenMetrics(const ScreenMetrics& metrics);

} // namespace platform

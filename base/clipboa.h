#pragma once
// Notices clipboard changes made by any program and passes them on to those
// who show a paste state (the free-drawing editor's paste button, the Edit
// items).
#include <functional>
#include <map>

namespace platform
{
class FrameWindow;
}

/// The clipboard change watcher of the frame window.
class tclipboa
{
  public:
    /// create: not watching yet.
    tclipboa() = default;
    /// Stops watching.
    ~tclipboa();
    tclipboa(const tclipboa&) = delete;
    tclipboa& operator=(const tclipboa&) = delete;

    /// Starts watching the clipboard for the frame window.
    void wmcreate(platform::FrameWindow* hhwnd);
    /// The clipboard changed: every registered paste state is refreshed.
    void wmdrawclipboard();
    /// Stops watching.
    void wmdestroy();
    /// True while watching.
    bool beobachtet() const { return hwndnextviewer != 0; }

    /// Registers a paste state to refresh on every change (the free-drawing
    /// editor's `aendereitems`); returns a number for einfuegezustandweg.
    int einfuegezustandhinzu(std::function<void()> aendereitems);
    void einfuegezustandweg(int nr);

    int hwndnextviewer = 0; ///< our place among the clipboard's listeners (0 = not watching)

  private:
    std::map<int, std::function<void()>> einfuegezustaende_;
    int naechste_ = 1;
};

/// The program's clipboard watcher (null before the frame window exists).
extern tclipboa* zwischenablagebeobachter;

/// True when the clipboard holds a block of this program that can be pasted.
bool klemmbretthatblock();

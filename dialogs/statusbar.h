#pragma once
// The status bar along the lower edge of the frame window: up to ten parts
// whose widths are shares of the screen width, texts in them, and the
// layout of the frame's client area between toolbar and status bar.
#include <QString>
#include <array>

namespace platform
{
class FrameWindow;
}

/// Most parts of the status bar.
constexpr int kMaxStatusteile = 10;
/// Longest text a part holds.
constexpr int kMaxStatustextlaenge = 500;

/// The status bar.
class tstatusbar
{
  public:
    /// create: remembers the frame window and the number of parts (at most
    /// 10); every part weighs 100; no status window yet. The name is not used.
    tstatusbar(platform::FrameWindow* parent, int teile, const QString& name);
    virtual ~tstatusbar() = default;

    /// (Re)creates the status window and sets its parts.
    virtual void init();
    /// Sets the weight of part 1..10 (others are ignored); used at the next init.
    virtual void setzebreite(int teil, int breite);
    /// Removes the status window.
    virtual void deinit();
    /// Lays out the client window and the status window for a frame client
    /// area `breite` x `hoehe`; true.
    virtual bool wmsize(int breite, int hoehe);
    /// Shows `text` in part 1..anzparts; translated as a dialog text unless
    /// `nichtuebersetzen` is not 0. Dropped while the bar is off.
    virtual void setzetext(const QString& text, int teil, int nichtuebersetzen);
    /// The text in part 1..anzparts; empty when there is none.
    virtual QString holetext(int teil) const;
    /// Divides the screen width among the first n parts by their weights.
    virtual void setzeparts(int n);
    /// Height of the status window in pixels, 0 without one.
    virtual int gethoehe() const;
    /// True while the status window exists.
    bool aktiv() const { return binaktiv; }

    /// Right edges of the first n parts on a screen `bildschirmbreite` wide.
    std::array<int, kMaxStatusteile> rechtekanten(int n, int bildschirmbreite) const;
    /// Where the last wmsize put the client window: top and height.
    int clientoben() const { return clientoben_; }
    int clienthoehe() const { return clienthoehe_; }

    platform::FrameWindow* hwndmain = nullptr;  ///< the frame window
    bool hwndstatusbar = false;                 ///< the status window exists (it belongs to the frame)
    bool binaktiv = false;                      ///< the status window exists
    int anzparts = 0;                           ///< number of parts, up to 10
    std::array<int, kMaxStatusteile> breiten{}; ///< weight of each part

  private:
    int clientoben_ = 0;
    int clienthoehe_ = 0;
};

/// The program's status bar (null before the frame window exists).
extern tstatusbar* statusbar;

#pragma once
// The frame window (menu bar, toolbar place, status bar) and the client
// window (the sheet view with its scroll bars, back buffer, timers and mouse
// capture). The program's logic lives in handler objects that these windows
// call; all calls are synchronous on the one GUI thread.
#include "platform/canvas.h"

#include <QString>
#include <vector>

namespace platform {

/// Scroll request codes, as the program's scroll model expects them.
enum ScrollCode : int {
    SB_LINEUP = 0, // also line left
    SB_LINEDOWN = 1, // also line right
    SB_PAGEUP = 2,
    SB_PAGEDOWN = 3,
    SB_THUMBPOSITION = 4,
    SB_THUMBTRACK = 5,
    SB_TOP = 6,
    SB_BOTTOM = 7,
    SB_ENDSCROLL = 8,
};

/// Receives what happens in the client window.
class ClientHandler {
public:
    virtual ~ClientHandler() = default;
    virtual void command(int id) {}
    virtual void keyDown(int vk) {}
    virtual void keyUp(int vk) {}
    virtual void mouseMove(int x, int y) {}
    virtual void leftDown(int x, int y) {}
    virtual void leftUp(int x, int y) {}
    virtual void leftDoubleClick(int x, int y) {}
    virtual void rightDown(int x, int y) {}
    virtual void rightUp(int x, int y) {}
    /// Wheel turned by delta (120 a notch) with the cursor at x, y.
    virtual void wheel(int delta, int x, int y) {}
    virtual void timer(int id) {}
    virtual void resized(int width, int height) {}
    /// A scroll bar was used: code as ScrollCode, pos the thumb position for
    /// SB_THUMBPOSITION and SB_THUMBTRACK.
    virtual void scrolled(bool horizontal, int code, int pos) {}
    /// Paint the whole view into the back buffer.
    virtual void paint(Canvas& canvas) {}
};

/// Receives what happens to the frame window.
class FrameHandler {
public:
    virtual ~FrameHandler() = default;
    /// The user closes the window; false keeps it open.
    virtual bool closeRequested() { return true; }
    /// The desktop session ends. With `mayAsk` the handler may ask the user,
    /// and false asks the session manager to cancel; without it the handler
    /// shows nothing and keeps whatever would be lost.
    virtual bool sessionEndRequested(bool mayAsk) { return true; }
    virtual void resized() {}
};

/// One menu item: a command id and its text ("\t" starts the shortcut column).
struct MenuItem {
    int id = 0;
    QString text;
    bool separator = false;
    bool enabled = true;
    bool checked = false;
};

/// One drop-down menu of the menu bar.
struct MenuPopup {
    QString title;
    std::vector<MenuItem> items;
};

/// Makes ready, on a thread of its own (see prepareRaster), the memory of
/// a back buffer as large as the screen's available area: a program that
/// will show a maximised window calls it as early as it can, so that the
/// memory is there when the window's first paint needs it.
void prepareMaximizedRaster();

class ClientWindowImpl;
class FrameWindowImpl;

/// The sheet view inside the frame.
class ClientWindow {
public:
    explicit ClientWindow(ClientWindowImpl* impl) : d(impl) {}

    int width() const;
    int height() const;
    /// Marks the whole view for repainting; the paint runs soon, outside the
    /// paint event, into the back buffer.
    void invalidate();
    /// Paints at once if the view was invalidated (tests and long runs).
    void paintPending();
    /// The back buffer of the view.
    Canvas& canvas();
    /// Shows the back buffer as it stands, without a new paint (after an
    /// overlay such as a rubber band was drawn into it).
    void showCanvas();

    /// Both scroll bars: ranges 0..range, thumbs at the positions.
    void setScrollBars(int hpos, int hrange, int vpos, int vrange);
    int scrollPos(bool horizontal) const;
    /// The visible part of the sheet along each bar (1 or more: all of it):
    /// sets the thumb's length; a bar with nothing to scroll is disabled.
    void setScrollVisible(double hfraction, double vfraction);
    /// Whether a bar can be used, and its thumb's length in bar units.
    bool scrollEnabled(bool horizontal) const;
    int scrollPage(bool horizontal) const;

    /// Starts or restarts timer `id`; it ticks inside modal loops too.
    void startTimer(int id, int milliseconds);
    void killTimer(int id);
    bool timerActive(int id) const;

    void captureMouse();
    void releaseMouse();
    /// Whether the view holds the mouse: captured and neither released nor
    /// taken back by a modal run since.
    bool mouseCaptured() const;
    /// Cursor position in client coordinates.
    void cursorPos(int& x, int& y) const;

    void setEnabled(bool enabled);
    bool isEnabled() const;

    /// Sends a command or a key to the client's handler and returns when it
    /// has run (the forwarding of the frame and the toolbar).
    void sendCommand(int id);
    void sendKeyDown(int vk);
    /// Sends a scroll request (ScrollCode, thumb position) to the client's
    /// handler as if a scroll bar had been used.
    void sendScroll(bool horizontal, int code, int pos);
    /// Delivers a right-button release at (x, y) as a click would (tests).
    void sendRightUp(int x, int y);
    /// Mouse events a test hands to the client's handler as the window would.
    enum class MouseEvent { Move, LeftDown, LeftUp, LeftDoubleClick, RightDown, RightUp };
    void sendMouse(MouseEvent event, int x, int y);
    /// A key release handed to the client's handler (tests).
    void sendKeyUp(int vk);

    /// Shows a context menu at (x, y) of the view: each popup becomes a
    /// submenu titled by its title. Returns the chosen item's id, 0 when
    /// nothing was chosen. Runs through the modal runner (kind PopupMenu).
    int popupMenu(const std::vector<MenuPopup>& menus, int x, int y);

    ClientWindowImpl* impl() const { return d; }

private:
    ClientWindowImpl* d;
};

/// The program's main window.
class FrameWindow {
public:
    FrameWindow(const QString& title, FrameHandler* frameHandler, ClientHandler* clientHandler);
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    ClientWindow& client();

    void setTitle(const QString& title);
    QString title() const;
    /// Shows the frame maximised (and the client in it).
    void showMaximized();
    bool isVisible() const;
    bool isMaximized() const;
    /// Asks the frame handler, then closes; true when the window closed.
    bool requestClose();
    /// Closes without asking and ends the event loop (code 0).
    void destroy();
    /// Asks as for a session end (`mayAsk` as the session manager allows a
    /// question); true when the session may end.
    bool requestSessionEnd(bool mayAsk = true);

    /// Builds the menu bar; choosing an item sends its id to the client handler.
    void setMenuBar(const std::vector<MenuPopup>& popups);
    /// The menu bar as built (for tests and rebuilding).
    const std::vector<MenuPopup>& menuBar() const;
    void enableMenuItem(int id, bool enabled);
    void checkMenuItem(int id, bool checked);
    /// Chooses a menu item as the user would; greyed items do nothing.
    bool triggerMenuItem(int id);

    /// Status bar parts given by their right edges in pixels.
    void setStatusParts(const std::vector<int>& rightEdges);
    std::vector<int> statusParts() const;
    /// Parts are numbered from 1.
    void setStatusText(int part, const QString& text);
    QString statusText(int part) const;
    void setStatusBarVisible(bool visible);
    bool statusBarVisible() const;
    /// Repaints the status bar at once (texts shown during long runs).
    void repaintStatusBar();
    /// Height of the status bar in pixels, 0 while it is hidden.
    int statusBarHeight() const;
    /// Width and height of the frame's client area (between menu bar and
    /// lower edge, toolbar and status bar included).
    int clientAreaWidth() const;
    int clientAreaHeight() const;

    FrameWindowImpl* impl() const { return d; }

private:
    FrameWindowImpl* d;
};

} // namespace platform

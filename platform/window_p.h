#pragma once
// Inside the platform layer: the widgets behind the frame and client windows.
#include "platform/canvas_p.h"
#include "platform/window.h"

#include <QLabel>
#include <QMainWindow>
#include <QMap>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

class QAction;
class QMenu;
class QToolBar;
class QSessionManager;

namespace platform {

/// The drawing area of the client window.
class ClientView : public QWidget {
public:
    explicit ClientView(ClientWindowImpl* owner);

    /// Key presses and releases of the view; the frame passes on the keys
    /// that reach it while another of its widgets holds the focus.
    void deliverKeyPress(QKeyEvent* e);
    void deliverKeyRelease(QKeyEvent* e);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void keyReleaseEvent(QKeyEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void focusOutEvent(QFocusEvent*) override;

private:
    ClientWindowImpl* owner_;
};

class ClientWindowImpl : public QWidget {
public:
    explicit ClientWindowImpl(ClientHandler* handler);

    ClientHandler* handler;
    ClientView* view;
    QScrollBar* hbar;
    QScrollBar* vbar;
    Canvas canvas;
    bool dirty = true;
    bool paintQueued = false;
    bool painting = false; ///< the handler's paint is running (a long paint lets events through)
    bool paintHeld = false; ///< queued paints wait (the frame takes its geometry)
    int paints = 0;        ///< calls of the handler's paint so far
    int canvasSizings = 0; ///< times the back buffer was made anew for the view's size
    /// A right press ended a long run: the release of the same click is
    /// dropped, so that it opens no menu.
    bool dropRightRelease = false;
    QMap<int, QTimer*> timers;

    void queuePaint();
    void paintNow();
    void scrollAction(bool horizontal, int action);
};

class FrameWindowImpl : public QMainWindow {
public:
    FrameWindowImpl(FrameHandler* frameHandler, ClientHandler* clientHandler);

    FrameHandler* handler;
    ClientWindowImpl* client;
    ClientWindow clientApi;
    std::vector<MenuPopup> popups;
    /// The menus of the bar as built last; the bar owns them until the
    /// next build lets them go.
    std::vector<QPointer<QMenu>> menus;
    QMap<int, QAction*> actions;
    std::vector<QLabel*> statusLabels;
    std::vector<int> statusEdges;
    bool closing = false;
    /// A tool bar made with the menu bar, hidden until the bar form of the
    /// toolbar window takes it (see FrameWindow::setMenuBar).
    QPointer<QToolBar> spareToolBar;

    void rebuildStatus();

protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

/// Gives the keyboard focus back to the client view of the frame window once
/// the current event has been handled (after a menu, dialog or box closed).
void focusClientSoon();

/// Translates a Qt key event into a virtual-key number (0 when unknown).
int virtualKeyOf(const QKeyEvent* event);

} // namespace platform

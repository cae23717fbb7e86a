#include "platform/window.h"

#include "platform/application.h"
#include "platform/canvas.h"
#include "platform/keys.h"
#include "platform/modal.h"
#include "platform/window_p.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QSessionManager>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <utility>

namespace platform {

// ---------------------------------------------------------------- keys

int virtualKeyOf(const QKeyEvent* event)
{
    const int key = event->key();
    if (key >= Qt::Key_A && key <= Qt::Key_Z)
        return 'A' + (key - Qt::Key_A);
    if (key >= Qt::Key_0 && key <= Qt::Key_9)
        return '0' + (key - Qt::Key_0);
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + (key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Shift: {
        // X11 tells the two Shift keys apart by their key symbols.
        const quint32 sym = event->nativeVirtualKey();
        return sym == 0xffe2 ? VK_RSHIFT : VK_LSHIFT;
    }
    case Qt::Key_Control:
        return VK_CONTROL;
    case Qt::Key_Alt:
        return VK_MENU;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    default:
        return 0;
    }
}

namespace {
// Shift keys are reported to the program as VK_SHIFT, like Windows does.
int reportedKey(int vk) { return (vk == VK_LSHIFT || vk == VK_RSHIFT) ? int(VK_SHIFT) : vk; }
} // namespace

// ---------------------------------------------------------------- client view

ClientView::ClientView(ClientWindowImpl* owner) : QWidget(owner), owner_(owner)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientView::paintEvent(QPaintEvent*)
{
    if (owner_->dirty)
        owner_->queuePaint();
    QPainter p(this);
    const QImage& bild = owner_->canvas.impl()->image;
    // Outside a paint, a back buffer of another size waits for the queued
    // paint to make it anew for the view: until then the view shows white.
    if (bild.size() == size() || owner_->painting)
        p.drawImage(0, 0, bild);
    else
        p.fillRect(rect(), Qt::white);
}

void ClientView::resizeEvent(QResizeEvent*)
{
    // The back buffer is made anew by the paint this queues, not here: the
    // view changes its size several times while the window is shown and its
    // bars fill, and each new buffer would be allocated and cleared for
    // nothing.
    owner_->handler->resized(width(), height());
    owner_->dirty = true;
    owner_->queuePaint();
}

void ClientView::keyPressEvent(QKeyEvent* e) { deliverKeyPress(e); }
void ClientView::keyReleaseEvent(QKeyEvent* e) { deliverKeyRelease(e); }

void ClientView::deliverKeyPress(QKeyEvent* e)
{
    const int vk = virtualKeyOf(e);
    if (vk == 0)
        return;
    keyState().set(vk, true);
    owner_->handler->keyDown(reportedKey(vk));
}

void ClientView::deliverKeyRelease(QKeyEvent* e)
{
    if (e->isAutoRepeat())
        return;
    const int vk = virtualKeyOf(e);
    if (vk == 0)
        return;
    keyState().set(vk, false);
    owner_->handler->keyUp(reportedKey(vk));
}

void ClientView::mouseMoveEvent(QMouseEvent* e)
{
    owner_->handler->mouseMove(int(e->position().x()), int(e->position().y()));
}

void ClientView::mousePressEvent(QMouseEvent* e)
{
    const int x = int(e->position().x());
    const int y = int(e->position().y());
    if (e->button() == Qt::LeftButton)
        owner_->handler->leftDown(x, y);
    else if (e->button() == Qt::RightButton)
        owner_->handler->rightDown(x, y);
}

void ClientView::mouseReleaseEvent(QMouseEvent* e)
{
    const int x = int(e->position().x());
    const int y = int(e->position().y());
    if (e->button() == Qt::LeftButton)
        owner_->handler->leftUp(x, y);
    else if (e->button() == Qt::RightButton && !std::exchange(owner_->dropRightRelease, false))
        owner_->handler->rightUp(x, y);
}

void ClientView::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        owner_->handler->leftDoubleClick(int(e->position().x()), int(e->position().y()));
}

void ClientView::wheelEvent(QWheelEvent* e)
{
    // The modifiers as the wheel event saw them (a key pressed while another
    // window had the focus never reached the key state).
    KeyState& keys = keyState();
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (shift != keys.shift()) {
        keys.set(VK_LSHIFT, shift);
        keys.set(VK_RSHIFT, false);
    }
    keys.set(VK_CONTROL, e->modifiers() & Qt::ControlModifier);
    owner_->handler->wheel(e->angleDelta().y(), int(e->position().x()), int(e->position().y()));
}

void ClientView::focusOutEvent(QFocusEvent*) { keyState().clear(); }

// ---------------------------------------------------------------- client window

ClientWindowImpl::ClientWindowImpl(ClientHandler* h) : handler(h)
{
    view = new ClientView(this);
    hbar = new QScrollBar(Qt::Horizontal, this);
    vbar = new QScrollBar(Qt::Vertical, this);
    for (QScrollBar* bar : {hbar, vbar}) {
        bar->setRange(0, 1000);
        bar->setSingleStep(1);
        bar->setPageStep(100);
        bar->setFocusPolicy(Qt::NoFocus);
    }
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    grid->addWidget(view, 0, 0);
    grid->addWidget(vbar, 0, 1);
    grid->addWidget(hbar, 1, 0);
    connect(hbar, &QScrollBar::actionTriggered, this, [this](int a) { scrollAction(true, a); });
    connect(vbar, &QScrollBar::actionTriggered, this, [this](int a) { scrollAction(false, a); });
    canvas.resize(1, 1);
}

void ClientWindowImpl::scrollAction(bool horizontal, int action)
{
    QScrollBar* bar = horizontal ? hbar : vbar;
    int code = SB_ENDSCROLL;
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        code = SB_LINEUP;
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        code = SB_LINEDOWN;
        break;
    case QAbstractSlider::SliderPageStepSub:
        code = SB_PAGEUP;
        break;
    case QAbstractSlider::SliderPageStepAdd:
        code = SB_PAGEDOWN;
        break;
    case QAbstractSlider::SliderMove:
        code = bar->isSliderDown() ? SB_THUMBTRACK : SB_THUMBPOSITION;
        break;
    case QAbstractSlider::SliderToMinimum:
        code = SB_TOP;
        break;
    case QAbstractSlider::SliderToMaximum:
        code = SB_BOTTOM;
        break;
    default:
        break;
    }
    // The program positions the thumb itself; undo Qt's own step first.
    const int pos = bar->sliderPosition();
    QSignalBlocker block(bar);
    handler->scrolled(horizontal, code, pos);
}

void ClientWindowImpl::queuePaint()
{
    dirty = true;
    if (paintQueued)
        return;
    paintQueued = true;
    QMetaObject::invokeMethod(
        this, [this] { paintNow(); }, Qt::QueuedConnection);
}

void ClientWindowImpl::paintNow()
{
    paintQueued = false;
    // A paint that polls for an abort lets events through, among them this
    // queued paint: the back buffer is in use, so it must be neither resized
    // nor painted again until the running paint has ended.
    if (!dirty || painting || paintHeld)
        return;
    dirty = false;
    if (canvas.width() != view->width() || canvas.height() != view->height()) {
        canvas.resize(view->width(), view->height());
        ++canvasSizings;
    }
    painting = true;
    handler->paint(canvas);
    painting = false;
    ++paints;
    view->update();
    if (dirty)
        queuePaint();
}

int ClientWindow::width() const { return d->view->width(); }
int ClientWindow::height() const { return d->view->height(); }
void ClientWindow::invalidate() { d->queuePaint(); }
void ClientWindow::paintPending() { d->paintNow(); }
Canvas& ClientWindow::canvas() { return d->canvas; }
void ClientWindow::showCanvas() { d->view->update(); }

void ClientWindow::setScrollBars(int hpos, int hrange, int vpos, int vrange)
{
    const QSignalBlocker bh(d->hbar);
    const QSignalBlocker bv(d->vbar);
    d->hbar->setRange(0, hrange);
    d->vbar->setRange(0, vrange);
    d->hbar->setValue(hpos);
    d->vbar->setValue(vpos);
    // Windows scroll bars put the top of the sheet at position 0 of the
    // vertical bar; Qt does the same, so no mirroring is needed.
}

int ClientWindow::scrollPos(bool horizontal) const { return (horizontal ? d->hbar : d->vbar)->value(); }

void ClientWindow::setScrollVisible(double hfraction, double vfraction)
{
    for (auto [bar, f] : {std::pair{d->hbar, hfraction}, std::pair{d->vbar, vfraction}}) {
        const QSignalBlocker block(bar);
        const bool alles = !(f < 1.0);
        // A thumb of page p on a bar of range r covers p / (r + p) of it.
        const double seite = alles ? 1.0e6 : std::max(0.0, f) * bar->maximum() / (1.0 - std::max(0.0, f));
        bar->setPageStep(int(std::clamp(seite, 1.0, 1.0e6)));
        bar->setEnabled(!alles);
    }
}

bool ClientWindow::scrollEnabled(bool horizontal) const { return (horizontal ? d->hbar : d->vbar)->isEnabled(); }
int ClientWindow::scrollPage(bool horizontal) const { return (horizontal ? d->hbar : d->vbar)->pageStep(); }

void ClientWindow::startTimer(int id, int milliseconds)
{
    QTimer*& t = d->timers[id];
    if (!t) {
        t = new QTimer(d);
        QObject::connect(t, &QTimer::timeout, d, [this, id] { d->handler->timer(id); });
    }
    t->start(milliseconds);
}

void ClientWindow::killTimer(int id)
{
    if (QTimer* t = d->timers.value(id))
        t->stop();
}

bool ClientWindow::timerActive(int id) const
{
    QTimer* t = d->timers.value(id);
    return t && t->isActive();
}

void ClientWindow::captureMouse() { d->view->grabMouse(); }
void ClientWindow::releaseMouse() { d->view->releaseMouse(); }
bool ClientWindow::mouseCaptured() const { return QWidget::mouseGrabber() == d->view; }

void ClientWindow::cursorPos(int& x, int& y) const
{
    const QPoint p = d->view->mapFromGlobal(QCursor::pos());
    x = p.x();
    y = p.y();
}

void ClientWindow::sendCommand(int id) { d->handler->command(id); }
void ClientWindow::sendKeyDown(int vk) { d->handler->keyDown(vk); }
void ClientWindow::sendScroll(bool horizontal, int code, int pos) { d->handler->scrolled(horizontal, code, pos); }
void ClientWindow::sendRightUp(int x, int y) { d->handler->rightUp(x, y); }
void ClientWindow::sendKeyUp(int vk) { d->handler->keyUp(vk); }

void ClientWindow::sendMouse(MouseEvent event, int x, int y)
{
    ClientHandler* h = d->handler;
    switch (event) {
    case MouseEvent::Move:
        h->mouseMove(x, y);
        break;
    case MouseEvent::LeftDown:
        h->leftDown(x, y);
        break;
    case MouseEvent::LeftUp:
        h->leftUp(x, y);
        break;
    case MouseEvent::LeftDoubleClick:
        h->leftDoubleClick(x, y);
        break;
    case MouseEvent::RightDown:
        h->rightDown(x, y);
        break;
    case MouseEvent::RightUp:
        h->rightUp(x, y);
        break;
    }
}

int ClientWindow::popupMenu(const std::vector<MenuPopup>& menus, int x, int y)
{
    ModalRequest request;
    request.kind = ModalKind::PopupMenu;
    request.object = const_cast<std::vector<MenuPopup>*>(&menus);
    return runModal(
        request,
        [&]() {
            QMenu menu(d->view);
            for (const MenuPopup& popup : menus) {
                QMenu* sub = menu.addMenu(popup.title);
                for (const MenuItem& item : popup.items) {
                    if (item.separator) {
                        sub->addSeparator();
                        continue;
                    }
                    QAction* action = sub->addAction(item.text);
                    action->setData(item.id);
                    action->setEnabled(item.enabled);
                    action->setCheckable(item.checked);
                    action->setChecked(item.checked);
                }
            }
            QAction* chosen = menu.exec(d->view->mapToGlobal(QPoint(x, y)));
            return chosen ? chosen->data().toInt() : 0;
        },
        0);
}

void ClientWindow::setEnabled(bool enabled) { d->setEnabled(enabled); }
bool ClientWindow::isEnabled() const { return d->isEnabled(); }

// ---------------------------------------------------------------- frame window

namespace {
/// The one frame window of the program (null before and after it).
QPointer<FrameWindowImpl> g_frame;
} // namespace

void focusClientSoon()
{
    if (!g_frame)
        return;
    QTimer::singleShot(0, g_frame.data(), [] {
        // Another modal window or popup still open keeps its focus.
        if (!g_frame || !g_frame->isVisible() || QApplication::activeModalWidget() ||
            QApplication::activePopupWidget())
            return;
        QWidget* view = g_frame->client->view;
        if (!view->hasFocus())
            view->setFocus(Qt::OtherFocusReason);
    });
}

FrameWindowImpl::FrameWindowImpl(FrameHandler* fh, ClientHandler* ch)
    : handler(fh), client(new ClientWindowImpl(ch)), clientApi(client)
{
    g_frame = this;
    setCentralWidget(client);
    setAttribute(Qt::WA_DeleteOnClose, false);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    client->setAutoFillBackground(true);
    client->setPalette(pal);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        // A question needs the session manager's leave; without it the
        // handler answers silently.
        QObject::connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager& manager) {
            const bool mayAsk = manager.allowsInteraction();
            const bool mayEnd = handler->sessionEndRequested(mayAsk);
            if (!mayEnd)
                manager.cancel();
            else if (mayAsk)
                manager.release();
        });
    }
}

void FrameWindowImpl::closeEvent(QCloseEvent* event)
{
    if (closing || handler->closeRequested()) {
        closing = true;
        event->accept();
        quit(0);
    } else {
        event->ignore();
    }
}

// Keys that reach the frame (the menu bar or the status bar held the focus and
// did not use them) go on to the client view, and the view takes the focus.
void FrameWindowImpl::keyPressEvent(QKeyEvent* event)
{
    client->view->deliverKeyPress(event);
    focusClientSoon();
}

void FrameWindowImpl::keyReleaseEvent(QKeyEvent* event) { client->view->deliverKeyRelease(event); }

void FrameWindowImpl::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    handler->resized();
}

void FrameWindowImpl::rebuildStatus()
{
    QStatusBar* bar = statusBar();
    for (QLabel* l : statusLabels)
        delete l;
    statusLabels.clear();
    int left = 0;
    for (int edge : statusEdges) {
        auto* label = new QLabel(bar);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setFixedWidth(std::max(0, edge - left));
        bar->addWidget(label);
        statusLabels.push_back(label);
        left = edge;
    }
}

FrameWindow::FrameWindow(const QString& title, FrameHandler* frameHandler, ClientHandler* clientHandler)
    : d(new FrameWindowImpl(frameHandler, clientHandler))
{
    d->setWindowTitle(title);
}

FrameWindow::~FrameWindow() { delete d; }

ClientWindow& FrameWindow::client() { return d->clientApi; }
void FrameWindow::setTitle(const QString& title) { d->setWindowTitle(title.left(1200)); }
QString FrameWindow::title() const { return d->windowTitle(); }

void prepareMaximizedRaster()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect verfuegbar = screen->availableGeometry();
        prepareRaster(verfuegbar.width(), verfuegbar.height());
    }
}

void FrameWindow::showMaximized()
{
    // Without a window manager (a bare X server) the maximised state alone
    // leaves the window at its small default size: give it the screen's
    // available area first.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The view's back buffer will be nearly that large: its memory is
        // made ready on a thread of its own while the window is shown and
        // the caller's content comes in, for the first paint to take it
        // (unless the program's start began it already).
        if (d->client->paints == 0)
            prepareMaximizedRaster();
        d->setGeometry(screen->availableGeometry());
    }
    d->showMaximized();
    // The window system answers with the maximised geometry through events:
    // they are taken now, so that the first paint has the final size and
    // no resize arriving while it runs (its abort checks let such events
    // through) paints the sheet a second time. The paint they ask for waits
    // for the caller's content.
    {
        const QScopedValueRollback<bool> warten(d->client->paintHeld, true);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    if (d->client->dirty)
        d->client->queuePaint();
    d->client->view->setFocus();
}

bool FrameWindow::isVisible() const { return d->isVisible(); }
bool FrameWindow::isMaximized() const { return d->windowState() & Qt::WindowMaximized; }

bool FrameWindow::requestClose()
{
    if (!d->handler->closeRequested())
        return false;
    destroy();
    return true;
}

void FrameWindow::destroy()
{
    d->closing = true;
    d->close();
    quit(0);
}

bool FrameWindow::requestSessionEnd(bool mayAsk) { return d->handler->sessionEndRequested(mayAsk); }

namespace
{

/// While it lives, Qt finds no plugins. The style reads the overflow arrows of
/// a menu bar and a tool bar from PNG pictures of its own, which its built-in
/// reader reads; but with the image plugins in reach Qt first loads every one
/// of them (ten, with their libraries) to ask whether it reads PNG. Making
/// those bars needs no plugin; afterwards the plugins are in reach again for
/// the pictures of documents.
class PluginsOutOfReach
{
  public:
    PluginsOutOfReach() : paths_(QCoreApplication::libraryPaths())
    {
        // The style may come from a plugin: it is chosen before.
        QApplication::style();
        QCoreApplication::setLibraryPaths({});
    }
    ~PluginsOutOfReach() { QCoreApplication::setLibraryPaths(paths_); }
    PluginsOutOfReach(const PluginsOutOfReach&) = delete;
    PluginsOutOfReach& operator=(const PluginsOutOfReach&) = delete;

  private:
    QStringList paths_;
};

} // namespace

void FrameWindow::setMenuBar(const std::vector<MenuPopup>& popups)
{
    d->popups = popups;
    d->actions.clear();
    if (!d->menuWidget()) {
        // The menu bar and the tool bar that the toolbar window's bar form
        // takes later are made together, while their overflow arrows can be
        // read without the image plugins (a tool bar made after the plugins
        // are in reach again would load them all).
        const PluginsOutOfReach ohnePlugins;
        d->menuBar();
        d->spareToolBar = new QToolBar(d);
        d->spareToolBar->hide();
    }
    QMenuBar* bar = d->menuBar();
    bar->clear();
    // Clearing the bar takes its menus off it, but they stay its children
    // with all their actions: the old ones are deleted. Not at once: the
    // choice that asked for the new bar (load, save) may be running inside
    // one of them, so they go when the event loop turns again.
    for (const QPointer<QMenu>& old : d->menus)
        if (old)
            old->deleteLater();
    d->menus.clear();
    for (const MenuPopup& popup : popups) {
        QMenu* menu = bar->addMenu(popup.title);
        d->menus.emplace_back(menu);
        // A menu closed by a choice or by Escape hands the keys back to the sheet.
        QObject::connect(menu, &QMenu::aboutToHide, d, [] { focusClientSoon(); });
        for (const MenuItem& item : popup.items) {
            if (item.separator) {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item.text);
            action->setEnabled(item.enabled);
            action->setCheckable(item.checked);
            action->setChecked(item.checked);
            const int id = item.id;
            QObject::connect(action, &QAction::triggered, d,
                             [this, id] { d->client->handler->command(id); });
            d->actions.insert(id, action);
        }
    }
}

const std::vector<MenuPopup>& FrameWindow::menuBar() const { return d->popups; }

void FrameWindow::enableMenuItem(int id, bool enabled)
{
    for (MenuPopup& p : d->popups)
        for (MenuItem& i : p.items)
            if (i.id == id && !i.separator)
                i.enabled = enabled;
    if (QAction* a = d->actions.value(id))
        a->setEnabled(enabled);
}

void FrameWindow::checkMenuItem(int id, bool checked)
{
    for (MenuPopup& p : d->popups)
        for (MenuItem& i : p.items)
            if (i.id == id && !i.separator)
                i.checked = checked;
    if (QAction* a = d->actions.value(id)) {
        a->setCheckable(true);
        a->setChecked(checked);
    }
}

bool FrameWindow::triggerMenuItem(int id)
{
    QAction* a = d->actions.value(id);
    if (!a || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

void FrameWindow::setStatusParts(const std::vector<int>& rightEdges)
{
    d->statusEdges = rightEdges;
    d->rebuildStatus();
}

std::vector<int> FrameWindow::statusParts() const { return d->statusEdges; }

void FrameWindow::setStatusText(int part, const QString& text)
{
    if (part >= 1 && part <= int(d->statusLabels.size()))
        d->statusLabels[part - 1]->setText(text);
}

QString FrameWindow::statusText(int part) const
{
    if (part >= 1 && part <= int(d->statusLabels.size()))
        return d->statusLabels[part - 1]->text();
    return {};
}

void FrameWindow::setStatusBarVisible(bool visible) { d->statusBar()->setVisible(visible); }

void FrameWindow::repaintStatusBar() { d->statusBar()->repaint(); }

bool FrameWindow::statusBarVisible() const { return !d->statusBar()->isHidden(); }

int FrameWindow::statusBarHeight() const
{
    QStatusBar* bar = d->statusBar();
    if (bar->isHidden())
        return 0;
    return bar->height() > 0 && d->isVisible() ? bar->height() : bar->sizeHint().height();
}

int FrameWindow::clientAreaWidth() const { return d->width(); }

int FrameWindow::clientAreaHeight() const
{
    const QWidget* menu = d->menuWidget();
    return d->height() - (menu && !menu->isHidden() ? menu->height() : 0);
}

} // namespace platform

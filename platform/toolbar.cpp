/*
 * Shows picture buttons either in a fixed tool bar of the main window or in a floating tool
 * window, and passes clicks on to a handler. The constructor picks the form once and builds the
 * matching holder around one background surface; the buttons are children of that surface and are
 * found again by id in a map. A click travels from the button's clicked signal through
 * ToolbarWindowImpl::released to the handler, and then keyboard focus goes back to the view.
 * Frame, bar holder and popup sit in QPointers because Qt's parent-child ownership can destroy
 * them first, so they are tested before use.
 */
#include "platform/toolbar.h"

#include "platform/canvas.h"
#include "platform/canvas_p.h"
#include "platform/screen.h"
#include "platform/toolbar_p.h"
#include "platform/window.h"
#include "platform/window_p.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QToolBar>

#include <utility>

namespace platform
{

// Declared by hand instead of through a header, so a parameter changed in only one of the two
// places shows up no earlier than at link time.
QImage drawBuiltinToolIcon(const QString& name); // toolicons.cpp
std::vector<QString> builtinToolIconNames();     // toolicons.cpp

// ---------------------------------------------------------------- pictures

ToolIcon::ToolIcon() = default;
ToolIcon::~ToolIcon() = default;
ToolIcon::ToolIcon(const ToolIcon&) = default;
ToolIcon& ToolIcon::operator=(const ToolIcon&) = default;

ToolIcon ToolIcon::builtin(const QString& name)
{
    ToolIcon icon;
    // An unknown name gives a null image; the icon then stays without an impl, and that is what
    // isNull() reports.
    QImage image = drawBuiltinToolIcon(name);
    if (!image.isNull()) {
        auto impl = std::make_shared<ToolIconImpl>();
        impl->image = std::move(image);
        icon.d = impl;
    }
    return icon;
}

std::vector<QString> ToolIcon::builtinNames() { return builtinToolIconNames(); }

ToolIcon ToolIcon::fromCanvas(const Canvas& canvas)
{
    ToolIcon icon;
    auto impl = std::make_shared<ToolIconImpl>();
    // The deep copy gives the icon pixels of its own, so later drawing on the canvas cannot reach
    // a button that shows it.
    impl->image = canvas.impl()->image.copy();
    icon.d = impl;
    return icon;
}

// An icon made from an empty canvas has an impl but no pixels, and counts as null too.
bool ToolIcon::isNull() const { return !d || d->image.isNull(); }
int ToolIcon::width() const { return d ? d->image.width() : 0; }
int ToolIcon::height() const { return d ? d->image.height() : 0; }

quint32 ToolIcon::pixel(int x, int y) const
{
    if (!d || !d->image.valid(x, y))
        return 0;
    // The mask strips the alpha byte: 0xFFC0C0C0 becomes 0xC0C0C0. A black pixel also gives 0, so
    // the result alone does not tell black from outside.
    return d->image.pixel(x, y) & 0xFFFFFF;
}

bool ToolIcon::savePng(const QString& path) const { return d && d->image.save(path, "PNG"); }

// ---------------------------------------------------------------- widgets

ToolbarButtonWidget::ToolbarButtonWidget(QWidget* parent, int buttonId)
    : QAbstractButton(parent), id(buttonId)
{
    // Without this a click could take the keyboard away from the view before released() gives it
    // back.
    setFocusPolicy(Qt::NoFocus);
}

QImage ToolbarButtonWidget::shownImage() const
{
    // Inverting an indexed image would swap palette indexes instead of colours, hence the plain
    // RGB format first.
    QImage shown = image.convertToFormat(QImage::Format_RGB32);
    // Acts as an exclusive or: pressed or inverted alone flips the colours, both together cancel
    // out, so pressing a button that is down shows its normal picture.
    if (isDown() != inverted)
        shown.invertPixels();
    return shown;
}

void ToolbarButtonWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // Drawn unscaled from the top left corner: a smaller picture leaves the surface showing around
    // it, a larger one is cut off.
    p.drawImage(0, 0, shownImage());
}

ToolbarSurface::ToolbarSurface(ToolbarWindowImpl* owner) : owner_(owner)
{
    // A child widget does not fill its own background by default. The grey of 192 equals the face
    // colour of the built-in pictures, so the two blend.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(192, 192, 192));
    setPalette(pal);
}

void ToolbarSurface::mouseDoubleClickEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && owner_->handler)
        owner_->handler->backgroundDoubleClicked();
}

// CustomizeWindowHint switches off the default title bar buttons, so the close box appears only
// when asked for. owner->closeBox is read here and must be set before the popup is made.
ToolbarPopup::ToolbarPopup(ToolbarWindowImpl* owner, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          (owner->closeBox ? Qt::WindowCloseButtonHint : Qt::WindowType(0))),
      owner_(owner)
{
}

// Closing merely hides the popup; the widget lives on until ToolbarWindow is destroyed. The
// destroying flag keeps the close() in that destructor from being reported as the user's doing.
void ToolbarPopup::closeEvent(QCloseEvent* e)
{
    e->accept();
    if (!owner_->destroying && owner_->handler)
        owner_->handler->closedByUser();
}

// The focus moves after the handler has returned, so it overrides any focus the handler set in the
// frame. With the frame gone, the QPointer is null, the cast gives null and this step is skipped.
void ToolbarWindowImpl::released(int id)
{
    if (handler)
        handler->buttonReleased(id);
    // The keyboard belongs to the sheet again after every click.
    if (auto* f = dynamic_cast<FrameWindowImpl*>(frame.data()))
        f->client->view->setFocus();
}

// ---------------------------------------------------------------- window

ToolbarWindow::ToolbarWindow(FrameWindow& frame, ToolbarHandler* handler, bool popup, const QString& title,
                             int width, int height, bool closeBox)
    : d(new ToolbarWindowImpl)
{
    // These fields come before the widgets because the popup's constructor already reads closeBox.
    d->handler = handler;
    d->popup = popup;
    d->closeBox = closeBox;
    d->width = width;
    d->height = height;
    d->title = title;
    FrameWindowImpl* f = frame.impl();
    d->frame = f;
    // Made without a parent; the holder or the popup adopts it below and later destroys it
    // together with the buttons on it.
    d->surface = new ToolbarSurface(d);
    if (!popup) {
        // A fixed, unmovable tool bar area of the main window holds the bar;
        // the main window then keeps the client window below it.
        QToolBar* holder = f->spareToolBar ? std::exchange(f->spareToolBar, nullptr).data() : new QToolBar(f);
        // The holder may be the frame's spare bar, which std::exchange has cleared so that it is
        // handed out once. The settings below are therefore made for a taken-over bar as well as a
        // new one.
        holder->setWindowTitle(title);
        holder->setMovable(false);
        holder->setFloatable(false);
        holder->setContextMenuPolicy(Qt::PreventContextMenu);
        // The form is chosen in the settings dialog only, not from Qt's own
        // tool bar menu.
        holder->toggleViewAction()->setVisible(false);
        // Borders, padding and layout margins would make the bar higher than its surface, so they
        // are all set to zero.
        holder->setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; }"));
        holder->layout()->setContentsMargins(0, 0, 0, 0);
        // Only the height is binding in the bar form; the surface stretches with the main window,
        // and the given width just comes back from width().
        d->surface->setFixedHeight(height);
        d->surface->setMinimumWidth(0);
        d->surface->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        holder->addWidget(d->surface);
        f->addToolBar(Qt::TopToolBarArea, holder);
        d->barHolder = holder;
        holder->show();
    } else {
        const ScreenMetrics& m = screenMetrics();
        auto* w = new ToolbarPopup(d, f);
        w->setWindowTitle(title);
        d->surface->setParent(w);
        // The title bar is the window manager's; the client area is what
        // remains of the outer height.
        const int clientHeight = std::max(1, height - m.captionHeight);
        // With a caption of 20, an outer height of 100 leaves 80; an outer height of 10 would give
        // -10 and is raised to 1.
        w->setFixedSize(width, clientHeight);
        d->surface->setGeometry(0, 0, width, clientHeight);
        // Counts back from the frame's right edge: a frame at x 100 and 800 wide, 20 for scroll
        // bar and borders and a popup 200 wide give x = 680.
        const QRect fr = f->frameGeometry();
        const int x = fr.x() + fr.width() - (m.vScrollWidth + m.borderWidth + m.frameWidth) - width;
        const int y = fr.y() + m.captionHeight + m.borderHeight + m.frameHeight + m.menuHeight;
        w->move(x, y);
        d->popupWindow = w;
        w->show();
    }
}

// If the frame was destroyed first, it took its child holder or popup along; the QPointers are
// then null and just the impl is left to delete.
ToolbarWindow::~ToolbarWindow()
{
    // Must be set before close(), which delivers the close event at once.
    d->destroying = true;
    if (d->popupWindow) {
        d->popupWindow->close();
        delete d->popupWindow.data();
    }
    if (d->barHolder) {
        // removeToolBar() takes the bar out of the layout but does not delete it, so the delete
        // below is still needed.
        if (auto* f = qobject_cast<QMainWindow*>(d->frame.data()))
            f->removeToolBar(d->barHolder);
        delete d->barHolder.data();
    }
    delete d;
}

// Does nothing in the bar form. The outer height is used because move() places a window including
// its title bar.
void ToolbarWindow::placeAtClientLowerRight()
{
    ToolbarPopup* w = d->popupWindow.data();
    auto* f = dynamic_cast<FrameWindowImpl*>(d->frame.data());
    if (!w || !f || !f->client)
        return;
    const ScreenMetrics& m = screenMetrics();
    QWidget* sheet = f->client->view;
    const QPoint oben = sheet->mapToGlobal(QPoint(0, 0));
    const int rechts = oben.x() + sheet->width(), unten = oben.y() + sheet->height();
    // With the view's right edge at 1000, a popup 200 wide and 20 for the margins, x is 780; a
    // right edge of 150 would give -70 and is held at 0.
    const int x = std::max(0, rechts - d->width - (m.vScrollWidth + m.borderWidth + m.frameWidth));
    const int y = std::max(0, unten - d->height - (m.vScrollWidth + m.borderHeight + m.frameHeight));
    w->move(x, y);
}

// In the bar form just the stored title changes; the holder keeps the one from the constructor.
void ToolbarWindow::setTitle(const QString& title)
{
    d->title = title;
    if (d->popupWindow)
        d->popupWindow->setWindowTitle(title);
}

void ToolbarWindow::addButton(int id, int x, int y, int width, int height, const ToolIcon& icon)
{
    auto* b = new ToolbarButtonWidget(d->surface, id);
    b->setGeometry(x, y, width, height);
    if (icon.impl())
        b->image = icon.impl()->image;
    // With the button as context object, the connection ends when the button is destroyed, and the
    // impl outlives the buttons.
    QObject::connect(b, &QAbstractButton::clicked, b, [this, id] { d->released(id); });
    // Ids should be unique: a repeated id takes over the map entry, and the earlier button stays
    // on the surface out of reach of the methods that look up by id.
    d->buttons.insert(id, b);
    // A child added to a parent that is already shown stays hidden until shown itself.
    b->show();
}

void ToolbarWindow::setButtonIcon(int id, const ToolIcon& icon)
{
    if (ToolbarButtonWidget* b = d->buttons.value(id)) {
        QImage image = icon.impl() ? icon.impl()->image : QImage();
        // QImage compares the contents, so an equal picture from another icon also avoids the
        // repaint.
        if (image == b->image)
            return;
        b->image = std::move(image);
        b->repaint();
    }
}

void ToolbarWindow::setButtonInverted(int id, bool inverted)
{
    // A button that keeps its state is not painted again (nor one that
    // keeps its picture, in setButtonIcon): a bar made anew in a shown frame
    // sets every fresh button, and a repaint there would paint and flush the
    // whole frame while its layout is still pending.
    if (ToolbarButtonWidget* b = d->buttons.value(id); b && b->inverted != inverted) {
        b->inverted = inverted;
        b->repaint();
    }
}

// A missing id gives false as well, so this does not tell an unknown button from one that is not
// inverted.
bool ToolbarWindow::buttonInverted(int id) const
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    return b && b->inverted;
}

bool ToolbarWindow::buttonEnabled(int id) const
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    return b && b->isEnabled();
}

ToolIcon ToolbarWindow::buttonImage(int id) const
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    if (!b)
        return {};
    Canvas c;
    c.resize(b->image.width(), b->image.height());
    // The canvas serves as the carrier to fromCanvas(), which copies the pixels; a press in
    // progress shows in the result too.
    c.impl()->image = b->shownImage();
    return ToolIcon::fromCanvas(c);
}

// The output values are left untouched when the id is unknown.
bool ToolbarWindow::buttonGeometry(int id, int& x, int& y, int& width, int& height) const
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    if (!b)
        return false;
    x = b->x();
    y = b->y();
    width = b->width();
    height = b->height();
    return true;
}

bool ToolbarWindow::setControlTooltip(int id, const QString& text)
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    if (!b)
        return false;
    b->setToolTip(text);
    return true;
}

QString ToolbarWindow::controlTooltip(int id) const
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    return b ? b->toolTip() : QString();
}

bool ToolbarWindow::setControlEnabled(int id, bool enabled)
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    if (!b)
        return false;
    // The picture does not show the switch (the caller gives a switched-off
    // button its greyed picture), so nothing is painted here.
    b->setEnabled(enabled);
    return true;
}

bool ToolbarWindow::isPopup() const { return d->popup; }

// A popup the user has closed still exists but is hidden, so this gives false for it.
bool ToolbarWindow::isVisible() const
{
    return d->popup ? (d->popupWindow && d->popupWindow->isVisible())
                    : (d->barHolder && d->barHolder->isVisible());
}

int ToolbarWindow::x() const { return d->popupWindow ? d->popupWindow->x() : 0; }
int ToolbarWindow::y() const { return d->popupWindow ? d->popupWindow->y() : 0; }
int ToolbarWindow::width() const { return d->width; }
int ToolbarWindow::height() const { return d->height; }
QString ToolbarWindow::title() const { return d->title; }
bool ToolbarWindow::hasCloseBox() const { return d->popup && d->closeBox; }

void ToolbarWindow::simulateClick(int id, bool releaseInside)
{
    ToolbarButtonWidget* b = d->buttons.value(id);
    if (!b || !b->isEnabled())
        return;
    // Press, move and release go through the button's real event handling, synchronously, so the
    // handler has run when this returns. For a 26 x 26 button the press is at (13, 13) and an
    // outside release at (36, 36), which gives no click.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(b->width() / 2.0, b->height() / 2.0),
                      b->mapToGlobal(QPointF(b->width() / 2.0, b->height() / 2.0)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &press);
    const QPointF where = releaseInside ? QPointF(b->width() / 2.0, b->height() / 2.0)
                                        : QPointF(b->width() + 10.0, b->height() + 10.0);
    QMouseEvent move(QEvent::MouseMove, where, b->mapToGlobal(where), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(b, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, where, b->mapToGlobal(where), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(b, &release);
}

void ToolbarWindow::simulateBackgroundDoubleClick()
{
    const QPointF where(1, 1);
    QMouseEvent e(QEvent::MouseButtonDblClick, where, d->surface->mapToGlobal(where), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
    // Sent straight to the surface, so it arrives even if a button covers that point.
    QCoreApplication::sendEvent(d->surface, &e);
}

void ToolbarWindow::simulateCloseBox()
{
    // Takes the same way as a real close, so the handler hears closedByUser(); the bar form has no
    // popup and ignores it.
    if (d->popupWindow)
        d->popupWindow->close();
}

} // namespace platform

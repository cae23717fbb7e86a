#include "platform/abortpoll.h"

#include "platform/window_p.h"

#include <QApplication>
#include <QMouseEvent>

namespace platform
{
namespace
{

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::Close:
        return true;
    default:
        return false;
    }
}

// Installed on the application for the length of one poll.
class PollFilter : public QObject
{
  public:
    explicit PollFilter(ClientWindowImpl* client) : client_(client) {}

    bool rightPressed = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Timer) {
            for (QTimer* timer : std::as_const(client_->timers)) {
                if (watched == timer)
                    return true;
            }
            return false;
        }
        if (!watched->isWidgetType() || !isUserInput(type))
            return false;
        if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) &&
            watched == client_->view && static_cast<QMouseEvent*>(event)->button() == Qt::RightButton)
            rightPressed = true;
        return true;
    }

  private:
    ClientWindowImpl* client_;
};

} // namespace

bool pollRightClickAbort(ClientWindow& client)
{
    ClientWindowImpl* impl = client.impl();
    if (!impl || !qApp)
        return false;
    PollFilter filter(impl);
    qApp->installEventFilter(&filter);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    qApp->removeEventFilter(&filter);
    return filter.rightPressed;
}

void postMousePress(ClientWindow& client, MouseButton button, int x, int y)
{
    QWidget* view = client.impl()->view;
    const Qt::MouseButton b = button == MouseButton::Right ? Qt::RightButton : Qt::LeftButton;
    const QPointF local(x, y);
    QCoreApplication::postEvent(view, new QMouseEvent(QEvent::MouseButtonPress, local,
                                                      view->mapToGlobal(local), b, b, Qt::NoModifier));
}

} // namespace platform

#include "platform/abortpoll.h"

#include "platform/window_p.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>

#include <memory>
#include <utility>
#include <vector>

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

bool isRightButton(QEvent* event, QEvent::Type type)
{
    return (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::MouseButtonRelease) &&
           static_cast<QMouseEvent*>(event)->button() == Qt::RightButton;
}

/// One input event taken aside during a look, for its receiver.
struct HeldEvent {
    QPointer<QObject> receiver;
    std::unique_ptr<QEvent> event; ///< null for a close request: it becomes a close() call
};

// Installed on the application for the length of one look.
class PollFilter : public QObject
{
  public:
    explicit PollFilter(ClientWindowImpl* client) : client_(client) {}

    bool rightPressed = false;

    /// Hands the input taken aside back to the queue, in its order.
    void requeue()
    {
        for (HeldEvent& h : held_) {
            if (!h.receiver)
                continue;
            if (h.event)
                QCoreApplication::postEvent(h.receiver, h.event.release());
            else
                QMetaObject::invokeMethod(h.receiver, "close", Qt::QueuedConnection);
        }
        held_.clear();
    }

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
        // A shortcut is sent to its action, which is no widget.
        if (type == QEvent::Shortcut) {
            hold(watched, event);
            return true;
        }
        if (!watched->isWidgetType() || !isUserInput(type))
            return false;
        if (watched == client_->view) {
            if (isRightButton(event, type)) {
                // The press ends the run; its release and its context menu
                // event belong to the same click.
                if (type != QEvent::MouseButtonRelease) {
                    rightPressed = true;
                    client_->dropRightRelease = true;
                    return true;
                }
                if (std::exchange(client_->dropRightRelease, false))
                    return true;
            }
            if (type == QEvent::ContextMenu)
                return true;
        }
        switch (type) {
        case QEvent::ShortcutOverride:
            // Only a question whether a key is a shortcut: left unanswered,
            // the shortcut itself comes and waits.
            return true;
        case QEvent::Close:
            // Swallowed but not refused, the request would close the window
            // at once: it is refused now and made again after the run.
            event->ignore();
            held_.push_back({watched, nullptr});
            return true;
        case QEvent::MouseMove:
            // Only the last position of a run of moves matters.
            if (!held_.empty() && held_.back().receiver == watched && held_.back().event &&
                held_.back().event->type() == QEvent::MouseMove) {
                held_.back().event.reset(event->clone());
                return true;
            }
            hold(watched, event);
            return true;
        default:
            hold(watched, event);
            return true;
        }
    }

  private:
    void hold(QObject* receiver, QEvent* event)
    {
        held_.push_back({receiver, std::unique_ptr<QEvent>(event->clone())});
    }

    ClientWindowImpl* client_;
    std::vector<HeldEvent> held_;
};

} // namespace

bool pollRightClickAbort(ClientWindow& client)
{
    ClientWindowImpl* impl = client.impl();
    if (!impl || !qApp)
        return false;
    PollFilter filter(impl);
    qApp->installEventFilter(&filter);
    // Timers and sockets wait for the main loop; what else comes passes the
    // filter, which keeps the user's input for later.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    qApp->removeEventFilter(&filter);
    filter.requeue();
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

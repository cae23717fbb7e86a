/*
 * Wraps a TemplateDialog so that its window can be shown without a modal loop while the caller
 * keeps running. The constructor attaches the window to its owner, lets the procedure initialise
 * the controls and then fits the window; show() only makes it visible and tells the observer.
 * Because no loop runs here, a long task has to call one of the event functions at the end for
 * clicks and repaints to get through.
 */
#include "platform/modeless.h"

#include "platform/filedialog.h"
#include "platform/templatedialog_p.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace platform
{
namespace
{
// A function-local static, so the observer exists from its first use, whatever the order of static
// initialisation.
std::function<void(TemplateDialog&)>& showObserver()
{
    static std::function<void(TemplateDialog&)> f;
    return f;
}
} // namespace

void setModelessShowObserver(std::function<void(TemplateDialog&)> observer)
{
    showObserver() = std::move(observer);
}

class ModelessDialogImpl
{
  public:
    ModelessDialogImpl(const DialogTemplate& description, DialogProcedure& procedure)
        : dialog(description, procedure)
    {
    }
    TemplateDialog dialog;
    QWidget* window() const { return dialog.impl()->window; }
};

ModelessDialog::ModelessDialog(const DialogTemplate& description, DialogProcedure& procedure,
                               ClientWindow* owner)
    : d(new ModelessDialogImpl(description, procedure))
{
    QWidget* w = d->window();
    // Read before reparenting and passed on, because setParent() without flags would reset them
    // and turn the dialog into a child inside the owner. Without an owner widget the dialog stays
    // parentless.
    const Qt::WindowFlags flags = w->windowFlags();
    if (auto* parent = qobject_cast<QWidget*>(ownerOf(owner)))
        w->setParent(parent->window(), flags);
    w->setWindowModality(Qt::NonModal);
    // A window of its own stays usable while its owner is disabled.
    w->setAttribute(Qt::WA_ShowWithoutActivating, false);
    // Runs before fit(), so that the fit sees the controls as the procedure left them.
    procedure.initDialog(d->dialog);
    d->dialog.impl()->fit();
}

ModelessDialog::~ModelessDialog() { delete d; }

TemplateDialog& ModelessDialog::dialog() { return d->dialog; }

void ModelessDialog::show()
{
    d->window()->show();
    // Called after the window is shown, so the observer already finds it visible.
    if (showObserver())
        showObserver()(d->dialog);
}
void ModelessDialog::hide() { d->window()->hide(); }
bool ModelessDialog::isVisible() const { return d->window()->isVisible(); }

void ModelessDialog::activate()
{
    d->window()->raise();
    d->window()->activateWindow();
}

void ModelessDialog::centreText(int id)
{
    // An unknown id, or a control that is not a QLabel, is silently left as it is.
    if (ControlEntry* e = d->dialog.impl()->entry(id))
        if (auto* label = qobject_cast<QLabel*>(e->widget))
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
}

void ModelessDialog::setControlVisible(int id, bool visible)
{
    if (ControlEntry* e = d->dialog.impl()->entry(id))
        if (e->widget)
            e->widget->setVisible(visible);
}

bool ModelessDialog::isControlVisible(int id) const
{
    const ControlEntry* e = d->dialog.impl()->entry(id);
    // Asks isHidden() and not isVisible(), so a control counts as visible even while the dialog
    // itself is not shown.
    return e && e->widget && !e->widget->isHidden();
}

void ModelessDialog::moveControl(int id, int x, int y)
{
    if (ControlEntry* e = d->dialog.impl()->entry(id)) {
        // The stored position changes together with the widget, so the entry and the screen agree.
        e->pixels.x = x;
        e->pixels.y = y;
        if (e->widget)
            e->widget->move(x, y);
    }
}

PixelRect ModelessDialog::windowRect() const
{
    // frameGeometry() includes the title bar and borders, whereas the size given to resize()
    // excludes them.
    const QRect r = d->window()->frameGeometry();
    return {r.x(), r.y(), r.width(), r.height()};
}

void ModelessDialog::move(int x, int y) { d->window()->move(x, y); }

// A fixed size also keeps the user from resizing the window.
void ModelessDialog::resize(int width, int height) { d->window()->setFixedSize(width, height); }

void ModelessDialog::setTitle(const QString& title) { d->window()->setWindowTitle(title); }

QString ModelessDialog::title() const { return d->window()->windowTitle(); }

void processPendingEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

void processPendingEventsButTermination()
{
    // The termination signal's notice is a socket notifier.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
}

} // namespace platform

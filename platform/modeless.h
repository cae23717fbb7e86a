#pragma once
// Modeless dialogs built from a template: progress and abort boxes that stay
// open while a long run goes on. The run keeps the program alive by handing
// the waiting events out itself (processPendingEvents) and asks its box
// between its steps whether the user wants to stop.
#include "platform/templatedialog.h"

#include <functional>

namespace platform
{

class ClientWindow;
class ModelessDialogImpl;

/// A template dialog shown without a modal loop, owned by the client window.
/// Its procedure receives the commands of its controls; Escape and the close
/// box send kCancelCommand.
class ModelessDialog
{
  public:
    ModelessDialog(const DialogTemplate& description, DialogProcedure& procedure, ClientWindow* owner);
    ~ModelessDialog();
    ModelessDialog(const ModelessDialog&) = delete;
    ModelessDialog& operator=(const ModelessDialog&) = delete;

    /// The controls (texts, clicks) of the dialog.
    TemplateDialog& dialog();
    /// Shows the dialog without waiting; false when it cannot be shown.
    void show();
    void hide();
    bool isVisible() const;
    /// Gives the dialog the keyboard focus.
    void activate();
    /// Centres the text of a static text control.
    void centreText(int id);
    void setControlVisible(int id, bool visible);
    bool isControlVisible(int id) const;
    /// Moves a control to (x, y) pixels of the dialog's client area.
    void moveControl(int id, int x, int y);
    /// The window's outer rectangle in screen pixels.
    PixelRect windowRect() const;
    /// Moves the window's top-left corner to (x, y) on the screen.
    void move(int x, int y);
    /// Gives the window's client area a new size in pixels.
    void resize(int width, int height);
    /// Sets the caption.
    void setTitle(const QString& title);
    /// The caption shown.
    QString title() const;

  private:
    ModelessDialogImpl* d;
};

/// Tests: called with each modeless dialog when it is shown (an empty
/// function: nobody is told).
void setModelessShowObserver(std::function<void(TemplateDialog&)> observer);

/// Hands out every waiting event once (the message pump of long runs).
void processPendingEvents();
/// The same, except the notice of a termination signal, which waits for the
/// event loop: a run that must not be cut in the middle (a print) polls
/// platform::terminationRequested() instead and ends first.
void processPendingEventsButTermination();

} // namespace platform

#pragma once
// The one runner of everything modal: template dialogs, forms, message
// boxes and the file, colour, font and printer dialogs. Tests queue
// responders that answer the next modal run instead of a person; in test
// mode a modal run without a queued responder is a test failure, never a
// hang.
#include <QString>
#include <QStringList>
#include <functional>

namespace platform
{

/// What kind of modal thing is shown.
enum class ModalKind {
    MessageBox,
    TemplateDialog,
    FileDialog,
    ColorDialog,
    FontDialog,
    PrinterDialog,
    Form,
    PopupMenu, ///< a context menu; `object` points to its std::vector<MenuPopup>, the result is the chosen id
};

/// Describes one modal run to a responder.
struct ModalRequest {
    ModalKind kind = ModalKind::MessageBox;
    QString title;          ///< caption of the window
    QString text;           ///< message text, or a description of the dialog
    QStringList buttons;    ///< button labels where the kind has them
    void* object = nullptr; ///< the dialog object a responder may fill in (kind-specific type)
};

/// Answers one modal run: fills in what the dialog needs and returns the
/// result the real dialog would return (for example the button number).
using Responder = std::function<int(ModalRequest&)>;

/// Runs a modal thing. A queued responder answers it when there is one;
/// otherwise `show` runs the real dialog, except in test mode, where the
/// failure handler is called and `cancelResult` is returned.
int runModal(ModalRequest& request, const std::function<int()>& show, int cancelResult = 0);

/// Queues a responder for the next modal run (first in, first out).
void queueResponder(Responder responder);
/// How many responders are still queued.
int pendingResponders();
/// Drops every queued responder.
void clearResponders();

/// In test mode no real modal window is ever shown.
void setTestMode(bool on);
bool testMode();
/// Called in test mode for a modal run without a responder; the test main
/// installs one that records a test failure. Without one the program stops.
void setModalFailureHandler(std::function<void(const QString&)> handler);

/// In test mode with a failure handler set: a dialog run that has no
/// responder gives its cancel value at once, without building its window
/// (the handler is still told). The fuzz harnesses answer every box of the
/// readers that way; building a box's window cost more than reading.
void setUnansweredCancelAtOnce(bool on);
/// True when a dialog run now would be cancelled at once as above.
bool cancelsAtOnce();

/// Reports a fault of a modal run in test mode through the failure
/// handler (without one the program stops).
void reportModalFailure(const QString& what);

/// Number of modal runs in progress (nested runs count each).
int modalDepth();

/// Translates the texts of the platform's own dialogs (file, colour, font
/// and printer dialogs: their titles, labels and buttons), as the system's
/// language would. The program's start-up sets its dialog-text translation;
/// without one the texts stay as given.
void setDialogTextTranslator(std::function<QString(const QString&)> translator);
/// True when a translator is set.
bool hasDialogTextTranslator();
/// A text of the platform's own dialogs through that translator.
QString dialogText(const QString& text);

} // namespace platform

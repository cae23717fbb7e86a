#pragma once
// A walk through every dialog the commands show: each command of the
// command table runs with responders, once with every dialog closed at
// once, then once for each button of its first dialog, and so on for the
// buttons of the dialogs behind those buttons, down to a depth, so that
// the dialogs behind buttons are seen too. A dialog whose buttons were
// followed once (the same buttons under another title: the editor of
// another probing) is not followed again. Every modal thing on the way (template
// dialogs, forms, message boxes, the platform's own dialogs) and every
// modeless dialog shown is handed to the caller before the walk answers it.
//
// Contents:
//   Station, rundgang          - the walk
//   demoladen                  - the demo document, loaded without questions
//   passtnicht, tabfolgefehler - what is wrong with a dialog's looks and its
//                                tab order
//   regelwidrig                - controls that start enabled or disabled
//                                against the dialog's own enable rules
#include "platform/modal.h"
#include "platform/templatedialog.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace rundgang
{

/// Where on the walk a dialog was seen.
struct Station {
    int befehl = 0;        ///< the command that showed it
    QStringList knoepfe;   ///< the buttons clicked on the way, one in each dialog before
    bool modeless = false; ///< a modeless dialog
    /// "309 > neue > Grunddaten": the command and the buttons, for messages.
    QString weg() const;
};

/// Sees one dialog of the walk (before the walk answers it). For template
/// dialogs and modeless dialogs `r.object` is the platform::TemplateDialog.
using Betrachter = std::function<void(const Station&, platform::ModalRequest& r)>;

/// Commands the walk leaves out: they end the program, start other
/// programs or print on paper.
const QList<int>& ausgelassen();

/// Walks every command of the loaded document's command table, following
/// buttons through at most `tiefe` dialogs; returns the number of dialogs
/// seen. Needs the program started with a document.
int rundgang(const Betrachter& betrachter, int tiefe = 4);

/// Loads the demo document without questions (the program must be started).
bool demoladen();

/// What does not fit in a dialog: a control narrower than its text, two
/// controls that paint over each other, a control beyond the client area, a
/// title the title bar would cut. One line per fault, naming the dialog and
/// the control's text.
QStringList passtnicht(const platform::TemplateDialog& d);

/// What is wrong with the tab order: a control Tab does not reach, or one
/// it reaches before a control that stands before it (above it, or to its
/// left in the same row). Empty when Tab follows the visual order.
QStringList tabfolgefehler(const platform::TemplateDialog& d);

/// Controls of a builder dialog whose enabled state at the start differs
/// from what the dialog's enable rules give for its starting check marks and
/// list choices (so the first click on any check box or list would change
/// them). One line per control, naming the dialog and the control's text.
/// Empty for dialogs that no builder shows.
QStringList regelwidrig(const platform::TemplateDialog& d);

} // namespace rundgang

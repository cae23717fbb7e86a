#pragma once
// The platform's own message box: a title, a text and push buttons.
#include <QString>
#include <QStringList>

namespace platform {

enum class MessageIcon { None, Information, Warning, Error, Question };

/// Shows a modal message box and returns the 1-based number of the pressed
/// button; Escape or the close box give `escapeResult`. Runs through the
/// modal runner (a test responder receives kind MessageBox with the title,
/// the text and the button labels).
int messageBox(const QString& title, const QString& text, const QStringList& buttons, int defaultButton,
               int escapeResult, MessageIcon icon = MessageIcon::None);

} // namespace platform

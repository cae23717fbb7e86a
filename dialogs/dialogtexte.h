#pragma once
// The dialog engines' access to the translator and to the platform's
// message boxes, in one place.
#include "platform/messagebox.h"

#include <QString>

/// A dialog text translated part by part (parts of at least 5 characters).
QString dialogteiluebersetzen(const QString& text);
/// A dialog text translated as a whole.
QString dialogganzuebersetzen(const QString& text);

/// The kinds of the one-button message dialog.
enum class Meldungsart {
    Information, ///< information icon
    Fehler,      ///< error icon
    Warnung,     ///< warning icon
};

/// A message dialog with one OK button (the caption follows the kind).
/// Carriage returns in the text are line breaks.
void meldungsdialog(Meldungsart art, const QString& text);
/// A message box with a caption, an icon and one OK button; carriage
/// returns in the text are line breaks.
void meldungok(const QString& titel, const QString& text, platform::MessageIcon icon);

#pragma once
// The four fixed message boxes: an error, a yes/no question, a confirmation
// and an OK/cancel confirmation. "|" in the text ends a line; short texts
// are widened with blanks so that the boxes have a steady minimum width.
// `uebersetzt` not 0 means the text is already translated.
#include <QString>

/// Error box "Fehler" with OK; always true.
bool meldungfehler(const QString& text, int uebersetzt = 0);
/// Question "Hinweis" with Yes and No; true for Yes.
bool meldunghinweis(const QString& text, int uebersetzt = 0);
/// Confirmation "Bestätigen" with OK; always true.
bool meldungbestaetigen(const QString& text, int uebersetzt = 0);
/// Confirmation "Bestätigen" with OK and Cancel; true for OK.
bool meldungbestaetigenok(const QString& text, int uebersetzt = 0);

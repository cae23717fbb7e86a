#pragma once
// The program's message box: a title, up to four "|"-ended text lines and up
// to three "|"-ended button labels; returns the position of the pressed
// button.
#include <QString>

/// Shows the box; `flags` bit 0 set means nothing is translated; `vorgabe`
/// (its absolute value) is the default button.
int meldungsbox(const QString& titel, const QString& text, const QString& knoepfe, int flags, int vorgabe);
/// The same after a beep.
int meldungsboxmitton(const QString& titel, const QString& text, const QString& knoepfe, int flags, int vorgabe);

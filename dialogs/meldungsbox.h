#pragma once
// The program's message box: a title, "|"-ended text lines and up to three
// "|"-ended button labels, built on the dialog builder; and the number input.
#include <QString>

/// Buttons of a message box; further labels are dropped.
constexpr int kMeldungKnoepfeMax = 3;

/// Flag bit of meldungsbox: no text of the box is translated.
constexpr int kMeldungUnuebersetzt = 1;
/// Flag bit of meldungsbox: the question must reach the user even while a
/// builder dialog is open (its default would lose data); it is then shown
/// as a dialog on top of the open one instead of being answered by its
/// default.
constexpr int kMeldungImmerFragen = 2;

/// Shows the box and returns the position (1 = first) of the pressed
/// button, 1 after Escape when the box has no cancel button. `vorgabe`'s
/// absolute value is the default button (1 to 3). While a builder dialog
/// is open the box is not shown and `vorgabe` comes back unchanged, unless
/// `flags` holds kMeldungImmerFragen.
int meldungsbox(const QString& titel, const QString& text, const QString& knoepfe, int flags, int vorgabe);
/// The same after a beep (the beep sounds also when the box is not shown).
int meldungsboxmitton(const QString& titel, const QString& text, const QString& knoepfe, int flags,
                      int vorgabe);

/// After a file was written: the box "Hinweis" naming the characters (as
/// the writer noted them) that its code page could not hold; nothing when
/// there are none.
void ohneplatzmelden(const QString& zeichen);

/// `zeilenschreiben` for a file the user chose: when it was written, the
/// box of `ohneplatzmelden` names what the file could not hold. False when
/// it could not be written (the caller says so).
bool zeilenschreibenmelden(const QString& name, const QStringList& zeilen);

/// Asks for a whole number between `minimum` and `maximum`, repeating until
/// it fits; true and the new value, or false with `wert` unchanged after a
/// cancel. `breite` right-aligns the shown value (0 = no leading blanks);
/// `sc` not 0 = title and prompt are not translated.
bool zahleingabe(const void* besitzer, const QString& titel, const QString& frage, int sc, int maximum,
                 int minimum, int breite, int& wert);

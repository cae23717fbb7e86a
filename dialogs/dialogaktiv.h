#pragma once
// Whether one of the program's own dialogs is open. Windows that stay live
// while a modal dialog is shown (the toolbar, the free-drawing editor's
// tools) ask it before they start anything.
#include <functional>

/// True while a record dialog, a `mydiajobu` or `mydiagibu` dialog or the
/// abort dialog is open. No side effects.
bool dialogaktiv();
/// The abort dialog tells through this check whether it is shown (it lives
/// in a layer that this one cannot include).
void setzeabbruchdialogabfrage(std::function<bool()> offen);

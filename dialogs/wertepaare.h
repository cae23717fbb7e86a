#pragma once
// Value pairs pasted into a values dialog from a spreadsheet or a text
// editor: the clipboard's rows of two numbers, taken over only after the
// user confirms their count.
#include <QtGlobal>

#include <utility>
#include <vector>

/// Reads at most `hoechstens` rows of two numbers from the clipboard. Fewer
/// than two rows get the error box "Klemmbrett enthält inkompatible Daten !";
/// otherwise the box "Bestätigen" asks whether to read them. The pairs
/// (first and second column) when the user said OK, else none.
std::vector<std::pair<double, double>> wertepaareausklemmbrett(qint32 hoechstens);

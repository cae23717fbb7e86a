#pragma once
// The ENTEC export: the document's borehole profiles with their layers as a
// comma-separated text file (".enc"), after a paged dialog in which the
// northing and easting of each profile can be completed.
#include <QString>

/// Longest northing or easting the page dialog takes (characters).
constexpr int kKoordinatenlaengeMax = 30;

/// The file's text: lines ended by CR LF, as written.
QString entectext();

/// Command 811.
void entecexportieren();

#pragma once
// The colour dialog on three colour bytes, with the custom colours kept
// between runs.
#include <QString>
#include <QtGlobal>

/// Shows the colour dialog captioned `name` on (r, g, b); true on OK, when
/// the bytes hold the chosen colour.
bool farbwahl(quint8& r, quint8& g, quint8& b, const QString& name);

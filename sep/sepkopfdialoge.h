#pragma once
// Head-data entry of a SEP data file: the survey-type choice and the pages of
// each type (one for IG, GE and SE, six for HY, three for BV), and the plain
// SEP export and import of one borehole that the profile editor and the
// gauges use.
#include "sep/sepdaten.h"

#include <QStringList>

#include <functional>

/// Type choice, then the pages of the chosen type. True when every page was
/// completed with OK.
bool dateneingabe(tsepdat& d);
bool dateneingabefuer_ge(tsepdat& d);
bool dateneingabefuer_ig(tsepdat& d);
bool dateneingabefuer_se(tsepdat& d);
/// Page `seite` (1..6) of HY or (1..3) of BV: 0 cancel, 1 OK, 2 back (page 1
/// has no back button).
int dateneingabefuer_hyseite(tsepdat& d, int seite);
int dateneingabefuer_bvseite(tsepdat& d, int seite);

/// SEP export of one borehole: the head-data pages, the save dialog (the
/// proposal is the document's path), the head lines and one record per
/// layer text. False when the user cancelled or the file could not be
/// written (after a message); nothing is left half-written. The layer
/// records are made by `schichten` once the file is chosen, so messages of
/// that step come after the head pages and the save dialog.
bool sepexportieren(tsepdat& d, const QString& vorschlag, const std::function<QStringList()>& schichten);
bool sepexportieren(tsepdat& d, const QString& vorschlag, const QStringList& schichten);
/// SEP import: the open dialog, the check and the read. True when the file
/// was read into `d` (name, height, groundwater depth and layer lines are
/// then available through its accessors).
bool sepimportieren(tsepdat& d);

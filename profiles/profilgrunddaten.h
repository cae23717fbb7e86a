#pragma once
// The basic-data dialogs of a borehole profile and of a well, with the
// further-groundwater dialog and its information box.
#include <QString>

struct rks;

/// The short date form of the user's settings with a four-digit year, so
/// that a date read back does not move to another century.
QString datumsformat();
/// Whole days since 30 December 1899 of a date text: in datumsformat(), or
/// in any short form textzudatumzeit reads (a two-digit year, a time after
/// the date, which is dropped); false when it is no date.
bool datumlesen(const QString& text, double& tage);

/// Basic data of a borehole profile; repeats while an input error was
/// reported or "&weitere" was chosen. "&Abbruch" leaves the profile as the
/// last accepted pass left it (with the further levels chosen through
/// "&weitere"); a refused pass is never kept.
void grunddatenbohrprofil(rks& p);
/// The three further groundwater levels of a profile; repeats while an input
/// error was reported. "&Abbruch" leaves the levels as they were.
void weiteregrundwasserstaende(rks& p);
/// What the letters of "Text davor" draw.
void symbolefuerweiteregw();
/// Basic data of a well; repeats while an input error was reported.
/// "&Abbruch" leaves the profile as it was.
void grunddatenbrunnen(rks& p);

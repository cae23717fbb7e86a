#pragma once
// The well around the log: the backfill ("Verfüllung") in one column left
// of the log or around it, and the casing ("Ausbau") column with its section
// labels and the casing-top label. The scene paint draws the backfill before
// the log and the casing after it.
#include <QString>
#include <QtGlobal>

struct rks;

/// Draws the backfill of profile p: mode 0 one column left of the log,
/// mode 1 around the log column. False when the user aborted.
bool zeichnebrunnen(qint32 modus, rks& p, qint32 nr);
/// Draws the casing column of profile p left of the log. False when the
/// user aborted.
bool zeichneausbau(rks& p, qint32 nr);
/// Sets s to exactly n characters: text cut or padded with blanks on the
/// right; n <= 0 gives an empty text.
void festelaenge(QString& s, const QString& text, qint32 n);

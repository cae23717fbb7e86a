#pragma once
// Groundwater marks beside a borehole log: a short level line with the
// symbol of the kind, the value above and the rest of the level text below
// it; marks that would overlap are pushed down and joined to their true
// level; the change from the struck level to the level after drilling is
// shown by an arrow.
#include <QString>

struct rks;

/// One mark to draw.
struct tgws {
    float t = 0; ///< level (depth)
    QString tx1; ///< prefix: a symbol code or a free text
    QString tx2; ///< level text: the value as typed, then the rest written under the line
};

/// Draws the groundwater marks of the profile. The pen in force before the
/// call is in force again afterwards, also when the marks are drawn in their
/// own colour.
void zeichnegrundwasser(rks& p);
/// The width the texts of one mark need (0 unless 0 < t <= final depth).
void gwtextbreite(const rks& p, const QString& text, double& breite, float t);
/// True for the symbol codes "Q", "P", "B", "R" and "W".
bool gwkennungbekannt(const QString& prefix);
/// Exchanges two marks.
void tauschegws(tgws& a, tgws& b);

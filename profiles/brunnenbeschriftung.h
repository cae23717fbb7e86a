#pragma once
// Annotations of a well-style log: the depth (or level) of every boundary
// left of the column on leaders kept apart, the texts of every layer and
// backfill layer right of it joined to their middles, and the text below.
#include <QString>

struct rks;

/// One row of the annotation.
struct rtiefen {
    double mytiefe = 0;    ///< depth of the row
    double mybreite = 0;   ///< width of the column part at the row
    double mypos_l = 0;    ///< left x of the column part
    double vdm = 0;        ///< backfill thickness (0 for layers)
    bool verfuell = false; ///< a backfill row
    QString texta;         ///< first text
    QString textb;         ///< second text
};

/// Annotates a well-style log; nothing unless the backfill is shown and the
/// well follows the DVGW guideline.
void beschriftebrunnen(const rks& p);

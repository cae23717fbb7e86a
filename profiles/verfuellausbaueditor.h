#pragma once
// The one-layer-at-a-time editors of a profile's backfill and casing layers.
struct rks;

/// Backfill layers of a profile (brunnen 0) or a well (brunnen 1, with the
/// width field), starting at layer start; the list is sorted at the end.
void editiereverfuellung(rks& p, int nr, int start, int brunnen);
/// Casing layers of a borehole profile; a layer counts when its base lies
/// below the casing top `okausbau`.
void editiereausbau(rks& p, int nr, int start);

#pragma once
// Display settings dialogs of one borehole profile or well.
struct rks;

/// Depth labelling: absolute levels only or in addition, and (profiles)
/// the labels left of the column.
void editieretiefenbeschriftung(rks& p);
/// Line mode and characters per line of the layer texts, and (profiles)
/// texts close to the column.
void editieretexteinstellungen(rks& p);

#pragma once
// Display settings dialogs of one borehole profile or well.
struct rks;

/// Depth labelling: absolute levels only or in addition, and (profiles)
/// the labels left of the column.
void editieretiefenbeschriftung(rks& p);
/// Line mode and characters per line of the layer texts, and (profiles)
/// texts close to the column.
void editieretexteinstellungen(rks& p);
/// Settings of both side-text columns; true when closed with "&OK", and
/// `fueralle` then tells whether "&für alle" was confirmed on the way.
bool editieretextelinkseinstellungen(rks& p, bool& fueralle);
/// Alignment and distances of the name and height label of a profile.
void editierebezeichnunghoehe(rks& p);

#include <QString>
/// The label format "alignment #name#height#" with the distances in mm
/// stored relative to their text sizes.
QString bezeichnunghoeheformat(int ausrichtung, double bezeichnungmm, double hoehemm);
/// Field 2 (name) or 3 (height) of a label format in millimetres.
double bezeichnunghoehemm(const QString& format, int feld);

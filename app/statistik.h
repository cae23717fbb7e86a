#pragma once
// Statistics and costing (command 315): the drilled length of all borehole
// profiles and the probed length of all dynamic probings, split into four
// depth bands and priced per length unit.
#include <QString>
#include <array>
#include <vector>

/// The four band lengths of one category.
using Baender = std::array<double, 4>;

/// Adds a depth to the bands below the limits g1 < g2 < g3; with `vollemeter`
/// a depth with a fractional part counts as the next whole unit.
void tiefezubaendern(Baender& l, double tiefe, double g1, double g2, double g3, bool vollemeter);
/// Depths of the document's profiles (the base of the last layer; profiles
/// without layers are left out) and their number.
std::vector<double> bohrtiefen(int& anzahl);
/// Depths of the document's probings (0.1 unit per leading reading) and their number.
std::vector<double> rammtiefen(int& anzahl);
/// The lines of the printout of one category.
std::vector<QString> statistikzeilen(const QString& titel, const Baender& l, bool vollemeter, double g1, double g2,
                                     double g3, const std::array<double, 4>& preis);
/// The command: input dialog, corrections, results, printouts.
void statistikkosten();
/// Attaches command 315.
void statistikeintragen();

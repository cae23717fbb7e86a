#pragma once
// The evaluation dialogs of a CPT (Es, phi, cu with its consistency
// classes, and the Es(Rf) table) and the file dialogs of the Es(Rf) and
// cu-consistency files.
#include "cpt/drucksondierung.h"

/// Reads an Es(Rf) table file the user chooses into c.
void rfesladen(tdrucksondierung& d, cpt& c);
/// Writes c's Es(Rf) table to a file the user chooses.
void rfesspeichern(tdrucksondierung& d, const cpt& c);
/// Reads a cu-consistency file the user chooses; true when read.
bool cukonsistenzladen(tdrucksondierung& d);
/// Writes the consistency classes to a file the user chooses; true when written.
bool cukonsistenzspeichern(tdrucksondierung& d);

/// "Was ändern ?": Es, phi or cu of CPT nr.
void auswertungwaehlen(tdrucksondierung& d, int nr);
/// The Es dialog of CPT nr.
void steifemodulbearbeiten(tdrucksondierung& d, int nr);
/// The phi dialog of CPT nr.
void reibungswinkelbearbeiten(tdrucksondierung& d, int nr);
/// The cu dialog of CPT nr with the consistency classes.
void scherfestigkeitbearbeiten(tdrucksondierung& d, int nr);
/// The Es(Rf) table dialog of CPT nr.
void rfesbearbeiten(tdrucksondierung& d, int nr);

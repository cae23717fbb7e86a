/*
 * Holds the sheet's geometry as global variables with their start values; the two scale functions
 * divide the current scale by the current length unit on each call.
 */
#include "base/blatt.h"

#include "base/globale.h"

double bezugsblatthoehe = 297.0;
double blatthoehe = 297.0;
double blattfaktor = 1.0;
double blattrandlinks = 25.0, blattrandrechts = 8.0, blattrandoben = 8.0, blattrandunten = 8.0;
double relrandlinks = 0, relrandrechts = 0, relrandoben = 0, relrandunten = 0;
double relblattbreite = 0;
double rechterrand = 38.7;
double unterebildrand = 0;
double massstabx = 100.0, massstaby = 50.0;
int koordinatensystem = 8;

double holemassstabx() { return massstabx / holeeinheitfaktor(); }
double holemassstaby() { return massstaby / holeeinheitfaktor(); }

/*
 * Defines the program-wide display settings of the logs with their start values and offers one
 * function that puts them all back. The settings are plain globals without range checks, so a
 * reader sees whatever was assigned last. Each start value stands twice, in its definition and in
 * the reset function, and the two must be changed together.
 */
#include "profiles/profildarstellung.h"

#include "base/globale.h"

int stellentiefe = 2;
int bohrprofiltexteeintragen = JA, tiefeneintragen = JA, konsistenzeneintragen = JA, signatureneintragen = JA;
int bildschirmsignaturen = JA;
int lagerungsdichtedin = JA;
int lockerelagerunghohlkreis = NEIN;
int farbfuellungprofile = JA;
int fuellungsgrad = 1;

int benennungauf = NEIN;
double benennungaufwert = 0;
int hoehenangabeauf = NEIN;
double hoehenangabeaufwert = 0;
QString textvorhoehen;

double schriftgroessebezeichnung = 60.0, schriftgroessehoehen = 40.0, schriftgroessetexta1 = 30.0,
       schriftgroessetexta2 = 25.0, schriftgroesseverfuellung = 25.0, schriftgroessetiefen = 20.0,
       schriftgroessetextelinks = 20.0, schriftgroessehomogenbereiche = 30.0;

int grundwasserhoehenangabe = 0;
int grundwasserfarbig = NEIN;
rcolor_ext grundwasserfarbe{0, 0, 255};
double grundwasserstiftbreite = 0.2;
int grundwasserabstichokausbau = NEIN;

// A setting added above also needs its line here, or it would keep the user's value through a
// reset; textvorhoehen, for one, goes back to the empty prefix.
void profildarstellungstartwerte()
{
    stellentiefe = 2;
    bohrprofiltexteeintragen = tiefeneintragen = konsistenzeneintragen = signatureneintragen = JA;
    bildschirmsignaturen = JA;
    lagerungsdichtedin = JA;
    lockerelagerunghohlkreis = NEIN;
    farbfuellungprofile = JA;
    fuellungsgrad = 1;
    benennungauf = hoehenangabeauf = NEIN;
    benennungaufwert = hoehenangabeaufwert = 0;
    textvorhoehen.clear();
    schriftgroessebezeichnung = 60.0;
    schriftgroessehoehen = 40.0;
    schriftgroessetexta1 = 30.0;
    schriftgroessetexta2 = 25.0;
    schriftgroesseverfuellung = 25.0;
    schriftgroessetiefen = 20.0;
    schriftgroessetextelinks = 20.0;
    schriftgroessehomogenbereiche = 30.0;
    grundwasserhoehenangabe = 0;
    grundwasserfarbig = NEIN;
    grundwasserfarbe = {0, 0, 255};
    grundwasserstiftbreite = 0.2;
    grundwasserabstichokausbau = NEIN;
}

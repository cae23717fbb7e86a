/*
 * Holds the start values of document-wide settings, resets them together, and copies the text
 * sizes into the sheet's named fonts. The reset changes only variables, so the named fonts keep
 * their old factors until benanntegroessenuebernehmen() runs.
 */
#include "app/dokumentwerte.h"

#include "base/globale.h"
#include "graphics/quorstif.h"

#include <utility>

int datensatzversion = 51;
int autosavezaehler = 0;

int rammsondierungfarbig = NEIN;

int hintergrundfarbeein = NEIN;
rcolor_ext hintergrundfarbe = {255, 255, 210};
int textuntergrundloeschen = NEIN;
int stiftbreitenstufe = 2;

Dokumentreserve dokumentreserve;

void dokumentwertestartwerte()
{
    // The values repeated here must match the initialisers above, or a reset document would differ
    // from a freshly started one.
    datensatzversion = 51;
    autosavezaehler = 0;
    rammsondierungfarbig = NEIN;
    grundwasserhoehenangabe = 0;
    grundwasserfarbe = {0, 0, 255};
    grundwasserstiftbreite = 0.2;
    grundwasserfarbig = NEIN;
    grundwasserabstichokausbau = NEIN;
    textvorhoehen.clear();
    benennungauf = NEIN;
    benennungaufwert = 0.0;
    hoehenangabeauf = NEIN;
    hoehenangabeaufwert = 0.0;
    // Starts as JA, whereas the document row for this switch falls back to NEIN when its line is
    // absent or out of range.
    farbfuellungprofile = JA;
    hintergrundfarbeein = NEIN;
    hintergrundfarbe = {255, 255, 210};
    fuellungsgrad = 1;
    mitschneidkanten = JA;
    mitplotkanten = JA;
    textuntergrundloeschen = NEIN;
    stiftbreitenstufe = 2;
    schriftgroessebezeichnung = 60.0;
    schriftgroessehoehen = 40.0;
    schriftgroessetexta1 = 30.0;
    schriftgroessetexta2 = 25.0;
    schriftgroesseverfuellung = 25.0;
    schriftgroessetiefen = 20.0;
    schriftgroessetextelinks = 20.0;
    schriftgroessehomogenbereiche = 30.0;
    // The fold-mark names are references, so these four assignments change the sheet format's own
    // variables.
    knickmarkeunten = JA;
    knickmarkeuntenabstand = 185.0;
    knickmarkerechts = NEIN;
    knickmarkerechtsabstand = 297.0;
    dokumentreserve = Dokumentreserve{};
}

void benanntegroessenuebernehmen()
{
    // The sizes are copied on each call, so later changes need another call.
    const std::pair<const char*, double> groessen[] = {
        {"Bezeichnung", schriftgroessebezeichnung}, {"Höhen", schriftgroessehoehen},
        {"Text A1", schriftgroessetexta1},          {"Text A2", schriftgroessetexta2},
        {"Verfüllung", schriftgroesseverfuellung},  {"Tiefen", schriftgroessetiefen},
        {"Texte links", schriftgroessetextelinks},
    };
    // A name without a font is skipped; with start values, "Tiefen" gets 20.0.
    for (const auto& [name, groesse] : groessen)
        if (tquorschrift* schrift = quorschrift(QString::fromUtf8(name)))
            schrift->setrmag(groesse);
}

#pragma once
// Document-wide display settings that the document file stores and that no
// object kind owns, with their values at start-up. Switches hold 5 (yes) or
// 6 (no); text sizes are tenths of a millimetre. Settings that other parts
// of the shell already hold (base/blatt.h, base/globale.h, app/shell.h) are
// not repeated here; the display settings of the logs are kept with the
// profiles (profiles/profildarstellung.h).
#include "base/zahlen.h"
#include "graphics/blattformat.h"
#include "profiles/profildarstellung.h"

#include <QString>

// The file being read ---------------------------------------------------------
extern int datensatzversion; ///< dataset version (0..51) of the document file read last
extern int autosavezaehler;  ///< seconds since the document was last written or read

// Probings and groundwater ------------------------------------------------------
extern int rammsondierungfarbig; ///< probings drawn in the colours of their blow-count classes (5/6)

// Fills, background and edges ---------------------------------------------------
extern int hintergrundfarbeein;     ///< drawing area filled with a background colour (5/6)
extern rcolor_ext hintergrundfarbe; ///< that background colour
// mitschneidkanten and mitplotkanten (the cut and plot edges drawn) are the
// sheet format's (graphics/blattformat.h).
extern int textuntergrundloeschen; ///< texts clear their background (5/6)
extern int stiftbreitenstufe;      ///< line-width step of the object pens of old documents

// Fold marks: the sheet format's values under the document file's names ---------
inline int& knickmarkeunten = mitknickunten;          ///< fold mark at the bottom (5/6)
inline double& knickmarkeuntenabstand = knickunten;   ///< its distance in mm
inline int& knickmarkerechts = mitknickrechts;        ///< fold mark on the right (5/6)
inline double& knickmarkerechtsabstand = knickrechts; ///< its distance in mm

/// Values of the document file that are reserved: read and written back,
/// never used.
struct Dokumentreserve {
    double schriftgroesse = 0.0;                  ///< the reserved text size after "Text A1"
    int ganzzahlen[4] = {-999, -999, -999, -999}; ///< the four "-999" lines
    double reals[24] = {};                        ///< the 24 "-1" lines
};
extern Dokumentreserve dokumentreserve; ///< the reserved values read last

/// Sets every value of this header to its value at start-up.
void dokumentwertestartwerte();

/// The seven named text sizes of the sheet ("Bezeichnung" ... "Texte links")
/// take the current sizes as their size factors; called after the document
/// or the settings file has read them.
void benanntegroessenuebernehmen();

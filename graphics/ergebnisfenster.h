#pragma once
// The result window: shows a finished line printout in an editable text
// field, with load, save, print, the edit commands, search, search on and a
// choice of its font. Shown modally
// through uprintdateiladen (graphics/textdruck.h).
#include <QString>

/// Ids of the result window's controls.
enum Ergebnisfensterid {
    kErgebnisText = 10,
    kErgebnisLaden = 11,
    kErgebnisSpeichern = 12,
    kErgebnisDrucken = 13,
    kErgebnisSuchen = 14,
    kErgebnisWeitersuchen = 15,
    kErgebnisBeenden = 16,
    kErgebnisSchrift = 17,
    kErgebnisRueckgaengig = 18,
    kErgebnisAusschneiden = 19,
    kErgebnisKopieren = 20,
    kErgebnisEinfuegen = 21,
    kErgebnisLoeschen = 22,
    kErgebnisAllesMarkieren = 23,
};

/// The text last searched for (kept from one showing to the next).
extern QString ergebnissuchtext;

#pragma once
// The layer input form: the layers of one borehole profile, or the
// construction layers of one well, entered one at a time. The short text
// line takes a SEP short text or a line of the program's own abbreviations;
// catalogue entries are dragged from the list into the short text line or
// into the long texts.
#include <QString>
#include <functional>

struct rks;

/// Command ids of the form's controls (tests address them by these).
enum Schichteneingabeid : int {
    idSepVrdLabel = 300,  ///< "SEP-Kürzel:" / "VRD-Kürzel:"
    idKuerzelzeile,       ///< the short text line
    idArtKuerzel,         ///< frame "Art Kürzel"
    idSepKuerzel,         ///< radio "SEP"
    idVrdKuerzel,         ///< radio "VRD"
    idHilfeSepVrd,        ///< "&Hilfe" (hidden)
    idListe,              ///< the catalogue list (drag source)
    idSepGruppe,          ///< frame "SEP-Gruppe"
    idRadioStrati,        ///< "Laminor." (geological unit)
    idRadioPetH,          ///< "Pet. h" (main soil kinds)
    idRadioPetN,          ///< "Pet. n" (secondary soil kinds)
    idRadioGenese,        ///< "Genese"
    idRadioFarben,        ///< "Farben"
    idRadioZusaetze,      ///< "Zusätze"
    idInterpretieren,     ///< "Kürzel &interpretieren"
    idTiefeLabel,         ///< "Tiefe [m]:"
    idTiefendimLabel,     ///< the unit text of a well's depth
    idTiefe,              ///< the depth
    idBreiteLabel,        ///< "Breite [m]:" (wells)
    idBreite,             ///< the width (wells)
    idLangtexte,          ///< frame "Langtexte:"
    idTextA1Label,        ///< "Text A1:"
    idTextA1,             ///< long text A1
    idTextA2Label,        ///< "Text A2:" ("Text B" for wells)
    idTextA2,             ///< long text A2 (wells: B)
    idTextBLabel,         ///< "Text B:"
    idTextB,              ///< long text B (profiles)
    idKurztextLabel,      ///< "Kurztext:"
    idKurztext,           ///< the short text
    idBodengruppeLabel,   ///< "Bodengruppe:"
    idBodengruppe,        ///< the soil group
    idCodes,              ///< "&Codes:"
    idCode1,              ///< code 1 (codes 2..4 follow)
    idCode4 = idCode1 + 3, ///< code 4
    idZweiHauptbodenarten, ///< "Bodenfarben der zwei Hauptbodenarten verwenden"
    idInfoZweiHb,          ///< "?"
    idOk,                  ///< "&OK"
    idAbbruch,             ///< "&Abbruch"
    idSchicht,             ///< frame "Schicht:"
    idVorherige,           ///< "&vorherige"
    idNaechste,            ///< "&nächste"
    idLoeschen,            ///< "&löschen"
    idEinfuegen,           ///< "&einfügen"
};

/// Shows the form for profile p (number nr in the table) from layer
/// `anfsch` on; `schalter` 1 edits a well's construction layers. Layer
/// changes take effect at once, "&Abbruch" included.
void schichteneingabe(rks& p, int nr, int anfsch, int schalter);

/// Where a dropped entry goes in text t: `posi` (1-based insert position)
/// and `s_1` (the text after the entry). `breite(n)` is the width of the
/// first n characters, x the drop point; `fuerlang` for the long texts.
void getposi(const QString& t, int x, bool fuerlang, int& posi, QString& s_1,
             const std::function<int(int)>& breite);

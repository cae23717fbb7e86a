#pragma once
// Control ids of the dialog that assigns the SEP data fields to the long
// texts (TQuorSepTexte::zeigen), for code that drives the dialog.

/// Ids of the dialog's controls.
enum SepTexteId : int {
    idLabel1 = 100,         ///< "SEP-Datenfelder:"
    idSepDatenfeld = 110,   ///< list of the seven data fields
    idRadioTextA1 = 111,    ///< radio buttons "Text A1", "Text A2", "Text B" (111..113)
    idTextA1 = 121,         ///< lists of the long texts A1, A2, B (121..123)
    idPapierkorb = 130,     ///< waste bin
    idAddButton = 131,      ///< ">>"
    idOKButton = 140,       ///< "&OK"
    idCanButton = 141,      ///< "&Abbruch"
    idStandardButton = 142, ///< "&Standard"
    idInfoButton = 143,     ///< "&Info"
};

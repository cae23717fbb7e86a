#pragma once
// The form "ASCII lesen": the user chooses the column separator, the columns
// of depth, qc, fs and u and the factors for a delimited file of CPT
// readings, and sees for the line at hand what would be read.
#include "cpt/cptimport.h"

/// Ids of the form's controls, for code that drives it.
enum AsciiLesenId : int {
    idAsciiDatei = 100,       ///< "Datei:" and the file name (101)
    idAsciiZeileNr = 102,     ///< "Zeile n von m Zeilen"
    idAsciiMemo = 103,        ///< the current line
    idAsciiZurueck = 104,     ///< spin up: previous line
    idAsciiVor = 105,         ///< spin down: next line
    idAsciiLeerzeichen = 110, ///< separator radio buttons: blank, TAB, ";" and "," (110..113)
    idAsciiFakSpitze = 120,   ///< factor of qc
    idAsciiMantel = 121,      ///< check box "mit Mantelreibung"
    idAsciiFakMantel = 122,   ///< factor of fs
    idAsciiPwd = 123,         ///< check box "mit Porenwasserdruck"
    idAsciiFakPwd = 124,      ///< factor of u
    idAsciiSpalte1 = 130,     ///< column lists of depth, qc, fs and u (130..133)
    idAsciiTest = 140,        ///< "E&rste gültige Zeile lesen"
    idAsciiZaehlen = 141,     ///< "An&zahl gültiger Zeilen"
    idAsciiErgebnis = 150,    ///< result fields of depth, qc, fs and u (150..153)
    idAsciiOk = 160,          ///< "&Daten einlesen"
    idAsciiAbbruch = 161,     ///< "&Abbruch"
    idAsciiLabel = 170,       ///< static labels (170..)
};

/// The delimited import form.
struct TAscii_lesen {
    /// Shows the form on the file's lines with the choices in `wahl`; true
    /// when the user chose to read the data (the choices are then in
    /// `wahl`). A cancelled form hands back only its columns and separator.
    static bool zeigen(const QString& datei, const QStringList& zeilen, Asciiwahl& wahl);
};

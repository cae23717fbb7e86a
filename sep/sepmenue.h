#pragma once
// The interpreter's settings menu "SEP-Kürzel" and its dialogs: the short-text
// options, the intensity words, the sample and groundwater abbreviations, and
// the catalogue editor with sorting and listing.
#include "sep/sep.h"

#include <functional>

/// The menu dialog "SEP-Kürzel" (shown again after every action until
/// "&fertig" or the close box).
void globalbearbeitenquor(tsep& s);
/// "SEP-Kürzel (Kurztexte)": nine check boxes. True on OK.
bool einstellungenquor(tsep& s);
/// "Texte: Qualitäten": the five intensity words. True on OK.
bool qualitaetenbearbeiten(tsep& s);
/// "Zuordnung Kurztexte/Proben": the three sample-kind lists. True on OK.
bool probenzuordnen(tsep& s);
/// "Zuordnung Kurztexte/Grundwasser": the six groundwater abbreviations,
/// checked before they are taken. True on OK.
bool grundwasserzuordnen(tsep& s);
/// The error texts of six groundwater abbreviations in dialog order (empty
/// when all are acceptable).
QStringList grundwasserfehler(const std::array<QString, 6>& kuerzel);

/// Catalogue editor on entries 1..anz of one table, 25 a page.
void bearbeiten(bool mitcode, bool mitspalte, const QString& titel, int& anz, tusepkurz& tabelle);
/// Asks for the key and sorts entries 1..anz (nothing for fewer than 2).
void sortieren(tusepkurz& tabelle, int anz);
/// Sorts entries 1..anz by abbreviation (`nachkuerzel`) or long text.
void sortierennach(tusepkurz& tabelle, int anz, bool nachkuerzel);
/// The lines of the table's listing (header line first).
QStringList seplistenzeilen(bool mitcode, bool mitspalte, const tusepkurz& tabelle, int anz);
/// Prints the table's listing.
void drucken(bool mitcode, bool mitspalte, const QString& titel, int anz, const tusepkurz& tabelle);

/// Output of a listing through the line printout: the lines, the default
/// file (path and name) and the document name. Set by the text printout
/// when it exists; while it is empty "&drucken" in the catalogue editor
/// prints nothing.
using Seplistenausgabe =
    std::function<void(const QStringList& zeilen, const QString& dateivorschlag, const QString& dokumentname)>;
void setzeseplistenausgabe(Seplistenausgabe ausgabe);
/// True while a listing output is set.
bool seplistenausgabegesetzt();

/// Controls of the catalogue editor (numbers of the dialog builder).
enum SepEditorControl : int {
    kEdVor = 1,
    kEdZurueck = 2,
    kEdAbbruch = 3,
    kEdFertig = 4,
    kEdDrucken = 5,
    kEdSortieren = 6,
    kEdGehezu = 7,
    kEdNummer = 8,
    kEdAnzahl = 9,
    kEdErsteZeile = 15, ///< first control of the first row; five controls a row
};
/// Entries a page of the catalogue editor.
constexpr int kSepSeite = 25;

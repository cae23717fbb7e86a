#pragma once
// Routines shared by the editors and drawings of profiles, probings, gauges,
// layer polygons and diagrams: the program's own abbreviations, the text on
// the code numbers, the DIN 4023 check of loose packing, whether signatures
// are drawn, reading a number from a text field, two label routines and the
// eleven named pens of the object kinds.
#include "base/zahlen.h"

#include <QString>
#include <functional>

class TextFileReader;
class TextFileWriter;

/// Interprets a short text written in the abbreviations of kurztabelle.
/// With an empty table the "keine Kürzel vorhanden !|" box is shown and the
/// outputs keep their values.
void interpretierekuerzel(const QString& kurztext, QString& haupttext, QString& dritttext, QString& zweittext,
                          QString& kurzzeile, qint32& code1, qint32& code2, qint32& code3, qint32& code4);
/// The text without trailing blanks.
QString ohneendleer(QString text);
/// The "Fehler" box with "   OK   |" after a beep ("|" ends the text's lines).
void fehlermitok(const QString& text);
/// The information text on the code numbers (pieces joined by CR).
void codenummerninfo(QString& text);
/// The DIN 4023 check of loose-packing densities over all profiles.
void pruefelagerungdin4023();
/// Whether soil signatures are drawn now: switched on, and on the screen
/// only when screen signatures are on.
bool signaturenzeichnen();
/// Reads a real number from a text field ("," taken as "."); false (value
/// unchanged) for an empty text, false and 0 for a text that is no number.
bool liesrealzahl(const QString& text, float& wert);
/// The text untranslated at the current position in a filled, outlined frame.
/// The fill of a framed label: the sheet's background colour while it is
/// switched on, else white; set by the program's start-up (unset: white).
extern std::function<rcolor_ext()> rahmenfuellfarbe;
void zeichnetextmitrahmen(const QString& text);
/// A one- or two-part label: alignment 1 centred, 2 ending, 3 starting at
/// the position; a "#" splits it into a full-size part above and a
/// half-size part on the position's line.
void zeichnetexthoch(const QString& text, qint32 ausrichtung, double groesse);
/// Creates the eleven named pens (the cut edges 0.2 mm, the others 0.4 mm).
void erzeugestifte();
/// Resets all eleven pens to black and gives them the width.
void stiftezuruecksetzen(double breite);
/// Writes the eleven pens, one line each.
void stiftespeichern(TextFileWriter& datei);
/// Reads the eleven pens; false when a line is missing or damaged (the
/// pens read so far keep their new values, the others their old ones).
bool stifteladen(TextFileReader& datei);

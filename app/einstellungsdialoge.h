#pragma once
// The settings dialogs of the main menu: sheet (2001), text sizes (504),
// pens (505), groundwater (506 / 2010), terrain line (507) and display form
// (501 / 2009). Each takes one undo snapshot when confirmed, marks the
// document unsaved and repaints the client window.
#include <QString>

/// How the right edge of the drawing was last set: 0 typed in, 1 A4, 2 A3,
/// 3 A2, 4 A1, 5 A0 width.
extern int rechterrandformat;

/// Dialog "Blatt": lower and right edge of the picture and the two scales.
void blattdialog();
/// The eight text sizes of profiles and probings.
void schriftgroesseneditor();
/// Reads one size edit (mm) into `wert` (tenths of a mm), pulled into
/// minimum..maximum; `ok` when the number was in range, else false.
bool schriftgroessepruefen(const QString& text, double& wert, bool ok, double maximum, double minimum);
/// A label placement "n #a#b#" with a and b scaled by the caption and the
/// height text's old / new sizes.
QString bezeichnungumrechnen(const QString& art, double faktorbezeichnung, double faktorhoehe);
/// Dialog "Grundwasser einstellen".
void grundwassereinstellen();
/// Dialog "Stifte ändern".
void stifteaendern();
/// Dialog "Geländelinie einstellen".
void gelaendelinieeinstellen();
/// Dialog "Darstellungsform": the document-wide display switches.
void darstellungsformeinstellen();
class tdiajobu;
/// Adds the switch "&MINCAD-Elemente zuerst zeichnen" at y, always disabled
/// (the Mini-CAD orders its layers itself), with the Mini-CAD's two hint
/// lines below it; returns the switch's number.
int mincadschalterhinzufuegen(tdiajobu& d, int y);
struct lag;
/// The old colour-division test on one layer: marks it as having two
/// main soil kinds when its codes and long text say so.
void altefarbteilungpruefen(lag& schicht);
/// Attaches the dialogs to their commands.
void einstellungsdialogeanmelden();

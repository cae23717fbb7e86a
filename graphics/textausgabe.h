#pragma once
// Text output of the plotting kernel: every text is typed at the current
// position in the current character set, size (ctrmag, the capital height in
// tenths of a sheet millimetre) and direction (ctrori), and the position
// advances along the text.
//
// Sections: size and direction - position and measure - typing - white
// boxes - at a point - the translation hook - the kernel's text services.
//
// The plain names translate the text as a graphics text first; the names
// ending in "direkt" (or direkt = true) take it as given.
#include "base/translate.h"

#include <QString>
#include <QtGlobal>

#include <functional>

// Size and direction --------------------------------------------------------
/// Sets the character size (capital height in tenths of a millimetre on a
/// sheet of format factor 1, times 0.75 while Windows fonts are off).
void ctrmag(double s);
double holectrmag();
/// Sets the text direction in degrees, counter-clockwise.
void ctrori(double w);
double holectrori();

// Position and measure --------------------------------------------------------
/// Height of one line in user units; the position stays where it was.
double zeilenhoehe();
/// Moves n character cells along the text direction.
void gspace(double n);
/// Moves faktor times the width of ch along the text direction.
void gspaceprop(QChar ch, double faktor);
/// gspaceprop over the characters of the text without its escapes.
void gspacepropstr(const QString& text, double faktor);
/// Width of a text in user units.
void holetextbreite(const QString& text, double& breite);
double textbreite(const QString& text);
/// Width of the text after removing its escapes.
void holetextbreiteohnesteuer(const QString& text, double& breite);
/// The text without the escapes of zeichnetext ("\1".."\9", "\e", "\h",
/// "\t"); a backslash before any other character disappears alone.
QString ohnesteuerzeichen(const QString& text);
/// Width of one character in device units along the text direction.
double zeichenbreite(QChar c);

// Typing ----------------------------------------------------------------------
/// Types the text from the current position.
void typecs(const QString& t, bool direkt);
/// Types one character.
void typenc(QChar c);
/// Centred on the current position.
void tcscen(const QString& t, bool direkt);
/// Ending at the current position.
void tcsend(const QString& t, bool direkt);
void typecsdirekt(const QString& t);
void tcscendirekt(const QString& t);
void tcsenddirekt(const QString& t);
/// True when no level Windows text typed on the screen or the printer from
/// a point within the box (x1, y1)-(x2, y2) of user units, moved there by
/// at most a line across, left-aligned, centred or right-aligned, of at
/// most the width `breite` as textbreite measures it, can show. A caller that sets the
/// position anew after such texts may leave them out. False wherever typing
/// does more than draw and move.
bool textekoennennichtzeigen(double x1, double y1, double x2, double y2, double breite);

// White boxes -------------------------------------------------------------------
/// White box with wide margins, then the text unless nurkasten.
void typecskasten(const QString& t, bool direkt, bool nurkasten);
void tcscenkasten(const QString& t, bool direkt, bool nurkasten);
void tcsendkasten(const QString& t, bool direkt, bool nurkasten);
void typecskastendirekt(const QString& t, bool nurkasten);
void tcscenkastendirekt(const QString& t, bool nurkasten);
void tcsendkastendirekt(const QString& t, bool nurkasten);
/// Tight white box (only while texthintergrundloeschen is not 6), then the text.
void typecshinterlegt(const QString& t, bool direkt);
void tcscenhinterlegt(const QString& t, bool direkt);
void tcsendhinterlegt(const QString& t, bool direkt);
void typecshinterlegtdirekt(const QString& t);
void tcscenhinterlegtdirekt(const QString& t);
void tcsendhinterlegtdirekt(const QString& t);
/// typecshinterlegt, returning the start point and the point one line above
/// the end point (user units).
void typecshinterlegteckenmit(const QString& t, bool direkt, double& x1, double& y1, double& x2, double& y2);
void typecshinterlegtecken(const QString& t, double& x1, double& y1, double& x2, double& y2);
/// Tight white box sized by the escape-free text, then zeichnetext.
void zeichnetexthinterlegt(const QString& t, bool direkt);
/// The white box behind every boxed text, in lines and widths of "w" from
/// the current position: `unten` lines down and `rand` back is one corner,
/// `hoehe` lines up the next; `rand`, the text's advance (`vorschub`) and
/// `randrechts` along give the third, `hoehe` lines down the fourth. The box
/// is filled with fill entry 1 set to white; the position stays.
void fillWhiteTextBox(double unten, double rand, double hoehe, double randrechts,
                      const std::function<void()>& vorschub);

// At a point --------------------------------------------------------------------
void typecsbei(const QString& t, bool direkt, double x, double y);
void tcscenbei(const QString& t, bool direkt, double x, double y);
void tcsendbei(const QString& t, bool direkt, double x, double y);
/// The integer as text, centred.
void zahlzentriert(qint32 n);
void zahlzentriertbei(qint32 n, double x, double y);

// Translation hook ----------------------------------------------------------------
/// How graphics texts are translated: teilweise true for the partial
/// replacements of typecs (entries of at least 5 characters), false for the
/// whole-text translation of the other routines. The translation layer
/// registers it; until then texts stay as they are.
using GraphicsTranslator = std::function<QString(const QString& text, bool teilweise)>;
void setzegraphikuebersetzer(GraphicsTranslator uebersetzer);
// The whole-text translation of a drawn text, uebersetzegraphiktext, is the
// translator's own (base/translate.h).

// The kernel's text services ------------------------------------------------------
/// Installs the text output as the kernel's text services (called once at
/// start-up, and by tests).
void textausgabeanmelden();

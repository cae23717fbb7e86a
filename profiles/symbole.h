#pragma once
// Small drawings of the borehole log: height labels, the consistency and
// density symbols of the band beside the column, the weathering rectangle,
// and two helpers of the log (layer without text, main soil kinds).
//
// The symbols are drawn in the signature frame (profiles/signaturen.h): a
// point (x, d) lies at world x = origin x + teilversatz + teilbreite + x and
// world y = origin y - d, d being a depth below the top of the log. Sizes in
// paper millimetres go through mmx and mmy. The pen is the caller's.
#include <QString>
#include <QtGlobal>

struct lag;

/// A height label: the number text alone for a blank prefix, otherwise the
/// prefix, " +" for a positive value (or one that is no number) else " ",
/// and the number text.
QString bildehoehentext(const QString& prefix, const QString& zahl, float wert);

/// Vertical line at x from von to bis.
void konlinie(double x, double von, double bis);
void kondoppellinie(double x1, double x2, double von, double bis);
/// Dashes of half a step ending at every step.
void konstrichlinie(double x, double schritt, double von, double bis);
void konzickzack(double x, double schritt, double breite, double von, double bis);
void konwelle(double x, double schritt, double breite, double von, double bis);
void kondoppelwelle(double x1, double x2, double schritt, double breite, double von, double bis);
/// Octagon outline around (cx, cd).
void konkreis(double cx, double cd, double rx, double ry);
/// Black filled octagon.
void konvollkreis(double cx, double cd, double rx, double ry);
/// Lower half of the octagon, a bowl.
void konhalbkreis(double cx, double cd, double rx, double ry);
void konnass(double x, double schritt, double von, double bis);
void konsehrlocker(double x, double schritt, double von, double bis);
void konlocker(double x, double schritt, double von, double bis);
void konmitteldicht(double x1, double x2, double schritt, double von, double bis);
void kondicht(double x1, double x2, double schritt, double von, double bis);
void konsehrdicht(double x1, double x2, double schritt, double von, double bis);
/// The weathering rectangle: outline, hatched crosswise for kinds 1..3.
void konverwitterung(qint32 art, double x1, double x2, double schritt, double von, double bis);
/// One interval of the consistency band by its code; d is the side factor
/// (+1 right of the column, -1 left). Unknown codes draw nothing.
void konsistenzzeichnen(double d, double von, double bis, qint32 konart);

/// True when the layer has no text to write (short text, or A1 and B).
bool schichtohnetext(const lag& schicht, bool kurz);
/// The main soil kinds of a layer: haupt1, haupt2 and haupt2 before the
/// equal-kind step.
void bestimmehauptbodenarten(const lag& schicht, qint32& haupt1, qint32& haupt2, qint32& haupt2vorher);

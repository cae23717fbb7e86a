#pragma once
// Text drawing routines above the kernel's text output: text with inline
// escapes, centred, right-aligned or on a white box, the height of a text
// line, the box around a text and the dimension line of the free-drawing
// layer. They work at the kernel's current position, character set, size
// and direction, and leave these as they found them unless stated.
//
// Inline escapes: "\h" raises the following text (superscript, 0.65 of the
// size), "\t" lowers it (subscript), "\e" ends either and restores size and
// character set, "\1".."\9" switch to character set 1..9. Any other
// backslash is typed as a character.
#include <QString>
#include <QtGlobal>

/// Draws the text with its inline escapes; translated first as a graphics
/// text unless unuebersetzt is set.
void zeichnetext(const QString& text, bool unuebersetzt);
/// Centred on the current position (measured without its escapes).
void zeichnetextmitte(const QString& text, bool unuebersetzt);
/// Ending at the current position.
void zeichnetextrechts(const QString& text, bool unuebersetzt);
/// zeichnetext on a white box.
void zeichnetextweiss(const QString& text, bool unuebersetzt);
void zeichnetextunuebersetzt(const QString& text);
void zeichnetextmitteunuebersetzt(const QString& text);
void zeichnetextweissunuebersetzt(const QString& text);
/// Height of one text line (one linefd step) in user units of the y axis.
double getzeichenhoehe();
/// The corners of the box around the text drawn at (x, y) with the
/// alignment (0 left, 1 centred, 2 right): lower left, upper left, upper
/// right, lower right. Draws nothing; the position is left moved.
void holetextrahmen(const QString& text, qint32 ausrichtung, double x, double y, double& x1, double& y1,
                    double& x2, double& y2, double& x3, double& y3, double& x4, double& y4);
/// A dimension line between two points with filled arrowheads from its
/// middle, an optional open arrowhead at (x2, y2) (flag c) and its text.
/// a: outline the heads; b: cut the heads to a quarter of the line;
/// s: head length; e: head width factor; modus 0, 1, 2: text above, on,
/// below the line.
void zeichnemasslinie(bool a, bool b, bool c, double x1, double y1, double x2, double y2, double s, double e,
                      qint32 modus, quint8 rot, quint8 gruen, quint8 blau, const QString& text);

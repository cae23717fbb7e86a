#pragma once
// Metafile output: the current view (the visible client area at the current
// zoom and scroll, not the whole sheet) drawn by the paint procedure into an
// enhanced metafile, for a file or for the clipboard.
#include "graphics/drucken.h"

#include <QString>

/// Height of the clipboard picture in 1/30 mm steps (400: 120 mm); the
/// magnifier's area copy sets its own.
extern int metafilehoehenfaktor;

/// How metadateiausgeben writes.
enum Metadateimodus : int {
    MetadateiDatei = 0,                 ///< an .emf file of the client area
    MetadateiZwischenablage = 1,        ///< the clipboard (EMF with a PNG beside it)
    MetadateiZwischenablageBereich = 2, ///< as 1, the caller's factors kept and no repaint
    MetadateiDateiBereich = 3,          ///< as 0, with the caller's width factor
};

/// Draws the scene into a metafile (modes above); ok is true when the file
/// or the clipboard picture is complete. Failures are reported in a box;
/// with `schreibfehlermelden` false a file that cannot be written is left
/// to the caller's own message (a temporary file the user never named).
/// (The name metadateiausgabe is the flag "a metafile is being written".)
void metadateiausgeben(const ptrprocallesdarstellen& paint, const QString& dateiname, int modus, bool& ok,
                       bool schreibfehlermelden = true);

/// The physical size of the clipboard picture in 1/100 mm for a client area
/// of breite x hoehe pixels: the height metafilehoehenfaktor x 30, the width
/// in proportion.
void zwischenablageformat(int breite, int hoehe, int& xext, int& yext);

#pragma once
// The clipboard form of the drawing objects: the values of one object in
// the clipboard buffer, one value a line, in a fixed order per kind. The
// block around the objects (identification, fonts, the copying editor's
// frame, the closing 0) and the placing of pasted objects belong to the
// editor's clipboard.
#include "cad/objekt.h"

class tklemmbrett;

/// Appends the object's values: first its kind, then the values of the
/// kind. A deleted object (and kinds 0 and 6) appends nothing; a picture
/// is written whether its file is loaded or not.
void mywriteklemm(const tobjekt_mincad& objekt, tklemmbrett& ck);

/// Reads the values after the kind `myar` (the owner has read the kind and
/// made the object with the list's add operation) into the object. (dx, dy)
/// moves lines, texts and pictures; polygon and curve points, tables and
/// diagrams are taken as stored (the owner moves them afterwards).
///
/// False, with the object unchanged, when the buffer ends before the block
/// does, a count exceeds the model's limits, a number is not finite or the
/// kind has no clipboard form: the owner then drops the object and stops
/// reading (the rest of the buffer cannot be placed). A picture whose file
/// does not load stays a picture without image and the result is true.
bool myreadklemm(tobjekt_mincad& objekt, tcollecart myar, tklemmbrett& ck, double dx, double dy);

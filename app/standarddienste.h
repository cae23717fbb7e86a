#pragma once
// The service hooks that most object kinds take from the shell alike.
#include "app/rueckgaengig.h"
#include "base/fenster.h"
#include "platform/window.h"

/// Takes an undo snapshot of the document (when the undo object exists):
/// the hook the editors call before a change.
inline void undoschnappschuss()
{
    if (myrueckgaengig)
        myrueckgaengig->undospeichern(true);
}

/// Repaints the client window later (when it exists): the hook the object
/// kinds call after a change of what the sheet shows.
inline void clientneuzeichnen()
{
    if (hclientfenster)
        hclientfenster->invalidate();
}

#pragma once
// The service hooks that most object kinds take from the shell alike.
#include "app/rueckgaengig.h"
#include "base/fenster.h"
#include "platform/window.h"

#include <functional>
#include <utility>

/// Takes an undo snapshot of the document (when the undo object exists):
/// the hook the editors call before a change.
inline void undoschnappschuss()
{
    if (myrueckgaengig)
        myrueckgaengig->undospeichern(true);
}

/// The command of a modal object editor: the undo snapshot the editor takes
/// on opening is dropped again when it closes with the document as it was,
/// so that only looking at an object leaves no undo step. For modal editors
/// only: a command that leaves a sheet mode running edits after it returns.
inline std::function<void()> modalereditor(std::function<void()> editor)
{
    return [editor = std::move(editor)] {
        const int vorher = rueckgaengig ? rueckgaengig->undohinzugefuegt() : 0;
        editor();
        if (rueckgaengig)
            rueckgaengig->unveraendertverwerfen(vorher);
    };
}

/// Repaints the client window later (when it exists): the hook the object
/// kinds call after a change of what the sheet shows.
inline void clientneuzeichnen()
{
    if (hclientfenster)
        hclientfenster->invalidate();
}

#pragma once
// What the sheet tools need of the program around them; the program's
// start-up sets every hook (tests set their own).
#include <QString>
#include <functional>

/// The program services the sheet tools call.
struct Blattdienste {
    std::function<void()> undospeichern;              ///< takes an undo snapshot of the whole document
    std::function<void()> undoverwerfen;              ///< drops the undo snapshot taken last
    std::function<void()> geaendert;                  ///< the document is no longer saved
    std::function<void()> neuzeichnen;                ///< repaints the whole client window
    std::function<void(const QString&, int)> status;  ///< text into a part of the status bar
    std::function<void()> bearbeitenmenue;            ///< the Edit items and undo buttons follow the state
    std::function<void(int id)> befehl;               ///< sends a command to the client window
    std::function<bool()> sofortrueckgaengig;         ///< undoes the last step at once (false: nothing to undo)
    std::function<bool()> undogeht;                   ///< an undo step exists
    std::function<bool()> redogeht;                   ///< a redo step exists
};
/// The hooks in force.
extern Blattdienste blattdienste;

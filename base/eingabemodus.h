#pragma once
// Input routing of the client window. At most one input mode is active at a
// time (a sheet tool such as selection, moving, layer-polygon digitising or
// four-point picking). The client window offers every mouse and key event
// first to the active mode; what the mode does not use goes on to the
// always-on handlers (magnifier, context menu, command keys). Mouse moves
// without a button held reach the mode too (hover cursors, status texts).
//
// A tool makes itself active with eingabemodussetzen(this) when its command
// starts it, and leaves with eingabemodusbeenden(this). Before every command
// the dispatcher asks the active mode whether it stays (bleibtbeibefehl);
// otherwise the mode is ended.

/// One input mode of the client window. Every handler answers true when it
/// used the event. Positions are client-window pixels, y growing downwards;
/// keys are virtual-key numbers (platform/keys.h).
class Eingabemodus
{
  public:
    virtual ~Eingabemodus() = default;
    virtual bool mausbewegt(int /*x*/, int /*y*/) { return false; }
    virtual bool linksunten(int /*x*/, int /*y*/) { return false; }
    virtual bool linksoben(int /*x*/, int /*y*/) { return false; }
    virtual bool linksdoppelklick(int /*x*/, int /*y*/) { return false; }
    virtual bool rechtsunten(int /*x*/, int /*y*/) { return false; }
    virtual bool rechtsoben(int /*x*/, int /*y*/) { return false; }
    virtual bool tastedrueck(int /*vk*/) { return false; }
    virtual bool tasteloslassen(int /*vk*/) { return false; }
    /// True when the mode stays active while command `id` runs.
    virtual bool bleibtbeibefehl(int /*id*/) const { return false; }
    /// The mode was switched off (by another mode, a command or itself).
    virtual void beendet() {}
};

/// The active input mode, null when none.
Eingabemodus* aktivereingabemodus();
/// Makes `modus` the active mode; the previous one (when another) is ended
/// first. Null ends the active mode.
void eingabemodussetzen(Eingabemodus* modus);
/// Ends `modus` when it is the active one.
void eingabemodusbeenden(Eingabemodus* modus);
/// Called by the dispatcher before command `id`: ends the active mode
/// unless it stays for that command.
void eingabemodusvorbefehl(int id);

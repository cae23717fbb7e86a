#pragma once
// The one sheet tool that takes the client window's mouse and key input
// before the always-on handlers (magnifier, coordinate read-out, context
// menu). A small stand-in until the client's input routing is complete:
// the layer-polygon tools plug in here.
#include <functional>

/// A sheet tool's handlers; each returns true when it used the event.
/// Every handler is optional.
struct Eingabewerkzeug {
    std::function<bool(int x, int y)> linksunten;  ///< left press
    std::function<bool(int x, int y)> linksoben;   ///< left release
    std::function<bool(int x, int y)> bewegung;    ///< mouse move (with or without a button)
    std::function<bool(int x, int y)> rechtsunten; ///< right press
    std::function<bool(int x, int y)> doppelklick; ///< left double click
    std::function<bool(int vk)> taste;             ///< key press (virtual-key code)
    std::function<void()> beenden;                 ///< ends the tool before a command runs
};

/// Installs the tool that sees the input first (replacing an earlier one).
void eingabewerkzeugsetzen(Eingabewerkzeug werkzeug);
/// The installed tool (handlers empty when none is).
const Eingabewerkzeug& eingabewerkzeug();
/// Ends the installed tool's mode (the client calls it before every command).
void eingabewerkzeugbeenden();

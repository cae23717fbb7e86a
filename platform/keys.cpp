/*
 * Tracks held keys in one shared KeyState, where set() keeps separate flags for the modifiers
 * beside a table indexed by virtual-key number.
 */
#include "platform/keys.h"

namespace platform {

bool KeyState::keyHeld(int vk) const { return vk >= 0 && vk < 256 && held_[vk]; }

void KeyState::set(int vk, bool down)
{
    switch (vk) {
    case VK_LSHIFT:
        leftShift_ = down;
        break;
    case VK_RSHIFT:
        rightShift_ = down;
        break;
    case VK_SHIFT:
        leftShift_ = down;
        // A release of plain VK_SHIFT names no side, so both flags drop; a press sets only the
        // left one.
        if (!down)
            rightShift_ = false;
        break;
    case VK_CONTROL:
        ctrl_ = down;
        break;
    case VK_MENU:
        alt_ = down;
        break;
    default:
        break;
    }
    if (vk >= 0 && vk < 256)
        held_[vk] = down;
}

void KeyState::clear() { *this = KeyState(); }

KeyState& keyState()
{
    static KeyState state;
    return state;
}

} // namespace platform

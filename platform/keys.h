#pragma once
// Key codes and key state. The program's logic keeps the Windows virtual-key
// numbers; the platform layer translates Qt's keys into them and tracks which
// keys are held, telling the left Shift from the right one.

namespace platform {

/// Virtual-key numbers used by the program.
enum VirtualKey : int {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18, // Alt
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_PRIOR = 33, // Page Up
    VK_NEXT = 34,  // Page Down
    VK_END = 35,
    VK_HOME = 36,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_INSERT = 45,
    VK_DELETE = 46,
    VK_F1 = 112,
    VK_F2 = 113,
    VK_F3 = 114,
    VK_F10 = 121,
    VK_LSHIFT = 160,
    VK_RSHIFT = 161,
};
// Letters and digits use their upper-case ASCII codes ('A' = 65, '0' = 48).

/// Which keys are held, as far as the program's windows have seen.
class KeyState {
public:
    bool shift() const { return leftShift_ || rightShift_; }
    bool leftShift() const { return leftShift_; }
    bool rightShift() const { return rightShift_; }
    bool ctrl() const { return ctrl_; }
    bool alt() const { return alt_; }
    /// A letter or digit key ('A'..'Z', '0'..'9') is held.
    bool keyHeld(int vk) const;

    /// Records a press or release; vk is a virtual key, with VK_LSHIFT and
    /// VK_RSHIFT for the two Shift keys.
    void set(int vk, bool down);
    /// Forgets every held key (focus lost).
    void clear();

private:
    bool leftShift_ = false;
    bool rightShift_ = false;
    bool ctrl_ = false;
    bool alt_ = false;
    bool held_[256] = {};
};

/// The program-wide key state.
KeyState& keyState();

} // namespace platform

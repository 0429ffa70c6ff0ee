// Key codes: Qt keys read as the virtual-key codes and shift states that window handlers
// compare (a United States keyboard layout).
//
// Letters give 65-90 whatever the Shift state, digit keys 48-57, and a character typed with Shift
// gives the code of the key that types it ("!" is key 49, ":" key 186). Keys of the numeric keypad
// give 96-111 for digits and operators; with Num Lock off they arrive as navigation keys and give
// those codes. A key with no code here gives 0.
#pragma once

#include <Qt>

namespace platform {

// Codes that handlers name.
namespace vk {
constexpr int Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Pause = 19,
              Capital = 20, Escape = 27, Space = 32, Prior = 33, Next = 34, End = 35, Home = 36,
              Left = 37, Up = 38, Right = 39, Down = 40, Insert = 45, Delete = 46, Numpad0 = 96,
              Numpad9 = 105, Multiply = 106, Add = 107, Separator = 108, Subtract = 109,
              Decimal = 110, Divide = 111, F1 = 112;

// The code of a letter key: its capital's character code, letter('S') is 83.
constexpr int letter(char capital) {
    return capital;
}
} // namespace vk

// Shift-state bits, added together.
namespace shiftbits {
constexpr int Shift = 1, Control = 2, Alt = 4;
}

// The key code of a Qt key with its modifiers (only the keypad modifier matters).
int virtualKeyCode(int qtKey, Qt::KeyboardModifiers modifiers);

// The shift state of Qt modifiers: 1 Shift, 2 Control, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace platform

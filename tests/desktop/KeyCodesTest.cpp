// Qt keys read as key codes: letters, digits, navigation keys, the keypad, and punctuation with
// and without Shift; and the shift state.
#include "Printers.h"
#include "desktop/KeyEventCodes.h"

#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

// One row: a Qt key and its modifiers go in, and the key code comes out; 0 marks a key that has no
// code.
struct KeyCase {
    int qtKey;
    Qt::KeyboardModifiers modifiers;
    int expected;
};

// Per the table, Shift and Control leave a letter's code alone, so A gives 65 with or without
// Shift and Control-Z gives 90. Shifted punctuation gives the code of the key it shares. Exclam
// with Shift gives 49, which lies between the digits 48 and 57, and Colon with Shift gives 186, as
// Semicolon does.
TEST(KeyCodes, QtKeysGiveTheirKeyCodes) {
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    const Qt::KeyboardModifiers keypad = Qt::KeypadModifier;
    // With the keypad modifier, digits and operators take their own range: keypad 0 is 96 where
    // plain 0 is 48, and keypad Plus is 107 where shifted Plus is 187. Home stays 36 and keypad
    // Enter matches Return at 13.
    const KeyCase cases[] = {
        {Qt::Key_A, none, 65},
        {Qt::Key_A, shift, 65},
        {Qt::Key_Z, Qt::ControlModifier, 90},
        {Qt::Key_0, none, 48},
        {Qt::Key_9, none, 57},
        {Qt::Key_Exclam, shift, 49},
        {Qt::Key_At, shift, 50},
        {Qt::Key_ParenRight, shift, 48},
        {Qt::Key_ParenLeft, shift, 57},
        {Qt::Key_AsciiCircum, shift, 54},
        {Qt::Key_Asterisk, shift, 56},
        {Qt::Key_Return, none, 13},
        {Qt::Key_Enter, keypad, 13},
        {Qt::Key_Escape, none, 27},
        {Qt::Key_Backspace, none, 8},
        {Qt::Key_Space, none, 32},
        {Qt::Key_PageUp, none, 33},
        {Qt::Key_PageDown, none, 34},
        {Qt::Key_End, none, 35},
        {Qt::Key_Home, none, 36},
        {Qt::Key_Left, none, 37},
        {Qt::Key_Up, none, 38},
        {Qt::Key_Right, none, 39},
        {Qt::Key_Down, none, 40},
        {Qt::Key_Insert, none, 45},
        {Qt::Key_Delete, none, 46},
        {Qt::Key_F1, none, 112},
        {Qt::Key_0, keypad, 96},
        {Qt::Key_9, keypad, 105},
        {Qt::Key_Asterisk, keypad, 106},
        {Qt::Key_Plus, keypad, 107},
        {Qt::Key_Minus, keypad, 109},
        {Qt::Key_Period, keypad, 110},
        {Qt::Key_Slash, keypad, 111},
        {Qt::Key_Home, keypad, 36},
        {Qt::Key_Semicolon, none, 186},
        {Qt::Key_Colon, shift, 186},
        {Qt::Key_Equal, none, 187},
        {Qt::Key_Plus, shift, 187},
        {Qt::Key_Comma, none, 188},
        {Qt::Key_Less, shift, 188},
        {Qt::Key_Minus, none, 189},
        {Qt::Key_Underscore, shift, 189},
        {Qt::Key_Period, none, 190},
        {Qt::Key_Greater, shift, 190},
        {Qt::Key_Slash, none, 191},
        {Qt::Key_Question, shift, 191},
        {Qt::Key_QuoteLeft, none, 192},
        {Qt::Key_AsciiTilde, shift, 192},
        {Qt::Key_BracketLeft, none, 219},
        {Qt::Key_BraceLeft, shift, 219},
        {Qt::Key_Backslash, none, 220},
        {Qt::Key_Bar, shift, 220},
        {Qt::Key_BracketRight, none, 221},
        {Qt::Key_BraceRight, shift, 221},
        {Qt::Key_Apostrophe, none, 222},
        {Qt::Key_QuoteDbl, shift, 222},
        {Qt::Key_Eacute, none, 0},
        {Qt::Key_unknown, none, 0},
    };
    // Each row goes through both overloads, the key-and-modifiers form and the QKeyEvent form, so
    // the two must agree on every row.
    for (const KeyCase& c : cases) {
        // The loop has no scoped trace, so the streamed key and modifiers, in hex, identify a
        // failing row.
        EXPECT_EQ(platform::virtualKeyCode(c.qtKey, c.modifiers), c.expected)
            << "Qt key 0x" << std::hex << c.qtKey << " modifiers 0x" << c.modifiers.toInt();
        const QKeyEvent event(QEvent::KeyPress, c.qtKey, c.modifiers);
        EXPECT_EQ(platform::virtualKeyCode(event), c.expected);
    }
}

// The shift state is a sum of bits: Shift 1, Control 2, Alt 4. All three together give 7, and the
// keypad modifier adds nothing.
TEST(KeyCodes, ShiftStateAddsShiftControlAndAlt) {
    EXPECT_EQ(platform::shiftState(Qt::NoModifier), 0);
    EXPECT_EQ(platform::shiftState(Qt::ShiftModifier), 1);
    EXPECT_EQ(platform::shiftState(Qt::ControlModifier), 2);
    EXPECT_EQ(platform::shiftState(Qt::AltModifier), 4);
    EXPECT_EQ(platform::shiftState(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier), 7);
    EXPECT_EQ(platform::shiftState(Qt::KeypadModifier), 0);
}

} // namespace

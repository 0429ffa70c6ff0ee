// Text-box behaviour shared by every window: the whole text selected on focus, and Enter that
// moves on like Tab.
#pragma once

#include <cstdint>

class QLineEdit;

namespace framework {

// Selects the box's whole text (start 0, length of the text), so that typing replaces it.
void zqSelectAll(QLineEdit* box);

// The character code a KeyPress handler stores back as the typed character; 0 swallows the key.
// Enter (13): with the keep-Enter flag it stays 13; otherwise a Tab key press is queued for the
// focused control (it moves the focus on once the current handler has returned) and the answer
// is 0. With the upper-case flag, a to z become A to Z, in the argument and in the answer.
int zqKeyPress(std::int16_t& keyAscii, bool upperCase, bool keepEnter);

} // namespace framework

// The character a key press types, for windows that build a text from key codes.
//
// Key codes are virtual-key codes of a United States keyboard layout (platform/KeyCodes.h);
// the shift state adds 1 Shift, 2 Control, 4 Alt. Keys that type nothing give "". Some keys that
// type nothing give a character all the same (37, the left arrow, gives "%"; 46, Delete, gives
// "."), so callers handle those keys before asking.
#pragma once

#include <QString>
#include <cstdint>

namespace toolkit {

QString zqKeyCodeChar(std::int16_t keyCode, std::int16_t shiftState);

} // namespace toolkit

// The key code of a key event, as window handlers compare it (platform/KeyCodes.h).
#pragma once

#include "platform/KeyCodes.h"

class QKeyEvent;

namespace platform {

int virtualKeyCode(const QKeyEvent& event);

} // namespace platform

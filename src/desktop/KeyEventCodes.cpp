/*
 * Converts a Qt key event's key and modifiers into the shared key code.
 */
#include "desktop/KeyEventCodes.h"

#include <QKeyEvent>

namespace platform {

int virtualKeyCode(const QKeyEvent& event) {
    return virtualKeyCode(event.key(), event.modifiers());
}

} // namespace platform

// The message boxes a user sees: each box a modal QMessageBox over the active window, its buttons
// in the order asked, Enter on the default button and Esc or the close button giving the answer
// of a box dismissed without a choice.
#pragma once

#include "platform/MessageBoxes.h"

namespace platform {

// Makes the Qt boxes the service of every box while no other is installed. The program and the
// widget tests call it once, after the QApplication is made.
void useQtMessageBoxes();

} // namespace platform

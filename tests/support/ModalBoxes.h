// Scripted boxes that take the keyboard as the program's real boxes do, for widget tests where
// the focus around a box matters.
//
// While a box is up, a window of its own is the active window and holds the focus, so the window
// that asked has none. When the box closes, the activation comes back to that window later, as
// the window system's own event (the next settle() delivers it), not before the code that showed
// the box goes on: a control given the focus meanwhile gets it only with that activation, and a
// key press still on its way finds the focus nowhere.
#pragma once

#include "ScriptedBoxes.h"

namespace testsupport {

class ModalBoxes : public ScriptedBoxes {
public:
    platform::BoxAnswer show(const platform::BoxRequest& request) override;
};

} // namespace testsupport

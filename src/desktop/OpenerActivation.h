// A window of its own (a dialog, a modal window) hands the keyboard back when it closes: the
// window that was active when it was shown, its opener, becomes the active window again while it
// is still shown. Without this, where the keyboard goes depends on the window manager (and
// without one, on nothing: no window is active and keys reach nobody).
//
// Popups, tool tips and the splash window take no part: they never had the keyboard of a window.
#pragma once

namespace platform {

// Installs the hand-back for every window of the application; the first call installs it, later
// calls do nothing. Needs a QApplication.
void installOpenerActivation();

} // namespace platform

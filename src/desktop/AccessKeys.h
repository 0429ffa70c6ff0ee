// Access keys: Alt with a letter presses the button whose caption underlines that letter, as if
// the user had moved the focus to the button and pressed it.
//
// Many windows check their boxes when a button gets the focus, or when a box loses it; a press
// that left the focus where it was would act on what an earlier check left. So an access key
//  1. finds the shown and enabled button with that letter among the buttons of the window round
//     the focus (the work-area child that holds the focus, in a multiple-document window, as
//     Qt's own mnemonics do);
//  2. moves the focus to it, when it is a button that takes the focus at all: the box being left
//     gets its lost-focus handling and the button its got-focus handling, in that order and
//     before the key returns, exactly as with Tab;
//  3. presses it only if the focus stayed on it (a check that refused hands the focus back to
//     its box) and it is still shown and enabled. A button that never takes the focus is pressed
//     where the focus is, as a click on it does.
//
// The handling covers every window of the application once installed: windows in a work area,
// windows of their own and dialogs. It replaces Qt's own mnemonic handling for buttons, which
// presses on a timer without moving the focus. An Alt letter that no button takes is left to the
// menus and shortcuts; one that nothing takes never types into a text box.
#pragma once

class QAbstractButton;
class QWidget;

namespace platform {

// Installs the access-key handling for the application; the first call installs it, later calls
// do nothing. Needs a QApplication.
void installAccessKeys();

// The button that Alt+`key` (a Qt::Key of a printable character) presses when the focus stands
// on `focus`; null when none.
QAbstractButton* accessKeyButton(QWidget* focus, int key);

// Moves the focus to `button` and presses it as its access key does (steps 2 and 3 above).
void pressByAccessKey(QAbstractButton* button);

} // namespace platform

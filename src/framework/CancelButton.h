// The cancel button of a window: Esc clicks it while it is shown and enabled.
#pragma once

class QAbstractButton;
class QShortcut;
class QWidget;

namespace framework {

// Makes `button` the cancel button of `form` (the key acts while the focus is in the form).
QShortcut* setCancelButton(QWidget* form, QAbstractButton* button);

} // namespace framework

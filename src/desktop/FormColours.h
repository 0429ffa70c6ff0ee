// Colours given to a window's controls, set on the palette roles that the style paints each kind
// of control with: a button's face is its Button role and its caption ButtonText, a text box's
// field is Base and its text Text, and anything else (the window, a label) paints Window behind
// WindowText.
#pragma once

#include <QColor>

class QWidget;

namespace platform {

// Fills the control's background with `colour`.
void setBackColour(QWidget* control, const QColor& colour);

// Draws the control's text in `colour`.
void setForeColour(QWidget* control, const QColor& colour);

} // namespace platform

// The look shared by the list, maintenance and report windows: colours given as
// red + 256 × green + 65536 × blue numbers, and controls placed in twips. The form font is
// framework::formFont().
#pragma once

#include <QColor>
#include <QtGlobal>

class QWidget;

namespace framework {

QColor toColor(qint32 rgbLong);

// Places a control at Left, Top, Width, Height given in twips.
void placeTwips(QWidget* control, int left, int top, int width, int height);

// Fills the widget's background with a colour (the form, a label, a text box, a button's face).
void setBackground(QWidget* widget, qint32 rgbLong);

} // namespace framework

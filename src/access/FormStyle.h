// The look shared by the list, maintenance and report windows: colours given as
// red + 256 × green + 65536 × blue numbers, the form font, and controls placed in twips.
#pragma once

#include <QColor>
#include <QFont>
#include <QtGlobal>

class QWidget;

namespace netaccess {

QColor toColor(qint32 rgbLong);

// "MS Sans Serif" 8 points: the system's sans font at that size.
QFont formFont();

// Places a control at Left, Top, Width, Height given in twips.
void placeTwips(QWidget* control, int left, int top, int width, int height);

// Fills the widget's background with a colour (the form, a label, a text box).
void setBackground(QWidget* widget, qint32 rgbLong);

} // namespace netaccess

/*
 * Turns packed colour numbers and twip geometry into Qt colours and pixel placement.
 */
#include "framework/FormStyle.h"

#include "desktop/FormColours.h"
#include "platform/Twips.h"

#include <QWidget>

namespace framework {

QColor toColor(qint32 rgbLong) {
    // The low byte is red, then green, then blue: 0x0080FF gives red 255, green 128, blue 0.
    return QColor(rgbLong & 0xFF, (rgbLong >> 8) & 0xFF, (rgbLong >> 16) & 0xFF);
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left, top, width, height));
}

void setBackground(QWidget* widget, qint32 rgbLong) {
    platform::setBackColour(widget, toColor(rgbLong));
}

} // namespace framework

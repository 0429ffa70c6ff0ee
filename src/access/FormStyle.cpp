/*
 * Shared look helpers: long-colour conversion, the form font, twip placement and background fill.
 */
#include "access/FormStyle.h"

#include "platform/Twips.h"

#include <QFontDatabase>
#include <QLineEdit>
#include <QWidget>

namespace netaccess {

QColor toColor(qint32 rgbLong) {
    // Red is the low byte and bits above 24 are dropped. For example, 0xFF8000 gives red 0, green
    // 128 and blue 255.
    return QColor(rgbLong & 0xFF, (rgbLong >> 8) & 0xFF, (rgbLong >> 16) & 0xFF);
}

QFont formFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSize(8);
    return font;
}

void placeTwips(QWidget* control, int left, int top, int width, int height) {
    control->setGeometry(platform::twipsToPixels(left, top, width, height));
}

void setBackground(QWidget* widget, qint32 rgbLong) {
    QPalette palette = widget->palette();
    const QColor color = toColor(rgbLong);
    // A line edit paints its text area with Base, and other widgets paint with Window.
    palette.setColor(qobject_cast<QLineEdit*>(widget) ? QPalette::Base : QPalette::Window, color);
    widget->setPalette(palette);
    // Without auto-fill, the palette's background colour would not be painted.
    widget->setAutoFillBackground(true);
}

} // namespace netaccess

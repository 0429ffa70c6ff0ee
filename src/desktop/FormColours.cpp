/*
 * Sets a control's background or text colour by writing it into the palette role that the style
 * paints that kind of control with. The role is chosen by testing the control's class: a
 * QAbstractButton, a QLineEdit, or anything else.
 */
#include "FormColours.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QWidget>

namespace platform {

namespace {

bool isButton(const QWidget* control) {
    return qobject_cast<const QAbstractButton*>(control) != nullptr;
}

bool isTextBox(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) != nullptr;
}

} // namespace

// A button keeps auto-fill as it was, so only its face changes. A text box or any other control
// also gets auto-fill switched on, so that the role it was given is filled behind it.
void setBackColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    if (isButton(control)) {
        // The face only: the corners that the style rounds off show the window behind.
        palette.setColor(QPalette::Button, colour);
        control->setPalette(palette);
        return;
    }
    palette.setColor(isTextBox(control) ? QPalette::Base : QPalette::Window, colour);
    control->setPalette(palette);
    control->setAutoFillBackground(true);
}

void setForeColour(QWidget* control, const QColor& colour) {
    QPalette palette = control->palette();
    const QPalette::ColorRole role = isButton(control)    ? QPalette::ButtonText
                                     : isTextBox(control) ? QPalette::Text
                                                          : QPalette::WindowText;
    palette.setColor(role, colour);
    control->setPalette(palette);
}

} // namespace platform

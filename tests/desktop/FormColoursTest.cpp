// A colour given to a control goes to the palette role the style paints that kind of control
// with.
#include "desktop/FormColours.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Each row pairs a control with the background and foreground roles it must read back after the
// two setters run, and the autoFillBackground value it must then have. The push button is the only
// row expected to stay unfilled; the bare window is a row of its own.
TEST(FormColours, EachKindOfControlTakesTheRolesItsStylePaints) {
    const QColor back(192, 192, 192);
    const QColor fore(0, 0, 128);
    QWidget window;
    auto* button = new QPushButton(&window);
    auto* label = new QLabel(&window);
    auto* box = new QLineEdit(&window);
    const struct {
        QWidget* control;
        QPalette::ColorRole backRole;
        QPalette::ColorRole foreRole;
        // filled is the autoFillBackground value expected once the colours are set.
        bool filled;
    } cases[] = {
        {button, QPalette::Button, QPalette::ButtonText, false},
        {label, QPalette::Window, QPalette::WindowText, true},
        {box, QPalette::Base, QPalette::Text, true},
        {&window, QPalette::Window, QPalette::WindowText, true},
    };
    for (const auto& c : cases) {
        // All rows share one loop, so the control's class name (QPushButton, QLabel, QLineEdit,
        // QWidget) marks which row a failed expectation came from.
        SCOPED_TRACE(c.control->metaObject()->className());
        platform::setBackColour(c.control, back);
        platform::setForeColour(c.control, fore);
        EXPECT_EQ(c.control->palette().color(c.backRole), back);
        EXPECT_EQ(c.control->palette().color(c.foreRole), fore);
        // The fill flag is checked after both setters, so it is the state the pair leaves behind.
        EXPECT_EQ(c.control->autoFillBackground(), c.filled);
    }
}

} // namespace

// Driving windows as a user does, under the offscreen platform: keys to the focused control,
// clicks on controls found by their names, and pictures of windows on request.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace testsupport {

// Shows a window and waits until it is the active one.
void showActive(QWidget* window);

// The control named `name` inside `window`; fails the test when there is none.
template <typename Control = QWidget> Control* control(QWidget* window, const QString& name) {
    auto* found = window->findChild<Control*>(name);
    EXPECT_NE(found, nullptr) << "no control " << name.toStdString();
    return found;
}

// A key pressed and released on the focused control, then the events it posted.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Text typed into the focused control.
void type(const QString& text);
// A left click in the middle of the control.
void click(QWidget* control);
// Lets posted events run.
void settle();

QString focusName();

// Runs `act` on the next modal window once it is shown and active, inside that window's own event
// loop; `act` must close it. It looks each time the event loop runs, for as long as it takes: a
// test that ends while the window has not come fails.
void whenModalShown(std::function<void(QWidget* window)> act);

// The same, for a modal window that must be a Window.
template <typename Window> void whenModalShown(std::function<void(Window* window)> act) {
    whenModalShown([act](QWidget* shown) {
        auto* window = qobject_cast<Window*>(shown);
        if (!window) {
            ADD_FAILURE() << "the modal window is a " << shown->metaObject()->className();
            shown->close(); // never leave the test waiting
            return;
        }
        act(window);
    });
}

// Saves a picture of the window when QUORVANE_SHOTS names a folder.
void shoot(QWidget* window, const QString& name);

} // namespace testsupport

// The program's main window loaded on a sample working folder, with a way to reach windows that
// open modally, and what a window looks like while it stands: its client size, frame and the
// rectangles of its controls.
#pragma once

#include "ShellFixture.h"

#include "shell/frmPLKMAIN.h"

#include <QRect>
#include <QSize>
#include <QWidget>
#include <functional>
#include <map>

namespace shelltest {

// A window as the user meets it.
struct WindowLook {
    QString name;
    QSize client;            // pixels
    bool inWorkArea = false; // a child window of the main window
    bool fixedFrame = false; // the frame cannot be resized
    bool minimiseBox = false;
    bool maximiseBox = false;
    bool closeBox = false;
    QRect frame;                       // on the screen
    std::map<QString, QRect> controls; // pixels, in the client area
};

WindowLook lookAt(QWidget* window);

class ProgramWindows : public ShellFixture {
public:
    ProgramWindows();

    // Runs a menu command as choosing it does.
    void choose(const char* control);
    // The window of the active child of the main window.
    QWidget* activeChild() const;
    // Runs `act` on the next modal window once it stands active; `act` must close it.
    void whenModalShown(std::function<void(QWidget*)> act);

    shell::frmPLKMAIN main;
};

} // namespace shelltest

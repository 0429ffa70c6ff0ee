// A window whose loading failed.
#pragma once

#include <QString>

class QWidget;

namespace framework {

// Reports a window whose loading failed ("Error Displaying Form"), then strips the window down
// to its exit button: every control whose name does not begin with "tmr" is hidden (timers are
// no widgets and keep running), and the exit button, with the containers that hold it, is shown.
void zqFormLoadError(QWidget* window, QWidget* exitButton, const QString& windowName,
                     const QString& errorNumber, const QString& description);

} // namespace framework

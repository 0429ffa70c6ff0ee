// The shared failure and notice boxes of the windows.
#pragma once

#include <QString>

class QWidget;

namespace toolkit {

// The notice of a menu command that does nothing yet.
void zqOptionNotReady();

// Reports a window whose loading failed ("Error Displaying Form"), then strips the window down
// to its exit button: every control whose name does not begin with "tmr" is hidden (timers are
// no widgets and keep running), and the exit button, with the containers that hold it, is shown.
void zqFormLoadError(QWidget* window, QWidget* exitButton, const QString& windowName,
                     const QString& errorNumber, const QString& description);

// Reports a failed processing step ("Error During Processing"); `place` names where it failed.
void zqProcessError(const QString& place, const QString& errorNumber, const QString& description);

} // namespace toolkit

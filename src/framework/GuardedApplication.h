// The program's application object, with the last guard of its event dispatch.
//
// Every handler traps the failures it can meet and reports them in its window's own box, and
// leaves the window usable. A failure that leaves a handler all the same would unwind through
// Qt's event dispatch, which does not support exceptions, and end the program with every open
// window and unsaved edit. notify() is where Qt lets a program catch it: the guard reports it as
// "Error During Processing" with its number and description, at the receiving window and
// control, and the program goes on.
//
// The guard is a last resort, not a way to handle failures: the test programs set a watcher that
// fails the running test whenever the guard is reached, so that no window comes to rely on it.
#pragma once

#include "toolkit/TrappedError.h"

#include <QApplication>
#include <functional>

namespace framework {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Told of each failure the guard catches, with the place it was caught at, in place of the
    // box; empty (the default), the box is shown. Answers the watcher it replaces.
    using EscapeWatcher = std::function<void(const QString& place, const toolkit::TrappedError&)>;
    static EscapeWatcher setEscapeWatcher(EscapeWatcher watcher);

private:
    // The place a failure caught on its way to `receiver` is reported at: the window's name and
    // the control's, as "frmPLKURL02 cmdURTFill".
    static QString placeOf(const QObject* receiver);
};

} // namespace framework

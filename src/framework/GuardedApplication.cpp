/*
 * Wraps every event delivery in a catch-all. A failure thrown out of a handler is turned into a
 * report that names the window and control the event was headed for, or it is handed to a
 * replaceable watcher. The event then counts as handled. The watcher is one process-wide function
 * kept in a function-local static.
 */
#include "framework/GuardedApplication.h"

#include "toolkit/UserAction.h"

#include <QWidget>

namespace framework {

namespace {

GuardedApplication::EscapeWatcher& watcher() {
    static GuardedApplication::EscapeWatcher current;
    return current;
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        const toolkit::TrappedError error = toolkit::currentError();
        const QString place = placeOf(receiver);
        // When a watcher is set, it takes the failure instead of the box.
        if (watcher())
            watcher()(place, error);
        else
            toolkit::reportProcessError(place, error.number, error.description);
        return true; // the event is spent: nothing more is made of it
    }
}

GuardedApplication::EscapeWatcher GuardedApplication::setEscapeWatcher(EscapeWatcher next) {
    // The old watcher is moved out first so that the caller gets it back and can restore it later.
    EscapeWatcher previous = std::move(watcher());
    watcher() = std::move(next);
    return previous;
}

QString GuardedApplication::placeOf(const QObject* receiver) {
    if (!receiver)
        return QStringLiteral("Quorvane");
    QString place;
    if (const auto* widget = qobject_cast<const QWidget*>(receiver)) {
        const QWidget* window = widget->window();
        if (window && window != widget)
            place = window->objectName();
    }
    const QString name = receiver->objectName().isEmpty()
                             ? QString::fromLatin1(receiver->metaObject()->className())
                             : receiver->objectName();
    // A control named cmdOK in window frmMain gives "frmMain cmdOK"; an unnamed top-level window
    // gives its class name alone, since a window is its own window() and adds no prefix.
    return place.isEmpty() ? name : place + u' ' + name;
}

} // namespace framework

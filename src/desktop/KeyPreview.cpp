#include "KeyPreview.h"

#include "desktop/KeyEventCodes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace platform {

KeyPreview::KeyPreview(QWidget* window, KeyDownHandler keyDown)
    : QObject(window), window_(window), keyDown_(std::move(keyDown)) {
    // Key presses go to the focused control, not to the window, so the filter watches the
    // application and keeps the presses meant for this window.
    qApp->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (qApp)
        qApp->removeEventFilter(this);
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !enabled_ || !window_ || !keyDown_)
        return false;
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver)
        return false;
    // An unhandled press travels up to the parents as a copy; take it only where it starts: at
    // the focused control inside the window, or at the window when the focus is elsewhere.
    QWidget* focus = QApplication::focusWidget();
    const bool focusInside = focus && (focus == window_ || window_->isAncestorOf(focus));
    if (focusInside ? receiver != focus : receiver != window_)
        return false;
    auto* keyEvent = static_cast<QKeyEvent*>(event);
    if (keyEvent->key() == Qt::Key_Tab || keyEvent->key() == Qt::Key_Backtab)
        return false;
    int keyCode = virtualKeyCode(*keyEvent);
    if (keyCode == 0)
        return false;
    const QPointer<QWidget> focusBefore = focus;
    keyDown_(keyCode, shiftState(keyEvent->modifiers()));
    // A handler that moved the focus (a box or a window opened and closed, a control given the
    // focus) has made the press its own: the control it was meant for may no longer have the
    // focus, and a press that went on up to the parents would reach this window a second time,
    // as if it had started there while the focus was elsewhere.
    if (keyCode == 0 || QApplication::focusWidget() != focusBefore) {
        event->accept();
        return true;
    }
    return false;
}

} // namespace platform

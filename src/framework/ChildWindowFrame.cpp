/*
 * Hands the keyboard back when the active child frame closes or hides. hideEvent does so at once.
 * closeEvent watches the work area's viewport and acts when this frame is removed from it.
 * returnKeyboard prefers the opener, otherwise the most recently active child that is shown, not
 * minimised and not this frame.
 */
#include "framework/ChildWindowFrame.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QMdiArea>

namespace framework {

namespace {

bool canTakeKeyboard(const QMdiSubWindow* window, const QMdiSubWindow* leaving) {
    return window && window != leaving && window->isVisible() && !window->isMinimized();
}

} // namespace

ChildWindowFrame::ChildWindowFrame(QMdiSubWindow* opener) : opener_(opener) {}

void ChildWindowFrame::closeEvent(QCloseEvent* event) {
    QMdiArea* area = mdiArea();
    QWidget* areaViewport = parentWidget();
    // Only a frame that is the current child at the moment of its close hands the keyboard on.
    closingActive_ = area && areaViewport && area->currentSubWindow() == this;
    // An accepted close tells the work area's viewport that the frame leaves it.
    if (closingActive_)
        areaViewport->installEventFilter(this);
    QMdiSubWindow::closeEvent(event);
    if (areaViewport)
        areaViewport->removeEventFilter(this);
    // The flag is cleared here as well, so that a close that was refused leaves no hand-back
    // waiting.
    closingActive_ = false;
}

bool ChildWindowFrame::eventFilter(QObject* watched, QEvent* event) {
    // Only the removal of this very frame from its viewport counts. The flag is cleared before the
    // hand-back so that it runs once.
    if (closingActive_ && watched == parentWidget() && event->type() == QEvent::ChildRemoved &&
        static_cast<QChildEvent*>(event)->child() == this) {
        closingActive_ = false;
        returnKeyboard();
    }
    return QMdiSubWindow::eventFilter(watched, event);
}

void ChildWindowFrame::hideEvent(QHideEvent* event) {
    QMdiSubWindow::hideEvent(event);
    // Before the hide moves the focus on to the next control in the tab chain.
    QMdiArea* area = mdiArea();
    if (area && area->currentSubWindow() == this)
        returnKeyboard();
}

void ChildWindowFrame::returnKeyboard() {
    QMdiArea* area = mdiArea();
    if (!area)
        return;
    QMdiSubWindow* next = canTakeKeyboard(opener_, this) ? opener_.data() : nullptr;
    if (!next) {
        // The activation history lists the most recently activated child last, so walking it from
        // the back finds the newest one that can take the keyboard.
        const QList<QMdiSubWindow*> history = area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.rbegin(); it != history.rend() && !next; ++it) {
            if (canTakeKeyboard(*it, this))
                next = *it;
        }
    }
    if (next)
        area->setActiveSubWindow(next);
}

} // namespace framework

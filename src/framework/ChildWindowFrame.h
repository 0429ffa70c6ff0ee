// The frame of a window in the main window's work area. It remembers the child that was active
// when it opened, the window the user came from, and hands the keyboard back when it closes or
// hides while it is the active one: to that window while it is still open and shown, else to the
// child that was active most recently. The work area on its own would activate the next child in
// the order the children were created, a window the user may never have come from.
//
// On a close the keyboard moves while the frame leaves the work area, before the work area picks
// a child itself, so that no other child is activated in between (an activation refreshes a list
// window).
#pragma once

#include <QMdiSubWindow>
#include <QPointer>

class QMdiArea;

namespace framework {

class ChildWindowFrame : public QMdiSubWindow {
public:
    // `opener` is the active child of the work area the frame is about to join, or null.
    explicit ChildWindowFrame(QMdiSubWindow* opener);

protected:
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void returnKeyboard();

    QPointer<QMdiSubWindow> opener_;
    bool closingActive_ = false; // closing while the active child, not yet out of the work area
};

} // namespace framework

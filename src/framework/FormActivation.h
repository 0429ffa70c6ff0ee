// A window's Activate event: the window becomes the active one among the program's windows.
//
// For a child of the main window it is the main window's work area making it the active child
// when another child (or none) was active before; the work area losing and regaining the focus
// to a message box or a dialog is not an activation, since the same child stays the active one.
// For a window of its own it is the window system activating it.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

class QMdiSubWindow;
class QWidget;

namespace framework {

class FormActivation : public QObject {
    Q_OBJECT
public:
    FormActivation(QWidget* form, std::function<void()> activated);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void attach();
    void areaActivated(QMdiSubWindow* window);

    QWidget* form_;
    std::function<void()> activated_;
    bool attached_ = false;
    QPointer<QMdiSubWindow> child_;
    QPointer<QMdiSubWindow> lastActive_;
};

} // namespace framework

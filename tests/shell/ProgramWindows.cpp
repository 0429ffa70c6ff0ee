/*
 * Helpers for tests that drive the main window. lookAt takes a snapshot of one window's geometry
 * and frame buttons. The fixture loads the main window as admin and makes it active. choose runs a
 * menu command and lets events settle, and activeChild then returns the window that command made
 * active in the work area.
 */
#include "ProgramWindows.h"

#include "WidgetDriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>
#include <memory>

namespace shelltest {

WindowLook lookAt(QWidget* window) {
    WindowLook look;
    look.name = window->objectName();
    look.client = window->size();
    auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
    // A window hosted in the work area takes its frame, size limits and buttons from its
    // QMdiSubWindow; any other window takes them from itself.
    const QWidget* frame = sub ? static_cast<QWidget*>(sub) : window;
    look.inWorkArea = sub != nullptr;
    look.fixedFrame = frame->minimumSize() == frame->maximumSize();
    const Qt::WindowFlags flags = frame->windowFlags();
    look.minimiseBox = flags.testFlag(Qt::WindowMinimizeButtonHint);
    look.maximiseBox = flags.testFlag(Qt::WindowMaximizeButtonHint);
    look.closeBox = flags.testFlag(Qt::WindowCloseButtonHint);
    look.frame = QRect(frame->mapToGlobal(QPoint(0, 0)), frame->size());
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // Only named direct children count, in the window's own coordinates.
        if (!control->objectName().isEmpty() && control->parentWidget() == window)
            look.controls[control->objectName()] = control->geometry();
    }
    return look;
}

ProgramWindows::ProgramWindows() {
    main.setLogonNameSource([] { return QStringLiteral("admin"); });
    // load gives a value only on failure. timer1 is stopped so that it cannot fire while a test
    // runs.
    EXPECT_FALSE(main.load().has_value());
    main.showCentred();
    main.timer1()->stop();
    main.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main));
}

void ProgramWindows::choose(const char* control) {
    main.runCommand(QString::fromLatin1(control));
    testsupport::settle();
}

QWidget* ProgramWindows::activeChild() const {
    QMdiSubWindow* sub = main.mdiArea()->activeSubWindow();
    return sub ? sub->widget() : nullptr;
}

void ProgramWindows::whenModalShown(std::function<void(QWidget*)> act) {
    testsupport::whenModalShown(std::move(act));
}

} // namespace shelltest

#include "framework/ChildWindows.h"

#include "framework/ChildWindowFrame.h"

#include "platform/Twips.h"

#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>

namespace framework {

namespace {

QMdiSubWindow* frameOf(const QWidget* child) {
    return qobject_cast<QMdiSubWindow*>(child->parentWidget());
}

Qt::WindowFlags flagsFor(ChildFrame frame) {
    Qt::WindowFlags flags = Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                            Qt::WindowCloseButtonHint;
    if (frame == ChildFrame::Maximisable)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// What the frame adds round its window: borders and title bar, known once it stands in its work
// area (a frame without a parent has no title bar yet).
QSize frameExtent(const QMdiSubWindow* sub) {
    const QMargins margins = sub->contentsMargins();
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

} // namespace

QMdiArea* workAreaOf(QWidget* window) {
    for (const QWidget* w = window; w; w = w->parentWidget()) {
        if (auto* sub = qobject_cast<const QMdiSubWindow*>(w))
            return sub->mdiArea();
    }
    return nullptr;
}

void embedChildWindow(QMdiArea* area, QWidget* child, ChildFrame frame) {
    if (!area)
        return;
    // The window's own size is its client area; the frame adds its title bar and borders.
    const QSize client = child->testAttribute(Qt::WA_Resized) ? child->size() : child->sizeHint();
    // The child active now is the window the user opens this one from.
    auto* sub = new ChildWindowFrame(area->currentSubWindow());
    sub->setAttribute(Qt::WA_DeleteOnClose);
    // Moving the child into its frame forgets the control that its load step gave the focus.
    QWidget* focus = child->focusWidget();
    sub->setWidget(child);
    area->addSubWindow(sub, flagsFor(frame));
    if (focus)
        focus->setFocus();
    const QSize outer = client + frameExtent(sub);
    if (frame == ChildFrame::Fixed)
        sub->setFixedSize(outer);
    else
        sub->resize(outer);
}

int frameHeightTwips(const QWidget* child) {
    if (const QMdiSubWindow* sub = frameOf(child))
        return platform::pixelsToTwips(sub->height());
    return platform::pixelsToTwips(child->frameGeometry().height());
}

int frameWidthTwips(const QWidget* child) {
    if (const QMdiSubWindow* sub = frameOf(child))
        return platform::pixelsToTwips(sub->width());
    return platform::pixelsToTwips(child->frameGeometry().width());
}

void moveChildWindow(QWidget* child, int topTwips, int leftTwips) {
    const QPoint at(platform::twipsToPixels(leftTwips), platform::twipsToPixels(topTwips));
    if (QMdiSubWindow* sub = frameOf(child))
        sub->move(at);
    else
        child->move(at);
}

void showChildWindow(QWidget* child) {
    if (QMdiSubWindow* sub = frameOf(child)) {
        sub->show();
        if (QMdiArea* area = sub->mdiArea())
            area->setActiveSubWindow(sub);
        return;
    }
    child->show();
    child->raise();
    child->activateWindow();
}

void openCentred(QMdiArea* area, QWidget* child, ChildFrame frame, int mainHeight, int mainWidth) {
    embedChildWindow(area, child, frame);
    moveChildWindow(child, (mainHeight - frameHeightTwips(child)) / 2,
                    (mainWidth - frameWidthTwips(child)) / 2);
    showChildWindow(child);
}

void showModalUntilClosed(QWidget* window) {
    QPointer<QWidget> open(window);
    QEventLoop loop;
    QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    window->raise();
    window->activateWindow();
    if (open)
        loop.exec();
}

void closeChildWindow(QWidget* child) {
    if (QMdiSubWindow* sub = frameOf(child))
        sub->close();
    else
        child->close();
}

} // namespace framework

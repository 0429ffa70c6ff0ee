/*
 * Calls a callback each time a form becomes the active one. A form inside an MDI area is followed
 * through the area's subWindowActivated signal, hooked up at its first Show. A top-level form is
 * followed through its WindowActivate events. The filter never consumes an event.
 */
#include "framework/FormActivation.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

namespace framework {

FormActivation::FormActivation(QWidget* form, std::function<void()> activated)
    : QObject(form), form_(form), activated_(std::move(activated)) {
    form_->installEventFilter(this);
}

bool FormActivation::eventFilter(QObject* watched, QEvent* event) {
    if (watched == form_) {
        if (event->type() == QEvent::Show && !attached_)
            attach();
        else if (event->type() == QEvent::WindowActivate && form_->isWindow() && activated_)
            activated_();
    }
    return false;
}

void FormActivation::attach() {
    attached_ = true;
    // Looked up at the first Show rather than in the constructor, so a subwindow the form was put
    // into after construction is still found.
    auto* child = qobject_cast<QMdiSubWindow*>(form_->parentWidget());
    QMdiArea* area = child ? child->mdiArea() : nullptr;
    if (!area)
        return;
    child_ = child;
    connect(area, &QMdiArea::subWindowActivated, this, &FormActivation::areaActivated);
    if (area->activeSubWindow() == child)
        areaActivated(child);
}

void FormActivation::areaActivated(QMdiSubWindow* window) {
    // lastActive_ remembers the subwindow last seen, so the area re-announcing the same subwindow
    // calls nothing.
    if (!window || window == lastActive_)
        return;
    lastActive_ = window;
    if (window == child_ && activated_)
        activated_();
}

} // namespace framework

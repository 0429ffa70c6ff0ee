/*
 * Binds Esc on a form to a button. The shortcut fires while the focus is anywhere in the form, and
 * clicks the button only while it still exists, is shown and is enabled.
 */
#include "framework/CancelButton.h"

#include <QAbstractButton>
#include <QPointer>
#include <QShortcut>

namespace framework {

QShortcut* setCancelButton(QWidget* form, QAbstractButton* button) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), form);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    // With a guarded pointer, Esc does nothing once the button has been deleted, rather than
    // touching a freed object.
    QPointer<QAbstractButton> target(button);
    QObject::connect(escape, &QShortcut::activated, form, [target] {
        if (target && target->isVisible() && target->isEnabled())
            target->click();
    });
    return escape;
}

} // namespace framework

#include "framework/FormLoadError.h"

#include "platform/MessageBoxes.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QWidget>

namespace framework {

namespace {

// Esc and Enter on the exit button of a window that failed to load click it, also in a window
// whose cancel key was never set up because its load stopped first.
class ExitButtonKeys : public QObject {
public:
    explicit ExitButtonKeys(QAbstractButton* button) : QObject(button), button_(button) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != button_ || event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Escape && key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        button_->click();
        return true;
    }

private:
    QAbstractButton* button_;
};

// The failed window keeps the keyboard: its exit button takes the focus, so Esc and Enter do not
// reach the window that stood in front before.
void giveKeyboardTo(QWidget* exitButton) {
    exitButton->setFocusPolicy(Qt::StrongFocus);
    if (auto* button = qobject_cast<QAbstractButton*>(exitButton)) {
        if (!button->findChild<ExitButtonKeys*>(QString(), Qt::FindDirectChildrenOnly))
            button->installEventFilter(new ExitButtonKeys(button));
    }
    exitButton->setFocus(Qt::OtherFocusReason);
}

} // namespace

using platform::BoxButtons;
using platform::BoxIcon;

void zqFormLoadError(QWidget* window, QWidget* exitButton, const QString& windowName,
                     const QString& errorNumber, const QString& description) {
    platform::messageBox(
        QStringLiteral("Error Loading Form: ") + windowName + QStringLiteral("\n\n") +
            QStringLiteral("Error Number: ") + errorNumber + QStringLiteral("\n\n") +
            QStringLiteral("Error Description: ") + description,
        BoxButtons::Ok, BoxIcon::Critical, QStringLiteral("Error Displaying Form"));
    const QList<QWidget*> controls = window->findChildren<QWidget*>();
    for (QWidget* control : controls) {
        if (exitButton && exitButton->isAncestorOf(control))
            continue;
        if (!control->objectName().startsWith(QStringLiteral("tmr")))
            control->setVisible(false);
    }
    if (!exitButton)
        return;
    for (QWidget* w = exitButton; w && w != window; w = w->parentWidget())
        w->setVisible(true);
    giveKeyboardTo(exitButton);
}

} // namespace framework

#include "ErrorReports.h"

#include "platform/MessageBoxes.h"

#include <QWidget>

namespace toolkit {

using platform::BoxButtons;
using platform::BoxIcon;

void zqOptionNotReady() {
    platform::messageBox(QStringLiteral("Development is Pending on this Option."), BoxButtons::Ok,
                         BoxIcon::Information, QStringLiteral("Option Not Ready"));
}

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
}

void zqProcessError(const QString& place, const QString& errorNumber, const QString& description) {
    platform::messageBox(QStringLiteral("Error Encountered In Form: ") + place + u'\n' +
                             QStringLiteral("Error: ") + errorNumber + u'\n' + description,
                         BoxButtons::Ok, BoxIcon::Critical,
                         QStringLiteral("Error During Processing"));
}

} // namespace toolkit

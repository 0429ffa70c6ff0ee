/*
 * Shows the shared message boxes: an information notice for unfinished menu options and a critical
 * box for a failed processing step.
 */
#include "ErrorReports.h"

#include "platform/MessageBoxes.h"

namespace toolkit {

using platform::BoxButtons;
using platform::BoxIcon;

void zqOptionNotReady() {
    platform::messageBox(QStringLiteral("Development is Pending on this Option."), BoxButtons::Ok,
                         BoxIcon::Information, QStringLiteral("Option Not Ready"));
}

void zqProcessError(const QString& place, const QString& errorNumber, const QString& description) {
    // The box has three lines: where it failed, the error number, and the description.
    platform::messageBox(QStringLiteral("Error Encountered In Form: ") + place + u'\n' +
                             QStringLiteral("Error: ") + errorNumber + u'\n' + description,
                         BoxButtons::Ok, BoxIcon::Critical,
                         QStringLiteral("Error During Processing"));
}

} // namespace toolkit

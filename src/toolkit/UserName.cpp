/*
 * Returns the logon name. On any exception it shows the trapped error in a box and returns "Guest"
 * in its place.
 */
#include "UserName.h"

#include "TrappedError.h"

#include "platform/LogonName.h"
#include "platform/MessageBoxes.h"

namespace toolkit {

QString zqUserName() {
    try {
        return platform::logonName();
    } catch (...) {
        const TrappedError error = currentError();
        // The number is joined straight to the description, with no separator: 51 and "Internal
        // error" read "...zqUserName() 51Internal error".
        platform::messageBox(QStringLiteral("Error in Function zqUserName() ") +
                                 QString::number(error.number) + error.description,
                             platform::BoxButtons::Ok, platform::BoxIcon::None,
                             platform::applicationTitle());
        return QStringLiteral("Guest");
    }
}

} // namespace toolkit

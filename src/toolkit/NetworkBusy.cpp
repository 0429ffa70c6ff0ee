#include "NetworkBusy.h"

#include "filedb/DbError.h"
#include "platform/MessageBoxes.h"
#include "toolkit/UserAction.h"

namespace toolkit {

bool isNetworkBusy(const filedb::DbError& error) {
    return error.code() == filedb::ErrorCode::FileLocked ||
           error.code() == filedb::ErrorCode::CouldNotUpdateLocked;
}

void reportNetworkBusy(const QString& title) {
    if (!lockReportDue())
        return; // the action has said so already
    platform::messageBox(QStringLiteral("The network database is busy: another user is saving "
                                        "changes.\nPlease try again in a moment."),
                         platform::BoxButtons::Ok, platform::BoxIcon::Critical, title);
}

} // namespace toolkit

/*
 * Counts nested user actions per thread, so that the first lock refusal in an outermost action is
 * reported and later ones are not. Process errors go either to the busy box or to zqProcessError,
 * depending on whether the error number is a lock refusal.
 */
#include "toolkit/UserAction.h"

#include "toolkit/ErrorReports.h"
#include "toolkit/NetworkBusy.h"

#include "filedb/DbError.h"

namespace toolkit {

namespace {

struct RunningAction {
    int depth = 0;
    bool lockReported = false;
};

// thread_local: each thread counts its own actions, starting from depth 0.
thread_local RunningAction action;

} // namespace

UserAction::UserAction() {
    // Only the outermost action clears the flag, so every nested action shares its report.
    if (action.depth++ == 0)
        action.lockReported = false;
}

UserAction::~UserAction() {
    --action.depth;
}

bool isLockRefusal(int errorNumber) {
    return errorNumber == static_cast<int>(filedb::ErrorCode::FileLocked) ||
           errorNumber == static_cast<int>(filedb::ErrorCode::CouldNotUpdateLocked);
}

bool isLockRefusal(const filedb::DbError& error) {
    return isLockRefusal(error.number());
}

bool lockReportDue() {
    if (action.depth == 0)
        return true;
    if (action.lockReported)
        return false;
    // The first caller within an action sets the flag and gets true. Every later caller gets false
    // until the depth returns to zero and a new outermost action clears it.
    action.lockReported = true;
    return true;
}

void reportProcessError(const QString& place, int errorNumber, const QString& description) {
    if (isLockRefusal(errorNumber)) {
        // Passing, not a fault: the busy box, under the title of the report it stands for.
        reportNetworkBusy(QStringLiteral("Error During Processing"));
        return;
    }
    zqProcessError(place, QString::number(errorNumber), description);
}

} // namespace toolkit

// One user action of a window (a key, a click, a command, a timer's reload): its statements share
// one wait for other programs' locks (filedb/LockWait.h), and a lock that refuses them is
// reported once, however many of its steps meet it.
#pragma once

#include "filedb/LockWait.h"

#include <QString>

namespace filedb {
class DbError;
}

namespace toolkit {

// Lives for the action; actions nest, and the outermost one owns the wait and the report.
class UserAction {
public:
    UserAction();
    ~UserAction();
    UserAction(const UserAction&) = delete;
    UserAction& operator=(const UserAction&) = delete;

private:
    filedb::ActionLockWait wait_;
};

// The failure is a lock that another program holds (on a read or on a write).
bool isLockRefusal(const filedb::DbError& error);
bool isLockRefusal(int errorNumber);

// Whether a lock refusal is to be reported now: once per action (always outside one). Every box
// that reports a lock asks first.
bool lockReportDue();

// zqProcessError, except for a lock refusal: that is the busy box (NetworkBusy.h), once per
// action.
void reportProcessError(const QString& place, int errorNumber, const QString& description);

} // namespace toolkit

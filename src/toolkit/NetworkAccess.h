// Who may open the windows that change the network database, and run the definition update.
//
// The rule is USERLIST's (toolkit/AdministratorRule.h): with administrators, only they; without
// any, anyone. It decides only from what it read. A network database
// that is not there lets the window open, to report its own load failure: with no file there is
// nothing it could change. A file that another program holds is waited for, each time at most the
// engine's lock wait (filedb::DbEngine::lockWait, two seconds): once when the file is opened and
// once when USERLIST is read, in one read transaction. A lock held throughout is met at the open,
// so the user hears after one wait; only a lock let go and taken again in between costs two.
// Still held, the window does not open and the user is told the database is busy. Any other
// failure to read (a damaged file or table, a network database without USERLIST) refuses too.
#pragma once

#include "toolkit/TrappedError.h"

#include <QString>

namespace toolkit {

enum class NetworkAccess {
    NoAdministrators, // no user is an administrator: open
    Administrator,    // the logon user is an administrator: open
    NotAdministrator, // administrators exist and the logon user is none of them: refused
    NoDatabase,       // no network database to open: open, the window reports it
    Busy,             // another program held the file past the lock wait: refused
    Unreadable,       // the network database or its USERLIST cannot be read (or is not there):
                      // refused
};

// Reads USERLIST of the network database at `networkDatabasePath` (its full path, or a blank or
// error marker when it could not be found) and decides for `logonName`. For Busy and Unreadable,
// `failure` (when given) receives the engine's failure.
NetworkAccess checkNetworkAccess(const QString& networkDatabasePath, const QString& logonName,
                                 TrappedError* failure = nullptr);

// True when the decision lets the window open.
bool opensWindow(NetworkAccess access);

} // namespace toolkit

// Who may open the windows that change the network database.
//
// The rule: when USERLIST holds at least one user whose ADMIN is True, the logon name, lower-cased,
// must be one of those users (user names compare without regard to letter case, as the USERNAME
// index does). When no user is an administrator (a network database in its first use) anyone may;
// when the network database cannot be read, the window is let through to report its own load
// failure. An empty logon name is nobody, so it is never an administrator.
#pragma once

#include <QString>

namespace shell {

enum class NetworkAccess {
    NoAdministrators, // no user is an administrator: open
    Administrator,    // the logon user is an administrator: open
    NotAdministrator, // administrators exist and the logon user is none of them: refused
    Unreadable,       // the network database or its USERLIST cannot be read: open
};

// Reads USERLIST of the network database at `networkDatabasePath` (its full path, or a blank or
// error marker when it could not be found) and decides for `logonName`.
NetworkAccess checkNetworkAccess(const QString& networkDatabasePath, const QString& logonName);

// True when the decision lets the window open.
bool opensWindow(NetworkAccess access);

} // namespace shell

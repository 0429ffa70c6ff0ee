// Who may change the network database, as USERLIST says.
//
// When USERLIST holds at least one user whose ADMIN is True, the logon name, lower-cased, must
// be one of those users (user names compare without regard to letter case, as the USERNAME index
// does). When no user is an administrator, or the network database has no USERLIST yet (its
// first use), anyone may. An empty logon name is nobody, so it is never an administrator.
//
// The rule decides only from what it read: a failure to read is the caller's to report, never a
// reason to let anyone in.
#pragma once

#include "filedb/Workspace.h"

#include <QString>

namespace netaccess {

enum class AdministratorRule {
    NoAdministrators, // no user is an administrator: anyone may
    Administrator,    // the logon user is an administrator
    NotAdministrator, // administrators exist and the logon user is none of them: refused
};

// Reads USERLIST of `database` and decides for `logonName`. Engine failures (a file that another
// program holds, a damaged table) reach the caller; a database without USERLIST has no
// administrators.
AdministratorRule administratorRule(filedb::Database& database, const QString& logonName);

} // namespace netaccess

// Who may change the network database, as USERLIST says.
//
// When USERLIST holds at least one user whose ADMIN is True, the logon name, lower-cased, must
// be one of those users (user names compare without regard to letter case, as the USERNAME index
// does). When no user is an administrator (the network database's first use), anyone may. An
// empty logon name is nobody, so it is never an administrator. A network database without
// USERLIST is damaged: the rule cannot be read there, and lets nobody in.
//
// The rule reads only the two fields it decides on, UserName and ADMIN: whatever another field
// holds (a blob in REMARKS, a number no Long can be in USERTAG) never stops it. A value of those
// two that is not of its field's type never lets anyone in: an ADMIN that cannot be read may be
// True, so the list has an administrator, but never the logon user; a UserName that cannot be
// read names nobody. A failure to read the table at all is the caller's to report, never a reason
// to let anyone in.
#pragma once

#include "filedb/Workspace.h"

#include <QString>

namespace toolkit {

enum class AdministratorRule {
    NoAdministrators, // no user is an administrator: anyone may
    Administrator,    // the logon user is an administrator
    NotAdministrator, // administrators exist and the logon user is none of them: refused
};

// Reads USERLIST of `database` and decides for `logonName`. Engine failures (a file that another
// program holds, a damaged table, no USERLIST at all) reach the caller. Inside a write
// transaction the decision holds until it commits.
AdministratorRule administratorRule(filedb::Database& database, const QString& logonName);

// Whether the decision lets the logon user change the network database.
inline bool mayChangeNetwork(AdministratorRule rule) {
    return rule != AdministratorRule::NotAdministrator;
}

// The text that tells `logonName` that the rule refused him.
QString accessDeniedText(const QString& logonName);

// The critical box with that text, titled `title` (for example "Access Denied").
void reportAccessDenied(const QString& logonName, const QString& title);

// Thrown by checkAdministrator when the rule refuses the logon user.
struct AccessDenied {
    QString logonName;
};

// The check that a write to the network database makes first inside its own transaction, so that
// the decision holds for everything it stores: throws AccessDenied when the rule, for the user
// list as it stands now, refuses `logonName`. A window opened while the rule let its user in
// stores nothing once another program has made someone else administrator or demoted him.
void checkAdministrator(filedb::Database& database, const QString& logonName);

} // namespace toolkit

// Who may run the definition update and the refresh: the administrator rule of the network
// database's user list (toolkit/AdministratorRule.h), asked when a run begins and again inside
// the run's writes, so that a user whom another program demoted, or whose list another program
// gave an administrator, while the window stood open changes nothing more.
//
// The network database is one of the update's targets and holds the list the rule reads: inside
// a write transaction on that file the rule is read through the same connection, so the decision
// holds until the change commits. Any other file is written after the rule was read through a
// connection of its own, by the check of the main window's menu commands
// (toolkit/NetworkAccess.h): a network database that is not there has no list to ask; one that
// another program holds, or whose list cannot be read, refuses.
#pragma once

#include "filedb/Workspace.h"
#include "toolkit/TrappedError.h"

#include <QString>
#include <functional>

namespace dbupdate {

// Thrown by RunRight's checks. The run that meets it ends as stopped and writes nothing more.
struct RunRefused {
    QString logonName;
    bool denied = true;            // the rule refused the user; false: it could not be read
    toolkit::TrappedError failure; // why it could not be read
};

// Shows the refusal's box: "Access Denied" with the user's name, or the failure to read the rule
// as "Error During Processing" at `place`.
void reportRunRefused(const RunRefused& refusal, const QString& place);

class RunRight {
public:
    // No network database to ask: every check passes.
    RunRight() = default;
    // `networkDatabase` is the full path of VKTNET.MDB (zqNetPath's answer: blank or "ERROR" when
    // there is none); `logonName` names the user the rule is asked for.
    RunRight(QString networkDatabase, std::function<QString()> logonName);
    // The program's: VKTNET.MDB as zqNetPath finds it from `networkFolder`, for the account's
    // logon name (zqUserName).
    static RunRight forNetworkFolder(const QString& networkFolder);

    // The rule as the user list stands now, read through a connection of its own.
    void check() const;
    // The rule read through `network`, a connection to the network database itself, inside its
    // write transaction.
    void checkThrough(filedb::Database& network) const;
    // Whether `path` is the network database's file, under whatever name.
    bool isNetworkDatabase(const QString& path) const;

private:
    QString logonName() const { return logonName_ ? logonName_() : QString(); }

    QString networkDatabase_;
    std::function<QString()> logonName_;
};

} // namespace dbupdate

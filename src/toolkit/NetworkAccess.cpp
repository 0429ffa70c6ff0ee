/*
 * Decides whether a network-database window may open for a user by reading the administrator rule
 * in a workspace of its own. It maps each outcome onto NetworkAccess, and opensWindow then turns
 * that decision into yes or no. The workspace is closed whether the read succeeds or fails, since
 * neither catch rethrows.
 */
#include "toolkit/NetworkAccess.h"

#include "filedb/FileDb.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/FieldValues.h"
#include "toolkit/UserAction.h"
#include "toolkit/Workspaces.h"

namespace toolkit {

namespace {

NetworkAccess fromRule(toolkit::AdministratorRule rule) {
    switch (rule) {
    case toolkit::AdministratorRule::NoAdministrators:
        return NetworkAccess::NoAdministrators;
    case toolkit::AdministratorRule::Administrator:
        return NetworkAccess::Administrator;
    case toolkit::AdministratorRule::NotAdministrator:
        break;
    }
    // NotAdministrator ends here, and so does any value outside the three named rules.
    return NetworkAccess::NotAdministrator;
}

} // namespace

NetworkAccess checkNetworkAccess(const QString& networkDatabasePath, const QString& logonName,
                                 toolkit::TrappedError* failure) {
    // "ERROR" is the marker that zqNetPath answers when its own lookup failed.
    if (toolkit::zqIsBlank(networkDatabasePath) || networkDatabasePath == u"ERROR")
        return NetworkAccess::NoDatabase;
    filedb::Workspace workspace = toolkit::createWorkspace(QStringLiteral("wksNETACCESS"));
    NetworkAccess access = NetworkAccess::Unreadable;
    try {
        filedb::Database db = workspace.openDatabase(networkDatabasePath);
        access = fromRule(toolkit::administratorRule(db, logonName));
        db.close();
    } catch (const filedb::DbError& error) {
        // A file that disappears between the path lookup and the open counts as no database, and a
        // lock held past the wait counts as busy. Every caught failure is written to failure when
        // one is given, including the NoDatabase case.
        if (error.code() == filedb::ErrorCode::FileNotFound)
            access = NetworkAccess::NoDatabase;
        else
            access =
                toolkit::isLockRefusal(error) ? NetworkAccess::Busy : NetworkAccess::Unreadable;
        if (failure)
            *failure = toolkit::TrappedError{error.number(), error.description()};
    } catch (...) {
        access = NetworkAccess::Unreadable;
        if (failure)
            *failure = toolkit::currentError();
    }
    workspace.close();
    return access;
}

bool opensWindow(NetworkAccess access) {
    switch (access) {
    case NetworkAccess::NoAdministrators:
    case NetworkAccess::Administrator:
    case NetworkAccess::NoDatabase:
        return true;
    case NetworkAccess::NotAdministrator:
    case NetworkAccess::Busy:
    case NetworkAccess::Unreadable:
        break;
    }
    return false;
}

} // namespace toolkit

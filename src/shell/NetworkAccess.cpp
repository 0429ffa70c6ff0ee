/*
 * Decides network access by reading each USERLIST row once and recording two facts: whether any
 * row is an administrator, and whether one of those administrators has the logon name. Any failure
 * while opening or reading closes the workspace and answers Unreadable.
 */
#include "NetworkAccess.h"

#include "filedb/FileDb.h"
#include "toolkit/FieldValues.h"
#include "toolkit/TableNames.h"
#include "toolkit/Workspaces.h"

namespace shell {

NetworkAccess checkNetworkAccess(const QString& networkDatabasePath, const QString& logonName) {
    if (toolkit::zqIsBlank(networkDatabasePath) || networkDatabasePath == u"ERROR")
        return NetworkAccess::Unreadable;
    const QString user = logonName.toLower();
    bool anyAdministrator = false;
    bool userIsAdministrator = false;
    filedb::Workspace workspace = toolkit::createWorkspace(QStringLiteral("wksNETACCESS"));
    try {
        filedb::Database db = workspace.openDatabase(networkDatabasePath);
        filedb::Recordset users = db.openRecordset(toolkit::tables::kUserList);
        // A table recordset opens on its first record, or at its end when it is empty.
        for (; !users.eof(); users.moveNext()) {
            const filedb::Value admin = users.collect(QStringLiteral("ADMIN"));
            // A Null ADMIN counts as not an administrator.
            if (admin.isNull() || !admin.toBool())
                continue;
            anyAdministrator = true;
            const filedb::Value name = users.collect(QStringLiteral("UserName"));
            // An empty logon name never matches, and a row with a Null user name is not matched,
            // though it still counts as an administrator.
            if (!user.isEmpty() && !name.isNull() &&
                name.toString().compare(user, Qt::CaseInsensitive) == 0)
                userIsAdministrator = true;
        }
        users.close();
        db.close();
    } catch (...) {
        workspace.close();
        return NetworkAccess::Unreadable;
    }
    workspace.close();
    if (!anyAdministrator)
        return NetworkAccess::NoAdministrators;
    return userIsAdministrator ? NetworkAccess::Administrator : NetworkAccess::NotAdministrator;
}

bool opensWindow(NetworkAccess access) {
    return access != NetworkAccess::NotAdministrator;
}

} // namespace shell

#include "access/AdministratorRule.h"

#include "filedb/DbError.h"
#include "filedb/Recordset.h"
#include "toolkit/TableNames.h"

namespace netaccess {

AdministratorRule administratorRule(filedb::Database& database, const QString& logonName) {
    const QString user = logonName.toLower();
    bool anyAdministrator = false;
    bool userIsAdministrator = false;
    // One read transaction: the users are all read from one state of the file.
    filedb::ReadScope scope(database);
    filedb::Recordset users;
    try {
        users = database.openRecordset(toolkit::tables::kUserList);
    } catch (const filedb::DbError& error) {
        if (error.code() == filedb::ErrorCode::TableNotFound)
            return AdministratorRule::NoAdministrators;
        throw;
    }
    // A table recordset opens on its first record, or at its end when it is empty.
    for (; !users.eof(); users.moveNext()) {
        const filedb::Value admin = users.collect(QStringLiteral("ADMIN"));
        if (admin.isNull() || !admin.toBool())
            continue;
        anyAdministrator = true;
        const filedb::Value name = users.collect(QStringLiteral("UserName"));
        if (!user.isEmpty() && !name.isNull() &&
            name.toString().compare(user, Qt::CaseInsensitive) == 0)
            userIsAdministrator = true;
    }
    users.close();
    if (!anyAdministrator)
        return AdministratorRule::NoAdministrators;
    return userIsAdministrator ? AdministratorRule::Administrator
                               : AdministratorRule::NotAdministrator;
}

} // namespace netaccess

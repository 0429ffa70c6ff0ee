#include "toolkit/AdministratorRule.h"

#include "toolkit/TableNames.h"

#include "platform/MessageBoxes.h"

namespace toolkit {

AdministratorRule administratorRule(filedb::Database& database, const QString& logonName) {
    const QString user = logonName.toLower();
    bool anyAdministrator = false;
    bool userIsAdministrator = false;
    // One statement: the users are all read from one state of the file. A network database
    // without USERLIST is damaged, not new (every network database is made with one): its
    // failure reaches the caller like any other, and lets nobody in.
    database.scanFields(tables::kUserList, {QStringLiteral("UserName"), QStringLiteral("ADMIN")},
                        [&](const filedb::Database::FieldsRow& row) {
                            const std::optional<filedb::Value>& name = row[0];
                            const std::optional<filedb::Value>& admin = row[1];
                            if (admin && (admin->isNull() || !admin->toBool()))
                                return;
                            anyAdministrator =
                                true; // also an ADMIN that cannot be read: it may be True
                            if (admin && name && !name->isNull() && !user.isEmpty() &&
                                name->toString().compare(user, Qt::CaseInsensitive) == 0)
                                userIsAdministrator = true;
                        });
    if (!anyAdministrator)
        return AdministratorRule::NoAdministrators;
    return userIsAdministrator ? AdministratorRule::Administrator
                               : AdministratorRule::NotAdministrator;
}

QString accessDeniedText(const QString& logonName) {
    return QStringLiteral("Access Denied.\nThe User ") + logonName +
           QStringLiteral(" is denied access to this process.  For permission to access this "
                          "process contact your network administrator.");
}

void reportAccessDenied(const QString& logonName, const QString& title) {
    platform::messageBox(accessDeniedText(logonName), platform::BoxButtons::Ok,
                         platform::BoxIcon::Critical, title);
}

void checkAdministrator(filedb::Database& database, const QString& logonName) {
    if (!mayChangeNetwork(administratorRule(database, logonName)))
        throw AccessDenied{logonName};
}

} // namespace toolkit

/*
 * Grants administrator rights in a network database's USERLIST inside one workspace transaction.
 * An existing row, found by seeking the lower-cased name on the USERNAME index, is edited;
 * otherwise a new row is added. Both paths then set ADMIN and share the final update, close and
 * commit.
 */
#include "Administrator.h"

#include "filedb/FileDb.h"

namespace sample {

using filedb::Value;

void makeAdministrator(const QString& networkDatabase, const QString& userName) {
    const QString name = userName.trimmed().toLower();
    if (name.isEmpty())
        return;
    filedb::Workspace ws =
        filedb::DbEngine::createWorkspace(QStringLiteral("wksSAMPLE"), QStringLiteral("admin"), QString());
    filedb::Database db = ws.openDatabase(networkDatabase);
    filedb::Transaction transaction(ws);
    filedb::Recordset users = db.openRecordset(QStringLiteral("USERLIST"));
    users.setIndex(QStringLiteral("USERNAME"));
    users.seek(QStringLiteral("="), {name});
    if (!users.noMatch()) {
        users.edit();
    } else {
        filedb::Recordset tags = db.openRecordset(QStringLiteral("NETTAGS"));
        tags.moveFirst();
        // Takes the tag for the new user from the first NETTAGS row and stores tag + 1 before the
        // user row is added. For example, if NETTAGS holds 6, the new user gets 6 and NETTAGS
        // keeps 7.
        const std::int32_t tag = tags.fields(QStringLiteral("USERTAG")).value().toLong();
        tags.edit();
        tags.fields(QStringLiteral("USERTAG")).setValue(tag + 1);
        tags.update();
        tags.close();
        users.addNew();
        users.fields(QStringLiteral("USERTAG")).setValue(tag);
        users.fields(QStringLiteral("UserName")).setValue(name);
        users.fields(QStringLiteral("REMARKS")).setValue(QStringLiteral("Sample administrator"));
    }
    users.fields(QStringLiteral("ADMIN")).setValue(true);
    users.update();
    users.close();
    transaction.commit();
    ws.close();
}

} // namespace sample

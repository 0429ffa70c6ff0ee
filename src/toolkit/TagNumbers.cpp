#include "TagNumbers.h"

#include "DatabasePath.h"
#include "FieldValues.h"
#include "TrappedError.h"
#include "toolkit/TableNames.h"
#include "toolkit/Workspaces.h"

#include "filedb/DbError.h"
#include "filedb/Recordset.h"
#include "filedb/Transaction.h"
#include "filedb/Workspace.h"
#include "platform/MessageBoxes.h"

#include <limits>

namespace toolkit {

namespace {

void throwOverflow() {
    throw filedb::DbError(filedb::ErrorCode::Overflow, QStringLiteral("Overflow"));
}

bool fitsLong(std::int64_t n) {
    return n >= std::numeric_limits<std::int32_t>::min() &&
           n <= std::numeric_limits<std::int32_t>::max();
}

// The highest value of `tags`, Null when it holds none; with `mayBeMissing`, also Null when the
// database has no such table or column.
filedb::Value highestTag(filedb::Database& database, const TagColumn& tags, bool mayBeMissing) {
    filedb::Recordset rs;
    try {
        rs = database.openRecordset(tags.table);
    } catch (const filedb::DbError& error) {
        if (mayBeMissing && error.code() == filedb::ErrorCode::TableNotFound)
            return {};
        throw;
    }
    if (mayBeMissing) {
        bool present = false;
        for (int i = 0; i < rs.fieldCount() && !present; ++i)
            present = rs.fields(i).name().compare(tags.column, Qt::CaseInsensitive) == 0;
        if (!present)
            return {};
    }
    const filedb::Value highest = rs.maximum(tags.column);
    rs.close();
    return highest;
}

} // namespace

std::int64_t counterPastTagsInUse(filedb::Database& database, const TagColumn& tagged,
                                  const std::vector<TagColumn>& naming, std::int64_t counterValue,
                                  std::int32_t prefix) {
    std::int64_t next = counterValue;
    auto movePast = [&](const filedb::Value& highest) {
        if (highest.isNull())
            return;
        const std::int64_t highestValue =
            highest.toLong() - static_cast<std::int64_t>(prefix) * 1000000;
        if (next <= highestValue)
            next = highestValue + 1;
    };
    movePast(highestTag(database, tagged, false));
    for (const TagColumn& column : naming)
        movePast(highestTag(database, column, true));
    return next;
}

std::int32_t zqGetNewTag(const QString& folder, const QString& column, const QString& fileName,
                         const QString& table, std::int32_t prefix, const QString& taggedTable) {
    const QString file = zqIsBlank(fileName) ? QStringLiteral("MAIN.MDB") : fileName;
    const QString tableName = zqIsBlank(table) ? tables::kSysTags : table;
    const QString path = databasePath(folder, file);
    filedb::Workspace workspace;
    try {
        workspace = createWorkspace(QStringLiteral("wksMAIN"));
        filedb::Database db = workspace.openDatabase(path);
        // The write lock is taken before the counter is read, so that no other program can read
        // the same value in between.
        filedb::Transaction transaction(workspace);
        filedb::Recordset counter = db.openRecordset(tableName, filedb::dbOpenTable,
                                                     filedb::dbSeeChanges, filedb::dbPessimistic);
        if (counter.recordCount() == 0) {
            counter.addNew();
            counter.update();
        }
        counter.moveFirst();
        std::int64_t n = zqNullCheck(counter.fields(column)).toLong();
        if (n == 0)
            n = 1;
        if (!zqIsBlank(taggedTable))
            n = counterPastTagsInUse(db, {taggedTable, column}, {}, n, prefix);
        if (!fitsLong(n + 1))
            throwOverflow();
        counter.edit();
        counter.fields(column).setValue(filedb::Value::longValue(static_cast<std::int32_t>(n + 1)));
        counter.update();
        const std::int64_t tag = static_cast<std::int64_t>(prefix) * 1000000 + n;
        if (!fitsLong(tag))
            throwOverflow();
        transaction.commit(filedb::dbForceOSFlush);
        counter.close();
        db.close();
        workspace.close();
        return static_cast<std::int32_t>(tag);
    } catch (...) {
        const TrappedError error = currentError();
        // The transaction has rolled back on the way here: the counter stays as it was.
        try {
            workspace.close();
        } catch (...) {
            // The failure above is the one to report; a workspace that fails to close gives up
            // its connections, and their locks, as it goes.
        }
        platform::messageBox(QStringLiteral("Attempt to Assign New Tag Number Failed.") + u'\n' +
                                 error.description,
                             platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                             QStringLiteral("Error: zqGetNewTag"));
        return 0;
    }
}

} // namespace toolkit

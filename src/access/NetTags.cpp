/*
 * Hands out numbers from the one-row NETTAGS counter table and keeps the one-row NETSETTINGS
 * record of the current module. addWithNetTag runs takeNetTag and the caller's insert in one
 * workspace transaction, so a tag is spent only when the record is stored too. readCurrentModule
 * creates the settings row on first use; writeCurrentModule edits the first row without checking
 * for one.
 */
#include "access/NetTags.h"

#include "access/NetTables.h"

#include "filedb/DbError.h"
#include "toolkit/FieldValues.h"

#include <limits>

namespace netaccess {

using filedb::DbError;
using filedb::ErrorCode;

std::int32_t takeNetTag(filedb::Database& database, const QString& column) {
    filedb::Recordset tags = database.openRecordset(net::kNetTags);
    std::int32_t tag = 1;
    // First use: the row is created with every Long column at 1, the asked column is then set to
    // 2, and 1 is returned; e.g. the first USERTAG taken is 1 and NETTAGS then holds USERTAG 2.
    if (tags.recordCount() == 0) {
        tags.addNew();
        // Every counter starts at 1; this kind has just taken 1.
        for (int i = 0; i < tags.fieldCount(); ++i) {
            filedb::Field field = tags.fields(i);
            if (field.type() == filedb::DataType::Long)
                field.setValue(filedb::Value(1));
        }
        tags.setCollect(column, filedb::Value(2));
    } else {
        tags.moveFirst();
        tag = toolkit::zqNullCheck(tags.fields(column)).toLong();
        if (column.compare(net::kUrtTag, Qt::CaseInsensitive) == 0 && tag < 1)
            tag = 1; // template tag 0 marks the rights entered by hand
        if (tag == std::numeric_limits<std::int32_t>::max())
            throw DbError(ErrorCode::Overflow, QStringLiteral("Overflow"));
        tags.edit();
        tags.setCollect(column, filedb::Value(tag + 1));
    }
    tags.update();
    tags.close();
    return tag;
}

std::int32_t addWithNetTag(filedb::Workspace& workspace, filedb::Database& database,
                           const QString& column,
                           const std::function<void(std::int32_t tag)>& addRecord) {
    workspace.beginTrans();
    try {
        const std::int32_t tag = takeNetTag(database, column);
        addRecord(tag);
        workspace.commitTrans();
        return tag;
    } catch (...) {
        try {
            workspace.rollback();
        } catch (const DbError&) {
        }
        throw;
    }
}

QString readCurrentModule(filedb::Recordset& netSettings) {
    if (netSettings.recordCount() == 0) {
        netSettings.addNew();
        netSettings.setCollect(net::kModuleId, QStringLiteral("   "));
        netSettings.update();
    }
    netSettings.moveFirst();
    return toolkit::zqNullCheck(netSettings.fields(net::kModuleId)).toString();
}

void writeCurrentModule(filedb::Recordset& netSettings, const QString& moduleId) {
    netSettings.moveFirst();
    netSettings.edit();
    netSettings.setCollect(net::kModuleId, moduleId);
    netSettings.update();
}

} // namespace netaccess

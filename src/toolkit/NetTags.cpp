#include "toolkit/NetTags.h"

#include "toolkit/FieldValues.h"
#include "toolkit/NetTables.h"
#include "toolkit/TagNumbers.h"

#include "filedb/DbError.h"
#include "filedb/Transaction.h"

#include <limits>
#include <optional>
#include <vector>

namespace toolkit {

using filedb::DbError;
using filedb::ErrorCode;

namespace {

// Where the tags of a NETTAGS column are in use: the table whose records carry them, in a
// column of the same name, and the tables whose rows name such records (rows that stay when the
// record is deleted). Empty for a column of no known kind.
struct TagsInUse {
    TagColumn tagged;
    std::vector<TagColumn> naming;
};

std::optional<TagsInUse> tagsInUse(const QString& column) {
    using tables::kRecordLocks;
    using tables::kTemplateItems;
    using tables::kUserRights;
    if (column.compare(net::kUrtTag, Qt::CaseInsensitive) == 0)
        return TagsInUse{{tables::kTemplates, net::kUrtTag},
                         {{kTemplateItems, net::kUrtTag}, {kUserRights, net::kUrtTag}}};
    if (column.compare(net::kUserTag, Qt::CaseInsensitive) == 0)
        return TagsInUse{{tables::kUserList, net::kUserTag},
                         {{kUserRights, net::kUserTag}, {kRecordLocks, net::kUserTag}}};
    if (column.compare(net::kUaiTag, Qt::CaseInsensitive) == 0)
        return TagsInUse{{tables::kUserAccessItems, net::kUaiTag},
                         {{kTemplateItems, net::kUaiTag}, {kUserRights, net::kUaiTag}}};
    return std::nullopt;
}

// `counterValue`, or past the tags of `column` in use.
std::int64_t pastTagsInUse(filedb::Database& database, const QString& column,
                           std::int64_t counterValue) {
    const std::optional<TagsInUse> inUse = tagsInUse(column);
    if (!inUse)
        return counterValue;
    return counterPastTagsInUse(database, inUse->tagged, inUse->naming, counterValue);
}

} // namespace

std::int32_t takeNetTag(filedb::Database& database, const QString& column) {
    filedb::Recordset tags = database.openRecordset(tables::kNetTags);
    std::int64_t tag = 1;
    const bool seeding = tags.recordCount() == 0;
    if (seeding) {
        tags.addNew();
        // Every counter starts at 1, past the tags of its kind already in use.
        for (int i = 0; i < tags.fieldCount(); ++i) {
            filedb::Field field = tags.fields(i);
            if (field.type() == filedb::DataType::Long)
                field.setValue(filedb::Value(
                    static_cast<std::int32_t>(pastTagsInUse(database, field.name(), 1))));
        }
    } else {
        tags.moveFirst();
        tag = zqNullCheck(tags.fields(column)).toLong();
        if (column.compare(net::kUrtTag, Qt::CaseInsensitive) == 0 && tag < 1)
            tag = 1; // template tag 0 marks the rights entered by hand
    }
    tag = pastTagsInUse(database, column, tag);
    if (tag >= std::numeric_limits<std::int32_t>::max())
        throw DbError(ErrorCode::Overflow, QStringLiteral("Overflow"));
    if (!seeding)
        tags.edit();
    tags.setCollect(column, filedb::Value(static_cast<std::int32_t>(tag + 1)));
    tags.update();
    tags.close();
    return static_cast<std::int32_t>(tag);
}

std::int32_t addWithNetTag(filedb::Workspace& workspace, filedb::Database& database,
                           const QString& column,
                           const std::function<void(std::int32_t tag)>& addRecord) {
    filedb::Transaction transaction(workspace);
    const std::int32_t tag = takeNetTag(database, column);
    addRecord(tag);
    transaction.commit();
    return tag;
}

QString readCurrentModule(filedb::Recordset& netSettings) {
    if (netSettings.recordCount() == 0) {
        netSettings.addNew();
        netSettings.setCollect(net::kModuleId, QStringLiteral("   "));
        netSettings.update();
    }
    netSettings.moveFirst();
    return zqNullCheck(netSettings.fields(net::kModuleId)).toString();
}

void writeCurrentModule(filedb::Recordset& netSettings, const QString& moduleId) {
    netSettings.moveFirst();
    netSettings.edit();
    netSettings.setCollect(net::kModuleId, moduleId);
    netSettings.update();
}

} // namespace toolkit

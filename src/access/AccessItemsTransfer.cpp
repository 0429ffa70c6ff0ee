#include "access/AccessItemsTransfer.h"

#include "filedb/DbError.h"
#include "filedb/FileDb.h"
#include "toolkit/AdministratorRule.h"
#include "toolkit/FieldValues.h"
#include "toolkit/KeyedRecords.h"
#include "toolkit/NetTables.h"
#include "toolkit/Workspaces.h"

#include <QStringList>
#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace netaccess {

namespace {

using filedb::DbError;

const QString kDefinitionWorkspace = QStringLiteral("wksDBU");

void deleteEveryRow(filedb::Recordset& rs) {
    while (rs.recordCount() != 0) {
        rs.moveFirst();
        rs.deleteRecord();
    }
}

// Copies every row of `from`, in the order of its index `index`, into `to`, field by field.
// Answers the highest non-Null value of `tagField` copied, when one is named and found.
std::optional<std::int32_t> copyRows(filedb::Recordset& from, const QString& index,
                                     filedb::Recordset& to, const QStringList& fields,
                                     const QString& tagField = QString()) {
    std::optional<std::int32_t> highest;
    if (from.recordCount() == 0)
        return highest;
    from.setIndex(index);
    from.moveFirst();
    while (toolkit::zqRecordMatches(from, {})) {
        to.addNew();
        for (const QString& field : fields)
            to.fields(field).setValue(from.fields(field).value());
        to.update();
        if (!tagField.isEmpty()) {
            const filedb::Value tag = from.fields(tagField).value();
            if (!tag.isNull() && (!highest || tag.toLong() > *highest))
                highest = tag.toLong();
        }
        from.moveNext();
    }
    return highest;
}

// NETTAGS.UAITAG at least `highestCopied` + 1, as takeNetTag would find it.
void keepTagsAbove(filedb::Database& network, std::int32_t highestCopied) {
    if (highestCopied == std::numeric_limits<std::int32_t>::max())
        throw DbError(filedb::ErrorCode::Overflow, QStringLiteral("Overflow"));
    const std::int32_t next = highestCopied + 1;
    filedb::Recordset tags = network.openRecordset(toolkit::tables::kNetTags);
    if (tags.recordCount() == 0) {
        // Seeded as the first draw would seed it: every counter at 1.
        tags.addNew();
        for (int i = 0; i < tags.fieldCount(); ++i) {
            filedb::Field field = tags.fields(i);
            if (field.type() == filedb::DataType::Long)
                field.setValue(filedb::Value(1));
        }
        tags.setCollect(toolkit::net::kUaiTag, filedb::Value(std::max(next, 1)));
        tags.update();
    } else {
        tags.moveFirst();
        if (toolkit::zqNullCheck(tags.fields(toolkit::net::kUaiTag)).toLong() < next) {
            tags.edit();
            tags.setCollect(toolkit::net::kUaiTag, filedb::Value(next));
            tags.update();
        }
    }
    tags.close();
}

} // namespace

void transferAccessItems(const QString& networkPath, const QString& definitionPath,
                         const QString& logonName) {
    filedb::Workspace wksNET = toolkit::createWorkspace(toolkit::net::kWorkspace);
    filedb::Workspace wksDBU = toolkit::createWorkspace(kDefinitionWorkspace);
    try {
        filedb::Database network = wksNET.openDatabase(networkPath);
        filedb::Recordset netModules = network.openRecordset(toolkit::tables::kModules);
        filedb::Recordset netItems = network.openRecordset(toolkit::tables::kUserAccessItems);
        filedb::Database definition = wksDBU.openDatabase(definitionPath);
        filedb::Recordset defModules = definition.openRecordset(toolkit::tables::kModules);
        filedb::Recordset defItems = definition.openRecordset(toolkit::tables::kUserAccessItems);

        filedb::Transaction transaction(wksNET);
        toolkit::checkAdministrator(network, logonName);
        deleteEveryRow(netModules);
        deleteEveryRow(netItems);
        copyRows(defModules, toolkit::net::kModulesIndex, netModules,
                 {toolkit::net::kModuleId, toolkit::net::kModuleName});
        const std::optional<std::int32_t> highestTag =
            copyRows(defItems, toolkit::net::kAccessItemsIndex, netItems,
                     {toolkit::net::kUaiTag, toolkit::net::kModuleId, toolkit::net::kUaiCode,
                      toolkit::net::kDesc, toolkit::net::kFormName},
                     toolkit::net::kUaiTag);
        if (highestTag)
            keepTagsAbove(network, *highestTag);
        transaction.commit();
    } catch (...) {
        // The transaction has rolled back on the way here.
        try {
            wksNET.close();
            wksDBU.close();
        } catch (const DbError&) {
            // The failure being rethrown is the one to report; a workspace that fails to close
            // gives up its connections, and their locks, as it goes.
        }
        throw;
    }
    wksDBU.close();
    wksNET.close();
}

} // namespace netaccess

/*
 * Empties a table by copying its field and index definitions into local lists, removing the table,
 * and building a fresh definition from those lists. zqEmptyTable wraps this in its own workspace
 * and transaction and turns any failure into the error box and false. emptyTableInTransaction
 * leaves the transaction and the error handling to its caller. The definition has to be captured
 * before the remove, because after it only the copies remain.
 */
#include "TableEmptying.h"

#include "DatabasePath.h"
#include "FieldValues.h"
#include "toolkit/Workspaces.h"

#include "filedb/DbError.h"
#include "filedb/Schema.h"
#include "filedb/Transaction.h"
#include "filedb/Workspace.h"
#include "platform/MessageBoxes.h"

#include <algorithm>
#include <vector>

namespace toolkit {

namespace detail {
std::function<void()> emptyTableAfterDrop;
} // namespace detail

namespace {

// The remembered definition has room for this many fields and as many index fields.
constexpr std::size_t kMaxRemembered = 201;

struct RememberedField {
    QString name;
    filedb::DataType type;
    int size;
};

struct RememberedIndexField {
    QString indexName;
    QString fieldName;
};

// The check runs before each push, so sizes 0 to 200 pass and the 202nd field or index field
// throws.
void checkRoom(std::size_t count) {
    if (count >= kMaxRemembered)
        throw filedb::DbError(filedb::ErrorCode::InvalidArgument,
                              QStringLiteral("Subscript out of range"));
}

void recreateTable(filedb::Database& db, const QString& tableName) {
    const filedb::TableDef old = db.tableDef(tableName);
    std::vector<RememberedField> fields;
    const filedb::FieldDefs oldFields = old.fields();
    for (int i = 0; i < oldFields.count(); ++i) {
        checkRoom(fields.size());
        const filedb::FieldDef f = oldFields[i];
        fields.push_back({f.name(), f.type(), f.size()});
    }
    std::vector<RememberedIndexField> indexFields;
    const filedb::IndexDefs oldIndexes = old.indexes();
    for (int i = 0; i < oldIndexes.count(); ++i) {
        const filedb::IndexDef index = oldIndexes[i];
        for (const QString& fieldName : index.fieldNames()) {
            checkRoom(indexFields.size());
            // Names are stored trimmed so that the grouping below matches the fields of one index
            // by name alone. An index with no fields leaves no pair and is not re-created.
            indexFields.push_back({trimSpaces(index.name()), fieldName});
        }
    }
    const QString name = old.name();

    // The table is removed, and later re-created, under the name its definition reports rather
    // than the caller's tableName.
    db.tableDefs().remove(name);
    if (detail::emptyTableAfterDrop)
        detail::emptyTableAfterDrop();

    filedb::TableDef table = db.createTableDef(name);
    for (const RememberedField& f : fields) {
        filedb::FieldDef field = table.createField(f.name, f.type, f.size);
        table.fields().append(field);
        if (f.type == filedb::DataType::Text)
            field.setAllowZeroLength(true);
    }
    db.tableDefs().append(table);

    const filedb::TableDef created = db.tableDef(name);
    std::vector<QString> done;
    for (const RememberedIndexField& pair : indexFields) {
        // Each index name is handled once, at its first pair, and the inner loop then gathers all
        // its fields in remembered order. For example, the pairs (I1,A), (I1,B), (I2,C) give I1 on
        // A and B, and I2 on C.
        if (std::find(done.begin(), done.end(), pair.indexName) != done.end())
            continue;
        done.push_back(pair.indexName);
        filedb::IndexDef index = created.createIndex(pair.indexName);
        for (const RememberedIndexField& member : indexFields) {
            if (member.indexName == pair.indexName)
                index.appendField(member.fieldName);
        }
        created.indexes().append(index);
    }
}

} // namespace

void emptyTableInTransaction(filedb::Database& database, const QString& tableName) {
    recreateTable(database, tableName);
}

void reportTableNotEmptied(const QString& tableName) {
    platform::messageBox(QStringLiteral("Cannot Obtain Exclusive use of the Table: ") + tableName +
                             u'\n' + QStringLiteral("Cannot Empty Table."),
                         platform::BoxButtons::Ok, platform::BoxIcon::Critical,
                         QStringLiteral("Error"));
}

bool zqEmptyTable(const QString& folder, const QString& fileName, filedb::Recordset& recordset) {
    QString tableName;
    filedb::Workspace workspace;
    try {
        tableName = recordset.name();
        // The recordset is closed first, since the re-creation needs the table's recordsets
        // closed.
        recordset.close();
        workspace = createWorkspace(QStringLiteral("wksTEMP"));
        filedb::Database db = workspace.openDatabase(databasePath(folder, fileName));
        // The transaction is begun after the database opens; leaving the try block without a
        // commit rolls it back, which the catch relies on.
        filedb::Transaction transaction(workspace);
        recreateTable(db, tableName);
        transaction.commit();
        db.close();
        workspace.close();
        return true;
    } catch (...) {
        // The transaction has rolled back on the way here. The failure above is the one to
        // report, so failures to close are not: a workspace or recordset that fails to close
        // gives up its connection, and its locks, as it goes.
        try {
            workspace.close();
        } catch (...) {
            // See above.
        }
        try {
            recordset.close();
        } catch (...) {
            // See above.
        }
        // tableName is still empty here when recordset.name() itself threw.
        reportTableNotEmptied(tableName);
        return false;
    }
}

} // namespace toolkit

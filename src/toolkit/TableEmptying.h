// Emptying a table by re-creating it.
//
// zqEmptyTable closes the caller's recordset, opens the database in a workspace of its own
// ("wksTEMP") and, inside one transaction, remembers the table's fields (name, type, size, in
// field order) and indexes (name and key fields), deletes the table and creates it again with
// those fields and indexes. The new definition is plainer than the old: Text fields allow
// zero-length texts, indexes are neither primary nor unique, and nothing else is carried over.
//
// Invariant: the change is all or nothing. When any step fails (the table open elsewhere, a
// damaged file, more than 201 fields or index fields) the transaction is rolled back, so the
// table, its definition and its records are exactly as before; the "Error" box is shown and the
// answer is False. The caller's recordset is closed in both cases.
#pragma once

#include "filedb/Recordset.h"
#include "filedb/Workspace.h"

#include <QString>
#include <functional>

namespace toolkit {

bool zqEmptyTable(const QString& folder, const QString& fileName, filedb::Recordset& recordset);

// The re-creation alone, inside a transaction that the caller holds on `database`, so that it
// commits or rolls back together with the caller's other changes. Recordsets on the table must
// be closed first. Throws DbError when a step fails.
void emptyTableInTransaction(filedb::Database& database, const QString& tableName);

// The box of a table that could not be emptied: critical, titled "Error".
void reportTableNotEmptied(const QString& tableName);

namespace detail {
// Called, when set, right after the old table is deleted; a test throws from it to strike the
// re-creation with a failure.
extern std::function<void()> emptyTableAfterDrop;
} // namespace detail

} // namespace toolkit

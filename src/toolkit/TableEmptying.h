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

#include <QString>
#include <functional>

namespace toolkit {

bool zqEmptyTable(const QString& folder, const QString& fileName, filedb::Recordset& recordset);

namespace detail {
// Called, when set, right after the old table is deleted; a test throws from it to strike the
// re-creation with a failure.
extern std::function<void()> emptyTableAfterDrop;
} // namespace detail

} // namespace toolkit

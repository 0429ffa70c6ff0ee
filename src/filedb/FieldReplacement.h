// A set-based schema change for a field whose type or size changes: the field of a table is made
// again in one pass over the rows, rather than a row at a time through recordsets.
#pragma once

#include "DataType.h"
#include "SqlStatement.h"
#include "Workspace.h"

#include <QString>
#include <functional>

namespace filedb {

// Re-creates `field` of `table` with `type` and `size` in one pass over the rows, the new values
// given by `valueSql` (%1 standing for the old column, its parameters bound by `bind`). A new
// table is filled from the old in row-key order; `afterFill` runs between the fill and the index
// builds, while the old rows can still be read, and what it throws undoes the change. The indexes
// are built over the filled rows with their names, keys and flags before the old table is
// dropped; a unique key the new values break throws DuplicateKey with `failedIndex` naming it.
// Row keys stay; the field becomes the last. Runs inside the caller's transaction; a
// ProgressWatch on the database may interrupt it.
void replaceField(const Database& db, const QString& table, const QString& field, DataType type,
                  int size, bool allowZeroLength, const QString& valueSql,
                  const std::function<void(SqlStatement&)>& bind,
                  const std::function<void()>& afterFill, QString& failedIndex);

} // namespace filedb

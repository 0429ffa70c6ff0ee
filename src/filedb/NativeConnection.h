// The SQLite connection under an open database, for work the layer has no call of its own for:
// attaching a second file so that one transaction covers both, registering SQL functions, and
// set-based statements over a table. Whoever uses it keeps the catalogue's invariants: rows may
// be written freely, but the schema changes only through the definitions.
#pragma once

#include "Sqlite.h"
#include "Workspace.h"

#include <functional>

namespace filedb {

// ObjectClosed when the database is closed.
detail::Connection& nativeConnection(const Database& db);

// A set-based schema change: re-creates `field` of `table` with `type` and `size` in one pass over
// the rows, the new values given by `valueSql` (%1 standing for the old column, its parameters
// bound by `bind`), the indexes built after the fill (detail::catalogue::replaceField). Runs
// inside the caller's transaction; a progress handler on the connection may interrupt it.
void replaceField(const Database& db, const QString& table, const QString& field, DataType type,
                  int size, bool allowZeroLength, const QString& valueSql,
                  const std::function<void(detail::StatementUse&)>& bind,
                  const std::function<void()>& afterFill, QString& failedIndex);

} // namespace filedb

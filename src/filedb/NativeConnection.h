// The SQLite connection under an open database, for work the layer has no call of its own for:
// attaching a second file so that one transaction covers both, registering SQL functions, and
// set-based statements over a table. Whoever uses it keeps the catalogue's invariants: rows may
// be written freely, but the schema changes only through the definitions.
#pragma once

#include "Sqlite.h"
#include "Workspace.h"

namespace filedb {

// ObjectClosed when the database is closed.
detail::Connection& nativeConnection(const Database& db);

} // namespace filedb

// The SQLite connection under an open database, for the layer's own work beside the database's
// calls (the progress watch, SQL statements and functions, transactions on one file). Code
// outside the layer uses SqlStatement.h, SqlFunction.h, DatabaseTransaction.h and
// FieldReplacement.h instead.
#pragma once

#include "Sqlite.h"
#include "Workspace.h"

namespace filedb {

// ObjectClosed when the database is closed.
detail::Connection& nativeConnection(const Database& db);

} // namespace filedb

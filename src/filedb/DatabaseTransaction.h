// A transaction on one database's connection alone, for writes made through SQL on that
// connection (SqlStatement) that must lock only the file they write: a workspace transaction
// (Transaction.h) locks every file of the workspace at once. Deferred: the file is locked by the
// first statement that reads or writes it. Rolls back unless committed; like Transaction, its
// destructor never throws.
#pragma once

#include "Workspace.h"

namespace filedb {

class DatabaseTransaction {
public:
    // ObjectClosed when the database is closed.
    explicit DatabaseTransaction(const Database& db);
    ~DatabaseTransaction();
    DatabaseTransaction(const DatabaseTransaction&) = delete;
    DatabaseTransaction& operator=(const DatabaseTransaction&) = delete;

    void commit();

private:
    detail::Connection& connection_;
    bool done_ = false;
};

} // namespace filedb

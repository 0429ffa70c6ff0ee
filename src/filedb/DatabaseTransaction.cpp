#include "DatabaseTransaction.h"

#include "NativeConnection.h"
#include "Sqlite.h"

namespace filedb {

DatabaseTransaction::DatabaseTransaction(const Database& db) : connection_(nativeConnection(db)) {
    connection_.exec(QStringLiteral("BEGIN"));
}

DatabaseTransaction::~DatabaseTransaction() {
    if (done_)
        return;
    try {
        if (connection_.inTransaction())
            connection_.exec(QStringLiteral("ROLLBACK"));
    } catch (...) {
        // Nothing may leave a destructor, and the error unwinding the caller's scope is the one to
        // report; the connection rolls back what it has not committed when it closes.
    }
}

void DatabaseTransaction::commit() {
    connection_.exec(QStringLiteral("COMMIT"));
    done_ = true;
}

} // namespace filedb

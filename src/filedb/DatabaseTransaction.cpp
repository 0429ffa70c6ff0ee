#include "DatabaseTransaction.h"

#include "NativeConnection.h"
#include "Sqlite.h"

namespace filedb {

DatabaseTransaction::DatabaseTransaction(const Database& db)
    : transaction_(std::make_unique<detail::DeferredTransaction>(nativeConnection(db))) {}

DatabaseTransaction::~DatabaseTransaction() = default;

void DatabaseTransaction::commit() {
    transaction_->commit();
}

} // namespace filedb

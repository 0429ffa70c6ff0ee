/*
 * Runs a callback inside a filedb transaction and commits only when the callback returns normally.
 */
#include "toolkit/WriteTransaction.h"

#include "filedb/Transaction.h"

namespace toolkit {

void inWriteTransaction(filedb::Workspace& workspace, const std::function<void()>& write) {
    filedb::Transaction transaction(workspace);
    write();
    transaction.commit();
}

} // namespace toolkit

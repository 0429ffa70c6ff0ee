#include "access/WriteTransaction.h"

#include "filedb/Transaction.h"

namespace netaccess {

void inWriteTransaction(filedb::Workspace& workspace, const std::function<void()>& write) {
    filedb::Transaction transaction(workspace);
    write();
    transaction.commit();
}

} // namespace netaccess

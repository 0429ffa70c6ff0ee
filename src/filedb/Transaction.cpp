#include "Transaction.h"

#include "DbError.h"

namespace filedb {

Transaction::Transaction(const Workspace& workspace) : workspace_(workspace) {
    workspace_.beginTrans();
}

Transaction::~Transaction() {
    if (done_)
        return;
    try {
        if (workspace_.isOpen() && workspace_.inTransaction())
            workspace_.rollback();
    } catch (...) {
        // Nothing may leave a destructor, and the error unwinding this scope is the one to
        // report; the connection rolls back what it has not committed when it closes.
    }
}

void Transaction::commit(int options) {
    workspace_.commitTrans(options);
    done_ = true;
}

void Transaction::rollback() {
    workspace_.rollback();
    done_ = true;
}

} // namespace filedb

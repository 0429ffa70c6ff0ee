#include "access/WriteTransaction.h"

#include "filedb/DbError.h"

namespace netaccess {

void inWriteTransaction(filedb::Workspace& workspace, const std::function<void()>& write) {
    workspace.beginTrans();
    try {
        write();
        workspace.commitTrans();
    } catch (...) {
        try {
            if (workspace.inTransaction())
                workspace.rollback();
        } catch (const filedb::DbError&) {
            // Closing the workspace rolls back in any case.
        }
        throw;
    }
}

} // namespace netaccess

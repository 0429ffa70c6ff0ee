// A workspace transaction owned by a scope: begun when made, rolled back when the scope is left
// without commit() (a return, or an exception on its way to a caller), so no write path pairs
// BeginTrans, CommitTrans and Rollback by hand.
//
// Invariants:
//  1. After a commit() or rollback() that succeeded the destructor does nothing.
//  2. A commit that fails leaves the transaction open, so the destructor still rolls it back.
//  3. The destructor never throws: a rollback that fails there is dropped, because the error
//     that is unwinding the scope is the one the caller must see, and the connection rolls back
//     what it has not committed when it closes.
//  4. A workspace closed inside the scope has already rolled back; the destructor leaves it be.
#pragma once

#include "Workspace.h"

namespace filedb {

class Transaction {
public:
    // BeginTrans on `workspace`; its failure (a file another program holds) is thrown from here.
    explicit Transaction(const Workspace& workspace);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit(int options = 0);
    // Rolls back now, for a change abandoned without an error; failures are thrown.
    void rollback();

private:
    Workspace workspace_; // a handle: the same workspace as the caller's
    bool done_ = false;
};

} // namespace filedb

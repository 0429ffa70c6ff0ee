// Writes of many rows (a template's fill, the rows a delete takes with it, the access-item list
// update) commit in short batches, so that other programs reach the file between them.
//
// Another program that meets the write lock waits for it (two seconds by default,
// filedb::DbEngine::setLockWait), trying again after sleeps that grow to 100 ms. One transaction
// over thousands of rows holds the lock past that wait, and a transaction per row takes the lock
// back before a sleeping program wakes: either way the other program's reads and writes fail.
// A batch therefore writes at most `BatchBound::rows` rows or for at most `BatchBound::time`,
// whichever comes first, then commits; before the next batch the lock stays free for 100 ms (the
// longest sleep between two tries; the lock wait when that is shorter), while the event loop
// runs, so that a waiting program's next try finds it free.
//
// Each batch may wait for another program's lock up to the whole lock wait, however long the
// write has run (filedb::ActionLockWait::renew): beside a neighbour that writes in short steps
// the write finishes; a batch that cannot get the lock within the wait fails the write.
//
// A failure rolls back only the batch it happens in: the batches committed before it stay, as
// a stopped write keeps what it stored. No event loop runs inside a batch.
#pragma once

#include "filedb/Workspace.h"

#include <chrono>
#include <functional>

namespace framework {

// How much one batch writes before it commits: whichever bound comes first.
struct BatchBound {
    int rows = 500;
    std::chrono::milliseconds time{100};
};

// The bound and what runs between two batches, with no transaction open (empty: the event loop,
// with the lock left free as above).
struct BatchPacing {
    BatchBound bound;
    std::function<void()> gap;
};

// Sets the pacing of every batched write of the program; answers the one it replaces.
BatchPacing setBatchPacing(BatchPacing pacing);

// One write of many rows, in the batches' transactions.
struct BatchedWrite {
    // First in each batch's transaction: the checks that the batch may write (a throw leaves the
    // batch unwritten).
    std::function<void()> beforeEachBatch;
    // Writes one row; answers false, having written nothing, when no row is left.
    std::function<bool()> writeRow;
    // In the batch that found no row left, before it commits: the write that ends the work.
    std::function<void()> finish;
    // Asked after each gap: false stops the work before the next batch.
    std::function<bool()> keepGoing;
};

// Runs `write` in write transactions of `workspace`. Answers true when every row was written
// and `finish` ran, false when `keepGoing` stopped it. Engine failures reach the caller after
// the failing batch is rolled back.
bool writeInBatches(filedb::Workspace& workspace, const BatchedWrite& write);

} // namespace framework

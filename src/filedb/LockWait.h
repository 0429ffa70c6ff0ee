// How long statements wait for locks that other programs hold.
//
// Outside a user action every statement waits up to the connection's lock wait on its own. The
// statements of one user action (a key, a click, a command) share one wait instead: the first
// lock met may be waited for up to the lock wait, later ones only for what is left of it, and
// once a lock has refused a statement, every later statement of the action that meets a lock
// fails at once. So a window answers any action within one lock wait, however many statements
// the action runs, and a lock held for longer costs the action one refusal.
//
// A long write that lets other programs in between its batches (a fill, a cascade of deletes) is
// one action of many short writes: each batch starts a whole wait of its own (renew()), so a
// neighbour that writes in short steps delays a batch but never refuses it, while one batch that
// cannot get the lock within the wait still fails.
#pragma once

#include <chrono>

namespace filedb {

// One user action's lock wait, for as long as it lives. Actions nest: the outermost one owns the
// wait, inner ones share it. One thread's actions are its own.
class ActionLockWait {
public:
    ActionLockWait();
    ~ActionLockWait();
    ActionLockWait(const ActionLockWait&) = delete;
    ActionLockWait& operator=(const ActionLockWait&) = delete;

    // A lock held by another program has refused a statement of the running action.
    static bool lockRefused();
    // The running action's next lock is waited for as at its start: up to the whole lock wait,
    // and a refusal met before is forgotten. Outside an action nothing changes.
    static void renew();
};

namespace detail {

// The busy handler of every connection: answers whether to try again after a short sleep.
// `since` is the connection's own start of waiting, used outside actions.
bool waitForLock(int attempts, std::chrono::milliseconds wait,
                 std::chrono::steady_clock::time_point& since);
// A statement failed on a lock: the running action waits no more.
void noteLockRefused();

} // namespace detail

} // namespace filedb

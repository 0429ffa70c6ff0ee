/*
 * Keeps one thread's user-action lock state in a thread-local record that ActionLockWait objects
 * open, renew and close, and that the busy handler waitForLock reads on each retry. Inside an
 * action, the first lock met fixes one shared deadline, and a refusal makes every later wait of
 * that action fail at once. Outside an action, each connection measures its wait from its own
 * first attempt, passed in as `since`.
 */
#include "LockWait.h"

#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace filedb {

namespace {

using Clock = std::chrono::steady_clock;

struct RunningAction {
    int depth = 0;
    bool refused = false;
    std::optional<Clock::time_point> deadline; // set by the first lock met
};

thread_local RunningAction action;

} // namespace

ActionLockWait::ActionLockWait() {
    // Only the outermost action clears the shared state; nested actions only raise the depth and
    // join the running wait.
    if (action.depth++ == 0) {
        action.refused = false;
        action.deadline.reset();
    }
}

ActionLockWait::~ActionLockWait() {
    --action.depth;
}

void ActionLockWait::renew() {
    if (action.depth == 0)
        return;
    action.refused = false;
    action.deadline.reset();
}

bool ActionLockWait::lockRefused() {
    return action.depth > 0 && action.refused;
}

namespace detail {

bool waitForLock(int attempts, std::chrono::milliseconds wait, Clock::time_point& since) {
    const Clock::time_point now = Clock::now();
    Clock::time_point deadline;
    if (action.depth > 0) {
        if (action.refused)
            return false;
        if (!action.deadline)
            action.deadline = now + wait;
        deadline = *action.deadline;
    } else {
        if (attempts == 0)
            since = now;
        deadline = since + wait;
    }
    if (now >= deadline) {
        noteLockRefused();
        return false;
    }
    // Short sleeps first: most locks are held for one commit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    // The sleep grows 1, 2, 4, 8, 16 ms for attempts 0 to 4, then stays at 25 ms. It is clamped to
    // the time left, so with 10 ms left at attempt 4 it sleeps 10 ms, not 16.
    const long long step = attempts < 5 ? 1LL << attempts : 25;
    sqlite3_sleep(static_cast<int>(std::clamp<long long>(left.count(), 1, step)));
    return true;
}

void noteLockRefused() {
    if (action.depth > 0)
        action.refused = true;
}

} // namespace detail

} // namespace filedb

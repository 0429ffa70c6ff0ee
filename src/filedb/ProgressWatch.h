// A look at the world every few thousand steps of whatever statement runs on a database's
// connection, while the watch lives: SQLite's progress handler. The look may let a window's
// events in and answers true to interrupt the running statement, which then fails; the caller's
// transaction is rolled back, and `interrupted()` tells that failure from any other.
//
// SQLite calls the handler between the steps of its virtual machine, so a step that does much
// work at once (the sort inside an index build, the freeing of a dropped table's pages, each
// page overwritten where SQLite was built with secure delete) is not broken into. Work of several
// such statements looks between them too (Connection::lookBetweenStatements), so that no two of
// them run without a look; what one of them does at once bounds how long a look can wait.
#pragma once

#include "Workspace.h"

#include <functional>

namespace filedb {

namespace detail {
class Connection;
}

class ProgressWatch {
public:
    ProgressWatch(const Database& db, std::function<bool()> look);
    ~ProgressWatch();
    ProgressWatch(const ProgressWatch&) = delete;
    ProgressWatch& operator=(const ProgressWatch&) = delete;

    bool interrupted() const { return interrupted_; }
    // Takes the handler back after another watch on the same connection has ended.
    void resume();

private:
    ProgressWatch(detail::Connection& connection, std::function<bool()> look);
    static int step(void* self);
    detail::Connection& connection_;
    std::function<bool()> look_;
    bool interrupted_ = false;
};

} // namespace filedb

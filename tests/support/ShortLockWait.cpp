// Built into every test program. A test process is one thread: a lock that one of its connections
// meets is held by another connection of the same process, which cannot let it go while the
// first one waits. Waiting can only delay the same refusal, by two seconds each time, so tests
// wait not at all. Programs that tests start keep the product's wait.
#include "filedb/Workspace.h"

namespace {

const bool lockWaitShortened = [] {
    filedb::DbEngine::setLockWait(std::chrono::milliseconds(0));
    return true;
}();

} // namespace

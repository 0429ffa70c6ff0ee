#include "framework/BatchedWrites.h"

#include "filedb/LockWait.h"
#include "filedb/Transaction.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <algorithm>
#include <thread>

namespace framework {

namespace {

// The longest sleep of a waiting program between two tries at the lock.
constexpr std::chrono::milliseconds kLongestRetrySleep{100};

BatchPacing& pacing() {
    static BatchPacing current;
    return current;
}

// Leaves the lock free while the event loop runs, for as long as a program waiting with this
// program's lock wait would sleep between two tries.
void yieldToOtherPrograms() {
    const std::chrono::milliseconds gap =
        std::min(kLongestRetrySleep, filedb::DbEngine::lockWait());
    if (!QCoreApplication::instance()) {
        std::this_thread::sleep_for(gap);
        return;
    }
    QCoreApplication::processEvents();
    if (gap.count() <= 0)
        return;
    const QDeadlineTimer deadline(gap, Qt::PreciseTimer);
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        if (!wake.isActive())
            wake.start(std::chrono::milliseconds(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

} // namespace

BatchPacing setBatchPacing(BatchPacing next) {
    BatchPacing previous = std::move(pacing());
    pacing() = std::move(next);
    return previous;
}

bool writeInBatches(filedb::Workspace& workspace, const BatchedWrite& write) {
    const BatchBound bound = pacing().bound;
    for (;;) {
        bool finished = false;
        {
            // The lock wait bounds each batch, not the whole write.
            filedb::ActionLockWait::renew();
            filedb::Transaction transaction(workspace);
            if (write.beforeEachBatch)
                write.beforeEachBatch();
            const auto started = std::chrono::steady_clock::now();
            for (int rows = 0;;) {
                if (!write.writeRow()) {
                    if (write.finish)
                        write.finish();
                    finished = true;
                    break;
                }
                if (++rows >= bound.rows ||
                    std::chrono::steady_clock::now() - started >= bound.time)
                    break;
            }
            transaction.commit();
        }
        if (finished)
            return true;
        if (pacing().gap)
            pacing().gap();
        else
            yieldToOtherPrograms();
        if (write.keepGoing && !write.keepGoing())
            return false;
    }
}

} // namespace framework

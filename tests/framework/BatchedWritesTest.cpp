// Batched writes: where batches end (a bound in rows, or in time), what a failure or a stop
// keeps, and that the gap between two batches finds the file free for another connection.
#include "ModulesFixture.h"

#include "filedb/FileDb.h"
#include "framework/BatchedWrites.h"
#include "toolkit/UserAction.h"

#include <QFile>
#include <condition_variable>
#include <mutex>
#include <sqlite3.h>
#include <thread>

#include <gtest/gtest.h>

using testsupport::ModulesFixture;

namespace {

class BatchedWritesTest : public ::testing::Test {
protected:
    BatchedWritesTest() {
        ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                               QString());
        db = ws.openDatabase(fixture.path());
        modules = db.openRecordset(QStringLiteral("MODULES"));
    }
    ~BatchedWritesTest() override {
        framework::setBatchPacing({});
        modules.close();
        ws.close();
    }

    // Writes modules "B00".."B<n-1>"; the gap records how many are stored when it runs, and
    // another connection adds a module "G<gap>" there.
    bool write(int n, int failAt = -1, int stopAfterGap = -1) {
        int written = 0;
        return framework::writeInBatches(
            ws, {.beforeEachBatch = {},
                 .writeRow =
                     [&] {
                         if (written == n)
                             return false;
                         if (written == failAt)
                             throw filedb::DbError(filedb::ErrorCode::Engine, "failed");
                         modules.addNew();
                         modules.setCollect(
                             QStringLiteral("MODULEID"),
                             QStringLiteral("B%1").arg(written, 2, 10, QLatin1Char('0')));
                         modules.setCollect(QStringLiteral("MODULENAME"), QStringLiteral("Ours"));
                         modules.update();
                         ++written;
                         return true;
                     },
                 .finish = [&] { finished = true; },
                 .keepGoing = [&] { return static_cast<int>(gaps.size()) != stopAfterGap; }});
    }
    void pace(int rows, std::chrono::milliseconds time) {
        framework::setBatchPacing({{rows, time}, [this] {
                                       gaps.push_back(batchModules());
                                       fixture.addModule(QStringLiteral("G%1").arg(gaps.size()),
                                                         "Other");
                                   }});
    }
    int batchModules() {
        int n = 0;
        for (const QString& m : fixture.storedModules())
            n += m.startsWith(u'B') ? 1 : 0;
        return n;
    }

    ModulesFixture fixture{0};
    filedb::Workspace ws;
    filedb::Database db;
    filedb::Recordset modules;
    std::vector<int> gaps;
    bool finished = false;
};

TEST_F(BatchedWritesTest, BatchesEndAtTheirBoundInRowsOrTime) {
    pace(4, std::chrono::hours(1));
    EXPECT_TRUE(write(10));
    EXPECT_EQ(gaps, (std::vector<int>{4, 8})) << "the last batch finds no row left and finishes";
    EXPECT_TRUE(finished);
    EXPECT_EQ(batchModules(), 10);
    EXPECT_EQ(fixture.storedModules().size(), 12u) << "both of the other connection's adds";

    gaps.clear();
    fixture.deleteAllModules();
    pace(100, std::chrono::milliseconds(0));
    EXPECT_TRUE(write(3));
    EXPECT_EQ(gaps, (std::vector<int>{1, 2, 3})) << "a spent time bound ends a batch at each row";
}

TEST_F(BatchedWritesTest, AFailureOrAStopKeepsTheBatchesCommittedBeforeIt) {
    pace(4, std::chrono::hours(1));
    EXPECT_THROW(write(10, 6), filedb::DbError);
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(batchModules(), 4) << "the failing batch alone is rolled back";
    EXPECT_FALSE(finished);

    fixture.deleteAllModules();
    gaps.clear();
    EXPECT_FALSE(write(10, -1, 2));
    EXPECT_EQ(batchModules(), 8);
    EXPECT_FALSE(finished);
}

// One user action writes in many batches while another program keeps taking the write lock for a
// moment: just before each batch here, and once after the action has already run longer than
// the whole lock wait. Each batch waits for the lock on its own terms, so the write finishes;
// a wait set once for the whole action would refuse every lock met after it ran out.
TEST_F(BatchedWritesTest, EachBatchWaitsForAShortLockOnItsOwnTerms) {
    constexpr auto kLockWait = std::chrono::milliseconds(1000);
    const auto restoreWait = filedb::DbEngine::lockWait();
    filedb::DbEngine::setLockWait(kLockWait);
    modules.close();
    ws.close();
    ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                           QString());
    db = ws.openDatabase(fixture.path());
    modules = db.openRecordset(QStringLiteral("MODULES"));
    filedb::DbEngine::setLockWait(restoreWait);

    // The other program: takes the write lock when asked, says so, and lets it go 10 ms later.
    std::mutex mutex;
    std::condition_variable changed;
    int asked = 0;
    int held = 0;
    bool quit = false;
    std::thread other([&] {
        sqlite3* conn = nullptr;
        sqlite3_open(QFile::encodeName(fixture.path()).constData(), &conn);
        sqlite3_busy_timeout(conn, 60000);
        for (;;) {
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return quit || asked > held; });
                if (quit)
                    break;
            }
            const int rc = sqlite3_exec(conn, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            {
                std::lock_guard lock(mutex);
                ++held;
            }
            changed.notify_all();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (rc == SQLITE_OK)
                sqlite3_exec(conn, "COMMIT", nullptr, nullptr, nullptr);
        }
        sqlite3_close(conn);
    });
    const auto holdTheLockAMoment = [&] {
        std::unique_lock lock(mutex);
        ++asked;
        changed.notify_all();
        changed.wait(lock, [&] { return held == asked; });
    };
    int gapCount = 0;
    framework::setBatchPacing({{2, std::chrono::hours(1)}, [&] {
                                   if (++gapCount == 2)
                                       std::this_thread::sleep_for(kLockWait + kLockWait / 10);
                                   holdTheLockAMoment();
                               }});
    bool written = false;
    {
        toolkit::UserAction action;
        holdTheLockAMoment(); // the first batch meets the lock too
        EXPECT_NO_THROW(written = write(8));
    }
    {
        std::lock_guard lock(mutex);
        quit = true;
    }
    changed.notify_all();
    other.join();
    EXPECT_TRUE(written);
    EXPECT_EQ(gapCount, 4);
    EXPECT_EQ(batchModules(), 8);
}

} // namespace

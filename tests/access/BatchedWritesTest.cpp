// Batched writes: where batches end (a bound in rows, or in time), what a failure or a stop
// keeps, and that the gap between two batches finds the file free for another connection.
#include "ModulesFixture.h"

#include "filedb/FileDb.h"
#include "framework/BatchedWrites.h"

#include <gtest/gtest.h>

using accesstest::ModulesFixture;

namespace {

// Each test gets a fresh empty modules file and a "wksNET" workspace holding MODULES open. `gaps`
// collects, one entry per gap between batches, how many "B" modules were stored at that moment.
// `finished` is set only by the finish callback.
class BatchedWritesTest : public ::testing::Test {
protected:
    // The members are built in declaration order, so `fixture` already exists here and
    // `fixture.path()` names a real file.
    BatchedWritesTest() {
        ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                               QString());
        db = ws.openDatabase(fixture.path());
        modules = db.openRecordset(QStringLiteral("MODULES"));
    }
    ~BatchedWritesTest() override {
        // The pacing that pace() installs captures `this`, so it is reset before the fixture goes
        // away; a later writeInBatches would otherwise call into a destroyed object.
        framework::setBatchPacing({});
        modules.close();
        ws.close();
    }

    // Writes modules "B00".."B<n-1>"; the gap records how many are stored when it runs, and
    // another connection adds a module "G<gap>" there.
    bool write(int n, int failAt = -1, int stopAfterGap = -1) {
        // Counts the rows this call has stored. It sets the next code, the end of the rows and the
        // row that fails.
        int written = 0;
        return framework::writeInBatches(
            ws, {.beforeEachBatch = {},
                 .writeRow =
                     [&] {
                         // Returning false tells writeInBatches that no row is left. With n = 10,
                         // the eleventh call ends the writing.
                         if (written == n)
                             return false;
                         // With failAt = 6 and batches of 4, rows 0..3 are already committed and
                         // rows 4..5 are pending when this throws.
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
        // Batches end after `rows` rows or once `time` is spent. The gap adds a module through the
        // fixture's own connection, which only succeeds if the file is free then.
        framework::setBatchPacing({{rows, time}, [this] {
                                       gaps.push_back(batchModules());
                                       fixture.addModule(QStringLiteral("G%1").arg(gaps.size()),
                                                         "Other");
                                   }});
    }
    // Counts only codes starting with 'B', so the "G" modules added in gaps are left out.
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
    // An hour is never spent here, so only the 4-row bound ends batches.
    pace(4, std::chrono::hours(1));
    EXPECT_TRUE(write(10));
    EXPECT_EQ(gaps, (std::vector<int>{4, 8})) << "the last batch finds no row left and finishes";
    EXPECT_TRUE(finished);
    EXPECT_EQ(batchModules(), 10);
    // 10 "B" modules plus G1 and G2.
    EXPECT_EQ(fixture.storedModules().size(), 12u) << "both of the other connection's adds";

    gaps.clear();
    fixture.deleteAllModules();
    // A zero time bound is spent by every row.
    pace(100, std::chrono::milliseconds(0));
    EXPECT_TRUE(write(3));
    EXPECT_EQ(gaps, (std::vector<int>{1, 2, 3})) << "a spent time bound ends a batch at each row";
}

TEST_F(BatchedWritesTest, AFailureOrAStopKeepsTheBatchesCommittedBeforeIt) {
    pace(4, std::chrono::hours(1));
    // Row 6 throws inside the second batch.
    EXPECT_THROW(write(10, 6), filedb::DbError);
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(batchModules(), 4) << "the failing batch alone is rolled back";
    EXPECT_FALSE(finished);

    fixture.deleteAllModules();
    gaps.clear();
    // Stops after the second gap: 2 batches of 4 stored, and finish never runs.
    EXPECT_FALSE(write(10, -1, 2));
    EXPECT_EQ(batchModules(), 8);
    EXPECT_FALSE(finished);
}

} // namespace

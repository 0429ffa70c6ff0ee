// A target that refuses the update (another program holds it locked, or the file cannot be
// written) is reported once per update and logged as incomplete, and the run goes on to the next
// database, which it brings to the reference.
#include "EngineFixture.h"

#include "filedb/FileDb.h"

#include <QFile>
#include <ostream>
#include <sqlite3.h>
#include <unistd.h>

namespace dbupdate_test {
namespace {

using filedb::DataType;

// Locked: another program holds the file exclusively, so not even the capture can read it.
// Writing: another program is writing it, so the capture reads it and every change is refused.
enum class Refusal { Locked, Writing, ReadOnlyFile };

void PrintTo(Refusal refusal, std::ostream* os) {
    switch (refusal) {
    case Refusal::Locked:
        *os << "Locked";
        break;
    case Refusal::Writing:
        *os << "Writing";
        break;
    case Refusal::ReadOnlyFile:
        *os << "ReadOnlyFile";
        break;
    }
}

class RefusedTargetTest : public EngineTest, public ::testing::WithParamInterface<Refusal> {
protected:
    // The reference lacks nothing that the targets have, but the targets lack a table, a field
    // and an index of it and key one index otherwise: every step would change them.
    static sample::DatabaseSpec olderLayout() {
        sample::DatabaseSpec older = referenceSpec();
        older.tables.pop_back();
        older.tables[0].fields.pop_back();
        older.tables[0].indexes = {{"CUSTOMER", {"CUSTOMER"}}};
        return older;
    }
};

TEST_P(RefusedTargetTest, IsReportedOnceAndTheRunGoesOnToTheNextDatabase) {
    if (GetParam() == Refusal::ReadOnlyFile && geteuid() == 0)
        GTEST_SKIP() << "the superuser writes into a read-only file";
    static const sample::DatabaseSpec reference = referenceSpec();
    defineDatabases({{"JOBDB", "", "", "DBPATHS", "W", false, &reference},
                     {"JOB2", "", "", "DBPATHS", "W", false, &reference}});
    const QString refused = createTarget(olderLayout());
    const QString next = createTarget(olderLayout(), "JOB2.mdb");
    const QStringList refusedBefore = schema(refused);

    sqlite3* holder = nullptr;
    if (GetParam() != Refusal::ReadOnlyFile) {
        ASSERT_EQ(
            sqlite3_open_v2(refused.toUtf8().constData(), &holder, SQLITE_OPEN_READWRITE, nullptr),
            SQLITE_OK);
        const char* begin = GetParam() == Refusal::Locked ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE";
        ASSERT_EQ(sqlite3_exec(holder, begin, nullptr, nullptr, nullptr), SQLITE_OK);
    } else {
        QFile::setPermissions(refused, QFile::ReadOwner);
    }
    engine->tagSlots()[0] = {7, "SITE", siteFolder};
    // One report for each update of the refused database: the job site's two passes.
    boxes.expect("Error During Processing").expect("Error During Processing");

    engine->ProcessTaggedItems();

    if (holder) {
        sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(holder);
    } else {
        QFile::setPermissions(refused, QFile::ReadOwner | QFile::WriteOwner);
    }
    const QStringList log = logRows();
    EXPECT_EQ(log.filter("INCOMPLETE").size(), 2) << log.join("\n").toStdString();
    EXPECT_EQ(schema(refused), refusedBefore);
    EXPECT_EQ(schema(next), schemaOf(referenceSpec())) << log.join("\n").toStdString();
    EXPECT_TRUE(log.contains("ITEMS|||Added New Table.")) << "JOB2 was brought up to date";
    EXPECT_EQ(host.jobSiteLabel, "Finished");
}

INSTANTIATE_TEST_SUITE_P(Refusals, RefusedTargetTest,
                         ::testing::Values(Refusal::Locked, Refusal::Writing,
                                           Refusal::ReadOnlyFile));

} // namespace
} // namespace dbupdate_test

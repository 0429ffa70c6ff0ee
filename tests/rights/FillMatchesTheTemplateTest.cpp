// A fill ends with the template's items as the template stands when it ends, each once, whatever
// another program does to the template between its batches or beside it; and a fill that another
// program's lock stops leaves the window working, with the rights it stored.
#include "BatchPacingScope.h"
#include "OtherProgram.h"
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "platform/KeyCodes.h"
#include "rights/frmPLKURL02.h"

#include <QFile>
#include <QPointer>
#include <atomic>
#include <optional>
#include <sqlite3.h>
#include <thread>

#include <gtest/gtest.h>

using rightstest::RightsFixture;
using testsupport::BatchPacingScope;

namespace {

constexpr int kUser = 7;
constexpr int kTemplate = 1;
constexpr int kOtherTemplate = 2;
constexpr int kItems = 5000;

class FillMatchesTheTemplate : public ::testing::Test {
protected:
    FillMatchesTheTemplate() {
        fixture.addTemplate(kTemplate, QStringLiteral("T1"), QStringLiteral("First"));
        fixture.addTemplate(kOtherTemplate, QStringLiteral("T2"), QStringLiteral("Second"));
        fixture.addRow(QStringLiteral("USERLIST"),
                       {{"USERTAG", kUser}, {"UserName", "jmorrow"}, {"ADMIN", false}});
        // The template's items, every third one not allowed; rights of T2 and one entered by
        // hand, which no fill from T1 touches.
        sql(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE "
                           "i < %1) INSERT INTO URTITEMS (URTTAG, UAITAG, ALLOWED) SELECT %2, i, "
                           "i % 3 <> 0 FROM n")
                .arg(kItems)
                .arg(kTemplate));
        sql(QStringLiteral("INSERT INTO USERRIGHTS (USERTAG, UAITAG, ALLOWED, URTTAG) VALUES "
                           "(%1, 1, 1, %2), (%1, 2, 0, NULL)")
                .arg(kUser)
                .arg(kOtherTemplate));
    }
    ~FillMatchesTheTemplate() override { delete window.data(); }

    void sql(const QString& statement) {
        testsupport::otherProgramSql(fixture.path(), statement.toUtf8().constData());
    }
    void open() {
        window = new rights::frmPLKURL02;
        window->strPathText = fixture.folder();
        window->lngMAINHeight = 9000;
        window->lngMAINWidth = 12000;
        window->strUSERBOOKMARK =
            fixture.bookmarks(QStringLiteral("USERLIST"), QStringLiteral("USERNAME"))[0];
        window->setChooser([](const QString&) { return rights::TemplateChoice{true, kTemplate}; });
        window->load();
        testsupport::showActive(window);
    }
    // Rows as "UAITAG|ALLOWED" (1 or 0), sorted: the template's items, or the user's rights marked
    // with `templateTag` (0: entered by hand).
    QStringList items(const QString& table, const QString& where) {
        QStringList rows;
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(fixture.path()).constData(), &db, SQLITE_OPEN_READONLY,
                        nullptr);
        sqlite3_stmt* q = nullptr;
        const QByteArray text =
            QStringLiteral("SELECT UAITAG, ALLOWED FROM %1 WHERE %2").arg(table, where).toUtf8();
        EXPECT_EQ(sqlite3_prepare_v2(db, text.constData(), -1, &q, nullptr), SQLITE_OK);
        while (sqlite3_step(q) == SQLITE_ROW)
            rows << QStringLiteral("%1|%2")
                        .arg(sqlite3_column_int(q, 0))
                        .arg(sqlite3_column_int(q, 1) != 0);
        sqlite3_finalize(q);
        sqlite3_close(db);
        rows.sort();
        return rows;
    }
    QStringList templateItems() {
        return items(QStringLiteral("URTITEMS"), QStringLiteral("URTTAG = %1").arg(kTemplate));
    }
    QStringList rightsOf(int templateTag) {
        return items(
            QStringLiteral("USERRIGHTS"),
            templateTag == 0
                ? QStringLiteral("USERTAG = %1 AND URTTAG IS NULL").arg(kUser)
                : QStringLiteral("USERTAG = %1 AND URTTAG = %2").arg(kUser).arg(templateTag));
    }

    testsupport::ScriptedBoxes boxes;
    RightsFixture fixture;
    QPointer<rights::frmPLKURL02> window;
};

// What another program does to the template between two batches of the fill, each in one
// transaction.
struct TemplateChange {
    const char* what;
    const char* sql;
};

void PrintTo(const TemplateChange& change, std::ostream* os) {
    *os << change.what;
}

class BetweenBatches : public FillMatchesTheTemplate,
                       public ::testing::WithParamInterface<TemplateChange> {};

// The user ends with the template's items as they stand when the fill ends, each once, and
// without a box; T2's right and the one entered by hand stay as they were.
TEST_P(BetweenBatches, TheUserEndsWithTheTemplatesItemsEachOnce) {
    open();
    int gaps = 0;
    {
        BatchPacingScope pacing(400, [&] {
            ++gaps;
            sql(QString::fromLatin1(GetParam().sql));
        });
        window->FillFromTemplate();
    }
    EXPECT_GT(gaps, 5) << "the template changed while the copy ran";
    EXPECT_EQ(rightsOf(kTemplate), templateItems());
    EXPECT_EQ(rightsOf(kOtherTemplate), QStringList{"1|1"});
    EXPECT_EQ(rightsOf(0), QStringList{"2|0"});
    EXPECT_FALSE(window->bolRunning);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BetweenBatches,
    ::testing::Values(
        TemplateChange{"the same items deleted and inserted again",
                       "BEGIN; CREATE TEMP TABLE KEEP AS SELECT URTTAG, UAITAG, ALLOWED FROM "
                       "URTITEMS WHERE URTTAG = 1; DELETE FROM URTITEMS WHERE URTTAG = 1; INSERT "
                       "INTO URTITEMS (URTTAG, UAITAG, ALLOWED) SELECT * FROM KEEP; DROP TABLE "
                       "KEEP; COMMIT"},
        TemplateChange{"its lowest item deleted",
                       "DELETE FROM URTITEMS WHERE URTTAG = 1 AND UAITAG = (SELECT min(UAITAG) "
                       "FROM URTITEMS WHERE URTTAG = 1)"},
        TemplateChange{"an item added below the copy, and an item's flag turned",
                       "BEGIN; INSERT INTO URTITEMS (URTTAG, UAITAG, ALLOWED) SELECT 1, "
                       "min(UAITAG) - 1, 1 FROM URTITEMS WHERE URTTAG = 1; UPDATE URTITEMS SET "
                       "ALLOWED = NOT ALLOWED WHERE URTTAG = 1 AND UAITAG = 4000; COMMIT"}));

// Another program rewrites the template without a pause while the fill runs, the same items each
// time, so that the template always holds them: the user ends with each of them once. The fill
// waits for the file as long as it takes, so no refusal ends it early.
TEST_F(FillMatchesTheTemplate, AProgramRewritingTheTemplateBesideTheFill) {
    const auto restoreWait = filedb::DbEngine::lockWait();
    filedb::DbEngine::setLockWait(std::chrono::seconds(60));
    const QStringList expected = templateItems();
    open();
    std::atomic<bool> stopping{false};
    std::atomic<int> rewrites{0};
    std::thread other([&] {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(fixture.path()).constData(), &db);
        sqlite3_busy_timeout(db, 300000);
        sqlite3_exec(db, "CREATE TEMP TABLE KEEP AS SELECT URTTAG, UAITAG, ALLOWED FROM URTITEMS",
                     nullptr, nullptr, nullptr);
        while (!stopping) {
            if (sqlite3_exec(db,
                             "BEGIN IMMEDIATE; DELETE FROM URTITEMS; INSERT INTO URTITEMS (URTTAG, "
                             "UAITAG, ALLOWED) SELECT * FROM KEEP; COMMIT",
                             nullptr, nullptr, nullptr) == SQLITE_OK)
                ++rewrites;
            else
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        sqlite3_close(db);
    });
    window->FillFromTemplate();
    stopping = true;
    other.join();
    filedb::DbEngine::setLockWait(restoreWait);

    EXPECT_GT(rewrites, 0);
    EXPECT_EQ(templateItems(), expected);
    EXPECT_EQ(rightsOf(kTemplate), expected);
    EXPECT_EQ(rightsOf(0), QStringList{"2|0"});
}

// Another program takes the network database between two batches and holds it past the fill's
// box and the list drawn after it. The program goes on: the box is the busy box, the rights
// stored until then stay, and once the lock is gone the list shows them and the window works.
TEST_F(FillMatchesTheTemplate, ALockHeldPastTheBoxLeavesTheWindowWorking) {
    open();
    std::optional<testsupport::OtherProgramLock> lock;
    int gaps = 0;
    {
        BatchPacingScope pacing(1000, [&] {
            if (++gaps == 2)
                lock.emplace(fixture.path(), "BEGIN EXCLUSIVE");
        });
        boxes.expect(QStringLiteral("The network database is busy"));
        window->FillFromTemplate();
    }
    boxes.verify();
    ASSERT_FALSE(window.isNull());
    EXPECT_FALSE(window->bolRunning);
    lock.reset();

    EXPECT_EQ(rightsOf(kTemplate).size(), 2000) << "two batches stored";
    testsupport::press(Qt::Key_Home);
    EXPECT_FALSE(window->list().rowBookmark(5).trimmed().isEmpty())
        << "the list drew the user's rights again, past the two he had before";
    window->FillFromTemplate();
    EXPECT_EQ(rightsOf(kTemplate), templateItems()) << "the fill can be run again";
}

} // namespace

// A long template fill shares the network database with another program: between its batches
// the other program pages a list and adds users, with no lock wait at all, so every key and add
// it makes finds the file free, and the fill still stores every row. A template's delete and a
// user's delete take their rows in batches too, and no row outlives its owner, also one that
// another program adds between two batches.
#include "BatchPacingScope.h"
#include "RightsFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "access/ModulesList.h"
#include "browse/BrowseList.h"
#include "platform/KeyCodes.h"
#include "rights/frmPLKURL01.h"
#include "rights/frmPLKURL02.h"
#include "rights/frmPLKURT01.h"
#include "toolkit/NetTags.h"

#include <QFile>
#include <QPointer>
#include <atomic>
#include <gtest/gtest.h>
#include <iostream>
#include <sqlite3.h>
#include <thread>

using rightstest::RightsFixture;
using testsupport::BatchPacingScope;

namespace {

constexpr int kUser = 7;
constexpr int kTemplate = 1;

// The other program: a modules list it pages, and users it adds, each on its own connection.
class OtherProgram {
public:
    explicit OtherProgram(const QString& path) : list_(netaccess::modulesListConfig()) {
        ws_ = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                                QString());
        db_ = ws_.openDatabase(path);
        list_.open(db_);
        list_.FillFirstPage();
    }
    ~OtherProgram() {
        list_.close();
        ws_.close();
    }

    // One key on the list and one new user; a refusal fails the test.
    void act() {
        const int key = keys_ % 4 == 3 ? platform::vk::Home : platform::vk::Next;
        try {
            list_.DispatchListKey(key, 0);
            if (list_.caption(0, list_.config().markerColumn) != list_.config().emptyText)
                ++keysAnswered_;
            toolkit::addWithNetTag(ws_, db_, QStringLiteral("USERTAG"), [&](std::int32_t tag) {
                filedb::Recordset users = db_.openRecordset(QStringLiteral("USERLIST"));
                users.addNew();
                users.setCollect(QStringLiteral("USERTAG"), filedb::Value::longValue(tag));
                users.setCollect(QStringLiteral("UserName"), QStringLiteral("other%1").arg(keys_));
                users.update();
            });
            ++adds_;
        } catch (const filedb::DbError& error) {
            ADD_FAILURE() << "refused: " << error.what();
        }
        ++keys_;
    }

    int keys() const { return keys_; }
    int keysAnswered() const { return keysAnswered_; }
    int adds() const { return adds_; }

private:
    filedb::Workspace ws_;
    filedb::Database db_;
    browse::BrowseList list_;
    int keys_ = 0;
    int keysAnswered_ = 0;
    int adds_ = 0;
};

class FillSharesTheFileTest : public ::testing::Test {
protected:
    FillSharesTheFileTest() {
        fixture.addTemplate(kTemplate, QStringLiteral("T1"), QStringLiteral("First"));
        fixture.addRow(QStringLiteral("USERLIST"),
                       {{"USERTAG", kUser}, {"UserName", "jmorrow"}, {"ADMIN", false}});
    }
    ~FillSharesTheFileTest() override { EXPECT_EQ(fixture.breaches(), QStringList()); }

    // `count` rows of `table`, stored in one commit.
    void addMany(const QString& table, int count, const std::function<testsupport::Row(int)>& row) {
        auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksSETUP"),
                                                    QStringLiteral("admin"), QString());
        filedb::Database db = ws.openDatabase(fixture.path());
        ws.beginTrans();
        filedb::Recordset rs = db.openRecordset(table);
        for (int i = 0; i < count; ++i)
            testsupport::addRow(rs, row(i));
        rs.close();
        ws.commitTrans();
        ws.close();
    }
    int count(const QString& table, const QString& index) {
        return static_cast<int>(fixture.rows(table, index, {QStringLiteral("USERTAG")}).size());
    }
    // The inputs every list window takes, set on `window`, which is answered.
    template <typename Window> Window* openWindow(Window* window) {
        setInputs(*window);
        return window;
    }
    void setInputs(framework::MaintenanceWindow& window) {
        window.strPathText = fixture.folder();
        window.lngMAINHeight = 9000;
        window.lngMAINWidth = 12000;
    }
    // A fill of the user at `bookmark` from the template, through a rights window of its own.
    void fillThroughWindow(const QString& bookmark) {
        auto* window = new rights::frmPLKURL02;
        QPointer<rights::frmPLKURL02> guard = window;
        setInputs(*window);
        window->strUSERBOOKMARK = bookmark;
        window->setChooser([](const QString&) { return rights::TemplateChoice{true, kTemplate}; });
        window->load();
        testsupport::showActive(window);
        window->FillFromTemplate();
        delete guard.data();
    }
    // The delete of the user on row `row` of a user list, with all his rights.
    void deleteThroughUserList(int row) {
        auto* window = new rights::frmPLKURL01;
        QPointer<rights::frmPLKURL01> guard = window;
        setInputs(*window);
        window->load();
        testsupport::showActive(window);
        for (int i = 0; i < row; ++i)
            testsupport::press(Qt::Key_Down);
        boxes.expect(QStringLiteral("Confirm Delete"));
        window->Delete();
        delete guard.data();
    }

    RightsFixture fixture;
    testsupport::ScriptedBoxes boxes;
};

TEST_F(FillSharesTheFileTest, AnotherProgramPagesAndAddsBetweenTheBatchesOfALongFill) {
    constexpr int kItems = 20000;
    constexpr int kBatchRows = 500;
    addMany(QStringLiteral("URTITEMS"), kItems, [](int i) {
        return testsupport::Row{{"URTTAG", kTemplate}, {"UAITAG", i + 1}, {"ALLOWED", i % 3 == 0}};
    });
    OtherProgram other(fixture.path());
    QPointer<rights::frmPLKURL02> window = openWindow(new rights::frmPLKURL02);
    window->strUSERBOOKMARK =
        fixture.bookmarks(QStringLiteral("USERLIST"), QStringLiteral("USERNAME"))[0];
    window->setChooser([](const QString&) { return rights::TemplateChoice{true, kTemplate}; });
    window->load();
    testsupport::showActive(window);
    {
        BatchPacingScope pacing(kBatchRows, [&] { other.act(); });
        window->FillFromTemplate();
    }
    EXPECT_FALSE(window->bolRunning);
    EXPECT_EQ(other.keys(), kItems / kBatchRows) << "one key and one add between two batches";
    EXPECT_EQ(other.keysAnswered(), other.keys());
    EXPECT_EQ(other.adds(), other.keys());
    EXPECT_EQ(count(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS")), kItems);
    EXPECT_EQ(count(QStringLiteral("USERLIST"), QStringLiteral("USERNAME")), 1 + other.adds());

    // A second fill deletes the first one's rows in batches too, then copies them again.
    {
        BatchPacingScope pacing(kBatchRows, [&] { other.act(); });
        window->FillFromTemplate();
    }
    EXPECT_EQ(other.keys(), 3 * kItems / kBatchRows);
    EXPECT_EQ(other.adds(), other.keys());
    EXPECT_EQ(count(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS")), kItems);
    delete window.data();
}

// A delete takes its dependents in batches and the record itself in the batch that finds none
// left: rows that another program adds between two batches go with it, and it never leaves a
// row without its owner.
TEST_F(FillSharesTheFileTest, ADeleteTakesItsRowsInBatchesAndLeavesNoneBehind) {
    struct Case {
        const char* what;
        const char* table;
        const char* ownerField;
    };
    const Case cases[] = {{"template", "URTITEMS", "URTTAG"}, {"user", "USERRIGHTS", "USERTAG"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString table = QString::fromLatin1(c.table);
        const QString ownerField = QString::fromLatin1(c.ownerField);
        const int owner = ownerField == QLatin1String("URTTAG") ? kTemplate : kUser;
        addMany(table, 25, [&](int i) {
            return testsupport::Row{{c.ownerField, owner}, {"UAITAG", i + 1}, {"ALLOWED", true}};
        });
        framework::MaintenanceWindow* window =
            ownerField == QLatin1String("URTTAG")
                ? static_cast<framework::MaintenanceWindow*>(openWindow(new rights::frmPLKURT01))
                : openWindow(new rights::frmPLKURL01);
        QPointer<QWidget> guard = window;
        window->load();
        testsupport::showActive(window);
        int gaps = 0;
        int rowsAtSecondGap = -1;
        {
            BatchPacingScope pacing(10, [&] {
                if (++gaps == 2) {
                    rowsAtSecondGap =
                        static_cast<int>(fixture.rows(table, QString(), {ownerField}).size());
                    // Another program adds a row to the owner being deleted.
                    fixture.addRow(table, {{c.ownerField, owner}, {"UAITAG", 999}});
                }
            });
            boxes.expect(QStringLiteral("Confirm Delete"));
            window->Delete();
        }
        EXPECT_EQ(rowsAtSecondGap, 5) << "two batches of ten rows deleted";
        EXPECT_EQ(gaps, 2) << "the third batch takes the last rows and the owner";
        EXPECT_EQ(fixture.rows(table, QString(), {ownerField}), QStringList());
        delete guard.data();
    }
    EXPECT_EQ(fixture.rows(QStringLiteral("URTEMPLATES"), QString(), {QStringLiteral("URTTAG")}),
              QStringList());
    EXPECT_EQ(fixture.rows(QStringLiteral("USERLIST"), QString(), {QStringLiteral("USERTAG")}),
              QStringList());
}

// Another program that writes in short steps beside a long write: one insert into RECORDLOCKS
// every `period`, each waiting for the lock as long as SQLite's busy timeout of two seconds lets
// it, from a thread of its own. It keeps the slowest insert and counts the refused ones.
class SteadyWriter {
public:
    SteadyWriter(const QString& path, std::chrono::milliseconds period)
        : thread_([this, path, period] { run(path, period); }) {}
    ~SteadyWriter() { stop(); }

    void stop() {
        stopping_ = true;
        if (thread_.joinable())
            thread_.join();
    }
    int inserts() const { return inserts_; }
    int refused() const { return refused_; }
    std::chrono::milliseconds slowest() const { return slowest_; }

private:
    void run(const QString& path, std::chrono::milliseconds period) {
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(path).constData(), &db);
        sqlite3_busy_timeout(db, 2000);
        while (!stopping_) {
            const auto started = std::chrono::steady_clock::now();
            const int rc = sqlite3_exec(db,
                                        "INSERT INTO RECORDLOCKS (TAGNO, TABLENAME, RLUSERNAME) "
                                        "VALUES (1, 'JOBS', 'other')",
                                        nullptr, nullptr, nullptr);
            const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - started);
            if (rc == SQLITE_OK) {
                ++inserts_;
                slowest_ = std::max(slowest_, took);
            } else {
                ++refused_;
            }
            std::this_thread::sleep_for(period);
        }
        sqlite3_close(db);
    }

    std::atomic<bool> stopping_{false};
    std::atomic<int> inserts_{0};
    std::atomic<int> refused_{0};
    std::chrono::milliseconds slowest_{0};
    std::thread thread_;
};

// Sizes of the long writes below: QUORVANE_LONG_WRITE_ROWS sets the cascade's rows (the fill
// copies a fifth of them), for a run by hand at the sizes administrators meet.
int longWriteRows() {
    const int rows = qEnvironmentVariableIntValue("QUORVANE_LONG_WRITE_ROWS");
    return rows > 0 ? rows : 5000;
}

// A fill and a user's delete with all his rights, with the program's own pacing and lock wait,
// while another program inserts a row every 50 ms, then every 200 ms: both finish whole, and the
// other program's inserts all go through.
TEST_F(FillSharesTheFileTest, ALongFillAndACascadeFinishBesideAProgramWritingInShortSteps) {
    const auto restoreWait = filedb::DbEngine::lockWait();
    filedb::DbEngine::setLockWait(std::chrono::seconds(2)); // the program's own wait
    const int cascadeRows = longWriteRows();
    const int fillItems = cascadeRows / 5;
    addMany(QStringLiteral("URTITEMS"), fillItems, [](int i) {
        return testsupport::Row{{"URTTAG", kTemplate}, {"UAITAG", i + 1}, {"ALLOWED", true}};
    });
    for (const auto period : {std::chrono::milliseconds(50), std::chrono::milliseconds(200)}) {
        SCOPED_TRACE(period.count());
        fixture.addRow(QStringLiteral("USERLIST"),
                       {{"USERTAG", kUser + 1}, {"UserName", "kpatel"}, {"ADMIN", false}});
        addMany(QStringLiteral("USERRIGHTS"), cascadeRows, [](int i) {
            return testsupport::Row{{"USERTAG", kUser + 1}, {"UAITAG", i + 1}, {"ALLOWED", true}};
        });
        // The test's own reads wait for no lock: they come before and after the other program.
        const QString jmorrow =
            fixture.bookmarks(QStringLiteral("USERLIST"), QStringLiteral("USERNAME"))[0];
        SteadyWriter other(fixture.path(), period);

        fillThroughWindow(jmorrow);
        deleteThroughUserList(1); // kpatel
        other.stop();

        EXPECT_EQ(count(QStringLiteral("USERRIGHTS"), QStringLiteral("USERRIGHTS")), fillItems)
            << "kpatel's rights all gone, jmorrow's fill whole";
        EXPECT_EQ(count(QStringLiteral("USERLIST"), QStringLiteral("USERNAME")), 1);
        EXPECT_EQ(other.refused(), 0);
        EXPECT_GT(other.inserts(), 0);
        std::cout << "[ other program ] every " << period.count() << " ms: " << other.inserts()
                  << " inserts, the slowest " << other.slowest().count() << " ms\n";
        fixture.empty(QStringLiteral("RECORDLOCKS"));
    }
    filedb::DbEngine::setLockWait(restoreWait);
}

} // namespace

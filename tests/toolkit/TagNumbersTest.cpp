// Tag numbers from a counter table: empty, Null and filled counters, the prefix, failures that
// leave the counter as it was, a lock not granted, and two programs drawing at once.
#include "toolkit/TagNumbers.h"
#include "ToolkitTest.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <iostream>
#include <memory>

namespace {

using filedb::DataType;
using filedb::Value;
using namespace toolkittest;

// SYSTAGS starts with no record. TAGA is the counter most tests draw from, and TAGB is a second
// counter the draws must leave alone.
class TagNumbersTest : public DatabaseTest {
protected:
    TagNumbersTest() {
        createTable(db, "SYSTAGS", {{"TAGA", DataType::Long}, {"TAGB", DataType::Long}});
    }

    // The counter table's records as "TAGA|TAGB".
    QStringList counter() {
        filedb::Recordset rs = db.openRecordset("SYSTAGS");
        QStringList rows;
        // With no record there is nothing to move to, so the empty list is returned before
        // moveFirst.
        if (rs.recordCount() == 0)
            return rows;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            rows << show(rs.collect("TAGA")) + "|" + show(rs.collect("TAGB"));
        return rows;
    }

    // Adds one counter record with TAGB set to 100.
    void setCounter(const Value& value) {
        filedb::Recordset rs = db.openRecordset("SYSTAGS");
        addRows(rs, {{{"TAGA", value}, {"TAGB", 100}}});
    }

    // Draws from column in TEST.MDB's SYSTAGS, with a blank folder and no tagged table.
    std::int32_t draw(std::int32_t prefix = 0, const QString& column = "TAGA") {
        return toolkit::zqGetNewTag(" ", column, "TEST.MDB", "SYSTAGS", prefix);
    }
};

TEST_F(TagNumbersTest, AnEmptyCounterTableGivesOneAndKeepsTwo) {
    // An empty table gets a new record. The tag handed out is the counter's value, the value kept
    // is one more, and the new record's TAGB is Null.
    EXPECT_EQ(draw(), 1);
    EXPECT_EQ(counter(), QStringList({"2|<Null>"}));
    EXPECT_EQ(draw(), 2);
    EXPECT_EQ(counter(), QStringList({"3|<Null>"}));
}

TEST_F(TagNumbersTest, CounterValues) {
    const struct {
        Value stored;
        std::int32_t prefix;
        std::int32_t tag;
        const char* after;
    } cases[] = {
        {Value::null(), 0, 1, "2|100"},
        {Value(0), 0, 1, "2|100"},
        {Value(7), 0, 7, "8|100"},
        {Value(15), 3, 3000015, "16|100"},
    };
    // Null and 0 both count as 1. With a prefix the tag is prefix times 1000000 plus the counter,
    // so 3 and 15 give 3000015, while the counter itself only moves to 16.
    for (const auto& c : cases) {
        db.tableDefs().remove("SYSTAGS");
        createTable(db, "SYSTAGS", {{"TAGA", DataType::Long}, {"TAGB", DataType::Long}});
        setCounter(c.stored);
        EXPECT_EQ(draw(c.prefix), c.tag) << c.stored.debugText().toStdString();
        EXPECT_EQ(counter(), QStringList({c.after})) << c.stored.debugText().toStdString();
    }
}

// A counter at or below the tags its records carry moves past the highest of them in the same
// draw; a counter ahead of them is never moved back. Without a tagged table nothing is checked.
TEST_F(TagNumbersTest, ACounterBehindTheTagsInUseMovesPastThem) {
    // SITES carries tags 3, 9, a Null and 3000004; the last lies inside prefix 3's range of
    // 3000000 to 3999999.
    createTable(db, "SITES", {{"TAGA", DataType::Long}, {"NAME", DataType::Text, 10}});
    filedb::Recordset sites = db.openRecordset("SITES");
    addRows(sites, {{{"TAGA", 3}, {"NAME", "C"}},
                    {{"TAGA", 9}, {"NAME", "I"}},
                    {{"TAGA", Value::null()}, {"NAME", "X"}},
                    {{"TAGA", 3000004}, {"NAME", "P"}}});
    sites.close();
    const struct {
        const char* name;
        Value stored;
        std::int32_t prefix;
        std::int32_t tag;
        const char* after;
    } cases[] = {
        {"the counter on a tag in use", Value(9), 0, 3000005, "3000006|100"},
        {"an empty counter", Value::null(), 0, 3000005, "3000006|100"},
        {"a counter ahead stays", Value(3000010), 0, 3000010, "3000011|100"},
        {"a prefix counts within its own tags", Value(2), 3, 3000005, "6|100"},
        {"a prefix whose tags are all below", Value(2), 4, 4000002, "3|100"},
    };
    // With prefix 0 the highest tag overall is 3000004, so a counter of 9 or Null moves past it
    // and gives 3000005. With prefix 3 only 3000004 counts, so counter 2 becomes 5 and 6 is
    // stored. With prefix 4 no tag is in range, so counter 2 gives 4000002.
    for (const auto& c : cases) {
        db.tableDefs().remove("SYSTAGS");
        createTable(db, "SYSTAGS", {{"TAGA", DataType::Long}, {"TAGB", DataType::Long}});
        setCounter(c.stored);
        EXPECT_EQ(toolkit::zqGetNewTag(" ", "TAGA", "TEST.MDB", "SYSTAGS", c.prefix, "SITES"),
                  c.tag)
            << c.name;
        EXPECT_EQ(counter(), QStringList({c.after})) << c.name;
    }
    // No tagged table named: the counter is taken as it stands.
    db.tableDefs().remove("SYSTAGS");
    createTable(db, "SYSTAGS", {{"TAGA", DataType::Long}, {"TAGB", DataType::Long}});
    setCounter(Value(3));
    EXPECT_EQ(draw(), 3);
}

TEST_F(TagNumbersTest, BlankNamesMeanMainMdbAndSystags) {
    auto mainDb = filedb::DbEngine::createDatabase("MAIN.MDB");
    createTable(mainDb, "SYSTAGS", {{"JOBTAG", DataType::Long}});
    mainDb.close();
    // A blank or empty folder, an empty file name and a blank table name all lead to MAIN.MDB's
    // SYSTAGS in the current folder. The second call names the folder without a trailing separator
    // and draws the next tag, 2.
    EXPECT_EQ(toolkit::zqGetNewTag("", "JOBTAG", "", " ", 0), 1);
    EXPECT_EQ(toolkit::zqGetNewTag(folder.path(), "JOBTAG", "", "", 0), 2);
}

TEST_F(TagNumbersTest, FailuresShowTheBoxAnswerZeroAndLeaveTheCounter) {
    const struct {
        const char* what;
        Value stored;
        std::int32_t prefix;
        QString column;
    } cases[] = {
        {"a counter at the top of the range", Value(2147483647), 0, "TAGA"},
        {"a tag beyond the range", Value(5), 3000, "TAGA"},
        {"a column that does not exist", Value(5), 0, "NOSUCH"},
    };
    // 2147483647 is the largest 32-bit value, so one more cannot be stored; prefix 3000 gives
    // 3000000005, which is beyond that range; NOSUCH is no column. In each case nothing is
    // written.
    for (const auto& c : cases) {
        db.tableDefs().remove("SYSTAGS");
        createTable(db, "SYSTAGS", {{"TAGA", DataType::Long}, {"TAGB", DataType::Long}});
        setCounter(c.stored);
        // The counter is kept before the draw so it can be compared with the counter after.
        const QStringList stored = counter();
        boxes.expect("Error: zqGetNewTag");
        EXPECT_EQ(draw(c.prefix, c.column), 0) << c.what;
        EXPECT_EQ(counter(), stored) << c.what;
        const platform::BoxRequest box = boxes.last();
        EXPECT_TRUE(box.text.startsWith("Attempt to Assign New Tag Number Failed.\n")) << c.what;
        EXPECT_GT(box.text.size(), QString("Attempt to Assign New Tag Number Failed.\n").size());
        EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    }
}

TEST_F(TagNumbersTest, AMissingDatabaseOrTableGivesZero) {
    // Each failing call expects its own box, so two are registered.
    boxes.expect("Error: zqGetNewTag").expect("Error: zqGetNewTag");
    EXPECT_EQ(toolkit::zqGetNewTag(" ", "TAGA", "NOWHERE.MDB", "SYSTAGS", 0), 0);
    EXPECT_EQ(toolkit::zqGetNewTag(" ", "TAGA", "TEST.MDB", "NOTAGS", 0), 0);
}

TEST_F(TagNumbersTest, ALockNotGrantedGivesZeroAndLeavesTheCounter) {
    setCounter(Value(7));
    // Another workspace edits the counter record inside an open transaction, which holds the
    // record until the rollback.
    filedb::Workspace holder = newWorkspace("wksHOLDER");
    filedb::Database held = holder.openDatabase("TEST.MDB");
    holder.beginTrans();
    filedb::Recordset heldCounter = held.openRecordset("SYSTAGS");
    heldCounter.moveFirst();
    heldCounter.edit();
    heldCounter.fields("TAGB").setValue(Value(101));
    heldCounter.update();

    boxes.expect("Error: zqGetNewTag");
    // The record is held, so the draw answers 0 with the box.
    EXPECT_EQ(draw(), 0);
    holder.rollback();
    EXPECT_EQ(counter(), QStringList({"7|100"}));
    // The rollback undoes the TAGB edit and the counter is still 7, so the next draw hands out 7.
    EXPECT_EQ(draw(), 7);
}

// Two programs draw from one counter at the same moment: a refused draw answers 0, and no tag
// that is not 0 is handed out twice.
TEST_F(TagNumbersTest, TwoProgramsNeverGetTheSameTag) {
    // The fixture's workspace is closed while the helpers draw and opened again afterwards to read
    // the result.
    ws.close();
    const int programs = 3;
    const int drawsEach = 40;
    std::vector<std::unique_ptr<QProcess>> helpers;
    for (int i = 0; i < programs; ++i) {
        auto helper = std::make_unique<QProcess>();
        helper->setWorkingDirectory(folder.path());
        // Each helper gets the folder, file, table, column and how many draws to make.
        helper->start(TAG_DRAW_HELPER,
                      {folder.path(), "TEST.MDB", "SYSTAGS", "TAGA", QString::number(drawsEach)});
        ASSERT_TRUE(helper->waitForStarted(-1)) << helper->errorString().toStdString();
        helpers.push_back(std::move(helper));
    }
    // Every helper is started before any of them receives "go", so the drawing overlaps; closing
    // the write channel ends each helper's input.
    for (auto& helper : helpers) {
        helper->write("go\n");
        helper->closeWriteChannel();
    }

    QList<int> tags;
    int refused = 0;
    for (auto& helper : helpers) {
        ASSERT_TRUE(helper->waitForFinished(-1)); // ctest's time limit is the bound
        EXPECT_EQ(helper->exitCode(), 0) << helper->readAllStandardError().toStdString();
        const QStringList lines =
            QString::fromLatin1(helper->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        // Each helper prints one line per draw, with 0 for a refused one.
        EXPECT_EQ(lines.size(), drawsEach);
        for (const QString& line : lines) {
            bool ok = false;
            const int tag = line.toInt(&ok);
            ASSERT_TRUE(ok) << line.toStdString();
            if (tag == 0)
                ++refused;
            else
                tags << tag;
        }
    }
    const QSet<int> distinct(tags.begin(), tags.end());
    EXPECT_EQ(distinct.size(), tags.size()) << "a tag was handed out twice";
    EXPECT_FALSE(tags.isEmpty());
    // Every granted draw advanced the counter by one, and no refused draw did.
    ws = newWorkspace();
    db = ws.openDatabase("TEST.MDB");
    // The table started empty, so the first granted draw created the record with TAGB Null, and
    // the stored counter is one past the number of tags granted.
    EXPECT_EQ(counter(), QStringList({QString("%1|<Null>").arg(tags.size() + 1)}));
    // The granted tags are exactly 1 up to their count, with no gap.
    for (int tag = 1; tag <= tags.size(); ++tag)
        EXPECT_TRUE(distinct.contains(tag)) << tag;
    // The split is printed for information only and asserts nothing.
    std::cout << "granted " << tags.size() << ", refused " << refused << '\n';
}

} // namespace

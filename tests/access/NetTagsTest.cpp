// The NETTAGS counter and the NETSETTINGS row: first tags, seeded columns, the template minimum,
// counters behind the tags in use, a failed add giving its tag back, an overflowing counter, and a
// second program kept out while a tag is being taken.
#include "ModulesFixture.h"

#include "DataInvariants.h"
#include "TableBuilder.h"

#include "access/NetTags.h"
#include "filedb/FileDb.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using accesstest::ModulesFixture;

namespace {

// One draw: the NETTAGS row before, the column drawn, the tag it gives and the row after
// ("UAITAG/URTTAG/USERTAG", Null as "-").
struct CounterCase {
    const char* name;
    std::optional<int> uai, urt, user; // the row before; all empty: no row
    bool noRow;
    const char* column;
    int tag;
    const char* after;
};

class NetTagsTest : public ::testing::Test {
protected:
    NetTagsTest() {
        ws = filedb::DbEngine::createWorkspace(QStringLiteral("wksNET"), QStringLiteral("admin"),
                                               QString());
        db = ws.openDatabase(fixture.path());
        for (const char* table :
             {"NETTAGS", "USERACCESSITEMS", "URTEMPLATES", "URTITEMS", "USERLIST", "USERRIGHTS"})
            clear(QString::fromLatin1(table));
    }
    ~NetTagsTest() override { ws.close(); }

    void add(const QString& table, const testsupport::Row& row) {
        testsupport::addRow(db.openRecordset(table), row);
    }
    void clear(const QString& table) {
        filedb::Recordset rs = db.openRecordset(table);
        while (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.deleteRecord();
        }
        rs.close();
    }
    // One NETTAGS row; a missing value stays Null.
    void counters(std::optional<int> uai, std::optional<int> urt, std::optional<int> user) {
        clear(QStringLiteral("NETTAGS"));
        filedb::Recordset rs = db.openRecordset(QStringLiteral("NETTAGS"));
        rs.addNew();
        if (uai)
            rs.setCollect(QStringLiteral("UAITAG"), *uai);
        if (urt)
            rs.setCollect(QStringLiteral("URTTAG"), *urt);
        if (user)
            rs.setCollect(QStringLiteral("USERTAG"), *user);
        rs.update();
        rs.close();
    }
    // The stored counters as "UAITAG/URTTAG/USERTAG", Null as "-".
    QString stored() {
        filedb::Recordset rs = db.openRecordset(QStringLiteral("NETTAGS"));
        QStringList values;
        if (rs.recordCount() != 1)
            return QStringLiteral("%1 rows").arg(rs.recordCount());
        rs.moveFirst();
        for (const char* column : {"UAITAG", "URTTAG", "USERTAG"}) {
            const filedb::Value v = rs.collect(QString::fromLatin1(column));
            values << (v.isNull() ? QStringLiteral("-") : v.toString());
        }
        rs.close();
        return values.join(u'/');
    }
    std::int32_t take(const QString& column) {
        return netaccess::addWithNetTag(ws, db, column, [](std::int32_t) {});
    }
    // The draw of the case, then the row it leaves and the database's invariants.
    void check(const CounterCase& c) {
        if (c.noRow)
            clear(QStringLiteral("NETTAGS"));
        else
            counters(c.uai, c.urt, c.user);
        EXPECT_EQ(take(QString::fromLatin1(c.column)), c.tag) << c.name;
        EXPECT_EQ(stored(), QString::fromLatin1(c.after)) << c.name;
        EXPECT_EQ(testsupport::networkBreaches(db), QStringList()) << c.name;
    }

    ModulesFixture fixture{0};
    filedb::Workspace ws;
    filedb::Database db;
};

TEST_F(NetTagsTest, TheCounterRules) {
    const CounterCase cases[] = {
        {"empty table: tag 1, every column seeded", {}, {}, {}, true, "UAITAG", 1, "2/1/1"},
        {"empty table, a template first", {}, {}, {}, true, "URTTAG", 1, "1/2/1"},
        {"the stored value is the tag", 41, 7, 3, false, "UAITAG", 41, "42/7/3"},
        {"a user number from a Null column", 5, 2, {}, false, "USERTAG", 0, "5/2/1"},
        {"a template tag is never below 1", 5, {}, 9, false, "URTTAG", 1, "5/2/9"},
        {"a template counter of 0", 5, 0, 9, false, "URTTAG", 1, "5/2/9"},
    };
    for (const CounterCase& c : cases)
        check(c);
}

// A counter at or below the tags of its kind in use moves past the highest of them in the draw's
// transaction, whichever column it is; a counter ahead of them never moves back; a first row
// seeds every counter past its own kind's tags.
TEST_F(NetTagsTest, CountersBehindTheTagsInUseMovePastThem) {
    add(QStringLiteral("USERACCESSITEMS"), {{"UAITAG", 40}, {"UAICODE", "A"}});
    add(QStringLiteral("USERACCESSITEMS"), {{"UAITAG", 12}, {"UAICODE", "B"}});
    add(QStringLiteral("URTEMPLATES"), {{"URTTAG", 5}, {"URTCODE", "T"}});
    add(QStringLiteral("USERLIST"), {{"USERTAG", 0}, {"UserName", "first"}});
    add(QStringLiteral("USERLIST"), {{"USERTAG", 3}, {"UserName", "third"}});
    const CounterCase cases[] = {
        {"access items: on a tag in use", 12, 6, 4, false, "UAITAG", 41, "42/6/4"},
        {"access items: below the highest", 20, 6, 4, false, "UAITAG", 41, "42/6/4"},
        {"access items: ahead stays", 50, 6, 4, false, "UAITAG", 50, "51/6/4"},
        {"templates: on the highest", 41, 5, 4, false, "URTTAG", 6, "41/7/4"},
        {"templates: empty", 41, {}, 4, false, "URTTAG", 6, "41/7/4"},
        {"users: an empty counter", 41, 6, {}, false, "USERTAG", 4, "41/6/5"},
        {"users: on a tag in use", 41, 6, 3, false, "USERTAG", 4, "41/6/5"},
        {"no row: every column seeded past its tags", {}, {}, {}, true, "USERTAG", 4, "41/6/5"},
    };
    for (const CounterCase& c : cases)
        check(c);
}

TEST_F(NetTagsTest, TheNewRowIsAddedInTheSameTransaction) {
    counters(1000, 1, 1);
    filedb::Recordset items = db.openRecordset(QStringLiteral("USERACCESSITEMS"));
    const long before = items.recordCount();
    const std::int32_t tag =
        netaccess::addWithNetTag(ws, db, QStringLiteral("UAITAG"), [&](std::int32_t t) {
            items.addNew();
            items.setCollect(QStringLiteral("UAITAG"), t);
            items.setCollect(QStringLiteral("MODULEID"), QStringLiteral("NET"));
            items.setCollect(QStringLiteral("UAICODE"), QStringLiteral("NEWITEM"));
            items.update();
        });
    EXPECT_EQ(tag, 1000);
    EXPECT_EQ(items.recordCount(), before + 1);
    EXPECT_EQ(stored(), QStringLiteral("1001/1/1"));

    // An add that fails gives its tag back: neither the row nor the counter change.
    EXPECT_THROW(netaccess::addWithNetTag(ws, db, QStringLiteral("UAITAG"),
                                          [&](std::int32_t t) {
                                              items.addNew();
                                              items.setCollect(QStringLiteral("UAITAG"), t);
                                              items.setCollect(
                                                  QStringLiteral("UAICODE"),
                                                  QStringLiteral("FAR TOO LONG A CODE"));
                                              items.update();
                                          }),
                 filedb::DbError);
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_EQ(items.recordCount(), before + 1);
    EXPECT_EQ(stored(), QStringLiteral("1001/1/1"));
    items.close();
}

TEST_F(NetTagsTest, AnOverflowingCounterIsRefusedAndKept) {
    counters(std::numeric_limits<std::int32_t>::max(), 1, 1);
    EXPECT_THROW(take(QStringLiteral("UAITAG")), filedb::DbError);
    EXPECT_EQ(stored(), QStringLiteral("2147483647/1/1"));
}

TEST_F(NetTagsTest, ASecondProgramWaitsOutsideWhileATagIsTaken) {
    counters(1, 1, 1);
    auto other = filedb::DbEngine::createWorkspace(QStringLiteral("wksOTHER"),
                                                   QStringLiteral("admin"), QString());
    filedb::Database otherDb = other.openDatabase(fixture.path());
    std::int32_t ours = 0;
    EXPECT_THROW(netaccess::addWithNetTag(ws, db, QStringLiteral("USERTAG"),
                                          [&](std::int32_t tag) {
                                              ours = tag;
                                              // The other program cannot take a tag meanwhile.
                                              netaccess::addWithNetTag(other, otherDb,
                                                                       QStringLiteral("USERTAG"),
                                                                       [](std::int32_t) {});
                                          }),
                 filedb::DbError);
    EXPECT_EQ(ours, 1);
    EXPECT_EQ(stored(), QStringLiteral("1/1/1")) << "both rolled back";
    EXPECT_EQ(take(QStringLiteral("USERTAG")), 1);
    EXPECT_EQ(
        netaccess::addWithNetTag(other, otherDb, QStringLiteral("USERTAG"), [](std::int32_t) {}),
        2);
    other.close();
}

TEST_F(NetTagsTest, TheCurrentModuleRowIsSeededWithBlanks) {
    clear(QStringLiteral("NETSETTINGS"));
    filedb::Recordset settings = db.openRecordset(QStringLiteral("NETSETTINGS"));
    EXPECT_EQ(netaccess::readCurrentModule(settings), QStringLiteral("   "));
    EXPECT_EQ(settings.recordCount(), 1);
    netaccess::writeCurrentModule(settings, QStringLiteral("NET"));
    EXPECT_EQ(netaccess::readCurrentModule(settings), QStringLiteral("NET"));
    EXPECT_EQ(settings.recordCount(), 1);
    settings.close();
}

} // namespace

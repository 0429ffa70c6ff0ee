// The NETTAGS counter and the NETSETTINGS row: first tags, seeded columns, the template minimum,
// counters behind the tags in use (also the tags that rows of other tables still name), a failed
// add giving its tag back, an overflowing counter, and a second program kept out while a tag is
// being taken.
#include "ModulesFixture.h"

#include "DataInvariants.h"
#include "TableBuilder.h"

#include "filedb/FileDb.h"
#include "toolkit/NetTags.h"

#include <gtest/gtest.h>
#include <limits>
#include <optional>

using testsupport::ModulesFixture;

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
        for (const char* table : {"NETTAGS", "USERACCESSITEMS", "URTEMPLATES", "URTITEMS",
                                  "USERLIST", "USERRIGHTS", "RECORDLOCKS"})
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
        return toolkit::addWithNetTag(ws, db, column, [](std::int32_t) {});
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

// Rows that still name a deleted record keep its tag in use: each table and column through which
// rows name a kind of tag, alone, holds the counter back from the tag it names.
TEST_F(NetTagsTest, EveryColumnThatNamesTagsKeepsThemInUse) {
    struct Naming {
        const char* table;
        testsupport::Row row;
        const char* kind;
    };
    const Naming cases[] = {
        {"URTITEMS", {{"URTTAG", 1}, {"UAITAG", 900}, {"ALLOWED", true}}, "UAITAG"},
        {"USERRIGHTS", {{"USERTAG", 1}, {"UAITAG", 900}, {"URTTAG", 1}}, "UAITAG"},
        {"URTITEMS", {{"URTTAG", 900}, {"UAITAG", 1}, {"ALLOWED", true}}, "URTTAG"},
        {"USERRIGHTS", {{"USERTAG", 1}, {"UAITAG", 1}, {"URTTAG", 900}}, "URTTAG"},
        {"USERRIGHTS", {{"USERTAG", 900}, {"UAITAG", 1}, {"URTTAG", 1}}, "USERTAG"},
        {"RECORDLOCKS", {{"TAGNO", 1}, {"TABLENAME", "JOBS"}, {"USERTAG", 900}}, "USERTAG"},
    };
    for (const Naming& c : cases) {
        for (const char* table : {"URTITEMS", "USERRIGHTS", "RECORDLOCKS"})
            clear(QString::fromLatin1(table));
        add(QString::fromLatin1(c.table), c.row);
        counters(2, 2, 2);
        EXPECT_EQ(take(QString::fromLatin1(c.kind)), 901) << c.table << " " << c.kind;
    }
}

// Access item 900, named by a user's right and a template's item, is deleted (those rows stay),
// like template 30 whose fill marks a user's rights; with the counter behind them or no counter
// row at all, the next new item or template gets a tag past them and takes over no row.
TEST_F(NetTagsTest, ADeletedRecordsTagIsNotIssuedWhileRowsNameIt) {
    add(QStringLiteral("USERACCESSITEMS"), {{"UAITAG", 12}, {"UAICODE", "A"}});
    add(QStringLiteral("URTEMPLATES"), {{"URTTAG", 5}, {"URTCODE", "T"}});
    add(QStringLiteral("USERLIST"), {{"USERTAG", 3}, {"UserName", "third"}});
    add(QStringLiteral("URTITEMS"), {{"URTTAG", 5}, {"UAITAG", 900}, {"ALLOWED", true}});
    add(QStringLiteral("USERRIGHTS"),
        {{"USERTAG", 3}, {"UAITAG", 900}, {"ALLOWED", true}, {"URTTAG", 30}});
    add(QStringLiteral("RECORDLOCKS"), {{"TAGNO", 7}, {"TABLENAME", "JOBS"}, {"USERTAG", 60}});
    const CounterCase cases[] = {
        {"access items: counter on the deleted tag", 900, 6, 61, false, "UAITAG", 901, "902/6/61"},
        {"access items: counter behind", 13, 6, 61, false, "UAITAG", 901, "902/6/61"},
        {"templates: counter behind the rights' mark", 901, 6, 61, false, "URTTAG", 31,
         "901/32/61"},
        {"templates: an empty counter", 901, {}, 61, false, "URTTAG", 31, "901/32/61"},
        {"users: counter behind a record lock", 901, 31, 4, false, "USERTAG", 61, "901/31/62"},
        {"no row: every column seeded past the names",
         {},
         {},
         {},
         true,
         "UAITAG",
         901,
         "902/31/61"},
        {"counters ahead stay", 1000, 100, 100, false, "UAITAG", 1000, "1001/100/100"},
    };
    for (const CounterCase& c : cases)
        check(c);
}

// A table that names tags but is not in the database (its programs never made it) names none;
// the tagged table itself must be there.
TEST_F(NetTagsTest, ANamingTableThatIsNotThereNamesNoTag) {
    add(QStringLiteral("USERLIST"), {{"USERTAG", 3}, {"UserName", "third"}});
    add(QStringLiteral("USERRIGHTS"),
        {{"USERTAG", 8}, {"UAITAG", 1}, {"ALLOWED", true}, {"URTTAG", 0}});
    db.tableDefs().remove(QStringLiteral("RECORDLOCKS"));
    counters(1, 1, 1);
    EXPECT_EQ(take(QStringLiteral("USERTAG")), 9);
    db.tableDefs().remove(QStringLiteral("USERRIGHTS"));
    db.tableDefs().remove(QStringLiteral("USERLIST"));
    EXPECT_THROW(take(QStringLiteral("USERTAG")), filedb::DbError);
    EXPECT_EQ(stored(), QStringLiteral("1/1/10"));
}

TEST_F(NetTagsTest, TheNewRowIsAddedInTheSameTransaction) {
    counters(1000, 1, 1);
    filedb::Recordset items = db.openRecordset(QStringLiteral("USERACCESSITEMS"));
    const long before = items.recordCount();
    const std::int32_t tag =
        toolkit::addWithNetTag(ws, db, QStringLiteral("UAITAG"), [&](std::int32_t t) {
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
    EXPECT_THROW(toolkit::addWithNetTag(ws, db, QStringLiteral("UAITAG"),
                                        [&](std::int32_t t) {
                                            items.addNew();
                                            items.setCollect(QStringLiteral("UAITAG"), t);
                                            items.setCollect(QStringLiteral("UAICODE"),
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
    EXPECT_THROW(toolkit::addWithNetTag(ws, db, QStringLiteral("USERTAG"),
                                        [&](std::int32_t tag) {
                                            ours = tag;
                                            // The other program cannot take a tag meanwhile.
                                            toolkit::addWithNetTag(other, otherDb,
                                                                   QStringLiteral("USERTAG"),
                                                                   [](std::int32_t) {});
                                        }),
                 filedb::DbError);
    EXPECT_EQ(ours, 1);
    EXPECT_EQ(stored(), QStringLiteral("1/1/1")) << "both rolled back";
    EXPECT_EQ(take(QStringLiteral("USERTAG")), 1);
    EXPECT_EQ(
        toolkit::addWithNetTag(other, otherDb, QStringLiteral("USERTAG"), [](std::int32_t) {}), 2);
    other.close();
}

TEST_F(NetTagsTest, TheCurrentModuleRowIsSeededWithBlanks) {
    clear(QStringLiteral("NETSETTINGS"));
    filedb::Recordset settings = db.openRecordset(QStringLiteral("NETSETTINGS"));
    EXPECT_EQ(toolkit::readCurrentModule(settings), QStringLiteral("   "));
    EXPECT_EQ(settings.recordCount(), 1);
    toolkit::writeCurrentModule(settings, QStringLiteral("NET"));
    EXPECT_EQ(toolkit::readCurrentModule(settings), QStringLiteral("NET"));
    EXPECT_EQ(settings.recordCount(), 1);
    settings.close();
}

} // namespace

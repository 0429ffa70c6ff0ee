// The access-item list update on real files: the network lists become exactly the definition
// file's copies (Nulls kept, tags kept), nothing else changes, the tag counter stays above every
// copied tag, and any failure leaves the network database exactly as it was.
#include "Printers.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"

#include "access/AccessItemsTransfer.h"
#include "filedb/DbError.h"
#include "filedb/FileDb.h"
#include "sample/SampleFolder.h"

#include <QFile>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

using filedb::Value;
using testsupport::Row;

namespace {

// Column orders for `dump`; each output line joins these fields in this order.
const QStringList kModuleFields{"MODULEID", "MODULENAME"};
const QStringList kItemFields{"UAITAG", "MODULEID", "UAICODE", "Desc", "FORMNAME"};

Row module(const char* id, const char* name) {
    return {{"MODULEID", QString::fromLatin1(id)}, {"MODULENAME", QString::fromLatin1(name)}};
}

// The description and form name are `Value` so that tests can store Null in them.
Row item(int tag, const char* module, const char* code, Value desc, Value form) {
    return {{"UAITAG", tag},
            {"MODULEID", QString::fromLatin1(module)},
            {"UAICODE", QString::fromLatin1(code)},
            {"Desc", desc},
            {"FORMNAME", form}};
}

class AccessItemsTransferTest : public ::testing::Test {
public:
    AccessItemsTransferTest() {
        sample::createNetworkDatabase(net());
        sample::createDefinitionDatabase(def(), {});
        // The network starts with a module and an item the definition file lacks (OLD, tag 90), so
        // their removal shows. NETTAGS starts with UAITAG 91.
        replace(net(), "MODULES", {module("AAA", "Alpha"), module("OLD", "Only in network")});
        replace(net(), "USERACCESSITEMS",
                {item(3, "AAA", "A1", QStringLiteral("First"), QStringLiteral("FRMA")),
                 item(90, "OLD", "O1", QStringLiteral("Network only"), QStringLiteral("FRMO"))});
        replace(net(), "NETTAGS", {{{"UAITAG", 91}, {"URTTAG", 5}, {"USERTAG", 4}}});
        // NETSETTINGS names OLD, which the update removes from MODULES; the first test checks that
        // this row is kept anyway.
        replace(net(), "NETSETTINGS", {{{"MODULEID", QStringLiteral("OLD")}}});
    }

    QString net() const { return tmp.file(QStringLiteral("VKTNET.MDB")); }
    QString def() const { return tmp.file(QStringLiteral("VKTDEF.MDB")); }

    // Replaces every row of `table` in the file at `path`.
    static void replace(const QString& path, const char* table, const std::vector<Row>& rows) {
        filedb::Workspace ws = testsupport::newWorkspace();
        filedb::Database db = ws.openDatabase(path);
        filedb::Recordset rs = db.openRecordset(QString::fromLatin1(table));
        // Deletes the first row until the count reaches zero, so no cursor is moved over rows that
        // are being removed.
        while (rs.recordCount() > 0) {
            rs.moveFirst();
            rs.deleteRecord();
        }
        testsupport::addRows(rs, rows);
        ws.close();
    }

    // The rows of `table`, each "a|b|c", sorted, Null as "<Null>".
    static QStringList dump(const QString& path, const char* table, const QStringList& fields) {
        filedb::Workspace ws = testsupport::newWorkspace();
        filedb::Database db = ws.openDatabase(path);
        filedb::Recordset rs = db.openRecordset(QString::fromLatin1(table));
        QStringList rows;
        // The count check keeps `moveFirst` off an empty table; an empty table dumps as an empty
        // list.
        if (rs.recordCount() > 0) {
            for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
                QStringList cells;
                for (const QString& f : fields)
                    cells << testsupport::show(rs.fields(f).value());
                rows << cells.join(u'|');
            }
        }
        ws.close();
        // Sorting makes the comparisons independent of the order in which the file returns rows.
        rows.sort();
        return rows;
    }

    // Everything the update may or may not touch in the network database.
    QStringList networkState() const {
        // Includes URTITEMS, which none of these tests write, so a stray change to the rights rows
        // also shows up.
        return dump(net(), "MODULES", kModuleFields) + dump(net(), "USERACCESSITEMS", kItemFields) +
               dump(net(), "NETTAGS", {"UAITAG", "URTTAG", "USERTAG"}) +
               dump(net(), "NETSETTINGS", {"MODULEID"}) +
               dump(net(), "URTITEMS", {"URTTAG", "UAITAG"});
    }

    testsupport::TempWorkFolder tmp;
};

TEST_F(AccessItemsTransferTest, NetworkListsBecomeTheDefinitionRowsWithNullsAndTagsKept) {
    replace(def(), "MODULES", {module("BBB", "Beta"), module("AAA", "Alpha again")});
    replace(def(), "USERACCESSITEMS",
            {item(7, "BBB", "B1", QStringLiteral("Second"), Value::null()),
             item(3, "AAA", "A1", Value::null(), QStringLiteral("FRMA"))});
    // Captured before the update so the rights rows can be compared afterwards.
    const QStringList rights = dump(net(), "URTITEMS", {"URTTAG", "UAITAG"});

    netaccess::transferAccessItems(net(), def(), QStringLiteral("admin"));

    EXPECT_EQ(dump(net(), "MODULES", kModuleFields), (QStringList{"AAA|Alpha again", "BBB|Beta"}));
    // Tag 3 keeps its Null description, tag 7 keeps its Null form name, and tag 90, which exists
    // only in the network, is gone.
    EXPECT_EQ(dump(net(), "USERACCESSITEMS", kItemFields),
              (QStringList{"3|AAA|A1|<Null>|FRMA", "7|BBB|B1|Second|<Null>"}));
    // The current module and the rights naming the dropped item stay as they were.
    EXPECT_EQ(dump(net(), "NETSETTINGS", {"MODULEID"}), QStringList{"OLD"});
    EXPECT_EQ(dump(net(), "URTITEMS", {"URTTAG", "UAITAG"}), rights);
    // The definition file is only read: both of its rows remain.
    EXPECT_EQ(dump(def(), "USERACCESSITEMS", kItemFields).size(), 2);
}

TEST_F(AccessItemsTransferTest, EmptyDefinitionTablesEmptyTheNetworkLists) {
    replace(def(), "MODULES", {});
    replace(def(), "USERACCESSITEMS", {});

    netaccess::transferAccessItems(net(), def(), QStringLiteral("admin"));

    EXPECT_TRUE(dump(net(), "MODULES", kModuleFields).isEmpty());
    EXPECT_TRUE(dump(net(), "USERACCESSITEMS", kItemFields).isEmpty());
    // No tags are copied, so the counter keeps its starting 91.
    EXPECT_EQ(dump(net(), "NETTAGS", {"UAITAG"}), QStringList{"91"});
}

// The next tag the access items window takes never repeats a copied tag.
TEST_F(AccessItemsTransferTest, TagCounterStaysAboveEveryCopiedTag) {
    struct Case {
        const char* name;
        std::optional<int> counter; // NETTAGS.UAITAG; none: the table has no row
        std::vector<int> copiedTags;
        QStringList expected; // UAITAG|URTTAG|USERTAG afterwards
    };
    // The counter ends one above the highest copied tag when it is not already above it. Traced:
    // 41 with tags 12 and 41 becomes 41 + 1 = 42; 5 with 40 and 12 becomes 41; 100 stays. A
    // missing row is created as 7 + 1 = 8, with URTTAG and USERTAG set to 1.
    const Case cases[] = {
        {"counter at a copied tag is raised", 41, {12, 41}, {"42|5|4"}},
        {"counter below the copied tags is raised", 5, {40, 12}, {"41|5|4"}},
        {"counter above the copied tags stays", 100, {12, 41}, {"100|5|4"}},
        {"nothing copied leaves the counter", 1, {}, {"1|5|4"}},
        {"missing row is seeded above the tags", std::nullopt, {7}, {"8|1|1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // NETTAGS is reset in every case, so each case starts from its own counter and not from
        // the one the case before left.
        replace(net(), "NETTAGS",
                c.counter
                    ? std::vector<Row>{{{"UAITAG", *c.counter}, {"URTTAG", 5}, {"USERTAG", 4}}}
                    : std::vector<Row>{});
        std::vector<Row> items;
        for (int tag : c.copiedTags)
            items.push_back(item(tag, "AAA", QString::number(tag).toLatin1().constData(),
                                 QStringLiteral("Item"), QStringLiteral("FRM")));
        replace(def(), "USERACCESSITEMS", items);

        netaccess::transferAccessItems(net(), def(), QStringLiteral("admin"));

        EXPECT_EQ(dump(net(), "NETTAGS", {"UAITAG", "URTTAG", "USERTAG"}), c.expected);
    }
}

// However the update fails, the network database is left exactly as it was.
TEST_F(AccessItemsTransferTest, AnyFailureLeavesTheNetworkDatabaseUntouched) {
    struct Case {
        const char* name;
        std::function<void(AccessItemsTransferTest&)> breakIt;
    };
    // The first two cases fail after some rows were already written; the last two fail on the
    // definition side. In each, the network must show no trace of the rows written before the
    // failure.
    const Case cases[] = {
        {"a module the network refuses (duplicate code) after rows were copied",
         [](AccessItemsTransferTest& t) {
             replace(t.def(), "MODULES",
                     {module("CCC", "One"), module("DDD", "Two"), module("CCC", "Again")});
         }},
        {"an access item the network refuses (duplicate tag) after the modules",
         [](AccessItemsTransferTest& t) {
             replace(t.def(), "USERACCESSITEMS",
                     {item(8, "AAA", "X1", QStringLiteral("A"), QStringLiteral("F")),
                      item(8, "AAA", "X2", QStringLiteral("B"), QStringLiteral("F"))});
         }},
        {"the definition file is missing",
         [](AccessItemsTransferTest& t) { ASSERT_TRUE(QFile::remove(t.def())); }},
        {"a definition table is missing",
         [](AccessItemsTransferTest& t) {
             filedb::Workspace ws = testsupport::newWorkspace();
             filedb::Database db = ws.openDatabase(t.def());
             db.tableDefs().remove(QStringLiteral("USERACCESSITEMS"));
             ws.close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AccessItemsTransferTest& t = *this;
        // Each case on a fresh pair of files.
        QFile::remove(t.net());
        QFile::remove(t.def());
        sample::createNetworkDatabase(t.net());
        sample::createDefinitionDatabase(t.def(), {});
        // Taken before breaking, since each `breakIt` changes only the definition file.
        const QStringList before = networkState();
        c.breakIt(t);

        EXPECT_THROW(netaccess::transferAccessItems(net(), def(), QStringLiteral("admin")),
                     filedb::DbError);

        EXPECT_EQ(networkState(), before);
    }
}

TEST_F(AccessItemsTransferTest, MissingNetworkDatabaseFailsWithoutCreatingIt) {
    // The folder "elsewhere" does not exist in the temporary work folder.
    const QString missing = tmp.file(QStringLiteral("elsewhere/VKTNET.MDB"));
    EXPECT_THROW(netaccess::transferAccessItems(missing, def(), QStringLiteral("admin")),
                 filedb::DbError);
    EXPECT_FALSE(QFile::exists(missing));
}

} // namespace

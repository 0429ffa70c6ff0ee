// Workspace transactions: a rollback restores data and definitions alike, a commit keeps both,
// and the transaction covers every database of the workspace. The scoped guards (Transaction,
// DatabaseTransaction) keep a write only when committed, whichever way their scope is left.
#include "TableFixture.h"
#include "filedb/DatabaseTransaction.h"
#include "filedb/NativeConnection.h"

#include <QFile>
#include <functional>
#include <optional>
#include <stdexcept>

using namespace filedb;
using namespace filedbtest;

namespace {

// SetUp writes TRANS.MDB with KEPT (a, b, c, indexed on NAME) and OLD (two rows), then closes it.
// Each test then opens the file itself through a workspace.
class TransactionTest : public FileDbTest {
protected:
    void SetUp() override {
        path = folder.file("TRANS.MDB");
        Database db = DbEngine::createDatabase(path);
        createTable(db, "KEPT", {{"NAME", DataType::Text, 10}}, {{"NAME", {"NAME"}}});
        addRows(db.openRecordset("KEPT"), {{{"NAME", "a"}}, {{"NAME", "b"}}, {{"NAME", "c"}}});
        createTable(db, "OLD", {{"CODE", DataType::Text, 8}, {"N", DataType::Byte}});
        addRows(db.openRecordset("OLD"), {{{"CODE", "x1"}, {"N", 1}}, {{"CODE", "x2"}, {"N", 2}}});
        db.close();
    }

    // Everything the changes below touch: tables, fields with type and size, indexes, rows.
    static QStringList state(Database db) {
        // Per table, one line has the table name, each field as name:type:size (type as its int),
        // and each index name; the table's rows follow as snapshot lines.
        QStringList lines;
        const TableDefs tables = db.tableDefs();
        for (int t = 0; t < tables.count(); ++t) {
            const TableDef table = tables[t];
            QStringList parts = {table.name()};
            for (int f = 0; f < table.fields().count(); ++f) {
                const FieldDef field = table.fields()[f];
                parts << QString("%1:%2:%3")
                             .arg(field.name())
                             .arg(int(field.type()))
                             .arg(field.size());
            }
            for (int i = 0; i < table.indexes().count(); ++i)
                parts << "index " + table.indexes()[i].name();
            lines << parts.join(' ');
            QStringList names = fieldNames(table);
            lines << snapshot(db.openRecordset(table.name()), names);
        }
        return lines;
    }

    // Creates a table, adds a field, writes, edits, deletes and drops, all in one go.
    static void changeEverything(Database db) {
        // NEWT is created with rows, and KEPT gains a field and an index. KEPT's first row a
        // becomes a2 with EXTRA e, the next row b is deleted and d is added. OLD is dropped and
        // recreated empty with CODE as a Long, so every part of state changes.
        createTable(db, "NEWT", {{"X", DataType::Long}}, {{"X", {"X"}}});
        addRows(db.openRecordset("NEWT"), {{{"X", 1}}, {{"X", 2}}});
        TableDef kept = db.tableDef("KEPT");
        kept.fields().append(kept.createField("EXTRA", DataType::Text, 5));
        IndexDef extra = kept.createIndex("EXTRA");
        extra.appendField("EXTRA");
        kept.indexes().append(extra);
        {
            Recordset rs = db.openRecordset("KEPT");
            rs.edit();
            rs.setCollect("NAME", "a2");
            rs.setCollect("EXTRA", "e");
            rs.update();
            rs.moveNext();
            rs.deleteRecord();
            addRow(rs, {{"NAME", "d"}});
        }
        db.tableDefs().remove("OLD");
        createTable(db, "OLD", {{"CODE", DataType::Long}});
    }

    QString path;
};

TEST_F(TransactionTest, RollbackRestoresDataAndDefinitionsCommitKeepsThem) {
    // The file is removed and SetUp is called again, so the commit pass does not start from what
    // the rollback pass left.
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        QFile::remove(path);
        SetUp();
        Workspace ws = newWorkspace();
        Database db = ws.openDatabase(path);
        const QStringList before = state(db);

        ws.beginTrans();
        EXPECT_TRUE(ws.inTransaction());
        changeEverything(db);
        const QStringList changed = state(db);
        // ASSERT, since if changeEverything changed nothing, comparing with before would prove
        // nothing.
        ASSERT_NE(changed, before);
        if (commit)
            ws.commitTrans(dbForceOSFlush);
        else
            ws.rollback();
        EXPECT_FALSE(ws.inTransaction());

        const QStringList expected = commit ? changed : before;
        // Checked through the same handle and, after ws is closed, through a new workspace that
        // reads the file.
        EXPECT_EQ(state(db), expected);
        ws.close();
        Workspace again = newWorkspace("wksAgain");
        EXPECT_EQ(state(again.openDatabase(path)), expected);
        if (commit) {
            // OLD was recreated last, so after the commit it follows NEWT.
            EXPECT_EQ(again.openDatabase(path).tableDefs().names(),
                      QStringList({"KEPT", "NEWT", "OLD"}));
        } else {
            EXPECT_EQ(again.openDatabase(path).tableDefs().names(), QStringList({"KEPT", "OLD"}));
            EXPECT_EQ(walk(again.openDatabase(path).openRecordset("KEPT"), "NAME"),
                      QStringList({"a", "b", "c"}));
        }
    }
}

// A second file opened after beginTrans joins the open transaction. The rollback must undo the row
// in KEPT, the row in S and the creation of S2.
TEST_F(TransactionTest, CoversEveryDatabaseOfTheWorkspace) {
    const QString second = folder.file("SECOND.MDB");
    {
        // The braces end the creating handle's scope before the workspace opens SECOND.MDB.
        Database db = DbEngine::createDatabase(second);
        createTable(db, "S", {{"N", DataType::Long}});
        addRow(db.openRecordset("S"), {{"N", 1}});
    }
    Workspace ws = newWorkspace();
    Database first = ws.openDatabase(path);
    ws.beginTrans();
    Database later = ws.openDatabase(second); // joins the transaction that is open
    addRow(first.openRecordset("KEPT"), {{"NAME", "new"}});
    addRow(later.openRecordset("S"), {{"N", 2}});
    createTable(later, "S2", {{"N", DataType::Long}});
    ws.rollback();

    Workspace check = newWorkspace("wksCheck");
    EXPECT_EQ(walk(check.openDatabase(path).openRecordset("KEPT"), "NAME"),
              QStringList({"a", "b", "c"}));
    EXPECT_EQ(walk(check.openDatabase(second).openRecordset("S"), "N"), QStringList({"1"}));
    EXPECT_EQ(check.openDatabase(second).tableDefs().names(), QStringList({"S"}));
}

TEST_F(TransactionTest, ClosingTheWorkspaceRollsBack) {
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    Recordset rs = db.openRecordset("KEPT");
    ws.beginTrans();
    addRow(rs, {{"NAME", "lost"}});
    createTable(db, "LOST", {{"N", DataType::Long}});
    // Closing with a transaction open rolls it back and closes the database and recordset opened
    // through it. Any later use of them throws ObjectClosed.
    ws.close();
    EXPECT_FALSE(ws.isOpen());
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(rs.isOpen());
    EXPECT_DB_ERROR(db.openRecordset("KEPT"), ErrorCode::ObjectClosed);
    EXPECT_DB_ERROR(rs.moveNext(), ErrorCode::ObjectClosed);
    EXPECT_DB_ERROR((void)rs.recordCount(), ErrorCode::ObjectClosed);

    Workspace check = newWorkspace("wksCheck");
    Database again = check.openDatabase(path);
    EXPECT_EQ(again.tableDefs().names(), QStringList({"KEPT", "OLD"}));
    EXPECT_EQ(walk(again.openRecordset("KEPT"), "NAME"), QStringList({"a", "b", "c"}));
}

// Inside the transaction, KEPT holds 3 + 2 − 1 = 4 rows. After the rollback the same recordset
// must count 3 and walk a, b, c.
TEST_F(TransactionTest, RecordsetOpenAcrossARollbackStaysExact) {
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    Recordset rs = db.openRecordset("KEPT");
    ws.beginTrans();
    addRows(rs, {{{"NAME", "d"}}, {{"NAME", "e"}}});
    rs.moveFirst();
    rs.deleteRecord();
    EXPECT_EQ(rs.recordCount(), 4);
    ws.rollback();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(walk(rs, "NAME"), QStringList({"a", "b", "c"}));
}

TEST_F(TransactionTest, CommitOrRollbackWithoutBeginAndNestedBeginAreErrors) {
    Workspace ws = newWorkspace();
    ws.openDatabase(path);
    EXPECT_FALSE(ws.inTransaction());
    EXPECT_DB_ERROR(ws.commitTrans(), ErrorCode::TransactionState);
    EXPECT_DB_ERROR(ws.rollback(), ErrorCode::TransactionState);
    ws.beginTrans();
    // A nested begin is refused, and the outer transaction stays open for the commit below.
    EXPECT_DB_ERROR(ws.beginTrans(), ErrorCode::TransactionState);
    EXPECT_TRUE(ws.inTransaction());
    ws.commitTrans();
    EXPECT_FALSE(ws.inTransaction());
}

// Every way a guarded scope can end, and what the file keeps.
TEST_F(TransactionTest, GuardKeepsTheWriteOnlyWhenCommitted) {
    struct Case {
        const char* name;
        const char* row;                                   // the row the write adds
        std::function<void(Transaction&, Workspace&)> end; // after the write
        bool throws;
        bool kept;
    };
    // Each case adds its own row and a NEWT table. Commit comes last because the earlier cases
    // expect KEPT to hold only a, b, c, and a later case would find NEWT already present.
    const std::vector<Case> cases = {
        {"scope left", "left", [](Transaction&, Workspace&) {}, false, false},
        {"exception", "thrown",
         [](Transaction&, Workspace&) { throw std::runtime_error("failed"); }, true, false},
        {"explicit rollback", "rolled", [](Transaction& t, Workspace&) { t.rollback(); }, false,
         false},
        {"workspace closed", "closed", [](Transaction&, Workspace& ws) { ws.close(); }, false,
         false},
        // Last: the row it keeps stays for good.
        {"commit", "committed", [](Transaction& t, Workspace&) { t.commit(dbForceOSFlush); }, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Workspace ws = newWorkspace();
        Database db = ws.openDatabase(path);
        bool thrown = false;
        try {
            // The guard begins the transaction in its constructor; each case then leaves the scope
            // its own way.
            Transaction transaction(ws);
            EXPECT_TRUE(ws.inTransaction());
            addRow(db.openRecordset("KEPT"), {{"NAME", c.row}});
            createTable(db, "NEWT", {{"X", DataType::Long}});
            // In the exception case the scope is left by unwinding, and the guard must still end
            // the transaction.
            c.end(transaction, ws);
        } catch (const std::runtime_error&) {
            thrown = true;
        }
        EXPECT_EQ(thrown, c.throws);
        // Every case, commit included, leaves no transaction open.
        EXPECT_FALSE(ws.inTransaction());
        ws.close();

        Workspace check = newWorkspace("wksCheck");
        Database again = check.openDatabase(path);
        QStringList names = {"a", "b", "c"};
        if (c.kept)
            names << c.row;
        EXPECT_EQ(walk(again.openRecordset("KEPT"), "NAME"), names);
        EXPECT_EQ(again.tableDefs().names().contains("NEWT"), c.kept);
        check.close();
    }
}

// A guard whose begin fails holds nothing: the transaction already open stays the caller's.
TEST_F(TransactionTest, GuardThatCannotBeginLeavesTheOpenTransactionAlone) {
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    Transaction outer(ws);
    addRow(db.openRecordset("KEPT"), {{"NAME", "d"}});
    // The inner guard's begin throws, so it is never constructed and its destructor never runs.
    // The outer transaction stays open, and its commit keeps d.
    EXPECT_DB_ERROR(Transaction inner(ws), ErrorCode::TransactionState);
    EXPECT_TRUE(ws.inTransaction());
    outer.commit();
    EXPECT_EQ(walk(db.openRecordset("KEPT"), "NAME"), QStringList({"a", "b", "c", "d"}));
}

TEST_F(TransactionTest, DatabaseTransactionKeepsRowsOnlyWhenCommitted) {
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "commit" : "scope left");
        Workspace ws = newWorkspace();
        Database db = ws.openDatabase(path);
        // The raw connection lets plain SQL run inside the DatabaseTransaction guard.
        detail::Connection& c = nativeConnection(db);
        {
            // The guard is destroyed at the closing brace; unless commit ran, the DELETE must not
            // survive that.
            std::optional<DatabaseTransaction> transaction(std::in_place, db);
            c.exec(QStringLiteral("DELETE FROM \"OLD\""));
            EXPECT_TRUE(c.inTransaction());
            if (commit)
                transaction->commit();
        }
        EXPECT_FALSE(c.inTransaction());
        // The DELETE removed both OLD rows, so OLD has 0 rows after a commit and the original 2
        // otherwise.
        EXPECT_EQ(db.openRecordset("OLD").recordCount(), commit ? 0 : 2);
        ws.close();
    }
}

} // namespace

// Two connections to one file: a recordset left open (as a window leaves it) never blocks the
// other connection's writes, sees them at its next move, and keeps an exact record count.
#include "OtherProgram.h"
#include "TableFixture.h"

#include <QFile>
#include <functional>
#include <sqlite3.h>

using namespace filedb;
using namespace filedbtest;

namespace {

class SharedAccessTest : public FileDbTest {
protected:
    void SetUp() override {
        path = folder.file("SHARED.MDB");
        Database db = DbEngine::createDatabase(path);
        createTable(db, "T", {{"SEQ", DataType::Long}, {"NAME", DataType::Text, 10}},
                    {{"SEQ", {"SEQ"}}});
        createTable(db, "OTHER", {{"X", DataType::Long}});
        addRows(db.openRecordset("T"), {{{"SEQ", 10}, {"NAME", "ten"}},
                                        {{"SEQ", 30}, {"NAME", "thirty"}},
                                        {{"SEQ", 20}, {"NAME", "twenty"}}});
        db.close();
    }

    QString path;
};

// Seeks SEQ in the writer's recordset and applies `change` to that record.
void onRecord(Database db, int seq, const std::function<void(Recordset&)>& change) {
    Recordset rs = db.openRecordset("T");
    rs.setIndex("SEQ");
    rs.seek("=", {seq});
    ASSERT_FALSE(rs.noMatch());
    change(rs);
}

TEST_F(SharedAccessTest, AnotherConnectionsWriteIsSeenAtTheNextMove) {
    struct Case {
        const char* write;
        const char* index; // the reader's order
        std::function<void(Database)> change;
        long count;       // the reader's count right after the write
        QStringList rest; // what the reader meets on moving on from SEQ 30 (stored) or 20 (index)
    };
    const std::vector<Case> cases = {
        {"a row added",
         "",
         [](Database db) {
             addRow(db.openRecordset("T"), {{"SEQ", 40}, {"NAME", "forty"}});
         },
         4,
         {"20", "40"}},
        {"a row added just after the current one in index order",
         "SEQ",
         [](Database db) {
             addRow(db.openRecordset("T"), {{"SEQ", 25}, {"NAME", "x"}});
         },
         4,
         {"25", "30"}},
        {"the next row deleted",
         "",
         [](Database db) { onRecord(db, 20, [](Recordset& rs) { rs.deleteRecord(); }); },
         2,
         {}},
        {"the next row's key edited so that it sorts first",
         "SEQ",
         [](Database db) {
             onRecord(db, 30, [](Recordset& rs) {
                 rs.edit();
                 rs.setCollect("SEQ", 5);
                 rs.update();
             });
         },
         3,
         {}},
        {"a row added inside a committed transaction",
         "",
         [](Database db) {
             addRow(db.openRecordset("T"), {{"SEQ", 50}, {"NAME", "fifty"}});
             addRow(db.openRecordset("T"), {{"SEQ", 60}, {"NAME", "sixty"}});
         },
         5,
         {"20", "50", "60"}},
        {"another table created, filled and dropped",
         "",
         [](Database db) {
             createTable(db, "SCRATCH", {{"Y", DataType::Long}});
             addRow(db.openRecordset("SCRATCH"), {{"Y", 1}});
             addRow(db.openRecordset("OTHER"), {{"X", 1}});
             db.tableDefs().remove("SCRATCH");
         },
         3,
         {"20"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.write);
        QFile::remove(path);
        SetUp();

        Workspace readerSpace = newWorkspace("wksReader");
        Database readerDb = readerSpace.openDatabase(path);
        Recordset reader = readerDb.openRecordset("T");
        if (*c.index) {
            reader.setIndex(c.index);
            reader.seek("=", {20});
        } else {
            reader.moveNext(); // SEQ 30, mid-table
        }
        ASSERT_EQ(reader.recordCount(), 3);

        Workspace writerSpace = newWorkspace("wksWriter");
        Database writer = writerSpace.openDatabase(path);
        const bool inTransaction = QString(c.write).contains("transaction");
        if (inTransaction)
            writerSpace.beginTrans();
        EXPECT_NO_THROW(c.change(writer)) << "the open recordset blocked the write";
        if (inTransaction) {
            EXPECT_NO_THROW(writerSpace.commitTrans(dbForceOSFlush));
        }

        ReadScope action(readerDb); // a window's next key
        EXPECT_EQ(reader.recordCount(), c.count);
        QStringList met;
        for (reader.moveNext(); !reader.eof(); reader.moveNext())
            met << show(reader.collect("SEQ"));
        EXPECT_EQ(met, c.rest);
        EXPECT_EQ(reader.recordCount(), c.count);
    }
}

TEST_F(SharedAccessTest, EditedValueIsReadAtTheNextMove) {
    Workspace readerSpace = newWorkspace("wksReader");
    Recordset reader = readerSpace.openDatabase(path).openRecordset("T");
    Workspace writerSpace = newWorkspace("wksWriter");
    onRecord(writerSpace.openDatabase(path), 30, [](Recordset& rs) {
        rs.edit();
        rs.setCollect("NAME", "changed");
        rs.update();
    });
    reader.moveNext();
    EXPECT_EQ(reader.collect("NAME").toString(), "changed");
}

TEST_F(SharedAccessTest, RecordCountIsExactThroughManyWrites) {
    Workspace readerSpace = newWorkspace("wksReader");
    Recordset reader = readerSpace.openDatabase(path).openRecordset("T");
    Workspace writerSpace = newWorkspace("wksWriter");
    Database writer = writerSpace.openDatabase(path);
    Recordset rs = writer.openRecordset("T");
    long expected = 3;
    for (int i = 0; i < 5; ++i) {
        addRow(rs, {{"SEQ", 100 + i}});
        ++expected;
        EXPECT_EQ(reader.recordCount(), expected);
        // The reader's own writes count too.
        addRow(reader, {{"SEQ", 200 + i}});
        ++expected;
        EXPECT_EQ(reader.recordCount(), expected);
        EXPECT_EQ(rs.recordCount(), expected);
    }
    rs.moveFirst();
    rs.deleteRecord();
    EXPECT_EQ(reader.recordCount(), expected - 1);
    EXPECT_EQ(rs.recordCount(), expected - 1);
}

TEST_F(SharedAccessTest, PendingEditBlocksNoWriter) {
    Workspace readerSpace = newWorkspace("wksReader");
    Recordset reader = readerSpace.openDatabase(path).openRecordset("T");
    reader.edit();
    reader.setCollect("NAME", "mine");
    Workspace writerSpace = newWorkspace("wksWriter");
    Database writer = writerSpace.openDatabase(path);
    EXPECT_NO_THROW(addRow(writer.openRecordset("T"), {{"SEQ", 40}}));
    EXPECT_NO_THROW(onRecord(writer, 30, [](Recordset& rs) { rs.deleteRecord(); }));
    reader.update();
    EXPECT_EQ(walk(reader, "NAME"), QStringList({"mine", "twenty", "<Null>"}));
}

TEST_F(SharedAccessTest, RecordCountIsExactAcrossRecordsetsOfOneDatabase) {
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    Recordset first = db.openRecordset("T");
    Recordset second = db.openRecordset("T");
    EXPECT_EQ(first.recordCount(), 3);
    addRow(second, {{"SEQ", 40}});
    EXPECT_EQ(first.recordCount(), 4);
    second.moveFirst();
    second.deleteRecord();
    second.moveNext();
    second.deleteRecord();
    EXPECT_EQ(first.recordCount(), 2);
    EXPECT_EQ(walk(first, "SEQ"), QStringList({"20", "40"}));
}

TEST_F(SharedAccessTest, RecordDeletedElsewhereCannotBeEditedOrDeleted) {
    Workspace readerSpace = newWorkspace("wksReader");
    Database readerDb = readerSpace.openDatabase(path);
    Recordset reader = readerDb.openRecordset("T");
    reader.moveNext(); // SEQ 30
    Workspace writerSpace = newWorkspace("wksWriter");
    onRecord(writerSpace.openDatabase(path), 30, [](Recordset& rs) { rs.deleteRecord(); });

    EXPECT_ANY_DB_ERROR({
        reader.edit();
        reader.setCollect("NAME", "back");
        reader.update();
    });
    if (reader.editMode() != dbEditNone)
        reader.cancelUpdate();
    EXPECT_ANY_DB_ERROR(reader.deleteRecord());
    ReadScope action(readerDb);
    EXPECT_EQ(reader.recordCount(), 2);
    EXPECT_EQ(walk(reader, "SEQ"), QStringList({"10", "20"}));
}

// Outside any read scope a walk is served from its read-ahead as a direct read-ahead is: another
// program's writes show at its next query, at most eight moves on. A bookmark set there reads
// the record afresh, and a read scope looks at the file again.
TEST_F(SharedAccessTest, OutsideAnyScopeAWalkMeetsOtherWritesAtItsNextQuery) {
    Database db = newWorkspace("wksReader").openDatabase(path);
    {
        Recordset fill = db.openRecordset("T");
        for (int seq = 40; seq <= 150; seq += 10)
            addRow(fill, {{"SEQ", seq}, {"NAME", "more"}});
    }
    Recordset reader = db.openRecordset("T");
    reader.setIndex("SEQ");
    reader.moveFirst();
    reader.moveNext(); // reads SEQ 20 to 90 ahead
    const QString fifty = [&] {
        reader.moveNext(); // 30
        reader.moveNext(); // 40
        reader.moveNext(); // 50
        return reader.bookmark();
    }();
    reader.movePrevious(); // 40
    Database writer = newWorkspace("wksWriter").openDatabase(path);
    onRecord(writer, 50, [](Recordset& rs) { rs.deleteRecord(); });
    onRecord(writer, 110, [](Recordset& rs) {
        rs.edit();
        rs.setCollect("NAME", "edited");
        rs.update();
    });
    QStringList met;
    for (reader.moveNext(); !reader.eof(); reader.moveNext())
        met << show(reader.collect("SEQ")) + "=" + show(reader.collect("NAME"));
    EXPECT_EQ(met, (QStringList{"50=more", "60=more", "70=more", "80=more", "90=more", "100=more",
                                "110=edited", "120=more", "130=more", "140=more", "150=more"}));
    EXPECT_THROW(reader.setBookmark(fifty), DbError) << "a bookmark is read afresh";
    {
        ReadScope action(db);
        reader.moveFirst();
        for (int i = 0; i < 4; ++i)
            reader.moveNext();
        EXPECT_EQ(show(reader.collect("SEQ")), QStringLiteral("60")) << "50 is gone";
    }
}

TEST_F(SharedAccessTest, WriteAgainstAnotherWorkspacesTransactionIsAnErrorNotAHang) {
    Workspace holderSpace = newWorkspace("wksHolder");
    Database holder = holderSpace.openDatabase(path);
    holderSpace.beginTrans();
    addRow(holder.openRecordset("T"), {{"SEQ", 99}});

    Workspace otherSpace = newWorkspace("wksOther");
    Recordset other = otherSpace.openDatabase(path).openRecordset("T");
    // Reading goes on while the other transaction lasts, and sees none of it.
    EXPECT_EQ(walk(other, "SEQ"), QStringList({"10", "30", "20"}));
    EXPECT_EQ(other.recordCount(), 3);
    other.moveFirst();
    other.addNew();
    other.setCollect("SEQ", 77);
    EXPECT_DB_ERROR(other.update(), ErrorCode::CouldNotUpdateLocked);
    EXPECT_EQ(other.editMode(), dbEditAdd);

    holderSpace.commitTrans();
    other.update(); // the same buffer goes through once the lock is free
    EXPECT_EQ(other.recordCount(), 5);
    EXPECT_EQ(walk(other, "SEQ"), QStringList({"10", "30", "20", "99", "77"}));
}

} // namespace

namespace {

// Moves read records ahead; a write through a sibling recordset on the same connection, which
// data_version does not count, must still be seen at the next move.
TEST_F(SharedAccessTest, ASiblingRecordsetsWriteIsSeenAtTheNextMove) {
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    addRows(db.openRecordset("T"),
            {{{"SEQ", 40}, {"NAME", "forty"}}, {{"SEQ", 50}, {"NAME", "fifty"}}});
    Recordset reader = db.openRecordset("T");
    reader.setIndex("SEQ");
    reader.moveFirst();
    reader.moveNext(); // SEQ 20; 30, 40 and 50 may now be read ahead
    ASSERT_EQ(show(reader.collect("SEQ")), "20");

    onRecord(db, 30, [](Recordset& rs) { rs.deleteRecord(); });
    onRecord(db, 40, [](Recordset& rs) {
        rs.edit();
        rs.setCollect("NAME", "changed");
        rs.update();
    });
    addRow(db.openRecordset("T"), {{"SEQ", 45}, {"NAME", "new"}});

    QStringList met;
    for (reader.moveNext(); !reader.eof(); reader.moveNext())
        met << show(reader.collect("SEQ")) + "=" + show(reader.collect("NAME"));
    EXPECT_EQ(met, (QStringList{"40=changed", "45=new", "50=fifty"}));
}

TEST_F(SharedAccessTest, AnOpenOrReadRefusedByAnotherProgramsLockSaysSo) {
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    Recordset rs = db.openRecordset("T");
    // Another program holds the file's exclusive lock, as the sqlite3 shell does in BEGIN
    // EXCLUSIVE.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto expectLockedRead = [&](const std::function<void()>& read) {
        try {
            read();
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::FileLocked) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("locked by another program") &&
                        e.description().contains(path))
                << e.description().toStdString();
        }
    };
    expectLockedRead([&] { newWorkspace("wksSecond").openDatabase(path).openRecordset("T"); });
    expectLockedRead([&] { walk(rs, "SEQ"); });
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(walk(rs, "SEQ"), QStringList({"10", "30", "20"}));
}

// Within one user action a lock is waited for once: after it has refused one statement, the
// action's other statements that meet it fail at once, also on a connection that would wait for
// minutes on its own (this test would hang if they waited).
TEST_F(SharedAccessTest, AnActionWaitsForALockOnceHoweverManyStatementsMeetIt) {
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(path).constData(), &other), SQLITE_OK);
    const auto restoreWait = DbEngine::lockWait();
    DbEngine::setLockWait(std::chrono::minutes(10));
    Database patient = newWorkspace("wksPatient").openDatabase(path);
    DbEngine::setLockWait(restoreWait);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        ActionLockWait action;
        EXPECT_FALSE(ActionLockWait::lockRefused());
        EXPECT_THROW(db.openRecordset("T"), DbError); // waits not at all in tests
        EXPECT_TRUE(ActionLockWait::lockRefused());
        for (int i = 0; i < 3; ++i) {
            try {
                patient.openRecordset("T");
                ADD_FAILURE() << "read under the lock";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::FileLocked);
            }
        }
    }
    EXPECT_FALSE(ActionLockWait::lockRefused()) << "outside any action";
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    {
        ActionLockWait next;
        EXPECT_EQ(walk(patient.openRecordset("T"), "SEQ"), QStringList({"10", "30", "20"}))
            << "the next action starts with a whole wait";
    }
}

// Another program changes the table's definition between a recordset's open and its write: the
// layer's own definition calls turning NAME from Text into Long (as a definition update does),
// or a tool changing a catalogue row, validly or not. Each write is refused with an error that
// says why, nothing is stored, and a changed definition is the one the next write goes by.
struct DefinitionChange {
    const char* what;
    std::function<void(const QString& path)> change;
    ErrorCode refusal;
};

void PrintTo(const DefinitionChange& c, std::ostream* os) {
    *os << c.what;
}

class DefinitionChangedTest : public SharedAccessTest,
                              public ::testing::WithParamInterface<DefinitionChange> {};

TEST_P(DefinitionChangedTest, AWriteAfterItIsRefusedAndStoresNothing) {
    const DefinitionChange& c = GetParam();
    // Each on a connection of its own: the first refusal teaches its connection the change.
    Recordset adder = newWorkspace("wksAdd").openDatabase(path).openRecordset("T");
    Recordset editor = newWorkspace("wksEdit").openDatabase(path).openRecordset("T");
    Recordset deleter = newWorkspace("wksDelete").openDatabase(path).openRecordset("T");
    c.change(path);
    const QByteArray before = testsupport::fileBytes(path);

    const auto expectRefused = [&](const std::function<void()>& write) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), c.refusal) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("'T'")) << e.description().toStdString();
        }
    };
    expectRefused([&] {
        adder.addNew();
        adder.setCollect("SEQ", 40);
        adder.setCollect("NAME", "forty");
        adder.update();
    });
    expectRefused([&] {
        editor.edit();
        editor.setCollect("NAME", "edited");
        editor.update();
    });
    expectRefused([&] { deleter.deleteRecord(); });
    EXPECT_EQ(testsupport::fileBytes(path), before) << "nothing written";
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DefinitionChangedTest,
    ::testing::Values(
        DefinitionChange{"field type changed through the layer",
                         [](const QString& path) {
                             TableDef t = newWorkspace("wksOther").openDatabase(path).tableDef("T");
                             t.fields().remove("NAME");
                             t.fields().append(t.createField("NAME", DataType::Long));
                         },
                         ErrorCode::DefinitionChanged},
        DefinitionChange{"text size changed by a tool",
                         [](const QString& path) {
                             testsupport::otherProgramSql(
                                 path, "UPDATE MSysQvFields SET size = 5 WHERE name = 'NAME'");
                         },
                         ErrorCode::DefinitionChanged},
        DefinitionChange{"catalogue row damaged by a tool",
                         [](const QString& path) {
                             testsupport::otherProgramSql(
                                 path, "UPDATE MSysQvFields SET type = 99 WHERE name = 'NAME'");
                         },
                         ErrorCode::Corrupt}));

// After the refusal the recordset goes by the file's definition: NAME now takes numbers only.
TEST_F(SharedAccessTest, TheWriteAfterARefusalGoesByTheNewDefinition) {
    Database db = newWorkspace().openDatabase(path);
    Recordset rs = db.openRecordset("T");
    {
        TableDef t = newWorkspace("wksOther").openDatabase(path).tableDef("T");
        t.fields().remove("NAME");
        t.fields().append(t.createField("NAME", DataType::Long));
    }
    rs.addNew();
    rs.setCollect("SEQ", 40);
    EXPECT_THROW(rs.update(), DbError);
    EXPECT_EQ(rs.fields("NAME").type(), DataType::Long);
    rs.addNew();
    EXPECT_THROW(rs.setCollect("NAME", "forty"), DbError);
    rs.setCollect("SEQ", 40);
    rs.setCollect("NAME", 4);
    rs.update();
    rs.setIndex("SEQ");
    rs.seek("=", {40});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.collect("NAME").toLong(), 4);
}

} // namespace

// A walk that has read ahead past the end of a key's records still meets a record with that key
// added afterwards, by another connection or by this one.
TEST_F(SharedAccessTest, ARecordAddedWithTheKeyOfTheLastRecordReadAheadIsMet) {
    for (bool sameConnection : {false, true}) {
        SCOPED_TRACE(sameConnection ? "this connection" : "another connection");
        const QString file = folder.file(sameConnection ? "SAME.MDB" : "OTHER.MDB");
        Database reader = DbEngine::createDatabase(file);
        createTable(reader, "T", {{"SEQ", DataType::Long}, {"NAME", DataType::Text, 10}},
                    {{"SEQ", {"SEQ"}}});
        Recordset fill = reader.openRecordset("T");
        for (int seq = 1; seq <= 30; ++seq)
            addRow(fill, {{"SEQ", seq}, {"NAME", "first"}});
        Recordset rs = reader.openRecordset("T");
        rs.setIndex("SEQ");
        rs.moveFirst();
        rs.moveNext(); // reads SEQ 2..9 ahead, knowing that SEQ 9 is the last record with its key
        for (int i = 0; i < 7; ++i)
            rs.moveNext();
        ASSERT_EQ(rs.collect("SEQ").toLong(), 9);
        Database writer = sameConnection ? reader : newWorkspace("wksOther").openDatabase(file);
        addRow(writer.openRecordset("T"), {{"SEQ", 9}, {"NAME", "later"}});
        ReadScope action(reader);
        rs.moveNext();
        EXPECT_EQ(rs.collect("NAME").toString(), QStringLiteral("later"));
        EXPECT_EQ(rs.collect("SEQ").toLong(), 9);
        rs.moveNext();
        EXPECT_EQ(rs.collect("SEQ").toLong(), 10);
    }
}

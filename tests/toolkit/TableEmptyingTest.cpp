// Emptying a table by re-creating it: the plainer definition it leaves, and a table that stays
// exactly as it was when any step fails.
#include "toolkit/TableEmptying.h"
#include "ToolkitTest.h"

#include "filedb/DbError.h"

namespace {

using filedb::DataType;
using filedb::Value;
using namespace toolkittest;

// A table's definition as one text per field and per index.
QStringList definition(filedb::Database db, const QString& table) {
    // One line per field with its name, numeric type code and size, then one per index with its
    // fields in order and the primary and unique flags only when set, so any change to these shows
    // up in a comparison.
    QStringList out;
    const filedb::TableDef def = db.tableDef(table);
    const filedb::FieldDefs fields = def.fields();
    for (int i = 0; i < fields.count(); ++i)
        out << QString("field %1 type %2 size %3")
                   .arg(fields[i].name())
                   .arg(static_cast<int>(fields[i].type()))
                   .arg(fields[i].size());
    const filedb::IndexDefs indexes = def.indexes();
    for (int i = 0; i < indexes.count(); ++i)
        out << QString("index %1 (%2)%3%4")
                   .arg(indexes[i].name(), indexes[i].fieldNames().join(','))
                   .arg(indexes[i].primary() ? " primary" : "")
                   .arg(indexes[i].unique() ? " unique" : "");
    return out;
}

class TableEmptyingTest : public DatabaseTest {
protected:
    // Three records and two indexes, one of them a primary unique key, give the emptying something
    // to drop; before keeps the definition so a failed attempt can be compared with it.
    TableEmptyingTest() {
        createTable(db, "ACTIVITYLOG",
                    {{"CODE", DataType::Text, 8},
                     {"SEQ", DataType::Long},
                     {"WHEN", DataType::Date},
                     {"NOTE", DataType::Memo}},
                    {{"PrimaryKey", {"CODE"}, true, true}, {"BYSEQ", {"SEQ", "CODE"}}});
        rs = db.openRecordset("ACTIVITYLOG");
        addRows(rs, {{{"CODE", "A1"}, {"SEQ", 1}, {"NOTE", "first"}},
                     {{"CODE", "B2"}, {"SEQ", 2}, {"NOTE", "second"}},
                     {{"CODE", "C3"}, {"SEQ", 3}, {"NOTE", "third"}}});
        before = definition(db, "ACTIVITYLOG");
    }
    // The hook is a global of the code under test, so it is cleared even when a test fails, and a
    // throwing hook cannot reach later tests.
    ~TableEmptyingTest() override { toolkit::detail::emptyTableAfterDrop = nullptr; }

    // Checks the definition and all three rows' codes and notes exactly as they were set up.
    void expectUntouched() {
        EXPECT_EQ(definition(db, "ACTIVITYLOG"), before);
        filedb::Recordset again = db.openRecordset("ACTIVITYLOG");
        EXPECT_EQ(column(again, "CODE"), QStringList({"A1", "B2", "C3"}));
        EXPECT_EQ(column(again, "NOTE"), QStringList({"first", "second", "third"}));
    }

    void expectTheFailureBox() {
        const platform::BoxRequest box = boxes.last();
        EXPECT_EQ(box.title, "Error");
        EXPECT_EQ(box.text, "Cannot Obtain Exclusive use of the Table: ACTIVITYLOG\n"
                            "Cannot Empty Table.");
        EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
        EXPECT_EQ(box.buttons, platform::BoxButtons::Ok);
    }

    filedb::Recordset rs;
    QStringList before;
};

TEST_F(TableEmptyingTest, LeavesAnEmptyTableWithTheSameFieldsAndPlainIndexes) {
    // With a blank folder the file name is used as it stands.
    EXPECT_TRUE(toolkit::zqEmptyTable(" ", "TEST.MDB", rs));
    // On success the caller's recordset is closed, so the caller must open it again.
    EXPECT_FALSE(rs.isOpen());
    // The re-created table keeps each field's name, type and size and each index's fields, but no
    // index stays primary or unique.
    EXPECT_EQ(definition(db, "ACTIVITYLOG"),
              QStringList({"field CODE type 10 size 8", "field SEQ type 4 size 4",
                           "field WHEN type 8 size 8", "field NOTE type 12 size 0",
                           "index PrimaryKey (CODE)", "index BYSEQ (SEQ,CODE)"}));
    // CODE now also accepts text of zero length.
    EXPECT_TRUE(db.tableDef("ACTIVITYLOG").fields().item("CODE").allowZeroLength());

    filedb::Recordset again = db.openRecordset("ACTIVITYLOG");
    EXPECT_EQ(again.recordCount(), 0);
    // The former primary key takes duplicates now.
    addRows(again, {{{"CODE", "A1"}}, {{"CODE", "A1"}}});
    EXPECT_EQ(again.recordCount(), 2);
}

TEST_F(TableEmptyingTest, AFolderNamesWhereTheFileIs) {
    // A trailing backslash on the folder and a lower-case file name still reach TEST.MDB.
    EXPECT_TRUE(toolkit::zqEmptyTable(folder.path() + "\\", "test.mdb", rs));
    EXPECT_EQ(db.openRecordset("ACTIVITYLOG").recordCount(), 0);
}

TEST_F(TableEmptyingTest, BookmarksOfTheOldRecordsNameNoNewRecord) {
    rs.moveLast();
    const QString old = rs.bookmark();
    ASSERT_TRUE(toolkit::zqEmptyTable("", "TEST.MDB", rs));
    filedb::Recordset again = db.openRecordset("ACTIVITYLOG");
    // Four new records, more than the three old ones, yet the bookmark of the old last record
    // names none of them.
    addRows(again, {{{"CODE", "N1"}}, {{"CODE", "N2"}}, {{"CODE", "N3"}}, {{"CODE", "N4"}}});
    EXPECT_THROW(again.setBookmark(old), filedb::DbError);
}

TEST_F(TableEmptyingTest, WithTheTableOpenElsewhereItFailsAndKeepsEveryRow) {
    // A second workspace holds the table open, so exclusive use cannot be had.
    filedb::Workspace other = newWorkspace("wksOTHER");
    filedb::Recordset elsewhere = other.openDatabase("TEST.MDB").openRecordset("ACTIVITYLOG");
    boxes.expect("Error");
    EXPECT_FALSE(toolkit::zqEmptyTable(" ", "TEST.MDB", rs));
    // The caller's recordset is closed on failure too.
    EXPECT_FALSE(rs.isOpen());
    expectTheFailureBox();
    EXPECT_EQ(elsewhere.recordCount(), 3);
    elsewhere.close();
    expectUntouched();
}

TEST_F(TableEmptyingTest, AFailureAfterTheDropLeavesTableAndRowsAsBefore) {
    // The hook runs after the old table is dropped, so throwing there checks that the drop is
    // undone.
    toolkit::detail::emptyTableAfterDrop = [] {
        throw filedb::DbError(filedb::ErrorCode::Engine, "disk full");
    };
    boxes.expect("Error");
    EXPECT_FALSE(toolkit::zqEmptyTable(" ", "TEST.MDB", rs));
    expectTheFailureBox();
    expectUntouched();

    // Nothing is left half-done: the next try succeeds.
    toolkit::detail::emptyTableAfterDrop = nullptr;
    // The failed call closed rs, so it is reopened before the retry.
    rs = db.openRecordset("ACTIVITYLOG");
    EXPECT_TRUE(toolkit::zqEmptyTable(" ", "TEST.MDB", rs));
}

TEST_F(TableEmptyingTest, AMissingDatabaseFailsWithTheBox) {
    boxes.expect("Error");
    EXPECT_FALSE(toolkit::zqEmptyTable(" ", "NOWHERE.MDB", rs));
    expectTheFailureBox();
    EXPECT_FALSE(rs.isOpen());
    expectUntouched();
}

TEST_F(TableEmptyingTest, ATableOfMoreThan201FieldsIsRefused) {
    std::vector<FieldSpec> fields;
    // 202 fields is one more than the limit in the test's name; the call refuses with the
    // exclusive-use box, and neither the row nor the field count changes.
    for (int i = 0; i < 202; ++i)
        fields.push_back({QString("F%1").arg(i), DataType::Long});
    createTable(db, "WIDE", fields);
    filedb::Recordset wide = db.openRecordset("WIDE");
    addRows(wide, {{{"F0", 1}}});
    boxes.expect("Cannot Obtain Exclusive use of the Table: WIDE");
    EXPECT_FALSE(toolkit::zqEmptyTable(" ", "TEST.MDB", wide));
    EXPECT_EQ(db.openRecordset("WIDE").recordCount(), 1);
    EXPECT_EQ(db.tableDef("WIDE").fields().count(), 202);
}

} // namespace

// Table, field and index definitions: the table list, creating and changing tables that hold
// rows without losing a value, and the definition errors the callers rely on.
#include "TableFixture.h"

#include <QFile>
#include <QMap>
#include <functional>

using namespace filedb;
using namespace filedbtest;

namespace {

// Each test gets a fresh DEFS.MDB in its temporary folder. db starts as the handle createDatabase
// returned, and reopen replaces it with one opened through a workspace. A check made after reopen
// therefore reads what reached the file, not what a live handle still holds.
class TableDefinitionTest : public FileDbTest {
protected:
    // SetUp runs before each TEST_F. The first test below expects exactly three names after
    // creating three tables, so the new file shows no tables of its own.
    void SetUp() override {
        path = folder.file("DEFS.MDB");
        db = DbEngine::createDatabase(path);
    }

    // Closes the file and opens it again through a new workspace.
    void reopen() {
        // On the first call ws is still default-constructed, and the isOpen check lets reopen run
        // before any workspace was opened.
        db.close();
        if (ws.isOpen())
            ws.close();
        ws = newWorkspace();
        db = ws.openDatabase(path);
    }

    // PEOPLE with four fields, an index on NAME and five rows, some Null.
    void createPeople() {
        // The index is named NAME after its only field; later tests seek on it, and removing the
        // NAME field first requires removing this index by that name.
        createTable(db, "PEOPLE",
                    {{"NAME", DataType::Text, 20},
                     {"AGE", DataType::Integer},
                     {"SCORE", DataType::Double},
                     {"NOTE", DataType::Memo}},
                    {{"NAME", {"NAME"}}});
        // Rows are stored as Eve, Bob, Ann, Dan, Cid, so stored order differs from NAME order. The
        // Nulls, the 500-character memo, the zero values and the empty string are what a table
        // rewrite must carry over.
        addRows(
            db.openRecordset("PEOPLE"),
            {{{"NAME", "Eve"}, {"AGE", 41}, {"SCORE", 2.5}, {"NOTE", "first"}},
             {{"NAME", "Bob"}, {"AGE", 17}, {"SCORE", Value::null()}, {"NOTE", "second"}},
             {{"NAME", "Ann"}, {"AGE", Value::null()}, {"SCORE", -1.25}, {"NOTE", Value::null()}},
             {{"NAME", "Dan"}, {"AGE", 60}, {"SCORE", 1e10}, {"NOTE", QString("n").repeated(500)}},
             {{"NAME", "Cid"}, {"AGE", 0}, {"SCORE", 0.0}, {"NOTE", ""}}});
    }

    // NAME -> "FIELD=value|..." over the given fields, in stored order.
    QStringList people(const QStringList& fields) {
        return snapshot(db.openRecordset("PEOPLE"), fields);
    }

    // File of the test's database, reused by reopen.
    QString path;
    // Stays default until the first reopen, which is why reopen asks isOpen before closing it.
    Workspace ws;
    Database db;
};

// Names come back in creation order, not sorted, and lookups ignore letter case. A dropped and
// recreated table goes to the end of the list.
TEST_F(TableDefinitionTest, TableListIsInCreationOrderWithoutHiddenTables) {
    for (const char* name : {"ZETA", "ALPHA", "MIDDLE"})
        createTable(db, name, {{"X", DataType::Long}}, {{"X", {"X"}, true, true}});
    const QStringList created = {"ZETA", "ALPHA", "MIDDLE"};
    EXPECT_EQ(db.tableDefs().names(), created);
    EXPECT_EQ(db.tableDefs().count(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(db.tableDefs()[i].name(), created[i]);
    // item matches "zeta" against ZETA but returns the name as it was created.
    EXPECT_EQ(db.tableDefs().item("zeta").name(), "ZETA");
    EXPECT_TRUE(db.tableDefs().contains("middle"));
    EXPECT_FALSE(db.tableDefs().contains("OMEGA"));
    // A missing name throws TableNotFound from both the collection and tableDef rather than
    // handing back an empty definition.
    EXPECT_DB_ERROR(db.tableDefs().item("OMEGA"), ErrorCode::TableNotFound);
    EXPECT_DB_ERROR(db.tableDef("OMEGA"), ErrorCode::TableNotFound);

    reopen();
    EXPECT_EQ(db.tableDefs().names(), created);
    // ALPHA is removed case-insensitively and created again, so it lands after MIDDLE. BETA
    // follows, giving ZETA, MIDDLE, ALPHA, BETA.
    db.tableDefs().remove("alpha");
    createTable(db, "ALPHA", {{"X", DataType::Long}});
    createTable(db, "BETA", {{"X", DataType::Long}});
    reopen();
    EXPECT_EQ(db.tableDefs().names(), QStringList({"ZETA", "MIDDLE", "ALPHA", "BETA"}));
}

// Every bad definition must throw before anything is written. After each case the list is still
// only KEEP, with its one field X.
TEST_F(TableDefinitionTest, BadTableDefinitionsAreRefusedWhole) {
    createTable(db, "KEEP", {{"X", DataType::Long}});
    struct Case {
        const char* what;
        QString table;
        std::vector<FieldDesc> fields;
        std::vector<IndexDesc> indexes;
        ErrorCode code;
    };
    // Name clashes are found regardless of case (keep/KEEP, A/a, IX/ix). An index with no fields
    // reports NoFields like a table with none, and an index on an unknown field reports
    // ItemNotFound.
    const std::vector<Case> cases = {
        {"an existing table", "KEEP", {{"X", DataType::Long}}, {}, ErrorCode::TableExists},
        {"an existing table in other letters",
         "keep",
         {{"X", DataType::Long}},
         {},
         ErrorCode::TableExists},
        {"no fields", "EMPTYDEF", {}, {}, ErrorCode::NoFields},
        {"an index without fields",
         "NOKEY",
         {{"X", DataType::Long}},
         {{"IX", {}}},
         ErrorCode::NoFields},
        {"a field name twice",
         "TWICE",
         {{"A", DataType::Long}, {"a", DataType::Text, 5}},
         {},
         ErrorCode::DuplicateName},
        {"an index name twice",
         "TWICEIX",
         {{"A", DataType::Long}},
         {{"IX", {"A"}}, {"ix", {"A"}}},
         ErrorCode::IndexExists},
        {"an index on a missing field",
         "BADKEY",
         {{"A", DataType::Long}},
         {{"IX", {"B"}}},
         ErrorCode::ItemNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DB_ERROR(createTable(db, c.table, c.fields, c.indexes), c.code);
        // A half-created table or an extra field left by a refused case would show up here.
        EXPECT_EQ(db.tableDefs().names(), QStringList({"KEEP"}));
        EXPECT_EQ(fieldNames(db.tableDef("KEEP")), QStringList({"X"}));
    }
}

// marks maps each NAME to the bookmark taken before any change. After adding, deleting and
// reordering fields, every bookmark must still land on its own row.
TEST_F(TableDefinitionTest, AddingDeletingAndReorderingFieldsKeepsEveryValue) {
    createPeople();
    QMap<QString, QString> marks;
    {
        // The braces end this recordset's scope before the table definition is changed.
        Recordset rs = db.openRecordset("PEOPLE");
        for (; !rs.eof(); rs.moveNext())
            marks.insert(rs.collect("NAME").toString(), rs.bookmark());
    }
    const QStringList kept = people({"NAME", "AGE", "SCORE", "NOTE"});
    ASSERT_EQ(kept.size(), 5);

    // Add a field: the old values stay, the new field is Null and writable.
    TableDef table = db.tableDef("PEOPLE");
    // Appending to the table's Fields collection writes the new field at once; the reopen shows it
    // stuck.
    table.fields().append(table.createField("CITY", DataType::Text, 15));
    reopen();
    EXPECT_EQ(people({"NAME", "AGE", "SCORE", "NOTE"}), kept);
    // Sorted because this step checks which fields exist, not where CITY was placed.
    QStringList sorted = fieldNames(db.tableDef("PEOPLE"));
    sorted.sort();
    EXPECT_EQ(sorted, QStringList({"AGE", "CITY", "NAME", "NOTE", "SCORE"}));
    EXPECT_EQ(db.tableDef("PEOPLE").fields().item("city").size(), 15);
    {
        Recordset rs = db.openRecordset("PEOPLE");
        // Each of the five rows must read CITY as Null before its write. The edits then store
        // C-Eve, C-Bob, C-Ann, C-Dan, C-Cid.
        for (; !rs.eof(); rs.moveNext()) {
            EXPECT_TRUE(rs.collect("CITY").isNull());
            rs.edit();
            rs.setCollect("CITY", "C-" + rs.collect("NAME").toString());
            rs.update();
        }
    }
    // withCity leaves SCORE out so it can be compared again after SCORE is deleted.
    const QStringList withCity = people({"NAME", "AGE", "NOTE", "CITY"});

    // Delete a field: the others stay.
    db.tableDef("PEOPLE").fields().remove("score");
    reopen();
    EXPECT_FALSE(db.tableDef("PEOPLE").fields().contains("SCORE"));
    EXPECT_DB_ERROR(db.tableDef("PEOPLE").fields().item("SCORE"), ErrorCode::ItemNotFound);
    EXPECT_EQ(people({"NAME", "AGE", "NOTE", "CITY"}), withCity);

    // Re-order: the Fields collections follow OrdinalPosition; the data does not move.
    table = db.tableDef("PEOPLE");
    // QMap iterates by key (AGE, CITY, NAME, NOTE), not by position. So the positions are set in
    // an order unlike the result, and the result must not depend on it.
    const QMap<QString, int> positions = {{"CITY", 0}, {"NAME", 1}, {"NOTE", 2}, {"AGE", 3}};
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        table.fields().item(it.key()).setOrdinalPosition(it.value());
    reopen();
    const QStringList order = {"CITY", "NAME", "NOTE", "AGE"};
    // Both the definition's Fields and the recordset's fields follow the new positions: CITY,
    // NAME, NOTE, AGE.
    EXPECT_EQ(fieldNames(db.tableDef("PEOPLE")), order);
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
        EXPECT_EQ(db.tableDef("PEOPLE").fields().item(it.key()).ordinalPosition(), it.value());
    Recordset rs = db.openRecordset("PEOPLE");
    ASSERT_EQ(rs.fieldCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(rs.fields(i).name(), order[i]);
    // snapshot reads by name, so an equal result shows the reorder moved no value between fields.
    EXPECT_EQ(people({"NAME", "AGE", "NOTE", "CITY"}), withCity);

    // The index and the bookmarks survived every change.
    rs.setIndex("NAME");
    // Through the NAME index the rows come out Ann to Eve, unlike their stored order Eve, Bob,
    // Ann, Dan, Cid.
    EXPECT_EQ(walk(rs, "NAME"), QStringList({"Ann", "Bob", "Cid", "Dan", "Eve"}));
    for (auto it = marks.cbegin(); it != marks.cend(); ++it) {
        rs.setBookmark(it.value());
        EXPECT_EQ(rs.collect("NAME").toString(), it.key());
    }
}

// All four fields get the same position -3, and ties keep creation order (NAME, AGE, SCORE, NOTE).
// Moving NAME alone to 7, above -3, sends it to the end.
TEST_F(TableDefinitionTest, EqualOrdinalPositionsKeepCreationOrder) {
    createPeople();
    TableDef table = db.tableDef("PEOPLE");
    for (const char* name : {"NOTE", "AGE", "NAME", "SCORE"})
        table.fields().item(name).setOrdinalPosition(-3);
    reopen();
    EXPECT_EQ(fieldNames(db.tableDef("PEOPLE")), QStringList({"NAME", "AGE", "SCORE", "NOTE"}));
    db.tableDef("PEOPLE").fields().item("NAME").setOrdinalPosition(7);
    reopen();
    EXPECT_EQ(fieldNames(db.tableDef("PEOPLE")), QStringList({"AGE", "SCORE", "NOTE", "NAME"}));
}

// The pass order true, false, true makes each value change from the one before. Each pass sets
// values through one held FieldDef and checks them on that handle, then again on a fresh handle
// after reopen.
TEST_F(TableDefinitionTest, PropertiesSetThroughAHeldFieldDefReachTheFile) {
    createPeople();
    const QStringList kept = people({"NAME", "AGE", "SCORE", "NOTE"});
    for (bool on : {true, false, true}) {
        SCOPED_TRACE(on);
        // Fetched fresh each pass, since the previous pass's reopen replaced db.
        FieldDef name = db.tableDef("PEOPLE").fields().item("NAME");
        name.setAllowZeroLength(on);
        name.setRequired(on);
        name.setOrdinalPosition(on ? 9 : 1);
        EXPECT_EQ(name.allowZeroLength(), on);
        EXPECT_EQ(name.required(), on);
        reopen();
        // Looked up in lower case to show the reopened definition still matches regardless of
        // case.
        name = db.tableDef("PEOPLE").fields().item("name");
        EXPECT_EQ(name.allowZeroLength(), on);
        EXPECT_EQ(name.required(), on);
        EXPECT_EQ(name.ordinalPosition(), on ? 9 : 1);
        // Every row has a NAME, so making it required is accepted, and no row value changes.
        EXPECT_EQ(people({"NAME", "AGE", "SCORE", "NOTE"}), kept);
    }
}

// A field in an index, an unknown field and a duplicate name in other letters are each refused.
// The reopen shows none of the three left a change behind.
TEST_F(TableDefinitionTest, FieldChangesThatCannotBeDoneAreErrors) {
    createPeople();
    const QStringList kept = people({"NAME", "AGE", "SCORE", "NOTE"});
    TableDef table = db.tableDef("PEOPLE");
    EXPECT_DB_ERROR(table.fields().remove("NAME"), ErrorCode::FieldInIndex);
    EXPECT_DB_ERROR(table.fields().remove("NOSUCH"), ErrorCode::ItemNotFound);
    EXPECT_DB_ERROR(table.fields().append(table.createField("age", DataType::Long)),
                    ErrorCode::DuplicateName);
    reopen();
    EXPECT_EQ(fieldNames(db.tableDef("PEOPLE")), QStringList({"NAME", "AGE", "SCORE", "NOTE"}));
    EXPECT_EQ(people({"NAME", "AGE", "SCORE", "NOTE"}), kept);

    // Once its index is gone the field can go.
    db.tableDef("PEOPLE").indexes().remove("NAME");
    db.tableDef("PEOPLE").fields().remove("NAME");
    reopen();
    EXPECT_EQ(fieldNames(db.tableDef("PEOPLE")), QStringList({"AGE", "SCORE", "NOTE"}));
    // Zero because NAME was the table's only index.
    EXPECT_EQ(db.tableDef("PEOPLE").indexes().count(), 0);
    // AGE in stored order, with Ann's Null shown as "<Null>".
    EXPECT_EQ(walk(db.openRecordset("PEOPLE"), "AGE"),
              QStringList({"41", "17", "<Null>", "60", "0"}));
}

TEST_F(TableDefinitionTest, IndexesAreCreatedAndDeletedOnAFilledTable) {
    createPeople();
    {
        // Cid now shares Bob's age.
        Recordset rs = db.openRecordset("PEOPLE");
        // The seek goes through the NAME index to Cid. After the edit, Bob and Cid both hold 17,
        // so AGE now has a repeated value.
        rs.setIndex("NAME");
        rs.seek("=", {"Cid"});
        rs.edit();
        rs.setCollect("AGE", 17);
        rs.update();
    }
    TableDef table = db.tableDef("PEOPLE");
    // AGEIX orders by AGE, then by NAME among equal ages; it is not unique.
    IndexDef byAge = table.createIndex("AGEIX");
    byAge.appendField("AGE");
    byAge.appendField("NAME");
    table.indexes().append(byAge);
    // Accepted because all five names differ.
    IndexDef unique = table.createIndex("UNIQUENAME");
    unique.appendField("NAME");
    unique.setUnique(true);
    unique.setIgnoreNulls(true);
    table.indexes().append(unique);
    // A unique index over values that repeat is refused and leaves nothing behind.
    IndexDef duplicate = table.createIndex("UNIQUEAGE");
    duplicate.appendField("AGE");
    duplicate.setUnique(true);
    EXPECT_DB_ERROR(table.indexes().append(duplicate), ErrorCode::DuplicateKey);

    reopen();
    const IndexDefs indexes = db.tableDef("PEOPLE").indexes();
    ASSERT_EQ(indexes.count(), 3);
    // Indexes keep the order they were added in: NAME from createPeople, then AGEIX, then
    // UNIQUENAME.
    EXPECT_EQ(indexes[0].name(), "NAME");
    EXPECT_EQ(indexes[1].name(), "AGEIX");
    EXPECT_EQ(indexes[2].name(), "UNIQUENAME");
    // fieldNames keeps the order the fields were appended to the index, AGE before NAME, whatever
    // the case of the lookup.
    EXPECT_EQ(indexes.item("ageix").fieldNames(), QStringList({"AGE", "NAME"}));
    EXPECT_EQ(indexes.item("ageix").fieldCount(), 2);
    EXPECT_FALSE(indexes.item("AGEIX").ignoreNulls());
    EXPECT_FALSE(indexes.item("AGEIX").unique());
    EXPECT_FALSE(indexes.item("AGEIX").primary());
    EXPECT_TRUE(indexes.item("UNIQUENAME").unique());
    EXPECT_TRUE(indexes.item("UNIQUENAME").ignoreNulls());
    EXPECT_FALSE(indexes.item("UNIQUENAME").primary());
    EXPECT_FALSE(indexes.contains("UNIQUEAGE"));

    Recordset rs = db.openRecordset("PEOPLE");
    rs.setIndex("AGEIX");
    // Ann's Null age sorts first, then Bob and Cid tie at 17 and are split by NAME. The walk
    // starts Ann, Bob, Cid, before Eve (41) and Dan (60).
    EXPECT_EQ(walk(rs, "NAME").mid(0, 3), QStringList({"Ann", "Bob", "Cid"}));
    rs.close();

    db.tableDef("PEOPLE").indexes().remove("ageix");
    reopen();
    EXPECT_EQ(db.tableDef("PEOPLE").indexes().count(), 2);
    // Once removed, AGEIX can no longer be chosen for a recordset, and a second remove also
    // reports ItemNotFound.
    EXPECT_DB_ERROR(db.openRecordset("PEOPLE").setIndex("AGEIX"), ErrorCode::ItemNotFound);
    EXPECT_DB_ERROR(db.tableDef("PEOPLE").indexes().remove("AGEIX"), ErrorCode::ItemNotFound);
}

// A rename keeps rows, indexes and bookmarks. The TableDef handle used for the rename keeps
// working under the new name.
TEST_F(TableDefinitionTest, RenamedTableKeepsItsRowsIndexesAndBookmarks) {
    createPeople();
    createTable(db, "OTHER", {{"X", DataType::Long}});
    Recordset rs = db.openRecordset("PEOPLE");
    // The recordset opens on the first stored row, so this is Eve's bookmark, taken before the
    // rename.
    const QString eve = rs.bookmark();
    const QStringList kept = people({"NAME", "AGE", "SCORE", "NOTE"});
    rs.close();

    // Renaming onto an existing name in other letters is refused with TableExists.
    EXPECT_DB_ERROR(db.tableDef("PEOPLE").setName("other"), ErrorCode::TableExists);
    TableDef renamed = db.tableDef("PEOPLE");
    renamed.setName("USERLIST");
    EXPECT_EQ(renamed.name(), "USERLIST");
    // The same handle goes on naming the renamed table.
    renamed.fields().append(renamed.createField("ADMIN", DataType::Boolean));
    reopen();
    EXPECT_TRUE(db.tableDef("USERLIST").fields().contains("ADMIN"));
    EXPECT_TRUE(db.tableDefs().contains("USERLIST"));
    EXPECT_FALSE(db.tableDefs().contains("PEOPLE"));
    EXPECT_EQ(db.tableDefs().count(), 2);
    // The old name no longer opens anything.
    EXPECT_DB_ERROR(db.openRecordset("PEOPLE"), ErrorCode::TableNotFound);
    rs = db.openRecordset("USERLIST");
    EXPECT_EQ(rs.name(), "USERLIST");
    EXPECT_EQ(snapshot(rs, {"NAME", "AGE", "SCORE", "NOTE"}), kept);
    rs.setBookmark(eve);
    EXPECT_EQ(rs.collect("NAME").toString(), "Eve");
    rs.setIndex("NAME");
    // "ann" finds Ann, so the NAME index compares regardless of case after the rename too.
    rs.seek("=", {"ann"});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.collect("NAME").toString(), "Ann");
}

// The table is held open three ways, and each must make the drop fail with TableInUse while
// leaving rows and the open recordset intact. keep holds the extra workspace for the length of one
// case.
TEST_F(TableDefinitionTest, TableOpenInARecordsetCannotBeDropped) {
    createPeople();
    const QStringList kept = people({"NAME", "AGE"});
    struct Case {
        const char* where;
        std::function<Recordset(std::vector<Workspace>&)> open;
    };
    const std::vector<Case> cases = {
        {"this database", [&](std::vector<Workspace>&) { return db.openRecordset("PEOPLE"); }},
        {"another workspace",
         [&](std::vector<Workspace>& keep) {
             keep.push_back(newWorkspace("wksOther"));
             return keep.back().openDatabase(path).openRecordset("people");
         }},
        {"another workspace that named the file otherwise",
         [&](std::vector<Workspace>& keep) {
             keep.push_back(newWorkspace("wksOther"));
             // "defs" has no folder, no extension and lower case, yet the test expects it to reach
             // the same DEFS.MDB as path and block the drop as well.
             return keep.back().openDatabase("defs").openRecordset("PEOPLE");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::vector<Workspace> keep;
        Recordset open = c.open(keep);
        // The drop goes through db while the recordset may belong to another workspace, so the
        // check must see opens from every workspace on the file.
        EXPECT_DB_ERROR(db.tableDefs().remove("PEOPLE"), ErrorCode::TableInUse);
        EXPECT_TRUE(db.tableDefs().contains("PEOPLE"));
        EXPECT_EQ(people({"NAME", "AGE"}), kept);
        // The open recordset still counts all five rows after the refused drop.
        EXPECT_EQ(open.recordCount(), 5);
        open.close();
    }
    // With every case's recordset closed the drop goes through, and a second drop reports
    // TableNotFound.
    db.tableDefs().remove("PEOPLE");
    EXPECT_FALSE(db.tableDefs().contains("PEOPLE"));
    EXPECT_DB_ERROR(db.tableDefs().remove("PEOPLE"), ErrorCode::TableNotFound);
}

// Quotes, semicolons, blanks and dashes in table, field and index names must be stored as given.
// KEEP surviving shows that no part of a name ran as a separate command.
TEST_F(TableDefinitionTest, NamesWithBlanksAndQuotesAreTakenLiterally) {
    createTable(db, "KEEP", {{"X", DataType::Long}});
    const QString table = "USER \"LIST\"; DROP TABLE KEEP; --";
    const QString field = "NAME'\"x";
    const QString index = "IX \"1\" ;";
    createTable(db, table, {{field, DataType::Text, 10}, {"SEQ", DataType::Long}},
                {{index, {field}}});
    addRows(db.openRecordset(table), {{{field, "b"}, {"SEQ", 1}}, {{field, "a'\""}, {"SEQ", 2}}});
    reopen();
    EXPECT_EQ(db.tableDefs().names(), QStringList({"KEEP", table}));
    EXPECT_EQ(fieldNames(db.tableDef(table)), QStringList({field, "SEQ"}));
    EXPECT_EQ(db.tableDef(table).indexes()[0].name(), index);
    Recordset rs = db.openRecordset(table);
    rs.setIndex(index);
    // The seek key uses an upper-case A and finds the row stored as "a'\"", whose SEQ is 2.
    rs.seek("=", {"A'\""});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(rs.collect("SEQ").toLong(), 2);
    rs.close();

    // Index first, then field, since a field in an index cannot be removed. The rename then adds a
    // blank and a digit to the already odd name.
    db.tableDef(table).indexes().remove(index);
    db.tableDef(table).fields().remove(field);
    db.tableDef(table).setName(table + " 2");
    reopen();
    EXPECT_EQ(db.tableDefs().names(), QStringList({"KEEP", table + " 2"}));
    // Only SEQ remains, with 1 and 2 in stored order.
    EXPECT_EQ(walk(db.openRecordset(table + " 2"), "SEQ"), QStringList({"1", "2"}));
    db.tableDefs().remove(table + " 2");
    EXPECT_EQ(db.tableDefs().names(), QStringList({"KEEP"}));
}

// A primary key over A and B is refused because row 2 has no B, and the file bytes must equal
// those read before the attempt.
TEST_F(TableDefinitionTest, APrimaryKeyOverANullKeyIsRefusedAndLeavesNoTrace) {
    // A separate file, apart from the fixture's DEFS.MDB, which stays open in db.
    const QString path = folder.file("NULLKEY.MDB");
    Database created = DbEngine::createDatabase(path);
    createTable(created, "T", {{"A", DataType::Long}, {"B", DataType::Text, 5}});
    addRows(created.openRecordset("T"), {{{"A", 1}, {"B", "x"}}, {{"A", 2}}});
    // Closed before the bytes are read so the copy holds everything the rows wrote.
    created.close();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();

    Workspace ws = newWorkspace();
    Database opened = ws.openDatabase(path);
    TableDef table = opened.tableDef("T");
    IndexDef key = table.createIndex("PrimaryKey");
    key.appendField("A");
    key.appendField("B");
    key.setPrimary(true);
    EXPECT_DB_ERROR(table.indexes().append(key), ErrorCode::NullInPrimaryKey);
    EXPECT_EQ(opened.tableDef("T").indexes().count(), 0);
    // Closed again before the second read; equal bytes show the refused key left nothing in the
    // file.
    opened.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
}

} // namespace

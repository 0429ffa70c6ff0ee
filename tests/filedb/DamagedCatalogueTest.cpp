// Catalogues damaged or changed by another SQLite tool, one case per row: each damage gives a
// Corrupt engine error naming the file and the table when the table's definition is loaded,
// never a crash and never a changed byte; damage that the table itself does not carry leaves
// it working. Objects another tool made without catalogue rows are refused, not adopted.
#include "TableFixture.h"

#include "OtherProgram.h"

#include <QFile>

using namespace filedb;
using namespace filedbtest;

namespace {

// Outcome is what using PEOPLE must give once the row's damage is in the file: Refused means use()
// throws a Corrupt DbError, and Works means it returns Ann and Bob.
enum class Outcome { Refused, Works };

// One row of kDamages; its sql is run by another program on the freshly built file before the
// layer opens it.
struct Damage {
    const char* what;
    const char* sql;
    Outcome people;             // what loading PEOPLE gives
    const char* says = nullptr; // words the refusal must hold, where they matter
};

// GoogleTest calls this to name the parameter in its messages, so a failing case shows its what
// text.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.what;
}

// The rows damage the four catalogue tables or the SQLite schema of PEOPLE directly. The rows
// marked Works touch only things PEOPLE does not carry: a GHOST table row, an extra index field
// row, or a separate table OTHER. The Null type row first rebuilds MSysQvFields with CREATE TABLE
// AS, which in SQLite copies no column constraints, so the NULL can be written.
const Damage kDamages[] = {
    // MSysQvTables
    {"table row missing", "DELETE FROM MSysQvTables WHERE name = 'PEOPLE'", Outcome::Refused},
    {"extra table row", "INSERT INTO MSysQvTables(name) VALUES('GHOST')", Outcome::Works},
    {"table row naming a missing table",
     "UPDATE MSysQvTables SET name = 'NOSUCH' WHERE name = 'PEOPLE'", Outcome::Refused},
    {"table row with another id", "UPDATE MSysQvTables SET id = 77 WHERE name = 'PEOPLE'",
     Outcome::Refused},
    // MSysQvFields
    {"field row missing", "DELETE FROM MSysQvFields WHERE name = 'AGE'", Outcome::Refused},
    {"extra field row",
     "INSERT INTO MSysQvFields SELECT table_id, 'GHOST', 4, 4, 9, 0, 0, 9 FROM MSysQvFields WHERE "
     "name = 'AGE'",
     Outcome::Refused},
    {"field row naming a missing column",
     "UPDATE MSysQvFields SET name = 'NOSUCHFIELD' WHERE name = 'AGE'", Outcome::Refused},
    {"field position out of range",
     "UPDATE MSysQvFields SET ordinal = 99999999999 WHERE name = 'AGE'", Outcome::Refused},
    {"unknown field type", "UPDATE MSysQvFields SET type = 99 WHERE name = 'AGE'",
     Outcome::Refused},
    {"field type unlike its column",
     "UPDATE MSysQvFields SET type = 10, size = 20 WHERE name = 'AGE'", Outcome::Refused},
    {"text size zero", "UPDATE MSysQvFields SET size = 0 WHERE name = 'NAME'", Outcome::Refused},
    {"text size too large", "UPDATE MSysQvFields SET size = 300 WHERE name = 'NAME'",
     Outcome::Refused},
    {"fixed size wrong", "UPDATE MSysQvFields SET size = 2 WHERE name = 'AGE'", Outcome::Refused},
    // A number that is none is named as stored, never read as 0.
    {"type code as text", "UPDATE MSysQvFields SET type = 'Long' WHERE name = 'AGE'",
     Outcome::Refused, "field 'AGE' has the type 'Long', which is not a type code"},
    {"type code with a fraction", "UPDATE MSysQvFields SET type = 4.5 WHERE name = 'AGE'",
     Outcome::Refused, "field 'AGE' has the type 4.5, which is not a type code"},
    {"type code as a blob", "UPDATE MSysQvFields SET type = X'04' WHERE name = 'AGE'",
     Outcome::Refused, "field 'AGE' has the type X'04', which is not a type code"},
    {"type code Null in a field table made again without NOT NULL",
     "CREATE TABLE Copy AS SELECT * FROM MSysQvFields; DROP TABLE MSysQvFields; "
     "ALTER TABLE Copy RENAME TO MSysQvFields; UPDATE MSysQvFields SET type = NULL WHERE name = "
     "'AGE'",
     Outcome::Refused, "field 'AGE' has the type NULL, which is not a type code"},
    {"size as text", "UPDATE MSysQvFields SET size = 'twenty' WHERE name = 'NAME'",
     Outcome::Refused, "field 'NAME' has the size 'twenty', which is not a whole number"},
    {"ordinal position as text", "UPDATE MSysQvFields SET ordinal = 'first' WHERE name = 'AGE'",
     Outcome::Refused, "field 'AGE' has the ordinal position 'first', which is not a whole number"},
    {"required flag as text", "UPDATE MSysQvFields SET required = 'yes' WHERE name = 'NAME'",
     Outcome::Refused, "field 'NAME' has the required flag 'yes', which is not a whole number"},
    {"allow-zero-length flag as text",
     "UPDATE MSysQvFields SET allow_zero_length = 'it''s on' WHERE name = 'NAME'", Outcome::Refused,
     "field 'NAME' has the allow-zero-length flag 'it''s on', which is not a whole number"},
    // MSysQvIndexes
    {"index row missing", "DELETE FROM MSysQvIndexes WHERE name = 'AGE'", Outcome::Refused},
    {"extra index row",
     "INSERT INTO MSysQvIndexes(table_id, name, is_primary, is_unique, ignore_nulls) "
     "SELECT table_id, 'GHOST', 0, 0, 0 FROM MSysQvIndexes WHERE name = 'AGE'",
     Outcome::Refused},
    {"index row naming a missing index", "UPDATE MSysQvIndexes SET id = 999 WHERE name = 'AGE'",
     Outcome::Refused},
    {"index listed unique", "UPDATE MSysQvIndexes SET is_unique = 1 WHERE name = 'AGE'",
     Outcome::Refused},
    {"index listed not unique",
     "UPDATE MSysQvIndexes SET is_primary = 0, is_unique = 0 WHERE name = 'PrimaryKey'",
     Outcome::Refused},
    {"two primary keys",
     "UPDATE MSysQvIndexes SET is_primary = 1, is_unique = 1 WHERE name = 'AGE'", Outcome::Refused},
    {"unique flag as text", "UPDATE MSysQvIndexes SET is_unique = 'no' WHERE name = 'AGE'",
     Outcome::Refused, "index 'AGE' has the unique flag 'no', which is not a whole number"},
    // MSysQvIndexFields
    {"index field row missing",
     "DELETE FROM MSysQvIndexFields WHERE index_id = (SELECT id FROM MSysQvIndexes WHERE name = "
     "'AGE')",
     Outcome::Refused},
    {"extra index field row",
     "INSERT INTO MSysQvIndexFields SELECT id, 1, 'NAME' FROM MSysQvIndexes WHERE name = 'AGE'",
     Outcome::Refused},
    {"index field naming a missing field",
     "UPDATE MSysQvIndexFields SET field_name = 'NOSUCHFIELD'", Outcome::Refused},
    {"index field naming another field",
     "UPDATE MSysQvIndexFields SET field_name = 'NAME' WHERE index_id = "
     "(SELECT id FROM MSysQvIndexes WHERE name = 'AGE')",
     Outcome::Refused},
    {"index field position wrong", "UPDATE MSysQvIndexFields SET position = 5", Outcome::Refused},
    {"index field position as text",
     "UPDATE MSysQvIndexFields SET position = 'first' WHERE index_id = "
     "(SELECT id FROM MSysQvIndexes WHERE name = 'AGE')",
     Outcome::Refused,
     "index 'AGE' has a key field at the position 'first', which is not a whole number"},
    {"orphan index field row", "INSERT INTO MSysQvIndexFields VALUES(4242, 0, 'NAME')",
     Outcome::Works},
    // Objects made with plain SQL
    {"column made with plain SQL", "ALTER TABLE PEOPLE ADD COLUMN EXTRA TEXT", Outcome::Refused},
    {"index made with plain SQL", "CREATE INDEX ByAge ON PEOPLE(AGE)", Outcome::Refused},
    {"table made with plain SQL", "CREATE TABLE OTHER(X INTEGER)", Outcome::Works},
    {"row key column gone", "ALTER TABLE PEOPLE RENAME COLUMN __bm TO rowkey", Outcome::Refused},
};

// Each parameter gets its own DAMAGED.MDB, built again by SetUp.
class DamagedCatalogueTest : public FileDbTest, public ::testing::WithParamInterface<Damage> {
protected:
    // This is a member initializer, so it runs after the FileDbTest base is constructed and folder
    // can be used.
    QString path = folder.file("DAMAGED.MDB");

    // SetUp builds a valid file, and the test body damages it afterwards.
    void SetUp() override {
        Database db = DbEngine::createDatabase(path);
        // PEOPLE gets a size 20 text NAME and a Long AGE, a primary key PrimaryKey on NAME, and a
        // plain index AGE on AGE. The damage rows rely on these names and on PrimaryKey being
        // listed primary and unique.
        createTable(db, "PEOPLE", {{"NAME", DataType::Text, 20}, {"AGE", DataType::Long}},
                    {{"PrimaryKey", {"NAME"}, true}, {"AGE", {"AGE"}}});
        // The two rows are Ann aged 30 and Bob aged 40, which is the list the Works cases expect
        // back.
        addRows(db.openRecordset("PEOPLE"),
                {{{"NAME", "Ann"}, {"AGE", 30}}, {{"NAME", "Bob"}, {"AGE", 40}}});
        // The file is closed before the test body runs the other program's SQL on it.
        db.close();
    }

    // Everything a caller does with the table: its definition, a walk in index order, a seek.
    static QStringList use(Database db) {
        (void)db.tableDef("PEOPLE");
        // Opening a recordset loads the definition too, so damage that tableDef lets through can
        // still be refused here.
        Recordset rs = db.openRecordset("PEOPLE");
        // The index and seek exercise the AGE index's catalogue rows; 40 is Bob's age.
        rs.setIndex("AGE");
        rs.seek("=", {Value(40)});
        return walk(rs, "NAME");
    }
};

// The bytes are taken after the damage and compared after the layer has closed, so the comparison
// sees only what the layer wrote. That includes the refused remove and create on a Corrupt table.
TEST_P(DamagedCatalogueTest, LoadingTheTableGivesTheEngineErrorOrWorks) {
    const Damage& damage = GetParam();
    // This must come before the snapshot, or the damage itself would count as a change.
    testsupport::otherProgramSql(path, damage.sql);
    const QByteArray before = testsupport::fileBytes(path);
    {
        // The inner block ends the workspace's use of the file before the final byte comparison.
        Workspace ws = newWorkspace();
        Database db = ws.openDatabase(path);
        // Both lookups below run in every Works case, whichever object the row made. A catalogue
        // row with no SQLite table and an SQLite table with no catalogue row must each fail, with
        // any error code.
        if (damage.people == Outcome::Works) {
            EXPECT_EQ(use(db), QStringList({"Ann", "Bob"}));
            EXPECT_ANY_DB_ERROR(db.openRecordset("GHOST"));
            EXPECT_ANY_DB_ERROR(db.openRecordset("OTHER"));
        } else {
            // The ADD_FAILURE runs only if use() returns. A DbError of any code is caught and its
            // code is checked.
            try {
                use(db);
                ADD_FAILURE() << "no error";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::Corrupt) << e.description().toStdString();
                // The message must name both the table and the file's full path.
                EXPECT_TRUE(e.description().contains("PEOPLE") && e.description().contains(path))
                    << e.description().toStdString();
                // says is optional; where it is set, the exact words must appear in the
                // description.
                if (damage.says) {
                    EXPECT_TRUE(e.description().contains(QLatin1String(damage.says)))
                        << e.description().toStdString();
                }
            }
            // Nothing is written over a table the layer cannot read.
            EXPECT_DB_ERROR(db.tableDefs().remove("PEOPLE"), ErrorCode::Corrupt);
            // Making a new PEOPLE over the unreadable one must also fail, with any code, so the
            // damaged table is never replaced.
            EXPECT_ANY_DB_ERROR(createTable(db, "PEOPLE", {{"X", DataType::Long}}));
        }
        db.close();
    }
    // A Works case must leave the bytes unchanged as well.
    EXPECT_EQ(testsupport::fileBytes(path), before) << damage.what;
}

// ValuesIn makes one test per kDamages row.
INSTANTIATE_TEST_SUITE_P(EveryDamage, DamagedCatalogueTest, ::testing::ValuesIn(kDamages));

// The table Other has a row but no catalogue entry. It is not listed, and opening it by either
// spelling gives Corrupt naming another program rather than a not-found error.
TEST_F(FileDbTest, ATableMadeWithPlainSqlIsNotListedAndRefusedByName) {
    const QString path = folder.file("FOREIGN.MDB");
    // The file starts with no tables the layer made.
    DbEngine::createDatabase(path).close();
    testsupport::otherProgramSql(path,
                                 "CREATE TABLE Other(X INTEGER); INSERT INTO Other VALUES(1)");
    const QByteArray before = testsupport::fileBytes(path);
    {
        Workspace ws = newWorkspace();
        Database db = ws.openDatabase(path);
        // Only catalogued tables are listed, so the plain SQL table leaves the list empty.
        EXPECT_TRUE(db.tableDefs().names().isEmpty());
        EXPECT_FALSE(db.tableDefs().contains("OTHER"));
        // The loop tries both the spelling the SQL used and an upper-case one.
        for (const char* name : {"Other", "OTHER"}) {
            try {
                db.openRecordset(name);
                ADD_FAILURE() << "opened";
            } catch (const DbError& e) {
                EXPECT_EQ(e.code(), ErrorCode::Corrupt);
                EXPECT_TRUE(e.description().contains("another program"))
                    << e.description().toStdString();
            }
        }
        db.close();
    }
    EXPECT_EQ(testsupport::fileBytes(path), before);
}

// A recordset stays open while another program breaks the index field row. The next openRecordset
// and tableDef both give Corrupt, so a definition already loaded for the open recordset is not
// handed back.
TEST_F(FileDbTest, AnotherProgramsChangeBetweenTwoStepsIsSeenAtTheNextLoad) {
    const QString path = folder.file("CHANGED.MDB");
    Database created = DbEngine::createDatabase(path);
    createTable(created, "PEOPLE", {{"NAME", DataType::Text, 20}}, {{"NAME", {"NAME"}}});
    created.close();
    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(path);
    Recordset open = db.openRecordset("PEOPLE");
    // The layer writes a row through the open recordset before the change.
    addRow(open, {{"NAME", "Ann"}});
    // The other program writes while the layer still has the file open.
    testsupport::otherProgramSql(path, "UPDATE MSysQvIndexFields SET field_name = 'NOSUCHFIELD'");
    EXPECT_DB_ERROR(db.openRecordset("PEOPLE"), ErrorCode::Corrupt);
    EXPECT_DB_ERROR(db.tableDef("PEOPLE"), ErrorCode::Corrupt);
    // The recordset opened before the change still closes without an error.
    open.close();
    db.close();
}

// A definition read once is read again after any change another program commits in between,
// however small: loading the same table twice must not hand back the first reading.
TEST_F(FileDbTest, ACatalogueChangedBetweenTwoLoadsIsReadAndCheckedAgain) {
    struct Change {
        const char* what;
        const char* sql;
        int nameSize; // the NAME size the second load gives; 0: the load is refused
    };
    // The four changes cover a catalogue edit that stays valid (size 30), two edits that make the
    // table unreadable, and a row insert that leaves the catalogue as it was (still 20).
    const Change changes[] = {
        {"size changed", "UPDATE MSysQvFields SET size = 30 WHERE name = 'NAME'", 30},
        {"column added with plain SQL", "ALTER TABLE PEOPLE ADD COLUMN EXTRA TEXT", 0},
        {"index flag changed", "UPDATE MSysQvIndexes SET is_unique = 1 WHERE name = 'NAME'", 0},
        {"rows only, catalogue unchanged", "INSERT INTO PEOPLE(NAME) VALUES('Cy')", 20},
    };
    // Every case uses the same TWICE.MDB, removed first so each starts from a newly created file.
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        const QString path = folder.file("TWICE.MDB");
        QFile::remove(path);
        Database created = DbEngine::createDatabase(path);
        createTable(created, "PEOPLE", {{"NAME", DataType::Text, 20}}, {{"NAME", {"NAME"}}});
        created.close();
        Workspace ws = newWorkspace();
        Database db = ws.openDatabase(path);
        // The definition is read twice before the change, the second time in lower case, so a
        // first reading exists to be reused.
        EXPECT_EQ(db.tableDef("PEOPLE").fields().item("NAME").size(), 20);
        EXPECT_EQ(db.tableDef("people").fields().item("NAME").size(), 20);
        // The change comes between the earlier reads and the checks below.
        testsupport::otherProgramSql(path, change.sql);
        if (change.nameSize == 0) {
            EXPECT_DB_ERROR(db.tableDef("PEOPLE"), ErrorCode::Corrupt);
            EXPECT_DB_ERROR(db.openRecordset("PEOPLE"), ErrorCode::Corrupt);
        } else {
            EXPECT_EQ(db.tableDef("PEOPLE").fields().item("NAME").size(), change.nameSize);
            EXPECT_EQ(db.openRecordset("PEOPLE").fields("NAME").size(), change.nameSize);
        }
        // The workspace is closed before the next case removes the file.
        ws.close();
    }
}

// The same through the layer on a second connection: its new table and field are seen by the
// first connection's next reads, and a table it drops is gone from them.
TEST_F(FileDbTest, ADefinitionChangedThroughAnotherConnectionIsSeenAtTheNextLoad) {
    // Both connections use the layer, so every change is made with matching catalogue rows.
    const QString path = folder.file("SHARED.MDB");
    Database created = DbEngine::createDatabase(path);
    createTable(created, "PEOPLE", {{"NAME", DataType::Text, 20}});
    created.close();
    Workspace ws = newWorkspace();
    Database first = ws.openDatabase(path);
    // The second connection is opened in its own workspace, named wksSecond.
    Database second = newWorkspace("wksSecond").openDatabase(path);
    EXPECT_EQ(first.tableDefs().names(), QStringList({"PEOPLE"}));
    EXPECT_EQ(fieldNames(first.tableDef("PEOPLE")), QStringList({"NAME"}));

    // Through the second connection, a new table is made and a field is appended to PEOPLE.
    createTable(second, "PLACES", {{"TOWN", DataType::Text, 20}});
    TableDef people = second.tableDef("PEOPLE");
    people.fields().append(people.createField("AGE", DataType::Long));
    // The first connection sees both changes on its next reads, without reopening.
    EXPECT_EQ(first.tableDefs().names(), QStringList({"PEOPLE", "PLACES"}));
    EXPECT_EQ(fieldNames(first.tableDef("PEOPLE")), QStringList({"NAME", "AGE"}));

    // After the second connection drops PLACES, the first gets TableNotFound rather than Corrupt,
    // because the drop removed its catalogue rows too.
    second.tableDefs().remove("PLACES");
    EXPECT_EQ(first.tableDefs().names(), QStringList({"PEOPLE"}));
    EXPECT_DB_ERROR(first.tableDef("PLACES"), ErrorCode::TableNotFound);
    second.close();
    ws.close();
}

} // namespace

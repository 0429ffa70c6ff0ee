// Files that administrators' tools copy: a `.dump` replayed into a fresh file by the sqlite3
// shell carries the catalogue but not the header's application id. Such a copy is recognised by
// its catalogue, works as the original did and is marked again when it can be written; a file
// marked by another program, or without the catalogue the layer reads, stays refused unchanged.
#include "OtherProgram.h"
#include "TableFixture.h"

#include <QProcess>
#include <QStandardPaths>
#include <sqlite3.h>

using namespace filedb;
using namespace filedbtest;

namespace {

constexpr std::int64_t kOurMark = 0x51564442;

std::int64_t applicationId(const QString& path) {
    sqlite3* handle = nullptr;
    std::int64_t id = -1;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle, SQLITE_OPEN_READONLY,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* q = nullptr;
        sqlite3_prepare_v2(handle, "PRAGMA application_id", -1, &q, nullptr);
        if (q && sqlite3_step(q) == SQLITE_ROW)
            id = sqlite3_column_int64(q, 0);
        sqlite3_finalize(q);
    }
    sqlite3_close(handle);
    return id;
}

// The sqlite3 shell run directly, with `input` on its standard input; its standard output.
QByteArray sqliteShell(const QStringList& arguments, const QByteArray& input = {}) {
    const QString shell = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (shell.isEmpty()) {
        ADD_FAILURE() << "the sqlite3 shell is not installed (scripts/install-deps.sh)";
        return {};
    }
    QProcess process;
    process.start(shell, arguments);
    process.write(input);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

class CopiedFileTest : public FileDbTest {
protected:
    // ORIGINAL.MDB with two tables, keys, an index and rows of several types.
    void makeOriginal() {
        Database db = DbEngine::createDatabase(original());
        createTable(db, "PEOPLE",
                    {{"NAME", DataType::Text, 20},
                     {"AGE", DataType::Integer},
                     {"BORN", DataType::Date},
                     {"PAID", DataType::Currency},
                     {"OK", DataType::Boolean}},
                    {{"PrimaryKey", {"NAME"}, true}, {"AGE", {"AGE", "BORN"}}});
        createTable(db, "SITES", {{"CODE", DataType::Long}}, {{"CODE", {"CODE"}, false, true}});
        Recordset rs = db.openRecordset("PEOPLE");
        addRows(rs, {{{"NAME", "ann"},
                      {"AGE", 30},
                      {"BORN", Value::date(QDate(1990, 5, 6))},
                      {"PAID", 12.5},
                      {"OK", true}},
                     {{"NAME", "Bob"}, {"AGE", -2}, {"PAID", Value::null()}, {"OK", false}}});
        rs.close();
        db.close();
    }

    // COPY.MDB made as `sqlite3 ORIGINAL.MDB .dump | sqlite3 COPY.MDB` makes it.
    void dumpIntoCopy() {
        const QByteArray dump = sqliteShell({original(), QStringLiteral(".dump")});
        ASSERT_TRUE(dump.contains("MSysQvTables"));
        sqliteShell({copy()}, dump);
        ASSERT_EQ(applicationId(copy()), 0) << "the dump carried the mark";
    }

    // Every table of the file, every record in its primary order, every field.
    QStringList contents(const QString& path) {
        Workspace ws = newWorkspace();
        Database db = ws.openDatabase(path);
        QStringList all;
        for (const QString& table : db.tableDefs().names()) {
            all << table + u':' + fieldNames(db.tableDef(table)).join(u',');
            const QStringList fields = fieldNames(db.tableDef(table));
            Recordset rs = db.openRecordset(table);
            rs.setIndex(db.tableDef(table).indexes()[0].name());
            all << snapshot(rs, fields);
        }
        ws.close();
        return all;
    }

    QString original() { return folder.file("ORIGINAL.MDB"); }
    QString copy() { return folder.file("COPY.MDB"); }
};

TEST_F(CopiedFileTest, ADumpCopyWorksAsTheOriginalAndIsMarkedAgain) {
    makeOriginal();
    dumpIntoCopy();
    EXPECT_EQ(contents(copy()), contents(original()));
    EXPECT_EQ(applicationId(copy()), kOurMark);

    Workspace ws = newWorkspace();
    Database db = ws.openDatabase(copy());
    Recordset rs = db.openRecordset("PEOPLE");
    addRow(rs, {{"NAME", "Cid"}, {"AGE", 7}});
    rs.setIndex("PrimaryKey");
    EXPECT_DB_ERROR(addRow(rs, {{"NAME", "ANN"}}), ErrorCode::DuplicateKey);
    rs.seek("=", {"cid"});
    ASSERT_FALSE(rs.noMatch());
    EXPECT_EQ(show(rs.collect("AGE")), "7");
    TableDef sites = db.tableDef("SITES");
    sites.fields().append(sites.createField("NAME", DataType::Text, 10));
    EXPECT_EQ(fieldNames(db.tableDef("SITES")), QStringList({"CODE", "NAME"}));
}

TEST_F(CopiedFileTest, ACopyThatCannotBeWrittenNowIsReadAndMarkedByALaterOpen) {
    makeOriginal();
    dumpIntoCopy();
    // Another program holds the write lock: readers may read, nobody may write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(copy()).constData(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QByteArray before = testsupport::fileBytes(copy());
    EXPECT_EQ(contents(copy()), contents(original()));
    EXPECT_EQ(testsupport::fileBytes(copy()), before);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(applicationId(copy()), 0);

    EXPECT_EQ(contents(copy()), contents(original()));
    EXPECT_EQ(applicationId(copy()), kOurMark);
}

TEST_F(CopiedFileTest, AnotherProgramsMarkOrAnIncompleteCatalogueStaysRefused) {
    struct Case {
        const char* what;
        const char* sql;
    };
    for (const Case& c : {
             Case{"another program's mark", "PRAGMA application_id = 1234"},
             Case{"a mark with one byte changed", "PRAGMA application_id = 1364606018"},
             Case{"no mark and a catalogue column renamed",
                  "PRAGMA application_id = 0; ALTER TABLE MSysQvFields RENAME COLUMN seq TO s"},
             Case{"no mark and a catalogue table missing",
                  "PRAGMA application_id = 0; DROP TABLE MSysQvKeyFloor"},
         }) {
        SCOPED_TRACE(c.what);
        QFile::remove(original());
        makeOriginal();
        testsupport::otherProgramSql(original(), c.sql);
        const QByteArray before = testsupport::fileBytes(original());
        Workspace ws = newWorkspace();
        EXPECT_DB_ERROR(ws.openDatabase(original()), ErrorCode::UnrecognizedFormat);
        EXPECT_EQ(testsupport::fileBytes(original()), before);
    }
}

} // namespace

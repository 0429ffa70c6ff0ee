// A stopped run changes nothing more: after a Cancel during a field change (the set-based change
// undone at any point before its commit, a record reader's change finished when the Cancel came
// in its second pass), or a "No" to the data-loss question, every table that the run had not
// finished is, byte for byte, as it was (rows, SQLite schema, catalogue rows, key sequence), in
// this database and in the next one.
#include "EngineFixture.h"

#include "filedb/FileDb.h"

#include <sqlite3.h>

namespace dbupdate_test {
namespace {

using filedb::DataType;
using filedb::Value;
using platform::BoxAnswer;

// One statement's rows, each column quoted as SQLite stores it.
QStringList quotedRows(sqlite3* db, const QString& sql, const QString& bound) {
    QStringList rows;
    sqlite3_stmt* q = nullptr;
    EXPECT_EQ(sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &q, nullptr), SQLITE_OK)
        << sql.toStdString();
    if (!bound.isNull())
        sqlite3_bind_text(q, 1, bound.toUtf8().constData(), -1, SQLITE_TRANSIENT);
    while (sqlite3_step(q) == SQLITE_ROW) {
        QStringList columns;
        for (int c = 0; c < sqlite3_column_count(q); ++c)
            columns << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, c)));
        rows << columns.join(u'|');
    }
    sqlite3_finalize(q);
    return rows;
}

// Everything the file holds of one table: its rows with every column quoted, its SQLite schema
// entries, its catalogue rows and its key sequence.
QStringList tableImage(const QString& path, const QString& table) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QStringList image;
    QStringList columns;
    for (const QString& c : quotedRows(db, "SELECT name FROM pragma_table_info(?1)", table))
        columns << QString("quote(\"%1\")").arg(c);
    image << "columns " + columns.join(",");
    image << quotedRows(
        db, QString("SELECT %1 FROM \"%2\" ORDER BY __bm").arg(columns.join(","), table),
        QString());
    image << quotedRows(db,
                        "SELECT type, name, quote(sql) FROM sqlite_master WHERE tbl_name = ?1 "
                        "ORDER BY name",
                        table);
    const QString id = "(SELECT id FROM MSysQvTables WHERE name = ?1)";
    image << quotedRows(db, "SELECT id, name FROM MSysQvTables WHERE name = ?1", table);
    image << quotedRows(db,
                        "SELECT name, type, size, ordinal, allow_zero_length, required, seq FROM "
                        "MSysQvFields WHERE table_id = " +
                            id + " ORDER BY seq",
                        table);
    image << quotedRows(db,
                        "SELECT i.id, i.name, is_primary, is_unique, ignore_nulls, position, "
                        "field_name FROM MSysQvIndexes i JOIN MSysQvIndexFields f ON "
                        "f.index_id = i.id WHERE table_id = " +
                            id + " ORDER BY i.id, position",
                        table);
    image << quotedRows(db, "SELECT seq FROM sqlite_sequence WHERE name = ?1", table);
    sqlite3_close(db);
    return image;
}

// Three tables whose V changes from Long to Integer, with an index the reference keys otherwise
// and one it lacks, so that every later step of the update would change each of them, and one it
// keeps, which the set-based change builds again after its fill.
sample::DatabaseSpec layout(DataType type) {
    sample::DatabaseSpec database{"JOBDB.MDB", {}};
    for (const char* name : {"T1", "T2", "T3"}) {
        sample::TableSpec table{name, {{"ID", DataType::Long}, {"V", type}}, {}};
        if (type == DataType::Long)
            table.indexes = {{"BYID", {"ID"}}, {"BYV", {"V"}}, {"SURPLUS", {"ID"}}};
        else
            table.indexes = {{"BYID", {"ID"}}, {"BYV", {"V", "ID"}}};
        database.tables.push_back(table);
    }
    return database;
}

enum class StopPoint { FirstPass, SecondPass, NoToTheQuestion };

struct StopCase {
    const char* what;
    StopPoint at;
    bool recordByRecord;
    bool firstTableChanged; // the change under way when the stop came was finished
};

void PrintTo(const StopCase& c, std::ostream* os) {
    *os << c.what;
}

class StopTest : public EngineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(StopTest, LeavesEveryTableAfterTheStopAsItWasInThisDatabaseAndTheNext) {
    const StopCase& c = GetParam();
    static const sample::DatabaseSpec reference = layout(DataType::Integer);
    defineDatabases({{"JOBDB", "", "", "DBPATHS", "W", false, &reference},
                     {"JOB2", "", "", "DBPATHS", "W", false, &reference}});
    engine->setRecordByRecord(c.recordByRecord);
    const QString first = createTarget(layout(DataType::Long));
    const QString second = createTarget(layout(DataType::Long), "JOB2.mdb");
    for (const QString& path : {first, second}) {
        for (const char* table : {"T1", "T2", "T3"}) {
            std::vector<testsupport::Row> rows;
            // Enough rows that the set-based statements look at the window several times.
            for (int id = 1; id <= 3000; ++id)
                rows.push_back({{"ID", id}, {"V", Value::longValue(id % 7)}});
            if (c.at == StopPoint::NoToTheQuestion)
                rows[1500] = {{"ID", 1501}, {"V", Value::longValue(40000)}};
            addRows(path, table, rows);
        }
    }
    const QString tables[] = {"T1", "T2", "T3"};
    std::map<QString, QStringList> before, beforeSecond;
    for (const QString& table : tables) {
        before[table] = tableImage(first, table);
        beforeSecond[table] = tableImage(second, table);
    }
    if (c.at == StopPoint::NoToTheQuestion)
        boxes.expect("Data Will Be Lost", BoxAnswer::No);
    else
        host.onYield = [&](int) {
            // The change of T1 shows the first record count. A record reader's second pass
            // shows the next; the set-based change has filled the new table, and builds its
            // indexes, once the counter shows every row.
            const bool stop = c.at == StopPoint::FirstPass ? host.recordCounts == 1
                              : c.recordByRecord
                                  ? host.recordCounts == 2
                                  : host.recordCounts == 1 && host.recordNumber == "3000";
            if (stop)
                engine->requestStop();
        };
    engine->tagSlots()[0] = {7, "SITE", siteFolder};

    engine->ProcessTaggedItems();

    EXPECT_EQ(host.jobSiteLabel, "STOPPED");
    EXPECT_EQ(tableImage(first, "T1") == before["T1"], !c.firstTableChanged);
    for (const QString& table : {QString("T2"), QString("T3")})
        EXPECT_EQ(tableImage(first, table), before[table]) << table.toStdString();
    for (const QString& table : tables)
        EXPECT_EQ(tableImage(second, table), beforeSecond[table]) << table.toStdString();
    const QStringList log = logRows();
    EXPECT_TRUE(log.filter("Index").isEmpty()) << log.join("\n").toStdString();
    EXPECT_TRUE(log.filter("T2").isEmpty() && log.filter("T3").isEmpty())
        << log.join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, StopTest,
    ::testing::Values(
        StopCase{"Cancel in the first pass, set-based", StopPoint::FirstPass, false, false},
        StopCase{"Cancel in the first pass, record by record", StopPoint::FirstPass, true, false},
        StopCase{"Cancel after the fill, set-based", StopPoint::SecondPass, false, false},
        StopCase{"Cancel in the second pass, record by record", StopPoint::SecondPass, true, true},
        StopCase{"No to the question, set-based", StopPoint::NoToTheQuestion, false, false},
        StopCase{"No to the question, record by record", StopPoint::NoToTheQuestion, true, false}));

} // namespace
} // namespace dbupdate_test

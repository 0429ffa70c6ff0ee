// The reference rows read once answer every key-group look-up exactly as seeking the table does:
// the same answer, the same rows walked and the same place afterwards, also for names that differ
// only in letter case (ASCII or not), in blanks around them, or are Null.
#include "updateengine/ReferenceRows.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "updateengine/NameMatch.h"

#include <gtest/gtest.h>

namespace dbupdate_test {
namespace {

using dbupdate::NameKeys;
using filedb::DataType;
using filedb::Value;

// What a look-up answers and the rows it walks while they are in the group, then whether the
// row it stops on still belongs to the database.
template <class Answer, class InGroup, class Text, class Next>
QStringList trace(const NameKeys& keys, Answer&& seek, InGroup&& inGroup, Text&& text,
                  Next&& moveNext) {
    QStringList out{seek(keys) ? QStringLiteral("found") : QStringLiteral("not found")};
    while (inGroup(keys)) {
        out << text("TNAME") + u'|' + text("FNAME") + u'|' + text("OPOS");
        moveNext();
    }
    out << (inGroup(NameKeys{keys.front()}) ? QStringLiteral("then ") + text("FNAME")
                                            : QStringLiteral("then out"));
    return out;
}

TEST(ReferenceRows, AnswerEveryLookUpAsTheTableSeekDoes) {
    testsupport::TempWorkFolder folder;
    filedb::Database db = filedb::DbEngine::createDatabase(folder.file("REF.MDB"));
    testsupport::createTable(db, "NEWDEF",
                             {{"DBNAME", DataType::Text, 64},
                              {"TNAME", DataType::Text, 64},
                              {"FNAME", DataType::Text, 64},
                              {"OPOS", DataType::Integer}},
                             {{"NEWDEF", {"DBNAME", "TNAME", "FNAME"}}});
    const auto row = [](const char* database, const Value& table, const char* field, int opos) {
        return testsupport::Row{
            {"DBNAME", database}, {"TNAME", table}, {"FNAME", field}, {"OPOS", opos}};
    };
    testsupport::addRows(db.openRecordset("NEWDEF"),
                         {row("DB0", "ORDERS", "ID", 0), row("DB1", "ORDERS", "ID", 1),
                          row("db1", "orders", "Qty", 2), row("DB1", "ORDERS", "NAME", 3),
                          row("DB1", " ORDERS", "LEAD", 4), row("DB1", "ORDERS ", "TRAIL", 5),
                          row("DB1", "ORDERS2", "ID", 6), row("DB1", "ÄRGER", "UPPER", 7),
                          row("DB1", "ärger", "LOWER", 8),
                          row("DB1", Value::null(), "NULLTABLE", 9),
                          row("DB1", "", "EMPTYTABLE", 10), row("DB1 ", "ORDERS", "SPACEDDB", 11),
                          row("DB1\t", "ORDERS", "TABBEDDB", 12), row("DB2", "ORDERS", "ID", 13)});

    const QStringList tables{"ORDERS", "orders", " ORDERS", "ORDERS2", "ÄRGER",
                             "ärger",  "",       "A",       "ZZZ",     "ORDERS "};
    for (const char* database : {"DB1", "db1", "DB0", "DB9", ""}) {
        std::vector<NameKeys> lookUps{{{"DBNAME", database}}};
        for (const QString& table : tables) {
            lookUps.push_back({{"DBNAME", database}, {"TNAME", table}});
            for (const char* field : {"ID", "QTY", "NOSUCH", "LEAD"})
                lookUps.push_back({{"DBNAME", database}, {"TNAME", table}, {"FNAME", field}});
        }
        filedb::Recordset table = db.openRecordset("NEWDEF");
        dbupdate::ReferenceRows rows;
        rows.read(table, "NEWDEF", database);
        // The look-ups follow each other on both, each from where the one before left.
        for (const NameKeys& keys : lookUps) {
            QString shown;
            for (const auto& key : keys)
                shown += key.first + u'=' + u'"' + key.second + u'"' + u' ';
            SCOPED_TRACE(shown.toStdString());
            const QStringList seeking = trace(
                keys, [&](const NameKeys& k) { return dbupdate::seekGroup(table, "NEWDEF", k); },
                [&](const NameKeys& k) { return dbupdate::inGroup(table, k); },
                [&](const char* f) { return dbupdate::fieldText(table, f); },
                [&] { table.moveNext(); });
            const QStringList reading = trace(
                keys, [&](const NameKeys& k) { return rows.seekGroup(k); },
                [&](const NameKeys& k) { return rows.inGroup(k); },
                [&](const char* f) { return rows.text(f); }, [&] { rows.moveNext(); });
            EXPECT_EQ(reading, seeking);
        }
        table.close();
    }
    db.close();
}

} // namespace
} // namespace dbupdate_test

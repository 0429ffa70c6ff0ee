// Removal of what the reference lacks, index creation, change and removal, and the field order.
#include "EngineFixture.h"

#include "filedb/FileDb.h"

#include <QFile>

namespace dbupdate_test {
namespace {

using filedb::DataType;
using filedb::Value;

// The target gets an ORDERS field and a whole table that the reference lacks, and one ORDERS row
// that fills the doomed field, so that the removals can be checked against both the schema and the
// data.
TEST_F(EngineTest, TablesAndFieldsTheReferenceLacksAreRemovedAndTheIndexesKept) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    target.tables[0].fields.push_back({"OldCol", DataType::Text, 10});
    // Extra has two fields and an index, yet the expectation below allows exactly one log row that
    // names it: dropping the table covers its fields and its index.
    target.tables.push_back(
        {"Extra", {{"A", DataType::Long}, {"B", DataType::Long}}, {{"BYA", {"A"}}}});
    const QString path = createTarget(target);
    addRows(path, "ORDERS", {{{"ORDERNO", 1}, {"CUSTOMER", "Ann"}, {"OldCol", "x"}}});

    update(path);

    const QStringList rows = logRows();
    EXPECT_EQ(rows.filter("Extra"), QStringList({"Extra|||Table: Extra Removed."}))
        << "one row for the table, none for its other fields or its index";
    EXPECT_TRUE(rows.contains("ORDERS||OldCol|Removed Old Field."));
    // The indexes the target shares with the reference are untouched, so no row about any index
    // appears.
    EXPECT_TRUE(rows.filter("Index").isEmpty()) << "the table's indexes never left it";
    EXPECT_EQ(schema(path), schemaOf(referenceSpec()));
    // Removing OldCol rebuilds nothing that loses the row: its CUSTOMER value is still there.
    EXPECT_EQ(values(path, "ORDERS", "CUSTOMER"), QStringList({"Ann"}));
}

TEST_F(EngineTest, AnIndexMadeAgainUnderItsNameKeepsItsFlagsAndANewOneIsPlain) {
    sample::DatabaseSpec reference = referenceSpec();
    reference.tables[1].indexes.push_back({"BYDESC", {"DESC"}});
    defineReference(reference);
    sample::DatabaseSpec target = referenceSpec();
    // ORDERNO with other keys; CUSTOMER names a field that the reference lacks.
    target.tables[0].fields.push_back({"OldCol", DataType::Text, 10});
    // ORDERNO keeps its name but gains AMOUNT as a second key, while CUSTOMER's key includes
    // OldCol, which the update removes.
    target.tables[0].indexes = {{"ORDERNO", {"ORDERNO", "AMOUNT"}, true, true},
                                {"CUSTOMER", {"CUSTOMER", "OldCol"}, false, true}};
    target.tables[1].indexes = {{"ITEMNO", {"ITEMNO"}, true, true}};
    const QString path = createTarget(target);

    update(path);

    const QStringList rows = logRows();
    // Because the name matches, the changed ORDERNO index is logged as a key change and, below,
    // keeps its primary and unique flags.
    EXPECT_TRUE(rows.contains("ORDERS|ORDERNO||Changed Index Keys."));
    // CUSTOMER is logged as created, yet the schema below shows it still unique with the
    // reference's keys (CUSTOMER, ORDERNO).
    EXPECT_TRUE(rows.contains("ORDERS|CUSTOMER||Created New Index."));
    EXPECT_TRUE(rows.contains("ITEMS|BYDESC||Created New Index."));
    const QString tables = schema(path).join("\n");
    EXPECT_TRUE(tables.contains("#ORDERNO (ORDERNO) primary unique")) << tables.toStdString();
    EXPECT_TRUE(tables.contains("#CUSTOMER (CUSTOMER,ORDERNO) unique")) << tables.toStdString();
    EXPECT_TRUE(tables.contains("#ITEMNO (ITEMNO) primary unique")) << tables.toStdString();
    // The text must end right after "(DESC)", either at a newline or at the very end, so no flag
    // words can follow the new BYDESC index.
    EXPECT_TRUE(tables.contains("#BYDESC (DESC)\n") || tables.endsWith("#BYDESC (DESC)"))
        << "an index new to the table is plain: " << tables.toStdString();
}

TEST_F(EngineTest, IndexesAreCreatedChangedAndRemovedByName) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    // "Customer" differs only in case from the reference's CUSTOMER, and the log shows it as a key
    // change rather than a new index, so the names match without regard to case; BYAMOUNT is
    // unknown to the reference.
    target.tables[0].indexes = {
        {"ORDERNO", {"ORDERNO"}}, {"Customer", {"CUSTOMER"}}, {"BYAMOUNT", {"AMOUNT"}}};
    // With ITEMS left with no indexes, ITEMNO must be created, and each of its key fields gets its
    // own log row.
    target.tables[1].indexes.clear();
    const QString path = createTarget(target);

    update(path);

    // Reference indexes come in (table, name) order, the removals after them.
    EXPECT_EQ(logRows(), QStringList({"ITEMS|ITEMNO||Created New Index.",
                                      "ITEMS|ITEMNO|ITEMNO|Added Field to Index Key.",
                                      "ORDERS|CUSTOMER||Changed Index Keys.",
                                      "ORDERS|CUSTOMER|CUSTOMER|Added Field to Index Key.",
                                      "ORDERS|CUSTOMER|ORDERNO|Added Field to Index Key.",
                                      "ORDERS|BYAMOUNT||Index Removed."}));
    // ORDERNO already has the reference's keys, so it logs nothing.
    EXPECT_EQ(schema(path), schemaOf(referenceSpec()));
}

TEST_F(EngineTest, KeysThatJoinToTheSameTextAreStillDifferentKeys) {
    sample::DatabaseSpec reference{"JOBDB.MDB",
                                   {{"K",
                                     {{"A", DataType::Long},
                                      {"AB", DataType::Long},
                                      {"BC", DataType::Long},
                                      {"C", DataType::Long}},
                                     {{"PAIR", {"AB", "C"}}}}}};
    defineReference(reference);
    sample::DatabaseSpec target = reference;
    // Written one after the other, A+BC and AB+C both read "ABC"; the key change is found anyway,
    // so the keys are compared as a list of fields.
    target.tables[0].indexes = {{"PAIR", {"A", "BC"}}};
    const QString path = createTarget(target);

    update(path);

    EXPECT_TRUE(logRows().contains("K|PAIR||Changed Index Keys."));
    EXPECT_EQ(schema(path), schemaOf(reference));
}

TEST_F(EngineTest, FieldsEndInReferenceOrder) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    // Only the order of the ORDERS fields differs from the reference.
    std::reverse(target.tables[0].fields.begin(), target.tables[0].fields.end());
    const QString path = createTarget(target);
    addRows(path, "ORDERS", {{{"ORDERNO", 4}, {"CUSTOMER", "Bo"}, {"AMOUNT", 1.5}}});

    update(path);

    EXPECT_TRUE(logRows().isEmpty()) << "the order is set without a log row";
    // Reordering alone does not count as a change to the database.
    EXPECT_FALSE(engine->state().bolChangesMade);
    EXPECT_EQ(schema(path), schemaOf(referenceSpec()));
    // The row's values follow their fields when the order changes: AMOUNT keeps 1.5.
    EXPECT_EQ(values(path, "ORDERS", "AMOUNT"), QStringList({"1.5"}));
}

TEST_F(EngineTest, AStopInATableRemovalLeavesTheTable) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    target.tables.push_back({"X1", {{"A", DataType::Long}, {"B", DataType::Long}}, {}});
    const QString path = createTarget(target);
    host.stopAtYield = 3; // the look before X1's removal

    update(path);

    // The two reference tables need no change, so the log is empty when the stop comes before X1
    // is removed.
    EXPECT_TRUE(logRows().isEmpty()) << logRows().join('\n').toStdString();
    // X1 stays, and the schema is still the target's own.
    EXPECT_EQ(schema(path), schemaOf(target));
}

TEST_F(EngineTest, StopWhilePassingOverARemovedTableEndsTheUpdate) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    // With the ITEMS indexes gone, there is index work that would come after the table removals;
    // the expectation below shows none of it is done.
    target.tables[1].indexes.clear();
    target.tables.push_back({"X1", {{"A", DataType::Long}, {"B", DataType::Long}}, {}});
    target.tables.push_back({"X2", {{"A", DataType::Long}}, {}});
    const QString path = createTarget(target);
    // Two yields after the two reference tables, one before X1's removal; the fourth passes over
    // X1's second field.
    host.stopAtYield = 4;

    update(path);

    const QStringList rows = logRows();
    EXPECT_TRUE(rows.contains("X1|||Table: X1 Removed."));
    EXPECT_TRUE(rows.filter("X2").isEmpty());
    EXPECT_TRUE(rows.filter("Index").isEmpty()) << "nothing is changed after a stop";
    // X2, whose removal would come after X1's, is still in the file.
    EXPECT_TRUE(schema(path).join("\n").contains("X2"));
}

TEST_F(EngineTest, AFailingIndexRowIsReportedAndTheOtherIndexesAreStillMade) {
    defineReference(referenceSpec());
    {
        // A reference index whose key the table does not have.
        filedb::Recordset rs = def.openRecordset("NEWINDEXES");
        // The row goes straight into the definition's NEWINDEXES table; its single key NOSUCH
        // names no field of ITEMS.
        testsupport::Row row{{"DBNAME", "JOBDB"},
                             {"TNAME", "ITEMS"},
                             {"IName", "BROKEN"},
                             {"KEYSTRING", "NOSUCH"},
                             {"IKEY01", "NOSUCH"}};
        // Key slots IKEY02 to IKEY10 are filled with twenty blanks, and the zero-padded number
        // produces names such as IKEY02.
        for (int k = 2; k <= 10; ++k)
            row.push_back({QString("IKEY%1").arg(k, 2, 10, QChar('0')), QString(20, ' ')});
        testsupport::addRow(rs, row);
    }
    sample::DatabaseSpec target = referenceSpec();
    for (auto& table : target.tables)
        table.indexes.clear();
    const QString path = createTarget(target);
    // The failing index shows one box, and the run keeps going past it.
    boxes.expect("Error During Processing");

    update(path);

    EXPECT_EQ(schema(path), schemaOf(referenceSpec()))
        << "the broken row comes first; every index after it is made all the same";
    EXPECT_TRUE(logRows().filter("BROKEN").isEmpty())
        << "the failed index's rows went with its transaction";
    // Because of the failure the run is not marked complete, even though every other index is
    // made.
    EXPECT_FALSE(engine->state().bolUpdateComplete);
}

// Keys given other fields over rows that refuse the old flags (a Null in a primary key, repeated
// values in a unique one) and over rows that allow them, beside a table whose index is new.
TEST_F(EngineTest, ReKeyedIndexesKeepTheFlagsTheRowsAllowAndTheDatabaseIsComplete) {
    const sample::DatabaseSpec reference{
        "JOBDB.MDB",
        {{"T1",
          {{"A", DataType::Text, 10}, {"B", DataType::Text, 10}},
          {{"PrimaryKey", {"A", "B"}}, {"UX", {"A"}}}},
         {"T2", {{"C", DataType::Long}}, {{"BYC", {"C"}}}},
         {"T3", {{"A", DataType::Text, 10}, {"B", DataType::Text, 10}}, {{"PK3", {"B", "A"}}}}}};
    defineReference(reference);
    sample::DatabaseSpec target = reference;
    target.tables[0].indexes = {{"PrimaryKey", {"B"}, true, true}, {"UX", {"B"}, false, true}};
    target.tables[1].indexes.clear();
    target.tables[2].indexes = {{"PK3", {"B"}, true, true}};
    const QString path = createTarget(target);
    // T1's rows leave the reference keys unable to keep their flags: a Null in A blocks PrimaryKey
    // (A, B), and two rows with A = "a" block unique UX (A).
    addRows(
        path, "T1",
        {{{"A", Value::null()}, {"B", "x"}}, {{"A", "a"}, {"B", "y"}}, {{"A", "a"}, {"B", "z"}}});
    // Both values are 1, and this is allowed because BYC is a new index and so is plain.
    addRows(path, "T2", {{{"C", 1}}, {{"C", 1}}});
    // T3's rows are distinct and hold no Null under (B, A), so PK3 can keep both of its flags.
    addRows(path, "T3", {{{"A", "a"}, {"B", "x"}}, {{"A", "b"}, {"B", "y"}}});

    update(path);

    EXPECT_TRUE(engine->state().bolUpdateComplete) << logRows().join('\n').toStdString();
    const QStringList rows = logRows();
    EXPECT_EQ(rows.filter("Index Flags").join('\n') + '\n' + rows.filter("Neither").join('\n'),
              "T3|PK3||Kept Index Flags: Primary, Unique.\n"
              "T1|PrimaryKey||Index Made Neither Primary Nor Unique: A Key Field Holds Nulls.\n"
              "T1|UX||Index Made Neither Primary Nor Unique: Duplicate Keys.");
    EXPECT_TRUE(rows.contains("T2|BYC||Created New Index."));
    sample::DatabaseSpec expected = reference;
    // Only PK3 keeps flags. The T1 indexes end up as plain as the reference declares them.
    expected.tables[2].indexes = {{"PK3", {"B", "A"}, true, true}};
    EXPECT_EQ(schema(path), schemaOf(expected));

    // The next update finds the database as the reference describes it.
    const qsizetype logged = logRows().size();
    update(path);
    EXPECT_EQ(logRows().size(), logged) << logRows().mid(logged).join('\n').toStdString();
    // The second run finds nothing to do: it adds no log rows, makes no change and is still
    // complete.
    EXPECT_FALSE(engine->state().bolChangesMade);
    EXPECT_TRUE(engine->state().bolUpdateComplete);
}

// A narrowing that makes two values equal under a unique key that the reference removes, or
// gives other keys that the rows allow: the key never refuses the change, in either form.
TEST_F(EngineTest, AKeyTheReferenceRemovesOrReKeysNeverRefusesAFieldChange) {
    struct Case {
        const char* what;
        std::vector<sample::IndexSpec> referenceIndexes;
        std::vector<sample::IndexSpec> expectedIndexes;
        QStringList flagRows;
    };
    // In "removed" the reference has no index at all. In "re-keyed" UV becomes (V, ID), which
    // stays distinct over the cut rows ("ab", 1) and ("ab", 2), so its Unique flag is kept and
    // logged.
    const Case cases[] = {
        {"removed", {}, {}, {}},
        {"re-keyed",
         {{"UV", {"V", "ID"}}},
         {{"UV", {"V", "ID"}, false, true}},
         {"T|UV||Kept Index Flags: Unique."}},
    };
    for (const Case& c : cases) {
        for (const bool recordByRecord : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (recordByRecord ? ", record by record" : ""));
            const sample::DatabaseSpec reference{
                "JOBDB.MDB",
                {{"T", {{"ID", DataType::Long}, {"V", DataType::Text, 2}}, c.referenceIndexes}}};
            defineReference(reference);
            const sample::DatabaseSpec target{"JOBDB.MDB",
                                              {{"T",
                                                {{"ID", DataType::Long}, {"V", DataType::Text, 10}},
                                                {{"UV", {"V"}, false, true}}}}};
            const QString path =
                createTarget(target, QString("JOBDB-%1-%2.mdb").arg(c.what).arg(recordByRecord));
            addRows(path, "T", {{{"ID", 1}, {"V", "abc1"}}, {{"ID", 2}, {"V", "abc2"}}});
            // This switch picks the form of the field change: true for record by record, false for
            // set-based.
            engine->setRecordByRecord(recordByRecord);

            update(path);

            EXPECT_TRUE(engine->state().bolUpdateComplete) << logRows().join('\n').toStdString();
            EXPECT_EQ(values(path, "T", "V"), QStringList({"ab", "ab"}));
            sample::DatabaseSpec expected = reference;
            expected.tables[0].indexes = c.expectedIndexes;
            EXPECT_EQ(schema(path), schemaOf(expected));
            EXPECT_EQ(logRows().filter("Index Flags"), c.flagRows);
            // Each pass ends by dropping the engine, closing the definition database and its
            // workspace, and deleting VKTDEF.MDB, before the next pass defines its own reference.
            engine.reset();
            def.close();
            wksDEF.close();
            QFile::remove(folder.file("VKTDEF.MDB"));
        }
    }
}

} // namespace
} // namespace dbupdate_test

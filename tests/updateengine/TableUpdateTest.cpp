// Adding tables and fields, and the capture they rely on: names matched without regard to
// letter case, new text fields that accept the empty text, a database already at the reference.
#include "EngineFixture.h"

#include "filedb/FileDb.h"

namespace dbupdate_test {
namespace {

using filedb::DataType;
using filedb::Value;

// Expects ITEMS to be created as a new table, then each of its fields, its one index and that
// index's key field to be added, in that logged order, so that the file ends equal to the
// reference schema.
TEST_F(EngineTest, MissingTableIsCreatedWholeWithUpperCaseNameAndZeroLengthTexts) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    target.tables.pop_back(); // no ITEMS
    const QString path = createTarget(target);

    update(path);

    // Fields come in the reference's key order; the field order step then sets the positions.
    EXPECT_EQ(logRows(),
              QStringList({"ITEMS|||Added New Table.", "ITEMS||DESC|Added Field.",
                           "ITEMS||ITEMNO|Added Field.", "ITEMS|ITEMNO||Created New Index.",
                           "ITEMS|ITEMNO|ITEMNO|Added Field to Index Key."}));
    EXPECT_EQ(schema(path), schemaOf(referenceSpec()));
    // Both flags end set: the update ran to its end and it changed the file.
    EXPECT_TRUE(engine->state().bolUpdateComplete);
    EXPECT_TRUE(engine->state().bolChangesMade);
}

// Three names are stored in mixed case while the reference holds them in upper case; the update
// must take them as the same names and log nothing.
TEST_F(EngineTest, NamesStoredInAnotherCaseAreTheReferenceNames) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    target.tables[0].name = "Orders";
    target.tables[0].fields[1].name = "Customer";
    target.tables[1].fields[1].name = "Desc";
    const QString path = createTarget(target);
    // The row is written under the stored names and read back at the end under the reference
    // names, so it must have survived the run unchanged.
    addRows(path, "Orders", {{{"ORDERNO", 1}, {"Customer", "Ann"}, {"AMOUNT", 2.5}}});

    update(path);

    EXPECT_EQ(logRows(), QStringList()) << "nothing added, converted or removed";
    EXPECT_FALSE(engine->state().bolChangesMade);
    EXPECT_EQ(values(path, "ORDERS", "CUSTOMER"), QStringList({"Ann"}));
}

// ORDERS lacks AMOUNT and ITEMS.DESC is set to refuse the empty text; only the missing field is
// logged, yet the schema ends equal to the reference, so the zero-length setting is put back
// without a log row.
TEST_F(EngineTest, MissingFieldIsAppendedAndTextRefusingEmptyIsQuietlyAllowed) {
    defineReference(referenceSpec());
    sample::DatabaseSpec target = referenceSpec();
    target.tables[0].fields.pop_back(); // no AMOUNT
    const QString path = createTarget(target);
    {
        // The extra workspace is opened and closed inside this block, before the update opens the
        // file.
        filedb::Workspace ws = testsupport::newWorkspace("wksX");
        ws.openDatabase(path).tableDef("ITEMS").fields().item("DESC").setAllowZeroLength(false);
        ws.close();
    }

    update(path);

    EXPECT_EQ(logRows(), QStringList({"ORDERS||AMOUNT|Added New Field"}));
    EXPECT_EQ(schema(path), schemaOf(referenceSpec()));
}

// The schema check after the run shows CUSTOMER accepts the empty text again, yet no log row is
// written and no change is flagged.
TEST_F(EngineTest, OnlyTheZeroLengthSettingDifferingCountsAsNoChange) {
    defineReference(referenceSpec());
    const QString path = createTarget(referenceSpec());
    {
        filedb::Workspace ws = testsupport::newWorkspace("wksX");
        ws.openDatabase(path)
            .tableDef("ORDERS")
            .fields()
            .item("CUSTOMER")
            .setAllowZeroLength(false);
        ws.close();
    }
    update(path);
    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_FALSE(engine->state().bolChangesMade);
    EXPECT_TRUE(engine->state().bolUpdateComplete);
    EXPECT_EQ(schema(path), schemaOf(referenceSpec()));
}

// Builds a WIDE table with twelve Long keys, K1 to K12, in one index, plus two tables whose names
// start with MSys in different letter cases.
TEST_F(EngineTest, CaptureSkipsSystemTablesAndRecordsKeysOneByOne) {
    sample::DatabaseSpec target = referenceSpec();
    std::vector<sample::FieldSpec> many;
    QStringList keys;
    for (int k = 1; k <= 12; ++k) {
        many.push_back({QString("K%1").arg(k), DataType::Long});
        keys << QString("K%1").arg(k);
    }
    target.tables.push_back({"WIDE", many, {{"ALLKEYS", keys}}});
    // The reference is defined before the two system-named tables are added, so only the target
    // holds them; the empty log shows they were not removed.
    defineReference(target);
    target.tables.push_back({"MSysThings", {{"A", DataType::Long}}, {}});
    target.tables.push_back({"msysmore", {{"A", DataType::Long}}, {}});
    const QString path = createTarget(target);
    update(path);
    EXPECT_TRUE(logRows().isEmpty()) << "system tables are neither captured nor removed";

    filedb::Recordset old = def.openRecordset("OLDDEF");
    QStringList tables;
    for (; !old.eof(); old.moveNext())
        tables << old.collect("TNAME").toString();
    // OLDDEF holds one row per captured field, so each table name repeats; removing duplicates
    // leaves the captured tables in row order.
    tables.removeDuplicates();
    EXPECT_EQ(tables, QStringList({"ORDERS", "ITEMS", "WIDE"}));

    filedb::Recordset idx = def.openRecordset("OLDINDEXES");
    idx.setIndex("OLDINDEXES");
    // The seek key is table, field and index name; the index's key fields then sit one per IKEY
    // column, and an unused column holds twenty spaces.
    idx.seek("=", {Value("ORDERS"), Value("CUSTOMER"), Value("CUSTOMERORDERNO")});
    ASSERT_FALSE(idx.noMatch());
    EXPECT_EQ(idx.collect("IKEY01").toString(), "CUSTOMER");
    EXPECT_EQ(idx.collect("IKEY02").toString(), "ORDERNO");
    EXPECT_EQ(idx.collect("IKEY03").toString(), QString(20, ' '));
    // Seeking the first row at or after WIDE lands on its ALLKEYS row; KEYSTRING is the twelve
    // names run together, K1K2 through K12, while IKEY10 still holds the tenth key alone.
    idx.seek(">=", {Value("WIDE")});
    ASSERT_FALSE(idx.noMatch());
    EXPECT_EQ(idx.collect("KEYSTRING").toString(), keys.join(""));
    EXPECT_EQ(idx.collect("IKEY10").toString(), "K10");
}

TEST_F(EngineTest, AFailedCaptureChangesNothingAndLeavesTheUpdateIncomplete) {
    defineReference(referenceSpec());
    // A capture table without its position column: no field can be captured.
    def.tableDefs().remove("OLDDEF");
    testsupport::createTable(def, "OLDDEF",
                             {{"TNAME", DataType::Text, 64},
                              {"FNAME", DataType::Text, 64},
                              {"FSIZE", DataType::Integer},
                              {"FTYPE", DataType::Integer}},
                             {{"OLDDEF", {"TNAME", "FNAME"}}});
    sample::DatabaseSpec target = referenceSpec();
    // AB is an extra table, and ITEMS, at index 2 after the insert, has lost its indexes, so a
    // completed update would both remove and add something.
    target.tables.insert(target.tables.begin(), {"AB", {{"A", DataType::Long}}, {}});
    target.tables[2].indexes.clear();
    const QString path = createTarget(target);
    const QStringList before = schema(path);
    // The failure shows one box with this title; the schema is then compared with the copy taken
    // just before the run.
    boxes.expect("Error During Processing");

    update(path);

    EXPECT_TRUE(logRows().isEmpty()) << "AB not removed, ORDERS not created again";
    EXPECT_EQ(schema(path), before);
    EXPECT_FALSE(engine->state().bolUpdateComplete);
}

TEST_F(EngineTest, ADatabaseWithoutReferenceRowsIsLeftAlone) {
    defineReference(referenceSpec());
    sample::DatabaseSpec other = referenceSpec();
    other.tables.push_back({"EXTRA", {{"X", DataType::Long}}, {{"X", {"X"}}}});
    const QString path = createTarget(other, "OTHER.mdb");
    const QStringList before = schema(path);

    update(path, "OTHER");

    EXPECT_TRUE(logRows().isEmpty());
    EXPECT_EQ(schema(path), before);
    EXPECT_FALSE(engine->state().bolChangesMade);
}

} // namespace
} // namespace dbupdate_test

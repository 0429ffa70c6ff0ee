// Field type conversion and size change through TEMPFIELD on a filled table: the values each
// change leaves, the questions asked, the log row, and the field left exactly as it was when the
// change is refused, stopped in its first pass or fails.
#include "EngineFixture.h"

#include "OtherProgram.h"
#include "filedb/FileDb.h"

namespace dbupdate_test {
namespace {

using filedb::DataType;
using filedb::Value;
using platform::BoxAnswer;

// Reference: table T with a key and the field V of the new type; the target has V of the old.
sample::DatabaseSpec fieldSpec(DataType type, int size) {
    // Only V's type and size vary; ID and its index are identical on both sides, so any schema
    // difference comes from V alone.
    return {"JOBDB.MDB", {{"T", {{"ID", DataType::Long}, {"V", type, size}}, {{"ID", {"ID"}}}}}};
}

// One type or size change: V's old and new type and size, the values stored under IDs from 1, the
// scripted box answers, V's values afterwards as text, and the first logged action.
struct ChangeCase {
    const char* what;
    DataType oldType;
    int oldSize;
    DataType newType;
    int newSize;
    std::vector<Value> input;
    std::vector<std::pair<const char*, BoxAnswer>> answers;
    QStringList expected;
    QString action;
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
    *os << c.what;
}

class FieldChangeTest : public EngineTest, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(FieldChangeTest, LeavesTheNewTypeWithEveryValueCopiedBackOrDefaulted) {
    const ChangeCase& c = GetParam();
    // The reference has the new type and the target the old, so update must rebuild V.
    defineReference(fieldSpec(c.newType, c.newSize));
    const QString path = createTarget(fieldSpec(c.oldType, c.oldSize));
    std::vector<testsupport::Row> rows;
    int id = 1;
    // IDs follow the input order, so values() reads V back in the same order as expected.
    for (const Value& v : c.input)
        rows.push_back({{"ID", id++}, {"V", v}});
    addRows(path, "T", rows);
    // Queues each question the case expects together with the answer to give.
    for (const auto& [box, answer] : c.answers)
        boxes.expect(box, answer);

    update(path);

    EXPECT_EQ(values(path, "T", "V"), c.expected);
    const QStringList actions = logActions();
    ASSERT_FALSE(actions.isEmpty());
    // Only the first action is checked here; the filter below makes sure no index row was logged.
    EXPECT_EQ(actions.first(), c.action);
    EXPECT_EQ(schema(path), schemaOf(fieldSpec(c.newType, c.newSize)))
        << "the field re-created with the new type and size, the key index made again";
    EXPECT_TRUE(logRows().filter("Index").isEmpty()) << "the key index never left the table";
    // update set this flag true, so it stays true only if the change finished.
    EXPECT_TRUE(engine->state().bolUpdateComplete);
}

// In these cases, without an ignore-nulls key, a Null becomes the old type's default before
// conversion. An Integer Null is therefore 0 and shows as five blanks and 0 in Text(6).
const Value kNull = Value::null();
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString kAcute = QString::fromUtf8("\xCC\x81");
// The two trailing spaces belong to the stored action. logActions does not trim, while logRows
// does, which is why logRows shows the same row as Changed Field Type.
const QString kTypeChanged = "Changed Field Type.  ";
// Logged whenever a value was lost or a text cut, whether or not a question was asked; Memo cut to
// Text(5) asks nothing yet gives this action.
const QString kTypeLossy = "Changed Field Type. DATA MAY BE LOST";

// Long 40000 into Integer is lost after Yes to both questions and becomes 0. Date to Text(8) loses
// both values to eight blanks, and after No to the second question nothing more is asked. A Memo
// Null becomes a single blank. Text(50) to 20 cuts thirty x to twenty and turns a Null into twenty
// blanks, and widening 20 to 50 also gives a Null twenty blanks, the old size.
INSTANTIATE_TEST_SUITE_P(
    Changes, FieldChangeTest,
    ::testing::Values(
        ChangeCase{"Integer to Text right-justified; a Null becomes 0",
                   DataType::Integer,
                   0,
                   DataType::Text,
                   6,
                   {Value::integer(42), Value::integer(-7), kNull},
                   {},
                   {"    42", "    -7", "     0"},
                   kTypeChanged},
        ChangeCase{"Long to Integer: 40000 is lost after the question",
                   DataType::Long,
                   0,
                   DataType::Integer,
                   0,
                   {Value::longValue(40000), Value::longValue(5)},
                   {{"Data Will Be Lost", BoxAnswer::Yes}, {"Continue Warning?", BoxAnswer::Yes}},
                   {"0", "5"},
                   kTypeLossy},
        ChangeCase{"Double to Long rounds a half to even",
                   DataType::Double,
                   0,
                   DataType::Long,
                   0,
                   {Value(2.5), Value(3.5)},
                   {},
                   {"2", "4"},
                   kTypeChanged},
        ChangeCase{"Text to Integer reads the leading number",
                   DataType::Text,
                   10,
                   DataType::Integer,
                   0,
                   {Value("12abc"), Value("  7"), Value("abc")},
                   {},
                   {"12", "7", "0"},
                   kTypeChanged},
        ChangeCase{"Text to Date",
                   DataType::Text,
                   10,
                   DataType::Date,
                   0,
                   {Value("3/15/2003")},
                   {},
                   {"3/15/2003"},
                   kTypeChanged},
        ChangeCase{"Date to Text(8): every value lost, no second question after No",
                   DataType::Date,
                   0,
                   DataType::Text,
                   8,
                   {Value::date(QDate(2003, 3, 15)), Value::date(QDate(2004, 1, 2))},
                   {{"Data Will Be Lost", BoxAnswer::Yes}, {"Continue Warning?", BoxAnswer::No}},
                   {"        ", "        "},
                   kTypeLossy},
        ChangeCase{"Boolean to Text",
                   DataType::Boolean,
                   0,
                   DataType::Text,
                   1,
                   {Value(true), Value(false), kNull},
                   {},
                   {"T", "F", "F"},
                   kTypeChanged},
        ChangeCase{"Boolean to Currency",
                   DataType::Boolean,
                   0,
                   DataType::Currency,
                   0,
                   {Value(true), Value(false)},
                   {},
                   {"1", "0"},
                   kTypeChanged},
        ChangeCase{"Text to Memo copies unchanged",
                   DataType::Text,
                   20,
                   DataType::Memo,
                   0,
                   {Value("alpha"), Value("beta")},
                   {},
                   {"alpha", "beta"},
                   kTypeChanged},
        ChangeCase{"Memo to Text keeps what fits, no question",
                   DataType::Memo,
                   0,
                   DataType::Text,
                   5,
                   {Value("short"), Value("hello world")},
                   {},
                   {"short", "hello"},
                   kTypeLossy},
        ChangeCase{"Memo to Text that all fits loses nothing",
                   DataType::Memo,
                   0,
                   DataType::Text,
                   5,
                   {Value("short"), kNull},
                   {},
                   {"short", " "},
                   kTypeChanged},
        ChangeCase{"Text to Double and Currency keep the number",
                   DataType::Text,
                   10,
                   DataType::Double,
                   0,
                   {Value("3.5"), Value("-0.25"), Value("abc")},
                   {},
                   {"3.5", "-0.25", "0"},
                   kTypeChanged},
        ChangeCase{"Text to Long: a Null does not survive",
                   DataType::Text,
                   10,
                   DataType::Long,
                   0,
                   {kNull, Value("9")},
                   {},
                   {"0", "9"},
                   kTypeChanged},
        ChangeCase{
            "empty table", DataType::Integer, 0, DataType::Long, 0, {}, {}, {}, kTypeChanged},
        ChangeCase{"Text 50 to 20 cuts",
                   DataType::Text,
                   50,
                   DataType::Text,
                   20,
                   {Value(QString(30, 'x')), Value("short"), kNull},
                   {},
                   {QString(20, 'x'), "short", QString(20, ' ')},
                   "Changed Field Size. Some Data may be lost."},
        ChangeCase{"Text 20 to 10 cuts whole characters",
                   DataType::Text,
                   20,
                   DataType::Text,
                   10,
                   {Value(kEmoji.repeated(10)), Value("abcdefghi" + kEmoji + "xyz"),
                    Value("abcdefghie" + kAcute)},
                   {},
                   {kEmoji.repeated(10), "abcdefghi" + kEmoji, "abcdefghi"},
                   "Changed Field Size. Some Data may be lost."},
        ChangeCase{"Text 20 to 50 keeps",
                   DataType::Text,
                   20,
                   DataType::Text,
                   50,
                   {Value("short"), kNull},
                   {},
                   {"short", QString(20, ' ')},
                   "Changed Field Size.  "}));

// A change that cannot finish leaves the field exactly as it was: type, values, indexes, and no
// TEMPFIELD; nothing is logged for the field and the database's update is incomplete.
struct AbandonCase {
    // A change that must not finish. stopAtYield picks the yield at which the host requests a
    // stop. updateComplete and running are the state flags expected afterwards.
    const char* what;
    DataType oldType;
    int oldSize;
    DataType newType;
    int newSize;
    std::vector<Value> input;
    std::vector<std::pair<const char*, BoxAnswer>> answers;
    int stopAtYield; // -1: none
    bool updateComplete;
    bool running;
};

void PrintTo(const AbandonCase& c, std::ostream* os) {
    *os << c.what;
}

class AbandonedChangeTest : public EngineTest, public ::testing::WithParamInterface<AbandonCase> {};

TEST_P(AbandonedChangeTest, LeavesTheFieldAsItWas) {
    const AbandonCase& c = GetParam();
    // Both sides also carry BYV over V and ID, so an abandoned change must leave an index on V
    // itself exactly as it was.
    sample::DatabaseSpec target = fieldSpec(c.oldType, c.oldSize);
    target.tables[0].indexes.push_back({"BYV", {"V", "ID"}});
    sample::DatabaseSpec reference = fieldSpec(c.newType, c.newSize);
    reference.tables[0].indexes.push_back({"BYV", {"V", "ID"}});
    defineReference(reference);
    const QString path = createTarget(target);
    std::vector<testsupport::Row> rows;
    int id = 1;
    // A stop is looked for every few hundred rows: enough rows for several looks.
    const int copies = c.stopAtYield > 0 ? 2000 : 1;
    // With a stop, 2000 copies of the input give thousands of rows, each with its own ID; without
    // a stop the input is stored once.
    for (int copy = 0; copy < copies; ++copy)
        for (const Value& v : c.input)
            rows.push_back({{"ID", id++}, {"V", v}});
    addRows(path, "T", rows);
    // Captured after filling and before update, as the baseline the abandoned change must leave
    // behind.
    const QStringList before = values(path, "T", "V");
    const QStringList schemaBefore = schema(path);
    for (const auto& [box, answer] : c.answers)
        boxes.expect(box, answer);
    // -1 never equals a yield count, so cases without a stop run to the end.
    host.stopAtYield = c.stopAtYield;

    update(path);

    EXPECT_EQ(values(path, "T", "V"), before);
    EXPECT_EQ(schema(path), schemaBefore) << "same type, same indexes, no TEMPFIELD";
    EXPECT_TRUE(logRows().filter("Changed Field").isEmpty());
    EXPECT_TRUE(logRows().filter("Index").isEmpty()) << "the indexes were never lost";
    // A failure leaves updateComplete false but keeps the run going, while No or a stop keeps
    // updateComplete but ends the run. bolChangesMade starts false in update and must be true in
    // every case.
    EXPECT_EQ(engine->state().bolUpdateComplete, c.updateComplete);
    EXPECT_EQ(engine->state().bolRunning, c.running);
    EXPECT_TRUE(engine->state().bolChangesMade) << "never reported as Database Ok";
}

// Integer 123 does not fit Text(2), 5e9 is beyond Long, 1e400 is beyond a Double, and a Null text
// reads as blanks, which is no date. No at the third record, 40000 into Integer, ends the run. The
// two stop cases stop at the second and first yield.
INSTANTIATE_TEST_SUITE_P(
    Abandoned, AbandonedChangeTest,
    ::testing::Values(AbandonCase{"too long for the new text",
                                  DataType::Integer,
                                  0,
                                  DataType::Text,
                                  2,
                                  {Value::integer(5), Value::integer(123)},
                                  {{"Error During Processing", BoxAnswer::Ok}},
                                  -1,
                                  false,
                                  true},
                      AbandonCase{"out of range of the new number",
                                  DataType::Double,
                                  0,
                                  DataType::Long,
                                  0,
                                  {Value(1.0), Value(5e9)},
                                  {{"Error During Processing", BoxAnswer::Ok}},
                                  -1,
                                  false,
                                  true},
                      AbandonCase{"a text beyond the range of a Double",
                                  DataType::Text,
                                  10,
                                  DataType::Double,
                                  0,
                                  {Value("1.5"), Value("1e400")},
                                  {{"Error During Processing", BoxAnswer::Ok}},
                                  -1,
                                  false,
                                  true},
                      AbandonCase{"a blank text is no date",
                                  DataType::Text,
                                  10,
                                  DataType::Date,
                                  0,
                                  {Value("3/15/2003"), Value::null()},
                                  {{"Error During Processing", BoxAnswer::Ok}},
                                  -1,
                                  false,
                                  true},
                      AbandonCase{
                          "No to the data-loss question at the third record",
                          DataType::Long,
                          0,
                          DataType::Integer,
                          0,
                          {Value::longValue(1), Value::longValue(2), Value::longValue(40000)},
                          {{"Data Will Be Lost", BoxAnswer::No}},
                          -1,
                          true,
                          false},
                      AbandonCase{"stop request in the first pass of a type change",
                                  DataType::Integer,
                                  0,
                                  DataType::Long,
                                  0,
                                  {Value::integer(1), Value::integer(2), Value::integer(3)},
                                  {},
                                  2,
                                  true,
                                  false},
                      AbandonCase{"stop request in the first pass of a size change",
                                  DataType::Text,
                                  30,
                                  DataType::Text,
                                  10,
                                  {Value("a"), Value("bb"), Value("ccc")},
                                  {},
                                  1,
                                  true,
                                  false}));

// Reads record by record over 6000 rows and requests a stop once the second pass over the filled
// table has begun. Every value must still be copied back, and table U, which the reference lacks,
// must survive because the removal pass does not run.
TEST_F(EngineTest, StopInTheSecondPassOfARecordReaderStillCopiesEveryValueBack) {
    sample::DatabaseSpec target = fieldSpec(DataType::Integer, 0);
    target.tables.push_back({"U", {{"A", DataType::Long}}, {}});
    defineReference(fieldSpec(DataType::Long, 0));
    engine->setRecordByRecord(true);
    const QString path = createTarget(target);
    std::vector<testsupport::Row> rows;
    QStringList expected;
    for (int id = 1; id <= 6000; ++id) {
        // id % 100 keeps each value within Integer; id 6000 stores 0, for example.
        rows.push_back({{"ID", id}, {"V", Value::integer(static_cast<std::int16_t>(id % 100))}});
        expected.push_back(QString::number(id % 100));
    }
    addRows(path, "T", rows);
    // Requests a stop on every yield while recordCounts is 2, that is, after the second
    // showRecordCount.
    host.onYield = [this](int) {
        if (host.recordCounts == 2) // in the second pass
            engine->requestStop();
    };

    update(path);

    EXPECT_EQ(values(path, "T", "V"), expected);
    EXPECT_EQ(logRows(), QStringList({"T||V|Changed Field Type."}))
        << "the change logged with its index kept; nothing removed after the stop";
    // U exists only in the target, so finding it shows nothing was removed after the stop.
    EXPECT_TRUE(schema(path).join("\n").contains("U")) << "the removal pass did not run";
    EXPECT_FALSE(schema(path).join("\n").contains("TEMPFIELD"));
    EXPECT_FALSE(engine->state().bolRunning);
}

// Narrowing V from 10 to 3 would turn abc1 and abc2 both into abc, which the unique BYV forbids.
// The error is logged against the index, and the field and its values stay as they were.
TEST_F(EngineTest, AChangeThatAUniqueKeyNoLongerAllowsFailsAndIsLogged) {
    // The index flags after the field list are primary, unique and, when given, ignore-nulls; here
    // BYV is unique and not primary.
    auto layout = [](int size) {
        return sample::DatabaseSpec{"JOBDB.MDB",
                                    {{"T",
                                      {{"ID", DataType::Long}, {"V", DataType::Text, size}},
                                      {{"BYV", {"V"}, false, true}}}}};
    };
    defineReference(layout(3));
    const QString path = createTarget(layout(10));
    addRows(path, "T", {{{"ID", 1}, {"V", "abc1"}}, {{"ID", 2}, {"V", "abc2"}}});
    const QStringList before = schema(path);
    boxes.expect("Error During Processing");

    update(path);

    EXPECT_EQ(values(path, "T", "V"), QStringList({"abc1", "abc2"}));
    EXPECT_EQ(schema(path), before) << "the size and the unique key as they were";
    EXPECT_EQ(logRows(),
              QStringList({"T|BYV||ERROR CREATING INDEX. DUPLICATE VALUES IN A UNIQUE KEY."}));
    // The failed index leaves the database's update incomplete.
    EXPECT_FALSE(engine->state().bolUpdateComplete);
}

// A unique key that ignores Nulls leaves out the rows whose key holds a Null, so Nulls stay Null
// through every change of its field and the key is made again over the same rows; on both passes.
struct NullKeyCase {
    // One change of NOTE, from Text(40) in the target to newType and newSize, under the key given,
    // with NOTE's values and the logged action expected afterwards.
    const char* what;
    DataType newType;
    int newSize;
    sample::IndexSpec key;
    QStringList expected;
    QString action;
};

void PrintTo(const NullKeyCase& c, std::ostream* os) {
    *os << c.what;
}

// Combined with a bool, which selects record-by-record reading, so each case runs on both passes.
class NullKeyTest : public EngineTest,
                    public ::testing::WithParamInterface<std::tuple<NullKeyCase, bool>> {};

TEST_P(NullKeyTest, KeepsTheRowsTheKeyLeavesOut) {
    const NullKeyCase& c = std::get<0>(GetParam());
    const bool recordByRecord = std::get<1>(GetParam());
    // ID has a primary unique key and NOTE has the case's key; only NOTE's type and size differ
    // between target and reference.
    auto layout = [&](DataType type, int size) {
        return sample::DatabaseSpec{"JOBDB.MDB",
                                    {{"T",
                                      {{"ID", DataType::Long}, {"NOTE", type, size}},
                                      {{"ID", {"ID"}, true, true}, c.key}}}};
    };
    defineReference(layout(c.newType, c.newSize));
    const QString path = createTarget(layout(DataType::Text, 40));
    // The two Null rows are the ones a unique ignore-nulls key leaves out; 1 and 2 also convert to
    // Long.
    addRows(path, "T",
            {{{"ID", 1}, {"NOTE", Value::null()}},
             {{"ID", 2}, {"NOTE", Value::null()}},
             {{"ID", 3}, {"NOTE", "1"}},
             {{"ID", 4}, {"NOTE", "2"}}});
    engine->setRecordByRecord(recordByRecord);

    update(path);

    EXPECT_EQ(values(path, "T", "NOTE"), c.expected);
    EXPECT_EQ(logRows(), QStringList({"T||NOTE|" + c.action}));
    EXPECT_EQ(schema(path), schemaOf(layout(c.newType, c.newSize))) << "the key with its flags";
    EXPECT_TRUE(engine->state().bolUpdateComplete);
}

// Not primary, unique, ignoring Nulls.
const sample::IndexSpec kUniqueIgnoringNulls{"UNOTE", {"NOTE"}, false, true, true};
// Both Nulls stay Null whatever the change, and the two numbers come back as text.
const QStringList kNullsKept{"<Null>", "<Null>", "1", "2"};

// In the last case the key is not unique, so it covers every row; its Nulls follow the Null rule
// and read as forty blanks, the old size, even when widened to 60.
INSTANTIATE_TEST_SUITE_P(
    IgnoreNulls, NullKeyTest,
    ::testing::Combine(
        ::testing::Values(NullKeyCase{"widen", DataType::Text, 60, kUniqueIgnoringNulls, kNullsKept,
                                      "Changed Field Size."},
                          NullKeyCase{"narrow", DataType::Text, 20, kUniqueIgnoringNulls,
                                      kNullsKept, "Changed Field Size. Some Data may be lost."},
                          NullKeyCase{"type change", DataType::Long, 0, kUniqueIgnoringNulls,
                                      kNullsKept, "Changed Field Type."},
                          // a key that is not unique keys every row: the Null rule holds
                          NullKeyCase{"widen under a key that is not unique",
                                      DataType::Text,
                                      60,
                                      {"BYNOTE", {"NOTE"}, false, false, true},
                                      {QString(40, ' '), QString(40, ' '), "1", "2"},
                                      "Changed Field Size."}),
        ::testing::Bool()));

// The parameter selects record-by-record reading.
class OutOfRangeStoredTest : public EngineTest, public ::testing::WithParamInterface<bool> {};

// A number no value of its type can be is a failure where a record reader meets it: the value
// lost before it is asked about first, then the change fails and the field stays as it was.
TEST_P(OutOfRangeStoredTest, FailsTheChangeWhereAReaderMeetsIt) {
    defineReference(fieldSpec(DataType::Integer, 0));
    const QString path = createTarget(fieldSpec(DataType::Double, 0));
    addRows(path, "T",
            {{{"ID", 1}, {"V", Value(40000.0)}},
             {{"ID", 2}, {"V", Value(5.0)}},
             {{"ID", 3}, {"V", Value(6.0)}}});
    // Written after the rows through another program's SQL, giving row 3 a V that no value of its
    // type can hold.
    testsupport::otherProgramSql(path, "UPDATE T SET V = 9e999 WHERE ID = 3");
    const QStringList schemaBefore = schema(path);
    // Row 1's 40000 is lost before row 3 is met, so both questions come and are answered Yes
    // before the change fails.
    boxes.expect("Data Will Be Lost", BoxAnswer::Yes);
    boxes.expect("Continue Warning?", BoxAnswer::Yes);
    boxes.expect("Error During Processing", BoxAnswer::Ok);
    engine->setRecordByRecord(GetParam());

    update(path);

    // Even after Yes to losing row 1's value, the schema is unchanged and no field change is
    // logged.
    EXPECT_EQ(schema(path), schemaBefore);
    EXPECT_TRUE(logRows().filter("Changed Field").isEmpty());
    EXPECT_FALSE(engine->state().bolUpdateComplete);
}

INSTANTIATE_TEST_SUITE_P(BothPasses, OutOfRangeStoredTest, ::testing::Bool());

// A TEMPFIELD already in T makes the first update remove it, log the removal and end incomplete
// after an error; only the second update changes V.
TEST_F(EngineTest, LeftoverTempFieldIsRemovedAndTheChangeMadeByTheNextUpdate) {
    defineReference(fieldSpec(DataType::Long, 0));
    sample::DatabaseSpec target = fieldSpec(DataType::Integer, 0);
    target.tables[0].fields.push_back({"TEMPFIELD", DataType::Long});
    const QString path = createTarget(target);
    addRows(path, "T", {{{"ID", 1}, {"V", Value::integer(7)}}});
    boxes.expect("Error During Processing", BoxAnswer::Ok);

    update(path);
    EXPECT_TRUE(logRows().contains("T||TEMPFIELD|Removed Old Field."));
    EXPECT_FALSE(engine->state().bolUpdateComplete);
    // The same engine updates the same target again, now finding no TEMPFIELD, and converts 7 to
    // Long.
    update(path);
    EXPECT_TRUE(logRows().contains("T||V|Changed Field Type."));
    EXPECT_EQ(values(path, "T", "V"), QStringList({"7"}));
    EXPECT_EQ(schema(path), schemaOf(fieldSpec(DataType::Long, 0)));
}

} // namespace
} // namespace dbupdate_test

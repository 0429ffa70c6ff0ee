// The set-based field change against the record-by-record rules, over every cell of the
// conversion table and the size changes: both leave the same stored values, the same definition,
// the same questions and boxes, and the same log rows. The values include characters of two
// UTF-16 units and combining marks where a text is cut, texts of numbers beyond the range of a
// Double or below its smallest step, and numbers that another program stored out of their
// type's range. The table's other fields hold what another program stored there and no value of
// their types is (a Single beyond its range, a text in a Long): a change that does not touch them
// never reads them.
#include "EngineFixture.h"
#include "OtherProgram.h"

#include "filedb/FileDb.h"
#include "platform/MessageBoxes.h"
#include "updateengine/FieldConversion.h"

#include <sqlite3.h>

#include <cfloat>
#include <limits>

namespace dbupdate_test {
namespace {

using filedb::DataType;
using filedb::Value;
using platform::BoxAnswer;

// Answers every box as a patient administrator does and records it.
class AnsweringBoxes : public platform::MessageService {
public:
    explicit AnsweringBoxes(bool warnAgain)
        : warnAgain_(warnAgain), previous_(platform::setMessageService(this)) {}
    ~AnsweringBoxes() override { platform::setMessageService(previous_); }
    BoxAnswer show(const platform::BoxRequest& r) override {
        shown << r.title + u'|' + r.text;
        if (r.title == "Data Will Be Lost")
            return BoxAnswer::Yes;
        if (r.title == "Continue Warning?")
            return warnAgain_ ? BoxAnswer::Yes : BoxAnswer::No;
        return BoxAnswer::Ok;
    }
    QStringList shown;

private:
    bool warnAgain_;
    platform::MessageService* previous_;
};

struct Column {
    DataType type;
    int size;
};

QString columnName(Column c) {
    return filedb::dataTypeName(c.type) + (c.type == DataType::Text ? QString::number(c.size) : "");
}

// Stored values exactly: type and text, reals to their last bit.
QStringList storedValues(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* q = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT typeof(V) || ':' || CASE typeof(V) WHEN 'real' THEN "
                       "printf('%!.17g', V) ELSE quote(V) END FROM T ORDER BY __bm",
                       -1, &q, nullptr);
    QStringList rows;
    while (sqlite3_step(q) == SQLITE_ROW)
        rows << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)));
    sqlite3_finalize(q);
    sqlite3_close(db);
    return rows;
}

// A stored value: one the data layer writes, or (`stored`, an SQL literal) one that another
// program wrote where the data layer would not, a number out of its type's range among them.
struct Input {
    Value value;
    const char* stored = nullptr;
    bool unreadable = false; // no value of the field's type: the change fails on it

    Input(const Value& v) : value(v) {} // NOLINT: the values read as a plain list
    // A number no value of the field's type can be.
    explicit Input(const char* literal) : stored(literal), unreadable(true) {}
    // A stored value that reads as `readsAs`.
    Input(const char* literal, const Value& readsAs) : value(readsAs), stored(literal) {}
};

const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString kAcute = QString::fromUtf8("\xCC\x81");

// Texts of at most ten characters whose cut to six or one falls on a character of two UTF-16
// units or on a combining mark.
std::vector<Input> textsToCut() {
    return {Value(kEmoji.repeated(10)),
            Value("abcde" + kEmoji + "xyz"),
            Value("abcdef" + kEmoji),
            Value("abcdee" + kAcute + "x"),
            Value("abcde" + kAcute + "fg"),
            Value(kEmoji + "12"),
            Value(kAcute + "ab")};
}

// Memo texts whose cut to ten falls on such characters.
std::vector<Input> memosToCut() {
    return {Value(kEmoji.repeated(11)), Value("abcdefghi" + kEmoji + "xyz"),
            Value("abcdefghij" + kEmoji), Value("abcdefghe" + kAcute + "x"),
            Value("abcdefghie" + kAcute)};
}

// Values of each old type: Null, blanks, leading numbers, halves, range bounds and beyond.
std::vector<Input> inputsOf(DataType type) {
    const Value null = Value::null();
    auto with = [](std::vector<Input> some, const std::vector<Input>& more) {
        some.insert(some.end(), more.begin(), more.end());
        return some;
    };
    switch (type) {
    case DataType::Boolean:
        return {Value(true), Value(false), null};
    case DataType::Integer:
        return {Value::integer(0),      Value::integer(42),    Value::integer(-7),
                Value::integer(-32768), Value::integer(32767), Value::integer(-32767),
                Value::integer(32766),  Value::integer(12345), null};
    case DataType::Long:
        return {Value::longValue(0),          Value::longValue(40000),
                Value::longValue(-40000),     Value::longValue(32766),
                Value::longValue(32767),      Value::longValue(-32767),
                Value::longValue(2147483647), Value::longValue(-2147483647 - 1),
                Value::longValue(5),          null};
    case DataType::Currency:
        return {
            Value::currency(25000),     Value::currency(35000),
            Value::currency(-25000),    Value::currency(5),
            Value::currency(327665000), Value::currency(std::numeric_limits<std::int64_t>::max()),
            Value::currency(0),         null};
    case DataType::Single:
        return {Value::single(2.5f),
                Value::single(3.5f),
                Value::single(-0.5f),
                Value::single(0.1f),
                Value::single(1e10f),
                Value::single(FLT_MAX),
                Value::single(-32767.5f),
                null,
                Input("9e999"),
                Input("-9e999"),
                Input("1e39")};
    case DataType::Double:
        return {Value(2.5), Value(3.5), Value(-2.5), Value(0.5), Value(1e300), Value(-1e300),
                Value(32766.5), Value(2147483647.5), Value(1e-300), Value(0.1), Value(123.45678),
                null, Value(4.9e-324), Input("9e999"), Input("-9e999"),
                // SQLite keeps no NaN: one computed is stored as Null
                Input("9e999 - 9e999", Value::null())};
    case DataType::Date:
        return {Value::date(QDate(2003, 3, 15)),
                Value::date(QDate(1899, 12, 30)),
                Value::date(QDate(1900, 1, 1)),
                Value::date(QDate(9999, 12, 31)),
                null,
                Input("3e6"),
                Input("-1e6"),
                Input("9e999")};
    case DataType::Text:
        return with({Value("12abc"), Value("  7"), Value("abc"), Value(""), Value("   "),
                     Value("3.5"), Value("-0.25"), Value("2.5"), Value("1e3"), Value("40000"),
                     Value("9999999999"), Value("3/15/2003"), Value("hello"), Value("0123456789"),
                     Value("1.00005"), null, Value("1e400"), Value("-1e400"), Value("1e-400"),
                     Value("NaN"), Value("-nan"), Value("inf"),
                     // longer than the field: only another program could store it
                     Input("'abcdefghijklmno'", Value("abcdefghijklmno"))},
                    textsToCut());
    case DataType::Memo:
        return with({Value("short"), Value("hello world"), Value(""), Value(" "),
                     Value(QString(300, 'm')), Value("12"), null, Value("1e400")},
                    with(textsToCut(), memosToCut()));
    default:
        return {};
    }
}

struct Cell {
    Column from;
    Column to;
};

void PrintTo(const Cell& c, std::ostream* os) {
    *os << columnName(c.from).toStdString() << " to " << columnName(c.to).toStdString();
}

std::vector<Cell> cells() {
    const std::vector<Column> olds = {
        {DataType::Boolean, 0},  {DataType::Integer, 0}, {DataType::Long, 0},
        {DataType::Currency, 0}, {DataType::Single, 0},  {DataType::Double, 0},
        {DataType::Date, 0},     {DataType::Text, 10},   {DataType::Memo, 0}};
    std::vector<Column> news = olds;
    news.push_back({DataType::Text, 1});
    news.push_back({DataType::Text, 6});
    news.push_back({DataType::Text, 12});
    news.push_back({DataType::Text, 255});
    std::vector<Cell> all;
    for (Column from : olds)
        for (Column to : news)
            if (from.type != to.type || from.size != to.size)
                all.push_back({from, to});
    return all;
}

class SetBasedDifferentialTest : public EngineTest, public ::testing::WithParamInterface<Cell> {
protected:
    struct Outcome {
        QStringList stored, definition, boxes, log;
        bool complete = false, running = false;
    };

    Outcome run(const std::vector<Input>& inputs, bool recordByRecord, bool warnAgain,
                const QString& fileName) {
        const Cell& c = GetParam();
        const QString path = createTarget(layout(c.from), fileName);
        std::vector<testsupport::Row> rows;
        int id = 1;
        for (const Input& in : inputs)
            rows.push_back({{"ID", id++}, {"V", in.stored ? Value::null() : in.value}});
        addRows(path, "T", rows);
        storeAsAnotherProgram(path, inputs);
        testsupport::otherProgramSql(path, "UPDATE T SET W = 1e39, X = 'twelve'");
        const qsizetype logged = logRows().size();
        AnsweringBoxes answers(warnAgain);
        engine->setRecordByRecord(recordByRecord);
        update(path);
        // A failure names the file, which differs between the two runs.
        answers.shown.replaceInStrings(fileName, QStringLiteral("JOBDB.mdb"));
        Outcome o{storedValues(path),
                  schema(path),
                  answers.shown,
                  logRows().mid(logged),
                  engine->state().bolUpdateComplete,
                  engine->state().bolRunning};
        return o;
    }

    // Writes the values that the data layer would refuse straight into the file.
    static void storeAsAnotherProgram(const QString& path, const std::vector<Input>& inputs) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (!inputs[i].stored)
                continue;
            const QByteArray sql = "UPDATE T SET V = " + QByteArray(inputs[i].stored) +
                                   " WHERE ID = " + QByteArray::number(static_cast<int>(i) + 1);
            testsupport::otherProgramSql(path, sql.constData());
        }
    }

    static sample::DatabaseSpec layout(Column c) {
        return {"JOBDB.MDB",
                {{"T",
                  {{"ID", DataType::Long},
                   {"V", c.type, c.size},
                   {"W", DataType::Single},
                   {"X", DataType::Long}},
                  {{"ID", {"ID"}}}}}};
    }

    void expectSame(const std::vector<Input>& inputs, bool warnAgain, const QString& name) {
        const Outcome byRecord = run(inputs, true, warnAgain, name + "-R.mdb");
        const Outcome bySql = run(inputs, false, warnAgain, name + "-S.mdb");
        EXPECT_EQ(bySql.stored, byRecord.stored) << name.toStdString();
        EXPECT_EQ(bySql.definition, byRecord.definition) << name.toStdString();
        EXPECT_EQ(bySql.boxes, byRecord.boxes) << name.toStdString();
        EXPECT_EQ(bySql.log, byRecord.log) << name.toStdString();
        EXPECT_EQ(bySql.complete, byRecord.complete) << name.toStdString();
        EXPECT_EQ(bySql.running, byRecord.running) << name.toStdString();
    }
};

TEST_P(SetBasedDifferentialTest, GivesWhatTheRecordByRecordRulesGive) {
    const Cell& c = GetParam();
    defineReference(layout(c.to));
    // The values that convert (or are lost) alone, asking at every lost value; then every value,
    // so that a failing one comes after lost ones and the change fails where the rules fail.
    std::vector<Input> kept, all;
    const dbupdate::FieldChangeRule rule{static_cast<int>(c.from.type), c.from.size,
                                         static_cast<int>(c.to.type), c.to.size};
    for (const Input& in : inputsOf(c.from.type)) {
        const bool fails = in.unreadable || dbupdate::changedFieldValue(rule, in.value).outcome ==
                                                dbupdate::ConversionResult::Outcome::Failure;
        if (!fails || in.value.isNull())
            kept.push_back(in);
        all.push_back(in);
    }
    expectSame(kept, true, "kept");
    if (all.size() != kept.size())
        expectSame(all, false, "all");
}

INSTANTIATE_TEST_SUITE_P(EveryCell, SetBasedDifferentialTest, ::testing::ValuesIn(cells()));

class ForeignValueChangeTest : public EngineTest {};

TEST_F(ForeignValueChangeTest, AValueTheOldTypeCannotHoldFailsTheChangeInBothForms) {
    // Another program stored a text and a number no Long holds in a Long field; neither form
    // of the change may convert what a cast made of them.
    const sample::DatabaseSpec from{
        "JOBDB.MDB", {{"T", {{"ID", DataType::Long}, {"V", DataType::Long}}, {{"ID", {"ID"}}}}}};
    const sample::DatabaseSpec to{
        "JOBDB.MDB",
        {{"T", {{"ID", DataType::Long}, {"V", DataType::Text, 20}}, {{"ID", {"ID"}}}}}};
    defineReference(to);
    for (const bool recordByRecord : {true, false}) {
        SCOPED_TRACE(recordByRecord ? "record by record" : "set-based");
        const QString path = createTarget(from, recordByRecord ? "JOBDB-R.mdb" : "JOBDB-S.mdb");
        addRows(path, "T", {{{"ID", 1}, {"V", 7}}});
        testsupport::otherProgramSql(
            path, "INSERT INTO T(ID, V) VALUES(2, 'twelve'); INSERT INTO T(ID, V) VALUES(3, "
                  "5000000000)");
        const QStringList before = storedValues(path);
        AnsweringBoxes answers(true);
        engine->setRecordByRecord(recordByRecord);
        update(path);
        EXPECT_EQ(storedValues(path), before);
        EXPECT_EQ(schema(path), schemaOf(from));
        EXPECT_TRUE(answers.shown.join(u'\n').contains("3049"))
            << answers.shown.join(u'\n').toStdString();
    }
}

} // namespace
} // namespace dbupdate_test

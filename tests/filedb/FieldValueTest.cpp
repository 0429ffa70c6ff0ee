// Stored values per field type: what comes back after a reopen, the Size each type reports, the
// refusal at Update of a text longer than its field or a number outside its type's range, with
// nothing stored, and what other programs store that no value of the field's type is.
#include "OtherProgram.h"
#include "TableFixture.h"

#include <QFile>
#include <limits>
#include <optional>

using namespace filedb;
using namespace filedbtest;

namespace {

// The fixture uses one file, VALUES.MDB. tableWith and reopen replace the members db and ws, which
// the tests use directly.
class FieldValueTest : public FileDbTest {
protected:
    // A fresh file with one table T holding one field V.
    Database tableWith(DataType type, int size) {
        // A database left open by the previous case is closed before its file is deleted.
        if (db.isOpen())
            db.close();
        // The file is removed before it is made, so no rows from an earlier case remain.
        QFile::remove(folder.file("VALUES.MDB"));
        db = DbEngine::createDatabase(folder.file("VALUES.MDB"));
        createTable(db, "T", {{"V", type, size}});
        return db;
    }

    // Closing and opening in a new workspace means the values read afterwards come from the file.
    Database reopen() {
        db.close();
        ws = newWorkspace();
        db = ws.openDatabase(folder.file("VALUES.MDB"));
        return db;
    }

    // ws stays default-constructed until the first reopen, because tableWith opens no workspace.
    // db is not open until the first tableWith.
    Workspace ws;
    Database db;
};

// In each case the field gets the written value and then a Null. After a reopen, the type and Size
// are checked on both the TableDef and the recordset's field, and the two rows must read back as
// read and as Null.
TEST_F(FieldValueTest, EachTypeKeepsItsValueAndReportsItsSize) {
    const QByteArray guid = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray blob("\x00\x01\xff\x00zz", 6);
    const QString memo = QString("m").repeated(1000);
    // written is assigned through setCollect. read is the typed Value that collect must return
    // after the reopen.
    struct Case {
        DataType type;
        int declaredSize;
        int reportedSize;
        Value written;
        Value read;
    };
    // Examples: Currency 12.3456 reads as 123456 units, which is four decimal places. Half values
    // go to the even whole number, so Integer 2.5 gives 2 and Byte 3.5 gives 4. A Text field
    // reports its declared size, Memo and LongBinary report 0, and a Long declared with size 99
    // still reports 4.
    const Case cases[] = {
        {DataType::Boolean, 0, 1, true, true},
        {DataType::Boolean, 0, 1, false, false},
        {DataType::Byte, 0, 1, 200, Value::byte(200)},
        {DataType::Integer, 0, 2, -300, Value::integer(-300)},
        {DataType::Long, 0, 4, 100000, Value::longValue(100000)},
        {DataType::Currency, 0, 8, 12.3456, Value::currency(123456)},
        {DataType::Currency, 0, 8, Value::currency(-50000), Value::currency(-50000)},
        {DataType::Single, 0, 4, 1.5, Value::single(1.5f)},
        {DataType::Double, 0, 8, 0.1, 0.1},
        {DataType::Date, 0, 8, Value::date(QDate(2003, 1, 2)), Value::date(QDate(2003, 1, 2))},
        {DataType::Date, 0, 8, Value::date(36525.75), Value::date(36525.75)},
        {DataType::Text, 20, 20, "abc  ", "abc  "},
        {DataType::Text, 5, 5, "ÄÖÜßé", "ÄÖÜßé"},
        {DataType::Memo, 0, 0, memo, memo},
        {DataType::LongBinary, 0, 0, Value::binary(blob), Value::binary(blob)},
        {DataType::Guid, 0, 16, Value::guid(guid), Value::guid(guid)},
        // Assignments take the field's type.
        {DataType::Long, 0, 4, "12", Value::longValue(12)},
        {DataType::Integer, 0, 2, 2.5, Value::integer(2)},
        {DataType::Byte, 0, 1, 3.5, Value::byte(4)},
        {DataType::Boolean, 0, 1, 1, true},
        {DataType::Text, 10, 10, 12, "12"},
        {DataType::Text, 10, 10, true, "True"},
        {DataType::Double, 0, 8, "2.25", 2.25},
        // A fixed-size type ignores the size it was created with.
        {DataType::Long, 99, 4, 7, Value::longValue(7)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dataTypeName(c.type).toStdString() + " " +
                     c.written.debugText().toStdString());
        // The declared size is passed even to fixed-size types; the last case shows it is ignored.
        tableWith(c.type, c.declaredSize);
        Recordset rs = db.openRecordset("T");
        addRow(rs, {{"V", c.written}});
        // The Null row shows that a stored value leaves no trace in the next record.
        addRow(rs, {{"V", Value::null()}});
        rs.close();

        reopen();
        EXPECT_EQ(db.tableDef("T").fields().item("V").type(), c.type);
        EXPECT_EQ(db.tableDef("T").fields().item("V").size(), c.reportedSize);
        rs = db.openRecordset("T");
        EXPECT_EQ(rs.fields("V").type(), c.type);
        EXPECT_EQ(rs.fields("V").size(), c.reportedSize);
        EXPECT_EQ(rs.collect("V"), c.read);
        // moveNext reaches the Null row added second.
        rs.moveNext();
        EXPECT_TRUE(rs.collect("V").isNull());
        rs.close();
        ws.close();
    }
}

// Each value is tried first on a new record and then as an edit of a stored Null row. A refusal
// must keep the edit mode, and after a cancel and a reopen only the Null row is left. An accepted
// value is stored twice.
TEST_F(FieldValueTest, ValueOutsideTheFieldIsRefusedAndNothingStored) {
    struct Case {
        DataType type;
        int size;
        Value value;
        bool accepted;
    };
    // 255 characters is the largest text size in these cases; one character more must be refused.
    const QString longest = QString("x").repeated(255);
    // Ten of these characters are twenty UTF-16 units, yet they fit a size 10 field.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Worked limits: Byte 0 to 255, Integer -32768 to 32767, Long up to 2147483647, Currency 9e14
    // accepted and 1e15 refused, Single 3.0e38 accepted and 1e39 refused. Trailing spaces count,
    // so "ABCD " fits size 5 and "ABCDE " does not.
    const Case cases[] = {
        // Sizes count characters, not UTF-16 units.
        {DataType::Text, 10, emoji.repeated(10), true},
        {DataType::Text, 10, emoji.repeated(11), false},
        {DataType::Text, 3, "a" + emoji + "b", true},
        // Dates of the years 100-9999.
        {DataType::Date, 0, Value::date(QDate(100, 1, 1)), true},
        {DataType::Date, 0, Value::dateTime(QDateTime(QDate(100, 1, 1), QTime(23, 59, 59))), true},
        {DataType::Date, 0, Value::dateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59))),
         true},
        {DataType::Date, 0, Value::date(QDate(99, 12, 31)), false},
        {DataType::Date, 0, Value::date(QDate(10000, 1, 1)), false},
        {DataType::Date, 0, "12/31/0099", false},
        {DataType::Date, 0, Value::date(1e19), false},
        {DataType::Date, 0, Value::date(-1e19), false},
        {DataType::Date, 0, 9.3e18, false},
        {DataType::Date, 0, Value::date(nan), false},
        {DataType::Date, 0, Value::date(inf), false},
        // Not a number, and the infinities, in every number field.
        {DataType::Double, 0, nan, false},
        {DataType::Double, 0, inf, false},
        {DataType::Double, 0, -inf, false},
        {DataType::Double, 0, 1.7e308, true},
        {DataType::Single, 0, nan, false},
        {DataType::Single, 0, -inf, false},
        {DataType::Currency, 0, nan, false},
        {DataType::Currency, 0, inf, false},
        {DataType::Long, 0, nan, false},
        {DataType::Integer, 0, -inf, false},
        {DataType::Byte, 0, nan, false},
        {DataType::Text, 5, "ABCDE", true},
        {DataType::Text, 5, "ABCDEF", false},
        {DataType::Text, 5, "ABCD ", true},
        {DataType::Text, 5, "ABCDE ", false},
        {DataType::Text, 5, "ÄÖÜßé", true},
        {DataType::Text, 5, "ÄÖÜßéx", false},
        {DataType::Text, 255, longest, true},
        {DataType::Text, 255, longest + "x", false},
        {DataType::Byte, 0, 255, true},
        {DataType::Byte, 0, 256, false},
        {DataType::Byte, 0, -1, false},
        {DataType::Integer, 0, 32767, true},
        {DataType::Integer, 0, -32768, true},
        {DataType::Integer, 0, 40000, false},
        {DataType::Integer, 0, -32769, false},
        {DataType::Long, 0, 2147483647, true},
        {DataType::Long, 0, 2147483648.0, false},
        {DataType::Long, 0, -2147483649.0, false},
        {DataType::Currency, 0, 900000000000000.0, true},
        {DataType::Currency, 0, 1e15, false},
        {DataType::Single, 0, 3.0e38, true},
        {DataType::Single, 0, 1e39, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(dataTypeName(c.type).toStdString() + "(" + std::to_string(c.size) + ") " +
                     c.value.debugText().toStdString());
        // Each case gets a fresh table, so the rows counted at the end are this case's alone.
        tableWith(c.type, c.size);
        Recordset rs = db.openRecordset("T");
        // A Null row is stored and made current, so the Edit pass has a record to change.
        addRow(rs, {{"V", Value::null()}});
        rs.moveFirst();
        // Text that is too long gives FieldTooSmall; any number out of range gives Overflow.
        const ErrorCode refusal =
            c.type == DataType::Text ? ErrorCode::FieldTooSmall : ErrorCode::Overflow;

        // A new record, then an edit of the stored one.
        for (bool adding : {true, false}) {
            SCOPED_TRACE(adding ? "AddNew" : "Edit");
            // The expected two copies below show that after the add the Edit pass still changes
            // the first, Null row.
            if (adding)
                rs.addNew();
            else
                rs.edit();
            if (c.accepted) {
                rs.setCollect("V", c.value);
                rs.update();
                // An accepted value needs no refusal checks, so continue skips them.
                continue;
            }
            if (c.type == DataType::Text) {
                rs.setCollect("V", c.value); // a text is measured at Update
                EXPECT_DB_ERROR(rs.update(), refusal);
            } else {
                // For numbers and dates the refusal may come from setCollect or from update; the
                // block accepts either.
                EXPECT_DB_ERROR(
                    {
                        rs.setCollect("V", c.value);
                        rs.update();
                    },
                    refusal);
            }
            // The refusal leaves the record in the edit mode it was in, so cancelUpdate must end
            // it before the next pass.
            EXPECT_EQ(rs.editMode(), adding ? dbEditAdd : dbEditInProgress);
            rs.cancelUpdate();
        }
        rs.close();

        reopen();
        // After a refusal on both passes, the reopened file holds only the Null row.
        QStringList expected = {"<Null>"};
        // The Null row edited to the value plus the added row, both shown as the value takes the
        // field's type.
        if (c.accepted)
            expected =
                QStringList({show(c.value.coercedTo(c.type)), show(c.value.coercedTo(c.type))});
        EXPECT_EQ(walk(db.openRecordset("T"), "V"), expected);
        ws.close();
    }
}

// NaN, the infinities and out-of-range date serials have no text, whole number or currency form,
// so each conversion must give Overflow.
TEST_F(FieldValueTest, ConversionsRefuseNumbersNoTextOrDateCanShow) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Value& v :
         {Value(nan), Value(inf), Value::single(-std::numeric_limits<float>::infinity()),
          Value::date(nan), Value::date(1e19), Value::date(-9.3e18)}) {
        SCOPED_TRACE(v.debugText().toStdString());
        EXPECT_DB_ERROR(v.toString(), ErrorCode::Overflow);
        EXPECT_DB_ERROR(v.coercedTo(DataType::Text), ErrorCode::Overflow);
        EXPECT_DB_ERROR(v.toLong(), ErrorCode::Overflow);
        EXPECT_DB_ERROR(v.currencyUnits(), ErrorCode::Overflow);
    }
    // The edges: -657435.0 and 2958466.0 give no valid date, while -657434.5 and 2958465.5 show as
    // 1/1/100 and 12/31/9999 at noon.
    for (const double serial : {nan, inf, 1e19, -1e19, -657435.0, 2958466.0})
        EXPECT_FALSE(serialToDateTime(serial).isValid()) << serial;
    // toDate refuses the serial with Overflow rather than returning an invalid date.
    EXPECT_DB_ERROR(Value::date(1e19).toDate(), ErrorCode::Overflow);
    EXPECT_DB_ERROR(Value::date(2958466.0).toString(), ErrorCode::Overflow);
    EXPECT_EQ(Value::date(2958465.5).toString(), "12/31/9999 12:00:00 PM");
    EXPECT_EQ(Value::date(-657434.5).toString(), "1/1/100 12:00:00 PM");
}

// What another program stores, read through the layer: the value the field's type holds, or
// Corrupt naming the file, the table and the field. Never a value cast until it fits.
struct Stored {
    DataType type;
    const char* sql;           // the stored value as the sqlite3 shell would write it
    std::optional<Value> read; // nothing: Corrupt
};

// Each case is named by its type and the SQL text of its value.
void PrintTo(const Stored& s, std::ostream* os) {
    *os << dataTypeName(s.type).toStdString() << " " << s.sql;
}

// An empty read means the record must be Corrupt. The value -2147483648 is written as -2147483647
// - 1 because 2147483648 does not fit an int literal. Boolean takes 0, 1 and -1 but not 2, and
// Currency accepts INT64_MAX units.
const Stored kStored[] = {
    // Too large or too small for the type.
    {DataType::Byte, "300", {}},
    {DataType::Byte, "-1", {}},
    {DataType::Integer, "70000", {}},
    {DataType::Integer, "-32769", {}},
    {DataType::Long, "5000000000", {}},
    {DataType::Long, "-2147483649", {}},
    {DataType::Currency, "1e19", {}},
    {DataType::Boolean, "2", {}},
    {DataType::Single, "1e39", {}},
    {DataType::Date, "1e300", {}},
    {DataType::Date, "-9.3e18", {}},
    {DataType::Guid, "x'0011'", {}},
    // Infinities.
    {DataType::Byte, "9e999", {}},
    {DataType::Long, "9e999", {}},
    {DataType::Long, "-9e999", {}},
    {DataType::Currency, "9e999", {}},
    {DataType::Boolean, "9e999", {}},
    {DataType::Single, "-9e999", {}},
    {DataType::Double, "9e999", {}},
    {DataType::Date, "9e999", {}},
    // A fraction where a whole number belongs.
    {DataType::Byte, "2.5", {}},
    {DataType::Integer, "-0.5", {}},
    {DataType::Long, "2.5", {}},
    {DataType::Currency, "12.5", {}},
    {DataType::Boolean, "0.5", {}},
    // A text where a number belongs.
    {DataType::Byte, "'twelve'", {}},
    {DataType::Integer, "'twelve'", {}},
    {DataType::Long, "'twelve'", {}},
    {DataType::Currency, "'cash'", {}},
    {DataType::Boolean, "'yes'", {}},
    {DataType::Single, "'twelve'", {}},
    {DataType::Double, "'twelve'", {}},
    {DataType::Date, "'soon'", {}},
    {DataType::Date, "'2024-01-31'", {}},
    {DataType::LongBinary, "'text'", {}},
    {DataType::Guid, "'0123456789abcdef'", {}},
    // A blob where a number or a text belongs, and a number where bytes belong.
    {DataType::Byte, "x'01'", {}},
    {DataType::Integer, "x'01'", {}},
    {DataType::Long, "x'00000001'", {}},
    {DataType::Currency, "x'01'", {}},
    {DataType::Boolean, "x'01'", {}},
    {DataType::Single, "x'01'", {}},
    {DataType::Double, "x'01'", {}},
    {DataType::Date, "x'01'", {}},
    {DataType::Text, "x'41'", {}},
    {DataType::Memo, "x'41'", {}},
    {DataType::LongBinary, "12", {}},
    {DataType::Guid, "1.5", {}},
    // Bytes that are no UTF-8 would read with replacement characters.
    {DataType::Text, "CAST(x'41ff42' AS TEXT)", {}},
    {DataType::Memo, "CAST(x'c3' AS TEXT)", {}},
    // Values of the type, however they were written: the column's affinity turns a number's
    // text or a whole real into the number, and a number into its text.
    {DataType::Byte, "255", Value::byte(255)},
    {DataType::Integer, "-32768", Value::integer(-32768)},
    {DataType::Long, "-2147483648", Value::longValue(-2147483647 - 1)},
    {DataType::Long, "2.0", Value::longValue(2)},
    {DataType::Long, "'12'", Value::longValue(12)},
    {DataType::Currency, "9223372036854775807", Value::currency(INT64_MAX)},
    {DataType::Boolean, "0", Value(false)},
    {DataType::Boolean, "1", Value(true)},
    {DataType::Boolean, "-1", Value(true)},
    {DataType::Single, "0.1", Value::single(0.1f)},
    {DataType::Double, "3", Value(3.0)},
    {DataType::Date, "36526.5", Value::date(36526.5)},
    {DataType::Text, "12", Value("12")},
    {DataType::Memo, "'ü€😀'", Value(QStringLiteral("ü€😀"))},
    {DataType::LongBinary, "x''", Value::binary(QByteArray())},
    {DataType::Guid, "x'00112233445566778899aabbccddeeff'",
     Value::guid(QByteArray::fromHex("00112233445566778899aabbccddeeff"))},
    // SQLite keeps no NaN: the shell's NaN is stored as Null.
    {DataType::Double, "9e999 - 9e999", Value::null()},
};

// The fixture's file helpers are reused, with a Stored row as the parameter.
class StoredValueTest : public FieldValueTest, public ::testing::WithParamInterface<Stored> {};

TEST_P(StoredValueTest, ReadsAsTheTypesValueOrAsACorruptRecord) {
    const Stored& c = GetParam();
    // Only Text needs a size here; 10 holds the "12" case.
    tableWith(c.type, c.type == DataType::Text ? 10 : 0);
    // The layer closes the file before the other program inserts the two rows.
    db.close();
    // A Null record first: opening a recordset reads the first record.
    testsupport::otherProgramSql(
        folder.file("VALUES.MDB"),
        (QByteArray("INSERT INTO T(V) VALUES(NULL); INSERT INTO T(V) VALUES(") + c.sql + ")")
            .constData());
    reopen();
    Recordset rs = db.openRecordset("T");
    // An accepted value is reached by a single moveNext and compared through its debugText.
    if (c.read) {
        rs.moveNext();
        EXPECT_EQ(rs.collect("V").debugText(), c.read->debugText());
        return;
    }
    try {
        // Moving onto the foreign value must throw; the ADD_FAILURE shows what was read if it did
        // not.
        rs.moveNext();
        ADD_FAILURE() << "read as " << rs.collect("V").debugText().toStdString();
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::Corrupt);
        // The message must name the field and the table in quotes, and the file.
        for (const QString& named : {QString("'V'"), QString("'T'"), QString("VALUES.MDB")})
            EXPECT_TRUE(e.description().contains(named)) << e.description().toStdString();
    }
    EXPECT_TRUE(rs.collect("V").isNull()) << "a refused move leaves the record where it was";
    // The other ways to the record meet the same error.
    EXPECT_DB_ERROR(rs.moveLast(), ErrorCode::Corrupt);
    // maximum reads every record's value, so it meets the same Corrupt record.
    EXPECT_DB_ERROR(rs.maximum("V"), ErrorCode::Corrupt);
}

INSTANTIATE_TEST_SUITE_P(ForeignAndOwnValues, StoredValueTest, ::testing::ValuesIn(kStored));

// Twenty rows hold 1 to 20, and the other program turns the 12 into text.
TEST_F(FieldValueTest, AForeignValueStopsAWalkAtItsRecordAndNotBefore) {
    tableWith(DataType::Long, 0);
    {
        Recordset rs = db.openRecordset("T");
        for (int i = 1; i <= 20; ++i)
            addRow(rs, {{"V", i}});
    }
    db.close();
    testsupport::otherProgramSql(folder.file("VALUES.MDB"),
                                 "UPDATE T SET V = 'twelve' WHERE V = 12");
    reopen();
    Recordset rs = db.openRecordset("T");
    // The values met from one end until the move onto the foreign value is refused.
    auto walkUntilRefused = [&](bool forward) {
        // The loop ends only through the refused move, which EXPECT_DB_ERROR must see; met keeps
        // the values read before it.
        QStringList met;
        forward ? rs.moveFirst() : rs.moveLast();
        EXPECT_DB_ERROR(
            for (; !rs.eof() && !rs.bof(); forward ? rs.moveNext() : rs.movePrevious()) met
                << show(rs.collect("V")),
            ErrorCode::Corrupt);
        return met.join(u' ');
    };
    // Forward, the walk reads 1 to 11 and is refused on the step onto 12.
    EXPECT_EQ(walkUntilRefused(true), "1 2 3 4 5 6 7 8 9 10 11");
    EXPECT_EQ(show(rs.collect("V")), "11") << "a refused move leaves the record where it was";
    // The test treats bookmarks as numbers one apart, so one more than 11's bookmark is the
    // changed record's.
    const QString twelfth = QString::number(rs.bookmark().toLongLong() + 1);
    // Backward, the walk reads 20 down to 13.
    EXPECT_EQ(walkUntilRefused(false), "20 19 18 17 16 15 14 13");
    // Reaching the record by its bookmark is refused the same way, and the current record stays on
    // 13.
    EXPECT_DB_ERROR(rs.setBookmark(twelfth), ErrorCode::Corrupt);
    EXPECT_EQ(show(rs.collect("V")), "13");
}

// Another program puts 1e39, outside Single's range, into every B. A recordset over A alone reads,
// edits and stores A without meeting B.
TEST_F(FieldValueTest, ARecordsetOverSomeFieldsNeverReadsTheOthers) {
    tableWith(DataType::Long, 0);
    createTable(db, "U", {{"A", DataType::Text, 10}, {"B", DataType::Single, 0}});
    {
        Recordset rs = db.openRecordset("U");
        for (const char* a : {"one", "two", "three"})
            addRow(rs, {{"A", a}, {"B", 1.5}});
    }
    db.close();
    testsupport::otherProgramSql(folder.file("VALUES.MDB"), "UPDATE U SET B = 1e39");
    reopen();
    // A recordset over the whole table reads the whole record.
    EXPECT_DB_ERROR(db.openRecordset("U"), ErrorCode::Corrupt);

    // The field list is given as "a" and matched to A.
    Recordset rs = db.openRecordset("U", QStringList{"a"});
    EXPECT_EQ(rs.fieldCount(), 1);
    EXPECT_EQ(rs.fields(0).name(), "A") << "spelt as the table spells it";
    QStringList met;
    // Each record's A is changed to upper case through edit and update.
    for (; !rs.eof(); rs.moveNext()) {
        met << rs.collect("A").toString();
        rs.edit();
        rs.setCollect("A", Value(rs.collect("A").toString().toUpper()));
        rs.update();
    }
    EXPECT_EQ(met.join(' '), "one two three");
    // B is not part of this recordset, so asking for it gives ItemNotFound.
    EXPECT_DB_ERROR(rs.fields("B"), ErrorCode::ItemNotFound);
    EXPECT_DB_ERROR(rs.addNew(), ErrorCode::NotSupported); // B would be left Null
    // An unknown field name in the list is refused when the recordset is opened.
    EXPECT_DB_ERROR(db.openRecordset("U", QStringList{"NOSUCH"}), ErrorCode::ItemNotFound);
    rs.close();
    // A new recordset over A reads back the upper-case values that were stored.
    EXPECT_EQ(walk(db.openRecordset("U", QStringList{"A"}), "A"),
              QStringList({"ONE", "TWO", "THREE"}));
}

// collect hands Null back as a Value, but turning it into text or a number gives InvalidUseOfNull.
TEST_F(FieldValueTest, NullReadAsAnythingButAValueIsAnError) {
    tableWith(DataType::Long, 0);
    Recordset rs = db.openRecordset("T");
    addRow(rs, {{"V", Value::null()}});
    rs.moveFirst();
    EXPECT_TRUE(rs.collect("V").isNull());
    // The field's own toString refuses Null in the same way as the Value does.
    EXPECT_DB_ERROR(rs.fields("V").toString(), ErrorCode::InvalidUseOfNull);
    EXPECT_DB_ERROR(rs.collect("V").toLong(), ErrorCode::InvalidUseOfNull);
}

} // namespace

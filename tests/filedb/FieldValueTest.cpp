// Stored values per field type: what comes back after a reopen, the Size each type reports, and
// the refusal at Update of a text longer than its field or a number outside its type's range,
// with nothing stored.
#include "OtherProgram.h"
#include "TableFixture.h"

#include <QFile>
#include <limits>

using namespace filedb;
using namespace filedbtest;

namespace {

class FieldValueTest : public FileDbTest {
protected:
    // A fresh file with one table T holding one field V.
    Database tableWith(DataType type, int size) {
        if (db.isOpen())
            db.close();
        QFile::remove(folder.file("VALUES.MDB"));
        db = DbEngine::createDatabase(folder.file("VALUES.MDB"));
        createTable(db, "T", {{"V", type, size}});
        return db;
    }

    Database reopen() {
        db.close();
        ws = newWorkspace();
        db = ws.openDatabase(folder.file("VALUES.MDB"));
        return db;
    }

    Workspace ws;
    Database db;
};

TEST_F(FieldValueTest, EachTypeKeepsItsValueAndReportsItsSize) {
    const QByteArray guid = QByteArray::fromHex("00112233445566778899aabbccddeeff");
    const QByteArray blob("\x00\x01\xff\x00zz", 6);
    const QString memo = QString("m").repeated(1000);
    struct Case {
        DataType type;
        int declaredSize;
        int reportedSize;
        Value written;
        Value read;
    };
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
        tableWith(c.type, c.declaredSize);
        Recordset rs = db.openRecordset("T");
        addRow(rs, {{"V", c.written}});
        addRow(rs, {{"V", Value::null()}});
        rs.close();

        reopen();
        EXPECT_EQ(db.tableDef("T").fields().item("V").type(), c.type);
        EXPECT_EQ(db.tableDef("T").fields().item("V").size(), c.reportedSize);
        rs = db.openRecordset("T");
        EXPECT_EQ(rs.fields("V").type(), c.type);
        EXPECT_EQ(rs.fields("V").size(), c.reportedSize);
        EXPECT_EQ(rs.collect("V"), c.read);
        rs.moveNext();
        EXPECT_TRUE(rs.collect("V").isNull());
        rs.close();
        ws.close();
    }
}

TEST_F(FieldValueTest, ValueOutsideTheFieldIsRefusedAndNothingStored) {
    struct Case {
        DataType type;
        int size;
        Value value;
        bool accepted;
    };
    const QString longest = QString("x").repeated(255);
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two UTF-16 units
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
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
        tableWith(c.type, c.size);
        Recordset rs = db.openRecordset("T");
        addRow(rs, {{"V", Value::null()}});
        rs.moveFirst();
        const ErrorCode refusal =
            c.type == DataType::Text ? ErrorCode::FieldTooSmall : ErrorCode::Overflow;

        // A new record, then an edit of the stored one.
        for (bool adding : {true, false}) {
            SCOPED_TRACE(adding ? "AddNew" : "Edit");
            if (adding)
                rs.addNew();
            else
                rs.edit();
            if (c.accepted) {
                rs.setCollect("V", c.value);
                rs.update();
                continue;
            }
            if (c.type == DataType::Text) {
                rs.setCollect("V", c.value); // a text is measured at Update
                EXPECT_DB_ERROR(rs.update(), refusal);
            } else {
                EXPECT_DB_ERROR(
                    {
                        rs.setCollect("V", c.value);
                        rs.update();
                    },
                    refusal);
            }
            EXPECT_EQ(rs.editMode(), adding ? dbEditAdd : dbEditInProgress);
            rs.cancelUpdate();
        }
        rs.close();

        reopen();
        QStringList expected = {"<Null>"};
        if (c.accepted)
            expected =
                QStringList({show(c.value.coercedTo(c.type)), show(c.value.coercedTo(c.type))});
        EXPECT_EQ(walk(db.openRecordset("T"), "V"), expected);
        ws.close();
    }
}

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
    for (const double serial : {nan, inf, 1e19, -1e19, -657435.0, 2958466.0})
        EXPECT_FALSE(serialToDateTime(serial).isValid()) << serial;
    EXPECT_DB_ERROR(Value::date(1e19).toDate(), ErrorCode::Overflow);
    EXPECT_DB_ERROR(Value::date(2958466.0).toString(), ErrorCode::Overflow);
    EXPECT_EQ(Value::date(2958465.5).toString(), "12/31/9999 12:00:00 PM");
    EXPECT_EQ(Value::date(-657434.5).toString(), "1/1/100 12:00:00 PM");
}

TEST_F(FieldValueTest, AStoredNumberNoFieldCanHoldIsACorruptRecord) {
    // Another program stores numbers the field's type cannot hold.
    struct Case {
        DataType type;
        const char* stored;
    };
    for (const Case& c : {Case{DataType::Date, "1e300"}, Case{DataType::Date, "-9.3e18"},
                          Case{DataType::Double, "9e999"}, Case{DataType::Single, "1e39"},
                          Case{DataType::Single, "-9e999"}}) {
        SCOPED_TRACE(c.stored);
        tableWith(c.type, 0);
        db.close();
        testsupport::otherProgramSql(
            folder.file("VALUES.MDB"),
            (QByteArray("INSERT INTO T(V) VALUES(") + c.stored + ")").constData());
        reopen();
        EXPECT_DB_ERROR(walk(db.openRecordset("T"), "V"), ErrorCode::Corrupt);
        ws.close();
    }
}

TEST_F(FieldValueTest, NullReadAsAnythingButAValueIsAnError) {
    tableWith(DataType::Long, 0);
    Recordset rs = db.openRecordset("T");
    addRow(rs, {{"V", Value::null()}});
    rs.moveFirst();
    EXPECT_TRUE(rs.collect("V").isNull());
    EXPECT_DB_ERROR(rs.fields("V").toString(), ErrorCode::InvalidUseOfNull);
    EXPECT_DB_ERROR(rs.collect("V").toLong(), ErrorCode::InvalidUseOfNull);
}

} // namespace

// Reading a field so that a Null never reaches the caller: the default of every type, and the
// box with the failure defaults when there is no current record.
#include "ToolkitTest.h"
#include "toolkit/FieldValues.h"

#include <QDate>

namespace {

using filedb::DataType;
using filedb::Value;
using namespace toolkittest;

// The fixture's one record is added with no value set, so every field of every type starts out
// Null.
class NullCheckTest : public DatabaseTest {
protected:
    NullCheckTest() {
        createTable(db, "ALLTYPES",
                    {{"bolF", DataType::Boolean},
                     {"bytF", DataType::Byte},
                     {"intF", DataType::Integer},
                     {"lngF", DataType::Long},
                     {"curF", DataType::Currency},
                     {"sngF", DataType::Single},
                     {"dblF", DataType::Double},
                     {"dtmF", DataType::Date},
                     {"strF", DataType::Text, 8},
                     {"binF", DataType::LongBinary},
                     {"memF", DataType::Memo},
                     {"guidF", DataType::Guid}});
        rs = db.openRecordset("ALLTYPES");
        // addNew, update and then moveFirst leave rs positioned on that all-Null record, which is
        // the current record for the reads below.
        rs.addNew();
        rs.update();
        rs.moveFirst();
    }

    // whenNull is the answer for a Null on a current record; afterFailure is the answer when the
    // field cannot be read at all. The two differ only for the date field, where a failure gives
    // the text "  /  /  " instead of a date, and the text field's blank run matches its size of 8.
    struct Case {
        const char* field;
        Value whenNull;
        Value afterFailure;
    };
    const std::vector<Case> cases = {
        {"bolF", Value(false), Value(false)},
        {"bytF", Value::integer(0), Value::integer(0)},
        {"intF", Value::integer(0), Value::integer(0)},
        {"lngF", Value::longValue(0), Value::longValue(0)},
        {"curF", Value::currency(0), Value::currency(0)},
        {"sngF", Value::single(0), Value::single(0)},
        {"dblF", Value(0.0), Value(0.0)},
        {"dtmF", Value::date(QDate(1900, 1, 1)), Value("  /  /  ")},
        {"strF", Value("        "), Value("        ")},
        {"binF", Value(" "), Value(" ")},
        {"memF", Value(" "), Value(" ")},
        {"guidF", Value(" "), Value(" ")},
    };

    filedb::Recordset rs;
};

TEST_F(NullCheckTest, ANullReadsAsTheDefaultOfItsType) {
    for (const Case& c : cases)
        EXPECT_EQ(toolkit::zqNullCheck(rs.fields(c.field)), c.whenNull) << c.field;
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(NullCheckTest, AValueIsAnsweredAsItIs) {
    rs.edit();
    rs.fields("strF").setValue(Value("ab"));
    // Value(7) written to a Long field comes back as a long value, so the answer carries the
    // field's own type.
    rs.fields("lngF").setValue(Value(7));
    rs.update();
    EXPECT_EQ(toolkit::zqNullCheck(rs.fields("strF")), Value("ab"));
    EXPECT_EQ(toolkit::zqNullCheck(rs.fields("lngF")), Value::longValue(7));
}

TEST_F(NullCheckTest, WithoutACurrentRecordTheBoxIsShownAndTheFailureDefaultGiven) {
    // Moving past the only record leaves no current record, so every read fails and each case
    // expects its own box.
    rs.moveNext();
    ASSERT_TRUE(rs.eof());
    for (const Case& c : cases) {
        boxes.expect("zq NullCheck Error");
        EXPECT_EQ(toolkit::zqNullCheck(rs.fields(c.field)), c.afterFailure) << c.field;
    }
    // Index 7 is the eighth box, the one for dtmF, which is the eighth case.
    const platform::BoxRequest box = boxes.shown().at(7);
    EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    EXPECT_EQ(box.buttons, platform::BoxButtons::Ok);
    const QStringList lines = box.text.split('\n');
    ASSERT_EQ(lines.size(), 3) << box.text.toStdString();
    EXPECT_EQ(lines[0], "Error Encountered In Function: zqNullCheck() Field: dtmF");
    EXPECT_EQ(lines[1], "Error Number: 3021");
    EXPECT_TRUE(lines[2].startsWith("Error: ")) << lines[2].toStdString();
    EXPECT_GT(lines[2].size(), 7);
}

} // namespace

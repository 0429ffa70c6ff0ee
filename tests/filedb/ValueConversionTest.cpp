// The conversions of Value that stored data and captions rely on: whole numbers round a half to
// the even neighbour, Val reads the leading number, and texts of numbers, booleans and dates
// have one fixed form whatever the locale.
#include "TableFixture.h"

#include <QLocale>
#include <cmath>
#include <functional>
#include <limits>

using namespace filedb;
using namespace filedbtest;

namespace {

TEST(ValueConversionTest, WholeNumbersRoundAHalfToEven) {
    struct Case {
        Value from;
        int expected;
    };
    const Case cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {2.4999, 2},
        {2.5001, 3},
        {-0.5, 0},
        {7, 7},
        {"2.5", 2},
        {" 3.5 ", 4},
        {true, -1},
        {false, 0},
        {Value::byte(255), 255},
        {Value::currency(25000), 2},
        {Value::currency(35000), 4},
    };
    for (const Case& c : cases) {
        // The value's debugText labels any failing row, so a failure in the table names its input.
        SCOPED_TRACE(c.from.debugText().toStdString());
        EXPECT_EQ(c.from.toInt(), c.expected);
        EXPECT_EQ(c.from.toLong(), c.expected);
    }
    // roundHalfEven is also checked on its own, so a fault in it can be told from one in the
    // conversions.
    EXPECT_EQ(roundHalfEven(2.5), 2.0);
    EXPECT_EQ(roundHalfEven(-3.5), -4.0);
    // These sit at the top of each range: 32767.4 falls to 32767, the largest toInt result.
    // 2147483646.5 goes to the even 2147483646, just under the toLong limit.
    EXPECT_EQ(Value(32767.4).toInt(), 32767);
    EXPECT_EQ(Value(2147483646.5).toLong(), 2147483646);
}

TEST(ValueConversionTest, ImpossibleConversionsAreErrors) {
    struct Case {
        const char* what;
        std::function<void()> convert;
        ErrorCode code;
    };
    const std::vector<Case> cases = {
        {"CInt 32767.5", [] { (void)Value(32767.5).toInt(); }, ErrorCode::Overflow},
        {"CInt -32769", [] { (void)Value(-32769).toInt(); }, ErrorCode::Overflow},
        {"CLng 2147483647.5", [] { (void)Value(2147483647.5).toLong(); }, ErrorCode::Overflow},
        {"CInt of a word", [] { (void)Value("abc").toInt(); }, ErrorCode::TypeMismatch},
        {"CDbl of a word", [] { (void)Value("12abc").toDouble(); }, ErrorCode::TypeMismatch},
        {"CBool of a word", [] { (void)Value("maybe").toBool(); }, ErrorCode::TypeMismatch},
        {"CInt of Null", [] { (void)Value::null().toInt(); }, ErrorCode::InvalidUseOfNull},
        {"CStr of Null", [] { (void)Value::null().toString(); }, ErrorCode::InvalidUseOfNull},
        {"CDate of Null", [] { (void)Value::null().dateSerial(); }, ErrorCode::InvalidUseOfNull},
        {"CBool of Null", [] { (void)Value::null().toBool(); }, ErrorCode::InvalidUseOfNull},
        {"a word into a Long field", [] { (void)Value("abc").coercedTo(DataType::Long); },
         ErrorCode::DataTypeConversion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_DB_ERROR(c.convert(), c.code);
    }
}

// val skips leading blanks, tabs and newlines and reads only as far as the text still forms a
// number. "1.2.3" stops at the second point, giving 1.2, and "007" gives 7. A text with no number
// at its start, the empty one included, gives 0.
TEST(ValueConversionTest, ValReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {" 12abc", 12}, {"12", 12},  {"\t\n 3.5x", 3.5}, {"abc", 0},     {"", 0},
        {"-4", -4},     {".5", 0.5}, {"007", 7},         {"1.2.3", 1.2}, {"  -0.25 m", -0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_DOUBLE_EQ(val(c.text), c.expected);
    }
}

// Rounded to the nearest double, a half to even, however many digits; beyond the range an
// infinity or a zero, as stored texts have always been read.
TEST(ValueConversionTest, ValRoundsAndReachesTheEndsOfTheRange) {
    // "9007199254740993" is 2^53 + 1, halfway between two doubles, and goes to the even
    // 9007199254740992. "1 2 3e2" shows that blanks inside a number are skipped, giving 123e2 =
    // 12300. A bare "e" or "e+" with no digits is dropped, so "12e" stays 12. Just past the
    // largest double the result is infinity, and below the smallest denormal it is 0.
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"0.1", 0.1},
        {"0.1000000000000000055511151231257827021181583404541015625", 0.1},
        {"9007199254740993", 9007199254740992.0},
        {"+5", 5},
        {"5.", 5},
        {"1 2 3e2", 12300},
        {"12e", 12},
        {"12e+", 12},
        {"1E-5", 1e-5},
        {"1.7976931348623157e308", std::numeric_limits<double>::max()},
        {"1.7976931348623159e308", inf},
        {"1e400", inf},
        {"-1e400", -inf},
        {"2.2250738585072014e-308", std::numeric_limits<double>::min()},
        {"4.9e-324", std::numeric_limits<double>::denorm_min()},
        {"1e-400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(val(c.text), c.expected);
    }
    // The negative zeros are checked by sign bit, because -0.0 == 0.0 would let EXPECT_EQ pass a
    // positive zero.
    EXPECT_TRUE(std::signbit(val("-0")));
    EXPECT_TRUE(std::signbit(val("-0.0e5")));
}

TEST(ValueConversionTest, TextsHaveOneFormWhateverTheLocale) {
    // The previous default is kept and put back at the end. The EXPECTs do not abort the test, so
    // the restore still runs after a failed check and later tests see the usual locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct Case {
        Value from;
        const char* text;
    };
    // A double prints with at most 15 significant digits and without trailing zeros or point, so
    // 1/3 gives fifteen threes and 100.0 gives "100". The single 1.1f prints as "1.1", not as its
    // wider double value. currency(-5) is -0.0005. Dates print month/day/year without leading
    // zeros.
    const Case cases[] = {
        {3.5, "3.5"},
        {0.5, "0.5"},
        {-2.25, "-2.25"},
        {100.0, "100"},
        {1234567.0, "1234567"},
        {1.0 / 3.0, "0.333333333333333"},
        {Value::single(1.1f), "1.1"},
        {42, "42"},
        {Value::integer(-5), "-5"},
        {Value::byte(7), "7"},
        {Value::currency(125000), "12.5"},
        {Value::currency(-5), "-0.0005"},
        {true, "True"},
        {false, "False"},
        {Value::date(QDate(2003, 1, 2)), "1/2/2003"},
        {Value::date(QDate(1999, 12, 31)), "12/31/1999"},
        {"as is ", "as is "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from.debugText().toStdString());
        EXPECT_EQ(c.from.toString(), QString(c.text));
    }
    // Reading "3.25" back under the German locale checks that parsing takes the point too.
    EXPECT_DOUBLE_EQ(Value("3.25").toDouble(), 3.25);
    QLocale::setDefault(previous);
}

// Any nonzero number is true, and "false" in lower case is read like "False".
TEST(ValueConversionTest, BooleansAndDates) {
    EXPECT_TRUE(Value(5).toBool());
    EXPECT_FALSE(Value(0).toBool());
    EXPECT_TRUE(Value("True").toBool());
    EXPECT_FALSE(Value("false").toBool());
    EXPECT_EQ(Value(true).toDouble(), -1.0);

    // Date serials count days from 30 December 1899, so 1 January 1900 is day 2 and 1 January 2000
    // is day 36526. The time of day is the fraction: 18:00 adds 0.75, 12:00 gives .5 and 06:00
    // gives .25.
    EXPECT_EQ(dateToSerial(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(dateToSerial(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(dateToSerial(QDate(2000, 1, 1)), 36526.0);
    EXPECT_EQ(dateToSerial(QDate(2000, 1, 1), QTime(18, 0)), 36526.75);
    EXPECT_EQ(serialToDateTime(36526.5), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    EXPECT_EQ(Value::date(QDate(2003, 1, 2)).toDate(), QDate(2003, 1, 2));
    EXPECT_EQ(Value::dateTime(QDateTime(QDate(2000, 1, 1), QTime(6, 0))).dateSerial(), 36526.25);
}

// coercedTo follows the plain conversions. 3.7 into Integer rounds to 4, 2.5 into Byte goes to the
// even 2, and 12.3456 into Currency is stored as 123456 ten-thousandths. A Null stays Null for any
// field type instead of raising InvalidUseOfNull.
TEST(ValueConversionTest, AssignmentTakesTheFieldsType) {
    struct Case {
        Value from;
        DataType type;
        Value expected;
    };
    const Case cases[] = {
        {"12", DataType::Long, Value::longValue(12)},
        {3.7, DataType::Integer, Value::integer(4)},
        {2.5, DataType::Byte, Value::byte(2)},
        {1, DataType::Boolean, true},
        {true, DataType::Text, "True"},
        {12.3456, DataType::Currency, Value::currency(123456)},
        {7, DataType::Double, 7.0},
        {Value::null(), DataType::Long, Value::null()},
        {Value::null(), DataType::Text, Value::null()},
    };
    for (const Case& c : cases) {
        // The trace names both the input and the target type, since one input could be checked
        // against several types.
        SCOPED_TRACE(c.from.debugText().toStdString() + " as " +
                     dataTypeName(c.type).toStdString());
        EXPECT_EQ(c.from.coercedTo(c.type), c.expected);
    }
}

} // namespace

// The conversion table of a field type change, cell by cell, with the boundaries that decide
// between a converted value, a lost value and a failed change.
#include "dbupdate/FieldConversion.h"
#include "Printers.h"

#include <gtest/gtest.h>

namespace {

using dbupdate::ConversionResult;
using dbupdate::convertFieldValue;
using filedb::Value;
using Outcome = ConversionResult::Outcome;

// These are the integer type codes that convertFieldValue takes; these twelve types are the only
// ones the table uses.
constexpr int Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6, Double = 7,
              Date = 8, Text = 10, LongBinary = 11, Memo = 12, Guid = 15;

// Each Case is one cell of the conversion table: a value of oldType, converted into a field of
// newType that is newSize long.
struct Case {
    const char* what;
    int oldType;
    int newType;
    // This is the target field's size. For Text it limits the converted text, and for Memo it is
    // given as 0.
    int newSize;
    Value value;
    Outcome outcome;
    Value expected; // when Converted
};

// gtest names a failing parameter by its what text instead of dumping the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class ConversionTable : public ::testing::TestWithParam<Case> {};

TEST_P(ConversionTable, GivesTheOutcomeAndValueOfItsCell) {
    const Case& c = GetParam();
    // The old type, the new type, the size and the value go in; the outcome, the value and the cut
    // flag come back.
    const ConversionResult r = convertFieldValue(c.oldType, c.newType, c.newSize, c.value);
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    // The value is compared only when both the expected and the actual outcome are Converted. A
    // wrong outcome is reported once, not followed by a meaningless value mismatch, and the kNone
    // values are never compared.
    if (c.outcome == Outcome::Converted && r.outcome == Outcome::Converted) {
        EXPECT_EQ(r.value, c.expected) << c.what << ": got " << r.value.debugText().toStdString();
    }
}

// kNone is a default-constructed Value, used as the expected value in cells that do not convert.
const Value kNone;

INSTANTIATE_TEST_SUITE_P(
    Cells, ConversionTable,
    ::testing::Values(
        // one-zero, T-F
        Case{"Boolean True to Currency", Boolean, Currency, 8, Value(true), Outcome::Converted,
             Value::currency(10000)},
        Case{"Boolean False to Integer", Boolean, Integer, 2, Value(false), Outcome::Converted,
             Value::integer(0)},
        Case{"Boolean True to Text", Boolean, Text, 5, Value(true), Outcome::Converted, Value("T")},
        Case{"Boolean False to Text", Boolean, Text, 5, Value(false), Outcome::Converted,
             Value("F")},
        Case{"Boolean to Date", Boolean, Date, 8, Value(true), Outcome::Unconvertible, kNone},
        Case{"Boolean to Memo", Boolean, Memo, 0, Value(true), Outcome::Unconvertible, kNone},
        // positive
        Case{"Double 0.5 to Boolean", Double, Boolean, 1, Value(0.5), Outcome::Converted,
             Value(true)},
        Case{"Integer 0 to Boolean", Integer, Boolean, 1, Value::integer(0), Outcome::Converted,
             Value(false)},
        Case{"Long -3 to Boolean", Long, Boolean, 1, Value::longValue(-3), Outcome::Converted,
             Value(false)},
        // number: half to even, range a hard failure
        Case{"Double 2.5 to Long", Double, Long, 4, Value(2.5), Outcome::Converted,
             Value::longValue(2)},
        Case{"Double 3.5 to Long", Double, Long, 4, Value(3.5), Outcome::Converted,
             Value::longValue(4)},
        Case{"Double -2.5 to Long", Double, Long, 4, Value(-2.5), Outcome::Converted,
             Value::longValue(-2)},
        Case{"Double 3e9 to Long", Double, Long, 4, Value(3e9), Outcome::Failure, kNone},
        Case{"Integer to Long", Integer, Long, 4, Value::integer(-7), Outcome::Converted,
             Value::longValue(-7)},
        Case{"Currency 1.23456 to Double", Currency, Double, 8, Value::currency(12346),
             Outcome::Converted, Value(1.2346)},
        Case{"Double 1e40 to Single", Double, Single, 4, Value(1e40), Outcome::Failure, kNone},
        Case{"Double to Currency", Double, Currency, 8, Value(0.00005), Outcome::Converted,
             Value::currency(0)},
        // small: strictly inside -32767..32767
        Case{"Long 32766 to Integer", Long, Integer, 2, Value::longValue(32766), Outcome::Converted,
             Value::integer(32766)},
        Case{"Long 32767 to Integer", Long, Integer, 2, Value::longValue(32767),
             Outcome::Unconvertible, kNone},
        Case{"Long -32767 to Integer", Long, Integer, 2, Value::longValue(-32767),
             Outcome::Unconvertible, kNone},
        Case{"Long 40000 to Integer", Long, Integer, 2, Value::longValue(40000),
             Outcome::Unconvertible, kNone},
        Case{"Double 6.5 to Integer", Double, Integer, 2, Value(6.5), Outcome::Converted,
             Value::integer(6)},
        // right-justified and text
        Case{"Integer 42 to Text(6)", Integer, Text, 6, Value::integer(42), Outcome::Converted,
             Value("    42")},
        Case{"Integer -7 to Text(6)", Integer, Text, 6, Value::integer(-7), Outcome::Converted,
             Value("    -7")},
        Case{"Integer 123 to Text(2)", Integer, Text, 2, Value::integer(123), Outcome::Failure,
             kNone},
        Case{"Long 123 to Text(10)", Long, Text, 10, Value::longValue(123), Outcome::Converted,
             Value("123")},
        Case{"Double 2.5 to Text(10)", Double, Text, 10, Value(2.5), Outcome::Converted,
             Value("2.5")},
        Case{"Long 123456 to Text(3)", Long, Text, 3, Value::longValue(123456), Outcome::Failure,
             kNone},
        Case{"Long to Memo", Long, Memo, 0, Value::longValue(1), Outcome::Unconvertible, kNone},
        // dates
        Case{"Date to Text(8)", Date, Text, 8, Value::date(QDate(2003, 3, 15)),
             Outcome::Unconvertible, kNone},
        Case{"Date to Text(10)", Date, Text, 10, Value::date(QDate(2003, 3, 15)),
             Outcome::Converted, Value("3/15/2003")},
        Case{"Date to Long", Date, Long, 4, Value::date(QDate(2003, 3, 15)), Outcome::Unconvertible,
             kNone},
        // text-small, text-number, text-date, same
        Case{"Text 12abc to Integer", Text, Integer, 2, Value("12abc"), Outcome::Converted,
             Value::integer(12)},
        Case{"Text blanks and 7 to Integer", Text, Integer, 2, Value("  7"), Outcome::Converted,
             Value::integer(7)},
        Case{"Text abc to Integer", Text, Integer, 2, Value("abc"), Outcome::Converted,
             Value::integer(0)},
        Case{"Text 40000 to Integer", Text, Integer, 2, Value("40000"), Outcome::Unconvertible,
             kNone},
        Case{"Text 2.5 to Long", Text, Long, 4, Value("2.5"), Outcome::Converted,
             Value::longValue(2)},
        Case{"Text 9999999999 to Long", Text, Long, 4, Value("9999999999"), Outcome::Failure,
             kNone},
        Case{"Text 3/15/2003 to Date", Text, Date, 8, Value("3/15/2003"), Outcome::Converted,
             Value::date(QDate(2003, 3, 15))},
        Case{"Text blank to Date", Text, Date, 8, Value("          "), Outcome::Failure, kNone},
        Case{"Text hello to Date", Text, Date, 8, Value("hello"), Outcome::Failure, kNone},
        Case{"Text to Memo", Text, Memo, 0, Value("any text"), Outcome::Converted,
             Value("any text")},
        Case{"Text to Boolean", Text, Boolean, 1, Value("T"), Outcome::Unconvertible, kNone},
        // text to Currency, Single and Double: the leading number, not rounded to a whole one
        Case{"Text 3.5 to Double", Text, Double, 8, Value("3.5"), Outcome::Converted, Value(3.5)},
        Case{"Text -0.25x to Double", Text, Double, 8, Value("-0.25x"), Outcome::Converted,
             Value(-0.25)},
        Case{"Text abc to Double", Text, Double, 8, Value("abc"), Outcome::Converted, Value(0.0)},
        Case{"Text 12.34 to Currency", Text, Currency, 8, Value("12.34"), Outcome::Converted,
             Value::currency(123400)},
        Case{"Text 0.00005 to Currency: a half unit to even", Text, Currency, 8, Value("0.00005"),
             Outcome::Converted, Value::currency(0)},
        Case{"Text 1e19 to Currency", Text, Currency, 8, Value("1e19"), Outcome::Failure, kNone},
        Case{"Text 2.5 to Single", Text, Single, 4, Value("  2.5"), Outcome::Converted,
             Value::single(2.5f)},
        Case{"Text 1e40 to Single", Text, Single, 4, Value("1e40"), Outcome::Failure, kNone},
        // a memo keeps what fits in the text
        Case{"Memo to Text that fits", Memo, Text, 50, Value("short"), Outcome::Converted,
             Value("short")},
        Case{"Memo to Text cut", Memo, Text, 3, Value("hello"), Outcome::Converted, Value("hel")},
        Case{"Memo to Long", Memo, Long, 4, Value("12"), Outcome::Unconvertible, kNone},
        // types without a row or column
        Case{"Byte to Long", Byte, Long, 4, Value::byte(5), Outcome::Unconvertible, kNone},
        Case{"Long to Byte", Long, Byte, 1, Value::longValue(5), Outcome::Unconvertible, kNone},
        Case{"Text to GUID", Text, Guid, 16, Value("x"), Outcome::Unconvertible, kNone},
        Case{"LongBinary to Text", LongBinary, Text, 10, Value(" "), Outcome::Unconvertible,
             kNone}));

// `cut` is a separate flag from the outcome: both of these calls are Converted.
TEST(MemoToText, CountsAsPossibleLossOnlyWhenTheTextWasCut) {
    // "hello" has five characters and fits Text(5) exactly, so nothing is cut.
    EXPECT_FALSE(convertFieldValue(Memo, Text, 5, Value("hello")).cut);
    // Text(4) keeps "hell", so the flag is set.
    EXPECT_TRUE(convertFieldValue(Memo, Text, 4, Value("hello")).cut);
}

} // namespace

// The conversion table of a field type change, cell by cell, with the boundaries that decide
// between a converted value, a lost value and a failed change.
#include "updateengine/FieldConversion.h"
#include "Printers.h"

#include <gtest/gtest.h>

namespace {

using dbupdate::ConversionResult;
using dbupdate::convertFieldValue;
using filedb::Value;
using Outcome = ConversionResult::Outcome;

// Type codes passed to convertFieldValue as plain ints; 9, 13 and 14 have no case here, and Byte,
// LongBinary and Guid appear only in cases that expect Unconvertible.
constexpr int Boolean = 1, Byte = 2, Integer = 3, Long = 4, Currency = 5, Single = 6, Double = 7,
              Date = 8, Text = 10, LongBinary = 11, Memo = 12, Guid = 15;

// One cell of the conversion table: the old and new type codes, the new field's size, the stored
// value, and what the conversion must give.
struct Case {
    const char* what;
    int oldType;
    int newType;
    // For a Text target this is the length limit. A number whose text is longer than it fails, as
    // 123 into Text(2) does, while a memo is cut to it.
    int newSize;
    Value value;
    // Converted, Unconvertible or Failure. Text reads its leading number, so 12abc gives 12 and
    // abc gives 0. NaN, Infinity and -inf name no number and also give 0. 1e400 is beyond a Double
    // and fails, while 1e-400 becomes 0.
    Outcome outcome;
    // Only compared for Converted; the other rows carry kNone.
    Value expected; // when Converted
};

// Lets gtest name each parameter by its description in output instead of printing the struct's
// bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

// Each Value passed to INSTANTIATE_TEST_SUITE_P below becomes one test case of this fixture.
class ConversionTable : public ::testing::TestWithParam<Case> {};

TEST_P(ConversionTable, GivesTheOutcomeAndValueOfItsCell) {
    const Case& c = GetParam();
    const ConversionResult r = convertFieldValue(c.oldType, c.newType, c.newSize, c.value);
    EXPECT_EQ(r.outcome, c.outcome) << c.what;
    // The value is compared only when both the expected and the actual outcome are Converted, so a
    // wrong outcome gives one failure and not a second, misleading one for the value.
    if (c.outcome == Outcome::Converted && r.outcome == Outcome::Converted) {
        // debugText gives a readable form of the wrong value in the failure message.
        EXPECT_EQ(r.value, c.expected) << c.what << ": got " << r.value.debugText().toStdString();
    }
}

// A default-constructed Value that stands in wherever no value is compared.
const Value kNone;
const QString kEmoji = QString::fromUtf8("\xF0\x9F\x98\x80");
const QString kAcute = QString::fromUtf8("\xCC\x81");

// Cases are grouped by rule, with values on both sides of each boundary. Currency holds
// ten-thousandths: True becomes 10000, 12.34 becomes 123400, and 0.00005 is half a unit, so it
// rounds to even 0. Halves round to even, so 2.5 gives 2, 3.5 gives 4 and -2.5 gives -2. Integer
// takes only values strictly inside -32767..32767, so 32766 converts while 32767, -32767 and 40000
// are Unconvertible. Out-of-range Long, Single and Currency values are Failure instead. Numbers
// become right-justified text (42 in Text(6) is four blanks and 42), and a date needs ten
// characters.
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
        // every number a conversion gives is finite: beyond the range of a Double is a failure
        // as for the other types; below its smallest step the number is 0
        Case{"Text 1e400 to Double", Text, Double, 8, Value("1e400"), Outcome::Failure, kNone},
        Case{"Text -1e400 to Double", Text, Double, 8, Value("-1e400"), Outcome::Failure, kNone},
        Case{"Text 1e400 to Long", Text, Long, 4, Value("1e400"), Outcome::Failure, kNone},
        Case{"Text 1e400 to Currency", Text, Currency, 8, Value("1e400"), Outcome::Failure, kNone},
        Case{"Text -1e400 to Single", Text, Single, 4, Value("-1e400"), Outcome::Failure, kNone},
        Case{"Text 1e400 to Integer: outside small", Text, Integer, 2, Value("1e400"),
             Outcome::Unconvertible, kNone},
        Case{"Text 1e-400 to Double", Text, Double, 8, Value("1e-400"), Outcome::Converted,
             Value(0.0)},
        Case{"Text 1e-400 to Single", Text, Single, 4, Value("1e-400"), Outcome::Converted,
             Value::single(0.0f)},
        Case{"Text 1e-400 to Currency", Text, Currency, 8, Value("1e-400"), Outcome::Converted,
             Value::currency(0)},
        // texts that name no number begin with none
        Case{"Text NaN to Double", Text, Double, 8, Value("NaN"), Outcome::Converted, Value(0.0)},
        Case{"Text nan to Long", Text, Long, 4, Value("nan"), Outcome::Converted,
             Value::longValue(0)},
        Case{"Text Infinity to Single", Text, Single, 4, Value("Infinity"), Outcome::Converted,
             Value::single(0.0f)},
        Case{"Text -inf to Currency", Text, Currency, 8, Value("-inf"), Outcome::Converted,
             Value::currency(0)},
        // a memo keeps what fits in the text
        Case{"Memo to Text that fits", Memo, Text, 50, Value("short"), Outcome::Converted,
             Value("short")},
        Case{"Memo to Text cut", Memo, Text, 3, Value("hello"), Outcome::Converted, Value("hel")},
        Case{"Memo of ten emoji to Text(10)", Memo, Text, 10, Value(kEmoji.repeated(10)),
             Outcome::Converted, Value(kEmoji.repeated(10))},
        Case{"Memo to Text cut before an emoji that does not fit", Memo, Text, 10,
             Value("abcdefghij" + kEmoji), Outcome::Converted, Value("abcdefghij")},
        Case{"Memo to Text cut after a whole emoji", Memo, Text, 10,
             Value("abcdefghi" + kEmoji + "xyz"), Outcome::Converted, Value("abcdefghi" + kEmoji)},
        Case{"Memo to Text cut before a base whose mark does not fit", Memo, Text, 4,
             Value("abce" + kAcute), Outcome::Converted, Value("abc")},
        // a text made from a number is measured in characters too
        Case{"Text of emoji to Memo", Text, Memo, 0, Value(kEmoji.repeated(3)), Outcome::Converted,
             Value(kEmoji.repeated(3))},
        Case{"Memo to Long", Memo, Long, 4, Value("12"), Outcome::Unconvertible, kNone},
        // types without a row or column
        Case{"Byte to Long", Byte, Long, 4, Value::byte(5), Outcome::Unconvertible, kNone},
        Case{"Long to Byte", Long, Byte, 1, Value::longValue(5), Outcome::Unconvertible, kNone},
        Case{"Text to GUID", Text, Guid, 16, Value("x"), Outcome::Unconvertible, kNone},
        Case{"LongBinary to Text", LongBinary, Text, 10, Value(" "), Outcome::Unconvertible,
             kNone}));

// cut is set only when characters were actually dropped. hello fits a size of 5 but is cut at 4,
// and two kEmoji fit a size of 2 but are cut at 1, because the size counts characters.
TEST(MemoToText, CountsAsPossibleLossOnlyWhenTheTextWasCut) {
    EXPECT_FALSE(convertFieldValue(Memo, Text, 5, Value("hello")).cut);
    EXPECT_TRUE(convertFieldValue(Memo, Text, 4, Value("hello")).cut);
    EXPECT_FALSE(convertFieldValue(Memo, Text, 2, Value(kEmoji + kEmoji)).cut);
    EXPECT_TRUE(convertFieldValue(Memo, Text, 1, Value(kEmoji + kEmoji)).cut);
}

// The rule both passes of a field change apply to one stored value, Null included.
TEST(ChangedFieldValue, AppliesTheNullRuleTheCutAndTheLostValuesDefault) {
    using dbupdate::changedFieldValue;
    using dbupdate::FieldChangeRule;
    // The stored Null that the rule is applied to in several cases below.
    const Value null = Value::null();
    // This local Case shadows the file's Case. Its rule lists the old type and size, the new type
    // and size, and, when a fifth value is given, whether a key ignoring Nulls covers the field.
    struct Case {
        const char* what;
        FieldChangeRule rule;
        Value stored;
        Outcome outcome;
        Value expected;
    };
    // A Null reads as the old type's default and converts from there: Text(10) to Long gives 0,
    // narrowing to 4 gives four blanks, and widening from 4 also keeps four. Under an ignore-nulls
    // key a Null stays Null, even through a type change. A stored text of 15 characters fails even
    // against a field widened to 12. A lost value takes the new type's default, so 40000 into
    // Integer becomes 0 and a date lost into Text(8) becomes eight blanks.
    const Case cases[] = {
        {"a Null reads as the old type's default",
         {Text, 10, Long, 4},
         null,
         Outcome::Converted,
         Value::longValue(0)},
        {"a Null text narrowed: blanks of the new size",
         {Text, 10, Text, 4},
         null,
         Outcome::Converted,
         Value("    ")},
        {"a Null text widened: blanks of the old size",
         {Text, 4, Text, 10},
         null,
         Outcome::Converted,
         Value("    ")},
        {"a Null an ignore-nulls key leaves out stays Null",
         {Text, 10, Text, 4, true},
         null,
         Outcome::Converted,
         null},
        {"through a type change too", {Text, 10, Long, 4, true}, null, Outcome::Converted, null},
        {"a value under such a key converts as any",
         {Text, 10, Long, 4, true},
         Value("7"),
         Outcome::Converted,
         Value::longValue(7)},
        {"a narrowing cuts whole characters",
         {Text, 20, Text, 10},
         Value(kEmoji.repeated(12)),
         Outcome::Converted,
         Value(kEmoji.repeated(10))},
        {"a narrowing keeps ten emoji whole",
         {Text, 20, Text, 10},
         Value(kEmoji.repeated(10)),
         Outcome::Converted,
         Value(kEmoji.repeated(10))},
        {"a widening keeps the text",
         {Text, 10, Text, 20},
         Value("abc"),
         Outcome::Converted,
         Value("abc")},
        {"a text longer than a widened field: another program stored it",
         {Text, 10, Text, 12},
         Value(QString(15, 'x')),
         Outcome::Failure,
         kNone},
        {"a lost value takes the new type's default",
         {Long, 4, Integer, 2},
         Value::longValue(40000),
         Outcome::Unconvertible,
         Value::integer(0)},
        {"a lost value of a text: blanks of the new size",
         {Date, 8, Text, 8},
         Value::date(QDate(2003, 3, 15)),
         Outcome::Unconvertible,
         Value("        ")},
        {"a binary type has no default",
         {Text, 10, LongBinary, 0},
         Value("x"),
         Outcome::Unconvertible,
         null},
    };
    // The value is checked for Unconvertible too, because a lost value still carries the default
    // written in its place; only a Failure has no value to check.
    for (const Case& c : cases) {
        const ConversionResult r = changedFieldValue(c.rule, c.stored);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        if (c.outcome != Outcome::Failure) {
            EXPECT_EQ(r.value, c.expected)
                << c.what << ": got " << r.value.debugText().toStdString();
        }
    }
}

} // namespace

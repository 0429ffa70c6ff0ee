// Blank tests, fixed-width number texts and masked numbers.
#include "toolkit/FieldValues.h"
#include "ToolkitTest.h"
#include "toolkit/NumberFormat.h"

#include "filedb/DbError.h"

namespace {

using filedb::Value;
using namespace toolkit;

// Only the space character counts: tab and newline make a text non-blank. zqHasText is the exact
// opposite of zqIsBlank in every case, and trimSpaces keeps an inner tab.
TEST(BlankTests, OnlySpacesAreBlank) {
    const struct {
        const char* text;
        bool blank;
    } cases[] = {
        {"", true},    {" ", true},    {"   ", true}, {"\t", false},
        {"\n", false}, {" x ", false}, {"x", false},  {" \t ", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(zqIsBlank(c.text), c.blank) << '"' << c.text << '"';
        EXPECT_EQ(zqHasText(c.text), !c.blank) << '"' << c.text << '"';
    }
    EXPECT_EQ(trimSpaces("  a\tb  "), "a\tb");
}

// Numbers are padded on the left to the width. One wider than the width, such as 123456 in 5,
// comes back whole, and a zero or negative width adds nothing.
TEST(FixedWidthTexts, RightJustifyPadsButNeverCuts) {
    EXPECT_EQ(zqRightJustifyLng(123, 5), "  123");
    EXPECT_EQ(zqRightJustifyLng(123456, 5), "123456");
    EXPECT_EQ(zqRightJustifyLng(-12, 5), "  -12");
    EXPECT_EQ(zqRightJustifyLng(7, 0), "7");
    EXPECT_EQ(zqRightJustifyLng(7, -3), "7");
    EXPECT_EQ(zqRightJustifyLng(2147483647, 10), "2147483647");
    EXPECT_EQ(zqRightJustifyInt(-32768, 7), " -32768");
    EXPECT_EQ(zqRightJustifyInt(42, 2), "42");
}

TEST(FixedWidthTexts, RepeatAndZeroFill) {
    EXPECT_EQ(zqRepeatString("?", 8), "????????");
    EXPECT_EQ(zqRepeatString("?", 0), "");
    EXPECT_EQ(zqRepeatString("ab", -1), "");
    EXPECT_EQ(zqRepeatString("ab", 2), "abab");
    // zqZeroFill trims spaces before padding with zeros, so " 7 " in 3 gives 007. It pads text
    // that is not a number too, as "AB" gives 00AB.
    EXPECT_EQ(zqZeroFill(Value(3), 2), "03");
    EXPECT_EQ(zqZeroFill(Value(123), 2), "123");
    EXPECT_EQ(zqZeroFill(Value(" 7 "), 3), "007");
    EXPECT_EQ(zqZeroFill(Value::integer(10), 2), "10");
    EXPECT_EQ(zqZeroFill(Value("AB"), 4), "00AB");
}

// Any width or count outside -32768..32767 throws; 32767 itself is accepted.
TEST(FixedWidthTexts, WidthsAndCountsBeyondSixteenBitsFail) {
    EXPECT_THROW(zqRightJustifyLng(1, 40000), filedb::DbError);
    EXPECT_THROW(zqRightJustifyInt(1, -40000), filedb::DbError);
    EXPECT_THROW(zqRepeatString("x", 32768), filedb::DbError);
    EXPECT_THROW(zqZeroFill(Value(1), 70000), filedb::DbError);
    EXPECT_EQ(zqRepeatString("", 32767), "");
}

// A zero of any numeric type, a Null and an empty Value all give " ", or "-" when the last
// argument is true. Currency 125000 shows as 12.50, so it holds four decimal places as an integer,
// and the text "12.5" is read as a number.
TEST(MaskedNumbers, ZeroAndNullGiveABlankOrADash) {
    EXPECT_EQ(zqFormatNonZero(Value(0), "###.00", false), " ");
    EXPECT_EQ(zqFormatNonZero(Value::null(), "###.00", false), " ");
    EXPECT_EQ(zqFormatNonZero(Value(), "###.00", false), " ");
    EXPECT_EQ(zqFormatNonZero(Value(0.0), "###.00", true), "-");
    EXPECT_EQ(zqFormatNonZero(Value::currency(0), "", true), "-");
    EXPECT_EQ(zqFormatNonZero(Value(12.5), "###.00", false), "12.50");
    EXPECT_EQ(zqFormatNonZero(Value::currency(125000), "###.00", false), "12.50");
    EXPECT_EQ(zqFormatNonZero(Value("12.5"), "###.00", false), "12.50");
    EXPECT_EQ(zqFormatNonZero(Value(42), "", false), "42");
}

TEST(MaskedNumbers, MaskLanguage) {
    const struct {
        double value;
        const char* mask;
        const char* expected;
    } cases[] = {
        {12.5, "###.00", "12.50"},
        {0.5, "###.00", ".50"},
        {0.5, "##0.00", "0.50"},
        {1234.5, "#,##0.00", "1,234.50"},
        {1234567, "#,##0", "1,234,567"},
        {999.999, "#,##0.00", "1,000.00"},
        {-3.25, "###.00", "-3.25"},
        {-0.001, "0.00", "0.00"},
        {2.345, "0.00", "2.35"},
        {0.125, "0.00", "0.13"},
        {1.005, "0.00", "1.01"},
        {5, "#.##", "5."},
        {5.1, "0.0#", "5.1"},
        {5.125, "0.0#", "5.13"},
        {7, "000", "007"},
        {123456, "###", "123456"},
        {0.25, "0%", "25%"},
        {1500000, "#,##0,", "1,500"},
        {5, "\"No. \"0", "No. 5"},
        {5, "\\#0", "#5"},
        {-5, "0;(0)", "(5)"},
        {5, "0;(0)", "5"},
        {1234, "(###) ###-####", "() -1234"},
        {1e15, "0", "1000000000000000"},
    };
    // Digits fill the mask from the right, so 1234 in "(###) ###-####" fills only the last group
    // and the unfilled # slots vanish, leaving "() -1234".
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.mask), c.expected) << c.value << " with " << c.mask;
}

} // namespace

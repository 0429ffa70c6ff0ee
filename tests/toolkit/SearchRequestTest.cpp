// A search request read and laid out: column lists into the column table, the key count, the
// first search column, the window's layout arithmetic, and the typed search text.
#include "toolkit/SearchColumns.h"
#include "toolkit/SearchLayout.h"
#include "toolkit/SearchText.h"

#include "Printers.h"

#include "filedb/DbError.h"

#include <gtest/gtest.h>
#include <stdexcept>

using toolkit::SearchColumns;

namespace {

// Builds lists with only the index names set and every other list left at its default.
toolkit::SearchColumnLists withIndexes(const char* indexNames) {
    toolkit::SearchColumnLists lists;
    lists.indexNames = QString::fromLatin1(indexNames);
    return lists;
}

TEST(SearchColumnList, ItemsAreSplitAtEveryBarAndNotTrimmed) {
    const struct {
        const char* list;
        QStringList items;
    } cases[] = {
        {"a|b", {"a", "b"}},       {"", {""}},
        {"a|", {"a", ""}},         {"|b", {"", "b"}},
        {" 8 | x", {" 8 ", " x"}}, {"1|2|3|4|5|6", {"1", "2", "3", "4", "5", "6"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toolkit::splitColumnList(QString::fromLatin1(c.list)), c.items) << c.list;
    // Seven items exceed the six columns, so the split throws.
    EXPECT_THROW(toolkit::splitColumnList(QStringLiteral("1|2|3|4|5|6|7")), std::out_of_range);
}

TEST(SearchColumnList, TheColumnTableTakesEachListsItemsAndKeepsDefaultsBeyondThem) {
    // The seven lists fill, in order, index names, field names, type with optional mask, sizes,
    // header texts, widths and alignments, as the assertions below read them back; lists shorter
    // than six items leave the later columns at their defaults.
    const SearchColumns columns = toolkit::readSearchColumns(
        {QStringLiteral("UAIDESC|UAICODE"), QStringLiteral("DESC|UAICODE|UAITAG"),
         QStringLiteral("C|C|N###.00"), QStringLiteral("50| 8x"),
         QStringLiteral("Description|UAI Code"), QStringLiteral("6000|1000|900"),
         QStringLiteral("0|2|1")});
    EXPECT_EQ(columns[0].strIName, QStringLiteral("UAIDESC"));
    EXPECT_EQ(columns[1].strFName, QStringLiteral("UAICODE"));
    EXPECT_EQ(columns[1].intFSize, 8) << "the item's leading number";
    EXPECT_EQ(columns[1].intAlign, 2);
    // "N###.00" splits after its first character into type N and mask ###.00, while "C" alone
    // leaves no mask.
    EXPECT_EQ(columns[2].strFType, QStringLiteral("N"));
    EXPECT_EQ(columns[2].strFMask, QStringLiteral("###.00"));
    EXPECT_TRUE(columns[2].hasMask());
    EXPECT_FALSE(columns[1].hasMask());
    EXPECT_EQ(columns[2].lngWidth, 900);
    EXPECT_EQ(columns[2].strIName, QStringLiteral(" ")) << "not reached: the default";
    EXPECT_FALSE(columns[2].hasIndex());
    EXPECT_EQ(columns[2].strHText, QStringLiteral(" "));
    EXPECT_EQ(columns[5].lngWidth, 0);

    // Seven index names throw just as splitColumnList does.
    EXPECT_THROW(toolkit::readSearchColumns(withIndexes("a|b|c|d|e|f|g")), std::out_of_range);
    try {
        toolkit::SearchColumnLists lists;
        // 40000 is above 32767, the largest 16-bit size, so reading raises the database overflow
        // error instead of out_of_range.
        lists.sizes = QStringLiteral("40000");
        toolkit::readSearchColumns(lists);
        ADD_FAILURE() << "a size beyond 16 bits is refused";
    } catch (const filedb::DbError& error) {
        EXPECT_EQ(error.code(), filedb::ErrorCode::Overflow);
    }
}

TEST(SearchColumnList, KeyCountAndFirstSearchColumn) {
    // The count is the position of the last of the four names with text, so empty names before it
    // still count; "D" alone in fourth place gives 4.
    EXPECT_EQ(toolkit::searchKeyCount("", "", "", ""), 0);
    EXPECT_EQ(toolkit::searchKeyCount("MODULEID", "", "", ""), 1);
    EXPECT_EQ(toolkit::searchKeyCount("A", " ", "C", ""), 3) << "the last name with text counts";
    EXPECT_EQ(toolkit::searchKeyCount("", "", "", "D"), 4);

    // Column 0 is indexed on UAICODE, column 1 has an empty index name and column 2 is indexed on
    // UAIDESC.
    const SearchColumns columns = toolkit::readSearchColumns(withIndexes("UAICODE||UAIDESC"));
    const struct {
        int requested;
        int first;
    } cases[] = {{0, 0}, {1, 0}, {2, 0} /* no index: column 1 */, {3, 2}, {6, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(toolkit::firstSearchColumn(columns, c.requested), c.first) << c.requested;
    // Requests outside 0 to 6 throw.
    EXPECT_THROW(toolkit::firstSearchColumn(columns, 7), std::out_of_range);
    EXPECT_THROW(toolkit::firstSearchColumn(columns, -1), std::out_of_range);
}

// In every case the expected numbers keep these relations. A visible column after the first starts
// at the previous visible left plus its width minus 15, so 285+1000-15 = 1270. A hidden column
// keeps a fixed left of its own. rightEdge is the last visible left plus its width plus 10, so
// 1270+6000+10 = 7280. listWidth is totalWidth plus 265, windowWidth is listWidth plus 600,
// cancelLeft is windowWidth minus 1145 and selectLeft is cancelLeft minus 865.
TEST(SearchWindowLayout, ColumnsButtonsAndWidthsFollowTheColumnWidths) {
    struct Case {
        const char* what;
        std::array<std::int32_t, 6> widths;
        std::array<int, 6> lefts;
        // In every case a column is visible exactly when its width is not zero.
        std::array<bool, 6> visible;
        int rightEdge, totalWidth, listWidth, windowWidth, cancelLeft, selectLeft;
    };
    const Case cases[] = {
        {"two columns",
         {1000, 6000, 0, 0, 0, 0},
         {285, 1270, 1335, 1860, 2385, 2910},
         {true, true, false, false, false, false},
         7280,
         7000,
         7265,
         7865,
         6720,
         5855},
        {"one column",
         {3000, 0, 0, 0, 0, 0},
         {285, 810, 1335, 1860, 2385, 2910},
         {true, false, false, false, false, false},
         3295,
         3000,
         3265,
         3865,
         2720,
         1855},
        {"three columns",
         {1000, 2000, 1500, 0, 0, 0},
         {285, 1270, 3255, 1860, 2385, 2910},
         {true, true, true, false, false, false},
         4765,
         4500,
         4765,
         5365,
         4220,
         3355},
        {"six columns",
         {500, 500, 500, 500, 500, 500},
         {285, 770, 1255, 1740, 2225, 2710},
         {true, true, true, true, true, true},
         3220,
         3000,
         3265,
         3865,
         2720,
         1855},
        {"a hidden column between two: the next follows the visible one",
         {1000, 0, 2000, 0, 0, 0},
         {285, 810, 1270, 1860, 2385, 2910},
         {true, false, true, false, false, false},
         3280,
         3000,
         3265,
         3865,
         2720,
         1855},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const toolkit::SearchLayout layout = toolkit::searchWindowLayout(c.widths);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(layout.columns[i].left, c.lefts[i]) << "column " << i + 1;
            EXPECT_EQ(layout.columns[i].visible, c.visible[i]) << "column " << i + 1;
            EXPECT_EQ(layout.columns[i].width, c.visible[i] ? c.widths[i] : 0);
        }
        EXPECT_EQ(layout.rightEdge, c.rightEdge);
        EXPECT_EQ(layout.buttonsLeft, c.rightEdge);
        // The focus holder sits 20 to the right of the shared right edge, where the buttons begin.
        EXPECT_EQ(layout.focusHolderLeft, c.rightEdge + 20);
        EXPECT_EQ(layout.totalWidth, c.totalWidth);
        EXPECT_EQ(layout.listWidth, c.listWidth);
        EXPECT_EQ(layout.windowWidth, c.windowWidth);
        EXPECT_EQ(layout.cancelLeft, c.cancelLeft);
        EXPECT_EQ(layout.selectLeft, c.selectLeft);
    }
}

TEST(SearchText, KeysEditTheTextUpToTheColumnsSize) {
    struct Case {
        const char* text;
        int key;
        int shift;
        int size;
        bool numeric;
        const char* edited; // nullptr: no change
    };
    // shift is 1 while Shift is held. A numeric edit is kept only while the text still reads as a
    // 16-bit number: "3276" plus 7 gives 32767 and is kept, plus 8 gives 32768 and is refused, and
    // "-3276" plus 8 gives -32768 and is kept. "1e9" is refused because it reads as 1000000000.
    const Case cases[] = {
        {"", 65, 0, 8, false, "a"},             // a letter without Shift types lower case
        {"a", 66, 1, 8, false, "aB"},           // with Shift upper case
        {"abcdefgh", 65, 0, 8, false, nullptr}, // a ninth character is ignored
        {"ab", 8, 0, 8, false, "a"},            // Backspace drops the last character
        {"a", 8, 0, 8, false, ""},              // down to nothing
        {"", 8, 0, 8, false, nullptr},          // nothing to drop
        {"a", 32, 0, 8, false, "a "},           // Space
        {"abcdefgh", 32, 0, 8, false, nullptr},
        {"", 45, 0, 8, false, "-"},        // Insert types a minus sign
        {"", 46, 0, 8, false, "."},        // Delete a period
        {"", 112, 0, 8, false, nullptr},   // F1 types nothing
        {"", 16, 1, 8, false, nullptr},    // Shift alone
        {"", 40, 0, 8, false, nullptr},    // Down is navigation
        {"", 13, 0, 8, false, nullptr},    // Enter
        {"3276", 55, 0, 6, true, "32767"}, // the largest 16-bit number
        {"3276", 56, 0, 6, true, nullptr}, // 32768 is refused, the text stays
        {"-3276", 56, 0, 6, true, "-32768"},
        {"-3276", 57, 0, 6, true, nullptr},
        {"1", 69, 0, 6, true, "1e"},     // still the number 1
        {"1e", 57, 0, 6, true, nullptr}, // 1e9
        {"40000", 8, 0, 6, false, "4000"},
    };
    for (const Case& c : cases) {
        const auto edited =
            toolkit::editSearchText(QString::fromLatin1(c.text), c.key, c.shift, c.size, c.numeric);
        SCOPED_TRACE(std::string(c.text) + " key " + std::to_string(c.key));
        if (c.edited) {
            ASSERT_TRUE(edited.has_value());
            EXPECT_EQ(*edited, QString::fromLatin1(c.edited));
        } else {
            EXPECT_FALSE(edited.has_value()) << edited->toStdString();
        }
    }
}

// A text column seeks the text unchanged, trailing space included; a numeric column seeks a 16-bit
// integer, with "" and "x" giving 0.
TEST(SearchText, TheValueSoughtIsTheTextOrItsLeadingWholeNumber) {
    EXPECT_EQ(*toolkit::searchValue(QStringLiteral("aB "), false), filedb::Value("aB "));
    const struct {
        const char* text;
        int number;
    } numbers[] = {{"12", 12}, {"1x", 1}, {"", 0}, {"x", 0}, {"2.5", 2}, {"3.5", 4}, {"-7", -7}};
    for (const auto& c : numbers)
        EXPECT_EQ(*toolkit::searchValue(QString::fromLatin1(c.text), true),
                  filedb::Value::integer(static_cast<std::int16_t>(c.number)))
            << c.text;
    // 32768 does not fit in 16 bits, so nothing is sought.
    EXPECT_FALSE(toolkit::searchValue(QStringLiteral("32768"), true).has_value());
}

} // namespace

// Date texts: separators, the six-character form, the century pivot, days that do not exist,
// sort keys, and month/day/year whatever the locale.
#include "toolkit/DateTexts.h"
#include "ToolkitTest.h"

#include "filedb/DbError.h"

#include <QLocale>

namespace {

using namespace toolkit;

// Accepted texts come back as MM/DD/YYYY with the year widened, e.g. "1.5.71" gives 01/05/1971.
// The separators ".", "-" and "/" may be mixed, spaces around the parts are dropped, parts after
// the third are ignored, and six digits read as MMDDYY. Every refusal returns a single space, not
// an empty string.
TEST(DateFormat, NormalisesValidDatesAndRefusesTheRest) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1/5/24", "01/05/2024"},
        {"010524", "01/05/2024"},
        {"1.5.71", "01/05/1971"},
        {"12-31-2099", "12/31/2099"},
        {"2/29/24", "02/29/2024"},
        {"1/5/70", "01/05/2070"},
        {"1/5/71", "01/05/1971"},
        {"12.31.99", "12/31/1999"},
        {"1-5/00", "01/05/2000"},
        {" 1/5/24 ", "01/05/2024"},
        {"1 / 5 / 24", "01/05/2024"},
        {"1/5/24/99", "01/05/2024"},
        {"6/30/24", "06/30/2024"},
        {"2/29/2000", "02/29/2000"},
        {"01/05/2024", "01/05/2024"},
        {"1/5/024", "01/05/024"},
        {"123124", "12/31/2024"},
        // Invalid: each gives " ".
        {"2/29/23", " "},
        {"2/30/24", " "},
        {"4/31/24", " "},
        {"13/1/24", " "},
        {"0/5/24", " "},
        {"1/5", " "},
        {"1/5/24567", " "},
        {"", " "},
        {"   ", " "},
        {"2/29/1900", " "},
        {"1//24", " "},
        {"/5/24", " "},
        {"1/5/", " "},
        {"1a/5/24", " "},
        {"1/5/2b", " "},
        {"10524", " "},
        {"1/32/24", " "},
        {"ab/cd/ef", " "},
        {"133124", " "},
        {"1/5 24", " "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zqDateFormat(c.text), c.expected) << '"' << c.text << '"';
}

// A pivot of 0 becomes 70. Year 60 is at or below 70, so it gives 2060; with a pivot of 59 it lies
// above, so it gives 1960. Out-of-range pivots are rewritten through the reference: 150 becomes 70
// and -50 becomes 50.
TEST(DateFormat, ThePivotIsNormalisedInPlace) {
    const struct {
        std::int16_t given;
        std::int16_t normalised;
        const char* sixty;
    } cases[] = {
        {0, 70, "01/05/2060"},   {50, 50, "01/05/1960"}, {-50, 50, "01/05/1960"},
        {150, 70, "01/05/2060"}, {99, 99, "01/05/2060"}, {59, 59, "01/05/1960"},
    };
    for (const auto& c : cases) {
        std::int16_t pivot = c.given;
        EXPECT_EQ(zqDateFormat("1/5/60", 0, pivot), c.sixty) << c.given;
        EXPECT_EQ(pivot, c.normalised) << c.given;
    }
}

// A key comes only from "/" or "-" separators and exactly three parts. Anything else gives eight
// spaces, so every refused text shares one key.
TEST(DateSortKey, SortsByYearMonthDay) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"1/5/24", "20240105"},   {"12-31-99", "19991231"},   {"1/5/70", "20700105"},
        {"1.5.24", "        "},   {"12/31/2099", "20991231"}, {"1/5", "        "},
        {"1/5/24/1", "        "}, {"", "        "},           {"01/05/2024", "20240105"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(zqDateSortKey(c.text), c.expected) << '"' << c.text << '"';
    // Here 19991231 is below 20000101, the reverse of the texts' own order.
    EXPECT_LT(zqDateSortKey("12/31/99"), zqDateSortKey("1/1/00"));
}

TEST(DateSortKey, AYearBeyondSixteenBitsFails) {
    EXPECT_THROW(zqDateSortKey("1/5/99999"), filedb::DbError);
}

// The checks use EXPECT rather than ASSERT, so the old default locale is restored even when one
// fails and later tests keep it.
TEST(SystemDate, IsMonthDayYearWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(systemDateText(QDate(2024, 1, 5)), "01/05/2024");
    EXPECT_EQ(zqDateFormat(todayText()), todayText());
    EXPECT_EQ(zqDateSortKey(systemDateText(QDate(1999, 12, 31))), "19991231");
    QLocale::setDefault(previous);
}

} // namespace

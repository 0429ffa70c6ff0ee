// The page band: its boxes on portrait and landscape Letter pages, its date and time texts, and
// the control's settings afterwards, also after a failure.
#include "framework/zqPrint.h"
#include "toolkit/PrintClock.h"

#include "PrintSettingsSnapshot.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace report;
using framework::zqPrintPageFooter;

namespace {

// The fields of a band item that each expected row is compared on.
struct BandBox {
    double left;
    double width;
    QString text;
    int align;
    qint32 fill;
};

// Label boxes are light grey and value boxes white.
constexpr qint32 Label = rgbLong(225, 225, 225);
constexpr qint32 Value = rgbLong(255, 255, 255);

// Every item on the page must be a 200 high text box in Arial 8 regular with a 5-twip pen, so
// anything drawn outside the band fails here.
std::vector<BandBox> bandOf(const ReportPage& page) {
    std::vector<BandBox> boxes;
    for (const ReportItem& item : page.items) {
        EXPECT_EQ(item.kind, ReportItemKind::TextBox);
        EXPECT_EQ(item.rect.height(), 200);
        EXPECT_EQ(item.font, (ReportFont{"Arial", 8, false}));
        EXPECT_EQ(item.pen.width, 5);
        boxes.push_back(
            {item.rect.left(), item.rect.width(), item.text, item.align, item.fillColor});
    }
    return boxes;
}

// Boxes are compared by index, so the band's drawing order, from left to right, is part of what is
// tested; lefts and widths are compared exactly.
void expectBand(const std::vector<BandBox>& actual, const std::vector<BandBox>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].left, expected[i].left) << "box " << i;
        EXPECT_EQ(actual[i].width, expected[i].width) << "box " << i;
        EXPECT_EQ(actual[i].text, expected[i].text) << "box " << i;
        EXPECT_EQ(actual[i].align, expected[i].align) << "box " << i;
        EXPECT_EQ(actual[i].fill, expected[i].fill) << "box " << i;
    }
}

// Margins of 500 twips, a half inch, on all four sides; the orientation is set before startDoc so
// that the first page takes it.
void startWithHalfInchMargins(ReportDocument& doc, int orientation) {
    doc.setMarginLeft(500);
    doc.setMarginRight(500);
    doc.setMarginTop(500);
    doc.setMarginBottom(500);
    doc.setOrientation(orientation);
    doc.startDoc();
}

// A fixed clock so that the expected date and time texts do not depend on when the test runs.
const QDateTime MorningOfMarch7(QDate(2024, 3, 7), QTime(9, 5, 41));

} // namespace

// The band sits 700 above the bottom edge: 15840 − 700 = 15140. The boxes adjoin, each starting
// where the one before ends (500 + 760 = 1260), the title box takes the 3780 that is left, and the
// last box ends at the right margin. Labels carry trailing blanks and values leading ones.
TEST(zqPrintPageFooter, FillsTheBottomMarginOfAPortraitLetterPage) {
    toolkit::PrintClockOverride clock(MorningOfMarch7);
    ReportDocument doc;
    startWithHalfInchMargins(doc, 0);

    // A band drawn without failure returns 1. Page number 0 makes the Page box show the page's own
    // number, 1 here.
    EXPECT_EQ(zqPrintPageFooter(doc, "Quorvane", "Modules", true, true, true, 0), 1);

    const ReportPage& page = doc.pages().front();
    for (const ReportItem& item : page.items)
        EXPECT_EQ(item.rect.top(), 15140) << "700 above the bottom edge";
    expectBand(bandOf(page), {
                                 {500, 760, "Module  ", AlignRight, Label},
                                 {1260, 2380, "  Quorvane", AlignLeft, Value},
                                 {3640, 680, "Report  ", AlignRight, Label},
                                 {4320, 3780, " Modules", AlignLeft, Value},
                                 {8100, 440, "Date ", AlignRight, Label},
                                 {8540, 1000, "  03/07/2024", AlignLeft, Value},
                                 {9540, 480, "Time ", AlignRight, Label},
                                 {10020, 800, "   9:05 AM", AlignLeft, Value},
                                 {10820, 460, "Page ", AlignRight, Label},
                                 {11280, 460, "  1", AlignLeft, Value},
                             });
    EXPECT_EQ(page.items.back().rect.right(), 12240 - 500);
}

// On a landscape page the band is 15840 − 12240 = 3600 wider, and only the title box grows: 3780 +
// 3600 = 7380. Everything to its right moves by 3600, and the page number 2 comes from the second
// page.
TEST(zqPrintPageFooter, WidensTheTitleOnALandscapePage) {
    toolkit::PrintClockOverride clock(QDateTime(QDate(2023, 12, 31), QTime(23, 59)));
    ReportDocument doc;
    startWithHalfInchMargins(doc, 1);
    doc.newPage();

    EXPECT_EQ(zqPrintPageFooter(doc, "Database Utilities", "Activity Log", true, true, true, 0), 1);

    const ReportPage& page = doc.pages().back();
    for (const ReportItem& item : page.items)
        EXPECT_EQ(item.rect.top(), 12240 - 700);
    expectBand(bandOf(page), {
                                 {500, 760, "Module  ", AlignRight, Label},
                                 {1260, 2380, "  Database Utilities", AlignLeft, Value},
                                 {3640, 680, "Report  ", AlignRight, Label},
                                 {4320, 7380, " Activity Log", AlignLeft, Value},
                                 {11700, 440, "Date ", AlignRight, Label},
                                 {12140, 1000, "  12/31/2023", AlignLeft, Value},
                                 {13140, 480, "Time ", AlignRight, Label},
                                 {13620, 800, "  11:59 PM", AlignLeft, Value},
                                 {14420, 460, "Page ", AlignRight, Label},
                                 {14880, 460, "  2", AlignLeft, Value},
                             });
    EXPECT_EQ(page.items.back().rect.right(), 15840 - 500);
}

// The hour is padded to two places with a blank, 0 and 12 both show as 12, and seconds are
// dropped. With date and page hidden there are six boxes, and the time value is the last.
TEST(zqPrintPageFooter, ShowsTheTimeOnTheTwelveHourClock) {
    struct Case {
        QTime time;
        const char* shown;
    } cases[] = {
        {QTime(9, 5), " 9:05 AM"},   {QTime(0, 30), "12:30 AM"},      {QTime(12, 0), "12:00 PM"},
        {QTime(13, 7), " 1:07 PM"},  {QTime(11, 59, 59), "11:59 AM"}, {QTime(0, 0), "12:00 AM"},
        {QTime(22, 10), "10:10 PM"},
    };
    for (const Case& c : cases) {
        toolkit::PrintClockOverride clock(QDateTime(QDate(2024, 1, 2), c.time));
        ReportDocument doc;
        startWithHalfInchMargins(doc, 0);
        zqPrintPageFooter(doc, "M", "T", false, true, false, 0);
        const auto& items = doc.pages().front().items;
        ASSERT_EQ(items.size(), 6u);
        EXPECT_EQ(items[5].text, QString("  ") + c.shown) << c.time.toString().toStdString();
    }
}

// The default locale is put back before any assertion, because a failing ASSERT_EQ returns early
// and would otherwise leave the German locale set for later tests.
TEST(zqPrintPageFooter, WritesTheDateMonthFirstWhateverTheLocale) {
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    toolkit::PrintClockOverride clock(QDateTime(QDate(2024, 11, 5), QTime(14, 0)));
    ReportDocument doc;
    startWithHalfInchMargins(doc, 0);
    zqPrintPageFooter(doc, "M", "T", true, true, false, 0);
    QLocale::setDefault(previous);

    const auto& items = doc.pages().front().items;
    // With the page box hidden there are eight boxes: the date value is at index 5 and the time
    // value at index 7.
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[5].text, "  11/05/2024");
    EXPECT_EQ(items[7].text, "   2:00 PM");
}

// Each hidden box's width goes to the title: date 440 + 1000 = 1440, time 480 + 800 = 1280, page
// 460 + 460 = 920. With all three hidden the title is 3780 + 1440 + 1280 + 920 = 7420; the band
// always ends at 11740, and a page number of 17 is shown as given.
TEST(zqPrintPageFooter, GivesTheTitleWhatTheHiddenBoxesLeaveAndTakesAGivenPageNumber) {
    struct Case {
        bool date, time, page;
        double titleWidth;
        size_t boxes;
    } cases[] = {
        {false, false, false, 7420, 4},
        {true, false, false, 5980, 6},
        {false, true, false, 6140, 6},
        {false, false, true, 6500, 6},
    };
    for (const Case& c : cases) {
        ReportDocument doc;
        startWithHalfInchMargins(doc, 0);
        zqPrintPageFooter(doc, "M", "T", c.date, c.time, c.page, 17);
        const auto& items = doc.pages().front().items;
        ASSERT_EQ(items.size(), c.boxes);
        EXPECT_EQ(items[3].rect.width(), c.titleWidth);
        EXPECT_EQ(items.back().rect.right(), 11740);
        if (c.page) {
            EXPECT_EQ(items.back().text, "  17");
        }
    }
}

// The settings must match the snapshot after each of the three outcomes: no open document (returns
// 0), a failed layout (returns 0) and a normal band (returns 1).
TEST(zqPrintPageFooter, RestoresTheSettingsWhetherItDrawsOrFails) {
    ReportDocument doc;
    givePlainSettings(doc);
    const PrintSettingsSnapshot before(doc);

    // No document is open: the first box fails.
    EXPECT_EQ(zqPrintPageFooter(doc, "M", "T", true, true, true, 0), 0);
    EXPECT_EQ(PrintSettingsSnapshot(doc), before);

    // The page is too narrow for the band: the title box would have a negative width.
    doc.setPaperSize(QSizeF(5000, 7000));
    doc.startDoc();
    EXPECT_EQ(zqPrintPageFooter(doc, "M", "T", true, true, true, 0), 0);
    EXPECT_EQ(PrintSettingsSnapshot(doc), before);

    doc.setPaperSize(LetterPaper);
    doc.startDoc();
    EXPECT_EQ(zqPrintPageFooter(doc, "M", "T", true, true, true, 0), 1);
    EXPECT_EQ(PrintSettingsSnapshot(doc), before);
}

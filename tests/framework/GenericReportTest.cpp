// The generic report window: its column lists, its orientation and centring, its key group, its
// cells (text, number masks, yes/no), its headings, its load failures and its Max View.
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "TableBuilder.h"
#include "TempWorkFolder.h"

#include "framework/PrintColumnTable.h"
#include "framework/frmzqPrint.h"
#include "framework/zqPrintOpenWindow.h"
#include "report/ReportControl.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <algorithm>
#include <stdexcept>

using filedb::DataType;
using filedb::Value;
using framework::frmzqPrint;
using report::ReportItem;
using report::ReportItemKind;
using report::ReportPage;
using testsupport::ScriptedBoxes;

namespace {

// ---- Column lists ----

TEST(PrintColumnTableTest, ListsSplitIntoSlotsAsGiven) {
    // The six lists fill, in order, names, types with masks, sizes, headings, widths and
    // alignments. Each list is split at "|" and its item i fills slot i. A type item's first
    // letter is the type and the rest its mask. Sizes and widths take their leading number, so "x"
    // gives 0 and " 12abc" gives 12.
    const framework::PrintColumnTable table = framework::buildPrintColumnTable(
        {QStringLiteral("A|B|"), QStringLiteral("C|N#,##0.00|B"), QStringLiteral(" 8|x|2.5"),
         QStringLiteral(""), QStringLiteral("2000|6000| 12abc"), QStringLiteral("-^|+^|")});
    EXPECT_EQ(table[0].name, QStringLiteral("A"));
    EXPECT_EQ(table[2].name, QStringLiteral("")) << "a list ending in | ends with an empty item";
    EXPECT_EQ(table[3].name, QStringLiteral(" ")) << "slots no list reaches hold one blank";
    // "N#,##0.00" splits into type N and mask "#,##0.00", and a mask with a point sets rightAt95.
    // Type "C" has no mask and gets one blank.
    EXPECT_EQ(table[1].type, QStringLiteral("N"));
    EXPECT_EQ(table[1].mask, QStringLiteral("#,##0.00"));
    EXPECT_TRUE(table[1].rightAt95);
    EXPECT_EQ(table[0].mask, QStringLiteral(" "));
    EXPECT_FALSE(table[0].rightAt95);
    EXPECT_EQ(table[0].size, 8);
    EXPECT_EQ(table[1].size, 0);
    EXPECT_EQ(table[2].size, 2.5);
    EXPECT_EQ(table[0].heading, QStringLiteral("")) << "an empty list is one empty item";
    EXPECT_EQ(table[1].heading, QStringLiteral(" "));
    EXPECT_EQ(table[0].width, 2000);
    EXPECT_EQ(table[2].width, 12);
    EXPECT_EQ(table[3].width, 0);
    // "-^" and "+^" centre their column. The empty third item does not.
    EXPECT_TRUE(table[0].centred);
    EXPECT_TRUE(table[1].centred);
    EXPECT_FALSE(table[2].centred);
}

// Only the exact codes centre: "+^ " with a trailing blank does not, nor do "-", "^", "+" or "0".
TEST(PrintColumnTableTest, AlignmentsCentreOnlyForTheTwoCodes) {
    const framework::PrintColumnTable table =
        framework::buildPrintColumnTable({{}, {}, {}, {}, {}, QStringLiteral("-^|-|^|+|0|+^ ")});
    EXPECT_TRUE(table[0].centred);
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(table[i].centred) << "item " << i;
}

// Thirteen items fill every slot. A fourteenth in any list throws std::out_of_range.
TEST(PrintColumnTableTest, MoreThanThirteenItemsAreRefused) {
    const QString thirteen = QStringLiteral("a|b|c|d|e|f|g|h|i|j|k|l|m");
    EXPECT_NO_THROW(framework::buildPrintColumnTable({thirteen, {}, {}, {}, {}, {}}));
    EXPECT_THROW(
        framework::buildPrintColumnTable({{}, {}, {}, {}, thirteen + QStringLiteral("|n"), {}}),
        std::out_of_range);
}

// leadingNumber reads like val. Inner blanks are skipped ("1 000" is 1000), a sign and an exponent
// are taken, and text without a number gives 0.
TEST(PrintColumnTableTest, LeadingNumbers) {
    const std::vector<std::pair<QString, double>> cases = {
        {QStringLiteral("2000"), 2000},  {QStringLiteral(" 8"), 8},
        {QStringLiteral("1 000"), 1000}, {QStringLiteral("-5x"), -5},
        {QStringLiteral(".5"), 0.5},     {QStringLiteral("abc"), 0},
        {QStringLiteral(""), 0},         {QStringLiteral("1e3"), 1000},
        {QStringLiteral("+7.25"), 7.25},
    };
    for (const auto& [text, number] : cases)
        EXPECT_EQ(framework::leadingNumber(text), number) << text.toStdString();
}

// ---- The report ----

struct Job {
    const char* site;
    const char* name;
    double amount;
    bool done;
};

class GenericReportTest : public ::testing::Test {
protected:
    // JOBS has two indexes, SITENAME on SITE then NAME and NAME alone. The database is closed
    // again so the report window opens the file itself.
    GenericReportTest() {
        auto ws = testsupport::newWorkspace();
        auto db = filedb::DbEngine::createDatabase(tmp.file(QStringLiteral("JOBS.MDB")));
        testsupport::createTable(
            db, QStringLiteral("JOBS"),
            {{QStringLiteral("SITE"), DataType::Text, 10},
             {QStringLiteral("NAME"), DataType::Text, 30},
             {QStringLiteral("AMOUNT"), DataType::Double},
             {QStringLiteral("DONE"), DataType::Boolean}},
            {{QStringLiteral("SITENAME"), {QStringLiteral("SITE"), QStringLiteral("NAME")}},
             {QStringLiteral("NAME"), {QStringLiteral("NAME")}}});
        db.close();
    }
    // window is a QPointer and so is null once a test has deleted the window. Only a live window
    // is deleted here.
    ~GenericReportTest() override {
        if (window)
            delete window.data();
    }

    void addJobs(const std::vector<Job>& jobs) {
        auto ws = testsupport::newWorkspace();
        auto db = ws.openDatabase(tmp.file(QStringLiteral("JOBS.MDB")));
        for (const Job& job : jobs)
            testsupport::addRow(db.openRecordset(QStringLiteral("JOBS")),
                                {{QStringLiteral("SITE"), Value(job.site)},
                                 {QStringLiteral("NAME"), Value(job.name)},
                                 {QStringLiteral("AMOUNT"), Value(job.amount)},
                                 {QStringLiteral("DONE"), Value(job.done)}});
        ws.close();
    }

    // The defaults ask for NAME as text and AMOUNT as a number, 2000 and 6000 wide, in NAME order,
    // with no key group.
    struct Request {
        QString names = QStringLiteral("NAME|AMOUNT");
        QString types = QStringLiteral("C|N");
        QString headings = QStringLiteral("Name|Amount");
        QString widths = QStringLiteral("2000|6000");
        QString alignments = QStringLiteral("-^|-");
        QString index = QStringLiteral("NAME");
        QString database = QStringLiteral("JOBS.MDB");
        QString table = QStringLiteral("JOBS");
        Value key1;
        QString field1, field2;
        QString company, job;
    };

    // settle lets the window finish its report before a test reads the pages or the labels.
    void open(const Request& r) {
        window = framework::zqPrintOpenWindow(
            nullptr, tmp.path(), r.database, r.table, r.index, QStringLiteral("Print Jobs"),
            QStringLiteral("List of Jobs"), QStringLiteral("Pellmoor"), r.names, r.types,
            QStringLiteral("10|10"), r.headings, r.widths, r.alignments, r.company, r.job,
            std::nullopt, r.key1, r.field1, Value(), r.field2);
        ASSERT_FALSE(window.isNull());
        testsupport::settle();
    }

    const std::vector<ReportPage>& pages() { return window->VSPrinter->pages(); }

    // Boxes 250 high of the first page, top to bottom and left to right: heading cells first.
    std::vector<QRectF> cells() {
        // Cells are told from other rectangles by their height of exactly 250. Sorting by top,
        // then left, puts the heading row first.
        std::vector<QRectF> found;
        for (const ReportItem& item : pages().at(0).items)
            if (item.kind == ReportItemKind::Rectangle && item.rect.height() == 250)
                found.push_back(item.rect);
        std::sort(found.begin(), found.end(), [](const QRectF& a, const QRectF& b) {
            return a.top() != b.top() ? a.top() < b.top() : a.left() < b.left();
        });
        return found;
    }

    // Matching on the trimmed text ignores the blank in front of text cells. The pointer points
    // into the first page's items.
    const ReportItem* text(const QString& wanted) {
        for (const ReportItem& item : pages().at(0).items)
            if (item.kind == ReportItemKind::Text && item.text.trimmed() == wanted)
                return &item;
        return nullptr;
    }

    testsupport::TempWorkFolder tmp;
    ScriptedBoxes boxes;
    QPointer<frmzqPrint> window;
};

// 2000 + 6000 = 8000 fits the 12240-wide portrait page. Less the 1000 of margins, the offset is
// (12240 - 1000 - 8000) / 2 = 1620, so the first cell starts at 500 + 1620 = 2120 and the second
// at 4120.
TEST_F(GenericReportTest, TwoColumnsFitPortraitCentredBetweenTheMargins) {
    addJobs({{"A", "BETA", 2, true}, {"A", "ALPHA", 1, false}});
    Request r;
    r.company = QStringLiteral("  Tessaline Works ");
    r.job = QStringLiteral("Job 7");
    open(r);
    testsupport::shoot(window, QStringLiteral("frmzqPrint"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print Jobs"));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->strOrientation, QStringLiteral("P"));
    EXPECT_EQ(window->lngStartOffset, (12240 - 1000 - 8000) / 2);
    EXPECT_EQ(window->lngPageEnd, 15840 - 1200);
    ASSERT_EQ(pages().size(), 1u);

    const std::vector<QRectF> boxesOnPage = cells();
    // Six cells: two heading cells, then two rows of two cells, each row 250 below the one before.
    ASSERT_EQ(boxesOnPage.size(), 6u) << "two headings, two lines of two cells";
    EXPECT_EQ(boxesOnPage[0], QRectF(2120, boxesOnPage[0].top(), 2000, 250));
    EXPECT_EQ(boxesOnPage[1].left(), 4120);
    EXPECT_EQ(boxesOnPage[2].top(), boxesOnPage[0].top() + 250);
    EXPECT_EQ(boxesOnPage[4].top(), boxesOnPage[0].top() + 500);

    // The rows in index order, the text cells with a blank in front.
    const ReportItem* alpha = text(QStringLiteral("ALPHA"));
    const ReportItem* beta = text(QStringLiteral("BETA"));
    ASSERT_TRUE(alpha && beta);
    EXPECT_LT(alpha->rect.top(), beta->rect.top());
    EXPECT_TRUE(alpha->text.startsWith(u' '));
    EXPECT_NE(text(QStringLiteral("2")), nullptr) << "a number without a mask in plain text";

    // Company, title and job lines from Y 600, centred, Times New Roman 18 and 14.
    const ReportItem* company = text(QStringLiteral("Tessaline Works"));
    const ReportItem* title = text(QStringLiteral("List of Jobs"));
    const ReportItem* job = text(QStringLiteral("Job 7"));
    ASSERT_TRUE(company && title && job);
    EXPECT_EQ(company->rect.top(), 600);
    EXPECT_EQ(company->font.name, QStringLiteral("Times New Roman"));
    EXPECT_EQ(company->font.size, 18);
    EXPECT_EQ(company->align, report::AlignCentre);
    // Each next line 600 below the current Y, which writing a line leaves where it was.
    EXPECT_EQ(title->rect.top(), 1200);
    EXPECT_EQ(job->rect.top(), 1800);
    EXPECT_EQ(job->font.size, 14);
    // The heading row starts where the job line left the current Y, 600 below 1800.
    EXPECT_EQ(boxesOnPage[0].top(), 2400) << "the heading cells at the current Y";

    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Max View"));
}

// A total width over 12240 turns the page to landscape, and the offset is then taken from 15840.
// Halves go to the even neighbour. One column of 12240 stays portrait with (11240 - 12240) / 2 =
// -500, and 13000 gives (14840 - 13000) / 2 = 920.
TEST_F(GenericReportTest, OrientationAndStartOffsetFollowTheTotalWidth) {
    addJobs({{"A", "ALPHA", 1, false}});
    struct Case {
        QString widths;
        QString orientation;
        int offset;
    };
    const std::vector<Case> cases = {
        {QStringLiteral("12240"), QStringLiteral("P"), -500},
        {QStringLiteral("12241"), QStringLiteral("L"), 1300}, // (15840 - 1000 - 12241) / 2 = 1299.5
        {QStringLiteral("7000|1"), QStringLiteral("P"), 2120}, // 2119.5 to the even 2120
        {QStringLiteral("7000|3"), QStringLiteral("P"), 2118}, // 2118.5 to the even 2118
        {QStringLiteral("6000|6000|1000"), QStringLiteral("L"), 920},
    };
    for (const Case& c : cases) {
        Request r;
        r.names = QStringLiteral("NAME|AMOUNT|NAME");
        r.types = QStringLiteral("C|N|C");
        r.widths = c.widths;
        open(r);
        EXPECT_EQ(window->strOrientation, c.orientation) << c.widths.toStdString();
        EXPECT_EQ(window->lngStartOffset, c.offset) << c.widths.toStdString();
        EXPECT_EQ(pages().at(0).orientation, c.orientation == QLatin1String("L") ? 1 : 0);
        EXPECT_EQ(window->VSPrinter->orientation(), 0) << "the saved orientation is put back";
        // Deleting through the QPointer clears it, so the destructor will not delete the window a
        // second time.
        delete window.data();
    }
}

// Key "Z" matches no row, first with an empty table and then with one row of site A. Either way
// the report finishes with one page that holds no items at all.
TEST_F(GenericReportTest, AnEmptyKeyGroupOrTableGivesAFinishedReportWithoutPageHeader) {
    for (const bool rows : {false, true}) {
        if (rows)
            addJobs({{"A", "ALPHA", 1, false}});
        Request r;
        r.index = QStringLiteral("SITENAME");
        r.key1 = Value("Z");
        r.field1 = QStringLiteral("SITE");
        open(r);
        ASSERT_EQ(pages().size(), 1u);
        EXPECT_TRUE(pages()[0].items.empty()) << "rows " << rows;
        EXPECT_TRUE(window->bolFinished);
        EXPECT_EQ(window->lblProcess->text(),
                  QStringLiteral("Report Finished, Press 'P' to Print"));
        delete window.data();
    }
}

// Key "B" on the SITE field keeps only CHARLIE and DELTA. The SITENAME index puts them in NAME
// order within the key.
TEST_F(GenericReportTest, AKeyGroupListsOnlyItsRowsInIndexOrder) {
    addJobs({{"B", "DELTA", 1, false},
             {"A", "ALPHA", 1, false},
             {"B", "CHARLIE", 1, false},
             {"C", "ECHO", 1, false}});
    Request r;
    r.index = QStringLiteral("SITENAME");
    r.key1 = Value("B");
    r.field1 = QStringLiteral("SITE");
    open(r);
    EXPECT_EQ(window->intKeyCount, 1);
    ASSERT_TRUE(text(QStringLiteral("CHARLIE")) && text(QStringLiteral("DELTA")));
    EXPECT_LT(text(QStringLiteral("CHARLIE"))->rect.top(),
              text(QStringLiteral("DELTA"))->rect.top());
    EXPECT_EQ(text(QStringLiteral("ALPHA")), nullptr);
    EXPECT_EQ(text(QStringLiteral("ECHO")), nullptr);
}

TEST_F(GenericReportTest, NumberMasksYesNoAndBlankZeroes) {
    addJobs({{"A", "ALPHA", 1234.5, true}, {"A", "BETA", 0, false}});
    Request r;
    r.names = QStringLiteral("NAME|AMOUNT|AMOUNT|DONE|NAME");
    r.types = QStringLiteral("C|N#,##0.00|N#,##0|B|X");
    r.headings = QStringLiteral("Name|Amount|Whole|Done|Other");
    r.widths = QStringLiteral("1000|1010|1030|800|900");
    r.alignments = QStringLiteral("-|-|-|-|-");
    open(r);
    // x0 is the left edge of the first column: the 500 margin plus the centring offset.
    const int x0 = 500 + window->lngStartOffset;

    const ReportItem* masked = text(QStringLiteral("1,234.50"));
    ASSERT_NE(masked, nullptr);
    // A mask with a point right-aligns at 95 percent of its column: 0.95 × 1010 = 959.5, about 960
    // from the column's start.
    EXPECT_NEAR(masked->rect.right(), x0 + 1000 + 960, 1) << "right at 95 percent of 1010";
    const ReportItem* whole = text(QStringLiteral("1,235"));
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->rect.left(), x0 + 2010 + 80) << "a mask without a point is not right at 95";
    EXPECT_NE(text(QStringLiteral("Yes")), nullptr);
    EXPECT_NE(text(QStringLiteral("No")), nullptr);

    // BETA's 0 prints as empty cells; the unknown type letter prints nothing either.
    const double linesTop = cells().at(0).top() + 250;
    const auto inBody = [&](const ReportItem& item) {
        return item.kind == ReportItemKind::Text && item.rect.top() >= linesTop &&
               item.rect.top() < linesTop + 500;
    };
    int texts = 0;
    for (const ReportItem& item : pages()[0].items)
        if (inBody(item) && item.rect.left() >= x0 + 1000 && item.rect.left() < x0 + 2010)
            ++texts;
    EXPECT_EQ(texts, 1) << "only ALPHA's amount";
    for (const ReportItem& item : pages()[0].items)
        if (inBody(item) && item.rect.left() >= x0 + 3840)
            ADD_FAILURE() << "text in the column of type X: " << item.text.toStdString();
}

// The blank heading " " draws no cell, so there are two heading cells and three body cells. The
// third heading is drawn where the second column starts, at x0 + 1000, and is 2000 wide.
TEST_F(GenericReportTest, ABlankHeadingLeavesOutItsHeadingCell) {
    addJobs({{"A", "ALPHA", 1, false}});
    Request r;
    r.names = QStringLiteral("NAME|AMOUNT|NAME");
    r.types = QStringLiteral("C|N|C");
    r.headings = QStringLiteral("First| |Third");
    r.widths = QStringLiteral("1000|1500|2000");
    open(r);
    const int x0 = 500 + window->lngStartOffset;
    const std::vector<QRectF> found = cells();
    ASSERT_EQ(found.size(), 2u + 3u);
    EXPECT_EQ(found[0], QRectF(x0, found[0].top(), 1000, 250));
    EXPECT_EQ(found[1], QRectF(x0 + 1000, found[0].top(), 2000, 250))
        << "the third heading stands where the second column begins";
    // The body cell of the third column still starts after the first two widths, at 1000 + 1500 =
    // 2500.
    EXPECT_EQ(found[4].left(), x0 + 2500) << "its column keeps its place";
}

// Each request fails while the window loads. A table over thirteen slots, an unknown or empty
// field, field2 given with field1 blank, or a missing database or table each show the "Error
// Displaying Form" box. The window stays shown with its exit button, and paging and Max View are
// inert.
TEST_F(GenericReportTest, LoadFailuresLeaveOnlyExitAndInertKeys) {
    addJobs({{"A", "ALPHA", 1, false}});
    struct Case {
        const char* what;
        Request request;
    };
    std::vector<Case> cases;
    {
        Request r;
        r.names = QStringLiteral("NAME|A|B|C|D|E|F|G|H|I|J|K|L|M");
        cases.push_back({"14 field names", r});
    }
    {
        Request r;
        r.names = QStringLiteral("NAME|NOSUCHFIELD");
        cases.push_back({"a field the table lacks", r});
    }
    {
        Request r;
        r.names = QStringLiteral("NAME|");
        cases.push_back({"a column with a width but no field", r});
    }
    {
        Request r;
        r.index = QStringLiteral("SITENAME");
        r.field2 = QStringLiteral("NAME");
        r.key1 = Value("A");
        cases.push_back({"a key field after a blank one", r});
    }
    {
        Request r;
        r.database = QStringLiteral("NOSUCH.MDB");
        cases.push_back({"a missing database", r});
    }
    {
        Request r;
        r.table = QStringLiteral("NOSUCH");
        cases.push_back({"a missing table", r});
    }
    for (const Case& c : cases) {
        boxes.expect(QStringLiteral("Error Displaying Form"));
        open(c.request);
        EXPECT_FALSE(window->bolFinished) << c.what;
        EXPECT_TRUE(window->isVisible()) << c.what;
        EXPECT_TRUE(window->cmdExit->isVisible()) << c.what;
        EXPECT_FALSE(window->cmdBegin->isVisible()) << c.what;
        // The preview page is noted before the key press so any paging would show as a change.
        const int page = window->VSPrinter->previewPage();
        window->cmdExit->setFocus();
        testsupport::press(Qt::Key_PageDown);
        EXPECT_EQ(window->VSPrinter->previewPage(), page) << c.what;
        testsupport::click(window->cmdBegin);
        EXPECT_FALSE(window->isMaximized()) << c.what;
        delete window.data();
        // Verifying after each case ties every box to the request that caused it.
        boxes.verify();
    }
}

// Max View maximises the window and widens the preview. The second click restores the window and
// returns the preview to exactly its former geometry.
TEST_F(GenericReportTest, MaxViewSwitchesLayoutsAndAResizeByHandDoesNot) {
    addJobs({{"A", "ALPHA", 1, false}});
    open(Request());
    testsupport::showActive(window);
    const QRect normal = window->VSPrinter->geometry();
    testsupport::click(window->cmdBegin);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Restore"));
    EXPECT_GT(window->VSPrinter->width(), normal.width());
    testsupport::click(window->cmdBegin);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Max View"));
    EXPECT_EQ(window->VSPrinter->geometry(), normal);

    window->resize(window->width() + 200, window->height() + 100);
    testsupport::settle();
    EXPECT_EQ(window->VSPrinter->geometry(), normal) << "no Resize handler";
}

} // namespace

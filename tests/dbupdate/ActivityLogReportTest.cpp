// The activity-log report as its display list: the empty log, stored order with each page's date
// and time from its first row, the page break at Y 14500, a stop between rows leaving the pages
// viewable and printable, keys that do nothing before the end, the close box during the report,
// a printer problem, and a load without the definition file.
#include "dbupdate/frmDBUPrint.h"

#include "ReportPages.h"
#include "ScriptedBoxes.h"
#include "TableBuilder.h"
#include "TempWorkFolder.h"
#include "WidgetDriver.h"
#include "report/ReportControl.h"
#include "sample/SampleFolder.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include <gtest/gtest.h>

namespace {

using report::ReportItem;
using report::ReportItemKind;
using report::ReportPage;
using testsupport::findText;
using testsupport::TextItems;

// The report, acting between two rows as a test asks.
class WatchedReport : public dbupdate::frmDBUPrint {
public:
    // The count rises and the hook runs before the base call, so a hook that stops or closes the
    // report at count k leaves rowsLaidOut at k, as the stop test checks with 60.
    void yieldLine() override {
        ++rowsLaidOut;
        if (betweenRows)
            betweenRows(rowsLaidOut);
        frmDBUPrint::yieldLine();
    }
    // Never reset, so it also shows whether a later Begin click laid the report out again.
    int rowsLaidOut = 0;
    // Left empty, yieldLine only counts.
    std::function<void(int)> betweenRows;
};

// Stands in for the printer: each print call adds its page count to an int owned by the test, and
// the bool and widget arguments are ignored.
class RecordingSink : public report::PrintSink {
public:
    explicit RecordingSink(int& printed) : printed_(printed) {}
    void print(const std::vector<ReportPage>& pages, bool, QWidget*) override {
        printed_ += static_cast<int>(pages.size());
    }

private:
    // The fixture's `printed` member backs this reference, and it outlives the window deleted in
    // the fixture's destructor.
    int& printed_;
};

// The texts of one column's cells, top to bottom (heading cell first).
QStringList columnTexts(const ReportPage& page, double left, double width) {
    // Each pair holds a cell's top edge and the text inside it, so the cells can be put in screen
    // order.
    std::vector<std::pair<double, QString>> cells;
    for (const ReportItem& item : page.items) {
        // A cell belongs to the column when its rectangle matches both the column's left edge and
        // its width.
        if (item.kind == ReportItemKind::Rectangle && qFuzzyCompare(item.rect.left(), left) &&
            qFuzzyCompare(item.rect.width(), width)) {
            QString text;
            // The last text item whose centre falls in the cell wins; with none the text stays
            // empty, as in the blank Job Site cell of the empty report.
            for (const ReportItem& t : page.items)
                if (t.kind == ReportItemKind::Text && item.rect.contains(t.rect.center()))
                    text = t.text.trimmed();
            cells.push_back({item.rect.top(), text});
        }
    }
    // Sorting by top edge makes the result independent of the order in which items were added to
    // the page.
    std::sort(cells.begin(), cells.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList texts;
    for (const auto& cell : cells)
        texts << cell.second;
    return texts;
}

// The Action column's left edge is the margin plus the five column widths before it: 500 + 1200 +
// 1400 + 1400 + 1400 + 1600 = 7500.
constexpr double kActionLeft = 500 + 1200 + 1400 + 1400 + 1400 + 1600;

class ActivityLogReportTest : public ::testing::Test {
protected:
    // The definition database starts with no rows, so the log is empty unless a test calls
    // writeLog.
    void SetUp() override { sample::createDefinitionDatabase(folder.file("VKTDEF.MDB"), {}); }
    // The QPointer turns null when the window has already been deleted, as in the close-box test,
    // so nothing is deleted twice.
    ~ActivityLogReportTest() override {
        if (window)
            delete window.data();
    }

    // Log rows with these actions; the first `firstRun` carry one date and time, the others
    // another.
    void writeLog(const QStringList& actions, int firstRun) {
        // The workspace is closed before the report opens the same file.
        filedb::Workspace ws = testsupport::newWorkspace("wksLOG");
        filedb::Recordset rs =
            ws.openDatabase(folder.file("VKTDEF.MDB")).openRecordset("ACTIVITYLOG");
        for (int i = 0; i < actions.size(); ++i) {
            // Rows before `firstRun` get the zero-padded date and the PM time; the rest get the
            // short date, which page 2 must show padded and with a four-digit year.
            const bool first = i < firstRun;
            testsupport::addRow(rs, {{"PATHNAME", "SITE"},
                                     {"DBNAME", "JOBDB"},
                                     {"TABLENAME", "ORDERS"},
                                     {"INDEXNAME", " "},
                                     {"FIELDNAME", "AMOUNT"},
                                     {"Action", actions[i]},
                                     {"FDATE", first ? "03/05/2026" : "3/6/26"},
                                     {"PTIME", first ? "2:07:09 PM" : "9:00:00 AM"}});
        }
        ws.close();
    }

    // The sink is set after load, so any printing ends up counted in `printed` instead of reaching
    // a printer.
    void open() {
        window = new WatchedReport;
        window->load();
        window->VSPrinter->setPrintSink(std::make_unique<RecordingSink>(printed));
    }
    // A reference into the printer's page list, so tests call it again after each click.
    const std::vector<ReportPage>& pages() { return window->VSPrinter->pages(); }

    testsupport::TempWorkFolder folder;
    // Message boxes are scripted: a test states the title it expects, and `shown()` lists the
    // boxes that appeared.
    testsupport::ScriptedBoxes boxes;
    QPointer<WatchedReport> window;
    int printed = 0;
};

TEST_F(ActivityLogReportTest, AnEmptyLogGivesOnePageSayingSo) {
    open();
    EXPECT_EQ(window->windowTitle(), "Print Database Definition Update Activity Log");
    // The window size is the form's dimensions divided by 15: 9585 / 15 = 639 and 6675 / 15 = 445.
    EXPECT_EQ(window->size(), QSize(9585 / 15, 6675 / 15));
    EXPECT_EQ(window->VSPrinter->geometry(), QRect(16, 15, 606, 376));
    EXPECT_TRUE(pages().empty()) << "nothing runs before Begin";
    EXPECT_EQ(window->cmdBegin->text(), "&Begin");

    testsupport::click(window->cmdBegin);
    ASSERT_EQ(pages().size(), 1u);
    const ReportPage& page = pages()[0];
    const ReportItem* title =
        findText(page, "Database Definition Update Utility - Activity Log", TextItems::OnPage);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.top(), 700);
    EXPECT_EQ(title->font, (report::ReportFont{"Arial", 18, true}));
    const ReportItem* date = findText(page, "Date:", TextItems::OnPage);
    const ReportItem* time = findText(page, "Time:", TextItems::OnPage);
    ASSERT_NE(date, nullptr);
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(date->rect.top(), 1300);
    EXPECT_EQ(time->rect.top(), 1600);
    EXPECT_EQ(date->font, (report::ReportFont{"Arial", 12, false}));
    bool band = false;
    for (const ReportItem& item : page.items)
        band = band ||
               (item.kind == ReportItemKind::TextBox && item.text.contains("Database Utilities"));
    EXPECT_TRUE(band) << "the page band's module text";

    // The Job Site column has its heading and one blank cell, and that single row carries the
    // empty-log message in the Action column.
    EXPECT_EQ(columnTexts(page, 500, 1200), (QStringList{"Job Site", ""}));
    EXPECT_EQ(columnTexts(page, kActionLeft, 4100),
              (QStringList{"Action", "Activity Log is Empty."}));
    EXPECT_EQ(window->lblProcess->text(), "Report Finished, Press 'P' to Print");
    EXPECT_EQ(window->cmdBegin->text(), "&Max View");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ActivityLogReportTest, RowsInStoredOrderWithEachPagesOwnDateAndTime) {
    // Actions written in falling order, so that any sort would show.
    QStringList actions;
    // The numbers are zero-padded to two digits, from "Action 60" down to "Action 01".
    for (int i = 60; i >= 1; --i)
        actions << QStringLiteral("Action %1").arg(i, 2, 10, QLatin1Char('0'));
    // 49 rows get the first date, exactly as many as fit on page 1, so each page's heading date
    // comes from its own first row.
    writeLog(actions, 49);
    open();
    testsupport::click(window->cmdBegin);

    // Heading cells at 1600 + 600, lines from 2450; the line reaching 14500 ends the page.
    ASSERT_EQ(pages().size(), 2u);
    const QStringList first = columnTexts(pages()[0], kActionLeft, 4100);
    const QStringList second = columnTexts(pages()[1], kActionLeft, 4100);
    ASSERT_EQ(first.size(), 1 + 49);
    EXPECT_EQ(first.mid(1), actions.mid(0, 49));
    EXPECT_EQ(second.mid(1), actions.mid(49));
    EXPECT_NE(findText(pages()[0], "Date: 03/05/2026", TextItems::OnPage), nullptr);
    EXPECT_NE(findText(pages()[0], "Time: 2:07:09 PM", TextItems::OnPage), nullptr);
    EXPECT_NE(findText(pages()[1], "Date: 03/06/2026", TextItems::OnPage), nullptr)
        << "through zqDateFormat";
    EXPECT_NE(findText(pages()[1], "Time: 9:00:00 AM", TextItems::OnPage), nullptr);
    // Every Action cell on page 1 starts above the page-break line.
    for (const ReportItem& item : pages()[0].items) {
        if (item.kind == ReportItemKind::Rectangle && item.rect.left() == kActionLeft) {
            EXPECT_LT(item.rect.top(), 14500);
        }
    }
    EXPECT_EQ(window->lblProcess->text(), "Report Finished, Press 'P' to Print");
}

TEST_F(ActivityLogReportTest, AStopBetweenRowsLeavesThePagesViewableAndPrintable) {
    QStringList actions;
    for (int i = 1; i <= 70; ++i)
        actions << QStringLiteral("Step %1").arg(i);
    writeLog(actions, 70);
    open();
    testsupport::showActive(window);
    testsupport::press(Qt::Key_P);
    testsupport::press(Qt::Key_PageDown);
    EXPECT_EQ(printed, 0) << "keys do nothing before the report";

    // While Begin's click is still running, the hook presses keys at row 3 and clicks Exit at row
    // 60, which stops the report without closing the window.
    window->betweenRows = [this](int rows) {
        if (rows == 3) {
            // Keys while the report runs do nothing either.
            testsupport::press(Qt::Key_P);
            testsupport::press(Qt::Key_End);
        }
        if (rows == 60)
            testsupport::click(window->cmdExit); // stop; the window stays
    };
    testsupport::click(window->cmdBegin);
    EXPECT_EQ(printed, 0);
    ASSERT_FALSE(window.isNull());
    ASSERT_EQ(pages().size(), 2u);
    EXPECT_EQ(window->rowsLaidOut, 60) << "stopped after the row being laid out";
    EXPECT_EQ(columnTexts(pages()[1], kActionLeft, 4100).last(), "Step 60");
    EXPECT_EQ(window->lblProcess->text(), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(window->cmdBegin->text(), "&Max View");
    EXPECT_EQ(window->focusWidget(), window->cmdExit);

    // The preview opens on page 1, End jumps to the last page, and P prints both pages, so the
    // sink adds 2.
    EXPECT_EQ(window->VSPrinter->previewPage(), 1);
    testsupport::press(Qt::Key_End);
    EXPECT_EQ(window->VSPrinter->previewPage(), 2);
    testsupport::press(Qt::Key_P);
    EXPECT_EQ(printed, 2);

    // Begin now only switches the view; the report is not laid out again.
    testsupport::click(window->cmdBegin);
    EXPECT_EQ(window->cmdBegin->text(), "&Restore");
    EXPECT_EQ(window->rowsLaidOut, 60);
    testsupport::click(window->cmdExit);
    // Pending events are allowed to run before the QPointer is checked for the closed window.
    testsupport::settle();
    EXPECT_TRUE(window.isNull());
}

TEST_F(ActivityLogReportTest, TheCloseBoxStopsTheReportBeforeClosing) {
    QStringList actions;
    for (int i = 1; i <= 20; ++i)
        actions << QStringLiteral("Step %1").arg(i);
    writeLog(actions, 20);
    open();
    testsupport::showActive(window);
    int rows = 0;
    // The last count seen before the close request stays in `rows`, so 5 shows that no later row
    // was laid out.
    window->betweenRows = [&](int laidOut) {
        rows = laidOut;
        if (laidOut == 5)
            window->close();
    };
    testsupport::click(window->cmdBegin);
    EXPECT_EQ(rows, 5) << "no row after the close request";
    EXPECT_TRUE(window.isNull()) << "closed once the report had stopped";
}

TEST_F(ActivityLogReportTest, APrinterProblemLeavesTheReportToBeTriedAgain) {
    writeLog({"One", "Two"}, 2);
    open();
    // With the error state set, Begin shows the printer box and leaves no pages, and the button
    // turns to Cancel.
    window->VSPrinter->forceErrorState(1);
    boxes.expect("Printer Problem Detected");
    testsupport::click(window->cmdBegin);
    EXPECT_TRUE(pages().empty());
    EXPECT_FALSE(window->bolFinished);
    EXPECT_EQ(window->cmdBegin->text(), "&Cancel");

    // Clicking Cancel returns to idle without finishing; the error is then cleared and the next
    // Begin lays out both rows.
    testsupport::click(window->cmdBegin); // the stop branch: back to idle
    EXPECT_FALSE(window->bolFinished);
    ASSERT_FALSE(window.isNull());
    window->VSPrinter->forceErrorState(0);
    testsupport::click(window->cmdBegin);
    EXPECT_TRUE(window->bolFinished);
    EXPECT_EQ(columnTexts(pages()[0], kActionLeft, 4100), (QStringList{"Action", "One", "Two"}));
}

TEST_F(ActivityLogReportTest, WithoutTheDefinitionFileOnlyExitIsLeft) {
    // With no definition file, load reports the error, only Exit stays visible, and P prints
    // nothing.
    QFile::remove(folder.file("VKTDEF.MDB"));
    boxes.expect("Error Displaying Form");
    open();
    testsupport::showActive(window);
    EXPECT_TRUE(window->cmdExit->isVisible());
    EXPECT_FALSE(window->cmdBegin->isVisible());
    testsupport::press(Qt::Key_P);
    EXPECT_EQ(printed, 0);
}

} // namespace

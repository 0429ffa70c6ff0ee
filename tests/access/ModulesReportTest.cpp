// The modules report as its display list: the band, the title at Y 800, the headings, lines 250
// twips apart from Y 1750, the page break at Y 11000, the progress texts, an empty table; and the
// report window's keys, Begin and failures.
#include "ModulesFixture.h"
#include "ReportPages.h"
#include "WindowDriver.h"

#include "access/frmPLKMOD02.h"
#include "report/ReportControl.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <memory>

using accesstest::press;
using accesstest::ScriptedBoxes;
using report::ReportItem;
using report::ReportItemKind;
using report::ReportPage;
using testsupport::cellsAt;
using testsupport::findText;
using testsupport::ModulesFixture;
using testsupport::TextItems;

namespace {

// The modules report, remembering what its progress label said while it laid lines out.
class WatchedReport : public netaccess::frmPLKMOD02 {
public:
    // Records the progress label each time the report yields for a line, then lets the base class
    // yield, so tests can check texts shown mid-run.
    void yieldLine() override {
        progress << lblProcess->text();
        frmPLKMOD02::yieldLine();
    }
    QStringList progress;
};

class RecordingSink : public report::PrintSink {
public:
    explicit RecordingSink(int& printed) : printed_(printed) {}
    // Counts the pages handed over and checks that the print dialog is offered first.
    void print(const std::vector<ReportPage>& pages, bool askFirst, QWidget*) override {
        EXPECT_TRUE(askFirst) << "printing offers the print dialog first";
        printed_ += static_cast<int>(pages.size());
    }

private:
    // Refers to the test's counter, which must outlive the sink.
    int& printed_;
};

class ModulesReportTest : public ::testing::Test {
protected:
    // QPointer is null if a test already deleted the window, so it is never deleted twice.
    ~ModulesReportTest() override {
        if (window)
            delete window.data();
    }
    // load() lays the report out, and the tests read the pages right after, with the window never
    // shown.
    void open(int modules) {
        fixture = std::make_unique<ModulesFixture>(modules);
        window = new WatchedReport;
        window->strPathText = fixture->folder();
        window->load();
    }
    const std::vector<ReportPage>& pages() { return window->VSPrinter->pages(); }

    ScriptedBoxes boxes;
    std::unique_ptr<ModulesFixture> fixture;
    QPointer<WatchedReport> window;
};

TEST_F(ModulesReportTest, SevenModulesMakeOnePage) {
    open(7);
    ASSERT_EQ(pages().size(), 1u);
    const ReportPage& page = pages()[0];
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Print the List of Modules"));

    const ReportItem* title = findText(page, QStringLiteral("Modules"), TextItems::OnPage);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->rect.top(), 800);
    EXPECT_EQ(title->font, (report::ReportFont{QStringLiteral("Times New Roman"), 16, true}));
    EXPECT_NE(findText(page, QStringLiteral("Quorvane")), nullptr) << "the page band";

    // Headings at 800 + 600 + 100, then the lines 250 apart.
    const std::vector<QRectF> codes = cellsAt(page, 500 + 2200, 1500);
    const std::vector<QRectF> names = cellsAt(page, 500 + 2200 + 1500, 5000);
    ASSERT_EQ(codes.size(), 8u);
    ASSERT_EQ(names.size(), 8u);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(codes[i].top(), 1500 + 250 * i) << "line " << i;
        EXPECT_EQ(codes[i].height(), 250);
    }
    EXPECT_NE(findText(page, QStringLiteral("Module ID")), nullptr);
    EXPECT_NE(findText(page, QStringLiteral("Description")), nullptr);
    EXPECT_NE(findText(page, QStringLiteral("M06")), nullptr);
    EXPECT_EQ(findText(page, QStringLiteral("M06"))->font.name, QStringLiteral("Courier New"));

    // The progress label already read "Printing Page: 1" at the first line.
    EXPECT_EQ(window->progress.first(), QStringLiteral("Printing Page: 1"));
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Max View"));
    EXPECT_TRUE(window->bolFinished);
}

TEST_F(ModulesReportTest, ALineReachingYElevenThousandStartsTheNextPage) {
    // Lines stand at 1750 to 10750: 37 fit; the 38th starts page 2 with band, title, headings.
    open(37);
    // Thirty-seven modules fill the page exactly, and no empty page follows.
    EXPECT_EQ(pages().size(), 1u) << "no empty last page";
    delete window.data();
    open(38);
    ASSERT_EQ(pages().size(), 2u);
    // The first page holds the heading plus all 37 lines.
    EXPECT_EQ(cellsAt(pages()[0], 2700, 1500).size(), 1u + 37u);
    const ReportPage& second = pages()[1];
    // The second page holds its heading and M37, the 38th module, back at the first line position
    // 1750.
    ASSERT_EQ(cellsAt(second, 2700, 1500).size(), 2u);
    EXPECT_EQ(cellsAt(second, 2700, 1500)[1].top(), 1750);
    EXPECT_NE(findText(second, QStringLiteral("M37")), nullptr);
    EXPECT_NE(findText(second, QStringLiteral("Modules")), nullptr);
    EXPECT_NE(findText(second, QStringLiteral("Quorvane")), nullptr);
    EXPECT_TRUE(window->progress.contains(QStringLiteral("Printing Page: 2")));
}

TEST_F(ModulesReportTest, AnEmptyTableGivesAnEmptyFinishedReport) {
    open(0);
    // Even with no modules, the document keeps its one starting page, and it stays empty.
    ASSERT_EQ(pages().size(), 1u) << "the page the document starts with";
    EXPECT_TRUE(pages()[0].items.empty()) << "no band, title or headings";
    EXPECT_TRUE(window->bolFinished);
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(ModulesReportTest, KeysPageAndPrintTheFinishedReport) {
    open(80);
    // At 37 lines a page, 80 modules give 37 + 37 + 6, three pages.
    ASSERT_EQ(pages().size(), 3u);
    int printed = 0;
    window->VSPrinter->setPrintSink(std::make_unique<RecordingSink>(printed));
    accesstest::showActive(window);
    accesstest::shoot(window, QStringLiteral("frmPLKMOD02"));
    EXPECT_EQ(window->VSPrinter->previewPage(), 1);
    press(Qt::Key_PageDown);
    EXPECT_EQ(window->VSPrinter->previewPage(), 2);
    press(Qt::Key_End);
    EXPECT_EQ(window->VSPrinter->previewPage(), 3);
    press(Qt::Key_PageDown);
    // PageDown on the last page stays on page 3.
    EXPECT_EQ(window->VSPrinter->previewPage(), 3);
    press(Qt::Key_Home);
    EXPECT_EQ(window->VSPrinter->previewPage(), 1);
    press(Qt::Key_P);
    // P sends all three pages to the sink.
    EXPECT_EQ(printed, 3);

    // Begin toggles between maximized and restored, and its caption shows the next action.
    accesstest::click(window->cmdBegin);
    EXPECT_TRUE(window->isMaximized());
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Restore"));
    accesstest::click(window->cmdBegin);
    EXPECT_FALSE(window->isMaximized());
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Max View"));

    press(Qt::Key_Escape);
    // Escape closes the window, which may also delete it; the QPointer then reads null.
    EXPECT_TRUE(window.isNull() || !window->isVisible());
}

TEST_F(ModulesReportTest, APrinterProblemStopsTheReportAtTheStart) {
    fixture = std::make_unique<ModulesFixture>(3);
    window = new WatchedReport;
    window->strPathText = fixture->folder();
    // The error state is forced before load(), so the report stops before any page is made and
    // still counts as finished.
    window->VSPrinter->forceErrorState(1);
    boxes.expect(QStringLiteral("Printer Problem Detected"));
    window->load();
    EXPECT_TRUE(pages().empty());
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
    EXPECT_TRUE(window->bolFinished);
}

TEST_F(ModulesReportTest, ALoadFailureLeavesOnlyExitAndNoKeys) {
    fixture = std::make_unique<ModulesFixture>(3);
    boxes.expect(QStringLiteral("Error Displaying Form"));
    window = new WatchedReport;
    window->strPathText = fixture->folder();
    {
        // The table is missing from this network database.
        auto ws = filedb::DbEngine::createWorkspace(QStringLiteral("w"), QStringLiteral("admin"),
                                                    QString());
        // A separate workspace removes the MODULES table before load(), so the window's load fails
        // on it.
        ws.openDatabase(fixture->path()).tableDefs().remove(QStringLiteral("MODULES"));
        ws.close();
    }
    window->load();
    int printed = 0;
    window->VSPrinter->setPrintSink(std::make_unique<RecordingSink>(printed));
    accesstest::showActive(window);
    EXPECT_FALSE(window->bolFinished);
    EXPECT_TRUE(window->cmdExit->isVisible());
    EXPECT_FALSE(window->cmdBegin->isVisible());
    // Focus is put on Exit, and P there prints nothing, since the failed report never finished.
    window->cmdExit->setFocus();
    press(Qt::Key_P);
    EXPECT_EQ(printed, 0);
}

} // namespace

// A report window whose report runs on Begin: idle until Begin, then running with "&Cancel";
// Begin, Exit or the close box stop it after the line being laid out; a finished report is not
// run again.
#include "ModulesFixture.h"
#include "ScriptedBoxes.h"
#include "WidgetDriver.h"

#include "framework/ListReport.h"
#include "framework/ReportWindow.h"
#include "report/ReportControl.h"
#include "toolkit/NetTables.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <functional>
#include <memory>

using testsupport::ModulesFixture;

namespace {

// A report window set to run on Begin. Its yieldLine override counts lines and lets a test act at
// a chosen line before the base class carries on.
class RunOnBeginReport : public framework::ReportWindow {
public:
    RunOnBeginReport() : ReportWindow(windowLayout(), nullptr) {}

    // Runs at each line, with the number of lines laid out so far.
    std::function<void(int)> atLine;
    // Lines laid out since the test last reset it. Tests compare it with the fixture's 60 modules
    // to tell a finished run from a stopped one.
    int lines = 0;

    void yieldLine() override {
        ++lines;
        if (atLine)
            atLine(lines);
        ReportWindow::yieldLine();
    }

protected:
    // Opens the modules table before the body is printed. closeTables closes it only while it is
    // open, so closing twice does no harm.
    void openTables(filedb::Database& database) override {
        modules_ = database.openRecordset(toolkit::tables::kModules);
    }
    void closeTables() override {
        if (modules_.isOpen())
            modules_.close();
    }
    // Lays out one centred code column over the modules recordset. The callback sets the recordset
    // to its index and moves to the first record before the listing starts.
    void printReportBody() override {
        framework::ListReportLayout layout;
        layout.title = QStringLiteral("Modules");
        layout.columns = {{.heading = QStringLiteral("Code"),
                           .width = 1500,
                           .centred = true,
                           .text = browse::fieldText(toolkit::net::kModuleId)}};
        framework::ListReport report(*this, layout);
        report.PrintReportBody(modules_, {}, [this] {
            modules_.setIndex(toolkit::net::kModulesIndex);
            modules_.moveFirst();
        });
    }

private:
    // ReportRun::OnBegin is the setting that keeps the window idle until Begin is clicked.
    static framework::ReportWindowLayout windowLayout() {
        framework::ReportWindowLayout layout;
        layout.windowName = QStringLiteral("frmTestRun");
        layout.caption = QStringLiteral("Run on Begin");
        layout.run = framework::ReportRun::OnBegin;
        layout.viewOrientation = QStringLiteral("P");
        layout.roomyFooter = true;
        return layout;
    }
    filedb::Recordset modules_;
};

class ReportRunTest : public ::testing::Test {
protected:
    // Each test starts with a window that is loaded, shown and active over the fixture's folder.
    ReportRunTest() {
        window = new RunOnBeginReport;
        window->strPathText = fixture.folder();
        window->load();
        testsupport::showActive(window);
    }
    // The QPointer turns null once the window has deleted itself, as after the close box, so only
    // a window still alive is deleted here.
    ~ReportRunTest() override {
        if (window)
            delete window.data();
    }

    // Sixty modules, so a run that finishes lays out exactly 60 lines.
    ModulesFixture fixture{60};
    testsupport::ScriptedBoxes boxes;
    QPointer<RunOnBeginReport> window;
};

TEST_F(ReportRunTest, IdleUntilBeginThenFinished) {
    EXPECT_FALSE(window->bolFinished);
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Begin"));
    EXPECT_TRUE(window->VSPrinter->pages().empty());
    QString captionWhileRunning;
    // The caption is read from inside a line, while the run is still going.
    window->atLine = [&](int) { captionWhileRunning = window->cmdBegin->text(); };
    testsupport::click(window->cmdBegin);
    EXPECT_EQ(captionWhileRunning, QStringLiteral("&Cancel"));
    EXPECT_EQ(window->lines, 60);
    EXPECT_TRUE(window->bolFinished);
    EXPECT_EQ(window->lblProcess->text(), QStringLiteral("Report Finished, Press 'P' to Print"));
    EXPECT_EQ(window->cmdBegin->text(), QStringLiteral("&Max View"));
    EXPECT_EQ(testsupport::focusName(), QStringLiteral("cmdBegin"));
    // The page count after the finished run, kept to show that a second click lays out nothing
    // new.
    const std::size_t pages = window->VSPrinter->pages().size();
    testsupport::click(window->cmdBegin); // now only the view changes
    EXPECT_EQ(window->lines, 60);
    EXPECT_EQ(window->VSPrinter->pages().size(), pages);
}

TEST_F(ReportRunTest, BeginOrExitStopsAfterTheCurrentLine) {
    // The same checks run for Begin and for Exit. Each pass ends by deleting the window, so the
    // second pass builds a fresh one.
    for (const char* stopper : {"cmdBegin", "cmdExit"}) {
        if (!window) {
            window = new RunOnBeginReport;
            window->strPathText = fixture.folder();
            window->load();
            testsupport::showActive(window);
        }
        window->lines = 0;
        window->atLine = [&, stopper](int line) {
            if (line == 10)
                window->findChild<QPushButton*>(QString::fromLatin1(stopper))->click();
        };
        testsupport::click(window->cmdBegin);
        EXPECT_EQ(window->lines, 10) << stopper;
        EXPECT_TRUE(window->bolFinished) << stopper;
        EXPECT_TRUE(window->isVisible()) << stopper << " stops, it does not close";
        EXPECT_EQ(window->lblProcess->text(),
                  QStringLiteral("Report STOPPED BY USER (INCOMPLETE)"));
        EXPECT_EQ(testsupport::focusName(), QStringLiteral("cmdExit"));
        EXPECT_FALSE(window->VSPrinter->pages().empty()) << "what was laid out stays";
        // Deleting through the QPointer nulls it, and that is what makes the next pass create a
        // new window.
        delete window.data();
    }
}

TEST_F(ReportRunTest, TheCloseBoxStopsTheRunFirst) {
    int lines = 0;
    bool openWhenStopped = false;
    window->atLine = [&](int line) {
        lines = line;
        if (line == 5) {
            window->close();
            openWhenStopped = window->isVisible();
        }
    };
    testsupport::click(window->cmdBegin);
    EXPECT_TRUE(openWhenStopped) << "the close waits for the run to stop";
    EXPECT_EQ(lines, 5) << "no line after the close request";
    // The window is gone once the run ends, so the fixture's destructor has nothing to delete.
    EXPECT_TRUE(window.isNull()) << "closed once the run had stopped";
}

} // namespace

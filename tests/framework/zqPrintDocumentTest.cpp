// Starting and finishing a report document, and paging through the finished preview.
#include "framework/zqPrint.h"

#include "PrintTestWindow.h"
#include "platform/KeyCodes.h"
#include "platform/MessageBoxScript.h"

#include <gtest/gtest.h>

using namespace report;
using namespace framework;

namespace {

// Turns each problem the message box script reports into a non-fatal test failure, so a missing or
// unexpected box fails the test without stopping it.
platform::MessageBoxScript::FailureHandler failTest() {
    return [](const QString& problem) { ADD_FAILURE() << problem.toStdString(); };
}

} // namespace

// zqPrintStart rewrites the caller's orientation text. A single space becomes "P", "l" becomes
// "L", other single letters are upper-cased, while an empty or two-space text stays as it is. Only
// "L" selects landscape (1); everything else gives portrait (0).
TEST(zqPrintStart, NormalisesTheOrientationInTheCallersText) {
    struct Case {
        QString given;
        QString after;
        int orientation;
    } cases[] = {
        {" ", "P", 0}, {"l", "L", 1},   {"L", "L", 1}, {"p", "P", 0},
        {"", "", 0},   {"  ", "  ", 0}, {"x", "X", 0},
    };
    for (const Case& c : cases) {
        PrintTestWindow window;
        // The control starts with the opposite orientation, so each case proves that zqPrintStart
        // sets it.
        window.control->setOrientation(1 - c.orientation);
        QString orientation = c.given;
        EXPECT_TRUE(
            framework::zqPrintStart(window.form, *window.control, orientation, false, 0, 0, 0, 0));
        EXPECT_EQ(orientation, c.after) << "given '" << c.given.toStdString() << "'";
        EXPECT_EQ(window.control->orientation(), c.orientation) << c.given.toStdString();
        EXPECT_EQ(window.control->pages().front().orientation, c.orientation);
    }
}

// Margins given as 0 come out as 500, while 720 and 360 are kept. The page border is drawn with a
// 10-twip pen around the Letter page, 12240 by 15840, inside the margins. The begin button turns
// into Cancel while the report is being laid out.
TEST(zqPrintStart, SetsThePageUpAndStartsTheDocument) {
    PrintTestWindow window;
    QString orientation = "P";
    ASSERT_TRUE(
        framework::zqPrintStart(window.form, *window.control, orientation, false, 0, 720, 0, 360));

    ReportControl& ctl = *window.control;
    EXPECT_TRUE(ctl.isDocumentOpen());
    EXPECT_EQ(ctl.pageCount(), 1);
    EXPECT_EQ(ctl.marginLeft(), 500);
    EXPECT_EQ(ctl.marginRight(), 720);
    EXPECT_EQ(ctl.marginTop(), 500);
    EXPECT_EQ(ctl.marginBottom(), 360);
    EXPECT_EQ(ctl.setting(ReportSetting::Option14), -4);
    EXPECT_EQ(ctl.setting(ReportSetting::Option17), 2);
    EXPECT_EQ(ctl.setting(ReportSetting::PageBorder), 7);
    EXPECT_EQ(ctl.setting(ReportSetting::PenStyle), 0);
    EXPECT_EQ(ctl.setting(ReportSetting::PenWidth), 10);
    const ReportPage& page = ctl.pages().front();
    EXPECT_TRUE(page.bordered);
    EXPECT_EQ(page.borderRect, QRectF(500, 500, 12240 - 500 - 720, 15840 - 500 - 360));
    EXPECT_EQ(page.borderPen.width, 10);
    EXPECT_EQ(window.cmdBegin->text(), "&Cancel");
    EXPECT_FALSE(window.lblProcess->isHidden());
}

// With the no-border flag set, PageBorder keeps the 0 it was given and the page has no border.
TEST(zqPrintStart, WithoutBorderLeavesTheBorderSettingAlone) {
    PrintTestWindow window;
    window.control->setSetting(ReportSetting::PageBorder, 0);
    QString orientation = "P";
    ASSERT_TRUE(
        framework::zqPrintStart(window.form, *window.control, orientation, true, 0, 0, 0, 0));
    EXPECT_EQ(window.control->setting(ReportSetting::PageBorder), 0);
    EXPECT_FALSE(window.control->pages().front().bordered);
}

// With the control in an error state, one critical box titled "Printer Error" is shown and false
// is returned. The orientation text is still normalised to "L" and the buttons still switch, but
// the control keeps its orientation of 0, its margin of 1440 and no border, and no document is
// opened.
TEST(zqPrintStart, ReportsAPrinterProblemAndStartsNothing) {
    PrintTestWindow window;
    window.control->forceErrorState(1);
    window.control->setMarginLeft(1440);
    platform::MessageBoxScript boxes(failTest());
    boxes.expect("Printer Error");

    QString orientation = "l";
    EXPECT_FALSE(
        framework::zqPrintStart(window.form, *window.control, orientation, false, 0, 0, 0, 0));

    ASSERT_EQ(boxes.shown().size(), 1);
    EXPECT_EQ(boxes.shown()[0].text, "Printer Problem Detected");
    EXPECT_EQ(boxes.shown()[0].icon, platform::BoxIcon::Critical);
    EXPECT_EQ(orientation, "L");
    EXPECT_EQ(window.cmdBegin->text(), "&Cancel");
    EXPECT_FALSE(window.lblProcess->isHidden());
    EXPECT_FALSE(window.control->isDocumentOpen());
    EXPECT_EQ(window.control->orientation(), 0);
    EXPECT_EQ(window.control->marginLeft(), 1440);
    EXPECT_EQ(window.control->setting(ReportSetting::PageBorder), 0);

    // The window goes on to finish the report as stopped.
    EXPECT_TRUE(framework::zqPrintFinish(window.form, *window.control, 0, false));
    // Finishing after a failed start still succeeds; it shows the stopped text and leaves zero
    // pages.
    EXPECT_EQ(window.lblProcess->text(), "Report STOPPED BY USER (INCOMPLETE)");
    EXPECT_EQ(window.control->pageCount(), 0);
}

// The zoom mode is set to page width before finishing, so the check that finish restores whole
// page is meaningful. newPage adds a second page, whose landscape orientation finish must leave
// alone.
TEST(zqPrintFinish, EndsTheDocumentAndShowsTheOutcome) {
    for (bool completed : {true, false}) {
        PrintTestWindow window;
        QString orientation = "L";
        framework::zqPrintStart(window.form, *window.control, orientation, false, 0, 0, 0, 0);
        window.control->setSetting(ReportSetting::ZoomMode, ZoomPageWidth);
        window.control->newPage();

        EXPECT_TRUE(framework::zqPrintFinish(window.form, *window.control, 0, completed));

        ReportControl& ctl = *window.control;
        EXPECT_FALSE(ctl.isDocumentOpen());
        // Finish resets zoom to whole page, border and pen width to 0, and the control's
        // orientation to portrait, while the pages it has already made keep their own orientation.
        EXPECT_EQ(ctl.setting(ReportSetting::ZoomMode), ZoomWholePage);
        EXPECT_EQ(ctl.setting(ReportSetting::PageBorder), 0);
        EXPECT_EQ(ctl.setting(ReportSetting::PenWidth), 0);
        EXPECT_EQ(ctl.orientation(), 0);
        EXPECT_EQ(ctl.pages()[1].orientation, 1) << "the finished pages stay landscape";
        EXPECT_EQ(window.cmdBegin->text(), "&Max View");
        EXPECT_FALSE(window.cmdBegin->isHidden());
        EXPECT_FALSE(window.lblProcess->isHidden());
        EXPECT_EQ(window.lblProcess->text(), completed ? "Report Finished, Press 'P' to Print"
                                                       : "Report STOPPED BY USER (INCOMPLETE)");
    }
}

TEST(zqPrintPreviewKey, PagesTheFinishedPreviewWithoutFailingAtEitherEnd) {
    PrintTestWindow window;
    ReportControl& ctl = *window.control;
    QString orientation = "";
    framework::zqPrintStart(window.form, ctl, orientation, false, 0, 0, 0, 0);
    ctl.newPage();
    ctl.newPage();
    framework::zqPrintFinish(window.form, ctl, 0, true);
    // Finishing makes the current page and the preview page the same.
    ASSERT_EQ(ctl.currentPage(), ctl.previewPage());

    using namespace platform::vk;
    // Each key must move both the preview page and the current page the same way; keys are taken
    // from platform::vk apart from 80.
    struct Step {
        int key;
        int page;
    } steps[] = {
        {Prior, 1},                       // before the first page
        {Next, 2},  {Next, 3}, {Next, 3}, // after the last page
        {Home, 1},  {End, 3},  {Prior, 2}, {80, 2}, {Return, 2},
    };
    for (const Step& step : steps) {
        EXPECT_NO_THROW(framework::zqPrintPreviewKey(ctl, step.key));
        EXPECT_EQ(ctl.previewPage(), step.page) << "key " << step.key;
        EXPECT_EQ(ctl.currentPage(), step.page) << "key " << step.key;
    }
}

// A control with no document and no pages must take Prior, Next, End and Home (33 to 36) without
// throwing, and its preview page stays 0.
TEST(zqPrintPreviewKey, DoesNothingHarmfulOnAnEmptyPreview) {
    ReportControl ctl;
    for (int key : {33, 34, 35, 36}) {
        EXPECT_NO_THROW(framework::zqPrintPreviewKey(ctl, key));
        EXPECT_EQ(ctl.previewPage(), 0);
    }
}

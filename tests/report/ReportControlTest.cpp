// The report control: preview paging and fit, printing through the sink, the error state.
#include "report/ReportControl.h"
#include "report/ReportPreview.h"

#include <QScrollBar>
#include <gtest/gtest.h>

using namespace report;

namespace {

// One sink call: how many pages it received and whether the user was to be asked first.
struct RecordedPrint {
    int pages = 0;
    bool askFirst = false;
};

// Records each print call in a vector the test owns instead of printing.
class RecordingSink final : public PrintSink {
public:
    explicit RecordingSink(std::vector<RecordedPrint>& log) : log_(log) {}
    void print(const std::vector<ReportPage>& pages, bool askFirst, QWidget*) override {
        log_.push_back({static_cast<int>(pages.size()), askFirst});
    }

private:
    // Held by reference, so the test's log must outlive the sink the control owns.
    std::vector<RecordedPrint>& log_;
};

// startDoc opens the first page and each newPage adds one; count 2 therefore calls newPage once.
void layOutPages(ReportControl& control, int count) {
    control.startDoc();
    for (int page = 1; page < count; ++page)
        control.newPage();
    control.endDoc();
}

} // namespace

TEST(ReportControl, ErrorStateIsZeroUnlessForced) {
    ReportControl control;
    EXPECT_EQ(control.errorState(), 0);
    control.forceErrorState(482);
    EXPECT_EQ(control.errorState(), 482);
    control.forceErrorState(0);
    EXPECT_EQ(control.errorState(), 0);
}

TEST(ReportControl, PrintsOnlyAFinishedDocumentThroughItsSink) {
    std::vector<RecordedPrint> log;
    ReportControl control;
    control.setPrintSink(std::make_unique<RecordingSink>(log));

    // printDoc does nothing until endDoc, both before any layout and while a document is still
    // open.
    control.printDoc(true); // nothing laid out yet
    control.startDoc();
    control.printDoc(true); // still laying out
    EXPECT_TRUE(log.empty());

    control.newPage();
    control.endDoc();
    control.printDoc(true);
    ASSERT_EQ(log.size(), 1u);
    // Two pages: the one startDoc opened and the one from newPage.
    EXPECT_EQ(log[0].pages, 2);
    EXPECT_TRUE(log[0].askFirst);
}

TEST(ReportControl, PreviewFitsTheWholePageOrThePageWidth) {
    ReportControl control;
    control.resize(600, 400);
    control.show();
    layOutPages(control, 2);
    ReportPreview* preview = control.preview();

    // Whole-page fit scales the portrait height of 15840 twips to within the viewport height, so
    // the vertical scroll bar has no range.
    control.setSetting(ReportSetting::ZoomMode, ZoomWholePage);
    const double whole = preview->scale();
    EXPECT_LE(15840 * whole, preview->viewport()->height());
    EXPECT_EQ(preview->verticalScrollBar()->maximum(), 0);

    // Page-width fit scales the 12240-twip width to the viewport width, within 20 pixels, leaving
    // the lower part of the page to scroll.
    control.setSetting(ReportSetting::ZoomMode, ZoomPageWidth);
    const double width = preview->scale();
    EXPECT_GT(width, whole);
    EXPECT_LE(12240 * width, preview->viewport()->width());
    EXPECT_GT(12240 * width, preview->viewport()->width() - 20);
    EXPECT_GT(preview->verticalScrollBar()->maximum(), 0); // the rest of the page scrolls
}

TEST(ReportControl, PreviewFollowsTheOrientationOfTheShownPage) {
    ReportControl control;
    control.resize(600, 600);
    control.show();
    control.setSetting(ReportSetting::ZoomMode, ZoomPageWidth);
    control.startDoc();
    // Orientation changes after the first page has started, so page 1 stays portrait and page 2 is
    // landscape.
    control.setOrientation(1);
    control.newPage();
    control.endDoc();

    control.setPreviewPage(1);
    const double portrait = control.preview()->scale();
    control.setPreviewPage(2);
    // At page-width fit each page's width times its scale equals the viewport width. So landscape
    // scale × 15840 must equal portrait scale × 12240.
    EXPECT_NEAR(control.preview()->scale() * 15840, portrait * 12240, 0.001);
}

TEST(ReportControl, WritingAPdfNeedsAPageAndAWritablePlace) {
    ReportControl control;
    // writePdf fails with no laid-out page, and still fails with one page when the target folder
    // does not exist.
    EXPECT_FALSE(control.writePdf("/nonexistent-folder/report.pdf"));
    layOutPages(control, 1);
    EXPECT_FALSE(control.writePdf("/nonexistent-folder/report.pdf"));
}

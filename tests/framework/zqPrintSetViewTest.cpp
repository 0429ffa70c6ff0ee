// A report window laid out for the normal and the maximised state.
#include "framework/zqPrint.h"

#include "PrintTestWindow.h"
#include "platform/Twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <gtest/gtest.h>
#include <memory>

using namespace report;
using namespace framework;
using platform::twipsToPixels;

namespace {

// The report window as a child window of the main window's work area.
class ChildReportWindow : public ::testing::Test {
protected:
    // The window is put inside an MDI area as a subwindow. A hidden child named Timer1 and an
    // extra label named lblOther are added to check which children each view shows or hides. The
    // control's geometry is saved before any layout so that a later test can check it was left
    // alone.
    void SetUp() override {
        area.resize(1000, 800);
        window = std::make_unique<PrintTestWindow>();
        frame = area.addSubWindow(&window->form);
        timer = new QWidget(&window->form);
        timer->setObjectName("Timer1");
        timer->hide();
        other = new QLabel("other", &window->form);
        other->setObjectName("lblOther");
        savedControl = window->control->geometry();
    }
    // The form belongs to the test window, not to its frame.
    void TearDown() override { frame->setWidget(nullptr); }

    // Outer frame in twips: left, top, width, height.
    void setFrame(int left, int top, int width, int height) {
        // The twip rectangle is turned into pixels, the same conversion the expected positions
        // use.
        frame->setGeometry(twipsToPixels(left, top, width, height));
    }

    QMdiArea area;
    std::unique_ptr<PrintTestWindow> window;
    QMdiSubWindow* frame = nullptr;
    QWidget* timer = nullptr;
    QLabel* other = nullptr;
    QRect savedControl;
};

// Saved placement of the control, in twips (top, left, height, width), as windows keep it.
constexpr int CtlTop = 120, CtlLeft = 255, CtlHeight = 4830, CtlWidth = 8760;

} // namespace

// In normal view the buttons sit 1100 above the frame's bottom. Exit ends 300 from the right edge
// and Begin ends 100 left of Exit: Exit is at 9450 − 990 = 8460 and Begin at 9450 − 1960 = 7490.
// The control goes back to its saved twip placement and every child is shown.
TEST_F(ChildReportWindow, NormalViewPutsButtonsAboveTheBottomRightAndTheControlBack) {
    setFrame(300, 150, 9450, 6300);
    other->hide();
    window->control->setGeometry(0, 0, 10, 10);
    QString orientation = " ";

    framework::zqPrintSetView(window->form, *window->control, framework::WindowStateNormal, CtlTop,
                              CtlLeft, CtlHeight, CtlWidth, orientation, false);

    const int exitWidth = 690, beginWidth = 870; // the buttons' widths in twips
    const int top = twipsToPixels(6300 - 1100);
    EXPECT_EQ(window->cmdExit->pos(), QPoint(twipsToPixels(9450 - (exitWidth + 300)), top));
    EXPECT_EQ(window->cmdBegin->pos(),
              QPoint(twipsToPixels(9450 - (exitWidth + 300 + beginWidth + 100)), top));
    EXPECT_EQ(window->cmdBegin->text(), "&Max View");
    EXPECT_EQ(window->lblProcess->y(), top);
    EXPECT_EQ(window->lblProcess->x(), 19) << "the label keeps its left";
    EXPECT_FALSE(window->lblProcess->isHidden());
    EXPECT_EQ(window->control->geometry(), twipsToPixels(CtlLeft, CtlTop, CtlWidth, CtlHeight));
    EXPECT_FALSE(other->isHidden()) << "every control is shown";
    EXPECT_TRUE(timer->isHidden()) << "Timer1 is left alone";
    EXPECT_EQ(orientation, "P");
}

TEST_F(ChildReportWindow, MaximisedViewStretchesTheControlOverTheWindow) {
    struct Case {
        QString orientation;
        bool roomy;
        int buttonGap;
        int controlHeight;
        int zoom;
    } cases[] = {
        {"L", false, 540, 9000 - 1000, ZoomPageWidth},
        {"p", true, 900, 9000 - 1400, ZoomWholePage},
        {"", false, 540, 9000 - 1000, ZoomWholePage},
    };
    // A frame at −60 with its border off screen stands in for a maximised child. In landscape the
    // zoom is page width; in portrait, also when the orientation text is empty, it is whole page.
    for (const Case& c : cases) {
        setFrame(-60, -60, 12000, 9000);
        timer->show();
        other->show();
        QString orientation = c.orientation;

        framework::zqPrintSetView(window->form, *window->control, framework::WindowStateMaximised,
                                  CtlTop, CtlLeft, CtlHeight, CtlWidth, orientation, c.roomy);

        // The button row sits 540 above the bottom, or 900 when the roomy flag is set; the gaps
        // beside the buttons shrink to 250 and 150.
        const int top = twipsToPixels(-60 + 9000 - c.buttonGap);
        const int right = -60 + 12000;
        EXPECT_EQ(window->cmdExit->pos(), QPoint(twipsToPixels(right - (690 + 250)), top));
        EXPECT_EQ(window->cmdBegin->pos(),
                  QPoint(twipsToPixels(right - (690 + 250 + 870 + 150)), top));
        EXPECT_EQ(window->cmdBegin->text(), "&Restore");
        EXPECT_EQ(window->lblProcess->y(), top);
        for (QWidget* shown :
             {static_cast<QWidget*>(window->cmdExit), static_cast<QWidget*>(window->cmdBegin),
              static_cast<QWidget*>(window->lblProcess), static_cast<QWidget*>(window->control)})
            EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
        EXPECT_TRUE(other->isHidden());
        EXPECT_FALSE(timer->isHidden()) << "Timer1 is left alone";
        // The control is inset 50 at each side and 300 from the top, and its height depends on the
        // same roomy flag as the button gap.
        EXPECT_EQ(window->control->geometry(),
                  twipsToPixels(-60 + 50, -60 + 300, 12000 - 100, c.controlHeight));
        EXPECT_EQ(window->control->setting(ReportSetting::ZoomMode), c.zoom);
        EXPECT_EQ(orientation, c.orientation.isEmpty() ? "P" : c.orientation.toUpper());
    }
}

// A 2700-twip-wide maximised window still gets the Restore caption and its button row, but the
// control keeps its old geometry and the zoom mode is not changed.
TEST_F(ChildReportWindow, NarrowMaximisedWindowLeavesTheControlWhereItWas) {
    setFrame(0, 0, 2700, 6000);
    window->control->setSetting(ReportSetting::ZoomMode, ZoomWholePage);
    QString orientation = "L";

    framework::zqPrintSetView(window->form, *window->control, framework::WindowStateMaximised,
                              CtlTop, CtlLeft, CtlHeight, CtlWidth, orientation, false);

    EXPECT_EQ(window->cmdBegin->text(), "&Restore");
    EXPECT_EQ(window->cmdExit->y(), twipsToPixels(6000 - 540));
    EXPECT_EQ(window->control->geometry(), savedControl);
    EXPECT_EQ(window->control->setting(ReportSetting::ZoomMode), ZoomWholePage);
}

// A frame only 390 high or 90 wide gets no maximised layout at all: the caption stays Begin, the
// buttons do not move and other children stay shown.
TEST_F(ChildReportWindow, MaximisedLayoutWaitsForAWindowOfSomeSize) {
    for (const QSize& tooSmall : {QSize(9000, 390), QSize(90, 6000)}) {
        setFrame(0, 0, tooSmall.width(), tooSmall.height());
        const QPoint exitBefore = window->cmdExit->pos();
        QString orientation = "L";

        framework::zqPrintSetView(window->form, *window->control, framework::WindowStateMaximised,
                                  CtlTop, CtlLeft, CtlHeight, CtlWidth, orientation, false);

        EXPECT_EQ(window->cmdBegin->text(), "&Begin");
        EXPECT_EQ(window->cmdExit->pos(), exitBefore);
        EXPECT_FALSE(other->isHidden());
    }
}

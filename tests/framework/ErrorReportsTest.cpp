// The failure boxes, and a window stripped down to its exit button after a load failure while
// its timers keep running.
#include "toolkit/ErrorReports.h"
#include "ToolkitTest.h"
#include "framework/FormLoadError.h"

#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

using namespace toolkittest;

// Every added widget hangs under the one window, which each test shows before calling into the
// error reports.
class ErrorReportsTest : public ToolkitTest {
protected:
    // The parent owns the new widget, so none is deleted by hand. The object name is what
    // visibleControls reports.
    template <class W> W* add(const QString& name, QWidget* parent = nullptr) {
        auto* w = new W(parent ? parent : &window);
        w->setObjectName(name);
        return w;
    }

    // The widgets of the window that would be seen on screen.
    QStringList visibleControls() const {
        QStringList names;
        for (QWidget* w : window.findChildren<QWidget*>()) {
            // isVisibleTo counts a widget only when it and each ancestor up to the window are
            // shown, so the children of a hidden frame drop out with it.
            if (w->isVisibleTo(&window))
                names << w->objectName();
        }
        // Sorting makes the comparison independent of the order in which children were created.
        names.sort();
        return names;
    }

    QWidget window;
};

// Besides the exit button the window holds a title, a text box and labels, and a zero-interval
// timer. After zqFormLoadError only cmdExit may remain visible, the window itself stays shown, and
// the timer must still tick on the next pass of the event loop.
TEST_F(ErrorReportsTest, ALoadFailureLeavesOnlyTheExitButtonAndTimersRunning) {
    window.setObjectName("frmPLKURL01");
    add<QLabel>("lblTitle");
    add<QLineEdit>("txtName");
    add<QLabel>("TmrLabel");
    add<QLabel>("lblRow_0");
    add<QLabel>("lblRow_1");
    auto* exit = add<QPushButton>("cmdExit");
    int ticks = 0;
    auto* timer = new QTimer(&window);
    timer->setObjectName("tmrRLKS");
    timer->setInterval(0); // due at every pass of the event loop: no wait for time
    QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    window.show();
    timer->start();

    // The box's title is announced before the call that shows it.
    boxes.expect("Error Displaying Form");
    framework::zqFormLoadError(&window, exit, "frmPLKURL01", "3024",
                               "Invalid Network Database Location Detected.");
    const platform::BoxRequest box = boxes.last();
    EXPECT_EQ(box.text, "Error Loading Form: frmPLKURL01\n\nError Number: 3024\n\n"
                        "Error Description: Invalid Network Database Location Detected.");
    EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    EXPECT_EQ(box.buttons, platform::BoxButtons::Ok);

    EXPECT_EQ(visibleControls(), QStringList({"cmdExit"}));
    EXPECT_TRUE(window.isVisible());
    const int before = ticks;
    QCoreApplication::processEvents();
    EXPECT_TRUE(timer->isActive());
    EXPECT_GT(ticks, before);
}

// cmdExit sits inside a frame, so the frame must stay visible as well, while its sibling cmdUpdate
// and the label are hidden.
TEST_F(ErrorReportsTest, AnExitButtonInsideAFrameStaysReachable) {
    add<QLabel>("lblTitle");
    auto* frame = add<QFrame>("fraButtons");
    add<QPushButton>("cmdUpdate", frame);
    auto* exit = add<QPushButton>("cmdExit", frame);
    window.show();

    boxes.expect("Error Displaying Form");
    framework::zqFormLoadError(&window, exit, "frmTest", "94", "Invalid use of Null");
    EXPECT_EQ(visibleControls(), QStringList({"cmdExit", "fraButtons"}));
}

// The form name keeps its trailing blank in the text. Form, number and description each take a
// line.
TEST_F(ErrorReportsTest, ProcessErrorAndOptionNotReadyBoxes) {
    boxes.expect("Error During Processing").expect("Option Not Ready");
    toolkit::zqProcessError("zqNetPath ", "3049", "The file is damaged.");
    EXPECT_EQ(boxes.last().text,
              "Error Encountered In Form: zqNetPath \nError: 3049\nThe file is damaged.");
    EXPECT_EQ(boxes.last().icon, platform::BoxIcon::Critical);

    toolkit::zqOptionNotReady();
    EXPECT_EQ(boxes.last().text, "Development is Pending on this Option.");
    EXPECT_EQ(boxes.last().icon, platform::BoxIcon::Information);
    EXPECT_EQ(boxes.last().buttons, platform::BoxButtons::Ok);
}

} // namespace

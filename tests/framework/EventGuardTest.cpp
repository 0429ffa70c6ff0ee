// The last guard of the event dispatch: a data-layer failure that leaves a button's handler, by a
// click or by a key, is reported in the processing box with its number and description, at the
// window and the control it reached, and the program goes on: the window takes the next click.
#include "ScriptedBoxes.h"

#include "filedb/DbError.h"
#include "framework/GuardedApplication.h"

#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define QUORVANE_LEAK_CHECKER 1
#endif
#endif

namespace {

using framework::GuardedApplication;

// Qt does not support a failure that unwinds through its event dispatch: what Qt's code allocated
// on the failure's way out is lost, a few hundred bytes, which is one reason the guard is a last
// resort. The leak checker is told so for the events that fail here, and for nothing else.
class QtsLossAccepted {
public:
#ifdef QUORVANE_LEAK_CHECKER
    QtsLossAccepted() {
        __lsan_disable();
    }
    ~QtsLossAccepted() {
        __lsan_enable();
    }
#else
    QtsLossAccepted() {} // no leak checker to tell
#endif
    QtsLossAccepted(const QtsLossAccepted&) = delete;
    QtsLossAccepted& operator=(const QtsLossAccepted&) = delete;
};

TEST(EventGuard, AFailureLeavingAHandlerIsReportedAndTheProgramGoesOn) {
    // The test programs fail a test that reaches the guard; this one reaches it on purpose.
    const GuardedApplication::EscapeWatcher testsWatcher = GuardedApplication::setEscapeWatcher({});
    testsupport::ScriptedBoxes boxes;
    QWidget window;
    window.setObjectName(QStringLiteral("frmTEST"));
    auto* failing = new QPushButton(QStringLiteral("&Go"), &window);
    failing->setObjectName(QStringLiteral("cmdGo"));
    auto* working = new QPushButton(QStringLiteral("&Next"), &window);
    working->setObjectName(QStringLiteral("cmdNext"));
    working->move(0, 40);
    int failures = 0;
    int worked = 0;
    QObject::connect(failing, &QPushButton::clicked, [&] {
        ++failures;
        throw filedb::DbError(filedb::ErrorCode::Corrupt,
                              QStringLiteral("The table 'USERRIGHTS' of VKTNET.MDB is damaged."));
    });
    QObject::connect(working, &QPushButton::clicked, [&] { ++worked; });
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    boxes.expect(QStringLiteral("Error During Processing"));
    {
        const QtsLossAccepted loss;
        QTest::mouseClick(failing, Qt::LeftButton);
    }
    boxes.verify();
    EXPECT_EQ(failures, 1);
    const platform::BoxRequest box = boxes.last();
    EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    EXPECT_EQ(box.text, QStringLiteral("Error Encountered In Form: frmTEST cmdGo\nError: 3049\n"
                                       "The table 'USERRIGHTS' of VKTNET.MDB is damaged."));

    failing->setFocus();
    boxes.expect(QStringLiteral("Error During Processing"));
    {
        const QtsLossAccepted loss;
        QTest::keyClick(failing, Qt::Key_Space);
    }
    boxes.verify();
    EXPECT_EQ(failures, 2);

    QTest::mouseClick(working, Qt::LeftButton);
    EXPECT_EQ(worked, 1) << "the program went on";
    GuardedApplication::setEscapeWatcher(testsWatcher);
}

} // namespace

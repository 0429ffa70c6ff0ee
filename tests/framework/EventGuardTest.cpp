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

namespace {

using framework::GuardedApplication;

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
    QTest::mouseClick(failing, Qt::LeftButton);
    boxes.verify();
    EXPECT_EQ(failures, 1);
    const platform::BoxRequest box = boxes.last();
    EXPECT_EQ(box.icon, platform::BoxIcon::Critical);
    EXPECT_EQ(box.text, QStringLiteral("Error Encountered In Form: frmTEST cmdGo\nError: 3049\n"
                                       "The table 'USERRIGHTS' of VKTNET.MDB is damaged."));

    failing->setFocus();
    boxes.expect(QStringLiteral("Error During Processing"));
    QTest::keyClick(failing, Qt::Key_Space);
    boxes.verify();
    EXPECT_EQ(failures, 2);

    QTest::mouseClick(working, Qt::LeftButton);
    EXPECT_EQ(worked, 1) << "the program went on";
    GuardedApplication::setEscapeWatcher(testsWatcher);
}

} // namespace

// The splash window and Timer1: closed at the fourth tick, early by a click or a key, never by
// the labels that must leave it open.
#include "ShellFixture.h"

#include "shell/frmPLKMAIN.h"
#include "shell/frmPLKSplash.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>

using shell::frmPLKMAIN;
using shell::frmPLKSplash;

namespace {

// Runs the deletions a closed window asked for.
void flushDeletes() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool isOpen(const QPointer<frmPLKSplash>& splash) {
    return splash && splash->isVisible();
}

class SplashTimer : public shelltest::ShellFixture {
protected:
    SplashTimer() {
        EXPECT_FALSE(main.load().has_value());
        loadInterval = main.timer1()->interval();
        // The tests tick Timer1 by hand. On a slow machine (a sanitizer build under load) a real
        // tick could slip in while events are processed and count twice.
        main.timer1()->start(std::chrono::hours(1));
        main.showCentred();
        splash = main.splashWindow();
    }

    frmPLKMAIN main;
    QPointer<frmPLKSplash> splash;
    int loadInterval = 0;
};

TEST_F(SplashTimer, StartsWithTheVersionAndAHalfSecondTimer) {
    ASSERT_TRUE(isOpen(splash));
    EXPECT_EQ(splash->lblVersion->text(), QStringLiteral("Version 1.1.1"));
    EXPECT_EQ(loadInterval, 500);
    EXPECT_TRUE(main.timer1()->isActive());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(SplashTimer, LeftAloneItClosesAtTheFourthTick) {
    for (int tick = 1; tick <= 3; ++tick) {
        main.timer1Tick();
        EXPECT_TRUE(isOpen(splash)) << "tick " << tick;
        EXPECT_TRUE(main.timer1()->isActive()) << "tick " << tick;
    }
    main.timer1Tick();
    EXPECT_FALSE(isOpen(splash));
    EXPECT_FALSE(main.timer1()->isActive());
    EXPECT_TRUE(main.isVisible());
}

TEST_F(SplashTimer, ClosedBeforeTheFirstTickTheSecondTickStopsTheTimer) {
    QTest::mouseClick(splash, Qt::LeftButton);
    flushDeletes();
    ASSERT_FALSE(isOpen(splash));
    main.timer1Tick();
    EXPECT_TRUE(main.timer1()->isActive());
    main.timer1Tick();
    EXPECT_FALSE(main.timer1()->isActive());
}

TEST_F(SplashTimer, ClosedAfterTheThirdTickTheFourthStopsTheTimerAsUsual) {
    for (int tick = 1; tick <= 3; ++tick)
        main.timer1Tick();
    QTest::keyClick(splash, Qt::Key_Space);
    flushDeletes();
    ASSERT_FALSE(isOpen(splash));
    main.timer1Tick();
    EXPECT_FALSE(main.timer1()->isActive());
    EXPECT_TRUE(main.isVisible());
}

// Closing the main window during the splash phase takes the splash window with it, so that no
// later tick shows the closed main window again.
TEST_F(SplashTimer, ClosingTheMainWindowEndsTheSplashPhase) {
    EXPECT_TRUE(main.close());
    EXPECT_FALSE(isOpen(splash));
    EXPECT_FALSE(main.timer1()->isActive());
    EXPECT_FALSE(main.isVisible());
}

struct SplashClick {
    const char* control;
    bool closes;
};

void PrintTo(const SplashClick& c, std::ostream* os) {
    *os << c.control;
}

class SplashClicks : public ::testing::TestWithParam<SplashClick> {};

TEST_P(SplashClicks, OnlyTheClosingControlsCloseIt) {
    QPointer<frmPLKSplash> splash = new frmPLKSplash;
    splash->show();
    const SplashClick& click = GetParam();
    QWidget* control = splash->findChild<QWidget*>(QString::fromLatin1(click.control));
    if (QString::fromLatin1(click.control) == u"frmPLKSplash")
        control = splash;
    ASSERT_NE(control, nullptr) << click.control;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
    flushDeletes();
    EXPECT_EQ(!isOpen(splash), click.closes) << click.control;
    delete splash.data();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, SplashClicks,
    ::testing::Values(SplashClick{"frmPLKSplash", true}, SplashClick{"Frame1", true},
                      SplashClick{"Image1", true}, SplashClick{"lblProductName", true},
                      SplashClick{"lblCompanyProduct", true}, SplashClick{"Label1", true},
                      SplashClick{"Label2", true}, SplashClick{"Label3", true},
                      SplashClick{"Label4", true}, SplashClick{"Label6", true},
                      SplashClick{"Label7", true}, SplashClick{"lblVersion", false},
                      SplashClick{"Label5", false}, SplashClick{"Label8", false}),
    [](const auto& info) { return std::string(info.param.control); });

TEST(SplashKeys, AnyKeyClosesIt) {
    for (Qt::Key key : {Qt::Key_A, Qt::Key_Escape, Qt::Key_Return, Qt::Key_F1}) {
        QPointer<frmPLKSplash> splash = new frmPLKSplash;
        splash->show();
        QTest::keyClick(splash, key);
        flushDeletes();
        EXPECT_FALSE(isOpen(splash)) << key;
        delete splash.data();
    }
}

} // namespace
